/*
 * Shows a copy's nickname in its team colour and keeps it facing the main camera. Start fills the
 * label once, and FixedUpdate turns it on each physics step.
 */
#include "game/multiplayer/players/NicknameTextManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/WorldLabel.h"
#include "game/catalogue/Colors.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/foundation/PlayerData.h"

namespace kestrel {

void NicknameTextManager::Start() {
    engine::WorldLabel* label = nicknameText.Get();
    CharacterBehaviour* body = GetPlayer();
    // The record is set in OtherCharacter's Awake, which is why this waits for Start; without one
    // the label stays disabled, as the template left it.
    if (!label || !body || !body->playerData) return;
    label->SetColor(Colors::GetColorByTeam(body->playerData->team));
    label->SetText(body->playerData->nickname);
    label->SetBold(true);
    label->SetEnabled(true);
}

void NicknameTextManager::FixedUpdate() {
    engine::WorldLabel* label = nicknameText.Get();
    if (!label) return;
    // Looked up until a main camera exists and then kept; an emptied reference is filled again on
    // the next step.
    if (!cam)
        if (engine::Camera* camera = engine::Camera::Main()) cam.Reset(camera->GetTransform());
    if (engine::Transform* target = cam.Get()) label->GetTransform()->LookAt(target->Position());
}

}  // namespace kestrel
