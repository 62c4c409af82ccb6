// A league's season of fixtures: circle pairing with balanced home and away games, team numbers that keep
// clubs sharing a ground apart, a little disorder in the round order, or a preset list for one season.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/random.h"
#include "base/report.h"
#include "code/comp/fix_man.h"
#include "code/comp/league.h"
#include "code/comp/stadium.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"

namespace {

// P[t][r] for t = 1..n and r = 1..n-1, kept in one array of (n + 1) x n entries.
std::int16_t& pairing(std::vector<std::int16_t>& table, int n, int team, int round)
{
    // Teams and rounds count from 1, so row 0 and column 0 stay unused. The last entry, team n in
    // round n - 1, lands on n * n + n - 1, the final element of the array.
    return table[static_cast<std::size_t>(team * n + round)];
}

}  // namespace

// Fills the table for an even n; create_fixtures rounds an odd club count up. An entry holds the
// opponent's number, and its sign gives the ground: positive means the opponent is at home,
// negative means the row's own team is. Both teams of a pair get an entry, with opposite signs.
// For n = 4, round 1 comes out as P[1][1] = 2, P[2][1] = -1, P[3][1] = -4 and P[4][1] = 3, so 2 is
// at home to 1 and 3 to 4.
void LEAGUE::build_pairing_table(std::vector<std::int16_t>& table, int n)
{
    table.assign(static_cast<std::size_t>((n + 1) * n), 0);
    if (n < 2) return;
    // Team n is paired first, because it stands outside the circle. Teams 1, 2, 3 and so on meet
    // it in round n - 1, then the even rounds, then the odd ones: for n = 6 that is rounds 5, 2,
    // 4, 1, 3. It is at home to the lower half of the numbers and away to the rest.
    int r = n - 1;
    for (int t = 1; t <= n - 1; ++t) {
        if (t <= n / 2) {
            pairing(table, n, t, r) = static_cast<std::int16_t>(n);
            pairing(table, n, n, r) = static_cast<std::int16_t>(-t);
        } else {
            pairing(table, n, t, r) = static_cast<std::int16_t>(-n);
            pairing(table, n, n, r) = static_cast<std::int16_t>(t);
        }
        if (r == n - 2) r = 1;
        else if (r == n - 1) r = 2;
        else r += 2;
    }
    // The other pairs follow from the circle: teams f and i meet in round f + i - 2, wrapped into
    // 1..n-1. With i equal to f this gives the round in which f already plays team n, so the test
    // for 0 skips it, as it skips pairs made for a higher f.
    for (int f = n - 1; f >= 2; --f) {
        int h = (n - 1 - f) % 2;
        int s = f - 1;
        for (int i = 1; i <= n; ++i) {
            if (s >= 1 && s <= n - 1 && pairing(table, n, i, s) == 0) {
                if (h == 1) {
                    pairing(table, n, i, s) = static_cast<std::int16_t>(f);
                    pairing(table, n, f, s) = static_cast<std::int16_t>(-i);
                } else {
                    pairing(table, n, i, s) = static_cast<std::int16_t>(-f);
                    pairing(table, n, f, s) = static_cast<std::int16_t>(i);
                }
                // The side changes only after a pair is really made, so the home games of f
                // alternate along the new pairs and not along the skipped ones.
                h = 1 - h;
            }
            s = s == n - 1 ? 1 : s + 1;
        }
    }
}

