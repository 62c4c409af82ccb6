// Statistic types: values, qualifying rules, texts, top lists and position classes.
#include <gtest/gtest.h>

#include <string>

#include "code/comp/comp_stats.h"
#include "tests/comp/league_world.h"

namespace league_test {
namespace {

// Gives each test an empty set of statistics for a league of clubs 0 to 9, with helpers that add
// lines for teams and players.
class STAT_VALUES : public LEAGUE_WORLD {
protected:
    void SetUp() override
    {
        // The base world must be set up first, then the league, because the statistics are built
        // on a pointer to it.
        LEAGUE_WORLD::SetUp();
        league = std::make_unique<TEST_LEAGUE>(0, range(0, 10));
        stats = std::make_unique<COMP_STATS>(league.get());
    }
    // Finds the club's line or adds one, so a test may call it again for the same club; only the
    // number of games is set.
    COMP_TEAM_STATS& team(std::int32_t club_id, int games)
    {
        COMP_TEAM_STATS* t = stats->find_team_stats(club_id);
        if (!t) t = stats->add_team_stats(club_id);
        t->games = static_cast<std::uint8_t>(games);
        return *t;
    }
    // The one id serves as both player id and staff id. The reference points into the list of
    // players, which can move when another is added, so the tests finish with one line before
    // asking for the next.
    COMP_PLAYER_STATS& player(std::int32_t id, std::int32_t club_id)
    {
        COMP_PLAYER_STATS* p = stats->add_player_stats(id, id);
        p->club_id = club_id;
        return *p;
    }
    std::string player_text(const COMP_PLAYER_STATS& p, int type)
    {
        char text[64];
        EXPECT_EQ(stats->format_player_stat(&p, type, text, sizeof text, 0), 1);
        return text;
    }
    // Declared before the statistics, so it is destroyed after them and their pointer to the
    // league stays valid.
    std::unique_ptr<TEST_LEAGUE> league;
    std::unique_ptr<COMP_STATS> stats;
};

TEST_F(STAT_VALUES, away_games_only_and_the_form_letters)
{
    // Three games are counted but none as an away game, so type 2 shows only dashes and has the
    // value 0.
    COMP_TEAM_STATS& t = team(0, 3);
    t.form[0] = -3;  // newest: a defeat
    t.form[1] = 1;   // a goalless draw
    t.form[2] = 3;   // oldest: a win
    char text[64];
    ASSERT_EQ(COMP_STATS::format_team_stat(&t, 2, text, sizeof text, 0), 1);
    EXPECT_STREQ(text, "----");
    EXPECT_EQ(COMP_STATS::get_team_stat_value(&t, 2), 0.0);
    ASSERT_EQ(COMP_STATS::format_team_stat(&t, 3, text, sizeof text, 0), 1);
    // The codes are stored newest first but written oldest first, so 3, 1, -3 read from the back
    // give WDL. The value 1.0 equals their sum.
    EXPECT_STREQ(text, "WDL");
    EXPECT_EQ(COMP_STATS::get_team_stat_value(&t, 3), 1.0);
    // A buffer of 50 is refused even though three letters would fit, and so is type 18 for a team;
    // each returns 0 and reports an error.
    EXPECT_EQ(COMP_STATS::format_team_stat(&t, 3, text, 50, 0), 0);
    EXPECT_EQ(COMP_STATS::format_team_stat(&t, 18, text, sizeof text, 0), 0);
    EXPECT_EQ(reports.error_count(), 2u);
}

TEST_F(STAT_VALUES, qualifying_rules_of_passing_and_shooting)
{
    // Clubs 0 and 1 get different numbers of games because the passing cases belong to the first
    // and the shooting cases to the second.
    team(0, 1);
    team(1, 5);
    COMP_PLAYER_STATS& short_time = player(10, 0);
    short_time.minutes = 34;
    short_time.passes = 400;
    short_time.passes_completed = 300;
    // 300 of 400 passes would be 75%, but 34 minutes are too few to qualify, so dashes appear
    // instead of a figure.
    EXPECT_EQ(player_text(short_time, 13), "---");

    struct PASSES {
        int passes;
        // 15 of 21 passes is 71.4%, shown as 71%. With 20 passes the same player no longer
        // qualifies, so the limit lies between the two.
        const char* text;
    } passing[] = {{21, "71%"}, {20, "---"}};
    for (const PASSES& c : passing) {
        COMP_PLAYER_STATS& p = player(11 + c.passes, 0);
        p.minutes = 80;
        p.passes = static_cast<std::int16_t>(c.passes);
        p.passes_completed = 15;
        EXPECT_EQ(player_text(p, 13), c.text) << c.passes;
    }
    struct SHOTS {
        int minutes;
        // 3 of 5 shots on target is 60%. 225 minutes are 45 for each shot and still qualify; 230
        // are 46 and do not.
        const char* text;
    } shooting[] = {{225, "60%"}, {230, "---"}};
    for (const SHOTS& c : shooting) {
        COMP_PLAYER_STATS& p = player(40 + c.minutes, 1);
        p.minutes = c.minutes;
        p.shots = 5;
        p.shots_on_target = 3;
        EXPECT_EQ(player_text(p, 16), c.text) << c.minutes;
    }
}

TEST_F(STAT_VALUES, top_lists_keep_only_values_and_the_conceded_rate_runs_upwards)
{
    team(0, 10);
    for (int i = 0; i < 12; ++i) {
        COMP_PLAYER_STATS& p = player(100 + i, 0);
        p.appearances = 10;
        // Players 100 to 106 score 1 to 7 goals and the other five none, so a list of up to ten
        // holds only seven.
        p.goals = static_cast<std::uint8_t>(i < 7 ? i + 1 : 0);
        // Four players get 0 and drop out, leaving eight. All have 10 appearances, so the order of
        // the rates is the order of the totals, starting with the 1 of player 111.
        p.conceded = static_cast<std::uint8_t>(i % 3 == 0 ? 0 : 12 - i);
    }
    const std::vector<COMP_PLAYER_STATS> scorers = stats->get_top_players(2, 10, -1);
    ASSERT_EQ(scorers.size(), 7u);
    EXPECT_EQ(+scorers[0].goals, 7);
    const std::vector<COMP_PLAYER_STATS> keepers = stats->get_top_players(18, -1, -1);
    ASSERT_EQ(keepers.size(), 8u);
    EXPECT_EQ(+keepers[0].conceded, 1);
    for (std::size_t i = 1; i < keepers.size(); ++i) EXPECT_LE(+keepers[i - 1].conceded, +keepers[i].conceded);

    team(1, 3).goals = 4;
    team(2, 3).goals = 0;
    // Club 0 has played ten games but has no goals, and club 2 has none either, so only club 1 is
    // listed.
    const std::vector<COMP_TEAM_STATS> teams = stats->get_top_teams(10, -1);
    ASSERT_EQ(teams.size(), 1u);
    EXPECT_EQ(+teams[0].club_id, 1);
    EXPECT_EQ(stats->get_top_teams(3, 2).size(), 2u);  // form lists keep teams without a value
}

TEST_F(STAT_VALUES, a_natural_defender_and_midfielder_is_judged_by_his_ratings)
{
    // Ratings not set here start at 0, so the goalkeeper rating plays no part until it is raised
    // below.
    PLAYER p{};
    p.defender_rating = 20;
    p.midfielder_rating = 20;
    p.defensive_midfielder_rating = 1;
    p.attacking_midfielder_rating = 1;
    p.striker_rating = 5;
    EXPECT_EQ(get_player_position_class(&p), 4);  // 22 < 30
    p.defensive_midfielder_rating = 10;
    EXPECT_EQ(get_player_position_class(&p), 16);  // 31: a midfielder who is no striker
    // The goalkeeper rating decides first: the class becomes 1 although the defender and
    // midfielder ratings are still 20.
    p.goalkeeper_rating = 20;
    EXPECT_EQ(get_player_position_class(&p), 1);
}

}  // namespace
}  // namespace league_test
