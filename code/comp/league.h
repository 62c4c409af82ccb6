// The round-robin branch of the competition family: every league division, every group of a group-stage
// cup and every qualifying or finals group is a LEAGUE or derives from it.
//
// A concrete league fills its settings in setup_rules, builds its calendar in create_schedule with
// set_match_day and set_match_day_slot, makes its table rows in index order and calls create_fixtures. A
// played fixture only adds to the totals (process_fixture); the evening's daily update sorts the table and
// settles every team's reachable positions and fate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "base/date.h"
#include "code/comp/comp.h"
#include "code/comp/league_match_day.h"
#include "code/comp/league_table_row.h"
#include "code/database/records/record_basics.h"

struct CLUB;
struct CLUB_COMP;
struct FIXTURE;
struct NEWS_ITEM;
class STATE_STREAM;

// The saved-game version this build writes; saves below 253971 kept two int32 fields in one byte.
inline constexpr std::int32_t league_state_version = 254000;
inline constexpr std::int32_t league_full_int_version = 253971;

// league_flags values.
inline constexpr std::int16_t league_has_champion = 1;
inline constexpr std::int16_t league_promotes = 2;
inline constexpr std::int16_t league_top_fate_7 = 4;
inline constexpr std::int16_t league_top_fate_6 = 8;
inline constexpr std::int16_t league_marks_safe = 32;
inline constexpr std::int16_t league_consecutive_rounds = 64;
inline constexpr std::int16_t league_middle_round_last = 128;
inline constexpr std::int16_t league_kept_numbers = 256;

// Tie-break codes.
inline constexpr std::uint8_t tie_break_goal_difference = 1;
inline constexpr std::uint8_t tie_break_goals_for = 2;
inline constexpr std::uint8_t tie_break_wins = 3;
inline constexpr std::uint8_t tie_break_head_to_head = 4;
inline constexpr std::uint8_t tie_break_away_goals = 5;
inline constexpr std::uint8_t tie_break_previous_position = 6;

// Match-day slot kinds beyond the end and quiet kinds.
inline constexpr std::int8_t slot_kind_televised = 2;
inline constexpr std::int8_t slot_kind_final_day = 4;

// The fixture's flag byte (the high byte of the word after the match rules): 0x0800 of that word marks a
// fixture of a league's last match day; 0x0100, 0x0200 and 0x0400 are the international and replay marks
// that a league clears.
inline constexpr std::uint8_t fixture_final_day = 0x08;
inline constexpr std::uint8_t fixture_cleared_by_league = 0x07;

#pragma pack(push, 1)

// One pairing of a fixed fixture list.
struct PRESET_FIXTURE {
    RECORD_DATE date;  // only the first element's year is read: the season the list is for
    std::int32_t home_id;
    std::int32_t away_id;
};
static_assert(sizeof(PRESET_FIXTURE) == 16);

#pragma pack(pop)

// A league's table: the rows and the arrays that their two handles name (handle h is element h - 1; 0 none).
// A copy of the table owns copies of the arrays, so a result tried out on a copy leaves the league alone.
struct LEAGUE_TABLE {
    std::vector<LEAGUE_TABLE_ROW> rows;
    std::vector<std::vector<HEAD_TO_HEAD_ENTRY>> head_to_head;
    std::vector<std::vector<std::uint8_t>> histories;

    std::size_t size() const { return rows.size(); }
    bool empty() const { return rows.empty(); }
    LEAGUE_TABLE_ROW& operator[](std::size_t i) { return rows[i]; }
    const LEAGUE_TABLE_ROW& operator[](std::size_t i) const { return rows[i]; }
    // The row's arrays (null when it has none).
    std::vector<HEAD_TO_HEAD_ENTRY>* head_to_head_of(const LEAGUE_TABLE_ROW& row);
    const std::vector<HEAD_TO_HEAD_ENTRY>* head_to_head_of(const LEAGUE_TABLE_ROW& row) const;
    std::vector<std::uint8_t>* history_of(const LEAGUE_TABLE_ROW& row);
    const std::vector<std::uint8_t>* history_of(const LEAGUE_TABLE_ROW& row) const;
    // The index of the entry for the opponent in the row's head-to-head array, -1 none.
    int head_to_head_index(const LEAGUE_TABLE_ROW& row, std::int32_t opponent) const;
    void clear();
};

// Calendar building for the concrete leagues' create_schedule. The caller ends every row's slot list.
void set_match_day(std::span<LEAGUE_MATCH_DAY> days, int index, int day_of_month, int month, int year_offset,
                   int weekday, int part_of_day, std::int16_t season_year, std::int32_t venue);
