/*
 * Keeps ranked tables of human managers' scores, one for the calendar year and one for each listed
 * league nation, and carries them between games in a scrambled, checksummed file. A score enters
 * through the year or league call, which filters out computer staff and hands over to a common
 * insert that overwrites the last place and sorts the category again. Inserting relies on a
 * category being ordered best first, since the last place is the score to beat. Loading and
 * merging decode a file into a separate table before the live one is touched. Adding or merging
 * changes memory only, so the caller has to save afterwards.
 */
#include "code/award/records/hall_of_fame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/date.h"
#include "base/langlib.h"
#include "base/os.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/human_managers.h"

namespace {

// Not owned: installing another hall neither deletes nor saves the previous one.
HALL_OF_FAME* installed_hall = nullptr;
// Null means the system time; a function set here supplies the time stamps of new entries instead.
HALL_OF_FAME_CLOCK hall_clock = nullptr;

std::int64_t wall_clock() { return hall_clock ? hall_clock() : static_cast<std::int64_t>(std::time(nullptr)); }

// The nation is held as a pointer, so its id is read when a lookup runs and not when this table is
// initialised. Each short label contains a %s that must be given an argument when formatted; the
// long labels have none.
struct CATEGORY_ROW {
    const std::int32_t* nation;
    const char* short_label;
    const char* long_label;
};

// The row number is the category number and so also the position of that category's block in the
// file. Moving a row would hand the entries already saved to another league. Row 0 is the year
// table and is the only one with a null nation.
const CATEGORY_ROW category_rows[hall_of_fame_categories] = {
    {nullptr, "Jan - Dec", "January - December"},
    {&ARGENTINA, "Argentina<%s - COMMENT - hall of fame menu>", "Argentinian League"},
    {&AUSTRALIA, "Australia<%s - COMMENT - hall of fame menu>", "Australian League"},
    {&BELGIUM, "Belgium<%s - COMMENT - hall of fame menu>", "Belgian League"},
    {&BRAZIL, "Brazil<%s - COMMENT - hall of fame menu>", "Brazilian League"},
    {&CROATIA, "Croatia<%s - COMMENT - hall of fame menu>", "Croatian League"},
    {&DENMARK, "Denmark<%s - COMMENT - hall of fame menu>", "Danish League"},
    {&ENGLAND, "England<%s - COMMENT - hall of fame menu>", "English League"},
    {&FINLAND, "Finland<%s - COMMENT - hall of fame menu>", "Finnish League"},
    {&FRANCE, "France<%s - COMMENT - hall of fame menu>", "French League"},
    {&GERMANY, "Germany<%s - COMMENT - hall of fame menu>", "German League"},
    {&GREECE, "Greece<%s - COMMENT - hall of fame menu>", "Greek League"},
    {&HOLLAND, "Holland<%s - COMMENT - hall of fame menu>", "Dutch League"},
    {&REPUBLIC_OF_IRELAND, "Republic Of Ireland<%s - COMMENT - hall of fame menu>", "Irish League"},
    {&ITALY, "Italy<%s - COMMENT - hall of fame menu>", "Italian League"},
    {&JAPAN, "Japan<%s - COMMENT - hall of fame menu>", "Japanese League"},
    {&NORTHERN_IRELAND, "Northern Ireland<%s - COMMENT - hall of fame menu>", "Northern Irish League"},
    {&NORWAY, "Norway<%s - COMMENT - hall of fame menu>", "Norwegian League"},
    {&POLAND, "Poland<%s - COMMENT - hall of fame menu>", "Polish League"},
    {&PORTUGAL, "Portugal<%s - COMMENT - hall of fame menu>", "Portuguese League"},
    {&RUSSIA, "Russia<%s - COMMENT - hall of fame menu>", "Russian League"},
    {&SCOTLAND, "Scotland<%s - COMMENT - hall of fame menu>", "Scottish League"},
    {&SPAIN, "Spain<%s - COMMENT - hall of fame menu>", "Spanish League"},
    {&SWEDEN, "Sweden<%s - COMMENT - hall of fame menu>", "Swedish League"},
    {&TURKEY, "Turkey<%s - COMMENT - hall of fame menu>", "Turkish League"},
    {&UNITED_STATES, "United States<%s - COMMENT - hall of fame menu>", "United States League"},
    {&WALES, "Wales<%s - COMMENT - hall of fame menu>", "Welsh League"},
    {&SOUTH_KOREA, "South Korea<%s - COMMENT - hall of fame menu>", "Korean League"},
};

// The scramble's 480 keys, generated once from a fixed seed (xorshift).
const std::array<std::uint32_t, 480>& scramble_keys()
{
    // Built on the first call and shared afterwards. The sequence is part of the file format: with
    // another seed, other shifts or another order of steps, files already written would no longer
    // unscramble to their checksum.
    static const std::array<std::uint32_t, 480> keys = [] {
        std::array<std::uint32_t, 480> k{};
        std::uint32_t x = 0x9E3779B9u;
        // The seed must not be zero, because xorshift never leaves a zero state and every key
        // would then be zero.
        for (std::uint32_t& v : k) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            v = x;
        }
        return k;
    }();
    return keys;
}

