// The world ranking: initial values, classes, the rating of a match, the monthly recomputation, the ordered
// list, the count of matches and fifa_rankings.dat.
#include "code/comp/fifa_rankings.h"

#include <algorithm>
#include <cstring>

#include "base/report.h"
#include "base/zip_archive.h"
#include "base/zip_file.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"
#include "code/services/calendar_calls.h"
#include "code/services/national_teams.h"
#include "code/services/service_slot.h"

namespace {

const char* const member_name = "fifa_rankings.dat";
// The largest member a sound game can write: every nation with a few hundred results.
constexpr std::size_t largest_member = 16u << 20;

// A club id reaches a nation only through a side that is_national_team accepts, so null covers
// both an unknown club and an ordinary club side. rate_match relies on that null to skip club
// matches without a report.
const NATION* nation_of_side(std::int32_t club)
{
    const DATABASE_TABLES& t = database_tables();
    const CLUB* side = t.clubs.get(club);
    if (!side || !is_national_team(side)) return nullptr;
    return t.nations.get(side->nation);
}

bool has_continent(const NATION* nation) { return nation && database_tables().continents.get(nation->continent); }

// The nation record rates a nation from 1 to 20, as a competition is rated; the ranking's limits (3000, 3500,
// 6000) are on the scale of club reputations, so a nation counts 500 for each step.
int nation_reputation(const NATION& nation) { return nation.reputation * 500; }

// The weight of a match between two nations of the same continent. The continent record keeps no weight, so
// the weights are the game's own: the two strongest continents 1.0, the others by the strength of their
// national sides; a continent the table does not name weighs 1.0.
double continent_weight(std::int32_t continent)
{
    const struct {
        const std::int32_t* continent;
        double weight;
    } weights[] = {{&EUROPE, 1.0}, {&SOUTH_AMERICA, 1.0}, {&NORTH_AMERICA, 0.9},
                   {&AFRICA, 0.9}, {&ASIA, 0.85},         {&OCEANIA, 0.8}};
    // The test for a negative continent keeps an unset id from matching a table entry that is
    // itself negative; such a continent falls through to 1.0.
    for (const auto& w : weights)
        if (continent >= 0 && *w.continent == continent) return w.weight;
    return 1.0;
}

}  // namespace

FIFA_RANKINGS::FIFA_RANKINGS(const DATE& game_start, ZIP_ARCHIVE* archive)
    : start_month(static_cast<std::uint8_t>(game_start.get_month())), game_start_date(game_start), last_update(game_start)
{
    // A successful load also replaces start_month and last_update. A failed one leaves the members
    // as the initialiser list set them, so initialise can build the ranking from the database.
    if (archive && load_from_disk(*archive)) return;
    initialise();
}

void FIFA_RANKINGS::initialise()
{
    const DATABASE_TABLES& t = database_tables();
    // Entry i, results[i] and nation i share one index throughout the class, so both vectors must
    // keep the length of the nation table.
    entries.assign(static_cast<std::size_t>(t.nations.count), FIFA_RANKING_ENTRY{});
    results.assign(entries.size(), {});
    for (std::int32_t i = 0; i < t.nations.count; ++i) {
        FIFA_RANKING_ENTRY& e = entries[static_cast<std::size_t>(i)];
        e.nation = i;
        // The factor is 1/35. A nation with 700 ranking points gets a value of about 20 and about
        // 20000, in thousandths, for each of the six years.
        const double x = t.nations[i].ranking_points * 0.028571428571428574;
        for (int k = 0; k < 6; ++k) e.year_scores[k] = static_cast<std::int32_t>(x * 1000);
        e.value = static_cast<float>(x);
    }
    std::int16_t rank = 0;
    // The sorted list holds const pointers, so the entry is reached again through its nation
    // index. Nations without a continent are not in the list and keep rank 0.
    for (const FIFA_RANKING_ENTRY* e : get_sorted_entries()) {
        FIFA_RANKING_ENTRY& entry = entries[static_cast<std::size_t>(e->nation)];
        entry.previous_rank = entry.rank;
        entry.rank = ++rank;
    }
}

