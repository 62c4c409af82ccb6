// The game's calendar date: day of the year (0 = 1 January), year and leap flag, 8 bytes stored in files as
// they lie in memory. Arithmetic returns new dates; the formatters write translated text.
//
// Months are 0 (January) to 11, days of the month 1 to 31, weekdays 0 (Monday) to 6 (Sunday), times of day
// 0 (morning), 1 (afternoon), 2 (evening); any other time of day adds none to a formatted date.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>

int is_leap_year(int year);

struct DATE {
    std::int16_t day;    // day of the year, 0-based
    std::uint16_t year;
    std::int32_t leap;   // 1 in a leap year; kept in step with the year

    // 10 February 1972.
    DATE() : day(40), year(1972), leap(1) {}

    // A date from day of the month, month and year; with a weekday other than -1 it is moved to the nearest day
    // with that weekday. A day outside 1..31 becomes 1, a month outside 0..11 becomes 0 (each reported).
    static DATE DATE_from_dmy(std::int16_t day_of_month, std::int8_t month, std::uint16_t year, std::int16_t weekday = -1);
    static DATE DATE_from_day_of_year(std::int16_t day_of_year, std::uint16_t year);
    void set_dmy(std::int16_t day_of_month, std::int8_t month, std::uint16_t year, std::int16_t weekday = -1);

    std::int16_t get_weekday() const;
    std::int16_t get_day_of_month() const;
    std::int8_t get_month() const;
    // Days from the other date to this one (positive when this one is later). Counted from the start of year 0
    // (a leap year), so an unset date far back costs no more than a near one; in line, as it is asked everywhere.
    std::int32_t days_since(DATE other) const
    {
        return day - other.day + days_before_year(year) - days_before_year(other.year);
    }
    // The days of the years 0 to `year - 1`.
    static constexpr std::int32_t days_before_year(std::int32_t y)
    {
        return 365 * y + (y + 3) / 4 - (y + 99) / 100 + (y + 399) / 400;
    }
    // The span between the two dates, later minus earlier: `day` holds its days and `year` its whole years.
    DATE subtract_date(DATE other) const;

    DATE add_days(std::int16_t days) const;
    DATE subtract_days(std::int16_t days) const;
    DATE add_weeks(std::uint8_t weeks) const;
    DATE subtract_weeks(std::uint8_t weeks) const;
    // Writes into `result` this date moved at most three days to the nearest day with the weekday.
    void move_to_weekday(std::int16_t weekday, DATE& result) const;

    // Formatters: 1, or 0 after an error report when the buffer is null or its capacity below the minimum
    // (9, 18 or 50). The text is cut to the capacity.
    int format_numeric(char* buffer, std::int16_t capacity, std::uint8_t time_of_day) const;                  // 10.02.1972
    int format_short_numeric(char* buffer, std::int16_t capacity, std::uint8_t time_of_day) const;            // 10.2.72
    int format_weekday_numeric(char* buffer, std::int16_t capacity, std::uint8_t time_of_day) const;          // Thursday\n10.2.72
    int format_short_text(char* buffer, std::int16_t capacity, std::uint8_t time_of_day) const;               // Thu 10th Feb 1972
    int format_day_month_short(char* buffer, std::int16_t capacity, std::uint8_t time_of_day) const;          // 10th Feb 1972
    int format_weekday_day_month_short(char* buffer, std::int16_t capacity, std::uint8_t time_of_day) const;  // Thu 10th Feb
    int format_long(char* buffer, std::int16_t capacity, std::uint8_t time_of_day) const;                     // Thursday 10th February 1972
    int format_weekday_day_month(char* buffer, std::int16_t capacity, std::uint8_t time_of_day) const;        // Thursday 10th February
    int format_day_month_year(char* buffer, std::int16_t capacity, std::uint8_t time_of_day) const;           // 10th February 1972

    // 1 when this date is later (earlier) than the other: years compared unsigned, days of the year signed;
    // equal dates give 0 both ways.
    int is_after(DATE other) const { return other.year < year || (other.year == year && other.day < day) ? 1 : 0; }
    int is_before(DATE other) const { return other.year > year || (other.year == year && other.day > day) ? 1 : 0; }

    // Dates order by year, then day of the year; the leap flag takes no part.
    friend bool operator==(const DATE& a, const DATE& b) { return a.year == b.year && a.day == b.day; }
    friend std::strong_ordering operator<=>(const DATE& a, const DATE& b)
    {
        if (a.year != b.year) return a.year <=> b.year;
        return a.day <=> b.day;
    }
};
static_assert(sizeof(DATE) == 8);
static_assert(offsetof(DATE, day) == 0 && offsetof(DATE, year) == 2 && offsetof(DATE, leap) == 4);

// Translated names, each in a static buffer of its own that its next call overwrites; the empty text for an
// argument out of range.
const char* get_weekday_name(int weekday);
const char* get_short_month_name(int month);
const char* get_month_name(int month);
const char* get_time_of_day_name(int time_of_day, int capital);
// Grammar attributes of the words in a language (for the "{}" slots around them).
int get_time_of_day_gender(int time_of_day);
int get_weekday_gender(int language, int weekday);
