#pragma once
// The managers that live across scenes keep the first of their kind: one made again (the
// title scene built a second time) marks itself a duplicate and destroys its own object; the
// first becomes the instance and stays across loads.
//
//   void CoinManager::Awake() {
//       if (!KeepFirstInstance(Instance, this, mDuplicate)) return;
//       Reset();
//   }
//
// A duplicate's OnDestroy must leave the instance alone (it checks mDuplicate first).

#include "game/Common.h"

namespace loglark {

// True when `self` is (now) the instance; false when it is a duplicate on its way out.
template <class T>
bool KeepFirstInstance(Ref<T>& instance, T* self, bool& duplicate) {
    if (instance && instance.get() != self) {
        duplicate = true;
        Destroy(self->gameObject());
        return false;
    }
    instance = self;
    DontDestroyOnLoad(self->gameObject());
    return true;
}

}  // namespace loglark
