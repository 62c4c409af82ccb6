// The match played tick by tick: one pass of the tick body (the stoppage review, the pending foul, the dead
// ball and its restart, the clock, the ball's flight, the turn order, the marking and every player's turn),
// the order in which the players act and whom each marks.
#include <algorithm>

#include "base/random.h"
#include "base/random_run.h"
#include "base/report.h"
#include "code/match/match_engine.h"
#include "code/match/match_event_ids.h"
#include "code/match/play_common.h"
#include "code/match/zone_distances.h"
#include "code/services/fixtures.h"

namespace {

constexpr std::uint32_t counter_attack_yes = 0x1000;
constexpr std::uint32_t men_behind_ball_yes = 0x4000;
// offside_lines_known as the tick's frame leaves it: known, and counted this tick (take_turns need not count
// them again).
constexpr std::uint8_t lines_from_frame = 2;

// How soon a player acts in a tick: his pace and anticipation draws by his ability and condition.
// The key is truncated from extended precision; the double product truncates alike unless it lies within a
// hair of a whole number, where the extended product decides.
long long turn_key(const MATCH_PLAYER& p)
{
    const double quick = (p.tick_pace + static_cast<double>(p.tick_anticipation)) * (0.005 * p.match_ability + 0.5) * p.condition;
    // No whole number within a hair of the product: both sides of it truncate alike, and so the product.
    const long long below = static_cast<long long>(quick - 1e-6);
    if (below == static_cast<long long>(quick + 1e-6)) return below;
    const long double draws = static_cast<long double>(p.tick_pace) + static_cast<long double>(p.tick_anticipation);
    return static_cast<long long>(draws * (0.005L * p.match_ability + 0.5L) * static_cast<long double>(p.condition));
}

// Keeps the two least distances met so far, and who gave the least (the first met on a tie).
void keep_two_least(float d, const MATCH_PLAYER* who, float (&least)[2], const MATCH_PLAYER*& first)
{
    if (d < least[0]) {
        least[1] = least[0];
        least[0] = d;
        first = who;
    } else if (d < least[1]) {
        least[1] = d;
    }
}

// build_turn_order's merge. The tick's frame (fresh_marks) also starts each player's marking afresh and
// notes his place in the order as he is placed.
template <bool fresh_marks>
void merge_turn_order(ZEV_MATCH_ENGINE& e, const ZEV_MATCH_ENGINE::FRAME_VIEW& view)
{
    // One stable sort: the ball holder at a dead ball, the player named to act first, then the quickest. The
    // players are listed slot by slot, the drawn side of the two first, and sorted by the view's order (rank and
    // key in one descending figure), the earlier listed first on a tie. Each side's players come sorted from the
    // view, so the two lists are merged: on equal orders the lower slot first, and at one slot the drawn side.
    // One draw a slot, read only at a tie: taken as one run unless the walk could wrap round its table.
    int first[squad_size];
    const bool in_run = random_run_ready(squad_size);
    const RANDOM_RUN run = in_run ? take_random_run(squad_size) : RANDOM_RUN{};
    if (!in_run)
        for (int slot = 0; slot < squad_size; ++slot) first[slot] = random_number(2);
    auto drawn_first = [&](int slot) { return in_run ? run.draw(slot, 2) : first[slot]; };
    const ZEV_MATCH_ENGINE::FRAME_VIEW::RANKED* home = view.ranked[0];
    const ZEV_MATCH_ENGINE::FRAME_VIEW::RANKED* away = view.ranked[1];
    const int home_count = view.count[0];
    const int away_count = view.count[1];
    int h = 0;
    int a = 0;
    int count = 0;
    auto put = [&](MATCH_PLAYER* p) {
        if constexpr (fresh_marks) {
            p->turn_index = static_cast<std::int8_t>(count);
            p->marker_count = 0;
            p->markers[0] = p->markers[1] = p->markers[2] = nullptr;
            p->marking_target = nullptr;
        }
        e.turn_order[count++] = p;
    };
    while (h < home_count && a < away_count) {
        const ZEV_MATCH_ENGINE::FRAME_VIEW::RANKED& x = home[h];
        const ZEV_MATCH_ENGINE::FRAME_VIEW::RANKED& y = away[a];
        const bool home_first = x.order != y.order ? x.order > y.order : x.slot != y.slot ? x.slot < y.slot : drawn_first(x.slot) == 0;
        if (home_first) {
            put(view.who[0][x.index]);
            ++h;
        } else {
            put(view.who[1][y.index]);
            ++a;
        }
    }
    for (; h < home_count; ++h) put(view.who[0][home[h].index]);
    for (; a < away_count; ++a) put(view.who[1][away[a].index]);
    e.turn_count = static_cast<std::int8_t>(count);
}

}  // namespace

