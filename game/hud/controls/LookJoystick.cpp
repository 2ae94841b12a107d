/*
 * Scales each drag by the player's sensitivity into the look vector, and empties it on reading so
 * one drag turns the view once.
 */
#include "game/hud/controls/LookJoystick.h"

#include "engine/ui/events/PointerEventData.h"
#include "game/profile/SettingsData.h"

namespace kestrel {

engine::Vector2 LookJoystick::ConsumeLookVector() {
    engine::Vector2 look = lookVector;
    lookVector = {0, 0};
    return look;
}

void LookJoystick::OnDrag(engine::PointerEventData& eventData) {
    lookVector = eventData.delta * SettingsData::GetSens() / kSensitivityDivisor;
}

}  // namespace kestrel
