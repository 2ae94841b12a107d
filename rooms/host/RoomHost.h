#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rooms/host/HostConfig.h"
#include "rooms/protocol/MessageDecoder.h"
#include "rooms/protocol/MessageEncoder.h"
#include "rooms/service/LogSink.h"
#include "rooms/service/RoomService.h"
#include "rooms/transport/ServerTransport.h"

namespace kestrel::rooms {

// The room service bound to a ServerTransport on the caller's thread: each Service call decodes
// what arrived, hands it to the service in arrival order and sends what the service returns,
// in small passes each flushed at once.
class RoomHost {
public:
    // log must outlive the host.
    static std::unique_ptr<RoomHost> Create(HostConfig config, LogSink& log, std::string& error);
    // The shipped service for one app, logging nowhere.
    static std::unique_ptr<RoomHost> Create(const ServerConfig& server, std::string appId, std::string& error);

    std::uint16_t Port() const { return transport->Port(); }
    void Service(std::uint32_t timeoutMs);
    std::size_t RoomCount() const { return service.RoomCount(); }
    std::size_t SessionCount() const { return service.SessionCount(); }

private:
    RoomHost(std::unique_ptr<ServerTransport> transport, ServiceConfig config, LogSink& log);
    std::int64_t NowMs() const;
    void Handle(std::int64_t now);
    // True when anything was queued.
    bool Send();

    std::unique_ptr<NullLogSink> ownLog;  // when none is given
    LogSink& log;
    std::unique_ptr<ServerTransport> transport;
    RoomService service;
    MessageDecoder decoder;
    MessageEncoder encoder;
    std::vector<PeerId> peers;  // connected, for the liveness the transport sees
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::int64_t lastLivenessMs = 0;
    std::vector<TransportEvent> events;
    Message received;
    std::vector<Delivery> deliveries;
    std::vector<Ending> endings;
    std::vector<std::uint8_t> bytes;
    std::vector<PeerId> recipients;
};

}  // namespace kestrel::rooms