void ZEV_MATCH_ENGINE::begin_played_step()
{
    forget_offside_lines();
    for (MATCH_PLAYER& p : players)
        if (p.formation_slot() >= 0 && !p.engine) p.set_formation_slot(slot_not_set_up);
    // The links kept from tick to tick let go of a player who is no longer in this match.
    MATCH_PLAYER** lapsing[] = {&nearest_defender[0], &nearest_defender[1], &last_passer, &pass_receiver, &flight_passer,
                                &flight_receiver,     &previous_holder,     &restart_player, &delayed_actor, &stopping_player,
                                &challenger};
    for (MATCH_PLAYER** link : lapsing)
        if (*link && (*link)->engine != this) *link = nullptr;
}

void ZEV_MATCH_ENGINE::fall_back_to_quick_mode()
{
    debug_text("ZEV_MATCH_ENGINE - nobody can take restart %d for side %d at minute %d: the match is finished in quick mode", restart_kind,
               possession_side, clock / ticks_per_minute);
    REPORT_ERROR();
    quick_mode = 1;
}

void ZEV_MATCH_ENGINE::jump_clock_at_stoppage()
{
    const int r = random_number(10);
    clock = static_cast<std::int16_t>(clock + r);
    stoppage_ticks = static_cast<std::int8_t>(stoppage_ticks + random_number(static_cast<int>(0.8 * r)));
}

void ZEV_MATCH_ENGINE::settle_all_conditions(int end_flag)
{
    for (MATCH_PLAYER& p : players) p.settle_condition(end_flag);
}

