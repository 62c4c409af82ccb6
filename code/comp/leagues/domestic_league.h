// What every domestic league division shares: the build of a new season (settings, clubs, fixtures, table,
// statistics), the restore from the state file, the season change of a division below the top of its
// chain, and the small helpers the divisions' set-teams steps and season changes use.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "code/comp/comp_stats.h"
#include "code/comp/league.h"

struct CLUB;
struct CLUB_COMP;
struct CUP_ROUND;

class DOMESTIC_LEAGUE : public LEAGUE {
public:
    ~DOMESTIC_LEAGUE() override;

    // The division's own set-teams step: 1 when the table is full, 0 when it cannot be.
    virtual int set_teams() = 0;
    // A lower division's season change: rebuild, ranks, managers' review and officials.
    void start_new_season() override;

    bool loaded = false;  // restored from the state file

protected:
    // Stores the season and record and tries the state file: true when the league was restored.
    bool begin(std::int16_t season, CLUB_COMP* competition, std::uint8_t body);
    // The new-league steps after the state file was not found: settings, clubs, fixtures, table order,
    // statistics and ranks. False (after a report) at the first step that fails.
    bool build_new();
    // The season change up to the table order: the old table, calendar and stages go, the season year goes up
    // and the new season is set up. False (after a report) at the first step that fails.
    bool rebuild_season();
    // The closing steps of a season change: ranks, managers' review, retired officials.
    void finish_season_change();
    // Takes the calendar of create_schedule(-1) as the league's own; false when there is none.
    bool take_calendar();
    // The first `wanted` clubs in database order whose division is this league; fills the table with them.
    int fill_from_division(int wanted);
    // Replaces the stages by `planned` empty places.
    void reset_stages(int planned);
    // The stage at an index when it exists (null for an absent or unbuilt stage).
    COMP* stage_at(int index) const;

    std::unique_ptr<COMP_STATS> own_statistics_;
};

// Clubs of a division in database order (national sides excluded), at most `limit` (-1 no limit).
std::vector<std::int32_t> clubs_in_division(std::int32_t division, int limit = -1);
// The competition object of a chain neighbour when it is a league; null otherwise.
LEAGUE* league_object(std::int32_t comp_id);
// The ids of the clubs in a league table in table order.
std::vector<std::int32_t> table_clubs(const LEAGUE& league);
// The club in a table place (1-based) of a league, -1 when there is none.
std::int32_t club_in_place(const LEAGUE& league, int place);

// A knock-out round for a stage, from the date notation's values (months 1-12): the draw and the match are
// moved to the nearest given weekday (-1 exact).
struct ROUND_SPEC {
    std::int8_t draw_day, draw_month, draw_offset, draw_weekday;
    std::int8_t match_day, match_month, match_offset, match_weekday, part_of_day;
    std::int16_t round_code;
    std::int16_t teams, ties, new_entrants, first_new_entrant;
    std::int8_t legs;
    std::int16_t draw_flags, rule_word;
    std::int8_t last_byte;
    std::int32_t venue = 0;
    std::int32_t appearance = 0, winner_prize = 0, loser_prize = 0;
};
CUP_ROUND make_round(const ROUND_SPEC& spec, int index, std::int16_t season_year);

// A calendar in the leagues' written notation, one row per comma-separated entry: "D/M" (month 1-12), "+1" for
// the season's second year, then where they differ from the defaults a weekday (Mo..Su, or ex for the exact
// date), a part of the day (am, pm, ev), "vN" for a venue rule, a slot list "[We am 2, Sa ev 2 v3]" ([] none)
// and "*" to mark the row. The defaults are written the same way: "Sa pm [Sa am 2, Su pm 2]".
struct NOTATION_ROW {
    std::int8_t day_of_month = 1, month = 1, year_offset = 0, weekday = -1, part_of_day = 1;
    std::int32_t venue = 0;
    bool marked = false;
    struct SLOT {
        std::int8_t weekday, part_of_day, coverage;
        std::int32_t value;
    };
    std::vector<SLOT> slots;
};
// The rows of a notation; a malformed entry is reported and the rows before it are given.
std::vector<NOTATION_ROW> parse_calendar(const char* defaults, const char* rows);
// Writes the rows (each slot list ended) into the calendar from row `first` on.
void write_calendar(std::span<LEAGUE_MATCH_DAY> days, std::span<const NOTATION_ROW> rows, std::int16_t season_year,
                    int first = 0);
