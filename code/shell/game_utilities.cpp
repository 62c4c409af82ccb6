/*
 * Ties the human slots to the last records of the staff table, gives the game a working folder of
 * its own and takes a finished game apart. Opening the folder redirects ZEV_TEMP, so
 * game_temp_folder and the sweep of temporary files follow it until closing lifts the redirection;
 * the lock number is the state that opening and closing share. The clean-up destroys objects
 * first, then the runtime tables, the files and the database, and last puts the session values
 * back.
 */
#include "code/shell/game_utilities.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <initializer_list>

#include "base/display/colours.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/os.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/comp/comp_objects.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/table_kinds.h"
#include "code/info/screens/past_meetings.h"
#include "code/matchday/match_event_config.h"
#include "code/services/competitions.h"
#include "code/services/network.h"
#include "code/services/service_slot.h"
#include "code/shell/day_road.h"
#include "code/shell/game_objects.h"
#include "code/shell/game_session.h"
#include "code/shell/service_wiring.h"
#include "code/shell/nation_ratings.h"
#include "code/shell/season_ends.h"
#include "code/shell/startup.h"
#include "code/transfer/transfer_manager.h"
#include "platform/files.h"
#include "platform/process.h"

namespace {

std::array<HUMAN_SLOT_RECORD, human_slot_count> slot_records;

bool listed(std::int32_t id, std::initializer_list<std::int32_t> nations)
{
    // A negative entry is passed over, so an id of -1 does not match a list entry that is itself
    // -1.
    for (std::int32_t n : nations)
        if (n >= 0 && n == id) return true;
    return false;
}

}  // namespace

int human_slot_of(const STAFF* person)
{
    const DATABASE_TABLES& tables = database_tables();
    if (!person || tables.staff.count < human_slot_count) return -1;
    // The slots are the tail of the staff table: with 16 slots and 1000 people, id 984 is slot 0
    // and id 999 is slot 15.
    const std::int32_t first = tables.staff.count - human_slot_count;
    const std::int32_t id = person->id;
    // The table's row must be this very record; a copy that carries a valid id gets -1.
    if (id < first || id >= tables.staff.count || tables.staff.get(id) != person) return -1;
    return id - first;
}

HUMAN_SLOT_RECORD* get_human_slot_record(const STAFF* person)
{
    if (!person) {
        SCREEN_MANAGER& screens = screen_manager();
        person = screens.player(screens.current_slot()).manager;
    }
    const int slot = human_slot_of(person);
    return slot < 0 ? nullptr : &slot_records[static_cast<std::size_t>(slot)];
}

void reset_human_slot_records() { slot_records.fill(HUMAN_SLOT_RECORD{}); }

namespace {

// The running transfer manager's kept year files are dropped by whoever changes the temporary folder.
void forget_kept_transfer_files()
{
    if (TRANSFER_MANAGER* market = get_transfer_manager()) market->forget_kept_year_files();
}

// The lock beside the game's folder in the user's ZEV_TEMP, held while the folder is the game's.
int temp_folder_lock = -1;
// The first name has no number, so the last one tried ends in "_64".
constexpr int most_temp_folder_copies = 64;

}  // namespace

std::string game_temp_folder()
{
    const char* folder = get_environment_folder("ZEV_TEMP");
    return folder && *folder ? std::string(folder) : std::string(".");
}

