// The retirements manager's lists, their order, the nation club lists and retire.dat.
#include "code/people/player_regen.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "base/random.h"
#include "base/report.h"
#include "base/state_stream.h"
#include "base/zip_file.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/people/player_stats.h"

namespace {

// 16 MiB, the largest retire.dat that load_from_disk accepts.
constexpr std::size_t largest_member = 16u << 20;
// 1,048,576 entries, the limit handed to the stream for each of the four lists.
constexpr std::size_t most_entries = 1u << 20;

const DATE& today() { return game_state().today; }

// A retirement entry's effective date: its announcement while that is today or later, else its retirement.
DATE effective_date(const RETIREMENT_ENTRY& e)
{
    // The key can jump as days pass. With announcement on day 100 and retirement on day 180, it is
    // day 100 up to and including that day and day 180 from day 101 on, so a list sorted yesterday
    // may be out of order today.
    const DATE announcement = e.announcement;
    return announcement < today() ? static_cast<DATE>(e.retirement) : announcement;
}

template <class T>
int three_way(const T& a, const T& b)
{
    // Uses nothing but <, so there is no subtraction that could overflow.
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

// Orders by year, day and then person id, with a null entry first; leap_year takes no part. On one
// date, person 12 comes before person 40.
int compare_retirement_entries(const RETIREMENT_ENTRY* a, const RETIREMENT_ENTRY* b)
{
    if (!a) return -1;
    if (!b) return 1;
    const DATE da = effective_date(*a), db = effective_date(*b);
    if (const int c = three_way(da.year, db.year)) return c;
    if (const int c = three_way(da.day, db.day)) return c;
    const std::int32_t pa = a->person, pb = b->person;
    return three_way(pa, pb);
}

// The same order by due date. Unlike the retirement order it does not depend on today.
int compare_regen_entries(const REGEN_ENTRY* a, const REGEN_ENTRY* b)
{
    if (!a) return -1;
    if (!b) return 1;
    const DATE da = a->due, db = b->due;
    if (const int c = three_way(da.year, db.year)) return c;
    if (const int c = three_way(da.day, db.day)) return c;
    const std::int32_t pa = a->person, pb = b->person;
    return three_way(pa, pb);
}

// The state is held in bits 4 and 5 of the person's runtime flags: 0x25 gives 2. An id outside the
// runtime table reads as 0.
int get_retirement_state(std::int32_t person)
{
    const std::vector<STAFF_RUNTIME_RECORD>& runtime = game_state().staff_runtime;
    if (person < 0 || static_cast<std::size_t>(person) >= runtime.size()) return 0;
    return (runtime[static_cast<std::size_t>(person)].flags >> 4) & 0x3;
}

void set_retirement_state(std::int32_t person, int state)
{
    std::vector<STAFF_RUNTIME_RECORD>& runtime = game_state().staff_runtime;
    if (person < 0 || static_cast<std::size_t>(person) >= runtime.size()) return;
    std::uint8_t& flags = runtime[static_cast<std::size_t>(person)].flags;
    // Clears the two state bits and leaves the other six alone: 0x25 with state 1 becomes 0x15.
    // The mask keeps an oversized state from spilling into the neighbouring bits, so 5 is stored
    // as 1.
    flags = static_cast<std::uint8_t>((flags & ~0x30) | ((state & 0x3) << 4));
}

bool is_basque_rule_club(std::int32_t id)
{
    // The sign test keeps "no club" from matching, whatever the named indexes hold.
    return id >= 0 && (id == ATHLETIC_CLUB_DE_BILBAO || id == ATHLETIC_CLUB_DE_BILBAO_B || id == REAL_SOCIEDAD_C_F_ ||
                       id == REAL_SOCIEDAD_C_F__B || id == C_D__ALAVES);
}

PLAYER_REGEN& get_player_regen()
{
    // One object, built on the first call and kept for the life of the program, so a new game has
    // to empty it through reset.
    static PLAYER_REGEN regen;
    return regen;
}

// Empties the manager's own lists and counts. The state bits in the staff runtime records are not
// touched.
void PLAYER_REGEN::reset()
{
    nation_clubs_.clear();
    clubs_of_nation_.clear();
    retirements_.clear();
    regens_.clear();
    free_non_players_.clear();
    free_players_.clear();
    retired_count_ = 0;
    regen_count_ = 0;
}

void PLAYER_REGEN::new_game()
{
    // Must come first: the steps below add to the lists, and entries of an earlier game would stay
    // among them.
    reset();
    build_nation_club_lists();
    build_first_retirements();
    // The last ten coaching records of the table are free; one that a person of the database holds stays his.
    const DATABASE_TABLES& t = database_tables();
    // With 500 coaching records the last ten are 490 to 499. A record that a person holds must
    // stay off the free list, a rule that check() tests.
    std::set<std::int32_t> held;
    for (const STAFF& s : t.staff.counted())
        if (s.non_player >= t.non_players.count - 10) held.insert(std::int32_t{s.non_player});
    // Walks down from the top, so the highest free record is queued first; i >= 0 covers a table
    // with fewer than ten records. Nation and reservation are left open as -1.
    for (std::int32_t i = t.non_players.count - 1; i >= 0 && i >= t.non_players.count - 10; --i)
        if (!held.count(i)) add_free_non_player_record(i, -1, -1);
}

void PLAYER_REGEN::build_nation_club_lists()
{
    const DATABASE_TABLES& t = database_tables();
    // One list for each nation, indexed by nation id. assign also drops the lists of an earlier
    // call, so building twice does not double the clubs.
    nation_clubs_.assign(static_cast<std::size_t>(std::max<std::int32_t>(0, t.nations.count)), {});
    for (const CLUB& club : t.clubs.counted()) {
        if (is_national_team(&club)) continue;
        const NATION* nation = t.nations.get(club.nation);
        if (!nation || nation->continent < 0) continue;
        if (club.id == MLS_ALL_STARS_EAST || club.id == MLS_ALL_STARS_WEST) continue;
        if (club.division < 0) continue;
        // In a nation with selection flags, only clubs of reputation 2 or lower are listed.
        if (nation->selection_flags != 0 && club.reputation > 2) continue;
        nation_clubs_[static_cast<std::size_t>(club.nation)].push_back(std::int32_t{club.id});
    }
}

// ---- queries ------------------------------------------------------------------------------------------------

int PLAYER_REGEN::get_retirement_status(const STAFF& person) const { return get_retirement_state(person.id); }
// Both classes answer from the state bits of the runtime record; the retirements list is not
// consulted.
int PLAYER_STATS::get_retirement_status(const STAFF& person) const { return get_retirement_state(person.id); }

// With injury set, looks for an injury retirement, announced or not; otherwise for an announced
// entry of whatever kind. The pointer leads into the list itself, so do not keep it across an
// append, a removal or a sort.
const RETIREMENT_ENTRY* PLAYER_REGEN::find_retirement(std::int32_t person, bool injury) const
{
    for (const RETIREMENT_ENTRY& e : retirements_.items()) {
        if (e.person != person) continue;
        if (injury ? e.kind == retire_injury : e.announced != 0) return &e;
    }
    return nullptr;
}

bool PLAYER_REGEN::is_retiring(const STAFF* person) const
{
    // Unlike find_retirement, this counts an entry of any kind, announced or not.
    if (!person) return false;
    const std::int32_t id = person->id;
    return std::any_of(retirements_.items().begin(), retirements_.items().end(),
                       [id](const RETIREMENT_ENTRY& e) { return e.person == id; });
}

// ---- list operations ----------------------------------------------------------------------------------------

void PLAYER_REGEN::add_retirement(const RETIREMENT_ENTRY& entry)
{
    // Clearing leap_year makes stored entries alike whatever the caller's dates carried. The entry
    // goes to the end, unsorted and without a look for an earlier one; a caller must remove that
    // first, since a person may have one entry.
    RETIREMENT_ENTRY copy = entry;
    copy.announcement.leap_year = 0;
    copy.retirement.leap_year = 0;
    retirements_.append(copy);
}

void PLAYER_REGEN::remove_retirement(std::int32_t person)
{
    // By person id: the list's order depends on today, so a bisection could miss the entry.
    const std::span<RETIREMENT_ENTRY> list = retirements_.items();
    // Stops at the first match, which is enough with one entry a person, and leaves at once
    // because the erase changes the list being walked.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].person == person) {
            retirements_.erase_at(static_cast<std::int32_t>(i));
            return;
        }
}

void PLAYER_REGEN::sort_retirements()
{
    // The comparison's keys (effective date, person) are worked out once an entry and put in order with the
    // entries' places. No two keys alike, that is the one order of the comparison, however it is reached; with a
    // key repeated (a person listed twice for one day) or out of order, the entries go through the comparison's
    // own sort, whose order of such twins is its own.
    const std::span<RETIREMENT_ENTRY> list = retirements_.items();
    // The field at remembers where the entry stood in the list before sorting.
    struct KEYED {
        std::uint16_t year;
        std::int16_t day;
        std::int32_t person;
        std::size_t at;
    };
    // Has to agree with compare_retirement_entries on the order of keys; otherwise the fast path
    // and the fallback would leave different lists.
    const auto before = [](const KEYED& a, const KEYED& b) {
        if (a.year != b.year) return a.year < b.year;
        if (a.day != b.day) return a.day < b.day;
        return a.person < b.person;
    };
    std::vector<KEYED> keys;
    keys.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const DATE date = effective_date(list[i]);
        const std::int32_t person = list[i].person;
        keys.push_back({date.year, date.day, person, i});
    }
    // Yesterday's order mostly holds: only the part after the longest ordered start is sorted and merged in
    // (with no key repeated, the same one order).
    const auto ordered_end = std::is_sorted_until(keys.begin(), keys.end(), before);
    // Keys for days 5, 8, 12, 9, 20 have the ordered start 5, 8, 12; the rest, 9 and 20, is sorted
    // and merged in to give 5, 8, 9, 12, 20.
    if (ordered_end != keys.end()) {
        std::sort(ordered_end, keys.end(), before);
        std::inplace_merge(keys.begin(), ordered_end, keys.end(), before);
    }
    bool in_place = true;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        // In a sorted run, a key that is not before its successor equals it, so this is the test
        // for twins. The list has not been changed yet, and the fallback sort starts from its
        // original order.
        if (k > 0 && !before(keys[k - 1], keys[k])) {
            std::sort(list.begin(), list.end(), [](const RETIREMENT_ENTRY& a, const RETIREMENT_ENTRY& b) {
                return compare_retirement_entries(&a, &b) < 0;
            });
            return;
        }
        if (keys[k].at != k) in_place = false;
    }
    // No entry moved, so the copy below is spared.
    if (in_place) return;
    // The copy is needed because writing in place would overwrite entries still to be read: to
    // swap two, list[0] = list[1] would already have lost the first.
    const std::vector<RETIREMENT_ENTRY> unsorted(list.begin(), list.end());
    for (std::size_t k = 0; k < keys.size(); ++k) list[k] = unsorted[keys[k].at];
}

