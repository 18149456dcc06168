#pragma once
// The scene "Logo", the first of the game: the maker's logo, then the loading blind and the
// title, then the scene "Main".

namespace loglark {

void RegisterLogoScene();

}  // namespace loglark
