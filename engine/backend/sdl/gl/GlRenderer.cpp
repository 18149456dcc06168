/*
 * Draws one frame with OpenGL: RenderFrame gathers the lights, renders the cameras in draw order
 * and then the overlay canvases. A pass works in two steps. The Add methods turn draw items and UI
 * into mCommands, with their data appended to mInstanceData or mQuadData; Execute then uploads
 * those arrays and issues the draws in command order. Neighbours that share their state are merged
 * into one command, so the order of adding decides both the picture and the number of draws. Init
 * must succeed before the first RenderFrame, and the context must be current in both and in the
 * destructor.
 */
#include "engine/backend/sdl/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/backend/sdl/gl/GlShaders.h"
#include "engine/backend/sdl/text/GlyphAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// AddMesh appends in this order and Execute points seven vec4 attributes at it, so the three must
// change together: 16 + 4 + 4 + 4 = 28 floats, or 112 bytes an instance.
constexpr int kInstanceFloats = 28;  // matrix 16, colour 4, uv transform 4, emission + light mask 4
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);
// These limits size the uniform arrays in Execute and lay out LightMask: bits 0 and 1 are the
// directional lights, bits 2 to 5 the point lights.
constexpr int kMaxDirectional = 2;
constexpr int kMaxPoint = 4;

std::shared_ptr<Texture> MakeParticleTexture() {
    // A soft round spot, so that particles without a texture are not squares.
    constexpr int n = 64;
    auto t = std::make_shared<Texture>("Default-Particle", n, n);
    auto& px = t->MutablePixels();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Samples at pixel centres, mapped to -1..1: x = 0 gives -0.984375 and x = 63 gives
            // 0.984375, so the spot is symmetric.
            const float dx = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            const std::size_t i = (static_cast<std::size_t>(y) * n + static_cast<std::size_t>(x)) * 4u;
            // The colour is white right out to the transparent corners, so filtering does not mix
            // a dark rim into the edge.
            px[i] = px[i + 1] = px[i + 2] = 255;
            // A smooth step of the distance from the rim: the centre comes out at 255, halfway out
            // a is 0.5 and the alpha about half, and beyond radius 1 it is 0.
            px[i + 3] = static_cast<std::uint8_t>(std::lround(a * a * (3.0f - 2.0f * a) * 255.0f));
        }
    return t;
}

// Drops w without dividing by it, so it suits affine matrices such as object-to-world, not
// projections.
Vector3 Apply(const Matrix4x4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1.0f)); }

}  // namespace

GlRenderer::GlRenderer(const GlApi& gl, GlDialect dialect, TextShaper& shaper, GlyphAtlas& atlas)
    : mGl(gl), mDialect(dialect), mShaper(shaper), mAtlas(atlas), mTextures(gl), mMeshes(gl) {}

// The caches are emptied here, while the context is expected to be current. Names still 0 after an
// Init that stopped early are skipped.
GlRenderer::~GlRenderer() {
    mTextures.Release();
    mMeshes.Release();
    mMeshShader.Release();
    mQuadShader.Release();
    if (mInstanceBuffer) mGl.DeleteBuffers(1, &mInstanceBuffer);
    if (mQuadBuffer) mGl.DeleteBuffers(1, &mQuadBuffer);
    if (mQuadIndexBuffer) mGl.DeleteBuffers(1, &mQuadIndexBuffer);
    if (mQuadVao) mGl.DeleteVertexArrays(1, &mQuadVao);
    if (mWhiteTexture) mGl.DeleteTextures(1, &mWhiteTexture);
    if (!mGlyphTextures.empty()) mGl.DeleteTextures(static_cast<GLsizei>(mGlyphTextures.size()), mGlyphTextures.data());
}

// Stops at the first failure with the reason in `error`. The shaders come first, since the uniform
// locations are asked of the built programs.
bool GlRenderer::Init(std::string& error) {
    if (!mMeshShader.Build(mGl, mDialect, "mesh", GlShaders::kMeshVertex, GlShaders::kMeshFragment)) {
        error = mMeshShader.error();
        return false;
    }
    if (!mQuadShader.Build(mGl, mDialect, "quad", GlShaders::kQuadVertex, GlShaders::kQuadFragment)) {
        error = mQuadShader.error();
        return false;
    }
    // The values are matched to the fields by position, so this order has to follow the order of
    // the struct's members.
    mMeshUniforms = {mMeshShader.Uniform("uViewProjection"),
                     mMeshShader.Uniform("uMainTex"),
                     mMeshShader.Uniform("uLit"),
                     mMeshShader.Uniform("uAmbient"),
                     mMeshShader.Uniform("uDirectionalCount"),
                     mMeshShader.Uniform("uDirectionalDirection"),
                     mMeshShader.Uniform("uDirectionalColor"),
                     mMeshShader.Uniform("uPointCount"),
                     mMeshShader.Uniform("uPointPositionRange"),
                     mMeshShader.Uniform("uPointColor"),
                     mMeshShader.Uniform("uCameraPosition"),
                     mMeshShader.Uniform("uGlossiness")};
    mQuadUniforms = {mQuadShader.Uniform("uViewProjection"), mQuadShader.Uniform("uMainTex"),
                     mQuadShader.Uniform("uAlphaTexture")};

    mGl.GenBuffers(1, &mInstanceBuffer);
    mGl.GenVertexArrays(1, &mQuadVao);
    mGl.GenBuffers(1, &mQuadBuffer);
    mGl.GenBuffers(1, &mQuadIndexBuffer);
    // The quad vertex array records the layout once: position at location 0, uv at 1, colour at 2.
    // It refers to mQuadBuffer by name, so Execute can give that buffer new storage without
    // setting the attributes again.
    mGl.BindVertexArray(mQuadVao);
    mGl.BindBuffer(GL_ARRAY_BUFFER, mQuadBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    mGl.EnableVertexAttribArray(0);
    mGl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, x)));
    mGl.EnableVertexAttribArray(1);
    mGl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
    mGl.EnableVertexAttribArray(2);
    mGl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, r)));
    mGl.BindVertexArray(0);
    // Makes room for 4096 quads up front, 4096 * 6 indices of 4 bytes or 98,304 bytes, so that
    // ordinary frames do not rebuild the index buffer.
    EnsureQuadIndices(4096);

    // Bound wherever a mesh, trail or UI graphic has no texture, so that those draws use the same
    // shader path as textured ones.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    mGl.GenTextures(1, &mWhiteTexture);
    mGl.BindTexture(GL_TEXTURE_2D, mWhiteTexture);
    mGl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    mGl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    mGl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    mGl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    mParticleTexture = MakeParticleTexture();
    mDefaultMaterial = Material::Create(ShaderKind::Lit, "Default-Material");
    mDefaultSpriteMaterial = Material::Create(ShaderKind::Transparent, "Default-Sprite");
    mDefaultParticleMaterial = Material::Create(ShaderKind::Additive, "Default-Particle");

    // Capacity is reserved once and the arrays are cleared, not freed, between passes, so steady
    // frames do not allocate for them. For mQuadData the 4096 are vertices, which is 1024 quads.
    mCommands.reserve(256);
    mInstanceData.reserve(256 * kInstanceFloats);
    mQuadData.reserve(4096);
    mDirectional.reserve(kMaxDirectional);
    mPoints.reserve(kMaxPoint);
    mPointCandidates.reserve(16);
    mOpaque.reserve(256);
    mFadedOpaque.reserve(32);
    mCameras.reserve(8);
    mShaped.reserve(256);

    // GL keeps an error flag until it is asked for, so this one check covers the calls above. The
    // number is printed in decimal: GL_INVALID_VALUE, 0x0501, shows as 1281.
    const GLenum err = mGl.GetError();
    if (err != GL_NO_ERROR) {
        error = "OpenGL reported error " + std::to_string(err) + " while setting up the renderer";
        return false;
    }
    return true;
}

