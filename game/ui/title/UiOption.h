#pragma once
// UiOption: the options window: the effects and music switches (each shown as the button of
// its current state), the anti-aliasing setting (a button naming its level), the version, and
// the link to the game's store page.

#include "engine/ui/Text.h"
#include "game/ui/frame/PUiBase.h"

namespace loglark {

class UiOption : public PUiBase {
public:
    static inline Ref<UiOption> ins;
    static constexpr const char* kVersion = "1.0.13";

    Ref<Text> m_lbTitle;
    Ref<Text> lbVersion;
    Ref<GameObject> btnSoundOn;
    Ref<GameObject> btnSoundOff;
    Ref<GameObject> btnBgmOn;
    Ref<GameObject> btnBgmOff;
    Ref<Text> lbAntiAliasing;

    void Btn_ToggleSound();
    void Btn_ToggleBGM();
    // Off, 2x, 4x, then off again: drawn from the next frame on and stored.
    void Btn_AntiAliasing();
    void Btn_RateUs();
    void Btn_Back();
    void Btn_Push() {}

    void On_Awake() override;
    void On_Destroy() override;
    void On_BringInBefore() override;

private:
    void RefreshSound();
    void RefreshBgm();
};

}  // namespace loglark
