#pragma once
// Transform: position, rotation and scale, local to the parent and in the world.
// Left-handed, Y up, +Z forward; Euler angles in degrees applied Z, then X, then Y.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform() = default;

    Vector3 localPosition() const { return mLocalPosition; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return mLocalRotation; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localEulerAngles() const { return EulerAngles(mLocalRotation); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Euler(e)); }
    Vector3 localScale() const { return mLocalScale; }
    void SetLocalScale(const Vector3& s);

    Vector3 position() const { return Vector3(localToWorldMatrix()[3]); }
    void SetPosition(const Vector3& p);
    Quaternion rotation() const {
        if (mDirty) Recompute();
        return mWorldRotation;
    }
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Euler(e)); }
    // The world scale, exact for unrotated parents.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 up() const { return rotation() * Vec3::up; }
    Vector3 right() const { return rotation() * Vec3::right; }

    // Inline: the frame passes ask for these of every renderer, collider and figure.
    const Matrix4x4& localToWorldMatrix() const {
        if (mDirty) Recompute();
        return mWorld;
    }
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

    void Translate(const Vector3& d, Space space = Space::Self);
    void Rotate(const Vector3& eulers, Space space = Space::Self);

    Transform* parent() const { return mParent; }
    // worldPositionStays keeps the world position, rotation and scale; otherwise the local
    // values stay and the world placement follows the new parent. Making an object its own
    // ancestor is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;

    int childCount() const { return static_cast<int>(mChildren.size()); }
    Transform* GetChild(int index) const { return mChildren.at(static_cast<std::size_t>(index)); }
    // A direct child by name, or a path of names separated by "/".
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Bumped on every change of this transform or an ancestor (for caches kept elsewhere).
    unsigned version() const { return mVersion; }
    // Bumped only when this transform or an ancestor gets a new parent: for caches of what lies
    // above (a collider's body, the canvas groups over a button) that moving does not change.
    unsigned ancestryVersion() const { return mAncestryVersion; }

private:
    friend class World;
    friend class GameObject;
    void MarkDirty();
    void MarkNewAncestry();
    void Recompute() const;
    // Siblings: the parent's children, or the root list of the world.
    TransformList& Siblings() const;

    Vector3 mLocalPosition{0, 0, 0};
    Quaternion mLocalRotation{1, 0, 0, 0};
    Vector3 mLocalScale{1, 1, 1};
    Transform* mParent = nullptr;
    TransformList mChildren;

    mutable bool mDirty = true;
    // The local matrix is kept apart: a child whose parent moved (a trunk's parts when the line
    // rolls) recomputes only the product with the parent's.
    mutable bool mLocalDirty = true;
    mutable Matrix4x4 mLocal{1.0f};
    mutable Matrix4x4 mWorld{1.0f};
    mutable Quaternion mWorldRotation{1, 0, 0, 0};
    mutable unsigned mVersion = 0;
    unsigned mAncestryVersion = 0;
};

}  // namespace engine