// Gives the match day for the next round from the day of the round before, which is -1 at the
// start. The caller keeps state between calls and starts it at 0; values 1 to 3 mean that a
// three-day detour is under way, so one state must not serve two calendars.
int next_round_match_day(int previous, std::uint8_t& state, std::int32_t comp_id, int teams, int meetings, int days,
                         std::int16_t flags)
{
    if (comp_id >= 0 && comp_id == EUROPEAN_CHAMPIONS_CUP) {
        // Six rounds fall on days 0, 1, 2, 4, 5, 3, so each day is used once and the fourth day is
        // filled last.
        if (previous == 2) return 4;
        if (previous == 5) return 3;
        return previous + 1;
    }
    if (meetings < 2 || teams < 8 || (flags & league_consecutive_rounds)) return previous + 1;
    // The first round of the second half goes to the last day, and the rounds after it fill the
    // gap. With 14 days the order is 0 to 6, then 13, then 7 to 12.
    if (flags & league_middle_round_last) {
        if (previous + 1 == days / 2) return days - 1;
        if (previous + 1 == days) return days / 2;
        return previous + 1;
    }
    const auto wrap_back = [days](int day) { return day < 0 ? days - 1 : day; };
    const auto wrap_on = [days](int day) { return day >= days ? day - days : day; };
    // A detour plays three days backwards and then moves on: from day 4 the rounds go to 7, 6, 5
    // and then 8, so no day is missed or used twice.
    switch (state) {
    case 1: state = 2; return wrap_back(previous - 1);
    case 2: state = 3; return wrap_back(previous - 1);
    case 3: state = 0; return wrap_on(previous + 3);
    default:
        // A detour may start from day days - 6 at the latest. It then uses days - 3, days - 4 and
        // days - 5 and ends on days - 2, which leaves the last match day to the last round.
        if (previous >= days - 5 || random_number(4) < 2) return wrap_on(previous + 1);
        state = 1;
        return wrap_on(previous + 3);
    }
}

