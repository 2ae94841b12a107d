/*
 * Hands out record slots, reusing the most recently freed one before growing by a chunk. Freeing a
 * slot raises its generation, which Find compares with the handle's.
 */
#include "engine/tween/TweenPool.h"

namespace kestrel::engine {

uint32_t TweenPool::Allocate() {
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = size++;
        // Each chunk holds 64 records, so index 64 is the first to need a second one.
        if ((index >> kChunkBits) >= chunks.size()) chunks.push_back(std::make_unique<TweenRecord[]>(kChunkMask + 1));
    }
    TweenRecord& r = At(index);
    r.inUse = true;
    r.active = true;
    ++inUse;
    return index;
}

void TweenPool::Free(uint32_t index) {
    TweenRecord& r = At(index);
    // A repeated free would otherwise list the slot twice and give it to two tweens.
    if (!r.inUse) return;
    for (const SequenceItem& item : r.items) Free(item.index);
    // Keep the capacity of the lists; everything else back to defaults.
    auto waypoints = std::move(r.waypoints);
    auto items = std::move(r.items);
    auto callbacks = std::move(r.callbacks);
    waypoints.clear();
    items.clear();
    callbacks.clear();
    // Saved before the reset below returns it to 1. On wrap-around 0 is skipped.
    uint32_t generation = r.generation + 1;
    r = TweenRecord{};
    r.generation = generation == 0 ? 1 : generation;
    r.waypoints = std::move(waypoints);
    r.items = std::move(items);
    r.callbacks = std::move(callbacks);
    freeSlots.push_back(index);
    --inUse;
}

TweenRecord* TweenPool::Find(TweenId id) {
    // At does no range check, so the index is tested first.
    if (id.index >= size) return nullptr;
    TweenRecord& r = At(id.index);
    return r.inUse && r.generation == id.generation ? &r : nullptr;
}

}  // namespace kestrel::engine
