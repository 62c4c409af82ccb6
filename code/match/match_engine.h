// The match engine: one match on a grid of 9 x 12 cells, its 40 match players and two team managers, on a
// clock of 1/11-minute ticks; or, in quick mode, a whole match simulated minute by minute in one step.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "code/match/match_manager.h"
#include "code/match/match_official.h"
#include "code/match/match_player.h"
#include "code/services/matchday.h"
#include "code/tactics/formation.h"

struct MATCH_FIXTURE;
class MATCH_EVENT_HANDLER;

inline constexpr int ticks_per_minute = 11;
inline constexpr int first_half_end = 495;
inline constexpr int second_half_end = 990;
inline constexpr int extra_first_half_end = 1155;
inline constexpr int extra_second_half_end = 1320;
inline constexpr int pitch_columns = 9;
inline constexpr int pitch_rows = 12;

// The last minute of the period that ends at the clock value.
constexpr int period_last_minute(int period_end)
{
    return period_end == first_half_end ? 45
           : period_end == second_half_end ? 90
           : period_end == extra_first_half_end ? 105
                                                 : 120;
}

// What step answers.
inline constexpr int step_played = 1;
inline constexpr int step_over = 2;
inline constexpr int step_interval = 4;
inline constexpr int step_abandoned = 8;

// The bearing from one cell to another, dx -8..8 and dy -11..11, in whole degrees clockwise from the
// direction of higher rows.
std::int16_t get_bearing(int dx, int dy);

#pragma pack(push, 1)
// A player's feeling about the match, noted before kick-off and handled after the final whistle.
struct PLAYER_REACTION {
    std::int32_t person;
    std::int32_t club;    // the club he plays for in this match
    std::int32_t value;   // 64, 0 or his contract's grievance flags
    std::int8_t captain;  // 1 for his side's captain on its sheet
    std::int8_t side;
    std::int8_t zero;
    std::int32_t unused;  // -1
    std::int16_t kind;    // 19 out of position, 30 unhappy, 5 wants games, 4 losing his place, 6 long-serving
    std::uint8_t spare[4];
};
#pragma pack(pop)
static_assert(sizeof(PLAYER_REACTION) == 25);

// The age a player feels for his place: younger in goal and at the back, older up front, and by stamina.
int effective_reaction_age(int age, const PLAYER& p);

// A side's statistics for the match: the goals, the sums of its players' figures and the quick
// simulation's counts.
struct TEAM_STATS {
    std::int8_t shootout_goals = 0;
    std::int8_t goals = 0;
    std::uint8_t captain_slot = 255;
    std::int16_t passes = 0;             // attempted
    std::int16_t passes_completed = 0;
    std::int16_t attacks = 0;            // build-ups that beat the midfield
    std::int16_t tackles_won = 0;
    std::int16_t crosses = 0;
    std::int16_t crosses_won = 0;
    std::int16_t long_balls = 0;
    std::int16_t offsides = 0;
    std::int16_t fouls = 0;
    std::int16_t free_kicks = 0;
    std::int16_t set_pieces = 0;
    std::int16_t penalties = 0;
    std::int16_t penalties_scored = 0;
    std::int16_t shots = 0;
    std::int16_t shots_on_target = 0;
    std::int16_t set_piece_goals[3] = {};  // corners, indirect, direct free kicks
    std::int16_t goals_against = 0;
    std::int16_t bookings = 0;
    std::int16_t dismissals = 0;
    std::int16_t player_totals[match_stat_count] = {};  // the sums of the players' match statistics
    std::uint8_t possession[5] = {50, 50, 50, 50, 50};  // percentage by period slot
};

class ZEV_MATCH_ENGINE {
public:
    ZEV_MATCH_ENGINE();
    ~ZEV_MATCH_ENGINE();
    ZEV_MATCH_ENGINE(const ZEV_MATCH_ENGINE&) = delete;
    ZEV_MATCH_ENGINE& operator=(const ZEV_MATCH_ENGINE&) = delete;

    // Ready to play the fixture (kept by pointer, not owned): mode non-zero simulates it in one step; a
    // null handler makes the engine its own. Always true.
    bool setup(MATCH_FIXTURE* match, int mode, MATCH_EVENT_HANDLER* given_handler, int watch);
    // Plays n ticks: 1 played, 4 an interval, 2 over, 8 abandoned. After the end every call answers 2 and
    // changes nothing.
    int step(int n);
    // 0 play on, 1 half time, 2 extra time begins, 3 half time in extra time, 4 over (or a shoot-out).
    int period_completed();
    void compute_team_value(int side);
    void update_team_statistics(int moment);
    void post_result_events(int side);

    // The players' feelings about a match played out, queued at set-up.
    void queue_pre_match_reactions();
    void add_reaction(const MATCH_PLAYER& p, const CLUB& club, int kind, std::int32_t value, bool captain);
    std::vector<PLAYER_REACTION> reaction_list;

