// A room's operations through the socket-free service, seen from each member: the order of
// events, the writer's echo, leaving, the silent master, rejections and floods.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tests/rooms/service/ServiceHarness.h"

namespace kestrel::rooms::test {
namespace {

// A target of 0 writes the room's own properties, and any other number those of the actor with
// that number.
Table SetProps(std::int32_t target, Table props) {
    Table params;
    params.Set(param::kTargetActor, target);
    params.Set(param::kProperties, std::move(props));
    return params;
}

// The start position (1, 0, 2) matters later: a late joiner must see the newest pose instead of
// it.
Table Creation(std::int32_t netId) {
    Table params;
    params.Set(param::kNetId, netId);
    params.Set(param::kTemplate, "player_mp");
    params.Set(param::kPosition, Vec3{1.0f, 0.0f, 2.0f});
    params.Set(param::kRotation, Quat{});
    return params;
}

// No net id is sent. The service finds the object from the sender and the serial inside the pose,
// so serial 1 from bo means NetId(2, 1).
Table Move(std::uint16_t serial, std::int32_t time, float x) {
    Table params;
    params.Set(param::kPose, PoseOf(serial, time, {x, 0.0f, 0.0f}));
    return params;
}

Table Call(std::int32_t netId, const char* method, Array args, bool buffered = false) {
    Table params;
    params.Set(param::kNetId, netId);
    params.Set(param::kMethod, method);
    params.Set(param::kCallTarget, static_cast<std::int32_t>(CallTarget::All));
    params.Set(param::kBuffered, buffered);
    params.Set(param::kArgs, std::move(args));
    return params;
}

// Members are initialised in the order they are declared, so the harness has to come before the
// sessions that greet through it. Joining in the order ana, bo, cy makes them actors 1, 2 and 3,
// with ana, who created the room, as master.
struct Three {
    ServiceHarness h;
    SessionId ana = h.Greet("Ana");
    SessionId bo = h.Greet("Bo");
    SessionId cy = h.Greet("Cy");
    std::string room;