// Arguments outside their ranges are reported (one report each) and written all the same.
void set_match_day_slot(std::span<LEAGUE_MATCH_DAY> days, int index, int slot, int weekday, int part_of_day, int kind,
                        std::int32_t value);
// The date of a calendar row in a season.
DATE match_day_date(const LEAGUE_MATCH_DAY& day, std::int16_t season_year);

// The match day of the next round of a generated fixture list (state: the round-order byte, 0-3).
int next_round_match_day(int previous, std::uint8_t& state, std::int32_t comp_id, int teams, int meetings, int days,
                         std::int16_t flags);

class LEAGUE : public COMP {
public:
    LEAGUE();
    ~LEAGUE() override;

    using COMPARE_HOOK = int (*)(const LEAGUE_TABLE_ROW&, const LEAGUE_TABLE_ROW&);
    LEAGUE(const LEAGUE&) = delete;
    LEAGUE& operator=(const LEAGUE&) = delete;

    COMPARE_HOOK compare_hook = nullptr;
    // An order that needs the league itself (a split table ranks by a row's place at the split): consulted
    // after compare_hook; not saved, a league re-arms it after a load.
    using TABLE_ORDER_HOOK = int (*)(const LEAGUE&, const LEAGUE_TABLE_ROW&, const LEAGUE_TABLE_ROW&);
    TABLE_ORDER_HOOK table_order_hook = nullptr;
    std::int16_t games_per_team = -1;
    std::int16_t match_day_count = 0;
    std::int16_t points_rules = 0;  // 2 extra time decides, 1 or 32 a shoot-out decides
    std::int32_t table_view = 0;    // 0 overall, 1 home, 2 away
    LEAGUE_TABLE table;
    std::uint8_t dormant = 0;
    std::int16_t aux_word_a = -1;
    std::int16_t aux_word_b = 0;
    std::vector<LEAGUE_MATCH_DAY> match_days;
    std::uint8_t promoted_count = 0;
    std::uint8_t playoff_count = 0;
    std::uint8_t relegation_playoff_count = 0;
    std::uint8_t relegated_count = 0;
    std::uint8_t win_points = 0;
    std::uint8_t draw_points = 0;
    std::uint8_t fixture_kind = 2;
    std::uint8_t tie_breaks[4] = {0, 0, 0, 0};
    DATE last_result_date;
    DATE last_update_date;
    std::int16_t league_flags = 3;
    std::int16_t fixture_tag = 0;
    std::int32_t completed = 0;
    std::uint8_t merit_mode = 2;
    std::int16_t required_capacity = -1;
    std::int16_t required_seats = -1;
    std::int32_t tie_playoff_pending = 0;
    std::vector<PRESET_FIXTURE> preset_fixtures;
    // The merit money (and the final positions of the staff records) of this season are done. Not a field of
    // the state file: a league read back whose games are all played has paid.
    std::int32_t merit_paid = 0;

    // Copies every setting, the calendar and the table; the points averages, preset fixtures and team values
    // of the copy start empty.
    void copy_from(const LEAGUE& source);

    // Accessors.
    LEAGUE_TABLE_ROW& get_table_row(int index) { return table[static_cast<std::size_t>(index)]; }
    LEAGUE_TABLE_ROW* find_table_row(std::int32_t team, LEAGUE_TABLE* rows = nullptr);
    int find_row_index(std::int32_t team, const LEAGUE_TABLE* rows = nullptr) const;
    int has_team(const CLUB* team) override;
    void init_table_row(int index, std::int32_t team, std::uint8_t reserve_side,
                        LEAGUE_TABLE* rows = nullptr);
    // Makes fresh rows for the clubs in order (the table is replaced; games_per_team is worked out again).
    void make_table(std::span<const std::int32_t> clubs, std::uint8_t reserve_side = 0);
    void free_table(LEAGUE_TABLE* rows = nullptr);
    LEAGUE_TABLE copy_table() const;
    void compute_games_per_team();
    bool uses_head_to_head() const;

    // Fixed fixture lists.
    static void set_named_fixture(PRESET_FIXTURE& element, const LEAGUE& league, int day_of_month, int month, int year,
                                  const char* home_name, const char* away_name);

    // Fixture list.
    int create_fixtures();
    // The fixture every match of this league starts from (before the sides and the date are set).
    FIXTURE fixture_template();
    // One fixture between two clubs (which need not be rows of this table) on a calendar row.
    void add_fixture_on(std::int32_t home, std::int32_t away, int match_day);
    static void build_pairing_table(std::vector<std::int16_t>& table, int n);
    void assign_team_numbers(int n);

