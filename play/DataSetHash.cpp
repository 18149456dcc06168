/*
 * Computes a fingerprint of the files directly in the data set's Chart folder, as 16 hex digits.
 * The files are listed and sorted, then each one's name, bytes and length go into one running
 * 64-bit FNV-1a hash. A failure to list or read, or an empty folder, fills the error and gives no
 * hash.
 */
#include "play/DataSetHash.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace loglark_play {

namespace {

constexpr std::uint64_t kOffset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kPrime = 0x100000001b3ULL;

void Mix(std::uint64_t& h, const char* data, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        // Through unsigned char, since a signed one would extend its sign into the upper bits and
        // change the result.
        h ^= static_cast<unsigned char>(data[i]);
        h *= kPrime;
    }
}

}  // namespace

std::optional<std::string> DataSetHash::Of(const std::string& dataDir, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path chart = fs::path(dataDir) / "Chart";
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(chart, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    if (ec) {
        error = chart.string() + ": cannot list the data tables: " + ec.message();
        return std::nullopt;
    }
    if (files.empty()) {
        error = chart.string() + ": no data tables there";
        return std::nullopt;
    }
    // Directory order is unspecified, and the hash depends on order.
    std::sort(files.begin(), files.end());
    std::uint64_t h = kOffset;
    std::vector<char> buf(1 << 16);
    for (const fs::path& f : files) {
        const std::string name = f.filename().string();
        Mix(h, name.data(), name.size() + 1);  // with its terminator, so names and bytes cannot run together
        std::ifstream in(f, std::ios::binary);
        if (!in) {
            error = f.string() + ": cannot read it";
            return std::nullopt;
        }
        std::uint64_t size = 0;
        while (in) {
            in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
            // The last read usually falls short and ends the loop, but its bytes still count.
            const auto n = static_cast<std::size_t>(in.gcount());
            Mix(h, buf.data(), n);
            size += n;
        }
        if (in.bad()) {
            error = f.string() + ": cannot read it";
            return std::nullopt;
        }
        char le[8];
        // Lowest byte first on every machine: a size of 258 gives 2, 1, then zeros.
        for (int i = 0; i < 8; ++i) le[i] = static_cast<char>((size >> (8 * i)) & 0xff);
        Mix(h, le, sizeof le);
    }
    static const char* kHex = "0123456789abcdef";
    std::string out(16, '0');
    // Filled from the right, so leading zeros stay.
    for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<std::size_t>(i)] = kHex[h & 0xf];
    return out;
}

}  // namespace loglark_play
