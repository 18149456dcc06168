#pragma once
// The scene "CharacterSelection": every character on a carousel, to browse, buy, open by ads
// or an achievement, and select; it always goes back to "Main".

namespace loglark {

void RegisterCharacterSelection();

}  // namespace loglark
