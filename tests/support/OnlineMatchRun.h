#pragma once
// One kestrel-server and N headless kestrel clients playing online on loopback, as separate
// processes: each client taps through the menu (multiplayer, the map twice, the room), plays
// with the pilot and writes its results document. Everything is bounded by one deadline.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace kestrel::test {

struct OnlineMatchSetup {
    std::string kestrelBinary;
    std::string serverBinary;
    int clients = 2;
    std::string map = "desert_2";
    float timeScale = 4;
    // For the whole run: the server's start, every client's match and exit.
    std::chrono::seconds deadline{120};
    std::uint32_t seed = 1;
    // Changes one client's command line (client numbers from 1): a window instead of
    // --headless (a display needed; real time, so timeScale 1), --pilot-shots, another nickname.
    std::function<void(int client, std::vector<std::string>& options)> adjust;
    // Across network namespaces: the server's address (it binds it, the clients dial it) and a
    // command put before each process's own, such as {"ip", "netns", "exec", NAME}.
    std::string serverHost = "127.0.0.1";
    std::vector<std::string> serverPrefix{};
    std::function<std::vector<std::string>(int client)> clientPrefix{};
};

struct OnlineClientRun {
    std::string name;  // "client1", also its nickname's end
    std::filesystem::path dataDir;
    int status = -1;   // exit code; -1 when it died or was stopped at the deadline
    std::string log;   // standard error, with the game's own lines (--verbose)
    // Its one match's document; none when the file is missing or does not read.
    std::optional<nlohmann::json> document;
};

class OnlineMatchProcesses {
public:
    OnlineMatchProcesses(const TempDir& dir, OnlineMatchSetup setup);
    // Whatever still runs is killed.
    ~OnlineMatchProcesses();
    OnlineMatchProcesses(const OnlineMatchProcesses&) = delete;
    OnlineMatchProcesses& operator=(const OnlineMatchProcesses&) = delete;

    // kestrel-server on a free pair of loopback ports (or the setup's host) (rooms, chat on the next), its rate limits
    // of game actions raised to the clients' pace.
    bool StartServer(std::string& error);
    // "HOST:PORT", what the clients get as --server.
    std::string ServerAddress() const;
    // The first client alone until it is in a room (so it makes the room), then the others,
    // which join it. They must start and tap their way in while its countdown runs (30 game
    // seconds, so 30 / timeScale of wall time); a room that is full starts at once.
    bool StartClients(std::string& error);
    // True once every client's log holds `line`; false at the deadline.
    bool WaitForEveryLog(const std::string& line);
    // True once client `index` (0 the first) has logged `line` at least `count` times; false at
    // the deadline.
    bool WaitForLogCount(std::size_t index, const std::string& line, int count);
    // Sends `signal` to client `index` (0 the first) while it runs.
    void Signal(std::size_t index, int signal);
    // SIGTERM, then waits for the server's exit (bounded).
    void StopServer();
    // Waits for every client to exit by the deadline (the late ones are killed) and reads what
    // each left.
    std::vector<OnlineClientRun> Finish();
    std::string ServerLog() const;
    // What the clients said so far, for failure messages.
    std::string Logs() const;

private:
    struct Client {
        std::string name;
        pid_t pid = 0;
        int status = -1;
        std::filesystem::path dataDir, log, results;
    };
    bool StartClient(Client& client);
    // The server's settings for clients at the setup's pace.
    std::filesystem::path WritePacedConfig() const;
    bool TimeLeft() const { return std::chrono::steady_clock::now() < until; }

    const TempDir& dir;
    OnlineMatchSetup setup;
    std::chrono::steady_clock::time_point until;
    pid_t serverPid = 0;
    std::uint16_t roomPort = 0;
    std::vector<Client> clients;
};

// A whole online match on one call: the server, the clients, their ends; one run per client.
std::vector<OnlineClientRun> PlayOnlineMatch(const TempDir& dir, const OnlineMatchSetup& setup);

}  // namespace kestrel::test
