// The two stored forms of a search, little-endian and packed.
//
// Block of scout_manager.dat: int32 owner, byte slot, the 363-byte header (magic 150,174, version 1, kind,
// name[101], creator[201], password[51], int32 game id), the scout's 24-byte name record, int32 watched club,
// int32 target nation, byte target region, int32 target competition, int32 youth (from 253,969), int32 next
// opposition and int32 opponent (from 254,010), the next report date, the next watch date (from 253,969), byte
// reports made, the competition's first and last dates, ten reserved int32, int32 capacity, int32 count, the
// results (45 bytes each; 44 before 254,003, the note key then 255), the 153-byte filters, the 17-byte view
// settings, int32 saved, int32 was locked, int32 has file, and the 20,904-byte report when a club is watched.
//
// Search file (".pls"): the header; for kinds 1 and 4 int32 capacity, int32 count and the results; the
// filters; int32 L1 and the short name of the nationality nation (L1 bytes, terminator included, 0 for none);
// the same for the based-in nation; the view settings; int32 watched club; the report when a club is watched;
// the marker 0xF2FFFFF2. Nations go by short name so that a file can be loaded into another game.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "base/os.h"
#include "base/report.h"
#include "base/state_stream.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/scouting/player_search.h"
#include "code/scouting/scout_manager.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"
#include "platform/little_endian.h"

