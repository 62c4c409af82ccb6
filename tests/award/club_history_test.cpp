// The clubs' season histories: what a completed league records, the Polish and Brazilian rules, the cup
// chains, the competition list and the saved member.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/blob_list.h"
#include "code/award/records/club_history.h"
#include "code/comp/cup.h"
#include "code/comp/league.h"
#include "code/database/names/index_global_names.h"
#include "tests/award/records_world.h"

namespace records_test {
namespace {

// Checks how leagues turn into rows of the clubs' histories and how those rows are listed and
// saved, on leagues whose tables the tests fill by hand. A league gets its table first and its
// points afterwards; the fixture registers it as the object of its competition and keeps it alive.
// A test then hands it to add_season_history and reads either the end of a club's chain or a copy
// of the club's rows. A league not marked completed also shows up as a running season at the head
// of the list, so row counts depend on that flag.
class HISTORY_LEAGUE : public LEAGUE {
public:
    HISTORY_LEAGUE(std::int32_t comp, std::vector<std::int32_t> clubs, int days)
    {
        record = database_tables().comps.get(comp);
        season_year = 2001;
        round_count = 2;
        win_points = 3;
        draw_points = 1;
        // Rows follow the order of the clubs given, so give() can address a club by its place in
        // that list. The table must exist before give() is called.
        make_table(clubs);
        match_day_count = static_cast<std::int16_t>(days);
    }
    void give(int row, int played, int points)
    {
        table[static_cast<std::size_t>(row)].overall.played = static_cast<std::uint8_t>(played);
        table[static_cast<std::size_t>(row)].overall.points = static_cast<std::int16_t>(points);
    }
};

class CLUB_HISTORY_TEST : public RECORDS_WORLD {
protected:
    void SetUp() override
    {
        RECORDS_WORLD::SetUp();
        reset_comp_objects(database_tables().comps.allocated());
        history = std::make_unique<CLUB_HISTORY>();
    }
    void TearDown() override
    {
        history.reset();
        RECORDS_WORLD::TearDown();
    }
    HISTORY_LEAGUE& league(std::int32_t comp, std::vector<std::int32_t> clubs, int days)
    {
        // The vector holds pointers, so a later push_back moves neither the league registered
        // below nor the one a test holds by reference.
        leagues.push_back(std::make_unique<HISTORY_LEAGUE>(comp, std::move(clubs), days));
        set_comp_object(comp, leagues.back().get());
        return *leagues.back();
    }
    std::vector<CLUB_LEAGUE_HISTORY> league_rows(std::int32_t club)
    {
        std::vector<CLUB_LEAGUE_HISTORY> out;
        std::unique_ptr<BLOB_LIST> list = history->get_league_history(&database_tables().clubs[club]);
        // The items belong to the list, which is freed on return, so they are copied out. A null
        // list gives no rows.
        for (BLOB_NODE* n = list ? list->head : nullptr; n; n = n->next) out.push_back(*static_cast<const CLUB_LEAGUE_HISTORY*>(n->item()));
        return out;
    }

    std::unique_ptr<CLUB_HISTORY> history;
    std::vector<std::unique_ptr<HISTORY_LEAGUE>> leagues;
};

TEST_F(CLUB_HISTORY_TEST, a_completed_league_records_one_row_a_club_and_a_short_one_nothing)
{
    HISTORY_LEAGUE& top = league(0, {0, 1, 2, 3}, 8);
    top.give(0, 6, 4);
    top.give(1, 6, 12);
    top.give(2, 6, 9);
    top.give(3, 6, 1);
    EXPECT_EQ(history->add_season_history(&top), 1);
    // Without this the league would also count as a running season and add a second row to the one
    // recorded.
    top.completed = 1;
    const std::vector<CLUB_LEAGUE_HISTORY> rows = league_rows(1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].position, 0);
    EXPECT_EQ(+rows[0].points, 12);
    // Points of 4, 12, 9 and 1 rank the clubs 1, 2, 0, 3, and positions count from 0, so club 0 is
    // at 2.
    EXPECT_EQ(league_rows(0)[0].position, 2);

    // One match day fewer than the 8 above: the call still returns 1, but the chain of club 4
    // stays empty at -1.
    HISTORY_LEAGUE& second = league(1, {4, 5, 6, 7}, 7);
    EXPECT_EQ(history->add_season_history(&second), 1);
    EXPECT_EQ(+history->chains(4).league_last, -1);

