#pragma once
// GlyphAtlas: glyph images packed into single-channel pages as text asks for them.
//
// A glyph is drawn by FreeType the first time it is asked for at a size and kept. When every
// page is full the atlas starts over at the next BeginFrame (generation() changes), so a
// long-running game that shows many sizes and scripts never grows without bound. The pages are
// plain memory; the renderer uploads the rows that changed.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class FontFace;

struct AtlasGlyph {
    int page = 0;
    int x = 0, y = 0;           // top-left of the image in the page (rows go down)
    int width = 0, height = 0;  // 0 for blanks
    int left = 0;               // from the pen to the image's left edge
    int top = 0;                // from the baseline up to the image's top edge
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024, int maxPages = 4);

    // Glyphs are drawn at most this many pixels high; larger text scales them up.
    static constexpr int kMaxRasterSize = 200;

    // The glyph at `pixelSize` (1..kMaxRasterSize). Null when it cannot be drawn or the atlas is
    // full until the next BeginFrame.
    const AtlasGlyph* Get(FontFace& face, std::uint32_t glyph, int pixelSize);

    // Starts over if the atlas ran full during the last frame.
    void BeginFrame();
    // Drops every glyph now.
    void Clear();
    // Changes whenever glyphs are dropped (cached glyph positions are then stale).
    std::uint64_t generation() const { return mGeneration; }

    int pageSize() const { return mPageSize; }
    int pageCount() const { return static_cast<int>(mPages.size()); }
    int glyphCount() const { return static_cast<int>(mGlyphs.size()); }
    // Rows top-down, one byte of coverage a pixel.
    const std::vector<std::uint8_t>& pagePixels(int page) const {
        return mPages[static_cast<std::size_t>(page)].pixels;
    }
    // The rows [first, last) changed since MarkUploaded; first == last when none did.
    void DirtyRows(int page, int& first, int& last) const;
    void MarkUploaded(int page);
    // Bumped whenever a page is added or dropped (the renderer's textures follow).
    std::uint64_t layoutVersion() const { return mLayoutVersion; }

private:
    struct Shelf {
        int y, height, x;
    };
    struct Page {
        std::vector<std::uint8_t> pixels;
        std::vector<Shelf> shelves;
        int nextY = 0;
        int dirtyFirst = 0, dirtyLast = 0;
    };
    bool Place(int width, int height, int& page, int& x, int& y);
    bool PlaceIn(Page& p, int width, int height, int& x, int& y);

    int mPageSize;
    int mMaxPages;
    std::vector<Page> mPages;
    std::unordered_map<std::uint64_t, AtlasGlyph> mGlyphs;
    bool mFull = false;
    std::uint64_t mGeneration = 1;
    std::uint64_t mLayoutVersion = 1;
};

}  // namespace engine