std::uint8_t key_byte(std::size_t i)
{
    // Each key serves four bytes, lowest byte first, and the keys repeat after 1920 bytes. For i =
    // 1925, 1925 / 4 is 481, which wraps to key 1, and 1925 % 4 is 1, so the result is bits 8 to
    // 15 of key 1.
    const std::uint32_t key = scramble_keys()[(i / 4) % 480];
    return static_cast<std::uint8_t>(key >> ((i % 4) * 8));
}

// The sum wraps modulo 2^32, the same way on writing and on reading.
std::uint32_t byte_sum(const std::uint8_t* bytes, std::size_t n)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += bytes[i];
    return sum;
}

// Writes the lowest byte first whatever the machine's own order: 0x01020304 becomes 04 03 02 01.
void put_le32(std::uint8_t* out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t get_le32(const std::uint8_t* in)
{
    std::uint32_t v = 0;
    // The cast comes before the shift because a byte of 0x80 or more shifted by 24 would not fit a
    // signed int.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return v;
}

// Every text field ends in NUL, whatever a file held.
void terminate_texts(std::vector<HALL_OF_FAME_ENTRY>& table)
{
    for (HALL_OF_FAME_ENTRY& e : table) {
        e.name[sizeof e.name - 1] = '\0';
        e.club_and_nation[sizeof e.club_and_nation - 1] = '\0';
    }
}

// Human managers occupy the last human_slot_count ids of the staff table. With 1000 staff and 16
// slots, for example, ids from 984 upwards would count as human.
bool is_human_manager(const STAFF& person)
{
    return person.id >= database_tables().staff.count - human_slot_count;
}

// Shared result of get_sorted_hall_of_fame_categories, rewritten by each call.
std::array<int, hall_of_fame_categories> sorted_categories{};
int sort_short_form = 1;

}  // namespace

void set_hall_of_fame_clock(HALL_OF_FAME_CLOCK clock) { hall_clock = clock; }
HALL_OF_FAME* get_hall_of_fame() { return installed_hall; }
void set_hall_of_fame(HALL_OF_FAME* hall) { installed_hall = hall; }

// XORs with the key byte first, then adds i * 7 modulo 256; the reverse must undo these in the
// opposite order. At i = 40 the addend is 280 - 256 = 24, so a byte 0x10 with key byte 0x30
// becomes 0x20 (32) and then 56. Going back, 56 - 24 = 32, and the XOR with 0x30 gives 0x10 again.
void scramble_hall_of_fame_body(std::uint8_t* body, std::size_t length)
{
    if (!body) return;
    for (std::size_t i = 0; i < length; ++i)
        body[i] = static_cast<std::uint8_t>((body[i] ^ key_byte(i)) + static_cast<std::uint8_t>(i * 7));
}

// Works in place and compares the sum of the plain bytes only afterwards, so on a mismatch the
// buffer has already been altered. Pass a copy if the scrambled bytes are still needed.
int unscramble_hall_of_fame_body(std::uint8_t* body, long long length, std::uint32_t checksum)
{
    if (!body || length < 0) {
        REPORT_ERROR();
        return 0;
    }
    const auto n = static_cast<std::size_t>(length);
    for (std::size_t i = 0; i < n; ++i)
        body[i] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(body[i] - static_cast<std::uint8_t>(i * 7)) ^ key_byte(i));
    return byte_sum(body, n) == checksum ? 1 : 0;
}

