/*
 * Builds the panel shared by the paged lists in two calls, with the caller's rows added between
 * them. The first call returns the body and its group in a PagedListFrame, and the second needs
 * that same frame for the page controls and the pop-in. Rows belong under frame.body, so that they
 * move and fade with the panel.
 */
#include "game/ui/layout/PagedListLayout.h"

namespace loglark::layout {

PagedListFrame BuildPagedListTop(UiPagedList* window, Icon icon, Color iconColor, const std::string& subtitleName,
                                 float subtitleWidth) {
    const Vector2 size = kPagedListSize;
    PagedListFrame frame;
    RectTransform* body = frame.body = MakeBody(window, size, {0, 0}, &frame.group);
    UiLook::Panel("Panel", body, size);
    // The click handlers hold a Ref and test it, so a press after the window is gone does nothing.
    Ref<UiPagedList> self(window);

    MakeIcon(body, icon, 56, iconColor, {-250, 268});
    Text* title = UiLook::Label("Title", body, {420, 64}, {0, 268}, 46, UiLook::kTextDark);
    title->SetFontStyle(FontStyle::Bold);
    window->m_lbTitle = title;
    frame.subtitle =
        UiLook::Label(subtitleName, body, {subtitleWidth, 40}, {0, 218}, UiLook::kFontSmall - 4, UiLook::kTextDark);
    // Inside the panel's corner: a list stands almost the screen's height, and a button over the
    // corner would cover the coin counter beside it.
    IconButton(body, "BtnClose", UiLook::ButtonColor::Grey, {88, 88}, {size.x / 2 - 58, size.y / 2 - 58}, Icon::Close,
               [self] {
                   if (self) self->Btn_Close();
               });
    return frame;
}

void BuildPagedListBottom(UiPagedList* window, const PagedListFrame& frame) {
    Ref<UiPagedList> self(window);
    // The buttons reach from -316 to -236, just above the panel's lower edge at -320, so rows have
    // to end above -236.
    window->btnPrev =
        IconButton(frame.body, "BtnPrev", UiLook::ButtonColor::Blue, {120, 80}, {-200, -276}, Icon::Prev, [self] {
            if (self) self->Btn_Prev();
        })->gameObject();
    window->btnNext =
        IconButton(frame.body, "BtnNext", UiLook::ButtonColor::Blue, {120, 80}, {200, -276}, Icon::Next, [self] {
            if (self) self->Btn_Next();
        })->gameObject();
    window->m_lbPage = UiLook::Label("Page", frame.body, {200, 60}, {0, -276}, UiLook::kFontSmall, UiLook::kTextDark);

    PAnimBuilder::WindowPopIn(MakeAnimRoot(window), frame.body, frame.group);
}

}  // namespace loglark::layout
