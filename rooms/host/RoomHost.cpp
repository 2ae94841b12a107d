#include "rooms/host/RoomHost.h"

#include <algorithm>
#include <utility>

#include "rooms/ops/OpCode.h"
#include "rooms/transport/DisconnectCause.h"

namespace kestrel::rooms {
namespace {

SessionId SessionOf(PeerId peer) {
    return (static_cast<SessionId>(peer.slot) + 1) << 32 | peer.generation;
}

PeerId PeerOf(SessionId session) {
    return {static_cast<std::uint16_t>((session >> 32) - 1), static_cast<std::uint32_t>(session)};
}

constexpr std::int64_t kLivenessEveryMs = 100;
// A pass's events cost tens of microseconds each; a flush walks every peer once.
constexpr std::size_t kEventsPerPass = 32;
constexpr std::size_t kMaxPasses = 128;  // one Service call still returns under a flood

DisconnectCause CauseOf(SessionEnd why) {
    return why == SessionEnd::AuthRejected ? DisconnectCause::AuthRejected : DisconnectCause::Kicked;
}

}  // namespace

std::unique_ptr<RoomHost> RoomHost::Create(HostConfig config, LogSink& log, std::string& error) {
    auto transport = ServerTransport::Create(config.server, error);
    if (!transport) return nullptr;
    // Tokens expire in wall-clock time; the service keeps the monotonic clock.
    config.service.unixMsAtZero =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    log.Write(LogLevel::Info, "room service listening on " + config.server.bindAddress + ":" + std::to_string(transport->Port()));
    return std::unique_ptr<RoomHost>(new RoomHost(std::move(transport), std::move(config.service), log));
}

std::unique_ptr<RoomHost> RoomHost::Create(const ServerConfig& server, std::string appId, std::string& error) {
    auto log = std::make_unique<NullLogSink>();
    HostConfig config;
    config.server = server;
    config.service.appId = std::move(appId);
    auto host = Create(std::move(config), *log, error);
    if (host) host->ownLog = std::move(log);
    return host;
}

RoomHost::RoomHost(std::unique_ptr<ServerTransport> transport, ServiceConfig config, LogSink& log)
    : log(log), transport(std::move(transport)), service(std::move(config), log) {}

std::int64_t RoomHost::NowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

void RoomHost::Service(std::uint32_t timeoutMs) {
    // Small passes, each sent and flushed before the next is read: a transform waits for the few
    // handled before it, not for everything that arrived in a busy moment.
    std::int64_t now = NowMs();
    for (std::size_t pass = 0; pass < kMaxPasses; ++pass) {
        const std::size_t taken = transport->Service(pass == 0 ? timeoutMs : 0, events, kEventsPerPass);
        now = NowMs();
        Handle(now);
        // ENet sends nothing while it hands over queued events, so a pass that relayed flushes.
        if (Send()) transport->Flush();
        if (taken < kEventsPerPass) break;
    }
    // Pings answered count as life: a backgrounded phone answers none. A tenth of the master's
    // grace is fine enough and keeps the pass over every peer off the busy loop.
    if (now - lastLivenessMs >= kLivenessEveryMs) {
        lastLivenessMs = now;
        for (PeerId peer : peers) service.Heard(SessionOf(peer), now - transport->SilentForMs(peer));
    }
    service.Tick(now);
    if (Send()) transport->Flush();
}

void RoomHost::Handle(std::int64_t now) {
    for (TransportEvent& event : events) {
        const SessionId session = SessionOf(event.peer);
        switch (event.type) {
            case TransportEventType::Connected:
                peers.push_back(event.peer);
                service.Open(session, transport->Address(event.peer));
                break;
            case TransportEventType::Disconnected:
                std::erase(peers, event.peer);
                service.Close(session, DisconnectCauseName(event.cause), now);
                break;
            case TransportEventType::Received: {
                if (auto error = decoder.Decode(event.payload, MessageSource::Client, received)) {
                    service.Undecodable(session, error->Text());
                    break;
                }
                service.Receive(session, received, event.channel == Channel::Unreliable, now);
                break;
            }
        }
    }
}

bool RoomHost::Send() {
    service.TakeOutput(deliveries, endings);
    for (const Delivery& delivery : deliveries) {
        if (auto error = encoder.Encode(delivery.message, bytes)) {
            log.Write(LogLevel::Warn, std::string("unsendable ") + OpCodeName(delivery.message.opCode) + ": " + error->Text());
            continue;
        }
        const Channel channel = delivery.unreliable ? Channel::Unreliable : Channel::Reliable;
        recipients.clear();
        for (SessionId to : delivery.to) recipients.push_back(PeerOf(to));
        transport->Send(recipients, channel, bytes);
    }
    for (const Ending& ending : endings) transport->Disconnect(PeerOf(ending.session), CauseOf(ending.why));
    return !deliveries.empty() || !endings.empty();
}

}  // namespace kestrel::rooms
