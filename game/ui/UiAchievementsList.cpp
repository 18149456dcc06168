/*
 * Shows a list of achievements one page at a time, with an unlocked count and a dated state for
 * each. Ready() finds or makes the window, SetEntries replaces the list, and the page buttons move
 * mPage; these changes and each opening end in Refresh, which redraws the fixed set of rows from
 * mEntries. mPage has to stay between 0 and pageCount() - 1.
 */
#include "game/ui/UiAchievementsList.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/platform/WallClock.h"
#include "game/ui/PUi.h"
#include "game/ui/PUiRoot.h"
#include "game/ui/ServiceWindowPrefabs.h"
#include "game/ui/UiBits.h"
#include "game/ui/UiLook.h"
#include "game/ui/UiServiceText.h"
#include "game/util/PUtil.h"

namespace loglark {

using namespace uibits;

namespace {
constexpr Color kBadgeLocked{0.620f, 0.655f, 0.725f, 1.0f};
}  // namespace

// Returns null when the scene has no UI root, so callers must check. The prefabs are registered
// before kPrefab is instantiated by name.
UiAchievementsList* UiAchievementsList::Ready() {
    if (ins) return ins.get();
    if (!PUiRoot::Ins) {
        Log::Warning("achievements: this scene has no UI to show them in");
        return nullptr;
    }
    RegisterServiceWindowPrefabs();
    GameObject* go = PUtil::InstanceGameObject(kPrefab, PUiRoot::Ins->Transform());
    return go->GetComponent<UiAchievementsList>();
}

void UiAchievementsList::On_Awake() {
    PUiBase::On_Awake();
    ins = this;
}

void UiAchievementsList::On_Destroy() {
    PUiBase::On_Destroy();
    // Only the current window clears ins; an older one destroyed late must not wipe its successor.
    if (ins == this) ins = nullptr;
}

int UiAchievementsList::pageCount() const {
    const int n = static_cast<int>(mEntries.size());
    return n == 0 ? 1 : (n + kRowsPerPage - 1) / kRowsPerPage;
}

int UiAchievementsList::unlockedCount() const {
    return static_cast<int>(std::count_if(mEntries.begin(), mEntries.end(), [](const Entry& e) { return e.unlocked; }));
}

std::string UiAchievementsList::StateText(const Entry& e) {
    using namespace std::chrono;
    if (!e.unlocked) return UiServiceText::Get(UiServiceText::Id::Locked);
    const engine::WallClock::time_point at{duration_cast<engine::WallClock::duration>(seconds(e.time))};
    // The offset is added before rounding down to days, so the date is the local one: 1700000000
    // is 22:13 UTC on 2023-11-14, and at two hours ahead it shows 2023-11-15.
    const year_month_day day{floor<days>(at + engine::WallClock::UtcOffsetAt(at))};
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return UiServiceText::Get(UiServiceText::Id::Unlocked) + " " + date;
}

void UiAchievementsList::SetEntries(std::vector<Entry> entries) {
    mEntries = std::move(entries);
    // The old page could lie past the end of a shorter list.
    mPage = 0;
    Refresh();
}

void UiAchievementsList::On_BringInBefore() {
    PUiBase::On_BringInBefore();
    SetLabel(m_lbTitle, UiServiceText::Get(UiServiceText::Id::AchievementsTitle));
    Refresh();
}

void UiAchievementsList::Refresh() {
    const int n = static_cast<int>(mEntries.size());
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const Row& row = rows[static_cast<std::size_t>(i)];
        const int index = mPage * kRowsPerPage + i;
        SetShown(row.root, index < n);
        // Rows past the end of the list are hidden and skipped, as index would read beyond
        // mEntries.
        if (index >= n) continue;
        const Entry& e = mEntries[static_cast<std::size_t>(index)];
        SetLabel(row.title, e.title);
        SetLabel(row.state, StateText(e));
        if (row.badge) row.badge->SetColor(e.unlocked ? UiLook::kCoin : kBadgeLocked);
    }
    SetLabel(m_lbCount, std::to_string(unlockedCount()) + "/" + std::to_string(n));
    const int pages = pageCount();
    if (m_lbPage) {
        m_lbPage->gameObject()->SetActive(pages > 1);
        m_lbPage->SetText(std::to_string(mPage + 1) + "/" + std::to_string(pages));
    }
    SetShown(btnPrev, mPage > 0);
    SetShown(btnNext, mPage < pages - 1);
}

void UiAchievementsList::Btn_Prev() {
    Click();
    if (mPage > 0) --mPage;
    Refresh();
}

void UiAchievementsList::Btn_Next() {
    Click();
    if (mPage < pageCount() - 1) ++mPage;
    Refresh();
}

void UiAchievementsList::Btn_Close() {
    if (PUi::ins) PUi::ins->PlayAudioClick();
    In_DissMiss();
}

}  // namespace loglark
