/*
 * Checks how a state holder tells its listeners about a change: who hears it, in what order, and
 * what happens when a listener updates the state again, destroys another listener or throws during
 * a pass. The probes are scene components that log the states they receive, so a test adds probes,
 * calls UpdateState and compares the logs. The fixture loads an empty scene first, and the probes
 * are created in it. The nested, destroying and throwing cases rely on probes being notified in
 * the order they were added.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/foundation/MenuStateManager.h"
#include "game/foundation/StateHolder.h"
#include "game/foundation/Util.h"
#include "tests/support/GameTest.h"

namespace kestrel {
namespace {

using engine::GameObject;

// Records every menu state it is told; optionally switches the menu on its first call.
class MenuProbe : public engine::Component, public IOnMenuStateListener {
public:
    void OnMenuStateChanged(MenuState state) override {
        seen.push_back(state);
        // The state is logged before this check, so the switch happens on the first call alone:
        // the nested UpdateState re-enters with two entries in the log and goes no deeper.
        if (switchTo && seen.size() == 1) MenuStateManager::UpdateState(*switchTo);
        if (destroyOnCall) engine::Destroy(destroyOnCall);
        if (throwOnCall) throw std::runtime_error("listener failed");
    }
    std::vector<MenuState> seen;
    std::optional<MenuState> switchTo;
    // Null destroys nothing. The pointer is not cleared after use, so a test that sets it sends a
    // single update.
    engine::Object* destroyOnCall = nullptr;
    bool throwOnCall = false;
};

// A second holder, to show that holders keep their own values and listeners.
enum class DoorState { Closed, Open, Locked };
class IOnDoorStateChanged {
public:
    virtual ~IOnDoorStateChanged() = default;
    virtual void OnDoorStateChanged(DoorState state) = 0;
};
using DoorStateManager =
    StateHolder<DoorState, IOnDoorStateChanged, &IOnDoorStateChanged::OnDoorStateChanged>;

class DoorProbe : public engine::Component, public IOnDoorStateChanged {
public:
    void OnDoorStateChanged(DoorState state) override { seen.push_back(state); }
    std::vector<DoorState> seen;
};

class FanOutTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine->RegisterScene(0, "scene", [](engine::Scene&) {});
        engine->LoadSceneNow(0);
    }
    // The active flag is set before the component is added, so an inactive probe is never on an
    // active object, not even briefly.
    MenuProbe* AddProbe(bool active = true) {
        GameObject* go = GameObject::Create("probe");
        go->SetActive(active);
        return go->AddComponent<MenuProbe>();
    }
};

TEST_F(FanOutTest, ListenersOnInactiveObjectsHearTheEvent) {
    MenuProbe* hidden = AddProbe(false);
    MenuStateManager::UpdateState(MenuState::Main);
    EXPECT_EQ(hidden->seen, std::vector<MenuState>{MenuState::Main});
}

// Equal states are not filtered out. The second update moves Settings into the previous slot as
// well, so PrevIs and NowIs both hold for it.
TEST_F(FanOutTest, SettingTheSameStateNotifiesAgainAndKeepsThePrevious) {
    MenuProbe* probe = AddProbe();
    MenuStateManager::UpdateState(MenuState::Settings);
    MenuStateManager::UpdateState(MenuState::Settings);
    EXPECT_EQ(probe->seen, (std::vector<MenuState>{MenuState::Settings, MenuState::Settings}));
    EXPECT_TRUE(MenuStateManager::PrevIs(MenuState::Settings));
    EXPECT_TRUE(MenuStateManager::NowIs(MenuState::Settings));
}

TEST_F(FanOutTest, ANestedUpdateReachesTheRestOfTheOuterPassWithTheNewerState) {
    MenuProbe* switcher = AddProbe();
    switcher->switchTo = MenuState::Maps;
    MenuProbe* later = AddProbe();

    MenuStateManager::UpdateState(MenuState::ChooseTeam);

    // The switcher hears ChooseTeam and calls UpdateState(Maps) from inside that call, which runs
    // a whole pass over both probes before the outer pass goes on to the later one.
    EXPECT_EQ(switcher->seen, (std::vector<MenuState>{MenuState::ChooseTeam, MenuState::Maps}));
    // The nested pass runs first, then the outer pass reads the current state again.
    EXPECT_EQ(later->seen, (std::vector<MenuState>{MenuState::Maps, MenuState::Maps}));
    // The outer state was stored before its listeners were called, so the nested update found
    // ChooseTeam as current and made it the previous one.
    EXPECT_TRUE(MenuStateManager::PrevIs(MenuState::ChooseTeam));
}

TEST_F(FanOutTest, AListenerDestroyedDuringTheFanOutIsSkipped) {
    MenuProbe* first = AddProbe();
    MenuProbe* second = AddProbe();
    first->destroyOnCall = second->GetGameObject();
    MenuStateManager::UpdateState(MenuState::Main);
    // This reads the destroyed probe before any frame is stepped, so it needs Destroy to leave the
    // component's memory in place until then.
    EXPECT_TRUE(second->seen.empty());
}

TEST_F(FanOutTest, AFailingListenerEndsTheFanOutAndTheErrorReachesTheCaller) {
    AddProbe()->throwOnCall = true;
    MenuProbe* after = AddProbe();
    EXPECT_THROW(MenuStateManager::UpdateState(MenuState::Main), std::runtime_error);
    EXPECT_TRUE(after->seen.empty());
}

TEST_F(FanOutTest, HoldersAreIndependentAndKeepTheirPreviousState) {
    DoorProbe* door = GameObject::Create("door")->AddComponent<DoorProbe>();
    MenuProbe* menu = AddProbe();
    DoorStateManager::UpdateState(DoorState::Open);
    DoorStateManager::UpdateState(DoorState::Locked);
    EXPECT_EQ(door->seen, (std::vector<DoorState>{DoorState::Open, DoorState::Locked}));
    EXPECT_TRUE(menu->seen.empty());
    EXPECT_EQ(DoorStateManager::GetPreviousState(), DoorState::Open);
    // No menu update was made here, so the menu holder still has its value-initialised state
    // although the door holder moved twice.
    EXPECT_TRUE(MenuStateManager::NowIs(MenuState{}));
}

TEST_F(FanOutTest, GetAllListsEveryImplementerIncludingInactiveOnes) {
    AddProbe();
    AddProbe(false);
    GameObject::Create("other")->AddComponent<DoorProbe>();
    // Two menu probes count, one of them inactive; the DoorProbe does not implement the interface
    // and is left out.
    EXPECT_EQ(Util::GetAll<IOnMenuStateListener>().size(), 2u);
}

}  // namespace
}  // namespace kestrel
