#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace kestrel::engine {

using SceneBuilder = std::function<void(Scene& scene)>;

namespace detail {
uint32_t NextServiceSlot();
uint32_t NextStateSlot();
// A small number per type, the same for every engine.
template <class T>
uint32_t ServiceSlotOf() {
    static const uint32_t slot = NextServiceSlot();
    return slot;
}
template <class T>
uint32_t StateSlotOf() {
    static const uint32_t slot = NextStateSlot();
    return slot;
}
}  // namespace detail

// The running world: scenes and their objects, the lifecycle hooks, the frame, the services and
// whatever the engine's modules keep per world. Engines are independent of each other: several
// may live in one process, on one thread or on several.
//
// The static forms (Engine::Get(), Instantiate, Time, Random, TweenService::Get() ...) act on the
// engine current on the calling thread. A new engine becomes current when none is; Step,
// LoadSceneNow, Instantiate, Destroy and the destructor make their engine current while they run,
// so every hook sees its own engine. Other code reaches a given engine through an Engine::Scope.
class Engine {
public:
    static constexpr int kBuildListSize = 18;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine current on this thread; throws when there is none.
    static Engine& Get() {
        Engine* e = current;
        if (!e) [[unlikely]]
            ThrowNoEngine();
        return *e;
    }
    // Whether an engine is current on this thread.
    static bool Exists() { return current != nullptr; }
    // The engine current on this thread, or none.
    static Engine* Find() { return current; }

    // Makes `engine` current on this thread while it lives, then restores the one before.
    class Scope {
    public:
        explicit Scope(Engine& engine) : previous(current) {
            if (previous != &engine) MakeCurrent(&engine);
        }
        ~Scope() {
            if (current != previous) MakeCurrent(previous);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Engine* previous;
    };

    // ---- frame ----
    // Runs one frame of `deltaTime` seconds (clamped to the maximum delta time).
    void Step(float deltaTime);
    const TimeState& GetTime() const { return clock; }
    void SetFixedDeltaTime(float dt) { clock.fixedDeltaTime = dt; }

    // ---- scenes ----
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    bool HasScene(int buildIndex) const;
    // Replaces every loaded scene but the persistent one at the end of this frame.
    void LoadScene(int buildIndex);
    // The same, at once (start-up and tests).
    void LoadSceneNow(int buildIndex);
    bool IsSceneLoadPending() const { return pendingLoad >= 0; }
    Scene* ActiveScene() const { return activeScene; }
    int ActiveSceneBuildIndex() const { return activeScene ? activeScene->BuildIndex() : -1; }
    Scene* PersistentScene() const { return persistentScene.get(); }
    // The persistent scene first, then the loaded scenes.
    std::vector<Scene*> LoadedScenes() const;
    void DontDestroyOnLoad(GameObject* go);

    // ---- resources ----
    Resources& GetResources() { return resources; }
    // Creates the template at `path` under `parent`; every Awake of the template runs inside.
    // None, with one error line naming the path, when no template is there.
    GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    GameObject* Instantiate(std::string_view path, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);

    // ---- lifetime ----
    // Marks at once (the object reads as none and leaves every search) and frees at the end of
    // the frame, or after `delay` seconds of game time.
    void Destroy(Object* object, float delay = 0);

    // ---- queries over every loaded scene, the persistent one included ----
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    // Every live component in enumeration order (scene, then creation order), inactive included.
    template <class F>
    void ForEachComponent(F&& f) const;
    size_t ComponentCount() const;

    // ---- services ----
    template <class T>
    T* AddService(std::unique_ptr<T> service);
    template <class T>
    T* GetService() const;

    // ---- per-world state of the modules ----
    // This engine's instance of T (lists of live components, settings, counters), default-made on
    // first use and destroyed with the engine after its scenes and services.
    template <class T>
    T& State();

    // Defers Awake of components created inside it until the outermost batch ends; Instantiate
    // and scene loads use it so that a whole template exists before its hooks run.
    class AwakeBatch {
    public:
        AwakeBatch();
        ~AwakeBatch();
        AwakeBatch(const AwakeBatch&) = delete;
        AwakeBatch& operator=(const AwakeBatch&) = delete;

    private:
        Engine& engine;
    };

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    struct DelayedDestroy {
        float time;
        ObjectHandle handle;
        Object* object;
    };

    // object lifecycle
    void OnObjectCreated(GameObject* go);
    void OnComponentAttached(Component* c);
    void RunAwake(Component* c);
    void CallEnable(Component* c);
    void CallDisable(Component* c);
    void QueueStart(Component* c);
    void OnActiveChanged(GameObject* go, bool wasActive);
    void OnReparented(GameObject* go, bool wasActive);
    void RefreshActiveInHierarchy(GameObject* go, bool parentActive);
    void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) const;
    void MarkDestroyed(GameObject* go);
    void EndBatch();
    void MoveToScene(GameObject* go, Scene* scene);

