#pragma once
// PUiRoot: the object under which every window, the back blind and the super blind live (the
// blind is placed among the windows by sibling index, so they must share this parent).

#include "game/Common.h"

namespace loglark {

class PUiRoot : public Component {
public:
    static inline Ref<PUiRoot> Ins;

    // Its own transform, cached at creation.
    engine::Transform* Transform() const { return mTransform; }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Transform* mTransform = nullptr;
};

}  // namespace loglark
