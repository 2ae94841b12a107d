#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rooms/directory/HostDirectory.h"

struct redisContext;
struct redisReply;

namespace kestrel::rooms {

struct RedisEndpoint {
    std::string host = "127.0.0.1";
    std::uint16_t port = 6379;
    std::string password;  // sent with AUTH on every connection; none: no AUTH

    std::string Text() const { return host + ":" + std::to_string(port); }
};

// "host:port" or "host" (port 6379); none when the text is anything else.
std::optional<RedisEndpoint> ParseRedisEndpoint(std::string_view text);

// The directory in Redis: one key per host, "kestrel:<app>:host:<id>", holding its entry as JSON
// with the entry's time to live. A lost connection is made again on the next call.
class RedisHostDirectory : public HostDirectory {
public:
    // Connects and checks the server answers; none with a reason when it does not.
    static std::unique_ptr<RedisHostDirectory> Connect(const RedisEndpoint& endpoint, std::string appId,
                                                       std::string& error);
    ~RedisHostDirectory() override;

    bool Publish(const HostEntry& entry, std::int64_t ttlMs, std::string& error) override;
    bool Remove(std::string_view hostId, std::string& error) override;
    std::optional<std::vector<HostEntry>> LiveHosts(std::string& error) override;

private:
    struct ReplyFree {
        void operator()(redisReply* reply) const;
    };
    using Reply = std::unique_ptr<redisReply, ReplyFree>;

    RedisHostDirectory(RedisEndpoint endpoint, std::string appId);
    bool Reconnect(std::string& error);
    // The reply, or none with the reason (a connection fault or an error reply).
    Reply Command(const std::vector<std::string>& args, std::string& error);
    std::string KeyOf(std::string_view hostId) const { return prefix + std::string(hostId); }

    RedisEndpoint endpoint;
    std::string prefix;
    redisContext* context = nullptr;
};

}  // namespace kestrel::rooms
