#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rooms/transport/ClientTransport.h"
#include "rooms/transport/ServerTransport.h"

namespace kestrel::rooms::test {

// A server on 127.0.0.1 at a port the system picks and clients connected to it, all serviced in
// turn on the test's thread. Every event is kept in order for the test to read.
class LoopbackNet {
public:
    // Short timeouts so the tests that wait for one stay short.
    static TransportConfig FastConfig();
    static ServerConfig FastServerConfig();

    explicit LoopbackNet(ServerConfig config = FastServerConfig());

    // Starts connecting a client; its index into Client() and clientEvents.
    std::size_t AddClient(TransportConfig config = FastConfig());

    // Services the server and every client that is not muted until done() holds, at most the
    // given time and a fixed number of rounds. False when the bound came first.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5));
    // Connects a client and waits until both ends report it; its PeerId on the server.
    PeerId Join(TransportConfig config = FastConfig());

    ServerTransport& Server() { return *server; }
    void StopServer() { server.reset(); }
    ClientTransport& Client(std::size_t i) { return *clients[i]; }
    void DropClient(std::size_t i) { clients[i].reset(); }

    std::size_t CountServer(TransportEventType type) const;
    std::size_t CountClient(std::size_t i, TransportEventType type) const;
    // Events of a kind, in arrival order.
    std::vector<TransportEvent> ServerEvents(TransportEventType type) const;
    std::vector<TransportEvent> ClientEvents(std::size_t i, TransportEventType type) const;

    std::vector<TransportEvent> serverEvents;
    std::vector<std::vector<TransportEvent>> clientEvents;
    std::vector<bool> muted;
    bool serverMuted = false;
    // The most events one server Service call handed over.
    std::size_t largestServerBatch = 0;

private:
    std::unique_ptr<ServerTransport> server;
    std::vector<std::unique_ptr<ClientTransport>> clients;
};

std::vector<std::uint8_t> Bytes(const std::string& text);
std::string Text(const std::vector<std::uint8_t>& bytes);

}  // namespace kestrel::rooms::test
