/*
 * Keeps the running game's objects in a fixed table of steps, and fills the table of competitions
 * indexed by record id. Each step shares its index with a slot that owns the object, so finding,
 * installing and destroying all start from a row number. The free functions forward to the single
 * GAME that running_game makes on first use. For competitions, build_comp_objects has to run
 * before create_sub_comps, which adds to the table the first one sized and filled.
 */
#include "code/comp/reserves.h"
#include "code/shell/reserves_member.h"
#include "code/shell/game.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/leagues/spain.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/service_slot.h"
#include "code/matchday/weather.h"
#include "code/shell/matchday_members.h"
#include "code/shell/media_member.h"
#include "code/shell/national_teams_member.h"
#include "code/shell/news_member.h"
#include "code/shell/player_update.h"
#include "code/shell/random_member.h"
#include "code/shell/records_members.h"
#include "code/shell/regen_members.h"
#include "code/shell/scouting_member.h"
#include "code/shell/season_calendars.h"
#include "code/shell/seeding_members.h"
#include "code/shell/subsystem_members.h"
#include "code/shell/transfer_member.h"

namespace {

// Load constructors enter here as their subsystems land; the shell's own random-number member is built in.
// Rows are in the order of the load.
std::vector<GAME_OBJECT_STEP> make_steps()
{
    // A row's position is also the index of its object in objects_. Names have to be unique,
    // because row_of stops at the first match and a second row of the same name would never be
    // reached.
    return {
        {"TACTICS", "tactics.dat", 13, 7, 6, load_tactics_member},
        {"HUMAN_MANAGER", "human_manager.dat", 2, 8, 27, load_human_manager_member},
        {"SCOUT_MANAGER", "scout_manager.dat", 3, 9, 28, load_scout_manager_member},
        {"NEWS", "news.dat", 4, 10, 29, load_news_member},
        {"FRIENDLY", "Friendly.tmp", 5, 11, 17, load_friendly_member},
        {"UEFA_SEEDING", "uefa_seeding.tmp", 6, 12, 20, load_uefa_seeding_member},
        {"CONMEBOL_SEEDING", "conmebol_seeding.tmp", 7, 13, 21, load_conmebol_seeding_member},
        {"STAFF_RECORDS", "staff records.dat", 8, 14, 22, load_staff_records_member},
        {"MATCH_STATS", "match_stats.dat", 9, 15, 23, load_match_stats_member},
        {"CLUB_RECORDS", "club records.dat", 12, 16, 5, load_club_records_member},
        {"PLAYER_STATS", "player stats.dat", 10, 17, 24, load_player_stats_member},
        {"CLUB_HISTORY", "club history.dat", 11, 18, 4, load_club_history_member},
        {"HOST_COUNTRY", "HostCountry.tmp", 14, 19, 25, load_host_country_member},
        {"DISCIPLINE", "discipline.dat", 15, 20, 7, load_discipline_member},
        {"AWARD_MANAGER", "awards.dat", 16, 21, 9, load_award_manager_member},
        {"FINE", "fine.dat", 17, 22, 12, load_fine_member},
        {"AWOL", "awol.dat", 18, 23, 13, load_awol_member},
        {"DISPUTE", "dispute.dat", 19, 24, 14, load_dispute_member},
        {"NOTES", "notes.dat", 20, 25, 15, load_notes_member},
        {"INJURY", "injury.dat", 21, 26, 11, load_injury_member},
        // The national teams keep only the world ranking so far: its member tells that they were saved.
        {"NATIONAL_TEAMS", "fifa_rankings.dat", 22, 27, 18, load_national_teams_member},
        {"VIRTUAL_STAFF", "", 0, 28, 19, load_virtual_staff_member},
        {"STADIUM_MANAGER", "Stadium.tmp", 23, 29, 16, load_stadium_member},
        {"FIXTURE_MANAGER", "fixtures_%d.tmp", 24, 30, 26, load_fixture_member},
        // The calendars' season rules, once the load has made the calendars (from the day it is loaded on).
        {"SEASON_CALENDARS", season_calendars_member, 25, 31, 41, load_season_calendars_member},
        {"SQUAD_MANAGER", "squad_manager.dat", 36, 33, 30, load_squad_manager_member},
        {"RESERVES", "", 0, 34, 31, load_reserves_member},
        {"FINANCE", "finance.dat", 27, 35, 33, load_finance_member},
        {"CONTRACT_MANAGER", "contract.dat", 26, 36, 32, load_contract_member},
        {"TRANSFER_MANAGER", "transfer.dat", 28, 37, 10, load_transfer_manager_member},
        {"PLAYER_REGEN", "retire.dat", 29, 38, 34, load_player_regen_member},
        {"MANAGER_MANAGER", "man_conf.dat", 32, 39, 3, load_manager_manager_member},
        {"MEDIA", "media.dat", 30, 40, 1, load_media_member},
        {"FOG_OF_WAR_MANAGER", "fog.dat", 31, 41, 2, load_fog_of_war_member},
        {"OFFICIALS_MANAGER", "off.dat", 33, 42, 35, load_officials_member},
        {"SIMULATED_STATS", "simulated_stats.dat", 34, 43, 36, load_simulated_stats_member},
        {"WEATHER", weather_member, 34, 44, 37, load_weather_member},
        {"TRAINING_MANAGER", "training.dat", 35, 45, 8, load_training_member},
        {"MEDIA_PUNDIT_LIST", "", 0, 45, 38, load_pundit_member},
        // The kept distribution of current abilities of the daily player update.
        {"ABILITY_DISTRIBUTION", ability_distribution_member, 34, 45, 39, load_ability_distribution},
        // Last, so that nothing built during the load draws from the restored generator.
        {"RANDOM_NUMBERS", random_member_name, 1, 45, 40, load_random_member},
    };
}

}  // namespace

