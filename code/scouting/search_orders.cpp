/*
 * Compares two search results by one column and sorts a result list with the chosen comparison.
 * choose_result_order turns the sort bits into a function pointer, and sort_search_results runs it
 * inside a stable sort, passing along the context that holds the viewer and the column numbers.
 * The comparators look up persons, clubs, contracts and report entries afresh on each call, so the
 * tables must not change while a sort is running. A typical comparison settles missing data first,
 * then compares the keys, and leaves a tie to the name and finally the staff id.
 */
#include "code/scouting/search_orders.h"

#include <algorithm>
#include <cstring>

#include "base/utils.h"
#include "code/comp/national/national_teams.h"
#include "code/database/attributes.h"
#include "code/database/player_description.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/scouting/next_opposition.h"
#include "code/scouting/scout_manager.h"
#include "code/services/contracts.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "platform/little_endian.h"

namespace {

// Looks the person up by the stored staff id on every call; callers test the result for null
// before they read a key from it.
const STAFF* person_of(const SEARCH_RESULT& entry) { return database_tables().staff.get(entry.name.staff_id); }

// -1, 0 or 1 for a ascending; `descending` turns it round.
template <typename T>
int order_of(T a, T b, bool descending = false)
{
    // Uses only operator<, so two values of which neither is less count as equal. For 3 against 5
    // the order is -1; descending turns it into 1, so the 5 goes first.
    const int order = a < b ? -1 : b < a ? 1 : 0;
    return descending ? -order : order;
}

// Persons that have the key go first (1 when only b has it, -1 when only a has it, 0 when both or neither).
int presence(bool a, bool b) { return a == b ? 0 : a ? -1 : 1; }

// The array is taken by reference so that sizeof gives the full 200 and not the size of a pointer.
void sort_name(const SEARCH_RESULT& entry, char (&text)[200])
{
    // An entry whose person is missing keeps this empty text, so the text comparison still
    // receives a terminated string.
    text[0] = 0;
    if (const STAFF* person = person_of(entry)) get_staff_name(person, text, static_cast<std::int16_t>(sizeof text), 3);
}

// An order that is already decided passes straight through, so the two names are built only on a
// tie. This keeps the common case cheap, as a sort makes many comparisons and the names are
// formatted anew each time.
int then_by_name(int order, const SEARCH_RESULT& a, const SEARCH_RESULT& b)
{
    if (order != 0) return order;
    char first[200], second[200];
    sort_name(a, first);
    sort_name(b, second);
    const int by_text = compare_localised_text(first, second, 1);
    // Persons with the same name text are separated by staff id, smaller first. On a tie, 0
    // therefore comes back only when both entries carry the same id.
    return by_text != 0 ? by_text : order_of(std::int32_t{a.name.staff_id}, std::int32_t{b.name.staff_id});
}

// A key read from the person (the entry's person missing: `missing`), larger first or smaller first.
template <typename KEY>
int by_person_key(const SEARCH_RESULT& a, const SEARCH_RESULT& b, KEY key, bool descending)
{
    const STAFF* pa = person_of(a);
    const STAFF* pb = person_of(b);
    int order = presence(pa != nullptr, pb != nullptr);
    // presence gives 0 for two missing persons as well as for two found ones, so pa is tested
    // again before key reads from either.
    if (order == 0 && pa) order = order_of(key(*pa), key(*pb), descending);
    return then_by_name(order, a, b);
}

// Null means the club field leads to no record, which the callers treat as having no club.
const CLUB* club_of(const STAFF& person) { return database_tables().clubs.get(person.club); }
const PLAYER* player_of(const STAFF& person) { return database_tables().players.get(person.player); }

int by_text(const char* a, const char* b) { return compare_localised_text(a, b, 1); }

// Persons with the named thing first, then its name ascending.
int by_named(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const char* (*name)(const STAFF&))
{
    const STAFF* pa = person_of(a);
    const STAFF* pb = person_of(b);
    // A missing person and a person without the named thing both become null here, so they share
    // the group at the end and are ordered by name within it.
    const char* na = pa ? name(*pa) : nullptr;
    const char* nb = pb ? name(*pb) : nullptr;
    int order = presence(na != nullptr, nb != nullptr);
    if (order == 0 && na) order = by_text(na, nb);
    return then_by_name(order, a, b);
}

// Null covers a missing person as well as one without a contract, so the contract columns treat
// the two alike.
const STAFF_CONTRACT* contract_of(const SEARCH_RESULT& entry)
{
    const STAFF* person = person_of(entry);
    return person ? service<CONTRACT_MANAGER_SERVICES>().get_contract(*person) : nullptr;
}

// The two contract orders: persons without a contract first, two of them equal at once.
template <typename KEY>
int by_contract(const SEARCH_RESULT& a, const SEARCH_RESULT& b, KEY key)
{
    const STAFF_CONTRACT* ca = contract_of(a);
    const STAFF_CONTRACT* cb = contract_of(b);
    // Having no contract is the favoured state here, so the tests are for null: with only a
    // lacking one, presence(true, false) gives -1 and a goes first. Two without a contract give 0
    // and skip the name step, so they keep the order they had before the sort.
    if (!ca || !cb) return presence(ca == nullptr, cb == nullptr);
    return then_by_name(order_of(key(*ca), key(*cb)), a, b);
}

// The person's entry in the next-opposition report of the viewer's watched club, or null.
const std::uint8_t* report_entry(const SEARCH_RESULT& entry)
{
    const SCOUT_MANAGER* scouts = get_scout_manager();
    const STAFF* person = person_of(entry);
    // Without a scout manager nobody has an entry, and the report columns then fall back to the
    // name order.
    return scouts && person ? scouts->get_opposition_report(person) : nullptr;
}

// The last byte of an entry holds its number of match lines. A null entry counts as having none.
int report_lines(const std::uint8_t* entry) { return entry ? entry[report_entry_size - 1] : 0; }

// Entries with a report go first and the larger key leads. key is called only when both entries
// exist, so the functions passed in need not handle null.
template <typename KEY>
int by_report(const SEARCH_RESULT& a, const SEARCH_RESULT& b, KEY key)
{
    const std::uint8_t* ra = report_entry(a);
    const std::uint8_t* rb = report_entry(b);
    int order = presence(ra != nullptr, rb != nullptr);
    if (order == 0 && ra) order = order_of(key(ra), key(rb), true);
    return then_by_name(order, a, b);
}

// Keeps the low 16 bits and reads them as signed, so 0x0001FFFF becomes -1.
std::int16_t low16(std::int32_t value) { return static_cast<std::int16_t>(value & 0xFFFF); }

// A staff reputation as the reputation order counts it.
int reputation_key(const SEARCH_RESULT& entry)
{
    // run_search stores the viewer's reputation estimate of non-playing staff in this field; only
    // its low half takes part in the order.
    const int value = low16(entry.current_estimate);
    const STAFF* person = person_of(entry);
    // Persons under 35 are lifted to exactly 3750, and a real 3750 is moved to 3751 to stay ahead
    // of them. A 30-year-old with 1200 gets 3750, a real 3750 gets 3751, and a 50-year-old with
    // 3000 stays at 3000 and comes last of the three.
    if (value < 3750 && person && person->age < 35) return 3750;
    return value == 3750 ? 3751 : value;
}

// The club job counts for a person with a club record; otherwise the national job counts, if the
// side has a record and the job is not 11.
std::int32_t job_key(const STAFF& person)
{
    int job = club_of(person)                                                                  ? person.club_job
              : database_tables().clubs.get(person.national_side) && person.national_job != 11 ? person.national_job
                                                                                               : 0;
    // The national branch has already excluded 11, so this catches a club job of 11.
    if (job == 11) job = 0;
    // With smaller keys first, 100 places persons without a counted job behind jobs 1 to 99. A job
    // of 3 stays 3, while 0, a negative job and 11 all end up as 100.
    return job <= 0 ? 100 : job;
}

}  // namespace

