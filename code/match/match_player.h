// One member of a side's match squad inside a match engine: the person, his place, his fitness and the
// figures of this match.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "base/random_run.h"
#include "code/match/zone_distances.h"

struct STAFF;
struct PLAYER;
struct CLUB;
struct NON_PLAYER;
struct STAFF_CONTRACT;
class ZEV_MATCH_ENGINE;

// What the side's captain adds to each player's match: u to his ability, v to his work rate, w to his
// positioning.
struct CAPTAIN_TERMS {
    double u = 0.0;
    double v = 0.0;
    double w = 0.0;
};

struct MATCH_PLAYER;

// What every player of one side and club reads alike when his values are worked out: the side's captain and
// his terms, the computer manager's record for the match (null for a human-managed club) with his tactical
// knowledge as scaled, and whether his side's formation lacks wide attackers and the other side's wide
// defenders. A pass over a side makes them once (MATCH_PLAYER::get_side_terms).
struct SIDE_TERMS {
    CAPTAIN_TERMS captain;
    const MATCH_PLAYER* side_captain = nullptr;
    const NON_PLAYER* manager = nullptr;
    float tactical_knowledge = 0.0f;
    bool lacks_wide_attacker = false;
    bool lacks_wide_defender = false;
};

// A player's contract with the club he plays for (null without a club) and the low nibble of its squad
// status as get_squad_status_low_nibble answers it, from one look-up.
struct CLUB_CONTRACT {
    const STAFF_CONTRACT* contract = nullptr;
    int squad_status = 0;
};

// Formation slots off the pitch.
inline constexpr std::int8_t slot_bench = -1;
inline constexpr std::int8_t slot_out_injured = -2;
inline constexpr std::int8_t slot_sent_off = -3;
inline constexpr std::int8_t slot_substituted = -4;
inline constexpr std::int8_t slot_not_set_up = -5;
// What a player with no formation slot on the pitch reads of his slot: codes, instructions and marking all 0.
inline constexpr unsigned char no_slot_bytes[8] = {};

// The match statistics counters, by index.
enum MATCH_STAT : int {
    stat_passes = 0,
    stat_passes_completed,
    stat_chances_created,
    stat_challenges,
    stat_challenges_won,
    stat_decisive_challenges,
    stat_headers,
    stat_headers_won,
    stat_threatening_headers,
    stat_shots,
    stat_shots_on_target,
    stat_goals,
    stat_penalties_taken,
    stat_penalties_scored,
    stat_goals_conceded,
    stat_assists,
    stat_opponents_beaten,
    stat_touches_in_flight,
    stat_offsides,
    stat_fouls,
    stat_fouled,
    stat_incident,
    match_stat_count
};

// The ability values, in record order.
enum ABILITY : int {
    ability_acceleration = 0,
    ability_aggression,
    ability_agility,
    ability_anticipation,
    ability_balance,
    ability_bravery,
    ability_byte_34,
    ability_crossing,
    ability_decisions,
    ability_dribbling,
    ability_finishing,
    ability_flair,
    ability_set_pieces,
    ability_handling,
    ability_heading,
    ability_jumping,
    ability_long_shots,
    ability_marking,
    ability_off_the_ball,
    ability_byte_53,
    ability_pace,
    ability_passing,
    ability_byte_56,
    ability_positioning,
    ability_reflexes,
    ability_stamina,
    ability_strength,
    ability_tackling,
    ability_teamwork,
    ability_technique,
    ability_byte_65,
    ability_byte_66,
    ability_creativity,
    ability_work_rate,
    ability_count
};

// A player's role by the first bit of his position code: goalkeeper .. forward, or none.
// The quick simulation's player choices that weigh each player once a match.
enum QUICK_CHOICE : int { choice_scorer, choice_assist, choice_set_piece_assist, choice_foul, choice_defender };
// The limits of the draws a player makes when the quick simulation chooses its scorer and its assist, each
// from his abilities for the match.
enum QUICK_DRAW : int {
    draw_penalty,
    draw_free_kick_shot,
    draw_shot,
    draw_header,
    draw_set_piece_assist,
    draw_pass_assist,
    draw_header_assist,
    quick_draw_count
};

