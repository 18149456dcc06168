#include "game/ui/frame/PUiRoot.h"

namespace loglark {

void PUiRoot::Awake() {
    Ins = this;
    mTransform = transform();
}

void PUiRoot::OnDestroy() {
    if (Ins == this) Ins = nullptr;
}

}  // namespace loglark
