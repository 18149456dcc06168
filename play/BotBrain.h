#pragma once
// BotBrain: what the bot makes of the world in one frame, as a pure function of a small
// description of it (BotView), so that it can be checked on hand-made trunk lines.
//
// The trunk line rolls about world x. A branch is described by the quarter of the roll plane
// it points to (world +y up, +z forward, -y down, -z back) and the x its collider covers. The
// runner stands on top of the line: a branch pointing up on a trunk ahead holds it back (and
// the scrolling screen then leaves it behind), and a roll kills the runner when a branch it
// overlaps in x leaves the up quarter or comes into it. While the runner is held back the game
// ignores branch contacts, so a roll is safe then.
//
// The brain answers: how many rolls in the current sense make the next trunk with branches
// passable (looking one trunk further to pick between answers), whether a roll now would be
// safe, and, when it would not, how long until it is.

#include <cstddef>
#include <cstdint>

namespace loglark_play {

enum class Quarter : int { Up = 0, Forward = 1, Down = 2, Back = 3 };

constexpr unsigned QuarterBit(Quarter q) { return 1u << static_cast<int>(q); }

// The branches of one trunk.
struct BotObstacle {
    float minX = 0;
    float maxX = 0;
    unsigned quarters = 0;  // QuarterBit of each branch
};

struct BotView {
    float runnerX = 0;
    float runnerHalfWidth = 0.3f;
    float speed = 8;  // units per second the runner moves while free
    float frameSeconds = 1.0f / 60.0f;
    bool blocked = false;  // a branch ahead holds the runner back
    bool dashing = false;
    // Quarters a branch moves through in one roll of the current sense: +1 or -1 (Up to
    // Forward is +1).
    int step = 1;
    // Trunks with branches, in increasing x; those wholly behind the runner are ignored.
    const BotObstacle* obstacles = nullptr;
    std::size_t obstacleCount = 0;
};

struct BotDecision {
    int rolls = 0;            // rolls wanted before the next trunk with branches (0: none)
    bool safeNow = false;     // a roll started now sweeps no branch through the runner
    float secondsToSafe = 0;  // when not safe: until the runner is clear of what it overlaps
    float secondsToNext = 0;  // until the runner reaches the next trunk with branches
    float nextMinX = 0;       // that trunk (identifies a plan across frames)
    bool hasNext = false;
};

class BotBrain {
public:
    BotBrain() = delete;

    static BotDecision Decide(const BotView& view);

    // The quarter a branch pointing to `q` points to after `rolls` rolls of `step`.
    static Quarter After(Quarter q, int rolls, int step);
    // Whether none of `quarters` is up after `rolls` rolls of `step`.
    static bool ClearAfter(unsigned quarters, int rolls, int step);
    // Whether a roll of `step` moves a branch of `quarters` out of or into the up quarter.
    static bool SweepsRunner(unsigned quarters, int step);
    // Slack around the runner in x: the way it may move before a tap takes effect, and a little.
    static float Margin(const BotView& view);
};

}  // namespace loglark_play
