/*
 * Converts between calendar fields, day numbers and seconds, and reads, formats and parses
 * wall-clock time. The two civil-day helpers carry the calendar arithmetic: DateTime builds its
 * weekday, second count and additions on them, and the parser uses the same round trip to test a
 * date. DateTime fields carry no time zone, so callers must keep local and UTC values apart. The
 * only shared mutable state is the pinned local time, guarded by a mutex.
 */
#include "engine/time/WallClock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace kestrel::engine {

namespace {
// The machine's clock is one for every engine, and so is a test's pin of it; engines on other
// threads read it under the lock.
std::mutex overrideMutex;
std::optional<DateTime> overrideNow;

// Days from civil (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int y, int m, int d) {
    // Years run from March, so a leap day comes last and January and February belong to the year
    // before. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 +
    // 135080 - 719468 gives 0.
    y -= m <= 2;
    // Rounds down for negative years too, so yoe stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes the leap days out before dividing by 365. On the last day of an era, doe 146096
    // becomes 145999 and yields 399 rather than 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, so 10 and 11 are January and February of the next year. Day
    // 306 gives mp 10, hence 1 January.
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yy + (m <= 2));
}

DateTime FromTm(const std::tm& tm, int ms) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms};
}

const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
}  // namespace

int64_t DateTime::DayNumber() const { return DaysFromCivil(year, month, day); }

int DateTime::DayOfWeek() const {
    int64_t z = DayNumber();
    // Day 0 was a Thursday, so 0 gives 4. The second branch avoids a negative remainder: -4 gives
    // 0 (Sunday) and -5 gives 6 (Saturday).
    return int(z >= -4 ? (z + 4) % 7 : (z + 5) % 7 + 6);
}

int64_t DateTime::SecondsSinceEpoch() const {
    return DayNumber() * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSecondsSinceEpoch(int64_t s) {
    // Rounds down so that rem stays within 0 to 86399: -1 becomes day -1 with 86399 left, which is
    // 1969-12-31 23:59:59.
    int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    int64_t rem = s - days * 86400;
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = int(rem / 3600);
    t.minute = int(rem % 3600 / 60);
    t.second = int(rem % 60);
    return t;
}

// Pure calendar arithmetic without daylight-saving shifts. The milliseconds are put back because
// the trip through seconds loses them.
DateTime DateTime::AddSeconds(int64_t s) const {
    DateTime t = FromSecondsSinceEpoch(SecondsSinceEpoch() + s);
    t.millisecond = millisecond;
    return t;
}

DateTime WallClock::LocalNow() {
    {
        // The lock covers only the copy of the pinned time and is released before the system clock
        // is read.
        std::lock_guard lock(overrideMutex);
        if (overrideNow) return *overrideNow;
    }
    auto now = std::chrono::system_clock::now();
    std::time_t tt = std::chrono::system_clock::to_time_t(now);
    int ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    // Fills the caller's own tm instead of a shared static buffer, which matters with engines on
    // several threads.
    localtime_r(&tt, &tm);
    return FromTm(tm, ms);
}

// Reads the system clock even while local time is pinned, and leaves the milliseconds at 0.
DateTime WallClock::UtcNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t tt = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    return FromTm(tm, 0);
}

int64_t WallClock::UnixMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void WallClock::SetOverride(std::optional<DateTime> localNow) {
    std::lock_guard lock(overrideMutex);
    overrideNow = localNow;
}

// The width is a minimum: 7 at width 2 gives 07, while 12345 at width 4 is written whole.
static void Pad(std::string& out, int v, int width) {
    std::string s = std::to_string(v);
    if (int(s.size()) < width) out.append(width - s.size(), '0');
    out += s;
}

