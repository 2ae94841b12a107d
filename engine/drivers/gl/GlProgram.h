#pragma once

#include <string>

namespace kestrel::engine {

// One linked GLSL program. Sources are the shared GLSL subset; the version line (desktop 3.30
// core or ES 3.00) is added here.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the compiler's message in `error`.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
    unsigned Id() const { return program; }
    int Uniform(const char* name) const;

private:
    unsigned program = 0;
};

}  // namespace kestrel::engine
