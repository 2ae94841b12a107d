#include "game/multiplayer/combat/BodyCallRoutes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/combat/drops/DropWeaponManager.h"
#include "game/combat/drops/DroppedWeapon.h"
#include "game/combat/health/HealthManager.h"
#include "game/combat/health/OnPlayer.h"
#include "game/combat/network/NetworkBody.h"
#include "game/multiplayer/combat/WireVector.h"
#include "rooms/ops/NetId.h"

namespace kestrel {

namespace {

using rooms::ValueType;

// A call about a body that names another actor than the one who raised it is dropped here too,
// whatever the server let through.
bool RaisedByOwner(const rooms::CallContext& context) { return rooms::NetIdOwner(context.netId) == context.sender; }

}  // namespace

void BodyCallRoutes::Register(rooms::CallHandlers& calls, engine::GameObject& body) {
    // The identity is on the body by now: its parts learn whether it is this client's own.
    const NetworkBody* identity = NetworkBody::Of(body);
    if (!identity || identity->netId == 0)
        engine::LogWarning("BodyCallRoutes: " + body.Name() + " has no network identity yet; its parts take it for remote");
    OnPlayer::ResolveAll(body);
    engine::Ref<engine::GameObject> target(&body);

    calls.Add("RPC_OnDamage", {ValueType::Int32, ValueType::Int32, ValueType::Bool},
              [target](const rooms::CallContext& context, const rooms::Array& args) {
                  const std::int32_t damage = *args[0].As<std::int32_t>();
                  const std::int32_t shooter = *args[1].As<std::int32_t>();
                  if ((shooter != context.sender && shooter != -1) || damage <= 0) {
                      engine::LogWarning("RPC_OnDamage from " + std::to_string(context.sender) + " for shooter " +
                                         std::to_string(shooter) + " dropped");
                      return;
                  }
                  HealthManager* health = target ? target->GetComponentInChildren<HealthManager>(true) : nullptr;
                  if (health) health->RPC_OnDamage(damage, shooter, *args[2].As<bool>());
              });

    calls.Add("RPC_DropWeapon", {ValueType::String, ValueType::String, ValueType::Vec3},
              [](const rooms::CallContext& context, const rooms::Array& args) {
                  if (!RaisedByOwner(context)) return;
                  // The drop belongs to the scene: it stays when the dead body goes right after.
                  DroppedWeapon* drop = DropWeaponManager::RPC_DropWeapon(
                      *args[0].As<std::string>(), *args[1].As<std::string>(), FromWire(*args[2].As<rooms::Vec3>()));
                  if (drop) drop->dropperActor = context.sender;
              });

    calls.Add("RPC_OnWeaponPickedUp", {ValueType::String},
              [](const rooms::CallContext& context, const rooms::Array& args) {
                  if (!RaisedByOwner(context)) return;
                  DropWeaponManager::RPC_OnWeaponPickedUp(*args[0].As<std::string>());
              });
}

}  // namespace kestrel
