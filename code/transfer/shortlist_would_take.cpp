// A club asked whether it would take a person offered to it (a part exchange) for a price: it would when one
// of its open player places fits him, he is better there than the place's target and standard at that price,
// and he would come; with `commit` the club also shortlists him for that place.
#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/people_order.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/human_managers.h"
#include "code/services/managers.h"
#include "code/services/people.h"
#include "code/services/scouting.h"
#include "code/services/service_slot.h"
#include "code/tactics/position_codes.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"

namespace {

constexpr int status_prospect = 5;
// The holiday setting of a human manager's buying: 1 buy nobody, 2 only from his short list.
constexpr int holiday_buying = 4;

bool human_club(const CLUB& club) { return service<MANAGER_SERVICES>().is_human_managed_club(club, 0, 1, nullptr, 0); }

// The asking figure of the club holding his main contract: a human seller's asking price, a computer seller's
// valuation; 0 without a contract club.
std::int32_t asking_figure(const STAFF& person, const CLUB& buyer)
{
    const STAFF_CONTRACT* main = service<CONTRACT_MANAGER_SERVICES>().get_contract(person);
    CLUB* seller = main ? database_tables().clubs.get(main->club) : nullptr;
    if (!seller) return 0;
    const CONTRACT_PRICE_CALLS& prices = service<CONTRACT_PRICE_CALLS>();
    return human_club(*seller) ? prices.get_asking_price(seller, &buyer, person)
                               : prices.get_club_valuation(seller, &buyer, person, nullptr, 1, 1);
}

int injury_days(const STAFF& person)
{
    INJURY_DAYS injury;
    return service<PLAYER_FITNESS_SERVICES>().get_current_injury(person, injury) ? injury.to_full_training : 0;
}

// A long injury weighs against a player: the days beyond a fortnight, squared.
double injury_penalty(const STAFF& person)
{
    const int days = injury_days(person);
    return days > 15 ? static_cast<double>(days - 15) * (days - 15) : 0.0;
}

// The price a buyer weighs a player at: his price for the place, no more than his value when his club's
// finances are in trouble (a human seller's value as the contracts reckon it).
double capped_price(double price, const STAFF& person, const CLUB* own)
{
    if (!own) return price;
    int state = 0;
    if (service<FINANCE_SERVICES>().get_financial_state(*own, &state, nullptr) && state == 1) {
        std::int32_t value = person.value;
        if (human_club(*own)) service<CONTRACT_VALUE_SERVICES>().get_player_value(person, *own, &value);
        price = std::min(price, static_cast<double>(value));
    }
    return price;
}

// Whether the place is an open player place (no loan, no offer yet) whose position code is one of his.
bool open_to(const SHORTLIST_ENTRY& place, std::uint16_t positions)
{
    const std::uint16_t code = static_cast<std::uint16_t>(place.position);
    if (code == 0 || (code & positions) != code) return false;
    return place.kind == 11 && !is_loan_place(place) && place.offer == -1;
}

// Whether he is too dear for the place's budget: at a club below 7,000 and without a regulated fee, his value
// above 1.3 x the budget, unless his human club lists him and his value less 1,500,000 is below it.
bool too_dear_at(std::int32_t value, std::int32_t reputation, std::int32_t budget, bool regulated, bool listed_by_human)
{
    return !regulated && reputation < 7000 && value > 1.3 * budget && !(listed_by_human && value - 1500000.0 < budget);
}

bool too_dear_for(const STAFF& person, const CLUB& club, const SHORTLIST_ENTRY& place, bool regulated, bool listed_by_human)
{
    return too_dear_at(person.value, club.reputation, place.budget, regulated, listed_by_human);
}

// Which of the regulation shares the terms' share is (0..3), -1 when no place is regulated, 4 when every place is
// or the share is none of them.
int regulation_share_index(double share)
{
    if (share <= 0) return -1;
    for (std::size_t k = 0; k < regulation_shares.size(); ++k)
        if (share == regulation_shares[k]) return static_cast<int>(k);
    return static_cast<int>(regulation_shares.size());
}

bool has_place_open_to(const CLUB_PLAN& plan, std::uint16_t positions)
{
    return std::any_of(plan.places.begin(), plan.places.end(), [&](const SHORTLIST_ENTRY& place) { return open_to(place, positions); });
}

}  // namespace

