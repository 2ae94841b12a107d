/*
 * Turns each client operation into changes of one room's in-memory state and messages appended to
 * the caller's out vector; sending them is left to the caller. Operations check first (membership,
 * role, policy), then change state, and call Event once no refusal is possible, because Event uses
 * up a sequence number. Join stores creations and buffered calls' recipients-to-be nothing new: it
 * replays what Instantiate and RaiseCall kept, while DropObject and LoadScene prune it. RaiseCall
 * and AfterWrite maintain the kill credits and win flag that a policy check can read from the
 * room. Nothing here locks, so calls on one room must be serialised by the caller.
 */
#include "rooms/server/Room.h"

#include <algorithm>
#include <utility>

#include "rooms/ops/OpCode.h"
#include "rooms/protocol/Limits.h"
#include "rooms/server/PolicyChecks.h"

namespace kestrel::rooms {
namespace {

constexpr std::uint16_t Op(OpCode code) {
    return static_cast<std::uint16_t>(code);
}

// A reporter keeps few pending kill credits: one per death report, consumed by the write.
constexpr std::size_t kMaxKillCredits = 8;

// Null marks a deletion and is never stored through this path, so a lookup that finds nothing also
// covers a deleted key.
void ApplyTo(Table& target, const Table& changes) {
    for (const TableEntry& entry : changes) {
        if (entry.value.IsNull()) {
            target.Erase(entry.key);
        } else {
            target.Set(entry.key, entry.value);
        }
    }
}

// Applies changes, or refuses before changing anything when the table would outgrow its limits.
bool Apply(Table& target, const Table& changes, std::size_t maxEntries, std::size_t maxBytes) {
    // The limits apply to the result, not to the change, so the write is tried on a copy. With
    // maxEntries 3, a full table of 3 keys still takes a write that deletes one key and adds
    // another, as the copy ends at 3 again.
    Table after = target;
    ApplyTo(after, changes);
    // A table exactly at a limit passes. WireBytesBound is an upper bound, so a table can be
    // refused a little before its real wire size reaches maxBytes.
    if (after.Size() > maxEntries || WireBytesBound(after) > maxBytes) return false;
    target = std::move(after);
    return true;
}

// Rooms built without a policy share this one default-constructed instance, so the policy member
// is never null and is dereferenced without a test.
const std::shared_ptr<const WritePolicy>& DefaultPolicy() {
    static const std::shared_ptr<const WritePolicy> policy = std::make_shared<const WritePolicy>();
    return policy;
}

// Only a stored bool that is false counts; a missing value or one of another type gives false
// here.
bool IsFalse(const Value* value) {
    const auto* flag = value ? value->As<bool>() : nullptr;
    return flag && !*flag;
}

}  // namespace

// Inside the initialisers, name and policy mean the parameters, not the members. The room starts
// without members and with master 0 until the first Join.
Room::Room(std::string name, RoomOptions options, std::shared_ptr<const WritePolicy> policy)
    : name(std::move(name)),
      maxPlayers(options.maxPlayers),
      open(options.open),
      visible(options.visible),
      properties(std::move(options.properties)),
      lobbyKeys(std::move(options.lobbyKeys)),
      policy(policy ? std::move(policy) : DefaultPolicy()) {}

// The pointer goes into the actors vector, so it must not be kept across a Join or Leave.
const Actor* Room::FindActor(std::int32_t number) const {
    auto it = std::find_if(actors.begin(), actors.end(), [&](const Actor& a) { return a.number == number; });
    return it == actors.end() ? nullptr : &*it;
}

// Reuses the const search. Casting const away is well defined because this method runs on a
// non-const Room, whose actors are not const either.
Actor* Room::Find(std::int32_t number) {
    return const_cast<Actor*>(std::as_const(*this).FindActor(number));
}

// The pointer goes into the objects vector and is invalid after an Instantiate or a DropObject.
const NetObject* Room::FindObject(std::int32_t netId) const {
    auto it = std::find_if(objects.begin(), objects.end(), [&](const NetObject& o) { return o.netId == netId; });
    return it == objects.end() ? nullptr : &*it;
}

// Counted from the list each time, so there is no separate counter to keep in step when objects
// go.
std::size_t Room::ObjectsOf(std::int32_t owner) const {
    return static_cast<std::size_t>(std::count_if(objects.begin(), objects.end(), [&](const NetObject& o) { return o.owner == owner; }));
}

// The order of the pair matters: (2, 5) means that 2 reported being killed by 5 and says nothing
// about (5, 2). Several equal credits may be pending; AfterWrite uses them up one at a time.
bool Room::HasKillCredit(std::int32_t sender, std::int32_t killer) const {
    return std::find(killCredits.begin(), killCredits.end(), std::make_pair(sender, killer)) != killCredits.end();
}

std::vector<std::int32_t> Room::Everyone() const {
    std::vector<std::int32_t> to;
    to.reserve(actors.size());
    for (const Actor& actor : actors) to.push_back(actor.number);
    return to;
}

// Empty when that actor is alone in the room, so callers test the result before they queue a
// message with no recipients.
std::vector<std::int32_t> Room::EveryoneBut(std::int32_t actor) const {
    std::vector<std::int32_t> to = Everyone();
    std::erase(to, actor);
    return to;
}

// The increment comes first, so the first event is number 1 and seq then holds the number of the
// latest event. Call it once per event, after the last check that can refuse: a number is spent
// even if the message ends up with no recipients. Sender 0 stands for the room itself.
Message Room::Event(std::uint16_t opCode, std::int32_t sender) {
    Message message;
    message.opCode = opCode;
    message.sender = sender;
    message.params.Set(param::kRoomSeq, ++seq);
    return message;
}

// Success does not clear the reason, so Why() belongs to an operation only if that operation
// returned something other than None.
RoomRefusal Room::Refuse(RoomRefusal refusal, std::string reason) {
    why = std::move(reason);
    return refusal;
}

// Carries the current sequence number instead of taking a new one: it tells the joiner which
// events the state already includes.
Message Room::Snapshot(std::int32_t you, const std::string& linkToken) const {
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
    // Sent only after a scene was loaded, so that no scene yet differs from scene index 0.
    if (sceneIndex) {
        message.params.Set(param::kSceneIndex, *sceneIndex);
        message.params.Set(param::kSceneSeq, sceneSeq);
    }
    if (!linkToken.empty()) message.params.Set(param::kLinkToken, linkToken);
    return message;
}

// Creations go out before calls, so a replayed call on an object finds that object already
// created.
void Room::Replay(std::int32_t to, std::vector<Outbound>& out) const {
    for (const NetObject& object : objects) {
        Message created;
        created.opCode = Op(OpCode::Instantiated);
        created.sender = object.owner;
        // The number is the one the creation got when it happened, while position and rotation are
        // the latest that Transform kept. An object created as event 7 and replayed after a
        // snapshot at 12 still says 7; the replayed flag tells it from a new event.
        created.params.Set(param::kRoomSeq, object.seq);
        created.params.Set(param::kNetId, object.netId);
        created.params.Set(param::kTemplate, object.templateName);
        created.params.Set(param::kPosition, object.position);
        created.params.Set(param::kRotation, object.rotation);
        created.params.Set(param::kReplayed, true);
        out.push_back({{to}, std::move(created)});
    }
    for (const BufferedCall& call : buffered) {
        if (call.forMasterOnly) continue;
        // Marked on a copy, since the buffered original serves the next joiner too.
        Message raised = call.raised;
        raised.params.Set(param::kReplayed, true);
        out.push_back({{to}, std::move(raised)});
    }
}

// All refusals come before the first change, so on refusal the caller's actor variable keeps its
// old value.
RoomRefusal Room::Join(const std::string& nickname, Table playerProperties, std::int32_t& actor, std::vector<Outbound>& out,
                       const std::string& linkToken) {
    if (!open) return Refuse(RoomRefusal::Closed, "room closed");
    if (static_cast<std::int32_t>(actors.size()) >= maxPlayers) return Refuse(RoomRefusal::Full, "room full");
    if (playerProperties.Size() > policy->maxKeysPerTable || WireBytesBound(playerProperties) > policy->maxPlayerTableBytes)
        return Refuse(RoomRefusal::TooManyKeys, "too many keys");
    actor = nextActor++;
    // Master is 0 only while the room is empty, so the first to enter takes the role.
    if (master == 0) master = actor;
    // The event is numbered before the snapshot is built. With seq at 4, PlayerJoined gets 5, the
    // snapshot also says 5 and already lists the joiner, and the next event the joiner sees is 6.
    Message joined = Event(Op(OpCode::PlayerJoined), actor);
    joined.params.Set(param::kActor, actor);
    joined.params.Set(param::kNickname, nickname);
    // Must stay ahead of the push_back below, which moves the properties away.
    joined.params.Set(param::kProperties, playerProperties);
    actors.push_back({actor, nickname, std::move(playerProperties), 0});
    if (actors.size() > 1) out.push_back({EveryoneBut(actor), std::move(joined)});
    out.push_back({{actor}, Snapshot(actor, linkToken)});
    Replay(actor, out);
    return RoomRefusal::None;
}

// Both lists have to lose the id together; a call left in buffered would be replayed to joiners
// who never get the object, and would keep counting toward maxBufferedCalls.
void Room::DropObject(std::int32_t netId) {
    std::erase_if(objects, [&](const NetObject& o) { return o.netId == netId; });
    std::erase_if(buffered, [&](const BufferedCall& c) { return c.netId == netId; });
}

RoomRefusal Room::Leave(std::int32_t actor, std::vector<Outbound>& out) {
    if (!FindActor(actor)) return Refuse(RoomRefusal::NotMember, "not a member");
    // The leaver is removed first, so that the choice of a new master and the recipient list below
    // cover only those who stay.
    std::erase_if(actors, [&](const Actor& a) { return a.number == actor; });
    // The clients destroy the leaver's objects on PlayerLeft; the cache forgets them here.
    std::vector<std::int32_t> gone;
    // The ids are collected first because DropObject erases from objects, which would invalidate
    // this loop.
    for (const NetObject& object : objects)
        if (object.owner == actor) gone.push_back(object.netId);
    for (std::int32_t netId : gone) DropObject(netId);
    // Actor numbers are not reused, so a credit naming the leaver on either side could no longer
    // be spent and would only take up space under the cap.
    std::erase_if(killCredits, [&](const auto& credit) { return credit.first == actor || credit.second == actor; });
    Message left = Event(Op(OpCode::PlayerLeft), actor);
    left.params.Set(param::kActor, actor);
    if (master == actor) {
        // The list is ascending, so the front is the lowest number: when 1 leaves members 1, 3 and
        // 5, the role goes to 3. Unlike CheckMaster, this does not look at when that member was
        // last heard.
        master = actors.empty() ? 0 : actors.front().number;
        if (master != 0) left.params.Set(param::kNewMaster, master);
    }
    if (!actors.empty()) out.push_back({Everyone(), std::move(left)});
    return RoomRefusal::None;
}

// Runs after the table has changed and sees only the applied keys, so a refused key never touches
// the round state.
void Room::AfterWrite(std::int32_t sender, std::int32_t target, const Table& applied) {
    if (!policy->enabled) return;
    for (const TableEntry& entry : applied) {
        const KeyRule* rule = FindKeyRule(*policy, target == 0, entry.key);
        if (!rule) continue;
        // The next round starts when the round end is written false.
        if (target == 0 && rule->key == "rndend" && IsFalse(&entry.value)) winThisRound = false;
        // Entries are handled in table order, so if one write both clears rndend and sets a win
        // count, the later entry decides the flag.
        if (rule->writers == KeyWriters::WinCount) winThisRound = true;
        // One write uses up one credit: with (2, 5) pending twice, 2 raising the kill count of 5
        // leaves one. Writing one's own count uses none.
        if (rule->writers == KeyWriters::KillCount && target != sender) {
            auto it = std::find(killCredits.begin(), killCredits.end(), std::make_pair(sender, target));
            if (it != killCredits.end()) killCredits.erase(it);
        }
    }
}

// Keys are judged one by one but applied as a group: the accepted ones all go in, or none do if
// the table would outgrow its limits. One request can thus produce both PropertiesChanged and
// PropertiesRejected.
RoomRefusal Room::SetProperties(std::int32_t sender, std::int32_t target, const Table& changes, std::uint32_t requestId,
                                std::vector<Outbound>& out) {
    if (!FindActor(sender)) return Refuse(RoomRefusal::NotMember, "not a member");
    Actor* player = target == 0 ? nullptr : Find(target);
    if (target != 0 && !player) return Refuse(RoomRefusal::UnknownActor, "no such actor");
    if (changes.Size() > policy->maxKeysPerTable) return Refuse(RoomRefusal::TooManyKeys, "too many keys");
    // The reference holds for the whole method because no member is added or removed here.
    Table& current = target == 0 ? properties : player->properties;
    Table applied;
    Table refused;
    std::string reasons;
    for (const TableEntry& entry : changes) {
        KeyVerdict verdict = CheckPropertyWrite(*policy, *this, sender, target, entry);
        if (verdict.accepted) {
            applied.Set(entry.key, std::move(verdict.applied));
            continue;
        }
        const Value* now = current.Find(entry.key);
        // The writer gets back the value the server holds, so it can undo its own: if it wrote 9
        // where the server keeps 4, it receives 4. Null means that the key does not exist.
        refused.Set(entry.key, now ? *now : Value());
        reasons += (reasons.empty() ? "" : "; ") + verdict.reason;
    }
    const std::size_t maxBytes = target == 0 ? policy->maxRoomTableBytes : policy->maxPlayerTableBytes;
    // On failure current is untouched, so the lookups below still read the old values, and each
    // key accepted earlier becomes a refused one.
    if (!Apply(current, applied, policy->maxKeysPerTable, maxBytes)) {
        for (const TableEntry& entry : applied) {
            const Value* now = current.Find(entry.key);
            refused.Set(entry.key, now ? *now : Value());
        }
        applied.Clear();
        reasons += std::string(reasons.empty() ? "" : "; ") + "table too large";
    }
    if (!applied.Empty()) {
        AfterWrite(sender, target, applied);
        Message changed = Event(Op(OpCode::PropertiesChanged), sender);
        changed.params.Set(param::kTargetActor, target);
        changed.params.Set(param::kProperties, std::move(applied));
        // Copied before the request id is set, so only the writer sees that id. Both copies share
        // one sequence number, as they are the same event.
        Message echo = changed;
        echo.requestId = requestId;
        std::vector<std::int32_t> others = EveryoneBut(sender);
        if (!others.empty()) out.push_back({std::move(others), std::move(changed)});
        out.push_back({{sender}, std::move(echo)});
    }
    if (!refused.Empty()) {
        // Only the writer hears of it, so it carries no room sequence number.
        Message rejected;
        rejected.opCode = Op(OpCode::PropertiesRejected);
        rejected.requestId = requestId;
        rejected.params.Set(param::kTargetActor, target);
        rejected.params.Set(param::kProperties, std::move(refused));
        rejected.params.Set(param::kMessage, reasons);
        out.push_back({{sender}, std::move(rejected)});
    }
    // None even when each key was refused; that outcome travels in PropertiesRejected, not in the
    // return value.
    return RoomRefusal::None;
}

// Relays a call to the other members or to the master, and keeps it for later joiners when it is
// buffered.
RoomRefusal Room::RaiseCall(std::int32_t sender, CallTarget target, const Table& call, std::vector<Outbound>& out) {
    if (!FindActor(sender)) return Refuse(RoomRefusal::NotMember, "not a member");
    const Value* netIdValue = call.Find(TableKey(int{param::kNetId}));
    const Value* methodValue = call.Find(TableKey(int{param::kMethod}));
    const Value* argsValue = call.Find(TableKey(int{param::kArgs}));
    const Value* bufferedValue = call.Find(TableKey(int{param::kBuffered}));
    // A missing parameter or one of the wrong type is not refused here. It falls back to id 0, an
    // empty method, no arguments or not buffered, and CheckCall judges the call with those values.
    const std::int32_t netId = netIdValue && netIdValue->As<std::int32_t>() ? *netIdValue->As<std::int32_t>() : 0;
    // Static because method and args below are references, which must not bind to a temporary
    // chosen by the conditional.
    static const std::string kNoMethod;
    static const Array kNoArgs;
    const std::string& method = methodValue && methodValue->As<std::string>() ? *methodValue->As<std::string>() : kNoMethod;
    const Array& args = argsValue && argsValue->As<Array>() ? *argsValue->As<Array>() : kNoArgs;
    const bool keep = bufferedValue && bufferedValue->As<bool>() && *bufferedValue->As<bool>();
    if (auto fault = CheckCall(*policy, *this, sender, method, netId, args)) return Refuse(RoomRefusal::PolicyRejected, *fault);
    if (keep && sender != master) return Refuse(RoomRefusal::NotMaster, "buffered calls are the master's");
    // Ids with owner 0 belong to the scene and have no entry in objects. Other ids must exist,
    // because such a buffered call is removed only when its object is dropped.
    if (keep && NetIdOwner(netId) != 0 && !FindObject(netId)) return Refuse(RoomRefusal::PolicyRejected, "buffered call on no object");
    if (keep && buffered.size() >= policy->maxBufferedCalls) return Refuse(RoomRefusal::PolicyRejected, "too many buffered calls");

    Message raised = Event(Op(OpCode::CallRaised), sender);
    // The caller's own room sequence entry is skipped, or it would overwrite the number Event has
    // just stamped.
    for (const TableEntry& entry : call) {
        if (!(entry.key == TableKey(int{param::kRoomSeq}))) raised.params.Set(entry.key, entry.value);
    }
    // Only a report the policy checked (killed = sender) earns the reporter a kill to give.
    const bool checkedDeath = policy->enabled && std::any_of(policy->calls.begin(), policy->calls.end(), [&](const CallRule& rule) {
        return rule.method == method && rule.check == CallCheck::DeathReport;
    });
    // The first argument names the killer; if it is absent or not an int32, the call still goes
    // out but earns no credit.
    const std::int32_t* killer = checkedDeath && !args.empty() ? args[0].As<std::int32_t>() : nullptr;
    if (killer) {
        // The reporter may now raise that killer's kill count once.
        if (*killer != -1 && *killer != sender) {
            // The cap covers the whole list and grows with the room: 3 members allow 24 pending
            // credits, and the next one pushes out the oldest, which is at the front. With at
            // least the sender present the cap is 8 or more, so the list is not empty here.
            if (killCredits.size() >= kMaxKillCredits * actors.size()) killCredits.erase(killCredits.begin());
            killCredits.emplace_back(sender, *killer);
        }
    }
    // Stored before the move below, with its original sender and sequence number, which Replay
    // passes on unchanged.
    if (keep) buffered.push_back({netId, target == CallTarget::MasterClient, raised});
    // All has already run on the caller; a master calling itself gets its own call back.
    std::vector<std::int32_t> to = target == CallTarget::MasterClient ? std::vector<std::int32_t>{master} : EveryoneBut(sender);
    if (!to.empty()) out.push_back({std::move(to), std::move(raised)});
    return RoomRefusal::None;
}

// Does not compare with the old flags, so setting the same values still produces an event. A
// closed room refuses Join; visible is only stored and passed on here.
RoomRefusal Room::SetFlags(std::int32_t sender, bool newOpen, bool newVisible, std::vector<Outbound>& out) {
    if (!FindActor(sender)) return Refuse(RoomRefusal::NotMember, "not a member");
    if (sender != master) return Refuse(RoomRefusal::NotMaster, "room flags are the master's");
    open = newOpen;
    visible = newVisible;
    Message flags = Event(Op(OpCode::RoomFlagsChanged), sender);
    flags.params.Set(param::kOpen, open);
    flags.params.Set(param::kVisible, visible);
    out.push_back({Everyone(), std::move(flags)});
    return RoomRefusal::None;
}

RoomRefusal Room::LoadScene(std::int32_t sender, std::int32_t index, std::vector<Outbound>& out) {
    if (!FindActor(sender)) return Refuse(RoomRefusal::NotMember, "not a member");
    if (sender != master) return Refuse(RoomRefusal::NotMaster, "loading a scene is the master's");
    if (sceneIndex == index) return RoomRefusal::None;  // the launch rule fires repeatedly
    sceneIndex = index;
    // Counts actual changes, so returning to a scene is distinguishable: loading 2, then 3, then 2
    // again gives 1, 2 and 3.
    ++sceneSeq;
    // Calls on members' objects stay, since those objects outlive the scene change; DropObject
    // ends them.
    std::erase_if(buffered, [](const BufferedCall& c) { return NetIdOwner(c.netId) == 0; });
    Message change = Event(Op(OpCode::SceneChange), sender);
    change.params.Set(param::kSceneIndex, index);
    change.params.Set(param::kSceneSeq, sceneSeq);
    out.push_back({Everyone(), std::move(change)});
    return RoomRefusal::None;
}

RoomRefusal Room::SetNickname(std::int32_t actor, const std::string& nickname, std::vector<Outbound>& out) {
    Actor* member = Find(actor);
    if (!member) return Refuse(RoomRefusal::NotMember, "not a member");
    // An unchanged name spends no sequence number and sends nothing.
    if (member->nickname == nickname) return RoomRefusal::None;
    member->nickname = nickname;
    Message changed = Event(Op(OpCode::NicknameChanged), actor);
    changed.params.Set(param::kActor, actor);
    changed.params.Set(param::kNickname, nickname);
    out.push_back({Everyone(), std::move(changed)});
    return RoomRefusal::None;
}

RoomRefusal Room::Instantiate(std::int32_t sender, std::int32_t netId, const std::string& templateName, const Pose& pose,
                              std::vector<Outbound>& out) {
    if (!FindActor(sender)) return Refuse(RoomRefusal::NotMember, "not a member");
    // The owner is part of the id, so two members cannot claim the same one; the next check
    // catches a sender reusing its own.
    if (NetIdOwner(netId) != sender) return Refuse(RoomRefusal::PolicyRejected, "network id of another owner");
    if (FindObject(netId)) return Refuse(RoomRefusal::PolicyRejected, "network id in use");
    if (auto fault = CheckPose(*policy, pose)) return Refuse(RoomRefusal::PolicyRejected, *fault);
    if (policy->enabled) {
        const auto& allowed = policy->templates;
        if (std::find(allowed.begin(), allowed.end(), templateName) == allowed.end())
            return Refuse(RoomRefusal::PolicyRejected, "template not allowed: " + templateName);
        // Counted before the new object is added, so the limit itself can be reached: with a limit
        // of 5, the fifth is accepted and the sixth refused.
        if (ObjectsOf(sender) >= policy->maxObjectsPerActor) return Refuse(RoomRefusal::PolicyRejected, "too many live objects");
    }
    Message created = Event(Op(OpCode::Instantiated), sender);
    created.params.Set(param::kNetId, netId);
    created.params.Set(param::kTemplate, templateName);
    created.params.Set(param::kPosition, pose.position);
    created.params.Set(param::kRotation, pose.rotation);
    // seq still holds the number Event has just given this creation, so no other event may come
    // between. The empty time lets the first Transform through whatever its timestamp.
    objects.push_back({netId, sender, templateName, pose.position, pose.rotation, std::nullopt, seq});
    std::vector<std::int32_t> others = EveryoneBut(sender);
    if (!others.empty()) out.push_back({std::move(others), std::move(created)});
    return RoomRefusal::None;
}

RoomRefusal Room::Destroy(std::int32_t sender, std::int32_t netId, std::vector<Outbound>& out) {
    if (!FindActor(sender)) return Refuse(RoomRefusal::NotMember, "not a member");
    const NetObject* object = FindObject(netId);
    if (!object) return Refuse(RoomRefusal::NotFound, "no such object");
    if (object->owner != sender) return Refuse(RoomRefusal::PolicyRejected, "only the owner destroys");
    // The object pointer is invalid from here on, so the owner check has to come before.
    DropObject(netId);
    Message destroyed = Event(Op(OpCode::Destroyed), sender);
    destroyed.params.Set(param::kNetId, netId);
    std::vector<std::int32_t> others = EveryoneBut(sender);
    if (!others.empty()) out.push_back({std::move(others), std::move(destroyed)});
    return RoomRefusal::None;
}

RoomRefusal Room::Transform(std::int32_t sender, const PackedPose& packed, std::vector<Outbound>& out) {
    // The serial names one of the sender's own objects, so nobody can name another's.
    const std::int32_t netId = MakeNetId(sender, packed.serial);
    // No membership check is needed first: Leave drops a member's objects, so someone who has left
    // finds nothing here.
    auto it = std::find_if(objects.begin(), objects.end(), [&](const NetObject& o) { return o.netId == netId; });
    if (it == objects.end()) return Refuse(RoomRefusal::NotFound, "no such object");
    if (it->owner != sender) return Refuse(RoomRefusal::PolicyRejected, "only the owner moves an object");
    const Pose pose{UnpackPosition(packed), UnpackRotation(packed)};
    if (auto fault = CheckPose(*policy, pose)) return Refuse(RoomRefusal::PolicyRejected, *fault);
    // Newest only: an older pose that overtook a newer one is not relayed.
    if (it->timeMs && packed.timeMs < *it->timeMs) return RoomRefusal::None;
    it->position = pose.position;
    it->rotation = pose.rotation;
    // Kept for the age test above, which is strict: with 500 kept, a pose at 500 is taken, while
    // one at 499 is dropped with None, not as a refusal.
    it->timeMs = packed.timeMs;
    // Built without Event, so it takes no sequence number: these messages may be lost, which would
    // look like a gap in the room order. Their own timestamps order them instead.
    Message moved;
    moved.opCode = Op(OpCode::TransformSync);
    moved.sender = sender;
    moved.params.Set(param::kPose, packed);
    std::vector<std::int32_t> others = EveryoneBut(sender);
    if (!others.empty()) out.push_back({std::move(others), std::move(moved), true});
    return RoomRefusal::None;
}

void Room::Heard(std::int32_t actor, std::int64_t nowMs) {
    // Taking the maximum keeps a late report from moving the time backwards; an unknown actor is
    // ignored.
    if (Actor* member = Find(actor)) member->lastHeardMs = std::max(member->lastHeardMs, nowMs);
}

// nowMs must come from the same clock as the times given to Heard, since the two are subtracted.
void Room::CheckMaster(std::int64_t nowMs, std::int64_t silenceMs, std::vector<Outbound>& out) {
    const Actor* current = FindActor(master);
    // With silenceMs 5000 and a master last heard at 10000, nothing happens at 14999 and the
    // handover is tried at 15000. An empty room has no current master and stops here.
    if (!current || nowMs - current->lastHeardMs < silenceMs) return;
    auto next = std::find_if(actors.begin(), actors.end(),
                             [&](const Actor& a) { return a.number != master && nowMs - a.lastHeardMs < silenceMs; });
    if (next == actors.end()) return;  // nobody better placed to keep the clock
    // The change lasts: a former master that is heard again does not get the role back by that
    // alone.
    master = next->number;
    Message changed = Event(Op(OpCode::MasterChanged), 0);
    changed.params.Set(param::kNewMaster, master);
    out.push_back({Everyone(), std::move(changed)});
}

}  // namespace kestrel::rooms
