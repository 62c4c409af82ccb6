// The contract manager's step of the game clock: the horizon dates each morning; in the evening the lapsed
// squad-status promises, the loans and contracts that run out (and the people that lets go on a free
// transfer, through the market's releases) and the calendar's compaction; the calendar sorted after every
// call.
#include <algorithm>

#include "code/contract/contract_context.h"
#include "code/contract/contract_manager.h"
#include "code/database/jobs.h"
#include "code/database/names/nationality.h"
#include "code/database/records/database_tables.h"
#include "code/services/managers.h"
#include "code/services/people.h"
#include "code/services/player_stories.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

using namespace contract_detail;

namespace {

bool promise_before(const SQUAD_STATUS_OFFER& a, const SQUAD_STATUS_OFFER& b)
{
    if (a.player != b.player) return a.player < b.player;
    if (a.club != b.club) return a.club < b.club;
    return a.manager < b.manager;
}

}  // namespace

void CONTRACT_MANAGER::expire_promises(const DATE& now)
{
    DATABASE_TABLES& t = db();
    for (std::size_t i = 0; i < promises_.size();) {
        const STAFF* manager = t.staff.get(promises_[i].manager);
        const int loyalty = manager ? manager->personal_89[0] : 0;
        const DATE lapses = DATE(promises_[i].date).add_days(static_cast<std::int16_t>(2 * (25 - loyalty)));
        if (now > lapses) {
            promises_[i] = promises_.back();
            promises_.pop_back();
            continue;
        }
        ++i;
    }
    std::sort(promises_.begin(), promises_.end(), promise_before);
}

void CONTRACT_MANAGER::run_out_contracts(const DATE& now)
{
    DATABASE_TABLES& t = db();
    const bool game_proper = !(now < game_start());
    for (std::int32_t id = 0; id < t.staff.count; ++id) {
        if (!game_proper) {
            // Before the game proper only the contracts that end today roll on.
            STAFF_CONTRACT* main = get_contract(id);
            if (main && DATE(main->end_date) == now) main->set_type(contract_rolling);
            continue;
        }
        STAFF& person = t.staff.records[static_cast<std::size_t>(id)];
        end_loan_today(person, now);
        if (get_contract(id)) settle_contract_end(person, now);
    }
}

// The loan that ends today takes him back to his parent club. Without a club link there is nobody to take
// back: the loan's slot is freed with his link to it.
void CONTRACT_MANAGER::end_loan_today(STAFF& person, const DATE& now)
{
    const std::int32_t index = loan_slot(person.id);
    const STAFF_CONTRACT* loan = slot(index);
    if (!loan || DATE(loan->end_date) != now) return;
    if (!db().clubs.get(person.club)) free_staff_contract(index);
    else end_loan_contract(person);
}