// objects_ takes its size from steps_, so the class has to declare steps_ first: members are
// initialised in the order of declaration, not of this list.
GAME::GAME() : steps_(make_steps()), objects_(steps_.size()) {}

// Goes through destroy_objects so that the clean-up ranks decide the order, which the vector's own
// destruction would not respect.
GAME::~GAME() { destroy_objects(); }

// Gives the row number of a name, or -1 for null or an unknown one. A small cache keyed by the
// address of the text spares repeated calls with the same literal the search through the table.
int GAME::row_of(const char* name)
{
    if (!name) return -1;
    // The shift drops the low three bits of the address: 0x1000 and 0x1007 both give 512, 0x1008
    // gives 513, and the remainder picks the slot. Names that share a slot merely overwrite each
    // other's hint.
    ROW_HINT& hint = hints_[(reinterpret_cast<std::uintptr_t>(name) >> 3) % hints_.size()];
    // The same address is not proof enough, as a caller's buffer may hold another name by now, so
    // the text is compared as well.
    if (hint.object == name && std::strcmp(steps_[static_cast<std::size_t>(hint.row)].object, name) == 0)
        return hint.row;
    for (std::size_t i = 0; i < steps_.size(); ++i)
        if (std::strcmp(steps_[i].object, name) == 0) {
            // Only names that were found are remembered; an unknown name is searched for in full
            // each time.
            hint = {name, static_cast<int>(i)};
            return static_cast<int>(i);
        }
    return -1;
}

// The pointer is borrowed: it stays good until the row is installed anew or the objects are
// destroyed. Null stands for an unknown name as well as for an empty slot.
SAVED_GAME_OBJECT* GAME::object(const char* name)
{
    const int row = row_of(name);
    return row < 0 ? nullptr : objects_[static_cast<std::size_t>(row)].get();
}

// Takes ownership in every case. With an unknown name the object is destroyed on the way out,
// after the report.
void GAME::install(const char* name, std::unique_ptr<SAVED_GAME_OBJECT> instance)
{
    const int row = row_of(name);
    if (row < 0) {
        REPORT_ERROR();
        return;
    }
    // An object already in the slot is destroyed after the new one has been stored, so both exist
    // for a moment.
    objects_[static_cast<std::size_t>(row)] = std::move(instance);
}

