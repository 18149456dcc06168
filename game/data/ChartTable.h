#pragma once
// The records of one data table: looked up by id, enumerated in chart row order (the shop, the
// achievement manager and the character loader rely on that order). A table also remembers the
// chart line of every record, so a later check can point at the row that is wrong.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/data/DataError.h"

namespace loglark {

template <class Record>
class ChartTable {
public:
    using const_iterator = typename std::vector<Record>::const_iterator;

    explicit ChartTable(std::string resource = {}) : mResource(std::move(resource)) {}

    bool empty() const { return mRecords.empty(); }
    std::size_t size() const { return mRecords.size(); }
    const_iterator begin() const { return mRecords.begin(); }
    const_iterator end() const { return mRecords.end(); }
    const std::string& resource() const { return mResource; }

    bool Contains(int id) const { return mIndex.count(id) > 0; }
    const Record* Find(int id) const {
        auto it = mIndex.find(id);
        return it == mIndex.end() ? nullptr : &mRecords[it->second];
    }
    // The record with that id; a missing id is a data error.
    const Record& At(int id) const {
        if (const Record* r = Find(id)) return *r;
        throw DataError(mResource, 0, "id", std::to_string(id), "no record has this id");
    }
    const Record& operator[](int id) const { return At(id); }

    // The chart line the record was read from (0 when unknown).
    int LineOf(int id) const {
        auto it = mIndex.find(id);
        return it == mIndex.end() ? 0 : mLines[it->second];
    }

    // Adds a record under its id; false (and nothing added) when the id is taken.
    bool Add(Record record, int line = 0) {
        int id = record.id;
        if (!mIndex.emplace(id, mRecords.size()).second) return false;
        mRecords.push_back(std::move(record));
        mLines.push_back(line);
        return true;
    }
    Record* FindMutable(int id) {
        auto it = mIndex.find(id);
        return it == mIndex.end() ? nullptr : &mRecords[it->second];
    }

    void Clear() {
        mRecords.clear();
        mLines.clear();
        mIndex.clear();
    }

private:
    std::string mResource;
    std::vector<Record> mRecords;
    std::vector<int> mLines;
    std::unordered_map<int, std::size_t> mIndex;
};

}  // namespace loglark
