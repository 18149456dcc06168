/*
 * Runs the spin and the bob as two independent coroutines, each started only if its flag is set
 * when Start runs. Setting stop ends the bob alone, leaving the coin at its current height.
 */
#include "game/rules/CoinController.h"

namespace loglark {

void CoinController::Start() {
    if (rotate) StartCoroutine(Co_Rotate());
    if (bounce) StartCoroutine(Co_Bounce());
}

Routine CoinController::Co_Rotate() {
    for (;;) {
        // Per frame, not per second: the spin is a look and follows the frame rate.
        transform()->Rotate({0.0f, 2.0f, 0.0f});
        co_await NextFrame();
    }
}

Routine CoinController::Co_Bounce() {
    constexpr float kHalf = 0.5f;
    constexpr float kHeight = 0.5f;
    for (;;) {
        const Vector3 low = transform()->localPosition();
        const Vector3 high = low + Vector3(0.0f, kHeight, 0.0f);
        for (int leg = 0; leg < 2; ++leg) {
            const Vector3 from = leg == 0 ? low : high;
            const Vector3 to = leg == 0 ? high : low;
            float t = 0.0f;
            while (t < kHalf) {
                if (stop) co_return;
                // On the way up, t = 0.25 gives 0.25 / 0.5 = half the path, a quarter unit above
                // low.
                transform()->SetLocalPosition(Lerp(from, to, t / kHalf));
                t += Time::deltaTime();
                co_await NextFrame();
            }
            // Landing exactly on the end keeps the coin from drifting, since the next cycle reads
            // its low point from here.
            transform()->SetLocalPosition(to);
        }
    }
}

}  // namespace loglark