// His positions with the widening the interested clubs use: a sweeper also defends, a defensive or attacking
// midfielder also plays in midfield, a left-sided player also centre-left and a right-sided one centre-right.
std::uint16_t widened_positions(const PLAYER& player)
{
    std::uint16_t positions = get_player_positions(&player);
    if (positions & position_sweeper) positions |= position_defender;
    if (positions & (position_defensive_midfielder | position_attacking_midfielder)) positions |= position_midfielder;
    if (positions & side_left) positions |= side_centre_left;
    if (positions & side_right) positions |= side_centre_right;
    return positions;
}

// The price factor of a part exchange: how far the price lies under or over what the player is worth to the
// club, against the club's scale; held to 0.01 .. 3, and above 1 brought down to a third (at most 1.67).
double part_exchange_factor(double asking, double price, double scale)
{
    double f = 1 - (asking - price) / scale;
    f = std::clamp(f, 0.01, 3.0);
    if (f > 1) f = f / 3 + 0.67;
    return f;
}

int SHORTLIST_MANAGER::would_take_player(std::int32_t person_id, std::int32_t club_id, std::int32_t price, int commit)
{
    DATABASE_TABLES& t = database_tables();
    STAFF* person = t.staff.get(person_id);
    CLUB* club = t.clubs.get(club_id);
    const PLAYER* player = person ? t.players.get(person->player) : nullptr;
    if (!person || !club || !player || static_cast<std::size_t>(club_id) >= plans_.size()) return 0;
    if (human_club(*club)) return 0;
    CLUB_PLAN& plan = plans_[static_cast<std::size_t>(club_id)];
    if (plan.state != 1 || plan.days_since_assessment > 99 || plan.places.empty()) return 0;
    if (is_shortlisted(person_id, club_id)) return 1;
    TRANSFER_MANAGER* market = get_transfer_manager();
    if (!can_sign_under_nation_rules(person_id, club_id) || !market || !market->can_approach_player(person, club, nullptr, 1))
        return 0;
    if (!service<FINANCE_SERVICES>().has_club_finance(*club)) return 0;
    // The club's scale: its reputation squared / 10 (at least 1, so that clubs of reputation 0 to 3 weigh a
    // price too), as large again as the club's stature.
    const std::int64_t reputation = club->reputation;
    const double scale = static_cast<double>(std::max<std::int64_t>(reputation * reputation / 10, 1)) *
                         std::max(static_cast<double>(reputation) * 0.0008, 1.0);
    const std::uint16_t positions = widened_positions(*player);
    const DATE today = game_state().today;
    const bool needs_permit = market->needs_work_permit(person, club, 1) != 0;
    CLUB* own = t.clubs.get(person->club);
    const STAFF_CONTRACT* at_own = own ? service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(*person, *own) : nullptr;
    for (std::size_t i = 0; i < plan.places.size(); ++i) {
        const SHORTLIST_ENTRY& place = plan.places[i];
        if (place.kind != 11 || is_loan_place(place) || place.offer != -1 || place.position == 0) continue;
        const std::uint16_t code = static_cast<std::uint16_t>(place.position);
        if ((code & positions) != code) continue;
        if (today.days_since(place.date) <= 0) continue;
        if (place.target >= 0 && place.target == place.holder) continue;
        const int status = place_status(place);
        if (status == status_prospect) {
            if (person->age > 24) continue;
            if (club->nation != person->nation && !(own && own->nation == club->nation) &&
                (player->current_reputation < 1000 ||
                 get_staff_reputation_for_viewer(person, get_club_manager(club), 0) < 1000 + random_number(2000)))
                continue;
        }
        if (needs_permit && (status < 1 || status > 3)) continue;
        // The bar: the standard, unless the place's target is good enough at his own price.
        const STAFF* target = t.staff.get(place.target);
        if (target && t.players.get(target->player)) {
            std::int32_t r = 0;
            const double p = rate_candidate(club_id, target->id, place, &r, place.standard, 1);
            const double rated = std::trunc(part_exchange_factor(asking_figure(*target, *club), p, scale) * r);
            if (rated >= place.standard) continue;
        }
        const int bar = place.standard;
        // His own worth to the club at the price.
        std::int32_t r = 0;
        const double p = capped_price(rate_candidate(club_id, person_id, place, &r, place.standard, 0), *person, own);
        std::int32_t fee = 0;
        const bool regulated = at_own && get_regulation_fee(&place, at_own, club_id, &fee);
        if (own && !regulated && get_seller_stance(own->id, person_id, static_cast<std::int64_t>(p), club_id, -1, 0) == 2)
            continue;
        const double rated = std::trunc(part_exchange_factor(price, p, scale) * r) - injury_penalty(*person);
        if (rated < bar || rate_player_for_club(*person, *club, 1, 0, status, nullptr) < 2.75) continue;
        if (!commit) return 1;
        const std::int32_t former = place.target;
        edit_places(plan)[i].target = person_id;
        if (former >= 0 && former != person_id) remove_player(former, club_id, 3, 0);
        add_to_index(person_id, club_id);
        return 1;
    }
    return 0;
}

