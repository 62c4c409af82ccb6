// A computer club's contract offer: the contract the person asks for, scaled by the club's keenness, kept short
// for an ageing player, with a release-fee floor, and cut to what the club will pay; filed as an open offer
// with a decision date, or only handed back to the caller.
#include <algorithm>
#include <cmath>

#include "code/contract/contract_context.h"
#include "code/contract/contract_manager.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/database/squad_checks.h"
#include "code/services/finance.h"
#include "code/services/managers.h"
#include "code/services/people.h"
#include "code/services/rating_inputs.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

using namespace contract_detail;

std::int32_t release_fee_floor(double v)
{
    if (v > 5000000) return static_cast<std::int32_t>((v - 5000000) * 1.25 + 8425000);
    if (v > 1000000) return static_cast<std::int32_t>((v - 1000000) * 1.5 + 2425000);
    if (v > 50000) return static_cast<std::int32_t>((v - 50000) * 2.5 + 100000);
    return 100000;
}

namespace {

std::int32_t scaled(std::int32_t amount, double factor) { return static_cast<std::int32_t>(amount * factor); }

void scale_bonuses(STAFF_CONTRACT& c, double factor)
{
    for (int b = 0; b < bonus_count; ++b)
        if (c.bonuses[b] != -1) c.bonuses[b] = scaled(c.bonuses[b], factor);
}

// An end year later than `last` becomes `last`, and then the wage rises by a tenth and the bonuses by the
// factor.
void shorten(STAFF_CONTRACT& c, int last, double bonus_factor)
{
    DATE end = c.end_date;
    if (end.year > last) {
        end.year = static_cast<std::uint16_t>(last);
        c.end_date = end;
    }
    c.wage = scaled(c.wage, 1.1);
    scale_bonuses(c, bonus_factor);
}

}  // namespace

AGEING_EARNER ageing_earner_terms(int weeks, std::int32_t wage, std::int16_t current_reputation, double age)
{
    AGEING_EARNER held{wage, -1};
    double total = weeks * static_cast<double>(wage);
    const double g = std::min(static_cast<double>(current_reputation) * current_reputation / 7500.0, 8000.0);
    double h = (age - 30) * (age - 30);
    if (!(h > 1)) h = 1;
    const double j = std::trunc(g * g / h);
    if (total > 1.5 * j) {
        while (weeks > 104) {
            weeks -= 52;
            held.wage = scaled(held.wage, 1.1);
            total = weeks * static_cast<double>(held.wage);
            if (j >= total) return held;
        }
    }
    if (total > j && weeks > 0) held.limit = static_cast<double>(static_cast<std::int64_t>(j) / weeks);
    return held;
}

