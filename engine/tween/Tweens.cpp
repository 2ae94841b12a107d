/*
 * Builds the tweens behind the shortcuts: each one gets a record from TweenService, fills in what
 * its kind needs and returns a handle. No value is read from a transform here; the getters run
 * later, when the tween starts. The lambdas hold a raw transform pointer, and passing that
 * transform as the target is what ties the tween to its lifetime. Record references are used only
 * while the record is being filled in.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Transform.h"
#include "engine/time/Random.h"

namespace kestrel::engine {

namespace {

// Without a default case, compilers that check switches can point out a RotateMode added later.
// The last return serves only values outside the enum.
TweenKind KindOf(RotateMode mode) {
    switch (mode) {
        case RotateMode::Fast: return TweenKind::RotateFast;
        case RotateMode::FastBeyond360: return TweenKind::RotateEuler;
        case RotateMode::WorldAxisAdd: return TweenKind::RotateWorldAdd;
        case RotateMode::LocalAxisAdd: return TweenKind::RotateLocalAdd;
    }
    return TweenKind::RotateFast;
}

}  // namespace

Tween Tweens::Rotation(const Object* target, std::function<Quaternion()> getter,
                       std::function<void(const Quaternion&)> setter, const Vector3& end, float duration,
                       RotateMode mode) {
    TweenService& service = TweenService::Get();
    TweenId id = service.Create(KindOf(mode), target, duration);
    // Dereferenced unchecked because the record was created on the line before.
    TweenRecord& r = *service.FindActive(id);
    // The angles are kept as given, not turned into a quaternion, which could not tell 720 degrees
    // from none. The kind chosen by KindOf decides how they are read.
    r.endValue = TweenValue<Vector3>::Pack(end);
    r.getRotation = std::move(getter);
    r.setRotation = std::move(setter);
    return Tween(id);
}

void Tweens::SetupShake(TweenRecord& r, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    // Drawn from the game's one generator so a seeded run shakes the same way.
    RandomGenerator& random = Random::Generator();
    // The order of the two draws matters: swapping them, or adding a third, changes this shake and
    // the random numbers that follow in a seeded run.
    uint32_t seed = random.NextUInt();
    float firstAngle = random.Range(0.f, 360.f);
    r.shake.Setup(duration, strength, vibrato, randomness, fadeOut, seed, firstAngle);
}

Tween Tweens::Move(Transform* t, const Vector3& end, float duration) {
    return To<Vector3>(t, [t] { return t->Position(); }, [t](const Vector3& p) { t->SetPosition(p); }, end, duration);
}

Tween Tweens::LocalMove(Transform* t, const Vector3& end, float duration) {
    return To<Vector3>(
        t, [t] { return t->LocalPosition(); }, [t](const Vector3& p) { t->SetLocalPosition(p); }, end, duration);
}

Tween Tweens::Scale(Transform* t, const Vector3& end, float duration) {
    return To<Vector3>(
        t, [t] { return t->LocalScale(); }, [t](const Vector3& s) { t->SetLocalScale(s); }, end, duration);
}

// One factor for all three axes: 2 becomes (2, 2, 2).
Tween Tweens::Scale(Transform* t, float end, float duration) { return Scale(t, Vector3(end), duration); }

Tween Tweens::Rotate(Transform* t, const Vector3& endEuler, float duration, RotateMode mode) {
    return Rotation(
        t, [t] { return t->Rotation(); }, [t](const Quaternion& q) { t->SetRotation(q); }, endEuler, duration, mode);
}

Tween Tweens::LocalRotate(Transform* t, const Vector3& endEuler, float duration, RotateMode mode) {
    return Rotation(
        t, [t] { return t->LocalRotation(); }, [t](const Quaternion& q) { t->SetLocalRotation(q); }, endEuler,
        duration, mode);
}

// Has no getter and no end value. The record keeps the transform and the world point instead, so
// the final rotation can be worked out once the turn starts.
Tween Tweens::LookAt(Transform* t, const Vector3& worldPoint, float duration, const Vector3& up) {
    TweenService& service = TweenService::Get();
    TweenId id = service.Create(TweenKind::LookAt, t, duration);
    TweenRecord& r = *service.FindActive(id);
    r.transform = t;
    r.lookPoint = worldPoint;
    r.lookUp = up;
    r.setRotation = [t](const Quaternion& q) { t->SetRotation(q); };
    return Tween(id);
}

// Copies the waypoints, so the caller's vector need not outlive the call. The curve is not built
// yet, because it begins where the transform will be when the tween starts.
Tween Tweens::Path(Transform* t, const std::vector<Vector3>& waypoints, float duration, const PathOptions& options) {
    TweenService& service = TweenService::Get();
    TweenId id = service.Create(TweenKind::Path, t, duration);
    TweenRecord& r = *service.FindActive(id);
    r.transform = t;
    r.waypoints.assign(waypoints.begin(), waypoints.end());
    r.pathOptions = options;
    return Tween(id);
}

// Shakes the local position, so movement of a parent still carries the object along.
Tween Tweens::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    return Shake<Vector3>(
        t, [t] { return t->LocalPosition(); }, [t](const Vector3& p) { t->SetLocalPosition(p); }, duration, strength,
        vibrato, randomness, fadeOut);
}

// Starts with length 0; AdoptIntoSequence raises it as children are added, so a child ending at
// 3.5 makes it at least 3.5.
Sequence Tweens::NewSequence(const Object* target) {
    return Sequence(TweenService::Get().Create(TweenKind::Sequence, target, 0.f));
}

Sequence Tweens::Delayed(float delay, std::function<void()> action) {
    if (delay <= 0.f) {
        if (action) action();
        return {};
    }
    Sequence s = NewSequence();
    // The interval has to come first: with a delay of 2 it fills 0 to 2 and the callback falls due
    // at 2, not at 0.
    s.AppendInterval(delay).AppendCallback(std::move(action));
    return s;
}

}  // namespace kestrel::engine
