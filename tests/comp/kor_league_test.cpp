// The Korean league: settings, the ordinary and the 2002 calendars, and two seasons without an exchange.
#include <gtest/gtest.h>

#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/division_rows.h"
#include "tests/comp/family_world.h"

namespace league_test {
namespace {

// Plays the eleven-club South Korean division through its settings, its calendars and two full
// seasons. The SetUp of the fixture builds the nation's world first and the league object second,
// then registers that object for the competition, so the helpers that take only the id can find
// it. The calendar test reuses the one league by changing its year and asking for a new schedule;
// the last test drives the same league through play and season change.
constexpr std::int32_t league_id = 0;

class KOR_LEAGUES : public NATION_WORLD {
protected:
    void SetUp() override
    {
        const NATION_COMP comps[] = {{league_id, "Korean League"}};
        const CLUB_BLOCK blocks[] = {{league_id, 11}};
        make_nation_world("South Korea", comps, blocks);
        SOUTH_KOREA_LEAGUE = league_id;
        finish_world();
        league = make_division("kor_league", 2001, database_tables().comps.get(league_id));
        // Registration takes a bare pointer; the unique_ptr member stays the owner for the length
        // of the test.
        set_comp_object(league_id, league.get());
    }
    std::unique_ptr<TABLE_LEAGUE> league;
};

TEST_F(KOR_LEAGUES, ten_clubs_meet_three_times_for_a_pot_of_550000)
{
    EXPECT_EQ(+league->team_count, 10);
    EXPECT_EQ(+league->round_count, 3);
    EXPECT_EQ(+league->match_day_count, 27);
    EXPECT_EQ(+league->prize_fund, 550000);
    EXPECT_EQ(+league->ruling_body, 42);
    EXPECT_EQ(+league->substitutes, 7);
    EXPECT_EQ(league->find_table_row(10), nullptr);  // the eleventh club keeps its division but plays nobody
    // Ten clubs make five fixtures a match day, and 27 match days of five give 135.
    EXPECT_EQ(fixtures_of(league_id).size(), 135u);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(KOR_LEAGUES, the_2002_season_starts_at_the_end_of_july)
{
    const struct {
        std::int16_t season;
        int row, day, month, weekday, part;
    } cases[] = {
        {2001, 0, 16, 6, 5, 1}, {2001, 7, 14, 7, 5, 2}, {2001, 19, 19, 9, 2, 1}, {2001, 26, 27, 10, 5, 2},
        {2002, 0, 27, 7, 5, 1}, {2002, 1, 31, 7, 2, 2}, {2002, 18, 28, 9, 5, 2}, {2002, 26, 26, 10, 5, 2},
    };
    for (const auto& c : cases) {
        // The year set here is the only input that changes between cases, so it alone selects the
        // ordinary or the 2002 calendar.
        league->season_year = c.season;
        COMP_SCHEDULE schedule;
        // A failed schedule has to stop the test, because the next line indexes its match days by
        // row.
        ASSERT_TRUE(league->create_schedule(-1, schedule));
        const LEAGUE_MATCH_DAY& row = schedule.match_days[static_cast<std::size_t>(c.row)];
        const DATE d = match_day_date(row, c.season);
        // The table writes months from one while DATE_from_dmy counts from zero, so 16 June is
        // passed as 16 and 5. Weekdays count from Monday as 0, which makes 5 a Saturday.
        EXPECT_EQ(d, DATE::DATE_from_dmy(static_cast<std::int16_t>(c.day), static_cast<std::int8_t>(c.month - 1),
                                         static_cast<std::uint16_t>(c.season)))
            << c.season << " row " << c.row << " " << dmy(row, c.season);
        EXPECT_EQ(d.get_weekday(), c.weekday);
        EXPECT_EQ(+row.part_of_day, c.part);
    }
    for (std::int16_t season = 1999; season <= 2030; ++season) {
        league->season_year = season;
        COMP_SCHEDULE schedule;
        ASSERT_TRUE(league->create_schedule(-1, schedule));
        EXPECT_FALSE(shares_a_day(schedule.match_days, season)) << season;
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(KOR_LEAGUES, two_seasons_keep_the_same_clubs_and_crown_a_champion)
{
    set_today(1, 4, 2001);
    for (int season = 0; season < 2; ++season) {
        ASSERT_TRUE(play_chain(*league));
        EXPECT_EQ(+league->find_table_row(0)->fate, fate_champion);
        for (const LEAGUE_TABLE_ROW& row : league->table.rows) {
            const std::uint8_t fate = row.fate;
            EXPECT_TRUE(fate != fate_promoted && fate != fate_relegated && fate != fate_play_off);
        }
        reset_fixture_calendar();
        // The league still holds the finished year here, hence the + 1: after 2001 the calendar is
        // made for 2002, and only then does the league start its new season.
        create_fixture_manager(static_cast<std::int16_t>(league->season_year + 1));
        league->start_new_season();
        EXPECT_EQ(+league->team_count, 10);
    }
    EXPECT_EQ(+league->season_year, 2003);
    EXPECT_EQ(clubs_in(league_id).size(), 11u);
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
}  // namespace league_test
