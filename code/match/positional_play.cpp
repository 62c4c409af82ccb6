// Where the players stand for the ball under their formation and instructions, how the ball flies cell by
// cell, the offside rows, who is nearest a cell, the pressure on the man on the ball, whom a defender picks
// up and which cell a player moves into.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <vector>

#include "base/random.h"
#include "base/report.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/match/opponent_room.h"
#include "code/match/play_common.h"
#include "code/match/zone_distances.h"
#include "code/services/fixtures.h"

namespace {

// The team-instruction options the positions read.
constexpr std::uint32_t offside_trap = 0x400;
constexpr std::uint32_t counter_attack_yes = 0x1000;
constexpr std::uint32_t men_behind_ball_yes = 0x4000;
constexpr std::uint32_t mentality_defensive = 0x8000;
constexpr std::uint32_t mentality_attacking = 0x10000;

// A formation file can hold cells off the grid; the player stands on its edge (told once a side).
[[gnu::noinline, gnu::cold]] void clamp_off_grid_entry(const FORMATION& formation, std::uint8_t& told, int slot, int& column, int& row)
{
    if (!told) {
        debug_text("ZEV_MATCH_ENGINE::read_position_table() - formation '%s' puts slot %d off the grid at %d,%d", formation.name, slot, column, row);
        told = 1;
    }
    column = std::min(column, pitch_columns - 1);
    row = std::min(row, pitch_rows - 1);
}

// read_position_table, inline where a tick asks it many times.
[[gnu::always_inline]] inline void read_table(const ZEV_MATCH_ENGINE& e, int side, int slot, int phase, int ball_column, int ball_row, int& column,
                                              int& row)
{
    const FORMATION& formation = e.formations[side & 1];
    const int cell = std::clamp(ball_column, 0, pitch_columns - 1) * 12 + std::clamp(ball_row, 0, pitch_rows - 1);
    const int entry = std::clamp(slot, 0, 10) * 2 + (phase ? 1 : 0);
    const std::uint8_t value = (side & 1) == 0 ? formation.zone_grid[entry][cell] : formation.reversed_zone_grid[entry][cell];
    column = value & 0x0F;
    row = value >> 4;
    if (column > pitch_columns - 1 || row > pitch_rows - 1)
        clamp_off_grid_entry(formation, const_cast<std::uint8_t&>(e.debugged_tables[side & 1]), slot, column, row);
}

// get_target_cell, inline for the marking.
[[gnu::always_inline]] inline void target_cell(const ZEV_MATCH_ENGINE& e, const MATCH_PLAYER& p, int& column, int& row);

}  // namespace

void ZEV_MATCH_ENGINE::read_position_table(int side, int slot, int phase, int ball_column, int ball_row, int& column, int& row) const
{
    read_table(*this, side, slot, phase, ball_column, ball_row, column, row);
}

void ZEV_MATCH_ENGINE::get_target_cell(const MATCH_PLAYER& p, int& column, int& row) const { target_cell(*this, p, column, row); }

namespace {

void target_cell(const ZEV_MATCH_ENGINE& e, const MATCH_PLAYER& p, int& column, int& row)
{
    const int side = p.side & 1;
    const int bx = std::clamp<int>(e.ball_cell_x, 0, pitch_columns - 1);
    const int by = std::clamp<int>(e.ball_cell_y, 0, pitch_rows - 1);
    bool f;
    if (e.possession_side == 1 - side) {
        f = false;
    } else if (e.possession_side == side || (e.pass_receiver && (e.pass_receiver->side & 1) == side)) {
        f = true;
    } else {
        const bool in_area = bx >= 2 && bx <= 6 && (side == 0 ? by >= 10 : by <= 1);
        f = in_area && e.ball_state != -1;
    }
    if (e.restart_placement > 0) {
        const bool role = f ? p.get_attacking_set_piece_role() != 0 : p.get_defending_set_piece_role() != 0;
        if (role) {
            column = p.zone_x;
            row = p.zone_y;
        } else {
            read_table(e, side, p.formation_slot(), f, bx, by, column, row);
        }
        column = std::clamp(column, 0, pitch_columns - 1);
        row = std::clamp(row, 0, pitch_rows - 1);
        return;
    }
    read_table(e, side, p.formation_slot(), f, bx, by, column, row);
    if (e.get_slot_position_code(p) == 0x1) return;
    const std::uint32_t instructions = e.formations[side].get_team_instructions();
    const int back = side == 0 ? -1 : 1;
    if ((instructions & counter_attack_yes) && !e.counter_attack[side]) {
        row += back;
    } else if ((instructions & mentality_attacking) && f) {
        row -= back;
    } else if ((instructions & mentality_defensive) && !f) {
        row += back;
    }
    row = std::clamp(row, 0, pitch_rows - 1);
    if (instructions & men_behind_ball_yes) {
        if (!f || e.counter_attack[side]) {
            if (side == 0) {
                row = std::max(std::max(std::min(std::min(row, by - 2), 2), by - 4), 0);
            } else {
                row = std::min(std::min(std::max(std::max(row, by + 2), 9), by + 4), 11);
            }
        } else {
            row = side == 0 ? std::max(row - 2, 0) : std::min(row + 2, 11);
        }
    }
}

}  // namespace

