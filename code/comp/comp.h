// The competition base class: what every league, cup, stage and reserve competition has in common, and the
// table of virtual operations through which the game drives a competition without knowing its class.
//
// Concrete competitions derive from CUP or LEAGUE and override a handful of operations. A competition is
// constructed by its nation's creator (key_nation.h), loads its state file or sets up a new season, and is
// entered in the registry by competition id (comp_objects.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/date.h"

struct CLUB;
struct CLUB_COMP;
struct FIXTURE;
struct MATCH_STATS_BLOCK;
struct COMP_SCHEDULE;
struct CUP_ENTRANT;
struct LEAGUE_TABLE_ROW;
class COMP_STATS;
class COMP_TEXT;
struct NEWS_ITEM;

#pragma pack(push, 1)

// One entry of a competition's kept list of teams with a value (qualifier and seeding lists).
struct TEAM_VALUE {
    std::int32_t team;  // club id, -1 none
    std::int16_t value;
};
static_assert(sizeof(TEAM_VALUE) == 6);

// One team's line in the table of points averages of a league that relegates by average over three seasons.
struct POINTS_AVERAGE {
    std::int32_t team;  // club id, -1 = free entry
    float average;      // points of the three seasons over games of the three seasons; 0 without games
    std::int16_t seasons_counted;
    std::int16_t points_two_seasons_ago;
    std::int8_t games_two_seasons_ago;
    std::int16_t points_last_season;
    std::int8_t games_last_season;
    std::int16_t points_this_season;
    std::int8_t games_this_season;
};
static_assert(sizeof(POINTS_AVERAGE) == 19);
static_assert(offsetof(POINTS_AVERAGE, seasons_counted) == 8 && offsetof(POINTS_AVERAGE, games_two_seasons_ago) == 12);
static_assert(offsetof(POINTS_AVERAGE, points_last_season) == 13 && offsetof(POINTS_AVERAGE, points_this_season) == 16);

// One date of a competition's schedule, as listed by COMP::get_fixture_dates.
struct COMP_DATE_ENTRY {
    std::int32_t stage;       // stage index, -1 the competition itself
    std::int32_t row;         // row index in that stage's schedule
    std::int32_t comp_id;
    std::int16_t day;         // day of year
    std::int16_t year;
    std::int16_t stage_code;  // the round code the stage's schedule reports
    std::int16_t round_code;  // 0 for league match days; a cup row's code, + 3 first leg, + 4 second leg
};
static_assert(sizeof(COMP_DATE_ENTRY) == 20);
static_assert(offsetof(COMP_DATE_ENTRY, day) == 12 && offsetof(COMP_DATE_ENTRY, round_code) == 18);

#pragma pack(pop)

// Competition scopes and kinds.
inline constexpr std::uint8_t comp_scope_domestic = 1;
inline constexpr std::uint8_t comp_scope_international = 2;
inline constexpr std::uint8_t comp_scope_national_teams = 4;
inline constexpr std::uint8_t comp_kind_cup = 1;
inline constexpr std::uint8_t comp_kind_league = 2;
inline constexpr std::uint8_t no_ruling_body = 255;
inline constexpr std::size_t state_file_name_size = 80;

class COMP {
public:
    COMP() = default;
    virtual ~COMP();
    COMP(const COMP&) = delete;
    COMP& operator=(const COMP&) = delete;

    CLUB_COMP* record = nullptr;       // the competition's database record (its id is the competition id)
    COMP_STATS* stats = nullptr;       // the statistics, created and destroyed by the concrete competition
    std::vector<std::unique_ptr<COMP>> stages;  // stage_count places, the first last_stage + 1 in use
    std::unique_ptr<COMP> aux_object;  // a run-time object of the concrete competition; not saved
    std::vector<TEAM_VALUE> team_values;          // all places are saved; team_value_count in use
    std::vector<POINTS_AVERAGE> points_averages;  // relegation by average
    std::int32_t parent_id = -1;       // the competition above this one in its chain, -1 at the top
    std::int32_t next_id = -1;         // the next competition of the chain (the division below), -1 at the end
    std::int32_t venue_stadium_id = -1;  // every match at this stadium; -1 at the home team's ground
    std::int32_t prize_fund = 0;
    std::int32_t stage_count = 0;
    std::int32_t last_stage = -1;
    std::int16_t team_value_count = 0;
    std::int16_t round_code = 0;
    std::int16_t round_count = 0;
    std::int16_t team_count = 0;
    std::int16_t season_year = 0;
    std::uint8_t scope = comp_scope_domestic;
    std::uint8_t kind = 0;             // CUP sets 1, LEAGUE 2
    std::int8_t stage_index = -1;      // -1 for a top-level competition
    std::int32_t running = 1;          // 1 while the current season is under way
    std::uint8_t substitutes = 5;
    std::uint8_t substitutions = 3;
    std::uint8_t state_byte = 0;
    std::int32_t season_closed = 0;
    std::uint8_t ruling_body = no_ruling_body;
    std::uint8_t importance = 20;
    std::uint8_t options = 0;          // bit 2: squad numbers at season start
    char state_file[state_file_name_size] = {};

