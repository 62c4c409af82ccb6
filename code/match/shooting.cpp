// A shot from the strike to the outcome: the preparation, a defender's challenge on it, the strike and its
// flight, the result class with the shot's statistics, and the hand-over to the save, goal or miss.
#include <algorithm>
#include <cstdlib>

#include "base/random.h"
#include "base/report.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/match/match_events.h"
#include "code/match/play_common.h"
#include "code/match/shot.h"
#include "code/services/fixtures.h"

namespace {

// Serves as the bound of a draw whose zero lets morale drop, so a larger figure makes the drop
// rarer. A player without a person record counts as 10.
int personal_90(const MATCH_PLAYER& p) { return p.person ? p.person->personal_89[1] : 10; }

// The low bit of `side` is the team's index, 0 or 1, here and throughout the shot code.
bool in_own_area(const MATCH_PLAYER& p) { return p.in_penalty_area(p.side & 1); }

// The shot's event with the foot told (0 or 1), or in its form naming the goalkeeper.
int foot_form(int event, int foot)
{
    // Foot 0 takes the first event of the pair and anything else the second, so the strike asks
    // with 0 or 1 only. Event 8070 with foot 1 gives 8072; an event without a pair comes back
    // unchanged.
    switch (event) {
    case 8070: return foot == 0 ? 8071 : 8072;
    case 8078: return foot == 0 ? 8079 : 8080;
    case 8083: return foot == 0 ? 8084 : 8085;
    case 8086: return foot == 0 ? 8087 : 8088;
    case 8089: return foot == 0 ? 8090 : 8091;
    default: return event;
    }
}

// Each listed event moves on by one, 8073 to 8074; any other comes back as it was, so the strike
// can pass whatever event it holds.
int keeper_form(int event)
{
    switch (event) {
    case 8073: return 8074;
    case 8075: return 8076;
    case 8099: return 8100;
    case 8101: return 8102;
    case 8113: return 8114;
    case 8115: return 8116;
    default: return event;
    }
}

// The foul on the shooter given: the restart, the cards, the free kick's taker and the reactions.
void whistle_shot_foul(SHOT& shot, MATCH_PLAYER& d, int kind, MATCH_OFFICIAL::VERDICT& verdict, bool professional)
{
    MATCH_PLAYER& s = *shot.shooter;
    ZEV_MATCH_ENGINE& e = *s.engine;
    const int own = s.side & 1;
    const int dside = d.side & 1;
    const float factor = e.referee_punish_foul(d, &s, verdict, professional, verdict.exaggerated);
    const int o = verdict.offence;
    const int v = verdict.severity;
    post_two(d, s, ball_play::challenge_foul_event(kind));
    // Zero means no card. Whether there is one is also told to place_foul_restart, so this has to
    // be known before the restart is placed.
    const int card = e.whistle_card_event(o, v, true);
    const bool penalty = e.place_foul_restart(d, &s, o, card != 0, s.zone_x, s.zone_y);
    if (penalty && random_number(personal_90(d)) == 0) shift_morale(d, -random_number(10));
    if (card) {
        if (random_number(4) == 0) {
            if (random_number(20) < random_number(v) && nation_of_group_8(s.club)) e.post(8437, 0, 0, 255, 255);
            post_of(d, 8457);
        }
        post_of(d, card);
    }
    if (o == offence_second_booking || o == offence_sent_off || o == offence_professional_red) e.send_off(d, false);
    if (!penalty) {
        // The taker is chosen by the restart kind as it stands after place_foul_restart, so the
        // two calls cannot change places. A penalty skips this choice altogether.
        MATCH_PLAYER* taker = e.choose_restart_taker(own, e.restart_kind, nullptr);
        if (taker) {
            if (o == offence_indirect) {
                e.post(8674, taker->event_number(), own);
                // The last four rows before the attacked goal: rows 0 to 3 for side 1, and row 8
                // onwards for side 0.
                const bool third = own == 1 ? s.zone_y < 4 : s.zone_y >= 8;
                if (third && !in_attacking_area(s)) e.post(8673, taker->event_number(), own);
            } else {
                post_side_event(e.handler, 8057, e, own, 0);
                if (!verdict.exaggerated) {
                    const bool third = own == 0 ? s.zone_y > 7 : s.zone_y < 4;
                    // The goal stands in column 4, so columns 0, 1 and those above 6 are the
                    // flanks. A free kick from column 1 in the final rows posts 8671, one from
                    // column 4 posts 8672.
                    if (third && (s.zone_x < 2 || s.zone_x > 6)) {
                        e.post(8671, taker->event_number(), own);
                    } else if (third) {
                        e.post(8672, taker->event_number(), own);
                    }
                }
            }
        } else {
            post_side_event(e.handler, 8057, e, own, 0);
        }
    }
    // The kinds that is_foul_play_kind names skip all of these reactions; for them only the rating
    // below still changes.
    if (!is_foul_play_kind(kind)) {
        const bool heavy = o == offence_second_booking || o == offence_sent_off || o == offence_professional_red || penalty;
        if (verdict.exaggerated) {
            post_of(s, 8413);
            if (o == offence_sent_off || o == offence_professional_red) d.stats[stat_incident] = 1;
            if (heavy && random_number(2) == 0) post_side_event(e.handler, 8409, e, dside, 0);
        } else if (random_number(9) == 0) {
            post_side_event(e.handler, 8415, e, dside, 0);
            if (random_number(3) == 0) post_side_event(e.handler, 8416, e, dside, 0);
            if (heavy && random_number(2) == 0) post_side_event(e.handler, 8409, e, dside, 0);
        }
        e.spread_agitation(d, factor);
        d.start_scuffle(0);
    }
    add_rating(d, -25);
}

// A defender's challenge on the shot: true when it ends the shot (a foul given, the ball won or lost).
bool challenge_shot(SHOT& shot)
{
    MATCH_PLAYER& s = *shot.shooter;
    ZEV_MATCH_ENGINE& e = *s.engine;
    const int own = s.side & 1;
    // `first` is the delay the shooter takes when he loses the ball, `second` the defender's when
    // his challenge fails.
    int first = 0;
    int second = 0;
    std::int16_t strength = 0;
    std::int8_t kind = 0;
    bool professional = false;
    MATCH_PLAYER* D = e.get_opposition_challenge(&s, own, 109, first, second, strength, kind, professional, shot.save_kind);
    // Asked before the test for a challenger, so D may be null in this call.
    e.check_for_injury(&s, 109, D, kind, false);
    if (!D) {
        if (shot.type != 51 && shot.type != 53 && shot.type != 3 && shot.type != 57 && shot.context != 4) {
            if (in_attacking_area(s) && shot.pressing_count == 0 && is_control_action(s.action_kind)) {
                post_of(s, 8003);
            } else if (random_number(10) == 0 && shot.yards >= 20 && shot.yards <= 35 && !in_attacking_area(s) && s.zone_x >= 3 &&
                       s.zone_x <= 5) {
                post_of(s, 8545, shot.yards);
            }
        }
        return false;
    }
    MATCH_PLAYER& d = *D;
    shot.challenger = D;
    const int dside = d.side & 1;
    const int k = kind;
    MATCH_OFFICIAL::VERDICT verdict;
    int X = offence_none;
    // The referee is asked only when the challenge is at least as strong as the shooter's
    // momentum. Below that X stays offence_none and the verdict keeps its defaults, so no foul can
    // come of it.
    if (strength >= static_cast<int>(s.momentum)) {
        X = e.referee_judge_challenge(d, &s, k, 255, verdict);
        if (e.watched && in_own_area(d) && (is_foul_play_kind(k) || verdict.exaggerated || random_number(d.away_fans_regard) < -10) &&
            random_number(3) < 2)
            post_of(d, 8552);
    }
    bool gone_down = false;
    if (X != offence_none) {
        // Now and then the foul is kept pending and the shot goes on. Context 2 then keeps the
        // shot out of the offside check and the shot statistics, which both ask for context 1.
        if (shot.context != 4 && !professional && random_number(50) == 0) {
            e.set_pending_foul(k, &d, &s, professional, X, s.zone_x, s.zone_y, verdict.reason, verdict.severity);
            shot.context = 2;
        } else {
            whistle_shot_foul(shot, d, k, verdict, professional);
            return true;
        }
    } else {
        gone_down = verdict.exaggerated && (in_attacking_area(s) || professional);
    }

    // The challenge itself.
    d.action_kind = static_cast<std::int16_t>(k);
    if (d.stats[stat_challenges] < 255) ++d.stats[stat_challenges];
    const int code = d.get_position_code();
    // Every challenge that gets this far costs rating at once, won or lost; the reward for winning
    // the ball is added at the end.
    add_rating(d, (code & 0x30) && (code & 0x880) ? -59 : -70);
    // A tie goes to the defender: strength 150 against a shot value of 150 wins the ball, 149
    // leaves the shot alive and only keeps him busy.
    if (strength < shot.value) {
        d.add_busy_ticks(second);
        return false;
    }

    // He wins it.
    const int hx = s.zone_x;
    const int hy = s.zone_y;
    // Not clean needs three things together: a doubtful challenge (foul play, an exaggerated fall
    // or a draw below -10), the defender's own area, and a zero in the last draw. The foul's event
    // is then posted though no foul is given.
    const bool clean = (!is_foul_play_kind(k) && !verdict.exaggerated && random_number(d.away_fans_regard) >= -10) || !in_own_area(d) ||
                       random_number(2) != 0;
    if (clean) {
        switch (k) {
        case 1:
            // When handle_won_ball returns false the shot is over at once: the possession, the
            // won-challenge count and the rating reward below are all skipped. The margin is
            // clamped to fit 16 bits.
            if (!d.handle_won_ball(static_cast<std::int16_t>(std::clamp(strength - shot.value, -32768, 32767)))) return true;
            break;
        case 41: post_two(d, s, 8033); break;
        case 19:
        case 33:
        case 45: post_two(d, s, 8034); break;
        case 34:
        case 44: post_two(d, s, 8528); break;
        case 42:
        case 43: post_two(d, s, 8036); break;
        case 21:
        case 46: post_two(d, s, random_number(6) + d.ability[ability_jumping] + 3 >= s.ability[ability_jumping] ? 8029 : 8548); break;
        default: break;
        }
    } else {
        post_two(d, s, ball_play::challenge_foul_event(k));
        const int r = random_number(50);
        post_side_event(e.handler, r == 0 ? 8427 : r == 1 ? 8426 : 8424, e, own, 0);
    }
    d.take_possession();
    // The margin counts from -200 and set_momentum holds it within 200 either way. Strength 420
    // against value 100 gives 120, which passes the usual threshold of 100, so he keeps the ball;
    // a margin of 250 gives 50 and the ball runs loose.
    d.set_momentum(strength - shot.value - 200);
    // For kinds 19, 33 and 45 the threshold lies above the 200 that momentum can reach, so there
    // only ball state 4 or -1 lets him keep the ball.
    const int threshold = k == 19 ? 400 : (k == 33 || k == 45) ? 250 : 100;
    bool loose = false;
    if (d.momentum >= threshold || e.ball_state == 4 || e.ball_state == -1) {
        const bool dead = e.ball_state == -1;
        if (e.ball_state >= 0 && e.ball_state <= 3) e.ball_state = 0;
        // He turns three rows up the pitch for side 0 and three down for side 1, held at the edge
        // rows. With a dead ball side 0 turns down as well.
        const int r = dside == 0 && !dead ? std::min(hy + 3, pitch_rows - 1) : std::max(hy - 3, 0);
        d.set_facing(hx, hy, 4, r);
    } else {
        loose = true;
        e.loose_ball(hx, hy, 1, dside, false, true, nullptr);
        // A loose ball may have led to a restart. His recovery is drawn only while play goes on,
        // from a bound of 3 that work rate and agility can each lower by one, so it never falls
        // below 1.
        if (e.restart_kind == 0) {
            const int a = random_number(10) < d.tick_work_rate ? 1 : 0;
            const int b = random_number(10) < d.tick_agility ? 1 : 0;
            d.set_busy_ticks(random_number(3 - a - b));
        } else if (gone_down) {
            s.react_to_incident(false);
        }
    }
    if (d.stats[stat_challenges_won] < 255) ++d.stats[stat_challenges_won];
    const bool back = (code & (0x4 | 0x2)) != 0;
    // Set against the earlier cost: a player with position bit 0x2 or 0x4 who paid 70 ends at +130
    // when he keeps the ball and at +50 when it runs loose. Others get twice the reward.
    add_rating(d, loose ? (back ? 120 : 240) : (back ? 200 : 400));
    s.add_busy_ticks(first);
    if (in_attacking_area(s) && d.stats[stat_decisive_challenges] < 255) ++d.stats[stat_decisive_challenges];
    if (loose && random_number(7) == 0) post_of(d, 8001);
    return true;
}

// The weight of the shot in the move's worth. The caller multiplies a gain by it and divides a
// loss by it, so every factor must stay above zero. Type 5 turns 100 into 550, but -110 into -20.
double move_factor(int type)
{
    switch (type) {
    case 58: return 0.5;
    case 27: return 2.0;
    case 5: return 5.5;
    case 24: return 2.5;
    case 25: return 1.75;
    case 23:
    case 28: return 1.5;
    case 26:
    case 57: return 2.25;
    case 53: return 3.0;
    default: return 1.0;
    }
}

}  // namespace