int open_game_temp_folder()
{
    forget_kept_transfer_files();
    // Lifted before the lookup, so that the user's own folder is read and not the one an earlier
    // opening put in its place.
    set_folder_override("ZEV_TEMP", nullptr);
    const char* user = get_environment_folder("ZEV_TEMP");
    platform::release_file_lock(temp_folder_lock);
    // Without a ZEV_TEMP from the user this relative name is used as it stands and no lock is
    // taken.
    std::string folder = game_temp_folder_name;
    if (user && *user) {
        // Copies of the game run with one ZEV_TEMP (unattended runs of different game folders side by side):
        // each takes the first folder name whose lock file beside it no other copy holds.
        folder.clear();
        for (int copy = 1; folder.empty(); ++copy) {
            const std::string name = std::string(user) + "/" + game_temp_folder_name +
                                     (copy == 1 ? std::string() : "_" + std::to_string(copy));
            const platform::INSTANCE_LOCK_RESULT lock =
                platform::acquire_file_lock(native_path((name + ".lock").c_str()), temp_folder_lock);
            if (lock) {
                folder = name;
            } else if (lock.outcome == platform::INSTANCE_LOCK_RESULT::FAILED || copy == most_temp_folder_copies) {
                const std::string text = "The game's working folder in " + std::string(user) + " cannot be locked: " +
                                         (lock.problem.empty() ? std::string("every name is taken") : lock.problem) + ".";
                debug_text("open_game_temp_folder() : %s", text.c_str());
                show_message_box("Error", text.c_str());
                return 0;
            }
        }
    }
    const std::string native = native_path(folder.c_str());
    if (!platform::path_is_folder(native)) {
        std::error_code error;
        // create_directory also answers false without an error when something already stands at
        // the path. A folder was ruled out just above, hence the words about a file in the way.
        if (!std::filesystem::create_directory(native, error) || error) {
            // Said in words: the folder, where it was to be made and the system's reason.
            std::error_code ignored;
            const std::string where = std::filesystem::absolute(native, ignored).string();
            const std::string text = "The game's working folder " + where + " cannot be created: " +
                                     (error ? error.message() : std::string("a file of that name is in the way")) +
                                     ". The folder it is made in must be writable.";
            debug_text("open_game_temp_folder() : %s", text.c_str());
            show_message_box("Error", text.c_str());
            platform::release_file_lock(temp_folder_lock);
            return 0;
        }
    }
    // Redirected once the folder exists, so a failure above leaves ZEV_TEMP as the user's.
    set_folder_override("ZEV_TEMP", folder.c_str());
    return 1;
}

void close_game_temp_folder()
{
    forget_kept_transfer_files();
    const std::string folder = game_temp_folder();
    const std::size_t slash = folder.find_last_of('/');
    const std::string name = slash == std::string::npos ? folder : folder.substr(slash + 1);
    // After a failed opening the folder is the user's own or ".", and this test keeps it from
    // being emptied. Numbered names pass because the start of the name is compared:
    // "tactivo_game_files_2" is accepted.
    if (name.rfind(game_temp_folder_name, 0) == 0) {
        const std::string native = native_path(folder.c_str());
        for (const platform::DIRECTORY_ENTRY& entry : platform::list_directory(native + "/*.*"))
            if (!entry.is_folder) platform::remove_file(native + "/" + entry.name);
        std::error_code ignored;
        // This removes an empty folder; one that still holds a subfolder stays, and the error is
        // dropped.
        std::filesystem::remove(native, ignored);
    }
    // Released after the emptying, so that another copy cannot take the name while its files are
    // still being deleted.
    platform::release_file_lock(temp_folder_lock);
    set_folder_override("ZEV_TEMP", nullptr);
}

void delete_game_temp_files()
{
    forget_kept_transfer_files();
    const std::string folder = native_path(game_temp_folder().c_str());
    for (const platform::DIRECTORY_ENTRY& entry : platform::list_directory(folder + "/*.tmp"))
        if (!entry.is_folder) platform::remove_file(folder + "/" + entry.name);
}