// Negative when a ranks ahead of b: the higher score first, then the earlier time stamp, so
// whoever reached a score first keeps the better place. A null entry ranks behind a real one.
int compare_hall_of_fame_entries(const HALL_OF_FAME_ENTRY* a, const HALL_OF_FAME_ENTRY* b)
{
    if (!a) return 1;
    if (!b) return -1;
    const std::uint32_t sa = a->score, sb = b->score;
    // Compared and not subtracted, because the difference of two unsigned scores can wrap and give
    // the wrong sign.
    if (sa != sb) return sa > sb ? -1 : 1;
    const std::int32_t ta = a->time_stamp, tb = b->time_stamp;
    if (ta != tb) return ta < tb ? -1 : 1;
    return 0;
}

HALL_OF_FAME::HALL_OF_FAME(EMPTY) : table_(static_cast<std::size_t>(hall_of_fame_categories) * hall_of_fame_places)
{
    // All zero is the empty state: a score of 0 marks a free place and a time stamp of 0 keeps it
    // out of a merge.
    std::memset(static_cast<void*>(table_.data()), 0, hall_of_fame_body_size);
}

// When the file is missing or refused the table is still empty at this point, and it is written
// out at once as a new file.
HALL_OF_FAME::HALL_OF_FAME() : HALL_OF_FAME(EMPTY{})
{
    if (load_from_disk() != 1) save_to_disk();
}

std::string HALL_OF_FAME::path() { return get_data_path("ZEV_PREFS", hall_of_fame_file_name); }

// Gives a copy, so the caller cannot disturb the ranking; out is left untouched when an index is
// out of range.
int HALL_OF_FAME::get_entry(int c, int place, HALL_OF_FAME_ENTRY& out) const
{
    if (c < 0 || c >= hall_of_fame_categories || place < 0 || place >= hall_of_fame_places) {
        REPORT_ERROR();
        return 0;
    }
    // The table is flat, category after category. With 10 places per category, place 3 of category
    // 2 would be element 23.
    out = table_[static_cast<std::size_t>(c) * hall_of_fame_places + static_cast<std::size_t>(place)];
    return 1;
}

// Free places have the lowest possible score and collect at the end. The sort is stable, so a
// newcomer put in the last place stays behind an entry with the same score and time stamp.
void HALL_OF_FAME::sort_category(int c)
{
    HALL_OF_FAME_ENTRY* first = category(c);
    std::stable_sort(first, first + hall_of_fame_places, [](const HALL_OF_FAME_ENTRY& a, const HALL_OF_FAME_ENTRY& b) {
        return compare_hall_of_fame_entries(&a, &b) < 0;
    });
}

// Returns 255 when no league category belongs to the nation; add_entry rejects that number as out
// of range.
int hall_of_fame_category_of_nation(std::int32_t nation_id)
{
    // Starts at 1 because row 0 has no nation to dereference. The test for a negative id stops a
    // nation without a valid id from matching a negative argument.
    for (int c = 1; c < hall_of_fame_categories; ++c)
        if (*category_rows[c].nation >= 0 && *category_rows[c].nation == nation_id) return c;
    return 255;
}

int HALL_OF_FAME::add_year_entry(const STAFF* person, std::uint32_t score)
{
    if (!person) {
        REPORT_ERROR();
        return 0;
    }
    // Computer staff are an expected case, so they are turned away without a report.
    if (!is_human_manager(*person)) return 0;
    return add_entry(0, person, score);
}

int HALL_OF_FAME::add_league_entry(const STAFF* person, std::int32_t nation_id, std::uint32_t score)
{
    if (!person || nation_id < 0 || nation_id >= database_tables().nations.count) {
        REPORT_ERROR();
        return 0;
    }
    if (!is_human_manager(*person)) return 0;
    return add_entry(hall_of_fame_category_of_nation(nation_id), person, score);
}

