// The holiday rows of a division row alone, as its calendar writes them for a key.
#pragma once

#include <vector>

#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/division_rows.h"

// The rows chosen by `key`, the day of the month of the row's key row less its first day (a key without a
// variant gives the fallback after a report); empty for a stem without a row.
inline std::vector<LEAGUE_MATCH_DAY> holiday_rows(const char* stem, int key, std::int16_t season)
{
    const DIVISION_ROW* row = find_division_row(stem);
    if (!row) return {};
    COMP_SCHEDULE schedule;
    NOTATION_CALENDAR calendar(schedule, season, row->calendar_defaults);
    calendar.add_variant(key + row->holiday_first_day, row->holiday_first_day, row->holiday_variants,
                         row->holiday_fallback);
    return schedule.match_days;
}
