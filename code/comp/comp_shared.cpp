// Shared competition utilities: venues, the top-entry shuffle, team orders, past winners, fixtures packed
// into news fields, round-code families and the club-league test.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/report.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_util.h"
#include "code/comp/fix_man.h"
#include "code/comp/league_table_row.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"

namespace {

const CLUB* club_at(std::int32_t id) { return database_tables().clubs.get(id); }

// The nation of a stadium's city, -1 when the stadium or its city is missing.
std::int32_t stadium_nation(std::int32_t stadium_id)
{
    const STADIUM* stadium = database_tables().stadiums.get(stadium_id);
    if (!stadium) return -1;
    const CITY* city = database_tables().cities.get(stadium->city);
    return city ? city->nation : -1;
}

// Orders ids so that comparators break their ties the same way every time; a missing entry (-1) last.
int compare_ids(std::int32_t a, std::int32_t b) { return a < b ? -1 : a > b ? 1 : 0; }

// Direction 1 puts the higher reputation first and -1 the lower: for 80 against 60 the results are
// -20 and 20. Missing clubs are handled before the direction is applied, so they go last both
// ways, and two missing clubs compare equal. Equal reputations fall back to the lower id.
int compare_by_reputation(const CLUB* a, const CLUB* b, int direction)
{
    if (!a || !b) return (a ? -1 : 0) + (b ? 1 : 0);
    const int difference = (static_cast<int>(b->reputation) - static_cast<int>(a->reputation)) * direction;
    return difference != 0 ? difference : compare_ids(a->id, b->id);
}

}  // namespace

// Tells where the fixture is played from the given club's side. Without a stadium the home and
// away sides decide, national teams go by the country of the ground, and other clubs by whose
// ground it is.
std::uint8_t get_fixture_venue(const CLUB* club, const FIXTURE& fixture)
{
    if (!club) {
        REPORT_ERROR();
        return venue_neutral;
    }
    const std::int32_t home_id = fixture.home_id;
    const std::int32_t away_id = fixture.away_id;
    const std::int32_t stadium_id = fixture.stadium_id;
    // A club that is not the home side is taken for the away side without a check, so the caller
    // must pass one of the two teams.
    const bool is_home = club->id == home_id;
    const CLUB* opponent = club_at(is_home ? away_id : home_id);
    if (stadium_id < 0) {
        const CLUB* home = club_at(home_id);
        // With no stadium on the fixture, the home club must exist and have a ground of its own
        // for the match to count as home or away; otherwise it is neutral.
        if (!home || home->stadium < 0) return venue_neutral;
        return is_home ? venue_home : venue_away;
    }
    // National teams are judged by the stadium's country, not by the order in the fixture: the
    // side listed first gets venue_away when the match is in its opponent's country.
    if (is_national_team(club)) {
        const std::int32_t nation = stadium_nation(stadium_id);
        if (nation < 0) return venue_neutral;
        if (nation == club->nation) return venue_home;
        if (opponent && nation == opponent->nation) return venue_away;
        return venue_neutral;
    }
    const bool own_ground = club->stadium == stadium_id;
    const bool opponent_ground = opponent && opponent->stadium == stadium_id;
    if (own_ground) {
        // Two clubs sharing one ground would both count as at home, so here the order in the
        // fixture decides.
        if (opponent_ground) return is_home ? venue_home : venue_away;
        return venue_home;
    }
    return opponent_ground ? venue_away : venue_neutral;
}

// Sorts the entries by reputation and then mixes only the leading ones, so the caller can take the
// first wanted entries as a draw among the stronger clubs. The array is changed in place.
void shuffle_top_entries(CLUB** entries, std::int16_t count, std::int16_t wanted)
{
    if (count < 0 || count < wanted || (count > 0 && !entries)) {
        REPORT_ERROR();
        return;
    }
    if (wanted < 1) return;
    // The comparison breaks ties by id, so the order before the shuffle does not depend on the
    // order the clubs came in, and the same random numbers then give the same result.
    std::sort(entries, entries + count,
              [](const CLUB* a, const CLUB* b) { return compare_clubs_by_reputation(a, b) < 0; });
    // For 4 wanted out of 20 the first 12 are mixed and the other 8 keep their sorted places; out
    // of 10, all 10 are mixed.
    const std::int32_t shuffled = std::min<std::int32_t>(3 * wanted, count);
    for (std::int32_t i = 0; i < shuffled; ++i) {
        // Both indexes are drawn from the mixed part only. They may be equal, in which case the
        // swap changes nothing.
        const std::int32_t first = random_number(shuffled);
        const std::int32_t second = random_number(shuffled);
        std::swap(entries[first], entries[second]);
    }
}

// The higher rating comes first, and equal ratings are ordered by the lower nation id, so the
// order is the same each time.
int compare_nation_ratings(const NATION_RATING& a, const NATION_RATING& b)
{
    const double rating_a = a.rating;
    const double rating_b = b.rating;
    if (rating_a != rating_b) return rating_a > rating_b ? -1 : 1;
    return compare_ids(a.nation, b.nation);
}

