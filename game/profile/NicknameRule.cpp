#include "game/profile/NicknameRule.h"

namespace kestrel {

bool NicknameRule::IsValid(std::string_view nickname) {
    int characters = 0;
    for (unsigned char c : nickname)
        if ((c & 0xC0) != 0x80) ++characters;  // UTF-8 continuation bytes do not start a character
    return characters >= kMinLength && characters <= kMaxLength && !(nickname[0] >= '0' && nickname[0] <= '9');
}

}  // namespace kestrel