void PLAYER_REGEN::add_injury_retirement(const STAFF& person, int days)
{
    // Replaces whatever retirement the person already had, which keeps him to one entry.
    remove_retirement(person.id);
    RETIREMENT_ENTRY e{};
    e.person = person.id;
    e.club = person.club;
    // Draws from half the given days and adds one: 90 days means a draw over 45. The max keeps a
    // negative count from reaching the draw.
    const DATE when = today().add_days(static_cast<std::int16_t>(random_number(std::max(0, days / 2)) + 1));
    // With both dates equal, the effective date does not change when the day passes.
    e.announcement = when;
    e.retirement = when;
    e.kind = retire_injury;
    // Left unannounced, so find_retirement returns it only when asked for an injury.
    e.announced = 0;
    add_retirement(e);
}

namespace {

std::int32_t random_nation_id()
{
    const std::int32_t n = database_tables().nations.count;
    return n > 0 ? random_number(n) : -1;
}

}  // namespace

void PLAYER_REGEN::add_regen(std::int32_t person, DATE due)
{
    DATABASE_TABLES& t = database_tables();
    // An id outside the staff table and an empty lookup end the same way: reported, with no list
    // changed.
    STAFF* s = person >= 0 && person < t.staff.count ? t.staff.get(person) : nullptr;
    if (!s) {
        debug_text("PLAYER_REGEN::add_regen: no person %ld", static_cast<long>(person));
        REPORT_ERROR();
        return;
    }
    REGEN_ENTRY e{};
    e.person = person;
    e.due = due;
    e.due.leap_year = 0;
    regens_.append(e);
    // A free record has no holder: the person lets go of the records that enter the free lists.
    const std::int32_t nation = s->nation >= 0 ? s->nation : random_nation_id();
    // The record number must be copied into the free entry before the person's own link is
    // cleared. The entry also remembers whose record it was.
    if (s->non_player >= 0) {
        free_non_players_.append({s->non_player, nation, -1, person});
        s->non_player = -1;
    }
    if (s->player >= 0) {
        free_players_.append({s->player, nation, s->second_nation >= 0 ? s->second_nation : -1, person});
        // Has to run while s->player still names the record.
        note_player_figures(database_tables().players.get(s->player));
        s->player = -1;
    }
}