// The larger position number comes first: 12 goes before 3. A missing club counts as position 0
// with id -1.
int compare_clubs_by_last_position(const CLUB* a, const CLUB* b)
{
    const int position_a = a ? a->last_position : 0;
    const int position_b = b ? b->last_position : 0;
    if (position_a != position_b) return position_b - position_a;
    return compare_ids(a ? a->id : -1, b ? b->id : -1);
}

int compare_entrants_by_reputation(const TEAM_VALUE& a, const TEAM_VALUE& b)
{
    // A list read back from a saved game holds empty entries (and perhaps ids of clubs no longer there):
    // they go last instead of being read.
    return compare_clubs_by_reputation(club_at(a.team), club_at(b.team));
}

int compare_clubs_by_reputation(const CLUB* a, const CLUB* b) { return compare_by_reputation(a, b, 1); }

// Reorders only the pointers in the caller's span, strongest club first; the club records are not
// touched.
void sort_clubs_by_reputation(std::span<CLUB*> clubs)
{
    std::stable_sort(clubs.begin(), clubs.end(),
                     [](const CLUB* a, const CLUB* b) { return compare_clubs_by_reputation(a, b) < 0; });
}

int compare_clubs_by_reputation_ascending(const CLUB* a, const CLUB* b) { return compare_by_reputation(a, b, -1); }

// Writes the season's result after the last used row and returns that row, or null when the table
// could not grow. Missing teams are stored as no_link.
COMP_HISTORY_ENTRY* add_comp_history_entry(const COMP& comp, const CLUB* winner, const CLUB* runner_up,
                                           const CLUB* third, const CLUB* host)
{
    auto& table = database_tables().comp_history;
    std::int32_t last_used = -1;
    // Searches from the end because rows are added behind the last used one; an empty row lying
    // between used ones is not filled.
    for (std::int32_t i = table.size() - 1; i >= 0; --i)
        if (table[i].comp != no_link) {
            last_used = i;
            break;
        }
    std::int32_t row_id = last_used + 1;
    // With 100 rows and row 79 the last used, row 80 is taken. With row 99 the last used, 20 rows
    // are added and the first new one, 100, is taken, which is why the old size is read before the
    // growth.
    if (last_used < 0 || last_used == table.size() - 1) {
        row_id = table.size();
        if (!database_tables().add_comp_history_rows(20)) return nullptr;
    }
    COMP_HISTORY_ENTRY& row = table[row_id];
    row.comp = comp.id();
    // The year is that of the game's current day, so the entry has to be added in the year it
    // should be listed under.
    row.year = static_cast<std::int16_t>(game_state().today.year);
    row.winners = winner ? winner->id : no_link;
    row.runners_up = runner_up ? runner_up->id : no_link;
    row.third_place = third ? third->id : no_link;
    row.hosts = host ? host->id : no_link;
    return &row;
}

// Place 0 asks for the winners, 1 for the runners-up and 2 for the third-placed team; other values
// are reported and give null.
CLUB* get_comp_history_team(const CLUB_COMP* record, std::int8_t place)
{
    if (place < 0 || place > 2) {
        REPORT_ERROR();
        return nullptr;
    }
    if (!record) return nullptr;
    // The competition's latest season; of two rows for one season the earlier in the table. The table is only
    // read: reordering it here would make a loaded game's rows differ from those of the game that never stopped.
    const std::int32_t wanted = record->id;
    const COMP_HISTORY_ENTRY* row = nullptr;
    for (const COMP_HISTORY_ENTRY& candidate : database_tables().comp_history) {
        const std::int32_t comp = candidate.comp;
        // Empty rows hold no_link, so they are passed over even if the wanted id should be no_link
        // itself.
        if (comp == no_link || comp != wanted) continue;
        const std::int16_t year = candidate.year;
        if (!row || year > static_cast<std::int16_t>(row->year)) row = &candidate;
    }
    if (!row) return nullptr;
    const std::int32_t club = place == 0 ? row->winners : place == 1 ? row->runners_up : row->third_place;
    return database_tables().clubs.get(club);
}

// Writes the fixture into consecutive news fields from next on and moves next past them, so that
// more data can follow. The order of the values is a contract with load_fixture_from_news: a
// change here needs the same change there.
void store_fixture_in_news(const FIXTURE& fixture, NEWS_ITEM& item, std::uint8_t& next)
{
    // Goal counts pass through a signed byte, so a stored 255 becomes -1 in the news field;
    // loading casts it back to 255.
    const std::int32_t values[fixture_news_fields] = {
        fixture.home_id,
        fixture.away_id,
        fixture.home_outcome,
        fixture.away_outcome,
        fixture.stadium_id,
        fixture.comp_id,
        fixture.stage_index,
        fixture.caption_code,
        fixture.round_code,
        static_cast<std::int8_t>(fixture.home_goals),
        static_cast<std::int8_t>(fixture.away_goals),
        static_cast<std::int8_t>(fixture.home_first_leg),
        static_cast<std::int8_t>(fixture.away_first_leg),
        static_cast<std::int8_t>(fixture.home_goals_extra),
        static_cast<std::int8_t>(fixture.away_goals_extra),
        fixture.day,
        fixture.year,
        fixture.spare_id,
    };
    for (int i = 0; i < fixture_news_fields; ++i) item.set_field(next + i, values[i]);
    next = static_cast<std::uint8_t>(next + fixture_news_fields);
}

