/*
 * Turns the JSON description of the bot brain into linked actions, decisions and states, and keeps
 * the result for the whole game. Load reads a file and passes its text to Parse, which registers
 * the known classes and lets GraphReader fill the graph. Problems are gathered in the graph's
 * error list instead of stopping at the first, and one error is enough to take away the start
 * state. Shared loads the graph on first use; Reload replaces it and retires the old one.
 */
#include "game/bots/brain/StateGraph.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/ContentJson.h"
#include "game/bots/brain/Action.h"
#include "game/bots/brain/BrainRegistry.h"
#include "game/bots/brain/Decision.h"
#include "game/bots/brain/State.h"
#include "game/bots/combat/CombatBrainParts.h"
#include "game/bots/objectives/ObjectiveBrainParts.h"
#include "game/foundation/GameContext.h"

namespace kestrel {

namespace {

using Json = nlohmann::ordered_json;

void RegisterBrainPartsOnce() {
    // The static's initializer runs on the first call only, so later parses do not register the
    // classes again.
    static const bool registered = [] {
        RegisterCombatBrainParts();
        RegisterObjectiveBrainParts();
        return true;
    }();
    (void)registered;
}

// A JSON pointer token: "~" and "/" escaped.
std::string Token(std::string_view key) {
    std::string out;
    for (char c : key) {
        // Each character is escaped once, so the "~" of a new "~1" is not escaped again: "a/b~c"
        // becomes "a~1b~0c".
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// Fills one graph from one JSON root, then is discarded. Its maps serve name lookups during
// reading; ownership passes to the graph's lists and its remain and start pointers, since
// transitions hold their states only weakly.
class GraphReader {
public:
    GraphReader(StateGraph& graph, std::string source) : graph(graph), source(std::move(source)) {}

    // The order matters: states look up actions, decisions and the remain state by name, and the
    // start state is looked up among the finished states.
    void Read(const Json& root) {
        if (!root.is_object()) return Fail("", "must be an object");
        for (const auto& [key, value] : root.items())
            if (key != "start" && key != "remain" && key != "actions" && key != "decisions" && key != "states")
                Fail("/" + Token(key), "unknown key '" + key + "'");
        ReadObjects(root, "actions", "action", [](const std::string& type) { return BrainRegistry::MakeAction(type); },
                    actions, graph.actions);
        ReadObjects(root, "decisions", "decision",
                    [](const std::string& type) { return BrainRegistry::MakeDecision(type); }, decisions,
                    graph.decisions);
        // A missing name is reported but reading goes on with null, so the states are still
        // checked in the same run.
        const std::string* remain = RequiredString(root, "remain");
        if (remain) {
            graph.remainState = std::make_shared<State>();
            graph.remainState->name = *remain;
            // The remain state enters the lookup map so that transitions can name it, but not
            // graph.states, as it is only a marker for staying put.
            states[*remain] = graph.remainState;
        }
        ReadStates(root, remain);
        if (const std::string* start = RequiredString(root, "start")) {
            auto it = states.find(*start);
            // Starting in the remain state is refused as well, since it has no actions or
            // transitions to run.
            if (it == states.end() || it->second == graph.remainState)
                Fail("/start", "unknown state '" + *start + "'");
            else
                graph.startState = it->second;
        }
    }

private:
    // Builds one message from source, JSON pointer and problem: source "brain" and pointer
    // "/start" give "brain: /start: missing". An empty pointer, used for the root, drops out
    // together with its colon.
    void Fail(const std::string& pointer, const std::string& what) {
        graph.errors.push_back(source + ": " + (pointer.empty() ? "" : pointer + ": ") + what);
    }

    // The result points into the JSON document, so it is valid only while that document lives and
    // stays unchanged.
    const std::string* RequiredString(const Json& object, const char* key) {
        auto it = object.find(key);
        if (it == object.end()) {
            Fail(std::string("/") + key, "missing");
            return nullptr;
        }
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
            Fail(std::string("/") + key, "must be a state name");
            return nullptr;
        }
        return &it->get_ref<const std::string&>();
    }

    // A block of named actions or decisions: {"<name>": {"type": "<class>", "<value>": number}}.
    template <class T, class Make>
    void ReadObjects(const Json& root, const char* block, const char* kind, Make make,
                     std::map<std::string, std::shared_ptr<T>>& byName, std::vector<std::shared_ptr<T>>& list) {
        std::string blockPointer = std::string("/") + block;
        auto it = root.find(block);
        // Both blocks are required, though an empty object is accepted.
        if (it == root.end()) return Fail(blockPointer, "missing");
        if (!it->is_object()) return Fail(blockPointer, "must be an object of named " + std::string(kind) + "s");
        for (const auto& [name, entry] : it->items()) {
            std::string pointer = blockPointer + "/" + Token(name);
            if (!entry.is_object()) {
                Fail(pointer, "must be an object with a \"type\"");
                continue;
            }
            auto type = entry.find("type");
            if (type == entry.end() || !type->is_string()) {
                Fail(pointer + "/type", "missing " + std::string(kind) + " type");
                continue;
            }
            const std::string& typeName = type->template get_ref<const std::string&>();
            // The factory is asked once per entry, so two names with the same class can carry
            // different tuning values.
            std::shared_ptr<T> object = make(typeName);
            if (!object) {
                Fail(pointer + "/type", "unknown " + std::string(kind) + " type '" + typeName + "'");
                continue;
            }
            object->name = name;
            // Whatever is left besides "type" is a tuning value, and the object itself decides
            // which keys it knows.
            for (const auto& [key, value] : entry.items()) {
                if (key == "type") continue;
                // A bad value is reported without dropping the object; otherwise each state naming
                // it would add a misleading "unknown" error.
                if (!value.is_number())
                    Fail(pointer + "/" + Token(key), "must be a number");
                else if (!object->SetParameter(key, value.template get<float>()))
                    Fail(pointer + "/" + Token(key), "unknown value '" + key + "' of " + typeName);
            }
            // The map copy comes before the move into the list, which leaves this pointer empty.
            byName[name] = object;
            list.push_back(std::move(object));
        }
    }

    void ReadStates(const Json& root, const std::string* remain) {
        auto it = root.find("states");
        if (it == root.end()) return Fail("/states", "missing");
        if (!it->is_object()) return Fail("/states", "must be an object of named states");
        // Every name first, so that transitions may point forwards.
        for (const auto& [name, entry] : it->items()) {
            // Skipping the entry keeps the marker in the map; storing a new state under that name
            // would break the comparison that recognizes it.
            if (remain && name == *remain) {
                Fail("/states/" + Token(name), "the remain state '" + name + "' holds nothing and cannot be defined");
                continue;
            }
            auto state = std::make_shared<State>();
            state->name = name;
            states[name] = state;
            graph.states.push_back(state);
        }
        for (const auto& [name, entry] : it->items()) {
            // The same name is skipped again: its map entry is the marker, which must stay empty.
            if (remain && name == *remain) continue;
            ReadState(*states[name], entry, "/states/" + Token(name));
        }
    }

    // All three keys are optional, so an empty object is a valid state that does nothing and is
    // never left through a transition.
    void ReadState(State& state, const Json& entry, const std::string& pointer) {
        if (!entry.is_object()) return Fail(pointer, "must be an object");
        for (const auto& [key, value] : entry.items()) {
            std::string at = pointer + "/" + Token(key);
            if (key == "actions")
                ReadStateActions(state, value, at);
            else if (key == "transitions")
                ReadTransitions(state, value, at);
            else if (key == "gizmoColor")
                ReadColor(state, value, at);
            else
                Fail(at, "unknown key '" + key + "'");
        }
    }

    void ReadStateActions(State& state, const Json& list, const std::string& pointer) {
        if (!list.is_array()) return Fail(pointer, "must be a list of action names");
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string at = pointer + "/" + std::to_string(i);
            auto action = Lookup(actions, list[i], at, "action");
            // Position in the list is kept, and it is the order in which the state runs its
            // actions. A name may appear in several states, which then share the object.
            if (action) state.actions.push_back(std::move(action));
        }
    }

    void ReadTransitions(State& state, const Json& list, const std::string& pointer) {
        if (!list.is_array()) return Fail(pointer, "must be a list of transitions");
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string at = pointer + "/" + std::to_string(i);
            const Json& entry = list[i];
            if (!entry.is_object()) {
                Fail(at, "must be an object with \"decision\", \"true\" and \"false\"");
                continue;
            }
            for (const auto& [key, value] : entry.items())
                if (key != "decision" && key != "true" && key != "false") Fail(at + "/" + Token(key), "unknown key '" + key + "'");
            Transition transition;
            // All three names are looked up before any result is tested, so one run reports every
            // wrong name in the entry.
            transition.decision = Lookup(decisions, Field(entry, "decision", at), at + "/decision", "decision");
            auto onTrue = Lookup(states, Field(entry, "true", at), at + "/true", "state");
            auto onFalse = Lookup(states, Field(entry, "false", at), at + "/false", "state");
            transition.trueState = onTrue;
            transition.falseState = onFalse;
            // Only a complete transition is stored, which is why State can call the decision
            // without a null test.
            if (transition.decision && onTrue && onFalse) state.transitions.push_back(std::move(transition));
        }
    }

