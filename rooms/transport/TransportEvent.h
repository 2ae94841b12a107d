/*
 * Carries what happened on a connection from the transport to its caller, with type telling which
 * of the other fields hold something.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "rooms/transport/Channel.h"
#include "rooms/transport/DisconnectCause.h"
#include "rooms/transport/PeerId.h"

namespace kestrel::rooms {

enum class TransportEventType : std::uint8_t { Connected, Disconnected, Received };

struct TransportEvent {
    TransportEventType type = TransportEventType::Received;
    PeerId peer;  // on a client, always the one server
    // Channel and payload belong to Received events; the two factories below leave both at their
    // defaults.
    Channel channel = Channel::Reliable;
    // Set by the Disconnected factory, and None otherwise.
    DisconnectCause cause = DisconnectCause::None;
    std::vector<std::uint8_t> payload;

    static TransportEvent Connected(PeerId peer) {
        TransportEvent event;
        event.type = TransportEventType::Connected;
        event.peer = peer;
        return event;
    }
    static TransportEvent Disconnected(PeerId peer, DisconnectCause cause) {
        TransportEvent event;
        event.type = TransportEventType::Disconnected;
        event.peer = peer;
        event.cause = cause;
        return event;
    }
};

}  // namespace kestrel::rooms