ZEV_MATCH_ENGINE::FRAME_VIEW::FRAME_VIEW(ZEV_MATCH_ENGINE& e)
{
    const int bx = std::clamp<int>(e.ball_cell_x, 0, pitch_columns - 1);
    const int by = std::clamp<int>(e.ball_cell_y, 0, pitch_rows - 1);
    const MATCH_PLAYER* first_ranked = e.restart_kind != 0 ? e.ball_holder : nullptr;
    const MATCH_PLAYER* named_first = e.restart_player;
    // In open play nobody is ranked ahead of the others by more than his key.
    const bool any_ranked = first_ranked || named_first;
    constexpr float far = 1e9f;
    bool beyond = false;
    for (int side = 0; side < 2; ++side) {
        // Each side's figures are kept here while its squad is walked, and given to the view after it.
        int line = offside_line[side];
        int deepest = side == 0 ? 12 : -1;
        int furthest = side == 0 ? -1 : 12;
        MATCH_PLAYER* last_found = nullptr;
        MATCH_PLAYER* foremost_found = nullptr;
        float nearest_any = 5000.0f;
        float nearest_free = 5000.0f;
        MATCH_PLAYER* nearest_found[2] = {};
        float idle[2] = {far, far};
        const MATCH_PLAYER* idle_found = nullptr;
        std::uint32_t in_goal = 0;
        RANKED* const sorted = ranked[side];
        int n = 0;
        for (int slot = 0; slot < squad_size; ++slot) {
            MATCH_PLAYER& p = e.player(side, slot);
            const int f = p.formation_slot();
            if (f < 0 || f > 10) {
                beyond |= f > 10;
                continue;
            }
            who[side][n] = &p;
            long long key = (1LL << 39) + std::clamp(turn_key(p), -(1LL << 39), (1LL << 39) - 1);
            if (any_ranked) key += (&p == first_ranked ? 2LL : &p == named_first ? 1LL : 0LL) << 40;
            // Sorted in as listed: a stable insertion, descending.
            RANKED* at = sorted + n;
            for (; at != sorted && at[-1].order < key; --at) *at = at[-1];
            *at = RANKED{key, static_cast<std::int8_t>(n), static_cast<std::int8_t>(slot)};
            ++n;
            const float d = p.get_zone_distance(bx, by);
            if (p.busy_ticks == 0) keep_two_least(d, &p, idle, idle_found);
            if (p.slot_code_value() == 0x1) {
                in_goal |= 1u << (n - 1);
                continue;
            }
            const int row = p.zone_y;
            line = side == 0 ? std::min(line, row) : std::max(line, row);
            if (side == 0 ? row < deepest : row > deepest) {
                deepest = row;
                last_found = &p;
            }
            if (side == 0 ? row > furthest : row < furthest) {
                furthest = row;
                foremost_found = &p;
            }
            if (d < nearest_any) {
                nearest_any = d;
                nearest_found[1] = &p;
            }
            if (p.busy_ticks < 2 && d < nearest_free) {
                nearest_free = d;
                nearest_found[0] = &p;
            }
        }
        count[side] = n;
        offside_line[side] = line;
        last[side] = last_found;
        foremost[side] = foremost_found;
        nearest[side][0] = nearest_found[0];
        nearest[side][1] = nearest_found[1];
        idle_nearest[side][0] = idle[0];
        idle_nearest[side][1] = idle[1];
        idle_first[side] = idle_found;
        keepers[side] = in_goal;
        keeper_on[side] = in_goal != 0;
    }
    slots_beyond = beyond;
}

void ZEV_MATCH_ENGINE::build_turn_order() { build_turn_order(FRAME_VIEW(*this)); }

void ZEV_MATCH_ENGINE::build_turn_order(const FRAME_VIEW& view) { merge_turn_order<false>(*this, view); }

void ZEV_MATCH_ENGINE::check_counter_attack(int side)
{
    counter_attack[side] = 0;
    int sum = 0;
    const int other = 1 - side;
    for (int row = 0; row < pitch_rows; ++row) {
        const int weight = side == 0 ? (row <= 5 ? 6 - row : 0) : (row >= 6 ? row - 5 : 0);
        if (weight == 0) continue;
        for (int column = 0; column < pitch_columns; ++column) sum += weight * zone_counts[other][column][row];
    }
    if (sum > 30 + random_number(15)) counter_attack[side] = 1;
}

// Which players of a side mark at the ball's place, the same for all of them in a tick.
struct ZEV_MATCH_ENGINE::SIDE_MARKING {
    bool men_behind = false;  // every outfield player marks
    bool keeps_ball = false;  // the side has the ball beyond its own third: nobody else marks
    bool marks[3] = {};       // defenders, midfielders, the rest
    bool picks = false;       // anybody of the side may pick an opponent to mark (a man-marker aside)

    SIDE_MARKING(const ZEV_MATCH_ENGINE& e, int side)
    {
        men_behind = e.formations[side].get_team_instructions() & men_behind_ball_yes;
        const int by = e.ball_cell_y;
        const int bx = e.ball_cell_x;
        keeps_ball = e.possession_side == side && (side == 0 ? by >= 3 : by <= 8);
        marks[0] = side == 0 ? by <= 5 : by >= 6;  // the ball in his own half
        marks[1] = side == 0 ? by <= 2 : by >= 9;
        marks[2] = bx >= 2 && bx <= 6 && (side == 0 ? by <= 1 : by >= 10);
        picks = men_behind || (!keeps_ball && (marks[0] || marks[1] || marks[2]));
    }
};

