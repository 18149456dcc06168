#pragma once
// PETC: the parent object of the per-scene service objects ("PUi", "BackKey"). Made on demand
// as an object named "ETC"; it is not kept across scene loads, so each scene gets its own.

#include "game/Common.h"

namespace loglark {

class PETC : public Component {
public:
    static inline Ref<PETC> m_ins;

    // The holder of the current scene, made when there is none.
    static PETC* Ready();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace loglark
