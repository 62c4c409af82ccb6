/*
 * Reads the profile screen's variables, the database and the game's services and turns them into
 * answers for the rest of the screen: whom it shows, which history block is selected and what the
 * Action menu can offer. The helpers keep no state of their own; person, tab and history selection
 * come from the screen manager's variables, so they make sense only while a profile is the current
 * screen. For the menu, gather_menu_facts asks the injury, contract, transfer and scouting code
 * about one person and fills a flat PROFILE_MENU_FACTS, with national_items adding the national
 * squad entries. Whether an action code has a screen behind it is answered separately by
 * action_available.
 */
#include "code/people/screens/profile_screen_parts.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/comp/national/national_teams.h"
#include "code/database/records/database_tables.h"
#include "code/people/injury.h"
#include "code/people/injury_treatment.h"
#include "code/people/player_stats.h"
#include "code/people/screens/profile_screen.h"
#include "code/services/contract_lookups.h"
#include "code/services/contract_screens.h"
#include "code/services/contracts.h"
#include "code/services/discipline.h"
#include "code/services/human_managers.h"
#include "code/services/national_teams.h"
#include "code/services/news_decisions.h"
#include "code/services/person_screens.h"
#include "code/services/records_history.h"
#include "code/services/screen_shell.h"
#include "code/services/scouting.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