    // frame stages
    void RunStarts();
    // Whether a listed component's update hooks run now.
    static bool Runs(const Component* c);
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    void EndOfFrame();
    void ProcessDestroyQueue();
    void FreeObject(GameObject* go);
    void Compact();
    void TearDownScene(Scene* scene);
    void BuildScene(int buildIndex);
    void SortServices();
    GameObject* InstantiateAt(std::string_view path, Transform* parent, const Vector3* position,
                              const Quaternion* rotation);
    static void LogBadIndex(int buildIndex);
    [[noreturn]] static void ThrowNoEngine();
    static void MakeCurrent(Engine* engine) {
        current = engine;
        ObjectRegistry::current = engine ? &engine->registry : nullptr;
    }
    void* MakeState(uint32_t slot, void* (*make)(), void (*destroy)(void*));

    static inline thread_local constinit Engine* current = nullptr;

    // First, so that it outlives every object of the engine.
    ObjectRegistry registry;
    TimeState clock;
    std::chrono::steady_clock::time_point startup;
    bool started = false;
    Resources resources;
    std::vector<SceneEntry> buildList;
    std::unique_ptr<Scene> persistentScene;
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* activeScene = nullptr;
    int pendingLoad = -1;

    std::vector<Component*> startQueue;
    std::vector<Component*> fixedList, updateList, lateList;
    std::vector<Component*> pendingAwake;
    int batchDepth = 0;
    uint64_t nextSequence = 1;
    bool anyFreed = false;

    std::vector<GameObject*> destroyedObjects;
    std::vector<Component*> destroyedComponents;
    std::vector<Component*> pendingFreeComponents;
    std::vector<DelayedDestroy> delayedDestroys;

    std::vector<std::unique_ptr<EngineService>> services;
    std::vector<EngineService*> orderedServices;
    std::vector<EngineService*> frameServices;
    std::vector<EngineService*> servicesBySlot;

    struct StateEntry {
        void* object = nullptr;
        void (*destroy)(void*) = nullptr;
    };
    std::vector<StateEntry> states;      // by slot
    std::vector<uint32_t> stateOrder;    // slots in the order they were made
};

// Short forms for game code.
inline GameObject* Instantiate(std::string_view path, Transform* parent = nullptr) {
    return Engine::Get().Instantiate(path, parent);
}
inline GameObject* Instantiate(std::string_view path, const Vector3& p, const Quaternion& r,
                               Transform* parent = nullptr) {
    return Engine::Get().Instantiate(path, p, r, parent);
}
inline void Destroy(Object* o, float delay = 0) { Engine::Get().Destroy(o, delay); }
inline void DontDestroyOnLoad(GameObject* go) { Engine::Get().DontDestroyOnLoad(go); }
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Get().FindObjectsOfType<T>(includeInactive);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Get().FindObjectOfType<T>(includeInactive);
}

// ---- templates ----

template <class F>
void Engine::ForEachComponent(F&& f) const {
    auto visit = [&](const Scene* s) {
        // Index loop: a callback may create objects; new ones are not visited.
        const auto& objs = s->Objects();
        size_t n = objs.size();
        for (size_t i = 0; i < n; ++i) {
            GameObject* go = objs[i].get();
            if (!go->IsAlive()) continue;
            const auto& comps = go->Components();
            size_t m = comps.size();
            for (size_t j = 0; j < m; ++j) {
                Component* c = comps[j].get();
                if (c->IsAlive()) f(c);
            }
        }
    };
    visit(persistentScene.get());
    for (const auto& s : scenes) visit(s.get());
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachComponent([&](Component* c) {
        T* t = detail::CastTo<T>(c);
        if (!t || (!includeInactive && !c->GetGameObject()->ActiveInHierarchy())) return;
        out.push_back(t);
    });
    return out;
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    auto visit = [&](const Scene* s) {
        for (const auto& go : s->Objects()) {
            if (found) return;
            if (!go->IsAlive() || (!includeInactive && !go->ActiveInHierarchy())) continue;
            found = go->template GetComponent<T>();
        }
    };
    visit(persistentScene.get());
    for (const auto& s : scenes) visit(s.get());
    return found;
}

template <class T>
T* Engine::AddService(std::unique_ptr<T> service) {
    T* raw = service.get();
    const uint32_t slot = detail::ServiceSlotOf<std::remove_cv_t<T>>();
    if (slot >= servicesBySlot.size()) servicesBySlot.resize(slot + 1, nullptr);
    servicesBySlot[slot] = raw;
    services.push_back(std::move(service));
    SortServices();
    return raw;
}

template <class T>
T* Engine::GetService() const {
    const uint32_t slot = detail::ServiceSlotOf<std::remove_cv_t<T>>();
    return slot < servicesBySlot.size() ? static_cast<T*>(servicesBySlot[slot]) : nullptr;
}

template <class T>
T& Engine::State() {
    const uint32_t slot = detail::StateSlotOf<T>();
    if (slot < states.size() && states[slot].object) [[likely]]
        return *static_cast<T*>(states[slot].object);
    return *static_cast<T*>(MakeState(
        slot, []() -> void* { return new T(); }, [](void* p) { delete static_cast<T*>(p); }));
}

}  // namespace kestrel::engine
