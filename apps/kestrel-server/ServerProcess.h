#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <spdlog/logger.h>

#include "apps/kestrel-server/ServerRoles.h"
#include "apps/kestrel-server/ServerSettings.h"

namespace kestrel::server {

// The chat's lines into the process's log.
class SpdlogChatLog : public rooms::ChatLogSink {
public:
    explicit SpdlogChatLog(std::shared_ptr<spdlog::logger> logger) : logger(std::move(logger)) {}
    void Info(std::string_view line) override { logger->info("{}", line); }
    void Warn(std::string_view line) override { logger->warn("{}", line); }

private:
    std::shared_ptr<spdlog::logger> logger;
};

// The roles this process serves (by default the room service and the chat), each on its own thread. The roles share
// only the link key, which never changes while they run.
class ServerProcess {
public:
    static std::unique_ptr<ServerProcess> Start(const ServerSettings& settings, std::shared_ptr<spdlog::logger> logger,
                                                std::string& error);
    ~ServerProcess();

    // Closes every connection with ServerShutdown and waits for the roles to end.
    void Stop();
    // True when a role's thread ended on an error.
    bool Failed() const { return failed; }
    std::uint16_t RoomPort() const { return roomPort; }
    std::uint16_t ChatPort() const { return chatPort; }

private:
    explicit ServerProcess(std::shared_ptr<spdlog::logger> logger);
    void Run(std::unique_ptr<ServerRole> role);

    std::shared_ptr<spdlog::logger> logger;
    SpdlogChatLog chatLog;
    std::atomic<bool> stopping{false};
    std::atomic<bool> failed{false};
    std::uint16_t roomPort = 0;
    std::uint16_t chatPort = 0;
    HostLoadCounters load;  // the room role writes it, the heartbeat reads it
    std::vector<std::thread> threads;
};

}  // namespace kestrel::server
