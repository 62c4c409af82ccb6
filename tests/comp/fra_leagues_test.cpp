// The French chain: settings (and the season-2000 counts), calendars, the amateur levels' groups, the
// amateur promotion and two scripted seasons.
#include <algorithm>

#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/france.h"
#include "tests/comp/nation_world.h"

namespace nation_test {
namespace {

// Clubs: 0-19 first, 20-39 second, 40-57 national level, 58-61 in the amateur level's record, 62-63 in the
// lower amateur level's record, then the holding division: 64-93 marked with the amateur level, 94-111 not.
class FRENCH_LEAGUES : public NATION_WORLD {
protected:
    void SetUp() override
    {
        make_nation(&FRANCE, {{"French First Division", &FRENCH_FIRST_DIVISION, 20},
                              {"French Second Division", &FRENCH_SECOND_DIVISION, 20},
                              {"French National", &FRENCH_NATIONAL, 18},
                              {"French CFA", &FRENCH_CFA, 4},
                              {"French Lower Division", &FRENCH_LOWER_DIVISION, 2},
                              {"A Lower Division", &A_LOWER_DIVISION, 30, 13},
                              {"A Lower Division (unmarked)", nullptr, 18}});
        // The unmarked amateur clubs share the holding division.
        for (std::int32_t c = 94; c < 112; ++c) club(c).division = A_LOWER_DIVISION;
    }
    void build(std::int16_t season = 2001)
    {
        first = static_cast<FRA_FIRST*>(keep(make_division("fra_first", season, comp_record(FRENCH_FIRST_DIVISION))));
        second = keep(make_division("fra_second", season, comp_record(FRENCH_SECOND_DIVISION)));
        third = keep(make_division("fra_third", season, comp_record(FRENCH_NATIONAL)));
    }
    static std::size_t fixtures_of(std::int32_t comp_id)
    {
        int year = 2001, day = 0, part = 0;
        BLOB_LIST list;
        fixture_manager->search_fixtures(year, day, part, 1, comp_id, -1, -1, -1, -1, 0, &list, -1);
        std::size_t n = 0;
        for (BLOB_NODE* node = list.head; node; node = node->next) ++n;
        return n;
    }

