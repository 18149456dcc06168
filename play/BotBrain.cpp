#include "play/BotBrain.h"

#include <algorithm>

namespace loglark_play {

namespace {

// Below this free length between two trunks with branches (after the runner's own width), a
// roll between them is a hurried one: better done before the first.
constexpr float kTightGap = 1.6f;

}  // namespace

Quarter BotBrain::After(Quarter q, int rolls, int step) {
    const int v = ((static_cast<int>(q) + rolls * step) % 4 + 4) % 4;
    return static_cast<Quarter>(v);
}

bool BotBrain::ClearAfter(unsigned quarters, int rolls, int step) {
    for (int q = 0; q < 4; ++q)
        if ((quarters & (1u << q)) && After(static_cast<Quarter>(q), rolls, step) == Quarter::Up) return false;
    return true;
}

bool BotBrain::SweepsRunner(unsigned quarters, int step) {
    if (quarters & QuarterBit(Quarter::Up)) return true;
    return !ClearAfter(quarters, 1, step);
}

float BotBrain::Margin(const BotView& view) { return std::max(view.speed, 0.0f) * view.frameSeconds + 0.05f; }

BotDecision BotBrain::Decide(const BotView& v) {
    BotDecision d;
    const float margin = Margin(v);
    const float back = v.runnerX - v.runnerHalfWidth;
    const float front = v.runnerX + v.runnerHalfWidth;
    const float speed = std::max(v.speed, 0.1f);

    // What a roll now would sweep through the runner.
    bool danger = false;
    float dangerEnd = 0;
    for (std::size_t i = 0; i < v.obstacleCount; ++i) {
        const BotObstacle& o = v.obstacles[i];
        if (o.minX > front + margin) break;
        if (o.maxX < back - margin) continue;
        if (SweepsRunner(o.quarters, v.step)) {
            danger = true;
            dangerEnd = std::max(dangerEnd, o.maxX);
        }
    }
    // Held back, the runner is out of reach of every branch (the game ignores contacts then).
    d.safeNow = v.blocked || !danger;
    if (!d.safeNow) d.secondsToSafe = (dangerEnd + v.runnerHalfWidth + margin - v.runnerX) / speed;

    // The next two trunks with branches that the runner has not entered yet; one it stands
    // in with a branch up (held back by a wide runner) still has to be turned away.
    const BotObstacle* next = nullptr;
    const BotObstacle* after = nullptr;
    for (std::size_t i = 0; i < v.obstacleCount; ++i) {
        const BotObstacle& o = v.obstacles[i];
        if (o.quarters == 0 || o.maxX < back) continue;
        if (o.minX <= front && !(o.quarters & QuarterBit(Quarter::Up))) continue;
        if (!next) {
            next = &o;
        } else {
            after = &o;
            break;
        }
    }
    if (!next) return d;
    d.hasNext = true;
    d.nextMinX = next->minX;
    d.secondsToNext = std::max(0.0f, next->minX - front) / speed;
    if (v.dashing) return d;  // a dash blows every branch away

    float best = 1e9f;
    for (int r = 0; r < 4; ++r) {
        if (!ClearAfter(next->quarters, r, v.step)) continue;
        float cost = static_cast<float>(r);
        if (after && !ClearAfter(after->quarters, r, v.step)) {
            const float gap = after->minX - next->maxX - 2 * v.runnerHalfWidth;
            cost += 1.0f + (gap < kTightGap ? 1.5f : 0.25f);
        }
        if (cost < best) {
            best = cost;
            d.rolls = r;
        }
    }
    return d;
}

}  // namespace loglark_play
