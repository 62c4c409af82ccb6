// A league division written as a row of values, and the one league class that runs any row.
//
// A nation's file lists its divisions as DIVISION_ROW values: the division's record and its neighbours in the
// chain, the ruling body, clubs, meetings, the places up and down with their play-offs, points, tie-breaks,
// substitutes, money and the calendar in the league notation. What a division does that no value says (a
// calendar that moves with the year, a chain head's own exchange of clubs) is a hook of the row; a division
// whose rules reach into the league's own steps derives from TABLE_LEAGUE and is made by the row's `make`.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "code/comp/comp_stats.h"
#include "code/comp/league.h"
#include "code/comp/leagues/national_league.h"

struct CLUB_COMP;
struct COMP_SCHEDULE;
struct FATE_RULES;
class TABLE_LEAGUE;

// What a division does when its own division does not hold exactly its number of clubs.
enum class CLUB_SHORTAGE : std::uint8_t {
    fails,           // fewer clubs fail the set-teams step; the merit pot is paid even when it is 0 a place
    plays_with_found,  // plays with the clubs it finds (at least two); money only when there is some
    drops_surplus,   // as plays_with_found, and a club beyond its places drops to the surplus level
};

struct DIVISION_ROW {
    const char* stem = nullptr;
    // The index globals naming the division's record and its neighbours (null: none).
    const std::int32_t* record = nullptr;
    const std::int32_t* above = nullptr;
    const std::int32_t* below = nullptr;
    // The division below joins the chain only when the nation plays its lower levels.
    bool below_with_lower_levels = false;
    std::uint8_t ruling_body = 0;
    int clubs = 0;
    // Groups of `clubs` each that the division plays in; the places up and down are each group's.
    int groups = 1;
    int meetings = 2;
    int up = 0;
    int up_playoff = 0;
    // Clubs that go up through a play-off among the division's own play-off places (0: those places meet the
    // play-off places of the division above).
    int up_by_own_playoff = 0;
    int down_playoff = 0;
    int down = 0;
    // The places down when the division below is not played (below_with_lower_levels; -1: `down`).
    int down_without_below = -1;
    std::uint8_t win_points = 3;
    std::uint8_t draw_points = 1;
    std::array<std::uint8_t, 4> tie_breaks = {tie_break_goal_difference, tie_break_goals_for, tie_break_wins, 0};
    int substitutes = 3;
    int substitutions = 3;
    bool squad_numbers = true;
    std::int32_t merit_per_place = 0;
    std::int32_t tv_money = 0;
    // The television money while the game year is 1999 or earlier (-1: `tv_money`).
    std::int32_t tv_money_before_2000 = -1;
    // The stadium a club needs to play in the division (-1: none).
    std::int16_t required_capacity = -1;
    std::int16_t required_seats = -1;
    // The prizes of a title play-off or final after the table.
    std::int32_t winner_prize = 0;
    std::int32_t loser_prize = 0;
    CLUB_SHORTAGE shortage = CLUB_SHORTAGE::plays_with_found;
    // Where a club beyond the places drops (drops_surplus; null: it stays unplayed).
    const std::int32_t* surplus_level = nullptr;
    // Rounds are played in calendar order, one a row (a league flag).
    bool consecutive_rounds = false;
    // The result-array length is worked out again each season (else it is kept from the first).
    bool recount_games = false;
    // Each season's table flags (-1: as the other values leave them), merit mode (-1: likewise) and stages
    // planned (0: none).
    std::int16_t league_flags = -1;
    std::int8_t merit_mode = -1;
    int planned_stages = 0;
    // The calendar in the league notation: `calendar` every season, then `calendar_even` or `calendar_odd` by
    // the parity of the season year, then the holiday rows, then `calendar_after`; rows that weekday moves put
    // on one day are separated unless told not to.
    const char* calendar_defaults = "Su pm []";
    std::int16_t calendar_caption = 0;
    // The rows of the calendar when it has more than the rounds (0: one a round); the last ones stay empty.
    int calendar_days = 0;
    const char* calendar = nullptr;
    const char* calendar_even = nullptr;
    const char* calendar_odd = nullptr;
    // The holiday rows, chosen by the day of the month on which row `holiday_key_row` falls: the variant of
    // that day less `holiday_first_day`, or after a report the fallback when there is no such variant.
    int holiday_key_row = -1;
    int holiday_first_day = 0;
    std::span<const char* const> holiday_variants = {};
    const char* holiday_fallback = nullptr;
    const char* calendar_after = nullptr;
    bool separate_days = true;
    // The calendar the division answers for its stage 0, in the notation with the row's defaults (null: none).
    const char* stage_calendar = nullptr;
    std::int16_t stage_caption = 0;
    // The division's knock-out stages (its play-offs and finals): each listed stage is played on its rounds.
    std::span<const KNOCKOUT_STAGE> knockout_stages = {};
    // Whose winners the season's history records: the division's table, or stage `winners_stage`'s own record
    // (a final or play-off that records itself), or the winner and runner-up of that knock-out stage under the
    // division's name.
    enum class WINNERS : std::uint8_t { table, stage_records, stage_final };
    WINNERS winners = WINNERS::table;
    int winners_stage = -1;

