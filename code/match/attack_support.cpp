// A player's movement while his side has the ball: placing himself for the keeper's kick, running onto a
// loose ball, getting free of his markers, the wide and forward runs, keeping onside, following his man and
// walking to his place; and the column he heads for in his formation place.
#include "base/random.h"
#include "base/report.h"
#include "code/database/records/people_records.h"
#include "code/match/match_engine.h"
#include "code/match/off_ball.h"
#include "code/match/play_common.h"

namespace {

// The column a part of the rule gives: his own when his position has the bit, else the side column when a
// draw of his rating for that side beats random(41).
int side_part(int column, int code, int bit, int rating, int side_column)
{
    if (code & bit) return column;
    const int mine = random_number(rating);
    return mine > random_number(41) ? side_column : column;
}

// A free cell near him by the free-zone query; his rating rises by 7 and the action is the kind given.
bool get_free(MATCH_PLAYER& p, int flags, int action, int tx, int ty, bool rated, OFF_BALL_MOVE& move)
{
    int column = tx;
    int row = ty;
    if (!p.engine->choose_move_cell(p, column, row, flags)) return false;
    if (rated) ball_play::add_rating(p, 7);
    p.action_kind = static_cast<std::int16_t>(action);
    move = off_ball::step_to(column, row, -1);
    return true;
}

// Tries the free cells a marked player looks for: first any free cell (106), then, with markers and
// no back's position, another (105).
bool try_free_cells(MATCH_PLAYER& p, int code, int tx, int ty, OFF_BALL_MOVE& move)
{
    if (p.tick_off_the_ball != 0 && get_free(p, off_ball::free_onside, 106, tx, ty, true, move)) return true;
    return p.marker_count > 0 && !(code & off_ball::code_sweeper_or_defender) && p.tick_off_the_ball != 0 &&
           get_free(p, off_ball::free_onside, 105, tx, ty, true, move);
}

// The wide run of a flank player who crosses the ball: to the corner of the goal line he attacks on his own
// flank, while the ball is not on the far flank and not in the penalty area his side attacks. The rule is the
// same on both flanks: the runs to column 0 wait for the ball in columns 0..5, those to column 8 for columns
// 3..8.
bool wide_run(const MATCH_PLAYER& p, int code, int& tx, int& ty)
{
    if (!(ball_play::player_instructions(p) & off_ball::cross_ball_yes) || !(code & off_ball::code_midfield_or_forward))
        return false;
    const int own = p.side & 1;
    int column;
    if (code & 0x80)
        column = own == 0 ? 0 : pitch_columns - 1;
    else if (code & 0x800)
        column = own == 0 ? pitch_columns - 1 : 0;
    else
        return false;
    const ZEV_MATCH_ENGINE& e = *p.engine;
    const bool ball_this_side = column == 0 ? e.ball_cell_x <= 5 : e.ball_cell_x >= 3;
    if (!ball_this_side || ball_play::in_attacking_area(own, e.ball_cell_x, e.ball_cell_y)) return false;
    tx = column;
    ty = ball_play::attacked_goal_row(own);
    return true;
}

// The forward run to the middle of the way between his target column and the centre, on the goal line he
// attacks: by his instructions, or when the ball is ahead of him deep in the opponents' half and few
// team-mates are further up.
bool forward_run(const MATCH_PLAYER& p, int code, int& tx, int& ty)
{
    const ZEV_MATCH_ENGINE& e = *p.engine;
    const int own = p.side & 1;
    int c = 16;
    if (code & 0x200) c = (code & 0x8) ? 18 : (code & 0x4) ? 20 : 0;
    bool run = p.makes_forward_runs() && random_number(c) < p.tick_off_the_ball;
    if (!run) {
        const bool ball_ahead =
            own == 0 ? p.zone_y > 7 && p.zone_y < e.ball_cell_y : p.zone_y < 4 && p.zone_y > e.ball_cell_y;
        run = ball_ahead && p.tick_flair != 0 && e.count_players_beyond_row(p.zone_y, own, true) < random_number(3) + 1;
    }
    if (!run) return false;
    tx = (tx + 4) / 2;
    ty = ball_play::attacked_goal_row(own);
    return true;
}

}  // namespace

namespace off_ball {

bool run_for_loose_ball(MATCH_PLAYER& p, OFF_BALL_MOVE& move)
{
    ZEV_MATCH_ENGINE& e = *p.engine;
    bool runs;
    if (e.flight_receiver)
        runs = e.flight_receiver == &p && random_number(20) + p.tick_off_the_ball != 0;
    else
        runs = e.is_ball_chaser(p) && e.delayed_action == 0;
    if (!runs) return false;
    p.action_kind = 256;
    move = step_to(e.ball_cell_x, e.ball_cell_y, 256);
    return true;
}

bool go_to_kick_out_place(MATCH_PLAYER& p, OFF_BALL_MOVE& move)
{
    const ZEV_MATCH_ENGINE& e = *p.engine;
    int column = p.zone_x;
    int row = p.zone_y;
    e.get_restart_marks(p, column, row);
    p.action_kind = 104;
    move = {OFF_BALL_MOVE::zone, static_cast<std::int8_t>(column), static_cast<std::int8_t>(row), -1};
    return true;
}

}  // namespace off_ball

