// The Belgian chain: period boundaries, the period winners and the play-off group, the third division's two
// groups, title final and play-offs, the extra state, the re-split by the map and two scripted seasons.
#include <algorithm>

#include "base/comp_text.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup.h"
#include "code/comp/leagues/belgium.h"
#include "code/comp/leagues/division_rows.h"
#include "tests/comp/nation_world.h"

namespace nation_test {
namespace {

// Clubs: 0-17 first, 18-35 second, 36-51 third (Group A record), 52-67 third (Group B record), 68-87 the four
// fourth divisions (five each). The third division's grounds lie further south (larger second coordinate)
// the lower their id, so the re-split turns the groups round.
class BELGIAN_LEAGUES : public NATION_WORLD {
protected:
    void SetUp() override
    {
        make_nation(&BELGIUM, {{"Belgian First Division", &BELGIAN_FIRST_DIVISION, 18},
                               {"Belgian Second Division", &BELGIAN_SECOND_DIVISION, 18},
                               {"Belgian Third Division A", &BELGIAN_THIRD_DIVISION_A, 16},
                               {"Belgian Third Division B", &BELGIAN_THIRD_DIVISION_B, 16},
                               {"Belgian Fourth Division  A", &BELGIAN_FOURTH_DIVISION_A, 5},
                               {"Belgian Fourth Division  B", &BELGIAN_FOURTH_DIVISION_B, 5},
                               {"Belgian Fourth Division  C", &BELGIAN_FOURTH_DIVISION_C, 5},
                               {"Belgian Fourth Division  D", &BELGIAN_FOURTH_DIVISION_D, 5}});
        BELGIAN_THIRD_DIVISION = BELGIAN_THIRD_DIVISION_A;
        for (std::int32_t c = 0; c < 88; ++c) place(c, 50.0, 100.0 - c);
    }
    void build(std::int16_t season = 2001)
    {
        first = keep(make_division("bel_first", season, comp_record(BELGIAN_FIRST_DIVISION)));
        second = static_cast<BEL_SECOND*>(keep(make_division("bel_second", season, comp_record(BELGIAN_SECOND_DIVISION))));
        third = static_cast<BEL_THIRD*>(keep(make_division("bel_third", season, comp_record(BELGIAN_THIRD_DIVISION))));
    }
    static std::vector<std::int32_t> sorted(std::vector<std::int32_t> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }
    static std::vector<std::int32_t> ids(std::int32_t from, std::int32_t to)
    {
        std::vector<std::int32_t> v;
        for (std::int32_t c = from; c <= to; ++c) v.push_back(c);
        return v;
    }

