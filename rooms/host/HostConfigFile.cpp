/*
 * Reads a host's settings from JSON text or a file onto an existing configuration, so settings
 * left out keep their present values. One ConfigReader is passed through all the reading functions
 * and holds the first fault with the path of the value; once it is set, later reads change nothing
 * and later faults are dropped. The text reader fills copies, checks them, and hands them to the
 * caller only when no fault was found, so a refused document leaves the caller's configuration
 * untouched.
 */
#include "rooms/host/HostConfigFile.h"

#include <fstream>
#include <initializer_list>
#include <limits>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

namespace kestrel::rooms {
namespace {

using Json = nlohmann::json;

// Walks the document with the path of each value, keeping the first fault.
class ConfigReader {
public:
    // The fault text doubles as the state, so a fault must never be recorded as empty text.
    bool Failed() const { return !fault.empty(); }
    const std::string& Fault() const { return fault; }

    // An object with no keys outside the list.
    bool Object(const Json& json, const std::string& path, std::initializer_list<const char*> keys) {
        // Refusing unknown keys catches misspellings: "maxRoom" at the top gives "config.maxRoom
        // is not a setting" instead of being ignored. The other readers call contains and at on
        // the value, so this check has to pass first.
        if (Failed()) return false;
        if (!json.is_object()) return Fail(path, "must be an object");
        for (const auto& [key, value] : json.items()) {
            bool known = false;
            for (const char* k : keys) known = known || key == k;
            if (!known) return Fail(path + "." + key, "is not a setting");
        }
        return true;
    }

    // Reads an optional number into out, which keeps its value when the key is absent or the
    // number is refused. Both bounds are allowed values. The explicit void casts let a fault be
    // recorded and the function left in one statement.
    template <class T>
    void Number(const Json& object, const std::string& path, const char* key, T& out, T min, T max) {
        if (Failed() || !object.contains(key)) return;
        const Json& value = object.at(key);
        const std::string at = path + "." + key;
        if constexpr (std::is_floating_point_v<T>) {
            if (!value.is_number()) return (void)Fail(at, "must be a number");
            const double number = value.get<double>();
            if (number < min || number > max) return (void)Fail(at, Range(min, max));
            out = static_cast<T>(number);
        } else {
            // The JSON library takes 80.0 as floating point, so a whole-number setting refuses it
            // although it has no fraction.
            if (!value.is_number_integer()) return (void)Fail(at, "must be a whole number");
            // Unsigned and signed values are read by their own type and compared as long double
            // before any narrowing. A port of 65537 is thus refused rather than wrapped to 1, and
            // -1 stays below 0 rather than becoming a huge number.
            const auto number = value.is_number_unsigned() ? static_cast<long double>(value.get<std::uint64_t>())
                                                           : static_cast<long double>(value.get<std::int64_t>());
            if (number < static_cast<long double>(min) || number > static_cast<long double>(max)) return (void)Fail(at, Range(min, max));
            // The range check has passed and the maxima used in this code fit int64, so neither
            // conversion loses anything.
            out = static_cast<T>(value.get<std::int64_t>());
        }
    }

    void Bool(const Json& object, const std::string& path, const char* key, bool& out) {
        if (Failed() || !object.contains(key)) return;
        // Only the JSON words count; 0, 1 and "true" are refused.
        if (!object.at(key).is_boolean()) return (void)Fail(path + "." + key, "must be true or false");
        out = object.at(key).get<bool>();
    }

    void String(const Json& object, const std::string& path, const char* key, std::string& out) {
        if (Failed() || !object.contains(key)) return;
        // Present but empty is a fault too, so a document can leave a text setting alone or
        // replace it, but not blank it.
        if (!object.at(key).is_string() || object.at(key).get<std::string>().empty())
            return (void)Fail(path + "." + key, "must be a non-empty string");
        out = object.at(key).get<std::string>();
    }

    // Keeps only the first fault, which lets callers go on without testing after each read. It
    // returns false so that a bool function can return the call directly.
    bool Fail(const std::string& path, const std::string& what) {
        if (fault.empty()) fault = path + " " + what;
        return false;
    }

private:
    template <class T>
    static std::string Range(T min, T max) {
        // The stream writes large floats in short form, so the bounds of maxCoordinate read
        // 1..1e+07.
        std::ostringstream text;
        text << "must be within " << min << ".." << max;
        return text.str();
    }

