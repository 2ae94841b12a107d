#pragma once

#include <string>
#include <vector>

#include "apps/kestrel-server/ServerSettings.h"

namespace kestrel::server {

struct ServerOptionsResult {
    ServerSettings settings;
    bool showHelp = false;
    std::string error;  // empty when the command line (and its config file) were good
};

// `--config FILE` first, then the other options over it, whatever their order.
ServerOptionsResult ParseServerOptions(const std::vector<std::string>& args);
std::string ServerUsage();

}  // namespace kestrel::server
