#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/TweenPool.h"

namespace kestrel::engine {

// Moves tweens and sequences along their timelines: start-up (start values are read on the first
// update after the delay), loops, values, sequences with their callbacks, and the callbacks of
// each tween. Any callback may kill, complete or create tweens; every step checks afterwards
// whether the tween it works on is still the same.
class TweenPlayer {
public:
    explicit TweenPlayer(TweenPool& pool) : pool(pool) {}

    // One frame of a top-level tween.
    void Advance(uint32_t index, float dt);
    // Jumps to `fullPosition` (seconds after the delay, loops included). False when the tween
    // died or was moved by one of its callbacks.
    bool Goto(uint32_t index, double fullPosition, bool callbacks);
    void Complete(uint32_t index);
    // Back to the start values, paused, delay to run again.
    void Rewind(uint32_t index);
    // Ends the tween; `notify` runs its on-kill callback.
    void Kill(uint32_t index, bool notify);
    // Makes a tween play from `from` (or from its end value, relative to now when asked) to where
    // its target is now, and shows the from value at once.
    void ApplyFrom(uint32_t index, const Vector4* from, bool relative);

    bool TargetAlive(const TweenRecord& r) const;

private:
    bool Startup(uint32_t index);
    bool Apply(uint32_t index);
    void ApplyPath(TweenRecord& r, float eased, bool backwards);
    void Reset(uint32_t index);
    void Place(TweenRecord& r, double fullPosition) const;
    bool GotoTweener(uint32_t index, double fullPosition, bool callbacks);
    bool GotoSequence(uint32_t index, double fullPosition, bool callbacks);
    bool MovePass(uint32_t index, double to, bool callbacks, uint32_t version);
    bool MoveChildren(uint32_t index, double from, double to, bool forward, bool callbacks);
    bool Unchanged(uint32_t index, uint32_t generation, uint32_t version) const;
    bool Same(uint32_t index, uint32_t generation) const;
    void Fire(uint32_t index, std::function<void()> TweenRecord::*callback);
    static void Invoke(const std::function<void()>& action);

    TweenPool& pool;
};

}  // namespace kestrel::engine
