/*
 * Picks the decimal separator and short-date pattern from a pinned value if there is one,
 * otherwise from the locale named in the environment. Pins are parts of the game context, so they
 * belong to one game, while the environment's answer is worked out once and shared by the whole
 * process. The language tables are matched by exact, lower-case code.
 */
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
struct PinnedDatePattern {
    std::optional<std::string> pattern;
};
std::optional<char>& Pinned() {
    return GameContext::Get().Part<PinnedSeparator>().separator;
}

constexpr std::array<std::string_view, 30> kCommaLanguages = {
    "ru", "uk", "be", "kk", "de", "fr", "es", "it", "pt", "nl", "pl", "cs", "sk", "sl", "hr",
    "sr", "bg", "ro", "hu", "tr", "fi", "sv", "nb", "nn", "da", "el", "lt", "lv", "et", "id"};

// A variable that is set but empty counts as unset: with LC_ALL="" and LANG="de_DE", the result is
// "de_DE" if the category is unset too.
std::string LocaleFromEnvironment(const char* category) {
    for (const char* var : {"LC_ALL", category, "LANG"})
        if (const char* v = std::getenv(var); v && *v) return v;
    return "C";
}

constexpr std::array<std::string_view, 19> kDotDateLanguages = {
    "ru", "uk", "be", "kk", "de", "pl", "cs", "sk", "sl", "hr", "sr",
    "bg", "ro", "tr", "fi", "nb", "nn", "da", "et"};
constexpr std::array<std::string_view, 8> kSlashDateLanguages = {"en", "fr", "es", "it", "pt", "el", "id", "nl"};
constexpr std::array<std::string_view, 5> kIsoDateLanguages = {"sv", "lt", "zh", "ja", "ko"};

template <size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view language) {
    return std::find(list.begin(), list.end(), language) != list.end();
}

}  // namespace

char DeviceCulture::DecimalSeparatorForLanguage(std::string_view localeName) {
    // "pt_BR.UTF-8" is cut at the underscore to "pt", which gives a comma. "C" has no delimiter,
    // so the whole name is kept, matches nothing and gives a point.
    std::string_view language = localeName.substr(0, localeName.find_first_of("_.@-"));
    bool comma = std::find(kCommaLanguages.begin(), kCommaLanguages.end(), language) != kCommaLanguages.end();
    return comma ? ',' : '.';
}

char DeviceCulture::DecimalSeparator() {
    if (const std::optional<char>& pinned = Pinned()) return *pinned;
    // Initialised on the first unpinned call, so later changes to the environment have no effect.
    static const char fromEnvironment = DecimalSeparatorForLanguage(LocaleFromEnvironment("LC_NUMERIC"));
    return fromEnvironment;
}

void DeviceCulture::OverrideDecimalSeparator(std::optional<char> separator) {
    Pinned() = separator;
}

std::string DeviceCulture::ShortDatePatternForLocale(std::string_view localeName) {
    // Only the encoding and modifier are dropped here, because the region is still needed to tell
    // en_US from other English locales.
    std::string_view name = localeName.substr(0, localeName.find_first_of(".@"));
    std::string_view language = name.substr(0, name.find_first_of("_-"));
    // Must come before the slash table, which contains "en": "en_GB.UTF-8" falls through to
    // "dd/MM/yyyy".
    if (name == "en_US" || name == "en-US") return "M/d/yyyy";
    if (Contains(kDotDateLanguages, language)) return "dd.MM.yyyy";
    if (Contains(kSlashDateLanguages, language)) return "dd/MM/yyyy";
    if (Contains(kIsoDateLanguages, language)) return "yyyy-MM-dd";
    return "MM/dd/yyyy";
}

std::string DeviceCulture::ShortDatePattern() {
    if (const std::optional<std::string>& pinned = GameContext::Get().Part<PinnedDatePattern>().pattern) return *pinned;
    static const std::string fromEnvironment = ShortDatePatternForLocale(LocaleFromEnvironment("LC_TIME"));
    return fromEnvironment;
}

void DeviceCulture::OverrideShortDatePattern(std::optional<std::string> pattern) {
    GameContext::Get().Part<PinnedDatePattern>().pattern = std::move(pattern);
}

}  // namespace kestrel
