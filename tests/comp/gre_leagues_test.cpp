// The Greek chain: settings, calendars, the refill from the third level and two scripted seasons.
#include <gtest/gtest.h>

#include <algorithm>

#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/division_rows.h"
#include "tests/comp/family_world.h"

namespace league_test {
namespace {

// The first two competitions get a league object in make(); the third exists as a database record
// and a pool of clubs from which the second division is refilled.
constexpr std::int32_t gre_leagues_prm_id = 0, gre_leagues_second_id = 1, gre_leagues_lower_id = 10;

// Clubs 0-13 premier division, 14-27 second, then `lower` clubs at the third level.
class GRE_LEAGUES : public NATION_WORLD {
protected:
    void SetUp() override { make(12); }
    // Builds the whole world, so a test that needs another pool size calls it again after SetUp.
    // With `lower` at 0 the club block is left out, though the third competition itself stays.
    void make(int lower)
    {
        // The leagues of an earlier call are released before the world beneath them is rebuilt.
        second.reset();
        prm.reset();
        const NATION_COMP comps[] = {{gre_leagues_prm_id, "greek premier division"}, {gre_leagues_second_id, "greek second division"},
                                     {gre_leagues_lower_id, "greek lower division"}};
        const CLUB_BLOCK blocks[] = {{gre_leagues_prm_id, 14}, {gre_leagues_second_id, 14}, {gre_leagues_lower_id, lower}};
        make_nation_world("Greece", comps, std::span<const CLUB_BLOCK>(blocks, lower > 0 ? 3 : 2));
        GREECE = 0;
        GREEK_PREMIER_DIVISION = gre_leagues_prm_id;
        GREEK_SECOND_DIVISION = gre_leagues_second_id;
        GREEK_LOWER_DIVISION = gre_leagues_lower_id;
        finish_world();
        prm = make_division("gre_prm", 2001, database_tables().comps.get(gre_leagues_prm_id));
        second = make_division("gre_second", 2001, database_tables().comps.get(gre_leagues_second_id));
        // The registry receives raw pointers while the unique_ptr members keep ownership, so a
        // second make() has to register the new objects again.
        set_comp_object(gre_leagues_prm_id, prm.get());
        set_comp_object(gre_leagues_second_id, second.get());
    }
    // Plays the chain from the premier division and rolls it into the next year. The year for the
    // new fixture manager is read before start_new_season advances it: 2001 gives 2002. A failed
    // ASSERT_TRUE leaves this helper, not the calling test.
    void play_season()
    {
        ASSERT_TRUE(play_chain(*prm));
        reset_fixture_calendar();
        create_fixture_manager(static_cast<std::int16_t>(prm->season_year + 1));
        prm->start_new_season();
    }
    std::unique_ptr<TABLE_LEAGUE> prm;
    std::unique_ptr<TABLE_LEAGUE> second;
};

TEST_F(GRE_LEAGUES, builds_both_divisions_with_their_settings)
{
    // The unary plus turns a field into a plain value, so the macro binds no reference to the
    // member and prints small integers as numbers.
    EXPECT_EQ(+prm->team_count, 14);
    EXPECT_EQ(+prm->match_day_count, 26);
    // Fourteen clubs meeting twice need 2 x 13 = 26 rounds; this calendar has 30 rows, and the
    // last-date check below shows that play ends on the 26th.
    EXPECT_EQ(+second->match_day_count, 30);
    EXPECT_EQ(+prm->prize_fund, 10500000);
    EXPECT_EQ(+second->prize_fund, 10500000);
    EXPECT_EQ(+prm->ruling_body, 32);
    EXPECT_EQ(+prm->league_flags, 0x43);
    EXPECT_EQ(+prm->relegated_count, 2);
    EXPECT_EQ(+second->promoted_count, 2);
    EXPECT_EQ(+prm->next_id, gre_leagues_second_id);
    EXPECT_EQ(+second->parent_id, gre_leagues_prm_id);
    COMP_SCHEDULE relegation;
    // Stage 0 is the relegation stage; -1, used in the next test, asks for the league's own
    // calendar.
    ASSERT_TRUE(second->create_schedule(0, relegation));
    EXPECT_EQ(+relegation.round_code, 1100);
    EXPECT_EQ(relegation.match_days.size(), 3u);
    EXPECT_EQ(+prm->stage_count, 0);
    COMP_SCHEDULE none;
    EXPECT_FALSE(prm->create_schedule(1, none));
    // Rounds in calendar order: the second division's last fixtures are on the 26th row, 24 March 2002.
    std::vector<FIXTURE> fixtures = fixtures_of(gre_leagues_second_id);
    // 14 x 13 = 182, each pair of clubs meeting home and away.
    ASSERT_EQ(fixtures.size(), 182u);
    // Months count from 0, so this is 1 January 2001, a start that the fixtures up to March 2002
    // replace.
    DATE last = DATE::DATE_from_dmy(1, 0, 2001);
    for (const FIXTURE& f : fixtures) {
        const DATE d = DATE::DATE_from_day_of_year(f.day, f.year);
        if (last < d) last = d;
    }
    EXPECT_EQ(last, DATE::DATE_from_dmy(23, 2, 2002));  // Saturday 23 March, the row of 24 March
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(GRE_LEAGUES, no_calendar_has_two_rows_on_one_day_in_any_season)
{
    for (std::int16_t season = 1999; season <= 2030; ++season)
        for (LEAGUE* league : {static_cast<LEAGUE*>(prm.get()), static_cast<LEAGUE*>(second.get())}) {
            // The year is overwritten in place because the calendar's dates depend on it.
            league->season_year = season;
            COMP_SCHEDULE schedule;
            ASSERT_TRUE(league->create_schedule(-1, schedule));
            EXPECT_FALSE(shares_a_day(schedule.match_days, season)) << league->id() << " " << season;
        }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(GRE_LEAGUES, two_seasons_move_two_clubs_each_way_and_refill_from_the_best_of_the_third_level)
{
    play_season();
    EXPECT_EQ(reports.error_count(), 0u);
    // Places follow the ids: 12 and 13 finish last above, 14 and 15 lead the second division, and
    // 26 and 27 finish last there.
    for (std::int32_t c : {12, 13}) EXPECT_EQ(+club(c).division, gre_leagues_second_id) << c;
    for (std::int32_t c : {14, 15}) EXPECT_EQ(+club(c).division, gre_leagues_prm_id) << c;
    for (std::int32_t c : {26, 27}) EXPECT_EQ(+club(c).division, gre_leagues_lower_id) << c;
    int risen = 0;
    // Which two clubs rise is left open; ids 28 to 36 are accepted.
    for (std::int32_t c : clubs_in(gre_leagues_second_id))
        if (c >= 28) {
            ++risen;
            EXPECT_LT(c, 28 + 9) << "one of the nine best-reputed";
        }
    EXPECT_EQ(risen, 2);
    EXPECT_EQ(clubs_in(gre_leagues_prm_id).size(), 14u);
    EXPECT_EQ(clubs_in(gre_leagues_second_id).size(), 14u);
    EXPECT_EQ(+prm->season_year, 2002);
    // play_season starts the new season on the premier division alone, so this shows that the call
    // reaches the second.
    EXPECT_EQ(+second->season_year, 2002);
    play_season();
    EXPECT_EQ(reports.error_count(), 0u);
    EXPECT_EQ(clubs_in(gre_leagues_prm_id).size(), 14u);
    EXPECT_EQ(clubs_in(gre_leagues_second_id).size(), 14u);
    EXPECT_EQ(+second->team_count, 14);
}

TEST_F(GRE_LEAGUES, two_candidates_both_come_up_without_an_error)
{
    // Replaces SetUp's twelve candidates with clubs 28 and 29, exactly as many as there are
    // places.
    make(2);
    play_season();
    EXPECT_EQ(reports.error_count(), 0u);
    EXPECT_EQ(+club(28).division, gre_leagues_second_id);
    EXPECT_EQ(+club(29).division, gre_leagues_second_id);
    EXPECT_EQ(clubs_in(gre_leagues_second_id).size(), 14u);
}

TEST_F(GRE_LEAGUES, with_no_candidate_nobody_leaves_the_second_division)
{
    // The two-for-two exchange with the premier division still runs, so the second division keeps
    // 14 clubs just because 26 and 27 stay.
    make(0);
    play_season();
    EXPECT_EQ(reports.error_count(), 0u);
    EXPECT_EQ(+club(26).division, gre_leagues_second_id);
    EXPECT_EQ(+club(27).division, gre_leagues_second_id);
    EXPECT_EQ(clubs_in(gre_leagues_second_id).size(), 14u);
}

}  // namespace
}  // namespace league_test
