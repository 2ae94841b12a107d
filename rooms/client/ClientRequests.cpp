/*
 * Builds the client's requests as messages: each function sets an op code, fills in the parameters
 * and returns the result without sending it or checking its values. Several optional parameters
 * are left out when they hold their usual value, so the reader has to take a missing one as that
 * value.
 */
#include "rooms/client/ClientRequests.h"

#include "rooms/ops/OpCode.h"

namespace kestrel::rooms::request {
namespace {

Message Op(OpCode code) {
    Message message;
    message.opCode = static_cast<std::uint16_t>(code);
    return message;
}

// An object, one field of its own, and where it stands.
Message Posed(OpCode code, std::int32_t netId, std::uint8_t key, Value value, Vec3 position, Quat rotation) {
    Message m = Op(code);
    m.params.Set(param::kNetId, netId);
    m.params.Set(key, std::move(value));
    m.params.Set(param::kPosition, position);
    m.params.Set(param::kRotation, rotation);
    return m;
}

}  // namespace

// For requests that are an op code alone; it takes the raw number where Op takes the enum.
Message Empty(std::uint16_t opCode) {
    Message message;
    message.opCode = opCode;
    return message;
}

Message SetNickname(const std::string& nickname) {
    Message m = Op(OpCode::SetNickname);
    m.params.Set(param::kNickname, nickname);
    return m;
}

Message CreateRoom(const CreateRoomOptions& options) {
    Message m = Op(OpCode::CreateRoom);
    m.params.Set(param::kMaxPlayers, options.maxPlayers);
    // Only a false is written, so a room that is open and visible carries neither flag.
    if (!options.open) m.params.Set(param::kOpen, false);
    if (!options.visible) m.params.Set(param::kVisible, false);
    if (!options.properties.Empty()) m.params.Set(param::kRoomProperties, options.properties);
    if (!options.lobbyKeys.empty()) {
        // The keys become an Array of values in the order given; an empty list sends no parameter
        // at all.
        Array keys;
        for (const std::string& key : options.lobbyKeys) keys.emplace_back(key);
        m.params.Set(param::kLobbyKeys, std::move(keys));
    }
    return m;
}

Message JoinRoom(const std::string& name) {
    Message m = Op(OpCode::JoinRoom);
    m.params.Set(param::kRoomName, name);
    return m;
}

Message JoinRandom(const Table& expected, std::int32_t expectedMaxPlayers) {
    Message m = Op(OpCode::JoinRandom);
    if (!expected.Empty()) m.params.Set(param::kExpected, expected);
    // Zero is not sent, so it reads the same as stating no expected size.
    if (expectedMaxPlayers != 0) m.params.Set(param::kExpectedMaxPlayers, expectedMaxPlayers);
    return m;
}

Message SetProperties(std::int32_t targetActor, const Table& changes, std::int32_t flags) {
    Message m = Op(OpCode::SetProperties);
    m.params.Set(param::kTargetActor, targetActor);
    m.params.Set(param::kProperties, changes);
    if (flags != 0) m.params.Set(param::kFlags, flags);
    return m;
}

// Both flags are written whatever they are, unlike in CreateRoom, so one call sets the pair: to
// change one, pass the other's current value as well.
Message SetRoomFlags(bool open, bool visible) {
    Message m = Op(OpCode::SetRoomFlags);
    m.params.Set(param::kOpen, open);
    m.params.Set(param::kVisible, visible);
    return m;
}

Message LoadScene(std::int32_t sceneIndex) {
    Message m = Op(OpCode::LoadScene);
    m.params.Set(param::kSceneIndex, sceneIndex);
    return m;
}

Message RaiseCall(std::int32_t netId, std::int32_t sceneSeq, const std::string& method, CallTarget target, bool buffered,
                  const Array& args) {
    Message m = Op(OpCode::RaiseCall);
    m.params.Set(param::kNetId, netId);
    m.params.Set(param::kSceneSeq, sceneSeq);
    m.params.Set(param::kMethod, method);
    // All is the target that goes unsaid; another one travels as its enum number, so renumbering
    // CallTarget changes the messages.
    if (target != CallTarget::All) m.params.Set(param::kCallTarget, static_cast<std::int32_t>(target));
    if (buffered) m.params.Set(param::kBuffered, true);
    // Written even when empty, so a call without arguments still carries an argument list.
    m.params.Set(param::kArgs, args);
    return m;
}

Message Instantiate(std::int32_t netId, const std::string& templateName, Vec3 position, Quat rotation) {
    return Posed(OpCode::Instantiate, netId, param::kTemplate, templateName, position, rotation);
}

Message Destroy(std::int32_t netId) {
    Message m = Op(OpCode::Destroy);
    m.params.Set(param::kNetId, netId);
    return m;
}

Message TransformSync(const PackedPose& pose) {
    Message m = Op(OpCode::TransformSync);
    m.params.Set(param::kPose, pose);
    return m;
}

}  // namespace kestrel::rooms::request
