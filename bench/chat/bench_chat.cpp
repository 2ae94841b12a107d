// The chat's cost per published message, without sockets: the text check, the service's whole
// publish in a room of ten, and encoding the batch it sends.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "rooms/chat/ChatService.h"
#include "rooms/chat/ChatText.h"
#include "rooms/ops/ChatOps.h"
#include "rooms/ops/Handshake.h"
#include "rooms/protocol/MessageEncoder.h"

namespace {

using namespace kestrel::rooms;

// The actorId inside matches the 3 given to CheckChatText and the link that publishes below;
// change them together.
const std::string kText = R"({"actorId":3,"message":"nice shot, cover B","dateBinary":5249155200000000000})";

// Drops every line, so the timings hold no cost of writing a log.
struct NullLog : ChatLogSink {
    void Info(std::string_view) override {}
    void Warn(std::string_view) override {}
};

void BM_ChatTextCheck(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(CheckChatText(kText, kMaxChatTextBytes, 3));
}
BENCHMARK(BM_ChatTextCheck);

void BM_ChatPublishInARoomOfTen(benchmark::State& state) {
    // The service and the tokens issued below must use the same key.
    const LinkKey key = LinkKey::Random();
    NullLog log;
    ChatServiceConfig config;
    config.limits.publish = {1e9, 1e9, 1e9};  // the limiter's cost stays, its refusals do not
    ChatService service(config, key, log);
    ChatOutput out;
    ChatTime time{0, 1'800'000'000'000};
    for (std::uint64_t id = 1; id <= 10; ++id) {
        // Each link is opened, says hello and then subscribes, in that order, before timing
        // starts.
        service.Open(id, time);
        service.Receive(id, WriteHello({kRoomsProtocolVersion, "kestrel", "player" + std::to_string(id)}), time, out);
        // Valid for an hour from time.unixMs. The timed loop advances steadyMs alone, so the token
        // does not age however long the run lasts.
        const std::string token = IssueLinkToken(key, {"r1", static_cast<std::int32_t>(id), time.unixMs + 3'600'000});
        service.Receive(id, WriteChatSubscribe({{"r1"}, {token}, 0}, 1), time, out);
    }
    const Message publish = WriteChatPublish({"r1", kText}, 2);
    for (auto _ : state) {
        // Empties the output on each pass, so messages from the setup and earlier publishes do not
        // pile up.
        out.Clear();
        ++time.steadyMs;
        service.Receive(3, publish, time, out);
        benchmark::DoNotOptimize(out.messages.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChatPublishInARoomOfTen);

void BM_ChatEncodeOneMessage(benchmark::State& state) {
    const Message batch = WriteChatMessages({"r12", {{42, "player3", 1'800'000'000'000, kText}}});
    const MessageEncoder encoder;
    // Kept outside the loop so its storage can be reused from one pass to the next.
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        encoder.Encode(batch, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ChatEncodeOneMessage);

}  // namespace