    std::string fault;
};

// Turns a name into an enum value by asking nameOf for each value in the list. Only listed values
// can be matched, whatever else nameOf can name, and out is untouched when none does. Matching is
// exact, including case.
template <class Enum, std::size_t N>
bool Named(const std::string& name, const Enum (&values)[N], const char* (*nameOf)(Enum), Enum& out) {
    for (Enum value : values) {
        if (name == nameOf(value)) {
            out = value;
            return true;
        }
    }
    return false;
}

const char* ValueKindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Any: return "any";
        case ValueKind::Int32: return "int32";
        case ValueKind::Bool: return "bool";
    }
    return "any";
}

// Names more types than a document may use; kArgTypes decides which are accepted.
const char* ArgTypeName(ValueType type) {
    switch (type) {
        case ValueType::Null: return "null";
        case ValueType::Bool: return "bool";
        case ValueType::Int32: return "int32";
        case ValueType::Int64: return "int64";
        case ValueType::Float: return "float";
        case ValueType::String: return "string";
        case ValueType::Vec3: return "vec3";
        case ValueType::Quat: return "quat";
        case ValueType::Array: return "array";
        case ValueType::Table: return "table";
        case ValueType::Pose: return "pose";
    }
    return "null";
}

// The writers a key rule may name. A value missing here cannot be chosen from a document, and the
// list of names in ReadKeyRules' fault text has to be kept in step by hand.
constexpr KeyWriters kWriters[] = {KeyWriters::Anyone,    KeyWriters::CreationOnly, KeyWriters::MasterOnly, KeyWriters::WinCount,
                                   KeyWriters::BombPlant, KeyWriters::BombDefuse,   KeyWriters::OwnerOnly,  KeyWriters::GunGameLevel,
                                   KeyWriters::KillCount, KeyWriters::DeathFlag};
constexpr ValueKind kKinds[] = {ValueKind::Any, ValueKind::Int32, ValueKind::Bool};
constexpr CallCheck kChecks[] = {CallCheck::None,   CallCheck::MasterOnly, CallCheck::DeathReport,
                                 CallCheck::Damage, CallCheck::OwnerOnly,  CallCheck::SprayShare};
// Null, array, table and pose are left out, so "table" as an argument type is a fault even though
// ArgTypeName knows it.
constexpr ValueType kArgTypes[] = {ValueType::Bool, ValueType::Int32, ValueType::Int64, ValueType::Float, ValueType::String,
                                   ValueType::Vec3, ValueType::Quat};

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// Reads a list of key rules into a local vector and replaces out only when the whole list is good.
// The new list takes the place of the old rules rather than adding to them, so an empty list
// clears them.
void ReadKeyRules(ConfigReader& reader, const Json& list, const std::string& path, std::vector<KeyRule>& out) {
    if (!list.is_array()) return (void)reader.Fail(path, "must be a list");
    std::vector<KeyRule> rules;
    for (std::size_t i = 0; i < list.size() && !reader.Failed(); ++i) {
        const Json& item = list[i];
        const std::string at = path + "[" + std::to_string(i) + "]";
        // After a fault the function returns early and out keeps its old rules.
        if (!reader.Object(item, at, {"key", "writers", "kind", "min", "max"})) return;
        KeyRule rule;
        reader.String(item, at, "key", rule.key);
        // A missing or mistyped key leaves rule.key empty and ends up here as well; for a mistyped
        // one, Fail keeps the earlier and more exact fault. The limit counts bytes, not
        // characters.
        if (rule.key.empty() || rule.key.size() > 32) return (void)reader.Fail(at + ".key", "must be a name of 1..32 bytes");
        // These stand when the item does not say: {"key": "score"} alone gives a rule with writers
        // anyone, kind any and no range.
        std::string writers = "anyone";
        std::string kind = "any";
        reader.String(item, at, "writers", writers);
        reader.String(item, at, "kind", kind);
        if (!reader.Failed() && !Named(writers, kWriters, KeyWritersName, rule.writers))
            return (void)reader.Fail(at + ".writers", "must be one of anyone, creation, master, wins, plant, defuse, owner, level, kills, dead");
        if (!reader.Failed() && !Named(kind, kKinds, ValueKindName, rule.kind)) return (void)reader.Fail(at + ".kind", "must be any, int32 or bool");
        // One bound is enough to make the rule ranged, and the other then spans all of int32:
        // "min": 0 alone allows 0..2147483647.
        if (item.contains("min") || item.contains("max")) {
            rule.ranged = true;
            rule.min = kIntMin;
            rule.max = kIntMax;
            reader.Number(item, at, "min", rule.min, kIntMin, kIntMax);
            reader.Number(item, at, "max", rule.max, kIntMin, kIntMax);
            // Equal bounds pass and allow a single value.
            if (!reader.Failed() && rule.min > rule.max) return (void)reader.Fail(at, "has min above max");
        }
        rules.push_back(std::move(rule));
    }
    if (!reader.Failed()) out = std::move(rules);
}

