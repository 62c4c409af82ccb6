// Where everybody stands for a restart: a throw-in, a corner, a free kick, a goal kick, a penalty and the
// kick-off; then the taker is put on the ball and turned.
#include <algorithm>

#include "base/random.h"
#include "base/report.h"
#include "code/match/match_engine.h"

namespace {

// 3, 4 or 5, 4 twice as often.
int centre_column() { return 4 - random_number(2) + random_number(2); }

int clamp_column(int column) { return std::clamp(column, 0, pitch_columns - 1); }
int clamp_row(int row) { return std::clamp(row, 0, pitch_rows - 1); }

// The two rows at the goal line a side attacks (0 at the own goal line), one of them at random.
int row_near_goal(int side, bool attacked)
{
    // Side 0 attacks towards row 11 and side 1 towards row 0, so the high rows are right for side
    // 0 attacking and for side 1 at its own goal line.
    const bool high = (side == 0) == attacked;
    return high ? 10 + random_number(2) : random_number(2);
}

int own_halfway_row(int side) { return side == 0 ? 5 : 6; }

// Moved players are no longer busy.
void move(MATCH_PLAYER& p, int column, int row)
{
    p.set_zone(clamp_column(column), clamp_row(row));
    p.set_busy_ticks(0);
}

}  // namespace

namespace {

// Puts a player standing at or beyond his side's offside row back one row behind it.
void keep_onside(ZEV_MATCH_ENGINE& e, MATCH_PLAYER& p)
{
    // Relies on offside_row being up to date, so callers run update_offside_rows first. With
    // offside_row[0] at 8, a side 0 player on row 8 or beyond goes to row 7.
    const int side = p.side & 1;
    if (side == 0 && p.zone_y >= e.offside_row[0]) {
        move(p, p.zone_x, e.offside_row[0] - 1);
    } else if (side == 1 && p.zone_y <= e.offside_row[1]) {
        move(p, p.zone_x, e.offside_row[1] + 1);
    }
}

}  // namespace

void ZEV_MATCH_ENGINE::setup_throw_in()
{
    const int side = possession_side & 1;
    ++team_stats[side].throw_ins;
    ball_cell_x = static_cast<std::int8_t>(clamp_column(ball_cell_x));
    ball_cell_y = static_cast<std::int8_t>(clamp_row(ball_cell_y));
    // Chosen before anyone is moved, because the thrower's score drops with his distance from the
    // ball and the loop below changes the positions.
    MATCH_PLAYER* taker = choose_restart_taker(side, 2, nullptr);
    for (MATCH_PLAYER& p : players) {
        if (!p.on_pitch()) continue;
        int column = 0;
        int row = 0;
        read_position_table(p.side & 1, p.formation_slot(), (p.side & 1) == side, ball_cell_x, ball_cell_y, column, row);
        move(p, column, row);
    }
    if (!taker) {
        fall_back_to_quick_mode();
        return;
    }
    const int ball_column = ball_cell_x;
    move(*taker, ball_cell_x, ball_cell_y);
    taker->take_possession();
    taker->momentum = 200;
    taker->facing = static_cast<std::int16_t>(ball_column == 0 ? 90 : 270);
}

void ZEV_MATCH_ENGINE::setup_corner()
{
    const int side = possession_side & 1;
    ++team_stats[side].corners;
    restart_placement = 3;
    // The side in possession is cleared while players are placed, so it has to be read first; the
    // code below works from the local copy.
    possession_side = -1;
    for (MATCH_PLAYER& p : players) {
        if (!p.on_pitch()) continue;
        const int own = p.side & 1;
        int column = 0;
        int row = 0;
        if (own == side) {
            const int role = p.get_attacking_set_piece_role();
            if (role == 1) {
                column = centre_column();
                row = row_near_goal(own, true);
            } else if (role == 2) {
                column = centre_column();
                row = own_halfway_row(own);
            } else {
                // Both sides read the table for the same ball cell, column 4 on the goal line
                // under attack: row 11 when side 0 has the corner, row 0 otherwise.
                read_position_table(own, p.formation_slot(), 1, 4, own == 0 ? 11 : 0, column, row);
            }
        } else {
            const int role = p.get_defending_set_piece_role();
            if (role == 3) {
                column = centre_column();
                row = own_halfway_row(own);
            } else if (role == 4) {
                column = centre_column();
                row = row_near_goal(own, false);
            } else {
                read_position_table(own, p.formation_slot(), 0, 4, own == 0 ? 0 : 11, column, row);
            }
        }
        move(p, column, row);
    }
    MATCH_PLAYER* taker = choose_restart_taker(side, 3, nullptr);
    if (!taker) {
        fall_back_to_quick_mode();
        return;
    }
    const int ball_column = ball_cell_x;
    const int column = ball_column <= 4 - random_number(2) ? 8 : 0;
    move(*taker, column, side == 0 ? 11 : 0);
    taker->take_possession();
    taker->momentum = 200;
    if (side == 0) taker->facing = static_cast<std::int16_t>(ball_column != 0 ? 90 : 270);
}

