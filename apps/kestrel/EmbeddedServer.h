#pragma once

#include <memory>
#include <string>

namespace kestrel::server {
class ServerProcess;
}

namespace kestrel::app {

// `--online` without `--server`: the same room service and chat as kestrel-server, inside the game
// process on free loopback ports, so one command plays online on one machine and others on it
// join with --server 127.0.0.1:PORT. It closes every connection when it goes.
class EmbeddedServer {
public:
    // None, with the reason, when a port cannot be had.
    static std::unique_ptr<EmbeddedServer> Start(std::string& error);
    ~EmbeddedServer();

    std::uint16_t RoomPort() const;
    std::uint16_t ChatPort() const;
    // "127.0.0.1:PORT", what another client passes as --server.
    std::string Address() const;

private:
    explicit EmbeddedServer(std::unique_ptr<server::ServerProcess> process);
    std::unique_ptr<server::ServerProcess> process;
};

}  // namespace kestrel::app
