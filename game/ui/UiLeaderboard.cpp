/*
 * Shows ranked scores a page at a time and marks the player's own row. SetEntries takes the list
 * and the player's id and picks the page to open on; the page buttons move from there, and Refresh
 * redraws the same row objects from mEntries after each change and before each opening. Ranks come
 * from list positions, so the order of the entries is the caller's duty.
 */
#include "game/ui/UiLeaderboard.h"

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
// The player's own row stands out on the panel.
constexpr Color kOwnRow{1.0f, 0.784f, 0.239f, 0.45f};
constexpr Color kOtherRow{0.957f, 0.910f, 0.820f, 1.0f};
}  // namespace

UiLeaderboard* UiLeaderboard::Ready() {
    if (ins) return ins.get();
    if (!PUiRoot::Ins) {
        Log::Warning("leaderboard: this scene has no UI to show it in");
        return nullptr;
    }
    RegisterServiceWindowPrefabs();
    GameObject* go = PUtil::InstanceGameObject(kPrefab, PUiRoot::Ins->Transform());
    return go->GetComponent<UiLeaderboard>();
}

void UiLeaderboard::On_Awake() {
    PUiBase::On_Awake();
    ins = this;
}

void UiLeaderboard::On_Destroy() {
    PUiBase::On_Destroy();
    if (ins == this) ins = nullptr;
}

int UiLeaderboard::pageCount() const {
    const int n = static_cast<int>(mEntries.size());
    // Rounds up: 14 entries give 20 / 7 = 2 pages, 15 give 21 / 7 = 3. An empty list counts as one
    // page, which keeps page 0 valid.
    return n == 0 ? 1 : (n + kRowsPerPage - 1) / kRowsPerPage;
}

void UiLeaderboard::SetEntries(std::vector<Entry> entries, std::string playerId) {
    mEntries = std::move(entries);
    mPlayerId = std::move(playerId);
    mPage = 0;
    // The player at index 16 opens page 16 / 7 = 2, which holds ranks 15 to 21. Without an id or a
    // match the first page stays; if the id occurs twice, the last match decides.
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

void UiLeaderboard::Refresh() {
    const int n = static_cast<int>(mEntries.size());
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const Row& row = rows[static_cast<std::size_t>(i)];
        const int index = mPage * kRowsPerPage + i;
        SetShown(row.root, index < n);
        if (index >= n) continue;
        const Entry& e = mEntries[static_cast<std::size_t>(index)];
        // Equal scores still get different ranks, since the number is the position plus one.
        SetLabel(row.rank, std::to_string(index + 1));
        SetLabel(row.name, e.name);
        SetLabel(row.score, PUtil::ToMoney(e.score));
        // Set for both cases because rows are reused: a row lit on one page must lose the colour
        // on the next.
        if (row.band) row.band->SetColor(!mPlayerId.empty() && e.playerId == mPlayerId ? kOwnRow : kOtherRow);
    }
    if (m_lbEmpty) m_lbEmpty->gameObject()->SetActive(n == 0);
    const int pages = pageCount();
    if (m_lbPage) {
        m_lbPage->gameObject()->SetActive(pages > 1);
        m_lbPage->SetText(std::to_string(mPage + 1) + "/" + std::to_string(pages));
    }
    SetShown(btnPrev, mPage > 0);
    SetShown(btnNext, mPage < pages - 1);
}

void UiLeaderboard::Btn_Prev() {
    Click();
    if (mPage > 0) --mPage;
    Refresh();
}

void UiLeaderboard::Btn_Next() {
    Click();
    if (mPage < pageCount() - 1) ++mPage;
    Refresh();
}

void UiLeaderboard::Btn_Close() {
    if (PUi::ins) PUi::ins->PlayAudioClick();
    In_DissMiss();
}

}  // namespace loglark
