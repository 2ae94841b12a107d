#pragma once

#include <functional>

#include "engine/tween/BasicTween.h"

namespace kestrel::engine {

// A timeline of tweens, intervals and callbacks, itself a tween (delay, loops, callbacks, target).
// A tween placed in a sequence belongs to it from then on; its delay moves its start. Callbacks
// fire once per pass, in time order, even when one long frame crosses several of them; values
// reach every point a callback sees first.
class Sequence : public BasicTween<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : BasicTween(id) {}

    // At the current end.
    Sequence& Append(const TweenHandle& tween);
    // At the start of the last appended or inserted tween.
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float atTime, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> action);
    Sequence& InsertCallback(float atTime, std::function<void()> action);

private:
    Sequence& Place(const TweenHandle& tween, double start, bool join);
    Sequence& AddCallback(double time, std::function<void()> action);
};

}  // namespace kestrel::engine
