#pragma once

#include <memory>
#include <string>

#include <spdlog/logger.h>

#include "apps/kestrel-server/ServerRoles.h"
#include "apps/kestrel-server/ServerSettings.h"

namespace kestrel::server {

// A room host's heartbeat into the directory, on its own thread so a slow Redis never holds up
// a room; it takes the host out of the directory when it shuts down. roomPort is where the
// host listens; load must outlive the role.
std::unique_ptr<ServerRole> StartHeartbeatRole(const ServerSettings& settings, std::uint16_t roomPort,
                                               const HostLoadCounters& load,
                                               std::shared_ptr<spdlog::logger> logger, std::string& error);
// The master's watch over the directory: it logs hosts coming and going and where a new room
// would go.
std::unique_ptr<ServerRole> StartDirectoryWatchRole(const ServerSettings& settings,
                                                    std::shared_ptr<spdlog::logger> logger,
                                                    std::string& error);

}  // namespace kestrel::server
