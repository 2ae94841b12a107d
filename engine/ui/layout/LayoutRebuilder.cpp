#include "engine/ui/layout/LayoutRebuilder.h"

#include <array>
#include <cstddef>
#include <memory_resource>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/layout/ILayoutController.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace kestrel::engine {

namespace {

// One walk of the subtree finds who takes part; the four passes then visit only them. Layout
// changes sizes, never who is active or enabled, so the lists hold for both axes.
struct LayoutParticipants {
    explicit LayoutParticipants(std::pmr::memory_resource* memory) : elements(memory), controllers(memory) {}

    std::pmr::vector<ILayoutElement*> elements;        // children before their parent
    std::pmr::vector<ILayoutController*> controllers;  // parent before its children, self controllers first

    void Collect(const GameObject* go) {
        if (!go->IsAlive() || !go->ActiveInHierarchy()) return;
        std::size_t firstOther = controllers.size();
        for (const auto& c : go->Components()) {
            if (!c->IsAlive() || !c->Enabled()) continue;
            if (auto* controller = detail::CastTo<ILayoutController>(c.get())) {
                if (controller->IsSelfController())
                    controllers.insert(controllers.begin() + static_cast<std::ptrdiff_t>(firstOther++), controller);
                else
                    controllers.push_back(controller);
            }
        }
        for (const Transform* child : go->GetTransform()->Children()) Collect(child->GetGameObject());
        // After the children, read in place: the walk changes no component.
        for (const auto& c : go->Components()) {
            if (!c->IsAlive() || !c->Enabled()) continue;
            if (auto* element = detail::CastTo<ILayoutElement>(c.get())) elements.push_back(element);
        }
    }
};

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || !root->IsAlive()) return;
    // Per call: a controller may rebuild another subtree meanwhile. A canvas's participants fit
    // on the stack, so a layout pass allocates nothing.
    alignas(std::max_align_t) std::array<std::byte, 8192> arena;
    std::pmr::monotonic_buffer_resource memory{arena.data(), arena.size()};
    LayoutParticipants participants(&memory);
    participants.Collect(root->GetGameObject());
    for (int axis = 0; axis < 2; ++axis) {
        for (ILayoutElement* e : participants.elements)
            axis == 0 ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
        for (ILayoutController* c : participants.controllers) axis == 0 ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
    }
}

void LayoutRebuilder::MarkLayoutForRebuild(const RectTransform* rect) {
    if (!rect) return;
    if (Canvas* canvas = rect->RootCanvas()) canvas->MarkLayoutDirty();
}

void LayoutRebuilder::MarkLayoutForRebuild(const Component& onUiObject) {
    MarkLayoutForRebuild(onUiObject.GetComponent<RectTransform>());
}

}  // namespace kestrel::engine
