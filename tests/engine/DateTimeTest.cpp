/*
 * Pins the conversion between Unix seconds and local calendar fields, the pattern formatter and
 * the arithmetic on seconds. Each test sets a time zone before it converts anything, since
 * FromLocal and Format depend on it and the expected strings would otherwise vary by machine.
 */
#include "engine/DateTime.h"

#include "UtilTestSupport.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using engine::DateTime;
using engine::test::ScopedTimeZone;

TEST(DateTime, ComponentsFollowTheLocalZone) {
    {
        const ScopedTimeZone zone("UTC0");
        const DateTime epoch = DateTime::FromUnixTime(0);
        EXPECT_EQ(epoch.Format("yyyy-MM-dd HH:mm:ss dddd"), "1970-01-01 00:00:00 Thursday");
        EXPECT_EQ(DateTime(), epoch);
        // 1700000000 is 19675 days plus 80000 seconds, and 80000 is 22 h 13 min 20 s. Weekdays
        // count from Sunday as 0, days of the year from 1.
        const DateTime t = DateTime::FromUnixTime(1700000000);
        EXPECT_EQ(t.Year(), 2023);
        EXPECT_EQ(t.Month(), 11);
        EXPECT_EQ(t.Day(), 14);
        EXPECT_EQ(t.Hour(), 22);
        EXPECT_EQ(t.Minute(), 13);
        EXPECT_EQ(t.Second(), 20);
        EXPECT_EQ(t.DayOfWeek(), 2);
        EXPECT_EQ(t.DayOfYear(), 318);
    }
    {
        // POSIX zone strings carry an inverted sign: JST-9 lies nine hours ahead of UTC, which
        // moves 22:13 on the 14th to 07:13 on the 15th.
        const ScopedTimeZone zone("JST-9");
        const DateTime t = DateTime::FromUnixTime(1700000000);
        EXPECT_EQ(t.Format("yyyy-MM-dd HH:mm:ss"), "2023-11-15 07:13:20");
        const auto local = DateTime::FromLocal(2023, 11, 15, 7, 13, 20);
        ASSERT_TRUE(local.has_value());
        EXPECT_EQ(local->ToUnixTime(), 1700000000);
    }
}

TEST(DateTime, FormatsCustomPatternsInEnglish) {
    const ScopedTimeZone zone("UTC0");
    const DateTime evening = *DateTime::FromLocal(2023, 11, 14, 22, 13, 20);
    const DateTime morning = *DateTime::FromLocal(2024, 3, 5, 7, 4, 9);
    const DateTime midnight = *DateTime::FromLocal(2005, 1, 1, 0, 30, 0);
    // The length of a letter run picks the form: M gives 3, MM gives 03, MMM and MMMM give names.
    // On the twelve-hour clock hour 22 reads 10 and hour 0 reads 12. Quoted text and a backslashed
    // letter are copied unchanged.
    const struct {
        const DateTime& when;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {evening, "MMMM dd, yyyy", "November 14, 2023"},
        {evening, "yyyy-MM-dd HH:mm:ss", "2023-11-14 22:13:20"},
        {evening, "yy/M/d", "23/11/14"},
        {evening, "ddd, d MMM", "Tue, 14 Nov"},
        {evening, "hh:mm tt", "10:13 PM"},
        {evening, "h t", "10 P"},
        {evening, "'at' HH\\h", "at 22h"},
        {morning, "d/M H:m:s", "5/3 7:4:9"},
        {morning, "dd/MM HH:mm:ss", "05/03 07:04:09"},
        {morning, "hh tt", "07 AM"},
        {morning, "MMMM", "March"},
        {midnight, "hh:mm tt", "12:30 AM"},
        {midnight, "yy", "05"},
        {midnight, "\"yyyy\" yyyy", "yyyy 2005"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.when.Format(c.pattern), c.expected) << c.pattern;
    EXPECT_EQ(evening.ShortDate(), "11/14/2023");
    EXPECT_EQ(evening.ShortTime(), "22:13");
    EXPECT_EQ(morning.ShortTime(), "07:04");
}

TEST(DateTime, RejectsImpossibleDates) {
    const ScopedTimeZone zone("UTC0");
    EXPECT_TRUE(DateTime::FromLocal(2024, 2, 29).has_value());
    // mktime also returns -1 for failure, so that value alone must not count as an error.
    EXPECT_TRUE(DateTime::FromLocal(1969, 12, 31, 23, 59, 59).has_value());  // Unix time -1
    // Fields out of range are refused, not carried into the next unit. 1900 divides by 100 but not
    // by 400, so it has no February 29.
    const int bad[][6] = {
        {2023, 2, 29, 0, 0, 0}, {2023, 13, 1, 0, 0, 0}, {2023, 0, 1, 0, 0, 0},  {2023, 4, 31, 0, 0, 0},
        {2023, 1, 1, 24, 0, 0}, {2023, 1, 1, 0, 60, 0}, {2023, 1, 1, 0, 0, -1}, {1900, 2, 29, 0, 0, 0},
    };
    for (const auto& b : bad)
        EXPECT_FALSE(DateTime::FromLocal(b[0], b[1], b[2], b[3], b[4], b[5]).has_value()) << b[0] << "-" << b[1];
}

TEST(DateTime, SecondsBetweenIs64BitAndSigned) {
    const ScopedTimeZone zone("UTC0");
    const DateTime a = *DateTime::FromLocal(2023, 11, 14, 22, 13, 20);
    const DateTime b = *DateTime::FromLocal(2023, 11, 15, 23, 14, 21);
    // One day, one hour, one minute and one second: 86400 + 3600 + 60 + 1.
    EXPECT_EQ(DateTime::SecondsBetween(a, b), 90061);
    EXPECT_EQ(DateTime::SecondsBetween(b, a), -90061);
    EXPECT_EQ(a.AddSeconds(90061), b);

    const DateTime old = *DateTime::FromLocal(1900, 1, 1);
    const DateTime future = *DateTime::FromLocal(2100, 1, 1);
    EXPECT_EQ(DateTime::SecondsBetween(old, future), 6311433600LL);

    // Far outside the calendar: no overflow, no crash.
    const DateTime first = DateTime::FromUnixTime(INT64_MIN);
    const DateTime last = DateTime::FromUnixTime(INT64_MAX);
    // The true distance is 2^64 - 1, which no signed 64-bit value holds, so the result stops at
    // the maximum.
    EXPECT_EQ(DateTime::SecondsBetween(first, last), INT64_MAX);
    EXPECT_EQ(last.AddSeconds(1).ToUnixTime(), INT64_MAX);
    EXPECT_FALSE(last.Format("yyyy").empty());

    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    EXPECT_LE(std::abs(DateTime::Now().ToUnixTime() - now), 2);
}

}  // namespace
