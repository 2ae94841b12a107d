/*
 * Turns frame time and jumps into positions on pooled records and writes the resulting values to
 * their targets. Advance works off the delay and calls Goto, which runs Startup and on-start once,
 * then splits: a single tween is placed and applied, while a sequence walks its passes, cuts each
 * at its callbacks and calls Goto on its children. All state lives in the records, which stay at
 * their address while callbacks run. Code that fires a callback therefore notes generation and
 * version first and compares them afterwards; a false result tells the caller to stop touching
 * that tween.
 */
#include "engine/tween/TweenPlayer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace kestrel::engine {

namespace {

bool Odd(int n) { return (n & 1) != 0; }
Vector3 Xyz(const Vector4& v) { return {v.x, v.y, v.z}; }
Vector4 Xyzw(const Vector3& v) { return {v.x, v.y, v.z, 0.f}; }

// Where a loop's position lies on a sequence's timeline (yoyo passes run backwards).
double PassTime(const TweenRecord& r, int loop, double position) {
    // In a 2 s yoyo sequence, position 0.5 of loop 1 lies at 1.5 on the timeline.
    return r.loopType == LoopType::Yoyo && Odd(loop) ? r.duration - position : position;
}

bool BackwardsPass(const TweenRecord& r, int loop) { return r.loopType == LoopType::Yoyo && Odd(loop); }

}  // namespace

bool TweenPlayer::TargetAlive(const TweenRecord& r) const {
    return !r.hasTarget || ObjectRegistry::Resolve(r.target) != nullptr;
}

bool TweenPlayer::Same(uint32_t index, uint32_t generation) const {
    const TweenRecord& r = pool.At(index);
    // A killed slot keeps its generation until it is freed, so the active flag has to be tested as
    // well.
    return r.inUse && r.active && r.generation == generation;
}

bool TweenPlayer::Unchanged(uint32_t index, uint32_t generation, uint32_t version) const {
    // The version catches what the generation cannot: a callback that jumped or rewound this same
    // tween, which leaves the outer move with outdated positions.
    return Same(index, generation) && pool.At(index).version == version;
}

void TweenPlayer::Invoke(const std::function<void()>& action) {
    // A failing callback must not stop every other tween of the frame.
    try {
        action();
    } catch (const std::exception& e) {
        LogError(std::string("tween callback failed: ") + e.what());
    }
}

void TweenPlayer::Fire(uint32_t index, std::function<void()> TweenRecord::*callback) {
    TweenRecord& r = pool.At(index);
    if (!(r.*callback)) return;
    // Moved out while it runs, so that the callback may replace itself safely.
    uint32_t generation = r.generation;
    std::function<void()> action = std::move(r.*callback);
    r.*callback = nullptr;
    Invoke(action);
    // Put back only if the slot still holds the same tween and the callback set no replacement.
    // While the action runs the member is empty, so a jump made from inside it does not call it
    // again.
    if (r.inUse && r.generation == generation && !(r.*callback)) r.*callback = std::move(action);
}

// ---------------------------------------------------------------- start-up and values

