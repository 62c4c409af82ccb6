// The contract record's own operations: construction for trials, loans and moves, clauses and bonuses,
// dates and the protection test.
#include <algorithm>
#include <cstdint>

#include "base/report.h"
#include "code/contract/contract_context.h"
#include "code/database/people_order.h"
#include "code/database/records/database_tables.h"
#include "code/database/squad_checks.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/service_slot.h"

using namespace contract_detail;

namespace {

// The running state every new club relationship starts from.
void clear_running_state(STAFF_CONTRACT& contract, const STAFF& person, const CLUB& club)
{
    contract.contentment = 0;
    contract.grievances = 0;
    contract.upset_flags = 0;
    contract.missed_match_run = 0;
    contract.played_match_run = 0;
    clear_staff_linked_person_slots(&person);
    // This assigns the whole field, so listing flags set earlier are dropped.
    contract.listing_flags = contract_automatic_price;
    const int language = language_level_at(person, club);
    // A negative level leaves the contract's language as it was, and levels above 10 are stored as
    // 10.
    if (language >= 0) contract.set_language(std::min(10, language));
}

}  // namespace

void STAFF_CONTRACT::set_trial_contract(const STAFF& who, const CLUB& at, int weeks)
{
    person = who.id;
    club = at.id;
    signing_on_fee = 0;
    wage = initial_wage = 200;
    const DATE now = today();
    start_date = now;
    // The weeks must fit one byte: without the clamp 300 would wrap round to 44.
    end_date = now.add_weeks(static_cast<std::uint8_t>(std::clamp(weeks, 0, 255)));
    set_type(contract_trial);
    squad_number = 0;
    reserved = 0;
    clear_running_state(*this, who, at);
    leaving_agreed = 0;
    future_transfer_offer = -1;
    for (int i = 0; i < clause_count; ++i) release_clauses[i] = 0;
    // -1 marks a bonus as not agreed, the same mark clear_bonus writes, so 0 is not the empty
    // value.
    for (int i = 0; i < bonus_count; ++i) bonuses[i] = -1;
    minimum_release_fee = 0;
}

// Builds the loan on top of a trial contract and then overwrites wage, end and type. Without a
// main contract it reports an error, returns 0 and leaves this record untouched.
int STAFF_CONTRACT::set_loan_contract(const STAFF& who, const CLUB& at, DATE end, std::int8_t wage_percent,
                                      std::uint8_t cup_flag, std::uint8_t parent_club_flag)
{
    const STAFF_CONTRACT* main = service<CONTRACT_MANAGER_SERVICES>().get_contract(who);
    if (!main) {
        REPORT_ERROR();
        return 0;
    }
    // Read before set_trial_contract, which writes its own wage into this record.
    const std::int32_t main_wage = main->wage;
    set_trial_contract(who, at, 0);
    // Whole-number division drops the fraction: 50 percent of 333 is 166.
    wage = initial_wage = main_wage * wage_percent / 100;
    end_date = end;
    set_type(contract_loan);
    // On a loan the first two clause slots hold the cup and parent club flags, so check the type
    // before reading them as clauses. Calling clear_bonuses_and_clauses on a loan would wipe both
    // flags.
    release_clauses[0] = cup_flag;
    release_clauses[1] = parent_club_flag;
    return 1;
}

// Resets only the running state; wage, dates, clauses and bonuses stay.
void STAFF_CONTRACT::reset_club_state(const STAFF& who, const CLUB& at) { clear_running_state(*this, who, at); }

void STAFF_CONTRACT::set_default_wage(const STAFF& who)
{
    const CLUB* at = club_of(who.club);
    // Status 255 lets the wage model assess the status itself, and the budget flag of 1 applies
    // the club's limit. The result is cut to whole units and never falls below 55.
    const float w = default_staff_contract(who, at, 1, 255, 11, 0);
    wage = std::max<std::int32_t>(55, static_cast<std::int32_t>(w));
}

void STAFF_CONTRACT::set_release_clause(int type)
{
    if (type < 0 || type >= clause_count) return;
    // The minimum fee clause excludes all others: setting it clears them, and setting another
    // clears it, while the others can stand side by side. The fee amount itself is not set here.
    if (type == clause_minimum_fee) {
        for (int i = 0; i < clause_count; ++i) release_clauses[i] = 0;
        release_clauses[clause_minimum_fee] = clause_held;
    } else {
        release_clauses[clause_minimum_fee] = 0;
        release_clauses[type] = clause_held;
    }
}

