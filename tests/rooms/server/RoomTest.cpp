/*
 * Drives a Room through direct calls and checks three things after each step: the refusal code,
 * the messages put in the caller's list with their receivers, and the state the room is left in.
 * Most cases are rows of a table run through one loop, with the row index or name printed on
 * failure. The rows depend on join order, since actor numbers count up from 1 and the first to
 * join is master. Sequence numbers tie the parts together: messages about one event share a
 * number, and a refused join must leave the counter where it was.
 */
#include <gtest/gtest.h>

#include <cstdint>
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
using test::Param;

using Actors = std::vector<std::int32_t>;

// Reports a refused join with EXPECT, since ASSERT needs a function returning void. The caller's
// list is not cleared here, so callers that count messages pass an empty one.
std::int32_t JoinOk(Room& room, const std::string& nickname, std::vector<Outbound>& out) {
    std::int32_t actor = 0;
    EXPECT_EQ(room.Join(nickname, {}, actor, out), RoomRefusal::None);
    return actor;
}

// These cases are about order and membership, not the game's write policy (see RoomPolicyTest).
std::shared_ptr<const WritePolicy> NoTables() {
    // Built as a mutable object so that enabled can be switched off, then handed out as a pointer
    // to const.
    auto policy = std::make_shared<WritePolicy>();
    policy->enabled = false;
    return policy;
}

// Gives a room whose actors are 1 to players, named "p1", "p2" and so on, with actor 1 as master.
// The join messages are dropped with the local list. Asking for more players than maxPlayers fails
// the test in JoinOk.
Room RoomOf(int players, std::int32_t maxPlayers = 10) {
    Room room("r1", {maxPlayers, true, true, {}, {}}, NoTables());
    std::vector<Outbound> out;
    for (int i = 0; i < players; ++i) JoinOk(room, "p" + std::to_string(i + 1), out);
    return room;
}

// One move in a room's life and what must hold after it. A masterAfter of 0 means that the room is
// empty.
struct Step {
    bool join;          // else leave
    std::int32_t actor;  // the number a join gets, or who leaves
    std::int32_t masterAfter;
    std::int32_t newMasterInEvent;  // 0: the PlayerLeft names none
};

TEST(RoomMembership, NumbersAreNeverReusedAndTheLowestTakesOverFromALeavingMaster) {
    // The steps share one room, so their order matters. After 2 leaves, the next join gets 4. When
    // 1 leaves, 3 and 4 remain and 3 takes over; when 3 leaves, 5 does. After 5 leaves, the room
    // is empty with master 0, yet the next join still gets 6 and becomes master.
    const std::vector<Step> steps = {
        {true, 1, 1, 0},  {true, 2, 1, 0},  {true, 3, 1, 0},  {false, 2, 1, 0}, {true, 4, 1, 0},
        {false, 1, 3, 3}, {false, 4, 3, 0}, {true, 5, 3, 0},  {false, 3, 5, 5}, {false, 5, 0, 0},
        {true, 6, 6, 0},
    };
    Room room("r1", {}, NoTables());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        std::vector<Outbound> out;
        // Read before the step runs, because the expected message counts depend on who was there
        // to be told.
        const std::size_t before = room.Actors().size();
        if (step.join) {
            EXPECT_EQ(JoinOk(room, "n", out), step.actor) << i;
            // The first to join gets just its snapshot. Later joins first send PlayerJoined to the
            // others, so the snapshot is last in the list.
            ASSERT_EQ(out.size(), before == 0 ? 1u : 2u) << i;
            const Outbound& snapshot = out.back();
            EXPECT_EQ(snapshot.to, Actors{step.actor}) << i;
            EXPECT_EQ(snapshot.message.opCode, Op(OpCode::JoinedRoom)) << i;
            EXPECT_EQ(Param(snapshot.message, param::kYourActor), Value(step.actor)) << i;
            EXPECT_EQ(Param(snapshot.message, param::kMaster), Value(step.masterAfter)) << i;
            // The newcomer is in its own player list, hence the one added to the earlier count.
            EXPECT_EQ(Param(snapshot.message, param::kPlayers).As<Array>()->size(), before + 1) << i;
            if (before > 0) {
                EXPECT_EQ(out.front().message.opCode, Op(OpCode::PlayerJoined)) << i;
                EXPECT_EQ(out.front().to.size(), before) << i;
                // Both messages describe the same join, so they carry the same place in the order.
                EXPECT_EQ(Param(out.front().message, param::kRoomSeq), Param(snapshot.message, param::kRoomSeq)) << i;
            }
        } else {
            ASSERT_EQ(room.Leave(step.actor, out), RoomRefusal::None) << i;
            EXPECT_EQ(room.FindActor(step.actor), nullptr) << i;
            // When the last member leaves there is nobody to tell, so no message is made.
            ASSERT_EQ(out.size(), before == 1 ? 0u : 1u) << i;
            if (!out.empty()) {
                EXPECT_EQ(out[0].message.opCode, Op(OpCode::PlayerLeft)) << i;
                EXPECT_EQ(out[0].message.sender, step.actor) << i;
                const Value& newMaster = Param(out[0].message, param::kNewMaster);
                // The new master is named just when the leaver was the master. Otherwise the
                // parameter is null, not a repeat of the current master.
                EXPECT_EQ(newMaster, step.newMasterInEvent ? Value(step.newMasterInEvent) : Value()) << i;
                for (std::int32_t to : out[0].to) EXPECT_NE(to, step.actor) << i;
            }
        }
        EXPECT_EQ(room.Master(), step.masterAfter) << i;
    }
}

