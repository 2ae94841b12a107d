#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace kestrel {

// Base of the screens and panels that are not singletons: on creation it finds its own rectangle
// and canvas group, through which Util shows, hides and lays it out.
class UiPanel : public engine::Behaviour {
public:
    void Awake() override;

    // A missing part is logged as a warning and its field stays empty.
    static void LookUpPanelParts(engine::Component& panel, engine::Ref<engine::RectTransform>& rectTransform,
                                 engine::Ref<engine::CanvasGroup>& canvasGroup);

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;
};

}  // namespace kestrel
