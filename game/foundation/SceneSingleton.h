#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/GameContext.h"

namespace kestrel {

// Registration shared by the singleton bases: on creation an instance counts the live instances
// of T on active objects in every loaded scene; a second one logs and removes itself (the
// component only), otherwise it becomes the registered instance.
template <class T>
class SingletonRegistration {
public:
    // True when `self` was registered; false when it was a duplicate and is now destroyed.
    static bool Register(engine::Component* self, T* object) {
        if (engine::Engine::Get().FindObjectsOfType<T>(false).size() > 1) {
            engine::Log("PREVENT CREATING COMPONENT " + std::string(self->TypeName()));
            engine::Destroy(self);
            return false;
        }
        Slot().Reset(object);
        return true;
    }
    static T* Get() { return Slot().Get(); }

private:
    static engine::Ref<T>& Slot() { return GameContext::Get().Part<InstanceSlot<T>>().instance; }
};

// One live instance per class, reached through T::get(). Subclasses that override Awake call
// SceneSingleton<T>::Awake() first and stop when the component is no longer alive.
template <class T>
class SceneSingleton : public engine::Behaviour {
public:
    // The registered instance while it lives; none before one registers and once it is destroyed.
    static T* get() { return SingletonRegistration<T>::Get(); }

    virtual T* getObject() { return static_cast<T*>(this); }

    void Awake() override { SingletonRegistration<T>::Register(this, getObject()); }
};

}  // namespace kestrel
