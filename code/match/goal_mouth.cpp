// A ball that is no shot (a cross, a pass, a deflection, a fumble) coming to rest at a goal mouth: the
// goalkeeper holds, tips it over or parries it, it goes wide, or it is a goal (for the other side when it
// was the player's own goal).
#include <algorithm>

#include "base/random.h"
#include "base/report.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/match/shot.h"
#include "code/services/fixtures.h"

namespace {

// Decides what becomes of a ball that was no shot when it reaches a goal. ball_at_goal picks the
// opponents' or the player's own goal from the side, and both paths meet in ball_at_goal_mouth.
// There two draws give a figure Y, which strike_class sorts; on target, Y is weighed against the
// goalkeeper's save score, and goal_mouth_tier turns the share into a goal or one of three saves.
// A goal meets the pending foul first, then the remarks, and is added to the team's score near the
// end, so code before that must add it itself.
bool foul_pending(const ZEV_MATCH_ENGINE& e) { return e.pending_foul.offence_kind != 0; }


// Class 1 is on target, 2 to 7 end without a word, 8 to 11 go wide and 12 or 13 leave the ball
// loose; the caller adds the class to 8126 to get the event. A high ball at Y 232 gives 11, so
// 8137, and a low one at 236 gives 12, so 8138. A negative Y falls under the first low bound.
int strike_class(int Y, bool high)
{
    if (Y > 240) return 1;
    if (Y < 10) return high ? (random_number(4) == 0 ? 4 : 3) : 2;
    if (Y < 190) return high ? (random_number(4) == 0 ? 7 : 6) : 5;
    if (Y < 230) return high ? 9 : 8;
    if (Y < 234) return high ? 11 : 10;
    return high ? 13 : 12;
}

// The goal taken back for the pending foul.
void disallow(ZEV_MATCH_ENGINE& e, MATCH_PLAYER& p, int scoring_side, int lead_before)
{
    post_side_event(e.handler, 8429, e, scoring_side, 0);
    // Read before the foul is awarded, because the branch below needs the side offended while the
    // foul was still pending.
    const int fouled_side = e.get_offended_side();
    e.award_pending_foul();
    if (fouled_side != scoring_side) {
        if ((lead_before == 0 || lead_before == 1) && random_number(40) == 0) post_side_event(e.handler, 8409, e, scoring_side, 0);
        e.spread_agitation(p, 1.45f);
    } else {
        post_side_event(e.handler, 8415, e, scoring_side, 0);
        if (random_number(-lead_before + 3) > 0) post_side_event(e.handler, 8409, e, scoring_side, 0);
        e.spread_agitation(p, 3.0f);
    }
    p.react_to_incident(false);
}

void ball_at_goal_mouth(MATCH_PLAYER& p, float quality, bool own_goal)
{
    ZEV_MATCH_ENGINE& e = *p.engine;
    const int own = p.side & 1;
    const int scoring = own_goal ? 1 - own : own;
    // Y is divided by the quality, so a zero would break the division; it counts as 1.
    if (quality == 0.0f) quality = 1.0f;
    const int a = random_number(2000);
    const int b = random_number(1000);
    const int W = (b - a) * (e.ball_height + 1);
    // A higher quality pulls Y towards zero: with draws a 200 and b 500 and ball_height 0, W is
    // 300, which is on target at quality 1 and falls to 200, wide, at 1.5.
    const int Y = static_cast<int>(W / quality);
    MATCH_PLAYER* keeper = e.get_goalkeeper(own_goal ? own : 1 - own);
    if (!keeper) {
        FATAL_ERROR();
        return;
    }
    MATCH_PLAYER& k = *keeper;
    const bool real = is_real_keeper(&k);
    const bool high = e.ball_state >= 4;
    std::uint8_t save_kind = 0;
    std::uint8_t spill = 0;
    int Z = 0;
    // A goalkeeper putting the ball into his own goal makes no save: Z stays 0, the share becomes
    // 100 and an on-target ball is a goal.
    if (!(own_goal && &p == &k)) Z = k.get_save_score(p.zone_x, p.zone_y, high, 0, save_kind, spill);
    const bool great = !spill && Z > 375;
    const bool good = !spill && !great && Z > 260;
    const int c = strike_class(Y, high);
    if (!foul_pending(e) && !own_goal) {
        if (p.stats[stat_shots] < 255) ++p.stats[stat_shots];
        if (c == 1 && p.stats[stat_shots_on_target] < 255) ++p.stats[stat_shots_on_target];
    }
    const int told = own_goal ? 8475 : 8476;
    if (c >= 8) {
        if (!own_goal) {
            post_of(p, 8126 + c);
        } else if (c >= 12) {
            e.post(8126 + c, p.event_number(), 1 - own, 255, 255, 0);
        }
        if (c < 12) return;
        if (spill && save_kind == 0 && real) post_of(k, 8405);
        post_of(p, told);
        e.loose_ball(e.ball_cell_x, e.ball_cell_y, 2, own, true, false, nullptr);
        if (real) k.add_busy_ticks(random_number(3));
        e.rebound_pending = 1;
        return;
    }
    if (c != 1) return;

    // Y is above 240 here. With Y 300, a Z of 100 gives 75, a goal; 200 gives 60, tier 2; and 400
    // gives 42, a ball held. The zero test matters only for a negative Z.
    const int h = Y + Z == 0 ? 0 : Y * 100 / (Y + Z);
    const int tier = goal_mouth_tier(h);
    if (tier != 0) {
        if (good && real) {
            add_rating(k, 350);
            if (random_number(20 * k.morale + 50) == 0) shift_morale(k, random_number(4));
        } else if (great && real) {
            add_rating(k, 600);
            if (random_number(20 * k.morale + 20) == 0) shift_morale(k, random_number(7));
        }
        auto keeper_event = [&](int great_event, int good_event, int plain_event) {
            if (great) {
                post_of(k, great_event);
                post_opponent_list(k);
            } else {
                post_of(k, good ? good_event : plain_event);
            }
        };
        if (tier == 1) {
            keeper_event(8465, 8463, 8166);
            post_of(p, told);
            add_rating(k, 140);
            k.add_busy_ticks(random_number(3) + 1);
            e.loose_ball(e.ball_cell_x, e.ball_cell_y, 0, k.side & 1, false, false, nullptr);
            e.rebound_pending = 1;
        } else if (tier == 2) {
            keeper_event(8465, 8463, 8164);
            // The holder lets go before the pointer is cleared, and the ball is set off the grid,
            // at row -1 or pitch_rows, for the corner.
            if (e.ball_holder) e.ball_holder->release_possession();
            e.ball_cell_x = 4;
            const bool behind_row_12 = own_goal ? own == 1 : own == 0;
            e.ball_cell_y = static_cast<std::int8_t>(behind_row_12 ? pitch_rows : -1);
            const int corner_side = own_goal ? 1 - own : own;
            e.possession_side = static_cast<std::int8_t>(corner_side);
            e.ball_holder = nullptr;
            post_of(p, told);
            e.restart_kind = 3;
            post_side_event(e.handler, 8053, e, corner_side, 0);
        } else {
            k.add_busy_ticks(random_number(3));
            add_rating(k, 200);
            keeper_event(8466, 8464, 8165);
            post_of(p, told);
            e.ball_cell_x = k.zone_x;
            e.ball_cell_y = k.zone_y;
            e.restart_kind = 0;
            k.take_possession();
        }
        return;
    }

    // A goal.
    const int lead_before = e.get_score_state(scoring, nullptr);
    // Career figures, goal counts and the ratings here wait for a goal with no foul pending, since
    // one with a foul pending is taken back below.
    if (!foul_pending(e)) {
        if (e.is_golden_goal_period()) e.golden_goal_scored = 1;
        if (!own_goal) {
            add_rating(p, 137);
            for (std::int16_t& figure : p.career_goals) figure = static_cast<std::int16_t>(figure + 1);
            if (p.stats[stat_goals] < 255) ++p.stats[stat_goals];
        }
        if (real) {
            if (k.stats[stat_goals_conceded] < 255) ++k.stats[stat_goals_conceded];
            const int keen = k.person ? k.person->determination : 10;
            const int pressure = k.person ? k.person->personal_89[1] : 10;
            const int d = random_number(keen + 1);
            if (d != 0 && random_number(pressure + 1) != 0) {
                // The goal just counted is included, so the draw widens with the square: over 1
                // for the first goal conceded, over 9 for the third.
                const int conceded = k.stats[stat_goals_conceded];
                k.mood = static_cast<std::int8_t>(std::clamp(k.mood + std::max<int>(random_number(conceded * conceded), p.stats[stat_goals_conceded]), -128, 127));
                k.calculate_match_values(false);
            }
            add_rating(k, spill ? -1100 : -500);
        }
    }
    if (!spill && random_number(50) == 0 && save_kind == 0 && real && !(own_goal && &p == &k)) post_of(k, 8406);
    e.post(8191, p.event_number(), scoring, 255, 255, 0);
    // The checks against a pending foul.
    if (foul_pending(e) && random_number(3) != 0) {
        disallow(e, p, scoring, lead_before);
        return;
    }
    if (own_goal) {
        post_of(p, foul_pending(e) ? 8442 : 8141);
        if (foul_pending(e)) {
            disallow(e, p, scoring, lead_before);
            return;
        }
    } else {
        post_of(p, foul_pending(e) ? 8469 : 8468);
        if (foul_pending(e) && random_number(3) != 0) {
            disallow(e, p, scoring, lead_before);
            return;
        }
        if (p.stats[stat_goals] == 3) post_of(p, p.debut ? 8209 : 8149);
        // The last check: with a foul still pending the goal ends here at the latest, and the
        // earlier draws merely decide how many posts precede the disallowing.
        if (foul_pending(e)) {
            disallow(e, p, scoring, lead_before);
            return;
        }
        std::int32_t figure = 0;
        if (p.debut && p.stats[stat_goals] == 1) {
            post_of(p, p.may_post_personal_event(8630) ? 8630 : 8208, p.career_goals[0]);
        } else if (const int id = career_landmark(p, figure)) {
            post_of(p, id, figure);
        }
    }
    if (save_kind != 0 && real) post_of(k, 8161, save_kind);
    // What the goal means.
    bool away_goals = false;
    // The goal is not in team_stats yet, so 1 is added here and to own_total.
    const int after = e.get_score_state(scoring, &away_goals) + 1;
    int own_total = e.team_stats[scoring].goals + 1;
    int opposing = e.team_stats[1 - scoring].goals;
    const bool two_legged = e.fixture && e.fixture->two_legs();
    // Over two legs the remark sees the aggregate: 1-0 now after 0-2 earlier is passed as 1-2.
    if (two_legged) {
        own_total += e.fixture->earlier_legs[scoring];
        opposing += e.fixture->earlier_legs[1 - scoring];
    }
    const bool final_round = e.fixture && e.fixture->round < 1000 && e.fixture->round % 10 == 3;
    score_situation_remark(e, scoring, own_total, opposing, away_goals, two_legged, final_round, true);
    if (spill && save_kind == 0 && real) post_of(k, 8405);
    e.spread_agitation(p, own_goal ? 1.7f : 0.1f);
    ++e.team_stats[scoring].goals;
    if (after > random_number(5) + 2) {
        if (random_number(7) == 0 && nation_of_group_8(p.club)) post_side_event(e.handler, 8471, e, scoring, 0);
    } else if ((after == 0 || after == 1 || away_goals) && random_number(e.minute()) > random_number(120) && nation_of_group_8(p.club)) {
        post_side_event(e.handler, 8470, e, scoring, 0);
    }
    kick_off_for_other_side(e, scoring);
}

}  // namespace

int goal_mouth_tier(int share) { return share >= 72 ? 0 : share >= 62 ? 1 : share >= 52 ? 2 : 3; }

void MATCH_PLAYER::ball_at_opponents_goal(float quality)
{
    if (engine) ball_at_goal_mouth(*this, quality, false);
}

void MATCH_PLAYER::ball_at_own_goal(float quality)
{
    if (engine) ball_at_goal_mouth(*this, quality, true);
}

// An equal parity of goal side and shooter's side means his own goal. The result says whether a
// restart is due: true after a corner (restart_kind 3), false once the goalkeeper holds the ball
// (0).
bool ZEV_MATCH_ENGINE::ball_at_goal(MATCH_PLAYER& shooter, int goal_side, double factor)
{
    if ((goal_side & 1) != (shooter.side & 1)) {
        shooter.ball_at_opponents_goal(static_cast<float>(factor));
    } else {
        shooter.ball_at_own_goal(static_cast<float>(factor));
    }
    return restart_kind != 0;
}
