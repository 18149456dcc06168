/*
 * Turns the bytes of a wave file into an AudioClip, or throws an AudioError that starts with the
 * source name. ReadFile loads the whole file into memory and hands it to Read, which checks the
 * RIFF header and then walks the chunks in order, bounding each one before looking inside it. The
 * format chunk has to come before the data chunk, because the data size is checked against the
 * frame size the format gave. During the walk the samples are only pointed at; they are copied out
 * after the last chunk, so a fault in a later chunk still rejects the file.
 */
#include "engine/audio/WavReader.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioError.h"

namespace engine {

namespace {

// Little-endian whatever the host's byte order: the bytes 0x34 0x12 give 0x1234. The caller has to
// have checked that two bytes are there.
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or more
// would be shifted into the sign bit.
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// KSDATAFORMAT_SUBTYPE_PCM, as stored (little-endian fields).
constexpr unsigned char kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                             0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Unprintable bytes become '?' so that the id can be shown in an error message. Read also matches
// chunks by this text, which works because neither id it looks for contains a '?'.
std::string FourCc(const unsigned char* p) {
    std::string s(reinterpret_cast<const char*>(p), 4);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) c = '?';
    return s;
}

[[noreturn]] void Fail(std::string_view source, const std::string& what) {
    throw AudioError(std::string(source) + ": " + what);
}

}  // namespace

std::shared_ptr<AudioClip> WavReader::Read(std::span<const unsigned char> bytes, std::string name,
                                           std::string_view source) {
    auto fail = [source](const std::string& what) { Fail(source, what); };
    const unsigned char* b = bytes.data();
    // The length test comes first, since the comparisons read up to byte 12.
    if (bytes.size() < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        fail("not a WAVE file (no RIFF/WAVE header)");
    // The RIFF size does not count the 8 bytes up to its own end. The sum is made in 64 bits, so a
    // size near 4 GiB does not wrap round to a small number.
    const std::uint64_t riffEnd = 8ull + U32(b + 4);
    if (riffEnd > bytes.size())
        fail("truncated: the header announces " + std::to_string(riffEnd) + " bytes, the file has " +
             std::to_string(bytes.size()));
    if (riffEnd < 12) fail("the RIFF size " + std::to_string(U32(b + 4)) + " is too small");

    bool haveFormat = false;
    std::uint16_t channels = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    const unsigned char* data = nullptr;
    std::uint32_t dataSize = 0;

    std::uint64_t at = 12;
    while (at < riffEnd) {
        if (riffEnd - at < 8) fail("truncated chunk header at byte " + std::to_string(at));
        const unsigned char* chunk = b + at;
        const std::string id = FourCc(chunk);
        const std::uint32_t size = U32(chunk + 4);
        const std::uint64_t body = at + 8;
        // Also a 64-bit sum, so a huge chunk size cannot wrap. Once this has passed, the whole
        // body lies inside the bytes.
        if (body + size > riffEnd)
            fail("truncated: chunk \"" + id + "\" at byte " + std::to_string(at) + " says " + std::to_string(size) +
                 " bytes, " + std::to_string(riffEnd - body) + " remain");
        const unsigned char* p = b + body;

        if (id == "fmt ") {
            if (haveFormat) fail("more than one \"fmt \" chunk");
            if (size < 16) fail("the \"fmt \" chunk has " + std::to_string(size) + " bytes, 16 are needed");
            std::uint16_t format = U16(p);
            channels = U16(p + 2);
            rate = U32(p + 4);
            const std::uint32_t byteRate = U32(p + 8);
            blockAlign = U16(p + 12);
            const std::uint16_t bits = U16(p + 14);
            if (format == kFormatExtensible) {
                // 40 is the 16 plain bytes, a 2-byte extension size and 22 bytes of extension, the
                // last 16 of which are the sub-format at offset 24.
                if (size < 40 || U16(p + 16) < 22) fail("the extensible \"fmt \" chunk is too short");
                const std::uint16_t validBits = U16(p + 18);
                if (std::memcmp(p + 24, kPcmSubFormat, 16) != 0)
                    fail("extensible format with a sub-format other than PCM");
                if (validBits != 16)
                    fail(std::to_string(validBits) + " valid bits per sample; only 16-bit PCM is read");
                // From here on an extensible chunk goes through the same checks as a plain one.
                format = kFormatPcm;
            }
            if (format != kFormatPcm)
                fail("sample format " + std::to_string(format) + (format == 3 ? " (float)" : "") +
                     "; only 16-bit PCM is read");
            if (bits != 16) fail(std::to_string(bits) + "-bit samples; only 16-bit PCM is read");
            if (channels < 1 || channels > 8) fail(std::to_string(channels) + " channels; 1..8 are read");
            if (rate < 1 || rate > 768000) fail("sample rate " + std::to_string(rate) + " is not 1..768000");
            // Stereo needs 2 * 2 = 4. With at least one channel blockAlign is at least 2, so the
            // remainder taken in the data branch does not divide by zero.
            if (blockAlign != channels * 2u)
                fail("block size " + std::to_string(blockAlign) + " does not match " + std::to_string(channels) +
                     " channels of 16 bits");
            // Within the limits above the product is at most 768000 * 16 = 12288000, which fits in
            // 32 bits.
            if (byteRate != rate * blockAlign)
                fail("byte rate " + std::to_string(byteRate) + " does not match the sample rate " +
                     std::to_string(rate));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) fail("the \"data\" chunk comes before the \"fmt \" chunk");
            if (data) fail("more than one \"data\" chunk");
            if (size % blockAlign != 0)
                fail("the data size " + std::to_string(size) + " is not a whole number of " +
                     std::to_string(blockAlign) + "-byte frames");
            if (size == 0) fail("the \"data\" chunk holds no samples");
            data = p;
            dataSize = size;
        }
        // A body of 5 bytes moves on by 6. If the last chunk lacks its padding byte, at ends one
        // past riffEnd and the loop still stops.
        at = body + size + (size & 1u);  // chunks are padded to an even size
    }
    if (!haveFormat) fail("no \"fmt \" chunk");
    if (!data) fail("no \"data\" chunk");

    std::vector<std::int16_t> samples(dataSize / 2);
    // Built from single bytes, so neither the host's byte order nor the alignment of data matters;
    // 0xFFFF becomes -1.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(U16(data + 2 * i));
    return AudioClip::Create(std::move(name), static_cast<int>(rate), channels, std::move(samples));
}

std::shared_ptr<AudioClip> WavReader::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AudioError(file.string() + ": cannot be opened");
    in.seekg(0, std::ios::end);
    // A failed tellg gives -1, which has to be caught before the casts to unsigned below would
    // make it a huge size.
    const std::streamoff size = in.tellg();
    if (size < 0) throw AudioError(file.string() + ": cannot be read");
    if (static_cast<std::uint64_t>(size) > kMaxFileBytes)
        throw AudioError(file.string() + ": " + std::to_string(size) + " bytes is more than a sound file may have");
    in.seekg(0);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) throw AudioError(file.string() + ": cannot be read");
    return Read(bytes, file.stem().string(), file.string());
}

}  // namespace engine
