#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "rooms/protocol/MessageDecoder.h"
#include "rooms/protocol/MessageEncoder.h"
#include "rooms/samples/SampleMessages.h"
#include "rooms/samples/ChatDrill.h"
#include "rooms/samples/ServiceDrill.h"

namespace kestrel::rooms {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Flips, inserts, deletes, cuts or splices a few bytes of a valid message.
Bytes Mutate(Bytes bytes, const std::vector<Bytes>& pool, std::mt19937& rng) {
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < edits; ++i) {
        const std::size_t at = bytes.empty() ? 0 : rng() % bytes.size();
        switch (rng() % 6) {
            case 0: if (!bytes.empty()) bytes[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8)); break;
            case 1: if (!bytes.empty()) bytes[at] = static_cast<std::uint8_t>(rng()); break;
            case 2: bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(rng())); break;
            case 3: if (!bytes.empty()) bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at)); break;
            case 4: bytes.resize(at); break;
            default: {
                const Bytes& other = pool[rng() % pool.size()];
                const std::size_t from = rng() % other.size();
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
            }
        }
    }
    return bytes;
}

// A bounded run of what the fuzz target does: whatever decodes encodes back to the same bytes,
// and whatever is refused says where, inside the input.
TEST(MessageDecoderRandom, RandomAndMutatedInputDecodesCanonicallyOrIsRefused) {
    std::vector<Bytes> pool;
    for (const Message& sample : SampleMessages::All()) {
        ASSERT_FALSE(MessageEncoder().Encode(sample, pool.emplace_back()));
    }
    std::mt19937 rng(16);
    const MessageDecoder decoder;
    const MessageEncoder encoder;
    int accepted = 0;
    int refused = 0;
    for (int i = 0; i < 4000; ++i) {
        Bytes input;
        if (i % 4 == 0) {
            input.resize(rng() % 64);
            for (auto& b : input) b = static_cast<std::uint8_t>(rng());
            if (!input.empty() && i % 8 == 0) input[0] = static_cast<std::uint8_t>(0x20 | (input[0] & 0x07));  // past the version check
        } else {
            input = Mutate(pool[rng() % pool.size()], pool, rng);
        }
        for (MessageSource source : {MessageSource::Client, MessageSource::Server}) {
            Message message;
            if (auto error = decoder.Decode(input, source, message)) {
                ++refused;
                ASSERT_LE(error->offset, input.size()) << error->Text();
                continue;
            }
            ++accepted;
            Bytes again;
            ASSERT_FALSE(encoder.Encode(message, again)) << "input " << i;
            ASSERT_EQ(again, input) << "input " << i;
        }
    }
    EXPECT_GT(accepted, 50) << "the mutations should keep some messages valid";
    EXPECT_GT(refused, 4000);
}

// The bounded run of the fuzz target's second half: mutated client operations through a room
// service, which must never answer with a message it cannot send nor overfill a room.
TEST(MessageDecoderRandom, MutatedOperationsLeaveTheRoomServiceSound) {
    std::vector<Bytes> pool;
    for (const Message& op : SampleMessages::ClientOperations()) {
        ASSERT_FALSE(MessageEncoder().Encode(op, pool.emplace_back()));
    }
    std::mt19937 rng(17);
    const MessageDecoder decoder;
    int served = 0;
    for (int i = 0; i < 6000; ++i) {
        const Bytes input = i < static_cast<int>(pool.size()) ? pool[static_cast<std::size_t>(i)] : Mutate(pool[rng() % pool.size()], pool, rng);
        Message message;
        if (!decoder.Decode(input, MessageSource::Client, message)) ++served;
        const auto fault = DrillService(input);
        ASSERT_FALSE(fault) << "input " << i << ": " << *fault;
    }
    EXPECT_GT(served, 300) << "the mutations should keep many operations valid";
}

// The bounded run of the chat fuzz target: mutated scripts of chat messages from two members.
TEST(MessageDecoderRandom, MutatedChatScriptsLeaveTheChatServiceSound) {
    const std::vector<Bytes> pool = ChatDrillSeeds();
    std::mt19937 rng(23);
    for (int i = 0; i < 3000; ++i) {
        const Bytes input = i < static_cast<int>(pool.size()) ? pool[static_cast<std::size_t>(i)] : Mutate(pool[rng() % pool.size()], pool, rng);
        const auto fault = DrillChat(input);
        ASSERT_FALSE(fault) << "script " << i << ": " << *fault;
    }
}

}  // namespace
}  // namespace kestrel::rooms