void ZEV_MATCH_ENGINE::setup_free_kick()
{
    const int side = possession_side & 1;
    const int kind = restart_kind;
    ++team_stats[side].free_kicks;
    if (ball_holder) ball_holder->release_possession();
    possession_side = -1;
    ball_cell_x = static_cast<std::int8_t>(clamp_column(ball_cell_x));
    ball_cell_y = static_cast<std::int8_t>(clamp_row(ball_cell_y));
    const int bx = ball_cell_x;
    const int by = ball_cell_y;
    // Within three rows of its own goal line a side's free kick is laid out like a goal kick, with
    // table positions read for a ball at column 4, row 6.
    const bool deep = side == 0 ? by <= 2 : by >= 9;
    if (deep) {
        const int forward = side == 0 ? 1 : -1;
        for (MATCH_PLAYER& p : players) {
            if (!p.on_pitch()) continue;
            const int own = p.side & 1;
            int column = 0;
            int row = 0;
            read_position_table(own, p.formation_slot(), 1, 4, 6, column, row);
            // An opponent whose table cell is the ball's is pushed one row the way the kick goes:
            // with side 0 kicking from row 2 he moves to row 3.
            if (own != side && column == bx && row == by) {
                const int next = row + forward;
                row = next < 0 || next >= pitch_rows ? row - forward : next;
            }
            move(p, column, row);
            // The rows are refreshed after each move, as keep_onside reads them. A player is
            // checked once, against the rows as they stand at his turn, so the order of players
            // matters.
            update_offside_rows();
            if (own == side) keep_onside(*this, p);
        }
    } else {
        // Players are placed for a ball further up the pitch than it really lies. The column is
        // drawn once, outside the loop, so that both sides use the same one.
        const int imaginary_column = centre_column();
        int imaginary_row;
        if (side == 0) {
            restart_placement = static_cast<std::int8_t>(by > 6 ? 7 : -1);
            // Side 0 kicking from row 7 reads the table for row 11 and uses the set-piece roles;
            // from row 5 it reads row 8 and uses none. From row 8 the sum is 12, which the clamp
            // below brings back to 11.
            imaginary_row = by > 6 ? by + 4 : by + 3;
        } else {
            restart_placement = static_cast<std::int8_t>(by < 5 ? 7 : -1);
            imaginary_row = by < 5 ? by - 4 : by - 3;
        }
        imaginary_row = clamp_row(imaginary_row);
        for (MATCH_PLAYER& p : players) {
            if (!p.on_pitch()) continue;
            const int own = p.side & 1;
            int column = 0;
            int row = 0;
            // One chain serves both sides since, as at the corner, 1 and 2 are handled as
            // attacking roles and 3 and 4 as defending ones.
            const int role = restart_placement == 7 ? (own == side ? p.get_attacking_set_piece_role() : p.get_defending_set_piece_role()) : 0;
            if (role == 1) {
                // This lands up to one column either side of the shared column, so from 2 to 6.
                column = imaginary_column - random_number(2) + random_number(2);
                row = row_near_goal(own, true);
            } else if (role == 2 || role == 3) {
                column = centre_column();
                row = own_halfway_row(own);
            } else if (role == 4) {
                column = imaginary_column - random_number(2) + random_number(2);
                row = row_near_goal(own, false);
            } else {
                read_position_table(own, p.formation_slot(), own == side, imaginary_column, imaginary_row, column, row);
            }
            move(p, column, row);
            update_offside_rows();
            keep_onside(*this, p);
        }
    }
    // Comes after the placing, since from long range the score falls with the square of the
    // distance to the ball. A kind outside 1 to 8 finds nobody and ends in quick mode.
    MATCH_PLAYER* taker = choose_restart_taker(side, kind, nullptr);
    if (!taker) {
        fall_back_to_quick_mode();
        return;
    }
    ball_state = 0;
    // This is his last move, so neither the table nor keep_onside can take him off the ball.
    move(*taker, bx, by);
    taker->take_possession();
    taker->set_facing(taker->zone_x, taker->zone_y, 4, side == 0 ? 10 : 1);
    taker->momentum = 200;
}

