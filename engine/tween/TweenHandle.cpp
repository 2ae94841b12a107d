/*
 * Resolves a handle to its record through the service on each call and keeps no pointer between
 * calls. Queries fall back to false or zero when nothing resolves. Controls go through TopLevel,
 * then either flip the playing flag or hand the slot index to the TweenPlayer.
 */
#include "engine/tween/TweenHandle.h"

#include <limits>

#include "engine/tween/TweenService.h"

namespace kestrel::engine {

TweenRecord* TweenHandle::Record() const {
    TweenService* s = TweenService::Find();
    return s ? s->FindActive(id) : nullptr;
}

TweenRecord* TweenHandle::TopLevel() const {
    TweenRecord* r = Record();
    return r && r->parent == TweenRecord::kNoParent ? r : nullptr;
}

bool TweenHandle::IsActive() const { return Record() != nullptr; }

bool TweenHandle::IsPlaying() const {
    const TweenRecord* r = Record();
    return r && r->playing && !r->complete;
}

bool TweenHandle::IsComplete() const {
    const TweenRecord* r = Record();
    return r && r->complete;
}

float TweenHandle::Elapsed(bool includeLoops) const {
    const TweenRecord* r = Record();
    if (!r) return 0.f;
    // A complete record stores position 0, so the duration stands in for it: a finished 2 s tween
    // reads 2, not 0.
    if (r->complete) return float(includeLoops ? r->FullDuration() : r->duration);
    return float(includeLoops ? r->FullPosition() : r->position);
}

float TweenHandle::Duration(bool includeLoops) const {
    const TweenRecord* r = Record();
    if (!r) return 0.f;
    return float(includeLoops ? r->FullDuration() : r->duration);
}

int TweenHandle::CompletedLoops() const {
    const TweenRecord* r = Record();
    return r ? r->completedLoops : 0;
}

void TweenHandle::Kill(bool complete) {
    if (!TopLevel()) return;
    TweenPlayer& player = TweenService::Find()->Player();
    if (complete) player.Complete(id.index);
    // Looked up again because Complete can run callbacks and auto-kill the tween. With a dead
    // target the on-kill callback is skipped.
    if (TweenRecord* r = TopLevel()) player.Kill(id.index, player.TargetAlive(*r));
}

void TweenHandle::Pause() {
    if (TweenRecord* r = TopLevel()) r->playing = false;
}

void TweenHandle::Play() {
    if (TweenRecord* r = TopLevel()) r->playing = true;
}

void TweenHandle::Rewind() {
    if (TopLevel()) TweenService::Find()->Player().Rewind(id.index);
}

void TweenHandle::Restart() {
    Rewind();
    Play();
}

void TweenHandle::Complete() {
    if (TopLevel()) TweenService::Find()->Player().Complete(id.index);
}

void TweenHandle::Goto(float position, bool andPlay) {
    TweenRecord* r = TopLevel();
    if (!r) return;
    // Any remaining delay is skipped. Both flags are set before the jump, since its callbacks may
    // pause or kill the tween.
    r->delayComplete = true;
    r->playing = andPlay;
    TweenService::Find()->Player().Goto(id.index, std::max(0.f, position), true);
}

}  // namespace kestrel::engine
