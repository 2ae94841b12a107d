// Load on the room service: N players in rooms of 10 on loopback, each sending transforms at 20 Hz
// and a trickle of property writes and calls. Prints the server's CPU per player, the relay
// latency of transforms (p50, p99) and the bytes per second per player each way.
//
//   room_load [--players N] [--seconds S] [--client-threads T] [--server HOST:PORT]
//
// Without --server the room host runs in this process on its own thread, so its CPU time is the
// thread's own and nothing else's.
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/rooms/load/LoadClient.h"
#include "rooms/host/RoomHost.h"

namespace {

using namespace kestrel::rooms;
using namespace kestrel::rooms::load;

constexpr char kApp[] = "kestrel";

struct Options {
    int players = 1000;
    int roomSize = 10;
    double seconds = 10.0;
    double warmupSeconds = 30.0;  // at most: the window starts once every client runs
    int clientThreads = std::max(2, static_cast<int>(std::thread::hardware_concurrency()) - 2);
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;  // 0: the in-process host
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!value) return false;
        if (arg == "--players") options.players = std::atoi(value);
        else if (arg == "--seconds") options.seconds = std::atof(value);
        else if (arg == "--client-threads") options.clientThreads = std::atoi(value);
        else if (arg == "--server") {
            const std::string address = value;
            const auto colon = address.rfind(':');
            if (colon == std::string::npos) return false;
            options.host = address.substr(0, colon);
            options.port = static_cast<std::uint16_t>(std::atoi(address.c_str() + colon + 1));
        } else return false;
        ++i;
    }
    return options.players > 0 && options.seconds > 0 && options.clientThreads > 0;
}

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The in-process host, serviced on its own thread; it reports its CPU time over the window.
class HostThread {
public:
    bool Start(int players, std::string& error) {
        ServerConfig config;
        config.maxPeers = static_cast<std::size_t>(players) + 16;
        config.maxPeersPerAddress = config.maxPeers;  // every load client comes from loopback
        host = RoomHost::Create(config, kApp, error);
        if (!host) return false;
        thread = std::thread([this] {
            while (!stop.load(std::memory_order_relaxed)) {
                if (markRequested.exchange(false)) cpuAtMark.store(ThreadCpuSeconds());
                host->Service(1);
            }
            cpuAtStop = ThreadCpuSeconds();
        });
        return true;
    }
    std::uint16_t Port() const { return host->Port(); }
    void MarkWindowStart() { markRequested.store(true); }
    // CPU seconds since the mark.
    double Stop() {
        stop.store(true);
        thread.join();
        return cpuAtStop - cpuAtMark.load();
    }

private:
    std::unique_ptr<RoomHost> host;
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<bool> markRequested{false};
    std::atomic<double> cpuAtMark{0.0};
    double cpuAtStop = 0.0;
};

enum class Phase : int { WarmUp, Measure, Done };

void PumpClients(std::vector<LoadClient*> clients, const std::atomic<int>& phase, std::atomic<int>& resetsDone, int& seenPhase) {
    while (phase.load(std::memory_order_acquire) != static_cast<int>(Phase::Done)) {
        const int now = phase.load(std::memory_order_acquire);
        if (now != seenPhase) {
            seenPhase = now;
            for (LoadClient* client : clients) client->ResetFigures();
            resetsDone.fetch_add(1);
        }
        bool any = false;
        for (LoadClient* client : clients) any |= client->Pump(Clock::now());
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
        std::fprintf(stderr, "usage: room_load [--players N] [--seconds S] [--client-threads T] [--server HOST:PORT]\n");
        return 2;
    }
    HostThread hostThread;
    const bool inProcess = options.port == 0;
    if (inProcess) {
        std::string error;
        if (!hostThread.Start(options.players, error)) {
            std::fprintf(stderr, "room_load: cannot start the room host: %s\n", error.c_str());
            return 1;
        }
        options.port = hostThread.Port();
    }

    const int groups = (options.players + options.roomSize - 1) / options.roomSize;
    std::vector<std::unique_ptr<RoomGroup>> rooms;
    for (int g = 0; g < groups; ++g) {
        auto group = std::make_unique<RoomGroup>();
        group->map = "load" + std::to_string(g);
        group->size = std::min(options.roomSize, options.players - g * options.roomSize);
        rooms.push_back(std::move(group));
    }
    std::vector<std::unique_ptr<LoadClient>> clients;
    const Clock::time_point clockZero = Clock::now();
    for (int i = 0; i < options.players; ++i) {
        RoomGroup& group = *rooms[static_cast<std::size_t>(i / options.roomSize)];
        clients.push_back(std::make_unique<LoadClient>(i, i % options.roomSize == 0, group, Trickle{}, kApp, clockZero));
        std::string error;
        if (!clients.back()->Start(options.host, options.port, error)) {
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
        threads.emplace_back(PumpClients, std::move(share), std::cref(phase), std::ref(resetsDone),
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
    if (inProcess) hostThread.MarkWindowStart();
    const auto windowStart = Clock::now();
    while (resetsDone.load() < options.clientThreads) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::duration<double>(options.seconds));
    phase.store(static_cast<int>(Phase::Done));
    for (std::thread& thread : threads) thread.join();
    const double window = std::chrono::duration<double>(Clock::now() - windowStart).count();
    const double serverCpu = inProcess ? hostThread.Stop() : -1.0;

    std::vector<std::uint32_t> relay;
    std::uint64_t up = 0, down = 0, rejections = 0;
    int failed = 0;
    for (const auto& client : clients) {
        const ClientFigures& f = client->Figures();
        relay.insert(relay.end(), f.relayMicros.begin(), f.relayMicros.end());
        up += f.bytesUp;
        down += f.bytesDown;
        rejections += f.rejections;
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
    std::printf("relay latency of transforms: p50 %.2f ms, p99 %.2f ms (%zu samples)\n", Percentile(relay, 0.50) / 1000.0,
                Percentile(relay, 0.99) / 1000.0, relay.size());
    std::printf("per player: down %.0f B/s, up %.0f B/s (message bytes, without UDP and ENet headers)\n",
                static_cast<double>(down) / window / players, static_cast<double>(up) / window / players);
    std::printf("rejections: %llu\n", static_cast<unsigned long long>(rejections));
    return failed == 0 && running == options.players ? 0 : 1;
}
