#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rooms/ops/ParamKey.h"
#include "rooms/ops/RoomRefusal.h"
#include "rooms/protocol/Table.h"
#include "rooms/server/Actor.h"
#include "rooms/server/NetObject.h"
#include "rooms/server/Outbound.h"
#include "rooms/server/WritePolicy.h"

namespace kestrel::rooms {

struct RoomOptions {
    std::int32_t maxPlayers = 10;
    bool open = true;
    bool visible = true;
    Table properties;
    std::vector<std::string> lobbyKeys;  // the properties the lobby lists, in this order
};

// One object's pose as its owner sends it.
struct Pose {
    Vec3 position;
    Quat rotation;
};

// One room's state and the single order of everything that happens in it. Each operation either
// refuses (changing nothing, appending nothing; Why() says why) or applies and appends the
// messages to send, in the order they must be sent; every event carries the next room sequence
// number. A property write is the exception: it applies the keys the policy allows and answers
// the others with PropertiesRejected.
class Room {
public:
    Room(std::string name, RoomOptions options, std::shared_ptr<const WritePolicy> policy = nullptr);

    // The joiner gets the whole snapshot, then the cached creations and buffered calls; the
    // others PlayerJoined. Actor numbers start at 1 and are never reused in this room.
    RoomRefusal Join(const std::string& nickname, Table properties, std::int32_t& actor, std::vector<Outbound>& out,
                     const std::string& linkToken = {});
    // The leaver's objects go with it; the others get PlayerLeft, naming the new master when the
    // leaver was it (the lowest number left takes over).
    RoomRefusal Leave(std::int32_t actor, std::vector<Outbound>& out);
    // target 0 is the room. Null deletes a key. Every member, the writer included (with its
    // request id), gets the keys as applied, even when a value did not change.
    RoomRefusal SetProperties(std::int32_t sender, std::int32_t target, const Table& changes, std::uint32_t requestId,
                              std::vector<Outbound>& out);
    RoomRefusal SetRoomProperties(std::int32_t sender, const Table& changes, std::vector<Outbound>& out) {
        return SetProperties(sender, 0, changes, 0, out);
    }
    RoomRefusal SetPlayerProperties(std::int32_t sender, std::int32_t target, const Table& changes, std::vector<Outbound>& out) {
        return SetProperties(sender, target, changes, 0, out);
    }
    // call holds what the callee needs (object, scene, method, arguments, buffered); the sender is
    // stamped here. Buffered calls are the master's, kept for later joiners.
    RoomRefusal RaiseCall(std::int32_t sender, CallTarget target, const Table& call, std::vector<Outbound>& out);
    // Master only; everyone is told.
    RoomRefusal SetFlags(std::int32_t sender, bool open, bool visible, std::vector<Outbound>& out);
    // Master only; the current index does nothing. Ends the buffered calls on scene identities.
    RoomRefusal LoadScene(std::int32_t sender, std::int32_t index, std::vector<Outbound>& out);
    RoomRefusal SetNickname(std::int32_t actor, const std::string& nickname, std::vector<Outbound>& out);
    RoomRefusal Instantiate(std::int32_t sender, std::int32_t netId, const std::string& templateName, const Pose& pose,
                            std::vector<Outbound>& out);
    RoomRefusal Destroy(std::int32_t sender, std::int32_t netId, std::vector<Outbound>& out);
    // The sender's object with the pose's serial: relayed unreliably to the others as it came and
    // kept as the object's latest pose; a pose older than the kept one, or for an object not
    // (yet) created, is dropped.
    RoomRefusal Transform(std::int32_t sender, const PackedPose& pose, std::vector<Outbound>& out);

    // A sign of life from a member.
    void Heard(std::int32_t actor, std::int64_t nowMs);
    // Hands the master role to the lowest member heard from lately when the master has been
    // silent for silenceMs; everyone gets MasterChanged.
    void CheckMaster(std::int64_t nowMs, std::int64_t silenceMs, std::vector<Outbound>& out);

    const std::string& Name() const { return name; }
    std::int32_t MaxPlayers() const { return maxPlayers; }
    bool IsOpen() const { return open; }
    bool IsVisible() const { return visible; }
    const Table& Properties() const { return properties; }
    const std::vector<std::string>& LobbyKeys() const { return lobbyKeys; }
    // 0 when empty.
    std::int32_t Master() const { return master; }
    const std::vector<Actor>& Actors() const { return actors; }
    const Actor* FindActor(std::int32_t number) const;
    bool Empty() const { return actors.empty(); }
    std::int64_t Seq() const { return seq; }
    std::int32_t NextActor() const { return nextActor; }
    std::optional<std::int32_t> SceneIndex() const { return sceneIndex; }
    std::int32_t SceneSeq() const { return sceneSeq; }
    const std::vector<NetObject>& Objects() const { return objects; }
    const NetObject* FindObject(std::int32_t netId) const;
    std::size_t ObjectsOf(std::int32_t owner) const;
    std::size_t BufferedCount() const { return buffered.size(); }
    // Policy state: a win was written in this round; a death report of sender naming killer.
    bool WinThisRound() const { return winThisRound; }
    bool HasKillCredit(std::int32_t sender, std::int32_t killer) const;
    // Why the last refusal happened, for the reply and the log.
    const std::string& Why() const { return why; }

private:
    Actor* Find(std::int32_t number);
    std::vector<std::int32_t> Everyone() const;
    std::vector<std::int32_t> EveryoneBut(std::int32_t actor) const;
    Message Event(std::uint16_t opCode, std::int32_t sender);
    Message Snapshot(std::int32_t you, const std::string& linkToken) const;
    void Replay(std::int32_t to, std::vector<Outbound>& out) const;
    RoomRefusal Refuse(RoomRefusal refusal, std::string reason);
    void AfterWrite(std::int32_t sender, std::int32_t target, const Table& applied);
    void DropObject(std::int32_t netId);

    std::string name;
    std::int32_t maxPlayers;
    bool open;
    bool visible;
    Table properties;
    std::vector<std::string> lobbyKeys;
    std::shared_ptr<const WritePolicy> policy;
    std::vector<Actor> actors;  // ascending numbers: joins append a number above all before
    std::int32_t nextActor = 1;
    std::int32_t master = 0;
    std::int64_t seq = 0;
    std::optional<std::int32_t> sceneIndex;
    std::int32_t sceneSeq = 0;
    std::vector<NetObject> objects;       // in creation order, so in room order
    std::vector<BufferedCall> buffered;   // in room order
    bool winThisRound = false;
    std::vector<std::pair<std::int32_t, std::int32_t>> killCredits;  // (reporter, killer)
    std::string why;
};

}  // namespace kestrel::rooms
