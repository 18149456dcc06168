#pragma once
// The frame both list windows are built in (UiPagedList): a panel with an icon, the title and
// a line under it at the top, the close button in its corner, and the page buttons and page
// label at the bottom. A window's builder puts its rows between the two halves.
//
//   auto* window = MakeWindow<UiLeaderboard>("UiLeaderboard", {1280, 720}, true);
//   PagedListFrame frame = BuildPagedListTop(window, Icon::Podium, UiLook::kBlue, "Board", 420);
//   ... the rows under frame.body ...
//   BuildPagedListBottom(window, frame);

#include <string>

#include "game/ui/layout/LayoutKit.h"
#include "game/ui/services/UiPagedList.h"

namespace loglark::layout {

inline constexpr Vector2 kPagedListSize{780, 640};

struct PagedListFrame {
    RectTransform* body = nullptr;
    CanvasGroup* group = nullptr;
    Text* subtitle = nullptr;  // the line under the title
};

// The window's body: the panel, the icon, the title (m_lbTitle), the line under it (named
// `subtitleName`, `subtitleWidth` wide) and the close button.
PagedListFrame BuildPagedListTop(UiPagedList* window, Icon icon, Color iconColor, const std::string& subtitleName,
                                 float subtitleWidth);
// The page buttons and label, and the pop-in animation of the body.
void BuildPagedListBottom(UiPagedList* window, const PagedListFrame& frame);

}  // namespace loglark::layout
