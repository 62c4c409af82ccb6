// The ball holder's decision: a restart carried out, or in open play the weighing of a pass, a take-on, a
// shot and a run with the ball, the choice among them and its carrying out.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/random.h"
#include "base/report.h"
#include "code/database/records/people_records.h"
#include "code/match/match_engine.h"
#include "code/match/match_event_ids.h"
#include "code/match/play_common.h"

namespace {

using ball_play::attacked_goal_row;

// The options of the decision; `played_away` is the clearance reached when the chosen one cannot be made.
enum BALL_OPTION : int {
    // The values must stay contiguous: the range check before the carrying out tests the choice
    // against option_pass and option_played_away as its two ends.
    option_pass = 1,
    option_take_on = 2,
    option_shoot = 3,
    option_run = 4,
    option_played_away = 5
};

// Tested against the 64-bit word from get_player_instructions; the ull suffix is needed because
// bit 34 lies beyond a 32-bit integer.
constexpr std::uint64_t instruction_run_with_ball = 1ull << 25;
constexpr std::uint64_t instruction_hold_up_ball = 1ull << 27;
constexpr std::uint64_t instruction_long_shots = 1ull << 29;
constexpr std::uint64_t instruction_cross_ball = 1ull << 34;
// Belongs to a different word from the bits above: the team_instructions of a side's formation.
constexpr std::uint32_t team_offside_trap = 0x400;

// Masks of alternatives: a position code matches when it holds at least one of the bits.
constexpr int midfield_bits = 0x8 | 0x10 | 0x20;
constexpr int flank_bits = 0x80 | 0x800;

// A draw whose limit may run beyond the generator's range: kept within it.
int draw(long long limit)
{
    // Clamped before the cast, since a plain narrowing could change the size or sign of the limit.
    // The lower end is one above the 32-bit minimum, so that its negation still fits. Negative
    // limits keep their sign.
    return random_number(static_cast<std::int32_t>(std::clamp<long long>(limit, -2147483647LL, 2147483647LL)));
}

// Cuts towards zero, so 2.7 gives 2 and -2.7 gives -2; rewards and deductions both lose their
// fraction.
long long trunc_ll(double v) { return static_cast<long long>(v); }

// The exact complement of central_column: any column is either on a flank or central.
bool flank_column(int column) { return column <= 1 || column >= 7; }
bool central_column(int column) { return column >= 2 && column <= 6; }

// Where he stands, seen from his side.
struct HOLDER_PLACE {
    int own = 0;
    bool home = true;
    int x = 0;
    int y = 0;
    int goal_row = 0;
    float d = 0.0f;  // zone distance to the attacked goal zone

