// The fixture calendar: records, lists and look-ups.
#include "code/comp/fix_man.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "base/report.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"

// Keeps fixtures by value in one flat array of lists, addressed by day, part of the day and
// key-nation group, and answers searches by walking those lists with filters. Inserting, removing
// and finding work out the slot again from the fixture's own fields, so a stored record must be
// taken out under its old date, part and competition before it goes back under new ones. Requests
// for a year go through manager_for_year, which may switch the one other-year manager; a list
// obtained for one other year should not be kept across a request for a further one. The scans
// share visit_part and the group lists, which decide how much of a day is read.
static_assert(std::endian::native == std::endian::little, "records are copied as little-endian bytes");

FIXTURE_MANAGER* fixture_manager = nullptr;
std::int16_t fixture_move_counter = 0;

// The record is zeroed first, so fields not named here start at 0, the link slots among them. The
// competition is looked up last, because the part of the day depends on its nation.
FIXTURE make_fixture(std::int32_t comp_id, std::int32_t home_id, std::int32_t away_id, std::uint16_t day,
                     std::uint16_t year, std::int8_t kind)
{
    FIXTURE f;
    std::memset(&f, 0, sizeof f);
    f.comp_id = comp_id;
    f.stadium_id = -1;
    f.spare_id = -1;
    f.home_id = home_id;
    f.away_id = away_id;
    f.year = year;
    f.day = day;
    f.season_year = static_cast<std::int16_t>(year);
    f.referee = -1;
    f.kind = kind;
    f.coverage_code = 255;
    f.home_level = 1;
    f.away_level = 1;
    f.stage_index = -1;
    // Fills the ten adjacent bytes from home_goals to away_first_leg, offsets 67 to 76, and stops
    // just before match_rules at 77. Moving or inserting a field in that run changes what this
    // line overwrites.
    std::memset(&f.home_goals, 255, 10);
    f.match_rules = 0x35;
    // With an unknown competition the part of the day stays 0 from the zeroing above, so the
    // fixture lands in the morning list.
    if (const CLUB_COMP* comp = fixture_comp(f)) {
        const DATE date = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(day), year);
        f.part_of_day = FIXTURE_MANAGER::get_part_of_day(comp, date.get_weekday());
    }
    return f;
}

DATE fixture_date(const FIXTURE& fixture)
{
    return DATE::DATE_from_day_of_year(static_cast<std::int16_t>(fixture.day), fixture.year);
}

// Changes only the day and the year; part_of_day and season_year stay as they were. It does not
// move a stored fixture to another list, so on a record inside the calendar the slot and the date
// would no longer agree.
void set_fixture_date(FIXTURE& fixture, const DATE& date)
{
    fixture.day = static_cast<std::uint16_t>(date.day);
    fixture.year = static_cast<std::uint16_t>(date.year);
}

// Only the home goals are tested, and only against 255: a postponed (254) or abandoned (253) match
// does not count as unplayed.
bool is_unplayed(const FIXTURE& fixture) { return fixture.home_goals == unplayed_goals; }

// The struct is packed, so there are no padding bytes to spoil a byte comparison. The link slots
// are compared too, which is why they have to be 0 on both sides for a match.
bool same_fixture(const FIXTURE& a, const FIXTURE& b) { return std::memcmp(&a, &b, sizeof(FIXTURE)) == 0; }

const CLUB_COMP* fixture_comp(const FIXTURE& fixture) { return database_tables().comps.get(fixture.comp_id); }
const STADIUM* fixture_stadium(const FIXTURE& fixture) { return database_tables().stadiums.get(fixture.stadium_id); }
const CLUB* fixture_home(const FIXTURE& fixture) { return database_tables().clubs.get(fixture.home_id); }
const CLUB* fixture_away(const FIXTURE& fixture) { return database_tables().clubs.get(fixture.away_id); }

std::uint8_t get_comp_key_nation_slot(const CLUB_COMP* record, const FIXTURE& fixture)
{
    return get_comp_key_nation_slot(record, fixture.comp_id, fixture.home_id, fixture.away_id);
}

// This value is part of a fixture's list address, so it has to come out the same when the fixture
// is stored and when it is looked for.
std::uint8_t get_fixture_group(const FIXTURE& fixture) { return get_comp_key_nation_slot(fixture_comp(fixture), fixture); }