// A move of a player without the ball: none (he stays, or the ball was settled where he stands), straight
// into a cell (a kick-out place), a step towards a cell with a kind of `move_to`, or one row back.
struct OFF_BALL_MOVE {
    enum HOW : std::uint8_t { none, zone, move, step_back };
    HOW how = none;
    std::int8_t column = -1;
    std::int8_t row = -1;
    std::int16_t kind = -1;
};

enum MATCH_ROLE : int { role_goalkeeper, role_sweeper, role_defender, role_defensive_midfielder, role_midfielder,
                        role_attacking_midfielder, role_forward, role_none };

struct MATCH_PLAYER {
    std::uint8_t squad_slot = 255;
    std::uint8_t stats[match_stat_count] = {};
    std::int8_t morale = 10;

private:
    // His place in his side's formation (0..10 on the pitch, else one of the slots off it above): read through
    // `formation_slot`, written only through `set_formation_slot`, which keeps what is read from his slot.
    std::int8_t kept_slot = slot_not_set_up;

public:
    std::int8_t previous_slot = 0;
    std::int8_t match_mark = 6;
    std::uint8_t cannot_continue = 0;
    std::uint8_t dominating_told = 0;  // the commentary on his dominating has been heard in this match
    std::uint8_t knocked = 0;
    std::int8_t entry_minute = -1;
    std::int8_t substitution_minute = -1;
    std::int8_t exit_minute = -1;
    std::int8_t injury_minute = -1;
    std::uint8_t red_cards = 0;
    std::uint8_t yellow_cards = 0;
    std::uint8_t first_card_reason = 0;
    std::uint8_t second_card_reason = 0;
    std::uint8_t side = 0;
    std::uint8_t strong_foot = 0;
    std::uint8_t weak_foot_penalty = 0;
    std::int8_t starting_slot = -1;
    std::uint8_t debut = 0;
    std::int16_t away_fans_regard = 0;
    std::int16_t home_fans_regard = 0;
    std::int16_t match_rating = 6100;
    std::int16_t position_fit = 0;
    std::int16_t match_ability = 0;
    std::int16_t current_reputation = 0;
    std::int16_t home_reputation = 0;
    std::int16_t world_reputation = 0;
    float condition = 0.0f;
    float period_condition = 0.0f;
    float condition_change = 0.0f;  // still to be applied: added each minute, then halved
    MATCH_PLAYER* injured_by = nullptr;
    MATCH_PLAYER* grudge_target = nullptr;
    STAFF* person = nullptr;
    const PLAYER* player = nullptr;
    CLUB* club = nullptr;
    std::int8_t temper = 0;
    std::int8_t mood = 0;
    std::uint8_t form_draw = 0;
    std::uint8_t slack_draw = 0;
    float agitation = 0.0f;
    // Inside a played step, his present injury (the body area, -1 none) and his knock's level as the injury
    // checks first asked them, for the person named: nothing the step does gives or ends an injury, and only a
    // knock of his (which forgets them) raises the level. Forgotten when a step begins.
    const STAFF* injury_asked_for = nullptr;
    std::int8_t injury_area_asked = -1;
    std::int8_t knock_level_asked = 0;
    std::int16_t position_code = 0;
    std::int16_t action_kind = 101;
    ZEV_MATCH_ENGINE* engine = nullptr;

private:
    // Where what his slot gives him is read: the bytes of his side's formation's code, second code, player
    // instructions and marking type for his slot (fields of the packed formation record, at odd addresses, so
    // read by value), or `no_slot_bytes` off the pitch. Kept by `set_formation_slot`, the one writer of his slot;
    // the formation's fields may change under them and are seen at once.
    const unsigned char* slot_code = no_slot_bytes;
    const unsigned char* second_code = no_slot_bytes;
    const unsigned char* instruction_words = no_slot_bytes;
    const unsigned char* marking_byte = no_slot_bytes;

public:
    float ability[ability_count] = {};
    // The quick simulation's working figures, worked out once a match: the strengths without condition
    // (S1..S7), the band factors of S1..S3, and the weights of the player choices before their draws.
    double quick_base[7] = {};
    double quick_bands[3] = {1.0, 1.0, 1.0};
    double quick_weights[5] = {};  // by QUICK_CHOICE
    std::uint8_t quick_ready = 0;
    RANDOM_LIMIT quick_slack;  // the hidden byte the strengths' minute draws take, with its reciprocal
    RANDOM_BOUND quick_draws[quick_draw_count];  // by QUICK_DRAW
    RANDOM_BOUND quick_hidden;                   // the hidden byte as the choices draw it (0 without a record)
    // A minute's drain of condition over the distance below (drain_over_distance's four steps by condition).
    float quick_drain_distance = -1.0f;
    float quick_drain[4] = {};
    std::uint8_t rating_byte = 6;  // the match rating as a mark 1..10
    // The draws of a tick within this match's bounds (the bounds in record order: pace, decisions,
    // positioning, off the ball, marking, flair, creativity, anticipation, work rate, agility).
    std::uint8_t draw_bounds[10] = {};
    std::int8_t tick_pace = 0;
    std::int8_t tick_decisions = 0;
    std::int8_t tick_positioning = 0;
    std::int8_t tick_off_the_ball = 0;
    std::int8_t tick_marking = 0;
    std::int8_t tick_flair = 0;
    std::int8_t tick_creativity = 0;
    std::int8_t tick_work_rate = 0;
    // What each kind of action is worth to him (0..62).
    std::int16_t action_values[63] = {};
    // Where he stands: a cell of the 9 x 12 grid, his place in the cell's list of his side (-1 in none) and
    // the direction he faces.
    std::int8_t zone_x = 4;
    std::int8_t zone_y = 0;
    std::int8_t zone_index = -1;
    std::int16_t facing = 0;
    std::int16_t time_on_ball = 0;
    std::int16_t busy_ticks = 0;
    MATCH_PLAYER* marking_target = nullptr;  // the opponent he marks
    MATCH_PLAYER* markers[3] = {};
    std::uint8_t marker_count = 0;
    std::int8_t turn_index = -1;  // his place in this tick's turn order
    float momentum = 0.0f;
    // This tick's draws of agility and anticipation (the facing wobble).
    float tick_agility = 0.0f;
    float tick_anticipation = 0.0f;
    // The accuracy figure of his last shot (its value's own measure of how true it was struck).
    std::int16_t shot_accuracy = 0;
    // Goals at his club, international goals, goals this season at his club, career goals, goals in the
    // statistics' scope 6; -1000 where the game keeps none.
    std::int16_t career_goals[5] = {-1000, -1000, -1000, -1000, -1000};

