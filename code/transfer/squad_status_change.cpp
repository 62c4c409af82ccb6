// A human manager sets a player's squad status and asking price at his club; the player takes a demotion to
// heart.
#include <algorithm>

#include "base/random.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/match_results.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/services/squad_status.h"
#include "code/transfer/transfer_manager.h"

namespace {

// Each constant is a single bit in the contract's grievances mask, so values can be combined with
// | and are tested with &.
constexpr std::uint32_t grievance_transfer_request = 0x10;
constexpr std::uint32_t grievance_unsettled = 0x200;
constexpr std::uint32_t grievance_unhappy_with_role = 0x4000;

// Order carries meaning: a smaller number is a better status, and demotions are found by comparing
// numbers. Two values outside the list matter too: 0 is an undefined status and -1 tells
// set_squad_status to leave the status alone.
constexpr int status_key = 1;
constexpr int status_first_team = 2;
constexpr int status_rotation = 3;
constexpr int status_backup = 4;
constexpr int status_prospect = 5;
constexpr int status_youngster = 6;
constexpr int status_not_needed = 7;

void change_happiness(STAFF_CONTRACT& contract, int change)
{
    // The sum is made in int and clamped before it is narrowed, so 90 + 100 ends at 100 and does
    // not wrap round in eight bits.
    contract.playing_time_satisfaction = static_cast<std::int8_t>(std::clamp(static_cast<int>(contract.playing_time_satisfaction) + change, -100, 100));
}

// What a status given to a player whose status was undefined does to his happiness; `warned` when neither of
// the reaction flags' low two bits is set. Sets `changed` when he minds.
void first_status(STAFF_CONTRACT& contract, int status, int flags, int* changed)
{
    const bool warned = (flags & 3) == 0;
    // `changed` may be null. It is set to 1 here and not cleared anywhere in this code, so the
    // caller has to initialise it.
    const auto minds = [&](int change) {
        change_happiness(contract, change);
        if (changed) *changed = 1;
    };
    switch (status) {
    case status_key: warned ? change_happiness(contract, 100) : minds(-100); break;
    case status_first_team: warned ? change_happiness(contract, 50) : minds(-100); break;
    case status_rotation: warned ? change_happiness(contract, 25) : minds(-100); break;
    case status_backup:
        if (!warned) minds(-100);
        break;
    // Just the lowest flag bit counts here: flags of 2 cost a prospect nothing, though they cost a
    // backup 100.
    case status_prospect:
        if (flags & 1) minds(-50);
        break;
    // This and the next case lower happiness whatever the flags say, and leave `changed`
    // untouched.
    case status_youngster: change_happiness(contract, -20); break;
    case status_not_needed: change_happiness(contract, -100); break;
    default: break;
    }
}

// How much happiness a demoted player keeps his peace with: below it a former key player takes it badly.
int demotion_tolerance(const STAFF& person)
{
    const int loyalty = person.personal_89[0];
    const int professionalism = person.personal_89[2];
    // A higher result means trouble is likelier, because the player keeps quiet at or above it.
    // The adjustments below keep it between 19 and 35.
    int tolerance = 31;
    // The second draw is made when the first one fails, so low loyalty gets two chances to raise
    // the threshold.
    if (loyalty < random_number(20)) tolerance += 2;
    else if (loyalty < random_number(20)) tolerance += 1;
    if (professionalism > random_number(20)) tolerance -= 1;
    else if (professionalism < random_number(20)) tolerance += 1;
    if (const PLAYER* player = database_tables().players.get(person.player)) {
        if (player->influence > 16) ++tolerance;
        if (player->teamwork > 16) --tolerance;
    }
    INJURY_DAYS injury;
    if (service<PLAYER_FITNESS_SERVICES>().get_current_injury(person, injury)) {
        const int days = injury.to_full_training;
        if (days > 180) tolerance -= 8;
        else if (days > 90 && professionalism > 5) tolerance -= 5;
        // This comes on top of the steps above: 200 days out lowers the threshold by 10, and 100
        // days by 7 when professionalism is above 5.
        if (days > 30) tolerance -= 2;
    }
    return tolerance;
}

// A player demoted from `old_status` to `status` may answer with a grievance or a transfer request.
void react_to_demotion(const STAFF& person, const CLUB& club, STAFF_CONTRACT& contract, int old_status, int status)
{
    const CONTRACT_MOOD_SERVICES& moods = service<CONTRACT_MOOD_SERVICES>();
    const int ambition = person.personal_87;
    const int loyalty = person.personal_89[0];
    const int professionalism = person.personal_89[2];
    const int tolerance = demotion_tolerance(person);
    if (old_status == status_key) {
        // The caller has already charged the demotion, so this is the lowered happiness. A key
        // player at 80 moved to rotation arrives with 30, just under the base threshold of 31.
        if (contract.playing_time_satisfaction >= tolerance) return;
        // A step down to the first team counts as calm outright. For a deeper drop all three draws
        // must succeed, the last being a one in five chance.
        const bool calm = status == status_first_team ||
                          (random_number(20) < professionalism && random_number(20) < loyalty && random_number(5) == 0);
        if (!calm) {
            moods.add_grievances(person, club, grievance_unhappy_with_role);
            change_happiness(contract, -5);
        } else if (random_number(5) == 0 && random_number(20) < ambition) {
            moods.add_grievances(person, club, grievance_unsettled);
        }
        return;
    }
    // At a club of this reputation, slipping from first team to rotation is accepted without any
    // grievance.
    if (status == status_rotation && old_status == status_first_team && club.reputation >= 5750) return;
    const DATE joined = person.club_joined;
    // A recent arrival is unsettled at once, with no draw. With ambition 10 that covers the first
    // 80 days (5 * 10 + 30).
    if (game_state().today.days_since(joined) < 5 * ambition + 30) {
        moods.add_grievances(person, club, grievance_unsettled);
        return;
    }
    const int assessed = service<SQUAD_STATUS_CALLS>().assess_squad_status(person, contract);
    // He protests if he is assessed as better than his new status: assessed 3 and made 4 goes on,
    // assessed 4 and made 4 stops. An assessment outside 1 to 5 also ends it.
    if (assessed < status_key || assessed > status_prospect || assessed >= status) return;
    if (random_number(20) < ambition && random_number(20) > loyalty)
        moods.add_grievances(person, club, grievance_transfer_request);
    else if (random_number(20) < ambition || random_number(20) > professionalism)
        moods.add_grievances(person, club, grievance_unsettled);
}

}  // namespace

