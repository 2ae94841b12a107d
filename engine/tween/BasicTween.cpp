/*
 * Implements the chained settings shared by single tweens and sequences. Each call looks up the
 * record behind the handle, changes it if there is one, and returns the same handle; without a
 * record the call does nothing, so a chain on an ended tween still runs through. The From family
 * goes further and hands the work to the service's player, with typed values first packed into a
 * Vector4.
 */
#include "engine/tween/BasicTween.h"

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenService.h"
#include "engine/tween/TweenValue.h"

namespace kestrel::engine {

template <class Self>
Self& BasicTween<Self>::SetDelay(float seconds) {
    if (TweenRecord* r = Record()) {
        r->delay = std::max(0.f, seconds);
        // The delay counts as over only if it is zero and no delay time has run yet.
        r->delayComplete = r->delay <= 0 && r->elapsedDelay == 0;
    }
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (TweenRecord* r = Record()) {
        r->ease = ease;
        r->easeParam = overshootOrAmplitude;
        r->easePeriod = period;
    }
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetLoops(int loops, LoopType type) {
    if (TweenRecord* r = Record()) {
        // Any negative count means endless: -3 is stored as -1, 0 as 1 and 3 as 3.
        r->loops = loops < 0 ? -1 : std::max(1, loops);
        r->loopType = type;
    }
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetRelative(bool relative) {
    if (TweenRecord* r = Record()) r->relative = relative;
    return self();
}

template <class Self>
Self& BasicTween<Self>::From(bool relative) {
    // The null value tells ApplyFrom that no explicit start was given. Find() is used unchecked,
    // relying on a record existing only while the service does.
    if (Record()) TweenService::Find()->Player().ApplyFrom(id.index, nullptr, relative);
    return self();
}

template <class Self>
Self& BasicTween<Self>::FromValue(const Vector4& value) {
    if (Record()) TweenService::Find()->Player().ApplyFrom(id.index, &value, false);
    return self();
}

template <class Self>
Self& BasicTween<Self>::From(float value) {
    return FromValue(TweenValue<float>::Pack(value));
}
template <class Self>
Self& BasicTween<Self>::From(const Vector2& value) {
    return FromValue(TweenValue<Vector2>::Pack(value));
}
template <class Self>
Self& BasicTween<Self>::From(const Vector3& value) {
    return FromValue(TweenValue<Vector3>::Pack(value));
}
template <class Self>
Self& BasicTween<Self>::From(const Color& value) {
    return FromValue(TweenValue<Color>::Pack(value));
}

template <class Self>
Self& BasicTween<Self>::SetTarget(const Object* target) {
    if (TweenRecord* r = Record()) {
        // Null clears the target. Otherwise a handle is stored, not the pointer itself.
        r->hasTarget = target != nullptr;
        r->target = target ? target->Handle() : ObjectHandle{};
    }
    return self();
}

template <class Self>
Self& BasicTween<Self>::SetAutoKill(bool autoKill) {
    if (TweenRecord* r = Record()) r->autoKill = autoKill;
    return self();
}

template <class Self>
Self& BasicTween<Self>::OnStart(std::function<void()> action) {
    // Each callback kind has one slot, so a second call replaces the earlier action instead of
    // adding to it.
    if (TweenRecord* r = Record()) r->onStart = std::move(action);
    return self();
}
template <class Self>
Self& BasicTween<Self>::OnUpdate(std::function<void()> action) {
    if (TweenRecord* r = Record()) r->onUpdate = std::move(action);
    return self();
}
template <class Self>
Self& BasicTween<Self>::OnStepComplete(std::function<void()> action) {
    if (TweenRecord* r = Record()) r->onStepComplete = std::move(action);
    return self();
}
template <class Self>
Self& BasicTween<Self>::OnComplete(std::function<void()> action) {
    if (TweenRecord* r = Record()) r->onComplete = std::move(action);
    return self();
}
template <class Self>
Self& BasicTween<Self>::OnKill(std::function<void()> action) {
    if (TweenRecord* r = Record()) r->onKill = std::move(action);
    return self();
}

// The template bodies live in this source file, so each Self type has to be instantiated here;
// another one would fail to link without its own line.
template class BasicTween<Tween>;
template class BasicTween<Sequence>;

}  // namespace kestrel::engine
