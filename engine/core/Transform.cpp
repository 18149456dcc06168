/*
 * Keeps local position, rotation and scale as the source of truth and derives the world matrix and
 * rotation lazily. Setters store local values and mark the subtree dirty; the next read runs
 * Recompute, which first brings the parents up to date. World-space setters convert through the
 * parent and end in the local ones. Hierarchy edits keep a living transform in exactly one sibling
 * list, its parent's or the world's roots.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

TransformList& Transform::Siblings() const { return mParent ? mParent->mChildren : World::MutableRoots(); }

void Transform::MarkDirty() {
    // Holds because Recompute cleans the parent before the child, so a clean child never sits
    // below a dirty parent.
    if (mDirty) return;  // a dirty transform's whole subtree is already dirty
    mDirty = true;
    ++mVersion;
    for (Transform* c : mChildren) c->MarkDirty();
}

void Transform::MarkNewAncestry() {
    ++mAncestryVersion;
    for (Transform* c : mChildren) c->MarkNewAncestry();
}

void Transform::Recompute() const {
    if (!mDirty) return;
    // Rebuilt only when this transform's own values changed. The product scales first, then
    // rotates, then moves.
    if (mLocalDirty) {
        mLocal = glm::translate(Matrix4x4(1.0f), mLocalPosition) * glm::mat4_cast(mLocalRotation) *
                 glm::scale(Matrix4x4(1.0f), mLocalScale);
        mLocalDirty = false;
    }
    if (mParent) {
        mWorld = mParent->localToWorldMatrix() * mLocal;
        // Kept apart from the matrix, so that scale does not get into the rotation.
        mWorldRotation = mParent->rotation() * mLocalRotation;
    } else {
        mWorld = mLocal;
        mWorldRotation = mLocalRotation;
    }
    mDirty = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    mLocalPosition = p;
    mLocalDirty = true;
    MarkDirty();
    // MarkDirty returns early when already dirty, so this bump is what makes version() move on a
    // second set in a row. On a clean transform it rises by two.
    ++mVersion;
}

void Transform::SetLocalRotation(const Quaternion& q) {
    mLocalRotation = glm::normalize(q);
    mLocalDirty = true;
    MarkDirty();
    ++mVersion;
}

void Transform::SetLocalScale(const Vector3& s) {
    mLocalScale = s;
    mLocalDirty = true;
    MarkDirty();
    ++mVersion;
}

// Inverted anew on each call, not cached. A scale of 0 here or in a parent leaves the matrix
// without an inverse.
Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

void Transform::SetPosition(const Vector3& p) { SetLocalPosition(mParent ? mParent->InverseTransformPoint(p) : p); }

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(mParent ? glm::inverse(mParent->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::lossyScale() const {
    if (!mParent) return mLocalScale;
    return mParent->lossyScale() * mLocalScale;
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

// Self turns d by the rotation only: the direction follows the object's axes, the length stays in
// world units whatever the scale.
void Transform::Translate(const Vector3& d, Space space) {
    if (space == Space::Self)
        SetPosition(position() + TransformDirection(d));
    else
        SetPosition(position() + d);
}

void Transform::Rotate(const Vector3& eulers, Space space) {
    const Quaternion r = Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(mLocalRotation * r);
    else
        SetRotation(r * rotation());
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->mParent) t = t->mParent;
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, which is how SetParent also refuses to parent an object
// to itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->mParent)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == mParent) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent refused: '" + name() + "' cannot become a child of its own descendant");
        return;
    }
    // Read before relinking, as afterwards these would follow the new parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    auto& from = Siblings();
    from.erase(std::find(from.begin(), from.end(), this));
    mParent = parent;
    // Siblings() depends on mParent, so this call gives the new list where the one above gave the
    // old.
    Siblings().push_back(this);

    if (worldPositionStays) {
        if (parent) {
            mLocalPosition = parent->InverseTransformPoint(worldPos);
            mLocalRotation = glm::normalize(glm::inverse(parent->rotation()) * worldRot);
            const Vector3 ps = parent->lossyScale();
            // A world scale of 6 under a parent scale of 2 becomes 3 locally. An axis where the
            // parent's scale is 0 gets 0 instead of a division by zero.
            mLocalScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0};
        } else {
            mLocalPosition = worldPos;
            mLocalRotation = worldRot;
            mLocalScale = worldScale;
        }
    }
    mLocalDirty = true;
    mDirty = false;  // force the walk below to reach the whole subtree
    MarkDirty();
    MarkNewAncestry();
    // Comes last, so that hooks woken or stopped by it see the new parent and placement.
    World::RefreshActive(gameObject());
}

// Walks one name per turn: "arm/hand" looks for "arm" among the children, then "hand" below it.
// The first child with a matching name is taken and there is no going back to a later namesake.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->mChildren)
            if (c->name() == part) {
                next = c;
                break;
            }
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this transform and gives null.
    return const_cast<Transform*>(t == this ? nullptr : t);
}

int Transform::GetSiblingIndex() const {
    const auto& s = Siblings();
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& s = Siblings();
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the removal: among 4 siblings, index 4 or 9 becomes 3 and puts this one last.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size())); }

// SetParent takes the child off mChildren, which ends the loop. Going from the back, children A,
// B, C join the roots as C, B, A.
void Transform::DetachChildren() {
    while (!mChildren.empty()) mChildren.back()->SetParent(nullptr, true);
}

}  // namespace engine
