// The match engine: one match on a grid of 9 x 12 cells, its 40 match players and two team managers, on a
// clock of 1/11-minute ticks; or, in quick mode, a whole match simulated minute by minute in one step.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "code/match/match_manager.h"
#include "code/match/match_official.h"
#include "code/match/match_player.h"
#include "code/services/matchday.h"
#include "code/tactics/formation.h"

struct MATCH_FIXTURE;
class OPPONENT_ROOM;
struct PITCH_SNAPSHOT;
class MATCH_EVENT_SINK;
class INJURY_SERVICES;
class PLAYER_FITNESS_SERVICES;

inline constexpr int ticks_per_minute = 11;
inline constexpr int first_half_end = 495;
inline constexpr int second_half_end = 990;
inline constexpr int extra_first_half_end = 1155;
inline constexpr int extra_second_half_end = 1320;
inline constexpr int pitch_columns = 9;
inline constexpr int pitch_rows = 12;

constexpr bool is_on_grid(int column, int row) { return column >= 0 && column < pitch_columns && row >= 0 && row < pitch_rows; }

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

// Whether a club's nation has the name group 8 (its crowds and commentary have words of their own).
bool nation_of_group_8(const CLUB* club);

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
    std::int16_t corners = 0;
    std::int16_t throw_ins = 0;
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
    bool setup(MATCH_FIXTURE* match, int mode, MATCH_EVENT_SINK* given_handler, int watch);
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
    // The side's seven figures for the minute, from its quick lineup as last filled.
    void compute_quick_figures(int side);
    // The minutes' sums by 256-bit packed instructions, where the processor has them: the same figures, draws,
    // conditions and ratings as the plain build of them, which a match with this cleared uses.
    static bool wide_minutes_available();
    bool wide_minutes = wide_minutes_available();
    // A side's minute runs over its places rounded up to four (the places past its count add nothing); cleared,
    // over twelve, or all twenty for a larger lineup: the same figures and draws either way.
    bool narrow_minutes = true;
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
    // The clubs' reputations: as at kick-off, then their new values after the final whistle.
    std::int16_t club_reputation[2] = {};
    std::int16_t quick_figures[7][2] = {};  // A..G per side
    // The factors that bring figures A, B and C of both sides to the level of an ordinary match, set from the
    // first minute's figures of a quick simulation (0 before): a match scores by the sides' strength against
    // each other, not by how strong both are.
    double quick_level[3] = {};
    // What the end of a side's quick minute asks of the fixture and the clubs, asked once a match as none of it
    // changes within one: figure B's lift where no competition's rules hold (no fixture, no competition, a
    // friendly), the lifts at a home ground of little fame, and the home side's fame above the visitor's in
    // the steps its lift takes (0 below 251, 1 to 750, 2 to 1250, 3 past).
    struct QUICK_EDGE {
        bool open_lift = false;
        bool modest_home = false;
        std::uint8_t fame_step = 0;
    };
    QUICK_EDGE quick_edge;
    // Who of each side is on the pitch, kept by the quick simulation from its start (and after a dismissal):
    // every slot in squad order with its role, and masks (bit n for squad slot n) of those with a person,
    // of those also with a player record, and of those among them who are not in goal; the number of the
    // last, and the number of players whose slack draws are one run (-1 when they cannot be).
    struct QUICK_LINEUP {
        std::uint8_t count = 0;
        std::uint8_t slot[squad_size] = {};
        std::uint8_t role[squad_size] = {};
        std::uint32_t with_person = 0;
        std::uint32_t with_record = 0;
        std::uint32_t outfield = 0;
        std::uint8_t outfield_count = 0;
        std::int8_t slack_run = -1;
    };
    QUICK_LINEUP quick_lineups[2];
    // What the quick simulation's minutes read of each side's lineup, made with the lineup and kept in its
    // order up to the first player without a person (whom the minute reports), as arrays by place so that a
    // minute's arithmetic runs over all of them at once: his strengths S1..S7 without condition, the bands of
    // S1..S3, his role's weights of the seven figures (0 without a role), his drains and his condition (put
    // back on him wherever the ratings are, and after a dismissal's minute), his slack byte with its
    // reciprocal. The places past the count hold zeros, which add nothing to a figure, so that the minute
    // runs over the first twelve places (or all of them) whatever the count.
    // With them, when no player of the lineup is missing a person, its players not in goal in squad order
    // (those the choices of a scorer, an assist, a runner and a defender walk), with the weights of the last
    // two.
    struct QUICK_SIDE {
        std::uint8_t count = 0;
        bool missing_person = false;
        std::uint8_t outfield_count = 0;
        std::uint8_t rated_count = 0;  // places with a role, whose rating the minute moves
        float condition[squad_size] = {};
        float drain[4][squad_size] = {};
        double base[7][squad_size] = {};
        double bands[3][squad_size] = {};
        double weight[7][squad_size] = {};
        RANDOM_LIMIT slack[squad_size];
        std::int32_t slack_byte[squad_size] = {};
        // The limits of the side's run of slack draws in its order (the slack byte and 20 by turns, six a
        // record holder) with their reciprocals, as floats; the entries past the run hold 1, which draws 0.
        float run_limit[6 * squad_size] = {};
        float run_inverse[6 * squad_size] = {};
        // The same limits (0) and reciprocals (1) in rows by four places (eight lanes a group of four): the first
        // draws of the pairs of S1 and S2, their second draws, then S3's first draws and its second draws.
        float slack_lanes[2][3][2 * squad_size] = {};
        std::int8_t has_record[squad_size] = {};
        MATCH_PLAYER* players[squad_size] = {};
        // The players with a role: his rating, its change a minute and the norm at or below which it rises.
        std::int16_t* rating[squad_size] = {};
        std::int16_t rating_change[squad_size] = {};
        std::int16_t rating_norm[squad_size] = {};
        MATCH_PLAYER* outfield[squad_size] = {};
        std::uint8_t outfield_slot[squad_size] = {};
        double foul_weight[squad_size] = {};
        double defender_weight[squad_size] = {};
        // When no player of the lineup is missing a person, the ratings are held here by place through the
        // minutes and put back on the players before anything else reads them (an event, a dismissal, the
        // match's end): each place's rating, its change a minute, its norm and its step (5, 0 without a
        // role), each place's shares of the eight spreads of an attack whose change is fixed, and the place
        // of each squad slot (-1 off the pitch). The rows are ratings' own 16 bits, padded to whole steps of
        // eight places, so that a change kept inside the rating's range is one saturating add per eight places.
        static constexpr int held_places = (squad_size + 7) / 8 * 8;
        bool ratings_held = false;
        std::int16_t held_rating[held_places] = {};
        std::int16_t held_change[held_places] = {};
        std::int16_t held_norm[held_places] = {};
        std::int16_t held_step[held_places] = {};
        std::int16_t spread_share[8][held_places] = {};
        std::int8_t place_of[squad_size] = {};
    };
    QUICK_SIDE quick_sides[2];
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
    MATCH_OFFICIAL referee;
    std::int8_t restart_kind = 0;
    std::int8_t possession_side = 0;
    std::int8_t next_kick_off_side = 1;
    std::uint8_t kick_off_announced = 0;
    std::int8_t stoppage_ticks = 0;
    std::int16_t clock = 0;
    std::int16_t tick_fraction = 0;
    std::int16_t period_end = first_half_end;
    MATCH_EVENT_SINK* handler = nullptr;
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
    // How much each side's last holder's nation plays the long ball, kept with the nation it was found for:
    // each pass asks it of the holder, and a nation's is the same all match.
    struct LONG_BALL_NATION {
        std::int32_t nation = -1;
        bool known = false;
        double factor = 0.0;
    };
    LONG_BALL_NATION long_ball_nation[2];
    // The lists' counts side by side, kept with them: a tick asks many cells whether anybody stands there.
    std::uint8_t zone_counts[2][pitch_columns][pitch_rows] = {};
    // The same as one bit a cell (column x 12 + row), those of columns 0-4 in the first word, 5-8 in the second.
    std::uint64_t zone_occupied[2][2] = {};
    // After a change of a list's count: its cell's bit follows it.
    void note_zone_count(int side, int column, int row)
    {
        const int word = column >= 5;
        const std::uint64_t bit = std::uint64_t{1} << ((column - 5 * word) * pitch_rows + row);
        if (zone_counts[side][column][row] != 0) {
            zone_occupied[side][word] |= bit;
        } else {
            zone_occupied[side][word] &= ~bit;
        }
    }
    // The bits of the side's cells in a column, from a row on: bit r for the cell of row + r.
    std::uint64_t occupied_from(int side, int column, int row) const
    {
        const int word = column >= 5;
        return zone_occupied[side][word] >> ((column - 5 * word) * pitch_rows + row);
    }
    // The ball and who has it.
    MATCH_PLAYER* ball_holder = nullptr;
    MATCH_PLAYER* side_keeper[2] = {};  // each side's goalkeeper on the pitch
    std::int16_t substitution_review_clock[2] = {};
    std::uint8_t queued_fouls = 0;  // fouls waiting for the stoppage; they hold back a dismissal's reaction
    std::uint8_t counter_attack[2] = {};  // the opponents have pushed up into the side's half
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
    std::int8_t restart_placement = 0;  // the players stand for a set piece: 3 a corner, 7 a free kick far up, -1 other free kicks

    // The tick play: the tick body, turn order, marking and period ends.
    void begin_played_step();
    // One pass of the tick body: 0 the pass ended early (no tick used), 1 a tick was used, or a step
    // result to hand back.
    int run_tick_pass(int& n);
    // The frame every tick builds before the turns, from one view of the players on the pitch: the offside
    // rows, the last lines, the turn order, the players nearest the ball and the marking of all of them.
    void run_tick_frame();
    struct FRAME_VIEW;
    void build_turn_order();
    void build_turn_order(const FRAME_VIEW& view);
    void check_counter_attack(int side);
    // What the marking of one tick asks again and again while nobody moves (see below).
    struct MARKING_PASS;
    void assign_marking(MATCH_PLAYER& p);
    struct SIDE_MARKING;
    void assign_marking(MATCH_PLAYER& p, MARKING_PASS& pass, const SIDE_MARKING& rules);
    // Each player on the pitch, in turn order, chooses whom he marks.
    void assign_all_marking();
    void assign_all_marking(const FRAME_VIEW& view);
    void take_turns();
    // A high ball comes down at the stored cell now: the flight's counter has run out, nobody was named to
    // take it, and nobody holds it (a player who won it on its way has it at his feet).
    bool high_ball_lands() const { return delayed_action == 0 && ball_state == 4 && !delayed_actor && !ball_holder; }
    void update_ball_neighbours();
    void update_ball_neighbours(const FRAME_VIEW& view);
    void jump_clock_at_stoppage();
    // The final whistle, or the interval before a shoot-out (step's answer).
    int end_of_match();
    // Every player of both sides settles his condition at a period's end (flag as MATCH_PLAYER's).
    void settle_all_conditions(int end_flag);
    void update_period_shares(int period);
    // A restart nobody can take: the match is finished in quick mode from the minute reached.
    void fall_back_to_quick_mode();

    // Positional play, ball flight and zone queries.
    void get_target_cell(const MATCH_PLAYER& p, int& column, int& row) const;
    void get_restart_marks(const MATCH_PLAYER& p, int& column, int& row) const;
    // A formation slot's position-table entry for its side, phase (1 in possession) and ball cell, clamped
    // to the grid.
    void read_position_table(int side, int slot, int phase, int ball_column, int ball_row, int& column, int& row) const;
    MATCH_PLAYER* get_player(int side, int slot) { return &player(side, slot); }
    bool is_nearest_to_cell(const MATCH_PLAYER& p, int column, int row) const;
    MATCH_PLAYER* find_nearest_player(int side, int column, int row, bool any);
    // Asked many times a tick: read where his slot's writer pointed it, his side's formation's code for his slot
    // (0 off the pitch), so a change of the formation's codes is seen at once.
    int get_slot_position_code(const MATCH_PLAYER& p) const { return p.slot_code_value(); }
    int get_slot_second_code(const MATCH_PLAYER& p) const { return p.second_code_value(); }
    int get_previous_slot_code(const MATCH_PLAYER& p) const;
    float get_nearest_distance(int side, int column, int row, bool any) const;
    int count_cover(int side, int column, int row, bool any) const;
    // The offside rows of both sides, counted from the players' rows.
    void update_offside_rows();
    // The same after a turn of the tick's loop, from the live lines while they are known (after every turn:
    // inline).
    void update_offside_rows_after_turn()
    {
        if (!offside_lines_known) {
            update_offside_rows();
            return;
        }
        offside_row[0] = static_cast<std::int8_t>(offside_lines[1] + 1);
        offside_row[1] = static_cast<std::int8_t>(offside_lines[0] - 1);
    }
    // A player's row changes from `from` to `to`: the live lines follow him, or fall unknown when he was their
    // deepest man and steps out of line.
    void note_row_change(const MATCH_PLAYER& p, int from, int to);
    // A slot, a formation's codes or a player's place changed other than by a row move: the lines are counted
    // again at the next update.
    void forget_offside_lines() { offside_lines_known = 0; }
    // Asked at most moves and of every pass receiver: inline.
    int get_rows_beyond_offside(const MATCH_PLAYER& p) const
    {
        if (&p == ball_holder) return 0;
        return get_rows_beyond_offside_row(p.side & 1, p.zone_y);
    }
    int get_rows_beyond_offside_row(int side, int row) const { return side == 1 ? offside_row[1] - row : row - offside_row[0]; }
    bool has_free_run(int side, int column, int row) const;
    bool is_unchallenged(const MATCH_PLAYER& p, bool flag) const;
    bool can_step_to(const MATCH_PLAYER* p, int column, int row) const;
    // The opponents in the player's cell bearing on him; `list` gets the two hardest, the harder first.
    struct PRESSING_LIST {
        MATCH_PLAYER* players[2] = {};
        int count = 0;
    };
    int get_pressure(const MATCH_PLAYER& p, int& sum, PRESSING_LIST* list) const;
    void advance_ball();
    MATCH_PLAYER* find_opponent_to_mark(MATCH_PLAYER& marker);
    MATCH_PLAYER* find_opponent_to_mark(MATCH_PLAYER& marker, MARKING_PASS& pass);
    // The same for a marker known to have no man of his own to mark: the opponents around his place.
    MATCH_PLAYER* pick_opponent_to_mark(MATCH_PLAYER& marker, MARKING_PASS& pass);
    // The outfield players of the side around the cell, its own counting three times.
    int cover_of(int side, int column, int row) const;
    bool choose_move_cell(MATCH_PLAYER& p, int& column, int& row, int flags);

    // Engine queries, lines across the grid and the loose ball.
    static float get_cell_distance(int column, int row, int other_column, int other_row)
    {
        if (std::abs(column - other_column) > 8 || std::abs(row - other_row) > 11) return 1000.0f;
        return MATCH_PLAYER::get_cell_distance(column, row, other_column, other_row);
    }
    std::int16_t get_bearing(int column, int row, int other_column, int other_row) const;
    int count_players_on_pitch(int side);
    int count_players_beyond_row(int row, int side, bool skip_holder) const;
    bool is_at_last_line(const MATCH_PLAYER& p) const;
    void find_last_lines();
    int count_opponents_in_lane(int column, int row, int other_column, int other_row) const;
    int count_opponents_on_line(int column, int row, int other_column, int other_row) const;
    bool intercept_pass(int column, int row, int other_column, int other_row, int kind, int value, int extra);
    int block_ball_to_goal(int column, int row, int goal_row_flag, int value, int first, int second);
    int loose_ball(int column, int row, int spread, int touch_side, bool keep_rows, bool jostle, MATCH_PLAYER* shooter);
    bool ball_out_of_play(int touch_side);
    // Small queries of the match screens and the player routines.
    bool is_ball_chaser(const MATCH_PLAYER& p) const;
    int lacks_wide_attacker(int side) const;
    int lacks_wide_defender(int side) const;
    bool is_golden_goal_period() const;
    int get_ball_box() const;
    bool is_abandoned() const;
    void add_rating_points(int side, int amount);
    int count_markers_of(const MATCH_PLAYER& p) const;
    MATCH_PLAYER* find_marker_of(const MATCH_PLAYER& p);
    MATCH_PLAYER* find_free_team_mate(const MATCH_PLAYER& p);
    bool is_simulated_stats_match() const;

    // Stoppages, the computer manager's review, restart placements and takers.
    void prepare_restart();
    void send_forward_runners(int side);
    bool is_human_controlled(int side) const { return managers[side & 1].is_human_side(); }
    // A human manager makes his side's changes himself while the match is watched; in a match nobody watches
    // (his match played while he is away from the screen) his assistant brings the substitutes on for him.
    bool human_makes_changes(int side) const { return watched && is_human_controlled(side); }
    void setup_throw_in();
    void setup_corner();
    void setup_free_kick();
    void setup_goal_kick();
    void setup_penalty();
    void setup_kick_off();
    // The player of the side who takes the restart of the kind; none when nobody may (`excluded`: one
    // byte per match player of both sides, for the shoot-out's kicks already taken).
    MATCH_PLAYER* choose_restart_taker(int side, int kind, const std::uint8_t* excluded);

    // The foul left to the referee's advantage rule: set only when none is pending; cleared answers -1.
    void set_pending_foul(int action_kind, MATCH_PLAYER* offender, MATCH_PLAYER* fouled, bool professional, int offence_kind,
                          int column, int row, std::uint8_t card_reason, int severity);
    int clear_pending_foul();
    // An advantage is running: false (and the foul forgotten) once the offended side has carried the ball
    // past the foul's row.
    bool is_foul_pending();
    int get_offended_side() const;
    // 2 when the foul must be given now, 1 when play goes on (the advantage played, the foul forgotten).
    int check_advantage();
    // The referee blows for the pending foul: 1, or 0 when nothing was pending or the advantage lapsed.
    int award_pending_foul();
    // Every player of the player's side with a person: his agitation by the factor, a team-mate's on the
    // pitch by (factor + 1) / 2, one off it by factor / 6 + 0.83.
    void spread_agitation(MATCH_PLAYER& p, float factor);
    void scale_side_agitation(int side, float factor);
    // The referee's judgements as the players' routines reach them.
    int referee_judge_challenge(MATCH_PLAYER& p, MATCH_PLAYER* q, int kind, int context, MATCH_OFFICIAL::VERDICT& verdict)
    {
        return referee.judge_challenge(p, q, kind, context, verdict);
    }
    bool referee_judge_own_action(MATCH_PLAYER& p, int kind, MATCH_OFFICIAL::VERDICT& verdict)
    {
        return referee.judge_own_action(p, kind, verdict);
    }
    float referee_punish_foul(MATCH_PLAYER& p, MATCH_PLAYER* q, MATCH_OFFICIAL::VERDICT& verdict, bool professional, bool serious)
    {
        return referee.punish_foul(p, q, verdict, professional, serious);
    }
    float referee_punish_own_action(MATCH_PLAYER& p, MATCH_OFFICIAL::VERDICT& verdict, bool forced)
    {
        return referee.punish_own_action(p, verdict, forced);
    }
    void referee_judge_misconduct(MATCH_PLAYER& p, std::uint8_t& offence, int kind, bool test)
    {
        referee.judge_misconduct(p, offence, kind, test);
    }
    MATCH_PLAYER* referee_judge_offside(int side, int ball_row, int target_row, MATCH_PLAYER* receiver)
    {
        return referee.judge_offside(side, ball_row, target_row, receiver);
    }
    // The scuffles' offences are judged together at a stoppage: the first call lets the player react, the
    // next judges the queue.
    void process_fouls(MATCH_PLAYER* p);
    // A computer side whose goalkeeper was dismissed brings on another or reshuffles.
    void replace_dismissed_keeper(int side);
    // The side's captain chosen again among those on the pitch, kept on the team sheet.
    void renew_captain(int side);

    // Challenges for the ball. The opponent in the ball's cell whose challenge on the attack type is
    // strongest, with its strength, kind, the busy ticks for the attacker (first) and the challenger
    // (second), and whether it would deny a clear run (professional); none when nobody challenges.
    MATCH_PLAYER* get_opposition_challenge(MATCH_PLAYER* attacker, int attacking_side, int attack_type, int& first_adjustment,
                                           int& second_adjustment, std::int16_t& strength, std::int8_t& kind,
                                           bool& professional, int flag);
    std::int8_t ball_height = 0;  // how high the ball in flight is (its height counter)
    // A ball dropping into the cell with nobody meant for it: each side's best challenger contests it; the
    // winner, or none (nobody won it, or a foul was given).
    MATCH_PLAYER* resolve_ball_contest(int column, int row);
    // The referee blows for the offender's foul on the offended player (none: an offence of his own
    // action) at the cell, after punishing it.
    void whistle_contest_foul(MATCH_PLAYER& offender, MATCH_PLAYER* offended, int kind, const MATCH_OFFICIAL::VERDICT& verdict,
                              float factor, int column, int row);

    // The card event that follows a punished offence (a second booking, a dismissal, or with a fouled player
    // the professional foul's red card; an own action's red card has none fouled), else the referee's word
    // when the severity beats a draw; 0 none.
    int whistle_card_event(int offence, int severity, bool fouled);
    // The restart after the offender's side's offence is whistled at the cell: an indirect free kick, a penalty
    // in the offender's own area (the offended player recorded for it, the offender's rating -500, an
    // appeal told when no card is shown, the penalty announced), else a free kick; the ball at the cell for the
    // other side, nobody on it. Whether it is a penalty.
    bool place_foul_restart(MATCH_PLAYER& offender, MATCH_PLAYER* offended, int offence, bool card, int column, int row);
    // The referee blows for a challenge's foul on the offended player (at his cell) or for an offence of the
    // offender's own touch (none offended: at the offender's cell), after punishing it.
    void whistle_challenge_foul(MATCH_PLAYER& offender, MATCH_PLAYER* offended, int kind, const MATCH_OFFICIAL::VERDICT& verdict,
                                float factor);

    // In-match injuries. Whether a challenge (B present) or a player's own action hurts, and how.
    void check_for_injury(MATCH_PLAYER* a, int a_code, MATCH_PLAYER* b, int b_code, bool single);
    // Records a knock of the kind (-1 condition alone) and severity on the player; answers whether an
    // injury is now pending, with the condition he lost.
    bool apply_knock(int kind, int severity, MATCH_PLAYER& p, MATCH_PLAYER* culprit, int* lost = nullptr);
    // At the step after a knock: the commentary, those who cannot go on taken off, a computer side's answer.
    void handle_injured_players();
    std::int16_t knock_count = 0;  // knocks applied in this match
    // The injury services for check_for_injury, taken once a step (nothing a step runs installs a service);
    // null outside a step, where each call looks them up.
    const INJURY_SERVICES* step_injuries = nullptr;
    const PLAYER_FITNESS_SERVICES* step_fitness = nullptr;

    // A shot's working values and the last shot of the match.
    std::int16_t last_shot_minute = -1;
    std::int8_t last_shot_side = -1;
    std::uint8_t shootout_kicks[2] = {};  // kicks of the played shoot-out taken by each side
    // Whether a commentary event about the side's season fits the match now; for 8619..8623 `value` gets the
    // run that justifies it.
    bool may_post_situation_event(int side, int id, std::int32_t& value);
    // The players on a pitch plan for the match screen; false (reported) without a record.
    bool take_pitch_snapshot(PITCH_SNAPSHOT* snapshot);
    // Snapshots taken in this match: with the clock, the seed of the snapshot's own scattering draws.
    std::uint32_t snapshot_seed = 0;

    // The penalty shoot-out (kind 4 played out, 3 quick): one step of it a tick, as `shootout_state` asks.
    void take_shootout_kick(int kind);
    // The close of the match: its aftermath, the human reserve sheets cleared, after a played-out shoot-out
    // the statistics rolled up, the referee's mark.
    int close_match(bool after_played_shootout);
    // The fixture was played: the tactics store records the result of its sides' formations.
    void record_result() const;
    // A human club's reserve side run by his assistant leaves no team sheet behind.
    void clear_human_reserve_sheets();

    // After the final whistle. The reactions of the match passed on to the after-match list (when the
    // match day keeps one), the players' new standing and morale and the reactions of their mood, the
    // sides' team ratings and from them the managers' and clubs' new reputations.
    void apply_match_aftermath();
    // A player's new reputations and morale after a match with the rating 1..10: into his match player's
    // results when he has one (`mp`), otherwise straight into his records. `floors` keeps a fine showing in
    // a big match from counting for little.
    static void update_player_after_match(MATCH_PLAYER* mp, STAFF& person, const CLUB* own, const CLUB* opposing,
                                          const MATCH_FIXTURE& match, int rating, bool quick, bool floors);
    // The side's manager's new reputations into the side's team manager, from the side's team rating.
    static void update_manager_after_match(MATCH_MANAGER& side, const CLUB* own, const CLUB* opposing,
                                           const MATCH_FIXTURE& match, double rating, bool quick, bool floors);
    // The side's club's new reputation into club_reputation.
    void update_club_after_match(int side, double rating, bool quick, bool floors);
    // The referee's mark from his performance and the cards, recorded with the officials: the mark, or 0
    // when nothing was marked (no referee, no competition, a friendly).
    int mark_referee();
    // Set by the match day: the reactions the match passes on go to after_match_reactions.
    std::uint8_t keeps_after_match_list = 0;
    std::vector<PLAYER_REACTION> after_match_reactions;
    double team_rating[2] = {};  // the sides' ratings at the final whistle
    void choose_shootout_takers();
    void start_shootout(int kind);
    void place_shootout_kick(MATCH_PLAYER& taker, MATCH_PLAYER* keeper, int sum);
    void finish_shootout();
    static constexpr int shootout_places = 11;
    // Sudden death ends, drawn, once each side has taken this many kicks with the score still level.
    static constexpr int shootout_kick_bound = 30;
    std::int8_t shootout_side = 0;  // the side to kick next
    std::int8_t shootout_taken[2] = {};
    std::int8_t shootout_left[2] = {};
    std::uint8_t sudden_death = 0;
    std::uint8_t shootout_saved_handler_byte = 0;
    std::array<std::array<std::int8_t, shootout_places>, 2> shootout_takers{};
    std::array<std::uint8_t, 2 * squad_size> shootout_kicked{};  // per match player of both sides

    // A ball that reaches a goal, shot or played there: the goal mouth settles it.
    bool ball_at_goal(MATCH_PLAYER& shooter, int goal_side, double factor);

    // The choice of the pass receiver. The best team-mate of the ball holder to pass to from the ball's
    // cell, for a free choice of kind (asked -1) or the asked kind; `score` gets the holder's own start
    // score and is raised to the receiver's; the kind, into-space flag and target are written only with a
    // receiver.
    MATCH_PLAYER* find_pass_receiver(int ball_column, int ball_row, int& kind, bool& into_space, int& target_column,
                                     int& target_row, int& score, int asked);
    // 0 no clear run, 1 through on goal alone, 2 through with a team-mate nearer the goal.
    int get_clear_run_value(const MATCH_PLAYER& p) const;
    // The clear-run test of many players of one side while nobody moves: the nearest outfield opponent to the
    // goal the side attacks, and its two nearest outfield team-mates, found once.
    struct CLEAR_RUN_VIEW {
        CLEAR_RUN_VIEW(const ZEV_MATCH_ENGINE& e, int side);
        // The same from the tick's frame view, which lists the players on the pitch and who is in goal.
        CLEAR_RUN_VIEW(const ZEV_MATCH_ENGINE& e, const FRAME_VIEW& view, int side);
        // Empty, for a walk of the caller's own that meets each side's players in squad order.
        enum FILLED_BY_CALLER { filled_by_caller };
        CLEAR_RUN_VIEW(const ZEV_MATCH_ENGINE& e, int side, FILLED_BY_CALLER);
        // get_clear_run_value of a player of the side on the grid.
        int value(const MATCH_PLAYER& p) const;
        // Counts an outfield opponent at distance d from the goal.
        void take_opponent(float d)
        {
            if (d < opponent_nearest) opponent_nearest = d;
        }
        // Counts a team-mate at distance d from the goal among the two nearest.
        void take_mate(const MATCH_PLAYER& m, float d);

        const ZEV_MATCH_ENGINE& engine;
        int side;
        int goal_row;
        float opponent_nearest = 1e9f;
        const MATCH_PLAYER* nearest_mate = nullptr;
        float mate_nearest[2] = {1e9f, 1e9f};
    };
    // The receiver search's one walk of both sides while nobody moves: the cells of the side's outfield
    // opponents into `room`, the row of its furthest player on the pitch, and its clear-run view.
    CLEAR_RUN_VIEW walk_for_pass_search(int side, OPPONENT_ROOM& room, int& furthest) const;
    // The players on the pitch as the tick's frame finds them, in one walk of the squads before anybody
    // moves: per side in listing order with their turn-order keys, and what the frame's steps look for among
    // them (each first in listing order on a tie, as those steps walk the squads): the offside rows' lines,
    // the last lines, the nearest players to the ball, and who stands in a goalkeeper's slot.
    struct FRAME_VIEW {
        explicit FRAME_VIEW(ZEV_MATCH_ENGINE& e);

        int count[2] = {};
        MATCH_PLAYER* who[2][squad_size];
        // Each side's players by the rank and key the turn order sorts on, highest first (the earlier listed
        // first on a tie): the order, index in `who` and squad slot.
        struct RANKED {
            long long order;
            std::int8_t index;
            std::int8_t slot;
        };
        RANKED ranked[2][squad_size];
        bool keeper_on[2] = {};            // somebody of the side stands in a goalkeeper's slot
        std::uint32_t keepers[2] = {};     // by index in `who`: those who stand in a goalkeeper's slot
        bool slots_beyond = false;         // somebody off the pitch has a slot beyond 10 (the last lines count him)
        int offside_line[2] = {5, 6};      // side 0's lowest outfield row (at most 5), side 1's highest (at least 6)
        MATCH_PLAYER* last[2] = {};        // the last defender and the foremost attacker, by side
        MATCH_PLAYER* foremost[2] = {};
        MATCH_PLAYER* nearest[2][2] = {};  // the nearest outfield player to the ball, by side, busy or not (1) or not busy
        float idle_nearest[2][2];          // the two least distances to the ball of players without busy ticks
        const MATCH_PLAYER* idle_first[2] = {};
        bool is_keeper(int side, int index) const { return (keepers[side] >> index) & 1; }
    };
    // The frame's view, each side's clear-run view (made when first asked) and each cell's cover by each side
    // (-1 until asked). A side with at most one player in goal, found in his cell's list, counts its cover
    // from the lists' counts less him; any other side walks the lists (cover_of).
    struct MARKING_PASS {
        explicit MARKING_PASS(const FRAME_VIEW& frame);
        // cover_of for a cell on the grid.
        int cover_at(const ZEV_MATCH_ENGINE& e, int side, int column, int row)
        {
            const std::int8_t kept = cover[side][column][row];
            return kept >= 0 ? kept : count_cover(e, side, column, row);
        }
        int count_cover(const ZEV_MATCH_ENGINE& e, int side, int column, int row);
        const FRAME_VIEW& view;
        std::optional<CLEAR_RUN_VIEW> clear_runs[2];
        std::int8_t counted[2] = {-1, -1};  // -1 not yet asked, 0 the lists are walked, 1 counted
        const MATCH_PLAYER* keeper[2] = {};
        std::int8_t cover[2][pitch_columns][pitch_rows];
        // A candidate's terms of the marking score that no choice in the pass changes (nobody plays while the
        // markers choose; only the markers' lists grow), by his place among the engine's players: made when
        // he is first considered, bit `known` by place.
        struct CANDIDATE {
            int offside;          // his rows beyond the offside row, -1 none
            int stats;            // 10 x (shots + shots on target) + 7.5 x assists
            int holder_rating;    // his match rating / 200
            int rating;           // 180 - 0.03 x his match rating
            int role;             // his role's term off the ball
            const STAFF* person;  // whose nation a marker's is compared with
            int home_reputation;  // beside a marker of his nation
            int reputation;       // beside any other
            bool has_player;      // no record, no reputation
            int clear_run;        // his clear-run value on the grid, -1 until first asked
        };
        CANDIDATE candidates[2 * squad_size];
        CANDIDATE stray;  // one not among the engine's players, made afresh at each ask
        std::uint64_t known = 0;
    };
    bool is_cross_position(const MATCH_PLAYER& p, int target_column, int target_row) const;
    bool has_free_cell_ahead(const MATCH_PLAYER& p) const;
    // The side touched the ball last (255 nobody): its run counter rises, the other's falls.
    void record_last_touch(int side);

    // The tick play's state.
    std::uint8_t review_state = 0;       // 0 idle, 1 the foul-and-card review is under way, 2 just finished
    std::uint8_t injury_pending = 0;
    std::int8_t offside_row[2] = {7, 4};  // per attacking side
    // The live lines behind offside_row, per side: the home side's lowest outfield row (at most 5), the away
    // side's highest (at least 6); kept up by every row move while known.
    std::int8_t offside_lines[2] = {6, 5};
    std::uint8_t offside_lines_known = 0;
    MATCH_PLAYER* turn_order[45] = {};
    std::int8_t turn_count = 0;
    std::uint8_t hurry = 0;               // the tick's later players take their turns only by pace
    MATCH_PLAYER* restart_player = nullptr;
    MATCH_PLAYER* nearest_defender[2] = {};
    std::uint8_t area_keeper_choice[2] = {};
    std::uint8_t working_marks[2] = {255, 255};
    MATCH_PLAYER* last_defender[2] = {};
    MATCH_PLAYER* foremost_attacker[2] = {};
    MATCH_PLAYER* stopping_player = nullptr;    // the player who stopped a shot on its way
    MATCH_PLAYER* challenger = nullptr;
    std::uint8_t interception_flags[2] = {};
    // An action held back a tick or two: a high ball dropping at the stored cell, or a player's touch.
    std::int8_t delayed_action = 0;
    MATCH_PLAYER* delayed_actor = nullptr;
    std::int8_t delayed_column = 0;  // the cell the actor looks towards (the passer's), -1 the ball's cell
    std::int8_t delayed_row = 0;
    std::int8_t flight_target_x = 0;  // where the last pass was aimed
    std::int8_t flight_target_y = 0;
    std::int16_t received_control = 0;
    // The last pass: its kind and the cell it was played from.
    std::int16_t last_pass_kind = 0;
    std::int8_t pass_origin_x = -1;
    std::int8_t pass_origin_y = -1;
    std::uint8_t quick_move = 0;          // the holder moved the ball on at once
    std::uint8_t dominance_told[2] = {};  // a defender of the side has been told to dominate (once a match)
    // The foul awaiting the referee's advantage, one at a time.
    struct PENDING_FOUL {
        std::int8_t offence_kind = 0;  // 0 none, 1 a foul, 7 an indirect free kick, 8 offside
        std::int8_t cell_x = -1;
        std::int8_t cell_y = -1;
        std::uint8_t card_reason = 255;
        std::int8_t severity = -1;
        std::int16_t action_kind = -1;
        MATCH_PLAYER* offender = nullptr;
        MATCH_PLAYER* fouled = nullptr;  // none for an offence of the offender's own action
        std::int8_t professional = 0;
    };
    PENDING_FOUL pending_foul;
    MATCH_PLAYER* penalty_winner = nullptr;  // the player fouled for the penalty to come
    // The scuffles' offences waiting for the stoppage (their count is queued_fouls).
    struct QUEUED_FOUL {
        MATCH_PLAYER* offender = nullptr;
        MATCH_PLAYER* fouled = nullptr;
        std::int8_t severity = 0;
        std::int8_t kind = 0;
        std::uint8_t reason = 0;
    };
    static constexpr int foul_queue_size = 22;
    QUEUED_FOUL foul_queue[foul_queue_size] = {};
    std::uint8_t keeper_dismissed[2] = {};
    std::int8_t situation[2] = {-1, -1};       // the sides' match situations (-1 before the first)
    float situation_need[2] = {};
    std::int16_t last_situation_call[2] = {10000, 10000};
    std::uint8_t added_time_shown[2] = {};
    std::int8_t neighbours_cell[2] = {-1, -1};  // the ball's cell when the nearest players were last found
    std::uint8_t debugged_tables[2] = {};        // a clamped position-table entry was reported for the side

private:
    int quick_attack(int attacker);
    // A quick-simulation change of a player's rating (by squad slot) and of his whole lineup's, on the held
    // ratings while his side holds them (see QUICK_SIDE); the held ratings put back on the players.
    void rate_quick_player(int side, int n, int amount);
    void rate_quick_side(int side, int amount);
    void put_quick_ratings_back();
    // The side's conditions as its minutes have drained them (held by place like the ratings), put back on
    // its players; put_quick_ratings_back puts both sides' back as well.
    void put_quick_conditions_back(int side);
    void quick_stop(bool from_minute_91);
    void set_goals(std::int8_t (&pair)[2]);
    void end_match_aftermath();
    // Draws a shoot-out's score (never level) into the fixture and the team figures.
    void draw_quick_shootout_score();
    int random_player_on_pitch(int side);
    std::unique_ptr<MATCH_EVENT_SINK> own_handler_;
};
