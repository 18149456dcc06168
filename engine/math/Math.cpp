#include "engine/math/Math.h"

namespace engine {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    // glm::angleAxis's arithmetic, with sines that are the same on every target.
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s, c;
    exact::SinCos(half, s, c);
    return Quaternion(c, glm::normalize(axis) * s);
}

Quaternion Euler(float x, float y, float z) {
    // Applied about the fixed axes Z, then X, then Y: q = qy * qx * qz.
    return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}

Vector3 EulerAngles(const Quaternion& q) {
    // For R = Ry * Rx * Rz: m12 = -sin x, m02 = sin y cos x, m22 = cos y cos x,
    // m10 = cos x sin z, m11 = cos x cos z (row, column).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };  // glm is column-major
    const float sx = Mathf::Clamp(-at(1, 2), -1.0f, 1.0f);
    float x = exact::Asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = exact::Atan2(at(0, 2), at(2, 2));
        z = exact::Atan2(at(1, 0), at(1, 1));
    } else {
        // Gimbal lock: only y + z (or y - z) is defined; put it all in y.
        y = exact::Atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

float QuaternionAngle(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : exact::Acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3::forward, f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // glm::slerp's arithmetic, with its sines and arc cosine the same on every target.
    Quaternion z = b;
    float cosTheta = glm::dot(a, b);
    if (cosTheta < 0.0f) {
        z = -b;
        cosTheta = -cosTheta;
    }
    if (cosTheta > 1.0f - glm::epsilon<float>())
        return Quaternion(glm::mix(a.w, z.w, t), glm::mix(a.x, z.x, t), glm::mix(a.y, z.y, t), glm::mix(a.z, z.z, t));
    const float angle = exact::Acos(cosTheta);
    return (exact::Sin((1.0f - t) * angle) * a + exact::Sin(t * angle) * z) / exact::Sin(angle);
}

Matrix4x4 PerspectiveLH(float fovyRadians, float aspect, float zNear, float zFar) {
    // glm::perspectiveLH_NO's arithmetic, with a tangent that is the same on every target.
    const float tanHalfFovy = exact::Tan(fovyRadians / 2.0f);
    Matrix4x4 m(0.0f);
    m[0][0] = 1.0f / (aspect * tanHalfFovy);
    m[1][1] = 1.0f / tanHalfFovy;
    m[2][2] = (zFar + zNear) / (zFar - zNear);
    m[2][3] = 1.0f;
    m[3][2] = -(2.0f * zFar * zNear) / (zFar - zNear);
    return m;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

Color LerpColor(const Color& a, const Color& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

float Distance(const Vector3& a, const Vector3& b) { return glm::length(b - a); }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDistance || len < 1e-9f) return target;
    return current + d / len * maxDistance;
}

}  // namespace engine
