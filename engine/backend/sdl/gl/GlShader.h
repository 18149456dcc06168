#pragma once
// A linked GLSL program. Sources are written in the common subset of GLSL 3.30 and GLSL ES 3.00
// without a #version line; the line (and ES precision defaults) is prepended for the context.

#include <string>
#include <string_view>

#include "engine/backend/sdl/gl/GlApi.h"

namespace engine {

enum class GlDialect { Desktop330, Es300 };

class GlShader {
public:
    GlShader() = default;
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;
    GlShader(GlShader&& other) noexcept;
    GlShader& operator=(GlShader&& other) noexcept;
    ~GlShader();

    // What goes before a shader source for the dialect.
    static std::string_view Preamble(GlDialect dialect);

    // Compiles and links. On failure returns false and error() names the stage and holds the
    // driver's log; the program is left empty.
    bool Build(const GlApi& gl, GlDialect dialect, std::string_view name, std::string_view vertexSource,
               std::string_view fragmentSource);
    const std::string& error() const { return mError; }

    GLuint program() const { return mProgram; }
    bool valid() const { return mProgram != 0; }
    // -1 when the program has no such active uniform (then setting it does nothing).
    GLint Uniform(const char* name) const;
    void Use() const;
    void Release();

private:
    GLuint Compile(GLenum stage, GlDialect dialect, std::string_view source);

    const GlApi* mGl = nullptr;
    GLuint mProgram = 0;
    std::string mName;
    std::string mError;
};

}  // namespace engine
