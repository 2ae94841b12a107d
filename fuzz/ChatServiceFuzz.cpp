// The chat service fed a script of client messages from two members of one channel: each step a
// byte (bit 0 the session, bit 1 a Tick after it, bits 2-7 milliseconds that pass), a 16-bit
// little-endian length and that many bytes of a message. Nothing may crash, and everything the
// service answers must encode, and every batch of messages must read as the client reads it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "rooms/chat/ChatService.h"
#include "rooms/ops/ChatOps.h"
#include "rooms/ops/Handshake.h"
#include "rooms/ops/OpCode.h"
#include "rooms/protocol/MessageDecoder.h"
#include "rooms/protocol/MessageEncoder.h"

namespace {

using namespace kestrel::rooms;

struct NullLog : ChatLogSink {
    void Info(std::string_view) override {}
    void Warn(std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const LinkKey key = *LinkKey::FromHex(std::string(64, '7'));
    NullLog log;
    ChatService service({}, key, log);
    ChatOutput out;
    ChatTime time{0, 1'800'000'000'000};
    for (ChatSessionId id : {ChatSessionId{1}, ChatSessionId{2}}) {
        service.Open(id, time);
        service.Receive(id, WriteHello({kRoomsProtocolVersion, "kestrel", "player"}), time, out);
        const std::string token = IssueLinkToken(key, {"r1", static_cast<std::int32_t>(id), time.unixMs + 3'600'000});
        service.Receive(id, WriteChatSubscribe({{"r1"}, {token}, 50}, 1), time, out);
    }
    const MessageDecoder decoder;
    const MessageEncoder encoder;
    Message message;
    std::vector<std::uint8_t> bytes;
    for (std::size_t at = 0; at + 3 <= size;) {
        const std::uint8_t step = data[at];
        const std::size_t length = std::min<std::size_t>(data[at + 1] | (data[at + 2] << 8), size - at - 3);
        const std::span<const std::uint8_t> body(data + at + 3, length);
        at += 3 + length;
        const ChatSessionId id = 1 + (step & 1);
        time.steadyMs += step >> 2;
        time.unixMs += step >> 2;
        out.Clear();
        if (decoder.Decode(body, MessageSource::Client, message)) service.Kick(id, "not a message", time, out);
        else service.Receive(id, message, time, out);
        for (const ChatOutbound& item : out.messages) {
            if (encoder.Encode(item.message, bytes)) __builtin_trap();
            // What the service accepted, the client's strict reader reads.
            ChatBatch batch;
            if (item.message.opCode == static_cast<std::uint16_t>(OpCode::ChatMessages) && ReadChatMessages(item.message, batch))
                __builtin_trap();
        }
        if (step & 2) service.Tick(time);
    }
    service.Close(1, DisconnectCause::Timeout, time);
    service.Close(2, DisconnectCause::Timeout, time);
    return 0;
}
