// Writes the sample room messages, encoded, into the folder given: the fuzz target's seeds, made
// by the encoder of this build so they never fall behind the format.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "rooms/protocol/MessageEncoder.h"
#include "rooms/samples/SampleMessages.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    int n = 0;
    std::vector<kestrel::rooms::Message> samples = kestrel::rooms::SampleMessages::All();
    for (auto& op : kestrel::rooms::SampleMessages::ClientOperations()) samples.push_back(std::move(op));
    for (const kestrel::rooms::Message& message : samples) {
        std::vector<std::uint8_t> bytes;
        if (auto error = kestrel::rooms::MessageEncoder().Encode(message, bytes)) {
            std::fprintf(stderr, "sample %d: %s\n", n, error->Text().c_str());
            return 1;
        }
        std::ofstream(std::string(argv[1]) + "/sample" + std::to_string(n++), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    return 0;
}
