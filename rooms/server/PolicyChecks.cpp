/*
 * Decides whether a client's property write, remote call or pose may go ahead, by the policy and
 * the room's present state. Nothing here changes the room: a write gets a verdict with the value
 * to store, while calls and poses get a reason for refusal or none. Size and shape limits come
 * first and hold even when the policy is disabled; rule lookups and role checks follow. Callers
 * must store the verdict's value rather than the sender's, since the two can differ.
 */
#include "rooms/server/PolicyChecks.h"

#include <algorithm>
#include <cmath>

#include "rooms/server/Room.h"

namespace kestrel::rooms {
namespace {

// A missing key and a value of another type both give the fallback; nothing is converted, so an
// int64 counts as absent.
std::int32_t IntOr(const Table& table, const char* key, std::int32_t fallback) {
    const Value* value = table.Find(TableKey(key));
    const auto* number = value ? value->As<std::int32_t>() : nullptr;
    return number ? *number : fallback;
}

KeyVerdict No(std::string reason) {
    return {false, {}, std::move(reason)};
}

}  // namespace

// Number keys have no rules, so they are handled as unlisted. The first rule with the name wins,
// and the pointer is into the policy's own list, so it lasts only as long as that list is
// unchanged.
const KeyRule* FindKeyRule(const WritePolicy& policy, bool roomKey, const TableKey& key) {
    if (key.IsNumber()) return nullptr;
    const std::vector<KeyRule>& rules = roomKey ? policy.roomKeys : policy.playerKeys;
    auto it = std::find_if(rules.begin(), rules.end(), [&](const KeyRule& rule) { return rule.key == key.Name(); });
    return it == rules.end() ? nullptr : &*it;
}

// An upper limit reached without encoding. The string "ab" counts 8: one tag, up to five length
// bytes and two of text. Arrays and tables recurse through the two overloads.
std::size_t WireBytesBound(const Value& value) {
    // A tag, then at most a 5-byte length or 10-byte varint before the data.
    switch (value.Type()) {
        case ValueType::String: return 6 + value.As<std::string>()->size();
        case ValueType::Vec3: return 13;
        case ValueType::Quat: return 17;
        case ValueType::Pose: return 28;
        case ValueType::Array: {
            std::size_t bytes = 6;
            for (const Value& item : *value.As<Array>()) bytes += WireBytesBound(item);
            return bytes;
        }
        // The table overload leaves out the tag, because a table can also stand on its own; as a
        // value it needs one more byte.
        case ValueType::Table: return 1 + WireBytesBound(*value.As<Table>());
        case ValueType::Int32: return 6;
        case ValueType::Float: return 5;
        case ValueType::Int64: return 11;
        default: return 1;
    }
}

// Five bytes for the count, then two per key plus the text of a named one. A table with only "map"
// set to an int32 counts 5 + 2 + 3 + 6 = 16.
std::size_t WireBytesBound(const Table& table) {
    std::size_t bytes = 5;
    for (const TableEntry& entry : table) bytes += 2 + (entry.key.IsNumber() ? 0 : entry.key.Name().size()) + WireBytesBound(entry.value);
    return bytes;
}

std::optional<std::string> CheckPropertySize(const WritePolicy& policy, const TableEntry& entry) {
    if (!entry.key.IsNumber() && entry.key.Name().size() > policy.maxKeyBytes) return "key too long";
    switch (entry.value.Type()) {
        case ValueType::Array:
        case ValueType::Table: return "a property holds a plain value";
        case ValueType::String:
            if (entry.value.As<std::string>()->size() > policy.maxPropertyStringBytes) return "string too long";
            return std::nullopt;
        case ValueType::Float:
            // Refuses NaN as well as both infinities.
            if (!std::isfinite(*entry.value.As<float>())) return "not a finite number";
            return std::nullopt;
        default: return std::nullopt;
    }
}

namespace {

// Returns the words that follow "must be " in the caller's message. Null passes whatever the
// rule's kind, so the writer checks in CheckPropertyWrite must decide who may delete a key.
std::optional<std::string> CheckKind(const KeyRule& rule, const Value& value) {
    if (value.IsNull()) return std::nullopt;  // deleting a key
    if (rule.kind == ValueKind::Int32 && !value.As<std::int32_t>()) return "an int32";
    if (rule.kind == ValueKind::Bool && !value.As<bool>()) return "a bool";
    // A ranged rule demands an int32 whatever its kind says; both ends of the range are allowed.
    if (rule.ranged) {
        const auto* number = value.As<std::int32_t>();
        if (!number) return "an int32";
        if (*number < rule.min || *number > rule.max)
            return "within " + std::to_string(rule.min) + ".." + std::to_string(rule.max);
    }
    return std::nullopt;
}

// Not the opposite of IsFalse: null or a number is neither, so a delete fails wherever one of
// these two is required.
bool IsTrue(const Value& value) {
    const auto* flag = value.As<bool>();
    return flag && *flag;
}

bool IsFalse(const Value& value) {
    const auto* flag = value.As<bool>();
    return flag && !*flag;
}

}  // namespace

// Target 0 means the room's own properties, any other number an actor's. The checks run from
// general to particular: size, whether the policy is on, the key's rule, the value's kind, then
// who is writing.
KeyVerdict CheckPropertyWrite(const WritePolicy& policy, const Room& room, std::int32_t sender, std::int32_t target,
                              const TableEntry& entry) {
    if (auto fault = CheckPropertySize(policy, entry)) return No(*fault);
    // With the policy off, whatever passed the size check is accepted as sent.
    if (!policy.enabled) return {true, entry.value, {}};
    const KeyRule* rule = FindKeyRule(policy, target == 0, entry.key);
    if (!rule) return policy.unlistedKeys ? KeyVerdict{true, entry.value, {}} : No("key not allowed");
    if (auto fault = CheckKind(*rule, entry.value)) return No(rule->key + ": must be " + *fault);

    const bool isMaster = sender == room.Master();
    const bool isOwner = sender == target;
    const GameValues& game = policy.game;
    const Value& value = entry.value;
    const Table& roomProps = room.Properties();
    const Actor* writer = room.FindActor(sender);
    // -1 stands for a writer who is not in the room or has no team set.
    const std::int32_t writerTeam = writer ? IntOr(writer->properties, "plrteam", -1) : -1;
    switch (rule->writers) {
        case KeyWriters::Anyone: break;
        case KeyWriters::CreationOnly: return No(rule->key + ": set at creation only");
        case KeyWriters::MasterOnly:
            if (!isMaster) return No(rule->key + ": master only");
            break;
        case KeyWriters::WinCount:
            if (!isMaster) return No(rule->key + ": master only");
            if (room.WinThisRound()) return No(rule->key + ": one win per round");
            break;
        case KeyWriters::BombPlant: {
            // The master skips the site, state and team checks. For anyone else a null fails the
            // next test, so only the master can delete the key under this rule.
            if (isMaster) break;
            const auto* planted = value.As<std::int32_t>();
            if (!planted || (*planted != game.plantA && *planted != game.plantB)) return No(rule->key + ": a site only");
            // A room without the property counts as having nothing planted.
            if (IntOr(roomProps, "bmbplntd", game.plantNone) != game.plantNone) return No(rule->key + ": already planted");
            if (writerTeam != game.teamT) return No(rule->key + ": from a T player only");
            break;
        }
        case KeyWriters::BombDefuse:
            if (isMaster) break;
            if (!IsTrue(value)) return No(rule->key + ": true only");
            if (IntOr(roomProps, "bmbplntd", game.plantNone) == game.plantNone) return No(rule->key + ": no bomb planted");
            if (writerTeam != game.teamCT) return No(rule->key + ": from a CT player only");
            break;
        case KeyWriters::OwnerOnly:
            if (!isOwner) return No(rule->key + ": owner only");
            break;
        case KeyWriters::GunGameLevel: {
            if (!isOwner) return No(rule->key + ": owner only");
            const Actor* player = room.FindActor(target);
            const std::int32_t kills = player ? IntOr(player->properties, "plrkls", 0) : 0;
            const auto* level = value.As<std::int32_t>();
            // Integer division: 7 kills allow levels up to 7 / 3 + 1 = 3. The kills are the room's
            // stored count, not a number from the sender, and a null level passes.
            if (level && *level > kills / 3 + 1) return No(rule->key + ": above kills / 3 + 1");
            break;
        }
        case KeyWriters::KillCount: {
            if (isOwner) {
                const auto* kills = value.As<std::int32_t>();
                // The owner can reset the count but not raise it, and cannot delete it either, as
                // null is not 0.
                if (!kills || *kills != 0) return No(rule->key + ": the owner writes 0 only");
                break;
            }
            // The credit is looked up by victim and killer, here the sender and the target, so one
            // player's report does not let another player add the kill.
            if (!room.HasKillCredit(sender, target)) return No(rule->key + ": +1 only after the sender's death report naming that killer");
            // Two victims may both write read + 1: count from the server's value, not theirs.
            const Actor* killer = room.FindActor(target);
            if (!killer) return No(rule->key + ": a player's key");
            // The sent number is ignored. With 4 stored, two victims who both send 5 get verdicts
            // of 5 and then 6, provided the first is stored before the second is checked.
            return {true, Value(IntOr(killer->properties, entry.key.Name().c_str(), 0) + 1), {}};
        }
        // The owner may write either value. Others may only clear the flag, and only while the
        // target has at least one object in the room.
        case KeyWriters::DeathFlag:
            if (isOwner) break;
            if (!IsFalse(value)) return No(rule->key + ": others write false only");
            if (room.ObjectsOf(target) == 0) return No(rule->key + ": false only while the owner's body lives");
            break;
    }
    return {true, value, {}};
}

// Returns why the call is refused, or none. The limits on name, argument count and size apply to
// every call; the method's own rule is consulted only when the policy is on.
std::optional<std::string> CheckCall(const WritePolicy& policy, const Room& room, std::int32_t sender, const std::string& method,
                                     std::int32_t netId, const Array& args) {
    if (method.size() > policy.maxMethodBytes) return "method name too long";
    if (args.size() > policy.maxCallArgs) return "too many arguments";
    std::size_t bytes = 0;
    for (const Value& arg : args) {
        // A flat 8 per argument plus the text of strings, an estimate and not the encoded size:
        // "ak_shot", a vector and a float count 24 + 7 = 31.
        bytes += 8;
        if (const auto* text = arg.As<std::string>()) bytes += text->size();
        if (arg.As<Array>() || arg.As<Table>()) return "arguments are plain values";
    }
    if (bytes > policy.maxCallBytes) return "arguments too large";
    if (!policy.enabled) return std::nullopt;
    auto it = std::find_if(policy.calls.begin(), policy.calls.end(), [&](const CallRule& rule) { return rule.method == method; });
    if (it == policy.calls.end()) return policy.unlistedCalls ? std::nullopt : std::optional<std::string>("method not allowed");
    const CallRule& rule = *it;
    // Count and types must match the rule exactly; an int64 does not pass for an int32.
    if (args.size() != rule.args.size()) return method + ": wrong arguments";
    for (std::size_t i = 0; i < args.size(); ++i)
        if (args[i].Type() != rule.args[i]) return method + ": wrong arguments";
    // A configured rule may name other argument types than the game's: read them with care.
    auto intArg = [&](std::size_t i) -> std::optional<std::int32_t> {
        const auto* number = i < args.size() ? args[i].As<std::int32_t>() : nullptr;
        return number ? std::optional<std::int32_t>(*number) : std::nullopt;
    };
    switch (rule.check) {
        case CallCheck::None: break;
        case CallCheck::MasterOnly:
            if (sender != room.Master()) return method + ": master only";
            break;
        // A player can report only their own death. Killer -1 names nobody and skips the lookup;
        // any other killer must be in the room, and the sender may name themselves.
        case CallCheck::DeathReport: {
            const auto killer = intArg(0);
            const auto killed = intArg(1);
            if (!killer || !killed) return method + ": wrong arguments";
            if (*killed != sender) return method + ": killed must be the sender";
            if (*killer != -1 && !room.FindActor(*killer)) return method + ": killer not in the room";
            break;
        }
        case CallCheck::Damage: {
            const auto damage = intArg(0);
            const auto shooter = intArg(1);
            if (!damage || !shooter) return method + ": wrong arguments";
            // The shooter is the sender or -1, so no one can put their damage on another player.
            if (*shooter != sender && *shooter != -1) return method + ": shooter must be the sender or -1";
            if (*damage < 1 || *damage > 500) return method + ": damage within 1..500";
            break;
        }
        case CallCheck::OwnerOnly:
            // The owner is read out of the net id itself, with no lookup in the room.
            if (NetIdOwner(netId) != sender) return method + ": owner only";
            break;
        case CallCheck::SprayShare:
            if (NetIdOwner(netId) != sender) return method + ": owner only";
            // A missing or differently typed argument gives an empty optional, which equals no
            // number, so it is refused too.
            if (intArg(0) != sender) return method + ": actor must be the sender";
            break;
    }
    return std::nullopt;
}

// Takes no account of whether the policy is enabled: the coordinate limit and the rotation checks
// hold either way.
std::optional<std::string> CheckPose(const WritePolicy& policy, const Pose& pose) {
    const Vec3& p = pose.position;
    const Quat& q = pose.rotation;
    // The finite test is needed beside the limit, because NaN compares false with everything and
    // would slip past the > check.
    for (float c : {p.x, p.y, p.z})
        if (!std::isfinite(c) || std::fabs(c) > policy.maxCoordinate) return "position out of bounds";
    for (float c : {q.x, q.y, q.z, q.w})
        if (!std::isfinite(c)) return "rotation not finite";
    // This is the squared length, so the limits allow lengths of about 0.71 to 1.22, leaving room
    // for rounding while refusing an all-zero rotation.
    const float norm = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (norm < 0.5f || norm > 1.5f) return "rotation not of unit length";
    return std::nullopt;
}

}  // namespace kestrel::rooms
