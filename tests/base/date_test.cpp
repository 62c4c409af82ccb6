/*
 * Exercises date arithmetic, ordering and text output against values worked out by hand. A date is
 * held as a zero-based day of the year, a year and a leap flag; months and weekdays also count
 * from 0, with Monday as weekday 0, while the day of the month counts from 1. The small builders
 * at the top make the dates, and one shared check compares all three fields. Tests that expect bad
 * input or narrow ranges to be reported first create a recorder, then compare its error count. The
 * text and name tests depend on the current language as well as on the date.
 */
#include "base/date.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/base/language_fixture.h"
#include "tests/support/recording_reports.h"

namespace {

// Lets the tests write plain ints. The casts narrow without a check, so a year must stay within 0
// to 65535 and a month within -128 to 127; out-of-range months such as 12 still reach the code
// under test unchanged.
DATE dmy(int day, int month, int year) { return DATE::DATE_from_dmy(static_cast<std::int16_t>(day), static_cast<std::int8_t>(month), static_cast<std::uint16_t>(year)); }
DATE doy(int day, int year) { return DATE::DATE_from_day_of_year(static_cast<std::int16_t>(day), static_cast<std::uint16_t>(year)); }

// The leap flag is worked out again from the expected year, so a result that crosses into another
// year with a stale flag fails here even when its day and year are right.
void expect_date(const DATE& date, int day, int year)
{
    EXPECT_EQ(date.day, day);
    EXPECT_EQ(date.year, year);
    EXPECT_EQ(date.leap, is_leap_year(year));
}

}  // namespace

TEST(Date, BuildingFromDayMonthYear)
{
    test_support::RECORDING_REPORTS reports;
    const DATE first = dmy(1, 0, 2000);
    expect_date(first, 0, 2000);
    EXPECT_EQ(first.get_day_of_month(), 1);
    EXPECT_EQ(first.get_month(), 0);
    const DATE standard;
    expect_date(standard, 40, 1972);
    EXPECT_EQ(standard.get_day_of_month(), 10);
    EXPECT_EQ(standard.get_month(), 1);
    // A leap year's days run from 0 to 365, so 31 December 2000 is 365, where in 2001 it would be
    // 364.
    expect_date(dmy(31, 11, 2000), 365, 2000);
    expect_date(dmy(31, 1, 2001), 61, 2001);  // 31 February lands in March
    EXPECT_EQ(dmy(31, 1, 2001).get_month(), 2);
    // A day that is merely too large for its month is no error: 31 February 2001 is 31 + 30 = 61,
    // which is 3 March.
    EXPECT_EQ(reports.error_count(), 0u);
    expect_date(dmy(32, 12, 2001), 0, 2001);  // both replaced
    // One report for the day 32 and one for the month 12, after which the date stands at 1 January
    // of the given year.
    EXPECT_EQ(reports.error_count(), 2u);
    // With a weekday the date moves to the nearest such day: 10 February 1972 is a Thursday.
    const DATE monday = DATE::DATE_from_dmy(10, 1, 1972, 0);
    // Monday lies three days before Thursday and four days after it, so the date goes back from
    // the 10th to the 7th.
    EXPECT_EQ(monday.get_day_of_month(), 7);
    EXPECT_EQ(monday.get_weekday(), 0);
}

TEST(Date, LeapYearsAndWeekdays)
{
    EXPECT_EQ(is_leap_year(2000), 1);
    EXPECT_EQ(is_leap_year(1900), 0);
    EXPECT_EQ(is_leap_year(1972), 1);
    EXPECT_EQ(is_leap_year(2001), 0);
    EXPECT_EQ(DATE().get_weekday(), 3);
    EXPECT_EQ(dmy(1, 0, 2000).get_weekday(), 5);
    EXPECT_EQ(dmy(29, 1, 2000).get_weekday(), 1);
    // The Gregorian calendar repeats every 400 years, 146,097 days or exactly 20,871 weeks, so 1
    // January 1600 falls on the same weekday as 1 January 2000.
    EXPECT_EQ(dmy(1, 0, 1600).get_weekday(), 5);
    // A week's walk never repeats a weekday.
    DATE date = dmy(28, 11, 1999);
    // 400 steps from 28 December 1999 reach 31 January 2001, passing two year ends and 29 February
    // 2000.
    for (int i = 0; i < 400; ++i) {
        const DATE next = date.add_days(1);
        EXPECT_EQ(next.get_weekday(), (date.get_weekday() + 1) % 7);
        date = next;
    }
}

