/*
 * Holds the state of one search and keeps it consistent: its owner, its result list, and for a
 * scout search the target he works on. Lookups are binary searches on the staff id, so code that
 * edits the results must leave them in id order without duplicates. People are recognised by name
 * indexes and birth date, because an id may come to belong to someone else. A scout must be set
 * before an assignment, which then names the search, dates the first report and builds the
 * candidate pool. A search owns its next-opposition report, whose club id also stands in a list
 * shared between searches, so report and listing must be created and dropped together.
 */
#include "code/scouting/player_search.h"

#include <algorithm>
#include <cstring>

#include "base/langlib.h"
#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/adjectives.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/news/notes.h"
#include "code/services/human_managers.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "platform/little_endian.h"

namespace {

const DATABASE_TABLES& player_search_db() { return database_tables(); }

// Empty means that all 50 bytes are zero: a buffer with a zero first byte but other bytes after it
// counts as set.
bool password_empty(const char (&password)[50])
{
    return std::all_of(std::begin(password), std::end(password), [](char c) { return c == 0; });
}

// Leaves the staff id out of the comparison, so check_results can test one entry against person
// after person to find where its owner now stands.
bool same_name(const STAFF_NAME_RECORD& entry, const STAFF& person)
{
    const RECORD_DATE born = [&] {
        RECORD_DATE date{};
        date = static_cast<DATE>(entry.date_of_birth);
        return date;
    }();
    return staff_matches_name_indexes(&person, entry.first_name, entry.second_name, entry.common_name, &born) != 0;
}

// Whether the person may stand in a search of the kind: a staff search wants non-playing staff other than the
// chairman and directors, every other kind players; nobody retired.
bool qualifies(const STAFF& person, int kind)
{
    // A person with both a non-player and a player record can pass for either kind; the record
    // looked up depends on the search, not on his main role.
    if (kind == search_kind_staff) {
        const int job = person.club_job;
        if (!player_search_db().non_players.get(person.non_player) || (job >= 1 && job <= 3)) return false;
    } else if (!player_search_db().players.get(person.player)) {
        return false;
    }
    return service<PLAYER_PROFILE_SERVICES>().get_retirement_status(person) != 2;
}

// 255 stands for no note, whether there is no notes store or the owner has written nothing on this
// person.
std::uint8_t note_key(std::int32_t owner, std::int32_t person)
{
    const NOTES* notes = get_notes();
    const STAFF_NOTE* note = notes ? notes->find_staff_note(player_search_db().staff.get(owner), person) : nullptr;
    return note ? note->reason : 255;
}

bool by_staff_id(const SEARCH_RESULT& a, const SEARCH_RESULT& b) { return a.name.staff_id < b.name.staff_id; }

}  // namespace

// Returns the list itself, not a copy. Being local to the function, it is built at the first call,
// whichever start-up code makes it.
std::vector<std::int32_t>& watched_clubs()
{
    static std::vector<std::int32_t> clubs;
    return clubs;
}

std::int32_t NEXT_OPPOSITION_REPORT::club() const { return load_le<std::int32_t>(bytes.data()); }

// The index must be 0 to 49. Entries follow the 4-byte club id, so entry 0 starts at byte 4 and
// entry 1 at byte 422.
std::int32_t NEXT_OPPOSITION_REPORT::person(int index) const { return load_le<std::int32_t>(entry(index)); }

SEARCH_RESULT make_search_result(const STAFF& person, std::int32_t owner)
{
    // Zeroed first, so the pending flag is clear and contains_person counts the entry at once.
    SEARCH_RESULT entry{};
    create_staff_name_record(person, entry.name);
    entry.found = game_state().today;
    entry.note_key = note_key(owner, person.id);
    return entry;
}

PLAYER_SEARCH::PLAYER_SEARCH() { header.game_id = game_state().unique_game_id; }

// Freeing the report alone would leave its club id in watched_clubs(), so the destructor goes
// through drop_report.
PLAYER_SEARCH::~PLAYER_SEARCH() { drop_report(); }

// The members already have their defaults here, so the assignment finds no old report to drop.
PLAYER_SEARCH::PLAYER_SEARCH(const PLAYER_SEARCH& other) { *this = other; }

