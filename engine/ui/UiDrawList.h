#pragma once
// UiDrawList: what one canvas draws this frame, in order (later items on top): quads of
// images and raw images, and runs of text, each with its world corners, final colour (the
// canvas groups' alpha multiplied in), texture and texture rectangle.
//
// For a screen-space overlay canvas world units are screen pixels (origin bottom-left); for a
// camera canvas the corners are in the world the canvas's camera looks at. The list keeps its
// storage from frame to frame; walking it allocates nothing. Its pointers and texts belong to
// the graphics: read it right after UiSystem::Layout, before objects are destroyed.

#include <array>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

class Graphic;
class Texture;

enum class UiDrawKind { Image, RawImage, Text };

struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Image;
    const Graphic* graphic = nullptr;
    // World corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> corners{};
    // The part of the texture drawn, normalised (0..1 is the whole texture; beyond it the
    // texture repeats if its wrap mode says so). uv.x, uv.y is the bottom-left corner.
    Rect uv{0, 0, 1, 1};
    Color color{1, 1, 1, 1};
    // Null: a plain quad of the colour.
    const Texture* texture = nullptr;

    // Text runs: the characters (UTF-8, one line), the font size in canvas units and the
    // style. The corners are the run's box: from its descent below the baseline to its ascent
    // above it (as the text measurer gives them), so the baseline is at ascent / (ascent +
    // descent) from the top.
    std::string_view text;
    int fontSize = 0;
    FontStyle style = FontStyle::Normal;
    float ascent = 0;
    float descent = 0;
};

class UiDrawList {
public:
    const std::vector<UiDrawItem>& items() const { return mItems; }
    std::size_t size() const { return mItems.size(); }
    bool empty() const { return mItems.empty(); }
    const UiDrawItem& operator[](std::size_t i) const { return mItems[i]; }
    auto begin() const { return mItems.begin(); }
    auto end() const { return mItems.end(); }

    void Clear() { mItems.clear(); }
    // A quad of `local` (the graphic's local coordinates) placed by `toWorld`.
    UiDrawItem& AddQuad(UiDrawKind kind, const Graphic* graphic, const Matrix4x4& toWorld, const Rect& local,
                        const Rect& uv, const Color& color, const Texture* texture);

private:
    std::vector<UiDrawItem> mItems;
};

}  // namespace engine
