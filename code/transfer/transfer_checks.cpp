// The questions asked before a club may bid for, sign, loan, recall or field a player, and the squad rule of a
// match: each answer yes or no with a reason code.
#include <algorithm>
#include <cstring>

#include "base/langlib.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/nationality.h"
#include "code/database/people_order.h"
#include "code/database/records/database_tables.h"
#include "code/services/calendar_calls.h"
#include "code/services/competitions.h"
#include "code/services/contract_lookups.h"
#include "code/services/discipline.h"
#include "code/services/finance.h"
#include "code/services/managers.h"
#include "code/services/news_decisions.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/transfer/rules/rules_support.h"
#include "code/transfer/rules/transfer_rules.h"
#include "code/transfer/transfer_manager.h"
#include "code/transfer/transfer_messages.h"

namespace {

const CLUB* club_of(std::int32_t id) { return database_tables().clubs.get(id); }

bool is_human(const CLUB& club) { return service<MANAGER_SERVICES>().is_human_managed_club(club, 1, 1, nullptr, 0); }

// Jobs 13 and 15 also have a place in staff_group. check_squad_room asks this test first, so such
// a person takes a place in the playing squad and none among the staff.
bool plays(int job) { return job == 11 || job == 13 || job == 15; }

// Staff jobs counted for the room a club has, in the order of its limits: coaches (coach, player/coach), physios,
// scouts and the assistant manager (assistant manager, player/assistant manager).
int staff_group(int job)
{
    switch (job) {
    case 8: case 15: return 0;
    case 10: return 1;
    case 9: return 2;
    case 6: case 13: return 3;
    default: return -1;
    }
}

// The places of a packed record's list that hold somebody; read by value (the list may sit unaligned).
int filled(const void* places, int count)
{
    int n = 0;
    for (int i = 0; i < count; ++i) {
        std::int32_t place = -1;
        std::memcpy(&place, static_cast<const std::uint8_t*>(places) + i * sizeof place, sizeof place);
        n += place >= 0 ? 1 : 0;
    }
    return n;
}

}  // namespace

// ---- approach and signing ----

int TRANSFER_MANAGER::can_approach_player(const STAFF* person, const CLUB* club, std::int16_t* code, int skip_part_exchange)
{
    // The code is cleared first, so that a yes leaves 0 behind; after that the first test to fail
    // supplies the reason. Asking can change state: it may drop an outdated flag or make an offer
    // public.
    set_code(code, 0);
    if (!person) return 0;
    const DATABASE_TABLES& t = database_tables();
    const CLUB* own = club_of(person->club);
    // A Saudi Arabian without a club, or with a club at home, is closed to clubs of other nations,
    // while one already abroad passes. A null club skips the rule.
    if (person->nation >= 0 && person->nation == SAUDI_ARABIA && (!own || own->nation == person->nation) && club &&
        club->nation != person->nation)
        return refuse(code, 39);
    const std::size_t id = static_cast<std::size_t>(person->id);
    // The flag is a quick hint and the contract look-up has the last word. When no accepted offer
    // is found the flag is out of date, so it is cleared and the next question skips the search.
    if (id < staff_info_.size() && (staff_info_[id].flags & staff_accepted_contract_offer)) {
        if (service<CONTRACT_LOOKUP_CALLS>().find_accepted_contract_offer(*person) >= 0) return refuse(code, 33);
        staff_info_[id].flags &= static_cast<std::uint8_t>(~staff_accepted_contract_offer);
    }
    if (!skip_part_exchange && (get_part_exchange_offers(person->id, nullptr) > 0 || get_part_exchange_negotiations(person->id, nullptr) > 0))
        return refuse(code, 7);
    if (is_free_transfer_staff(person->id)) return refuse(code, 1);
    if (id < staff_info_.size() && (staff_info_[id].flags & staff_involved)) {
        std::vector<std::int32_t> slots;
        get_player_offers(person->id, &slots, 1);
        for (const std::int32_t slot : slots) {
            TRANSFER_OFFER* offer = get_offer_slot(slot);
            if (!offer) continue;
            const int state = offer->state;
            if (state >= 10 && state <= 14) {
                offer->made_public = 1;
                return refuse(code, 18);
            }
            if (state == 19) return refuse(code, 32);
        }
    }
    if (club && t.players.get(person->player)) {
        const NATION* basque = t.nations.get(PAYS_BASQUE);
        if (is_basque_only_club(club) && is_foreigner_for_nation(person, basque, 1)) return refuse(code, 25);
        if (club->nation >= 0 && club->nation == TURKEY && (club->division < 0 || club->division != TURKISH_PREMIER_DIVISION) &&
            is_foreigner_for_nation(person, t.nations.get(TURKEY), 1))
            return refuse(code, 40);
        // Two Basque clubs outside the Basque-only rule take no other Spaniards.
        const bool named = club->id >= 0 && (club->id == REAL_SOCIEDAD_C_F_ || club->id == REAL_SOCIEDAD_C_F__B);
        // A person without a nation is handled as a Spaniard here, and a second nationality of
        // PAYS_BASQUE lifts the ban. If that index is negative, no second nationality can lift it.
        if (named && (person->nation < 0 || person->nation == SPAIN) && (PAYS_BASQUE < 0 || person->second_nation != PAYS_BASQUE))
            return refuse(code, 26);
    }
    return 1;
}

