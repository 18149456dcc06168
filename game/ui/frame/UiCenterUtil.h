#pragma once
// UiCenterUtil: keeps an icon and the text after it centred as a pair, whatever the text's
// width. `body` holds both, laid out from its origin to the right: the image, `space`, then
// the text.

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Common.h"

namespace loglark {

class UiCenterUtil : public Component {
public:
    Ref<Image> img;
    Ref<Text> txt;
    Ref<Transform> body;
    float space = 10.0f;

    void Update() override;
};

}  // namespace loglark
