/*
 * Turns the general state of a running game into one member of the save and back. Writing joins
 * the database's GAME_STATE, the session and a fresh summary into a single run of bytes: version,
 * summary, fixed fields, staff records, club tables. Loading has two steps: parse_general_data
 * checks the bytes against the loaded database and fills a GENERAL_DATA, and take_general_data
 * then moves that into the game, so a refused save leaves the running values alone. Older versions
 * have shorter parts, and general_data_size gives the exact length the parser insists on. The
 * transfer rules travel in a small member of their own.
 */
#include "code/shell/general_data.h"

#include <cstdlib>
#include <cstring>

#include "base/langlib.h"
#include "base/report.h"
#include "base/zip_archive.h"
#include "base/zip_file.h"
#include "code/database/names/nationality.h"
#include "code/database/national_sides.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "platform/little_endian.h"
#include "code/services/competitions.h"
#include "code/services/service_slot.h"
#include "code/shell/game_session.h"
#include "code/shell/shell_reports.h"

namespace {

constexpr std::size_t staff_record_size = sizeof(STAFF_RUNTIME_RECORD);
constexpr std::size_t club_record_size = sizeof(CLUB_RUNTIME);
constexpr std::size_t summary_name_length = 59;

// Clears the whole field first and copies at most N - 1 characters, so the text keeps its end and
// no old bytes stay behind it.
template <std::size_t N>
void put_text(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text, strnlen(text, N - 1));
}

template <std::size_t N>
bool terminated(const char (&field)[N])
{
    return strnlen(field, N) < N;
}

// Adds a nation's short name to a list, the first plainly and each further one through the list format;
// a name that would not fit whole is left out.
void add_nation(char (&list)[1000], const NATION& nation)
{
    char name[sizeof nation.short_name + 1] = {};
    std::memcpy(name, nation.short_name, sizeof nation.short_name);
    char piece[200];
    if (list[0]) format_message(piece, ", <%s - Nation Name(e.g.England)>", name);
    else std::snprintf(piece, sizeof piece, "%s", name);
    const std::size_t used = std::strlen(list);
    const std::size_t n = std::strlen(piece);
    // The strict comparison keeps a byte for the end: with 990 characters used, a piece of 9 fits
    // and one of 10 is left out. A shorter name later on may still get in.
    if (used + n < sizeof list) std::memcpy(list + used, piece, n + 1);
}

void fill_nation_list(char (&list)[1000], std::uint8_t flag)
{
    std::memset(list, 0, sizeof list);
    const KEY_NATION_SERVICES& entries = service<KEY_NATION_SERVICES>();
    const DATABASE_TABLES& tables = database_tables();
    for (int entry = 0; entry < entries.key_nation_count(); ++entry) {
        const NATION* nation = tables.nations.get(entries.entry_nation(entry));
        // The flag is a bit mask, 2 for the foreground list and 1 for the background list; a
        // nation with both bits stands in both.
        if (nation && (nation->selection_flags & flag)) add_nation(list, *nation);
    }
}

std::string short_name_of(const CLUB* club)
{
    if (!club) return {};
    // The length is bounded by the field, so a name that fills it without an end is still read
    // correctly.
    return std::string(club->short_name, strnlen(club->short_name, sizeof club->short_name));
}

// Days count from 0 within the year: 364 is the last day of an ordinary year, and 365 passes only
// in a leap year.
bool date_sound(const DATE& date)
{
    return date.day >= 0 && date.day < 365 + (is_leap_year(date.year) ? 1 : 0);
}

// A stored date takes 8 bytes: day in 2, year in 2, leap in 4. put_date writes the same layout, so
// the two must change together.
DATE read_date(const std::uint8_t* p)
{
    DATE date;
    date.day = load_le<std::int16_t>(p);
    date.year = load_le<std::uint16_t>(p + 2);
    date.leap = load_le<std::int32_t>(p + 4);
    return date;
}

void put_date(std::vector<std::uint8_t>& out, const DATE& date)
{
    std::uint8_t bytes[8];
    store_le<std::int16_t>(bytes, date.day);
    store_le<std::uint16_t>(bytes + 2, date.year);
    store_le<std::int32_t>(bytes + 4, date.leap);
    out.insert(out.end(), bytes, bytes + 8);
}

}  // namespace

