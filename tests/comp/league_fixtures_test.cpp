/*
 * Checks how a league turns its clubs into a fixture list and lays the rounds over its match days.
 * The lower tests look at the pairing table and the round order alone; the others create whole
 * lists and read them back from the fixture calendar. Lists are added to a shared calendar, so a
 * test that makes a second one resets the calendar and creates a new fixture manager first. A
 * common helper verifies the balance of meetings and home games, and the remaining tests cover
 * shared grounds, kept numbers, preset lists and calendar arguments.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/comp/league_world.h"

namespace league_test {
namespace {

using LEAGUE_FIXTURES = LEAGUE_WORLD;

// Each pair meets `meetings` times with homes split as evenly as possible; each team plays its games.
void expect_round_robin(const std::vector<FIXTURE>& fixtures, const std::vector<std::int32_t>& teams, int meetings)
{
    std::map<std::pair<std::int32_t, std::int32_t>, int> homes;
    std::map<std::int32_t, int> games;
    for (const FIXTURE& f : fixtures) {
        const std::int32_t home = f.home_id;
        const std::int32_t away = f.away_id;
        ++homes[{home, away}];
        ++games[home];
        ++games[away];
    }
    for (std::size_t a = 0; a < teams.size(); ++a) {
        EXPECT_EQ(games[teams[a]], meetings * static_cast<int>(teams.size() - 1));
        for (std::size_t b = a + 1; b < teams.size(); ++b) {
            // Looking up a pair that never met adds it with a count of 0, so a missing meeting
            // fails the sum below and does not go unnoticed.
            const int ab = homes[{teams[a], teams[b]}];
            const int ba = homes[{teams[b], teams[a]}];
            EXPECT_EQ(ab + ba, meetings) << teams[a] << " v " << teams[b];
            // With two meetings the home games must be equal; with three they may differ by one,
            // as in 2 and 1.
            EXPECT_LE(std::abs(ab - ba), meetings % 2) << teams[a] << " v " << teams[b];
        }
    }
}

TEST_F(LEAGUE_FIXTURES, pairing_table_of_eight_gives_team_one_alternate_homes)
{
    std::vector<std::int16_t> table;
    LEAGUE::build_pairing_table(table, 8);
    const int expected[8] = {0, 2, -3, 4, -5, 6, -7, 8};  // rounds 1-7: + away at, - at home to
    // Entries are stored by team, then round, at team x 8 + round, with teams counted from 1.
    // Round 3 of team 1 is at index 11 and holds 4: away at team 4.
    for (int r = 1; r <= 7; ++r) EXPECT_EQ(table[static_cast<std::size_t>(1 * 8 + r)], expected[r]) << "round " << r;
    for (int r = 1; r <= 7; ++r) {
        std::set<int> met;
        int home = 0;
        for (int t = 1; t <= 8; ++t) {
            const int x = table[static_cast<std::size_t>(t * 8 + r)];
            ASSERT_NE(x, 0);
            const int k = std::abs(x);
            // If team 1 holds 2 in a round, team 2 must hold -1: one side travels and the other is
            // at home.
            EXPECT_EQ(table[static_cast<std::size_t>(k * 8 + r)], x > 0 ? -t : t);  // the pairing is mutual
            met.insert(k);
            home += x < 0;
        }
        // Eight different opponents in one round mean that no team is paired twice. Four of the
        // eight are then at home.
        EXPECT_EQ(met.size(), 8u);
        EXPECT_EQ(home, 4);
    }
}

TEST_F(LEAGUE_FIXTURES, seven_teams_play_twelve_games_round_a_bye)
{
    TEST_LEAGUE league(0, range(0, 7));
    // An odd number of clubs leaves one out each day, so a half-season takes seven days, not six.
    // Three fixtures on each of 14 days make the 42 below, which is 12 games for each club.
    ASSERT_EQ(+(league.match_day_count), 14);
    ASSERT_EQ(league.create_fixtures(), 1);
    const std::vector<FIXTURE> fixtures = fixtures_of(0);
    EXPECT_EQ(fixtures.size(), 42u);
    expect_round_robin(fixtures, league.teams, 2);
    for (const FIXTURE& f : fixtures) {
        EXPECT_EQ(+(f.season_year), 2001);
        EXPECT_EQ(+(f.home_goals), unplayed_goals);
        EXPECT_EQ(+(f.kind), 2);
        EXPECT_EQ(+(f.coverage_code), 255);
    }
}

TEST_F(LEAGUE_FIXTURES, two_teams_meet_twice_with_the_other_at_home)
{
    TEST_LEAGUE league(0, range(0, 2));
    ASSERT_EQ(league.create_fixtures(), 1);
    const std::vector<FIXTURE> fixtures = fixtures_of(0);
    ASSERT_EQ(fixtures.size(), 2u);
    EXPECT_EQ(+(fixtures[0].home_id), +(fixtures[1].away_id));
    EXPECT_NE(+(fixtures[0].round_key), +(fixtures[1].round_key));
    // The second meeting falls on the last match day, so it has to carry the final-day flag.
    EXPECT_EQ(fixtures[1].fixture_flags & fixture_final_day, fixture_final_day);
}

TEST_F(LEAGUE_FIXTURES, middle_round_is_played_on_the_last_match_day)
{
    std::uint8_t state = 0;
    int previous = -1;
    std::vector<int> days;
    for (int round = 1; round <= 38; ++round) {
        // Each call receives the match day of the round before and the same state byte, so the
        // rounds have to be asked for in order from 1.
        previous = next_round_match_day(previous, state, 0, 20, 2, 38, league_middle_round_last);
        days.push_back(previous);
    }
    for (int r = 0; r < 19; ++r) EXPECT_EQ(days[static_cast<std::size_t>(r)], r);
    // Match days count from zero: round 20, the first of the second half, goes to the last day,
    // 37. Round 21 then takes day 19, and the later rounds each sit one day earlier than their
    // number suggests.
    EXPECT_EQ(days[19], 37);
    EXPECT_EQ(days[20], 19);
    for (int r = 21; r < 38; ++r) EXPECT_EQ(days[static_cast<std::size_t>(r)], r - 1);
}

TEST_F(LEAGUE_FIXTURES, twenty_teams_over_38_match_days_with_flag_128)
{
    reset_fixture_calendar();
    reset_key_nations();
    make_world(20);  // the key-nation table is built again over the new world
    TEST_LEAGUE league(0, range(0, 20));
    league.league_flags = static_cast<std::int16_t>(league.league_flags | league_middle_round_last);
    ASSERT_EQ(+(league.match_day_count), 38);
    ASSERT_EQ(league.create_fixtures(), 1);
    const std::vector<FIXTURE> fixtures = fixtures_of(0);
    // Twenty clubs with 19 home games each give 380 fixtures, ten on each of 38 days. Moving the
    // middle round must not double up or empty a day.
    EXPECT_EQ(fixtures.size(), 380u);
    expect_round_robin(fixtures, league.teams, 2);
    std::map<int, int> per_day;
    for (const FIXTURE& f : fixtures) ++per_day[int{f.round_key}];
    EXPECT_EQ(per_day.size(), 38u);
    for (const auto& [day, count] : per_day) EXPECT_EQ(count, 10) << "match day " << day;
}

TEST_F(LEAGUE_FIXTURES, the_same_seed_and_season_give_the_same_list)
{
    const auto list_for = [&](std::int32_t seed) {
        // The calendar is emptied for each list, since fixtures_of would otherwise return the
        // earlier list along with the new one.
        reset_fixture_calendar();
        create_fixture_manager(2001);
        seed_random_numbers(seed);
        TEST_LEAGUE league(0, range(0, 10));
        league.create_fixtures();
        std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
        for (const FIXTURE& f : fixtures_of(0)) pairs.push_back({std::int32_t{f.home_id}, std::int32_t{f.away_id}});
        return pairs;
    };
    EXPECT_EQ(list_for(5), list_for(5));
    game_state().unique_game_id = 77;
    // The seed is 5 in both calls and only the game id differs, so the list must depend on that id
    // as well as on the seed.
    const auto other_game = list_for(5);
    game_state().unique_game_id = 4242;
    EXPECT_NE(other_game, list_for(5));
}

TEST_F(LEAGUE_FIXTURES, clubs_sharing_a_ground_are_never_at_home_on_the_same_day)
{
    club(3).stadium = 7;  // clubs 3 and 7 share a ground
    DATABASE_TABLES& tables = database_tables();
    // The link is entered only in the record of ground 8, and the two clubs must still be kept
    // apart.
    tables.stadiums.records[8].linked_stadium = 1;  // the grounds of clubs 1 and 8 are linked
    TEST_LEAGUE league(0, range(0, 10));
    ASSERT_EQ(league.create_fixtures(), 1);
    std::map<int, std::set<std::int32_t>> home_by_day;
    // Home clubs are gathered by match day, so a clash shows as both clubs of a pair in the same
    // set.
    for (const FIXTURE& f : fixtures_of(0)) home_by_day[int{f.round_key}].insert(std::int32_t{f.home_id});
    for (const auto& [day, homes] : home_by_day) {
        EXPECT_FALSE(homes.count(3) && homes.count(7)) << "match day " << day;
        EXPECT_FALSE(homes.count(1) && homes.count(8)) << "match day " << day;
    }
}

TEST_F(LEAGUE_FIXTURES, kept_numbers_reverse_the_homes_a_year_later)
{
    const auto season = [&](std::int16_t year, TEST_LEAGUE& league) {
        reset_fixture_calendar();
        create_fixture_manager(static_cast<std::uint16_t>(year));
        league.season_year = year;
        league.league_flags = static_cast<std::int16_t>(league.league_flags | league_kept_numbers);
        // The calendar and the table are made again for the new year before the fixtures, because
        // the league object is carried over from the season before.
        league.build_calendar();
        league.make_table(league.teams);
        league.create_fixtures();
        std::map<std::pair<int, std::int32_t>, std::int32_t> opponent;  // (round, home) -> away
        for (const FIXTURE& f : fixtures_of(0)) opponent[{int{f.round_key}, std::int32_t{f.home_id}}] = std::int32_t{f.away_id};
        return opponent;
    };
    TEST_LEAGUE league(0, range(0, 8));
    const auto first = season(2001, league);
    // This is a copy, so the comparison after the second season shows whether the league changed
    // its numbers.
    const auto kept = league.kept;
    ASSERT_EQ(kept.size(), 8u);
    const auto second = season(2002, league);
    EXPECT_EQ(league.kept, kept);
    // Each round's pairings are the same, with home and away swapped. (The round order may differ.)
    std::set<std::pair<std::int32_t, std::int32_t>> a;
    std::set<std::pair<std::int32_t, std::int32_t>> b;
    for (const auto& [key, away] : first) a.insert({key.second, away});
    for (const auto& [key, away] : second) b.insert({away, key.second});
    EXPECT_EQ(a, b);
}

TEST_F(LEAGUE_FIXTURES, a_preset_list_serves_its_season_once)
{
    TEST_LEAGUE league(0, range(0, 4));
    // Four clubs have six match days with two fixtures each, so the list holds twelve entries.
    league.preset_fixtures.resize(static_cast<std::size_t>(league.match_day_count * 2));
    const char* names[4] = {"Club 0", "Club 1", "Club 2", "Club 3"};
    // Clubs are given by name and must resolve to ids: the first entry, for d = 0 and i = 0, is
    // Club 0 at home to Club 1. The date is 1 August 2002, as months count from zero.
    for (int d = 0; d < league.match_day_count; ++d)
        for (int i = 0; i < 2; ++i)
            LEAGUE::set_named_fixture(league.preset_fixtures[static_cast<std::size_t>(d * 2 + i)], league, 1, 7, 2002,
                                      names[(d + i) % 4], names[(d + i + 1 + i) % 4]);
    EXPECT_EQ(+(league.preset_fixtures[0].home_id), 0);
    EXPECT_EQ(+(league.preset_fixtures[0].away_id), 1);

    ASSERT_EQ(league.create_fixtures(), 1);  // a list for 2002: ignored in 2001 and kept
    EXPECT_EQ(league.preset_fixtures.size(), 12u);
    EXPECT_EQ(fixtures_of(0).size(), 12u);

    reset_fixture_calendar();
    create_fixture_manager(2002);
    league.season_year = 2002;
    league.build_calendar();
    ASSERT_EQ(league.create_fixtures(), 1);
    // The list is emptied once it has been used, so it can't serve another season.
    EXPECT_TRUE(league.preset_fixtures.empty());
    const std::vector<FIXTURE> fixtures = fixtures_of(0);
    ASSERT_FALSE(fixtures.empty());
    EXPECT_EQ(+(fixtures[0].home_id), 0);
    EXPECT_EQ(+(fixtures[0].away_id), 1);
}

TEST_F(LEAGUE_FIXTURES, calendar_builders_report_bad_arguments_and_write_them)
{
    std::vector<LEAGUE_MATCH_DAY> days(2);
    // Weekday 5 moves the date to the nearest Saturday; 11 August 2001 is one already, so the day
    // stays as given.
    set_match_day(days, 0, 11, 7, 0, 5, 1, 2001, 9);  // the Saturday nearest 11 August 2001
    EXPECT_EQ(match_day_date(days[0], 2001), DATE::DATE_from_dmy(11, 7, 2001));
    EXPECT_EQ(+(days[0].part_of_day), 1);
    EXPECT_EQ(+(days[0].venue), 9);
    // The year offset of 1 places this day in January of the year after the season begins.
    set_match_day(days, 1, 1, 0, 1, -1, 0, 2001, 0);
    EXPECT_EQ(+(days[1].year_offset), 1);
    const std::size_t before = reports.error_count();
    // Weekday 7, part 3 and kind 5 are each out of range and each bring a report of their own. The
    // values are stored all the same, as the checks below show.
    set_match_day_slot(days, 0, 0, 7, 3, 5, 1);
    EXPECT_EQ(reports.error_count(), before + 3);
    EXPECT_EQ(+(days[0].slots[0].weekday), 7);
    EXPECT_EQ(+(days[0].slots[0].kind), 5);
}

}  // namespace
}  // namespace league_test