std::int32_t SHORTLIST_MANAGER::his_asking_figure(const STAFF& person, const CLUB& buyer, MARKET_ASKED* asked)
{
    const STAFF_CONTRACT* main = asked ? service<CONTRACT_MANAGER_SERVICES>().get_contract(person) : nullptr;
    const CLUB* seller = main ? database_tables().clubs.get(main->club) : nullptr;
    if (!seller || human_club(*seller)) return asking_figure(person, buyer);
    const CONTRACT_PRICE_CALLS& prices = service<CONTRACT_PRICE_CALLS>();
    const int key = prices.valuation_buyer_key(*seller, buyer);
    if (key < 0 || key > 1) return asking_figure(person, buyer);
    const std::size_t at = static_cast<std::size_t>(key);
    if (!asked->valuation_known[at]) {
        asked->valuation[at] = prices.get_club_valuation(seller, &buyer, person, nullptr, 1, 1);
        asked->valuation_known[at] = true;
    }
    return asked->valuation[at];
}

// A computer club looks at a player offered around: it shortlists him for the first of its open player places
// that fits his positions, whose target is not good enough at his price, where he is worth the place's standard
// at his own price, his club would sell and he would come, as long as the club can pay his wages.
int SHORTLIST_MANAGER::nation_rules_answer(const STAFF* staff, const CLUB& buyer, MARKET_ASKED* asked)
{
    const std::int32_t nation = buyer.nation;
    std::uint8_t* known = asked && nation >= 0 && static_cast<std::size_t>(nation) < asked->rules_by_nation.size()
                              ? &asked->rules_by_nation[static_cast<std::size_t>(nation)]
                              : nullptr;
    if (known && *known) return *known - 2;
    int answer = 0;
    const int found = nation_rules_decide(staff, &buyer, &answer) ? answer : -1;
    if (known) *known = static_cast<std::uint8_t>(found + 2);
    return found;
}

bool SHORTLIST_MANAGER::consider_player_for_club(std::int32_t person_id, std::int32_t club_id, std::uint16_t positions)
{
    return consider_player_for_club(person_id, club_id, positions, nullptr);
}

