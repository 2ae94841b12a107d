#pragma once
// Luminance contrast of colours as readers perceive it (sRGB channels, WCAG's formula): the
// content check holds team uniforms to it against map surfaces, the tests hold HUD icons to it.

#include "engine/core/Math.h"

namespace kestrel::engine {

// 0 (black) .. 1 (white) of an sRGB colour; alpha is ignored.
float RelativeLuminance(const Color& c);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
float ContrastRatio(const Color& a, const Color& b);

}  // namespace kestrel::engine