// Asks the rules of the club's nation about the signing; a nation without rules allows it. With
// waive_for_human set, a refusal for one of the four quota codes is asked again with the player
// counted as a native. A null code reads as 0, so the waiver needs a place for the code.
int TRANSFER_MANAGER::check_signing_rules(const CLUB& club, const DATE& date, STAFF* person, const CLUB* seller, int waive_for_human,
                                          std::int16_t* code)
{
    set_code(code, 0);
    TRANSFER_RULES* rules = find_nation_rules(club.nation);
    if (!rules) return 1;
    if (rules->can_sign(club, person, seller, date, code)) return 1;
    const int refused = code ? *code : 0;
    if (!waive_for_human || !person || !is_human(club) || !(refused == 17 || refused == 20 || refused == 21 || refused == 31)) return 0;
    // A human club may sign beyond the quotas, which then bind when it picks its team.
    const std::int32_t first_nation = person->nation;
    // This writes to the caller's staff record, so the old nation must go back before the function
    // returns. Nothing that returns early may be put between the two assignments.
    person->nation = club.nation;
    const int allowed = rules->can_sign(club, person, seller, date, code);
    person->nation = first_nation;
    return allowed;
}

// ---- eligibility ----

TRANSFER_RULES* TRANSFER_MANAGER::find_rules_for_entry(const RULES_MATCH& match, int* kind, bool* by_club_nation) const
{
    const DATABASE_TABLES& t = database_tables();
    int k = rules_none;
    std::int32_t nation = -1;
    std::int32_t continent = -1;
    if (by_club_nation) *by_club_nation = false;
    // Reserve matches follow the first club's nation instead of the competition's. by_club_nation
    // reports this, because an answer kept for the competition alone would be wrong once a club of
    // another nation comes first.
    if (is_reserve_comp(match.comp_id)) {
        k = rules_nation;
        nation = match.clubs[0] ? std::int32_t{match.clubs[0]->nation} : -1;
        if (by_club_nation) *by_club_nation = true;
    } else if (service<FRIENDLY_CALLS>().is_friendly(match.comp_id)) {
        k = 255;
    } else if (const CLUB_COMP* comp = t.comps.get(match.comp_id)) {
        if (comp->nation >= 0) {
            k = rules_nation;
            nation = comp->nation;
        } else if (comp->continent >= 0) {
            k = rules_continent;
            continent = comp->continent;
        }
    }
    if (kind) *kind = k;
    for (const std::unique_ptr<TRANSFER_RULES>& rules : transfer_rules_) {
        if (!rules) continue;
        if (k == rules_continent && rules->kind() == rules_continent && rules->continent() && rules->continent()->id == continent)
            return rules.get();
        if (k == rules_nation && rules->kind() == rules_nation && rules->nation() && rules->nation()->id == nation) return rules.get();
    }
    return nullptr;
}