// Inline in the tick's loop over all the players below.
[[gnu::always_inline]] inline void ZEV_MATCH_ENGINE::assign_marking(MATCH_PLAYER& p, MARKING_PASS& pass, const SIDE_MARKING& rules)
{
    auto assign = [&](MATCH_PLAYER* target) {
        if (!target) return;
        p.marking_target = target;
        if (target->marker_count < 3) target->markers[target->marker_count++] = &p;
    };
    const std::uint8_t marking_type = p.marking_value();
    if (marking_type & 0x01) return;
    // Only a man-marking slot can have a man to mark.
    if (MATCH_PLAYER* man = marking_type & 0x04 ? p.get_man_marking_target() : nullptr) {
        assign(man);
        return;
    }
    if (!rules.picks) return;
    const int code = get_slot_position_code(p);
    if (code == 0x1 || &p == ball_holder) return;
    // From here he has no man of his own to mark (asked above), so the pick starts at the opponents around him.
    if (rules.men_behind) {
        assign(pick_opponent_to_mark(p, pass));
        return;
    }
    if (rules.keeps_ball) return;
    const bool marks = code & 0x06 ? p.engine && rules.marks[0] : code & 0x18 ? rules.marks[1] : rules.marks[2];
    if (marks) assign(pick_opponent_to_mark(p, pass));
}

void ZEV_MATCH_ENGINE::assign_all_marking() { assign_all_marking(FRAME_VIEW(*this)); }

void ZEV_MATCH_ENGINE::assign_all_marking(const FRAME_VIEW& view)
{
    MARKING_PASS pass(view);
    const SIDE_MARKING rules[2] = {SIDE_MARKING(*this, 0), SIDE_MARKING(*this, 1)};
    for (int i = 0; i < turn_count; ++i) {
        MATCH_PLAYER& p = *turn_order[i];
        assign_marking(p, pass, rules[p.side & 1]);
    }
}

void ZEV_MATCH_ENGINE::assign_marking(MATCH_PLAYER& p)
{
    const FRAME_VIEW view(*this);
    MARKING_PASS pass(view);
    assign_marking(p, pass, SIDE_MARKING(*this, p.side & 1));
}

void ZEV_MATCH_ENGINE::update_ball_neighbours()
{
    const int bx = std::clamp<int>(ball_cell_x, 0, pitch_columns - 1);
    const int by = std::clamp<int>(ball_cell_y, 0, pitch_rows - 1);
    const bool in_area = bx >= 2 && bx <= 6;
    nearest_defender[0] = find_nearest_player(0, bx, by, !(in_area && by <= 1));
    nearest_defender[1] = find_nearest_player(1, bx, by, !(in_area && by >= 10));
    for (int side = 0; side < 2; ++side) {
        const MATCH_PLAYER* keeper = get_goalkeeper(side);
        area_keeper_choice[side] = keeper && is_nearest_to_cell(*keeper, bx, by) ? 1 : 0;
    }
    working_marks[0] = working_marks[1] = 255;
    neighbours_cell[0] = static_cast<std::int8_t>(bx);
    neighbours_cell[1] = static_cast<std::int8_t>(by);
}