namespace {

// Larger than any search file: one is refused unread beyond it.
constexpr std::uintmax_t largest_search_file = 64u << 20;
constexpr std::size_t nation_name_most = 26;

const DATABASE_TABLES& player_search_files_db() { return database_tables(); }

template <std::size_t N>
void terminate(char (&text)[N])
{
    text[N - 1] = '\0';
}

void terminate_header(SEARCH_FILE_HEADER& header)
{
    terminate(header.name);
    terminate(header.creator_name);
    terminate(header.lock_password);
}

// Capacity and count, then the entries (of `entry_size` bytes; a 44-byte entry gets the note key 255).
void describe_results(STATE_STREAM& s, std::int32_t& capacity, std::vector<SEARCH_RESULT>& results, std::size_t entry_size)
{
    std::int32_t count = static_cast<std::int32_t>(results.size());
    s.number(capacity);
    s.number(count);
    if (!s.reading()) {
        for (const SEARCH_RESULT& entry : results) s.raw(static_cast<const void*>(&entry), entry_size);
        return;
    }
    if (!s.ok()) return;
    // No list holds more than every person, grown in steps of 250.
    const std::int32_t most =
        (player_search_files_db().staff.size() + results_growth - 1) / results_growth * results_growth;
    if (capacity < 0 || capacity > most) return s.fail("result capacity", capacity);
    if (count < 0 || count > capacity) return s.fail("result count", count);
    if (static_cast<std::size_t>(count) > s.left() / entry_size) return s.fail("result count beyond the bytes", count);
    results.assign(static_cast<std::size_t>(count), SEARCH_RESULT{});
    for (SEARCH_RESULT& entry : results) {
        s.raw(static_cast<void*>(&entry), entry_size);
        if (entry_size < sizeof(SEARCH_RESULT)) entry.note_key = 255;
    }
}

void describe_filters(STATE_STREAM& s, SEARCH_FILTERS& filters)
{
    s.value(filters);
    if (s.reading()) terminate(filters.text);
}

// A watched club: -1 and below read as -1; a club beyond the club table is refused.
void check_watched_club(STATE_STREAM& s, std::int32_t& club)
{
    if (!s.reading() || !s.ok()) return;
    if (club < -1) club = -1;
    if (club >= player_search_files_db().clubs.size()) s.fail("watched club", club);
}

void describe_report(STATE_STREAM& s, std::unique_ptr<NEXT_OPPOSITION_REPORT>& report, std::int32_t club)
{
    if (!s.reading()) {
        if (report) s.raw(static_cast<const void*>(report->bytes.data()), report->bytes.size());
        else s.value(NEXT_OPPOSITION_REPORT{});
        return;
    }
    auto read = std::make_unique<NEXT_OPPOSITION_REPORT>();
    s.raw(static_cast<void*>(read->bytes.data()), read->bytes.size());
    if (!s.ok()) return;
    store_le(read->bytes.data(), club);
    report = std::move(read);
}

// The short name of a nation, as its length (terminator included, 0 for none) and its bytes.
void describe_nation_name(STATE_STREAM& s, std::int32_t& nation)
{
    std::string name;
    if (const NATION* record = player_search_files_db().nations.get(nation); !s.reading() && record) {
        name.assign(record->short_name, strnlen(record->short_name, sizeof record->short_name));
        name.push_back('\0');
    }
    std::int32_t length = static_cast<std::int32_t>(name.size());
    s.number(length);
    if (!s.reading()) {
        s.raw(static_cast<const void*>(name.data()), name.size());
        return;
    }
    if (!s.ok()) return;
    if (length < 0 || static_cast<std::size_t>(length) > nation_name_most) return s.fail("nation name length", length);
    name.assign(static_cast<std::size_t>(length), '\0');
    s.raw(static_cast<void*>(name.data()), name.size());
    nation = -1;
    if (!s.ok() || length == 0) return;
    name.back() = '\0';
    for (const NATION& record : player_search_files_db().nations)
        if (std::strncmp(record.short_name, name.c_str(), sizeof record.short_name) == 0) {
            nation = record.id;
            break;
        }
}

std::string base_name(const char* path)
{
    std::string text(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    return std::filesystem::path(text).stem().string();
}

bool has_results_in_file(int kind) { return kind == search_kind_short_list || kind == search_kind_scout; }

int fail_file(std::FILE* file, int quiet)
{
    if (file) std::fclose(file);
    if (!quiet) REPORT_ERROR();
    return 0;
}

}  // namespace

bool PLAYER_SEARCH::describe_block(STATE_STREAM& s)
{
    const std::int32_t version = s.version() < 0 ? -s.version() : s.version();
    if (s.writing()) check_results(0);
    s.number(owner);
    s.number(slot);
    s.value(header);
    if (s.reading()) terminate_header(header);
    s.value(scout);
    s.number(watched_club);
    check_watched_club(s, watched_club);
    s.number(target_nation);
    s.number(target_region);
    s.number(target_competition);
    if (version >= first_version_with_youth) s.number(youth);
    if (version >= first_version_with_opponent) {
        s.number(next_opposition);
        s.number(opponent);
    }
    s.value(next_report_date);
    if (version >= first_version_with_youth) s.value(next_watch_date);
    s.number(reports_made);
    s.value(competition_start);
    s.value(competition_end);
    for (std::int32_t& value : reserved) s.number(value);
    describe_results(s, results_capacity, results,
                     version >= first_version_with_note_key ? sizeof(SEARCH_RESULT) : sizeof(SEARCH_RESULT) - 1);
    describe_filters(s, filters);
    s.value(view);
    s.number(is_saved);
    s.number(was_locked);
    s.number(has_file);
    if (watched_club >= 0) {
        describe_report(s, report_, watched_club);
        if (s.reading() && s.ok()) watched_clubs().push_back(watched_club);
    }
    if (s.reading() && s.ok()) std::stable_sort(results.begin(), results.end(), [](const SEARCH_RESULT& a, const SEARCH_RESULT& b) {
        return a.name.staff_id < b.name.staff_id;
    });
    return s.ok();
}

int PLAYER_SEARCH::save_to_file(const char* path, int quiet)
{
    if (!path) return fail_file(nullptr, quiet);
    STATE_STREAM s;
    s.value(header);
    if (has_results_in_file(kind())) {
        check_results(0);
        describe_results(s, results_capacity, results, sizeof(SEARCH_RESULT));
    }
    describe_filters(s, filters);
    std::int32_t nation = filters.nationality_nation;
    describe_nation_name(s, nation);
    nation = filters.based_nation;
    describe_nation_name(s, nation);
    s.value(view);
    s.number(watched_club);
    if (watched_club >= 0) describe_report(s, report_, watched_club);
    std::vector<std::uint8_t> bytes = s.take();
    std::uint8_t marker[4];
    store_le(marker, FILE_MARKER_NATIVE);
    bytes.insert(bytes.end(), marker, marker + 4);
    if (!write_file_safely(path, bytes.data(), bytes.size())) return fail_file(nullptr, quiet);
    set_name(base_name(path).c_str());
    is_saved = 1;
    was_locked = header.lock_password[0] ? 1 : 0;
    has_file = 1;
    return 1;
}

int PLAYER_SEARCH::load_from_file(const char* path, int quiet)
{
    if (!path) return fail_file(nullptr, quiet);
    std::FILE* file = open_file(path, "rb");
    if (!file) return fail_file(nullptr, quiet);
    if (read_file_marker(file) == FILE_MARKER_FOREIGN) {
        std::fclose(file);
        if (!quiet) show_message_box("Error", "Can't load a Mac format search file on the Windows version.");
        return 0;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (bytes.size() > largest_search_file) return fail_file(file, quiet);
    }
    std::fclose(file);
    if (bytes.size() >= 4 && load_le<std::uint32_t>(bytes.data() + bytes.size() - 4) == FILE_MARKER_NATIVE) bytes.resize(bytes.size() - 4);

    // Read into a copy: a refused file leaves this search as it was.
    PLAYER_SEARCH read = *this;
    STATE_STREAM s(bytes, path);
    SEARCH_FILE_HEADER stored;
    s.value(stored);
    terminate_header(stored);
    if (s.ok() && (stored.file_magic != search_file_magic || stored.file_version != search_file_version || stored.kind != kind()))
        s.fail("search file header", stored.kind);
    if (!s.ok()) return fail_file(nullptr, quiet);
    const std::int32_t running = game_state().unique_game_id;
    const bool same_game = stored.game_id == running;
    read.header = stored;
    read.header.game_id = running;
    if (has_results_in_file(kind())) describe_results(s, read.results_capacity, read.results, sizeof(SEARCH_RESULT));
    describe_filters(s, read.filters);
    std::int32_t nationality = -1, based = -1;
    describe_nation_name(s, nationality);
    describe_nation_name(s, based);
    s.value(read.view);
    std::int32_t club = -1;
    s.number(club);
    check_watched_club(s, club);
    std::unique_ptr<NEXT_OPPOSITION_REPORT> report;
    if (club >= 0) describe_report(s, report, club);
    if (!s.ok()) {
        debug_text("PLAYER_SEARCH::load_from_file: %s", s.error().c_str());
        return fail_file(nullptr, quiet);
    }
    read.filters.set_nationality_nation(nationality);
    read.filters.set_based_nation(based);
    const SCOUT_MANAGER* scouts = get_scout_manager();
    const bool watched_elsewhere = club >= 0 && scouts && scouts->is_club_watched(club);
    read.drop_report();
    read.watched_club = -1;
    if (club >= 0 && same_game && !watched_elsewhere && report) {
        read.watched_club = club;
        read.report_ = std::move(report);
        watched_clubs().push_back(club);
    }
    read.set_name(base_name(path).c_str());
    read.target_region = 255;
    read.target_competition = -1;
    if (has_results_in_file(kind())) read.check_results(same_game ? 0 : 1);
    read.is_saved = 1;
    read.was_locked = read.header.lock_password[0] ? 1 : 0;
    read.has_file = 1;
    *this = read;
    return 1;
}

int read_search_file_header(const char* path, SEARCH_FILE_HEADER* header, int kind)
{
    if (!path) {
        REPORT_ERROR();
        return 0;
    }
    SEARCH_FILE_HEADER read;
    std::memset(static_cast<void*>(&read), 0, sizeof read);
    std::FILE* file = open_file(path, "rb");
    bool good = false;
    if (file) {
        good = std::fread(&read, sizeof read, 1, file) == 1;
        std::fclose(file);
    }
    if (header) *header = read;
    return good && read.file_magic == search_file_magic && read.file_version == search_file_version && read.kind == kind;
}

namespace {

int filter_search_file(const char* path, int kind)
{
    SEARCH_FILE_HEADER header;
    if (!read_search_file_header(path, &header, kind)) return 2;
    terminate_header(header);
    if (!header.lock_password[0]) return 1;
    char password[50];
    service<HUMAN_MANAGER_SERVICES>().get_password(nullptr, password);
    return std::memcmp(header.lock_password, password, sizeof password) == 0 ? 9 : 5;
}

const SEARCH_RESULT* as_result(const void* item) { return static_cast<const SEARCH_RESULT*>(item); }

// Null items go last.
template <class KEY>
int compare_results(const void* a, const void* b, KEY key, bool descending)
{
    if (!a) return 1;
    if (!b) return -1;
    const auto left = key(*as_result(a)), right = key(*as_result(b));
    if (left == right) return 0;
    return (left < right) != descending ? -1 : 1;
}

}  // namespace

int filter_search_file_kind_1(const char* path) { return filter_search_file(path, 1); }
int filter_search_file_kind_2(const char* path) { return filter_search_file(path, 2); }
int filter_search_file_kind_3(const char* path) { return filter_search_file(path, 3); }
int filter_search_file_kind_4(const char* path) { return filter_search_file(path, 4); }

int compare_search_results_by_person(const void* a, const void* b)
{
    return compare_results(a, b, [](const SEARCH_RESULT& e) { return std::int32_t{e.name.staff_id}; }, false);
}

int compare_search_results_by_current_rating(const void* a, const void* b)
{
    return compare_results(a, b, [](const SEARCH_RESULT& e) { return std::int32_t{e.current_estimate}; }, true);
}

int compare_search_results_by_future_rating(const void* a, const void* b)
{
    return compare_results(a, b, [](const SEARCH_RESULT& e) { return std::int32_t{e.future_estimate}; }, true);
}
