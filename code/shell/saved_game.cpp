#include "code/shell/saved_game.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/os.h"
#include "base/report.h"
#include "base/system_queries.h"
#include "base/zip_archive.h"
#include "base/zip_file.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/names/nationality.h"
#include "code/database/names/person_names.h"
#include "code/database/new_game/attribute_normalising.h"
#include "code/database/records/database_load.h"
#include "code/database/records/database_save.h"
#include "code/database/records/database_tables.h"
#include "code/shell/records_members.h"
#include "code/services/competitions.h"
#include "code/services/service_slot.h"
#include "code/shell/comp_creators.h"
#include "code/shell/game_config.h"
#include "code/shell/game_objects.h"
#include "code/shell/game_session.h"
#include "code/shell/game_utilities.h"
#include "code/shell/general_data.h"
#include "code/shell/save_check.h"
#include "code/shell/shell_reports.h"
#include "code/shell/startup.h"
#include "code/transfer/transfer_manager.h"
#include "platform/file_calls.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/safe_file.h"

namespace {

constexpr int save_steps = 37;
constexpr int load_steps = 45;
constexpr std::size_t general_data_limit = 256u << 20;

void show_step(const char* text, int step, int steps)
{
    if (!graphics_ready()) return;
    char line[64];
    format_message(line, text);
    screen_manager().show_progress(line, step, steps, 0);
}

// Free disk space and memory; a shortage sets its flag.
bool resources_ok(int memory_mb)
{
    GAME_SESSION& session = game_session();
    if (get_free_disk_space_mb(nullptr) < least_free_disk_mb) {
        session.disk_space_low_flag = 1;
        return false;
    }
    // 0 is a machine that cannot tell: not taken as short.
    const std::int32_t memory = get_free_memory_mb();
    if (memory_check_enabled() && memory > 0 && memory < memory_mb) {
        session.memory_low_flag = 1;
        return false;
    }
    return true;
}

std::string save_failure;
std::string load_failure;

constexpr const char* temporary_stem = "temp_save_file.";
constexpr const char* temporary_suffix = ".part";

// Removes the temporaries of saves in the folder of `temporary` whose process no longer runs (its id is
// the number after the stem); this process's own leftover goes too.
void remove_stale_temporaries(const std::string& temporary)
{
    const std::size_t slash = temporary.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : temporary.substr(0, slash);
    const int own = platform::process_id();
    for (const platform::DIRECTORY_ENTRY& entry :
         platform::list_directory(folder + "/" + temporary_stem + "*" + temporary_suffix)) {
        if (entry.is_folder) continue;
        const char* digits = entry.name.c_str() + std::strlen(temporary_stem);
        char* end = nullptr;
        const long id = std::strtol(digits, &end, 10);
        if (end == digits || (id != own && platform::process_is_running(static_cast<int>(id)))) continue;
        platform::remove_file(folder + "/" + entry.name);
    }
}

// Notes why the save to `path` failed and removes the temporary; 0.
int refuse_save(const char* path, const std::string& temporary, const std::string& reason)
{
    save_failure = std::string(path) + ": " + reason;
    if (!last_zip_write_failure().empty()) save_failure += " (" + last_zip_write_failure() + ")";
    debug_text("save_game_data() : %s", save_failure.c_str());
    if (!temporary.empty()) platform::remove_file(temporary);
    return 0;
}

bool has_temp_files()
{
    const std::string folder = native_path(game_temp_folder().c_str());
    for (const platform::DIRECTORY_ENTRY& entry : platform::list_directory(folder + "/*.tmp"))
        if (!entry.is_folder) return true;
    return false;
}

int write_members(ZIP_ARCHIVE& target, int kind, int format)
{
    if (!save_database_to_saved_game(target)) {
        show_save_error(__FILE__, __LINE__, "save_game_data(): unable to write the database");
        return 0;
    }
    const std::vector<GAME_OBJECT_STEP>& steps = game_object_steps();
    for (int step = 1; step <= save_steps; ++step) {
        if (!resources_ok(step == 17 ? least_free_disk_mb : 1)) return 0;
        show_step("Saving game data", step, save_steps);
        if (step == 1) {
            const std::string failure = write_general_data(target);
            if (!failure.empty()) {
                show_save_error(__FILE__, __LINE__, failure.c_str(), failure.find("open") != std::string::npos);
                return 0;
            }
        }
        for (const GAME_OBJECT_STEP& row : steps) {
            if (row.save_step != step) continue;
            const SAVED_GAME_OBJECT* object = game_object(row.object);
            if (object && !object->save_to_disk(target, kind, format)) {
                const std::string failure = std::string("save_game_data(): unable to write ") + row.member;
                show_save_error(__FILE__, __LINE__, failure.c_str());
                return 0;
            }
        }
        if (step == 25 && !service<KEY_NATION_SERVICES>().save_competitions()) {
            REPORT_ERROR();
            return 0;
        }
        if (step == save_steps && has_temp_files() &&
            !zip_files(target, game_temp_folder().c_str(), "*.tmp")) {
            show_save_error(__FILE__, __LINE__, "save_game_data(): unable to pack the temporary files");
            return 0;
        }
    }
    return save_transfer_rules_member(target);
}

// The check goes in last; the directory reaches the disk once, as the archive closes, and read back it proves
// the whole. "" on success, else what failed.
std::string finish_members(ZIP_ARCHIVE& target)
{
    if (!write_save_check(target)) return "the check of " + target.path() + " could not be written";
    if (!target.close()) {
        show_save_error(__FILE__, __LINE__, "save_game_data(): unable to finish the saved game");
        return "the saved game " + target.path() + " could not be finished";
    }
    const std::unique_ptr<ZIP_ARCHIVE> written = ZIP_ARCHIVE::open_for_reading(target.path().c_str());
    if (!written || !written->has_member(general_data_member) || !written->has_member(transfer_rules_member)) {
        show_save_error(__FILE__, __LINE__, "save_game_data(): the saved game did not read back");
        return "the saved game " + target.path() + " did not read back";
    }
    return {};
}

}  // namespace

