// Two game engines, each with its ConnectionManager and combat's room seams, and a plain room
// client as a third member, against the room service of kestrel-server on loopback. The bodies
// are stand-ins carrying combat's parts only, made by a test factory from "player_mp".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/gen/audio/GeneratedClips.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Coroutine.h"
#include "engine/time/Random.h"
#include "engine/tween/TweenService.h"
#include "game/catalogue/MapsManager.h"
#include "game/combat/CombatContent.h"
#include "game/combat/drops/DroppedWeapon.h"
#include "game/combat/weapons/effects/ShotSoundManager.h"
#include "game/combat/weapons/records/WeaponsHolder.h"
#include "game/foundation/GameInfo.h"
#include "game/match/bomb/BombPlaceManager.h"
#include "game/multiplayer/combat/BodyCallRoutes.h"
#include "game/multiplayer/connection/ConnectionManager.h"
#include "game/multiplayer/connection/ConnectionStateManager.h"
#include "game/multiplayer/properties/Extensions.h"
#include "game/multiplayer/properties/MpConstants.h"
#include "game/profile/PrefsManager.h"
#include "game/profile/SettingsData.h"
#include "rooms/ops/NetId.h"
#include "tests/game/combat/network/StandInBody.h"
#include "tests/game/multiplayer/LoopbackService.h"
#include "tests/support/TempDir.h"

namespace kestrel {
namespace {

using ::testing::ElementsAre;
using test::StandInBody;
using rooms::CallTarget;

constexpr float kFrame = 1.f / 60.f;
// The one clip used by the sound test and by Settle().
const std::string kShot = "rifle1_fire";

// The room's copy of a stand-in body: its identity reaches the body, the body's calls are routed.
class StandInObject : public rooms::NetworkObject {
public:
    explicit StandInObject(StandInBody* body) : body(body) {}
    // The factory makes the body with actor 0, since the owner is not passed to Make(). The real
    // owner and net id are read from Identity() here, and calls are routed only after the body has
    // them.
    void OnNetworkCreated() override {
        StandInBody* b = body.Get();
        b->playerData->actorId = Identity().owner;
        b->SetIdentity(Identity().netId, Identity().owner, Identity().isOwn);
        BodyCallRoutes::Register(Calls(), *b->GetGameObject());
    }
    void OnNetworkDestroyed() override {
        // The body may have been destroyed in its scene already, as after a death; the handle then
        // tests false and there is nothing left to destroy.
        if (body) engine::Destroy(body->GetGameObject());
    }
    engine::Ref<StandInBody> body;
};

struct StandInFactory : rooms::NetworkObjectFactory {
    // A name other than "player_mp" gives no object. The rotation is ignored, and the actor 0
    // given here lasts only until OnNetworkCreated.
    std::unique_ptr<rooms::NetworkObject> Make(const std::string& name, rooms::Vec3 position, rooms::Quat) override {
        if (name != "player_mp") return nullptr;
        StandInBody* body = StandInBody::Create(0, Team::CT, true);
        body->GetTransform()->SetPosition({position.x, position.y, position.z});
        return std::make_unique<StandInObject>(body);
    }
};

// The rules' scene identity, only noting the deaths reported to it.
struct DeathRecorder : rooms::NetworkObject {
    DeathRecorder() {
        Calls().Add("OnPlayerDeath", {rooms::ValueType::Int32, rooms::ValueType::Int32, rooms::ValueType::Bool},
                    [this](const rooms::CallContext&, const rooms::Array& args) {
                        // Notes the first two arguments in the order they came, killer and then
                        // victim, so actor 1 killing actor 2 reads "death 1 2". The third argument
                        // is not noted.
                        journal.push_back("death " + std::to_string(*args[0].As<std::int32_t>()) + " " +
                                          std::to_string(*args[1].As<std::int32_t>()));
                    });
    }
    std::vector<std::string> journal;
};

// A plain member's ears: the deaths on the rules' identity and the counters, in arrival order.
struct Observer : rooms::RoomCallbacks {
    DeathRecorder rules;
    // An alias of the recorder's journal, so that deaths and counters land in one list and their
    // relative order can be checked. It must be declared after the rules it refers to.
    std::vector<std::string>& journal = rules.journal;
    void OnPlayerPropertiesUpdate(const rooms::RoomPlayer& player, const rooms::Table& changed) override {
        // Keys that arrive in one change are noted in this order, not in the order the table holds
        // them.
        for (const char* key : {MpConstants::playerPropDeaths, MpConstants::playerPropDead, MpConstants::playerPropKills})
            if (const rooms::Value* v = changed.Find(key)) {
                // Tells a bool from an int by trying both; a value of another type is noted as "?"
                // and so fails a comparison instead of being skipped.
                std::string value = v->As<bool>() ? (*v->As<bool>() ? "true" : "false")
                                    : v->As<std::int32_t>() ? std::to_string(*v->As<std::int32_t>()) : "?";
                journal.push_back(std::to_string(player.actor) + " " + key + "=" + value);
            }
    }
};

// One player's game: an engine with its store, connection, combat content and sound player.
struct Player {
    // Held by pointer so that the destructor can end the engine before the other members; the
    // reference below is only a shorthand and is dead after that.
    std::unique_ptr<engine::Engine> owned = std::make_unique<engine::Engine>();
    engine::Engine& engine = *owned;
    test::TempDir data;
    std::unique_ptr<engine::KeyValueStore> store;
    ConnectionManager* manager = nullptr;
    StandInFactory factory;
    DeathRecorder rules;
    StandInBody* body = nullptr;
    std::int32_t bodyId = 0;  // kept: the body itself goes at its death

