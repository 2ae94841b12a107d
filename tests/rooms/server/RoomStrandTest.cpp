// The room strand's objects, calls, scene and master: what late joiners replay and who hears what.
#include <gtest/gtest.h>

#include <cstdint>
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
using test::NetId;
using test::SeqOf;
using test::PoseOf;

using Actors = std::vector<std::int32_t>;

const Pose kPose{{1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};

// Pairs a room with one shared list of outgoing messages. Join and Raise clear that list first, so
// after either it holds the messages of that step alone. Tests that call the room directly clear
// it by hand before they count.
struct Strand {
    Room room{"r1", {}};
    std::vector<Outbound> out;

    // Members get actor numbers 1 to players in join order, and actor 1 is master. The list still
    // holds the last join's messages afterwards.
    Strand(int players) {
        for (int i = 0; i < players; ++i) Join();
    }
    // Every member is named "p", which the nickname test relies on. A refusal is reported with
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    std::int32_t Join() {
        std::int32_t actor = 0;
        out.clear();
        EXPECT_EQ(room.Join("p", {}, actor, out, "token"), RoomRefusal::None);
        return actor;
    }
    Table Call(std::int32_t netId, const char* method, Array args, bool buffered) {
        Table call;
        call.Set(param::kNetId, netId);
        call.Set(param::kMethod, method);
        call.Set(param::kArgs, std::move(args));
        call.Set(param::kBuffered, buffered);
        return call;
    }
    // Sends to CallTarget::All with no arguments. The refusal goes back to the caller, so the same
    // helper serves accepted and refused calls.
    RoomRefusal Raise(std::int32_t sender, std::int32_t netId, const char* method, bool buffered = false) {
        out.clear();
        return room.RaiseCall(sender, CallTarget::All, Call(netId, method, {}, buffered), out);
    }
};

TEST(RoomReplay, ALateJoinerGetsTheSnapshotThenCreationsWithTheLatestPoseThenBufferedCallsInRoomOrder) {
    Strand s(2);
    std::vector<Outbound>& out = s.out;
    // Actor 2's object is created before actor 1's, so the replay below has to follow creation
    // order and not actor number.
    ASSERT_EQ(s.room.Instantiate(2, NetId(2, 1), "player_mp", kPose, out), RoomRefusal::None);
    ASSERT_EQ(s.Raise(1, 7, "OnGameEnd", true), RoomRefusal::None);
    out.clear();
    ASSERT_EQ(s.room.Instantiate(1, NetId(1, 1), "player_mp", kPose, out), RoomRefusal::None);
    const Pose moved{{9.0f, 8.0f, 7.0f}, {0.0f, 1.0f, 0.0f, 0.0f}};
    out.clear();
    // The pose stamped 100 is stored. The one stamped 90 that follows also returns None but leaves
    // the stored pose alone, so the replay must show 9, 8, 7.
    ASSERT_EQ(s.room.Transform(2, PoseOf(1, 100, moved.position, moved.rotation), out), RoomRefusal::None);
    ASSERT_EQ(s.room.Transform(2, PoseOf(1, 90, kPose.position), out), RoomRefusal::None);  // older: dropped
    ASSERT_EQ(s.Raise(1, 7, "StartGame", true), RoomRefusal::None);
    // Kept for the master alone: a late joiner is never it.
    ASSERT_EQ(s.room.RaiseCall(1, CallTarget::MasterClient, s.Call(7, "Wave", {}, true), out), RoomRefusal::None);

    const std::int32_t late = s.Join();
    std::vector<std::uint16_t> ops;
    // The join also tells the existing members, so the list is filtered down to what is addressed
    // to the newcomer.
    for (const Outbound& item : out)
        if (item.to == Actors{late}) ops.push_back(item.message.opCode);
    // Five messages: the snapshot, two creations and two calls. "Wave" is missing because it was
    // buffered for the master.
    EXPECT_EQ(ops, (std::vector<std::uint16_t>{Op(OpCode::JoinedRoom), Op(OpCode::Instantiated), Op(OpCode::Instantiated),
                                               Op(OpCode::CallRaised), Op(OpCode::CallRaised)}));
    // Index 0 is the news to the members already present, so the snapshot is at 1, the creations
    // at 2 and 3, and the calls at 4 and 5.
    const Message& snapshot = out[1].message;
    EXPECT_EQ(Param(snapshot, param::kLinkToken), Value("token"));
    const Message& first = out[2].message;
    EXPECT_EQ(Param(first, param::kNetId), Value(NetId(2, 1)));
    EXPECT_EQ(Param(first, param::kPosition), Value(moved.position));
    EXPECT_EQ(Param(first, param::kReplayed), Value(true));
    EXPECT_EQ(first.sender, 2);
    EXPECT_EQ(Param(out[4].message, param::kMethod), Value("OnGameEnd"));
    EXPECT_EQ(Param(out[5].message, param::kMethod), Value("StartGame"));
    // Each replayed item keeps its original place, below the snapshot's.
    std::int64_t last = 0;
    // Starts just after the snapshot, which is the upper bound for each replayed number.
    for (std::size_t i = 2; i < out.size(); ++i) {
        EXPECT_GT(SeqOf(out[i].message), 0);
        EXPECT_LE(SeqOf(out[i].message), SeqOf(snapshot));
        // Order is compared within one kind of message, since replay groups creations ahead of
        // calls. If the two creations and two calls were numbered 1, 3 and 2, 4, they would be
        // replayed as 1, 3, 2, 4, which drops where the kinds meet.
        if (out[i].message.opCode == out[i - 1].message.opCode) {
            EXPECT_GT(SeqOf(out[i].message), last);
        }
        last = SeqOf(out[i].message);
    }
}

TEST(RoomObjects, TransformsGoUnreliablyToTheOthersOnlyForLiveObjectsOfTheirOwner) {
    Strand s(3);
    std::vector<Outbound>& out = s.out;
    out.clear();
    EXPECT_EQ(s.room.Transform(2, PoseOf(1, 1, kPose.position), out), RoomRefusal::NotFound);  // never ahead of the creation
    ASSERT_EQ(s.room.Instantiate(2, NetId(2, 1), "player_mp", kPose, out), RoomRefusal::None);
    // Drops the creation message, so the count of one below covers the transforms alone. It also
    // shows that actor 3's refused attempt sent nothing.
    out.clear();
    // The serial names the sender's own object: actor 3 cannot even name actor 2's.
    EXPECT_EQ(s.room.Transform(3, PoseOf(1, 2, kPose.position), out), RoomRefusal::NotFound);
    ASSERT_EQ(s.room.Transform(2, PoseOf(1, 2, kPose.position), out), RoomRefusal::None);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0].unreliable);
    EXPECT_EQ(out[0].to, (Actors{1, 3}));
    EXPECT_EQ(out[0].message.opCode, Op(OpCode::TransformSync));
    // A transform carries no room sequence: an unreliable message that may be lost takes no place
    // in the room's order.
    EXPECT_EQ(Param(out[0].message, param::kRoomSeq), Value());
    EXPECT_EQ(Param(out[0].message, param::kPose), Value(PoseOf(1, 2, kPose.position))) << "relayed as it came";
    EXPECT_EQ(out[0].message.sender, 2);
}

