/*
 * Writes the whole in-memory database out as a set of files, either into an archive or into a
 * folder. The tables are first turned into bytes held in memory, grouped by file name, while a new
 * index records where each table starts and how many records it has. Only when that has succeeded
 * is anything put on disk, under a staging name beside the target, and the last step moves the
 * staged save into the target's place. The overload that takes an open archive shares the first
 * half but writes straight into the caller's archive, with no staging.
 */
#include "code/database/records/database_save.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/display_services.h"
#include "base/langlib.h"
#include "base/os.h"
#include "base/report.h"
#include "base/zip_archive.h"
#include "base/zip_file.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/db_files.h"
#include "code/database/records/linking.h"
#include "code/database/records/table_kinds.h"
#include "platform/durable_files.h"

namespace {

// Progress runs from 0 at the start through 1 to 22, one for each step of save_steps, to 23 once
// the files are written. A new step needs this maximum raised with it.
constexpr int database_save_progress_maximum = 24;

void database_save_progress(int value)
{
    char text[128];
    format_message(text, "Saving database");
    show_progress(text, value, database_save_progress_maximum, -1);
}

// One table of the save order: its kind, the bytes of its records and whether it exists.
struct SAVE_STEP {
    TABLE_KIND kind;
    std::int32_t version;
    // A format string: its %s receives the index file's name when the table has records but the
    // index has no entry for it.
    const char* missing_entry_text;
    // Tells whether the underlying table has any records, not whether this step's share of it has:
    // nation clubs exist with a count of 0 when the clubs table holds only ordinary clubs.
    bool exists;
    std::int32_t count;  // records the entry counts
    std::vector<std::uint8_t> bytes;
};

// Takes the records from first onwards, count of them, and converts them at once, so the step owns
// its bytes and later changes to the table do not reach the save.
template <class RECORD>
SAVE_STEP step_of(TABLE_KIND kind, const char* text, const RECORD_TABLE<RECORD>& table,
                  std::int32_t first, std::int32_t count, bool exists)
{
    SAVE_STEP step{kind, written_version(kind), text, exists, count, {}};
    if (exists && count > 0) write_records(step.bytes, table.part(first, count));
    return step;
}

std::vector<SAVE_STEP> save_steps(const DATABASE_TABLES& t)
{
    auto whole = [](const auto& table) { return !table.records.empty(); };
    // Nation clubs lie at the end of the clubs table, so with 1000 clubs of which 50 are nation
    // clubs, the ordinary ones are records 0 to 949 and the nation ones start at 950. The
    // competition history is split the same way. Competitions have a third group, the run-time
    // ones, at the very end: 120 in all with 15 nation and 5 run-time ones leave 100 club
    // competitions.
    const std::int32_t clubs = t.clubs.count - t.nation_club_count;
    const std::int32_t club_comps = t.comps.count - t.runtime_comp_count - t.nation_comp_count;
    const std::int32_t club_rows = t.comp_history.count - t.nation_comp_history_count;
    std::vector<SAVE_STEP> steps;
    // The order of these steps is the order of the entries in the new index, and also the order in
    // which tables sharing a file are laid one after another.
    steps.push_back(step_of(TABLE_KIND::continents, "Continents table valid, but no entry in %s", t.continents, 0, t.continents.count, whole(t.continents)));
    steps.push_back(step_of(TABLE_KIND::officials, "Officials table valid, but no entry in %s", t.officials, 0, t.officials.count, whole(t.officials)));
    steps.push_back(step_of(TABLE_KIND::first_names, "First names table valid, but no entry in %s", t.first_names, 0, t.first_names.count, whole(t.first_names)));
    steps.push_back(step_of(TABLE_KIND::second_names, "Second names table valid, but no entry in %s", t.second_names, 0, t.second_names.count, whole(t.second_names)));
    steps.push_back(step_of(TABLE_KIND::common_names, "Common names table valid, but no entry in %s", t.common_names, 0, t.common_names.count, whole(t.common_names)));
    steps.push_back(step_of(TABLE_KIND::cities, "Cities table valid, but no entry in %s", t.cities, 0, t.cities.count, whole(t.cities)));
    steps.push_back(step_of(TABLE_KIND::clubs, "Clubs table valid, but no entry in %s", t.clubs, 0, clubs, whole(t.clubs)));
    steps.push_back(step_of(TABLE_KIND::nation_clubs, "Nation clubs table valid, but no entry in %s", t.clubs, clubs, t.nation_club_count, whole(t.clubs)));
    steps.push_back(step_of(TABLE_KIND::staff_comps, "Staff comps table valid, but no entry in %s", t.staff_comps, 0, t.staff_comps.count, whole(t.staff_comps)));
    steps.push_back(step_of(TABLE_KIND::club_comps, "Club comps table valid, but no entry in %s", t.comps, 0, club_comps, whole(t.comps)));
    SAVE_STEP nation_comps = step_of(TABLE_KIND::nation_comps, "Nation comps table valid, but no entry in %s", t.comps, t.first_nation_comp, t.nation_comp_count, whole(t.comps));
    // Run-time competitions go into the same bytes as the nation ones, but the step's count stays
    // at the nation competitions alone. Their number travels separately, in the index's
    // runtime_comp_count.
    if (nation_comps.exists && t.runtime_comp_count > 0)
        write_records(nation_comps.bytes, t.comps.part(t.comps.count - t.runtime_comp_count, t.runtime_comp_count));
    steps.push_back(std::move(nation_comps));
    steps.push_back(step_of(TABLE_KIND::staff_comp_history, "Staff comp history table valid, but no entry in %s", t.staff_comp_history, 0, t.staff_comp_history.count, whole(t.staff_comp_history)));
    steps.push_back(step_of(TABLE_KIND::club_comp_history, "Club comp history table valid, but no entry in %s", t.comp_history, 0, club_rows, whole(t.comp_history)));
    steps.push_back(step_of(TABLE_KIND::nation_comp_history, "Nation comp history table valid, but no entry in %s", t.comp_history, club_rows, t.nation_comp_history_count, whole(t.comp_history)));
    steps.push_back(step_of(TABLE_KIND::colours, "Colours table valid, but no entry in %s", t.colours, 0, t.colours.count, whole(t.colours)));
    steps.push_back(step_of(TABLE_KIND::nations, "Nations table valid, but no entry in %s", t.nations, 0, t.nations.count, whole(t.nations)));
    steps.push_back(step_of(TABLE_KIND::stadiums, "Stadiums table valid, but no entry in %s", t.stadiums, 0, t.stadiums.count, whole(t.stadiums)));
    steps.push_back(step_of(TABLE_KIND::staff, "Staff table valid, but no entry in %s", t.staff, 0, t.staff.count, whole(t.staff)));
    steps.push_back(step_of(TABLE_KIND::preferences, "Staff preferences table valid, but no entry in %s", t.preferences, 0, t.preferences.count, whole(t.preferences)));
    steps.push_back(step_of(TABLE_KIND::non_players, "Non players table valid, but no entry in %s", t.non_players, 0, t.non_players.count, whole(t.non_players)));
    steps.push_back(step_of(TABLE_KIND::players, "Players table valid, but no entry in %s", t.players, 0, t.players.count, whole(t.players)));
    steps.push_back(step_of(TABLE_KIND::staff_history, "Staff history table valid, but no entry in %s", t.staff_history, 0, t.staff_history.count, whole(t.staff_history)));
    return steps;
}

// Returns the first entry in index order that fits, or null. Preferences also accept a spare
// entry, one of kind none, so they can be saved when the index never named them.
const DATABASE_INDEX* find_entry(const DATABASE_TABLES& tables, TABLE_KIND kind)
{
    for (const DATABASE_INDEX& entry : tables.index) {
        const std::int32_t type = entry.type;
        if (type == static_cast<std::int32_t>(kind)) return &entry;
        if (kind == TABLE_KIND::preferences && type == static_cast<std::int32_t>(TABLE_KIND::none)) return &entry;
    }
    return nullptr;
}

// The files of the save, in the order they were first named; tables sharing a file lie one after another.
struct SAVE_FILE {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// Finds the file by exact name or adds an empty one. The reference points into the vector, so it
// must be used up before the next file is added.
std::vector<std::uint8_t>& file_named(std::vector<SAVE_FILE>& files, const std::string& name)
{
    for (SAVE_FILE& file : files)
        if (file.name == name) return file.bytes;
    files.push_back({name, {}});
    return files.back().bytes;
}

// A file of the save into the staging folder, flushed to the disk.
bool write_file(const std::string& staging, const SAVE_FILE& file)
{
    // The staged file may be a hard link to the old save's own file, so the write has to put a new
    // file in its place; writing through the link would change the old save too.
    const std::string path = table_file_path(staging, file.name);
    return write_file_bytes(path, file.bytes) && platform::sync_path(path);
}

// The save is written beside its target under this name and takes the target's place only once whole, so
// that a save stopped part-way (a failure, a kill, a power cut) leaves the old save as it was.
std::string staging_path(const std::string& target) { return target + ".saving"; }

// Trailing slashes go because the staging suffix is appended to this text: "saves/one/" would
// otherwise stage into "saves/one/.saving", inside the folder to be replaced. A lone "/" is kept.
std::string target_path(const char* path)
{
    std::string target = native_path(path);
    while (target.size() > 1 && target.back() == '/') target.pop_back();
    return target;
}

// A folder save starts from the old folder's files (hard links where the file system has them; the save
// replaces, never rewrites, a file), so that whatever the save does not write stays with the folder.
bool stage_folder(const std::string& target, const std::string& staging)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // A folder save needs a folder that already exists; it does not create one.
    if (!fs::is_directory(target, error)) return false;
    fs::copy(target, staging, fs::copy_options::recursive | fs::copy_options::create_hard_links, error);
    if (!error) return true;
    // Linking may have failed half-way. The leftovers must go first, since a plain copy reports an
    // error on files that are already there.
    fs::remove_all(staging, error);
    error.clear();
    fs::copy(target, staging, fs::copy_options::recursive, error);
    return !error;
}

// The whole save takes the target's place: an archive by a rename, a folder by a swap (the old folder is
// then removed from the staging name).
bool commit(const std::string& staging, const std::string& target, bool to_container)
{
    std::error_code error;
    if (to_container) {
        // The archive's contents are flushed before the rename, so the target's name cannot come
        // to stand for data that never reached the disk.
        if (!platform::sync_path(staging) || std::rename(staging.c_str(), target.c_str()) != 0) return false;
        const std::string parent = std::filesystem::path(target).parent_path().string();
        // Flushes the folder entry changed by the rename; a bare file name has no parent part,
        // hence ".". The result is ignored because the new save is already in place by now.
        platform::sync_path(parent.empty() ? "." : parent);
        return true;
    }
    if (!platform::sync_path(staging) || !platform::replace_folder(staging, target)) return false;
    // After the swap the staging name holds the old folder. Failing to remove it does not fail the
    // save, and the next save to this target clears it.
    std::filesystem::remove_all(staging, error);
    return true;
}

// Asks only whether at least one name file exists, so that write_members can skip zip_files when
// there is nothing to add.
bool temp_folder_has_name_files(const std::string& temp_folder)
{
    FIND_FILE_DATA data;
    const bool found = find_first_file(table_file_path(temp_folder, "*.lng").c_str(), &data, FIND_FILES) == 0;
    find_close(&data);
    return found;
}

// The tables as the save's files, index.dat last; false (reported) when a table has no entry in the index.
bool database_files(std::vector<SAVE_FILE>& files)
{
    const DATABASE_TABLES& tables = database_tables();
    database_save_progress(0);
    std::vector<SAVE_STEP> steps = save_steps(tables);
    INDEX_FILE index;
    // Every entry starts as spare; those not filled below stay so in the written index.
    for (DATABASE_INDEX& entry : index.entries) entry.type = static_cast<std::int32_t>(TABLE_KIND::none);
    std::size_t position = 0;
    const DATABASE_INDEX* staff_entry = find_entry(tables, TABLE_KIND::staff);
    // The file holding the staff table is looked up in the loaded index before the loop, because
    // the checks below compare other tables against it.
    const std::string staff_file = staff_entry ? index_entry_file_name(*staff_entry) : std::string();
    for (std::size_t s = 0; s < steps.size(); ++s) {
        database_save_progress(static_cast<int>(s) + 1);
        SAVE_STEP& step = steps[s];
        const DATABASE_INDEX* found = find_entry(tables, step.kind);
        // A table without an entry is skipped when it is empty, but stops the save when it has
        // records, which would otherwise be lost silently.
        if (!found) {
            if (!step.exists) continue;
            debug_text(step.missing_entry_text, "index.dat");
            REPORT_ERROR();
            return false;
        }
        // Entries are packed from the front: a skipped table uses up no position. The copy carries
        // over the loaded entry's file name, and the fields that differ are then overwritten.
        DATABASE_INDEX& entry = index.entries[position++];
        entry = *found;
        if (!step.exists) {
            // The entry stays, but names no records: a load must not look for a member never written.
            entry.count = 0;
            continue;
        }
        // The preferences always name their kind, also when they came with a spare entry: a load reads no
        // table from a spare entry.
        if (step.kind == TABLE_KIND::preferences) entry.type = static_cast<std::int32_t>(TABLE_KIND::preferences);
        // Preferences, non-players and players that shared the staff file are each moved to a file
        // of their own. Other tables keep the name they came with. This has to come before
        // file_named, which picks the destination by that name.
        if (index_entry_file_name(entry) == staff_file) {
            if (step.kind == TABLE_KIND::preferences) {
                set_index_entry_file_name(entry, "Preferences.dat");
            } else if (step.kind == TABLE_KIND::non_players) {
                set_index_entry_file_name(entry, "nonplayer.dat");
            } else if (step.kind == TABLE_KIND::players) {
                set_index_entry_file_name(entry, "player.dat");
            }
        }
        std::vector<std::uint8_t>& bytes = file_named(files, index_entry_file_name(entry));
        entry.count = step.count;
        entry.version = step.version;
        // Read before the table is appended, so it is the table's first byte: if a 4000-byte table
        // is already in the file, the next one gets offset 4000. The field is a signed 32-bit
        // number, which limits how large a shared file may grow.
        entry.offset = static_cast<std::int32_t>(bytes.size());
        if (bytes.empty()) bytes = std::move(step.bytes);
        else bytes.insert(bytes.end(), step.bytes.begin(), step.bytes.end());
    }

    index.runtime_comp_count = tables.runtime_comp_count;
    index.human_slot_count = tables.human_slot_count;
    index.saved_game_flag = 1;
    index.club_id_map = tables.club_id_map;
    index.database_language = tables.database_language;
    // Built last, since it needs the final counts, versions and offsets of all the tables.
    files.push_back(SAVE_FILE{"index.dat", write_index_file(index)});
    return true;
}

// The files as members of the saved game, then the name files of the temporary folder.
bool write_members(ZIP_ARCHIVE& archive, const std::vector<SAVE_FILE>& files)
{
    for (const SAVE_FILE& file : files)
        if (!archive.write_member(file.name.c_str(), file.bytes, "save_database")) return false;
    database_save_progress(database_save_progress_maximum - 1);
    // The saved bytes are separate copies made earlier, so this call on the live tables cannot
    // alter what is written. The folder branch of save makes the same call at the same stage.
    resolve_database_indexes(database_tables(), 1);
    const char* temp = get_environment_folder("ZEV_TEMP");
    const std::string temp_folder = temp ? temp : "";
    // Having no name files counts as success; when there are some, failing to add them fails the
    // save.
    return !temp_folder_has_name_files(temp_folder) || zip_files(archive, temp_folder.c_str(), "*.lng");
}

bool save(const char* path, bool to_container, int kind, int format)
{
    std::vector<SAVE_FILE> files;
    // Everything is converted in memory first, so a table missing from the index ends the save
    // before the disk is touched.
    if (!database_files(files)) return false;
    const std::string target = target_path(path);
    const std::string staging = staging_path(target);
    std::error_code error;
    std::filesystem::remove_all(staging, error);  // what a save stopped before left behind
    // Used for each failure after this point: it drops the staged save, leaving the target alone.
    auto fail = [&] {
        std::filesystem::remove_all(staging, error);
        return false;
    };
    if (to_container) {
        const std::unique_ptr<ZIP_ARCHIVE> archive = ZIP_ARCHIVE::open_for_writing(staging.c_str(), kind, format);
        // The result of close is checked as well, so an archive that could not be finished is
        // never moved over the old save.
        if (!archive || !write_members(*archive, files) || !archive->close()) return fail();
    } else {
        if (!stage_folder(target, staging)) return fail();
        for (const SAVE_FILE& file : files)
            if (!write_file(staging, file)) return fail();
        database_save_progress(database_save_progress_maximum - 1);
        resolve_database_indexes(database_tables(), 1);
    }
    if (!commit(staging, target, to_container)) return fail();
    return true;
}

}  // namespace

// Any non-zero to_container means an archive. The kind and format matter only then; a folder save
// ignores them.
int save_database(const char* path, int to_container, int kind, int format)
{
    if (!path) return 0;
    return save(path, to_container != 0, kind, format) ? 1 : 0;
}

int save_database_to_saved_game(const char* container, int kind, int format)
{
    return save_database(container, 1, kind, format);
}

// The caller owns the archive and must close it. Nothing is staged here, so on a result of 0 the
// archive may already hold some of the members and should not be kept as a save.
int save_database_to_saved_game(ZIP_ARCHIVE& archive)
{
    std::vector<SAVE_FILE> files;
    return database_files(files) && write_members(archive, files) ? 1 : 0;
}
