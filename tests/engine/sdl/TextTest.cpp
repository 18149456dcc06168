// Fonts, shaping, measuring and the glyph atlas, without a GL context.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/backend/sdl/text/FontLibrary.h"
#include "engine/backend/sdl/text/FontTextMeasurer.h"
#include "engine/backend/sdl/text/GlyphAtlas.h"
#include "engine/backend/sdl/text/TextShaper.h"
#include "engine/platform/Device.h"
#include "engine/rendertest/RenderTestScene.h"
#include "engine/ui/Utf8.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;

// Each test gets a font library and a shaper of its own, so a test may change font requests or the
// Han script without touching the next one.
class TextTest : public loglark_test::EngineTest {
protected:
    void SetUp() override {
        loglark_test::EngineTest::SetUp();
        fonts = std::make_unique<FontLibrary>();
        // The skip returns from SetUp with shaper still null. That is harmless because GoogleTest
        // does not run the body of a test that was skipped in SetUp.
        if (!fonts->available()) GTEST_SKIP() << "no fonts installed";
        shaper = std::make_unique<TextShaper>(*fonts);
    }
    std::unique_ptr<FontLibrary> fonts;
    // Declared after fonts and therefore destroyed before it, as it was built on that library.
    std::unique_ptr<TextShaper> shaper;
    // Output of Shape, reused from call to call. Tests read glyphs[0] after each call, so Shape
    // has to replace the old contents and not append.
    std::vector<ShapedGlyph> glyphs;
};

TEST_F(TextTest, EachScriptGetsItsPreferredFamilyAndEveryLanguageItsGlyphs) {
    const struct {
        FontScript script;
        const char* family;
    } cases[] = {
        {FontScript::Latin, "Noto Sans"},           {FontScript::SimplifiedChinese, "Noto Sans CJK SC"},
        {FontScript::Japanese, "Noto Sans CJK JP"}, {FontScript::Korean, "Noto Sans CJK KR"},
        {FontScript::Thai, "Noto Sans Thai"},
    };
    // Fontconfig on the desktop; font files by name as on phones.
    for (const FontFinder::Method method : {FontFinder::Method::Fontconfig, FontFinder::Method::FontFiles}) {
        FontLibrary library(method);
        // The library may settle on another method than the one asked for. That is accepted only
        // where font files are the default anyway, and this round is then left out so the same
        // method is not tested twice.
        if (library.method() != method) {
            EXPECT_EQ(FontFinder::DefaultMethod(), FontFinder::Method::FontFiles) << "a build without fontconfig";
            continue;
        }
        const char* how = method == FontFinder::Method::Fontconfig ? "fontconfig" : "font files";
        for (const auto& c : cases) {
            FontFace* face = library.Face(c.script);
            ASSERT_NE(face, nullptr) << FontLibrary::ScriptName(c.script) << " by " << how;
            EXPECT_EQ(face->family(), c.family) << FontLibrary::ScriptName(c.script) << " by " << how;
            // The request's sample holds characters of the script, and the chosen face must have
            // all of them, not just the right family name.
            for (char32_t cp : FontLibrary::DefaultRequest(c.script).sample) EXPECT_TRUE(face->HasGlyph(cp));
        }
        EXPECT_TRUE(library.Face(FontScript::Latin, FontStyle::Bold) != library.Face(FontScript::Latin)) << how;
        EXPECT_TRUE(library.warnings().empty()) << how;
        TextShaper lineShaper(library);
        for (const auto& line : RenderTestNames::kLines) {
            const float width = lineShaper.Shape(line.text, 32.0f, FontStyle::Normal, glyphs);
            // At size 32 this asks for more than one em, so a line that collapsed to a single
            // glyph or to nothing is noticed.
            EXPECT_GT(width, 32.0f) << line.code;
            ASSERT_FALSE(glyphs.empty()) << line.code;
            // Glyph 0 is the font's "missing glyph" box. The cluster is a byte offset into the
            // UTF-8 text and leads to the character at fault.
            for (const ShapedGlyph& g : glyphs)
                EXPECT_NE(g.glyph, 0u) << line.code << ": a missing glyph at byte " << g.cluster << " by " << how;
        }
    }
}

