/*
 * Declares the scene graph's node and defines the templates that add components and find them by
 * type. AddComponent first supplies what the type requires, then passes the new component to
 * AttachComponent with hooks, order and class id derived from the type. Searches scan the
 * component list from front to back, skip entries that are no longer alive, and return plain
 * pointers that the object still owns. Upward searches follow the Transform parents, while
 * downward ones share Walk.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace kestrel::engine {

class Scene;

// A node of the scene graph: a name, a tag, a layer, an active flag, a Transform and components.
class GameObject final : public Object {
public:
    // A new object in the active scene (or under `parent`, in the parent's scene).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string t) { tag = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag == t; }
    int Layer() const { return layer; }
    void SetLayer(int l) { layer = l; }
    void SetLayerRecursively(int l);

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    Transform* GetTransform() const { return transform; }
    Scene* GetScene() const { return scene; }
    // Position among the roots of its scene (roots only).
    int RootIndex() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // The same components as GetComponents, visited in place: nothing is allocated.
    template <class T, class F>
    void ForEachComponent(F&& f) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // Self first, then the descendants depth-first in hierarchy order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // By the class name without namespaces ("Movement").
    Component* GetComponentByTypeName(std::string_view typeName) const;
    // Unlike the typed searches, this list can include components that are no longer alive; check
    // IsAlive while going through it.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    // Private because it sets just the name and scene. Create adds the Transform and the scene
    // list entries that the rest of the class relies on.
    GameObject(std::string name, Scene* scene);
    void AttachComponent(Component* c, uint8_t hooks, int order, uint32_t classId);

    template <class T, class F>
    static void Walk(const GameObject* go, bool includeInactive, F&& f);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    // SetActive reads this flag but writes activeSelf alone, then reports to the engine. The
    // searches test this one, so an object whose own flag is on can still be passed over.
    bool activeInHierarchy = true;
    bool freed = false;
    Scene* scene = nullptr;
    // A shortcut to the Transform, which is owned through the components list like the other
    // components.
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
};

// ---- templates ----

namespace detail {
template <class Tuple>
struct AddRequired;
template <class... U>
struct AddRequired<std::tuple<U...>> {
    // The fold runs left to right, and each type is fully attached before the next is checked.
    // With tuple<A, B>, where A itself requires B, adding A brings in B, and the check for B then
    // finds it. Requirements must not form a cycle, because a type is attached after its
    // requirements and would be asked for again without end. Required types are built with no
    // arguments.
    static void To(GameObject& go) { ((go.GetComponent<U>() ? void() : void(go.AddComponent<U>())), ...); }
};
}  // namespace detail

// A class may list components it cannot live without in `using RequiredComponents =
// std::tuple<...>`; the missing ones are added first.
template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    if constexpr (requires { typename T::RequiredComponents; })
        detail::AddRequired<typename T::RequiredComponents>::To(*this);
    // The constructor runs before AttachComponent sets the owner, so it must not use the owner or
    // look for sibling components.
    T* c = new T(std::forward<Args>(args)...);
    AttachComponent(c, detail::HooksOf<T>(), detail::ExecutionOrderOf<T>(), detail::ClassIdOf<T>());
    return c;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components) {
        if (!c->IsAlive()) continue;
        if (auto* t = detail::CastTo<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T, class F>
void GameObject::ForEachComponent(F&& f) const {
    // The callback must not add components to this object: growing the vector could move its
    // storage and break the loop.
    for (const auto& c : components) {
        if (!c->IsAlive()) continue;
        if (auto* t = detail::CastTo<T>(c.get())) f(t);
    }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    ForEachComponent<T>([&](T* t) { out.push_back(t); });
    return out;
}

// The search starts at this object itself. An inactive or dead object is skipped, but the climb
// goes on to its parent, so one unsuitable level does not end the search.
template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform; t; t = t->Parent()) {
        const GameObject* go = t->GetGameObject();
        if (!go->IsAlive() || (!includeInactive && !go->ActiveInHierarchy())) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T, class F>
void GameObject::Walk(const GameObject* go, bool includeInactive, F&& f) {
    // Returning here drops the whole subtree, not just this object, so live descendants of a dead
    // object are not visited even with includeInactive set.
    if (!go->IsAlive() || (!includeInactive && !go->ActiveInHierarchy())) return;
    f(go);
    // Children are walked in place, so the callback must not change the hierarchy.
    for (const Transform* child : go->transform->Children()) Walk<T>(child->GetGameObject(), includeInactive, f);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    Walk<T>(this, includeInactive, [&](const GameObject* go) {
        // Walk has no early exit. After the first match the remaining objects are still visited,
        // but the test on found spares their component scans and keeps the earliest match in
        // depth-first order.
        if (!found) found = go->GetComponent<T>();
    });
    return found;
}

// Results are grouped by object in walk order, and within one object they follow its component
// list.
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    Walk<T>(this, includeInactive, [&](const GameObject* go) {
        for (const auto& c : go->components) {
            if (!c->IsAlive()) continue;
            if (auto* t = detail::CastTo<T>(c.get())) out.push_back(t);
        }
    });
    return out;
}

// These forwards are defined here because they need the complete GameObject. They go through the
// owner, so they work once the component is attached.
template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return owner->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace kestrel::engine
