/*
 * Builds the two roles that work through Redis: one keeps a room host's entry in the directory
 * fresh, the other polls the directory and logs what changed. Both begin by connecting, and a
 * failed connection gives a null role and a filled error. The role's thread then calls Service
 * over and over; DirectoryRole sleeps there and hands the time to the subclass's Tick, which does
 * the directory work. Shutdown comes after the last Service. The load figures reach the heartbeat
 * through atomics that the room role's thread writes.
 */
#include "apps/kestrel-server/DirectoryRoles.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "rooms/directory/DirectoryWatch.h"
#include "rooms/directory/HostHeartbeat.h"
#include "rooms/directory/RedisHostDirectory.h"

namespace kestrel::server {
namespace {

// Steady time, so setting the machine's wall clock neither stalls nor rushes the next read. The
// values serve to measure gaps inside this process, not as dates.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// "<machine>-<port>", the machine's name cut to what a host id may hold.
std::string DefaultHostId(std::uint16_t roomPort) {
    // Zero-filled and one byte longer than gethostname is told, so the name is terminated even if
    // it had to be cut.
    char name[256] = {};
    std::string id;
    // Each character is tested alone and becomes '-' if a host id may not hold it. The cap of 48
    // keeps the whole id within 54 characters: 48, a dash and a port of up to five digits.
    if (gethostname(name, sizeof name - 1) == 0)
        for (const char* c = name; *c && id.size() < 48; ++c)
            id += rooms::IsPlainHostId(std::string_view(c, 1)) ? *c : '-';
    // Reached when gethostname fails or gives an empty name; with port 7350 the id is then
    // host-7350.
    if (id.empty()) id = "host";
    return id + "-" + std::to_string(roomPort);
}

std::unique_ptr<rooms::RedisHostDirectory> ConnectDirectory(const ServerSettings& settings,
                                                            std::string& error) {
    auto directory = rooms::RedisHostDirectory::Connect(settings.redis, settings.appId, error);
    if (!directory) error = "the directory: " + error;
    return directory;
}

// Says a fault once, not once a beat, and says when it is over.
class FaultNote {
public:
    // Keeps a plain reference, so an owner must declare its logger ahead of its FaultNote.
    explicit FaultNote(spdlog::logger& logger) : logger(logger) {}
    // Logs only when the state flips: good, bad, bad, good gives nothing, a warning, nothing, then
    // one info line.
    void Result(bool ok, const std::string& what, const std::string& error) {
        if (!ok && !failing) logger.warn("{}: {}", what, error);
        if (ok && failing) logger.info("{}: working again", what);
        failing = !ok;
    }

private:
    spdlog::logger& logger;
    bool failing = false;
};

// A role that talks to Redis and listens nowhere, doing its work between waits.
class DirectoryRole : public ServerRole {
public:
    const char* Name() const override { return "directory"; }
    std::uint16_t Port() const override { return 0; }
    // Sleeps the whole wait before it ticks, so a stop is noticed only once the sleep and the
    // Redis work in Tick are over.
    void Service(std::uint32_t timeoutMs) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
        Tick(NowMs());
    }

protected:
    virtual void Tick(std::int64_t nowMs) = 0;
};

class HeartbeatRole : public DirectoryRole {
public:
    // The parameters directory and logger are empty once moved from, so later initialisers go
    // through this->. That relies on the members' order: directory before heartbeat, logger before
    // faults.
    HeartbeatRole(std::unique_ptr<rooms::RedisHostDirectory> directory, const rooms::HostEntry& self,
                  rooms::HeartbeatTiming timing, const HostLoadCounters& load,
                  std::shared_ptr<spdlog::logger> logger)
        : directory(std::move(directory)),
          heartbeat(*this->directory, self.hostId, self.address, timing),
          self(self),
          load(load),
          logger(std::move(logger)),
          faults(*this->logger) {}
    // Called on the thread that also ticks, after its last tick, so no beat can follow Leave.
    void Shutdown() override {
        std::string error;
        if (heartbeat.Leave(error))
            logger->info("left the directory");
        else
            logger->warn("could not leave the directory ({}): the entry lapses on its own", error);
    }

private:
    void Tick(std::int64_t nowMs) override {
        // Taken before the beat, so only the step from unregistered to registered is logged and
        // later beats stay quiet.
        const bool wasRegistered = heartbeat.Registered();
        std::string error;
        // No interval is kept here: HostHeartbeat got the timing at construction and is given the
        // time on each tick. Result takes error by reference, so it sees the text Beat wrote
        // although both are arguments of one call.
        faults.Result(heartbeat.Beat(nowMs, load.players, load.rooms, error), "heartbeat", error);
        if (!wasRegistered && heartbeat.Registered())
            logger->info("registered as {} at {} in the directory", self.hostId, self.address);
    }

