/*
 * Turns the player lines of played fixtures into one running entry per person, and later sorts
 * those entries to pick the best. The month list keeps a plain sum of ratings and a game count;
 * the year list keeps three differently weighted totals plus goals, assists and discipline. Both
 * find a person through where_, a table from staff id to position in entries_, which is rebuilt on
 * the next lookup after it has been cleared. Code that sorts, empties or reloads entries_ must
 * therefore clear where_ too. The selections return pointers into entries_, so a caller must
 * finish with them before the list is added to, sorted or reset.
 */
#include "code/award/ratings.h"

#include <algorithm>

#include "base/date.h"
#include "base/state_stream.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/positions.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/match_stats_block.h"

namespace {

// Compared after a cast to uint8, so a signed field holding -1 matches as well.
constexpr std::uint8_t substitute_not_on = 255;

// Uses the same bound as the position index, so an id that passes here has a slot in where_.
bool is_rated_person(std::int32_t staff_id)
{
    return staff_id >= 0 && staff_id < database_tables().staff.count;
}

// The age is stored in an int8; clamping keeps an odd value from wrapping to a negative age.
std::int8_t clamp_age(int age) { return static_cast<std::int8_t>(std::clamp(age, 0, 127)); }

// Entries of 3 or more games first, by value highest first; the others keep no particular order.
template <class ENTRY, class VALUE>
void sort_by_value(std::vector<ENTRY>& entries, VALUE value)
{
    // Each value is computed once and carried with the entry's old position, so the sort moves
    // small pairs and the entries are copied only once at the end.
    std::vector<std::pair<double, std::size_t>> keys;
    keys.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ENTRY& e = entries[i];
        // Below 3 games the value function is not called, so an average is never divided by zero
        // games here.
        keys.emplace_back(e.games >= 3 ? value(e) : 0.0, i);
    }
    // Two entries below 3 games compare as equal whatever their keys, which keeps the ordering
    // consistent. Being stable, the sort leaves equal entries in their previous relative order.
    std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        const bool a_full = entries[a.second].games >= 3;
        const bool b_full = entries[b.second].games >= 3;
        if (a_full != b_full) return a_full;
        return a_full && a.first > b.first;
    });
    std::vector<ENTRY> sorted;
    sorted.reserve(entries.size());
    for (const auto& k : keys) sorted.push_back(entries[k.second]);
    entries = std::move(sorted);
}

// The entry of a staff id through the position index, which is rebuilt whenever it is out of step.
template <class ENTRY>
ENTRY* find_entry(std::vector<ENTRY>& entries, std::vector<std::int32_t>& where, std::int32_t staff_id)
{
    const std::size_t staff = static_cast<std::size_t>(std::max(0, database_tables().staff.count));
    // A cleared index has size 0 and so differs from the staff count, as does one built for
    // another database size. Either way it is filled again from the entries.
    if (where.size() != staff) {
        where.assign(staff, -1);
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].staff_id >= 0 && static_cast<std::size_t>(entries[i].staff_id) < staff)
                where[static_cast<std::size_t>(entries[i].staff_id)] = static_cast<std::int32_t>(i);
    }
    if (staff_id < 0 || static_cast<std::size_t>(staff_id) >= staff) return nullptr;
    // -1 marks a person without an entry. The pointer returned is good only until the vector grows
    // or is reordered.
    const std::int32_t at = where[static_cast<std::size_t>(staff_id)];
    return at >= 0 ? &entries[static_cast<std::size_t>(at)] : nullptr;
}

template <class ENTRY>
ENTRY* append_entry(std::vector<ENTRY>& entries, std::vector<std::int32_t>& where, const ENTRY& entry, std::size_t step)
{
    // Room is added in steps: with a step of 300, a full list of 300 entries gets room for at
    // least 600. Growing moves the entries, so pointers taken earlier become invalid.
    if (entries.size() == entries.capacity()) entries.reserve(entries.size() + step);
    entries.push_back(entry);
    if (static_cast<std::size_t>(entry.staff_id) < where.size())
        where[static_cast<std::size_t>(entry.staff_id)] = static_cast<std::int32_t>(entries.size() - 1);
    return &entries.back();
}

}  // namespace

