// What an offer is worth: plainly, and as the selling club expects it to cost in the end.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "code/database/game_state.h"
#include "code/database/people_order.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/matches.h"
#include "code/services/service_slot.h"
#include "code/transfer/transfer_offer.h"

namespace {

// Prices a transfer offer in two ways: a plain sum of its money terms, and a weighted estimate in
// which uncertain or deferred terms count for less. Both methods start from the fee, add the
// appearance and sell-on terms unless told to leave them out, and get the worth of the
// part-exchange players from one shared helper. That helper uses a player's stored value unless
// the contract service succeeds in judging another. The estimate finally scales its whole sum by
// how badly the selling club needs its money early.
std::int64_t part_exchange_value(const TRANSFER_OFFER& offer, int value_part_exchange)
{
    const DATABASE_TABLES& t = database_tables();
    std::int64_t total = 0;
    if (!offer.part_exchange) return 0;
    for (const PART_EXCHANGE_ENTRY& entry : *offer.part_exchange) {
        const STAFF* person = t.staff.get(entry.person);
        if (!person) continue;
        std::int32_t value = person->value;
        std::int32_t judged = value;
        const CLUB* club = t.clubs.get(person->club);
        if (value_part_exchange && club && service<CONTRACT_VALUE_SERVICES>().get_player_value(*person, *club, &judged)) value = judged;
        total += value;
    }
    return total;
}

}  // namespace

std::int32_t TRANSFER_OFFER::get_total_value(int exclude_terms, int exclude_part_exchange, int value_part_exchange, int include_sell_on) const
{
    std::int64_t value = fee;
    const STAFF* person = database_tables().staff.get(player);
    if (!exclude_terms) {
        if (first_team_appearance_fee > 0) value += first_team_appearance_fee;
        if (international_appearance_fee > 0) value += international_appearance_fee;
        const int sell_on = sell_on_percentage;
        // A 20 percent sell-on for a player valued at 1,000,000 adds 200,000; the product is
        // widened to 64 bits first because value times percentage can pass the 32-bit range.
        if (include_sell_on && sell_on > 0 && person) value += static_cast<std::int64_t>(person->value) * sell_on / 100;
    }
    if (!exclude_part_exchange) value += part_exchange_value(*this, value_part_exchange);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

std::int32_t TRANSFER_OFFER::get_expected_cost(int exclude_terms, int exclude_part_exchange, int value_part_exchange, int use_financial_state,
                                               int include_sell_on) const
{
    const DATABASE_TABLES& t = database_tables();
    const STAFF* person = t.staff.get(player);
    const STAFF_CONTRACT* contract = person ? service<CONTRACT_MANAGER_SERVICES>().get_contract(*person) : nullptr;
    // Under a trial contract there is no seller, so the ability judgement and the instalment
    // discount below are both skipped.
    const CLUB* seller = contract && contract->get_type() != contract_trial ? t.clubs.get(contract->club) : nullptr;
    const int age = person ? get_age_at_date(person, game_state().today) : 0;
    const PLAYER* record = person ? t.players.get(person->player) : nullptr;
    // Left at 0 when nobody judges the player, in which case the sell-on test further down fails
    // and that clause adds nothing.
    double e = 0.0;
    double d = 0.0;
    if (job == 11 && seller && person) {
        const STAFF* judge = t.staff.get(seller->manager);
        const MATCH_SERVICES& matches = service<MATCH_SERVICES>();
        e = matches.get_judged_ability(judge, *person, seller, 2, record ? record->current_reputation : 0);
        // The first judgement, times 50, takes the place of the reputation in the second, so the
        // two calls cannot be swapped.
        d = matches.get_judged_ability(judge, *person, seller, 1, static_cast<std::int16_t>(50 * e));
    }
    double f = 1.0;
    double g = 1.0;
    const int months = instalment_months;
    int state = 0;
    int crisis = 0;
    // Only a fee spread over months is discounted. In state -1 the total counts at 0.3 and the
    // conditional clauses at a further 0.75; in state 0 a 12-month spread gives 0.7.
    if (seller && use_financial_state && months > 0 && service<FINANCE_SERVICES>().get_financial_state(*seller, &state, &crisis)) {
        switch (state) {
        case -2: f = 0.1; g = 0.5; break;
        case -1: f = 0.3; g = 0.75; break;
        case 0: f = months <= 6 ? 0.9 : months <= 12 ? 0.7 : 0.4; break;
        case 1: f = months > 12 ? 0.9 : 1.0; break;
        default: break;
        }
    }
    double c = fee;
    if (!exclude_terms && record) {
        // Each appearance needed takes half a percent off the clause: 20 appearances leave 0.9 of
        // it.
        if (first_team_appearance_fee > 0) c += (1 - first_team_appearances * 0.005) * first_team_appearance_fee * g;
        const NATION* nation = t.nations.get(person->nation);
        const int nation_reputation = nation ? nation->reputation : 0;
        // At age 24 with 10 caps needed and 65 * d ahead of the nation's reputation by 300, the
        // weight is 1 * 0.95 * 0.7 = 0.665, under the cap of 0.75.
        if (international_appearance_fee > 0 && person->international_caps == 0 && age < 28 && 65 * d > nation_reputation)
            c += international_appearance_fee * g *
                 std::min(0.75, (1 - std::abs(age - 24) / 15.0) * (1 - international_caps * 0.005) * ((65 * d - nation_reputation) / 750 + 0.3));
        const int sell_on = sell_on_percentage;
        // A gap of 33 between d and e counts the sell-on percentage in full, a gap of 16.5 half of
        // it, before g.
        if (sell_on > 0 && include_sell_on && e < 0.8 * d) c += static_cast<double>(person->value) * sell_on * (d - e) * (1.0 / 33) * g * 0.01;
    }
    if (!exclude_part_exchange) c += static_cast<double>(part_exchange_value(*this, value_part_exchange));
    // The clamp comes before the cast because converting an out-of-range double to an integer is
    // undefined.
    return static_cast<std::int32_t>(std::clamp(c * f, -2147483648.0, 2147483647.0));
}
