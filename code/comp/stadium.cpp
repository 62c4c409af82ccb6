// The stadium manager: venue rules, bookings, the venue table, England's national stadium and Stadium.tmp.
#include "code/comp/manager_slot.h"
#include "code/comp/stadium.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/os.h"
#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_util.h"
#include "code/comp/fix_man.h"
#include "code/comp/host_country.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/db_files.h"
#include "code/services/calendar_calls.h"
#include "code/services/service_slot.h"

// Decides where fixtures are played and remembers which stadiums are taken on which day. A
// fixture's rule is first settled by special cases such as home grounds, Monaco or co-hosts; what
// remains goes to a search of the venue table, which scores stadiums or picks one by size rank and
// books it. The bookings must stay sorted for the lookup, and the venue table is re-sorted as a
// search needs it. A daily update drops old bookings, rebuilds the table each year and closes and
// reopens England's national stadium. Both tables are saved to and restored from a temporary file.
STADIUM_MANAGER* stadium_manager = nullptr;

namespace {

const char* const stadium_file_name = "Stadium.tmp";

// A stadium has no nation of its own here; it is found through its city. A missing stadium, city
// or nation gives null, and build_venue_table then leaves the stadium out.
const NATION* stadium_stadium_nation(const STADIUM* stadium)
{
    if (!stadium) return nullptr;
    const DATABASE_TABLES& t = database_tables();
    const CITY* city = t.cities.get(stadium->city);
    return city ? t.nations.get(city->nation) : nullptr;
}

const STADIUM* national_stadium_of(std::int32_t nation_id)
{
    const DATABASE_TABLES& t = database_tables();
    const NATION* nation = t.nations.get(nation_id);
    return nation ? t.stadiums.get(nation->national_stadium) : nullptr;
}

// The club named "AS Monaco", or null when the database has none.
const CLUB* find_monaco()
{
    const DATABASE_TABLES& t = database_tables();
    for (std::int32_t c = 0; c < t.clubs.count; ++c)
        if (std::strcmp(t.clubs.records[static_cast<std::size_t>(c)].name, "AS Monaco") == 0)
            return &t.clubs.records[static_cast<std::size_t>(c)];
    return nullptr;
}

// Turns a size class bit into a rank from 0 to 8: 0x40 gives 0, 0x100 gives 2 and 0x4000 gives 8.
// The lowest bit wins if several are set, and -1 means that the rule asks for no size class.
int size_class_position(std::int32_t rule)
{
    for (int p = 0; p < 9; ++p)
        if (rule & (0x40 << p)) return p;
    return -1;
}

bool stadium_is_friendly_comp(std::int32_t comp_id)
{
    return is_named(comp_id, FRIENDLY) || service<FRIENDLY_CALLS>().is_friendly(comp_id);
}

// Straight-line distance in the units of the city positions; score_stadium scales it before
// comparing it with its limits.
double city_distance(const CITY* a, const CITY* b)
{
    return std::hypot(a->position_x - b->position_x, a->position_y - b->position_y);
}

}  // namespace

STADIUM_MANAGER::STADIUM_MANAGER(std::int32_t game_version)
{
    // A file that loads brings its own bookings and venues, so nothing is rebuilt. A missing or
    // rejected file leaves the members as they were, and the tables are then set up from the
    // database.
    if (load_from_disk(game_version)) return;
    DATABASE_TABLES& t = database_tables();
    // The second national sides (the last nation-count club records) have no ground of their own.
    for (std::int32_t c = std::max(0, t.clubs.count - t.nation_club_count / 2); c < t.clubs.count; ++c)
        if (is_national_youth_team(&t.clubs.records[static_cast<std::size_t>(c)]))
            t.clubs.records[static_cast<std::size_t>(c)].stadium = -1;
    build_venue_table();
}

// Orders by year, day and stadium. is_stadium_free searches with the same comparison, so the two
// must be changed together.
void STADIUM_MANAGER::sort_bookings()
{
    std::sort(bookings.begin(), bookings.end(), [](const STADIUM_BOOKING& a, const STADIUM_BOOKING& b) {
        if (a.year != b.year) return a.year < b.year;
        if (a.day != b.day) return a.day < b.day;
        return a.stadium_id < b.stadium_id;
    });
}