std::string WallClock::Format(const DateTime& t, std::string_view f) {
    std::string out;
    for (size_t i = 0; i < f.size();) {
        // Near the end substr returns a shorter piece, so a cut-off token fails to match and is
        // copied as plain characters.
        auto is = [&](std::string_view tok) { return f.substr(i, tok.size()) == tok; };
        if (is("yyyy")) { Pad(out, t.year, 4); i += 4; }
        else if (is("fff")) { Pad(out, t.millisecond, 3); i += 3; }
        else if (is("ddd")) { out += kDays[t.DayOfWeek()]; i += 3; }
        else if (is("MM")) { Pad(out, t.month, 2); i += 2; }
        else if (is("dd")) { Pad(out, t.day, 2); i += 2; }
        else if (is("HH")) { Pad(out, t.hour, 2); i += 2; }
        else if (is("mm")) { Pad(out, t.minute, 2); i += 2; }
        else if (is("ss")) { Pad(out, t.second, 2); i += 2; }
        else { out += f[i]; ++i; }
    }
    return out;
}

std::optional<DateTime> WallClock::ParseExact(std::string_view text, std::string_view f) {
    DateTime t;
    size_t p = 0;
    // Takes exactly `digits` digits, refusing signs and spaces; on failure neither the field nor
    // the position changes.
    auto num = [&](int digits, int& field) {
        if (p + digits > text.size()) return false;
        int v = 0;
        for (int k = 0; k < digits; ++k) {
            char c = text[p + k];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        field = v;
        p += digits;
        return true;
    };
    // Fields that the format leaves out keep their defaults, 1970-01-01 00:00:00.
    for (size_t i = 0; i < f.size();) {
        auto is = [&](std::string_view tok) { return f.substr(i, tok.size()) == tok; };
        bool ok = true;
        if (is("yyyy")) { ok = num(4, t.year); i += 4; }
        else if (is("MM")) { ok = num(2, t.month); i += 2; }
        else if (is("dd")) { ok = num(2, t.day); i += 2; }
        else if (is("HH")) { ok = num(2, t.hour); i += 2; }
        else if (is("mm")) { ok = num(2, t.minute); i += 2; }
        else if (is("ss")) { ok = num(2, t.second); i += 2; }
        else { ok = p < text.size() && text[p] == f[i]; ++p; ++i; }
        if (!ok) return std::nullopt;
    }
    // Text left over after the format is an error.
    if (p != text.size()) return std::nullopt;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    // Reject dates that do not exist (31 February).
    DateTime check = DateTime::FromSecondsSinceEpoch(t.SecondsSinceEpoch());
    // A date that does not exist comes back changed: 2023-02-31 returns as 3 March.
    if (check.day != t.day || check.month != t.month) return std::nullopt;
    return t;
}

// Double letters are tested before single ones, or MM would be read as M twice. For 7 March 2024,
// "M/d/yyyy" gives 3/7/2024 and "dd.MM.yyyy" gives 07.03.2024.
std::string WallClock::ShortDate(const DateTime& t, std::string_view f) {
    std::string out;
    for (size_t i = 0; i < f.size();) {
        auto is = [&](std::string_view tok) { return f.substr(i, tok.size()) == tok; };
        if (is("yyyy")) { Pad(out, t.year, 4); i += 4; }
        else if (is("MM")) { Pad(out, t.month, 2); i += 2; }
        else if (is("dd")) { Pad(out, t.day, 2); i += 2; }
        else if (is("M")) { Pad(out, t.month, 1); i += 1; }
        else if (is("d")) { Pad(out, t.day, 1); i += 1; }
        else { out += f[i]; ++i; }
    }
    return out;
}

int64_t WallClock::UtcDayNumber(int64_t unixMillis) {
    constexpr int64_t kDayMs = 86400000;
    // Plain division would round towards zero and put -1 on day 0; this gives -1, and -86400001
    // gives -2.
    return unixMillis >= 0 ? unixMillis / kDayMs : -((-unixMillis + kDayMs - 1) / kDayMs);
}

int64_t WallClock::SecondsToNextLocalMidnight(const DateTime& now) {
    // Exactly at midnight the answer is a full 86400, not 0.
    return 86400 - (now.hour * 3600 + now.minute * 60 + now.second);
}

// Compares dates only, so 23:59 to 00:01 the next day is 1; negative when b is earlier.
int WallClock::DaysBetween(const DateTime& a, const DateTime& b) { return int(b.DayNumber() - a.DayNumber()); }

}  // namespace kestrel::engine
