// The lobby and matchmaking of the socket-free service: room lists, creation, joins by name and at
// random, partitions and statistics.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "rooms/ops/Handshake.h"
#include "tests/rooms/service/ServiceHarness.h"

namespace kestrel::rooms::test {
namespace {

// Four properties against three listed keys: "crtr" is the one that has to stay out of every lobby
// entry.
const Table kGameProps = Props({{"name", Value("Ana's")}, {"gm", Value(0)}, {"map", Value(3)}, {"crtr", Value("Ana")}});
const std::vector<std::string> kListed = {"name", "gm", "map"};

// Returns a reference, not a copy, so the message has to stay alive while the result is in use. It
// dereferences without a check, so the message must carry a room array.
const Array& Rooms(const Message& list) {
    return *Param(list, param::kRooms).As<Array>();
}

const Table& Entry(const Message& list, std::size_t i) {
    return *Rooms(list)[i].As<Table>();
}

// The clock stands at 1000 until the first Advance, so Eve's join, her full list and the changes
// that follow share one moment. After that the test follows the pace of the deltas.
TEST(Lobby, AJoinerGetsTheFullListThenCoalescedDeltasOfListedKeysOnly) {
    ServiceHarness h;
    const SessionId ana = h.Greet("Ana");
    const SessionId eve = h.Greet("Eve");
    const std::string room = h.Create(ana, kGameProps, kListed);
    h.Send(eve, OpCode::JoinLobby);
    EXPECT_EQ(h.Ops(eve), (std::vector<std::uint16_t>{Op(OpCode::JoinedLobby), Op(OpCode::RoomList), Op(OpCode::AppStats)}));
    // A copy, because the inbox it comes from is cleared further down while references into the
    // list are still in scope.
    const Message full = *h.Last(eve, OpCode::RoomList);
    EXPECT_EQ(Param(full, param::kFull), Value(true));
    ASSERT_EQ(Rooms(full).size(), 1u);
    const Table& entry = Entry(full, 0);
    EXPECT_EQ(*entry.Find(param::kRoomName), Value(room));
    EXPECT_EQ(*entry.Find(param::kPlayerCount), Value(1));
    EXPECT_EQ(*entry.Find(param::kMaxPlayers), Value(10));
    EXPECT_EQ(*entry.Find(param::kOpen), Value(true));
    const Table& listed = *entry.Find(param::kRoomProperties)->As<Table>();
    ASSERT_EQ(listed.Size(), 3u);  // no "crtr"
    std::vector<std::string> order;
    for (const TableEntry& e : listed) order.push_back(e.key.Name());
    // The names are collected in iteration order, so this checks the order of the listed keys as
    // well as which keys are there.
    EXPECT_EQ(order, kListed);
    const Table stats = h.Last(eve, OpCode::AppStats)->params;
    // Ana and Eve are both online, but only Ana sits in a room, so the two player figures differ.
    EXPECT_EQ(*stats.Find(param::kPlayersOnline), Value(2));
    EXPECT_EQ(*stats.Find(param::kRoomCount), Value(1));
    EXPECT_EQ(*stats.Find(param::kPlayersInRooms), Value(1));

    // Three changes inside one interval make one delta, sent no sooner than 250 ms after the last.
    h.ClearInboxes();
    const SessionId bo = h.Greet("Bo");
    const SessionId cy = h.Greet("Cy");
    h.Join(bo, room);
    h.Join(cy, room);
    // An empty table changes no flag, yet it is the third change after the two joins.
    h.Send(ana, OpCode::SetRoomFlags, Props({}), 0);
    h.Advance(1);
    ASSERT_EQ(h.Of(eve, OpCode::RoomList).size(), 1u);
    // The first delta went out at 1001. Cy leaves at that moment, so the change waits: at 1101
    // only 100 ms have passed, and at 1251 the 250 ms are complete.
    h.Send(cy, OpCode::LeaveRoom);
    h.Advance(100);
    EXPECT_EQ(h.Of(eve, OpCode::RoomList).size(), 1u);
    h.Advance(150);
    const auto lists = h.Of(eve, OpCode::RoomList);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(Param(lists[1], param::kFull), Value(false));
    // Ana and Bo remain: the room went from three players to two when Cy left.
    EXPECT_EQ(*Entry(lists[1], 0).Find(param::kPlayerCount), Value(2));
    h.Advance(1000);
    EXPECT_EQ(h.Of(eve, OpCode::RoomList).size(), 2u) << "nothing changed, nothing sent";
}

// Both ways out of the list are tried in one interval: the first room is hidden while Ana stays in
// it, the second loses its only player.
TEST(Lobby, ARoomThatTurnsInvisibleOrEmptyIsSentOnceAsRemoved) {
    ServiceHarness h;
    const SessionId ana = h.Greet("Ana");
    const SessionId bo = h.Greet("Bo");
    const SessionId eve = h.Greet("Eve");
    h.Send(eve, OpCode::JoinLobby);
    const std::string first = h.Create(ana, kGameProps, kListed);
    const std::string second = h.Create(bo, kGameProps, kListed);
    // 300 ms is past the 250 ms between deltas, so whatever is pending goes out in this one tick.
    h.Advance(300);
    ASSERT_EQ(Rooms(*h.Last(eve, OpCode::RoomList)).size(), 2u);
    h.Send(ana, OpCode::SetRoomFlags, Props({}), 0);  // unchanged flags still count as a change
    Table hide;
    hide.Set(param::kVisible, false);
    h.Send(ana, OpCode::SetRoomFlags, hide);
    h.Send(bo, OpCode::LeaveRoom);
    h.Advance(300);
    // This refers into Eve's inbox, so it is read before the next step can add to that inbox.
    const Message& delta = *h.Last(eve, OpCode::RoomList);
    ASSERT_EQ(Rooms(delta).size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(*Entry(delta, i).Find(param::kRemoved), Value(true));
    EXPECT_EQ(h.service.FindRoom(second), nullptr);
    // Bo was the second to be greeted, which makes him session 2 in the log.
    EXPECT_EQ(h.log.Count("room " + second + " created by session 2 (Bo)"), 1u);
    EXPECT_EQ(h.log.Count("room " + second + " removed"), 1u);
    // This empties the first room, which Eve was already told is gone when it turned invisible.
    // Her three lists are the empty full one from joining, the delta with two new rooms and the
    // delta with two removals.
    h.Send(ana, OpCode::LeaveRoom);
    h.Advance(300);
    EXPECT_EQ(h.Of(eve, OpCode::RoomList).size(), 3u) << "a room already removed is not removed again";
}

TEST(Lobby, AFullListTooLongForOneMessageComesInSeveral) {
    ServiceHarness h;
    const std::string longName(250, 'n');
    // Each room gets a session of its own, since a session already in a room may not create
    // another. The names alone come to 80 x 250 = 20000 characters, which forces the split.
    for (int i = 0; i < 80; ++i) h.Create(h.Greet("p"), Props({{"name", Value(longName)}}), {"name"});
    const SessionId eve = h.Greet("Eve");
    h.Send(eve, OpCode::JoinLobby);
    const auto lists = h.Of(eve, OpCode::RoomList);
    ASSERT_GE(lists.size(), 2u);
    std::size_t entries = 0;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        // Only the first part is marked full. The later parts look like deltas, so a client that
        // starts afresh on a full list keeps what the first part gave it.
        EXPECT_EQ(Param(lists[i], param::kFull), Value(i == 0)) << i;
        entries += Rooms(lists[i]).size();
    }
    // The parts together hold each of the 80 rooms' worth of entries, so the split loses none.
    EXPECT_EQ(entries, 80u);
}

TEST(Lobby, LeavingTheLobbyOrEnteringARoomEndsTheListsAndOnlyTheFormerSaysSo) {
    ServiceHarness h;
    const SessionId ana = h.Greet("Ana");
    const SessionId eve = h.Greet("Eve");
    h.Send(ana, OpCode::JoinLobby);
    h.Send(eve, OpCode::JoinLobby);
    // Ana is already in the lobby, so asking again is refused and does not start a second listing.
    h.Send(ana, OpCode::JoinLobby);
    EXPECT_EQ(Param(*h.Last(ana, OpCode::OpFailed), param::kCode), Value(static_cast<std::int32_t>(RoomRefusal::NotAllowedInState)));
    h.Send(eve, OpCode::LeaveLobby);
    EXPECT_TRUE(h.Last(eve, OpCode::LeftLobby));
    h.ClearInboxes();
    // Creating a room takes Ana out of the lobby without a LeftLobby. It is also a change to the
    // list, so the silence checked after 300 ms means that neither session is still subscribed.
    h.Create(ana, kGameProps, kListed);
    h.Advance(300);
    EXPECT_FALSE(h.Last(ana, OpCode::LeftLobby));
    EXPECT_FALSE(h.Last(ana, OpCode::RoomList));
    EXPECT_FALSE(h.Last(eve, OpCode::RoomList));
}

// One request and its expected outcome. The table is sent exactly as written, without the options
// that the harness would fill in, and a refusal of None means the room must be created.
struct CreateCase {
    const char* name;
    Table params;
    RoomRefusal refusal;
};

// Every option is checked for range or type before a room is made: seats of 0 and 33 are both out
// of range, and a flag given as a number is not taken for a bool.
TEST(Lobby, CreateRoomRefusesBadOptions) {
    Array notNames{Value(3)};
    const std::vector<CreateCase> cases = {
        {"no seats", Props({}), RoomRefusal::None},
        {"33 seats", [] { Table t; t.Set(param::kMaxPlayers, 33); return t; }(), RoomRefusal::InvalidOptions},
        {"0 seats", [] { Table t; t.Set(param::kMaxPlayers, 0); return t; }(), RoomRefusal::InvalidOptions},
        {"open as a number", [] { Table t; t.Set(param::kOpen, 1); return t; }(), RoomRefusal::InvalidOptions},
        {"lobby keys of numbers", [&] { Table t; t.Set(param::kLobbyKeys, notNames); return t; }(), RoomRefusal::InvalidOptions},
        {"a long property", [] { Table t; t.Set(param::kRoomProperties, Props({{"name", Value(std::string(300, 'n'))}})); return t; }(),
         RoomRefusal::InvalidOptions},
    };
    for (const CreateCase& c : cases) {
        // A new service for each case, so that neither rooms nor the limit on creation requests
        // carry over from the case before.
        ServiceHarness h;
        const SessionId ana = h.Greet("Ana");
        h.Send(ana, OpCode::CreateRoom, c.params, 4);
        if (c.refusal == RoomRefusal::None) {
            EXPECT_EQ(h.Ops(ana)[0], Op(OpCode::RoomCreated)) << c.name;
            EXPECT_EQ(h.Ops(ana)[1], Op(OpCode::JoinedRoom)) << c.name;
            continue;
        }
        const Message* failed = h.Last(ana, OpCode::OpFailed);
        ASSERT_TRUE(failed) << c.name;
        // The refusal carries the id of the request, which lets a client tell which of its
        // requests failed.
        EXPECT_EQ(failed->requestId, 4u) << c.name;
        EXPECT_EQ(Param(*failed, param::kCode), Value(static_cast<std::int32_t>(c.refusal))) << c.name;
        // A refused creation must leave no half-made room behind.
        EXPECT_EQ(h.service.RoomCount(), 0u) << c.name;
    }
}

// Three refusals are reached in turn with a cap of one room, which Ana's room uses up.
TEST(Lobby, CreateRoomFailsInARoomAtTheRoomCapAndWhenFlooded) {
    ServiceConfig config;
    config.maxRooms = 1;
    ServiceHarness h(config);
    const SessionId ana = h.Greet("Ana");
    const SessionId bo = h.Greet("Bo");
    h.Create(ana);
    auto code = [&](SessionId s) { return Param(*h.Last(s, OpCode::OpFailed), param::kCode); };
    // The cap is reached here too, yet the answer is NotAllowedInState: being in a room is
    // reported ahead of the server being full.
    h.Send(ana, OpCode::CreateRoom);
    EXPECT_EQ(code(ana), Value(static_cast<std::int32_t>(RoomRefusal::NotAllowedInState)));
    h.Send(bo, OpCode::CreateRoom);
    EXPECT_EQ(code(bo), Value(static_cast<std::int32_t>(RoomRefusal::ServerFull)));
    // With the one above, Bo has sent five requests without the clock moving. Only the last answer
    // is read, so the test does not fix which request is the first to be limited.
    for (int i = 0; i < 4; ++i) h.Send(bo, OpCode::CreateRoom);
    EXPECT_EQ(code(bo), Value(static_cast<std::int32_t>(RoomRefusal::RateLimited)));
    EXPECT_TRUE(h.log.Count("CreateRoom failed: RateLimited") >= 1);
}

// The step in "before" runs once the room exists and before the late player connects, and puts the
// room into the state under test.
struct JoinCase {
    const char* name;
    std::function<void(ServiceHarness&, SessionId owner, const std::string& room)> before;
    std::string room;  // empty: the one created
    RoomRefusal refusal;
};

TEST(Lobby, JoinRoomByNameFailsWhenMissingFullOrClosed) {
    const std::vector<JoinCase> cases = {
        {"open with a seat", [](ServiceHarness&, SessionId, const std::string&) {}, "", RoomRefusal::None},
        {"missing", [](ServiceHarness&, SessionId, const std::string&) {}, "r999", RoomRefusal::NotFound},
        {"closed",
         [](ServiceHarness& h, SessionId owner, const std::string&) {
             Table close;
             close.Set(param::kOpen, false);
             h.Send(owner, OpCode::SetRoomFlags, close);
         },
         "", RoomRefusal::Closed},
        {"full", [](ServiceHarness& h, SessionId, const std::string& room) { h.Join(h.Greet("Bo"), room); }, "", RoomRefusal::Full},
    };
    for (const JoinCase& c : cases) {
        ServiceHarness h;
        const SessionId ana = h.Greet("Ana");
        // Two seats, one of them Ana's, so a single extra join is enough to fill the room in the
        // "full" case.
        const std::string room = h.Create(ana, kGameProps, kListed, 2);
        c.before(h, ana, room);
        const SessionId late = h.Greet("Late");
        Table join;
        join.Set(param::kRoomName, c.room.empty() ? room : c.room);
        // Sent directly rather than through the harness's Join, which expects to get in and uses a
        // request id of its own.
        h.Send(late, OpCode::JoinRoom, join, 8);
        if (c.refusal == RoomRefusal::None) {
            EXPECT_TRUE(h.Last(late, OpCode::JoinedRoom)) << c.name;
            EXPECT_EQ(h.Last(late, OpCode::JoinedRoom)->requestId, 8u) << c.name;
            continue;
        }
        ASSERT_TRUE(h.Last(late, OpCode::OpFailed)) << c.name;
        EXPECT_EQ(Param(*h.Last(late, OpCode::OpFailed), param::kCode), Value(static_cast<std::int32_t>(c.refusal))) << c.name;
    }
}

// The two sessions differ only in app version, and each way to find a room is tried across that
// border: by name, at random and through the lobby.
TEST(Lobby, AppVersionsNeverMeet) {
    ServiceHarness h;
    const SessionId ana = h.Greet("Ana", "1");
    const SessionId bo = h.Greet("Bo", "2");
    const std::string room = h.Create(ana, kGameProps, kListed);
    Table join;
    join.Set(param::kRoomName, room);
    h.Send(bo, OpCode::JoinRoom, join);
    // The room does exist, but to Bo it is reported like a name that was never used.
    EXPECT_EQ(Param(*h.Last(bo, OpCode::OpFailed), param::kCode), Value(static_cast<std::int32_t>(RoomRefusal::NotFound)));
    h.Send(bo, OpCode::JoinRandom);
    EXPECT_EQ(Param(*h.Last(bo, OpCode::OpFailed), param::kCode), Value(static_cast<std::int32_t>(RoomRefusal::NoMatchFound)));
    h.Send(bo, OpCode::JoinLobby);
    EXPECT_TRUE(Rooms(*h.Last(bo, OpCode::RoomList)).empty());
    // Two sessions are connected, but the statistics count only Bo's own version.
    EXPECT_EQ(Param(*h.Last(bo, OpCode::AppStats), param::kPlayersOnline), Value(1));
}

// The filter for a random join. A maxPlayers of 0 sets no condition on size: the rooms here have
// 10 seats and match 0 and 10, but not 12.
Table Expect(Value map, std::int32_t maxPlayers = 0) {
    Table params;
    params.Set(param::kExpected, Props({{"map", std::move(map)}}));
    params.Set(param::kExpectedMaxPlayers, maxPlayers);
    return params;
}

// Matching comes first and ranking second. Once x and y are in, r2 and r3 tie at two players, and
// the tie goes to r2 because it was created earlier.
TEST(Matchmaking, RandomJoinMatchesListedPropertiesByTypeAndPicksTheFullestThenTheOldest) {
    ServiceHarness h;
    std::vector<std::string> names;
    std::vector<SessionId> owners;
    // r1: map 3, 1 player; r2: map 3, 2 players; r3: map 3, 2 players; r4: map 5; r5: map 3 unlisted.
    for (int i = 0; i < 5; ++i) {
        owners.push_back(h.Greet("Owner"));
        const Value map = i == 3 ? Value(5) : Value(3);
        names.push_back(h.Create(owners.back(), Props({{"map", map}}), i == 4 ? std::vector<std::string>{} : std::vector<std::string>{"map"}));
    }
    h.Join(h.Greet("x"), names[1]);
    h.Join(h.Greet("y"), names[2]);
    const SessionId joiner = h.Greet("J");
    auto joinedRoom = [&](SessionId s) { return *Param(*h.Last(s, OpCode::JoinedRoom), param::kRoomName).As<std::string>(); };
    h.Send(joiner, OpCode::JoinRandom, Expect(Value(3)));
    EXPECT_EQ(joinedRoom(joiner), names[1]) << "fullest, then oldest";
    const SessionId typed = h.Greet("T");
    // The same number as a 64-bit integer does not match a 32-bit 3, so a client has to ask with
    // the type the room was created with.
    h.Send(typed, OpCode::JoinRandom, Expect(Value(std::int64_t{3})));
    EXPECT_EQ(Param(*h.Last(typed, OpCode::OpFailed), param::kCode), Value(static_cast<std::int32_t>(RoomRefusal::NoMatchFound)));
    // The refused session is still outside a room and can ask again. The map fits this time, but
    // no room has 12 seats.
    h.Send(typed, OpCode::JoinRandom, Expect(Value(3), 12));
    EXPECT_EQ(Param(*h.Last(typed, OpCode::OpFailed), param::kCode), Value(static_cast<std::int32_t>(RoomRefusal::NoMatchFound)));
    h.Send(typed, OpCode::JoinRandom, Expect(Value(5), 10));
    EXPECT_EQ(joinedRoom(typed), names[3]);
}

// The room has the default 10 seats and Ana holds one. Nine of the 25 get in and the other 16 must
// each get a refusal.
TEST(Matchmaking, ManyRandomJoinersAtOnceNeverOverfillARoom) {
    ServiceHarness h;
    const std::string room = h.Create(h.Greet("Ana"), Props({{"map", Value(3)}}), {"map"});
    std::vector<SessionId> joiners;
    for (int i = 0; i < 25; ++i) joiners.push_back(h.Greet("j" + std::to_string(i)));
    // All 25 requests are in before any answer is read.
    for (SessionId s : joiners) {
        Message message;
        message.opCode = Op(OpCode::JoinRandom);
        message.params = Expect(Value(3));
        // Straight to the service, because the harness's Send collects the output after every
        // request and would let each answer out before the next request.
        h.service.Receive(s, message, false, h.now);
    }
    // Ticks at the same moment and collects all the answers together.
    h.Advance(0);
    int joined = 0;
    int failed = 0;
    for (SessionId s : joiners) {
        joined += h.Last(s, OpCode::JoinedRoom) ? 1 : 0;
        failed += h.Last(s, OpCode::OpFailed) ? 1 : 0;
    }
    EXPECT_EQ(joined, 9);
    EXPECT_EQ(failed, 16);
    EXPECT_EQ(h.service.FindRoom(room)->Actors().size(), 10u);
}

// Greet has already taken the first statistics away. The clock then stands at 6000, 10999 and
// 11000, and two more messages are due over those ten seconds.
TEST(Lobby, StatisticsComeEveryFiveSeconds) {
    ServiceHarness h;
    const SessionId ana = h.Greet("Ana");
    h.Advance(5000);
    h.Advance(4999);
    h.Advance(1);
    EXPECT_EQ(h.Of(ana, OpCode::AppStats).size(), 2u);
}

TEST(Lobby, AWrongHelloIsRejectedAndTheSessionEnded) {
    ServiceHarness h;
    // Opened by hand, because Greet expects an Accept and sends an app id that the service takes.
    h.service.Open(77, "127.0.0.1:1");
    Hello hello;
    hello.appId = "other";
    hello.nickname = "Ana";
    h.service.Receive(77, WriteHello(hello), false, h.now);
    h.Advance(0);
    EXPECT_EQ(h.Ops(77), std::vector<std::uint16_t>{Op(OpCode::Reject)});
    EXPECT_TRUE(h.Ended(77, SessionEnd::AuthRejected));
    // The log says session 1 although the id is 77: the service numbers sessions for the log
    // itself, in the order they open.
    EXPECT_EQ(h.log.Count("session 1 connected from 127.0.0.1:1"), 1u);
}

}  // namespace
}  // namespace kestrel::rooms::test
