// A match player's position fit, draw bounds, action values and the draws of each tick.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/random.h"
#include "base/random_run.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"

namespace {

// Indexes into draw_bounds. The ten values run from 0 to 9 and match the array size no_zero_bound
// takes, so a new bound means changing that function's split of eight bytes plus two as well.
enum BOUND : int { bound_pace, bound_decisions, bound_positioning, bound_off_the_ball, bound_marking, bound_flair,
                   bound_creativity, bound_anticipation, bound_work_rate, bound_agility };

// Tests from the lowest bit up, so a code holding both 0x08 and 0x20 counts as 0x08. The keeper
// bit 0x01 and the side bits are not looked at, and a code with only those gives 0.
int first_role_bit(int code)
{
    for (int bit : {0x02, 0x04, 0x08, 0x10, 0x20, 0x40})
        if (code & bit) return bit;
    return 0;
}

// Only the outermost sides, 0x80 and 0x800, count here; centre-left and centre-right do not.
bool on_a_side(int code) { return (code & 0x880) != 0; }

// The side rating of the first side bit of a position code (left, centre-left, centre, centre-right, right);
// -1 without one.
int side_rating(int code, const PLAYER& r)
{
    const int left = r.left_side_rating;
    const int right = r.right_side_rating;
    const int centre = r.centre_rating;
    if (code & 0x80) return left;
    // An inner side takes half the wing rating or the centre rating, whichever is higher: left 20
    // and centre 6 give 10.
    if (code & 0x100) return std::max(left / 2, centre);
    if (code & 0x200) return centre;
    if (code & 0x400) return std::max(right / 2, centre);
    if (code & 0x800) return right;
    return -1;
}

// The shortfall of his rating for the first role bit of an extra position code.
int extra_shortfall(int bit, const PLAYER& r)
{
    switch (bit) {
    case 0x02: return 20 - r.sweeper_rating;
    case 0x04: return 20 - r.defender_rating;
    case 0x08: return 20 - r.defensive_midfielder_rating;
    // An attacking midfielder can stand in here at five points less: ratings of 10 and 18 give
    // max(10, 13), a shortfall of 7.
    case 0x10: return 20 - std::max<int>(r.midfielder_rating, r.attacking_midfielder_rating - 5);
    case 0x20: return 20 - r.attacking_midfielder_rating;
    case 0x40: return 20 - r.striker_rating;
    default: return 0;
    }
}

// T and S both bring a rating of 20 to 200, and D brings it to 400. T and D are linear while S
// follows the square, so a rating of 10 gives 100 from T but only 50 from S.
std::int16_t T(float x) { return static_cast<std::int16_t>(10 * x + 0.5f); }
std::int16_t D(float x) { return static_cast<std::int16_t>(20 * x + 0.5f); }
std::int16_t S(float x) { return static_cast<std::int16_t>((x * x + 1) / 2); }

}  // namespace