    // Results.
    int process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats) override;
    void apply_result(FIXTURE& fixture, LEAGUE_TABLE& rows, int count, int final_flag,
                      std::int16_t* home_points, std::int16_t* away_points);
    void update_head_to_head(LEAGUE_TABLE& rows, int row, int entry, int goals_for, int goals_against);

    // Order and fates.
    int sort_table(LEAGUE_TABLE* rows = nullptr);
    void rank_head_to_head(LEAGUE_TABLE& rows);
    int predict_team_outcome(const CLUB* team) override;

    // Season end.
    void move_club_to_league(CLUB* club, const CLUB_COMP* record, int manager_needed);
    static void move_club_to_other_level(CLUB* club, const CLUB_COMP* record);
    static void exchange_teams(LEAGUE& upper, LEAGUE& lower, int contract_flag, int mode, int expected_promoted,
                               int expected_relegated);
    void limit_club_status(int level, int fate_a, int fate_b, int cap);
    // The season's start: the boards of the table's teams (or of the teams given, for a league whose table
    // holds only some of them) set their aims.
    void review_team_managers();
    void review_team_managers(std::span<const std::int32_t> teams);
    void pay_merit_money();
    std::int32_t total_merit_money(std::int32_t amount);
    void pay_tv_money(std::int32_t amount, const CLUB_COMP* previous_division);
    // A new game sets its leagues' teams before the finances exist: the TV money they pay then is held here
    // (club id, amount) and paid by pay_held_tv_money once the finances run. Never saved: the new game pays it
    // in its set-up, before it can be saved.
    std::vector<std::pair<std::int32_t, std::int32_t>> held_tv_money;
    void pay_held_tv_money();
    void record_winners() override;
    int report_team_fate(CLUB* team, int fate, int stage, const FIXTURE* fixture, MATCH_STATS_BLOCK* match_stats) override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    void rank_teams() override;

    // Daily update and questions of the match day.
    bool daily_update(const DATE& today, int evening) override;
    bool is_completed(int include_stages, int process) override;
    std::uint8_t get_match_importance(const FIXTURE& fixture, int side, std::uint8_t* stake) override;
    std::uint8_t final_day_stake(const LEAGUE_TABLE_ROW& row, std::uint8_t& importance) const;
    int would_clinch_title(const CLUB* club, const FIXTURE& fixture);
    void move_televised_fixtures(const DATE& date);
    void send_fixture_list_news(std::vector<std::int32_t>* told);
    void add_group_fixtures_news();
    int match_day_of(const DATE& date) const;

    // State file.
    void save_to_disk(int flag) override;
    int load_from_disk(int flag) override;
    // The file image (named for the flag), and reading one: 1 read; 0 after a report, the league unchanged.
    std::vector<std::uint8_t> write_state(int flag = 1);
    int read_state(std::span<const std::uint8_t> bytes, std::int32_t game_version = league_state_version);
    // The calendar, points averages and table part shared by the league file and the stage record, both ways
    // (reading fills this league's calendar and table).
    void describe_calendar_and_table(STATE_STREAM& s);
    // The statistics the league made itself when it read them from its state file.
    std::unique_ptr<COMP_STATS> own_stats;

    // What a concrete league provides; the bodies here report an error.
    void start_new_season() override;
    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;

    // The appended operations.
    // The points by this league's rule for a result counted in the table of `counted` (this league or one of
    // its stages): the counted league's own win and draw points and points_rules apply.
    virtual std::uint8_t points_for_result(std::int32_t team, const FIXTURE& fixture, const LEAGUE& counted);
    std::uint8_t points_for_result(std::int32_t team, const FIXTURE& fixture) { return points_for_result(team, fixture, *this); }
    virtual void settle_positions();
    virtual int has_promotion_places();
    virtual int has_relegation_places();
    virtual void get_team_list(std::vector<std::int32_t>& teams);
    virtual void record_final_positions();
    virtual std::uint8_t get_fixture_slot(std::int32_t team);
    virtual void set_fixture_slot(std::int32_t team, std::uint8_t number);
    virtual void promote_and_relegate(int mode);
    // Whether a stage's table starts from an earlier phase's record (wins, draws, losses, goals and points
    // carried, no games): its rows then add up only with that record, which the table does not keep.
    virtual bool carries_earlier_record(int /*stage*/) const { return false; }
    // Whether a stage's place is planned to stay empty (no stage object): the save then holds it as empty
    // without a report.
    virtual bool stage_planned_empty(int /*stage*/) const { return false; }

    std::span<const LEAGUE_TABLE_ROW> table_rows() const override;

    // The league's stage at an index (null when it is none or not a league).
    LEAGUE* league_stage(int index) const;

};

// The calendar's order: compares two rows by year offset, then day of the year.
int compare_match_day_dates(const LEAGUE_MATCH_DAY& a, const LEAGUE_MATCH_DAY& b);
