/*
 * Runs one outgoing ENet connection as a small state machine. Connect resolves the host, opens a
 * socket and starts the handshake; from then on progress happens in Service, which pumps ENet and
 * lets OnEvent update the state and append events for the caller. Send and Disconnect consult that
 * same state, so a caller that stops calling Service sees neither the connection complete nor its
 * end.
 */
#include "rooms/transport/ClientTransport.h"

#include "rooms/transport/EnetHost.h"

namespace kestrel::rooms {

struct ClientTransport::Impl {
    Impl(ENetHost* host, const TransportConfig& config) : host(host, config) {}

    void OnEvent(const ENetEvent& event, std::vector<TransportEvent>& events) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                // Connected is reported only from Connecting, so a late handshake cannot undo a
                // Disconnect already called.
                if (state == ClientState::Connecting) {
                    state = ClientState::Connected;
                    events.push_back(TransportEvent::Connected(PeerId{}));
                }
                break;
            case ENET_EVENT_TYPE_RECEIVE: {
                // Messages that arrive after Disconnect was called are dropped.
                if (state != ClientState::Connected) break;
                TransportEvent& received = events.emplace_back();
                received.type = TransportEventType::Received;
                received.channel = event.channelID == 0 ? Channel::Reliable : Channel::Unreliable;
                // Copies the bytes, so the event does not depend on the lifetime of ENet's packet.
                received.payload.assign(event.packet->data, event.packet->data + event.packet->dataLength);
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                // When this side began leaving, the cause given to Disconnect is reported,
                // whatever the event carries. Otherwise a non-zero code is the server's reason,
                // and zero means none was given: ConnectFailed if still Connecting, Timeout if
                // already Connected.
                DisconnectCause cause = localCause;
                if (state != ClientState::Disconnecting) {
                    const DisconnectCause silent = state == ClientState::Connecting ? DisconnectCause::ConnectFailed : DisconnectCause::Timeout;
                    cause = event.data != 0 ? DisconnectCauseFromWire(event.data) : silent;
                }
                state = ClientState::Disconnected;
                events.push_back(TransportEvent::Disconnected(PeerId{}, cause));
                break;
            }
            case ENET_EVENT_TYPE_NONE: break;
        }
    }

    EnetHost host;
    // Belongs to the ENet host, so it must not be used once that host is gone.
    ENetPeer* peer = nullptr;
    ClientState state = ClientState::Connecting;
    DisconnectCause localCause = DisconnectCause::None;
};

std::unique_ptr<ClientTransport> ClientTransport::Connect(const std::string& hostName, std::uint16_t port, const TransportConfig& config,
                                                          std::string& error) {
    ENetAddress address{};
    if (enet_address_set_host(&address, hostName.c_str()) != 0) {
        error = "cannot resolve " + hostName;
        return nullptr;
    }
    address.port = port;
    ENetHost* host = EnetHost::Open(nullptr, 1, config);
    if (host == nullptr) {
        error = "cannot open a socket";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(host, config);
    // The protocol version travels as ENet's connect data, so the server can read it in its
    // connect event before any message.
    impl->peer = enet_host_connect(host, &address, kChannelCount, config.protocolVersion);
    if (impl->peer == nullptr) {
        error = "cannot start connecting to " + hostName;
        return nullptr;
    }
    impl->host.ApplyPeerSettings(impl->peer);
    return std::unique_ptr<ClientTransport>(new ClientTransport(std::move(impl)));
}

ClientTransport::ClientTransport(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}

ClientTransport::~ClientTransport() {
    // The destructor body runs before impl is destroyed, while the peer's host still exists. After
    // Disconnected there is nobody left to notify.
    if (impl->state != ClientState::Disconnected) {
        enet_peer_disconnect_now(impl->peer, static_cast<enet_uint32>(DisconnectCause::ClientRequested));
    }
}

ClientState ClientTransport::State() const { return impl->state; }

std::size_t ClientTransport::Service(std::uint32_t timeoutMs, std::vector<TransportEvent>& events) {
    // Events from the previous call are discarded, so the caller must handle them before servicing
    // again.
    events.clear();
    impl->host.Pump(timeoutMs, SIZE_MAX, [&](const ENetEvent& event) { impl->OnEvent(event, events); });
    return events.size();
}

bool ClientTransport::Send(Channel channel, std::span<const std::uint8_t> bytes) {
    if (impl->state != ClientState::Connected) return false;
    return impl->host.Send(impl->peer, channel, bytes);
}

void ClientTransport::Disconnect(DisconnectCause cause) {
    // A repeated call changes nothing: the first cause stands.
    if (impl->state == ClientState::Disconnected || impl->state == ClientState::Disconnecting) return;
    impl->state = ClientState::Disconnecting;
    impl->localCause = cause;
    // ENet sends the queued packets before the disconnect, which carries the cause as its number.
    // The state has already changed, so Send refuses anything new meanwhile.
    enet_peer_disconnect_later(impl->peer, static_cast<enet_uint32>(cause));
}

void ClientTransport::Flush() { enet_host_flush(impl->host.Get()); }

int ClientTransport::Socket() const { return static_cast<int>(impl->host.Get()->socket); }

// Outside Connected this gives 0, since ENet's own field holds a preset default before anything is
// measured.
std::uint32_t ClientTransport::RoundTripMs() const { return impl->state == ClientState::Connected ? impl->peer->roundTripTime : 0; }

}  // namespace kestrel::rooms