MONTH_RATING_ENTRY* MONTH_RATINGS::find(std::int32_t staff_id) { return find_entry(entries_, where_, staff_id); }
YEAR_RATING_ENTRY* YEAR_RATINGS::find(std::int32_t staff_id) { return find_entry(entries_, where_, staff_id); }

// The index has to go with the entries: old positions would point past the end of the emptied
// list.
void MONTH_RATINGS::restart(std::int8_t month, std::int16_t year)
{
    entries_.clear();
    entries_.shrink_to_fit();
    where_.clear();
    month_ = month;
    year_ = year;
}

void MONTH_RATINGS::add_fixture(const FIXTURE&, const MATCH_STATS_BLOCK& stats)
{
    for (const TEAM_STATS_BLOCK& team : stats.teams)
        for (int i = 0; i < block_lines; ++i) {
            const MATCH_PLAYER_LINE& line = team.lines[i];
            if (line.pitch_state == line_without_player) continue;
            if (i >= 11 && static_cast<std::uint8_t>(line.minute_on) == substitute_not_on) continue;
            // An empty line carries -1: no entry is made for it.
            if (!is_rated_person(line.person)) continue;
            add_rating(line);
        }
}

void MONTH_RATINGS::add_rating(const MATCH_PLAYER_LINE& line)
{
    const std::int32_t id = line.person;
    MONTH_RATING_ENTRY* it = find(id);
    if (!it) {
        if (id < 0) return;
        const DATABASE_TABLES& t = database_tables();
        const STAFF* person = t.staff.get(id);
        const CLUB* club = person ? t.clubs.get(person->club) : nullptr;
        // Division and age are fixed at the person's first rating of the month and are not
        // refreshed by later games. Without a club the division is -1, which no search for a
        // particular division matches.
        it = append_entry(entries_, where_, {id, club ? club->division : -1, 0, 0, clamp_age(person ? person->age : 0)}, 300);
    }
    it->sum = static_cast<std::int16_t>(it->sum + line.rating);
    it->games = static_cast<std::int8_t>(it->games + 1);
}

const MONTH_RATING_ENTRY* MONTH_RATINGS::find_best(std::int32_t division, int age_limit)
{
    // Ranks by average rating: 22 from 3 games (7.33) comes before 29 from 4 (7.25).
    sort_by_value(entries_, [](const MONTH_RATING_ENTRY& e) { return static_cast<double>(e.sum) / e.games; });
    where_.clear();
    const DATABASE_TABLES& t = database_tables();
    const bool limited = has_age_limit(age_limit);
    int older = 0;
    // Passes accept 3 or more games first, then 2, 1 and 0, so a person with few games wins only
    // if nobody with more qualifies.
    for (int minimum = 3; minimum >= 0; --minimum)
        for (const MONTH_RATING_ENTRY& e : entries_) {
            if (division != -1 && e.division != division) continue;
            if (e.games < minimum) continue;
            // The count of older persons runs on through the passes and meets the same person
            // again in each. With one older and one younger person, both on 3 games and the older
            // ranked first, the count is 1, 2, then 3, and the younger is taken in the third pass.
            // If nobody is over the limit, the result is null.
            if (limited) {
                if (e.age > age_limit) {
                    ++older;
                    continue;
                }
                if (older < 3) continue;
            }
            if (division == -1) return &e;
            // The stored division may be out of date, so the person's present club must be in the
            // division too; someone who has since left it is passed over.
            const STAFF* person = t.staff.get(e.staff_id);
            const CLUB* club = person ? t.clubs.get(person->club) : nullptr;
            if (club && club->division == division) return &e;
        }
    return nullptr;
}

