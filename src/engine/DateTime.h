#pragma once

// A moment in time with whole-second resolution, seen in the local time zone (the TZ rules of
// the C library; tests fix TZ). Holds the Unix time and the local calendar fields of it.
//
// Format(pattern) reads a custom pattern letter by letter; runs of the same letter are tokens:
//   yyyy year (at least 4 digits)   yy year mod 100, 2 digits   y year mod 100
//   MMMM "January"  MMM "Jan"  MM 01-12  M 1-12
//   dddd "Monday"   ddd "Mon"  dd 01-31  d 1-31
//   HH 00-23  H 0-23  hh 01-12  h 1-12  mm 00-59  m 0-59  ss 00-59  s 0-59
//   tt "AM"/"PM"  t "A"/"P"
// Text in '…' or "…" is copied as is, "\x" copies x, every other character is copied.
// Names are English whatever the system's language.
// ShortDate is "MM/dd/yyyy" and ShortTime "HH:mm": one fixed, culture-invariant choice, the same
// on every device, so save labels never depend on the machine.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
public:
    // 1970-01-01 00:00:00 UTC, in local time.
    DateTime();

    static DateTime Now();
    static DateTime FromUnixTime(std::int64_t unixSeconds);
    // A local wall-clock time; nullopt for fields out of range (month 1-12, day valid for the
    // month, hour 0-23, minute and second 0-59). An hour skipped by a clock change resolves as
    // the C library's mktime does.
    static std::optional<DateTime> FromLocal(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0);

    std::int64_t ToUnixTime() const { return unixSeconds; }

    int Year() const { return year; }
    int Month() const { return month; }  // 1-12
    int Day() const { return day; }      // 1-31
    int Hour() const { return hour; }    // 0-23
    int Minute() const { return minute; }
    int Second() const { return second; }
    int DayOfWeek() const { return dayOfWeek; }  // 0 = Sunday
    int DayOfYear() const { return dayOfYear; }  // 1-366

    std::string Format(std::string_view pattern) const;
    std::string ShortDate() const;
    std::string ShortTime() const;

    // Whole seconds from `from` to `to` (negative when `to` is earlier); real elapsed time, so
    // a clock change in between does not count.
    static std::int64_t SecondsBetween(const DateTime& from, const DateTime& to);

    DateTime AddSeconds(std::int64_t seconds) const;

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.unixSeconds == b.unixSeconds; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.unixSeconds <=> b.unixSeconds; }

private:
    explicit DateTime(std::int64_t unixSeconds);

    std::int64_t unixSeconds = 0;
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int dayOfWeek = 4;
    int dayOfYear = 1;
};

}  // namespace engine