    Player(const ConnectionSettings& settings, const std::string& nickname) {
        // Makes this the current engine for the whole constructor, so that the installs and the
        // Get() calls below act on this player's state and not on the other's.
        engine::Engine::Scope scope(engine);
        engine::CoroutineService::Install(engine);
        engine::TweenService::Install(engine);
        // The seed depends on the nickname and not on the clock, so a player starts from the same
        // seed within a run.
        engine::Random::InitState(std::hash<std::string>{}(nickname));
        engine::PhysicsWorld::Install(engine);
        engine::AudioService::Install(engine, true);
        store = engine::KeyValueStore::Open(data / "prefs.sqlite");
        // The store has to be set before the nickname is saved through PrefsManager.
        PrefsManager::SetStore(store.get());
        PrefsManager::SaveNickname(nickname);
        SettingsData::Get().initialized = true;
        SettingsData::Get().sound = true;
        GameInfo::Get().isMp = true;
        GameInfo::Get().gameMode = GameMode::Classic;
        GameInfo::Get().map = Map::Dust;
        RegisterCombatContent(engine, KESTREL_CONTENT_DIR);
        manager = &ConnectionManager::Install(settings);
        // Set before any room is joined, because the copies of other members' bodies are made by
        // this factory too.
        Client().SetObjectFactory(&factory);
    }
    // The engine goes first: its scenes hold the connection, which holds our factory and rules.
    ~Player() { owned.reset(); }
    rooms::RoomClient& Client() { return manager->Client(); }
    int Actor() { return Client().LocalActor(); }
    void Step() {
        engine::Engine::Scope scope(engine);
        engine.Step(kFrame);
    }
    // Runs f with this engine current and hands back its result by value. Code that touches
    // singletons, components or handles of this player goes through here, because two engines live
    // in one process.
    template <class F>
    auto In(F&& f) {
        engine::Engine::Scope scope(engine);
        return f();
    }
    bool Is(ConnectionState state) {
        return In([&] { return ConnectionStateManager::NowIs(state); });
    }
    // The scene's parts of a match: the rules' and sounds' identities, the bomb sites, a body.
    void EnterMatch() {
        // The rules and the sounds are in place before the body is instantiated, so calls about
        // the match find their receivers.
        In([&] {
            Client().RegisterSceneObject(MpConstants::rulesSceneNetId, rules);
            engine::GameObject::Create("sounds")->AddComponent<ShotSoundManager>();
            engine::GameObject::Create("sites")->AddComponent<BombPlaceManager>();
            // The cast relies on StandInFactory making nothing but StandInObject. Should no object
            // come back, body stays null and bodyId 0, which SetUp catches with its assertion.
            auto* object = static_cast<StandInObject*>(Client().Instantiate("player_mp", {0, 0, 0}, {0, 0, 0, 1}));
            body = object ? object->body.Get() : nullptr;
            bodyId = object ? object->Identity().netId : 0;
        });
    }
    // This client's copy of another player's body.
    StandInBody* CopyOf(const Player& other) {
        // The net id names the same body in every client, while the pointer differs from engine to
        // engine. Null means that this client has no such object, or that its body is gone.
        return In([&]() -> StandInBody* {
            auto* object = static_cast<StandInObject*>(Client().FindObject(other.bodyId));
            return object ? object->body.Get() : nullptr;
        });
    }
    // Handles resolve in their own engine.
    bool Alive(const engine::Ref<engine::GameObject>& object) {
        return In([&] { return static_cast<bool>(object); });
    }
    int Sounds() {
        // Gives -1 while there is no sound manager, which cannot be mistaken for a manager that
        // has played nothing.
        return In([] { return ShotSoundManager::get() ? ShotSoundManager::get()->PlayedCount() : -1; });
    }
    std::vector<DroppedWeapon*> Drops() {
        return In([&] { return engine.FindObjectsOfType<DroppedWeapon>(); });
    }
};

// Brings three members into one room: A creates it, B joins it, and the third is a bare RoomClient
// without an engine, which sends raw calls and watches what the room passes on. The tests act
// through A or B inside In() and then step all three until the effect shows on the other side.
class CombatCallsNetTest : public ::testing::Test {
protected:
    void SetUp() override {
        content::RegisterGeneratedClips();
        std::string error;
        ASSERT_TRUE(service.Start(error)) << error;
        a = std::make_unique<Player>(service.Settings(), "Ann");
        b = std::make_unique<Player>(service.Settings(), "Bob");
        a->In([&] { a->manager->Connect(true); });
        b->In([&] { b->manager->Connect(true); });
        // The lobby has to be reached before a room can be created or joined.
        ASSERT_TRUE(StepUntil([&] { return a->Is(ConnectionState::InLobby) && b->Is(ConnectionState::InLobby); }));
        a->In([&] { a->manager->CreateRoom(Map::Dust); });
        // A must be inside first, since B and the third member join by the room name that A's
        // client reports.
        ASSERT_TRUE(StepUntil([&] { return a->Client().InRoom(); }));
        b->In([&] { b->manager->JoinRoom(a->Client().RoomName()); });
        rooms::ConnectSettings settings;
        settings.port = service.RoomPort();
        settings.appId = "kestrel";
        third.AddCallbackTarget(observer);
        third.SetNickname("Cy");
        ASSERT_TRUE(third.Connect(settings));
        ASSERT_TRUE(StepUntil([&] { return third.IsConnected(); }));
        ASSERT_TRUE(third.JoinRoom(a->Client().RoomName()));
        // A's own count is awaited too, so that A knows both others before the bodies are made.
        ASSERT_TRUE(StepUntil([&] { return b->Client().InRoom() && third.InRoom() && a->Client().PlayerCount() == 3; }));
        // Registered before A and B enter the match, so that no death is reported while the
        // observer has no rules identity.
        third.RegisterSceneObject(MpConstants::rulesSceneNetId, observer.rules);
        a->EnterMatch();
        b->EnterMatch();
        ASSERT_TRUE(a->body && b->body);
        // Tests start with both copies present; without this wait CopyOf() could still be null in
        // their first line.
        ASSERT_TRUE(StepUntil([&] { return a->CopyOf(*b) && b->CopyOf(*a); }));
    }
    void TearDown() override {
        // The members go while the service is still running, and the service stops last.
        third.Disconnect();
        a.reset();
        b.reset();
        service.Stop();
    }