TEST_F(TextTest, HanTakesTheFaceOfTheTextAroundIt) {
    // 丸 alone is Chinese; next to kana it is Japanese; next to Hangul, Korean.
    shaper->Shape("丸", 20.0f, FontStyle::Normal, glyphs);
    EXPECT_EQ(glyphs[0].face, fonts->Face(FontScript::SimplifiedChinese));
    shaper->Shape("丸太を", 20.0f, FontStyle::Normal, glyphs);
    EXPECT_EQ(glyphs[0].face, fonts->Face(FontScript::Japanese));
    // The Hangul stands behind a space, so the search for a neighbouring script has to look past
    // characters that have none.
    shaper->Shape("丸 한", 20.0f, FontStyle::Normal, glyphs);
    EXPECT_EQ(glyphs[0].face, fonts->Face(FontScript::Korean));
    // The same lone character gave the Chinese face above. The language setting decides only where
    // the text around it does not.
    shaper->SetHanScript(TextShaper::HanScriptForLanguage(SystemLanguage::Japanese));
    shaper->Shape("丸", 20.0f, FontStyle::Normal, glyphs);
    EXPECT_EQ(glyphs[0].face, fonts->Face(FontScript::Japanese));
}

TEST_F(TextTest, ThaiMarksStackOnTheirConsonant) {
    // ท + ่ (tone mark above) + อ + น: the mark takes no room and sits over the ท.
    const std::string text = "ท่อน";
    shaper->Shape(text, 40.0f, FontStyle::Normal, glyphs);
    // Four code points give four glyphs, though the text is 12 bytes long, as each Thai character
    // takes 3 bytes in UTF-8.
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(glyphs[0].face->family(), "Noto Sans Thai");
    EXPECT_GT(glyphs[0].advance, 10.0f);
    EXPECT_FLOAT_EQ(glyphs[1].advance, 0.0f);
    EXPECT_LT(glyphs[1].x, glyphs[0].x + glyphs[0].advance);
    EXPECT_EQ(glyphs[1].cluster, glyphs[0].cluster) << "the mark belongs to its consonant's cluster";
}

TEST_F(TextTest, DigitsAndPunctuationStayInTheRunOfTheirText) {
    // The Korean face has digits of its own, so the line stays one run in one face.
    shaper->Shape("통나무 25개!", 30.0f, FontStyle::Normal, glyphs);
    // A set of face pointers: one entry means that letters, digits, space and exclamation mark
    // were all shaped with the same face.
    std::set<FontFace*> faces;
    for (const auto& g : glyphs) faces.insert(g.face);
    EXPECT_EQ(faces.size(), 1u);
    EXPECT_EQ(*faces.begin(), fonts->Face(FontScript::Korean));
    // Leading punctuation takes the script that follows it.
    shaper->Shape("“통나무”", 30.0f, FontStyle::Normal, glyphs);
    EXPECT_EQ(glyphs.front().face, fonts->Face(FontScript::Korean));
}

TEST_F(TextTest, CharactersTheFaceLacksComeFromAnotherFont) {
    // A Latin line with a CJK word and an arrow that Noto Sans does not have.
    shaper->Shape("Go 金 \u2192 now", 24.0f, FontStyle::Normal, glyphs);
    FontFace* latin = fonts->Face(FontScript::Latin);
    int foreign = 0;
    for (const auto& g : glyphs) {
        EXPECT_NE(g.glyph, 0u);
        if (g.face != latin) ++foreign;
    }
    // The Han character alone makes this at least one. The exact count is left open, since it
    // depends on which installed fonts have the arrow.
    EXPECT_GE(foreign, 1);
}

TEST_F(TextTest, AMissingFamilyFallsBackWithOneWarning) {
    loglark_test::LogCapture log;
    // The family does not exist, so only the language and the sample characters, a consonant and a
    // tone mark, are left to find a substitute by.
    fonts->SetRequest(FontScript::Thai, {{"No Such Family"}, "th", U"\u0e01\u0e49"});
    FontFace* thai = fonts->Face(FontScript::Thai);
    ASSERT_NE(thai, nullptr);
    EXPECT_TRUE(thai->HasGlyph(U'\u0e01'));
    ASSERT_EQ(fonts->warnings().size(), 1u);
    EXPECT_NE(fonts->warnings()[0].find("No Such Family"), std::string::npos) << fonts->warnings()[0];
    // The other styles and later lookups say nothing more.
    fonts->Face(FontScript::Thai, FontStyle::Bold);
    fonts->Face(FontScript::Thai);
    shaper->Shape("แตะ", 20.0f, FontStyle::Bold, glyphs);
    // Bold, a repeated lookup and shaping all go through the replaced request, yet the count stays
    // at one: the warning belongs to the script, not to each lookup.
    EXPECT_EQ(fonts->warnings().size(), 1u);
    // The warning also goes to the log, so the capture has to exist before the first lookup of the
    // face.
    EXPECT_TRUE(log.Contains("No Such Family"));
}

