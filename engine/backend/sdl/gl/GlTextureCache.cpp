/*
 * Keeps one GL texture per engine texture, keyed by address. Get finds or makes the entry, calls
 * Upload when the version, filter or wrap differs from what was last sent, and stamps the entry
 * with the frame from SetFrame. Collect compares that stamp with its own frame argument, so both
 * must count the same frames.
 */
#include "engine/backend/sdl/gl/GlTextureCache.h"

namespace engine {

GlTextureCache::~GlTextureCache() { Release(); }

void GlTextureCache::Release() {
    for (auto& [key, e] : mEntries) mGl.DeleteTextures(1, &e.id);
    mEntries.clear();
}

void GlTextureCache::Upload(Entry& e, const Texture& t) {
    if (!e.id) mGl.GenTextures(1, &e.id);
    mGl.BindTexture(GL_TEXTURE_2D, e.id);
    mGl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Storage is reused only at an unchanged size: new pixels in a 64x64 texture overwrite it,
    // while a change to 128x64 allocates again.
    const bool sameSize = e.width == t.width() && e.height == t.height() && e.version != 0;
    if (sameSize)
        mGl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
    else
        mGl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       t.pixels().data());
    const bool point = t.filterMode == FilterMode::Point;
    // The smaller levels are derived from level 0, so they are rebuilt after each pixel upload;
    // point filtering never reads them.
    if (!point) mGl.GenerateMipmap(GL_TEXTURE_2D);
    mGl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    mGl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = t.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    mGl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    mGl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    e.width = t.width();
    e.height = t.height();
    e.version = t.version();
    e.filter = t.filterMode;
    e.wrap = t.wrapMode;
    ++mUploads;
}

GLuint GlTextureCache::Get(const Texture* texture, const std::shared_ptr<Texture>* owner) {
    if (!texture) return 0;
    auto [it, fresh] = mEntries.try_emplace(texture);
    Entry& e = it->second;
    if (!fresh && e.hasOwner && owner && e.owner.lock().get() != texture) {
        // The old texture died and a new one took its address.
        e.version = 0;
        // With the size cleared, Upload allocates new storage instead of writing into the old
        // texture's.
        e.width = e.height = 0;
    }
    if (owner && (!e.hasOwner || e.owner.expired())) {
        e.owner = *owner;
        e.hasOwner = true;
    }
    if (fresh || e.version != texture->version() || e.filter != texture->filterMode || e.wrap != texture->wrapMode)
        Upload(e, *texture);
    e.lastUsed = mFrame;
    return e.id;
}

void GlTextureCache::Collect(std::int64_t frame, std::int64_t unusedFrames) {
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        Entry& e = it->second;
        // With a limit of 300, an entry last used in frame 100 survives frame 400 and goes in
        // frame 401.
        if ((e.hasOwner && e.owner.expired()) || frame - e.lastUsed > unusedFrames) {
            mGl.DeleteTextures(1, &e.id);
            it = mEntries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
