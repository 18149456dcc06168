/*
 * Looks up each listed entry point through `getProc`, going on past failures so that missing()
 * names them all, not just the first.
 */
#include "engine/backend/sdl/gl/GlApi.h"

namespace engine {

bool GlApi::Load(GetProc getProc) {
    mMissing.clear();
#define LOGLARK_GL_LOAD(fn, type)                   \
    fn = reinterpret_cast<type>(getProc("gl" #fn)); \
    if (!fn) mMissing += (mMissing.empty() ? "gl" : ", gl") + std::string(#fn);
    LOGLARK_GL_FUNCTIONS(LOGLARK_GL_LOAD)
#undef LOGLARK_GL_LOAD
    mLoaded = mMissing.empty();
    return mLoaded;
}

}  // namespace engine
