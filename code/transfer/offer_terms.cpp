// A new offer's terms: the fee a club offers, its instalments and conditional money, or a contract in place of
// a fee; and the cheaper fee with conditional money for a young prospect.
#include <algorithm>
#include <memory>
#include <vector>

#include "base/random.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/people_order.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"
#include "code/transfer/transfer_offer.h"

namespace {

// Works out the terms of a new offer. TRANSFER_OFFER::build clears the offer and takes one of
// three routes: a human buyer gets a default fee or the terms of its earlier offer, a computer
// buyer may offer a contract in place of a fee, and otherwise it sets a bid from valuations, its
// rating of the player and its budget. The routes meet in a shared tail that tests the budget and
// signing rules and sets deal_kind. Many choices rest on random draws, so equal input can give
// different terms.
bool human_first_team(const CLUB* club) { return club && service<MANAGER_SERVICES>().is_human_managed_club(*club, 0, 1, nullptr, 0); }

// The status sits in bits 1 to 4 of the flags: 0x0B gives 5, with bit 0 ignored.
int place_squad_status(const SHORTLIST_ENTRY& place) { return (place.flags >> 1) & 0x0F; }

// The fee of appearance money over `appearances` matches at a percentage of the fee.
std::int32_t appearance_fee(int percent, std::int32_t fee, int appearances)
{
    // More matches raise the sum, as the money is less sure to fall due: 10 percent of a fee of
    // 1,000,000 is 125,000 over 30 appearances, since the divisor is 100 - 20. The callers use 10
    // to 50 appearances; at 150 the divisor would be zero.
    return static_cast<std::int32_t>(static_cast<double>(percent) * fee / (100 - appearances * 2 / 3.0));
}

// The smaller or the larger of two draws of a sell-on share.
std::int8_t sell_on_draw(bool smaller, int base)
{
    // Shares come in steps of 5. With base 1, draws of 1 and 3 give 10 and 20, and the flag picks
    // which one counts. Base 0 lets the share be zero.
    const int a = 5 * (base + random_number(base ? 5 : 6));
    const int b = 5 * (base + random_number(base ? 5 : 6));
    return static_cast<std::int8_t>(smaller ? std::min(a, b) : std::max(a, b));
}

}  // namespace

// Swaps part of the fee for one conditional term. A fee of 1,000,000 becomes 800,000 plus either a
// 20 percent sell-on share or 300,000 once the player reaches a number of matches. The fee stays
// whole if his potential is less than 25 above his ability, if conditional money is already set,
// or if the buyer has more than twice the fee to spend.
void TRANSFER_OFFER::defer_fee_for_prospect(const STAFF& person, const CLUB* /*seller*/, const CLUB& buyer)
{
    const DATABASE_TABLES& t = database_tables();
    const PLAYER* record = t.players.get(person.player);
    if (!record || record->potential_ability - record->current_ability < 25) return;
    if (sell_on_percentage != 0 || first_team_appearance_fee != 0 || international_appearance_fee != 0) return;
    if (service<FINANCE_SERVICES>().get_transfer_funds(buyer, &person, 0, 0) > 2.0 * fee) return;
    const int b = buyer.reputation;
    // Brings the player's reputation down to the scale of the club's for the comparisons below:
    // 7,000 becomes 14.
    const int p = record->current_reputation / 500;
    const NATION* nation = t.nations.get(person.nation);
    // Taken from the full fee, so it must be worked out before the cut at the end.
    const std::int32_t share = static_cast<std::int32_t>(0.3 * fee);
    // The first matching case wins. A club with reputation 11 buying a player at 14 gives a
    // sell-on share, even if he would also fit the international case below.
    if (b < 15 && p - b > 2) {
        sell_on_percentage = 20;
    } else if (nation && nation->reputation > 5000 && record->current_reputation > 4250 && person.international_caps == 0) {
        international_appearance_fee = share;
        // The player is well below the club's level, such as 14 against 18, so the money depends
        // on his reaching 20 first-team matches.
        international_caps = 10;
    } else if (p - b < -3) {
        first_team_appearance_fee = share;
        first_team_appearances = 20;
    } else {
        // No case fits, so the fee must stay uncut: nothing has been added to make up for it.
        return;
    }
    fee = static_cast<std::int32_t>(0.8 * fee);
}

