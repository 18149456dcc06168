/*
 * Shows ranked scores a page at a time and marks the player's own row. SetEntries stores the list
 * and picks the page, then the base class's Refresh calls ShowPage to fill the rows and updates
 * the paging controls. Bringing the window in sets the fixed labels and refreshes again.
 */
#include "game/ui/services/UiLeaderboard.h"

#include "game/ui/frame/UiBits.h"
#include "game/ui/frame/UiLook.h"
#include "game/ui/services/UiServiceText.h"
#include "game/util/PUtil.h"
#include "game/util/SingleInstance.h"

namespace loglark {

using namespace uibits;

namespace {
// The player's own row stands out on the panel.
constexpr Color kOwnRow{1.0f, 0.784f, 0.239f, 0.45f};
constexpr Color kOtherRow{0.957f, 0.910f, 0.820f, 1.0f};
}  // namespace

UiLeaderboard* UiLeaderboard::Ready() {
    if (ins) return ins.get();
    GameObject* go = MakeUnderUiRoot(kPrefab, "leaderboard: this scene has no UI to show it in");
    // Null means there was no UI root to build under, so callers have to check the result.
    return go ? go->GetComponent<UiLeaderboard>() : nullptr;
}

void UiLeaderboard::On_Awake() {
    PUiBase::On_Awake();
    TakeInstance(this, ins);
}

void UiLeaderboard::On_Destroy() {
    PUiBase::On_Destroy();
    ReleaseInstance(this, ins);
}

void UiLeaderboard::SetEntries(std::vector<Entry> entries, std::string playerId) {
    mEntries = std::move(entries);
    mPlayerId = std::move(playerId);
    mPage = 0;
    // With 7 rows a page, a player at index 9 (rank 10) gives 9 / 7 = page 1, which holds ranks 8
    // to 14. An empty or unlisted id leaves page 0.
    for (std::size_t i = 0; i < mEntries.size(); ++i)
        if (!mPlayerId.empty() && mEntries[i].playerId == mPlayerId) mPage = static_cast<int>(i) / kRowsPerPage;
    Refresh();
}

void UiLeaderboard::On_BringInBefore() {
    PUiBase::On_BringInBefore();
    SetLabel(m_lbTitle, UiServiceText::Get(UiServiceText::Id::LeaderboardTitle));
    SetLabel(m_lbBoard, UiServiceText::Get(UiServiceText::Id::BestScore));
    SetLabel(m_lbEmpty, UiServiceText::Get(UiServiceText::Id::NoScores));
    Refresh();
}

void UiLeaderboard::ShowPage() {
    ShowRows(rows, [&](const Row& row, int index) {
        const Entry& e = mEntries[static_cast<std::size_t>(index)];
        SetLabel(row.rank, std::to_string(index + 1));
        SetLabel(row.name, e.name);
        SetLabel(row.score, PUtil::ToMoney(e.score));
        // Both colours are set explicitly because the same row objects are reused from page to
        // page.
        if (row.band) row.band->SetColor(!mPlayerId.empty() && e.playerId == mPlayerId ? kOwnRow : kOtherRow);
    });
    if (m_lbEmpty) m_lbEmpty->gameObject()->SetActive(mEntries.empty());
}

}  // namespace loglark