// Classes 1, 14 and 15 are on target and need s above the threshold; the others grade the miss by
// how far s falls short. With threshold 240, s 200 is 40 short and gives 8, or 9 when high; s 230
// is 10 short and gives 12 or 13. An s equal to the threshold still misses, and below 10 the
// shortfall is not looked at.
int shot_result_class(int s, int threshold, bool high)
{
    const int flag = high ? 1 : 0;
    if (s > threshold) return random_number(s) >= 10 ? 1 : 14 + flag;
    if (s < 10) return high ? (random_number(4) == 0 ? 4 : 3) : 2;
    const int m = threshold - s;
    if (m >= 61) return high ? (random_number(4) == 0 ? 7 : 6) : 5;
    if (m >= 26) return 8 + flag;
    if (m >= 15) return 10 + flag;
    return 12 + flag;
}

// Drawn once for a shot and kept in it, since the keeper's save score and the result class must
// both work from the same height.
bool draw_high_flag(int type)
{
    switch (type) {
    case 22:
    case 57: return false;
    case 23:
    case 26:
    case 27: return true;
    case 24:
    case 25:
    case 28: return random_number(3) != 0;
    case 58: return random_number(4) == 0;
    default: return random_number(2) == 0;
    }
}

// The 255s fill the player and second-side places, as the event belongs to a side and not to a
// player. Without a handler nothing is posted.
void post_side_event(MATCH_EVENT_SINK* handler, int event, ZEV_MATCH_ENGINE& engine, int side, std::int32_t value)
{
    if (handler) handler->post_event(event, engine, 255, side, 255, 255, value);
}

