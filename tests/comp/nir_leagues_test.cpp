// The Northern Irish chain: the Saturday calendar with its Christmas rule, the play-off round and two scripted
// seasons with paired exchanges.
#include <gtest/gtest.h>

#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/division_rows.h"
#include "tests/comp/family_world.h"

namespace league_test {
namespace {

constexpr std::int32_t prm_id = 0, nir_leagues_first_id = 1;

// Clubs 0-9 premier division, 10-19 first division.
class NIR_LEAGUES : public NATION_WORLD {
protected:
    void SetUp() override
    {
        const NATION_COMP comps[] = {{prm_id, "northern ireland premier division"},
                                     {nir_leagues_first_id, "northern ireland first division"}};
        const CLUB_BLOCK blocks[] = {{prm_id, 10}, {nir_leagues_first_id, 10}};
        make_nation_world("Northern Ireland", comps, blocks);
        // The globals are pointed at this world's rows before finish_world and before the
        // divisions are made.
        NORTHERN_IRELAND_PREMIER_DIVISION = prm_id;
        NORTHERN_IRELAND_FIRST_DIVISION = nir_leagues_first_id;
        finish_world();
        prm = make_division("nir_prm", 2001, database_tables().comps.get(prm_id));
        first = make_division("nir_first", 2001, database_tables().comps.get(nir_leagues_first_id));
        // Registering both objects lets the premier division's season change reach the first
        // division, which the tests never start themselves. The fixture's unique_ptrs keep
        // ownership.
        set_comp_object(prm_id, prm.get());
        set_comp_object(nir_leagues_first_id, first.get());
    }
    // Plays a season and moves to the next. The new fixture manager takes season_year + 1, so it
    // must be made before start_new_season advances that year: 2002 on the first call, 2003 on the
    // second. A failed ASSERT leaves only this helper, not the calling test.
    void play_season()
    {
        ASSERT_TRUE(play_chain(*prm));
        reset_fixture_calendar();
        create_fixture_manager(static_cast<std::int16_t>(prm->season_year + 1));
        prm->start_new_season();
    }
    // The calendar of a division (the premier division's on Saturdays, the first division's second half on
    // Sundays) for a season.
    static COMP_SCHEDULE calendar(TABLE_LEAGUE& league, std::int16_t season)
    {
        // The league builds its calendar from its own season_year, so the year is swapped for the
        // call and put back afterwards; the running season is not disturbed.
        const std::int16_t kept = league.season_year;
        league.season_year = season;
        COMP_SCHEDULE schedule;
        // Stage -1 asks for the league's match days, while 0 asks for the play-off round. EXPECT
        // is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(league.create_schedule(-1, schedule));
        league.season_year = kept;
        return schedule;
    }
    std::unique_ptr<TABLE_LEAGUE> prm;
    std::unique_ptr<TABLE_LEAGUE> first;
};

TEST_F(NIR_LEAGUES, builds_both_divisions_with_their_settings)
{
    EXPECT_EQ(+prm->team_count, 10);
    // Ten clubs meeting each of nine opponents four times gives 36 match days; five matches a day
    // make the 180 fixtures checked below.
    EXPECT_EQ(+prm->match_day_count, 36);
    EXPECT_EQ(+first->match_day_count, 36);
    EXPECT_EQ(+prm->prize_fund, 27500);
    EXPECT_EQ(+first->prize_fund, 16500);
    EXPECT_EQ(+prm->substitutes, 3);
    EXPECT_EQ(+prm->tie_breaks[2], 4);
    EXPECT_EQ(+prm->ruling_body, 36);
    EXPECT_EQ(fixtures_of(prm_id).size(), 180u);
    COMP_SCHEDULE schedule;
    ASSERT_TRUE(first->create_schedule(0, schedule));
    ASSERT_EQ(schedule.rounds.size(), 1u);
    // Season 2001: drawn Monday 29 April 2002, first leg Thursday 2 May; 0 and 3 at offsets 13 and 15, 7 at 34.
    EXPECT_EQ(DATE::DATE_from_day_of_year(schedule.rounds[0].draw_day, 2002), DATE::DATE_from_dmy(29, 3, 2002));
    // Months count from 0, so 3 above is April and 4 here is May.
    EXPECT_EQ(DATE::DATE_from_day_of_year(schedule.rounds[0].match_day, 2002), DATE::DATE_from_dmy(2, 4, 2002));
    EXPECT_EQ(+schedule.rounds[0].first_match_rules, 0);
    EXPECT_EQ(+schedule.rounds[0].second_match_rules, 3);
    EXPECT_EQ(+schedule.rounds[0].days_to_replay, 7);
    EXPECT_EQ(+schedule.rounds[0].round_code, 160);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(NIR_LEAGUES, christmas_rows_follow_the_day_of_the_mid_december_saturday)
{
    const struct {
        // The k in the notes is the day of the Saturday on or after 16 December. In 2009 the two
        // days are k + 4 = 23 and k + 7 = 26; in 2006 they are k + 7 = 23 and k + 11 = 27.
        std::int16_t season;
        int d20, d21;  // December days of match days 20 and 21
        // Weekdays count from Monday as 0, so 2 is Wednesday and 5 is Saturday.
        int w20, w21;
    } cases[] = {
        {2009, 23, 26, 2, 5},  // 16 December a Wednesday: k = 19
        {2006, 23, 27, 5, 2},  // a Saturday: k = 16
    };
    for (const auto& c : cases) {
        const COMP_SCHEDULE schedule = calendar(*prm, c.season);
        const DATE a = match_day_date(schedule.match_days[20], c.season);
        const DATE b = match_day_date(schedule.match_days[21], c.season);
        // A failure prints the season and three dates; match day 19 is not checked and appears
        // only to show what comes before the Christmas rows.
        SCOPED_TRACE(std::to_string(c.season) + " " + dmy(schedule.match_days[19], c.season) + " " +
                     dmy(schedule.match_days[20], c.season) + " " + dmy(schedule.match_days[21], c.season));
        EXPECT_EQ(a.get_day_of_month(), c.d20);
        EXPECT_EQ(b.get_day_of_month(), c.d21);
        EXPECT_EQ(a.get_weekday(), c.w20);
        EXPECT_EQ(b.get_weekday(), c.w21);
    }
    // These 32 seasons exceed the calendar's 28-year cycle, so every pairing of weekday and leap
    // year comes up for both divisions.
    for (std::int16_t season = 1999; season <= 2030; ++season)
        for (bool sundays : {false, true}) {
            const COMP_SCHEDULE schedule = calendar(sundays ? *first : *prm, season);
            EXPECT_FALSE(shares_a_day(schedule.match_days, season)) << season;
            // The first division's second half is on Sundays, the premier division's on Saturdays.
            EXPECT_EQ(match_day_date(schedule.match_days[22], season).get_weekday(), sundays ? 6 : 5) << season;
        }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(NIR_LEAGUES, two_seasons_exchange_one_for_one_and_the_play_off_winner_stays)
{
    play_season();
    EXPECT_EQ(reports.error_count(), 0u);
    // The premier ninth (8) beat the first division's runner-up (11): only 9 and 10 change places.
    EXPECT_EQ(+club(9).division, nir_leagues_first_id);
    EXPECT_EQ(+club(10).division, prm_id);
    EXPECT_EQ(+club(8).division, prm_id);
    EXPECT_EQ(+club(11).division, nir_leagues_first_id);
    EXPECT_EQ(clubs_in(prm_id).size(), 10u);
    EXPECT_EQ(clubs_in(nir_leagues_first_id).size(), 10u);
    // The second season starts from the exchanged divisions, with 10 in the premier and 9 below,
    // so it shows that the clubs moved can be played and moved again.
    play_season();
    EXPECT_EQ(reports.error_count(), 0u);
    EXPECT_EQ(clubs_in(prm_id).size(), 10u);
    EXPECT_EQ(clubs_in(nir_leagues_first_id).size(), 10u);
    // Only the premier division was told to start a season, yet the first division has gone from
    // 2001 to 2003: the change runs down the chain.
    EXPECT_EQ(+first->season_year, 2003);
}

TEST_F(NIR_LEAGUES, a_first_division_club_that_wins_the_play_off_goes_up_with_the_champion)
{
    // The higher id wins the play-off ties only.
    const auto script = [](FIXTURE& f) {
        // The goals must be set before they are swapped. League matches keep the lower id as
        // winner, so the tables finish as usual, and only stage 0, the play-off, is turned round:
        // 11 beats 8.
        lower_id_wins(f);
        if (f.stage_index == 0) std::swap(f.home_goals, f.away_goals);
    };
    ASSERT_TRUE(play_chain_with(*prm, script));
    // The same steps as play_season, written out because the chain needs its own script; 2002 is
    // the year after the season played.
    reset_fixture_calendar();
    create_fixture_manager(2002);
    prm->start_new_season();
    EXPECT_EQ(reports.error_count(), 0u);
    // Club 10 goes up as champion and 11 through the play-off, in exchange for 9 and 8, so two
    // clubs move each way and the division keeps its ten.
    for (std::int32_t c : {10, 11}) EXPECT_EQ(+club(c).division, prm_id) << c;
    for (std::int32_t c : {8, 9}) EXPECT_EQ(+club(c).division, nir_leagues_first_id) << c;
    EXPECT_EQ(clubs_in(prm_id).size(), 10u);
}

}  // namespace
}  // namespace league_test
