/*
 * Turns a bottom-up RGBA buffer into a PNG: check the size, flip the rows, let stb encode through
 * a callback, then rename. The callback cannot return an error, so FileSink carries it back to
 * Write. Once the temporary file is open, a step that fails removes it before returning.
 */
#include "engine/backend/sdl/PngWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

// The implementation comes from Debian's libstb.
#include <stb_image_write.h>

namespace engine {

namespace {
struct FileSink {
    std::FILE* file;
    bool failed;
};

// A short write sets the flag for good, and later chunks are dropped instead of leaving a gap.
void WriteToFile(void* context, void* data, int size) {
    auto* sink = static_cast<FileSink*>(context);
    if (sink->failed || size <= 0) return;
    if (std::fwrite(data, 1, static_cast<std::size_t>(size), sink->file) != static_cast<std::size_t>(size))
        sink->failed = true;
}
}  // namespace

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                      std::string& error) {
    // Computed before the range check, but a negative size is rejected below by its sign before
    // the wrapped product is compared.
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    if (width <= 0 || height <= 0 || rgba.size() < expected) {
        error = "screenshot \"" + path + "\": no image to write (" + std::to_string(width) + "x" +
                std::to_string(height) + ")";
        return false;
    }
    const std::string temp = path + ".part";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        error = "screenshot \"" + path + "\": cannot write: " + std::strerror(errno);
        return false;
    }
    FileSink sink{file, false};
    // PNG rows go top-down.
    const std::size_t stride = static_cast<std::size_t>(width) * 4u;
    std::vector<std::uint8_t> topDown(expected);
    for (int y = 0; y < height; ++y)
        std::memcpy(topDown.data() + static_cast<std::size_t>(y) * stride,
                    rgba.data() + static_cast<std::size_t>(height - 1 - y) * stride, stride);
    const int ok = stbi_write_png_to_func(WriteToFile, &sink, width, height, 4, topDown.data(), static_cast<int>(stride));
    // Closing flushes buffered bytes, so a full disk may show only here; it must also come before
    // the remove or rename.
    const bool closed = std::fclose(file) == 0;
    if (!ok || sink.failed || !closed) {
        error = "screenshot \"" + path + "\": writing failed (disk full or the folder is gone?)";
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "screenshot \"" + path + "\": cannot replace the file: " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
