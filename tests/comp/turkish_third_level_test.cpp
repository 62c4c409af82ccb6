// The Turkish third division: five first-phase groups, the promotion group, the classification groups that
// carry the first-phase record, the play-off of eight, and the first division's season change with them.
#include <set>

#include "base/comp_text.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/cup.h"
#include "code/comp/league_stage.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/turkey.h"
#include "tests/comp/nation_world.h"

namespace nation_test {
namespace {

// The unary plus turns the record's field into a plain value before gtest binds a reference to it.
void turkish_third_level_expect_in(std::int32_t comp_id, std::initializer_list<std::int32_t> clubs)
{
    for (std::int32_t c : clubs) EXPECT_EQ(+club(c).division, comp_id) << "club " << c;
}

// Clubs: 0-17 first, 18-37 second, 38-87 the third division under its five group records (ten each, from west
// to east), then the lower level.
class TURKISH_THIRD_LEVEL : public NATION_WORLD {
protected:
    // Ids are dealt out in the order of this list. Category B gets no clubs of its own, so the
    // five groups take 38 to 87 in tens and the lower level starts at 88.
    void make(int lower_clubs)
    {
        make_nation(&TURKEY, {{"Turkish Premier Division", &TURKISH_PREMIER_DIVISION, 18},
                              {"Turkish 2. Division Category A", &TURKISH_2__DIVISION_CATEGORY_A, 20},
                              {"Turkish 2. Division Category B", &TURKISH_2__DIVISION_CATEGORY_B, 0},
                              {"G1", &TURKISH_2__DIVISION_CATEGORY_B_G1, 10},
                              {"G2", &TURKISH_2__DIVISION_CATEGORY_B_G2, 10},
                              {"G3", &TURKISH_2__DIVISION_CATEGORY_B_G3, 10},
                              {"G4", &TURKISH_2__DIVISION_CATEGORY_B_G4, 10},
                              {"G5", &TURKISH_2__DIVISION_CATEGORY_B_G5, 10},
                              {"Turkish Lower Division", &TURKISH_LOWER_DIVISION, lower_clubs}});
        // The second value rises by one per ten clubs: 38 to 47 get 1, 48 to 57 get 2 and 78 to 87
        // get 5. The other clubs get 3, the middle value.
        for (std::int32_t c = 0; c < 88 + lower_clubs; ++c) place(c, c >= 38 && c < 88 ? 1 + (c - 38) / 10 : 3, 39);
        top = keep(make_division("tur_first", 2001, comp_record(TURKISH_PREMIER_DIVISION)));
        second = keep(make_division("tur_second", 2001, comp_record(TURKISH_2__DIVISION_CATEGORY_A)));
        // The cast is not checked at run time, so it holds only while make_division builds a
        // TUR_SECOND_B for this record.
        third = static_cast<TUR_SECOND_B*>(keep(make_division("tur_second_b", 2001, comp_record(TURKISH_2__DIVISION_CATEGORY_B))));
    }
    // A third-level club has Category B as its division and its group record in other_division, so
    // both fields are needed to place it.
    std::size_t group_size(std::int32_t group) const
    {
        std::size_t n = 0;
        for (const std::int32_t c : members(TURKISH_2__DIVISION_CATEGORY_B)) n += club(c).other_division == group ? 1 : 0;
        return n;
    }
    TABLE_LEAGUE* top = nullptr;
    TABLE_LEAGUE* second = nullptr;
    TUR_SECOND_B* third = nullptr;
};

TEST_F(TURKISH_THIRD_LEVEL, two_seasons_through_the_promotion_group_the_classification_and_the_play_off)
{
    make(15);
    // Stages 0 to 3 are groups 2 to 5. Group 1 lives in the division object itself, so its 18
    // match days are read from third and the 22 of group 2 from stage 0.
    ASSERT_EQ(third->last_stage, 3);
    EXPECT_EQ(third->options, 0);
    EXPECT_EQ(third->match_day_count, 18);
    EXPECT_EQ(third->league_stage(0)->match_day_count, 22);
    std::vector<std::int32_t> teams;
    third->get_team_list(teams);
    ASSERT_EQ(teams.size(), 50u);
    EXPECT_EQ(std::set<std::int32_t>(teams.begin(), teams.end()).size(), 50u);
    // Saturday picks: group 1 on rows 0, 5, 10 and 15; group 2 (22 rows) on 4, 14 and 19.
    COMP_SCHEDULE schedule;
    ASSERT_TRUE(third->create_schedule(0, schedule));
    std::vector<int> picked;
    for (std::size_t r = 0; r < schedule.match_days.size(); ++r)
        if (schedule.match_days[r].slots[0].kind != -1) picked.push_back(static_cast<int>(r));
    EXPECT_EQ(picked, (std::vector<int>{4, 14, 19}));

    // The classification groups start from the first-phase record with no match played.
    play_until(on(31, 1, 2002));
    // The second phase adds six stages: the promotion group as stage 4 and the five classification
    // groups as stages 5 to 9.
    ASSERT_EQ(third->last_stage, 9);
    LEAGUE* classification = third->league_stage(5);
    const LEAGUE_TABLE_ROW* row = classification->find_table_row(40);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(+row->overall.played, 0);
    EXPECT_EQ(+row->overall.points, +third->find_table_row(40)->overall.points);
    // Rules out two empty records, for which the comparison above would hold as 0 equals 0.
    EXPECT_GT(+row->overall.points, 0);
    ASSERT_EQ(third->league_stage(4)->table.size(), 10u);

    play_until(on(2, 7, 2002), 1, 7);
    ASSERT_EQ(season_changes, 1);
    // Promoted: the promotion group's first two and the play-off's winner (group 1's classification winner).
    turkish_third_level_expect_in(TURKISH_2__DIVISION_CATEGORY_A, {38, 39, 40});
    // The expected ids follow one pattern, the lower id finishing higher: 35, 36 and 37 are the
    // highest ids of the second division's 18 to 37.
    turkish_third_level_expect_in(TURKISH_2__DIVISION_CATEGORY_B, {35, 36, 37});
    // Relegated: the last two of each classification group; ten lower-level clubs came up.
    for (const std::int32_t c : {46, 47, 56, 57, 86, 87}) EXPECT_EQ(+club(c).division, TURKISH_LOWER_DIVISION) << c;
    // Two clubs from each of five groups go down and ten come up, so the lower level stays at 15.
    // Category B also swaps three clubs with Category A and stays at 50.
    EXPECT_EQ(members(TURKISH_LOWER_DIVISION).size(), 15u);
    EXPECT_EQ(members(TURKISH_2__DIVISION_CATEGORY_A).size(), 20u);
    EXPECT_EQ(members(TURKISH_2__DIVISION_CATEGORY_B).size(), 50u);
    for (const std::int32_t g : turkish_third_level_groups()) EXPECT_EQ(group_size(g), 10u) << g;

    // The second season starts from the divisions and groups the first change left behind, so a
    // wrong group or size there would show up here.
    play_until(on(2, 7, 2003), 1, 7);
    EXPECT_EQ(season_changes, 2);
    EXPECT_EQ(members(TURKISH_PREMIER_DIVISION).size(), 18u);
    EXPECT_EQ(members(TURKISH_2__DIVISION_CATEGORY_A).size(), 20u);
    EXPECT_EQ(members(TURKISH_2__DIVISION_CATEGORY_B).size(), 50u);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(TURKISH_THIRD_LEVEL, promotion_and_classification_fates_have_their_own_texts)
{
    make(15);
    test_support::set_text(comp_record(TURKISH_2__DIVISION_CATEGORY_B)->short_name, "2. Div. Category B");
    COMP_TEXT text;
    third->describe_team_fate(40, fate_play_off, 6, 0, nullptr, 0, 0, 0, 0, text);
    ASSERT_NE(text.text(), nullptr);
    EXPECT_STREQ(text.text(), "Club 40 qualify for playoff");
    // Only the last number differs from the call above: 0 gives the short phrase and 1 the full
    // sentence with the competition's short name. The new text replaces the old one in the same
    // object.
    third->describe_team_fate(40, fate_play_off, 6, 0, nullptr, 0, 0, 0, 1, text);
    EXPECT_STREQ(text.text(), "Club 40 have qualified for the playoff of the 2. Div. Category B.");
    third->describe_team_fate(38, fate_champion, 4, 0, nullptr, 0, 0, 0, 0, text);
    EXPECT_STREQ(text.text(), "Club 38 win promotion");
}

TEST_F(TURKISH_THIRD_LEVEL, nine_lower_level_clubs_move_nobody)
{
    // Nine is one short of the ten clubs that have to come up to replace the ten relegated, so the
    // exchange with the lower level does not take place.
    make(9);
    play_until(on(2, 7, 2002), 1, 7);
    ASSERT_EQ(season_changes, 1);
    // With enough lower-level clubs these four would have gone down as the last two of groups 1
    // and 5.
    turkish_third_level_expect_in(TURKISH_2__DIVISION_CATEGORY_B, {46, 47, 86, 87});
    EXPECT_EQ(members(TURKISH_LOWER_DIVISION).size(), 9u);
    EXPECT_EQ(members(TURKISH_2__DIVISION_CATEGORY_B).size(), 50u);
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
}  // namespace nation_test