PLAYER_SEARCH& PLAYER_SEARCH::operator=(const PLAYER_SEARCH& other)
{
    if (this == &other) return *this;
    // The old report goes first, while its club id can still be read and taken off the shared
    // list.
    drop_report();
    owner = other.owner;
    slot = other.slot;
    header = other.header;
    scout = other.scout;
    target_nation = other.target_nation;
    watched_club = other.watched_club;
    target_region = other.target_region;
    target_competition = other.target_competition;
    youth = other.youth;
    next_opposition = other.next_opposition;
    opponent = other.opponent;
    next_watch_date = other.next_watch_date;
    next_report_date = other.next_report_date;
    reports_made = other.reports_made;
    competition_start = other.competition_start;
    competition_end = other.competition_end;
    reserved = other.reserved;
    results_capacity = other.results_capacity;
    results = other.results;
    // Copying a vector does not carry over its spare room, so it is reserved again. The lower
    // bound of 0 keeps a negative capacity from turning into a huge unsigned size.
    results.reserve(static_cast<std::size_t>(std::max(results_capacity, 0)));
    filters = other.filters;
    view = other.view;
    is_saved = other.is_saved;
    was_locked = other.was_locked;
    has_file = other.has_file;
    // The copy gets a report of its own and its own listing: two searches watching club 7 put 7 in
    // the list twice.
    if (other.report_) {
        report_ = std::make_unique<NEXT_OPPOSITION_REPORT>(*other.report_);
        watched_clubs().push_back(report_->club());
    }
    return *this;
}

void PLAYER_SEARCH::drop_report()
{
    if (!report_) return;
    std::vector<std::int32_t>& clubs = watched_clubs();
    // Erases one occurrence only, so another search's listing of the same club survives. A club no
    // longer listed is no error; the report is still freed.
    if (auto at = std::find(clubs.begin(), clubs.end(), report_->club()); at != clubs.end()) clubs.erase(at);
    report_.reset();
}

int PLAYER_SEARCH::set_owner(const STAFF* person)
{
    const std::int32_t count = player_search_db().staff.size();
    // An owner must be one of the last 16 staff records: with 1000 records, ids 984 to 999.
    // check_results shuts out the same range as results.
    if (!person || person->id < count - 16 || person->id >= count) {
        REPORT_ERROR();
        return 0;
    }
    owner = person->id;
    return 1;
}

int PLAYER_SEARCH::set_slot(int value)
{
    if (value < 0 || value > 9) {
        REPORT_ERROR();
        return 0;
    }
    slot = static_cast<std::uint8_t>(value);
    return 1;
}

int PLAYER_SEARCH::set_kind(int value)
{
    // The bounds are those of SEARCH_KIND, written as numbers; a new kind needs the upper one
    // raised.
    if (value < 1 || value > 4) {
        REPORT_ERROR();
        return 0;
    }
    header.kind = static_cast<std::uint8_t>(value);
    return 1;
}

int PLAYER_SEARCH::set_name(const char* text)
{
    if (!text) {
        REPORT_ERROR();
        return 0;
    }
    // At most 100 bytes are copied into the cleared 101, so the name always ends in a zero and
    // longer text is cut. The text must not be header.name itself, which is wiped before the copy.
    std::memset(header.name, 0, sizeof header.name);
    std::memcpy(header.name, text, strnlen(text, sizeof header.name - 1));
    return 1;
}

int PLAYER_SEARCH::set_creator_name(const STAFF* person)
{
    std::memset(header.creator_name, 0, sizeof header.creator_name);
    // Null means the owner. If no person is found either way, the name stays empty and the call
    // still returns 1.
    if (!person) person = player_search_db().staff.get(owner);
    if (person) get_staff_name(person, header.creator_name, static_cast<std::int16_t>(sizeof header.creator_name), 1);
    return 1;
}

// Locks the search with the person's own password. Someone without a password cannot lock it, and
// an earlier lock then stays in place.
int PLAYER_SEARCH::set_lock(const STAFF* person)
{
    char password[50];
    service<HUMAN_MANAGER_SERVICES>().get_password(person, password);
    if (password_empty(password)) {
        REPORT_ERROR();
        return 0;
    }
    std::memcpy(header.lock_password, password, sizeof password);
    // The field is one byte longer than the password, which leaves room for a terminator even when
    // all 50 bytes are in use.
    header.lock_password[50] = '\0';
    return 1;
}