void ZEV_MATCH_ENGINE::setup_goal_kick()
{
    const int side = possession_side & 1;
    MATCH_PLAYER* keeper = get_goalkeeper(side);
    ball_cell_x = 4;
    ball_cell_y = static_cast<std::int8_t>(side == 0 ? 0 : pitch_rows - 1);
    if (ball_holder) ball_holder->release_possession();
    for (MATCH_PLAYER& p : players) {
        if (!p.on_pitch()) continue;
        int column = 0;
        int row = 0;
        read_position_table(p.side & 1, p.formation_slot(), 1, 4, 6, column, row);
        move(p, column, row);
        update_offside_rows();
        if ((p.side & 1) == side) keep_onside(*this, p);
    }
    if (!keeper) {
        fall_back_to_quick_mode();
        return;
    }
    move(*keeper, 4, side == 0 ? 0 : pitch_rows - 1);
    keeper->take_possession();
    keeper->momentum = 200;
    keeper->facing = static_cast<std::int16_t>(side == 0 ? 0 : 180);
}

void ZEV_MATCH_ENGINE::setup_penalty()
{
    const int side = possession_side & 1;
    // Chosen first, so that without a taker nobody has been placed yet.
    MATCH_PLAYER* taker = choose_restart_taker(side, 5, nullptr);
    if (!taker) {
        fall_back_to_quick_mode();
        return;
    }
    ball_cell_x = 4;
    ball_cell_y = static_cast<std::int8_t>(side == 0 ? 10 : 1);
    move(*taker, 4, ball_cell_y);
    taker->take_possession();
    MATCH_PLAYER* keepers[2] = {get_goalkeeper(0), get_goalkeeper(1)};
    for (MATCH_PLAYER& p : players) {
        // The taker stands on row 10 or 1 and would otherwise be cleared out by the row tests
        // below.
        if (!p.on_pitch() || &p == taker) continue;
        // Keepers are matched before the row tests, so each goes to his own goal line while the
        // others are cleared from rows 0, 1, 10 and 11.
        if (&p == keepers[0]) {
            move(p, 4, 0);
        } else if (&p == keepers[1]) {
            move(p, 4, pitch_rows - 1);
        } else if (p.zone_y <= 1) {
            move(p, p.zone_x, 2);
        } else if (p.zone_y >= 10) {
            move(p, p.zone_x, 9);
        }
    }
    // Also reaches the players the loop did not move.
    for (MATCH_PLAYER& p : players) p.set_busy_ticks(0);
}

void ZEV_MATCH_ENGINE::setup_kick_off()
{
    // Masking with 1, as the other restarts do, would turn -1 into side 1; here anything but 0 or
    // 1 means side 0.
    const int side = possession_side == 0 || possession_side == 1 ? possession_side : 0;
    possession_side = -1;
    ball_cell_x = 4;
    ball_cell_y = static_cast<std::int8_t>(side == 0 ? 5 : 6);
    for (MATCH_PLAYER& p : players) {
        if (!p.on_pitch()) continue;
        const int own = p.side & 1;
        int column = 0;
        int row = 0;
        read_position_table(own, p.formation_slot(), 1, 4, own == 0 ? 2 : 10, column, row);
        // Keeps each side in its own half whatever the table says: up to row 5 for side 0, from
        // row 6 for side 1.
        row = own == 0 ? std::min(row, 5) : std::max(row, 6);
        move(p, column, row);
        if (own == 0) {
            p.set_facing(p.zone_x, p.zone_y, 4, p.zone_y >= 9 ? 11 : p.zone_y + 3);
        } else {
            p.set_facing(p.zone_x, p.zone_y, 4, p.zone_y <= 3 ? 0 : p.zone_y - 3);
        }
    }
    MATCH_PLAYER* taker = nullptr;
    float nearest = 10000.0f;
    for (int n = 0; n < squad_size; ++n) {
        MATCH_PLAYER& p = player(side, n);
        // The search also tidies the slots: anything above 10 is reset to the bench slot, and
        // negative slots are passed over.
        if (p.formation_slot() > 10) {
            p.set_formation_slot(slot_bench);
            continue;
        }
        if (p.formation_slot() < 0) continue;
        const float d = p.get_zone_distance(ball_cell_x, ball_cell_y);
        if (d < nearest) {
            nearest = d;
            taker = &p;
        }
    }
    if (!taker) {
        quick_mode = 1;
        return;
    }
    taker->take_possession();
    taker->facing = ::get_bearing(4 - taker->zone_x, (side == 0 ? pitch_rows - 1 : 0) - taker->zone_y);
}