// A null stadium counts as free. The binary search relies on the bookings being sorted; the leap
// value is not compared, so the 0 in the key does no harm.
bool STADIUM_MANAGER::is_stadium_free(const STADIUM* stadium, const DATE& date) const
{
    if (!stadium || bookings.empty()) return true;
    const STADIUM_BOOKING key{stadium->id, date.day, static_cast<std::int16_t>(date.year), 0};
    return !std::binary_search(bookings.begin(), bookings.end(), key, [](const STADIUM_BOOKING& a, const STADIUM_BOOKING& b) {
        if (a.year != b.year) return a.year < b.year;
        if (a.day != b.day) return a.day < b.day;
        return a.stadium_id < b.stadium_id;
    });
}

// Adds the booking without asking whether the day is already taken; callers that care test
// is_stadium_free first. A null argument is reported and nothing is booked.
void STADIUM_MANAGER::book_stadium(const STADIUM* stadium, const DATE* date)
{
    if (!stadium || !date) {
        REPORT_ERROR();
        return;
    }
    // This number is a count kept for the save file, growing in steps of 30; the vector manages
    // its own memory.
    if (static_cast<std::int32_t>(bookings.size()) >= booking_capacity) booking_capacity += 30;
    bookings.push_back({stadium->id, date->day, static_cast<std::int16_t>(date->year), date->leap});
    // Sorting after each insertion keeps the next lookup valid.
    sort_bookings();
}

// Order 1 groups by nation, 2 by continent and 3 not at all; within a group the largest stadium
// comes first and the lower id breaks a tie. choose_stadium depends on both the grouping and the
// descending size.
void STADIUM_MANAGER::sort_venues(std::uint8_t order)
{
    // Saves repeated sorting when searches of the same kind follow each other. Code that refills
    // the table must reset venue_order first, or this line would skip the needed sort.
    if (venue_order == order) return;
    const DATABASE_TABLES& t = database_tables();
    const auto capacity = [&](const VENUE_ENTRY& e) {
        const STADIUM* s = t.stadiums.get(e.stadium_id);
        return s ? s->capacity : 0;
    };
    std::stable_sort(venues.begin(), venues.end(), [&](const VENUE_ENTRY& a, const VENUE_ENTRY& b) {
        if (order == 1 && a.nation_id != b.nation_id) return a.nation_id < b.nation_id;
        if (order == 2 && a.continent_id != b.continent_id) return a.continent_id < b.continent_id;
        if (capacity(a) != capacity(b)) return capacity(a) > capacity(b);
        return a.stadium_id < b.stadium_id;
    });
    venue_order = order;
}

// Collects the stadiums that can be traced to a nation and a continent. A missing host_country is
// reported, but the table is built all the same.
void STADIUM_MANAGER::build_venue_table()
{
    if (!host_country) REPORT_ERROR();
    venues.clear();
    const DATABASE_TABLES& t = database_tables();
    for (std::int32_t s = 0; s < t.stadiums.count; ++s) {
        const STADIUM& stadium = t.stadiums.records[static_cast<std::size_t>(s)];
        const NATION* nation = stadium_stadium_nation(&stadium);
        if (!nation || !t.continents.get(nation->continent)) continue;
        if (std::strcmp(stadium.name, "City of Manchester Stadium") == 0) continue;
        // In a nation with selection flags a ground needs at least 5000 places; elsewhere small
        // grounds are let in.
        if (nation->selection_flags && stadium.capacity <= 4999) continue;
        venues.push_back({nation->id, nation->continent, nation->national_stadium == stadium.id ? 1 : 0, stadium.id});
    }
    // Rounds up to a multiple of 30: 60 entries give 60 and 61 give 90.
    venue_capacity = static_cast<std::int32_t>((venues.size() + 29) / 30 * 30);
    // Marks the new entries as unsorted, so that the following call really sorts.
    venue_order = 0;
    sort_venues(3);
}

