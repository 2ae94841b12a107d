/*
 * Proves that a link token gives back its claim only under the key that issued it, only unaltered
 * and only before its expiry, and that a key is read only from a complete hex string.
 */
#include "rooms/token/LinkToken.h"

#include <gtest/gtest.h>

namespace kestrel::rooms {
namespace {

constexpr std::int64_t kNow = 1'800'000'000'000;

TEST(LinkToken, VerifiesWhatItIssuedUntilItExpires) {
    const LinkKey key = LinkKey::Random();
    const LinkClaim claim{"r42", 7, kNow + 60'000};
    const std::string token = IssueLinkToken(key, claim);
    EXPECT_EQ(VerifyLinkToken(key, token, kNow), claim);
    // The expiry moment itself is already too late, so a token holds only while now is below it.
    EXPECT_FALSE(VerifyLinkToken(key, token, kNow + 60'000));
    EXPECT_FALSE(VerifyLinkToken(LinkKey::Random(), token, kNow)) << "another server's key";
}

TEST(LinkToken, RefusesAnyAlteredOrMalformedToken) {
    const LinkKey key = LinkKey::Random();
    const std::string token = IssueLinkToken(key, {"r42", 7, kNow + 60'000});
    std::string otherActor = token;
    otherActor.replace(otherActor.find(":7:"), 3, ":8:");
    std::string flippedMac = token;
    // Picks a digit that differs from the present one, so the token changes whatever it ended in.
    flippedMac.back() = flippedMac.back() == '0' ? '1' : '0';
    // The last entry keeps the final field but empties the one before it, as in r42:7::mac.
    for (const std::string& bad : {otherActor, flippedMac, std::string(), std::string(":::"), token.substr(0, token.size() - 1),
                                   std::string("r42:7:") + token.substr(token.rfind(':'))}) {
        EXPECT_FALSE(VerifyLinkToken(key, bad, kNow)) << bad;
    }
}

TEST(LinkToken, KeysReadFromHexOnlyWhenWhole) {
    // Two digits make a byte, so 64 of them give 32 bytes of 0xaa; 63 or 65 digits are refused.
    const std::string hex(64, 'a');
    ASSERT_TRUE(LinkKey::FromHex(hex));
    EXPECT_EQ(LinkKey::FromHex(hex)->Bytes()[0], 0xaa);
    for (const std::string& bad : {hex.substr(1), hex + "a", std::string(63, 'a') + "g", std::string()}) {
        EXPECT_FALSE(LinkKey::FromHex(bad)) << bad;
    }
}

}  // namespace
}  // namespace kestrel::rooms
