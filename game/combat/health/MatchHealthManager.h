#pragma once

#include "game/combat/body/HealthManager.h"

namespace kestrel {

class CharacterBehaviour;
class Character;
struct PlayerData;

// The match's damage rules on a body: friendly fire off, armour for the local player in the
// classic mode, headshots, the fall check and the death sequence that drops the weapon, clears
// the record's equipment, removes or ragdolls the body and reports the death to the rules.
class MatchHealthManager : public HealthManager {
public:
    static constexpr float kHeadshotFactor = 1.7f;
    static constexpr float kArmorFactor = 0.85f;
    static constexpr float kFullArmorFactor = 0.7f;
    static constexpr float kFallHeight = -50;
    static constexpr float kRagdollTime = 2;

    bool deathHandled = false;

    // Makes the body's health this one (the body's template may carry the plain one).
    static MatchHealthManager* Install(CharacterBehaviour& body);

    void OnDamage(int damage, int actorId, bool headshot) override;
    void RPC_OnDamage(int damage, int shooterActorId, bool headshot);
    void Death(int shooterActorId, bool headshot);

    void FixedUpdate() override;

    // The armour-reduced damage of a hit on `record`, lowering its armour as the hit lands.
    static int ApplyArmor(PlayerData& record, int damage);
    static int HeadshotDamage(int damage) { return static_cast<int>(static_cast<float>(damage) * kHeadshotFactor); }

private:
    CharacterBehaviour* Body() const;
    bool IsLocalPlayersBody() const;
    void Ragdoll(engine::GameObject& body);
};

}  // namespace kestrel
