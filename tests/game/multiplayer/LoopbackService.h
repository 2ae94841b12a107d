#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "apps/kestrel-server/ServerProcess.h"
#include "engine/core/Log.h"
#include "game/multiplayer/connection/ConnectionManager.h"

namespace kestrel::test {

// The room service and chat of kestrel-server, each on its own thread on a free loopback port,
// for as long as this lives.
class LoopbackService {
public:
    bool Start(std::string& error) {
        server::ServerSettings settings;
        settings.bindAddress = "127.0.0.1";
        settings.port = 0;
        settings.chatPort = 0;
        process = server::ServerProcess::Start(settings, engine::Logger(), error);
        return process != nullptr;
    }
    ~LoopbackService() { Stop(); }
    // Closes every connection with ServerShutdown.
    void Stop() {
        if (process) process->Stop();
        process.reset();
    }

    std::uint16_t RoomPort() const { return process->RoomPort(); }
    ConnectionSettings Settings() const {
        ConnectionSettings settings;
        settings.roomPort = process->RoomPort();
        settings.chatPort = process->ChatPort();
        return settings;
    }

private:
    std::unique_ptr<server::ServerProcess> process;
};

// Runs `step` until `done`, bounded in steps and in wall time, which the network needs to pass.
inline bool StepUntil(const std::function<void()>& step, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int round = 0; round < 5000 && std::chrono::steady_clock::now() < deadline; ++round) {
        if (done()) return true;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace kestrel::test
