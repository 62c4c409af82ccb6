/*
 * Builds the filtered and sorted list of players behind a squad table. build_player_list reads
 * fifty places, drops those the filter excludes, fills one shared sort context, sorts with the
 * comparator picked from the sort bits and writes the staff pointers to the caller's list. The
 * comparators take two persons and nothing more, so whatever else they need comes from that
 * context, which must be filled before they run. A text cache is switched on for the length of the
 * sort. Since both are file-wide, two lists can't be built at the same time. The status and
 * availability functions serve the sort and the filter and can also be called alone.
 */
#include "code/info/player_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/blob_list.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/database/attributes.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/nationality.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/player_description.h"
#include "code/database/positions.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/discipline.h"
#include "code/services/fixtures.h"
#include "code/services/human_managers.h"
#include "code/services/match_stats_block.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/services/tactics.h"

namespace {

// Keeps the values of the last listing that had anyone in it, so a comparator called later on its
// own still reads them unless the caller sets them anew.
PLAYER_SORT_CONTEXT context;

const PLAYER* player_of(const STAFF* person)
{
    return person ? database_tables().players.get(person->player) : nullptr;
}

// While build_player_list sorts, the texts its comparators read (names, positions, nations, clubs) are
// made once a person and kind: a sort compares each person some ten times. Entries are found by the
// person's address (a direct-mapped table; a clash makes the text again). Off outside that sort, so a
// comparator called on its own reads the records as they are.
struct CACHED_TEXT {
    const STAFF* person = nullptr;
    // An address used purely as an identity: that of a static for names, that of the reading
    // function for other texts.
    const void* kind = nullptr;
    int present = 0;
    char text[200] = {};
};
// Direct mapping needs no search or eviction: a newcomer overwrites whatever stands in its place.
struct TEXT_CACHE {
    bool on = false;
    std::array<CACHED_TEXT, 256> entries{};
};
TEXT_CACHE text_cache;

// The text `make` writes for the person (at most 200 bytes), and whether it has one, cached while sorting.
template <class MAKE>
int cached_text(const STAFF& person, const void* kind, char* text, MAKE make)
{
    // With the cache off, the text is made straight into the caller's buffer.
    if (!text_cache.on) return make(person, text);
    // Dividing by the alignment drops address bits that are the same for each record. Mixing in
    // the kind usually gives one person's name and club different places.
    const std::size_t at = ((reinterpret_cast<std::uintptr_t>(&person) / alignof(STAFF)) ^
                            reinterpret_cast<std::uintptr_t>(kind)) % text_cache.entries.size();
    CACHED_TEXT& entry = text_cache.entries[at];
    // Both must match, since different persons, or two kinds of one person, can share a place.
    if (entry.person != &person || entry.kind != kind) {
        entry.person = &person;
        entry.kind = kind;
        entry.present = make(person, entry.text);
    }
    // The whole 200 bytes are copied whatever the text's length, so the caller's buffer must be at
    // least that large.
    std::memcpy(text, entry.text, sizeof entry.text);
    return entry.present;
}

// The person's name in the context's form.
int make_name(const STAFF& person, char* text)
{
    text[0] = '\0';
    // The form is not part of the cache key, so it must not change while the cache is on.
    get_staff_name(&person, text, 200, context.name_form);
    return 1;
}
void name_of(const STAFF* person, char* text)
{
    // Must be static: its address identifies names in the cache and has to be the same on each
    // call.
    static const char kind = 0;
    cached_text(*person, &kind, text, make_name);
}

// The last resort of most comparators. Both persons must be present, so callers deal with nulls
// first.
int by_name(const STAFF* a, const STAFF* b)
{
    char x[200], y[200];
    name_of(a, x);
    name_of(b, y);
    return compare_localised_text(x, y, 1);
}

// A key of one person: absent keys sort last; present ones ascending, or descending with `descending`.
struct KEY {
    bool present = false;
    double value = 0;
};

// Common path of the numeric comparators: null persons last, then absent keys, then values, then
// names. The reader runs for both persons at each comparison and its result is not cached.
template <class READ>
int compare_keys(const STAFF* a, const STAFF* b, bool descending, READ read, bool tie_by_name = true)
{
    if (!a || !b) return a ? -1 : (b ? 1 : 0);
    const KEY ka = read(*a), kb = read(*b);
    // Tested apart from the direction, so persons without a key come last in descending order too.
    if (ka.present != kb.present) return ka.present ? -1 : 1;
    // With 7 against 9, ascending gives -1 and 7 goes first; descending flips the test to give 1,
    // so 9 goes first.
    if (ka.present && ka.value != kb.value) return (ka.value < kb.value) != descending ? -1 : 1;
    return tie_by_name ? by_name(a, b) : 0;
}

KEY present(double value) { return {true, value}; }

const STAFF_CONTRACT* sort_contract(const STAFF& person)
{
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    return contracts.get_contract(person);
}

double stat_of(const STAFF& person, int scope, int column)
{
    const PLAYER* player = player_of(&person);
    // A person without a player record reads 6.5, which in a column of whole numbers places him
    // between 7 and 6.
    return player ? service<PLAYER_STATS_SERVICES>().get_stat(*player, scope, column, 6.5) : 6.5;
}

int nation_text(const STAFF& person, char* text)
{
    text[0] = '\0';
    const NATION* nation = database_tables().nations.get(person.nation);
    if (!nation) return 0;
    // At most three characters of the abbreviation are used.
    std::snprintf(text, 8, "%.3s", nation->abbreviation);
    return 1;
}

int club_text(const STAFF& person, char* text)
{
    text[0] = '\0';
    const CLUB* club = database_tables().clubs.get(person.club);
    if (!club) return 0;
    // Names longer than 26 characters are cut, so clubs that differ only beyond that compare as
    // equal.
    std::snprintf(text, 27, "%s", club->short_name);
    return 1;
}

// Text keys (nationality, club, position): ascending, absent last, then names.
int compare_texts(const STAFF* a, const STAFF* b, int (*read)(const STAFF&, char*))
{
    if (!a || !b) return a ? -1 : (b ? 1 : 0);
    char x[200], y[200];
    // The reader's address keeps nation, club and position texts of one person apart in the cache.
    const void* kind = reinterpret_cast<const void*>(read);
    const int pa = cached_text(*a, kind, x, read), pb = cached_text(*b, kind, y, read);
    if (pa != pb) return pa ? -1 : 1;
    if (pa) {
        // A plain byte comparison, unlike names, which go through the localised one.
        const int c = std::strcmp(x, y);
        if (c != 0) return c < 0 ? -1 : 1;
    }
    return by_name(a, b);
}

int position_text(const STAFF& person, char* text)
{
    text[0] = '\0';
    const PLAYER* player = player_of(&person);
    if (!player) return 0;
    get_player_position_text(player, text, 64, 4);
    return 1;
}

int selection_compare(const STAFF* a, const STAFF* b)
{
    return compare_keys(a, b, false, [](const STAFF& p) {
        // Without a club nobody has a key, and the order falls back to names.
        if (!context.club) return KEY{};
        // The team sheet is consulted for the human manager's own side alone. With no match
        // statistics nobody has a line, which leaves names.
        if (!context.human_club) {
            // Another club: the order of its side in the last match.
            const int line = context.match_stats ? match_line_of(*context.match_stats, *context.club, p) : -1;
            return line < 0 ? KEY{} : present(line);
        }
        const std::uint8_t slot = service<TACTICS_SERVICES>().get_team_sheet_slot(*context.club, p, context.team);
        // 0xFF marks a person who is not on the team sheet; he goes behind those who are.
        return slot == 0xFF ? KEY{} : present(slot);
    });
}

int status_compare(const STAFF* a, const STAFF* b)
{
    // Status codes double as ranks: banned (5) comes before injured (6), and 25, nothing to
    // report, comes last.
    return compare_keys(a, b, false, [](const STAFF& p) { return present(get_player_status(&p, context.club, context.fixture)); });
}

int name_compare(const STAFF* a, const STAFF* b)
{
    if (!a || !b) return a ? -1 : (b ? 1 : 0);
    return by_name(a, b);
}

int position_compare(const STAFF* a, const STAFF* b) { return compare_texts(a, b, position_text); }

int squad_status_compare(const STAFF* a, const STAFF* b)
{
    return compare_keys(a, b, false, [](const STAFF& p) {
        // For other clubs each player gets the same 100, so the list is in name order.
        if (!context.human_club) return present(100);
        const STAFF_CONTRACT* c = sort_contract(p);
        // The status counts only if the contract is with the senior club. Others get 100, which
        // puts them behind any smaller status.
        return present(c && c->club == (context.senior_club ? context.senior_club->id : -1) ? c->get_squad_status() : 100);
    });
}

int club_compare(const STAFF* a, const STAFF* b) { return compare_texts(a, b, club_text); }
int nation_compare(const STAFF* a, const STAFF* b) { return compare_texts(a, b, nation_text); }

int squad_number_compare(const STAFF* a, const STAFF* b)
{
    return compare_keys(a, b, false, [](const STAFF& p) {
        const PLAYER* player = player_of(&p);
        // The sign is ignored, so -7 and 7 rank alike; 0 means no number and sorts last.
        return player && player->squad_number != 0 ? present(std::abs(player->squad_number)) : KEY{};
    });
}

int registration_compare(const STAFF* a, const STAFF* b)
{
    return compare_keys(a, b, false, [](const STAFF& p) {
        // Maps the stored codes to the wanted order 1, 2, 4, 0, with other codes, such as 8, at
        // the end.
        switch (p.european_squad_status) {
        case 1: return present(0);
        case 2: return present(1);
        case 4: return present(2);
        case 0: return present(3);
        default: return present(4);
        }
    });
}

int form_compare(const STAFF* a, const STAFF* b)
{
    return compare_keys(a, b, true, [](const STAFF& p) {
        const PLAYER* player = player_of(&p);
        // Generated persons have no form to read and go last.
        if (!player || is_generated_person(p)) return KEY{};
        return present(service<PLAYER_PROFILE_SERVICES>().get_form(*player));
    });
}

int morale_compare(const STAFF* a, const STAFF* b)
{
    return compare_keys(a, b, true, [](const STAFF& p) {
        const PLAYER* player = player_of(&p);
        return player ? present(player->morale) : KEY{};
    });
}

int condition_compare(const STAFF* a, const STAFF* b)
{
    // Fit before light training before injured, then the fitter first.
    return compare_keys(a, b, false, [](const STAFF& p) {
        const int injury = service<INJURY_SERVICES>().shown_injury_status(p);
        // The factor keeps the injury groups apart. Condition is in hundredths of a percent: fit
        // at 9500 gives -9500, status 1 at 9800 gives 90200 and status 2 at 7000 gives 193000, in
        // that order.
        return present(injury * 100000.0 - service<INJURY_SERVICES>().shown_condition(p, 0));
    });
}

int stat_compare(const STAFF* a, const STAFF* b)
{
    return compare_keys(a, b, true, [](const STAFF& p) { return present(stat_of(p, context.stats_scope, context.stats_column)); });
}

int attribute_compare(const STAFF* a, const STAFF* b)
{
    return compare_keys(a, b, true, [](const STAFF& p) {
        // An attribute the viewer doesn't know counts as absent, so the player's place in the list
        // gives nothing away about its value.
        if (!is_attribute_known_to_viewer(context.viewer, &p, context.attribute)) return KEY{};
        return present(get_player_attribute(&p, context.attribute));
    });
}

int age_compare(const STAFF* a, const STAFF* b)
{
    return compare_keys(a, b, true, [](const STAFF& p) { return present(p.age); });
}
int caps_compare(const STAFF* a, const STAFF* b)
{
    return compare_keys(a, b, true, [](const STAFF& p) { return present(p.international_caps); });
}
int goals_compare(const STAFF* a, const STAFF* b)
{
    return compare_keys(a, b, true, [](const STAFF& p) { return present(p.international_goals); });
}

int wage_compare(const STAFF* a, const STAFF* b)
{
    return compare_keys(a, b, true, [](const STAFF& p) {
        const STAFF_CONTRACT* c = sort_contract(p);
        return c ? present(c->wage) : KEY{};
    });
}

int expiry_compare(const STAFF* a, const STAFF* b)
{
    // Expired first, then rolling, then fixed terms soonest first; no contract last.
    return compare_keys(a, b, false, [](const STAFF& p) {
        const STAFF_CONTRACT* c = sort_contract(p);
        if (!c) return KEY{};
        if (c->is_expired()) return present(-2);
        if (c->is_rolling()) return present(-1);
        // Days left from 0 upwards stay behind the -2 and -1 above.
        return present(c->days_to_expiry());
    });
}

int value_compare(const STAFF* a, const STAFF* b)
{
    return compare_keys(a, b, true, [](const STAFF& p) { return present(p.value); });
}

// Goals, conceded, assists, average rating and appearances: each player's own figure (a missing one reads
// 6.5), the larger first; equal figures by name.
template <int COLUMN>
int column_compare(const STAFF* a, const STAFF* b)
{
    // The scope is fixed to the senior club here, whereas stat_compare takes scope and column from
    // the context.
    return compare_keys(a, b, true, [](const STAFF& p) { return present(stat_of(p, stat_scope_senior_club, COLUMN)); });
}

int release_compare(const STAFF* a, const STAFF* b)
{
    return compare_keys(a, b, true, [](const STAFF& p) {
        const STAFF_CONTRACT* c = sort_contract(p);
        if (!c) return KEY{};
        int state = 0;
        // One clause set is enough to give 1; how many there are makes no difference. Players with
        // a clause come first.
        for (std::uint8_t clause : c->release_clauses) state = std::max(state, clause ? 1 : 0);
        return present(state);
    });
}

int jadedness_compare(const STAFF* a, const STAFF* b)
{
    return compare_keys(a, b, false, [](const STAFF& p) { return present(service<INJURY_SERVICES>().get_jadedness(p)); });
}

int wear_compare(const STAFF* a, const STAFF* b)
{
    // Condition counted down from 10000: 9500 gives 500 and 8000 gives 2000, so the least worn
    // come first. Unlike condition_compare, injuries play no part.
    return compare_keys(a, b, false, [](const STAFF& p) { return present(10000 - service<INJURY_SERVICES>().shown_condition(p, 0)); });
}

int protection_compare(const STAFF* a, const STAFF* b)
{
    return compare_keys(a, b, false, [](const STAFF& p) {
        const STAFF_CONTRACT* c = service<CONTRACT_MANAGER_SERVICES>().get_contract(p);
        // Looks at the first release clause alone, and the order is ascending, so players without
        // it come first.
        return present(c && c->release_clauses[0] != 0 ? 1 : 0);
    });
}

// The key bits in the order they are tested.
constexpr std::array<int, 29> key_order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 27, 26, 10, 11, 12,
                                           13, 14, 15, 16, 17, 18, 29, 19, 28, 20, 21, 22, 23, 25};

