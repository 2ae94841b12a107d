#include "engine/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace kestrel::engine {

std::vector<uint32_t>& ObjectRegistry::freeList() {
    static std::vector<uint32_t> f;
    return f;
}

ObjectHandle ObjectRegistry::Register(Object* o) {
    auto& s = slots();
    if (s.empty()) s.emplace_back();  // slot 0 is none
    auto& f = freeList();
    uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.emplace_back();
    }
    Slot& slot = s[index];
    slot.object = o;
    slot.alive = true;
    return {index, slot.generation};
}

void ObjectRegistry::MarkDead(Object* o) {
    if (!o) return;
    auto h = o->Handle();
    if (h.index == 0 || h.index >= slots().size()) return;
    Slot& slot = slots()[h.index];
    if (slot.generation == h.generation) slot.alive = false;
}

void ObjectRegistry::Release(ObjectHandle h) {
    if (h.index == 0 || h.index >= slots().size()) return;
    Slot& slot = slots()[h.index];
    if (slot.generation != h.generation) return;
    slot.object = nullptr;
    slot.alive = false;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    freeList().push_back(h.index);
}

size_t ObjectRegistry::LiveCount() {
    size_t n = 0;
    for (const auto& s : slots())
        if (s.alive) ++n;
    return n;
}

Object::Object() : handle(ObjectRegistry::Register(this)) {}

Object::~Object() { ObjectRegistry::Release(handle); }

std::string_view Object::TypeName() const {
    static std::unordered_map<std::type_index, std::string> names;
    std::type_index key(typeid(*this));
    auto it = names.find(key);
    if (it != names.end()) return it->second;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 ? demangled.get() : typeid(*this).name();
    // Keep the last name of a qualified name, ignoring template arguments.
    size_t angle = full.find('<');
    size_t cut = full.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    std::string shortName = cut == std::string::npos ? full : full.substr(cut + 2);
    return names.emplace(key, std::move(shortName)).first->second;
}

}  // namespace kestrel::engine
