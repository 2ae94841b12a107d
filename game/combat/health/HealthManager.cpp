/*
 * Carries a hit to its effect on one body, and a lethal one to the body's removal. OnDamage
 * filters friendly fire, then sends the hit over the network or calls RPC_OnDamage directly;
 * RPC_OnDamage applies armour and the headshot factor, lowers health and calls Death at zero.
 * FixedUpdate adds death by falling. Death runs once, guarded by deathHandled, and its order
 * matters: weapon, record and camera are read before the body is destroyed, and the report comes
 * last.
 */
#include "game/combat/health/HealthManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/colliders/CapsuleCollider.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "game/combat/body/CharacterBehaviour.h"
#include "game/combat/drops/DropWeaponManager.h"
#include "game/combat/health/ICombatRoster.h"
#include "game/combat/health/IOnDamageTaken.h"
#include "game/combat/health/IPlayerDeathListener.h"
#include "game/combat/health/SpectatorStart.h"
#include "game/combat/network/CombatNetwork.h"
#include "game/combat/network/NetworkBody.h"
#include "game/combat/weapons/Inventory.h"
#include "game/combat/weapons/InventoryBehaviour.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/combat/weapons/WeaponRack.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/views/MatchHudViews.h"

namespace kestrel {

using namespace engine;

// Searches up the hierarchy while the player reference is empty, as when ResolveBody has found no
// body.
CharacterBehaviour* HealthManager::Body() const {
    if (CharacterBehaviour* body = GetPlayer()) return body;
    return GetGameObject()->GetComponentInParent<CharacterBehaviour>(true);
}

// The armour wears by the reduced damage, not the full hit. With armorValue at 1, a hit of 40
// becomes 34 and armorValue falls by 0.34 to 0.66.
int HealthManager::ApplyArmor(PlayerData& record, int damage) {
    float factor = record.armorValue > 0 ? kArmorFactor : record.fullArmorValue > 0 ? kFullArmorFactor : 1;
    damage = static_cast<int>(static_cast<float>(damage) * factor);
    WearArmor(record, damage);
    return damage;
}

void HealthManager::WearArmor(PlayerData& record, int damage) {
    float wear = static_cast<float>(damage) / 100;
    record.armorValue = std::clamp(record.armorValue - wear, 0.f, 1.f);
    record.fullArmorValue = std::clamp(record.fullArmorValue - wear, 0.f, 1.f);
}

void HealthManager::OnDamage(int damage, int actorId, bool headshot) {
    CharacterBehaviour* body = Body();
    // With -1 there is no shooter to compare, as for a fall. An unknown shooter or a missing
    // roster also lets the hit through.
    if (actorId != -1 && body && body->playerData) {
        ICombatRoster* roster = ICombatRoster::Get();
        auto shooter = roster ? roster->GetPlayerData(actorId) : nullptr;
        if (shooter && shooter->team == body->playerData->team) return;
    }
    // Online no health changes here: that waits until the hit arrives in RPC_OnDamage on the
    // owner's client.
    if (OnlineBody online = OnlineBody::Of(*GetGameObject())) {
        online.network->SendDamage(*online.identity, damage, actorId, headshot);
        return;
    }
    RPC_OnDamage(damage, actorId, headshot);
}

void HealthManager::RPC_OnDamage(int damage, int shooterActorId, bool headshot) {
    if (const NetworkBody* identity = NetworkBody::Of(*GetGameObject()); identity && !identity->isOwn) return;
    CharacterBehaviour* body = Body();
    if (isPlayer && GameInfo::Get().gameMode == GameMode::Classic && body && body->playerData)
        damage = ApplyArmor(*body->playerData, damage);
    // Told before health is lowered, so a bot's brain hears of the lethal hit too, while its
    // components still exist.
    if (!isPlayer && body)
        for (auto* brain : body->GetGameObject()->GetComponents<IOnDamageTaken>()) brain->OnDamageTaken(shooterActorId);
    // The headshot factor comes after armour: a hit of 40 cut to 34 by armour costs 57 to the
    // head.
    health -= headshot ? HeadshotDamage(damage) : damage;
    if (isPlayer) {
        MatchHud::ShowDamageEffect(damage);
        MatchHud::UpdateHealthText(health);
    }
    if (health <= 0) Death(shooterActorId, headshot);
}

void HealthManager::FixedUpdate() {
    if (health <= 0 || GetTransform()->Position().y >= kFallHeight) return;
    // Offline a fall kills without touching health, so deathHandled is what stops a second death
    // on the next step.
    if (!OnlineBody::Of(*GetGameObject())) {
        Death(-1, false);
        return;
    }
    if (fallReported) return;
    fallReported = true;
    // Even the 0.7 factor of full armour leaves about 350 of these 500, far more than the starting
    // health of 100.
    OnDamage(500, -1, false);
}

void HealthManager::Death(int shooterActorId, bool headshot) {
    // Hits on a corpse still get this far, since its health stays at or below zero.
    if (deathHandled) return;
    deathHandled = true;
    CharacterBehaviour* body = Body();
    if (!body) return;
    GameObject* bodyObject = body->GetGameObject();
    // A shared copy keeps the record alive for the report below, which needs its actorId after the
    // body is destroyed.
    std::shared_ptr<PlayerData> record = body->playerData;
    const OnlineBody online = OnlineBody::Of(*bodyObject);
    // The drop comes before the record's weapons are cleared and the body goes. It appears one
    // unit above and one ahead of the body; with nothing equipped, nothing falls.
    if (GameInfo::Get().gameMode == GameMode::Classic) {
        InventoryBehaviour* inventory = body->GetInventory();
        WeaponBehaviour* equipped = inventory ? inventory->GetEquipped() : nullptr;
        auto* drops = bodyObject->GetComponent<DropWeaponManager>();
        if (drops && equipped && equipped->weaponInfo) {
            Transform* t = body->GetTransform();
            drops->DropWeapon(equipped->weaponInfo, t->Position() + math::Up + t->Forward());
        }
    }
    if (record) {
        record->fullArmorValue = 0;
        record->grenadesCount = 0;
        record->armorValue = 0;
        record->weapons.clear();
    }
    ICombatRoster* roster = ICombatRoster::Get();
    if (isPlayer) {
        SpectatorStart& spectator = SpectatorStart::Get();
        spectator.startAim.Reset(roster ? roster->GetCharacterOf(shooterActorId) : nullptr);
        // A body without a world camera lends its own position and rotation to the spectator.
        const Transform* eye = body->GetCameraWorld() ? body->GetCameraWorld()->GetTransform() : body->GetTransform();
        spectator.startPos = eye->Position();
        spectator.startRotation = eye->Rotation();
        ILocalPlayerDeathListener::Raise([](ILocalPlayerDeathListener& l) { l.OnLocalPlayerDied(); });
    }

    if (online) {
        // Gone here at once and then on every other client.
        online.network->DestroyBody(*online.identity);
        Destroy(bodyObject);
    } else if (isPlayer) {
        Destroy(bodyObject);
    } else {
        // The weapons it never drew go to the next bot body before the corpse takes the rest.
        if (auto* inventory = dynamic_cast<Inventory*>(body->GetInventory())) WeaponRack::Get().Store(*inventory);
        // An offline bot leaves a corpse: its CharacterBehaviour goes now, the object itself only
        // after kRagdollTime.
        Ragdoll(*bodyObject);
        Destroy(body);
        Destroy(bodyObject, kRagdollTime);
    }
    if (roster) roster->OnCharacterDestroy(body);
    // A body without a record has no actor id to report, so its death ends here.
    if (!record) return;
    int killed = record->actorId;
    if (online)
        online.network->ReportDeath(shooterActorId, killed, headshot);
    else
        IPlayerDeathListener::Raise([&](IPlayerDeathListener& l) { l.OnPlayerDied(shooterActorId, killed, headshot); });
}

void HealthManager::Ragdoll(GameObject& body) {
    // Capsule, agent and animator would hold or move the body against the physics of its limbs, so
    // they go first.
    for (auto* capsule : body.GetComponents<CapsuleCollider>()) Destroy(capsule);
    for (auto* agent : body.GetComponents<NavMeshAgent>()) Destroy(agent);
    for (auto* animator : body.GetComponentsInChildren<Animator>(true)) Destroy(animator);
    // Drawn parts ride the animation rig, not the limbs. Each goes, pose kept, to the limb whose
    // name begins its own or its nearest parent's, so the corpse falls as one.
    std::vector<Rigidbody*> limbs = body.GetComponentsInChildren<Rigidbody>(true);
    for (auto* renderer : body.GetComponentsInChildren<MeshRenderer>(true)) {
        // Climbs from the drawn part towards the root and stops at an object with a Rigidbody,
        // which already moves with a limb. A part named arm_band would go to a limb named arm; one
        // without a match stays where it is.
        for (Transform* t = renderer->GetTransform(); t && t != body.GetTransform(); t = t->Parent()) {
            if (t->GetGameObject()->GetComponent<Rigidbody>()) break;
            const std::string& name = t->GetGameObject()->Name();
            auto limb = std::find_if(limbs.begin(), limbs.end(), [&](Rigidbody* rb) {
                return name.starts_with(rb->GetGameObject()->Name());
            });
            if (limb == limbs.end()) continue;
            t->SetParent((*limb)->GetTransform(), true);
            break;
        }
    }
    // No joints hold our limbs together, so a still stack of boxes would stay upright: the body
    // starts to tip backwards about its feet instead of starting from rest.
    Vector3 tip = body.GetTransform()->Right() * -kRagdollTip;
    Vector3 feet = body.GetTransform()->Position();
    for (auto* rb : body.GetComponentsInChildren<Rigidbody>(true)) {
        // A body may keep its limbs out of the physics world until it falls.
        for (auto* box : rb->GetGameObject()->GetComponents<Collider>()) box->SetEnabled(true);
        rb->SetEnabled(true);
        rb->SetKinematic(false);
        // Velocity grows with distance from the feet, as in one rigid turn: a limb 1.8 straight
        // above them starts at 2.7 units per second, one at the feet at rest.
        rb->SetVelocity(glm::cross(tip, rb->Position() - feet));
        rb->SetAngularVelocity(tip);
    }
}

}  // namespace kestrel
