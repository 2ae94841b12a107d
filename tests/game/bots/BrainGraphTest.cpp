// The state graph file: what it builds, and the clear errors of a broken one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/bots/brain/Action.h"
#include "game/bots/brain/Decision.h"
#include "game/bots/brain/State.h"
#include "game/bots/brain/StateGraph.h"
#include "game/bots/combat/AttackAction.h"
#include "game/bots/combat/WaitedDecision.h"
#include "tests/support/TempDir.h"

namespace kestrel {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

// The base text for the tests below, which break it by replacing exact pieces, so a change of
// spacing or order here can make a replacement miss or hit another place. "Remain" is only named,
// never listed under "states", and "Attack" and "Look" are used twice to show sharing.
constexpr const char* kFightGraph = R"({
  "start": "Watch", "remain": "Remain",
  "actions": { "Attack": { "type": "AttackAction", "aimAngleGap": 12 } },
  "decisions": {
    "Look": { "type": "LookDecision" },
    "Dead": { "type": "TargetDeadDecision" },
    "Wait": { "type": "WaitedDecision", "maxTimeToWait": 3.5 }
  },
  "states": {
    "Watch": { "transitions": [{ "decision": "Look", "true": "Attack", "false": "Remain" }] },
    "Attack": {
      "actions": ["Attack"],
      "transitions": [{ "decision": "Dead", "true": "Watch", "false": "Remain" },
                      { "decision": "Wait", "true": "Rest", "false": "Remain" }],
      "gizmoColor": [1, 0, 0]
    },
    "Rest": { "actions": ["Attack"], "transitions": [{ "decision": "Look", "true": "Attack", "false": "Watch" }] }
  }
})";

TEST(BrainGraph, BuildsOneSharedObjectPerNameWithItsValues) {
    StateGraph graph = StateGraph::Parse(kFightGraph, "fight.json");
    ASSERT_TRUE(graph.IsValid()) << ::testing::PrintToString(graph.errors);
    // State, action and decision checks compare pointers, not contents: equal names must lead to
    // the very same object.
    EXPECT_EQ(graph.startState, graph.FindState("Watch"));
    ASSERT_TRUE(graph.remainState);
    EXPECT_EQ(graph.remainState->name, "Remain");
    auto attack = graph.FindState("Attack"), rest = graph.FindState("Rest");
    ASSERT_TRUE(attack && rest);
    ASSERT_EQ(attack->actions.size(), 1u);
    // Both states list "Attack", so they must hold one action object. Anything stored in an action
    // or decision is therefore shared by all bots that run this graph.
    EXPECT_EQ(attack->actions[0], rest->actions[0]);
    EXPECT_EQ(graph.FindState("Watch")->transitions[0].decision, rest->transitions[0].decision);
    // Transitions refer to their target states weakly, so Watch and Attack can point at each other
    // without keeping each other alive. The graph owns the states and has to outlive their use.
    EXPECT_EQ(attack->transitions[0].falseState.lock(), graph.remainState);
    // "false": "Watch" leads to a real state, here the start state, and not to the remain state
    // that the other transitions name.
    EXPECT_EQ(rest->transitions[0].falseState.lock(), graph.startState);
    EXPECT_FLOAT_EQ(std::dynamic_pointer_cast<AttackAction>(attack->actions[0])->aimAngleGap, 12);
    EXPECT_FLOAT_EQ(std::dynamic_pointer_cast<WaitedDecision>(graph.FindDecision("Wait"))->maxTimeToWait, 3.5f);
    // The file gives three numbers; the missing alpha becomes 1.
    EXPECT_EQ(attack->sceneGizmoColor, engine::Color(1, 0, 0, 1));
}