int compare_results_by_name(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    // Passing 0 as the order goes directly to the tie-break, which is the whole comparison for
    // this column.
    return then_by_name(0, a, b);
}

int compare_results_by_best_rating(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    // The key is the larger of the two grades, so grades 40 and 70 tie with 70 and 10. The bytes
    // are read as signed: 0xFF counts as -1 and ranks below 0.
    const auto best = [](const SEARCH_RESULT& e) {
        return std::max(static_cast<std::int8_t>(e.current_grade), static_cast<std::int8_t>(e.future_grade));
    };
    return then_by_name(order_of(best(a), best(b), true), a, b);
}

int compare_results_by_current_rating(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    // The casts matter here too: read as unsigned, a byte of 0xFF would lead the list as 255
    // instead of ranking below 0.
    return then_by_name(order_of(static_cast<std::int8_t>(a.current_grade), static_cast<std::int8_t>(b.current_grade), true), a, b);
}

int compare_results_by_potential_rating(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    return then_by_name(order_of(static_cast<std::int8_t>(a.future_grade), static_cast<std::int8_t>(b.future_grade), true), a, b);
}

int compare_results_by_status(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    return then_by_name(order_of(a.status_key, b.status_key), a, b);
}

int compare_results_by_note(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    // 255 marks an entry without a note key, as run_search sets it at first. It has to be taken
    // out beforehand, because as a plain number it would lead the larger-first order.
    int order = presence(a.note_key != 255, b.note_key != 255);
    if (order == 0 && a.note_key != 255) order = order_of(a.note_key, b.note_key, true);
    return then_by_name(order, a, b);
}

