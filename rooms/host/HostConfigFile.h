#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "rooms/host/HostConfig.h"

namespace kestrel::rooms {

// Reads a host's configuration (JSON) over what config already holds: the socket, the limits,
// the rate limits and the write policy; whatever the file leaves out keeps its value, a table it
// gives ("roomKeys", "playerKeys", "calls", "templates") replaces the default one. False with a
// line naming the file, the place in it and the fault (unknown key, wrong type, out of range),
// and then config is unchanged.
bool ReadHostConfigFile(const std::filesystem::path& path, HostConfig& config, std::string& error);
bool ReadHostConfigText(std::string_view text, HostConfig& config, std::string& error);

}  // namespace kestrel::rooms
