// A player's attempt to stop a pass in flight as it passes through his cell: a team-mate of the passer may
// only deflect it by accident; an opponent may intercept it cleanly, touch it away, or handle it.
#include <algorithm>

#include "base/random.h"
#include "base/report.h"
#include "code/database/records/database_tables.h"
#include "code/match/play_common.h"

using namespace ball_play;

// Decides whether one player stops a pass crossing his cell, and answers true when the pass ends
// there. intercept_pass calls it for players along the line, with the height class and the
// distance d from the start. K is a random handicap scaled by pace and distance: a team-mate needs
// a rare draw against it, while an opponent's score X must beat it and then face the referee. A
// high X far enough out takes possession, a lower one knocks the ball away through loose_ball.
// True can also mean a whistled foul.
bool MATCH_PLAYER::contest_pass(int a, int height, float d, bool credit)
{
    if (!engine) return false;
    ZEV_MATCH_ENGINE& e = *engine;
    const int own = side & 1;
    if (e.flight_passer == this) return false;
    if (e.possession_side != own && !(tick_work_rate * 2 >= random_number(6) || in_own_third())) return false;

    const bool keeper_in_area = is_keeper(*this) && in_own_area(*this);
    int K;
    if (keeper_in_area) {
        K = random_number(static_cast<int>(2000 - ability[ability_handling] * 40));
    } else {
        switch (height) {
        case 0: K = random_number(500); break;
        case 1: K = random_number(600); break;
        case 2: K = random_number(700); break;
        case 3: K = random_number(1000); break;
        case 4: K = random_number(1800); break;
        case 5: K = random_number(500000) + 200; break;
        default:
            debug_text("MATCH_PLAYER::contest_pass - unknown height class %d", height);
            REPORT_ERROR();
            return false;
        }
    }
    // Done after K is drawn, so class 5 keeps its own handicap of at least 200 yet shares the
    // distance and action tests of class 4.
    if (height == 5) height = 4;
    if (d < 1.5f && height >= 4) return false;
    // The handicap shrinks along the line: K 300 with ball_flight 3 becomes 600 at d 1 but 200 at
    // d 5.
    if (d + 1 > 0) K = static_cast<int>(static_cast<long long>(K) * (e.ball_flight + 1) / (d + 1));

    if (e.last_touch_side == own) {
        // A team-mate's pass: he can only get in its way.
        if (random_number(K + 100) != 0) return false;
        e.post(8030, event_number(), own);
        e.build_up_value -= 300;
        e.loose_ball(zone_x, zone_y, random_number(e.ball_flight) + 1, own, false, false, nullptr);
        return true;
    }

    int index;
    if (keeper_in_area) {
        index = height == 4 ? 1 : height == 3 && random_number(4) != 0 ? 1 : 41;
    } else {
        const int S92 = person ? person->personal_89[3] : 10;
        if (random_number(S92 * 200 + (in_own_area(*this) ? 500 : 0) + 100) == 0) {
            index = 37;
        } else {
            index = height == 4 ? 21 : 36;
        }
    }
    // A draw of 900 with a 200 and K 400 gives 400. Below -100 he may also lose a tick; from -100
    // to 149 he just misses.
    const long long X = static_cast<long long>(random_number(action_value(*this, index))) - a / 2 - K;
    if (X < -100) {
        add_busy_ticks(random_number(2));
        return false;
    }
    if (X < 150) return false;

    MATCH_OFFICIAL::VERDICT verdict;
    if (e.referee_judge_own_action(*this, index, verdict)) {
        // On a draw of 0 the foul is left pending and the touch below still counts; otherwise it
        // is punished now and the pass ends.
        if (random_number(10) == 0) {
            e.set_pending_foul(index, this, nullptr, false, verdict.offence, zone_x, zone_y, verdict.reason, verdict.severity);
        } else {
            const float factor = e.referee_punish_own_action(*this, verdict, false);
            e.whistle_challenge_foul(*this, nullptr, index, verdict, factor);
            return true;
        }
    }

    // At d 3 with ball_flight 1 the bar is 1500 - 900 + 100 = 700; the floor of 160 keeps it above
    // the 150 needed for a touch.
    const long long m = std::max(160LL, static_cast<long long>(1500 - 100 * d * d + 100 * e.ball_flight));
    if (X >= m && d >= 1 && d > e.ball_flight + 1) {
        // A clean interception.
        if (credit) {
            if (stats[stat_touches_in_flight] < 255) ++stats[stat_touches_in_flight];
            add_rating(*this, 28);
        }
        add_busy_ticks(1);
        if (keeper_in_area) {
            e.post(8162, event_number(), own);
        } else if (e.ball_state < 4) {
            e.post(8031, event_number(), own);
        }
        take_possession();
        action_kind = static_cast<std::int16_t>(index);
        post_dominating(index == 21 ? 21 : index, nullptr);
        return true;
    }

    // A touch that takes the pace off it.
    if (credit) {
        if (stats[stat_touches_in_flight] < 255) ++stats[stat_touches_in_flight];
        add_rating(*this, 10);
    }
    if (keeper_in_area) {
        e.post(8404, event_number(), own);
        e.build_up_value -= 300;
        const bool keep = random_number(10) != 0;
        // Passing himself lets loose_ball treat the ball as a possible own goal; that needs keep
        // false, since kept rows cannot cross the goal line.
        MATCH_PLAYER* last = !keep && random_number(200) == 0 ? this : nullptr;
        e.loose_ball(zone_x, zone_y, random_number(e.ball_flight) + 1, own, keep, false, last);
    } else {
        e.post(height <= 2 ? 8510 : 8049, event_number(), own);
        e.build_up_value -= 300;
        e.loose_ball(zone_x, zone_y, random_number(e.ball_flight) + 1, own, false, false, this);
    }
    add_busy_ticks(random_number(2));
    return true;
}