// Starts from 100000, adjusts it for travel and size as the rule asks, and finishes with a random
// factor so that similar grounds don't always come out in the same order. A result of 0 means the
// stadium can't be chosen, since choose_stadium only takes scores above 0.
std::int32_t STADIUM_MANAGER::score_stadium(const STADIUM* s, std::int32_t rule, const CLUB* home, const CLUB* away,
                                            const FIXTURE* fixture) const
{
    const DATABASE_TABLES& t = database_tables();
    if (s && ENGLAND >= 0 && s == national_stadium_of(ENGLAND) && game_state().today.year < 2004) return 0;
    if (!s) return 0;
    double c = 100000;
    // Favours a ground that is near for both sides. If a city is unknown or the ground holds 10000
    // or fewer, the starting value stays as it is.
    if (rule & venue_neutral_travel) {
        const STADIUM* hg = home ? t.stadiums.get(home->stadium) : nullptr;
        const STADIUM* ag = away ? t.stadiums.get(away->stadium) : nullptr;
        const CITY* hc = hg ? t.cities.get(hg->city) : nullptr;
        const CITY* ac = ag ? t.cities.get(ag->city) : nullptr;
        const CITY* sc = t.cities.get(s->city);
        if (hc && ac && sc && s->capacity > 10000) {
            const double scale = 400.0 / 9.0;
            // m is the distance between the two clubs, a and w those from the home and away club
            // to the venue.
            const int m = static_cast<int>(city_distance(hc, ac) * scale);
            const int a = static_cast<int>(city_distance(hc, sc) * scale);
            const int w = static_cast<int>(city_distance(ac, sc) * scale);
            // For clubs well apart, the limits follow their distance. With m = 170 the first limit
            // is 100 and the second about 141.7: a = 90 and w = 95 score 200000, a = 120 brings it
            // down to 100000 and a = 150 to 50000.
            if (m >= 30) {
                c = 200000;
                if (a >= m * 10.0 / 17 || w >= m * 10.0 / 17) c = (a >= m * 5.0 / 6 || w >= m * 5.0 / 6) ? 50000 : 100000;
            } else if (a <= 14 && w <= 14) {
                c = 200000;
            } else if (a < 30 && w < 30) {
                c = 180000;
            } else if (a >= 50 || w >= 50) {
                c = (a >= 100 || w >= 100) ? 50000 : 100000;
            } else {
                c = 140000;
            }
        }
    }
    // Compares the capacity with an expected crowd: 10000 without a fixture, 60000 when a national
    // team is at home, otherwise the sum of both average attendances.
    if (rule & venue_capacity_fit) {
        double expected = 10000;
        if (fixture) {
            if (home && is_national_team(home)) {
                expected = 60000;
            } else {
                const double h = home ? home->average_attendance : 0, a = away ? away->average_attendance : 0;
                expected = std::max(h + a, 5000.0);
                // A large sum is halved, but not below the bigger club's own average: 30000 +
                // 20000 = 50000 becomes 30000 rather than 25000.
                if (expected > 40000) expected = std::max(expected / 2, std::max(h, a));
            }
        }
        const double k = s->capacity;
        // Room to spare earns a fifth more, but too much room costs. With 20000 expected, 54000
        // places give 1.2 / ((54000 - 30000) / 12000 + 1) = 0.4 of the score. Grounds that are too
        // small are tested from the smallest share up, so just one penalty applies: 12000 places
        // are 0.6 of the crowd and keep 0.7.
        if (expected < k) c *= 1.2;
        if (k > 1.5 * expected) c /= (k - 1.5 * expected) / 12000 + 1;
        else if (k < 0.3 * expected) c *= 0.1;
        else if (k < 0.5 * expected) c *= 0.3;
        else if (k < 0.7 * expected) c *= 0.7;
        else if (k < 0.9 * expected) c *= 0.9;
    } else if (rule & venue_national) {
        // Replaces the score instead of scaling it, so any travel result is lost here. The bigger
        // the ground, the higher the possible draw.
        c = random_number(std::max(+s->capacity, 0));
    }
    // The random factor is 0.8 plus 0.004 for each point drawn; a draw of 50 leaves the score
    // unchanged.
    return static_cast<std::int32_t>((random_number(100) * 0.004 + 0.8) * c);
}