// Works like ReadKeyRules: the rules are gathered apart, and out is replaced as a whole only when
// no fault was found.
void ReadCallRules(ConfigReader& reader, const Json& list, const std::string& path, std::vector<CallRule>& out) {
    if (!list.is_array()) return (void)reader.Fail(path, "must be a list");
    std::vector<CallRule> rules;
    for (std::size_t i = 0; i < list.size() && !reader.Failed(); ++i) {
        const Json& item = list[i];
        const std::string at = path + "[" + std::to_string(i) + "]";
        if (!reader.Object(item, at, {"method", "check", "args"})) return;
        CallRule rule;
        reader.String(item, at, "method", rule.method);
        // Covers a method that is absent; for one of the wrong type the fault from String is
        // already held.
        if (rule.method.empty()) return (void)reader.Fail(at + ".method", "must be given");
        std::string check = "none";
        reader.String(item, at, "check", check);
        if (!reader.Failed() && !Named(check, kChecks, CallCheckName, rule.check))
            return (void)reader.Fail(at + ".check", "must be one of none, master, death, damage, owner, spray");
        if (item.contains("args")) {
            const Json& args = item.at("args");
            if (!args.is_array()) return (void)reader.Fail(at + ".args", "must be a list");
            for (std::size_t a = 0; a < args.size(); ++a) {
                // The order of the list is kept: ["int32", "vec3"] adds Int32 and then Vec3. The
                // Null start value never reaches the rule, because an unmatched name returns
                // first.
                ValueType type = ValueType::Null;
                if (!args[a].is_string() || !Named(args[a].get<std::string>(), kArgTypes, ArgTypeName, type))
                    return (void)reader.Fail(at + ".args[" + std::to_string(a) + "]", "must be bool, int32, int64, float, string, vec3 or quat");
                rule.args.push_back(type);
            }
        }
        rules.push_back(std::move(rule));
    }
    if (!reader.Failed()) out = std::move(rules);
}