void ZEV_MATCH_ENGINE::get_restart_marks(const MATCH_PLAYER& p, int& column, int& row) const
{
    const int side = p.side & 1;
    if (possession_side == 0) {
        if (side == 0) {
            read_position_table(side, p.formation_slot(), 1, 4, 3, column, row);
        } else {
            read_position_table(side, p.formation_slot(), 0, 4, 0, column, row);
        }
    } else if (possession_side == 1) {
        if (side == 1) {
            read_position_table(side, p.formation_slot(), 1, 4, 8, column, row);
        } else {
            read_position_table(side, p.formation_slot(), 0, 4, 11, column, row);
        }
    } else {
        read_position_table(side, p.formation_slot(), 0, 4, 5, column, row);
    }
}

bool ZEV_MATCH_ENGINE::is_nearest_to_cell(const MATCH_PLAYER& p, int column, int row) const
{
    const bool keeper = get_slot_position_code(p) == 0x1;
    if (p.zone_x == column && p.zone_y == row && !keeper) return true;
    const float own = p.get_zone_distance(column, row);
    for (int n = 0; n < squad_size; ++n) {
        const MATCH_PLAYER& mate = player(p.side & 1, n);
        if (&mate == &p || !mate.on_pitch() || mate.busy_ticks != 0) continue;
        const float d = mate.get_zone_distance(column, row);
        if (d < own || (keeper && d == own)) return false;
    }
    return true;
}

MATCH_PLAYER* ZEV_MATCH_ENGINE::find_nearest_player(int side, int column, int row, bool any)
{
    MATCH_PLAYER* best = nullptr;
    float best_distance = 5000.0f;
    for (int n = 0; n < squad_size; ++n) {
        MATCH_PLAYER& p = player(side, n);
        if (!p.on_pitch() || get_slot_position_code(p) == 0x1 || (!any && p.busy_ticks >= 2)) continue;
        const float d = p.get_zone_distance(column, row);
        if (d == 0.0f) return &p;
        if (d < best_distance) {
            best_distance = d;
            best = &p;
        }
    }
    return best;
}


int ZEV_MATCH_ENGINE::get_previous_slot_code(const MATCH_PLAYER& p) const
{
    return p.previous_slot >= 0 && p.previous_slot <= 10 ? formations[p.side & 1].get_position(p.previous_slot, 0) : 0;
}

namespace {

// The side's players on the pitch, not in goal, and (unless `any`) without busy ticks.
template <typename VISIT>
void for_cover_players(const ZEV_MATCH_ENGINE& e, int side, bool any, VISIT visit)
{
    for (int n = 0; n < squad_size; ++n) {
        const MATCH_PLAYER& p = e.player(side, n);
        if (!p.on_pitch() || e.get_slot_position_code(p) == 0x1 || (!any && p.busy_ticks != 0)) continue;
        if (!visit(p)) return;
    }
}

}  // namespace

float ZEV_MATCH_ENGINE::get_nearest_distance(int side, int column, int row, bool any) const
{
    float best = 5000.0f;
    for_cover_players(*this, side, any, [&](const MATCH_PLAYER& p) {
        best = std::min(best, p.get_zone_distance(column, row));
        return best != 0.0f;
    });
    return best;
}

int ZEV_MATCH_ENGINE::count_cover(int side, int column, int row, bool any) const
{
    int cover = 0;
    for_cover_players(*this, side, any, [&](const MATCH_PLAYER& p) {
        const float d = p.get_zone_distance(column, row);
        if (d == 0.0f) {
            cover += 3;
        } else if (d <= 1.5f) {
            cover += 1;
        }
        return true;
    });
    return cover;
}