// The indices depend only on a quad's position in the buffer, so they are written once and shared
// by all passes. Quad q uses vertices 4q to 4q + 3 as two triangles: quad 1 gives 4, 5, 6 and 4,
// 6, 7.
void GlRenderer::EnsureQuadIndices(std::uint32_t quads) {
    if (quads <= mQuadIndexCapacity) return;
    // At least doubles, so a slowly growing scene does not rebuild the buffer every frame.
    const std::uint32_t capacity = std::max({quads, mQuadIndexCapacity * 2u, 1024u});
    std::vector<std::uint32_t> indices(static_cast<std::size_t>(capacity) * 6u);
    for (std::uint32_t q = 0; q < capacity; ++q) {
        const std::uint32_t v = q * 4u;
        std::uint32_t* i = &indices[static_cast<std::size_t>(q) * 6u];
        i[0] = v;
        i[1] = v + 1;
        i[2] = v + 2;
        i[3] = v;
        i[4] = v + 2;
        i[5] = v + 3;
    }
    // The element buffer binding is part of the vertex array's state; binding it here is also what
    // attaches the index buffer to mQuadVao.
    mGl.BindVertexArray(mQuadVao);
    mGl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mQuadIndexBuffer);
    mGl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                   indices.data(), GL_STATIC_DRAW);
    mGl.BindVertexArray(0);
    mQuadIndexCapacity = capacity;
}

// Lit and other opaque kinds blend only once their colour is faded: alpha 0.5 gives Alpha, while
// 1.0 gives None. The 0.999 margin keeps rounding from turning a solid material into a blended
// one.
GlRenderer::Blend GlRenderer::BlendOf(const Material& m) {
    switch (m.shader()) {
        case ShaderKind::Transparent: return Blend::Alpha;
        case ShaderKind::Additive: return Blend::Additive;
        default: return m.color().a < 0.999f ? Blend::Alpha : Blend::None;
    }
}

// Runs once a frame. Directional lights past the first two are ignored, in the order of
// Light::all(); point lights are only collected here, since the choice among them depends on each
// camera's eye.
void GlRenderer::GatherLights() {
    mDirectional.clear();
    mPointCandidates.clear();
    for (Light* l : Light::all()) {
        if (!l->isActiveAndEnabled() || l->intensity() <= 0.0f) continue;
        const Color c = l->color();
        const Vector3 rgb = Vector3(c.r, c.g, c.b) * l->intensity();
        if (l->type() == LightType::Directional) {
            if (static_cast<int>(mDirectional.size()) < kMaxDirectional)
                mDirectional.push_back({glm::normalize(l->direction()), rgb, l->cullingMask()});
        } else if (l->range() > 0.0f) {
            // Lets the list grow until it is full at 64 or more, then skips further point lights,
            // which bounds both memory and the cost of choosing.
            if (mPointCandidates.size() == mPointCandidates.capacity() && mPointCandidates.size() >= 64) continue;
            mPointCandidates.push_back({l->transform()->position(), l->range(), rgb, l->cullingMask(), 0.0f});
        }
    }
}

// Has to run before the camera's meshes are added, because LightMask numbers its bits by the
// position in mPoints, and Execute sends the lights in that same order.
void GlRenderer::ChoosePointLights(const Vector3& eye) {
    mPoints.clear();
    // Distance to the edge of the light's range, negative when the eye is inside it. A light 10
    // away with range 8 scores 2 and beats one 5 away with range 1, which scores 4.
    for (auto& p : mPointCandidates) p.distance = glm::length(p.position - eye) - p.range;
    // The nearest reach first; a partial selection keeps this allocation-free.
    const std::size_t n = std::min<std::size_t>(kMaxPoint, mPointCandidates.size());
    std::partial_sort(mPointCandidates.begin(), mPointCandidates.begin() + static_cast<std::ptrdiff_t>(n),
                      mPointCandidates.end(),
                      [](const PointLight& a, const PointLight& b) { return a.distance < b.distance; });
    for (std::size_t i = 0; i < n; ++i) mPoints.push_back(mPointCandidates[i]);
}

// Builds one bit for each chosen light whose culling mask includes the layer. With one directional
// and one point light that both apply the result is 1 + 4 = 5. A layer outside 0 to 31 gets no
// lights, which also keeps the shifts valid.
std::uint32_t GlRenderer::LightMask(int layer) const {
    if (layer < 0 || layer >= 32) return 0;
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < mDirectional.size(); ++i)
        if ((mDirectional[i].mask >> layer) & 1u) mask |= 1u << i;
    for (std::size_t i = 0; i < mPoints.size(); ++i)
        if ((mPoints[i].mask >> layer) & 1u) mask |= 1u << (kMaxDirectional + i);
    return mask;
}

