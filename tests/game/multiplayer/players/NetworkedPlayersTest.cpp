// Networked players between whole game engines in one process, on a loopback room service: the
// body of one client, its copy on another, and what travels between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/ui/WorldLabel.h"
#include "game/bots/BotTemplate.h"
#include "game/catalogue/MapsManager.h"
#include "game/combat/body/CameraLook.h"
#include "game/combat/body/Character.h"
#include "game/combat/body/Movement.h"
#include "game/combat/body/PlayerHolder.h"
#include "game/combat/drops/DropWeaponManager.h"
#include "game/combat/health/HealthManager.h"
#include "game/combat/network/NetworkBody.h"
#include "game/combat/weapons/Inventory.h"
#include "game/combat/weapons/Weapon.h"
#include "game/combat/weapons/records/WeaponsHolder.h"
#include "game/foundation/GameInfo.h"
#include "game/match/GameResultsHolder.h"
#include "game/match/gungame/GunGameRoundManager.h"
#include "game/multiplayer/connection/ConnectionManager.h"
#include "game/multiplayer/players/AnimatorController.h"
#include "game/multiplayer/players/BodyTransformSync.h"
#include "game/multiplayer/players/MpDataSenderListener.h"
#include "game/multiplayer/players/MpPlayersManager.h"
#include "game/multiplayer/players/NicknameTextManager.h"
#include "game/multiplayer/players/OtherCharacter.h"
#include "game/multiplayer/properties/Extensions.h"
#include "game/multiplayer/properties/MpConstants.h"
#include "game/sprays/AppliedSpraysDataManager.h"
#include "game/sprays/SprayCatalogue.h"
#include "game/sprays/SprayInfo.h"
#include "engine/physics/character/CharacterController.h"
#include "engine/physics/colliders/CapsuleCollider.h"
#include "tests/support/OnlineClients.h"

namespace kestrel {
namespace {

using Client = test::OnlineClients::Client;

// Two full clients, Ann on CT and Bob on T, joined to one room with the match scene loaded but no
// bodies spawned. Tests spawn through the roster of one client and then step the room until the
// other shows the result. Pointers belong to the engine they came from and are used inside that
// client's In().
class NetworkedPlayersTest : public ::testing::Test {
protected:
    // One directory for the whole suite, handed to both clients in every test, so that what is
    // cached there is kept from one test to the next.
    static void SetUpTestSuite() { navCache = std::make_unique<test::TempDir>(); }
    static void TearDownTestSuite() { navCache.reset(); }

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(room.Start(error)) << error;
        a = &room.Join("Ann", Team::CT, navCache->Path());
        b = &room.Join("Bob", Team::T, navCache->Path());
        // Both have to be in the room before the match is loaded, and the rosters checked below
        // are there only after LoadMatch.
        ASSERT_TRUE(a->manager->Client().InRoom() && b->manager->Client().InRoom());
        room.LoadMatch();
        ASSERT_NE(a->Roster(), nullptr);
        ASSERT_NE(b->Roster(), nullptr);
    }

    // The body `owner` owns, as `viewer` sees it (its own body or the copy); none while absent.
    static engine::GameObject* BodyOf(const Client& viewer, const Client& owner) {
        // Searches the viewer's scene anew on each call, so the result is current even after a
        // body was replaced. Bodies with net id 0 have no identity in the room and are passed
        // over.
        return viewer.In([&]() -> engine::GameObject* {
            for (NetworkBody* body : viewer.engine->FindObjectsOfType<NetworkBody>())
                if (body->ownerActor == owner.Actor() && body->netId != 0) return body->GetGameObject();
            return nullptr;
        });
    }
    void Spawn(Client& c) {
        c.In([&] {
            c.Roster()->Spawn();
        });
    }
    bool CopyAppears(const Client& viewer, const Client& owner) {
        // Only waits; the owner must have been spawned before, or this runs into the time limit
        // and returns false.
        return room.StepUntil([&] { return BodyOf(viewer, owner) != nullptr; });
    }