int clean_up_game(int flag)
{
    service<NETWORK_SERVER_SERVICES>().stop_server();
    if (flag) screen_manager().close_all_screens();
    // The seats point into the staff table freed below: a manager seated now would outlive his record, and the
    // next game's first manager would be seated beside him.
    screen_manager().forget_managers();
    clear_past_meetings_caches();
    reset_comp_objects(0);
    service<KEY_NATION_SERVICES>().destroy_competitions();
    // The objects go while the runtime tables and the database still stand, so their destructors
    // can still reach them.
    destroy_game_objects();
    match_event_table().free_config();
    forget_fixture_ids();
    GAME_STATE& state = game_state();
    state.staff_runtime = {};
    state.club_runtime = {};
    state.clubs_by_reputation = {};
    delete_game_temp_files();
    free_database();
    state.today = no_game_date();
    // The game's own start and seed go with it: the next game's database load reads the start year.
    state.game_start_date = DATE{};
    state.unique_game_id = 0;
    GAME_SESSION& session = game_session();
    state.time_of_day = 0;
    session.game_in_progress = 0;
    session.game_saved_flag = 0;
    forget_game_transfer_system();
    forget_game_day_road();
    forget_game_season_ends();
    // The slot records are in a static array of this file, so freeing the database does not touch
    // them.
    reset_human_slot_records();
    reset_nation_ratings();
    return 1;
}

const char* get_game_title()
{
    static char title[128];
    format_message(title, product_title);
    return title;
}

std::uint16_t get_title_colour(int which) { return which == 1 ? colour_white : colour_navy; }

int nation_in_region_list(const NATION* nation, const char* text)
{
    if (!text) return 0;
    // Tested before the nation, so "ALL" gives 1 even for a null nation.
    if (std::strstr(text, "ALL")) return 1;
    if (!nation) return 0;
    const std::int32_t id = nation->id;
    // EUROPE counts at the start of the text or after a comma, since a plain search would also
    // find it inside "EASTERN_EUROPE". The first region that matches decides alone:
    // "EASTERN_EUROPE, EUROPE" is answered from this list, and Russia gets 0.
    if (std::strstr(text, ", EUROPE") || std::strstr(text, ",EUROPE") || std::strncmp(text, "EUROPE", 6) == 0)
        return listed(id, {ENGLAND, SCOTLAND, NORTHERN_IRELAND, REPUBLIC_OF_IRELAND, WALES, FRANCE, SPAIN, ITALY,
                           GERMANY, HOLLAND, BELGIUM, PORTUGAL, TURKEY, GREECE});
    if (std::strstr(text, "EASTERN_EUROPE")) return listed(id, {RUSSIA, CROATIA, POLAND});
    if (std::strstr(text, "SCANDINAVIA")) return listed(id, {SWEDEN, NORWAY, FINLAND, DENMARK});
    if (std::strstr(text, "AMERICAS")) return listed(id, {BRAZIL, ARGENTINA, UNITED_STATES});
    if (std::strstr(text, "ASIA")) return listed(id, {AUSTRALIA, JAPAN});
    return 0;
}

// The arguments point at array elements that are themselves pointers, hence the double step. Two
// missing nations compare equal, which keeps the order consistent for qsort.
int compare_nations_by_nationality(const void* a, const void* b)
{
    const NATION* first = *static_cast<const NATION* const*>(a);
    const NATION* second = *static_cast<const NATION* const*>(b);
    if (!first || !second) return first ? -1 : second ? 1 : 0;
    // The fields may be filled to their full width without an end; the extra zero byte supplies
    // it.
    char x[sizeof first->nationality + 1] = {}, y[sizeof second->nationality + 1] = {};
    std::memcpy(x, first->nationality, sizeof first->nationality);
    std::memcpy(y, second->nationality, sizeof second->nationality);
    return compare_localised_text(x, y, 0);
}

// The elements are continent indexes, looked up in the loaded table, so the database must be in
// place during the sort.
int compare_continents_by_name(const void* a, const void* b)
{
    const DATABASE_TABLES& tables = database_tables();
    const CONTINENT* first = tables.continents.get(*static_cast<const std::int32_t*>(a));
    const CONTINENT* second = tables.continents.get(*static_cast<const std::int32_t*>(b));
    if (!first || !second) return first ? -1 : second ? 1 : 0;
    char x[sizeof first->name + 1] = {}, y[sizeof second->name + 1] = {};
    std::memcpy(x, first->name, sizeof first->name);
    std::memcpy(y, second->name, sizeof second->name);
    return compare_localised_text(x, y, 0);
}