// The order matters: abilities feed the fit, the fit feeds the bounds and action values, and the
// bounds feed the tick draws at the end. With count_runners set, the call adds to the engine's
// running total for his side, so repeating it counts him again.
void MATCH_PLAYER::calculate_match_values(bool count_runners, const SIDE_TERMS* terms, const CLUB_CONTRACT* own)
{
    // Runs before the player check, so abilities are refreshed even without a player record; the
    // fit, bounds and draws then keep their earlier values.
    calculate_ability_values(terms, own);
    if (!player) return;
    const PLAYER r = *player;
    const float* v = ability;
    // Without a formation both codes below fall back to position_code, so they are equal and the
    // second-position step is skipped.
    const FORMATION* formation = engine && on_pitch() ? &engine->formations[side & 1] : nullptr;
    const int P = formation ? formation->get_position(kept_slot, 0) : position_code;
    const int X = formation ? formation->get_position(kept_slot, 1) : position_code;
    const int keeper_rating = r.goalkeeper_rating;
    // A rating of 16 or more counts as a full 20; below that 15 gives 16 and 0 still gives 5.
    const int g = keeper_rating >= 16 ? 20 : static_cast<int>(keeper_rating * 0.75 + 5);

    // Position fit.
    double F = 0;
    if (P & 0x01) {
        // The fit is a sum of penalties, 0 being a perfect match. A keeper rating of 8 gives g =
        // 11 and so -18.
        F += 2 * g - 40;
    } else {
        const int bit = first_role_bit(P);
        double d = 0;
        switch (bit) {
        case 0x08:
            // Wide in both codes, he is judged by where the second one puts him. The mask 0x78
            // includes 0x08 itself, so two equal codes use the wing-back rating.
            if (on_a_side(P) && on_a_side(X)) {
                d = (X & 0x78) ? 20 - r.wing_back_rating : (X & 0x06) ? 20 - r.defender_rating : 20 - r.defensive_midfielder_rating;
            } else {
                d = 20 - r.defensive_midfielder_rating;
            }
            break;
        case 0x20:
            if (on_a_side(P)) {
                d = 20 - r.attacking_midfielder_rating;
            } else {
                const bool free_role = formation && (formation->get_player_instructions(kept_slot) & 0x200000);
                // The two ratings are multiplied and scaled back to 20, so a weakness in either
                // one hurts: 20 and 10 give 20.5 - 10 = 10.5.
                d = 20.5 - (free_role ? r.free_role_rating : r.striker_rating) * r.attacking_midfielder_rating * 0.05;
            }
            break;
        default: d = extra_shortfall(bit, r); break;
        }
        // The cast drops the fraction towards zero, so a shortfall of 5 costs 7, not 7.5.
        if (bit) F += static_cast<int>(d * -1.5);
    }
    if (const int rating = side_rating(P, r); rating >= 0) F += rating - 20;
    if (P & 0x1000) F += r.free_role_rating - 20;
    // A second position weighs half as much as the first: a shortfall of 5 costs 3 here against 7
    // above.
    if (X != P) {
        const int bit = first_role_bit(X);
        if (bit) F += static_cast<int>(extra_shortfall(bit, r) * -0.75);
        // Only a second code in one of the three central columns counts. Gaining 0x20 adds 1
        // unless the first code already has 0x20 or 0x40; gaining 0x40 adds 2 unless it was there
        // already.
        if (count_runners && engine && (X & 0x700)) {
            std::uint8_t& runners = engine->attacking_runners[side & 1];
            if ((X & 0x20) && !(P & 0x60)) runners = static_cast<std::uint8_t>(runners + 1);
            if ((X & 0x40) && !(P & 0x40)) runners = static_cast<std::uint8_t>(runners + 2);
        }
    }
    // Applied even when both codes are equal, so the side then counts twice: a rating of 14 costs
    // 6 above and 3 more here.
    if (const int rating = side_rating(X, r); rating >= 0) F += rating / 2 - 10;
    // A high ability_byte_66 softens the penalty: an F of -20 becomes -20 at a value of 1 but only
    // -5 at 20.
    position_fit = static_cast<std::int16_t>((1.079 - v[ability_byte_66] * 0.0395) * F);

    // Draw bounds.
    const int f3 = position_fit / 3;
    // The floor of 2 keeps a poor fit from pushing a bound to zero or below, and the cap of 255 is
    // what a byte can hold.
    auto bound = [](double x) { return static_cast<std::uint8_t>(std::clamp(static_cast<int>(x), 2, 255)); };
    draw_bounds[bound_pace] = bound(v[ability_pace] + 4);
    draw_bounds[bound_decisions] = bound(v[ability_decisions] + 2);
    draw_bounds[bound_positioning] = bound(f3 + v[ability_positioning] + 4);
    draw_bounds[bound_off_the_ball] = bound(f3 + v[ability_off_the_ball] * 0.9 + 5);
    draw_bounds[bound_marking] = bound(f3 + v[ability_marking] + 4);
    // Squaring loses the sign, so the bound is lowest where morale and flair add up to 10. Both at
    // 15 give 20 * 20 * 0.05 = 20; both at 5 give 0, raised to 2.
    const double flair = morale + v[ability_flair] - 10;
    draw_bounds[bound_flair] = bound(flair * flair * 0.05);
    draw_bounds[bound_creativity] = bound(f3 + v[ability_creativity] * 0.8 + 5);
    draw_bounds[bound_anticipation] = bound(f3 + v[ability_anticipation] + 5);
    draw_bounds[bound_work_rate] = bound(v[ability_work_rate] + 2);
    draw_bounds[bound_agility] = bound(v[ability_agility] + 5);
    // A quick match reads none of the action values, and never turns into a played one (only the other way
    // round), so its players draw their tick values without them.
    if (engine && engine->quick_mode) {
        draw_tick_values();
        return;
    }

    // Raw action values.
    int raw[63] = {};
    const float gf = static_cast<float>(g);
    // Raw values are mostly averages of T and S terms, which keeps them on a scale where ratings
    // of 20 give about 200.
    const int keeper = (S(gf) + T(v[ability_handling]) + T(v[ability_positioning]) + T(v[ability_jumping]) +
                        T(v[ability_decisions]) + T(v[ability_anticipation])) / 6;
    raw[0] = raw[1] = keeper;
    raw[2] = raw[3] = raw[57] = raw[61] = T(v[ability_heading]);
    raw[4] = (T(v[ability_balance]) + T(v[ability_heading])) / 2;
    raw[5] = (S(v[ability_balance]) + S(v[ability_agility]) + S(v[ability_flair]) + S(v[ability_technique]) + 100) / 5;
    raw[6] = raw[7] = raw[8] = T(v[ability_crossing]);
    raw[9] = raw[62] = (T(v[ability_passing]) + 200) / 2;
    raw[10] = raw[30] = raw[60] = S(v[ability_passing]);
    raw[11] = (D(v[ability_passing]) + 200) / 3;
    raw[12] = S(v[ability_technique]);
    raw[13] = T(v[ability_technique]);
    raw[14] = (S(v[ability_technique]) + T(v[ability_technique])) / 2;
    raw[15] = (T(v[ability_technique]) + T(v[ability_agility]) + T(v[ability_balance]) + T(v[ability_strength])) / 4;
    raw[16] = (T(v[ability_technique]) + T(v[ability_balance]) + T(v[ability_strength])) / 3;
    raw[17] = static_cast<int>((S(v[ability_technique]) + D(v[ability_technique]) + T(v[ability_acceleration])) * 0.2298850574712644);
    raw[18] = static_cast<int>((D(v[ability_pace]) + D(v[ability_dribbling]) + S(v[ability_dribbling]) + T(v[ability_technique])) *
                               0.15384615384615385);
    // Twice the S scale, 400 for a rating of 20. That makes q reach 800, so both q / 4 and (q + S)
    // / 5 come out at 200.
    const int tackling_square = static_cast<std::int16_t>((2 * v[ability_tackling] * v[ability_tackling] + 1) / 2);
    const int q = T(v[ability_balance]) + T(v[ability_anticipation]) + tackling_square;
    raw[19] = (q + S(v[ability_pace])) / 5;
    raw[20] = (T(v[ability_agility]) + T(v[ability_balance])) / 2;
    raw[21] = S(v[ability_jumping]);
    raw[22] = raw[23] = T(v[ability_finishing]);
    raw[24] = (S(v[ability_technique]) + T(v[ability_finishing])) / 2;
    raw[25] = (T(v[ability_finishing]) + T(v[ability_technique])) / 2;
    // The three terms reach 400 + 400 + 200 = 1000, hence the division by 5, or by 6 once flair
    // adds another 200.
    const int c = static_cast<std::int16_t>((2 * v[ability_technique] * v[ability_technique] + 1) / 2) + D(v[ability_finishing]) +
                  T(v[ability_passing]);
    raw[26] = raw[27] = c / 5;
    raw[28] = (c + S(v[ability_flair])) / 6;
    raw[29] = (T(v[ability_finishing]) + T(v[ability_strength])) / 2;
    raw[31] = raw[32] = (S(v[ability_technique]) + T(v[ability_passing])) / 2;
    raw[33] = q / 4;
    raw[34] = S(v[ability_tackling]);
    raw[35] = static_cast<int>(S(v[ability_bravery]) * 0.9090909090909091);
    raw[36] = static_cast<int>((T(v[ability_anticipation]) + T(v[ability_agility])) * 0.4);
    // These do not depend on ability; they take the default formula below, so only the fit moves
    // them: 325 + 5 * fit.
    for (int k : {37, 42, 47, 48, 49, 50}) raw[k] = 200;
    raw[38] = (S(v[ability_strength]) + T(v[ability_balance])) / 2;
    raw[39] = raw[40] = (S(gf) + T(v[ability_handling]) + T(v[ability_agility])) / 3;
    raw[41] = (S(gf) + T(v[ability_handling]) + T(v[ability_bravery])) / 3;
    raw[43] = raw[46] = (D(v[ability_strength]) + 400) / 2;
    raw[44] = raw[45] = 400;
    raw[51] = (T(v[ability_byte_56]) + 200) / 2;
    raw[52] = S(v[ability_byte_34]);
    raw[53] = raw[55] = S(v[ability_set_pieces]);
    raw[54] = T(v[ability_byte_65]);
    raw[56] = (S(v[ability_strength]) + S(v[ability_balance])) / 2;
    raw[58] = (D(v[ability_finishing]) + 300) / 5;
    raw[59] = (S(v[ability_bravery]) + S(v[ability_agility])) / 2;

    // Action values.
    const double fit = position_fit;
    for (int k = 0; k < 63; ++k) {
        const double x = raw[k];
        double a;
        switch (k) {
        // The groups differ in how much ability and fit matter. Here a raw 200 with a fit of -20
        // gives -200 + 250 + 500 = 550.
        case 0: case 1: case 41: a = fit * 10 + 250 + x * 2.5; break;
        // Ability hardly shows in this group: going from raw 0 to 200 adds only 26.
        case 3: case 4: case 5: case 22: case 23: case 24: case 25: case 26: case 27: case 28: case 29: case 53: case 57:
            a = fit * 3 + 418 + x * 0.13;
            break;
        case 6: case 7: case 8: case 10: case 11: case 30: case 31: case 32: case 60: case 61: a = x * 2.1 + fit * 2.5 + 75; break;
        case 15: case 16: case 17: case 18: a = x * 2.25 + fit * 2.5 + 75; break;
        // This group and the next leave the fit out, so playing out of position does not change
        // them.
        case 20: case 51: case 52: case 54: case 55: case 56: a = x * 1.8 + 50; break;
        case 21: case 59: a = x * 3.5; break;
        case 39: case 40: a = fit * 7 + 210 + x * 0.775; break;
        default: a = fit * 5 + 225 + x * 0.5; break;
        }
        action_values[k] = static_cast<std::int16_t>(std::clamp(static_cast<int>(a), -32768, 32767));
    }
    draw_tick_values();
}