    // Hooks, each optional.
    // The calendar when the notation alone cannot say it; replaces the row's calendar.
    bool (*schedule)(TABLE_LEAGUE& league, COMP_SCHEDULE& schedule) = nullptr;
    // The calendar of a stage (0 up) that neither the stage calendar nor the knock-out stages give; false for a
    // stage the division does not play.
    bool (*stage_schedule)(TABLE_LEAGUE& league, int stage, COMP_SCHEDULE& schedule) = nullptr;
    // The season change of a chain head (the row's league has no division above it).
    void (*season_change)(TABLE_LEAGUE& league) = nullptr;
    // The division's own class, for rules that reach into the league's steps.
    std::unique_ptr<TABLE_LEAGUE> (*make)(const DIVISION_ROW& row, std::int16_t season_year,
                                          CLUB_COMP* record) = nullptr;

    // Hooks of a division's own steps, each optional.
    // The settings the values cannot say (a season's own, or a link only code can make): run after the values,
    // before the calendar is taken.
    void (*season_rules)(TABLE_LEAGUE& league) = nullptr;
    // The set-teams step when the shortage rule cannot say it; replaces it.
    int (*set_teams)(TABLE_LEAGUE& league) = nullptr;
    // The division's places up are not its counts: the chain head's own exchange moves its clubs up.
    bool places_by_exchange = false;

    // How the division's places meet its neighbours' (read by no league step).
    // Clubs that go down through a play-out among the division's own play-out places (0: its places down by
    // play-off meet the play-off places of the division below).
    int down_by_own_playoff = 0;
    // The division is a group of the level of the division above it in the chain (the chain walks through a
    // level's groups one after another): the places of the level's groups together meet the next level's.
    bool same_level_as_above = false;
    // The level's groups send clubs to one play-off with the play-off clubs of the division above, which decides
    // as many places as that division's places down by play-off.
    bool shares_playoff_above = false;
    // The clubs the level's groups send up through one play-off of their own, which their play-off places meet
    // (0: each group's counts say the places up).
    int level_up_by_own_playoff = 0;
    // Places down that the division's table does not give (a later phase's table or the points averages decide
    // them), and of those the places that meet the play-off places of the division below.
    int down_outside_table = 0;
    int down_playoff_outside_table = 0;
    // Places up that the division's table does not give (its own knock-out, or play-offs against clubs of the
    // division above), and of those the places that meet the play-off places of the division above.
    int up_outside_table = 0;
    int up_playoff_outside_table = 0;

    // One season of another size (0: none): that season the division has `other_season_clubs` clubs and
    // `other_season_down` places down, and its calendar also takes the rows written in braces.
    std::int16_t other_season = 0;
    int other_season_clubs = 0;
    int other_season_down = 0;
    // The table's places that a play-off decides, for the clubs' outcome codes: a best place among them counts as
    // `best_as` (where the play-off can lift a club), a worst place as `worst_as` (where it can drop it).
    struct PLAYOFF_PLACES {
        std::uint8_t first = 0;  // 0: none
        std::uint8_t last = 0;
        std::uint8_t best_as = 0;
        std::uint8_t worst_as = 0;
    } outcome_playoff = {};
    // How the division's own stages (its play-offs) settle its clubs' fates (null: as any league).
    const FATE_RULES* fates = nullptr;

