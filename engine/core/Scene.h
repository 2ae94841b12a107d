#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace kestrel::engine {

// The objects of one loaded scene. The persistent scene holds what survives loads.
class Scene {
public:
    Scene(std::string name, int buildIndex, bool persistent = false)
        : name(std::move(name)), buildIndex(buildIndex), persistent(persistent) {}

    const std::string& Name() const { return name; }
    int BuildIndex() const { return buildIndex; }
    bool IsPersistent() const { return persistent; }
    // Live root objects in order.
    std::vector<GameObject*> RootObjects() const;
    // Every object of the scene in creation order, destroyed ones included until freed.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects; }

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    std::string name;
    int buildIndex;
    bool persistent;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> roots;
};

}  // namespace kestrel::engine