    // The competition id (the record's id), -1 without a record.
    std::int32_t id() const;

    // The virtual operations, with the base bodies.
    virtual int process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats);
    virtual void start_new_season();
    virtual bool is_completed(int include_stages, int second_flag);
    virtual bool daily_update(const DATE& today, int evening);
    // Reads the state file: nonzero when a state was read.
    virtual int load_from_disk(int flag);
    virtual void save_to_disk(int flag);
    // The concrete competition's own block of the state file, read from the reader's position on (nonzero
    // when read; negative when the bytes are short or out of range, which refuses the whole state) or
    // appended to the bytes being written.
    virtual int load_extra_from_disk(std::span<const std::uint8_t>& rest);
    virtual void save_extra_to_disk(std::vector<std::uint8_t>& out);
    virtual void next_stage();
    virtual int defer_new_season();
    virtual void record_winners();
    virtual void update_points_average(int season_end);
    virtual void get_stage_caption(char* buffer, int length, std::int16_t stage_round_code, std::int16_t round,
                                   int caption_kind, const CLUB* team);
    // Fills the schedule of the competition (-1) or of a stage; false when it has none.
    virtual bool create_schedule(int stage, COMP_SCHEDULE& schedule);
    virtual int report_team_fate(CLUB* team, int fate, int stage, const FIXTURE* fixture, MATCH_STATS_BLOCK* match_stats);
    virtual int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind,
                                     const FIXTURE* fixture, MATCH_STATS_BLOCK* match_stats);
    virtual void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round,
                                    const FIXTURE* fixture, std::int16_t next_round, std::int32_t value,
                                    int performance, int full_text, COMP_TEXT& text);
    virtual char* get_team_division_text(char* destination, const CLUB* team, int stage);
    virtual std::uint8_t history_places();
    virtual std::uint8_t get_match_importance(const FIXTURE& fixture, int side, std::uint8_t* out);
    // Appends the teams of the competition and its stages, each once; their number.
    virtual std::int16_t get_all_teams(std::vector<CLUB*>& teams, int ignored);
    virtual void rank_teams();
    virtual bool is_original_fixture(const FIXTURE& fixture, int ignored);
    virtual int is_playable(const FIXTURE& fixture);
    virtual void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                                     std::uint8_t worst);
    virtual void spare_hook(COMP* comp);
    virtual std::int16_t get_qualifier_score(const CLUB* team);
    // The side's performance band at the end: 0 as expected, -1 (to -3) below it, 1 (to 3) above it.
    virtual std::int8_t get_qualifier_band(const CLUB* team);
    // The end of the competition: each national side's association judges its manager by the side's band.
    void assess_national_managers();
    virtual const CLUB_COMP* get_qualification_target();
    virtual void apply_match_rules(FIXTURE& fixture);
    virtual int has_team(const CLUB* team) = 0;
    virtual int predict_team_outcome(const CLUB* team) = 0;
    virtual int has_host_nation();
    virtual int setup_rules();

    // What the base operations read of a stage; CUP and LEAGUE answer for their own tables. The defaults are
    // those of a competition that holds neither entrants nor a table.
    // The team_count entrants of a cup (empty for other competitions).
    virtual std::span<const CUP_ENTRANT> cup_entrants() const;
    // The team_count rows of a league table (empty for other competitions).
    virtual std::span<const LEAGUE_TABLE_ROW> table_rows() const;
    // A cup's current round (the next whose fixtures are to be made); -1 for other competitions.
    virtual int current_cup_round() const;
    // The round code of a row of a cup's round table; 0 outside the table or for other competitions.
    virtual std::int16_t cup_round_code(int round) const;
    // Whether a tie of the cup's round has the entrant (an index into cup_entrants) at home or away.
    virtual bool cup_round_has_entrant(int round, int entrant) const;

    // Base operations.
    // The competition itself for -1, stage 0 to last_stage; another index is reported and gives null.
    COMP* get_stage(int index);
    // The stage a competition screen shows first: the first stage not yet completed (a cup stage that has
    // not begun gives way to the stage before it), walked back to the first group of its run of groups.
    COMP* get_current_stage();
    // The first stage of the run of group stages that holds the stage; its own index for a stage that is not
    // a group; an index outside -1 to last_stage is reported and given back.
    int get_group_start(int index);
    // 1 when the round counts as reached in the stage: every league stage; in a cup stage a round before the
    // current one, or the current one when that is a closing third-place play-off. 0 above last_stage.
    int round_reached(int stage, int round);
    // How far the team came: its stage's round code, the round code of its last tie and its place (a cup
    // entrant's place or a league row's fate). Outputs that the walk does not reach keep their values.
    void find_team_progress(const CLUB* team, std::int16_t* stage_code, std::int16_t* round_code, std::uint8_t* place);
    // Every date of the competition's schedule and of every planned stage, in date order (the list grows as
    // far as it needs); empty when there are none.
    std::vector<COMP_DATE_ENTRY> get_fixture_dates();
    // Whether the team takes part in the competition or one of its stages.
    bool find_team(const CLUB* team);
    // 1 while the team can still change its position in the competition.
    int team_still_competing(const CLUB* team);
    // The date of the competition's first round or match day; DATE's default without a schedule.
    DATE& get_start_date(DATE& date);
    // get_match_importance of the stage that played the fixture.
    std::uint8_t get_fixture_importance(const FIXTURE& fixture, int side, std::uint8_t* out);
    // A team's three outcome codes in the competition's statistics; false when the statistics do not keep
    // the team (nothing is stored or read then).
    bool set_team_outcome_codes(const CLUB* team, std::uint8_t expected, std::uint8_t best, std::uint8_t worst);
    bool get_team_outcome_codes(const CLUB* team, std::uint8_t codes[3]) const;

    // Whether this competition, the top of its chain, and every competition down the chain are completed.
    // A chain that names a competition without an object, or that runs in a circle, is reported and is not
    // completed.
    bool chain_completed();

    // State files. Builds state_file: the record's name with '/' and '.' made '_', then "_<id>.tmp" with a
    // nonzero flag, "_<season year>.tmp" with flag 0. False (name unchanged) with flag 0 while the
    // competition is not running, or without a record.
    bool make_state_file_name(int flag);
    // The state file's path in the temporary folder.
    const char* state_file_path() const;
    // Writes the bytes as the state file (safely: a temporary name, then the file's name); false after an
    // error report when it cannot be written, or without a report when flag 0 finds the competition not
    // running.
    bool write_state_file(int flag, std::span<const std::uint8_t> bytes);
    // Saves the state file through save_to_disk: 0 when a write of it failed (reported), else 1.
    int save_state(int flag);
    // Set by a state file that could not be written during save_state.
    bool state_save_failed = false;
    // Reads the whole state file: 1 when read, 0 when there is none (no error), -1 after an error report.
    int read_state_file(int flag, std::vector<std::uint8_t>& bytes);

    // The base class's news: prize money (type 26), television money (type 31) and a forced move between
    // divisions (type 35), and their texts, which the news renderer asks for with (item, mode 0 headline or
    // any other mode body, text). The senders return the delivery's result, 0 when nothing was sent; the
    // prize-money sender returns 50 x the club's reputation when the amount stays below it.
    int add_prize_money_news(const CLUB* club, std::int64_t amount, int place, std::int16_t round,
                             const FIXTURE* fixture, int award_kind);
    void compose_prize_money_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    int add_tv_money_news(const CLUB* club, std::int32_t amount);
    void compose_tv_money_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
    // Reason 1: relegated with the other club (its parent) from the other competition; 2: promotion cancelled
    // for a stadium too small. Without a club: an error report, nothing sent.
    int add_forced_move_news(const CLUB_COMP* other_comp, const CLUB* club, const CLUB* other_club, int reason);
    void compose_forced_move_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text);
};

// Sort orders of the base operations: negative, 0 or positive as for a sort, with every tie broken so the
// order is total.
// Dates by year and day, the competition of higher reputation first, then by fixture name, competition id,
// stage and row.
int compare_date_entries(const COMP_DATE_ENTRY& a, const COMP_DATE_ENTRY& b);
// Higher average first, then lower team id.
int compare_points_averages(const POINTS_AVERAGE& a, const POINTS_AVERAGE& b);
// More points in the season slot (0 two seasons ago, 1 last season, 2 this season) first, then lower team
// id; with a slot outside 0 to 2 only the team ids order.
int compare_season_points(const POINTS_AVERAGE& a, const POINTS_AVERAGE& b, int season_slot);
