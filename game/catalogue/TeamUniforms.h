#pragma once

#include "engine/core/Math.h"
#include "game/catalogue/Team.h"

namespace kestrel {

// What each side wears. A body must stand out on every floor and wall: its main colour, or
// else its rim (the outline glow where the body turns away from the eye), must reach
// kMinContrast in luminance against each map's dominant surface colours. The main colours are
// dark and the rims pale, so between them every shade of floor is covered; `--check-content`
// holds each map to it.
struct TeamUniform {
    engine::Color shirt, trousers, sleeves, gear;
    engine::Color rim;  // alpha: the rim's strength in the lit shader
    // The colour most of the body shows.
    const engine::Color& Main() const { return shirt; }
};

struct TeamUniforms {
    static constexpr float kMinContrast = 3.f;
    static constexpr TeamUniform kCt{{0.16f, 0.24f, 0.36f, 1}, {0.2f, 0.22f, 0.26f, 1},
                                     {0.14f, 0.2f, 0.32f, 1},  {0.1f, 0.1f, 0.12f, 1},
                                     {0.85f, 0.95f, 1.f, 0.9f}};
    static constexpr TeamUniform kT{{0.28f, 0.2f, 0.13f, 1}, {0.28f, 0.2f, 0.13f, 1},
                                    {0.28f, 0.2f, 0.13f, 1}, {0.28f, 0.2f, 0.13f, 1},
                                    {1.f, 0.95f, 0.8f, 0.9f}};
    static constexpr const TeamUniform& Of(Team team) { return team == Team::T ? kT : kCt; }
};

}  // namespace kestrel