// Reorders the table so that a row's position, plus 1, is its team number in the pairing table.
// Clubs that share a ground get positions p and p + n / 2, because those two numbers have opposite
// home and away games: for n = 4, number 1 plays away, home, away while number 3 plays home, away,
// home. Reversing a whole round keeps them opposite.
void LEAGUE::assign_team_numbers(int n)
{
    const int count = std::min<int>(team_count, static_cast<int>(table.size()));
    if (count <= 0) return;
    const int half = n / 2;
    const int limit = team_count / 2;

    // The shuffle draws from the run-time generator seeded with the game and the season, so that a saved
    // game and a season always give the same order; the generator then goes back to its own sequence.
    const std::int32_t save = random_number(30000) + 1;
    seed_run_time_random(static_cast<std::uint32_t>(game_state().unique_game_id + season_year));
    for (int k = 0; k < team_count; ++k) {
        // Scales a draw to a row: with 20 teams, 16384 gives 16384 * 20 / 32768 = 10. Both draws
        // are taken before the range test, so a table shorter than team_count uses up as many
        // numbers as a full one.
        const int a = run_time_random() * team_count / 32768;
        const int b = run_time_random() * team_count / 32768;
        if (a < count && b < count) std::swap(table[static_cast<std::size_t>(a)], table[static_cast<std::size_t>(b)]);
    }
    // The value was drawn before the fixed seeding; drawn after it, the sequence from here on
    // would be the same for every run of this game and season.
    seed_run_time_random(static_cast<std::uint32_t>(save));

    std::vector<int> placed(static_cast<std::size_t>(count), -1);  // row -> position
    std::vector<int> position_row(static_cast<std::size_t>(count), -1);
    // The two arrays mirror each other and place checks nothing, so a caller must make sure that
    // both the row and the position are free.
    const auto place = [&](int row, int position) {
        placed[static_cast<std::size_t>(row)] = position;
        position_row[static_cast<std::size_t>(position)] = row;
    };

    if (league_flags & league_kept_numbers) {
        for (int row = 0; row < count; ++row) {
            // A stored number that is past the table or already taken is passed over, and the row
            // gets a free position in the last step below.
            const int k = get_fixture_slot(table[static_cast<std::size_t>(row)].team);
            if (k < count && position_row[static_cast<std::size_t>(k)] < 0) place(row, k);
        }
    } else {
        int p = 0;
        if (record && record->id == SCOTTISH_PREMIER_DIVISION) {
            // The rows are looked up after the shuffle, since it moves them. The two clubs take
            // positions 0 and half, and p then starts at 1 so that no other pair is given those.
            const int celtic = find_row_index(GLASGOW_CELTIC);
            const int rangers = find_row_index(GLASGOW_RANGERS);
            if (celtic >= 0 && rangers >= 0 && half < count) {
                if (random_number(2) == 1) {
                    place(celtic, 0);
                    place(rangers, half);
                } else {
                    place(rangers, 0);
                    place(celtic, half);
                }
                p = 1;
            }
        }
        const auto stadium_of = [&](int row) {
            const CLUB* club = database_tables().clubs.get(table[static_cast<std::size_t>(row)].team);
            return club ? std::int32_t{club->stadium} : std::int32_t{no_link};
        };
        const auto linked_of = [](std::int32_t stadium) {
            const STADIUM* record = database_tables().stadiums.get(stadium);
            return record ? std::int32_t{record->linked_stadium} : std::int32_t{no_link};
        };
        // The first pass pairs clubs with the same stadium, the second those whose stadiums are
        // linked in either direction. Clubs in one stadium therefore get the opposite numbers
        // first, while pairs are still left.
        for (int pass = 0; pass < 2; ++pass) {
            for (int a = 0; a < count; ++a) {
                if (placed[static_cast<std::size_t>(a)] >= 0) continue;
                const std::int32_t sa = stadium_of(a);
                if (pass == 0 && sa == no_link) continue;
                for (int b = a + 1; b < count; ++b) {
                    if (placed[static_cast<std::size_t>(b)] >= 0) continue;
                    const std::int32_t sb = stadium_of(b);
                    bool partner = false;
                    if (pass == 0) {
                        if (sb == no_link) continue;
                        partner = sa == sb;
                    } else {
                        if (sa == no_link || sb == no_link) break;
                        partner = linked_of(sa) == sb || linked_of(sb) == sa;
                    }
                    if (!partner) continue;
                    // With 19 teams, half is 10 and limit is 9, so p runs from 0 to 8 and its
                    // partner from 10 to 18. When the pairs run out, both clubs stay unplaced for
                    // now and are numbered below like the others.
                    if (p < limit && p + half < count) {
                        place(a, p);
                        place(b, p + half);
                        ++p;
                    } else {
                        debug_text("LEAGUE::assign_team_numbers: too many shared grounds in competition %d",
                                   static_cast<int>(id()));
                        REPORT_ERROR();
                    }
                    break;
                }
            }
        }
    }
    // Rows and positions are equal in number and are taken one for one, so a row without a
    // position means that a free one exists and the inner search ends inside the array.
    for (int row = 0, free_position = 0; row < count; ++row) {
        if (placed[static_cast<std::size_t>(row)] >= 0) continue;
        while (position_row[static_cast<std::size_t>(free_position)] >= 0) ++free_position;
        place(row, free_position);
    }
    // The new order is built in a copy, since writing straight into the table would overwrite rows
    // still to be moved. A row's handles to its head-to-head record and position history travel
    // with it.
    std::vector<LEAGUE_TABLE_ROW> ordered(static_cast<std::size_t>(count));
    for (int position = 0; position < count; ++position)
        ordered[static_cast<std::size_t>(position)] = table[static_cast<std::size_t>(position_row[static_cast<std::size_t>(position)])];
    std::copy(ordered.begin(), ordered.end(), table.rows.begin());
    // Stores the final positions, including those given to rows whose old number could not be
    // used, for the next numbering to read.
    if (league_flags & league_kept_numbers)
        for (int position = 0; position < count; ++position)
            set_fixture_slot(table[static_cast<std::size_t>(position)].team, static_cast<std::uint8_t>(position));
}

namespace {

// Turns two table rows and a match day into a fixture. Each call works on its own copy of templ,
// so nothing set for one match carries over to the next.
struct FIXTURE_MAKER {
    LEAGUE& league;
    FIXTURE templ;

    // The match day is used as an index without a check, so callers test its range first. A null
    // row gives the club id -1 and level 0.
    void make(const LEAGUE_TABLE_ROW* home, const LEAGUE_TABLE_ROW* away, int match_day, bool final_day)
    {
        const LEAGUE_MATCH_DAY& day = league.match_days[static_cast<std::size_t>(match_day)];
        FIXTURE f = templ;
        f.home_id = home ? home->team : -1;
        f.away_id = away ? away->team : -1;
        f.home_level = home && home->reserve_side == 0 ? 1 : 0;
        f.away_level = away && away->reserve_side == 0 ? 1 : 0;
        f.year = static_cast<std::uint16_t>(league.season_year + day.year_offset);
        f.day = static_cast<std::uint16_t>(day.day);
        f.part_of_day = day.part_of_day;
        f.round_key = static_cast<std::int16_t>(match_day);
        f.fixture_flags = static_cast<std::uint8_t>(f.fixture_flags & ~0x03);
        f.fixture_flags = static_cast<std::uint8_t>(final_day ? f.fixture_flags | fixture_final_day
                                                                : f.fixture_flags & ~fixture_final_day);
        // The venue is set before the fixture is handed over, so that the manager receives it
        // complete.
        if (stadium_manager) stadium_manager->set_fixture_venue(day.venue, &f, league.venue_stadium_id);
        if (fixture_manager) fixture_manager->add_fixture(f, 1);
    }
};

}  // namespace