// Searches one nation, or one continent if no nation is given, or else the whole table. Rules with
// a size class take a ground by its rank; the others keep the best score among at most 30 counted
// stadiums. A scored choice is booked only when a fixture is given.
const STADIUM* STADIUM_MANAGER::choose_stadium(std::int32_t rule, const CONTINENT* continent, const NATION* nation,
                                               const DATE& date, const CLUB* home, const CLUB* away,
                                               const FIXTURE* fixture)
{
    const DATABASE_TABLES& t = database_tables();
    std::size_t start = venues.size();
    if (nation) {
        sort_venues(1);
        // The table is now sorted by nation, so its stadiums lie together and the search can start
        // at the first. If the nation has none, start becomes the table size and the loop doesn't
        // run.
        start = static_cast<std::size_t>(std::lower_bound(venues.begin(), venues.end(), std::int32_t{nation->id},
                                                          [](const VENUE_ENTRY& e, std::int32_t n) { return e.nation_id < n; }) -
                                         venues.begin());
        if (start < venues.size() && venues[start].nation_id != nation->id) start = venues.size();
    } else if (continent) {
        sort_venues(2);
        start = static_cast<std::size_t>(std::lower_bound(venues.begin(), venues.end(), +continent->id,
                                                          [](const VENUE_ENTRY& e, std::int32_t n) { return e.continent_id < n; }) -
                                         venues.begin());
        if (start < venues.size() && venues[start].continent_id != continent->id) start = venues.size();
    } else {
        sort_venues(3);
        start = 0;
    }
    const bool oceania_qualifier = fixture && is_named(fixture->comp_id, WORLD_CUP_OCEANIA_QUALIFYING_SECTION);
    const int class_position = size_class_position(rule);
    const STADIUM* best = nullptr;
    std::int32_t best_score = 0;
    int i = 0;
    // i counts the stadiums considered, not the table entries passed. Since the largest come
    // first, the limit of 30 keeps the search to the big grounds of the group.
    for (std::size_t k = start; k < venues.size() && i < 30; ++k) {
        const VENUE_ENTRY e = venues[k];
        if (nation && e.nation_id != nation->id) break;
        if (!nation && continent && e.continent_id != continent->id) break;
        const STADIUM* s = t.stadiums.get(e.stadium_id);
        if (!s || e.stadium_id == closed_national_stadium) continue;
        // Keeps a club match under the lower rules away from either side's own ground. Such a
        // ground still uses up one of the 30 tries.
        if (home && away && !is_national_team(home) && rule < 0x40 && (s->id == home->stadium || s->id == away->stadium)) {
            ++i;
            continue;
        }
        if (class_position >= 0) {
            if (e.national_flag) continue;
            // Every ninth ground fits the class: position 2 tries the 3rd, 12th and 21st largest
            // that isn't a national stadium, and the first free one is taken. Oceania's World Cup
            // qualifiers skip the free test, so several can share a ground on one day.
            if (i % 9 == class_position && (oceania_qualifier || is_stadium_free(s, date))) {
                book_stadium(s, &date);
                return s;
            }
            ++i;
            continue;
        }
        if ((rule & venue_national) && !e.national_flag) continue;
        if ((rule & venue_not_national) && e.national_flag) continue;
        if (is_stadium_free(s, date)) {
            const std::int32_t score = score_stadium(s, rule, home, away, fixture);
            if (score > best_score) {
                best_score = score;
                best = s;
            }
        }
        // A ground that is booked on the day is counted too, so a busy date doesn't extend the
        // search to ever smaller stadiums.
        ++i;
    }
    if (best && best_score > 0) {
        if (fixture) book_stadium(best, &date);
        return best;
    }
    // Last resort for a known nation: its national stadium, whether it is free or not, and without
    // a new booking.
    if (nation && !(rule & venue_not_national) && (rule & (venue_national | venue_neutral_travel | venue_capacity_fit)))
        return t.stadiums.get(nation->national_stadium);
    return nullptr;
}

