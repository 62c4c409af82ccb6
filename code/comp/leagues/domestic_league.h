// What every national league division shares: the base class of the domestic leagues, with the build or
// restore of a season, the set-teams step's pieces, the season change of a division and the walk down a
// chain of divisions; and the compact calendar rows the league files write their calendars in.
//
// A division derives from DOMESTIC_LEAGUE, sets its constructor values (ruling body, stadium requirement),
// then calls open_season(): the league is restored from its state file when there is one, else built new
// (setup_rules, set_teams, create_fixtures, sort_table, statistics, rank_teams). setup_rules writes the
// settings and takes the calendar from create_schedule(-1); set_teams fills the table with
// take_division_clubs() and pays pay_season_money(). A lower division keeps the inherited start_new_season;
// the top division of a chain replaces it with its own exchange, then calls renew_season(),
// start_lower_divisions() and finish_season_change().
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

class DOMESTIC_LEAGUE : public LEAGUE {
public:
    ~DOMESTIC_LEAGUE() override;

    // The set-teams step: fills the table and pays the season's money; 0 when the allocation fails or fewer
    // clubs than the number of teams are found.
    virtual int set_teams() = 0;
    // The season change of a lower division (the top division of its chain calls it after the exchange).
    void start_new_season() override;

    bool loaded = false;  // restored from the state file

protected:
    DOMESTIC_LEAGUE() = default;

    // Construction after the constructor's own values: restores the league from its state file or builds the
    // season new. The league always remains; a failing step is reported and skips the rest.
    void open_season(std::int16_t season_year, CLUB_COMP* record);
    // The first half of open_season: stores the season and record and restores the league from its state file;
    // true when it was restored (nothing is to be built), false with an empty stage array otherwise.
    bool restore_season(std::int16_t season_year, CLUB_COMP* record);
    // The second half: the new build (settings, set-teams, fixtures, table sort, statistics, ranking); false
    // after a report at the first step that fails. For a league with its own steps before or around the build.
    bool build_new();
    // Set-teams steps 1-3: the first `teams` clubs in database order whose division is this league; 0 when
    // fewer are found (those found stay in the table).
    int take_division_clubs(int teams);
    // Set-teams step 4: the merit pot (amount per place, merit mode 1) and the TV money to every club.
    void pay_season_money(std::int32_t merit_per_place, std::int32_t tv_per_club);
    // The new season of this league: frees the table and calendar, closes the statistics, adds a year, then
    // settings, set-teams, fixtures and table sort (the first failure is reported: false) and the ranking.
    bool renew_season();
    // The close of a season change: the managers' review and the officials' replacements.
    void finish_season_change();
    // start_new_season of every division below this one, top down (a broken chain is reported).
    void start_lower_divisions();
    // Destroys the league's stages; the last stage index becomes -1.
    void drop_stages();
    // The league of a chain neighbour's id, null (after a report when the id is set) when it is not a league.
    static DOMESTIC_LEAGUE* chain_league(std::int32_t comp_id);

    std::unique_ptr<COMP_STATS> own_statistics_;
};

// Whether the nation of the competition record plays its lower levels (selection flag value 4).
bool plays_lower_levels(const CLUB_COMP* record);
// Whether the club can reach the league's stadium requirement: asks the club's finances to plan the works
// (announcement as given); without finances only a ground that already meets it passes. A league without a
// requirement passes every club.
bool meets_stadium_requirement(CLUB& club, const LEAGUE& league, int announce);
