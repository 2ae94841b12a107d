#include "rooms/client/RoomLink.h"

#include <utility>

namespace kestrel::rooms {

std::unique_ptr<RoomLink> RoomLink::Connect(const std::string& host, std::uint16_t port, const TransportConfig& config,
                                            std::string& error) {
    auto transport = ClientTransport::Connect(host, port, config, error);
    if (!transport) return nullptr;
    return std::unique_ptr<RoomLink>(new RoomLink(std::move(transport)));
}

std::uint32_t RoomLink::Send(Message message, Channel channel) {
    // Transforms expect no answer; everything reliable is numbered so replies can name it.
    message.requestId = channel == Channel::Reliable ? nextRequest : 0;
    if (encoder.Encode(message, bytes) || !transport->Send(channel, bytes)) return 0;
    if (channel == Channel::Reliable) ++nextRequest;
    return channel == Channel::Reliable ? message.requestId : 1;
}

}  // namespace kestrel::rooms
