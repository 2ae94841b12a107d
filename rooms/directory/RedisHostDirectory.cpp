/*
 * Keeps host entries in Redis as expiring JSON values, one key per host under an application's
 * prefix. Each operation goes through Command, which opens the connection again when there is none
 * or the last one broke, then turns faults and error replies into a null reply with a reason.
 * Listing takes two steps: SCAN gathers the keys, then one MGET fetches their values, and values
 * that do not parse as entries are left out. The single context is shared by all calls without a
 * lock, so callers must not use one object from several threads at once.
 */
#include "rooms/directory/RedisHostDirectory.h"

#include <hiredis.h>

#include <charconv>

#include <nlohmann/json.hpp>

namespace kestrel::rooms {
namespace {

// Every call waits at most this long, so a stalled Redis stalls nobody for long.
constexpr timeval kTimeout{0, 500'000};
// SCAN pages through the keys; this bounds the pages of one listing.
constexpr int kMaxScanPages = 10'000;

// The prefix as a SCAN pattern matches only itself.
std::string GlobEscaped(std::string_view text) {
    // An app id of a*b goes into the pattern as a\*b, so the keys of an app named axb do not
    // match.
    std::string out;
    for (char c : text) {
        if (c == '*' || c == '?' || c == '[' || c == ']' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

std::optional<HostEntry> EntryFrom(std::string hostId, std::string_view text) {
    // With exceptions turned off, bad JSON gives a discarded value, which is not an object and so
    // fails the next check.
    const nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (!value.is_object()) return std::nullopt;
    const auto address = value.find("address");
    const auto load = value.find("load");
    const auto rooms = value.find("rooms");
    // The unsigned test refuses negative and fractional counts: a load of -1 or 2.5 drops the
    // entry.
    if (address == value.end() || !address->is_string() || load == value.end() ||
        !load->is_number_unsigned() || rooms == value.end() || !rooms->is_number_unsigned())
        return std::nullopt;
    return HostEntry{std::move(hostId), address->get<std::string>(), load->get<std::uint32_t>(),
                     rooms->get<std::uint32_t>()};
}

}  // namespace

std::optional<RedisEndpoint> ParseRedisEndpoint(std::string_view text) {
    RedisEndpoint endpoint;
    // Without a colon this is npos, and substr then takes the whole text as the host. The port
    // keeps its default.
    const std::size_t colon = text.rfind(':');
    endpoint.host = std::string(text.substr(0, colon));
    if (endpoint.host.empty()) return std::nullopt;
    if (colon == std::string_view::npos) return endpoint;
    const std::string_view port = text.substr(colon + 1);
    unsigned value = 0;
    const auto [end, fault] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The number must use up all the text after the colon: "cache:6380" passes, while "cache:",
    // "cache:6380x", "cache:0" and "cache:70000" do not.
    if (fault != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535)
        return std::nullopt;
    endpoint.port = static_cast<std::uint16_t>(value);
    return endpoint;
}

void RedisHostDirectory::ReplyFree::operator()(redisReply* reply) const {
    freeReplyObject(reply);
}

RedisHostDirectory::RedisHostDirectory(RedisEndpoint endpoint, std::string appId)
    : endpoint(std::move(endpoint)), prefix("kestrel:" + appId + ":host:") {}

RedisHostDirectory::~RedisHostDirectory() {
    if (context) redisFree(context);
}

std::unique_ptr<RedisHostDirectory> RedisHostDirectory::Connect(const RedisEndpoint& endpoint,
                                                                std::string appId, std::string& error) {
    std::unique_ptr<RedisHostDirectory> directory(new RedisHostDirectory(endpoint, std::move(appId)));
    // Reconnect alone proves only that the socket opened and any password was taken; PING shows
    // that the server answers commands.
    if (!directory->Reconnect(error) || !directory->Command({"PING"}, error)) {
        error = "Redis at " + endpoint.Text() + ": " + error;
        return nullptr;
    }
    return directory;
}

bool RedisHostDirectory::Reconnect(std::string& error) {
    // The old context is freed first and its pointer overwritten at once by the next line, so the
    // destructor cannot free it twice.
    if (context) redisFree(context);
    context = redisConnectWithTimeout(endpoint.host.c_str(), endpoint.port, kTimeout);
    if (!context) {
        error = "out of memory";
        return false;
    }
    if (context->err) {
        error = context->errstr;
        redisFree(context);
        context = nullptr;
        return false;
    }
    // The timeout given at connect covers connecting; this one covers the reads and writes of
    // later commands.
    redisSetTimeout(context, kTimeout);
    if (endpoint.password.empty()) return true;
    // Command calls Reconnect only for a missing or broken context. Here the context is fresh, so
    // the two do not recurse.
    if (Command({"AUTH", endpoint.password}, error)) return true;
    error = "AUTH: " + error;
    redisFree(context);
    context = nullptr;
    return false;
}

RedisHostDirectory::Reply RedisHostDirectory::Command(const std::vector<std::string>& args,
                                                      std::string& error) {
    // hiredis cannot reuse a context once err is set. A command that breaks the connection fails
    // and is not sent again; the next call reconnects here.
    if ((!context || context->err) && !Reconnect(error)) return nullptr;
    // Pointers and lengths are passed apart, so spaces, quotes or zero bytes in a password or JSON
    // value stay within their argument. The pointers borrow from args, which outlives the call.
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const std::string& arg : args) {
        argv.push_back(arg.data());
        lengths.push_back(arg.size());
    }
    Reply reply(static_cast<redisReply*>(
        redisCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data())));
    if (!reply) {
        error = context->err ? context->errstr : "no reply";
        return nullptr;
    }
    // An error reply, unlike a null one, leaves the connection usable, so the context is kept.
    if (reply->type == REDIS_REPLY_ERROR) {
        error = std::string(reply->str, reply->len);
        return nullptr;
    }
    return reply;
}

bool RedisHostDirectory::Publish(const HostEntry& entry, std::int64_t ttlMs, std::string& error) {
    if (!IsPlainHostId(entry.hostId)) {
        error = "host id " + entry.hostId + " is not a plain name";
        return false;
    }
    const nlohmann::json value = {{"address", entry.address}, {"load", entry.load}, {"rooms", entry.rooms}};
    // SET with PX stores value and expiry in one command, so an entry never exists without its
    // time to live. ttlMs must be positive, or Redis answers with an error.
    return Command({"SET", KeyOf(entry.hostId), value.dump(), "PX", std::to_string(ttlMs)}, error) != nullptr;
}

bool RedisHostDirectory::Remove(std::string_view hostId, std::string& error) {
    // Deleting a key that has already expired replies 0, which still counts as success here.
    return Command({"DEL", KeyOf(hostId)}, error) != nullptr;
}

std::optional<std::vector<HostEntry>> RedisHostDirectory::LiveHosts(std::string& error) {
    std::vector<std::string> keys;
    std::string cursor = "0";
    const std::string pattern = GlobEscaped(prefix) + "*";
    // SCAN starts from cursor 0 and is finished when the server hands back 0. A page may be empty
    // while the cursor is not, so an empty page does not end the loop.
    for (int page = 0; page < kMaxScanPages; ++page) {
        Reply reply = Command({"SCAN", cursor, "MATCH", pattern, "COUNT", "100"}, error);
        if (!reply) return std::nullopt;
        if (reply->type != REDIS_REPLY_ARRAY || reply->elements != 2 ||
            reply->element[0]->type != REDIS_REPLY_STRING || reply->element[1]->type != REDIS_REPLY_ARRAY) {
            error = "SCAN gave an unexpected reply";
            return std::nullopt;
        }
        cursor.assign(reply->element[0]->str, reply->element[0]->len);
        const redisReply* pageKeys = reply->element[1];
        for (std::size_t i = 0; i < pageKeys->elements; ++i)
            if (pageKeys->element[i]->type == REDIS_REPLY_STRING)
                keys.emplace_back(pageKeys->element[i]->str, pageKeys->element[i]->len);
        if (cursor == "0") break;
    }
    std::vector<HostEntry> hosts;
    // MGET needs at least one key; no keys is a good read of an empty directory, not a failure.
    if (keys.empty()) return hosts;
    std::vector<std::string> get = {"MGET"};
    get.insert(get.end(), keys.begin(), keys.end());
    Reply values = Command(get, error);
    if (!values) return std::nullopt;
    // MGET answers in the order asked, with nil for a missing key, so equal counts let values and
    // keys be paired by index below.
    if (values->type != REDIS_REPLY_ARRAY || values->elements != keys.size()) {
        error = "MGET gave an unexpected reply";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const redisReply* value = values->element[i];
        // Expired between the two calls, or written by something else: not a live host.
        if (value->type != REDIS_REPLY_STRING) continue;
        // The key kestrel:demo:host:eu-1 leaves eu-1 as the id.
        std::string hostId = keys[i].substr(prefix.size());
        if (!IsPlainHostId(hostId)) continue;
        if (auto entry = EntryFrom(std::move(hostId), std::string_view(value->str, value->len)))
            hosts.push_back(std::move(*entry));
    }
    return hosts;
}

}  // namespace kestrel::rooms
