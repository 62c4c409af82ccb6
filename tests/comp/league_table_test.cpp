/*
 * Checks how a league turns match results into a table, how it orders clubs that are level, and
 * when it can call a final place certain. Some tests send fixtures through process_fixture. Others
 * write points and games played straight into the rows, which reaches late-season situations
 * without playing a season. The values must be in place before sort_table, settle_positions or
 * predict_team_outcome is called, because the checks read what that call leaves behind: the row
 * order, the fates, the best and worst positions or the prediction.
 */
#include <gtest/gtest.h>

#include <array>

#include "tests/comp/league_world.h"

namespace league_test {
namespace {

using LEAGUE_TABLE_ORDER = LEAGUE_WORLD;

// Reduces the table to club ids in row order, so that one comparison checks the whole ranking.
std::vector<std::int32_t> order(const LEAGUE& league)
{
    std::vector<std::int32_t> teams;
    for (const LEAGUE_TABLE_ROW& row : league.table.rows) teams.push_back(std::int32_t{row.team});
    return teams;
}

// Takes the fixture by value and returns the changed copy. 255 marks extra time or a shoot-out
// that did not take place, so a caller names just the parts that were played.
FIXTURE with_rules(FIXTURE f, std::int16_t rules, int extra_home = 255, int extra_away = 255, int pens_home = 255,
                   int pens_away = 255)
{
    f.result_rules = rules;
    f.home_goals_extra = static_cast<std::uint8_t>(extra_home);
    f.away_goals_extra = static_cast<std::uint8_t>(extra_away);
    f.home_shootout = static_cast<std::uint8_t>(pens_home);
    f.away_shootout = static_cast<std::uint8_t>(pens_away);
    return f;
}

TEST_F(LEAGUE_TABLE_ORDER, points_rules_decide_level_matches)
{
    struct CASE {
        std::int16_t rules;
        int home, away, extra_home, extra_away, pens_home, pens_away;
        int home_won, home_drawn, away_lost, away_drawn, home_points, away_points, home_outcome, home_for;
    };
    // Extra-time goals are a running total that includes the 90 minutes: 1-1 followed by 2-1 gives
    // the home side 2 goals, not 3. Shoot-out goals stay out of the goals, and the loser on
    // penalties is booked with a defeat and no points while the winner gets a draw and one point.
    const CASE cases[] = {
        {2, 1, 1, 2, 1, 255, 255, 1, 0, 1, 0, 3, 0, 3, 2},  // extra time decides: a win, goals 2-1
        {1, 0, 0, 255, 255, 5, 4, 0, 1, 1, 0, 1, 0, 4, 0},  // a shoot-out: a draw and the draw points
        {32, 0, 0, 255, 255, 5, 4, 0, 1, 1, 0, 1, 0, 5, 0},
        {0, 0, 0, 255, 255, 255, 255, 0, 1, 0, 1, 1, 1, 0, 0},  // a plain draw
        {1, 2, 2, 255, 255, 3, 3, 0, 0, 0, 0, 0, 0, 0, 2},  // a level shoot-out counts nothing but the game
    };
    for (const CASE& c : cases) {
        TEST_LEAGUE league(0, {0, 1});
        league.points_rules = c.rules;
        // The tie-break is chosen before the table is built, as in the other test here that reads
        // head_to_head_of.
        league.tie_breaks[0] = tie_break_head_to_head;
        league.make_table(league.teams);
        // The fixture is a named local because process_fixture writes the outcome back into it,
        // and home_outcome is read from it below.
        FIXTURE f = with_rules(played(0, 0, 1, c.home, c.away), c.rules, c.extra_home, c.extra_away, c.pens_home, c.pens_away);
        EXPECT_EQ(league.process_fixture(f, nullptr), 1);
        // These are copies of the rows, taken after the result was booked. The head-to-head lookup
        // below works from such a copy too, so it does not depend on the row's address in the
        // table.
        const LEAGUE_TABLE_ROW home = *league.find_table_row(0);
        const LEAGUE_TABLE_ROW away = *league.find_table_row(1);
        SCOPED_TRACE(c.rules);
        // The unary plus promotes the small integer fields to int, so a failing check prints a
        // number and not a character.
        EXPECT_EQ(+(home.overall.played), 1);
        EXPECT_EQ(+(away.overall.played), 1);
        EXPECT_EQ(+(home.home.won), +(c.home_won));
        EXPECT_EQ(+(home.home.drawn), +(c.home_drawn));
        EXPECT_EQ(+(away.away.lost), +(c.away_lost));
        EXPECT_EQ(+(away.away.drawn), +(c.away_drawn));
        EXPECT_EQ(+(home.overall.points), +(c.home_points));
        EXPECT_EQ(+(away.overall.points), +(c.away_points));
        EXPECT_EQ(+(f.home_outcome), +(c.home_outcome));
        EXPECT_EQ(+(home.overall.goals_for), +(c.home_for));
        // Head-to-head records keep the 90-minute score.
        const HEAD_TO_HEAD_ENTRY entry = (*league.table.head_to_head_of(home))[0];
        EXPECT_EQ(+(entry.goals_for), +(c.home));
        EXPECT_EQ(+(entry.played), 1);
    }
}

TEST_F(LEAGUE_TABLE_ORDER, a_result_tried_on_a_copy_leaves_the_league_and_the_fixture_alone)
{
    TEST_LEAGUE league(0, range(0, 4));
    league.tie_breaks[0] = tie_break_head_to_head;
    league.make_table(league.teams);
    // The copy must have its own head-to-head records as well as its own rows. If the two tables
    // shared them, the last check below would find one game in the league's table and not 0.
    LEAGUE_TABLE copy = league.copy_table();
    FIXTURE f = with_rules(played(0, 0, 1, 0, 0), 1, 255, 255, 4, 2);
    // Kept for a comparison of the whole fixture, since process_fixture would have stored the
    // outcome in it.
    const FIXTURE before = f;
    league.apply_result(f, copy, 4, 0, nullptr, nullptr);
    EXPECT_TRUE(same_fixture(f, before));
    EXPECT_EQ(+(copy.rows[0].overall.played), 1);
    EXPECT_EQ(+((*copy.head_to_head_of(copy.rows[0]))[0].played), 1);
    EXPECT_EQ(+(league.table[0].overall.played), 0);
    EXPECT_EQ(+((*league.table.head_to_head_of(league.table[0]))[0].played), 0);
}

TEST_F(LEAGUE_TABLE_ORDER, a_fixture_of_another_stage_is_refused_and_a_sub_league_takes_any)
{
    TEST_LEAGUE league(0, {0, 1});
    FIXTURE f = played(0, 0, 1, 1, 0);
    f.stage_index = 2;
    // The count is taken just before the call, so earlier reports cannot satisfy the check that
    // the refusal is reported.
    const std::size_t before = reports.error_count();
    EXPECT_EQ(league.process_fixture(f, nullptr), 0);
    EXPECT_GT(reports.error_count(), before);
    const std::uint8_t codes[4] = {1, 2, 3, 0};
    BLOB_LIST list;
    list.add(&f, sizeof f);
    const std::vector<std::int32_t> clubs{0, 1};
    // The same fixture, still carrying stage_index 2, is now accepted. The constructor books the
    // listed games itself: club 0 has its three points for the 1-0 win without a call to
    // process_fixture.
    SUB_LEAGUE sub(clubs, -1, -1, game_state().today, nullptr, 0, 3, 1, codes, -2, &list);
    EXPECT_EQ(+(sub.find_table_row(0)->overall.points), 3);
    EXPECT_EQ(+(sub.table[0].team), 0);
}

TEST_F(LEAGUE_TABLE_ORDER, tie_breaks_cascade_down_to_the_stadium_and_the_club_id)
{
    TEST_LEAGUE league(0, {0, 1, 2, 3});
    // With a season of six games, five played means still in progress and six means finished. The
    // last tie-break depends on that difference.
    league.games_per_team = 6;
    auto set = [&](std::int32_t team, int points, int goals_for, int goals_against, int won, int played) {
        LEAGUE_TABLE_ROW& row = *league.find_table_row(team);
        row.overall.points = static_cast<std::int16_t>(points);
        row.overall.goals_for = static_cast<std::int16_t>(goals_for);
        row.overall.goals_against = static_cast<std::int16_t>(goals_against);
        row.overall.won = static_cast<std::uint8_t>(won);
        row.overall.played = static_cast<std::uint8_t>(played);
    };
    set(0, 9, 5, 5, 2, 5);
    set(1, 9, 5, 5, 3, 5);   // more wins
    set(2, 9, 6, 6, 1, 5);   // more goals
    set(3, 9, 5, 4, 1, 5);   // better difference
    // All four have 9 points. Club 3 leads on a difference of +1; the others have 0, so club 2
    // follows with 6 goals against 5, then club 1 with three wins against two.
    league.sort_table();
    EXPECT_EQ(order(league), (std::vector<std::int32_t>{3, 2, 1, 0}));
    EXPECT_EQ(+(league.table[0].head_to_head_score), 0);
    EXPECT_EQ(+(league.table[3].head_to_head_score), 3);

    // Level on everything: the lower club id first during the season ...
    set(0, 9, 5, 5, 2, 5);
    set(1, 9, 5, 5, 2, 5);
    league.sort_table();
    // Clubs 3 and 2 still hold the first two places, so index 2 shows which of clubs 0 and 1 is
    // ahead.
    EXPECT_EQ(order(league)[2], 0);
    // ... and the higher stadium id once both have finished.
    set(0, 9, 5, 5, 2, 6);
    set(1, 9, 5, 5, 2, 6);
    club(0).stadium = 15;
    league.sort_table();
    EXPECT_EQ(order(league)[2], 0);
    club(0).stadium = 0;
    league.sort_table();
    EXPECT_EQ(order(league)[2], 1);
}

TEST_F(LEAGUE_TABLE_ORDER, the_head_to_head_mini_table_decides_first)
{
    TEST_LEAGUE league(0, {0, 1, 2, 3});
    league.tie_breaks[0] = tie_break_head_to_head;
    league.tie_breaks[1] = tie_break_goal_difference;
    league.tie_breaks[2] = 0;
    league.make_table(league.teams);
    // 0 beats 1, 1 beats 2, 2 draws with 0; 3 loses heavily to 0 and beats 1 and 2.
    FIXTURE results[] = {played(0, 0, 1, 1, 0), played(0, 1, 2, 1, 0), played(0, 2, 0, 0, 0),
                         played(0, 0, 3, 0, 1), played(0, 3, 1, 0, 1), played(0, 2, 3, 5, 0)};
    // Scores are given home club first, so club 3 wins 1-0 at club 0, then loses 0-1 at home to
    // club 1 and 0-5 at club 2. Goal difference is -1 + 0 + 5 = +4 for club 2 and +1 + 0 - 1 = 0
    // for club 0, which puts club 2 ahead.
    for (FIXTURE& f : results) league.process_fixture(f, nullptr);
    // Points: 0 has 4, 1 has 6, 2 has 4, 3 has 3. Level on 4: 0 and 2 drew, so their own meeting is level
    // and goal difference decides (2 has +5, 0 has 0).
    league.sort_table();
    EXPECT_EQ(order(league), (std::vector<std::int32_t>{1, 2, 0, 3}));
    FIXTURE again = played(0, 0, 2, 2, 0);
    league.process_fixture(again, nullptr);  // 0 now 7 points, 1 six: no tie left at the top
    league.sort_table();
    EXPECT_EQ(order(league)[0], 0);
}

TEST_F(LEAGUE_TABLE_ORDER, previous_position_keeps_teams_level_on_points_in_their_order)
{
    TEST_LEAGUE league(0, {5, 2, 8, 1});
    league.tie_breaks[0] = tie_break_previous_position;
    league.make_table(league.teams);
    // One game each keeps this apart from an empty season, which is ordered by club id. The clubs
    // level on 0 points keep the order they were given, 5, 2, 8, where club ids would give 2, 5,
    // 8.
    for (std::size_t i = 0; i < 4; ++i) league.table[i].overall.played = 1;
    league.find_table_row(1)->overall.points = 3;
    league.sort_table();
    EXPECT_EQ(order(league), (std::vector<std::int32_t>{1, 5, 2, 8}));
}

TEST_F(LEAGUE_TABLE_ORDER, an_empty_season_is_in_club_id_order)
{
    TEST_LEAGUE league(0, {7, 3, 9, 1});
    league.sort_table();
    EXPECT_EQ(order(league), (std::vector<std::int32_t>{1, 3, 7, 9}));
}

// Twelve teams, 22 games each: the points given for the teams in table order and all games but `left`.
void fill(TEST_LEAGUE& league, const std::vector<int>& points, int left)
{
    // Points go to rows by their current place, whichever club stands there, and nothing is
    // sorted. Callers therefore pass them in descending order.
    for (std::size_t i = 0; i < points.size(); ++i) {
        LEAGUE_TABLE_ROW& row = league.table[i];
        row.overall.points = static_cast<std::int16_t>(points[i]);
        row.overall.played = static_cast<std::uint8_t>(league.games_per_team - left);
    }
}

TEST_F(LEAGUE_TABLE_ORDER, twelve_team_zones_give_fates_when_they_are_certain)
{
    TEST_LEAGUE league(0, range(0, 10));
    league.team_count = 0;
    std::vector<std::int32_t> twelve = range(0, 10);
    twelve.push_back(10);
    twelve.push_back(11);
    club(10).division = 0;
    club(11).division = 0;
    // Rebuilding with twelve clubs also renews the season length: 11 opponents, home and away,
    // make the 22 games checked below.
    league.make_table(twelve);
    league.promoted_count = 1;
    league.playoff_count = 2;
    league.relegated_count = 2;
    league.league_flags = league_promotes | league_marks_safe;
    ASSERT_EQ(+(league.games_per_team), 22);
    // One game left means 3 points at most. The leader is certain as 50 + 3 is below 60. Second
    // and third may still swap, but both places are in the play-off zone. The eleventh can reach
    // 13, short of the tenth's 25, so both the safe and the relegated places are fixed.
    fill(league, {60, 50, 49, 40, 30, 29, 28, 27, 26, 25, 10, 9}, 1);
    league.settle_positions();
    const std::uint8_t expected[12] = {fate_promoted, fate_play_off, fate_play_off, fate_safe, fate_safe, fate_safe,
                                       fate_safe, fate_safe, fate_safe, fate_safe, fate_relegated, fate_relegated};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(league.table[static_cast<std::size_t>(i)].fate, expected[i]) << "place " << i + 1;
    EXPECT_EQ(+(league.table[0].worst_position), 1);
    // 30 + 3 = 33 does not reach the 40 of fourth place, so fifth is the best. The club on 26 can
    // reach just 29, so it is not counted among those that may pass.
    EXPECT_EQ(+(league.table[4].best_position), 5);
    EXPECT_EQ(+(league.table[4].worst_position), 8);  // 29, 28 and 27 points can still reach 30
}

TEST_F(LEAGUE_TABLE_ORDER, the_champion_is_named_when_its_worst_place_is_first)
{
    TEST_LEAGUE league(0, range(0, 10));
    league.league_flags = league_has_champion;
    fill(league, {40, 30, 29, 28, 27, 26, 25, 24, 23, 22}, 3);
    league.table[0].overall.played = static_cast<std::uint8_t>(league.games_per_team - 3);
    league.settle_positions();
    EXPECT_EQ(+(league.table[0].fate), fate_champion);  // 10 clear with 9 points left
    EXPECT_EQ(+(league.table[1].fate), fate_open);

    // The points and games left are the same, so the lead is just as certain, but without
    // league_has_champion the first place gets no fate.
    TEST_LEAGUE no_title(1, range(10, 10));
    no_title.league_flags = 0;
    fill(no_title, {40, 30, 29, 28, 27, 26, 25, 24, 23, 22}, 3);
    no_title.settle_positions();
    EXPECT_EQ(+(no_title.table[0].fate), fate_open);
}

TEST_F(LEAGUE_TABLE_ORDER, a_pending_tie_play_off_leaves_level_finishers_unsettled)
{
    TEST_LEAGUE league(0, range(0, 4));
    league.league_flags = league_has_champion;
    league.tie_playoff_pending = 1;
    // No games are left, so the two clubs on 10 points are kept apart by nothing but the pending
    // play-off: each may still be first or second. The clubs on 4 and 2 are already fixed.
    fill(league, {10, 10, 4, 2}, 0);
    league.settle_positions();
    EXPECT_EQ(+(league.table[0].best_position), 1);
    EXPECT_EQ(+(league.table[0].worst_position), 2);
    EXPECT_EQ(+(league.table[1].best_position), 1);
    EXPECT_NE(+(league.table[0].fate), fate_champion);
    EXPECT_EQ(+(league.table[2].best_position), +(league.table[2].worst_position));
}

TEST_F(LEAGUE_TABLE_ORDER, level_finishers_stay_unsettled_while_a_side_still_playing_can_join_their_head_to_head)
{
    // Two sides finished on 10 points; the third, one game left, can reach 10 (a mini-table of three may reorder
    // the two under head-to-head) or not.
    const struct {
        std::uint8_t tie_break;
        std::int16_t third_points;
        bool open;
    } cases[] = {{tie_break_head_to_head, 8, true}, {tie_break_head_to_head, 6, false}, {tie_break_goal_difference, 8, false}};
    for (const auto& c : cases) {
        TEST_LEAGUE league(0, range(0, 4));
        league.tie_breaks[0] = c.tie_break;
        league.tie_breaks[1] = 0;
        fill(league, {10, 10, c.third_points, 2}, 0);
        // fill gave every club a full season; this hands the third club its one remaining game
        // back.
        league.table[2].overall.played = static_cast<std::uint8_t>(league.games_per_team - 1);
        league.settle_positions();
        SCOPED_TRACE(testing::Message() << "tie break " << +c.tie_break << ", third on " << c.third_points);
        EXPECT_EQ(+(league.table[1].best_position), c.open ? 1 : 2);
        // With 8 points the third club can reach 11. Under head-to-head the first may then drop
        // behind both others, to third; under goal difference the order of the two finishers is
        // settled, so it can lose one place only. With 6 points the third club stops at 9 and the
        // first stays first.
        EXPECT_EQ(+(league.table[0].worst_position), c.open ? 3 : c.third_points + 3 >= 10 ? 2 : 1);
    }
}

// Captures the places that predict_team_outcome hands to record_team_outcome, so a test can read
// them. Only the latest call is kept.
class RECORDING_LEAGUE : public TEST_LEAGUE {
public:
    using TEST_LEAGUE::TEST_LEAGUE;
    void record_team_outcome(CLUB*, int, std::uint8_t expected, std::uint8_t best, std::uint8_t worst) override
    {
        codes = {expected, best, worst};
    }
    std::array<std::uint8_t, 3> codes{};
};

TEST_F(LEAGUE_TABLE_ORDER, early_predictions_follow_reputation)
{
    RECORDING_LEAGUE league(0, range(0, 10));
    // After one game the least reputed club leads; early in the season its prediction is still by reputation.
    league.find_table_row(9)->overall.points = 3;
    for (LEAGUE_TABLE_ROW& row : league.table.rows) row.overall.played = 1;
    EXPECT_EQ(league.predict_team_outcome(&club(9)), 1);
    // Although club 9 is the only one with points, it is expected in the lower half of the ten.
    // The expected place must also lie between the best and the worst.
    EXPECT_GT(league.codes[0], 5);
    EXPECT_LE(league.codes[1], league.codes[0]);
    EXPECT_GE(league.codes[2], league.codes[0]);
    // Late in the season the points won count: the leader is expected first.
    for (LEAGUE_TABLE_ROW& row : league.table.rows) row.overall.played = 15;
    league.find_table_row(9)->overall.points = 40;
    EXPECT_EQ(league.predict_team_outcome(&club(9)), 1);
    EXPECT_EQ(league.codes[0], 1);
    EXPECT_EQ(league.predict_team_outcome(&club(15)), 0);  // not in the league
}

}  // namespace
}  // namespace league_test
