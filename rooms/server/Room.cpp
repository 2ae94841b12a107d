#include "rooms/server/Room.h"

#include <algorithm>
#include <utility>

#include "rooms/ops/OpCode.h"
#include "rooms/protocol/Limits.h"

namespace kestrel::rooms {
namespace {

constexpr std::uint16_t Op(OpCode code) {
    return static_cast<std::uint16_t>(code);
}

// Applies changes, or refuses before changing anything when the table would outgrow the limit.
bool Apply(Table& target, const Table& changes) {
    std::size_t size = target.Size();
    for (const TableEntry& entry : changes) {
        const bool present = target.Contains(entry.key);
        if (entry.value.IsNull() && present) --size;
        if (!entry.value.IsNull() && !present) ++size;
    }
    if (size > Limits{}.maxTableEntries) return false;
    for (const TableEntry& entry : changes) {
        if (entry.value.IsNull()) {
            target.Erase(entry.key);
        } else {
            target.Set(entry.key, entry.value);
        }
    }
    return true;
}

}  // namespace

Room::Room(std::string name, RoomOptions options)
    : name(std::move(name)),
      maxPlayers(options.maxPlayers),
      open(options.open),
      visible(options.visible),
      properties(std::move(options.properties)) {}

const Actor* Room::FindActor(std::int32_t number) const {
    auto it = std::find_if(actors.begin(), actors.end(), [&](const Actor& a) { return a.number == number; });
    return it == actors.end() ? nullptr : &*it;
}

Actor* Room::Find(std::int32_t number) {
    return const_cast<Actor*>(std::as_const(*this).FindActor(number));
}

std::vector<std::int32_t> Room::Everyone() const {
    std::vector<std::int32_t> to;
    to.reserve(actors.size());
    for (const Actor& actor : actors) to.push_back(actor.number);
    return to;
}

std::vector<std::int32_t> Room::EveryoneBut(std::int32_t actor) const {
    std::vector<std::int32_t> to = Everyone();
    std::erase(to, actor);
    return to;
}

Message Room::Event(std::uint16_t opCode, std::int32_t sender) {
    Message message;
    message.opCode = opCode;
    message.sender = sender;
    message.params.Set(param::kRoomSeq, ++seq);
    return message;
}

Message Room::Snapshot(std::int32_t you) const {
    Message message;
    message.opCode = Op(OpCode::JoinedRoom);
    message.params.Set(param::kRoomSeq, seq);
    message.params.Set(param::kRoomName, name);
    message.params.Set(param::kYourActor, you);
    message.params.Set(param::kMaster, master);
    message.params.Set(param::kMaxPlayers, maxPlayers);
    message.params.Set(param::kOpen, open);
    message.params.Set(param::kVisible, visible);
    message.params.Set(param::kRoomProperties, properties);
    Array players;
    players.reserve(actors.size());
    for (const Actor& actor : actors) {
        Table player;
        player.Set(param::kActor, actor.number);
        player.Set(param::kNickname, actor.nickname);
        player.Set(param::kProperties, actor.properties);
        players.emplace_back(std::move(player));
    }
    message.params.Set(param::kPlayers, std::move(players));
    return message;
}

RoomRefusal Room::Join(const std::string& nickname, Table playerProperties, std::int32_t& actor, std::vector<Outbound>& out) {
    if (!open) return RoomRefusal::Closed;
    if (static_cast<std::int32_t>(actors.size()) >= maxPlayers) return RoomRefusal::Full;
    if (playerProperties.Size() > Limits{}.maxTableEntries) return RoomRefusal::TooManyKeys;
    actor = nextActor++;
    if (master == 0) master = actor;
    Message joined = Event(Op(OpCode::PlayerJoined), actor);
    joined.params.Set(param::kActor, actor);
    joined.params.Set(param::kNickname, nickname);
    joined.params.Set(param::kProperties, playerProperties);
    actors.push_back({actor, nickname, std::move(playerProperties)});
    if (actors.size() > 1) out.push_back({EveryoneBut(actor), std::move(joined)});
    out.push_back({{actor}, Snapshot(actor)});
    return RoomRefusal::None;
}

RoomRefusal Room::Leave(std::int32_t actor, std::vector<Outbound>& out) {
    if (!FindActor(actor)) return RoomRefusal::NotMember;
    std::erase_if(actors, [&](const Actor& a) { return a.number == actor; });
    Message left = Event(Op(OpCode::PlayerLeft), actor);
    left.params.Set(param::kActor, actor);
    if (master == actor) {
        master = actors.empty() ? 0 : actors.front().number;
        if (master != 0) left.params.Set(param::kNewMaster, master);
    }
    if (!actors.empty()) out.push_back({Everyone(), std::move(left)});
    return RoomRefusal::None;
}

RoomRefusal Room::SetRoomProperties(std::int32_t sender, const Table& changes, std::vector<Outbound>& out) {
    if (!FindActor(sender)) return RoomRefusal::NotMember;
    if (!Apply(properties, changes)) return RoomRefusal::TooManyKeys;
    Message changed = Event(Op(OpCode::PropertiesChanged), sender);
    changed.params.Set(param::kTargetActor, 0);
    changed.params.Set(param::kProperties, changes);
    out.push_back({Everyone(), std::move(changed)});
    return RoomRefusal::None;
}

RoomRefusal Room::SetPlayerProperties(std::int32_t sender, std::int32_t target, const Table& changes, std::vector<Outbound>& out) {
    if (!FindActor(sender)) return RoomRefusal::NotMember;
    Actor* player = Find(target);
    if (!player) return RoomRefusal::UnknownActor;
    if (!Apply(player->properties, changes)) return RoomRefusal::TooManyKeys;
    Message changed = Event(Op(OpCode::PropertiesChanged), sender);
    changed.params.Set(param::kTargetActor, target);
    changed.params.Set(param::kProperties, changes);
    out.push_back({Everyone(), std::move(changed)});
    return RoomRefusal::None;
}

RoomRefusal Room::RaiseCall(std::int32_t sender, CallTarget target, const Table& call, std::vector<Outbound>& out) {
    if (!FindActor(sender)) return RoomRefusal::NotMember;
    Message raised = Event(Op(OpCode::CallRaised), sender);
    for (const TableEntry& entry : call) {
        if (!(entry.key == TableKey(int{param::kRoomSeq}))) raised.params.Set(entry.key, entry.value);
    }
    // All has already run on the caller; a master calling itself gets its own call back.
    std::vector<std::int32_t> to = target == CallTarget::MasterClient ? std::vector<std::int32_t>{master} : EveryoneBut(sender);
    if (!to.empty()) out.push_back({std::move(to), std::move(raised)});
    return RoomRefusal::None;
}

RoomRefusal Room::SetFlags(std::int32_t sender, bool newOpen, bool newVisible, std::vector<Outbound>& out) {
    if (!FindActor(sender)) return RoomRefusal::NotMember;
    if (sender != master) return RoomRefusal::NotMaster;
    open = newOpen;
    visible = newVisible;
    Message flags = Event(Op(OpCode::RoomFlagsChanged), sender);
    flags.params.Set(param::kOpen, open);
    flags.params.Set(param::kVisible, visible);
    out.push_back({Everyone(), std::move(flags)});
    return RoomRefusal::None;
}

}  // namespace kestrel::rooms
