/*
 * Keeps one process-wide set of edge insets and turns it into the rectangle that stays free of
 * them. Parse reads the insets from text and only fills its output; nothing takes effect until
 * SetInsets stores them and raises the version that layouts compare. RectIn works from the stored
 * insets on each call, so a new surface size needs no notification here.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>
#include <charconv>

#include "engine/render/Screen.h"

namespace engine {

void SafeArea::SetInsets(const SafeAreaInsets& insets) {
    const SafeAreaInsets next{std::max(insets.left, 0), std::max(insets.top, 0), std::max(insets.right, 0),
                              std::max(insets.bottom, 0)};
    // An equal set leaves the version alone, so followers do not lay out again for nothing.
    if (next == sInsets) return;
    sInsets = next;
    ++sVersion;
}

Rect SafeArea::RectIn(float width, float height) {
    width = std::max(width, 1.0f);
    height = std::max(height, 1.0f);
    auto axis = [](float size, float low, float high, float& start, float& length) {
        // Insets that would swallow the whole side keep their proportions and leave a pixel.
        const float sum = low + high;
        // For a side of 100 with insets 60 and 60, the sum 120 exceeds 99, k is 0.825, both shrink
        // to 49.5 and a length of 1 remains.
        if (sum > size - 1.0f) {
            const float k = sum > 0.0f ? (size - 1.0f) / sum : 0.0f;
            low *= k;
            high *= k;
        }
        start = low;
        length = size - low - high;
    };
    Rect r;
    axis(width, static_cast<float>(sInsets.left), static_cast<float>(sInsets.right), r.x, r.width);
    // The bottom inset is the low end because y grows upwards.
    axis(height, static_cast<float>(sInsets.bottom), static_cast<float>(sInsets.top), r.y, r.height);
    return r;
}

Rect SafeArea::rect() { return RectIn(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())); }

bool SafeArea::Parse(std::string_view text, SafeAreaInsets& out, std::string& error) {
    int values[4] = {0, 0, 0, 0};
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        // The fourth item runs to the end of the text, so a fifth value leaves a comma in it and
        // fails the full-match test below.
        const std::size_t end = i < 3 ? text.find(',', at) : text.size();
        if (end == std::string_view::npos) break;
        const std::string_view item = text.substr(at, end - at);
        int v = -1;
        const auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
        if (item.empty() || ec != std::errc() || p != item.data() + item.size() || v < 0 || v > 10000) {
            error = "the safe area wants four pixel insets from 0 to 10000 as left,top,right,bottom, not \"" +
                    std::string(text) + "\"";
            return false;
        }
        values[i] = v;
        at = end + 1;
        if (i == 3) {
            out = {values[0], values[1], values[2], values[3]};
            return true;
        }
    }
    error = "the safe area wants four pixel insets from 0 to 10000 as left,top,right,bottom, not \"" +
            std::string(text) + "\"";
    return false;
}

void SafeArea::Reset() {
    sInsets = {};
    ++sVersion;
}

}  // namespace engine
