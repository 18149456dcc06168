#pragma once
// UiDistVier: the progress bar towards the next map, shown after a death: the current map's
// icon, and a marker that slides from the start of the bar to how far the run got towards the
// next map, lighting the tick marks it passes.

#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/ui/frame/PUiBase.h"

namespace loglark {

class UiDistVier : public PUiBase {
public:
    static inline Ref<UiDistVier> ins;
    static constexpr float kMoveSeconds = 1.5f;

    Ref<Image> imageMap;
    Ref<Transform> startTransform;
    Ref<Transform> endTransform;
    Ref<Transform> runner;
    // One icon per map, index = map number - 1.
    std::vector<std::shared_ptr<Sprite>> iconMap;

    bool IsActive() const { return gameObject()->activeSelf(); }

    void On_Awake() override;
    void On_Destroy() override;
    void On_BringInBefore() override;
    void On_BringInEnd() override;
};

}  // namespace loglark
