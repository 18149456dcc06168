// The home-screen icons: a tile has clear rounded corners and a full-bleed icon fills its square
// (a launcher cuts its own shape out of it, so a clear corner would show as a hole), the lark
// stays inside the part every launcher's mask keeps, and the files are the ones a manifest names.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>

#include "content/ui/AppIcon.h"

namespace {

using loglark_content::AppIcon;
using loglark_content::Painter;

// The share of a square's pixels in [x0, x1) x [y0, y1) (fractions of the side) unlike `ground`.
float Drawn(const Painter& p, float x0, float y0, float x1, float y1, const engine::Color& ground) {
    int count = 0, total = 0;
    for (int y = static_cast<int>(y0 * p.height()); y < static_cast<int>(y1 * p.height()); ++y)
        for (int x = static_cast<int>(x0 * p.width()); x < static_cast<int>(x1 * p.width()); ++x) {
            const engine::Color c = p.Get(x, y);
            ++total;
            if (std::fabs(c.r - ground.r) + std::fabs(c.g - ground.g) + std::fabs(c.b - ground.b) > 0.05f) ++count;
        }
    return total ? static_cast<float>(count) / static_cast<float>(total) : 0.0f;
}

TEST(AppIcon, ATileHasClearCornersAndAFullBleedIconFillsItsSquare) {
    for (const int size : {48, 192, 512}) {
        SCOPED_TRACE(size);
        const Painter tile = AppIcon::Paint(size, AppIcon::Shape::Tile);
        const Painter full = AppIcon::Paint(size, AppIcon::Shape::FullBleed);
        ASSERT_EQ(tile.width(), size);
        ASSERT_EQ(full.height(), size);
        const int last = size - 1;
        for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
            EXPECT_EQ(tile.Get(x, y).a, 0.0f) << x << "," << y;
            EXPECT_EQ(full.Get(x, y).a, 1.0f) << x << "," << y;
        }
        for (int y = 0; y < size; y += 7)
            for (int x = 0; x < size; x += 7) ASSERT_EQ(full.Get(x, y).a, 1.0f) << x << "," << y;
        EXPECT_EQ(tile.Get(size / 2, size / 2).a, 1.0f);
    }
}

TEST(AppIcon, TheLarkStaysInsideWhatACircularMaskKeeps) {
    // A launcher's circle keeps a disc of 0.4 of the side round the middle: outside it (the
    // corners' band) there is only sky and forest, so the outline of the log never reaches it.
    const Painter full = AppIcon::Paint(256, AppIcon::Shape::FullBleed);
    int inkOutside = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const float dx = (x + 0.5f) / 256.0f - 0.5f, dy = (y + 0.5f) / 256.0f - 0.5f;
            if (std::sqrt(dx * dx + dy * dy) <= 0.4f) continue;
            const engine::Color c = full.Get(x, y);
            // The motif's dark outline (#3A2416) is the one colour the sky and forest never have.
            if (c.r < 0.30f && c.g < 0.20f && c.b < 0.15f) ++inkOutside;
        }
    EXPECT_EQ(inkOutside, 0);
    EXPECT_GT(Drawn(full, 0.35f, 0.35f, 0.65f, 0.65f, full.Get(2, 2)), 0.9f);
}

TEST(AppIcon, TheFilesAreTheSizesPhonesAskForEachNamedOnce) {
    std::set<std::string> names, kinds;
    bool turn = false;
    for (const AppIcon::File& f : AppIcon::Files()) {
        EXPECT_TRUE(names.insert(f.name).second) << f.name;
        kinds.insert(std::to_string(f.size) + (f.shape == AppIcon::Shape::FullBleed ? " full" : " tile"));
        turn = turn || f.turnPhone;
        const Painter p = AppIcon::PaintFile(f);
        EXPECT_EQ(p.width(), f.size) << f.name;
        EXPECT_EQ(p.height(), f.size) << f.name;
    }
    for (const char* wanted : {"192 tile", "512 tile", "192 full", "512 full", "180 full"})
        EXPECT_TRUE(kinds.count(wanted)) << wanted;
    EXPECT_TRUE(turn);
    EXPECT_THROW(AppIcon::Paint(8, AppIcon::Shape::Tile), std::invalid_argument);
    EXPECT_THROW(AppIcon::Paint(2048, AppIcon::Shape::FullBleed), std::invalid_argument);
    EXPECT_THROW(AppIcon::TurnPhone(0), std::invalid_argument);
}

TEST(AppIcon, ThePictureOfTheTurnedPhoneIsItsScreenOnItsSide) {
    const Painter p = AppIcon::TurnPhone(320);
    // Wider than tall: the phone drawn bright lies on its side, its screen the title's sky.
    const auto opaque = [&](float x0, float y0, float x1, float y1) {
        int n = 0, all = 0;
        for (int y = static_cast<int>(y0 * 320); y < static_cast<int>(y1 * 320); ++y)
            for (int x = static_cast<int>(x0 * 320); x < static_cast<int>(x1 * 320); ++x, ++all)
                n += p.Get(x, y).a > 0.9f;
        return static_cast<float>(n) / static_cast<float>(all);
    };
    EXPECT_GT(opaque(0.22f, 0.38f, 0.78f, 0.62f), 0.95f);
    EXPECT_EQ(opaque(0.02f, 0.40f, 0.12f, 0.60f), 0.0f) << "nothing bright beside it";
    EXPECT_EQ(p.Get(0, 0).a, 0.0f);
    const engine::Color screen = p.Get(160, 160);
    EXPECT_GT(screen.b, screen.r + 0.1f) << "the sky on its screen";
}

}  // namespace
