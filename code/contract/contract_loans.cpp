// Loans entering and leaving the contract table: a player goes to the loan club on a loan contract while his
// main contract stays with his parent club, and comes back when the loan ends.
#include <cstdint>

#include "base/report.h"
#include "code/contract/contract_context.h"
#include "code/contract/contract_manager.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/discipline.h"
#include "code/services/finance.h"
#include "code/services/people.h"
#include "code/services/player_stories.h"
#include "code/services/service_slot.h"
#include "code/services/tactics.h"

using namespace contract_detail;

namespace {

inline constexpr std::uint8_t team_first = 1;
inline constexpr std::uint8_t team_reserves = 2;
inline constexpr std::int8_t loan_registration = 16;
inline constexpr std::int8_t loan_registration_ended = 4;

void recalculate_budgets(const CLUB* club)
{
    if (club) service<FINANCE_SERVICES>().calculate_budgets(*club);
}

// The parent of a B club; any other club stands for itself.
CLUB* parent_or_self(CLUB* club)
{
    int is_parent = 0;
    CLUB* partner = get_affiliated_club(club, &is_parent, 1);
    return partner && !is_parent ? partner : club;
}

bool in_squad(const CLUB& club, std::int32_t person)
{
    for (int i = 0; i < 50; ++i)
        if (std::int32_t{club.squad[i]} == person) return true;
    return false;
}

}  // namespace

void CONTRACT_MANAGER::sign_loan_contract(const STAFF_CONTRACT& loan)
{
    DATABASE_TABLES& t = db();
    STAFF* person = t.staff.get(loan.person);
    STAFF_CONTRACT* main = person ? get_contract(person->id) : nullptr;
    CLUB* parent = main ? t.clubs.get(main->club) : nullptr;
    CLUB* loan_club = t.clubs.get(loan.club);
    PERSON_LINKS* link = person ? links(person->id) : nullptr;
    if (!parent || !loan_club || !link) return REPORT_ERROR();

    // Already on loan: a new loan to the club he is at replaces the terms and leaves the squads as they are;
    // to another club the present loan ends first, so that he never stands in two borrowers' squads (nor twice
    // in one). A loan to his own club only brings him home.
    if (STAFF_CONTRACT* held = get_loan_contract(person->id)) {
        if (held->club == loan_club->id && person->club == loan_club->id) {
            *held = loan;
            recalculate_budgets(parent);
            recalculate_budgets(loan_club);
            return;
        }
        end_loan_contract(*person);
    } else if (loan_club == parent) {
        return REPORT_ERROR();
    }
    if (loan_club == parent) return;

    const DATE joined = person->club_joined;
    service<STATS_ARCHIVE_CALLS>().archive_player_stats(*person, true, loan_club->id);

    // Whether he played for the reserves (or the B club) is kept in the main contract for his return.
    bool reserves = false;
    if (club_has_reserve_team(parent)) reserves = (person->flag_bits & team_first) == 0;
    else if (get_affiliated_club(parent, nullptr, 1)) reserves = person->club != parent->id;
    main->type_flags = static_cast<std::uint8_t>(reserves ? (main->type_flags | contract_reserve_registered)
                                                          : (main->type_flags & ~contract_reserve_registered));

    service<VIRTUAL_STAFF_CALLS>().clear_club_staff(*loan_club, 0);
    if (const CLUB* present = t.clubs.get(person->club)) service<TACTICS_SERVICES>().remove_player(*present, *person);
    const DATE now = today();
    add_staff_to_club_job(loan_club, person, 11, &now, 1, 0);
    person->club_joined = joined;

    std::int32_t index = link->loan;
    if (!slot(index)) index = get_free_staff_contract_space(false);
    table_[static_cast<std::size_t>(index)] = loan;
    link->loan = index;
    recalculate_budgets(parent);
    recalculate_budgets(loan_club);
}

void CONTRACT_MANAGER::end_loan_contract(const STAFF& who)
{
    DATABASE_TABLES& t = db();
    STAFF* person = t.staff.get(who.id);
    CLUB* loan_club = person ? t.clubs.get(person->club) : nullptr;
    if (!loan_club) return REPORT_ERROR();
    const STAFF_CONTRACT* main = get_contract(person->id);
    CLUB* home = main ? t.clubs.get(main->club) : nullptr;
    if (!home) return REPORT_ERROR();
    CLUB* loan_side = parent_or_self(loan_club);
    const bool reserves = (main->type_flags & contract_reserve_registered) != 0;

    service<STATS_ARCHIVE_CALLS>().archive_player_stats(*person, false, home->id);
    service<LOAN_BAN_CALLS>().restore_suspended_bans(*person);
    service<TACTICS_SERVICES>().remove_player(*loan_club, *person);

    free_staff_contract(loan_slot(person->id));
    remove_staff_from_club_job(loan_club, person, nullptr, 1, 0);
    recalculate_budgets(loan_side);
    recalculate_budgets(home);

    const SHORTLIST_SERVICES& shortlists = service<SHORTLIST_SERVICES>();
    if (shortlists.find_entry(*loan_side, *person)) shortlists.remove_player(*person, *loan_side, 4, 0);

    person->club = home->id;
    if (club_has_reserve_team(home)) {
        set_staff_flag_bits(person, reserves ? team_reserves : team_first);
    } else {
        set_staff_flag_bits(person, team_first);
        if (const CLUB* b_club = get_affiliated_club(home, nullptr, 1); b_club && in_squad(*b_club, person->id))
            person->club = b_club->id;
    }
    if (person->european_squad_status == loan_registration) person->european_squad_status = loan_registration_ended;
}