TEST(Date, AddingAndSubtractingCrossYearEnds)
{
    expect_date(doy(364, 1999).add_days(1), 0, 2000);
    expect_date(doy(364, 2000).add_days(1), 365, 2000);
    expect_date(doy(364, 2000).add_days(2), 0, 2001);
    expect_date(doy(0, 2001).subtract_days(1), 365, 2000);
    expect_date(doy(0, 2001).add_days(-1), 365, 2000);
    expect_date(doy(365, 2000).subtract_days(-1), 0, 2001);
    // 10 + 1000 = 1010; less 366 for 2000 and 365 for 2001 leaves 279 in 2002.
    expect_date(doy(10, 2000).add_days(1000), 279, 2002);
    // 10 - 1000 = -990; adding 365 for each of 1999, 1998 and 1997 gives 105. Going back, the
    // length that counts is that of the year being entered, not of the year being left.
    expect_date(doy(10, 2000).subtract_days(1000), 105, 1997);
    expect_date(doy(360, 1999).add_weeks(1), 2, 2000);
    expect_date(doy(2, 2000).subtract_weeks(1), 360, 1999);
    expect_date(doy(0, 2000).add_weeks(255), 324, 2004);  // 1,785 days
    const DATE start = doy(100, 2003);
    EXPECT_EQ(start.add_days(50), doy(150, 2003));
    EXPECT_EQ(start.day, 100);  // unchanged
}

// The widest shifts a 16-bit count allows, whose negation or sum leaves 16 bits.
TEST(Date, shifts_at_the_ends_of_the_16_bit_range_return_the_right_day)
{
    // Created before the table, because the shifts run while the table is initialised and the
    // count below must cover them.
    test_support::RECORDING_REPORTS reports;
    const struct {
        DATE actual;
        int day, year;
    } cases[] = {
        {doy(0, 2000).add_days(-32768), 104, 1910},  // 15 April 1910
        {doy(0, 2000).subtract_days(-32768), 260, 2089},  // 18 September 2089
        {doy(0, 2000).subtract_days(32767), 105, 1910},
        {doy(0, 2000).add_days(32767), 259, 2089},
        {doy(365, 2000).add_days(32767), 259, 2090},  // day + n passes 32767
        {doy(365, 2000).subtract_days(-32768), 260, 2090},
    };
    for (const auto& c : cases) {
        // The comparisons fail inside expect_date, at the same lines for every row, so the trace
        // names the row by its expected year.
        SCOPED_TRACE(c.year);
        expect_date(c.actual, c.day, c.year);
    }
    EXPECT_EQ(reports.error_count(), 0u);
    // Beyond the years a date can hold the result stops at the end of the range, reported.
    expect_date(doy(10, 0).subtract_days(100), 0, 0);
    // 300 + 100 = 400 is past 364, the last day of 65535, and there is no later year to carry
    // into.
    expect_date(doy(300, 65535).subtract_days(-100), 364, 65535);
    EXPECT_EQ(reports.error_count(), 2u);
}

