#pragma once
// GLSL of the renderer, written in the common subset of GLSL 3.30 core and GLSL ES 3.00 so the
// same sources run on desktops and phones; GlProgram adds the version line.

#include <string>

namespace kestrel::engine::glshaders {

extern const char* const kLitVertex;
// The lit fragment shader's pieces, joined by LitFragmentSource().
extern const char* const kLitInputs;
extern const char* const kLitSurface;
extern const char* const kLitLight;
extern const char* const kLitRim;
extern const char* const kToneMap;
extern const char* const kLitMain;
std::string LitFragmentSource();
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace kestrel::engine::glshaders