// Adds the pointers themselves, not copies of the records, so the list is good only as long as the
// records stay in place.
void copy_list(std::array<STAFF*, 50>& kept, int count, bool reverse, BLOB_LIST& list)
{
    for (int i = 0; i < count; ++i) {
        // Reversal happens after sorting and turns the whole order round, which brings persons
        // with absent keys to the front.
        STAFF* person = kept[static_cast<std::size_t>(reverse ? count - 1 - i : i)];
        list.add(&person, sizeof person);
    }
}

bool has_position(int flags, PLAYER_LIST_FILTER filter)
{
    // These two bits together accept any position and override the rest.
    if ((filter & 0x1) && (filter & 0x20)) return true;
    const struct {
        PLAYER_LIST_FILTER bit;
        int positions;
    } tests[] = {{0x2, 0x1}, {0x4, 0x2 | 0x4}, {0x8, 0x8 | 0x10 | 0x20}, {0x10, 0x40}, {0x40, 0x80}, {0x80, 0x200}, {0x100, 0x800}};
    // Within one bit any of its positions will do, but each set bit must be met. Filter 0x4
    // accepts flags 0x2 or 0x4; filter 0x14 also demands 0x40. With no position bit set, everyone
    // passes.
    for (const auto& t : tests)
        if ((filter & t.bit) && !(flags & t.positions)) return false;
    return true;
}

}  // namespace