    const Json& Field(const Json& entry, const char* key, const std::string& pointer) {
        // The null value is static because the function returns a reference, which must outlive
        // the call. Lookup reads null as "missing", so an absent key and an explicit null give the
        // same message.
        static const Json missing;
        auto it = entry.find(key);
        return it == entry.end() ? missing : *it;
    }

    // Resolves a name to the object already read under it. Each failure is reported here with its
    // pointer, so callers need only test for null.
    template <class T>
    std::shared_ptr<T> Lookup(const std::map<std::string, std::shared_ptr<T>>& byName, const Json& value,
                              const std::string& pointer, const char* kind) {
        if (value.is_null()) {
            Fail(pointer, std::string("missing ") + kind + " name");
            return nullptr;
        }
        if (!value.is_string()) {
            Fail(pointer, std::string("must be ") + kind + " name");
            return nullptr;
        }
        const std::string& name = value.get_ref<const std::string&>();
        auto it = byName.find(name);
        if (it == byName.end()) {
            Fail(pointer, std::string("unknown ") + kind + " '" + name + "'");
            return nullptr;
        }
        return it->second;
    }

    void ReadColor(State& state, const Json& value, const std::string& pointer) {
        // The size is settled before any element is indexed, so the reads below stay in range.
        bool ok = value.is_array() && (value.size() == 3 || value.size() == 4);
        // The flag can only turn false here, so a value that is no list stays refused whatever the
        // loop visits.
        for (const auto& c : value) ok = ok && c.is_number();
        if (!ok) return Fail(pointer, "must be [r, g, b] or [r, g, b, a]");
        // Three numbers mean opaque: [1, 0.5, 0] gets alpha 1.
        state.sceneGizmoColor = engine::Color(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                                              value.size() == 4 ? value[3].get<float>() : 1.f);
    }

