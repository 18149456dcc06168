/*
 * Holds the paging shared by the service's list windows. The buttons move mPage within the page
 * range and call Refresh, which has the derived window fill its rows through ShowPage and then
 * updates the page label and the buttons.
 */
#include "game/ui/services/UiPagedList.h"

#include "game/ui/frame/PUi.h"
#include "game/ui/frame/PUiRoot.h"
#include "game/ui/services/ServiceWindowPrefabs.h"
#include "game/util/PUtil.h"

namespace loglark {

using namespace uibits;

GameObject* UiPagedList::MakeUnderUiRoot(const char* prefab, const char* noUiWarning) {
    if (!PUiRoot::Ins) {
        Log::Warning(noUiWarning);
        return nullptr;
    }
    // The window prefabs are registered before one of them is instantiated by name.
    RegisterServiceWindowPrefabs();
    return PUtil::InstanceGameObject(prefab, PUiRoot::Ins->Transform());
}

int UiPagedList::pageCount() const {
    const int n = EntryCount();
    // Rounds up: 15 entries at 7 a page give (15 + 6) / 7 = 3 pages.
    return n == 0 ? 1 : (n + mRowsPerPage - 1) / mRowsPerPage;
}

void UiPagedList::Refresh() {
    ShowPage();
    const int pages = pageCount();
    if (m_lbPage) {
        m_lbPage->gameObject()->SetActive(pages > 1);
        m_lbPage->SetText(std::to_string(mPage + 1) + "/" + std::to_string(pages));
    }
    SetShown(btnPrev, mPage > 0);
    SetShown(btnNext, mPage < pages - 1);
}

void UiPagedList::Btn_Prev() {
    Click();
    if (mPage > 0) --mPage;
    Refresh();
}

void UiPagedList::Btn_Next() {
    Click();
    if (mPage < pageCount() - 1) ++mPage;
    Refresh();
}

void UiPagedList::Btn_Close() {
    if (PUi::ins) PUi::ins->PlayAudioClick();
    In_DissMiss();
}

}  // namespace loglark
