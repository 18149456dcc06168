/*
 * Keeps the frame in renderbuffers of its own and copies it to the window or to memory. Ensure
 * builds either a multisampled draw buffer or a single-sampled plain one, and must succeed before
 * the other calls that draw or copy. BindForDrawing then selects the buffer, Present blits it to
 * the window, and ReadPixels reads it back. When the draw buffer is multisampled, the plain buffer
 * is added on demand by EnsurePlain and filled by ResolveIntoPlain.
 */
#include "engine/backend/sdl/gl/GlRenderTarget.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

// Leaves `rb` bound; callers unbind it when they are done. Sample counts of 0 and 1 both give
// ordinary single-sampled storage.
void Storage(const GlApi& gl, GLuint rb, GLenum format, int samples, int width, int height) {
    gl.BindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 1)
        gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
        gl.RenderbufferStorage(GL_RENDERBUFFER, format, width, height);
}

std::string Incomplete(int width, int height, int samples, GLenum status) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "the frame buffer of %dx%d with %d samples is incomplete (status 0x%x)", width,
                  height, samples, static_cast<unsigned>(status));
    return buf;
}

}  // namespace

GlRenderTarget::~GlRenderTarget() { Release(); }

// Names that were never made are 0, which GL ignores on deletion, so one call covers both layouts.
// mGl is kept, and the zeroed names make the next Ensure build again.
void GlRenderTarget::Release() {
    if (!mGl) return;
    const GLuint fbos[2] = {mDrawFbo, mPlainFbo};
    const GLuint rbs[4] = {mDrawColor, mDrawDepth, mPlainColor, mPlainDepth};
    mGl->DeleteFramebuffers(2, fbos);
    mGl->DeleteRenderbuffers(4, rbs);
    mDrawFbo = mDrawColor = mDrawDepth = mPlainFbo = mPlainColor = mPlainDepth = 0;
    mWidth = mHeight = 0;
}

// An estimate from formats, not a driver query. At 1920x1080 with 4 samples the draw buffer counts
// 2,073,600 * 4 * 8 = 66,355,200 bytes; a plain colour buffer beside it adds 8,294,400.
std::size_t GlRenderTarget::bytes() const {
    const std::size_t pixels = static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight);
    std::size_t total = 0;
    if (mDrawFbo) total += pixels * static_cast<std::size_t>(mSamples) * 8u;
    if (mPlainColor) total += pixels * 4u;
    if (mPlainDepth) total += pixels * 4u;
    return total;
}

bool GlRenderTarget::Ensure(const GlApi& gl, int width, int height, int samples, bool windowAlpha) {
    width = std::max(1, width);
    height = std::max(1, height);
    samples = std::max(0, samples);
    // Compares the requested sample count, not the granted one. Otherwise asking for 8 on a driver
    // that allows 4 would rebuild the buffers on every call.
    if (mGl && width == mWidth && height == mHeight && samples == mRequestedSamples && windowAlpha == mWindowAlpha &&
        (mDrawFbo || mPlainFbo))
        return true;
    Release();
    mGl = &gl;
    mError.clear();
    mWindowAlpha = windowAlpha;
    mWidth = width;
    mHeight = height;
    GLint maxSamples = 0;
    gl.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A request of 8 with a limit of 4 gives 4. Requests of 0 or 1, or a limit below 2, end as 0
    // and take the plain path.
    const int actual = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;
    mSamples = actual >= 2 ? actual : 0;

    GLenum status = GL_FRAMEBUFFER_COMPLETE;
    if (mSamples >= 2) {
        gl.GenFramebuffers(1, &mDrawFbo);
        gl.GenRenderbuffers(1, &mDrawColor);
        gl.GenRenderbuffers(1, &mDrawDepth);
        Storage(gl, mDrawColor, mWindowAlpha ? GL_RGBA8 : GL_RGB8, mSamples, width, height);
        Storage(gl, mDrawDepth, GL_DEPTH24_STENCIL8, mSamples, width, height);
        gl.BindFramebuffer(GL_FRAMEBUFFER, mDrawFbo);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mDrawColor);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mDrawDepth);
        status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    } else {
        gl.GenFramebuffers(1, &mPlainFbo);
        gl.GenRenderbuffers(1, &mPlainColor);
        gl.GenRenderbuffers(1, &mPlainDepth);
        Storage(gl, mPlainColor, mWindowAlpha ? GL_RGBA8 : GL_RGB8, 0, width, height);
        Storage(gl, mPlainDepth, GL_DEPTH24_STENCIL8, 0, width, height);
        gl.BindFramebuffer(GL_FRAMEBUFFER, mPlainFbo);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mPlainColor);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mPlainDepth);
        status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    }
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        mError = Incomplete(width, height, mSamples, status);
        // Both framebuffer names are 0 after this, so the next Ensure tries again instead of
        // returning early.
        Release();
        mGl = &gl;
        return false;
    }
    mRequestedSamples = samples;
    return true;
}