bool SHORTLIST_MANAGER::consider_player_for_club(std::int32_t person_id, std::int32_t club_id, std::uint16_t positions,
                                                 MARKET_ASKED* asked_market)
{
    DATABASE_TABLES& t = database_tables();
    STAFF* person = t.staff.get(person_id);
    CLUB* club = t.clubs.get(club_id);
    const PLAYER* player = person ? t.players.get(person->player) : nullptr;
    if (!person || !club || !player || static_cast<std::size_t>(club_id) >= plans_.size()) return false;
    // Most clubs have no live plan: asked first, as the club's other answers change nothing.
    CLUB_PLAN& plan = plans_[static_cast<std::size_t>(club_id)];
    if (plan.state != 1 || plan.days_since_assessment >= 100 || plan.places.size() != plan_places) return false;
    // A club of a human manager at work says no; one away on holiday buys nobody, or only from his own short
    // list. (A club no human manages, at work or away, is most clubs: asked once.)
    bool on_holiday_list = false;
    if (service<MANAGER_SERVICES>().is_human_managed_club(*club, 1, 1, nullptr, 0)) {
        if (human_club(*club)) return false;
        const STAFF* manager = get_club_manager(club);
        const HUMAN_MANAGER_SERVICES& humans = service<HUMAN_MANAGER_SERVICES>();
        if (manager && humans.is_on_holiday(*manager)) {
            const int setting = humans.get_holiday_setting(holiday_buying, *manager);
            on_holiday_list = service<SCOUTING_SERVICES>().is_on_short_list(*person, manager) != 0;
            if (setting == 1 || (setting == 2 && !on_holiday_list)) return false;
        }
    }
    if (is_shortlisted(person_id, club_id)) return true;
    CLUB* own = t.clubs.get(person->club);
    TRANSFER_MANAGER* market = get_transfer_manager();
    int signable = nation_rules_answer(person, *club, asked_market);
    if (signable < 0) {
        if (asked_market) asked_market->permit = true;
        signable = can_sign_under_nation_rules(person_id, club_id);
    }
    if (!signable || !market) return false;
    if (asked_market) asked_market->approach = true;
    if (!market->can_approach_player(person, club, nullptr, 0)) return false;
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    if (!finance.has_club_finance(*club)) return false;
    // Only a place that could take him is worth the club's money and judgement: none, and the answer is no.
    const DATE today = game_state().today;
    if (asked_market && asked_market->place_open >= 0 ? !asked_market->place_open : !has_place_open_to(plan, positions)) return false;
    // The club's money, asked only once a place gets as far as weighing its budget.
    double money = -1;
    const double scale = std::max(static_cast<double>(club->reputation) * 0.0008, 1.0);
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(*person);
    const bool needs_permit = market->needs_work_permit(person, club, 1) != 0;
    const bool listed_by_human = own && contract && human_club(*own) && (contract->listing_flags & contract_listed);
    // His asking figure at this club and the regulated fee's terms, asked once a look. A computer club that
    // holds his contract asks his valuation for its stance, which is his asking figure.
    bool asked = false;
    std::int32_t his_asking = 0;
    bool terms_known = false;
    REGULATION_TERMS terms;
    const bool seller_values_him = own && contract && contract->club == own->id && !human_club(*own);
    // Such a seller refuses any price below his asking figure / 1.4, unless his leaving is agreed, his contract is
    // not a fixed term or he manages it.
    const bool seller_firm = seller_values_him && !contract->leaving_agreed && contract->get_type() == contract_fixed_term &&
                             get_club_manager(own) != person;
    for (std::size_t i = 0; i < plan.places.size(); ++i) {
        const SHORTLIST_ENTRY& place = plan.places[i];
        if (!open_to(place, positions)) continue;
        if (place.target >= 0 && place.target == place.holder) continue;
        if (contract && !terms_known) {
            terms = regulation_terms(contract, *club, asked_market);
            terms_known = true;
        }
        const bool regulated = contract && regulated_at(terms, place);
        if (contract && too_dear_for(*person, *club, place, regulated, listed_by_human)) continue;
        if (today.days_since(place.date) <= 0) continue;
        const int status = place_status(place);
        if (status == status_prospect) {
            if (person->age > 24) continue;
            if (!on_holiday_list && club->nation != person->nation && !(own && own->nation == club->nation) &&
                (player->current_reputation < 1000 ||
                 get_staff_reputation_for_viewer(person, get_club_manager(club), 0) < 1000 + random_number(2000)))
                continue;
        }
        if (needs_permit && (status < 1 || status > 3)) continue;
        // A place whose budget lies below what his club would take (his asking figure / 1.4) ends at his club's
        // refusal whatever the ratings say, as the price it weighs him at is at most its budget. The ratings are
        // then not made; what they would leave behind is: the club manager's non-player record drawn when he has
        // none, and the target's and his condition brought up to date (the target first).
        if (seller_firm && !regulated) {
            const STAFF* target = t.staff.get(place.target);
            const bool rated_target = target && t.players.get(target->player);
            STAFF* manager = get_club_manager(club);
            if (manager && !t.non_players.get(manager->non_player) && t.non_players.size() > 0)
                manager->non_player = random_number(t.non_players.size());
            const PLAYER_FITNESS_SERVICES& fitness = service<PLAYER_FITNESS_SERVICES>();
            if (rated_target) fitness.get_condition(*target);
            fitness.get_condition(*person);
            if (!asked) {
                his_asking = his_asking_figure(*person, *club, asked_market);
                asked = true;
            }
            const std::int32_t most = place.budget;
            if (static_cast<double>(std::max(most, 1)) < 0.7142857142857143 * his_asking) {
                if (!rated_target && place.target != -1) edit_places(plan)[i].target = -1;
                continue;
            }
        }
        // A rich club weighs the place by its standard rather than by the share of money it set aside (its money
        // asked only of a place that gets this far).
        if (money < 0) money = static_cast<double>(std::max<std::int64_t>(finance.get_transfer_funds(*club, nullptr, 0, 0), 0));
        double budget = place.budget;
        if (money * 0.2 >= place.budget && !regulated)
            budget = std::min(std::trunc(static_cast<double>(place.standard) * place.standard * 0.01536), std::trunc(money * 0.8));
        const double weight = std::max(budget, 1.0) * scale;
        // The bar: the standard (less a long injury of the target's), unless the target is good enough at his price.
        double bar = place.standard;
        const STAFF* target = t.staff.get(place.target);
        if (target && t.players.get(target->player)) {
            std::int32_t r = 0;
            const double p = rate_candidate(club_id, target->id, place, &r, place.standard, 1);
            if (std::trunc(part_exchange_factor(asking_figure(*target, *club), p, weight) * r) >= place.standard) continue;
            bar -= injury_penalty(*target);
        } else if (place.target != -1) {
            edit_places(plan)[i].target = -1;
        }
        std::int32_t r = 0;
        const double p = capped_price(rate_candidate(club_id, person_id, place, &r, place.standard, 1), *person, own);
        if (!regulated && !asked) {
            his_asking = his_asking_figure(*person, *club, asked_market);
            asked = true;
        }
        const double q = regulated ? 0.0 : his_asking;
        if (own && !regulated &&
            get_seller_stance(own->id, person_id, static_cast<std::int64_t>(p), club_id, seller_values_him ? his_asking : -1, 0) == 2)
            continue;
        const double rated = std::trunc(part_exchange_factor(q, p, weight) * r) - injury_penalty(*person);
        if (rated < bar || rate_player_for_club(*person, *club, 1, 0, status, nullptr) < 3.15) continue;
        // He must be affordable: his wage demand, weighed by how keen he is, within the club's transfer budget.
        const double wage = STAFF_CONTRACT::estimate_wage_demand(*person, club, 0, status, job_player, 0);
        const double keen = std::max(3.5 / std::max(rate_player_for_club(*person, *club, 0, 0, status, nullptr), 0.1), 0.9);
        if (static_cast<double>(finance.get_transfer_budget(*club, person, status)) * 1.2 < wage * keen) return false;
        const std::int32_t former = place.target;
        edit_places(plan)[i].target = person_id;
        if (former >= 0 && former != person_id) remove_player(former, club_id, 3, 0);
        add_to_index(person_id, club_id);
        return true;
    }
    return false;
}