namespace {

// The calendar slot of a nation's entry when the nation is active, else 255.
std::uint8_t active_nation_group(std::int32_t nation_id)
{
    const NATION* nation = database_tables().nations.get(nation_id);
    if (!nation) return no_partner_group;
    const int entry = find_key_nation(nation);
    // The row is read back and must name this very nation; an entry before first_nation_entry is
    // refused without reading it.
    if (entry < first_nation_entry || get_key_nation(entry).nation != nation) return no_partner_group;
    return get_key_nation(entry).slot;
}

}  // namespace

std::uint8_t get_partner_nation_group(const CLUB* club)
{
    // A club with no nation leaves here, so its negative id can never equal a negative ENGLAND or
    // WALES in the tests below.
    if (!club || club->nation < 0) return no_partner_group;
    if (club->nation == ENGLAND && WALES >= 0) return active_nation_group(WALES);
    if (club->nation == WALES && ENGLAND >= 0) return active_nation_group(ENGLAND);
    return no_partner_group;
}

// Clears the links in a copy, so the caller's fixture is untouched. The output buffer must have
// room for 79 bytes.
void encode_fixture(const FIXTURE& fixture, std::uint8_t* out)
{
    FIXTURE copy = fixture;
    copy.comp_link = copy.stadium_link = copy.home_link = copy.away_link = 0;
    std::memcpy(out, &copy, sizeof copy);
}

// Reads 79 bytes from any alignment, since they are copied and not cast. Links found in the input
// are dropped, so that a decoded record can equal a stored one in same_fixture.
FIXTURE decode_fixture(const std::uint8_t* in)
{
    FIXTURE f;
    std::memcpy(&f, in, sizeof f);
    f.comp_link = f.stadium_link = f.home_link = f.away_link = 0;
    return f;
}

// ---- lists ---------------------------------------------------------------------------------------------

BLOB_LIST* FIXTURE_MANAGER::list_at(int day, int part, int group)
{
    if (!lists_ || day < 0 || day >= fixture_days || part < 0 || part >= fixture_parts || group < 0 ||
        group >= group_count_)
        return nullptr;
    return &lists_[static_cast<std::size_t>((day * fixture_parts + part) * group_count_ + group)];
}

int FIXTURE_MANAGER::build_lists()
{
    // The held lists and their fixtures are dropped before the new array is made, so a failed
    // allocation leaves the manager empty and not with its old content.
    free_lists();
    // The group count is fixed here for the life of the array, as list_at multiplies by it. At
    // least one group is kept, so group 0 exists even with no key nations.
    group_count_ = std::max(key_nation_count(), 1);
    lists_.reset(new (std::nothrow) BLOB_LIST[static_cast<std::size_t>(fixture_days * fixture_parts * group_count_)]);
    if (!lists_) {
        REPORT_ERROR();
        group_count_ = 0;
        return 0;
    }
    return 1;
}

void FIXTURE_MANAGER::free_lists()
{
    lists_.reset();
    group_count_ = 0;
}

// Tries this manager's own year first, then the linked or other-year manager, and creates the
// latter on first need. Asking can therefore change which other year is held, even when the caller
// only wants to read.
FIXTURE_MANAGER* FIXTURE_MANAGER::manager_for_year(int year)
{
    if (year == year_) return lists_ ? this : nullptr;
    // Years are stored in 16 bits; without this test 65536 would wrap to year 0 in the casts
    // below.
    if (year < 0 || year > 65535) {
        REPORT_ERROR();
        return nullptr;
    }
    if (!main_) {
        // An other-year manager answers only for its own year and its main manager's.
        if (linked_ && linked_->year_ == year) return linked_;
        REPORT_ERROR();
        return nullptr;
    }
    if (other_) {
        // The other-year manager is reused by switching its year. If the switch fails the caller
        // gets null, and the manager object itself is kept for later requests.
        if (other_->year_ != year && !other_->set_year(static_cast<std::uint16_t>(year))) return nullptr;
        return other_->lists_ ? other_.get() : nullptr;
    }
    // The 0 makes the new manager a non-main one, so it links back to this one and never creates a
    // third.
    other_.reset(new (std::nothrow) FIXTURE_MANAGER(static_cast<std::uint16_t>(year), this, 0));
    // A constructor cannot return a failure, so missing lists are the sign of one. The half-built
    // manager is discarded, and the next request tries again from the start.
    if (!other_ || !other_->lists_) {
        REPORT_ERROR();
        other_.reset();
        return nullptr;
    }
    return other_.get();
}

