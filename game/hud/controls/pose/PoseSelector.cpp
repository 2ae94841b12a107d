/*
 * A press opens the chooser and picks standing, drags pick the nearest choice, and the lift closes
 * it. Each pick goes through Choose, which keeps the current pose, ControlsMemory and the lit face
 * in step.
 */
#include "game/hud/controls/pose/PoseSelector.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/ui/draw/Image.h"
#include "engine/ui/events/PointerEventData.h"
#include "game/foundation/Util.h"
#include "game/hud/controls/ControlsArt.h"
#include "game/hud/controls/ControlsMemory.h"
#include "game/hud/controls/ScreenHelper.h"

namespace kestrel {

void PoseSelector::Awake() {
    UiSceneSingleton<PoseSelector>::Awake();
    if (!IsAlive()) return;
    // The remembered pose is restored before ShowChoice, which lights the face matching
    // currentPose.
    currentPose = ControlsMemory::Of(*this).pose;
    ShowChoice();
    SetVisible(false);
}

void PoseSelector::Choose(Pose pose) {
    currentPose = pose;
    ControlsMemory::Of(*this).pose = pose;
    ShowChoice();
}

void PoseSelector::ShowChoice() {
    const std::array<std::pair<Pose, engine::RectTransform*>, 3> choices{
        {{Pose::Run, runPose.Get()}, {Pose::Normal, normalPose.Get()}, {Pose::Sit, sitPose.Get()}}};
    for (const auto& [pose, rect] : choices)
        if (engine::Image* face = rect ? rect->GetComponent<engine::Image>() : nullptr)
            face->SetColor(pose == currentPose ? ControlsArt::kChosenFace : ControlsArt::kFace);
}

void PoseSelector::OnPointerDown(engine::PointerEventData&) {
    SetVisible(true);
    // A press without a drag therefore always ends in standing.
    Choose(Pose::Normal);
}

void PoseSelector::OnPointerUp(engine::PointerEventData&) {
    SetVisible(false);
}

void PoseSelector::SetVisible(bool visible) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) Util::SetVisibleAndClickable(group, visible);
}

bool PoseSelector::IsVisible() const {
    const engine::CanvasGroup* group = canvasGroup.Get();
    return group && group->Alpha() > 0;
}

// The anchored y of the run choice is its top edge measured from the selector's top, so it is
// negative when inside. With the selector at 100 and 300 high, and the choice at -10 and 80 high,
// the centre is 100 + 300 - 10 - 40 = 350.
float PoseSelector::RunCentre() const {
    const engine::RectTransform* self = rectTransform.Get();
    const engine::RectTransform* run = runPose.Get();
    if (!self || !run) return NAN;
    return self->AnchoredPosition().y + self->Height() + run->AnchoredPosition().y - 0.5f * run->Height();
}

float PoseSelector::NormalCentre() const {
    const engine::RectTransform* self = rectTransform.Get();
    if (!self || !normalPose) return NAN;
    return self->AnchoredPosition().y + 0.5f * self->Height();
}

float PoseSelector::SitCentre() const {
    const engine::RectTransform* self = rectTransform.Get();
    const engine::RectTransform* sit = sitPose.Get();
    if (!self || !sit) return NAN;
    return self->AnchoredPosition().y + sit->AnchoredPosition().y + 0.5f * sit->Height();
}

void PoseSelector::OnPointerDrag(engine::PointerEventData& eventData) {
    float unit = ScreenHelper::GetScreenUnitInPx();
    // The scale is 0 while no canvas has been read, and dividing by it would make the height
    // meaningless.
    if (unit <= 0) return;
    const float y = eventData.position.y / unit;
    const std::array<std::pair<Pose, float>, 3> choices{
        {{Pose::Run, RunCentre()}, {Pose::Normal, NormalCentre()}, {Pose::Sit, SitCentre()}}};
    // A missing choice has a NaN centre and is never nearest.
    const std::pair<Pose, float>* nearest = nullptr;
    // A finger exactly between two choices changes nothing, which keeps the pose already chosen.
    // With centres at 350, 250 and 150, a height of 300 is 50 from both run and stand, so it ties;
    // 310 is 40 from run and picks it.
    bool tie = false;
    float best = INFINITY;
    for (const auto& choice : choices) {
        float distance = std::abs(choice.second - y);
        if (distance < best) {
            best = distance;
            nearest = &choice;
            // A nearer choice cancels a tie between farther ones.
            tie = false;
        } else if (distance == best) {
            tie = true;
        }
    }
    if (nearest && !tie) Choose(nearest->first);
}

}  // namespace kestrel
