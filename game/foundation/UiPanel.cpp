/*
 * Finds a panel's rectangle and canvas group among its own components and warns about each one
 * missing. The lookup is static and fills its arguments by reference, so UiSceneSingleton can
 * share it without deriving from UiPanel.
 */
#include "game/foundation/UiPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace kestrel {

void UiPanel::Awake() {
    LookUpPanelParts(*this, rectTransform, canvasGroup);
}

void UiPanel::LookUpPanelParts(engine::Component& panel, engine::Ref<engine::RectTransform>& rectTransform,
                               engine::Ref<engine::CanvasGroup>& canvasGroup) {
    rectTransform = panel.GetComponent<engine::RectTransform>();
    canvasGroup = panel.GetComponent<engine::CanvasGroup>();
    std::string owner = std::string(panel.TypeName()) + " on " + panel.Name();
    if (!rectTransform) engine::LogWarning(owner + " has no RectTransform");
    if (!canvasGroup) engine::LogWarning(owner + " has no CanvasGroup");
}

}  // namespace kestrel