std::string save_temporary_path(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    return folder + temporary_stem + std::to_string(platform::process_id()) +
           (dot == std::string::npos ? std::string() : name.substr(dot)) + temporary_suffix;
}

const std::string& save_failure_reason() { return save_failure; }
const std::string& load_failure_reason() { return load_failure; }

int save_game_data(const char* path, int kind)
{
    save_failure.clear();
    clear_zip_write_failure();
    if (!path || !*path) {
        REPORT_ERROR();
        save_failure = "no path to save to";
        return 0;
    }
    GAME_SESSION& session = game_session();
    session.save_game_version = -saved_game_version::current;
    if (!resources_ok(1)) return refuse_save(path, {}, "too little free disk space or memory");
    const GAME_CONFIG* config = game_config();
    const int format = config && config->has_option(option::save_compressed_no) ? zip_format_plain : zip_format_coded;

    // The target stays as it was until its replacement is complete: the new save is written under a name of
    // this process's own and renamed over the target in one step.
    const std::string target = save_temporary_path(path);
    const std::string target_native = native_path(target.c_str());
    remove_stale_temporaries(target_native);
    if (platform::path_exists(target_native) && !platform::remove_file(target_native))
        return refuse_save(path, {}, "the temporary file " + target + " cannot be removed");
    std::unique_ptr<ZIP_ARCHIVE> archive = ZIP_ARCHIVE::open_for_writing(target.c_str(), kind, format);
    if (!archive || !write_members(*archive, kind, format)) {
        archive.reset();
        return refuse_save(path, target_native, "a part of the game could not be written to " + target);
    }
    const std::string unfinished = finish_members(*archive);
    archive.reset();
    if (!unfinished.empty()) return refuse_save(path, target_native, unfinished);
    if (!platform::rename_path(target_native, native_path(path))) {
        const int error = errno;
        show_shell_error("Save Game Error",
                         "Unable to Save Game.\nDebug Info: <%s - File debug info>\nPlease ensure that you have "
                         "adequate harddisk space and no data files in the Tactivo directory are in use by another "
                         "application (such as a save game editor).",
                         __FILE__, __LINE__, "problem replacing the old saved game");
        return refuse_save(path, target_native, "the rename of " + target + " failed (" + std::strerror(error) + ")");
    }
    // The members were synced as each closed; the new name lasts once the folder's entry is on the disk too.
    if (!platform::sync_folder_of(native_path(path)))
        debug_text("save_game_data() : the folder of %s could not be synced", path);
    session.game_saved_flag = 1;
    session.changed_since_save = 0;
    session.last_save_date = game_state().today;
    save_hall_of_fame();
    return 1;
}

