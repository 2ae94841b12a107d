#pragma once
// Base of everything that lives in a scene. Destroying an object marks it dead at once (every
// Ref to it reads as none, it leaves every search) and frees it at the end of the frame.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::engine {

struct ObjectHandle {
    uint32_t index = 0;  // 0 is none
    uint32_t generation = 0;
    // Which registry (engine) made it: a handle kept past its engine never resolves in another.
    uint32_t registry = 0;
    bool operator==(const ObjectHandle&) const = default;
};

class ObjectRegistry;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle Handle() const { return handle; }
    uint64_t InstanceId() const { return (uint64_t(handle.generation) << 32) | handle.index; }
    // False from the moment Destroy was called.
    bool IsAlive() const;

    // The class name without namespaces ("BotsClassicRoundManager").
    std::string_view TypeName() const;

private:
    friend class ObjectRegistry;
    // The table of the engine it was made in: liveness never depends on which engine is current.
    ObjectRegistry* registry;
    ObjectHandle handle;
};

// Slot table behind Ref, one per engine: a handle resolves to its object while the object is
// alive. Objects register in the registry of the engine current on their thread.
class ObjectRegistry {
public:
    ObjectRegistry();
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    // The registry of the engine current on this thread, or none.
    static ObjectRegistry* Find() { return current; }
    // Through the current engine's registry; none when no engine is current or the handle is
    // another engine's.
    static Object* Resolve(ObjectHandle h) {
        const ObjectRegistry* r = current;
        return r && r->id == h.registry ? r->Find(h) : nullptr;
    }
    // A handle of this registry.
    Object* Find(ObjectHandle h) const {
        if (h.index == 0 || h.index >= slots.size()) return nullptr;
        const Slot& s = slots[h.index];
        return (s.generation == h.generation && s.alive) ? s.object : nullptr;
    }
    static void MarkDead(Object* o);
    size_t LiveCount() const;

private:
    friend class Object;
    friend class Engine;
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
        bool alive = false;
    };
    ObjectHandle Register(Object* o);
    void Release(Object* o);

    // Set with the current engine (Engine::Scope); constant-initialised, so reading it is one load.
    static inline thread_local constinit ObjectRegistry* current = nullptr;
    const uint32_t id;        // unique in the process, never 0
    std::vector<Slot> slots;  // slot 0 stands for none
    std::vector<uint32_t> freeList;
};

inline bool Object::IsAlive() const { return registry->Find(handle) == this; }

// A weak handle. Compares as none once its object is destroyed, even before it is freed. It
// resolves in the engine current on the thread, so it is read inside its own engine's frames
// (or an Engine::Scope).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* p = nullptr) {
        ptr = p;
        if (!p) {
            handle = {};
        } else if constexpr (std::is_base_of_v<Object, T>) {
            handle = static_cast<const Object*>(p)->Handle();
        } else {
            auto* o = dynamic_cast<const Object*>(p);
            handle = o ? o->Handle() : ObjectHandle{};
            if (!o) ptr = nullptr;
        }
    }

    T* Get() const { return ObjectRegistry::Resolve(handle) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return Get() == o.Get();
    }
    bool operator==(const T* p) const { return Get() == p; }
    ObjectHandle Handle() const { return handle; }

private:
    T* ptr = nullptr;
    ObjectHandle handle;
};

// Liveness of any pointer that may be an engine object: none and dead objects are false.
inline bool IsAlive(const Object* o) { return o && o->IsAlive(); }

}  // namespace kestrel::engine
