// Challenges for the ball: who of the defending side in the ball's cell challenges an attacking action,
// how, and how hard.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/random.h"
#include "base/report.h"
#include "code/database/people_order.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/match/match_event_ids.h"

namespace {

// Decides who contests the ball and what follows. get_opposition_challenge walks the defenders
// listed in the ball's cell, rolls whether each gets in, picks a kind of challenge and asks
// get_challenge_strength how hard it is, keeping the strongest. resolve_ball_contest runs that
// search once per side for a loose ball, has the referee judge both contenders, then hands the
// ball to the winner. The search reads the ball's position from the engine, so the contest moves
// ball_cell_x and ball_cell_y before calling it. Whistled fouls go through whistle_contest_foul,
// which posts the events and places the restart.
int action_value(const MATCH_PLAYER& p, int kind) { return kind >= 0 && kind < 63 ? p.action_values[kind] : 0; }

bool is_keeper(const MATCH_PLAYER& p) { return p.get_position_code() == 0x1; }

bool in_own_area(const MATCH_PLAYER& p) { return p.in_penalty_area(p.side & 1); }

}  // namespace

// True within distance 1 of column 4 on his own goal row, whoever else is back there. Elsewhere it
// depends on the engine's last_defender entry for his side, so that entry must be current. Without
// an engine the answer is false.
bool MATCH_PLAYER::is_last_defender() const
{
    if (!engine) return false;
    const int own = side & 1;
    if (get_zone_distance(4, own == 0 ? 0 : pitch_rows - 1) <= 1.0f) return true;
    return engine->last_defender[own] == this;
}

// The kind is both input and output: a goalkeeper in his own area or a weak attempt can have it
// replaced, so callers must read it again afterwards. The two adjustments are reset first and stay
// 0 on the early returns.
int MATCH_PLAYER::get_challenge_strength(std::int8_t& kind, int& first, int& second)
{
    first = second = 0;
    if (!engine) return 0;
    const ZEV_MATCH_ENGINE& e = *engine;
    const int own = side & 1;
    if (kind != 21 && kind != 37 && !in_own_area(*this)) {
        const float far = get_zone_distance(4, own == 0 ? 0 : pitch_rows - 1);
        // The further he is from his own goal, the larger the second draw tends to be and the
        // likelier he backs out with -20. Aggression works against that. Kinds 21 and 37, and
        // players in their own area, skip this test.
        if (random_number(static_cast<int>(ability[ability_aggression] + 2)) < random_number(static_cast<int>(2 * far))) return -20;
    }
    if (!e.ball_holder && kind != 21 && kind != 37 && !is_foul_play_kind(kind)) {
        debug_text("MATCH_PLAYER::get_challenge_strength - kind %d on a loose ball", static_cast<int>(kind));
        FATAL_ERROR();
        return 0;
    }
    const int m = e.ball_holder == this ? static_cast<int>(momentum) : 0;
    int w = 0;
    int hc = 0;
    if (!e.ball_holder) {
        int a = std::abs(facing - e.ball_heading) % 360;
        if (a > 180) a = 360 - a;
        // Facing the same way as the ball gives the largest possible deduction, facing straight
        // against it gives none. With an angle of 90 and ball_state 2 the draw is below 180 / 3 =
        // 60. The fallback divisor of 1 avoids dividing by zero from ball_state 5 up.
        w = random_number((360 - 2 * a) / (e.ball_state < 5 ? 5 - e.ball_state : 1));
        const int h = e.ball_height - 1;
        // The cube makes height costly very quickly: ball_height 1 costs 0, 2 costs 20 and 3 costs
        // 160, while 0 gives 20 back. Only kinds 12 and 21 subtract hc and w.
        hc = h * h * h * 20;
    }
    const int t = tiredness_draw();
    int strength = 0;
    if (is_keeper(*this) && in_own_area(*this)) {
        // A goalkeeper in his own area uses his own kinds whatever was asked for, and the value is
        // then looked up under the new kind.
        kind = static_cast<std::int8_t>(e.ball_state == 4 ? 1 : 41);
        strength = action_value(*this, kind) - t - m;
    } else {
        const int h = -t - m;
        switch (kind) {
        case 12:
        case 21: strength = h + action_value(*this, kind) - hc - w; break;
        case 19:
        case 33:
        case 34:
            strength = h + action_value(*this, kind);
            // Half the weak attempts below 2 turn into kind 45, and the strength is worked out
            // again from that kind's value.
            if (strength < 2 && random_number(2) != 0) {
                kind = 45;
                strength = h + action_value(*this, 45);
            }
            break;
        case 37: strength = action_value(*this, 37) - m; break;
        case 42:
        case 43:
        case 44:
        case 45:
        case 46:
        case 47: strength = h + action_value(*this, kind); break;
        case 49:
        case 50: strength = action_value(*this, kind) - m; break;
        default: strength = 0; break;
        }
    }
    // Runs on the kind as it stands after any replacement above. The second figure is what
    // resolve_ball_contest gives the beaten player as busy ticks.
    switch (kind) {
    case 1: first = 1, second = random_number(2) + 2; break;
    case 12: break;
    case 19:
    case 33:
    case 45: first = 2, second = 2; break;
    case 21: first = 1, second = 2; break;
    case 34: first = random_number(2) + 1, second = 2; break;
    case 36:
    case 37:
    case 43: second = 2; break;
    case 41: first = 1, second = random_number(2) + 2; break;
    case 42:
    case 46: first = random_number(2), second = 2; break;
    case 44: first = 5, second = 2; break;
    case 47: first = random_number(4) + 1, second = 2; break;
    case 49: first = random_number(4) + 1; break;
    case 50: first = random_number(2) + 1, second = 2; break;
    default: REPORT_ERROR(); break;
    }
    return strength;
}

