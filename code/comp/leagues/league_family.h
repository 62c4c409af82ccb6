// Helpers of the divisions: the calendar's separation of rows that weekday moves put on one day, a division's
// clubs in database order, reserve sides, refills from a level that no league object plays, results stages,
// and calendar rows written as day, month, weekday and part of the day.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "code/comp/leagues/domestic_league.h"

struct CLUB;
struct CLUB_COMP;
struct FIXTURE;
struct MATCH_STATS_BLOCK;

// A calendar row of a season from July to June: months 1-6 lie in the season's second year.
constexpr CALENDAR_ROW season_row(int day, int month, int weekday, int part_of_day, int slot_list)
{
    return CALENDAR_ROW{static_cast<std::int8_t>(day),         static_cast<std::int8_t>(month),
                        static_cast<std::int8_t>(month < 7 ? 1 : 0), static_cast<std::int8_t>(weekday),
                        static_cast<std::int8_t>(part_of_day), static_cast<std::int8_t>(slot_list)};
}
inline constexpr std::int8_t day_monday = 0, day_tuesday = 1, day_wednesday = 2, day_thursday = 3, day_friday = 4,
                             day_saturday = 5, day_sunday = 6;
inline constexpr std::int8_t part_afternoon = 1, part_evening = 2;

// After weekday moves no two rows of a calendar share a day: a row on the day of an earlier row takes the
// nearest free day within three days (the later day first) that keeps the rows in date order, or failing that
// the nearest free day, and is played in the evening. The number of rows moved; a row with no free day near
// it is reported and left.
int separate_match_days(std::span<LEAGUE_MATCH_DAY> days, std::int16_t season_year);

// The clubs (national sides excluded) whose division is the record, in database order, that pass the
// filter; at most `limit` (-1 all).
std::vector<CLUB*> division_clubs(std::int32_t division, int limit = -1,
                                  const std::function<bool(const CLUB&)>& filter = {});

// A reserve side: a club with a partner that is not the parent.
bool is_reserve_side(CLUB& club);

// Refilling the lowest played division from a level below it that no league object plays. The relegated
// rows (fate 3) of the tables are counted first; as many candidates as are wanted (at most the relegated
// rows, all candidates when fewer) are picked by shuffle_top_entries and moved up to `upper`, and only as
// many relegated clubs go down to `lower` (table order, the tables in turn; `extra_down` more), so every
// division keeps its count. The number moved up.
int refill_from_unplayed_level(std::span<LEAGUE* const> tables, const CLUB_COMP* upper, const CLUB_COMP* lower,
                               std::vector<CLUB*> candidates, int wanted = -1,
                               const std::function<void(CLUB&)>& on_down = {}, int extra_down = 0);

// A stage whose table takes the results of its parent's own fixtures (a period or half of the season): the
// parent's clubs in its present table order, one meeting, no calendar, the parent's points and tie-breaks,
// one place of the given fate count (promoted or play-off), match importance 0 and no prize.
struct LEAGUE_STAGE_SETTINGS;
LEAGUE_STAGE_SETTINGS results_stage_settings(const LEAGUE& parent, int index, std::int16_t round_code,
                                             std::int16_t league_flags, std::int16_t games_per_team);
std::unique_ptr<COMP> make_results_stage(const LEAGUE& parent, const LEAGUE_STAGE_SETTINGS& settings);
// Passes a result of the parent's fixture to one of its results stages, with the parent's statistics detached
// meanwhile so that the result is not counted twice.
void pass_result_to_stage(LEAGUE& parent, COMP& stage, FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats, int index);

// The latitude of the city of the club's ground; 0 (located false) for a club without ground or city.
double club_latitude(const CLUB& club, bool& located);

// A league object of the registry, or null (no report).
LEAGUE* played_league(std::int32_t comp_id);

