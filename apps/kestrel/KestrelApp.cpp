/*
 * Runs the program from its arguments to its exit code. RunKestrel goes through fixed stages:
 * check the request, prepare the data folder and log, open the store, build the engine and its
 * services, install the game, load scene 0, run the main loop, then judge the outcome. A bad
 * request ends before the data folder is created. Exit code 2 means a refused command line, and 1
 * a failure at start, an unfinished match or series, or a screenshot that was not saved; otherwise
 * the results recorder's code counts, or 0 when there is none.
 */
#include "apps/kestrel/KestrelApp.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "apps/kestrel/AppOptions.h"
#include "apps/kestrel/EmbeddedServer.h"
#include "apps/kestrel/GameStartup.h"
#include "apps/kestrel/Presentation.h"
#include "apps/kestrel/QuitSignals.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Coroutine.h"
#include "engine/time/MainLoop.h"
#include "engine/time/Random.h"
#include "engine/tween/TweenService.h"
#include "game/autopilot/AutopilotService.h"
#include "game/autopilot/menu/MenuPilot.h"
#include "game/autopilot/results/MatchResultsRecorder.h"
#include "game/catalogue/MapsManager.h"

namespace kestrel::app {

namespace fs = std::filesystem;

// A variable set to empty text counts as not set, hence the test of its first character. With
// neither variable usable, the folder goes under the system's temporary directory.
std::string ResolveDataDir(const std::string& option) {
    if (!option.empty()) return option;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "kestrel").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "kestrel").string();
    return (fs::temp_directory_path() / "kestrel").string();
}

namespace {

bool PrepareDataDir(const std::string& dir) {
    std::error_code ec;
    // Creates missing parents too, and an existing folder is no error. The error_code form reports
    // failure through ec instead of throwing.
    fs::create_directories(dir, ec);
    if (ec) {
        engine::LogError("cannot use the data folder " + dir + ": " + ec.message());
        return false;
    }
    return true;
}

// A file that could never be written is found before a whole match is played for it.
bool CheckOutputFile(const std::string& file, const std::string& what, std::string& error) {
    if (file.empty()) return true;
    // A bare name such as "out.json" has no parent of its own; made absolute, its parent is the
    // current directory.
    fs::path parent = fs::absolute(fs::path(file)).parent_path();
    std::error_code ec;
    if (fs::is_directory(parent, ec) && !fs::is_directory(file, ec)) return true;
    error = "cannot write the " + what + " " + file + ": " +
            (fs::is_directory(file, ec) ? "it is a folder" : "no folder " + parent.string());
    return false;
}

}  // namespace