void post_of(const MATCH_PLAYER& p, int id, std::int32_t value)
{
    if (p.engine) p.engine->post(id, p.event_number(), p.side & 1, 255, 255, value);
}

void post_two(const MATCH_PLAYER& p, const MATCH_PLAYER& q, int id)
{
    if (p.engine) p.engine->post(id, p.event_number(), p.side & 1, q.event_number(), q.side & 1, 0);
}

// Saturates at the 16-bit limits, so a long run of changes cannot wrap the rating round to the
// other sign.
void add_rating(MATCH_PLAYER& p, int amount)
{
    p.match_rating = static_cast<std::int16_t>(std::clamp(p.match_rating + amount, -32768, 32767));
}

// The match values are worked out again only when change_morale returns true. A zero delta does
// nothing, so callers may pass a draw or a quotient that came out as zero.
void shift_morale(MATCH_PLAYER& p, int delta)
{
    if (delta != 0 && p.change_morale(delta)) p.calculate_match_values(false);
}

// `own_goals` are the goals of the shooter's side, not goals put into his own net. Over two legs
// the earlier legs are added: 1-0 now after 1-2 before reads as 2-2.
void read_score(SHOT& shot)
{
    const MATCH_PLAYER& s = *shot.shooter;
    const ZEV_MATCH_ENGINE& e = *s.engine;
    const int own = s.side & 1;
    shot.own_goals = e.team_stats[own].goals;
    shot.opposing_goals = e.team_stats[1 - own].goals;
    shot.two_legged = e.fixture && e.fixture->two_legs();
    if (shot.two_legged) {
        shot.own_goals += e.fixture->earlier_legs[own];
        shot.opposing_goals += e.fixture->earlier_legs[1 - own];
    }
    e.get_score_state(own, &shot.away_goals);
    // A round below 1000 whose last digit is 3 passes: 13 and 203 do, 1003 does not.
    shot.final_round = e.fixture && e.fixture->round < 1000 && e.fixture->round % 10 == 3;
}

