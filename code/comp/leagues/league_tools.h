// Helpers of the league classes: clubs of a division, chain neighbours, table places, stages that may be
// absent, knock-out rounds from their written values, and calendars in the leagues' written notation.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "code/comp/league.h"

struct CLUB;
struct CLUB_COMP;
struct CUP_ROUND;
struct COMP_SCHEDULE;
struct LEAGUE_STAGE_SETTINGS;
class COMP_STATS;
class COMP_TEXT;
struct CLUB_COMP;

// Takes the league's calendar from its create_schedule(-1) (rows, count and caption code); false when there is
// none.
bool take_calendar(LEAGUE& league);
// The stage at an index when it exists (null for an absent or unbuilt stage).
COMP* stage_at(const COMP& comp, int index);
// Replaces the stages by `planned` empty places (last stage -1).
void reset_stages(COMP& comp, int planned);

// Clubs of a division in database order (national sides excluded), at most `limit` (-1 no limit).
std::vector<std::int32_t> clubs_in_division(std::int32_t division, int limit = -1);
// The clubs ordered by their ground's first map coordinate, smallest first; clubs whose ground has no city
// follow in their given order.
std::vector<std::int32_t> clubs_by_first_coordinate(std::span<const std::int32_t> clubs);
// Stage `index` of a league: a knock-out of the clubs over the rounds of the league's calendar for that stage
// (importance and seeds as CUP_STAGE takes them), made the last stage with its first round scheduled. False
// when the calendar cannot be made.
bool open_knockout_stage(LEAGUE& league, int index, std::span<const std::int32_t> clubs, std::uint8_t importance,
                         int seed_by_index, const std::int8_t* seeds);
// The competition object of a chain neighbour when it is a league; null otherwise.
LEAGUE* league_object(std::int32_t comp_id);
// The ids of the clubs in a league table in table order.
std::vector<std::int32_t> table_clubs(const LEAGUE& league);
// The club in a table place (1-based) of a league, -1 when there is none.
std::int32_t club_in_place(const LEAGUE& league, int place);

// A knock-out round for a stage, from the date notation's values (months 1-12): the draw and the match are
// moved to the nearest given weekday (-1 exact).
struct ROUND_LAYOUT {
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
CUP_ROUND make_round(const ROUND_LAYOUT& layout, int index, std::int16_t season_year);
// A knock-out stage's calendar of one round (knockout_schedule of the one layout); true.
bool one_round_schedule(COMP_SCHEDULE& schedule, const ROUND_LAYOUT& layout, std::int16_t round_code,
                        std::int16_t season_year);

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

// Makes the schedule a league calendar of the notation's rows (see parse_calendar) with the caption code.
void notation_schedule(COMP_SCHEDULE& schedule, const char* defaults, const char* rows, std::int16_t caption_code,
                       std::int16_t season_year);
// Makes the schedule a knock-out of the layouts' rounds with the caption code.
void knockout_schedule(COMP_SCHEDULE& schedule, std::span<const ROUND_LAYOUT> layouts, std::int16_t caption_code,
                       std::int16_t season_year);
// One of a division's knock-out stages: its index, its rounds and their caption code.
struct KNOCKOUT_STAGE {
    int stage;
    std::span<const ROUND_LAYOUT> rounds;
    std::int16_t caption_code = 0;
};
// Makes the schedule the knock-out of the listed stage `stage`; false when the list has no such stage.
bool stage_knockout_schedule(COMP_SCHEDULE& schedule, std::span<const KNOCKOUT_STAGE> stages, int stage,
                             std::int16_t season_year);
// The settings of a stage that plays by its parent's record, points, fixture kind, tie-breaks and season, for
// `team_count` teams meeting `meetings` times; the rest as a new LEAGUE_STAGE_SETTINGS has them (no fate counts,
// importance 20, flags 3, no games limit, no prize fund, merit mode 2).
LEAGUE_STAGE_SETTINGS parent_stage_settings(const LEAGUE& parent, int team_count, int meetings, int stage_index,
                                            std::int16_t round_code);
// The same for a group of its own points: 3 for a win and 1 for a draw, the fixture kind given and, when given,
// its own four tie-breaks.
LEAGUE_STAGE_SETTINGS group_stage_settings(const LEAGUE& parent, int team_count, int meetings, int stage_index,
                                           std::int16_t round_code, std::uint8_t fixture_kind,
                                           const std::uint8_t* tie_breaks = nullptr);
// The settings of a league stage that plays by the league's own rules (points, tie-breaks, the four fate counts,
// importance, flags and season), merit mode 2, for `team_count` teams meeting `meetings` times.
LEAGUE_STAGE_SETTINGS league_stage_settings(const LEAGUE& league, int team_count, int meetings, int stage_index,
                                            std::int16_t round_code);
// Whether the league has statistics to rank its clubs in; false after a report under the name.
bool can_rank_clubs(const LEAGUE& league, const char* name);
// The initial positions of a table's clubs by reputation, best first: the i-th gets stride * i + 1.
void rank_table_by_reputation(COMP_STATS& stats, const LEAGUE& table, int stride);
// The same for each table built (null ones passed over); without statistics reported under the class's name.
void rank_tables_by_reputation(COMP_STATS* stats, std::initializer_list<const LEAGUE*> tables, int stride,
                               const char* name);
// A round robin's points: two meetings, 3 for a win and 1 for a draw, league fixtures, no points rules.
void set_round_robin_points(LEAGUE& league);
// A new game's filing of a division's two groups: a club of either group moves into the division and keeps its
// group as its sub-division.
void file_groups_into_division(std::int32_t division, std::int32_t group_a, std::int32_t group_b);
// Stage 0 of a league, made its last stage: a table of the clubs under the league's own rules (`meetings` a
// pair, the caption code) on the match days of the schedule, in a stage list of at least `planned` places.
void open_group_stage(LEAGUE& league, std::span<const std::int32_t> clubs, const COMP_SCHEDULE& schedule,
                      int meetings, std::int16_t caption_code, std::size_t planned);
// The outcome codes of a club in a league whose table places 2 to `last` go to a play-off: at the end of the
// table (stage -1) none for a club in the play-off (it gets them there), else a best place among those counts as
// 2 and a worst as `last`; at a stage the codes as they are.
void playoff_places_outcome(LEAGUE& league, const CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                            std::uint8_t worst, std::uint8_t last);
// The clubs of a nation whose division is one of `divisions`, in database order, at most `limit`.
std::vector<CLUB*> clubs_in_divisions(std::initializer_list<std::int32_t> divisions, std::size_t limit);
// The history entry of the competition from the winner and runner-up of its knock-out stage; nothing when the
// stage is absent.
void record_stage_winners(const COMP& comp, int stage);
// Whether a league's extra state holds `size` bytes; otherwise reported under the name with the rest emptied
// (the rest of the file cannot be read in step: the load fails).
bool extra_state_holds(std::span<const std::uint8_t>& rest, std::size_t size, const char* name);
// Club ids as four little-endian bytes each; read back, an id outside the club table becomes -1 (`bytes` holds
// 4 * ids.size() bytes).
void append_club_ids(std::vector<std::uint8_t>& out, std::span<const std::int32_t> ids);
void read_club_ids(std::span<const std::uint8_t> bytes, std::span<std::int32_t> ids);
// Formats a text naming a club (its short name) and, when `comp` is given, a competition, both as clickable
// words.
void write_club_text(COMP_TEXT& text, const char* format, std::int32_t team, const CLUB_COMP* comp);