// Returns nullptr when nobody gets in. A given attacker overrides attacking_side; without one, the
// parameter decides. The adjustments, strength and kind are written only when a player is
// returned, so callers must test the result before reading them.
MATCH_PLAYER* ZEV_MATCH_ENGINE::get_opposition_challenge(MATCH_PLAYER* attacker, int attacking_side, int attack_type,
                                                        int& first_adjustment, int& second_adjustment, std::int16_t& strength,
                                                        std::int8_t& kind, bool& professional, int flag)
{
    professional = false;
    if (attacker) attacking_side = attacker->side & 1;
    attacking_side &= 1;
    if (ball_state == -1 && attacker && (attacker == side_keeper[0] || attacker == side_keeper[1])) return nullptr;
    const int bx = ball_cell_x;
    const int by = ball_cell_y;
    if (!is_on_grid(bx, by)) return nullptr;
    const int goal_row = attacking_side == 0 ? pitch_rows - 1 : 0;
    const int rows = std::abs(goal_row - by);
    const int columns = std::abs(bx - 4);
    // Turns distance into a steeply growing cost. A distance of 3 becomes 3.5, then 1.75 + 3.0625
    // + 1 = 5.81, while 0 stays at 0.5. Offsets beyond 11 rows or 8 columns skip the distance call
    // and count as 1000.
    double g = (rows <= 11 && columns <= 8 ? get_cell_distance(bx, by, 4, goal_row) : 1000.0) + 0.5;
    if (g > 1) g = g / 2 + (g / 2) * (g / 2) + 1;

    const int defending = 1 - attacking_side;
    const ZONE_LIST& cell = zone_table[bx][by][defending];
    const bool attacker_keeper = attacker && attacker->get_position_code() == 0x1;
    const std::uint32_t side_word = formations[defending].get_team_instructions();
    MATCH_PLAYER* best = nullptr;
    int best_strength = 0;
    std::int8_t best_kind = 0;
    int best_first = 0;
    int best_second = 0;
    bool clear_run_checked = false;
    int ahead = 1;
    for (int k = 0; k < cell.count && k < 11; ++k) {
        MATCH_PLAYER* listed = cell.players[k];
        if (!listed) {
            FATAL_ERROR();
            continue;
        }
        MATCH_PLAYER& p = *listed;
        if (!p.on_pitch() || p.busy_ticks >= 2) continue;
        const bool keeper = is_keeper(p);
        const int decisions = p.tick_decisions;
        const float aggression = p.ability[ability_aggression];

        // His weight: how keen he is to get in.
        double w;
        // In ball_state 4 instructions are ignored. Otherwise bit 0x200 in his own instructions
        // hands the choice to the team's word; without it his own bits choose between 0.5, 4 and
        // 2.
        if (ball_state == 4) {
            w = 3.5;
        } else {
            const std::uint64_t own = p.get_player_instructions();
            if (own & 0x200) {
                w = (side_word & 0x20) ? 0.5 : (side_word & 0x40) ? 4.0 : 2.0;
            } else {
                w = (own & 0x800) ? 0.5 : (own & 0x1000) ? 4.0 : 2.0;
            }
        }
        // With the formula above, g passes 5 at a distance of roughly 2.6, so beyond that his
        // keenness drops to a twentieth.
        if (g > 5) w *= 0.05;
        if (attacker) {
            if (p.marking_target == attacker) w *= 2.25;
            if (ball_state < 4) {
                const int d1 = random_number(30 - decisions);
                const int d2 = random_number(30 - decisions);
                // Better decisions narrow both draws and so the luck. At 20 each draw is 0 to 9,
                // so chance moves m by at most 54 either way, or 13.5 per cent of the weight. The
                // attacker's momentum is added on top.
                const std::int16_t m = static_cast<std::int16_t>(static_cast<int>(attacker->momentum) + 6 * (d2 - d1));
                w *= 1 + 0.0025 * m;
            }
        }
        // Bookings make a good decision maker careful. With aggression 10 the factor is 1.25
        // unbooked, but with one yellow card and decisions 15 it is 0.0375 * 10 + 0.5 = 0.875.
        w *= (0.075 - 0.0025 * p.yellow_cards * decisions) * aggression + 0.5;
        // The square punishes tiredness: condition 10000 keeps the full weight, 8000 keeps 0.64 of
        // it. Goalkeepers are exempt.
        if (!keeper) w *= static_cast<double>(p.condition) * p.condition / 100000000.0;
        if (situation[defending] == 5) w /= 4;
        // The floor keeps the weight positive, which the division in scaled needs because the
        // booking factor can go below zero.
        w = std::max(w, 0.05);

        // Whether he gets in at all, and the kinds open to him.
        const bool bit = (p.action_kind & 0x100) != 0;
        const int t = p.tick_positioning + p.tick_work_rate;
        // A keener player draws from a smaller range and so falls below the t - g limit more
        // often. A bound of 20 gives draws below 10 at weight 2 and below 40 at weight 0.5.
        auto scaled = [&](int bound) { return random_number(static_cast<int>(bound / w)); };
        auto draw_codes = [](int& j, int& alternative) {
            static constexpr int drawn[4] = {42, 45, 43, 46};
            j = drawn[random_number(4)];
            alternative = 44;
        };
        // K is the ordinary kind, J the one taken when his heat beats his restraint, and P a rarer
        // one drawn against the square of his heat. A P of 255 means there is no such option.
        int K = 0;
        int J = 0;
        int P = 0;
        bool in = false;
        switch (attack_type) {
        case 12:
        case 13:
        case 14:
            in = scaled(attacker_keeper ? 3 : bit ? 10 : 20) < t - g;
            K = 34;
            if (in) draw_codes(J, P);
            break;
        case 15:
        case 16:
        case 103:
            in = scaled(attacker_keeper ? 3 : bit ? 5 : 10) < t - g;
            K = 33;
            if (in) draw_codes(J, P);
            break;
        case 17:
        case 18: {
            // The attacker's pace is added to the draw and makes him harder to reach, while the
            // distance cost is halved for these two attack types.
            const int pace = attacker ? attacker->tick_pace : 0;
            if (keeper) {
                if (best || cell.count > 1) {
                    in = scaled(12) + pace < t - g / 2;
                } else if (p.zone_x == 4 && p.zone_y == (defending == 0 ? 0 : pitch_rows - 1)) {
                    in = scaled(2) + pace < t - g / 2;
                } else {
                    in = true;
                }
            } else {
                const int bound = flag ? 2 : attacker_keeper ? 3 : attack_type == 17 ? (bit ? 8 : 12) : (bit ? 4 : 8);
                in = scaled(bound) + pace < t - g / 2;
            }
            K = 19;
            if (in) draw_codes(J, P);
            break;
        }
        case 21:
        case 37:
        case 46:
        case 56: {
            int bound;
            bool at_once = false;
            if (keeper) {
                const int n = cell.count;
                const int b = p.zone_x == 4 && (p.zone_y == 0 || p.zone_y == pitch_rows - 1) ? 10 : 3;
                // The fifth power keeps a goalkeeper out of a crowd. With decisions 10 and b at 3,
                // one listed player gives a bound of 13 and three give 2433.
                bound = static_cast<int>(std::pow(n, 5) * decisions + b);
            } else {
                const int s = random_number(g < 2 ? 100 : 10);
                // Close to goal the draw is out of 100 instead of 10, so an outfield player
                // usually goes straight in. His weight w plays no part for these attack types.
                at_once = s > g;
                bound = bit || attacker_keeper ? 1 : 3;
            }
            in = at_once || random_number(static_cast<int>(2 * p.ability[ability_jumping])) + p.tick_positioning > random_number(bound);
            K = 21;
            J = 46;
            P = random_number(5) == 0 ? 47 : 255;
            break;
        }
        case 59:
            in = scaled(attacker_keeper ? 3 : bit ? 20 : 60) < t - g;
            K = 12, J = 50, P = 50;
            break;
        case 108: {
            int bound = attacker_keeper ? 10 : bit ? 500 : 1000;
            // Columns 2 to 6 in the rows nearest the attacked goal add 1300, which makes a
            // challenge there much rarer. At weight 2 a bound of 2300 means a draw below 1150.
            if (bx >= 2 && bx <= 6 && (attacking_side == 0 ? by >= 10 : by <= 1)) bound += 1300;
            in = scaled(bound) < (10.5 - g) * aggression + t && ball_state <= 3;
            K = 34;
            if (in) draw_codes(J, P);
            break;
        }
        case 109:
            // Outside his own area a goalkeeper gets in without a draw. Inside it a shootout sets
            // the bound first, and only then does the flag matter.
            if (keeper) {
                in = !in_own_area(p) || scaled(shootout_state != 0 ? 5 : flag == 0 ? 30 : 6) < t - g;
            } else if (flag == 0) {
                in = scaled(bit ? 2 : 4) < t - g;
            } else {
                in = p.tick_anticipation != 0 || scaled(2) < t - g;
            }
            if (!in) break;
            if (ball_state > 1) {
                K = 12, J = 46, P = 46;
            } else {
                K = 34;
                draw_codes(J, P);
            }
            break;
        default:
            debug_text("ZEV_MATCH_ENGINE::get_opposition_challenge - Unknown attack type %ld", static_cast<long>(attack_type));
            REPORT_ERROR();
            break;
        }
        if (!in) continue;

        // A clear run on goal makes any foul a professional one.
        if (!clear_run_checked && attacker && attack_type != 59 && attack_type != 21) {
            // Worked out once, for the first defender who gets in. The professional mark and the
            // count of team-mates ahead then hold for the defenders after him in the list.
            clear_run_checked = true;
            const int run = get_clear_run_value(*attacker);
            ahead = 0;
            for (int n = 0; n < squad_size; ++n) {
                const MATCH_PLAYER& mate = player(attacking_side, n);
                if (&mate != attacker && mate.on_pitch() && (attacking_side == 0 ? mate.zone_y > attacker->zone_y : mate.zone_y < attacker->zone_y))
                    ++ahead;
            }
            if (run != 0) {
                professional = true;
            } else {
                const MATCH_PLAYER* last = last_defender[defending];
                // With no last defender recorded, the stand-by rows -1 and 12 let any row pass as
                // the deepest. Even then it takes a draw, nobody ahead of the attacker, and a
                // position that is not wide in his own third.
                const bool deepest = defending == 1 ? p.zone_y >= (last ? last->zone_y : -1) : p.zone_y <= (last ? last->zone_y : 12);
                if (((deepest && random_number(10) == 0) || (get_slot_position_code(p) == 0x1 && random_number(2) == 0)) && ahead == 0 &&
                    !((p.zone_x <= 1 || p.zone_x >= 7) && p.in_own_third()))
                    professional = true;
            }
        }

        // His heat towards the attacker.
        int X = random_number(attacker ? p.get_incident_value(attacker) : p.get_incident_value(nullptr));
        // An unbooked defender may get extra heat of 0 to 9 against a highly rated or well-known
        // attacker outside the attacking third. Unless his decisions are 0, this also rules out
        // kind P.
        if (attacker && !attacker->in_attacking_third() && !professional && p.yellow_cards == 0 &&
            random_number(12) < random_number(static_cast<int>(aggression)) &&
            (attacker->match_rating > random_number(1000) + 7500 ||
             random_number(10000) < get_staff_reputation_for_viewer(attacker->person, p.person, 0))) {
            X += random_number(10);
            if (decisions != 0) P = 255;
        }

        // The kind of his challenge.
        const int own_area = in_own_area(p) ? 1 : 0;
        const int S = p.person ? p.person->personal_89[3] : 10;
        const int prof = professional ? 1 : 0;
        std::int8_t chosen;
        // With S at 10 this is one chance in 2250 outside his own area and one in 3750 inside it.
        if (attack_type == 21 && random_number(200 * S + 1500 * own_area + 250) == 0) {
            chosen = 37;
        } else {
            const int y = decisions;
            // Z is the restraint that keeps him from kind J. With decisions 10, one yellow card
            // and his own area, Z is 15 + 140 = 155 and X must beat a draw below 3895; with
            // nothing holding him back the draw is below 20.
            const int Z = p.yellow_cards * (y + 5) + own_area * 14 * y + 20 * y * prof;
            if (random_number(25 * Z + 20) < X) {
                chosen = static_cast<std::int8_t>(J);
            } else if (P == 255 || random_number((own_area * (y + 10) + 10) * 500 + 80 * y * (S + 100) * prof) >= X * X) {
                if (professional && !keeper && g >= 2 && ball_state != 4 && y != 0) continue;  // he holds off
                chosen = static_cast<std::int8_t>(K);
            } else {
                chosen = static_cast<std::int8_t>(P);
            }
        }

        // How hard.
        int first = 0;
        int second = 0;
        // The call may change chosen, so the tests against 41 below have to come after it: a
        // goalkeeper turned to that kind gets no pace bonus.
        int value = random_number(p.get_challenge_strength(chosen, first, second));
        if (attack_type == 17 && chosen != 41) value += random_number(static_cast<int>(p.tick_pace * p.ability[ability_acceleration]));
        if (attack_type == 18 && chosen != 41) value += p.tick_pace * p.tick_pace;
        // A challenge worth nothing is dropped outside his own area, unless his decisions are 0
        // and his work rate wins a draw out of 100.
        if (!(value > 0 || own_area || (decisions == 0 && random_number(100) < p.tick_work_rate))) continue;
        // On equal values the player listed first keeps his place.
        if (!best || value > best_strength) {
            best = &p;
            best_strength = value;
            best_kind = chosen;
            best_first = first;
            best_second = second;
        }
    }
    if (!best) return nullptr;
    // Only the chosen challenger pays in condition; those who were beaten to it lose nothing here.
    best->drain_condition(-1.0f, best_kind);
    first_adjustment = best_first;
    second_adjustment = best_second;
    strength = static_cast<std::int16_t>(std::clamp(best_strength, -32768, 32767));
    kind = best_kind;
    return best;
}

