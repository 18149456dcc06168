#pragma once
// UiDistViewerTen: one tick mark of the progress bar. Once playing, it lights up (white) the
// first frame the marker it watches stands at or right of it, and stays lit.

#include "engine/ui/Image.h"
#include "game/Common.h"

namespace loglark {

class UiDistViewerTen : public Component {
public:
    Ref<Transform> target;
    Ref<Transform> myTn;
    bool mIsPlaying = false;
    Ref<Image> imageBox;
    bool mChangedColor = false;

    void Play(Transform* tn);
    void Update() override;
};

}  // namespace loglark