void ZEV_MATCH_ENGINE::update_ball_neighbours(const FRAME_VIEW& view)
{
    const int bx = std::clamp<int>(ball_cell_x, 0, pitch_columns - 1);
    const int by = std::clamp<int>(ball_cell_y, 0, pitch_rows - 1);
    const bool in_area = bx >= 2 && bx <= 6;
    nearest_defender[0] = view.nearest[0][!(in_area && by <= 1)];
    nearest_defender[1] = view.nearest[1][!(in_area && by >= 10)];
    // get_goalkeeper settles both sides' keepers at once: asked once, and not at all while both kept stand on
    // the pitch.
    const bool both_kept = side_keeper[0] && side_keeper[0]->on_pitch() && side_keeper[1] && side_keeper[1]->on_pitch();
    if (!both_kept) get_goalkeeper(0);
    for (int side = 0; side < 2; ++side) {
        const MATCH_PLAYER* keeper = side_keeper[side];
        bool nearest = false;
        if (keeper) {
            // As is_nearest_to_cell: nobody of his side without busy ticks nearer (in goal, nobody as near).
            const bool in_goal = get_slot_position_code(*keeper) == 0x1;
            const int own_side = keeper->side & 1;
            const float own = keeper->get_zone_distance(bx, by);
            const float mate = view.idle_first[own_side] == keeper ? view.idle_nearest[own_side][1] : view.idle_nearest[own_side][0];
            nearest = (keeper->zone_x == bx && keeper->zone_y == by && !in_goal) || !(mate < own || (in_goal && mate == own));
        }
        area_keeper_choice[side] = nearest ? 1 : 0;
    }
    working_marks[0] = working_marks[1] = 255;
    neighbours_cell[0] = static_cast<std::int8_t>(bx);
    neighbours_cell[1] = static_cast<std::int8_t>(by);
}

void ZEV_MATCH_ENGINE::take_turns()
{
    // Whatever changed between ticks (a change made from the touchline, a set-up) is counted afresh once a tick:
    // by the tick's frame when it has just counted the lines, else after the first turn.
    if (offside_lines_known == lines_from_frame) {
        offside_lines_known = 1;
    } else {
        forget_offside_lines();
    }
    hurry = 0;
    int walked = 0;
    for (int i = 0; i < turn_count; ++i, ++walked) {
        MATCH_PLAYER* p = turn_order[i];
        if (p->marking_target && (p->side & 1) != possession_side) continue;
        if (!hurry || random_number(10) < p->tick_pace) p->take_turn();
        if (p->action_kind == 17 || p->action_kind == 18) {
            const float g = p->ability[p->action_kind == 17 ? ability_acceleration : ability_pace];
            if (random_number(static_cast<int>(2010 - 100 * g)) == 0) hurry = 1;
        }
        if (restart_kind != 0 || golden_goal_scored) {
            jump_clock_at_stoppage();
            if (injury_pending) handle_injured_players();
            return;
        }
        if (delayed_action > 0) --delayed_action;
        if (high_ball_lands()) {
            resolve_ball_contest(flight_target_x, flight_target_y);
        } else if (delayed_action == 0 && delayed_actor) {
            MATCH_PLAYER* actor = delayed_actor;
            if (actor->zone_x == ball_cell_x && actor->zone_y == ball_cell_y) {
                actor->control_ball(received_control, delayed_column, delayed_row);
            } else if (actor == pass_receiver && actor->busy_ticks == 0 && actor->tick_anticipation != 0 && actor->tick_off_the_ball != 0) {
                delayed_action = 1;
                actor->support_attack(1);
                delayed_action = 0;
                if (actor->zone_x == ball_cell_x && actor->zone_y == ball_cell_y) actor->control_ball(received_control, delayed_column, delayed_row);
            }
        }
        if (restart_kind != 0 || golden_goal_scored) {
            jump_clock_at_stoppage();
            return;
        }
        if (restart_player) return;
        if ((p->action_kind == 260 || p->action_kind == 118) && walked < 22 && turn_count < 45) turn_order[turn_count++] = p;
        update_offside_rows_after_turn();
        if (ball_cell_x != neighbours_cell[0] || ball_cell_y != neighbours_cell[1]) update_ball_neighbours();
    }
}

