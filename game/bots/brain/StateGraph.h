#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

class Action;
class Decision;
class State;

// The bots' behaviour as data: named actions, decisions and states read from a JSON file, one
// object per name shared by every bot, with the start state and the remain sentinel.
//
//   { "start": "Warmup", "remain": "Remain",
//     "actions":   { "Attack": { "type": "AttackAction" } },
//     "decisions": { "Wait": { "type": "WaitedDecision", "maxTimeToWait": 2 } },
//     "states":    { "Attack": { "actions": ["Attack"],
//                                "transitions": [{ "decision": "Wait", "true": "Patrol", "false": "Remain" }],
//                                "gizmoColor": [1, 0, 0] } } }
//
// Other numbers in an action or decision are its tuning values. Every problem is reported, each
// as "<file>: <JSON pointer>: <what>"; a graph with any problem is not used.
class StateGraph {
public:
    // Under the content folder.
    static constexpr const char* kFile = "bots/state_graph.json";

    std::shared_ptr<State> startState;
    std::shared_ptr<State> remainState;
    // In file order; the remain sentinel is not among them.
    std::vector<std::shared_ptr<State>> states;
    std::vector<std::shared_ptr<Action>> actions;
    std::vector<std::shared_ptr<Decision>> decisions;
    std::vector<std::string> errors;

    StateGraph() = default;
    StateGraph(StateGraph&&) = default;
    StateGraph& operator=(StateGraph&&) = default;
    StateGraph(const StateGraph&) = delete;
    StateGraph& operator=(const StateGraph&) = delete;
    ~StateGraph();

    bool IsValid() const { return errors.empty() && startState && remainState; }
    std::shared_ptr<State> FindState(std::string_view name) const;
    std::shared_ptr<Action> FindAction(std::string_view name) const;
    std::shared_ptr<Decision> FindDecision(std::string_view name) const;

    // `source` names the file in the error lines.
    static StateGraph Parse(std::string_view text, const std::string& source);
    static StateGraph Load(const std::filesystem::path& file, const std::string& source);

    // content/bots/state_graph.json of the content folder ($KESTREL_CONTENT_DIR, the one next to
    // the build tree, else the source tree's).
    static std::filesystem::path DefaultFile();
    // The shipped graph, loaded once per game; its problems are logged as errors when loaded.
    // A replaced shared graph is kept, since bodies spawned before still run its states.
    static std::shared_ptr<const StateGraph> Shared();
    // Loads `file` (the shipped one by default) as the shared graph for bodies spawned from now on.
    static std::shared_ptr<const StateGraph> Reload(const std::filesystem::path& file = DefaultFile());
};

}  // namespace kestrel