    StateGraph& graph;
    std::string source;
    std::map<std::string, std::shared_ptr<Action>> actions;
    std::map<std::string, std::shared_ptr<Decision>> decisions;
    // Holds the remain state too, unlike graph.states.
    std::map<std::string, std::shared_ptr<State>> states;
};

// Searches in list order and returns the first match, or null.
template <class T>
std::shared_ptr<T> FindNamed(const std::vector<std::shared_ptr<T>>& list, std::string_view name) {
    for (const auto& item : list)
        if (item->name == name) return item;
    return nullptr;
}

// This game's graph, and the ones it replaced: brains made from an older graph hold weak links
// into it, so it stays until the game ends.
struct LoadedGraphs {
    std::shared_ptr<const StateGraph> shared;
    std::vector<std::shared_ptr<const StateGraph>> retired;
};

std::shared_ptr<const StateGraph>& SharedGraph() {
    // The holder belongs to the game context, not to a global, so the graphs share that context's
    // lifetime.
    return GameContext::Get().Part<LoadedGraphs>().shared;
}

std::vector<std::shared_ptr<const StateGraph>>& RetiredGraphs() {
    return GameContext::Get().Part<LoadedGraphs>().retired;
}

}  // namespace

StateGraph::~StateGraph() = default;

std::shared_ptr<State> StateGraph::FindState(std::string_view name) const {
    // The remain state is not in the list, so it needs its own test; it is null when the file did
    // not name one.
    if (remainState && remainState->name == name) return remainState;
    return FindNamed(states, name);
}

