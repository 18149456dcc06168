/*
 * Turns a vertex and a fragment source into one linked GL program and owns that program. Build
 * compiles the two stages through Compile, links them and stores the result in mProgram only once
 * the link has succeeded, so a nonzero mProgram is a program that can be used. The GlApi is kept
 * by pointer and must outlive a shader that still holds a program.
 */
#include "engine/backend/sdl/gl/GlShader.h"

#include <utility>
#include <vector>

namespace engine {

GlShader::GlShader(GlShader&& other) noexcept
    : mGl(other.mGl),
      mProgram(std::exchange(other.mProgram, 0)),
      mName(std::move(other.mName)),
      mError(std::move(other.mError)) {}

GlShader& GlShader::operator=(GlShader&& other) noexcept {
    if (this != &other) {
        // The program held so far is deleted through the old mGl, so this comes before mGl is
        // replaced. The source is left with program 0, and its destructor then deletes nothing.
        Release();
        mGl = other.mGl;
        mProgram = std::exchange(other.mProgram, 0);
        mName = std::move(other.mName);
        mError = std::move(other.mError);
    }
    return *this;
}

GlShader::~GlShader() { Release(); }

std::string_view GlShader::Preamble(GlDialect dialect) {
    // GLSL ES has no default float precision in fragment shaders, so the sources would not compile
    // there without these lines.
    if (dialect == GlDialect::Es300)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision mediump sampler2D;\n";
    return "#version 330 core\n";
}

GLuint GlShader::Compile(GLenum stage, GlDialect dialect, std::string_view source) {
    const GLuint shader = mGl->CreateShader(stage);
    const std::string_view preamble = Preamble(dialect);
    const GLchar* parts[2] = {preamble.data(), source.data()};
    // The views need not end in a zero, so the lengths are passed explicitly. The preamble is the
    // first part because #version must come before any other statement.
    const GLint lengths[2] = {static_cast<GLint>(preamble.size()), static_cast<GLint>(source.size())};
    mGl->ShaderSource(shader, 2, parts, lengths);
    mGl->CompileShader(shader);
    GLint ok = GL_FALSE;
    mGl->GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    mGl->GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // A driver may report length 0; one zeroed byte still gives an empty, terminated string.
    std::vector<GLchar> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    mGl->GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    mError = "shader \"" + mName + "\": " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
             " stage does not compile: " + std::string(log.data());
    mGl->DeleteShader(shader);
    return 0;
}

bool GlShader::Build(const GlApi& gl, GlDialect dialect, std::string_view name, std::string_view vertexSource,
                     std::string_view fragmentSource) {
    Release();
    // Compile reads mGl and mName, so both are set before the first stage.
    mGl = &gl;
    mName = std::string(name);
    mError.clear();
    const GLuint vs = Compile(GL_VERTEX_SHADER, dialect, vertexSource);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, dialect, fragmentSource);
    if (!fs) {
        gl.DeleteShader(vs);
        return false;
    }
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    gl.LinkProgram(program);
    // A shader attached to a program is only marked for deletion and goes with the program, so
    // this is right whether or not the link worked.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<GLchar> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        gl.GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        mError = "shader \"" + mName + "\" does not link: " + std::string(log.data());
        gl.DeleteProgram(program);
        return false;
    }
    mProgram = program;
    return true;
}

GLint GlShader::Uniform(const char* name) const { return mProgram ? mGl->GetUniformLocation(mProgram, name) : -1; }

void GlShader::Use() const {
    if (mProgram) mGl->UseProgram(mProgram);
}

void GlShader::Release() {
    if (mProgram && mGl) mGl->DeleteProgram(mProgram);
    mProgram = 0;
}

}  // namespace engine
