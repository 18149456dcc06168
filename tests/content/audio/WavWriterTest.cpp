/*
 * Writes clips to WAV files, reads them back and compares the 16-bit samples one by one, then
 * checks that paths which cannot be written end in an AudioError. Each test works in a temporary
 * folder of its own, made empty before it and deleted after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "content/audio/GameAudio.h"
#include "content/audio/WavWriter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/WavReader.h"

namespace loglark_content {
namespace {

namespace fs = std::filesystem;

class WavWriterTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("loglark-wav-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left; a folder that does not exist is no error
        // here.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(WavWriterTest, WhatIsWrittenReadsBackSampleForSample) {
    // Four stereo frames, with both ends of the 16-bit range among them.
    const std::vector<std::int16_t> stereo = {0, 1, -1, 32767, -32768, 1234, -4321, 0};
    const auto clip = engine::AudioClip::Create("probe", 48000, 2, stereo);
    WavWriter::Write(dir / "probe.wav", *clip);
    const auto back = engine::WavReader::ReadFile(dir / "probe.wav");
    EXPECT_EQ(back->channels(), 2);
    EXPECT_EQ(back->frequency(), 48000);
    EXPECT_EQ(std::vector<std::int16_t>(back->int16Data().begin(), back->int16Data().end()), stereo);

    // Float clips are written as 16-bit, clamped.
    const auto f = engine::AudioClip::Create("float", 8000, 1, std::vector<float>{0.0f, 0.5f, -2.0f});
    WavWriter::Write(dir / "float.wav", *f);
    const auto fb = engine::WavReader::ReadFile(dir / "float.wav");
    // 0.5 * 32767 = 16383.5 rounds to 16384. -2.0 is clamped to -1.0 and becomes -32767, so a
    // float clip does not reach -32768.
    EXPECT_EQ(std::vector<std::int16_t>(fb->int16Data().begin(), fb->int16Data().end()),
              (std::vector<std::int16_t>{0, 16384, -32767}));
}

TEST_F(WavWriterTest, AFileThatCannotBeWrittenIsANamedError) {
    const auto clip = engine::AudioClip::Create("probe", 8000, 1, std::vector<std::int16_t>{0, 0});
    // The folder is never created, so the file cannot be opened, and the message has to name the
    // path.
    const fs::path into = dir / "no-such-folder" / "probe.wav";
    try {
        WavWriter::Write(into, *clip);
        ADD_FAILURE() << "no error";
    } catch (const engine::AudioError& e) {
        EXPECT_NE(std::string(e.what()).find("no-such-folder"), std::string::npos) << e.what();
    }
    // An export into a path that is a file stops before making anything.
    std::ofstream(dir / "taken") << "x";
    std::ostringstream log;
    EXPECT_THROW(GameAudio::Export(dir / "taken", log), engine::AudioError);
    // An empty log shows that the export stopped before it reported any sound.
    EXPECT_TRUE(log.str().empty());
}

}  // namespace
}  // namespace loglark_content
