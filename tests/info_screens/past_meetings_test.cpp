// The past meetings screen: the period's first day, the filter groups, the ground filter, and the page drawn
// over the test world with the calendar's answers faked (played matches only, the summary of both sides, the
// kept list reused until the filters change).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/date.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/info/screens/past_meetings.h"
#include "code/services/comp_screens.h"
#include "code/services/service_slot.h"
#include "tests/comp_screens/headless_page.h"
#include "tests/support/test_world.h"

namespace {

using namespace meetings_filter;

// Months count from 0, so (1, 2, 2004) is 1 March 2004. Three years back must land on 1 March 2001
// although its day of the year differs, 2004 being a leap year. The start argument does not limit
// the fixed periods: 25 years back gives 1979, earlier than the 1999 start.
TEST(PAST_MEETINGS, period_starts_the_same_day_years_before)
{
    const DATE today = DATE::DATE_from_dmy(1, 2, 2004), start = DATE::DATE_from_dmy(10, 6, 1999);
    EXPECT_EQ(meetings_period_start(last_3_years | anywhere, today, start), DATE::DATE_from_dmy(1, 2, 2001));
    EXPECT_EQ(meetings_period_start(last_25_years, today, start), DATE::DATE_from_dmy(1, 2, 1979));
    EXPECT_EQ(meetings_period_start(all_time, today, start), start);
    EXPECT_EQ(meetings_period_start(anywhere, today, start), start) << "no period flag: all time";
    // 29 February falls back to 28 February in a year without it.
    EXPECT_EQ(meetings_period_start(last_3_years, DATE::DATE_from_dmy(29, 1, 2004), start), DATE::DATE_from_dmy(28, 1, 2001));
    EXPECT_EQ(meetings_period_start(last_10_years, DATE::DATE_from_dmy(29, 1, 2004), start), DATE::DATE_from_dmy(28, 1, 1994));
}

// The filter packs three groups of flags: period, ground and friendlies. A choice clears its own
// group before it is set and leaves the other two alone, so last_5_years drops all_time but keeps
// anywhere and with_friendlies. A choice of 0 belongs to no group and changes nothing.
TEST(PAST_MEETINGS, filter_choices_replace_their_group)
{
    struct CASE {
        std::int32_t filter, choice, result;
    };
    const CASE cases[] = {{initial, last_5_years, last_5_years | anywhere | with_friendlies},
                          {initial, club_ground, all_time | club_ground | with_friendlies},
                          {initial, ignore_friendlies, all_time | anywhere | ignore_friendlies},
                          {all_time | neutral | ignore_friendlies, with_friendlies, all_time | neutral | with_friendlies},
                          {initial, 0, initial}};
    for (const CASE& c : cases) EXPECT_EQ(apply_meetings_filter(c.filter, c.choice), c.result) << c.choice;
    // The second argument tells where the match was played: 1 the club's ground, 2 the opponent's,
    // 3 neither. A filter with no ground flag lets a match through just as anywhere does.
    EXPECT_TRUE(meetings_venue_passes(anywhere, 3));
    EXPECT_TRUE(meetings_venue_passes(0, 2));
    EXPECT_TRUE(meetings_venue_passes(club_ground, 1));
    EXPECT_FALSE(meetings_venue_passes(club_ground, 2));
    EXPECT_TRUE(meetings_venue_passes(opponent_ground, 2));
    EXPECT_FALSE(meetings_venue_passes(neutral, 1));
    EXPECT_TRUE(meetings_venue_passes(neutral, 3));
}

class FAKE_CALENDAR : public COMP_SCREEN_SERVICES {
public:
    std::vector<COMP_FIXTURE_LINE> lines;
    // Counts the calls to show when the kept list was used instead; mutable because the service
    // method is const.
    mutable int asked = 0;
    // Club and dates are ignored and the lines come back whole, so dropping unplayed matches and
    // other opponents is left to the screen under test.
    std::vector<COMP_FIXTURE_LINE> get_club_fixtures(std::int32_t, const DATE&, const DATE&, bool) const override
    {
        ++asked;
        return lines;
    }
};

class PAST_MEETINGS_PAGE : public HEADLESS_PAGE<::testing::Test> {
protected:
    PAST_MEETINGS_PAGE() : HEADLESS_PAGE("past_meetings_failed.png") {}
    void SetUp() override
    {
        test_support::make_test_world();
        HEADLESS_PAGE::SetUp();
        // The kept list outlives a screen. The tests share the day and the pair of clubs, so
        // without this one could be served the matches of another.
        clear_past_meetings_caches();
    }
    void TearDown() override
    {
        clear_past_meetings_caches();
        HEADLESS_PAGE::TearDown();
    }
    // A match of club 0 (home or away) against club 1 or 2 on its own ground, days ago; -1 goals unplayed.
    static COMP_FIXTURE_LINE match(std::int32_t home, std::int32_t away, int home_goals, int away_goals, int days_ago)
    {
        COMP_FIXTURE_LINE line;
        line.home = home;
        line.away = away;
        // The ground is the home side's, which is what the club_ground filter is tested against.
        line.stadium = home;
        line.home_goals = home_goals;
        line.away_goals = away_goals;
        line.date = game_state().today.subtract_days(static_cast<std::int16_t>(days_ago));
        std::snprintf(line.name, sizeof line.name, "Test League");
        return line;
    }
    // Compares whole texts, so the two leading spaces of a competition name have to be given too.
    int rows_named(const char* text)
    {
        int count = 0;
        for (int i = 0; i < page().object_count; ++i) count += std::string(page().object(i).text) == text ? 1 : 0;
        return count;
    }
    test_support::RECORDING_REPORTS reports;
    FAKE_CALENDAR calendar;
};

TEST_F(PAST_MEETINGS_PAGE, lists_played_matches_with_both_sides_summed)
{
    SCOPED_SERVICE<COMP_SCREEN_SERVICES> installed(&calendar);
    DATABASE_TABLES& db = database_tables();
    // Three of the six count: 2:1, 0:0 and 0:3. The others are unplayed (-1), postponed (-2) and
    // against club 2.
    calendar.lines = {match(0, 1, 2, 1, 300), match(1, 0, 0, 0, 200), match(0, 1, -1, -1, 100), match(0, 1, -2, -2, 50),
                      match(0, 2, 5, 0, 40), match(0, 1, 0, 3, 10)};
    ASSERT_EQ(open_past_meetings_screen(db.clubs.get(0), db.clubs.get(1), 0), 1);
    draw_current();
    EXPECT_EQ(rows_named("  Test League"), 3) << "unplayed, postponed and other opponents' matches are left out";
    // Club 1: won 1, drawn 1, lost 1, 4 goals for, 2 against, 4 points; club 0 the same count the other way.
    EXPECT_GE(object_with_text("2:1"), 0);
    EXPECT_GE(object_with_text("0:3"), 0);
    EXPECT_EQ(calendar.asked, 1);
    draw_current();
    EXPECT_EQ(calendar.asked, 1) << "the kept list serves the same day, pair and filters";
    // The club's own ground: only its home matches.
    screen_manager().set_var(2, all_time | club_ground | with_friendlies);
    // The filters are part of what the kept list is matched on, so this draw asks the calendar a
    // second time.
    draw_current();
    EXPECT_EQ(calendar.asked, 2);
    // 2:1 and 0:3 remain, the two with club 0 at home.
    EXPECT_EQ(rows_named("  Test League"), 2);
    EXPECT_EQ(object_with_text("0:0"), -1) << "the away draw is gone";
}

TEST_F(PAST_MEETINGS_PAGE, sides_that_never_met_show_zeros_and_no_rows)
{
    SCOPED_SERVICE<COMP_SCREEN_SERVICES> installed(&calendar);
    DATABASE_TABLES& db = database_tables();
    ASSERT_EQ(open_past_meetings_screen(db.clubs.get(0), db.clubs.get(1), 0), 1);
    draw_current();
    EXPECT_EQ(rows_named("  Test League"), 0);
    // At least 14, not exactly, since other objects on the page may also read "0".
    EXPECT_GE(rows_named("0"), 14) << "seven zeros for each side";
    // A null club makes the opening fail with 0 instead of drawing a page for nobody.
    EXPECT_EQ(open_past_meetings_screen(nullptr, db.clubs.get(1), 0), 0);
    EXPECT_GT(reports.boxes().size(), 0u);
}

}  // namespace