// Gives access to the live context, not a copy; code that uses a comparator directly fills it here
// first.
PLAYER_SORT_CONTEXT& player_sort_context() { return context; }

int match_line_of(const MATCH_STATS_BLOCK& block, const CLUB& club, const STAFF& person)
{
    const MATCH_STATS_VIEW view(block);
    // A club that isn't the home side is taken to be the away side, so the club must have played
    // in this match.
    const int side = view.home_id() == club.id ? 0 : 1;
    for (int line = 0; line < match_player_lines; ++line)
        if (view.line_staff(side, line) == person.id) return line;
    return -1;
}

// Generated persons are numbered from the end of the staff table on, so ids below the count belong
// to real records.
bool is_generated_person(const STAFF& person) { return person.id >= database_tables().staff.count; }

bool is_current_human_side(const CLUB* club)
{
    const STAFF* manager = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    // Counts both the manager's club and the national side he runs.
    return club && manager && (manager->club == club->id || manager->national_side == club->id);
}

int player_sort_key_bit(PLAYER_LIST_SORT sort)
{
    // With several bits set, the first in key_order wins, not the lowest: bits 10 and 26 together
    // give 26. The answer -1 leads to no comparator and so to no sorting by key.
    for (int bit : key_order)
        if (sort & (1u << bit)) return bit;
    return -1;
}

