/*
 * Turns a clip's samples into 16-bit integers, builds the complete RIFF image in memory and then
 * writes it in one go. The size test runs before the image is built, because the header can hold
 * only 32-bit sizes. The Put helpers append to the same buffer, so their call order is the file
 * layout.
 */
#include "content/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioError.h"

namespace loglark_content {

namespace {

// Low byte first, as RIFF wants, whatever the machine's own order: 0x1234 goes out as 34 12.
void Put16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xff));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xff));
}
void PutTag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

void WavWriter::Write(const std::filesystem::path& file, const engine::AudioClip& clip) {
    std::vector<std::int16_t> samples;
    if (clip.format() == engine::SampleFormat::Int16) {
        const auto data = clip.int16Data();
        samples.assign(data.begin(), data.end());
    } else {
        // Clamping comes before scaling, so 1.5 gives 32767 instead of overflowing the 16-bit
        // cast; -1.0 gives -32767.
        for (float f : clip.floatData())
            samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f)));
    }
    const auto channels = static_cast<std::uint16_t>(clip.channels());
    const auto rate = static_cast<std::uint32_t>(clip.frequency());
    const std::uint64_t dataBytes = samples.size() * 2u;
    if (dataBytes > 0xffffffffu - 36u)
        throw engine::AudioError("cannot write \"" + file.string() + "\": the clip is too long for a WAV file");
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    Put32(out, static_cast<std::uint32_t>(36 + dataBytes));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second: 44100 Hz in stereo gives 176400.
    Put32(out, rate * channels * 2u);
    Put16(out, static_cast<std::uint16_t>(channels * 2u));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, static_cast<std::uint32_t>(dataBytes));
    for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));

    // A failed open skips the write but leaves the stream in a failed state, so it ends in the
    // same throw.
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    if (f) f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!f) throw engine::AudioError("cannot write \"" + file.string() + "\"");
}

}  // namespace loglark_content