// The pointer leads into the results vector, so it is good only until the results next change.
// Pending entries are found too.
const SEARCH_RESULT* PLAYER_SEARCH::find_result(std::int32_t staff_id) const
{
    auto at = std::lower_bound(results.begin(), results.end(), staff_id,
                               [](const SEARCH_RESULT& entry, std::int32_t id) { return entry.name.staff_id < id; });
    return at != results.end() && at->name.staff_id == staff_id ? &*at : nullptr;
}

int PLAYER_SEARCH::contains_person(const STAFF* person) const
{
    if (!person) {
        REPORT_ERROR();
        return 0;
    }
    const SEARCH_RESULT* entry = find_result(person->id);
    // A scout's pending candidate is in the list but answers 0 here, so callers do not learn of
    // him before he is reported.
    return entry && !(entry->flags & result_pending) ? 1 : 0;
}

int PLAYER_SEARCH::add_person(const STAFF* person)
{
    if (!person) {
        REPORT_ERROR();
        return 0;
    }
    // The fresh entry replaces one already held for the person, so a pending candidate becomes
    // visible and his estimates go back to 0.
    const SEARCH_RESULT entry = make_search_result(*person, owner);
    return add_result(&entry);
}

// Room grows in steps of 250: from 0, one entry makes it 250 and the 251st makes it 500. The
// reserve may move the vector, so iterators and entry pointers taken earlier must not be used
// afterwards.
void PLAYER_SEARCH::grow_for(std::size_t count)
{
    while (static_cast<std::size_t>(results_capacity) < count) results_capacity += results_growth;
    results.reserve(static_cast<std::size_t>(results_capacity));
}

void PLAYER_SEARCH::sort_results()
{
    std::stable_sort(results.begin(), results.end(), by_staff_id);
    // An empty list also gives up its counted capacity; remove_person and check_results call this
    // method for that reset alone.
    if (results.empty()) {
        results = {};
        results_capacity = 0;
    }
}

int PLAYER_SEARCH::add_result(const SEARCH_RESULT* entry)
{
    if (!entry) {
        REPORT_ERROR();
        return 0;
    }
    is_saved = 0;
    const std::int32_t id = entry->name.staff_id;
    auto at = std::lower_bound(results.begin(), results.end(), id,
                               [](const SEARCH_RESULT& e, std::int32_t key) { return e.name.staff_id < key; });
    // An id already present is overwritten whole, note key included, which keeps ids unique.
    if (at != results.end() && at->name.staff_id == id) {
        *at = *entry;
        return 1;
    }
    SEARCH_RESULT added = *entry;
    // A note key brought along by the entry is cleared when the owner has no note on the person.
    // When he has one, the entry's key is kept as it came.
    if (note_key(owner, id) == 255) added.note_key = 255;
    // The place is kept as an index because grow_for may reallocate and leave the iterator
    // dangling.
    const std::size_t place = static_cast<std::size_t>(at - results.begin());
    grow_for(results.size() + 1);
    results.insert(results.begin() + static_cast<std::ptrdiff_t>(place), added);
    return 1;
}

int PLAYER_SEARCH::remove_person(const STAFF* person)
{
    const SEARCH_RESULT* entry = person ? find_result(person->id) : nullptr;
    if (!entry) {
        REPORT_ERROR();
        return 0;
    }
    results.erase(results.begin() + (entry - results.data()));
    if (results.empty()) sort_results();
    is_saved = 0;
    return 1;
}

// With drop_club set, the watched club and its report go as well; the scout's other targets are
// left alone.
int PLAYER_SEARCH::clear_results(int drop_club)
{
    results = {};
    results_capacity = 0;
    is_saved = 0;
    if (drop_club && watched_club != -1) {
        watched_club = -1;
        drop_report();
    }
    return 1;
}