int compare_results_by_international_status(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    return by_person_key(a, b, [](const STAFF& p) {
        const int status = NATIONAL_TEAMS::get_international_status(p);
        // Smaller statuses go first, so 255 counted as 127 follows the statuses 0 to 126.
        return status == 255 ? 127 : status;
    }, false);
}

int compare_results_by_club(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    return by_named(a, b, [](const STAFF& p) -> const char* {
        const CLUB* club = club_of(p);
        return club ? club->short_name : nullptr;
    });
}

int compare_results_by_club_or_nation(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    return by_named(a, b, [](const STAFF& p) -> const char* {
        // The club takes precedence. The national side counts only for somebody without a club
        // whose national job is not 11; the rest return null and go last.
        if (const CLUB* club = club_of(p)) return club->short_name;
        const CLUB* side = database_tables().clubs.get(p.national_side);
        return side && p.national_job != 11 ? side->short_name : nullptr;
    });
}

int compare_results_by_based(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context)
{
    // Without a viewer, or with a viewer who has no club, no entry gets a division and the column
    // sorts by nation name alone.
    const CLUB* viewer_club = context.viewer ? club_of(*context.viewer) : nullptr;
    // At most one of the two is set: the division for persons based in the viewer's club's nation,
    // a nation name for the others. Both stay null when no base can be found, and such entries go
    // last.
    struct BASE {
        const CLUB_COMP* division = nullptr;
        const char* text = nullptr;
    };
    const auto base = [&](const SEARCH_RESULT& entry) {
        BASE result;
        const STAFF* person = person_of(entry);
        if (!person) return result;
        const CLUB* club = club_of(*person);
        const NATION* club_nation = club ? database_tables().nations.get(club->nation) : nullptr;
        const CLUB_COMP* division = club ? database_tables().comps.get(club->division) : nullptr;
        // The checks run from the closest base to the widest. With a viewer's club in nation 5, a
        // club in a division of nation 5 gives that division; a club in a division of nation 8
        // gives the name of the club's nation; the person's own nation is used only when the
        // club's is not found.
        if (club && division && viewer_club && division->nation == viewer_club->nation) result.division = division;
        else if (club_nation) result.text = club_nation->short_name;
        else if (const NATION* own = database_tables().nations.get(person->nation))
            result.text = own->short_name;
        return result;
    };
    const BASE ba = base(a), bb = base(b);
    int order = presence(ba.division != nullptr, bb.division != nullptr);
    // Divisions are compared by reputation only, so persons from two equally reputed divisions are
    // mixed by name.
    if (order == 0 && ba.division) order = order_of(std::int16_t{ba.division->reputation}, std::int16_t{bb.division->reputation}, true);
    // Two tied divisions also arrive here with order 0, so the test keeps them out of the nation
    // text. Looking at ba is enough, since presence gave 0 only for both or neither.
    if (order == 0 && !ba.division) {
        order = presence(ba.text != nullptr, bb.text != nullptr);
        if (order == 0 && ba.text) order = by_text(ba.text, bb.text);
    }
    return then_by_name(order, a, b);
}

