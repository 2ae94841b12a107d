/*
 * Accepts ENet connections up to a limit and turns ENet's events into TransportEvents, while
 * callers name peers by slot and generation instead of by pointer. Service pumps the host, and
 * OnEvent keeps one Slot per ENet peer in step with what the caller has been told. Every call that
 * takes a PeerId goes through Find, so a handle from an earlier connection resolves to nothing.
 * Disconnect marks a slot as leaving, and the slot is released when ENet's disconnect event comes
 * through a later Service, so the caller has to keep calling it.
 */
#include "rooms/transport/ServerTransport.h"

#include "rooms/transport/EnetHost.h"

namespace kestrel::rooms {

namespace {

// A refused connect may have no slot of its own once the server is full, so the host keeps a few
// beyond the limit to say ServerFull; past those, ENet ignores connects silently.
constexpr std::size_t kSpareSlots = 4;

// State kept beside each ENet peer, at the same index. A refused peer is leaving without having
// been reported; a peer the caller disconnects is both until its event arrives.
struct Slot {
    // Goes up by one on each connect and survives the disconnect, so the first connection in a
    // slot has generation 1.
    std::uint32_t generation = 0;
    bool reported = false;  // the caller was told Connected
    bool leaving = false;   // we asked it to go
    DisconnectCause cause = DisconnectCause::None;
};

}  // namespace

struct ServerTransport::Impl {
    // The initializers read the parameter host, not the member. slots gets one entry per ENet
    // peer, spares included, so the one bound check in Find covers both arrays.
    Impl(ENetHost* host, const ServerConfig& config) : host(host, config.transport), config(config), slots(host->peerCount) {}

    std::size_t SlotOf(const ENetPeer* peer) const { return static_cast<std::size_t>(peer - host.Get()->peers); }

    // A leaving peer is still found, because its Disconnected event is yet to come; callers that
    // must not touch such a peer check leaving themselves.
    ENetPeer* Find(PeerId id) const {
        if (id.slot >= slots.size()) return nullptr;
        const Slot& slot = slots[id.slot];
        if (!slot.reported || slot.generation != id.generation) return nullptr;
        return &host.Get()->peers[id.slot];
    }

    // reported stays false, so neither the peer's traffic nor its disconnect reaches the caller,
    // and connected is left alone.
    void Refuse(ENetPeer* peer, Slot& slot, DisconnectCause cause) {
        slot.leaving = true;
        slot.cause = cause;
        enet_peer_disconnect(peer, static_cast<enet_uint32>(cause));
    }

    void OnEvent(const ENetEvent& event, std::vector<TransportEvent>& events) {
        Slot& slot = slots[SlotOf(event.peer)];
        // Holds the generation from before the switch, which suits receive and disconnect; connect
        // raises it and so builds its own PeerId.
        const PeerId id{static_cast<std::uint16_t>(SlotOf(event.peer)), slot.generation};
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                slot = Slot{slot.generation + 1};
                host.ApplyPeerSettings(event.peer);
                if (event.data != config.transport.protocolVersion) {
                    Refuse(event.peer, slot, DisconnectCause::VersionMismatch);
                } else if (connected >= config.maxPeers) {
                    // With maxPeers at 256 the host has 260 slots: the 257th peer gets a slot,
                    // finds connected at 256 and is told why it must go.
                    Refuse(event.peer, slot, DisconnectCause::ServerFull);
                } else {
                    slot.reported = true;
                    ++connected;
                    events.push_back(TransportEvent::Connected(PeerId{id.slot, slot.generation}));
                }
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE: {
                if (!slot.reported || slot.leaving) break;  // a refused peer's traffic, or after we said goodbye
                TransportEvent& received = events.emplace_back();
                received.type = TransportEventType::Received;
                received.peer = id;
                received.channel = event.channelID == 0 ? Channel::Reliable : Channel::Unreliable;
                // Copied because Pump destroys the packet as soon as this handler returns.
                received.payload.assign(event.packet->data, event.packet->data + event.packet->dataLength);
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                if (slot.reported) {
                    DisconnectCause cause = slot.cause;
                    // If this side ended the connection, the stored cause stands. Otherwise the
                    // peer's code is used, and 0 means that ENet gave up waiting.
                    if (!slot.leaving) cause = event.data != 0 ? DisconnectCauseFromWire(event.data) : DisconnectCause::Timeout;
                    // A leaving peer counts towards maxPeers until this point.
                    --connected;
                    events.push_back(TransportEvent::Disconnected(id, cause));
                }
                slot = Slot{slot.generation};
                break;
            }
            case ENET_EVENT_TYPE_NONE: break;
        }
    }