// Besides filling the summary this moves the session's playing time on, so a call has an effect on
// the game even if the summary is thrown away.
void fill_save_file_summary(SAVE_FILE_SUMMARY& summary)
{
    // The struct goes into the save byte for byte, so its unused text and any padding are zeroed
    // as well.
    std::memset(&summary, 0, sizeof summary);
    fill_nation_list(summary.foreground_nations, 2);
    fill_nation_list(summary.background_nations, 1);
    put_text(summary.version, get_version_string());

    DATABASE_TABLES& tables = database_tables();
    for (int entry = 0; entry < 16; ++entry) {
        SUMMARY_SLOT& slot = summary.slots[entry];
        // Entries run backwards from the end of the staff table: with 1000 people entry 0 is id
        // 999 and entry 15 is id 984. That is the reverse of human_slot_of, which counts the same
        // people upwards.
        const STAFF* person = tables.staff.count >= 16 ? tables.staff.get(tables.staff.count - 1 - entry) : nullptr;
        // The entry stays zeroed, which reads back as empty texts.
        if (!person || person->kind != 1) continue;
        char name[128];
        if (get_staff_name(person, name, static_cast<std::int16_t>(sizeof name), 1)) {
            name[summary_name_length] = '\0';
            put_text(slot.name, name);
        }
        const std::string club = short_name_of(tables.clubs.get(person->club));
        const std::string side = short_name_of(tables.clubs.get(person->national_side));
        char text[256] = {};
        // Both names are joined through the translated format; with one missing the other stands
        // alone, and with neither the text is empty.
        if (!club.empty() && !side.empty())
            format_message(text, "<%s - Club Name(e.g.Everton)> / <%s - Club Name(e.g.England)>", club.c_str(), side.c_str());
        else
            std::snprintf(text, sizeof text, "%s", club.empty() ? side.c_str() : club.c_str());
        text[summary_name_length] = '\0';
        put_text(slot.club_and_nation, text);
    }
    summary.today = game_state().today;

    GAME_SESSION& session = game_session();
    const std::int64_t now = wall_clock_seconds();
    // Adds the time since the mark and then moves the mark, so no second counts twice: with the
    // mark at 1000, a save at 1600 adds 600 and another at 1700 adds 100.
    session.playing_time_seconds += static_cast<std::int32_t>(now - session.playing_time_mark);
    session.playing_time_mark = now;
    summary.playing_time_seconds = session.playing_time_seconds;
    summary.save_time = static_cast<std::int32_t>(now);
}

// The exact length in bytes of the general data of a version, for the given numbers of people and
// clubs. A version out of range or a negative count gives 0, which no member long enough to be
// parsed can equal.
std::size_t general_data_size(std::int32_t version, std::int64_t staff, std::int64_t clubs)
{
    if (version < saved_game_version::oldest || version > saved_game_version::current || staff < 0 || clubs < 0) return 0;
    // The fixed size includes the full summary, so that is taken out first and the form that the
    // version really has is put back: full, four bytes shorter, or none.
    std::size_t size = general_data_fixed_size - sizeof(SAVE_FILE_SUMMARY);
    if (version >= saved_game_version::full_summary) size += sizeof(SAVE_FILE_SUMMARY);
    else if (version >= saved_game_version::short_summary) size += sizeof(SAVE_FILE_SUMMARY) - 4;
    const std::size_t record = version >= saved_game_version::staff_runtime_79   ? staff_record_size
                               : version >= saved_game_version::staff_runtime_39 ? 39
                                                                                 : 38;
    size += record * static_cast<std::size_t>(staff);
    // The 4 is the club's entry in the reputation order, stored as a separate table after the club
    // records.
    if (version >= saved_game_version::club_runtime) size += (club_record_size + 4) * static_cast<std::size_t>(clubs);
    return size;
}