bool TweenPlayer::Startup(uint32_t index) {
    TweenRecord& r = pool.At(index);
    // Runs once per tween: a second run would add relative offsets again and insert another start
    // waypoint. Rewinding keeps the captured start values.
    if (r.startupDone) return true;
    if (!TargetAlive(r)) {
        Kill(index, false);
        return false;
    }
    switch (r.kind) {
        case TweenKind::Value:
            r.startValue = r.getValue();
            // A relative end value is an offset until here. Starting at 3 with an offset of 2, the
            // end becomes 5 and the change 2.
            if (r.relative) r.endValue += r.startValue;
            r.changeValue = r.endValue - r.startValue;
            break;
        case TweenKind::Shake:
            r.startValue = r.getValue();
            break;
        case TweenKind::RotateFast: {
            r.startRotation = r.getRotation();
            Vector3 end = Xyz(r.endValue);
            if (r.relative) end += math::EulerAngles(r.startRotation);
            r.endRotation = math::Euler(end);
            break;
        }
        case TweenKind::RotateEuler:
            r.startValue = Xyzw(math::EulerAngles(r.getRotation()));
            if (r.relative) r.endValue += r.startValue;
            r.changeValue = r.endValue - r.startValue;
            break;
        case TweenKind::RotateWorldAdd:
        case TweenKind::RotateLocalAdd:
            r.startRotation = r.getRotation();
            // For the two add kinds the end value is itself the amount to turn, so the relative
            // flag plays no part.
            r.changeValue = r.endValue;
            break;
        case TweenKind::LookAt: {
            r.startRotation = r.transform->Rotation();
            Vector3 dir = r.lookPoint - r.transform->Position();
            // A point at the transform's own position gives no direction, so the rotation stays as
            // it is.
            r.endRotation = glm::length(dir) > 1e-6f ? math::LookRotation(dir, r.lookUp) : r.startRotation;
            break;
        }
        case TweenKind::Path: {
            Vector3 start = r.pathOptions.local ? r.transform->LocalPosition() : r.transform->Position();
            // The current position becomes the first waypoint, so the curve begins where the
            // transform stands.
            r.waypoints.insert(r.waypoints.begin(), start);
            r.path.Build(r.waypoints, r.pathOptions.samplesPerSegment, r.pathOptions.closed);
            break;
        }
        case TweenKind::Sequence:
            break;
    }
    r.startupDone = true;
    return true;
}

void TweenPlayer::ApplyFrom(uint32_t index, const Vector4* from, bool relative) {
    TweenRecord& r = pool.At(index);
    if (!r.active || r.parent != TweenRecord::kNoParent || !TargetAlive(r)) return;
    switch (r.kind) {
        case TweenKind::Value: {
            Vector4 now = r.getValue();
            // With the value now at 10 and a relative end value of 3, the tween starts at 13, ends
            // at 10 and changes by -3.
            Vector4 start = from ? *from : (relative ? now + r.endValue : r.endValue);
            r.startValue = start;
            r.endValue = now;
            r.changeValue = now - start;
            break;
        }
        case TweenKind::RotateFast: {
            Quaternion now = r.getRotation();
            Vector3 start = from ? Xyz(*from) : Xyz(r.endValue) + (relative ? math::EulerAngles(now) : Vector3(0.f));
            r.startRotation = math::Euler(start);
            r.endRotation = now;
            break;
        }
        case TweenKind::RotateEuler: {
            Vector4 now = Xyzw(math::EulerAngles(r.getRotation()));
            Vector4 start = from ? *from : (relative ? now + r.endValue : r.endValue);
            r.startValue = start;
            r.endValue = now;
            r.changeValue = now - start;
            break;
        }
        default:
            LogWarning("a from value is not supported for this kind of tween; ignored");
            return;
    }
    // Start and end are final now. Marking start-up as done keeps Goto from reading the getter
    // again, which would return the from value just applied below.
    r.relative = false;
    r.startupDone = true;
    Apply(index);
}

