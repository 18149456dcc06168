/*
 * Poses a figure's parts for its run, idle and death clips. RecordRest must run once the parts are
 * placed and before the first pose; each clip then works out offsets and angles from the time
 * alone and hands them to Pose, which adds them to the rest placement. Nothing builds up between
 * frames, so a clip can be sampled at any time and in any order.
 */
#include "content/characters/FigureRig.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace loglark_content {

using namespace engine;

namespace {
constexpr float kTwoPi = 2.0f * Mathf::PI;
// Starts fast and settles: 0.5 gives 0.75, and 1 gives 1.
float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
}  // namespace

// Calling this in the middle of a clip would make that bent pose the new rest.
void FigureRig::RecordRest() {
    for (int i = 0; i < kPartCount; ++i)
        if (parts[i]) {
            restPosition[i] = parts[i]->localPosition();
            restEuler[i] = parts[i]->localEulerAngles();
        }
}

void FigureRig::Pose(Part part, const Vector3& offset, const Vector3& euler) const {
    Transform* t = parts[part];
    // Missing parts are skipped here, so the clips can pose a tail or wings without checking for
    // them.
    if (!t) return;
    t->SetLocalPosition(restPosition[part] + offset);
    t->SetLocalEulerAngles(restEuler[part] + euler);
}

void FigureRig::PoseRun(float t) const {
    const float phase = kTwoPi * t / kRunLength;
    const float s = exact::Sin(phase);
    const float bounce = std::fabs(exact::Sin(phase));
    if (hops) {
        // Pitch is level at take-off and landing and -12 degrees at the top of the hop, where the
        // cosine is -1.
        Pose(Body, {0, 0.12f * bounce, 0}, {0, 0, -6.0f + 6.0f * exact::Cos(2 * phase)});
    } else if (floats) {
        Pose(Body, {0, 0.05f * exact::Sin(phase), 0}, {0, 0, -12.0f});
    } else {
        Pose(Body, {0, 0.05f * bounce, 0}, {0, 0, -8.0f});
    }
    // Each arm swings against the leg on its own side: a quarter into the clip LegL is at 42
    // degrees and ArmL at -38.
    Pose(LegL, {0, 0, 0}, {0, 0, 42.0f * s});
    Pose(LegR, {0, 0, 0}, {0, 0, -42.0f * s});
    Pose(ArmL, {0, 0, 0}, {0, 0, -38.0f * s});
    Pose(ArmR, {0, 0, 0}, {0, 0, 38.0f * s});
    Pose(Tail, {0, 0, 0}, {12.0f * exact::Sin(phase * 2.0f), 0, 8.0f * s});
    const float flap = 35.0f * exact::Sin(phase * 2.0f);
    Pose(WingL, {0, 0, 0}, {-flap, 0, 0});
    Pose(WingR, {0, 0, 0}, {flap, 0, 0});
}

void FigureRig::PoseIdle(float t) const {
    const float phase = kTwoPi * t / kIdleLength;
    const float breathe = exact::Sin(phase);
    Pose(Body, {0, floats ? 0.06f * breathe : 0.012f * breathe, 0}, {0, 6.0f * exact::Sin(phase * 0.5f), 0});
    Pose(LegL, {0, 0, 0}, {0, 0, 0});
    Pose(LegR, {0, 0, 0}, {0, 0, 0});
    // A little wave of the near hand once a cycle.
    const float wave = std::max(0.0f, exact::Sin(phase));
    Pose(ArmL, {0, 0, 0}, {-20.0f * wave, 0, 4.0f * breathe});
    // The cube holds the hand low until the wave nears its peak: 0.5 gives about 24 degrees, 1
    // gives 160.
    Pose(ArmR, {0, 0, 0}, {10.0f * wave + 150.0f * wave * wave * wave, 0, -4.0f * breathe});
    Pose(Tail, {0, 0, 0}, {18.0f * exact::Sin(phase * 2.0f), 0, 0});
    const float flap = 10.0f * exact::Sin(phase * 2.0f);
    Pose(WingL, {0, 0, 0}, {-flap, 0, 0});
    Pose(WingR, {0, 0, 0}, {flap, 0, 0});
}

void FigureRig::PoseDie(float t) const {
    // Past the clip's end the last pose is held.
    const float k = std::clamp(t / kDieLength, 0.0f, 1.0f);
    // Knocked up and over backwards, then falling away below the trunk's top.
    const float up = 0.35f * exact::Sin(Mathf::PI * std::min(k * 1.6f, 1.0f));
    // Starts from zero at k 0.55, so the drop begins without a jump, and ends about 1.42 down.
    const float fall = k > 0.55f ? -1.4f * (k - 0.55f) * (k - 0.55f) / 0.2f : 0.0f;
    Pose(Body, {-0.25f * EaseOut(k), up + fall, 0}, {20.0f * k, 0, 200.0f * EaseOut(k)});
    // Five whole swings, so the flailing is back at zero when the clip ends.
    const float flail = exact::Sin(k * 5.0f * kTwoPi) * 20.0f;
    Pose(ArmL, {0, 0, 0}, {-70.0f * EaseOut(k) - flail, 0, 150.0f * EaseOut(k)});
    Pose(ArmR, {0, 0, 0}, {70.0f * EaseOut(k) + flail, 0, 150.0f * EaseOut(k)});
    Pose(LegL, {0, 0, 0}, {-25.0f * k, 0, 40.0f * k + flail});
    Pose(LegR, {0, 0, 0}, {25.0f * k, 0, -20.0f * k - flail});
    Pose(Tail, {0, 0, 0}, {0, 0, 60.0f * k});
    Pose(WingL, {0, 0, 0}, {-60.0f * k, 0, 0});
    Pose(WingR, {0, 0, 0}, {60.0f * k, 0, 0});
}

}  // namespace loglark_content
