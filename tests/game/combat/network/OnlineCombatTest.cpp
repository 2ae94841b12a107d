// Combat's online branches with a fake network in place of the room: what each action hands to
// the network instead of applying it, and that offline nothing changes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/CombatContent.h"
#include "game/combat/body/CamManager.h"
#include "game/combat/drops/DroppedWeapon.h"
#include "game/combat/health/IPlayerDeathListener.h"
#include "game/combat/network/CombatNetwork.h"
#include "game/combat/weapons/effects/ShotSoundManager.h"
#include "game/combat/weapons/records/WeaponsHolder.h"
#include "game/foundation/GameInfo.h"
#include "game/foundation/listeners/IOnBombPlanted.h"
#include "game/match/bomb/BombNetwork.h"
#include "game/match/bomb/BombPlaceManager.h"
#include "game/profile/SettingsData.h"
#include "tests/game/combat/network/StandInBody.h"
#include "game/combat/network/BodyCarrier.h"
#include "tests/game/combat/CombatScene.h"
#include "tests/support/GameTest.h"

namespace kestrel {
namespace {

using ::testing::ElementsAre;
using test::StandInBody;

// Notes what combat hands over; damage comes back to the sender's copy as the room's All does.
struct FakeNetwork : CombatNetwork, BombNetwork {
    // Each call adds one line in the order it arrives, so a test can check the sequence as well as
    // the content.
    std::vector<std::string> sent;
    // When true, SendDamage calls back into the body that was hit; when false it stops after
    // noting the line.
    bool echoDamage = true;

    // The line is noted before the echo, and the echo runs inside the call. Whatever the hit sets
    // off, such as a destroy and a death report, therefore comes after the damage line. The echo
    // is made for bodies owned elsewhere too; turning it down is left to HealthManager.
    void SendDamage(const NetworkBody& body, int damage, int shooter, bool headshot) override {
        sent.push_back("damage " + std::to_string(damage) + " " + std::to_string(shooter) + (headshot ? " head" : ""));
        if (!echoDamage) return;
        if (auto* health = body.GetGameObject()->GetComponent<HealthManager>()) health->RPC_OnDamage(damage, shooter, headshot);
    }
    void DestroyBody(const NetworkBody& body) override { sent.push_back("destroy " + std::to_string(body.netId)); }
    void ReportDeath(int killer, int killed, bool headshot) override {
        sent.push_back("death " + std::to_string(killer) + " " + std::to_string(killed) + (headshot ? " head" : ""));
    }
    void SendDrop(const NetworkBody&, const std::string&, const std::string& weaponId, const engine::Vector3&) override {
        sent.push_back("drop " + weaponId);
    }
    void SendPickUp(const NetworkBody&, const std::string& dropId) override { sent.push_back("pick up " + dropId); }
    void SendSound(const std::string& soundId, const engine::Vector3&, float) override { sent.push_back("sound " + soundId); }
    bool AttachSounds(ShotSoundManager&) override {
        sent.push_back("attach sounds");
        return true;
    }
    void DetachSounds(ShotSoundManager&) override { sent.push_back("detach sounds"); }
    // The site is written as its number, so Plant::B reads "planted 1".
    void WriteBombPlanted(Plant site) override { sent.push_back("planted " + std::to_string(static_cast<int>(site))); }
    void WriteBombDefused() override { sent.push_back("defused"); }
};

// What the offline rules would hear.
struct DeathEar : engine::Behaviour, IPlayerDeathListener {
    // Killer first, then killed. The headshot flag is left out, so tests that read this list say
    // nothing about it.
    void OnPlayerDied(int killer, int killed, bool) override { deaths.push_back({killer, killed}); }
    std::vector<std::pair<int, int>> deaths;
};

// The tests never register this listener; being a component in the scene that implements the
// interface is enough for it to be told.
struct PlantEar : engine::Behaviour, IOnBombPlanted {
    void OnBombPlanted(Plant plant) override { planted.push_back(plant); }
    std::vector<Plant> planted;
};

class OnlineCombatTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::PhysicsWorld::Install(*engine);
        engine::AudioService::Install(*engine, true);
        // Sound is switched on in the settings so that a muted game cannot be the reason why no
        // sound is sent.
        SettingsData::Get().initialized = true;
        SettingsData::Get().sound = true;
        GameInfo::Get().gameMode = GameMode::Classic;
        // The catalogue is shared by the whole process, so records left by an earlier test are
        // cleared before the content is registered and looked up by id.
        WeaponsHolder::Get().weaponInfos.clear();
        RegisterCombatContent(*engine, KESTREL_CONTENT_DIR);
        // One object stands behind both interfaces, which puts combat and bomb messages into a
        // single ordered list.
        CombatNetwork::Install(&network);
        BombNetwork::Install(&network);
        ear = engine::GameObject::Create("rules")->AddComponent<DeathEar>();
    }
    // The flag is global. Tests set it before they make a body or a sound manager, so that those
    // start out in the right mode.
    void Online(bool online) { GameInfo::Get().isMp = online; }

