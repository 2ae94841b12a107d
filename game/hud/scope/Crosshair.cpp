/*
 * Shows or hides the aim mark's picture from two polled facts: whether the local player has a
 * living body and whether the sniper scope is in use.
 */
#include "game/hud/scope/Crosshair.h"

#include "game/combat/body/Character.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/combat/health/HealthManager.h"
#include "game/hud/scope/SniperScopeManager.h"

namespace kestrel {

namespace {

// A body without a health manager counts as alive; no body at all counts as dead.
bool LocalPlayerAlive() {
    Character* body = PlayerHolder::Get().player.Get();
    HealthManager* health = body ? body->healthManager.Get() : nullptr;
    return body && (!health || !health->IsDead());
}

bool Scoping() {
    SniperScopeManager* scope = SniperScopeManager::get();
    return scope && scope->IsScoping();
}

}  // namespace

// Asks for the state within the hierarchy, so a picture under a hidden parent counts as not shown.
bool Crosshair::IsShown() const {
    engine::GameObject* go = picture.Get();
    return go && go->ActiveInHierarchy();
}

void Crosshair::Refresh() {
    engine::GameObject* go = picture.Get();
    if (!go) return;
    const bool shown = LocalPlayerAlive() && !Scoping();
    // Runs every frame, so the flag is written only when it changes.
    if (go->ActiveSelf() != shown) go->SetActive(shown);
}

}  // namespace kestrel