int ZEV_MATCH_ENGINE::run_tick_pass(int& n)
{
    // 1. The foul-and-card review holds the tick.
    if (review_state == 1) {
        process_fouls(nullptr);
        --n;
        return 0;
    }
    // 2. A shoot-out under way.
    if (shootout_state != 0) {
        const bool played = shootout_state <= 3;
        take_shootout_kick(played ? 4 : 3);
        // Settled: only the close of the match runs (the aggregate was added before the kicks).
        if (shootout_state == 0) return close_match(played);
        --n;
        return 0;
    }
    // 3. The kick-off is announced in a pass of its own.
    if (!kick_off_announced && restart_kind == 8 && !golden_goal_scored) {
        post(clock <= 1 ? match_event::first_kick_off : match_event::kick_off, -1, possession_side);
        kick_off_announced = 1;
        return 0;
    }
    // 4. At a dead ball somebody may have something to say to the referee.
    if (restart_kind != 0 && review_state == 0 && !golden_goal_scored) {
        for (int draw = 1; draw <= 20; ++draw) {
            const int side = random_number(2);
            MATCH_PLAYER& p = player(side, random_number(squad_size));
            if (draw == 20) break;
            if (!p.on_pitch()) {
                if (p.temper_test(1, nullptr)) break;
                continue;
            }
            process_fouls(&p);
            if (review_state != 0) return 0;
            break;
        }
    }
    // 5.
    if (review_state == 2) review_state = 0;
    // 6. A foul waiting on the advantage.
    if (pending_foul.offence_kind != 0 && pending_foul.offender) {
        const int offender_side = pending_foul.offender->side & 1;
        if (restart_kind == 0) {
            if (random_number(7) == 0) {
                post(match_event::advantage_over, -1, 1 - offender_side);
                if (award_pending_foul() == 1) return 0;
            }
        } else if (ball_holder && (ball_holder->side & 1) == 1 - offender_side &&
                   (offender_side == 1 ? ball_cell_y > pending_foul.cell_y : ball_cell_y < pending_foul.cell_y)) {
            clear_pending_foul();
        } else if (random_number(5) == 0 && award_pending_foul() == 1) {
            return 0;
        }
    }
    // 7. The dead ball is set for its restart and its taker put on it.
    if (!golden_goal_scored && restart_kind != 0) {
        prepare_restart();
        if (quick_mode) return 0;
        if (restart_kind != 0 && (!ball_holder || !ball_holder->on_pitch())) {
            MATCH_PLAYER* taker = choose_restart_taker(possession_side, restart_kind, nullptr);
            if (!taker) {
                fall_back_to_quick_mode();
                return 0;
            }
            const int bx = std::clamp<int>(ball_cell_x, 0, pitch_columns - 1);
            const int by = std::clamp<int>(ball_cell_y, 0, pitch_rows - 1);
            const int side = possession_side;
            taker->set_zone(bx, by);
            ball_holder = taker;
            taker->momentum = 200;
            taker->take_possession();
            taker->set_facing(bx, by, 4, side == 0 ? 10 : 1);
        }
    }
    // 8 and 9. The clock.
    ++tick_fraction;
    --n;
    if (abandon_minute != 255 && abandon_minute * ticks_per_minute < clock) {
        team_stats[0].goals = team_stats[1].goals = static_cast<std::int8_t>(play_state_abandoned);
        if (fixture) fixture->play_state = play_state_abandoned;
        restart_kind = 0;
        post(match_event::abandoned, -1, 0);
        finished = 1;
        return step_abandoned;
    }
    if (watched) update_team_statistics(990);
    ++clock;
    tick_fraction = 0;
    const int result = period_completed();
    if (result >= 1 && result <= 3) return step_interval;
    if (result == 4) return end_of_match();
    if (result != 0) {
        debug_text("ZEV_MATCH_ENGINE::step() - invalid period result %d", result);
        FATAL_ERROR();
        return step_over;
    }
    for (MATCH_PLAYER& p : players)
        if (p.on_pitch()) p.update_minute();

    // 10. The turns.
    if (restart_kind == 0) {
        advance_ball();
        if (restart_kind != 0) {
            jump_clock_at_stoppage();
            return 0;
        }
    }
    if (ball_holder && ball_holder != pass_receiver) last_passer = pass_receiver = nullptr;
    record_territory(possession_side, watched);
    for (MATCH_PLAYER& p : players)
        if (p.on_pitch()) p.update_rating();
    run_tick_frame();
    take_turns();
    return 0;
}