    TABLE_LEAGUE* first = nullptr;
    BEL_SECOND* second = nullptr;
    BEL_THIRD* third = nullptr;
};

TEST_F(BELGIAN_LEAGUES, period_boundaries)
{
    const std::pair<int, int> second_cases[] = {{0, 1}, {9, 1}, {10, 2}, {21, 2}, {22, 3}, {33, 3}};
    for (const auto& [day, period] : second_cases) EXPECT_EQ(BEL_SECOND::period_of(day), period) << day;
    const std::pair<int, int> third_cases[] = {{0, 1}, {9, 1}, {10, 2}, {19, 2}, {20, 3}, {29, 3}};
    for (const auto& [day, period] : third_cases) EXPECT_EQ(BEL_THIRD::period_of(day), period) << day;
}

TEST_F(BELGIAN_LEAGUES, a_new_chain_takes_its_settings_and_groups)
{
    build();
    EXPECT_EQ(+first->team_count, 18);
    EXPECT_EQ(+first->match_day_count, 34);
    EXPECT_EQ(+first->substitutes, 7);
    EXPECT_EQ(+first->prize_fund, 20000 * 171);
    EXPECT_EQ(+second->team_count, 18);
    EXPECT_EQ(+second->stage_count, 4);
    EXPECT_EQ(+second->substitutes, 4);
    EXPECT_EQ(+second->prize_fund, 10000 * 171);
    EXPECT_EQ(+third->team_count, 16);
    EXPECT_EQ(+third->match_day_count, 30);
    EXPECT_EQ(+third->stage_count, 10);
    EXPECT_EQ(+third->round_code, bel_group_a_code);
    for (LEAGUE* league : {static_cast<LEAGUE*>(first), static_cast<LEAGUE*>(second), static_cast<LEAGUE*>(third)}) {
        EXPECT_EQ(+league->league_flags, 67);
        EXPECT_EQ(+league->ruling_body, 4);
        EXPECT_EQ(+league->tie_breaks[0], tie_break_wins);
    }
    // The opening season files the B record's clubs into the division, Group B by their sub-division.
    const LEAGUE* b = third->group_b();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(sorted(table_clubs(*b)), ids(52, 67));
    EXPECT_EQ(+club(52).division, BELGIAN_THIRD_DIVISION);
    EXPECT_EQ(+club(52).other_division, BELGIAN_THIRD_DIVISION_B);
    EXPECT_EQ(+b->round_code, bel_group_b_code);
    EXPECT_EQ(+match_day_date(b->match_days[0], 2001).day, match_day_date(third->match_days[0], 2001).day);
    // Both groups: predicted positions 1, 4, 7, ... by reputation.
    EXPECT_EQ(+third->stats->find_team_stats(36)->position, 1);
    EXPECT_EQ(+third->stats->find_team_stats(52)->position, 1);
    EXPECT_EQ(+third->stats->find_team_stats(37)->position, 4);
    EXPECT_EQ(+third->stats->find_team_stats(67)->position, 46);
    std::vector<std::int32_t> teams;
    third->get_team_list(teams);
    EXPECT_EQ(teams.size(), 32u);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(BELGIAN_LEAGUES, period_tables_follow_the_group_order_of_their_creation)
{
    build();
    // A Group B fixture of match day 12 first: the B period-2 table is made, then an A fixture of day 0.
    FIXTURE f = make_fixture(BELGIAN_THIRD_DIVISION, 60, 61, 100, 2001);
    f.stage_index = 0;
    f.round_key = 12;
    f.caption_code = bel_group_b_code;
    f.home_goals = 1;
    f.away_goals = 0;
    third->process_fixture(f, nullptr);
    EXPECT_EQ(+f.stage_index, 0);
    FIXTURE g = make_fixture(BELGIAN_THIRD_DIVISION, 36, 37, 100, 2001);
    g.stage_index = -1;
    g.round_key = 9;
    g.caption_code = bel_group_a_code;
    g.home_goals = g.away_goals = 0;
    third->process_fixture(g, nullptr);
    ASSERT_EQ(+third->last_stage, 2);
    EXPECT_EQ(+third->stages[1]->round_code, 1117);  // Group A, first period
    EXPECT_EQ(+third->stages[2]->round_code, 1121);  // Group B, second period
    EXPECT_EQ(+third->stages[1]->stage_index, 1);
    EXPECT_EQ(+third->stages[2]->stage_index, 2);
    EXPECT_EQ(third->find_period_table(0, 1, false), 1);
    EXPECT_EQ(third->find_period_table(1, 3, false), no_period_table);
    LEAGUE* b2 = third->league_stage(2);
    EXPECT_EQ(table_clubs(*b2), table_clubs(*third->group_b()));
    EXPECT_EQ(+b2->find_table_row(60)->overall.points, 3);
}

TEST_F(BELGIAN_LEAGUES, promotion_playoff_outcomes)
{
    build();
    struct CASE {
        std::int32_t club;
        int result, fate;
        bool in_second;
    };
    // A third-division winner is promoted, a losing one stays; the second division's club stays when it wins
    // and goes down when it loses; a tie won earlier changes nothing.
    const CASE cases[] = {
        {37, 1, fate_promoted, false}, {38, 2, fate_safe, false}, {53, 255, fate_safe, false},
        {33, 1, fate_safe, true},      {33, 2, fate_relegated, true}, {39, 0, fate_open, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.club);
        LEAGUE* table = c.in_second ? static_cast<LEAGUE*>(second) : c.club >= 52 ? third->group_b() : third;
        table->find_table_row(c.club)->fate = fate_open;
        const int answer = third->update_staff_records(&club(c.club), c.result, 8, nullptr, nullptr, nullptr);
        EXPECT_EQ(answer, +club(c.club).division);
        EXPECT_EQ(+table->find_table_row(c.club)->fate, c.fate);
    }
    // The title final: the winner becomes champion of its group; the loser has no fate news.
    EXPECT_EQ(third->update_staff_records(&club(52), 1, 7, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(+third->group_b()->find_table_row(52)->fate, fate_champion);
    EXPECT_EQ(third->update_staff_records(&club(36), 2, 7, nullptr, nullptr, nullptr), -1);
    // The relegation play-off: a third-division loser goes down, a winner stays; fourth-level clubs get nothing.
    EXPECT_EQ(third->update_staff_records(&club(49), 255, 9, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(+third->find_table_row(49)->fate, fate_relegated);
    EXPECT_EQ(third->update_staff_records(&club(65), 1, 9, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(+third->group_b()->find_table_row(65)->fate, fate_safe);
    EXPECT_EQ(third->update_staff_records(&club(70), 2, 9, nullptr, nullptr, nullptr), -1);
}

TEST_F(BELGIAN_LEAGUES, extra_state_round_trips)
{
    build();
    // bel_second: three period flags and two words (written 0).
    const std::vector<std::uint8_t> second_bytes = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    std::span<const std::uint8_t> rest = second_bytes;
    ASSERT_EQ(second->load_extra_from_disk(rest), 1);
    EXPECT_TRUE(rest.empty());
    EXPECT_EQ(+second->period_flags[0], 1);
    EXPECT_EQ(+second->period_flags[1], 0);
    std::vector<std::uint8_t> out;
    second->save_extra_to_disk(out);
    EXPECT_EQ(out, second_bytes);
    // bel_third: six period flags, then four club ids (little-endian; -1 none).
    const std::vector<std::uint8_t> third_bytes = {1, 1, 0, 1, 0, 0, 68, 0, 0, 0, 71, 0, 0, 0,
                                                   0xff, 0xff, 0xff, 0xff, 87, 0, 0, 0};
    rest = third_bytes;
    ASSERT_EQ(third->load_extra_from_disk(rest), 1);
    EXPECT_EQ(+third->direct_promotion[1], 71);
    EXPECT_EQ(+third->direct_promotion[2], -1);
    EXPECT_EQ(+third->period_flags[3], 1);
    out.clear();
    third->save_extra_to_disk(out);
    EXPECT_EQ(out, third_bytes);
    // Short state is refused.
    const std::vector<std::uint8_t> short_bytes(10, 0);
    rest = short_bytes;
    EXPECT_EQ(second->load_extra_from_disk(rest), 0);
    rest = short_bytes;
    EXPECT_EQ(third->load_extra_from_disk(rest), 0);
    EXPECT_EQ(reports.error_count(), 2u);
    // The whole file: a loaded league builds nothing and has its groups and members back.
    reports.clear();
    third->save_to_disk(1);
    const auto again = make_division("bel_third", 2001, comp_record(BELGIAN_THIRD_DIVISION));
    const auto& restored = static_cast<const BEL_THIRD&>(*again);
    EXPECT_TRUE(restored.loaded);
    EXPECT_NE(restored.group_b(), nullptr);
    EXPECT_EQ(+restored.direct_promotion[3], 87);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(BELGIAN_LEAGUES, the_resplit_puts_the_smallest_second_coordinates_in_group_a)
{
    build();
    // Club 40 has no ground: it goes last, into Group B.
    club(40).stadium = no_link;
    split_belgian_third_division();
    std::vector<std::int32_t> a, b;
    for (std::int32_t c = 36; c < 68; ++c) (club(c).other_division == BELGIAN_THIRD_DIVISION_A ? a : b).push_back(c);
    EXPECT_EQ(a, ids(52, 67));
    EXPECT_EQ(b.size(), 16u);
    EXPECT_TRUE(std::find(b.begin(), b.end(), 40) != b.end());
}

TEST_F(BELGIAN_LEAGUES, two_scripted_seasons_move_the_right_clubs)
{
    build();
    play_until(on(30, 4, 2002));
    EXPECT_EQ(+second->last_stage, 2);  // the three period tables
    EXPECT_EQ(+third->last_stage, 6);
    play_until(on(1, 6, 2002));
    // The champion (18) won every period, so the group is the four best other clubs of the table.
    ASSERT_EQ(+second->last_stage, 3);
    const LEAGUE* group = second->league_stage(3);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(sorted(table_clubs(*group)), ids(19, 22));
    EXPECT_EQ(+second->period_flags[0] + second->period_flags[1] + second->period_flags[2], 3);
    EXPECT_EQ(+third->last_stage, 9);  // title final, promotion and relegation play-offs
    play_until(on(1, 7, 2002), 30, 6);
    ASSERT_EQ(season_changes, 1);
    // The first division: 16 and 17 down for the second's champion (18) and the play-off group's winner (19).
    EXPECT_EQ(sorted(table_clubs(*first)), [&] {
        std::vector<std::int32_t> v = ids(0, 15);
        v.push_back(18);
        v.push_back(19);
        return v;
    }());
    // The second division: 34 and 35 down for the groups' champions; its 16th (33) won the promotion play-off
    // and stays.
    std::vector<std::int32_t> expect_second = ids(20, 33);
    for (std::int32_t c : {16, 17, 36, 52}) expect_second.push_back(c);
    EXPECT_EQ(sorted(table_clubs(*second)), sorted(expect_second));
    // The third division: each group's last two went to their fourth divisions; its fate-2 clubs won the
    // relegation play-off and stay; four fourth-level clubs came up directly.
    for (std::int32_t c : {50, 51}) EXPECT_EQ(+club(c).division, BELGIAN_FOURTH_DIVISION_A) << c;
    for (std::int32_t c : {66, 67}) EXPECT_EQ(+club(c).division, BELGIAN_FOURTH_DIVISION_B) << c;
    int promoted = 0;
    for (std::int32_t c = 68; c < 88; ++c) promoted += club(c).division == BELGIAN_THIRD_DIVISION;
    EXPECT_EQ(promoted, 4);
    EXPECT_EQ(+third->team_count, 16);
    ASSERT_NE(third->group_b(), nullptr);
    EXPECT_EQ(+third->group_b()->team_count, 16);
    EXPECT_EQ(+second->team_count, 18);
    EXPECT_EQ(+second->last_stage, -1);
    // The title final's winner is the history's winner.
    EXPECT_EQ(+get_comp_history_team(comp_record(BELGIAN_THIRD_DIVISION), 0)->id, 36);
    play_until(on(1, 7, 2003), 30, 6);
    ASSERT_EQ(season_changes, 2);
    EXPECT_EQ(+first->team_count, 18);
    EXPECT_EQ(+second->team_count, 18);
    EXPECT_EQ(+third->team_count, 16);
    EXPECT_EQ(+third->group_b()->team_count, 16);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(BELGIAN_LEAGUES, play_off_and_final_fates_have_their_own_texts)
{
    build();
    const std::string third_short = third->record->short_name;
    const std::string second_name = second->record->name;
    struct CASE {
        LEAGUE* league;
        int fate, stage;
        std::int32_t value;
        int full;
        std::string expected;  // empty: no text
    };
    const CASE cases[] = {
        {second, fate_promoted, 3, 0, 0, "Club 20 win promotion"},
        {second, fate_promoted, 3, 0, 1, "Club 20 have finished top of the " + second_name + " playoff group."},
        {second, fate_relegated, 3, 0, 0, ""},
        {second, fate_promoted, 1, 0, 0, ""},
        {third, entrant_winner, 7, 0, 0, "Club 20 win " + third_short},
        {third, entrant_winner, 8, BELGIAN_SECOND_DIVISION, 0, "Club 20 avoid relegation"},
        {third, entrant_winner, 8, BELGIAN_THIRD_DIVISION, 0, "Club 20 win promotion"},
        {third, entrant_runner_up, 8, BELGIAN_SECOND_DIVISION, 0, "Club 20 relegated"},
        {third, entrant_runner_up, 8, BELGIAN_THIRD_DIVISION, 0, "Club 20 miss out on promotion"},
        {third, entrant_winner, 9, BELGIAN_THIRD_DIVISION, 0, "Club 20 avoid relegation"},
        {third, entrant_runner_up, 9, BELGIAN_THIRD_DIVISION, 0, "Club 20 relegated"},
    };
    for (const CASE& c : cases) {
        COMP_TEXT text;
        c.league->describe_team_fate(20, c.fate, c.stage, 0, nullptr, 0, c.value, 0, c.full, text);
        EXPECT_EQ(text.text() ? std::string(text.text()) : std::string(), c.expected) << c.stage << " " << c.fate;
    }
}

}  // namespace
}  // namespace nation_test
