/*
 * Lists achievements page by page on top of UiPagedList. Ready finds or makes the window,
 * SetEntries replaces the list, and ShowPage fills the visible rows and the unlocked count.
 */
#include "game/ui/services/UiAchievementsList.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/platform/WallClock.h"
#include "game/ui/frame/UiBits.h"
#include "game/ui/frame/UiLook.h"
#include "game/ui/services/UiServiceText.h"
#include "game/util/SingleInstance.h"

namespace loglark {

using namespace uibits;

namespace {
constexpr Color kBadgeLocked{0.620f, 0.655f, 0.725f, 1.0f};
}  // namespace

UiAchievementsList* UiAchievementsList::Ready() {
    // A window made below fills ins in its On_Awake, so later calls return that one instead of
    // making another.
    if (ins) return ins.get();
    GameObject* go = MakeUnderUiRoot(kPrefab, "achievements: this scene has no UI to show them in");
    return go ? go->GetComponent<UiAchievementsList>() : nullptr;
}

void UiAchievementsList::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiAchievementsList::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

int UiAchievementsList::unlockedCount() const {
    return static_cast<int>(std::count_if(mEntries.begin(), mEntries.end(), [](const Entry& e) { return e.unlocked; }));
}

std::string UiAchievementsList::StateText(const Entry& e) {
    using namespace std::chrono;
    if (!e.unlocked) return UiServiceText::Get(UiServiceText::Id::Locked);
    const engine::WallClock::time_point at{duration_cast<engine::WallClock::duration>(seconds(e.time))};
    // Shifted by the UTC offset in force at the unlock, not today's, so a later clock change
    // cannot move the day. At +9 hours, 2024-05-31 20:00 UTC reads 2024-06-01.
    const year_month_day day{floor<days>(at + engine::WallClock::UtcOffsetAt(at))};
    // Room for the ten characters of a date with a four-digit year and the terminator.
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return UiServiceText::Get(UiServiceText::Id::Unlocked) + " " + date;
}

void UiAchievementsList::SetEntries(std::vector<Entry> entries) {
    mEntries = std::move(entries);
    // The old page may not exist in a shorter list.
    mPage = 0;
    Refresh();
}

void UiAchievementsList::On_BringInBefore() {
    PUiBase::On_BringInBefore();
    SetLabel(m_lbTitle, UiServiceText::Get(UiServiceText::Id::AchievementsTitle));
    // The row states come from UiServiceText too, so they are written anew along with the title.
    Refresh();
}

void UiAchievementsList::ShowPage() {
    ShowRows(rows, [&](const Row& row, int index) {
        // The index counts through the whole list, not through the page.
        const Entry& e = mEntries[static_cast<std::size_t>(index)];
        SetLabel(row.title, e.title);
        SetLabel(row.state, StateText(e));
        if (row.badge) row.badge->SetColor(e.unlocked ? UiLook::kCoin : kBadgeLocked);
    });
    // Covers the whole list, not the page: 3 unlocked of 8 reads "3/8".
    SetLabel(m_lbCount, std::to_string(unlockedCount()) + "/" + std::to_string(mEntries.size()));
}

}  // namespace loglark
