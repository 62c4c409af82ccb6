/*
 * Turns a data folder or a saved game into linked tables in memory. The index is read and its
 * entries checked against their files; then the tables are allocated at final size, spare and
 * human-manager slots are filled at their ends, and the file records are read in front of them.
 * Cutting text, resolving links, checking people and finding named records follow in that order,
 * each relying on the steps before. File bytes are cached, so the checks and the reading pass see
 * the same data. A load that fails resets the tables, and the public functions then return 0.
 */
#include "code/database/records/database_load.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/display_services.h"
#include "base/langlib.h"
#include "base/os.h"
#include "base/random.h"
#include "base/report.h"
#include "base/zip_archive.h"
#include "base/zip_file.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/db_files.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/records/linking.h"
#include "code/database/names/index_globals.h"
#include "code/database/names/names_seam.h"
#include "code/database/national_sides.h"
#include "code/database/records/table_kinds.h"

namespace {

// With 22 index entries the bar shows 0 and 1 around the index, 2 to 23 after the checks, 24 to 45
// while the entries are read, and 46 at the end.
constexpr int database_load_progress_maximum = 46;
// A saved game is written from linked tables, so a sound one loads without a repair; one that needs more
// than this many is damaged beyond repair and is refused.
constexpr std::int32_t largest_saved_game_repairs = 1000;

void database_load_progress(int value)
{
    char text[128];
    format_message(text, "Loading database");
    show_progress(text, value, database_load_progress_maximum, -1);
}

// Returns false so that a check can report and leave in one statement.
bool database_load_refuse(const char* reason, long long value)
{
    debug_text("load_database(): refused: %s (%lld)", reason, value);
    REPORT_ERROR();
    return false;
}

// The bytes of the table files, each read once, from the folder or the saved game.
class TABLE_FILES {
public:
    // From the saved game `archive`, or (null) from the files of the folder `path`.
    TABLE_FILES(std::string path, ZIP_ARCHIVE* archive) : path_(std::move(path)), archive_(archive) {}

