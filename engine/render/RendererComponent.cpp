/*
 * Keeps the list of enabled renderers and each renderer's material slots. Enabling adds a renderer
 * to the list that all() returns, and disabling or destroying it takes it out. Materials live in
 * two parallel vectors, the slots and a flag per slot saying whether this renderer owns what is in
 * it; they must stay the same length. Assigning a shared material clears the flag, and material()
 * or materials() fills an unowned slot with a copy and sets it.
 */
#include "engine/render/RendererComponent.h"

#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
RenderRegistry<RendererComponent>& Renderers() {
    // Allocated once and never deleted, so a renderer destroyed during program exit can still
    // remove itself.
    static auto* registry = new RenderRegistry<RendererComponent>();
    return *registry;
}
}  // namespace

RendererComponent::~RendererComponent() { Renderers().Remove(this); }

const std::vector<RendererComponent*>& RendererComponent::all() { return Renderers().items(); }

void RendererComponent::OnEnable() { Renderers().Add(this); }

void RendererComponent::OnDisable() {
    Renderers().Remove(this);
    if (mVisible) {
        // Both flags go, so a renderer switched on again starts as unseen.
        mVisible = false;
        mNextVisible = false;
        // The object learns it is no longer seen in the next visibility pass, not in the middle
        // of being switched off. A hidden object's components are asleep and hear nothing, so
        // there is nothing to note when the whole object goes.
        if (gameObject() && gameObject()->activeInHierarchy()) RenderSystem::NoteHidden(gameObject());
    }
}

bool RendererComponent::ContentBounds(Bounds& out) const {
    if (!hasContent()) return false;
    out = bounds();
    return true;
}

std::shared_ptr<Material> RendererComponent::sharedMaterial() const {
    return mMaterials.empty() ? nullptr : mMaterials.front();
}

void RendererComponent::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (mMaterials.empty()) {
        mMaterials.push_back(std::move(material));
        mOwned.push_back(false);
    } else {
        mMaterials.front() = std::move(material);
        mOwned.front() = false;
    }
}

void RendererComponent::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    // The parameter is a plain vector while the member uses the pool allocator, so the pointers
    // are moved across one by one.
    mMaterials.assign(std::make_move_iterator(materials.begin()), std::make_move_iterator(materials.end()));
    mOwned.assign(mMaterials.size(), false);
}

std::shared_ptr<Material> RendererComponent::material() {
    if (mMaterials.empty()) {
        mMaterials.push_back(nullptr);
        mOwned.push_back(false);
    }
    if (!mOwned.front()) {
        const auto& shared = mMaterials.front();
        // An empty slot gets a fresh default material; otherwise the shared one is copied and
        // stays untouched for its other users.
        mMaterials.front() = shared ? shared->Instantiate() : Material::Create(defaultShader(), "Default (Instance)");
        mOwned.front() = true;
    }
    return mMaterials.front();
}

void RendererComponent::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // A null is not marked as owned, so the next material() call still replaces it with a default.
    mOwned.front() = mMaterials.front() != nullptr;
}

const MaterialList& RendererComponent::materials() {
    for (std::size_t i = 0; i < mMaterials.size(); ++i) {
        if (mOwned[i]) continue;
        const auto& shared = mMaterials[i];
        mMaterials[i] = shared ? shared->Instantiate() : Material::Create(defaultShader(), "Default (Instance)");
        mOwned[i] = true;
    }
    return mMaterials;
}

}  // namespace engine
