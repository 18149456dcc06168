/*
 * Turns a string with optional markup into styled runs, lays them out through TextGenerator and
 * emits quads for drawing. The work is lazy: setters only store values, marking the runs dirty and
 * raising a version where the parsed text changes, and the const getters rebuild what is stale. A
 * request for the layout first settles the font size (own fit, then the group's smallest), then
 * the runs, then the lines. Caches are compared by key, so a new rect, setting or measurer
 * generation is noticed without any notification.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// Works as a union, so the label's own style can add to a run's style but never take away from it:
// Bold with Italic gives BoldAndItalic, Bold with Normal stays Bold.
FontStyle Combine(FontStyle a, FontStyle b) {
    const bool bold =
        a == FontStyle::Bold || a == FontStyle::BoldAndItalic || b == FontStyle::Bold || b == FontStyle::BoldAndItalic;
    const bool italic = a == FontStyle::Italic || a == FontStyle::BoldAndItalic || b == FontStyle::Italic ||
                        b == FontStyle::BoldAndItalic;
    if (bold && italic) return FontStyle::BoldAndItalic;
    if (bold) return FontStyle::Bold;
    if (italic) return FontStyle::Italic;
    return FontStyle::Normal;
}

// Stands for "no limit" in the layouts behind the preferred sizes.
constexpr float kUnbounded = 1e9f;

}  // namespace

// The dirty flag and the version serve different caches: the flag makes EnsureRuns parse again,
// the version makes EnsureFit search again. Setters that change what ParseRuns produces need both.
void Text::SetText(std::string text) {
    if (text == mText) return;
    mText = std::move(text);
    mRunsDirty = true;
    ++mTextVersion;
}

void Text::SetFontSize(int size) {
    size = Mathf::Clamp(size, 1, RichText::kMaxSize);
    if (size == mFontSize) return;
    mFontSize = size;
    mRunsDirty = true;
    ++mTextVersion;
}

void Text::SetFontStyle(FontStyle style) {
    if (style == mFontStyle) return;
    mFontStyle = style;
    mRunsDirty = true;
    ++mTextVersion;
}

void Text::SetRichText(bool on) {
    if (on == mRichText) return;
    mRichText = on;
    mRunsDirty = true;
    ++mTextVersion;
}

// Needs no dirty flag, because EnsureRuns compares the size now in force with the one the runs
// were parsed at.
void Text::SetResizeTextForBestFit(bool on) { mBestFit = on; }

void Text::SetResizeTextSizes(int minSize, int maxSize) {
    mMinSize = Mathf::Clamp(minSize, 1, RichText::kMaxSize);
    // Uses the minimum already clamped above as its lower bound, so a reversed pair such as (20,
    // 12) ends as 20 and 20, provided kMaxSize allows 20.
    mMaxSize = Mathf::Clamp(maxSize, mMinSize, RichText::kMaxSize);
}

void Text::SetGlyphSprite(char32_t glyph, std::shared_ptr<Sprite> sprite) {
    for (auto it = mGlyphSprites.begin(); it != mGlyphSprites.end(); ++it) {
        if (it->first != glyph) continue;
        if (it->second == sprite) return;
        // A null sprite removes the entry. The iterator is not used after the erase, since the
        // function returns from this branch.
        if (sprite)
            it->second = std::move(sprite);
        else
            mGlyphSprites.erase(it);
        mRunsDirty = true;
        ++mTextVersion;
        return;
    }
    if (!sprite) return;
    mGlyphSprites.emplace_back(glyph, std::move(sprite));
    mRunsDirty = true;
    ++mTextVersion;
}

std::shared_ptr<Sprite> Text::glyphSprite(char32_t glyph) const {
    for (const auto& [g, s] : mGlyphSprites)
        if (g == glyph) return s;
    return nullptr;
}

// Parses the text at the given base size into out, without touching the cached runs, so the fit
// search can try sizes freely. The label's style is merged before the split, so the pieces copied
// from a run inherit it.
void Text::ParseRuns(int size, std::vector<TextRun>& out) const {
    if (mRichText)
        RichText::Parse(mText, size, out);
    else
        RichText::Plain(mText, size, out);
    if (mFontStyle != FontStyle::Normal)
        for (auto& r : out) r.style = Combine(r.style, mFontStyle);
    if (mGlyphSprites.empty()) return;
    // Each pictured character becomes a run of its own that carries its picture.
    std::vector<TextRun> split;
    split.reserve(out.size() + 2);
    for (TextRun& run : out) {
        std::size_t start = 0;
        for (std::size_t i = 0; i < run.text.size();) {
            const std::size_t begin = i;
            const char32_t cp = Utf8::Next(run.text, i);
            std::shared_ptr<Sprite> picture = glyphSprite(cp);
            if (!picture) continue;
            // Text between the previous picture and this one keeps its own run. With "C" pictured,
            // "5C7" becomes the runs "5", "C" and "7".
            if (begin > start) {
                TextRun before = run;
                before.text = run.text.substr(start, begin - start);
                split.push_back(std::move(before));
            }
            TextRun pictured = run;
            pictured.text = run.text.substr(begin, i - begin);
            pictured.picture = std::move(picture);
            split.push_back(std::move(pictured));
            start = i;
        }
        // start moves past zero only once a picture has been cut out, so zero means the run is
        // passed on whole, even when it is empty.
        if (start == 0) {
            split.push_back(std::move(run));
        } else if (start < run.text.size()) {
            run.text.erase(0, start);
            split.push_back(std::move(run));
        }
    }
    out.swap(split);
}

// Searches downwards from the maximum, one full trial layout per size, and keeps the first that
// fits. The key spares that cost while nothing has changed.
void Text::EnsureFit() const {
    const Rect rect = CurrentRect();
    const FitKey key{rect, mSettings, TextMeasurer::generation(), mTextVersion, mMinSize, mMaxSize};
    if (mHasFit && key == mFitKey) return;
    // The same layout as the one drawn, only with nothing cut, so that what fits here is what shows.
    TextSettings s = mSettings;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    const TextMeasurer& measurer = TextMeasurer::current();
    int size = mMaxSize;
    // The minimum itself is never tried: with 10 to 40, sizes 40 down to 11 are tested and 10 is
    // taken if they all fail, even if the text overflows.
    for (; size > mMinSize; --size) {
        ParseRuns(size, mTrialRuns);
        mTrialLayout.Generate(mTrialRuns, s, rect, measurer);
        // The same tolerance as truncation's, which keeps a line that fits to the hundredth.
        const bool fits = mTrialLayout.height() <= rect.height + 0.01f &&
                          mTrialLayout.width() <= std::max(rect.width, 0.0f) + 0.01f && mTrialLayout.splitWords() == 0;
        if (fits) break;
    }
    mFitSize = size;
    mFitKey = key;
    mHasFit = true;
}

int Text::ownFittedFontSize() const {
    if (!mBestFit) return mFontSize;
    EnsureFit();
    return mFitSize;
}

// The group is asked only with best fit on. Taking the smaller of both values keeps the label
// within its own fit even if the group's answer is larger.
int Text::fittedFontSize() const {
    const int own = ownFittedFontSize();
    if (!mBestFit || !mFitGroup) return own;
    const int shared = mFitGroup->Size();
    return shared > 0 ? std::min(own, shared) : own;
}

// The old group keeps its reference to this label; TextFitGroup::Size skips members whose current
// group is another.
void Text::SetFitGroup(std::shared_ptr<TextFitGroup> group) {
    mFitGroup = std::move(group);
    if (mFitGroup) mFitGroup->Add(this);
}

void TextFitGroup::Add(Text* text) {
    for (const auto& m : mMembers)
        if (m.get() == text) return;
    mMembers.emplace_back(text);
}

// Asks for own fits, not fittedFontSize, which would call back into this method without end. Zero
// marks "none yet": fits of 24, 18 and 30 give 18.
int TextFitGroup::Size() const {
    int size = 0;
    for (const auto& m : mMembers) {
        // A member that left for another group, or went, no longer counts.
        if (!m || m->fitGroup().get() != this || !m->resizeTextForBestFit()) continue;
        const int own = m->ownFittedFontSize();
        size = size == 0 ? own : std::min(size, own);
    }
    return size;
}

// Raising mRunsVersion here outdates the three layouts, whose keys include it. The size check
// catches a fit changed by the rect or by another group member.
void Text::EnsureRuns() const {
    const int size = fittedFontSize();
    if (!mRunsDirty && size == mRunsSize) return;
    ParseRuns(size, mRuns);
    mRunsSize = size;
    mRunsDirty = false;
    ++mRunsVersion;
}

const std::vector<TextRun>& Text::runs() const {
    EnsureRuns();
    return mRuns;
}

Rect Text::CurrentRect() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->rect() : Rect{};
}

const TextGenerator& Text::layout() const {
    EnsureRuns();
    // Built after EnsureRuns, which may raise the version read here.
    const Key key{CurrentRect(), mSettings, TextMeasurer::generation(), mRunsVersion};
    if (!mHasLayout || !(key == mLayoutKey)) {
        mLayout.Generate(mRuns, mSettings, key.rect, TextMeasurer::current());
        mLayoutKey = key;
        mHasLayout = true;
    }
    return mLayout;
}

float Text::preferredWidth() const {
    EnsureRuns();
    TextSettings s = mSettings;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    // Alignment does not affect the width, so fixing it keeps the cached layout valid when only
    // the alignment changes.
    s.alignment = TextAnchor::UpperLeft;
    const Key key{Rect{0, 0, kUnbounded, kUnbounded}, s, TextMeasurer::generation(), mRunsVersion};
    if (!mHasWidth || !(key == mWidthKey)) {
        mWidthLayout.Generate(mRuns, s, key.rect, TextMeasurer::current());
        mWidthKey = key;
        mHasWidth = true;
    }
    return mWidthLayout.width();
}

float Text::preferredHeight() const {
    EnsureRuns();
    TextSettings s = mSettings;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.alignment = TextAnchor::UpperLeft;
    // Wrapped at the width the drawn layout wraps at.
    const float width =
        s.horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(CurrentRect().width, 0.0f) : kUnbounded;
    // Leaves out the rect's height, so a change of height alone causes no new layout unless it
    // alters the fitted size.
    const Key key{Rect{0, 0, width, kUnbounded}, s, TextMeasurer::generation(), mRunsVersion};
    if (!mHasHeight || !(key == mHeightKey)) {
        mHeightLayout.Generate(mRuns, s, key.rect, TextMeasurer::current());
        mHeightKey = key;
        mHasHeight = true;
    }
    return mHeightLayout.height();
}

// Alphas multiply: a tag alpha of 0.5 on a text alpha of 0.5 draws at 0.25.
Color Text::RunColor(const TextRun& run) const {
    if (!run.hasColor) return color();
    return {run.color.r, run.color.g, run.color.b, run.color.a * color().a};
}

void Text::PopulateDrawList(UiDrawList& out, float groupAlpha) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const TextGenerator& gen = layout();
    const Matrix4x4& toWorld = rt->localToWorldMatrix();
    const Color tint = tintColor();
    for (const TextSpan& span : gen.spans()) {
        if (span.text.empty() || span.width <= 0.0f) continue;
        // The index is valid because layout() brought mRuns up to date and generated the spans
        // from them.
        const TextRun& run = mRuns[span.run];
        if (run.picture) {
            // A picture keeps its own colours; only the text's alpha and the tint reach it.
            Color c = Color{1, 1, 1, color().a} * tint;
            c.a *= groupAlpha;
            if (c.a <= 0.0f) continue;
            const Sprite& sprite = *run.picture;
            Rect uv{0, 0, 1, 1};
            if (sprite.texture && sprite.texture->width() > 0 && sprite.texture->height() > 0) {
                const float tw = static_cast<float>(sprite.texture->width());
                const float th = static_cast<float>(sprite.texture->height());
                // Pixels become fractions of the texture: x 64 in a texture 256 wide gives 0.25.
                uv = {sprite.rect.x / tw, sprite.rect.y / th, sprite.rect.width / tw, sprite.rect.height / th};
            }
            // One picture per character of the span (a span of pictures is one run's worth).
            float x = span.x;
            for (std::size_t i = 0; i < span.text.size();) {
                Utf8::Next(span.text, i);
                out.AddQuad(UiDrawKind::Image, this, toWorld, TextGenerator::PictureBox(run, x, span.baseline), uv, c,
                            sprite.texture.get());
                // The same advance the generator measured with, so pictures fill the span exactly:
                // a square one at size 20 takes 20.4.
                x += TextGenerator::PictureAdvance(run);
            }
            continue;
        }
        Color c = RunColor(run) * tint;
        c.a *= groupAlpha;
        if (c.a <= 0.0f) continue;
        UiDrawItem& item = out.AddQuad(UiDrawKind::Text, this, toWorld, span.box(), {0, 0, 1, 1}, c, nullptr);
        item.text = span.text;
        item.fontSize = span.size;
        item.style = span.style;
        item.ascent = span.ascent;
        item.descent = span.descent;
    }
}

}  // namespace engine
