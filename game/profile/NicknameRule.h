#pragma once

#include <string_view>

namespace kestrel {

// What a nickname must be, wherever one is typed: 4 to 20 characters (not bytes), the first not a
// decimal digit.
struct NicknameRule {
    static constexpr int kMinLength = 4;
    static constexpr int kMaxLength = 20;
    static bool IsValid(std::string_view nickname);
};

}  // namespace kestrel
