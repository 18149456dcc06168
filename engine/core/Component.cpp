/*
 * Ties a component to its object, the world's live lists and the routine scheduler. Name and tag
 * calls need an attached object; transform() gives null without one.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return mGameObject ? mGameObject->transform() : nullptr; }

const std::string& Component::name() const { return mGameObject->name(); }

const std::string& Component::tag() const { return mGameObject->tag(); }

bool Component::CompareTag(std::string_view t) const { return mGameObject->CompareTag(t); }

void Component::SetEnabled(bool enabled) {
    // Setting the same value again must not wake or retire the component twice.
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    // The flag is kept even when the component is dead or unattached, but the world is not told.
    if (!IsAlive() || !mGameObject) return;
    if (enabled)
        World::WakeComponent(this);
    else
        World::LiveOff(this);
}

Coroutine Component::StartCoroutine(Routine routine) {
    // An inactive object runs no routines (the routine is dropped, its frame freed).
    if (!IsAlive() || !mGameObject || !mGameObject->activeInHierarchy()) return {};
    return RoutineScheduler::Start(this, std::move(routine));
}

// Reached when a subclass has no override, or when its override calls this one.
void Component::Update() { World::NoteEmptyHook(this, World::kUpdateHook); }

void Component::LateUpdate() { World::NoteEmptyHook(this, World::kLateUpdateHook); }

void Component::StopCoroutine(Coroutine routine) { RoutineScheduler::Stop(this, routine); }

void Component::StopAllCoroutines() { RoutineScheduler::StopAll(this); }

}  // namespace engine