TEST_F(TextTest, AScriptNoFontHasStillDrawsSomethingAndWarns) {
    // U+10FFFD is a private use character that ordinary fonts do not have. With no language given
    // either, no substitute qualifies and the lookup ends at the Latin face.
    fonts->SetRequest(FontScript::Korean, {{"No Such Family"}, "", U"\U0010FFFD"});
    FontFace* face = fonts->Face(FontScript::Korean);
    EXPECT_EQ(face, fonts->Face(FontScript::Latin));
    EXPECT_EQ(fonts->warnings().size(), 1u);
    // Hangul still finds a face that has it, one character at a time.
    shaper->Shape("한국", 20.0f, FontStyle::Normal, glyphs);
    for (const auto& g : glyphs) EXPECT_NE(g.glyph, 0u);
}

TEST_F(TextTest, MissingStylesAreMadeUp) {
    FontFace* italicHan = fonts->Face(FontScript::SimplifiedChinese, FontStyle::Italic);
    ASSERT_NE(italicHan, nullptr);
    // The CJK family brings no italic of its own, so the face is marked for slanting when it is
    // drawn.
    EXPECT_TRUE(italicHan->syntheticItalic());
    FontFace* boldLatin = fonts->Face(FontScript::Latin, FontStyle::Bold);
    ASSERT_NE(boldLatin, nullptr);
    EXPECT_FALSE(boldLatin->syntheticBold()) << "Noto Sans has a real bold";
    EXPECT_NE(boldLatin, fonts->Face(FontScript::Latin));
}

TEST_F(TextTest, MeasurerAgreesWithTheShaper) {
    FontTextMeasurer measurer(*shaper);
    EXPECT_GT(measurer.Advance(U'W', 20, FontStyle::Normal), measurer.Advance(U'i', 20, FontStyle::Normal));
    // A Han character fills a square of one em, so at size 20 it advances by about 20.
    EXPECT_NEAR(measurer.Advance(U'\u4e2d', 20, FontStyle::Normal), 20.0f, 0.5f);
    EXPECT_FLOAT_EQ(measurer.Advance(U'\u0e48', 20, FontStyle::Normal), 0.0f);  // Thai tone mark
    EXPECT_FLOAT_EQ(measurer.Advance(U'\n', 20, FontStyle::Normal), 0.0f);
    // Advances grow in step with the size, which would fail if they were rounded to whole pixels
    // at each size.
    EXPECT_NEAR(measurer.Advance(U'a', 40, FontStyle::Normal), 2.0f * measurer.Advance(U'a', 20, FontStyle::Normal),
                1e-4f);
    EXPECT_GT(measurer.Ascent(20), measurer.Descent(20) * 2.0f);
    EXPECT_GT(measurer.LineHeight(20), 20.0f);
    EXPECT_LE(measurer.LineHeight(20), 20.0f * FontTextMeasurer::kMaxLineEm + 1e-4f);
    // Laid out with the measurer, a line is as wide as the shaper makes it (kerning aside).
    for (const auto& line : RenderTestNames::kLines) {
        float measured = 0;
        // Byte position in the line; Utf8::Next moves it past each character, so the loop adds up
        // code points and not bytes.
        std::size_t i = 0;
        while (i < line.text.size()) measured += measurer.Advance(Utf8::Next(line.text, i), 28, FontStyle::Normal);
        const float shaped = shaper->Shape(line.text, 28.0f, FontStyle::Normal, glyphs);
        EXPECT_NEAR(measured, shaped, 0.03f * shaped) << line.code;
    }
}

class GlyphAtlasTest : public TextTest {};