int FIFA_RANKINGS::get_class(std::int32_t nation) const
{
    const NATION* record = database_tables().nations.get(nation);
    if (!record || nation >= static_cast<std::int32_t>(entries.size())) return 4;
    const int r = nation_reputation(*record);
    const int k = entries[static_cast<std::size_t>(nation)].rank;
    // Class 1 is the highest and 4 the lowest. The lower reputation limit must be tested first: a
    // nation rated 5 has 2500, which is below both limits, and at rank 10 it gets class 3 here
    // before the next test could give it 2.
    if (r < 3000 && k < 50) return 3;
    if (r < 6000 && k < 15) return 2;
    return k < 21 ? 1 : k < 61 ? 2 : k < 101 ? 3 : 4;
}

double FIFA_RANKINGS::competition_factor(std::int32_t comp)
{
    const CLUB_COMP* record = database_tables().comps.get(comp);
    if (!record) return 0.0;
    // The rules run from the most specific to the most general and the first match wins, so a
    // friendly gets 1.0 only when no key nation slot or tournament rule has claimed it. The 0.0 at
    // the end is what rate_match treats as a competition it cannot rate.
    if (FIFA_WORLD_CUP >= 0 && comp == FIFA_WORLD_CUP) return 1.5;
    const std::uint8_t slot = get_comp_key_nation_slot(record);
    if (slot == 0) return 1.25;
    const bool tournament = service<NATIONAL_TOURNAMENT_SERVICES>().is_international_tournament(comp);
    const bool continental = database_tables().continents.get(record->continent) != nullptr;
    if (tournament && continental) return EUROPEAN_FOOTBALL_CHAMPIONSHIP >= 0 && comp == EUROPEAN_FOOTBALL_CHAMPIONSHIP ? 1.25 : 1.1;
    if (slot == 1) return 1.1;
    if (tournament) return 1.1;
    if (service<FRIENDLY_CALLS>().is_friendly(comp)) return 1.0;
    return 0.0;
}

void FIFA_RANKINGS::rate_match(const FIXTURE& fixture)
{
    const NATION* home = nation_of_side(fixture.home_id);
    const NATION* away = nation_of_side(fixture.away_id);
    // Matches that do not concern the ranking leave here silently, whereas a match between two
    // ranked nations in a competition without a factor is reported further down.
    if (!has_continent(home) || !has_continent(away) || fixture.comp_id < 0) return;
    const std::int32_t home_continent = home->continent, away_continent = away->continent;
    const double w = home_continent == away_continent ? continent_weight(home_continent) : 1.0;
    const int bh = get_class(home->id), ba = get_class(away->id);
    // The home class minus the away class, held to the range -2 to 2. Classes 4 and 2 give 2,
    // classes 1 and 2 give -1, and classes 1 and 4 give -2.
    const int d = bh - 1 > ba ? 2 : ba - 1 > bh ? -2 : ba < bh ? 1 : ba == bh ? 0 : -1;
    // 255 marks a match without an extra-time score. When there is one, it replaces the normal
    // score instead of being added to it.
    const bool extra = fixture.home_goals_extra != 255;
    int gh = extra ? fixture.home_goals_extra : fixture.home_goals;
    int ga = extra ? fixture.away_goals_extra : fixture.away_goals;
    const double t = competition_factor(fixture.comp_id);
    if (t == 0.0) {
        REPORT_ERROR();
        return;
    }
    // Base points by class difference (rows d = 2 .. -2) and result (home win, draw, home defeat).
    static const float base[5][3][2] = {
        {{1.0f, 1.0f}, {0.0f, 2.0f}, {-1.0f, 3.0f}},
        {{1.9f, 0.1f}, {0.9f, 1.1f}, {-0.1f, 2.1f}},
        {{2.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 2.0f}},
        {{2.1f, -0.1f}, {1.1f, 0.9f}, {0.1f, 1.9f}},
        {{3.0f, -1.0f}, {2.0f, 0.0f}, {1.0f, 1.0f}},
    };
    // The result is taken before the goals are capped; after the cap a 7-6 win would read as 5-5
    // and count as a draw. The row index 2 - d turns 2 .. -2 into 0 .. 4, and the two base values
    // of each cell add up to 2.
    const int result = gh > ga ? 0 : gh == ga ? 1 : 2;
    float ph = base[2 - d][result][0];
    float pa = base[2 - d][result][1];
    gh = std::min(gh, 5);
    ga = std::min(ga, 5);
    // Each goal up to the fifth adds 6% of the base points, so at most 30%. Base points of 2.0
    // with three goals become 2.0 + 3 * 0.2 * 2.0 * 0.3 = 2.36.
    ph = static_cast<float>(ph + gh * 0.2 * ph * 0.3);
    pa = static_cast<float>(pa + ga * 0.2 * pa * 0.3);
    const STADIUM* stadium = database_tables().stadiums.get(fixture.stadium_id);
    const CITY* city = stadium ? database_tables().cities.get(stadium->city) : nullptr;
    // The away bonus depends on where the stadium lies, not on who is listed as home, so a match
    // on neutral ground gives none. It is added before the weights and is scaled by them too.
    if (city && city->nation == home->id) pa = static_cast<float>(pa + 0.3);
    long double h = static_cast<long double>(t) * w * ph;
    float a = static_cast<float>(t * w) * pa;
    if (h < 0) h = 0;
    if (a < 0) a = 0;
    // At 500 for each step, a nation rated 6 has 3000 and is small, while one rated 7 has exactly
    // 3500 and is not.
    const bool small_home = nation_reputation(*home) < 3500, small_away = nation_reputation(*away) < 3500;
    if (small_home) h = std::min<long double>(h, 3.0L);
    if (small_away) {
        a = std::min(a, 3.0f);
        if (h <= 2.5L) h = 2.5L;
    }
    if (small_home && a <= 2.5f) a = 2.5f;
    add_result(home->id, static_cast<std::int32_t>(h * 1000), fixture.day, fixture.year);
    add_result(away->id, static_cast<std::int32_t>(a * 1000), fixture.day, fixture.year);
}

