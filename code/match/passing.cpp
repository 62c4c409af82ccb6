// Passing and clearing: the pass valued, blocked, misdirected, rated and told, the ball's new height, pace
// and heading, the walk along its path for an interception, and the flight to the receiver; the holder's
// pass and clearance with the offside check after the ball has gone.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/random.h"
#include "base/report.h"
#include "code/database/records/database_tables.h"
#include "code/match/bearings.h"
#include "code/match/play_common.h"
#include "code/services/managers.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/match/match_event_ids.h"

using namespace ball_play;

namespace {

// The gate in front of pass(): a kind outside this list is reported there and ends the pass with
// 0. A new kind needs an entry here as well as its cases in the value, event and height switches.
bool is_known_pass(int kind)
{
    switch (kind) {
    case 6: case 7: case 8: case 9: case 11: case 30: case 31: case 52: case 54: case 55:
    case 60: case 61: case 62: case 90: case 91: case 92: case 93: case 94: return true;
    default: return false;
    }
}

bool is_set_piece(int kind) { return kind == 52 || kind == 54 || kind == 55 || kind == 90; }

bool is_cross(int kind) { return kind == 6 || kind == 7 || kind == 8 || kind == 94; }

// Either bit is enough, so a code that combines a wide position with others still counts as wide.
bool wide_code(int code) { return (code & (0x80 | 0x800)) != 0; }

// Values built from doubles and 64-bit sums can exceed the range of int. They are held at its
// limits before they reach random_number() or intercept_pass(), where a plain cast could change
// their sign.
int clamp_int(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// The weather's factor on misdirection by the first weather byte.
double weather_spread(int byte) { return byte >= 1 && byte <= 4 ? 1.0 + 0.2 * byte : 1.0; }

// A family of events: four sets of seven by (flag, quick move), the offset by the direction flags in this
// order of tests; the fallback without any of them.
int family_event(int family, int fallback, bool flag, bool quick, int bits)
{
    // Set 0 is the plain one, 1 quick, 2 flagged, 3 both. With family 8282, flag and quick set and
    // bits 0x2, the event is 8282 + 3 * 7 + 1 = 8304.
    const int set = (flag ? 2 : 0) + (quick ? 1 : 0);
    int offset = -1;
    // Several bits can be set together and the first match wins, so the order is part of the
    // result: a forward ball into the attacking area (0x10 and 0x1) is told as offset 4, not 0.
    if (bits & 0x10) offset = 4;
    else if (bits & 0x20) offset = 5;
    else if (bits & 0x40) offset = 6;
    else if (bits & 0x2) offset = 1;
    else if (bits & 0x4) offset = 2;
    else if (bits & 0x1) offset = 0;
    else if (bits & 0x8) offset = 3;
    return offset < 0 ? fallback : family + set * 7 + offset;
}

// A ball of the lowest rows: low with chance 2/3, else anything up to a high ball.
int low_or_any_height() { return random_number(3) < 2 ? 2 - random_number(2) : 4 - random_number(4); }

// A ball that rises, or comes down lower with chance 2/3.
int high_or_lower() { return random_number(3) < 2 ? 4 - random_number(4) : 4; }

// A long ball up the pitch: high, now and then dropping.
int long_ball_height() { return random_number(70) == 0 ? 3 : 4; }

}  // namespace

// Stores the side that touched the ball and moves the two possession counts against each other. A
// side other than 0 or 1 is still stored but leaves the counts alone, as it could not index them.
void ZEV_MATCH_ENGINE::record_last_touch(int side)
{
    last_touch_side = static_cast<std::uint8_t>(side);
    if (side != 0 && side != 1) return;
    // The sum is made in int and capped at 127, the most the 8-bit count can hold.
    possession_count[side] = static_cast<std::int8_t>(std::min(possession_count[side] + 1, 127));
    // The drop is made just while the count is above zero, so it can end below it: 1 becomes -9
    // and then stays there until that side touches the ball again.
    if (possession_count[1 - side] > 0) possession_count[1 - side] = static_cast<std::int8_t>(possession_count[1 - side] - 10);
}

// Adds a reaction to the engine's list after a sending-off verdict, provided a chain of conditions
// holds. The cheap tests on the verdict and the null checks come first because the later ones
// dereference person, player and club. The order also decides how many random numbers are drawn.
void ball_play::note_foul_reaction(ZEV_MATCH_ENGINE& e, const MATCH_PLAYER& challenger, const MATCH_PLAYER& passer, const MATCH_OFFICIAL::VERDICT& v)
{
    if (v.offence != offence_sent_off && v.offence != offence_professional_red) return;
    if (v.reason != 5 && v.reason != 10 && v.reason != 11) return;
    if (!challenger.person || !passer.person || !challenger.player || challenger.is_filler() || passer.is_filler() || !challenger.club) return;
    if (service<MANAGER_SERVICES>().is_human_managed_club(*challenger.club, 0, 1, nullptr, 0)) return;
    const int f = static_cast<int>(service<PLAYER_STATS_SERVICES>().get_stat(*challenger.player, 11, 2, 6.5));
    if (!(challenger.person->personal_89[2] < f + 10)) return;
    // A higher f lowers the bar that aggression and hidden_37 must both beat: f = 6 gives a draw
    // of 9 to 13, f = 10 gives 5 to 9.
    const int draw = random_number(5) + 15 - f;
    if (!(draw < challenger.player->aggression && draw < challenger.player->hidden_37)) return;
    if (!(random_number(3500) + 3000 < challenger.current_reputation)) return;
    // The draw is 1 to 3, so an f of 4 or more passes regardless and an f of 1 or less fails.
    if (!(random_number(3) + 1 < f)) return;
    PLAYER_REACTION note{};
    note.person = challenger.person->id;
    note.club = challenger.club->id;
    note.value = 0;
    note.captain = 0;
    note.side = static_cast<std::int8_t>(passer.side & 1);
    note.zero = 0;
    note.unused = -1;
    note.kind = 130;
    const std::int32_t passer_id = passer.person->id;
    // The id is copied as raw bytes into the spare field, so a reader has to take it out the same
    // way.
    std::memcpy(note.spare, &passer_id, sizeof passer_id);
    e.reaction_list.push_back(note);
}


// Plays one ball from (fx, fy) towards (tx, ty). It returns 1 when the ball is in flight and 0
// when the action ended otherwise: a rejected kind, a block, a foul, an interception or a restart.
// The receiver may be null. The flag is read and may be raised to 1 for the caller, while kind, tx
// and ty are copies, so misdirection and a changed kind show in the engine's fields and not in the
// caller's variables.
int MATCH_PLAYER::pass(int fx, int fy, int kind, std::uint8_t& flag, MATCH_PLAYER* receiver, int tx, int ty)
{
    if (!engine) return 0;
    ZEV_MATCH_ENGINE& e = *engine;
    const int own = side & 1;
    const int other = 1 - own;
    if (!is_known_pass(kind)) {
        debug_text("MATCH_PLAYER::pass() - unknown pass %d", kind);
        FATAL_ERROR();
        return 0;
    }
    const int code = e.get_slot_position_code(*this);
    const bool keeper = code == 0x1;
    const int S90 = person ? person->personal_89[1] : 10;

    // 1..3. Tiredness, difficulty and length.
    const int T = tiredness_draw();
    double u = ZEV_MATCH_ENGINE::get_cell_distance(fx, fy, tx, ty);
    // The bound grows with the fourth power of the distance, so doubling the length makes it 16
    // times larger. With u = 3 and a passing ability of 10 it is 4 * 81 / 10, cut to 32. The floor
    // of 1 on the ability prevents a division by zero.
    int v = random_number(clamp_int(static_cast<long long>(4 * u * u * u * u / std::max(1.0f, ability[ability_passing]))));
    // Without a receiver the first draw becomes the bound of a second, which makes the deduction
    // smaller on average.
    if (!receiver) v = random_number(v);
    // Very short balls get an extra deduction that fades out at two cells: 125 at u = 1, nothing
    // at u = 2.
    if (u < 2.0 && kind != 61 && kind != 92) v += static_cast<int>(250 - 125 * u);
    const int y = yards(static_cast<float>(u));

    // 4. The side has had the ball.
    if (kind != 54 && kind != 61 && kind != 92) e.has_had_ball[own] = 1;

    // 5. The weaker foot.
    int foot_penalty = 0;
    // Called for foot_penalty, which it fills by reference. The penalty is the bound of the draw
    // W, so it is a worst case and not a fixed deduction.
    get_foot_needed(kind, fx, fy, tx, ty, static_cast<int>(u + 1), foot_penalty);
    const int W = random_number(foot_penalty);

    // 6. The value of the pass.
    long long A;
    switch (kind) {
    case 52:
    case 55: A = action_value(*this, 52) - v / 5 + 300; break;
    case 54: A = action_value(*this, 54) - 2LL * v; break;
    case 90: A = action_value(*this, 30) - v + 300LL; break;
    case 91:
    case 92: A = action_value(*this, 61) - v; break;
    case 93: A = action_value(*this, 11) - W - v; break;
    case 6:
    case 7:
    case 8:
    case 94: {
        const int value = action_value(*this, kind == 94 ? 8 : kind);
        const bool end_row = fy == 0 || fy == pitch_rows - 1;
        const int second = e.get_slot_second_code(*this);
        const bool both_wide = wide_code(code) && wide_code(second);
        const bool human = club && service<MANAGER_SERVICES>().is_human_managed_club(*club, 0, 1, nullptr, 0);
        // From an end row the length v is not deducted at all. The bonus depends on the wide
        // codes, the player instructions and whether a human manages the club, so this test must
        // come before the broader ones below it.
        if (end_row && both_wide && (code & (0x08 | 0x10 | 0x20)) && ((get_player_instructions() >> 32) & 0x4)) {
            A = value - W + (human ? 75 : 62);
        } else if (end_row && both_wide) {
            A = value - W + (human ? 62 : 45);
        } else if (end_row) {
            A = value - W + 25;
        } else if (ball_play::in_attacking_third(own, fy) && wide_code(code)) {
            A = value - W + 25;
        } else {
            A = value - v / 3 - W;
        }
        break;
    }
    default: A = static_cast<long long>(action_value(*this, kind)) - W - v; break;
    }

    // 7. The weather on a long ball.
    const int weather = e.weather.wind;
    // ball_state still describes the ball as it arrived, since the new height is set much later.
    // The range test on weather also keeps the table index valid. Weather 2, for example, cuts the
    // value to 92.5 percent in one case out of five.
    if (e.ball_state == 5 && u > 2.1 && weather >= 1 && weather <= 4) {
        static constexpr int chance[5] = {1, 7, 5, 3, 3};
        static constexpr double factor[5] = {1.0, 0.95, 0.925, 0.9, 0.875};
        if (random_number(chance[weather]) == 0) A = static_cast<long long>(A * factor[weather]);
    }

    // 8. The quality.
    const int tired = random_number(T);
    // momentum and time_on_ball have to be read here, because both are zeroed once the holder
    // releases the ball.
    const long long Q = static_cast<long long>(momentum) - tired + random_number(clamp_int(A)) + time_on_ball;

    // 9. The block.
    int S = 0;
    // No challenge is sought at a set piece or while ball_state is 4. S then stays 0 and the
    // quality is not reduced.
    if (e.ball_state != 4 && !is_set_piece(kind)) {
        int first = 0;
        int second = 0;
        std::int16_t strength = 0;
        std::int8_t ckind = 0;
        bool professional = false;
        MATCH_PLAYER* D = e.get_opposition_challenge(this, own, 108, first, second, strength, ckind, professional, 0);
        e.check_for_injury(this, 108, D, ckind, false);
        // The strength is kept even when the challenge is too weak to block. It is taken off the
        // quality later, so pressure makes a loose pass more likely.
        if (D) S = strength;
        if (D && strength >= momentum + 200) {
            MATCH_PLAYER& ch = *D;
            MATCH_OFFICIAL::VERDICT verdict;
            const int X = e.referee_judge_challenge(ch, this, ckind, 108, verdict);
            if (e.watched && in_own_area(ch) &&
                (is_foul_play_kind(ckind) || verdict.exaggerated || random_number(ch.away_fans_regard) < -10) && random_number(3) < 2)
                post_pair(8552, ch, nullptr);
            if (X != offence_none) {
                // One non-professional foul in ten is left pending and the challenge is played out
                // below. Otherwise the foul is punished at once and the pass ends before the ball
                // leaves.
                if (!professional && random_number(10) == 0) {
                    e.set_pending_foul(ckind, &ch, this, false, X, zone_x, zone_y, verdict.reason, verdict.severity);
                } else {
                    const float factor = e.referee_punish_foul(ch, this, verdict, professional, false);
                    e.whistle_challenge_foul(ch, this, ckind, verdict, factor);
                    add_rating(ch, -25);
                    ball_play::note_foul_reaction(e, ch, *this, verdict);
                    return 0;
                }
            }
            ch.action_kind = ckind;
            if (ch.stats[stat_challenges] < 255) ++ch.stats[stat_challenges];
            add_rating(ch, is_wide_midfielder(ch.get_position_code()) ? -59 : -70);
            // A negative result ends the pass with no further credit to the challenger. A result
            // of 1 marks the challenge as failed, which withholds the second part of the rating
            // but still stops the pass.
            const int won = ch.win_challenge(*this, ckind, strength - 200, strength - 400, verdict.exaggerated, false);
            if (won < 0) return 0;
            const bool failed = won == 1;
            if (ch.stats[stat_challenges_won] < 255) ++ch.stats[stat_challenges_won];
            const bool back = is_back(ch.get_position_code());
            // Partly offsets the rating taken before the challenge. For a back the amounts are -70
            // + 120 + 80 = 130, or 50 when failed is set.
            add_rating(ch, (back ? 120 : 240) + (failed ? 0 : (back ? 80 : 160)));
            add_busy_ticks(first);
            const bool near_goal = ch.get_zone_distance(4, attacked_goal_row(other)) <= 1.0f || e.is_at_last_line(ch);
            if (near_goal && time_on_ball >= 1 && ch.stats[stat_decisive_challenges] < 255) ++ch.stats[stat_decisive_challenges];
            if (failed && random_number(7) == 0) e.post(match_event::move_1, ch.event_number(), ch.side & 1);
            return 0;
        }
    }

    // 10. Crowd and nerves.
    if (feel_the_crowd() && random_number(20 * S90 + 10) == 0 && change_morale(-random_number(3))) calculate_match_values(false);

    // 11. The ball leaves.
    e.flight_passer = this;
    e.last_pass_kind = static_cast<std::int16_t>(kind);
    if (stats[stat_passes] < 255) ++stats[stat_passes];
    if (random_number(20 * S90 + 10) == 0 && change_morale(-random_number(3))) calculate_match_values(false);
    bool quick = false;
    // The quick move is remembered for the choice of event and then cleared so that it is used
    // once. A ball played without a holder skips this and keeps the passer's momentum, which
    // matters for the height below.
    if (e.ball_holder) {
        quick = e.quick_move != 0;
        e.quick_move = 0;
        e.ball_holder->release_possession();
        time_on_ball = 0;
        momentum = 0.0f;
    }
    e.received_control = clamp16(Q - S);
    e.pass_origin_x = static_cast<std::int8_t>(fx);
    e.pass_origin_y = static_cast<std::int8_t>(fy);

    // 12. Misdirection.
    const double c = (1 + 0.3 * e.ball_state) * weather_spread(weather);
    if (Q - S < random_number(static_cast<int>(10 * c * c))) {
        // The difference of two draws is centred on zero, so the error has no preferred side. With
        // u = 4 and c = 1, s is 2 and each coordinate moves by -1 to 1.
        const int s = static_cast<int>((u * c + 1) * 0.5);
        const int old_x = tx;
        const int old_y = ty;
        tx += random_number(s) - random_number(s);
        // A keeper's row is nearly fixed, because the bound is at least 20000, while his column
        // can still go astray.
        if (!(keeper && random_number(50 * time_on_ball + 20000) != 0)) ty += random_number(s) - random_number(s);
        if ((tx != old_x || ty != old_y) && receiver) {
            if (keeper) {
                add_rating(*this, -50);
            } else if (ball_play::in_own_half(own, fy) && ball_play::in_own_half(own, ty)) {
                add_rating(*this, -110);
            }
            add_rating(*this, is_cross(kind) ? -15 : -100);
        }
        // The length is measured again so that the event, height and flight time follow the real
        // target. y is left as it was and remains the intended length in yards.
        u = ZEV_MATCH_ENGINE::get_cell_distance(fx, fy, tx, ty);
    }

    // 13. The rating of the pass.
    if (receiver) {
        if (flag && ball_play::in_attacking_third(own, ty)) {
            add_rating(*this, keeper ? -13 : -20);
        } else if (keeper) {
            add_rating(*this, -66);
        } else {
            if (ball_play::in_own_half(own, fy) && ball_play::in_own_half(own, ty)) add_rating(*this, -100);
            add_rating(*this, kind == 6 || kind == 7 || kind == 8 ? -20 : -72);
        }
    } else {
        add_rating(*this, -36);
    }

    // 14. The long ball told.
    if ((action_kind < 15 || action_kind > 18) && !is_cross(kind) && !is_set_piece(kind) && y >= 30 - random_number(20) && e.ball_state < 3 &&
        !keeper && random_number(3) == 0) {
        const int to_goal = yards(get_distance_to_goal());
        // Left and right are seen from the passer. Side 0 attacks towards higher rows and side 1
        // towards lower ones, so the columns are mirrored. An event of 0 below means nothing is
        // told.
        const bool left = own == 0 ? fx <= 1 : fx >= 7;
        const bool right = own == 0 ? fx >= 7 : fx <= 1;
        int event = 0;
        if (own == 0 ? fy >= 8 : fy <= 3) {
            event = left ? 8544 : right ? 8546 : in_attacking_area(own, fx, fy) ? 0 : 8545;
        } else if (own == 0 ? fy <= 3 : fy >= 8) {
            event = left ? 8538 : right ? 8540 : 8539;
        } else {
            event = left ? 8541 : right ? 8543 : (fx >= 3 && fx <= 5 && (fy == 5 || fy == 6) && random_number(2) == 0) ? 8542 : 0;
        }
        if (event) e.post(event, event_number(), own, -1, -1, to_goal);
    }

    // 15. The direction flags.
    int bits = 0;
    const bool forward = own == 0 ? ty > fy : ty < fy;
    const bool receiver_keeper = receiver && e.get_slot_position_code(*receiver) == 0x1;
    if (is_cross(kind)) {
        if (own == 0 ? fx <= 2 : fx >= 6) {
            bits |= 1;
        } else if (own == 0 ? fx >= 6 : fx <= 2) {
            bits |= 2;
        }
        const int stay = std::abs(4 - fx);
        const int move = std::abs(fx - tx);
        // From column 0 the middle is 4 columns away. A ball to column 3 falls short and sets 8,
        // one to column 5 goes beyond and sets 4, and one to column 4 sets neither.
        if (stay > move) {
            bits |= 8;
        } else if (stay < move) {
            bits |= 4;
        }
    } else {
        if (receiver_keeper) bits |= 0x80;
        if (forward) bits |= 1;
        if (own == 0 ? ty < fy : ty > fy) bits |= 8;
        const int rows = std::abs(ty - fy);
        const int columns = std::abs(tx - fx);
        // A step of one row and one column counts as sideways as well as forward or back. The
        // order of tests in family_event() then tells it as sideways.
        if (rows < 2 && columns >= rows && tx != fx) bits |= (own == 0 ? tx < fx : tx > fx) ? 2 : 4;
        if (in_attacking_area(own, tx, ty) && !in_attacking_area(*this)) bits |= 0x10;
        const bool gains = (own == 0 ? ty - fy : fy - ty) > 3;
        if ((ball_play::in_attacking_third(own, fy) || gains) && (tx <= 1 || tx >= 7)) bits |= (own == 0 ? tx <= 1 : tx >= 7) ? 0x20 : 0x40;
    }
    const int own_goal_beyond = own == 0 ? -1 : pitch_rows;
    const int their_goal_beyond = own == 0 ? pitch_rows : -1;
    bool wide_of_goal = false;
    // A short ball into the goal cell beyond the end row turns into kind 92 or 93. The engine's
    // copy is updated too, so the event and the height below use the new kind, while the direction
    // bits were worked out under the old one.
    if (tx == 4 && ty == their_goal_beyond && u < 2.0) {
        kind = kind == 61 ? 92 : 93;
        e.last_pass_kind = static_cast<std::int16_t>(kind);
    } else if (tx == 4 && (ty == pitch_rows || ty == -1) && e.ball_state < 4 && kind != 92 && kind != 93) {
        wide_of_goal = true;
    }

    // 16. The event of the pass.
    {
        int event = 0;
        std::int32_t value = y;
        const bool back_to_keeper = receiver_keeper && !forward;
        const bool flank1 = bits & 1;
        const bool flank2 = bits & 2;
        switch (kind) {
        case 6:
        case 8:
        case 94:
            // Odd numbers belong to the first flank and even ones to the second, and a quick move
            // adds 6. Flank 1, quick, with bit 4 gives 8385.
            if (flank1) event = quick ? (bits & 4 ? 8385 : bits & 8 ? 8387 : 8383) : (bits & 4 ? 8379 : bits & 8 ? 8381 : 8377);
            else if (flank2) event = quick ? (bits & 4 ? 8386 : bits & 8 ? 8388 : 8384) : (bits & 4 ? 8380 : bits & 8 ? 8382 : 8378);
            else event = 8051;
            break;
        case 7:
            if (flank1) event = quick ? (bits & 4 ? 8397 : bits & 8 ? 8399 : 8395) : (bits & 4 ? 8391 : bits & 8 ? 8393 : 8389);
            else if (flank2) event = quick ? (bits & 4 ? 8398 : bits & 8 ? 8400 : 8396) : (bits & 4 ? 8392 : bits & 8 ? 8394 : 8390);
            else event = 8676;
            break;
        case 9:
            if (ty == own_goal_beyond) {
                event = tx != 4 && random_number(4) != 0 ? 8462 : 8474;
            } else {
                event = in_own_area(*this) ? 8048 : 8535;
            }
            break;
        case 11:
            if (back_to_keeper) {
                event = 8522, value = 0;
            } else if (receiver && in_attacking_area(*this) && in_attacking_area(*receiver) && u < 2.0) {
                event = 8225;
            } else {
                event = family_event(8282, 8041, flag, quick, bits);
            }
            break;
        case 30:
            if (back_to_keeper) event = 8524, value = 0;
            else event = family_event(8338, 8042, flag, quick, bits);
            break;
        case 31:
            if (back_to_keeper) event = 8522;
            else event = family_event(e.ball_state != 0 ? 8254 : 8226, 8039, flag, quick, bits);
            break;
        case 52: event = u >= 3.0 ? (in_attacking_area(own, tx, ty) ? 8064 : 8497) : 8496; break;
        case 54: event = receiver ? 8059 : 8060; break;
        case 55: event = tx <= 1 || tx >= 7 ? 8636 : 8061; break;
        case 60:
            if (back_to_keeper) event = 8524;
            else event = family_event(8310, 8043, flag, quick, bits);
            break;
        case 61:
            value = 0;
            if (back_to_keeper) event = 8520;
            else if (in_attacking_area(own, tx, ty)) event = 8661;
            else event = bits & 2 ? 8374 : bits & 4 ? 8375 : bits & 1 ? 8373 : bits & 8 ? 8376 : 8045;
            break;
        case 62: event = 8500; break;
        case 90: event = 8062; break;
        case 92: event = 8049; break;
        case 91: event = ty >= 0 && ty < pitch_rows ? 8047 : (tx != 4 && random_number(4) != 0 ? 8461 : 8473); break;
        case 93:
            // The same order of tests and offsets as family_event(), counted from 8366, but with a
            // single set of seven, so flag and quick have no effect here.
            event = bits & 0x10 ? 8370 : bits & 0x20 ? 8371 : bits & 0x40 ? 8372 : bits & 2 ? 8367 : bits & 4 ? 8368 : bits & 1 ? 8366 : bits & 8 ? 8369 : 8050;
            break;
        default: break;
        }
        if (event) {
            if (receiver) {
                e.post(event, event_number(), own, receiver->event_number(), receiver->side & 1, value);
            } else {
                e.post(event, event_number(), own, -1, -1, value);
            }
        }
        if (wide_of_goal) e.post(match_event::pass_at_goal_mouth, event_number(), own);
    }

    // 17. Height and pace.
    int state;
    int pace;
    switch (kind) {
    case 7:
    case 11:
        state = random_number(7) == 0 ? 1 : 0;
        pace = random_number(2);
        break;
    case 8:
    case 30:
        state = 4;
        pace = random_number(3) + 1;
        break;
    case 9:
    case 62:
    case 90:
        state = long_ball_height();
        pace = random_number(2) + 2;
        break;
    case 31:
    case 60:
        state = high_or_lower();
        pace = random_number(2) + 1;
        break;
    case 52:
    case 55:
        if (u >= 3.0 || in_attacking_area(own, tx, ty)) {
            // A long set piece is high except in one case out of forty, when the state is 0 to 2.
            state = random_number(40) == 0 ? random_number(3) : 4;
        } else {
            state = 0;
        }
        pace = random_number(3) + 1;
        break;
    default:
        state = low_or_any_height();
        pace = random_number(2);
        break;
    }
    // From here on ball_state is the height of the new ball. Everything above that tests it needs
    // the old one, so this cannot be moved up.
    e.ball_state = static_cast<std::int8_t>(state);
    e.ball_flight = static_cast<std::uint8_t>(pace);
    // The height may drop by one in two ways. The second needs momentum, which is zero after a
    // release, so it concerns a ball played without a holder.
    if ((flag && e.ball_state >= 1 && random_number(3) == 0) || (e.ball_state < 4 && random_number(200) < momentum))
        e.ball_state = static_cast<std::int8_t>(e.ball_state - random_number(2));

    // 18. Heading and last touch.
    const int cx = std::clamp(tx, 0, pitch_columns - 1);
    const int cy = std::clamp(ty, 0, pitch_rows - 1);
    if (cx != fx || cy != fy) e.ball_heading = grid_bearing(std::clamp(cx - fx, -8, 8), std::clamp(cy - fy, -11, 11));
    e.record_last_touch(own);
    // The ball is not going to the cell where the receiver stands. play_pass() reads the raised
    // flag and then names him as pass receiver.
    if (receiver && (tx != receiver->zone_x || ty != receiver->zone_y)) flag = 1;

    // 19. Anybody in the way.
    if (e.intercept_pass(fx, fy, tx, ty, kind, Q < -99 ? -100 : clamp_int(Q), 1)) {
        if (e.restart_kind == 0 && !is_on_grid(e.ball_cell_x, e.ball_cell_y)) e.ball_out_of_play(other);
        return 0;
    }

    // 20. A ball played at a goal; the keeper is handed a quality of at least 1.
    if (tx == 4 && (ty == pitch_rows || ty == -1)) {
        const bool theirs = ty == their_goal_beyond;
        e.ball_cell_x = static_cast<std::int8_t>(tx);
        e.ball_cell_y = static_cast<std::int8_t>(ty);
        e.ball_at_goal(*this, theirs ? other : own, static_cast<double>(std::max<long long>(Q, 1)));
        if (e.restart_kind != 0) return 0;
    }

    // 21. The flight.
    const double f = e.ball_flight >= 1 ? e.ball_flight + 0.2 : 1.0;
    // The time is twice the distance over the pace, rounded, and capped to fit 8 bits. With u = 4
    // a pace of 2 gives 8 / 2.2, rounded to 4, and a pace of 0 gives 8.
    e.delayed_action = static_cast<std::int8_t>(std::min(127.0, std::floor(2 * u / f + 0.5)));
    e.flight_target_x = static_cast<std::int8_t>(tx);
    e.flight_target_y = static_cast<std::int8_t>(ty);
    e.delayed_column = static_cast<std::int8_t>(fx);
    e.delayed_row = static_cast<std::int8_t>(fy);
    e.delayed_actor = receiver;
    e.flight_receiver = receiver;
    e.ball_holder = nullptr;
    e.ball_cell_x = static_cast<std::int8_t>(tx);
    e.ball_cell_y = static_cast<std::int8_t>(ty);
    if (!is_on_grid(tx, ty)) e.ball_out_of_play(own);
    return e.restart_kind != 0 ? 0 : 1;
}

// Runs after pass() has put the ball in flight, so a decision against the receiving side has to
// undo that flight. Kind 54 is exempt.
void MATCH_PLAYER::judge_pass_offside(int kind, MATCH_PLAYER* receiver, int target_row)
{
    ZEV_MATCH_ENGINE& e = *engine;
    const int own = side & 1;
    if (kind == 54) return;
    MATCH_PLAYER* off = e.referee_judge_offside(own, zone_y, target_row, receiver);
    if (!off) return;
    const float d = off->get_distance_to_goal();
    // The chance of an immediate whistle grows with the square of the distance to goal: at d = 3
    // it is 17 in 18. Otherwise the offside is left pending and play goes on.
    if (random_number(static_cast<int>(2 * d * d)) != 0) {
        e.post(match_event::pass_56, off->event_number(), own);
        ++e.team_stats[own].offsides;
        if (off->stats[stat_offsides] < 255) ++off->stats[stat_offsides];
        // Takes back the pass that pass() counted when the ball left.
        if (stats[stat_passes] > 0) --stats[stat_passes];
        e.ball_cell_x = off->zone_x;
        e.ball_cell_y = off->zone_y;
        e.restart_kind = 7;
        e.possession_side = static_cast<std::int8_t>(1 - own);
        // Holder, receiver and delayed action are cleared together, or the arrival of the
        // cancelled pass could still be played after the restart.
        e.ball_holder = nullptr;
        e.flight_receiver = nullptr;
        e.delayed_actor = nullptr;
        e.delayed_action = 0;
        return;
    }
    e.set_pending_foul(kind, off, nullptr, false, 8, off->zone_x, off->zone_y, 255, -1);
}

// Plays a pass from the player's own cell, then checks offside, and brings in the receiver if flag
// is set, whether by the caller or by pass().
void MATCH_PLAYER::play_pass(int kind, MATCH_PLAYER* receiver, std::uint8_t flag, int tx, int ty)
{
    if (!engine) return;
    ZEV_MATCH_ENGINE& e = *engine;
    add_busy_ticks(1);
    if (pass(zone_x, zone_y, kind, flag, receiver, tx, ty) == 0) return;
    judge_pass_offside(kind, receiver, ty);
    if (e.restart_kind != 0 || flag == 0) return;
    e.pass_receiver = receiver;
    e.record_last_touch(side & 1);
    // The product is compared with a draw below 80: 4 and 10 give an even chance, and 80 or more
    // is certain. A receiver who is still busy gets no turn.
    if (receiver && receiver->busy_ticks == 0 && random_number(80) < receiver->tick_anticipation * receiver->tick_off_the_ball) receiver->take_turn();
}

// Picks a kind and target from position and facing, then plays the ball with no receiver. A b of 4
// selects the shorter kinds 91 and 92, and a b of -1 rules out the wing and gives 62 instead of 9
// in the own half. The cross near goal is tested first, so it also applies when b is -1.
void MATCH_PLAYER::clear_ball(int b, bool aim)
{
    if (!engine) return;
    ZEV_MATCH_ENGINE& e = *engine;
    const int own = side & 1;
    const int f = facing;
    const bool ahead = own == 0 ? (f < 50 || f > 310) : (f > 130 && f < 230);
    // Facings overlap with ahead, so a player at 45 degrees on side 0 plays diagonally. A player
    // who faces his own goal is also given a sideways direction, so the ball moves to one side of
    // him.
    const bool higher = (f > 40 && f < 140) || (own == 1 && f < 50) || (own == 0 && f > 130 && f <= 180);
    const bool lower = (f > 220 && f < 320) || (own == 1 && f > 310) || (own == 0 && f > 180 && f < 230);
    const int up = own == 0 ? 1 : -1;
    const int bx = e.ball_cell_x;
    const int by = e.ball_cell_y;
    auto sideways = [&](int step) { return higher ? step : lower ? -step : 0; };
    int kind;
    int tx = bx;
    int ty = by;
    if (get_distance_to_goal() <= 5.0f && (zone_x < 2 || zone_x > 6) && b != 4) {
        kind = 94;
        // The cross lands in the last two rows before the goal and in columns 3 to 5.
        ty = own == 0 ? pitch_rows - 1 - random_number(2) : random_number(2);
        tx = 3 + random_number(3);
    } else if (in_own_half()) {
        if (b == 4) {
            kind = 91;
            ty = ahead ? by + up * (random_number(2) + 2) : by + random_number(2) - random_number(2);
            tx = higher || lower ? bx + sideways(random_number(2) + 2) : bx + random_number(2) - random_number(2);
        } else {
            kind = b == -1 ? 62 : 9;
            ty = ahead ? by + up * (random_number(5) + 4) : by + random_number(3) - random_number(3);
            tx = higher || lower ? bx + sideways(random_number(5) + 3) : bx + random_number(3) - random_number(3);
        }
    } else if (b == 4) {
        kind = 92;
        ty = ahead ? by + up * (random_number(2) + 1) : by + random_number(2) - random_number(2);
        tx = higher || lower ? bx + sideways(random_number(2) + 1) : bx + random_number(2) - random_number(2);
    } else {
        kind = 93;
        ty = ahead ? by + up * (random_number(4) + 2) : by + random_number(3) - random_number(3);
        tx = higher || lower ? bx + sideways(random_number(4) + 2) : bx + random_number(3) - random_number(3);
    }
    // Without a forward facing the row shift is between -2 and 2. Two rows upfield on top of that
    // keep the target from ending behind the ball.
    if ((kind == 9 || kind == 62 || kind == 93) && !ahead) ty += 2 * up;

    // Towards a wing.
    if (b != -1 && (aim || ((tick_creativity != 0 || random_number(3) != 0) && !(own == 0 ? zone_y <= 1 : zone_y >= 10)))) {
        const int wing_x = lower ? 1 : higher ? 7 : (random_number(2) == 0 ? 1 : 7);
        const int reach = b == 4 ? 3 : 5;
        const int wing_y = own == 0 ? std::min(10, zone_y + reach) : std::max(1, zone_y - reach);
        // The target becomes the midpoint between the first choice and the wing. This can also
        // bring it back onto the pitch: column 10 with wing 7 gives 17 / 2 = 8.
        tx = (wing_x + tx) / 2;
        ty = (wing_y + ty) / 2;
    }

    add_busy_ticks(1);
    std::uint8_t flag = 1;
    if (pass(zone_x, zone_y, kind, flag, nullptr, tx, ty) != 0) judge_pass_offside(kind, nullptr, ty);
    // pass() can return 0 without a restart. A ball left off the grid is put out of play here, and
    // the test on restart_kind keeps that from happening twice.
    if (e.restart_kind == 0 && !is_on_grid(e.ball_cell_x, e.ball_cell_y)) e.ball_out_of_play(own);
}