    std::int8_t formation_slot() const { return kept_slot; }
    bool on_pitch() const { return kept_slot >= 0 && kept_slot <= 10; }
    // His slot's code and second code, his player instructions (low word, then high) and his marking type: 0
    // off the pitch or without an engine.
    std::uint16_t slot_code_value() const
    {
        std::uint16_t code;
        std::memcpy(&code, slot_code, sizeof code);
        return code;
    }
    std::uint16_t second_code_value() const
    {
        std::uint16_t code;
        std::memcpy(&code, second_code, sizeof code);
        return code;
    }
    std::uint64_t instructions_value() const
    {
        std::uint32_t low;
        std::uint32_t high;
        std::memcpy(&low, instruction_words, sizeof low);
        std::memcpy(&high, instruction_words + sizeof low, sizeof high);
        return static_cast<std::uint64_t>(high) << 32 | low;
    }
    std::uint8_t marking_value() const { return *marking_byte; }
    // The one writer of his formation slot: it also points what he reads of his slot at his side's formation
    // (set up his engine and side first).
    void set_formation_slot(int slot);
    // Whether the person is one of the generated squad fillers beyond the database's persons.
    bool is_filler() const;
    // The lowest of the position code's seven role bits (goalkeeper first); none without one.
    MATCH_ROLE role() const
    {
        const int code = position_code & 0x7F;
        return code ? static_cast<MATCH_ROLE>(std::countr_zero(static_cast<unsigned>(code))) : role_none;
    }

