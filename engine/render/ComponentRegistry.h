#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"

namespace kestrel::engine {

// The enabled components of one kind in the current engine, kept by the components themselves
// (enable/disable), so the renderer walks a list each frame instead of searching the scenes.
template <class T>
class ComponentRegistry {
public:
    static const std::vector<T*>& Items() { return items(); }
    static void Add(T* t) {
        auto& v = items();
        if (std::find(v.begin(), v.end(), t) == v.end()) v.push_back(t);
    }
    static void Remove(T* t) {
        auto& v = items();
        auto it = std::find(v.begin(), v.end(), t);
        if (it != v.end()) v.erase(it);
    }

private:
    struct List {
        std::vector<T*> items;
    };
    static std::vector<T*>& items() { return Engine::Get().State<List>().items; }
};

}  // namespace kestrel::engine