    // Quick mode.
    void simulate_quick_match();
    void compute_quick_figures(int side);
    // Sets quick_level from the current figures and brings the figures to it.
    void set_quick_level();
    void rate_attack_buildup(int side, int change);
    void rate_defence_open_play(int side, int change);
    void rate_set_piece_attack(int side, int change);
    void rate_shot_on_target(int side, int change);
    void rate_defence_set_piece(int side, int change);
    void rate_save(int side, int change);
    // The choices draw among the side's quick lineup as the minute's figures last left it.
    std::uint8_t choose_scorer(int side, bool penalty);
    std::uint8_t choose_card_player(int side, int kind);
    std::uint8_t choose_assist(int side, bool set_piece);
    std::uint8_t choose_foul_player(int side);
    std::uint8_t choose_defender(int side);

    // The match awarded against a side with more than four players sent off: 3-0 (or the winner's own
    // score when higher).
    void award_match(int offending_side);

    // A player is dismissed (`counted`: the caller has counted the card, set the minute and taken him out of
    // play). A computer side replaces a goalkeeper while it can, otherwise (played tick by tick) reshuffles,
    // brings on a substitute and names a new captain; its team value and the marking follow.
    void send_off(MATCH_PLAYER& player, bool counted);
    // Out of the zone lists and the marking links. Code -1 stops there; a player sent off (-3), or a
    // goalkeeper leaving with any code, leaves his slot to the side's most attacking player, unless he
    // is a forward or an attacking midfielder or the side is a human manager's. His own slot is the
    // caller's to change.
    void remove_from_play(MATCH_PLAYER& player, int code);
    // A player coming on stands at the halfway touchline (column 8, row 6); false when 11 of his side stand
    // there already.
    bool bring_on_player(MATCH_PLAYER& player);
    void clear_goalkeeper(int side);
    // Refreshes both sides' goalkeepers (putting somebody in goal when nobody is) and answers the side's.
    MATCH_PLAYER* get_goalkeeper(int side);
    void apply_injury(MATCH_PLAYER& player, int kind, int severity);
    bool place_player_in_team(int side, int squad_slot, STAFF* person, int formation_slot);

    // Score state and queries.
    // Goals ahead of the opponent (with earlier legs); `away_goals` tells whether away goals decide a level tie.
    int get_score_state(int side, bool* away_goals) const;
    bool is_losing_tie(int side) const;
    std::uint8_t choose_kit(const CLUB* club, const CLUB* other, int home) const;
    void choose_man_of_the_match();
    // The squad slot 0..19 of the opponent a player man-marks: the first in the mirrored position on the
    // mirrored side, else the nearest outfield opponent with the shapes laid face to face; 255 for a
    // goalkeeper or a player off the pitch.
    std::uint8_t choose_marking_target(int side, int index) const;
    // Every player on the pitch whose slot marks a man (marking type with 0x10 and 0x4) has his formation
    // slot record the opponent he marks.
    void apply_marking_instructions();
    // Not in a friendly; a human side when its instructions say so; otherwise when the match situation is
    // 3 or 4.
    bool keeps_men_behind_ball(int side) const;
    MATCH_PLAYER& player(int side, int slot) { return players[side * squad_size + slot]; }
    const MATCH_PLAYER& player(int side, int slot) const { return players[side * squad_size + slot]; }
    int minute() const { return clock / ticks_per_minute; }
    bool in_first_half() const { return period_end == first_half_end; }
    void post(int id, std::int32_t value, int side, std::int32_t second = -1, std::int32_t small = -1, std::int32_t last = 0);