// A room set up with some players and one more join to try on it. A refusal of None marks the row
// where the join must succeed.
struct RefusedJoinCase {
    const char* name;
    std::int32_t maxPlayers;
    int players;
    bool open;
    RoomRefusal refusal;
};

TEST(RoomMembership, FullAndClosedRoomsRefuseAndChangeNothing) {
    // The third row is both closed and full and expects Closed, so that reason wins over Full. The
    // last row, with 2 of 3 seats taken, shows that the limit does not bite one too early.
    const std::vector<RefusedJoinCase> cases = {
        {"full", 2, 2, true, RoomRefusal::Full},
        {"closed", 10, 1, false, RoomRefusal::Closed},
        {"closed and full", 1, 1, false, RoomRefusal::Closed},
        {"one seat left", 3, 2, true, RoomRefusal::None},
    };
    for (const auto& c : cases) {
        Room room = RoomOf(c.players, c.maxPlayers);
        std::vector<Outbound> out;
        // The room is closed after its players are in, since a closed room would refuse them as
        // well. Actor 1 does it because changing the flags takes the master.
        if (!c.open) {
            ASSERT_EQ(room.SetFlags(1, false, true, out), RoomRefusal::None) << c.name;
        }
        out.clear();
        // Read after any flag change, so the comparison below covers the refused join alone.
        const std::int64_t seq = room.Seq();
        std::int32_t actor = 0;
        EXPECT_EQ(room.Join("late", {}, actor, out), c.refusal) << c.name;
        if (c.refusal != RoomRefusal::None) {
            EXPECT_TRUE(out.empty()) << c.name;
            EXPECT_EQ(room.Seq(), seq) << c.name;
            EXPECT_EQ(room.Actors().size(), static_cast<std::size_t>(c.players)) << c.name;
        }
    }
}

TEST(RoomMembership, TheSnapshotHoldsTheRoomAndEveryPlayer) {
    // Not visible and limited to 4, so the snapshot has to carry this room's own settings and not
    // the defaults.
    Room room("r9", {4, true, false, {}, {}}, NoTables());
    std::vector<Outbound> out;
    Table ana;
    ana.Set("plrteam", 1);
    std::int32_t actor = 0;
    ASSERT_EQ(room.Join("Ana", ana, actor, out), RoomRefusal::None);
    // The lambda is called on the spot to build the one-entry table inside the argument list.
    ASSERT_EQ(room.SetRoomProperties(1, [] {
        Table t;
        t.Set("map", 3);
        return t;
    }(), out), RoomRefusal::None);
    // Both the room and Ana's properties are set before Bo joins, so Bo can learn them just from
    // the snapshot.
    out.clear();
    JoinOk(room, "Bo", out);
    const Message& snapshot = out.back().message;
    EXPECT_EQ(Param(snapshot, param::kRoomName), Value("r9"));
    EXPECT_EQ(Param(snapshot, param::kMaxPlayers), Value(4));
    EXPECT_EQ(Param(snapshot, param::kVisible), Value(false));
    EXPECT_EQ(*Param(snapshot, param::kRoomProperties).As<Table>()->Find("map"), Value(3));
    const Array& players = *Param(snapshot, param::kPlayers).As<Array>();
    // Stops the test before the indexing below if either player is missing. The list runs in join
    // order, Ana and then Bo.
    ASSERT_EQ(players.size(), 2u);
    const Table& first = *players[0].As<Table>();
    EXPECT_EQ(*first.Find(param::kNickname), Value("Ana"));
    EXPECT_EQ(*first.Find(param::kProperties)->As<Table>(), ana);
    EXPECT_EQ(*players[1].As<Table>()->Find(param::kActor), Value(2));
}