int CONTRACT_MANAGER::offer_ai_contract(STAFF& person, const CLUB* club, STAFF_CONTRACT* out,
                                        std::int32_t transfer_offer, double factor, int kind)
{
    const STAFF_CONTRACT* main = get_contract(person);
    if (!club) club = main ? club_of(main->club) : nullptr;
    if (!club) return 0;
    CLUB* side = db().clubs.get(club->id);
    if (!side) return 0;

    // No offer from a national side, to a person retiring, for a staff job at his own club whose new manager
    // is still making plans (or which has no manager in a playable league), from a human club, or to a person
    // whose transfer is arranged.
    if (is_national_team(side)) return 0;
    if (service<PLAYER_PROFILE_SERVICES>().get_retirement_status(person) != 0) return 0;
    const bool own_club = main && main->club == club->id;
    if (!job_includes_playing(person.club_job) && own_club &&
        (service<TRANSFER_DAY_CALLS>().shortlist_state(club->id) == 2 ||
         (!db().staff.get(club->manager) && club_is_in_playable_league(side))))
        return 0;
    if (service<MANAGER_SERVICES>().is_human_managed_club(*club, 0, 1, nullptr, 0)) return 0;
    if (service<TRANSFER_SERVICES>().is_transfer_arranged(person)) return 0;

    // Squad status and job: a Rotation player of standing is offered a First Team place.
    int status = service<TRANSFER_CONTRACT_CALLS>().get_squad_status(person, *club);
    const PLAYER* player = player_of(person);
    if (status == 3 && player && player->current_reputation > 5250) status = 2;
    const int job = own_club && person.club_job > 0 ? person.club_job : (player ? 11 : person.club_job);

    STAFF_CONTRACT terms;
    if (terms.set_to_desired_contract(person, club, transfer_offer, status, job, nullptr, nullptr) == 0) return 0;
    terms.club = club->id;
    terms.signing_on_fee = scaled(terms.signing_on_fee, factor);
    terms.wage = scaled(terms.wage, factor);

    // The release-fee floor.
    if (terms.release_clauses[clause_minimum_fee] != 0) {
        std::int32_t floor = 50000;
        if (transfer_offer >= 0)
            floor = release_fee_floor(static_cast<double>(service<TRANSFER_CONTRACT_CALLS>().get_weighted_value(transfer_offer)));
        terms.minimum_release_fee = std::max<std::int32_t>(+terms.minimum_release_fee, floor);
    } else if (terms.release_clauses[clause_relegation] != 0 || terms.release_clauses[clause_non_promotion] != 0) {
        terms.minimum_release_fee = std::max<std::int32_t>(+terms.minimum_release_fee, 50000);
    }

    // What the club will pay.
    double limit;
    if (job == 11) {
        const std::int64_t budget = service<FINANCE_SERVICES>().get_transfer_budget(*club, &person, terms.get_squad_status());
        limit = static_cast<double>(budget) * (factor + 1) * 0.5;
    } else {
        limit = service<SHORTLIST_RATING_INPUTS>().get_wage_limit(*club, job);
    }
    const STAFF_CONTRACT* existing = get_contract_with_club(person, *club);

    // Age: an older player is kept to a short contract, an ageing high earner to what his standing is worth.
    const DATE now = today();
    if (player) {
        double age = now.days_since(DATE(person.date_of_birth)) / 365.0;
        if (player->goalkeeper_rating == 20) age -= 2;
        else age -= ((player->stamina + player->hidden_52[0] + person.personal_89[2]) / 3.0 - 15) * 0.4;
        const int year = now.year;
        if (age > 34 || (existing && existing->get_squad_status() == 6)) shorten(terms, year + 1, 1.25);
        else if (age > 31) shorten(terms, year + 2, 1.3);
        else if (age > 29 && club->reputation > 1.2 * player->world_reputation)
            shorten(terms, year - static_cast<int>(age + 0.5) + 34, 1.5);
        if (terms.wage > 10000 && age > 30) {
            const AGEING_EARNER held = ageing_earner_terms(DATE(terms.end_date).days_since(now) / 7, terms.wage,
                                                           player->current_reputation, age);
            terms.wage = held.wage;
            if (held.limit >= 0) limit = std::min(limit, held.limit);
        }
    }

    // A renewal must lengthen the contract, and is not made to a long-term injured player.
    if (existing) {
        if (DATE(existing->end_date).year >= DATE(terms.end_date).year) return 0;
        INJURY_DAYS injury;
        if (service<PLAYER_FITNESS_SERVICES>().get_current_injury(person, injury) && injury.second_duration > 70) return 0;
    }
    if (new_transfer_system_in_force()) {
        DATE end = terms.end_date;
        if (end.year > now.year + 5) {
            end.year = static_cast<std::uint16_t>(now.year + 5);
            terms.end_date = end;
        }
    }

    // The budget: up to 40 % over the limit the excess goes into the signing-on fee and bonuses.
    if (terms.wage > 1.4 * limit) return 0;
    if (terms.wage > limit) {
        const double r = terms.wage / std::max(limit, 1.0);
        terms.signing_on_fee = scaled(terms.signing_on_fee, r);
        scale_bonuses(terms, r);
        terms.wage = static_cast<std::int32_t>(limit);
    }
    terms.grievances = 0;
    clear_staff_linked_person_slots(&person);

    if (out) {
        *out = terms;
        return 1;
    }
    const bool files = kind == 2 || (kind == 1 && existing && DATE(existing->end_date) > horizon[7].add_days(150));
    if (files) add_contract_offer(terms, transfer_offer, -1, person.club_job > 0 ? person.club_job : job, 1, 0);
    return 1;
}

std::int32_t CONTRACT_MANAGER::get_lowest_wage_demand(const STAFF& person, const CLUB* club)
{
    STAFF_CONTRACT key, first_team;
    const double a = std::min(key.set_to_desired_contract(person, club, -1, 1, 11, nullptr, nullptr), 10000000.0);
    const double b = first_team.set_to_desired_contract(person, club, -1, 2, 11, nullptr, nullptr);
    return static_cast<std::int32_t>(std::min(a, b));
}
