/*
 * Reads the JSON config file and lays it over settings that already hold defaults, key by key.
 * ReadServerConfig loads the text, ApplyServerConfig parses it and drives an ObjectReader for the
 * top level and a second one for the chat section. Both readers write to one error string, which
 * is also their stop flag: once it holds text, further reads find nothing. A key that is absent
 * leaves its setting as it was, which is what makes the layering work. After a failure the
 * settings may be partly changed.
 */
#include "apps/kestrel-server/ServerSettings.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

namespace kestrel::server {
namespace {

using Json = nlohmann::json;

// Reads one object's keys against what it may hold, keeping the first fault.
class ObjectReader {
public:
    // Holds references to the object and the error, so both must outlive the reader. path is put
    // before each key in a message and carries its own separator, as in "chat.".
    ObjectReader(const Json& object, std::string path, std::string& error) : object(object), path(std::move(path)), error(error) {}

    // The range given must fit T, since the cast at the end doesn't check. A number written as 5.0
    // is a float in JSON and is refused.
    template <class T>
    void Integer(const char* key, T& out, long long min, long long max) {
        const Json* value = Find(key);
        if (!value) return;
        // An unsigned value too big for long long changes when read as one, so it is compared once
        // more as unsigned.
        if (!value->is_number_integer() || value->get<long long>() < min || value->get<long long>() > max ||
            (value->is_number_unsigned() && value->get<unsigned long long>() > static_cast<unsigned long long>(max)))
            return Fail(key, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        out = static_cast<T>(value->get<long long>());
    }
    // Unlike Integer, takes whole numbers and fractions alike: 5 and 5.0 both pass.
    void Number(const char* key, double& out, double min, double max) {
        const Json* value = Find(key);
        if (!value) return;
        if (!value->is_number() || value->get<double>() < min || value->get<double>() > max)
            return Fail(key, "a number from " + Short(min) + " to " + Short(max));
        out = value->get<double>();
    }
    // An empty text is a fault, so callers can start from an empty string and take it as "key
    // absent" afterwards.
    void Text(const char* key, std::string& out) {
        const Json* value = Find(key);
        if (!value) return;
        if (!value->is_string() || value->get<std::string>().empty()) return Fail(key, "a text");
        out = value->get<std::string>();
    }
    // Null means either that the key is absent or that something has failed, here or earlier;
    // callers just skip the section.
    const Json* Object(const char* key) {
        const Json* value = Find(key);
        if (value && !value->is_object()) Fail(key, "an object");
        return error.empty() ? value : nullptr;
    }
    // Callers run this before reading values, so an unknown key is reported ahead of a bad value.
    void OnlyKeys(std::initializer_list<const char*> keys) {
        for (const auto& [key, value] : object.items()) {
            if (std::find_if(keys.begin(), keys.end(), [&](const char* k) { return key == k; }) == keys.end())
                return Fail(key.c_str(), "not a setting (misspelt?)");
        }
    }
    // Only the first fault is kept. With a file named k.json, a bad port gives "k.json: port: a
    // whole number from 0 to 65535".
    void Fail(const char* key, const std::string& what) {
        if (error.empty()) error = path + key + ": " + what;
    }
    bool Has(const char* key) const { return object.contains(key); }

private:
    // A key set to null is still found and then fails its type check; it doesn't count as absent.
    const Json* Find(const char* key) const {
        if (!error.empty()) return nullptr;
        const auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
    // Stream formatting keeps messages short: 0.1 prints as 0.1, where std::to_string gives
    // 0.100000.
    static std::string Short(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }

    const Json& object;
    std::string path;
    std::string& error;
};

void ReadChat(ObjectReader& reader, rooms::ChatLimits& chat) {
    reader.OnlyKeys({"maxTextBytes", "maxSubscriptions", "emptyChannelLingerSeconds", "publishPerSecond", "publishBurst",
                     "publishAbuseStrikes"});
    reader.Integer("maxTextBytes", chat.maxTextBytes, 1, static_cast<long long>(rooms::kMaxChatTextBytes));
    reader.Integer("maxSubscriptions", chat.maxSubscriptions, 1, 64);
    // The file counts seconds and the limit is kept in milliseconds: 30 becomes 30000. Without the
    // key the present value makes the round trip, and whole seconds come back unchanged.
    long long lingerSeconds = chat.emptyChannelLingerMs / 1000;
    reader.Integer("emptyChannelLingerSeconds", lingerSeconds, 0, 3600);
    chat.emptyChannelLingerMs = lingerSeconds * 1000;
    reader.Number("publishPerSecond", chat.publish.perSecond, 0.1, 100.0);
    reader.Number("publishBurst", chat.publish.burst, 1.0, 100.0);
    reader.Number("publishAbuseStrikes", chat.publish.abuseStrikes, 1.0, 1000.0);
}

}  // namespace

// Matches exactly, in lower case; "Room" gives nullopt. The config file and --role share it, so
// they accept the same words.
std::optional<ProcessRole> ParseProcessRole(std::string_view text) {
    if (text == "all") return ProcessRole::All;
    if (text == "master") return ProcessRole::Master;
    if (text == "room") return ProcessRole::Room;
    if (text == "chat") return ProcessRole::Chat;
    return std::nullopt;
}

// error must be empty on entry, because the readers take any text in it as an earlier fault and
// would read nothing.
bool ApplyServerConfig(const std::string& text, const std::string& name, ServerSettings& settings, std::string& error) {
    // The false turns exceptions off: malformed text comes back as a discarded value, tested next.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = name + ": not a JSON object";
        return false;
    }
    ObjectReader reader(root, name + ": ", error);
    reader.OnlyKeys({"bind", "port", "chatPort", "appId", "maxPeers", "maxPeersPerAddress", "linkKey", "chat", "rooms", "logLevel",
                     "role", "redis", "hostId", "advertise", "heartbeatMs", "hostTtlMs", "redisPassword"});
    reader.Text("bind", settings.bindAddress);
    reader.Integer("port", settings.port, 0, 65535);
    reader.Integer("chatPort", settings.chatPort, 0, 65535);
    reader.Text("appId", settings.appId);
    reader.Integer("maxPeers", settings.maxPeers, 1, 4095);
    reader.Integer("maxPeersPerAddress", settings.maxPeersPerAddress, 1, 4095);
    reader.Text("logLevel", settings.logLevel);
    std::string role;
    reader.Text("role", role);
    if (!role.empty()) {
        if (const auto parsed = ParseProcessRole(role)) settings.role = *parsed;
        else reader.Fail("role", "all, master, room or chat");
    }
    // Comes before redisPassword, because storing the endpoint replaces the whole struct, password
    // included.
    std::string redis;
    reader.Text("redis", redis);
    if (!redis.empty()) {
        if (const auto endpoint = rooms::ParseRedisEndpoint(redis)) settings.redis = *endpoint;
        else reader.Fail("redis", "HOST:PORT");
    }
    // Only from the file: a command line is readable by every user of the machine.
    reader.Text("redisPassword", settings.redis.password);
    reader.Text("hostId", settings.hostId);
    if (!settings.hostId.empty() && !rooms::IsPlainHostId(settings.hostId)) reader.Fail("hostId", "a plain name");
    reader.Text("advertise", settings.advertise);
    reader.Integer("heartbeatMs", settings.heartbeatMs, 100, 60'000);
    reader.Integer("hostTtlMs", settings.hostTtlMs, 300, 600'000);
    // Compares the values in force after both reads, so one key alone can fail: heartbeatMs 5000
    // with the default hostTtlMs of 3000 is refused.
    if (error.empty() && settings.hostTtlMs <= settings.heartbeatMs) reader.Fail("hostTtlMs", "longer than heartbeatMs");
    std::string hex;
    reader.Text("linkKey", hex);
    if (!hex.empty()) {
        // FromHex yields an empty optional for text it can't use, which the next line turns into a
        // fault.
        settings.linkKey = rooms::LinkKey::FromHex(hex);
        if (!settings.linkKey) reader.Fail("linkKey", "64 hex digits");
    }
    // Chat limits merge key by key into what is there, and a fault inside also keeps the rooms
    // section from being taken.
    if (const Json* chat = reader.Object("chat")) {
        ObjectReader chatReader(*chat, name + ": chat.", error);
        ReadChat(chatReader, settings.chat);
    }
    // Replaces any earlier policy as a whole. Its keys are not checked here but when StartRoomRole
    // reads them.
    if (const Json* policy = reader.Object("rooms")) settings.roomPolicy = *policy;
    return error.empty();
}

bool ReadServerConfig(const std::filesystem::path& file, ServerSettings& settings, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!ApplyServerConfig(text.str(), file.string(), settings, error)) return false;
    struct stat info {};
    // Looked at only when there is a secret to protect. Mode 0644 adds the warning and 0600
    // doesn't; a failing stat is passed over. The file is accepted either way, and
    // ServerProcess::Start logs the line later.
    if ((settings.linkKey || !settings.redis.password.empty()) && stat(file.c_str(), &info) == 0 &&
        (info.st_mode & (S_IRGRP | S_IROTH)))
        settings.warnings.push_back(file.string() + " holds a secret (the link key or the Redis password) and others may read it (chmod 600)");
    return true;
}

}  // namespace kestrel::server