PLAYER_COMPARATOR player_comparator(int key_bit)
{
    switch (key_bit) {
    case 0: return selection_compare;
    case 1: return status_compare;
    case 2: return name_compare;
    case 3: return position_compare;
    // The choice depends on the context, so it must be filled before a comparator is asked for.
    case 4: return context.representative ? club_compare : squad_status_compare;
    case 5: return squad_number_compare;
    case 6: return registration_compare;
    case 7: return form_compare;
    case 8: return morale_compare;
    case 9: return condition_compare;
    case 10: return stat_compare;
    case 11: return attribute_compare;
    case 12: return nation_compare;
    case 13: return context.representative ? club_compare : nation_compare;
    case 14: return age_compare;
    case 15: return caps_compare;
    case 16: return goals_compare;
    case 17: return wage_compare;
    case 18: return expiry_compare;
    case 19: return value_compare;
    case 20: return column_compare<2>;
    case 21: return column_compare<3>;
    case 22: return column_compare<5>;
    case 23: return column_compare<17>;
    case 25: return release_compare;
    case 26: return jadedness_compare;
    case 27: return wear_compare;
    case 28: return column_compare<1>;
    case 29: return protection_compare;
    default: return nullptr;
    }
}

int build_player_list(CLUB* club, std::int32_t team, PLAYER_LIST_SORT sort, std::uint8_t name_form, std::uint8_t stats_scope,
                      std::uint8_t stats_column, std::uint8_t attribute, PLAYER_LIST_FILTER filter, BLOB_LIST* list,
                      const MATCH_STATS_BLOCK* match_stats, const MATCH_FIXTURE* fixture, std::int32_t name_count,
                      STAFF* const* persons, std::int32_t selection_order)
{
    // The one case that returns 0. An empty result still returns 1, with the list cleared.
    if (!club || !list) {
        REPORT_ERROR();
        return 0;
    }
    list->clear();
    DATABASE_TABLES& db = database_tables();
    int is_parent = 0;
    CLUB* affiliated = get_affiliated_club(club, &is_parent, 1);
    const bool national = is_national_team(club) != 0;
    const bool human = is_current_human_side(club);
    const DATE today = game_state().today;

    // A club's own squad is listed with the fillers of a short squad for the viewer, when generated persons may
    // pass the filter; they stand only in this listing's copy of the places, never in the saved squad.
    std::int32_t squad[50];
    // Generated persons are shut out when 0x20000 is set without 0x10000; the latter cancels the
    // former. Several filter pairs below work in the same way.
    const bool generated_pass = !((filter & 0x20000) && !(filter & 0x10000));
    // The club view is asked for only when the first two tests fail. If it declines, or is not
    // asked, the ids come from the saved squad.
    if (persons || !generated_pass || !service<VIRTUAL_STAFF_CALLS>().prepare_club_view(*club, squad))
        for (int i = 0; i < 50; ++i) squad[i] = club->squad[i];
    // The 50 places are read first: the national clean-up below may compact the squad, and nobody behind a
    // removed player may be skipped.
    std::array<STAFF*, 50> places{};
    // A caller's own array must hold fifty entries; null ones are skipped below.
    for (int i = 0; i < 50; ++i) places[static_cast<std::size_t>(i)] = persons ? persons[i] : db.staff.get(squad[i]);

    std::array<STAFF*, 50> kept{};
    int count = 0;
    for (STAFF* person : places) {
        if (!person || !player_of(person)) continue;
        // This changes the club itself, so listing a national team is not a purely reading
        // operation.
        if (national && is_foreigner_for_nation(person, db.nations.get(club->nation), 1))
            remove_staff_from_club_job(club, person, nullptr, 1, 0);
        if (!national && !human && is_generated_person(*person) && (person->flag_bits & 0x3) == 2) continue;
        if (!has_position(get_player_position_flags(person), filter)) continue;
        if (!(filter & 0x400)) {
            // Selection means a team sheet slot for the human side and a line in the given match
            // for others.
            const bool selected = human ? service<TACTICS_SERVICES>().get_team_sheet_slot(*club, *person, team) != 0xFF
                                        : match_stats && match_line_of(*match_stats, *club, *person) >= 0;
            // Team 1 leaves out persons with flag 0x4 and team 0 those with 0x8, unless they are
            // selected already.
            if (national && team == 1 && (person->flag_bits & 0x4) && !selected) continue;
            if (national && team == 0 && (person->flag_bits & 0x8) && !selected) continue;
        }
        if (!(filter & 0x800)) {
            // With no fixture everyone is available, so 0x2000 then leaves an empty list. Setting
            // 0x1000 and 0x2000 together also leaves nobody.
            const int available = is_player_available_for_fixture(person, fixture, club, &today);
            if ((filter & 0x1000) && !available) continue;
            if ((filter & 0x2000) && available) continue;
        }
        // Applies only if the club or its affiliate has a continental competition. A player of 21
        // passes; one of 22 needs status 2.
        if (!(filter & 0x4000) && (filter & 0x8000) && person->european_squad_status != 2 && person->age >= 22 &&
            (club->continental_comp_id != -1 || (affiliated && affiliated->continental_comp_id != -1)))
            continue;
        if ((filter & 0x20000) && !(filter & 0x10000) && is_generated_person(*person)) continue;
        if ((filter & 0x80000) && !(filter & 0x40000) && person->european_squad_status == 8) continue;
        if ((filter & 0x200000) && !(filter & 0x100000)) {
            const STAFF_CONTRACT* c = service<CONTRACT_MANAGER_SERVICES>().get_contract(*person);
            // Keeps players of this club or its affiliate who have a contract that isn't a trial.
            const bool own = person->club == club->id || (affiliated && person->club == affiliated->id);
            if (!own || !c || c->get_type() == contract_trial) continue;
        }
        kept[static_cast<std::size_t>(count++)] = person;
    }
    // Leaves before the context is touched, so it still holds the previous listing's values.
    if (count == 0) return 1;

    // Starts from defaults so that nothing of an earlier listing survives in a field not set
    // below.
    context = PLAYER_SORT_CONTEXT{};
    context.club = club;
    // The affiliated club is taken as the senior one unless is_parent was set, in which case the
    // club itself is.
    context.senior_club = affiliated && !is_parent ? affiliated : club;
    context.team = team;
    context.name_form = name_form;
    context.stats_scope = stats_scope;
    context.stats_column = stats_column;
    context.attribute = attribute;
    context.match_stats = match_stats;
    context.fixture = fixture;
    context.viewer = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    context.selection_order = selection_order;
    context.representative = national;
    context.human_club = human;

    // Switched on only once the context is complete, because cached names depend on its name form.
    text_cache.on = true;
    // Texts from an earlier listing may have another name form or an old club. Clearing the person
    // is enough, as a lookup compares it first.
    for (CACHED_TEXT& entry : text_cache.entries) entry.person = nullptr;
    // std::sort doesn't keep the order of equals, so two persons with the same key and name may
    // come out either way round.
    if (const PLAYER_COMPARATOR compare = player_comparator(player_sort_key_bit(sort)))
        std::sort(kept.begin(), kept.begin() + count, [compare](const STAFF* a, const STAFF* b) { return compare(a, b) < 0; });
    // Puts the leading part of the sorted list in name order. With 20 of 30 players, the first 20
    // by key are listed alphabetically and the other 10 stay in key order.
    if (name_count > 0)
        std::sort(kept.begin(), kept.begin() + std::min(count, name_count),
                  [](const STAFF* a, const STAFF* b) { return name_compare(a, b) < 0; });
    // Must be off again before returning, or later comparator calls could read texts that no
    // longer match the records.
    text_cache.on = false;
    copy_list(kept, count, (sort & player_sort_reverse) != 0, *list);
    return 1;
}

