// The German chain: calendars, the clubs of each division, the regional groups, and two scripted seasons
// with and without the regional league.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/germany.h"
#include "tests/comp/family_world.h"

namespace league_test {
namespace {

// Builds a small Germany of 84 clubs and checks its league chain from calendar to season change.
// make lays out the clubs and sets the competition ids, build creates the division objects from
// those records and registers them, and play_season plays the chain, replaces the calendar and
// starts the next season through the first division alone. Because ids run in table order, the
// expected movers can be written as plain club numbers. The world and its ids are global, so make
// has to come before build, and changes to the clubs a division starts with belong between the
// two.
constexpr std::int32_t first_id = 0, second_id = 1, regional_id = 10, north_id = 11, south_id = 12, lower_id = 13;
constexpr std::int32_t west_id = 14, east_id = 15;

// Clubs 0-17 first division, 18-35 second, 36-53 North, 54-71 South, 72-83 below the regional league.
constexpr std::int32_t north_first = 36, south_first = 54;

// Reserve sides: club 36 (top of the North) belongs to club 19; club 41 to club 33, relegated from the
// second division.
constexpr AFFILIATED_PAIR pairs[] = {{19, 36}, {33, 41}};

class GER_LEAGUES : public NATION_WORLD {
protected:
    void SetUp() override { make(true); }

    // Can be called again within a test: the league objects of an earlier build are let go before
    // the records they were made from are replaced.
    void make(bool lower_leagues)
    {
        regional.reset();
        second.reset();
        first.reset();
        const NATION_COMP comps[] = {{first_id, "German First Division"}, {second_id, "German Second Division"},
                                     {regional_id, "German Regional"}, {north_id, "German Regional Division North"},
                                     {south_id, "German Regional Division South"}, {lower_id, "A Lower Division"},
                                     {west_id, "German Regional Division West/Southwest"},
                                     {east_id, "German Regional Division East"}};
        // Clubs are numbered in the order of these blocks, which the id constants above depend on.
        // The two regional blocks also give the group and the latitude of the clubs' cities, 53.5
        // for the North and 48.5 for the South.
        const CLUB_BLOCK blocks[] = {{first_id, 18}, {second_id, 18}, {regional_id, 18, north_id, 53.5},
                                     {regional_id, 18, south_id, 48.5}, {lower_id, 12}};
        make_nation_world("Germany", comps, blocks);
        GERMANY = 0;
        GERMAN_FIRST_DIVISION = first_id;
        GERMAN_SECOND_DIVISION = second_id;
        GERMAN_REGIONAL = regional_id;
        GERMAN_REGIONAL_DIVISION_NORTH = north_id;
        GERMAN_REGIONAL_DIVISION_SOUTH = south_id;
        GERMAN_REGIONAL_DIVISION_WEST_SOUTHWEST = west_id;
        GERMAN_REGIONAL_DIVISION_EAST = east_id;
        A_LOWER_DIVISION = lower_id;
        // Germany is the one named record that resolves, to nation 0; any other gets -1, meaning
        // not present.
        names_seam().named_record = [](NAMED_RECORD r) { return r == NAMED_RECORD::germany ? 0 : -1; };
        names_seam().affiliated_pairs = [] { return std::span<const AFFILIATED_PAIR>(pairs); };
        // The values 7 and 3 differ in bit 4, the bit build tests to decide whether the regional
        // league is created.
        database_tables().nations.records[0].selection_flags = lower_leagues ? 7 : 3;
        finish_world();
    }

    void build(int year = 2001)
    {
        first = make_division("ger_first", static_cast<std::int16_t>(year), comp(first_id));
        second = make_division("ger_second", static_cast<std::int16_t>(year), comp(second_id));
        // Without the bit, regional stays null and the chain ends at the second division, so tests
        // must not touch it after make(false).
        if (database_tables().nations.records[0].selection_flags & 4)
            regional = make<GER_REGIONAL>("ger_regional", year, regional_id);
        set_comp_object(first_id, first.get());
        set_comp_object(second_id, second.get());
        if (regional) set_comp_object(regional_id, regional.get());
    }
    static CLUB_COMP* comp(std::int32_t id) { return database_tables().comps.get(id); }
    template <class T>
    static std::unique_ptr<T> make(const char* stem, int year, std::int32_t id)
    {
        // make_division hands back a pointer to the base type; release passes ownership on and the
        // cast is unchecked, so the stem has to name a league that really is a T.
        return std::unique_ptr<T>(static_cast<T*>(make_division(stem, static_cast<std::int16_t>(year), comp(id)).release()));
    }