    static inline std::unique_ptr<test::TempDir> navCache;
    test::OnlineClients room;
    Client* a = nullptr;
    Client* b = nullptr;
};

template <class T>
bool Has(const engine::GameObject& go) {
    return go.GetComponent<T>() != nullptr;
}

TEST_F(NetworkedPlayersTest, TheOwnBodyIsTheFirstPersonHalfAndItsCopyTheThirdPersonHalf) {
    // Starts capturing before the spawn, so that its log line is not missed.
    engine::LogCapture log;
    Spawn(*a);
    EXPECT_TRUE(log.Contains("spawning: " + std::to_string(a->Actor())));
    ASSERT_TRUE(CopyAppears(*b, *a));
    // One more frame after the copy was found, before its parts are looked at.
    room.StepAll();

    engine::GameObject* own = BodyOf(*a, *a);
    engine::GameObject* copy = BodyOf(*b, *a);
    ASSERT_TRUE(own && copy);
    a->In([&] {
        EXPECT_TRUE(Has<Character>(*own) && Has<Movement>(*own) && Has<CameraLook>(*own));
        EXPECT_TRUE(Has<engine::CharacterController>(*own) && Has<OwnTransformSender>(*own));
        EXPECT_NE(own->GetTransform()->Find("CameraRig"), nullptr);
        // The parts of a copy must be missing here, and the mirrored checks on B's side make the
        // two sets exclude each other.
        EXPECT_FALSE(Has<OtherCharacter>(*own) || Has<AnimatorController>(*own) || Has<NicknameTextManager>(*own));
        EXPECT_FALSE(Has<engine::CapsuleCollider>(*own) || Has<RemoteTransformFollower>(*own) ||
                     Has<engine::Animator>(*own));
        EXPECT_EQ(own->GetTransform()->Find("Nickname"), nullptr);
        EXPECT_EQ(own->GetTransform()->Find("Body"), nullptr);
        EXPECT_TRUE(NetworkBody::Of(*own)->isOwn);
        // The own body is the one the rest of the game reaches through PlayerHolder, and the
        // results screen's holder shares its very record, so a change of one is seen in the other.
        Character* player = PlayerHolder::Get().player.Get();
        EXPECT_EQ(player, own->GetComponent<Character>());
        ASSERT_NE(player->playerData, nullptr);
        EXPECT_EQ(GameResultsHolder::Get().myPlayerData, player->playerData);
        // Ann is on CT, so she may defuse and may not plant.
        EXPECT_TRUE(player->playerData->canDefuseBomb);
        EXPECT_FALSE(player->playerData->canPlantBomb);
        EXPECT_EQ(a->Roster()->GetCharacters().size(), 1u);
        // Standing upright, turned by a whole number of degrees.
        engine::Vector3 euler = own->GetTransform()->EulerAngles();
        EXPECT_NEAR(euler.x, 0, 1e-3f);
        EXPECT_NEAR(euler.z, 0, 1e-3f);
    });
    b->In([&] {
        EXPECT_TRUE(Has<OtherCharacter>(*copy) && Has<AnimatorController>(*copy) && Has<NicknameTextManager>(*copy));
        EXPECT_TRUE(Has<engine::CapsuleCollider>(*copy) && Has<RemoteTransformFollower>(*copy));
        EXPECT_FALSE(Has<Character>(*copy) || Has<Movement>(*copy) || Has<CameraLook>(*copy));
        EXPECT_FALSE(Has<engine::CharacterController>(*copy) || Has<OwnTransformSender>(*copy));
        EXPECT_EQ(copy->GetTransform()->Find("CameraRig"), nullptr);
        EXPECT_NE(copy->GetTransform()->Find("Body"), nullptr);
        EXPECT_FALSE(NetworkBody::Of(*copy)->isOwn);
        EXPECT_EQ(copy->Tag(), "Untagged");
        // The hands hold every weapon, in online order.
        auto* hands = dynamic_cast<Inventory*>(copy->GetComponent<OtherCharacter>()->GetInventory());
        ASSERT_NE(hands, nullptr);
        ASSERT_EQ(hands->GetWeaponsCount(), 18);
        // The position in the list must equal the weapon's online index, because a weapon chosen
        // by index has to be the same one on every client.
        for (int i = 0; i < hands->GetWeaponsCount(); ++i) EXPECT_EQ(hands->weapons[i]->weaponInfo->mpWeaponIndex, i);
        EXPECT_EQ(b->Roster()->GetCharacters().size(), 1u);
    });
    // Both halves keep health, drops, the painted weapon's channel, the head and the bots' target.
    for (auto [client, body] : {std::pair{a, own}, std::pair{b, copy}}) {
        // Runs the same checks on A's own body in A's engine and on its copy in B's engine.
        client->In([&] {
            EXPECT_TRUE(Has<HealthManager>(*body) && Has<DropWeaponManager>(*body) && Has<MpDataSenderListener>(*body));
            EXPECT_NE(body->GetTransform()->Find("Head"), nullptr);
            EXPECT_NE(body->GetTransform()->Find("BotTarget"), nullptr);
        });
    }
}

// Weapons waiting on the rack of a client's scene.
int Racked(const test::OnlineClients::Client& c) {
    // Counts only direct children of an object named "WeaponRack"; a weapon held by a body has
    // another parent and a weapon without a parent counts as 0.
    return c.In([&] {
        int n = 0;
        for (WeaponBehaviour* w : c.engine->FindObjectsOfType<WeaponBehaviour>(true)) {
            engine::Transform* parent = w->GetTransform()->Parent();
            n += parent && parent->GetGameObject()->Name() == "WeaponRack";
        }
        return n;
    });
}

TEST_F(NetworkedPlayersTest, ThePuppetHandsOfAnOwnBodyServeTheNextCopy) {
    Spawn(*a);
    room.StepAll();
    // An own body has no use for the puppet's 18 weapons, so they wait on the rack.
    EXPECT_EQ(Racked(*a), 18);
    Spawn(*b);
    ASSERT_TRUE(CopyAppears(*a, *b));
    room.StepAll();
    // The copy of B took the racked weapons: the rack falls from 18 to 0 while the hands hold 18.
    EXPECT_EQ(Racked(*a), 0);
    a->In([&] {
        auto* hands = dynamic_cast<Inventory*>(BodyOf(*a, *b)->GetComponent<OtherCharacter>()->GetInventory());
        EXPECT_EQ(hands->GetWeaponsCount(), 18);
    });
}

TEST_F(NetworkedPlayersTest, ARemoteRecordHasTheRankOfPlrrnkOrOne) {
    // A third member who wrote a rank, by a plain client.
    rooms::RoomClient third;
    rooms::ConnectSettings settings;
    settings.port = room.service.RoomPort();
    settings.appId = "kestrel";
    third.SetNickname("Cy");
    ASSERT_TRUE(third.Connect(settings));
    ASSERT_TRUE(room.StepUntil([&] {
        // The third client is not one of the clients the room steps, so each wait has to service
        // it by hand or it would never connect.
        third.Service();
        return third.IsConnected();
    }));
    ASSERT_TRUE(third.JoinRoom(a->manager->Client().RoomName()));
    ASSERT_TRUE(room.StepUntil([&] {
        third.Service();
        return third.InRoom();
    }));
    rooms::Table rank;
    // Written as an Int32, the type in which the other number properties of these tests travel.
    rank.Set(MpConstants::playerPropRankNumber, rooms::Value(std::int32_t{7}));
    third.SetPlayerProperties(third.LocalActor(), rank);
    const int thirdActor = third.LocalActor();
    // The rank has to reach A's client first, since the record made below takes the rank known at
    // that moment.
    ASSERT_TRUE(room.StepUntil([&] {
        third.Service();
        const rooms::RoomPlayer* seen = a->manager->Client().FindPlayer(thirdActor);
        return seen && Extensions::GetRankNumber(*seen) == 7;
    }));
    a->In([&] {
        // The third member's 7 is carried over, while B's record falls back to 1.
        EXPECT_EQ(a->Roster()->CreatePlayerData(thirdActor)->rankNumber, 7);
        EXPECT_EQ(a->Roster()->CreatePlayerData(b->Actor())->rankNumber, 1);
        EXPECT_EQ(a->Roster()->CreatePlayerData(b->Actor())->nickname, "Bob");
        EXPECT_EQ(a->Roster()->CreatePlayerData(b->Actor())->team, Team::T);
        // Made once: the second ask gives the same record.
        EXPECT_EQ(a->Roster()->CreatePlayerData(thirdActor), a->Roster()->CreatePlayerData(thirdActor));
        // An actor who is not in the room gets no record, so callers have to expect null.
        EXPECT_EQ(a->Roster()->CreatePlayerData(999), nullptr);
        // Nobody spawns another's body.
        a->Roster()->SpawnCharacter(b->Actor());
        EXPECT_TRUE(a->Roster()->GetCharacters().empty());
    });
}

TEST_F(NetworkedPlayersTest, ARemoteBodyAppearingWritesItsOwnerAliveForEveryone) {
    // Ann is marked dead first, and B is seen to know it. Otherwise the check for alive at the end
    // could pass without anything having been written.
    a->In([&] {
        Extensions::SetDead(a->manager->Client(), *a->manager->Client().LocalPlayer(), true);
    });
    ASSERT_TRUE(room.StepUntil([&] { return Extensions::IsDead(*b->manager->Client().FindPlayer(a->Actor())); }));
    Spawn(*a);
    ASSERT_TRUE(CopyAppears(*b, *a));
    // Both views are awaited, the owner's own and B's, because the change has to come back to the
    // owner as well.
    EXPECT_TRUE(room.StepUntil([&] {
        return !Extensions::IsDead(*a->manager->Client().LocalPlayer()) &&
               !Extensions::IsDead(*b->manager->Client().FindPlayer(a->Actor()));
    }));
}

TEST_F(NetworkedPlayersTest, APropertyChangeChangesOnlyTheFieldsItCarries) {
    struct Case {
        const char* name;
        const char* key;
        rooms::Value value;
        int kills, deaths, ggLevel;
        bool dead;
    };
    // Each case starts from a fresh record with 0 kills, 0 deaths, level 1 and not dead, and
    // changes at most the one field its key stands for. The text "9" for kills leaves them at 0,
    // since the type has to match too.
    const Case cases[] = {
        {"kills only", MpConstants::playerPropKills, rooms::Value(std::int32_t{5}), 5, 0, 1, false},
        {"deaths only", MpConstants::playerPropDeaths, rooms::Value(std::int32_t{3}), 0, 3, 1, false},
        {"dead only", MpConstants::playerPropDead, rooms::Value(true), 0, 0, 1, true},
        {"level only", MpConstants::playerPropGGLevel, rooms::Value(std::int32_t{4}), 0, 0, 4, false},
        {"kills of another type", MpConstants::playerPropKills, rooms::Value(std::string("9")), 0, 0, 1, false},
        {"a key the roster does not follow", MpConstants::playerPropReady, rooms::Value(true), 0, 0, 1, false},
    };
    a->In([&] {
        MpPlayersManager* roster = a->Roster();
        // The record is shared with the roster, so resetting its contents in place keeps both
        // looking at the same object.
        std::shared_ptr<PlayerData> record = roster->CreatePlayerData(b->Actor());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            *record = PlayerData(record->nickname, record->team, record->actorId);
            rooms::Table changed;
            changed.Set(c.key, c.value);
            // Called directly with a hand-made table, so no network round is needed and the result
            // can be read at once.
            roster->OnPlayerPropertiesUpdate(b->Actor(), changed);
            EXPECT_EQ(record->kills, c.kills);
            EXPECT_EQ(record->deaths, c.deaths);
            EXPECT_EQ(record->ggLevel, c.ggLevel);
            EXPECT_EQ(record->dead, c.dead);
        }
        engine::LogCapture log;
        rooms::Table kills;
        kills.Set(MpConstants::playerPropKills, rooms::Value(std::int32_t{1}));
        // Actors 77 and 78 have no record; both calls must end in a warning and leave the roster
        // usable, which the next call relies on.
        roster->OnPlayerPropertiesUpdate(77, kills);
        roster->OnPlayerLeftRoom(78);
        EXPECT_TRUE(log.Contains("WARNING UNKNOWN PLAYER, actorId:77"));
        EXPECT_TRUE(log.Contains("WARNING UNKNOWN PLAYER, actorId:78"));
        // A player who leaves keeps the record, marked as left, and a holder of the pointer can
        // still read it.
        roster->OnPlayerLeftRoom(b->Actor());
        EXPECT_TRUE(record->isLeftRoom);
    });
}