int build_player_list_by_value(CLUB* club, BLOB_LIST* list, std::int32_t name_count)
{
    // 0x80000 is sort bit 19, the value, highest first. A name_count of 20 thus gives the 20 most
    // valuable players by name, then the rest by value.
    return build_player_list(club, 0, 0x80000, 4, 255, 255, 255, player_filter_every_real_player, list, nullptr, nullptr,
                             name_count, nullptr, 0);
}

int build_player_list_by_name(CLUB* club, BLOB_LIST* list)
{
    // 0x4 is sort bit 2, the name. The 255s fill the statistics and attribute arguments, which
    // this sort doesn't read.
    return build_player_list(club, 0, 0x4, 3, 255, 255, 255, player_filter_every_real_player, list, nullptr, nullptr, 0,
                             nullptr, 0);
}

int is_player_available_for_fixture(const STAFF* player, const MATCH_FIXTURE* fixture, const CLUB* club, const DATE* date)
{
    if (!player) return 0;
    // No fixture means there is nothing to miss, and this is answered before the club and date are
    // required.
    if (!fixture) return 1;
    if (!club || !date) return 0;
    if (service<INJURY_SERVICES>().shown_injury_status(*player) == 2) return 0;
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    // A player on loan can't play for the club that holds his main contract, but can for the one
    // that borrowed him.
    if (contracts.has_loan_contract(*player)) {
        const STAFF_CONTRACT* main = contracts.get_contract(*player);
        if (main && main->club == club->id) return 0;
    }
    if (service<DISCIPLINE_SERVICES>().is_banned(*player, fixture->comp_id)) return 0;
    return 1;
}