// Returns 1 only when the entry was placed. The cheap score test comes first, then the entry is
// built in full, because the duplicate test needs its name and game id.
int HALL_OF_FAME::add_entry(int c, const STAFF* person, std::uint32_t score)
{
    if (c < 0 || c >= hall_of_fame_categories || !person) {
        REPORT_ERROR();
        return 0;
    }
    HALL_OF_FAME_ENTRY* places = category(c);
    // Equalling the last place is not enough: with 500 there, 500 is refused and 501 goes on. A
    // category with a free place has 0 there, so any positive score passes.
    if (score == 0 || score <= places[hall_of_fame_places - 1].score) return 0;
    HALL_OF_FAME_ENTRY entry;
    // Clears the bytes behind the text terminators as well; the memcmp tests here and in
    // merge_entry compare whole fields and would otherwise see differences between equal names.
    std::memset(static_cast<void*>(&entry), 0, sizeof entry);
    char name[200] = {};
    get_staff_name(person, name, sizeof name, 1);
    std::snprintf(entry.name, sizeof entry.name, "%s", name);
    DATABASE_TABLES& t = database_tables();
    char club[100] = {}, side[100] = {};
    if (const CLUB* c1 = t.clubs.get(person->club)) get_club_name(c1, 0, club, sizeof club, 1, 0);
    if (const CLUB* c2 = t.clubs.get(person->national_side)) get_club_name(c2, 0, side, sizeof side, 1, 0);
    // Both names are joined as "club/side", a single one stands alone, and the fixed text is used
    // when there is neither.
    if (*club && *side) std::snprintf(entry.club_and_nation, sizeof entry.club_and_nation, "%s/%s", club, side);
    else if (*club || *side) std::snprintf(entry.club_and_nation, sizeof entry.club_and_nation, "%s", *club ? club : side);
    else format_message(entry.club_and_nation, "No Club/Nation");
    entry.time_stamp = static_cast<std::int32_t>(wall_clock());
    entry.score = score;
    entry.game_seed = game_state().unique_game_id;
    entry.game_date = game_state().today;
    // The same name in the same game with the same day and year counts as the same achievement and
    // is refused, even with a different score. The last place is left out because it is about to
    // be overwritten: a matching entry there has a lower score and is simply replaced.
    for (int p = 0; p < hall_of_fame_places - 1; ++p) {
        const HALL_OF_FAME_ENTRY& old = places[p];
        const DATE date = old.game_date;
        if (std::memcmp(old.name, entry.name, sizeof entry.name) == 0 && old.game_seed == entry.game_seed &&
            date.day == game_state().today.day && date.year == game_state().today.year)
            return 0;
    }
    places[hall_of_fame_places - 1] = entry;
    sort_category(c);
    return 1;
}

// Inserts a finished entry from another file, keeping its original time stamp and game id.
int HALL_OF_FAME::merge_entry(int c, const HALL_OF_FAME_ENTRY& entry)
{
    if (c < 0 || c >= hall_of_fame_categories) {
        REPORT_ERROR();
        return 0;
    }
    HALL_OF_FAME_ENTRY* places = category(c);
    // Merging the same file twice must not double its entries, so an identical one is refused. The
    // last place needs no comparison, since an identical entry there has an equal score and fails
    // the next test.
    for (int p = 0; p < hall_of_fame_places - 1; ++p)
        if (std::memcmp(&places[p], &entry, sizeof entry) == 0) return 0;
    if (entry.score == 0 || entry.score <= places[hall_of_fame_places - 1].score) return 0;
    places[hall_of_fame_places - 1] = entry;
    sort_category(c);
    return 1;
}

// Layout: magic number in bytes 0 to 3, version in byte 4, the scrambled table from byte 5, then
// the four-byte checksum. read_file_bytes expects exactly these offsets.
std::vector<std::uint8_t> HALL_OF_FAME::file_bytes() const
{
    std::vector<std::uint8_t> bytes(hall_of_fame_file_size);
    put_le32(bytes.data(), static_cast<std::uint32_t>(hall_of_fame_magic));
    bytes[4] = 1;
    std::uint8_t* body = bytes.data() + 5;
    // The table is scrambled in a copy: the live one stays plain whatever happens to the file.
    std::memcpy(body, table_.data(), hall_of_fame_body_size);
    // Must be taken before scrambling, because the reader checks the sum of the unscrambled bytes.
    const std::uint32_t checksum = byte_sum(body, hall_of_fame_body_size);
    scramble_hall_of_fame_body(body, hall_of_fame_body_size);
    put_le32(bytes.data() + 5 + hall_of_fame_body_size, checksum);
    return bytes;
}

