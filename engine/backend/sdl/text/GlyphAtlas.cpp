/*
 * Rasterizes glyphs with FreeType and packs them into square coverage pages on horizontal shelves.
 * Get serves cached glyphs and otherwise loads, renders, places and copies one, widening the
 * page's dirty rows for the uploader. When no page has room, mFull stops new glyphs until
 * BeginFrame clears everything, so positions already handed out during a frame stay valid until it
 * ends. Pointers from Get survive later insertions, but not Clear.
 */
#include "engine/backend/sdl/text/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstring>

#include "engine/backend/sdl/text/FontFace.h"

namespace engine {

namespace {
constexpr int kPadding = 1;  // empty pixels around each glyph, so filtering never reaches a neighbour
}

GlyphAtlas::GlyphAtlas(int pageSize, int maxPages)
    : mPageSize(std::max(64, pageSize)), mMaxPages(std::max(1, maxPages)) {}

void GlyphAtlas::Clear() {
    mPages.clear();
    mGlyphs.clear();
    mFull = false;
    // Both counters only go up, so a holder of old positions or textures can tell by comparing
    // numbers that they are stale.
    ++mGeneration;
    ++mLayoutVersion;
}

void GlyphAtlas::BeginFrame() {
    if (mFull) Clear();
}

void GlyphAtlas::DirtyRows(int page, int& first, int& last) const {
    const Page& p = mPages[static_cast<std::size_t>(page)];
    first = p.dirtyFirst;
    last = p.dirtyLast;
}

void GlyphAtlas::MarkUploaded(int page) {
    Page& p = mPages[static_cast<std::size_t>(page)];
    // Equal bounds mean an empty range, which Get tests for before it widens one.
    p.dirtyFirst = p.dirtyLast = 0;
}

bool GlyphAtlas::PlaceIn(Page& p, int width, int height, int& x, int& y) {
    // The lowest shelf that is tall enough without wasting much, else a new shelf.
    Shelf* best = nullptr;
    // A shelf may exceed the glyph by a third plus 2 pixels: a glyph 12 high accepts shelves from
    // 12 to 18. The limit keeps small glyphs from using up tall shelves.
    for (Shelf& s : p.shelves)
        if (s.height >= height && s.height <= height + height / 3 + 2 && s.x + width <= mPageSize &&
            (!best || s.height < best->height))
            best = &s;
    if (!best) {
        // Shelves are stacked downwards and their height is fixed once made, so nextY is the first
        // free row.
        if (p.nextY + height > mPageSize || width > mPageSize) return false;
        p.shelves.push_back({p.nextY, height, 0});
        p.nextY += height;
        best = &p.shelves.back();
    }
    x = best->x;
    y = best->y;
    best->x += width;
    return true;
}

bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
    for (std::size_t i = 0; i < mPages.size(); ++i)
        if (PlaceIn(mPages[i], width, height, x, y)) {
            page = static_cast<int>(i);
            return true;
        }
    if (static_cast<int>(mPages.size()) >= mMaxPages) return false;
    Page fresh;
    // Zero coverage everywhere, so the padding around glyphs is transparent without being written.
    fresh.pixels.assign(static_cast<std::size_t>(mPageSize) * static_cast<std::size_t>(mPageSize), 0);
    mPages.push_back(std::move(fresh));
    ++mLayoutVersion;
    page = static_cast<int>(mPages.size()) - 1;
    return PlaceIn(mPages.back(), width, height, x, y);
}

const AtlasGlyph* GlyphAtlas::Get(FontFace& face, std::uint32_t glyph, int pixelSize) {
    // Clamped before the key is built, so sizes 200 and 250 share one entry and the size stays
    // within its 16 bits below the face id.
    pixelSize = std::clamp(pixelSize, 1, kMaxRasterSize);
    const std::uint64_t key =
        (static_cast<std::uint64_t>(face.id()) << 48) | (static_cast<std::uint64_t>(pixelSize) << 32) | glyph;
    if (auto it = mGlyphs.find(key); it != mGlyphs.end()) return &it->second;
    // Comes after the lookup: cached glyphs are still served when the atlas is full.
    if (mFull) return nullptr;

    FT_Face ft = face.ftFace();
    face.SetPixelSize(pixelSize);
    const bool synthetic = face.syntheticBold() || face.syntheticItalic();
    // Shearing and emboldening work on outlines, so a synthetic face must not load an embedded
    // bitmap.
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT | (synthetic ? FT_LOAD_NO_BITMAP : 0)) != 0)
        return nullptr;
    FT_GlyphSlot slot = ft->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (face.syntheticItalic()) {
            // 16.16 fixed point: 0x366A / 0x10000 is about 0.21, so a point 10 pixels above the
            // baseline moves about 2.1 pixels to the right.
            const FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
            FT_Outline_Transform(&slot->outline, &shear);
        }
        // The strength is in 26.6 units, hence the 64. TextShaper widens advances by the same em
        // fraction, so drawing and spacing agree.
        if (face.syntheticBold())
            FT_Outline_Embolden(&slot->outline, static_cast<FT_Pos>(pixelSize * 64 * FontFace::kSyntheticBoldEm));
    }
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return nullptr;
    const FT_Bitmap& bm = slot->bitmap;

    AtlasGlyph g;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    const int w = static_cast<int>(bm.width);
    const int h = static_cast<int>(bm.rows);
    // A blank such as a space takes no room in a page but is still stored below, so it is not
    // loaded again. The row copy relies on gray mode's one byte per pixel.
    if (w > 0 && h > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
        int page = 0, x = 0, y = 0;
        if (!Place(w + 2 * kPadding, h + 2 * kPadding, page, x, y)) {
            mFull = true;
            return nullptr;
        }
        Page& p = mPages[static_cast<std::size_t>(page)];
        g.page = page;
        g.x = x + kPadding;
        g.y = y + kPadding;
        g.width = w;
        g.height = h;
        for (int row = 0; row < h; ++row) {
            // Rows lie pitch bytes apart, which can be more than w, so each is copied on its own.
            const std::uint8_t* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
            std::uint8_t* dst = p.pixels.data() +
                                static_cast<std::size_t>(g.y + row) * static_cast<std::size_t>(mPageSize) +
                                static_cast<std::size_t>(g.x);
            std::memcpy(dst, src, static_cast<std::size_t>(w));
        }
        // The range grows to cover old and new rows, padding included: y 10 with h 12 gives [10,
        // 24), and a later y 40 with h 8 makes it [10, 50).
        if (p.dirtyFirst == p.dirtyLast) {
            p.dirtyFirst = y;
            p.dirtyLast = y + h + 2 * kPadding;
        } else {
            p.dirtyFirst = std::min(p.dirtyFirst, y);
            p.dirtyLast = std::max(p.dirtyLast, y + h + 2 * kPadding);
        }
    }
    return &mGlyphs.emplace(key, g).first->second;
}

}  // namespace engine