namespace {

// Event 8168 is also the one used when nobody was fouled, so whistle_contest_foul posts it without
// an offended player, even for kind 37.
int contest_foul_event(int kind)
{
    switch (kind) {
    case 1: return 8177;
    case 12: return 8180;
    case 21: return 8176;
    case 46: return 8179;
    case 37: return 8168;
    default: return 8169;
    }
}

// The player's distance to the goal he attacks.
float distance_to_goal(const MATCH_PLAYER& p) { return p.get_zone_distance(4, (p.side & 1) == 0 ? pitch_rows - 1 : 0); }

}  // namespace

// Carries out a foul already judged and punished. The card is chosen before the restart because
// place_foul_restart needs to know about it, and the returned penalty decides whether a free kick
// is posted.
void ZEV_MATCH_ENGINE::whistle_contest_foul(MATCH_PLAYER& offender, MATCH_PLAYER* offended, int kind, const MATCH_OFFICIAL::VERDICT& verdict,
                                            float factor, int column, int row)
{
    const int side = offender.side & 1;
    const int other = 1 - side;
    const int o = verdict.offence;
    const int v = verdict.severity;
    const int foul = offended ? contest_foul_event(kind) : 8168;
    if (foul == 8168 || !offended) {
        post(foul, offender.event_number(), side);
    } else {
        post(foul, offender.event_number(), side, offended->event_number(), offended->side & 1);
    }
    const int card = whistle_card_event(o, v, offended != nullptr);
    const bool penalty = place_foul_restart(offender, offended, o, card != 0, column, row);
    if (card) {
        if (random_number(4) == 0) {
            if (random_number(v) > random_number(20)) post(match_event::whistle_437, 0, 0);
            post(match_event::whistle_457, offender.event_number(), side);
        }
        post(card, offender.event_number(), side);
    }
    // A range test, so it depends on the dismissal offences staying next to each other in the
    // enumeration.
    const bool dismissed = o >= offence_second_booking && o <= offence_own_action_red;
    if (dismissed) send_off(offender, false);
    if (!penalty) post(match_event::free_kick, -1, other);
    // Foul play stops here and skips the dissent events, the spreading agitation and the
    // offender's reaction below.
    if (is_foul_play_kind(kind)) return;
    if (random_number(9) == 0) {
        post(match_event::whistle_415, -1, side);
        if (random_number(3) == 0) post(match_event::whistle_416, -1, side);
        if (dismissed || penalty) {
            offender.stats[stat_incident] = 1;
            if (random_number(7) == 0) post(match_event::whistle_409, -1, side);
        }
    }
    spread_agitation(offender, factor);
    offender.react_to_incident(false);
}

