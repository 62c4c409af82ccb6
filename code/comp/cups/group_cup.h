// The group-stage national cup: round-robin groups, then one knock-out stage. The cup object is the first group,
// stages 0 to G-2 are the other groups (LEAGUE_STAGE) and stage G-1 is the knock-out phase (CUP_STAGE), built
// once every group is complete.
//
// A member derives from GROUP_CUP, fills its GROUP_CUP_SETTINGS, answers its pool (fill_pool), its group
// calendar and its knock-out rows, and picks the knock-out entrants from the finished groups; its constructor
// calls open(). The season's entrants not yet placed stand in `team_pool` (club ids, -1 an empty slot), which
// the state file carries after the statistics block.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "code/comp/cups/cup_shape.h"
#include "code/comp/league.h"
#include "code/comp/leagues/domestic_league.h"

// A group calendar row: day, month 0-11, year offset, weekday, part of day.
struct GROUP_DAY {
    std::int8_t day, month, year, weekday, part;
};

// The whole-cup places of a group's table places for one outcome value: place p (1-based) is at[p], a place past
// the list is `beyond`; 0 keeps the value.
struct GROUP_PLACES {
    std::span<const std::uint8_t> at = {};
    std::uint8_t beyond = 0;

    std::uint8_t of(int place) const
    {
        return place >= 0 && static_cast<std::size_t>(place) < at.size() ? at[static_cast<std::size_t>(place)] : beyond;
    }
};

struct GROUP_CUP_SETTINGS {
    std::int16_t pool_size = 0;
    std::int16_t groups = 1;             // G: the groups with the cup itself; the knock-out stage is stage G-1
    std::int16_t group_size = 4;
    std::int16_t meetings = 1;
    std::uint8_t fixture_kind = 4;
    std::uint8_t tie_breaks[4] = {tie_break_head_to_head, tie_break_goal_difference, tie_break_goals_for, 0};
    std::uint8_t qualifiers = 1;          // per group (the promoted count)
    std::int16_t league_flags = 0x28;
    std::int16_t first_group_code = 1000;  // the cup's own group; group stage k has first_group_code + k + 1
    std::int16_t ranking_block = 8;
    std::int16_t qualification_code = 120;
    std::int16_t percent_steps = 5;
    std::int32_t prize_pot = 0;
    std::uint8_t ruling_body = no_ruling_body;
    std::uint8_t substitutes = 5;
    std::uint8_t substitutions = 3;
    std::int16_t knockout_entrants = 8;
    bool groups_later = false;  // the other groups are built by next_stage once the cup's own group is complete
    // A member whose calendar, rounds and places are values gives them here; the hooks below answer them.
    std::span<const GROUP_DAY> days = {};           // the group calendar
    std::int32_t day_venue = 0;  // 0: the days' slots cleared (group_calendar); else the days' venue, slots left
    std::span<const KNOCKOUT_ROW> knockout = {};    // the knock-out stage's rows
    GROUP_PLACES places[3] = {{}, {}, {}};          // for the outcome values 0, 1 and 2
    // Group g takes the pool slots g, g + stride, g + 2 stride ... up to its size (0: the next non-empty slots).
    std::int16_t group_stride = 0;
};

// The largest pool a state file may give a group cup.
inline constexpr std::int32_t group_cup_pool_limit = 512;

class GROUP_CUP : public LEAGUE {
public:
    ~GROUP_CUP() override;

    std::vector<std::int32_t> team_pool;  // team_pool_size slots, -1 empty
    bool loaded = false;                  // restored from the state file

