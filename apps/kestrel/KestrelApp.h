#pragma once

#include <string>
#include <vector>

namespace kestrel::app {

// Parses the command line, sets up the engine and the game, runs frames, returns the exit code.
int RunKestrel(const std::vector<std::string>& args);

// The data folder: the option, else $XDG_DATA_HOME/kestrel, else ~/.local/share/kestrel.
std::string ResolveDataDir(const std::string& option);

}  // namespace kestrel::app