// The gun game's rules, only to hear the levels the roster passes on.
struct LevelEar : GunGameRoundManager {
    LevelEar() : GunGameRoundManager(Kind::OnlineGunGame) {}
    void OnSceneLoaded() override {}
    void StartGame() override {}
    void OnPlayerDeath(int, int, bool) override {}
    bool CheckEndGame() override { return false; }
    void OnGameEnd() override {}
    // The only override that does something: it keeps actor and level in the order heard. The
    // others are empty so that no real round runs.
    void UpdatePlayerGGLevel(int actorId, int level) override { heard.emplace_back(actorId, level); }
    void DelayedRespawnPlayer(int) override {}
    void DelayedEndGame() override {}
    std::vector<std::pair<int, int>> heard;
};

TEST_F(NetworkedPlayersTest, InGunGameALevelChangeAlsoReachesTheRules) {
    a->In([&] {
        // The rules exist before either update, so the silence in classic mode comes from the mode
        // and not from a missing receiver.
        auto* rules = engine::GameObject::Create("Rules")->AddComponent<LevelEar>();
        MpPlayersManager* roster = a->Roster();
        std::shared_ptr<PlayerData> record = roster->CreatePlayerData(b->Actor());
        rooms::Table changed;
        changed.Set(MpConstants::playerPropGGLevel, rooms::Value(std::int32_t{3}));
        roster->OnPlayerPropertiesUpdate(b->Actor(), changed);  // classic: the record only
        EXPECT_TRUE(rules->heard.empty());
        // Only A's game changes its mode. The same call with level 4 is now passed on, and the
        // list holds that one entry without the earlier 3.
        GameInfo::Get().gameMode = GameMode::GunGame;
        changed.Set(MpConstants::playerPropGGLevel, rooms::Value(std::int32_t{4}));
        roster->OnPlayerPropertiesUpdate(b->Actor(), changed);
        EXPECT_EQ(record->ggLevel, 4);
        EXPECT_EQ(rules->heard, (std::vector<std::pair<int, int>>{{b->Actor(), 4}}));
    });
}