void ZEV_MATCH_ENGINE::update_offside_rows()
{
    int highest = 6;
    int lowest = 5;
    for (int n = 0; n < squad_size; ++n) {
        const MATCH_PLAYER& defender = player(1, n);
        if (defender.on_pitch() && get_slot_position_code(defender) != 0x1) highest = std::max<int>(highest, defender.zone_y);
        const MATCH_PLAYER& home = player(0, n);
        if (home.on_pitch() && get_slot_position_code(home) != 0x1) lowest = std::min<int>(lowest, home.zone_y);
    }
    offside_lines[1] = static_cast<std::int8_t>(highest);
    offside_lines[0] = static_cast<std::int8_t>(lowest);
    offside_lines_known = 1;
    offside_row[0] = static_cast<std::int8_t>(highest + 1);
    offside_row[1] = static_cast<std::int8_t>(lowest - 1);
}

namespace {

// Whether another outfield player of the side on the pitch stands in the row, as the cells' lists hold them.
// A player the lists do not hold is not found: the line is then counted again, as before.
bool another_outfield_in_row(const ZEV_MATCH_ENGINE& e, int side, int row, const MATCH_PLAYER& p)
{
    if (row < 0 || row >= pitch_rows) return false;
    for (int column = 0; column < pitch_columns; ++column) {
        const ZEV_MATCH_ENGINE::ZONE_LIST& list = e.zone_table[column][row][side];
        for (int k = 0; k < list.count; ++k) {
            const MATCH_PLAYER* o = list.players[k];
            if (o && o != &p && o->zone_y == row && o->on_pitch() && e.get_slot_position_code(*o) != 0x1) return true;
        }
    }
    return false;
}

}  // namespace

void ZEV_MATCH_ENGINE::note_row_change(const MATCH_PLAYER& p, int from, int to)
{
    if (!offside_lines_known || from == to || !p.on_pitch() || get_slot_position_code(p) == 0x1) return;
    const int side = p.side & 1;
    std::int8_t& line = offside_lines[side];
    // The away side's line is its highest row, the home side's its lowest: a man stepping beyond it carries it
    // with him; the deepest man stepping back in leaves the line where it is while a mate of his still stands
    // on it, and to be counted again when none does.
    const bool away = side != 0;
    if (away ? to >= line : to <= line) {
        line = static_cast<std::int8_t>(to);
    } else if (from == line && !another_outfield_in_row(*this, side, from, p)) {
        offside_lines_known = 0;
    }
}

bool ZEV_MATCH_ENGINE::has_free_run(int side, int column, int row) const
{
    if (side == 0 ? row > 8 : row < 3) return false;
    const int other = 1 - (side & 1);
    if (is_on_grid(column, row) && zone_table[column][row][other].count > 0) return false;
    for (int n = 0; n < squad_size; ++n) {
        const MATCH_PLAYER& o = player(other, n);
        if (!o.on_pitch() || o.zone_x != column || get_slot_position_code(o) == 0x1) continue;
        if (side == 0 ? o.zone_y > row : o.zone_y < row) return false;
    }
    return true;
}

bool ZEV_MATCH_ENGINE::is_unchallenged(const MATCH_PLAYER& p, bool flag) const
{
    const int side = p.side & 1;
    const int other = 1 - side;
    if (!flag && is_on_grid(p.zone_x, p.zone_y) && zone_table[p.zone_x][p.zone_y][other].count > 0) return false;
    for (int n = 0; n < squad_size; ++n) {
        const MATCH_PLAYER& o = player(other, n);
        if (!o.on_pitch() || o.zone_x != p.zone_x || get_slot_position_code(o) == 0x1) continue;
        if (side == 0 ? o.zone_y > p.zone_y : o.zone_y < p.zone_y) return false;
    }
    return true;
}

bool ZEV_MATCH_ENGINE::can_step_to(const MATCH_PLAYER* p, int column, int row) const
{
    if (!p || (p->zone_x == column && p->zone_y == row) || p->busy_ticks >= 2) return false;
    if (p == ball_holder || p == flight_receiver) return false;
    return p->get_marking_draw() != 0 && restart_kind == 0;
}

