// The top English division: its settings, its calendar with the holiday block, and its build.
#include "code/comp/comp_schedule.h"
#include "tests/comp/holiday_rows.h"
#include "tests/comp/league_world.h"

namespace league_test {
namespace {

class ENG_PRM : public LEAGUE_WORLD {
protected:
    void SetUp() override { make_world(20); }

    // The row's date as day/month (1-12)/year.
    static std::tuple<int, int, int> dmy(const LEAGUE_MATCH_DAY& row, std::int16_t season)
    {
        const DATE date = match_day_date(row, season);
        return {date.get_day_of_month(), date.get_month() + 1, date.year};
    }
};

TEST_F(ENG_PRM, builds_the_season_from_its_division)
{
    const auto league_made = make_division("eng_prm", 2001, database_tables().comps.get(0));
    TABLE_LEAGUE& league = *league_made;
    EXPECT_FALSE(league.loaded);
    EXPECT_EQ(+league.team_count, 20);
    EXPECT_EQ(+league.match_day_count, 38);
    EXPECT_EQ(+league.ruling_body, 9);
    EXPECT_EQ(+league.required_capacity, 10000);
    EXPECT_EQ(+league.relegated_count, 3);
    EXPECT_EQ(+league.substitutes, 7);
    EXPECT_EQ(+league.merit_mode, 1);
    EXPECT_EQ(+league.prize_fund, 52500000);
    EXPECT_NE(+league.stats, nullptr);
    EXPECT_EQ(fixtures_of(0).size(), 380u);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(ENG_PRM, calendar_rows_follow_the_weekdays_of_the_season)
{
    const auto league_made = make_division("eng_prm", 2001, database_tables().comps.get(0));
    TABLE_LEAGUE& league = *league_made;
    const auto& days = league.match_days;
    ASSERT_EQ(days.size(), 38u);
    // 2001/02: Saturday 11 August, Wednesday 28 November, Sunday 12 May.
    EXPECT_EQ(dmy(days[0], 2001), std::make_tuple(11, 8, 2001));
    EXPECT_EQ(+days[0].slots[0].kind, slot_kind_end);
    EXPECT_EQ(dmy(days[13], 2001), std::make_tuple(28, 11, 2001));
    EXPECT_EQ(+days[13].part_of_day, 2);
    EXPECT_EQ(+days[13].slots[2].weekday, 2);
    EXPECT_EQ(+days[13].slots[3].kind, slot_kind_end);
    EXPECT_EQ(+days[2].slots[0].weekday, 5);
    EXPECT_EQ(+days[2].slots[1].part_of_day, 2);
    EXPECT_EQ(+days[2].slots[2].weekday, 6);
    EXPECT_EQ(+days[1].slots[0].weekday, 6);
    EXPECT_EQ(+days[1].slots[1].kind, slot_kind_end);
    EXPECT_EQ(dmy(days[37], 2001), std::make_tuple(12, 5, 2002));
    EXPECT_EQ(+days[37].year_offset, 1);
    // The holiday block: 16 December 2001 is a Sunday, so row 16 is Saturday the 15th and the key is 2.
    EXPECT_EQ(dmy(days[16], 2001), std::make_tuple(15, 12, 2001));
    EXPECT_EQ(dmy(days[18], 2001), std::make_tuple(26, 12, 2001));
    EXPECT_EQ(dmy(days[20], 2001), std::make_tuple(1, 1, 2002));
    EXPECT_EQ(dmy(days[21], 2001), std::make_tuple(12, 1, 2002));
    for (int r = 18; r <= 21; ++r) EXPECT_EQ(+days[static_cast<std::size_t>(r)].part_of_day, 1) << r;
}

struct HOLIDAY_CASE {
    int key;
    int parts[4];
    int last_day;
};

TEST_F(ENG_PRM, holiday_block_parts_follow_the_key)
{
    // clang-format off
    const HOLIDAY_CASE cases[] = {
        {0, {1, 1, 2, 1}, 12}, {1, {1, 1, 1, 1}, 12}, {2, {1, 1, 1, 1}, 12}, {3, {1, 1, 1, 1}, 12},
        {4, {2, 1, 1, 2}, 12}, {5, {2, 1, 2, 1}, 12}, {6, {1, 2, 1, 2}, 12}, {7, {1, 1, 1, 2}, 12},
        {-1, {1, 1, 1, 2}, 12},
    };
    // clang-format on
    for (const HOLIDAY_CASE& c : cases) {
        SCOPED_TRACE(c.key);
        reports.clear();
        const std::vector<LEAGUE_MATCH_DAY> days = holiday_rows("eng_prm", c.key, 2001);
        ASSERT_EQ(days.size(), 4u);
        EXPECT_EQ(reports.error_count(), c.key >= 0 && c.key <= 6 ? 0u : 1u);
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(+days[static_cast<std::size_t>(r)].part_of_day, +c.parts[r]) << r;
            EXPECT_EQ(+days[static_cast<std::size_t>(r)].slots[0].kind, slot_kind_end);
        }
        EXPECT_EQ(dmy(days[0], 2001), std::make_tuple(26, 12, 2001));
        EXPECT_EQ(dmy(days[1], 2001), std::make_tuple(28, 12, 2001));
        EXPECT_EQ(dmy(days[2], 2001), std::make_tuple(1, 1, 2002));
        // 11 January 2002 is a Friday: the nearest Saturday is the 12th; the fallback's 13th is a Sunday, so
        // its nearest Saturday is the 12th too.
        EXPECT_EQ(dmy(days[3], 2001), std::make_tuple(c.last_day, 1, 2002));
    }
    // The fallback date differs in a season where the 11th and the 13th have different nearest Saturdays.
    std::vector<LEAGUE_MATCH_DAY> days = holiday_rows("eng_prm", 1, 2003);  // Sunday 11 January 2004: Saturday the 10th
    EXPECT_EQ(dmy(days[3], 2003), std::make_tuple(10, 1, 2004));
    days = holiday_rows("eng_prm", 9, 2003);  // Tuesday 13 January 2004: Saturday the 10th
    EXPECT_EQ(dmy(days[3], 2003), std::make_tuple(10, 1, 2004));
    days = holiday_rows("eng_prm", 9, 2002);  // Monday 13 January 2003: Saturday the 11th
    EXPECT_EQ(dmy(days[3], 2002), std::make_tuple(11, 1, 2003));
    days = holiday_rows("eng_prm", 1, 2002);  // Saturday 11 January 2003
    EXPECT_EQ(dmy(days[3], 2002), std::make_tuple(11, 1, 2003));
}

TEST_F(ENG_PRM, the_holiday_key_is_the_christmas_saturday_less_13)
{
    // Season: key (the Saturday nearest 16 December).
    const std::pair<int, int> seasons[] = {{2000, 3}, {2001, 2}, {2002, 1}, {2003, 0}, {2004, 5}, {2005, 4}};
    const auto league_made = make_division("eng_prm", 2001, database_tables().comps.get(0));
    TABLE_LEAGUE& league = *league_made;
    for (const auto& [season, key] : seasons) {
        league.season_year = static_cast<std::int16_t>(season);
        COMP_SCHEDULE schedule;
        ASSERT_TRUE(league.create_schedule(-1, schedule));
        EXPECT_EQ(match_day_of_month(schedule.match_days, 16, static_cast<std::int16_t>(season)) - 13, key) << season;
    }
    COMP_SCHEDULE none;
    EXPECT_FALSE(league.create_schedule(0, none));
}

TEST_F(ENG_PRM, a_row_moved_across_new_year_changes_its_year_offset)
{
    std::vector<LEAGUE_MATCH_DAY> days(2);
    // Thursday 1 January 2004 to the nearest Monday is 29 December 2003, back in the first year.
    const CALENDAR_ROW rows[] = {{1, 1, 1, 0, 1, 1}, {30, 12, 0, 4, 1, 1}};
    const std::span<const CALENDAR_SLOT> lists[] = {{}, {}};
    fill_calendar(days, rows, lists, 2003);
    EXPECT_EQ(dmy(days[0], 2003), std::make_tuple(29, 12, 2003));
    EXPECT_EQ(+days[0].year_offset, 0);
    // Tuesday 30 December 2003 to the nearest Friday is 2 January 2004.
    EXPECT_EQ(dmy(days[1], 2003), std::make_tuple(2, 1, 2004));
    EXPECT_EQ(+days[1].year_offset, 1);
}

TEST_F(ENG_PRM, a_league_with_a_state_file_builds_nothing)
{
    {
        const auto league_made = make_division("eng_prm", 2001, database_tables().comps.get(0));
        TABLE_LEAGUE& league = *league_made;
        league.save_to_disk(1);
    }
    const std::size_t fixtures = fixtures_of(0).size();
    const auto again_made = make_division("eng_prm", 2001, database_tables().comps.get(0));
    TABLE_LEAGUE& again = *again_made;
    EXPECT_TRUE(again.loaded);
    EXPECT_EQ(+again.team_count, 20);
    EXPECT_EQ(fixtures_of(0).size(), fixtures);  // no second set of fixtures
}

TEST_F(ENG_PRM, too_few_clubs_is_reported)
{
    database_tables().clubs.records[3].division = 1;
    const auto league_made = make_division("eng_prm", 2001, database_tables().comps.get(0));
    TABLE_LEAGUE& league = *league_made;
    EXPECT_EQ(+league.team_count, 19);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(+league.stats, nullptr);
}

}  // namespace
}  // namespace league_test