    // A stage is refused with a report.
    second.stage_index = 0;
    EXPECT_EQ(history->add_season_history(&second), 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(CLUB_HISTORY_TEST, the_polish_first_division_keeps_only_its_second_stage_with_14_games_more)
{
    // The rule goes by this id, so competition 0 plays the Polish division here.
    POLISH_FIRST_DIVISION = 0;
    HISTORY_LEAGUE& top = league(0, {0, 1, 2, 3}, 30);
    auto stage0 = std::make_unique<HISTORY_LEAGUE>(0, std::vector<std::int32_t>{0, 1}, 3);
    auto stage1 = std::make_unique<HISTORY_LEAGUE>(0, std::vector<std::int32_t>{2, 3}, 3);
    stage0->stage_index = 0;
    stage1->stage_index = 1;
    // Row 0 of the second stage is club 2. Its 2 games are recorded as 2 + 14 = 16, while clubs 0
    // and 1 of the first stage get no row.
    stage1->give(0, 2, 6);
    top.stages.push_back(std::move(stage0));
    top.stages.push_back(std::move(stage1));
    top.stage_count = 2;
    top.last_stage = 1;
    EXPECT_EQ(history->add_season_history(&top), 1);
    EXPECT_EQ(+history->chains(0).league_last, -1);
    ASSERT_GE(+history->chains(2).league_last, 0);
    const std::vector<CLUB_LEAGUE_HISTORY> rows = league_rows(2);  // the running season, then the recorded one
    ASSERT_GE(rows.size(), 1u);
    EXPECT_EQ(rows.back().played, 16);
}

TEST_F(CLUB_HISTORY_TEST, a_running_season_heads_the_list_and_brazil_switches_leagues_between_february_and_june)
{
    HISTORY_LEAGUE& top = league(0, {0, 1, 2, 3}, 10);
    top.give(0, 3, 7);
    EXPECT_EQ(league_rows(0).size(), 1u);  // the running season
    BRAZIL = 0;
    DATABASE_TABLES& t = database_tables();
    // Club 0 now sits in two leagues: competition 0, and competition 1 as its other division.
    t.clubs[0].other_division = 1;
    league(1, {0, 4, 5, 6}, 10).give(0, 2, 5);
    CLUB_LEAGUE_HISTORY row{};
    std::int32_t completed = 0;
    const struct {
        int day, month;
        // Months count from 0, so these are 10 March, 1 February and 25 June; only the March date
        // picks competition 1.
        std::int32_t expected;
    } cases[] = {{10, 2, 1}, {1, 1, 0}, {25, 5, 0}};
    for (const auto& c : cases) {
        game_state().today = DATE::DATE_from_dmy(static_cast<std::int16_t>(c.day), static_cast<std::int8_t>(c.month), 2002);
        ASSERT_EQ(get_current_league_row(&t.clubs[0], row, completed, nullptr, 1), 1);
        EXPECT_EQ(+row.comp_id, c.expected) << c.day << "/" << c.month + 1;
        // With 0 as the last argument the date has no effect and the row stays with competition 0.
        ASSERT_EQ(get_current_league_row(&t.clubs[0], row, completed, nullptr, 0), 1);
        EXPECT_EQ(+row.comp_id, 0);
    }
}

TEST_F(CLUB_HISTORY_TEST, competition_ids_come_once_in_ascending_order)
{
    BLOB_LIST list;
    for (const std::int32_t id : {7, 3, 7, 5}) {
        CLUB_CUP_HISTORY e{id, 2001, 0, 0, 0};
        list.add(&e, sizeof e);
    }
    std::unique_ptr<BLOB_LIST> ids = CLUB_HISTORY::get_history_competitions(&list);
    ASSERT_TRUE(ids);
    std::vector<std::int32_t> got;
    for (BLOB_NODE* n = ids->head; n; n = n->next) got.push_back(*static_cast<const std::int32_t*>(n->item()));
    EXPECT_EQ(got, (std::vector<std::int32_t>{3, 5, 7}));
    EXPECT_EQ(CLUB_HISTORY::get_history_competitions(nullptr), nullptr);
}

TEST_F(CLUB_HISTORY_TEST, the_member_is_4_plus_16_a_club_and_another_club_count_is_refused)
{
    HISTORY_LEAGUE& top = league(0, {0, 1, 2, 3}, 8);
    history->add_season_history(&top);
    const std::vector<std::uint8_t> bytes = history->write_member();
    ASSERT_EQ(bytes.size(), 4u + 16u * static_cast<std::size_t>(database_tables().clubs.count));
    CLUB_HISTORY again;
    ASSERT_TRUE(again.read_member(bytes));
    EXPECT_EQ(again.write_member(), bytes);
    // Dropping one club's 16 bytes and lowering the count by one keeps the member consistent in
    // itself, so only the comparison with the database's club count can refuse it.
    std::vector<std::uint8_t> fewer(bytes.begin(), bytes.end() - 16);
    fewer[0] = static_cast<std::uint8_t>(fewer[0] - 1);
    EXPECT_FALSE(again.read_member(fewer));
    EXPECT_FALSE(again.read_member(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 3)));
    EXPECT_EQ(reports.error_count(), 2u);
    // Both refusals leave what was read before untouched.
    EXPECT_EQ(again.write_member(), bytes);
}

}  // namespace
}  // namespace records_test
