// The Japanese chain: settings, the points rule, the two stage tables, the double winner, the final between
// two stage winners and two scripted seasons.
#include <gtest/gtest.h>

#include "code/comp/comp_schedule.h"
#include "code/comp/cup_entrant.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/japan.h"
#include "tests/comp/family_world.h"

namespace league_test {
namespace {

constexpr std::int32_t j1_id = 0, j2_id = 1;

// Clubs 0-15 (or one more) first division, then twelve in the second.
class JAP_LEAGUES : public NATION_WORLD {
protected:
    void SetUp() override { make(16); }
    // A test may call this again to get a different world, so the leagues of the previous one are
    // dropped before the tables under them are rebuilt. The league objects are made after
    // finish_world and the date, and are then registered under their competition ids; the fixture
    // keeps ownership.
    void make(int first_clubs)
    {
        j2.reset();
        j1.reset();
        const NATION_COMP comps[] = {{j1_id, "Japanese J-League 1"}, {j2_id, "Japanese J-League 2"}};
        const CLUB_BLOCK blocks[] = {{j1_id, first_clubs}, {j2_id, 12}};
        make_nation_world("Japan", comps, blocks);
        JAPANESE_J_LEAGUE_1 = j1_id;
        JAPANESE_J_LEAGUE_2 = j2_id;
        finish_world();
        set_today(1, 1, 2001);
        j1 = std::make_unique<JAP_J1>(*find_division_row("jap_j1"), 2001, database_tables().comps.get(j1_id));
        j2 = make_division("jap_j2", 2001, database_tables().comps.get(j2_id));
        set_comp_object(j1_id, j1.get());
        set_comp_object(j2_id, j2.get());
    }
    // The lower id wins, except that club 15 wins every game of the second half of the season.
    static void halves(FIXTURE& f)
    {
        lower_id_wins(f);
        // The swap happens just where club 15 is about to lose: "15 is at home" and "the home side
        // won" must disagree. With club 3 at home to 15, the lower id has won, so the goals are
        // exchanged and 15 wins away. Stage index -1 limits this to the league's own games, which
        // leaves the final to the lower id.
        if (f.stage_index == -1 && f.round_key > JAP_J1::last_first_stage_day && f.comp_id == j1_id &&
            (f.home_id == 15 || f.away_id == 15) && (f.home_id == 15) != (f.home_goals > f.away_goals))
            std::swap(f.home_goals, f.away_goals);
    }
    void next_season()
    {
        // The calendar and the fixture manager of the coming year must be in place before the
        // league starts its season. The year is taken from j1 before start_new_season moves it on.
        reset_fixture_calendar();
        create_fixture_manager(static_cast<std::int16_t>(j1->season_year + 1));
        set_today(1, 1, static_cast<std::uint16_t>(j1->season_year + 1));
        j1->start_new_season();
    }
    std::unique_ptr<JAP_J1> j1;
    std::unique_ptr<TABLE_LEAGUE> j2;
};

TEST_F(JAP_LEAGUES, builds_both_divisions_with_their_settings)
{
    // Sixteen clubs meeting home and away give 30 match days. Three stages are planned from the
    // outset, the third being the final, and last_stage is -1 while no stage has begun.
    EXPECT_EQ(+j1->team_count, 16);
    EXPECT_EQ(+j1->match_day_count, 30);
    EXPECT_EQ(+j1->prize_fund, 13600000);
    EXPECT_EQ(+j1->importance, 15);
    EXPECT_EQ(+j1->league_flags, 8);
    EXPECT_EQ(+j1->stage_count, 3);
    EXPECT_EQ(+j1->last_stage, -1);
    EXPECT_EQ(+j2->team_count, 12);
    EXPECT_EQ(+j2->match_day_count, 44);
    // Twelve clubs form 12 * 11 / 2 = 66 pairs, and each pair meets four times: 264 games, six on
    // each of the 44 match days.
    EXPECT_EQ(fixtures_of(j2_id).size(), 66u * 4);
    EXPECT_EQ(+j2->promoted_count, 2);
    COMP_SCHEDULE final_round;
    ASSERT_TRUE(j1->create_schedule(2, final_round));
    EXPECT_EQ(+final_round.rounds[0].round_code, 150);
    EXPECT_EQ(+final_round.rounds[0].days_to_replay, 4);
    // Months count from zero, so month 11 puts the final on 1 December.
    EXPECT_EQ(DATE::DATE_from_day_of_year(final_round.rounds[0].match_day, 2001), DATE::DATE_from_dmy(1, 11, 2001));
    EXPECT_FALSE(j1->create_schedule(0, final_round));
    for (std::int16_t season = 1999; season <= 2030; ++season)
        for (LEAGUE* league : {static_cast<LEAGUE*>(j1.get()), static_cast<LEAGUE*>(j2.get())}) {
            // The season year is changed on the live league just to ask for another year's
            // schedule, and put back so that later checks see the league in its real season.
            const std::int16_t kept = league->season_year;
            league->season_year = season;
            COMP_SCHEDULE schedule;
            ASSERT_TRUE(league->create_schedule(-1, schedule));
            EXPECT_FALSE(shares_a_day(schedule.match_days, season)) << season;
            league->season_year = kept;
        }
    EXPECT_EQ(reports.error_count(), 0u);
    // A seventeenth club of the first division loses its division.
    make(17);
    EXPECT_EQ(+club(16).division, -1);
    EXPECT_EQ(+j1->team_count, 16);
}

TEST_F(JAP_LEAGUES, a_result_scores_three_one_or_nothing_and_two_for_an_extra_time_win_only_when_it_counts)
{
    FIXTURE f{};
    f.home_id = 0;
    f.away_id = 1;
    // Goals, extra time goals and shootout goals for each side, the rules, then the points
    // expected. A 1-1 draw won 1-0 in extra time is worth 1-1 under rules 0 but 2-0 under rules 2;
    // a 4-3 shootout under rules 1 gives 1-0.
    const struct {
        int h, a, eh, ea, ph, pa;
        std::int16_t rules;
        int home_points, away_points;
    } cases[] = {
        {2, 1, 0, 0, 0, 0, 0, 3, 0}, {1, 1, 0, 0, 0, 0, 0, 1, 1}, {1, 1, 1, 0, 0, 0, 0, 1, 1},
        {1, 1, 1, 0, 0, 0, 2, 2, 0}, {1, 1, 0, 0, 4, 3, 1, 1, 0}, {1, 1, 0, 0, 3, 3, 32, 1, 1},
    };
    for (const auto& c : cases) {
        f.home_goals = static_cast<std::uint8_t>(c.h);
        f.away_goals = static_cast<std::uint8_t>(c.a);
        f.home_goals_extra = static_cast<std::uint8_t>(c.eh);
        f.away_goals_extra = static_cast<std::uint8_t>(c.ea);
        f.home_shootout = static_cast<std::uint8_t>(c.ph);
        f.away_shootout = static_cast<std::uint8_t>(c.pa);
        j1->points_rules = c.rules;
        EXPECT_EQ(+j1->points_for_result(0, f), c.home_points);
        EXPECT_EQ(+j1->points_for_result(1, f), c.away_points);
    }
    j1->points_rules = 0;
}

TEST_F(JAP_LEAGUES, a_club_that_wins_both_stages_is_champion_without_a_final)
{
    ASSERT_TRUE(play_chain(*j1, 400));
    EXPECT_EQ(reports.error_count(), 0u);
    ASSERT_NE(j1->league_stage(0), nullptr);
    ASSERT_NE(j1->league_stage(1), nullptr);
    // Match days 0-14 went to the first stage, 15-29 to the second.
    for (int s = 0; s < 2; ++s)
        for (const LEAGUE_TABLE_ROW& row : j1->league_stage(s)->table.rows) EXPECT_EQ(+row.overall.played, 15) << s;
    // The plan began with three stages; with club 0 on top of both, the count drops to two and no
    // final object exists.
    EXPECT_EQ(+j1->stage_count, 2);
    EXPECT_EQ(j1->get_stage(2), nullptr);
    EXPECT_EQ(+j1->find_table_row(0)->fate, fate_champion);
    EXPECT_EQ(+j1->league_stage(1)->find_table_row(0)->fate, fate_champion);
    EXPECT_EQ(+j1->find_table_row(14)->fate, fate_relegated);
    EXPECT_EQ(+j1->find_table_row(15)->fate, fate_relegated);
}

TEST_F(JAP_LEAGUES, two_stage_winners_meet_in_the_final_and_two_seasons_exchange_two_clubs)
{
    ASSERT_TRUE(play_chain_with(*j1, halves, 400));
    EXPECT_EQ(reports.error_count(), 0u);
    EXPECT_EQ(+j1->stage_count, 3);
    ASSERT_NE(j1->get_stage(2), nullptr);
    std::span<const CUP_ENTRANT> finalists = j1->get_stage(2)->cup_entrants();
    ASSERT_EQ(finalists.size(), 2u);
    // The finalists stand in stage order: club 0 took the first stage, club 15 the second. The
    // final follows the lower id again, so club 0 is champion.
    EXPECT_EQ(+finalists[0].team, 0);
    EXPECT_EQ(+finalists[1].team, 15);
    EXPECT_EQ(+j1->find_table_row(0)->fate, fate_champion);
    // Club 15's wins in the second half make the bottom two depend on the whole table, so they are
    // read from the fates, and before next_season moves the clubs.
    std::vector<std::int32_t> down;
    for (const LEAGUE_TABLE_ROW& row : j1->table.rows)
        if (row.fate == fate_relegated) down.push_back(+row.team);
    EXPECT_EQ(down.size(), 2u);
    next_season();
    EXPECT_EQ(reports.error_count(), 0u);
    for (std::int32_t c : down) EXPECT_EQ(+club(c).division, j2_id) << c;
    EXPECT_EQ(+club(16).division, j1_id);
    EXPECT_EQ(+club(17).division, j1_id);
    EXPECT_EQ(clubs_in(j1_id).size(), 16u);
    EXPECT_EQ(clubs_in(j2_id).size(), 12u);
    EXPECT_EQ(+j1->last_stage, -1);
    ASSERT_TRUE(play_chain(*j1, 400));
    next_season();
    EXPECT_EQ(reports.error_count(), 0u);
    EXPECT_EQ(clubs_in(j1_id).size(), 16u);
    EXPECT_EQ(clubs_in(j2_id).size(), 12u);
    // next_season starts j1 alone, yet after two calls j2 has gone from 2001 to 2003 as well: the
    // top division takes the one below along.
    EXPECT_EQ(+j2->season_year, 2003);
}

}  // namespace
}  // namespace league_test