namespace {

int refuse_load(const char* source, int line, const std::string& developer)
{
    if (load_failure.empty()) load_failure = developer;
    show_load_error(source, line, developer.c_str());
    clean_up_game(0);
    return 0;
}

// A human slot that was being set up when the game was saved comes back free.
void free_slots_being_set_up()
{
    DATABASE_TABLES& tables = database_tables();
    if (tables.staff.count < human_slot_count) return;
    for (std::int32_t id = tables.staff.count - human_slot_count; id < tables.staff.count; ++id) {
        STAFF& person = tables.staff.records[static_cast<std::size_t>(id)];
        if (person.kind != 5) continue;
        person.kind = 0;
        person.first_name = person.second_name = person.common_name = no_link;
        person.date_of_birth = DATE::DATE_from_dmy(1, 0, 1966);
        person.age = 1966;
        person.national_side = person.club = no_link;
    }
}

// Brings the objects of a game saved by an older version to the current form, once all are rebuilt: the
// readers speak only of the form they read, the conversions of older saves stand here.
void convert_after_load(std::int32_t version)
{
    if (version < saved_game_version::normalised_attributes)
        for (STAFF& person : database_tables().staff.counted()) normalise_player_attributes(&person);
}

// Whether the saved game holds the row's member (or, for a state file, whether the load unpacked it): an
// object that the saved game did not have is not built.
bool was_saved(const ZIP_ARCHIVE& archive, const GAME_OBJECT_STEP& row)
{
    const std::string member = row.member;
    if (member.empty()) return true;
    if (member.size() < 4 || member.compare(member.size() - 4, 4, ".tmp") != 0) return archive.has_member(row.member);
    char name[64];
    std::snprintf(name, sizeof name, row.member, static_cast<int>(game_state().today.year));
    return platform::path_exists(native_path((game_temp_folder() + "/" + name).c_str()));
}

int build_objects(ZIP_ARCHIVE& archive, bool first_part)
{
    for (const GAME_OBJECT_STEP& row : game_object_steps()) {
        if ((row.load_step <= 30) != first_part || !row.load || !was_saved(archive, row)) continue;
        if (!resources_ok(least_free_disk_mb)) return 0;
        show_step("Loading game data", row.load_step, load_steps);
        install_game_object(row.object, nullptr);  // an object of an earlier game goes before its successor comes
        std::unique_ptr<SAVED_GAME_OBJECT> object = row.load(archive);
        if (!object) {
            debug_text("load_game_data() : unable to build %s", row.object);
            load_failure = std::string("the member ") + row.member + " (" + row.object + ") cannot be read";
            REPORT_ERROR();
            return 0;
        }
        install_game_object(row.object, std::move(object));
    }
    return 1;
}

}  // namespace

