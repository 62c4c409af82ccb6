// The Dutch chain: the shared calendar and its 1 March 2003 collision, the period tables, the play-off groups
// and what their winners do, the period flags of the state file, and two scripted seasons.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/blob_list.h"
#include "base/comp_text.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/netherlands.h"
#include "tests/comp/family_world.h"

namespace league_test {
namespace {

constexpr std::int32_t hol_leagues_prm_id = 0, hol_leagues_first_id = 1;

// Clubs 0-17 premier division, 18-35 first division.
class HOL_LEAGUES : public NATION_WORLD {
protected:
    void SetUp() override
    {
        const NATION_COMP comps[] = {{hol_leagues_prm_id, "Dutch Premier Division"}, {hol_leagues_first_id, "Dutch Eerste Divisie"}};
        const CLUB_BLOCK blocks[] = {{hol_leagues_prm_id, 18}, {hol_leagues_first_id, 18}};
        make_nation_world("Holland", comps, blocks);
        HOLLAND = 0;
        DUTCH_PREMIER_DIVISION = hol_leagues_prm_id;
        DUTCH_EERSTE_DIVISIE = hol_leagues_first_id;
        finish_world();
        prm = make_division("hol_prm", 2001, database_tables().comps.get(hol_leagues_prm_id));
        auto made = make_division("hol_first", 2001, database_tables().comps.get(hol_leagues_first_id));
        first.reset(static_cast<HOL_FIRST*>(made.release()));
        set_comp_object(hol_leagues_prm_id, prm.get());
        set_comp_object(hol_leagues_first_id, first.get());
    }
    // Lower id wins, except in the second play-off group, where the higher id wins.
    static void script(FIXTURE& f)
    {
        lower_id_wins(f);
        if (f.stage_index == 5) std::swap(f.home_goals, f.away_goals);
    }
    std::set<std::int32_t> group(int stage) const
    {
        std::set<std::int32_t> ids;
        if (const LEAGUE* g = first->league_stage(stage))
            for (const LEAGUE_TABLE_ROW& row : g->table.rows) ids.insert(+row.team);
        return ids;
    }
    std::unique_ptr<TABLE_LEAGUE> prm;
    std::unique_ptr<HOL_FIRST> first;
};

TEST_F(HOL_LEAGUES, builds_both_divisions_with_their_settings)
{
    EXPECT_EQ(+prm->team_count, 18);
    EXPECT_EQ(+prm->prize_fund, 8550000);
    EXPECT_EQ(+prm->substitutes, 7);
    EXPECT_EQ(+prm->ruling_body, 15);
    EXPECT_EQ(+prm->relegation_playoff_count, 2);
    EXPECT_EQ(+prm->relegated_count, 1);
    EXPECT_EQ(+first->prize_fund, 0);
    EXPECT_EQ(+first->stage_count, 6);
    EXPECT_EQ(+first->last_stage, -1);
    EXPECT_EQ(+first->relegated_count, 0);
    // Premier Saturday rows: Friday and Sunday evening on television; first division: Monday evening.
    EXPECT_EQ(+prm->match_days[0].slots[0].weekday, 4);
    EXPECT_EQ(+prm->match_days[0].slots[1].weekday, 6);
    EXPECT_EQ(+prm->match_days[4].slots[0].weekday, 1);
    EXPECT_EQ(+first->match_days[0].slots[0].weekday, 0);
    EXPECT_EQ(+first->match_days[4].slots[0].kind, slot_kind_end);
    EXPECT_EQ(+first->match_days[33].slots[0].kind, slot_kind_end);
    COMP_SCHEDULE none;
    for (int stage : {0, 3, 6}) EXPECT_FALSE(first->create_schedule(stage, none)) << stage;
    COMP_SCHEDULE group_days;
    ASSERT_TRUE(first->create_schedule(5, group_days));
    EXPECT_EQ(+group_days.round_code, 1049);
    EXPECT_EQ(dmy(group_days.match_days[0], 2001), "15/5/2002 w2");
    EXPECT_EQ(dmy(group_days.match_days[5], 2001), "1/6/2002 w5");
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(HOL_LEAGUES, two_rows_moved_onto_1_march_2003_play_on_separate_days)
{
    first->season_year = 2002;
    COMP_SCHEDULE schedule;
    ASSERT_TRUE(first->create_schedule(-1, schedule));
    // 26 February and 4 March 2003 both move to Saturday 1 March; the second takes Sunday 2 March, evening.
    EXPECT_EQ(dmy(schedule.match_days[22], 2002), "1/3/2003 w5");
    EXPECT_EQ(dmy(schedule.match_days[23], 2002), "2/3/2003 w6");
    EXPECT_EQ(+schedule.match_days[23].part_of_day, 2);
    for (std::int16_t season = 1999; season <= 2030; ++season)
        for (LEAGUE* league : {static_cast<LEAGUE*>(prm.get()), static_cast<LEAGUE*>(first.get())}) {
            league->season_year = season;
            COMP_SCHEDULE days;
            ASSERT_TRUE(league->create_schedule(-1, days));
            EXPECT_FALSE(shares_a_day(days.match_days, season)) << league->id() << " " << season;
        }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(HOL_LEAGUES, period_flags_round_trip_as_four_bytes_and_bad_ones_are_refused)
{
    first->period_decided[0] = 1;
    first->period_decided[2] = 1;
    std::vector<std::uint8_t> out;
    first->save_extra_to_disk(out);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 0, 1, 0}));
    HOL_FIRST& other = *first;
    std::fill(std::begin(other.period_decided), std::end(other.period_decided), 0);
    std::span<const std::uint8_t> rest(out);
    ASSERT_EQ(other.load_extra_from_disk(rest), 1);
    EXPECT_TRUE(rest.empty());
    EXPECT_EQ(+other.period_decided[2], 1);
    std::vector<std::uint8_t> again;
    other.save_extra_to_disk(again);
    EXPECT_EQ(again, out);
    for (const std::vector<std::uint8_t>& bad : {std::vector<std::uint8_t>{1, 0, 1}, std::vector<std::uint8_t>{1, 2, 0, 0}}) {
        reports.clear();
        std::span<const std::uint8_t> damaged(bad);
        EXPECT_EQ(other.load_extra_from_disk(damaged), 0);
        EXPECT_EQ(reports.error_count(), 1u);
        EXPECT_EQ(+other.period_decided[2], 1);  // unchanged
    }
}

TEST_F(HOL_LEAGUES, periods_and_play_off_groups_decide_who_moves_over_two_seasons)
{
    ASSERT_TRUE(play_chain_with(*prm, script));
    reports.clear();
    // Four period tables and two groups.
    EXPECT_EQ(+first->last_stage, 5);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(+first->period_decided[p], 1) << p;
    // Group 1 is p2, q2, q3, q4 and group 2 q5, q6, p1, q1: the premier division's 17th (club 16) and 16th
    // (club 15) each play three of the six first-division clubs with play-off places.
    const std::set<std::int32_t> g1 = group(4), g2 = group(5);
    ASSERT_EQ(g1.size(), 4u);
    ASSERT_EQ(g2.size(), 4u);
    EXPECT_EQ(g1.count(16), 1u);
    EXPECT_EQ(g2.count(15), 1u);
    std::vector<std::int32_t> q;
    for (const LEAGUE_TABLE_ROW& row : first->table.rows)
        if (row.fate == fate_play_off || row.fate == fate_promoted || row.fate == fate_safe)
            if (g1.count(+row.team) || g2.count(+row.team)) q.push_back(+row.team);
    ASSERT_EQ(q.size(), 6u);
    EXPECT_TRUE(g2.count(q[0]) && g1.count(q[1]) && g1.count(q[2]) && g1.count(q[3]) && g2.count(q[4]) && g2.count(q[5]));
    // Group 1 is won by the premier-division club (the lower id), group 2 by its highest first-division id.
    const std::int32_t winner = *g2.rbegin();
    EXPECT_EQ(+prm->find_table_row(16)->fate, fate_safe);
    EXPECT_EQ(+prm->find_table_row(15)->fate, fate_relegated);
    EXPECT_EQ(+first->find_table_row(winner)->fate, fate_promoted);

    reset_fixture_calendar();
    create_fixture_manager(2002);
    prm->start_new_season();
    EXPECT_EQ(reports.error_count(), 0u);
    // Down: the 18th (club 17) and club 15; up: the champion (club 18) and the group winner.
    EXPECT_EQ(+club(17).division, hol_leagues_first_id);
    EXPECT_EQ(+club(15).division, hol_leagues_first_id);
    EXPECT_EQ(+club(16).division, hol_leagues_prm_id);
    EXPECT_EQ(+club(18).division, hol_leagues_prm_id);
    EXPECT_EQ(+club(winner).division, hol_leagues_prm_id);
    EXPECT_EQ(clubs_in(hol_leagues_prm_id).size(), 18u);
    EXPECT_EQ(clubs_in(hol_leagues_first_id).size(), 18u);
    EXPECT_EQ(+first->last_stage, -1);
    EXPECT_EQ(+first->period_decided[0], 0);

    ASSERT_TRUE(play_chain_with(*prm, script));
    reset_fixture_calendar();
    create_fixture_manager(2003);
    prm->start_new_season();
    EXPECT_EQ(reports.error_count(), 0u);
    EXPECT_EQ(clubs_in(hol_leagues_prm_id).size(), 18u);
    EXPECT_EQ(clubs_in(hol_leagues_first_id).size(), 18u);
    EXPECT_EQ(+prm->season_year, 2003);
}

// The play-off groups' texts name the club and, in full, the division; both become clickable words.
TEST_F(HOL_LEAGUES, play_off_group_fates_name_the_club_and_the_division)
{
    const std::string club_name = club(20).short_name;
    const std::string division = first->record->short_name;
    const auto said = [this](int fate, int stage, std::int32_t value, int full, int hot_words) {
        COMP_TEXT text;
        first->describe_team_fate(20, fate, stage, 0, nullptr, 0, value, 0, full, text);
        EXPECT_EQ(text.hot_words() ? +text.hot_words()->count : 0, hot_words) << stage << " " << fate;
        return std::string(text.text() ? text.text() : "");
    };
    EXPECT_EQ(said(fate_promoted, 4, hol_leagues_first_id, 0, 1), club_name + " win promotion");
    EXPECT_EQ(said(fate_promoted, 4, hol_leagues_first_id, 1, 2), club_name + " have won promotion through the " + division + " playoffs");
    EXPECT_EQ(said(fate_promoted, 5, hol_leagues_prm_id, 1, 2), club_name + " have won their " + division + " playoff group");
    EXPECT_EQ(said(fate_safe, 5, hol_leagues_prm_id, 0, 1), club_name + " relegated");
    EXPECT_EQ(said(fate_safe, 4, hol_leagues_first_id, 1, 2), club_name + " have failed to win their " + division + " playoff group");
    EXPECT_EQ(said(fate_relegated, 4, hol_leagues_first_id, 1, 0), "");
}

}  // namespace
}  // namespace league_test
