// Ball control: how a player meets a ball played to him, the referee on his touch, the opponents'
// challenge for it and who has the ball afterwards; and the small geometry of a player's view.
#include <algorithm>
#include <cstdlib>

#include "base/random.h"
#include "base/report.h"
#include "code/database/records/database_tables.h"
#include "code/match/bearings.h"
#include "code/match/play_common.h"
#include "code/match/match_event_ids.h"

using namespace ball_play;

namespace {

// Takes a 64-bit sum so that the limit is applied before the value is narrowed to int.
int clamp_ball_control_momentum(long long m) { return static_cast<int>(std::clamp<long long>(m, -200, 200)); }


// His morale by a change, with his match values derived again when it moved.
void shake_morale(MATCH_PLAYER& p, int delta)
{
    // The match values are derived again only if change_morale reports a change, which spares the
    // work when morale stayed where it was.
    if (p.change_morale(delta)) p.calculate_match_values(false);
}

}  // namespace

float MATCH_PLAYER::get_distance_to_goal() const { return get_zone_distance(4, attacked_goal_row(side)); }

// The ball_play:: prefix is needed: inside the class the plain name finds this member first and
// hides the function of the same name in the namespace.
bool MATCH_PLAYER::can_see_cell(int column, int row) const { return ball_play::can_see_cell(*this, column, row); }

bool MATCH_PLAYER::can_play_to_cell(int column, int row, bool skill, float reach, float range, int* lanes) const
{
    return ball_play::can_play_to_cell(*this, column, row, skill, reach, range, lanes);
}

bool MATCH_PLAYER::can_play_to_goal() const
{
    const int goal_row = attacked_goal_row(side);
    // On the goal line itself, in columns 3 to 5, he needs no lane to the goal, so the lane test
    // is skipped.
    if (zone_y == goal_row && zone_x >= 3 && zone_x <= 5) return true;
    return can_play_to_cell(4, goal_row, false, 0.0f, 0.0f, nullptr);
}

// Runs on the challenger, with holder as the man he beat. Returns -1 when handle_won_ball fails,
// before possession is taken; 1 when he won it but the ball ran loose; 0 when he keeps it.
// control_ball stops at once on -1 and gives a smaller rating bonus for 1.
int MATCH_PLAYER::win_challenge(MATCH_PLAYER& holder, int kind, int margin, int new_momentum, bool dive, bool booking)
{
    ZEV_MATCH_ENGINE& e = *engine;
    const int own = side & 1;
    const int hx = holder.zone_x;
    const int hy = holder.zone_y;
    // Inside his own area the foul message can replace the kind's own one. The switch is then
    // skipped, so a challenge of kind 1 does not go through handle_won_ball on this path.
    if (in_own_area(*this) && (is_foul_play_kind(kind) || dive || random_number(away_fans_regard) < -10) && random_number(2) == 0) {
        post_pair(challenge_foul_event(kind), *this, &holder);
        if (e.ball_state < 4) {
            const int r = random_number(50);
            const int appeal = (r == 0 || r == 2 || r == 5 || r == 6 || r == 9) ? 8427 : r == 1 ? 8426 : 8424;
            // The appeal is posted for the other side, the one whose player lost the ball, and
            // only while the ball state is below 4.
            e.post(appeal, 255, 1 - own);
        }
    } else {
        switch (kind) {
        case 1:
            if (!handle_won_ball(clamp16(margin))) return -1;
            break;
        case 19:
        case 33:
        case 45: post_pair(8034, *this, &holder); break;
        case 21:
        case 46:
            // 8548 is for a challenger who won although the holder's jumping exceeds his by more
            // than 3 plus a draw.
            post_pair(random_number(6) + ability[ability_jumping] + 3 < holder.ability[ability_jumping] ? 8548 : 8029, *this, &holder);
            break;
        case 34:
        case 44: post_pair(8528, *this, &holder); break;
        case 41: post_pair(8033, *this, &holder); break;
        case 42:
        case 43: post_pair(8036, *this, &holder); break;
        default: break;
        }
    }
    take_possession();
    momentum = static_cast<float>(clamp_ball_control_momentum(new_momentum));
    // Momentum is clamped to 200 just above, so kinds 19, 33 and 45 fall short of their 400 and
    // 250 each time, and the ball runs loose unless its state is 4 or -1. Other kinds keep the
    // ball from 100 up.
    const int threshold = kind == 19 ? 400 : (kind == 33 || kind == 45) ? 250 : 100;
    if (momentum < threshold && e.ball_state != 4 && e.ball_state != -1) {
        e.loose_ball(hx, hy, 1, own, false, false, nullptr);
        if (e.restart_kind == 0) {
            const int work = random_number(10) < tick_work_rate ? 1 : 0;
            const int agile = random_number(10) < tick_agility ? 1 : 0;
            // Passing the work rate and agility draws each takes one off the bound, so it lies
            // between 1 and 3.
            set_busy_ticks(random_number(3 - work - agile));
        } else if (booking) {
            holder.book_for_incident();
        }
        return 1;
    }
    const bool held = e.ball_state == -1;
    // States 0 to 3 fall back to 0, while 4 and -1 stay for the code that runs after this.
    if (e.ball_state >= 0 && e.ball_state <= 3) e.ball_state = 0;
    const int r = own == 0 && !held ? std::min(hy + 3, pitch_rows - 1) : std::max(hy - 3, 0);
    set_facing(hx, hy, 4, r);
    if (kind == 21 || !e.dominance_told[own]) {
        // Remembering the old flag shows whether this very call set it. Only then is the side
        // marked as told, after which only kind 21 still posts for that side.
        const std::uint8_t before = dominating_told;
        post_dominating(kind == 21 ? 21 : kind, &holder);
        if (kind != 21 && !before && dominating_told) e.dominance_told[own] = 1;
    }
    return 0;
}