    std::unique_ptr<rooms::RedisHostDirectory> directory;
    rooms::HostHeartbeat heartbeat;
    rooms::HostEntry self;
    const HostLoadCounters& load;
    std::shared_ptr<spdlog::logger> logger;
    FaultNote faults;
};

class DirectoryWatchRole : public DirectoryRole {
public:
    DirectoryWatchRole(std::unique_ptr<rooms::RedisHostDirectory> directory, std::int64_t intervalMs,
                       std::shared_ptr<spdlog::logger> logger)
        : directory(std::move(directory)),
          watch(*this->directory),
          intervalMs(intervalMs),
          logger(std::move(logger)),
          faults(*this->logger) {}
    void Shutdown() override {}

private:
    void Tick(std::int64_t nowMs) override {
        if (nowMs < nextMs) return;
        // Set before the read, so a failing Redis is tried once per interval, not on each tick. It
        // counts from this tick: with an interval of 1000, a read at 5003 makes the next one due
        // at 6003, and a tick at 6001 returns early.
        nextMs = nowMs + intervalMs;
        rooms::DirectoryChanges changes;
        std::string error;
        const bool read = watch.Refresh(changes, error);
        faults.Result(read, "reading the directory", error);
        // After a failed read the changes are left alone, so an outage is not logged as hosts
        // leaving.
        if (!read) return;
        for (const rooms::HostEntry& host : changes.joined)
            logger->info("host {} at {} joined (load {}, rooms {})", host.hostId, host.address, host.load,
                         host.rooms);
        for (const std::string& hostId : changes.left) logger->info("host {} left", hostId);
        if (!changes.pickChanged) return;
        if (const auto pick = watch.PickHost())
            logger->info("least-loaded host {} at {} (load {}, rooms {})", pick->hostId, pick->address,
                         pick->load, pick->rooms);
        else
            logger->warn("no room host alive");
    }

    std::unique_ptr<rooms::RedisHostDirectory> directory;
    rooms::DirectoryWatch watch;
    std::int64_t intervalMs;
    std::int64_t nextMs = 0;
    std::shared_ptr<spdlog::logger> logger;
    FaultNote faults;
};

}  // namespace

// roomPort has to be the port really bound, not the setting, which may be 0: it goes into both the
// default id and the address.
std::unique_ptr<ServerRole> StartHeartbeatRole(const ServerSettings& settings, std::uint16_t roomPort,
                                               const HostLoadCounters& load,
                                               std::shared_ptr<spdlog::logger> logger, std::string& error) {
    auto directory = ConnectDirectory(settings, error);
    if (!directory) return nullptr;
    const std::string hostId = settings.hostId.empty() ? DefaultHostId(roomPort) : settings.hostId;
    const std::string address = (settings.advertise.empty() ? settings.bindAddress : settings.advertise) +
                                ":" + std::to_string(roomPort);
    // The two zeros only fill the entry's load and rooms; each beat takes its figures from the
    // shared counters.
    return std::make_unique<HeartbeatRole>(std::move(directory), rooms::HostEntry{hostId, address, 0, 0},
                                           rooms::HeartbeatTiming{settings.heartbeatMs, settings.hostTtlMs},
                                           load, std::move(logger));
}

std::unique_ptr<ServerRole> StartDirectoryWatchRole(const ServerSettings& settings,
                                                    std::shared_ptr<spdlog::logger> logger,
                                                    std::string& error) {
    auto directory = ConnectDirectory(settings, error);
    if (!directory) return nullptr;
    // The heartbeat interval doubles as the polling interval.
    return std::make_unique<DirectoryWatchRole>(std::move(directory), settings.heartbeatMs,
                                                std::move(logger));
}

}  // namespace kestrel::server
