/*
 * Keeps one number, the zoom state, and pushes it to the overlay, the camera and the kill feed.
 * Button changes and direct calls all end in ChangeScopeState(int), which stores the state and
 * then calls Apply. Other code reads the state through IsScoping and GetJoystickSensitivity.
 */
#include "game/hud/scope/SniperScopeManager.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/text/Text.h"
#include "game/combat/body/CamManager.h"
#include "game/foundation/GameInfo.h"

namespace kestrel {

using namespace engine;

void SniperScopeManager::Start() {
    // The kill feed is handed over by the HUD that builds it.
    SetButtonVisible(false);
}

// The crosshair and the scope button exclude each other. Hiding the button also drops the zoom,
// since the player would otherwise stay zoomed without the button to leave it.
void SniperScopeManager::SetButtonVisible(bool visible) {
    if (GameObject* crosshair = defaultScope.Get()) crosshair->SetActive(!visible);
    if (GameObject* button = useScopeBtn.Get()) button->SetActive(visible);
    if (!visible) ChangeScopeState(0);
}

void SniperScopeManager::ChangeScopeState(int state) {
    scopeState = state;
    try {
        Apply();
    } catch (const std::exception&) {
        Log("sniper error");
    }
}

void SniperScopeManager::ChangeScopeState() {
    // Wraps with the remainder: 0 to 1, 1 to 2, and (2 + 1) % 3 back to 0.
    ChangeScopeState((scopeState + 1) % 3);
}

float SniperScopeManager::GetJoystickSensitivity() const {
    static constexpr float kSensitivity[] = {1.f, 1.9f, 2.7f};
    return kSensitivity[scopeState];
}

void SniperScopeManager::Apply() {
    // Indexed by state: state 1 narrows the view to 30 degrees, state 2 to 14. The range check
    // must come before the lookup.
    static constexpr float kFieldOfView[] = {60.f, 30.f, 14.f};
    if (scopeState < 0 || scopeState > 2) throw std::out_of_range("scope state");
    if (GameObject* overlay = sniperScope.Get()) overlay->SetActive(scopeState > 0);
    if (auto* rig = FindObjectOfType<CamManager>())
        if (auto* camera = rig->GetGameObject()->GetComponentInChildren<Camera>())
            camera->SetFieldOfView(kFieldOfView[scopeState]);
    // Gun game skips only the recolouring; the overlay and the camera are already set by now.
    if (GameInfo::Get().gameMode == GameMode::GunGame) return;
    if (Transform* feed = gameInfoLayout.Get())
        for (auto* text : feed->GetGameObject()->GetComponentsInChildren<Text>(true))
            text->SetColor(scopeState > 0 ? Color(1, 1, 1, 1) : Color(0, 0, 0, 1));
}

}  // namespace kestrel