// The output table is not touched until every check has passed. With report false a refusal is
// silent, which suits probing a file that may be of another kind.
bool HALL_OF_FAME::read_file_bytes(std::span<const std::uint8_t> bytes, std::vector<HALL_OF_FAME_ENTRY>& table, bool report)
{
    const auto refuse = [report](const char* why) {
        if (report) {
            debug_text("HALL_OF_FAME : %s", why);
            REPORT_ERROR();
        }
        return false;
    };
    // The length tests come before the reads they protect: five bytes for the header, then the
    // body, then the checksum.
    if (bytes.size() < 5) return refuse("short header");
    if (static_cast<std::int32_t>(get_le32(bytes.data())) != hall_of_fame_magic) return refuse("wrong magic");
    if (bytes[4] != 1) return refuse("wrong version");
    if (bytes.size() < 5 + hall_of_fame_body_size) return refuse("short body");
    if (bytes.size() < hall_of_fame_file_size) return refuse("short checksum");
    // Unscrambling works in place and the input is read-only, so it needs its own copy.
    std::vector<std::uint8_t> body(bytes.begin() + 5, bytes.begin() + 5 + static_cast<std::ptrdiff_t>(hall_of_fame_body_size));
    const std::uint32_t checksum = get_le32(bytes.data() + 5 + hall_of_fame_body_size);
    if (!unscramble_hall_of_fame_body(body.data(), static_cast<long long>(body.size()), checksum))
        return refuse("checksum mismatch");
    table.resize(static_cast<std::size_t>(hall_of_fame_categories) * hall_of_fame_places);
    std::memcpy(static_cast<void*>(table.data()), body.data(), hall_of_fame_body_size);
    terminate_texts(table);
    return true;
}

namespace {
bool read_whole_file(const char* path, std::vector<std::uint8_t>& bytes)
{
    std::FILE* f = open_file(path, "rb");
    if (!f) return false;
    // Caps the read at one byte more than a hall of fame file, however large the chosen file is.
    // The later resize to the count really read lets read_file_bytes recognise a short file.
    bytes.assign(hall_of_fame_file_size + 1, 0);
    const std::size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    bytes.resize(n);
    return true;
}
}  // namespace

// Returns 0 in two different states: a file that cannot be opened leaves the table as it was,
// while a refused one empties it.
int HALL_OF_FAME::load_from_disk()
{
    std::vector<std::uint8_t> bytes;
    if (!read_whole_file(path().c_str(), bytes)) return 0;
    std::vector<HALL_OF_FAME_ENTRY> read;
    if (!read_file_bytes(bytes, read, true)) {
        std::memset(static_cast<void*>(table_.data()), 0, hall_of_fame_body_size);
        return 0;
    }
    table_ = std::move(read);
    return 1;
}

// A failure is shown to the player in a message box and returned as 0; the table in memory stays
// intact, so saving can be tried again.
int HALL_OF_FAME::save_to_disk()
{
    const std::vector<std::uint8_t> bytes = file_bytes();
    const std::string where = path();
    if (!write_file_safely(where.c_str(), bytes.data(), bytes.size())) {
        char caption[100], text[400];
        format_message(caption, "Error saving to disk");
        format_message(text, "Unable to open the hall of fame file for writing extra data.\nPlease ensure that "
                             "'hall_of_fame.bin' is writable before saving.");
        show_message_box(caption, text);
        return 0;
    }
    return 1;
}

// With check_only set, nothing is reported or changed and the result only tells whether the file
// is readable. Otherwise 1 means the file was processed, even if none of its entries was good
// enough to be placed.
int HALL_OF_FAME::merge_file(const char* file, int check_only)
{
    if (!file) {
        if (!check_only) REPORT_ERROR();
        return 0;
    }
    std::vector<std::uint8_t> bytes;
    if (!read_whole_file(file, bytes)) {
        if (!check_only) REPORT_ERROR();
        return 0;
    }
    // The merge buffer: another file is never read into the live table.
    std::vector<HALL_OF_FAME_ENTRY> other;
    if (!read_file_bytes(bytes, other, !check_only)) return 0;
    if (check_only) return 1;
    for (int c = 0; c < hall_of_fame_categories; ++c)
        for (int p = 0; p < hall_of_fame_places; ++p) {
            const HALL_OF_FAME_ENTRY& e = other[static_cast<std::size_t>(c) * hall_of_fame_places + static_cast<std::size_t>(p)];
            // Free places have a time stamp of 0 and are passed over.
            if (e.time_stamp > 0) merge_entry(c, e);
        }
    return 1;
}