void STAFF_CONTRACT::clear_release_clause(int type)
{
    if (type >= 0 && type < clause_count) release_clauses[type] = 0;
}

void STAFF_CONTRACT::set_bonus(int type, std::int32_t amount)
{
    if (type >= 0 && type < bonus_count) bonuses[type] = amount;
}

void STAFF_CONTRACT::clear_bonus(int type) { set_bonus(type, -1); }

// Also drops an agreed departure and the link to a future transfer offer; minimum_release_fee
// keeps its value.
void STAFF_CONTRACT::clear_bonuses_and_clauses()
{
    for (int i = 0; i < clause_count; ++i) release_clauses[i] = 0;
    for (int i = 0; i < bonus_count; ++i) bonuses[i] = -1;
    leaving_agreed = 0;
    future_transfer_offer = -1;
}

// The promotion and relegation clauses depend on the club's division, the manager job clause on an
// age of 32 or more. Unknown types are refused.
bool release_clause_available(const STAFF& person, const CLUB& club, int type)
{
    const LEAGUE_SERVICES& leagues = service<LEAGUE_SERVICES>();
    switch (type) {
    case clause_non_promotion: return leagues.has_promotion_places(club.division);
    case clause_minimum_fee: return true;
    case clause_relegation: return leagues.has_relegation_places(club.division);
    case clause_manager_job: return person.age >= 32;
    default: return false;
    }
}

bool bonus_applies_to_player(const STAFF& person, int type)
{
    const PLAYER* player = player_of(person);
    if (!player) return false;
    // Only a goalkeeper rating of exactly 20 counts as a goalkeeper. He gets the clean sheet bonus
    // and no other, and everyone else gets the reverse.
    if (player->goalkeeper_rating == 20) return type == bonus_clean_sheet;
    return type != bonus_clean_sheet;
}

std::int32_t STAFF_CONTRACT::days_to_expiry() const { return DATE(end_date).days_since(today()); }

// Turns the days left into a code from 0 to 14. Rolling contracts and those whose end is not after
// today give 14, even when not fixed-term; other types and more than 182 days give 0.
int STAFF_CONTRACT::get_remaining_length_band() const
{
    const DATE end = end_date;
    const DATE now = today();
    if (is_rolling() || !(end > now)) return 14;
    if (get_type() != contract_fixed_term) return 0;
    const int d = end.days_since(now);
    if (d > 182) return 0;
    static const int upper[] = {182, 152, 121, 91, 60, 30};
    static const int lower[] = {152, 121, 91, 60, 30, 0};
    for (int i = 0; i < 6; ++i) {
        if (d > lower[i] && d <= upper[i]) {
            // Odd codes mark the exact day of a limit, even ones the days between: 182 gives 1,
            // 181 to 153 give 2, 152 gives 3 and 100 gives 6. In the last band 30 gives 11 and the
            // days below it 12, except that exactly 7 gives 13.
            if (d == upper[i]) return 2 * i + 1;
            if (i == 5 && d == 7) return 13;
            return 2 * i + 2;
        }
    }
    return 0;
}

// Returns 1 while the contract is protected, else 0. ends_today is always written if given, but
// protected_years only when the contract started under the new transfer system, so the caller
// should preset it.
int STAFF_CONTRACT::check_contract_protection(const CLUB*, int* ends_today, int* protected_years) const
{
    if (ends_today) *ends_today = 0;
    if (!new_transfer_system_in_force()) return 1;
    const DATE start = start_date;
    if (start < new_transfer_system_date()) return 1;
    const STAFF* who = db().staff.get(person);
    // The age on the start date decides, not today's: signed at 27 he has three protected years,
    // at 28 two. A missing staff record counts as age 0 and so gives three.
    const int age = who ? get_age_at_date(who, start) : 0;
    const int span = age < 28 ? 3 : 2;
    if (protected_years) *protected_years = span;
    const DATE since = today().subtract_date(start);
    if (since.year < span) return 1;
    // Set only on the exact anniversary, when the function already returns 0: for a span of three,
    // at 3 years and 0 days.
    if (ends_today && since.year == span && since.day == 0) *ends_today = 1;
    return 0;
}
