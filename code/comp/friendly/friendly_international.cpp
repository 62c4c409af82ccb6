// International friendlies: the international dates of each continent over the four-year cycle, and the
// pairing of free national sides twelve weeks ahead of such a date.
#include <algorithm>

#include "base/blob_list.h"
#include "base/random.h"
#include "base/report.h"
#include "code/comp/fix_man.h"
#include "code/comp/friendly.h"
#include "code/comp/friendly/friendly_common.h"
#include "code/database/names/index_global_names.h"

using namespace friendly_detail;

namespace {

// The date table uses these keys instead of the database's continent ids; continent_id translates
// one into the other when the list is built.
enum CONTINENT_KEY : std::uint8_t { africa, south_america, oceania, europe, north_america, asia };
// Weekdays count from Monday as 0, so Wednesday is 2, Saturday 5 and Sunday 6.
constexpr std::uint8_t We = 2, Sa = 5, Su = 6;

// A row with times above 1 stands for several equal entries: {africa, 1, 15, 11, We, 3} yields
// three. The pairing asks whether at least one entry of a date fits a nation's continent, so the
// extra copies do not give a nation extra matches.
struct DATE_ROW {
    CONTINENT_KEY continent;
    std::uint8_t cycle_year;
    std::uint8_t day;
    std::uint8_t month;  // 1-12
    std::uint8_t weekday;
    std::uint8_t times;
};

// The international dates by continent and year of the cycle (0 = the World Cup year).
constexpr DATE_ROW date_rows[] = {
    {africa, 0, 24, 3, Sa, 1}, {africa, 0, 2, 9, Sa, 1}, {africa, 0, 15, 11, We, 1},
    {africa, 1, 24, 3, Sa, 1}, {africa, 1, 6, 6, Su, 1}, {africa, 1, 2, 9, Sa, 1}, {africa, 1, 6, 9, We, 1},
    {africa, 1, 7, 10, Sa, 1}, {africa, 1, 15, 11, We, 3},
    {africa, 2, 24, 3, Sa, 1}, {africa, 2, 2, 9, Sa, 1}, {africa, 2, 7, 10, Sa, 1}, {africa, 2, 15, 11, We, 1},
    {africa, 3, 24, 3, Sa, 1}, {africa, 3, 6, 6, We, 1}, {africa, 3, 9, 6, Sa, 1}, {africa, 3, 2, 9, Sa, 1},
    {africa, 3, 6, 9, We, 1}, {africa, 3, 7, 10, Sa, 1}, {africa, 3, 15, 11, We, 3},

    {south_america, 0, 24, 3, Sa, 1}, {south_america, 0, 2, 9, Sa, 1}, {south_america, 0, 7, 10, Sa, 1},
    {south_america, 0, 15, 11, We, 1},
    {south_america, 1, 24, 3, Sa, 1}, {south_america, 1, 2, 9, Sa, 1}, {south_america, 1, 6, 9, We, 1},
    {south_america, 1, 7, 10, Sa, 1}, {south_america, 1, 15, 11, We, 1},
    {south_america, 2, 24, 3, Sa, 1}, {south_america, 2, 2, 9, Sa, 1}, {south_america, 2, 6, 9, We, 1},
    {south_america, 2, 7, 10, Sa, 1}, {south_america, 2, 15, 11, We, 1},
    {south_america, 3, 24, 3, Sa, 1}, {south_america, 3, 6, 6, We, 1}, {south_america, 3, 9, 6, Sa, 1},
    {south_america, 3, 2, 9, Sa, 1}, {south_america, 3, 6, 9, We, 1}, {south_america, 3, 7, 10, Sa, 1},
    {south_america, 3, 15, 11, We, 1},

    {oceania, 0, 24, 3, Sa, 1}, {oceania, 0, 2, 9, Sa, 1}, {oceania, 0, 15, 11, We, 1},
    {oceania, 1, 24, 3, Sa, 1}, {oceania, 1, 6, 6, We, 1}, {oceania, 1, 2, 9, Sa, 1}, {oceania, 1, 6, 9, We, 1},
    {oceania, 1, 7, 10, Sa, 1}, {oceania, 1, 15, 11, We, 1},
    {oceania, 2, 2, 9, Sa, 1},
    {oceania, 3, 24, 3, Sa, 1}, {oceania, 3, 6, 6, We, 1}, {oceania, 3, 9, 6, Sa, 1}, {oceania, 3, 2, 9, Sa, 1},
    {oceania, 3, 6, 9, We, 1}, {oceania, 3, 7, 10, Sa, 1}, {oceania, 3, 15, 11, We, 1},

    {europe, 0, 24, 3, Sa, 1}, {europe, 0, 2, 9, Sa, 1}, {europe, 0, 6, 9, We, 1}, {europe, 0, 7, 10, Sa, 1},
    {europe, 0, 15, 11, We, 1},
    {europe, 1, 24, 3, Sa, 1}, {europe, 1, 6, 6, We, 1}, {europe, 1, 2, 9, Sa, 1}, {europe, 1, 6, 9, We, 1},
    {europe, 1, 7, 10, Sa, 1}, {europe, 1, 15, 11, We, 1},
    {europe, 2, 24, 3, Sa, 1}, {europe, 2, 2, 9, Sa, 1}, {europe, 2, 6, 9, We, 1}, {europe, 2, 7, 10, Sa, 1},
    {europe, 2, 15, 11, We, 1},
    {europe, 3, 24, 3, Sa, 1}, {europe, 3, 6, 6, We, 1}, {europe, 3, 9, 6, Sa, 1}, {europe, 3, 2, 9, Sa, 1},
    {europe, 3, 6, 9, We, 1}, {europe, 3, 7, 10, Sa, 1}, {europe, 3, 15, 11, We, 1},

    {north_america, 0, 24, 3, Sa, 1}, {north_america, 0, 2, 9, Sa, 1}, {north_america, 0, 15, 11, We, 1},
    {north_america, 1, 24, 3, Sa, 1}, {north_america, 1, 6, 6, We, 1}, {north_america, 1, 2, 9, Sa, 1},
    {north_america, 1, 6, 9, We, 1}, {north_america, 1, 7, 10, Sa, 1}, {north_america, 1, 15, 11, We, 1},
    {north_america, 2, 24, 3, Sa, 1}, {north_america, 2, 2, 9, Sa, 1}, {north_america, 2, 15, 11, We, 1},
    {north_america, 3, 24, 3, Sa, 1}, {north_america, 3, 6, 6, We, 1}, {north_america, 3, 9, 6, Sa, 1},
    {north_america, 3, 2, 9, Sa, 1}, {north_america, 3, 6, 9, We, 1}, {north_america, 3, 7, 10, Sa, 1},
    {north_america, 3, 15, 11, We, 2}, {north_america, 3, 15, 11, Su, 1},

    {asia, 1, 24, 3, Sa, 1}, {asia, 1, 2, 9, Sa, 1},
    {asia, 3, 24, 3, Sa, 1}, {asia, 3, 2, 9, Sa, 1},
};

std::int32_t continent_id(CONTINENT_KEY key)
{
    switch (key) {
    case africa: return AFRICA;
    case south_america: return SOUTH_AMERICA;
    case oceania: return OCEANIA;
    case europe: return EUROPE;
    case north_america: return NORTH_AMERICA;
    case asia: return ASIA;
    }
    // A key without a case above ends here. The pairing reads a negative continent as "open to
    // all", so a new key needs its own case.
    return -1;
}

// Returns -1 both for an unknown nation and for a nation whose continent is not in the database.
// build_nation_list relies on this to leave such nations out.
std::int32_t nation_continent(std::int32_t nation)
{
    const NATION* record = nation_at(nation);
    if (!record) return -1;
    const std::int32_t continent = record->continent;
    return database_tables().continents.get(continent) ? continent : -1;
}

bool date_less(const INTERNATIONAL_DATE& a, const INTERNATIONAL_DATE& b) { return a.date < b.date; }

}  // namespace

