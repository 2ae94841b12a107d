#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

// The device's number format. The language comes from LC_ALL, else LC_NUMERIC, else LANG
// ("ru_RU.UTF-8" -> "ru"); languages that write a decimal comma (ru, de, fr, ...) get ',', every
// other language and the C/POSIX locale '.'.
class DeviceCulture {
public:
    static char DecimalSeparator();
    // Tests and the app pin the separator; none goes back to the environment.
    static void OverrideDecimalSeparator(std::optional<char> separator);
    static char DecimalSeparatorForLanguage(std::string_view localeName);

    // The device's short-date pattern for WallClock::ShortDate, from LC_ALL, else LC_TIME, else
    // LANG: "M/d/yyyy" for en_US, "dd/MM/yyyy" for the other English and the Romance languages,
    // "dd.MM.yyyy" for those that write the day with a dot, "yyyy-MM-dd" for sv, lt and the CJK
    // languages, and the invariant "MM/dd/yyyy" otherwise.
    static std::string ShortDatePattern();
    static void OverrideShortDatePattern(std::optional<std::string> pattern);
    static std::string ShortDatePatternForLocale(std::string_view localeName);
};

}  // namespace kestrel
