#pragma once

#include "engine/core/Math.h"

namespace kestrel {

// Sizes of the match interface on the 667 x 375 canvas, shared by the sets so that the pieces line
// up: the top bar's cards, the status cards along the bottom-left edge, the strip's marks.
struct HudStyle {
    static constexpr float kEdge = 6;
    static constexpr float kGap = 4;
    static constexpr float kBarHeight = 30;
    static constexpr float kClockWidth = 76;
    static constexpr float kWinsWidth = 36;
    static constexpr float kMarksWidth = 120;
    static constexpr float kMarkWidth = 8;
    static constexpr float kMarkHeight = 16;
    static constexpr engine::Vector2 kStatusSize{84, 26};
    // Bottom-left, left to right: health, then money (classic) or level (gun game), then armour.
    static constexpr float kHealthX = kEdge;
    static constexpr float kMoneyX = kHealthX + kStatusSize.x + kGap;
    static constexpr float kArmorX = kMoneyX + kStatusSize.x + kGap;
    // The weapon card hangs from the bottom centre, right of the centre line, in the gap under the
    // shop and pick-up buttons and left of the knife (at 667 x 375 the knife starts 90 right of it).
    static constexpr float kWeaponCardX = -70;
    static constexpr engine::Vector2 kWeaponCardSize{156, 36};
    static constexpr float kCrosshairSize = 32;
};

}  // namespace kestrel