int compare_results_by_position(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    // The buffers start zeroed so that a missing person still has a terminated text. There is no
    // presence step; that text is compared like the others.
    char ta[100] = {}, tb[100] = {};
    if (const STAFF* p = person_of(a)) get_player_position_text(player_of(*p), ta, sizeof ta, 4);
    if (const STAFF* p = person_of(b)) get_player_position_text(player_of(*p), tb, sizeof tb, 4);
    return then_by_name(by_text(ta, tb), a, b);
}

int compare_results_by_job(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    // Persons without a counted job have the key 100 and follow the others, while entries whose
    // person is missing come after even those.
    return by_person_key(a, b, job_key, false);
}

int compare_results_by_value(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    return by_person_key(a, b, [](const STAFF& p) { return std::int32_t{p.value}; }, true);
}

int compare_results_by_reputation(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    // The key comes mainly from the entry, so an entry whose person is missing is not sent to the
    // end but ranks by its stored estimate, without the lift for age.
    return then_by_name(order_of(reputation_key(a), reputation_key(b), true), a, b);
}

int compare_results_by_statistic(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context)
{
    // An entry without a player record gets 6.5, the same number that is handed to get_stat, so it
    // stands where a statistic of 6.5 would and not at the end. Both sides are narrowed to float
    // before they are compared.
    const auto stat = [&](const SEARCH_RESULT& entry) {
        const STAFF* person = person_of(entry);
        const PLAYER* player = person ? player_of(*person) : nullptr;
        return player ? static_cast<float>(service<PLAYER_STATS_SERVICES>().get_stat(*player, stat_scope_senior_club,
                                                                                      context.stat_column, 6.5))
                      : 6.5f;
    };
    return then_by_name(order_of(stat(a), stat(b), true), a, b);
}

int compare_results_by_player_attribute(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context)
{
    // An attribute the viewer does not know counts as -1, like a missing person, so its position
    // gives nothing away: a known 12, a known 7 and an unknown 18 sort as 12, 7, unknown.
    const auto value = [&](const SEARCH_RESULT& entry) -> std::int8_t {
        const STAFF* person = person_of(entry);
        if (!person || !is_attribute_known_to_viewer(context.viewer, person, context.sort_attribute)) return -1;
        return static_cast<std::int8_t>(get_player_attribute(person, context.sort_attribute));
    };
    return then_by_name(order_of(value(a), value(b), true), a, b);
}

int compare_results_by_staff_attribute(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT& context)
{
    // The attribute is read directly, without the knowledge test of the player order, so the
    // viewer in the context has no effect on this column.
    const auto value = [&](const SEARCH_RESULT& entry) -> int {
        const STAFF* person = person_of(entry);
        return person ? get_staff_attribute(person, context.sort_attribute) : -1;
    };
    return then_by_name(order_of(value(a), value(b), true), a, b);
}

int compare_results_by_nationality(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    // Compares the abbreviation, whereas the based column compares nation short names, so the two
    // can order the same nations differently.
    return by_named(a, b, [](const STAFF& p) -> const char* {
        const NATION* nation = database_tables().nations.get(p.nation);
        return nation ? nation->abbreviation : nullptr;
    });
}

int compare_results_by_age(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    return by_person_key(a, b, [](const STAFF& p) { return std::int32_t{p.age}; }, true);
}

int compare_results_by_caps(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    return by_person_key(a, b, [](const STAFF& p) { return std::int32_t{p.international_caps}; }, true);
}

int compare_results_by_international_goals(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    return by_person_key(a, b, [](const STAFF& p) { return std::int32_t{p.international_goals}; }, true);
}

int compare_results_by_form(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    const STAFF* pa = person_of(a);
    const STAFF* pb = person_of(b);
    const PLAYER* ya = pa ? player_of(*pa) : nullptr;
    const PLAYER* yb = pb ? player_of(*pb) : nullptr;
    // Presence is tested on the player record and not on the person, because get_form needs a
    // player; staff without one go behind the players.
    int order = presence(ya != nullptr, yb != nullptr);
    if (order == 0 && ya) {
        const PLAYER_PROFILE_SERVICES& profile = service<PLAYER_PROFILE_SERVICES>();
        order = order_of(profile.get_form(*ya), profile.get_form(*yb), true);
    }
    return then_by_name(order, a, b);
}