void GlRenderer::RenderFrame() {
    ++mFrame;
    mTextures.SetFrame(mFrame);
    mMeshes.SetFrame(mFrame);
    mStats = RenderStats{};
    mGlStats = GlFrameStats{};
    mAtlas.BeginFrame();

    const int width = Screen::width();
    const int height = Screen::height();
    // Clears obey the scissor, colour mask and depth mask, and Execute leaves alpha writes off, so
    // these are reset before anything is cleared.
    mGl.Disable(GL_SCISSOR_TEST);
    mGl.Viewport(0, 0, width, height);
    mGl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    mGl.DepthMask(GL_TRUE);
    // Triangles that appear clockwise are front faces; commands with culling on drop the others.
    mGl.FrontFace(GL_CW);
    mGl.CullFace(GL_BACK);
    mGl.DepthFunc(GL_LEQUAL);

    GatherLights();
    DrawList::CamerasInDrawOrder(mCameras);
    // One clear a frame: a first camera that clears the whole surface clears it for the frame;
    // else the frame is cleared to black here and the cameras clear only what was drawn since.
    bool firstClearsAll = false;
    if (!mCameras.empty()) {
        // Counts only if the rounded rectangle covers the surface to its last pixel; otherwise a
        // strip could keep old contents.
        const PixelRect r = PixelRectOf(*mCameras.front(), width, height);
        const CameraClearFlags flags = mCameras.front()->clearFlags();
        firstClearsAll = r.x0 == 0 && r.y0 == 0 && r.x1 == width && r.y1 == height &&
                         (flags == CameraClearFlags::SolidColor || flags == CameraClearFlags::Skybox);
    }
    mFreshlyCleared = false;
    if (!firstClearsAll) {
        mGl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        mGl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ++mGlStats.clears;
        // Tells the first camera that draws that the depth is already clear, which saves a Depth
        // camera its own clear.
        mFreshlyCleared = true;
    }
    for (Camera* camera : mCameras) RenderCamera(*camera, width, height);

    // Overlays (and camera canvases whose camera is gone) on top of everything.
    mCommands.clear();
    mInstanceData.clear();
    mQuadData.clear();
    // Maps pixels to clip space with the origin at the bottom left: on a surface 1920 wide, x =
    // 960 lands at 0. The deep z range keeps canvas elements with a z offset from being clipped.
    const Matrix4x4 pixels =
        glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -100000.0f, 100000.0f);
    for (Canvas* canvas : UiSystem::canvasesInDrawOrder()) {
        // Canvases with a camera were already drawn by RenderCamera, in that camera's pass.
        if (canvas->drawingCamera()) continue;
        ++mGlStats.canvases;
        AddUi(canvas->drawList(), pixels, width, height, true);
    }
    // The cameras leave the viewport at their own rectangle. The scissor test also has to stay off
    // after the frame, because it would clip the blit to the window.
    mGl.Disable(GL_SCISSOR_TEST);
    mGl.Viewport(0, 0, width, height);
    Execute(pixels, Vector3(0, 0, 0));

    // Commands hold pointers into mMeshes, so entries may be freed only after the last Execute.
    // With the mesh cache's limit of 300 frames, a mesh last drawn in frame 5 is freed in frame
    // 360, the first sweep more than 300 frames later.
    if (mFrame % 120 == 0) {
        mTextures.Collect(mFrame);
        mMeshes.Collect(mFrame);
    }
}

GlRenderer::PixelRect GlRenderer::PixelRectOf(const Camera& camera, int width, int height) {
    const Rect r = camera.rect();
    PixelRect p;
    // Rounds the edges, not the size, so cameras side by side share an edge without a gap or
    // overlap. At width 101, a split at 0.5 gives 0 to 51 and 51 to 101.
    p.x0 = std::clamp(static_cast<int>(std::lround(r.x * static_cast<float>(width))), 0, width);
    p.y0 = std::clamp(static_cast<int>(std::lround(r.y * static_cast<float>(height))), 0, height);
    p.x1 = std::clamp(static_cast<int>(std::lround((r.x + r.width) * static_cast<float>(width))), 0, width);
    p.y1 = std::clamp(static_cast<int>(std::lround((r.y + r.height) * static_cast<float>(height))), 0, height);
    return p;
}

// Sorts one camera's items into solid, faded and blended groups, adds its canvases, and executes
// them as a single pass. A camera with an empty rectangle returns before it touches any state, so
// mFreshlyCleared still holds for the next one.
void GlRenderer::RenderCamera(Camera& camera, int width, int height) {
    const auto [x0, y0, x1, y1] = PixelRectOf(camera, width, height);
    if (x1 <= x0 || y1 <= y0) return;
    // Nothing has been drawn since the frame's clear: its depth is clear already.
    const bool fresh = mFreshlyCleared;
    mFreshlyCleared = false;
    ++mStats.cameras;
    mGl.Viewport(x0, y0, x1 - x0, y1 - y0);
    // The viewport does not limit glClear; the scissor keeps the clear inside this camera's
    // rectangle.
    mGl.Enable(GL_SCISSOR_TEST);
    mGl.Scissor(x0, y0, x1 - x0, y1 - y0);
    switch (camera.clearFlags()) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: {
            const Color bg = camera.backgroundColor();
            mGl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            // Alpha is fixed at 1 whatever the background colour says, and Execute does not write
            // alpha, so the frame stays opaque.
            mGl.ClearColor(bg.r, bg.g, bg.b, 1.0f);
            mGl.DepthMask(GL_TRUE);
            mGl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            ++mGlStats.clears;
            break;
        }
        case CameraClearFlags::Depth:
            if (fresh) break;
            mGl.DepthMask(GL_TRUE);
            mGl.Clear(GL_DEPTH_BUFFER_BIT);
            ++mGlStats.clears;
            break;
        case CameraClearFlags::Nothing: break;
    }

    const Vector3 eye = camera.transform()->position();
    // Must come before AddMesh, which stores light bits that refer to this camera's choice.
    ChoosePointLights(eye);
    mDrawList.Build(camera);
    mCommands.clear();
    mInstanceData.clear();
    mQuadData.clear();
    mOpaque.clear();
    mFadedOpaque.clear();

    const auto& items = mDrawList.items();
    // Starts at the end, so a list without blended items leaves the last loop below with nothing
    // to do.
    std::size_t firstBlended = items.size();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        // The scan stops at the first item past AlphaTest, and everything from there on is drawn
        // blended in list order. This relies on the list having its queues in ascending order.
        if (item.queue > RenderQueue::AlphaTest) {
            firstBlended = i;
            break;
        }
        const Material& m = item.material ? *item.material : *mDefaultMaterial;
        if (BlendOf(m) != Blend::None) {
            // Only the depth and the item matter for this list, since it is sorted purely by
            // distance.
            mFadedOpaque.push_back({0, nullptr, nullptr, item.depth, &item});
            continue;
        }
        const Mesh* mesh = item.kind == DrawKind::Mesh ? item.mesh()->mesh() : nullptr;
        // Queue in the high bits, then kind, then shader, so sorting by one number respects the
        // queue first. Queue 2000, kind 1 and shader 2 would give 512000 + 16 + 2 = 512018; kind
        // and shader each have to stay below 16.
        const std::uint64_t key = (static_cast<std::uint64_t>(item.queue) << 8) |
                                  (static_cast<std::uint64_t>(item.kind) << 4) | static_cast<std::uint64_t>(m.shader());
        mOpaque.push_back({key, m.mainTexture().get(), mesh, item.depth, &item});
    }
    // Opaque items drawn in groups of one mesh and one texture: the order within a queue does
    // not change the picture, only the number of draws.
    std::sort(mOpaque.begin(), mOpaque.end(), [](const SortEntry& a, const SortEntry& b) {
        // Texture and mesh are compared by address only to bring equal ones together; the order
        // between groups has no meaning. Within a group the nearer item goes first, so depth
        // testing can reject hidden pixels.
        if (a.key != b.key) return a.key < b.key;
        if (a.texture != b.texture) return a.texture < b.texture;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.depth < b.depth;
    });
    for (const SortEntry& e : mOpaque) AddDrawItem(*e.item, camera, false);
    // Opaque materials faded below full alpha blend over the opaque scene, farthest first.
    std::sort(mFadedOpaque.begin(), mFadedOpaque.end(),
              [](const SortEntry& a, const SortEntry& b) { return a.depth > b.depth; });
    for (const SortEntry& e : mFadedOpaque) AddDrawItem(*e.item, camera, true);
    for (std::size_t i = firstBlended; i < items.size(); ++i) AddDrawItem(items[i], camera, true);

    const Matrix4x4 viewProjection = camera.viewProjectionMatrix();
    // Added after the scene, so the canvases blend over it. They go into the same command list and
    // share the one upload.
    for (Canvas* canvas : UiSystem::canvasesInDrawOrder()) {
        if (canvas->drawingCamera() != &camera) continue;
        ++mGlStats.canvases;
        // The size of the camera's viewport, not of the screen, because text turns clip-space
        // lengths into pixels with it.
        AddUi(canvas->drawList(), viewProjection, x1 - x0, y1 - y0, false);
    }
    Execute(viewProjection, eye);
    mGl.Disable(GL_SCISSOR_TEST);
}

