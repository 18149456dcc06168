#pragma once
// CharAdsOpenHelper: the rewarded ads watched towards each character ("1022eid" + id).

#include <string>

namespace loglark {

class CharAdsOpenHelper {
public:
    CharAdsOpenHelper() = delete;

    static int GetWatchCountEachCharacter(int id);
    // Written at once; the unlock that follows saves the store.
    static void SetWatchCountEachCharacter(int id, int count);
    static void PlusWatchCountEachCharacter(int id);
    // "watched/needed", e.g. "2/5". An id the character table lacks is a DataError.
    static std::string DescOpenRemain(int id);
};

}  // namespace loglark
