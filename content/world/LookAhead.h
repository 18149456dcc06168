#pragma once
// LookAhead: makes every look's meshes and textures on LookCache's worker, in the order the
// game first needs them (the first map, the coins, the chosen runner, then the rest), so that
// neither the first frame nor a map change waits for painting. Call Start once at start-up;
// anything built before the worker reaches it is made on the spot.

namespace loglark_content {

class LookAhead {
public:
    LookAhead() = delete;

    // Queues every look and starts the worker; `firstCharacter` and `firstLantern` are made
    // right after the first map (ids out of range are skipped).
    static void Start(int firstCharacter = 1, int firstLantern = 1);
    // Makes everything on this thread (tools, benchmarks).
    static void MakeAll();
};

}  // namespace loglark_content
