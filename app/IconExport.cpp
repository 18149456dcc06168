/*
 * Paints every picture in AppIcon's file list, writes each as a PNG into one folder, and finishes
 * with icons.json describing them. The loop gathers the JSON entries as text in two strings, one
 * for the icons array and one for the pictures object, so the index is written only after all PNGs
 * succeeded. A failure throws and leaves the files already written in place.
 */
#include "app/IconExport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/ui/AppIcon.h"
#include "engine/backend/sdl/images/PngWriter.h"

namespace loglark_app {

namespace {

using loglark_content::AppIcon;

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Alpha is dropped. The buffer holds '#', six digits and the terminator; (1, 0.5, 0) gives
// #ff8000.
std::string Hex(const engine::Color& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", Byte(c.r), Byte(c.g), Byte(c.b));
    return text;
}

}  // namespace

int ExportIcons(const std::filesystem::path& dir, std::ostream& log) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) throw std::runtime_error("--export-icons: cannot make " + dir.string() + ": " + ec.message());
    std::string icons;
    std::string pictures;
    int written = 0;
    for (const AppIcon::File& f : AppIcon::Files()) {
        const loglark_content::Painter picture = AppIcon::PaintFile(f);
        std::vector<std::uint8_t> rgba;
        rgba.reserve(static_cast<std::size_t>(f.size) * static_cast<std::size_t>(f.size) * 4);
        // Rows run outermost, so pixel (x, y) starts at byte (y * size + x) * 4.
        for (int y = 0; y < f.size; ++y)
            for (int x = 0; x < f.size; ++x) {
                const engine::Color c = picture.Get(x, y);
                for (const float v : {c.r, c.g, c.b, c.a}) rgba.push_back(Byte(v));
            }
        std::string error;
        if (!engine::PngWriter::Write((dir / f.name).string(), f.size, f.size, rgba, error))
            throw std::runtime_error("--export-icons: " + error);
        ++written;
        log << f.name << " " << f.size << "x" << f.size << "\n";
        const std::string size = std::to_string(f.size) + "x" + std::to_string(f.size);
        if (f.turnPhone) {
            // Names go into the JSON unescaped, so they must hold no quote or backslash.
            pictures += std::string(pictures.empty() ? "" : ",\n") + "    \"turn-phone\": \"" + f.name + "\"";
        } else if (f.name == "apple-touch-icon.png") {
            pictures += std::string(pictures.empty() ? "" : ",\n") + "    \"apple-touch-icon\": \"" + f.name + "\"";
        } else {
            icons += std::string(icons.empty() ? "" : ",\n") + "    {\"src\": \"" + f.name + "\", \"sizes\": \"" +
                     size + "\", \"type\": \"image/png\", \"purpose\": \"" +
                     (f.shape == AppIcon::Shape::FullBleed ? "maskable" : "any") + "\"}";
        }
    }
    const std::filesystem::path json = dir / "icons.json";
    std::ofstream out(json, std::ios::trunc);
    out << "{\n  \"theme_color\": \"" << Hex(AppIcon::ThemeColor()) << "\",\n  \"background_color\": \""
        << Hex(AppIcon::BackgroundColor()) << "\",\n  \"icons\": [\n"
        << icons << "\n  ],\n  \"pictures\": {\n"
        << pictures << "\n  }\n}\n";
    // Closing flushes, so a failed last write shows in the check below.
    out.close();
    if (!out) throw std::runtime_error("--export-icons: cannot write " + json.string());
    return written;
}

}  // namespace loglark_app