int ZEV_MATCH_ENGINE::get_pressure(const MATCH_PLAYER& g, int& sum, PRESSING_LIST* list) const
{
    sum = 0;
    int count = 0;
    if (list) list->count = 0;
    if (!is_on_grid(g.zone_x, g.zone_y)) return 0;
    const ZONE_LIST& cell = zone_table[g.zone_x][g.zone_y][1 - (g.side & 1)];
    MATCH_PLAYER* hardest[2] = {};
    int hardest_e[2] = {5, 5};
    const double runner = g.momentum / 20.0 + g.tick_off_the_ball;
    for (int k = 0; k < cell.count; ++k) {
        MATCH_PLAYER* o = cell.players[k];
        if (!o || !o->on_pitch()) continue;
        int e;
        if (g.is_marked_by(o)) {
            e = 2 * static_cast<int>(1.7 * (o->get_marking_draw() + o->tick_positioning - runner));
            count += 2;
            sum += e / 2;
        } else {
            if (o->busy_ticks < 0 || get_slot_position_code(*o) == 0x1 || (o->tick_positioning == 0 && !(o->action_kind & 0x100))) continue;
            e = static_cast<int>(1.7 * (o->tick_positioning - runner) / (o->busy_ticks + 1));
            count += 1;
            sum += e;
        }
        if (e > hardest_e[0]) {
            hardest[1] = hardest[0];
            hardest_e[1] = hardest_e[0];
            hardest[0] = o;
            hardest_e[0] = e;
        } else if (e > hardest_e[1]) {
            hardest[1] = o;
            hardest_e[1] = e;
        }
    }
    if (list) {
        for (MATCH_PLAYER* o : hardest)
            if (o) list->players[list->count++] = o;
    }
    return count;
}

void ZEV_MATCH_ENGINE::advance_ball()
{
    if (ball_holder || flight_receiver || ball_flight == 0) return;
    if (restart_kind != 0) {
        ball_flight = 0;
        ball_state = 0;
        return;
    }
    bool moves = ball_flight > 1;
    if (!moves) {
        const int first = random_number(1);
        moves = first >= random_number(2);
    }
    if (!moves) return;
    --ball_flight;
    if (ball_state != 0) --ball_state;
    const int h = ball_heading;
    if (h > 220 && h < 320) {
        --ball_cell_x;
    } else if (h > 40 && h < 140) {
        ++ball_cell_x;
    } else if (h > 130 && h < 230) {
        --ball_cell_y;
    } else if (h < 50 || h > 310) {
        ++ball_cell_y;
    }
    if (!is_on_grid(ball_cell_x, ball_cell_y)) ball_out_of_play(last_touch_side);
}

namespace {

// A candidate's reputation as the marker sees it: at home beside a marker of his nation; else the current one
// in a match of two clubs of one nation, the world one in any other.
struct REPUTATION_VIEW {
    const STAFF* marker_person;

    explicit REPUTATION_VIEW(const MATCH_PLAYER& marker) : marker_person(marker.person) {}
    int of(const ZEV_MATCH_ENGINE::MARKING_PASS::CANDIDATE& x) const
    {
        if (!x.has_player) return 0;
        return marker_person && x.person && marker_person->nation == x.person->nation ? x.home_reputation : x.reputation;
    }
};

bool runs_forward_code(int code) { return code == 0x140 || code == 0x240 || code == 0x440; }

// MATCH_PLAYER::makes_forward_runs, inline for the marking: the team's instructions read by value from the
// (packed) formation, his own where his slot's writer pointed them (0 off the pitch).
[[gnu::always_inline]] inline bool makes_forward_runs(const MATCH_PLAYER& x)
{
    if (!x.engine) return false;
    const int own = x.side & 1;
    const FORMATION& formation = x.engine->formations[own];
    if (formation.get_team_instructions() & 0x1000) return x.engine->counter_attack[own] != 0;
    return (x.instructions_value() & (1u << 23)) != 0;
}

// The marking's terms of a cell's distances, by the row and column differences of the table (the same double
// arithmetic as the terms themselves): 225 - 10 g, g^2 - 100 with g the distance to the goal plus 5, and 50 d^2.
struct DISTANCE_TERMS {
    int to_goal_step[12][9];
    int to_goal_square[12][9];
    int to_target_square[12][9];

    constexpr DISTANCE_TERMS() : to_goal_step{}, to_goal_square{}, to_target_square{}
    {
        for (int rows = 0; rows < 12; ++rows)
            for (int columns = 0; columns < 9; ++columns) {
                const double dg = zone_distances[rows][columns] + 5;  // added in float, as the terms add it
                const double d0 = zone_distances[rows][columns];
                to_goal_step[rows][columns] = static_cast<int>(225 - 10 * dg);
                to_goal_square[rows][columns] = static_cast<int>(dg * dg - 100);
                to_target_square[rows][columns] = static_cast<int>(50 * d0 * d0);
            }
    }
};
constexpr DISTANCE_TERMS distance_terms;

}  // namespace

