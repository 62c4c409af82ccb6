// A player's turn in a tick: he rests, loses concentration, acts on the ball, or moves without it, and the
// opponents marking him may follow.
#include <algorithm>

#include "base/random.h"
#include "code/match/match_engine.h"
#include "code/match/play_common.h"

namespace {

// Whether the ball lies in the penalty area the player's side attacks, and is not in a keeper's hands.
bool ball_loose_in_attacked_area(const ZEV_MATCH_ENGINE& e, int side)
{
    return ball_play::in_attacking_area(side, e.ball_cell_x, e.ball_cell_y) && e.ball_state != -1;
}

}  // namespace

void MATCH_PLAYER::rest_a_little()
{
    action_kind = 103;
    if (busy_ticks == 0) busy_ticks = 1;
    // A rest brings back a little condition, never beyond the full 10,000.
    condition = std::min(10000.0f, condition + static_cast<float>(5 + random_number(5)));
}

void MATCH_PLAYER::follow_his_markers()
{
    ZEV_MATCH_ENGINE& e = *engine;
    const int count = marker_count;
    for (int n = 0; n < count && n < 3; ++n) {
        MATCH_PLAYER* m = markers[n];
        if (!m || !e.can_step_to(m, zone_x, zone_y)) continue;
        if (tick_off_the_ball * tick_pace <= random_number(900) + 50) m->defend();
    }
}

bool MATCH_PLAYER::supports_off_the_ball() const
{
    const ZEV_MATCH_ENGINE& e = *engine;
    const int own = side & 1;
    if (e.possession_side == 1 - own) return false;
    const bool receiver_ours = e.flight_receiver && (e.flight_receiver->side & 1) == own;
    return e.possession_side == own || receiver_ours || ball_loose_in_attacked_area(e, own);
}

void MATCH_PLAYER::take_turn()
{
    ZEV_MATCH_ENGINE& e = *engine;
    const int own = side & 1;
    for (;;) {
        const bool holder = e.ball_holder == this;
        const bool keeper = ball_play::is_keeper(*this);
        const bool ours = e.possession_side == own;
        const bool theirs = e.possession_side == 1 - own;
        const bool receiver_ours = e.flight_receiver && (e.flight_receiver->side & 1) == own;

        // 1. Tired rest.
        if (!holder && !keeper) {
            const int a = random_number(65);
            const int b = random_number(10);
            if (condition / 128.0f + static_cast<float>(b) <= static_cast<float>(a)) {
                markers_follow();
                action_kind = 103;
                return;
            }
        }
        // 2. A lapse of concentration while the side does not have the ball.
        if (!holder && !keeper && !ours && !receiver_ours &&
            (theirs || !ball_loose_in_attacked_area(e, own)) && random_number(20) == 0 && tick_work_rate == 0) {
            markers_follow();
            match_rating = static_cast<std::int16_t>(match_rating - 15);
            rest_a_little();
            return;
        }
        // 3. Resting on a safe lead.
        if (!holder && e.situation[own] == 5 && !keeper) {
            const float d = get_zone_distance(4, ball_play::attacked_goal_row(own));
            if (static_cast<float>(random_number(12)) > d && tick_work_rate < random_number(10)) {
                markers_follow();
                rest_a_little();
                return;
            }
        }
        // 4. Busy.
        if (!holder && busy_ticks > 0) {
            markers_follow();
            action_kind = 103;
            return;
        }
        // 5. Off the ball.
        if (!holder) {
            if (supports_off_the_ball())
                support_attack(0);
            else
                defend();
            return;
        }
        // 6. The ball holder.
        markers_follow();
        decide_on_ball(0);
        e.beaten_his_man = 0;
        if (e.ball_holder == this || action_kind == 109 || busy_ticks > 0 || e.restart_kind != 0 || tick_off_the_ball == 0) return;
        const int a = random_number(static_cast<int>(tick_anticipation));
        if (a <= random_number(5)) return;
    }
}
