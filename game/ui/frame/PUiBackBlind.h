#pragma once
// PUiBackBlind: the one dimming layer shared by all windows. It sits directly behind the
// top-most window that uses it (greatest sibling index under the UI root), and a touch on it
// cancels that window. It fades in over 0.4 s when the first window arrives and out over 0.2 s
// when the last one leaves; both fades run on real time.
//
//   PUiBackBlind::Ready();                                  // after the UI root exists
//   PUiBackBlind::Ins->InBringIn(window->gameObject(), onTouch);
//   PUiBackBlind::Ins->InDissMiss(window->gameObject());

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Common.h"
#include "game/rules/FSM.h"
#include "game/ui/frame/BackBlindData.h"
#include "game/ui/frame/UiAction.h"

namespace loglark {

class PUiBackBlind : public Component {
public:
    static constexpr float kFadeInTime = 0.4f;
    static constexpr float kFadeOutTime = 0.2f;

    static inline Ref<PUiBackBlind> Ins;

    // Loads "PUI/PUiBackBlind" under the UI root when there is no blind; null (with a logged
    // error) without a UI root.
    static PUiBackBlind* Ready();

    FSM mFsm;
    Tween mTwn;
    // Set in the blind's template.
    Ref<CanvasGroup> mBlindAlpha;
    // The windows using the blind, in the order they came.
    std::vector<std::shared_ptr<BackBlindData>> mBlindList;
    // The top-most of them, as of the last depth adjustment.
    std::shared_ptr<BackBlindData> mLastBlindData;

    void InBringIn(GameObject* panel, const UiAction& onTouch);
    void InDissMiss(GameObject* panel);
    void AdjustDepth();
    // The blind's touch area: cancels the top-most window.
    void BtnClose();

    void Awake() override;
    void OnDestroy() override;

private:
    void FadeIn();
    void FadeOut();
    void SetAlpha(float a);
};

}  // namespace loglark
