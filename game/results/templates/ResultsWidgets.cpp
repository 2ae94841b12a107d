/*
 * Small builders for the pieces the results panels have in common. Order matters: the root comes
 * first, since the tap binding looks up the picture the root puts on the panel. Hints and headings
 * are returned so that the caller can hand them to its screen.
 */
#include "game/results/templates/ResultsWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "game/foundation/Util.h"
#include "game/results/panels/ResultScreen.h"

namespace kestrel {

using engine::GameObject;
using engine::TextAnchor;
using W = UiWidgets;

GameObject& ResultsWidgets::PanelRoot(GameObject& canvas, const std::string& name) {
    GameObject& panel = W::Node(canvas, name, W::Fill());
    Util::SetVisibleAndClickable(panel.AddComponent<engine::CanvasGroup>(), false);
    // Clear, but it takes the taps anywhere on the screen.
    panel.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    return panel;
}

void ResultsWidgets::TapToClose(GameObject& panel, ResultScreen& screen) {
    auto* button = panel.AddComponent<engine::Button>();
    button->SetTargetGraphic(panel.GetComponent<engine::Image>());
    button->SetTransition(engine::Selectable::Transition::None);
    // Held as a Ref and checked on each tap, in case the screen is gone by then. Whether the tap
    // may close it yet is left to Close.
    engine::Ref<ResultScreen> self(&screen);
    button->onClick.AddListener([self] {
        if (self) self->Close();
    });
}

engine::CanvasGroup* ResultsWidgets::Hint(GameObject& panel) {
    GameObject& hint = W::Node(panel, "TapToContinue", W::At({0.5f, 0}, {0, 16}, {260, 24}, {0.5f, 0}));
    // A group of its own lets the hint fade apart from the panel.
    auto* group = hint.AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    W::Label(hint, "Caption", kHintText, 14, W::Fill(), TextAnchor::MiddleCenter, true, kHintColor);
    return group;
}

// The distance runs to the middle of the line: size 40 at 56 gives a box 48 high, from 32 to 80
// below the edge.
engine::Text* ResultsWidgets::Heading(GameObject& panel, const std::string& name, const std::string& text,
                                      int size, float fromTop, const engine::Color& color) {
    return W::Label(panel, name, text, size, W::At({0.5f, 1}, {0, -fromTop}, {600, size + 8.f}),
                    TextAnchor::MiddleCenter, true, color);
}

engine::Button* ResultsWidgets::TextButton(GameObject& parent, const std::string& name,
                                           const std::string& caption, const UiWidgets::Box& box,
                                           const engine::Color& color, std::function<void()> onClick) {
    return W::TextButton(parent, name, caption, box, color, std::move(onClick));
}

}  // namespace kestrel