    // Fills the record for one person of one side; a formation slot outside 0..10 puts him on the bench.
    void setup(ZEV_MATCH_ENGINE& owner, STAFF* who, int side_index, int slot, int formation);
    // His match ability and the 34 ability values. `terms`, when given, is what get_side_terms answers for him
    // now, and `own`, when given, what get_club_contract answers: a pass over a side's players makes them once.
    void calculate_ability_values(const SIDE_TERMS* terms = nullptr, const CLUB_CONTRACT* own = nullptr);
    // His ability values, then how well his slot suits him, his draw bounds and action values, and this
    // tick's draws; `count_runners` adds his runs from midfield to his side's count of attacking runners.
    void calculate_match_values(bool count_runners, const SIDE_TERMS* terms = nullptr, const CLUB_CONTRACT* own = nullptr);
    void draw_tick_values();
    // The draw that marking reads: positioning when his slot marks zonally (bit 2), else marking.
    int get_marking_draw() const;
    // His claim to lead the side (a signed byte); `own`, when given, is what get_club_contract answers now.
    std::int8_t get_captaincy_score(const CLUB_CONTRACT* own = nullptr) const;
    // His contract with his club and its squad status.
    CLUB_CONTRACT get_club_contract() const;
    // The captain of his side (from the club's team sheet, else the one the side's manager named), or null.
    const MATCH_PLAYER* get_side_captain() const;
    // The captain's terms for this match; all 0 without a captain.
    CAPTAIN_TERMS get_captain_terms() const;
    // The terms that every player of his side and club reads alike (SIDE_TERMS).
    SIDE_TERMS get_side_terms() const;
    // The supporters' term (the home and away fans' regard against his temperament), clamped.
    int get_supporters_term() const;
    // The nerves of a young player with too small a name for a big competition (added to his off-day
    // penalty).
    float get_big_match_penalty() const;
    // The non-playing record of the computer manager who runs his side in this match, or null.
    const NON_PLAYER* get_match_manager_record() const;
    // His contract's grievances and his fatigue on his ability values, after the work rate.
    void apply_contract_grievances(const STAFF_CONTRACT* contract);
    // His likes and dislikes of the clubs and persons of this match, and his contract's bonuses (`terms` as for
    // calculate_ability_values).
    void apply_relations(const STAFF_CONTRACT* contract, const SIDE_TERMS* terms = nullptr);
    // How heated he is, towards his grudge target when that is the other player.
    std::int32_t get_incident_value(const MATCH_PLAYER* other) const;
    // Condition lost by a move over a distance (kind -1) or by an action of a kind.
    void drain_condition(float distance, int kind);
    // The grid distance (cells) between two cells, and from his zone to a cell.
    static float get_cell_distance(int column, int row, int other_column, int other_row)
    {
        const int rows = std::abs(row - other_row);
        const int columns = std::abs(column - other_column);
        return rows > 11 || columns > 8 ? cell_distance_off_grid() : zone_distances[rows][columns];
    }
    float get_zone_distance(int column, int row) const { return get_cell_distance(zone_x, zone_y, column, row); }
    // Two cells further apart than the grid: reported, 0.
    static float cell_distance_off_grid();
    // Moves him to a cell, keeping the engine's lists of who stands where (and the ball with its holder).
    void set_zone(int column, int row);
    // The direction he faces after a step from one cell to another.
    void set_facing(int from_column, int from_row, int to_column, int to_row);
    std::int16_t get_facing() const { return facing; }
    // In the penalty area at the end of row 11 (end 1) or of row 0 (any other end).
    bool in_penalty_area(int end) const;
    int get_side_goals() const;
    int get_opponent_goals() const;
    // Where he stands, seen from his side's end.
    bool in_own_third() const { return (side & 1) == 0 ? zone_y <= 2 : zone_y >= 9; }
    bool on_flank() const { return zone_x <= 1 || zone_x >= 7; }
    bool in_attacking_third() const { return (side & 1) == 0 ? zone_y >= 9 : zone_y <= 2; }
    bool in_attacking_four_rows() const { return (side & 1) == 0 ? zone_y >= 8 : zone_y <= 3; }
    bool in_own_half() const { return (side & 1) == 0 ? zone_y <= 5 : zone_y >= 6; }
    bool ball_in_own_half() const;
    bool is_ball_holder() const;
    int get_side() const { return side; }
    int add_busy_ticks(int n)
    {
        busy_ticks = static_cast<std::int16_t>(busy_ticks + n);
        return n;
    }
    int set_busy_ticks(int n)
    {
        busy_ticks = static_cast<std::int16_t>(n);
        return n;
    }
    // The opponents marking him (up to three).
    bool is_marked_by(const MATCH_PLAYER* other) const;
    int remove_marker(const MATCH_PLAYER* other);
    // His slot's position codes (0 off the pitch or without an engine) and the code kept at set-up.
    int get_position_code() const { return slot_code_value(); }
    int get_second_position_code() const { return second_code_value(); }
    int get_previous_slot_position_code() const;
    int get_setup_position_code() const { return position_code; }
    std::uint64_t get_player_instructions() const { return instructions_value(); }
    // 1 when he makes forward runs: with his side on the counter-attack instruction, while it counters;
    // otherwise by his Forward Runs instruction.
    int makes_forward_runs() const;
    // 1 when both his position codes are on a flank.
    int is_wide_player() const;
    // 1 forward, 2 back (attacking set pieces); 3 forward, 4 back (defending); 0 otherwise.
    int get_attacking_set_piece_role() const;
    int get_defending_set_piece_role() const;
    // A goalkeeper's reach of a cell.
    bool keeper_can_reach(int column, int row) const;
    // The foot a ball from a cell to a target needs: 2 either, 0 or 1; `penalty` the cost of the weaker one.
    int get_foot_needed(int kind, int column, int row, int target_column, int target_row, int reach, int& penalty) const;
    // The ball is his (won, received, collected or a restart taken); and he loses it with nobody taking it.
    void take_possession();
    void release_possession();
    // Per tick on the pitch: busy ticks, agitation and the rating; the tick's draws and, about once a
    // minute, temper and condition.
    void update_rating();
    void update_minute();
    // Recovery at a period's end: `end_flag` 0 at half time, 1 at the end of the second half and of each
    // half of extra time.
    void settle_condition(int end_flag);
    // The rows he stands beyond his side's offside row (0 for the ball holder); -1 without an engine.
    int get_rows_offside() const;
    // The opponent he man-marks, or none.
    MATCH_PLAYER* get_man_marking_target() const;
    // His agitation by the factor, kept within his calm floor ((25 - temperament) x 2) and 100.
    void scale_agitation(float factor);
    float agitation_floor() const;
    // He marks the player from now on (his old target's list of markers lets him go).
    void mark(MATCH_PLAYER* target);

