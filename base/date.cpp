/*
 * Does calendar arithmetic on a date held as a year, a day of the year counted from 0 and a leap
 * flag, and writes it out in several patterns. Month, day of month and weekday are worked out on
 * each call, with January and Monday as 0. The leap flag selects the month table, so it has to be
 * set again whenever the year changes. The formatters check the buffer, fetch the names and pass a
 * pattern with or without the time of day to format_message(). The public name functions each
 * return their own static buffer, overwritten by the next call.
 */
#include "base/date.h"

#include <cstdio>

#include "base/langlib.h"
#include "base/report.h"
#include "base/utils.h"

namespace {

// The day of the year of the last day of the previous month.
constexpr std::int16_t month_starts[2][12] = {
    {-1, 30, 58, 89, 119, 150, 180, 211, 242, 272, 303, 333},
    {-1, 30, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
};

// Since days count from 0, the last day of a year is this value less 1.
int year_length(int year) { return is_leap_year(year) ? 366 : 365; }

// Both name buffers of a formatter, sized for the longest translation.
constexpr std::size_t name_size = 128;

// A name with a "COMMENT" part contains a %s, which takes an argument. with_comment must therefore
// be true for exactly those names.
void copy_name(char (&buffer)[name_size], const char* english, bool with_comment)
{
    if (with_comment)
        format_message(buffer, english, "");
    else
        format_message(buffer, english);
}

// Writes to the caller's buffer, so a weekday and a time of day can both be held for one message.
// Outside 0 to 6 the text is empty.
const char* short_weekday(int weekday, char (&buffer)[name_size])
{
    static const char* const names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    buffer[0] = '\0';
    if (weekday >= 0 && weekday < 7) copy_name(buffer, names[weekday], false);
    return buffer;
}

// Each of these names has a "COMMENT" part, so the flag is true for the whole table. Outside 0 to
// 2 the text is empty.
const char* short_time_of_day(int time_of_day, char (&buffer)[name_size])
{
    static const char* const names[] = {"AM<%s - COMMENT - morning>", "PM<%s - COMMENT - afternoon>",
                                        "EVE<%s - COMMENT - evening>"};
    buffer[0] = '\0';
    if (time_of_day >= 0 && time_of_day < 3) copy_name(buffer, names[time_of_day], true);
    return buffer;
}

// The words for the longer formats. These names have no %s, so the flag is false here.
const char* long_time_of_day(int time_of_day, char (&buffer)[name_size])
{
    static const char* const names[] = {"Morning", "Afternoon", "Evening"};
    buffer[0] = '\0';
    if (time_of_day >= 0 && time_of_day < 3) copy_name(buffer, names[time_of_day], false);
    return buffer;
}

// 0, 1 and 2 are morning, afternoon and evening; any larger value asks a formatter for the date
// alone.
bool has_time(std::uint8_t time_of_day) { return time_of_day <= 2; }

bool can_write(char* buffer, std::int16_t capacity, int minimum)
{
    if (buffer && capacity >= minimum) return true;
    REPORT_ERROR();
    return false;
}

// The date moved by a number of days, counted in full ints so that no shift wraps (-(-32768) is no 16-bit
// number). A result before year 0 or after year 65535 is reported and held at the range's end.
DATE shifted(DATE date, int days)
{
    // The day may leave its year at first, and the loops then carry it over year by year. Day 5 of
    // 2001 less 10 days is -5; adding the 366 days of 2000 gives day 361 of 2000, which is 27
    // December.
    int d = date.day + days;
    int y = date.year;
    while (d < 0 && y >= 0) d += year_length(--y);
    while (d >= year_length(y) && y <= 0xffff) d -= year_length(y++);
    if (y < 0) {
        REPORT_ERROR();
        y = 0, d = 0;
    } else if (y > 0xffff) {
        REPORT_ERROR();
        y = 0xffff, d = year_length(y) - 1;
    }
    // Both values fit by now: the day is within its year and the year within 0 to 65535.
    date.day = static_cast<std::int16_t>(d);
    date.year = static_cast<std::uint16_t>(y);
    // The year may have changed, and the month table is chosen by this flag.
    date.leap = is_leap_year(y);
    return date;
}

}  // namespace

// The Gregorian rule: 2000 is a leap year, 1900 is not. The result is 1 or 0, as the leap flag and
// the table choice use it.
int is_leap_year(int year) { return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 1 : 0; }

// Leaves the checks to set_dmy(). A weekday of -1 keeps the exact day; another value moves to the
// nearest date with that weekday.
DATE DATE::DATE_from_dmy(std::int16_t day_of_month, std::int8_t month, std::uint16_t year, std::int16_t weekday)
{
    DATE date;
    date.set_dmy(day_of_month, month, year, weekday);
    return date;
}

// day_of_year counts from 0, so 31 is 1 February. It is stored as given, and the caller must keep
// it within the year.
DATE DATE::DATE_from_day_of_year(std::int16_t day_of_year, std::uint16_t year)
{
    DATE date;
    date.day = day_of_year;
    date.year = year;
    date.leap = is_leap_year(year);
    return date;
}

// A day or month out of range is reported and replaced by 1 or January, so a date is set in any
// case. The day is checked against 31, not against its month: 31 April 2001 is stored as 31 + 89 =
// 120, which reads back as 1 May.
void DATE::set_dmy(std::int16_t day_of_month, std::int8_t month, std::uint16_t new_year, std::int16_t weekday)
{
    if (day_of_month < 1 || day_of_month > 31) {
        REPORT_ERROR();
        day_of_month = 1;
    }
    if (month < 0 || month > 11) {
        REPORT_ERROR();
        month = 0;
    }
    year = new_year;
    leap = is_leap_year(new_year);
    // The flag must be set before this line, as it picks the table. 1 March is 1 + 58 = 59 in a
    // common year and 1 + 59 = 60 in a leap year; January's -1 turns the 1st into day 0.
    day = static_cast<std::int16_t>(day_of_month + month_starts[leap ? 1 : 0][month]);
    // The date is both source and result here, which works because the result is assigned last.
    // Close to New Year the move can change the year.
    if (weekday != -1) move_to_weekday(weekday, *this);
}

// Counts days from the start of 1600 and takes them modulo 7, where remainder 1 is Monday and 0 is
// Sunday. For 1 January 2000, y is 400 and d is 146000 + 100 - 4 + 1 + 0 = 146097, less 1 for the
// leap year; 146096 leaves 6, so the result is 5, Saturday.
std::int16_t DATE::get_weekday() const
{
    const int y = static_cast<int>(year) - 1600;
    int d = 365 * y + y / 4 - y / 100 + y / 400 + day;
    // The divisions above already count this year's own leap day, which day counts by itself, so
    // one is taken off.
    if (leap) --d;
    // The remainder of a negative d is negative in C++; adding 7 brings it back into 0 to 6. The
    // first day of 1600 has d = -1, which becomes 6.
    const int r = ((d % 7) + 7) % 7;
    return static_cast<std::int16_t>(r > 0 ? r - 1 : 6);
}

// Searches back from December for the first month whose start lies below the day. Day 59 of a
// common year stops at March (58) and gives 1. Only a negative day finds no month and gives -1.
std::int16_t DATE::get_day_of_month() const
{
    const auto& starts = month_starts[leap ? 1 : 0];
    for (int month = 11; month >= 0; --month)
        if (starts[month] < day) return static_cast<std::int16_t>(day - starts[month]);
    return -1;
}

// The same search as in get_day_of_month(), returning the month itself, 0 to 11; the formatters
// add 1 to print it.
std::int8_t DATE::get_month() const
{
    const auto& starts = month_starts[leap ? 1 : 0];
    for (int month = 11; month >= 0; --month)
        if (starts[month] < day) return static_cast<std::int8_t>(month);
    return -1;
}

// The distance between two dates in either order, since the earlier one is always taken from the
// later. The result is a span and no calendar date: year holds the whole years and day the days
// left over.
DATE DATE::subtract_date(DATE other) const
{
    if (other > *this) return other.subtract_date(*this);
    DATE span = *this;
    if (day >= other.day) {
        span.day = static_cast<std::int16_t>(day - other.day);
        span.year = static_cast<std::uint16_t>(year - other.year);
    } else {
        // The day is smaller, so one year is borrowed and turned into days. Day 9 of 2002 less day
        // 354 of 2001 is 9 - 354 + 365 = 20 days and 0 years.
        span.day = static_cast<std::int16_t>(day - other.day + year_length(year));
        span.year = static_cast<std::uint16_t>(year - other.year - 1);
    }
    return span;
}

// A negative number of days moves the other way, here and in subtract_days().
DATE DATE::add_days(std::int16_t days) const { return shifted(*this, days); }
DATE DATE::subtract_days(std::int16_t days) const { return shifted(*this, -static_cast<int>(days)); }

// At most 7 * 255 = 1785 days, which fits the 16-bit parameter.
DATE DATE::add_weeks(std::uint8_t weeks) const { return add_days(static_cast<std::int16_t>(7 * weeks)); }
DATE DATE::subtract_weeks(std::uint8_t weeks) const { return subtract_days(static_cast<std::int16_t>(7 * weeks)); }

// Gives the date with the wanted weekday that lies nearest, at most three days before or after.
// The weekday must be 0 to 6. result may be this same date, as it is in set_dmy().
void DATE::move_to_weekday(std::int16_t weekday, DATE& result) const
{
    int diff = get_weekday() - weekday;
    // The difference runs from -6 to 6 and is folded into -3 to 3, the shorter way round. From
    // Sunday (6) to Monday (0) it is 6, which becomes -1, and subtracting -1 day gives the next
    // day.
    if (diff > 3) diff -= 7;
    if (diff < -3) diff += 7;
    result = diff == 0 ? *this : subtract_days(static_cast<std::int16_t>(diff));
}

// The pattern pads day and month to two digits and writes the year in full. The short time of day
// follows when time_of_day is 0 to 2.
int DATE::format_numeric(char* buffer, std::int16_t capacity, std::uint8_t time_of_day) const
{
    if (!can_write(buffer, capacity, 9)) return 0;
    const auto size = static_cast<std::size_t>(capacity);
    char time[name_size];
    if (has_time(time_of_day))
        format_message(buffer, size,
                       "<%02d - day of month e.g. 10>.<%02d - month e.g. 2>.<%04d - year e.g. 1972> <%s - time of day e.g. AM>",
                       get_day_of_month(), get_month() + 1, year, short_time_of_day(time_of_day, time));
    else
        format_message(buffer, size, "<%02d - day of month e.g. 10>.<%02d - month e.g. 2>.<%04d - year e.g. 1972>",
                       get_day_of_month(), get_month() + 1, year);
    return 1;
}

int DATE::format_short_numeric(char* buffer, std::int16_t capacity, std::uint8_t time_of_day) const
{
    if (!can_write(buffer, capacity, 9)) return 0;
    const auto size = static_cast<std::size_t>(capacity);
    char time[name_size];
    // Swedish gets a fixed year-month-day order that does not go through format_message(): 5
    // February 2002 is "02-02-05". The other languages use the day-first pattern below, with day
    // and month unpadded.
    if (get_language() == LANGUAGE_SWEDISH) {
        if (has_time(time_of_day))
            std::snprintf(buffer, size, "%02d-%02d-%02d %s", year % 100, get_month() + 1, get_day_of_month(),
                          short_time_of_day(time_of_day, time));
        else
            std::snprintf(buffer, size, "%02d-%02d-%02d", year % 100, get_month() + 1, get_day_of_month());
        return 1;
    }
    if (has_time(time_of_day))
        format_message(buffer, size,
                       "<%d - day of month e.g. 10>.<%d - month e.g. 2>.<%02d - year e.g. 72> <%s - time of day e.g. AM>",
                       get_day_of_month(), get_month() + 1, year % 100, short_time_of_day(time_of_day, time));
    else
        format_message(buffer, size, "<%d - day of month e.g. 10>.<%d - month e.g. 2>.<%02d - year e.g. 72>",
                       get_day_of_month(), get_month() + 1, year % 100);
    return 1;
}

// Puts the full weekday name on a line of its own above the short numeric date. GRAMMAR_UNKNOWN
// belongs to the {} in the pattern and has to stay in front of the name in the arguments.
int DATE::format_weekday_numeric(char* buffer, std::int16_t capacity, std::uint8_t time_of_day) const
{
    if (!can_write(buffer, capacity, 18)) return 0;
    const auto size = static_cast<std::size_t>(capacity);
    char time[name_size];
    if (has_time(time_of_day))
        format_message(buffer, size,
                       "<%s - day e.g. Saturday>{}\n<%d - day of month e.g. 10>.<%d - month e.g. 2>.<%02d - year e.g. 72> "
                       "<%s - time of day e.g. AM>",
                       GRAMMAR_UNKNOWN, get_weekday_name(get_weekday()), get_day_of_month(), get_month() + 1, year % 100,
                       short_time_of_day(time_of_day, time));
    else
        format_message(buffer, size,
                       "<%s - day e.g. Saturday>{}\n<%d - day of month e.g. 10>.<%d - month e.g. 2>.<%02d - year e.g. 72>",
                       GRAMMAR_UNKNOWN, get_weekday_name(get_weekday()), get_day_of_month(), get_month() + 1, year % 100);
    return 1;
}

// The short names of weekday and time of day need a buffer each, because both must last until
// format_message() has read them. The month name comes from a static buffer of its own.
int DATE::format_short_text(char* buffer, std::int16_t capacity, std::uint8_t time_of_day) const
{
    if (!can_write(buffer, capacity, 18)) return 0;
    const auto size = static_cast<std::size_t>(capacity);
    char weekday[name_size];
    char time[name_size];
    if (has_time(time_of_day))
        format_message(buffer, size,
                       "<%s - day e.g. Sat> <%s - day of month e.g. 10th> <%s - month e.g. Feb> <%d - year e.g. 1972> "
                       "<%s - time of day e.g. AM>",
                       short_weekday(get_weekday(), weekday), get_ordinal_text(static_cast<std::uint32_t>(get_day_of_month()), 1),
                       get_short_month_name(get_month()), static_cast<int>(year), short_time_of_day(time_of_day, time));
    else
        format_message(buffer, size,
                       "<%s - day e.g. Sat> <%s - day of month e.g. 10th> <%s - month e.g. Feb> <%d - year e.g. 1972>",
                       short_weekday(get_weekday(), weekday), get_ordinal_text(static_cast<std::uint32_t>(get_day_of_month()), 1),
                       get_short_month_name(get_month()), static_cast<int>(year));
    return 1;
}

// As format_short_text(), but without the weekday.
int DATE::format_day_month_short(char* buffer, std::int16_t capacity, std::uint8_t time_of_day) const
{
    if (!can_write(buffer, capacity, 18)) return 0;
    const auto size = static_cast<std::size_t>(capacity);
    char time[name_size];
    if (has_time(time_of_day))
        format_message(buffer, size,
                       "<%s - day of month e.g. 10th> <%s - month e.g. Feb> <%d - year e.g. 1972> <%s - time of day e.g. AM>",
                       get_ordinal_text(static_cast<std::uint32_t>(get_day_of_month()), 1), get_short_month_name(get_month()),
                       static_cast<int>(year), short_time_of_day(time_of_day, time));
    else
        format_message(buffer, size, "<%s - day of month e.g. 10th> <%s - month e.g. Feb> <%d - year e.g. 1972>",
                       get_ordinal_text(static_cast<std::uint32_t>(get_day_of_month()), 1), get_short_month_name(get_month()),
                       static_cast<int>(year));
    return 1;
}

// As format_short_text(), but without the year.
int DATE::format_weekday_day_month_short(char* buffer, std::int16_t capacity, std::uint8_t time_of_day) const
{
    if (!can_write(buffer, capacity, 18)) return 0;
    const auto size = static_cast<std::size_t>(capacity);
    char weekday[name_size];
    char time[name_size];
    if (has_time(time_of_day))
        format_message(buffer, size,
                       "<%s - day e.g. Sat> <%s - day of month e.g. 10th> <%s - month e.g. Feb> <%s - time of day e.g. AM>",
                       short_weekday(get_weekday(), weekday), get_ordinal_text(static_cast<std::uint32_t>(get_day_of_month()), 1),
                       get_short_month_name(get_month()), short_time_of_day(time_of_day, time));
    else
        format_message(buffer, size, "<%s - day e.g. Sat> <%s - day of month e.g. 10th> <%s - month e.g. Feb>",
                       short_weekday(get_weekday(), weekday), get_ordinal_text(static_cast<std::uint32_t>(get_day_of_month()), 1),
                       get_short_month_name(get_month()));
    return 1;
}

// The fullest form: weekday, ordinal day, month and year, with the whole word for the time of day
// in brackets. The longer names are why it asks for a capacity of at least 50.
int DATE::format_long(char* buffer, std::int16_t capacity, std::uint8_t time_of_day) const
{
    if (!can_write(buffer, capacity, 50)) return 0;
    const auto size = static_cast<std::size_t>(capacity);
    char time[name_size];
    if (has_time(time_of_day))
        format_message(buffer, size,
                       "<%s - day e.g. Saturday>{} <%s - day of month e.g. 10th> <%s - month e.g. February> "
                       "<%d - year e.g. 1972> (<%s - time of day e.g. Morning>)",
                       GRAMMAR_UNKNOWN, get_weekday_name(get_weekday()),
                       get_ordinal_text(static_cast<std::uint32_t>(get_day_of_month()), 1), get_month_name(get_month()),
                       static_cast<int>(year), long_time_of_day(time_of_day, time));
    else
        format_message(buffer, size,
                       "<%s - day e.g. Saturday>{} <%s - day of month e.g. 10th> <%s - month e.g. February> "
                       "<%d - year e.g. 1972>",
                       GRAMMAR_UNKNOWN, get_weekday_name(get_weekday()),
                       get_ordinal_text(static_cast<std::uint32_t>(get_day_of_month()), 1), get_month_name(get_month()),
                       static_cast<int>(year));
    return 1;
}

// As format_long(), but without the year.
int DATE::format_weekday_day_month(char* buffer, std::int16_t capacity, std::uint8_t time_of_day) const
{
    if (!can_write(buffer, capacity, 50)) return 0;
    const auto size = static_cast<std::size_t>(capacity);
    char time[name_size];
    if (has_time(time_of_day))
        format_message(buffer, size,
                       "<%s - day e.g. Saturday>{} <%s - day of month e.g. 10th> <%s - month e.g. February> "
                       "(<%s - time of day e.g. Morning>)",
                       GRAMMAR_UNKNOWN, get_weekday_name(get_weekday()),
                       get_ordinal_text(static_cast<std::uint32_t>(get_day_of_month()), 1), get_month_name(get_month()),
                       long_time_of_day(time_of_day, time));
    else
        format_message(buffer, size,
                       "<%s - day e.g. Saturday>{} <%s - day of month e.g. 10th> <%s - month e.g. February>",
                       GRAMMAR_UNKNOWN, get_weekday_name(get_weekday()),
                       get_ordinal_text(static_cast<std::uint32_t>(get_day_of_month()), 1), get_month_name(get_month()));
    return 1;
}

// As format_long(), but without the weekday, so no grammar argument is passed.
int DATE::format_day_month_year(char* buffer, std::int16_t capacity, std::uint8_t time_of_day) const
{
    if (!can_write(buffer, capacity, 50)) return 0;
    const auto size = static_cast<std::size_t>(capacity);
    char time[name_size];
    if (has_time(time_of_day))
        format_message(buffer, size,
                       "<%s - day of month e.g. 10th> <%s - month e.g. February> <%d - year e.g. 1972> "
                       "(<%s - time of day e.g. Morning>)",
                       get_ordinal_text(static_cast<std::uint32_t>(get_day_of_month()), 1), get_month_name(get_month()),
                       static_cast<int>(year), long_time_of_day(time_of_day, time));
    else
        format_message(buffer, size, "<%s - day of month e.g. 10th> <%s - month e.g. February> <%d - year e.g. 1972>",
                       get_ordinal_text(static_cast<std::uint32_t>(get_day_of_month()), 1), get_month_name(get_month()),
                       static_cast<int>(year));
    return 1;
}

// The text lasts until the next call, so two weekdays cannot be used in one message without
// copying the first. An index outside 0 to 6 gives an empty text.
const char* get_weekday_name(int weekday)
{
    static const char* const names[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    static char name[name_size];
    name[0] = '\0';
    if (weekday >= 0 && weekday < 7) copy_name(name, names[weekday], false);
    return name;
}

const char* get_short_month_name(int month)
{
    static const char* const names[] = {"Jan", "Feb", "Mar<%s - COMMENT - March short name>", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec<%s - COMMENT - December short name>"};
    static char name[name_size];
    name[0] = '\0';
    // The flag must follow the table: March (2) and December (11) are the entries with a %s.
    if (month >= 0 && month < 12) copy_name(name, names[month], month == 2 || month == 11);
    return name;
}

const char* get_month_name(int month)
{
    static const char* const names[] = {"January", "February", "March", "April", "May<%s - COMMENT Full name of month>",
                                        "June", "July", "August", "September", "October", "November", "December"};
    static char name[name_size];
    name[0] = '\0';
    // May (4) is the entry with a %s. Its "COMMENT" part also sets it apart from the short "May",
    // which would otherwise be the same text.
    if (month >= 0 && month < 12) copy_name(name, names[month], month == 4);
    return name;
}

// capital picks between two sets of names, so a name can open a sentence or stand inside one.
// Outside 0 to 2 the text is empty.
const char* get_time_of_day_name(int time_of_day, int capital)
{
    static const char* const capitals[] = {"Morning", "Afternoon", "Evening"};
    static const char* const smalls[] = {"morning", "afternoon", "evening"};
    static char name[name_size];
    name[0] = '\0';
    if (time_of_day >= 0 && time_of_day < 3) copy_name(name, (capital ? capitals : smalls)[time_of_day], false);
    return name;
}

// Uses the current language. Italian alone looks at the time of day, with evening differing from
// morning and afternoon; a language not listed gives 0.
int get_time_of_day_gender(int time_of_day)
{
    switch (get_language()) {
    case LANGUAGE_GERMAN: return 1;
    case LANGUAGE_ITALIAN: return time_of_day == 0 || time_of_day == 1 ? 1 : time_of_day == 2 ? 3 : 0;
    case LANGUAGE_SPANISH: return 2;
    case LANGUAGE_PORTUGUESE: return 1;
    default: return 0;
    }
}

// The caller names the language here, unlike in get_time_of_day_gender(). Portuguese separates
// Monday to Friday (0 to 4) from the weekend, and a weekday out of range is treated like the
// weekend.
int get_weekday_gender(int language, int weekday)
{
    switch (language) {
    case LANGUAGE_GERMAN: return 1;
    case LANGUAGE_PORTUGUESE: return weekday >= 0 && weekday <= 4 ? 1 : 0;
    default: return 0;
    }
}
