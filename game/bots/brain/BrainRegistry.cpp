/*
 * Keeps two tables of factories keyed by class name, which registration fills and the Make methods
 * call for a new object.
 */
#include "game/bots/brain/BrainRegistry.h"

#include "game/bots/brain/Action.h"
#include "game/bots/brain/Decision.h"

namespace kestrel {

std::map<std::string, BrainRegistry::ActionFactory, std::less<>>& BrainRegistry::Actions() {
    // A local static is built on first use, so registering works however early it is called.
    static std::map<std::string, ActionFactory, std::less<>> factories;
    return factories;
}

std::map<std::string, BrainRegistry::DecisionFactory, std::less<>>& BrainRegistry::Decisions() {
    static std::map<std::string, DecisionFactory, std::less<>> factories;
    return factories;
}

void BrainRegistry::RegisterAction(std::string typeName, ActionFactory factory) {
    // Registering a name again replaces its earlier factory.
    Actions()[std::move(typeName)] = std::move(factory);
}

void BrainRegistry::RegisterDecision(std::string typeName, DecisionFactory factory) {
    Decisions()[std::move(typeName)] = std::move(factory);
}

std::shared_ptr<Action> BrainRegistry::MakeAction(std::string_view typeName) {
    // The map's std::less<> lets a string_view be looked up without building a string.
    auto it = Actions().find(typeName);
    return it == Actions().end() ? nullptr : it->second();
}

std::shared_ptr<Decision> BrainRegistry::MakeDecision(std::string_view typeName) {
    auto it = Decisions().find(typeName);
    return it == Decisions().end() ? nullptr : it->second();
}

}  // namespace kestrel
