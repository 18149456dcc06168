#pragma once
// Text: a UI label. With richText on, <size=N>, <color=#RRGGBB(AA)>, <b> and <i> change the
// look of parts of the text (see RichText); line feeds start new lines; long lines wrap in
// the rect unless horizontalOverflow is Overflow, and lines that do not fit below are cut
// unless verticalOverflow is Overflow. Widths come from TextMeasurer::current().
//
// With best fit on, the layout takes the largest size from resizeTextMaxSize down to
// resizeTextMinSize at which the text fits its rect: every line inside it, no word split for
// want of room, and (without wrapping) the widest line within its width. The fit is part of the
// layout, so it follows the rect, the text and the measurer the moment any of them changes.
//
// A label can draw a character as a picture (SetGlyphSprite): an amount label's coin sign "C"
// becomes the drawn coin, sized and placed in the line like the letter it stands for.
//
// Labels of one fit group (TextFitGroup) take one size: each works out its own best fit and all
// of them show the smallest, so that sibling buttons' labels match.
//
// A colour tag sets the colour of its part; the text's own alpha still applies to it, so a
// fade of the text fades every part.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

class Text;

// Labels that share one best-fit size.
class TextFitGroup {
public:
    void Add(Text* text);
    // The smallest own fit among the living members with best fit on (0 when there is none).
    int Size() const;

private:
    std::vector<Ref<Text>> mMembers;
};

class Text : public Graphic {
public:
    const std::string& text() const { return mText; }
    void SetText(std::string text);

    int fontSize() const { return mFontSize; }
    // Kept within 1..RichText::kMaxSize.
    void SetFontSize(int size);
    FontStyle fontStyle() const { return mFontStyle; }
    void SetFontStyle(FontStyle style);
    TextAnchor alignment() const { return mSettings.alignment; }
    void SetAlignment(TextAnchor a) { mSettings.alignment = a; }
    float lineSpacing() const { return mSettings.lineSpacing; }
    void SetLineSpacing(float s) { mSettings.lineSpacing = s; }
    bool richText() const { return mRichText; }
    void SetRichText(bool on);
    HorizontalWrapMode horizontalOverflow() const { return mSettings.horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { mSettings.horizontalOverflow = m; }
    VerticalWrapMode verticalOverflow() const { return mSettings.verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m) { mSettings.verticalOverflow = m; }

    bool resizeTextForBestFit() const { return mBestFit; }
    void SetResizeTextForBestFit(bool on);
    int resizeTextMinSize() const { return mMinSize; }
    int resizeTextMaxSize() const { return mMaxSize; }
    // Both kept within 1..RichText::kMaxSize, the maximum at least the minimum.
    void SetResizeTextSizes(int minSize, int maxSize);
    // The size the text is laid out and drawn at: the fitted one with best fit on (the group's,
    // when it is in one), else fontSize.
    int fittedFontSize() const;
    // The best fit of this text alone.
    int ownFittedFontSize() const;
    // Joins `group` (leaving the one it was in); null leaves it.
    void SetFitGroup(std::shared_ptr<TextFitGroup> group);
    const std::shared_ptr<TextFitGroup>& fitGroup() const { return mFitGroup; }

    // Draws every `glyph` of this label as `sprite` (null: as the letter again).
    void SetGlyphSprite(char32_t glyph, std::shared_ptr<Sprite> sprite);
    std::shared_ptr<Sprite> glyphSprite(char32_t glyph) const;

    // Width of the widest line without wrapping; height of all lines wrapped at the rect's
    // width (when wrapping is on), none cut; both at the fitted size.
    float preferredWidth() const override;
    float preferredHeight() const override;

    // The runs of the text after markup, and its layout in the current rect.
    const std::vector<TextRun>& runs() const;
    const TextGenerator& layout() const;
    // The colour a run is drawn in (before tint and groups).
    Color RunColor(const TextRun& run) const;

    void PopulateDrawList(UiDrawList& out, float groupAlpha) const override;

private:
    void EnsureRuns() const;
    void EnsureFit() const;
    void ParseRuns(int size, std::vector<TextRun>& out) const;
    Rect CurrentRect() const;

    std::string mText;
    int mFontSize = 14;
    FontStyle mFontStyle = FontStyle::Normal;
    bool mRichText = true;
    TextSettings mSettings;
    bool mBestFit = false;
    int mMinSize = 10;
    int mMaxSize = 40;
    std::shared_ptr<TextFitGroup> mFitGroup;
    std::vector<std::pair<char32_t, std::shared_ptr<Sprite>>> mGlyphSprites;

    mutable std::vector<TextRun> mRuns;
    mutable bool mRunsDirty = true;
    mutable int mRunsSize = 0;  // the base size mRuns were parsed at
    // Each layout remembers what it was made from and is made again when any of it changes.
    struct Key {
        Rect rect;
        TextSettings settings;
        std::uint32_t measurer = 0;
        std::uint64_t runs = 0;
        bool operator==(const Key&) const = default;
    };
    mutable std::uint64_t mRunsVersion = 0;
    mutable TextGenerator mLayout, mWidthLayout, mHeightLayout;
    mutable Key mLayoutKey, mWidthKey, mHeightKey;
    mutable bool mHasLayout = false, mHasWidth = false, mHasHeight = false;
    // The fit, and what it was worked out from (the text's own settings count through mTextVersion).
    struct FitKey {
        Rect rect;
        TextSettings settings;
        std::uint32_t measurer = 0;
        std::uint64_t text = 0;
        int minSize = 0, maxSize = 0;
        bool operator==(const FitKey&) const = default;
    };
    mutable std::uint64_t mTextVersion = 1;
    mutable FitKey mFitKey;
    mutable bool mHasFit = false;
    mutable int mFitSize = 0;
    mutable std::vector<TextRun> mTrialRuns;
    mutable TextGenerator mTrialLayout;
};

}  // namespace engine