    // Null when the file or member cannot be opened.
    const std::vector<std::uint8_t>* get(const std::string& name)
    {
        // A file that could not be read is remembered as an empty optional, so asking for it again
        // returns null without another attempt.
        auto found = files_.find(name);
        if (found != files_.end()) return found->second ? &*found->second : nullptr;
        std::vector<std::uint8_t> bytes;
        const bool ok = archive_ ? archive_->read_member(name.c_str(), SIZE_MAX, bytes)
                                 : read_file_bytes(table_file_path(path_, name), bytes);
        // The slot is made before `ok` is looked at; that is what records a failure.
        auto& slot = files_[name];
        if (ok) slot = std::move(bytes);
        return slot ? &*slot : nullptr;
    }

private:
    std::string path_;
    // Not owned: the archive must outlive this object.
    ZIP_ARCHIVE* archive_;
    // std::map does not move its elements, so the pointers given out by `get` stay valid while
    // more files are added.
    std::map<std::string, std::optional<std::vector<std::uint8_t>>> files_;
};

TABLE_KIND kind_of(const DATABASE_INDEX& entry) { return static_cast<TABLE_KIND>(entry.type); }

// These two history tables may lack their file: check_entries passes over them and read_entry
// frees the table instead of failing the load.
bool is_optional(TABLE_KIND kind) { return kind == TABLE_KIND::staff_history || kind == TABLE_KIND::staff_comp_history; }

// An entry of no records needs no file (an archive keeps no empty member).
bool names_no_records(const DATABASE_INDEX& entry, std::int32_t runtime_comps)
{
    if (entry.count != 0) return false;
    // The entry's count leaves out the runtime comps stored behind its records, so a nation comp
    // entry with 0 records and 3 runtime comps still needs its file.
    return kind_of(entry) != TABLE_KIND::nation_comps || runtime_comps == 0;
}

// The counts of the tables before anything is allocated.
struct TABLE_SIZES {
    // Indexed by the TABLE_KIND code. The counts are 64 bits wide so that sums of several tables
    // can be checked before they are narrowed.
    std::int64_t counts[table_kind_count] = {};
    // Set only for a kind whose file was found and checked. A skipped entry leaves false here and
    // 0 in `counts`, whatever count the index names.
    bool present[table_kind_count] = {};
    bool version_1_staff = false;
};

// Builds a person with no club, nation or player data. `k` becomes the id, so the caller must
// store the record at that position in the staff table. `non_player` is left at 0, which would
// name a record, so the caller has to set it as well.
STAFF fresh_staff(std::int32_t k)
{
    const DATE default_date;
    STAFF person{};
    person.id = k;
    person.first_name = person.second_name = no_link;
    person.common_name = 0;
    person.date_of_birth = default_date;
    person.age = 1971;
    person.nation = person.second_nation = no_link;
    person.national_side = no_link;
    person.national_joined = person.national_until = default_date;
    person.club = no_link;
    person.club_joined = person.contract_end = default_date;
    // Kind 6 marks a spare person, whom check_people skips. fill_human_slots replaces it with 0.
    person.kind = 6;
    person.player = person.preferences = no_link;
    return person;
}

NON_PLAYER fresh_non_player(std::int32_t k)
{
    NON_PLAYER record{};
    record.id = k;
    // The zeroed record would otherwise link to record 0 eight times.
    for (int i = 0; i < 8; ++i) record.linked_staff[i] = no_link;
    return record;
}

// As with the non-players, the links need no_link because a zero would name a real record. `k`
// must be the record's own position.
STAFF_PREFERENCES empty_preferences(std::int32_t k)
{
    STAFF_PREFERENCES record{};
    record.id = k;
    for (int i = 0; i < 3; ++i) {
        record.favourite_clubs[i] = record.disliked_clubs[i] = no_link;
        record.favourite_staff[i] = record.disliked_staff[i] = no_link;
    }
    return record;
}

// Checks made before anything is allocated: every entry's run lies inside its file, and a saved game holds
// what a save writes.
bool check_entries(const INDEX_FILE& index, TABLE_FILES& files, TABLE_SIZES& sizes, bool from_container)
{
    for (const DATABASE_INDEX& entry : index.entries) {
        const std::int32_t type = entry.type;
        if (type == static_cast<std::int32_t>(TABLE_KIND::none)) continue;
        const TABLE_KIND_INFO* info = get_table_kind_info(type);
        // `info` is used without a null test because read_index_file has already refused unknown
        // kinds.
        if (index.is_saved_game() && entry.version != info->written_version)
            return database_load_refuse("saved table in another version than a save writes", type);
        const std::vector<std::uint8_t>* bytes = files.get(index_entry_file_name(entry));
        if (!bytes) {
            // Skipping here leaves the kind without a count, so a history entry that names 500
            // records but has no file is allocated as an empty table.
            if (is_optional(kind_of(entry)) || names_no_records(entry, index.runtime_comp_count)) continue;
            debug_text("load_database(): %s is missing", index_entry_file_name(entry).c_str());
            return false;
        }
        if (!index_entry_fits_file(entry, bytes->size())) return database_load_refuse("table runs past the end of its file", type);
        // The runtime comps follow the counted ones in the same file, and index_entry_fits_file
        // knows only the counted ones. With 10 counted and 3 runtime comps, 13 records have to
        // fit.
        if (kind_of(entry) == TABLE_KIND::nation_comps && index.runtime_comp_count > 0) {
            const std::uint64_t end = static_cast<std::uint64_t>(entry.offset) +
                                      static_cast<std::uint64_t>(entry.count + index.runtime_comp_count) *
                                          static_cast<std::uint64_t>(file_record_size(type, entry.version));
            if (end > bytes->size()) return database_load_refuse("runtime competitions run past the end of their file", type);
        }
        sizes.counts[type] = entry.count;
        sizes.present[type] = true;
        if (kind_of(entry) == TABLE_KIND::staff && entry.version == record_version_1) sizes.version_1_staff = true;
    }
    if (index.is_saved_game() || from_container) {
        // A save writes all the human slots, so `load` has none to add to a saved game.
        if (index.human_slot_count != human_slot_total) return database_load_refuse("human slot count of a saved game", index.human_slot_count);
        const std::int64_t nations = sizes.counts[static_cast<int>(TABLE_KIND::nations)];
        const std::int64_t nation_clubs = sizes.counts[static_cast<int>(TABLE_KIND::nation_clubs)];
        // There are two sides for a nation: 200 nations need 400 national clubs.
        // prepare_new_game_sides counts on the same arrangement.
        if (sizes.present[static_cast<int>(TABLE_KIND::nation_clubs)] && nation_clubs != 2 * nations)
            return database_load_refuse("national sides do not match the nations", nation_clubs);
        const std::int64_t clubs = sizes.counts[static_cast<int>(TABLE_KIND::clubs)] + nation_clubs;
        // The map holds one id for each row of the joined club table, the national sides included.
        if (index.club_id_map && static_cast<std::int64_t>(index.club_id_map->size()) != clubs)
            return database_load_refuse("club id map does not match the clubs", static_cast<long long>(index.club_id_map->size()));
        if (index.club_id_map)
            for (std::int32_t id : *index.club_id_map)
                if (id < 0) return database_load_refuse("club id map holds a negative id", id);
    }
    return true;
}

// `total` records are reserved, of which `counted` make up the table's count; the rest lie behind
// it. The sizes arrive in 64 bits and are tested before narrowing. A size beyond 32 bits or a lack
// of memory ends the game rather than failing the load.
template <class RECORD>
void allocate(RECORD_TABLE<RECORD>& table, std::int64_t total, std::int64_t counted)
{
    if (total > INT32_MAX) FATAL_ERROR();
    try {
        table.allocate(static_cast<std::int32_t>(total), static_cast<std::int32_t>(counted));
    } catch (const std::bad_alloc&) {
        FATAL_ERROR();
    }
}

// Reads one entry's records into its table. False when the file cannot be had or a reader refuses.
bool read_entry(DATABASE_TABLES& tables, const DATABASE_INDEX& entry, TABLE_FILES& files, std::int32_t runtime_comps,
                std::vector<std::uint8_t>& version_1_staff, std::int32_t club_count, std::int32_t club_comp_count,
                std::int32_t club_history_count)
{
    const std::string name = index_entry_file_name(entry);
    const std::vector<std::uint8_t>* bytes = files.get(name);
    const TABLE_KIND kind = kind_of(entry);
    // check_entries has let through only the cases handled here: an entry of no records, or one of
    // the two optional histories. The final false covers a mismatch between the two functions.
    if (!bytes) {
        if (names_no_records(entry, runtime_comps)) return true;
        if (kind == TABLE_KIND::staff_history) {
            tables.free_staff_history_table();
            return true;
        }
        if (kind == TABLE_KIND::staff_comp_history) {
            tables.free_staff_comp_history_table();
            return true;
        }
        return false;
    }
    BYTE_SOURCE source(*bytes, name);
    // An entry's records need not start at the beginning of its file.
    if (!source.seek(entry.offset)) return false;
    switch (kind) {
    case TABLE_KIND::continents: return read_records(source, entry, std::span<CONTINENT>(tables.continents.records));
    case TABLE_KIND::nations: return read_records(source, entry, std::span<NATION>(tables.nations.records));
    case TABLE_KIND::cities: return read_records(source, entry, std::span<CITY>(tables.cities.records));
    case TABLE_KIND::stadiums: return read_records(source, entry, std::span<STADIUM>(tables.stadiums.records));
    case TABLE_KIND::colours: return read_records(source, entry, std::span<COLOUR>(tables.colours.records));
    // Clubs and national sides share one table, so each entry gets its own part: clubs from row 0,
    // national sides from `club_count`. The comps and the comp history are divided in the same way
    // below.
    case TABLE_KIND::clubs: return read_records(source, entry, tables.clubs.part(0, club_count));
    case TABLE_KIND::nation_clubs:
        return read_records(source, entry, tables.clubs.part(club_count, tables.nation_club_count));
    case TABLE_KIND::staff:
        // Old staff records are kept as raw bytes for now. convert_version_1_people turns them
        // into staff and preferences after the other tables have been read.
        if (entry.version == record_version_1) return read_version_1_staff(source, entry, version_1_staff);
        return read_records(source, entry, std::span<STAFF>(tables.staff.records));
    case TABLE_KIND::officials: return read_records(source, entry, std::span<OFFICIAL>(tables.officials.records));
    case TABLE_KIND::non_players: return read_records(source, entry, std::span<NON_PLAYER>(tables.non_players.records));
    case TABLE_KIND::players: return read_records(source, entry, std::span<PLAYER>(tables.players.records));
    case TABLE_KIND::staff_comps: return read_records(source, entry, std::span<STAFF_COMP>(tables.staff_comps.records));
    case TABLE_KIND::club_comps: return read_records(source, entry, tables.comps.part(0, club_comp_count));
    case TABLE_KIND::nation_comps: {
        // Leaves the source standing just behind the counted records, where the runtime comps
        // begin; the second read below relies on that position.
        if (!read_records(source, entry, tables.comps.part(club_comp_count, tables.nation_comp_count))) return false;
        if (runtime_comps <= 0) return true;
        // A copy of the entry with the count exchanged, since the index does not describe the
        // runtime comps separately.
        DATABASE_INDEX runtime = entry;
        runtime.count = runtime_comps;
        // The runtime comps go over the spare slots at the end of the comp table. read_index_file
        // has limited their number to the number of slots, and slots beyond it keep their blank
        // records.
        return read_records(source, runtime,
                            tables.comps.part(club_comp_count + tables.nation_comp_count, spare_comp_slot_count));
    }
    case TABLE_KIND::first_names: return read_records(source, entry, std::span<PERSON_NAME>(tables.first_names.records));
    case TABLE_KIND::second_names: return read_records(source, entry, std::span<PERSON_NAME>(tables.second_names.records));
    case TABLE_KIND::common_names: return read_records(source, entry, std::span<PERSON_NAME>(tables.common_names.records));
    case TABLE_KIND::staff_history: return read_records(source, entry, std::span<STAFF_HISTORY>(tables.staff_history.records));
    case TABLE_KIND::staff_comp_history:
        return read_records(source, entry, std::span<STAFF_COMP_HISTORY>(tables.staff_comp_history.records));
    case TABLE_KIND::club_comp_history: return read_records(source, entry, tables.comp_history.part(0, club_history_count));
    case TABLE_KIND::nation_comp_history:
        return read_records(source, entry, tables.comp_history.part(club_history_count, tables.nation_comp_history_count));
    case TABLE_KIND::preferences:
        return read_records(source, entry, std::span<STAFF_PREFERENCES>(tables.preferences.records));
    case TABLE_KIND::none: return true;
    }
    return true;
}

// Every text field of the records read ends within its width: a field without a terminator (a damaged
// record) loses its last character. The number of fields cut.
template <class RECORD, class... FIELDS>
std::int32_t terminate_fields(RECORD_TABLE<RECORD>& table, FIELDS RECORD::*... fields)
{
    std::int32_t cut = 0;
    for (RECORD& record : table.records) {
        // Works on pointers to members so that each field keeps its array type and sizeof gives
        // its real width. A pointer to char would lose it.
        auto terminate = [&](auto RECORD::*field) {
            char* text = record.*field;
            const std::size_t width = sizeof(record.*field);
            if (std::memchr(text, 0, width)) return;
            // Overwrites the last byte within the field: an unterminated 26-byte short name keeps
            // its first 25 characters.
            text[width - 1] = '\0';
            ++cut;
        };
        (terminate(fields), ...);
    }
    return cut;
}

std::int32_t terminate_text_fields(DATABASE_TABLES& t)
{
    std::int32_t cut = 0;
    cut += terminate_fields(t.continents, &CONTINENT::name, &CONTINENT::abbreviation, &CONTINENT::adjective,
                            &CONTINENT::alternative_name, &CONTINENT::second_alternative_name);
    cut += terminate_fields(t.nations, &NATION::name, &NATION::short_name, &NATION::abbreviation, &NATION::nationality);
    cut += terminate_fields(t.cities, &CITY::name);
    cut += terminate_fields(t.stadiums, &STADIUM::name);
    cut += terminate_fields(t.colours, &COLOUR::name);
    cut += terminate_fields(t.clubs, &CLUB::name, &CLUB::short_name);
    cut += terminate_fields(t.comps, &CLUB_COMP::name, &CLUB_COMP::short_name, &CLUB_COMP::abbreviation);
    cut += terminate_fields(t.staff_comps, &STAFF_COMP::name, &STAFF_COMP::short_name);
    for (auto* names : {&t.first_names, &t.second_names, &t.common_names}) cut += terminate_fields(*names, &PERSON_NAME::text);
    if (cut > 0) debug_text("load_database(): %ld text fields without a terminator were cut", static_cast<long>(cut));
    return cut;
}

// Brings the name files into the temporary folder and falls back on English when the configured language
// has none.
void bring_name_files(const char* path, ZIP_ARCHIVE* archive, const std::string& temp_folder)
{
    // A saved game carries its name files as members of the archive; a folder has them lying
    // beside the tables, to be copied one at a time.
    if (archive) {
        if (!unzip_files(*archive, temp_folder.c_str(), "*.lng")) set_game_language(LANGUAGE_ENGLISH);
    } else {
        FIND_FILE_DATA data;
        const std::string pattern = table_file_path(path, "*.lng");
        // The search functions return 0 as long as a file was found, so the loop ends at the first
        // other result.
        for (int found = find_first_file(pattern.c_str(), &data, FIND_FILES); found == 0; found = find_next_file(&data)) {
            const std::string source = table_file_path(path, data.name);
            const std::string target = table_file_path(temp_folder, data.name);
            copy_file(source.c_str(), target.c_str());
        }
        find_close(&data);
    }
    // Asked for both sources, since name files may have arrived without one for the configured
    // language.
    if (!seam_language_names_file_exists(game_state().language)) set_game_language(LANGUAGE_ENGLISH);
}

const char* person_name(const STAFF& person)
{
    // One shared buffer: the text lasts only until the next call, so a message can use a single
    // name and nothing may keep the pointer.
    static char name[256];
    seam_get_staff_name(&person, 1, name, sizeof name);
    return name;
}

// Steps 9 and 11 of the checks: a job without the person data it needs.
std::int8_t check_job_data(DATABASE_TABLES& tables, STAFF& person, std::int8_t job)
{
    // A link that is no_link or names no record gives null here, so both cases count as missing
    // data.
    const bool has_non_player = tables.non_players.get(person.non_player) != nullptr;
    const bool has_player = tables.players.get(person.player) != nullptr;
    // Clears each of the 50 squad places that holds this person's id, so that the club does not go
    // on listing a player without player data.
    auto leave_squad = [&]() {
        if (CLUB* club = tables.clubs.get(person.club))
            for (int i = 0; i < 50; ++i)
                if (club->squad[i] == person.id) club->squad[i] = no_link;
    };
    // Tests a range of job codes, so this depends on the codes from chairman to physio staying
    // together and holding only non-playing jobs.
    if (job >= job_chairman && job <= job_physio) {
        if (!has_non_player) {
            debug_text("No NON_PLAYER Data for %s", person_name(person));
            return job_unemployed;
        }
    } else if (job == job_player) {
        if (!has_player) {
            debug_text("No PLAYER Data for %s", person_name(person));
            leave_squad();
            return job_unemployed;
        }
    } else if (job == job_player_manager || job == job_player_assistant_manager || job == job_player_coach) {
        // Double roles need both records. Without non-playing data the person goes on as a plain
        // player.
        if (!has_non_player) {
            debug_text("(DUO) No NON_PLAYER Data for %s", person_name(person));
            job = job_player;
        }
        // Not an else: when both records are missing, the job set just above is replaced and the
        // person ends up unemployed.
        if (!has_player) {
            debug_text("(DUO) No PLAYER Data for %s", person_name(person));
            job = job_unemployed;
        }
    }
    return job;
}

void check_people(DATABASE_TABLES& tables, bool from_folder)
{
    const int start_year = game_state().game_start_date.year;
    // The human-manager slots are the last people of the table and are left alone. With 1,000
    // people and 16 slots, rows 0 to 983 are checked.
    const std::int32_t last = tables.staff.count - human_slot_total;
    for (std::int32_t i = 0; i < last; ++i) {
        STAFF& person = tables.staff[i];
        // Spare people made by fresh_staff have no data that could be checked.
        if (person.kind == 6) continue;
        // 1. A club without a nation no longer exists.
        if (CLUB* club = tables.clubs.get(person.club); club && club->nation == no_link) {
            const NATION* nation = tables.nations.get(person.nation);
            // The extra zeroed byte terminates the copy even when the text fills its field. sizeof
            // does not read the record, so a null nation does no harm here.
            char nationality[sizeof nation->nationality + 1] = {};
            if (nation) std::memcpy(nationality, nation->nationality, sizeof nation->nationality);
            char club_name[sizeof club->name + 1] = {};
            std::memcpy(club_name, club->name, sizeof club->name);
            debug_text("Staff %s (%s) belongs to extinct club (%s)", person_name(person), nationality, club_name);
            // Done while the person is still linked to the club; the link is cleared only
            // afterwards.
            remove_staff_from_club_job(club, &person, nullptr, 1, 0);
            person.club = no_link;
        }
        // 2. Reserves at a club that keeps none play in the first team.
        if ((person.flag_bits & 2) != 0)
            if (CLUB* club = tables.clubs.get(person.club); club && !club_has_reserve_team(club))
                person.flag_bits = static_cast<std::uint8_t>((person.flag_bits & ~2) | 1);
        // 3. Goals without caps.
        if (person.international_goals != 0 && person.international_caps == 0) person.international_goals = 0;
        // 4. Long unemployed staff joined recently: the data files' dates only. A saved game keeps its own, or
        // a loaded game would move the dates of those out of work since and go on otherwise than the game saved.
        if (from_folder && person.club == no_link && person.national_side == no_link && tables.non_players.get(person.non_player)) {
            // With a start year of 2001 the limit is day 1 of month 0 in 2000. Somebody who joined
            // earlier gets day 1 of month 8 in 2003.
            const DATE limit = DATE::DATE_from_dmy(1, 0, static_cast<std::uint16_t>(start_year - 1), -1);
            if (DATE(person.club_joined) < limit)
                person.club_joined = DATE::DATE_from_dmy(1, 8, static_cast<std::uint16_t>(start_year + 2), -1);
        }
        // 5. Reserve team managers are assistant managers.
        if (person.club_job == job_reserve_team_manager) person.club_job = job_assistant_manager;
        if (person.national_job == job_reserve_team_manager) person.national_job = job_assistant_manager;
        // 6. A national manager needs non-playing data.
        if (person.national_job == job_manager && !tables.non_players.get(person.non_player)) {
            // The side has to forget its manager first, because the next lines remove the person's
            // only link to it.
            if (CLUB* side = tables.clubs.get(person.national_side)) side->manager = no_link;
            person.national_job = job_unemployed;
            person.national_side = no_link;
        }
        // 7. No national side without a national job.
        if (person.national_side != no_link && person.national_job == job_unemployed) person.national_side = no_link;
        // 8. Everybody has a nation.
        if (person.nation == no_link) {
            // The club's nation is preferred, then the national side's, then a random one. Steps
            // 1, 6 and 7 have already removed links that no longer hold, so they cannot supply a
            // nation here. With an empty nation table the person stays without one, and step 13
            // deals with that.
            const CLUB* club = tables.clubs.get(person.club);
            const CLUB* side = tables.clubs.get(person.national_side);
            if (club && club->nation != no_link)
                person.nation = club->nation;
            else if (side && side->nation != no_link)
                person.nation = side->nation;
            else if (tables.nations.count > 0)
                person.nation = random_number(tables.nations.count);
            debug_text("'%s (%ld)' has no nation set", person_name(person), static_cast<long>(person.id));
        }
        // 9. The club job needs its person data.
        person.club_job = check_job_data(tables, person, person.club_job);
        // 10. Missing names take the blank common name.
        if (!tables.first_names.get(person.first_name)) person.first_name = seam_blank_common_name();
        if (!tables.second_names.get(person.second_name)) person.second_name = seam_blank_common_name();
        if (!tables.common_names.get(person.common_name)) person.common_name = seam_blank_common_name();
        // 11. The national job needs its person data.
        person.national_job = check_job_data(tables, person, person.national_job);
        // 12. A new game starts with its own national staff.
        if (from_folder && tables.non_players.get(person.non_player) && person.national_side != no_link &&
            person.national_job != job_manager) {
            // The side is looked up before the link is cleared. This step spares national
            // managers, and people without non-playing data keep their national job as well.
            if (CLUB* side = tables.clubs.get(person.national_side)) remove_staff_from_club_job(side, &person, nullptr, 1, 0);
            person.national_job = job_unemployed;
            person.national_side = no_link;
        }
        // 13. A national job needs a nation and a side.
        const int national_job = person.national_job;
        if ((national_job >= 1 && national_job <= 13) || national_job == job_player_coach) {
            // Possible only when step 8 had no nation to give.
            if (person.nation == no_link) {
                person.national_side = no_link;
                person.national_job = job_unemployed;
                debug_text("(NEW) No staff nation set (despite national job) for %s", person_name(person));
            } else if (person.national_side == no_link) {
                person.national_job = job_unemployed;
            }
        }
    }
}

// Works on the joined club table, whose last 2n rows are the national sides of n nations, with the
// second sides in the last n rows. It needs resolved links, because it follows a nation to its
// senior side and a club to its division.
void prepare_new_game_sides(DATABASE_TABLES& tables)
{
    const std::int32_t n = tables.nations.count;
    for (std::int32_t k = 0; k < n && tables.clubs.count >= 2 * n; ++k) {
        // With 200 nations and 1,400 clubs, the second side of nation 0 is row 1,200 and that of
        // nation 199 is row 1,399.
        CLUB* second = tables.clubs.get(tables.clubs.count - n + k);
        const CLUB* senior = get_national_team(tables.nations.get(k));
        // Integer division: a senior reputation of 7,001 gives 3,500.
        if (second && senior) second->reputation = static_cast<std::int16_t>(senior->reputation / 2);
    }
    for (std::int32_t i = 0; i < tables.clubs.count; ++i) {
        CLUB& club = tables.clubs[i];
        const CLUB_COMP* division = tables.comps.get(club.division);
        // The comparison includes the terminator of "Reserve", so a longer name that merely begins
        // with it does not match.
        if (division && std::strncmp(division->name, "Reserve", sizeof division->name) == 0) club.division = no_link;
    }
}

std::int64_t count_of(const TABLE_SIZES& sizes, TABLE_KIND kind) { return sizes.counts[static_cast<int>(kind)]; }
bool has(const TABLE_SIZES& sizes, TABLE_KIND kind) { return sizes.present[static_cast<int>(kind)]; }

// Allocation at final sizes: `h` human-manager slots are added to the person tables, and `fresh_count`
// spare people to a new game's staff and non-players.
void allocate_tables(DATABASE_TABLES& tables, const TABLE_SIZES& sizes, std::int32_t h, std::int64_t fresh_count)
{
    // A kind without a file counts as 0, so the sums below need no special case.
    auto count = [&](TABLE_KIND kind) { return count_of(sizes, kind); };
    auto present = [&](TABLE_KIND kind) { return has(sizes, kind); };
    allocate(tables.continents, count(TABLE_KIND::continents), count(TABLE_KIND::continents));
    allocate(tables.nations, count(TABLE_KIND::nations), count(TABLE_KIND::nations));
    allocate(tables.cities, count(TABLE_KIND::cities), count(TABLE_KIND::cities));
    allocate(tables.stadiums, count(TABLE_KIND::stadiums), count(TABLE_KIND::stadiums));
    allocate(tables.colours, count(TABLE_KIND::colours), count(TABLE_KIND::colours));
    allocate(tables.officials, count(TABLE_KIND::officials), count(TABLE_KIND::officials));
    allocate(tables.staff_comps, count(TABLE_KIND::staff_comps), count(TABLE_KIND::staff_comps));
    allocate(tables.staff_comp_history, count(TABLE_KIND::staff_comp_history), count(TABLE_KIND::staff_comp_history));
    allocate(tables.staff_history, count(TABLE_KIND::staff_history), count(TABLE_KIND::staff_history));
    // Club rows come first and national sides after them; read_tables divides the table at the
    // same place.
    const std::int64_t clubs = count(TABLE_KIND::clubs) + count(TABLE_KIND::nation_clubs);
    allocate(tables.clubs, clubs, clubs);
    tables.nation_club_count = static_cast<std::int32_t>(count(TABLE_KIND::nation_clubs));
    // The file's people come first, then the spare ones, then the human-manager slots. A file of
    // 1,000 with 50 spare people and 16 slots gives a count of 1,066.
    const std::int64_t staff = count(TABLE_KIND::staff) + h + fresh_count;
    // The virtual people are allocated behind the count, so loops up to `count` do not reach them.
    // Without a staff file the table stays unallocated instead of holding nothing but slots.
    if (present(TABLE_KIND::staff)) allocate(tables.staff, staff + virtual_person_count, staff);
    if (present(TABLE_KIND::non_players)) {
        const std::int64_t non_players = count(TABLE_KIND::non_players) + h + fresh_count;
        allocate(tables.non_players, non_players, non_players);
    }
    if (present(TABLE_KIND::players))
        allocate(tables.players, count(TABLE_KIND::players) + virtual_person_count, count(TABLE_KIND::players));
    if (present(TABLE_KIND::preferences))
        allocate(tables.preferences, count(TABLE_KIND::preferences) + h, count(TABLE_KIND::preferences) + h);
    // Each human-manager slot needs a name record of its own in all three name tables.
    for (auto [table, kind] : {std::pair{&tables.first_names, TABLE_KIND::first_names},
                               std::pair{&tables.second_names, TABLE_KIND::second_names},
                               std::pair{&tables.common_names, TABLE_KIND::common_names}})
        if (present(kind)) allocate(*table, count(kind) + h, count(kind) + h);
    const bool has_comps = present(TABLE_KIND::club_comps) || present(TABLE_KIND::nation_comps);
    // With 300 club comps and 100 nation comps the table has 527 rows: nation comps start at 300
    // and the 127 spare slots at 400. No spare slots are made when neither comp file is there.
    const std::int64_t comps = count(TABLE_KIND::club_comps) + count(TABLE_KIND::nation_comps) +
                               (has_comps ? spare_comp_slot_count : 0);
    allocate(tables.comps, comps, comps);
    tables.first_nation_comp = static_cast<std::int32_t>(count(TABLE_KIND::club_comps));
    tables.nation_comp_count = static_cast<std::int32_t>(count(TABLE_KIND::nation_comps));
    const std::int64_t history = count(TABLE_KIND::club_comp_history) + count(TABLE_KIND::nation_comp_history);
    allocate(tables.comp_history, history, history);
    tables.nation_comp_history_count = static_cast<std::int32_t>(count(TABLE_KIND::nation_comp_history));
}

// Spare competition slots: the last records of the comp table.
void fill_spare_comp_slots(DATABASE_TABLES& tables)
{
    // Runs before the reading pass, which puts runtime comps over the first slots. The others keep
    // these blank records with their own ids.
    for (std::int32_t k = tables.comps.count - spare_comp_slot_count; k < tables.comps.count; ++k) {
        CLUB_COMP slot{};
        slot.id = k;
        slot.continent = slot.nation = slot.colour_1 = slot.colour_2 = no_link;
        tables.comps[k] = slot;
    }
}

// Spare people of a new game, just before the `h` human-manager slots.
void fill_fresh_people(DATABASE_TABLES& tables, std::int32_t h)
{
    // Ids count down from the row before the human slots, so `i` = 1 is the spare person closest
    // to them.
    for (std::int32_t i = 1; i <= fresh_person_count; ++i) {
        STAFF person = fresh_staff(tables.staff.count - h - i);
        // Staff and non-players were both enlarged by `h` plus the spare people, so the same
        // distance from the end finds the matching record in either table.
        person.non_player = tables.non_players.count > 0 ? tables.non_players.count - h - i : no_link;
        tables.staff[person.id] = person;
        if (NON_PLAYER* record = tables.non_players.get(person.non_player)) *record = fresh_non_player(person.non_player);
    }
}

// Human-manager slots: the last `h` people, with the last records of the names, preferences and non-players.
void fill_human_slots(DATABASE_TABLES& tables, std::int32_t h)
{
    // Slots are counted from the end of each table, so `w` = 1 takes the last record everywhere.
    // This ties a slot's person to its names, preferences and non-playing data although the tables
    // differ in length.
    for (std::int32_t w = 1; w <= h; ++w) {
        STAFF person = fresh_staff(tables.staff.count - w);
        person.kind = 0;
        person.first_name = tables.first_names.count - w;
        person.second_name = tables.second_names.count - w;
        person.common_name = tables.common_names.count - w;
        // With a version-1 staff table there are no preferences yet; the link stays no_link until
        // convert_version_1_people sets it.
        person.preferences = tables.preferences.count > 0 ? tables.preferences.count - w : no_link;
        person.non_player = tables.non_players.count > 0 ? tables.non_players.count - w : no_link;
        tables.staff[person.id] = person;
        if (NON_PLAYER* record = tables.non_players.get(person.non_player)) *record = fresh_non_player(person.non_player);
        for (auto* names : {&tables.first_names, &tables.second_names, &tables.common_names})
            if (PERSON_NAME* name = names->get(names->count - w)) {
                PERSON_NAME blank{};
                blank.id = names->count - w;
                blank.nation_id = -1;
                blank.weight = 1;
                *name = blank;
            }
        if (STAFF_PREFERENCES* record = tables.preferences.get(tables.preferences.count - w))
            *record = empty_preferences(tables.preferences.count - w);
    }
}

// Reading pass: every entry's records into their tables; a version-1 staff table stays in `version_1_staff`.
bool read_tables(DATABASE_TABLES& tables, const INDEX_FILE& index, TABLE_FILES& files, const TABLE_SIZES& sizes,
                 std::vector<std::uint8_t>& version_1_staff)
{
    // Taken from the sizes because the counts in the tables already include the national rows.
    const std::int32_t club_count = static_cast<std::int32_t>(count_of(sizes, TABLE_KIND::clubs));
    const std::int32_t club_history_count = static_cast<std::int32_t>(count_of(sizes, TABLE_KIND::club_comp_history));
    for (std::size_t i = 0; i < index_entry_count; ++i) {
        database_load_progress(24 + static_cast<int>(i));
        const DATABASE_INDEX& entry = index.entries[i];
        if (kind_of(entry) == TABLE_KIND::none) continue;
        // The number of club comps is the same as the row of the first nation comp, so that field
        // serves as the dividing point.
        if (!read_entry(tables, entry, files, index.runtime_comp_count, version_1_staff, club_count,
                        tables.first_nation_comp, club_history_count))
            return false;
    }
    return true;
}

// A version-1 staff table brings the preferences with it.
bool convert_version_1_people(DATABASE_TABLES& tables, const std::vector<std::uint8_t>& version_1_staff)
{
    if (tables.staff.records.empty()) FATAL_ERROR();
    // Preferences come either from the old staff records or from a file of their own. Having both
    // ends the game, since the allocation below would replace those already read.
    if (!tables.preferences.records.empty()) FATAL_ERROR();
    // One preferences record for each old staff record, plus the human slots: 1,000 people and 16
    // slots make 1,016. `load` must therefore set `human_slot_count` before this call.
    const std::int64_t people = static_cast<std::int64_t>(version_1_staff.size() / version_1_staff_size);
    allocate(tables.preferences, people + tables.human_slot_count, people + tables.human_slot_count);
    if (!convert_version_1_staff(version_1_staff, tables.staff.records, tables.preferences.records)) return false;
    // fill_human_slots found no preferences table to work with, so the slots get their blank
    // records and links here.
    for (std::int32_t w = 1; w <= tables.human_slot_count; ++w) {
        tables.preferences[tables.preferences.count - w] = empty_preferences(tables.preferences.count - w);
        tables.staff[tables.staff.count - w].preferences = tables.preferences.count - w;
    }
    return true;
}

// From the saved game `archive`, or (null) from the folder `path`.
bool load(const char* path, ZIP_ARCHIVE* archive)
{
    DATABASE_TABLES& tables = database_tables();
    const char* temp = get_environment_folder("ZEV_TEMP");
    const std::string temp_folder = temp ? temp : "";
    const bool from_container = archive != nullptr;
    // The old tables go before anything new is checked, so a refused load cannot return to the
    // previous game.
    free_database();
    database_load_progress(0);
    bring_name_files(path, archive, temp_folder);

    TABLE_FILES files(path, archive);
    const std::vector<std::uint8_t>* index_bytes = files.get("index.dat");
    if (!index_bytes) return false;
    INDEX_FILE index;
    if (!read_index_file(*index_bytes, "index.dat", index)) return false;
    // A container has to be a saved game. A folder, on the other hand, may have the flag set or
    // not.
    if (from_container && !index.is_saved_game()) return database_load_refuse("saved game without its saved-game block", 0);
    database_load_progress(1);

    TABLE_SIZES sizes;
    if (!check_entries(index, files, sizes, from_container)) return false;
    // The slots still to be made: 16 for an index that stores none, 0 for a saved game that stores
    // all 16.
    const std::int32_t h = human_slot_total - index.human_slot_count;
    // Follows the flag in the index, not the source, so a folder whose index is flagged as a saved
    // game gets no spare people either.
    const bool fresh = !index.is_saved_game();
    for (int step = 0; step < static_cast<int>(index_entry_count); ++step) database_load_progress(2 + step);

    allocate_tables(tables, sizes, h, fresh ? fresh_person_count : 0);
    // The three fills come before the reading pass, because runtime comps are read over some of
    // the spare slots and would be wiped by a later fill.
    if (has(sizes, TABLE_KIND::club_comps) || has(sizes, TABLE_KIND::nation_comps)) fill_spare_comp_slots(tables);
    if (fresh && has(sizes, TABLE_KIND::staff)) fill_fresh_people(tables, h);
    if (has(sizes, TABLE_KIND::staff)) fill_human_slots(tables, h);

    std::vector<std::uint8_t> version_1_staff;
    if (!read_tables(tables, index, files, sizes, version_1_staff)) return false;
    database_load_progress(database_load_progress_maximum);
    // The total of slots, not the number read: each slot holds a valid record by now, be it read
    // or blank.
    tables.runtime_comp_count = spare_comp_slot_count;
    // The two parts always add up to `human_slot_total`.
    tables.human_slot_count = index.human_slot_count + h;
    if (sizes.version_1_staff && !convert_version_1_people(tables, version_1_staff)) return false;

    // Must come before the people checks and the new game preparation, which treat these fields as
    // text.
    terminate_text_fields(tables);
    tables.index = index.entries;
    tables.club_id_map = index.club_id_map;
    tables.database_language = index.is_saved_game() ? index.database_language : 0;

    // Needs all tables at their final size with their records in place, including preferences made
    // from old staff records.
    const std::int32_t repairs = resolve_database_indexes(tables, 0);
    if (repairs > 0) debug_text("load_database(): %ld links repaired", static_cast<long>(repairs));
    // Exactly 1,000 repairs still pass. A new game's data has no such limit and only gets the
    // message above.
    if (!fresh && repairs > largest_saved_game_repairs) return database_load_refuse("links repaired in a saved game", repairs);
    std::remove("duff.out");
    // Steps meant for data files alone depend on the source here, while the preparation below
    // depends on the flag.
    check_people(tables, !from_container);
    if (fresh) prepare_new_game_sides(tables);
    // A named record that the game cannot do without ends the game when the game's own data is missing it;
    // a saved game missing it (a damaged name) is refused.
    if (fresh) {
        seam_build_index_globals();
    } else if (!seam_try_build_index_globals()) {
        // Clears what the failed attempt may have set before the load is refused.
        reset_index_globals();
        return database_load_refuse("a named record the game needs is missing", 0);
    }
    return true;
}

}  // namespace

int load_database(const char* path, int from_container)
{
    if (!path) return 0;
    if (!from_container) return load_database_from_folder(path);
    // The archive belongs to this function and stays open until the load has returned.
    const std::unique_ptr<ZIP_ARCHIVE> archive = ZIP_ARCHIVE::open_for_reading(path);
    if (archive) return load_database_from_saved_game(*archive);
    // The load itself frees the old tables, but it was never reached here. Doing it now leaves the
    // same state as any other failed load.
    free_database();
    database_tables().reset();
    return 0;
}

int load_database_from_folder(const char* folder)
{
    if (!folder) return 0;
    if (load(folder, nullptr)) return 1;
    // `load` can fail with tables already allocated or partly read, so they are emptied before the
    // caller sees the 0.
    database_tables().reset();
    return 0;
}

// Goes through load_database, which opens the archive and calls the overload below.
int load_database_from_saved_game(const char* container) { return load_database(container, 1); }

// The archive stays the caller's and is used only during the call, since the object that refers to
// it ends with `load`.
int load_database_from_saved_game(ZIP_ARCHIVE& archive)
{
    if (load(archive.path().c_str(), &archive)) return 1;
    database_tables().reset();
    return 0;
}