int FIXTURE_MANAGER::insert_fixture(const FIXTURE& fixture)
{
    FIXTURE_MANAGER* holder = manager_for_year(fixture.year);
    if (!holder) return 0;
    // The list is null when the day is above 365, the part above 2 or the group beyond those held.
    // That is reported here, whereas removing and finding treat it as nothing found.
    BLOB_LIST* list = holder->list_at(fixture.day, fixture.part_of_day, get_fixture_group(fixture));
    if (!list) {
        REPORT_ERROR();
        return 0;
    }
    FIXTURE copy = fixture;
    // Stored records carry zero links whatever the caller passed in, because find_fixture compares
    // the link bytes as well.
    copy.comp_link = copy.stadium_link = copy.home_link = copy.away_link = 0;
    return list->add(&copy, sizeof copy) ? 1 : 0;
}

// Pass the fixture with the year, day, part and ids it was stored under: they choose the list that
// is searched, and no other list is tried.
int FIXTURE_MANAGER::remove_fixture(const FIXTURE& fixture)
{
    FIXTURE_MANAGER* holder = manager_for_year(fixture.year);
    if (!holder) return 0;
    BLOB_LIST* list = holder->list_at(fixture.day, fixture.part_of_day, get_fixture_group(fixture));
    return list ? list->remove(&fixture) : 0;
}

// Returns the stored record itself, not a copy, so writing through the pointer edits the calendar.
// Changing a field that decides the slot would leave the record in a list where later look-ups do
// not search.
FIXTURE* FIXTURE_MANAGER::find_fixture(const FIXTURE* fixture)
{
    if (!fixture) return nullptr;
    FIXTURE_MANAGER* holder = manager_for_year(fixture->year);
    if (!holder) return nullptr;
    BLOB_LIST* list = holder->list_at(fixture->day, fixture->part_of_day, get_fixture_group(*fixture));
    if (!list) return nullptr;
    for (BLOB_NODE* node = list->head; node; node = node->next) {
        auto* stored = static_cast<FIXTURE*>(node->item());
        if (same_fixture(*stored, *fixture)) return stored;
    }
    return nullptr;
}

BLOB_LIST* FIXTURE_MANAGER::get_day_list(std::uint16_t year, int day, int part, int group)
{
    FIXTURE_MANAGER* holder = manager_for_year(year);
    return holder ? holder->list_at(day, part, group) : nullptr;
}

// Works through the main manager, so the date may lie in another year, which is then brought in;
// between games the result is null.
BLOB_LIST* FIXTURE_MANAGER::get_day_fixture_list(const DATE& date, int part, int group)
{
    if (!fixture_manager) return nullptr;
    return fixture_manager->get_day_list(static_cast<std::uint16_t>(date.year), date.day, part, group);
}

std::uint8_t FIXTURE_MANAGER::get_part_of_day(const CLUB_COMP* comp, int weekday)
{
    const std::int32_t nation = comp ? comp->nation : -1;
    // The test for a nation of 0 or more keeps a missing competition, read as -1, from matching a
    // country id that is itself negative.
    const bool sunday_only = nation >= 0 && (nation == HOLLAND || nation == BELGIUM ||
                                             nation == REPUBLIC_OF_IRELAND || nation == FRANCE);
    // Weekday 6 gives the afternoon everywhere, while weekday 5 gives it only outside these four
    // nations: for weekday 5 a Dutch competition gets 2 and others get 1. The morning, 0, is never
    // chosen here.
    if (sunday_only) return weekday == 6 ? 1 : 2;
    return weekday == 5 || weekday == 6 ? 1 : 2;
}

// ---- look-ups ------------------------------------------------------------------------------------------