int RunKestrel(const std::vector<std::string>& args) {
    ParseResult parsed = ParseAppOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "kestrel: " << parsed.error << "\n" << AppUsage();
        return 2;
    }
    const AppOptions& options = parsed.options;
    if (options.showHelp) {
        std::cout << AppUsage();
        return 0;
    }
    if (options.showVersion) {
        std::cout << "kestrel " << KESTREL_VERSION << "\n";
        return 0;
    }
    // The game's own lines go to the data folder's log; the terminal shows what needs a look.
    if (!options.verbose) engine::SetTerminalLevel(engine::LogLevel::Warning);

    MatchRequest match;
    if (std::string error; !ResolveMatchRequest(options, match, error)) {
        std::cerr << "kestrel: " << error << "\n";
        return 2;
    }

    for (const auto& [file, what] : {std::pair{options.results, "results file"}, {options.screenshot, "screenshot"}}) {
        if (std::string error; !CheckOutputFile(file, what, error)) {
            std::cerr << "kestrel: " << error << "\n";
            return 2;
        }
    }

    std::string dataDir = ResolveDataDir(options.dataDir);
    if (!PrepareDataDir(dataDir)) return 1;
    engine::LogToFile(fs::path(dataDir) / "kestrel.log");

    if (options.checkContent) return RunContentCheck(dataDir);

    // Without --seed the same fixed seed is used each time, so runs start from the same random
    // state. The pilots and the results recorder get this value too.
    const uint32_t seed = options.seedGiven ? options.seed : 0x6b657374u;
    engine::Random::InitState(seed);
    // Declared before the engine, so it is destroyed after the engine and whatever the engine
    // owns.
    auto store = engine::KeyValueStore::Open(fs::path(dataDir) / "prefs.sqlite");

    engine::Engine engine;
    engine::CoroutineService::Install(engine);
    engine::TweenService::Install(engine);
    engine::PhysicsWorld::Install(engine);
    engine::NavigationService::Install(engine);
    if (std::string error; !InstallPresentation(engine, options, error)) {
        std::cerr << "kestrel: " << error << "\n";
        return 1;
    }
    std::unique_ptr<EmbeddedServer> embeddedServer;
    if (options.online && options.server.empty()) {
        std::string error;
        embeddedServer = EmbeddedServer::Start(error);
        if (!embeddedServer) {
            std::cerr << "kestrel: cannot start the room service: " << error << "\n";
            return 1;
        }
        const std::string line = "room service on " + embeddedServer->Address() + ", chat on 127.0.0.1:" +
                                 std::to_string(embeddedServer->ChatPort()) + "; others on this machine join with --server " +
                                 embeddedServer->Address();
        engine::Log("Online: " + line);
        // Written straight to standard error as well, because without --verbose the log line above
        // does not reach the terminal.
        std::cerr << "kestrel: " << line << "\n";
    }
    InstallGame(engine, *store, options);
    // Online the network is real: a headless client keeps to the wall clock, at its pace.
    const float pace = options.timeScale > 0 ? options.timeScale : 1.f;
    if (options.online) {
        OnlineEndpoint endpoint{"127.0.0.1", 0, 0, pace};
        if (embeddedServer) {
            endpoint.roomPort = embeddedServer->RoomPort();
            endpoint.chatPort = embeddedServer->ChatPort();
        } else {
            const ServerAddress address = SplitServerAddress(options.server);
            endpoint = {address.host, address.roomPort, address.chatPort, pace};
            engine::Log("Online: room service " + options.server + ", chat on port " + std::to_string(address.chatPort));
        }
        InstallOnline(engine, endpoint);
    }
    if (auto mode = ParseAutopilotMode(options.autopilot)) AutopilotService::Install(engine, *mode, seed);
    MenuPilot* menuPilot = options.matches > 0 ? &MenuPilot::Install(engine, options.matches, seed) : nullptr;
    // match.map is filled here although match.requested is false: ResolveMatchRequest sets it for
    // --map with --matches. Without --map it holds only a default, so nullopt is passed instead.
    if (menuPilot && options.online) menuPilot->PlayOnline(options.map.empty() ? std::nullopt : std::optional(match.map));
    if (menuPilot && !options.pilotShots.empty()) {
        std::error_code ec;
        fs::create_directories(options.pilotShots, ec);
        menuPilot->KeepJournal(options.pilotShots);
    }
    // The engine owns the recorder, so this pointer is good as long as the engine, which lives to
    // the end of the function.
    MatchResultsRecorder* results = nullptr;
    if (!options.results.empty())
        results = engine.AddService(std::make_unique<MatchResultsRecorder>(options.results, seed, options.matches));

    engine.LoadSceneNow(0);
    if (match.requested) StartMatch(match);

    engine::MainLoopOptions loop;
    loop.headless = options.headless;
    loop.frameTime = options.frameTime;
    loop.frames = options.frames;
    if (options.online) loop.pace = pace;
    // A series ends back at the menu, once the last match's results are stored; one match ends
    // at its results.
    auto finished = [results, menuPilot] {
        if (menuPilot) return menuPilot->Done() || (results && results->ExitCode() != 0);
        return results && results->Finished();
    };
    engine::RunMainLoop(engine, loop, [finished] { return PresentationQuitRequested() || QuitSignalled() || finished(); });

    int code = results ? results->ExitCode() : 0;
    // The loop also stops on a quit or at the frame limit, so finished is asked again. A series of
    // 5 with 2 played after --frames 1000 prints "did not end within 1000 frames (2 of 5 matches
    // played)" and exits with 1.
    if ((results || menuPilot) && !finished()) {
        std::string why = options.frames >= 0 ? "did not end within " + std::to_string(options.frames) + " frames"
                                              : "was left before it ended";
        if (menuPilot)
            std::cerr << "kestrel: the series " << why << " (" << menuPilot->MatchesPlayed() << " of "
                      << options.matches << " matches played)\n";
        else
            std::cerr << "kestrel: the match " << why << "; no results in " << options.results << "\n";
        code = 1;
    }
    // The picture is saved before the presentation shuts down, and also after an unfinished match.
    if (std::string error; !SaveScreenshotIfAsked(options, error)) {
        std::cerr << "kestrel: " << error << "\n";
        code = 1;
    }
    ShutdownPresentation();
    return code;
}

}  // namespace kestrel::app
