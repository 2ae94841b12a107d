// Load on the room service: N players in rooms of 10 on loopback, each sending transforms at 20 Hz
// and a trickle of property writes, calls and chat lines. Prints the server's CPU per player, the
// relay latency of transforms (p50, p99) and the bytes per second per player each way.
//
//   room_load [--players N] [--seconds S] [--client-threads T] [--chat-hz H] [--transforms spread|aligned]
//             [--clients-wait sockets|sweep] [--server HOST:PORT [--chat-port P] [--server-pid PID]]
//
// Without --server the room host and the chat server run in this process, each on its own thread
// as kestrel-server runs them, so each CPU time is the thread's own and nothing else's. The
// clients' threads wait on their sockets, so a relay's time is not spent waiting for its turn.
// With --server-pid the CPU is that whole process's over the window, read from /proc.
#include <sys/epoll.h>
#include <unistd.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/rooms/load/LoadClient.h"
#include "rooms/chat/ChatServer.h"
#include "rooms/host/RoomHost.h"
#include "rooms/token/LinkToken.h"

namespace {

using namespace kestrel::rooms;
using namespace kestrel::rooms::load;

constexpr char kApp[] = "kestrel";

struct Options {
    int players = 1000;
    int roomSize = 10;
    double seconds = 10.0;
    double warmupSeconds = 30.0;  // at most: the window starts once every client runs
    int clientThreads = 4;  // 250 players a thread: they sleep on their sockets, and leave the cores to the server
    double chatHz = Trickle{}.chatHz;
    bool aligned = false;  // --transforms aligned: a room's members send in the same instant (Trickle)
    bool sweep = false;  // --clients-wait sweep: the clients' threads pump in turn instead of waiting on sockets
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;      // 0: the in-process host
    std::uint16_t chatPort = 0;  // with --server; 0: no chat
    int serverPid = 0;           // with --server: the process whose CPU to report
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!value) return false;
        if (arg == "--players") options.players = std::atoi(value);
        else if (arg == "--seconds") options.seconds = std::atof(value);
        else if (arg == "--client-threads") options.clientThreads = std::atoi(value);
        else if (arg == "--chat-hz") options.chatHz = std::atof(value);
        else if (arg == "--clients-wait") options.sweep = std::string(value) == "sweep";
        else if (arg == "--transforms") options.aligned = std::string(value) == "aligned";
        else if (arg == "--chat-port") options.chatPort = static_cast<std::uint16_t>(std::atoi(value));
        else if (arg == "--server-pid") options.serverPid = std::atoi(value);
        else if (arg == "--server") {
            const std::string address = value;
            const auto colon = address.rfind(':');
            if (colon == std::string::npos) return false;
            options.host = address.substr(0, colon);
            options.port = static_cast<std::uint16_t>(std::atoi(address.c_str() + colon + 1));
        } else return false;
        ++i;
    }
    return options.players > 0 && options.seconds > 0 && options.clientThreads > 0 && options.chatHz >= 0 && options.serverPid >= 0;
}