namespace {

// The few groups of one search, kept on the stack (the fixture search runs thousands of times a day).
struct GROUP_LIST {
    // Eight places are enough for get_fixtures, which adds at most groups 2 to 7 and then the
    // club's own and its partner's group.
    std::array<std::uint8_t, 8> items{};
    std::size_t count = 0;
    std::uint8_t* begin() { return items.data(); }
    std::uint8_t* end() { return items.data() + count; }
    void push_back(std::uint8_t group)
    {
        // A group beyond the eighth is dropped without a report, so a search that needs more
        // groups has to enlarge the array.
        if (count < items.size()) items[count++] = group;
    }
    // Closes the gap by shifting the later groups down one place. It has the same form as the
    // vector's erase, so push_group can work on either container.
    std::uint8_t* erase(std::uint8_t* at)
    {
        std::copy(at + 1, end(), at);
        --count;
        return at;
    }
};

// Appends a group unless it is 255; with keep_last a repeated value moves to the end, else it stays first.
template <class GROUPS>
void push_group(GROUPS& groups, std::uint8_t group, bool keep_last)
{
    if (group == no_partner_group) return;
    auto found = std::find(groups.begin(), groups.end(), group);
    if (found != groups.end()) {
        if (!keep_last) return;
        groups.erase(found);
    }
    groups.push_back(group);
}

// A club of -1 matches any fixture. Searches call this once for each of two clubs, so with both
// given the match must be between them, at either ground.
bool club_plays(const FIXTURE& f, std::int32_t club) { return club == -1 || f.home_id == club || f.away_id == club; }

}  // namespace

// The groups are read in the order given, and a group listed twice would have its fixtures visited
// twice, which is why push_group removes repeats. Fixtures of another stage are skipped without
// calling the visitor.
template <class GROUPS, class VISIT>
bool FIXTURE_MANAGER::visit_part(int day, int part, GROUPS& groups, int stage_index, VISIT visit)
{
    for (std::uint8_t group : groups) {
        BLOB_LIST* slot = list_at(day, part, group);
        if (!slot) continue;
        for (BLOB_NODE* node = slot->head; node; node = node->next) {
            const auto* f = static_cast<const FIXTURE*>(node->item());
            // The value for any stage is -2, because -1 is a real stage index, the top level.
            if (stage_index != -2 && f->stage_index != stage_index) continue;
            if (!visit(f)) return false;
        }
    }
    return true;
}

namespace {

// Walks (year, day, part) positions one step in a direction; day 365 exists in every year.
void step_position(int& year, int& day, int& part, int forward)
{
    // Parts turn over first, then days, then years: going forward from 2001, day 365, part 2 leads
    // to 2002, day 0, part 0, and going back reverses it.
    if (forward) {
        if (++part < fixture_parts) return;
        part = 0;
        if (++day < fixture_days) return;
        day = 0;
        ++year;
    } else {
        if (--part >= 0) return;
        part = fixture_parts - 1;
        if (--day >= 0) return;
        day = fixture_days - 1;
        --year;
    }
}

}  // namespace

// Copies the matching fixtures of one slot to the end of the caller's list and returns how many
// were added. Here a null list gives 0, unlike in get_fixtures, where it means count only.
int FIXTURE_MANAGER::get_slot_fixtures(std::uint16_t year, int day, int part, std::int32_t comp_id,
                                       std::int16_t round_key, std::int8_t stage_index, BLOB_LIST* list)
{
    const CLUB_COMP* comp = database_tables().comps.get(comp_id);
    // With no competition given, only group 0 is searched, not the whole part of the day.
    const std::uint8_t group = comp_id == -1 ? 0 : get_comp_key_nation_slot(comp);
    BLOB_LIST* slot = get_day_list(year, day, part, group);
    if (!slot || !list) return 0;
    int count = 0;
    for (BLOB_NODE* node = slot->head; node; node = node->next) {
        const auto* f = static_cast<const FIXTURE*>(node->item());
        if (comp_id != -1 && f->comp_id != comp_id) continue;
        if (round_key != -1 && f->round_key != round_key) continue;
        if (stage_index != -2 && f->stage_index != stage_index) continue;
        if (!list->add(f, sizeof(FIXTURE))) {
            REPORT_ERROR();
            return count;
        }
        ++count;
    }
    return count;
}