// Empties the slots but keeps the rows, so a new game can install into them and a second call
// finds nothing to destroy.
void GAME::destroy_objects()
{
    std::vector<std::size_t> order(steps_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Row numbers are sorted instead of the rows, which keeps steps_ and objects_ aligned. Equal
    // ranks would come out in no fixed order.
    std::sort(order.begin(), order.end(),
              [this](std::size_t a, std::size_t b) { return steps_[a].clean_up_rank < steps_[b].clean_up_rank; });
    // The slot is already null while its object's destructor runs; objects of a later rank can
    // still be reached then.
    for (std::size_t row : order) objects_[row].reset();
}

// Replaces the loader of one row; null restores the built-in one. An unknown name is ignored
// without a report.
void GAME::set_load_constructor(const char* name, LOAD_CONSTRUCTOR load)
{
    const int row = row_of(name);
    if (row < 0) return;
    // A fresh table supplies the built-in loader. The same row number fits both, as make_steps
    // returns its rows in a fixed order.
    const std::vector<GAME_OBJECT_STEP> original = make_steps();
    steps_[static_cast<std::size_t>(row)].load = load ? load : original[static_cast<std::size_t>(row)].load;
}

GAME& running_game()
{
    // Never ended at program exit: the game's objects are ended by the game's own clean-up, and at exit the
    // statics their destructors reach (service slots, manager slots) may already be gone.
    static GAME* game = new GAME;
    return *game;
}

const std::vector<GAME_OBJECT_STEP>& game_object_steps() { return running_game().steps(); }
SAVED_GAME_OBJECT* game_object(const char* object) { return running_game().object(object); }
void install_game_object(const char* object, std::unique_ptr<SAVED_GAME_OBJECT> instance)
{
    running_game().install(object, std::move(instance));
}
void destroy_game_objects() { running_game().destroy_objects(); }
void set_load_constructor(const char* object, LOAD_CONSTRUCTOR load) { running_game().set_load_constructor(object, load); }

std::vector<COMP*>& comp_objects() { return comp_object_slots(); }

// Fills the competition table from the key nations and then the friendlies. Returns 0 when there
// is no memory for the table; a competition with a bad record id is left out and does not fail the
// call.
int build_comp_objects()
{
    const std::int32_t count = database_tables().comps.count;
    try {
        reset_comp_objects(count);
    } catch (const std::bad_alloc&) {
        REPORT_ERROR();
        return 0;
    }
    std::vector<COMP*>& comps = comp_objects();
    const KEY_NATION_SERVICES& nations = service<KEY_NATION_SERVICES>();
    for (int entry = 0; entry < nations.key_nation_count(); ++entry)
        for (int i = 0; i < nations.competition_count(entry); ++i) {
            COMP* comp = nations.competition(entry, i);
            if (!comp) continue;
            const std::int32_t id = nations.competition_record_id(*comp);
            // With 500 records, id 499 is entered and id 500 is only logged. If two competitions
            // give the same id, the later one stays.
            if (id >= 0 && id < count) comps[static_cast<std::size_t>(id)] = comp;
            else debug_text("build_comp_objects() : competition with record id %d outside the table", id);
        }
    nations.enter_friendlies(comps);
    return 1;
}

// Has the reserves make their competitions, then enters the Spanish lower league, which its parent
// division owns, under its own record id. The result is 1 on every path, so it does not tell
// whether anything was entered.
int create_sub_comps()
{
    if (RESERVES* reserves = get_reserves()) reserves->create_sub_comps();
    std::vector<COMP*>& comps = comp_objects();
    const std::int32_t count = static_cast<std::int32_t>(comps.size());
    const std::int32_t first = SPANISH_FIRST_DIVISION, third = SPANISH_SECOND_DIVISION_B;
    // The range is tested before the slot is read. An empty slot or a competition of another class
    // gives null from the cast and ends the work on the next line.
    auto* spain = first >= 0 && first < count ? dynamic_cast<SPA_FIRST*>(comps[static_cast<std::size_t>(first)]) : nullptr;
    if (!spain || !spain->lower_league || third < 0 || third >= count) return 1;
    COMP*& entry = comps[static_cast<std::size_t>(third)];
    // A different competition already in the slot is kept. Finding the same pointer there is no
    // conflict, so repeating this step changes nothing.
    if (entry && entry != spain->lower_league.get()) {
        debug_text("create_sub_comps() : competition %d is already entered", static_cast<int>(third));
        return 1;
    }
    // The table only borrows this pointer; lower_league remains the owner, so the entry must not
    // be used once the parent division is gone.
    entry = spain->lower_league.get();
    return 1;
}
