#pragma once

#include "engine/tween/TweenTypes.h"

namespace kestrel::engine {

struct TweenRecord;

// A weak handle to a tween or sequence: once the tween is killed (or finished and freed), every
// query reads as inactive and every control does nothing. Tweens inside a sequence are driven by
// it: the controls below ignore them.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : id(id) {}

    TweenId Id() const { return id; }
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played after the delay (all loops, or the current one).
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all of them (infinity for endless loops).
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    explicit operator bool() const { return IsActive(); }

    void Kill(bool complete = false);
    void Pause();
    void Play();
    // Back to the start values, paused; the delay runs again on Play.
    void Rewind();
    void Restart();
    // To the end at once, with its callbacks (endless loops cannot complete).
    void Complete();
    // To `position` seconds after the delay, paused unless `andPlay`.
    void Goto(float position, bool andPlay = false);

protected:
    TweenRecord* Record() const;    // a live tween
    TweenRecord* TopLevel() const;  // a live tween that is not inside a sequence

    TweenId id;
};

}  // namespace kestrel::engine
