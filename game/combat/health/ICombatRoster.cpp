/*
 * Finds the match's roster among the loaded scenes and remembers it per game, so later calls skip
 * the search.
 */
#include "game/combat/health/ICombatRoster.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "game/foundation/GameContext.h"

namespace kestrel {

namespace {

// The roster last found, kept while its component lives.
struct FoundRoster {
    engine::Ref<engine::Component> component;
    ICombatRoster* roster = nullptr;
};

}  // namespace

ICombatRoster* ICombatRoster::Get() {
    FoundRoster& found = GameContext::Get().Part<FoundRoster>();
    // The reference empties when the component is destroyed, so the raw pointer beside it is not
    // used after that.
    if (found.component) return found.roster;
    auto all = engine::Engine::Get().FindObjectsOfType<ICombatRoster>();
    for (bool online : {false, true}) {
        for (ICombatRoster* roster : all) {
            if (roster->IsOnline() != online) continue;
            found.component.Reset(dynamic_cast<engine::Component*>(roster));
            found.roster = roster;
            return roster;
        }
    }
    // Nothing is remembered here, so the next call searches again.
    return nullptr;
}

}  // namespace kestrel
