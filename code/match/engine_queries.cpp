// The engine's shared small questions: distances and bearings between cells, counts of players, each
// side's last defender and foremost attacker, the walks along a straight line of cells (passing lanes, a
// pass or a shot on its way), and the ball running loose or leaving the pitch.
#include <algorithm>
#include <cstdlib>

#include "base/random.h"
#include "code/match/bearings.h"
#include "code/match/match_engine.h"
#include "code/services/fixtures.h"

namespace {

// Answers questions about cells, lines and players for the match code, and moves the ball when it
// breaks loose. Side 0 defends row 0 and side 1 the last row, hence the mirrored tests. A pass is
// walked cell by cell and offered to the players there until one stops it; a ball to goal takes
// the same kind of walk. A player who deflects a pass calls back into loose_ball, which clears
// possession, scatters the ball and lets ball_out_of_play set restart_kind. The last-line test
// relies on pointers stored by find_last_lines, so it is as fresh as that method's latest run.
int sign_of(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// The players of one cell who may still act on a ball passing it, both sides in an order drawn once for the
// cell: `act` answers true to stop there. Answers whether one did.
template <typename SIDES, typename ACT>
bool challenge_in_cell(const SIDES& sides, ACT act)
{
    const int first = random_number(2);
    for (int turn = 0; turn < 2; ++turn) {
        const auto& list = sides[turn == 0 ? first : 1 - first];
        for (int k = 0; k < list.count; ++k) {
            MATCH_PLAYER* p = list.players[k];
            // One busy tick still leaves a player able to act; count_available uses the same
            // limit, so lane counts and real challenges start from the same players.
            if (!p || !p->on_pitch() || p->busy_ticks > 1) continue;
            if (act(*p)) return true;
        }
    }
    return false;
}

// The cells of the straight line from one cell to another: along the longer axis one cell a step, the other
// coordinate following an error term. Stops when a cell leaves the grid or `visit` answers true; the end
// cell is visited when `include_end`. Answers whether `visit` stopped it.
template <typename VISIT>
bool walk_line(int x1, int y1, int x2, int y2, bool include_end, VISIT visit)
{
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int sx = sign_of(x2 - x1);
    const int sy = sign_of(y2 - y1);
    // From (2,0) to (4,5) the rows are longer, 5 against 2. The error grows by 2 a step and the
    // column moves when it reaches 5, so the cells are (2,0), (2,1), (2,2), (3,3), (3,4), (4,5).
    const bool by_rows = dx < dy;
    const int longer = by_rows ? dy : dx;
    const int shorter = by_rows ? dx : dy;
    int x = x1;
    int y = y1;
    int error = 0;
    for (int step = 0; step <= longer; ++step) {
        // A line within one cell has longer 0, so without include_end nothing is visited at all.
        if (step == longer && !include_end) break;
        if (error >= longer && longer > 0) {
            if (by_rows) {
                x += sx;
            } else {
                y += sy;
            }
            error -= longer;
        }
        if (!is_on_grid(x, y)) return false;
        if (visit(x, y)) return true;
        error += shorter;
        if (by_rows) {
            y += sy;
        } else {
            x += sx;
        }
    }
    return false;
}

}  // namespace


bool is_wide_column(int column) { return column == 0 || column == 1 || column == 7 || column == 8; }

bool is_in_attacking_third(int side, int row)
{
    if (side == 0) return row >= 9;
    if (side == 1) return row <= 2;
    return false;
}

// The side is the one defending the area, so side 0 has rows 0 and 1; a value other than 1 is
// treated as 0. is_in_attacking_third looks the other way, from the side that attacks.
bool is_in_penalty_area(int side, int column, int row)
{
    if (column < 2 || column > 6) return false;
    return side == 1 ? row >= 10 && row <= 11 : row >= 0 && row <= 1;
}

std::int16_t ZEV_MATCH_ENGINE::get_bearing(int column, int row, int other_column, int other_row) const
{
    if (column == other_column && row == other_row) return ball_heading;
    return ::get_bearing(other_column - column, other_row - row);
}

int ZEV_MATCH_ENGINE::count_players_on_pitch(int side)
{
    int count = 0;
    for (int n = 0; n < squad_size; ++n)
        if (player(side, n).on_pitch()) ++count;
    // Besides answering, the count refreshes players_on_pitch for the side, so the call is not a
    // pure query.
    players_on_pitch[side] = static_cast<std::int8_t>(count);
    return count;
}

int ZEV_MATCH_ENGINE::count_players_beyond_row(int row, int side, bool skip_holder) const
{
    if (side != 0 && side != 1) return 0;
    int count = 0;
    for (int n = 0; n < squad_size; ++n) {
        const MATCH_PLAYER& p = player(side, n);
        if (!p.on_pitch() || (skip_holder && &p == ball_holder)) continue;
        if (side == 0 ? p.zone_y > row : p.zone_y < row) ++count;
    }
    return count;
}

bool ZEV_MATCH_ENGINE::is_at_last_line(const MATCH_PLAYER& p) const
{
    const MATCH_PLAYER* last = last_defender[p.side & 1];
    if (!last) return true;
    // Level counts: for side 0 with the last defender on row 3, a player on row 3 is at the last
    // line and one on row 4 is not.
    return (p.side & 1) == 0 ? last->zone_y >= p.zone_y : p.zone_y >= last->zone_y;
}

void ZEV_MATCH_ENGINE::find_last_lines()
{
    for (int side = 0; side < 2; ++side) {
        // The starting values lie just off rows 0 to 11, so the first counted player on the grid
        // replaces both. Later ties keep the earlier squad number, as the comparisons are strict.
        int deepest = side == 0 ? 12 : -1;
        int furthest = side == 0 ? -1 : 12;
        for (int n = 0; n < squad_size; ++n) {
            MATCH_PLAYER& p = player(side, n);
            // Slots beyond 10 count as outfield; a goalkeeper's slot does not.
            if (p.formation_slot() < 0 || get_slot_position_code(p) == 0x1) continue;
            if (side == 0 ? p.zone_y < deepest : p.zone_y > deepest) {
                deepest = p.zone_y;
                last_defender[side] = &p;
            }
            if (side == 0 ? p.zone_y > furthest : p.zone_y < furthest) {
                furthest = p.zone_y;
                foremost_attacker[side] = &p;
            }
        }
    }
}

namespace {

// The available players of the side in the cell: listed there, on the pitch, at most one busy tick.
int count_available(const ZEV_MATCH_ENGINE& e, int side, int column, int row)
{
    const ZEV_MATCH_ENGINE::ZONE_LIST& list = e.zone_table[column][row][side];
    int count = 0;
    for (int k = 0; k < list.count; ++k)
        if (list.players[k] && list.players[k]->on_pitch() && list.players[k]->busy_ticks <= 1) ++count;
    return count;
}

// The side the counts look at: not in possession (side 0 also when nobody is).
int side_out_of_possession(int possession) { return possession == 0 ? 1 : 0; }

int count_on_straight_line(const ZEV_MATCH_ENGINE& e, int x1, int y1, int x2, int y2, bool both_ends)
{
    const int side = side_out_of_possession(e.possession_side);
    int count = 0;
    if (x1 == x2) {
        const int low = std::max(std::min(y1, y2), 0);
        const int high = std::min(std::max(y1, y2), pitch_rows - 1);
        if (x1 < 0 || x1 >= pitch_columns) return 0;
        // Without both_ends the higher end is dropped whichever way the line was given: rows 3 to
        // 7 and 7 to 3 both count 3, 4, 5 and 6.
        for (int y = low; both_ends ? y <= high : y < std::max(y1, y2) && y <= high; ++y) count += count_available(e, side, x1, y);
        return count;
    }
    const int low = std::max(std::min(x1, x2), 0);
    const int high = std::min(std::max(x1, x2), pitch_columns - 1);
    if (y1 < 0 || y1 >= pitch_rows) return 0;
    for (int x = low; both_ends ? x <= high : x < std::max(x1, x2) && x <= high; ++x) count += count_available(e, side, x, y1);
    return count;
}

int count_on_line(const ZEV_MATCH_ENGINE& e, int x1, int y1, int x2, int y2, bool both_ends)
{
    // both_ends matters for straight lines; a slanting line goes through walk_line with both ends
    // counted.
    if (x1 == x2 || y1 == y2) return count_on_straight_line(e, x1, y1, x2, y2, both_ends);
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    // From the end with the lower row (along the rows) or the lower column, to the other end inclusive.
    const bool swap = dx < dy ? y2 < y1 : x2 < x1;
    // The walk rounds differently by direction: (2,0) to (4,5) passes (2,2) and (3,3), the reverse
    // (3,2) and (4,3). One fixed starting end gives the same count both ways.
    if (swap) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int side = side_out_of_possession(e.possession_side);
    int count = 0;
    walk_line(x1, y1, x2, y2, true, [&](int x, int y) {
        count += count_available(e, side, x, y);
        return false;
    });
    return count;
}

}  // namespace

int ZEV_MATCH_ENGINE::count_opponents_in_lane(int column, int row, int other_column, int other_row) const
{
    return count_on_line(*this, column, row, other_column, other_row, false);
}

int ZEV_MATCH_ENGINE::count_opponents_on_line(int column, int row, int other_column, int other_row) const
{
    return count_on_line(*this, column, row, other_column, other_row, true);
}

namespace {

// The height class of a pass kind: 4 along the ground, 5 a lofted ball, a random class for the driven ones.
int pass_height(int kind, int value)
{
    // Results stay within 0 to 5, the classes contest_pass accepts. For the second group a value
    // of 1000 gives class 4 on a draw of 0 out of 4000, else 5.
    switch (kind) {
    case 6: case 8: case 30: case 52: case 55: case 91: case 92: case 94: return 4;
    case 9: case 62: case 90: return random_number(value + 3000) == 0 ? 4 : 5;
    case 31: case 54: case 60: case 61: return random_number(4) + 1;
    default: return 0;
    }
}

}  // namespace

bool ZEV_MATCH_ENGINE::intercept_pass(int column, int row, int other_column, int other_row, int kind, int value, int extra)
{
    // Drawn once before the walk, so the players along the line all face the same height class.
    const int height = pass_height(kind, value);
    const bool same = column == other_column && row == other_row;
    // With same as include_end, the target cell is left out of an ordinary pass, while a pass
    // within one cell is still contested there.
    return walk_line(column, row, other_column, other_row, same, [&](int x, int y) {
        const float distance = get_cell_distance(column, row, x, y);
        return challenge_in_cell(zone_table[x][y], [&](MATCH_PLAYER& p) {
            if (!p.contest_pass(value, height, distance, extra != 0)) return false;
            interception_flags[0] = interception_flags[1] = 0;
            return true;
        });
    });
}

int ZEV_MATCH_ENGINE::block_ball_to_goal(int column, int row, int goal_row_flag, int value, int first_value, int second_value)
{
    stopping_player = nullptr;
    const int goal_row = goal_row_flag == 1 ? pitch_rows - 1 : 0;
    if (column == 4 && row == goal_row) return 0;
    auto try_cell = [&](int x, int y) {
        if (!is_on_grid(x, y)) return false;
        const float distance = get_cell_distance(column, row, x, y);
        return challenge_in_cell(zone_table[x][y], [&](MATCH_PLAYER& p) {
            if (!p.try_intercept(static_cast<std::int16_t>(std::clamp(value, -32768, 32767)), distance, first_value, second_value != 0)) return false;
            if (p.stats[stat_touches_in_flight] < 255) ++p.stats[stat_touches_in_flight];
            stopping_player = &p;
            return true;
        });
    };
    // Steps as in walk_line, towards column 4 of the goal row, with both the starting and the goal
    // cell tried. From (2,8) to row 11 that is (2,8), (2,9), (3,10), (4,11).
    const int dx = std::abs(4 - column);
    const int dy = std::abs(goal_row - row);
    const bool by_rows = dx < dy;
    const int longer = by_rows ? dy : dx;
    const int shorter = by_rows ? dx : dy;
    int x = column;
    int y = row;
    int error = 0;
    for (int step = 0; step <= longer; ++step) {
        if (error >= longer && longer > 0) {
            if (by_rows) {
                x += sign_of(4 - column);
            } else {
                y += sign_of(goal_row - row);
            }
            error -= longer;
        }
        if (!is_on_grid(x, y)) return 0;
        if (try_cell(x, y)) return 1;
        error += shorter;
        if (by_rows) {
            y += sign_of(goal_row - row);
        } else {
            x += sign_of(4 - column);
        }
    }
    return 0;
}

int ZEV_MATCH_ENGINE::loose_ball(int column, int row, int spread, int touch_side, bool keep_rows, bool jostle, MATCH_PLAYER* shooter)
{
    if (ball_holder) ball_holder->release_possession();
    ball_cell_x = static_cast<std::int8_t>(column);
    ball_cell_y = static_cast<std::int8_t>(row);
    possession_side = -1;
    if (touch_side == -1) touch_side = random_number(2) == 0 ? 1 : 0;
    // Draws run from 0 to spread, so the difference of two lies between -spread and spread,
    // centred on no move.
    const int n = spread + 1;
    int to_column = column;
    int to_row = row;
    // A ball in the central columns scatters freely. From columns 0, 1, 7 or 8 it goes straight
    // off the nearer side, unless keep_rows or a draw of 0 lets it scatter.
    if (keep_rows || (column >= 2 && column <= 6) || random_number(4) == 0) {
        do {
            const int a = random_number(n);
            const int b = random_number(n);
            const int c = random_number(n);
            const int d = random_number(n);
            to_column = column + b - a;
            // keep_rows bounds the rows alone, so the ball may still leave at the sides. The
            // redraw can end only if some row of the pitch lies within spread of the starting row.
            to_row = row + d - c;
        } while (keep_rows && (to_row < 0 || to_row > pitch_rows - 1));
    } else {
        const int a = random_number(n);
        const int b = random_number(n);
        to_row = row + b - a;
        to_column = column < 2 ? -1 : pitch_columns;
    }
    ball_flight = static_cast<std::uint8_t>(spread != 0 ? random_number(n) + 1 : 0);
    if (to_column != column || to_row != row) ball_heading = grid_bearing(std::clamp(to_column - column, -8, 8), std::clamp(to_row - row, -11, 11));
    ball_state = static_cast<std::int8_t>(random_number(4));
    ball_cell_x = static_cast<std::int8_t>(to_column);
    ball_cell_y = static_cast<std::int8_t>(to_row);
    last_touch_side = static_cast<std::uint8_t>(touch_side);
    if (touch_side == 0 || touch_side == 1) {
        possession_count[touch_side] = static_cast<std::int8_t>(std::min(possession_count[touch_side] + 1, 127));
        // A count of 3 drops to -7, and from there it is not lowered here again until it has
        // climbed above 0.
        if (possession_count[1 - touch_side] > 0) possession_count[1 - touch_side] = static_cast<std::int8_t>(possession_count[1 - touch_side] - 10);
    }
    if (jostle) {
        for (MATCH_PLAYER& p : players)
            if (p.on_pitch() && p.tick_anticipation == 0 && random_number(3) == 0) p.add_busy_ticks(random_number(2));
    }
    if (shooter && to_column == 4 && (to_row == -1 || to_row == pitch_rows) && random_number(4) != 0) {
        const int shooter_side = shooter->side & 1;
        const bool attacked = (to_row == -1 && shooter_side == 1) || (to_row == pitch_rows && shooter_side == 0);
        // Both cases name the side whose goal it is: at row -1 a shooter of side 1 gives 1 - 1 =
        // 0, and one of side 0 gives his own 0.
        ball_at_goal(*shooter, attacked ? 1 - shooter_side : shooter_side, 1.0);
        if (restart_kind != 0) return restart_kind;
    }
    return ball_out_of_play(touch_side) ? restart_kind : 0;
}

bool ZEV_MATCH_ENGINE::ball_out_of_play(int touch_side)
{
    if (restart_kind != 0) return true;
    const bool off_columns = ball_cell_x < 0 || ball_cell_x >= pitch_columns;
    const bool below = ball_cell_y < 0;
    const bool above = ball_cell_y >= pitch_rows;
    if (!off_columns && !below && !above) return false;
    possession_side = -1;
    if (ball_holder) ball_holder->release_possession();
    int side = 0;
    int event = 0;
    // The sides are tested first, so a ball off both a side and an end gets the side restart.
    if (off_columns) {
        restart_kind = 2;
        side = touch_side == 0 ? 1 : 0;
        event = 8054;
    } else if (below) {
        // Row -1 is behind side 0's goal: a last touch by side 1 gives kind 4 and the ball to side
        // 0, any other touch gives kind 3 and the ball to side 1. The upper end mirrors this.
        restart_kind = static_cast<std::int8_t>(touch_side != 1 ? 3 : 4);
        side = touch_side != 1 ? 1 : 0;
        event = touch_side != 1 ? 8053 : 8055;
    } else {
        restart_kind = static_cast<std::int8_t>(touch_side != 1 ? 4 : 3);
        side = touch_side != 1 ? 1 : 0;
        event = touch_side != 1 ? 8055 : 8053;
    }
    possession_side = static_cast<std::int8_t>(side);
    post(event, -1, side);
    return true;
}

bool ZEV_MATCH_ENGINE::is_ball_chaser(const MATCH_PLAYER& p) const
{
    const int side = p.side & 1;
    if (get_slot_position_code(p) == 0x1) return area_keeper_choice[side] != 0;
    return nearest_defender[side] == &p;
}

int ZEV_MATCH_ENGINE::lacks_wide_attacker(int side) const { return formations[side & 1].has_no_wide_attackers() & 0xFF; }

int ZEV_MATCH_ENGINE::lacks_wide_defender(int side) const { return formations[side & 1].has_no_wide_defenders() & 0xFF; }

bool ZEV_MATCH_ENGINE::is_golden_goal_period() const
{
    // Needs a period ending at neither half's end as well as the fixture's rule; without a fixture
    // the answer is false.
    return period_end != first_half_end && period_end != second_half_end && fixture && (fixture->rules & fixture_golden_goal);
}

// Answers 1 for the area at side 0's end, -1 for the one at side 1's end and 0 elsewhere, a ball
// off the pitch included.
int ZEV_MATCH_ENGINE::get_ball_box() const
{
    if (ball_cell_x < 2 || ball_cell_x > 6) return 0;
    if (ball_cell_y >= 0 && ball_cell_y <= 1) return 1;
    if (ball_cell_y >= 10 && ball_cell_y <= 11) return -1;
    return 0;
}

// A minute of 255 switches the test off. The comparison is strict, so minute 60 counts from the
// tick after 60 * ticks_per_minute.
bool ZEV_MATCH_ENGINE::is_abandoned() const { return abandon_minute != 255 && abandon_minute * ticks_per_minute < clock; }

void ZEV_MATCH_ENGINE::add_rating_points(int side, int amount)
{
    for (int n = 0; n < squad_size; ++n) {
        MATCH_PLAYER& p = player(side, n);
        if (p.on_pitch()) p.match_rating = static_cast<std::int16_t>(std::clamp(p.match_rating + amount, -32768, 32767));
    }
}

int ZEV_MATCH_ENGINE::count_markers_of(const MATCH_PLAYER& p) const
{
    int count = 0;
    for (int n = 0; n < squad_size; ++n) {
        const MATCH_PLAYER& o = player(1 - (p.side & 1), n);
        if (o.on_pitch() && o.marking_target == &p) ++count;
    }
    return count;
}

MATCH_PLAYER* ZEV_MATCH_ENGINE::find_marker_of(const MATCH_PLAYER& p)
{
    // The first match in squad order is returned, even when count_markers_of would find several.
    for (int n = 0; n < squad_size; ++n) {
        MATCH_PLAYER& o = player(1 - (p.side & 1), n);
        if (o.on_pitch() && o.marking_target == &p) return &o;
    }
    return nullptr;
}

MATCH_PLAYER* ZEV_MATCH_ENGINE::find_free_team_mate(const MATCH_PLAYER& p)
{
    for (int n = 0; n < squad_size; ++n) {
        MATCH_PLAYER& mate = player(p.side & 1, n);
        if (&mate == &p || !mate.on_pitch() || mate.busy_ticks > 1) continue;
        int sum = 0;
        // Takes the first unpressed mate in squad order, not the nearest; sum is passed because
        // the call needs it and is then dropped.
        if (get_pressure(mate, sum, nullptr) == 0) return &mate;
    }
    return nullptr;
}

bool ZEV_MATCH_ENGINE::is_simulated_stats_match() const { return fixture && fixture->comp_id == comp_simulated_stats; }