void GlRenderer::AddDrawItem(const DrawItem& item, const Camera& camera, bool blendedPass) {
    // Without a material each kind draws as its renderer would start out: meshes lit, sprites
    // and trails blended, particles added.
    const Material& fallback = item.kind == DrawKind::Mesh        ? *mDefaultMaterial
                               : item.kind == DrawKind::Particles ? *mDefaultParticleMaterial
                                                                  : *mDefaultSpriteMaterial;
    const Material& m = item.material ? *item.material : fallback;
    Blend blend = BlendOf(m);
    // The solid pass overrides the material. RenderCamera judges an item without a material by the
    // lit default, while the fallback here depends on the kind, so a sprite's fallback could
    // otherwise blend in this pass.
    if (!blendedPass) blend = Blend::None;
    ++mStats.drawItems;
    switch (item.kind) {
        case DrawKind::Mesh:
            ++mStats.meshes;
            AddMesh(item, m, blend);
            break;
        case DrawKind::Sprite:
            ++mStats.sprites;
            AddSprite(item, m, blend);
            break;
        case DrawKind::Particles:
            ++mStats.particleSystems;
            AddParticles(item, m, blend, camera);
            break;
        case DrawKind::Trail:
            ++mStats.trails;
            AddTrail(item, m, blend, camera);
            break;
    }
}

// Appends exactly one instance, or nothing at all if there is no filter or the mesh is empty. That
// keeps the count of a command equal to the instances stored from its `first` on.
void GlRenderer::AddMesh(const DrawItem& item, const Material& material, Blend blend) {
    MeshRenderer* renderer = item.mesh();
    const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
    if (!filter) return;
    const std::shared_ptr<Mesh>& mesh = filter->sharedMesh();
    // The pointer goes into the command and stays good while later meshes are added, since an
    // unordered_map does not move its elements when it grows.
    GlMesh* gpu = mMeshes.Get(mesh.get(), &mesh);
    if (!gpu) return;
    const GLuint texture = material.mainTexture() ? mTextures.Get(material.mainTexture()) : mWhiteTexture;
    const bool lit = material.shader() == ShaderKind::Lit;
    const float gloss = lit ? std::clamp(material.GetFloat("_Glossiness"), 0.0f, 1.0f) : 0.0f;
    // Index of the instance about to be appended: 84 floats already stored means instance 3.
    const auto instance = static_cast<std::uint32_t>(mInstanceData.size() / kInstanceFloats);
    Command* last = mCommands.empty() ? nullptr : &mCommands.back();
    // Only the last command may be extended, because its instances end exactly where the new one
    // begins. Whatever differs between instances, such as colour, uv transform and emission, is
    // not compared, since it travels in the instance data.
    if (last && last->type == CommandType::Mesh && last->mesh == gpu && last->texture == texture && last->lit == lit &&
        last->blend == blend && last->glossiness == gloss) {
        ++last->count;
    } else {
        Command c;
        c.type = CommandType::Mesh;
        c.blend = blend;
        c.lit = lit;
        c.depthWrite = blend == Blend::None;
        c.mesh = gpu;
        c.texture = texture;
        c.glossiness = gloss;
        c.first = instance;
        c.count = 1;
        mCommands.push_back(c);
    }
    const Matrix4x4& model = renderer->transform()->localToWorldMatrix();
    // glm stores a matrix column by column without gaps, so 16 floats can be copied from its first
    // element, and four vec4 attributes receive the four columns.
    const float* m = &model[0][0];
    mInstanceData.insert(mInstanceData.end(), m, m + 16);
    const Color color = material.color();
    const Vector2 scale = material.mainTextureScale();
    const Vector2 offset = material.mainTextureOffset();
    const Color emission = lit ? material.GetColor("_EmissionColor") : Color(0, 0, 0, 0);
    // The mask has at most six bits, so its largest value, 63, is exact as a float.
    const float mask = static_cast<float>(LightMask(renderer->gameObject()->layer()));
    const float tail[12] = {color.r,  color.g,  color.b,    color.a,    scale.x,    scale.y,
                            offset.x, offset.y, emission.r, emission.g, emission.b, mask};
    mInstanceData.insert(mInstanceData.end(), tail, tail + 12);
}