// Returns the player who comes away with the ball, or nullptr when it left the grid, fell loose,
// was spilled by a goalkeeper or play was whistled.
MATCH_PLAYER* ZEV_MATCH_ENGINE::resolve_ball_contest(int column, int row)
{
    if (!is_on_grid(column, row)) {
        ball_out_of_play(last_touch_side);
        return nullptr;
    }
    struct CONTENDER {
        MATCH_PLAYER* p = nullptr;
        int strength = 0;
        std::int8_t kind = 0;
        bool professional = false;
        int first = 0;
        int second = 0;
    };
    const std::int8_t keep_x = ball_cell_x;
    const std::int8_t keep_y = ball_cell_y;
    // The search reads the ball's cell from the engine, so the contested cell is put there for
    // both calls and the old one is restored afterwards.
    ball_cell_x = static_cast<std::int8_t>(column);
    ball_cell_y = static_cast<std::int8_t>(row);
    CONTENDER c[2];
    for (int side = 0; side < 2; ++side) {
        std::int16_t s = 0;
        c[side].p = get_opposition_challenge(nullptr, 1 - side, 21, c[side].first, c[side].second, s, c[side].kind, c[side].professional, 0);
        if (!c[side].p) continue;
        int f = std::abs(c[side].p->facing - ball_heading) % 360;
        if (f > 180) f = 360 - f;
        // Facing against the ball's path costs nothing and facing along it costs 360. A strength
        // of 100 at an angle of 135 becomes 100 + 270 - 360 = 10.
        c[side].strength = s + 2 * f - 360;
    }
    ball_cell_x = keep_x;
    ball_cell_y = keep_y;
    // A tie goes to side 1. An absent contender counts as 0, so a lone player with a negative
    // strength does not win and the ball drops loose.
    const int w_side = c[0].strength > c[1].strength ? 0 : 1;
    CONTENDER& W = c[w_side];
    CONTENDER& L = c[1 - w_side];
    if (!W.p) {
        ball_cell_x = static_cast<std::int8_t>(column);
        ball_cell_y = static_cast<std::int8_t>(row);
        last_passer = nullptr;
        return nullptr;
    }
    MATCH_PLAYER& w = *W.p;
    check_for_injury(&w, W.kind, L.p, L.kind, false);

    // Each side's challenge judged: whistled, left to the advantage, or nothing.
    auto judge = [&](CONTENDER& offender, MATCH_PLAYER* offended) {
        MATCH_PLAYER& p = *offender.p;
        MATCH_OFFICIAL::VERDICT verdict;
        if (offended) {
            if (referee.judge_challenge(p, offended, offender.kind, 255, verdict) != offence_none) {
                if (watched && p.in_penalty_area(p.side & 1) &&
                    (is_foul_play_kind(offender.kind) || verdict.exaggerated || random_number(p.away_fans_regard) < -10) && random_number(3) < 2)
                    post(match_event::move_552, p.event_number(), p.side & 1);
                // The advantage is likelier near the goal the offender attacks: one in 2 at
                // distance 0, one in 32 at distance 3. Professional fouls are not left pending.
                if (!offender.professional && random_number(static_cast<int>(10 * distance_to_goal(p) + 2)) == 0) {
                    set_pending_foul(offender.kind, &p, offended, false, verdict.offence, column, row, verdict.reason, verdict.severity);
                    return false;
                }
                const float factor = referee.punish_foul(p, offended, verdict, offender.professional, false);
                whistle_contest_foul(p, offended, offender.kind, verdict, factor, column, row);
                return true;
            }
        }
        if (referee.judge_own_action(p, offender.kind, verdict)) {
            if (random_number(10) == 0) {
                set_pending_foul(offender.kind, &p, nullptr, false, verdict.offence, column, row, verdict.reason, verdict.severity);
                return false;
            }
            const float factor = referee.punish_own_action(p, verdict, false);
            whistle_contest_foul(p, nullptr, offender.kind, verdict, factor, column, row);
            return true;
        }
        return false;
    };
    if (L.p) {
        w.match_rating = static_cast<std::int16_t>(w.match_rating + 4);
        // The loser is judged only if the winner's challenge was not whistled, so at most one
        // whistle comes out of a contest.
        if (judge(W, L.p) || judge(L, &w)) return nullptr;
    } else if (judge(W, nullptr)) {
        return nullptr;
    }

    // W wins the ball.
    ball_cell_x = static_cast<std::int8_t>(column);
    ball_cell_y = static_cast<std::int8_t>(row);
    if (W.kind == 1) {
        // The goalkeeper's claim: held, or spilled loose.
        const int margin = L.p ? W.strength - L.strength : W.strength + 17;
        if (!w.handle_won_ball(static_cast<std::int16_t>(std::clamp(margin, -32768, 32767)))) return nullptr;
    } else if (L.p) {
        MATCH_PLAYER& l = *L.p;
        // The first event needs the loser to out-jump the winner by more than 3 plus a draw of 0
        // to 5. A beaten goalkeeper gets the second four times in five.
        const int event = random_number(6) + w.ability[ability_jumping] + 3 < l.ability[ability_jumping] ? 8548
                          : (l.get_position_code() == 0x1 && random_number(5) != 0) ? 8527
                                                                                   : 8029;
        post(event, w.event_number(), w_side, l.event_number(), l.side & 1);
        ++w.stats[stat_headers];
        ++w.stats[stat_headers_won];
        ++l.stats[stat_headers];
        w.match_rating = static_cast<std::int16_t>(w.match_rating + 40);
        l.match_rating = static_cast<std::int16_t>(l.match_rating - (l.get_position_code() == 0x1 ? 600 : 10));
        // A header won as the last man, or at his own goal, is a decisive one.
        if (w.is_last_defender()) {
            // The cap stops the rating from wrapping when it is stored back in 16 bits.
            w.match_rating = static_cast<std::int16_t>(std::min(w.match_rating + 300, 32767));
            if (w.stats[stat_threatening_headers] < 255) ++w.stats[stat_threatening_headers];
        }
    }
    w.action_kind = W.kind;
    const int goal_row = w_side == 0 ? pitch_rows - 1 : 0;
    if (random_number(200) >= static_cast<int>(w.tick_anticipation * w.tick_agility) && w.get_zone_distance(4, goal_row) >= 2.0f &&
        !is_unchallenged(w, false)) {
        // A negative delayed column or row means none is set, and the ball's own cell stands in
        // for it.
        const int tx = delayed_column < 0 ? column : delayed_column;
        const int ty = delayed_row < 0 ? row : delayed_row;
        w.set_facing(column, row, tx, ty);
    } else {
        // Faces column 4 three rows further on, held at the goal row: side 0 in row 5 looks to row
        // 8, and from row 9 up to the last row.
        const int ty = w_side == 0 ? (row >= 9 ? pitch_rows - 1 : row + 3) : (row <= 3 ? 0 : row - 3);
        w.set_facing(column, row, 4, ty);
    }
    if (w.zone_x != column || w.zone_y != row) w.set_zone(column, row);
    w.take_possession();
    // Starts from a deficit of 225, so only a clear win gives positive momentum: 150 against -100
    // leaves 25, while 150 against nobody leaves -75.
    w.momentum = static_cast<float>(std::clamp(W.strength - L.strength - 225, -200, 200));
    if (L.p) L.p->add_busy_ticks(W.second);
    // Comes last because his turn should start with the ball, cell, facing and momentum already
    // his.
    w.take_turn();
    return &w;
}
