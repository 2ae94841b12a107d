#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/curves/Easing.h"
#include "engine/tween/TweenHandle.h"

namespace kestrel::engine {

class Object;

// The settings every tween and sequence shares; each returns the handle for chaining.
template <class Self>
class BasicTween : public TweenHandle {
public:
    BasicTween() = default;
    explicit BasicTween(TweenId id) : TweenHandle(id) {}

    Self& SetDelay(float seconds);
    Self& SetEase(Ease ease, float overshootOrAmplitude = -1.f, float period = 0.f);
    // `loops` -1 plays without end; 0 counts as 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value becomes start + end, the start read when the tween starts.
    Self& SetRelative(bool relative = true);
    // Plays from the end value (or, `relative`, from now + end value) to where the target is now;
    // shows the from value at once.
    Self& From(bool relative = false);
    Self& From(float value);
    Self& From(const Vector2& value);
    Self& From(const Vector3& value);  // Euler angles for rotations
    Self& From(const Color& value);
    Self& SetTarget(const Object* target);
    // Off: a finished tween stays (complete) until killed, so it can be rewound and replayed.
    Self& SetAutoKill(bool autoKill);

    Self& OnStart(std::function<void()> action);
    Self& OnUpdate(std::function<void()> action);
    Self& OnStepComplete(std::function<void()> action);
    Self& OnComplete(std::function<void()> action);
    Self& OnKill(std::function<void()> action);

private:
    Self& FromValue(const Vector4& value);
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace kestrel::engine