// Within 1.5 of a cell are the eight cells around it, its own counting three times; the lists hold exactly the
// players of the side on the pitch, and a goalkeeper is no cover.
int ZEV_MATCH_ENGINE::cover_of(int side, int xc, int xr) const
{
    // The codes are read through the (packed) formation, never through a pointer into it.
    const FORMATION& codes = formations[side];
    auto outfield = [&](const ZONE_LIST& list) {
        int count = 0;
        for (int k = 0; k < list.count; ++k) {
            const int slot = list.players[k]->formation_slot();
            count += slot < 0 || slot > 10 || codes.general_position[slot] != 0x1;
        }
        return count;
    };
    const int last_column = std::min(xc + 1, pitch_columns - 1);
    const int last_row = std::min(xr + 1, pitch_rows - 1);
    int cover = is_on_grid(xc, xr) ? 2 * outfield(zone_table[xc][xr][side]) : 0;
    for (int column = std::max(xc - 1, 0); column <= last_column; ++column)
        for (int row = std::max(xr - 1, 0); row <= last_row; ++row)
            if (zone_table[column][row][side].count != 0) cover += outfield(zone_table[column][row][side]);
    return cover;
}

ZEV_MATCH_ENGINE::MARKING_PASS::MARKING_PASS(const FRAME_VIEW& frame) : view(frame) { std::memset(cover, -1, sizeof cover); }

namespace {

// Whether the pass counts the side's cover from the lists' counts (one at most in goal, found in his cell's
// list), asked once a side.
[[gnu::noinline]] void settle_counting(ZEV_MATCH_ENGINE::MARKING_PASS& pass, const ZEV_MATCH_ENGINE& e, int side)
{
    // Every other player in the side's lists is an outfield player: each with a slot on the pitch is in the
    // view, and one without a slot counts as outfield.
    const std::uint32_t keepers = pass.view.keepers[side];
    pass.counted[side] = (keepers & (keepers - 1)) == 0;  // one at most
    if (keepers != 0 && pass.counted[side]) {
        const MATCH_PLAYER& k = *pass.view.who[side][std::countr_zero(keepers)];
        const int at = k.zone_index;
        if (at >= 0) {
            const bool listed = is_on_grid(k.zone_x, k.zone_y) && at < e.zone_table[k.zone_x][k.zone_y][side].count &&
                                e.zone_table[k.zone_x][k.zone_y][side].players[at] == &k;
            if (listed) pass.keeper[side] = &k;
            pass.counted[side] = listed;
        }
    }
}

// MARKING_PASS::count_cover, inline for the marking's candidates.
[[gnu::always_inline]] inline int count_marking_cover(ZEV_MATCH_ENGINE::MARKING_PASS& pass, const ZEV_MATCH_ENGINE& e, int side, int xc, int xr)
{
    std::int8_t& kept = pass.cover[side][xc][xr];
    if (pass.counted[side] < 0) settle_counting(pass, e, side);
    if (!pass.counted[side]) return kept = static_cast<std::int8_t>(e.cover_of(side, xc, xr));
    const auto& counts = e.zone_counts[side];
    int sum;
    if (xc >= 1 && xc <= pitch_columns - 2 && xr >= 1 && xr <= pitch_rows - 2) {
        sum = 2 * counts[xc][xr];
        for (int column = xc - 1; column <= xc + 1; ++column) sum += counts[column][xr - 1] + counts[column][xr] + counts[column][xr + 1];
    } else {
        const int last_column = std::min(xc + 1, pitch_columns - 1);
        const int last_row = std::min(xr + 1, pitch_rows - 1);
        sum = 2 * counts[xc][xr];
        for (int column = std::max(xc - 1, 0); column <= last_column; ++column)
            for (int row = std::max(xr - 1, 0); row <= last_row; ++row) sum += counts[column][row];
    }
    if (const MATCH_PLAYER* k = pass.keeper[side]) {
        const int dx = std::abs(k->zone_x - xc);
        const int dy = std::abs(k->zone_y - xr);
        if (dx <= 1 && dy <= 1) sum -= dx == 0 && dy == 0 ? 3 : 1;
    }
    return kept = static_cast<std::int8_t>(sum);
}

// The candidate's kept terms, made when he is first considered in the pass (one who is not among the
// engine's players is worked out afresh each time).
[[gnu::always_inline]] inline ZEV_MATCH_ENGINE::MARKING_PASS::CANDIDATE& candidate_terms(ZEV_MATCH_ENGINE::MARKING_PASS& pass,
                                                                                            const ZEV_MATCH_ENGINE& e,
                                                                                            const MATCH_PLAYER& x)
{
    const std::less<const MATCH_PLAYER*> before;
    const bool listed = !before(&x, e.players) && before(&x, e.players + 2 * squad_size);
    const int place = listed ? static_cast<int>(&x - e.players) : 0;
    const std::uint64_t bit = std::uint64_t{1} << place;
    ZEV_MATCH_ENGINE::MARKING_PASS::CANDIDATE& terms = listed ? pass.candidates[place] : pass.stray;
    if (listed && (pass.known & bit)) return terms;
    if (listed) pass.known |= bit;
    // His rows beyond the line, asked straight of his own engine.
    terms.offside = x.engine == &e ? e.get_rows_beyond_offside_row(x.side & 1, x.zone_y) : x.get_rows_offside();
    terms.stats = 10 * (x.stats[stat_shots] + x.stats[stat_shots_on_target]) + static_cast<int>(7.5 * x.stats[stat_assists]);
    const int R = x.match_rating;
    terms.holder_rating = R / 200;
    terms.rating = static_cast<int>(180 - 0.03 * R);
    const int c = e.get_slot_position_code(x);
    const int v = e.get_slot_second_code(x);
    int role = 0;
    if ((c & 0x20) && !(c & 0x880)) {
        role = 10 * (x.player ? x.player->free_role_rating : 0);
    } else if (runs_forward_code(c)) {
        if (makes_forward_runs(x)) role = 40;
    } else if (runs_forward_code(v)) {
        role = 125;
    } else if (makes_forward_runs(x)) {
        role = 40;
    }
    terms.role = role;
    terms.person = x.person;
    terms.has_player = x.player != nullptr;
    terms.clear_run = -1;
    if (x.player) {
        const MATCH_FIXTURE* f = e.fixture;
        const bool one_nation = f && f->home && f->away && f->home->nation == f->away->nation;
        terms.home_reputation = x.player->home_reputation;
        terms.reputation = one_nation ? x.player->current_reputation : x.player->world_reputation;
    } else {
        terms.home_reputation = terms.reputation = 0;
    }
    return terms;
}

}  // namespace