// Reads an old record of 38 or 39 bytes. Bytes 0 to 12 are taken from both, byte 13 only from the
// longer one; linked_person is not filled from the old bytes.
STAFF_RUNTIME_RECORD convert_staff_runtime_record(const std::uint8_t* old, std::size_t size)
{
    STAFF_RUNTIME_RECORD record;
    record.main_contract = load_le<std::int32_t>(old);
    record.loan_contract = load_le<std::int32_t>(old + 4);
    record.playing_time = static_cast<std::int8_t>(old[8]);
    record.counter = old[9];
    record.discontent = old[10];
    record.flags = old[11];
    // The shorter record keeps one flag bit here and the longer one two: a byte of 0x07 becomes
    // 0x01 or 0x03.
    record.more_flags = static_cast<std::uint8_t>(old[12] & (size >= 39 ? 0x3 : 0x1));
    record.value = size >= 39 ? old[13] : 0;
    return record;
}

std::int32_t general_data_version(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < 4) return 0;
    // Saves are written with the version negated, and either sign is accepted here. Widening to 64
    // bits first keeps the lowest 32-bit value from overflowing when its sign is dropped.
    const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(load_le<std::int32_t>(bytes.data())));
    return magnitude >= saved_game_version::oldest && magnitude <= saved_game_version::current
               ? static_cast<std::int32_t>(magnitude)
               : 0;
}

