// The write policy: each row of the key table, the call rules and the object rules, broken and
// kept, on a room of four (1 the master on CT, 2 on T, 3 on CT, 4 on T).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "rooms/ops/OpCode.h"
#include "rooms/ops/ParamKey.h"
#include "rooms/protocol/Value.h"
#include "rooms/server/Room.h"
#include "tests/rooms/MessageParams.h"

namespace kestrel::rooms {
namespace {

using test::Op;
using test::PoseOf;

// Values of the plrteam property. The owner may also write 2; 3 is refused as out of range.
constexpr std::int32_t kT = 1;
constexpr std::int32_t kCT = 0;
const Pose kPose{{1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};

// Builds the one-entry table that a property write carries, so each write in these tests is judged
// for a single key.
Table One(const char* key, Value value) {
    Table table;
    table.Set(key, std::move(value));
    return table;
}

// A room with four members and helpers that act as one of them. Each helper empties out before its
// call, so out holds the messages of the last action alone and a test can inspect them right after
// it.
class PolicyRoom {
public:
    // The policy can be replaced to switch the rules off or change them, but it is fixed once the
    // room exists, so a test edits its WritePolicy before passing it in. The map is set at
    // creation, which makes a later write to it a forbidden one.
    explicit PolicyRoom(std::shared_ptr<const WritePolicy> policy = std::make_shared<const WritePolicy>())
        : room("r1", {10, true, true, One("map", Value(3)), {"map"}}, std::move(policy)) {
        std::int32_t actor = 0;
        for (int i = 0; i < 4; ++i) room.Join("p", {}, actor, out);
        // Each member writes its own team, because the policy refuses a team written by anyone
        // else. Even numbers become T and odd ones CT; the plant, defuse and other team rows
        // depend on this.
        for (std::int32_t a : {1, 2, 3, 4}) Write(a, a, "plrteam", Value(a % 2 == 0 ? kT : kCT));
    }
    // The value applied, or none when the key was refused.
    std::optional<Value> Write(std::int32_t sender, std::int32_t target, const char* key, Value value) {
        out.clear();
        // A refused key is not a failed call: the room still answers None and reports the refusal
        // as a PropertiesRejected message, so the outcome has to be read from out.
        EXPECT_EQ(room.SetProperties(sender, target, One(key, std::move(value)), 5, out), RoomRefusal::None);
        for (const Outbound& item : out) {
            if (item.message.opCode == Op(OpCode::PropertiesRejected)) return std::nullopt;
        }
        // Reads the value that the room announced instead of the one that was sent, as the two can
        // differ: a kill written as 99 is applied as 1.
        for (const Outbound& item : out) {
            if (item.message.opCode == Op(OpCode::PropertiesChanged))
                return *item.message.params.Find(param::kProperties)->As<Table>()->Find(key);
        }
        // Neither a rejection nor a change was sent; this reads as refused too.
        return std::nullopt;
    }
    // Returns the room's verdict, unlike a property write, where the verdict is a message. An
    // empty out means that nothing was relayed.
    RoomRefusal Call(std::int32_t sender, std::int32_t netId, const char* method, Array args) {
        Table call;
        call.Set(param::kNetId, netId);
        call.Set(param::kMethod, method);
        call.Set(param::kArgs, std::move(args));
        out.clear();
        return room.RaiseCall(sender, CallTarget::All, call, out);
    }
    // The victim reports its own death, since the policy refuses a report about someone else. The
    // report is what later lets the victim raise the killer's plrkls once.
    void Death(std::int32_t victim, std::int32_t killer) {
        ASSERT_EQ(Call(victim, 7, "OnPlayerDeath", {Value(killer), Value(victim), Value(false)}), RoomRefusal::None);
    }
    // The owner's number goes into the bits above 16 and a serial below: for actor 2 the id is 2
    // << 16 | 1 = 131073. An id with another owner's number is refused.
    void Body(std::int32_t actor) {
        out.clear();
        ASSERT_EQ(room.Instantiate(actor, actor << 16 | 1, "player_mp", kPose, out), RoomRefusal::None);
    }

    Room room;
    std::vector<Outbound> out;
};

// One write and its expected outcome. The preparation runs on a new room before the current value
// is recorded, so what it changes counts as the starting state.
struct KeyCase {
    const char* name;
    std::function<void(PolicyRoom&)> before;
    std::int32_t sender;
    std::int32_t target;  // 0: the room
    const char* key;
    Value value;
    // Can differ from the value written, where the server computes its own.
    std::optional<Value> applied;  // none: refused
};

// For the rows that start from the room as it was built.
void Nothing(PolicyRoom&) {}

TEST(RoomPolicy, EachKeyRuleRefusesTheBrokenWriteAndAppliesTheLegitimateOne) {
    // One byte over the limit of 256.
    const std::string longText(257, 'x');
    // Values 0 and 1 of bmbplntd mean planted, and 2 means none: after this write a T can no
    // longer plant and a CT can defuse.
    auto plant = [](PolicyRoom& r) { r.Write(1, 0, "bmbplntd", Value(0)); };
    // Uses up the one win that a round allows. Writing rndend as false opens the next round, after
    // which another win is accepted.
    auto won = [](PolicyRoom& r) { r.Write(1, 0, "ctwc", Value(1)); };
    const std::vector<KeyCase> cases = {
        {"creation key after creation", Nothing, 1, 0, "map", Value(4), std::nullopt},
        {"timer by the master", Nothing, 1, 0, "tmr", Value(29), Value(29)},
        {"timer by another", Nothing, 2, 0, "tmr", Value(29), std::nullopt},
        {"timer out of range", Nothing, 1, 0, "tmr", Value(31), std::nullopt},
        {"timer of the wrong type", Nothing, 1, 0, "tmr", Value("29"), std::nullopt},
        {"a win", Nothing, 1, 0, "ctwc", Value(1), Value(1)},
        {"a second win in the round", won, 1, 0, "twc", Value(1), std::nullopt},
        {"a win in the next round", [&](PolicyRoom& r) { won(r); r.Write(1, 0, "rndend", Value(false)); }, 1, 0, "twc", Value(1), Value(1)},
        {"a win by another", Nothing, 2, 0, "twc", Value(1), std::nullopt},
        {"wins above 8", Nothing, 1, 0, "ctwc", Value(9), std::nullopt},
        {"round end by another", Nothing, 3, 0, "rndend", Value(true), std::nullopt},
        {"round time low bound", Nothing, 1, 0, "rndrmtm", Value(-10), Value(-10)},
        {"round time too high", Nothing, 1, 0, "rndrmtm", Value(121), std::nullopt},
        {"plant reset by the master", plant, 1, 0, "bmbplntd", Value(2), Value(2)},
        {"plant by a T", Nothing, 2, 0, "bmbplntd", Value(1), Value(1)},
        {"plant by a CT", Nothing, 3, 0, "bmbplntd", Value(0), std::nullopt},
        {"plant of none by a T", Nothing, 2, 0, "bmbplntd", Value(2), std::nullopt},
        {"plant while planted", plant, 4, 0, "bmbplntd", Value(1), std::nullopt},
        {"defuse by a CT while planted", plant, 3, 0, "bmbdfsd", Value(true), Value(true)},
        {"defuse with nothing planted", Nothing, 3, 0, "bmbdfsd", Value(true), std::nullopt},
        {"defuse by a T", plant, 2, 0, "bmbdfsd", Value(true), std::nullopt},
        {"defuse false by a CT", plant, 3, 0, "bmbdfsd", Value(false), std::nullopt},
        {"defuse reset by the master", Nothing, 1, 0, "bmbdfsd", Value(false), Value(false)},
        {"team by the owner", Nothing, 2, 2, "plrteam", Value(2), Value(2)},
        {"team by another", Nothing, 1, 2, "plrteam", Value(0), std::nullopt},
        {"team out of range", Nothing, 2, 2, "plrteam", Value(3), std::nullopt},
        {"ready by another", Nothing, 1, 2, "plrrdy", Value(true), std::nullopt},
        {"deaths by the owner", Nothing, 3, 3, "plrdths", Value(1), Value(1)},
        {"rank by another", Nothing, 3, 2, "plrrnk", Value(5), std::nullopt},
        {"level 1 with no kills", Nothing, 2, 2, "plrgglvl", Value(1), Value(1)},
        {"level 2 with no kills", Nothing, 2, 2, "plrgglvl", Value(2), std::nullopt},
        {"level 3 after six kills",
         [](PolicyRoom& r) {
             // A report is good for one kill, so each of the six writes needs its own. They leave
             // plrkls at 6, where level 3 is accepted, while with no kills level 1 is the highest
             // that passes in these rows.
             for (int i = 0; i < 6; ++i) {
                 r.Death(3, 2);
                 r.Write(3, 2, "plrkls", Value(i + 1));
             }
         },
         2, 2, "plrgglvl", Value(3), Value(3)},
        {"level by another", Nothing, 1, 2, "plrgglvl", Value(1), std::nullopt},
        {"kills reset by the owner", Nothing, 2, 2, "plrkls", Value(0), Value(0)},
        {"kills raised by the owner", Nothing, 2, 2, "plrkls", Value(5), std::nullopt},
        {"a kill after the victim's report, counted from the server's value", [](PolicyRoom& r) { r.Death(3, 2); }, 3, 2, "plrkls",
         Value(99), Value(1)},
        {"a kill with no report", Nothing, 3, 2, "plrkls", Value(1), std::nullopt},
        {"a kill for another killer than reported", [](PolicyRoom& r) { r.Death(3, 4); }, 3, 2, "plrkls", Value(1), std::nullopt},
        {"a second kill from one report",
         [](PolicyRoom& r) {
             // The first write consumes the report, so the row's own write, by the same victim for
             // the same killer, has nothing left to back it.
             r.Death(3, 2);
             r.Write(3, 2, "plrkls", Value(1));
         },
         3, 2, "plrkls", Value(2), std::nullopt},
        {"dead by the owner", Nothing, 2, 2, "plrded", Value(true), Value(true)},
        {"alive by another while the body lives", [](PolicyRoom& r) { r.Body(2); }, 1, 2, "plrded", Value(false), Value(false)},
        {"alive by another with no body", Nothing, 1, 2, "plrded", Value(false), std::nullopt},
        {"dead by another", [](PolicyRoom& r) { r.Body(2); }, 1, 2, "plrded", Value(true), std::nullopt},
        {"a key of no rule", Nothing, 3, 0, "note", Value("hi"), Value("hi")},
        {"a string over 256 bytes", Nothing, 3, 0, "note", Value(longText), std::nullopt},
        {"a table as a value", Nothing, 3, 3, "note", Value(Table{}), std::nullopt},
    };
    for (const KeyCase& c : cases) {
        // A new room for each row keeps wins, plants and death reports from leaking into the next.
        PolicyRoom r;
        c.before(r);
        // A reference to the room's live table, so the lookup after the write sees the new state.
        // Target 0 is the room; other targets have to be members, as the result of FindActor is
        // dereferenced.
        const Table& current = c.target == 0 ? r.room.Properties() : r.room.FindActor(c.target)->properties;
        const Value* was = current.Find(c.key);
        // Copied before the write, because the pointer leads into the table that the write may
        // change. A key that is not there counts as the null value.
        const Value before = was ? *was : Value();
        EXPECT_EQ(r.Write(c.sender, c.target, c.key, c.value), c.applied) << c.name;
        if (!c.applied) {
            // Refused: the writer gets the current value back and the room keeps it.
            ASSERT_EQ(r.out.size(), 1u) << c.name;
            // The other members hear nothing of a refused write.
            EXPECT_EQ(r.out[0].to, std::vector<std::int32_t>{c.sender}) << c.name;
            // The rejection carries the current value, so the writer can undo its local change;
            // for a key that was never set it carries null.
            EXPECT_EQ(*r.out[0].message.params.Find(param::kProperties)->As<Table>()->Find(c.key), before) << c.name;
            const Value* after = current.Find(c.key);
            EXPECT_EQ(after ? *after : Value(), before) << c.name;
        }
    }
}

// Two reports for one killer are open at the same time. The server adds one per report to its own
// count, so the second write of 1 is applied as 2 and no kill is lost.
TEST(RoomPolicy, TwoVictimsRaisingOneKillerBothCount) {
    PolicyRoom r;
    r.Death(3, 2);
    r.Death(1, 2);
    // Both read 0 and wrote 1; the server counts each from its own value.
    EXPECT_EQ(r.Write(3, 2, "plrkls", Value(1)), Value(1));
    EXPECT_EQ(r.Write(1, 2, "plrkls", Value(1)), Value(2));
    // The announced value and the stored one must agree.
    EXPECT_EQ(*r.room.FindActor(2)->properties.Find("plrkls"), Value(2));
}

TEST(RoomPolicy, WithTheTablesOffOnlyTheSizeLimitsHold) {
    auto policy = std::make_shared<WritePolicy>();
    policy->enabled = false;
    PolicyRoom r(policy);
    // With the rules on, this write would be refused twice over: map is a creation key and actor 2
    // is not the master.
    EXPECT_EQ(r.Write(2, 0, "map", Value(9)), Value(9));
    // 300 bytes exceed the string limit of 256, which holds even with the rules switched off.
    EXPECT_EQ(r.Write(2, 0, "map", Value(std::string(300, 'x'))), std::nullopt);
}

// One call and whether it is relayed. The netId matters for the calls tied to a body, where the
// sender is compared with the owner that the id names.
struct CallCase {
    const char* name;
    std::int32_t sender;
    std::int32_t netId;
    const char* method;
    Array args;
    bool allowed;
};

TEST(RoomPolicy, EachCallRuleRefusesTheBrokenCallAndRelaysTheLegitimateOne) {
    const Vec3 at{1.0f, 2.0f, 3.0f};
    // No row creates this object. The owner is read from the id itself, 131073 >> 16 = 2, so the
    // ownership rules work without a live body.
    const std::int32_t body2 = 2 << 16 | 1;
    // The rows fix the edges of the rules: damage of 500 passes while 0 and 501 do not, nine
    // arguments are too many, and -1 stands for the world as killer or source while an unknown
    // actor 9 is refused. The last row stays within the argument count and fails on the total,
    // 4000 + 200 = 4200 bytes against 4096.
    const std::vector<CallCase> cases = {
        {"start by the master", 1, 7, "StartGame", {}, true},
        {"start by another", 2, 7, "StartGame", {}, false},
        {"game end by another", 3, 7, "OnGameEnd", {}, false},
        {"death of the sender", 2, 7, "OnPlayerDeath", {Value(3), Value(2), Value(true)}, true},
        {"death by the world", 2, 7, "OnPlayerDeath", {Value(-1), Value(2), Value(false)}, true},
        {"death of another", 2, 7, "OnPlayerDeath", {Value(3), Value(4), Value(false)}, false},
        {"death by a stranger", 2, 7, "OnPlayerDeath", {Value(9), Value(2), Value(false)}, false},
        {"death with wrong arguments", 2, 7, "OnPlayerDeath", {Value(3), Value(2)}, false},
        {"damage by the sender", 3, body2, "RPC_OnDamage", {Value(30), Value(3), Value(false)}, true},
        {"fall damage", 1, body2, "RPC_OnDamage", {Value(500), Value(-1), Value(false)}, true},
        {"damage in another's name", 3, body2, "RPC_OnDamage", {Value(30), Value(4), Value(false)}, false},
        {"damage 0", 3, body2, "RPC_OnDamage", {Value(0), Value(3), Value(false)}, false},
        {"damage 501", 3, body2, "RPC_OnDamage", {Value(501), Value(3), Value(false)}, false},
        {"a drop from the own body", 2, body2, "RPC_DropWeapon", {Value("A1"), Value("ak"), Value(at)}, true},
        {"a drop from another's body", 3, body2, "RPC_DropWeapon", {Value("A1"), Value("ak"), Value(at)}, false},
        {"a pick-up by another's body", 1, body2, "RPC_OnWeaponPickedUp", {Value("A1")}, false},
        {"sprays of the owner", 2, body2, "OnSharedWeaponInfoWithSpraysReceived", {Value(2), Value("{}")}, true},
        {"sprays naming another", 2, body2, "OnSharedWeaponInfoWithSpraysReceived", {Value(3), Value("{}")}, false},
        {"a sound", 4, 9, "RPC_MakeSound", {Value("shot"), Value(at), Value(1.0f)}, true},
        {"nine arguments", 4, 9, "Wave", Array(9, Value(1)), false},
        {"a method of no rule", 4, 9, "Wave", {Value(1)}, true},
        {"arguments over 4 KiB", 4, 9, "Wave", {Value(std::string(4000, 'x')), Value(std::string(200, 'x'))}, false},
    };
    for (const CallCase& c : cases) {
        PolicyRoom r;
        const RoomRefusal refusal = r.Call(c.sender, c.netId, c.method, c.args);
        EXPECT_EQ(refusal, c.allowed ? RoomRefusal::None : RoomRefusal::PolicyRejected) << c.name << ": " << r.room.Why();
        // A relayed call leaves at least one message and a refused one leaves none, not even a
        // notice to the sender; the refusal is the return value.
        EXPECT_EQ(r.out.empty(), !c.allowed) << c.name;
    }
}

TEST(RoomPolicy, AConfiguredRuleWithOtherArgumentTypesRefusesWithoutReadingPastThem) {
    auto policy = std::make_shared<WritePolicy>();
    // Each rule names a check but declares argument types that do not supply what the check reads:
    // none at all for the death report and the spray share, a string in place of a number for the
    // damage. The call therefore gets past the type list, and the check itself must notice the
    // mismatch.
    policy->calls = {{"OnPlayerDeath", CallCheck::DeathReport, {}}, {"RPC_OnDamage", CallCheck::Damage, {ValueType::String}},
                     {"Spray", CallCheck::SprayShare, {}}};
    PolicyRoom r(policy);
    EXPECT_EQ(r.Call(2, 7, "OnPlayerDeath", {}), RoomRefusal::PolicyRejected);
    EXPECT_EQ(r.Call(2, 7, "RPC_OnDamage", {Value("x")}), RoomRefusal::PolicyRejected);
    // Sent by the owner of the id, so ownership cannot be the cause of the refusal.
    EXPECT_EQ(r.Call(2, 2 << 16 | 1, "Spray", {}), RoomRefusal::PolicyRejected);
}

// One creation by actor 2. The id has to name that actor as its owner, so 3 << 16 | 1 and the
// plain scene id 7 are both refused.
struct CreateCase {
    const char* name;
    std::int32_t netId;
    const char* templateName;
    Pose pose;
    bool allowed;
};

TEST(RoomPolicy, CreationsAreOwnTemplatesOfTheAllowlistAtSanePosesTwoAtATime) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<CreateCase> cases = {
        {"a body", 2 << 16 | 3, "player_mp", kPose, true},
        {"a third live object", 2 << 16 | 3, "player_mp", kPose, false},
        {"a template off the list", 2 << 16 | 4, "rocket", kPose, false},
        {"another owner's id", 3 << 16 | 1, "player_mp", kPose, false},
        {"a scene identity", 7, "player_mp", kPose, false},
        {"a position that is not a number", 2 << 16 | 5, "player_mp", {{nan, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}, false},
        {"a position far away", 2 << 16 | 5, "player_mp", {{1e9f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}, false},
        {"a rotation of zero length", 2 << 16 | 5, "player_mp", {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}}, false},
    };
    // Unlike the tests above, every row uses the same room, so an object created by one row is
    // still live for those after it. The order of the rows matters: the accepted one has to come
    // first.
    PolicyRoom r;
    r.Body(2);  // one live already, so the first case fills the second place
    for (const CreateCase& c : cases) {
        r.out.clear();
        const RoomRefusal refusal = r.room.Instantiate(2, c.netId, c.templateName, c.pose, r.out);
        EXPECT_EQ(refusal, c.allowed ? RoomRefusal::None : RoomRefusal::PolicyRejected) << c.name;
        if (c.allowed) {
            // An accepted creation produces a single Instantiated message; more than one would
            // mean that it was announced twice.
            ASSERT_EQ(r.out.size(), 1u) << c.name;
            EXPECT_EQ(r.out[0].message.opCode, Op(OpCode::Instantiated)) << c.name;
        }
    }
}

TEST(RoomPolicy, PackedTransformsKeepTheCoordinateBoundAndNewestOnly) {
    // A packed pose is finite by construction and its rotation of unit length; the bound is the policy's.
    auto policy = std::make_shared<WritePolicy>();
    // Set before the room is built, and low enough that coordinates just over it, such as 50.5,
    // still fit the packed form. What refuses them is then the policy and not the packing.
    policy->maxCoordinate = 50.0f;
    PolicyRoom r(policy);
    // Creates the object with serial 1, which the poses below address by that serial; serial 2
    // belongs to nothing that the sender has.
    r.Body(2);
    struct Move {
        const char* name;
        PackedPose pose;
        bool relayed;
    };
    // The rows run in order against one object. After time 10 is kept, the two poses at time 20
    // are refused for their position and must not move the kept time forward, or the later rows at
    // 10 and 11 would count as old. Time 9 is dropped, an equal 10 passes, and 11 replaces it.
    const std::vector<Move> moves = {
        {"inside the bound", PoseOf(1, 10, {49.0f, -3.0f, 12.5f}), true},
        {"past the bound", PoseOf(1, 20, {50.5f, 0.0f, 0.0f}), false},
        {"past the bound below", PoseOf(1, 20, {0.0f, -60.0f, 0.0f}), false},
        {"older than the kept one", PoseOf(1, 9, {1.0f, 0.0f, 0.0f}), false},
        {"as old as the kept one", PoseOf(1, 10, {2.0f, 0.0f, 0.0f}), true},
        {"newer", PoseOf(1, 11, {3.0f, 0.0f, 0.0f}), true},
        {"an object the sender does not have", PoseOf(2, 30, {3.0f, 0.0f, 0.0f}), false},
    };
    for (const Move& m : moves) {
        r.out.clear();
        r.room.Transform(2, m.pose, r.out);
        // Transform gives no verdict here, so a refused pose shows only in the absence of a
        // message.
        EXPECT_EQ(r.out.size(), m.relayed ? 1u : 0u) << m.name;
    }
    // The position of the last accepted move, at time 11, which shows that the room stores what it
    // relays.
    EXPECT_EQ(r.room.FindObject(2 << 16 | 1)->position, (Vec3{3.0f, 0.0f, 0.0f}));
}

}  // namespace
}  // namespace kestrel::rooms
