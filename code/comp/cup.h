// The knock-out branch of the competition classes: a round table supplied by the concrete cup, the list of
// entrants, and one array of ties per round linked into a fixture tree. Each tie knows the tie of a later
// round its winner goes to and the earlier ties that feed its two slots.
//
// On this model the cup draws its rounds (cup_draw.cpp), creates the fixtures of drawn ties, takes played
// fixtures and decides ties with replays, two legs, extra time, penalties and away goals (cup_results.cpp,
// cup_decide.cpp), runs all of it from the daily call (cup_calendar.cpp) and keeps it in a state file
// (cup_file.cpp). CUP_STAGE (cup_stage.h) is the same machinery as one stage of a multi-stage competition.
//
// A concrete cup constructs CUP, sets record, season_year, stage_index -1, scope and running, tries
// load_from_disk(1); without a state it fills `entrants`, `prize_fund` and `round_table` (the round rows,
// written with the three set_round_... helpers), calls map_fixture_tree and creates its statistics.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "code/comp/comp.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/cup_round.h"

struct CLUB;
struct FIXTURE;

// Match rule flags of a cup fixture (the fixture's rule word) as the decisions read them.
inline constexpr std::int16_t cup_rule_penalties = 0x0001;
inline constexpr std::int16_t cup_rule_extra_time = 0x0002;
inline constexpr std::int16_t cup_rule_no_away_goals = 0x0004;
inline constexpr std::int16_t cup_rule_wins_system = 0x0010;
inline constexpr std::int16_t cup_rule_shootout = 0x0020;
inline constexpr std::int16_t cup_rule_home_through = 0x0800;
inline constexpr std::int16_t cup_rule_away_through = 0x1000;
inline constexpr std::int16_t cup_rule_points_system = 0x2000;
inline constexpr std::int16_t cup_rule_extra_time_away_goals = 0x4000;
// draw_flags bits.
inline constexpr std::int16_t cup_draw_better_seed_at_home = 1;
inline constexpr std::int16_t cup_draw_nations_apart = 4;
inline constexpr std::int16_t cup_draw_larger_seed_at_home = 8;
// The fixture's flag byte after the match rules (the high byte of its flag word).
inline constexpr std::uint8_t fixture_b_pairing = 0x01;
inline constexpr std::uint8_t fixture_u21_pairing = 0x02;
inline constexpr std::uint8_t fixture_replay_follows = 0x04;
inline constexpr std::uint8_t fixture_last_match_day = 0x08;
// Round codes.
inline constexpr std::int16_t round_semi_finals = 130;
inline constexpr std::int16_t round_third_place = 140;
inline constexpr std::int16_t round_final = 150;
// Tie states.
inline constexpr std::uint8_t tie_not_drawn = 0;
inline constexpr std::uint8_t tie_drawn = 1;
inline constexpr std::uint8_t tie_revealed = 2;
inline constexpr std::uint8_t tie_fixtures_made = 3;
// Decisions of decide_single_match and decide_two_legged_tie.
inline constexpr int decision_error = -1;
inline constexpr int decision_replay = 0;
inline constexpr int decision_home = 1;
inline constexpr int decision_away = 2;
inline constexpr int decision_first_leg = 3;
inline constexpr int decision_decider = 4;
// News types the cup sends.
inline constexpr std::int32_t cup_news_match_televised = 3;
inline constexpr std::int32_t cup_news_team_fate = 16;
inline constexpr std::int32_t cup_news_tie_drawn = 20;
inline constexpr std::int32_t cup_news_tie_drawn_open = 38;
inline constexpr std::int32_t cup_news_draw_today = 39;
// A round holds at most this many ties (tie indexes of a round fit in a signed byte).
inline constexpr int cup_max_ties = 127;

#pragma pack(push, 1)

// The ten result bytes of a played fixture, in the fixture's home and away terms; all 0xFF while unplayed.
struct CUP_MATCH_RESULT {
    std::uint8_t home_goals;
    std::uint8_t away_goals;
    std::uint8_t home_half;
    std::uint8_t away_half;
    std::uint8_t home_extra;     // after extra time, 0xFF none
    std::uint8_t away_extra;
    std::uint8_t home_penalties; // 0xFF none
    std::uint8_t away_penalties;
    std::uint8_t home_aggregate;
    std::uint8_t away_aggregate;
};
static_assert(sizeof(CUP_MATCH_RESULT) == 10);