// Answers 0 when nothing stands against fielding the player, 9 when he is absent, and otherwise
// what the governing rules return. Without a match, or with no rules for it, the answer is 0.
std::uint8_t TRANSFER_MANAGER::check_player_eligibility(const STAFF& person, const RULES_MATCH* match, ELIGIBILITY_RULES_HELD* held)
{
    // A player the caller has found present is not absent, whatever his club.
    const bool present = held && held->present == &person;
    if (match && match->clubs[0] && !present && !is_national_side(*match->clubs[0]) && service<AWOL_CALLS>().is_awol(person))
        return 9;
    if (!match) return 0;
    int kind = rules_none;
    TRANSFER_RULES* rules = nullptr;
    if (held) {
        const std::int32_t nation = match->clubs[0] ? std::int32_t{match->clubs[0]->nation} : -1;
        // The held answer lets many players of one match share a single search. It is looked up
        // again when the competition changes, or the first club's nation if that chose the rules.
        // A null result is held too, since ready marks a finished search.
        if (!held->ready || held->comp != match->comp_id || (held->by_club_nation && held->nation != nation)) {
            held->rules = find_rules_for_entry(*match, &held->kind, &held->by_club_nation);
            held->comp = match->comp_id;
            held->nation = nation;
            held->ready = true;
        }
        rules = held->rules;
        kind = held->kind;
    } else {
        rules = find_rules_for_entry(*match, &kind);
    }
    if (!rules || kind == 255 || kind == rules_none) return 0;
    return rules->check_eligibility(person, *match);
}

// ---- the deal ----

int TRANSFER_MANAGER::must_accept_offer(const TRANSFER_OFFER& offer, const TRANSFER_OFFER* competing, std::int16_t* code) const
{
    // A bid must be accepted on two grounds: it meets a minimum fee clause (code 27), or it is
    // good money for a club in trouble (code 28). The seller is the club of his contract, and a
    // trial contract gives no seller.
    set_code(code, 0);
    const DATABASE_TABLES& t = database_tables();
    const STAFF* person = t.staff.get(offer.player);
    const STAFF_CONTRACT* contract = person ? service<CONTRACT_MANAGER_SERVICES>().get_contract(*person) : nullptr;
    const CLUB* seller = contract && contract->get_type() != contract_trial ? club_of(contract->club) : nullptr;
    if (!seller) return 0;
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    const std::int32_t clause_fee = contract->minimum_release_fee;
    // The clause is met only by a cash bid without players in exchange or instalments. Both sums
    // are compared as displayed amounts, so a fee that looks equal to the clause on screen is
    // enough.
    if (contract->release_clauses[clause_minimum_fee] != 0 && offer.part_exchange_size() == 0 && offer.instalment_months == 0 &&
        finance.get_display_amount(offer.fee, 0) >= finance.get_display_amount(clause_fee, 0)) {
        set_code(code, 27);
        return 1;
    }
    // Only a club in money trouble (its finances insecure or bankrupt) must take a good offer.
    int state = 0;
    int crisis = 0;
    if (!finance.get_financial_state(*seller, &state, &crisis) ||
        (state != financial_state_insecure && state != financial_state_bankrupt))
        return 0;
    const double v = service<CONTRACT_RESPONSE_CALLS>().get_club_valuation(*person);
    const double c = offer.get_expected_cost(0, 0, 0, 1, 1);
    // The valuation v must reach the larger of 20,000 and 20 times the seller's reputation, and
    // the cost c must pass both 50,000 and half of v. With a reputation of 5,000 the floor is
    // 100,000; a valuation of 300,000 is then met by a cost of 160,000 but not by 150,000.
    if (v < std::max(20.0 * seller->reputation, 20000.0) || v >= 2 * c || c <= 50000) return 0;
    if (competing && v >= 1.3 * competing->get_expected_cost(0, 0, 0, 1, 1)) return 0;
    set_code(code, 28);
    return 1;
}