    // The clubs of a season.
    int clubs_in(int season) const { return other_season != 0 && season == other_season ? other_season_clubs : clubs; }
    // Match days a season: every club meets every other `meetings` times (a bye a round with an odd count),
    // unless the calendar has more rows.
    int match_days(int season = 0) const
    {
        const int n = clubs_in(season);
        return calendar_days > 0 ? calendar_days : (n - 1 + n % 2) * meetings;
    }
};

// A club's fate as the news asks for its text.
struct FATE_ASK {
    std::int32_t team;
    int fate;
    int stage;
    // The value recorded with the news (a play-off club's own division, where the play-off records it).
    std::int32_t value;
    // The match that decided the fate; null for a place in a table.
    const FIXTURE* fixture;
    bool full_text;  // the full sentence, else the headline
};

// How a division words a club's fate: the competition's standard text, none, or a pattern naming the club (and
// then the competition by its name or its short name).
struct FATE_TEXT {
    enum class HOW : std::uint8_t { standard, none, club, club_and_name, club_and_short_name };
    HOW how = HOW::standard;
    const char* pattern = nullptr;

    static FATE_TEXT standard() { return {}; }
    static FATE_TEXT none() { return {HOW::none, nullptr}; }
    static FATE_TEXT club(const char* pattern) { return {HOW::club, pattern}; }
    static FATE_TEXT club_and_name(const char* pattern) { return {HOW::club_and_name, pattern}; }
    static FATE_TEXT club_and_short_name(const char* pattern) { return {HOW::club_and_short_name, pattern}; }
};

// A division's own fate rules: the staff records of a fate, the text of a fate and the outcome codes, each
// optional (null: the league's own step, which a rule may call: LEAGUE::update_staff_records, the standard text,
// TABLE_LEAGUE::row_team_outcome).
struct FATE_RULES {
    int (*staff_records)(TABLE_LEAGUE& league, CLUB* team, int fate, int stage, std::uint8_t* addressee_kind,
                         const FIXTURE* fixture, MATCH_STATS_BLOCK* match_stats) = nullptr;
    FATE_TEXT (*text)(const TABLE_LEAGUE& league, const FATE_ASK& ask) = nullptr;
    void (*outcome)(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                    std::uint8_t worst) = nullptr;
    // The whole text of a club's fate, for a division whose wording no FATE_TEXT says (another competition
    // named, a cup result's own sentence, a text chosen by the recorded value); replaces `text`.
    void (*describe)(TABLE_LEAGUE& league, std::int32_t team, int fate, int stage, std::int16_t round,
                     const FIXTURE* fixture, std::int16_t next_round, std::int32_t value, int performance,
                     int full_text, COMP_TEXT& text) = nullptr;
};

// The fate of a club that qualified for a championship group.
FATE_TEXT championship_group_text(bool full_text);
// The headline of a play-off's winner against a club of the division above: a club of that division avoids
// relegation, the other wins promotion.
const char* playoff_winner_headline(bool upper_club);
// The headline of that play-off's loser: a club of the division above is relegated, the other misses out.
const char* playoff_loser_headline(bool upper_club);