// Must start at the same field number the store started at. It overwrites the fixture's stored
// values and leaves next behind the last field read, as storing does.
void load_fixture_from_news(const NEWS_ITEM& item, FIXTURE& fixture, std::uint8_t& next)
{
    std::int32_t v[fixture_news_fields];
    for (int i = 0; i < fixture_news_fields; ++i) v[i] = item.get_field(next + i);
    const auto byte = [](std::int32_t value) { return static_cast<std::uint8_t>(value); };
    fixture.home_id = v[0];
    fixture.away_id = v[1];
    fixture.home_outcome = static_cast<std::int8_t>(v[2]);
    fixture.away_outcome = static_cast<std::int8_t>(v[3]);
    fixture.stadium_id = v[4];
    fixture.comp_id = v[5];
    fixture.stage_index = static_cast<std::int8_t>(v[6]);
    fixture.caption_code = static_cast<std::int16_t>(v[7]);
    fixture.round_code = static_cast<std::int16_t>(v[8]);
    fixture.home_goals = byte(v[9]);
    fixture.away_goals = byte(v[10]);
    fixture.home_first_leg = byte(v[11]);
    fixture.away_first_leg = byte(v[12]);
    fixture.home_goals_extra = byte(v[13]);
    fixture.away_goals_extra = byte(v[14]);
    fixture.day = static_cast<std::uint16_t>(v[15]);
    fixture.year = static_cast<std::uint16_t>(v[16]);
    fixture.spare_id = v[17];
    // The records are reached from the ids; the link slots stay 0 as everywhere in the calendar.
    fixture.comp_link = fixture.stadium_link = fixture.home_link = fixture.away_link = 0;
    next = static_cast<std::uint8_t>(next + fixture_news_fields);
}

// Maps a round code to the code of its family; both ends of a range belong to it. So 1025 gives
// 10, and 1138 gives 20 just as 1031 to 1035 do. Codes in the gaps, such as 1039, give -1, and so
// do the family codes themselves, so a result must not be passed in again.
int round_group_code(int round_code)
{
    struct FAMILY {
        int from, to, family;
    };
    static constexpr FAMILY families[] = {
        {1000, 1020, 1052}, {1021, 1030, 10},   {1031, 1035, 20},   {1036, 1038, 130},  {1043, 1044, 1052},
        {1055, 1070, 1052}, {1085, 1092, 1097}, {1093, 1096, 1098}, {1101, 1104, 1105}, {1138, 1138, 20},
        {1139, 1140, 1040}, {1141, 1145, 1146}, {1147, 1147, 1052}, {1150, 1151, 30},
    };
    for (const FAMILY& f : families)
        if (round_code >= f.from && round_code <= f.to) return f.family;
    return -1;
}

// Below 1000 the last digit is the index: 23 gives 3. Codes from 1000 up carry no index and give
// 0.
std::int8_t split_round_index(int round_code)
{
    return round_code < 1000 ? static_cast<std::int8_t>(round_code % 10) : 0;
}

// Removes the index again, so 20 to 29 all give 20, while 1023 stays 1023.
std::int16_t round_index_base(std::int16_t round_code)
{
    return static_cast<std::int16_t>(round_code - split_round_index(round_code));
}

bool is_reserve_league_alias(std::int32_t comp_id)
{
    // A negative global is skipped, as it would otherwise match a negative competition id passed
    // in.
    for (std::int32_t named : {FRENCH_LOWER_DIVISION, FRENCH_CFA, SPANISH_LOWER_DIVISION})
        if (named >= 0 && comp_id == named) return true;
    return false;
}

// The named lower divisions are accepted first, because they must pass even without a league
// object. Other competitions need a nation, a running league object and a table with teams.
bool is_club_league(std::int32_t comp_id)
{
    if (is_reserve_league_alias(comp_id)) return true;
    const CLUB_COMP* record = database_tables().comps.get(comp_id);
    if (!record || record->nation == no_link) return false;
    COMP* comp = get_comp_object(comp_id);
    if (!comp || comp->kind != comp_kind_league || comp->team_count == 0) return false;
    const auto rows = comp->table_rows();
    if (rows.empty()) return false;
    // Only the first table row is looked at: its club stands for the whole league, which counts as
    // a club league when that club has it as its division or other division.
    const CLUB* club = club_at(rows[0].team);
    if (!club) return false;
    return club->division == comp_id || club->other_division == comp_id;
}
