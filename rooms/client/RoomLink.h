#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rooms/protocol/MessageDecoder.h"
#include "rooms/protocol/MessageEncoder.h"
#include "rooms/transport/ClientTransport.h"

namespace kestrel::rooms {

// Message bytes through the connections of one client, without UDP and ENet headers.
struct LinkTraffic {
    std::uint64_t bytesSent = 0;
    std::uint64_t bytesReceived = 0;
};

// One connection to the room service speaking messages: numbers each request, encodes into one
// reused buffer, decodes what arrives.
class RoomLink {
public:
    static std::unique_ptr<RoomLink> Connect(const std::string& host, std::uint16_t port, const TransportConfig& config,
                                             std::string& error);

    // Reliable and numbered: the request id it went with; 0 when it could not be encoded or sent.
    std::uint32_t Send(Message message);
    // Unreliable and unnumbered (transforms expect no answer).
    bool SendUnreliable(const Message& message);
    // Never waits.
    void Poll(std::vector<TransportEvent>& events) { transport->Service(0, events); }
    std::optional<ProtocolError> Decode(const TransportEvent& event, Message& out) {
        traffic.bytesReceived += event.payload.size();
        return decoder.Decode(event.payload, MessageSource::Server, out);
    }
    const LinkTraffic& Traffic() const { return traffic; }
    ClientState State() const { return transport->State(); }
    void Disconnect() { transport->Disconnect(DisconnectCause::ClientRequested); }

private:
    explicit RoomLink(std::unique_ptr<ClientTransport> transport) : transport(std::move(transport)) {}

    std::unique_ptr<ClientTransport> transport;
    MessageEncoder encoder;
    MessageDecoder decoder;
    std::vector<std::uint8_t> bytes;
    std::uint32_t nextRequest = 1;
    LinkTraffic traffic;
};

}  // namespace kestrel::rooms
