/*
 * Turns a claim into a signed line of text and back, holding no state of its own: key and clock
 * come from the caller. Issuing writes the fields as text and appends a keyed MAC in hex.
 * Verifying recomputes that MAC over the received text and parses the fields only once it matches.
 * Each entry point here starts libsodium first, so callers have no set-up order to keep.
 */
#include "rooms/token/LinkToken.h"

#include <sodium.h>

#include <charconv>
#include <stdexcept>
#include <vector>

namespace kestrel::rooms {
namespace {

void EnsureSodium() {
    // Idempotent and thread-safe; -1 only when the system has no usable random source.
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

std::string Hex(const std::uint8_t* data, std::size_t size) {
    // sodium_bin2hex also writes a closing zero, hence the spare byte that pop_back drops: 32
    // bytes need 65 characters and return 64.
    std::string out(size * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), data, size);
    out.pop_back();
    return out;
}

std::string Mac(const LinkKey& key, std::string_view body) {
    std::array<std::uint8_t, crypto_auth_BYTES> mac{};
    crypto_auth(mac.data(), reinterpret_cast<const unsigned char*>(body.data()), body.size(), key.Bytes().data());
    return Hex(mac.data(), mac.size());
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be consumed, so "12x" fails, as does a number too large for T.
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

LinkKey LinkKey::Random() {
    EnsureSodium();
    LinkKey key;
    randombytes_buf(key.bytes.data(), key.bytes.size());
    return key;
}

std::optional<LinkKey> LinkKey::FromHex(std::string_view hex) {
    EnsureSodium();
    if (hex.size() != kBytes * 2) return std::nullopt;
    LinkKey key;
    std::size_t written = 0;
    const char* end = nullptr;
    // With an end pointer given, a non-hex character stops the decoding without an error, so the
    // count and the end position must be checked too.
    if (sodium_hex2bin(key.bytes.data(), key.bytes.size(), hex.data(), hex.size(), nullptr, &written, &end) != 0 ||
        written != kBytes || end != hex.data() + hex.size())
        return std::nullopt;
    return key;
}

std::string IssueLinkToken(const LinkKey& key, const LinkClaim& claim) {
    EnsureSodium();
    std::string body = claim.room + ':' + std::to_string(claim.actor) + ':' + std::to_string(claim.expiresUnixMs);
    return body + ':' + Mac(key, body);
}

std::optional<LinkClaim> VerifyLinkToken(const LinkKey& key, std::string_view token, std::int64_t nowUnixMs) {
    EnsureSodium();
    const std::size_t macStart = token.rfind(':');
    // The comparison below reads a full MAC's length from the token, so the length is settled here
    // first.
    if (macStart == std::string_view::npos || token.size() - macStart - 1 != crypto_auth_BYTES * 2) return std::nullopt;
    const std::string_view body = token.substr(0, macStart);
    const std::string expected = Mac(key, body);
    if (sodium_memcmp(expected.data(), token.data() + macStart + 1, expected.size()) != 0) return std::nullopt;

    const std::size_t second = body.rfind(':');
    // Fields are split from the right: "lobby:7:1000" has second at 7 and first at 5. A colon at 0
    // is excluded because second - 1 would wrap around.
    const std::size_t first = second == std::string_view::npos || second == 0 ? std::string_view::npos : body.rfind(':', second - 1);
    if (first == std::string_view::npos || first == 0) return std::nullopt;
    LinkClaim claim;
    claim.room = std::string(body.substr(0, first));
    if (!ParseNumber(body.substr(first + 1, second - first - 1), claim.actor) ||
        !ParseNumber(body.substr(second + 1), claim.expiresUnixMs))
        return std::nullopt;
    // A token whose expiry equals now has already expired.
    if (claim.expiresUnixMs <= nowUnixMs) return std::nullopt;
    return claim;
}

}  // namespace kestrel::rooms
