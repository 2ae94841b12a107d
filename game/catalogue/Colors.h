/*
 * Holds the palette as compile-time constants and picks a team's colour from it. Channels are
 * fractions from 0 to 1 in the order red, green, blue, so an 8-bit value has to be divided by 255
 * first.
 */
#pragma once

#include "engine/core/Math.h"
#include "game/catalogue/Team.h"

namespace kestrel {

// Team and interface colours.
struct Colors {
    static constexpr engine::Color white{1, 1, 1};
    static constexpr engine::Color yellow{0.98f, 1, 0};
    static constexpr engine::Color green{0.44f, 1, 0};
    static constexpr engine::Color orange{1, 0.78f, 0.02f};
    static constexpr engine::Color red{0.92f, 0.17f, 0.17f};
    static constexpr engine::Color blue{0, 0.7f, 1};
    static constexpr engine::Color grey{0.4f, 0.4f, 0.4f};
    static constexpr engine::Color darkYellow{0.84f, 0.86f, 0};
    static constexpr engine::Color darkRed{0.81f, 0, 0};
    static constexpr engine::Color darkBlue{0.01f, 0.56f, 0.8f};
    static constexpr engine::Color darkGrey{0.26f, 0.26f, 0.26f};
    // The T colour in GetColorByTeam, darker than the orange above; changing one leaves the other
    // as it is.
    static constexpr engine::Color teamOrange{0.74f, 0.51f, 0};

    // teamOrange for T, blue for every other value.
    static constexpr engine::Color GetColorByTeam(Team team) { return team == Team::T ? teamOrange : blue; }
};

}  // namespace kestrel
