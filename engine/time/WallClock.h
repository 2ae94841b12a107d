#pragma once
// Local and UTC wall-clock time with the few formats the game stores in keys and texts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrel::engine {

struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    auto operator<=>(const DateTime&) const = default;

    // 0 = Sunday.
    int DayOfWeek() const;
    // Days since 1970-01-01 of the calendar date (time of day ignored).
    int64_t DayNumber() const;
    DateTime AddSeconds(int64_t s) const;
    DateTime AddDays(int days) const { return AddSeconds(int64_t(days) * 86400); }
    DateTime Date() const { return {year, month, day}; }
    int64_t SecondsSinceEpoch() const;  // as if the fields were UTC
    static DateTime FromSecondsSinceEpoch(int64_t s);
};

class WallClock {
public:
    static DateTime LocalNow();
    static DateTime UtcNow();
    // Milliseconds since the Unix epoch, UTC.
    static int64_t UnixMillis();
    // Tests pin the clock; none restores the system clock.
    static void SetOverride(std::optional<DateTime> localNow);

    // Custom format with the tokens yyyy, MM, dd, HH, mm, ss, fff and ddd (English weekday
    // abbreviation); other characters are copied.
    static std::string Format(const DateTime& t, std::string_view format);
    // Parses exactly "yyyy_MM_dd_HH_mm_ss"-style formats built from yyyy, MM, dd, HH, mm, ss.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format);
    // A calendar day written with a device's short-date pattern: yyyy, MM and dd padded, M and d
    // not ("M/d/yyyy", "dd.MM.yyyy"); other characters are copied. The time of day is ignored, so
    // every moment of one local day gives the same text.
    static std::string ShortDate(const DateTime& t, std::string_view pattern);
    // Days since 1970-01-01 UTC of a Unix time in milliseconds (floored before the epoch).
    static int64_t UtcDayNumber(int64_t unixMillis);
    static int64_t SecondsToNextLocalMidnight(const DateTime& now);
    static int DaysBetween(const DateTime& a, const DateTime& b);  // whole calendar days b − a
};

}  // namespace kestrel::engine
