#pragma once

#include <cstdint>
#include <string>

#include "game/combat/health/OnPlayer.h"
#include "game/sprays/PaintedWeaponSender.h"
#include "rooms/client/CallHandlers.h"

namespace kestrel::engine {
class GameObject;
}

namespace kestrel {

// The weapon in a player's hands and its paint, shared with the others: on our own body it is the
// game's PaintedWeaponSender, sending each weapon our Character draws; on another's it equips and
// paints what the owner sent.
class MpDataSenderListener : public OnPlayer, public PaintedWeaponSender {
public:
    static constexpr const char* kMethod = "OnSharedWeaponInfoWithSpraysReceived";

    // Routes the call of a "player_mp" body to its listener.
    static void Register(rooms::CallHandlers& calls, engine::GameObject& body);

    void Awake() override;
    void OnDestroy() override;

    void SendPaintedWeapon(const SharedWeaponInfoWithSprays& weapon) override;
    // Equips the weapon of that online index and paints its details; a record that does not read
    // or names no weapon of the hands changes nothing.
    void OnSharedWeaponInfoWithSpraysReceived(std::int32_t actorId, const std::string& json);
};

}  // namespace kestrel
