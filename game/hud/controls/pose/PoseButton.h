#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/events/EventHandlers.h"
#include "game/foundation/UiPanel.h"
#include "game/foundation/listeners/IVisible.h"

namespace kestrel::engine {
class Sprite;
}

namespace kestrel {

// Pressed, it opens the pose chooser in its place and hands the finger's drags to it; the face
// shows the chosen pose's picture.
class PoseButton : public UiPanel,
                   public IVisible,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IDragHandler {
public:
    engine::Ref<engine::Image> poseImage;
    // The button's own face (background and picture), hidden while the chooser is open.
    engine::Ref<engine::CanvasGroup> face;
    std::shared_ptr<engine::Sprite> runPose;
    std::shared_ptr<engine::Sprite> normalPose;
    std::shared_ptr<engine::Sprite> sitPose;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    bool UseDragThreshold() const override { return false; }
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void FixedUpdate() override;
    void SetVisible(bool visible) override;

private:
    void SetFaceShown(bool shown);
};

}  // namespace kestrel
