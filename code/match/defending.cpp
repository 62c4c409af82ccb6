// A player's movement while the other side has the ball: chasing a loose ball, stepping up for the offside
// trap, closing down a man through on goal, following the opponent he marks, pressing, covering the goal
// while the keeper is down, and the keeper or a defender picking up a loose ball where he stands.
#include <cstdlib>

#include "base/random.h"
#include "base/report.h"
#include "code/match/match_engine.h"
#include "code/match/match_event_ids.h"
#include "code/match/off_ball.h"
#include "code/match/play_common.h"

namespace {

bool side_has_ball(const ZEV_MATCH_ENGINE& e) { return e.possession_side == 0 || e.possession_side == 1; }

// The offside trap: a defender between his goal and the ball steps up to leave the foremost attacker offside.
bool step_up(MATCH_PLAYER& p, OFF_BALL_MOVE& move)
{
    ZEV_MATCH_ENGINE& e = *p.engine;
    const int own = p.side & 1;
    if (!e.ball_holder) return false;
    if (!(random_number(25) <
          static_cast<float>(p.tick_positioning) * p.tick_anticipation * static_cast<float>(p.tick_decisions)))
        return false;
    const bool trap = (e.formations[own].get_team_instructions() & off_ball::team_offside_trap) != 0;
    const int row = p.zone_y;
    const MATCH_PLAYER* attacker = e.foremost_attacker[1 - own];
    int to_row;
    if (own == 0) {
        const int line = e.offside_row[1];
        const int a = attacker ? attacker->zone_y : 9;
        if (row > 5 || row >= e.ball_cell_y || a > line) return false;
        if (trap && std::abs(row - line) <= 1) {
            to_row = line + 2;
        } else if (random_number(100) < p.tick_decisions * p.tick_creativity && row == line + 1 && a + 1 <= line) {
            to_row = line + 2;
        } else {
            return false;
        }
    } else {
        const int line = e.offside_row[0];
        const int a = attacker ? attacker->zone_y : -1;
        if (row < 6 || row <= e.ball_cell_y || a < line) return false;
        if (trap && std::abs(line - row) <= 1) {
            to_row = line - 2;
        } else if (random_number(100) < p.tick_decisions * p.tick_creativity && row == line - 1 && line <= a - 1) {
            to_row = line - 2;
        } else {
            return false;
        }
    }
    p.action_kind = 122;
    move = off_ball::step_to(p.zone_x, to_row, -1);
    return true;
}

// A ball carrier through on goal, or a loose ball: the side's chaser, or a central midfielder who reads it,
// goes for the ball.
bool close_down(MATCH_PLAYER& p, int code, OFF_BALL_MOVE& move)
{
    ZEV_MATCH_ENGINE& e = *p.engine;
    const int own = p.side & 1;
    const MATCH_PLAYER* holder = e.ball_holder;
    // The holder's own rows beyond the offside row: as the ball holder he would always count 0.
    const bool through =
        holder && (holder->side & 1) != own && e.get_rows_beyond_offside_row(holder->side & 1, holder->zone_y) >= 0;
    if (!(!side_has_ball(e) || through)) return false;
    if (e.flight_receiver && (e.flight_receiver->side & 1) == own) return false;
    bool goes = e.is_ball_chaser(p);
    if (!goes && (code & off_ball::code_central) && (code & (0x8 | 0x10 | 0x20))) {
        const int tackling = random_number(static_cast<int>(p.ability[ability_tackling]));
        const float d = p.get_zone_distance(e.ball_cell_x, e.ball_cell_y);
        goes = random_number(static_cast<int>(8.0f * d)) < tackling + p.tick_work_rate;
    }
    if (!goes) return false;
    p.action_kind = 256;
    move = off_ball::step_to(e.ball_cell_x, e.ball_cell_y, 256);
    return true;
}

// Following the opponent he marks; false when he marks nobody, lets his man go for the trap, or his man has
// left the pitch (then he marks nobody from now on).
bool follow_his_man(MATCH_PLAYER& p, bool man_marking, OFF_BALL_MOVE& move)
{
    ZEV_MATCH_ENGINE& e = *p.engine;
    MATCH_PLAYER* x = p.marking_target;
    if (!x) return false;
    const int own = p.side & 1;
    const bool trap = (e.formations[own].get_team_instructions() & off_ball::team_offside_trap) != 0;
    if (trap && e.ball_holder) {
        // A man standing beyond the line his own side holds (the row at which that man is offside) is left
        // to the trap.
        const bool lets_go = own == 0 ? p.zone_y >= 6 || (p.zone_y < e.ball_cell_y && x->zone_y < e.offside_row[1])
                                      : p.zone_y <= 5 || (p.zone_y > e.ball_cell_y && x->zone_y > e.offside_row[0]);
        if (lets_go) return false;
    }
    if (!x->on_pitch()) {
        p.mark(nullptr);
        return false;
    }
    p.action_kind = 261;
    if (p.tick_anticipation != 0.0f && x == e.flight_receiver) {
        move = off_ball::step_to(e.ball_cell_x, e.ball_cell_y, -1);
        return true;
    }
    int column = x->zone_x;
    int row = x->zone_y;
    if (!ball_play::in_own_third(own, row) && !man_marking &&
        static_cast<float>(random_number(21)) > x->ability[ability_jumping])
        off_ball::goal_side_of(own, column, row);
    move = off_ball::step_to(column, row, -1);
    return true;
}

// He picks up the loose ball in his cell: the ball is his, facing the goal his side attacks.
void pick_up(MATCH_PLAYER& p, int event)
{
    ZEV_MATCH_ENGINE& e = *p.engine;
    const int own = p.side & 1;
    p.set_facing(p.zone_x, p.zone_y, 4, ball_play::attacked_goal_row(own));
    e.post(event, p.event_number(), own);
    p.take_possession();
}

}  // namespace