    FRA_FIRST* first = nullptr;
    TABLE_LEAGUE* second = nullptr;
    TABLE_LEAGUE* third = nullptr;
};

TEST_F(FRENCH_LEAGUES, a_new_chain_takes_its_settings_clubs_and_money)
{
    build();
    struct ROW {
        LEAGUE* league;
        int teams, days, promoted, relegated, merit_mode;
        std::int32_t prize, above, below;
    };
    const ROW rows[] = {
        {first, 20, 38, 0, 3, 1, 200000 * 210, -1, FRENCH_SECOND_DIVISION},
        {second, 20, 38, 3, 3, 2, 0, FRENCH_FIRST_DIVISION, FRENCH_NATIONAL},
        {third, 18, 34, 3, 4, 1, 20000 * 171, FRENCH_SECOND_DIVISION, -1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.league->id());
        EXPECT_EQ(r.league->team_count, r.teams);
        EXPECT_EQ(r.league->match_day_count, r.days);
        EXPECT_EQ(+r.league->promoted_count, r.promoted);
        EXPECT_EQ(+r.league->relegated_count, r.relegated);
        EXPECT_EQ(+r.league->merit_mode, r.merit_mode);
        EXPECT_EQ(r.league->prize_fund, r.prize);
        EXPECT_EQ(r.league->parent_id, r.above);
        EXPECT_EQ(r.league->next_id, r.below);
        EXPECT_EQ(r.league->league_flags, 131);
        EXPECT_EQ(+r.league->ruling_body, 12);
        EXPECT_EQ(+r.league->options, 2);
        EXPECT_EQ(+r.league->substitutes, 5);
        EXPECT_EQ(+r.league->substitutions, 3);
        EXPECT_EQ(fixtures_of(r.league->id()), static_cast<std::size_t>(r.teams * (r.teams - 1)));
    }
    // The amateur clubs went to the holding division, marked with their level (none for the lower level).
    for (std::int32_t c : {58, 61}) {
        EXPECT_EQ(+club(c).division, A_LOWER_DIVISION);
        EXPECT_EQ(+club(c).other_division, FRENCH_CFA);
    }
    EXPECT_EQ(+club(62).division, A_LOWER_DIVISION);
    EXPECT_EQ(+club(62).other_division, no_link);
    ASSERT_NE(first->amateur_level(), nullptr);
    EXPECT_EQ(first->amateur_level()->id(), FRENCH_CFA);
    EXPECT_EQ(first->lower_amateur_level()->id(), FRENCH_LOWER_DIVISION);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(FRENCH_LEAGUES, season_2000_has_its_own_counts)
{
    build(2000);
    EXPECT_EQ(first->team_count, 18);
    EXPECT_EQ(first->match_day_count, 34);
    EXPECT_EQ(+first->relegated_count, 2);
    EXPECT_EQ(+second->promoted_count, 4);
    EXPECT_EQ(+second->relegated_count, 2);
    EXPECT_EQ(+third->promoted_count, 4);
    EXPECT_EQ(+third->relegated_count, 4);
    // The four starred rows are left out: 18/12 is followed by 15/1, 26/1 and ... 25/2, 11/3, 25/3.
    const auto date = [&](int row) {
        const DATE d = match_day_date(first->match_days[static_cast<std::size_t>(row)], 2000);
        return std::make_pair(int{d.get_day_of_month()}, d.get_month() + 1);
    };
    EXPECT_EQ(date(21), std::make_pair(13, 1));   // 15/1 Saturday nearest: 13 January 2001
    EXPECT_EQ(date(22), std::make_pair(24, 1));   // 26/1 We
    EXPECT_EQ(date(27), std::make_pair(10, 3));   // 11/3
    EXPECT_EQ(date(33), std::make_pair(19, 5));   // 20/5
    // The next season is back to 20 clubs and 38 match days.
    first->season_year = 2001;
    COMP_SCHEDULE schedule;
    ASSERT_TRUE(first->create_schedule(-1, schedule));
    EXPECT_EQ(schedule.match_days.size(), 38u);
}

TEST_F(FRENCH_LEAGUES, calendars_follow_their_rows)
{
    build();
    struct CASE {
        LEAGUE* league;
        int row, day, month, year, part, slot_weekday;
    };
    // 2001/02: Saturday 28 July, Friday 3 August, Tuesday 9 October (third row from 12/10 Tu), 20 May 2002
    // a Monday, so Saturday the 18th.
    const CASE cases[] = {
        {first, 0, 28, 7, 2001, 2, 6}, {first, 1, 3, 8, 2001, 2, -1}, {first, 9, 9, 10, 2001, 2, -1},
        {first, 14, 7, 11, 2001, 2, 1}, {first, 37, 18, 5, 2002, 2, -1}, {second, 0, 28, 7, 2001, 2, 5},
        {second, 3, 14, 8, 2001, 2, -1}, {third, 0, 4, 8, 2001, 2, -1}, {third, 33, 18, 5, 2002, 2, -1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.league->id() << " row " << c.row);
        const LEAGUE_MATCH_DAY& row = c.league->match_days[static_cast<std::size_t>(c.row)];
        const DATE d = match_day_date(row, 2001);
        EXPECT_EQ(d.get_day_of_month(), c.day);
        EXPECT_EQ(d.get_month() + 1, c.month);
        EXPECT_EQ(+d.year, c.year);
        EXPECT_EQ(+row.part_of_day, c.part);
        EXPECT_EQ(+row.slots[0].weekday, c.slot_weekday);
        if (c.slot_weekday == -1) {
            EXPECT_EQ(+row.slots[0].kind, -1);
        }
    }
}

TEST_F(FRENCH_LEAGUES, the_amateur_levels_make_their_groups)
{
    build();
    // The amateur level: 40 professional second teams and 32 of the 34 marked clubs, four groups of 18;
    // the lower level: the 18 national clubs' second teams and the 20 unmarked clubs, two groups.
    EXPECT_EQ(fixtures_of(FRENCH_CFA), 4u * 18 * 17);
    EXPECT_EQ(fixtures_of(FRENCH_LOWER_DIVISION), 2u * 18 * 17);
    {
        FRA_CFA cfa(2001);
        EXPECT_EQ(cfa.groups_made, 4);
        EXPECT_EQ(cfa.match_day_count, 34);
        EXPECT_FALSE(cfa.is_completed(1, 1));
        EXPECT_EQ(cfa.is_playable(FIXTURE{}), 0);
    }
    {
        FRA_LOWER lower(2001);
        EXPECT_EQ(lower.groups_made, 2);
        EXPECT_EQ(lower.match_day_count, 38);
    }
    // Too few clubs for the last groups: they are left out, without an error.
    for (std::int32_t c = 64; c < 94; ++c) club(c).other_division = no_link;
    for (std::int32_t c = 40; c < 58; ++c) club(c).division = no_link;
    reports.clear();
    {
        FRA_CFA cfa(2001);
        EXPECT_EQ(cfa.groups_made, 2);  // 40 + 2 marked clubs
        FRA_LOWER lower(2001);
        EXPECT_EQ(lower.groups_made, 1);  // 20 unmarked clubs: the first group only
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(FRENCH_LEAGUES, the_placeholder_competitions_take_part_in_nothing)
{
    build();
    AMATEUR_LEVEL* level = first->amateur_level();
    FIXTURE f{};
    EXPECT_EQ(level->process_fixture(f, nullptr), 1);
    EXPECT_FALSE(level->is_completed(1, 1));
    EXPECT_FALSE(level->daily_update(game_state().today, 1));
    EXPECT_EQ(level->load_from_disk(1), 1);
    EXPECT_EQ(level->is_playable(f), 0);
    EXPECT_EQ(level->has_team(&club(0)), 0);
    EXPECT_EQ(+level->ruling_body, 255);
}

TEST_F(FRENCH_LEAGUES, registered_placeholders_refuse_the_amateur_groups)
{
    build();
    const std::size_t amateur = fixtures_of(FRENCH_CFA);
    set_comp_object(FRENCH_CFA, first->amateur_level());
    set_comp_object(FRENCH_LOWER_DIVISION, first->lower_amateur_level());
    FRA_CFA cfa(2001);
    FRA_LOWER lower(2001);
    EXPECT_EQ(cfa.groups_made, 0);
    EXPECT_EQ(lower.groups_made, 0);
    EXPECT_EQ(fixtures_of(FRENCH_CFA), amateur);
}

TEST_F(FRENCH_LEAGUES, a_league_with_a_state_file_builds_nothing)
{
    build();
    first->save_to_disk(1);
    const std::size_t fixtures = fixtures_of(FRENCH_FIRST_DIVISION);
    const std::size_t amateur = fixtures_of(FRENCH_CFA);
    const auto again = make_division("fra_first", 2001, comp_record(FRENCH_FIRST_DIVISION));
    EXPECT_TRUE(again->loaded);
    EXPECT_EQ(again->team_count, 20);
    EXPECT_NE(static_cast<const FRA_FIRST&>(*again).amateur_level(), nullptr);
    EXPECT_EQ(fixtures_of(FRENCH_FIRST_DIVISION), fixtures);
    EXPECT_EQ(fixtures_of(FRENCH_CFA), amateur);
}

TEST_F(FRENCH_LEAGUES, two_scripted_seasons_move_the_right_clubs)
{
    build();
    const auto sorted = [](std::vector<std::int32_t> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    // Season 2001/02: the lower id wins every match, so every table ends in id order.
    play_until(on(30, 6, 2002), 15, 6);
    ASSERT_EQ(season_changes, 1);
    EXPECT_EQ(first->season_year, 2002);
    std::vector<std::int32_t> expect_first;
    for (std::int32_t c = 0; c < 17; ++c) expect_first.push_back(c);
    for (std::int32_t c : {20, 21, 22}) expect_first.push_back(c);
    EXPECT_EQ(sorted(table_clubs(*first)), expect_first);
    std::vector<std::int32_t> expect_second = {17, 18, 19};
    for (std::int32_t c = 23; c < 37; ++c) expect_second.push_back(c);
    for (std::int32_t c : {40, 41, 42}) expect_second.push_back(c);
    EXPECT_EQ(sorted(table_clubs(*second)), expect_second);
    // The national level: three from above, eleven stay, four marked amateur clubs from the twelve best
    // (ids 58-61 and 64-71); its four last went to the holding division with the amateur mark.
    const std::vector<std::int32_t> national = sorted(table_clubs(*third));
    ASSERT_EQ(national.size(), 18u);
    for (std::int32_t c : {37, 38, 39, 43, 53}) EXPECT_TRUE(std::binary_search(national.begin(), national.end(), c)) << c;
    int amateurs = 0;
    for (std::int32_t c : national) {
        if (c < 58) continue;
        ++amateurs;
        EXPECT_TRUE((c >= 58 && c <= 61) || (c >= 64 && c <= 71)) << c;
    }
    EXPECT_EQ(amateurs, 4);
    for (std::int32_t c = 54; c < 58; ++c) {
        EXPECT_EQ(+club(c).division, A_LOWER_DIVISION) << c;
        EXPECT_EQ(+club(c).other_division, FRENCH_CFA) << c;
    }
    // The national level's clubs became professional (but the relegated ones did not).
    EXPECT_EQ(+club(43).professional_status, 1);
    EXPECT_EQ(+club(54).professional_status, 2);
    // The second season: the new amateur groups were made, and the clubs move again.
    EXPECT_GT(fixtures_of(FRENCH_CFA), 0u);
    play_until(on(30, 6, 2003), 15, 6);
    ASSERT_EQ(season_changes, 2);
    EXPECT_EQ(first->season_year, 2003);
    for (LEAGUE* league : {static_cast<LEAGUE*>(first), static_cast<LEAGUE*>(second), static_cast<LEAGUE*>(third)})
        EXPECT_EQ(league->team_count, league == third ? 18 : 20);
    // 2002/03: the promoted 20-22 hold the highest ids of the first division and go straight back down.
    for (std::int32_t c : {20, 21, 22}) EXPECT_EQ(+club(c).division, FRENCH_SECOND_DIVISION) << c;
    for (std::int32_t c : {17, 18, 19}) EXPECT_EQ(+club(c).division, FRENCH_FIRST_DIVISION) << c;
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
}  // namespace nation_test
