#pragma once
// Material: how a surface is drawn — a shader kind and its named properties.
//
// Materials are shared: many renderers may hold the same std::shared_ptr<Material>, and a
// change to it shows on all of them. A renderer's material() hands out a copy of its own
// (made on first call) so that one object can be recoloured alone; sharedMaterial() never
// copies.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class ShaderKind {
    Lit,          // lit by the scene's lights and ambient light, opaque
    Unlit,        // colour times texture, opaque
    Transparent,  // colour times texture, alpha-blended, drawn back to front
    Additive,     // added onto what is behind (particles, glows)
};

// The usual render queues: opaque geometry first, then blended surfaces.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::Lit, std::string name = "Material");
    // A copy with every property of `other` (what a renderer's instance is made from).
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    static std::shared_ptr<Material> Create(ShaderKind shader = ShaderKind::Lit, std::string name = "Material");
    // A new material with the same properties, named "<name> (Instance)".
    std::shared_ptr<Material> Instantiate() const;

    const std::string& name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    ShaderKind shader() const { return mShader; }
    // Keeps the properties; the render queue follows the new shader unless it was set.
    void SetShader(ShaderKind shader);

    // Every shader has "_Color" (white) and "_MainTex" (none); Lit also has "_EmissionColor"
    // (black) and "_Glossiness" (0). Setting an unknown name adds that property.
    bool HasProperty(std::string_view name) const;

    Color GetColor(std::string_view name) const;  // clear (0, 0, 0, 0) when missing
    void SetColor(std::string_view name, const Color& c);
    float GetFloat(std::string_view name) const;  // 0 when missing
    void SetFloat(std::string_view name, float v);
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;  // null when missing
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    Vector2 GetTextureScale(std::string_view name) const;  // (1, 1) when missing
    void SetTextureScale(std::string_view name, const Vector2& scale);

    // "_Color".
    Color color() const { return mColor; }
    void SetColor(const Color& c) {
        mColor = c;
        ++mVersion;
    }
    // "_MainTex" with its offset and scale (tiling).
    const std::shared_ptr<Texture>& mainTexture() const { return mMainTex.texture; }
    void SetMainTexture(std::shared_ptr<Texture> texture) {
        mMainTex.texture = std::move(texture);
        ++mVersion;
    }
    Vector2 mainTextureOffset() const { return mMainTex.offset; }
    void SetMainTextureOffset(const Vector2& o) {
        mMainTex.offset = o;
        ++mVersion;
    }
    Vector2 mainTextureScale() const { return mMainTex.scale; }
    void SetMainTextureScale(const Vector2& s) {
        mMainTex.scale = s;
        ++mVersion;
    }

    // The explicit queue, or the shader's own: Geometry for Lit and Unlit, Transparent for
    // Transparent and Additive. Set -1 to go back to the shader's queue.
    int renderQueue() const;
    void SetRenderQueue(int queue) {
        mRenderQueue = queue < -1 ? -1 : queue;
        ++mVersion;
    }
    // Drawn with blending (alpha or additive), sorted back to front.
    bool isBlended() const { return mShader == ShaderKind::Transparent || mShader == ShaderKind::Additive; }

    // Bumped on every change (for caches kept by a renderer backend).
    std::uint64_t version() const { return mVersion; }

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
    };
    struct NamedColor {
        std::string name;
        Color value;
    };
    struct NamedFloat {
        std::string name;
        float value;
    };
    struct NamedTexture {
        std::string name;
        TextureSlot slot;
    };
    NamedColor* FindColor(std::string_view name);
    const NamedColor* FindColor(std::string_view name) const;
    NamedFloat* FindFloat(std::string_view name);
    const NamedFloat* FindFloat(std::string_view name) const;
    NamedTexture* FindTexture(std::string_view name);
    const NamedTexture* FindTexture(std::string_view name) const;
    TextureSlot& TextureFor(std::string_view name);

    std::string mName;
    ShaderKind mShader;
    int mRenderQueue = -1;
    // The two properties every draw reads are kept apart from the named lists.
    Color mColor{1, 1, 1, 1};
    TextureSlot mMainTex;
    std::vector<NamedColor> mColors;
    std::vector<NamedFloat> mFloats;
    std::vector<NamedTexture> mTextures;
    std::uint64_t mVersion = 1;
};

}  // namespace engine