    // The strength of his challenge of the kind (which may change it), with the busy ticks it hands to the
    // attacker (first) and to him (second); -20 when he holds back far from his goal.
    int get_challenge_strength(std::int8_t& kind, int& first, int& second);
    // Within a cell of his own goal, or his side's last outfield player.
    bool is_last_defender() const;
    // The tiredness draw of a challenge: the more condition spent, the larger it may be.
    int tiredness_draw() const;

    // Taking on the nearest opponent with the ball at his feet (`corner_run`: towards the corner flag to
    // waste time).
    void take_on(bool corner_run);
    // His attempt to cut out a ball in flight (strength, distance along its path, the kind of ball, a second
    // touch): true when he touched it (won it, deflected it, fouled with it or lost it).
    bool try_intercept(std::int16_t strength, float distance, int pass_kind, bool second_touch);
    // A goalkeeper who won a challenge by the margin: 1 when he holds the ball, 0 when it runs loose.
    int handle_won_ball(std::int16_t margin);
    // The commentary on a defender dominating his opponents, once a match, after he won a challenge of the
    // kind from the beaten player.
    void post_dominating(int kind, const MATCH_PLAYER* beaten);
    // An event naming him, and the second player when there is one.
    void post_pair(int id, const MATCH_PLAYER& first, const MATCH_PLAYER* second) const;