    EnetHost host;
    ServerConfig config;
    std::vector<Slot> slots;
    std::size_t connected = 0;
    std::vector<ENetPeer*> targets;  // reused by every send
};

std::unique_ptr<ServerTransport> ServerTransport::Create(const ServerConfig& config, std::string& error) {
    ENetAddress address{};
    if (enet_address_set_host_ip(&address, config.bindAddress.c_str()) != 0) {
        error = "bad bind address " + config.bindAddress;
        return nullptr;
    }
    address.port = config.port;
    ENetHost* host = EnetHost::Open(&address, config.maxPeers + kSpareSlots, config.transport);
    if (host == nullptr) {
        error = "cannot listen on " + config.bindAddress + ":" + std::to_string(config.port);
        return nullptr;
    }
    host->duplicatePeers = config.maxPeersPerAddress;
    return std::unique_ptr<ServerTransport>(new ServerTransport(std::make_unique<Impl>(host, config)));
}

ServerTransport::ServerTransport(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}

ServerTransport::~ServerTransport() {
    ENetHost* host = impl->host.Get();
    // Runs while impl still owns the host. The immediate form of disconnect is needed because no
    // further Service call will deliver a queued one.
    for (std::size_t i = 0; i < host->peerCount; ++i) {
        if (host->peers[i].state != ENET_PEER_STATE_DISCONNECTED) {
            enet_peer_disconnect_now(&host->peers[i], static_cast<enet_uint32>(DisconnectCause::ServerShutdown));
        }
    }
}

std::uint16_t ServerTransport::Port() const {
    // Asks the socket, not the config, since a configured port of 0 leaves the choice to the
    // system.
    ENetAddress bound{};
    if (enet_socket_get_address(impl->host.Get()->socket, &bound) != 0) return 0;
    return bound.port;
}

std::size_t ServerTransport::Service(std::uint32_t timeoutMs, std::vector<TransportEvent>& events, std::size_t maxEvents) {
    events.clear();
    impl->host.Pump(timeoutMs, maxEvents, [&](const ENetEvent& event) { impl->OnEvent(event, events); });
    // Can be less than the number of events pumped, as a refused connect adds none.
    return events.size();
}

bool ServerTransport::Send(PeerId peer, Channel channel, std::span<const std::uint8_t> bytes) {
    return Send(std::span<const PeerId>(&peer, 1), channel, bytes) == 1;
}

std::size_t ServerTransport::Send(std::span<const PeerId> peers, Channel channel, std::span<const std::uint8_t> bytes) {
    std::vector<ENetPeer*>& targets = impl->targets;
    targets.clear();
    for (PeerId peer : peers) {
        ENetPeer* target = impl->Find(peer);
        // Find comes first: a non-null result proves that peer.slot is a valid index.
        if (target != nullptr && !impl->slots[peer.slot].leaving) targets.push_back(target);
    }
    return impl->host.Send(targets, channel, bytes);
}

void ServerTransport::Disconnect(PeerId peer, DisconnectCause cause) {
    ENetPeer* target = impl->Find(peer);
    if (target == nullptr || impl->slots[peer.slot].leaving) return;
    Slot& slot = impl->slots[peer.slot];
    slot.leaving = true;
    slot.cause = cause;
    enet_peer_disconnect_later(target, static_cast<enet_uint32>(cause));
}

void ServerTransport::Flush() { enet_host_flush(impl->host.Get()); }

std::size_t ServerTransport::PeerCount() const { return impl->connected; }

bool ServerTransport::IsConnected(PeerId peer) const { return impl->Find(peer) != nullptr && !impl->slots[peer.slot].leaving; }

std::uint32_t ServerTransport::RoundTripMs(PeerId peer) const {
    const ENetPeer* target = impl->Find(peer);
    return target == nullptr ? 0 : target->roundTripTime;
}

std::uint32_t ServerTransport::SilentForMs(PeerId peer) const {
    const ENetPeer* target = impl->Find(peer);
    if (target == nullptr) return 0;
    // ENet stamps receipts with its own clock; a receipt stamped after now is fresh.
    const enet_uint32 now = enet_time_get();
    return now >= target->lastReceiveTime ? now - target->lastReceiveTime : 0;
}

std::string ServerTransport::Address(PeerId peer) const {
    const ENetPeer* target = impl->Find(peer);
    if (target == nullptr) return {};
    char text[64] = {};
    if (enet_address_get_host_ip(&target->address, text, sizeof text) != 0) return {};
    return std::string(text) + ":" + std::to_string(target->address.port);
}

}  // namespace kestrel::rooms
