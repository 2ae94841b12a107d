#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include <enet/enet.h>

#include "rooms/transport/Channel.h"
#include "rooms/transport/TransportConfig.h"

namespace kestrel::rooms {

// Owns one ENet host with the settings both ends share; only the transport's sources see it.
class EnetHost {
public:
    // Null when the socket cannot be opened (address in use, bad address).
    static ENetHost* Open(const ENetAddress* address, std::size_t peers, const TransportConfig& config);

    EnetHost(ENetHost* host, const TransportConfig& config) : host(host), config(config) {}
    ~EnetHost();
    EnetHost(const EnetHost&) = delete;
    EnetHost& operator=(const EnetHost&) = delete;

    ENetHost* Get() const { return host; }
    void ApplyPeerSettings(ENetPeer* peer) const;
    bool Send(ENetPeer* peer, Channel channel, std::span<const std::uint8_t> bytes) const;
    // One packet for every peer (ENet counts its references); how many took it.
    std::size_t Send(std::span<ENetPeer* const> peers, Channel channel, std::span<const std::uint8_t> bytes) const;

    // Waits up to timeoutMs for the first event, then takes what has already arrived, at most
    // maxEvents (and maxEventsPerService) events, each handed to onEvent on this thread.
    template <class OnEvent>
    std::size_t Pump(std::uint32_t timeoutMs, std::size_t maxEvents, OnEvent&& onEvent) {
        ENetEvent event;
        std::size_t count = 0;
        const std::size_t limit = maxEvents < config.maxEventsPerService ? maxEvents : config.maxEventsPerService;
        int result = enet_host_service(host, &event, timeoutMs);
        while (result > 0) {
            onEvent(event);
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
            if (++count >= limit) break;
            result = enet_host_service(host, &event, 0);
        }
        return count;
    }

private:
    ENetHost* host;
    TransportConfig config;
};

}  // namespace kestrel::rooms
