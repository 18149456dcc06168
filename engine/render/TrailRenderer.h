#pragma once
// TrailRenderer: a ribbon along the recent path of its object. While emitting it drops a point
// whenever the object has moved minVertexDistance from the last one; points older than `time`
// seconds fall away. The newest end follows the object itself. Width and colour run from
// start (the object's end) to end (the oldest point); the backend draws the strip facing the
// camera.
//
// Points are kept in a fixed ring of maxPoints (the oldest gives way when it is full), and the
// trail ages on scaled time.

#include <vector>

#include "engine/render/RendererComponent.h"

namespace engine {

class TrailRenderer : public RendererComponent {
public:
    struct Point {
        Vector3 position;
        float age;  // seconds since it was dropped
    };

    TrailRenderer();
    ~TrailRenderer() override;

    // Every enabled TrailRenderer, in the order they were enabled.
    static const std::vector<TrailRenderer*>& all();

    // Seconds a point lives; 0 or below clears the trail at the next step.
    float time() const { return mTime; }
    void SetTime(float seconds) { mTime = seconds; }
    float startWidth() const { return mStartWidth; }
    void SetStartWidth(float w) { mStartWidth = w; }
    float endWidth() const { return mEndWidth; }
    void SetEndWidth(float w) { mEndWidth = w; }
    Color startColor() const { return mStartColor; }
    void SetStartColor(const Color& c) { mStartColor = c; }
    Color endColor() const { return mEndColor; }
    void SetEndColor(const Color& c) { mEndColor = c; }
    float minVertexDistance() const { return mMinVertexDistance; }
    void SetMinVertexDistance(float d) { mMinVertexDistance = d < 0.0f ? 0.0f : d; }
    // Off: no new points are dropped; the existing ones still age away.
    bool emitting() const { return mEmitting; }
    void SetEmitting(bool emitting);
    // Capacity of the ring of points (at least 2).
    int maxPoints() const { return static_cast<int>(mRing.size()); }
    void SetMaxPoints(int n);

    // Forgets every point.
    void Clear();

    // The points oldest first, without the moving head; GetPosition(positionCount() - 1) is the
    // newest dropped point.
    int positionCount() const { return mCount; }
    const Point& GetPoint(int index) const;
    Vector3 GetPosition(int index) const { return GetPoint(index).position; }
    // Where the strip starts now: the object's position while emitting, else none.
    bool hasHead() const { return mEmitting && mHeadValid; }
    Vector3 headPosition() const { return mHead; }

    // Width and colour at a point of the given age (0 at the object, `time` at the tail).
    float WidthAt(float age) const;
    Color ColorAt(float age) const;

    // Ages the points by `seconds` and drops new ones where the object now is.
    void Simulate(float seconds);

    Bounds bounds() const override;
    bool hasContent() const override { return mCount > 0; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    ShaderKind defaultShader() const override { return ShaderKind::Transparent; }

private:
    void PushPoint(const Vector3& p);
    void DropOlderThan(float age);

    float mTime = 5.0f;
    float mStartWidth = 1.0f;
    float mEndWidth = 1.0f;
    Color mStartColor{1, 1, 1, 1};
    Color mEndColor{1, 1, 1, 1};
    float mMinVertexDistance = 0.1f;
    bool mEmitting = true;
    std::vector<Point> mRing;
    int mFirst = 0;  // ring index of the oldest point
    int mCount = 0;
    Vector3 mHead{0, 0, 0};
    bool mHeadValid = false;
};

}  // namespace engine