// Without relink, entries that no longer fit their person or the kind of search are removed. With
// it, such an entry is first looked for under another id. Both ways end with sorted, unique ids
// and matching capacity.
int PLAYER_SEARCH::check_results(int relink)
{
    const std::int32_t persons = player_search_db().staff.size();
    const int search_kind = kind();
    const auto still_his = [&](const SEARCH_RESULT& entry) {
        const std::int32_t id = entry.name.staff_id;
        // The last 16 staff records are never valid results: with 1000 records, ids 0 to 983 pass.
        const STAFF* person = id >= 0 && id < persons - 16 ? player_search_db().staff.get(id) : nullptr;
        return person && same_name(entry.name, *person) && qualifies(*person, search_kind);
    };
    if (!relink) {
        // Nobody moves to another id: the entries that still name their person stay, in their order.
        results.erase(std::remove_if(results.begin(), results.end(), [&](const SEARCH_RESULT& e) { return !still_his(e); }),
                      results.end());
    } else {
        std::vector<SEARCH_RESULT> kept;
        kept.reserve(results.size());
        for (SEARCH_RESULT entry : results) {
            // Relinking dates the kept entries today, including those whose id did not change.
            entry.found = game_state().today;
            if (still_his(entry)) {
                kept.push_back(entry);
                continue;
            }
            // The lowest matching id wins, and an entry that matches nobody is dropped. Each lost
            // entry may cost a pass over the whole staff table.
            for (std::int32_t other = 0; other < persons - 16; ++other) {
                const STAFF& candidate = player_search_db().staff[other];
                if (same_name(entry.name, candidate) && qualifies(candidate, search_kind)) {
                    entry.name.staff_id = other;
                    kept.push_back(entry);
                    break;
                }
            }
        }
        results = std::move(kept);
    }
    // A relinked entry may now share its id with another: the first one stays.
    if (!std::is_sorted(results.begin(), results.end(), by_staff_id)) std::stable_sort(results.begin(), results.end(), by_staff_id);
    // unique compares neighbours only, so the sort must come first. Ids 5, 9, 12 with 9 relinked
    // to 3 become 5, 3, 12 and are sorted to 3, 5, 12; had 9 become 12, one of the two would go
    // here.
    results.erase(std::unique(results.begin(), results.end(),
                              [](const SEARCH_RESULT& a, const SEARCH_RESULT& b) { return a.name.staff_id == b.name.staff_id; }),
                  results.end());
    if (results.empty()) sort_results();
    else grow_for(results.size());
    return 1;
}

int PLAYER_SEARCH::set_scout(const STAFF* person)
{
    if (get_scout() == person) return 1;  // the same scout, or none again: the task stays
    if (person) {
        create_staff_name_record(*person, scout);
    } else {
        // The staff id of -1 is what makes get_scout answer null.
        scout = STAFF_NAME_RECORD{0, 0, 0, -1, {}};
    }
    target_nation = -1;
    target_region = 255;
    target_competition = -1;
    return 1;
}

// The stored id must still lead to a person with the stored names and birth date. If another
// person now has that id, the search counts as having no scout.
STAFF* PLAYER_SEARCH::get_scout() const
{
    const std::int32_t id = scout.staff_id;
    STAFF* person = id >= 0 ? database_tables().staff.get(id) : nullptr;
    return person && same_name(scout, *person) ? person : nullptr;
}

// Frees the scout from his target but keeps him, the results and the filters.
int PLAYER_SEARCH::clear_assignment()
{
    if (kind() != search_kind_scout || !get_scout()) {
        REPORT_ERROR();
        return 0;
    }
    watched_club = -1;
    drop_report();
    target_nation = -1;
    target_region = 255;
    target_competition = -1;
    youth = 0;
    next_opposition = 0;
    opponent = -1;
    return 1;
}