// Works down from the special cases to the general search, changing the rule on the way when a
// case doesn't apply. stadium_id starts at -1, so a return without a choice leaves the fixture
// with no venue.
void STADIUM_MANAGER::set_fixture_venue(std::int32_t rule, FIXTURE* f, std::int32_t given)
{
    if (!f) {
        REPORT_ERROR();
        return;
    }
    const DATABASE_TABLES& t = database_tables();
    f->stadium_id = -1;
    const DATE date = fixture_date(*f);
    const CLUB* home = fixture_home(*f);
    const CLUB* away = fixture_away(*f);
    const CLUB_COMP* comp = fixture_comp(*f);
    const auto take = [&](const STADIUM* s) { f->stadium_id = s ? s->id : -1; };
    if (rule == venue_monaco) {
        const CLUB* monaco = find_monaco();
        // Monaco's ground serves only while Monaco isn't playing. If it is, or the club isn't
        // found, the match is treated as one for a national stadium.
        if (monaco && f->home_id != monaco->id && f->away_id != monaco->id) {
            take(t.stadiums.get(monaco->stadium));
            return;
        }
        rule = venue_national;
    }
    bool general = rule != venue_home_ground;
    // While England's national stadium is closed, English club matches meant for it go to the
    // Welsh one. If Wales has none, the usual handling below goes on.
    if (rule == venue_national && comp && is_named(comp->nation, ENGLAND) && home && !is_national_team(home) &&
        closed_national_stadium >= 0) {
        if (const STADIUM* wales = national_stadium_of(WALES)) {
            take(wales);
            f->venue_flag = 1;
            return;
        }
    }
    if (rule == venue_home_ground) {
        // Before 2003 the England team has no ground of its own to use, since daily_update has
        // taken it away; a ground of fitting size is searched for instead.
        if (f->year < 2003 && home && is_named(home->nation, ENGLAND) && home == get_national_team(t.nations.get(ENGLAND)))
            rule = venue_capacity_fit;
        const STADIUM* ground = home ? t.stadiums.get(home->stadium) : nullptr;
        // A Finnish club in the Champions Cup moves to the national stadium if its own ground
        // holds fewer than 40000 and the national one is free. Otherwise it goes on to the normal
        // home ground handling.
        if (home && ground && is_named(home->nation, FINLAND) && is_named(f->comp_id, EUROPEAN_CHAMPIONS_CUP) &&
            f->stage_index != -1) {
            const STADIUM* national = national_stadium_of(FINLAND);
            if (national && is_stadium_free(national, date) && ground->capacity < 40000) {
                take(national);
                f->venue_flag = 1;
                book_stadium(national, &date);
                return;
            }
        }
        f->venue_flag = 0;
        if (rule != venue_capacity_fit && ground) {
            // Friendlies with an Italian or French home side go on to the search for a ground of
            // fitting size; other home matches end here at the home ground, without a booking.
            if ((is_named(home->nation, ITALY) || is_named(home->nation, FRANCE)) && stadium_is_friendly_comp(f->comp_id)) {
                rule = venue_capacity_fit;
            } else {
                take(ground);
                return;
            }
        } else if (!home || !is_national_team(home)) {
            return;
        } else {
            rule = venue_capacity_fit;
        }
        general = true;
    }
    if (!general) return;
    f->venue_flag = 1;
    if (rule & venue_given) {
        take(t.stadiums.get(given));
        return;
    }
    if (rule == venue_none) return;
    std::int32_t first = -1, second = -1;
    const int hosts = host_country ? host_country->get_hosts(f->comp_id, f->season_year, &first, &second, 1) : 0;
    const NATION* n = nullptr;
    const NATION* alternative = nullptr;
    // Two hosts share the size classes alternately. Rule 0x200 becomes 0x80 in the second host,
    // its second largest ground that isn't national; 0x100 becomes 0x40 in the first. The other
    // host is kept as the alternative. A rule in neither table stays unchanged with the second
    // host and has no alternative.
    if (hosts == 2) {
        n = t.nations.get(second);
        static constexpr std::int32_t to_second[4][2] = {{0x80, 0x40}, {0x200, 0x80}, {0x800, 0x100}, {0x2000, 0x200}};
        static constexpr std::int32_t to_first[5][2] = {{0x40, 4}, {0x100, 0x40}, {0x400, 0x80}, {0x1000, 0x100}, {0x4000, 0x200}};
        bool done = false;
        for (const auto& m : to_second)
            if (rule & m[0]) {
                rule = m[1];
                alternative = t.nations.get(first);
                done = true;
                break;
            }
        if (!done)
            for (const auto& m : to_first)
                if (rule & m[0]) {
                    rule = m[1];
                    n = t.nations.get(first);
                    alternative = t.nations.get(second);
                    break;
                }
    } else if (hosts == 1) {
        n = t.nations.get(first >= 0 ? first : second);
    } else {
        n = comp ? t.nations.get(comp->nation) : nullptr;
    }
    // A national team at home plays in its own country, whatever the hosts or the competition's
    // nation gave.
    if ((rule & venue_capacity_fit) && home && is_national_team(home)) n = t.nations.get(home->nation);
    // The national stadium is taken and booked without asking whether it is free. If the nation
    // has none, a national team gets a ground of fitting size and other matches the largest
    // ground, class 0x40.
    if ((rule & venue_national) && n) {
        if (const STADIUM* national = t.stadiums.get(n->national_stadium)) {
            take(national);
            book_stadium(national, &date);
            return;
        }
        rule = home && is_national_team(home) ? venue_capacity_fit : 0x40;
    }
    const CONTINENT* continent = comp ? t.continents.get(comp->continent) : nullptr;
    const STADIUM* chosen = choose_stadium(rule, continent, n, date, home, away, f);
    // The tables above hand out ranks 0 to 3, so the other host is asked for ranks 4 to 7 to stay
    // clear of grounds meant for its own matches. A rule of 0x800 first becomes 0x100 in the
    // second host; if that fails, 0x1000 is tried in the first.
    if (!chosen && alternative) {
        static constexpr std::int32_t up[4][2] = {{0x40, 0x400}, {0x80, 0x800}, {0x100, 0x1000}, {0x200, 0x2000}};
        for (const auto& m : up)
            if (rule & m[0]) {
                rule = m[1];
                break;
            }
        chosen = choose_stadium(rule, continent, alternative, date, home, away, f);
    }
    take(chosen);
}