std::shared_ptr<Action> StateGraph::FindAction(std::string_view name) const { return FindNamed(actions, name); }

std::shared_ptr<Decision> StateGraph::FindDecision(std::string_view name) const { return FindNamed(decisions, name); }

StateGraph StateGraph::Parse(std::string_view text, const std::string& source) {
    // Must come before reading, or every type in the file would be unknown.
    RegisterBrainPartsOnce();
    StateGraph graph;
    std::string reason;
    std::optional<Json> root = engine::ContentJson::Parse<Json>(text, reason);
    if (!root) {
        // Text that does not parse has no parts to point at, so the graph returns with this one
        // error and nothing else.
        graph.errors.push_back(source + ": /: not JSON (" + reason + ")");
        return graph;
    }
    GraphReader(graph, source).Read(*root);
    // A graph with errors may lack transitions or actions, so no brain may start in it. The parts
    // that were read stay in the graph, next to the error list.
    if (!graph.errors.empty()) graph.startState.reset();
    return graph;
}

StateGraph StateGraph::Load(const std::filesystem::path& file, const std::string& source) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives a graph with an error, not an exception, so callers
    // handle it like a bad one.
    if (!in) {
        StateGraph graph;
        graph.errors.push_back(source + ": cannot be read (" + file.string() + ")");
        return graph;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), source);
}

// Tries three places in turn: the folder from the environment, the one found from the running
// program, and the source tree. Just the second is checked for existence, so a wrong environment
// setting shows up as a read error instead of being passed over.
std::filesystem::path StateGraph::DefaultFile() {
    if (const char* env = std::getenv("KESTREL_CONTENT_DIR"); env && *env) return std::filesystem::path(env) / kFile;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Climbs two folders from the program's own: /app/build/bin/game leads to /app/content.
        auto candidate = exe.parent_path() / ".." / ".." / "content" / kFile;
        // The error code overload reports a failed check as false instead of throwing, and the
        // search moves on.
        if (std::filesystem::exists(candidate, ec)) return candidate.lexically_normal();
    }
    // A build run from its own tree (tests): __FILE__ may be relative to the build folder
    // (ccache's base folder), so the source folder comes from the build.
    return (std::filesystem::path(KESTREL_SOURCE_DIR) / "content" / kFile).lexically_normal();
}

std::shared_ptr<const StateGraph> StateGraph::Shared() {
    // A broken graph is stored too, so a bad file is read and logged once, not on every call.
    if (!SharedGraph()) Reload();
    return SharedGraph();
}

std::shared_ptr<const StateGraph> StateGraph::Reload(const std::filesystem::path& file) {
    // The default file gets a short name in messages, which then read the same wherever the game
    // is installed.
    std::string source = file == DefaultFile() ? std::string("content/") + kFile : file.string();
    auto graph = std::make_shared<StateGraph>(Load(file, source));
    for (const auto& error : graph->errors) engine::LogError(error);
    if (!graph->errors.empty()) engine::LogError(source + ": the bots stay idle");
    // The old graph is set aside before its slot is overwritten, even when the new one has errors,
    // so a broken reload leaves Shared with a graph that has no start state.
    if (SharedGraph()) RetiredGraphs().push_back(std::move(SharedGraph()));
    SharedGraph() = graph;
    return graph;
}

}  // namespace kestrel