int load_game_data(const char* path)
{
    load_failure.clear();
    if (!path || !*path) {
        REPORT_ERROR();
        load_failure = "no path to load from";
        return 0;
    }
    if (!resources_ok(50)) {
        load_failure = "too little free disk space or memory";
        return 0;
    }
    // The saved game is opened once; every part of the load reads its members from it.
    const std::unique_ptr<ZIP_ARCHIVE> opened = ZIP_ARCHIVE::open_for_reading(path);
    const int kind = opened ? opened->kind() : zip_kind_none;
    if (kind != zip_kind_saved_game && kind != zip_kind_quick_start)
        return refuse_load(__FILE__, __LINE__, "load_game_data() : the file is not a saved game");
    ZIP_ARCHIVE& archive = *opened;
    // The state files are checked as they are unpacked.
    std::optional<std::vector<MEMBER_SUM>> state_file_sums;
    if (std::string damage; !verify_save_check(archive, damage, &state_file_sums))
        return refuse_load(__FILE__, __LINE__, "load_game_data(): the saved game is damaged: " + damage);
    // Members are checked as they are read: a reader that gave up on a member that failed its check is named
    // by that member, not by the reader.
    const auto refuse = [&archive](int line, const std::string& reader_failure) {
        // A reader may give up before the end of a member, where its sum is compared: compare the rest now.
        for (const std::string& name : archive.unchecked_members()) {
            if (!archive.check_mismatch().empty()) break;
            archive.read_member_slices(name.c_str(), SIZE_MAX, [](std::span<const std::uint8_t>) { return true; });
        }
        const std::string& mismatch = archive.check_mismatch();
        return refuse_load(__FILE__, line,
                           mismatch.empty() ? reader_failure : "load_game_data(): the saved game is damaged: " + mismatch);
    };
    std::vector<std::uint8_t> general;
    if (!archive.read_member(general_data_member, general_data_limit, general))
        return refuse(__LINE__, "load_game_data() : unable to open the general data file");
    // The version first, so that a foreign file never replaces the database.
    if (!general_data_version(general))
        return refuse(__LINE__, "load_game_data(): the save_game_version id is not one this game reads");
    std::vector<std::uint8_t> rules;
    if (general_data_version(general) >= saved_game_version::transfer_rules &&
        (!archive.read_member(transfer_rules_member, 16, rules) || rules.size() != 2 || rules[0] > 1))
        return refuse(__LINE__, "load_game_data(): unable to read in the transfer rules");
    GENERAL_DATA data;
    std::string failure;

    free_database();
    if (!load_database_from_saved_game(archive))
        return refuse(__LINE__, "load_game_data(): unable to load the database");
    const DATABASE_TABLES& tables = database_tables();
    if (!parse_general_data(general, tables.staff.count, tables.clubs.count, data, failure))
        return refuse(__LINE__, failure);
    general = {};

    show_step("Loading game data", 1, load_steps);
    delete_game_temp_files();
    const std::int64_t packed_mb = get_zip_files_size(archive, "*.tmp") >> 20;
    if (get_free_disk_space_mb(nullptr) < (packed_mb < 1 ? least_free_disk_mb : packed_mb)) {
        game_session().disk_space_low_flag = 1;
        load_failure = "too little free disk space to unpack the game's state files";
        clean_up_game(0);
        return 0;
    }
    show_step("Loading game data", 2, load_steps);
    if (get_zip_files_size(archive, "*.tmp") > 0 &&
        !unzip_files(archive, game_temp_folder().c_str(), "*.tmp", state_file_sums ? &*state_file_sums : nullptr)) {
        show_save_error(__FILE__, __LINE__, "load_game_data(): unable to unpack the temporary files");
        load_failure = "the game's state files cannot be unpacked into " + game_temp_folder() +
                       ", or one does not match the saved game's check";
        clean_up_game(0);
        return 0;
    }
    // The unpacked files replace whatever the running game's transfer manager had read.
    if (TRANSFER_MANAGER* market = get_transfer_manager()) market->forget_kept_year_files();
    show_step("Loading game data", 3, load_steps);
    const std::int32_t version = data.version;
    take_general_data(std::move(data));
    show_step("Loading game data", 4, load_steps);
    build_nation_name_ranges();

    const KEY_NATION_SERVICES& nations = service<KEY_NATION_SERVICES>();
    // The calendar files its fixtures by the playable nations' slots: they are assigned before the calendar
    // is read (as a new game assigns them first), else its fixtures find no group and none is read.
    if (!setup_key_nations(&key_nation_creators()) || !assign_key_nation_slots()) {
        load_failure = "the nations of the saved game cannot be set up";
        clean_up_game(0);
        return 0;
    }
    if (!build_objects(archive, true) || !nations.rebuild_competitions() || !build_comp_objects() ||
        !create_sub_comps() || !build_objects(archive, false)) {
        if (!archive.check_mismatch().empty())
            load_failure = "the saved game is damaged: " + archive.check_mismatch();
        else if (load_failure.empty())
            load_failure = "a part of the game cannot be rebuilt from it";
        clean_up_game(0);
        return 0;
    }
    if (version >= saved_game_version::transfer_rules) load_transfer_rules_member(archive);
    // Members of the check that no part of the load read are compared now.
    for (const std::string& name : archive.unchecked_members())
        if (!archive.read_member_slices(name.c_str(), SIZE_MAX, [](std::span<const std::uint8_t>) { return true; })) {
            // The archive names the member with its offset when its check found the mismatch.
            const std::string mismatch = archive.check_mismatch();
            return refuse_load(__FILE__, __LINE__, "load_game_data(): the saved game is damaged: " +
                                                       (mismatch.empty() ? "the member " + name + " does not match the check" : mismatch));
        }
    free_slots_being_set_up();
    convert_after_load(version);

    GAME_SESSION& session = game_session();
    session.game_in_progress = 1;
    session.game_saved_flag = 1;
    session.changed_since_save = 0;
    session.auto_save_file_chosen = 0;
    session.last_save_date = game_state().today;
    if (session.transfer_system_change_enabled) {
        const DATE today = game_state().today;
        const DATE change = session.transfer_system_change_date;
        if (!(session.transfer_system_changed == 0 && session.transfer_rules_code == 10) && change > today) {
            session.transfer_system_changed = 0;
            session.transfer_rules_code = 10;
        } else if (!(session.transfer_system_changed == 1 && session.transfer_rules_code == 5) && change < today) {
            session.transfer_system_changed = 1;
            session.transfer_rules_code = 5;
        }
    }
    new_fifa_rules_flag = session.transfer_system_changed;
    return 1;
}