// Expands the constant rows into international_dates, then has them dated and sorted. The entries
// carry no usable date until date_international_table has run.
void FRIENDLY::build_international_dates()
{
    international_dates.clear();
    international_dates.reserve(international_date_count);
    for (const DATE_ROW& row : date_rows)
        for (int k = 0; k < row.times; ++k) {
            INTERNATIONAL_DATE entry;
            entry.weekday = row.weekday;
            entry.day = row.day;
            // The rows count months from 1, the entries from 0: March is 3 in the table and 2
            // here. The February test in arrange_national_friendlies depends on the zero-based
            // form.
            entry.month = static_cast<std::uint8_t>(row.month - 1);
            entry.cycle_year = row.cycle_year;
            entry.continent = continent_id(row.continent);
            international_dates.push_back(entry);
        }
    date_international_table();
    // Forgets the last day handled, so that the same-day check in arrange_international_friendlies
    // cannot suppress the first run on the new list.
    last_international_day = no_international_day;
}

// Gives each entry its next calendar year, so that together they cover the current year and the
// three after it. It runs again on the first day of a year, because the covered span moves on with
// the calendar.
void FRIENDLY::date_international_table()
{
    const int year = today().year;
    // Finds the first year from now on that opens a cycle, such as 2002 or 2006. In 2004 the loop
    // stops at 2006.
    int base = year;
    while ((base - 2) % 4 != 0) ++base;
    for (auto& entry : international_dates) {
        int entry_year = base + entry.cycle_year;
        // Pulls entries beyond the four-year span back by one cycle. In 2004, with base 2006,
        // cycle years 0 and 1 stay in 2006 and 2007, while 2 and 3 move from 2008 and 2009 to 2004
        // and 2005.
        if (entry_year - year >= 4) entry_year -= 4;
        entry.date.set_dmy(entry.day, static_cast<std::int8_t>(entry.month), static_cast<std::uint16_t>(entry_year),
                           entry.weekday);
    }
    // arrange_international_friendlies does a binary search on this list, so it must be in date
    // order after each redating.
    std::stable_sort(international_dates.begin(), international_dates.end(), date_less);
}

