#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenService.h"
#include "engine/tween/TweenValue.h"

namespace kestrel::engine {

class Object;
class Transform;

// The tween shortcuts game code uses. Every tween plays at once (see TweenService for when it
// first moves and when it reads its start value) and is freed when it ends; keep the returned
// handle to control it. `target` identifies what a tween animates: kills, rewinds and completes
// by target find it, and it dies silently with its target. Getters and setters are called only
// while the target lives.
class Tweens {
public:
    // Any value through a getter and a setter: float, Vector2, Vector3, Vector4 or Color.
    template <class T, class Getter, class Setter>
    static Tween To(const Object* target, Getter getter, Setter setter, const T& end, float duration);
    // An orientation through a getter and a setter, to Euler angles `end`.
    static Tween Rotation(const Object* target, std::function<Quaternion()> getter,
                          std::function<void(const Quaternion&)> setter, const Vector3& end, float duration,
                          RotateMode mode = RotateMode::Fast);
    // Jitters a Vector2 or Vector3 value (in its XY plane) and returns it to where it was.
    template <class T, class Getter, class Setter>
    static Tween Shake(const Object* target, Getter getter, Setter setter, float duration, float strength,
                       int vibrato = 10, float randomness = 90.f, bool fadeOut = true);

    // Transforms.
    static Tween Move(Transform* t, const Vector3& end, float duration);
    static Tween LocalMove(Transform* t, const Vector3& end, float duration);
    static Tween Scale(Transform* t, const Vector3& end, float duration);
    static Tween Scale(Transform* t, float end, float duration);
    static Tween Rotate(Transform* t, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* t, const Vector3& endEuler, float duration,
                             RotateMode mode = RotateMode::Fast);
    // Turns to face `worldPoint` (where it is when the turn starts).
    static Tween LookAt(Transform* t, const Vector3& worldPoint, float duration, const Vector3& up = math::Up);
    // Along a curve from where the transform is through `waypoints`.
    static Tween Path(Transform* t, const std::vector<Vector3>& waypoints, float duration,
                      const PathOptions& options = {});
    static Tween ShakePosition(Transform* t, float duration, float strength, int vibrato = 10,
                               float randomness = 90.f, bool fadeOut = true);

    // Anything with Volume() and SetVolume(float): an audio source, the music bus.
    template <class T>
        requires requires(T* s) { s->SetVolume(s->Volume()); }
    static Tween Volume(T* source, float end, float duration);

    static Sequence NewSequence(const Object* target = nullptr);
    // `action` after `delay` seconds of game time, in a later frame, as a target-less sequence
    // that outlives scene loads. A delay of zero or less runs `action` inside the call (and
    // returns no sequence).
    static Sequence Delayed(float delay, std::function<void()> action);

    static int Kill(const Object* target, bool complete = false) { return TweenService::Get().Kill(target, complete); }
    static int Complete(const Object* target) { return TweenService::Get().Complete(target); }
    static int Rewind(const Object* target) { return TweenService::Get().Rewind(target); }
    static int Pause(const Object* target) { return TweenService::Get().Pause(target); }
    static int Play(const Object* target) { return TweenService::Get().Play(target); }
    static bool IsTweening(const Object* target) { return TweenService::Get().IsTweening(target); }

private:
    static void SetupShake(TweenRecord& r, float duration, float strength, int vibrato, float randomness,
                           bool fadeOut);
};

// ---- templates ----

template <class T, class Getter, class Setter>
Tween Tweens::To(const Object* target, Getter getter, Setter setter, const T& end, float duration) {
    TweenService& service = TweenService::Get();
    TweenId id = service.Create(TweenKind::Value, target, duration);
    TweenRecord& r = *service.FindActive(id);
    r.endValue = TweenValue<T>::Pack(end);
    r.getValue = [g = std::move(getter)]() { return TweenValue<T>::Pack(T(g())); };
    r.setValue = [s = std::move(setter)](const Vector4& v) { s(TweenValue<T>::Unpack(v)); };
    return Tween(id);
}

template <class T, class Getter, class Setter>
Tween Tweens::Shake(const Object* target, Getter getter, Setter setter, float duration, float strength, int vibrato,
                    float randomness, bool fadeOut) {
    static_assert(std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>, "shakes move 2- or 3-vectors");
    TweenService& service = TweenService::Get();
    TweenId id = service.Create(TweenKind::Shake, target, duration);
    TweenRecord& r = *service.FindActive(id);
    r.getValue = [g = std::move(getter)]() { return TweenValue<T>::Pack(T(g())); };
    r.setValue = [s = std::move(setter)](const Vector4& v) { s(TweenValue<T>::Unpack(v)); };
    SetupShake(r, duration, strength, vibrato, randomness, fadeOut);
    return Tween(id);
}

template <class T>
    requires requires(T* s) { s->SetVolume(s->Volume()); }
Tween Tweens::Volume(T* source, float end, float duration) {
    return To<float>(
        source, [source] { return float(source->Volume()); }, [source](float v) { source->SetVolume(v); }, end,
        duration);
}

}  // namespace kestrel::engine