// Works out how many places the deal adds to this club and refuses only where a group would grow
// past its limit, so a club already over one can still sell. The sign turns the sums round for the
// seller.
int TRANSFER_MANAGER::check_squad_room(const CLUB& club, const TRANSFER_OFFER& offer, int human, std::int16_t* code) const
{
    set_code(code, 0);
    const DATABASE_TABLES& t = database_tables();
    const bool buyer = offer.buying_club == club.id;
    const int sign = buyer ? 1 : -1;
    int players = 0;
    int staff[4] = {0, 0, 0, 0};
    const STAFF* person = t.staff.get(offer.player);
    if (plays(offer.job)) {
        players += sign;
        // A player already at the club on loan fills a place there, so a permanent move adds
        // nobody: +1 and -1 give 0 for the buyer.
        if (person && person->club == club.id && service<CONTRACT_MANAGER_SERVICES>().has_loan_contract(*person)) players -= sign;
    } else if (staff_group(offer.job) >= 0) {
        staff[staff_group(offer.job)] += sign;
    }
    if (offer.part_exchange)
        for (const PART_EXCHANGE_ENTRY& entry : *offer.part_exchange) {
            // An entry without a job counts as job 11, a player. A seller who gives up one player
            // for two gains one, -1 + 2 = 1, and its squad is checked.
            const int job = entry.job ? int{entry.job} : 11;
            if (plays(job)) players -= sign;
            else if (staff_group(job) >= 0) staff[staff_group(job)] -= sign;
        }
    if (players > 0) {
        int squad = count_squad(club, squad_all);
        int is_parent = 0;
        // The affiliated club's squad shares the limit of 50. With 30 here and 19 there, one more
        // player makes 50 and passes; a second makes 51 and is refused.
        if (const CLUB* affiliated = get_affiliated_club(const_cast<CLUB*>(&club), &is_parent, 1)) squad += count_squad(*affiliated, squad_all);
        squad += players;
        if (squad > 50 && human && is_human(club))
            for (const FREE_TRANSFER_STAFF& listed : free_transfer_staff_) {
                const STAFF* leaving = t.staff.get(listed.person);
                if (leaving && leaving->club == club.id) --squad;
            }
        if (squad > 50) return refuse(code, buyer ? 4 : 5);
    }
    const int limits[4] = {5, 3, 7, 1};
    const int held[4] = {filled(club.coaches, 5), filled(club.physios, 3), filled(club.scouts, 7), club.assistant_manager >= 0 ? 1 : 0};
    for (int g = 0; g < 4; ++g)
        if (staff[g] > 0 && held[g] + staff[g] > limits[g]) return refuse(code, buyer ? 34 : 35);
    return 1;
}

// A nonzero answer means that the board blocks the deal, the reverse of the room check above.
// refuse gives 0, the usual no, so 1 is added to it.
int TRANSFER_MANAGER::check_board_verdict(const TRANSFER_OFFER& offer, const CLUB* buyer, const CLUB* seller, std::int16_t* code) const
{
    set_code(code, 0);
    if (offer.part_exchange_size() > 0) return 0;
    const STAFF* person = database_tables().staff.get(offer.player);
    const int own_club = person && buyer && person->club == buyer->id ? 1 : 0;
    if (!person) return 0;
    const int verdict =
        service<DEAL_VERDICT_CALLS>().judge_deal(*person, buyer, seller, offer.get_expected_cost(0, 0, 0, 1, 1), own_club);
    if (verdict & 0x20) return refuse(code, 36) + 1;
    if (verdict & 0x08) set_code(code, 23);
    if (verdict & 0x02) return refuse(code, 24) + 1;
    return 0;
}