// Checks the bytes and fills data without touching the running game; the database must already be
// loaded, since its counts are the measure. On false, failure holds the reason and data may be
// partly filled, so it must not be passed on to take_general_data.
bool parse_general_data(const std::vector<std::uint8_t>& bytes, std::int32_t staff, std::int32_t clubs,
                        GENERAL_DATA& data, std::string& failure)
{
    data = GENERAL_DATA{};
    if (bytes.size() < 4) {
        failure = "load_game_data(): unable to read in the save_game_version id";
        return false;
    }
    data.version = general_data_version(bytes);
    if (!data.version) {
        failure = "load_game_data(): the save_game_version id is not one this game reads";
        return false;
    }
    data.summary_size = data.version >= saved_game_version::full_summary    ? sizeof(SAVE_FILE_SUMMARY)
                        : data.version >= saved_game_version::short_summary ? sizeof(SAVE_FILE_SUMMARY) - 4
                                                                            : 0;
    // Besides the summary these are 51 bytes: 4 for the version and the 47 that are read below
    // before the staff records.
    const std::size_t head = 4 + data.summary_size + 4 + 1 + 8 + 8 + 1 + 8 + 1 + 4 + 4 + 4 + 4;
    if (bytes.size() < head) {
        failure = "load_game_data(): unable to read in staff runtime data counter";
        return false;
    }
    const std::uint8_t* p = bytes.data() + 4;
    // The shorter summary leaves the last four bytes of the struct at their initial value; with no
    // summary nothing is copied.
    std::memcpy(&data.summary, p, data.summary_size);
    p += data.summary_size;
    // A text without its end is refused, because whoever reads it as a C string would run past the
    // field.
    if (data.summary_size && (!terminated(data.summary.foreground_nations) || !terminated(data.summary.background_nations) ||
                              !terminated(data.summary.version))) {
        failure = "load_game_data(): the save game summary has a text without its end";
        return false;
    }
    for (const SUMMARY_SLOT& slot : data.summary.slots)
        if (data.summary_size && (!terminated(slot.name) || !terminated(slot.club_and_nation))) {
            failure = "load_game_data(): the save game summary has a text without its end";
            return false;
        }
    // The offsets follow the order in which write_general_data adds its fields. A field put in
    // there shifts the later offsets here, and the head, the step of 47 and the fixed size must
    // change with it.
    data.unique_game_id = load_le<std::int32_t>(p);
    data.database_size = p[4];
    data.start_date = read_date(p + 5);
    data.date = read_date(p + 13);
    data.time_of_day = p[21];
    data.last_date = read_date(p + 22);
    data.last_time_of_day = p[30];
    data.leagues_selected = load_le<std::int32_t>(p + 31);
    data.foreground_leagues_selected = load_le<std::int32_t>(p + 35);
    data.default_nation = load_le<std::int32_t>(p + 39);
    const std::int32_t n = load_le<std::int32_t>(p + 43);
    p += 47;

    // Records are taken by position, record i for index i, so the count must agree exactly with
    // the loaded staff table.
    if (n != staff) {
        failure = "load_game_data(): " + std::to_string(n) + " staff runtime records for " + std::to_string(staff) + " people";
        return false;
    }
    // This exact match is what bounds the loops below, which step through the staff and club
    // tables without testing the length again.
    if (bytes.size() != general_data_size(data.version, n, clubs)) {
        failure = "load_game_data(): general data of " + std::to_string(bytes.size()) + " bytes does not fit the database";
        return false;
    }
    if (data.database_size != database_size_normal && data.database_size != database_size_minimum &&
        data.database_size != database_size_maximum) {
        failure = "load_game_data(): unable to read in the database size";
        return false;
    }
    // A part of day is 0, 1 or 2; both the current one and the last processed one are held to
    // that.
    if (!date_sound(data.start_date) || !date_sound(data.date) || !date_sound(data.last_date) || data.time_of_day > 2 ||
        data.last_time_of_day > 2) {
        failure = "load_game_data(): unable to read in the date";
        return false;
    }
    if (data.default_nation < -1 || data.default_nation >= database_tables().nations.count) {
        failure = "load_game_data(): unable to read in the default nation id";
        return false;
    }

    const std::size_t record = data.version >= saved_game_version::staff_runtime_79   ? staff_record_size
                               : data.version >= saved_game_version::staff_runtime_39 ? 39
                                                                                      : 38;
    data.staff.resize(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i, p += record) {
        STAFF_RUNTIME_RECORD& r = data.staff[static_cast<std::size_t>(i)];
        if (record == staff_record_size) std::memcpy(&r, p, staff_record_size);
        else r = convert_staff_runtime_record(p, record);
        // Saves older than runtime_bit_7 have the top bit cleared: 0x85 becomes 0x05.
        if (data.version < saved_game_version::runtime_bit_7) r.flags = static_cast<std::uint8_t>(r.flags & 0x7F);
        for (int slot = 0; slot < 5; ++slot) {
            const std::int32_t linked = r.linked_person[slot];
            // A link is -1 for none or an index into the same staff table; a single bad one
            // refuses the whole save.
            if (linked < -1 || linked >= n) {
                failure = "load_game_data(): unable to read in staff runtime data";
                return false;
            }
        }
    }
    data.club_tables_stored = data.version >= saved_game_version::club_runtime;
    if (data.club_tables_stored) {
        data.clubs.resize(static_cast<std::size_t>(clubs));
        if (clubs > 0) std::memcpy(data.clubs.data(), p, club_record_size * static_cast<std::size_t>(clubs));
        p += club_record_size * static_cast<std::size_t>(clubs);
        data.club_rep_table.resize(static_cast<std::size_t>(clubs));
        for (std::int32_t i = 0; i < clubs; ++i, p += 4) {
            const std::int32_t club = load_le<std::int32_t>(p);
            // The entries are club indexes, so one outside the table is refused before it can be
            // used to look up a club.
            if (club < 0 || club >= clubs) {
                failure = "load_game_data(): unable to read in club runtime data";
                return false;
            }
            data.club_rep_table[static_cast<std::size_t>(i)] = club;
        }
    }
    return true;
}