// Returns the command that the next quads belong to, either the last one or a new one with count
// 0. Callers must push their quads directly afterwards, since PushQuad counts on the last command.
GlRenderer::Command& GlRenderer::QuadCommand(GLuint texture, Blend blend, bool alphaTexture, bool depthTest) {
    if (!mCommands.empty()) {
        Command& last = mCommands.back();
        if (last.type == CommandType::Quads && last.texture == texture && last.blend == blend &&
            last.alphaTexture == alphaTexture && last.depthTest == depthTest)
            return last;
    }
    Command c;
    c.type = CommandType::Quads;
    c.blend = blend;
    c.depthTest = depthTest;
    // Solid quads write depth; blended ones are tested but leave no depth behind, so they do not
    // hide what is drawn after them.
    c.depthWrite = blend == Blend::None && depthTest;
    c.cull = false;
    c.alphaTexture = alphaTexture;
    c.texture = texture;
    // Counted in quads of four vertices, the unit that Execute turns into an index offset.
    c.first = static_cast<std::uint32_t>(mQuadData.size() / 4);
    c.count = 0;
    mCommands.push_back(c);
    return mCommands.back();
}

// The corners go in as bottom-left, top-left, top-right, bottom-right, the order that the shared
// indices expect. (u0, v0) belongs to the bottom-left and (u1, v1) to the top-right.
void GlRenderer::PushQuad(const Vector3& bl, const Vector3& tl, const Vector3& tr, const Vector3& br, float u0,
                          float v0, float u1, float v1, const Color& c) {
    mQuadData.push_back({bl.x, bl.y, bl.z, u0, v0, c.r, c.g, c.b, c.a});
    mQuadData.push_back({tl.x, tl.y, tl.z, u0, v1, c.r, c.g, c.b, c.a});
    mQuadData.push_back({tr.x, tr.y, tr.z, u1, v1, c.r, c.g, c.b, c.a});
    mQuadData.push_back({br.x, br.y, br.z, u1, v0, c.r, c.g, c.b, c.a});
    ++mCommands.back().count;
}

void GlRenderer::AddSprite(const DrawItem& item, const Material& material, Blend blend) {
    SpriteRenderer* s = item.sprite();
    const auto& sprite = s->sprite();
    if (!sprite || !sprite->texture) return;
    const Bounds local = s->localBounds();
    const Vector3 lo = local.min();
    const Vector3 hi = local.max();
    const Matrix4x4& m = s->transform()->localToWorldMatrix();
    const GLuint texture = mTextures.Get(sprite->texture);
    const float tw = static_cast<float>(sprite->texture->width());
    const float th = static_cast<float>(sprite->texture->height());
    // The sprite's pixel rectangle as a fraction of its texture: x 64 and width 32 in a texture
    // 256 wide give u from 0.25 to 0.375.
    float u0 = sprite->rect.x / tw, u1 = sprite->rect.xMax() / tw;
    float v0 = sprite->rect.y / th, v1 = sprite->rect.yMax() / th;
    // Flipping swaps the texture coordinates, so the corners and the sprite's bounds stay as they
    // are.
    if (s->flipX()) std::swap(u0, u1);
    if (s->flipY()) std::swap(v0, v1);
    QuadCommand(texture, blend, false, true);
    PushQuad(Apply(m, {lo.x, lo.y, 0}), Apply(m, {lo.x, hi.y, 0}), Apply(m, {hi.x, hi.y, 0}), Apply(m, {hi.x, lo.y, 0}),
             u0, v0, u1, v1, s->color() * material.color());
}

// Each particle becomes a quad spanned by the camera's right and up axes, so it faces the screen.
// A system with no live particles leaves a command with count 0, which Execute skips.
void GlRenderer::AddParticles(const DrawItem& item, const Material& material, Blend blend, const Camera& camera) {
    ParticleSystem* ps = item.particles();
    const Matrix4x4 toWorld = ps->simulationToWorld();
    const Vector3 right = camera.transform()->right();
    const Vector3 up = camera.transform()->up();
    const GLuint texture =
        material.mainTexture() ? mTextures.Get(material.mainTexture()) : mTextures.Get(mParticleTexture);
    const Color tint = material.color();
    QuadCommand(texture, blend, false, true);
    for (const Particle& p : ps->particles()) {
        const Vector3 c = Apply(toWorld, p.position);
        // The size is the full width, so each side reaches half of it from the centre.
        const Vector3 r = right * (p.size * 0.5f);
        const Vector3 u = up * (p.size * 0.5f);
        PushQuad(c - r - u, c - r + u, c + r + u, c + r - u, 0, 0, 1, 1, p.color * tint);
    }
    mStats.particles += ps->particleCount();
}