bool PLAYER_REGEN::take_free_non_player_record(std::int32_t* record, std::int32_t* nation, std::int32_t* reserved)
{
    if (free_non_players_.empty()) return false;
    // Taken from the front while new entries join at the back, so records are reused in the order
    // they were freed. It is copied because the erase below removes the entry.
    const FREE_NON_PLAYER_ENTRY head = free_non_players_[0];
    if (record) *record = head.record;
    if (nation) *nation = head.nation;
    if (reserved) *reserved = head.reserved;
    free_non_players_.erase_at(0);
    return true;
}

// The final -1 says that no former holder is known, unlike the entries add_regen makes. Range and
// duplicates are not tested here; check() reports them.
void PLAYER_REGEN::add_free_non_player_record(std::int32_t record, std::int32_t nation, std::int32_t reserved)
{
    free_non_players_.append({record, nation, reserved, -1});
}

void PLAYER_REGEN::remove_free_non_player_record(std::int32_t record)
{
    // Removes the first entry for the record; one that is not listed is quietly ignored.
    const std::span<FREE_NON_PLAYER_ENTRY> list = free_non_players_.items();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].record == record) return free_non_players_.erase_at(static_cast<std::int32_t>(i));
}

void PLAYER_REGEN::add_free_player_record(std::int32_t person, std::int32_t nation, std::int32_t second_nation)
{
    // Takes a person and looks up his record, where the coaching counterpart takes the record
    // number. His link to it is left in place, and a listed record must have no holder, so
    // clearing it falls to the caller.
    const STAFF* s = database_tables().staff.get(person);
    if (!s || s->player < 0) return;
    free_players_.append({s->player, nation, second_nation, -1});
}

