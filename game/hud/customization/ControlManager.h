#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/events/EventHandlers.h"
#include "game/foundation/UiPanel.h"
#include "game/hud/controls/Control.h"
#include "game/hud/customization/IOnControlsCustomizationConfirmed.h"
#include "game/hud/customization/IOnControlsCustomizationReset.h"

namespace kestrel {

class ControlsButtonEditorLayout;

// Knows which control its object is. In a match it puts the control where the player left it
// (kept on the screen whatever its shape) and goes; in the controls editor the control loses its
// game behaviour and is chosen, dragged, faded and resized instead.
class ControlManager : public UiPanel,
                       public IOnControlsCustomizationConfirmed,
                       public IOnControlsCustomizationReset,
                       public engine::IPointerClickHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
public:
    Control control = Control::Move;
    engine::Ref<ControlsButtonEditorLayout> buttonEditorLayout;
    bool dragging = false;
    bool editing = false;

    // Whether the active scene is the controls editor.
    static bool InEditor();

    void Awake() override;
    void Start() override;

    void OnControlsCustomizationConfirmed() override;
    void OnControlsCustomizationReset() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    float Opacity() const;
    float Size() const;
    engine::Vector2 Position() const;
    void SetOpacity(float opacity);
    void SetSize(float size);
    // Moves the control to `position`, kept wholly on the current screen.
    void SetPosition(engine::Vector2 position);

private:
    void Select();
    void StripGameBehaviour();
};

}  // namespace kestrel