// One tie of a round.
struct CUP_TIE {
    std::int16_t home_entrant;  // index in entrants; -1 undecided; -2 only while a draw runs
    std::int16_t away_entrant;
    std::int8_t home_outcome;
    std::int8_t away_outcome;
    std::int16_t next_tie;      // -1 none
    std::int16_t next_side;     // 1 home slot, 0 away slot
    std::int16_t home_feeder_tie;
    std::int16_t away_feeder_tie;
    std::int16_t home_feeder_round;
    std::int16_t away_feeder_round;
    std::int16_t next_round;
    CUP_MATCH_RESULT results[3];  // first match or leg; replay or second leg; second replay or decider
    std::int8_t extra_matches;
    std::int8_t second_leg_due;
    std::uint8_t state;
};
static_assert(sizeof(CUP_TIE) == 53);
static_assert(offsetof(CUP_TIE, next_tie) == 6 && offsetof(CUP_TIE, next_round) == 18);
static_assert(offsetof(CUP_TIE, results) == 20 && offsetof(CUP_TIE, extra_matches) == 50);
static_assert(offsetof(CUP_TIE, state) == 52);

// One item of a draw's working list.
struct CUP_DRAW_ITEM {
    std::int16_t entrant;        // -1 a blank: the slot waits for an earlier tie's winner
    std::int16_t feeder_round;   // -1 none
    std::int16_t feeder_tie;
    std::int8_t value;           // ordering value: the seed, or the nation's count in a nation draw
};
static_assert(sizeof(CUP_DRAW_ITEM) == 7);

#pragma pack(pop)

// The two sides of a tie, read and written by value (home nonzero: the home side).
inline std::int16_t tie_entrant(const CUP_TIE& t, int home) { return home ? t.home_entrant : t.away_entrant; }
inline std::int16_t tie_feeder_tie(const CUP_TIE& t, int home) { return home ? t.home_feeder_tie : t.away_feeder_tie; }
inline std::int16_t tie_feeder_round(const CUP_TIE& t, int home)
{
    return home ? t.home_feeder_round : t.away_feeder_round;
}
inline void set_tie_entrant(CUP_TIE& t, int home, std::int16_t v)
{
    if (home)
        t.home_entrant = v;
    else
        t.away_entrant = v;
}
inline void set_tie_feeder(CUP_TIE& t, int home, std::int16_t tie, std::int16_t round)
{
    if (home) {
        t.home_feeder_tie = tie;
        t.home_feeder_round = round;
    } else {
        t.away_feeder_tie = tie;
        t.away_feeder_round = round;
    }
}
// Swaps the two sides with their feeder ties and rounds.
inline void turn_round(CUP_TIE& t)
{
    const std::int16_t e = t.home_entrant, ft = t.home_feeder_tie, fr = t.home_feeder_round;
    t.home_entrant = t.away_entrant;
    t.home_feeder_tie = t.away_feeder_tie;
    t.home_feeder_round = t.away_feeder_round;
    t.away_entrant = e;
    t.away_feeder_tie = ft;
    t.away_feeder_round = fr;
}

// Comparators of entrants by seed (larger first, resp. smaller first); equal seeds by the clubs' reputation,
// lower first. Strict weak orders, for std::sort.
bool compare_entrants_seed_desc(const CUP_ENTRANT& a, const CUP_ENTRANT& b);
bool compare_entrants_seed_asc(const CUP_ENTRANT& a, const CUP_ENTRANT& b);
// Draw items by value, larger first; blank items (entrant -1) after every real one.
bool compare_draw_items(const CUP_DRAW_ITEM& a, const CUP_DRAW_ITEM& b);

// Round-row calendar helpers of the concrete cups. A weekday other than -1 moves the date to the nearest
// day with that weekday.
void set_round_draw_date(std::span<CUP_ROUND> rows, int row, int day_of_month, int month, int year_offset, int weekday,
                         int season_year);
void set_round_match_date(std::span<CUP_ROUND> rows, int row, int day_of_month, int month, int year_offset,
                          int weekday, int part_of_day, int season_year, std::int32_t venue);
