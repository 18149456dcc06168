#pragma once
// A small scene that proves the frame loop: a body slides along a line of coins (a tween),
// picks them up (trigger contacts), and a routine counts the seconds.

#include <string>

namespace loglark {

struct DemoSummary {
    int coinsPlaced = 0;
    int coinsCollected = 0;
    int routineTicks = 0;
    bool tweenDone = false;
};

// Registers the scene "demo".
void RegisterDemoScene();
const DemoSummary& DemoResult();
std::string DemoSummaryLine();

}  // namespace loglark
