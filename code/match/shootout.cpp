// The penalty shoot-out that settles a level tie: one kick a tick, the played-out kind acted out by the taker
// and the goalkeeper on the pitch, the quick kind decided by the shot's value; and the order of the takers.
#include <algorithm>

#include "base/random.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/match/match_event_ids.h"
#include "code/match/match_events.h"
#include "code/services/fixtures.h"
#include "code/tactics/tactics.h"

namespace {

constexpr int penalty_restart = 5;
constexpr int played_kick = 4;

}  // namespace

void ZEV_MATCH_ENGINE::choose_shootout_takers()
{
    shootout_kicked.fill(0);
    for (auto& side_takers : shootout_takers) side_takers.fill(-1);
    TACTICS* store = get_tactics();
    for (int side = 0; side < 2; ++side) {
        const MATCH_MANAGER& manager = managers[side];
        const bool from_sheet = manager.is_human_side() && store && manager.club;
        bool cleared = false;
        for (int n = 0; n < shootout_places; ++n) {
            MATCH_PLAYER* taker = nullptr;
            if (from_sheet) {
                // A sheet may name an empty place or a player no longer on the pitch: such a place is chosen as
                // a computer side's is.
                const std::int32_t slot = store->get_penalty_taker(manager.club, n, manager.second_team);
                if (slot >= 0 && slot < squad_size && player(side, slot).on_pitch() && player(side, slot).person)
                    taker = &player(side, slot);
            }
            if (!taker) taker = choose_restart_taker(side, penalty_restart, shootout_kicked.data());
            if (!taker && !cleared) {
                // Everybody on the pitch has a place: the round of takers starts again, once.
                std::fill_n(shootout_kicked.begin() + side * squad_size, squad_size, std::uint8_t{0});
                cleared = true;
                taker = choose_restart_taker(side, penalty_restart, shootout_kicked.data());
            }
            // Nobody left at all: the place stays empty and its kicks count as missed.
            if (!taker) continue;
            shootout_takers[side][n] = taker->squad_slot;
            shootout_kicked[side * squad_size + taker->squad_slot] = 1;
        }
    }
}

void ZEV_MATCH_ENGINE::start_shootout(int kind)
{
    clear_pending_foul();
    if (handler) {
        shootout_saved_handler_byte = handler->commentary_mode;
        handler->commentary_mode = 0;
    }
    shootout_side = static_cast<std::int8_t>(kind == played_kick ? 1 : random_number(2));
    delayed_action = 0;
    delayed_actor = nullptr;
    restart_player = nullptr;
    ball_flight = 0;
    ball_state = 0;
    last_passer = pass_receiver = previous_holder = nullptr;
    flight_passer = flight_receiver = nullptr;
    challenger = nullptr;
    working_marks[0] = working_marks[1] = 255;
    received_control = 0;
    for (int side = 0; side < 2; ++side) {
        shootout_left[side] = 5;
        shootout_taken[side] = 0;
    }
    choose_shootout_takers();
    sudden_death = 0;
    shootout_state = static_cast<std::uint8_t>(kind == played_kick ? 2 : 5);
}

void ZEV_MATCH_ENGINE::place_shootout_kick(MATCH_PLAYER& taker, MATCH_PLAYER* keeper, int sum)
{
    const int F = shootout_side;
    const bool lean = taker.weak_foot_penalty > 3;
    const int wide = lean ? random_number(2) : 0;
    const bool towards_higher = F == 1 ? taker.strong_foot != 1 : taker.strong_foot == 1;
    const int column = towards_higher ? 4 + wide : 4 - wide;
    const int row = F == 1 ? 4 : 7;
    const int goal_row = F == 1 ? 0 : pitch_rows - 1;
    for (MATCH_PLAYER& p : players) {
        if (!p.on_pitch() || &p == &taker || &p == keeper) continue;
        // Everybody else waits in a corner, out of the kick.
        if (F == 1) {
            p.set_zone(8, pitch_rows - 1);
        } else {
            p.set_zone(0, 0);
        }
        p.set_busy_ticks(10);
    }
    taker.set_zone(column, row);
    taker.facing = static_cast<std::int16_t>(F == 1 ? 180 : 0);
    if (keeper) keeper->set_zone(4, goal_row);
    taker.set_momentum(200 - random_number(sum));
}

