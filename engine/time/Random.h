#pragma once
// The game's one random generator per world (seeded by --seed), so a headless match replays
// exactly.

#include <cstdint>

#include "engine/core/Math.h"

namespace kestrel::engine {

// xoshiro128** seeded through splitmix64: small, fast, and the same on every platform.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextUInt();
    // [minInclusive, maxExclusive); min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // [0, 1], both ends included.
    float Value();
    Vector3 InsideUnitSphere();
    Vector2 InsideUnitCircle();
    Vector3 OnUnitSphere();

private:
    uint32_t s[4];
};

// Static access to the generator of the engine current on this thread: every engine draws its own
// stream. With no engine current (start-up, tools, tests of plain data) this thread's own
// generator answers, and an engine's stream starts as a copy of it, so seeding before the engine
// exists seeds the engine.
struct Random {
    static void InitState(uint64_t seed);
    static RandomGenerator& Generator();
    static int Range(int minInclusive, int maxExclusive) { return Generator().Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) {
        return Generator().Range(minInclusive, maxInclusive);
    }
    static float Value() { return Generator().Value(); }
    static Vector3 InsideUnitSphere() { return Generator().InsideUnitSphere(); }
    static Vector2 InsideUnitCircle() { return Generator().InsideUnitCircle(); }
    static Vector3 OnUnitSphere() { return Generator().OnUnitSphere(); }
};

}  // namespace kestrel::engine
