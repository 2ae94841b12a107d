#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/tween/TweenRecord.h"

namespace kestrel::engine {

// Slots for tweens and sequences. Records never move (callbacks may create tweens while a record
// is being played), and freed slots are reused, so running tweens cost no allocation per frame.
class TweenPool {
public:
    uint32_t Allocate();
    // Frees the slot and, for a sequence, every tween inside it. Stale handles stop resolving.
    void Free(uint32_t index);

    TweenRecord& At(uint32_t index) { return chunks[index >> kChunkBits][index & kChunkMask]; }
    const TweenRecord& At(uint32_t index) const { return chunks[index >> kChunkBits][index & kChunkMask]; }
    TweenId IdOf(uint32_t index) const { return {index, At(index).generation}; }
    // The record a handle names while its slot has not been reused (killed tweens included).
    TweenRecord* Find(TweenId id);
    size_t InUse() const { return inUse; }
    // Kills since the last call to TakeKills: lets the service skip its sweep on quiet frames.
    void NoteKilled() { ++kills; }
    uint32_t TakeKills() { return std::exchange(kills, 0u); }

private:
    // Fixed-size chunks: records stay put and neighbours share cache.
    static constexpr uint32_t kChunkBits = 6, kChunkMask = (1u << kChunkBits) - 1;
    std::vector<std::unique_ptr<TweenRecord[]>> chunks;
    uint32_t size = 0;
    std::vector<uint32_t> freeSlots;
    size_t inUse = 0;
    uint32_t kills = 0;
};

}  // namespace kestrel::engine
