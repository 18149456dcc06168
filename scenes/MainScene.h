#pragma once
// The scene "Main": the title, the runs and their results. Every new run starts from a freshly
// built Main, so every per-run value starts from its default.
//
// The world root (tag "TrunkManager") holds the game flow and the line of trunks; the carrier
// with its runner stands beside it; the game camera rig (two shake layers) scrolls along the
// line with the map's backdrop in front of it; the sun, the clock, the map concepts and the
// keepers of the player's numbers sit at the root; the windows hang under the UI root.

namespace loglark {

void RegisterMainScene();

}  // namespace loglark
