#pragma once
// Contact sheets of the world's looks, for artists and reviewers (tools/contact_sheet.sh
// renders them as pictures):
//   "figures"            every character in a grid with its name, and every lantern lit;
//   "figures1" .. "figures6"  the characters eight at a time, large, as the carousels show them;
//   "lanterns"           the twelve lanterns large and lit;
//   "maps" / "maps-night"     a short stretch of every map (trunks, branches, a coin, a dash
//                        coin, a runner, the backdrop) by day / by night with the lantern on;
//   "map01" .. "map10" and "map01-night" ..  one map at a time, large;
//   "signs"              the map icons, the signs and emotion signs mid-animation, the pick-ups.

namespace loglark {

void RegisterContactSheets();

}  // namespace loglark