namespace profile_parts {

STAFF* shown_person() { return database_tables().staff.get(sm().get_var(profile_var::person)); }

// Compares the viewer's club index with the club's id. A null club gives false, so the result of a
// failed table lookup can be passed in directly, as gather_menu_facts does with the contract's
// club.
bool is_viewer_club(const CLUB* club)
{
    const STAFF* viewer = sm().player().manager;
    return club && viewer && viewer->club == club->id;
}

// The pointer leads into the vector held by the history_table variable, so it must not be kept
// beyond the life of that table, which is freed on leaving the screen.
const PLAYER_HISTORY_RECORD* selected_history_block()
{
    // The view variable holds a single bit: 2 passes here, while 1, 4, 8 or 16 gives null even
    // when a row is still selected.
    if (sm().get_var(profile_var::tab) != 5 || !(sm().get_var(profile_var::history_view) & 2)) return nullptr;
    const auto* table = static_cast<const std::vector<PLAYER_HISTORY_RECORD>*>(sm().get_var_pointer(profile_var::history_table));
    const std::int32_t row = sm().get_var(profile_var::history_selected);
    // A row of -1, or of 12 in a table of 12 records, gives null.
    if (!table || row < 0 || static_cast<std::size_t>(row) >= table->size()) return nullptr;
    return &(*table)[static_cast<std::size_t>(row)];
}

// Searches forward only, starting at the selected record. With the rows (2001, club 7, scope 0),
// (2001, club 7, scope 2) and (2002, club 7, scope 2) and the first one selected, scope 2 gives
// the second row and scope 1 gives null, because the third row already ends the block.
const PLAYER_HISTORY_RECORD* history_block_scope(int scope)
{
    const auto* table = static_cast<const std::vector<PLAYER_HISTORY_RECORD>*>(sm().get_var_pointer(profile_var::history_table));
    const PLAYER_HISTORY_RECORD* first = selected_history_block();
    // Both pointers must be valid before the loop: its start index is the distance of the selected
    // record from the beginning of this same vector.
    if (!table || !first) return nullptr;
    // A block is the run of records of one season and club; its records are of different scopes.
    for (std::size_t k = static_cast<std::size_t>(first - table->data()); k < table->size(); ++k) {
        const PLAYER_HISTORY_RECORD& record = (*table)[k];
        // Tested before the scope, so that a matching scope of the next season or club is not
        // taken for one of this block.
        if (record.year != first->year || record.club != first->club) break;
        if (record.scope() == scope) return &record;
    }
    return nullptr;
}

// The second part is the following year modulo 100 without a leading zero: 2009 gives "2009/10"
// and 1999 gives "1999/0". A text longer than the buffer is cut, still with its end mark.
void format_season_text(int year, char* text, int length)
{
    std::snprintf(text, static_cast<std::size_t>(length), "%d/%d", year, (year + 1) % 100);
}

void add_menu_separator(std::int16_t menu)
{
    OBJECT_REQUEST line;
    line.type = 1;
    line.area = menu;
    line.text = "";
    sm().add_object(line);
}

// Both colours come from the title variables of the current screen, so these must be set before a
// message is shown.
void show_message(const char* caption, const char* heading, const char* text, std::int32_t question,
                  std::int32_t return_state)
{
    service<SCREEN_SHELL_SERVICES>().create_message_screen(
        caption, heading, text, question, ink16(static_cast<std::uint32_t>(sm().get_var(profile_var::title_text))),
        ink16(static_cast<std::uint32_t>(sm().get_var(profile_var::title_fill))), return_state);
}

// The database names no nation for the exception; the game takes the one whose name is "Portugal".
bool second_nation_is_exception(const NATION& nation) { return std::string_view(nation.name) == "Portugal"; }

// Only the success of the lookup counts; the figures it fills in are thrown away.
bool has_manager_career(const STAFF& person)
{
    STAFF_RECORD_SERVICES::CAREER_FIGURES figures;
    return service<STAFF_RECORD_SERVICES>().get_career_figures(person, figures);
}

// Changes the flag only from set to clear, never the other way, and leaves at once when it is not
// set.
void clear_stale_physio_flag(STAFF& person)
{
    if (!has_physio_flag(person.id)) return;
    const INJURY& injury = get_injury();
    const INJURY_RECORD* current = injury.get_current_injury(&person);
    // The null test guards the reading of the type, so without a current injury the recurring one
    // alone decides. A recurring type of 0 or above keeps the flag; a negative one means there is
    // none.
    if ((current && INJURY::get_body_area(current->type) == 12) || injury.get_recurring_injury_type(&person) < 0)
        set_physio_flag(person.id, false);
}

namespace {

int count_physios(CLUB* club) { return club ? count_club_physios(club) : 0; }

// The person himself never counts: where he is the club's only coach the answer is false. The
// assistant manager is asked first, then the five coach slots, whose empty entries stay null.
bool club_has_coach(CLUB* club, const STAFF& person)
{
    if (!club) return false;
    if (const STAFF* assistant = get_club_assistant_manager(club); assistant && assistant != &person) return true;
    STAFF* coaches[5] = {};
    get_club_coaches(club, coaches);
    for (const STAFF* coach : coaches)
        if (coach && coach != &person) return true;
    return false;
}

// The national squad items for the viewer's national side, when he manages one.
std::vector<PROFILE_MENU_FACTS::NATIONAL_ITEM> national_items(const STAFF& person, const STAFF* viewer)
{
    CLUB* side = viewer ? database_tables().clubs.get(viewer->national_side) : nullptr;
    // A national side is a record of the clubs table. Only its manager or player-manager gets menu
    // items; with another national job the list is empty.
    if (!side || (viewer->national_job != job_manager && viewer->national_job != job_player_manager)) return {};
    const std::int32_t nation_id = nation_of_side(*side);
    const NATION* nation = database_tables().nations.get(nation_id);
    if (!nation) return {};
    NATIONAL_MENU_FACTS f;
    f.manages_youth = is_national_youth_team(side) != 0;
    f.manages_senior = !f.manages_youth;
    for (int kind = 0; kind <= 2 && f.squad < 0; ++kind)
        if (NATIONAL_TEAMS::is_in_squad(person, nation_id, kind)) f.squad = kind;
    // The senior side's manager may move a member of any of the nation's squads (one of the under-21 squad is
    // linked to that side) between them.
    f.eligible = (f.manages_senior && f.squad >= 0) || is_eligible_for_national_team(person, *side);
    f.controls_all = service<HUMAN_MANAGER_SERVICES>().controls_all_national_teams(*viewer);
    f.b_squad = club_has_reserve_team(get_national_team(nation)) != 0;
    const CLUB* youth = get_national_under_21_team(nation);
    // Free means that the under-21 side exists and its manager index leads to no staff record. A
    // nation without such a side does not count as having a free one.
    f.youth_side_free = youth && !database_tables().staff.get(youth->manager);
    f.under_23 = service<NATIONAL_TEAM_SERVICES>().is_under_23_nation(nation_id);
    f.age = person.age;
    return national_squad_items(f);
}

}  // namespace

// The result is a snapshot that does not follow later changes, so it has to be gathered again once
// an action has altered a contract, an offer or a flag.
PROFILE_MENU_FACTS gather_menu_facts(const STAFF& person, const PROFILE_PERSON_KIND& kind)
{
    DATABASE_TABLES& t = database_tables();
    PROFILE_MENU_FACTS f;
    const STAFF* viewer = sm().player().manager;
    CLUB* viewer_club = viewer ? t.clubs.get(viewer->club) : nullptr;
    CLUB* club = t.clubs.get(person.club);
    f.generated = kind.generated;
    f.human_slot = kind.human_slot;
    f.real = !kind.generated;
    f.has_player = kind.has_player;
    f.has_staff = kind.has_staff;
    const auto& runtime = game_state().staff_runtime;
    // Bits 4 and 5 of the runtime flags form a number from 0 to 3, and 2 means retired: 0x20
    // shifted by 4 gives 2, while 0x30 gives 3 and does not count. The range test comes first
    // because the id is the index; an id outside the table counts as not retired.
    f.retired = person.id >= 0 && static_cast<std::size_t>(person.id) < runtime.size() &&
                ((runtime[static_cast<std::size_t>(person.id)].flags >> 4) & 3) == 2;
    f.club_job = person.club_job;
    f.has_club = club != nullptr;
    f.club_current = is_viewer_club(club);
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(person);
    const STAFF_CONTRACT* loan = service<CONTRACT_LOOKUP_CALLS>().get_loan_contract(person);
    f.has_contract = contract != nullptr;
    // Without a contract these fields keep their defaults, so has_contract must be looked at
    // before them. The loan type below follows the same rule with has_loan_contract.
    if (contract) {
        f.contract_club_exists = t.clubs.get(contract->club) != nullptr;
        f.contract_club_current = is_viewer_club(t.clubs.get(contract->club));
        f.contract_type = contract->get_type();
        f.leaving = contract->leaving_agreed != 0;
        f.grievances = static_cast<std::uint32_t>(contract->grievances);
    }
    f.listed_by_club = is_transfer_listed_by_club(&person, nullptr) != 0;
    f.loan_listed = is_listed_for_loan(&person, nullptr) != 0;
    f.has_loan_contract = loan != nullptr;
    if (loan) f.loan_type = loan->get_type();
    f.transfer_arranged = service<TRANSFER_SERVICES>().is_transfer_arranged(person);
    const TRANSFER_CONTRACT_CALLS& market = service<TRANSFER_CONTRACT_CALLS>();
    f.free_transfer_listed = market.is_free_transfer_staff(person);
    std::int32_t slots[4];
    // Only the counts matter; the slots are scratch space. Part exchange offers are asked for only
    // when there is no direct offer.
    f.live_offers = market.get_player_offers(person.id, slots, 4, 0) > 0 || market.get_part_exchange_offers(person.id, slots, 4) > 0;
    // The viewer's club's own open offer for him (a bid or a loan offer), which the menu can change or withdraw.
    if (viewer_club) {
        std::int32_t open[64];
        // The cap keeps the loop within the 64 entries whatever count comes back. The first offer
        // that is still open and made by the viewer's club is taken, and the search ends there.
        const int count = std::min(market.get_player_offers(person.id, open, 64, 0), 64);
        for (int i = 0; i < count; ++i) {
            NEWS_OFFER_VIEW offer;
            if (!service<TRANSFER_RESPONSE_CALLS>().get_offer(open[i], &offer) || offer.bidding_club != viewer_club->id || offer.closed)
                continue;
            f.own_offer = open[i];
            f.own_offer_state = offer.state;
            f.own_offer_loan = offer.type == 1;
            break;
        }
    }
    const INJURY& injury = get_injury();
    f.injured = injury.get_injury_status(&person) == 2 || injury.get_current_injury(&person) != nullptr;
    f.awol = service<AWOL_CALLS>().is_awol(person);
    f.viewer_has_club = viewer_club != nullptr;
    f.team_assignment = viewer_club ? service<PERSON_ACTION_SCREENS>().get_team_assignment(person, *viewer_club) : 0;
    f.viewer_kind_5 = viewer && viewer->kind == 5;
    f.on_short_list = service<SCOUTING_SERVICES>().is_on_short_list(person, viewer) != 0;
    f.scout_request = viewer_club && service<SCOUTING_SERVICES>().has_scout_report(person, viewer_club);
    f.new_rules = market.uses_new_transfer_rules(person);
    // True only for a contract with a club other than the viewer's. A contract of type 1 then
    // passes whatever its remaining length band is.
    f.out_of_protection = contract && !f.contract_club_current &&
                          (contract->get_remaining_length_band() != 0 || contract->get_type() == 1);
    char nickname[40] = "";
    if (viewer) service<HUMAN_MANAGER_SERVICES>().get_nickname(person, *viewer, nickname, sizeof nickname);
    const PERSON_NAME* common = t.common_names.get(person.common_name);
    f.has_nickname = nickname[0] != 0 || (common && common->text[0] != 0);
    // For a person of another club, an affiliated club can stand in for his own when the lookup
    // leaves is_parent at 0. If he is at club 20, the viewer runs club 10 and the lookup for 20
    // gives 10 in this way, report_club becomes 10 and own_report_club is true.
    CLUB* report_club = club;
    if (report_club && viewer_club && report_club != viewer_club)
        {
            int is_parent = 0;
            CLUB* partner = get_affiliated_club(report_club, &is_parent, 1);
            if (partner && !is_parent) report_club = partner;
        }
    f.own_report_club = report_club && report_club == viewer_club;
    // Coaches and physios are looked for only at the viewer's own report club; for other clubs
    // both facts stay false.
    f.has_coach = f.own_report_club && club_has_coach(report_club, person);
    f.has_physios = f.own_report_club && count_physios(report_club) > 0;
    f.physio_flag = club == viewer_club && has_physio_flag(person.id);
    f.rehab_possible = f.physio_flag;
    f.notes_store = service<PERSON_ACTION_SCREENS>().has_staff_note_screen();
    f.national = national_items(person, viewer);
    const SCOUTING_SERVICES& scouting = service<SCOUTING_SERVICES>();
    // A filled comparison slot is passed on as its number in text form, not as the player's name;
    // an empty one leaves the field at its default.
    if (scouting.get_compare_player(1)) f.first_compare = "1";
    if (scouting.get_compare_player(2)) f.second_compare = "2";
    return f;
}

// The answer depends on the code alone, not on the person, whose circumstances are covered by the
// menu facts. A new action code needs a case here, or it falls to the default and its item stays
// dimmed.
bool action_available(int code, const STAFF& /*person*/)
{
    switch (code) {
    case 6:
    case 12: return service<CONTRACT_SCREEN_OPENERS>().available();
    case 31: return service<CONTRACT_SCREEN_OPENERS>().terminate_available();
    case 36: return service<PERSON_ACTION_SCREENS>().has_discipline_dialog();
    case 44: return service<PERSON_ACTION_SCREENS>().has_staff_note_screen();
    case 27:
    case 28: return service<PERSON_ACTION_SCREENS>().has_national_squad_dialog();
    case 5:
    case 7:
    case 8:
    case 25:
    case 26:
    case 9:
    case 13:
    case 14:
    case 15:
    case 16:
    case 22:
    case 23:
    // These codes share one service, which gets the code itself and so can answer differently for
    // each of them.
    case 24: return service<TRANSFER_ACTION_SCREENS>().available(code);
    case 3:
    case 10:
    case 11:
    case 37:
    case 38:
    case 41:
    case 42:
    case 43:
    case 45:
    case 46:
    case 47:
    case 48:
    case 49: return true;
    default: return false;
    }
}

}  // namespace profile_parts