int MATCH_PLAYER::adjust_target_column(int column) const
{
    if (ball_play::is_keeper(*this)) return column;
    if (2 * tick_positioning >= random_number(21)) return column;
    const int code = ball_play::position_code(*this);
    const bool home = (side & 1) == 0;
    const int left = player ? player->left_side_rating : 0;
    const int centre = player ? player->centre_rating : 0;
    const int right = player ? player->right_side_rating : 0;
    const int l = side_part(column, code, 0x80, left, home ? 1 : 7);
    const int m = side_part(column, code, off_ball::code_central, centre, 4);
    const int r = side_part(column, code, 0x800, right, home ? 7 : 1);
    return (l + m + r) / 3;
}

void MATCH_PLAYER::make_off_ball_move(const OFF_BALL_MOVE& move)
{
    switch (move.how) {
    case OFF_BALL_MOVE::none: break;
    case OFF_BALL_MOVE::zone: set_zone(move.column, move.row); break;
    case OFF_BALL_MOVE::move: move_to(move.column, move.row, move.kind, false, 0); break;
    case OFF_BALL_MOVE::step_back: step_back(false); break;
    }
}

void MATCH_PLAYER::support_attack(int) { make_off_ball_move(choose_support_move()); }

OFF_BALL_MOVE MATCH_PLAYER::choose_support_move()
{
    ZEV_MATCH_ENGINE& e = *engine;
    const int own = side & 1;
    const int code = e.get_slot_position_code(*this);
    OFF_BALL_MOVE move;

    // 1. His marking type, and no action yet.
    const bool man_marking = (marking_value() & 0x04) != 0;
    action_kind = -1;

    // 2. The keeper holds the ball: to the kick-out place. 3. A loose ball.
    if (off_ball::take_kick_out_place(*this, move) || off_ball::chase_loose_ball(*this, move)) return move;

    // 4. Getting free of his markers.
    const float f =
        (2.5f - 0.0002f * static_cast<float>(match_rating)) * static_cast<float>(marker_count * tick_off_the_ball);
    const int getting_free_bound = (code & 0x40) ? 20 : 50;
    const bool flank_near_ball = on_flank() && get_zone_distance(e.ball_cell_x, e.ball_cell_y) <= 2.0f;
    if (in_attacking_third() && !flank_near_ball) {
        if (static_cast<float>(random_number(getting_free_bound)) < f &&
            get_free(*this, off_ball::free_onside, 106, zone_x, zone_y, true, move))
            return move;
    } else {
        if (ball_play::player_instructions(*this) & off_ball::free_role_yes) {
            const int mine = random_number(player ? player->free_role_rating : 0);
            if (random_number(5) <= mine &&
                get_free(*this, off_ball::free_onside_back, 106, zone_x, zone_y, false, move))
                return move;
        }
        if (static_cast<float>(random_number(getting_free_bound)) < f &&
            get_free(*this, off_ball::free_onside, 106, zone_x, zone_y, true, move))
            return move;
    }

    // 5. His target in the formation for the ball's cell.
    int tx = zone_x;
    int ty = zone_y;
    e.get_target_cell(*this, tx, ty);
    tx = adjust_target_column(tx);

    // 6. and 7. The wide run, then the forward run (which starts from the wide run's column).
    wide_run(*this, code, tx, ty);
    forward_run(*this, code, tx, ty);

    // 8. A target beyond the offside row is taken back to it.
    if (tick_off_the_ball != 0) {
        const int w = e.get_rows_beyond_offside_row(own, ty);
        if (w >= 0) ty = own == 0 ? ty - w : ty + w;
    }

    // 9. Following the opponent he marks.
    if (MATCH_PLAYER* x = marking_target) {
        if (!x->on_pitch()) {
            REPORT_ERROR();
        } else {
            action_kind = 261;
            tx = x->zone_x;
            ty = x->zone_y;
            if (tick_positioning != 0) {
                int column = tx;
                int row = ty;
                if (!ball_play::in_own_third(own, row) && !man_marking &&
                    static_cast<float>(random_number(21)) > x->ability[ability_jumping])
                    off_ball::goal_side_of(own, column, row);
                return off_ball::step_to(column, row, -1);
            }
        }
    }

    // 10. Offside: a step back towards his own goal.
    if (const int o = e.get_rows_beyond_offside(*this); o >= 0) {
        const int a = random_number(5 * o);
        if (random_number(3) < a + tick_off_the_ball) {
            action_kind = 107;
            return off_ball::one_row_back();
        }
    }

    // 11. At his target.
    if (zone_x == tx && zone_y == ty) {
        if (tick_positioning == 0 && !e.is_at_last_line(*this) && try_free_cells(*this, code, tx, ty, move))
            return move;
        action_kind = 118;
        return off_ball::step_to(zone_x, zone_y, -1);
    }

    // 12. On his way: now and then he looks for a free cell instead.
    const int flair = tick_flair;
    if (flair > random_number(static_cast<int>(ability[ability_teamwork] + 10.0f)) &&
        try_free_cells(*this, code, tx, ty, move))
        return move;
    action_kind = 104;
    return off_ball::step_to(tx, ty, -1);
}