TEST_F(NetworkedPlayersTest, ClearingTheSpawnedEmptiesTheListAndTheCopiesVanish) {
    Spawn(*a);
    Spawn(*b);
    ASSERT_TRUE(CopyAppears(*b, *a));
    ASSERT_TRUE(CopyAppears(*a, *b));
    room.StepAll();
    // B's own body and the copy of A's.
    EXPECT_EQ(b->In([&] { return b->Roster()->GetCharacters().size(); }), 2u);
    a->In([&] {
        // The list is empty at once, while the bodies go over the following frames, which is why
        // the next check has to wait.
        a->Roster()->ClearSpawned();
        EXPECT_TRUE(a->Roster()->GetCharacters().empty());
    });
    // Both ends are checked: the copy on B and the own body on A.
    EXPECT_TRUE(room.StepUntil([&] { return BodyOf(*b, *a) == nullptr && BodyOf(*a, *a) == nullptr; }));
    room.StepAll();
    // B keeps its own body; A's copy of it stays too.
    EXPECT_EQ(b->In([&] { return b->Roster()->GetCharacters().size(); }), 1u);
    EXPECT_NE(BodyOf(*a, *b), nullptr);
}

TEST_F(NetworkedPlayersTest, AnOwnBodyDestroyedInTheSceneLeavesTheRoomToo) {
    Spawn(*a);
    ASSERT_TRUE(CopyAppears(*b, *a));
    // Destroys the object directly and does not go through the roster, as any scene code might do.
    // The room has to hear of it all the same, or B would keep a copy without an owner.
    a->In([&] { engine::Destroy(BodyOf(*a, *a)); });
    EXPECT_TRUE(room.StepUntil([&] { return BodyOf(*b, *a) == nullptr; }));
    EXPECT_EQ(b->In([&] { return b->Roster()->GetCharacters().size(); }), 0u);
}