// Expects to be called once for each game day, because the yearly rebuild and the reopening depend
// on an exact date. Days of the year count from 0.
void STADIUM_MANAGER::daily_update(const DATE& today)
{
    DATABASE_TABLES& t = database_tables();
    if (today.day == 0) build_venue_table();
    NATION* england = t.nations.get(ENGLAND);
    CLUB* side = england ? get_national_team(england) : nullptr;
    // Moves the stadium id out of the nation and the team into closed_national_stadium, where
    // choose_stadium skips it. The nation's id is then -1, so the block doesn't run again the next
    // day.
    if (today.year < 2003 && england && england->national_stadium >= 0) {
        closed_national_stadium = england->national_stadium;
        england->national_stadium = -1;
        if (side) side->stadium = -1;
    }
    // Gives the ground back to nation and team with 90000 seats. The saved id is cleared even if
    // the stadium isn't found, which also ends the detour to Wales.
    if (today.year == 2003 && today.get_month() == 6 && today.get_day_of_month() == 1 && closed_national_stadium >= 0) {
        if (STADIUM* stadium = t.stadiums.get(closed_national_stadium)) {
            if (england) england->national_stadium = stadium->id;
            if (side) side->stadium = stadium->id;
            stadium->capacity = 90000;
            stadium->seated_capacity = 90000;
        }
        closed_national_stadium = -1;
    }
    // Clearing old bookings every 30 days is enough, as past dates only cost space. Bookings for
    // today are kept.
    if (today.day % 30 == 0) {
        bookings.erase(std::remove_if(bookings.begin(), bookings.end(),
                                      [&](const STADIUM_BOOKING& b) {
                                          return b.year < today.year || (b.year == today.year && b.day < today.day);
                                      }),
                       bookings.end());
        sort_bookings();
    }
}

// Writes the bookings, the venues with their sort order and the closed stadium. Records go out as
// raw memory, so a change to either struct changes the file layout, and load_from_disk must read
// the parts in this same order.
int STADIUM_MANAGER::save_to_disk() const
{
    std::vector<std::uint8_t> out;
    const auto put32 = [&](std::int32_t v) {
        const auto* b = reinterpret_cast<const std::uint8_t*>(&v);
        out.insert(out.end(), b, b + 4);
    };
    // The larger of the two numbers is written because loading rejects a count above its capacity.
    put32(std::max<std::int32_t>(booking_capacity, static_cast<std::int32_t>(bookings.size())));
    put32(static_cast<std::int32_t>(bookings.size()));
    for (const STADIUM_BOOKING& b : bookings) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&b);
        out.insert(out.end(), p, p + sizeof b);
    }
    put32(std::max<std::int32_t>(venue_capacity, static_cast<std::int32_t>(venues.size())));
    put32(static_cast<std::int32_t>(venues.size()));
    out.push_back(venue_order);
    for (const VENUE_ENTRY& v : venues) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
        out.insert(out.end(), p, p + sizeof v);
    }
    put32(closed_national_stadium);
    return save_temp_file(stadium_file_name, out);
}

