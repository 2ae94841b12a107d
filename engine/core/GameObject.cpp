/*
 * Creates scene objects, switches them on and off, and holds the non-template parts of their
 * components. Create enters an object in its scene's lists and gives it a Transform before the
 * engine hears of it; parenting comes last. Changes of activity are stored here first and then
 * passed to the engine, which gets the old state or the hook to call. Lists may still hold objects
 * that are no longer alive, so the lookups filter them.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Engine.h"

namespace kestrel::engine {

GameObject::GameObject(std::string n, Scene* s) : name(std::move(n)), scene(s) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine& engine = Engine::Get();
    Scene* scene = parent ? parent->GetGameObject()->GetScene() : engine.ActiveScene();
    auto* go = new GameObject(std::move(name), scene);
    scene->objects.emplace_back(go);
    // An object with a parent starts as a root too; SetParent needs the Transform made below.
    scene->roots.push_back(go);
    auto* t = new Transform();
    go->transform = t;
    go->AttachComponent(t, 0, 0, detail::ClassIdOf<Transform>());
    engine.OnObjectCreated(go);
    if (parent) t->SetParent(parent, false);
    return go;
}

int GameObject::RootIndex() const {
    auto& roots = scene->roots;
    auto it = std::find(roots.begin(), roots.end(), this);
    return it == roots.end() ? -1 : static_cast<int>(it - roots.begin());
}

namespace detail {
uint32_t NextClassId() {
    // Classes first seen on two threads at once still get distinct ids.
    static std::atomic<uint32_t> next{1};
    return next++;
}
}  // namespace detail

// The component's fields are filled in before the engine is told, so OnComponentAttached sees its
// owner, hooks and order.
void GameObject::AttachComponent(Component* c, uint8_t hooks, int order, uint32_t classId) {
    c->owner = this;
    c->classId = classId;
    c->hooks = hooks;
    c->executionOrder = order;
    components.emplace_back(c);
    Engine::Get().OnComponentAttached(c);
}

// The old hierarchy state is read before the flag changes, so the engine can compare the two.
void GameObject::SetActive(bool active) {
    if (activeSelf == active) return;
    bool wasActive = activeInHierarchy;
    activeSelf = active;
    Engine::Get().OnActiveChanged(this, wasActive);
}

void GameObject::SetLayerRecursively(int l) {
    layer = l;
    for (Transform* c : transform->Children()) c->GetGameObject()->SetLayerRecursively(l);
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (const auto& c : components)
        if (c->IsAlive() && c->TypeName() == typeName) return c.get();
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* go : roots)
        if (go->IsAlive()) out.push_back(go);
    return out;
}

Component::~Component() = default;

Transform* Component::GetTransform() const { return owner->GetTransform(); }

const std::string& Component::Name() const { return owner->Name(); }

bool Component::IsActiveAndEnabled() const {
    return enabledFlag && owner->ActiveInHierarchy() && IsAlive();
}

// The flag is stored even when no hook may run yet, as before the component has awoken. A
// Transform cannot be disabled, and setting the same value again calls nothing.
void Component::SetEnabled(bool enabled) {
    if (enabledFlag == enabled || dynamic_cast<Transform*>(this)) return;
    enabledFlag = enabled;
    if (!IsAlive() || !awoken || !owner->ActiveInHierarchy()) return;
    Engine& e = Engine::Get();
    if (enabled)
        e.CallEnable(this);
    else
        e.CallDisable(this);
}

}  // namespace kestrel::engine