// One property write and its expected outcome. A null value asks for the key to be deleted.
struct Write {
    std::int32_t sender;
    std::int32_t target;  // 0: the room
    const char* key;
    Value value;
    RoomRefusal refusal;
};

TEST(RoomProperties, WritesReachEveryMemberInOrderWithTheKeysAsApplied) {
    const std::vector<Write> writes = {
        {1, 0, "tmr", Value(30), RoomRefusal::None},
        {2, 0, "tmr", Value(30), RoomRefusal::None},  // unchanged still notifies
        {2, 1, "plrkls", Value(1), RoomRefusal::None},   // any member may write any player
        {3, 3, "plrteam", Value(2), RoomRefusal::None},
        {3, 3, "plrteam", Value(), RoomRefusal::None},   // null deletes
        {1, 0, "tmr", Value(), RoomRefusal::None},
        {9, 0, "tmr", Value(1), RoomRefusal::NotMember},
        {1, 7, "plrkls", Value(1), RoomRefusal::UnknownActor},
    };
    // The writes share one room and build on each other: the deletes remove keys that earlier rows
    // stored.
    Room room = RoomOf(3);
    std::int64_t lastSeq = room.Seq();
    for (std::size_t i = 0; i < writes.size(); ++i) {
        const Write& w = writes[i];
        Table changes;
        changes.Set(w.key, w.value);
        std::vector<Outbound> out;
        const RoomRefusal refusal =
            w.target == 0 ? room.SetRoomProperties(w.sender, changes, out) : room.SetPlayerProperties(w.sender, w.target, changes, out);
        ASSERT_EQ(refusal, w.refusal) << i;
        if (refusal != RoomRefusal::None) {
            // A refused write must send nothing, not even a rejection to the sender. Here actor 9
            // is no member and target 7 does not exist.
            EXPECT_TRUE(out.empty()) << i;
            continue;
        }
        // The others, then the writer's own echo of the same event.
        ASSERT_EQ(out.size(), 2u) << i;
        Actors others = {1, 2, 3};
        std::erase(others, w.sender);
        EXPECT_EQ(out[0].to, others) << i;
        EXPECT_EQ(out[1].to, Actors{w.sender}) << i;
        // The echo has the same sequence number as the others' copy, so the writer can place its
        // own write in the common order.
        EXPECT_EQ(Param(out[1].message, param::kRoomSeq), Param(out[0].message, param::kRoomSeq)) << i;
        const Message& event = out[0].message;
        EXPECT_EQ(event.opCode, Op(OpCode::PropertiesChanged)) << i;
        EXPECT_EQ(event.sender, w.sender) << i;
        EXPECT_EQ(Param(event, param::kTargetActor), Value(w.target)) << i;
        // The event repeats the changes as sent. A deletion therefore travels as a key with a null
        // value, not as a missing key.
        EXPECT_EQ(*Param(event, param::kProperties).As<Table>(), changes) << i;
        // Each accepted write takes exactly one number. The second "tmr" write of 30 changes no
        // value and still takes the next one.
        EXPECT_EQ(Param(event, param::kRoomSeq), Value(lastSeq + 1)) << i;
        lastSeq = room.Seq();
        // The target picks the table to inspect: the room's own for 0, otherwise that player's.
        const Table& stored = w.target == 0 ? room.Properties() : room.FindActor(w.target)->properties;
        if (w.value.IsNull()) {
            EXPECT_FALSE(stored.Contains(w.key)) << i;
        } else {
            EXPECT_EQ(*stored.Find(w.key), w.value) << i;
        }
    }
}

