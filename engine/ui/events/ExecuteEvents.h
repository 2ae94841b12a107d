#pragma once

#include "engine/core/GameObject.h"

namespace kestrel::engine {

// Delivery of events to handler components.
class ExecuteEvents {
public:
    // Calls `f` on every enabled component of `go` implementing T; false when there was none.
    template <class T, class F>
    static bool Execute(GameObject* go, F&& f) {
        if (!go || !go->IsAlive() || !go->ActiveInHierarchy()) return false;
        bool any = false;
        const auto& comps = go->Components();
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (!c->IsAlive() || !c->Enabled()) continue;
            if (auto* h = detail::CastTo<T>(c)) {
                any = true;
                f(*h);
            }
        }
        return any;
    }

    // The nearest object, from `go` upwards, with an enabled handler T.
    template <class T>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? go->GetTransform() : nullptr; t; t = t->Parent()) {
            GameObject* o = t->GetGameObject();
            if (!o->IsAlive() || !o->ActiveInHierarchy()) continue;
            for (const auto& c : o->Components())
                if (c->IsAlive() && c->Enabled() && detail::CastTo<T>(c.get())) return o;
        }
        return nullptr;
    }

    // Bubbles: runs on the nearest handler and returns its object (none when nobody handles T).
    template <class T, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& f) {
        GameObject* target = GetEventHandler<T>(go);
        if (target) Execute<T>(target, f);
        return target;
    }
};

}  // namespace kestrel::engine
