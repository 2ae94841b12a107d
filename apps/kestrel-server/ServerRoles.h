#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include <spdlog/logger.h>

#include "apps/kestrel-server/ServerSettings.h"
#include "rooms/chat/ChatLogSink.h"
#include "rooms/token/LinkToken.h"

namespace kestrel::server {

// One service of the process on its own port, serviced by its own thread.
class ServerRole {
public:
    virtual ~ServerRole() = default;
    virtual const char* Name() const = 0;
    virtual std::uint16_t Port() const = 0;
    virtual void Service(std::uint32_t timeoutMs) = 0;
    // Ends every connection with ServerShutdown before the role goes.
    virtual void Shutdown() = 0;
};

// The room host's load as its own thread last saw it, for the heartbeat's thread.
struct HostLoadCounters {
    std::atomic<std::uint32_t> players{0};
    std::atomic<std::uint32_t> rooms{0};
};

// The room service; the host signs its link tokens with key.
std::unique_ptr<ServerRole> StartRoomRole(const ServerSettings& settings, const rooms::LinkKey& key,
                                          std::shared_ptr<spdlog::logger> logger, std::string& error,
                                          HostLoadCounters* load = nullptr);
// The chat service; it admits to a channel with tokens signed with key.
std::unique_ptr<ServerRole> StartChatRole(const ServerSettings& settings, const rooms::LinkKey& key, rooms::ChatLogSink& log,
                                          std::string& error);

}  // namespace kestrel::server