// Builds a ribbon that turns towards the eye, one quad between each pair of neighbouring points.
// Three stored points and a head make four positions and three quads.
void GlRenderer::AddTrail(const DrawItem& item, const Material& material, Blend blend, const Camera& camera) {
    TrailRenderer* t = item.trail();
    const int dropped = t->positionCount();
    // The head, where the trail is now, counts as one more point with age 0, placed after the
    // stored ones.
    const int total = dropped + (t->hasHead() ? 1 : 0);
    if (total < 2) return;
    auto position = [&](int i) { return i < dropped ? t->GetPoint(i).position : t->headPosition(); };
    auto age = [&](int i) { return i < dropped ? t->GetPoint(i).age : 0.0f; };
    const Vector3 eye = camera.transform()->position();
    const Vector3 fallbackSide = camera.transform()->up();
    // Avoids a division by zero below when the trail's time is 0.
    const float life = t->time() > 0.0f ? t->time() : 1.0f;
    const Color tint = material.color();
    auto side = [&](int i) {
        const Vector3 p = position(i);
        // Direction from the previous to the next point. At either end the index is clamped, so
        // the end point itself takes the place of the missing neighbour.
        const Vector3 tangent = position(std::min(i + 1, total - 1)) - position(std::max(i - 1, 0));
        Vector3 s = glm::cross(tangent, eye - p);
        const float len = glm::length(s);
        // The cross product vanishes when points coincide or the trail runs straight towards the
        // eye; the camera's up axis then gives the width a direction.
        s = len > 1e-6f ? s / len : fallbackSide;
        return s * (t->WidthAt(age(i)) * 0.5f);
    };
    const GLuint texture = material.mainTexture() ? mTextures.Get(material.mainTexture()) : mWhiteTexture;
    QuadCommand(texture, blend, false, true);
    Vector3 p0 = position(0), s0 = side(0);
    Color c0 = t->ColorAt(age(0)) * tint;
    // The texture runs along the trail by age: u is 0 at the head and reaches 1 at the end of the
    // trail's time.
    float u0 = age(0) / life;
    for (int i = 1; i < total; ++i) {
        const Vector3 p1 = position(i), s1 = side(i);
        const Color c1 = t->ColorAt(age(i)) * tint;
        const float u1 = age(i) / life;
        mQuadData.push_back({p0.x - s0.x, p0.y - s0.y, p0.z - s0.z, u0, 0, c0.r, c0.g, c0.b, c0.a});
        mQuadData.push_back({p0.x + s0.x, p0.y + s0.y, p0.z + s0.z, u0, 1, c0.r, c0.g, c0.b, c0.a});
        mQuadData.push_back({p1.x + s1.x, p1.y + s1.y, p1.z + s1.z, u1, 1, c1.r, c1.g, c1.b, c1.a});
        mQuadData.push_back({p1.x - s1.x, p1.y - s1.y, p1.z - s1.z, u1, 0, c1.r, c1.g, c1.b, c1.a});
        ++mCommands.back().count;
        // The end of this segment becomes the start of the next. Sharing its side vector, colour
        // and u leaves no crack or jump at the joint.
        p0 = p1;
        s0 = s1;
        c0 = c1;
        u0 = u1;
    }
}

void GlRenderer::AddUi(const UiDrawList& list, const Matrix4x4& viewProjection, int width, int height, bool overlay) {
    for (const UiDrawItem& item : list) {
        // Fully transparent items would change no pixel, so they cost neither a quad nor a break
        // between commands.
        if (item.color.a <= 0.0f) continue;
        if (item.kind == UiDrawKind::Text) {
            AddUiText(item, viewProjection, width, height, overlay);
            continue;
        }
        GLuint texture = mWhiteTexture;
        if (item.texture) {
            // The graphic holds the texture; its handle lets the cache tell a new texture from a freed one.
            const std::shared_ptr<Texture>* owner = nullptr;
            if (const auto* image = dynamic_cast<const Image*>(item.graphic); image && image->sprite())
                owner = &image->sprite()->texture;
            else if (const auto* raw = dynamic_cast<const RawImage*>(item.graphic))
                owner = &raw->texture();
            // The handle is passed on only if it owns the very texture that the item lists.
            if (owner && owner->get() != item.texture) owner = nullptr;
            texture = mTextures.Get(item.texture, owner);
        }
        // A camera's canvas is tested against the depth of what its camera drew, so that a model
        // standing in front of the canvas (a reward's figure) is not covered by the panel behind.
        QuadCommand(texture, Blend::Alpha, false, !overlay);
        PushQuad(item.corners[0], item.corners[1], item.corners[2], item.corners[3], item.uv.x, item.uv.y,
                 item.uv.xMax(), item.uv.yMax(), item.color);
    }
}

// Finds how large the text appears in pixels, rasterises the glyphs at that size, and adds a quad
// for each through the atlas. `width` and `height` are the viewport in pixels and matter only for
// text seen through a camera.
void GlRenderer::AddUiText(const UiDrawItem& item, const Matrix4x4& viewProjection, int width, int height,
                           bool overlay) {
    const float boxUnits = item.ascent + item.descent;
    if (boxUnits <= 0.0f || item.text.empty() || item.fontSize <= 0) return;
    const Vector3 c0 = item.corners[0];
    const Vector3 up = (item.corners[1] - c0) / boxUnits;  // world per canvas unit, upwards
    const float unit = glm::length(up);
    const Vector3 along = item.corners[3] - c0;
    if (unit <= 0.0f) return;
    // Scaled to the same length as `up`, so glyphs keep their proportions however wide the box is.
    const Vector3 right = glm::length(along) > 0.0f ? glm::normalize(along) * unit : Vector3(unit, 0, 0);

    // Pixels per canvas unit on the screen, to draw the glyphs at the size they are seen.
    float pixelsPerUnit = unit;
    if (!overlay) {
        const Vector4 a = viewProjection * Vector4(c0, 1.0f);
        const Vector4 b = viewProjection * Vector4(item.corners[1], 1.0f);
        // With a corner at or behind the eye the division by w would be meaningless, so the text
        // is left out.
        if (a.w <= 0.0f || b.w <= 0.0f) return;
        // Clip space spans 2 units, hence the half. A box that covers 0.2 of it on a viewport 1080
        // high is 108 pixels tall; with 24 canvas units that makes 4.5 pixels per unit.
        const float dy = (b.y / b.w - a.y / a.w) * 0.5f * static_cast<float>(height);
        const float dx = (b.x / b.w - a.x / a.w) * 0.5f * static_cast<float>(width);
        pixelsPerUnit = std::sqrt(dx * dx + dy * dy) / boxUnits;
    }
    const float pixelSize = static_cast<float>(item.fontSize) * pixelsPerUnit;
    if (pixelSize < 1.0f) return;
    // The atlas holds whole sizes up to a limit; unitsPerPixel stretches the result back. Font
    // size 20 at 1.52 pixels per unit is 30.4 pixels, rasterised at 30, and 20 / 30 = 0.667 units
    // per raster pixel restores the exact size.
    const int raster = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, GlyphAtlas::kMaxRasterSize);
    // Canvas units per raster pixel.
    const float unitsPerPixel = (pixelSize / static_cast<float>(raster)) / pixelsPerUnit;
    // Only upright, unmirrored overlay text whose size was not limited by the atlas can be placed
    // on whole pixels, one texel to each.
    const bool snap = overlay && raster == static_cast<int>(std::lround(pixelSize)) && std::fabs(right.y) < 1e-4f &&
                      std::fabs(up.x) < 1e-4f && right.x > 0.0f && up.y > 0.0f;

    mShaper.Shape(item.text, static_cast<float>(raster), item.style, mShaped);
    const Vector3 origin = c0 + up * item.descent;  // on the baseline, at the left edge
    const float page = static_cast<float>(mAtlas.pageSize());
    for (const ShapedGlyph& sg : mShaped) {
        const AtlasGlyph* g = mAtlas.Get(*sg.face, sg.glyph, raster);
        // Glyphs without pixels, such as a space, need no quad; the shaped positions of the others
        // already allow for them.
        if (!g || g->width == 0) continue;
        const float u0 = static_cast<float>(g->x) / page, u1 = static_cast<float>(g->x + g->width) / page;
        // Atlas rows run from the top down, so a glyph's top edge has the smaller v. PushQuad gets
        // vBottom as v0 for that reason.
        const float vTop = static_cast<float>(g->y) / page, vBottom = static_cast<float>(g->y + g->height) / page;
        Vector3 bl, tl, tr, br;
        if (snap) {
            // Rounds the pen position first and adds the glyph's whole-pixel offset afterwards, so
            // the edges meet pixel borders and the text stays sharp.
            const float x = std::round(origin.x + sg.x) + static_cast<float>(g->left);
            const float top = std::round(origin.y + sg.y) + static_cast<float>(g->top);
            const float w = static_cast<float>(g->width), h = static_cast<float>(g->height);
            bl = {x, top - h, origin.z};
            tl = {x, top, origin.z};
            tr = {x + w, top, origin.z};
            br = {x + w, top - h, origin.z};
        } else {
            const float left = (sg.x + static_cast<float>(g->left)) * unitsPerPixel;
            const float top = (sg.y + static_cast<float>(g->top)) * unitsPerPixel;
            const float w = static_cast<float>(g->width) * unitsPerPixel;
            const float h = static_cast<float>(g->height) * unitsPerPixel;
            bl = origin + right * left + up * (top - h);
            tl = origin + right * left + up * top;
            tr = origin + right * (left + w) + up * top;
            br = origin + right * (left + w) + up * (top - h);
        }
        // Glyph commands name the atlas page; Execute puts the page's texture in.
        QuadCommand(static_cast<GLuint>(g->page), Blend::Alpha, true, !overlay);
        PushQuad(bl, tl, tr, br, u0, vBottom, u1, vTop, item.color);
        ++mGlStats.glyphs;
    }
}

