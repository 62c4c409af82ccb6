// The choice of the pass receiver: every team-mate of the ball holder scored for every kind of pass that
// suits the distance, against the holder's own start score; and the clear-run, cross-position and
// free-cell queries.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/random.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/match/opponent_room.h"
#include "code/match/play_common.h"
#include "code/match/zone_distances.h"
#include "code/services/fixtures.h"
#include "code/tactics/tactics.h"

using namespace ball_play;

namespace {

// The room of a cell: the distance to the nearest of them (0 when one stands on it, 5000 without any).
float space_of(const OPPONENT_ROOM& cells, int column, int row)
{
    // The row masks answer only when every opponent and the asked cell lie on the grid; one
    // opponent off it sends each query to the walk below, which measures against the stored
    // coordinates and so needs no index check.
    if (cells.by_rows(column, row)) return cells.nearest(column, row);
    float best = OPPONENT_ROOM::no_opponent;
    for (int k = 0; k < cells.size(); ++k) {
        const float d = grid_distance(column, row, cells.column_of(k), cells.row_of(k));
        if (d < best) best = d;
    }
    return best;
}

// The pressure on a cell: 3 for each of them on it, 1 for each within a cell and a half.
int pressure_on(const OPPONENT_ROOM& cells, int column, int row)
{
    if (cells.by_rows(column, row)) return cells.pressure(column, row);
    int k = 0;
    for (int o = 0; o < cells.size(); ++o) {
        if (cells.column_of(o) == column && cells.row_of(o) == row) {
            // An opponent on the cell itself weighs 3 and is not counted again as a neighbour,
            // which matches the doubled middle count in pressure().
            k += 3;
        } else if (grid_distance(cells.column_of(o), cells.row_of(o), column, row) <= 1.5f) {
            ++k;
        }
    }
    return k;
}

// How much the holder's nation plays the long ball.
double nation_factor(const STAFF* person)
{
    // A missing person or an unresolved nation link gets the lowest factor, the same 0.2 as a
    // nation outside both lists.
    if (!person) return 0.2;
    const RECORD_LINK nation_id = person->nation;
    const NATION* nation = database_tables().nations.get(nation_id);
    if (!nation) return 0.2;
    // The length is bounded by the array, so a name that fills it without a terminator is still
    // read correctly. Comparing lengths first makes the match exact and not by prefix.
    const std::size_t length = strnlen(nation->name, sizeof nation->name);
    auto is = [&](const char* name) { return length == std::strlen(name) && std::memcmp(nation->name, name, length) == 0; };
    if (is("England") || is("Scotland") || is("Wales") || is("Northern Ireland") || is("Ireland") || is("Norway")) return 1.0;
    if (is("Sweden") || is("Denmark") || is("Germany")) return 0.6;
    return 0.2;
}

// Rounds towards zero. The score terms are truncated one by one before they are summed, so merging
// two calls into one can shift a score by a point.
long long trunc_ll(double v) { return static_cast<long long>(v); }

// Saturates instead of wrapping, since the sums here can outgrow an int when no opponent is on the
// pitch and the room reads 5000.
int clamp_int(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// The score of a kind that is not possible at this distance. It lies far below ordinary scores, so
// such a kind loses the comparison without a separate flag.
constexpr long long no_kind = -100000;

}  // namespace

// Answers 0 when the player has no clear run, 1 when he has one and no outfield team-mate is
// nearer the goal, and 2 when he has one but such a team-mate exists. The pass search keeps the
// ball with a holder at 1 who can play to goal, but still looks for a pass at 2.
int ZEV_MATCH_ENGINE::get_clear_run_value(const MATCH_PLAYER& p) const
{
    const int side = p.side & 1;
    if (p.in_own_half()) return 0;
    if (is_on_grid(p.zone_x, p.zone_y) && zone_table[p.zone_x][p.zone_y][1 - side].count > 0) return 0;
    // His reach is measured to column 4 of the goal row. At distance 2 it is 2.5, or 3.5 when he
    // cannot play to goal, so an opponent at 3 spoils the run only in the second case.
    float d = p.get_distance_to_goal() + 0.5f;
    if (!p.can_play_to_goal()) d += 1.0f;
    const int goal_row = attacked_goal_row(side);
    for (int n = 0; n < squad_size; ++n) {
        const MATCH_PLAYER& o = player(1 - side, n);
        // An opponent exactly at the reach already spoils the run, while a team-mate below must be
        // strictly inside it to count.
        if (o.on_pitch() && get_slot_position_code(o) != 0x1 && grid_distance(o.zone_x, o.zone_y, 4, goal_row) <= d) return 0;
    }
    for (int n = 0; n < squad_size; ++n) {
        const MATCH_PLAYER& m = player(side, n);
        if (&m != &p && m.on_pitch() && get_slot_position_code(m) != 0x1 && grid_distance(m.zone_x, m.zone_y, 4, goal_row) < d) return 2;
    }
    return 1;
}

// Keeps the two smallest distances and who owns the first, so that value() can leave the asked
// player himself out without another walk. On a tie the first one met stays the nearest and the
// other becomes second.
void ZEV_MATCH_ENGINE::CLEAR_RUN_VIEW::take_mate(const MATCH_PLAYER& m, float d)
{
    if (d < mate_nearest[0]) {
        mate_nearest[1] = mate_nearest[0];
        mate_nearest[0] = d;
        nearest_mate = &m;
    } else if (d < mate_nearest[1]) {
        mate_nearest[1] = d;
    }
}

// Takes the distances of both sides once, so that value() can be asked for many players without
// walking the squads again. They are a snapshot: once anybody moves, the view must be rebuilt.
ZEV_MATCH_ENGINE::CLEAR_RUN_VIEW::CLEAR_RUN_VIEW(const ZEV_MATCH_ENGINE& e, int side_) : engine(e), side(side_ & 1), goal_row(attacked_goal_row(side_))
{
    for (int n = 0; n < squad_size; ++n) {
        const MATCH_PLAYER& o = e.player(1 - side, n);
        if (o.on_pitch() && e.get_slot_position_code(o) != 0x1) take_opponent(grid_distance(o.zone_x, o.zone_y, 4, goal_row));
    }
    for (int n = 0; n < squad_size; ++n) {
        const MATCH_PLAYER& m = e.player(side, n);
        if (!m.on_pitch() || e.get_slot_position_code(m) == 0x1) continue;
        take_mate(m, grid_distance(m.zone_x, m.zone_y, 4, goal_row));
    }
}

ZEV_MATCH_ENGINE::CLEAR_RUN_VIEW::CLEAR_RUN_VIEW(const ZEV_MATCH_ENGINE& e, const FRAME_VIEW& view, int side_)
    : engine(e), side(side_ & 1), goal_row(attacked_goal_row(side_))
{
    // The view lists each side's players on the pitch in squad order, as the walk above meets them.
    const int other = 1 - side;
    for (int i = 0; i < view.count[other]; ++i) {
        if (view.is_keeper(other, i)) continue;
        const MATCH_PLAYER& o = *view.who[other][i];
        take_opponent(grid_distance(o.zone_x, o.zone_y, 4, goal_row));
    }
    for (int i = 0; i < view.count[side]; ++i) {
        if (view.is_keeper(side, i)) continue;
        const MATCH_PLAYER& m = *view.who[side][i];
        take_mate(m, grid_distance(m.zone_x, m.zone_y, 4, goal_row));
    }
}

// Sets the side and goal row but takes no distances. The caller must pass the players to
// take_opponent and take_mate before value() means anything.
ZEV_MATCH_ENGINE::CLEAR_RUN_VIEW::CLEAR_RUN_VIEW(const ZEV_MATCH_ENGINE& e, int side_, FILLED_BY_CALLER)
    : engine(e), side(side_ & 1), goal_row(attacked_goal_row(side_))
{
}

// One walk over each squad fills the clear-run view, the opponents' room and the furthest row
// together. The room is added to, not cleared, so the caller must hand in an empty one.
ZEV_MATCH_ENGINE::CLEAR_RUN_VIEW ZEV_MATCH_ENGINE::walk_for_pass_search(int side, OPPONENT_ROOM& room, int& furthest) const
{
    side &= 1;
    CLEAR_RUN_VIEW view(*this, side, CLEAR_RUN_VIEW::filled_by_caller);
    const int goal_row = view.goal_row;
    // The opponents: the room counts those not in a slot whose code has the goalkeeper's bit, the view those
    // not in a goalkeeper's slot.
    for (int n = 0; n < squad_size; ++n) {
        const MATCH_PLAYER& o = player(1 - side, n);
        if (!o.on_pitch()) continue;
        const int code = get_slot_position_code(o);
        if (code != 0x1) view.take_opponent(grid_distance(o.zone_x, o.zone_y, 4, goal_row));
        if (!(code & 0x1)) room.add(o.zone_x, o.zone_y);
    }
    // The side: every player on the pitch for the furthest row, the outfield ones for the view.
    furthest = side == 0 ? -1 : pitch_rows;
    for (int n = 0; n < squad_size; ++n) {
        const MATCH_PLAYER& m = player(side, n);
        if (!m.on_pitch()) continue;
        // Side 0 attacks towards higher rows and side 1 towards lower ones, so the furthest man is
        // a maximum for one and a minimum for the other. The holder himself is included.
        furthest = side == 0 ? std::max<int>(furthest, m.zone_y) : std::min<int>(furthest, m.zone_y);
        if (get_slot_position_code(m) != 0x1) view.take_mate(m, grid_distance(m.zone_x, m.zone_y, 4, goal_row));
    }
    return view;
}

// Gives the answer of get_clear_run_value from the stored distances. The cell is used as an index
// without a check, so the player must stand on the grid.
int ZEV_MATCH_ENGINE::CLEAR_RUN_VIEW::value(const MATCH_PLAYER& p) const
{
    if (p.in_own_half() || engine.zone_counts[1 - side][p.zone_x][p.zone_y] > 0) return 0;
    // His reach is a cell further when he cannot play to goal; that look is taken only when it decides.
    const float near = grid_distance(p.zone_x, p.zone_y, 4, goal_row) + 0.5f;
    const float far = near + 1.0f;
    // When the player is himself the nearest of his side, the second distance stands for his
    // team-mates.
    const float mate = nearest_mate == &p ? mate_nearest[1] : mate_nearest[0];
    if (opponent_nearest <= near) return 0;
    // The look at the goal matters only if somebody stands in the band between both reaches. With
    // near 2.5 and far 3.5, an opponent at 4 and a mate at 3, the answer is 1 if he can play to
    // goal and 2 if not; with the mate at 4 it is 1 either way.
    if (opponent_nearest > far && (mate < near || mate >= far)) return mate < near ? 2 : 1;
    const float d = p.can_play_to_goal() ? near : far;
    if (opponent_nearest <= d) return 0;
    return mate < d ? 2 : 1;
}

bool ZEV_MATCH_ENGINE::is_cross_position(const MATCH_PLAYER& p, int tx, int ty) const
{
    const int side = p.side & 1;
    const int x = p.zone_x;
    const int y = p.zone_y;
    // A cross goes into the attacking area from a player who is not in the middle column.
    if (!in_attacking_area(side, tx, ty) || x == 4) return false;
    // From columns 3 to 5 he must not already be past the target's row, which would make it a ball
    // pulled back.
    if (x >= 3 && x <= 5 && (side == 0 ? y > ty : y < ty)) return false;
    if (!in_attacking_third(side, y)) return false;
    // The target must be in the three central columns and at least two columns away: from column 2
    // that leaves 4 and 5, from column 1 all three.
    if (tx < 3 || tx > 5 || std::abs(tx - x) < 2) return false;
    return grid_distance(x, y, tx, ty) > 1.5f;
}

// Looks at the cell straight ahead and its two diagonal neighbours; one without an opponent is
// enough. On the last row there is nothing ahead and the answer is false.
bool ZEV_MATCH_ENGINE::has_free_cell_ahead(const MATCH_PLAYER& p) const
{
    const int side = p.side & 1;
    const int r = p.zone_y + (side == 0 ? 1 : -1);
    if (r < 0 || r >= pitch_rows || p.zone_x < 0 || p.zone_x >= pitch_columns) return false;
    const int x = p.zone_x;
    auto empty = [&](int column) { return zone_table[column][r][1 - side].count == 0; };
    return (x + 1 < pitch_columns && empty(x + 1)) || (x - 1 >= 0 && empty(x - 1)) || empty(x);
}

MATCH_PLAYER* ZEV_MATCH_ENGINE::find_pass_receiver(int bx, int by, int& kind_out, bool& space_out, int& tx_out, int& ty_out, int& score,
                                                   int asked)
{
    // Cleared before the early returns, so a search that finds nobody also resets it.
    restart_kind = 0;
    MATCH_PLAYER* holder = ball_holder;
    if (!holder) return nullptr;
    MATCH_PLAYER& H = *holder;
    const int side = H.side & 1;
    const int other = 1 - side;
    double N = 0.2;
    if (H.person) {
        LONG_BALL_NATION& kept = long_ball_nation[side];
        const RECORD_LINK nation = H.person->nation;
        // The factor is kept per side and worked out again only when the holder's nation differs
        // from the kept one, which saves the name comparisons on most passes between compatriots.
        if (!kept.known || kept.nation != nation) kept = LONG_BALL_NATION{nation, true, nation_factor(H.person)};
        N = kept.factor;
    }
    {
        // The draws are named so that their order is fixed; inside one expression C++ would leave
        // it open. They spread the start score around 3 * (time_on_ball - 1000), so at 1200 a pass
        // has to beat about 600.
        const int a = random_number(500);
        const int b = random_number(500);
        score = 3 * (H.time_on_ball - 1000) - a + b;
    }
    // The holder keeps the ball when he leads a clear run and can play to goal. The score then
    // still holds his own start value.
    if (!H.in_own_half() && get_clear_run_value(H) == 1 && H.can_play_to_goal()) return nullptr;

    const int possession = possession_side == 0 || possession_side == 1 ? possession_side : side;
    const bool ball_area = in_attacking_area(possession, bx, by);
    const bool own_ball = in_defended_area(possession, bx, by);
    OPPONENT_ROOM opponents;
    int furthest = 0;  // whether a team-mate stands beyond each row towards the goal
    // This fills the opponents' room and the furthest row, so it must come before the first
    // space_of below.
    const CLEAR_RUN_VIEW clear_runs = walk_for_pass_search(side, opponents, furthest);
    const float holder_space = space_of(opponents, H.zone_x, H.zone_y);
    const bool holder_keeper = get_slot_position_code(H) == 0x1;
    const std::uint64_t holder_word = H.get_player_instructions();
    const std::uint32_t team_word = formations[side].get_team_instructions();
    const bool trap = (formations[other].get_team_instructions() & 0x400) != 0;
    const int cr = H.tick_creativity;
    const int dec = H.tick_decisions;
    // Moves the balance between short and long passes: a reputation of 20 gives 200, which adds
    // 200 to kind 11 and takes 800 from kind 30. At 12 it is neutral.
    const int importance = fixture && fixture->comp ? 25 * fixture->comp->reputation - 300 : 0;
    // The longest distance for kinds 30 and 90, which also need at least 4. Strength 15 gives
    // exactly 4, while strength 9 gives 3 and rules them out.
    const double M = 5 - (21 - H.ability[ability_strength]) / 6;
    const int professionalism = H.person ? H.person->personal_89[2] : 10;

    // The playmakers of the side's club.
    const STAFF* playmaker = nullptr;
    const STAFF* alternative = nullptr;
    bool playmaker_on = false;
    if (TACTICS* store = get_tactics(); store && managers[side].club) {
        const bool first_team = !fixture || (side == 0 ? fixture->home_first_team : fixture->away_first_team);
        playmaker = store->get_playmaker(managers[side].club, 0, first_team ? 0 : 1);
        alternative = store->get_playmaker(managers[side].club, 1, first_team ? 0 : 1);
        const MATCH_PLAYER* on = playmaker ? managers[side].find_match_player(playmaker) : nullptr;
        // The alternative earns the playmaker's bonus only while the first choice holds no
        // formation slot.
        playmaker_on = on && on->formation_slot() >= 0;
    }

    MATCH_PLAYER* receiver = nullptr;
    for (int n = 0; n < squad_size; ++n) {
        MATCH_PLAYER& w = player(side, n);
        if (&w == &H || !w.on_pitch()) continue;
        // A goalkeeper does not pass to anybody behind the ball's row.
        if (holder_keeper && (side == 0 ? w.zone_y < by : w.zone_y > by)) continue;
        const int wx = w.zone_x;
        const int wy = w.zone_y;
        const bool w_keeper = get_slot_position_code(w) == 0x1;
        const bool w_own_half = in_own_half(side, wy);
        double space = space_of(opponents, wx, wy);
        int lanes = 0;
        if (asked != 54 && asked != 55 && !ball_play::can_play_to_cell(H, wx, wy, true, holder_space, static_cast<float>(space), &lanes)) continue;

        // F is the reluctance to play the ball into his run: it becomes the bound of the draw
        // below, so a larger F makes a pass to feet likelier. B collects what counts for every
        // kind of pass, and the s values what counts for one kind.
        long long F = 5000 + trunc_ll(50 * space * space);
        if (in_attacking_third(side, wy)) {
            F -= 1500;
        } else if (w_own_half) {
            F += in_own_third(side, wy) ? 10000 : 3000;
        }
        long long B = w_keeper ? 0 : trunc_ll((w.condition + w.match_rating - 15000) / 4);
        if (!w_own_half) {
            const int run = clear_runs.value(w);
            const bool bit32 = (holder_word >> 32) & 1;
            if (run == 1 || run == 2) {
                const int step = run == 1 ? 2000 : 4000;
                // A clear run makes the pass more attractive and the ball into space likelier at
                // once. Bit 32 of the holder's instructions doubles both effects.
                F -= step * (bit32 ? 2 : 1);
                B += step * (bit32 ? 2 : 1);
            } else if (bit32) {
                B += 500;
                F -= 500;
            }
        }
        long long s11 = importance;
        long long s30 = -4LL * importance;
        long long s60 = 0;
        long long s31 = 0;
        long long s8 = 0;
        long long s7 = 0;
        if (playmaker && w.person == playmaker) {
            // The playmaker gets a flat bonus for every kind, in place of the creativity term that
            // others earn for kinds 11 and 60 only. That term is 500 at creativity 10 and 2000 at
            // 20.
            B += 1000;
        } else if (alternative && w.person == alternative && !playmaker_on) {
            B += 1000;
        } else {
            const long long v = trunc_ll(5.0 * w.ability[ability_creativity] * w.ability[ability_creativity]);
            s11 += v;
            s60 = v;
        }
        if (in_attacking_area(side, wx, wy)) {
            const long long v = trunc_ll(5.0 * w.ability[ability_finishing] * w.ability[ability_finishing]) +
                                trunc_ll(5.0 * w.ability[ability_technique] * w.ability[ability_pace]);
            s11 += v;
            s60 += v;
        }
        if (!in_attacking_third(side, H.zone_y)) {
            // With the lowest bit set the holder follows the team's passing style, otherwise his
            // own. The team's three bits sit one place lower than the player's, and the first
            // style found set wins.
            const bool team = holder_word & 0x1;
            const bool long_ball = team ? (team_word & 0x8) : (holder_word & 0x10);
            const bool direct = team ? (team_word & 0x4) : (holder_word & 0x8);
            const bool short_ball = team ? (team_word & 0x2) : (holder_word & 0x4);
            if (long_ball) {
                s11 -= 1000;
                s30 += 1000;
            } else if (direct) {
                s11 -= 750;
                s30 += 500;
            } else if (short_ball) {
                s11 += 250;
                s30 -= 250;
            }
        }

        // Target: his feet, or the space he runs into.
        int tx = wx;
        int ty = wy;
        bool into_space = false;
        if (!w_keeper) {
            // Without opponents the room is 5000 and F passes 1.25 billion, so six times F must be
            // clamped to fit the draw.
            const int bound = clamp_int(6 * F);
            const double reading = 0.1 * 38 * (static_cast<int>(w.tick_anticipation) * w.tick_pace * cr);
            // With anticipation, pace and the holder's creativity all 10 the reading is 3800.
            // Against F of 5450 the bound is 32700, so an even draw sends him into space about 12
            // times in 100.
            if (!(random_number(bound) > reading)) {
                int cx = wx;
                int cy = wy;
                if (choose_move_cell(w, cx, cy, 0)) {
                    cx = std::clamp(cx, 0, pitch_columns - 1);
                    cy = std::clamp(cy, 0, pitch_rows - 1);
                    if (cx != wx || cy != wy) {
                        tx = cx;
                        ty = cy;
                        into_space = true;
                        // From here the room is that of the cell he runs to, no longer that of his
                        // own.
                        space = space_of(opponents, tx, ty);
                        if (get_slot_position_code(w) & 0x40) B += 50LL * w.tick_pace * static_cast<int>(w.tick_anticipation);
                    }
                }
            }
        }

        // Offside.
        int Q = 1 + get_rows_beyond_offside_row(side, wy);
        if (Q > -2 && trap && dec != 0 && w.tick_off_the_ball < random_number(50)) ++Q;
        if (asked == 54) {
            Q = -4;
        } else if (Q >= 0) {
            // Squaring makes Q 1, 2 or 5 for 0, 1 or 2, so the steep cost grows with the distance
            // beyond the line. It also leaves Q at 1 or more, so the later test Q < 1 passes only
            // for a man who was clearly onside.
            Q = static_cast<std::uint8_t>(Q * Q + 1);
            if (w.tick_off_the_ball < random_number(10 * Q + 10)) B -= (400LL * cr + 500) * Q * Q;
        }

        const bool in_area = in_attacking_area(side, tx, ty);
        const bool in_own = in_defended_area(side, tx, ty);
        const double dist = grid_distance(bx, by, tx, ty);

        // Pressure on the target.
        const int k = pressure_on(opponents, tx, ty);
        // An open target earns 2000, and a pressure of 5 cancels that. Inside the area an onside
        // man gains a further 2700, 800 or 100 at pressure 0, 1 or 2.
        B += 2000 - 400 * k;
        if (in_area && k < 3 && Q < 1) B += 100LL * (3 - k) * (3 - k) * (3 - k);

        int penalty = 0;
        const int foot = H.get_foot_needed(93, bx, by, tx, ty, static_cast<int>(dist + 1), penalty);
        if (foot != 2 && foot != H.strong_foot) B -= random_number(400 * H.weak_foot_penalty);

        if (asked == 52 || asked == 55) {
            if (in_area) {
                B += trunc_ll(4000 - 1000 * w.get_distance_to_goal() + 100 * w.ability[ability_jumping]);
            } else if (dist < 3) {
                const double base = 100 * w.ability[ability_flair] + 50 * w.ability[ability_finishing] + 50 * w.ability[ability_crossing];
                if (k == 0) B += trunc_ll(base + 3000);
                if (k == 1 || k == 2) B += trunc_ll(base + 2000);
            }
        }
        if (space > 1.5 && !in_area) {
            // Lofted balls into open room suit long-ball nations. With decisions 10 the cost for
            // kind 30 is 10500 at factor 1.0 but 52500 at 0.2.
            s30 += trunc_ll((-3500 - 700 * dec) / N);
            s31 = trunc_ll((-2500 - 500 * dec) / N);
        } else if (!into_space) {
            // Jumping above 10 turns this cost into a gain: creativity 10, jumping 15 and factor
            // 1.0 give kind 30 4000 more, while jumping 5 takes 4000 away.
            const double v = (30 - cr) * (10 - w.ability[ability_jumping]) * N;
            s30 += trunc_ll(-40 * v);
            s31 = trunc_ll(-20 * v);
        }
        if (w_keeper) {
            if (!H.in_own_half() && random_number(100000) != 0) continue;
            if (!in_own_third(side, H.zone_y)) B -= trunc_ll(dec * 1000 * (space + 0.1));
            s31 -= 2200LL * dec + 1000;
            s30 -= 5000LL * dec + 2000;
            s60 -= 1500LL * dec;
        }
        if (holder_keeper) B -= 1000;
        if (own_ball) {
            if (space < 2 && holder_keeper && w_own_half) B -= 2000;
            if (in_own) B -= trunc_ll(20000.0 * dec * space * space);
        }
        if (in_own) B -= trunc_ll((32 * dec + 200) * space);
        const bool X = is_cross_position(H, tx, ty);
        if (X) {
            // Kind 8 suits a receiver who jumps well and kind 7 one who does not. With decisions
            // 10, jumping 20 adds 2500 to the first and 1000 to the second, and jumping 5 does the
            // reverse; they meet at 12.5.
            s8 = trunc_ll(100 * H.ability[ability_crossing] + 0.1 * dec * (100 * w.ability[ability_jumping] + 500));
            s7 = trunc_ll(100 * H.ability[ability_crossing] + 0.1 * dec * (3000 - 100 * w.ability[ability_jumping]));
            if ((holder_word >> 34) & 1) {
                const long long t = trunc_ll(100 * H.ability[ability_teamwork] + 500);
                s8 += t;
                s7 += t;
            }
            s30 -= 2000;
            s60 -= 2000;
            s11 -= 2000;
        }
        // Left and right are seen from the side's own direction of play, so the columns swap for
        // side 1. Columns 2 and 6 belong to a flank and to the centre, and can earn both bonuses.
        const bool left = side == 0 ? wx <= 2 : wx >= 6;
        const bool right = side == 0 ? wx >= 6 : wx <= 2;
        if ((holder_word & 0x40) && left) B += 1000;
        if ((holder_word & 0x100) && right) B += 1000;
        if ((holder_word & 0x80) && wx >= 2 && wx <= 6 && !X) B += 1000;
        if (ball_area && !in_area) {
            // Playing the ball out of the area forfeits any credit for room, on top of the fixed
            // cost.
            space = 0;
            B -= 4000;
        } else if (!ball_area && in_area) {
            space = space * space + 1;
        } else if (!ball_area && in_attacking_third(side, by) && in_attacking_third(side, ty) &&
                   ((bx >= 6 && tx < 2) || (bx <= 2 && tx > 6))) {
            space = 0;
            B -= 2000;
        }
        const bool ahead = side == 0 ? ty > by : ty < by;
        const bool backward = side == 0 ? ty < by : ty > by;
        if (!ahead && w_own_half) {
            s30 -= 5000;
            s60 -= 3000;
            s31 -= 3000;
        }
        if (backward) {
            // Every row back eats into the room, less half a row. Three rows back into a room of 2
            // leaves -0.5, which costs 125 and ends as no room at all.
            space -= std::abs(by - ty) - 0.5;
            if (space < 0) {
                B -= trunc_ll(500 * space * space);
                space = 0;
            }
        } else if (side == 0 ? furthest <= ty : furthest >= ty) {
            // Nobody of the side stands beyond the target, so the room there counts double.
            space = 2 * space + 1;
        } else if ((tx < 2 || tx > 6) && !w_own_half && ((w.get_player_instructions() >> 34) & 1)) {
            space = 1.5 * space + 1;
        }
        if (Q >= 0) {
            space -= Q;
            if (space < 0) {
                B -= trunc_ll(200 * space * space);
                space = 0;
            }
        }
        B += trunc_ll(100 * space * space);
        const bool target_third = in_attacking_third(side, ty);
        if (ahead || space >= 3.1 || target_third || (dec == 0 && cr == 0)) {
            if (space < 2 && w_own_half) {
                B -= 1500;
            } else if (!w_keeper) {
                B += trunc_ll((cr + 10) * space * space);
                // Both looks below start from where the receiver stands now, not from the target
                // cell. A free cell ahead is tested first, so the larger bonus for being
                // unchallenged is for a man whose way forward is blocked.
                const bool free_ahead = has_free_cell_ahead(w);
                if (!target_third && !w_own_half) {
                    if (free_ahead) {
                        B += 8 * cr + 80;
                    } else if (is_unchallenged(w, false)) {
                        B += 20 * cr + 200;
                    }
                } else if (target_third) {
                    if (free_ahead) {
                        B += 20 * cr + 200;
                    } else if (is_unchallenged(w, false)) {
                        B += 50 * cr + 500;
                    }
                }
                // A forward pass earns the room bonus a second time.
                if (ahead) B += trunc_ll((cr + 10) * space * space);
            }
        } else {
            // The room is below 3.1 in this branch, so the cost stays between 225 and 1500 before
            // it is multiplied. Room 1 at two rows back outside the own third costs 750 three
            // times over, 2250.
            const std::int16_t j = static_cast<std::int16_t>(in_own_third(side, wy) ? trunc_ll(1500 - 375 * space) : trunc_ll(1000 - 250 * space));
            B -= static_cast<long long>(j) * (std::abs(by - ty) + 1);
        }
        if (w.busy_ticks >= 2) B -= 50LL * (static_cast<long long>(w.busy_ticks) * w.busy_ticks * (cr + 4));
        // Blocked lanes hurt passes along the ground most: a draw of 3 costs kind 11 4500, kinds
        // 31 and 60 1395 and kind 30 only 225. Kinds 7 and 8 are untouched.
        const long long t = random_number(lanes);
        s31 -= 155 * t * t;
        s60 -= 155 * t * t;
        const long long a11 = s11 - 500 * t * t;
        const long long a30 = s30 - 25 * t * t;
        // Personal likes and dislikes come into play more rarely the higher this value is; at the
        // default of 10 an even draw lets them in once in eleven.
        if (random_number(professionalism + 1) == 0) {
            if (H.person && w.person && is_disliked_staff_of(w.person, H.person)) continue;
            if (H.person && w.person && is_favourite_staff_of(w.person, H.person)) B += 1000;
        }

        // The kind and its score.
        int kind = -1;
        long long value;
        if (asked == -1) {
            if (ball_state == 4) {
                if (dist > 2) continue;
                kind = 61;
                value = B;
            } else {
                // The distance windows overlap, so the best kind is picked by its own term, and a
                // tie keeps the one tested earlier. B is added afterwards because it is the same
                // for all of them.
                long long best = no_kind;
                if (dist >= 4 && dist <= M) best = a30, kind = 30;
                if (X && dist >= 1 && dist <= 5) {
                    if (s8 > best) best = s8, kind = 8;
                    if (s7 > best) best = s7, kind = 7;
                }
                if (dist <= 2 && a11 > best && ball_state < 3) best = a11, kind = 11;
                if (dist >= 3 && dist <= 4 && s60 > best) best = s60, kind = 60;
                if (dist >= 1.5 && dist <= 3 && s31 > best) best = s31, kind = 31;
                if (kind < 0) continue;
                value = best + B;
            }
        } else {
            kind = asked;
            switch (asked) {
            case 6:
            case 8: value = dist >= 1 && dist <= 5 ? B + s8 : no_kind; break;
            case 7: value = dist >= 1 && dist <= 5 ? B + s7 : no_kind; break;
            case 11: value = dist <= 2 ? B + a11 : no_kind; break;
            case 30:
            case 90: value = dist >= 4 && dist <= M ? B + a30 : no_kind; break;
            case 31: value = dist >= 1.5 && dist <= 3 ? B + s31 : no_kind; break;
            // Kind 60's term applies only for 3 to 5.5 cells into columns 2 to 6 of the three rows
            // at either end; elsewhere kind 11's term does.
            case 52: value = dist > 5.5 || dist < 3 || tx < 2 || tx > 6 || (ty >= 3 && ty <= 8) ? B + a11 : B + s60; break;
            case 54: value = dist <= 1 + 0.1 * H.ability[ability_byte_65] ? B : no_kind; break;
            case 55: value = dist >= 4 && dist <= M ? B + a30 : B + a11; break;
            case 60: value = dist >= 3 && dist <= 4 ? B + s60 : no_kind; break;
            case 61: value = dist <= 2 ? B : no_kind; break;
            default: value = B; break;
            }
        }
        // Only a strictly better score replaces the choice, so equal team-mates leave the earlier
        // one in squad order. The outputs change together with the receiver and stay untouched
        // when nobody beats the holder.
        if (value > score) {
            score = clamp_int(value);
            kind_out = kind;
            space_out = into_space;
            tx_out = tx;
            ty_out = ty;
            receiver = &w;
        }
    }
    return receiver;
}