TEST_F(NetworkedPlayersTest, OutsideTheMatchSceneNoBodiesAreMade) {
    // Only A leaves for the result scene; B stays in the match and can still spawn.
    a->In([&] { a->engine->LoadSceneNow(MapsManager::GetSceneIndexOfMap(Map::Result)); });
    room.StepAll();
    engine::LogCapture log;
    Spawn(*b);
    // Waiting for the refusal proves that B's spawn reached A. Without it the null check below
    // would also pass before anything had arrived.
    ASSERT_TRUE(room.StepUntil([&] {
        const auto lines = log.Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("cannot make player_mp") != std::string::npos; });
    }));
    EXPECT_EQ(BodyOf(*a, *b), nullptr);
}

TEST_F(NetworkedPlayersTest, ARemoteCopyFollowsItsOwnersMovesSmoothlyWithItsNicknameOverIt) {
    Spawn(*a);
    ASSERT_TRUE(CopyAppears(*b, *a));
    engine::GameObject* own = BodyOf(*a, *a);
    a->In([&] {
        // Otherwise Movement could move the body as well and spoil the known path.
        own->GetComponent<Movement>()->SetEnabled(false);  // the test walks it
    });
    const engine::Vector3 start = a->In([&] { return own->GetTransform()->Position(); });
    // Walks 4 m/s along x for 1.5 s, every client at 60 frames a second of game and wall time (the
    // network's delays are wall time).
    std::vector<float> steps;
    // The copy's place before the walk, from which the first step is measured.
    engine::Vector3 last = BodyOf(*b, *a)->GetTransform()->Position();
    std::vector<float> lags;
    for (int frame = 1; frame <= 90; ++frame) {
        const float t = frame / 60.f;
        a->In([&] {
            // Computed from the start and not added up, so no rounding error builds up; at frame
            // 90 t is 1.5 and the body stands 6 m from where it began.
            own->GetTransform()->SetPosition(start + engine::Vector3(4 * t, 0, 0));
        });
        room.StepAll();
        // Playback follows wall time, so frames run back to back would outpace the network and the
        // lag would mean nothing.
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        engine::Vector3 seen = b->In([&] { return BodyOf(*b, *a)->GetTransform()->Position(); });
        // The first half second is left out while the copy gets under way, which leaves 60
        // samples.
        if (frame > 30) {
            // About 100 ms of playback and a frame or two of travel behind the owner.
            const float lag = (start.x + 4 * t - seen.x) / 4;
            lags.push_back(std::abs(lag - 0.12f));
            steps.push_back(seen.x - last.x);
        }
        last = seen;
    }
    // A loaded machine may hold a packet back now and then; the rest of the walk must be smooth
    // and about 0.1 s behind.
    std::sort(lags.begin(), lags.end());
    // With 60 samples this is index 54 of the sorted list, so the five worst may be anything. The
    // others must lie within 0.08 s of 0.12 s, that is between 0.04 and 0.20 s.
    EXPECT_LT(lags[lags.size() * 9 / 10], 0.08f) << "the copy is not about 0.1 s behind its owner";
    int still = 0, jumps = 0;
    for (float step : steps) {
        // An even frame moves 4 / 60, about 0.067 m. Less than 0.02 m counts as held still, and
        // more than 0.16 m, over twice the even step, as a jump.
        still += step < 0.02f;
        jumps += step > 0.16f;
    }
    // At most 6 of the 60 steps may be uneven.
    EXPECT_LE(still + jumps, static_cast<int>(steps.size()) / 10) << still << " frames held still, " << jumps << " jumped";
    b->In([&] {
        auto* label = BodyOf(*b, *a)->GetTransform()->Find("Nickname")->GetGameObject()->GetComponent<engine::WorldLabel>();
        EXPECT_TRUE(label->Enabled());
        EXPECT_EQ(label->GetText(), "Ann");
        // The legs walk from the motion of each frame.
        auto* legs = BodyOf(*b, *a)->GetComponent<engine::Animator>();
        // The sum of both directions is used, so the check does not depend on which way the body
        // faces while it moves along x.
        EXPECT_GT(std::abs(legs->GetFloat(OtherCharacter::VelocityX())) + std::abs(legs->GetFloat(OtherCharacter::VelocityZ())), 1.f);
    });
    // Once the owner stands still, the copy settles on its pose (the wire keeps 1/256 m).
    for (int frame = 0; frame < 30; ++frame) {
        room.StepAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    const engine::Vector3 ownerAt = a->In([&] { return own->GetTransform()->Position(); });
    const float ownerYaw = a->In([&] { return own->GetTransform()->EulerAngles().y; });
    b->In([&] {
        engine::Transform* copy = BodyOf(*b, *a)->GetTransform();
        // One step of the wire is about 0.004 m, so 0.01 m leaves room for rounding on the axes
        // but not for a copy that is still on its way.
        EXPECT_LT(glm::distance(copy->Position(), ownerAt), 0.01f);
        EXPECT_NEAR(copy->EulerAngles().y, ownerYaw, 0.5f);
    });
}

TEST_F(NetworkedPlayersTest, ThePaintedWeaponReachesTheRemoteCopy) {
    std::string sprayId = "bands_desert";
    a->In([&] {
        // Applied in A's game before the spawn, so the paint is in place when the weapon comes
        // into A's hands.
        AppliedSpraysDataManager::SetSprayToWeapon("smg2", 1, sprayId, 0.3f, 1.2f);
    });
    Spawn(*a);
    a->In([&] {
        // With smg2 as the only weapon in the record, the copy has to end up holding the painted
        // one.
        PlayerHolder::Get().player->playerData->weapons = {WeaponsHolder::GetWeaponById("smg2")};
    });
    ASSERT_TRUE(CopyAppears(*b, *a));
    // Null at any missing link: no copy yet, no hands, or nothing equipped that is a Weapon. It
    // can therefore be polled from the first frame on.
    auto equipped = [&]() -> Weapon* {
        return b->In([&]() -> Weapon* {
            engine::GameObject* copy = BodyOf(*b, *a);
            InventoryBehaviour* hands = copy ? copy->GetComponent<OtherCharacter>()->GetInventory() : nullptr;
            return hands ? dynamic_cast<Weapon*>(hands->GetEquipped()) : nullptr;
        });
    };
    // Waits for the right weapon and not just for any, since the hands may hold another one first.
    ASSERT_TRUE(room.StepUntil([&] {
        Weapon* w = equipped();
        return w && w->weaponInfo->id == "smg2";
    }));
    b->In([&] {
        auto spray = SprayCatalogue::GetSprayInfo(sprayId);
        ASSERT_NE(spray, nullptr);
        // The paint is looked for in material slot 1 of the copy's weapon. The texture shows which
        // spray arrived, and the offset of 0.3 that its placement came along too.
        const engine::Material* detail = equipped()->GetComponent<engine::MeshRenderer>()->GetMaterial(1);
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->MainTexture(), spray->texture);
        EXPECT_FLOAT_EQ(detail->MainTextureOffset().x, 0.3f);
    });
}

}  // namespace
}  // namespace kestrel
