#pragma once
// FontTextMeasurer: the UI's text measurements taken from the installed fonts, so that layouts,
// alignment and preferred widths match what the renderer draws.

#include <cstdint>
#include <unordered_map>

#include "engine/backend/sdl/text/TextShaper.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

class FontTextMeasurer final : public TextMeasurer {
public:
    explicit FontTextMeasurer(TextShaper& shaper);

    float Advance(char32_t codePoint, int fontSize, FontStyle style) const override;
    // Line metrics of the Latin face, which every script's line shares, at most kMaxLineEm
    // from line to line.
    float Ascent(int fontSize) const override;
    float Descent(int fontSize) const override;

    static constexpr float kMaxLineEm = 1.2f;

private:
    TextShaper& mShaper;
    mutable std::unordered_map<std::uint64_t, float> mAdvanceEm;
    float mAscentEm = 0.9f;
    float mDescentEm = 0.25f;
};

}  // namespace engine
