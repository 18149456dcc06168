#pragma once
// A strict reader of RIFF/WAVE files holding 16-bit PCM (plain, or WAVE_FORMAT_EXTENSIBLE with
// the PCM sub-format), 1 to 8 channels. Anything else, and any file whose sizes do not add up,
// is an AudioError naming the file and the fault; nothing half-read is returned.
//
// Chunks other than "fmt " and "data" (LIST, fact, cue ...) are skipped; bytes after the end
// the RIFF header announces are ignored.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class AudioClip;

class WavReader {
public:
    static constexpr std::size_t kMaxFileBytes = 512u * 1024u * 1024u;

    // `source` names the bytes in errors (a file name); the clip is called `name`.
    static std::shared_ptr<AudioClip> Read(std::span<const unsigned char> bytes, std::string name,
                                           std::string_view source);
    static std::shared_ptr<AudioClip> ReadFile(const std::filesystem::path& file);
};

}  // namespace engine
