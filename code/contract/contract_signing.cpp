// Contracts entering and leaving the table: signing a club contract (a new one, a renewal or a move) and
// removing a main or loan contract; the wage look-up.
#include <algorithm>
#include <cstdint>

#include "base/random.h"
#include "base/report.h"
#include "code/contract/contract_context.h"
#include "code/contract/contract_manager.h"
#include "code/database/attributes.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/nationality.h"
#include "code/database/records/database_tables.h"
#include "code/services/finance.h"
#include "code/services/managers.h"
#include "code/services/scouting.h"
#include "code/services/tactics.h"
#include "code/services/transfers.h"
#include "code/services/service_slot.h"

using namespace contract_detail;

namespace {

// The playing-time satisfaction a squad status starts from; Undefined and Not Needed keep the terms' value.
void set_status_satisfaction(STAFF_CONTRACT& c)
{
    switch (c.get_squad_status()) {
    case 1: c.playing_time_satisfaction = 75; break;
    case 2: c.playing_time_satisfaction = 50; break;
    case 3: c.playing_time_satisfaction = 40; break;
    case 4: case 5: case 6: case 8: c.playing_time_satisfaction = 0; break;
    default: break;
    }
}

void reset_new_contract(STAFF_CONTRACT& c, const STAFF& person, const CLUB& club)
{
    // Clears what belonged to an earlier contract: an agreed departure, a pending future transfer
    // (-1 for none) and the state tied to the club. It is used for a first contract and for a
    // move, but not for a renewal.
    set_status_satisfaction(c);
    c.leaving_agreed = 0;
    c.future_transfer_offer = -1;
    c.reserved = 0;
    c.reset_club_state(person, club);
}

void recalculate_budgets(const CLUB* club)
{
    if (club) service<FINANCE_SERVICES>().calculate_budgets(*club);
}

// A player who has spent long enough at a Portuguese club takes the nationality.
void naturalise(STAFF& person, const CLUB& club)
{
    // A negative PORTUGAL means that the nation has no valid index, so no club can match it.
    if (PORTUGAL < 0 || club.nation != PORTUGAL) return;
    if (has_eu_status_for_nation(&person, nullptr)) return;
    const DATE joined = person.club_joined;
    // At least 701 days since joining are needed. After that a Brazilian takes the nationality for
    // certain, anyone else with a chance of one in three.
    if (today().days_since(joined) <= 700) return;
    if (person.nation == BRAZIL || random_number(3) == 0) person.second_nation = PORTUGAL;
}

}  // namespace

std::int32_t CONTRACT_MANAGER::get_wage(const STAFF& person) const
{
    const STAFF_CONTRACT* main = get_contract(person);
    // Without a main contract the wage is 0, so 0 does not prove that a contract exists.
    return main ? std::int32_t{main->wage} : 0;
}

