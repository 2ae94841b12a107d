// Writes scripts for fuzz_chat_service into the folder given: publishes, a bad text, history,
// unsubscribing and junk, framed as the target reads them.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "rooms/ops/ChatOps.h"
#include "rooms/protocol/MessageEncoder.h"

namespace {

using namespace kestrel::rooms;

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

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string text1 = R"({"actorId":1,"message":"hi","dateBinary":5249155200000000000})";
    const std::string text2 = R"({"actorId":2,"message":"gg"})";
    std::vector<std::vector<std::uint8_t>> scripts(4);
    Step(scripts[0], 0x80, Encoded(WriteChatPublish({"r1", text1}, 2)));
    Step(scripts[0], 0x81, Encoded(WriteChatPublish({"r1", text2}, 3)));
    Step(scripts[1], 0x00, Encoded(WriteChatPublish({"r1", text2}, 2)));  // another actor's text
    Step(scripts[1], 0x01, Encoded(WriteChatPublish({"r2", text2}, 3)));  // not subscribed
    Step(scripts[2], 0x41, Encoded(WriteChatUnsubscribe({"r1"}, 4)));
    Step(scripts[2], 0xFE, Encoded(WriteChatSubscribe({{"r1"}, {"r1:2:1:00"}, 50}, 5)));
    Step(scripts[3], 0x00, {0xFF, 0x00, 0x13});
    for (int i = 0; i < 8; ++i) Step(scripts[3], 0x00, Encoded(WriteChatPublish({"r1", text1}, 6)));
    for (std::size_t i = 0; i < scripts.size(); ++i)
        std::ofstream(std::string(argv[1]) + "/script" + std::to_string(i), std::ios::binary)
            .write(reinterpret_cast<const char*>(scripts[i].data()), static_cast<std::streamsize>(scripts[i].size()));
    return 0;
}
