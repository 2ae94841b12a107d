#pragma once

#include "game/foundation/SceneSingleton.h"
#include "game/foundation/UiPanel.h"

namespace kestrel {

// A scene singleton that is also a UI panel: after registering it finds its rectangle and canvas
// group as UiPanel does.
template <class T>
class UiSceneSingleton : public SceneSingleton<T> {
public:
    void Awake() override {
        SceneSingleton<T>::Awake();
        if (!this->IsAlive()) return;
        UiPanel::LookUpPanelParts(*this, rectTransform, canvasGroup);
    }

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;
};

}  // namespace kestrel