TEST(RoomProperties, AWriteThatWouldPassSixtyFourKeysChangesNothing) {
    Room room = RoomOf(1);
    std::vector<Outbound> out;
    Table many;
    // Fills the room to the limit with k0 to k63, each holding its own index, so k0 holds 0.
    for (int i = 0; i < 64; ++i) many.Set("k" + std::to_string(i), i);
    ASSERT_EQ(room.SetRoomProperties(1, many, out), RoomRefusal::None);
    // Counted as a whole, the write gives 64 - 1 + 2 = 65 keys, one too many. None of it may be
    // applied, including the deletion that would fit by itself.
    Table more;
    more.Set("k0", Value());  // frees one
    more.Set("x", 1);
    more.Set("y", 2);
    out.clear();
    // The writer rolls back to the current values: k0 as it is, x and y absent.
    EXPECT_EQ(room.SetRoomProperties(1, more, out), RoomRefusal::None);
    // The call itself returned None, so this message is how the writer learns that the write was
    // rejected.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].message.opCode, Op(OpCode::PropertiesRejected));
    const Table& current = *Param(out[0].message, param::kProperties).As<Table>();
    EXPECT_EQ(*current.Find("k0"), Value(0));
    // The absent key is listed with a null value, which tells the writer to remove it again.
    EXPECT_EQ(*current.Find("x"), Value());
    EXPECT_TRUE(room.Properties().Contains("k0"));
    out.clear();
    // Without y the same write gives 64 - 1 + 1 = 64 keys, which is exactly the limit and is
    // accepted.
    more.Erase("y");
    EXPECT_EQ(room.SetRoomProperties(1, more, out), RoomRefusal::None);
    EXPECT_EQ(room.Properties().Size(), 64u);
}

struct CallCase {
    std::int32_t sender;
    CallTarget target;
    Actors to;
};

TEST(RoomCalls, EachTargetReachesItsActorsWithTheSenderStamped) {
    // All ran on the caller already, so it travels like Others.
    const std::vector<CallCase> cases = {
        {1, CallTarget::All, {2, 3, 4}},    {3, CallTarget::All, {1, 2, 4}},
        {2, CallTarget::Others, {1, 3, 4}}, {4, CallTarget::MasterClient, {1}},
        {1, CallTarget::MasterClient, {1}},
    };
    for (const auto& c : cases) {
        // A new room for each row, with four members and actor 1 as master, so one call cannot
        // affect the next.
        Room room = RoomOf(4);
        Table call;
        call.Set(param::kMethod, "RPC_OnDamage");
        call.Set(param::kArgs, Array{Value(50), Value(c.sender), Value(false)});
        call.Set(param::kRoomSeq, std::int64_t{999});  // a client cannot choose its place in the order
        std::vector<Outbound> out;
        ASSERT_EQ(room.RaiseCall(c.sender, c.target, call, out), RoomRefusal::None);
        ASSERT_EQ(out.size(), 1u);
        // The sender is left out for All and Others. A master that calls MasterClient does get its
        // own message back.
        EXPECT_EQ(out[0].to, c.to) << c.sender;
        EXPECT_EQ(out[0].message.opCode, Op(OpCode::CallRaised));
        EXPECT_EQ(out[0].message.sender, c.sender);
        EXPECT_EQ(Param(out[0].message, param::kMethod), Value("RPC_OnDamage"));
        // The number is the room's current one, so the 999 put in the call was replaced.
        EXPECT_EQ(Param(out[0].message, param::kRoomSeq), Value(room.Seq()));
    }
}

TEST(RoomCalls, MasterAfterASwitchAndStrangersAreRefused) {
    Room room = RoomOf(3);
    std::vector<Outbound> out;
    // Actor 1 was master, so the lowest remaining member, 2, takes over and the next call must go
    // to it.
    ASSERT_EQ(room.Leave(1, out), RoomRefusal::None);
    out.clear();
    ASSERT_EQ(room.RaiseCall(3, CallTarget::MasterClient, {}, out), RoomRefusal::None);
    EXPECT_EQ(out.at(0).to, Actors{2});
    out.clear();
    // Having left, actor 1 counts as a stranger. Actor 3 is still a member, so its flag change
    // fails for another reason: it is not the master.
    EXPECT_EQ(room.RaiseCall(1, CallTarget::All, {}, out), RoomRefusal::NotMember);
    EXPECT_EQ(room.SetFlags(3, false, false, out), RoomRefusal::NotMaster);
    // The list was cleared before both refusals, so this covers the two together.
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(room.IsOpen());
}

}  // namespace
}  // namespace kestrel::rooms
