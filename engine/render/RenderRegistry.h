#pragma once
// RenderRegistry: the enabled components of one kind, in the order they were enabled, kept in
// a plain vector so that a renderer walks them without allocating. Components add themselves
// in OnEnable and leave in OnDisable (and, to be safe, when destroyed).

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class RenderRegistry {
public:
    void Add(T* item) {
        if (std::find(mItems.begin(), mItems.end(), item) == mItems.end()) mItems.push_back(item);
    }
    void Remove(T* item) {
        auto it = std::find(mItems.begin(), mItems.end(), item);
        if (it != mItems.end()) mItems.erase(it);
    }
    bool Contains(const T* item) const { return std::find(mItems.begin(), mItems.end(), item) != mItems.end(); }
    const std::vector<T*>& items() const { return mItems; }
    void Clear() { mItems.clear(); }

private:
    std::vector<T*> mItems;
};

}  // namespace engine