TEST(RoomObjects, OnlyTheOwnerDestroysAndTheBufferedCallsOnTheObjectGoWithIt) {
    Strand s(2);
    std::vector<Outbound>& out = s.out;
    ASSERT_EQ(s.room.Instantiate(1, NetId(1, 1), "player_mp", kPose, out), RoomRefusal::None);
    // The call is raised on the object's own net id, which ties its place in the buffer to the
    // object's life.
    ASSERT_EQ(s.Raise(1, NetId(1, 1), "Wave", true), RoomRefusal::None);
    EXPECT_EQ(s.room.BufferedCount(), 1u);
    out.clear();
    // Actor 2 is a member but not the owner. The single message counted below also proves that
    // this refusal sent nothing.
    EXPECT_EQ(s.room.Destroy(2, NetId(1, 1), out), RoomRefusal::PolicyRejected);
    ASSERT_EQ(s.room.Destroy(1, NetId(1, 1), out), RoomRefusal::None);
    ASSERT_EQ(out.size(), 1u);
    // The owner gets no echo of its own destroy.
    EXPECT_EQ(out[0].to, Actors{2});
    EXPECT_EQ(out[0].message.opCode, Op(OpCode::Destroyed));
    EXPECT_EQ(s.room.BufferedCount(), 0u);
    EXPECT_EQ(s.room.FindObject(NetId(1, 1)), nullptr);
}

TEST(RoomObjects, ALeaversObjectsAreDroppedAndTheNewMasterIsNamed) {
    Strand s(3);
    std::vector<Outbound>& out = s.out;
    ASSERT_EQ(s.room.Instantiate(1, NetId(1, 1), "player_mp", kPose, out), RoomRefusal::None);
    ASSERT_EQ(s.room.Instantiate(2, NetId(2, 1), "player_mp", kPose, out), RoomRefusal::None);
    out.clear();
    ASSERT_EQ(s.room.Leave(1, out), RoomRefusal::None);
    EXPECT_EQ(s.room.ObjectsOf(1), 0u);
    EXPECT_EQ(s.room.ObjectsOf(2), 1u);
    // One message covers the whole departure. The dropped object gets no Destroyed message of its
    // own.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(Param(out[0].message, param::kNewMaster), Value(2));
    const std::int32_t late = s.Join();
    std::size_t replayed = 0;
    for (const Outbound& item : out)
        if (item.to == Actors{late} && item.message.opCode == Op(OpCode::Instantiated)) ++replayed;
    // Actor 2's object is the one left to replay; the leaver's is gone from the room.
    EXPECT_EQ(replayed, 1u);
}

