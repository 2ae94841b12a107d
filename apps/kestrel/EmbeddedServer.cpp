/*
 * Runs the room service and its chat inside the game process for as long as the EmbeddedServer
 * object lives: Start builds it, the destructor stops it.
 */
#include "apps/kestrel/EmbeddedServer.h"

#include "apps/kestrel-server/ServerProcess.h"
#include "engine/core/Log.h"

namespace kestrel::app {

std::unique_ptr<EmbeddedServer> EmbeddedServer::Start(std::string& error) {
    server::ServerSettings settings;
    settings.bindAddress = "127.0.0.1";  // this machine only: opening to a network is kestrel-server's job
    // Port 0 lets the system pick a free port, so the real numbers are known only from RoomPort
    // and ChatPort afterwards.
    settings.port = 0;
    settings.chatPort = 0;
    auto process = server::ServerProcess::Start(settings, engine::Logger(), error);
    if (!process) return nullptr;
    // make_unique cannot reach the private constructor.
    return std::unique_ptr<EmbeddedServer>(new EmbeddedServer(std::move(process)));
}

EmbeddedServer::EmbeddedServer(std::unique_ptr<server::ServerProcess> process) : process(std::move(process)) {}

EmbeddedServer::~EmbeddedServer() {
    process->Stop();
}

std::uint16_t EmbeddedServer::RoomPort() const {
    return process->RoomPort();
}

std::uint16_t EmbeddedServer::ChatPort() const {
    return process->ChatPort();
}

std::string EmbeddedServer::Address() const {
    return "127.0.0.1:" + std::to_string(RoomPort());
}

}  // namespace kestrel::app