// Reads everything into local variables, checks it, and only then replaces the members, so a bad
// file can't leave the manager half loaded. A file that can't be read gives 0 quietly; bad
// contents also give 0 but are reported.
int STADIUM_MANAGER::load_from_disk(std::int32_t game_version)
{
    const std::string path = get_data_path("ZEV_TEMP", stadium_file_name);
    std::vector<std::uint8_t> bytes;
    if (!read_file_bytes(path, bytes)) return 0;
    std::size_t at = 0;
    const auto get32 = [&](std::int32_t& v) {
        // The subtraction is unsigned and would wrap if at passed the end, so each block is
        // checked for size before at moves over it.
        if (bytes.size() - at < 4) return false;
        std::memcpy(&v, bytes.data() + at, 4);
        at += 4;
        return true;
    };
    const DATABASE_TABLES& t = database_tables();
    constexpr std::int32_t most = 1 << 20;
    std::int32_t b_cap = 0, b_count = 0, v_cap = 0, v_count = 0, closed = -1;
    std::vector<STADIUM_BOOKING> b_read;
    std::vector<VENUE_ENTRY> v_read;
    std::uint8_t order = 0;
    const auto fail = [&] {
        REPORT_ERROR();
        return 0;
    };
    // The count is bounded by the capacity and the capacity by 1 << 20, which keeps the size
    // calculation and the resize below within reason for a damaged file.
    if (!get32(b_cap) || !get32(b_count) || b_count < 0 || b_count > b_cap || b_cap > most) return fail();
    if (bytes.size() - at < static_cast<std::size_t>(b_count) * sizeof(STADIUM_BOOKING)) return fail();
    b_read.resize(static_cast<std::size_t>(b_count));
    if (b_count) std::memcpy(b_read.data(), bytes.data() + at, b_read.size() * sizeof(STADIUM_BOOKING));
    at += b_read.size() * sizeof(STADIUM_BOOKING);
    if (!get32(v_cap) || !get32(v_count) || v_count < 0 || v_count > v_cap || v_cap > most || at >= bytes.size())
        return fail();
    order = bytes[at++];
    if (order > 3 || bytes.size() - at < static_cast<std::size_t>(v_count) * sizeof(VENUE_ENTRY)) return fail();
    v_read.resize(static_cast<std::size_t>(v_count));
    if (v_count) std::memcpy(v_read.data(), bytes.data() + at, v_read.size() * sizeof(VENUE_ENTRY));
    at += v_read.size() * sizeof(VENUE_ENTRY);
    // The closed stadium is read only from files of a recent enough version, given as a positive
    // or negative number. For older ones it stays -1.
    if (game_version >= stadium_closure_version || -game_version >= stadium_closure_version) {
        if (!get32(closed)) return fail();
    }
    // Left-over bytes mean that the layout or the version doesn't match, so the file is rejected.
    if (at != bytes.size()) return fail();
    // Bookings must name an existing stadium and a day from 0 to 365, the last being the final day
    // of a leap year. Venue entries may also hold -1.
    for (const STADIUM_BOOKING& b : b_read)
        if (!t.stadiums.get(b.stadium_id) || b.day < 0 || b.day > 365) return fail();
    for (const VENUE_ENTRY& v : v_read)
        if (v.stadium_id != -1 && !t.stadiums.get(v.stadium_id)) return fail();
    if (closed != -1 && !t.stadiums.get(closed)) return fail();
    bookings = std::move(b_read);
    booking_capacity = b_cap;
    venues = std::move(v_read);
    venue_capacity = v_cap;
    // The saved order goes with the entries as stored, so the next search can skip sorting if it
    // wants the same one.
    venue_order = order;
    closed_national_stadium = closed;
    return 1;
}

STADIUM_MANAGER* create_stadium_manager(std::int32_t game_version)
{
    return replace_manager(stadium_manager, game_version);
}

void destroy_stadium_manager() { clear_manager(stadium_manager); }