// Moves parsed data into the session and the game state and leaves data spent. It makes no checks
// of its own, so it relies on parse_general_data having returned true for the database now loaded.
void take_general_data(GENERAL_DATA&& data)
{
    GAME_SESSION& session = game_session();
    GAME_STATE& state = game_state();
    // Kept negated, in the form the save itself uses: version 30 would be held as -30.
    session.save_game_version = -data.version;
    // A save without a summary carries no playing time, so the session's count is left as it is.
    if (data.summary_size) session.playing_time_seconds = data.summary.playing_time_seconds;
    state.unique_game_id = data.unique_game_id;
    state.database_size = data.database_size;
    state.game_start_date = data.start_date;
    state.today = data.date;
    state.time_of_day = data.time_of_day;
    // After the date: an unattended run's clock follows the game's date.
    session.playing_time_mark = wall_clock_seconds();
    session.last_processed_date = data.last_date;
    session.last_processed_time_of_day = data.last_time_of_day;
    session.leagues_selected = data.leagues_selected;
    session.foreground_leagues_selected = data.foreground_leagues_selected;
    session.default_nation = data.default_nation;
    state.staff_runtime = std::move(data.staff);
    if (data.club_tables_stored) {
        state.club_runtime = std::move(data.clubs);
        state.clubs_by_reputation = std::move(data.club_rep_table);
    } else {
        // Older saves have no club tables: each club of the loaded database gets a default record,
        // and the order by reputation is not taken from the save.
        state.club_runtime.assign(static_cast<std::size_t>(database_tables().clubs.count), CLUB_RUNTIME{});
        sort_club_id_list(1);
    }
}

// Builds the whole member in memory and writes it in one go, so a refusal on the way leaves the
// archive without a partial member. The result is empty on success and otherwise the reason.
std::string write_general_data(ZIP_ARCHIVE& archive)
{
    const GAME_SESSION& session = game_session();
    const GAME_STATE& state = game_state();
    const DATABASE_TABLES& tables = database_tables();

    struct FIELD {
        std::vector<std::uint8_t> bytes;
    };
    std::vector<FIELD> fields;
    auto add = [&](std::vector<std::uint8_t> bytes, const char*) { fields.push_back({std::move(bytes)}); };
    auto int32 = [](std::int32_t v) {
        std::vector<std::uint8_t> b(4);
        store_le(b.data(), v);
        return b;
    };
    auto date = [](const DATE& d) {
        std::vector<std::uint8_t> b;
        put_date(b, d);
        return b;
    };
    SAVE_FILE_SUMMARY summary;
    // Moves the playing time on before the session's other fields are stored, so the saved count
    // reaches up to this moment.
    fill_save_file_summary(summary);
    add(int32(-saved_game_version::current), "save_game_data(): unable to write out the save_game_version id");
    add(std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(&summary),
                                  reinterpret_cast<const std::uint8_t*>(&summary) + sizeof summary),
        "save_game_data(): unable to write out the save game summary");
    add(int32(state.unique_game_id), "save_game_data(): unable to write out the unique game id");
    add({state.database_size}, "save_game_data(): unable to write out the database size");
    add(date(state.game_start_date), "save_game_data(): unable to write out the date");
    add(date(state.today), "save_game_data(): unable to write out the date");
    add({state.time_of_day}, "save_game_data(): unable to write out the time of day");
    add(date(session.last_processed_date), "save_game_data(): unable to write out the last date");
    add({session.last_processed_time_of_day}, "save_game_data(): unable to write out the last time of day");
    add(int32(session.leagues_selected), "save_game_data(): unable to write out the number of leagues selected");
    add(int32(session.foreground_leagues_selected),
        "save_game_data(): unable to write out the number of foreground leagues selected");
    add(int32(session.default_nation), "save_game_data(): unable to write out the default nation id");
    // The parser compares this count with the staff table at loading; the clubs have no count of
    // their own in the save.
    add(int32(static_cast<std::int32_t>(state.staff_runtime.size())),
        "save_game_data(): unable to write staff runtime data counter");

    std::vector<std::uint8_t> out;
    for (const FIELD& field : fields) out.insert(out.end(), field.bytes.begin(), field.bytes.end());
    // The runtime tables follow whole.
    const auto add_table = [&](const void* data, std::size_t size, std::size_t count) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        if (count > 0) out.insert(out.end(), bytes, bytes + size * count);
    };
    add_table(state.staff_runtime.data(), staff_record_size, state.staff_runtime.size());
    const std::size_t clubs = static_cast<std::size_t>(std::max(tables.clubs.count, 0));
    // With no stored club count, the loader works the length out from the database. Tables of
    // another size would give a save that it refuses, so they are stopped here.
    if (state.club_runtime.size() != clubs || state.clubs_by_reputation.size() != clubs)
        return "save_game_data(): the club runtime tables do not match the club table";
    add_table(state.club_runtime.data(), club_record_size, clubs);
    std::vector<std::uint8_t> rep(clubs * 4);
    for (std::size_t i = 0; i < clubs; ++i) store_le(rep.data() + 4 * i, state.clubs_by_reputation[i]);
    add_table(rep.data(), 4, clubs);
    if (!archive.write_member(general_data_member, out, "write_general_data"))
        return "save_game_data(): unable to write out the general data file";
    return {};
}