void FIFA_RANKINGS::add_result(std::int32_t nation, std::int32_t points, std::uint16_t day, std::uint16_t year)
{
    if (nation < 0 || nation >= static_cast<std::int32_t>(entries.size())) return;
    std::vector<RANKING_RESULT>& list = results[static_cast<std::size_t>(nation)];
    const DATE date = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(day), year);
    // Points are kept in 16 bits; the clamp stops a large value from a caller from wrapping to the
    // opposite sign.
    list.push_back(RANKING_RESULT{static_cast<std::int16_t>(std::clamp<std::int32_t>(points, -32768, 32767)),
                                  static_cast<std::uint8_t>(date.get_month()), static_cast<std::int16_t>(year)});
    FIFA_RANKING_ENTRY& e = entries[static_cast<std::size_t>(nation)];
    e.count = static_cast<std::int16_t>(list.size());
    // The vector owns the storage; count and capacity only mirror it in the entry. Capacity moves
    // in steps of five: the first result takes it from 0 to 5, the sixth to 10.
    if (e.count > e.capacity) e.capacity = static_cast<std::int16_t>(e.capacity + 5);
}

void FIFA_RANKINGS::monthly_update(const DATE& today)
{
    // Nothing is caught up later: if no call arrives on the 18th, that month's recomputation does
    // not happen.
    if (today.get_day_of_month() != 18) return;
    last_update = today;
    const int month = today.get_month();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::vector<RANKING_RESULT>& list = results[i];
        for (std::size_t k = 0; k < list.size();) {
            const int year = list[k].year, m = list[k].month;
            // Results expire by whole months, whatever their day. In March 2002 a result from
            // February 2001 is dropped and one from March 2001 is still kept.
            if (year + 1 < today.year || (year + 1 == today.year && m < month)) {
                // The last result fills the gap and k stays where it is, because the moved result
                // has not been checked yet. The order this disturbs does not matter, as the list
                // is sorted next.
                list[k] = list.back();
                list.pop_back();
            } else {
                ++k;
            }
        }
        // compute_totals takes the first eight results as the best eight, so the highest points
        // must come first before it runs.
        std::stable_sort(list.begin(), list.end(), [](const RANKING_RESULT& a, const RANKING_RESULT& b) {
            const std::int16_t x = a.points, y = b.points;
            return x > y;
        });
        entries[i].count = static_cast<std::int16_t>(list.size());
    }
    // A new ranking year opens in the start month, except in the game's own first year, when the
    // initial scores must stay in place. The shift has to precede compute_totals, which writes
    // year_scores[0] and reads the older years.
    if (month == start_month && today.year != game_start_date.year)
        for (FIFA_RANKING_ENTRY& e : entries) {
            // The loop runs from the oldest year down so that each score is copied before it is
            // overwritten; the sixth year drops out.
            for (int k = 5; k > 0; --k) e.year_scores[k] = e.year_scores[k - 1];
            e.year_scores[0] = 0;
        }
    compute_totals(today);
    std::int16_t rank = 0;
    for (const FIFA_RANKING_ENTRY* e : get_sorted_entries()) {
        FIFA_RANKING_ENTRY& entry = entries[static_cast<std::size_t>(e->nation)];
        entry.previous_rank = entry.rank;
        entry.rank = ++rank;
    }
}