bool TweenPlayer::Apply(uint32_t index) {
    TweenRecord& r = pool.At(index);
    if (!TargetAlive(r)) {
        Kill(index, false);
        return false;
    }
    // A complete record counts one loop past the last and has position 0. With 3 loops it holds 3,
    // so the last loop, 2, is used at its full duration, which gives the end value.
    int loop = r.complete ? std::max(r.loops, 1) - 1 : r.completedLoops;
    double position = r.complete ? r.duration : r.position;
    float t = r.duration > 0 ? float(position / r.duration) : 1.f;
    bool backwards = BackwardsPass(r, loop);
    // A backwards pass feeds 1 - t to the easing, so it retraces the forward curve: a quarter into
    // the pass it shows the value of three quarters.
    float eased = Easing::Evaluate(r.ease, backwards ? 1.f - t : t, r.easeParam, r.easePeriod);
    // Incremental loops build on the previous ones: halfway through loop 2 the total is 2.5
    // changes for a linear ease. The slerp kinds, paths and shakes do not use this total and
    // repeat instead.
    float total = r.loopType == LoopType::Incremental ? eased + float(loop) : eased;
    switch (r.kind) {
        case TweenKind::Value: r.setValue(r.startValue + r.changeValue * total); break;
        case TweenKind::RotateFast:
        case TweenKind::LookAt: r.setRotation(glm::slerp(r.startRotation, r.endRotation, eased)); break;
        case TweenKind::RotateEuler: r.setRotation(math::Euler(Xyz(r.startValue + r.changeValue * total))); break;
        // The order of the factors decides the axes: the added turn on the left acts about world
        // axes, on the right, as in the next case, about local ones.
        case TweenKind::RotateWorldAdd: r.setRotation(math::Euler(Xyz(r.changeValue) * total) * r.startRotation); break;
        case TweenKind::RotateLocalAdd: r.setRotation(r.startRotation * math::Euler(Xyz(r.changeValue) * total)); break;
        case TweenKind::Path: ApplyPath(r, eased, backwards); break;
        case TweenKind::Shake: {
            // A shake keeps its own rhythm; easing would bunch its steps.
            Vector2 offset = r.shake.At(backwards ? 1.f - t : t);
            r.setValue(r.startValue + Vector4(offset.x, offset.y, 0.f, 0.f));
            break;
        }
        case TweenKind::Sequence: break;
    }
    return true;
}

void TweenPlayer::ApplyPath(TweenRecord& r, float eased, bool backwards) {
    const PathOptions& o = r.pathOptions;
    Transform* t = r.transform;
    Vector3 p = r.path.PointAt(eased, o.constantSpeed);
    if (o.local)
        t->SetLocalPosition(p);
    else
        t->SetPosition(p);
    Vector3 dir(0.f);
    if (o.lookAt) {
        dir = *o.lookAt - t->Position();
    } else if (o.lookAhead > 0.f) {
        // On a backwards pass the point ahead in the direction of travel lies earlier on the
        // curve, so the offset is subtracted.
        float ahead = backwards ? eased - o.lookAhead : eased + o.lookAhead;
        if (!r.path.IsClosed()) ahead = std::clamp(ahead, 0.f, 1.f);
        dir = r.path.PointAt(ahead, o.constantSpeed) - p;
        // A local path yields a direction in the parent's space, while the rotation set below is a
        // world one.
        if (o.local && t->Parent()) dir = t->Parent()->TransformDirection(dir);
    } else {
        return;
    }
    if (o.lockPitch) dir.y = 0.f;
    // At the very end there is nothing ahead: keep the last heading.
    if (glm::length(dir) > 1e-6f) t->SetRotation(math::LookRotation(glm::normalize(dir)));
}

// ---------------------------------------------------------------- timeline

void TweenPlayer::Place(TweenRecord& r, double fullPosition) const {
    // Most frames stay inside the current loop.
    double inLoop = fullPosition - r.completedLoops * r.duration;
    if (!r.complete && inLoop >= 0 && inLoop < r.duration) {
        r.position = inLoop;
        return;
    }
    double full = r.FullDuration();
    if (r.duration <= 0 || fullPosition >= full) {
        // Counting all loops at position 0 keeps FullPosition equal to the full length: 3 loops of
        // 2 s read 6. Endless tweens have an infinite length, so they complete here only when
        // their duration is zero.
        r.completedLoops = std::max(r.loops, 1);
        r.position = 0;
        r.complete = true;
        return;
    }
    fullPosition = std::max(0.0, fullPosition);
    // With 2 s loops, 5 s lands in loop 2 at position 1.
    int loop = int(std::floor(fullPosition / r.duration));
    r.completedLoops = loop;
    r.position = fullPosition - loop * r.duration;
    r.complete = false;
}

