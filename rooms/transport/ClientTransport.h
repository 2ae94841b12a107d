#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "rooms/transport/TransportConfig.h"
#include "rooms/transport/TransportEvent.h"

namespace kestrel::rooms {

enum class ClientState : std::uint8_t { Connecting, Connected, Disconnecting, Disconnected };

// The connecting end: one connection to one server, serviced by the caller's own loop like the
// server's.
class ClientTransport {
public:
    // Starts connecting; Connected or Disconnected(ConnectFailed) follows from Service. Null with a
    // reason when the host name does not resolve or no socket can be had.
    static std::unique_ptr<ClientTransport> Connect(const std::string& host, std::uint16_t port, const TransportConfig& config,
                                                    std::string& error);
    // Leaves at once with ClientRequested, without waiting for queued messages.
    ~ClientTransport();
    ClientTransport(const ClientTransport&) = delete;
    ClientTransport& operator=(const ClientTransport&) = delete;

    ClientState State() const;
    std::size_t Service(std::uint32_t timeoutMs, std::vector<TransportEvent>& events);
    bool Send(Channel channel, std::span<const std::uint8_t> bytes);
    // Leaves once what is queued has been delivered; Disconnected follows from Service.
    void Disconnect(DisconnectCause cause = DisconnectCause::ClientRequested);
    void Flush();
    std::uint32_t RoundTripMs() const;
    // The socket, for a caller that waits on many connections at once (poll); only ever read and
    // written through Service.
    int Socket() const;

private:
    struct Impl;
    explicit ClientTransport(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace kestrel::rooms
