#pragma once

#include <string_view>

namespace kestrel {

class SprayIds {
public:
    // A spray id is 1..64 of a-z, 0-9 and '_': safe as a file name and a store key.
    static bool IsValid(std::string_view id) {
        if (id.empty() || id.size() > 64) return false;
        for (char c : id)
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
        return true;
    }
};

}  // namespace kestrel