void TweenPlayer::Advance(uint32_t index, float dt) {
    TweenRecord& r = pool.At(index);
    if (!TargetAlive(r)) {
        Kill(index, false);
        return;
    }
    if (!r.playing || r.complete) return;
    double step = dt;
    if (!r.delayComplete) {
        r.elapsedDelay += dt;
        if (r.elapsedDelay < r.delay) return;
        // The part of the frame beyond the delay is played at once. With a delay of 1, 0.9 elapsed
        // and a frame of 0.3, the tween starts 0.2 s in, so a long frame does not make it late.
        step = r.elapsedDelay - r.delay;
        r.delayComplete = true;
    }
    Goto(index, r.FullPosition() + step, true);
}

bool TweenPlayer::Goto(uint32_t index, double fullPosition, bool callbacks) {
    TweenRecord& r = pool.At(index);
    uint32_t generation = r.generation;
    if (!r.active || !Startup(index)) return false;
    // On-start fires before the first move, and a silent jump leaves it for later. Reset and
    // Rewind do not clear the flag, so a replay does not fire it again.
    if (callbacks && !r.started) {
        r.started = true;
        Fire(index, &TweenRecord::onStart);
        if (!Same(index, generation)) return false;
    }
    return r.kind == TweenKind::Sequence ? GotoSequence(index, fullPosition, callbacks)
                                         : GotoTweener(index, fullPosition, callbacks);
}

bool TweenPlayer::GotoTweener(uint32_t index, double fullPosition, bool callbacks) {
    TweenRecord& r = pool.At(index);
    uint32_t generation = r.generation;
    int loopsBefore = r.completedLoops;
    bool wasComplete = r.complete;
    // Read before Place overwrites the position. A tween of zero duration stays at position 0, so
    // its first move is counted as forward; otherwise its step callback would not fire.
    bool forward = fullPosition > r.FullPosition() || (r.duration <= 0 && !wasComplete);
    Place(r, fullPosition);
    uint32_t version = ++r.version;
    if (!Apply(index)) return false;
    if (!callbacks) return true;
    Fire(index, &TweenRecord::onUpdate);
    if (!Unchanged(index, generation, version)) return false;
    if (forward) {
        // Fires once for each loop finished by this move: going from 1 to 3 completed loops fires
        // twice. The last loop is included, because Place counts it on completion.
        for (int loop = loopsBefore; loop < r.completedLoops; ++loop) {
            Fire(index, &TweenRecord::onStepComplete);
            if (!Unchanged(index, generation, version)) return false;
        }
    }
    if (r.complete && !wasComplete) {
        Fire(index, &TweenRecord::onComplete);
        if (!Unchanged(index, generation, version)) return false;
        // Finished children stay alive, since their sequence may loop or run backwards over them.
        // They are killed along with it.
        if (r.autoKill && r.parent == TweenRecord::kNoParent) {
            Kill(index, true);
            return false;
        }
    }
    return true;
}