int ZEV_MATCH_ENGINE::MARKING_PASS::count_cover(const ZEV_MATCH_ENGINE& e, int side, int xc, int xr)
{
    return count_marking_cover(*this, e, side, xc, xr);
}

MATCH_PLAYER* ZEV_MATCH_ENGINE::find_opponent_to_mark(MATCH_PLAYER& m)
{
    const FRAME_VIEW view(*this);
    MARKING_PASS pass(view);
    return find_opponent_to_mark(m, pass);
}

MATCH_PLAYER* ZEV_MATCH_ENGINE::find_opponent_to_mark(MATCH_PLAYER& m, MARKING_PASS& pass)
{
    if (m.marking_value() & 0x01) return nullptr;
    if (MATCH_PLAYER* target = m.get_man_marking_target(); target && target->on_pitch()) return target;
    return pick_opponent_to_mark(m, pass);
}

MATCH_PLAYER* ZEV_MATCH_ENGINE::pick_opponent_to_mark(MATCH_PLAYER& m, MARKING_PASS& pass)
{
    const int side = m.side & 1;
    const int other = 1 - side;
    int tx = 0;
    int ty = 0;
    target_cell(*this, m, tx, ty);
    const int goal_row = side == 0 ? 0 : pitch_rows - 1;
    const bool target_in_own_half = side == 0 ? ty <= 5 : ty >= 6;
    const std::uint32_t instructions = formations[side].get_team_instructions();
    const REPUTATION_VIEW reputation(m);
    MATCH_PLAYER* best = nullptr;
    int best_score = 0;
    // His value on the grid is asked of his side's view once in the pass (nobody moves or turns while the
    // markers choose) and kept in his terms.
    auto clear_run = [&](const MATCH_PLAYER& x, MARKING_PASS::CANDIDATE& terms) {
        if (!is_on_grid(x.zone_x, x.zone_y)) return get_clear_run_value(x);
        if (terms.clear_run >= 0) return terms.clear_run;
        std::optional<CLEAR_RUN_VIEW>& view = pass.clear_runs[x.side & 1];
        if (!view) view.emplace(*this, pass.view, x.side & 1);
        return terms.clear_run = view->value(x);
    };
    // Inline at both calls: the pass over the cells stays one function.
    auto consider = [&](MATCH_PLAYER& x, int xc, int xr, bool holder) __attribute__((always_inline)) {
        if (x.marker_count >= 3) return;
        if (m.tick_positioning != 0 && x.in_own_half() && target_in_own_half) return;
        MARKING_PASS::CANDIDATE& terms = candidate_terms(pass, *this, x);
        if (!holder && &x != flight_receiver) {
            // He is not the holder here: his rows beyond the line.
            const int offside = terms.offside;
            if (offside > 0) return;
            if (offside >= 0 && (instructions & offside_trap) && m.tick_positioning != 0) return;
        }
        const int own = x.side & 1;
        // The terms of his distances to the goal his side defends (g, plus 5) and to the marker's target (d).
        int T;
        int G;
        int D;
        bool near_target;
        int cover;
        if (is_on_grid(xc, xr)) {
            const int goal_rows = std::abs(xr - goal_row);
            const int goal_columns = std::abs(xc - 4);
            const int target_rows = std::abs(xr - ty);
            const int target_columns = std::abs(xc - tx);
            T = distance_terms.to_goal_step[goal_rows][goal_columns];
            G = distance_terms.to_goal_square[goal_rows][goal_columns];
            D = distance_terms.to_target_square[target_rows][target_columns];
            near_target = zone_distances[target_rows][target_columns] < 5;
            const std::int8_t kept = pass.cover[own][xc][xr];
            cover = kept >= 0 ? kept : count_marking_cover(pass, *this, own, xc, xr);
        } else {
            const double d0 = grid_distance(xc, xr, tx, ty);
            const double dg = grid_distance(xc, xr, 4, goal_row) + 5;
            T = static_cast<int>(225 - 10 * dg);
            G = static_cast<int>(dg * dg - 100);
            D = static_cast<int>(50 * d0 * d0);
            near_target = d0 < 5;
            cover = cover_of(own, xc, xr);
        }
        const int mcount = x.marker_count;
        const int rep = reputation.of(terms);
        int score = random_number((21 - m.tick_positioning) * 5);
        if (holder) {
            if (near_target && x.tick_flair != 0) score += T;
            if (random_number(30) < x.ability[ability_long_shots] && random_number(30) < m.ability[ability_long_shots]) score += T;
            score -= 100 * mcount;
            if (clear_run(x, terms) != 0) score += 175;
            score += terms.stats + 200 - G - cover * cover * cover + terms.holder_rating - D + rep / 100 - 50;
        } else {
            if (random_number(30) < x.ability[ability_jumping] && random_number(30) < m.ability[ability_jumping]) score += T;
            score -= 100 * mcount;
            if (clear_run(x, terms) != 0) score += 175;
            score += terms.stats + 100 - terms.rating - G - cover * cover - D;
            score += terms.role;
            score += rep / 100 - 50;
        }
        const std::int16_t scored = static_cast<std::int16_t>(score);
        if (!best || scored > best_score) {
            best = &x;
            best_score = scored;
        }
    };
    MATCH_PLAYER* holder = ball_holder && (ball_holder->side & 1) == other ? ball_holder : nullptr;
    if (holder && get_cell_distance(holder->zone_x, holder->zone_y, m.zone_x, m.zone_y) <= 2.0f) consider(*holder, holder->zone_x, holder->zone_y, true);
    // The cells around the target on the grid, row by row: nobody moves while the pass lasts, so the occupied
    // ones are found first and only they are walked.
    unsigned occupied = 0;  // bit 3 r + c: the cell of column tx - 1 + c, row ty - 1 + r
    const auto& counts = zone_counts[other];
    auto occupied_bit = [&](int column, int row, int bit) { occupied |= static_cast<unsigned>(counts[column][row] != 0) << bit; };
    if (tx >= 1 && tx <= pitch_columns - 2 && ty >= 1 && ty <= pitch_rows - 2) {
        // Each column's three rows from the occupied cells' bits, bit r moved to bit 3 r.
        constexpr unsigned spread[8] = {0, 1, 8, 9, 64, 65, 72, 73};
        for (int c = 0; c < 3; ++c) occupied |= spread[occupied_from(other, tx - 1 + c, ty - 1) & 7] << c;
    } else {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (is_on_grid(tx - 1 + c, ty - 1 + r)) occupied_bit(tx - 1 + c, ty - 1 + r, 3 * r + c);
    }
    for (; occupied != 0; occupied &= occupied - 1) {
        const int bit = std::countr_zero(occupied);
        const int column = tx - 1 + bit % 3;
        const int row = ty - 1 + bit / 3;
        const ZONE_LIST& list = zone_table[column][row][other];
        const int listed = counts[column][row];
        for (int k = 0; k < listed; ++k) {
            MATCH_PLAYER* o = list.players[k];
            if (o && o != ball_holder) consider(*o, column, row, false);
        }
    }
    return best;
}

