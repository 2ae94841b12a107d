#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/bots/Bot.h"
#include "game/bots/BotFootstepsManager.h"
#include "game/bots/BotTemplate.h"
#include "game/bots/CharacterSkinManager.h"
#include "game/combat/weapons/Inventory.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/match/BotsClassicRoundManager.h"
#include "tests/support/MatchSceneTest.h"

namespace kestrel {
namespace {

TEST(BotWeapons, TheClassicChoiceWidensWithRoundsPlayed) {
    const struct {
        int rounds, from, to;
    } cases[] = {{0, 0, 3}, {1, 3, 8}, {2, 5, 10}, {3, 7, 12}, {4, 7, 14}, {7, 7, 14}};
    for (const auto& c : cases) {
        bool seenFrom = false, seenLast = false;
        for (int i = 0; i < 400; ++i) {
            int index = Bot::ClassicWeaponIndex(c.rounds);
            ASSERT_GE(index, c.from) << c.rounds;
            ASSERT_LT(index, c.to) << c.rounds;
            seenFrom |= index == c.from;
            seenLast |= index == c.to - 1;
        }
        EXPECT_TRUE(seenFrom && seenLast) << c.rounds;
    }
}

class BotBodyTest : public test::MatchSceneTest {
protected:
    void SetUp() override {
        MatchSceneTest::SetUp();
        StartMatch(Team::CT);
    }
    Bot* FirstBotOf(Team team) const { return dynamic_cast<Bot*>(Body(Side(team)[team == Team::CT ? 1 : 0]->actorId)); }
};

TEST_F(BotBodyTest, ABotHoldsOneFirstRoundWeaponOfAFullInventory) {
    Bot* bot = FirstBotOf(Team::T);
    ASSERT_NE(bot, nullptr);
    auto* inventory = dynamic_cast<Inventory*>(bot->GetInventory());
    ASSERT_NE(inventory, nullptr);
    EXPECT_GE(inventory->GetWeaponsCount(), 14);
    EXPECT_GE(inventory->GetEquippedIndex(), 0);
    EXPECT_LT(inventory->GetEquippedIndex(), 3);
    int shown = 0;
    for (const auto& w : inventory->weapons) shown += w && w->GetGameObject()->ActiveSelf();
    EXPECT_EQ(shown, 1);
    // The ragdoll parts wait, kinematic, for the death.
    auto limbs = bot->GetGameObject()->GetComponentsInChildren<engine::Rigidbody>();
    ASSERT_FALSE(limbs.empty());
    for (auto* rb : limbs) EXPECT_TRUE(rb->IsKinematic());
}

TEST_F(BotBodyTest, TBodiesWearTheTLookOnFourOfFiveSlots) {
    for (Team team : {Team::T, Team::CT}) {
        SCOPED_TRACE(std::string(ToString(team)));
        Bot* bot = FirstBotOf(team);
        auto* skin = bot->GetComponent<CharacterSkinManager>();
        ASSERT_NE(skin, nullptr);
        auto* renderer = skin->bodyRenderer.Get();
        ASSERT_EQ(renderer->GetMesh()->SubMeshCount(), BotTemplate::kMaterialSlots);
        auto materials = renderer->SharedMaterials();
        ASSERT_EQ(materials.size(), 5u);
        for (int slot = 0; slot < 5; ++slot) {
            bool dressed = materials[slot] == skin->tMaterial;
            EXPECT_EQ(dressed, team == Team::T && slot != 3) << slot;
        }
    }
}

TEST_F(BotBodyTest, FootstepsOnlyWhileWalkingAndWithSoundOn) {
    Bot* bot = FirstBotOf(Team::T);
    auto* agent = bot->GetComponent<engine::NavMeshAgent>();
    auto* source = bot->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(agent && source);
    StepFrames(3);
    EXPECT_FALSE(source->IsPlaying()) << "standing still";
    agent->SetMotion({2, 0, 0}, {2, 0, 0});
    bot->GetComponent<BotFootstepsManager>()->FixedUpdate();
    EXPECT_TRUE(source->IsPlaying());
    agent->SetMotion({0.5f, 0, 0}, {0.5f, 0, 0});
    bot->GetComponent<BotFootstepsManager>()->FixedUpdate();
    EXPECT_FALSE(source->IsPlaying());
    SettingsData::sound = false;
    agent->SetMotion({2, 0, 0}, {2, 0, 0});
    bot->GetComponent<BotFootstepsManager>()->FixedUpdate();
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace kestrel