int compare_results_by_morale(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    return by_person_key(a, b, [](const STAFF& p) {
        const PLAYER* player = player_of(p);
        // With larger morale first, -1 places a person without a player record behind morale 0 and
        // above, but still ahead of an entry whose person is missing.
        return player ? int{player->morale} : -1;
    }, true);
}

int compare_results_by_condition(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    const STAFF* pa = person_of(a);
    const STAFF* pb = person_of(b);
    int order = presence(pa != nullptr, pb != nullptr);
    if (order == 0 && pa) {
        const INJURY_SERVICES& injuries = service<INJURY_SERVICES>();
        const PLAYER_FITNESS_SERVICES& fitness = service<PLAYER_FITNESS_SERVICES>();
        // The smaller injury status leads, and condition only separates equal statuses: status 0
        // with condition 60 goes before status 2 with condition 95.
        order = order_of(injuries.get_injury_status(*pa), injuries.get_injury_status(*pb));
        if (order == 0) order = order_of(fitness.get_condition(*pa), fitness.get_condition(*pb), true);
    }
    return then_by_name(order, a, b);
}

int compare_results_by_wage(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    // The smaller wage goes first, so the persons without a contract, whom by_contract puts in
    // front, are followed by the lowest paid.
    return by_contract(a, b, [](const STAFF_CONTRACT& c) { return std::int32_t{c.wage}; });
}

int compare_results_by_contract_expiry(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    return by_contract(a, b, [](const STAFF_CONTRACT& c) {
        const DATE end = c.end_date;
        // A factor of 400 exceeds the days of a year, so a late day cannot pass into the next
        // year: day 364 of 2003 gives 801564, day 1 of 2004 gives 801601.
        return std::int32_t{end.year} * 400 + end.day;
    });
}

int compare_results_by_release_clause(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    // The strongest clause state a contract holds (a person without a contract: none, -1), larger first.
    const auto state = [](const SEARCH_RESULT& entry) -> int {
        const STAFF_CONTRACT* contract = contract_of(entry);
        if (!contract) return -1;
        // Starting from 0 ignores bytes that are negative when read as signed: clauses 0xFF, 2 and
        // 1 give 2. A contract without a positive clause gives 0 and still goes before the -1 of
        // no contract.
        int best = 0;
        for (const std::uint8_t clause : contract->release_clauses) best = std::max(best, int{static_cast<std::int8_t>(clause)});
        return best;
    };
    // This column does not use by_contract, so persons without a contract come last here and are
    // ordered by name among themselves.
    return then_by_name(order_of(state(a), state(b), true), a, b);
}

int compare_results_by_matches_watched(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    // An entry with no match lines still goes ahead of a person who has no entry.
    return by_report(a, b, report_lines);
}

int compare_results_by_report_goals(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    return by_report(a, b, sum_report_goals);
}

int compare_results_by_report_assists(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    return by_report(a, b, sum_report_assists);
}

int compare_results_by_report_conceded(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    // by_report puts the larger number first here as well, so the most goals conceded lead the
    // list.
    return by_report(a, b, sum_report_goals_conceded);
}

int compare_results_by_report_rating(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    return by_report(a, b, get_report_average_rating);
}

int compare_results_by_last_match(const SEARCH_RESULT& a, const SEARCH_RESULT& b, const SEARCH_SORT_CONTEXT&)
{
    const std::uint8_t* ra = report_entry(a);
    const std::uint8_t* rb = report_entry(b);
    int order = presence(ra != nullptr, rb != nullptr);
    // Makes three groups: entries with match lines, entries without lines, and persons with no
    // entry.
    if (order == 0 && ra) order = presence(report_lines(ra) > 0, report_lines(rb) > 0);
    // At order 0 both sides are in the same group, so testing a alone proves that b has lines too.
    if (order == 0 && ra && report_lines(ra) > 0) {
        const auto newest = [](const std::uint8_t* entry) {
            // The line with the highest index is taken as the newest, so this depends on lines
            // being stored in date order.
            const std::uint8_t* line = get_report_line(entry, report_lines(entry) - 1);
            // A line begins with two little-endian 16-bit numbers, the day at byte 0 and the year
            // at byte 2. They are joined as in the contract expiry order: day 30 of 2002 gives
            // 800830. A null line counts as 0.
            return line ? std::int32_t{load_le<std::int16_t>(line + 2)} * 400 + load_le<std::int16_t>(line) : 0;
        };
        order = order_of(newest(ra), newest(rb), true);
    }
    return then_by_name(order, a, b);
}