    // A body of actor `actor`, owned here or not, with its identity given after creation.
    StandInBody* Body(int actor, bool own) {
        StandInBody* body = StandInBody::Create(actor, Team::CT, true);
        // The shift binds tighter than the or: actor 1 gets 1 * 65536 + 1 = 65537 and actor 4 gets
        // 262145, the numbers seen in the expected destroy lines.
        body->SetIdentity(actor << 16 | 1, actor, own);
        return body;
    }

    FakeNetwork network;
    DeathEar* ear = nullptr;
};

TEST_F(OnlineCombatTest, OfflineAHitIsAppliedAtOnceAndTheDeathGoesToTheRules) {
    Online(false);
    StandInBody* bot = StandInBody::Create(3, Team::T, false);
    bot->health->OnDamage(30, 0, false);
    EXPECT_EQ(bot->health->health, 70);
    // 100 against the 70 left is a kill, heard as killer 0 and killed 3 while the network hears
    // nothing.
    bot->health->OnDamage(100, 0, true);
    EXPECT_TRUE(network.sent.empty());
    EXPECT_THAT(ear->deaths, ElementsAre(std::pair{0, 3}));
}

TEST_F(OnlineCombatTest, OnlineEveryHitIsSentAndOnlyTheOwnerAppliesIt) {
    Online(true);
    StandInBody* mine = Body(1, true);
    StandInBody* theirs = Body(2, false);
    // Ownership alone decides this flag. Both bodies are created alike and differ only in the
    // identity set afterwards.
    EXPECT_TRUE(mine->health->isPlayer);
    EXPECT_FALSE(theirs->health->isPlayer);
    mine->health->OnDamage(30, 2, false);
    theirs->health->OnDamage(40, 1, true);
    EXPECT_THAT(network.sent, ElementsAre("damage 30 2", "damage 40 1 head"));
    EXPECT_EQ(mine->health->health, 70);
    EXPECT_EQ(theirs->health->health, 100) << "a remote copy waits for its owner";
    // Calls the receiving end directly with more than enough to kill. The copy keeps its 100 and
    // marks no death, because only the owner's side may decide that.
    theirs->health->RPC_OnDamage(500, 1, false);
    EXPECT_EQ(theirs->health->health, 100);
    EXPECT_FALSE(theirs->health->deathHandled);
}

TEST_F(OnlineCombatTest, TheOwnersDeathRemovesTheBodyEverywhereThenReportsIt) {
    Online(true);
    StandInBody* mine = Body(4, true);
    engine::Ref<engine::GameObject> root(mine->GetGameObject());
    // 120 is more than full health, and the fake's echo applies it inside this call, so the
    // destroy and the report are noted before the next statement.
    mine->health->OnDamage(120, 7, true);
    EXPECT_THAT(network.sent, ElementsAre("damage 120 7 head", "destroy 262145", "death 7 4 head"));
    EXPECT_TRUE(ear->deaths.empty()) << "online the rules hear it from the room";
    // No frame has been stepped, so the body has to be gone by the time OnDamage returns.
    EXPECT_FALSE(root);
}

