/*
 * Computes the usable part of a surface from two sets of edge insets, the notch's and the docked
 * strips'. ScreenIn takes off the docked edges, and RectIn then takes the remaining notch insets
 * off that result, so an edge is never counted twice. Both sets are shared static state, and
 * sVersion tells followers when to lay out again.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>
#include <charconv>

#include "engine/render/Screen.h"

namespace engine {

namespace {

SafeAreaInsets NotNegative(const SafeAreaInsets& i) {
    return {std::max(i.left, 0), std::max(i.top, 0), std::max(i.right, 0), std::max(i.bottom, 0)};
}

// One axis of `size` pixels less `low` and `high`: insets that would swallow it keep their
// proportions and leave a pixel.
void Axis(float size, float low, float high, float& start, float& length) {
    const float sum = low + high;
    if (sum > size - 1.0f) {
        // For size 100 with insets 150 and 50, k is 99 / 200 = 0.495, giving 74.25 and 24.75 and a
        // length of 1.
        const float k = sum > 0.0f ? (size - 1.0f) / sum : 0.0f;
        low *= k;
        high *= k;
    }
    start = low;
    length = size - low - high;
}

// A docked strip takes the notch's inset of its edge with it.
float Cut(int notch, int strip) { return strip > 0 ? static_cast<float>(notch + strip) : 0.0f; }

}  // namespace

void SafeArea::SetInsets(const SafeAreaInsets& insets) {
    const SafeAreaInsets next = NotNegative(insets);
    // Compared after clamping, so an equal setting doesn't bump the version and cause a new
    // layout.
    if (next == sInsets) return;
    sInsets = next;
    ++sVersion;
}

void SafeArea::SetDocked(const SafeAreaInsets& strips) {
    const SafeAreaInsets next = NotNegative(strips);
    if (next == sDocked) return;
    sDocked = next;
    ++sVersion;
}

Rect SafeArea::ScreenIn(float width, float height) {
    width = std::max(width, 1.0f);
    height = std::max(height, 1.0f);
    Rect r;
    Axis(width, Cut(sInsets.left, sDocked.left), Cut(sInsets.right, sDocked.right), r.x, r.width);
    Axis(height, Cut(sInsets.bottom, sDocked.bottom), Cut(sInsets.top, sDocked.top), r.y, r.height);
    return r;
}

Rect SafeArea::RectIn(float width, float height) {
    // Inside the windows' screen: the notch's insets of the edges no strip is docked at.
    const Rect screen = ScreenIn(width, height);
    // Height 1000, notch 30 on top and 20 at the bottom, strip 50 on top: ScreenIn leaves 0 to
    // 920, and only the bottom notch remains here, giving y 20 and height 900.
    auto rest = [](int notch, int strip) { return strip > 0 ? 0.0f : static_cast<float>(notch); };
    Rect r;
    Axis(screen.width, rest(sInsets.left, sDocked.left), rest(sInsets.right, sDocked.right), r.x, r.width);
    Axis(screen.height, rest(sInsets.bottom, sDocked.bottom), rest(sInsets.top, sDocked.top), r.y, r.height);
    r.x += screen.x;
    r.y += screen.y;
    return r;
}

Rect SafeArea::rect() { return RectIn(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())); }

bool SafeArea::Parse(std::string_view text, SafeAreaInsets& out, std::string& error) {
    int values[4] = {0, 0, 0, 0};
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        // The last item takes all the remaining text, so a fifth number leaves a comma in it and
        // fails the full-match check below.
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
    sDocked = {};
    ++sVersion;
}

}  // namespace engine