// One routine both saves and loads, so the order of the calls is the format. The index is cleared
// on loading because it describes the replaced entries.
void MONTH_RATINGS::describe(STATE_STREAM& stream)
{
    std::size_t n = entries_.size();
    if (stream.count<std::int32_t>(n, 1u << 20, "month ratings count", sizeof(MONTH_RATING_ENTRY))) {
        if (stream.reading()) {
            entries_.assign(n, MONTH_RATING_ENTRY{});
            where_.clear();
        }
        for (MONTH_RATING_ENTRY& e : entries_) stream.value(e);
    }
    stream.number(month_);
    stream.number(year_);
}

// After the reset day's call the list is empty and a selection finds nobody, so decisions based on
// the past year must come before it.
void YEAR_RATINGS::daily_update(const DATE& today)
{
    if (today.day != reset_day_) return;
    entries_.clear();
    entries_.shrink_to_fit();
    where_.clear();
}

// Unlike the month ratings, only the 11 starters are rated, and fixtures of kind 1 are left out. A
// null filter accepts everybody.
void YEAR_RATINGS::process_fixture(const FIXTURE& fixture, const MATCH_STATS_BLOCK& stats, YEAR_RATING_FILTER filter)
{
    if (fixture.kind == 1) return;
    const DATABASE_TABLES& t = database_tables();
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 11; ++i) {
            const MATCH_PLAYER_LINE& line = stats.teams[side].lines[i];
            if (line.person < 0 || line.pitch_state == line_without_player || !is_rated_person(line.person)) continue;
            const STAFF* person = t.staff.get(line.person);
            if (person && filter && !filter(*person, fixture)) continue;
            add_rating(line, fixture, side == 0 ? fixture.home_id : fixture.away_id);
        }
}

void YEAR_RATINGS::add_rating(const MATCH_PLAYER_LINE& line, const FIXTURE& fixture, std::int32_t side)
{
    const DATABASE_TABLES& t = database_tables();
    const std::int32_t id = line.person;
    YEAR_RATING_ENTRY* it = find(id);
    if (!it) {
        if (id < 0) return;
        const STAFF* person = t.staff.get(id);
        it = append_entry(entries_, where_, {id, person ? person->nation : -1, 0, 0, 0, 0, 0, 0, 0}, 400);
    }
    const CLUB* club = t.clubs.get(side);
    const int reputation = club ? club->reputation : 0;
    const int r = line.rating;
    // The amount is narrowed to int8 before it is added. The weight w below is at most 20, so r *
    // w / 20 cannot exceed the rating itself.
    const auto add = [](std::int16_t total, int amount) {
        return static_cast<std::int16_t>(total + static_cast<std::int8_t>(amount));
    };
    const CLUB_COMP* record = t.comps.get(fixture.comp_id);
    const COMP* comp = record ? get_comp_object(fixture.comp_id) : nullptr;
    if (record && comp) {
        // Integer steps, each truncated: a side of reputation 8000 in a competition of reputation
        // 15 gives 16 * 15 / 20 = 12, plus 3000 / 1700 = 1, so w is 13. The clamp lifts weak sides
        // to 1, since the second term is negative for reputations well below 5000.
        const int w = std::clamp((reputation / 500) * record->reputation / 20 + (reputation - 5000) / 1700, 1, 20);
        // total1 gets the same share in every scope; the scopes differ in total2 and total3. For a
        // rating of 8 and w of 13, the last branch adds 5, 1 and 1, while the international one
        // adds 5 three times.
        if (comp->scope == comp_scope_national_teams) {
            it->total1 = add(it->total1, r * w / 20);
            it->total2 = add(it->total2, r * w / 20);
            it->total3 = add(it->total3, r * w / 40);
        } else if (comp->scope == comp_scope_international) {
            it->total1 = add(it->total1, r * w / 20);
            it->total2 = add(it->total2, r * w / 20);
            it->total3 = add(it->total3, r * w / 20);
        } else {
            it->total1 = add(it->total1, r * w / 20);
            it->total2 = add(it->total2, r * w / 60);
            it->total3 = add(it->total3, r * w / 80);
        }
    } else {
        // Without a competition record or object, the club's nation stands in for the
        // competition's reputation. A club of 8000 in a nation of 7500 gives 16 * 16 / 20 = 12.
        // There is no lower clamp, so an unknown club gives 0: the totals stay put but the game
        // still counts.
        const NATION* nation = club ? t.nations.get(club->nation) : nullptr;
        const int strength = nation && nation->reputation > 7000 ? 16 : nation && nation->reputation > 4000 ? 8 : 4;
        const int m = static_cast<std::int8_t>((reputation / 500) * strength / 20);
        it->total1 = add(it->total1, r * m / 20);
        it->total2 = add(it->total2, r * m / 60);
        it->total3 = add(it->total3, r * m / 80);
    }
    it->games = static_cast<std::int8_t>(it->games + 1);
    it->goals = static_cast<std::int16_t>(it->goals + line.goals);
    it->assists = static_cast<std::int16_t>(it->assists + line.assists);
    // A booking counts 1 and a sending-off 2, so a player with both in one match adds 3.
    it->discipline = static_cast<std::int16_t>(it->discipline + line.booked + 2 * line.sent_off);
}