void MATCH_PLAYER::set_momentum(int value) { momentum = static_cast<float>(std::clamp(value, -200, 200)); }

// Once the engine and keeper are known, the shot can still end early: in the challenge, at an
// offside whistle, at a restart after the flight, or on a touch. A shot that passes them all
// reaches exactly one of take_save and miss_shot, by its result class.
void MATCH_PLAYER::shoot(int type, int value, int event, int context, int pressing_count, MATCH_PLAYER* const* pressing)
{
    if (!engine) return;
    ZEV_MATCH_ENGINE& e = *engine;
    const int own = side & 1;
    const int other = 1 - own;
    const int goal_row = attacked_goal_row(*this);
    SHOT shot;
    shot.shooter = this;
    shot.type = type;
    shot.entry_value = value;
    shot.value = value;
    shot.event = event;
    shot.context = context;
    shot.pressing_count = pressing ? std::clamp(pressing_count, 0, 2) : 0;
    for (int n = 0; n < shot.pressing_count; ++n) shot.pressing[n] = pressing[n];
    // The second entry is tested before the first: a null second leaves one man, and a null first
    // drops the list to none even if a second is there.
    if (shot.pressing_count == 2 && !shot.pressing[1]) shot.pressing_count = 1;
    if (shot.pressing_count >= 1 && !shot.pressing[0]) shot.pressing_count = 0;
    // These are kept before the foot penalty and the chance bonus alter them, because retake_kick
    // puts them back for a repeated kick.
    shot.entry_build_up = e.build_up_value;
    shot.entry_move = e.move_value;
    shot.entry_accuracy = shot_accuracy;
    shot.from_x = zone_x;
    shot.from_y = zone_y;
    shot.action_before = action_kind;

    // 1-3. Distance, threshold and flight kind, markers, the last shot.
    shot.distance = get_zone_distance(4, goal_row);
    // Nine yards to a zone, rounded to the nearest five: a distance of 2.3 gives 23.2, cut to 23
    // and then to 20, while 2.5 gives 25.
    shot.yards = static_cast<std::int8_t>(static_cast<int>(shot.distance * 9 + 2.5f) / 5 * 5);
    const int threshold = type == 51 ? 120 : 240;
    shot.flight_kind = type == 57 || type == 3 ? 5 : 6;
    shot.markers = e.count_markers_of(*this);
    shot.marked = shot.markers > 0;
    e.last_shot_side = static_cast<std::int8_t>(own);
    e.last_shot_minute = static_cast<std::int16_t>(e.minute());
    // Read before this shot's own worth is added to the move at the end.
    shot.dangerous = e.move_value >= 1680;

    // 4. The foot.
    int penalty = 0;
    int foot = get_foot_needed(type, zone_x, zone_y, 4, goal_row, static_cast<int>(shot.distance + 1), penalty);
    // `penalty` is set by the call. A penalty of 20 takes 10 off the accuracy and a draw from 20
    // off the shot's value.
    if (penalty != 0) {
        shot_accuracy = static_cast<std::int16_t>(shot_accuracy - penalty / 2);
        shot.value -= random_number(penalty);
    }

    // 5. The chance created by the pass.
    MATCH_PLAYER* passer = e.last_passer;
    // Reads the action kind and the time on the ball from before the strike, so it must come
    // before both are overwritten further down.
    if (e.pass_receiver == this && passer && action_kind != 17 && action_kind != 18 && (time_on_ball > -100 || shot.value > 100) &&
        context == 1) {
        if (passer->action_kind != 52 && passer->action_kind != 55) {
            if (passer->stats[stat_chances_created] < 255) ++passer->stats[stat_chances_created];
            add_rating(*passer, time_on_ball / 3 + 225);
            e.build_up_value += 275;
        }
        // Set even when the passer's own action, 52 or 55, keeps him from the credit.
        shot.chance_credited = true;
    }

    // 6. The keeper.
    MATCH_PLAYER* keeper = e.get_goalkeeper(other);
    if (!keeper) {
        FATAL_ERROR();
        return;
    }
    shot.keeper = keeper;

    // 7-8. High or low, and the keeper's answer.
    shot.high = draw_high_flag(type);
    shot.keeper_value = keeper->get_save_score(zone_x, zone_y, shot.high, type, shot.save_kind, shot.spill);
    if (!shot.spill) {
        shot.great_save = shot.keeper_value >= 376;
        shot.good_save = shot.keeper_value >= 261 && shot.keeper_value <= 375;
    }

    // 9. A defender's challenge.
    if (e.ball_state != 4 && context != 4 && type != 51 && type != 53 && challenge_shot(shot)) return;

    // 10. The strike.
    if (foot != 2 && foot == strong_foot && random_number(10) != 0) foot = -1;
    if (type == 3 && shot.pressing_count == 0 && !shot.challenger) {
        post_of(*this, event, 7);
    } else if ((type == 26 || type == 27) && is_real_keeper(keeper)) {
        if (shot.save_kind == 4 && get_zone_distance(keeper->zone_x, keeper->zone_y) > 1.5f) {
            post_two(*this, *keeper, 8160);
            post_two(*this, *keeper, event);
        } else {
            post_two(*this, *keeper, keeper_form(event));
        }
        // Cleared once the event has told of the keeper's position, so the penalty for a keeper
        // out of position further down does not apply to these types.
        shot.save_kind = 0;
    } else {
        post_of(*this, foot == 0 || foot == 1 ? foot_form(event, foot) : event);
    }

    // 11. Offside.
    action_kind = 109;
    if (type != 51 && type != 53 && shot.context == 1) {
        MATCH_PLAYER* offside = e.referee_judge_offside(own, zone_y, goal_row, this);
        if (offside) {
            // Either the whistle goes at once, with the ball put where the offside player stands,
            // or the offence is kept pending and the shot plays on under context 2, uncounted.
            if (random_number(500) == 0) {
                e.post(8056, offside->event_number(), own);
                ++e.team_stats[own].offsides;
                if (offside->stats[stat_offsides] < 255) ++offside->stats[stat_offsides];
                if (e.ball_holder) e.ball_holder->release_possession();
                e.ball_cell_x = offside->zone_x;
                e.ball_cell_y = offside->zone_y;
                e.restart_kind = 7;
                e.possession_side = static_cast<std::int8_t>(other);
                e.ball_holder = nullptr;
                return;
            }
            e.set_pending_foul(-1, offside, nullptr, false, 8, offside->zone_x, offside->zone_y, 255, -1);
            shot.context = 2;
        }
    }

    // 12. The ball leaves his foot.
    e.possession_side = -1;
    e.received_control = 0;
    // Saved before it is cleared, so the later steps can still read how long he had the ball.
    shot.time_on_ball = time_on_ball;
    time_on_ball = 0;
    momentum = 0.0f;

    // 13. The flight through the players in its way.
    int flight = 0;
    if (type != 51 && shot.context != 4) {
        flight = e.block_ball_to_goal(zone_x, zone_y, other, std::max(0, shot.value), shot.flight_kind, type == 53 ? 1 : 0);
        if (e.restart_kind != 0) return;
    }
    // Cleared only if he is still the holder, so a holder set during the flight is kept.
    if (e.ball_holder == this) e.ball_holder = nullptr;

    // 15-16. The result class and the shot's statistics.
    shot.result_class = shot_result_class(shot.value, threshold, shot.high);
    const int c = shot.result_class;
    const bool on_target = c == 1 || c == 14 || c == 15;
    // Contexts 3 and 4 count a shootout kick and nothing else. Context 2, an offence still
    // pending, counts neither kick nor shot.
    if (shot.context == 3 || shot.context == 4) {
        if (e.shootout_kicks[own] < 255) ++e.shootout_kicks[own];
    } else if (shot.context == 1) {
        if (type == 51 && stats[stat_penalties_taken] < 255) ++stats[stat_penalties_taken];
        const MATCH_PLAYER* touched = e.stopping_player;
        // A shot stopped on its way does not count unless the man who touched it stood in the goal
        // mouth, column 4 of row 0 or 11. A penalty counts in any case.
        const bool counted = type == 51 || flight == 0 || !touched || (touched->zone_x == 4 && (touched->zone_y == 0 || touched->zone_y == 11));
        if (counted) {
            if (stats[stat_shots] < 255) ++stats[stat_shots];
            add_rating(*this, type == 51 ? -1000 : -150);
            if (on_target) {
                if (stats[stat_shots_on_target] < 255) ++stats[stat_shots_on_target];
                const int gain = type == 51 ? 400 : 220;
                // An ordinary shot of class 1 nets +70 after the 150 taken above, one of class 14
                // or 15 nets -40. A penalty nets -600 or -800 at this point.
                add_rating(*this, c == 1 ? gain : gain / 2);
            }
        }
        if (!on_target) {
            // Accuracy 100 with value 200 gives 140: the rating loses 140 and morale may lose 2.
            // Below 50 the quotient is zero and morale stays.
            const int p = std::clamp(shot_accuracy - shot.value + 240, 0, 200);
            add_rating(*this, -p);
            if (random_number(personal_90(*this)) == 0) shift_morale(*this, -(p / 50));
        }
    }

    // 17. Touched on its way.
    if (flight == 1) {
        if (!is_on_grid(e.ball_cell_x, e.ball_cell_y)) e.ball_out_of_play(other);
        e.rebound_pending = 1;
        return;
    }

    // 18-19. At the goal mouth; a long shot lets everybody move while it flies.
    e.ball_cell_x = 4;
    e.ball_cell_y = static_cast<std::int8_t>(goal_row);
    if (shot.yards > random_number(15) + 25) {
        const std::int8_t state = e.ball_state;
        // State 5 holds only while the others take their turns; the old state is then put back
        // over whatever those turns made of it.
        e.ball_state = 5;
        for (MATCH_PLAYER& p : e.players)
            if (p.on_pitch() && p.busy_ticks <= 0 && &p != this) p.take_turn();
        e.ball_state = state;
    }

    // 20. A keeper out of position.
    if (shot.save_kind != 0) {
        if (shot.context == 1 && is_real_keeper(keeper)) {
            add_rating(*keeper, -800);
            if (random_number(20 * personal_90(*keeper) + 10) == 0) shift_morale(*keeper, -random_number(3));
        }
        shot.value += 190;
        if (own == 0 ? zone_x > keeper->zone_x : zone_x < keeper->zone_x) shot.value += random_number(400);
    }

    // 21-22. The header's recovery, the score, the move's worth.
    if (type == 57) add_busy_ticks(2);
    read_score(shot);
    // Keeper value 200, shot value 250, accuracy 120 and no spill give 230; for type 25 that adds
    // 402 to the move.
    int v = shot.keeper_value + shot.value - shot_accuracy - 100 - (shot.spill ? 100 : 0);
    const double f = move_factor(type);
    e.move_value += static_cast<std::int32_t>(v >= 0 ? v * f : v / f);

    // 23. The outcome.
    if (on_target) {
        take_save(shot);
    } else {
        miss_shot(shot);
    }
}