void PLAYER_REGEN::remove_free_player_record(std::int32_t record)
{
    // Matches by record number, not by the person that add_free_player_record takes.
    const std::span<FREE_PLAYER_ENTRY> list = free_players_.items();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].record == record) return free_players_.erase_at(static_cast<std::int32_t>(i));
}

// ---- retire.dat ---------------------------------------------------------------------------------------------

namespace {

// Plain copies of the four lists, so a file can be read and checked in full before the manager's
// own lists change.
struct RETIRE_FIELDS {
    std::vector<RETIREMENT_ENTRY> retirements;
    std::vector<REGEN_ENTRY> regens;
    std::vector<FREE_NON_PLAYER_ENTRY> free_non_players;
    std::vector<FREE_PLAYER_ENTRY> free_players;
};

// Serves reading and writing alike, so both follow one layout. The order of the four calls is the
// file format: swapping two would make existing saves unreadable. When reading, bytes left over
// after the last list are an error.
void describe(STATE_STREAM& s, RETIRE_FIELDS& f)
{
    s.counted<std::int32_t>(f.retirements, most_entries, "retirement entries");
    s.counted<std::int32_t>(f.regens, most_entries, "regen entries");
    s.counted<std::int32_t>(f.free_non_players, most_entries, "free coaching records");
    s.counted<std::int32_t>(f.free_players, most_entries, "free playing records");
    if (s.reading()) s.expect_end();
}

// Every id of a read member must name a record of its table, and a person may hold one retirement entry.
void check_ids(STATE_STREAM& s, const RETIRE_FIELDS& f)
{
    // After a failed read the fields may be incomplete, so they are not examined. The limits below
    // come from the loaded database, which must therefore be in place before retire.dat is read.
    if (!s.ok()) return;
    const DATABASE_TABLES& t = database_tables();
    std::set<std::int32_t> seen;
    for (const RETIREMENT_ENTRY& e : f.retirements) {
        const std::int32_t person = e.person, club = e.club;
        const std::uint8_t kind = e.kind;
        // The insert fails on a second entry for the same person, so a duplicate is refused under
        // the same message as an id out of range.
        if (person < 0 || person >= t.staff.count || !seen.insert(person).second) return s.fail("retiring person", person);
        // -1 is allowed here and means no club.
        if (club < -1 || club >= t.clubs.count) return s.fail("retirement club", club);
        // Only these single-bit kinds are accepted; 4 is not among them, and neither is a
        // combination such as 3.
        if (kind != 1 && kind != 2 && kind != 8 && kind != 16 && kind != 32) return s.fail("retirement kind", kind);
    }
    for (const REGEN_ENTRY& e : f.regens) {
        const std::int32_t person = e.person;
        if (person < 0 || person >= t.staff.count) return s.fail("regen person", person);
    }
    for (const FREE_NON_PLAYER_ENTRY& e : f.free_non_players) {
        const std::int32_t record = e.record;
        if (record < 0 || record >= t.non_players.count) return s.fail("free coaching record", record);
    }
    for (const FREE_PLAYER_ENTRY& e : f.free_players) {
        const std::int32_t record = e.record;
        if (record < 0 || record >= t.players.count) return s.fail("free playing record", record);
    }
}

}  // namespace