// The club or the competition chooses the groups, and the remaining filters must all hold. Both
// end days are included. With a null list the matches are only counted.
int FIXTURE_MANAGER::get_fixtures(int start_day, int start_year, int end_day, int end_year, std::int32_t club_id,
                                  BLOB_LIST* list, std::int32_t comp_id, std::int8_t stage_index,
                                  std::uint8_t team_level)
{
    GROUP_LIST groups;
    const DATABASE_TABLES& tables = database_tables();
    if (club_id != -1) {
        const CLUB* club = tables.clubs.get(club_id);
        if (!club) return 0;
        // National teams are looked for in groups 0 and 1 alone; club sides skip these two.
        if (is_national_team(club)) {
            groups.push_back(0);
            groups.push_back(1);
        } else {
            for (std::uint8_t g = 2; g <= 7; ++g) groups.push_back(g);
            // A group already present moves to the end, so the club's own and its partner's
            // fixtures are listed last within each part. Own group 4 and partner 9 give 2, 3, 5,
            // 6, 7, 4, 9.
            push_group(groups, get_club_key_nation_slot(club), true);
            push_group(groups, get_partner_nation_group(club), true);
        }
    } else if (comp_id != -1) {
        groups.push_back(get_comp_key_nation_slot(tables.comps.get(comp_id)));
    } else {
        return 0;
    }
    if (start_year > end_year || (start_year == end_year && start_day > end_day)) return 0;
    int count = 0;
    for (int year = start_year; year <= end_year; ++year) {
        FIXTURE_MANAGER* holder = manager_for_year(year);
        if (!holder) continue;
        // Only the first and last years are cut short: day 360 of 2001 to day 10 of 2002 reads
        // days 360 to 365, then 0 to 10.
        const int first = year == start_year ? std::max(start_day, 0) : 0;
        const int last = year == end_year ? std::min(end_day, fixture_days - 1) : fixture_days - 1;
        for (int day = first; day <= last; ++day) {
            for (int part = 0; part < fixture_parts; ++part) {
                const bool listed = holder->visit_part(day, part, groups, stage_index, [&](const FIXTURE* f) {
                    if (club_id != -1) {
                        if (f->home_id != club_id && f->away_id != club_id) return true;
                        // The level is that of the side the club plays on, so the opponent's level
                        // does not matter; 255 accepts either.
                        if (team_level != 255 && (f->home_id == club_id ? f->home_level : f->away_level) != team_level)
                            return true;
                    }
                    if (comp_id != -1 && f->comp_id != comp_id) return true;
                    if (list && !list->add(f, sizeof(FIXTURE))) {
                        REPORT_ERROR();
                        return false;
                    }
                    ++count;
                    return true;
                });
                // In this search a visit ends early only when a copy could not be added, so the
                // count covers what the list really received.
                if (!listed) return count;
            }
        }
    }
    return count;
}

void FIXTURE_MANAGER::mark_clubs_with_fixtures(int start_day, int start_year, int end_day, int end_year,
                                              std::vector<std::uint8_t>& marks)
{
    const std::int32_t clubs = database_tables().clubs.count;
    marks.assign(static_cast<std::size_t>(std::max(clubs, 0)), 0);
    const auto mark = [&marks, clubs](std::int32_t club) {
        // Ids outside the clubs' table, such as -1, are ignored, as they would write outside the
        // marks.
        if (club >= 0 && club < clubs) marks[static_cast<std::size_t>(club)] = 1;
    };
    if (start_year > end_year || (start_year == end_year && start_day > end_day)) return;
    for (int year = start_year; year <= end_year; ++year) {
        FIXTURE_MANAGER* holder = manager_for_year(year);
        if (!holder) continue;
        const int first = year == start_year ? std::max(start_day, 0) : 0;
        const int last = year == end_year ? std::min(end_day, fixture_days - 1) : fixture_days - 1;
        // Days, parts and groups stay within the holder's own limits, which is what allows the
        // list to be read without a null test.
        for (int day = first; day <= last; ++day)
            for (int part = 0; part < fixture_parts; ++part)
                for (int group = 0; group < holder->group_count_; ++group)
                    for (BLOB_NODE* node = holder->list_at(day, part, group)->head; node; node = node->next) {
                        const auto* f = static_cast<const FIXTURE*>(node->item());
                        mark(f->home_id);
                        mark(f->away_id);
                    }
    }
}

