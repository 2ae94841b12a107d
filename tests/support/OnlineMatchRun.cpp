/*
 * Plays an online match with real processes: one server and several autopilot clients, followed
 * through their log files. StartServer must succeed first, since the clients are given its
 * address; StartClients then launches the first client alone and the rest once it is in a room.
 * Finish collects exit codes, logs and result documents, and StopServer ends the server. One
 * deadline, counted from construction, bounds the waits for startup, log lines and client exits. A
 * process id of 0 means there is no process to signal or reap.
 */
#include "tests/support/OnlineMatchRun.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "rooms/service/RateLimiter.h"
#include "tests/support/FreePort.h"
#include "tests/support/KestrelProcess.h"

namespace kestrel::test {

namespace {

using namespace std::chrono_literals;

// The exit code once exited; -1 for a signal. Waits until `until` at most (none: not waiting).
std::optional<int> Reap(pid_t pid, std::chrono::steady_clock::time_point until) {
    // Polls at least once, so a time already past still notices a child that has exited. Success
    // also reaps the child, after which its id must not be used again.
    do {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < until);
    return std::nullopt;
}

void Kill(pid_t& pid) {
    // Needed because kill() treats 0 as the caller's own process group and -1 as every process it
    // may signal.
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    // SIGKILL cannot be caught or ignored, so this wait ends, and it leaves no zombie.
    waitpid(pid, nullptr, 0);
    pid = 0;
}

// `binary` run through `prefix` when there is one (its first word a full path).
pid_t StartPrefixed(const std::vector<std::string>& prefix, const std::string& binary, const std::filesystem::path& log,
                    const std::vector<std::string>& options) {
    if (prefix.empty()) return StartKestrel(binary, log, options);
    // The prefix {"/bin/nice", "-n", "5"} runs /bin/nice with the arguments -n, 5, the binary and
    // then its options.
    std::vector<std::string> rest(prefix.begin() + 1, prefix.end());
    rest.push_back(binary);
    rest.insert(rest.end(), options.begin(), options.end());
    return StartKestrel(prefix.front(), log, rest);
}

// Stream formatting keeps the option short: 4 gives "4" and 2.5 gives "2.5", where std::to_string
// would give "4.000000".
std::string Decimal(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

// The deadline is read through `this->setup` because the parameter of the same name has been moved
// from.
OnlineMatchProcesses::OnlineMatchProcesses(const TempDir& dir, OnlineMatchSetup setup)
    : dir(dir), setup(std::move(setup)), until(std::chrono::steady_clock::now() + this->setup.deadline) {}

// Ends whatever still runs, so a test that stops early leaves no processes behind.
OnlineMatchProcesses::~OnlineMatchProcesses() {
    for (Client& client : clients) Kill(client.pid);
    Kill(serverPid);
}

bool OnlineMatchProcesses::StartServer(std::string& error) {
    // Two free ports in a row; another program may take one meanwhile, so a few tries.
    for (int attempt = 0; attempt < 5 && TimeLeft(); ++attempt) {
        const std::uint16_t port = FreeUdpPort();
        // 65535 has no port after it for the chat, and a result of 0 means that the next port is
        // taken.
        if (port == 0 || port == 65535 || FreeUdpPort(static_cast<std::uint16_t>(port + 1)) == 0) continue;
        serverPid = StartPrefixed(setup.serverPrefix, setup.serverBinary, dir / "server.log",
                                  {"--bind", setup.serverHost, "--port", std::to_string(port), "--chat-port",
                                   std::to_string(port + 1), "--config", WritePacedConfig().string()});
        // Another port would not help when the program itself cannot be started.
        if (serverPid <= 0) break;
        // The port is part of the text, and each start truncates the log, so a line from an
        // earlier attempt cannot match.
        const std::string mark = "rooms listening on " + setup.serverHost + ":" + std::to_string(port);
        // A round takes about 30 ms, 20 in Reap and 10 here, so 300 rounds allow around 9 s.
        for (int i = 0; i < 300 && TimeLeft(); ++i) {
            if (ReadFile(dir / "server.log").find(mark) != std::string::npos) {
                roomPort = port;
                return true;
            }
            if (Reap(serverPid, {})) {
                // Already reaped, so the id is cleared to keep the Kill below from signalling it.
                serverPid = 0;
                break;
            }
            std::this_thread::sleep_for(10ms);
        }
        Kill(serverPid);
    }
    error = "kestrel-server did not start: " + ServerLog();
    return false;
}

std::filesystem::path OnlineMatchProcesses::WritePacedConfig() const {
    // What a client does per game second it does timeScale times per wall second; the server's
    // limits count wall seconds. Bursts (one frame's worth) and joins stay as they are.
    const rooms::RateLimits defaults;
    auto scaled = [this](const rooms::RateLimit& limit) {
        nlohmann::json json;
        // At a time scale of 4, a limit of 20 per second becomes 80. A scale below 1 counts as 1,
        // so slow matches keep the default limits.
        json["perSecond"] = limit.perSecond * std::max(1.f, setup.timeScale);
        json["burst"] = limit.burst;
        return json;
    };
    nlohmann::json config;
    nlohmann::json& limits = config["rooms"]["rateLimits"];
    limits["properties"] = scaled(defaults.properties);
    limits["calls"] = scaled(defaults.calls);
    limits["objects"] = scaled(defaults.objects);
    limits["transforms"] = scaled(defaults.transforms);
    const std::filesystem::path file = dir / "server.json";
    std::ofstream(file) << config.dump(2) << "\n";
    return file;
}

std::string OnlineMatchProcesses::ServerAddress() const { return setup.serverHost + ":" + std::to_string(roomPort); }

std::string OnlineMatchProcesses::ServerLog() const { return ReadFile(dir / "server.log"); }

bool OnlineMatchProcesses::StartClient(Client& client) {
    std::filesystem::create_directories(client.dataDir);
    // Derived from the position in the vector, so `client` must be an element of `clients`. The
    // first is 1, and with seed 100 the second client plays with seed 102.
    const int number = static_cast<int>(&client - clients.data()) + 1;
    std::vector<std::string> options{"--headless", "--online", "--server", ServerAddress(), "--autopilot", "--matches", "1",
                                     "--map", setup.map, "--results", client.results.string(), "--time-scale",
                                     Decimal(setup.timeScale), "--seed", std::to_string(setup.seed + number), "--nickname",
                                     "Pilot" + std::to_string(number), "--data-dir", client.dataDir.string(), "--verbose"};
    // Runs last, so it can change or remove the options above as well as add to them.
    if (setup.adjust) setup.adjust(number, options);
    client.pid = StartPrefixed(setup.clientPrefix ? setup.clientPrefix(number) : std::vector<std::string>{},
                               setup.kestrelBinary, client.log, options);
    return client.pid > 0;
}

bool OnlineMatchProcesses::StartClients(std::string& error) {
    clients.clear();
    // All the entries are made before the first start, so the vector does not grow while
    // references to its elements are in use.
    for (int i = 1; i <= setup.clients; ++i) {
        const std::string name = "client" + std::to_string(i);
        clients.push_back({name, 0, -1, dir / name, dir / (name + ".log"), dir / (name + ".json")});
    }
    if (clients.empty()) return true;
    // Started together, each would find no room and make its own.
    if (!StartClient(clients.front())) {
        error = "cannot start " + setup.kestrelBinary;
        return false;
    }
    bool inRoom = false;
    while (!inRoom && TimeLeft()) {
        // The log is the only sign from the client's process, so this text must match what the
        // client writes.
        inRoom = ReadFile(clients.front().log).find("Multiplayer: OnJoinedRoom") != std::string::npos;
        if (!inRoom) std::this_thread::sleep_for(20ms);
    }
    if (!inRoom) {
        error = "the first client never reached a room: " + ReadFile(clients.front().log);
        return false;
    }
    for (std::size_t i = 1; i < clients.size(); ++i)
        if (!StartClient(clients[i])) {
            error = "cannot start " + setup.kestrelBinary;
            return false;
        }
    return true;
}

bool OnlineMatchProcesses::WaitForEveryLog(const std::string& line) {
    while (TimeLeft()) {
        bool all = true;
        // Once one log lacks the line, the remaining ones are not read in this round.
        for (const Client& client : clients) all = all && ReadFile(client.log).find(line) != std::string::npos;
        if (all) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

bool OnlineMatchProcesses::WaitForLogCount(std::size_t index, const std::string& line, int count) {
    if (index >= clients.size()) return false;
    while (TimeLeft()) {
        const std::string log = ReadFile(clients[index].log);
        int seen = 0;
        // Counts matches that do not overlap and stops at `count`, so a long log is not searched
        // further than needed.
        for (auto at = log.find(line); at != std::string::npos && seen < count; at = log.find(line, at + line.size())) ++seen;
        if (seen >= count) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

void OnlineMatchProcesses::Signal(std::size_t index, int signal) {
    if (index < clients.size() && clients[index].pid > 0) kill(clients[index].pid, signal);
}

void OnlineMatchProcesses::StopServer() {
    if (serverPid <= 0) return;
    kill(serverPid, SIGTERM);
    // Five seconds for an orderly exit; after that the Kill below forces it. When the server has
    // exited, the id is 0 and Kill does nothing.
    if (Reap(serverPid, std::chrono::steady_clock::now() + 5s)) serverPid = 0;
    Kill(serverPid);
}

std::vector<OnlineClientRun> OnlineMatchProcesses::Finish() {
    std::vector<OnlineClientRun> runs;
    for (Client& client : clients) {
        if (client.pid > 0) {
            // The clients share one deadline. Once it has passed, each still gets one poll, so a
            // client that finished in time reports its real exit code.
            if (auto status = Reap(client.pid, until)) {
                client.status = *status;
                client.pid = 0;
            } else {
                // The status is left as it was, -1 from StartClients, so a client that ran out of
                // time looks like one that died.
                Kill(client.pid);
            }
        }
        OnlineClientRun run{client.name, client.dataDir, client.status, ReadFile(client.log), std::nullopt};
        // With exceptions off, a missing or half-written file gives a discarded value and the run
        // simply has no document.
        auto parsed = nlohmann::json::parse(ReadFile(client.results), nullptr, false);
        // Each client is told to play one match, so an array of another size is not taken as its
        // result.
        if (!parsed.is_discarded() && parsed.is_array() && parsed.size() == 1) run.document = parsed[0];
        runs.push_back(std::move(run));
    }
    return runs;
}

std::string OnlineMatchProcesses::Logs() const {
    std::string text;
    for (const Client& client : clients) text += "--- " + client.name + "\n" + ReadFile(client.log);
    return text + "--- server\n" + ServerLog();
}

std::vector<OnlineClientRun> PlayOnlineMatch(const TempDir& dir, const OnlineMatchSetup& setup) {
    OnlineMatchProcesses match(dir, setup);
    std::string error;
    if (!match.StartServer(error) || !match.StartClients(error)) {
        // Marks the test as failed but does not stop it, so callers must expect an empty list. The
        // destructor ends what had been started.
        ADD_FAILURE() << error;
        return {};
    }
    // The clients finish before the server is stopped, since they need it until their match is
    // over.
    std::vector<OnlineClientRun> runs = match.Finish();
    match.StopServer();
    return runs;
}

}  // namespace kestrel::test
