/*
 * Connects to the room service and sends messages over two channels, numbering the reliable ones
 * and counting the bytes of those the transport accepted.
 */
#include "rooms/client/RoomLink.h"

#include <limits>
#include <utility>

namespace kestrel::rooms {

std::unique_ptr<RoomLink> RoomLink::Connect(const std::string& host, std::uint16_t port, const TransportConfig& config,
                                            std::string& error) {
    auto transport = ClientTransport::Connect(host, port, config, error);
    if (!transport) return nullptr;
    return std::unique_ptr<RoomLink>(new RoomLink(std::move(transport)));
}

std::uint32_t RoomLink::Send(Message message) {
    const std::uint32_t id = nextRequest;
    message.requestId = id;
    // Encode returns an error when it fails. The number is not used up then, and the next message
    // takes it.
    if (encoder.Encode(message, bytes) || !transport->Send(Channel::Reliable, bytes)) return 0;
    traffic.bytesSent += bytes.size();
    // After 4294967295 comes 1.
    nextRequest = id == std::numeric_limits<std::uint32_t>::max() ? 1 : id + 1;  // 0 means "no request"
    return id;
}

bool RoomLink::SendUnreliable(const Message& message) {
    if (encoder.Encode(message, bytes) || !transport->Send(Channel::Unreliable, bytes)) return false;
    traffic.bytesSent += bytes.size();
    return true;
}

}  // namespace kestrel::rooms
