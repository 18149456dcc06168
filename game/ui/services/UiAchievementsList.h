#pragma once
// UiAchievementsList: the game service's achievement screen: every achievement the service
// knows for the game, a page of kRowsPerPage at a time, each unlocked (with the day it was)
// or locked, and how many of them are unlocked.
//
//   UiAchievementsList* screen = UiAchievementsList::Ready();
//   screen->SetEntries(entries);
//   screen->In_BringIn();

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/services/UiPagedList.h"

namespace loglark {

class UiAchievementsList : public UiPagedList {
public:
    static inline Ref<UiAchievementsList> ins;
    static constexpr const char* kPrefab = "PUI/UiAchievementsList";
    static constexpr int kRowsPerPage = 6;

    struct Entry {
        std::string id;     // the service's id
        std::string title;  // in the player's language
        bool unlocked = false;
        std::int64_t time = 0;  // when unlocked: seconds since 1970, UTC
    };
    struct Row {
        Ref<GameObject> root;
        Ref<Image> badge;  // gold when unlocked
        Ref<Text> title;
        Ref<Text> state;
    };

    Ref<Text> m_lbCount;
    std::vector<Row> rows;

    UiAchievementsList() : UiPagedList(kRowsPerPage) {}

    // The window of the current scene, made under the UI root when there is none; null in a
    // scene without a UI root.
    static UiAchievementsList* Ready();

    void SetEntries(std::vector<Entry> entries);
    const std::vector<Entry>& entries() const { return mEntries; }
    int unlockedCount() const;
    // What a row's state says: "Unlocked 2024-05-31" (the local day) or "Locked".
    static std::string StateText(const Entry& e);

    void On_Awake() override;
    void On_Destroy() override;
    void On_BringInBefore() override;

protected:
    int EntryCount() const override { return static_cast<int>(mEntries.size()); }
    void ShowPage() override;

private:
    std::vector<Entry> mEntries;
};

}  // namespace loglark
