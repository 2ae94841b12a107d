#pragma once

#include "game/combat/health/OnPlayer.h"

namespace kestrel {

class CharacterBehaviour;
struct PlayerData;

// Every body's 100 points of health and the damage rules: friendly fire off, armour for the local
// player in the classic mode, headshots, the fall check and the death sequence that drops the
// weapon, clears the record's equipment, removes or ragdolls the body and reports the death.
// Online a hit goes to every client and only the body's owner applies it; the owner's death
// removes the body everywhere and is reported to every client's rules.
class HealthManager : public OnPlayer {
public:
    static constexpr float kHeadshotFactor = 1.7f;
    static constexpr float kArmorFactor = 0.85f;
    static constexpr float kFullArmorFactor = 0.7f;
    static constexpr float kFallHeight = -50;
    static constexpr float kRagdollTime = 2;
    static constexpr float kRagdollTip = 1.5f;  // radians per second

    int health = 100;
    bool deathHandled = false;
    // Online the fall is reported once per body copy: the owner's answer takes a round trip.
    bool fallReported = false;

    // The entry point of every hit (weapons, knife, grenades, the bomb, bots).
    virtual void OnDamage(int damage, int actorId, bool headshot);
    // Applies a hit; online a client that does not own the body ignores it.
    void RPC_OnDamage(int damage, int shooterActorId, bool headshot);
    void Death(int shooterActorId, bool headshot);
    bool IsDead() const { return health <= 0; }

    void FixedUpdate() override;

    // The armour-reduced damage of a hit on `record`, lowering its armour as the hit lands.
    static int ApplyArmor(PlayerData& record, int damage);
    // Both armour values lose damage / 100, kept in 0..1.
    static void WearArmor(PlayerData& record, int damage);
    static int HeadshotDamage(int damage) { return static_cast<int>(static_cast<float>(damage) * kHeadshotFactor); }

private:
    CharacterBehaviour* Body() const;
    void Ragdoll(engine::GameObject& body);
};

}  // namespace kestrel