// Builds the fields that the league's fixtures have in common; FIXTURE_MAKER::make then sets
// clubs, date, round key and final-day flag. match_day_count must be at least 1 and within
// match_days, because the deadline is taken from the last match day.
FIXTURE LEAGUE::fixture_template()
{
    const std::int32_t comp = id();
    const LEAGUE_MATCH_DAY& last = match_days[static_cast<std::size_t>(match_day_count - 1)];
    FIXTURE templ = make_fixture(comp, -1, -1, 0, 0, static_cast<std::int8_t>(fixture_kind));
    templ.deadline_year = static_cast<std::int16_t>(season_year + last.year_offset);
    templ.deadline_day = last.day;
    templ.season_year = season_year;
    templ.round_code = 0;
    templ.caption_code = round_code;
    templ.round_key = 0;
    templ.second_rules = fixture_tag;
    templ.result_rules = points_rules;
    templ.kind = static_cast<std::int8_t>(fixture_kind);
    templ.coverage_code = 255;
    templ.venue_flag = 0;
    templ.home_outcome = 0;
    templ.stage_index = stage_index;
    // Every score starts at the unplayed mark, which keeps a match not yet played apart from a
    // goalless one.
    templ.home_goals = templ.away_goals = templ.home_goals_half = templ.away_goals_half = unplayed_goals;
    templ.home_goals_extra = templ.away_goals_extra = templ.home_shootout = templ.away_shootout = unplayed_goals;
    templ.home_first_leg = templ.away_first_leg = unplayed_goals;
    templ.fixture_flags = static_cast<std::uint8_t>(templ.fixture_flags & ~0x04);
    apply_match_rules(templ);
    return templ;
}

// Adds a single match outside the season's pairing. The clubs need not be in the table: the two
// rows are made here, and their zeroed reserve_side gives both sides level 1.
void LEAGUE::add_fixture_on(std::int32_t home, std::int32_t away, int match_day)
{
    if (match_day < 0 || static_cast<std::size_t>(match_day) >= match_days.size()) {
        REPORT_ERROR();
        return;
    }
    FIXTURE_MAKER maker{*this, fixture_template()};
    LEAGUE_TABLE_ROW h{};
    LEAGUE_TABLE_ROW a{};
    h.team = home;
    a.team = away;
    maker.make(&h, &a, match_day, false);
}