// Changes the first match only. "actions": ["Attack"] occurs in both Attack and Rest, so replacing
// it breaks Attack alone, which is why the expected path is /states/Attack/actions/0. The searched
// text must occur, since std::string::replace throws out_of_range for a failed find.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(BrainGraph, ABrokenFileNamesWhatIsWrongAndWhere) {
    const std::string graph = kFightGraph;
    // The columns can be counted. The first text has 11 characters, so its error is at column 12,
    // just past the end. In the nested one 6 characters come before the brackets and the object is
    // level 1, so the 64th bracket, at column 6 + 64 = 70, opens level 65.
    const struct {
        std::string text;
        // Only a part of the message, so the wording that follows "syntax error" is left open.
        std::string error;
    } cases[] = {
        {"{ \"start\": ", "fight.json: /: not JSON (line 1, column 12: syntax error"},
        {"{ \"start\": 1e400 }", "fight.json: /: not JSON (number overflow parsing '1e400')"},
        {"{\"a\": " + std::string(100, '[') + std::string(100, ']') + ", \"b\": 1}",
         "fight.json: /: not JSON (line 1, column 70: nested deeper than 64 levels)"},
        {"[1, 2]", "fight.json: must be an object"},
        {Replace(graph, "\"type\": \"AttackAction\"", "\"type\": \"AttakAction\""),
         "fight.json: /actions/Attack/type: unknown action type 'AttakAction'"},
        {Replace(graph, "\"decision\": \"Dead\"", "\"decision\": \"LookDecison\""),
         "fight.json: /states/Attack/transitions/0/decision: unknown decision 'LookDecison'"},
        {Replace(graph, "\"true\": \"Rest\"", "\"true\": \"Sleep\""),
         "fight.json: /states/Attack/transitions/1/true: unknown state 'Sleep'"},
        {Replace(graph, "\"actions\": [\"Attack\"]", "\"actions\": [\"Shoot\"]"),
         "fight.json: /states/Attack/actions/0: unknown action 'Shoot'"},
        {Replace(graph, "\"start\": \"Watch\"", "\"start\": \"Remain\""), "fight.json: /start: unknown state 'Remain'"},
        {Replace(graph, "\"maxTimeToWait\": 3.5", "\"maxTimeToWiat\": 3.5"),
         "fight.json: /decisions/Wait/maxTimeToWiat: unknown value 'maxTimeToWiat' of WaitedDecision"},
        {Replace(graph, "\"maxTimeToWait\": 3.5", "\"maxTimeToWait\": \"long\""),
         "fight.json: /decisions/Wait/maxTimeToWait: must be a number"},
        {Replace(graph, "\"remain\": \"Remain\",", ""), "fight.json: /remain: missing"},
        {Replace(graph, "{ \"decision\": \"Dead\", \"true\": \"Watch\",", "{ \"decision\": \"Dead\","),
         "fight.json: /states/Attack/transitions/0/true: missing state name"},
    };
    for (const auto& c : cases) {
        StateGraph parsed = StateGraph::Parse(c.text, "fight.json");
        EXPECT_FALSE(parsed.IsValid()) << c.error;
        // A faulty graph gives no start state, even when the fault lies deep in one transition, so
        // no brain can begin with half a graph.
        EXPECT_FALSE(parsed.startState) << c.error;
        ASSERT_FALSE(parsed.errors.empty()) << c.error;
        // Contains, because one fault can cause more errors: the misspelt action type also makes
        // "Attack" unknown in the two states that use it.
        EXPECT_THAT(parsed.errors, testing::Contains(HasSubstr(c.error))) << ::testing::PrintToString(parsed.errors);
    }
}

TEST(BrainGraph, EveryUnknownNameIsReportedInOneGo) {
    // Three edits give seven errors. The bad Look type counts itself and two transitions, the bad
    // Attack type itself and two states, and "Nap" once.
    std::string text = Replace(Replace(Replace(kFightGraph, "\"type\": \"LookDecision\"", "\"type\": \"Peek\""),
                                       "\"type\": \"AttackAction\"", "\"type\": \"Punch\""),
                               "\"false\": \"Watch\"", "\"false\": \"Nap\"");
    StateGraph graph = StateGraph::Parse(text, "g.json");
    // The matcher wants exactly these errors but in any order, so the order in which sections are
    // read may change.
    EXPECT_THAT(graph.errors, UnorderedElementsAre(HasSubstr("/decisions/Look/type: unknown decision type 'Peek'"),
                                                   HasSubstr("/actions/Attack/type: unknown action type 'Punch'"),
                                                   HasSubstr("/states/Attack/actions/0: unknown action 'Attack'"),
                                                   HasSubstr("/states/Rest/actions/0: unknown action 'Attack'"),
                                                   HasSubstr("/states/Watch/transitions/0/decision: unknown decision 'Look'"),
                                                   HasSubstr("/states/Rest/transitions/0/decision: unknown decision 'Look'"),
                                                   HasSubstr("/states/Rest/transitions/0/false: unknown state 'Nap'")));
}

TEST(BrainGraph, TheShippedGraphIsSoundAndStartsWithTheWarmUp) {
    // The second argument is the name used in messages, separate from the path that is read.
    StateGraph graph = StateGraph::Load(StateGraph::DefaultFile(), "state_graph.json");
    ASSERT_TRUE(graph.IsValid()) << ::testing::PrintToString(graph.errors);
    EXPECT_EQ(graph.startState->name, "Warmup");
    for (const char* state : {"Patrol", "CheckPoint", "Attack", "CheckDamage", "PlantDefuse"})
        EXPECT_TRUE(graph.FindState(state)) << state;
}

TEST(BrainGraph, AMissingFileIsAnErrorAndReloadReplacesTheSharedGraph) {
    engine::Engine game;
    test::TempDir dir;
    StateGraph missing = StateGraph::Load(dir / "none.json", "bots/none.json");
    // Exactly one error, and it carries the given name instead of the temporary path.
    EXPECT_THAT(missing.errors, ElementsAre(HasSubstr("bots/none.json: cannot be read")));

    // The unnamed stream closes at the end of the statement, so the file is complete before
    // Reload() reads it.
    std::ofstream(dir / "fight.json") << kFightGraph;
    auto loaded = StateGraph::Reload(dir / "fight.json");
    EXPECT_TRUE(loaded->IsValid());
    EXPECT_EQ(StateGraph::Shared(), loaded);
    auto broken = StateGraph::Reload(dir / "none.json");
    // A failed reload does not keep the old graph: the shared one is now the invalid result. Tests
    // that start bots later in the same process have to reload a good graph first.
    EXPECT_FALSE(StateGraph::Shared()->IsValid());
    EXPECT_EQ(StateGraph::Shared(), broken);
}

}  // namespace
}  // namespace kestrel
