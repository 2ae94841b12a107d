#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kestrel {

class Action;
class Decision;

// Action and decision classes by the names the state graph file uses.
class BrainRegistry {
public:
    using ActionFactory = std::function<std::shared_ptr<Action>()>;
    using DecisionFactory = std::function<std::shared_ptr<Decision>()>;

    static void RegisterAction(std::string typeName, ActionFactory factory);
    static void RegisterDecision(std::string typeName, DecisionFactory factory);
    // None for an unknown name.
    static std::shared_ptr<Action> MakeAction(std::string_view typeName);
    static std::shared_ptr<Decision> MakeDecision(std::string_view typeName);

private:
    static std::map<std::string, ActionFactory, std::less<>>& Actions();
    static std::map<std::string, DecisionFactory, std::less<>>& Decisions();
};

}  // namespace kestrel
