/*
 * Draws scenes through the renderer on real GL contexts and checks the pictures, the error flag
 * and the shader messages that come back. A desktop frame is the reference: an OpenGL ES backend
 * of the same size draws the same scene and must come close to it, and the desktop must then
 * repeat its own frame exactly. Shader building and resizing are checked on the desktop backend
 * alone. That backend outlives a single test, so a test that changes its size has to put it back.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/backend/sdl/gl/GlRenderer.h"
#include "engine/backend/sdl/gl/GlShader.h"
#include "engine/backend/sdl/gl/GlShaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/rendertest/RenderTestScene.h"
#include "tests/engine/sdl/SdlTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;

class GlContextTest : public loglark_test::EngineTest {};

// Builds the same objects with fixed values at each call, so that frames drawn from separate calls
// can be compared pixel by pixel. The box is turned on two axes, which shows faces at different
// angles to the sun, and the ambient light keeps faces turned away from it above black.
void LitBoxScene() {
    RenderSettings::SetAmbientLight(Color(0.2f, 0.2f, 0.2f, 1));
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition({0, 0, -5});
    cam->AddComponent<Camera>()->SetClearFlags(CameraClearFlags::SolidColor);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({30, 20, 0});
    sun->AddComponent<Light>(LightType::Directional)->SetColor(Color(1, 0.8f, 0.6f, 1));
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetEulerAngles({20, 35, 0});
    box->AddComponent<MeshFilter>(Mesh::CreateBox({2, 2, 2}));
    box->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(ShaderKind::Lit));
}

TEST_F(GlContextTest, TheSameShadersRunAsGlslEs300AndDrawTheSamePicture) {
    LOGLARK_REQUIRE_GL(desktop);
    EXPECT_FALSE(desktop->gles());
    LitBoxScene();
    const loglark_test::Frame core = loglark_test::RenderFrames(*desktop);

    SdlBackendOptions o;
    o.offscreen = true;
    o.audio = false;
    o.gles = true;
    o.msaaSamples = 0;
    // Both frames need the same size, as the comparison below reads the same x and y in each.
    o.width = desktop->screenWidth();
    o.height = desktop->screenHeight();
    std::unique_ptr<SdlBackend> es;
    try {
        es = std::make_unique<SdlBackend>(o);
    } catch (const std::exception& e) {
        // A machine without OpenGL ES skips the test here; the desktop frame drawn above is then
        // compared with nothing.
        GTEST_SKIP() << "no OpenGL ES context here: " << e.what();
    }
    ASSERT_TRUE(es->gles()) << es->glDescription();
    EXPECT_NE(es->glDescription().find("GLSL ES 3.00"), std::string::npos);
    const loglark_test::Frame phone = loglark_test::RenderFrames(*es);
    EXPECT_EQ(es->TakeGlError(), 0u) << "nothing the ES context refuses";
    ASSERT_EQ(phone.width, core.width);
    int different = 0;
    // Samples every third pixel both ways, about one in nine. A sample counts as different when a
    // channel is off by more than 0.02, about 5 steps of 255, and up to nine such samples pass,
    // which leaves room for edges the two contexts round differently.
    for (int y = 0; y < core.height; y += 3)
        for (int x = 0; x < core.width; x += 3) {
            const Color a = core.At(x, y), b = phone.At(x, y);
            if (std::fabs(a.r - b.r) > 0.02f || std::fabs(a.g - b.g) > 0.02f || std::fabs(a.b - b.b) > 0.02f)
                ++different;
        }
    EXPECT_LT(different, 10);
    // Two empty pictures would also agree, so this asks for something drawn.
    EXPECT_GT(core.CountDifferent(0, 0, core.width, core.height, Colors::black), 1000) << "the box is there";
    // Everything the renderer has (text pages, sprites, particles, trails) on the ES context too.
    loglark_test::ResetEngine();
    BuildRenderTestScene();
    const loglark_test::Frame scene = loglark_test::RenderFrames(*es, 5);
    EXPECT_EQ(es->TakeGlError(), 0u);
    EXPECT_GT(es->glStats().glyphs, 50);
    EXPECT_GT(scene.CountDifferent(0, 0, scene.width, scene.height, Colors::black), scene.width * scene.height / 2);
    loglark_test::ResetEngine();
    es.reset();
    Screen::SetResolution(desktop->screenWidth(), desktop->screenHeight());
    // The first backend goes on drawing after the second is gone.
    LitBoxScene();
    const loglark_test::Frame again = loglark_test::RenderFrames(*desktop);
    // Byte for byte this time, with no tolerance: it is the same context drawing the same scene.
    EXPECT_EQ(again.rgba, core.rgba);
}

TEST_F(GlContextTest, ABrokenShaderNamesItsStageAndGivesTheDriversLog) {
    LOGLARK_REQUIRE_GL(backend);
    (void)backend;
    // The renderer's own GL table is not reachable from here; make one for this context.
    GlApi gl;
    // Function pointers are looked up for the current context, so the backend above must exist
    // before this call.
    ASSERT_TRUE(gl.Load([](const char* name) { return SDL_GL_GetProcAddress(name); }));
    GlShader shader;
    // The vertex source is a good one and the fragment source uses an undeclared name, so the
    // failure can only come from the fragment stage. The error must then hold the shader's name,
    // the stage and the driver's own words.
    EXPECT_FALSE(shader.Build(gl, GlDialect::Desktop330, "broken", GlShaders::kQuadVertex,
                              "out vec4 fragColor; void main() { fragColor = undefinedThing; }"));
    EXPECT_FALSE(shader.valid());
    EXPECT_NE(shader.error().find("broken"), std::string::npos) << shader.error();
    EXPECT_NE(shader.error().find("fragment"), std::string::npos) << shader.error();
    EXPECT_NE(shader.error().find("undefinedThing"), std::string::npos) << shader.error();
    GlShader good;
    EXPECT_TRUE(good.Build(gl, GlDialect::Desktop330, "quad", GlShaders::kQuadVertex, GlShaders::kQuadFragment))
        << good.error();
    EXPECT_GE(good.Uniform("uViewProjection"), 0);
    // GL's answer for a name that is no active uniform is -1; 0 is a valid location, hence the
    // check for 0 or more above.
    EXPECT_EQ(good.Uniform("uNoSuchThing"), -1);
}

TEST_F(GlContextTest, ResizingChangesTheScreenAndTheFrame) {
    LOGLARK_REQUIRE_GL(backend);
    const int w = backend->screenWidth(), h = backend->screenHeight();
    backend->SetWindowSize(200, 100);
    // Screen must follow at once, before any frame is drawn at the new size.
    EXPECT_EQ(Screen::width(), backend->screenWidth());
    EXPECT_EQ(backend->screenWidth(), 200);
    const loglark_test::Frame f = loglark_test::RenderFrames(*backend);
    EXPECT_EQ(f.width, 200);
    EXPECT_EQ(f.height, 100);
    // Gives the backend its old size back for the tests that use it next.
    backend->SetWindowSize(w, h);
    backend->ToggleFullscreen();
    EXPECT_FALSE(backend->fullscreen()) << "offscreen has no fullscreen";
    EXPECT_EQ(backend->name(), "sdl-offscreen");
}

}  // namespace
