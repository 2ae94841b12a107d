#pragma once

#include <cmath>

#include "engine/nav/NavMeshGeometry.h"

namespace kestrel::test {

// A 40 x 40 m walled yard: a 4 x 4 m block in the middle, a ramp along +Z at x = 12 up to a
// platform (top y = 2) and a 3-m high island at (-14, -14) that nothing leads onto.
inline engine::NavMeshGeometry TestLevel() {
    using engine::Vector3;
    engine::NavMeshGeometry g;
    g.AddBox({0, -0.5f, 0}, {40, 1, 40});
    for (float s : {-1.f, 1.f}) {
        g.AddBox({20 * s, 1.5f, 0}, {0.5f, 3, 40});
        g.AddBox({0, 1.5f, 20 * s}, {40, 3, 0.5f});
    }
    g.AddBox({0, 1, 0}, {4, 2, 4});
    g.AddBox({12, 1, 12}, {6, 2, 6});  // platform over z 9..15
    float angle = std::atan2(2.f, 6.f);
    float length = std::sqrt(40.f);
    // Ramp top surface from (12, 0, 3) up to (12, 2, 9).
    Vector3 normal(0, std::cos(angle), -std::sin(angle));
    g.AddBox(Vector3(12, 1, 6) - normal * 0.1f, {3, 0.2f, length},
             engine::math::AngleAxis(-angle * engine::math::kRad2Deg, engine::math::Right));
    g.AddBox({-14, 1.5f, -14}, {5, 3, 5});
    return g;
}

}  // namespace kestrel::test
