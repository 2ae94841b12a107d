#pragma once

#include "engine/core/Object.h"
#include "engine/ui/draw/Graphic.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/events/UiEvent.h"

namespace kestrel::engine {

// An on/off switch flipped by a tap; its check mark graphic is shown only while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* CheckMark() const { return checkMark.Get(); }
    void SetCheckMark(Graphic* g);

    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Show();
    bool isOn = false;
    Ref<Graphic> checkMark;
};

}  // namespace kestrel::engine
