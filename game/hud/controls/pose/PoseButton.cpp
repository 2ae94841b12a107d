/*
 * Relays one finger's press, drags and lift to the PoseSelector, which owns the chosen pose, and
 * hides its own face meanwhile. The picture is not pushed by the selector but polled from it on
 * each fixed step.
 */
#include "game/hud/controls/pose/PoseButton.h"

#include "engine/ui/draw/Sprite.h"
#include "game/foundation/Util.h"
#include "game/hud/controls/ControlOpacity.h"
#include "game/hud/controls/pose/PoseSelector.h"

namespace kestrel {

void PoseButton::OnPointerDown(engine::PointerEventData& eventData) {
    if (PoseSelector* selector = PoseSelector::get()) selector->OnPointerDown(eventData);
    SetFaceShown(false);
}

void PoseButton::OnDrag(engine::PointerEventData& eventData) {
    if (PoseSelector* selector = PoseSelector::get()) selector->OnPointerDrag(eventData);
}

// The selector closes first, then the face returns; the face comes back even if no selector
// exists.
void PoseButton::OnPointerUp(engine::PointerEventData& eventData) {
    if (PoseSelector* selector = PoseSelector::get()) selector->OnPointerUp(eventData);
    SetFaceShown(true);
}

void PoseButton::FixedUpdate() {
    const PoseSelector* selector = PoseSelector::get();
    engine::Image* image = poseImage.Get();
    if (!selector || !image) return;
    switch (selector->currentPose) {
        case Pose::Sit:
            image->SetSprite(sitPose);
            break;
        case Pose::Run:
            image->SetSprite(runPose);
            break;
        case Pose::Normal:
            image->SetSprite(normalPose);
            break;
    }
}

void PoseButton::SetVisible(bool visible) {
    ControlOpacity::SetVisibleAndClickable(*this, canvasGroup.Get(), visible);
}

// Changes only the alpha of the face's own group, apart from the group that SetVisible works on.
void PoseButton::SetFaceShown(bool shown) {
    if (engine::CanvasGroup* group = face.Get()) group->SetAlpha(shown ? 1.f : 0.f);
}

}  // namespace kestrel