// Gives false when the archive cannot be opened or the member cannot be read; bytes is emptied
// first, so nothing from an earlier call remains.
bool read_member_bytes(const char* archive_path, const char* member_name, std::size_t limit, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    const std::unique_ptr<ZIP_ARCHIVE> archive = ZIP_ARCHIVE::open_for_reading(archive_path);
    return archive && archive->read_member(member_name, limit, bytes);
}

// Gives 1 when the version text in the save's summary equals this program's own. Just the start of
// the member is read, so the rest of the save is not checked here; a null path is reported like a
// file that cannot be opened.
int valid_saved_game_version(const char* path)
{
    ZIP_FILE* member = path ? zopen(path, general_data_member, zip_mode_read, 0, 0) : nullptr;
    if (!member) {
        show_load_error(__FILE__, __LINE__, "valid_saved_game_version() : unable to open the general data file");
        return 0;
    }
    std::int32_t id = 0;
    if (zread(&id, 4, 1, member) != 1) {
        zclose(&member);
        show_load_error(__FILE__, __LINE__, "valid_saved_game_version(): unable to read in the save_game_version id");
        return 0;
    }
    const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(id));
    // The version text lies inside the summary, so the shorter form serves as well; asking for the
    // full size would take in bytes that belong to the fields after it.
    const std::size_t size = magnitude < saved_game_version::full_summary ? sizeof(SAVE_FILE_SUMMARY) - 4 : sizeof(SAVE_FILE_SUMMARY);
    SAVE_FILE_SUMMARY summary{};
    const bool read = zread(&summary, size, 1, member) == 1;
    zclose(&member);
    if (!read) {
        show_load_error(__FILE__, __LINE__, "valid_saved_game_version(): unable to read in the save game summary");
        return 0;
    }
    // Zero-filled to the field's width as put_text does it, so that comparing the whole field does
    // not fail on bytes behind the text.
    char own[sizeof summary.version] = {};
    std::memcpy(own, get_version_string(), strnlen(get_version_string(), sizeof own - 1));
    return std::memcmp(summary.version, own, sizeof own) == 0 ? 1 : 0;
}

// Gives 1 for an archive of the quick start kind written by the same program version, and 2 for
// everything else, a null path included.
int check_quick_start_file(const char* path)
{
    if (!path) {
        REPORT_ERROR();
        return 2;
    }
    return get_zip_kind(path) == zip_kind_quick_start && valid_saved_game_version(path) ? 1 : 2;
}

int save_transfer_rules_member(ZIP_ARCHIVE& archive)
{
    const GAME_SESSION& session = game_session();
    const std::uint8_t bytes[2] = {session.transfer_system_changed, session.transfer_rules_code};
    return write_saved_game_member(archive, transfer_rules_member, bytes, sizeof bytes, "save_transfer_rules_member");
}

int load_transfer_rules_member(ZIP_ARCHIVE& archive)
{
    std::vector<std::uint8_t> bytes;
    // The member must be exactly two bytes with 0 or 1 in the first; otherwise the session and the
    // database's flag stay as they were.
    if (!archive.read_member(transfer_rules_member, 16, bytes) || bytes.size() != 2 || bytes[0] > 1) {
        REPORT_ERROR();
        return 0;
    }
    GAME_SESSION& session = game_session();
    session.transfer_system_changed = bytes[0];
    // Once the change has happened the code is 5 whatever the second byte says: 1 and 10 give 5,
    // while 0 and 10 give 10.
    session.transfer_rules_code = bytes[0] == 1 ? 5 : bytes[1];
    // The database keeps a flag of its own for the new rules, which has to agree with the
    // session's.
    new_fifa_rules_flag = session.transfer_system_changed;
    return 1;
}