TEST(Date, MovingToAWeekdayGoesAtMostThreeDays)
{
    const DATE thursday;  // 10 February 1972
    DATE moved;
    // The result comes back through the second argument, and the date itself stays as it was. From
    // Thursday, day 40, Monday is three days back and Sunday three days on, the two furthest
    // moves.
    thursday.move_to_weekday(0, moved);
    EXPECT_EQ(moved.day, 37);
    thursday.move_to_weekday(6, moved);
    EXPECT_EQ(moved.day, 43);
    thursday.move_to_weekday(3, moved);
    EXPECT_EQ(moved.day, 40);
    const DATE wednesday = thursday.subtract_days(1);
    // Sunday is four days after Wednesday but only three before it, so day 39 goes back to 36.
    wednesday.move_to_weekday(6, moved);
    EXPECT_EQ(moved.day, 36);
    doy(0, 2000).move_to_weekday(2, moved);  // Saturday to Wednesday: back into 1999
    expect_date(moved, 362, 1999);
}

TEST(Date, DistancesAndSpans)
{
    EXPECT_EQ(dmy(1, 0, 2001).days_since(dmy(1, 0, 2000)), 366);
    EXPECT_EQ(dmy(1, 0, 2000).days_since(dmy(1, 0, 2001)), -366);
    // The year between these dates contains 29 February 2000, although the earlier date lies in
    // 1999. A distance taken from the first year's length alone would give 365.
    EXPECT_EQ(dmy(1, 2, 2000).days_since(dmy(1, 2, 1999)), 366);
    EXPECT_EQ(dmy(5, 5, 2005).days_since(dmy(5, 5, 2005)), 0);
    // 20 years of 365 days are 7300, and 1992, 1996, 2000, 2004 and 2008 add one day each.
    EXPECT_EQ(dmy(1, 0, 2010).days_since(dmy(1, 0, 1990)), 7305);
    // Across century years and from an unset date of year 0, against the years counted one by one.
    for (const auto& [from, to] : {std::pair{0, 2001}, std::pair{1, 1900}, std::pair{99, 401}, std::pair{1600, 2400},
                                   std::pair{1899, 1901}, std::pair{2099, 2101}, std::pair{0, 65535}}) {
        std::int32_t counted = 0;
        for (int y = from; y < to; ++y) counted += is_leap_year(y) ? 366 : 365;
        const DATE early = DATE::DATE_from_day_of_year(10, static_cast<std::uint16_t>(from));
        const DATE late = DATE::DATE_from_day_of_year(40, static_cast<std::uint16_t>(to));
        // The extra 30 is the gap between day 40 in the later year and day 10 in the earlier one.
        // The pair 0 to 65535 runs to millions of days, so the distance needs 32 bits.
        EXPECT_EQ(late.days_since(early), counted + 30) << from << " to " << to;
        EXPECT_EQ(early.days_since(late), -counted - 30) << from << " to " << to;
    }

    const DATE start;  // 10 February 1972
    const DATE day_before = dmy(9, 1, 1973);
    // A span is given as a date whose year field counts whole years and whose day field holds the
    // rest. Day 39 of 1973 is one short of day 40, so no full year is counted and 365 - 1 = 364
    // days remain. Swapping the two dates gives the same span.
    EXPECT_EQ(day_before.subtract_date(start).day, 364);
    EXPECT_EQ(day_before.subtract_date(start).year, 0);
    EXPECT_EQ(start.subtract_date(day_before).day, 364);
    const DATE a_year_on = dmy(10, 1, 1973);
    EXPECT_EQ(a_year_on.subtract_date(start).day, 0);
    EXPECT_EQ(a_year_on.subtract_date(start).year, 1);
    EXPECT_EQ(start.subtract_date(a_year_on).year, 1);
}

TEST(Date, OrderIgnoresTheLeapFlag)
{
    DATE a = doy(10, 2001);
    DATE b = a;
    b.leap = 1;
    EXPECT_EQ(a, b);
    // The year decides before the day: 364 against 0 would order these two the other way round.
    EXPECT_LT(doy(364, 2000), doy(0, 2001));
    EXPECT_GT(doy(5, 2001), doy(4, 2001));
}