// The first test that applies decides, so the order is the priority: a banned player who is also
// injured shows 5, not 6. Changing a code also changes the order in status_compare.
PLAYER_STATUS get_player_status(const STAFF* person, const CLUB* club, const MATCH_FIXTURE* fixture)
{
    if (!person) {
        REPORT_ERROR();
        return 0;
    }
    const int injury = service<INJURY_SERVICES>().shown_injury_status(*person);
    // Whole percent, rounded down: 6499 becomes 64 and falls under the limit of 65 below, while
    // 6500 doesn't.
    const int condition = service<INJURY_SERVICES>().shown_condition(*person, 0) / 100;
    const bool real = !is_generated_person(*person);
    const int retiring = real ? service<PLAYER_PROFILE_SERVICES>().get_retirement_status(*person) : 0;
    // Without a club, retirement comes before injury and has no age limit; with one, it comes
    // after injury and contract matters and needs an age above 30.
    if (!club) {
        if (real && retiring) return 17;
        if (injury == 2) return 6;
        if (injury == 1) return 8;
        return 25;
    }
    const bool club_side = !is_national_team(club);
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    const STAFF_CONTRACT* contract = contracts.get_contract_with_club(*person, *club);
    // Tested for club sides only, and ahead of bans and injuries.
    if (club_side && service<AWOL_CALLS>().is_awol(*person)) return 21;
    if (fixture && service<DISCIPLINE_SERVICES>().is_banned(*person, fixture->comp_id)) return 5;
    if (injury == 2) return 6;
    if (injury == 1) return 8;
    if (condition < 65) return 22;
    // Listing and rolling terms are a matter between a real person and his club, so national sides
    // and generated persons skip them.
    if (club_side && real && contract) {
        if (contract->listing_flags & contract_transfer_requested) return 13;
        if (contract->listing_flags & contract_listed) return 14;
        if (contract->listing_flags & contract_listed_for_loan) return 15;
        if (contract->is_rolling()) return 16;
    }
    if (real && retiring && person->age > 30) return 17;
    if (contract) {
        if (contract->leaving_agreed) return 18;
        if (contract->grievances != 0 || contract->upset_flags != 0) return 19;
        if (contract->get_type() == contract_fixed_term && contract->get_squad_status() == 0 && player_of(person)) return 20;
    }
    return 25;
}

// Takes pointers to attribute numbers stored as single bytes, in the form qsort expects. Numbers
// outside 1 to 31 go behind the valid ones and count as equal to each other, so no name is asked
// for them.
int compare_attribute_names(const void* a, const void* b)
{
    if (!a || !b) return a ? -1 : (b ? 1 : 0);
    const int x = *static_cast<const std::uint8_t*>(a), y = *static_cast<const std::uint8_t*>(b);
    const bool vx = x >= 1 && x <= 31, vy = y >= 1 && y <= 31;
    if (vx != vy) return vx ? -1 : 1;
    if (!vx) return 0;
    char nx[200] = {}, ny[200] = {};
    get_player_attribute_name(x, nx, sizeof nx, 1);
    get_player_attribute_name(y, ny, sizeof ny, 1);
    return compare_localised_text(nx, ny, 1);
}

// Earlier dates first and null pointers last; two nulls are equal.
int compare_dates(const void* a, const void* b)
{
    if (!a || !b) return a ? -1 : (b ? 1 : 0);
    const DATE& x = *static_cast<const DATE*>(a);
    const DATE& y = *static_cast<const DATE*>(b);
    if (x.is_before(y)) return -1;
    return x.is_after(y) ? 1 : 0;
}