bool TweenPlayer::GotoSequence(uint32_t index, double fullPosition, bool callbacks) {
    TweenRecord& r = pool.At(index);
    uint32_t generation = r.generation;
    bool wasComplete = r.complete;
    double before = r.FullPosition();

    // Target pass and position in it.
    bool done = r.duration <= 0 || fullPosition >= r.FullDuration();
    int loop = done ? std::max(r.loops, 1) - 1 : int(std::floor(std::max(0.0, fullPosition) / r.duration));
    // The end counts as the end of the last pass, not the start of another: 6 s into 3 loops of 2
    // s gives loop 2 at position 2.
    double position = done ? r.duration : std::max(0.0, fullPosition) - loop * r.duration;

    if (fullPosition < before) {
        if (wasComplete) {
            // Step back into the last pass, at its end.
            r.complete = false;
            r.completedLoops = std::max(r.loops, 1) - 1;
            r.position = r.duration;
            r.passFresh = false;
            r.passPosition = PassTime(r, r.completedLoops, r.duration);
            wasComplete = false;
        }
        // Earlier passes cannot be reached by stepping back through the children. Everything
        // returns to the start, and the loop below replays each pass up to the target one, firing
        // callbacks again if they are wanted.
        if (loop != r.completedLoops) Reset(index);
    }
    // Taken after Reset, which bumps the version too; an earlier copy would make every check below
    // fail.
    uint32_t version = ++r.version;
    while (r.completedLoops < loop) {
        // Each pass on the way is played right to its end, so a long frame skips no child and no
        // callback. A backwards yoyo pass ends at timeline position 0.
        if (!MovePass(index, PassTime(r, r.completedLoops, r.duration), callbacks, version)) return false;
        ++r.completedLoops;
        r.position = 0;
        if (callbacks) {
            Fire(index, &TweenRecord::onStepComplete);
            if (!Unchanged(index, generation, version)) return false;
        }
        if (r.loopType != LoopType::Yoyo) {
            // Children rewind last to first, so when several drive the same value the first one
            // writes last and its start value remains. Yoyo passes skip this, because the next
            // pass runs back from here.
            for (size_t i = r.items.size(); i-- > 0;) Reset(r.items[i].index);
        }
        r.passFresh = true;
    }
    if (!MovePass(index, PassTime(r, loop, position), callbacks, version)) return false;
    r.completedLoops = done ? std::max(r.loops, 1) : loop;
    r.position = done ? 0 : position;
    r.complete = done;
    if (!callbacks) return true;
    Fire(index, &TweenRecord::onUpdate);
    if (!Unchanged(index, generation, version)) return false;
    if (done && !wasComplete) {
        // The loop above reports only the passes before the final one, so the final pass is
        // reported here, ahead of on-complete.
        Fire(index, &TweenRecord::onStepComplete);
        if (!Unchanged(index, generation, version)) return false;
        Fire(index, &TweenRecord::onComplete);
        if (!Unchanged(index, generation, version)) return false;
        if (r.autoKill && r.parent == TweenRecord::kNoParent) {
            Kill(index, true);
            return false;
        }
    }
    return true;
}

bool TweenPlayer::MovePass(uint32_t index, double to, bool callbacks, uint32_t version) {
    TweenRecord& r = pool.At(index);
    uint32_t generation = r.generation;
    // A fresh pass takes its direction from the yoyo parity, as there is no earlier position to
    // compare with.
    bool forward = r.passFresh ? !BackwardsPass(r, r.completedLoops) : to >= r.passPosition;
    // A fresh pass starts just outside the timeline, so callbacks at its very start fire too.
    double from = r.passFresh ? (forward ? -1.0 : r.duration + 1.0) : r.passPosition;
    r.passFresh = false;
    // Split the move at every callback it crosses, so values and callbacks keep their time order.
    if (forward) {
        for (size_t i = 0; i < r.callbacks.size(); ++i) {
            double t = r.callbacks[i].time;
            // The start of the move is excluded and its end included. Moving from 1 to 3 with
            // callbacks at 1, 2 and 3 fires 2 and 3, so the one at 1, reached by the move before,
            // does not fire twice.
            if (t <= from) continue;
            if (t > to) break;
            if (!MoveChildren(index, from, t, true, callbacks) || !Unchanged(index, generation, version)) return false;
            // Stored before the action runs, so a jump made by the action continues from this
            // point.
            from = r.passPosition = t;
            if (callbacks) {
                // Copied because the action may add callbacks to this sequence, which can
                // reallocate the list it is stored in.
                std::function<void()> action = r.callbacks[i].action;
                Invoke(action);
                if (!Unchanged(index, generation, version)) return false;
            }
        }
    } else {
        // Mirrors the forward branch: moving from 3 to 1 fires the callbacks at 2 and 1, later
        // ones first.
        for (size_t i = r.callbacks.size(); i-- > 0;) {
            double t = r.callbacks[i].time;
            if (t >= from) continue;
            if (t < to) break;
            if (!MoveChildren(index, from, t, false, callbacks) || !Unchanged(index, generation, version)) return false;
            from = r.passPosition = t;
            if (callbacks) {
                std::function<void()> action = r.callbacks[i].action;
                Invoke(action);
                if (!Unchanged(index, generation, version)) return false;
            }
        }
    }
    if (!MoveChildren(index, from, to, forward, callbacks) || !Unchanged(index, generation, version)) return false;
    r.passPosition = to;
    return true;
}

