#pragma once
// Writes RGBA images as PNG files (screenshots).

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PngWriter {
public:
    // `rgba` holds width * height pixels, bottom row first (as OpenGL reads them). The file is
    // written beside the target and renamed over it, so a failed write never leaves half a file.
    // Returns false with a message naming the path when the file cannot be written.
    static bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                      std::string& error);
};

}  // namespace engine
