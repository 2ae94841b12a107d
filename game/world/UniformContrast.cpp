/*
 * Takes the dominant floor and wall colours of the map and holds both colours of each uniform
 * against them, one surface colour at a time. A finding is added just when the main colour and the
 * rim both fall short, so an empty list means the uniforms pass. Hex and Ratio only shape the text
 * of a finding.
 */
#include "game/world/UniformContrast.h"

#include <cmath>
#include <cstdio>

#include "engine/core/ColorContrast.h"
#include "game/world/surfaces/SurfaceColours.h"

namespace kestrel::world {

namespace {

std::string Hex(const Color& c) {
    char text[8];
    // Clamped before scaling, so a channel takes exactly two digits and '#', six digits and the
    // terminator fill the 8 bytes.
    auto byte = [](float v) { return int(std::lround(std::fmin(std::fmax(v, 0.f), 1.f) * 255.f)); };
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

std::string Ratio(float r) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f : 1", double(r));
    return text;
}

}  // namespace

std::vector<std::string> CheckUniformContrast(const MapDefinition& map, const SideUniforms& uniforms) {
    std::vector<std::string> findings;
    DominantColours colours = DominantColours::Of(map);
    for (const auto& [team, uniform] : uniforms) {
        auto check = [&](const char* kind, const Color& surface) {
            float main = engine::ContrastRatio(uniform.Main(), surface);
            float rim = engine::ContrastRatio(uniform.rim, surface);
            // Compares the unrounded ratios, so a ratio just under the minimum can print as equal
            // to it.
            if (main >= TeamUniforms::kMinContrast || rim >= TeamUniforms::kMinContrast) return;
            findings.push_back("uniform " + std::string(ToString(team)) + ": " + Hex(uniform.Main()) + " is " +
                               Ratio(main) + " and its rim " + Hex(uniform.rim) + " " + Ratio(rim) + " against the " +
                               kind + " " + Hex(surface) + " (needs " + Ratio(TeamUniforms::kMinContrast) + ")");
        };
        for (const Color& c : colours.floors) check("floor", c);
        for (const Color& c : colours.walls) check("wall", c);
    }
    return findings;
}

}  // namespace kestrel::world
