// The room messages' decoder on arbitrary bytes, as a client's and as the server's message, with
// the shipped limits and with tight ones. It may refuse the input, saying where inside it; what
// it accepts must encode back to exactly the same bytes. What decodes as a client's message then
// goes through the room service, which must answer with messages that can be sent.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "rooms/protocol/MessageDecoder.h"
#include "rooms/protocol/MessageEncoder.h"
#include "rooms/samples/ServiceDrill.h"

namespace {

kestrel::rooms::Limits TightLimits() {
    kestrel::rooms::Limits limits;
    limits.maxMessageBytes = 512;
    limits.maxStringBytes = 16;
    limits.maxKeyBytes = 4;
    limits.maxElements = 8;
    limits.maxTableEntries = 4;
    limits.maxValues = 24;
    limits.maxDepth = 3;
    return limits;
}

void Check(const kestrel::rooms::Limits& limits, std::span<const std::uint8_t> input) {
    using namespace kestrel::rooms;
    const MessageDecoder decoder(limits);
    const MessageEncoder encoder(limits);
    for (MessageSource source : {MessageSource::Client, MessageSource::Server}) {
        Message message;
        if (auto error = decoder.Decode(input, source, message)) {
            if (error->offset > input.size() || error->Text().empty()) std::abort();
            continue;
        }
        std::vector<std::uint8_t> again;
        if (encoder.Encode(message, again)) std::abort();
        if (again.size() != input.size() || !std::equal(again.begin(), again.end(), input.begin())) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    Check(kestrel::rooms::Limits{}, input);
    Check(TightLimits(), input);
    if (kestrel::rooms::DrillService(input)) std::abort();
    return 0;
}
