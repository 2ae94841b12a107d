#pragma once
// The shared look of the generated pictures: one canvas size and one line weight, so icons drawn
// by different families sit together on a screen.

#include "engine/core/Math.h"

namespace kestrel::content {

struct IconStyle {
    static constexpr int kIconSize = 128;
    // Wide pictures of weapons and shop items.
    static constexpr int kWeaponWidth = 256;
    static constexpr int kWeaponHeight = 96;
    // Line weight of outline icons: about 4 px when drawn 48 px tall.
    static constexpr float kStroke = 11.f;
    static constexpr engine::Color kWhite{1, 1, 1, 1};
    // Team colours, as the catalogue defines them (CT blue, T orange).
    static constexpr engine::Color kCtColor{0, 0.7f, 1};
    static constexpr engine::Color kTColor{0.74f, 0.51f, 0};
};

}  // namespace kestrel::content