// Numbers the teams, then makes the season from the preset list or from the pairing table, and
// returns 0 with a report if the teams or calendar do not allow it. The two season flags are
// cleared before that test, so they are reset even then.
int LEAGUE::create_fixtures()
{
    completed = 0;
    merit_paid = 0;
    const int count = std::min<int>(team_count, static_cast<int>(table.size()));
    // An odd count is rounded up: 19 teams use the table for 20, and whoever is drawn against
    // number 20 has no match in that round.
    int n = team_count + (team_count % 2);
    if (n < 2 || match_days.empty() || match_day_count <= 0 ||
        static_cast<std::size_t>(match_day_count) > match_days.size()) {
        debug_text("LEAGUE::create_fixtures: competition %d has %d teams and %d match days", static_cast<int>(id()),
                   team_count, match_day_count);
        REPORT_ERROR();
        return 0;
    }
    std::vector<std::int16_t> pairings;
    build_pairing_table(pairings, n);
    const std::int32_t comp = id();
    // For these two competitions the table order stands as it is and directly gives the team
    // numbers.
    if (!record || (comp != FIFA_WORLD_CUP && comp != EUROPEAN_FOOTBALL_CHAMPIONSHIP)) assign_team_numbers(n);

    FIXTURE templ = fixture_template();
    FIXTURE_MAKER maker{*this, templ};

    const int pairs = team_count / 2;
    // Only the first entry's year is compared. A list for another season is left in place, and
    // this season is made from the pairing table.
    if (!preset_fixtures.empty() && preset_fixtures.front().date.year == static_cast<std::uint16_t>(season_year)) {
        for (int d = 0; d < match_day_count; ++d) {
            const bool final_day = d == match_day_count - 1 ||
                                   match_days[static_cast<std::size_t>(d)].slots[0].kind == slot_kind_final_day;
            for (int i = 0; i < pairs; ++i) {
                // The list is read as blocks of one match day each: with 20 teams a block is 10
                // long, so the third match of day 2 is entry 22.
                const std::size_t e = static_cast<std::size_t>(d * pairs + i);
                if (e >= preset_fixtures.size()) break;
                const PRESET_FIXTURE element = preset_fixtures[e];
                const LEAGUE_TABLE_ROW* home = find_table_row(element.home_id);
                const LEAGUE_TABLE_ROW* away = find_table_row(element.away_id);
                if (!home || !away) continue;
                maker.make(home, away, d, final_day);
            }
        }
        preset_fixtures.clear();
    } else {
        std::uint8_t state = 0;
        int previous = -1;
        for (int o = 1; o <= round_count * (n - 1); ++o) {
            const int md = next_round_match_day(previous, state, comp, team_count, round_count, match_day_count,
                                                league_flags);
            // Kept even when the day turns out to be unusable, so that the next round moves on
            // from it.
            previous = md;
            if (md < 0 || md >= match_day_count) {
                debug_text("LEAGUE::create_fixtures: round %d has no match day in competition %d", o, static_cast<int>(comp));
                REPORT_ERROR();
                continue;
            }
            // Rounds repeat in cycles of n - 1. With n = 20, round 19 is r = 19 of cycle 0 and
            // round 20 is r = 1 of cycle 1.
            const int r = o % (n - 1) == 0 ? n - 1 : o % (n - 1);
            const int cycle = (o - 1) / (n - 1);
            // Home and away change over with each cycle and also with each season, so a fixture
            // that opened one year at one ground opens the next at the other. The added 2 keeps
            // the parity at 0 or 1 for a negative sum.
            const bool reversed = (cycle % 2) != (((season_year + stage_index) % 2 + 2) % 2);
            for (int i = 0; i < count; ++i) {
                const int x = pairing(pairings, n, i + 1, r);
                if (x == 0) continue;
                const int k = std::abs(x);
                // Clearing the opponent's entry keeps the pair from being made again when its row
                // is reached. Rows are visited in rising order, so it is the higher number that is
                // cleared; the lower one keeps its entry, and later cycles can use the table
                // again.
                pairing(pairings, n, k, r) = 0;
                int home = x > 0 ? k - 1 : i;
                int away = x > 0 ? i : k - 1;
                if (reversed) std::swap(home, away);
                // Drops the match against the number added to an odd count, and those against
                // teams without a row in the table.
                if (home < 0 || home >= count || away < 0 || away >= count) continue;
                // When the league is played at one stadium, the club whose own ground it is
                // becomes the home side. This comes after the reversal, which could otherwise undo
                // it.
                if (venue_stadium_id != -1) {
                    const CLUB* away_club = database_tables().clubs.get(table[static_cast<std::size_t>(away)].team);
                    if (away_club && away_club->stadium == venue_stadium_id) std::swap(home, away);
                }
                maker.make(&table[static_cast<std::size_t>(home)], &table[static_cast<std::size_t>(away)], md,
                           md == match_day_count - 1);
            }
        }
    }
    // Runs once all fixtures are made, since it moves matches that must already exist.
    for (int d = 0; d < match_day_count; ++d)
        if (match_days[static_cast<std::size_t>(d)].slots[0].kind == slot_kind_quiet)
            move_televised_fixtures(match_day_date(match_days[static_cast<std::size_t>(d)], season_year));
    return 1;
}
