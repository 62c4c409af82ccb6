// The Korean league: one division of ten clubs meeting three times from June to October (from the end of July
// in 2002), with no division above or below it.
#include "code/comp/leagues/division_rows.h"

#include "code/comp/comp_schedule.h"
#include "code/database/names/index_global_names.h"

namespace {

// Describes the Korean league as one division row, with a hook that swaps the calendar for a
// single season. The row supplies the rules, money and ordinary dates, and korean_schedule is
// called through it when the match days are needed. Both date lists share the row's default
// notation and its number of match days.
constexpr std::uint8_t korean_ruling_body = 42;

// Must hold as many entries as the row has match days: ten clubs meeting three times need 9 x 3 =
// 27.
constexpr const char* season_2002 =
    "28/7 Sa pm, 1/8 We ev, 4/8 Sa pm, 8/8 We ev, 11/8 Sa pm, 15/8 We ev, 18/8 Sa pm, 22/8 We ev, 25/8 Sa pm, "
    "29/8 We ev, 1/9 Sa pm, 4/9 We ev, 8/9 Sa pm, 12/9 We ev, 15/9 Sa pm, 19/9 We ev, 22/9 Sa pm, 26/9 We ev, "
    "29/9 Sa ev, 3/10 We pm, 6/10 Sa ev, 10/10 We pm, 13/10 Sa ev, 17/10 We pm, 20/10 Sa ev, 24/10 We pm, 27/10 Sa ev";

bool korean_schedule(TABLE_LEAGUE& league, COMP_SCHEDULE& schedule)
{
    // Any year but 2002 uses the row's own calendar, so 2001 and 2003 both start on the June
    // dates.
    if (league.season_year != 2002) return league.row_schedule(schedule);
    return notation_schedule(schedule, league.season_year, league.row().calendar_defaults, season_2002,
                             league.row().match_days());
}

// clang-format off
const DIVISION_ROW korea_league_rows[] = {
    {.stem = "kor_league", .record = &SOUTH_KOREA_LEAGUE, .ruling_body = korean_ruling_body, .clubs = 10,
     .meetings = 3, .substitutes = 7, .merit_per_place = 10000, .calendar_defaults = "[]",
     .calendar = "16/6 Sa pm, 20/6 We ev, 23/6 Sa pm, 27/6 We ev, 30/6 Sa pm, 7/7 Sa pm, 11/7 We ev, 14/7 Sa ev, "
                 "21/7 Sa pm, 25/7 We ev, 28/7 Sa pm, 1/8 We ev, 18/8 Sa pm, 22/8 We ev, 25/8 Sa pm, 29/8 We ev, "
                 "1/9 Sa pm, 5/9 We ev, 8/9 Sa ev, 19/9 We pm, 22/9 Sa ev, 26/9 We pm, 13/10 Sa ev, 17/10 We pm, "
                 "20/10 Sa ev, 24/10 We pm, 27/10 Sa ev",
     .schedule = korean_schedule, .season_change = season_change_alone},
};
// clang-format on

}  // namespace

// The rows have static storage, so the span stays valid for the whole run.
std::span<const DIVISION_ROW> korean_divisions() { return korea_league_rows; }