// Puts back what the first kick changed in the move and the accuracy, then strikes again through
// shoot with the entry value, so the foot penalty is not taken twice. The new kick builds its own
// SHOT and runs to its outcome before this returns.
void retake_kick(SHOT& shot, bool after_goal)
{
    MATCH_PLAYER& s = *shot.shooter;
    ZEV_MATCH_ENGINE& e = *s.engine;
    e.build_up_value = shot.entry_build_up;
    e.move_value = shot.entry_move;
    if (after_goal) e.spread_agitation(s, 1.45f);
    post_of(s, 8439);
    s.shot_accuracy = static_cast<std::int16_t>(shot.entry_accuracy);
    if (after_goal) {
        for (std::int16_t& figure : s.career_goals) figure = static_cast<std::int16_t>(figure - 1);
        if (s.stats[stat_goals] > 0) --s.stats[stat_goals];
    }
    s.set_zone(shot.from_x, shot.from_y);
    e.ball_cell_x = static_cast<std::int8_t>(shot.from_x);
    e.ball_cell_y = static_cast<std::int8_t>(shot.from_y);
    // Has to be cleared before the new kick, since shoot gives up after the flight while a restart
    // is pending.
    e.restart_kind = 0;
    s.take_possession();
    s.shoot(shot.type, shot.entry_value, shot.event, 1, 0, nullptr);
}
