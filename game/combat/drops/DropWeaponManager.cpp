/*
 * Creates, tracks and removes weapons lying in the scene. DropWeapon and PickUpWeapon either send
 * a message, for an online body, or call the matching RPC function directly. New drops are added
 * to the local player's list, which FixedUpdate searches for the nearest one in reach;
 * PickUpWeapon acts on the result of that search. The id ties the steps together: it is drawn once
 * by the dropper and names the drop in each later call.
 */
#include "game/combat/drops/DropWeaponManager.h"

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/combat/drops/DroppedWeapon.h"
#include "game/combat/network/CombatNetwork.h"
#include "game/combat/weapons/Inventory.h"
#include "game/combat/weapons/records/WeaponsHolder.h"
#include "game/foundation/Util.h"
#include "game/foundation/views/MatchHudViews.h"

namespace kestrel {

using namespace engine;

namespace {

// A bare model: only the transform and box colliders stay on the root.
void Strip(GameObject& root) {
    // Only the root is searched; components on children stay.
    for (const auto& c : root.Components()) {
        Component* component = c.get();
        if (!component->IsAlive() || component == root.GetTransform()) continue;
        if (dynamic_cast<BoxCollider*>(component)) continue;
        Destroy(component);
    }
}

}  // namespace

DropWeaponManager* DropWeaponManager::OfLocalPlayer() {
    Character* player = PlayerHolder::Get().player.Get();
    return player ? player->GetComponent<DropWeaponManager>() : nullptr;
}

void DropWeaponManager::DropWeapon(const std::shared_ptr<WeaponInfo>& weaponInfo, const Vector3& position) {
    if (!weaponInfo) return;
    // Drawn before sending, so that each client knows the drop by the same id.
    std::string dropId = Util::RandomString(kIdLength);
    if (OnlineBody online = OnlineBody::Of(*GetGameObject()))
        online.network->SendDrop(*online.identity, dropId, weaponInfo->id, position);
    else
        RPC_DropWeapon(dropId, weaponInfo->id, position);
}

DroppedWeapon* DropWeaponManager::RPC_DropWeapon(const std::string& dropId, const std::string& weaponId,
                                                 const Vector3& position) {
    std::shared_ptr<WeaponInfo> info = WeaponsHolder::GetWeaponById(weaponId);
    if (!info) {
        LogWarning("DropWeaponManager: no weapon \"" + weaponId + "\" to drop");
        return nullptr;
    }
    // A call that came twice must not double the weapon.
    if (DroppedWeapon::Find(dropId)) return nullptr;
    GameObject* copy = Instantiate(info->weaponPrefab, position, Quaternion(1, 0, 0, 0));
    if (!copy) return nullptr;
    // Must come before the additions below, which it would otherwise destroy as well.
    Strip(*copy);
    auto* dropped = copy->AddComponent<DroppedWeapon>();
    dropped->Setup(dropId, info);
    auto* box = copy->GetComponent<BoxCollider>();
    // Weapon models carry no box of their own yet; a gun-sized one lets the copy rest on the floor.
    if (!box) {
        box = copy->AddComponent<BoxCollider>();
        box->SetSize(Vector3(0.08f, 0.2f, 0.6f));
    }
    // A box that came with the model may be disabled, and the drop needs one to collide.
    box->SetEnabled(true);
    auto* rb = copy->AddComponent<Rigidbody>();
    // Keeps a fast, thin box from passing through the floor between two physics steps.
    rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    rb->SetDrag(1);
    rb->SetAngularDrag(1);
    rb->SetMass(kMass);
    rb->AddTorque(Vector3(Random::Range(0, 50), Random::Range(0, 50), Random::Range(0, 50)));
    // The list is the local player's, whichever body dropped the weapon.
    if (DropWeaponManager* local = OfLocalPlayer()) local->AddDroppedWeapon(dropped);
    return dropped;
}

void DropWeaponManager::AddDroppedWeapon(DroppedWeapon* droppedWeapon) {
    if (droppedWeapon) droppedWeapons.emplace_back(droppedWeapon);
}

void DropWeaponManager::FixedUpdate() {
    if (!isPlayer) return;
    Vector3 position = GetTransform()->Position();
    DroppedWeapon* nearest = nullptr;
    // Starting at the reach makes it the limit: with drops at 1.2, 0.9 and 1.6 the one at 0.9
    // wins, and one at exactly 1.5 is out.
    float best = kReach;
    for (const auto& ref : droppedWeapons) {
        DroppedWeapon* drop = ref.Get();
        if (!drop) continue;
        float d = glm::length(drop->GetTransform()->Position() - position);
        if (d < best) {
            best = d;
            nearest = drop;
        }
    }
    // If the shown drop has been removed, previous and nearest can both be null; reachShown is
    // then still true, so the HUD is told once to clear.
    DroppedWeapon* previous = canTakeWeapon.Get();
    canTakeWeapon.Reset(nearest);
    // The button is told only of changes; a drop picked up or gone reads as none.
    if (nearest == previous && (nearest != nullptr) == reachShown) return;
    reachShown = nearest != nullptr;
    MatchHud::ShowWeaponInReach(nearest ? nearest->GetWeaponInfo() : nullptr);
}

void DropWeaponManager::PickUpWeapon() {
    DroppedWeapon* drop = canTakeWeapon.Get();
    if (!drop) return;
    auto* inventory = dynamic_cast<Inventory*>(GetPlayer() ? GetPlayer()->GetInventory() : nullptr);
    // Read first: adding the weapon may drop the carried one of its slot in its place.
    const std::string dropId = drop->GetId();
    if (inventory) inventory->AddWeapon(drop->GetWeaponInfo(), true, true);
    if (OnlineBody online = OnlineBody::Of(*GetGameObject()))
        online.network->SendPickUp(*online.identity, dropId);
    else
        RPC_OnWeaponPickedUp(dropId);
}

void DropWeaponManager::RPC_OnWeaponPickedUp(const std::string& dropId) {
    DroppedWeapon* drop = DroppedWeapon::Find(dropId);
    if (!drop) return;
    if (DropWeaponManager* local = OfLocalPlayer()) {
        // Unlisted before Destroy, so that FixedUpdate cannot choose it again.
        std::erase_if(local->droppedWeapons, [drop](const Ref<DroppedWeapon>& ref) { return ref.Get() == drop; });
        if (local->canTakeWeapon.Get() == drop) local->canTakeWeapon.Reset();
    }
    Destroy(drop->GetGameObject());
}

void DropWeaponManager::RemoveDropsOf(int dropperActor) {
    // Ids are gathered first because removing a drop destroys it, which should not happen while
    // Raise is still walking the drops.
    std::vector<std::string> ids;
    RegisteredView<DroppedWeapon>::Raise([&](DroppedWeapon& drop) {
        if (drop.dropperActor == dropperActor) ids.push_back(drop.GetId());
    });
    for (const std::string& id : ids) RPC_OnWeaponPickedUp(id);
}

}  // namespace kestrel
