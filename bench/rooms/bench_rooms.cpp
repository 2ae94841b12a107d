// The room messages' encoder and decoder on the two messages sent most: a transform (10-20 per
// second per player, relayed to every other member) and a property write.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "rooms/protocol/MessageDecoder.h"
#include "rooms/protocol/MessageEncoder.h"
#include "rooms/samples/SampleMessages.h"

namespace {

using namespace kestrel::rooms;

Message Sample(int which) { return which == 0 ? SampleMessages::Transform() : SampleMessages::PropertyTable(); }

void Encode(benchmark::State& state) {
    const Message message = Sample(static_cast<int>(state.range(0)));
    const MessageEncoder encoder;
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        if (encoder.Encode(message, bytes)) state.SkipWithError("encode failed");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void Decode(benchmark::State& state) {
    std::vector<std::uint8_t> bytes;
    if (MessageEncoder().Encode(Sample(static_cast<int>(state.range(0))), bytes)) state.SkipWithError("encode failed");
    const MessageDecoder decoder;
    Message message;  // reused, as a receive loop does
    for (auto _ : state) {
        if (decoder.Decode(bytes, MessageSource::Server, message)) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(message.params.Size());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// 0: transform, 1: property table.
BENCHMARK(Encode)->ArgName("propertyTable")->Arg(0)->Arg(1);
BENCHMARK(Decode)->ArgName("propertyTable")->Arg(0)->Arg(1);

}  // namespace
