/*
 * Replays a byte script against a real ChatService on a clock that only the script moves, so the
 * same script gives the same times. Two sessions are greeted and subscribed first; then each step
 * is decoded, handed to the service, and its answers are encoded and read back as a client would.
 * The seed builder writes the same step layout that the replay loop parses, so the two must change
 * together.
 */
#include "rooms/samples/ChatDrill.h"

#include <algorithm>

#include "rooms/chat/ChatService.h"
#include "rooms/ops/ChatOps.h"
#include "rooms/ops/Handshake.h"
#include "rooms/ops/OpCode.h"
#include "rooms/protocol/MessageDecoder.h"
#include "rooms/protocol/MessageEncoder.h"

namespace kestrel::rooms {
namespace {

struct NullLog : ChatLogSink {
    void Info(std::string_view) override {}
    void Warn(std::string_view) override {}
};

// Writes the step byte, the body's length low byte first, then the body. The length has 16 bits,
// so a body must stay within 65535 bytes.
void Step(std::vector<std::uint8_t>& script, std::uint8_t step, const std::vector<std::uint8_t>& body) {
    script.push_back(step);
    script.push_back(static_cast<std::uint8_t>(body.size() & 0xFF));
    script.push_back(static_cast<std::uint8_t>(body.size() >> 8));
    script.insert(script.end(), body.begin(), body.end());
}

std::vector<std::uint8_t> Encoded(const Message& message) {
    std::vector<std::uint8_t> bytes;
    MessageEncoder().Encode(message, bytes);
    return bytes;
}

}  // namespace

std::optional<std::string> DrillChat(std::span<const std::uint8_t> data) {
    // The service and IssueLinkToken share this key, so the tokens made below match what the
    // service expects.
    const LinkKey key = *LinkKey::FromHex(std::string(64, '7'));
    NullLog log;
    ChatService service({}, key, log);
    ChatOutput out;
    ChatTime time{0, 1'800'000'000'000};
    for (ChatSessionId id : {ChatSessionId{1}, ChatSessionId{2}}) {
        service.Open(id, time);
        service.Receive(id, WriteHello({kRoomsProtocolVersion, "kestrel", "player"}), time, out);
        // The session id doubles as the actor number, and the token runs out one hour after the
        // drill's starting time.
        const std::string token = IssueLinkToken(key, {"r1", static_cast<std::int32_t>(id), time.unixMs + 3'600'000});
        service.Receive(id, WriteChatSubscribe({{"r1"}, {token}, 50}, 1), time, out);
    }
    const MessageDecoder decoder;
    const MessageEncoder encoder;
    Message message;
    std::vector<std::uint8_t> bytes;
    std::optional<std::string> fault;
    // Stops at the first fault, or when fewer than the three header bytes are left.
    for (std::size_t at = 0; at + 3 <= data.size() && !fault;) {
        const std::uint8_t step = data[at];
        // A length beyond the end of the script is cut to what remains, so a shortened script
        // still runs its last step.
        const std::size_t length = std::min<std::size_t>(data[at + 1] | (data[at + 2] << 8), data.size() - at - 3);
        const std::span<const std::uint8_t> body = data.subspan(at + 3, length);
        at += 3 + length;
        // 0x81 means session 2, 32 ms later, without a Tick; 0xFE means session 1, 63 ms later,
        // with one.
        const ChatSessionId id = 1 + (step & 1);
        time.steadyMs += step >> 2;
        time.unixMs += step >> 2;
        // Leaves only this step's answers to check, and drops those from the greeting.
        out.Clear();
        // Decode returns an error on failure, so the true branch is the one for bytes that are not
        // a message.
        if (decoder.Decode(body, MessageSource::Client, message)) service.Kick(id, "not a message", time, out);
        else service.Receive(id, message, time, out);
        for (const ChatOutbound& item : out.messages) {
            if (encoder.Encode(item.message, bytes)) fault = std::string("an answer that cannot be sent: ") + OpCodeName(item.message.opCode);
            // What the service accepted, the client's strict reader reads.
            ChatBatch batch;
            if (item.message.opCode == static_cast<std::uint16_t>(OpCode::ChatMessages) && ReadChatMessages(item.message, batch))
                fault = "a batch of messages the client cannot read";
        }
        if (step & 2) service.Tick(time);
    }
    // Both sessions are closed even after a fault or a kick, so the closing path runs for every
    // script.
    service.Close(1, DisconnectCause::Timeout, time);
    service.Close(2, DisconnectCause::Timeout, time);
    return fault;
}

std::vector<std::vector<std::uint8_t>> ChatDrillSeeds() {
    const std::string text1 = R"({"actorId":1,"message":"hi","dateBinary":5249155200000000000})";
    const std::string text2 = R"({"actorId":2,"message":"gg"})";
    std::vector<std::vector<std::uint8_t>> scripts(4);
    Step(scripts[0], 0x80, Encoded(WriteChatPublish({"r1", text1}, 2)));
    Step(scripts[0], 0x81, Encoded(WriteChatPublish({"r1", text2}, 3)));
    Step(scripts[1], 0x00, Encoded(WriteChatPublish({"r1", text2}, 2)));  // another actor's text
    Step(scripts[1], 0x01, Encoded(WriteChatPublish({"r2", text2}, 3)));  // not subscribed
    Step(scripts[2], 0x41, Encoded(WriteChatUnsubscribe({"r1"}, 4)));
    // The token here is written by hand instead of coming from IssueLinkToken.
    Step(scripts[2], 0xFE, Encoded(WriteChatSubscribe({{"r1"}, {"r1:2:1:00"}, 50}, 5)));
    Step(scripts[3], 0x00, {0xFF, 0x00, 0x13});
    // Eight publishes with no time between them, following bytes of junk on the same session.
    for (int i = 0; i < 8; ++i) Step(scripts[3], 0x00, Encoded(WriteChatPublish({"r1", text1}, 6)));
    return scripts;
}

}  // namespace kestrel::rooms
