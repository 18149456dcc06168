#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {

FontStyle Combine(FontStyle a, FontStyle b) {
    const bool bold = a == FontStyle::Bold || a == FontStyle::BoldAndItalic || b == FontStyle::Bold ||
                      b == FontStyle::BoldAndItalic;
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

void Text::SetResizeTextForBestFit(bool on) { mBestFit = on; }

void Text::SetResizeTextSizes(int minSize, int maxSize) {
    mMinSize = Mathf::Clamp(minSize, 1, RichText::kMaxSize);
    mMaxSize = Mathf::Clamp(maxSize, mMinSize, RichText::kMaxSize);
}

void Text::ParseRuns(int size, std::vector<TextRun>& out) const {
    if (mRichText) RichText::Parse(mText, size, out);
    else RichText::Plain(mText, size, out);
    if (mFontStyle != FontStyle::Normal)
        for (auto& r : out) r.style = Combine(r.style, mFontStyle);
}

void Text::EnsureFit() const {
    const Rect rect = CurrentRect();
    const FitKey key{rect, mSettings, TextMeasurer::generation(), mTextVersion, mMinSize, mMaxSize};
    if (mHasFit && key == mFitKey) return;
    // The same layout as the one drawn, only with nothing cut, so that what fits here is what shows.
    TextSettings s = mSettings;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    const TextMeasurer& measurer = TextMeasurer::current();
    int size = mMaxSize;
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

int Text::fittedFontSize() const {
    if (!mBestFit) return mFontSize;
    EnsureFit();
    return mFitSize;
}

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
    const Key key{Rect{0, 0, width, kUnbounded}, s, TextMeasurer::generation(), mRunsVersion};
    if (!mHasHeight || !(key == mHeightKey)) {
        mHeightLayout.Generate(mRuns, s, key.rect, TextMeasurer::current());
        mHeightKey = key;
        mHasHeight = true;
    }
    return mHeightLayout.height();
}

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
        Color c = RunColor(mRuns[span.run]) * tint;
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