void FRIENDLY::build_nation_list()
{
    nation_list.clear();
    for (const NATION& nation : database_tables().nations.counted())
        if (const std::int32_t id = nation.id; nation_continent(id) >= 0) nation_list.push_back(id);
    // Highest reputation first. The pairing walks the list from the top, so the strongest nations
    // choose first and find their opponents below them.
    std::stable_sort(nation_list.begin(), nation_list.end(), [](std::int32_t a, std::int32_t b) {
        return nation_at(a)->reputation > nation_at(b)->reputation;
    });
}

void FRIENDLY::build_excluded_pairs()
{
    // A pair whose named nation is missing from the database is left out: its -1 would stand for "any".
    excluded_pairs.clear();
    // Here -2 means "any nation". It differs from -1 so that the lookup below can tell it from a
    // nation that is missing from the database.
    const std::pair<std::int32_t, std::int32_t> pairs[] = {{IRAN, UNITED_STATES}, {IRAQ, -2}, {VIETNAM, UNITED_STATES},
                                                           {NORTH_KOREA, SOUTH_KOREA}};
    for (auto [a, b] : pairs) {
        if (!nation_at(a) || (b != -2 && !nation_at(b))) continue;
        // The marker is stored as -1, the form are_nations_excluded understands: {IRAQ, -2}
        // becomes (IRAQ, -1).
        excluded_pairs.emplace_back(a, b == -2 ? -1 : b);
    }
}

// A stored -1 acts as a wildcard for its side, so (IRAQ, -1) matches whatever b is when a is IRAQ.
bool FRIENDLY::are_nations_excluded(std::int32_t a, std::int32_t b) const
{
    for (auto [x, y] : excluded_pairs)
        if ((x == a && y == b) || (x == a && y == -1) || (x == -1 && y == b)) return true;
    return false;
}

// Notes one direction only; callers add the reverse as well. Ids outside opponent_lists are
// ignored, and a repeated opponent is stored again, which does not matter because the list is only
// searched for membership.
void FRIENDLY::add_to_opponents(std::int32_t nation, std::int32_t other)
{
    if (nation < 0 || static_cast<std::size_t>(nation) >= opponent_lists.size()) return;
    auto& list = opponent_lists[static_cast<std::size_t>(nation)];
    list.push_back(other);
}

// Looks exactly twelve weeks ahead and pairs nations if that day is an international date. A date
// is found on one day only, so a day on which this is not called loses its matches.
void FRIENDLY::arrange_international_friendlies()
{
    const DATE now = today();
    // Day 0 opens the year: past opponents are forgotten, so old pairings may meet again, and the
    // nation order and the dates are brought up to date before the search below uses them.
    if (now.day == 0) {
        for (auto& list : opponent_lists) list.clear();
        build_nation_list();
        date_international_table();
    }
    const DATE ahead = now.add_weeks(12);
    // Nothing is arranged for a date before the game starts, and a second call on the same day
    // must not pair the nations again.
    if (ahead < game_state().game_start_date || last_international_day == now.day) return;
    // Finds the first entry not earlier than the target day; the loop after it takes in the other
    // entries of that day. An empty range means there is no international date.
    const auto first = std::lower_bound(international_dates.begin(), international_dates.end(), ahead,
                                        [](const INTERNATIONAL_DATE& entry, const DATE& date) { return entry.date < date; });
    auto last = first;
    while (last != international_dates.end() && last->date == ahead) ++last;
    if (first == last) return;
    arrange_national_friendlies(static_cast<std::size_t>(first - international_dates.begin()),
                                static_cast<std::size_t>(last - first));
    last_international_day = now.day;
}

