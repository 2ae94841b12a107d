#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrel::rooms {

// The secret that signs link tokens. Never built in: a server makes a random one at start, or
// reads one from its configuration when several processes must agree.
class LinkKey {
public:
    static constexpr std::size_t kBytes = 32;

    static LinkKey Random();
    // 64 hex digits; none when the text is anything else.
    static std::optional<LinkKey> FromHex(std::string_view hex);

    const std::array<std::uint8_t, kBytes>& Bytes() const { return bytes; }

private:
    LinkKey() = default;
    std::array<std::uint8_t, kBytes> bytes{};
};

// What a token vouches for: this actor is a member of this room until the expiry.
struct LinkClaim {
    std::string room;
    std::int32_t actor = 0;
    std::int64_t expiresUnixMs = 0;

    bool operator==(const LinkClaim&) const = default;
};

// "<room>:<actor>:<expiry>:<mac>", the MAC (HMAC-SHA-512/256) over everything before it. The room
// name must be a plain name (letters, digits, '.', '_', '-').
std::string IssueLinkToken(const LinkKey& key, const LinkClaim& claim);
// The claim when the token is well formed, signed with this key and not expired at now.
std::optional<LinkClaim> VerifyLinkToken(const LinkKey& key, std::string_view token, std::int64_t nowUnixMs);

}  // namespace kestrel::rooms