// Returns 1 with the terms filled in, or 0 to give up; by then the offer's old content may already
// be overwritten. A budget of -1 sets no limit. contract_out is emptied first and receives a
// contract only on success, and without it the contract route cannot be taken.
int TRANSFER_OFFER::build(const STAFF* person, const CLUB* buyer, const SHORTLIST_ENTRY* place, std::int32_t budget, int only_contract,
                          std::unique_ptr<STAFF_CONTRACT>* contract_out)
{
    if (contract_out) contract_out->reset();
    if (!person || !buyer) {
        REPORT_ERROR();
        return 0;
    }
    TRANSFER_MANAGER* market = get_transfer_manager();
    const DATABASE_TABLES& t = database_tables();
    const PLAYER* record = t.players.get(person->player);
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(*person);
    const CLUB* contract_club = contract ? t.clubs.get(contract->club) : nullptr;  // a trial club included
    // A club that has the player on trial still counts for prices, through contract_club, but not
    // as the seller.
    const CLUB* seller = contract && contract->get_type() != contract_trial ? contract_club : nullptr;
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    const bool player_place = place && place->kind == 11;
    // A bid may be made public for a reputed player wanted at a squad status below 4, from a club
    // in the buyer's own division. The last draw must come out as zero, so smaller odds make it
    // likelier: 20 for a fresh offer, 3 for a repeated one.
    const auto publicity = [&](int odds) -> std::uint8_t {
        return record && place && place_squad_status(*place) < 4 && record->current_reputation > 4000 + random_number(3000) && contract_club &&
                       std::int32_t{contract_club->division} == std::int32_t{buyer->division} && random_number(odds) == 0
                   ? 1
                   : 0;
    };
    const std::uint8_t public_offer = publicity(20);

    // The decision date is kept across the reset, which clears the whole record. The two owned
    // members lie outside the record and are reset on their own.
    const RECORD_DATE decision = decision_date;
    static_cast<TRANSFER_OFFER_RECORD&>(*this) = TRANSFER_OFFER_RECORD{};
    decision_date = decision;
    player_offers.reset();
    part_exchange.reset();
    made_public = public_offer;
    buying_club = buyer->id;
    player = person->id;
    contract_only = static_cast<std::uint8_t>(only_contract ? 1 : 0);
    job = place ? place->kind : 11;
    negotiation = -1;
    transfer_id = -1;
    // The match counts start at 10 but carry no money until a matching fee is set.
    first_team_appearances = 10;
    international_caps = 10;

    std::unique_ptr<STAFF_CONTRACT> made;
    const auto fail = [&] {
        made.reset();
        return 0;
    };

    if (human_first_team(buyer)) {
        const TRANSFER_OFFER* earlier = market ? market->find_offer_from_club(person->id, buyer->id, 1) : nullptr;
        // With no earlier bid to build on, a loan being no guide to a fee, the offer starts at the
        // player's value or the club's funds, whichever is less: value 3m and funds 2m give 2m.
        if (!earlier || earlier->type == 1 || only_contract) {
            const std::int64_t balance = finance.get_transfer_funds(*buyer, person, 0, 0);
            fee = static_cast<std::int32_t>(std::min<std::int64_t>(person->value, balance));
        } else {
            // Repeats the earlier terms, then clears the fields that track its progress, so the
            // copy starts as a new offer in state 0.
            static_cast<TRANSFER_OFFER_RECORD&>(*this) = *earlier;
            made_public = publicity(3);
            negotiation = -1;
            transfer_id = -1;
            player_terms = state = round = contract_only = deal_kind = 0;
            fee_basis = 0;
            // The record copy does not bring the part-exchange list along, so a new one is built
            // from the players who can still be swapped.
            if (earlier->part_exchange) {
                const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
                auto kept = std::make_unique<std::vector<PART_EXCHANGE_ENTRY>>();
                for (const PART_EXCHANGE_ENTRY& entry : *earlier->part_exchange) {
                    const STAFF* swapped = t.staff.get(entry.person);
                    const STAFF_CONTRACT* own = swapped ? contracts.get_contract(*swapped) : nullptr;
                    // A swapped player must still belong to the buyer, neither on loan nor on
                    // trial, and hold job 11.
                    if (!own || own->club != buyer->id || contracts.has_loan_contract(*swapped) || own->get_type() == contract_trial ||
                        swapped->club_job != 11)
                        continue;
                    std::vector<std::int32_t> named;
                    const int offers_for_him = market->get_player_offers(entry.person, nullptr, 0);
                    const int naming = market->get_part_exchange_offers(entry.person, &named);
                    // He must be free of other business: no offers for him and none naming him, or
                    // named in a single offer that is for this same player.
                    const bool free_to_swap = offers_for_him == 0 && naming == 0;
                    const bool only_here = naming == 1 && market->get_offer_slot(named.front()) &&
                                           market->get_offer_slot(named.front())->player == person->id;
                    if (!free_to_swap && !only_here) continue;
                    PART_EXCHANGE_ENTRY copy = entry;
                    // His contract terms were tied to the earlier offer and must be agreed again.
                    copy.terms = 0;
                    kept->push_back(copy);
                }
                if (!kept->empty()) part_exchange = std::move(kept);
            }
        }
    } else {
        std::int32_t compensation = 0;
        const int regulated = market && market->shortlist_manager() ? market->shortlist_manager()->get_regulation_fee(place, contract, buyer->id, &compensation) : 0;
        // A regulated fee lets the buyer approach the player directly only where the new transfer
        // rules apply to him.
        const bool approach_for_contract = regulated == 0 || (market && market->uses_new_transfer_rules(person));
        const int type = contract ? contract->get_type() : 0;
        // A contract replaces the fee when the person has none, is not wanted as a player, has a
        // rolling, expired or trial contract, or can leave for a regulated fee.
        if (place && approach_for_contract &&
            (!contract || place->kind != 11 || type == contract_rolling || type == contract_expired || type == contract_trial || regulated)) {
            if (!contract_out) return 0;
            made = std::make_unique<STAFF_CONTRACT>();
            if (!service<CONTRACT_OFFER_CALLS>().offer_ai_contract(*person, buyer, made.get(), -1, 1.0, 2)) return fail();
            contract_only = 1;
        } else {
            // g is the price the seller is expected to want, r the part of it that comes from the
            // last valuation argument, and listed a reduced price, or -1 if there is none. Further
            // down r is reused for the best rejected offer.
            double g = 0;
            double r = 0;
            double listed = -1;
            const CONTRACT_PRICE_CALLS& prices = service<CONTRACT_PRICE_CALLS>();
            if (player_place) {
                if (!record) return 0;
                if (!contract_club || !human_first_team(contract_club)) {
                    g = prices.get_club_valuation(contract_club, buyer, *person, nullptr, 1, 1);
                    r = g - prices.get_club_valuation(contract_club, buyer, *person, nullptr, 1, 0);
                } else {
                    g = prices.get_asking_price(contract_club, buyer, *person);
                    // A human club's listed player may go for less: an asking price of 6m gives
                    // 4.5m. Below 2.25m the third is the larger figure, so 1.5m gives 500,000 and
                    // not zero.
                    if (contract->listing_flags & contract_listed) listed = std::max(g - 1500000, g / 3);
                }
            }
            // A release clause below the expected price becomes the price, and fee_basis records
            // it.
            if (contract && contract->has_active_release_clause() && contract->minimum_release_fee < g) {
                g = contract->minimum_release_fee;
                fee_basis = 1;
            }
            // j is what the player is worth to the buyer, and the final fee is weighed against it.
            double j = player_place && market && market->shortlist_manager()
                           ? market->shortlist_manager()->rate_candidate(buyer->id, person->id, *place, nullptr, -1, 1)
                           : 0.0;
            bool price_capped = false;
            int crisis = 0;
            int seller_state = 0;
            // With the seller in crisis the buyer pays no more than the player's value or the
            // expected price: ratings of 5m, a value of 3m and a price of 4m give 3m. price_capped
            // also makes it ignore earlier rejected offers.
            if (player_place && contract_club && finance.has_club_finance(*contract_club) &&
                finance.get_financial_state(*contract_club, &seller_state, &crisis) && crisis == 1) {
                double value = person->value;
                if (human_first_team(contract_club)) {
                    std::int32_t judged = person->value;
                    if (service<CONTRACT_VALUE_SERVICES>().get_player_value(*person, *contract_club, &judged)) value = judged;
                }
                j = std::min(j, value);
                j = std::min(j, g);
                price_capped = true;
            }
            fee = static_cast<std::int32_t>(g);
            // a is the budget as a working figure, which instalments may stretch.
            double a = budget;
            // The dearer the player, the likelier instalments are considered.
            if (contract_club && random_number(1000000) < fee) {
                const NATION* nation = t.nations.get(buyer->nation);
                const std::int32_t nation_id = nation ? std::int32_t{nation->id} : -1;
                double factor = nation_id >= 0 && (nation_id == ENGLAND || nation_id == SCOTLAND) ? 0.75 : 2.0;
                int state_of = 0;
                int unused = 0;
                if (finance.get_financial_state(*buyer, &state_of, &unused)) {
                    // The tables run in opposite directions: a low state of the buyer and a high
                    // state of the seller both push towards instalments. The range test keeps the
                    // index inside the five entries.
                    static constexpr double by_buyer[] = {2.5, 1.5, 0.8, 0.4, 0.1};
                    if (state_of >= -2 && state_of <= 2) factor *= by_buyer[state_of + 2];
                }
                if (finance.get_financial_state(*contract_club, &state_of, &unused)) {
                    static constexpr double by_seller[] = {0.1, 0.4, 0.8, 1.5, 2.5};
                    if (state_of >= -2 && state_of <= 2) factor *= by_seller[state_of + 2];
                }
                double scale = 1.0;
                // A longer spread raises the nominal sum. For a buyer in England in state -1 and a
                // seller in state 1, 0.75 * 1.5 * 1.5 = 1.6875 gives 12 months and a scale of
                // 1.25, so a fee of 2,000,000 becomes 2,500,000.
                if (factor > 3.0) instalment_months = 24, scale = 5.0 / 3;
                else if (factor > 2.4) instalment_months = 18, scale = 10.0 / 7;
                else if (factor > 1.6) instalment_months = 12, scale = 1.25;
                else if (factor > 1.0) instalment_months = 6, scale = 10.0 / 9;
                // The rating, the fee and the budget are scaled together, so that the comparisons
                // below still weigh like with like.
                if (instalment_months) {
                    j = static_cast<double>(static_cast<std::int32_t>(j * scale));
                    fee = static_cast<std::int32_t>(fee * scale);
                    // A budget near the largest amount stays the largest amount.
                    a = static_cast<double>(static_cast<std::int32_t>(std::min(a * scale, 2147483647.0)));
                    // Paid over months, the fee may go as far as the scaled budget: the budget limit below
                    // holds the fee to it (a budget of -1 stays -1).
                    budget = static_cast<std::int32_t>(a);
                }
            }
            // Records that conditional terms were chosen on purpose, which later lets a fee well
            // above the rating go on and stops more money being added.
            bool terms_set = false;
            if (a >= 0 && a < fee) {
                if (listed < 0) {
                    fee = static_cast<std::int32_t>(a);
                    // The budget is far short of the price: with 1,000,000 to spend, a price of
                    // 1,500,000 qualifies by itself, and 1,300,000 does if r is not zero.
                    // Conditional money has to bridge the gap.
                    if (g > 1.4 * a || (g > 1.2 * a && r != 0)) {
                        const int status = place ? place_squad_status(*place) : 0;
                        const int age = get_age_at_date(person, game_state().today);
                        // Such a stretch is made for a player wanted at status 5, at status 4 when
                        // under 28, or when r is not zero; otherwise the club gives up.
                        if (!((player_place && (status == 5 || (status == 4 && age < 28))) || r != 0)) return 0;
                        terms_set = true;
                        const NATION* nation = t.nations.get(person->nation);
                        const int nation_reputation = nation ? nation->reputation : 0;
                        const bool smaller = r <= 0.75 * g;
                        const int home = record ? record->home_reputation : 0;
                        const CLUB* side = t.clubs.get(person->national_side);
                        const auto limit_first_team = [&] {
                            // Scales the appearance money by r against g and caps it. With 400,000
                            // set, r 900,000 and g 1,000,000 it becomes 360,000. The floor of
                            // 10,000 keeps a tiny or zero g from blowing up the division.
                            const double cap = g + 30000.0 * first_team_appearances;
                            const double scaled = static_cast<double>(first_team_appearance_fee) * r / std::max(g, 10000.0);
                            first_team_appearance_fee = static_cast<std::int32_t>(std::min(cap, scaled));
                        };
                        // Caps are no useful condition here, as the nation is minor or the player
                        // already has some, so first-team matches and a sell-on share carry the
                        // money.
                        if (nation_reputation <= 5000 || person->international_caps > 0) {
                            first_team_appearances = static_cast<std::uint8_t>(30 + 10 * random_number(3));
                            first_team_appearance_fee = appearance_fee(5 + random_number(11), fee, first_team_appearances);
                            sell_on_percentage = sell_on_draw(smaller, 1);
                        } else if (nation_reputation < home * 10 / 13.0 || is_national_youth_team(side)) {
                            // This player stands high against his nation or is in its youth side,
                            // so most of the gap rides on his caps. A home reputation of 7,800
                            // passes when the nation's is below 6,000.
                            international_appearance_fee = static_cast<std::int32_t>(std::max(0.75 * fee, 0.85 * r));
                            international_caps = 10;
                            first_team_appearances = static_cast<std::uint8_t>(30 + 10 * random_number(3));
                            first_team_appearance_fee = appearance_fee(5 + random_number(11), fee, first_team_appearances);
                            sell_on_percentage = sell_on_draw(smaller, 0);
                            if (!smaller) limit_first_team();
                        } else {
                            // Caps look less likely, so a higher percentage goes on first-team
                            // matches instead.
                            first_team_appearances = static_cast<std::uint8_t>(10 * (1 + random_number(5)));
                            first_team_appearance_fee = appearance_fee(10 + random_number(11), fee, first_team_appearances);
                            sell_on_percentage = sell_on_draw(smaller, 0);
                            if (!smaller) limit_first_team();
                        }
                    } else if (a >= 100000 && g > 1.2 * a && player_place && t.nations.get(person->nation)) {
                        // A moderate gap with r at zero, since other cases were taken above. The
                        // fee equals a here, at least 100,000, so the draws on fee / 8 have a
                        // range of 12,500 or more.
                        const NATION& nation = *t.nations.get(person->nation);
                        const int home = record ? record->home_reputation : 0;
                        const int age = get_age_at_date(person, game_state().today);
                        const CLUB* side = t.clubs.get(person->national_side);
                        if (nation.reputation > 5000 && person->international_caps < 5 &&
                            (nation.reputation < home * 10 / 13.0 || is_national_youth_team(side)) && age < 25 + random_number(4)) {
                            terms_set = true;
                            if (person->international_caps == 0 && random_number(5) == 0) {
                                international_appearance_fee = static_cast<std::int32_t>(static_cast<double>(5 + random_number(6)) * fee / 100);
                                international_caps = 1;
                            } else {
                                international_appearance_fee = static_cast<std::int32_t>(static_cast<double>(5 + random_number(11)) * fee / 100);
                                international_caps = 10;
                            }
                        }
                        const int status = place_squad_status(*place);
                        // Appearance money is added when the international money falls short of a
                        // random mark: for a fee of 800,000 the mark is drawn from 100,000.
                        if (international_appearance_fee < random_number(fee / 8) && status == 5 && random_number(2) == 1) {
                            terms_set = true;
                            first_team_appearances = static_cast<std::uint8_t>(10 * (1 + random_number(5)));
                            first_team_appearance_fee = appearance_fee(5 + random_number(11), fee, first_team_appearances);
                        }
                        // The sum is widened to 64 bits so that two large fees cannot overflow.
                        if (static_cast<std::int64_t>(international_appearance_fee) + first_team_appearance_fee < random_number(fee / 8) &&
                            (status == 5 || age < 28 - random_number(20))) {
                            terms_set = true;
                            sell_on_percentage = sell_on_draw(true, 1);
                        }
                        // If no term came out of the draws, a place with high need against its
                        // standard is likelier to get appearance money after all.
                        if (international_appearance_fee == 0 && first_team_appearance_fee == 0 && sell_on_percentage == 0 &&
                            random_number(static_cast<std::int32_t>(place->standard * 0.67)) < random_number(place->need)) {
                            terms_set = true;
                            first_team_appearances = static_cast<std::uint8_t>(10 * (1 + random_number(5)));
                            first_team_appearance_fee = appearance_fee(5 + random_number(11), fee, first_team_appearances);
                        }
                    }
                } else {
                    // For a listed player the fee falls to the listed price and then to the
                    // budget: 6m, listed at 4.5m with 4m to spend, ends at 4m. Instalments are
                    // dropped.
                    fee = static_cast<std::int32_t>(std::min<double>(fee, listed));
                    instalment_months = 0;
                    if (a < fee) fee = static_cast<std::int32_t>(a);
                }
            }
            const TRANSFER_OFFER* rejected = market ? market->find_best_rejected_offer(person->id, buyer->id) : nullptr;
            // From here r is the total of the best rejected offer. With -1 the 1.2 * r tests
            // cannot stop a fee of zero or more.
            r = rejected && !price_capped ? rejected->get_total_value(0, 0, 0, 1) : -1;
            const double n = fee;
            // For a fee of 1,000,000, a rating from 800,000 up to the fee leaves it unchanged. At
            // 780,000 the fee comes down towards the rating, and at 700,000 the club gives up
            // unless conditional terms were set. A higher rating leaves room to beat a rejected
            // offer.
            if (n < j || j < 0.8 * n) {
                if (j > 0.75 * n || terms_set || !player_place) {
                    if (j < n) {
                        if (n < a && player_place && place->standard != 0 && !terms_set) {
                            // Spare budget is used according to need. With 400,000 spare and a
                            // share of 0.5, either the rating rises by 100,000 or 200,000 is
                            // promised after 20 appearances.
                            const double share = std::clamp(static_cast<double>(place->need) / place->standard, 0.05, 0.75);
                            if (random_number(2) == 0) {
                                j += (a - n) * share * 0.5;
                            } else {
                                first_team_appearances = static_cast<std::uint8_t>(std::clamp(10 * static_cast<int>(1 / share), 20, 50));
                                first_team_appearance_fee =
                                    static_cast<std::int32_t>(std::min((a - n) * share, 30000.0 * first_team_appearances));
                            }
                        }
                        j = std::min(j, g);
                        fee = static_cast<std::int32_t>(j);
                    } else if (n < 1.2 * r) {
                        // A new bid has to beat the rejected one by a fifth: after 1,000,000 it
                        // must be 1,200,000, and the club gives up if the player is not worth that
                        // to it.
                        fee = static_cast<std::int32_t>(1.2 * r);
                        if (j < 1.2 * r) return 0;
                    }
                } else {
                    return 0;
                }
            } else if (n < 1.2 * r) {
                // The rating is no higher than the fee here, so there is no room to raise the bid
                // over the rejected one.
                return 0;
            }
            if (finance.get_transfer_funds(*buyer, person, 0, 0) < fee) return 0;
            if (contract && contract->has_active_release_clause()) {
                // If the clause is within reach, the buyer meets it exactly and needs no
                // conditional money: a fee of 1,950,000 and a clause of 2,000,000 give 2,000,000.
                if (contract->minimum_release_fee < 1.05 * fee) {
                    fee = contract->minimum_release_fee;
                    first_team_appearance_fee = international_appearance_fee = 0;
                    sell_on_percentage = 0;
                }
            } else if (player_place || !place) {
                defer_fee_for_prospect(*person, seller, *buyer);
            }
        }
    }

    if (budget != -1) {
        // A very small budget still allows a token fee: with a budget of 0, a fee of 4,000 passes
        // and 6,000 fails. Instalments have already stretched the budget where they apply.
        if (budget < 5000 && person->value > 0) {
            if (fee > 5000) return fail();
        } else if (budget >= 0 && fee > budget) {
            return fail();
        }
    }
    DATE move = game_state().today;
    // A playing contract for someone under contract elsewhere starts when that contract ends, so
    // the signing rules are tested for that date. If protection applies, compensation is due and
    // the kind is 5.
    if (made && job_includes_playing(job) && contract) {
        deal_kind = 3;
        move = contract->end_date;
        if (contract->check_contract_protection(buyer, nullptr, nullptr) && market) {
            fee = market->get_compensation_fee(person, buyer, 0);
            deal_kind = 5;
        }
    }
    std::int16_t reason = 0;
    const int allowed = market ? market->check_signing_rules(*buyer, move, const_cast<STAFF*>(person), seller, 1, &reason) : 1;
    // Reason 9 is the one refusal that lets the offer stand; the kind set below then marks it.
    if (!allowed && reason != 9) return fail();
    if (job_includes_playing(job)) {
        // A bid with a fee gets 0 when allowed and 1 when let through on reason 9, the same mark a
        // held offer carries. A contract for a person without one gets 1 in either case, 3 becomes
        // 4, and 5 stays.
        if (!made && allowed) deal_kind = 0;
        else if (deal_kind == 0) deal_kind = 1;
        else if (deal_kind == 3) deal_kind = 4;
    }
    if (!contract || contract->get_type() == contract_trial || !contract_club) contract_only = 1;
    // Without a bid to the club, compensation replaces any fee worked out so far, the human
    // buyer's default included. Kind 5 keeps the sum already set above.
    if (contract_only && deal_kind != 5 && market) fee = market->get_compensation_fee(person, buyer, 1);
    // Ownership passes to the caller last, because the steps above still test made and a failure
    // must leave contract_out empty.
    if (contract_out) *contract_out = std::move(made);
    return 1;
}