TEST_F(OnlineCombatTest, AnOnlineDropIsMadeOnlyWhenTheCallComesBack) {
    Online(true);
    StandInBody* mine = Body(4, true);
    // The fake notes the drop and never calls back, so no object may appear in the scene.
    mine->drops->DropWeapon(WeaponsHolder::GetWeaponById("rifle1"), {0, 1, 1});
    EXPECT_THAT(network.sent, ElementsAre("drop rifle1"));
    EXPECT_TRUE(engine->FindObjectsOfType<DroppedWeapon>().empty());
}

TEST_F(OnlineCombatTest, AFallIsReportedOnceForEveryCopyAndKillsTheOwnOnce) {
    Online(true);
    StandInBody* theirs = Body(2, false);
    StandInBody* mine = Body(1, true);
    theirs->GetTransform()->SetPosition({0, -60, 0});
    mine->GetTransform()->SetPosition({0, -60, 0});
    // Several frames pass below the map, yet each body sends its fall only once. The remote copy
    // adds a damage line and stays at 100. The own body's damage is echoed and applied, which
    // brings the destroy and the death with killer -1.
    StepFrames(5);
    EXPECT_THAT(network.sent, ElementsAre("damage 500 -1", "damage 500 -1", "destroy 65537", "death -1 1"));
    EXPECT_EQ(theirs->health->health, 100);
}

TEST_F(OnlineCombatTest, APickUpRemovesADropTheLocalPlayerNeverListed) {
    Online(true);
    // A static call that needs no player: the drop exists before any body does, and its id alone
    // marks the second call as a duplicate.
    DroppedWeapon* drop = DropWeaponManager::RPC_DropWeapon("A1", "rifle1", {0, 1, 0});
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(DropWeaponManager::RPC_DropWeapon("A1", "rifle1", {0, 1, 0}), nullptr) << "the same drop twice";
    StandInBody* mine = Body(1, true);
    // Set by hand, as no frame is stepped in which the manager could choose a drop itself.
    mine->drops->canTakeWeapon.Reset(drop);
    mine->drops->PickUpWeapon();
    EXPECT_THAT(network.sent, ElementsAre("pick up A1"));
    ASSERT_NE(DroppedWeapon::Find("A1"), nullptr) << "removed when the call comes back";
    DropWeaponManager::RPC_OnWeaponPickedUp("A1");
    EXPECT_EQ(DroppedWeapon::Find("A1"), nullptr);
    DropWeaponManager::RPC_OnWeaponPickedUp("A1");  // an unknown id does nothing
}

TEST_F(OnlineCombatTest, OnlineSoundsGoThroughTheRoomFromCreationToTheEnd) {
    for (bool online : {false, true}) {
        SCOPED_TRACE(online);
        Online(online);
        network.sent.clear();
        // The mode is set before the component is made because attaching is the first thing it
        // does online.
        auto* go = engine::GameObject::Create("sounds");
        auto* sounds = go->AddComponent<ShotSoundManager>();
        sounds->MakeSound("gg_kill", {0, 0, 0}, 1);
        engine::Destroy(go);
        // A frame passes before the list is read, so that what happens at the component's end is
        // included.
        StepFrames(1);
        if (online)
            EXPECT_THAT(network.sent, ElementsAre("attach sounds", "sound gg_kill", "detach sounds"));
        else
            EXPECT_TRUE(network.sent.empty());
    }
}

