/*
 * Grades league matches between two clubs through is_crucial_league_match and checks the weighting
 * in crucial_match_rating by itself. A test shapes the one registered league, writes a statistics
 * line for both clubs and then asks for the grade, in that order, because the grade is read from
 * the league and its lines. The expected grade is 1 in the title cases, 3 in the promotion and
 * play-off cases, and 0 where the match is not crucial.
 */
#include <gtest/gtest.h>

#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"
#include "code/comp/crucial_match.h"
#include "code/comp/cup.h"
#include "code/comp/league.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "tests/support/test_world.h"

namespace {

// One team's line: games, ranking position, current, best and worst position.
struct LINE {
    int games;
    int ranking;
    int current;
    int best;
    int worst;
};

class CRUCIAL_MATCH : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::make_test_world();
        reset_comp_objects(20);
        league.stats = &stats;
        set_comp_object(0, &league);
        for (std::int32_t c : {0, 1, 2}) database_tables().clubs.get(c)->division = 0;
        database_tables().clubs.get(4)->division = 1;
    }
    void TearDown() override
    {
        // The object table holds a plain pointer to the league member, so it is emptied here,
        // before the fixture and its league are destroyed.
        reset_comp_objects(0);
        database_tables().reset();
        reset_game_state();
    }
    void shape(int teams, int promoted, int playoff)
    {
        league.team_count = static_cast<std::int16_t>(teams);
        league.promoted_count = static_cast<std::uint8_t>(promoted);
        league.playoff_count = static_cast<std::uint8_t>(playoff);
    }
    void line(std::int32_t club, LINE l)
    {
        // A line the club already has is reused, so a table of cases overwrites the same two
        // lines.
        COMP_TEAM_STATS* team = stats.find_team_stats(club);
        if (!team) team = stats.add_team_stats(club);
        team->games = static_cast<std::uint8_t>(l.games);
        team->position = static_cast<std::uint8_t>(l.ranking);
        team->outcome[0] = static_cast<std::uint8_t>(l.current);
        team->outcome[1] = static_cast<std::uint8_t>(l.best);
        team->outcome[2] = static_cast<std::uint8_t>(l.worst);
    }
    int crucial(std::int32_t a, std::int32_t b)
    {
        const CLUB* first = database_tables().clubs.get(a);
        const CLUB* second = database_tables().clubs.get(b);
        // Both argument orders are asked, so each use of this helper also checks that the grade
        // does not depend on which club comes first.
        const int forward = is_crucial_league_match(first, second);
        EXPECT_EQ(forward, is_crucial_league_match(second, first));
        return forward;
    }

    LEAGUE league;
    COMP_STATS stats{&league};
};

TEST_F(CRUCIAL_MATCH, the_races_of_the_examples)
{
    struct CASE {
        const char* what;
        int teams, promoted, playoff;
        LINE a, b;
        int expected;
    };
    // Two rows change one value of the play-off race and lose its 3: play-off places from 4 to 0,
    // and a's best position from 5 to 11, which lies beyond the 2 + 4 = 6 places.
    const CASE cases[] = {
        {"title race before the first game", 20, 0, 0, {0, 2, 3, 1, 20}, {0, 5, 6, 1, 20}, 1},
        {"ranked 7th is above a third of the table", 20, 0, 0, {0, 7, 3, 1, 20}, {0, 5, 6, 1, 20}, 0},
        {"5 places apart in 18 teams", 18, 0, 0, {30, 1, 1, 1, 1}, {30, 1, 6, 1, 1}, 0},
        {"4 places apart in 18 teams", 18, 0, 0, {0, 2, 1, 1, 18}, {0, 3, 5, 1, 18}, 1},
        {"the play-off race after 30 games", 24, 2, 4, {30, 10, 8, 5, 13}, {30, 9, 11, 6, 14}, 3},
        {"no play-off places", 24, 2, 0, {30, 10, 8, 5, 13}, {30, 9, 11, 6, 14}, 0},
        {"one can no longer catch the other", 24, 2, 4, {30, 10, 8, 11, 13}, {30, 9, 11, 6, 14}, 0},
        {"the promotion race", 24, 2, 4, {30, 2, 2, 1, 4}, {30, 3, 4, 1, 5}, 3},
        {"a promoting league is not tested for the title", 20, 2, 0, {0, 7, 7, 1, 20}, {0, 8, 8, 1, 20}, 0},
    };
    for (const CASE& c : cases) {
        shape(c.teams, c.promoted, c.playoff);
        line(1, c.a);
        line(2, c.b);
        EXPECT_EQ(crucial(1, 2), c.expected) << c.what;
    }
}

TEST_F(CRUCIAL_MATCH, clubs_outside_one_plain_league_are_never_rivals)
{
    shape(20, 0, 0);
    line(1, {0, 2, 3, 1, 20});
    line(2, {0, 5, 6, 1, 20});
    line(4, {0, 5, 6, 1, 20});
    // The baseline must be 1, or the zeros below would prove nothing. Each change is undone before
    // the next, so a zero has one cause.
    ASSERT_EQ(crucial(1, 2), 1);
    EXPECT_EQ(crucial(1, 4), 0);  // different divisions
    EXPECT_EQ(crucial(1, 0), 0);  // no statistics line
    EXPECT_EQ(is_crucial_league_match(database_tables().clubs.get(1), nullptr), 0);
    database_tables().clubs.get(2)->division = no_link;
    EXPECT_EQ(crucial(1, 2), 0);
    database_tables().clubs.get(2)->division = 0;

    RESERVE = 0;
    EXPECT_EQ(crucial(1, 2), 0);
    RESERVE = -1;
    league.last_stage = 0;
    EXPECT_EQ(crucial(1, 2), 0);
    league.last_stage = -1;
    league.kind = comp_kind_cup;
    EXPECT_EQ(crucial(1, 2), 0);
    league.kind = comp_kind_league;
    league.stats = nullptr;
    EXPECT_EQ(crucial(1, 2), 0);
    league.stats = &stats;
    EXPECT_EQ(crucial(1, 2), 1);
}

TEST_F(CRUCIAL_MATCH, the_weights_turn_at_25_games)
{
    // Only the ranking counts: its weight over the sum of the weights.
    const double at_24 = crucial_match_rating(24, 1, 0, 0, 0);
    const double x24 = 1.118847539015606;
    // Best and worst weigh 0.48 each and the current position 0.96, which is 24/25 of the 0.5 and
    // 1 they reach at 25 games.
    EXPECT_DOUBLE_EQ(at_24, x24 / (2 * 0.48 + x24 + 0.96));
    EXPECT_DOUBLE_EQ(crucial_match_rating(25, 1, 0, 0, 0), 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(crucial_match_rating(0, 7, 1, 1, 20), 7.0);
    // After 25 games the weights stay put: worst 5 and best 1 count half, so (2.5 + 2 + 4 + 0.5) /
    // 3 gives 3.
    EXPECT_DOUBLE_EQ(crucial_match_rating(40, 2, 4, 1, 5), (2.5 + 2 + 4 + 0.5) / 3.0);
}

}  // namespace
