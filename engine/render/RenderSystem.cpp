/*
 * Advances animators, trails and particles by the frame's time, then works out which objects the
 * cameras see and tells them when that changes. The passes share one State, whose lists are
 * emptied rather than freed. UpdateVisibility works in stages: it tests each enabled renderer into
 * mNextVisible, gathers the flips per object, commits to mVisible and only then calls the hooks.
 * NoteHidden feeds it the objects that had a renderer switched off since the last pass.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Screen.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

struct CameraView {
    Frustum frustum;
    std::uint32_t mask;
};

struct VisibilityChange {
    Ref<GameObject> object;
    bool visible;
};

// Scratch lists kept between frames so that the passes do not allocate once warmed up.
struct State {
    std::vector<Ref<Animator>> animators;
    std::vector<CameraView> views;
    std::vector<VisibilityChange> changes;
    std::vector<Ref<GameObject>> hidden;
    // Raised before each use, so the first pass runs with 1 and a new renderer's 0 does not read
    // as visited.
    unsigned stamp = 0;
};

State& S() {
    static auto* state = new State();
    return *state;
}

// `anyMask` is the union of the camera masks: a layer no camera draws is turned away before the
// bounds are computed. The range check keeps the shift below 32 bits.
bool SeenByAny(const RendererComponent& r, const std::vector<CameraView>& views, std::uint32_t anyMask) {
    const int layer = r.gameObject()->layer();
    if (layer < 0 || layer >= 32) return false;
    const std::uint32_t bit = 1u << static_cast<unsigned>(layer);
    if ((anyMask & bit) == 0) return false;
    Bounds b;
    if (!r.ContentBounds(b)) return false;
    for (const CameraView& v : views)
        if ((v.mask & bit) != 0 && v.frustum.Intersects(b)) return true;
    return false;
}

void Deliver(GameObject* go, bool visible) {
    // By index: a hook may add components to the object.
    for (std::size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (!c || !c->IsAlive() || !c->isActiveAndEnabled()) continue;
        if (visible)
            c->OnBecameVisible();
        else
            c->OnBecameInvisible();
        if (!go->IsAlive()) return;
    }
}

bool PendingHidden(const GameObject* go) {
    for (const auto& h : S().hidden)
        if (h.get() == go) return true;
    return false;
}

}  // namespace

void RenderSystem::Simulate() {
    State& s = S();
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();

    // Samplers are game code and may switch objects on and off: walk a copy of the list.
    s.animators.clear();
    for (Animator* a : Animator::all()) s.animators.emplace_back(a);
    for (const Ref<Animator>& ref : s.animators) {
        Animator* a = ref.get();
        // An earlier sampler may have destroyed this animator or switched it off since the copy
        // was made.
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Advance(a->updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    }

    for (TrailRenderer* t : TrailRenderer::all()) t->Simulate(scaled);

    // A negative simulationSpeed counts as 0, so the system stands still instead of stepping
    // backwards.
    for (ParticleSystem* p : ParticleSystem::all())
        p->Simulate((p->main.useUnscaledTime ? unscaled : scaled) * std::max(0.0f, p->main.simulationSpeed));
}

void RenderSystem::UpdateVisibility() {
    State& s = S();
    s.views.clear();
    std::uint32_t anyMask = 0;
    for (Camera* c : Camera::allCameras()) {
        CameraView& v = s.views.emplace_back();
        v.frustum = c->frustum();
        v.mask = c->cullingMask();
        anyMask |= v.mask;
    }

    const auto& renderers = RendererComponent::all();
    for (RendererComponent* r : renderers) r->mNextVisible = SeenByAny(*r, s.views, anyMask);

    // Objects whose seen state flips; each object is looked at once however many renderers it has.
    ++s.stamp;
    s.changes.clear();
    for (RendererComponent* r : renderers) {
        if (r->mNextVisible == r->mVisible || r->mVisitStamp == s.stamp) continue;
        GameObject* go = r->gameObject();
        // An object that swaps one seen renderer for another between passes is on the hidden list,
        // so `before` starts true, `after` ends true and no message goes out.
        bool before = PendingHidden(go), after = false;
        for (const auto& c : go->components()) {
            auto* sibling = dynamic_cast<RendererComponent*>(c.get());
            if (!sibling || !sibling->IsAlive()) continue;
            sibling->mVisitStamp = s.stamp;
            before |= sibling->mVisible;
            // A disabled sibling was not tested this pass and its mNextVisible is stale, hence the
            // enabled check.
            after |= sibling->isActiveAndEnabled() && sibling->mNextVisible;
        }
        if (before != after) s.changes.push_back({go, after});
    }
    // Objects whose only seen renderer was switched off and that no one looked at above.
    for (const Ref<GameObject>& h : s.hidden) {
        GameObject* go = h.get();
        if (!go) continue;
        bool handled = false, seen = false;
        for (const auto& c : go->components()) {
            auto* sibling = dynamic_cast<RendererComponent*>(c.get());
            if (!sibling || !sibling->IsAlive()) continue;
            handled |= sibling->mVisitStamp == s.stamp;
            seen |= sibling->mVisible;
            sibling->mVisitStamp = s.stamp;
        }
        // `handled` means the loop above already compared this object; `seen` means another
        // renderer still shows it. Only when both are false has it dropped out of view.
        if (!handled && !seen) s.changes.push_back({go, false});
    }
    // Emptied before the hooks run, so that whatever they switch off is kept for the next pass.
    s.hidden.clear();

    // Committed only now, because both loops above read the old mVisible.
    for (RendererComponent* r : renderers) r->mVisible = r->mNextVisible;

    // Messages last: the hooks may change the scene.
    for (const VisibilityChange& ch : s.changes)
        if (GameObject* go = ch.object.get()) Deliver(go, ch.visible);
    s.changes.clear();
}

void RenderSystem::NoteHidden(GameObject* object) {
    if (!object || PendingHidden(object)) return;
    S().hidden.emplace_back(object);
}

// The stamp is left alone: starting again from 0 could match a stamp that a living renderer still
// holds, and the pass would skip it.
void RenderSystem::Reset() {
    State& s = S();
    s.animators.clear();
    s.views.clear();
    s.changes.clear();
    s.hidden.clear();
    Screen::Reset();
    RenderSettings::Reset();
    QualitySettings::Reset();
}

}  // namespace engine
