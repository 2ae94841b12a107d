#include "rooms/transport/EnetHost.h"

namespace kestrel::rooms {
namespace {

// ENet's global set-up does nothing on POSIX systems; it is called once all the same, and the
// flag it leaves is never written again.
bool EnetReady() {
    static const bool ready = enet_initialize() == 0;
    return ready;
}

}  // namespace

ENetHost* EnetHost::Open(const ENetAddress* address, std::size_t peers, const TransportConfig& config) {
    if (!EnetReady()) return nullptr;
    ENetHost* host = enet_host_create(address, peers, kChannelCount, 0, 0);
    if (host == nullptr) return nullptr;
    // Both ends must check, or one end drops everything the other sends.
    host->checksum = enet_crc32;
    host->maximumPacketSize = config.maxMessageBytes;
    host->maximumWaitingData = config.maxWaitingBytes;
    return host;
}

EnetHost::~EnetHost() { enet_host_destroy(host); }

void EnetHost::ApplyPeerSettings(ENetPeer* peer) const {
    // The limit is a multiple of the round trip; the minimum and maximum bound it in time.
    enet_peer_timeout(peer, ENET_PEER_TIMEOUT_LIMIT, config.timeoutMinimumMs, config.timeoutMaximumMs);
    enet_peer_ping_interval(peer, config.pingIntervalMs);
}

bool EnetHost::Send(ENetPeer* peer, Channel channel, std::span<const std::uint8_t> bytes) const {
    return Send(std::span<ENetPeer* const>(&peer, 1), channel, bytes) == 1;
}

std::size_t EnetHost::Send(std::span<ENetPeer* const> peers, Channel channel, std::span<const std::uint8_t> bytes) const {
    if (bytes.size() > config.maxMessageBytes || peers.empty()) return 0;
    const enet_uint32 flags = channel == Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    if (packet == nullptr) return 0;
    std::size_t taken = 0;
    for (ENetPeer* peer : peers)
        if (enet_peer_send(peer, static_cast<enet_uint8>(channel), packet) == 0) ++taken;
    // Each queued send holds a reference and frees the packet with the last; none took it here.
    if (packet->referenceCount == 0) enet_packet_destroy(packet);
    return taken;
}

}  // namespace kestrel::rooms
