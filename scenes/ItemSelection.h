#pragma once
// The scene "ItemSelection": every lantern on a carousel, to browse, buy and select; it always
// goes back to "Main" (at once when the main scene was never shown).

namespace loglark {

void RegisterItemSelection();

}  // namespace loglark