void ZEV_MATCH_ENGINE::run_tick_frame()
{
    // Nobody moves, comes on or goes off until the turns: one view serves the whole frame.
    const FRAME_VIEW view(*this);
    offside_row[0] = static_cast<std::int8_t>(view.offside_line[1] + 1);
    offside_row[1] = static_cast<std::int8_t>(view.offside_line[0] - 1);
    if (view.slots_beyond) {
        find_last_lines();
    } else {
        for (int side = 0; side < 2; ++side) {
            if (view.last[side]) last_defender[side] = view.last[side];
            if (view.foremost[side]) foremost_attacker[side] = view.foremost[side];
        }
    }
    merge_turn_order<true>(*this, view);
    restart_player = nullptr;
    update_ball_neighbours(view);
    for (int side = 0; side < 2; ++side)
        if (formations[side].get_team_instructions() & counter_attack_yes) check_counter_attack(side);
    // A side with nobody in goal has just had a player put there: its outfield players are found again.
    if (view.keeper_on[0] && view.keeper_on[1]) {
        assign_all_marking(view);
        // The view's offside lines are what a count would find now (nobody has moved since it was made, nobody
        // was put in goal): the turns start from them.
        offside_lines[0] = static_cast<std::int8_t>(view.offside_line[0]);
        offside_lines[1] = static_cast<std::int8_t>(view.offside_line[1]);
        offside_lines_known = lines_from_frame;
    } else {
        assign_all_marking();
    }
}

int ZEV_MATCH_ENGINE::end_of_match()
{
    choose_man_of_the_match();
    if (fixture && fixture->two_legs()) {
        const std::int8_t* goals = period_end == 1 ? fixture->extra_time : fixture->full_time;
        fixture->earlier_legs[0] = static_cast<std::int8_t>(fixture->earlier_legs[0] + goals[0]);
        fixture->earlier_legs[1] = static_cast<std::int8_t>(fixture->earlier_legs[1] + goals[1]);
    }
    if (fixture && fixture->comp_id != comp_simulated_stats) record_result();
    if (shootout_state != 0) {
        clock = static_cast<std::int16_t>(clock / 30 * 30);
        post(shootout_state == 1 ? match_event::played_shootout_start : match_event::quick_shootout_start, -1, 0);
        return step_interval;
    }
    return close_match(false);
}

int ZEV_MATCH_ENGINE::close_match(bool after_played_shootout)
{
    apply_match_aftermath();
    clear_human_reserve_sheets();
    if (after_played_shootout) update_team_statistics(period_end);
    mark_referee();
    finished = 1;
    return step_over;
}

void ZEV_MATCH_ENGINE::update_period_shares(int period)
{
    const int slots[3] = {period, 3, 4};
    for (int slot : slots) {
        std::int64_t own = 0;
        std::int64_t all = 0;
        for (int side = 0; side < 2; ++side) {
            for (int third = 0; third < 3; ++third) {
                const std::int32_t ticks = slot < 3 ? territory.side_ticks[side][third][std::min(slot, 2)]
                                           : slot == 3 ? territory.side_total[side][third]
                                                       : territory.side_recent[side][third];
                all += ticks;
                if (side == 0) own += ticks;
            }
        }
        const int share = all == 0 ? 50 : static_cast<int>(100 * own / all);
        team_stats[0].possession[slot] = static_cast<std::uint8_t>(share);
        team_stats[1].possession[slot] = static_cast<std::uint8_t>(100 - share);
    }
}
