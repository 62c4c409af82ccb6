// The attribute changes of a player's yearly development: growth before the peak, decline after it, and
// the ageing of the body by age band.
#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "code/database/records/database_tables.h"
#include "code/shell/player_visit.h"

namespace {

// Bounds of the relative attributes, kept inside the -128 to 127 that a signed byte holds.
constexpr int relative_low = -125, relative_high = 125;

void add_clamped(std::int8_t& value, int change, int low = 1, int high = 20)
{
    // The sum is made as an int and clamped before it is narrowed, so it cannot wrap round. The
    // clamp works even when change is 0: a value of 0 comes out as 1.
    value = static_cast<std::int8_t>(std::clamp(value + change, low, high));
}

void add_relative(std::int8_t& value, int change) { add_clamped(value, change, relative_low, relative_high); }

// The floor is only the lowest value of the byte, not 1. Callers have to test that the attribute
// is high enough before they take anything off.
void lose(std::int8_t& value, int amount) { value = static_cast<std::int8_t>(std::max(value - amount, -128)); }

bool one_in_three() { return random_number(3) == 0; }

// The hidden attribute bytes the development reads: H1, H4, H7 and H12.
std::int8_t& h1(PLAYER& p) { return p.hidden_33[0]; }
std::int8_t& h4(PLAYER& p) { return p.hidden_44[0]; }
std::int8_t& h7(PLAYER& p) { return p.hidden_52[1]; }
std::int8_t& h12(PLAYER& p) { return p.hidden_65[1]; }

bool natural(std::int8_t rating) { return rating == 20; }

// A relative attribute raised by a tenth, at least by 5.
void lift(std::int8_t& value)
{
    // The tenth overtakes the fixed 5 above 50: 40 becomes 45, 80 becomes 88. Negative values
    // always get the 5, so -40 becomes -35, and 120 stops at 125.
    value = static_cast<std::int8_t>(std::clamp(static_cast<int>(std::trunc(std::max(value * 1.1, value + 5.0))), relative_low, relative_high));
}

}  // namespace

// After the draw, u picks the course: above 1 for strong growth, 0 or 1 for slower growth, below 0
// for the changes after the peak. c scales the physical draws, d the relative ones, and b shifts
// the result for stamina and strength.
void develop_attributes(PERSON_VISIT& v, double u, int c, int b, int d)
{
    PLAYER& p = *v.player;
    // A u of -3 or less skips the draw and so always reaches the last part. A u of 4.7 is cut to 4
    // before drawing.
    if (u > -3) u = random_number(static_cast<int>(std::trunc(u)));
    if (u > 1) {
        add_clamped(h1(p), random_number(3 * c) / 10);
        add_clamped(p.influence, random_number(c * (2 + random_number(2))) / 10);
        add_clamped(h12(p), random_number(3 * c) / 10);
        add_clamped(h4(p), random_number(3 * c) / 10);
        // Good training facilities can cancel a negative b, the more often the higher they are.
        // Without a club there is no such chance.
        if (v.club && b < 0 && random_number(31) < v.club->training_facilities) b = 0;
        // A b of -3 gives 16 and slows growth, 0 gives 10, and 4 gives 2. From 5 upwards the floor
        // of 1 prevents a division by zero or a negative divisor.
        const int divisor = std::max(10 - 2 * b, 1);
        if (p.stamina < h7(p) + 5) add_clamped(p.stamina, random_number(3 * c) / divisor);
        add_clamped(p.strength, random_number(3 * c) / divisor);
    } else if (u >= 0) {
        if (b < 0) {
            if (h7(p) > p.stamina + 2 || random_greater(h7(p), 20)) b = 0;
            else b += random_number(b + 1);
        }
        // Stamina already above 15 gets only a random part of the bonus.
        if (b > 0 && p.stamina > 15) b = random_number(b);
        add_clamped(p.stamina, b);
        if (p.stamina > h7(p) + 5 && random_number(v.p(6)) == 0) lose(p.stamina, random_number(2));
        add_clamped(h1(p), random_number(2 * c) / 10);
        add_clamped(h12(p), random_number(2 * c) / 10);
        // Drawn in its own statement, so it always comes before the draw in the divisor; within
        // one expression C++ would leave that order open.
        const std::int32_t gain = random_number(2 * c);
        add_clamped(p.influence, gain / (10 + random_number(6)));
    }
    if (u >= 0) {
        if (random_greater(d, 100)) add_relative(p.anticipation, random_number(d));
        if (random_greater(d, 100)) add_relative(p.decisions, random_number(d));
        return;
    }
    // Taken once before the loop, which changes h7 itself, so all attributes share one divisor. An
    // h7 of 10 gives 4, and 20 gives 6.
    const double divisor = std::max((0.4 * h7(p) + 4) * 0.5, 1.0);
    for (std::int8_t* attribute : {&p.acceleration, &p.agility, &p.jumping, &h7(p), &p.pace, &p.strength})
        add_clamped(*attribute, static_cast<int>(std::trunc(random_number(c) / divisor)));
    // b is added before the fraction is cut: 1.5 with a b of 2 gives 3.
    add_clamped(p.stamina, static_cast<int>(std::trunc(random_number(c) / divisor + b)));
    add_relative(p.reflexes, random_number(d));
    if (p.creativity >= 1 && p.creativity <= 99) lift(p.creativity);
    if (random_greater(v.p(6), 50)) add_clamped(h1(p), random_number(2));
    // A defender rating of 20 passes for draws up to 4, while 16 needs a draw of 0.
    if (p.defender_rating > 15 + random_number(5) && p.positioning < 100) lift(p.positioning);
}

