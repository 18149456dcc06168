#pragma once
// Text: a UI label. With richText on, <size=N>, <color=#RRGGBB(AA)>, <b> and <i> change the
// look of parts of the text (see RichText); line feeds start new lines; long lines wrap in
// the rect unless horizontalOverflow is Overflow, and lines that do not fit below are cut
// unless verticalOverflow is Overflow. Widths come from TextMeasurer::current().
//
// A colour tag sets the colour of its part; the text's own alpha still applies to it, so a
// fade of the text fades every part.

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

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

    // Width of the widest line without wrapping; height of all lines wrapped at the rect's
    // width (when wrapping is on), none cut.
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
    Rect CurrentRect() const;

    std::string mText;
    int mFontSize = 14;
    FontStyle mFontStyle = FontStyle::Normal;
    bool mRichText = true;
    TextSettings mSettings;

    mutable std::vector<TextRun> mRuns;
    mutable bool mRunsDirty = true;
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
};

}  // namespace engine
