#include "engine/backend/sdl/gl/GlRenderTarget.h"

#include <algorithm>
#include <cstdio>

namespace engine {

GlRenderTarget::~GlRenderTarget() { Release(); }

void GlRenderTarget::Release() {
    if (!mGl) return;
    const GLuint fbos[2] = {mDrawFbo, mResolveFbo};
    const GLuint rbs[4] = {mDrawColor, mDrawDepth, mResolveColor, mResolveDepth};
    mGl->DeleteFramebuffers(2, fbos);
    mGl->DeleteRenderbuffers(4, rbs);
    mDrawFbo = mDrawColor = mDrawDepth = mResolveFbo = mResolveColor = mResolveDepth = 0;
    mWidth = mHeight = 0;
}

bool GlRenderTarget::Ensure(const GlApi& gl, int width, int height, int samples) {
    width = std::max(1, width);
    height = std::max(1, height);
    samples = std::max(0, samples);
    if (mGl && width == mWidth && height == mHeight && samples == mRequestedSamples && mResolveFbo) return true;
    Release();
    mGl = &gl;
    mError.clear();
    GLint maxSamples = 0;
    gl.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const int actual = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;

    auto storage = [&](GLuint rb, GLenum format, int n) {
        gl.BindRenderbuffer(GL_RENDERBUFFER, rb);
        if (n > 1)
            gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, n, format, width, height);
        else
            gl.RenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    };

    gl.GenFramebuffers(1, &mResolveFbo);
    gl.GenRenderbuffers(1, &mResolveColor);
    storage(mResolveColor, GL_RGBA8, 0);
    gl.BindFramebuffer(GL_FRAMEBUFFER, mResolveFbo);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mResolveColor);
    if (actual < 2) {
        gl.GenRenderbuffers(1, &mResolveDepth);
        storage(mResolveDepth, GL_DEPTH24_STENCIL8, 0);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mResolveDepth);
    }
    GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE && actual >= 2) {
        gl.GenFramebuffers(1, &mDrawFbo);
        gl.GenRenderbuffers(1, &mDrawColor);
        gl.GenRenderbuffers(1, &mDrawDepth);
        storage(mDrawColor, GL_RGBA8, actual);
        storage(mDrawDepth, GL_DEPTH24_STENCIL8, actual);
        gl.BindFramebuffer(GL_FRAMEBUFFER, mDrawFbo);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mDrawColor);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mDrawDepth);
        status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    }
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "the frame buffer of %dx%d with %d samples is incomplete (status 0x%x)", width,
                      height, actual, static_cast<unsigned>(status));
        mError = buf;
        Release();
        mGl = &gl;
        return false;
    }
    mWidth = width;
    mHeight = height;
    mSamples = actual;
    mRequestedSamples = samples;
    return true;
}

void GlRenderTarget::BindForDrawing() const { mGl->BindFramebuffer(GL_FRAMEBUFFER, mDrawFbo ? mDrawFbo : mResolveFbo); }

void GlRenderTarget::Resolve() const {
    if (!mDrawFbo) return;
    mGl->BindFramebuffer(GL_READ_FRAMEBUFFER, mDrawFbo);
    mGl->BindFramebuffer(GL_DRAW_FRAMEBUFFER, mResolveFbo);
    mGl->BlitFramebuffer(0, 0, mWidth, mHeight, 0, 0, mWidth, mHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GlRenderTarget::Present(GLuint windowFramebuffer, int windowWidth, int windowHeight) const {
    mGl->BindFramebuffer(GL_READ_FRAMEBUFFER, mResolveFbo);
    mGl->BindFramebuffer(GL_DRAW_FRAMEBUFFER, windowFramebuffer);
    const bool sameSize = windowWidth == mWidth && windowHeight == mHeight;
    mGl->BlitFramebuffer(0, 0, mWidth, mHeight, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                         sameSize ? GL_NEAREST : GL_LINEAR);
    mGl->BindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer);
}

void GlRenderTarget::ReadPixels(std::vector<std::uint8_t>& rgba) const {
    rgba.resize(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight) * 4u);
    if (!mResolveFbo) return;
    mGl->BindFramebuffer(GL_READ_FRAMEBUFFER, mResolveFbo);
    mGl->PixelStorei(GL_PACK_ALIGNMENT, 1);
    mGl->ReadPixels(0, 0, mWidth, mHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    mGl->BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

}  // namespace engine
