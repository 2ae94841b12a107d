#pragma once

#include <string>
#include <vector>

namespace kestrel {

// The bot nickname pool.
class Nicknames {
public:
    // The pool in the authored order.
    static const std::vector<std::string>& All();

    // One name drawn uniformly from the whole pool; names may repeat within a match.
    static std::string GetRandomNickName();
};

}  // namespace kestrel
