/*
 * Stores the values a surface is drawn with and finds them by name. "_Color" and "_MainTex" live
 * in fields of their own and are tested first; other names go through a linear search of one list
 * per value type. Setters overwrite or append and then bump the version, while getters return a
 * default for a missing name without adding it.
 */
#include "engine/render/Material.h"

namespace engine {

namespace {
constexpr std::string_view kColor = "_Color";
constexpr std::string_view kMainTex = "_MainTex";
}  // namespace

// SetShader runs here to add the Lit properties, and its bump leaves a newly constructed material
// at version 2.
Material::Material(ShaderKind shader, std::string name) : mName(std::move(name)), mShader(shader) { SetShader(shader); }

std::shared_ptr<Material> Material::Create(ShaderKind shader, std::string name) {
    return std::make_shared<Material>(shader, std::move(name));
}

std::shared_ptr<Material> Material::Instantiate() const {
    // Textures are held by shared_ptr, so the copy points at the same textures; only the property
    // values become separate.
    auto copy = std::make_shared<Material>(*this);
    copy->mName = mName + " (Instance)";
    copy->mVersion = 1;
    return copy;
}

void Material::SetShader(ShaderKind shader) {
    mShader = shader;
    // A lit surface has an emission and a smoothness of its own; keep values already set.
    if (shader == ShaderKind::Lit) {
        // Added only when absent, so switching from Lit to Unlit and back keeps an emission colour
        // that was set earlier.
        if (!FindColor("_EmissionColor")) mColors.push_back({"_EmissionColor", Color(0, 0, 0, 1)});
        if (!FindFloat("_Glossiness")) mFloats.push_back({"_Glossiness", 0.0f});
    }
    ++mVersion;
}

int Material::renderQueue() const {
    // Zero counts as an explicit queue; only a negative value falls through to the shader's. An
    // Additive material left at -1 gives 3000.
    if (mRenderQueue >= 0) return mRenderQueue;
    return isBlended() ? RenderQueue::Transparent : RenderQueue::Geometry;
}

bool Material::HasProperty(std::string_view name) const {
    return name == kColor || name == kMainTex || FindColor(name) || FindFloat(name) || FindTexture(name);
}

Material::NamedColor* Material::FindColor(std::string_view name) {
    for (auto& c : mColors)
        if (c.name == name) return &c;
    return nullptr;
}
const Material::NamedColor* Material::FindColor(std::string_view name) const {
    // The non-const overload only searches, so casting const away changes nothing, and the result
    // becomes const again on return.
    return const_cast<Material*>(this)->FindColor(name);
}
Material::NamedFloat* Material::FindFloat(std::string_view name) {
    for (auto& f : mFloats)
        if (f.name == name) return &f;
    return nullptr;
}
const Material::NamedFloat* Material::FindFloat(std::string_view name) const {
    return const_cast<Material*>(this)->FindFloat(name);
}
Material::NamedTexture* Material::FindTexture(std::string_view name) {
    for (auto& t : mTextures)
        if (t.name == name) return &t;
    return nullptr;
}
const Material::NamedTexture* Material::FindTexture(std::string_view name) const {
    return const_cast<Material*>(this)->FindTexture(name);
}

Color Material::GetColor(std::string_view name) const {
    if (name == kColor) return mColor;
    const NamedColor* c = FindColor(name);
    return c ? c->value : Color(0, 0, 0, 0);
}

void Material::SetColor(std::string_view name, const Color& c) {
    if (name == kColor) {
        mColor = c;
    } else if (NamedColor* found = FindColor(name)) {
        found->value = c;
    } else {
        mColors.push_back({std::string(name), c});
    }
    ++mVersion;
}

float Material::GetFloat(std::string_view name) const {
    const NamedFloat* f = FindFloat(name);
    return f ? f->value : 0.0f;
}

void Material::SetFloat(std::string_view name, float v) {
    if (NamedFloat* found = FindFloat(name)) {
        found->value = v;
    } else {
        mFloats.push_back({std::string(name), v});
    }
    ++mVersion;
}

// Finds or creates the slot, so setting just an offset on an unknown name adds a property with a
// null texture. The reference may point into mTextures and a later push_back can invalidate it, so
// callers write through it at once.
Material::TextureSlot& Material::TextureFor(std::string_view name) {
    if (name == kMainTex) return mMainTex;
    if (NamedTexture* found = FindTexture(name)) return found->slot;
    mTextures.push_back({std::string(name), TextureSlot{}});
    return mTextures.back().slot;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    if (name == kMainTex) return mMainTex.texture;
    const NamedTexture* t = FindTexture(name);
    return t ? t->slot.texture : nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    TextureFor(name).texture = std::move(texture);
    ++mVersion;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    if (name == kMainTex) return mMainTex.offset;
    const NamedTexture* t = FindTexture(name);
    return t ? t->slot.offset : Vector2(0, 0);
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
    TextureFor(name).offset = offset;
    ++mVersion;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    if (name == kMainTex) return mMainTex.scale;
    const NamedTexture* t = FindTexture(name);
    return t ? t->slot.scale : Vector2(1, 1);
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
    TextureFor(name).scale = scale;
    ++mVersion;
}

}  // namespace engine