std::int32_t SHORTLIST_MANAGER::summary_day(DATE day) { return std::int32_t{day.year} * 512 + day.day; }

OPEN_PLACES_SUMMARY SHORTLIST_MANAGER::make_open_places_summary(const CLUB_PLAN& plan, DATE today)
{
    OPEN_PLACES_SUMMARY summary;
    for (const SHORTLIST_ENTRY& place : plan.places) {
        if (place.kind != 11 || is_loan_place(place) || place.offer != -1 || place.position == 0) continue;
        if (place.target >= 0 && place.target == place.holder) continue;
        if (today.days_since(place.date) <= 0) continue;
        std::uint8_t regulated = 0;
        for (std::size_t k = 0; k < regulation_shares.size(); ++k)
            if (place.need < regulation_shares[k] * place.standard) regulated = static_cast<std::uint8_t>(regulated | 1u << k);
        const std::uint16_t code = static_cast<std::uint16_t>(place.position);
        std::size_t at = 0;
        while (at < summary.codes && summary.code[at] != code) ++at;
        if (at == summary.codes) {
            if (at == OPEN_PLACES_SUMMARY::most_codes) {
                summary.codes = OPEN_PLACES_SUMMARY::too_many;
                return summary;
            }
            ++summary.codes;
            summary.code[at] = code;
            summary.budget[at] = place.budget;
        }
        summary.budget[at] = std::max(summary.budget[at], std::int32_t{place.budget});
        summary.regulated[at] = static_cast<std::uint8_t>(summary.regulated[at] | regulated);
    }
    return summary;
}

