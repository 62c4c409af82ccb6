// The Norwegian first division: its two sizes and May rules, its October play-off against the premier
// division (a test premier division stands in for the game's) and two scripted seasons.
#include <gtest/gtest.h>

#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/division_rows.h"
#include "tests/comp/family_world.h"
#include "tests/support/test_norwegian_premier.h"

namespace league_test {
namespace {

constexpr std::int32_t nor_first_prm_id = 0, nor_first_first_id = 1;
using test_support::TEST_NORWEGIAN_PREMIER;

// Clubs 0-13 premier division, 14-29 (or 14-27) first division.
class NOR_FIRST_LEAGUE : public NATION_WORLD {
protected:
    void SetUp() override { make(16); }
    void make(int first_clubs)
    {
        first.reset();
        prm.reset();
        const NATION_COMP comps[] = {{nor_first_prm_id, "Norwegian Premier Division"}, {nor_first_first_id, "Norwegian First Division"}};
        const CLUB_BLOCK blocks[] = {{nor_first_prm_id, 14}, {nor_first_first_id, first_clubs}};
        make_nation_world("Norway", comps, blocks);
        NORWEGIAN_PREMIER_DIVISION = nor_first_prm_id;
        NORWEGIAN_FIRST_DIVISION = nor_first_first_id;
        finish_world();
        set_today(1, 2, 2001);
        prm = std::make_unique<TEST_NORWEGIAN_PREMIER>(2001, database_tables().comps.get(nor_first_prm_id));
        first = make_division("nor_first", 2001, database_tables().comps.get(nor_first_first_id));
        set_comp_object(nor_first_prm_id, prm.get());
        set_comp_object(nor_first_first_id, first.get());
    }
    void play_season()
    {
        ASSERT_TRUE(play_chain(*prm));
        reset_fixture_calendar();
        create_fixture_manager(static_cast<std::int16_t>(prm->season_year + 1));
        prm->start_new_season();
    }
    std::unique_ptr<TEST_NORWEGIAN_PREMIER> prm;
    std::unique_ptr<TABLE_LEAGUE> first;
};

TEST_F(NOR_FIRST_LEAGUE, sixteen_clubs_play_30_rounds_and_fourteen_26)
{
    EXPECT_EQ(+first->team_count, 16);
    EXPECT_EQ(+first->match_day_count, 30);
    EXPECT_EQ(+first->relegated_count, 4);
    EXPECT_EQ(+first->promoted_count, 2);
    EXPECT_EQ(+first->playoff_count, 1);
    EXPECT_EQ(+first->ruling_body, 21);
    EXPECT_EQ(fixtures_of(nor_first_first_id).size(), 240u);
    EXPECT_EQ(reports.error_count(), 0u);
    make(14);
    EXPECT_EQ(+first->team_count, 14);
    EXPECT_EQ(+first->match_day_count, 26);
    EXPECT_EQ(+first->relegated_count, 2);
    EXPECT_EQ(fixtures_of(nor_first_first_id).size(), 182u);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(NOR_FIRST_LEAGUE, may_rules_and_no_shared_day_in_any_season)
{
    const auto row = [&](std::int16_t season) {
        first->season_year = season;
        COMP_SCHEDULE schedule;
        EXPECT_TRUE(first->create_schedule(-1, schedule));
        return schedule.match_days;
    };
    // 30 April 2000 a Sunday: the rows are 26 April moved to Sunday 23 April and 30 April in the evening.
    std::vector<LEAGUE_MATCH_DAY> days = row(2000);
    EXPECT_EQ(match_day_date(days[1], 2000), DATE::DATE_from_dmy(23, 3, 2000));
    EXPECT_EQ(match_day_date(days[2], 2000), DATE::DATE_from_dmy(30, 3, 2000));
    EXPECT_EQ(+days[2].part_of_day, 2);
    // 30 April 2003 a Wednesday: 30 April, then Sunday 4 May.
    days = row(2003);
    EXPECT_EQ(match_day_date(days[1], 2003), DATE::DATE_from_dmy(30, 3, 2003));
    EXPECT_EQ(match_day_date(days[2], 2003), DATE::DATE_from_dmy(4, 4, 2003));
    // 16 May is always played on its own date.
    for (std::int16_t season = 1999; season <= 2030; ++season) {
        days = row(season);
        bool found = false;
        for (const LEAGUE_MATCH_DAY& d : days) found |= match_day_date(d, season) == DATE::DATE_from_dmy(16, 4, static_cast<std::uint16_t>(season));
        EXPECT_TRUE(found) << season;
        EXPECT_FALSE(shares_a_day(days, season)) << season;
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(NOR_FIRST_LEAGUE, the_october_play_off_and_two_seasons_move_the_right_clubs)
{
    play_season();
    EXPECT_EQ(reports.error_count(), 0u);
    // 12 and 13 went down, 14 and 15 came up; the premier 12th (11) beat the first division's third (16).
    for (std::int32_t c : {11, 14, 15}) EXPECT_EQ(+club(c).division, nor_first_prm_id) << c;
    for (std::int32_t c : {12, 13, 16}) EXPECT_EQ(+club(c).division, nor_first_first_id) << c;
    // The first division's last four have no level below them to go to: they stay, so it keeps its clubs.
    EXPECT_EQ(clubs_in(nor_first_prm_id).size(), 14u);
    EXPECT_EQ(clubs_in(nor_first_first_id).size(), 16u);
    EXPECT_EQ(+first->season_year, 2002);
    EXPECT_EQ(+first->last_stage, -1);
    play_season();
    EXPECT_EQ(reports.error_count(), 0u);
    EXPECT_EQ(clubs_in(nor_first_prm_id).size(), 14u);
    EXPECT_EQ(clubs_in(nor_first_first_id).size(), 16u);
}

}  // namespace
}  // namespace league_test