void FIFA_RANKINGS::compute_totals(const DATE& today)
{
    const bool young_game = today.days_since(game_start_date) < 365;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        FIFA_RANKING_ENTRY& e = entries[i];
        const std::vector<RANKING_RESULT>& list = results[i];
        const std::int64_t n = static_cast<std::int64_t>(list.size());
        std::int64_t s8 = 0, s = 0;
        for (std::int64_t k = 0; k < n; ++k) {
            const std::int16_t p = list[static_cast<std::size_t>(k)].points;
            if (k < 8) s8 += p;
            s += p;
        }
        // Up to eight results simply add up. Beyond that, the score is the mean of the best eight
        // and eight average results: ten results with s8 = 16000 and s = 18000 give (16000 +
        // 14400) / 2 = 15200.
        std::int64_t y0 = n <= 8 ? s8 : (s8 + 8 * s / n) / 2;
        const std::int64_t y1 = e.year_scores[1];
        // In the game's first year the previous year's score stands for eight results.
        if (young_game && n < 9) y0 = n == 0 ? y1 : (y1 + s8) / (n + 8) * 8;
        e.year_scores[0] = static_cast<std::int32_t>(y0);
        // The years weigh 6/6, 5/6, 4/6 and so on down to 1/6, each term truncated by itself. Six
        // scores of 21000 total 73500, a value of 73.5.
        const std::int64_t total = y0 + 5 * y1 / 6 + 4 * static_cast<std::int64_t>(e.year_scores[2]) / 6 +
                                   3 * static_cast<std::int64_t>(e.year_scores[3]) / 6 +
                                   2 * static_cast<std::int64_t>(e.year_scores[4]) / 6 + e.year_scores[5] / 6;
        e.value = static_cast<float>(total * 0.001);
    }
}

std::vector<const FIFA_RANKING_ENTRY*> FIFA_RANKINGS::get_sorted_entries() const
{
    std::vector<const FIFA_RANKING_ENTRY*> sorted;
    const DATABASE_TABLES& t = database_tables();
    for (const FIFA_RANKING_ENTRY& e : entries)
        if (has_continent(t.nations.get(e.nation))) sorted.push_back(&e);
    // A stable sort leaves nations of equal value in index order, so ties always resolve the same
    // way. The pointers refer into entries and last only until that vector is replaced.
    std::stable_sort(sorted.begin(), sorted.end(), [](const FIFA_RANKING_ENTRY* a, const FIFA_RANKING_ENTRY* b) {
        const float x = a->value, y = b->value;
        return x > y;
    });
    return sorted;
}

std::uint16_t FIFA_RANKINGS::count_matches(std::int32_t nation, int from_month, int from_year, int to_month, int to_year) const
{
    if (nation < 0 || nation >= static_cast<std::int32_t>(entries.size())) return 0;
    const std::vector<RANKING_RESULT>& list = results[static_cast<std::size_t>(nation)];
    // Counting months from year 0 makes them comparable across a new year: with months from 0,
    // December 2001 is 24023 and January 2002 is 24024. Both ends of the range are included.
    const int from = from_month + 12 * from_year, to = to_month + 12 * to_year;
    std::uint16_t n = 0;
    for (std::size_t k = list.size(); k-- > 0;) {
        const int e = list[k].month + 12 * list[k].year;
        if (e < from) break;
        if (e <= to) ++n;
    }
    return n;
}

