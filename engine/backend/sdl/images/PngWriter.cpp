/*
 * Checks the image, flips it to top row first, and lets stb encode it into an OutputFile piece by
 * piece through WriteToFile. The file counts as written only after Commit succeeds, which is why
 * that is the last step.
 */
#include "engine/backend/sdl/images/PngWriter.h"

#include <cstring>
#include <string_view>

#include "engine/platform/OutputFile.h"

// The implementation comes from Debian's libstb.
#include <stb_image_write.h>

namespace engine {

namespace {
void WriteToFile(void* context, void* data, int size) {
    if (size <= 0) return;
    static_cast<OutputFile*>(context)->Write(
        std::string_view(static_cast<const char*>(data), static_cast<std::size_t>(size)));
}
}  // namespace

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                      std::string& error) {
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    // A negative size makes expected meaningless, so the signs are tested first. A buffer larger
    // than needed is accepted and its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < expected) {
        error = "screenshot \"" + path + "\": no image to write (" + std::to_string(width) + "x" +
                std::to_string(height) + ")";
        return false;
    }
    std::string why;
    const auto file = OutputFile::Create(path, why, "the picture");
    if (!file) {
        error = why;
        return false;
    }
    // PNG rows go top-down.
    const std::size_t stride = static_cast<std::size_t>(width) * 4u;
    std::vector<std::uint8_t> topDown(expected);
    // With height 3, output row 0 is copied from input row 2, row 1 from row 1 and row 2 from row
    // 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(topDown.data() + static_cast<std::size_t>(y) * stride,
                    rgba.data() + static_cast<std::size_t>(height - 1 - y) * stride, stride);
    if (!stbi_write_png_to_func(WriteToFile, file.get(), width, height, 4, topDown.data(), static_cast<int>(stride))) {
        error = "cannot write the picture " + path + ": the image could not be encoded";
        return false;  // the partial file goes with `file`
    }
    if (!file->Commit(why)) {
        error = why;
        return false;
    }
    return true;
}

}  // namespace engine