// Slot 0..7, weekday -1..6, part of day -1..2, code -1..3; anything else stops the game.
void set_round_tv_slot(std::span<CUP_ROUND> rows, int row, int slot, int weekday, int part_of_day, int code,
                       std::int32_t venue);

class CUP : public COMP {
public:
    CUP();
    ~CUP() override;

    std::vector<CUP_ROUND> round_table;            // round_count rows, from the concrete cup's schedule
    std::vector<CUP_ENTRANT> entrants;             // team_count entrants, filled by the concrete cup
    std::int8_t current_round = 0;                 // the next round whose fixtures are to be made
    std::int8_t draw_round = 0;                    // the next round to be drawn
    std::vector<std::vector<CUP_TIE>> tie_table;   // one tie array per round
    std::uint8_t all_rounds_played = 0;
    // The saved game's version the state file is read for (files of versions below 253971 keep one
    // significant byte in two int32 fields).
    std::int32_t loaded_save_version = 254023;
    // 1: an entrant place still without a club when its tie is due gives the opponent a walkover (the national
    // cups, whose lists may come up short); 0: the draw waits day by day until the club is known. Set by the
    // concrete cup, not saved.
    std::uint8_t walkover_empty_places = 0;
    // The statistics this cup owns (`stats` points at them): made by the concrete cup or read back with the
    // state file. A stage keeps none; its matches go to its parent's.
    std::unique_ptr<COMP_STATS> own_stats;

    // COMP operations.
    int process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats) override;
    void start_new_season() override;
    bool is_completed(int include_stages, int second_flag) override;
    bool daily_update(const DATE& today, int evening) override;
    int load_from_disk(int flag) override;
    void save_to_disk(int flag) override;
    void record_winners() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int setup_rules() override;
    int report_team_fate(CLUB* team, int fate, int stage, const FIXTURE* fixture, MATCH_STATS_BLOCK* match_stats) override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    std::uint8_t get_match_importance(const FIXTURE& fixture, int side, std::uint8_t* out) override;
    void rank_teams() override;
    int has_team(const CLUB* team) override;
    int predict_team_outcome(const CLUB* team) override;
    std::span<const CUP_ENTRANT> cup_entrants() const override;
    int current_cup_round() const override;
    std::int16_t cup_round_code(int round) const override;
    bool cup_round_has_entrant(int round, int entrant) const override;

    // The four operations every cup adds.
    // The club whose division record closes with the lower value; null when equal.
    virtual const CLUB* better_seeded_team(const CLUB* a, const CLUB* b);
    // Allocates, resets and links the ties of every round: 1, or -1 after a report.
    virtual int map_fixture_tree();
    virtual int decide_single_match(FIXTURE& fixture);
    virtual int decide_two_legged_tie(CUP_TIE& tie, FIXTURE& fixture);

    // The draw.
    int make_draw(int round);
    void randomize_round_teams(int round);
    void sort_round_teams(int round);
    void check_round_teams_for_nation(int round);
    void set_home_sides(int round, int tie);
    void separate_shared_grounds(int round);
    // The positions rank_teams hands out: (club id, position) pairs, strongest clubs first.
    std::vector<std::pair<std::int32_t, int>> initial_positions();

    // Results.
    int find_tie(const FIXTURE* fixture);
    void record_tie_outcome(int entrant, int round);
    void set_second_leg_rules(FIXTURE& second_leg, const CUP_TIE& tie);
    void pay_round_prize_money(int winner, int loser, int round, const FIXTURE& fixture);
    // A tie of known entrants of which one (or both) has no club: the other goes on without a match. 1 when
    // it was given, 0 when the tie has two clubs or a side still to come.
    int give_walkover(int round, int tie);

    // The calendar.
    int schedule_round(int round);
    int create_tie_fixtures(int round, int tie, int first);
    void report_awaiting_opponent(int round, int tie);
    void spread_round_fixtures(const DATE& match_date, int round);
    void relabel_two_legged_fixtures(int round, std::int32_t club_a, std::int32_t club_b);
    void report_semi_finalists();

    // Queries of the information screens.
    FIXTURE* find_tie_fixture(int round, int tie);
    int get_tie_side_teams(int round, int tie, int side, std::vector<std::int16_t>& out);
    // The possible teams (entrant indexes) of a tie's home side (home nonzero) or away side: the side's own
    // entrant, or the entrants of the earlier ties that feed it; their number.
    int get_tie_candidates(int round, int tie, int home, std::vector<std::int16_t>& out);
    // Reveals the next team of the round's draw (tie -1: the first tie not complete; flag 1): a drawn tie
    // shows its home side, a tie whose home side is shown gets its away side and its fixture, whose news goes
    // to both sides' managers. 0 when nothing is left to reveal, and always for a final or a third-place
    // play-off, which are never drawn.
    int reveal_draw_step(int round, int tie, int flag);

    // The state file: the bytes after the shared head, and their reading. read_state answers 1 when the
    // state was taken, 0 after a report when the bytes are damaged (the cup is then unchanged).
    void save_cup_to_disk(int flag);
    std::vector<std::uint8_t> write_state();
    int read_state(std::span<const std::uint8_t> bytes);

    // Helpers shared by the cup's files.
    CLUB* entrant_club(int entrant) const;
    std::int32_t entrant_club_id(int entrant) const;
    int entrant_of_club(std::int32_t club_id) const;
    DATE round_draw_date(int round) const;
    DATE round_match_date(int round) const;
    void set_round_draw_date_to(int round, const DATE& date);
    // Sum of new_entrant_count over rows 0..last (the entrants that count for completion).
    int counted_entrants(int last_row) const;
    bool has_third_place_row() const;
    bool round_valid(int round) const { return round >= 0 && round < static_cast<int>(round_table.size()); }
    // Whether this object is still the competition's entry in the registry (a stage asks its parent's).
    bool still_registered() const;
    // The fixture of tie j of round X, built from the round's row (without its date).
    FIXTURE build_tie_fixture(int round, int tie, std::int8_t stage);

