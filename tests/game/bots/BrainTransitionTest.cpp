// The order in which a state's transitions are taken, on a brain without a body.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/bots/brain/Action.h"
#include "game/bots/brain/Decision.h"
#include "game/bots/brain/State.h"
#include "game/bots/brain/StateController.h"
#include "tests/support/GameTest.h"

namespace kestrel {
namespace {

using Calls = std::vector<std::string>;

class FixedDecision : public Decision {
public:
    FixedDecision(std::string id, bool answer, Calls& calls) : answer(answer), calls(calls) { name = std::move(id); }
    // Logs before answering, so the list shows that the decision was asked and in which order,
    // whatever it answered.
    bool Decide(StateController&) override {
        calls.push_back(name + ".Decide");
        return answer;
    }
    void OnEnableDecision(StateController&) override { calls.push_back(name + ".OnEnable"); }
    bool answer;
    Calls& calls;
};

class NoteAction : public Action {
public:
    NoteAction(std::string id, Calls& calls) : calls(calls) { name = std::move(id); }
    void Act(StateController&) override { calls.push_back(name + ".Act"); }
    void OnEnableAction(StateController&) override { calls.push_back(name + ".OnEnable"); }
    Calls& calls;
};

class BrainTransitionTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        brain = engine::GameObject::Create("Brain")->AddComponent<StateController>();
        // The remain state is recognised by identity, so a transition that should change nothing
        // must point at this very object, not at another state of that name.
        brain->remainState = Named("Remain");
        brain->currentState = current = Named("Current");
    }
    void TearDown() override {
        // The states point at one another.
        for (auto& state : made) state->transitions.clear();
        GameTest::TearDown();
    }
    std::shared_ptr<State> Named(const char* name) {
        auto state = std::make_shared<State>();
        state->name = name;
        made.push_back(state);
        return state;
    }
    std::shared_ptr<Decision> Fixed(const char* id, bool answer) {
        return std::make_shared<FixedDecision>(id, answer, calls);
    }
    void Add(std::shared_ptr<Decision> decision, std::shared_ptr<State> whenTrue, std::shared_ptr<State> whenFalse) {
        current->transitions.push_back({std::move(decision), std::move(whenTrue), std::move(whenFalse)});
    }

    StateController* brain = nullptr;
    std::shared_ptr<State> current;
    Calls calls;
    // Holds each state built by Named, so that TearDown can reach even those that no transition
    // leads to.
    std::vector<std::shared_ptr<State>> made;
};

// The first transition answers true and yields the remain state, which counts as no change. The
// second answers false and takes its false branch to Next, so both decisions are logged.
TEST_F(BrainTransitionTest, TheRemainStateKeepsTheStateAndTheNextTransitionIsTried) {
    auto next = Named("Next");
    Add(Fixed("a", true), brain->remainState, next);
    Add(Fixed("b", false), brain->remainState, next);
    current->CheckTransitions(*brain);
    EXPECT_EQ(brain->currentState, next);
    EXPECT_EQ(calls, (Calls{"a.Decide", "b.Decide"}));
}

TEST_F(BrainTransitionTest, OnlyTheFirstChangeIsTakenAndLaterDecisionsAreNotAsked) {
    auto first = Named("First"), second = Named("Second");
    Add(Fixed("a", true), first, brain->remainState);
    Add(Fixed("b", true), second, brain->remainState);
    current->CheckTransitions(*brain);
    EXPECT_EQ(brain->currentState, first);
    EXPECT_EQ(calls, (Calls{"a.Decide"}));
}

// A target equal to the current state is treated like the remain state: a's true answer leads to
// Current, so b is asked and moves the brain to Next.
TEST_F(BrainTransitionTest, LeadingBackToTheCurrentStateIsNoChange) {
    auto next = Named("Next");
    Add(Fixed("a", true), current, next);
    Add(Fixed("b", true), next, current);
    current->CheckTransitions(*brain);
    EXPECT_EQ(brain->currentState, next);
    EXPECT_EQ(calls, (Calls{"a.Decide", "b.Decide"}));
}

// Entry happens inside CheckTransitions, right after the deciding transition. The transitions are
// listed x, y but enabled y, x, while the actions keep their listed order.
TEST_F(BrainTransitionTest, EnteringAStateEnablesItsActionsInOrderThenItsDecisionsFromTheLast) {
    auto next = Named("Next");
    next->actions = {std::make_shared<NoteAction>("act1", calls), std::make_shared<NoteAction>("act2", calls)};
    next->transitions = {{Fixed("x", false), next, next}, {Fixed("y", false), next, next}};
    Add(Fixed("go", true), next, brain->remainState);
    current->CheckTransitions(*brain);
    EXPECT_EQ(calls, (Calls{"go.Decide", "act1.OnEnable", "act2.OnEnable", "y.OnEnable", "x.OnEnable"}));
    // Emptied so that the next comparison sees only the calls made by DoActions.
    calls.clear();
    next->DoActions(*brain);
    EXPECT_EQ(calls, (Calls{"act1.Act", "act2.Act"}));
}

}  // namespace
}  // namespace kestrel
