/*
 * Builds a timeline by giving tweens, gaps and callbacks a start time within one record. Append
 * works from the current duration and Join from the last insert time, so the order of calls shapes
 * the result. Tweens pass through Place to the service, while intervals and callbacks edit the
 * record directly.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/TweenService.h"

namespace kestrel::engine {

Sequence& Sequence::Place(const TweenHandle& tween, double start, bool join) {
    if (Record()) TweenService::Find()->AdoptIntoSequence(id, tween.Id(), start, join);
    return *this;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    TweenRecord* r = Record();
    return r ? Place(tween, r->duration, false) : *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    TweenRecord* r = Record();
    return r ? Place(tween, r->lastInsertTime, true) : *this;
}

Sequence& Sequence::Insert(float atTime, const TweenHandle& tween) { return Place(tween, atTime, false); }

Sequence& Sequence::AppendInterval(float seconds) {
    // A gap is just a longer duration, from which the next Append starts.
    if (TweenRecord* r = Record()) r->duration += std::max(0.f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenRecord* r = Record();
    if (!r || seconds <= 0) return *this;
    // Everything already placed moves together, including the time Join uses. Prepending 0.5 turns
    // starts 0 and 1.5 into 0.5 and 2.
    for (SequenceItem& item : r->items) item.start += seconds;
    for (SequenceCallback& c : r->callbacks) c.time += seconds;
    r->lastInsertTime += seconds;
    r->duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
    TweenRecord* r = Record();
    return r ? AddCallback(r->duration, std::move(action)) : *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> action) {
    return AddCallback(std::max(0.f, atTime), std::move(action));
}

Sequence& Sequence::AddCallback(double time, std::function<void()> action) {
    TweenRecord* r = Record();
    if (!r || !action) return *this;
    // Keeps callbacks sorted by time, with those at equal times in the order they were added.
    auto at = std::upper_bound(r->callbacks.begin(), r->callbacks.end(), time,
                               [](double t, const SequenceCallback& c) { return t < c.time; });
    r->callbacks.insert(at, SequenceCallback{time, std::move(action)});
    // A callback beyond the end lengthens the sequence to reach it.
    r->duration = std::max(r->duration, time);
    return *this;
}

}  // namespace kestrel::engine