protected:
    // The shared draw phases.
    std::vector<CUP_DRAW_ITEM> collect_draw_items(int round);
    // 0 when no slot was found (the draw ends), 1 placed, 2 placed once the nation rule was dropped.
    int place_draw_item(int round, const CUP_DRAW_ITEM& item, bool& second_pass, bool nation_rule);
    // Turns a tie round and tells its feeding ties which slot their winners now take.
    void turn_tie_round(CUP_TIE& tie);
    void postpone_draw(int round);
    bool round_has_undecided_entrant(int round) const;
    // Settling a finished or shared tie.
    int take_decided_tie(CUP_TIE& tie, int round, int decision, FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats);
    int create_replay(CUP_TIE& tie, int round, FIXTURE& fixture);
    int create_decider(CUP_TIE& tie, int round, FIXTURE& fixture);
    int share_or_refuse_draw(CUP_TIE& tie, int round);
    // The tie the winner of `tie` goes on to; null after a report when the tie's link leads outside the table.
    CUP_TIE* linked_tie(const CUP_TIE& tie);
    // The third-place play-off's tie that the loser of a semi-final of `round` takes when its winner goes to tie
    // `final_tie` of the final; null when the cup has no play-off or `round` holds no semi-finals.
    CUP_TIE* third_place_tie(int round, int final_tie);
    void create_next_tie_fixtures(int round, int tie, std::int8_t stage);
    void send_tie_drawn_news(const FIXTURE& fixture, int round);
    void update_all_played();
    // The tree with a cup's rules, or with a stage's (rows may be empty; ties are linked in index order, the
    // home slot first, and new entrants fill the ties in order).
    int build_tree(bool stage_rules);
    int link_tree(bool stage_rules);
    int place_new_entrants(bool stage_rules);
    void compute_loser_places();
};

// Outcome codes written by the decisions: negative values are points-system codes.
inline constexpr std::int8_t outcome_first_leg_winner = 1;
inline constexpr std::int8_t outcome_wins_system = 2;
inline constexpr std::int8_t outcome_extra_time = 3;
inline constexpr std::int8_t outcome_penalties = 4;
inline constexpr std::int8_t outcome_shootout = 5;
inline constexpr std::int8_t outcome_away_goals = 6;
inline constexpr std::int8_t outcome_by_rule = 8;
