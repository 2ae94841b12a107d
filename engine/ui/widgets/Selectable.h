#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/draw/Graphic.h"

namespace kestrel::engine {

// Base of widgets that react to pointers: the interactable switch (ANDed with canvas groups) and a
// colour tint of the target graphic by state.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        Color normal{1, 1, 1, 1};
        Color highlighted{0.96f, 0.96f, 0.96f, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool Interactable() const { return interactable; }
    void SetInteractable(bool v);
    // Its own switch and every canvas group above.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }
    State CurrentState() const;

    Graphic* TargetGraphic() const { return targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* g) { targetGraphic.Reset(g); }
    Transition GetTransition() const { return transition; }
    void SetTransition(Transition t) { transition = t; }
    const ColorBlock& Colors() const { return colors; }
    void SetColors(const ColorBlock& c) { colors = c; }

    void Awake() override;
    void OnEnable() override { ApplyState(); }
    void OnDisable() override;
    // Groups may change interactable at any time; the tint follows every frame.
    void LateUpdate() override { ApplyState(); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    void ApplyState();

private:
    bool interactable = true;
    bool pressed = false;
    bool hovered = false;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;
};

}  // namespace kestrel::engine
