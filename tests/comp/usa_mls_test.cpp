// The North American league: conferences, results counted in each club's conference table, the play-off
// order, the final and two scripted seasons.
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/usa_mls.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/cup.h"
#include "tests/comp/nation_world.h"

namespace nation_test {
namespace {

// Clubs: 0-3 Eastern, 4-7 Central, 8-11 Western, 12 a club of another division.
class NORTH_AMERICAN_LEAGUE : public NATION_WORLD {
protected:
    void SetUp() override
    {
        // Club ids run on from division to division: the first 12 clubs are ids 0 to 11, and the
        // single club of the second division is id 12, used below as the outsider.
        make_nation(nullptr, {{"American Major League", &AMERICAN_MAJOR_LEAGUE, 12},
                              {"American A-League", &AMERICAN_A_LEAGUE, 1}});
        // The position in this array becomes the club id, so the order decides which four clubs
        // form each conference. Moving a name moves that club to another conference in the checks.
        std::int32_t* const named[] = {
            &NEW_ENGLAND_REVOLUTION, &NY_NJ_METROSTARS,    &WASHINGTON_DC_UNITED, &MIAMI_FUSION_FC,
            &COLUMBUS_CREW,          &TAMPA_BAY_MUTINY,    &DALLAS_BURN,          &CHICAGO_FIRE,
            &COLORADO_RAPIDS,        &KANSAS_CITY_WIZARDS, &LOS_ANGELES_GALAXY,   &SAN_JOSE_CLASH};
        for (std::int32_t c = 0; c < 12; ++c) *named[c] = c;
        game_state().today = on(1, 3, 2001);
        league = keep(std::make_unique<USA_MLS>(*find_division_row("usa_mls"), 2001, comp_record(AMERICAN_MAJOR_LEAGUE)));
    }
    // The league object is itself the first conference. The other two hang from it as stages, so
    // conference 1 is league_stage(0) and conference 2 is league_stage(1).
    LEAGUE* conference(int c) const { return c == 0 ? league : league->league_stage(c - 1); }
    USA_MLS* league = nullptr;
};

TEST_F(NORTH_AMERICAN_LEAGUE, three_conferences_of_four_with_their_codes)
{
    EXPECT_EQ(league->last_stage, 1);
    EXPECT_EQ(league->round_code, mls_eastern);
    ASSERT_NE(conference(1), nullptr);
    ASSERT_NE(conference(2), nullptr);
    EXPECT_EQ(conference(1)->round_code, mls_central);
    EXPECT_EQ(conference(2)->round_code, mls_western);
    EXPECT_EQ(league->match_day_count, 32);
    // The unary plus promotes the field to int, so a failure prints a number. The value belongs to
    // the 2001 season; the two-season test expects 0 for 2002.
    EXPECT_EQ(+league->points_rules, 0xC2);
    EXPECT_EQ(get_mls_division(&club(5)), mls_central);
    // Club 7 is one of the Central four, yet the all-star lookup puts it in the West, so the two
    // lookups can't be swapped.
    EXPECT_EQ(get_mls_all_star_division(&club(7)), mls_western);
    EXPECT_EQ(get_mls_division(&club(12)), 0);
    std::vector<std::int32_t> teams;
    league->get_team_list(teams);
    EXPECT_EQ(teams.size(), 12u);
    // 12 conference matches and 20 against the other conferences for every club.
    int per_club[12] = {};
    for (std::int32_t c = 0; c < 12; ++c) per_club[c] = 0;
    int year = 2001, day = 0, part = 0;
    BLOB_LIST list;
    fixture_manager->search_fixtures(year, day, part, 1, AMERICAN_MAJOR_LEAGUE, -1, -1, -1, -1, 0, &list, -1);
    for (BLOB_NODE* node = list.head; node; node = node->next) {
        const FIXTURE& f = *static_cast<const FIXTURE*>(node->item());
        // The range checks keep ids outside 0 to 11 from indexing past the array. Each match
        // counts once for its home club and once for its away club.
        if (f.home_id >= 0 && f.home_id < 12) ++per_club[f.home_id];
        if (f.away_id >= 0 && f.away_id < 12) ++per_club[f.away_id];
    }
    for (std::int32_t c = 0; c < 12; ++c) EXPECT_EQ(per_club[c], 32) << c;
    // No calendar puts two rows on one day in any season.
    for (std::int16_t season = 1999; season <= 2030; ++season)
        for (const int stage : {-1, -2, -3}) {
            // The schedule is built for the league's own season_year, so the live object is
            // changed for each calendar and set back to 2001 after the loops.
            league->season_year = season;
            COMP_SCHEDULE schedule;
            ASSERT_TRUE(league->create_schedule(stage, schedule));
            // Starting b at a + 1 compares each pair of rows once and never a row with itself.
            for (std::size_t a = 0; a < schedule.match_days.size(); ++a)
                for (std::size_t b = a + 1; b < schedule.match_days.size(); ++b)
                    EXPECT_NE(match_day_date(schedule.match_days[a], season),
                              match_day_date(schedule.match_days[b], season))
                        << season << " " << stage;
        }
    league->season_year = 2001;
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(NORTH_AMERICAN_LEAGUE, the_play_off_order_follows_the_points)
{
    // All twelve totals differ, so a total identifies its club in the result. The eight highest go
    // through; 10, 9, 8 and 7 stay out.
    const int points[3][4] = {{60, 58, 49, 10}, {55, 52, 48, 9}, {50, 47, 8, 7}};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 4; ++r)
            conference(c)->table[static_cast<std::size_t>(r)].overall.points = static_cast<std::int16_t>(points[c][r]);
    std::vector<int> order;
    // A club is found in just one conference table and the other lookups return null, so each
    // entrant adds one total.
    for (const std::int32_t team : league->playoff_entrants())
        for (int c = 0; c < 3; ++c)
            if (const LEAGUE_TABLE_ROW* row = conference(c)->find_table_row(team)) order.push_back(row->overall.points);
    // Read in pairs, weaker side first. Conference winners rank 1 to 3 (60, 55, 50) and the rest
    // follow by points (58, 52, 49, 48, 47). First meets eighth (60 and 47), second seventh (55
    // and 48), third sixth (50 and 49), fourth fifth (58 and 52).
    EXPECT_EQ(order, (std::vector<int>{47, 60, 48, 55, 49, 50, 52, 58}));
}

TEST_F(NORTH_AMERICAN_LEAGUE, two_seasons_count_results_in_each_conference_and_end_with_a_final)
{
    // The first day (Saturday 24 March): Eastern against Central and Western clubs, Central against Western.
    play_until(on(25, 3, 2001));
    int played[3] = {};
    for (int c = 0; c < 3; ++c)
        for (const LEAGUE_TABLE_ROW& row : conference(c)->table.rows) played[c] += row.overall.played;
    // Four clubs with one match each give 4. The opponents come from different conferences, so
    // each result has to reach two tables, one row in each.
    EXPECT_EQ(played[0], 4);
    EXPECT_EQ(played[1], 4);
    EXPECT_EQ(played[2], 4);
    play_until(on(10, 9, 2001));
    for (int c = 0; c < 3; ++c)
        for (const LEAGUE_TABLE_ROW& row : conference(c)->table.rows) EXPECT_EQ(+row.overall.played, 32) << c;
    play_until(on(20, 10, 2001));
    // Two stages more than the conferences alone, which end at stage 1.
    EXPECT_EQ(league->last_stage, 3);
    EXPECT_TRUE(league->chain_completed());
    play_until(on(2, 12, 2001), 1, 12);
    ASSERT_EQ(season_changes, 1);
    EXPECT_EQ(league->season_year, 2002);
    // The new season starts again with the conferences only; the play-off stages of 2001 are gone.
    EXPECT_EQ(league->last_stage, 1);
    EXPECT_EQ(+league->points_rules, 0);
    play_until(on(2, 12, 2002), 1, 12);
    EXPECT_EQ(season_changes, 2);
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
}  // namespace nation_test
