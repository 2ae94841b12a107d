#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "game/foundation/GameContext.h"

namespace kestrel {

// A view kind whose instances keep a list of themselves in their game. Refreshes come several
// times per kill; walking the list visits only the views instead of every component of every
// scene.
template <class T>
class RegisteredView {
public:
    // Calls `call(view)` on every live component of kind T, inactive ones included, in creation
    // order. Views destroyed by an earlier call are skipped; views created meanwhile wait for the
    // next refresh. An exception ends the fan-out and reaches the caller.
    template <class F>
    static void Raise(F&& call) {
        std::vector<std::pair<engine::Component*, T*>> views;
        const auto& instances = Instances();
        views.reserve(instances.size());
        for (RegisteredView* entry : instances) {
            T* view = static_cast<T*>(entry);
            auto* component = dynamic_cast<engine::Component*>(view);
            if (component && component->IsAlive()) views.emplace_back(component, view);
        }
        for (auto& [component, view] : views)
            if (component->IsAlive()) call(*view);
    }

    // The first live component of kind T, in creation order, that `accept` takes; none otherwise.
    template <class P>
    static T* Find(P&& accept) {
        for (RegisteredView* entry : Instances()) {
            T* view = static_cast<T*>(entry);
            auto* component = dynamic_cast<engine::Component*>(view);
            if (component && component->IsAlive() && accept(*view)) return view;
        }
        return nullptr;
    }

protected:
    RegisteredView() : list(&Instances()) { list->push_back(this); }
    RegisteredView(const RegisteredView&) : RegisteredView() {}
    RegisteredView& operator=(const RegisteredView&) { return *this; }
    ~RegisteredView() { std::erase(*list, this); }

private:
    struct Views {
        std::vector<RegisteredView*> instances;
    };
    static std::vector<RegisteredView*>& Instances() { return GameContext::Get().Part<Views>().instances; }

    // The list of the game this view was made in, which outlives it.
    std::vector<RegisteredView*>* list;
};

}  // namespace kestrel