namespace {

void push_club_search_groups(std::vector<std::uint8_t>& groups, const CLUB* club, bool national_test)
{
    if (!club) return;
    // Only the caller's first club gets this short cut. A second club that is a national team goes
    // on to the groups below.
    if (national_test && is_national_team(club)) {
        push_group(groups, 0, false);
        push_group(groups, 1, false);
        return;
    }
    push_group(groups, get_club_key_nation_slot(club), false);
    push_group(groups, get_partner_nation_group(club), false);
    const NATION* nation = database_tables().nations.get(club->nation);
    if (!nation) return;
    for (int entry = 0; entry < key_nation_total; ++entry) {
        const KEY_NATION& row = get_key_nation(entry);
        // Only rows that stand for a continent and not for a nation are wanted, and of those the
        // ones for the club's own continent.
        if (row.nation || !row.continent || row.continent->id != nation->continent) continue;
        push_group(groups, row.slot, false);
    }
}

}  // namespace

// Scans slot by slot from the given position, itself included. Stop mode -1 ends at the first
// match, -2 after the first day with matches, a positive number after that many matches, and 0
// reads all the years. Position arguments are written back on a stop or at the end of the scan,
// but not when adding to the list fails.
int FIXTURE_MANAGER::search_fixtures(int& year, int& day, int& part, int forward, std::int32_t comp_id,
                                     int lowest_round, int highest_round, std::int32_t first_club,
                                     std::int32_t second_club, int stop_mode, BLOB_LIST* list, int played_filter,
                                     int stage_index, int team_level, int include_postponed)
{
    const DATABASE_TABLES& tables = database_tables();
    std::vector<std::uint8_t> groups;
    if (comp_id != -1) {
        // A given competition decides the group alone; the clubs then only filter its fixtures.
        groups.push_back(get_comp_key_nation_slot(tables.comps.get(comp_id)));
    } else {
        push_club_search_groups(groups, tables.clubs.get(first_club), true);
        push_club_search_groups(groups, tables.clubs.get(second_club), false);
    }
    // The starting year counts: from 2001 backward, mode -1 reads 2001 and 2000, the others 2001
    // down to 1997.
    const int years = stop_mode == -1 ? 2 : 5;
    const int step = forward ? 1 : -1;
    int count = 0;
    for (int i = 0; i < years; ++i) {
        const int scan_year = year + i * step;
        FIXTURE_MANAGER* holder = manager_for_year(scan_year);
        int first_day = i == 0 ? day : (forward ? 0 : fixture_days - 1);
        for (int d = first_day; d >= 0 && d < fixture_days; d += step) {
            // The given part applies only to the very first day; later days begin at their first
            // part, or at their last when going back.
            const int first_part = (i == 0 && d == day) ? part : (forward ? 0 : fixture_parts - 1);
            for (int p = first_part; p >= 0 && p < fixture_parts; p += step) {
                if (!holder) continue;
                bool stopped = false;
                const bool listed = holder->visit_part(d, p, groups, stage_index, [&](const FIXTURE* f) {
                    if (comp_id != -1 && f->comp_id != comp_id) return true;
                    if (lowest_round != -1) {
                        // A highest round of -1 asks for exactly the lowest round; otherwise both
                        // bounds are included.
                        if (highest_round == -1 ? f->round_key != lowest_round
                                                : (f->round_key < lowest_round || f->round_key > highest_round))
                            return true;
                    }
                    if (!club_plays(*f, first_club) || !club_plays(*f, second_club)) return true;
                    // Both sides must have the level here, unlike in get_fixtures, where only the
                    // club's own side is tested.
                    if (team_level != -1 && (f->home_level != team_level || f->away_level != team_level)) return true;
                    if (played_filter == 0 && f->home_goals != unplayed_goals) return true;
                    if (played_filter == 1 && f->home_goals == unplayed_goals) return true;
                    // As signed bytes 255 is -1, 254 is -2 and 253 is -3, so this drops postponed
                    // and abandoned matches but keeps unplayed ones. Filter 1 above lets them
                    // pass, as it refuses only 255.
                    if (!include_postponed && static_cast<std::int8_t>(f->home_goals) < -1) return true;
                    if (list && !list->add(f, sizeof(FIXTURE))) {
                        REPORT_ERROR();
                        return false;
                    }
                    ++count;
                    stopped = stop_mode == -1 || (stop_mode > 0 && count >= stop_mode);
                    return !stopped;
                });
                // The position must be written before the return below. It names the slot of the
                // match, so repeating a mode -1 search from there finds the same fixture again.
                if (stopped) {
                    year = scan_year;
                    day = d;
                    part = p;
                }
                if (!listed) return count;
            }
            // Tested after the day's last part, so the whole remaining day is collected. The part
            // is then set to where a scan of that day begins.
            if (stop_mode == -2 && count > 0) {
                year = scan_year;
                day = d;
                part = forward ? 0 : fixture_parts - 1;
                return count;
            }
        }
    }
    // Nothing ended the scan, so the position moves to the first one not read: five years forward
    // from 2001 gives 2006, day 0, part 0.
    year += years * step;
    day = forward ? 0 : fixture_days - 1;
    part = forward ? 0 : fixture_parts - 1;
    return count;
}