// The end of his main contract as far as it lets him go on a free transfer: after a month out of contract
// while unsettled; when it runs out with his mind made up to leave, or with the club not needing him; and
// under the free-movement rules when he decides, in its last six months, to leave at its end. The clubs'
// renewals and the contract news are not part of the game yet: whoever is not released rolls on.
void CONTRACT_MANAGER::settle_contract_end(STAFF& person, const DATE& now)
{
    STAFF_CONTRACT* main = get_contract(person.id);
    CLUB* club = db().clubs.get(main->club);
    const bool on_loan = loan_slot(person.id) >= 0;
    const DATE end = main->end_date;
    const int type = main->get_type();
    const bool player = player_of(person) && person.club_job == job_player;
    const bool retiring = service<PLAYER_PROFILE_SERVICES>().get_retirement_status(person) != 0;
    const TRANSFER_CONTRACT_CALLS& market = service<TRANSFER_CONTRACT_CALLS>();
    const TRANSFER_RELEASE_SERVICES& releases = service<TRANSFER_RELEASE_SERVICES>();
    const auto has_offers = [&](bool part_exchange_too) {
        return market.get_player_offers(person.id, nullptr, 0, 0) > 0 ||
               (part_exchange_too && market.get_part_exchange_offers(person.id, nullptr, 0) > 0);
    };
    const auto decide_to_leave = [&] {
        main->leaving_agreed = 1;
        main->listing_flags = static_cast<std::uint8_t>(main->listing_flags & ~contract_transfer_requested);
        service<SHORTLIST_SERVICES>().count_interested_clubs(person, 1);
    };

    if (type == contract_rolling) {
        if (!on_loan && now > end.add_days(31) && (main->is_unsettled() || main->leaving_agreed != 0) && !has_offers(true) &&
            !market.is_free_transfer_staff(person)) {
            leave_out_of_contract(person, club);
            return;
        }
    } else if (type == contract_fixed_term && end > horizon[6] && !on_loan) {
        // Beyond its last six months a contract only waits for its protection to end.
        return;
    }
    const bool arranged = service<TRANSFER_SERVICES>().is_transfer_arranged(person);
    const bool settled = main->leaving_agreed != 0 || arranged || type != contract_fixed_term ||
                         now.days_since(main->start_date) <= 93;
    if (!settled) {
        const int band = main->get_remaining_length_band();
        if (band != 0 && band != 14 && !retiring && player) {
            const NATION* nation = club ? nation_of(club->nation) : nullptr;
            if (!nation) return;
            if (decides_to_leave_free(person, *main, *club, *nation)) {
                decide_to_leave();
                return;
            }
        }
        if (!(end > now)) {
            main->set_type(contract_rolling);
            const int status = main->get_squad_status();
            const MANAGER_SERVICES& managers = service<MANAGER_SERVICES>();
            const bool human = club && (managers.is_human_managed_club(*club, 1, 1, nullptr, 0) ||
                                        managers.is_human_managed_club(*club, 0, 1, nullptr, 0));
            if (player && (main->is_unsettled() || (main->listing_flags & contract_transfer_requested) != 0)) {
                decide_to_leave();
            } else if (player && !human && (status == 0 || status == 7) && club &&
                       is_transfer_listed_by_club(&person, club) && !has_offers(true) && !market.is_free_transfer_staff(person)) {
                releases.add_free_transfer_staff(person, 1, -1);
            }
        }
    }
    if (end == now && type != contract_trial) {
        main->set_type(contract_rolling);
        if (main->leaving_agreed != 0 && !on_loan && !has_offers(false))
            releases.free_transfer_staff(person, db().clubs.get(person.club), 0, -1, 0);
    }
    // A fixed-term contract that has run out rolls on.
    if (STAFF_CONTRACT* left = get_contract(person.id); left && left->get_type() == contract_fixed_term && !(now < DATE(left->end_date)))
        left->set_type(contract_rolling);
}

// A month out of contract and still unsettled: a player-manager keeps only his manager's job, a computer
// club's player-assistant or player-coach only his staff job; anybody else is released.
void CONTRACT_MANAGER::leave_out_of_contract(STAFF& person, CLUB* club)
{
    const bool human = club && service<MANAGER_SERVICES>().is_human_managed_club(*club, 0, 1, nullptr, 0);
    int staff_job = -1;
    if (person.club_job == job_player_manager) staff_job = job_manager;
    else if (person.club_job == job_player_assistant_manager && !human) staff_job = job_assistant_manager;
    else if (person.club_job == job_player_coach && !human) staff_job = job_coach;
    if (staff_job < 0 || !club) {
        service<TRANSFER_RELEASE_SERVICES>().add_free_transfer_staff(person, 1, -1);
        return;
    }
    remove_staff_from_club_job(club, &person, nullptr, 0, 1);
    person.club_job = static_cast<std::int8_t>(staff_job);
}

// Under the free-movement rules an established player who is not loyal, in his prime and unsettled (or asking
// to go) decides to leave at the end of his contract; a big club's young player stays.
bool CONTRACT_MANAGER::decides_to_leave_free(const STAFF& person, const STAFF_CONTRACT& main, const CLUB& club,
                                             const NATION& nation) const
{
    const PLAYER* player = player_of(person);
    if (!player) return false;
    const int age = person.age;
    return player->current_reputation > 3750 && player->world_reputation > 1750 && person.personal_89[0] < 15 &&
           age >= 19 && age <= 30 && nation_uses_european_transfer_rules(&nation) &&
           !(club.reputation > 4750 && age < 23) &&
           (main.is_unsettled() || (main.listing_flags & contract_transfer_requested) != 0);
}

void CONTRACT_MANAGER::process_time_of_day(const DATE& now, std::uint8_t part_of_day, std::uint8_t run_persons)
{
    if (part_of_day == 0) refresh_horizon_dates();
    if (part_of_day == 2) {
        expire_promises(now);
        if (run_persons == 1) run_out_contracts(now);
        if ((now.day == 36 || now.day == 200) && current_decision_ > 0 &&
            current_decision_ < static_cast<std::int32_t>(decisions_.size())) {
            decisions_.erase(decisions_.begin(), decisions_.begin() + current_decision_);
            current_decision_ = 0;
        }
    }
    sort_pending_decisions();
    // The decisions that fall due are taken by the contract decisions, which are not part of the game yet.
}
