#pragma once

#include <optional>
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
};

}  // namespace kestrel
