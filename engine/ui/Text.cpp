#include "engine/ui/Text.h"

#include <cmath>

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
}

void Text::SetFontSize(int size) {
    size = Mathf::Clamp(size, 1, RichText::kMaxSize);
    if (size == mFontSize) return;
    mFontSize = size;
    mRunsDirty = true;
}

void Text::SetFontStyle(FontStyle style) {
    if (style == mFontStyle) return;
    mFontStyle = style;
    mRunsDirty = true;
}

void Text::SetRichText(bool on) {
    if (on == mRichText) return;
    mRichText = on;
    mRunsDirty = true;
}

void Text::EnsureRuns() const {
    if (!mRunsDirty) return;
    if (mRichText) RichText::Parse(mText, mFontSize, mRuns);
    else RichText::Plain(mText, mFontSize, mRuns);
    if (mFontStyle != FontStyle::Normal)
        for (auto& r : mRuns) r.style = Combine(r.style, mFontStyle);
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
    const float width =
        s.horizontalOverflow == HorizontalWrapMode::Wrap ? std::fabs(CurrentRect().width) : kUnbounded;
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
