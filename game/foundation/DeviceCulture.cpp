#include "game/foundation/DeviceCulture.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

namespace kestrel {

namespace {

std::optional<char> overrideSeparator;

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
    if (overrideSeparator) return *overrideSeparator;
    static const char fromEnvironment = DecimalSeparatorForLanguage(LocaleFromEnvironment());
    return fromEnvironment;
}

void DeviceCulture::OverrideDecimalSeparator(std::optional<char> separator) {
    overrideSeparator = separator;
}

}  // namespace kestrel