// Brings the GL textures in line with the atlas: everything again when the layout version has
// changed, otherwise only the rows touched since the last upload.
void GlRenderer::UploadGlyphPages() {
    const int pages = mAtlas.pageCount();
    const int size = mAtlas.pageSize();
    // Pages have one byte a pixel, so their rows need not be a multiple of the default four bytes.
    mGl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (mGlyphLayout != mAtlas.layoutVersion()) {
        // Pages were added or the atlas started over: make the textures again.
        if (!mGlyphTextures.empty())
            mGl.DeleteTextures(static_cast<GLsizei>(mGlyphTextures.size()), mGlyphTextures.data());
        mGlyphTextures.assign(static_cast<std::size_t>(pages), 0);
        if (pages > 0) mGl.GenTextures(pages, mGlyphTextures.data());
        for (int p = 0; p < pages; ++p) {
            mGl.BindTexture(GL_TEXTURE_2D, mGlyphTextures[static_cast<std::size_t>(p)]);
            mGl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE,
                           mAtlas.pagePixels(p).data());
            mGl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            mGl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            mGl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            mGl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            mAtlas.MarkUploaded(p);
        }
        mGlyphLayout = mAtlas.layoutVersion();
        return;
    }
    for (int p = 0; p < pages; ++p) {
        int first = 0, last = 0;
        mAtlas.DirtyRows(p, first, last);
        // An empty range means that the page has no new glyphs. Otherwise whole rows are sent:
        // rows 100 to 120 of a page 1024 wide start at byte 102,400 and take 20 rows.
        if (first >= last) continue;
        mGl.BindTexture(GL_TEXTURE_2D, mGlyphTextures[static_cast<std::size_t>(p)]);
        mGl.TexSubImage2D(
            GL_TEXTURE_2D, 0, 0, first, size, last - first, GL_RED, GL_UNSIGNED_BYTE,
            mAtlas.pagePixels(p).data() + static_cast<std::size_t>(first) * static_cast<std::size_t>(size));
        mAtlas.MarkUploaded(p);
    }
}

