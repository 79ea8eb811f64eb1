/*
 * Keeps a moment as Unix seconds together with its calendar fields in the local time zone. The
 * factories and AddSeconds all finish in the constructor that takes seconds, which derives the
 * fields, so both views are set in one place. Format reads only the fields, while SecondsBetween
 * and AddSeconds work only on the seconds and clamp at the 64-bit limits instead of wrapping.
 */
#include "engine/DateTime.h"

#include <chrono>
#include <cstdint>
#include <ctime>

namespace engine {
namespace {

constexpr const char* MonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
constexpr const char* DayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Needs a month from 1 to 12, since it indexes the table directly; FromLocal checks the month
// before it calls this.
int DaysInMonth(int year, int month) {
    constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// The sign is not counted in minDigits: 7 with 2 gives "07", and -5 with 4 gives "-0005".
void AppendNumber(std::string& out, long long value, int minDigits) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out.push_back('-');
    if (static_cast<int>(digits.size()) < minDigits)
        out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    out += digits;
}

}  // namespace

DateTime::DateTime() : DateTime(std::int64_t{0}) {}

DateTime::DateTime(std::int64_t seconds) : unixSeconds(seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    // std::tm counts years from 1900 and months and days of the year from 0, hence the offsets
    // below. If the conversion fails, unixSeconds still holds the given value and only the fields
    // fall back.
    if (localtime_r(&time, &local) != nullptr) {
        year = local.tm_year + 1900;
        month = local.tm_mon + 1;
        day = local.tm_mday;
        hour = local.tm_hour;
        minute = local.tm_min;
        second = local.tm_sec;
        dayOfWeek = local.tm_wday;
        dayOfYear = local.tm_yday + 1;
        return;
    }
    // Out of the C library's range: keep the calendar of the Unix epoch rather than garbage.
    year = 1970;
    month = 1;
    day = 1;
    hour = minute = second = 0;
    // 1 January 1970 was a Thursday, which is 4 when Sunday is 0.
    dayOfWeek = 4;
    dayOfYear = 1;
}

DateTime DateTime::Now() {
    const auto now = std::chrono::system_clock::now();
    return DateTime(
        static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count()));
}

DateTime DateTime::FromUnixTime(std::int64_t seconds) { return DateTime(seconds); }

std::optional<DateTime> DateTime::FromLocal(int year, int month, int day, int hour, int minute, int second) {
    // The order of the tests matters: the month is known to be valid before DaysInMonth uses it.
    // The year limits keep the later subtraction of 1900 well within int.
    if (year < -100000 || year > 100000 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving time applies at that moment.
    local.tm_isdst = -1;
    // mktime rewrites its argument with normalised values, so the request is kept for the
    // comparison below.
    const std::tm asked = local;
    const std::time_t time = std::mktime(&local);
    // -1 is also a real moment (one second before the epoch in UTC): accept it when it matches.
    if (time == static_cast<std::time_t>(-1) &&
        (local.tm_year != asked.tm_year || local.tm_mon != asked.tm_mon || local.tm_mday != asked.tm_mday ||
         local.tm_hour != asked.tm_hour || local.tm_min != asked.tm_min || local.tm_sec != asked.tm_sec))
        return std::nullopt;
    // The fields are derived again from the result, so a local time skipped by a clock change can
    // come back with a different hour than was asked for.
    return DateTime(static_cast<std::int64_t>(time));
}

// Walks the pattern once: quoted text and escaped characters are copied literally, and otherwise a
// run of one repeated letter forms a single token whose length selects the form. In March, "M"
// gives "3", "MM" gives "03", "MMM" gives "Mar" and "MMMM" gives "March".
std::string DateTime::Format(std::string_view pattern) const {
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = pattern.find(c, i + 1);
            // A quote that is never closed runs to the end of the pattern.
            const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
            out.append(pattern.substr(i + 1, end - i - 1));
            i = close == std::string_view::npos ? pattern.size() : close + 1;
            continue;
        }
        if (c == '\\') {
            if (i + 1 < pattern.size()) out.push_back(pattern[i + 1]);
            // For a backslash at the very end this steps past the size, which ends the loop with
            // nothing added.
            i += 2;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        const int n = static_cast<int>(run);
        switch (c) {
            case 'y':
                // One or two letters give the year within its century: 2005 becomes "5" or "05".
                // Adding 100 before the second remainder keeps negative years positive, so -5
                // gives 95.
                if (n <= 2)
                    AppendNumber(out, ((year % 100) + 100) % 100, n);
                else
                    AppendNumber(out, year, n);
                break;
            case 'M':
                if (n >= 4)
                    out += MonthNames[month - 1];
                else if (n == 3)
                    out.append(MonthNames[month - 1], 3);
                else
                    AppendNumber(out, month, n);
                break;
            case 'd':
                if (n >= 4)
                    out += DayNames[dayOfWeek];
                else if (n == 3)
                    out.append(DayNames[dayOfWeek], 3);
                else
                    AppendNumber(out, day, n);
                break;
            case 'H': AppendNumber(out, hour, n >= 2 ? 2 : 1); break;
            // Twelve-hour clock: 0 and 12 both show as 12, and 13 shows as 1.
            case 'h': AppendNumber(out, hour % 12 == 0 ? 12 : hour % 12, n >= 2 ? 2 : 1); break;
            case 'm': AppendNumber(out, minute, n >= 2 ? 2 : 1); break;
            case 's': AppendNumber(out, second, n >= 2 ? 2 : 1); break;
            case 't': out += n >= 2 ? (hour < 12 ? "AM" : "PM") : (hour < 12 ? "A" : "P"); break;
            // Separators and unknown letters are copied at their full run length.
            default: out.append(run, c); break;
        }
        i += run;
    }
    return out;
}

std::string DateTime::ShortDate() const { return Format("MM/dd/yyyy"); }
std::string DateTime::ShortTime() const { return Format("HH:mm"); }

std::int64_t DateTime::SecondsBetween(const DateTime& from, const DateTime& to) {
    std::int64_t difference = 0;
    // Subtraction overflows only when the signs differ, so comparing the two values tells which
    // limit to return.
    if (__builtin_sub_overflow(to.unixSeconds, from.unixSeconds, &difference))
        return to.unixSeconds > from.unixSeconds ? INT64_MAX : INT64_MIN;
    return difference;
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
    std::int64_t sum = 0;
    // An overflowing sum lies beyond the limit in the direction of `seconds`, so its sign alone
    // picks the clamp.
    if (__builtin_add_overflow(unixSeconds, seconds, &sum)) sum = seconds > 0 ? INT64_MAX : INT64_MIN;
    return DateTime(sum);
}

}  // namespace engine
