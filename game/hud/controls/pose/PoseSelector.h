#pragma once

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventHandlers.h"
#include "game/foundation/UiSceneSingleton.h"
#include "game/foundation/listeners/IVisible.h"
#include "game/hud/controls/pose/Pose.h"

namespace kestrel {

// The three stacked choices (run on top, stand, crouch below) shown while the pose button is held.
// Dragging picks the choice whose centre is nearest the finger's height; the choice stays after
// the finger lifts until the next press resets it to standing.
//
// The selector hangs from the bottom of a full-screen parent, so its anchored height is its
// bottom edge above the screen's bottom; the run choice hangs from its top, the sit choice from
// its bottom.
class PoseSelector : public UiSceneSingleton<PoseSelector>,
                     public IVisible,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IDragHandler {
public:
    engine::Ref<engine::RectTransform> runPose;
    engine::Ref<engine::RectTransform> normalPose;
    engine::Ref<engine::RectTransform> sitPose;
    Pose currentPose = Pose::Normal;

    void Awake() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerDrag(engine::PointerEventData& eventData);
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override { OnPointerDrag(eventData); }
    bool UseDragThreshold() const override { return false; }
    void SetVisible(bool visible) override;
    bool IsVisible() const;

    // The height of each choice's centre in canvas units above the screen's bottom.
    float RunCentre() const;
    float NormalCentre() const;
    float SitCentre() const;

private:
    void Choose(Pose pose);
    // The chosen choice's face lights up.
    void ShowChoice();
};

}  // namespace kestrel
