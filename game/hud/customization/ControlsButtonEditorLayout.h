#pragma once

#include "engine/core/Object.h"
#include "engine/ui/events/EventHandlers.h"
#include "game/foundation/UiPanel.h"
#include "game/hud/customization/IOnControlsCustomizationReset.h"
#include "game/hud/customization/IOnControlsCustomizationStateChanged.h"

namespace kestrel::engine {
class Slider;
class Text;
}  // namespace kestrel::engine

namespace kestrel {

class ControlManager;

// The editor's panel for the chosen control: its name, an opacity and a size slider. Shown while
// a control is chosen; the player may drag the panel out of the way.
class ControlsButtonEditorLayout : public UiPanel,
                                   public IOnControlsCustomizationStateChanged,
                                   public IOnControlsCustomizationReset,
                                   public engine::IDragHandler {
public:
    // Where the panel hangs from the top centre until dragged.
    static constexpr engine::Vector2 kDefaultPosition{0, -51};

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Slider> opacitySlider;
    engine::Ref<engine::Slider> sizeSlider;
    engine::Ref<ControlManager> selectedControlManager;

    void Start() override;
    void OnControlsCustomizationStateChanged(ControlsCustomizationState newState) override;
    void OnControlsCustomizationReset() override;
    void OnDrag(engine::PointerEventData& eventData) override;
    bool UseDragThreshold() const override { return false; }

    void OnOpacityChange();
    void OnSizeChange();
    void Close();
    void SetControlManager(ControlManager* controlManager);

private:
    void SetVisible(bool visible);
};

}  // namespace kestrel