    // The member's pool in group order (the cup's group first, the knock-out entrants last); false when it
    // cannot be made. Slots left at -1 are filled by the shape from the nation's clubs.
    virtual bool fill_pool(std::vector<std::int32_t>& pool) = 0;
    // The group calendar (every group shares it): by default the settings' days.
    virtual std::vector<LEAGUE_MATCH_DAY> group_days();
    // The knock-out stage's round table: by default the settings' rows.
    virtual std::vector<CUP_ROUND> knockout_rows();
    // The knock-out entrants (club ids, -1 for a missing one) and their seeds (empty: no seed list).
    virtual void knockout_entrants(std::vector<std::int32_t>& clubs, std::vector<std::int8_t>& seeds) = 0;
    // A group place (1-based) as a whole-cup place for outcome value 0, 1 or 2; 0 keeps the value. By default
    // the settings' places.
    virtual std::uint8_t group_outcome_place(int value_index, int place);
    // The clubs of group g (0 the cup, k + 1 group stage k), taken out of the pool: by default the slots of the
    // settings' stride, else the next group_size non-empty slots.
    virtual std::vector<std::int32_t> take_group_clubs(int group);
    // The size of group g.
    virtual int group_size_of(int group) const { (void)group; return settings.group_size; }
    // The result rules of group g's fixtures (its points rules): 0, or 2 for extra time after a draw.
    virtual std::int16_t group_points_rules(int group) const { (void)group; return 0; }
    // The member's own short line (a headline) for a club through from a group of the stage (-1 the cup's own
    // group), with the club's name as its one argument; null for the shared wording.
    virtual const char* qualified_headline(int stage) const { (void)stage; return nullptr; }
    // Whether the member chooses its clubs after construction (in its daily update): a new season then waits
    // with no table, no pool and the live flag 0 until the member calls build_season.
    virtual bool chooses_later() const { return false; }
    // The years from one season to the next (a tournament played every second or fourth year).
    virtual int season_step() const { return 1; }

    // COMP operations.
    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    void start_new_season() override;
    void next_stage() override;
    void record_winners() override;
    void rank_teams() override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best, std::uint8_t worst) override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override;
    int load_from_disk(int flag) override;
    // A group place planned for fewer than two clubs (the qualifiers' runners-up place) is never built.
    bool stage_planned_empty(int stage) const override
    {
        return stage >= 0 && stage < knockout_index() && group_size_of(stage + 1) < 2;
    }
    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override;
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override;

    int knockout_index() const { return settings.groups - 1; }
    // The sides of a built season: every group's together.
    int pool_size() const { return settings.pool_size; }
    int groups_played() const { return settings.groups; }
    // The entrants of the knock-out stage's table.
    int knockout_entrant_count() const { return settings.knockout_entrants; }
    // The knock-out stage once it is built, else null.
    CUP* knockout();
    // The league of group g (0 the cup itself), null when it was not built.
    LEAGUE* group(int g);
    // The club in a group's table row (0-based) at this moment, -1 when there is none.
    std::int32_t group_club(int g, int row);
    // The best `count` clubs of the given table row across all groups: most points, then the cup's
    // tie-break order on the whole totals (head-to-head does not apply across groups), then group order.
    std::vector<std::int32_t> best_of_row(int row, int count);
    // Appends every group's club at the table row (0-based), in group order (-1 where there is none).
    void add_row(std::vector<std::int32_t>& clubs, int row);
    // Appends best_of_row(row, count), topped up with -1 to `count` clubs.
    void add_best_of_row(std::vector<std::int32_t>& clubs, int row, int count);
    // The next non-empty pool slot's club, taken out of the pool; -1 when none is left.
    std::int32_t take_pool_club();
    // Whether the season's groups were built.
    bool season_built = false;

protected:
    GROUP_CUP() = default;
    // The constructor's steps once the settings are made: the state file, else a new season.
    void open(std::int16_t year, CLUB_COMP* competition);
    bool build_season();
    // A season that waits for its clubs: rules and calendar set, no table, no pool, not live.
    void wait_for_entrants();
    // A season not yet built: the settings' flags and one empty stage place for each group.
    void open_stages();
    void create_group_stage(int index);
    void create_knockout_stage();
    // Fills empty pool slots that the groups and the knock-out phase need from the nation's clubs.
    void top_up_pool();

    GROUP_CUP_SETTINGS settings;
};

// A group calendar from its rows, venue 0, no television.
std::vector<LEAGUE_MATCH_DAY> group_calendar(std::span<const GROUP_DAY> days, std::int16_t season_year);
// A cup that waits for the season's continental places to choose its clubs, asked on a day's evening call while
// it is not running: whether it chooses them now, because the places are known (`known` set) or its first match
// day is tomorrow; then a debug line says how it chooses them without the places (`fallback`).
bool continental_choice_due(const LEAGUE& cup, const DATE& today, int evening, bool& known, const char* fallback);