void MATCH_PLAYER::defend() { make_off_ball_move(choose_defending_move()); }

OFF_BALL_MOVE MATCH_PLAYER::choose_defending_move()
{
    ZEV_MATCH_ENGINE& e = *engine;
    const int own = side & 1;
    const int other = 1 - own;
    const int code = e.get_slot_position_code(*this);
    const bool keeper = ball_play::is_keeper(*this);
    const bool possession = side_has_ball(e);
    const int bx = e.ball_cell_x;
    const int by = e.ball_cell_y;
    OFF_BALL_MOVE move;

    // 1. A loose ball.
    if (off_ball::chase_loose_ball(*this, move)) return move;

    // 2. His marking type, no action yet, and the ball's cell as his target.
    const FORMATION& formation = e.formations[own];
    const bool man_marking = (marking_value() & 0x04) != 0;
    action_kind = -1;
    int tx = bx;
    int ty = by;

    // 3. The keeper holds the ball. 4. The offside trap. 5. Closing down. 6. Marking.
    if (off_ball::take_kick_out_place(*this, move)) return move;
    if (!keeper && (step_up(*this, move) || close_down(*this, code, move))) return move;
    if (follow_his_man(*this, man_marking, move)) return move;

    // 7. Where to stand: pressing the ball when it comes near, else his place in the formation.
    bool pressing = false;
    if (!keeper && possession) {
        const int k = random_number(static_cast<int>(ability[ability_teamwork] + 0.5f));
        float reach = 0.0f;
        if (k != 0) reach = random_number(10) < tick_work_rate ? 1.995f : 1.5f;
        if (tick_decisions == 0) reach *= 1.33f;
        if (tick_positioning == 0) reach *= 1.33f;
        if (static_cast<float>(random_number(150) + 30) < agitation) reach *= 1.33f;
        if (reach > get_zone_distance(bx, by)) {
            const std::uint64_t mine = ball_play::player_instructions(*this);
            const std::uint32_t team = formation.get_team_instructions();
            const bool presses = (mine & off_ball::pressing_yes) ||
                                 ((mine & off_ball::pressing_team) && (team & off_ball::team_pressing_yes));
            if (presses || (team & off_ball::team_men_behind_ball)) {
                pressing = true;
            } else if (!(code & off_ball::code_sweeper_or_defender)) {
                const int a = random_number(25);
                pressing = a < random_number(e.possession_count[other]) && !e.is_at_last_line(*this);
            }
        }
    }
    if (!pressing) {
        e.get_target_cell(*this, tx, ty);
        tx = adjust_target_column(tx);
    }

    // 8. The goalkeeper.
    if (keeper) {
        if (zone_x == bx && zone_y == by) {
            if (!possession && e.ball_state <= 4 && e.delayed_action == 0) {
                pick_up(*this, match_event::move_6);
                ball_play::add_rating(*this, 4);
                action_kind = 259;
            }
            return move;
        }
        if (e.is_ball_chaser(*this) && get_zone_distance(bx, by) <= 1.5f) {
            if (ball_play::in_defended_area(own, bx, by) &&
                (!possession || (tick_decisions == 0 && tick_positioning == 0))) {
                action_kind = 259;
                return off_ball::step_to(bx, by, 256);
            }
            if (possession || (e.get_nearest_distance(other, bx, by, false) <= 2.5f &&
                               (tick_decisions != 0 || tick_positioning != 0))) {
                action_kind = 113;
                return off_ball::step_to(tx, ty, -1);
            }
            if (is_on_grid(bx, by)) {
                action_kind = 259;
                return off_ball::step_to(bx, by, 256);
            }
            return move;
        }
        action_kind = 113;
        return off_ball::step_to(tx, ty, -1);
    }

    // 9. An outfield player. Covering the goal line while the keeper is down.
    if (possession && ball_play::in_own_area(*this) && ball_play::in_defended_area(own, tx, ty)) {
        const MATCH_PLAYER* goalkeeper = e.get_goalkeeper(own);
        if (!goalkeeper) {
            FATAL_ERROR();
            return move;
        }
        if (goalkeeper->busy_ticks > 1) {
            action_kind = 120;
            return off_ball::step_to(4, own == 0 ? 0 : pitch_rows - 1, -1);
        }
    }
    // Back onside.
    if (e.get_rows_beyond_offside(*this) >= 0 && tick_off_the_ball != 0) {
        action_kind = 107;
        return off_ball::one_row_back();
    }
    // The side's chaser goes for the ball.
    if (e.is_ball_chaser(*this)) {
        const bool own_half = in_own_half();
        const bool goes = possession ? tick_work_rate != 0
                                     : own_half || (tick_work_rate != 0 &&
                                                    ZEV_MATCH_ENGINE::get_cell_distance(bx, by, tx, ty) < 2.0f);
        if (goes) {
            if (zone_x == bx && zone_y == by) {
                if (!possession && e.ball_state < 5 && e.delayed_action == 0) {
                    ball_play::add_rating(*this, 4);
                    const bool rebound = e.rebound_pending && bx >= 3 && bx <= 5 && (own == 0 ? by >= 10 : by <= 1);
                    pick_up(*this, rebound ? match_event::move_467 : match_event::move_6);
                    action_kind = 256;
                } else {
                    action_kind = 260;
                }
                return move;
            }
            if (is_on_grid(bx, by)) {
                action_kind = 256;
                return off_ball::step_to(bx, by, 256);
            }
            action_kind = static_cast<std::int16_t>(pressing ? 256 : 104);
            return off_ball::step_to(tx, ty, 256);
        }
    }
    // Guarding his cell in his own area against the opponents in it.
    if (ball_play::in_own_area(*this) && e.zone_table[zone_x][zone_y][other].count > 0 &&
        e.zone_table[zone_x][zone_y][own].count == 1 && tick_positioning != 0) {
        action_kind = 260;
        return move;
    }
    // At his target, or on his way to it.
    if (zone_x == tx && zone_y == ty) {
        action_kind = static_cast<std::int16_t>(pressing ? 256 : 118);
        return move;
    }
    action_kind = static_cast<std::int16_t>(pressing ? 256 : 104);
    return off_ball::step_to(tx, ty, 256);
}