double YEAR_RATINGS::order_value(const YEAR_RATING_ENTRY& e, int order)
{
    const DATABASE_TABLES& t = database_tables();
    const STAFF* person = t.staff.get(e.staff_id);
    const PLAYER* player = person ? t.players.get(person->player) : nullptr;
    const CLUB* club = person ? t.clubs.get(person->club) : nullptr;
    // At least 1, so an entry without games does not divide by zero.
    const double g = e.games > 0 ? e.games : 1;
    const double position = !player ? 1.0 : player->striker_rating >= 15 ? 1.2 : player->attacking_midfielder_rating >= 15 ? 1.05 : 1.0;
    const int goals = e.goals;
    switch (order) {
    // Orders 0 to 2 differ in which total counts double. The 0.04 * g term rewards regular play:
    // 10 goals, totals of 100, 30 and 20 and 25 games give 260 / 25 + 1 = 11.4, or 13.68 with the
    // 1.2 striker factor.
    case 0: return ((goals + 2 * e.total1 + e.total2 + e.total3) / g + 0.04 * g) * position;
    case 1: return ((goals + e.total1 + 2 * e.total2 + e.total3) / g + 0.04 * g) * position;
    case 2: {
        double v = ((goals + e.total1 + e.total2 + 2 * e.total3) / g + 0.04 * g) * position;
        if (player) v *= player->current_ability * 0.00625;
        return v;
    }
    case 3: {
        double v = (5 * goals + 3 * e.assists + e.total3) / g;
        if (club) v *= club->reputation * 0.0002;
        if (player) v *= player->current_ability * 0.02;
        return v;
    }
    // Highest comes first in the sort, so this order puts the most punished per game at the top.
    case 4: return e.discipline / g;
    case 5: {
        double v = (5 * goals + 3 * e.assists + e.total3) / g;
        if (player) v *= player->current_reputation * 0.0002 + 4;
        return v;
    }
    default: return 0.0;
    }
}