// Answers 0 when the deal may go on and 1 or 2 when it may not. Lack of squad room gives 1; a bad
// move date, the board and the nation's buying rules give 2. The first failure ends the tests.
int TRANSFER_MANAGER::check_transfer_can_proceed(const TRANSFER_OFFER& offer, const CLUB& club, std::int16_t* code, int skip_board)
{
    set_code(code, 0);
    const DATABASE_TABLES& t = database_tables();
    const int deal_kind = offer.deal_kind & 0x0F;
    if (deal_kind != 0 && offer.state != 19) {
        DATE when;
        const int refused = get_move_date(offer, &when);
        if (refused != 0) return set_code(code, refused), 2;
        // A move dated later than today skips the tests below, which look at today's funds, squads
        // and rules.
        if (when.is_after(game_state().today)) return 0;
    }
    const STAFF* person = t.staff.get(offer.player);
    const CLUB* buyer = club_of(offer.buying_club);
    const CLUB* seller = person ? club_of(person->club) : nullptr;
    const bool buying = offer.buying_club == club.id;
    if (!skip_board && person && t.players.get(person->player) && plays(offer.job)) {
        const bool own = person->club == club.id && offer.first_team_appearance_fee <= 0 && offer.international_appearance_fee <= 0 &&
                         offer.sell_on_percentage <= 0 && !must_accept_offer(offer, nullptr, nullptr);
        if ((own || buying) && check_board_verdict(offer, buyer, seller, code)) return 2;
    }
    if (buying) {
        // What the club may spend on him, not its bank balance (which its wages and running costs are owed
        // from), rounded to the step the money is shown in and read back in the base currency.
        std::int64_t bank = 0;
        const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
        if (finance.get_balance(club, &bank)) {
            const std::int64_t available = finance.get_transfer_funds(club, person, 0, 0);
            const std::int64_t balance = finance.from_display_amount(finance.get_display_amount(available, 0));
            const double value = offer.get_total_value(0, 0, 0, 1);
            // A bid may exceed the rounded funds by a tenth: funds of 1,000,000 let through a
            // value of 1,100,000 and stop anything above. If the balance cannot be read, the money
            // test is skipped.
            if (value > 1.1 * static_cast<double>(balance)) {
                set_code(code, 3);
                if (is_human(club)) return 1;
                double committed = value;
                for (const std::unique_ptr<TRANSFER_OFFER>& other : offers_)
                    if (other && other.get() != &offer && other->buying_club == club.id && !other->is_closed()) committed += other->fee;
                return committed <= static_cast<double>(balance) ? 2 : 1;
            }
        }
    }
    if (buyer && !check_squad_room(*buyer, offer, 0, code)) return 1;
    if (seller && !check_squad_room(*seller, offer, 0, code)) return 1;
    if (offer.part_exchange_size() == 0 && !plays(offer.job)) return 0;
    TRANSFER_RULES* rules = find_nation_rules(club.nation);
    if (rules && !rules->can_buy(offer, club, game_state().today, code)) {
        // Code 9 does not stop a deal of kind 5, and the code is wiped. Without a place for the
        // code this case cannot be recognised and the answer stays 2.
        if (code && *code == 9 && deal_kind == 5) return set_code(code, 0), 0;
        return 2;
    }
    return 0;
}

// ---- loans and recalls ----

