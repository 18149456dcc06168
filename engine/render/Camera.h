#pragma once
// Camera: a view into the scene, perspective or orthographic, and the conversions between
// world, viewport and screen positions.
//
// Conventions: left-handed, Y up, the camera looks along its transform's +Z. Screen positions
// are pixels with the origin at the bottom-left of the screen; viewport positions are 0..1
// across the camera's own rect. The z of a screen or viewport position is the distance from
// the camera along its forward axis, in world units.
//
// Matrices: worldToCameraMatrix maps the world into camera space (the camera at the origin,
// looking along +Z; the transform's scale is ignored); projectionMatrix maps camera space to
// OpenGL clip space (x, y, z in -w..w, the near plane at z = -w).

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Ray.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// Six planes (left, right, bottom, top, near, far), each (a, b, c, d) with a·p + d >= 0 inside.
struct Frustum {
    Vector4 planes[6];
    // The planes' normals with every component made positive: a box's reach towards a plane,
    // worked out once for the frustum rather than once a box.
    Vector3 absNormals[6];

    static Frustum FromMatrix(const Matrix4x4& viewProjection);
    // False only when the box lies wholly outside one of the planes (conservative near corners).
    bool Intersects(const Bounds& box) const {
        for (int i = 0; i < 6; ++i) {
            const Vector4& p = planes[i];
            const float distance = glm::dot(Vector3(p), box.center) + p.w;
            const float radius = glm::dot(absNormals[i], box.extents);
            if (distance + radius < 0.0f) return false;
        }
        return true;
    }
    bool Contains(const Vector3& point) const;
};

class Camera : public Component {
public:
    Camera() = default;
    ~Camera() override;

    // The first enabled camera (in enable order) whose object is tagged "MainCamera"; null if none.
    static Camera* main();
    // Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    // --- Projection ---
    bool orthographic() const { return mOrthographic; }
    void SetOrthographic(bool orthographic) { mOrthographic = orthographic; }
    // Vertical field of view in degrees (perspective), kept within 1e-5 .. 179.
    float fieldOfView() const { return mFieldOfView; }
    void SetFieldOfView(float degrees);
    // Half the visible height in world units (orthographic).
    float orthographicSize() const { return mOrthographicSize; }
    void SetOrthographicSize(float size) { mOrthographicSize = size; }
    float nearClipPlane() const { return mNear; }
    void SetNearClipPlane(float d) { mNear = d; }
    float farClipPlane() const { return mFar; }
    void SetFarClipPlane(float d) { mFar = d; }
    // Width / height of the camera's pixel rect unless set with SetAspect.
    float aspect() const;
    void SetAspect(float aspect) { mAspectOverride = aspect; }
    void ResetAspect() { mAspectOverride = 0.0f; }

    // --- Where and when it draws ---
    // Normalised viewport of the screen (0..1), the default the whole screen.
    Rect rect() const { return mRect; }
    void SetRect(const Rect& r) { mRect = r; }
    // The viewport in screen pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Cameras draw in increasing depth; a higher one draws over a lower one.
    float depth() const { return mDepth; }
    void SetDepth(float d) { mDepth = d; }
    CameraClearFlags clearFlags() const { return mClearFlags; }
    void SetClearFlags(CameraClearFlags f) { mClearFlags = f; }
    Color backgroundColor() const { return mBackground; }
    void SetBackgroundColor(const Color& c) { mBackground = c; }
    // Bit n set: objects on layer n are drawn and seen by this camera.
    std::uint32_t cullingMask() const { return mCullingMask; }
    void SetCullingMask(std::uint32_t mask) { mCullingMask = mask; }
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && ((mCullingMask >> layer) & 1u) != 0; }

    // --- Matrices ---
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;
    // projectionMatrix * worldToCameraMatrix.
    Matrix4x4 viewProjectionMatrix() const;
    Frustum frustum() const;
    // The world box is at least partly inside the view volume.
    bool IsVisible(const Bounds& worldBounds) const;

    // --- Conversions ---
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the screen point, away from the camera.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The point in camera space seen at a viewport position, at distance z.
    Vector3 ViewportToCameraSpace(const Vector3& viewport) const;

    bool mOrthographic = false;
    float mFieldOfView = 60.0f;
    float mOrthographicSize = 5.0f;
    float mNear = 0.3f;
    float mFar = 1000.0f;
    float mAspectOverride = 0.0f;
    Rect mRect{0, 0, 1, 1};
    float mDepth = 0.0f;
    CameraClearFlags mClearFlags = CameraClearFlags::Skybox;
    Color mBackground{0.19f, 0.30f, 0.47f, 1.0f};
    std::uint32_t mCullingMask = 0xffffffffu;
};

}  // namespace engine