int YEAR_RATINGS::select_top(std::vector<const YEAR_RATING_ENTRY*>& out, int n, std::int32_t nation,
                             std::int32_t club_nation, std::int32_t excluded_nation, std::int32_t both_nations,
                             std::int32_t division, int order, int age_limit)
{
    out.clear();
    const DATE& today = game_state().today;
    // The passes normally ask for 25, 20, 15, 10 and 5 games; in this one case they start at 15.
    const int first = today.year == 2001 && reset_day_ > 360 ? 15 : 25;
    if (order >= 0 && order <= 5) sort_by_value(entries_, [order](const YEAR_RATING_ENTRY& e) { return order_value(e, order); });
    where_.clear();
    const DATABASE_TABLES& t = database_tables();
    std::vector<bool> chosen(entries_.size(), false);
    // More games outrank a better value: someone with 22 games is reached only when the 25-game
    // pass has left places open. The chosen flags stop a person being taken again in a later pass,
    // and fewer than n may be found.
    for (int minimum = first; minimum >= 5 && static_cast<int>(out.size()) < n; minimum -= 5)
        for (std::size_t i = 0; i < entries_.size() && static_cast<int>(out.size()) < n; ++i) {
            const YEAR_RATING_ENTRY& e = entries_[i];
            if (chosen[i] || e.games < minimum) continue;
            const STAFF* person = t.staff.get(e.staff_id);
            const CLUB* club = person ? t.clubs.get(person->club) : nullptr;
            const std::int32_t his_club_nation = club ? club->nation : -1;
            if (nation != -1 && e.nation != nation) continue;
            if (club_nation != -1 && his_club_nation != club_nation) continue;
            if (excluded_nation != -1 && e.nation == excluded_nation) continue;
            if (both_nations != -1 && (his_club_nation != both_nations || e.nation != both_nations)) continue;
            // Here the limit is a plain cut-off, without the count of older persons that find_best
            // uses. A person without a staff record fails it.
            if (has_age_limit(age_limit) && (!person || person->age > age_limit)) continue;
            if (division != -1 && (!club || club->division != division)) continue;
            chosen[i] = true;
            out.push_back(&e);
        }
    return static_cast<int>(out.size());
}

int YEAR_RATINGS::select_top_by_continent(std::vector<const YEAR_RATING_ENTRY*>& out, int n, std::int32_t continent,
                                          int position_mask, int order, const std::vector<std::int32_t>* excluded)
{
    out.clear();
    if (order >= 0 && order <= 5) sort_by_value(entries_, [order](const YEAR_RATING_ENTRY& e) { return order_value(e, order); });
    where_.clear();
    const DATABASE_TABLES& t = database_tables();
    auto continent_of = [&t](std::int32_t nation) {
        const NATION* record = t.nations.get(nation);
        return record ? record->continent : -1;
    };
    // For South America the player's club must be on the continent as well as his nation. The test
    // for -1 keeps a search without a continent from matching should the constant itself be -1.
    const bool south_america = continent != -1 && continent == SOUTH_AMERICA;
    std::vector<bool> chosen(entries_.size(), false);
    for (int minimum = 25; minimum >= 5 && static_cast<int>(out.size()) < n; minimum -= 5)
        for (std::size_t i = 0; i < entries_.size() && static_cast<int>(out.size()) < n; ++i) {
            const YEAR_RATING_ENTRY& e = entries_[i];
            if (chosen[i] || e.games < minimum) continue;
            const STAFF* person = t.staff.get(e.staff_id);
            if (continent != -1) {
                // An entry whose nation is unknown (-1) passes this test, whereas a nation without
                // a record does not.
                if (e.nation != -1 && continent_of(e.nation) != continent) continue;
                if (south_america) {
                    const CLUB* club = person ? t.clubs.get(person->club) : nullptr;
                    if (!club || continent_of(club->nation) != continent) continue;
                }
            }
            // A position award goes to a player of that position: a person without player data (retired since his
            // games) plays none.
            if (position_mask != 0 && (!person || !t.players.get(person->player) || !(get_player_position_flags(person) & position_mask)))
                continue;
            // The unary plus yields a temporary copy, so std::find binds its reference to that and
            // not to the entry's field.
            if (excluded && std::find(excluded->begin(), excluded->end(), +e.staff_id) != excluded->end()) continue;
            chosen[i] = true;
            out.push_back(&e);
        }
    return static_cast<int>(out.size());
}

void YEAR_RATINGS::describe(STATE_STREAM& stream)
{
    std::size_t n = entries_.size();
    // If the count is refused, the present entries and index stay as they are.
    if (!stream.count<std::int32_t>(n, 1u << 22, "year ratings count", sizeof(YEAR_RATING_ENTRY))) return;
    if (stream.reading()) {
        entries_.assign(n, YEAR_RATING_ENTRY{});
        where_.clear();
    }
    for (YEAR_RATING_ENTRY& e : entries_) stream.value(e);
}