TEST(DateFormat, EnglishFormats)
{
    const DATE date;  // Thursday 10 February 1972
    char buffer[80];
    const struct {
        // All the formatters share this signature, which lets one table drive them. A time of day
        // of 0, 1 or 2 adds a word, while 255 and 3 add nothing.
        int (DATE::*format)(char*, std::int16_t, std::uint8_t) const;
        std::uint8_t time_of_day;
        const char* text;
    } cases[] = {
        {&DATE::format_numeric, 255, "10.02.1972"},
        {&DATE::format_numeric, 0, "10.02.1972 AM"},
        {&DATE::format_short_numeric, 255, "10.2.72"},
        {&DATE::format_short_numeric, 2, "10.2.72 EVE"},
        {&DATE::format_weekday_numeric, 255, "Thursday\n10.2.72"},
        {&DATE::format_weekday_numeric, 1, "Thursday\n10.2.72 PM"},
        {&DATE::format_short_text, 255, "Thu 10th Feb 1972"},
        {&DATE::format_short_text, 1, "Thu 10th Feb 1972 PM"},
        {&DATE::format_day_month_short, 255, "10th Feb 1972"},
        {&DATE::format_weekday_day_month_short, 0, "Thu 10th Feb AM"},
        {&DATE::format_long, 255, "Thursday 10th February 1972"},
        {&DATE::format_long, 0, "Thursday 10th February 1972 (Morning)"},
        {&DATE::format_weekday_day_month, 2, "Thursday 10th February (Evening)"},
        {&DATE::format_day_month_year, 255, "10th February 1972"},
        {&DATE::format_day_month_year, 3, "10th February 1972"},
    };
    for (const auto& c : cases) {
        // The parentheses are required, since a call binds tighter than the .* operator.
        EXPECT_EQ((date.*c.format)(buffer, sizeof buffer, c.time_of_day), 1);
        EXPECT_STREQ(buffer, c.text);
    }
    dmy(1, 2, 2001).format_short_text(buffer, sizeof buffer, 255);
    EXPECT_STREQ(buffer, "Thu 1st Mar 2001");
    dmy(23, 11, 2001).format_day_month_year(buffer, sizeof buffer, 255);
    EXPECT_STREQ(buffer, "23rd December 2001");
    dmy(2, 4, 2001).format_weekday_day_month_short(buffer, sizeof buffer, 255);
    EXPECT_STREQ(buffer, "Wed 2nd May");
}

TEST(DateFormat, CapacityIsCheckedAndNeverPassed)
{
    test_support::RECORDING_REPORTS reports;
    const DATE date;
    char buffer[64];
    std::memset(buffer, 'x', sizeof buffer);
    // The capacity test is on a fixed minimum, not on the text's length: 49 is refused though the
    // text has 27 characters. A refusal returns 0, reports an error and leaves the buffer
    // untouched.
    EXPECT_EQ(date.format_long(buffer, 49, 255), 0);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(date.format_long(buffer, 50, 255), 1);
    EXPECT_EQ(date.format_numeric(buffer, 8, 255), 0);
    EXPECT_EQ(date.format_short_text(buffer, 17, 255), 0);
    EXPECT_EQ(date.format_short_text(nullptr, 50, 255), 0);
    EXPECT_EQ(reports.error_count(), 4u);

    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(date.format_short_text(buffer, 18, 1), 1);  // "Thu 10th Feb 1972 PM" is cut to fit
    // The 20 characters are cut to 17 plus the terminator, which drops " PM" and leaves the byte
    // after the stated capacity alone.
    EXPECT_EQ(std::strlen(buffer), 17u);
    EXPECT_EQ(buffer[18], 'x');
}