void GlRenderer::ApplyBlend(Blend blend) {
    switch (blend) {
        case Blend::None: mGl.Disable(GL_BLEND); break;
        case Blend::Alpha:
            mGl.Enable(GL_BLEND);
            // Source 0.4 at alpha 0.25 over 0.8 gives 0.1 + 0.6 = 0.7.
            mGl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case Blend::Additive:
            mGl.Enable(GL_BLEND);
            // Adds light without dimming what is behind: the same source over 0.8 gives 0.1 + 0.8
            // = 0.9. The target's alpha is kept.
            mGl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

// Uploads what the Add methods collected and plays the commands back in order. The lights come
// from mDirectional and mPoints, which GatherLights and ChoosePointLights keep within the sizes of
// the arrays used here.
void GlRenderer::Execute(const Matrix4x4& viewProjection, const Vector3& eye) {
    if (mCommands.empty()) return;

    // One upload of the pass's instances and quads, orphaning the old storage.
    auto upload = [this](GLenum target, GLuint buffer, GLsizeiptr& capacity, const void* data, GLsizeiptr bytes) {
        if (bytes == 0) return;
        mGl.BindBuffer(target, buffer);
        // Grows with half as much again in reserve and never below 65,536 bytes: 100,000 bytes
        // make room for 150,000. The size is remembered by the caller's `capacity`, so later
        // passes ask for the same storage.
        if (bytes > capacity) capacity = std::max<GLsizeiptr>(bytes + bytes / 2, 64 * 1024);
        // Fresh storage lets the driver finish earlier draws from the old one, where overwriting
        // it in place could make the CPU wait.
        mGl.BufferData(target, capacity, nullptr, GL_STREAM_DRAW);
        mGl.BufferSubData(target, 0, bytes, data);
    };
    upload(GL_ARRAY_BUFFER, mInstanceBuffer, mInstanceCapacity, mInstanceData.data(),
           static_cast<GLsizeiptr>(mInstanceData.size() * sizeof(float)));
    upload(GL_ARRAY_BUFFER, mQuadBuffer, mQuadCapacity, mQuadData.data(),
           static_cast<GLsizeiptr>(mQuadData.size() * sizeof(QuadVertex)));
    EnsureQuadIndices(static_cast<std::uint32_t>(mQuadData.size() / 4));
    // Glyphs were rasterised while the commands were being built, so the page textures have to
    // catch up before the loop below looks them up.
    UploadGlyphPages();

    // Alpha stays as cleared (opaque), so screenshots and compositors see a solid frame.
    mGl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    mGl.ActiveTexture(GL_TEXTURE0);

    mMeshShader.Use();
    mGl.UniformMatrix4fv(mMeshUniforms.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    mGl.Uniform1i(mMeshUniforms.mainTex, 0);
    const Color ambient = RenderSettings::ambient();
    mGl.Uniform3f(mMeshUniforms.ambient, ambient.r, ambient.g, ambient.b);
    mGl.Uniform3f(mMeshUniforms.cameraPosition, eye.x, eye.y, eye.z);
    float dirDirection[kMaxDirectional * 3] = {}, dirColor[kMaxDirectional * 3] = {};
    for (std::size_t i = 0; i < mDirectional.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            dirDirection[i * 3 + static_cast<std::size_t>(k)] = mDirectional[i].direction[k];
            dirColor[i * 3 + static_cast<std::size_t>(k)] = mDirectional[i].color[k];
        }
    mGl.Uniform1i(mMeshUniforms.dirCount, static_cast<GLint>(mDirectional.size()));
    mGl.Uniform3fv(mMeshUniforms.dirDirection, kMaxDirectional, dirDirection);
    mGl.Uniform3fv(mMeshUniforms.dirColor, kMaxDirectional, dirColor);
    float pointPosition[kMaxPoint * 4] = {}, pointColor[kMaxPoint * 3] = {};
    for (std::size_t i = 0; i < mPoints.size(); ++i) {
        for (int k = 0; k < 3; ++k) {
            pointPosition[i * 4 + static_cast<std::size_t>(k)] = mPoints[i].position[k];
            pointColor[i * 3 + static_cast<std::size_t>(k)] = mPoints[i].color[k];
        }
        // The range travels in the fourth component, which is why positions take four floats a
        // light and colours three.
        pointPosition[i * 4 + 3] = mPoints[i].range;
    }
    mGl.Uniform1i(mMeshUniforms.pointCount, static_cast<GLint>(mPoints.size()));
    mGl.Uniform4fv(mMeshUniforms.pointPositionRange, kMaxPoint, pointPosition);
    mGl.Uniform3fv(mMeshUniforms.pointColor, kMaxPoint, pointColor);
    mQuadShader.Use();
    mGl.UniformMatrix4fv(mQuadUniforms.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    mGl.Uniform1i(mQuadUniforms.mainTex, 0);

    // These start at values that no command has, so the first mesh and the first quad command set
    // their state. Uniforms stay with their program, so they need not be sent again after a
    // switch.
    GLuint program = 0;
    int lit = -1;
    float gloss = -1.0f;
    int alphaTexture = -1;
    for (const Command& c : mCommands) {
        // Left by a particle system with nothing alive.
        if (c.count == 0) continue;
        ApplyBlend(c.blend);
        if (c.depthTest)
            mGl.Enable(GL_DEPTH_TEST);
        else
            mGl.Disable(GL_DEPTH_TEST);
        mGl.DepthMask(c.depthWrite ? GL_TRUE : GL_FALSE);
        if (c.cull)
            mGl.Enable(GL_CULL_FACE);
        else
            mGl.Disable(GL_CULL_FACE);
        if (c.type == CommandType::Mesh) {
            if (program != mMeshShader.program()) {
                mMeshShader.Use();
                program = mMeshShader.program();
            }
            if (lit != static_cast<int>(c.lit)) {
                lit = static_cast<int>(c.lit);
                mGl.Uniform1i(mMeshUniforms.lit, lit);
            }
            if (gloss != c.glossiness) {
                gloss = c.glossiness;
                mGl.Uniform1f(mMeshUniforms.glossiness, gloss);
            }
            mGl.BindTexture(GL_TEXTURE_2D, c.texture);
            mGl.BindVertexArray(c.mesh->vao);
            mGl.BindBuffer(GL_ARRAY_BUFFER, mInstanceBuffer);
            // DrawElementsInstanced has no argument for a first instance, so the attributes are
            // pointed at the command's own data. Instance 3 starts at byte 336, and its attribute
            // 5, the uv transform, at 336 + 80 = 416.
            const std::size_t base = static_cast<std::size_t>(c.first) * kInstanceStride;
            for (GLuint a = 0; a < 7; ++a) {
                const GLuint location = GlMeshCache::kFirstInstanceAttribute + a;
                mGl.EnableVertexAttribArray(location);
                mGl.VertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                                        reinterpret_cast<const void*>(base + a * 4 * sizeof(float)));
                // Advances the attribute once for each instance instead of each vertex.
                mGl.VertexAttribDivisor(location, 1);
            }
            mGl.DrawElementsInstanced(GL_TRIANGLES, c.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                      static_cast<GLsizei>(c.count));
            mGlStats.instances += static_cast<int>(c.count);
            mGlStats.triangles += static_cast<int>(c.count) * (c.mesh->indexCount / 3);
        } else {
            if (program != mQuadShader.program()) {
                mQuadShader.Use();
                program = mQuadShader.program();
            }
            if (alphaTexture != static_cast<int>(c.alphaTexture)) {
                alphaTexture = static_cast<int>(c.alphaTexture);
                mGl.Uniform1i(mQuadUniforms.alphaTexture, alphaTexture);
            }
            GLuint texture = c.texture;
            // For glyphs the command holds a page number; it becomes a texture here because
            // UploadGlyphPages may have remade the textures since. The range check keeps an
            // unknown page from reading past the list.
            if (c.alphaTexture) texture = c.texture < mGlyphTextures.size() ? mGlyphTextures[c.texture] : mWhiteTexture;
            mGl.BindTexture(GL_TEXTURE_2D, texture);
            mGl.BindVertexArray(mQuadVao);
            // The offset is in bytes: a command that starts at quad 10 begins at 10 * 6 * 4 = 240.
            mGl.DrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(c.count * 6), GL_UNSIGNED_INT,
                reinterpret_cast<const void*>(static_cast<std::size_t>(c.first) * 6u * sizeof(std::uint32_t)));
            mGlStats.quads += static_cast<int>(c.count);
            mGlStats.triangles += static_cast<int>(c.count) * 2;
        }
        ++mGlStats.drawCalls;
    }
    mGl.BindVertexArray(0);
    // A depth clear does nothing while depth writes are off, so they are switched back on for
    // whatever follows this pass.
    mGl.DepthMask(GL_TRUE);
    mGl.Disable(GL_BLEND);
}

}  // namespace engine