    // Temper and scuffles.
    // His temper test of level 1..5 (harder as the level rises), eight times easier against his grudge.
    bool temper_test(int level, MATCH_PLAYER* other);
    // A scuffle with an opponent in his cell, which may draw others in; whether one broke out.
    bool start_scuffle(int depth);
    // The referee's booking after an incident.
    void book_for_incident();
    // His reaction after a foul or a decision (`sent_off`: the referee has just dismissed him).
    void react_to_incident(bool sent_off);
    // Whether his morale changed by the delta.
    bool change_morale(int delta);
    // The number his events carry.
    int event_number() const { return starting_slot; }

    // His turn in a tick: a rest, a lapse, the ball holder's decision or a move without the ball; the
    // opponents marking him may follow.
    void take_turn();
    // Off the ball on his turn he supports the attack (his side has the ball or awaits it, or it lies loose in
    // the area his side attacks), else he defends.
    bool supports_off_the_ball() const;
    // The opponents marking him who can step to his cell follow him (asked at most steps: without a marker
    // there is nothing to walk).
    void markers_follow()
    {
        if (marker_count != 0) follow_his_markers();
    }
    void follow_his_markers();
    // A rest on a lapse or a safe lead: busy a tick, a little condition back.
    void rest_a_little();
    // Moving without the ball while his side has it (or is to receive it, or the ball lies loose near the goal
    // his side attacks): placing himself for the keeper's kick, chasing, getting free, the runs his
    // instructions ask for, keeping onside, marking, or walking to his place. The argument is not read.
    void support_attack(int flag);
    // Moving without the ball while the other side has it (also a marker's follow-up): chasing, the offside
    // trap's step-up, closing down, marking, pressing, covering, and the keeper or a defender picking up a
    // loose ball in his cell.
    void defend();
    // The choice each of them makes: the action kind is set, the rating and a settled ball are changed at
    // once, and the move is answered for `make_off_ball_move`.
    OFF_BALL_MOVE choose_support_move();
    OFF_BALL_MOVE choose_defending_move();
    void make_off_ball_move(const OFF_BALL_MOVE& move);
    // The holder's decision on his turn (mode 0 in open play, 4 in a shoot-out): a pending restart taken, else
    // a pass, a take-on, a shot, a run with the ball or the ball played away. In a shoot-out 1 when he chose
    // to shoot (the shoot-out strikes it), else 0.
    int decide_on_ball(int mode);
    // One step (sometimes two) towards a cell. Kinds 15, 17 and 18 are the holder's runs, which the opponents
    // challenge; -1 is a plain move and 256 a move made even towards his own cell. The mode is the holder's
    // decision mode (0 in open play, 4 in a shoot-out). No caller relies on the answer.
    std::uint8_t move_to(int column, int row, int kind, bool momentum, int mode);
    // One row back towards his own goal, or straight onto his side's defensive line with `to_line`.
    void step_back(bool to_line);
    // The column he heads for in place of a formation target's column: a keeper, or a well-placed player,
    // keeps it; otherwise the mean of three parts, each his own column or, when his rating for that side
    // wins a draw, the left flank, the centre or the right flank.
    int adjust_target_column(int column) const;