class TABLE_LEAGUE : public LEAGUE {
public:
    // Writes the text of a club's fate as fate_text words it.
    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override;
    // The staff records of a fate: the row's fate rule, else the league's.
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    // The outcome codes: the row's fate rule, else row_team_outcome.
    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                             std::uint8_t worst) override;
    // The outcome codes, a best or worst place among the row's play-off places counted as the row says.
    void row_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best, std::uint8_t worst);
    // The wording of a club's fate under the division's own rules: the row's fate rule, else the standard text
    // unless a division says otherwise.
    virtual FATE_TEXT fate_text(const FATE_ASK& ask) const;
    TABLE_LEAGUE(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);
    ~TABLE_LEAGUE() override;

    int setup_rules() override;
    // The calendar of the season (-1) or of a stage, as the row gives it.
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    // The season's winners as the row names them.
    void record_winners() override;
    // The set-teams step: fills the table and pays the season's money; 0 when the allocation fails or fewer
    // clubs than the number of teams are found.
    virtual int set_teams();
    // The season change of the division: the row's hook for a chain head, else that of a lower division (the
    // top division of its chain calls it after the exchange).
    void start_new_season() override;
    // Links the level below (lower_level) into the chain once a league object plays it, then the day.
    bool daily_update(const DATE& today, int evening) override;
    // A division short of clubs plays with those it finds (reported once); with fewer than two it plays nobody
    // and counts as completed, so the chain above it still rolls.
    bool is_completed(int include_stages, int process) override;

    const DIVISION_ROW& row() const { return row_; }
    // The row's settings (the calendar is not taken).
    void apply_row();
    // The calendar of the row's notation for the season (the hooks that add to a calendar start from it); false
    // (after a report) when it does not hold the row's match days, which fails the calendar it is part of.
    [[nodiscard]] bool row_schedule(COMP_SCHEDULE& schedule) const;
    // The set-teams step as the row says it.
    int take_row_clubs();
    // The television money of the season to every club.
    std::int32_t row_tv_money() const;

    // The set-teams step on a list of clubs: the table in list order, then (with clubs) the prize pot (per
    // place, prize mode 1; 0 none) and the television money (0 none). 1 when the table has clubs.
    int take_clubs(std::span<const std::int32_t> clubs, int wanted, std::int32_t prize_per_place = 0,
                   std::int32_t tv_money = 0);

    // Plans `count` stages: the stage count, and at least as many places in the stage list.
    void plan_stages(int count);

    // The steps a season-change hook runs.
    // Destroys the league's stages; the last stage index becomes -1.
    void drop_stages();
    // The first step of a new season: frees the table and calendar, closes the statistics, adds a year and clears
    // the completion, merit and closing marks.
    void clear_season();
    // The new season of this league: clear_season, then settings, set-teams, fixtures and table sort (the first
    // failure is reported: false) and the ranking.
    bool renew_season();
    // The close of a season change: the managers' review and the officials' replacements.
    void finish_season_change();
    // start_new_season of every division below this one, top down (a broken chain is reported).
    void start_lower_divisions();
    // The season change of a chain head: clears the completion mark, runs the exchange (promote_and_relegate
    // with the mode, then the nation's own steps), rebuilds this league, lets `lower` (or the chain walk when
    // empty) roll the divisions below, then ranks, reviews the managers and replaces retired officials.
    void head_season_change(int exchange_mode, const std::function<void()>& exchange_steps = {},
                            const std::function<void()>& lower = {});

    bool loaded = false;  // restored from the state file
    bool short_of_clubs = false;
    // The clubs dropped from this division by its last set-teams step.
    int surplus_dropped = 0;
    // A level below that joins the chain when a league object plays it (-1 none).
    std::int32_t lower_level = -1;
    // False for a level that is never played (a placeholder entered under a level's id): no division above
    // takes it into its chain, which would then never complete.
    virtual bool joins_chain() const { return true; }