TEST_F(GlyphAtlasTest, GlyphsAreDrawnOnceAndMarkTheirRows) {
    GlyphAtlas atlas(256, 2);
    FontFace* face = fonts->Face(FontScript::Latin);
    const std::uint32_t a = face->GlyphIndex(U'A');
    const AtlasGlyph* g = atlas.Get(*face, a, 32);
    ASSERT_NE(g, nullptr);
    EXPECT_GT(g->width, 10);
    EXPECT_GT(g->height, 15);
    EXPECT_GT(g->top, 15);  // a capital stands on the baseline
    // The same face, glyph and size give the same entry back, and the count stays at one. Size 33
    // below must give another, so the size is part of the key. As g is still read after later
    // calls, entries must not move when new ones are added.
    EXPECT_EQ(atlas.Get(*face, a, 32), g);
    EXPECT_EQ(atlas.glyphCount(), 1);
    EXPECT_NE(atlas.Get(*face, a, 33), g);
    int first = 0, last = 0;
    // The range is half open: a glyph at y = 1 with a height of 24 needs last to be at least 25.
    // It may reach further, because the glyph of size 33 may lie on the same page.
    atlas.DirtyRows(g->page, first, last);
    EXPECT_LE(first, g->y);
    EXPECT_GE(last, g->y + g->height);
    // Ink where the glyph is, nothing around it.
    const auto& px = atlas.pagePixels(g->page);
    int ink = 0;
    // A page holds one coverage byte per pixel in rows of 256, the side given to the constructor,
    // so this sum must change along with it.
    for (int y = g->y; y < g->y + g->height; ++y)
        for (int x = g->x; x < g->x + g->width; ++x)
            ink += px[static_cast<std::size_t>(y) * 256u + static_cast<std::size_t>(x)] > 128;
    EXPECT_GT(ink, 20);
    atlas.MarkUploaded(g->page);
    atlas.DirtyRows(g->page, first, last);
    // An empty range, first equal to last, means that nothing is left to upload.
    EXPECT_EQ(first, last);
    // A blank takes no room.
    const AtlasGlyph* space = atlas.Get(*face, face->GlyphIndex(U' '), 32);
    // A blank still gets an entry. Null is the answer for a full atlas, so the two must stay
    // apart.
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->width, 0);
}

TEST_F(GlyphAtlasTest, AFullAtlasStartsOverAtTheNextFrame) {
    GlyphAtlas atlas(128, 1);
    FontFace* face = fonts->Face(FontScript::SimplifiedChinese);
    // Twelve full cells of 48 x 48 need 27648 pixels and the page has 128 * 128 = 16384, so the
    // loop below runs into the limit before the string ends.
    const std::u32string han = U"\u4e00\u4e01\u4e03\u4e07\u4e08\u4e09\u4e0a\u4e0b\u4e0d\u4e0e\u4e11\u4e13";
    int placed = 0;
    bool full = false;
    for (char32_t c : han) {
        if (atlas.Get(*face, face->GlyphIndex(c), 48)) {
            ++placed;
        } else {
            full = true;
            break;
        }
    }
    ASSERT_TRUE(full) << "twelve 48-pixel glyphs cannot fit in 128 x 128";
    EXPECT_GT(placed, 1);
    // Until the frame ends even glyphs that would fit are refused, so a frame never mixes two atlases.
    const std::uint64_t generation = atlas.generation();
    EXPECT_EQ(atlas.Get(*face, face->GlyphIndex(U'\u4e00'), 12), nullptr);
    // Only this call empties the atlas. Entries fetched earlier are void from here on, which the
    // changed generation shows, and glyphs have to be fetched again.
    atlas.BeginFrame();
    EXPECT_NE(atlas.generation(), generation);
    EXPECT_EQ(atlas.glyphCount(), 0);
    EXPECT_NE(atlas.Get(*face, face->GlyphIndex(U'\u4e00'), 48), nullptr);
}

TEST_F(GlyphAtlasTest, HugeSizesAreDrawnAtTheLargestRasterSize) {
    GlyphAtlas atlas;
    FontFace* face = fonts->Face(FontScript::Latin);
    const AtlasGlyph* big = atlas.Get(*face, face->GlyphIndex(U'M'), 1000);
    const AtlasGlyph* largest = atlas.Get(*face, face->GlyphIndex(U'M'), GlyphAtlas::kMaxRasterSize);
    // Checked before the comparison, because two refused glyphs would be equal too, both being
    // null.
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big, largest);
}

}  // namespace