int TRANSFER_MANAGER::check_loan(const CLUB& club, const STAFF& person, std::string* message)
{
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    const CLUB* lender = club_of(person.club);
    if (!lender || contracts.has_loan_contract(person)) return 1;
    if (!plays(person.club_job)) {
        char text[300];
        format_message(text, "<%s - Player Name(e.g.Rob Tallant)> cannot be loaned as he has a non playing role.", person_name(person).c_str());
        write_message(message, text);
        return 0;
    }
    std::int16_t code = 0;
    if (!can_approach_player(&person, &club, &code, 0)) {
        write_message(message, describe_refusal(code, person, &club, refusal_loan));
        return 0;
    }
    if (TRANSFER_RULES* rules = find_nation_rules(club.nation))
        if (!rules->can_loan(club, person, message, &code)) return 0;
    TRANSFER_RULES* lending = find_nation_rules(lender->nation);
    if (!lending) return 1;
    int month = 0, year = 0, end_month = 0, end_year = 0;
    get_move_window(*lender, &person, &month, &year, &end_month, &end_year);
    const DATE today = game_state().today;
    // Looks for one date in the lender's move window on which a recall would be allowed. It starts
    // today if the window begins and ends in the same month, otherwise in its first month, and
    // then tries the 1st of the following months, 24 dates at most.
    DATE when = today;
    if (month != end_month || year != end_year) when = DATE::DATE_from_dmy(today.get_day_of_month(), static_cast<std::int8_t>(month), static_cast<std::uint16_t>(year));
    for (int step = 0; step < 24; ++step) {
        if (lending->can_recall(*lender, person, nullptr, &when, 1)) return 1;
        if (when.year > end_year || (when.year == end_year && when.get_month() >= end_month)) break;
        // Months run from 0 to 11. From December (11) next is 12, which becomes month 0 of the
        // following year; from November it is 11 in the same year.
        const int next = when.get_month() + 1;
        when = DATE::DATE_from_dmy(1, static_cast<std::int8_t>(next % 12), static_cast<std::uint16_t>(when.year + next / 12));
    }
    write_message(message, "This loan deal cannot go ahead at the current time.");
    return 0;
}

int TRANSFER_MANAGER::check_recall(const CLUB& club, const STAFF& person, std::string* message, const DATE* date, int flag)
{
    const CLUB* present = club_of(person.club);
    if (!present || present->nation != club.nation) return 1;
    TRANSFER_RULES* rules = find_nation_rules(club.nation);
    return rules ? rules->can_recall(club, person, message, date, flag) : 1;
}

// Gives the first and last month for a move, counted from 0. They come from the nation's rules, or
// the European rules for a nation without its own, and a fixed-term contract may bring the start
// forward.
void TRANSFER_MANAGER::get_move_window(const CLUB& club, const STAFF* person, int* month, int* year, int* end_month, int* end_year)
{
    TRANSFER_RULES* rules = find_nation_rules(club.nation);
    if (!rules) rules = get_rules(euro_rules);
    int m = 0, y = 0, em = 0, ey = 0;
    if (rules) rules->get_next_window_start(club, person, &m, &y, &em, &ey);
    const DATE today = game_state().today;
    const STAFF_CONTRACT* contract = person ? service<CONTRACT_MANAGER_SERVICES>().get_contract(*person) : nullptr;
    if (contract && contract->get_type() == contract_fixed_term) {
        const DATE end = contract->end_date;
        if (end.is_before(today) || end.days_since(today) > 5 * 365) {
            y = today.year;
        } else {
            // The latest month before his contract ends, going back from the season's end.
            int bm = em, by = ey;
            for (int step = 0; step < 24; ++step) {
                // With a window ending in June 2005 (5) and a contract ending on 20 March, the 1st
                // of June, May and April are not before that day but the 1st of March is, so bm is
                // 2. A start in May (4) then moves to March.
                if (DATE::DATE_from_dmy(1, static_cast<std::int8_t>(bm), static_cast<std::uint16_t>(by)).is_before(end)) break;
                if (--bm < 0) {
                    bm = 11;
                    --by;
                }
            }
            if (by < y || (by == y && bm < m)) {
                m = bm;
                y = by;
            }
        }
    }
    if (month) *month = m;
    if (year) *year = y;
    if (end_month) *end_month = em;
    if (end_year) *end_year = ey;
}

bool TRANSFER_MANAGER::has_open_offer(std::int32_t person) const
{
    if (!is_involved_in_transfer(person)) return false;
    std::vector<std::int32_t> slots;
    get_player_offers(person, &slots, 1);
    for (const std::int32_t slot : slots)
        if (const TRANSFER_OFFER* offer = get_offer_slot(slot)) {
            const int state = offer->state;
            if (state <= 1 || state == 5 || state == 6) return true;
        }
    return false;
}

