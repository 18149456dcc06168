/*
 * Holds a table of OpenGL function pointers that is generated from one macro list, so the members
 * and the code that fills them cannot drift apart. The list is expanded twice: here into null
 * pointers, and in GlApi::Load into one lookup for each entry. Load has to succeed on a current
 * context before the pointers are called; loaded() and missing() then report how it went. Code
 * that draws takes a GlApi by reference and calls its members like functions.
 */
#pragma once
// The OpenGL entry points the renderer uses, loaded at run time from the current context.
//
// Only the common subset of OpenGL 3.3 core and OpenGL ES 3.0 is listed, so the same renderer
// runs on the desktop and on phones. Loading through the context (rather than linking libGL)
// keeps GLX, EGL and Android contexts alike.

#if defined(__ANDROID__) || defined(__EMSCRIPTEN__) || defined(LOGLARK_GLES)
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

#include <string>

namespace engine {

// Each row is the GL name without its "gl" prefix and the pointer type from the GL header. The
// bare name becomes the member, and Load puts the prefix back: X(Clear, PFNGLCLEARPROC) gives the
// member `Clear`, looked up as "glClear". A new function needs only a row here. Its type must be
// declared by both headers included above, since the same list serves desktop and ES builds. The
// order of rows decides the order of names in missing().
#define LOGLARK_GL_FUNCTIONS(X)                                  \
    X(GetString, PFNGLGETSTRINGPROC)                             \
    X(GetIntegerv, PFNGLGETINTEGERVPROC)                         \
    X(GetError, PFNGLGETERRORPROC)                               \
    X(Viewport, PFNGLVIEWPORTPROC)                               \
    X(Scissor, PFNGLSCISSORPROC)                                 \
    X(Enable, PFNGLENABLEPROC)                                   \
    X(Disable, PFNGLDISABLEPROC)                                 \
    X(BlendFunc, PFNGLBLENDFUNCPROC)                             \
    X(BlendFuncSeparate, PFNGLBLENDFUNCSEPARATEPROC)             \
    X(DepthFunc, PFNGLDEPTHFUNCPROC)                             \
    X(DepthMask, PFNGLDEPTHMASKPROC)                             \
    X(CullFace, PFNGLCULLFACEPROC)                               \
    X(FrontFace, PFNGLFRONTFACEPROC)                             \
    X(ClearColor, PFNGLCLEARCOLORPROC)                           \
    X(Clear, PFNGLCLEARPROC)                                     \
    X(ColorMask, PFNGLCOLORMASKPROC)                             \
    X(PixelStorei, PFNGLPIXELSTOREIPROC)                         \
    X(ReadPixels, PFNGLREADPIXELSPROC)                           \
    X(ReadBuffer, PFNGLREADBUFFERPROC)                           \
    X(Finish, PFNGLFINISHPROC)                                   \
    X(CreateShader, PFNGLCREATESHADERPROC)                       \
    X(ShaderSource, PFNGLSHADERSOURCEPROC)                       \
    X(CompileShader, PFNGLCOMPILESHADERPROC)                     \
    X(GetShaderiv, PFNGLGETSHADERIVPROC)                         \
    X(GetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC)               \
    X(DeleteShader, PFNGLDELETESHADERPROC)                       \
    X(CreateProgram, PFNGLCREATEPROGRAMPROC)                     \
    X(AttachShader, PFNGLATTACHSHADERPROC)                       \
    X(LinkProgram, PFNGLLINKPROGRAMPROC)                         \
    X(GetProgramiv, PFNGLGETPROGRAMIVPROC)                       \
    X(GetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC)             \
    X(DeleteProgram, PFNGLDELETEPROGRAMPROC)                     \
    X(UseProgram, PFNGLUSEPROGRAMPROC)                           \
    X(GetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)           \
    X(Uniform1i, PFNGLUNIFORM1IPROC)                             \
    X(Uniform1f, PFNGLUNIFORM1FPROC)                             \
    X(Uniform2f, PFNGLUNIFORM2FPROC)                             \
    X(Uniform3f, PFNGLUNIFORM3FPROC)                             \
    X(Uniform4f, PFNGLUNIFORM4FPROC)                             \
    X(Uniform1iv, PFNGLUNIFORM1IVPROC)                           \
    X(Uniform3fv, PFNGLUNIFORM3FVPROC)                           \
    X(Uniform4fv, PFNGLUNIFORM4FVPROC)                           \
    X(UniformMatrix4fv, PFNGLUNIFORMMATRIX4FVPROC)               \
    X(GenBuffers, PFNGLGENBUFFERSPROC)                           \
    X(DeleteBuffers, PFNGLDELETEBUFFERSPROC)                     \
    X(BindBuffer, PFNGLBINDBUFFERPROC)                           \
    X(BufferData, PFNGLBUFFERDATAPROC)                           \
    X(BufferSubData, PFNGLBUFFERSUBDATAPROC)                     \
    X(GenVertexArrays, PFNGLGENVERTEXARRAYSPROC)                 \
    X(DeleteVertexArrays, PFNGLDELETEVERTEXARRAYSPROC)           \
    X(BindVertexArray, PFNGLBINDVERTEXARRAYPROC)                 \
    X(EnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC) \
    X(VertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)         \
    X(VertexAttribDivisor, PFNGLVERTEXATTRIBDIVISORPROC)         \
    X(VertexAttrib4f, PFNGLVERTEXATTRIB4FPROC)                   \
    X(DrawArrays, PFNGLDRAWARRAYSPROC)                           \
    X(DrawElements, PFNGLDRAWELEMENTSPROC)                       \
    X(DrawElementsInstanced, PFNGLDRAWELEMENTSINSTANCEDPROC)     \
    X(GenTextures, PFNGLGENTEXTURESPROC)                         \
    X(DeleteTextures, PFNGLDELETETEXTURESPROC)                   \
    X(BindTexture, PFNGLBINDTEXTUREPROC)                         \
    X(ActiveTexture, PFNGLACTIVETEXTUREPROC)                     \
    X(TexImage2D, PFNGLTEXIMAGE2DPROC)                           \
    X(TexSubImage2D, PFNGLTEXSUBIMAGE2DPROC)                     \
    X(TexParameteri, PFNGLTEXPARAMETERIPROC)                     \
    X(GenerateMipmap, PFNGLGENERATEMIPMAPPROC)                   \
    X(GenFramebuffers, PFNGLGENFRAMEBUFFERSPROC)                 \
    X(DeleteFramebuffers, PFNGLDELETEFRAMEBUFFERSPROC)           \
    X(BindFramebuffer, PFNGLBINDFRAMEBUFFERPROC)                 \
    X(FramebufferTexture2D, PFNGLFRAMEBUFFERTEXTURE2DPROC)       \
    X(FramebufferRenderbuffer, PFNGLFRAMEBUFFERRENDERBUFFERPROC) \
    X(CheckFramebufferStatus, PFNGLCHECKFRAMEBUFFERSTATUSPROC)   \
    X(BlitFramebuffer, PFNGLBLITFRAMEBUFFERPROC)                 \
    X(GenRenderbuffers, PFNGLGENRENDERBUFFERSPROC)               \
    X(DeleteRenderbuffers, PFNGLDELETERENDERBUFFERSPROC)         \
    X(BindRenderbuffer, PFNGLBINDRENDERBUFFERPROC)               \
    X(RenderbufferStorage, PFNGLRENDERBUFFERSTORAGEPROC)         \
    X(RenderbufferStorageMultisample, PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC)

// The members are plain pointers without a check on each call, so calling one before Load, or one
// that Load could not find, is a call through null. Pointers belong to the context they were
// looked up in, so a renderer on a new context should get a fresh Load before it draws.
class GlApi {
public:
    using GetProc = void* (*)(const char* name);

    // Fills every entry from `getProc` (SDL_GL_GetProcAddress). False, with the missing names in
    // missing(), when the context lacks one of them.
    bool Load(GetProc getProc);
    // False before the first Load as well as after one that lacked a function; missing() tells the
    // two apart, since it is empty before any Load.
    bool loaded() const { return mLoaded; }
    // Names joined by ", " in list order, for example "glEnable, glFinish" when those two are
    // absent. Load starts the text afresh, so it describes the latest attempt.
    const std::string& missing() const { return mMissing; }

// Turns a row such as (Clear, PFNGLCLEARPROC) into `PFNGLCLEARPROC Clear = nullptr;`. The macro is
// undefined again right after its use, so it does not leak into files that include this header.
#define LOGLARK_GL_MEMBER(name, type) type name = nullptr;
    // These members are public because callers use them as if they were functions: gl.Clear(mask).
    LOGLARK_GL_FUNCTIONS(LOGLARK_GL_MEMBER)
#undef LOGLARK_GL_MEMBER

private:
    // Set by Load only, and true only when no name was added to mMissing.
    bool mLoaded = false;
    // Doubles as Load's record of failure: empty at the end means that the whole list was found.
    std::string mMissing;
};

}  // namespace engine
