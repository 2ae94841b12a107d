/*
 * Produces the repeatable random numbers of the engine. Seeding spreads one 64-bit seed over four
 * state words, and the integer, float and vector draws all come down to NextUInt, so each draw
 * moves the stream on. The order and number of draws therefore matter for a replay. The static
 * access picks the current engine's generator, or the thread's own when there is none.
 */
#include "engine/time/Random.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace kestrel::engine {

static uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

void RandomGenerator::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    s[0] = uint32_t(a);
    s[1] = uint32_t(a >> 32);
    s[2] = uint32_t(b);
    s[3] = uint32_t(b >> 32);
    // An all-zero state would stay zero and return 0 for ever.
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
}

static inline uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t RandomGenerator::NextUInt() {
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, as a span such as 4294967295 does not fit an int.
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Lemire's multiply-shift with rejection: no modulo bias.
    uint64_t m = uint64_t(NextUInt()) * span;
    uint32_t low = uint32_t(m);
    if (low < span) {
        // Drops the draws that would favour some results. For span 6 the threshold is 4, leaving
        // 4294967292 values, which is 6 times 715827882.
        uint32_t threshold = uint32_t((0x100000000ULL - span) % span);
        while (low < threshold) {
            m = uint64_t(NextUInt()) * span;
            low = uint32_t(m);
        }
    }
    return int(int64_t(minInclusive) + int64_t(m >> 32));
}

// The top 24 bits fit a float exactly; the largest, 16777215, gives exactly 1.
float RandomGenerator::Value() { return float(NextUInt() >> 8) / 16777215.f; }

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

// Draws from the enclosing cube until a point falls inside, which keeps the density even but uses
// a varying number of draws.
Vector3 RandomGenerator::InsideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (math::SqrMagnitude(p) <= 1.f) return p;
    }
}

Vector2 RandomGenerator::InsideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (p.x * p.x + p.y * p.y <= 1.f) return p;
    }
}

Vector3 RandomGenerator::OnUnitSphere() {
    for (;;) {
        Vector3 p = InsideUnitSphere();
        float len = math::Magnitude(p);
        // A vector near zero length has no dependable direction to scale, so it is drawn again.
        if (len > 1e-4f) return p / len;
    }
}

namespace {

RandomGenerator& ThreadGenerator() {
    thread_local RandomGenerator generator(0);
    return generator;
}

struct EngineRandom {
    RandomGenerator generator = ThreadGenerator();
};

}  // namespace

RandomGenerator& Random::Generator() {
    if (Engine* engine = Engine::Find()) return engine->State<EngineRandom>().generator;
    return ThreadGenerator();
}

void Random::InitState(uint64_t seed) { Generator().Seed(seed); }

}  // namespace kestrel::engine