// User plus system CPU seconds of a process, from /proc/PID/stat; negative when unreadable.
double ProcessCpuSeconds(int pid) {
    std::FILE* file = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (!file) return -1.0;
    char line[1024] = {};
    const std::size_t length = std::fread(line, 1, sizeof line - 1, file);
    std::fclose(file);
    line[length] = '\0';
    // The command name sits in parentheses and may hold spaces: the fields count from its end.
    const char* rest = std::strrchr(line, ')');
    unsigned long long user = 0, system = 0;
    if (!rest || std::sscanf(rest + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &user, &system) != 2) return -1.0;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

class QuietChatLog final : public ChatLogSink {
public:
    void Info(std::string_view) override {}
    void Warn(std::string_view) override {}
};

ServerConfig LoopbackServer(int players) {
    ServerConfig config;
    config.maxPeers = static_cast<std::size_t>(players) + 16;
    config.maxPeersPerAddress = config.maxPeers;  // every load client comes from loopback
    return config;
}

// A server role serviced on its own thread; it reports its CPU time over the window.
class RoleThread {
public:
    template <class Role>
    void Start(Role& role) {
        thread = std::thread([this, &role] {
            while (!stop.load(std::memory_order_relaxed)) {
                if (markRequested.exchange(false)) cpuAtMark.store(ThreadCpuSeconds());
                role.Service(1);
            }
            cpuAtStop = ThreadCpuSeconds();
        });
    }
    ~RoleThread() {
        if (thread.joinable()) Stop();
    }
    void MarkWindowStart() { markRequested.store(true); }
    // CPU seconds since the mark.
    double Stop() {
        stop.store(true);
        thread.join();
        return cpuAtStop - cpuAtMark.load();
    }

private:
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<bool> markRequested{false};
    std::atomic<double> cpuAtMark{0.0};
    double cpuAtStop = 0.0;
};

enum class Phase : int { WarmUp, Measure, Done };

// A new phase starts a fresh window for the thread's clients, and says so once.
void ResetOnNewPhase(const std::vector<LoadClient*>& clients, const std::atomic<int>& phase, std::atomic<int>& resetsDone, int& seenPhase) {
    const int now = phase.load(std::memory_order_acquire);
    if (now == seenPhase) return;
    seenPhase = now;
    for (LoadClient* client : clients) client->ResetFigures();
    resetsDone.fetch_add(1);
}

// Waits on every client's sockets (one epoll set per thread) until one has something to read or
// a send is due, then pumps only those clients. A thread that was busy a moment ago keeps
// looking without sleeping for a while: on loopback the sender pays for waking a sleeping
// receiver, which would count as the server's time.
void PumpClients(std::vector<LoadClient*> clients, const std::atomic<int>& phase, std::atomic<int>& resetsDone, int& seenPhase) {
    // Entry 2i is client i's room connection, 2i + 1 its chat.
    const int set = epoll_create1(EPOLL_CLOEXEC);
    for (std::size_t i = 0; i < clients.size(); ++i) {
        const int sockets[2] = {clients[i]->Socket(), clients[i]->ChatSocket()};
        for (std::size_t k = 0; k < 2; ++k) {
            if (sockets[k] < 0) continue;
            epoll_event watch{};
            watch.events = EPOLLIN;
            watch.data.u64 = 2 * i + k;
            epoll_ctl(set, EPOLL_CTL_ADD, sockets[k], &watch);
        }
    }
    const auto dueOf = [&](std::size_t entry, Clock::time_point at) {
        const LoadClient& client = *clients[entry / 2];
        return entry % 2 == 0 ? client.NextDue(at) : client.NextChatDue(at);
    };
    std::vector<epoll_event> readable(256);
    std::vector<char> ready(2 * clients.size(), 0);
    std::vector<Clock::time_point> due(2 * clients.size(), Clock::now());
    constexpr auto kAwakeAfterWork = std::chrono::microseconds(300);
    Clock::time_point lastWork = Clock::now();
    while (phase.load(std::memory_order_acquire) != static_cast<int>(Phase::Done)) {
        ResetOnNewPhase(clients, phase, resetsDone, seenPhase);
        Clock::time_point at = Clock::now();
        const Clock::time_point first = at - lastWork < kAwakeAfterWork
                                            ? at
                                            : std::min(at + std::chrono::milliseconds(50), *std::min_element(due.begin(), due.end()));
        const auto waitNs = std::chrono::duration_cast<std::chrono::nanoseconds>(std::max(Clock::duration::zero(), first - at)).count();
        const timespec timeout{static_cast<time_t>(waitNs / 1'000'000'000), static_cast<long>(waitNs % 1'000'000'000)};
        const int count = epoll_pwait2(set, readable.data(), static_cast<int>(readable.size()), &timeout, nullptr);
        for (int e = 0; e < count; ++e) ready[readable[static_cast<std::size_t>(e)].data.u64] = 1;
        at = Clock::now();
        if (count > 0) lastWork = at;
        for (std::size_t entry = 0; entry < due.size(); ++entry) {
            if (!ready[entry] && due[entry] > at) continue;
            ready[entry] = 0;
            if (entry % 2 == 0) clients[entry / 2]->Pump(at);
            else clients[entry / 2]->PumpChat(at);
            due[entry] = dueOf(entry, at);
        }
    }
    close(set);
}

// Pumps every client in turn, sleeping 200 us after a turn in which nothing arrived: no socket
// is registered anywhere, at the price of the turn's wait added to every relay.
void SweepClients(std::vector<LoadClient*> clients, const std::atomic<int>& phase, std::atomic<int>& resetsDone, int& seenPhase) {
    while (phase.load(std::memory_order_acquire) != static_cast<int>(Phase::Done)) {
        ResetOnNewPhase(clients, phase, resetsDone, seenPhase);
        bool any = false;
        for (LoadClient* client : clients) {
            const Clock::time_point at = Clock::now();
            any |= client->Pump(at);
            client->PumpChat(at);
        }
        if (!any) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

std::uint32_t Percentile(std::vector<std::uint32_t>& samples, double p) {
    if (samples.empty()) return 0;
    const std::size_t at = std::min(samples.size() - 1, static_cast<std::size_t>(p * static_cast<double>(samples.size())));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
    return samples[at];
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: room_load [--players N] [--seconds S] [--client-threads T] [--chat-hz H] [--transforms spread|aligned]\n"
                             "                 [--clients-wait sockets|sweep] [--server HOST:PORT [--chat-port P] [--server-pid PID]]\n");
        return 2;
    }
    const bool inProcess = options.port == 0;
    std::unique_ptr<RoomHost> host;
    std::unique_ptr<ChatServer> chat;
    QuietChatLog chatLog;
    NullLogSink hostLog;
    RoleThread hostThread, chatThread;
    if (inProcess) {
        std::string error;
        HostConfig config;
        config.server = LoopbackServer(options.players);
        config.service.appId = kApp;
        host = RoomHost::Create(config, hostLog, error);
        if (!host) {
            std::fprintf(stderr, "room_load: cannot start the room host: %s\n", error.c_str());
            return 1;
        }
        options.port = host->Port();
        if (options.chatHz > 0) {
            // The chat checks the snapshot's link tokens with the room host's key.
            chat = ChatServer::Create(LoopbackServer(options.players), {kApp, {}}, config.service.linkKey, chatLog, error);
            if (!chat) {
                std::fprintf(stderr, "room_load: cannot start the chat server: %s\n", error.c_str());
                return 1;
            }
            options.chatPort = chat->Port();
            chatThread.Start(*chat);
        }
        hostThread.Start(*host);
    }
    Trickle trickle;
    trickle.chatHz = options.chatPort != 0 ? options.chatHz : 0.0;
    trickle.alignedTransforms = options.aligned;

    const int groups = (options.players + options.roomSize - 1) / options.roomSize;
    std::vector<std::unique_ptr<RoomGroup>> rooms;
    for (int g = 0; g < groups; ++g) {
        auto group = std::make_unique<RoomGroup>();
        group->map = "load" + std::to_string(g);
        group->size = std::min(options.roomSize, options.players - g * options.roomSize);
        rooms.push_back(std::move(group));
    }
    std::vector<std::unique_ptr<LoadClient>> clients;
    // The players' games started ten minutes ago, so a pose's time takes the bytes it does in a match.
    const Clock::time_point clockZero = Clock::now() - std::chrono::minutes(10);
    for (int i = 0; i < options.players; ++i) {
        RoomGroup& group = *rooms[static_cast<std::size_t>(i / options.roomSize)];
        clients.push_back(std::make_unique<LoadClient>(i, i % options.roomSize == 0, group, trickle, kApp, clockZero));
        std::string error;
        if (!clients.back()->Start(options.host, options.port, options.chatPort, error)) {
            std::fprintf(stderr, "room_load: client %d cannot start: %s\n", i, error.c_str());
            return 1;
        }
    }

    std::atomic<int> phase{static_cast<int>(Phase::WarmUp)};
    std::atomic<int> resetsDone{0};
    std::vector<std::thread> threads;
    std::vector<int> seenPhases(static_cast<std::size_t>(options.clientThreads), static_cast<int>(Phase::WarmUp));
    for (int t = 0; t < options.clientThreads; ++t) {
        std::vector<LoadClient*> share;
        for (std::size_t i = static_cast<std::size_t>(t); i < clients.size(); i += static_cast<std::size_t>(options.clientThreads))
            share.push_back(clients[i].get());
        threads.emplace_back(options.sweep ? SweepClients : PumpClients, std::move(share), std::cref(phase), std::ref(resetsDone),
                             std::ref(seenPhases[static_cast<std::size_t>(t)]));
    }

    // Warm-up: until every client sends (or one fails, or the warm-up runs out).
    const auto warmupEnd = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.warmupSeconds));
    auto allRunning = [&] {
        return std::all_of(clients.begin(), clients.end(), [](const auto& c) { return c->Running() || c->Failed(); });
    };
    while (!allRunning() && Clock::now() < warmupEnd) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto running = std::count_if(clients.begin(), clients.end(), [](const auto& c) { return c->Running(); });
    std::this_thread::sleep_for(std::chrono::seconds(1));  // let the first second's bursts pass

    phase.store(static_cast<int>(Phase::Measure));
    if (inProcess) {
        hostThread.MarkWindowStart();
        chatThread.MarkWindowStart();
    }
    const double processCpuAtMark = options.serverPid > 0 ? ProcessCpuSeconds(options.serverPid) : -1.0;
    const auto windowStart = Clock::now();
    while (resetsDone.load() < options.clientThreads) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::duration<double>(options.seconds));
    phase.store(static_cast<int>(Phase::Done));
    for (std::thread& thread : threads) thread.join();
    const double window = std::chrono::duration<double>(Clock::now() - windowStart).count();
    const double processCpuAtEnd = options.serverPid > 0 ? ProcessCpuSeconds(options.serverPid) : -1.0;
    const double serverCpu = inProcess ? hostThread.Stop() : -1.0;
    const double chatCpu = chat ? chatThread.Stop() : -1.0;

    std::vector<std::uint32_t> relay;
    std::uint64_t up = 0, down = 0, rejections = 0, chatUp = 0, chatDown = 0, chatLines = 0;
    std::uint64_t transformBytes = 0, callBytes = 0, propertyBytes = 0;
    int failed = 0;
    for (const auto& client : clients) {
        const ClientFigures& f = client->Figures();
        const LinkFigures& r = client->RoomFigures();
        const LinkFigures c = client->ChatFigures();
        relay.insert(relay.end(), f.relayMicros.begin(), f.relayMicros.end());
        up += r.bytesUp + c.bytesUp;
        down += r.bytesDown + c.bytesDown;
        chatUp += c.bytesUp;
        transformBytes += f.transformBytes;
        callBytes += f.callBytes;
        propertyBytes += f.propertyBytes;
        chatDown += c.bytesDown;
        chatLines += c.messagesDown;
        rejections += r.rejections + c.rejections;
        if (client->Failed()) {
            if (failed++ < 3) std::fprintf(stderr, "room_load: a client failed: %s\n", client->FailureText().c_str());
        }
    }
    const double players = static_cast<double>(options.players);
    std::printf("players %d in rooms of %d, %ld running, %d failed, window %.1f s\n", options.players, options.roomSize,
                static_cast<long>(running), failed, window);
    if (serverCpu >= 0.0)
        std::printf("server CPU: %.1f %% of one core, %.1f us per player per second\n", 100.0 * serverCpu / window,
                    1e6 * serverCpu / window / players);
    if (processCpuAtMark >= 0.0 && processCpuAtEnd >= 0.0)
        std::printf("server process CPU: %.1f %% of one core (pid %d, every thread)\n", 100.0 * (processCpuAtEnd - processCpuAtMark) / window,
                    options.serverPid);
    if (chatCpu >= 0.0) std::printf("chat server CPU: %.1f %% of one core (its own thread)\n", 100.0 * chatCpu / window);
    std::printf("relay latency of transforms: p50 %.2f ms, p99 %.2f ms (%zu samples, %.1f received per player per second)\n",
                Percentile(relay, 0.50) / 1000.0, Percentile(relay, 0.99) / 1000.0, relay.size(),
                static_cast<double>(relay.size()) / window / players);
    std::printf("per player: down %.0f B/s, up %.0f B/s (message bytes, without UDP and ENet headers)\n",
                static_cast<double>(down) / window / players, static_cast<double>(up) / window / players);
    const auto perPlayer = [&](std::uint64_t bytes) { return static_cast<double>(bytes) / window / players; };
    std::printf("  down by kind: transforms %.0f B/s, calls %.0f B/s, property changes %.0f B/s, the rest %.0f B/s\n",
                perPlayer(transformBytes), perPlayer(callBytes), perPlayer(propertyBytes),
                perPlayer(down - chatDown - transformBytes - callBytes - propertyBytes));
    if (chat || options.chatPort != 0)
        std::printf("  of which chat: down %.0f B/s, up %.0f B/s, %.2f chat messages received per player per second\n",
                    static_cast<double>(chatDown) / window / players, static_cast<double>(chatUp) / window / players,
                    static_cast<double>(chatLines) / window / players);
    std::printf("rejections: %llu\n", static_cast<unsigned long long>(rejections));
    return failed == 0 && running == options.players ? 0 : 1;
}