    bool opponents_half() const { return !ball_play::in_own_half(own, y); }
    bool own_half() const { return ball_play::in_own_half(own, y); }
    bool attacking_area() const { return ball_play::in_attacking_area(own, x, y); }
    bool own_area() const { return ball_play::in_defended_area(own, x, y); }
    bool own_third() const { return ball_play::in_own_third(own, y); }
    // Rests on the row alone; callers that mean the corner itself also test flank_column.
    bool corner_zone() const { return ball_play::in_attacking_third(own, y); }
    bool on_goal_line() const { return y == goal_row; }
    bool on_goal_mouth() const { return on_goal_line() && x >= 3 && x <= 5; }
};

// The restart kinds 2..7 taken by the holder; false for a kick-off, which is played as open play.
bool take_restart(MATCH_PLAYER& p, int kind)
{
    ZEV_MATCH_ENGINE& e = *p.engine;
    const int own = p.side & 1;
    const bool home = own == 0;
    const int goal_row = attacked_goal_row(own);
    // These locals are shared by reference between the lambdas below: receiver fills them and pass
    // reads the target, so a fallback must overwrite tx and ty between the two calls.
    int k = -1;
    bool into_space = false;
    int tx = 0;
    int ty = 0;
    int score = 0;
    // The receiver search for the restart's pass kind.
    auto receiver = [&](int asked) {
        // The search starts from the ball's cell, not from the taker's. Whatever it leaves in k is
        // not read again, because each case names its own kind when it calls pass.
        k = asked;
        return e.find_pass_receiver(e.ball_cell_x, e.ball_cell_y, k, into_space, tx, ty, score, asked);
    };
    auto pass = [&](int pass_kind, MATCH_PLAYER* to) {
        p.action_kind = static_cast<std::int16_t>(pass_kind);
        // The into-space flag counts only with a receiver; without one it is 0 and the ball goes
        // to the cell (tx, ty).
        p.play_pass(pass_kind, to, to && into_space ? 1 : 0, tx, ty);
    };
    // The shot at goal of a penalty (51) or a direct free kick (53); 1 in 100 takes the variant context.
    auto shoot_dead_ball = [&](int type, int variant) {
        std::uint8_t t = static_cast<std::uint8_t>(type);
        std::int16_t event = 0;
        const int value = p.get_shot_score(t, event);
        const int context = random_number(100) == 0 ? variant : 1;
        p.shoot(t, value, event, context, 0, nullptr);
    };
    auto indirect_free_kick = [&] {
        MATCH_PLAYER* to = receiver(55);
        // A receiver scoring below 2000 is dropped and the ball goes to the centre column, two
        // rows from offside_row towards the taker's own goal: row 9 gives 7 for the home side, row
        // 3 gives 5 for the away side.
        if (!to || score < 2000) {
            to = nullptr;
            tx = 4;
            ty = std::clamp(e.offside_row[own] + (home ? -2 : 2), 0, pitch_rows - 1);
        }
        pass(55, to);
    };
    switch (kind) {
    case 2: {
        MATCH_PLAYER* to = receiver(54);
        if (!to) {
            // Without a receiver the ball goes one row forward and stays on its own side of the
            // pitch: columns 0 to 3 from column 0, otherwise 5 to 8.
            ty = std::clamp(e.ball_cell_y + (home ? 1 : -1), 0, pitch_rows - 1);
            tx = e.ball_cell_x == 0 ? random_number(4) : 8 - random_number(4);
        }
        pass(54, to);
        return true;
    }
    case 3: {
        MATCH_PLAYER* to = receiver(52);
        // Any receiver will do here, whatever his score; without one the ball is aimed at columns
        // 3 to 5 of the goal row.
        if (!to) {
            tx = 5 - random_number(3);
            ty = goal_row;
        }
        pass(52, to);
        return true;
    }
    case 4: {
        MATCH_PLAYER* to = receiver(90);
        if (!to || score < 2000) {
            to = nullptr;
            tx = 7 - random_number(7);
            // The two sides' rows mirror each other, 6 with 5, 7 with 4 and 8 with 3, across
            // columns 1 to 7.
            ty = home ? 6 + random_number(3) : 5 - random_number(3);
        }
        pass(90, to);
        return true;
    }
    case 5: shoot_dead_ball(51, 5); return true;
    case 6: {
        const float d = p.get_zone_distance(4, goal_row);
        if (p.zone_x >= 2 && p.zone_x <= 6 && d < 3.1f) {
            // Integer division by 3 gives the range he trusts himself with: a flair of 4 and a
            // draw of 6 make 10 / 3 = 3, so he shoots from 2.5 but not from 3.0. Otherwise the
            // kick is taken as an indirect one.
            const int t = (p.tick_flair + random_number(static_cast<int>(p.ability[ability_set_pieces] + 20))) / 3;
            if (d < static_cast<float>(t)) {
                e.restart_placement = 6;
                shoot_dead_ball(53, 6);
                return true;
            }
        }
        indirect_free_kick();
        return true;
    }
    case 7: indirect_free_kick(); return true;
    default: return false;  // a kick-off: open play
    }
}

}  // namespace