// Each path returns 0, so a caller has to read the outcome from the engine and the players. A
// whistled foul or a won challenge ends the method early; the last part runs only if he keeps the
// ball.
int MATCH_PLAYER::control_ball(int control, int column, int row)
{
    if (!engine) return 0;
    ZEV_MATCH_ENGINE& e = *engine;
    const int own = side & 1;
    const int goal_row = attacked_goal_row(own);

    // 1. The inputs of the tick.
    const float dist = get_distance_to_goal();
    const int tiredness = tiredness_draw();
    const int d = folded_angle(facing, e.ball_heading);
    const int facing_penalty = control_facing_penalty(facing, e.ball_heading, e.ball_state);
    long long c = control - control_pace_loss(e.ball_flight, e.ground_condition);
    // A negative number or 255 in either coordinate means that no cell was given, and the ball's
    // own cell replaces both.
    if (column < 0 || column == 255 || row < 0 || row == 255) {
        column = e.ball_cell_x;
        row = e.ball_cell_y;
    }

    // 2. Turning with the ball.
    if (d <= 90) {
        // He turns towards the goal he attacks if anticipation times agility beats the draw, or if
        // he is within 2 of the goal, or unchallenged. Otherwise he faces the given cell, except
        // in ball state 4, which leaves his facing alone.
        if (tick_anticipation * tick_agility > random_number(200) || dist < 2.0f || e.is_unchallenged(*this, false)) {
            set_facing(zone_x, zone_y, 4, own == 0 ? std::min(zone_y + 3, pitch_rows - 1) : std::max(zone_y - 3, 0));
        } else if (e.ball_state != 4) {
            set_facing(zone_x, zone_y, column, row);
        }
    }

    // 3. How he deals with it.
    const bool keeper_in_area = is_keeper(*this) && in_own_area(*this);
    const int S92 = person ? person->personal_89[3] : 10;
    const bool attacking_area = in_attacking_area(*this);
    bool breaks = false;
    int kind;
    int base;
    // Kind 37 comes before the choice by ball state. With S92 at 10 the bound is 2100, or 2600 in
    // his own area, and a keeper in his area is exempt.
    if (!keeper_in_area && random_number(100 + 200 * S92 + 500 * (in_own_area(*this) ? 1 : 0)) == 0) {
        kind = 37;
        base = action_value(*this, 37);
    } else if (e.ball_state == 4) {
        // With agility 10 he needs c above 70, and his base then drops by 100. Setting the state
        // to 2 matters later: the header branches test for 4 and are passed over.
        if (!attacking_area && c > 7 * (20 - tick_agility) && !in_attacking_third() && e.is_unchallenged(*this, false)) {
            kind = 12;
            base = static_cast<int>(action_value(*this, 12) + 10 * (tick_agility - 20));
            e.ball_state = 2;
            breaks = true;
        } else {
            // With temper 10, b is 6 at agitation 0 and 11 at 100. The draw against it has a bound
            // of 70, plus 80 for each yellow card and 1500 in the attacking area, which makes kind
            // 46 much rarer there.
            const int b = static_cast<int>((((agitation * 0.01) + 0.75) * temper + 5) * 0.5);
            kind = random_number(b) > random_number(80 * yellow_cards + 1500 * (attacking_area ? 1 : 0) + 70) ? 46 : 21;
            base = action_value(*this, kind);
        }
    } else if (e.ball_state == 2 || e.ball_state == 3) {
        kind = 12;
        if ((zone_y == goal_row && zone_x >= 3 && zone_x <= 5) || can_play_to_cell(4, goal_row, false, 0.0f, 0.0f, nullptr)) {
            // Kind 12 stands unless all three tests pass: very close to goal, a better draw for
            // action 59 than for 12, and a finishing draw that holds against one of 5.
            if (dist < 1.41f && random_number(action_value(*this, 59)) > random_number(action_value(*this, 12)) &&
                random_number(static_cast<int>(ability[ability_finishing])) >= random_number(5))
                kind = 59;
        }
        base = action_value(*this, kind);
    } else {
        kind = 13;
        base = action_value(*this, 13);
    }

    // 4. Score and effort.
    const long long score_ll = static_cast<long long>(random_number(base)) - random_number(tiredness) - random_number(facing_penalty) +
                               random_number(static_cast<int>(std::clamp<long long>(c, -2147483647LL, 2147483647LL)));
    // The score can be negative, when tiredness and the facing penalty outweigh the rest. The sum
    // is made in 64 bits and limited before it is narrowed.
    const int score = static_cast<int>(std::clamp<long long>(score_ll, -2147483647LL, 2147483647LL));
    drain_condition(-1.0f, kind);

    // 5. The referee on his own touch.
    MATCH_OFFICIAL::VERDICT verdict;
    if (e.referee_judge_own_action(*this, kind, verdict)) {
        // A draw of 0 lets play go on with the foul pending. The bound grows with distance, 2 at
        // the goal and 22 at a distance of 4. Otherwise the foul is punished at once and no
        // challenge follows.
        if (random_number(static_cast<int>(dist * 5 + 2)) == 0) {
            e.set_pending_foul(kind, this, nullptr, false, verdict.offence, zone_x, zone_y, verdict.reason, verdict.severity);
        } else {
            const float factor = e.referee_punish_own_action(*this, verdict, false);
            e.whistle_challenge_foul(*this, nullptr, kind, verdict, factor);
            if (e.restart_kind == 5) {
                const int S90 = person ? person->personal_89[1] : 10;
                if (random_number(S90) == 0) shake_morale(*this, -random_number(10));
            }
            add_rating(*this, -25);
            return 0;
        }
    }

    // 6. The challenge.
    e.ball_holder = this;
    // The two counts are the busy ticks for the loser of the duel: the first goes to this player
    // if he is beaten, the second to the challenger if he is.
    int first = 0;
    int second = 0;
    std::int16_t strength = 0;
    std::int8_t ckind = 0;
    bool professional = false;
    // The ball_holder pointer names him only during this call and the injury check, and is cleared
    // before fouls are judged and possession is settled.
    MATCH_PLAYER* D = e.get_opposition_challenge(this, own, kind, first, second, strength, ckind, professional, 0);
    e.check_for_injury(this, kind, D, ckind, false);
    e.ball_holder = nullptr;

    // 7. Fouls in the challenge.
    if (D) {
        MATCH_PLAYER& ch = *D;
        bool booking = false;
        bool dive = false;
        // Returns true only when the foul is whistled, which ends control_ball. No offence and a
        // deferred foul both give false, and the duel goes on. Only the challenger's turn writes
        // dive, and only the other turn can set booking.
        auto judge = [&](MATCH_PLAYER& fouler, MATCH_PLAYER& fouled, int fkind, bool challenger) {
            MATCH_OFFICIAL::VERDICT v;
            const int offence = e.referee_judge_challenge(fouler, &fouled, fkind, kind, v);
            if (challenger) dive = v.exaggerated;
            if (e.watched && in_own_area(fouler) && (is_foul_play_kind(fkind) || v.exaggerated || random_number(fouler.away_fans_regard) < -10) &&
                random_number(3) < 2)
                fouler.post_pair(8552, fouler, nullptr);
            if (offence == offence_none) return false;
            const bool deferred = challenger ? (!professional && random_number(30) == 0) : random_number(10) == 0;
            if (deferred) {
                // Read before set_pending_foul, so that it tells of a foul that was already
                // waiting and not of the one being recorded now.
                const bool advantage = e.is_foul_pending();
                e.set_pending_foul(fkind, &fouler, &fouled, challenger && professional, offence, fouled.zone_x, fouled.zone_y, v.reason, v.severity);
                if (!challenger && v.exaggerated && (in_attacking_area(*this) || advantage)) booking = true;
                return false;
            }
            const float factor = e.referee_punish_foul(fouler, &fouled, v, challenger && professional, false);
            e.whistle_challenge_foul(fouler, &fouled, fkind, v, factor);
            add_rating(fouler, -25);
            return true;
        };
        // The challenger is judged whenever his strength reaches the score, and on a draw of 0
        // even when it doesn't. The test on the other man mirrors this, so both can be judged in
        // one duel.
        if (!(strength < score && random_number(5) != 0)) {
            if (judge(ch, *this, ckind, true)) return 0;
        }
        if (e.restart_kind == 0 && (strength < score || random_number(5) == 0)) {
            if (judge(*this, ch, kind, false)) return 0;
        }
        ch.action_kind = ckind;
        if (e.ball_state != 4) {
            // The counters are bytes, so they stop at 255 instead of wrapping round to 0.
            if (ch.stats[stat_challenges] < 255) ++ch.stats[stat_challenges];
            // The charge for trying, repaid by winning: a clean win on the ground brings a back
            // 200 + 200 - 70 = 330 and a central forward 200 + 400 - 70 = 530. A beaten challenger
            // keeps the loss.
            add_rating(ch, is_wide_midfielder(ch.get_position_code()) ? -59 : -70);
        }

        // 8. The challenger wins.
        if (strength >= score) {
            const bool aerial = e.ball_state == 4;
            // A lead of 350 over the score gives momentum 150, enough for most kinds to keep the
            // ball; a lead of 250 gives 50 and the ball runs loose. A tie counts as a win for the
            // challenger.
            const int won = ch.win_challenge(*this, ckind, strength - score, strength - score - 200, dive, booking);
            if (won < 0) return 0;
            const bool failed = won == 1;
            add_rating(ch, failed ? 120 : 200);
            add_busy_ticks(first);
            if (aerial) {
                ch.action_kind = 123;
                if (ch.stats[stat_headers] < 255) ++ch.stats[stat_headers];
                if (ch.stats[stat_headers_won] < 255) ++ch.stats[stat_headers_won];
                add_rating(ch, 40);
                if (stats[stat_headers] < 255) ++stats[stat_headers];
                add_rating(*this, -10);
            } else {
                if (ch.stats[stat_challenges_won] < 255) ++ch.stats[stat_challenges_won];
                const int bonus = failed ? 120 : 200;
                add_rating(ch, is_back(ch.get_position_code()) ? bonus : 2 * bonus);
            }
            // The goal meant here is the one the challenger defends. The large bonus also requires
            // that the beaten player stood at that goal or had a way to play to it.
            const bool near_goal = ch.get_zone_distance(4, attacked_goal_row(1 - (ch.side & 1))) <= 1.0f || e.is_at_last_line(ch);
            if (near_goal && ((zone_y == goal_row && zone_x >= 3 && zone_x <= 5) || can_play_to_cell(4, goal_row, false, 0.0f, 0.0f, nullptr))) {
                add_rating(ch, 300);
                std::uint8_t& decisive = ch.stats[aerial ? stat_threatening_headers : stat_decisive_challenges];
                if (decisive < 255) ++decisive;
                if (random_number(30 * ch.morale + 70) == 0) shake_morale(ch, random_number(aerial ? 2 : 3));
            }
            if (failed && random_number(7) == 0) e.post(match_event::move_1, ch.event_number(), ch.side & 1);
            feel_the_crowd();
            return 0;
        }
    }

    // 9. He keeps the ball.
    take_possession();
    add_rating(*this, 4);
    action_kind = static_cast<std::int16_t>(kind);
    // A score of 55 adds 10 and a negative one takes away. The 2LL makes the product 64-bit, so a
    // large score can't overflow.
    const int tally = static_cast<int>(score * 2LL / 11);
    e.build_up_value += tally;
    e.move_value += tally;
    if (D) D->add_busy_ticks(second);
    if (e.ball_state == 4 && D) {
        MATCH_PLAYER& ch = *D;
        const float mine = ability[ability_jumping];
        const float theirs = ch.ability[ability_jumping];
        int event;
        // The messages follow the jumping gap from this player's side: 8548 if he kept the ball
        // against a clearly better jumper, 8651 if he was clearly better than an outfield
        // challenger. A keeper as challenger mostly gives 8527.
        if (random_number(3) + mine + 3 < theirs) {
            event = 8548;
        } else if (!is_keeper(ch) && random_number(3) + theirs + 5 < mine) {
            event = 8651;
        } else if (is_keeper(ch) && random_number(5) != 0) {
            event = 8527;
        } else {
            event = 8029;
        }
        post_pair(event, *this, &ch);
        action_kind = 123;
        if (ch.stats[stat_headers] < 255) ++ch.stats[stat_headers];
        add_rating(ch, is_keeper(ch) ? -600 : -10);
        add_rating(*this, 40);
        if (stats[stat_headers] < 255) ++stats[stat_headers];
        if (stats[stat_headers_won] < 255) ++stats[stat_headers_won];
        const int ch_goal = attacked_goal_row(1 - (ch.side & 1));
        const bool near_goal = ch.get_zone_distance(4, ch_goal) <= 1.0f || e.is_at_last_line(ch);
        if (near_goal && ((zone_y == goal_row && zone_x >= 3 && zone_x <= 5) || can_play_to_cell(4, goal_row, false, 0.0f, 0.0f, nullptr))) {
            add_rating(*this, 300);
            if (stats[stat_threatening_headers] < 255) ++stats[stat_threatening_headers];
            if (random_number(30 * morale + 70) == 0) shake_morale(*this, random_number(2));
        }
    } else if (breaks) {
        e.post(match_event::control_558, event_number(), own);
    } else if (e.pass_receiver == this && e.ball_state < 2 && !((zone_y == 0 || zone_y == pitch_rows - 1) && std::abs(zone_x - 4) > 1)) {
        int event = 8007;
        if (c < -500) {
            event = 8652;
        } else if (in_own_third() && random_number(2) == 0) {
            event = 8667;
        } else if (in_own_half() && random_number(2) == 0) {
            event = 8668;
        }
        e.post(event, event_number(), own);
    }
    // Momentum 50 with score 300 against strength 100 gives 50 + 300 - 100 - 200 = 50. Without a
    // challenger nothing is taken off for strength.
    momentum = static_cast<float>(clamp_ball_control_momentum(static_cast<long long>(momentum) + score - (D ? strength : 0) - 200));
    if (random_number(static_cast<int>(momentum)) >= random_number(200)) {
        if (e.ball_state < 4) {
            e.quick_move = 1;
            e.build_up_value += 100;
            e.move_value += 100;
        }
        take_turn();
    }
    feel_the_crowd();
    return 0;
}

bool MATCH_PLAYER::feel_the_crowd()
{
    if (!engine || in_attacking_area(*this) || random_number(away_fans_regard) >= -10) return false;
    const int S93 = person ? person->personal_89[4] : 10;
    // With S93 at 10 the first jeer lifts a calm player to 30, the next to 31.5, and so on by 5
    // percent up to 100.
    agitation = std::min(100.0f, std::max(1.05f * agitation, static_cast<float>(50 - 2 * S93)));
    engine->post(match_event::crowd_jeers, 255, 1 - (side & 1));
    return true;
}
