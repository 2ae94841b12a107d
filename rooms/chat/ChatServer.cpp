/*
 * Joins the transport to the chat service. Each pass of Service collects transport events, hands
 * them to the service one by one, and sends the answers to one event before the next is handled.
 * Session ids are peer ids packed into one number, so no lookup table is needed between the two.
 * The event, message and byte buffers are members reused from pass to pass, which is one reason to
 * stay on a single thread.
 */
#include "rooms/chat/ChatServer.h"

#include <algorithm>

namespace kestrel::rooms {
namespace {

// Channel expiry counts in seconds; no need to scan the channels on every call.
constexpr std::int64_t kTickEveryMs = 1000;

ChatSessionId SessionOf(PeerId peer) {
    // Slot 3 with generation 7 becomes 3 * 2^32 + 7. The cast has to come before the shift, since
    // a narrower type cannot be shifted by 32. PeerOf must undo exactly this layout.
    return (static_cast<ChatSessionId>(peer.slot) << 32) | peer.generation;
}

PeerId PeerOf(ChatSessionId session) {
    return PeerId{static_cast<std::uint16_t>(session >> 32), static_cast<std::uint32_t>(session & 0xFFFFFFFFu)};
}

template <class Clock>
std::int64_t Milliseconds(typename Clock::time_point at) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
}

}  // namespace

std::unique_ptr<ChatServer> ChatServer::Create(const ServerConfig& transportConfig, ChatServiceConfig config, const LinkKey& key,
                                               ChatLogSink& log, std::string& error) {
    auto transport = ServerTransport::Create(transportConfig, error);
    if (!transport) return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<ChatServer>(new ChatServer(std::move(transport), std::move(config), key, log));
}

ChatServer::ChatServer(std::unique_ptr<ServerTransport> transport, ChatServiceConfig config, const LinkKey& key, ChatLogSink& log)
    : transport(std::move(transport)), service(std::move(config), key, log) {}

ChatTime ChatServer::Now() const {
    // The steady clock measures intervals such as rate limits and channel expiry, which a change
    // of the system time must not disturb. The system clock gives the wall time for message stamps
    // and link tokens.
    return {Milliseconds<std::chrono::steady_clock>(std::chrono::steady_clock::now()),
            Milliseconds<std::chrono::system_clock>(std::chrono::system_clock::now())};
}

void ChatServer::Service(std::uint32_t timeoutMs) {
    transport->Service(timeoutMs, events);
    // Read once, so all events of this pass share the same time.
    const ChatTime now = Now();
    for (const TransportEvent& event : events) {
        const ChatSessionId session = SessionOf(event.peer);
        out.Clear();
        switch (event.type) {
            case TransportEventType::Connected:
                peers.push_back(event.peer);
                service.Open(session, now);
                break;
            case TransportEventType::Disconnected:
                // Shutdown waits for this list to empty, so a peer must leave it here.
                std::erase(peers, event.peer);
                service.Close(session, event.cause, now);
                break;
            case TransportEventType::Received:
                // Decode returns something true on failure. The channel is tested first, so a
                // payload from another channel is not decoded at all.
                if (event.channel != Channel::Reliable || decoder.Decode(event.payload, MessageSource::Client, message))
                    service.Kick(session, "bytes that are not a message", now, out);
                else
                    service.Receive(session, message, now, out);
                break;
        }
        Send(out);
    }
    // Counted from the last tick actually run, so a long pause leads to one tick, not a burst of
    // missed ones.
    if (now.steadyMs - lastTickMs >= kTickEveryMs) {
        service.Tick(now);
        lastTickMs = now.steadyMs;
    }
    transport->Flush();
}

void ChatServer::Send(const ChatOutput& sent) {
    for (const ChatOutbound& item : sent.messages) {
        // Encode also returns something true on failure: that message is skipped and the rest
        // still go out. A message is encoded once however many sessions receive it.
        if (encoder.Encode(item.message, bytes)) continue;
        recipients.clear();
        for (ChatSessionId to : item.to) recipients.push_back(PeerOf(to));
        transport->Send(recipients, Channel::Reliable, bytes);
    }
    // Disconnects follow the messages, so a refusal is handed to the transport before its
    // connection is ended.
    for (const ChatDisconnect& end : sent.disconnects) transport->Disconnect(PeerOf(end.session), end.cause);
}

void ChatServer::Shutdown(std::uint32_t timeoutMs) {
    for (PeerId peer : peers) transport->Disconnect(peer, DisconnectCause::ServerShutdown);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Service has to keep running here, because its Disconnected events are what empty the list.
    // The round limit also bounds the wait: 1000 rounds of 5 ms ask the transport for at most 5
    // seconds.
    for (int round = 0; round < 1000 && !peers.empty() && std::chrono::steady_clock::now() < deadline; ++round) Service(5);
}

}  // namespace kestrel::rooms
