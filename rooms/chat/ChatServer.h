#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rooms/chat/ChatService.h"
#include "rooms/protocol/MessageDecoder.h"
#include "rooms/protocol/MessageEncoder.h"
#include "rooms/transport/ServerTransport.h"

namespace kestrel::rooms {

// The chat service on its own port: each Service call hands what arrived to the ChatService in
// arrival order and sends what it answers. Used from one thread.
class ChatServer {
public:
    static std::unique_ptr<ChatServer> Create(const ServerConfig& transport, ChatServiceConfig config, const LinkKey& key,
                                              ChatLogSink& log, std::string& error);

    std::uint16_t Port() const { return transport->Port(); }
    void Service(std::uint32_t timeoutMs);
    // Tells every session ServerShutdown and waits, at most timeoutMs, until they are gone.
    void Shutdown(std::uint32_t timeoutMs);
    const ChatService& Core() const { return service; }

private:
    ChatServer(std::unique_ptr<ServerTransport> transport, ChatServiceConfig config, const LinkKey& key, ChatLogSink& log);
    ChatTime Now() const;
    void Send(const ChatOutput& out);

    std::unique_ptr<ServerTransport> transport;
    ChatService service;
    MessageDecoder decoder;
    MessageEncoder encoder;
    // The peers the service knows, so a shutdown can reach each.
    std::vector<PeerId> peers;
    std::vector<TransportEvent> events;
    std::vector<std::uint8_t> bytes;
    std::vector<PeerId> recipients;
    ChatOutput out;
    Message message;
    std::int64_t lastTickMs = 0;
};

}  // namespace kestrel::rooms