// Lays the document's policy over the one passed in, setting by setting. It may stop halfway with
// some fields already changed, so the caller must pass a copy and drop it when the reader has
// failed.
void ReadPolicy(ConfigReader& reader, const Json& json, WritePolicy& policy) {
    // Paths start at policy without the config prefix, so a fault reads like
    // "policy.roomKeys[2].min must be a whole number".
    const std::string path = "policy";
    if (!reader.Object(json, path,
                       {"enabled", "unlistedKeys", "unlistedCalls", "templates", "maxObjectsPerActor", "maxCoordinate",
                        "maxPropertyStringBytes", "maxKeysPerTable", "maxRoomTableBytes", "maxPlayerTableBytes", "maxLobbyKeys",
                        "maxMethodBytes", "maxCallArgs", "maxCallBytes", "maxBufferedCalls", "roomKeys", "playerKeys", "calls"}))
        return;
    reader.Bool(json, path, "enabled", policy.enabled);
    reader.Bool(json, path, "unlistedKeys", policy.unlistedKeys);
    reader.Bool(json, path, "unlistedCalls", policy.unlistedCalls);
    // The message format's own bounds cap what the policy may allow.
    reader.Number<std::size_t>(json, path, "maxObjectsPerActor", policy.maxObjectsPerActor, 0, 64);
    // The type is spelled out in these calls because plain literals such as 0 and 64 are int and
    // would clash with the field's type when T is deduced.
    reader.Number<float>(json, path, "maxCoordinate", policy.maxCoordinate, 1.0f, 1e7f);
    reader.Number<std::size_t>(json, path, "maxPropertyStringBytes", policy.maxPropertyStringBytes, 0, 4096);
    reader.Number<std::size_t>(json, path, "maxKeysPerTable", policy.maxKeysPerTable, 1, 64);
    reader.Number<std::size_t>(json, path, "maxRoomTableBytes", policy.maxRoomTableBytes, 16, 8192);
    reader.Number<std::size_t>(json, path, "maxPlayerTableBytes", policy.maxPlayerTableBytes, 16, 8192);
    reader.Number<std::size_t>(json, path, "maxLobbyKeys", policy.maxLobbyKeys, 0, 16);
    reader.Number<std::size_t>(json, path, "maxMethodBytes", policy.maxMethodBytes, 1, 255);
    reader.Number<std::size_t>(json, path, "maxCallArgs", policy.maxCallArgs, 0, 64);
    reader.Number<std::size_t>(json, path, "maxCallBytes", policy.maxCallBytes, 0, 12 * 1024);
    reader.Number<std::size_t>(json, path, "maxBufferedCalls", policy.maxBufferedCalls, 0, 1024);
    if (json.contains("templates")) {
        const Json& list = json.at("templates");
        std::vector<std::string> templates;
        // The array test in the loop condition keeps list[i] from being used on an object or a
        // plain value, where indexing by number is not allowed; the check after the loop then
        // reports it.
        for (std::size_t i = 0; list.is_array() && i < list.size(); ++i) {
            if (!list[i].is_string()) return (void)reader.Fail(path + ".templates[" + std::to_string(i) + "]", "must be a string");
            templates.push_back(list[i].get<std::string>());
        }
        if (!list.is_array()) return (void)reader.Fail(path + ".templates", "must be a list");
        policy.templates = std::move(templates);
    }
    // Each rule list is independent: giving roomKeys replaces those rules and leaves playerKeys
    // and calls as they were. After an earlier fault these calls change nothing.
    if (json.contains("roomKeys")) ReadKeyRules(reader, json.at("roomKeys"), path + ".roomKeys", policy.roomKeys);
    if (json.contains("playerKeys")) ReadKeyRules(reader, json.at("playerKeys"), path + ".playerKeys", policy.playerKeys);
    if (json.contains("calls")) ReadCallRules(reader, json.at("calls"), path + ".calls", policy.calls);
}

// Either field may be given alone: "calls": {"burst": 20} changes the burst and keeps the present
// rate. The json passed in must already be known to be an object.
void ReadLimit(ConfigReader& reader, const Json& json, const std::string& path, const char* key, RateLimit& limit) {
    if (!json.contains(key)) return;
    const std::string at = path + "." + key;
    if (!reader.Object(json.at(key), at, {"perSecond", "burst"})) return;
    reader.Number<double>(json.at(key), at, "perSecond", limit.perSecond, 0.01, 100000.0);
    reader.Number<double>(json.at(key), at, "burst", limit.burst, 1.0, 100000.0);
}

}  // namespace

