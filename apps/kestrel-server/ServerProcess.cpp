/*
 * Starts the roles that the settings ask for and runs each on its own thread until a stop or an
 * error. Start opens the roles one after another on the caller's thread and launches threads only
 * when all have succeeded. Each thread owns its role, services it in a loop and shuts it down
 * itself. Stop raises a shared flag and joins the threads, and the destructor does the same.
 */
#include "apps/kestrel-server/ServerProcess.h"

#include "apps/kestrel-server/DirectoryRoles.h"

#include <signal.h>
#include <unistd.h>

#include <exception>

namespace kestrel::server {
namespace {

// How long a role's Service waits for traffic: also how soon it notices a stop.
constexpr std::uint32_t kServiceWaitMs = 10;

}  // namespace

ServerProcess::ServerProcess(std::shared_ptr<spdlog::logger> logger) : logger(logger), chatLog(logger) {}

std::unique_ptr<ServerProcess> ServerProcess::Start(const ServerSettings& settings, std::shared_ptr<spdlog::logger> logger,
                                                    std::string& error) {
    std::unique_ptr<ServerProcess> process(new ServerProcess(logger));
    for (const std::string& warning : settings.warnings) logger->warn("{}", warning);
    if (!settings.linkKey) logger->info("no linkKey configured: a random one for this run, so only this process's tokens verify");
    // One key goes to both roles, so the chat can verify tokens that the room host signed.
    const rooms::LinkKey key = settings.linkKey ? *settings.linkKey : rooms::LinkKey::Random();

    const ProcessRole role = settings.role;
    const bool servesRooms = role != ProcessRole::Chat;
    const bool servesChat = role == ProcessRole::All || role == ProcessRole::Chat;
    // Declared after process, so on an early return the started roles are destroyed first, while
    // the chat log and load counters they refer to still exist.
    std::vector<std::unique_ptr<ServerRole>> roles;
    if (servesRooms) {
        // Only a room host reports its load; the master's rooms are its lobby.
        auto rooms = StartRoomRole(settings, key, logger, error, role == ProcessRole::Room ? &process->load : nullptr);
        if (!rooms) return error = "room service: " + error, nullptr;
        // The port really bound, which matters when the setting is 0. The heartbeat below
        // registers it, so the room role must start first.
        process->roomPort = rooms->Port();
        logger->info("rooms listening on {}:{} (app {})", settings.bindAddress, process->roomPort, settings.appId);
        roles.push_back(std::move(rooms));
    }
    if (servesChat) {
        auto chat = StartChatRole(settings, key, process->chatLog, error);
        if (!chat) return error = "chat: " + error, nullptr;
        process->chatPort = chat->Port();
        logger->info("chat listening on {}:{}", settings.bindAddress, process->chatPort);
        roles.push_back(std::move(chat));
    }
    if (role == ProcessRole::Room || role == ProcessRole::Master) {
        auto directory = role == ProcessRole::Room ? StartHeartbeatRole(settings, process->roomPort, process->load, logger, error)
                                                   : StartDirectoryWatchRole(settings, logger, error);
        if (!directory) return nullptr;
        logger->info("directory at Redis {}", settings.redis.Text());
        roles.push_back(std::move(directory));
    }
    // Both ports are stored before any thread starts and don't change later, so reading them needs
    // no lock.
    for (auto& started : roles) process->threads.emplace_back(&ServerProcess::Run, process.get(), std::move(started));
    return process;
}

// The threads use this object's members and must be joined before those go; destroying a joinable
// std::thread would also end the process.
ServerProcess::~ServerProcess() {
    Stop();
}

// The role is destroyed on this thread when Run returns. The catch is needed because an exception
// leaving a thread ends the process at once; after one, the role goes without a completed
// Shutdown.
void ServerProcess::Run(std::unique_ptr<ServerRole> role) {
    const std::string name = role->Name();
    try {
        while (!stopping) role->Service(kServiceWaitMs);
        role->Shutdown();
        logger->info("{} closed", name);
    } catch (const std::exception& e) {
        // Set before the signal is sent, so code that wakes on SIGTERM already sees Failed as
        // true.
        failed = true;
        logger->error("{} stopped: {}", name, e.what());
        // A process with a dead role serves nobody well: stop it as a signal would.
        kill(getpid(), SIGTERM);
    }
}

void ServerProcess::Stop() {
    // Raised once for all threads before the first join, so the roles close side by side. A second
    // call finds no threads and does nothing.
    stopping = true;
    for (std::thread& thread : threads)
        if (thread.joinable()) thread.join();
    threads.clear();
}

}  // namespace kestrel::server