bool TweenPlayer::MoveChildren(uint32_t index, double from, double to, bool forward, bool callbacks) {
    TweenRecord& r = pool.At(index);
    uint32_t generation = r.generation, version = r.version;
    size_t n = r.items.size();
    for (size_t k = 0; k < n; ++k) {
        // Copied, and the count fixed above, because a child's callback may add items to this
        // sequence. Backwards moves visit the items in reverse, so earlier items write their
        // values last.
        const SequenceItem item = r.items[forward ? k : n - 1 - k];
        const TweenRecord& child = pool.At(item.index);
        if (!child.active) continue;
        double start = item.start, end = start + child.FullDuration();
        if (forward) {
            // Skips children not reached yet or already passed. One that ends exactly at the
            // starting point still gets its move if it is not complete.
            if (start > to || end < from || (end <= from && child.complete)) continue;
        } else {
            // A child that was never started has no start values to go back to. The next test
            // skips one that already rests at its start.
            if (!child.startupDone || end < to || start > from) continue;
            if (start >= from && child.completedLoops == 0 && child.position == 0 && !child.complete) continue;
        }
        // A 1 s child starting at 2 gets 0.5 when the sequence moves to 2.5, and its full 1 when
        // it moves to 5. The result is ignored: a child that dies does not stop its siblings, only
        // a change to the sequence does.
        Goto(item.index, std::clamp(to - start, 0.0, child.FullDuration()), callbacks);
        if (!Unchanged(index, generation, version)) return false;
    }
    return true;
}

void TweenPlayer::Reset(uint32_t index) {
    TweenRecord& r = pool.At(index);
    if (!r.active) return;
    if (r.kind == TweenKind::Sequence) {
        for (size_t i = r.items.size(); i-- > 0;) Reset(r.items[i].index);
        r.passFresh = true;
        r.passPosition = 0;
    }
    r.completedLoops = 0;
    r.position = 0;
    r.complete = false;
    // Ends any move of this tween that is still under way further up the call stack.
    ++r.version;
    // Shows the start value again, without callbacks. A tween that has not started up has none and
    // leaves its target alone.
    if (r.kind != TweenKind::Sequence && r.startupDone) Apply(index);
}

// ---------------------------------------------------------------- controls

void TweenPlayer::Complete(uint32_t index) {
    TweenRecord& r = pool.At(index);
    if (!r.active || r.loops < 0 || r.complete) return;
    r.delayComplete = true;
    r.playing = true;
    // Takes the normal route, so crossed callbacks fire in order and auto-kill applies. Endless
    // tweens were turned away above, since their full duration is infinite.
    Goto(index, r.FullDuration(), true);
}

void TweenPlayer::Rewind(uint32_t index) {
    TweenRecord& r = pool.At(index);
    // Start-up comes first so that a tween that has not played yet has start values for Reset to
    // apply.
    if (!r.active || !Startup(index)) return;
    Reset(index);
    r.playing = false;
    r.elapsedDelay = 0;
    r.delayComplete = r.delay <= 0;
}

void TweenPlayer::Kill(uint32_t index, bool notify) {
    TweenRecord& r = pool.At(index);
    if (!r.active) return;
    // Cleared before on-kill runs, so a Kill from inside that callback returns at once. The slot
    // stays in use until the pool frees it, which keeps references held by callers valid.
    r.active = false;
    r.playing = false;
    pool.NoteKilled();
    for (const SequenceItem& item : r.items) Kill(item.index, false);
    if (notify) Fire(index, &TweenRecord::onKill);
}

}  // namespace kestrel::engine
