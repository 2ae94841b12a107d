/*
 * Ties the type names used in the state graph's JSON to factories for the fight actions and
 * decisions. Registration has to come before a graph naming these types is built.
 */
#include "game/bots/combat/CombatBrainParts.h"

#include <memory>

#include "game/bots/brain/BrainRegistry.h"
#include "game/bots/combat/AttackAction.h"
#include "game/bots/combat/CheckDamageSourceAction.h"
#include "game/bots/combat/EndBurstDecision.h"
#include "game/bots/combat/LookDecision.h"
#include "game/bots/combat/NearEnemyDecision.h"
#include "game/bots/combat/NoDamageSourceFoundDecision.h"
#include "game/bots/combat/ReloadAction.h"
#include "game/bots/combat/TakeDamageDecision.h"
#include "game/bots/combat/TargetDeadDecision.h"
#include "game/bots/combat/WaitedDecision.h"

namespace kestrel {

namespace {

// T needs a default constructor. Each factory call makes a new object, so two graph entries of one
// type keep separate tuning values and timers.
template <class T>
void ActionType(const char* type) {
    BrainRegistry::RegisterAction(type, [] { return std::make_shared<T>(); });
}

template <class T>
void DecisionType(const char* type) {
    BrainRegistry::RegisterDecision(type, [] { return std::make_shared<T>(); });
}

}  // namespace

// The strings are what graph files write as "type": renaming one here breaks the graphs that use
// it, while renaming only the class does not.
void RegisterCombatBrainParts() {
    ActionType<AttackAction>("AttackAction");
    ActionType<CheckDamageSourceAction>("CheckDamageSourceAction");
    ActionType<ReloadAction>("ReloadAction");
    DecisionType<LookDecision>("LookDecision");
    DecisionType<NearEnemyDecision>("NearEnemyDecision");
    DecisionType<TargetDeadDecision>("TargetDeadDecision");
    DecisionType<TakeDamageDecision>("TakeDamageDecision");
    DecisionType<NoDamageSourceFoundDecision>("NoDamageSourceFoundDecision");
    DecisionType<WaitedDecision>("WaitedDecision");
    DecisionType<EndBurstDecision>("EndBurstDecision");
}

}  // namespace kestrel
