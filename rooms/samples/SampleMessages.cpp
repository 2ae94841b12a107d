/*
 * Builds fixed messages for other code to encode, decode or feed to a service. One group has
 * typical and extreme shapes and is gathered by All; the other, ClientOperations, is a list of
 * requests with real op codes and parameter keys. Nothing here is random or kept between calls, so
 * each call gives equal messages. The list's order matters, because the service drill picks
 * entries by index.
 */
#include "rooms/samples/SampleMessages.h"

#include <cstdint>
#include <limits>
#include <string>

#include "rooms/ops/OpCode.h"
#include "rooms/ops/ParamKey.h"
#include "rooms/protocol/Value.h"

namespace kestrel::rooms {

// PackPose returns an optional that is dereferenced unchecked, so the constants must stay within
// what it can pack. The quaternion is a turn of 45 degrees about y.
Message SampleMessages::Transform() {
    Message m;
    m.opCode = static_cast<std::uint16_t>(OpCode::TransformSync);
    m.sender = 3;
    // Actor 3's first object at its clock's 123456 ms.
    m.params.Set(param::kPose, *PackPose(1, 123456, Vec3{12.5f, 0.02f, -33.75f}, Quat{0.0f, 0.3826834f, 0.0f, 0.9238795f}));
    return m;
}

// A request of three numbered parameters whose middle one is a table of seven properties, mixing
// int32 and bool values under short string keys.
Message SampleMessages::PropertyTable() {
    Table props;
    props.Set("plrteam", std::int32_t{1});
    props.Set("plrrdy", true);
    props.Set("plrkls", std::int32_t{7});
    props.Set("plrdths", std::int32_t{2});
    props.Set("plrded", false);
    props.Set("plrrnk", std::int32_t{14});
    props.Set("plrgglvl", std::int32_t{3});
    Message m;
    m.opCode = 20;
    m.requestId = 901;
    m.params.Set(0, std::int32_t{5});  // target actor
    m.params.Set(1, std::move(props));
    m.params.Set(2, std::int32_t{0});  // flags
    return m;
}

// Twelve rooms, each a table with number keys that holds another table with string keys. The
// remainders vary the values from room to room: key 3 is false for rooms 0, 3, 6 and 9 and true
// for the others.
Message SampleMessages::RoomList() {
    Array rooms;
    for (int i = 0; i < 12; ++i) {
        Table listed;
        listed.Set("name", "Room " + std::to_string(i));
        listed.Set("gm", std::int32_t{i % 2});
        listed.Set("map", std::int32_t{i % 5});
        Table room;
        room.Set(0, "R" + std::to_string(1000 + i));
        room.Set(1, std::int32_t{i % 10});
        room.Set(2, std::int32_t{10});
        room.Set(3, i % 3 != 0);
        room.Set(4, true);
        room.Set(5, std::move(listed));
        // Both tables are moved into place, so neither may be used after this within the
        // iteration.
        rooms.emplace_back(std::move(room));
    }
    Message m;
    m.opCode = 130;
    m.params.Set(0, true);  // full list
    m.params.Set(1, std::move(rooms));
    return m;
}

Message SampleMessages::Rpc() {
    Message m;
    m.opCode = 30;
    m.params.Set(0, std::int32_t{2});  // netId of ShotSoundManager
    m.params.Set(1, std::int32_t{4});  // sceneSeq
    m.params.Set(2, "RPC_MakeSound");
    m.params.Set(3, std::int32_t{0});  // target All
    m.params.Set(4, false);
    // A string, a vector and a float in one array, so an encoder meets mixed types side by side.
    m.params.Set(5, Array{Value("ak_shot"), Value(Vec3{1.0f, 1.6f, -4.0f}), Value(0.8f)});
    return m;
}

// Pairs each field with a limit or an awkward value, so that a codec which narrows, normalises or
// cuts short a value shows up in a round trip.
Message SampleMessages::EveryValue() {
    Value nested = Array{Value(std::int32_t{-1})};
    // Five wraps around the first array make six nested arrays; inner and the message's own params
    // are the two levels outside them, which gives eight.
    for (int depth = 3; depth < 8; ++depth) nested = Array{nested};  // reaches depth 8
    Table inner;
    inner.Set(0, nullptr);
    inner.Set("deep", std::move(nested));
    Message m;
    m.opCode = 0xFFFF;
    m.requestId = std::numeric_limits<std::uint32_t>::max();
    m.sender = std::numeric_limits<std::int32_t>::min();
    m.params.Set(0, nullptr);
    m.params.Set(1, true);
    m.params.Set(2, false);
    m.params.Set(3, std::numeric_limits<std::int32_t>::min());
    m.params.Set(4, std::numeric_limits<std::int64_t>::max());
    // Negative zero equals 0.0f under ==, so only a comparison of bits shows whether the sign
    // survived.
    m.params.Set(5, -0.0f);
    m.params.Set(6, "");
    m.params.Set(7, std::string("z\0\xff", 3));
    // The explicit length keeps the zero byte and what follows; without it the string would end
    // after "z". The 0xff byte is also not valid UTF-8.
    m.params.Set(8, Vec3{-1.0f, 2.0f, 3.5f});
    m.params.Set(9, Quat{});
    m.params.Set(10, Array{});
    m.params.Set(11, Table{});
    m.params.Set(12, PackedPose{0xFFFF, -1, -kMaxPoseUnits, 0, kMaxPoseUnits, 0xFFE7FC00u});
    m.params.Set(255, std::move(inner));
    m.params.Set("dateBinary", std::int64_t{0x48DC2B2B5F0A1C00});
    return m;
}

// ClientOperations is not included, so callers who want those ask for them separately.
std::vector<Message> SampleMessages::All() { return {Transform(), PropertyTable(), RoomList(), Rpc(), EveryValue()}; }

}  // namespace kestrel::rooms