    Three() {
        room = h.Create(ana, Props({{"map", Value(3)}}), {"map"});
        h.Join(bo, room);
        h.Join(cy, room);
    }
};

TEST(RoomOps, EveryMemberSeesOneGapFreeOrderOfEveryReliableEvent) {
    Three t;
    ServiceHarness& h = t.h;
    h.ClearInboxes();
    // Taken after the joins, so the first event below must carry this number plus one.
    const std::int64_t snapshot = h.service.FindRoom(t.room)->Seq();
    // Every kind of room event, from several members, interleaved.
    h.Send(t.ana, OpCode::SetProperties, SetProps(0, Props({{"tmr", Value(30)}})), 11);
    h.Send(t.bo, OpCode::Instantiate, Creation(NetId(2, 1)));
    h.Send(t.cy, OpCode::SetProperties, SetProps(3, Props({{"plrteam", Value(1)}})), 12);
    h.Send(t.bo, OpCode::RaiseCall, Call(NetId(2, 1), "RPC_OnDamage", {Value(10), Value(-1), Value(false)}));
    // Answered with an ErrorInfo to the sender alone and given no number. If it used one up, the
    // count at the end would show a gap.
    h.Send(t.ana, OpCode::LoadScene, Props({}));  // malformed: no index
    Table scene;
    scene.Set(param::kSceneIndex, 4);
    h.Send(t.ana, OpCode::LoadScene, scene);
    h.Send(t.cy, OpCode::SetNickname, [] { Table n; n.Set(param::kNickname, "Cyd"); return n; }());
    h.Send(t.bo, OpCode::Destroy, [] { Table d; d.Set(param::kNetId, NetId(2, 1)); return d; }());
    h.Send(t.ana, OpCode::SetRoomFlags, [] { Table f; f.Set(param::kOpen, false); return f; }());
    h.Send(t.cy, OpCode::LeaveRoom);
    // Each member's events rise; together the members' events leave no number out (a member does
    // not get its own creations, destroys and relayed calls back).
    std::set<std::int64_t> seen;
    for (SessionId s : {t.ana, t.bo, t.cy}) {
        std::int64_t last = -1;
        for (const Message& m : h.Inbox(s)) {
            const std::int64_t seq = SeqOf(m);
            // Answers that are not room events, such as the ErrorInfo, carry no sequence number
            // and are left out.
            if (seq < 0) continue;
            EXPECT_GT(seq, last) << OpCodeName(m.opCode);
            last = seq;
            seen.insert(seq);
        }
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(*seen.begin(), snapshot + 1);
    // Distinct numbers that start at snapshot + 1 have no gap exactly when there are as many as
    // the distance covered. With a snapshot of 5 and a last number of 14, nine must have been
    // seen.
    EXPECT_EQ(static_cast<std::int64_t>(seen.size()), *seen.rbegin() - snapshot);
    // Nine of the requests above are valid, counting cy's leaving, and each makes at least one
    // event.
    EXPECT_GE(seen.size(), 9u);
    EXPECT_TRUE(h.Last(t.ana, OpCode::ErrorInfo));
    EXPECT_EQ(Param(*h.Last(t.ana, OpCode::ErrorInfo), param::kOpCode), Value(static_cast<std::int32_t>(OpCode::LoadScene)));
}

// The echo differs from what the others get only in its request id. The shared sequence number
// lets the writer place its own change among everyone else's.
TEST(RoomOps, TheWriterGetsItsEchoWithItsRequestIdAndTheOthersTheSameEventWithout) {
    Three t;
    t.h.ClearInboxes();
    t.h.Send(t.bo, OpCode::SetProperties, SetProps(2, Props({{"plrrdy", Value(true)}})), 41);
    const Message echo = *t.h.Last(t.bo, OpCode::PropertiesChanged);
    const Message seen = *t.h.Last(t.cy, OpCode::PropertiesChanged);
    EXPECT_EQ(echo.requestId, 41u);
    EXPECT_EQ(seen.requestId, 0u);
    EXPECT_EQ(echo.sender, 2);
    EXPECT_EQ(SeqOf(echo), SeqOf(seen));
    EXPECT_EQ(Param(echo, param::kProperties), Param(seen, param::kProperties));
}

// One write mixes a key only the master may set with one that is open to all. The service judges
// each key by itself instead of refusing the whole write.
TEST(RoomOps, ARefusedWriteRollsBackAtTheWriterOnlyAndIsLoggedOnce) {
    Three t;
    t.h.Send(t.ana, OpCode::SetProperties, SetProps(0, Props({{"tmr", Value(20)}})), 1);
    t.h.ClearInboxes();
    t.h.Send(t.bo, OpCode::SetProperties, SetProps(0, Props({{"tmr", Value(19)}, {"note", Value("x")}})), 42);
    const Message* rejected = t.h.Last(t.bo, OpCode::PropertiesRejected);
    ASSERT_TRUE(rejected);
    EXPECT_EQ(rejected->requestId, 42u);
    // The rejection holds the value in force, 20, not the 19 that bo tried, so the writer can
    // restore it without asking.
    EXPECT_EQ(Param(*rejected, param::kProperties), Value(Props({{"tmr", Value(20)}})));
    // A rejection changes nothing in the room, so it takes no sequence number.
    EXPECT_EQ(Param(*rejected, param::kRoomSeq), Value());
    // The allowed key went through to everyone.
    EXPECT_EQ(Param(*t.h.Last(t.cy, OpCode::PropertiesChanged), param::kProperties), Value(Props({{"note", Value("x")}})));
    EXPECT_FALSE(t.h.Last(t.cy, OpCode::PropertiesRejected));
    EXPECT_EQ(t.h.log.Count("SetProperties rejected: tmr: master only"), 1u);
}

TEST(RoomOps, LeavingAnswersLeftRoomThenConnectedToMasterAndTheOthersSeeTheNewMaster) {
    Three t;
    t.h.ClearInboxes();
    t.h.Send(t.ana, OpCode::LeaveRoom, {}, 9);
    EXPECT_EQ(t.h.Ops(t.ana), (std::vector<std::uint16_t>{Op(OpCode::LeftRoom), Op(OpCode::ConnectedToMaster)}));
    EXPECT_EQ(t.h.Inbox(t.ana)[0].requestId, 9u);
    const Message* left = t.h.Last(t.bo, OpCode::PlayerLeft);
    ASSERT_TRUE(left);
    EXPECT_EQ(Param(*left, param::kActor), Value(1));
    // ana was actor 1 and master. The same event that reports her leaving names bo as her
    // successor, so there is no moment without a master.
    EXPECT_EQ(Param(*left, param::kNewMaster), Value(2));
    t.h.ClearInboxes();
    // She is outside any room now, so leaving a second time is refused.
    t.h.Send(t.ana, OpCode::LeaveRoom);
    EXPECT_EQ(Param(*t.h.Last(t.ana, OpCode::OpFailed), param::kCode), Value(static_cast<std::int32_t>(RoomRefusal::NotAllowedInState)));
}

// Both bo and cy own an object, but only cy's may be replayed: a departed member's creations must
// not come back for someone who joins later.
TEST(RoomOps, ATimedOutMembersObjectsAreDroppedForLateJoiners) {
    Three t;
    t.h.Send(t.bo, OpCode::Instantiate, Creation(NetId(2, 1)));
    t.h.Send(t.cy, OpCode::Instantiate, Creation(NetId(3, 1)));
    t.h.Close(t.bo);
    EXPECT_TRUE(t.h.Last(t.ana, OpCode::PlayerLeft));
    const SessionId late = t.h.Greet("Late");
    t.h.Join(late, t.room);
    const auto replayed = t.h.Of(late, OpCode::Instantiated);
    ASSERT_EQ(replayed.size(), 1u);
    EXPECT_EQ(Param(replayed[0], param::kNetId), Value(NetId(3, 1)));
}

TEST(RoomOps, TransformsGoOnTheUnreliableChannelToTheOthersAndTheLatestPoseIsReplayed) {
    Three t;
    t.h.Send(t.bo, OpCode::Instantiate, Creation(NetId(2, 1)));
    t.h.ClearInboxes();
    t.h.Send(t.bo, OpCode::TransformSync, Move(1, 10, 5.0f), 0, true);
    t.h.Send(t.bo, OpCode::TransformSync, Move(1, 20, 6.0f), 0, true);
    t.h.Send(t.bo, OpCode::TransformSync, Move(2, 20, 6.0f), 0, true);  // no such object of bo's: dropped
    Table floats;  // the uncompressed form is no longer served
    floats.Set(param::kNetId, NetId(2, 1));
    floats.Set(param::kPosition, Vec3{7.0f, 0.0f, 0.0f});
    t.h.Send(t.bo, OpCode::TransformSync, floats, 0, true);
    // Four were sent and two arrived: the unknown serial and the uncompressed form are dropped
    // without ending the session.
    EXPECT_EQ(t.h.UnreliableCount(t.ana), 2u);
    EXPECT_EQ(t.h.UnreliableCount(t.bo), 0u);
    EXPECT_EQ(t.h.Last(t.ana, OpCode::TransformSync)->sender, 2);
    const SessionId late = t.h.Greet("Late");
    t.h.Join(late, t.room);
    // The creation is replayed with the last accepted pose, x = 6, in place of the position it was
    // made with.
    EXPECT_EQ(Param(*t.h.Last(late, OpCode::Instantiated), param::kPosition), Value(Vec3{6.0f, 0.0f, 0.0f}));
    // Anything else on the unreliable channel breaks the protocol.
    t.h.Send(t.bo, OpCode::SetProperties, SetProps(2, Props({{"plrrdy", Value(true)}})), 0, true);
    EXPECT_TRUE(t.h.Ended(t.bo, SessionEnd::Kicked));
}

TEST(RoomOps, TheJoinerGetsALinkTokenForItsRoomAndActor) {
    // The service clock counts from an arbitrary zero. This option ties that zero to Unix time, so
    // the token has to be checked at unixMsAtZero plus the harness clock.
    ServiceConfig config;
    config.unixMsAtZero = 1'800'000'000'000;
    const LinkKey key = config.linkKey;
    ServiceHarness h(config);
    const std::string room = h.Create(h.Greet("Ana"));
    const SessionId bo = h.Greet("Bo");
    h.Join(bo, room);
    const auto* token = Param(*h.Last(bo, OpCode::JoinedRoom), param::kLinkToken).As<std::string>();
    ASSERT_TRUE(token);
    const auto claim = VerifyLinkToken(key, *token, config.unixMsAtZero + h.now);
    ASSERT_TRUE(claim);
    EXPECT_EQ(claim->room, room);
    EXPECT_EQ(claim->actor, 2);
}

TEST(RoomOps, ASilentMasterIsReplacedAfterThreeSeconds) {
    Three t;
    t.h.ClearInboxes();
    for (int i = 0; i < 6; ++i) {
        // The clock is moved by hand so that bo and cy are heard at the new time before the tick
        // looks for silence. Six steps of 500 ms make the 3000 ms that ana stays silent.
        t.h.now += 500;
        t.h.service.Heard(t.bo, t.h.now);
        t.h.service.Heard(t.cy, t.h.now);
        t.h.Advance(0);
    }
    const Message* changed = t.h.Last(t.bo, OpCode::MasterChanged);
    ASSERT_TRUE(changed);
    EXPECT_EQ(Param(*changed, param::kNewMaster), Value(2));
    // ana loses the role but not her place: she is still a member and is told of the change.
    EXPECT_TRUE(t.h.Last(t.ana, OpCode::MasterChanged));
    EXPECT_EQ(t.h.service.FindRoom(t.room)->Master(), 2);
}

TEST(RoomOps, AFloodIsKickedWhileAnotherRoomsTrafficGoesOn) {
    ServiceHarness h;
    const SessionId flooder = h.Greet("F");
    const SessionId mate = h.Greet("M");
    const SessionId calm = h.Greet("C");
    const std::string noisy = h.Create(flooder);
    h.Join(mate, noisy);
    h.Create(calm);
    int sent = 0;
    // The clock stands still, so no allowance can build up again between writes. The bound of 1000
    // ends the loop even if the kick never comes.
    for (; sent < 1000 && !h.Ended(flooder, SessionEnd::Kicked); ++sent)
        h.Send(flooder, OpCode::SetProperties, SetProps(1, Props({{"plrrdy", Value(true)}})));
    EXPECT_TRUE(h.Ended(flooder, SessionEnd::Kicked));
    EXPECT_LT(sent, 200);
    EXPECT_GE(h.Of(flooder, OpCode::PropertiesChanged).size(), 40u) << "the legitimate burst went through";
    EXPECT_EQ(h.log.Count("kicked: sustained flood of SetProperties"), 1u);
    // A round start's burst in the other room meets no limit.
    h.ClearInboxes();
    // Sent at the same moment as the flood, so a limit shared between sessions or rooms would show
    // here.
    for (int i = 0; i < 10; ++i) h.Send(calm, OpCode::SetProperties, SetProps(1, Props({{"plrrdy", Value(i % 2 == 0)}})));
    EXPECT_EQ(h.Of(calm, OpCode::PropertiesChanged).size(), 10u);
    EXPECT_FALSE(h.Last(calm, OpCode::OpFailed));
}

// Stands in for a transport that received bytes it could not decode and reports them to the
// service.
TEST(RoomOps, UndecodableBytesKickTheSession) {
    ServiceHarness h;
    const SessionId ana = h.Greet("Ana");
    h.service.Undecodable(ana, "string too long at offset 9");
    h.Advance(0);
    EXPECT_TRUE(h.Ended(ana, SessionEnd::Kicked));
    h.Send(ana, OpCode::JoinLobby);
    // Greet left the inbox empty, so this also shows that the kick itself sent no message.
    EXPECT_TRUE(h.Inbox(ana).empty()) << "a session being ended is not served";
}

}  // namespace
}  // namespace kestrel::rooms::test