int CONTRACT_MANAGER::sign_staff_contract(const STAFF_CONTRACT& offered, int job)
{
    STAFF* person = db().staff.get(offered.person);
    CLUB* club = db().clubs.get(offered.club);
    PERSON_LINKS* link = person ? links(person->id) : nullptr;
    if (!person || !club || !link) {
        REPORT_ERROR();
        return 0;
    }
    // The terms are adjusted on a copy, so the caller's offer stays as it was made.
    STAFF_CONTRACT terms = offered;
    const bool trial = terms.get_type() == contract_trial;
    const DATE now = today();
    // Someone without a club is given the job first, so the steps below can work with a club of
    // his own. Trials are placed further down, once the squad limit has been checked.
    if (!db().clubs.get(person->club) && !trial) {
        if (!add_staff_to_club_job(club, person, job, &now, 1, 0)) return 0;
    }
    CLUB* own = db().clubs.get(person->club);
    // No room for the job, or no squad place for a trial: the offer lapses and the club is told.
    if (job != person->club_job && !trial && !club_job_has_room(own, job, person)) {
        add_offer_cancelled_news(person->id, club->id);
        return 0;
    }
    if (own && service<MANAGER_SERVICES>().is_human_managed_club(*own, 1, 1, nullptr, 0)) {
        service<SCOUTING_SERVICES>().update_opposition_searches(db().staff.get(own->manager));
        service<TRAINING_SERVICES>().update_coaching_staff(*own);
    }
    if (trial) {
        // The trialist is counted in: 49 players leave room for him, 50 do not.
        if (count_club_squad_players(club, 0, 0) + 1 > 50) {
            add_trial_cancelled_news(person->id, club->id);
            return 0;
        }
        add_staff_to_club_job(club, person, 11, &now, 1, 0);
        const DATE start = terms.start_date;
        const DATE end = terms.end_date;
        // The trial keeps its offered length but starts today. An offer running from 1 to 29 March
        // and signed on 10 April ends 28 days later, on 8 May.
        terms.end_date = now.add_days(static_cast<std::int16_t>(end.days_since(start)));
        terms.start_date = now;
        terms.set_squad_status(8);
        set_staff_flag_bits(person, 1);
    }
    // An end date on or before the start is replaced by four weeks from the start. This must come
    // before the next line, which copies the end date to the person.
    if (!DATE(terms.start_date).is_before(terms.end_date)) terms.end_date = DATE(terms.start_date).add_weeks(4);
    person->contract_end = DATE(terms.end_date);

    STAFF_CONTRACT* old = slot(link->main);
    if (!old) {
        reset_new_contract(terms, *person, *club);
        // Only a person without a main contract needs a new row. The other two branches overwrite
        // his old row, so link->main stays valid.
        const std::int32_t index = get_free_staff_contract_space(false);
        table_[static_cast<std::size_t>(index)] = terms;
        link->main = index;
    } else if (old->club == terms.club) {
        // A renewal at the same club carries over the squad number, match runs, contentment,
        // grievances and listing, which the new terms would otherwise overwrite.
        terms.squad_number = old->squad_number;
        terms.reserved = old->reserved;
        terms.playing_time_satisfaction = old->playing_time_satisfaction;
        terms.missed_match_run = old->missed_match_run;
        terms.played_match_run = old->played_match_run;
        terms.contentment = old->contentment;
        terms.grievances = old->grievances;
        terms.listing_flags = old->listing_flags;
        terms.set_language(old->get_language());
        // All type flags come from the new terms except the reserve registration, which is kept
        // from the old contract.
        terms.type_flags = static_cast<std::uint8_t>((terms.type_flags & ~contract_reserve_registered) |
                                                     (old->type_flags & contract_reserve_registered));
        // Signing again with the club drops an agreed departure and a pending future transfer.
        terms.leaving_agreed = 0;
        terms.future_transfer_offer = -1;
        naturalise(*person, *club);
        *old = terms;
    } else {
        reset_new_contract(terms, *person, *club);
        *old = terms;
    }
    // The person's record holds its own copy of the wage, so it must be set whenever the
    // contract's wage changes here.
    person->unnamed_78 = terms.wage;
    if (terms.get_type() == contract_fixed_term && player_of(*person)) adjust_player_morale(person, 20, 0);
    // The budgets are worked out after the new terms are in the table, so that the new wage can
    // count.
    recalculate_budgets(club);
    if (job == person->club_job) return 1;
    // The joining date is copied before he leaves his old job, because it is handed on with the
    // new one.
    const DATE joined = person->club_joined;
    if (!remove_staff_from_club_job(own, person, nullptr, 1, 0)) {
        REPORT_ERROR();
        return 0;
    }
    if (!add_staff_to_club_job(club, person, job, &joined, 1, 0)) {
        REPORT_ERROR();
        return 0;
    }
    return 1;
}

std::int32_t CONTRACT_MANAGER::remove_contract(const STAFF& person)
{
    const std::int32_t index = main_slot(person.id);
    STAFF_CONTRACT* c = slot(index);
    if (!c) return -1;
    // The club is looked up before the row is freed, since c can't be relied on afterwards. The
    // budgets follow the freeing, so the wage no longer counts. The result is 0 when a contract
    // was removed and -1 when there was none.
    const CLUB* club = club_of(c->club);
    free_staff_contract(index);
    recalculate_budgets(club);
    return 0;
}

int CONTRACT_MANAGER::terminate_contract(const STAFF& who)
{
    STAFF* person = db().staff.get(who.id);
    const STAFF_CONTRACT* main = person ? get_contract(person->id) : nullptr;
    CLUB* club = main ? db().clubs.get(main->club) : nullptr;
    if (!club) return 0;
    // Out on loan: he goes back to his club first, so that no loan outlives the contract it hangs on.
    if (get_loan_contract(person->id)) end_loan_contract(*person);
    // The job is noted before he is taken out of it, as the scouting step below still asks which
    // job he held. The club was likewise found before its contract goes.
    const int job = person->club_job;
    remove_contract(*person);
    remove_staff_from_club_job(club, person, nullptr, 1, 0);
    service<TRANSFER_RELEASE_SERVICES>().free_transfer_staff(*person, club, 0, 0, 1);
    if (!service<MANAGER_SERVICES>().is_human_managed_club(*club, 1, 1, nullptr, 0)) return 1;
    // The opposition searches are refreshed only when the person leaving held job 9, but the
    // coaching staff is updated for any job at a human-managed club.
    if (job == 9) service<SCOUTING_SERVICES>().update_opposition_searches(db().staff.get(club->manager));
    service<TRAINING_SERVICES>().update_coaching_staff(*club);
    return 1;
}

void CONTRACT_MANAGER::remove_loan_contract(const STAFF& person)
{
    // Only the loan's row is freed, and the main contract and his job are left alone. Without a
    // loan nothing happens.
    const std::int32_t index = loan_slot(person.id);
    if (index >= 0) free_staff_contract(index);
}