TEST(RoomCalls, BufferedCallsAreTheMastersUpToTheLimitAndSceneOnesEndWithTheNextScene) {
    Strand s(2);
    // Refused before anything is stored, so the master's count below starts from an empty buffer.
    EXPECT_EQ(s.Raise(2, 7, "Wave", true), RoomRefusal::NotMaster);
    // Passes 0 to 31 fill the buffer with 32 calls, and the 33rd buffered call is refused.
    for (int i = 0; i < 32; ++i) ASSERT_EQ(s.Raise(1, 7, "Wave", true), RoomRefusal::None) << i;
    EXPECT_EQ(s.Raise(1, 7, "Wave", true), RoomRefusal::PolicyRejected);
    EXPECT_EQ(s.Raise(1, 7, "Wave", false), RoomRefusal::None);  // unbuffered still goes
    s.out.clear();
    // Net id 7 belongs to no object created here, so the new scene clears these calls and the
    // count goes from 32 to 0.
    ASSERT_EQ(s.room.LoadScene(1, 3, s.out), RoomRefusal::None);
    EXPECT_EQ(s.room.BufferedCount(), 0u);
}

TEST(RoomScene, TheMasterLoadsASceneForEveryoneAndTheCurrentIndexDoesNothing) {
    Strand s(2);
    std::vector<Outbound>& out = s.out;
    out.clear();
    EXPECT_EQ(s.room.LoadScene(2, 3, out), RoomRefusal::NotMaster);
    ASSERT_EQ(s.room.LoadScene(1, 3, out), RoomRefusal::None);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].to, (Actors{1, 2}));
    EXPECT_EQ(Param(out[0].message, param::kSceneIndex), Value(3));
    EXPECT_EQ(Param(out[0].message, param::kSceneSeq), Value(1));
    // Loading index 3 again succeeds, yet it must add no message and use no sequence number. The
    // list is deliberately not cleared, so its size stays 1.
    const std::int64_t seq = s.room.Seq();
    ASSERT_EQ(s.room.LoadScene(1, 3, out), RoomRefusal::None);
    EXPECT_EQ(out.size(), 1u);
    EXPECT_EQ(s.room.Seq(), seq);
    ASSERT_EQ(s.room.LoadScene(1, 4, out), RoomRefusal::None);
    // The scene counter moves once per real change: 3 gives 1, the repeat gives nothing, 4 gives
    // 2.
    EXPECT_EQ(Param(out.back().message, param::kSceneSeq), Value(2));
    const std::int32_t late = s.Join();
    // With nothing to replay, the snapshot is the second and last message, so both branches pick
    // the same one.
    const Message& snapshot = out.back().to == Actors{late} ? out.back().message : out[1].message;
    EXPECT_EQ(Param(snapshot, param::kSceneIndex), Value(4));
    EXPECT_EQ(Param(snapshot, param::kSceneSeq), Value(2));
}

TEST(RoomMaster, ASilentMasterIsReplacedByTheLowestMemberStillHeard) {
    Strand s(3);
    std::vector<Outbound>& out = s.out;
    for (std::int32_t actor : {1, 2, 3}) s.room.Heard(actor, 0);
    out.clear();
    // At 2999 the master, last heard at 0, has been silent for less than the 3000 limit and keeps
    // its place.
    s.room.CheckMaster(2999, 3000, out);
    EXPECT_TRUE(out.empty());
    s.room.Heard(3, 2500);  // 2 went quiet too
    // At 3500 actors 1 and 2 have been silent for 3500 and actor 3 for 1000. Actor 2 is therefore
    // passed over despite its lower number.
    s.room.CheckMaster(3500, 3000, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].message.opCode, Op(OpCode::MasterChanged));
    EXPECT_EQ(Param(out[0].message, param::kNewMaster), Value(3));
    // The silent master is still a member, so it is told as well.
    EXPECT_EQ(out[0].to, (Actors{1, 2, 3}));
    EXPECT_EQ(s.room.Master(), 3);
    out.clear();
    // Actor 3 was last heard at 2500, so it has now been silent for 6500, and the others for
    // longer.
    s.room.CheckMaster(9000, 3000, out);  // everyone silent: nobody better to hand over to
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(s.room.Master(), 3);
}

TEST(RoomNickname, AChangeReachesEveryMemberAndTheSameNameSendsNothing) {
    Strand s(2);
    s.out.clear();
    // "p" is the name Strand gave at the join, so nothing changes and nobody is told.
    ASSERT_EQ(s.room.SetNickname(2, "p", s.out), RoomRefusal::None);
    EXPECT_TRUE(s.out.empty());
    ASSERT_EQ(s.room.SetNickname(2, "Zed", s.out), RoomRefusal::None);
    ASSERT_EQ(s.out.size(), 1u);
    // The member who changed its name is among the receivers.
    EXPECT_EQ(s.out[0].to, (Actors{1, 2}));
    EXPECT_EQ(Param(s.out[0].message, param::kNickname), Value("Zed"));
    EXPECT_EQ(s.room.FindActor(2)->nickname, "Zed");
}

}  // namespace
}  // namespace kestrel::rooms
