#pragma once

#include <string>
#include <vector>

namespace kestrel {

// The bot nickname pool.
class Nicknames {
public:
    // Filled on first use, in the authored order.
    static inline std::vector<std::string> nicknames;

    // One name drawn uniformly from the whole pool; names may repeat within a match.
    static std::string GetRandomNickName();
};

}  // namespace kestrel
