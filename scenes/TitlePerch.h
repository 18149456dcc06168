#pragma once
// TitlePerch: what the runner stands on while the title shows: a log under its feet and a soft
// light from the camera's side, so that it reads lit and standing rather than dark and afloat.
// They show when the runner is brought in to its place on the title, and go for good once it
// leaves it for the run's start (every run reloads the scene).

#include "game/Common.h"

namespace loglark {

class TitlePerch : public Component {
public:
    Ref<Transform> runner;  // the carrier, standing on the title place
    Vector3 home{0, 0, 0};

    // Builds the log and the light at `home` (the runner's feet) and the perch that removes them.
    static TitlePerch* Build(Transform* runner, const Vector3& home, const Vector3& eye);

    void Update() override;

private:
    Ref<GameObject> mParts;
    bool mArrived = false;
};

}  // namespace loglark
