/*
 * Requests a banner at scene start, unless switched off or already made.
 */
#include "game/services/PAdNet_Loader.h"

#include "game/services/PAdNet_Banner.h"

namespace loglark {

void PAdNet_Loader::Start() {
    if (!useBanner || PAdNet_Banner::ins) return;
    PAdNet_Banner::Ready()->ShowBanner();
}

}  // namespace loglark