    // Ball control: a ball played to him arrives with the control the pass left (he looks towards the cell;
    // 255 for the ball's cell). Answers a byte the step loop ignores.
    int control_ball(int control, int column, int row);
    // Whether he could play the ball towards the cell from the way he faces; with the skill test the angle
    // widens with his creativity and the room he has (`reach`) and narrows with the distance beyond the
    // receiver's room (`range`); `lanes` (when asked) receives the opponents in the lane, who may spoil it.
    bool can_play_to_cell(int column, int row, bool skill, float reach, float range, int* lanes) const;
    bool can_see_cell(int column, int row) const;
    float get_distance_to_goal() const;
    bool can_play_to_goal() const;
    // He won the ball from the holder with a challenge of the kind (`dive`: the referee saw the holder make the
    // most of it): the appeal or the challenge's event, the ball, his momentum; 1 when the ball then ran loose
    // (a failed control; with `booking` the holder's deferred dive is then booked), 0 when he has it, -1 when
    // a goalkeeper's handling lost it (nothing more happens).
    int win_challenge(MATCH_PLAYER& holder, int kind, int margin, int new_momentum, bool dive, bool booking);
    // The away supporters may get to him (outside the area he attacks).
    bool feel_the_crowd();

    // Passing. The pass from a cell with a kind to a target (the receiver or none; `flag` in: the caller's
    // choice, out: set when the target is not the receiver's own cell): 1 when the ball is on its way, 0
    // when it was blocked, fouled, intercepted or ended in a restart.
    int pass(int column, int row, int kind, std::uint8_t& flag, MATCH_PLAYER* receiver, int target_column, int target_row);
    // The holder's pass from his cell, then the offside check.
    void play_pass(int kind, MATCH_PLAYER* receiver, std::uint8_t flag, int target_column, int target_row);
    // After his pass has gone: the referee's offside check (not for a throw-in).
    void judge_pass_offside(int kind, MATCH_PLAYER* receiver, int target_row);
    // The ball played away (state -1 when the goalkeeper holds it; `aim` sends it towards a wing).
    void clear_ball(int state, bool aim);
    // Whether he stops a pass in flight (its value, height class 0..5, distance from its start; `credit`
    // counts his touch).
    bool contest_pass(int value, int height, float distance, bool credit);

    // Shots. The value of a shot of the type (any negative type: his own choice, written back) with the event
    // that announces it; his shot_accuracy is written too.
    std::int16_t get_shot_score(std::uint8_t& type, std::int16_t& event);
    // A goalkeeper's answer to a shot from the cell: his save value, how he met it and whether he spills it.
    std::int16_t get_save_score(int column, int row, bool high, int type, std::uint8_t& save_kind, std::uint8_t& spill);
    // Plays out his shot to its outcome (context 1 open play, 2 with a foul or offside pending, 3 and 4 a
    // shoot-out kick, 5 and 6 a penalty or free kick taken again after it); `pressing` holds up to two
    // opponents pressing him, the hardest first.
    void shoot(int type, int value, int event, int context, int pressing_count, MATCH_PLAYER* const* pressing);
    void set_momentum(int value);
    // A ball he played (not a shot) coming to rest at the goal his side attacks, or at his own goal, with the
    // quality of his ball (0 counts as 1).
    void ball_at_opponents_goal(float quality);
    void ball_at_own_goal(float quality);
    // 1 when the commentary may now tell the personal story of the event about him, else 0.
    int may_post_personal_event(int id);

    // The move over a distance alone (kind -1 above).
    void drain_over_distance(float distance)
    {
        const float m = condition > 9500 ? 12.0f : condition > 8750 ? 10.0f : condition > 7750 ? 8.0f : 6.0f;
        condition -= distance * m / 11.0f;
        if (condition < 0.0f) condition = 0.0f;
    }
};