    std::int8_t quick_mode = 0;
    std::int8_t ground_condition = 0;
    std::int8_t players_on_pitch[2] = {11, 11};
    std::uint8_t golden_goal_scored = 0;
    std::uint8_t crowd_pressure[2] = {};
    std::int16_t team_value[2] = {110, 110};
    std::int16_t club_reputation[2] = {};
    std::int16_t quick_figures[7][2] = {};  // A..G per side
    // The factors that bring figures A, B and C of both sides to the level of an ordinary match, set from the
    // first minute's figures of a quick simulation (0 before): a match scores by the sides' strength against
    // each other, not by how strong both are.
    double quick_level[3] = {};
    // Who of each side is on the pitch, kept by the quick simulation each minute (and after a dismissal):
    // every slot in squad order with its role, and masks (bit n for squad slot n) of those with a person,
    // of those also with a player record, and of those among them who are not in goal.
    struct QUICK_LINEUP {
        std::uint8_t count = 0;
        std::uint8_t slot[squad_size] = {};
        std::uint8_t role[squad_size] = {};
        std::uint32_t with_person = 0;
        std::uint32_t with_record = 0;
        std::uint32_t outfield = 0;
    };
    QUICK_LINEUP quick_lineups[2];
    // The side's lineup as it stands now.
    QUICK_LINEUP current_lineup(int side) const;
    std::array<std::array<std::int32_t, 1000>, 2> event_seen{};
    MATCH_WEATHER weather;
    std::int32_t man_of_the_match = -1;
    MATCH_FIXTURE* fixture = nullptr;
    MATCH_PLAYER players[2 * squad_size];
    std::uint8_t kit[2] = {1, 2};
    std::uint8_t owns_handler = 0;
    std::uint8_t setup_done = 0;
    std::uint8_t shootout_state = 0;
    std::uint8_t setup_aborted = 0;
    std::uint8_t watched = 0;
    // Set-up would have played the match tick by tick (the switch is on, the caller asked for it and there
    // are real persons enough or it is watched); the per-tick play is not built, so it is simulated whole.
    std::uint8_t awaiting_tick_play = 0;
    MATCH_OFFICIAL referee;
    std::int8_t restart_kind = 0;
    std::int8_t possession_side = 0;
    std::int8_t next_kick_off_side = 1;
    std::uint8_t kick_off_announced = 0;
    std::int8_t stoppage_ticks = 0;
    std::int16_t clock = 0;
    std::int16_t tick_fraction = 0;
    std::int16_t period_end = first_half_end;
    MATCH_EVENT_HANDLER* handler = nullptr;
    MATCH_MANAGER managers[2];
    std::int32_t crowd[3] = {};  // total, home supporters, away supporters
    FORMATION formations[2];
    FORMATION formation_copies[2];
    TEAM_STATS team_stats[2];
    float match_marks[3] = {6.0f, 6.0f, 5.0f};
    std::int32_t attendance = 0;
    std::uint8_t abandon_minute = 255;
    std::uint8_t finished = 0;  // the final whistle has gone (or the match was abandoned)

    // Ticks of play by period (first half, second half, extra time) and in all; by third of the pitch (rows
    // 0..3, 4..7, 8..11); and by side in possession in each third; each also over the last 55 ticks of a
    // watched match, whose ring holds each tick's third and side (255 none).
    struct TERRITORY {
        std::int16_t ticks[3] = {};
        std::int16_t total = 0;
        std::int16_t third_ticks[3][3] = {};
        std::int16_t third_total[3] = {};
        std::int16_t third_recent[3] = {};
        std::int32_t side_ticks[2][3][3] = {};
        std::int32_t side_total[2][3] = {};
        std::int32_t side_recent[2][3] = {};
        std::uint8_t ring_third[55] = {};
        std::uint8_t ring_side[55] = {};
        std::uint8_t ring_filled[55] = {};
        std::uint8_t ring_position = 0;
    };
    TERRITORY territory;
    // One tick of play with the ball in its row and a side (0, 1, or -1 for none) in possession.
    void record_territory(int side, int watch);
    std::uint8_t attacking_runners[2] = {};  // players of a side who run from midfield into attack
    // Who stands where: for every cell and side up to 11 players and their count.
    struct ZONE_LIST {
        MATCH_PLAYER* players[11] = {};
        std::uint8_t count = 0;
    };
    ZONE_LIST zone_table[pitch_columns][pitch_rows][2];
    // The ball and who has it.
    MATCH_PLAYER* ball_holder = nullptr;
    MATCH_PLAYER* side_keeper[2] = {};  // each side's goalkeeper on the pitch
    std::int16_t substitution_review_clock[2] = {};
    std::uint8_t queued_fouls = 0;
    std::uint8_t counter_attack[2] = {};  // the opponents have pushed up into the side's half  // fouls waiting for the stoppage; they handle a dismissal's reaction
    std::int8_t ball_cell_x = 4;
    std::int8_t ball_cell_y = 5;
    std::int16_t ball_heading = 180;
    std::int8_t ball_state = 0;  // -1 held by a goalkeeper
    std::uint8_t ball_flight = 0;
    std::uint8_t last_touch_side = 255;
    MATCH_PLAYER* flight_passer = nullptr;    // the passer of the ball in flight
    MATCH_PLAYER* flight_receiver = nullptr;  // and its awaited receiver
    MATCH_PLAYER* previous_holder = nullptr;
    MATCH_PLAYER* last_passer = nullptr;  // the last completed pass
    MATCH_PLAYER* pass_receiver = nullptr;
    std::int32_t build_up_value = 0;
    std::int32_t move_value = 0;
    std::int8_t possession_count[2] = {};
    std::uint8_t has_had_ball[2] = {};  // 1 while the side has had the ball since the other last took it
    std::uint8_t moved = 0;
    std::uint8_t beaten_his_man = 0;
    std::uint8_t rebound_pending = 0;
    std::uint8_t restart_placement = 0;

private:
    int quick_attack(int attacker);
    void quick_stop(bool from_minute_91);
    void set_goals(std::int8_t (&pair)[2]);
    void end_match_aftermath();
    void finish_quick_shootout();
    // Draws a shoot-out's score (never level) into the fixture and the team figures.
    void draw_quick_shootout_score();
    int random_player_on_pitch(int side);
    std::unique_ptr<MATCH_EVENT_HANDLER> own_handler_;
};
