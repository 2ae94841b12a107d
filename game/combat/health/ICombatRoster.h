#pragma once

#include <memory>

namespace kestrel {

class CharacterBehaviour;
struct PlayerData;

// What a body's health asks of the match's roster, which combat does not know: whose side a
// shooter is on, whose body to watch after the local player's death, and that a body is gone.
// The match's roster implements it; without one (combat alone) a hit changes only the body.
class ICombatRoster {
public:
    virtual ~ICombatRoster() = default;

    // The record of a participant; none for an unknown id.
    virtual std::shared_ptr<PlayerData> GetPlayerData(int actorId) const = 0;
    // The live body of a participant, or none.
    virtual CharacterBehaviour* GetCharacterOf(int actorId) const = 0;
    // Online a body registers itself when it appears; a body already listed stays listed once.
    virtual void OnCharacterSpawned(CharacterBehaviour* character) {}
    virtual void OnCharacterDestroy(CharacterBehaviour* character) = 0;
    // Online rosters say so; the search of Get() prefers offline ones.
    virtual bool IsOnline() const { return false; }

    // The roster found for this game while it lives; else the first offline roster in the loaded
    // scenes, else the first online one; none without a roster.
    static ICombatRoster* Get();
};

}  // namespace kestrel
