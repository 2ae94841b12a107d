/*
 * Owns the room-backed combat and bomb seams and publishes them as raw pointers through
 * CombatNetwork and BombNetwork. The owners live in the game context, so they last until Uninstall
 * or the next Install.
 */
#include "game/multiplayer/combat/OnlineCombat.h"

#include <memory>

#include "game/foundation/GameContext.h"
#include "game/multiplayer/combat/RoomBombNetwork.h"
#include "game/multiplayer/combat/RoomCombatNetwork.h"

namespace kestrel {

namespace {

// This game's installed seams.
struct InstalledSeams {
    std::unique_ptr<RoomCombatNetwork> combat;
    std::unique_ptr<RoomBombNetwork> bomb;
};

InstalledSeams& Seams() { return GameContext::Get().Part<InstalledSeams>(); }

}  // namespace

void OnlineCombat::Install(rooms::RoomClient& client) {
    // Takes down an earlier pair first, so its pointers are not left installed when the new
    // objects replace it.
    Uninstall();
    InstalledSeams& seams = Seams();
    seams.combat = std::make_unique<RoomCombatNetwork>(client);
    seams.bomb = std::make_unique<RoomBombNetwork>(client);
    CombatNetwork::Install(seams.combat.get());
    BombNetwork::Install(seams.bomb.get());
}

void OnlineCombat::Uninstall() {
    InstalledSeams& seams = Seams();
    // A combat network that someone else has installed since is left in place.
    if (CombatNetwork::Installed() == seams.combat.get()) CombatNetwork::Install(nullptr);
    BombNetwork::Install(nullptr);
    // Freed only after the installed pointers are dropped. The combat seam's destructor still
    // calls its client.
    seams.combat.reset();
    seams.bomb.reset();
}

}  // namespace kestrel
