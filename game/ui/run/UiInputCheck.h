#pragma once
// UiInputCheck: the full-screen touch area whose presses drive the runner during play. Each
// press raises onPressStart; the runner subscribes its quarter turn while its input is
// connected.

#include "game/Common.h"
#include "game/rules/Multicast.h"
#include "game/rules/SceneCarry.h"

namespace loglark {

class UiInputCheck : public Component {
public:
    static inline Ref<UiInputCheck> ins;
    static inline Multicast<>& onPressStart = SceneCarry::pressStart;

    Ref<GameObject> m_inputBox;

    void Play();
    void Stop();
    void Btn_Press_Start() { onPressStart.Raise(); }

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace loglark
