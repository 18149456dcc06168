#pragma once
// UiPagedList: what the game service's list windows (leaderboard, achievements) share: a
// title, a page of rows at a time with back and forward buttons and "page/pages", and close.
// A window says how many entries it holds and fills the rows of the current page.
//
//   class UiLeaderboard : public UiPagedList {
//       int EntryCount() const override { return static_cast<int>(mEntries.size()); }
//       void ShowPage() override { ShowRows(rows, [&](const Row& row, int index) { ... }); }
//   };

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/ui/frame/PUiBase.h"
#include "game/ui/frame/UiBits.h"

namespace loglark {

class UiPagedList : public PUiBase {
public:
    Ref<Text> m_lbTitle;
    Ref<Text> m_lbPage;
    Ref<GameObject> btnPrev;
    Ref<GameObject> btnNext;

    int page() const { return mPage; }
    // At least one: an empty list shows one empty page.
    int pageCount() const;

    void Btn_Prev();
    void Btn_Next();
    void Btn_Close();

protected:
    explicit UiPagedList(int rowsPerPage) : mRowsPerPage(rowsPerPage) {}

    // The window made from `prefab` under the UI root; null, with `noUiWarning` logged, in a
    // scene without a UI root.
    static GameObject* MakeUnderUiRoot(const char* prefab, const char* noUiWarning);

    virtual int EntryCount() const = 0;
    // The rows of the current page and the window's own labels.
    virtual void ShowPage() = 0;
    // ShowPage, then the page label and buttons.
    void Refresh();

    // Shows the rows that hold an entry of the current page, calling fill(row, entryIndex) for
    // each, and hides the others.
    template <class TRow, class Fill>
    void ShowRows(const std::vector<TRow>& rows, Fill fill) const {
        const int n = EntryCount();
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            const TRow& row = rows[static_cast<std::size_t>(i)];
            const int index = mPage * mRowsPerPage + i;
            uibits::SetShown(row.root, index < n);
            if (index < n) fill(row, index);
        }
    }

    int mPage = 0;

private:
    int mRowsPerPage;
};

}  // namespace loglark
