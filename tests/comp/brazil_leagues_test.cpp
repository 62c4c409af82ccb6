// The Brazilian leagues: the state championships' knock-out and periods, the third division's groups and
// seeding, the nation's season-change steps and two scripted seasons of the whole nation.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "code/comp/comp_util.h"
#include "code/comp/cup_stage.h"
#include "code/comp/league_stage.h"
#include "code/finance/finance.h"
#include "code/finance/finance_provider.h"
#include "code/services/competitions.h"
#include "code/services/manager_jobs.h"
#include "code/services/service_slot.h"
#include "tests/comp/brazil_world.h"

namespace league_test {
namespace {

class BRAZIL_LEAGUES : public BRAZIL_WORLD {
protected:
    // Orders a table by points: the clubs in table order get 100, 99, ...
    static void order_by_points(LEAGUE& league)
    {
        int points = 100;
        for (LEAGUE_TABLE_ROW& row : league.table.rows) row.overall.points = static_cast<std::int16_t>(points--);
        league.sort_table();
    }
    static std::vector<std::int32_t> table_teams(const LEAGUE& league)
    {
        std::vector<std::int32_t> out;
        for (const LEAGUE_TABLE_ROW& row : league.table.rows) out.push_back(+row.team);
        return out;
    }
};

TEST_F(BRAZIL_LEAGUES, every_league_builds_at_its_count)
{
    build_leagues();
    EXPECT_EQ(+first->team_count, 28);
    EXPECT_EQ(+second->team_count, 28);
    EXPECT_EQ(+first->match_day_count, 27);
    EXPECT_EQ(+third->team_count, 7);
    EXPECT_EQ(+third->last_stage, 6);
    EXPECT_EQ(+third->round_code, 1055);
    std::set<std::int32_t> drawn;
    for (int s = -1; s <= 6; ++s)
        for (std::int32_t team : table_teams(s == -1 ? *third : *third->league_stage(s))) drawn.insert(team);
    EXPECT_EQ(drawn.size(), 56u);
    EXPECT_TRUE(third->working_list.empty());
    for (int r = 0; r < 12; ++r) {
        EXPECT_EQ(+states[r]->team_count, state_counts[r]) << r;
        EXPECT_EQ(+states[r]->match_day_count, states[r]->row().match_days()) << r;
        EXPECT_EQ(+states[r]->ruling_body, 7) << r;
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

struct KNOCKOUT_CASE {
    int region;
    std::vector<int> positions;  // 1-based first-phase places in entrant order
};

TEST_F(BRAZIL_LEAGUES, knockout_pairs_the_first_phase_places)
{
    build_leagues();
    const KNOCKOUT_CASE cases[] = {{0, {1, 4, 2, 3}}, {11, {1, 4, 2, 3}}, {1, {1, 8, 3, 6, 7, 2, 5, 4}},
                                   {3, {1, 8, 3, 6, 7, 2, 5, 4}}};
    for (const KNOCKOUT_CASE& c : cases) {
        BRA_STATE_LEAGUE& league = *states[c.region];
        order_by_points(league);
        std::vector<std::int8_t> seeds;
        const std::vector<std::int32_t> clubs = league.knockout_entrants(seeds);
        ASSERT_EQ(clubs.size(), c.positions.size()) << c.region;
        for (std::size_t i = 0; i < clubs.size(); ++i) {
            EXPECT_EQ(clubs[i], +league.table[static_cast<std::size_t>(c.positions[i] - 1)].team) << c.region << " " << i;
            EXPECT_EQ(seeds[i], c.positions[i] - 1) << c.region << " " << i;
        }
        ASSERT_TRUE(league.create_knockout_stage()) << c.region;
        const auto* stage = dynamic_cast<const CUP_STAGE*>(league.stages[0].get());
        ASSERT_NE(stage, nullptr);
        // Not drawn: the first round's ties take the entrants two by two (1 v 4 and 2 v 3; or 1-8, 3-6, 7-2, 5-4).
        for (std::size_t t = 0; t < clubs.size() / 2; ++t) {
            const CUP_TIE tie = stage->tie_table[0][t];
            const std::set<std::int32_t> sides = {stage->entrants[static_cast<std::size_t>(tie.home_entrant)].team,
                                                  stage->entrants[static_cast<std::size_t>(tie.away_entrant)].team};
            EXPECT_EQ(sides, (std::set<std::int32_t>{clubs[2 * t], clubs[2 * t + 1]})) << c.region << " tie " << t;
        }
        EXPECT_EQ(+league.last_stage, 0);
    }
}

TEST_F(BRAZIL_LEAGUES, qualifiers_level_on_points_are_split_by_wins)
{
    build_leagues();
    BRA_STATE_LEAGUE& league = *states[0];
    order_by_points(league);
    // The second and third level on points: the club with more wins is second.
    LEAGUE_TABLE_ROW& b = league.table[1];
    LEAGUE_TABLE_ROW& c = league.table[2];
    const std::int32_t more_wins = c.team;
    b.overall.points = c.overall.points = 99;
    b.overall.won = 2;
    b.overall.played = 8;
    c.overall.won = 3;
    c.overall.played = 8;
    league.sort_table();
    std::vector<std::int8_t> seeds;
    const std::vector<std::int32_t> clubs = league.knockout_entrants(seeds);
    EXPECT_EQ(clubs[2], more_wins);  // entrant 3 is the second place, 2 v 3
}

TEST_F(BRAZIL_LEAGUES, periods_split_the_results_by_match_day)
{
    build_leagues();
    BRA_STATE_LEAGUE& rio = *states[9];
    const std::int32_t comp = bra_state_comp + 9;
    const std::int32_t a = rio.table[0].team, b = rio.table[1].team;
    // A second-period result first: both period tables are made, in order.
    FIXTURE late = played(comp, a, b, 1, 0);
    late.round_key = 11;
    rio.process_fixture(late, nullptr);
    ASSERT_EQ(+rio.last_stage, 1);
    EXPECT_EQ(+late.stage_index, -1);
    FIXTURE early = played(comp, b, a, 2, 2);
    early.round_key = 10;
    rio.process_fixture(early, nullptr);
    const LEAGUE* p1 = rio.league_stage(0);
    const LEAGUE* p2 = rio.league_stage(1);
    EXPECT_EQ(+p1->round_code, 1081);
    EXPECT_EQ(+p2->round_code, 1082);
    EXPECT_EQ(+p1->games_per_team, 11);
    EXPECT_EQ(+rio.find_table_row(a)->overall.played, 2);
    EXPECT_EQ(+rio.find_table_row(a)->overall.points, 4);
    EXPECT_EQ(+rio.league_stage(0)->find_table_row(a)->overall.points, 1);
    EXPECT_EQ(+rio.league_stage(1)->find_table_row(a)->overall.points, 3);
    EXPECT_EQ(+rio.league_stage(1)->find_table_row(a)->overall.played, 1);
    // A fixture of a stage is the stage's alone.
    FIXTURE staged = played(comp, a, b, 5, 0);
    staged.stage_index = 0;
    rio.process_fixture(staged, nullptr);
    EXPECT_EQ(+rio.find_table_row(a)->overall.played, 2);
}

TEST_F(BRAZIL_LEAGUES, a_double_winner_is_champion_without_a_final)
{
    build_leagues();
    BRA_STATE_LEAGUE& minas = *states[4];
    auto& periods = static_cast<BRA_PERIOD_LEAGUE&>(minas);
    ASSERT_TRUE(periods.create_period_stage(0));
    ASSERT_TRUE(periods.create_period_stage(1));
    const std::int32_t winner = minas.table[3].team;
    for (int p = 0; p < 2; ++p) {
        LEAGUE* t = minas.league_stage(p);
        t->find_table_row(winner)->overall.points = 30;
        t->sort_table();
    }
    order_by_points(minas);
    minas.next_stage();
    EXPECT_EQ(+minas.last_stage, 1);
    EXPECT_EQ(+minas.stage_count, 2);
    EXPECT_EQ(+minas.find_table_row(winner)->fate, fate_champion);
    EXPECT_EQ(+minas.league_stage(0)->find_table_row(winner)->fate, fate_champion);
    EXPECT_EQ(+minas.league_stage(1)->find_table_row(winner)->fate, fate_champion);
    ASSERT_NE(create_finance(), nullptr);
    const FINANCE_PROVIDER finances;
    SCOPED_SERVICE<FINANCE_SERVICES> finance_slot(&finances);
    const std::int32_t top = minas.table[0].team, runner_up = minas.table[1].team;
    const auto prizes = [](std::int32_t team) { return +(get_finance()->get_record(team)->this_year.prize_money); };
    const std::int32_t top_before = prizes(top), runner_up_before = prizes(runner_up);
    minas.record_winners();
    // The past winners are the season table's first three; its first two take the final's prizes.
    const CLUB* champion = get_comp_history_team(minas.record, 0);
    ASSERT_NE(champion, nullptr);
    EXPECT_EQ(+champion->id, top);
    EXPECT_EQ(prizes(top) - top_before, 350000);
    EXPECT_EQ(prizes(runner_up) - runner_up_before, 100000);
    destroy_finance();
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(BRAZIL_LEAGUES, different_period_winners_meet_in_a_final)
{
    build_leagues();
    auto& rio = static_cast<BRA_PERIOD_LEAGUE&>(*states[9]);
    ASSERT_TRUE(rio.create_period_stage(0));
    ASSERT_TRUE(rio.create_period_stage(1));
    order_by_points(*rio.league_stage(0));
    LEAGUE& second_period = *rio.league_stage(1);
    second_period.table[5].overall.points = 50;
    second_period.sort_table();
    rio.next_stage();
    ASSERT_EQ(+rio.last_stage, 2);
    const auto* final_stage = dynamic_cast<const CUP_STAGE*>(rio.stages[2].get());
    ASSERT_NE(final_stage, nullptr);
    EXPECT_EQ(+final_stage->entrants[0].team, +rio.league_stage(0)->table[0].team);
    EXPECT_EQ(+final_stage->entrants[1].team, +second_period.table[0].team);
    EXPECT_EQ(+final_stage->round_table[0].winner_prize, 675000);
    EXPECT_EQ(+final_stage->round_table[0].loser_prize, 250000);
}

TEST_F(BRAZIL_LEAGUES, second_round_seeds_the_group_qualifiers_by_points)
{
    build_leagues();
    // Winners get 40 - 2g points, runners-up 20 - g (group g = 0 for A .. 7 for H); groups C and D's runners-up tie.
    for (int g = 0; g < 8; ++g) {
        LEAGUE* group = g == 0 ? static_cast<LEAGUE*>(third) : third->league_stage(g - 1);
        group->table[0].overall.points = static_cast<std::int16_t>(40 - 2 * g);
        group->table[1].overall.points = static_cast<std::int16_t>(g == 3 ? 18 : 20 - g);
        group->sort_table();
    }
    std::vector<std::int32_t> winners, runners;
    for (int g = 0; g < 8; ++g) {
        const LEAGUE* group = g == 0 ? static_cast<const LEAGUE*>(third) : third->league_stage(g - 1);
        winners.push_back(+group->table[0].team);
        runners.push_back(+group->table[1].team);
    }
    const std::vector<std::int32_t> places = third->second_round_entrants();
    // Taken in order: the winners A..H, then the runners-up A, B, C, D (C and D level: C first), E, F, G, H;
    // placed at 1, 3, .., 15, 16, 14, .., 2: so the ties are 1st v 16th, 2nd v 15th ...
    const std::vector<std::int32_t> expected = {winners[0], runners[7], winners[1], runners[6], winners[2], runners[5],
                                                winners[3], runners[4], winners[4], runners[3], winners[5], runners[2],
                                                winners[6], runners[1], winners[7], runners[0]};
    EXPECT_EQ(places, expected);
}

TEST_F(BRAZIL_LEAGUES, third_division_short_of_clubs_refuses_its_season)
{
    club(60).division = no_link;
    build_leagues();
    EXPECT_EQ(+third->team_count, 0);
    EXPECT_EQ(+third->last_stage, -1);
    EXPECT_TRUE(third->stages.size() == 11u && !third->stages[0]);
    EXPECT_GE(reports.error_count(), 1u);
}

TEST_F(BRAZIL_LEAGUES, cup_entrants_leave_out_the_excluded_and_take_nobody_twice)
{
    build_leagues();
    for (BRA_STATE_LEAGUE* state : states) order_by_points(*state);
    order_by_points(*first);
    // Last season's champion and runner-up of the first division are left out.
    add_comp_history_entry(*first, &club(first->table[0].team), &club(first->table[1].team), nullptr, nullptr);
    const std::vector<std::int32_t> list = brazilian_cup_entrants();
    EXPECT_EQ(list.size(), 71u);
    const std::set<std::int32_t> distinct(list.begin(), list.end());
    EXPECT_EQ(distinct.size(), list.size());
    EXPECT_FALSE(distinct.count(+first->table[0].team));
    EXPECT_FALSE(distinct.count(+first->table[1].team));
    // The first places: São Paulo's best club, then Rio's.
    EXPECT_EQ(list[0], states[11]->table[0].team == first->table[0].team ? +states[11]->table[1].team
                                                                          : +states[11]->table[0].team);
}

TEST_F(BRAZIL_LEAGUES, regional_exchange_keeps_every_championship_at_its_count)
{
    build_leagues();
    // Only the first six states have second-level clubs; the others lose nobody.
    for (std::int32_t c = 154; c < bra_club_count; ++c) club(c).other_division = bra_lower_comp + (c - 154) % 6;
    for (BRA_STATE_LEAGUE* state : states) order_by_points(*state);
    std::vector<std::int32_t> link_before(bra_club_count);
    for (std::int32_t c = 0; c < bra_club_count; ++c) link_before[static_cast<std::size_t>(c)] = club(c).other_division;
    exchange_regional_second_levels();
    for (int r = 0; r < 12; ++r) {
        EXPECT_EQ(clubs_linked_to(bra_state_comp + r), state_counts[r]) << r;
        EXPECT_EQ(clubs_linked_to(bra_lower_comp + r), r < 6 ? 5 : 0) << r;
        int sent_down = 0;
        for (std::int32_t c = 0; c < bra_club_count; ++c)
            sent_down += link_before[static_cast<std::size_t>(c)] == bra_state_comp + r &&
                         club(c).other_division == bra_lower_comp + r;
        EXPECT_EQ(sent_down, r < 6 ? states[r]->relegated_count : 0) << r;
        // The clubs sent down are the last of the table.
        const LEAGUE_TABLE_ROW& last = states[r]->table.rows.back();
        EXPECT_EQ(+club(last.team).other_division, r < 6 ? bra_lower_comp + r : bra_state_comp + r) << r;
    }
}

TEST_F(BRAZIL_LEAGUES, third_division_keeps_its_clubs_without_enough_unplaced_ones)
{
    build_leagues();
    for (std::int32_t c = 112; c < 180; ++c) club(c).division = bra_first_comp + 20;  // only 4 left unplaced
    for (int s = -1; s <= 6; ++s) {
        LEAGUE* group = s == -1 ? static_cast<LEAGUE*>(third) : third->league_stage(s);
        group->table[6].fate = fate_relegated;
    }
    exchange_third_division_with_unplaced_clubs();
    EXPECT_EQ(clubs_in(bra_third_comp), 56);
}

// The job market as the exchange sees it: the clubs whose vacancies open; the leagues played or not.
struct OPENED_VACANCIES : MANAGER_JOB_CALLS {
    bool exists() const override { return true; }
    void add_job_vacancy(const CLUB& club, const STAFF*) const override { opened.insert(std::int32_t{club.id}); }
    mutable std::set<std::int32_t> opened;
};
struct PLAYED_COMPS : COMPETITION_SERVICES {
    bool comp_exists(std::int32_t) const override { return true; }
};

// An unplaced club without a manager that enters the third division opens its vacancy: a club of a state
// championship always, any other where the nation's leagues are played. Those without a championship used to
// enter a played league with neither manager nor vacancy.
TEST_F(BRAZIL_LEAGUES, an_unplaced_club_without_a_manager_entering_the_third_division_opens_its_vacancy)
{
    build_leagues();
    OPENED_VACANCIES jobs;
    PLAYED_COMPS comps;
    SCOPED_SERVICE<MANAGER_JOB_CALLS> jobs_slot(&jobs);
    SCOPED_SERVICE<COMPETITION_SERVICES> comps_slot(&comps);
    NATION& brazil = database_tables().nations[BRAZIL];
    for (const bool played : {false, true}) {
        SCOPED_TRACE(played ? "played" : "not played");
        brazil.selection_flags = played ? 3 : 0;
        jobs.opened.clear();
        // The unplaced clubs (112-183): every third one keeps its manager, every other one has no championship.
        for (std::int32_t c = 112; c < bra_club_count; ++c) {
            club(c).division = no_link;
            club(c).manager = c % 3 == 0 ? club(c).manager : std::int32_t{no_link};
            if (c % 2 == 0) club(c).other_division = no_link;
        }
        exchange_third_division_with_unplaced_clubs();
        int entered = 0;
        for (std::int32_t c = 112; c < bra_club_count; ++c) {
            if (club(c).division != bra_third_comp) continue;
            ++entered;
            const bool expected = club(c).manager == no_link && (club(c).other_division != no_link || played);
            EXPECT_EQ(jobs.opened.count(c) > 0, expected) << c;
        }
        EXPECT_EQ(entered, 16);
    }
}

// Two seasons of the nation through the daily updates and the evening order, results from the table; the
// nation changes season on 12 January.
TEST_F(BRAZIL_LEAGUES, two_scripted_seasons_keep_every_count_and_move_the_right_clubs)
{
    build_leagues();
    const std::vector<std::int32_t> comps = all_comps();
    DATE today = game_state().today;
    int changes = 0;
    int played = 0;
    for (int day = 0; day < 760 && changes < 2; ++day, today = today.add_days(1)) {
        played += run_scripted_day(today, comps, table_result);
        if (today.get_day_of_month() != 12 || today.get_month() != 0) continue;
        std::vector<std::int32_t> before(bra_club_count);
        for (std::int32_t c = 0; c < bra_club_count; ++c) before[static_cast<std::size_t>(c)] = club(c).division;
        ASSERT_TRUE(first->chain_completed()) << today.year;
        run_season_ends(comps);
        ++changes;
        SCOPED_TRACE(changes);
        EXPECT_EQ(+first->team_count, 28);
        EXPECT_EQ(+second->team_count, 28);
        EXPECT_EQ(clubs_in(bra_third_comp), 56);
        EXPECT_EQ(+third->last_stage, 6);
        for (int r = 0; r < 12; ++r) EXPECT_EQ(+states[r]->team_count, state_counts[r]) << r;
        int first_down = 0, second_up = 0, second_down = 0, third_up = 0, third_out = 0, third_in = 0;
        for (std::int32_t c = 0; c < bra_club_count; ++c) {
            const std::int32_t was = before[static_cast<std::size_t>(c)], now = club(c).division;
            first_down += was == bra_first_comp && now == bra_second_comp;
            second_up += was == bra_second_comp && now == bra_first_comp;
            second_down += was == bra_second_comp && now == bra_third_comp;
            third_up += was == bra_third_comp && now == bra_second_comp;
            third_out += was == bra_third_comp && now == no_link;
            third_in += was == no_link && now == bra_third_comp;
        }
        EXPECT_EQ(first_down, 4);
        EXPECT_EQ(second_up, 4);
        EXPECT_EQ(second_down, 4);
        EXPECT_EQ(third_up, 4);
        EXPECT_EQ(third_out, 16);
        EXPECT_EQ(third_in, 16);
    }
    EXPECT_EQ(changes, 2);
    // Two seasons of 15 leagues: 1,134 national and 1,328 state league matches a season, and the knock-outs.
    EXPECT_GT(played, 2 * (1134 + 1328));
}

}  // namespace
}  // namespace league_test