// The price is handled first, then happiness and grievances, and the new status is stored after
// them, so the reactions still see the contract with the old one. A missing person, club or
// contract is reported and nothing is changed.
void TRANSFER_MANAGER::set_squad_status(std::int32_t person_id, std::int32_t club_id, std::int32_t price, int* changed,
                                        int status, int flags, int clear_automatic_price)
{
    DATABASE_TABLES& t = database_tables();
    STAFF* person = t.staff.get(person_id);
    const CLUB* club = t.clubs.get(club_id);
    if (!person || !club) return REPORT_ERROR();
    int financial_state = 0;
    // The club counts as forced when the lookup succeeds and the state is 1; a failed lookup
    // leaves the manager free to set his price.
    const bool forced = service<FINANCE_SERVICES>().get_financial_state(*club, &financial_state, nullptr) && financial_state == 1;
    const CONTRACT_VALUE_SERVICES& values = service<CONTRACT_VALUE_SERVICES>();
    STAFF_CONTRACT* contract = values.edit_contract_with_club(*person, *club);
    if (!contract) return REPORT_ERROR();

    if (contract->get_type() == contract_fixed_term && t.players.get(person->player)) {
        std::int32_t value = 0;
        // A forced club cannot ask less than the player's valuation: at a value of 2,000,000 a
        // price of 1,500,000 is ignored and 2,500,000 is stored. If no valuation can be had, the
        // price is stored as given.
        if (!(forced && values.get_player_value(*person, *club, &value) && price < value)) person->value = price;
    }
    const int old_status = contract->get_squad_status();
    if (status == status_not_needed && old_status < status_not_needed) change_happiness(*contract, -100);
    if (status != -1) {
        // An old status of 0 is excluded because every real status is above it and would look like
        // a demotion.
        const bool demoted = old_status != 0 && status > old_status;
        // Each step down costs 25, so key to backup costs 75; rotation to backup is the exception
        // at 50.
        if (old_status == 0) first_status(*contract, status, flags, changed);
        else if (demoted) change_happiness(*contract, old_status == status_rotation && status == status_backup ? -50 : (old_status - status) * 25);
        // During the first seven days of a game happiness still moves, but no grievances are added
        // or removed.
        const bool settled_in = game_state().today.days_since(game_state().game_start_date) > 6;
        if (settled_in && status != status_key && demoted) react_to_demotion(*person, *club, *contract, old_status, status);
        if (settled_in && status == status_key && (std::uint32_t(contract->grievances) & grievance_unhappy_with_role)) {
            const CONTRACT_MOOD_SERVICES& moods = service<CONTRACT_MOOD_SERVICES>();
            moods.remove_grievances(*person, *club, grievance_unhappy_with_role);
            // Both draws must succeed for the matter to be forgotten; otherwise the role grievance
            // is replaced by an unsettled one.
            if (!(random_number(20) < person->personal_89[2] && random_number(20) < person->personal_89[0]))
                moods.add_grievances(*person, *club, grievance_unsettled);
        }
        contract->set_squad_status(status);
    }
    if (clear_automatic_price && !forced)
        contract->listing_flags = static_cast<std::uint8_t>(contract->listing_flags & ~contract_automatic_price);
}