namespace {

// Whether none of the ten bounds is 0: the first eight read as one word, where a zero byte shows in the
// word test below (exact as a yes or no), and the last two alone.
bool no_zero_bound(const std::uint8_t (&bounds)[10])
{
    std::uint64_t first;
    // Copying the bytes avoids reading the array through a pointer of another type, which would
    // break aliasing and alignment rules.
    std::memcpy(&first, bounds, sizeof first);
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    // Subtracting 1 from a zero byte borrows and sets its top bit, while ~first rules out bytes
    // that had it set already. The borrow can also mark a 0x01 next to a zero byte, so the result
    // cannot tell which byte was zero.
    return ((first - ones) & ~first & highs) == 0 && bounds[8] != 0 && bounds[9] != 0;
}

}  // namespace

void MATCH_PLAYER::draw_tick_values()
{
    const int c = static_cast<std::int16_t>(condition * 0.0025f);
    // Tiredness lowers pace alone: a condition of 9000 gives c = 22, so a bound of 19 becomes 16.
    // The result can be zero or negative, which sends the draws down the one-at-a-time path.
    const int pace_bound = c + draw_bounds[bound_pace] - 25;
    // Fourteen draws in a row, taken as one run where each bound is one the generator serves from its table
    // (the draws then need not wait on each other); the same values as drawn one at a time.
    if (pace_bound > 0 && no_zero_bound(draw_bounds) && random_run_ready(14)) {
        // The indexes 0 to 13 follow the order of the single draws below, with two for each
        // best-of-two. Both paths must keep the same order and count, or the same generator state
        // would give different values.
        const RANDOM_RUN run = take_random_run(14);
        auto best_of_two_at = [&run](int k, int limit) { return std::max(run.draw(k, limit), run.draw(k + 1, limit)); };
        tick_pace = static_cast<std::int8_t>(best_of_two_at(0, pace_bound));
        tick_positioning = static_cast<std::int8_t>(best_of_two_at(2, draw_bounds[bound_positioning]));
        tick_off_the_ball = static_cast<std::int8_t>(run.draw(4, draw_bounds[bound_off_the_ball]));
        tick_marking = static_cast<std::int8_t>(run.draw(5, draw_bounds[bound_marking]));
        tick_flair = static_cast<std::int8_t>(run.draw(6, draw_bounds[bound_flair]));
        tick_creativity = static_cast<std::int8_t>(best_of_two_at(7, draw_bounds[bound_creativity]));
        tick_decisions = static_cast<std::int8_t>(best_of_two_at(9, draw_bounds[bound_decisions]));
        tick_anticipation = static_cast<float>(run.draw(11, draw_bounds[bound_anticipation]));
        tick_work_rate = static_cast<std::int8_t>(run.draw(12, draw_bounds[bound_work_rate]));
        tick_agility = static_cast<float>(run.draw(13, draw_bounds[bound_agility]));
        return;
    }
    auto best_of_two = [](int limit) {
        const int first = random_number(limit);
        return std::max(first, random_number(limit));
    };
    tick_pace = static_cast<std::int8_t>(best_of_two(pace_bound));
    tick_positioning = static_cast<std::int8_t>(best_of_two(draw_bounds[bound_positioning]));
    tick_off_the_ball = static_cast<std::int8_t>(random_number(draw_bounds[bound_off_the_ball]));
    tick_marking = static_cast<std::int8_t>(random_number(draw_bounds[bound_marking]));
    tick_flair = static_cast<std::int8_t>(random_number(draw_bounds[bound_flair]));
    tick_creativity = static_cast<std::int8_t>(best_of_two(draw_bounds[bound_creativity]));
    tick_decisions = static_cast<std::int8_t>(best_of_two(draw_bounds[bound_decisions]));
    tick_anticipation = static_cast<float>(random_number(draw_bounds[bound_anticipation]));
    tick_work_rate = static_cast<std::int8_t>(random_number(draw_bounds[bound_work_rate]));
    tick_agility = static_cast<float>(random_number(draw_bounds[bound_agility]));
}

int MATCH_PLAYER::get_marking_draw() const
{
    // With this bit set his positioning draw stands in for the marking one. Either comes from the
    // latest draw_tick_values, so repeated calls agree until the next draw.
    if (marking_value() & 0x02) return tick_positioning;
    return tick_marking;
}