bool ZEV_MATCH_ENGINE::choose_move_cell(MATCH_PLAYER& p, int& column, int& row, int flags)
{
    const bool wide_cut = flags & 1;
    const bool with_ball = flags & 2;
    const bool onside = flags & 4;
    const bool back_free = flags & 8;
    const int side = p.side & 1;
    const int other = 1 - side;
    const int cx = column;
    const int cy = row;
    int q = 0;
    if (!with_ball && p.tick_off_the_ball == 0) {
        if (p.tick_anticipation == 0) return false;
        q = random_difference(6, 6);
    }
    const int x0 = p.zone_x;
    const int y0 = p.zone_y;
    double best = 7.5;
    int best_column = -1;
    int best_row = -1;
    const int code = get_slot_position_code(p);
    const bool wide_midfielder = (code & 0x30) && (code & 0x880);
    const bool opponent_trap = formations[other].get_team_instructions() & offside_trap;
    // The opponents' outfield players on the pitch, in squad order: nobody moves while the cells are weighed.
    OPPONENT_ROOM opponents;
    for (int n = 0; n < squad_size; ++n) {
        const MATCH_PLAYER& o = player(other, n);
        if (!o.on_pitch() || get_slot_position_code(o) == 0x1) continue;
        opponents.add(o.zone_x, o.zone_y);
    }
    for (int r = y0 - 1; r <= y0 + 1; ++r) {
        if (r < 0 || r >= pitch_rows) continue;
        int b = 0;
        if (onside) {
            b = side == 0 ? r - offside_row[0] : offside_row[1] - r;
            if (p.tick_off_the_ball < 2) {
                b -= random_number(3);
                b += random_number(3);
            }
            if (p.tick_decisions != 0 && opponent_trap) b += 1;
            if (b > 2) continue;
        }
        for (int c = x0 - 1; c <= x0 + 1; ++c) {
            if (c < 0 || c >= pitch_columns) continue;
            if (with_ball && ((c == x0 && r == y0) || !ball_play::can_see_cell(p, c, r))) continue;
            if (!wide_cut && wide_midfielder && (x0 <= 1 || x0 >= 7) && c >= 2 && c <= 6) continue;
            double D = 5000.0;
            if (opponents.by_rows(c, r)) {
                D = opponents.nearest(c, r);
            } else {
                for (int k = 0; k < opponents.size() && D != 0.0; ++k)
                    D = std::min<double>(D, MATCH_PLAYER::get_cell_distance(opponents.column_of(k), opponents.row_of(k), c, r));
            }
            const ZONE_LIST& cell = zone_table[c][r][other];
            double s;
            if (with_ball) {
                int n = cell.count;
                if (n > 0 && random_greater(p.player ? p.player->dribbling : 0, 3)) n = std::max(n - 2, 0);
                s = q - n + 0.5;
                const bool right_footed_view = (p.strong_foot == 1) == (side == 0);
                const bool weaker = right_footed_view ? (c < x0 || (c == x0 && x0 < 4)) : (c > x0 || (c == x0 && x0 > 4));
                if (weaker) s -= 0.125 * p.weak_foot_penalty;
                s += D * D;
            } else {
                int f = 0;
                for (int k = 0; k < cell.count; ++k)
                    if (cell.players[k] && cell.players[k]->on_pitch() && cell.players[k]->busy_ticks < 2) ++f;
                s = f > 0 ? q - 2.0 * f * f : q + D * D;
            }
            const bool behind = side == 0 ? r < y0 : r > y0;
            bool rest = true;
            if (behind && !back_free) {
                s -= 4.5;
                rest = false;
            } else if (r == y0) {
                s += 0.5;
            } else if (!behind) {
                s += 4.0;
            }
            if (onside && b > 0) s -= 4 * b;
            if (rest) {
                if ((!with_ball || wide_cut) && (r <= 2 || r >= 9) && c >= 3 && c <= 5) s += 3.5;
                if (c == 4 || ((c == 3 || c == 5) && x0 == c)) s += 3.0;
                if ((x0 > 4 && c > x0) || (x0 < 4 && c < x0)) s -= (with_ball ? 2.5 : 3.0) * std::abs(x0 - 4);
                if (with_ball) {
                    const bool flank_column = c <= 1 || c >= 7;
                    if (!wide_cut && (x0 <= 1 || x0 >= 7) && flank_column) s += 0.25 * p.ability[ability_teamwork];
                    if (c == cx && r == cy) s += 2.5;
                }
            }
            if (s >= best) {
                best = s;
                best_column = c;
                best_row = r;
            }
        }
    }
    column = best_column;
    row = best_row;
    return best_column >= 0;
}
