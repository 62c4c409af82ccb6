/*
 * Looks up a manager object by name in one constant table and hands back either a newly created
 * object for a new game or the function that rebuilds it from a saved game. Both public lookups go
 * through row_of, so a name is known to both or to neither. Creation passes ownership to the
 * caller, while a load constructor is handed out without being called. The forwarders at the end
 * ask the running game on each call and store nothing.
 */
#include "code/shell/game_members.h"

#include <cstring>
#include <new>

#include "base/report.h"
#include "code/manager/human_manager.h"
#include "code/manager/manager_manager.h"
#include "code/shell/game.h"
#include "code/shell/matchday_members.h"
#include "code/shell/media_member.h"
#include "code/shell/national_teams_member.h"
#include "code/shell/news_member.h"
#include "code/shell/records_members.h"
#include "code/shell/regen_members.h"
#include "code/shell/reserves_member.h"
#include "code/shell/scouting_member.h"
#include "code/shell/seeding_members.h"
#include "code/shell/subsystem_members.h"
#include "code/shell/transfer_member.h"

namespace {

// Creators take no arguments, so one that needs a value goes through a small wrapper, as
// create_match_stats does. Load constructors take the archive and fit the table directly.
struct ROW {
    const char* object;
    std::unique_ptr<SAVED_GAME_OBJECT> (*create)();
    LOAD_CONSTRUCTOR load;
};

// A new game's statistics store takes the size of a game without size options.
std::unique_ptr<SAVED_GAME_OBJECT> create_match_stats() { return create_match_stats_member(match_stats_slots_for_options(0)); }

// Row order has no effect here, since the lookup is by name; the load order is that of make_steps.
// That table names its load constructors directly, so a loader replaced here has to be replaced
// there too.
const ROW rows[] = {
    {"TACTICS", create_tactics_member, load_tactics_member},
    {"HUMAN_MANAGER", create_human_manager_member, load_human_manager_member},
    {"SCOUT_MANAGER", create_scout_manager_member, load_scout_manager_member},
    {"FRIENDLY", create_friendly_member, load_friendly_member},
    {"UEFA_SEEDING", create_uefa_seeding_member, load_uefa_seeding_member},
    {"CONMEBOL_SEEDING", create_conmebol_seeding_member, load_conmebol_seeding_member},
    {"HOST_COUNTRY", create_host_country_member, load_host_country_member},
    {"INJURY", create_injury_member, load_injury_member},
    {"NATIONAL_TEAMS", create_national_teams_member, load_national_teams_member},
    {"PLAYER_STATS", create_player_stats_member, load_player_stats_member},
    {"DISCIPLINE", create_discipline_member, load_discipline_member},
    {"FINE", create_fine_member, load_fine_member},
    {"AWOL", create_awol_member, load_awol_member},
    {"DISPUTE", create_dispute_member, load_dispute_member},
    {"STADIUM_MANAGER", create_stadium_member, load_stadium_member},
    {"FIXTURE_MANAGER", create_fixture_member, load_fixture_member},
    {"FINANCE", create_finance_member, load_finance_member},
    {"CONTRACT_MANAGER", create_contract_member, load_contract_member},
    {"TRANSFER_MANAGER", create_transfer_manager_member, load_transfer_manager_member},
    {"MANAGER_MANAGER", create_manager_manager_member, load_manager_manager_member},
    {"MEDIA", create_media_member, load_media_member},
    {"MEDIA_PUNDIT_LIST", create_pundit_member, load_pundit_member},
    {"FOG_OF_WAR_MANAGER", create_fog_of_war_member, load_fog_of_war_member},
    {"TRAINING_MANAGER", create_training_member, load_training_member},
    {"MATCH_STATS", create_match_stats, load_match_stats_member},
    {"OFFICIALS_MANAGER", create_officials_member, load_officials_member},
    {"SIMULATED_STATS", create_simulated_stats_member, load_simulated_stats_member},
    {"WEATHER", create_weather_member, load_weather_member},
    {"SQUAD_MANAGER", create_squad_manager_member, load_squad_manager_member},
    {"NOTES", create_notes_member, load_notes_member},
    {"RESERVES", create_reserves_member, load_reserves_member},
    {"STAFF_RECORDS", create_staff_records_member, load_staff_records_member},
    {"CLUB_RECORDS", create_club_records_member, load_club_records_member},
    {"CLUB_HISTORY", create_club_history_member, load_club_history_member},
    {"AWARD_MANAGER", create_award_manager_member, load_award_manager_member},
    {"PLAYER_REGEN", create_player_regen_member, load_player_regen_member},
    {"VIRTUAL_STAFF", create_virtual_staff_member, load_virtual_staff_member},
};

// Compares text, not addresses, and case counts. The null test comes first because strcmp must not
// be given a null pointer.
const ROW* row_of(const char* object)
{
    if (!object) return nullptr;
    for (const ROW& row : rows)
        if (std::strcmp(row.object, object) == 0) return &row;
    return nullptr;
}

}  // namespace

// Null means either an unknown name or a lack of memory, and only the second is reported here.
// Exceptions other than bad_alloc pass on to the caller.
std::unique_ptr<SAVED_GAME_OBJECT> create_game_member(const char* object)
{
    const ROW* row = row_of(object);
    if (!row) return nullptr;
    try {
        return row->create();
    } catch (const std::bad_alloc&) {
        REPORT_ERROR();
        return nullptr;
    }
}

// "NEWS" has no row, so it gives null; set_load_constructor takes null as the request to put back
// the row's built-in loader.
LOAD_CONSTRUCTOR game_member_loader(const char* object)
{
    const ROW* row = row_of(object);
    return row ? row->load : nullptr;
}

// Callers should fetch these pointers afresh, because destroy_game_objects ends the objects behind
// them.
HUMAN_MANAGER* running_human_manager() { return running_game().human_manager(); }
MANAGER_MANAGER* running_manager_manager() { return running_game().manager_manager(); }
CONTRACT_MANAGER* running_contract_manager() { return running_game().contract_manager(); }
