/*
 * Checks the way from pixels to a PNG on disk, first with hand-made bytes given to PngWriter, then
 * with a rendered frame saved by the backend. ReadPng decodes the result again with stb_image, so
 * the assertions judge the file and not a buffer in memory. The fixture's tests write into a
 * temporary folder that SetUp makes and TearDown removes. The last test stands outside the fixture
 * and builds its own backend, because the shared one may already have rendered a frame.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/backend/sdl/images/PngWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/sdl/SdlTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // top row first, as in the file
};

// Asks stb_image for four channels, so the size is width * height * 4 whatever the file stores.
// Bytes that cannot be decoded give a null px and leave rgba empty, which is why the tests assert
// the size before they index it.
Decoded ReadPng(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Decoded d;
    int channels = 0;
    unsigned char* px =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &d.width, &d.height, &channels, 4);
    if (px) {
        d.rgba.assign(px, px + static_cast<std::size_t>(d.width) * static_cast<std::size_t>(d.height) * 4u);
        stbi_image_free(px);
    }
    return d;
}

class ScreenshotTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        loglark_test::EngineTest::SetUp();
        // The process id keeps test processes that run side by side out of each other's folder.
        // Tests in one process reuse the name, which works because TearDown removes the folder
        // each time.
        dir = fs::temp_directory_path() / ("loglark-shots-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        loglark_test::EngineTest::TearDown();
    }
    fs::path dir;
};

TEST_F(ScreenshotTest, PngHasThePixelsTopRowFirst) {
    // Two rows as GL reads them, bottom first: red below, blue above.
    const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    std::string error;
    const fs::path file = dir / "tiny.png";
    ASSERT_TRUE(PngWriter::Write(file.string(), 2, 2, rgba, error)) << error;
    const Decoded d = ReadPng(file);
    ASSERT_EQ(d.width, 2);
    ASSERT_EQ(d.height, 2);
    // Byte 2 is the blue of the first pixel in the file. Byte 8 is the red of the first pixel one
    // row down, as a row is 2 pixels * 4 bytes. Without the flip both would be 0.
    EXPECT_EQ(d.rgba[2], 255) << "the top row is blue";
    EXPECT_EQ(d.rgba[8], 255) << "the bottom row is red";
    EXPECT_FALSE(fs::exists(dir / "tiny.png.partial"));
}

TEST_F(ScreenshotTest, AFailedWriteNamesTheFileAndLeavesWhatWasThere) {
    std::string error;
    const std::vector<std::uint8_t> rgba(16, 255);
    EXPECT_FALSE(PngWriter::Write((dir / "missing" / "shot.png").string(), 2, 2, rgba, error));
    EXPECT_NE(error.find("shot.png"), std::string::npos) << error;
    // A path that is a folder cannot be replaced; the folder stays as it was.
    fs::create_directories(dir / "taken");
    std::ofstream(dir / "taken" / "keep.txt") << "keep";
    EXPECT_FALSE(PngWriter::Write((dir / "taken").string(), 2, 2, rgba, error));
    EXPECT_TRUE(fs::exists(dir / "taken" / "keep.txt"));
    EXPECT_FALSE(fs::exists(dir / "taken.partial"));
    // 4 x 4 pixels need 4 * 4 * 4 = 64 bytes; the 16 here are just enough for the 2 x 2 used
    // above.
    EXPECT_FALSE(PngWriter::Write((dir / "short.png").string(), 4, 4, rgba, error)) << "16 bytes are not 4x4 pixels";
}

TEST_F(ScreenshotTest, BackendWritesTheLastFrame) {
    LOGLARK_REQUIRE_GL(backend);
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition({0, 0, -5});
    auto* c = cam->AddComponent<Camera>();
    c->SetClearFlags(CameraClearFlags::SolidColor);
    c->SetBackgroundColor(Color(0, 0, 1, 1));
    GameObject* box = GameObject::Create("Box");
    // Off centre on purpose: if the rows were written upside down, the pixel checked below would
    // show the blue background.
    box->transform()->SetPosition({0, 1.5f, 0});  // above the middle
    box->AddComponent<MeshFilter>(Mesh::CreateBox({1, 1, 1}));
    auto m = Material::Create(ShaderKind::Unlit);
    m->SetColor(Colors::red);
    box->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    loglark_test::RenderFrames(*backend);
    const fs::path file = dir / "frame.png";
    std::string error;
    ASSERT_TRUE(backend->SaveScreenshot(file.string(), &error)) << error;
    const Decoded d = ReadPng(file);
    ASSERT_EQ(d.width, backend->screenWidth());
    ASSERT_EQ(d.height, backend->screenHeight());
    // Gives a pointer to the red byte, so [2] is blue and [3] alpha. With a width of 320, pixel
    // (2, 2) starts at byte (2 * 320 + 2) * 4 = 2568.
    auto px = [&](int x, int yFromTop) {
        return &d.rgba[(static_cast<std::size_t>(yFromTop) * static_cast<std::size_t>(d.width) +
                        static_cast<std::size_t>(x)) *
                       4u];
    };
    // Screen points count y from the bottom, the file counts rows from the top. With a height of
    // 180, y = 120 is row 180 - 1 - 120 = 59.
    const Vector3 s = c->WorldToScreenPoint({0, 1.5f, 0});
    const std::uint8_t* boxPixel = px(static_cast<int>(s.x), d.height - 1 - static_cast<int>(s.y));
    EXPECT_EQ(boxPixel[0], 255);
    EXPECT_EQ(boxPixel[2], 0);
    EXPECT_EQ(px(2, d.height - 3)[2], 255) << "a corner shows the background";
    EXPECT_EQ(px(2, 2)[3], 255) << "opaque";
    EXPECT_FALSE(backend->SaveScreenshot((dir / "no" / "such" / "dir.png").string(), &error));
    EXPECT_NE(error.find("dir.png"), std::string::npos);
}

TEST(ScreenshotBeforeAnyFrame, IsRefusedWithAReason) {
    SdlBackendOptions o;
    o.offscreen = true;
    o.audio = false;
    o.width = 32;
    o.height = 32;
    std::unique_ptr<SdlBackend> fresh;
    // The constructor throws where no backend can be made; that skips the test, as it says nothing
    // about screenshots.
    try {
        fresh = std::make_unique<SdlBackend>(o);
    } catch (const std::exception& e) {
        GTEST_SKIP() << e.what();
    }
    std::string error;
    loglark_test::LogCapture log;
    EXPECT_FALSE(fresh->SaveScreenshot((fs::temp_directory_path() / "never.png").string(), &error));
    EXPECT_NE(error.find("no frame"), std::string::npos) << error;
    // A refused call must not leave an empty file behind either.
    EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "never.png"));
}

}  // namespace
