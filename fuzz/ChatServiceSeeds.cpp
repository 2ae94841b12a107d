// Writes the chat drill's first scripts into the folder given, for fuzz_chat_service.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "rooms/samples/ChatDrill.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const auto scripts = kestrel::rooms::ChatDrillSeeds();
    for (std::size_t i = 0; i < scripts.size(); ++i)
        std::ofstream(std::string(argv[1]) + "/script" + std::to_string(i), std::ios::binary)
            .write(reinterpret_cast<const char*>(scripts[i].data()), static_cast<std::streamsize>(scripts[i].size()));
    return 0;
}
