#pragma once

#include "game/foundation/RoomCallbacksBehaviour.h"
#include "game/foundation/SceneSingleton.h"

namespace kestrel {

// A scene singleton that also receives the room service's callbacks.
template <class T>
class NetworkSceneSingleton : public RoomCallbacksBehaviour {
public:
    static T* get() { return SingletonRegistration<T>::Get(); }

    virtual T* getObject() { return static_cast<T*>(this); }

    void Awake() override { SingletonRegistration<T>::Register(this, getObject()); }
};

}  // namespace kestrel
