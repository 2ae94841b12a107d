/*
 * Gives each engine object a slot in a per-engine table and a handle made of slot index, slot
 * generation and registry id. Constructing an Object takes a slot from the registry current on the
 * thread, MarkDead stops lookups while the memory still exists, and the destructor frees the slot
 * for reuse. The last two go through the registry pointer kept in the object, so they work
 * whichever engine is current.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace kestrel::engine {

namespace {
uint32_t NextRegistryId() {
    static std::atomic<uint32_t> next{1};
    return next++;
}
}  // namespace

// Slot 0 is made up front, so Register hands out indices from 1 and index 0 can mean none.
ObjectRegistry::ObjectRegistry() : id(NextRegistryId()), slots(1) {}

ObjectHandle ObjectRegistry::Register(Object* o) {
    uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    slot.object = o;
    slot.alive = true;
    return {index, slot.generation, id};
}

void ObjectRegistry::MarkDead(Object* o) {
    if (!o) return;
    auto h = o->Handle();
    auto& slots = o->registry->slots;
    if (h.index == 0 || h.index >= slots.size()) return;
    Slot& slot = slots[h.index];
    // The generation stays as it is here, so the later Release still matches the slot and can
    // recycle it.
    if (slot.generation == h.generation) slot.alive = false;
}

void ObjectRegistry::Release(Object* o) {
    ObjectHandle h = o->handle;
    if (h.index == 0 || h.index >= slots.size()) return;
    Slot& slot = slots[h.index];
    if (slot.generation != h.generation) return;
    slot.object = nullptr;
    slot.alive = false;
    // Outdates old handles before the slot is reused: after slot 5 goes from generation 1 to 2,
    // handle {5, 1} no longer resolves. A wrapped counter skips 0, the generation of a default
    // handle.
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    freeList.push_back(h.index);
}

size_t ObjectRegistry::LiveCount() const {
    size_t n = 0;
    for (const auto& s : slots)
        if (s.alive) ++n;
    return n;
}

namespace {
ObjectRegistry& RegistryForNewObject() {
    ObjectRegistry* r = ObjectRegistry::Find();
    if (!r) throw std::logic_error("no Engine is running");
    return *r;
}
}  // namespace

// The registry member is declared before the handle, so it is already set when Register is called
// through it.
Object::Object() : registry(&RegistryForNewObject()), handle(registry->Register(this)) {}

Object::~Object() { registry->Release(this); }

std::string_view Object::TypeName() const {
    // Facts about classes, the same for every engine; the lock lets engines on other threads ask.
    static std::mutex mutex;
    // Entries are not erased and map nodes do not move on rehash, so the returned views stay valid
    // after the lock is released.
    static std::unordered_map<std::type_index, std::string> names;
    std::type_index key(typeid(*this));
    std::lock_guard lock(mutex);
    auto it = names.find(key);
    if (it != names.end()) return it->second;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 ? demangled.get() : typeid(*this).name();
    // Keep the last name of a qualified name, ignoring template arguments.
    size_t angle = full.find('<');
    // Searching back from the first '<' skips any "::" inside the arguments: "a::B<c::D>" is cut
    // after "a::" and gives "B<c::D>".
    size_t cut = full.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    std::string shortName = cut == std::string::npos ? full : full.substr(cut + 2);
    return names.emplace(key, std::move(shortName)).first->second;
}

}  // namespace kestrel::engine