void ZEV_MATCH_ENGINE::take_shootout_kick(int kind)
{
    if (shootout_state == 1 || shootout_state == 4) {
        start_shootout(kind);
        return;
    }
    if (shootout_state == 3 || shootout_state == 6) {
        finish_shootout();
        return;
    }
    const int F = shootout_side & 1;
    restart_kind = 0;
    if (shootout_left[0] == 0 && shootout_left[1] == 0) {
        shootout_left[0] = shootout_left[1] = 1;
        sudden_death = 1;
    }
    const int k = shootout_taken[F];
    const int slot = shootout_takers[F][k % shootout_places];
    ++shootout_taken[F];
    MATCH_PLAYER* taker = slot >= 0 && slot < squad_size ? &player(F, slot) : nullptr;
    MATCH_PLAYER* keeper = get_goalkeeper(1 - F);
    // An empty place (nobody was left to take it) misses.
    if (taker && taker->on_pitch()) {
        taker->set_busy_ticks(0);
        if (keeper) keeper->set_busy_ticks(0);
        shootout_kicked[F * squad_size + slot] = 1;
        taker->take_possession();
        ball_state = 0;
        const int c = taker->player ? std::max(0, int{taker->player->hidden_52[1]}) : 0;
        const int r = shootout_left[F];
        int sum = 2 * (200 - random_number(c) * (r + 4));
        const int B = team_stats[F].shootout_goals;
        const int W = team_stats[1 - F].shootout_goals;
        double x = 0.0;
        if (r + B - 1 < W) {
            if (!sudden_death) post(match_event::shootout_kick_to_stay_in, taker->event_number(), F, 255, 255);
            x = 2.25;
        } else if (W + shootout_left[1 - F] < B + 1) {
            if (!sudden_death) post(match_event::shootout_kick_to_win, taker->event_number(), F, 255, 255);
            x = 0.75;
        }
        if (x != 0.0) sum += random_number(static_cast<int>(sum * x));
        if (kind == played_kick) {
            place_shootout_kick(*taker, keeper, sum);
            // Up to five rounds of the keeper's stance and the taker's decision with the ball; a decision to
            // shoot ends them. Each round costs both a busy tick they still have.
            for (int round = 0; round < 5 && ball_holder == taker && ball_state != -1 && restart_kind == 0; ++round) {
                if (keeper) keeper->defend();
                const bool acted = restart_kind == 0 && taker->decide_on_ball(4) == 1;
                for (MATCH_PLAYER* p : {taker, keeper})
                    if (p && p->busy_ticks > 0) p->add_busy_ticks(-1);
                if (acted) break;
            }
            if (ball_holder == taker && ball_state != -1 && restart_kind == 0) {
                std::uint8_t type = 255;
                std::int16_t event = 0;
                const std::int16_t value = taker->get_shot_score(type, event);
                taker->shoot(type, value, event, 4, 0, nullptr);
            }
        } else {
            std::uint8_t type = 51;
            std::int16_t event = 0;
            const std::int16_t value = taker->get_shot_score(type, event);
            taker->shoot(type, value - random_number(sum), event, 3, 0, nullptr);
        }
    }
    --shootout_left[F];
    shootout_side = static_cast<std::int8_t>(1 - F);
    const int G0 = team_stats[0].shootout_goals;
    const int G1 = team_stats[1].shootout_goals;
    const bool open = shootout_left[1] + G1 >= G0 && G0 + shootout_left[0] >= G1;
    if (open && sudden_death && shootout_taken[0] == shootout_taken[1] && shootout_taken[0] >= shootout_kick_bound) {
        // Sudden death is bounded: still level after so many kicks each, a draw decides it as the quick
        // shoot-out's score decides a tie.
        ++team_stats[random_number(2)].shootout_goals;
        shootout_state = static_cast<std::uint8_t>(kind == played_kick ? 3 : 6);
        return;
    }
    if (!open) shootout_state = static_cast<std::uint8_t>(kind == played_kick ? 3 : 6);
}

void ZEV_MATCH_ENGINE::finish_shootout()
{
    const int G0 = team_stats[0].shootout_goals;
    const int G1 = team_stats[1].shootout_goals;
    post(match_event::shootout_won, 255, G1 >= G0 ? 1 : 0, 255, 255);
    if (fixture) {
        fixture->shootout[0] = static_cast<std::int8_t>(G0);
        fixture->shootout[1] = static_cast<std::int8_t>(G1);
    }
    shootout_state = 0;
    if (handler) handler->commentary_mode = shootout_saved_handler_byte;
}