std::vector<std::uint8_t> PLAYER_REGEN::write_retire_dat() const
{
    // The parentheses matter: with braces, the deduced type would be a vector holding the two
    // iterators instead of the entries.
    const auto stored = [](const auto& list) {
        const auto entries = list.items();
        return std::vector(entries.begin(), entries.end());
    };
    RETIRE_FIELDS f{stored(retirements_), stored(regens_), stored(free_non_players_), stored(free_players_)};
    STATE_STREAM out;
    describe(out, f);
    return out.take();
}

bool PLAYER_REGEN::read_retire_dat(const std::vector<std::uint8_t>& bytes)
{
    RETIRE_FIELDS f;
    STATE_STREAM in(bytes, "retire.dat");
    describe(in, f);
    check_ids(in, f);
    if (!in.ok()) {
        debug_text("PLAYER_REGEN::load_from_disk: %s", in.error().c_str());
        REPORT_ERROR();
        return false;
    }
    // Reached only when the whole file was read and its ids passed, so a bad file leaves all four
    // lists as they were. The nation club lists and the counts are not stored in it and stay
    // untouched.
    retirements_.assign(std::move(f.retirements));
    regens_.assign(std::move(f.regens));
    free_non_players_.assign(std::move(f.free_non_players));
    free_players_.assign(std::move(f.free_players));
    return true;
}

int PLAYER_REGEN::save_to_disk(ZIP_ARCHIVE& archive) const
{
    const std::vector<std::uint8_t> bytes = write_retire_dat();
    return write_saved_game_member(archive, "retire.dat", bytes.data(), bytes.size(), "PLAYER_REGEN::save_to_disk");
}

// Returns 1 when loaded, 0 when the member could not be read and -1 when it was refused. The lists
// change only in the first case.
int PLAYER_REGEN::load_from_disk(ZIP_ARCHIVE& archive)
{
    std::vector<std::uint8_t> bytes;
    if (!read_saved_game_member(archive, "retire.dat", largest_member, bytes, nullptr)) return 0;
    if (bytes.size() > largest_member) {
        debug_text("retire.dat is longer than any the game writes");
        REPORT_ERROR();
        return -1;
    }
    return read_retire_dat(bytes) ? 1 : -1;
}

// ---- the invariants -----------------------------------------------------------------------------------------

bool PLAYER_REGEN::check(std::string* why) const
{
    // Fills in the reason if the caller wants one and returns false, so that each rule can be
    // tested and left in one statement.
    auto broken = [why](const char* rule, long value) {
        if (why) {
            char text[160];
            std::snprintf(text, sizeof text, "%s (%ld)", rule, value);
            *why = text;
        }
        return false;
    };
    const DATABASE_TABLES& t = database_tables();
    std::set<std::int32_t> people;
    for (const RETIREMENT_ENTRY& e : retirements_.items())
        if (!people.insert(+e.person).second) return broken("two retirement entries for one person", e.person);
    // Which records a person holds.
    std::vector<std::uint8_t> held_player(static_cast<std::size_t>(std::max(0, t.players.count)), 0);
    // One byte a record, set below when a person holds it. The max keeps a negative count from
    // turning into a huge size.
    std::vector<std::uint8_t> held_coaching(static_cast<std::size_t>(std::max(0, t.non_players.count)), 0);
    for (const STAFF& s : t.staff.counted()) {
        // A person without a record carries a negative number, which must not be used as an index.
        if (s.player >= 0 && s.player < t.players.count) held_player[static_cast<std::size_t>(s.player)] = 1;
        if (s.non_player >= 0 && s.non_player < t.non_players.count) held_coaching[static_cast<std::size_t>(s.non_player)] = 1;
    }
    std::set<std::int32_t> listed;
    for (const FREE_PLAYER_ENTRY& e : free_players_.items()) {
        const std::int32_t r = e.record;
        // The range test has to come first, because the next line indexes held_player with r.
        if (r < 0 || r >= t.players.count) return broken("free playing record out of range", r);
        if (held_player[static_cast<std::size_t>(r)]) return broken("free playing record held by a person", r);
        if (!listed.insert(r).second) return broken("playing record listed twice", r);
    }
    // Playing and coaching records are numbered separately, so record 7 may be free in both;
    // without the clear it would count as listed twice.
    listed.clear();
    for (const FREE_NON_PLAYER_ENTRY& e : free_non_players_.items()) {
        const std::int32_t r = e.record;
        if (r < 0 || r >= t.non_players.count) return broken("free coaching record out of range", r);
        if (held_coaching[static_cast<std::size_t>(r)]) return broken("free coaching record held by a person", r);
        if (!listed.insert(r).second) return broken("coaching record listed twice", r);
    }
    return true;
}