const TRANSFER_OFFER* TRANSFER_MANAGER::find_offer_from_club(std::int32_t person, std::int32_t club, int include_all) const
{
    std::vector<std::int32_t> slots;
    get_player_offers(person, &slots, include_all);
    for (const std::int32_t slot : slots)
        if (const TRANSFER_OFFER* offer = get_offer_slot(slot); offer && offer->buying_club == club) return offer;
    return nullptr;
}

// ---- squad selection ----

void TRANSFER_MANAGER::get_registration_limits(const RULES_MATCH* match, REGISTRATION_LIMITS& limits, int single_rule)
{
    limits.clear();
    if (!match) return;
    int kind = rules_none;
    TRANSFER_RULES* rules = find_rules_for_entry(*match, &kind);
    if (!rules || kind == 255 || kind == rules_none) return;
    rules->get_registration_limits(match, limits);
    if (!single_rule) return;
    REGISTRATION_LIMITS one;
    one.clear();
    // With single_rule one limit survives, the first that is set (not 255) in the order 5, 3, 2,
    // 0, or else the pair 22 and 23. A limit from place 3 moves to 5 and one from 0 to 2: with 5
    // unset and 4 in place 3, the result has 4 in place 5.
    std::uint8_t* b = limits.bytes;
    if (b[5] != 255) one.bytes[5] = b[5];
    else if (b[3] != 255) one.bytes[5] = b[3];
    else if (b[2] != 255) one.bytes[2] = b[2];
    else if (b[0] != 255) one.bytes[2] = b[0];
    else {
        one.bytes[22] = b[22];
        one.bytes[23] = b[23];
    }
    limits = one;
}

void TRANSFER_MANAGER::get_selection_limit(const RULES_MATCH* match, SQUAD_RULE& rule)
{
    rule = SQUAD_RULE{};
    REGISTRATION_LIMITS limits;
    get_registration_limits(match, limits, 1);
    const std::uint8_t* b = limits.bytes;
    if (b[5] != 255) rule.kind = 1, rule.allowed = b[5];
    else if (b[3] != 255) rule.kind = 1, rule.allowed = b[3];
    else if (b[2] != 255) rule.kind = 2, rule.allowed = b[2];
    else if (b[0] != 255) rule.kind = 2, rule.allowed = b[0];
    else if (b[22] != 255) rule.kind = 3, rule.age_limit = b[22], rule.allowed = b[23];
}

// Answers 1 when the chosen team breaks the match's limit. The tally goes to out whether or not it
// does, the message only on a breach.
int TRANSFER_MANAGER::check_squad_selection_rules(const CLUB& club, const RULES_MATCH& match, std::string* message, STAFF* const* players,
                                                  int count, SQUAD_RULE* out)
{
    SQUAD_RULE rule;
    get_selection_limit(&match, rule);
    if (out) *out = rule;
    if (rule.kind == 0) return 0;
    const NATION* nation = database_tables().nations.get(club.nation);
    const DATE today = game_state().today;
    // With 20 names and 7 substitutes allowed, the first 18 are looked at. An empty place is
    // passed over but keeps its number, so index 11 is the first substitute even if a starter is
    // missing.
    const int places = std::min(count, 11 + match.substitutes);
    for (int i = 0; i < places; ++i) {
        const STAFF* person = players ? players[i] : nullptr;
        if (!person) continue;
        bool counted = false;
        if (rule.kind == 1) counted = is_foreigner_for_nation(person, nation, 1) && !has_eu_status_for_nation(person, nation);
        else if (rule.kind == 2) counted = is_foreigner_for_nation(person, nation, 1) != 0;
        else counted = get_age_at_date(person, today) > rule.age_limit;
        if (!counted) continue;
        if (i < 11) ++rule.starters;
        else ++rule.substitutes;
        ++rule.total;
    }
    if (out) *out = rule;
    // Starters and substitutes share one allowance. With 3 allowed, two on the field and one on
    // the bench pass; another on the bench breaks the rule.
    if (rule.total <= rule.allowed) return 0;
    if (message) *message = describe_selection_breach(rule);
    return 1;
}

