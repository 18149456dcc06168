#pragma once
// WavWriter: a clip as a 16-bit PCM WAV file (the format WavReader reads back).

#include <filesystem>

namespace engine {
class AudioClip;
}

namespace loglark_content {

class WavWriter {
public:
    // Throws engine::AudioError naming the file when it cannot be written.
    static void Write(const std::filesystem::path& file, const engine::AudioClip& clip);
};

}  // namespace loglark_content