const OPEN_PLACES_SUMMARY& SHORTLIST_MANAGER::open_places_summary(std::int32_t club, DATE today)
{
    const auto at = static_cast<std::size_t>(club);
    if (open_summaries_.size() < plans_.size()) open_summaries_.resize(plans_.size());
    PLAN_PLACES& places = plans_[at].places;
    const std::int32_t day = summary_day(today);
    if (places.summary_day_ != day) {
        open_summaries_[at] = make_open_places_summary(plans_[at], today);
        places.summary_day_ = day;
    }
    return open_summaries_[at];
}

// A player offered around: the computer clubs, in the order of the club list, look at him until five have him
// on their shortlists. Not offered: a reputation of 5,499 or less (unless any player goes), a retirement
// announced, a job other than playing, a national manager, a Saudi, a transfer arranged, or a contented
// newcomer of under 200 days.
void SHORTLIST_MANAGER::count_interested_clubs(std::int32_t person_id, int any_player)
{
    DATABASE_TABLES& t = database_tables();
    STAFF* person = t.staff.get(person_id);
    const PLAYER* player = person ? t.players.get(person->player) : nullptr;
    if (!player || (!any_player && player->current_reputation <= 5499)) return;
    if (service<PLAYER_PROFILE_SERVICES>().get_retirement_status(*person) != 0) return;
    if (person->club_job != job_player || (person->national_side >= 0 && person->national_job == job_manager)) return;
    if (person->nation >= 0 && person->nation == SAUDI_ARABIA) return;
    TRANSFER_MANAGER* market = get_transfer_manager();
    if (!market || market->is_transfer_arranged(person_id, nullptr)) return;
    const CLUB* own = t.clubs.get(person->club);
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(*person);
    if (own && game_state().today.days_since(person->club_joined) < 200) {
        const STAFF_CONTRACT* here = service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(*person, *own);
        if (here && here->get_squad_status() < 7 && here->grievances == 0) return;
    }
    const std::uint16_t positions = widened_positions(*player);
    const std::int32_t contract_club = contract ? contract->club : -1;
    const std::vector<STAFF_RUNTIME_RECORD>& runtime = game_state().staff_runtime;
    int count = static_cast<std::size_t>(person_id) < runtime.size() ? runtime[static_cast<std::size_t>(person_id)].flags & 0x0F : 0;
    const std::vector<std::int32_t>& order = game_state().clubs_by_reputation;
    // The clubs that already shortlist him: a look there ends at that answer (no look adds or drops another
    // club's pair for him).
    std::vector<std::int32_t> shortlisting;
    get_person_clubs(person_id, shortlisting);
    MARKET_ASKED asked;
    asked.rules_by_nation.assign(static_cast<std::size_t>(std::max(t.nations.count, 0)), 0);
    asked.terms_by_nation.assign(static_cast<std::size_t>(std::max(t.nations.count, 0)) + 1, REGULATION_TERMS{});
    asked.terms_known.assign(asked.terms_by_nation.size(), 0);
    const bool listed_by_human = own && contract && human_club(*own) && (contract->listing_flags & contract_listed);
    const DATE today = game_state().today;
    // How far the club's places get with him before its look would draw or weigh anything: 0 none is open to
    // him; 1 every open one is turned away by the tests that come first in the look (its target holds it,
    // he is too dear for its budget, it is not yet due, a hot prospect's age or fame, the permit's statuses);
    // 2 one reaches the prospect draw or the club's judgement.
    const auto reach = [&](const CLUB& club, const CLUB_PLAN& plan) {
        int found = 0;
        bool terms_known = false;
        REGULATION_TERMS terms;
        const bool far = club.nation != person->nation && !(own && own->nation == club.nation);
        int permit = -1;
        for (const SHORTLIST_ENTRY& place : plan.places) {
            if (!open_to(place, positions)) continue;
            found = 1;
            if (place.target >= 0 && place.target == place.holder) continue;
            if (contract) {
                if (!terms_known) {
                    terms = regulation_terms(contract, club, &asked);
                    terms_known = true;
                }
                if (too_dear_for(*person, club, place, regulated_at(terms, place) != 0, listed_by_human)) continue;
            }
            if (today.days_since(place.date) <= 0) continue;
            const int status = place_status(place);
            if (status == status_prospect) {
                if (person->age > 24) continue;
                if (far) {
                    // A holiday manager's own short list lets a player of little fame past the test.
                    if (player->current_reputation < 1000 && !service<MANAGER_SERVICES>().is_human_managed_club(club, 1, 1, nullptr, 0))
                        continue;
                    return 2;
                }
            }
            if (permit < 0) permit = market->needs_work_permit(person, &club, 1) != 0 ? 1 : 0;
            if (permit && (status < 1 || status > 3)) continue;
            return 2;
        }
        return found;
    };
    // Whether the club's summary of open places shows every open place that fits him turned away by the look's
    // first tests alone (held by its target, not yet due, too dear for its budget): its places need not be read.
    const auto summary_turns_away = [&](std::int32_t club_id, const CLUB& club) {
        const OPEN_PLACES_SUMMARY& summary = open_places_summary(club_id, today);
        if (summary.codes == OPEN_PLACES_SUMMARY::too_many) return false;
        int share = -2;
        for (std::size_t k = 0; k < summary.codes; ++k) {
            const std::uint16_t code = summary.code[k];
            if ((code & positions) != code) continue;
            if (!contract || club.reputation >= 7000) return false;
            if (share == -2) share = regulation_share_index(regulation_terms(contract, club, &asked).share);
            if (share >= static_cast<int>(regulation_shares.size()) || (share >= 0 && (summary.regulated[k] >> share & 1))) return false;
            if (!too_dear_at(person->value, club.reputation, summary.budget[k], false, listed_by_human)) return false;
        }
        return true;
    };
    const auto look = [&](std::int32_t club_id) {
        if (static_cast<std::size_t>(club_id) >= plans_.size()) return;
        const CLUB_PLAN& plan = plans_[static_cast<std::size_t>(club_id)];
        if (plan.state != 1 || plan.days_since_assessment >= 100 || plan.places.size() != plan_places) return;
        const CLUB* club = t.clubs.get(club_id);
        if (!club) return;
        // A club whose places all turn him away before its look draws or judges, and with no pair for him,
        // says no; its look would only ask the market what an earlier look of this count already asked (his
        // approach, his work permit), which changes nothing the second time. Such a club is passed over.
        asked.place_open = -1;
        if (asked.approach) {
            const bool may_pass = !std::binary_search(shortlisting.begin(), shortlisting.end(), club_id) &&
                                  (asked.permit || nation_rules_answer(person, *club, &asked) >= 0);
            if (may_pass && summary_turns_away(club_id, *club)) return;
            const int reached = reach(*club, plan);
            asked.place_open = reached > 0 ? 1 : 0;
            if (reached < 2 && may_pass) return;
        }
        if (is_national_team(club) || club_id == contract_club || club_id == person->club) return;
        if (consider_player_for_club(person_id, club_id, positions, &asked)) {
            ++count;
            asked.forget();
        }
    };
    if (!order.empty()) {
        for (std::size_t at = 0; at < order.size() && count <= 4; ++at) look(order[at]);
    } else {
        for (std::int32_t id = 0; id < t.clubs.count && count <= 4; ++id) look(t.clubs[id].id);
    }
}
