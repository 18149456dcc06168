/*
 * Builds WAVE files byte by byte in memory, hands them to WavReader::Read and checks the clip that
 * comes back or the text of the AudioError thrown. The small writers stack up: numbers and ids
 * make chunks, Fmt makes a "fmt " body, and Riff wraps the chunks into a file, so a case can spoil
 * one field and keep the rest valid. Two further tests load a WAVE file from disk through
 * Resources and create clips straight from sample vectors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Resources.h"
#include "tests/support/EngineFixture.h"

using engine::AudioClip;
using engine::AudioError;
using engine::WavReader;

namespace {

using Bytes = std::vector<unsigned char>;

// Low byte first, as RIFF stores numbers: 22050 (0x5622) goes out as 0x22, 0x56. Bits above the
// lower 16 are dropped.
void Put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<unsigned char>(v & 0xff));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}
// Takes exactly four characters, so a shorter id must come padded, as "fmt " does with its
// trailing space.
void PutId(Bytes& b, const char* id) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(id[i]));
}
// The size field counts the body alone, not the pad byte that keeps the next chunk on an even
// offset: a 5-byte body writes size 5 and takes 14 bytes in all.
void PutChunk(Bytes& b, const char* id, const Bytes& body) {
    PutId(b, id);
    Put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
}

// The defaults describe valid 16-bit mono PCM at 8000 Hz; a test changes just the fields it is
// about.
struct Fmt {
    unsigned format = 1, channels = 1, rate = 8000, bits = 16;
    int blockAlign = -1, byteRate = -1;  // -1: the right value
};
// Derived fields follow the others unless overridden: 16-bit stereo at 22050 Hz gives align 4 and
// byte rate 88200. An overridden blockAlign also feeds the byte rate, so in the bad block size
// case the byte rate agrees with it (8000 * 4) and the block size is what gets reported.
Bytes FmtBody(const Fmt& f) {
    Bytes b;
    const unsigned align = f.blockAlign >= 0 ? static_cast<unsigned>(f.blockAlign) : f.channels * f.bits / 8;
    Put16(b, f.format);
    Put16(b, f.channels);
    Put32(b, f.rate);
    Put32(b, f.byteRate >= 0 ? static_cast<std::uint32_t>(f.byteRate) : f.rate * align);
    Put16(b, align);
    Put16(b, f.bits);
    return b;
}
// The sample size stays at the 16 bits of Fmt while validBits is set apart, and pcm picks the
// GUID's first byte, so each can be wrong on its own.
Bytes ExtensibleBody(unsigned channels, unsigned validBits, bool pcm) {
    Fmt f;
    f.format = 0xFFFE;
    f.channels = channels;
    Bytes b = FmtBody(f);
    // Counts what follows this field: 2 bytes of valid bits, 4 of channel mask and 16 of GUID.
    Put16(b, 22);
    Put16(b, validBits);
    Put32(b, 0);  // channel mask
    const unsigned char guid[16] = {static_cast<unsigned char>(pcm ? 0x01 : 0x03),
                                    0x00,
                                    0x00,
                                    0x00,
                                    0x00,
                                    0x00,
                                    0x10,
                                    0x00,
                                    0x80,
                                    0x00,
                                    0x00,
                                    0xAA,
                                    0x00,
                                    0x38,
                                    0x9B,
                                    0x71};
    b.insert(b.end(), guid, guid + 16);
    return b;
}
// Going through uint16_t gives negative values their two's complement pattern: -1 becomes FF FF
// and -32768 becomes 00 80.
Bytes Samples(std::initializer_list<int> values) {
    Bytes b;
    for (int v : values) Put16(b, static_cast<unsigned>(static_cast<std::uint16_t>(v)));
    return b;
}
// A RIFF/WAVE file of the given chunks, its size field right.
Bytes Riff(const std::vector<std::pair<const char*, Bytes>>& chunks) {
    Bytes body;
    PutId(body, "WAVE");
    for (const auto& [id, chunk] : chunks) PutChunk(body, id, chunk);
    Bytes b;
    PutId(b, "RIFF");
    Put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

TEST(WavReaderTest, ReadsPcmWithOtherChunksAndPadding) {
    Fmt stereo;
    stereo.channels = 2;
    stereo.rate = 22050;
    // Chunks the reader has no use for stand before and between the two it needs. If it missed the
    // pad byte after LIST, it would look for "fmt " one byte too early.
    const Bytes file = Riff({{"LIST", Bytes{'I', 'N', 'F', 'O', 'x'}},  // odd size: a pad byte follows
                             {"fmt ", FmtBody(stereo)},
                             {"fact", Bytes{1, 0, 0, 0}},
                             {"data", Samples({0, 32767, -32768, 16384, -1, 1})}});
    auto clip = WavReader::Read(file, "beep", "beep.wav");
    EXPECT_EQ(clip->name(), "beep");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->samples(), 3u);
    EXPECT_DOUBLE_EQ(clip->lengthSeconds(), 3.0 / 22050);
    EXPECT_EQ(clip->format(), engine::SampleFormat::Int16);
    EXPECT_EQ(std::vector<std::int16_t>(clip->int16Data().begin(), clip->int16Data().end()),
              (std::vector<std::int16_t>{0, 32767, -32768, 16384, -1, 1}));

    const Bytes extensible = Riff({{"fmt ", ExtensibleBody(1, 16, true)}, {"data", Samples({5, 6})}});
    EXPECT_EQ(WavReader::Read(extensible, "x", "x.wav")->samples(), 2u);

    // Bytes after the announced end (some writers leave them) are not read.
    Bytes trailing = Riff({{"fmt ", FmtBody({})}, {"data", Samples({7})}});
    trailing.push_back(0xAB);
    EXPECT_EQ(WavReader::Read(trailing, "x", "x.wav")->samples(), 1u);
}

TEST(WavReaderTest, RejectsWhatItCannotReadWithTheFileAndTheFault) {
    Fmt eightBit;
    eightBit.bits = 8;
    Fmt float32;
    float32.format = 3;
    float32.bits = 32;
    Fmt badAlign;
    badAlign.blockAlign = 4;
    Fmt badRate;
    badRate.byteRate = 12345;
    Fmt noChannels;
    noChannels.channels = 0;
    Fmt stereo;
    stereo.channels = 2;
    // 52 bytes: 12 of RIFF header, 24 of "fmt " chunk, 8 of "data" header and 8 of samples.
    const Bytes good = Riff({{"fmt ", FmtBody({})}, {"data", Samples({1, 2, 3, 4})}});
    Bytes cutInData(good.begin(), good.end() - 3);
    Bytes cutButSizeFixed = cutInData;  // RIFF size patched to match: the data chunk is what is short
    // 49 - 8 = 41 fits in the lowest byte, the other three being 0 already. The data chunk still
    // claims 8 bytes where 5 are left.
    cutButSizeFixed[4] = static_cast<unsigned char>(cutButSizeFixed.size() - 8);
    Bytes riffTooSmall = good;
    riffTooSmall[4] = 2;
    riffTooSmall[5] = riffTooSmall[6] = riffTooSmall[7] = 0;

    struct Case {
        const char* what;
        Bytes bytes;
        const char* fragment;
    };
    // Each case pairs its bytes with a piece of the message expected. The half frame case, for
    // one, has three 2-byte samples for stereo: 6 bytes do not divide into 4-byte frames.
    const std::vector<Case> cases = {
        {"empty", {}, "not a WAVE file"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a WAVE file"},
        {"cut in data", cutInData, "truncated"},
        {"cut, size fixed", cutButSizeFixed, "truncated: chunk \"data\""},
        {"header only", Bytes(good.begin(), good.begin() + 12), "truncated"},
        {"RIFF size too small", riffTooSmall, "too small"},
        {"8-bit", Riff({{"fmt ", FmtBody(eightBit)}, {"data", Bytes{1, 2}}}), "8-bit samples"},
        {"float", Riff({{"fmt ", FmtBody(float32)}, {"data", Bytes(8, 0)}}), "format 3 (float)"},
        {"extensible float", Riff({{"fmt ", ExtensibleBody(1, 16, false)}, {"data", Samples({1})}}), "other than PCM"},
        {"extensible 12 bits", Riff({{"fmt ", ExtensibleBody(1, 12, true)}, {"data", Samples({1})}}), "12 valid bits"},
        {"block size", Riff({{"fmt ", FmtBody(badAlign)}, {"data", Samples({1, 2})}}), "block size 4"},
        {"byte rate", Riff({{"fmt ", FmtBody(badRate)}, {"data", Samples({1})}}), "byte rate 12345"},
        {"no channels", Riff({{"fmt ", FmtBody(noChannels)}, {"data", Samples({1})}}), "0 channels"},
        {"short fmt", Riff({{"fmt ", Bytes(12, 0)}, {"data", Samples({1})}}), "16 are needed"},
        {"data first", Riff({{"data", Samples({1})}, {"fmt ", FmtBody({})}}), "comes before"},
        {"no data", Riff({{"fmt ", FmtBody({})}}), "no \"data\" chunk"},
        {"no fmt", Riff({{"LIST", Bytes(4, 0)}}), "no \"fmt \" chunk"},
        {"two fmt", Riff({{"fmt ", FmtBody({})}, {"fmt ", FmtBody({})}, {"data", Samples({1})}}),
         "more than one \"fmt \""},
        {"two data", Riff({{"fmt ", FmtBody({})}, {"data", Samples({1})}, {"data", Samples({1})}}),
         "more than one \"data\""},
        {"half frame", Riff({{"fmt ", FmtBody(stereo)}, {"data", Samples({1, 2, 3})}}),
         "whole number of 4-byte frames"},
        {"silence", Riff({{"fmt ", FmtBody({})}, {"data", {}}}), "no samples"},
    };
    for (const Case& c : cases) {
        try {
            // The bytes come from memory, so the path serves as the label that the message must
            // start with.
            WavReader::Read(c.bytes, "clip", "Sound/fixture.wav");
            ADD_FAILURE() << c.what << ": read without error";
        } catch (const AudioError& e) {
            const std::string msg = e.what();
            EXPECT_EQ(msg.rfind("Sound/fixture.wav: ", 0), 0u) << c.what << ": " << msg;
            EXPECT_NE(msg.find(c.fragment), std::string::npos) << c.what << ": " << msg;
        }
    }
}

TEST(WavReaderTest, ReadsAFileWrittenByAnotherToolAndRegistersItAsAResource) {
    loglark_test::ResetEngine();
    const auto fixture = std::filesystem::path(__FILE__).parent_path() / "fixtures" / "sine441-stereo.wav";
    AudioClip::RegisterWav("Sound/sine", fixture);
    auto clip = engine::Resources::Load<AudioClip>("Sound/sine");
    // The name comes from the file's stem, not from the key it was registered under.
    EXPECT_EQ(clip->name(), "sine441-stereo");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->samples(), 441u);
    EXPECT_FLOAT_EQ(clip->length(), 0.01f);
    std::vector<float> frame(2);
    // At 441 Hz a period takes 44100 / 441 = 100 frames.
    ASSERT_TRUE(clip->GetData(frame, 25));  // a quarter period in: the peak
    EXPECT_NEAR(frame[0], 12000.0f / 32768.0f, 1e-4f);
    EXPECT_FLOAT_EQ(frame[1], -frame[0]);
    EXPECT_EQ(engine::Resources::Load<AudioClip>("Sound/sine"), clip);  // read once

    // This stands outside the try: registering a missing file is expected to pass, and the error
    // to come from Load.
    AudioClip::RegisterWav("Sound/missing", fixture.parent_path() / "missing.wav");
    try {
        engine::Resources::Load<AudioClip>("Sound/missing");
        ADD_FAILURE() << "loaded";
    } catch (const AudioError& e) {
        EXPECT_NE(std::string(e.what()).find("missing.wav: cannot be opened"), std::string::npos) << e.what();
    }
    loglark_test::ResetEngine();
}

TEST(AudioClipTest, MadeInCodeWithChecksAndConversion) {
    // Four samples on two channels are 2 frames, and 2 frames at 4 Hz last 0.5 s.
    auto clip = AudioClip::Create("tone", 4, 2, std::vector<std::int16_t>{0, -32768, 16384, 32767});
    EXPECT_EQ(clip->samples(), 2u);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    std::vector<float> out(4);
    ASSERT_TRUE(clip->GetData(out, 0));
    // Samples are divided by 32768, so the lowest value maps to -1 exactly while the highest stays
    // just under 1.
    EXPECT_EQ(out, (std::vector<float>{0.0f, -1.0f, 0.5f, 32767.0f / 32768.0f}));
    // Asks for 2 frames from frame 1 when one is left. The 9s show that a refused read leaves the
    // start of the buffer as it was.
    std::vector<float> tooMany(4, 9.0f);
    EXPECT_FALSE(clip->GetData(tooMany, 1));
    EXPECT_EQ(tooMany[0], 9.0f);
    std::vector<float> last(2);
    EXPECT_TRUE(clip->GetData(last, 1));
    EXPECT_EQ(last[1], 32767.0f / 32768.0f);

    auto f = AudioClip::Create("f", 100, 1, std::vector<float>{0.25f, -0.5f});
    EXPECT_EQ(f->format(), engine::SampleFormat::Float32);
    EXPECT_TRUE(f->int16Data().empty());
    EXPECT_EQ(f->floatData().size(), 2u);

    struct Bad {
        int rate, channels;
        std::vector<float> samples;
        const char* fragment;
    };
    // One entry for each check. Three samples on two channels leave half a frame, and a NaN is
    // reported by its index.
    const std::vector<Bad> bad = {
        {0, 1, {0.0f}, "sample rate 0"},
        {44100, 0, {0.0f}, "0 channels"},
        {44100, 9, {0.0f}, "9 channels"},
        {44100, 2, {0.0f, 0.0f, 0.0f}, "whole frames"},
        {44100, 1, {0.0f, NAN}, "sample 1 is not a finite number"},
    };
    for (const Bad& b : bad) {
        try {
            AudioClip::Create("bad", b.rate, b.channels, b.samples);
            ADD_FAILURE() << b.fragment;
        } catch (const AudioError& e) {
            EXPECT_NE(std::string(e.what()).find(b.fragment), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("\"bad\""), std::string::npos) << e.what();
        }
    }
}

}  // namespace
