// What a contract is worth to the person who holds it, measured against the contract he would ask for.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "code/contract/contract_context.h"
#include "code/contract/contract_manager.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"

using namespace contract_detail;

namespace {

// Any nonzero state counts, whether the clause is merely held or already triggered.
bool clause_set(const STAFF_CONTRACT& c, int type) { return c.release_clauses[type] > 0; }

std::int32_t bonus_of(const STAFF_CONTRACT& c, int type) { return c.bonuses[type]; }

// The positions he plays: those rated 15 or more, or 10 or more when none is.
struct POSITION_ROWS {
    bool goalkeeper = false, defender = false, midfield = false, forward = false;
};

// Every row is computed again at the lower bar only if the higher one matched nothing. Striker 16
// with midfielder 12 gives forward alone; striker 12 with midfielder 11 gives both. With no rating
// of 10 all rows stay false.
POSITION_ROWS positions_of(const PLAYER& p)
{
    POSITION_ROWS rows;
    for (const int bar : {15, 10}) {
        rows.goalkeeper = p.goalkeeper_rating >= bar;
        rows.defender = p.sweeper_rating >= bar || p.defender_rating >= bar || p.wing_back_rating >= bar;
        rows.midfield = p.defensive_midfielder_rating >= bar || p.midfielder_rating >= bar ||
                        p.attacking_midfielder_rating >= bar;
        rows.forward = p.striker_rating >= bar;
        if (rows.goalkeeper || rows.defender || rows.midfield || rows.forward) break;
    }
    return rows;
}

// The factor of a clause pair: `low` when the reference's fee is at least the contract's, else `high`.
double pair(double low, double high, std::int32_t ours, std::int32_t theirs) { return theirs >= ours ? low : high; }

}  // namespace

// Builds a weekly figure from the wage, weighted bonuses and a spread signing-on fee, multiplies
// it by a factor for each clause, and finally adjusts it for ending earlier or later than the
// reference.
std::int32_t STAFF_CONTRACT::get_contract_worth(const STAFF& who, const STAFF_CONTRACT& reference) const
{
    const DATE now = today();
    const DATE end = end_date;
    const std::int32_t days = end.days_since(now);
    // An ended or nearly ended contract is worth nothing. The early return also keeps the division
    // by days below away from zero.
    if (days < 7) return 0;
    double w = wage;
    int peak = -1;
    const PLAYER* player = player_of(who);
    if (player) {
        const POSITION_ROWS rows = positions_of(*player);
        const auto add = [&](int type, double weight) {
            const std::int32_t b = bonus_of(*this, type);
            if (b != -1) w += b * weight;
        };
        // The rows are not exclusive: a defender who is also a forward counts his goal bonus at
        // 0.3 plus 0.8, and the last matching row sets the peak age, here 28.
        if (rows.goalkeeper) add(bonus_clean_sheet, 0.8), peak = 33;
        if (rows.defender) add(bonus_goal, 0.3), add(bonus_assist, 0.2), peak = 31;
        if (rows.midfield) add(bonus_goal, 0.4), add(bonus_assist, 0.7), peak = 29;
        if (rows.forward) add(bonus_goal, 0.8), add(bonus_assist, 0.5), peak = 28;
    }
    const std::int32_t fee = signing_on_fee;
    // Spreads the fee over the remaining time: with 360 days left the divisor is 80, so a fee of
    // 9000 adds 112.5.
    w += fee / (days * 2.0 / 9.0);
    // A well-known player expects a fee that grows with the square of his reputation: at 5000
    // anything under 250000 halves the figure.
    if (player && player->world_reputation > 4000 &&
        fee < static_cast<double>(player->world_reputation) * player->world_reputation * 0.01)
        w *= 0.5;

    const std::int32_t ours = minimum_release_fee;
    const std::int32_t theirs = reference.minimum_release_fee;
    // False as soon as one of the two fees reaches the bound, so the chains below must test the
    // smallest bound first.
    const auto both_below = [&](std::int32_t n) { return ours < n && theirs < n; };
    const bool ref_minimum = clause_set(reference, clause_minimum_fee);
    const int age = who.age;
    if (clause_set(*this, clause_non_promotion)) {
        if (ref_minimum)
            w *= both_below(1000000)   ? pair(1.75, 1.7, ours, theirs)
                 : both_below(7500000) ? pair(1.5, 1.45, ours, theirs)
                                       : pair(1.2, 1.15, ours, theirs);
        else
            w *= 1.2;
    }
    if (clause_set(*this, clause_minimum_fee)) {
        if (ref_minimum) {
            if (age > 28) w *= both_below(1000000) ? 1.1 : 1.05;
            else if (age >= 24)
                w *= both_below(1000000)   ? pair(1.75, 1.7, ours, theirs)
                     : both_below(5000000) ? pair(1.5, 1.45, ours, theirs)
                                           : pair(1.2, 1.15, ours, theirs);
            else
                w *= both_below(1000000)   ? pair(2, 1.95, ours, theirs)
                     : both_below(5000000) ? pair(1.5, 1.45, ours, theirs)
                                           : 1.25;
        } else {
            w *= both_below(1000000) ? 1.2 : both_below(5000000) ? 1.05 : 1.01;
        }
    }
    if (clause_set(*this, clause_non_playing)) w *= both_below(5000000) ? 1.8 : 1.2;
    if (clause_set(*this, clause_relegation)) {
        if (clause_set(reference, clause_relegation))
            w *= both_below(1000000)   ? pair(1.75, 1.7, ours, theirs)
                 : both_below(5000000) ? pair(1.5, 1.45, ours, theirs)
                                       : pair(1.2, 1.15, ours, theirs);
        else
            w *= 1.1;
    }
    if (clause_set(*this, clause_manager_job)) w *= 1.25;

    const DATE ref_end = reference.end_date;
    const int years = static_cast<int>(end.year) - static_cast<int>(ref_end.year);
    // Positive before the peak age, negative after it. Without a peak, as for a non-player, the
    // age itself is used and the clamp makes it 5 for anyone aged 5 or more.
    const int a = std::clamp(peak >= 0 ? peak - age : age, -5, 5);
    double f = 1;
    if (ref_minimum) f = 0.75;
    else if (a > 0 && (clause_set(reference, clause_relegation) || clause_set(reference, clause_non_promotion))) f = 0.875;
    if (player && a < 0) f *= 1 - a * 0.01;
    // The factor compounds per calendar year of difference. With 0.75, ending two years after the
    // reference multiplies by 0.5625, and ending two years before divides by it. Three years would
    // give 0.42, which is held at 0.5.
    const double g = std::clamp(std::pow(f, std::abs(years)), 0.5, 2.0);
    return static_cast<std::int32_t>(years >= 0 ? w * g : w / g);
}

