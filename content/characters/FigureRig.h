#pragma once
// FigureRig: the moving parts of a character figure and their rest poses, read by the
// figure's animation clips. Parts a figure does not have stay null.
//
// Poses are written as angles about the figure's own axes: facing +x, a positive angle about
// z swings a leg's foot forward and tips the body back.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace loglark_content {

class FigureRig : public engine::Component {
public:
    enum Part { Body, ArmL, ArmR, LegL, LegR, Tail, WingL, WingR, kPartCount };

    engine::Transform* parts[kPartCount] = {};
    engine::Vector3 restPosition[kPartCount] = {};
    engine::Vector3 restEuler[kPartCount] = {};
    // How the figure moves: hoppers (no legs) bounce instead of stepping; floaters hover.
    bool hops = false;
    bool floats = false;

    // Takes the current local placement of every part as its rest pose.
    void RecordRest();
    // Puts a part at its rest pose moved by `offset` and turned by `euler` (degrees).
    void Pose(Part part, const engine::Vector3& offset, const engine::Vector3& euler) const;

    // The three animations, `t` in seconds into the clip.
    static constexpr float kRunLength = 0.42f;
    static constexpr float kIdleLength = 2.4f;
    static constexpr float kDieLength = 0.6f;
    void PoseRun(float t) const;
    void PoseIdle(float t) const;
    void PoseDie(float t) const;
};

}  // namespace loglark_content
