/*
 * Runs the world frame by frame: queued Starts, fixed steps, Updates, late updates and rendering,
 * with the services' stages in between, then the destroy queue and a pending scene load. Destroyed
 * objects are marked dead at once but stay allocated until Compact, so raw pointers held by the
 * hook lists remain usable while hooks run. Awake waits while a batch is open. The enableCalled
 * flag pairs OnEnable with OnDisable and also gates Start and the update hooks.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <utility>

namespace kestrel::engine {

float Time::time() { return Engine::Get().GetTime().time; }
// Inside a fixed step this gives the fixed step length, so code shared by FixedUpdate and Update
// scales correctly in both. The services' FixedStep calls run under the same flag.
float Time::deltaTime() {
    const auto& t = Engine::Get().GetTime();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::fixedDeltaTime() { return Engine::Get().GetTime().fixedDeltaTime; }
float Time::fixedTime() { return Engine::Get().GetTime().fixedTime; }
int Time::frameCount() { return Engine::Get().GetTime().frameCount; }
bool Time::inFixedTimeStep() { return Engine::Get().GetTime().inFixedStep; }

namespace detail {
// Atomic because engines on different threads may ask for new types at the same time. States have
// a counter of their own, so the two slot tables are numbered independently.
uint32_t NextServiceSlot() {
    static std::atomic<uint32_t> next{0};
    return next++;
}
uint32_t NextStateSlot() {
    static std::atomic<uint32_t> next{0};
    return next++;
}
}  // namespace detail

// The persistent scene is held outside `scenes`, which is why a load can clear that list without
// touching it. The untitled scene gives new objects an active scene before anything is loaded.
Engine::Engine() {
    buildList.resize(kBuildListSize);
    persistentScene = std::make_unique<Scene>("DontDestroyOnLoad", -1, true);
    scenes.push_back(std::make_unique<Scene>("Untitled", -1));
    activeScene = scenes.back().get();
    // The first engine of a thread stays its current one until it goes.
    if (!current) MakeCurrent(this);
}

Engine::~Engine() {
    {
        Scope scope(*this);
        // Iterates over a copy, since a service added by one of these calls makes SortServices
        // rebuild orderedServices.
        for (auto* s : std::vector(orderedServices)) s->ScenesUnloading();
        for (auto& s : scenes) TearDownScene(s.get());
        TearDownScene(persistentScene.get());
        ProcessDestroyQueue();
        scenes.clear();
        persistentScene.reset();
        services.clear();
        // Newest first: a later state may refer to an earlier one.
        while (!stateOrder.empty()) {
            uint32_t slot = stateOrder.back();
            stateOrder.pop_back();
            // The slot is emptied before its destroy function runs. A destructor that asks for a
            // state already gone gets a new one, which joins stateOrder and is destroyed by this
            // same loop.
            StateEntry e = std::exchange(states[slot], StateEntry{});
            e.destroy(e.object);
        }
        states.clear();
    }
    // The scope above has already restored the engine that was current before. It is cleared only
    // if that was this one, so destroying an engine leaves another current engine in place.
    if (current == this) MakeCurrent(nullptr);
}

void Engine::ThrowNoEngine() { throw std::logic_error("no Engine is running"); }

// Slots are numbered across all engines, so this table can have gaps; a null object means not made
// yet. The slot enters stateOrder only after `make` returns: if making A first makes B, the order
// is B, A, and the destructor destroys A while B still exists.
void* Engine::MakeState(uint32_t slot, void* (*make)(), void (*destroy)(void*)) {
    if (slot >= states.size()) states.resize(slot + 1);
    if (!states[slot].object) {
        void* object = make();
        // Indexed again: `make` may have made other states and moved the table.
        if (slot >= states.size()) states.resize(slot + 1);
        states[slot] = {object, destroy};
        stateOrder.push_back(slot);
    }
    return states[slot].object;
}

// ---------------------------------------------------------------- lifecycle

Engine::AwakeBatch::AwakeBatch() : engine(Engine::Get()) { ++engine.batchDepth; }

// Only the outermost batch runs the hooks. An Instantiate inside a scene builder takes the depth
// from 2 back to 1 here, and its Awakes wait for the end of the scene build.
Engine::AwakeBatch::~AwakeBatch() {
    if (--engine.batchDepth == 0) engine.EndBatch();
}

// Reads the parent's cached flag instead of walking up to the root, which relies on each flag
// being refreshed whenever an ancestor changes.
void Engine::OnObjectCreated(GameObject* go) {
    Transform* p = go->transform->Parent();
    go->activeInHierarchy = go->activeSelf && (!p || p->GetGameObject()->ActiveInHierarchy());
}

void Engine::OnComponentAttached(Component* c) {
    c->sequence = nextSequence++;
    // Components enter the update lists even while inactive; Runs filters them on every call. List
    // order is attach order, and executionOrder has no effect on it.
    if (c->hooks & kHookFixedUpdate) fixedList.push_back(c);
    if (c->hooks & kHookUpdate) updateList.push_back(c);
    if (c->hooks & kHookLateUpdate) lateList.push_back(c);
    if (dynamic_cast<Transform*>(c)) {
        c->awoken = true;
        return;
    }
    // Outside a batch, a component on an inactive object is left unawoken here. OnActiveChanged
    // picks it up when the object first becomes active.
    if (batchDepth > 0)
        pendingAwake.push_back(c);
    else if (c->owner->ActiveInHierarchy())
        RunAwake(c);
}

void Engine::RunAwake(Component* c) {
    if (c->awoken || !c->IsAlive()) return;
    // Set before the hook so that a nested call returns early. Awake may destroy or disable the
    // component or deactivate its object, hence the second look at all three conditions before
    // OnEnable.
    c->awoken = true;
    c->Awake();
    if (c->IsAlive() && c->enabledFlag && c->owner->ActiveInHierarchy()) CallEnable(c);
}

void Engine::CallEnable(Component* c) {
    if (c->enableCalled) return;
    // Set before the hook, so an OnEnable that disables its own component still gets the matching
    // OnDisable. The component is queued for Start even then; RunStarts drops it, and the next
    // enable queues it again.
    c->enableCalled = true;
    c->OnEnable();
    QueueStart(c);
}

void Engine::CallDisable(Component* c) {
    if (!c->enableCalled) return;
    c->enableCalled = false;
    c->OnDisable();
}

void Engine::QueueStart(Component* c) {
    // Together the two flags keep a component from being queued twice and from being queued again
    // after its Start.
    if (c->started || c->startQueued) return;
    c->startQueued = true;
    startQueue.push_back(c);
}

void Engine::EndBatch() {
    while (!pendingAwake.empty()) {
        auto batch = std::move(pendingAwake);
        pendingAwake.clear();
        // Stable, so components of equal order awake in the order they were queued: orders 0, -10,
        // 0 run as -10, then the first 0, then the second. Sorting covers one round only; a -10
        // created by an Awake of this round still waits for the next.
        std::stable_sort(batch.begin(), batch.end(), [](Component* a, Component* b) {
            return a->executionOrder < b->executionOrder;
        });
        ++batchDepth;  // objects made by these hooks wait for the next round of this loop
        for (Component* c : batch)
            if (c->IsAlive() && c->owner->ActiveInHierarchy()) RunAwake(c);
        --batchDepth;
    }
}

void Engine::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) const {
    out.push_back(go);
    for (Transform* t : go->transform->Children()) CollectSubtree(t->GetGameObject(), out);
}

void Engine::RefreshActiveInHierarchy(GameObject* go, bool parentActive) {
    go->activeInHierarchy = parentActive && go->activeSelf;
    for (Transform* t : go->transform->Children()) RefreshActiveInHierarchy(t->GetGameObject(), go->activeInHierarchy);
}

void Engine::OnActiveChanged(GameObject* go, bool wasActive) {
    Transform* p = go->transform->Parent();
    bool parentActive = !p || p->GetGameObject()->ActiveInHierarchy();
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    std::vector<bool> before;
    before.reserve(subtree.size());
    // The old flags are saved and the whole subtree refreshed before any hook runs, so hooks see
    // the final state. A child that is itself switched off is false before and after, and gets no
    // hooks when its parent is switched on.
    for (GameObject* g : subtree) before.push_back(g->activeInHierarchy);
    RefreshActiveInHierarchy(go, parentActive);
    if (!go->IsAlive()) return;
    AwakeBatch batch;
    for (size_t i = 0; i < subtree.size(); ++i) {
        GameObject* g = subtree[i];
        if (before[i] == g->activeInHierarchy || !g->IsAlive()) continue;
        // Indexed with the size read each time, because OnEnable or OnDisable may add components
        // to this object and move the vector.
        for (size_t j = 0; j < g->components.size(); ++j) {
            Component* c = g->components[j].get();
            if (!c->IsAlive()) continue;
            if (g->activeInHierarchy) {
                if (!c->awoken)
                    pendingAwake.push_back(c);
                else if (c->enabledFlag)
                    CallEnable(c);
            } else {
                ++c->deactivations;
                CallDisable(c);
            }
        }
    }
}

void Engine::OnReparented(GameObject* go, bool wasActive) {
    Transform* p = go->transform->Parent();
    Scene* target = p ? p->GetGameObject()->GetScene() : go->scene;
    auto& roots = go->scene->roots;
    // Taken out of the old scene's roots before MoveToScene changes go->scene, and added back
    // below if it has no parent. An object that stays a root is therefore listed once, now at the
    // end.
    roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    if (target != go->scene) MoveToScene(go, target);
    if (!p) go->scene->roots.push_back(go);
    bool parentActive = !p || p->GetGameObject()->ActiveInHierarchy();
    if (wasActive != (parentActive && go->activeSelf)) {
        // Same hooks as a SetActive of the subtree; its flags still hold the old state.
        OnActiveChanged(go, wasActive);
    } else {
        RefreshActiveInHierarchy(go, parentActive);
    }
}

// Ownership passes from one scene to the other while the objects keep their addresses, so outside
// pointers stay valid. The roots lists are not touched; callers must update them.
void Engine::MoveToScene(GameObject* go, Scene* target) {
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    for (GameObject* g : subtree) {
        Scene* from = g->scene;
        if (from == target) continue;
        auto it = std::find_if(from->objects.begin(), from->objects.end(),
                               [g](const std::unique_ptr<GameObject>& u) { return u.get() == g; });
        if (it == from->objects.end()) continue;
        target->objects.push_back(std::move(*it));
        from->objects.erase(it);
        g->scene = target;
    }
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // The whole tree moves, whichever of its objects was passed in, since parent and child must
    // share a scene.
    GameObject* root = go->transform->Root()->GetGameObject();
    if (root->scene == persistentScene.get()) return;
    auto& roots = root->scene->roots;
    roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    MoveToScene(root, persistentScene.get());
    persistentScene->roots.push_back(root);
}

// ---------------------------------------------------------------- destroy

void Engine::MarkDestroyed(GameObject* go) {
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    for (GameObject* g : subtree) {
        if (!g->IsAlive()) continue;
        // Components are marked along with their object, so Runs and the searches skip them from
        // this moment, before OnDisable or OnDestroy has been called.
        for (auto& c : g->components) ObjectRegistry::MarkDead(c.get());
        ObjectRegistry::MarkDead(g);
    }
}

void Engine::Destroy(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    Scope scope(*this);
    if (delay > 0) {
        // The object stays alive until the time is due. The handle is kept beside the pointer so
        // that EndOfFrame can tell whether this object still exists before it touches it.
        delayedDestroys.push_back({clock.time + delay, object->Handle(), object});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        MarkDestroyed(go);
        destroyedObjects.push_back(go);
        // It no longer counts as a child from now on, though it is freed at the end of the frame.
        if (Transform* p = go->transform->Parent())
            Transform::NotifyHierarchy(p->GetGameObject(), &Component::OnTransformChildrenChanged);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            LogError("a Transform cannot be destroyed on its own; destroy its GameObject (" + c->Name() + ")");
            return;
        }
        ObjectRegistry::MarkDead(c);
        destroyedComponents.push_back(c);
    }
}

// Unlinks the object but releases no memory; Compact does that. Queue entries are overwritten with
// null instead of erased, and Compact removes the nulls.
void Engine::FreeObject(GameObject* go) {
    Transform* t = go->transform;
    if (Transform* p = t->Parent()) {
        auto& sib = p->children;
        sib.erase(std::remove(sib.begin(), sib.end(), t), sib.end());
        t->parent = nullptr;
    }
    for (auto& c : go->components) {
        if (c->startQueued) std::replace(startQueue.begin(), startQueue.end(), c.get(), (Component*)nullptr);
        if (!c->awoken) std::replace(pendingAwake.begin(), pendingAwake.end(), c.get(), (Component*)nullptr);
    }
    go->freed = true;
    anyFreed = true;
}

void Engine::ProcessDestroyQueue() {
    // Hooks run here may destroy more objects, so the queues are taken and processed in rounds.
    // The limit of 64 stops hooks that keep destroying new objects from looping forever; what
    // remains waits for the next call.
    for (int guard = 0; guard < 64 && (!destroyedObjects.empty() || !destroyedComponents.empty()); ++guard) {
        auto comps = std::move(destroyedComponents);
        destroyedComponents.clear();
        for (Component* c : comps) {
            // A component that never awoke gets neither OnDisable nor OnDestroy.
            if (c->awoken) {
                CallDisable(c);
                c->OnDestroy();
            }
        }
        for (Component* c : comps) {
            GameObject* go = c->owner;
            auto& v = go->components;
            auto it = std::find_if(v.begin(), v.end(), [c](const std::unique_ptr<Component>& u) { return u.get() == c; });
            if (it != v.end()) {
                // Ownership goes to pendingFreeComponents, because the update lists still point at
                // the component until Compact has purged them.
                it->release();
                v.erase(it);
            }
            std::replace(startQueue.begin(), startQueue.end(), c, (Component*)nullptr);
            std::replace(pendingAwake.begin(), pendingAwake.end(), c, (Component*)nullptr);
            pendingFreeComponents.push_back(c);
            anyFreed = true;
        }

        auto objs = std::move(destroyedObjects);
        destroyedObjects.clear();
        std::vector<GameObject*> all;
        for (GameObject* root : objs) CollectSubtree(root, all);
        for (GameObject* g : all) {
            // Every OnDisable in the destroyed trees runs before the first OnDestroy below.
            for (auto& c : g->components) {
                if (!c->awoken) continue;
                CallDisable(c.get());
            }
        }
        for (GameObject* g : all)
            for (auto& c : g->components)
                if (c->awoken && !dynamic_cast<Transform*>(c.get())) c->OnDestroy();
        // Free children before parents so that each detach finds its parent alive.
        for (auto it = all.rbegin(); it != all.rend(); ++it) FreeObject(*it);
    }
    Compact();
}

void Engine::Compact() {
    if (!anyFreed) return;
    auto dead = [](Component* c) { return c == nullptr || !c->IsAlive(); };
    // The lists are purged before the deletes below, because the test reads IsAlive from the
    // components themselves.
    for (auto* list : {&fixedList, &updateList, &lateList})
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
    startQueue.erase(std::remove(startQueue.begin(), startQueue.end(), nullptr), startQueue.end());
    pendingAwake.erase(std::remove(pendingAwake.begin(), pendingAwake.end(), nullptr), pendingAwake.end());
    for (Component* c : pendingFreeComponents) delete c;
    pendingFreeComponents.clear();
    auto sweep = [](Scene* s) {
        s->roots.erase(std::remove_if(s->roots.begin(), s->roots.end(), [](GameObject* g) { return g->freed; }),
                       s->roots.end());
        auto& objs = s->objects;
        // Survivors slide down in order: with A, a freed B and C, B is released, C moves into slot
        // 1 and the list shrinks to 2. The roots were filtered first because that test reads the
        // freed flag of objects released here.
        size_t w = 0;
        for (size_t r = 0; r < objs.size(); ++r) {
            if (objs[r]->freed) {
                objs[r].reset();
            } else {
                if (w != r) objs[w] = std::move(objs[r]);
                ++w;
            }
        }
        objs.resize(w);
    };
    sweep(persistentScene.get());
    for (auto& s : scenes) sweep(s.get());
    anyFreed = false;
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    if (buildIndex < 0 || buildIndex >= kBuildListSize) throw std::out_of_range("scene index outside the build list");
    buildList[buildIndex] = {std::move(name), std::move(builder)};
}

bool Engine::HasScene(int buildIndex) const {
    return buildIndex >= 0 && buildIndex < kBuildListSize && buildList[buildIndex].builder != nullptr;
}

// Only records the request, so the last call in a frame wins. The comma expression logs a bad
// index and then yields 0.
void Engine::LoadScene(int buildIndex) { pendingLoad = HasScene(buildIndex) ? buildIndex : (LogBadIndex(buildIndex), 0); }

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out{persistentScene.get()};
    for (const auto& s : scenes) out.push_back(s.get());
    return out;
}

// Marks and queues but runs no hooks. ProcessDestroyQueue must follow before the Scene is dropped,
// since the scene owns these objects.
void Engine::TearDownScene(Scene* scene) {
    for (GameObject* root : scene->RootObjects()) {
        MarkDestroyed(root);
        destroyedObjects.push_back(root);
    }
}

void Engine::LogBadIndex(int buildIndex) {
    LogError("scene " + std::to_string(buildIndex) + " is not in the build list; loading scene 0");
}

void Engine::BuildScene(int buildIndex) {
    if (!HasScene(buildIndex)) {
        LogBadIndex(buildIndex);
        buildIndex = 0;
    }
    // Services are told while the old objects still exist, and the old scenes' OnDestroy hooks
    // finish before the new scene is made. If scene 0 is not registered either, the result is a
    // scene named "Empty" with no builder run.
    for (auto* s : std::vector(orderedServices)) s->ScenesUnloading();
    for (auto& s : scenes) TearDownScene(s.get());
    ProcessDestroyQueue();
    scenes.clear();
    scenes.push_back(std::make_unique<Scene>(HasScene(buildIndex) ? buildList[buildIndex].name : "Empty", buildIndex));
    activeScene = scenes.back().get();
    if (HasScene(buildIndex)) {
        AwakeBatch batch;
        buildList[buildIndex].builder(*activeScene);
    }
    for (auto* s : std::vector(orderedServices)) s->SceneLoaded(buildIndex);
}

void Engine::LoadSceneNow(int buildIndex) {
    Scope scope(*this);
    // Drops an earlier LoadScene request. One made by a hook during the build is kept for the end
    // of a frame.
    pendingLoad = -1;
    BuildScene(buildIndex);
}

// ---------------------------------------------------------------- instantiate

GameObject* Engine::Instantiate(std::string_view path, Transform* parent) {
    return InstantiateAt(path, parent, nullptr, nullptr);
}

GameObject* Engine::Instantiate(std::string_view path, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    return InstantiateAt(path, parent, &position, &rotation);
}

GameObject* Engine::InstantiateAt(std::string_view path, Transform* parent, const Vector3* position,
                                  const Quaternion* rotation) {
    Scope scope(*this);
    const TemplateBuilder* builder = resources.FindTemplate(path);
    if (!builder) {
        if (resources.NoteMissingTemplate(path))
            LogError("no template at resource path \"" + std::string(path) + "\"");
        return nullptr;
    }
    // Closes on return, after the builder, so without an outer batch the Awakes of active objects
    // have run when the caller gets the root. The root is named after the last path segment: "a/b"
    // gives "b".
    AwakeBatch batch;
    size_t slash = path.rfind('/');
    GameObject* root =
        GameObject::Create(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)), parent);
    // Placed before the builder runs, so that Awake hooks see the final pose.
    if (position) root->GetTransform()->SetPositionAndRotation(*position, *rotation);
    (*builder)(*root);
    return root;
}

// ---------------------------------------------------------------- services

void Engine::SortServices() {
    orderedServices.clear();
    for (auto& s : services) orderedServices.push_back(s.get());
    // Lower priority runs first; equal priorities keep the order in which the services were added.
    std::stable_sort(orderedServices.begin(), orderedServices.end(),
                     [](EngineService* a, EngineService* b) { return a->Priority() < b->Priority(); });
}

size_t Engine::ComponentCount() const {
    size_t n = 0;
    ForEachComponent([&](Component*) { ++n; });
    return n;
}

// ---------------------------------------------------------------- frame

void Engine::RunStarts() {
    // Only what was queued before this frame began: a component made during the frame, even in
    // another's Start, gets its own Start in the next frame.
    auto queue = std::move(startQueue);
    startQueue.clear();
    for (Component* c : queue) {
        if (!c) continue;
        // Cleared before the checks, so a component disabled while waiting can be queued again by
        // its next OnEnable. `started` is set even for a class without a Start hook, because Runs
        // requires it.
        c->startQueued = false;
        if (c->started || !c->IsAlive() || !c->enableCalled) continue;
        c->started = true;
        if (c->hooks & kHookStart) c->Start();
    }
}

// OnEnable has run and OnDisable has not exactly while a component is enabled on an active
// object, so the flag on the component stands for both without a look at its object.
inline bool Engine::Runs(const Component* c) { return c->started && c->enableCalled && c->IsAlive(); }

void Engine::RunFixedUpdates() {
    // Hooks may attach components, which grows the list, so this loop and the two below index it
    // and reread its size. A component added meanwhile is visited but skipped, as it has not
    // started.
    for (size_t i = 0; i < fixedList.size(); ++i) {
        Component* c = fixedList[i];
        if (Runs(c)) c->FixedUpdate();
    }
}

void Engine::RunUpdates() {
    for (size_t i = 0; i < updateList.size(); ++i) {
        Component* c = updateList[i];
        if (Runs(c)) c->Update();
    }
}

void Engine::RunLateUpdates() {
    for (size_t i = 0; i < lateList.size(); ++i) {
        Component* c = lateList[i];
        if (Runs(c)) c->LateUpdate();
    }
}

void Engine::EndOfFrame() {
    if (!delayedDestroys.empty()) {
        float now = clock.time;
        std::vector<DelayedDestroy> due;
        auto it = std::partition(delayedDestroys.begin(), delayedDestroys.end(),
                                 [now](const DelayedDestroy& d) { return d.time > now; });
        // Copied out first, since a hook called by Destroy may schedule another delayed destroy
        // and change the list. Objects due now are freed by ProcessDestroyQueue in this same
        // frame.
        due.assign(it, delayedDestroys.end());
        delayedDestroys.erase(it, delayedDestroys.end());
        for (auto& d : due)
            if (registry.Find(d.handle) == d.object) Destroy(d.object);
    }
    for (auto* s : frameServices) s->EndOfFrame();
    ProcessDestroyQueue();
    if (pendingLoad >= 0) {
        int index = pendingLoad;
        // Cleared before the build, so a LoadScene called from an Awake of the new scene is kept
        // for the end of the next frame.
        pendingLoad = -1;
        BuildScene(index);
    }
}

void Engine::Step(float deltaTime) {
    using clock_t = std::chrono::steady_clock;
    Scope scope(*this);
    if (!started) {
        startup = clock_t::now();
        started = true;
    }
    clock.unscaledDeltaTime = deltaTime;
    // A negative step counts as 0 and a long one is cut to the maximum, which also bounds the
    // number of physics steps below.
    clock.deltaTime = std::min(std::max(deltaTime, 0.f), clock.maximumDeltaTime);
    clock.time += clock.deltaTime;
    clock.realtimeSinceStartup = std::chrono::duration<double>(clock_t::now() - startup).count();

    // A copy: a service may be added during a stage (the first use of a lazily made one).
    frameServices = orderedServices;
    for (auto* s : frameServices) s->FrameStart();

    RunStarts();
    // Physics steps that fall inside this frame.
    while (clock.fixedTime + clock.fixedDeltaTime <= clock.time + 1e-6f) {
        // With a step of 0.02 and game time going from 0 to 0.05, two steps run, at 0.02 and 0.04,
        // and the remaining 0.01 carries over to the next frame. The small tolerance admits a step
        // that rounding would push just past the frame time.
        clock.fixedTime += clock.fixedDeltaTime;
        clock.inFixedStep = true;
        RunFixedUpdates();
        for (auto* s : frameServices) s->FixedStep(clock.fixedDeltaTime);
        clock.inFixedStep = false;
    }
    RunUpdates();
    // These stages finish for all services before LateUpdate, so late hooks can read what
    // AfterUpdate and Animate changed this frame.
    for (auto* s : frameServices) s->AfterUpdate(clock.deltaTime);
    for (auto* s : frameServices) s->Animate(clock.deltaTime);
    RunLateUpdates();
    for (auto* s : frameServices) s->Render();
    EndOfFrame();
    ++clock.frameCount;
}

}  // namespace kestrel::engine
