// A club asked whether it would take a person offered to it (a part exchange) for a price: it would when one
// of its open player places fits him, he is better there than the place's target and standard at that price,
// and he would come; with `commit` the club also shortlists him for that place.
#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/people_order.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/managers.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/tactics/position_codes.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"

namespace {

constexpr int status_prospect = 5;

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
    for (SHORTLIST_ENTRY& place : plan.places) {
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
        double p = rate_candidate(club_id, person_id, place, &r, place.standard, 0);
        if (own) {
            int state = 0;
            if (service<FINANCE_SERVICES>().get_financial_state(*own, &state, nullptr) && state == 1) {
                std::int32_t value = person->value;
                if (human_club(*own)) service<CONTRACT_VALUE_SERVICES>().get_player_value(*person, *own, &value);
                p = std::min(p, static_cast<double>(value));
            }
        }
        std::int32_t fee = 0;
        const bool regulated = at_own && get_regulation_fee(&place, at_own, club_id, &fee);
        if (own && !regulated && get_seller_stance(own->id, person_id, static_cast<std::int64_t>(p), club_id, -1, 0) == 2)
            continue;
        double rated = std::trunc(part_exchange_factor(price, p, scale) * r);
        if (const int days = injury_days(*person); days > 15) rated -= static_cast<double>(days - 15) * (days - 15);
        if (rated < bar || rate_player_for_club(*person, *club, 1, 0, status, nullptr) < 2.75) continue;
        if (!commit) return 1;
        const std::int32_t former = place.target;
        place.target = person_id;
        if (former >= 0 && former != person_id) remove_player(former, club_id, 3, 0);
        add_to_index(person_id, club_id);
        return 1;
    }
    return 0;
}