TEST(DateFormat, OtherLanguages)
{
    char buffer[64];
    {
        // Each language object has its own block, so the Swedish one is gone before the French one
        // is made.
        CURRENT_LANGUAGE swedish(LANGUAGE_SWEDISH);
        dmy(5, 2, 2001).format_short_numeric(buffer, sizeof buffer, 255);
        EXPECT_STREQ(buffer, "01-03-05");
        dmy(5, 2, 2001).format_short_numeric(buffer, sizeof buffer, 0);
        EXPECT_STREQ(buffer, "01-03-05 AM");
    }
    {
        CURRENT_LANGUAGE french(LANGUAGE_FRENCH);
        DATE().format_long(buffer, sizeof buffer, 255);
        // \xE9 is a single byte, é in Latin-1. The escape ends at the v, which is not a
        // hexadecimal digit.
        EXPECT_STREQ(buffer, "jeudi 10 f\xE9vrier 1972");
        dmy(1, 1, 1972).format_day_month_year(buffer, sizeof buffer, 255);
        EXPECT_STREQ(buffer, "1er f\xE9vrier 1972");
    }
}

TEST(DateNames, NamesAndGrammarAttributes)
{
    EXPECT_STREQ(get_weekday_name(6), "Sunday");
    // An index just outside a name table, on either side, gives an empty string rather than a null
    // pointer.
    EXPECT_STREQ(get_weekday_name(7), "");
    EXPECT_STREQ(get_short_month_name(11), "Dec");
    EXPECT_STREQ(get_short_month_name(-1), "");
    EXPECT_STREQ(get_month_name(4), "May");
    EXPECT_STREQ(get_month_name(12), "");
    EXPECT_STREQ(get_time_of_day_name(1, 1), "Afternoon");
    EXPECT_STREQ(get_time_of_day_name(2, 0), "evening");
    EXPECT_STREQ(get_time_of_day_name(3, 0), "");
    // Portuguese weekday names are feminine up to Friday (sexta-feira) and masculine for Saturday
    // (sábado), so indices 4 and 5 lie on either side of the change.
    EXPECT_EQ(get_weekday_gender(LANGUAGE_PORTUGUESE, 4), 1);
    EXPECT_EQ(get_weekday_gender(LANGUAGE_PORTUGUESE, 5), 0);
    EXPECT_EQ(get_weekday_gender(LANGUAGE_GERMAN, 6), 1);
    EXPECT_EQ(get_weekday_gender(LANGUAGE_SPANISH, 0), 0);
    EXPECT_EQ(get_time_of_day_gender(0), 0);
    CURRENT_LANGUAGE italian(LANGUAGE_ITALIAN);
    // This lookup takes no language argument and follows the current language, which is why the
    // earlier check of index 0 comes before the Italian object is made. Index 3 has no name and
    // gives 0 in Italian too.
    EXPECT_EQ(get_time_of_day_gender(1), 1);
    EXPECT_EQ(get_time_of_day_gender(2), 3);
    EXPECT_EQ(get_time_of_day_gender(3), 0);
}

TEST(Date, IsAfterAndIsBeforeAtTheirEdges)
{
    struct CASE {
        DATE a, b;
        int after, before;
    };
    // Equal dates are neither before nor after each other, so the two results are not simply
    // opposites. The year-end rows would come out reversed if the day were compared first.
    const CASE cases[] = {
        {doy(100, 2001), doy(100, 2001), 0, 0},   // equal dates
        {doy(364, 2001), doy(0, 2002), 0, 1},     // 31 December is before the next New Year's Day
        {doy(0, 2002), doy(364, 2001), 1, 0},
        {doy(10, 2001), doy(11, 2001), 0, 1},
        {doy(12, 2001), doy(11, 2001), 1, 0},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(c.a.is_after(c.b), c.after) << c.a.day << "/" << c.a.year;
        EXPECT_EQ(c.a.is_before(c.b), c.before) << c.a.day << "/" << c.a.year;
    }
    DATE other_leap = doy(100, 2001);
    other_leap.leap = 1;  // the leap flag plays no part
    EXPECT_EQ(doy(100, 2001).is_after(other_leap), 0);
    EXPECT_EQ(doy(100, 2001).is_before(other_leap), 0);
}
