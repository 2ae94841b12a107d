#include "game/foundation/DeviceCulture.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "game/foundation/GameContext.h"

namespace kestrel {

namespace {

// A separator pinned for this game (tests), over the device's.
struct PinnedSeparator {
    std::optional<char> separator;
};
std::optional<char>& Pinned() {
    return GameContext::Get().Part<PinnedSeparator>().separator;
}

constexpr std::array<std::string_view, 30> kCommaLanguages = {
    "ru", "uk", "be", "kk", "de", "fr", "es", "it", "pt", "nl", "pl", "cs", "sk", "sl", "hr",
    "sr", "bg", "ro", "hu", "tr", "fi", "sv", "nb", "nn", "da", "el", "lt", "lv", "et", "id"};

std::string LocaleFromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return "C";
}

}  // namespace

char DeviceCulture::DecimalSeparatorForLanguage(std::string_view localeName) {
    std::string_view language = localeName.substr(0, localeName.find_first_of("_.@-"));
    bool comma = std::find(kCommaLanguages.begin(), kCommaLanguages.end(), language) != kCommaLanguages.end();
    return comma ? ',' : '.';
}

char DeviceCulture::DecimalSeparator() {
    if (const std::optional<char>& pinned = Pinned()) return *pinned;
    static const char fromEnvironment = DecimalSeparatorForLanguage(LocaleFromEnvironment());
    return fromEnvironment;
}

void DeviceCulture::OverrideDecimalSeparator(std::optional<char> separator) {
    Pinned() = separator;
}

}  // namespace kestrel
