// The Danish chain: settings, the even and odd spring calendars, the three meetings of the top division, the
// fourth-level exchange and two scripted seasons.
#include <algorithm>

#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/division_rows.h"
#include "tests/comp/nation_world.h"

namespace nation_test {
namespace {

// Clubs: 0-11 the top division, 12-27 the second level, 28-43 the third, 44-57 the fourth level.
class DANISH_LEAGUES : public NATION_WORLD {
protected:
    // Fourteen fourth-level clubs are two more than the twelve that may come up, so the exchange
    // has clubs 56 and 57 to leave out.
    void SetUp() override { make(14); }
    // Clubs are numbered on through the divisions in this order, so the fourth level's size
    // changes only the tail: 14 gives clubs 44-57, 2 gives just 44 and 45.
    void make(int fourth_level)
    {
        // The \xe6 escape is a single byte and ends before the k, which is no hexadecimal digit.
        make_nation(&DENMARK, {{"Danish Premier Division", &DANISH_PREMIER_DIVISION, 12},
                               {"Danish First Division", &DANISH_FIRST_DIVISION, 16},
                               {"Danish Second Division", &DANISH_SECOND_DIVISION, 16},
                               {"Danish Kvalifikationsr\xe6kken", &DANISH_KVALIFIKATIONSRAKKEN, fourth_level}});
    }
    // Needs make() first, because the records are looked up through the division globals. The
    // fourth level gets no league object: it is only a record whose clubs can be exchanged.
    void build(std::int16_t season = 2001)
    {
        top = keep(make_division("den_prm", season, comp_record(DANISH_PREMIER_DIVISION)));
        first = keep(make_division("den_first", season, comp_record(DANISH_FIRST_DIVISION)));
        second = keep(make_division("den_second", season, comp_record(DANISH_SECOND_DIVISION)));
    }
    // The date is worked out from the league's own match_days and season_year, so both must belong
    // to the same season. get_month() counts from 0, hence the 1 added.
    static std::tuple<int, int, int> last_day(const LEAGUE& league)
    {
        const DATE d = match_day_date(league.match_days.back(), league.season_year);
        return {d.get_day_of_month(), d.get_month() + 1, d.year};
    }

