#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrel::app {

// The command line of `kestrel`, a contract that tests and benchmarks rely on.
struct AppOptions {
    bool headless = false;
    std::string dataDir;  // empty: $XDG_DATA_HOME/kestrel
    uint32_t seed = 0;
    bool seedGiven = false;
    int frames = -1;  // -1: run until quit
    float frameTime = 1.f / 60.f;
    bool quiet = false;
    bool verbose = false;  // the game's own lines on the terminal too
    bool showHelp = false;
    bool showVersion = false;

    // Start a match at once.
    std::string map;      // map id ("desert_2")
    std::string mode;     // "classic" | "gungame"
    std::string team;     // "ct" | "t"
    bool online = false;
    std::string autopilot;  // "" off, "desktop", "touch"
    std::string results;    // results file
    int matches = 0;        // with autopilot and no map: whole matches the menu pilot plays
    std::string pilotShots;  // folder of the menu pilot's journal of pictures
    std::string server;     // HOST:PORT of the room service; its chat listens on PORT + 1
    float timeScale = 0;    // headless online: game time at this many times wall time (0: not given)
    std::string nickname;

    // Presentation.
    std::string screenshot;  // PNG of the last frame
    std::string demo;        // "render"
    std::string viewMap;     // map id for the free-flying viewer
    int width = 1334;
    int height = 750;
    bool fullscreen = false;
    bool noAds = false;  // headless runs show none either

    bool checkContent = false;
};

struct ParseResult {
    AppOptions options;
    std::string error;  // empty when the command line was good
};

ParseResult ParseAppOptions(const std::vector<std::string>& args);
// Splits a --server value that ParseAppOptions accepted; the chat's port follows the room's.
struct ServerAddress {
    std::string host;
    std::uint16_t roomPort = 0;
    std::uint16_t chatPort = 0;
};
ServerAddress SplitServerAddress(const std::string& server);
std::string AppUsage();

}  // namespace kestrel::app
