// The compact calendar rows some league files write their calendars in, and helpers every division shares.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "code/comp/comp_stats.h"
#include "code/comp/league.h"

struct CLUB_COMP;
struct COMP_SCHEDULE;

// One calendar row in the league files' compact form: the date, its weekday code (-1 exact), the part of the
// day, which of the file's broadcast-slot lists it takes, and the venue rule.
struct CALENDAR_ROW {
    std::int8_t day_of_month;
    std::int8_t month;        // 1-12
    std::int8_t year_offset;  // 1 in the season's second calendar year
    std::int8_t weekday;      // 0 Monday .. 6 Sunday, -1 the exact date
    std::int8_t part_of_day;  // 0 morning, 1 afternoon, 2 evening
    std::int8_t slot_list;    // index into the file's slot lists
    std::int32_t venue = 0;
};
// A broadcast slot of a list: weekday, part of the day, coverage code, value.
struct CALENDAR_SLOT {
    std::int8_t weekday;
    std::int8_t part_of_day;
    std::int8_t coverage;
    std::int32_t value = 0;
};
// Writes the rows with their slot lists (each list ends at a slot with coverage -1) and every row's end mark.
void fill_calendar(std::span<LEAGUE_MATCH_DAY> days, std::span<const CALENDAR_ROW> rows,
                   std::span<const std::span<const CALENDAR_SLOT>> slot_lists, std::int16_t season_year);
// Writes a holiday block of n rows from row `first_row` on: the variant of the key (variants holds seven
// blocks of n rows, keys 0-6), or after a report for a key outside 0-6 the fallback's n rows. Rows whose slot
// list is not one of `slot_lists` get no broadcast slots.
void fill_holiday_block(std::span<LEAGUE_MATCH_DAY> days, int first_row, int key, std::span<const CALENDAR_ROW> variants,
                        std::span<const CALENDAR_ROW> fallback, std::int16_t season_year,
                        std::span<const std::span<const CALENDAR_SLOT>> slot_lists = {});
// Makes the schedule a league calendar of `rows` empty rows with the caption code; its rows to fill.
std::span<LEAGUE_MATCH_DAY> start_league_calendar(COMP_SCHEDULE& schedule, int rows, std::int16_t caption_code = 0);
// Sets a row's date and part of the day (as set_match_day) and gives it no broadcast slots.
void set_plain_match_day(std::span<LEAGUE_MATCH_DAY> days, int row, int day_of_month, int month_1_12, int year_offset,
                         int weekday, int part_of_day, std::int16_t season_year);
// The day of month of a calendar row's date (0 for a row outside the calendar).
int match_day_of_month(std::span<const LEAGUE_MATCH_DAY> days, int row, std::int16_t season_year);

// The year of the game date (the TV money of several leagues depends on it).
int game_year();


// Whether the nation of the competition record plays its lower levels (selection flag value 4).
bool plays_lower_levels(const CLUB_COMP* record);
// Whether the club can reach the league's stadium requirement: asks the club's finances to plan the works
// (announcement as given); without finances only a ground that already meets it passes. A league without a
// requirement passes every club.
bool meets_stadium_requirement(CLUB& club, const LEAGUE& league, int announce);