// The first match wins, so with several bits set the sequence of tests in this function decides,
// not the size of the bit. Bit 0x1 chooses nothing by itself; it needs one of three grade bits in
// options_high.
SEARCH_RESULT_ORDER choose_result_order(std::int32_t sort_bits, std::uint32_t options_high, bool staff_search)
{
    const auto has = [&](std::uint32_t bit) { return (static_cast<std::uint32_t>(sort_bits) & bit) != 0; };
    const bool star = has(0x1);
    // This grade is tested before the report columns, the other two after them. Sort bits 0x800001
    // give the best rating with option 0x800000, but matches watched with option 0x1000000.
    if (star && (options_high & 0x800000)) return compare_results_by_best_rating;
    struct RULE {
        std::uint32_t bit;
        SEARCH_RESULT_ORDER order;
    };
    static constexpr RULE report_rules[] = {
        {0x800000, compare_results_by_matches_watched}, {0x1000000, compare_results_by_report_goals},
        {0x2000000, compare_results_by_report_assists}, {0x4000000, compare_results_by_report_conceded},
        {0x8000000, compare_results_by_report_rating},  {0x10000000, compare_results_by_last_match},
    };
    for (const RULE& rule : report_rules)
        if (has(rule.bit)) return rule.order;
    if (star && (options_high & 0x1000000)) return compare_results_by_current_rating;
    if (star && (options_high & 0x2000000)) return compare_results_by_potential_rating;
    // Stands ahead of the column table and so beats its lower bits: 0x80004 gives international
    // status and not name.
    if (has(0x80000)) return compare_results_by_international_status;
    static constexpr RULE column_rules[] = {
        {0x2, compare_results_by_status},        {0x4, compare_results_by_name},
        {0x8, compare_results_by_club},          {0x10, compare_results_by_club_or_nation},
        {0x20, compare_results_by_based},        {0x40, compare_results_by_position},
        {0x80, compare_results_by_job},          {0x100, compare_results_by_value},
        {0x200, compare_results_by_reputation},  {0x400, compare_results_by_statistic},
    };
    for (const RULE& rule : column_rules)
        if (has(rule.bit)) return rule.order;
    // One bit serves both kinds of search; staff_search decides which attribute reader is given
    // context.sort_attribute.
    if (has(0x800)) return staff_search ? compare_results_by_staff_attribute : compare_results_by_player_attribute;
    // The table is walked from top to bottom, and 0x20000000 stands before 0x400000, so a search
    // with both bits sorts by note.
    static constexpr RULE later_rules[] = {
        {0x1000, compare_results_by_nationality},   {0x2000, compare_results_by_age},
        {0x4000, compare_results_by_caps},          {0x8000, compare_results_by_international_goals},
        {0x10000, compare_results_by_form},         {0x20000, compare_results_by_morale},
        {0x40000, compare_results_by_condition},    {0x100000, compare_results_by_wage},
        {0x200000, compare_results_by_contract_expiry}, {0x20000000, compare_results_by_note},
        {0x400000, compare_results_by_release_clause},
    };
    for (const RULE& rule : later_rules)
        if (has(rule.bit)) return rule.order;
    // Reached, for example, with no bits set or with 0x1 and no grade option. sort_search_results
    // accepts the null and leaves the list as it is.
    return nullptr;
}

void sort_search_results(std::vector<SEARCH_RESULT>& results, SEARCH_RESULT_ORDER order, const SEARCH_SORT_CONTEXT& context)
{
    if (!order) return;
    // Stability is needed for entries that compare equal, such as two persons without a contract
    // in the wage order. The standard sort expects a strict less-than, so the test must stay < 0;
    // with <= equal entries would each claim to go first.
    std::stable_sort(results.begin(), results.end(),
                     [&](const SEARCH_RESULT& a, const SEARCH_RESULT& b) { return order(a, b, context) < 0; });
}
