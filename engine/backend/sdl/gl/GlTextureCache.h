#pragma once
// GlTextureCache: the GL texture of each engine Texture, uploaded on first use and again when
// its pixels change (Texture::version). Textures nobody has drawn for a while, or whose engine
// texture is gone, are freed.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/backend/sdl/gl/GlApi.h"
#include "engine/render/Texture.h"

namespace engine {

class GlTextureCache {
public:
    explicit GlTextureCache(const GlApi& gl) : mGl(gl) {}
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL name for `texture` (0 for null). When `owner` is given the entry remembers it, so
    // a new texture that happens to reuse a freed one's address is never shown the old pixels.
    GLuint Get(const Texture* texture, const std::shared_ptr<Texture>* owner = nullptr);
    GLuint Get(const std::shared_ptr<Texture>& texture) { return Get(texture.get(), &texture); }

    // Frees entries unused for `unusedFrames` frames or whose owner is gone.
    void Collect(std::int64_t frame, std::int64_t unusedFrames = 300);
    int size() const { return static_cast<int>(mEntries.size()); }
    // Uploads since start (tests check that unchanged textures are not sent again).
    std::uint64_t uploads() const { return mUploads; }
    void Release();
    void SetFrame(std::int64_t frame) { mFrame = frame; }

private:
    struct Entry {
        GLuint id = 0;
        int width = 0, height = 0;
        std::uint64_t version = 0;
        FilterMode filter = FilterMode::Bilinear;
        WrapMode wrap = WrapMode::Clamp;
        std::weak_ptr<Texture> owner;
        bool hasOwner = false;
        std::int64_t lastUsed = 0;
    };
    void Upload(Entry& e, const Texture& t);

    const GlApi& mGl;
    std::unordered_map<const Texture*, Entry> mEntries;
    std::int64_t mFrame = 0;
    std::uint64_t mUploads = 0;
};

}  // namespace engine
