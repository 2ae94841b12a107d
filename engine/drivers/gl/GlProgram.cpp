/*
 * Compiles and links GLSL programs from source text that carries no version line of its own.
 * Header asks epoxy which kind of GL is current, so a context has to be current before Build runs.
 * Build compiles the vertex stage, then the fragment stage, then links, and a failure at any step
 * frees what was made so far and reports the program name and the stage.
 */
#include "engine/drivers/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <string>

namespace kestrel::engine {

namespace {

std::string Header() {
    return epoxy_is_desktop_gl() ? "#version 330 core\n"
                                 : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

// Returns 0 on failure, with the shader deleted and the driver's text in log. A nonzero shader
// belongs to the caller, who must delete it.
unsigned Compile(GLenum kind, const char* source, std::string& log) {
    std::string full = Header() + source;
    const char* text = full.c_str();
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buffer[2048] = {};
        glGetShaderInfoLog(s, sizeof buffer - 1, nullptr, buffer);
        log = buffer;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program) glDeleteProgram(program);
}

bool GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
    if (!vs) {
        error = std::string("shader ") + name + " (vertex): " + log;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string("shader ") + name + " (fragment): " + log;
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Both shaders are still attached, so this marks them and GL frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buffer[2048] = {};
        glGetProgramInfoLog(program, sizeof buffer - 1, nullptr, buffer);
        error = std::string("shader ") + name + " (link): " + buffer;
        glDeleteProgram(program);
        program = 0;
        return false;
    }
    return true;
}

int GlProgram::Uniform(const char* name) const {
    return program ? glGetUniformLocation(program, name) : -1;
}

}  // namespace kestrel::engine
