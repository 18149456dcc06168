/*
 * Keeps the enabled cameras in a shared registry and converts points between world, camera,
 * viewport and screen space. The matrices are rebuilt from the transform and the lens settings on
 * each call, so there is no cached state to refresh after a change. Camera space is left-handed
 * with depth growing along +z, and the z of a viewport or screen point is that depth in world
 * units, which is what lets a projected point be turned back into a world point.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
// Never freed: cameras of static objects may leave it during shutdown.
RenderRegistry<Camera>& Cameras() {
    static auto* registry = new RenderRegistry<Camera>();
    return *registry;
}

// glm stores matrices by column, so a row has to be gathered from the four columns.
Vector4 Row(const Matrix4x4& m, int i) { return {m[0][i], m[1][i], m[2][i], m[3][i]}; }

Vector4 NormalisePlane(const Vector4& p) {
    const float len = glm::length(Vector3(p));
    // Dividing all four parts makes the plane equation give a true distance; a plane without a
    // normal is returned as it is, which avoids dividing by zero.
    return len > 0.0f ? p / len : p;
}

// Keeps a divisor away from zero without losing its sign (a point in the camera's plane).
float SafeDivisor(float v) {
    constexpr float kTiny = 1e-7f;
    if (std::fabs(v) >= kTiny) return v;
    return v < 0.0f ? -kTiny : kTiny;
}
}  // namespace

// ---------------------------------------------------------------- Frustum

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    // A point is inside when its clip coordinates satisfy -w <= x, y, z <= w. Each inequality is
    // the sum or difference of the last row and another one, so the normals point inwards. The
    // near plane as r3 + r2 relies on a clip depth running from -w to w, as the projection here
    // produces.
    const Vector4 r0 = Row(m, 0), r1 = Row(m, 1), r2 = Row(m, 2), r3 = Row(m, 3);
    Frustum f;
    f.planes[0] = NormalisePlane(r3 + r0);  // left
    f.planes[1] = NormalisePlane(r3 - r0);  // right
    f.planes[2] = NormalisePlane(r3 + r1);  // bottom
    f.planes[3] = NormalisePlane(r3 - r1);  // top
    f.planes[4] = NormalisePlane(r3 + r2);  // near
    f.planes[5] = NormalisePlane(r3 - r2);  // far
    for (int i = 0; i < 6; ++i) f.absNormals[i] = glm::abs(Vector3(f.planes[i]));
    return f;
}

bool Frustum::Contains(const Vector3& point) const {
    // A point exactly on a plane counts as inside.
    for (const Vector4& p : planes)
        if (glm::dot(Vector3(p), point) + p.w < 0.0f) return false;
    return true;
}

// ---------------------------------------------------------------- Camera

Camera::~Camera() { Cameras().Remove(this); }

void Camera::OnEnable() { Cameras().Add(this); }
void Camera::OnDisable() { Cameras().Remove(this); }

Camera* Camera::main() {
    // With several tagged cameras the first in registry order wins; null when no enabled camera
    // carries the tag.
    for (Camera* c : Cameras().items())
        if (c->gameObject() && c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return Cameras().items(); }

// Staying below 180 degrees keeps the tangent of the half angle finite and positive, and the lower
// bound keeps it from being zero as a divisor.
void Camera::SetFieldOfView(float degrees) { mFieldOfView = std::clamp(degrees, 1e-5f, 179.0f); }

Rect Camera::pixelRect() const {
    // The viewport is clipped to the screen, as a backend's viewport call would be.
    const float x0 = std::clamp(mRect.x, 0.0f, 1.0f), y0 = std::clamp(mRect.y, 0.0f, 1.0f);
    // The far edges are clamped rather than the width, so a part off the screen is cut away: x =
    // -0.25 with width 1 gives edges 0 and 0.75, or 600 pixels of an 800 pixel screen.
    const float x1 = std::clamp(mRect.x + mRect.width, 0.0f, 1.0f);
    const float y1 = std::clamp(mRect.y + mRect.height, 0.0f, 1.0f);
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    if (mAspectOverride > 0.0f) return mAspectOverride;
    const Rect r = pixelRect();
    // An empty viewport gives 1, so the projection never divides by a zero height or aspect.
    if (r.width <= 0.0f || r.height <= 0.0f) return 1.0f;
    return r.width / r.height;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    // Only rotation and position go in. The object's scale is left out, so camera space keeps
    // world units.
    Matrix4x4 m = glm::mat4_cast(glm::normalize(t->rotation()));
    m[3] = Vector4(t->position(), 1.0f);
    return m;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    const Quaternion inv = glm::conjugate(glm::normalize(t->rotation()));
    Matrix4x4 m = glm::mat4_cast(inv);
    // Inverts the rotation and translation directly: the conjugate undoes a unit rotation, and the
    // position is negated and turned by it. It must stay the exact inverse of
    // cameraToWorldMatrix().
    m[3] = Vector4(inv * -t->position(), 1.0f);
    return m;
}

Matrix4x4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (mOrthographic) {
        const float s = mOrthographicSize;
        // The orthographic size is half the height of the view: size 5 at aspect 2 covers -10 to
        // 10 across and -5 to 5 upwards.
        return glm::orthoLH_NO(-s * a, s * a, -s, s, mNear, mFar);
    }
    return PerspectiveLH(mFieldOfView * Mathf::Deg2Rad, a, mNear, mFar);
}

Matrix4x4 Camera::viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

Frustum Camera::frustum() const { return Frustum::FromMatrix(viewProjectionMatrix()); }

bool Camera::IsVisible(const Bounds& worldBounds) const { return frustum().Intersects(worldBounds); }

Vector3 Camera::ViewportToCameraSpace(const Vector3& v) const {
    const float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
    const float a = aspect();
    if (mOrthographic) return {nx * mOrthographicSize * a, ny * mOrthographicSize, v.z};
    const float t = exact::Tan(mFieldOfView * Mathf::Deg2Rad * 0.5f);
    // Half the view's height at depth z is z times the tangent of half the field of view. With 90
    // degrees and aspect 1, viewport (1, 0.5) at depth 10 becomes (10, 0, 10).
    return {nx * v.z * t * a, ny * v.z * t, v.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 c = Vector3(worldToCameraMatrix() * Vector4(world, 1.0f));
    const float a = aspect();
    float nx, ny;
    if (mOrthographic) {
        nx = c.x / (mOrthographicSize * a);
        ny = c.y / mOrthographicSize;
    } else {
        const float t = exact::Tan(mFieldOfView * Mathf::Deg2Rad * 0.5f);
        const float z = SafeDivisor(c.z);
        nx = c.x / (z * t * a);
        ny = c.y / (z * t);
    }
    // Depth is returned as it was before the divisor was guarded, so it is negative behind the
    // camera. Callers need to check it, since x and y come out mirrored there in perspective.
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, c.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    return Vector3(cameraToWorldMatrix() * Vector4(ViewportToCameraSpace(viewport), 1.0f));
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const Rect r = pixelRect();
    // An empty viewport divides by 1 instead of 0, keeping the result finite.
    const float w = r.width > 0.0f ? r.width : 1.0f;
    const float h = r.height > 0.0f ? r.height : 1.0f;
    return {(s.x - r.x) / w, (s.y - r.y) / h, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    // Two points on the same viewport position, one unit of depth apart, give the direction for
    // both projections: spreading rays in perspective, parallel ones in orthographic. The ray
    // starts on the near plane, not at the camera, and the incoming z is ignored.
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, mNear});
    const Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, mNear + 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