    // Advances both games by a frame and services the third client in each round. The null checks
    // let it run while a player does not exist. False means the time or the rounds ran out.
    bool StepUntil(const std::function<bool()>& done) {
        return test::StepUntil(
            [&] {
                if (a) a->Step();
                if (b) b->Step();
                third.Service();
            },
            done);
    }
    // Everything the third member sent before this has reached both games.
    bool Settle() {
        // A sound serves as a marker: it is sent after the calls under test by the same member, so
        // once both games have played it those calls have been handled too. The counts are
        // compared with those from before, because a test may have played sounds already. Settle()
        // itself adds a sound to both games.
        int before = a->Sounds(), beforeB = b->Sounds();
        third.RaiseCall(MpConstants::soundsSceneNetId, "RPC_MakeSound", CallTarget::All, {kShot, rooms::Vec3{}, 1.f});
        return StepUntil([&] { return a->Sounds() > before && b->Sounds() > beforeB; });
    }
    // The player `of` as the client of `viewer` knows it, which shows whether a property really
    // travelled.
    const rooms::RoomPlayer* PlayerIn(Player& viewer, Player& of) { return viewer.Client().FindPlayer(of.Actor()); }

    test::LoopbackService service;
    std::unique_ptr<Player> a, b;
    Observer observer;
    rooms::RoomClient third;
};

TEST_F(CombatCallsNetTest, HitsFromOneClientKillTheOthersBodyOnceAndTheVictimWritesTheCounters) {
    StandInBody* copy = a->CopyOf(*b);
    // Kept now, because both the copy and the victim's body are gone by the time they are asked
    // about.
    const std::int32_t netId = copy->identity->netId;
    engine::Ref<engine::GameObject> victim(b->body->GetGameObject());
    // Three hits of 60 against 100 health: the first leaves 40, the second kills, and the third
    // comes too late. It must not add a second death or raise the counters to 2.
    for (int i = 0; i < 3; ++i) a->In([&] { copy->health->OnDamage(60, a->Actor(), i == 1); });
    EXPECT_EQ(copy->health->health, 100) << "a copy only passes hits on";
    // Waits for both ends: the body destroyed in B's engine and its network object removed from
    // A's client.
    ASSERT_TRUE(StepUntil([&] { return !b->Alive(victim) && !a->Client().FindObject(netId); }));
    // One more call goes through the room before the journals are compared, which gives a surplus
    // death or counter the chance to show up.
    ASSERT_TRUE(Settle());
    const std::string killed = std::to_string(b->Actor()), killer = std::to_string(a->Actor());
    // The order is part of the check: the death call comes first, then the victim's own counters,
    // then the killer's kill. Each entry appears once.
    EXPECT_THAT(observer.journal, ElementsAre("death " + killer + " " + killed, killed + " plrdths=1",
                                              killed + " plrded=true", killer + " plrkls=1"));
    EXPECT_THAT(a->rules.journal, ElementsAre("death " + killer + " " + killed));
    EXPECT_THAT(b->rules.journal, ElementsAre("death " + killer + " " + killed));
    for (Player* viewer : {a.get(), b.get()}) {
        EXPECT_EQ(Extensions::GetDeaths(*PlayerIn(*viewer, *b)), 1);
        EXPECT_TRUE(Extensions::IsDead(*PlayerIn(*viewer, *b)));
        EXPECT_EQ(Extensions::GetKills(*PlayerIn(*viewer, *a)), 1);
    }
}

TEST_F(CombatCallsNetTest, ADeadBodysDropAppearsEverywhereAndAPickUpRemovesItEverywhere) {
    engine::Ref<engine::GameObject> victim(b->body->GetGameObject());
    b->In([&] {
        // Dropped while the body still lives, since the drop is raised by the body. The damage of
        // 500 then kills it at once, with -1 for the world as shooter, so no player is named as
        // killer.
        b->body->drops->DropWeapon(WeaponsHolder::GetWeaponById("rifle1"), {1, 1, 0});
        b->body->health->OnDamage(500, -1, false);
    });
    // The drop outlives the body it came from: A has one drop and no copy of B any more.
    ASSERT_TRUE(StepUntil([&] { return a->Drops().size() == 1 && !a->CopyOf(*b); }));
    ASSERT_EQ(b->Drops().size(), 1u);
    EXPECT_FALSE(b->Alive(victim));
    // The two engines hold separate DroppedWeapon objects, so the shared id is what shows that
    // they are the same drop.
    const std::string id = a->Drops()[0]->GetId();
    EXPECT_EQ(b->Drops()[0]->GetId(), id);
    a->In([&] {
        // The weapon within reach is set by hand, so the test needs no contact between the body
        // and the drop.
        a->body->drops->canTakeWeapon.Reset(a->Drops()[0]);
        a->body->drops->PickUpWeapon();
    });
    EXPECT_TRUE(a->Drops().empty()) << "the picker's own call runs here first";
    // B learns of the pick-up over the network, so its drop goes some frames later than the
    // picker's.
    ASSERT_TRUE(StepUntil([&] { return b->Drops().empty(); }));
}

TEST_F(CombatCallsNetTest, APlayerWhoLeavesTakesTheirBodyAndTheirDropsWithThem) {
    // Two different weapons, so that the drop left at the end can be told to be A's own.
    a->In([&] { a->body->drops->DropWeapon(WeaponsHolder::GetWeaponById("smg1"), {-1, 1, 0}); });
    b->In([&] { b->body->drops->DropWeapon(WeaponsHolder::GetWeaponById("rifle1"), {1, 1, 0}); });
    ASSERT_TRUE(StepUntil([&] { return a->Drops().size() == 2 && b->Drops().size() == 2; }));
    b->In([&] { b->manager->LeaveRoom(); });
    // The count falls from 3 to 2 and the drops from 2 to 1. Unlike a death, which leaves the drop
    // lying, leaving the room removes it.
    ASSERT_TRUE(StepUntil([&] { return a->Client().PlayerCount() == 2 && a->Drops().size() == 1; }));
    EXPECT_EQ(a->CopyOf(*b), nullptr);
    EXPECT_EQ(a->Drops()[0]->GetWeaponInfo()->id, "smg1");
}

TEST_F(CombatCallsNetTest, ASoundPlaysOnEveryClientOnceAndAPlantReachesTheOthers) {
    // A is put on T before it completes the plant.
    a->In([&] { Extensions::SetTeam(a->Client(), *a->Client().LocalPlayer(), Team::T); });
    a->In([&] { ShotSoundManager::get()->MakeSound(kShot, {0, 0, 0}, 0.3f); });
    ASSERT_TRUE(StepUntil([&] { return b->Sounds() == 1; }));
    // The sender hears its own sound once. A local play on top of the room's call would give 2
    // here.
    EXPECT_EQ(a->Sounds(), 1);
    a->In([&] { BombPlaceManager::get()->CompletePlant(Plant::B); });
    // The plant is read from the room's state, so it can be seen by B's game and also by the third
    // member, which has no engine.
    ASSERT_TRUE(StepUntil([&] {
        return Extensions::GetBombPlant(b->Client()) == Plant::B && Extensions::GetBombPlant(third) == Plant::B;
    }));
}

TEST_F(CombatCallsNetTest, AHostileMemberCannotHurtReportOrDropForOthers) {
    const std::int32_t bodyOfB = b->bodyId;
    const std::int32_t actorA = a->Actor(), actorB = b->Actor(), hostile = third.LocalActor();
    // A hit in another player's name, a death of another player, a drop from another's body.
    third.RaiseCall(bodyOfB, "RPC_OnDamage", CallTarget::All, {500, actorA, false});
    // The sender names itself as the killer and B as the victim; a death is accepted only from the
    // one who died, so neither journal may note it.
    third.RaiseCall(MpConstants::rulesSceneNetId, "OnPlayerDeath", CallTarget::All, {hostile, actorB, false});
    third.RaiseCall(bodyOfB, "RPC_DropWeapon", CallTarget::All, {std::string("HOSTILEDROP000000000"), "rifle1", rooms::Vec3{}});
    // Counters that are not its own to write.
    Extensions::SetDeaths(third, *third.FindPlayer(actorB), 9);
    Extensions::SetKills(third, *third.LocalPlayer(), 9);
    // Without this the checks below would pass simply because nothing had arrived yet. The marker
    // is sent last, so the calls before it have been handled.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(b->body->health->health, 100);
    EXPECT_TRUE(a->Drops().empty());
    EXPECT_TRUE(b->Drops().empty());
    EXPECT_TRUE(a->rules.journal.empty());
    EXPECT_TRUE(b->rules.journal.empty());
    EXPECT_EQ(Extensions::GetDeaths(*PlayerIn(*a, *b)), 0);
    // Looked up in A's client, since the value in the third member's own client would not show
    // what the others accepted.
    EXPECT_EQ(Extensions::GetKills(*a->Client().FindPlayer(hostile)), 0);
}

}  // namespace
}  // namespace kestrel
