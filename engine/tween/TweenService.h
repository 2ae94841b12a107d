#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/TweenPool.h"

namespace kestrel::engine {

class Engine;
class Object;

// Runs every tween and sequence of the engine on game time, in the AfterUpdate stage, in the
// order they were created. Timing rules:
// - A tween created during a frame first moves in the next frame (a tween created between frames
//   moves in the next one). Zero-length tweens follow the same rule: they finish, with their
//   callbacks, on their first update.
// - Start values are read lazily, on the first update after the delay (for a tween inside a
//   sequence, when the sequence reaches it). A from-tween shows its from value at creation.
// - A tween whose target is destroyed dies silently: no more setter calls, no callbacks.
//   Target-less tweens and sequences (delayed calls, pumps) survive scene loads, and nothing
//   done by target ever touches them.
class TweenService final : public EngineService {
public:
    static TweenService& Install(Engine& engine);
    // The running engine's service, or none.
    static TweenService* Find();
    // The running engine's service, installed on first use; throws without an engine.
    static TweenService& Get();

    void FrameStart() override { inFrame = true; }
    void AfterUpdate(float dt) override;
    void EndOfFrame() override;

    // A new top-level record, playing, with `target` (may be none) kept as a handle.
    TweenId Create(TweenKind kind, const Object* target, float duration);
    // The record of a live (not yet killed) tween.
    TweenRecord* FindActive(TweenId id);
    TweenRecord* FindAny(TweenId id) { return pool.Find(id); }
    TweenPlayer& Player() { return player; }
    TweenPool& Pool() { return pool; }
    // Hands a top-level tween over to a sequence; false when it cannot go there.
    bool AdoptIntoSequence(TweenId sequence, TweenId child, double start, bool join);

    // By target: top-level tweens and sequences whose target is `target`. Return how many.
    int Kill(const Object* target, bool complete = false);
    int Complete(const Object* target);  // runs on-complete callbacks inside the call
    int Rewind(const Object* target);    // start values shown, paused
    int Pause(const Object* target);
    int Play(const Object* target);
    int KillAll(bool complete = false);

    // Live top-level tweens and sequences.
    int ActiveCount() const;
    bool IsTweening(const Object* target) const;

private:
    template <class F>
    int ForTarget(const Object* target, F&& f);
    void Purge();

    TweenPool pool;
    TweenPlayer player{pool};
    std::vector<uint32_t> running;  // top-level, creation order
    std::vector<uint32_t> born;     // created during this frame; join `running` at its end
    std::vector<uint32_t> scratch;
    bool inFrame = false;
};

}  // namespace kestrel::engine