// Returns the stored record, and moves the caller's position only on a match. The starting slot is
// searched too, and within a slot the first match wins, so to go on the caller has to step past
// it.
FIXTURE* FIXTURE_MANAGER::find_next_fixture(int& year, int& day, int& part, int forward, std::int32_t comp_id,
                                            int round_key, std::int32_t first_club, std::int32_t second_club)
{
    const CLUB_COMP* comp = database_tables().comps.get(comp_id);
    if (!comp) return nullptr;
    const std::uint8_t group = get_comp_key_nation_slot(comp);
    int y = year, d = day, p = part;
    const int last_year = forward ? year + 4 : year - 4;
    while (forward ? y <= last_year : y >= last_year) {
        FIXTURE_MANAGER* holder = manager_for_year(y);
        if (holder) {
            if (BLOB_LIST* slot = holder->list_at(d, p, group)) {
                for (BLOB_NODE* node = slot->head; node; node = node->next) {
                    auto* f = static_cast<FIXTURE*>(node->item());
                    if (f->comp_id != comp_id) continue;
                    if (round_key != -1 && f->round_key != round_key) continue;
                    if (!club_plays(*f, first_club) || !club_plays(*f, second_club)) continue;
                    year = y;
                    day = d;
                    part = p;
                    return f;
                }
            }
        } else {
            // The year cannot be reached: go on with the next one.
            d = forward ? fixture_days - 1 : 0;
            // With the day set above, this is the year's last position in the direction of travel,
            // so the next step enters the following year. Otherwise an unreachable year would be
            // requested again for up to 1098 slots.
            p = forward ? fixture_parts - 1 : 0;
        }
        step_position(y, d, p, forward);
    }
    return nullptr;
}

// Looks only at the competition id, so a played or postponed match on that date counts as well.
bool FIXTURE_MANAGER::comp_has_fixture_on(const DATE* date, std::int32_t comp_id)
{
    if (!date) {
        REPORT_ERROR();
        return false;
    }
    if (comp_id < 0) return false;
    const std::uint8_t group = get_comp_key_nation_slot(database_tables().comps.get(comp_id));
    FIXTURE_MANAGER* holder = manager_for_year(date->year);
    if (!holder) return false;
    for (int part = 0; part < fixture_parts; ++part) {
        BLOB_LIST* slot = holder->list_at(date->day, part, group);
        if (!slot) continue;
        for (BLOB_NODE* node = slot->head; node; node = node->next)
            if (static_cast<const FIXTURE*>(node->item())->comp_id == comp_id) return true;
    }
    return false;
}

// A part of -1 asks about the whole day. Matches in any state count, since only the stadium id is
// compared.
bool FIXTURE_MANAGER::is_stadium_in_use(const STADIUM* stadium, int day, int year, int part)
{
    if (!stadium) return false;
    FIXTURE_MANAGER* holder = manager_for_year(year);
    if (!holder) return false;
    std::vector<std::uint8_t> groups = {0, 1, 2, 3, 4, 5, 6, 7};
    // Groups 0 to 7 are searched for every ground; the venue's own group is added only when it is
    // not among them.
    push_group(groups, get_venue_key_nation_slot(stadium), false);
    for (int p = 0; p < fixture_parts; ++p) {
        if (part != -1 && p != part) continue;
        for (std::uint8_t group : groups) {
            BLOB_LIST* slot = holder->list_at(day, p, group);
            if (!slot) continue;
            for (BLOB_NODE* node = slot->head; node; node = node->next)
                if (static_cast<const FIXTURE*>(node->item())->stadium_id == stadium->id) return true;
        }
    }
    return false;
}