    // These stay null until build() has run, so each test calls it before using them.
    TABLE_LEAGUE* top = nullptr;
    TABLE_LEAGUE* first = nullptr;
    TABLE_LEAGUE* second = nullptr;
};

TEST_F(DANISH_LEAGUES, settings_of_the_three_divisions)
{
    build();
    struct ROW {
        LEAGUE* league;
        int teams, meetings, days, promoted, relegated, substitutes;
        std::int32_t pot;
    };
    // Match days are meetings times opponents: 3 x 11 = 33 for twelve clubs, 2 x 15 = 30 for
    // sixteen. Each relegated count equals the promoted count of the row below, 2 with 2 and 3
    // with 3.
    const ROW rows[] = {
        {top, 12, 3, 33, 0, 2, 7, 3900000},
        {first, 16, 2, 30, 2, 3, 4, 1360000},
        {second, 16, 2, 30, 3, 4, 4, 680000},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.league->id());
        EXPECT_EQ(r.league->team_count, r.teams);
        EXPECT_EQ(r.league->round_count, r.meetings);
        EXPECT_EQ(r.league->match_day_count, r.days);
        // The unary plus widens a narrow field to int, so a failure prints a number and not a
        // character.
        EXPECT_EQ(+r.league->promoted_count, r.promoted);
        EXPECT_EQ(+r.league->relegated_count, r.relegated);
        EXPECT_EQ(+r.league->substitutes, r.substitutes);
        EXPECT_EQ(r.league->prize_fund, r.pot);
        EXPECT_EQ(+r.league->merit_mode, 1);
        EXPECT_EQ(+r.league->ruling_body, 8);
        EXPECT_EQ(+r.league->tie_breaks[2], 0);
    }
    // Three meetings with each of the eleven others.
    top->compute_games_per_team();
    EXPECT_EQ(top->games_per_team, 33);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(DANISH_LEAGUES, the_spring_follows_the_parity_of_the_season_year)
{
    build();
    struct CASE {
        std::int16_t season;
        std::tuple<int, int, int> top_last, second_last;
    };
    // Even years end on the Sunday nearest 14 June; odd ones on the Sundays nearest 24 May (top) and 31 May.
    const CASE cases[] = {
        {2001, {26, 5, 2002}, {2, 6, 2002}},
        {2002, {15, 6, 2003}, {15, 6, 2003}},
        {2003, {23, 5, 2004}, {30, 5, 2004}},
        {2004, {12, 6, 2005}, {12, 6, 2005}},
    };
    // The same three leagues serve every case. For 2004, 14 June 2005 is a Tuesday, so Sunday the
    // 12th, two days back, is nearer than the 19th.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.season);
        for (LEAGUE* league : {static_cast<LEAGUE*>(top), static_cast<LEAGUE*>(first), static_cast<LEAGUE*>(second)}) {
            // The season must be set before the schedule is made, and last_day() reads it again to
            // turn match days into dates.
            league->season_year = c.season;
            COMP_SCHEDULE schedule;
            ASSERT_TRUE(league->create_schedule(-1, schedule));
            // last_day() looks at the league and not at the local schedule, so the new days are
            // stored there.
            league->match_days = schedule.match_days;
            EXPECT_EQ(schedule.match_days.size(), league == top ? 33u : 30u);
        }
        EXPECT_EQ(last_day(*top), c.top_last);
        EXPECT_EQ(last_day(*second), c.second_last);
    }
    COMP_SCHEDULE none;
    // The top division has no stage 0 beside its league calendar, which is asked for with -1.
    EXPECT_FALSE(top->create_schedule(0, none));
}

TEST_F(DANISH_LEAGUES, two_scripted_seasons_move_the_right_clubs)
{
    build();
    play_until(on(16, 7, 2002), 15, 7);
    ASSERT_EQ(season_changes, 1);
    // EXPECT rather than ASSERT, so one run names every club that is in the wrong division.
    const auto in = [](std::int32_t comp_id, std::vector<std::int32_t> clubs) {
        for (std::int32_t c : clubs) EXPECT_EQ(+club(c).division, comp_id) << "club " << c;
    };
    // Pairwise: 10, 11 for 12, 13; 25-27 for 28-30; 40-43 down for four of the twelve best fourth-level clubs.
    in(DANISH_PREMIER_DIVISION, {0, 9, 12, 13});
    // Clubs 14 and 24 are the first and last that stay: two go up, three go down, and eleven of
    // the sixteen remain.
    in(DANISH_FIRST_DIVISION, {10, 11, 14, 24, 28, 29, 30});
    in(DANISH_SECOND_DIVISION, {25, 26, 27, 31, 39});
    in(DANISH_KVALIFIKATIONSRAKKEN, {40, 41, 42, 43});
    // Which four come up is left open, so they are counted. Only 44-55 qualify.
    int up = 0;
    for (std::int32_t c = 44; c < 58; ++c)
        if (club(c).division == DANISH_SECOND_DIVISION) {
            ++up;
            EXPECT_LT(c, 56) << "only the twelve best come up";
        }
    EXPECT_EQ(up, 4);
    EXPECT_EQ(top->team_count, 12);
    EXPECT_EQ(first->team_count, 16);
    EXPECT_EQ(second->team_count, 16);
    EXPECT_EQ(+club(12).professional_status, 1);
    play_until(on(16, 7, 2003), 15, 7);
    ASSERT_EQ(season_changes, 2);
    EXPECT_EQ(top->season_year, 2003);
    // The lower-numbered clubs finish higher, so 12 and 13 are now last in the top division and
    // change places again with 10 and 11.
    in(DANISH_FIRST_DIVISION, {12, 13});
    in(DANISH_PREMIER_DIVISION, {10, 11});
    EXPECT_EQ(second->team_count, 16);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(DANISH_LEAGUES, with_two_fourth_level_clubs_only_two_go_down)
{
    // SetUp() has already made the nation with fourteen fourth-level clubs, so that world is taken
    // down before the smaller one is made.
    TearDown();
    make(2);
    build();
    play_until(on(16, 7, 2002), 15, 7);
    ASSERT_EQ(season_changes, 1);
    EXPECT_EQ(+club(44).division, DANISH_SECOND_DIVISION);
    EXPECT_EQ(+club(45).division, DANISH_SECOND_DIVISION);
    // Clubs 40 and 41 finish 13th and 14th, inside the four relegation places, but stay because
    // only two clubs can replace those going down. The division keeps its sixteen: three up and
    // three down above, two and two below.
    for (std::int32_t c : {40, 41}) EXPECT_EQ(+club(c).division, DANISH_SECOND_DIVISION) << c;
    for (std::int32_t c : {42, 43}) EXPECT_EQ(+club(c).division, DANISH_KVALIFIKATIONSRAKKEN) << c;
    EXPECT_EQ(second->team_count, 16);
    // The short candidate list is reported by the ordering, as it always is.
    EXPECT_EQ(reports.error_count(), 1u);
}

}  // namespace
}  // namespace nation_test
