#pragma once
// The scene "Logo", where a player's start opens (tool sessions and a --scene start elsewhere,
// the tools on the title in "Main"): the maker's logo, then the loading blind and the title,
// then the scene "Main".

namespace loglark {

void RegisterLogoScene();

}  // namespace loglark
