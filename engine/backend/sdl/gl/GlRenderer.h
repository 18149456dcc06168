#pragma once
// GlRenderer: draws the engine's frame with OpenGL 3.3 core / OpenGL ES 3.0.
//
// The surface is cleared once a frame (by the first camera when it clears all of it), then
// every enabled camera in depth order: its clear (none for a depth clear of what was just
// cleared), its opaque meshes (grouped by mesh, texture
// and shading, one instanced draw a group), then its blended items back to front (meshes,
// sprites, particles, trails; neighbours that share a state are drawn together), then the
// camera canvases it draws. Overlay canvases go on top of everything. Lit meshes take the
// ambient light, up to two directional lights and the four point lights nearest the camera,
// each limited to the layers in its culling mask.
//
// Once the caches and buffers have grown to the scene a frame allocates nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/gl/GlApi.h"
#include "engine/backend/sdl/gl/GlMeshCache.h"
#include "engine/backend/sdl/gl/GlShader.h"
#include "engine/backend/sdl/gl/GlTextureCache.h"
#include "engine/backend/sdl/text/TextShaper.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class GlyphAtlas;
class UiDrawList;
struct UiDrawItem;

// What the GPU was asked to do in the last frame.
struct GlFrameStats {
    int drawCalls = 0;
    int instances = 0;  // mesh instances drawn
    int quads = 0;      // sprite, particle, trail, UI and glyph quads
    int glyphs = 0;
    int triangles = 0;
    int canvases = 0;
    int clears = 0;  // clears of colour or depth, whole or a camera's part
};

class GlRenderer final : public Renderer {
public:
    GlRenderer(const GlApi& gl, GlDialect dialect, TextShaper& shaper, GlyphAtlas& atlas);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders and makes the shared buffers and textures. False with a message
    // (naming the shader and holding the driver's log) when the context cannot run them.
    bool Init(std::string& error);

    std::string name() const override { return "opengl"; }
    // Draws into the bound framebuffer, Screen::width() x Screen::height() pixels.
    void RenderFrame() override;

    const GlFrameStats& glStats() const { return mGlStats; }
    GlTextureCache& textures() { return mTextures; }
    GlMeshCache& meshes() { return mMeshes; }
    GlDialect dialect() const { return mDialect; }

private:
    enum class Blend { None, Alpha, Additive };
    enum class CommandType { Mesh, Quads };
    struct Command {
        CommandType type = CommandType::Mesh;
        Blend blend = Blend::None;
        bool lit = false;
        bool depthTest = true;
        bool depthWrite = true;
        bool cull = true;
        bool alphaTexture = false;
        GlMesh* mesh = nullptr;
        GLuint texture = 0;
        float glossiness = 0.0f;
        std::uint32_t first = 0;  // instance or quad
        std::uint32_t count = 0;
    };
    struct QuadVertex {
        float x, y, z;
        float u, v;
        float r, g, b, a;
    };
    struct PointLight {
        Vector3 position;
        float range;
        Vector3 color;
        std::uint32_t mask;
        float distance;
    };
    struct DirectionalLight {
        Vector3 direction;
        Vector3 color;
        std::uint32_t mask;
    };

    struct PixelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    static PixelRect PixelRectOf(const Camera& camera, int width, int height);
    void GatherLights();
    void ChoosePointLights(const Vector3& eye);
    void RenderCamera(Camera& camera, int width, int height);
    void AddDrawItem(const DrawItem& item, const Camera& camera, bool deferAlpha);
    void AddMesh(const DrawItem& item, const Material& material, Blend blend);
    void AddSprite(const DrawItem& item, const Material& material, Blend blend);
    void AddParticles(const DrawItem& item, const Material& material, Blend blend, const Camera& camera);
    void AddTrail(const DrawItem& item, const Material& material, Blend blend, const Camera& camera);
    void AddUi(const UiDrawList& list, const Matrix4x4& viewProjection, int width, int height, bool overlay);
    void AddUiText(const UiDrawItem& item, const Matrix4x4& viewProjection, int width, int height, bool overlay);
    // Starts or continues a quad command with this state, returning it.
    Command& QuadCommand(GLuint texture, Blend blend, bool alphaTexture, bool depthTest);
    void PushQuad(const Vector3& bl, const Vector3& tl, const Vector3& tr, const Vector3& br, float u0, float v0,
                  float u1, float v1, const Color& c);
    void Execute(const Matrix4x4& viewProjection, const Vector3& eye);
    void UploadGlyphPages();
    void ApplyBlend(Blend blend);
    void EnsureQuadIndices(std::uint32_t quads);
    static Blend BlendOf(const Material& m);
    std::uint32_t LightMask(int layer) const;

    const GlApi& mGl;
    GlDialect mDialect;
    TextShaper& mShaper;
    GlyphAtlas& mAtlas;
    GlTextureCache mTextures;
    GlMeshCache mMeshes;
    GlShader mMeshShader;
    GlShader mQuadShader;
    struct {
        GLint viewProjection, mainTex, lit, ambient, dirCount, dirDirection, dirColor, pointCount, pointPositionRange,
            pointColor, cameraPosition, glossiness;
    } mMeshUniforms{};
    struct {
        GLint viewProjection, mainTex, alphaTexture;
    } mQuadUniforms{};

    GLuint mInstanceBuffer = 0;
    GLsizeiptr mInstanceCapacity = 0;
    GLuint mQuadVao = 0;
    GLuint mQuadBuffer = 0;
    GLsizeiptr mQuadCapacity = 0;
    GLuint mQuadIndexBuffer = 0;
    std::uint32_t mQuadIndexCapacity = 0;  // quads
    GLuint mWhiteTexture = 0;
    std::shared_ptr<Texture> mParticleTexture;
    std::vector<GLuint> mGlyphTextures;
    std::uint64_t mGlyphLayout = 0;

    // Per frame / per pass, kept for their storage.
    DrawList mDrawList;
    std::vector<Camera*> mCameras;
    struct SortEntry {
        std::uint64_t key;
        const Texture* texture;
        const Mesh* mesh;
        float depth;
        const DrawItem* item;
    };
    std::vector<SortEntry> mOpaque;
    std::vector<SortEntry> mFadedOpaque;
    std::vector<Command> mCommands;
    std::vector<float> mInstanceData;
    std::vector<QuadVertex> mQuadData;
    std::vector<ShapedGlyph> mShaped;
    std::vector<DirectionalLight> mDirectional;
    std::vector<PointLight> mPointCandidates;
    std::vector<PointLight> mPoints;
    std::shared_ptr<Material> mDefaultMaterial;
    std::shared_ptr<Material> mDefaultSpriteMaterial;
    std::shared_ptr<Material> mDefaultParticleMaterial;

    std::int64_t mFrame = 0;
    bool mFreshlyCleared = false;  // nothing drawn since the frame's clear
    GlFrameStats mGlStats;
};

}  // namespace engine