std::vector<std::uint8_t> FIFA_RANKINGS::to_bytes() const
{
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        FIFA_RANKING_ENTRY e = entries[i];
        // The changes are made on a copy, so saving leaves the live entry alone. Count and
        // capacity are both written as the true length of the list that follows.
        e.results = 0;
        e.count = e.capacity = static_cast<std::int16_t>(results[i].size());
        const auto* p = reinterpret_cast<const std::uint8_t*>(&e);
        out.insert(out.end(), p, p + sizeof e);
    }
    for (const std::vector<RANKING_RESULT>& list : results) {
        const auto c = static_cast<std::int16_t>(list.size());
        const auto* p = reinterpret_cast<const std::uint8_t*>(&c);
        out.insert(out.end(), p, p + 2);
        const auto* r = reinterpret_cast<const std::uint8_t*>(list.data());
        out.insert(out.end(), r, r + list.size() * sizeof(RANKING_RESULT));
    }
    out.push_back(start_month);
    const auto* d = reinterpret_cast<const std::uint8_t*>(&last_update);
    out.insert(out.end(), d, d + sizeof(DATE));
    return out;
}

int FIFA_RANKINGS::from_bytes(std::span<const std::uint8_t> bytes)
{
    const DATABASE_TABLES& t = database_tables();
    const std::size_t n = static_cast<std::size_t>(t.nations.count);
    std::size_t at = n * sizeof(FIFA_RANKING_ENTRY);
    // This is the least the data can hold: all entries, a two-byte count for each nation and the
    // tail. For 200 nations that is 8800 + 400 + 9 = 9209 bytes. It must pass before the entries
    // are copied.
    if (bytes.size() < at + 2 * n + 9) {
        REPORT_ERROR();
        return 0;
    }
    // Everything is read into locals and moved into the members only after the last check, so
    // damaged data leaves the current ranking untouched.
    std::vector<FIFA_RANKING_ENTRY> read(n);
    std::memcpy(read.data(), bytes.data(), at);
    std::vector<std::vector<RANKING_RESULT>> lists(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t nation = read[i].nation;
        std::int16_t c = 0;
        if (at + 2 > bytes.size()) {
            REPORT_ERROR();
            return 0;
        }
        std::memcpy(&c, bytes.data() + at, 2);
        at += 2;
        const std::size_t size = static_cast<std::size_t>(c) * sizeof(RANKING_RESULT);
        // The nation must equal its position because the rest of the class uses it as an index. A
        // negative count would make size wrap to a huge number, so it is refused here before
        // anything is resized.
        if (nation != static_cast<std::int32_t>(i) || c < 0 || at + size > bytes.size()) {
            REPORT_ERROR();
            return 0;
        }
        lists[i].resize(static_cast<std::size_t>(c));
        if (c > 0) std::memcpy(lists[i].data(), bytes.data() + at, size);
        for (const RANKING_RESULT& r : lists[i])
            if (r.month > 11) {
                REPORT_ERROR();
                return 0;
            }
        at += size;
        read[i].count = read[i].capacity = c;
        read[i].results = 0;
    }
    // The tail must end the data exactly, so surplus bytes are refused as well as missing ones. A
    // start month above 11 would never equal a calendar month, and the yearly shift would never
    // happen.
    if (bytes.size() != at + 1 + sizeof(DATE) || bytes[at] > 11) {
        REPORT_ERROR();
        return 0;
    }
    DATE last;
    std::memcpy(&last, bytes.data() + at + 1, sizeof last);
    if (last.day < 0 || last.day > 365) {
        REPORT_ERROR();
        return 0;
    }
    entries = std::move(read);
    results = std::move(lists);
    start_month = bytes[at];
    last_update = last;
    return 1;
}

int FIFA_RANKINGS::save_to_disk(ZIP_ARCHIVE& archive) const
{
    const std::vector<std::uint8_t> bytes = to_bytes();
    return write_saved_game_member(archive, member_name, bytes.data(), bytes.size(), "FIFA_RANKINGS::save_to_disk");
}

int FIFA_RANKINGS::load_from_disk(ZIP_ARCHIVE& archive)
{
    std::vector<std::uint8_t> bytes;
    if (!read_saved_game_member(archive, member_name, largest_member, bytes, "FIFA_RANKINGS::load_from_disk")) return 0;
    return from_bytes(bytes);
}