// Pairs free nations for the entries from first on, which must all share one date, since only the
// front entry's date is used. Each nation gets at most one match from a call.
void FRIENDLY::arrange_national_friendlies(std::size_t first, std::size_t count)
{
    if (count == 0 || first + count > international_dates.size()) return;
    const std::span<const INTERNATIONAL_DATE> entries(international_dates.data() + first, count);
    const DATE date = entries.front().date;
    // Indexed by nation id, not by position in nation_list.
    std::vector<bool> busy(static_cast<std::size_t>(std::max(0, database_tables().nations.size())), false);
    const auto nation_of_side = [](std::int32_t club) {
        const CLUB* record = club_at(club);
        return record ? club_nation(*record) : -1;
    };
    if (fixture_manager) {
        // Fixtures from four days before to four days after the date make both nations busy, which
        // keeps matches of the same side from crowding together.
        for (int offset = -4; offset <= 4; ++offset) {
            const DATE day = shift(date, offset);
            for (int part = 0; part < fixture_parts; ++part)
                for (int group = 0; group <= 1; ++group) {
                    BLOB_LIST* list = fixture_manager->get_day_list(static_cast<std::uint16_t>(day.year), day.day, part, group);
                    if (!list) continue;
                    for (BLOB_NODE* node = list->head; node; node = node->next) {
                        const auto* fixture = static_cast<const FIXTURE*>(node->item());
                        const std::int32_t a = nation_of_side(fixture->home_id);
                        const std::int32_t b = nation_of_side(fixture->away_id);
                        if (a < 0 || b < 0) continue;
                        busy[static_cast<std::size_t>(a)] = busy[static_cast<std::size_t>(b)] = true;
                        // Matches already in the fixture lists count as meetings too, so the
                        // pairing below does not repeat them.
                        add_to_opponents(a, b);
                        add_to_opponents(b, a);
                    }
                }
        }
    }
    // Months are zero-based here, so 1 is February, a month in which African nations are not
    // paired.
    const bool february = entries.front().month == 1;
    const auto qualifies = [&](std::int32_t nation) {
        const std::int32_t continent = nation_continent(nation);
        if (february && continent == AFRICA) return false;
        return std::any_of(entries.begin(), entries.end(), [&](const INTERNATIONAL_DATE& entry) {
            return entry.continent < 0 || entry.continent == continent;
        });
    };
    // Looking in one list is enough, because each meeting is written to the lists of both nations.
    const auto met = [&](std::int32_t a, std::int32_t b) {
        if (a < 0 || static_cast<std::size_t>(a) >= opponent_lists.size()) return false;
        const auto& list = opponent_lists[static_cast<std::size_t>(a)];
        return std::find(list.begin(), list.end(), b) != list.end();
    };
    // Partners are sought only further down the list. A nation that finds none in its own turn is
    // therefore not picked later for this date.
    for (std::size_t i = 0; i < nation_list.size(); ++i) {
        const std::int32_t a = nation_list[i];
        if (busy[static_cast<std::size_t>(a)] || !qualifies(a)) continue;
        const NATION* first_nation = nation_at(a);
        for (std::size_t j = i + 1; j < nation_list.size(); ++j) {
            const std::int32_t b = nation_list[j];
            if (busy[static_cast<std::size_t>(b)]) continue;
            // Drawn before the continent test, so nations that do not qualify use up a random
            // number too; moving the line would change the sequence of later draws.
            int r = random_number(500);
            if (!qualifies(b)) continue;
            const NATION* second_nation = nation_at(b);
            // At least one of the two needs a standing of 5 or more.
            if (first_nation->standing < 5 && second_nation->standing < 5) continue;
            if (are_nations_excluded(a, b)) continue;
            // Favours neighbours. With draws from 0 to n - 1, a pair from different continents
            // passes the limit of 400 in 99 of 500 cases, about 20 percent, while the added draw
            // lifts a pair from one continent to about 84 percent.
            if (nation_continent(a) == nation_continent(b)) r += random_number(1000);
            if (r <= 400 || met(a, b)) continue;
            const std::int32_t home_side = national_side(a), away_side = national_side(b);
            if (home_side < 0 || away_side < 0) break;
            // The last argument is the home flag, so a draw decides which side hosts.
            FRIENDLY_REQUEST* request = request_friendly(home_side, date, away_side, random_number(2));
            if (!request) break;
            process_friendly_request(request, 1);
            // Both must be marked at once: the outer loop reaches b later and would otherwise give
            // it a second match on this date.
            busy[static_cast<std::size_t>(a)] = busy[static_cast<std::size_t>(b)] = true;
            add_to_opponents(a, b);
            add_to_opponents(b, a);
            break;
        }
    }
}