std::int32_t STAFF_CONTRACT::get_contract_worth(const STAFF& who) const
{
    STAFF_CONTRACT reference;
    // The reference is his demand at this contract's own club, with -1 leaving the squad status to
    // be worked out there and no rating details requested.
    reference.set_to_desired_contract(who, club_of(club), -1, -1, 11, nullptr, nullptr);
    return get_contract_worth(who, reference);
}

// Compares this contract with what he would demand now, as a percentage. The codes are not in
// order of contentment: 1 is below 50, 3 is 50 to 79, and 2 is 80 and up.
std::uint8_t STAFF_CONTRACT::get_contract_satisfaction(const STAFF* who) const
{
    if (!who) return 1;
    int status = get_squad_status();
    const int assessed = assess_squad_status(who, this);
    // A smaller number is a higher standing, so the assessment can only raise his expectations; 0
    // and 7 are left out because they do not fit that order.
    if (assessed < status && assessed != 0 && assessed != 7) status = assessed;
    STAFF_CONTRACT demand;
    demand.set_to_desired_contract(*who, club_of(club), -1, status, 11, nullptr, nullptr);
    // The demand is measured against itself so that both sides of the percentage carry the same
    // kind of clause factors. It is 0 when the demand has under 7 days to run, hence the guard in
    // the next line.
    const std::int32_t asked = demand.get_contract_worth(*who, demand);
    int x = asked == 0 ? 0 : static_cast<int>(100LL * get_contract_worth(*who, demand) / asked);
    const DATE now = today();
    const DATE start = start_date;
    // An approximate count with years of 365 days. The clamp turns a start date still ahead into
    // 0.
    const int days = std::clamp((static_cast<int>(now.year) - static_cast<int>(start.year)) * 365 + now.day - start.day, 0, 500);
    // Loyalty sets both the window and its bonus. At 10 the window is 250 days; the percentage
    // gains 125 on the first day and 25 on day 200.
    const int loyalty = who->personal_89[0];
    // The honeymoon after signing.
    if (days < loyalty * 15 + 100) x = static_cast<int>(loyalty * 7.5 + x + 50 - days / 2);
    return x < 50 ? 1 : x < 80 ? 3 : 2;
}