protected:
    // For a derived class: the row's values are in place, the season is not yet opened (call open_season).
    explicit TABLE_LEAGUE(const DIVISION_ROW& row);

    // Construction after the constructor's own values: restores the league from its state file or builds the
    // season new. The league always remains; a failing step is reported and skips the rest.
    void open_season(std::int16_t season_year, CLUB_COMP* record);
    // The first half of open_season: stores the season and record and restores the league from its state file;
    // true when it was restored (nothing is to be built), false with an empty stage array otherwise.
    bool restore_season(std::int16_t season_year, CLUB_COMP* record);
    // The second half: the new build (settings, set-teams, fixtures, table sort, statistics, ranking); false
    // after a report at the first step that fails. For a league with its own steps before or around the build.
    bool build_new();
    // The end of a season's build, given whether its fixtures were made (false after a report when they were
    // not or the table does not sort): the statistics (made when there are none) and the ranking.
    bool finish_build(bool fixtures_made);
    // Set-teams steps 1-3: the first `teams` clubs in database order whose division is this league; 0 when
    // fewer are found (those found stay in the table).
    int take_division_clubs(int teams);
    // Set-teams step 4: the merit pot (amount per place, merit mode 1) and the TV money to every club.
    void pay_season_money(std::int32_t merit_per_place, std::int32_t tv_per_club);
    // The league of a chain neighbour's id, null (after a report when the id is set) when it is not a league.
    static TABLE_LEAGUE* chain_league(std::int32_t comp_id);
    // The set-teams step on the first `wanted` clubs of the league's own division (national sides excluded).
    int fill_table(int wanted, std::int32_t prize_per_place, std::int32_t tv_money);
    // The calendar from create_schedule(-1) into the league, with its stage name code; 0 when there is none.
    int take_calendar();
    // Whether next_stage has a stage left to open; without one it is reported under the row's stem.
    bool stage_left_to_open() const;
    // The tie play-off's question, asked once the table is complete: `level` opens its one stage, else the
    // season closes on the table.
    void answer_tie_question(bool level);
    // The tie play-off is settled: no longer pending, the table's fates are given again and the season completes.
    void close_tie_question();
    // A decider's winner takes his place; once no decider is open the season closes on the table and the merit
    // money held back is paid. -1 (nothing to record for the club).
    int record_decider_winner(const CLUB* team, int fate, int stage, const FIXTURE* fixture);
    // The play-off against the division above (`upper_id`): true once that division, when played (`upper` set,
    // else null), has finished and settled its places; false while it still plays, or when no stage is left to
    // open (reported).
    bool upper_division_settled(std::int32_t upper_id, LEAGUE*& upper);
    // No play-off against the division above this season (reported under the name): no stage, and the play-off
    // fates of both tables become safe, so the tables stand.
    void close_without_upper_playoff(LEAGUE* upper, const char* name);
    // A knock-out stage as stage `index` (the last stage now) of the clubs, drawn on the rounds with the
    // stage's round code and the seeds (null: none), under its own tree rules with `own_tree` (else the
    // league's); its first round is scheduled at once.
    void start_knockout_stage(int index, std::span<const std::int32_t> clubs, std::span<const CUP_ROUND> rounds,
                              std::int16_t round_code, const std::int8_t* seeds = nullptr, int own_tree = 0);
    // The same on the rounds of create_schedule(index), under the round code (-1: the schedule's own).
    void schedule_knockout_stage(int index, std::span<const std::int32_t> clubs, std::int16_t round_code = -1,
                                 const std::int8_t* seeds = nullptr);
    // Meetings 2; points 3, 1, 2; no points rules; squad numbers; 3 substitutions.
    void set_common_rules();
    // Meetings, 3 and 1 points, league fixtures, tie-breaks goal difference, goals scored, wins; the four place
    // counts, the chain links, the substitutes named (3 substitutions) and the squad-number flag.
    void set_national_rules(int meetings, int promoted, int promotion_playoff, int relegation_playoff, int relegated,
                            std::int32_t above, std::int32_t below, int substitutes, bool squad_numbers = true);
    // The set-teams step: the first `wanted` clubs of the division in database order, then the money. A club
    // beyond `wanted` drops to `surplus_level` (reported); with no such level it stays where it is, unplayed.
    int take_division(int wanted, std::int32_t surplus_level = -1, std::int32_t prize_per_place = 0,
                      std::int32_t tv_money = 0);

    // New statistics of the league's own, in place of any it had.
    void make_own_statistics();

    std::unique_ptr<COMP_STATS> own_statistics_;

private:
    const DIVISION_ROW& row_;
};

// The league of a row: its own class when the row names one, else a TABLE_LEAGUE.
std::unique_ptr<TABLE_LEAGUE> make_division(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);
// The season change of a division alone: its final places are kept, no club moves, the season starts again.
void season_change_alone(TABLE_LEAGUE& league);
// The value of an index global of a row (-1 for none).
std::int32_t row_link(const std::int32_t* link);

// A row's `make` for a division's own class, built from the row, the season and the record.
template <class LEAGUE_CLASS>
std::unique_ptr<TABLE_LEAGUE> make_league(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<LEAGUE_CLASS>(row, season_year, record);
}
// The season change of a chain head whose divisions only exchange their clubs (promote_and_relegate in the
// mode), then each start their new season.
void exchange_season_change(TABLE_LEAGUE& top, int mode);
template <int mode>
void exchange_season_change(TABLE_LEAGUE& top)
{
    exchange_season_change(top, mode);
}