// Works up four scores in numbered steps, takes the best one allowed, corrects a choice that
// cannot be made and carries it out. Mode 4 is a shootout. The result is 1 only when a shootout
// decision is to shoot, and then no shot has been played here; in every other case the action has
// been started and the result is 0. Several steps clear the ball or take on a man at once and
// return before the choice.
int MATCH_PLAYER::decide_on_ball(int mode)
{
    ZEV_MATCH_ENGINE& e = *engine;
    const bool shootout = mode == 4;
    if (e.restart_kind >= 2 && e.restart_kind <= 8) {
        const int kind = e.restart_kind;
        // Cleared before the restart is carried out, so it is taken once. Kind 8 is refused by
        // take_restart and goes on as open play with the field already 0.
        e.restart_kind = 0;
        if (take_restart(*this, kind)) return 0;
    }

    HOLDER_PLACE at;
    at.own = side & 1;
    at.home = at.own == 0;
    at.x = zone_x;
    at.y = zone_y;
    at.goal_row = attacked_goal_row(at.own);
    at.d = get_zone_distance(4, at.goal_row);
    const int other = 1 - at.own;
    const int state = e.ball_state;
    const double d = at.d;
    const double dribbling = ability[ability_dribbling];
    const double finishing = ability[ability_finishing];
    const double flair = ability[ability_flair];
    const double teamwork = ability[ability_teamwork];
    const int decisions = tick_decisions;
    const int flair_draw = tick_flair;
    const int creativity = tick_creativity;
    const int code = get_position_code();
    const int second_code = get_second_position_code();
    const bool keeper = code == 0x1;
    const bool wide_both = (code & flank_bits) && (second_code & flank_bits);
    const std::uint64_t instructions = get_player_instructions();
    const bool cross_ball = (instructions & instruction_cross_ball) != 0;

    // Running scores of the shot (S), take-on (T), run (R) and pass (P); they may go negative. The
    // order of the steps matters, because some read another score as it stands at that moment:
    // step 10 takes a fifth of S off T, and step 19 takes P off R.
    long long S = 0;
    long long T = 0;
    long long R = 0;
    long long P = 0;

    // 1. Target zone.
    int tx = 4;
    int ty = at.goal_row;
    if (!shootout) {
        e.get_target_cell(*this, tx, ty);
        tx = adjust_target_column(tx);
    }
    const bool target_behind = at.home ? ty < at.y : ty > at.y;
    // Stays 0 unless the target lies behind him and on the grid; step 25 charges the run for its
    // square.
    const double G = target_behind && is_on_grid(tx, ty) ? get_zone_distance(tx, ty) : 0.0;

    // 2. His surroundings.
    const int L = e.count_players_beyond_row(at.y, at.own, false);
    const int Z = e.get_clear_run_value(*this);
    const double D = e.get_nearest_distance(other, at.x, at.y, false);
    const int N = e.count_cover(other, at.x, at.y, false);
    MATCH_PLAYER* K = e.get_goalkeeper(other);
    const int own_goals = get_side_goals();
    const int opposing_goals = get_opponent_goals();

    // 3. Time on the ball.
    ZEV_MATCH_ENGINE::PRESSING_LIST pressing;
    int n = 0;
    // Pressure is measured only in open play with a ball state other than -1. Otherwise n and v
    // stay 0 and the later terms built on them vanish.
    int v = 0;
    int H = 0;
    if (shootout) {
        H = 350;
    } else if (state == -1) {
        H = 200;
    } else {
        n = e.get_pressure(*this, v, &pressing);
        v = std::max(v, 0);
        if (n > 0) {
            // More men and more pressure make the time more negative: v = 10 and n = 2 give -150,
            // and H becomes -112. Below -500 the excess is cut to a third and drawn at random, and
            // the floor of -2000 keeps H at -1500 or above.
            long long t = -trunc_ll(static_cast<double>(v) * v * n * 0.75);
            if (t < -500) t = draw((t + 500) / 3) - 500;
            t = std::clamp<long long>(t, -2000, 32000);
            H = static_cast<int>(t * 0.75);
        } else {
            // With nobody pressing, the time grows with the distance of the nearest opponent, from
            // 57 at 0 to 267 at 3.5 and beyond.
            H = static_cast<int>(std::min(D, 3.5) * 60 + 57);
        }
    }
    time_on_ball = static_cast<std::int16_t>(H);

    // 4. The pass.
    const int W = at.opponents_half() ? e.count_opponents_on_line(at.x, at.y, 4, at.goal_row) : 0;
    int k = -1;
    bool into_space = false;
    int qx = 0;
    int qy = 0;
    int s = 0;
    MATCH_PLAYER* Q = e.find_pass_receiver(at.x, at.y, k, into_space, qx, qy, s, -1);
    // Pressure and opponents in the line to goal make the pass more attractive, less so in the
    // attacking area: s = 5000 with n = 1 and W = 1 gives 4000 there and 6000 elsewhere.
    P = at.attacking_area() ? (n + W + 2) * static_cast<long long>(s) / 5 : (n + W + 4) * static_cast<long long>(s) / 5;
    // Raised by 70 only after the receiver search, which therefore ran with the lower figure in
    // the field. Later steps use this raised value as Hr.
    time_on_ball = ball_play::clamp16(H + 70);
    const int Hr = time_on_ball;

    // 5. Against an offside trap.
    if ((e.formations[other].team_instructions & team_offside_trap) && random_number(5) < decisions &&
        at.opponents_half() && !at.attacking_area()) {
        // T and R are still 0 here, so plain assignment loses nothing. The weaker the pass, the
        // more both gain: P = 3000 gives T = 500 and R = 1000.
        T = 2000 - P / 2;
        R = 4000 - P;
    }

    // 6. The shot.
    bool quality_kept = false;
    long long q = 0;
    if (state == 4) {
        const bool beside_post = (at.y == 0 || at.y == pitch_rows - 1) && (at.x == 3 || at.x == 5);
        // Ball state 4 is scored on heading: 12 with one opponent in the line gives 900 + 2500 -
        // 400 = 3000. Away from the goal and the posts it is as good as ruled out.
        S = d < 1 || beside_post ? trunc_ll(ability[ability_heading] * 75 + 2500 - 400 * W) : -5000;
    } else if (d > 1.5) {
        S = -500;
        // Sets how far out a shot is considered: a flair of 14 gives a limit of 5 to 7. In a
        // shootout he must also pass a draw of flair in 50. If the test fails, S stays at -500.
        if (d < random_number(3) + flair_draw / 7 + 3 && !(shootout && random_number(50) >= flair_draw)) {
            std::uint8_t type = 255;
            std::int16_t event = 0;
            const long long s2 = get_shot_score(type, event);
            const long long a = trunc_ll(75 * d - 4 * decisions);
            // The kept quality carries noise that shrinks with good decisions: d = 4 and decisions
            // of 10 make a = 260, and an inner draw of 100 leaves up to 159 to add. S is built
            // from s2 without this noise.
            q = s2 + draw(a - draw(a));
            quality_kept = true;
            // A hopeless shot is put off more strongly by a better judge: -10 with decisions and
            // creativity of 10 gives -820. A good one counts by its square: 150 from d = 3 with a
            // flair of 10 and a clear line gives 7500 - 3600 = 3900. The maximum of 1 prevents a
            // division by zero.
            S = s2 <= 0
                    ? (4LL * (decisions + creativity) + 2) * s2
                    : trunc_ll(static_cast<double>(s2) * s2 / 3 - 4000 * d * d / std::max(flair_draw, 1) - 700.0 * W);
        }
    } else {
        S = trunc_ll(finishing * 100 + 3000 - 400 * W + 1.2 * Hr);
    }

    // 7. The score.
    if (e.situation[at.own] == 5) {
        P *= 2;
        // Each goal behind adds 3000 to the shot and each goal ahead takes 3000 off.
        S += 3000LL * (opposing_goals - own_goals);
        if (!keeper) {
            const int professionalism = person ? person->personal_89[2] : 10;
            // Professionalism and a deficit both widen the draw and make a loss of mood rarer: 10
            // and one goal down is 1 in 26.
            if (random_number(2 * professionalism + 6 * opposing_goals - 6 * own_goals) < 1)
                mood = static_cast<std::int8_t>(mood - 1);
        }
    } else if (own_goals - opposing_goals >= 3) {
        P *= 2;
        // A lead of three gives -3000, of four -6000: the further ahead, the more he passes
        // instead.
        S += 3000LL * (opposing_goals - own_goals) + 6000;
    }

    // 8. Clear through, or one on one with the keeper.
    bool one_on_one = false;
    if (state < 4 && d > 0) {
        if (Z == 2) {
            // Whole zones are cubed, so room far from goal weighs heavily: dribbling 9, d = 3.6
            // and a factor of 2 give 2 * 41 * 27 = 2214.
            const long long whole = static_cast<long long>(d);
            R += (1 + random_number(4)) * trunc_ll((dribbling * dribbling + 1) / 2) * whole * whole * whole;
        }
        // The keeper must be the only opponent in the holder's zone. Dribbling is then drawn
        // against finishing: 90 against 60 at d = 2 adds 30 * 250 = 7500 to the run, while a
        // better finishing draw lowers it.
        if (K && K->zone_x == at.x && K->zone_y == at.y && e.zone_table[at.x][at.y][other].count == 1) {
            const int a = draw(trunc_ll(finishing * 10));
            const int b = draw(trunc_ll(dribbling * 10));
            R += trunc_ll((b - a) * (50 * d + 150));
            one_on_one = true;
        }
    }

    // 9. Time wasting late in the match.
    bool corner_run = false;
    if (Z == 0 && P < 3000 && !shootout && e.minute() > 70 + random_number(20) && !at.attacking_area() &&
        decisions != 0 && state < 3) {
        // Ten stands in when there is no person record.
        const int sportsmanship = person ? person->personal_89[3] : 10;
        if (random_less(sportsmanship, 10) && e.keeps_men_behind_ball(at.own)) {
            const int lead = e.get_score_state(at.own, nullptr);
            if ((lead == 1 || lead == 2) && flank_column(at.x) && at.corner_zone()) {
                take_on(true);
                action_kind = 16;
                return 0;
            }
            if (at.opponents_half() && Hr >= -19 && S < 0) {
                // Only raises the run's score; another option may still win. If the run is chosen,
                // the flag replaces its cell with a corner.
                corner_run = true;
                R += 4000;
            }
        }
    }

    // 10.
    if (d < 3 && S >= 1) T -= S / 5;

    // 11. A goalkeeper on the ball.
    if (keeper) {
        if (tick_positioning != 0) R += trunc_ll(flair * 250 - 5000);
        if (at.own_half()) S -= 25000;
    }

    // 12. Against the keeper.
    if (K && at.opponents_half()) {
        if (K->get_position_code() != 0x1) {
            S += 5000;
        } else if (K->busy_ticks > 0 && draw(trunc_ll(20 * d)) < creativity + 5) {
            S += 1500;
        }
        if (ball_play::in_attacking_area(at.own, K->zone_x, K->zone_y)) {
            const bool on_line_centre = K->zone_x == 4 && K->zone_y == at.goal_row;
            if (!on_line_centre) {
                // For dribbling below 37.5 the bracket is negative, so this subtraction raises the
                // shot: 15 gives +900. The two similar lines below turn at 25. The weaker dribbler
                // gains more from shooting early.
                if (draw(trunc_ll(3 * d * d)) < morale + creativity - 10) S -= trunc_ll(dribbling * 40 - 1500);
                if (K->zone_x == at.x && K->zone_y == at.y) R += trunc_ll((morale + dribbling) * 100 - 3000);
            } else if (!K->keeper_can_reach(at.x, at.y) && draw(trunc_ll(10 * d)) < creativity) {
                S -= trunc_ll(dribbling * 40 - 1000);
            }
        } else if (draw(trunc_ll(d)) < creativity + 5) {
            S -= trunc_ll(dribbling * 100 - 2500);
        }
    }

    // 13. The angle at the goal line.
    if (state == 4 && d > 1) {
        S += trunc_ll(-750 * d * d);
    } else if (at.on_goal_line() && at.x >= 4 && at.x <= 6) {
        S += 5000 - 2000 * std::abs(at.x - 4);
    }

    // 14.
    if (!Q && L == 0) P -= 2000;

    // 15. Cleared from the defensive third.
    if (at.own_third() && state != -1 && decisions != 0 && P < 4000 - e.clock && e.keeps_men_behind_ball(at.own)) {
        // The pass score needed to keep the ball falls as the clock grows: at a clock of 1000, a P
        // below 3000 means a clearance.
        clear_ball(e.ball_state, true);
        return 0;
    }
    // 16. Cleared under pressure.
    if ((at.own_area() && D <= 1.5) || (at.own_third() && D < 1)) {
        // The closer the opponent, the wider this draw; the better the pass, the wider the one
        // against it. At D = 1 and P = 4000 it is 2000 against 6000, so he usually plays on.
        const int a = draw(trunc_ll(3000 - 1000 * D));
        const int b = draw(P + 2000);
        if (a > b && state != -1 && !shootout) {
            clear_ball(e.ball_state, false);
            return 0;
        }
    }

    // 17. Beyond the line.
    const bool can_play = at.on_goal_mouth() || can_play_to_cell(4, at.goal_row, false, 0.0f, 0.0f, nullptr);
    if (e.get_rows_beyond_offside_row(at.own, at.y) >= 0 ||
        (e.is_unchallenged(*this, false) && L == 0 && code != 0x1)) {
        T -= 5000;
        // Worth nothing at d = 1 and 4500 at d = 4: a free man far out should carry the ball
        // closer before shooting.
        R += trunc_ll(1500 * d - 1500);
        if (shootout) R += trunc_ll(2000 * d - 1500);
        if (at.own_half()) S -= 3000;
        if (at.attacking_area()) {
            T -= 1000;
            S += 1000;
        }
    } else if (at.own_area()) {
        T -= 1000;
        R -= 1200;
    } else {
        if (at.attacking_area()) T -= 1000;
        if (at.own_half() && !can_play) R -= 100LL * v + 500;
    }

    // 18.
    if (code == 0x1 || at.own_area()) {
        T += trunc_ll(500 * D - 1200);
    } else {
        // Space makes up for modest dribbling: 14 with D = 2 gives (-6 + 15) * 120 = 1080, and
        // with D below 0.8 the run loses.
        R += trunc_ll((dribbling - 20 + 7.5 * D) * 120);
    }

    // 19.
    if (!can_play && at.opponents_half()) R = R - P + 2000;

    // 20. The run zone.
    int rx = tx;
    int ry = ty;
    const bool F = e.choose_move_cell(*this, rx, ry, Z == 0 ? 2 : 3);
    if (F) {
        if (shootout) rx = std::clamp(rx, 3, 5);
        T -= 3000;
        if (flank_column(at.x) && at.opponents_half() && !at.corner_zone()) {
            R += 1250;
            S -= 500;
        } else if (at.corner_zone() && !at.attacking_area()) {
            R += 1000;
            S += 100LL * flair_draw - 2000;
        }
    } else if (central_column(at.x) || at.corner_zone()) {
        R -= 3000;
    } else {
        // Reached only on a flank outside the corner zone with no cell found. A midfielder wide in
        // both positions gains a little, one with a flank bit in his first code about 250 less,
        // and others lose 3000.
        if ((code & midfield_bits) && wide_both && !at.own_third()) {
            R += trunc_ll((flair_draw + dribbling) * 10);
        } else if ((code & midfield_bits) && (code & flank_bits)) {
            R += trunc_ll((flair_draw + dribbling) * 10 - 250);
        } else {
            R -= 3000;
        }
        S -= 650;
    }

    // 21. The shooting angle.
    if (at.attacking_area()) {
        S += trunc_ll((flair_draw + finishing - teamwork) * (20 - 4 * d));
    } else if (flank_column(at.x) || state == 4) {
        if (at.opponents_half()) S -= trunc_ll(300 * d - 75 * flair_draw);
    } else {
        S += ((code & 0x40) ? 500LL : 325LL) * flair_draw;
        // The possible deduction grows steeply: d = 3 with one opponent in the line allows up to
        // 200 * 27 * 2 * 4 = 43200, far above what flair adds just before.
        S -= draw(trunc_ll(200 * d * d * d * (W + 1) * (d + 1)));
    }

    // 22. Instinct, else his instructions.
    if (random_number(static_cast<int>(teamwork)) == 0 && ((code & 0x40) || random_number(4) == 0)) {
        // Instinct comes up once in teamwork draws, and for a player without bit 0x40 a quarter as
        // often: a teamwork of 12 means 1 in 48. His instructions are then not consulted.
        if (at.opponents_half() || (decisions == 0 && creativity == 0))
            R += trunc_ll(dribbling * dribbling * dribbling) + (at.own_area() ? 0 : 1000);
        if (d < 2 || d >= 4.5 || flank_column(at.x)) {
            if (at.attacking_area()) S += trunc_ll((20 - 4 * d) * (flair_draw + finishing));
        } else if (flair_draw != 0) {
            S += 400LL * random_number(static_cast<int>(ability[ability_long_shots])) + 2 * Hr + 2500;
        }
    } else if (!shootout) {
        if ((instructions & instruction_run_with_ball) && !at.own_area() && n < 2 && d >= 2 &&
            !(v != 0 && at.own_half() && d <= random_number(2 * decisions + 20))) {
            const int held = stats[stat_opponents_beaten];
            // The run gains from time and men already beaten but gives way to a good pass: Hr =
            // 100, one man beaten, P = 3000 and a product of 1200 add 3500.
            R += trunc_ll(10.0 * Hr + 300.0 * held - static_cast<double>(P) + 4000 + flair_draw * dribbling * teamwork);
            if (flank_column(at.x) && wide_both && !at.corner_zone() && cross_ball) {
                P -= 250;
                R += 500;
            }
        }
        if ((instructions & instruction_hold_up_ball) && at.opponents_half() && !at.on_goal_mouth() && !can_play)
            T += 3500;
        if ((instructions & instruction_long_shots) && d >= 2 && d < 4.5)
            S += 400LL * random_number(static_cast<int>(ability[ability_long_shots])) + 2 * Hr;
    }

    // 23. The foot.
    if (state < 2 || (d > 1.41 && state < 4)) {
        int penalty = 0;
        const int foot = get_foot_needed(22, at.x, at.y, 4, at.goal_row, static_cast<int>(d + 1), penalty);
        // A needed foot of 2 or his strong foot costs nothing, and neither does the weak foot when
        // Z is not 0.
        if (foot != 2 && foot != strong_foot && Z == 0) S -= random_number(300 * weak_foot_penalty);
    }

    // 24. Pressure on the shot.
    if (d < 5) S -= trunc_ll(static_cast<double>(v) * v * v / (10 - d));
    if (state == 3) S -= 2000;

    // 25. Crowding.
    T += 100LL * F - 100LL * N;
    // A run towards a target behind him costs the square of its distance, softened by flair: 10
    // with G = 2 costs 250 * 4 = 1000. A found cell counts as 100.
    R += 100LL * F - 100LL * N - trunc_ll((400 - 15 * flair) * G * G);

    // 26. A moment of flair.
    if (d >= 1 &&
        draw(trunc_ll(10000 * d)) < static_cast<long long>(flair_draw) * flair_draw * flair_draw * flair_draw) {
        // The chance rests on the fourth power of flair against 10000 per unit of distance: 10
        // succeeds at d = 1 and one time in four at d = 4, while 5 gives 1 in 64 there.
        if (!at.own_area() && d >= 2 && n < 2 && (at.opponents_half() || (decisions == 0 && creativity == 0)))
            R += draw(trunc_ll(dribbling * dribbling * dribbling + 3.0 * Hr + 10000 - static_cast<double>(P)));
        if (state < 4 && W < 2 && (d < 5 || (d < 7 && random_number(500) == 0))) {
            // The floor of 10 prevents a division by zero and keeps the bonus below 40000.
            const int r = std::max(draw(trunc_ll(10 * d)), 10);
            S += random_number(400000 / r);
        }
        T -= 10000;
    } else if (!at.own_area() && random_greater(static_cast<int>(30 * decisions), 200)) {
        const ZEV_MATCH_ENGINE::ZONE_LIST& cell = e.zone_table[at.x][at.y][other];
        for (int m = 0; m < cell.count; ++m) {
            const MATCH_PLAYER* o = cell.players[m];
            // Each booked opponent in his zone makes running at them more tempting.
            if (o && o->yellow_cards > 0) R += draw(trunc_ll(100.0 * morale + 125 * dribbling));
        }
    }

    // 27. What the run costs.
    long long J =
        -10LL * Hr - trunc_ll(100.0 * momentum) + trunc_ll(0.2 * (10000 - condition)) + 200LL * state * state * state;
    // J may be negative, which favours the run: plenty of time lowers it, while tiredness and a
    // higher ball state raise it. For these pass kinds a positive P is added, so the run has to
    // beat the pass on top of its own cost.
    if (Q && P >= 1 && (k == 94 || k == 8 || k == 7 || k == 6)) {
        J += P;
    } else if (cross_ball && wide_both) {
        if (at.on_goal_line()) {
            J += 500;
        } else if (flank_column(at.x)) {
            if (at.corner_zone()) {
                R += 2000;
            } else if (d < 5) {
                R += 6000;
            }
        }
    }
    if (!one_on_one && S >= 2001 && Hr >= -49) J += draw(S);
    if (decisions == 0) J = draw(J);
    // Must follow every change to J: in his own half time and momentum may cancel the cost but not
    // turn it into a bonus.
    if (at.own_half()) J = std::max(J, 0LL);
    R -= J;

    // 28. On the goal line out wide.
    if (flank_column(at.x) && state < 3 && at.on_goal_line()) {
        if (Q && (k == 8 || k == 7 || k == 6)) {
            P += cross_ball ? 3000 : 1500;
        } else if (random_number(10) != 0) {
            // With no pass of these three kinds, nine times in ten the ball is cleared at once,
            // whatever the scores.
            clear_ball(e.ball_state, false);
            return 0;
        }
    }

    // 29. Noise.
    const int noise = 1000 - 50 * decisions;
    // Each score gets its own draw, narrower with better decisions: up to 399 at 12 and nothing at
    // 20.
    P += random_number(noise);
    R += random_number(noise);
    T += random_number(noise);
    S += random_number(noise);

    // The choice; a tie keeps the earlier option.
    const bool ball_at_feet = state != 4 && state != -1;
    // Run, take-on and pass challenge in turn, and value follows the best one allowed so far. A
    // barred option with a high score therefore does not stand in the way of a lower one that can
    // be played.
    int choice = option_shoot;
    long long value = S;
    if (S < R && ball_at_feet && !(at.x == 4 && at.y == at.goal_row)) {
        choice = option_run;
        value = R;
    }
    if (value < T && ball_at_feet && !e.is_unchallenged(*this, true) &&
        (action_kind != 16 || e.possession_count[at.own] < 12)) {
        choice = option_take_on;
        value = T;
    }
    if (state == -1 && action_kind != 16) {
        choice = option_take_on;
    } else {
        bool settled = false;
        if (value < P && !shootout) {
            if (Q) {
                choice = option_pass;
                // Marks the pass as final, so that the corrections of a shot or run below are
                // skipped.
                settled = true;
            } else if ((L != 0 && !at.corner_zone()) || state == 4) {
                choice = option_played_away;
            } else if (action_kind == 16 ? random_number(10) == 0 : random_number(2) == 0) {
                choice = option_take_on;
            } else {
                choice = option_run;
            }
        }
        if (!settled && choice == option_shoot) {
            if (!at.on_goal_mouth() && !can_play) {
                if (state == 3) {
                    if (!(random_number(15) < flair_draw && d < 2.1)) choice = option_take_on;
                } else if (state == 4) {
                    choice = option_pass;
                } else {
                    choice = state == -1 ? option_pass : option_run;
                }
            }
            if (choice == option_shoot) {
                bool keep = false;
                if ((state == 4 && d >= 2) || state == -1) {
                    choice = option_pass;
                } else if (at.opponents_half() && central_column(at.x)) {
                    // From central columns in the opponents' half the shot stands. From a flank
                    // there it needs a flair draw: 10 passes 11 times in 120.
                    keep = true;
                } else if (at.opponents_half() && flair_draw >= random_number(120)) {
                    keep = true;
                }
                if (choice == option_shoot && !keep && !shootout) {
                    if (Q) {
                        choice = option_pass;
                    } else if (state >= 3 || D <= 1.5) {
                        choice = option_played_away;
                    } else if (action_kind == 2) {
                        choice = option_run;
                    } else {
                        const int a = draw(trunc_ll(dribbling));
                        choice = a + flair_draw < random_number(50) ? option_take_on : option_run;
                    }
                }
            }
        } else if (!settled && choice == option_run && !ball_at_feet) {
            // Such a run can only come from the fallback for a missing receiver, as the run's own
            // test demands the ball at his feet.
            choice = option_pass;
        }
    }
    if (action_kind == 59) choice = option_shoot;
    // Runs after all other corrections, so a shootout ends in a shot or in a run that has a cell.
    if (shootout && (choice == option_pass || choice == option_take_on || (choice == option_run && !F && !corner_run)))
        choice = option_shoot;
    if (choice < option_pass || choice > option_played_away) FATAL_ERROR();

    // Carrying it out.
    switch (choice) {
    case option_pass:
        // The corrections above can choose a pass without a receiver; it then becomes a clearance.
        if (Q) {
            action_kind = 108;
            play_pass(k, Q, into_space ? 1 : 0, qx, qy);
        } else {
            action_kind = 9;
            clear_ball(e.ball_state, false);
        }
        return 0;
    case option_played_away: clear_ball(e.ball_state, false); return 0;
    case option_take_on:
        take_on(false);
        action_kind = 16;
        return 0;
    case option_shoot: {
        if (shootout) return 1;
        if (e.beaten_his_man && action_kind != 59 && state == 0) {
            e.post(match_event::decision_4, event_number(), at.own);
            ball_play::add_rating(*this, 25);
        }
        std::uint8_t type = 255;
        std::int16_t event = 0;
        const int score = get_shot_score(type, event);
        // Averages the fresh score with the noisy one kept in step 6: 140 and 200 give 170.
        const long long shot_value = quality_kept ? score / 2 + q / 2 : score;
        shoot(type, static_cast<int>(std::clamp<long long>(shot_value, -32768, 32767)), event, e.check_advantage(),
              pressing.count, pressing.players);
        return 0;
    }
    default: break;
    }

    // The run.
    bool found = F;
    if (corner_run) {
        // Counting the corner as a found cell also keeps him out of the shielding branch below.
        found = true;
        // Heads for the corner on the target's side; a central target leaves it to an even draw.
        rx = tx >= 5 || (tx == 4 && random_number(2) == 0) ? 8 : 0;
        ry = at.goal_row;
    }
    if (!at.on_goal_mouth() && !can_play && (!found || shootout)) {
        // He shields the ball, turned towards the goal he attacks.
        set_facing(at.x, at.y, 4, at.home ? std::min(at.y + 3, pitch_rows - 1) : std::max(at.y - 3, 0));
        move_to(at.x, at.y, 15, false, 0);
        action_kind = 15;
        return 0;
    }
    if (found || shootout || flair_draw != 0) {
        // A free-zone query that found no cell leaves (-1, -1): he then runs for his target zone, not for the
        // corner flag at (0, 0), which is the home side's own and the away side's attacking corner.
        if (!found && (rx < 0 || ry < 0)) {
            rx = tx;
            ry = ty;
        }
        rx = std::clamp(rx, 0, pitch_columns - 1);
        ry = std::clamp(ry, 0, pitch_rows - 1);
        if (at.home ? rx >= at.x : rx <= at.x) {
            set_facing(at.x, at.y, (rx + 4) / 2, at.home ? ry / 2 + 6 : ry / 2);
        } else {
            set_facing(at.x, at.y, rx, ry);
        }
        if (e.beaten_his_man) {
            e.post(match_event::decision_4, event_number(), at.own);
            ball_play::add_rating(*this, 25);
        }
        // A run already under way goes on as 18, so the passer's credit below is given only when a
        // run starts.
        if (action_kind == 17 || action_kind == 18) {
            move_to(rx, ry, 18, Z != 0, mode);
            action_kind = 18;
            return 0;
        }
        MATCH_PLAYER* passer = e.last_passer;
        // Kinds 52 and 55 are the ones take_restart gives for kind 3 and the indirect free kicks;
        // their takers get no credit here.
        if (Z != 0 && e.pass_receiver == this && passer && Hr >= -99 && passer->action_kind != 52 &&
            passer->action_kind != 55) {
            if (passer->stats[stat_chances_created] < 255) ++passer->stats[stat_chances_created];
            // More time on the ball means a better pass: Hr = 127 gives 317 and Hr = -99 gives
            // 242.
            ball_play::add_rating(*passer, Hr / 3 + 275);
            e.build_up_value += 275;
        }
        move_to(rx, ry, 17, Z != 0, mode);
        action_kind = 17;
        return 0;
    }
    // Left for open play with no cell and a flair draw of 0, though the goal can be played to: he
    // clears one time in ten or from a crossing position, and otherwise takes his man on.
    if (random_number(10) == 0 || e.is_cross_position(*this, 4, at.goal_row)) {
        action_kind = 9;
        clear_ball(e.ball_state, false);
        return 0;
    }
    take_on(false);
    action_kind = 16;
    return 0;
}