    // Plays the season to the end of the chain and changes it.
    void play_season()
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the season is
        // then not changed and the later counts fail too.
        ASSERT_TRUE(play_chain(*first));
        reset_fixture_calendar();
        // The calendar for the coming year must exist before the season changes, since the new
        // fixtures go into it. season_year still holds the old year here, so 2001 gives 2002.
        create_fixture_manager(static_cast<std::int16_t>(first->season_year + 1));
        // Called on the first division only; the change runs on down the chain to the others.
        first->start_new_season();
    }
    std::vector<std::int32_t> group(std::int32_t link) const
    {
        std::vector<std::int32_t> ids;
        // Both groups share the regional division id, and other_division is what tells North from
        // South.
        for (std::int32_t c : clubs_in(regional_id))
            if (club(c).other_division == link) ids.push_back(c);
        return ids;
    }

    std::unique_ptr<TABLE_LEAGUE> first;
    std::unique_ptr<TABLE_LEAGUE> second;
    // One object stands for both groups: it is the North's table itself and gives access to the
    // South's through south().
    std::unique_ptr<GER_REGIONAL> regional;
};

TEST_F(GER_LEAGUES, builds_each_division_with_its_settings_and_money)
{
    build();
    EXPECT_EQ(+first->team_count, 18);
    // Eighteen clubs meeting twice need 2 x 17 = 34 match days.
    EXPECT_EQ(+first->match_day_count, 34);
    EXPECT_EQ(+first->prize_fund, 34200000);
    EXPECT_EQ(+first->ruling_body, 13);
    EXPECT_EQ(+first->relegated_count, 3);
    EXPECT_EQ(+first->next_id, second_id);
    EXPECT_EQ(+second->prize_fund, 8550000);
    EXPECT_EQ(+second->promoted_count, 3);
    EXPECT_EQ(+second->relegated_count, 4);
    EXPECT_EQ(+second->parent_id, first_id);
    EXPECT_EQ(+second->next_id, regional_id);
    ASSERT_NE(regional->south(), nullptr);
    EXPECT_EQ(+regional->team_count, 18);
    EXPECT_EQ(+regional->south()->team_count, 18);
    EXPECT_EQ(+regional->round_code, 1107);
    EXPECT_EQ(+regional->south()->round_code, 1110);
    EXPECT_EQ(+regional->league_flags, 0x42);
    EXPECT_EQ(+regional->prize_fund, 0);
    EXPECT_EQ(regional->has_promotion_places(), 1);
    EXPECT_EQ(regional->has_relegation_places(), 0);
    std::vector<std::int32_t> all;
    regional->get_team_list(all);
    EXPECT_EQ(all.size(), 36u);
    // The list holds the North's 18 clubs first and the South's after them. Sorted sets make the
    // lowest and highest ids easy to check, 36 to 53 and 54 to 71.
    const std::set<std::int32_t> north(all.begin(), all.begin() + 18), south(all.begin() + 18, all.end());
    EXPECT_EQ(north.count(north_first), 1u);
    EXPECT_EQ(*north.rbegin(), north_first + 17);
    EXPECT_EQ(*south.begin(), south_first);
    EXPECT_EQ(*south.rbegin(), south_first + 17);
    // The reserve side at the top of the North cannot go up.
    EXPECT_EQ(+regional->find_table_row(36)->fate, fate_barred);
    EXPECT_EQ(fixtures_of(first_id).size(), 306u);
    // A double round of 18 clubs is 18 x 17 = 306 matches, and both groups file theirs under the
    // regional id.
    EXPECT_EQ(fixtures_of(regional_id).size(), 2u * 306u);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(GER_LEAGUES, first_and_last_match_days_follow_the_season)
{
    build();
    struct CASE {
        std::int16_t season;
        const char* first_day;
        const char* last_day;
    };
    const CASE cases[] = {{2001, "28/7/2001 w5", "4/5/2002 w5"}, {2002, "10/8/2002 w5", "17/5/2003 w5"}};
    for (const CASE& c : cases) {
        // The calendar is worked out from season_year at each call, so changing the field is
        // enough and the division need not be built again.
        first->season_year = c.season;
        COMP_SCHEDULE schedule;
        ASSERT_TRUE(first->create_schedule(-1, schedule));
        ASSERT_EQ(schedule.match_days.size(), 34u);
        EXPECT_EQ(dmy(schedule.match_days.front(), c.season), c.first_day);
        EXPECT_EQ(dmy(schedule.match_days.back(), c.season), c.last_day);
        EXPECT_EQ(+schedule.match_days[0].slots[0].weekday, 6);
        // The first match day uses two slots before the end mark, while on the last day the mark
        // stands in the first slot.
        EXPECT_EQ(+schedule.match_days[0].slots[2].kind, slot_kind_end);
        EXPECT_EQ(+schedule.match_days.back().slots[0].kind, slot_kind_end);
    }
    COMP_SCHEDULE none;
    // This league has a calendar for stage -1 alone; any caller has to check the result before
    // using the schedule.
    EXPECT_FALSE(first->create_schedule(0, none));
}

TEST_F(GER_LEAGUES, no_calendar_has_two_rows_on_one_day_in_any_season)
{
    build();
    // Thirty-two seasons let the weekdays and leap years shift against the dates, which is where
    // two rows could fall on one day.
    for (std::int16_t season = 1999; season <= 2030; ++season) {
        for (LEAGUE* league : {static_cast<LEAGUE*>(first.get()), static_cast<LEAGUE*>(second.get()),
                               static_cast<LEAGUE*>(regional.get())}) {
            league->season_year = season;
            for (int stage : {-1, 0}) {
                COMP_SCHEDULE schedule;
                // Not each league has both stages, and one it lacks is skipped, not counted as a
                // failure.
                if (!league->create_schedule(stage, schedule)) continue;
                EXPECT_FALSE(shares_a_day(schedule.match_days, season)) << league->id() << " " << season;
                // Strictly below 0 means rows must be in ascending order as well as distinct.
                for (std::size_t r = 1; r < schedule.match_days.size(); ++r)
                    EXPECT_LT(compare_match_day_dates(schedule.match_days[r - 1], schedule.match_days[r]), 0)
                        << league->id() << " " << season << " row " << r;
            }
        }
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(GER_LEAGUES, a_league_with_a_state_file_builds_nothing_and_pays_nothing)
{
    build();
    first->save_to_disk(1);
    // Counted before the second object is made; an equal count afterwards shows that loading added
    // no fixtures of its own.
    const std::size_t fixtures = fixtures_of(first_id).size();
    const auto again = make_division("ger_first", 2001, comp(first_id));
    EXPECT_TRUE(again->loaded);
    EXPECT_EQ(+again->team_count, 18);
    EXPECT_EQ(+again->prize_fund, 34200000);
    EXPECT_EQ(fixtures_of(first_id).size(), fixtures);
}

TEST_F(GER_LEAGUES, a_short_division_plays_with_the_clubs_found)
{
    // The clubs move away before build, because the division gathers its teams when it is created.
    club(0).division = lower_id;
    club(1).division = lower_id;
    build();
    EXPECT_EQ(+first->team_count, 16);
    EXPECT_TRUE(first->short_of_clubs);
    EXPECT_EQ(reports.error_count(), 1u);
    reports.clear();
    // With fewer than two clubs the division plays nobody and counts as completed.
    for (std::int32_t c = 18; c < 35; ++c) club(c).division = lower_id;
    const auto empty = make_division("ger_second", 2001, comp(second_id));
    EXPECT_EQ(+empty->team_count, 0);
    EXPECT_TRUE(empty->is_completed(1, 1));
}

TEST_F(GER_LEAGUES, regional_clubs_split_by_latitude_and_crossing_moves_cancel)
{
    build();
    // Club 40 of the North lies far south and club 60 of the South far north: each would change group, so
    // both stay.
    database_tables().cities.get(40)->position_y = 47.0;
    // With 18 clubs in each group a move needs a partner going the other way, and these two
    // changes are dropped together instead of being exchanged.
    database_tables().cities.get(60)->position_y = 55.0;
    split_german_regional_groups();
    EXPECT_EQ(group(north_id).size(), 18u);
    EXPECT_EQ(group(south_id).size(), 18u);
    EXPECT_EQ(+club(40).other_division, north_id);
    EXPECT_EQ(+club(60).other_division, south_id);
    // A club without a city keeps its group when there is room.
    database_tables().stadiums.get(50)->city = no_link;
    split_german_regional_groups();
    EXPECT_EQ(+club(50).other_division, north_id);
    // Fewer than 36 regional clubs: reported, the groups as they were.
    reports.clear();
    // Leaves 35 regional clubs, one short of two full groups.
    club(71).division = lower_id;
    split_german_regional_groups();
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(GER_LEAGUES, two_seasons_with_the_regional_league_keep_every_count)
{
    build();
    play_season();
    // Two divisions and two groups at 306 each make 1224; a fixture played twice or missed changes
    // the sum.
    EXPECT_EQ(played_count, 4 * 306);  // both divisions and both groups, every fixture once
    EXPECT_EQ(reports.error_count(), 0u);
    // First division: 15-17 down, 18-20 up.
    for (std::int32_t c : {15, 16, 17}) EXPECT_EQ(+club(c).division, second_id) << c;
    for (std::int32_t c : {18, 19, 20}) EXPECT_EQ(+club(c).division, first_id) << c;
    // Second division: 32, 33 swap with the North's 37 and 38 (36 is a reserve side), 34, 35 with the
    // South's 54 and 55.
    for (std::int32_t c : {37, 38, 54, 55}) EXPECT_EQ(+club(c).division, second_id) << c;
    for (std::int32_t c : {32, 33, 34, 35}) EXPECT_EQ(+club(c).division, regional_id) << c;
    EXPECT_EQ(+club(36).division, regional_id);
    // Club 33's reserve side 41 goes down with it, beside the four last of each group.
    for (std::int32_t c : {41, 50, 51, 52, 53, 68, 69, 70, 71}) EXPECT_EQ(+club(c).division, lower_id) << c;
    EXPECT_EQ(clubs_in(first_id).size(), 18u);
    EXPECT_EQ(clubs_in(second_id).size(), 18u);
    EXPECT_EQ(clubs_in(regional_id).size(), 36u);
    EXPECT_EQ(group(north_id).size(), 18u);
    EXPECT_EQ(group(south_id).size(), 18u);
    EXPECT_EQ(+first->season_year, 2002);
    // play_season started the new season on the first division, so these years show that the
    // change reached the rest of the chain.
    EXPECT_EQ(+second->season_year, 2002);
    EXPECT_EQ(+regional->season_year, 2002);
    EXPECT_EQ(+first->team_count, 18);
    EXPECT_EQ(+regional->team_count, 18);
    ASSERT_NE(regional->south(), nullptr);
    EXPECT_EQ(+regional->south()->team_count, 18);

    // The second season starts from the clubs and tables the first one left, so a miscount that
    // needs a year to show would appear here.
    play_season();
    EXPECT_EQ(reports.error_count(), 0u);
    EXPECT_EQ(clubs_in(first_id).size(), 18u);
    EXPECT_EQ(clubs_in(second_id).size(), 18u);
    EXPECT_EQ(clubs_in(regional_id).size(), 36u);
    EXPECT_EQ(+first->season_year, 2003);
    EXPECT_EQ(+regional->south()->team_count, 18);
}

TEST_F(GER_LEAGUES, two_seasons_without_the_regional_league_refill_from_its_record)
{
    make(false);
    build();
    // The missing regional league has no object to link to, so -1 marks the second division as the
    // end of the chain.
    EXPECT_EQ(+second->next_id, -1);
    const std::vector<std::int32_t> regional_clubs = clubs_in(regional_id);
    // Taken before the season is played, as the clubs' divisions change with it. The four that
    // rise must come from the first twelve of the regional clubs in list order.
    const std::set<std::int32_t> best(regional_clubs.begin(), regional_clubs.begin() + 12);
    play_season();
    EXPECT_EQ(reports.error_count(), 0u);
    for (std::int32_t c : {32, 33, 34, 35}) EXPECT_EQ(+club(c).division, regional_id) << c;
    int risen = 0;
    for (std::int32_t c : clubs_in(second_id))
        if (club(c).last_division == regional_id) {
            ++risen;
            EXPECT_TRUE(best.count(c)) << c;
            EXPECT_NE(c, 36);  // a reserve side cannot come up
        }
    // Four go down to a league that is not played, so exactly four must come back for the division
    // to keep its 18.
    EXPECT_EQ(risen, 4);
    EXPECT_EQ(clubs_in(second_id).size(), 18u);
    EXPECT_EQ(clubs_in(first_id).size(), 18u);
    play_season();
    EXPECT_EQ(reports.error_count(), 0u);
    EXPECT_EQ(clubs_in(second_id).size(), 18u);
    EXPECT_EQ(+second->season_year, 2003);
}

}  // namespace
}  // namespace league_test
