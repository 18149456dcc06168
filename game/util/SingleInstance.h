#pragma once
// How the game's single instances register and clear themselves. Each class keeps its own
// slot (`static inline Ref<T> ins`, or the name its callers know: Ins, Instance, m_ins); these
// say once which object is the instance and when it stops being one.
//
//   void UiPause::Awake() { TakeInstance(this, ins); }            // the newest is the instance
//   void UiPause::OnDestroy() { ReleaseInstance(this, ins); }     // only its own slot is cleared
//   void LocalPlayer::Awake() { TakeFreeInstance(this, ins); }    // a later one leaves the first
//   if (!KeepFirstInstance(Instance, this, mDuplicate)) return;   // a later one destroys itself
//
// One object may fill several slots (the flow is both GameManager::Instance and
// GameFlow::current): one call sets or clears all of them.

#include "game/Common.h"

namespace loglark {

// `self` becomes the instance in every slot given.
template <class T, class... Slots>
void TakeInstance(T* self, Slots&... slots) {
    ((slots = self), ...);
}

// `self` becomes the instance in every slot still empty; true when it is the instance in all.
template <class T, class... Slots>
bool TakeFreeInstance(T* self, Slots&... slots) {
    bool all = true;
    ((slots ? void(all = all && slots == self) : void(slots = self)), ...);
    return all;
}

// Clears each slot that holds `self` (a slot taken since by another is left alone); true when
// one held it.
template <class T, class... Slots>
bool ReleaseInstance(T* self, Slots&... slots) {
    bool held = false;
    ((slots == self ? void((held = true, slots = nullptr)) : void()), ...);
    return held;
}

// The managers that live across scenes keep the first of their kind: one made again (the title
// scene built a second time) marks itself a duplicate and destroys its own object; the first
// becomes the instance and stays across loads. A duplicate's OnDestroy must leave the instance
// alone (it checks mDuplicate first). True when `self` is (now) the instance; false when it is
// a duplicate on its way out.
template <class T>
bool KeepFirstInstance(Ref<T>& instance, T* self, bool& duplicate) {
    if (instance && instance.get() != self) {
        duplicate = true;
        Destroy(self->gameObject());
        return false;
    }
    TakeInstance(self, instance);
    DontDestroyOnLoad(self->gameObject());
    return true;
}

}  // namespace loglark