namespace kestrel::rooms {
namespace {

// Request id 0 is the default for operations below that are sent without an id of their own.
Message Operation(OpCode code, std::uint32_t requestId = 0) {
    Message m;
    m.opCode = static_cast<std::uint16_t>(code);
    m.requestId = requestId;
    return m;
}

}  // namespace

// ServiceDrill takes entries 3, 4, 5, 9, 10 and 11 by position: create, join, random join, scene,
// call and instantiate. Add new operations at the end, or change those indexes with the order.
std::vector<Message> SampleMessages::ClientOperations() {
    std::vector<Message> ops;
    Message nickname = Operation(OpCode::SetNickname);
    nickname.params.Set(param::kNickname, "Ana");
    ops.push_back(nickname);
    ops.push_back(Operation(OpCode::JoinLobby));
    ops.push_back(Operation(OpCode::LeaveLobby));
    Message create = Operation(OpCode::CreateRoom, 1);
    Table props;
    props.Set("name", "Ana's room");
    props.Set("gm", std::int32_t{0});
    props.Set("map", std::int32_t{3});
    props.Set("crtr", "Ana");
    create.params.Set(param::kMaxPlayers, std::int32_t{10});
    create.params.Set(param::kOpen, true);
    create.params.Set(param::kVisible, true);
    create.params.Set(param::kRoomProperties, props);
    // Names three of the four room properties; "crtr" is left out of the lobby keys.
    create.params.Set(param::kLobbyKeys, Array{Value("name"), Value("gm"), Value("map")});
    ops.push_back(create);
    Message join = Operation(OpCode::JoinRoom, 2);
    join.params.Set(param::kRoomName, "r1");
    ops.push_back(join);
    Message random = Operation(OpCode::JoinRandom, 3);
    Table expected;
    // The same map number as in the create message above, so a room made from it fits this
    // request.
    expected.Set("map", std::int32_t{3});
    random.params.Set(param::kExpected, expected);
    random.params.Set(param::kExpectedMaxPlayers, std::int32_t{0});
    ops.push_back(random);
    ops.push_back(Operation(OpCode::LeaveRoom));
    Message write = Operation(OpCode::SetProperties, 4);
    Table kills;
    kills.Set("plrkls", std::int32_t{1});
    write.params.Set(param::kTargetActor, std::int32_t{1});
    write.params.Set(param::kProperties, kills);
    write.params.Set(param::kFlags, std::int32_t{1});
    ops.push_back(write);
    Message flags = Operation(OpCode::SetRoomFlags);
    flags.params.Set(param::kOpen, false);
    flags.params.Set(param::kVisible, true);
    ops.push_back(flags);
    Message scene = Operation(OpCode::LoadScene);
    scene.params.Set(param::kSceneIndex, std::int32_t{3});
    ops.push_back(scene);
    Message death = Operation(OpCode::RaiseCall);
    death.params.Set(param::kNetId, std::int32_t{1});
    death.params.Set(param::kSceneSeq, std::int32_t{1});
    death.params.Set(param::kMethod, "OnPlayerDeath");
    death.params.Set(param::kCallTarget, std::int32_t{0});
    death.params.Set(param::kBuffered, false);
    // Where CheckCall treats a call as a death report, argument 0 is the killer and argument 1 the
    // killed, so this says that actor 1 killed actor 2, and it has to come from actor 2.
    death.params.Set(param::kArgs, Array{Value(std::int32_t{1}), Value(std::int32_t{2}), Value(true)});
    ops.push_back(death);
    Message body = Operation(OpCode::Instantiate);
    // The shift binds before the or: owner 2 in the high bits and object 2 in the low ones, 131074
    // in all.
    body.params.Set(param::kNetId, std::int32_t{2 << 16 | 2});
    body.params.Set(param::kTemplate, "player_mp");
    body.params.Set(param::kPosition, Vec3{4.0f, 0.0f, -2.0f});
    body.params.Set(param::kRotation, Quat{});
    ops.push_back(body);
    Message destroy = Operation(OpCode::Destroy);
    // Object 1 of actor 2, not the object instantiated above. The service drill creates its body
    // under this id, so there the message has a live target.
    destroy.params.Set(param::kNetId, std::int32_t{2 << 16 | 1});
    ops.push_back(destroy);
    Message move = Operation(OpCode::TransformSync);
    // The squared length is about 0.99, near enough to a unit quaternion for CheckPose.
    move.params.Set(param::kPose, *PackPose(1, 1200, Vec3{4.5f, 0.0f, -2.0f}, Quat{0.0f, 0.38f, 0.0f, 0.92f}));
    ops.push_back(move);
    return ops;
}

}  // namespace kestrel::rooms
