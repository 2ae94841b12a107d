// The body calls as the room hands them over: routed to the body's parts, and dropped when they
// name another shooter or body owner than the member who raised them.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "game/combat/CombatContent.h"
#include "game/combat/drops/DroppedWeapon.h"
#include "game/combat/weapons/records/WeaponsHolder.h"
#include "game/multiplayer/combat/BodyCallRoutes.h"
#include "rooms/ops/NetId.h"
#include "tests/game/combat/network/StandInBody.h"
#include "tests/support/GameTest.h"

namespace kestrel {
namespace {

using rooms::Value;

// Works on the call table alone: Raise() invokes a method by name as if a room had delivered it,
// with the sender and the body's net id as context. No connection is involved, so a call has run
// or been refused by the time Raise() returns.
class BodyCallRoutesTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::PhysicsWorld::Install(*engine);
        // Emptied before the content is registered, so that registration starts from no weapon
        // records.
        WeaponsHolder::Get().weaponInfos.clear();
        RegisterCombatContent(*engine, KESTREL_CONTENT_DIR);
        body = test::StandInBody::Create(2, Team::CT, true);
        body->SetIdentity(bodyId, 2, true);
        BodyCallRoutes::Register(calls, *body->GetGameObject());
    }
    rooms::CallResult Raise(std::int32_t sender, const char* method, rooms::Array args) {
        return calls.Invoke(method, {sender, bodyId}, args);
    }

    // Made from actor 2, the same actor SetIdentity names as the owner.
    const std::int32_t bodyId = rooms::MakeNetId(2, 1);
    test::StandInBody* body = nullptr;
    rooms::CallHandlers calls;
};

TEST_F(BodyCallRoutesTest, AHitCountsOnlyInTheNameOfItsRaiserOrTheWorld) {
    struct Case {
        const char* name;
        std::int32_t sender, shooter, damage;
        int left;
    };
    // The cases share one body, so their order matters: 100 - 30 = 70, then 70 - 30 = 40, and the
    // two refused hits leave it at 40.
    const Case cases[] = {
        {"own shot", 3, 3, 30, 70},
        {"the world", 3, -1, 30, 40},
        {"in another's name", 3, 4, 30, 40},
        {"a heal", 3, 3, -50, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused hit still returns Ran, because the call matched its signature; only the health
        // tells the two outcomes apart.
        EXPECT_EQ(Raise(c.sender, "RPC_OnDamage", {Value(c.damage), Value(c.shooter), Value(false)}), rooms::CallResult::Ran);
        EXPECT_EQ(body->health->health, c.left);
    }
    // Two arguments where the call takes three, so it is turned down as a mismatch.
    EXPECT_EQ(Raise(3, "RPC_OnDamage", {Value(30), Value(3)}), rooms::CallResult::ArgumentMismatch);
}

TEST_F(BodyCallRoutesTest, DropsAndPickUpsCountOnlyFromTheBodysOwner) {
    rooms::Array drop = {Value("D1"), Value("rifle1"), Value(rooms::Vec3{0, 1, 0})};
    // The same arguments are sent by actor 5 and then by the owner, 2, so only the sender can
    // explain the different outcome.
    Raise(5, "RPC_DropWeapon", drop);
    EXPECT_EQ(DroppedWeapon::Find("D1"), nullptr);
    Raise(2, "RPC_DropWeapon", drop);
    ASSERT_NE(DroppedWeapon::Find("D1"), nullptr);
    Raise(5, "RPC_OnWeaponPickedUp", {Value("D1")});
    EXPECT_NE(DroppedWeapon::Find("D1"), nullptr);
    Raise(2, "RPC_OnWeaponPickedUp", {Value("D1")});
    EXPECT_EQ(DroppedWeapon::Find("D1"), nullptr);
}

}  // namespace
}  // namespace kestrel
