/*
 * Toggles the image in an endless coroutine whose state is a local, so each enabling starts again
 * from the shown half.
 */
#include "game/ui/title/UiRewardBoxBlink.h"

namespace loglark {

void UiRewardBoxBlink::OnEnable() { StartCoroutine(Co_Blink()); }

Routine UiRewardBoxBlink::Co_Blink() {
    bool shown = true;
    for (;;) {
        if (image) image->SetEnabled(shown);
        co_await WaitForSecondsRealtime(kBlinkSeconds);
        shown = !shown;
    }
}

}  // namespace loglark
