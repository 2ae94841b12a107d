/*
 * Runs coroutines on a scripted Owner component and reads their progress from its log, so what ran
 * and when shows as a list of strings. The fixture installs the coroutine service on the test
 * engine and creates the owner. A test then starts a sequence, advances game time or frames, and
 * compares the log or the service's running count. Since a sequence runs up to its first wait
 * inside StartCoroutine, log entries can exist before any step is taken.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Coroutine.h"
#include "tests/support/EngineTest.h"

using namespace kestrel::engine;

namespace {

struct Owner : Component {
    std::vector<std::string> log;
    bool flag = false;

    Coroutine Waits() {
        log.push_back("start");
        co_await WaitForSeconds{0.5f};
        log.push_back("after 0.5");
        co_await WaitUntil{[this] { return flag; }};
        log.push_back("flag");
        co_await NextFrame{};
        log.push_back("next frame");
    }
    Coroutine Inner(int n) {
        log.push_back("inner " + std::to_string(n));
        co_await WaitForSeconds{0.1f};
        log.push_back("inner done");
    }
    Coroutine Outer() {
        co_await Inner(1);
        log.push_back("outer done");
    }
    Coroutine Fails() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

class CoroutineTest : public kestrel::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The engine is dereferenced here, so the base set-up has to come first; the service must
        // be in place before a test calls StartCoroutine.
        CoroutineService::Install(*engine);
        owner = GameObject::Create("owner")->AddComponent<Owner>();
    }
    Owner* owner = nullptr;
};

TEST_F(CoroutineTest, RunsToTheFirstWaitInsideStartThenResumesOnGameTime) {
    StartCoroutine(owner, owner->Waits());
    EXPECT_EQ(owner->log, (std::vector<std::string>{"start"}));
    StepSeconds(0.45f);
    EXPECT_EQ(owner->log.size(), 1u);
    // The two steps total 0.51 s, just past the 0.5 s wait, while 0.45 s fell short of it.
    StepSeconds(0.06f);
    EXPECT_EQ(owner->log.back(), "after 0.5");
    StepFrames(3);
    EXPECT_EQ(owner->log.back(), "after 0.5");
    owner->flag = true;
    StepFrames(1);
    EXPECT_EQ(owner->log.back(), "flag");
    StepFrames(1);
    EXPECT_EQ(owner->log.back(), "next frame");
}

TEST_F(CoroutineTest, NestedSequencesRunInOrder) {
    StartCoroutine(owner, owner->Outer());
    StepSeconds(0.2f);
    EXPECT_EQ(owner->log, (std::vector<std::string>{"inner 1", "inner done", "outer done"}));
}

TEST_F(CoroutineTest, EndsWithItsOwner) {
    auto* service = CoroutineService::Find();
    StartCoroutine(owner, owner->Waits());
    owner->GetGameObject()->SetActive(false);
    owner->GetGameObject()->SetActive(true);  // reactivating does not bring it back
    StepSeconds(1.f);
    // The one entry is "start": the wait would have ended within that second had the sequence
    // survived.
    EXPECT_EQ(owner->log.size(), 1u);

    auto* other = GameObject::Create("other")->AddComponent<Owner>();
    StartCoroutine(other, other->Waits());
    Destroy(other->GetGameObject());
    StepSeconds(1.f);
    // A zero count covers both sequences, the deactivated owner's and the destroyed one's.
    EXPECT_EQ(service->RunningCount(), 0u);
}

TEST_F(CoroutineTest, StartsByNameWithAnArgument) {
    RegisterSequence(owner, "Inner", [this](int n) { return owner->Inner(n); });
    StartCoroutine(owner, "Inner", 7);
    // No step is needed, because Inner logs before its first wait.
    EXPECT_EQ(owner->log.front(), "inner 7");

    LogCapture log;
    StartCoroutine(owner, "Missing", 0);
    EXPECT_TRUE(log.Contains("error: no sequence named \"Missing\" on owner"));
}

TEST_F(CoroutineTest, AFailingSequenceIsLoggedAndEnds) {
    LogCapture log;
    StartCoroutine(owner, owner->Fails());
    // Fails suspends once before throwing, so the exception surfaces during a frame and not inside
    // StartCoroutine.
    StepFrames(2);
    EXPECT_TRUE(log.Contains("error: a timed sequence failed: boom"));
    EXPECT_EQ(CoroutineService::Find()->RunningCount(), 0u);
}

}  // namespace