// Returns 1 for a readable hall of fame file and 2 otherwise. A hall must be installed, because
// the check runs through its merge_file; without one the answer is 2 for any file.
int check_hall_of_fame_file(const char* path)
{
    HALL_OF_FAME* hall = get_hall_of_fame();
    return hall && hall->merge_file(path, 1) == 1 ? 1 : 2;
}

// Writes a heading for each category, even an empty one, followed by a comma-separated line per
// occupied place. The names are written as they are, without quoting.
int HALL_OF_FAME::save_as_text(const char* file) const
{
    std::FILE* f = file ? open_file(file, "w") : nullptr;
    if (!f) {
        REPORT_ERROR();
        return 0;
    }
    char title[100];
    format_message(title, "Hall of Fame");
    std::fprintf(f, "%s\n\n", title);
    for (int c = 0; c < hall_of_fame_categories; ++c) {
        char label[100];
        get_hall_of_fame_category_name(c, label, sizeof label, 0);
        std::fprintf(f, "%s\n\n", label);
        for (int p = 0; p < hall_of_fame_places; ++p) {
            const HALL_OF_FAME_ENTRY& e = table_[static_cast<std::size_t>(c) * hall_of_fame_places + static_cast<std::size_t>(p)];
            if (e.score == 0) continue;
            const std::time_t stamp = static_cast<std::time_t>(e.time_stamp);
            std::tm local{};
            localtime_r(&stamp, &local);
            DATE date;
            // The C library counts years from 1900, so a tm_year of 101 is passed as 2001; its
            // month, counted from 0, is passed on unchanged.
            date.set_dmy(static_cast<std::int16_t>(local.tm_mday), static_cast<std::int8_t>(local.tm_mon),
                         static_cast<std::uint16_t>(local.tm_year + 1900), -1);
            char when[100] = {};
            date.format_short_text(when, sizeof when, 255);
            std::string place = get_ordinal_text(static_cast<std::uint32_t>(p + 1), 255);
            std::fprintf(f, "%s,%s,%s,%s,%d\n", place.c_str(), e.name, e.club_and_nation, when, static_cast<int>(e.score));
        }
        std::fprintf(f, "\n");
    }
    // The error state has to be read before fclose, after which the stream may not be used.
    const bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok ? 1 : 0;
}

// Demands room for at least 50 characters, and text is left unwritten when an argument is refused.
int get_hall_of_fame_category_name(int c, char* text, int length, int short_form)
{
    if (c < 0 || c >= hall_of_fame_categories || !text || length < 50) {
        REPORT_ERROR();
        return 0;
    }
    // The empty argument fills the %s inside the short label's comment marker.
    if (short_form) format_message(text, static_cast<std::size_t>(length), category_rows[c].short_label, "");
    else format_message(text, static_cast<std::size_t>(length), category_rows[c].long_label);
    return 1;
}

// Returns category numbers in display order. The reference is to shared storage, so a later call
// with the other label form changes the order under a caller that still holds it.
const std::array<int, hall_of_fame_categories>& get_sorted_hall_of_fame_categories(int short_form)
{
    // Starting again from numerical order makes equal labels fall in category order, whatever an
    // earlier call left behind.
    for (int c = 0; c < hall_of_fame_categories; ++c) sorted_categories[static_cast<std::size_t>(c)] = c;
    sort_short_form = short_form;
    // Labels are formatted once in advance, not at each comparison, and are indexed by category
    // number, which is what the sort passes as a and b.
    std::array<std::string, hall_of_fame_categories> labels;
    for (int c = 0; c < hall_of_fame_categories; ++c) {
        char label[100];
        get_hall_of_fame_category_name(c, label, sizeof label, sort_short_form);
        labels[static_cast<std::size_t>(c)] = label;
    }
    // Sorting starts at the second element, so the year table stays first.
    std::stable_sort(sorted_categories.begin() + 1, sorted_categories.end(), [&](int a, int b) {
        return compare_localised_text(labels[static_cast<std::size_t>(a)].c_str(), labels[static_cast<std::size_t>(b)].c_str(), 1) < 0;
    });
    return sorted_categories;
}