int PLAYER_SEARCH::set_assignment(std::int32_t nation, int region, std::int32_t competition, std::int32_t youth_flag,
                                  std::int32_t next_opposition_flag)
{
    if (kind() != search_kind_scout) {
        REPORT_ERROR();
        return 0;
    }
    if (!get_scout()) return 0;
    DATABASE_TABLES& tables = database_tables();
    char text[100] = {}, adjective[100] = {};
    const NATION* target = tables.nations.get(nation);
    // A competition is a target only while it runs and has match days to watch.
    const CLUB_COMP* comp = nullptr;
    DATE first_day, last_day;
    // The competition is looked at only when neither nation nor region is valid. One without an
    // object or fixture dates leaves comp null, and the choice falls through to youth and next
    // opposition.
    if (!target && !(region >= 1 && region <= 14) && tables.comps.get(competition)) {
        COMP* running = get_comp_object(competition);
        const std::vector<COMP_DATE_ENTRY> dates = running ? running->get_fixture_dates() : std::vector<COMP_DATE_ENTRY>{};
        if (!dates.empty()) {
            comp = tables.comps.get(competition);
            // The first and last elements are taken as the competition's span, which relies on the
            // dates coming in calendar order.
            first_day = DATE::DATE_from_day_of_year(dates.front().day, static_cast<std::uint16_t>(dates.front().year));
            last_day = DATE::DATE_from_day_of_year(dates.back().day, static_cast<std::uint16_t>(dates.back().year));
        }
    }
    if (target) {
        get_nationality_adjective(target, adjective, sizeof adjective, 1);
        format_message(text, "{}<%s - nationality>{} search", target->name_attribute, target->name_attribute, adjective);
        target_nation = nation;
        target_region = 255;
        target_competition = -1;
    } else if (region >= 1 && region <= 14) {
        get_region_adjective(static_cast<std::int8_t>(region), adjective, sizeof adjective, 1);
        format_message(text, "{}<%s - regionality>{} search", 100, 100, adjective);
        target_nation = -1;
        target_region = static_cast<std::uint8_t>(region);
        target_competition = -1;
    } else if (comp) {
        format_message(text, "{}<%s - competition>{} search", comp->name_attribute, comp->name_attribute, comp->name);
        target_nation = -1;
        target_region = 255;
        target_competition = competition;
        competition_start = first_day;
        competition_end = last_day;
    } else if (youth_flag) {
        format_message(text, "Youth search");
        target_nation = -1;
        target_region = 255;
        target_competition = -1;
        youth = youth_flag;
    } else if (next_opposition_flag) {
        format_message(text, "Next Opposition");
        target_nation = -1;
        target_region = 255;
        target_competition = -1;
        next_opposition = next_opposition_flag;
    } else {
        // No field has been changed up to here, so a refused call leaves the previous assignment
        // as it was.
        REPORT_ERROR();
        return 0;
    }
    set_name(text);
    const DATE today = game_state().today;
    // The last branch has already returned, so when none of the other targets was chosen it must
    // be next opposition.
    const bool opposition = !target && !(region >= 1 && region <= 14) && !comp && !youth_flag;
    next_report_date = opposition ? today.add_days(1) : today.add_days(static_cast<std::int16_t>(random_number(3) + 1));
    // Holds the first report back to two days before the competition begins: with a start on the
    // 20th, a drawn 12th becomes the 18th, while a drawn 19th stays.
    if (comp && next_report_date.is_before(competition_start.add_days(-2))) next_report_date = competition_start.add_days(-2);
    reports_made = opposition ? 1 : 0;
    // Runs after the target and dates are stored, since the pool is built for them. Its result is
    // not passed on: a return of 1 means the assignment was accepted, not that candidates were
    // found.
    build_candidates();
    filters = SEARCH_FILTERS();
    return 1;
}

int PLAYER_SEARCH::get_assignment(std::int32_t* club, std::int32_t* nation, std::uint8_t* region, std::int32_t* competition,
                                  std::int32_t* youth_out, std::int32_t* next_opposition_out) const
{
    if (kind() != search_kind_scout || !get_scout()) {
        REPORT_ERROR();
        return 0;
    }
    // A scout without a target is an ordinary state, so this returns 0 with no error report and
    // leaves the outputs untouched.
    if (watched_club < 0 && target_nation < 0 && target_region == 255 && target_competition < 0 && youth == 0 &&
        next_opposition == 0)
        return 0;
    // Callers may pass null for values they do not need. A target not in use comes out as -1, as
    // 255 for the region, or as 0 for the two flags.
    if (club) *club = watched_club;
    if (nation) *nation = target_nation;
    if (region) *region = target_region;
    if (competition) *competition = target_competition;
    if (youth_out) *youth_out = youth;
    if (next_opposition_out) *next_opposition_out = next_opposition;
    return 1;
}

// Setting the same club again keeps its report and what it has gathered. Another club, or a
// negative id for none, drops it.
int PLAYER_SEARCH::set_watched_club(std::int32_t club)
{
    if (report_ && report_->club() != club) drop_report();
    watched_club = club;
    if (club >= 0 && !report_) {
        report_ = std::make_unique<NEXT_OPPOSITION_REPORT>();
        // The club id must be in the bytes before the report is listed, because drop_report reads
        // it back from there to find the listing.
        store_le(report_->bytes.data(), club);
        // A new report is all zeros, which would read as person 0 in each entry, so the ids are
        // set to -1 for none.
        for (int i = 0; i < report_entries; ++i) store_le(report_->entry(i), std::int32_t{-1});
        watched_clubs().push_back(club);
    }
    return 1;
}
