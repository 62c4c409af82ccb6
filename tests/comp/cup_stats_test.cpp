/*
 * Checks how a cup keeps statistics while it is played, passes them through its state file and
 * uses them for news and for third place. A test builds a cup, attaches statistics with
 * give_statistics before start, and then plays days or calls a single method with a match block.
 * The file tests save a cup, load it into an empty one, save again and compare the bytes. The cup
 * and its statistics point at each other, and a stage records in the statistics of its parent cup.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/league_stage.h"
#include "code/matchday/match_stats_block.h"
#include "code/services/match_stats_block.h"
#include "tests/comp/cup_world.h"

namespace cup_test {
namespace {

using test_support::cup_row;
using test_support::TEST_CUP;

class CUP_STATISTICS : public CUP_WORLD {
protected:
    void SetUp() override
    {
        // The base class sets up first, and the block is filled after it. The block starts as
        // zeros and 0 can be a real index, so each line is set to -1 to count as empty.
        CUP_WORLD::SetUp();
        // Every match comes with a block whose player lines are empty.
        for (int side = 0; side < 2; ++side)
            for (int line = 0; line < match_player_lines; ++line) MATCH_STATS_EDITOR(block).set_line(side, line, -1, -1);
    }
    // own_stats owns the object, while stats is the plain pointer that is read. The statistics
    // keep the address of the cup, so the cup must not move while they exist.
    static void give_statistics(CUP& cup)
    {
        cup.own_stats = std::make_unique<COMP_STATS>(&cup);
        cup.stats = cup.own_stats.get();
    }
    std::vector<std::uint8_t> file_bytes() const
    {
        // Binary mode keeps the bytes as they are on every platform. The default-made iterator
        // below marks the end of the stream, so the whole file is read.
        std::ifstream in(folder.file(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Every match adds a game to the lines of both its teams, so the sum is twice the number of
    // matches.
    static int games_recorded(const COMP_STATS& stats)
    {
        int games = 0;
        for (const COMP_TEAM_STATS& team : stats.teams) games += team.games;
        return games;
    }
    // Has neither entrants nor rounds, so whatever a test finds in it after load_from_disk came
    // out of the file.
    static std::unique_ptr<TEST_CUP> empty_cup()
    {
        return std::make_unique<TEST_CUP>(2, 2001, std::vector<std::int32_t>{}, std::vector<CUP_ROUND>{});
    }
    MATCH_STATS_BLOCK block{};
    // Has to be the name that save_to_disk gives the file of competition 2, because reading and
    // removing go by it.
    static constexpr const char* name = "English FA Cup_2.tmp";
};

TEST_F(CUP_STATISTICS, a_cup_ranks_its_entrants_records_every_match_and_closes_its_statistics_once)
{
    for (int c = 0; c < 8; ++c) database_tables().clubs[c].reputation = static_cast<std::int16_t>(100 + 10 * c);
    const DATE draw = day_of(5, 0, 2001);
    TEST_CUP cup(2, 2001, clubs(8), test_support::knockout_rows(8, draw, 2001, 1, 1, 0, 0, cup_rule_penalties));
    // Building the cup has also made it the object found under competition 2.
    ASSERT_EQ(get_comp_object(2), &cup);
    give_statistics(cup);
    ASSERT_EQ(cup.start(), 1);
    // Needs the statistics to be attached already, as it writes each club's position into its line
    // there and reports an error without them.
    cup.rank_teams();
    // The strongest clubs are ranked first: positions 1, 1, 3, 3, 5, 5, 5, 5 from club 7 down to club 0.
    const int expected[8] = {5, 5, 5, 5, 3, 3, 1, 1};
    for (int c = 0; c < 8; ++c) {
        const COMP_TEAM_STATS* line = cup.stats->find_team_stats(c);
        ASSERT_NE(line, nullptr) << c;
        EXPECT_EQ(+line->position, expected[c]) << c;
    }

    const int played = test_support::play_cup(cup, draw, draw.add_days(120), test_support::random_score, &block);
    ASSERT_TRUE(cup.is_completed(1, 1));
    // The count comes from play_cup and is not a fixed number, since the scores are random.
    EXPECT_EQ(games_recorded(*cup.stats), 2 * played);
    // The season closed on its last day: history, winners and the statistics' season end, once however often
    // a day comes after it.
    for (int d = 1; d <= 3; ++d) cup.daily_update(draw.add_days(static_cast<std::int16_t>(120 + d)), 0);
    EXPECT_EQ(+cup.season_closed, 1);
    EXPECT_EQ(+cup.stats->completed_seasons, 1);
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();

    // The statistics travel with the state file and come back byte for byte.
    cup.save_to_disk(1);
    const std::vector<std::uint8_t> first = file_bytes();
    ASSERT_EQ(load_le<std::int32_t>(first.data() + state_file_name_size), 1);
    auto loaded = empty_cup();
    ASSERT_EQ(loaded->load_from_disk(1), 1);
    // give_statistics was not called for this cup, so load_from_disk has made the statistics
    // itself.
    ASSERT_NE(loaded->stats, nullptr);
    // The owner must be the cup that was loaded, not the one that was saved.
    EXPECT_EQ(loaded->stats->owner, loaded.get());
    EXPECT_EQ(games_recorded(*loaded->stats), 2 * played);
    EXPECT_EQ(+loaded->stats->completed_seasons, 1);
    // Without this, a second save that wrote nothing would go unnoticed, as the old file would be
    // compared with itself.
    std::filesystem::remove(folder.file(name));
    loaded->save_to_disk(1);
    EXPECT_EQ(file_bytes(), first);
}

TEST_F(CUP_STATISTICS, a_stage_records_in_its_parents_statistics_and_a_record_broken_is_told_the_next_day)
{
    const STAFF& manager = human_at(0);
    const DATE draw = day_of(5, 0, 2001);
    TEST_CUP cup(2, 2001, clubs(8), test_support::knockout_rows(8, draw, 2001, 1, 1, 0, 0, cup_rule_penalties));
    give_statistics(cup);
    ASSERT_EQ(cup.start(), 1);
    const std::vector<std::int32_t> teams = {0, 1, 2, 3};
    // Row 0 has 2 ties for 4 new teams. Row 1 has 1 tie and no new teams, as the two winners fill
    // it.
    std::vector<CUP_ROUND> rows = {cup_row(0, 2, 4, 0, 130, 1, 0, draw, draw, 2001, round_rule_fixed_pairing),
                                   cup_row(1, 1, 0, 0, 150, 1, 0, draw, draw, 2001, round_rule_fixed_pairing)};
    CUP_STAGE stage(cup, teams, cup.record, rows, 2001, 0, 1, 1052, 20, 1, 1, 0, nullptr);
    // Done before build_tie_fixture, which makes the fixture of a tie in this tree.
    ASSERT_EQ(stage.map_fixture_tree(), 1);
    FIXTURE f = stage.build_tie_fixture(0, 0, 0);
    f.day = draw.day;
    f.year = draw.year;
    f.home_goals = 2;
    f.away_goals = 1;
    EXPECT_EQ(stage.process_fixture(f, &block), 1);
    EXPECT_EQ(stage.stats, nullptr);
    // The parent cup has played no match of its own, so the 2 games are the two sides of the
    // stage's single match.
    EXPECT_EQ(games_recorded(*cup.stats), 2);

    // Marks a record as broken by hand. The next daily update sends the news and clears
    // any_broken, so the update a day later adds no second item.
    cup.stats->broken[2] = 1;
    cup.stats->any_broken = 1;
    cup.daily_update(draw.add_days(1), 0);
    EXPECT_EQ(news_of(manager, 1001).size(), 1u);
    EXPECT_EQ(cup.stats->any_broken, 0);
    cup.daily_update(draw.add_days(2), 0);
    EXPECT_EQ(news_of(manager, 1001).size(), 1u);
}

TEST_F(CUP_STATISTICS, a_cup_with_a_group_stage_reads_back_mid_season_and_is_played_to_its_end)
{
    const DATE draw = day_of(5, 0, 2001);
    // The only knockout round has 4 ties for 8 clubs, and its 4 winners make up the group.
    std::vector<CUP_ROUND> rows = {cup_row(0, 4, 8, 0, 150, 1, 1, draw, draw.add_days(3), 2001, round_rule_fixed_pairing, 0,
                                           cup_rule_penalties)};
    auto cup = std::make_unique<TEST_CUP>(2, 2001, clubs(8), rows);
    give_statistics(*cup);
    cup->stage_count = 1;
    cup->group_stage = true;
    cup->group_stage_from = draw.add_days(14);
    ASSERT_EQ(cup->start(), 1);
    // The first round and two of the group's six match days.
    test_support::play_cup(*cup, draw, draw.add_days(22), test_support::random_score, &block);
    ASSERT_EQ(+cup->last_stage, 0);
    const auto* group = dynamic_cast<const LEAGUE_STAGE*>(cup->stages[0].get());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(+group->team_count, 4);
    cup->save_to_disk(1);
    const std::vector<std::uint8_t> first = file_bytes();
    // Kept before the cup is destroyed, so that play can go on from the following day. The group
    // pointer is not valid after the reset.
    const DATE today = game_state().today;
    cup.reset();

    auto loaded = empty_cup();
    // The group settings are given to the new cup before it loads, with the same values as the
    // saved cup had.
    loaded->group_stage = true;
    loaded->group_stage_from = draw.add_days(14);
    ASSERT_EQ(loaded->load_from_disk(1), 1);
    const auto* reread = dynamic_cast<const LEAGUE_STAGE*>(loaded->stages[0].get());
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(+reread->match_day_count, 6);
    EXPECT_EQ(+reread->stage_index, 0);
    int group_games = 0;
    for (std::size_t i = 0; i < reread->table.size(); ++i) group_games += reread->table[i].overall.played;
    // Two match days of a group of four are 2 * 2 = 4 matches, each counted for both teams, which
    // makes 8.
    EXPECT_EQ(group_games, 2 * 4);
    std::filesystem::remove(folder.file(name));
    loaded->save_to_disk(1);
    EXPECT_EQ(file_bytes(), first);

    // The read-back cup plays its group to the end and closes its season.
    test_support::play_cup(*loaded, today.add_days(1), draw.add_days(80), test_support::random_score, &block);
    EXPECT_TRUE(loaded->is_completed(1, 1));
    const auto* final_group = dynamic_cast<const LEAGUE_STAGE*>(loaded->stages[0].get());
    ASSERT_NE(final_group, nullptr);
    group_games = 0;
    for (std::size_t i = 0; i < final_group->table.size(); ++i) group_games += final_group->table[i].overall.played;
    // Four teams that meet twice play 6 match days of 2 matches, so 12 matches and a sum of 24.
    EXPECT_EQ(group_games, 2 * 12);
    loaded->daily_update(draw.add_days(81), 0);
    EXPECT_EQ(+loaded->season_closed, 1);
    EXPECT_EQ(+loaded->stats->completed_seasons, 1);
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

TEST_F(CUP_STATISTICS, the_welsh_premier_cup_takes_its_third_from_the_statistics)
{
    const DATE draw = day_of(5, 0, 2001);
    // Makes competition 2 count as this cup, so that its rule for third place applies.
    WELSH_PREMIER_CUP = 2;
    TEST_CUP cup(2, 2001, clubs(4), test_support::knockout_rows(4, draw, 2001, 1, 0, cup_rule_extra_time | cup_rule_penalties, 0, 0));
    give_statistics(cup);
    ASSERT_EQ(cup.start(), 1);
    cup.rank_teams();  // every entrant has its statistics line from the start
    test_support::play_cup(cup, draw, draw.add_days(10));  // the semi-finals
    // There is no match for third place: the beaten semi-finalists are out (place -1) and their statistics
    // lines hold the semi-final's loser place 3. The first of them has lost that 3, so the second is third.
    std::vector<std::int32_t> beaten;
    // The beaten clubs are collected in the order of the entrants. Only the semi-finals have been
    // played by now, so there are exactly two.
    for (const CUP_ENTRANT& e : cup.entrants)
        if (e.place == entrant_knocked_out) beaten.push_back(+e.team);
    ASSERT_EQ(beaten.size(), 2u);
    for (const std::int32_t club : beaten) {
        const COMP_TEAM_STATS* line = cup.stats->find_team_stats(club);
        ASSERT_NE(line, nullptr) << club;
        EXPECT_EQ(+line->outcome[0], 3) << club;
    }
    COMP_TEAM_STATS* line = cup.stats->find_team_stats(beaten[0]);
    // Both lines held 3, so clearing the first leaves one candidate. A choice by the order of the
    // entrants alone would give the wrong club.
    line->outcome[0] = 0;
    test_support::play_cup(cup, draw.add_days(11), draw.add_days(60));
    ASSERT_EQ(+cup.season_closed, 1);
    // Positions in the history count from 0, so 2 is third place.
    const CLUB* third = get_comp_history_team(cup.record, 2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(+third->id, beaten[1]);
}

TEST_F(CUP_STATISTICS, prize_money_news_names_the_next_round_or_the_win_of_the_cup)
{
    const STAFF& manager = human_at(0);
    database_tables().clubs[0].reputation = 100;
    TEST_CUP cup(2, 2001, clubs(4), test_support::knockout_rows(4, day_of(5, 0, 2001), 2001, 1, 0, 0, 0, 0));
    ASSERT_EQ(cup.start(), 1);
    cup.prize_fund = 1000000;
    // With -1 in both prizes the rows name no amount of their own, and the prize is worked out
    // from prize_fund.
    for (CUP_ROUND& row : cup.round_table) row.winner_prize = row.loser_prize = -1;
    FIXTURE semi = make_fixture(2, 0, 1, 100, 2001, 4);
    semi.round_key = 0;
    semi.round_code = 130;
    semi.home_goals = 1;
    semi.away_goals = 0;
    cup.pay_round_prize_money(0, 1, 0, semi);
    FIXTURE final_match = semi;
    final_match.round_key = 1;
    final_match.round_code = 150;
    // No match is played here, so the winner's place is set by hand before the final's money is
    // paid.
    cup.entrants[0].place = entrant_winner;
    cup.pay_round_prize_money(0, 2, 1, final_match);
    const auto items = news_of(manager, 26);
    ASSERT_EQ(items.size(), 2u);
    // Newest first: the final (no next round, won the cup), then the semi-final (through to the final).
    EXPECT_EQ(items[0].get_field(4), 0);
    EXPECT_EQ(items[0].get_field(7), 1);
    // Whole-number division from left to right: 1000000 becomes 500000, 250000, 750000 and then
    // 187500.
    EXPECT_EQ(items[1].get_field(1), 1000000 / 2 / 2 * 3 / 4);
    EXPECT_EQ(items[1].get_field(3), -1);
    EXPECT_EQ(items[1].get_field(4), 150);
    EXPECT_EQ(items[1].get_field(5), 1);
    EXPECT_EQ(items[1].get_field(6), 1);
    EXPECT_EQ(items[1].get_field(7), 0);
}

}  // namespace
}  // namespace cup_test
