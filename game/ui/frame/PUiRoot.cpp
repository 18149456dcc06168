/*
 * Publishes the scene's UI root and caches the transform that the blinds are placed under.
 */
#include "game/ui/frame/PUiRoot.h"

#include "game/util/SingleInstance.h"

namespace loglark {

void PUiRoot::Awake() {
    TakeInstance(this, Ins);
    mTransform = transform();
}

void PUiRoot::OnDestroy() { ReleaseInstance(this, Ins); }

}  // namespace loglark
