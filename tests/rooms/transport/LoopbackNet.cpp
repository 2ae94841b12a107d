/*
 * Runs a real server and its clients over loopback on one thread, so a test decides when each end
 * gets to work. Nothing moves between the ends unless PumpUntil services them; it appends what
 * they report to the event lists that the counting and filtering methods read. Join builds on
 * AddClient and PumpUntil to hand back a peer that both ends know.
 */
#include "LoopbackNet.h"

#include <algorithm>
#include <stdexcept>

namespace kestrel::rooms::test {

TransportConfig LoopbackNet::FastConfig() {
    TransportConfig config;
    config.timeoutMinimumMs = 300;
    config.timeoutMaximumMs = 800;
    config.pingIntervalMs = 100;
    return config;
}

ServerConfig LoopbackNet::FastServerConfig() {
    ServerConfig config;
    config.maxPeers = 8;
    config.transport = FastConfig();
    return config;
}

LoopbackNet::LoopbackNet(ServerConfig config) {
    std::string error;
    server = ServerTransport::Create(config, error);
    if (server == nullptr) throw std::runtime_error(error);
}

std::size_t LoopbackNet::AddClient(TransportConfig config) {
    std::string error;
    auto client = ClientTransport::Connect("127.0.0.1", server->Port(), config, error);
    if (client == nullptr) throw std::runtime_error(error);
    clients.push_back(std::move(client));
    clientEvents.emplace_back();
    // The three lists grow together, so one index names a client, its events and its mute flag.
    muted.push_back(false);
    return clients.size() - 1;
}

bool LoopbackNet::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::vector<TransportEvent> events;
    // The round limit matters when everything is muted or gone: no Service call is made then, and
    // the loop spins without reaching the deadline first.
    for (int round = 0; round < 20000; ++round) {
        // Asked before any servicing, so a condition that already holds takes in no further
        // events. It runs once a round, which lets callers send from inside it.
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (server != nullptr && !serverMuted) {
            largestServerBatch = std::max(largestServerBatch, server->Service(1, events));
            // The events are moved out and the vector is not cleared here, so the loop counts on
            // Service replacing its contents on the next call.
            for (auto& e : events) serverEvents.push_back(std::move(e));
        }
        for (std::size_t i = 0; i < clients.size(); ++i) {
            // A dropped client leaves a null entry, which keeps the indexes of the later ones
            // valid.
            if (clients[i] == nullptr || muted[i]) continue;
            clients[i]->Service(1, events);
            for (auto& e : events) clientEvents[i].push_back(std::move(e));
        }
    }
    return done();
}

PeerId LoopbackNet::Join(TransportConfig config) {
    // Counted before the client exists, so that only a new Connected event ends the wait. The
    // newest such event is then taken as this client's, which holds as long as no other client is
    // connecting at the same time.
    const std::size_t before = CountServer(TransportEventType::Connected);
    const std::size_t i = AddClient(config);
    const bool joined = PumpUntil([&] {
        return CountServer(TransportEventType::Connected) > before && Client(i).State() == ClientState::Connected;
    });
    if (!joined) throw std::runtime_error("client did not connect");
    return ServerEvents(TransportEventType::Connected).back().peer;
}

std::vector<TransportEvent> LoopbackNet::ServerEvents(TransportEventType type) const {
    std::vector<TransportEvent> out;
    for (const auto& e : serverEvents) {
        if (e.type == type) out.push_back(e);
    }
    return out;
}

std::vector<TransportEvent> LoopbackNet::ClientEvents(std::size_t i, TransportEventType type) const {
    std::vector<TransportEvent> out;
    for (const auto& e : clientEvents[i]) {
        if (e.type == type) out.push_back(e);
    }
    return out;
}

std::size_t LoopbackNet::CountServer(TransportEventType type) const {
    return static_cast<std::size_t>(std::count_if(serverEvents.begin(), serverEvents.end(), [&](const auto& e) { return e.type == type; }));
}

std::size_t LoopbackNet::CountClient(std::size_t i, TransportEventType type) const {
    return static_cast<std::size_t>(std::count_if(clientEvents[i].begin(), clientEvents[i].end(), [&](const auto& e) { return e.type == type; }));
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace kestrel::rooms::test
