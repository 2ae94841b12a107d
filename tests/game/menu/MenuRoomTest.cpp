/*
 * Checks the multiplayer room before a match: which side a newcomer takes, how the slots fill, and
 * when the lobby launches, waits or is left. A fake room in memory takes the place of the service,
 * so tests prepare players and properties, run the menu and read back what was written. The
 * countdown lives in the room property "tmr": the master writes it, and every client reads it.
 * Team choice and lobby decisions are also tested directly as static functions, without loading
 * the menu.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/catalogue/MapsManager.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/MenuStateManager.h"
#include "game/foundation/connection/RoomConnection.h"
#include "game/menu/room/MenuRoom.h"
#include "game/menu/room/MenuRoomService.h"
#include "game/menu/room/PlayerItemObj.h"
#include "game/menu/room/RoomTimer.h"
#include "tests/game/menu/MenuSceneFixture.h"

namespace kestrel {
namespace {

// A room held in memory: what the lobby writes is kept, so tests read it back.
class FakeRoom : public IMenuRoom {
public:
    bool InRoom() const override { return inRoom; }
    bool IsMasterClient() const override { return master; }
    int MaxPlayers() const override { return maxPlayers; }
    std::vector<RoomPlayerInfo> Players() const override { return players; }
    int LocalActorNumber() const override { return localActor; }
    // An unset key gives no value, which differs from a stored 0: the timer shows 30 for the first
    // and treats the second as a finished count.
    std::optional<int> GetRoomInt(const std::string& key) const override {
        auto it = ints.find(key);
        return it == ints.end() ? std::nullopt : std::optional<int>(it->second);
    }
    std::optional<std::string> GetRoomString(const std::string& key) const override {
        auto it = strings.find(key);
        return it == strings.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void SetRoomInt(const std::string& key, int value) override { ints[key] = value; }
    void SetLocalTeam(Team team) override { localTeam = team; }
    void SetLocalRank(int level) override { localRank = level; }
    void SetLocalReady(bool ready) override { localReady = ready; }
    void ResetLocalMatchProperties() override { ++resets; }
    void SetAutomaticallySyncScene(bool sync) override { syncScene = sync; }
    void CloseRoom() override { closed = true; }
    // Only records the index, so the menu scene stays loaded and a repeated launch would show as a
    // second entry.
    void LoadSceneForAll(int buildIndex) override { loadedScenes.push_back(buildIndex); }

    void AddPlayers(Team team, int count, bool ready) {
        // Actor numbers carry on from the players already present while names restart for each
        // call: after two CT, the first T is actor 3 and named T0.
        for (int i = 0; i < count; ++i)
            players.push_back({static_cast<int>(players.size()) + 1, std::string(ToString(team)) + std::to_string(i),
                               team, ready});
    }

    bool inRoom = true;
    bool master = true;
    // AddPlayers numbers from 1, so 0 matches none of the added players.
    int localActor = 0;
    int maxPlayers = 10;
    std::vector<RoomPlayerInfo> players;
    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings{{"map", "fury"}, {"name", "falcon's room"}};
    Team localTeam = Team::Null;
    int localRank = 0;
    bool localReady = false;
    int resets = 0;
    bool syncScene = false;
    bool closed = false;
    std::vector<int> loadedScenes;
};

class MenuRoomTest : public test::MenuSceneFixture {
protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        // Installed before any test calls LoadMenu, so the menu finds the room from its start.
        MenuRoomService::Install(&room);
    }
    void TearDown() override {
        MenuRoomService::Install(nullptr);
        MenuSceneFixture::TearDown();
    }
    RoomTimer* Timer() const { return Find<RoomTimer>(); }

    FakeRoom room;
};

TEST_F(MenuRoomTest, TheNewcomerJoinsTheSmallerSide) {
    struct Case {
        int ct, t;
        float draw;
        Team team;
    };
    // The draw matters only when the sides are level: up to 0.5 gives T, above it CT. With 2
    // against 3, both 0.1 and 0.9 lead to CT.
    const std::vector<Case> cases = {
        {2, 3, 0.1f, Team::CT}, {2, 3, 0.9f, Team::CT}, {3, 2, 0.1f, Team::T},
        {2, 2, 0.5f, Team::T},  {2, 2, 0.51f, Team::CT}, {0, 0, 0.f, Team::T},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuRoom::ChooseTeam(c.ct, c.t, c.draw), c.team) << c.ct << " CT, " << c.t << " T, " << c.draw;
}

// Ten join within a second: each sees only the sides written before its own join reached the
// others (here, only the creator's), yet the room splits five and five, and each newcomer's
// foresight of the earlier ones is what they really chose.
TEST_F(MenuRoomTest, ARoomFilledAtOnceSplitsEvenly) {
    for (const std::string room : {"Room#1234", "Room#5678", "Room#0042"}) {
        std::vector<RoomPlayerInfo> seen;
        std::vector<Team> chosen;
        for (int actor = 1; actor <= 10; ++actor) {
            // The newcomer is already in the list when it chooses, with its side still Null.
            seen.push_back({actor, "p" + std::to_string(actor), Team::Null, false});
            chosen.push_back(MenuRoom::ChooseTeamOnJoin(seen, actor, room));
            if (actor == 1) seen[0].team = chosen[0];  // the creator wrote its side before anyone came
        }
        EXPECT_EQ(std::count(chosen.begin(), chosen.end(), Team::CT), 5) << room;
        // A late reader with every side written agrees with what each foresaw.
        for (int actor = 2; actor <= 10; ++actor) {
            // Rebuilds the list as the given actor would see it with all earlier sides known: for
            // actor 4, players 1 to 3 carry their sides and only the fourth is Null. The answer
            // must match the one given when most of those sides were missing.
            std::vector<RoomPlayerInfo> upTo(seen.begin(), seen.begin() + actor);
            for (int i = 0; i < actor - 1; ++i) upTo[i].team = chosen[i];
            upTo[actor - 1].team = Team::Null;
            EXPECT_EQ(MenuRoom::ChooseTeamOnJoin(upTo, actor, room), chosen[actor - 1]) << room << " " << actor;
        }
    }
    // Sides already written count as written, whoever wrote them.
    std::vector<RoomPlayerInfo> room{{1, "a", Team::T, true}, {2, "b", Team::T, true}, {3, "c", Team::CT, true},
                                     {4, "me", Team::Null, false}};
    // Two T against one CT, all written, so the fourth player evens the sides.
    EXPECT_EQ(MenuRoom::ChooseTeamOnJoin(room, 4, "Room#1"), Team::CT);
}

TEST_F(MenuRoomTest, JoiningARoomOfTwoCtAndThreeTPutsThePlayerOnCtAndFillsTheSlots) {
    room.AddPlayers(Team::CT, 2, true);
    room.AddPlayers(Team::T, 3, true);
    LoadMenu();
    Find<MenuRoom>()->OnJoinedRoom();
    // Two CT against three T leaves CT the smaller side, so the draw has no influence here.
    EXPECT_EQ(room.localTeam, Team::CT);
    EXPECT_TRUE(room.localReady);
    EXPECT_TRUE(room.syncScene);
    EXPECT_EQ(room.resets, 1);
    EXPECT_EQ(GameInfo::Get().playerTeam, Team::CT);
    // The map comes from the room's "map" property, where "fury" is the id of Inferno, and the
    // mode follows from the map.
    EXPECT_EQ(GameInfo::Get().map, Map::Inferno);
    EXPECT_EQ(GameInfo::Get().gameMode, GameMode::Classic);
    EXPECT_EQ(Find<MenuRoom>()->roomNameText->GetText(), "FALCON'S ROOM");
    StepFrames(1);
    std::vector<std::string> names;
    for (auto* slot : engine->FindObjectsOfType<PlayerItemObj>()) names.push_back(slot->playerName->GetText());
    // Unused slots remain and show an empty name: two CT, five blanks and three T make ten. The
    // local player is missing because the fake does not add it to its list.
    EXPECT_EQ(names, (std::vector<std::string>{"CT0", "CT1", "", "", "", "", "", "T0", "T1", "T2"}));
}

TEST_F(MenuRoomTest, TheLobbyLaunchesWaitsOrLeavesByReadinessAndTheCount) {
    using Step = RoomTimer::LobbyStep;
    struct Case {
        bool inRoom;
        int ready, max, left, players;
        Step step;
    };
    // A lone player is sent away at zero, while two ready ones launch. Being outside the room
    // means leaving, whatever time is left.
    const std::vector<Case> cases = {
        {true, 10, 10, 20, 10, Step::Launch},  // everybody ready: at once, with time left
        {true, 3, 10, 20, 3, Step::Wait},     {true, 1, 10, 0, 1, Step::Leave},
        {true, 2, 10, 0, 2, Step::Launch},    {false, 0, 10, 20, 0, Step::Leave},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoomTimer::NextStep(c.inRoom, c.ready, c.max, c.left, c.players), c.step)
            << c.ready << " ready of " << c.players << ", " << c.left << " s";
}

TEST_F(MenuRoomTest, TheMasterLaunchesTheRoomsMapForAllOnce) {
    // With room for two and both ready, the lobby launches without waiting for the count.
    room.maxPlayers = 2;
    room.AddPlayers(Team::CT, 1, true);
    room.AddPlayers(Team::T, 1, true);
    LoadMenu();
    Timer()->StartTimer();
    Timer()->CheckLobby();
    StepSeconds(1.05f);
    // A second check with everyone still ready must not launch again, which the single entry in
    // loadedScenes proves.
    Timer()->CheckLobby();
    EXPECT_TRUE(room.closed);
    EXPECT_EQ(room.loadedScenes, std::vector<int>{MapsManager::GetSceneIndexOfMap(Map::Inferno)});
    // The count starts at 30, and just over one second has passed.
    EXPECT_EQ(Timer()->timerText->GetText(), "29...");
}

TEST_F(MenuRoomTest, AClientThatIsNotTheMasterNeverLaunchesOrCounts) {
    room.master = false;
    room.AddPlayers(Team::CT, 2, true);
    LoadMenu();
    Timer()->StartTimer();
    StepSeconds(3.1f);
    EXPECT_FALSE(room.GetRoomInt("tmr").has_value());
    Timer()->CheckLobby();
    EXPECT_EQ(Timer()->timerText->GetText(), "30...") << "30 until the master's first write";
    // Two ready players at zero would make a master launch, so this shows that a client leaves the
    // decision to it.
    room.ints["tmr"] = 0;
    Timer()->CheckLobby();
    EXPECT_TRUE(room.loadedScenes.empty());
}

TEST_F(MenuRoomTest, TheMasterCountsDownOncePerSecondAndStopsAtZero) {
    room.AddPlayers(Team::CT, 1, true);
    LoadMenu();
    Timer()->StartTimer();
    StepSeconds(3.05f);
    // Three whole seconds from 30 give 27; the extra 0.05 s puts the check safely past the third
    // tick.
    EXPECT_EQ(room.GetRoomInt("tmr"), 27);
    room.ints["tmr"] = 1;
    // One tick takes the count from 1 to 0, and the time left over shows that it does not go
    // below.
    StepSeconds(3.f);
    EXPECT_EQ(room.GetRoomInt("tmr"), 0);
}

TEST_F(MenuRoomTest, AloneWhenTheCountEndsTheRoomIsLeftForTheMaps) {
    room.AddPlayers(Team::CT, 1, true);
    // Stored before the menu loads, so the lobby finds the count already finished when it is
    // checked.
    room.ints["tmr"] = 0;
    LoadMenu();
    // Enters the room screen first, so that arriving at the maps can only come from CheckLobby.
    MenuStateManager::UpdateState(MenuState::Room);
    Timer()->CheckLobby();
    EXPECT_TRUE(MenuStateManager::NowIs(MenuState::Maps));
    EXPECT_TRUE(room.loadedScenes.empty());
    EXPECT_EQ(Timer()->timerText->GetText(), "0...");
}

}  // namespace
}  // namespace kestrel