// Lays the document over config, all or nothing. On failure error holds the parser's message or
// the first fault, and config is unchanged.
bool ReadHostConfigText(std::string_view text, HostConfig& config, std::string& error) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& e) {
        error = std::string("not JSON: ") + e.what();
        return false;
    }
    // Starting from the caller's values is what makes settings left out of the document keep
    // theirs.
    HostConfig read = config;
    // The copy of the configuration still points at the same policy object, so the policy itself
    // is copied before it is changed. The pointer is followed without a test, so config must come
    // with a policy.
    WritePolicy policy = *read.service.policy;
    ConfigReader reader;
    if (reader.Object(json, "config",
                      {"bindAddress", "port", "maxConnections", "maxConnectionsPerAddress", "timeoutMinimumMs", "timeoutMaximumMs",
                       "pingIntervalMs", "appId", "linkKey", "linkTokenLifetimeMs", "maxRooms", "roomListIntervalMs",
                       "appStatsIntervalMs", "masterSilenceMs", "rateLimits", "policy"})) {
        const std::string path = "config";
        ServerConfig& server = read.server;
        ServiceConfig& service = read.service;
        reader.String(json, path, "bindAddress", server.bindAddress);
        reader.Number<std::uint16_t>(json, path, "port", server.port, 0, 65535);
        reader.Number<std::size_t>(json, path, "maxConnections", server.maxPeers, 1, 4095);
        reader.Number<std::size_t>(json, path, "maxConnectionsPerAddress", server.maxPeersPerAddress, 1, 4095);
        reader.Number<std::uint32_t>(json, path, "timeoutMinimumMs", server.transport.timeoutMinimumMs, 100, 600000);
        reader.Number<std::uint32_t>(json, path, "timeoutMaximumMs", server.transport.timeoutMaximumMs, 100, 600000);
        reader.Number<std::uint32_t>(json, path, "pingIntervalMs", server.transport.pingIntervalMs, 10, 60000);
        reader.String(json, path, "appId", service.appId);
        if (json.contains("linkKey")) {
            // A value that is not a string and a string that FromHex refuses both end as no key.
            // The fault names the setting but does not repeat the text given, which keeps key
            // material out of the message.
            const auto key = json.at("linkKey").is_string() ? LinkKey::FromHex(json.at("linkKey").get<std::string>()) : std::nullopt;
            if (!key) reader.Fail(path + ".linkKey", "must be 64 hex digits");
            else service.linkKey = *key;
        }
        // From one second to seven days, which is 604800000 ms.
        reader.Number<std::int64_t>(json, path, "linkTokenLifetimeMs", service.linkTokenLifetimeMs, 1000, 7LL * 24 * 3600 * 1000);
        reader.Number<std::size_t>(json, path, "maxRooms", service.maxRooms, 1, 1000000);
        reader.Number<std::int64_t>(json, path, "roomListIntervalMs", service.roomListIntervalMs, 0, 60000);
        reader.Number<std::int64_t>(json, path, "appStatsIntervalMs", service.appStatsIntervalMs, 100, 600000);
        reader.Number<std::int64_t>(json, path, "masterSilenceMs", service.masterSilenceMs, 500, 600000);
        if (json.contains("rateLimits")) {
            const Json& limits = json.at("rateLimits");
            const std::string at = path + ".rateLimits";
            if (reader.Object(limits, at, {"properties", "calls", "objects", "rooms", "transforms", "other", "abuse"})) {
                RateLimits& r = service.rateLimits;
                ReadLimit(reader, limits, at, "properties", r.properties);
                ReadLimit(reader, limits, at, "calls", r.calls);
                ReadLimit(reader, limits, at, "objects", r.objects);
                ReadLimit(reader, limits, at, "rooms", r.rooms);
                ReadLimit(reader, limits, at, "transforms", r.transforms);
                ReadLimit(reader, limits, at, "other", r.other);
                ReadLimit(reader, limits, at, "abuse", r.abuse);
            }
        }
        if (json.contains("policy")) ReadPolicy(reader, json.at("policy"), policy);
        // Compared only after both have been read, since either may come from the existing
        // configuration: a document that sets just the minimum to 40000 over a kept maximum of
        // 30000 is refused. Equal values pass.
        if (!reader.Failed() && server.transport.timeoutMinimumMs > server.transport.timeoutMaximumMs)
            reader.Fail(path, "has timeoutMinimumMs above timeoutMaximumMs");
    }
    if (reader.Failed()) {
        error = reader.Fault();
        return false;
    }
    // The changed policy goes into a new object, so a holder of the old pointer goes on seeing the
    // old rules.
    read.service.policy = std::make_shared<const WritePolicy>(std::move(policy));
    config = std::move(read);
    return true;
}

bool ReadHostConfigFile(const std::filesystem::path& path, HostConfig& config, std::string& error) {
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path.string() + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    // An empty file gives empty text, which the parser then refuses as not JSON.
    text << file.rdbuf();
    if (!ReadHostConfigText(text.str(), config, error)) {
        // Puts the file name before the reason, as in "host.json: config.port must be within
        // 0..65535".
        error = path.string() + ": " + error;
        return false;
    }
    return true;
}

}  // namespace kestrel::rooms
