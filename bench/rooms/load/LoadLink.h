#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rooms/ops/Handshake.h"
#include "rooms/protocol/Message.h"
#include "rooms/protocol/MessageDecoder.h"
#include "rooms/protocol/MessageEncoder.h"
#include "rooms/transport/ClientTransport.h"

namespace kestrel::rooms::load {

// Byte and message counts of one connection's measured window.
struct LinkFigures {
    std::uint64_t bytesUp = 0;
    std::uint64_t bytesDown = 0;
    std::uint64_t messagesUp = 0;
    std::uint64_t messagesDown = 0;
    std::uint64_t rejections = 0;
};

// One load connection speaking messages: says its hello once connected, counts the bytes each way
// and hands over what decodes. A disconnect or an undecodable message ends it.
class LoadLink {
public:
    using OnMessage = std::function<void(const Message& message, bool unreliable, std::size_t bytes)>;

    // False, and failed with the reason, when the transport could not even start.
    bool Start(const std::string& host, std::uint16_t port, Hello hello);
    // Receives what arrived, each message that decodes to onMessage; true when anything arrived.
    bool Receive(const OnMessage& onMessage);
    void Send(const Message& message, bool unreliable = false);
    void Flush();
    void Fail(std::string text);

    bool Failed() const { return failed; }
    const std::string& FailureText() const { return failure; }
    int Socket() const { return transport ? transport->Socket() : -1; }

    LinkFigures figures;

private:
    Hello hello;
    std::unique_ptr<ClientTransport> transport;
    MessageEncoder encoder;
    MessageDecoder decoder;
    bool failed = false;
    std::string failure;
    std::vector<TransportEvent> events;
    std::vector<std::uint8_t> bytes;
    Message received;
};

}  // namespace kestrel::rooms::load
