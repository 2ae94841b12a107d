#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace kestrel::engine {

class GameObject;
class Transform;
class Engine;

// Hooks a component class overrides; the engine only calls what a class really has.
enum HookBits : uint8_t {
    kHookStart = 1,
    kHookUpdate = 2,
    kHookFixedUpdate = 4,
    kHookLateUpdate = 8,
};

// A piece of behaviour attached to a GameObject. Hooks, in the order the engine calls them:
// Awake (creation, inside Instantiate / AddComponent / scene load), OnEnable (every activation),
// Start (before the first Update), FixedUpdate (every physics step), Update (every frame),
// LateUpdate (after every frame), OnDisable, OnDestroy (also at scene unload).
// A class may declare `static constexpr int kExecutionOrder` to order its Awake before (negative)
// or after (positive) others created in the same call.
class Component : public Object {
public:
    ~Component() override;

    GameObject* GetGameObject() const { return owner; }
    Transform* GetTransform() const;
    const std::string& Name() const;

    // Disabling a component stops its Update hooks and calls OnDisable; the Transform ignores it.
    bool Enabled() const { return enabledFlag; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // Counts how often the object left the active hierarchy; timed sequences end when it changes.
    uint32_t Deactivations() const { return deactivations; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // After this object moved to another parent, and after a child came, left (or was destroyed)
    // or changed place.
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}

    int ExecutionOrder() const { return executionOrder; }
    // A small number per concrete class, for fast type tests in scene-wide searches.
    uint32_t ClassId() const { return classId; }

private:
    friend class Engine;
    friend class GameObject;
    GameObject* owner = nullptr;
    bool enabledFlag = true;
    bool awoken = false;
    bool enableCalled = false;
    bool started = false;
    bool startQueued = false;
    uint8_t hooks = 0;
    int executionOrder = 0;
    uint32_t deactivations = 0;
    uint32_t classId = 0;
    uint64_t sequence = 0;
};

// Components with an on/off switch that the game toggles (the engine's Component already has it;
// the name keeps the game's vocabulary).
class Behaviour : public Component {};

namespace detail {

template <class T>
constexpr uint8_t HooksOf() {
    uint8_t h = 0;
    if constexpr (requires { &T::Start; }) {
        if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) h |= kHookStart;
    } else {
        h |= kHookStart;
    }
    if constexpr (requires { &T::Update; }) {
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= kHookUpdate;
    } else {
        h |= kHookUpdate;
    }
    if constexpr (requires { &T::FixedUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) h |= kHookFixedUpdate;
    } else {
        h |= kHookFixedUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= kHookLateUpdate;
    } else {
        h |= kHookLateUpdate;
    }
    return h;
}

uint32_t NextClassId();

template <class T>
uint32_t ClassIdOf() {
    static const uint32_t id = NextClassId();
    return id;
}

// Per searched type, the pointer offset from each concrete class to it (or none), filled on
// first sight: scene-wide searches then cost no dynamic_cast. Components do not use virtual
// inheritance, so the offset is fixed per class, whichever engine or thread asks; two threads that
// fill one entry at once store the same value.
inline constexpr uint32_t kCastCacheClasses = 4096;

template <class T>
T* CastTo(Component* c) {
    // 0 is unknown, 1 is none; otherwise the offset plus kBias.
    static constexpr std::ptrdiff_t kUnknown = 0, kNone = 1, kBias = std::ptrdiff_t(1) << 40;
    static std::atomic<std::ptrdiff_t> offsets[kCastCacheClasses];
    uint32_t id = c->ClassId();
    if (id >= kCastCacheClasses) [[unlikely]]
        return dynamic_cast<T*>(c);
    std::ptrdiff_t off = offsets[id].load(std::memory_order_relaxed);
    if (off == kUnknown) [[unlikely]] {
        T* t = dynamic_cast<T*>(c);
        off = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) + kBias : kNone;
        offsets[id].store(off, std::memory_order_relaxed);
    }
    return off == kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + (off - kBias));
}

template <class T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::kExecutionOrder; })
        return T::kExecutionOrder;
    else
        return 0;
}

}  // namespace detail
}  // namespace kestrel::engine