// Only the band of the player's age applies, tested from the oldest down; below 30 nothing
// changes. The thresholds for a loss mostly fall with age, so lower values are worn down too.
void age_attributes(PERSON_VISIT& v)
{
    PLAYER& p = *v.player;
    const int age = v.age();
    const int p6 = v.p(6);
    const bool forward = natural(p.attacking_midfielder_rating) || natural(p.striker_rating);
    const bool back = natural(p.defender_rating) || natural(p.midfielder_rating) || natural(p.sweeper_rating) ||
                      natural(p.defensive_midfielder_rating);
    const auto lose_ability = [&p](int amount) {
        p.current_ability = static_cast<std::int16_t>(std::max(p.current_ability - amount, 1));
        // Called after the new ability is stored, so it sees the lowered figure.
        note_player_figures(&p);
    };
    if (age >= 38) {
        if (forward && p.current_ability >= 51) {
            // With p6 at 10 and stamina at 12 the draw must exceed 32, so high ability falls more
            // often. Stamina is read before its own loss further down.
            if (random_number(p.current_ability) > p6 + p.stamina + 10) lose_ability(random_number(20));
        } else if (back && p.current_ability >= 51) {
            if (random_number(p.current_ability) > p6 + p.stamina) lose_ability(random_number(10));
        }
        if (p.jumping >= 16) lose(p.jumping, random_number(3));
        else if (p.jumping >= 6 && one_in_three()) lose(p.jumping, random_number(2));
        for (std::int8_t* quick : {&p.acceleration, &p.pace}) {
            if (*quick >= 9) lose(*quick, random_number(3) + 1);
            // Not an else: a value of 9 that loses 3 is then 6 and can lose one more.
            if (*quick >= 5 && one_in_three()) lose(*quick, 1);
        }
        if (p.agility >= 11 && one_in_three()) lose(p.agility, 1);
        if (h7(p) >= 5 && one_in_three()) lose(h7(p), 1);
        for (std::int8_t* body : {&p.stamina, &p.strength}) {
            if (*body >= 8) lose(*body, random_number(3));
            else if (*body >= 5 && one_in_three()) lose(*body, 1);
        }
    } else if (age >= 35) {
        if (forward && p.current_ability >= 51 && random_number(p.current_ability) > p6 + p.stamina + 10)
            lose_ability(random_number(10));
        if (p.jumping >= 18) lose(p.jumping, random_number(2));
        else if (p.jumping >= 11 && one_in_three()) lose(p.jumping, random_number(2));
        if (p.acceleration >= 16) lose(p.acceleration, random_number(3));
        else if (p.acceleration >= 6 && one_in_three()) lose(p.acceleration, 1);
        if (p.pace >= 16) lose(p.pace, random_number(3));
        if (p.pace >= 6 && one_in_three()) lose(p.pace, 1);
        if (p.agility >= 11 && one_in_three()) lose(p.agility, 1);
        if (h7(p) >= 9 && one_in_three()) lose(h7(p), 1);
        if (p.stamina >= 16) lose(p.stamina, random_number(3));
        else if (p.stamina >= 9 && one_in_three()) lose(p.stamina, 1);
        if (p.strength >= 16) lose(p.strength, random_number(3));
        else if (p.strength >= 11 && one_in_three()) lose(p.strength, 1);
    } else if (age >= 33) {
        const bool reader = natural(p.defender_rating) || natural(p.defensive_midfielder_rating) || p.goalkeeper_rating != 0;
        // The first test leaves p6 at 11 or more, so the last draw has a positive bound and seldom
        // fails.
        if (reader && p6 > random_number(11) + 10 && p.work_rate > random_number(15) + 6 && random_number(p6) != 0) {
            add_relative(p.anticipation, random_number(2));
            add_relative(p.positioning, random_number(2));
        }
        if (forward && p.current_ability >= 101 && random_number(p.current_ability) > p6 + p.stamina + 50)
            lose_ability(random_number(6));
        for (std::int8_t* quick : {&p.acceleration, &p.pace}) {
            if (*quick >= 16) lose(*quick, random_number(2));
            else if (*quick >= 11 && one_in_three()) lose(*quick, 1);
        }
        if (p.agility == 20 && one_in_three()) lose(p.agility, 1);
        if (h7(p) >= 16 && one_in_three()) lose(h7(p), 1);
        if (p.stamina >= 19 && one_in_three()) lose(p.stamina, 1);
        // The reverse of one_in_three: a strength of 20 drops in two cases out of three.
        if (p.strength == 20 && random_number(3) != 0) lose(p.strength, 1);
    } else if (age >= 30) {
        const bool reader = natural(p.defender_rating) || natural(p.defensive_midfielder_rating) ||
                            natural(p.goalkeeper_rating) || natural(p.sweeper_rating);
        if (reader && p6 > random_number(11) + 10 && p.work_rate > random_number(10) + 6 && random_number(p6) != 0) {
            // Each attribute is checked by itself, so one at 15 or more stays while the other can
            // still rise.
            if (p.anticipation < 15) add_relative(p.anticipation, random_number(2));
            if (p.positioning < 15) add_relative(p.positioning, random_number(2));
        } else if ((forward || natural(p.midfielder_rating)) && p6 > random_number(6) + 15 &&
                   p.work_rate > random_number(11) + 10 && random_number(p6) != 0 && p.anticipation < 15) {
            add_relative(p.anticipation, random_number(2));
        }
        if (p.acceleration >= 19 && one_in_three()) lose(p.acceleration, 1);
        if (p.pace >= 19 && one_in_three()) lose(p.pace, 1);
    }
}
