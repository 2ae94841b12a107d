#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "rooms/chat/ChatLimits.h"
#include "rooms/directory/RedisHostDirectory.h"
#include "rooms/token/LinkToken.h"

namespace kestrel::server {

// What one process serves: all of it (no Redis needed), or one role of a spread-out service
// whose room hosts meet the master in Redis.
enum class ProcessRole { All, Master, Room, Chat };
std::optional<ProcessRole> ParseProcessRole(std::string_view text);

// Everything kestrel-server runs with: defaults, then the --config file, then the command line.
struct ServerSettings {
    std::string bindAddress = "127.0.0.1";
    std::uint16_t port = 7350;      // the room service; 0: the system picks
    std::uint16_t chatPort = 7351;  // the chat service; 0: the system picks
    std::string appId = "kestrel";
    std::size_t maxPeers = 1024;  // per port
    std::size_t maxPeersPerAddress = 64;
    rooms::ChatLimits chat;
    // The key room tokens are signed with; none: a random one for this run.
    std::optional<rooms::LinkKey> linkKey;
    // The room policy ("rooms" in the file), kept as written for the room host's own reader.
    nlohmann::json roomPolicy = nlohmann::json::object();
    std::string logLevel = "info";
    ProcessRole role = ProcessRole::All;
    rooms::RedisEndpoint redis;  // the directory, for the master and the room hosts
    std::string hostId;          // a room host's name there; none: "<machine>-<port>"
    std::string advertise;       // the address clients reach a room host at; none: bind
    std::int64_t heartbeatMs = 1000;
    std::int64_t hostTtlMs = 3000;
    // Lines for the log once it exists (a key readable by others, say).
    std::vector<std::string> warnings;
};

// Applies the JSON file over settings; false with a reason naming the key at fault. Unknown keys
// are refused so a misspelt limit never silently keeps its default.
bool ReadServerConfig(const std::filesystem::path& file, ServerSettings& settings, std::string& error);
// The same from text already read (the file's name only for the messages).
bool ApplyServerConfig(const std::string& text, const std::string& name, ServerSettings& settings, std::string& error);

}  // namespace kestrel::server
