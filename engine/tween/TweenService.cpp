/*
 * Keeps the engine's tween records in a pool and steps them through two lists of top-level
 * indices, `running` and `born`. Create puts a record into `born` while a frame is in progress and
 * into `running` otherwise; AfterUpdate advances only `running`, and EndOfFrame moves the
 * survivors of `born` over. A killed record stays in its list as inactive until Purge or
 * EndOfFrame frees the slot, which is why the loops here test `active` before they act. A tween
 * adopted by a sequence leaves both lists, so it is no longer advanced, counted or matched by
 * target here.
 */
#include "engine/tween/TweenService.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace kestrel::engine {

// Calling it again returns the service already registered, so tweens in flight keep their pool.
TweenService& TweenService::Install(Engine& engine) {
    if (auto* s = engine.GetService<TweenService>()) return *s;
    return *engine.AddService(std::make_unique<TweenService>());
}

TweenService* TweenService::Find() { return Engine::Exists() ? Engine::Get().GetService<TweenService>() : nullptr; }

TweenService& TweenService::Get() {
    if (auto* s = Find()) return *s;
    return Install(Engine::Get());
}

TweenId TweenService::Create(TweenKind kind, const Object* target, float duration) {
    uint32_t index = pool.Allocate();
    TweenRecord& r = pool.At(index);
    r.kind = kind;
    // A negative duration counts as zero: -2 is stored as 0.
    r.duration = std::max(0.f, duration);
    if (target) {
        r.target = target->Handle();
        r.hasTarget = true;
    }
    if (kind == TweenKind::Sequence) r.ease = Ease::Linear;
    (inFrame ? born : running).push_back(index);
    return pool.IdOf(index);
}

// The pool can still hold a killed record whose slot has not been freed yet; the `active` test
// turns that into null.
TweenRecord* TweenService::FindActive(TweenId id) {
    TweenRecord* r = pool.Find(id);
    return r && r->active ? r : nullptr;
}

// Places the child at `start` plus its own delay and stretches the sequence to cover it. With
// start 1, delay 0.5 and a full duration of 2, the item sits at 1.5 and the sequence lasts at
// least 3.5. The refusals come before any change, so a false result leaves both records as they
// were.
bool TweenService::AdoptIntoSequence(TweenId sequenceId, TweenId childId, double start, bool join) {
    TweenRecord* seq = FindActive(sequenceId);
    TweenRecord* child = FindActive(childId);
    if (!seq || seq->kind != TweenKind::Sequence) return false;
    if (!child || child == seq || child->parent != TweenRecord::kNoParent) {
        LogWarning("a tween can join one sequence only, once, and not itself; ignored");
        return false;
    }
    // The child has to leave the top-level lists, or AfterUpdate would go on advancing it by
    // itself. The search runs from the back, where recent tweens are; std::next(it).base() is the
    // forward iterator to the same element, which erase needs.
    for (auto* list : {&running, &born}) {
        auto it = std::find(list->rbegin(), list->rend(), childId.index);
        if (it != list->rend()) list->erase(std::next(it).base());
    }
    // Settled before FullDuration is read below for the sequence's length.
    if (child->loops < 0) {
        LogWarning("endless loops inside a sequence play once");
        child->loops = 1;
    }
    child->parent = sequenceId.index;
    child->autoKill = false;
    child->playing = true;
    // The delay becomes part of the item's start, so it is read here first and then cleared;
    // otherwise the child would wait twice.
    double at = std::max(0.0, start) + child->delay;
    child->delay = 0;
    child->delayComplete = true;
    seq->items.push_back({childId.index, at});
    // Keeps the start without the child's delay; a joined child leaves the value as it was.
    if (!join) seq->lastInsertTime = std::max(0.0, start);
    seq->duration = std::max(seq->duration, at + child->FullDuration());
    return true;
}

void TweenService::AfterUpdate(float dt) {
    size_t n = running.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t index = running[i];
        // A callback of an earlier tween in this loop may have killed this one.
        if (pool.At(index).active) player.Advance(index, dt);
    }
    Purge();
}

// A tween killed in the same frame it was created never reaches `running`; its slot is freed here
// instead of in Purge.
void TweenService::EndOfFrame() {
    for (uint32_t index : born) {
        if (pool.At(index).active)
            running.push_back(index);
        else
            pool.Free(index);
    }
    born.clear();
    inFrame = false;
}

// Compacts `running` in place and keeps creation order; the write position never passes the read
// position.
void TweenService::Purge() {
    if (pool.TakeKills() == 0) return;
    auto w = running.begin();
    for (uint32_t index : running) {
        if (pool.At(index).active)
            *w++ = index;
        else
            pool.Free(index);
    }
    running.erase(w, running.end());
}

template <class F>
int TweenService::ForTarget(const Object* target, F&& f) {
    if (!target) return 0;
    ObjectHandle handle = target->Handle();
    // A snapshot: callbacks run by `f` may create or kill tweens.
    scratch.clear();
    for (auto* list : {&running, &born})
        for (uint32_t index : *list) {
            const TweenRecord& r = pool.At(index);
            if (r.active && r.hasTarget && r.target == handle) scratch.push_back(index);
        }
    // Moving the matches out of `scratch` lets a callback that itself works by target refill
    // `scratch` without disturbing this loop. The swap after the loop hands the buffer back for
    // reuse.
    std::vector<uint32_t> matched;
    matched.swap(scratch);
    int count = 0;
    for (uint32_t index : matched) {
        if (!pool.At(index).active) continue;
        f(index);
        ++count;
    }
    matched.swap(scratch);
    return count;
}

int TweenService::Kill(const Object* target, bool complete) {
    return ForTarget(target, [&](uint32_t index) {
        if (complete) player.Complete(index);
        player.Kill(index, player.TargetAlive(pool.At(index)));
    });
}

int TweenService::Complete(const Object* target) {
    return ForTarget(target, [&](uint32_t index) { player.Complete(index); });
}

int TweenService::Rewind(const Object* target) {
    return ForTarget(target, [&](uint32_t index) { player.Rewind(index); });
}

// Counts every live match, including tweens that were paused already.
int TweenService::Pause(const Object* target) {
    return ForTarget(target, [&](uint32_t index) { pool.At(index).playing = false; });
}

int TweenService::Play(const Object* target) {
    return ForTarget(target, [&](uint32_t index) { pool.At(index).playing = true; });
}

// Works on a copy of both lists, since callbacks may change them; a tween that a callback creates
// here is not in the copy and survives.
int TweenService::KillAll(bool complete) {
    std::vector<uint32_t> all(running);
    all.insert(all.end(), born.begin(), born.end());
    int count = 0;
    for (uint32_t index : all) {
        if (!pool.At(index).active) continue;
        if (complete) player.Complete(index);
        player.Kill(index, player.TargetAlive(pool.At(index)));
        ++count;
    }
    return count;
}

int TweenService::ActiveCount() const {
    int n = 0;
    for (auto* list : {&running, &born})
        for (uint32_t index : *list) n += pool.At(index).active ? 1 : 0;
    return n;
}

// Looks only at `active`, so a paused tween counts as well.
bool TweenService::IsTweening(const Object* target) const {
    if (!target) return false;
    for (auto* list : {&running, &born})
        for (uint32_t index : *list) {
            const TweenRecord& r = pool.At(index);
            if (r.active && r.hasTarget && r.target == target->Handle()) return true;
        }
    return false;
}

}  // namespace kestrel::engine