TEST_F(OnlineCombatTest, ARemoteBodyDropsItsCameraRig) {
    Online(true);
    for (bool own : {true, false}) {
        SCOPED_TRACE(own);
        StandInBody* body = Body(own ? 1 : 2, own);
        // The rig is added once the identity is set, so ownership is already known when CamManager
        // arrives. The own body must keep the rig and the remote one must lose it.
        auto* rig = engine::GameObject::Create("rig", body->GetTransform());
        rig->AddComponent<CamManager>();
        engine::Ref<engine::GameObject> kept(rig);
        StepFrames(1);
        EXPECT_EQ(static_cast<bool>(kept), own);
    }
}

TEST_F(OnlineCombatTest, APlantOnlineIsWrittenAndAnnouncedOnlyOffline) {
    auto* sites = engine::GameObject::Create("sites")->AddComponent<BombPlaceManager>();
    auto* plants = engine::GameObject::Create("ear")->AddComponent<PlantEar>();
    Online(true);
    sites->CompletePlant(Plant::B);
    sites->CompleteDefuse();
    EXPECT_THAT(network.sent, ElementsAre("planted 1", "defused"));
    EXPECT_TRUE(plants->planted.empty()) << "the rules announce it when the property arrives";
    Online(false);
    sites->CompletePlant(Plant::A);
    EXPECT_THAT(plants->planted, ElementsAre(Plant::A));
    // The list was not cleared, so these are the two online lines; the offline plant added none.
    EXPECT_EQ(network.sent.size(), 2u);
}

// The local player's real body, given an identity after it is made, as the room's bodies are.
class OnlinePlayerBodyTest : public test::CombatScene {
protected:
    void SetUp() override {
        CombatScene::SetUp();
        CombatNetwork::Install(&network);
        GameInfo::Get().isMp = true;
    }
    // The fields have to be filled before ResolveAll, which lets the parts of the body settle
    // again on who owns them.
    void Identify(bool own) {
        auto* identity = character->GetGameObject()->AddComponent<NetworkBody>();
        identity->netId = 1 << 16 | 1;
        identity->ownerActor = 1;
        identity->isOwn = own;
        OnPlayer::ResolveAll(*character->GetGameObject());
    }
    FakeNetwork network;
};

TEST_F(OnlinePlayerBodyTest, TheOwnBodysDeathDropsItsWeaponBeforeItGoesAndIsReported) {
    ASSERT_NE(Spawn({0, 0, 0}, "rifle1"), nullptr);
    Identify(true);
    // Emptied after the spawn so that the expected list starts with the hit.
    network.sent.clear();  // the sound player's attachment
    engine::Ref<engine::GameObject> body(character->GetGameObject());
    character->healthManager->OnDamage(150, -1, false);
    // The weapon is dropped while the body still exists, then the body goes, then the death is
    // reported. The report names actor 0 although the identity's owner is 1, so that number is not
    // taken from the identity.
    EXPECT_THAT(network.sent, ElementsAre("damage 150 -1", "drop rifle1", "destroy 65537", "death -1 0"));
    EXPECT_FALSE(body);
}

TEST_F(OnlinePlayerBodyTest, ABodyWithBothHalvesIsCarriedByTheOneItsOwnerNeeds) {
    ASSERT_NE(Spawn(), nullptr);
    auto* puppet = character->GetGameObject()->AddComponent<StandInBody>();
    engine::GameObject* weapon = Equipped()->GetGameObject();
    for (bool own : {true, false}) {
        SCOPED_TRACE(own);
        // The old identity goes first so that the lookup cannot find two. The first pass has none
        // to remove.
        if (auto* old = character->GetGameObject()->GetComponent<NetworkBody>()) engine::Destroy(old);
        Identify(own);
        // The cast gives both branches of the conditional a common pointer type. The carrier is
        // the playable half for the owner and the passive half for everybody else.
        EXPECT_EQ(CarrierOf(*weapon), own ? static_cast<CharacterBehaviour*>(character) : puppet);
        EXPECT_EQ(character->healthManager->isPlayer, own);
    }
}

}  // namespace
}  // namespace kestrel