// Makes colour storage only, since depth is not needed for a copy. On failure the names return to
// 0, so a later call tries again and BindForDrawing is not affected.
bool GlRenderTarget::EnsurePlain() {
    if (mPlainFbo) return true;
    mGl->GenFramebuffers(1, &mPlainFbo);
    mGl->GenRenderbuffers(1, &mPlainColor);
    Storage(*mGl, mPlainColor, mWindowAlpha ? GL_RGBA8 : GL_RGB8, 0, mWidth, mHeight);
    mGl->BindRenderbuffer(GL_RENDERBUFFER, 0);
    mGl->BindFramebuffer(GL_FRAMEBUFFER, mPlainFbo);
    mGl->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mPlainColor);
    const GLenum status = mGl->CheckFramebufferStatus(GL_FRAMEBUFFER);
    mGl->BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    mError = Incomplete(mWidth, mHeight, 0, status);
    const GLuint fbo = mPlainFbo, rb = mPlainColor;
    mGl->DeleteFramebuffers(1, &fbo);
    mGl->DeleteRenderbuffers(1, &rb);
    mPlainFbo = mPlainColor = 0;
    return false;
}

// A multisampled buffer cannot be read by glReadPixels or scaled by a blit, so both uses go
// through this copy of equal size. It needs EnsurePlain to have succeeded.
void GlRenderTarget::ResolveIntoPlain() {
    mGl->BindFramebuffer(GL_READ_FRAMEBUFFER, mDrawFbo);
    mGl->BindFramebuffer(GL_DRAW_FRAMEBUFFER, mPlainFbo);
    mGl->BlitFramebuffer(0, 0, mWidth, mHeight, 0, 0, mWidth, mHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GlRenderTarget::BindForDrawing() const { mGl->BindFramebuffer(GL_FRAMEBUFFER, mDrawFbo ? mDrawFbo : mPlainFbo); }

// Blits are clipped by the scissor test, so it has to be off by now. On the paths that copy, the
// window's framebuffer is left bound for both reading and drawing.
void GlRenderTarget::Present(GLuint windowFramebuffer, int windowWidth, int windowHeight) {
    const bool sameSize = windowWidth == mWidth && windowHeight == mHeight;
    GLuint source = mPlainFbo;
    if (mDrawFbo) {
        if (sameSize && mDirectResolve) {
            // The first resolve into the window asks the driver whether it took it (a window
            // of another format or with samples of its own refuses); asking every frame would
            // stall a browser's pipeline.
            if (!mDirectChecked)
                for (int i = 0; i < 16 && mGl->GetError() != GL_NO_ERROR; ++i) {
                }
            mGl->BindFramebuffer(GL_READ_FRAMEBUFFER, mDrawFbo);
            mGl->BindFramebuffer(GL_DRAW_FRAMEBUFFER, windowFramebuffer);
            mGl->BlitFramebuffer(0, 0, mWidth, mHeight, 0, 0, mWidth, mHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            bool taken = true;
            if (!mDirectChecked) {
                // Later frames reuse this one answer from mDirectResolve. A refusal falls through
                // to the plain buffer within the same call, so the frame is still shown.
                mDirectChecked = true;
                taken = mGl->GetError() == GL_NO_ERROR;
                mDirectResolve = taken;
            }
            if (taken) {
                mGl->BindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer);
                return;
            }
        }
        // A window of another size (a resize on its way) takes a scaled copy of the resolve.
        if (!EnsurePlain()) return;
        ResolveIntoPlain();
        source = mPlainFbo;
    }
    mGl->BindFramebuffer(GL_READ_FRAMEBUFFER, source);
    mGl->BindFramebuffer(GL_DRAW_FRAMEBUFFER, windowFramebuffer);
    // Equal sizes copy pixel for pixel; only a stretched copy needs the linear filter.
    mGl->BlitFramebuffer(0, 0, mWidth, mHeight, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                         sameSize ? GL_NEAREST : GL_LINEAR);
    mGl->BindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer);
}

// The vector is sized even when no buffer can be read, so the caller gets width * height * 4 bytes
// either way.
void GlRenderTarget::ReadPixels(std::vector<std::uint8_t>& rgba) {
    rgba.resize(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight) * 4u);
    if (mDrawFbo) {
        if (!EnsurePlain()) return;
        ResolveIntoPlain();
    }
    if (!mPlainFbo) return;
    mGl->BindFramebuffer(GL_READ_FRAMEBUFFER, mPlainFbo);
    // Packs rows without padding, to match the size computed above.
    mGl->PixelStorei(GL_PACK_ALIGNMENT, 1);
    mGl->ReadPixels(0, 0, mWidth, mHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    mGl->BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

}  // namespace engine
