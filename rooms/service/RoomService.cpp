/*
 * Runs the server's message logic without touching a transport: the owner feeds in connections,
 * decoded messages, closings and ticks, and collects the results through TakeOutput. A message
 * passes Receive, then either the hello or the rate check in Admit, then OnOperation and, for work
 * inside a room, OnRoomOperation. A Room answers with messages addressed by actor number, which
 * Deliver readdresses to sessions. These pass through the shared scratch list, so it must be
 * cleared before a Room fills it and delivered before its next use. Changes the lobby shows are
 * marked at once and sent by a later Tick.
 */
#include "rooms/service/RoomService.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

#include "rooms/ops/Handshake.h"
#include "rooms/ops/OpCode.h"
#include "rooms/ops/ParamKey.h"
#include "rooms/ops/ParamReader.h"
#include "rooms/service/Matchmaking.h"
#include "rooms/service/RoomList.h"
#include "rooms/service/RoomOptionsReader.h"
#include "rooms/token/LinkToken.h"

namespace kestrel::rooms {
namespace {

constexpr std::uint16_t Op(OpCode code) {
    return static_cast<std::uint16_t>(code);
}

// Bounds a requested room name and also the template name of an Instantiate.
constexpr std::size_t kMaxRoomNameBytes = 32;
constexpr std::int32_t kMaxSceneIndex = 1024;
// The full Int32 range, for parameters where the type matters but the value has no narrower limit
// here.
constexpr std::int32_t kAnyInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kAnyIntMin = std::numeric_limits<std::int32_t>::min();

// Null means either that the key is absent or that its value has another type; callers that must
// tell these apart ask Has first, as JoinRandom does.
template <class T>
const T* Get(const Table& params, std::uint8_t key) {
    const Value* value = params.Find(TableKey(int{key}));
    return value ? value->As<T>() : nullptr;
}

bool Has(const Table& params, std::uint8_t key) {
    return params.Contains(TableKey(int{key}));
}

// The request id ties an answer to its request; messages the server sends unasked keep 0.
Message Reply(OpCode code, std::uint32_t requestId = 0) {
    Message message;
    message.opCode = Op(code);
    message.requestId = requestId;
    return message;
}

}  // namespace

// The lobby reads this->config because the parameter of the same name has been moved from by then.
// The config member therefore has to be declared before lobby.
RoomService::RoomService(ServiceConfig config, LogSink& log)
    : config(std::move(config)), log(log), lobby(this->config.roomListIntervalMs) {}

RoomService::Session* RoomService::FindSession(SessionId id) {
    auto it = sessions.find(id);
    return it == sessions.end() ? nullptr : &it->second;
}

RoomService::RoomEntry* RoomService::FindEntry(const std::string& name) {
    auto it = rooms.find(name);
    return it == rooms.end() ? nullptr : &it->second;
}

const Room* RoomService::FindRoom(const std::string& name) const {
    auto it = rooms.find(name);
    return it == rooms.end() ? nullptr : it->second.room.get();
}

// Gives text such as "session 7 (nick) in r3 as actor 2". It reads the session's current room, so
// a line about leaving must be written before the room is cleared.
std::string RoomService::Who(const Session& session) const {
    std::string who = "session " + std::to_string(session.number);
    if (!session.nickname.empty()) who += " (" + session.nickname + ")";
    if (!session.room.empty()) who += " in " + session.room + " as actor " + std::to_string(session.actor);
    return who;
}

void RoomService::Open(SessionId id, std::string_view address) {
    Session session;
    session.id = id;
    // A running number of the service's own, separate from the transport's id; it is what the log
    // lines show and what the hello's answer is given.
    session.number = nextSession++;
    session.address = std::string(address);
    const RateLimits& limits = config.rateLimits;
    session.propertiesBucket = TokenBucket(limits.properties);
    session.callsBucket = TokenBucket(limits.calls);
    session.objectsBucket = TokenBucket(limits.objects);
    session.roomsBucket = TokenBucket(limits.rooms);
    session.transformsBucket = TokenBucket(limits.transforms);
    session.otherBucket = TokenBucket(limits.other);
    session.abuseBucket = TokenBucket(limits.abuse);
    log.Write(LogLevel::Info, "session " + std::to_string(session.number) + " connected from " + session.address);
    sessions.insert_or_assign(id, std::move(session));
}

void RoomService::Receive(SessionId id, const Message& message, bool unreliable, std::int64_t nowMs) {
    Session* session = FindSession(id);
    // Ending a session only queues the request, so messages can still arrive until the binding
    // closes it. They are dropped here.
    if (!session || session->ending) return;
    if (unreliable && message.opCode != Op(OpCode::TransformSync)) return Kick(*session, "a reliable operation on the unreliable channel");
    // Until a hello is accepted, whatever arrives is handled as one, so no operation can run
    // before it.
    if (!session->accepted) return OnHello(*session, message, nowMs);
    // Comes before the rate check, so an operation refused for its rate still shows that the actor
    // is alive.
    Heard(id, nowMs);
    OnOperation(*session, message, unreliable, nowMs);
}

void RoomService::Undecodable(SessionId id, std::string_view why) {
    if (Session* session = FindSession(id); session && !session->ending) Kick(*session, "undecodable message: " + std::string(why));
}

// Runs for kicked and refused sessions too. The room and the lobby are left before the erase,
// since both steps need the session's actor, partition and id.
void RoomService::Close(SessionId id, std::string_view cause, std::int64_t nowMs) {
    Session* session = FindSession(id);
    if (!session) return;
    log.Write(LogLevel::Info, Who(*session) + " disconnected: " + std::string(cause));
    LeaveRoom(*session);
    LeaveLobby(*session);
    sessions.erase(id);
}

// Passes a sign of life to the room, which Tick later weighs against masterSilenceMs. Outside a
// room there is nothing to note.
void RoomService::Heard(SessionId id, std::int64_t nowMs) {
    Session* session = FindSession(id);
    if (!session || session->room.empty()) return;
    if (RoomEntry* entry = FindEntry(session->room)) entry->room->Heard(session->actor, nowMs);
}

// Periodic work in three parts: lobby deltas that are due, statistics on their own interval, and a
// check of each room for a silent master. Nothing here depends on being called at an exact pace,
// as each part compares times.
void RoomService::Tick(std::int64_t nowMs) {
    std::vector<Lobby::Update> updates;
    // A room that has been erased is found as null, which the lobby turns into a removal entry.
    lobby.Due(nowMs, [this](const std::string& name) { return FindRoom(name); }, updates);
    for (Lobby::Update& update : updates) SendRoomList(update.to, false, std::move(update.entries));
    if (nowMs - lastStatsMs >= config.appStatsIntervalMs) {
        lastStatsMs = nowMs;
        std::map<std::string, Message> stats;
        for (const auto& [id, session] : sessions) {
            if (!session.accepted || session.ending) continue;
            auto it = stats.find(session.partition);
            // Counting walks the sessions and rooms, so each partition's message is built once and
            // copied to its members: 200 sessions in one partition cost one count.
            if (it == stats.end()) it = stats.emplace(session.partition, AppStats(session.partition)).first;
            Send(id, it->second);
        }
    }
    for (auto& [name, entry] : rooms) {
        scratch.clear();
        entry.room->CheckMaster(nowMs, config.masterSilenceMs, scratch);
        // The room adds messages only when it has something to announce, so a non-empty list is
        // what marks the takeover.
        if (!scratch.empty()) {
            log.Write(LogLevel::Info, "room " + name + ": master silent, actor " + std::to_string(entry.room->Master()) + " takes over");
            Deliver(entry, scratch);
        }
    }
}

// Hands over what has gathered since the last call and leaves the service with empty lists.
// Swapping instead of copying also passes the callers' emptied vectors back in, so their capacity
// can be reused.
void RoomService::TakeOutput(std::vector<Delivery>& outDeliveries, std::vector<Ending>& outEndings) {
    outDeliveries.clear();
    outEndings.clear();
    std::swap(outDeliveries, deliveries);
    std::swap(outEndings, endings);
}

// The answer is queued whichever way it goes, so a refused client gets its reason as a message
// besides the ended session. On success the statistics follow the Accept, giving the client its
// first counts.
void RoomService::OnHello(Session& session, const Message& message, std::int64_t nowMs) {
    Message answer = AnswerHello(message, config.appId, session.number, nowMs);
    const bool accepted = answer.opCode == Op(OpCode::Accept);
    Send(session.id, std::move(answer));
    if (!accepted) {
        log.Write(LogLevel::Info, Who(session) + " refused at hello");
        session.ending = true;
        endings.push_back({session.id, SessionEnd::AuthRejected});
        return;
    }
    // AnswerHello has already judged this message; it is read again for the fields the session
    // keeps.
    Hello hello;
    ReadHello(message, hello);
    session.accepted = true;
    session.nickname = hello.nickname;
    // Sessions meet only inside one partition: "app/1.0" and "app/1.1" have separate lobbies,
    // rooms and counts.
    session.partition = hello.appId + "/" + hello.appVersion;
    log.Write(LogLevel::Info, Who(session) + " accepted: app " + session.partition + ", region " + hello.region);
    Send(session.id, AppStats(session.partition));
}

// Charges one token to the bucket for the kind of operation and returns whether it may run. A
// refusal costs a token of the abuse bucket as well, so short bursts are merely refused while a
// lasting flood empties it and ends the session.
bool RoomService::Admit(Session& session, std::uint16_t op, std::uint32_t requestId, std::int64_t nowMs) {
    // Operation codes without a case below, unknown ones included, share this bucket, so they are
    // limited too.
    TokenBucket* bucket = &session.otherBucket;
    switch (static_cast<OpCode>(op)) {
        case OpCode::SetProperties: bucket = &session.propertiesBucket; break;
        case OpCode::RaiseCall: bucket = &session.callsBucket; break;
        case OpCode::Instantiate:
        case OpCode::Destroy: bucket = &session.objectsBucket; break;
        case OpCode::CreateRoom:
        case OpCode::JoinRoom:
        case OpCode::JoinRandom: bucket = &session.roomsBucket; break;
        case OpCode::TransformSync: bucket = &session.transformsBucket; break;
        default: break;
    }
    if (bucket->Take(nowMs)) return true;
    if (!session.abuseBucket.Take(nowMs)) {
        Kick(session, std::string("sustained flood of ") + OpCodeName(op));
        return false;
    }
    // A refused transform gets no answer, since replying to each one would add traffic in the
    // middle of a flood.
    if (op != Op(OpCode::TransformSync)) Fail(session, op, requestId, RoomRefusal::RateLimited, "rate limited");
    return false;
}

// Handles what concerns the session itself and passes room work on. A case that finishes returns;
// a break means bad parameters or an unknown code and leads to the ErrorInfo at the end. Checks of
// the session's state come after parsing and answer with Fail instead.
void RoomService::OnOperation(Session& session, const Message& message, bool unreliable, std::int64_t nowMs) {
    if (!Admit(session, message.opCode, message.requestId, nowMs)) return;
    ParamReader reader(message.params);
    switch (static_cast<OpCode>(message.opCode)) {
        case OpCode::SetNickname: {
            reader.OnlyKeys({param::kNickname});
            const std::string nickname = reader.Text(param::kNickname, 1, kMaxNicknameChars);
            if (reader.Error()) break;
            session.nickname = nickname;
            // The room keeps its own copy of the nickname for its actors, so it is told as well
            // and its messages go to the members.
            if (RoomEntry* entry = session.room.empty() ? nullptr : FindEntry(session.room)) {
                scratch.clear();
                entry->room->SetNickname(session.actor, nickname, scratch);
                Deliver(*entry, scratch);
            }
            return;
        }
        case OpCode::JoinLobby:
            reader.OnlyKeys({});
            if (reader.Error()) break;
            // Either state blocks this, because entering a room takes the session out of the
            // lobby.
            if (session.inLobby || !session.room.empty())
                return Fail(session, message.opCode, message.requestId, RoomRefusal::NotAllowedInState, "already in the lobby or a room");
            return JoinLobby(session, message.requestId);
        case OpCode::LeaveLobby:
            reader.OnlyKeys({});
            if (reader.Error()) break;
            if (!session.inLobby) return Fail(session, message.opCode, message.requestId, RoomRefusal::NotAllowedInState, "not in the lobby");
            LeaveLobby(session);
            return Send(session.id, Reply(OpCode::LeftLobby, message.requestId));
        case OpCode::CreateRoom: return CreateRoom(session, message, nowMs);
        case OpCode::JoinRoom: return JoinRoom(session, message, nowMs);
        case OpCode::JoinRandom: return JoinRandom(session, message, nowMs);
        case OpCode::LeaveRoom:
            reader.OnlyKeys({});
            if (reader.Error()) break;
            if (session.room.empty()) return Fail(session, message.opCode, message.requestId, RoomRefusal::NotAllowedInState, "not in a room");
            // Must precede the replies: the other members' messages are queued first, and the
            // session is free to join again once LeftRoom and ConnectedToMaster reach the client.
            LeaveRoom(session);
            Send(session.id, Reply(OpCode::LeftRoom, message.requestId));
            return Send(session.id, ConnectedToMaster(nowMs));
        case OpCode::SetProperties:
        case OpCode::SetRoomFlags:
        case OpCode::LoadScene:
        case OpCode::RaiseCall:
        case OpCode::Instantiate:
        case OpCode::Destroy:
        case OpCode::TransformSync: {
            RoomEntry* entry = session.room.empty() ? nullptr : FindEntry(session.room);
            if (!entry) {
                // Only transforms get this far on the unreliable channel, and some may arrive
                // after the sender has left, so they are dropped without an error.
                if (unreliable) return;
                return Fail(session, message.opCode, message.requestId, RoomRefusal::NotMember, "not in a room");
            }
            return OnRoomOperation(session, *entry, message, nowMs);
        }
        default:
            break;
    }
    ErrorInfo(session, message.opCode, message.requestId, reader.Error() ? reader.Error()->Text() : "operation not served");
}

// Checks the shape of the parameters, lets the Room decide on the rules and hands its verdict to
// Conclude. A break means malformed parameters and ends in ErrorInfo, before the room has been
// asked anything.
void RoomService::OnRoomOperation(Session& session, RoomEntry& entry, const Message& message, std::int64_t nowMs) {
    Room& room = *entry.room;
    const Table& params = message.params;
    ParamReader reader(params);
    scratch.clear();
    RoomRefusal refusal = RoomRefusal::None;
    bool listedChange = false;
    switch (static_cast<OpCode>(message.opCode)) {
        case OpCode::SetProperties: {
            reader.OnlyKeys({param::kTargetActor, param::kProperties, param::kFlags});
            const std::int32_t target = reader.Int32(param::kTargetActor, 0, kAnyInt);
            // Checked for type and range only; the value is not used here.
            if (Has(params, param::kFlags)) reader.Int32(param::kFlags, 0, 255);
            const Table* props = Get<Table>(params, param::kProperties);
            if (reader.Error() || !props) break;
            refusal = room.SetProperties(session.actor, target, *props, message.requestId, scratch);
            for (const TableEntry& change : *props) {
                const auto& keys = room.LobbyKeys();
                // Target 0 is the room itself, and just the properties named by its lobby keys
                // appear in the list. A change to an actor's properties or to an unlisted key
                // therefore causes no delta. This is worked out even for a refused write, where
                // Conclude ignores it.
                if (target == 0 && !change.key.IsNumber() && std::find(keys.begin(), keys.end(), change.key.Name()) != keys.end())
                    listedChange = true;
            }
            return Conclude(session, entry, message, refusal, listedChange);
        }
        case OpCode::SetRoomFlags: {
            reader.OnlyKeys({param::kOpen, param::kVisible});
            // A flag left out keeps its present value, so a client can send just the one it
            // changes.
            const bool open = Has(params, param::kOpen) ? reader.Bool(param::kOpen) : room.IsOpen();
            const bool visible = Has(params, param::kVisible) ? reader.Bool(param::kVisible) : room.IsVisible();
            if (reader.Error()) break;
            refusal = room.SetFlags(session.actor, open, visible, scratch);
            // Both flags are part of a list entry, and visibility also decides whether the room is
            // listed.
            listedChange = true;
            return Conclude(session, entry, message, refusal, listedChange);
        }
        case OpCode::LoadScene: {
            reader.OnlyKeys({param::kSceneIndex});
            const std::int32_t index = reader.Int32(param::kSceneIndex, 0, kMaxSceneIndex);
            if (reader.Error()) break;
            refusal = room.LoadScene(session.actor, index, scratch);
            return Conclude(session, entry, message, refusal, listedChange);
        }
        case OpCode::RaiseCall: {
            reader.OnlyKeys({param::kNetId, param::kSceneSeq, param::kMethod, param::kCallTarget, param::kBuffered, param::kArgs});
            // These reads validate the parameters; the room receives the whole table, so results
            // other than the target are not kept.
            reader.Int32(param::kNetId, kAnyIntMin, kAnyInt);
            if (Has(params, param::kSceneSeq)) reader.Int32(param::kSceneSeq, 0, kAnyInt);
            reader.Name(param::kMethod, 1, config.policy->maxMethodBytes);
            const auto target = Has(params, param::kCallTarget) ? static_cast<CallTarget>(reader.Int32(param::kCallTarget, 0, 2)) : CallTarget::All;
            if (Has(params, param::kBuffered)) reader.Bool(param::kBuffered);
            const Array* args = Get<Array>(params, param::kArgs);
            if (reader.Error() || !args) break;
            refusal = room.RaiseCall(session.actor, target, params, scratch);
            return Conclude(session, entry, message, refusal, listedChange);
        }
        case OpCode::Instantiate: {
            reader.OnlyKeys({param::kNetId, param::kTemplate, param::kPosition, param::kRotation});
            const std::int32_t netId = reader.Int32(param::kNetId, kAnyIntMin, kAnyInt);
            const std::string templateName = reader.Name(param::kTemplate, 1, kMaxRoomNameBytes);
            const Vec3* position = Get<Vec3>(params, param::kPosition);
            const Quat* rotation = Get<Quat>(params, param::kRotation);
            // Position and rotation are fetched outside the reader, so a missing or mistyped one
            // leaves no reader error and is answered as "malformed parameters".
            if (reader.Error() || !position || !rotation) break;
            refusal = room.Instantiate(session.actor, netId, templateName, {*position, *rotation}, scratch);
            return Conclude(session, entry, message, refusal, listedChange);
        }
        case OpCode::Destroy: {
            reader.OnlyKeys({param::kNetId});
            const std::int32_t netId = reader.Int32(param::kNetId, kAnyIntMin, kAnyInt);
            if (reader.Error()) break;
            refusal = room.Destroy(session.actor, netId, scratch);
            return Conclude(session, entry, message, refusal, listedChange);
        }
        case OpCode::TransformSync: {
            reader.OnlyKeys({param::kPose});
            const PackedPose* pose = Get<PackedPose>(params, param::kPose);
            // Transforms never answer the sender, whether malformed or refused; the next one
            // replaces what was lost. Both cases are logged at Debug level, as they can be
            // frequent.
            if (reader.Error() || !pose) {
                log.Write(LogLevel::Debug, Who(session) + ": malformed TransformSync dropped");
                return;
            }
            if (room.Transform(session.actor, *pose, scratch) != RoomRefusal::None) {
                log.Write(LogLevel::Debug, Who(session) + ": TransformSync dropped: " + room.Why());
                return;
            }
            return Deliver(entry, scratch);
        }
        default:
            break;
    }
    ErrorInfo(session, message.opCode, message.requestId, reader.Error() ? reader.Error()->Text() : "malformed parameters");
}

// The common end of a room operation: a refusal is reported to the sender alone with the room's
// reason, and success sends what the room wrote to scratch. The lobby is marked only after
// success.
void RoomService::Conclude(Session& session, RoomEntry& entry, const Message& message, RoomRefusal refusal, bool listedChange) {
    if (refusal != RoomRefusal::None) return Fail(session, message.opCode, message.requestId, refusal, entry.room->Why());
    Deliver(entry, scratch);
    if (listedChange) Touch(entry);
}

// Creates the room and seats its creator in the same step, since an empty room is not meant to
// stay in the map. The options are checked before the session's state, so bad options are reported
// first.
void RoomService::CreateRoom(Session& session, const Message& message, std::int64_t nowMs) {
    RoomOptions options;
    if (auto invalid = ReadRoomOptions(message.params, *config.policy, options))
        return Fail(session, message.opCode, message.requestId, RoomRefusal::InvalidOptions, *invalid);
    if (!session.room.empty()) return Fail(session, message.opCode, message.requestId, RoomRefusal::NotAllowedInState, "already in a room");
    if (rooms.size() >= config.maxRooms) return Fail(session, message.opCode, message.requestId, RoomRefusal::ServerFull, "room cap reached");
    // Names come from a counter that is not reset, so a removed room's name is not given out again
    // and a late delta cannot be taken for a newer room.
    const std::string name = "r" + std::to_string(nextRoom);
    RoomEntry entry;
    entry.room = std::make_unique<Room>(name, std::move(options), config.policy);
    entry.partition = session.partition;
    entry.order = nextRoom++;
    // The entry must be used from its place in the map from here on, as the local one has been
    // moved from.
    RoomEntry& placed = rooms.emplace(name, std::move(entry)).first->second;
    log.Write(LogLevel::Info, "room " + name + " created by " + Who(session));
    Enter(session, placed, message, nowMs);
}

void RoomService::JoinRoom(Session& session, const Message& message, std::int64_t nowMs) {
    ParamReader reader(message.params);
    reader.OnlyKeys({param::kRoomName});
    const std::string name = reader.Name(param::kRoomName, 1, kMaxRoomNameBytes);
    if (reader.Error()) return ErrorInfo(session, message.opCode, message.requestId, reader.Error()->Text());
    if (!session.room.empty()) return Fail(session, message.opCode, message.requestId, RoomRefusal::NotAllowedInState, "already in a room");
    RoomEntry* entry = FindEntry(name);
    // A room of another partition gets the same answer as one that does not exist, so its presence
    // is not revealed.
    if (!entry || entry->partition != session.partition)
        return Fail(session, message.opCode, message.requestId, RoomRefusal::NotFound, "no room " + name);
    Enter(session, *entry, message, nowMs);
}

void RoomService::JoinRandom(Session& session, const Message& message, std::int64_t nowMs) {
    const Table& params = message.params;
    ParamReader reader(params);
    reader.OnlyKeys({param::kExpected, param::kExpectedMaxPlayers});
    const std::int32_t expectedMax = Has(params, param::kExpectedMaxPlayers) ? reader.Int32(param::kExpectedMaxPlayers, 0, kMaxRoomPlayers) : 0;
    // Stands in when no expectations are sent, which matches on size and free seats alone. A value
    // that is present but not a table gives null and is reported below.
    static const Table kNothing;
    const Table* expected = Has(params, param::kExpected) ? Get<Table>(params, param::kExpected) : &kNothing;
    if (reader.Error() || !expected)
        return ErrorInfo(session, message.opCode, message.requestId, reader.Error() ? reader.Error()->Text() : "expected must be a table");
    if (!session.room.empty()) return Fail(session, message.opCode, message.requestId, RoomRefusal::NotAllowedInState, "already in a room");
    std::vector<const RoomEntry*> candidates;
    for (const auto& [name, entry] : rooms)
        if (entry.partition == session.partition) candidates.push_back(&entry);
    // Sorted by the creation number, not the name, since as text "r10" comes before "r2".
    // PickRandomRoom needs this order to settle ties.
    std::sort(candidates.begin(), candidates.end(), [](const RoomEntry* a, const RoomEntry* b) { return a->order < b->order; });
    std::vector<const Room*> oldestFirst;
    oldestFirst.reserve(candidates.size());
    for (const RoomEntry* entry : candidates) oldestFirst.push_back(entry->room.get());
    const Room* picked = PickRandomRoom(oldestFirst, *expected, expectedMax);
    if (!picked) return Fail(session, message.opCode, message.requestId, RoomRefusal::NoMatchFound, "no room matches");
    Enter(session, *FindEntry(picked->Name()), message, nowMs);
}

// The shared last step of creating, joining and random joining. Messages are queued in a fixed
// order: RoomCreated if the room is new, then what the room wrote on the join.
void RoomService::Enter(Session& session, RoomEntry& entry, const Message& request, std::int64_t nowMs) {
    Room& room = *entry.room;
    // Issued before the join, so it is made for the number NextActor foretells; nothing else may
    // join this room in between. The expiry is in Unix time: unixMsAtZero 1000000, nowMs 5000 and
    // a lifetime of 60000 give 1065000.
    const std::string token =
        IssueLinkToken(config.linkKey, {room.Name(), room.NextActor(), config.unixMsAtZero + nowMs + config.linkTokenLifetimeMs});
    scratch.clear();
    std::int32_t actor = 0;
    const RoomRefusal refusal = room.Join(session.nickname, {}, actor, scratch, token);
    if (refusal != RoomRefusal::None) {
        Fail(session, request.opCode, request.requestId, refusal, room.Why());
        // A room just created has nobody else in it, so a failed join would leave it empty. This
        // comes after the Fail above because that uses the room's reason, and neither room nor
        // entry may be touched afterwards.
        if (room.Empty()) rooms.erase(std::string(room.Name()));
        return;
    }
    if (session.inLobby) LeaveLobby(session);  // entering a room leaves the lobby silently
    session.room = room.Name();
    session.actor = actor;
    // Has to happen before Deliver, which finds the joiner's session through this list; otherwise
    // the joiner would miss its own JoinedRoom.
    entry.members.emplace_back(actor, session.id);
    room.Heard(actor, nowMs);
    if (request.opCode == Op(OpCode::CreateRoom)) {
        Message created = Reply(OpCode::RoomCreated, request.requestId);
        created.params.Set(param::kRoomName, room.Name());
        Send(session.id, std::move(created));
    }
    // The room knows nothing of request ids, so the answer to this request is stamped here.
    for (Outbound& item : scratch)
        if (item.message.opCode == Op(OpCode::JoinedRoom)) item.message.requestId = request.requestId;
    log.Write(LogLevel::Info, Who(session) + " joined");
    Deliver(entry, scratch);
    Touch(entry);
}

// Does nothing outside a room, so Close can call it in any state. The session is cleared and taken
// off the member list before the room is told, which keeps the leaver from receiving messages
// about its own departure.
void RoomService::LeaveRoom(Session& session) {
    if (session.room.empty()) return;
    RoomEntry* entry = FindEntry(session.room);
    log.Write(LogLevel::Info, Who(session) + " left");
    const std::int32_t actor = session.actor;
    session.room.clear();
    session.actor = 0;
    if (!entry) return;
    std::erase_if(entry->members, [&](const auto& member) { return member.first == actor; });
    scratch.clear();
    entry->room->Leave(actor, scratch);
    Deliver(*entry, scratch);
    // Marked while the entry still exists; if the room is removed below, the lobby finds no room
    // under that name and sends its removal.
    Touch(*entry);
    if (entry->room->Empty()) {
        // Copied, because the room that owns the name is destroyed by the erase.
        const std::string name = entry->room->Name();
        log.Write(LogLevel::Info, "room " + name + " removed");
        rooms.erase(name);
    }
}

// The session is added to the lobby first and then gets a full list, so changes from now on reach
// it as deltas. A change already waiting may repeat what the full list showed, which merely
// replaces an entry with the same or newer data.
void RoomService::JoinLobby(Session& session, std::uint32_t requestId) {
    session.inLobby = true;
    lobby.Enter(session.partition, session.id);
    Send(session.id, Reply(OpCode::JoinedLobby, requestId));
    std::vector<const RoomEntry*> listed;
    for (const auto& [name, entry] : rooms)
        if (entry.partition == session.partition && IsListed(*entry.room)) listed.push_back(&entry);
    std::sort(listed.begin(), listed.end(), [](const RoomEntry* a, const RoomEntry* b) { return a->order < b->order; });
    Array list;
    list.reserve(listed.size());
    for (const RoomEntry* entry : listed) list.emplace_back(RoomListEntry(*entry->room));
    SendRoomList({session.id}, true, std::move(list));
    Send(session.id, AppStats(session.partition));
}

// Leaves quietly; an answer, where one is due, is sent by the caller.
void RoomService::LeaveLobby(Session& session) {
    if (!session.inLobby) return;
    session.inLobby = false;
    lobby.Leave(session.partition, session.id);
}

void RoomService::Touch(const RoomEntry& entry) {
    lobby.Touch(entry.partition, entry.room->Name());
}

void RoomService::SendRoomList(const std::vector<SessionId>& to, bool full, Array entries) {
    // A long list goes in several messages within the message limit: the first replaces the
    // client's list when full, the rest add to it as deltas do.
    constexpr std::size_t kListBytes = 12 * 1024;
    for (Array& list : SplitRoomList(std::move(entries), kListBytes)) {
        Delivery delivery;
        delivery.to = to;
        delivery.message = Reply(OpCode::RoomList);
        delivery.message.params.Set(param::kFull, full);
        delivery.message.params.Set(param::kRooms, std::move(list));
        deliveries.push_back(std::move(delivery));
        // Only the first part may say full, or each later part would wipe out the ones before it.
        full = false;
    }
}

// Walks the sessions and rooms on each call instead of keeping counters, so there is nothing to
// update on joins and leaves. Players in rooms are counted as online too, so the two numbers
// overlap.
Message RoomService::AppStats(const std::string& partition) const {
    std::int32_t online = 0;
    std::int32_t roomCount = 0;
    std::int32_t inRooms = 0;
    for (const auto& [id, session] : sessions)
        if (session.accepted && session.partition == partition) ++online;
    for (const auto& [name, entry] : rooms) {
        if (entry.partition != partition) continue;
        ++roomCount;
        inRooms += static_cast<std::int32_t>(entry.room->Actors().size());
    }
    Message stats = Reply(OpCode::AppStats);
    stats.params.Set(param::kPlayersOnline, online);
    stats.params.Set(param::kRoomCount, roomCount);
    stats.params.Set(param::kPlayersInRooms, inRooms);
    return stats;
}

Message RoomService::ConnectedToMaster(std::int64_t nowMs) const {
    Message message = Reply(OpCode::ConnectedToMaster);
    // The service's own clock as passed in by the caller, not Unix time; Enter shows the
    // conversion.
    message.params.Set(param::kServerTimeMs, nowMs);
    return message;
}

void RoomService::Send(SessionId to, Message message) {
    Delivery delivery;
    delivery.to.push_back(to);
    delivery.message = std::move(message);
    deliveries.push_back(std::move(delivery));
}

// Answers a well-formed request that the rules or the present state forbid, with a refusal code
// the client can act on. ErrorInfo is for requests that could not be understood and carries text
// without a code.
void RoomService::Fail(Session& session, std::uint16_t op, std::uint32_t requestId, RoomRefusal refusal, std::string_view why) {
    log.Write(LogLevel::Info, Who(session) + ": " + OpCodeName(op) + " failed: " + RoomRefusalName(refusal) + ": " + std::string(why));
    Message failed = Reply(OpCode::OpFailed, requestId);
    failed.params.Set(param::kOpCode, static_cast<std::int32_t>(op));
    failed.params.Set(param::kCode, static_cast<std::int32_t>(refusal));
    // An empty reason falls back to the refusal's name, so the client does not get a blank
    // message.
    failed.params.Set(param::kMessage, std::string(why.empty() ? RoomRefusalName(refusal) : why));
    Send(session.id, std::move(failed));
}

void RoomService::ErrorInfo(Session& session, std::uint16_t op, std::uint32_t requestId, std::string_view why) {
    log.Write(LogLevel::Info, Who(session) + ": " + OpCodeName(op) + " refused: " + std::string(why));
    Message info = Reply(OpCode::ErrorInfo, requestId);
    info.params.Set(param::kOpCode, static_cast<std::int32_t>(op));
    info.params.Set(param::kMessage, std::string(why));
    Send(session.id, std::move(info));
}

// Only marks the session and queues its ending. The session stays in its room until the binding
// reports the closing through Close, so callers can still use the reference after this.
void RoomService::Kick(Session& session, std::string_view why) {
    log.Write(LogLevel::Warn, Who(session) + " kicked: " + std::string(why));
    session.ending = true;
    endings.push_back({session.id, SessionEnd::Kicked});
}

// Turns the room's messages into deliveries in the same order, mapping actor numbers to sessions
// through the member list. The messages are moved out and the list is emptied, so it cannot be
// sent twice.
void RoomService::Deliver(RoomEntry& entry, std::vector<Outbound>& out) {
    for (Outbound& item : out) {
        // A rejected write is not a refusal from SetProperties but a message to the writer, so
        // Conclude does not log it; it is logged here instead.
        if (item.message.opCode == Op(OpCode::PropertiesRejected) && !item.to.empty()) {
            const auto who = std::find_if(entry.members.begin(), entry.members.end(), [&](const auto& m) { return m.first == item.to[0]; });
            const Value* reason = item.message.params.Find(TableKey(int{param::kMessage}));
            if (who != entry.members.end() && reason && reason->As<std::string>())
                if (Session* writer = FindSession(who->second))
                    log.Write(LogLevel::Info, Who(*writer) + ": SetProperties rejected: " + *reason->As<std::string>());
        }
        Delivery delivery;
        delivery.unreliable = item.unreliable;
        delivery.to.reserve(item.to.size());
        for (std::int32_t actor : item.to) {
            auto member = std::find_if(entry.members.begin(), entry.members.end(), [&](const auto& m) { return m.first == actor; });
            // An actor no longer on the member list is skipped. If actors 1, 2 and 3 are addressed
            // and 2 has just left, the sessions of 1 and 3 remain.
            if (member != entry.members.end()) delivery.to.push_back(member->second);
        }
        // Nobody is left to receive it, for example when the last member leaves.
        if (delivery.to.empty()) continue;
        delivery.message = std::move(item.message);
        deliveries.push_back(std::move(delivery));
    }
    out.clear();
}

}  // namespace kestrel::rooms
