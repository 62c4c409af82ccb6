// The Northern Irish divisions: the premier division (ten clubs meeting four times) heads the chain above the
// first division (ten clubs meeting four times); one club goes down for each that comes up. The first
// division's champion goes up and its runner-up plays the premier division's ninth. Both play the same
// calendar, the first division's second half on Sundays, with two Christmas rounds chosen by the day of the
// mid-December Saturday.
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/upper_playoff.h"
#include "code/database/names/index_global_names.h"

namespace {

constexpr std::uint8_t northern_irish_ruling_body = 36;

constexpr std::array<std::uint8_t, 4> northern_irish_tie_breaks = {tie_break_goal_difference, tie_break_goals_for,
                                                                   tie_break_head_to_head, 0};

constexpr const char* northern_ireland_league_autumn =
    "12/8, 19/8, 26/8, 30/8 We ev, 9/9, 13/9 We ev, 16/9, 23/9, 27/9 We ev, 30/9, 14/10, "
    "21/10, 28/10, 4/11, 11/11, 18/11, 25/11, 2/12, 9/12, 16/12";
// The two rows after the last autumn row by its day of December (13 to 19).
constexpr const char* northern_ireland_league_christmas[] = {
    "23/12, 30/12",
    "23/12, 30/12",
    "23/12, 27/12 We ev",
    "23/12, 27/12 We ev",
    "20/12 We ev, 27/12 We ev",
    "20/12 We ev, 27/12 We ev",
    "20/12 We ev, 23/12",
};
constexpr const char* northern_ireland_league_christmas_fallback = "20/12 We ev, 23/12";

// Drawn on the Monday nearest 29 April, first leg on the Thursday nearest 5 May.
const UPPER_PLAYOFF_RULES northern_ireland_league_first_division_playoff = {
    {29, 4, 1, 0, 5, 5, 1, 3, 1, 160, 2, 1, 2, 0, 2, 0, 3, 7}, 2, 8, 10};

// Both divisions: ten clubs meeting four times on the autumn rows and the Christmas rows of the year.
constexpr DIVISION_ROW northern_irish_row(DIVISION_ROW row)
{
    row.ruling_body = northern_irish_ruling_body;
    row.clubs = 10;
    row.meetings = 4;
    row.tie_breaks = northern_irish_tie_breaks;
    row.calendar_defaults = "Sa pm []";
    row.calendar = northern_ireland_league_autumn;
    row.holiday_key_row = 19;
    row.holiday_first_day = 13;
    row.holiday_variants = northern_ireland_league_christmas;
    row.holiday_fallback = northern_ireland_league_christmas_fallback;
    return row;
}

// clang-format off
constexpr DIVISION_ROW northern_ireland_league_rows[] = {
    northern_irish_row({.stem = "nir_prm", .record = &NORTHERN_IRELAND_PREMIER_DIVISION,
        .below = &NORTHERN_IRELAND_FIRST_DIVISION, .down_playoff = 1, .down = 1, .merit_per_place = 500,
        .calendar_after = "6/1+1, 13/1+1, 17/1+1, 27/1+1, 3/2+1, 10/2+1, 24/2+1, 3/3+1, 17/3+1, 31/3+1, "
                          "11/4+1 We ev, 14/4+1, 21/4+1, 28/4+1",
        .season_change = exchange_season_change<1>,
        .outcome_playoff = {.first = 9, .last = 9, .best_as = 8, .worst_as = 10}}),
    northern_irish_row({.stem = "nir_first", .record = &NORTHERN_IRELAND_FIRST_DIVISION,
        .above = &NORTHERN_IRELAND_PREMIER_DIVISION, .up = 1, .up_playoff = 1, .merit_per_place = 300,
        .calendar_after = "6/1+1 Su, 13/1+1 Su, 17/1+1 Su, 27/1+1 Su, 3/2+1 Su, 10/2+1 Su, 24/2+1 Su, 3/3+1 Su, "
                          "17/3+1 Su, 31/3+1 Su, 11/4+1 We ev, 14/4+1 Su, 21/4+1 Su, 28/4+1 Su",
        .make = make_upper_playoff_division<northern_ireland_league_first_division_playoff>, .fates = &upper_playoff_fates}),
};
// clang-format on

}  // namespace

std::span<const DIVISION_ROW> northern_irish_divisions() { return northern_ireland_league_rows; }


