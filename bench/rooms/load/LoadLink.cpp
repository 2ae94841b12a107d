/*
 * Runs a connection by polling: Start only begins it, and the stored hello goes out from within
 * Receive, so the caller has to keep calling Receive. Encoding, decoding and disconnect failures
 * all end in Fail, whose flag stays set; from then on Send drops messages and Receive returns
 * false without servicing the transport.
 */
#include "bench/rooms/load/LoadLink.h"

#include <utility>

#include "rooms/ops/OpCode.h"

namespace kestrel::rooms::load {

bool LoadLink::Start(const std::string& host, std::uint16_t port, Hello greeting) {
    hello = std::move(greeting);
    std::string error;
    transport = ClientTransport::Connect(host, port, {}, error);
    if (!transport) Fail(error);
    return transport != nullptr;
}

void LoadLink::Fail(std::string text) {
    if (failed) return;  // the first cause is the one worth telling
    failed = true;
    failure = std::move(text);
}

void LoadLink::Send(const Message& message, bool unreliable) {
    if (failed || !transport) return;
    // Encode returns true on failure, as Decode does below.
    if (encoder.Encode(message, bytes)) return Fail("cannot encode " + std::string(OpCodeName(message.opCode)));
    // A refused send is dropped without failing the link, and the figures leave it out.
    if (!transport->Send(unreliable ? Channel::Unreliable : Channel::Reliable, bytes)) return;
    figures.bytesUp += bytes.size();
    ++figures.messagesUp;
}

void LoadLink::Flush() {
    if (transport) transport->Flush();
}

bool LoadLink::Receive(const OnMessage& onMessage) {
    if (failed || !transport) return false;
    transport->Service(0, events);
    for (TransportEvent& event : events) {
        if (event.type == TransportEventType::Connected) {
            Send(WriteHello(hello));
        } else if (event.type == TransportEventType::Disconnected) {
            Fail(std::string("disconnected: ") + DisconnectCauseName(event.cause));
        } else {
            // Counted before decoding, so an undecodable payload still shows in the figures.
            figures.bytesDown += event.payload.size();
            ++figures.messagesDown;
            if (decoder.Decode(event.payload, MessageSource::Server, received)) {
                Fail("undecodable message from the server");
                continue;
            }
            onMessage(received, event.channel == Channel::Unreliable, event.payload.size());
        }
    }
    return !events.empty();
}

}  // namespace kestrel::rooms::load
