#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "code/comp/comp_objects.h"
#include "code/comp/comp_services.h"
#include "code/finance/finance.h"
#include "code/finance/finance_provider.h"
#include "code/services/manager_jobs.h"
#include "code/matchday/match_stats_block.h"
#include "code/services/match_stats_block.h"
#include "code/services/service_slot.h"
#include "code/services/stories.h"
#include "tests/comp/league_world.h"
#include "tests/support/test_comp.h"

namespace league_test {
namespace {

class COMP_STATISTICS : public LEAGUE_WORLD {
protected:
    void SetUp() override
    {
        LEAGUE_WORLD::SetUp();
        league = std::make_unique<TEST_LEAGUE>(0, range(0, 10));
        stats = std::make_unique<COMP_STATS>(league.get());
        for (int side = 0; side < 2; ++side)
            for (int line = 0; line < 20; ++line) MATCH_STATS_EDITOR(block).set_line(side, line, -1, -1);
    }
    // Plays club a at home to club b with the score on the date.
    void play(std::int32_t a, std::int32_t b, int goals_a, int goals_b, int day, int month, int year = 2001)
    {
        set_today(day, month, year);
        FIXTURE f = played(0, a, b, goals_a, goals_b);
        f.stadium_id = club(a).stadium;
        ASSERT_EQ(stats->record_match(&f, &block, 0, 0), 1);
    }
    COMP_TEAM_STATS& team(std::int32_t id) { return *stats->find_team_stats(id); }

    std::unique_ptr<TEST_LEAGUE> league;
    std::unique_ptr<COMP_STATS> stats;
    MATCH_STATS_BLOCK block{};
};

TEST_F(COMP_STATISTICS, form_keeps_the_last_five_result_codes_newest_first)
{
    play(0, 1, 0, 0, 1, 8);
    play(0, 2, 2, 2, 8, 8);
    play(3, 0, 0, 1, 15, 8);
    play(0, 4, 0, 1, 22, 8);
    play(0, 5, 1, 0, 29, 8);
    play(0, 6, 1, 0, 5, 9);
    const COMP_TEAM_STATS& t = team(0);
    EXPECT_EQ(+(t.games), 6);
    const std::int8_t form[5] = {3, 3, -3, 3, 2};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(t.form[i], form[i]) << i;
    const std::int8_t away[5] = {3, 0, 0, 0, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(t.away_form[i], away[i]) << i;
    EXPECT_EQ(+(t.home_games), 5);
    EXPECT_EQ(+(t.goals), 5);
    EXPECT_EQ(+(t.conceded), 3);
    EXPECT_EQ(+(t.winning_run.length), 2);
    EXPECT_EQ(+(t.unbeaten_run.length), 2);
    EXPECT_EQ(+(t.winless_run.length), 0);
    EXPECT_EQ(+(team(4).winning_run.length), 1);
}

TEST_F(COMP_STATISTICS, a_neutral_ground_changes_no_home_figures)
{
    store_le<std::int32_t>(MATCH_STATS_EDITOR(block).raw() + 52, 12000);
    FIXTURE f = played(0, 0, 1, 1, 0);
    f.stadium_id = 9;  // neither club's ground
    ASSERT_EQ(stats->record_match(&f, &block, 0, 0), 1);
    EXPECT_EQ(+(team(0).home_games), 0);
    EXPECT_EQ(+(team(0).home_attendance), 0);
    EXPECT_EQ(team(0).home_form[0], 0);
    EXPECT_EQ(team(1).away_form[0], 0);
    EXPECT_EQ(team(0).form[0], 3);
    play(0, 1, 1, 0, 2, 8);
    EXPECT_EQ(+(team(0).home_attendance), 12000);
}

TEST_F(COMP_STATISTICS, runs_carry_over_into_the_next_season)
{
    for (int g = 0; g < 7; ++g) play(0, static_cast<std::int32_t>(1 + g), 1, 1, 1 + g, 3, 2002);
    const DATE start = team(0).unbeaten_run.start;
    EXPECT_EQ(+(team(0).unbeaten_run.length), 7);
    stats->end_season(1);
    EXPECT_TRUE(stats->teams.empty());
    ASSERT_EQ(stats->saved_runs.size(), 8u);
    play(0, 1, 2, 0, 10, 7, 2002);
    EXPECT_EQ(+(team(0).unbeaten_run.length), 8);
    EXPECT_EQ(DATE(team(0).unbeaten_run.start), start);
    EXPECT_EQ(+(team(0).winning_run.length), 1);
    EXPECT_EQ(+(team(0).winless_run.length), 0);
    // Every club finds its own runs; the saved array goes when the last has taken them.
    for (std::int32_t c = 2; c <= 7; ++c) {
        play(c, 9, 0, 0, 11, 7, 2002);
        EXPECT_EQ(+(team(c).unbeaten_run.length), 2) << c;
    }
    EXPECT_TRUE(stats->saved_runs.empty());
    EXPECT_EQ(+(team(9).unbeaten_run.length), 6);  // 9 was never saved: it started afresh
}

TEST_F(COMP_STATISTICS, players_count_appearances_minutes_and_details)
{
    MATCH_STATS_EDITOR(block).set_line(0, 0, 3, 30);   // a starter taken off after 70 minutes
    MATCH_STATS_EDITOR(block).set_line_byte(0, 0, 52, 70);
    MATCH_STATS_EDITOR(block).set_line_byte(0, 0, 33, 2);
    MATCH_STATS_EDITOR(block).set_line_byte(0, 0, 62, 40);
    MATCH_STATS_EDITOR(block).set_line_byte(0, 0, 53, 8);
    MATCH_STATS_EDITOR(block).set_line(0, 11, 4, 40);  // his substitute from the 70th minute
    MATCH_STATS_EDITOR(block).set_line_byte(0, 11, 50, 70);
    MATCH_STATS_EDITOR(block).set_line_byte(0, 11, 52, 255);
    MATCH_STATS_EDITOR(block).set_line_byte(0, 11, 48, 255);
    MATCH_STATS_EDITOR(block).set_line(0, 12, 5, 50);  // a substitute not used
    MATCH_STATS_EDITOR(block).set_line_byte(0, 12, 50, 255);
    MATCH_STATS_EDITOR(block).set_line(0, 1, 60, 60);  // a person who is no real staff record
    store_le<std::int16_t>(MATCH_STATS_EDITOR(block).raw() + 77, 90);
    store_le<std::int32_t>(MATCH_STATS_EDITOR(block).raw() + 60, 30);
    play(0, 1, 2, 0, 1, 8);
    const COMP_PLAYER_STATS* starter = stats->find_player_stats(30);
    const COMP_PLAYER_STATS* substitute = stats->find_player_stats(40);
    ASSERT_NE(starter, nullptr);
    ASSERT_NE(substitute, nullptr);
    EXPECT_EQ(stats->find_player_stats(50), nullptr);
    EXPECT_EQ(stats->find_player_stats(60), nullptr);
    EXPECT_EQ(+(starter->minutes), 70);
    EXPECT_EQ(+(starter->goals), 2);
    EXPECT_EQ(+(starter->passes), 40);
    EXPECT_EQ(+(starter->man_of_the_match), 1);
    EXPECT_EQ(+(starter->games_won), 1);
    EXPECT_EQ(+(starter->team_goals), 2);
    EXPECT_EQ(+(substitute->minutes), 20);
    EXPECT_EQ(+(substitute->appearances), 1);
    EXPECT_EQ(+(substitute->substitute_appearances), 1);
    // Without detailed figures appearances, goals and ratings still count, passes and minutes do not.
    MATCH_STATS_EDITOR(block).raw()[76] = 1;
    play(0, 2, 1, 0, 8, 8);
    starter = stats->find_player_stats(30);
    EXPECT_EQ(+(starter->appearances), 2);
    EXPECT_EQ(+(starter->goals), 4);
    EXPECT_EQ(+(starter->rating_total), 16);
    EXPECT_EQ(+(starter->passes), 40);
    EXPECT_EQ(+(starter->minutes), 70);
}

TEST_F(COMP_STATISTICS, a_team_outcome_comes_from_the_stage_that_holds_the_club)
{
    league->stats = stats.get();
    test_support::register_comps({league.get()});
    for (LEAGUE_TABLE_ROW& row : league->table.rows) row.overall.played = 15;
    league->find_table_row(4)->home.played = 15;
    league->find_table_row(4)->overall.points = 40;
    std::uint8_t best = 0;
    std::uint8_t expected = 0;
    std::uint8_t worst = 0;
    EXPECT_EQ(stats->get_team_outcome(&club(4), &best, &expected, &worst), 1);
    EXPECT_EQ(expected, 1);
    EXPECT_EQ(best, 1);
    EXPECT_GE(worst, 1);
    EXPECT_EQ(stats->find_team_stats(4), nullptr);  // the prediction's line was a scratch one
    // A club the league does not hold answers from its own line.
    stats->set_team_position(&club(15), 2)->outcome[0] = 9;
    expected = 0;
    EXPECT_EQ(stats->get_team_outcome(&club(15), &best, &expected, &worst), 0);
    EXPECT_EQ(expected, 9);
    league->stats = nullptr;
}

struct FINE_WORLD : BOARD_RELATION_CALLS, STORY_CALLS {
    bool get_fine_bits(const CLUB&, std::uint8_t* bits) const override
    {
        *bits = fine_bits;
        return true;
    }
    void set_fine_bits(const CLUB&, std::uint8_t bits) const override { fine_bits = bits; }
    void create_fa_fine_news(const CLUB&, int level, std::int32_t amount) const override { fines.push_back({level, amount}); }
    mutable std::uint8_t fine_bits = 0xF8;  // level 0, other bits set
    mutable std::vector<std::pair<int, std::int32_t>> fines;
};

TEST_F(COMP_STATISTICS, forty_yellow_and_seven_red_cards_bring_the_first_fine)
{
    FINE_WORLD board;
    SCOPED_SERVICE<BOARD_RELATION_CALLS> board_slot(&board);
    SCOPED_SERVICE<STORY_CALLS> story_slot(&board);
    const FINANCE_PROVIDER finances;
    SCOPED_SERVICE<FINANCE_SERVICES> finance_slot(&finances);
    ASSERT_NE(create_finance(), nullptr);
    club(0).reputation = 1000;
    MATCH_STATS_EDITOR(block).set_team_byte(0, 15, 39);
    MATCH_STATS_EDITOR(block).set_team_byte(0, 16, 7);
    play(0, 1, 0, 0, 1, 8);  // 39 + 28 = 67 points: above 65
    ASSERT_EQ(board.fines.size(), 1u);
    EXPECT_EQ(board.fines[0], (std::pair<int, std::int32_t>{0, 1000 * 3 + 2500}));
    EXPECT_EQ(+(board.fine_bits), 0xF9);
    EXPECT_EQ(+(get_finance()->get_record(0)->this_year.league_fines), 5500);
    MATCH_STATS_EDITOR(block).set_team_byte(0, 15, 1);
    MATCH_STATS_EDITOR(block).set_team_byte(0, 16, 0);
    play(0, 2, 0, 0, 8, 8);  // 40 yellow and 7 red: 68 points, but level 1 needs more than 90
    EXPECT_EQ(+(team(0).yellow_cards), 40);
    EXPECT_EQ(+(team(0).red_cards), 7);
    EXPECT_EQ(board.fines.size(), 1u);
    destroy_finance();
}

TEST_F(COMP_STATISTICS, the_block_round_trips_and_reads_the_short_player_lines_of_old_games)
{
    MATCH_STATS_EDITOR(block).set_line(0, 0, 3, 30);
    MATCH_STATS_EDITOR(block).set_line_byte(0, 0, 62, 12);
    MATCH_STATS_EDITOR(block).set_line_byte(0, 0, 33, 1);
    play(0, 1, 1, 0, 1, 8);
    stats->all_time_records.points = 9;
    stats->completed_seasons = 3;
    stats->end_season(1);
    play(0, 1, 1, 0, 1, 8, 2002);
    std::vector<std::uint8_t> bytes;
    stats->save(bytes);
    COMP_STATS reread(league.get());
    std::span<const std::uint8_t> rest = bytes;
    ASSERT_EQ(reread.load(rest, league_state_version), 1);
    EXPECT_TRUE(rest.empty());
    std::vector<std::uint8_t> again;
    reread.save(again);
    EXPECT_EQ(again, bytes);

    // An old game: player lines of 29 bytes and no match totals.
    std::vector<std::uint8_t> old;
    const auto put32 = [&](std::int32_t v) { append_le(old, v); };
    put32(2);
    put32(0);
    put32(22);
    put32(1);
    COMP_PLAYER_STATS line{};
    line.player_id = 30;
    line.staff_id = 3;
    line.goals = 4;
    line.last_round_key = 6;
    line.passes = 99;
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&line);
    old.insert(old.end(), raw, raw + 29);
    old.resize(old.size() + 2 * comp_record_set_size, 0);
    put32(-1);
    put32(-1);
    append_le(old, std::int16_t{1});
    for (int i = 0; i < 23; ++i) put32(0);
    put32(0);
    put32(0);
    put32(0);
    COMP_STATS old_stats(league.get());
    rest = old;
    ASSERT_EQ(old_stats.load(rest, 253900), 1);
    ASSERT_EQ(old_stats.players.size(), 1u);
    EXPECT_EQ(+(old_stats.players[0].goals), 4);
    EXPECT_EQ(+(old_stats.players[0].last_round_key), 6);
    EXPECT_EQ(+(old_stats.players[0].passes), 0);
    EXPECT_EQ(+(old_stats.completed_seasons), 1);

    // Damaged blocks are refused and change nothing.
    for (std::size_t size = 0; size < bytes.size(); size += 97) {
        std::span<const std::uint8_t> part(bytes.data(), size);
        EXPECT_EQ(reread.load(part, league_state_version), 0) << size;
    }
    std::vector<std::uint8_t> bad = bytes;
    store_le<std::int32_t>(bad.data() + 4, 1000);  // more teams than places
    rest = bad;
    EXPECT_EQ(reread.load(rest, league_state_version), 0);
    std::vector<std::uint8_t> after;
    reread.save(after);
    EXPECT_EQ(after, bytes);
}

// The cup-tied test reads the competition's player line: the club he last played for in it and that match's
// round; a line of his present club, no line, no statistics or no competition tie nobody.
TEST_F(COMP_STATISTICS, a_player_is_cup_tied_by_his_line_for_another_club)
{
    STAFF person{};
    person.player = 0;
    person.club = 1;
    const CUP_TIE_ANSWERS ties;
    std::int16_t round = -1;
    EXPECT_FALSE(ties.played_for_other_club(person, 0, &round));
    EXPECT_EQ(round, 0);
    ASSERT_TRUE(set_comp_object(0, league.get()));
    EXPECT_FALSE(ties.played_for_other_club(person, 0, &round));
    league->stats = stats.get();
    EXPECT_FALSE(ties.played_for_other_club(person, 0, &round));

    COMP_PLAYER_STATS* line = stats->add_player_stats(0, 0);
    line->club_id = 2;
    line->last_round_key = 3;
    EXPECT_TRUE(ties.played_for_other_club(person, 0, &round));
    EXPECT_EQ(round, 3);
    EXPECT_TRUE(ties.played_for_other_club(person, 0, nullptr));
    line = stats->find_player_stats(0);
    line->club_id = 1;
    EXPECT_FALSE(ties.played_for_other_club(person, 0, &round));
    EXPECT_EQ(round, 0);
    person.player = -1;
    line->club_id = 2;
    EXPECT_FALSE(ties.played_for_other_club(person, 0, &round));
    EXPECT_FALSE(ties.played_for_other_club(person, 5, &round));

    league->stats = nullptr;
    set_comp_object(0, nullptr);
}

// A lookup by id first puts the lines in id order as a stable sort of the whole would: added lines go in
// after any equal ids (lines of a damaged game may repeat an id), also after another order was used and when
// many were added at once. The staff ids tell the lines apart.
TEST_F(COMP_STATISTICS, a_lookup_orders_the_player_lines_by_id_as_a_stable_sort_would)
{
    struct STEP {
        std::vector<std::int32_t> added;  // player ids, added in this order before the lookup
        std::uint8_t order_before;        // the order put in before they are added (0: none)
    };
    const STEP steps[] = {
        {{5, 3, 9}, 0},
        {{4}, 0},                               // one added line between two
        {{1, 4, 12}, 0},                        // a repeated id goes after the line already there
        {{9, 0}, 1},                            // after the order of another figure (appearances)
        {{30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20}, 0},  // many at once, in reverse
        {{}, 0},                                // nothing added: the order stays
    };
    std::int32_t staff = 100;
    for (const STEP& step : steps) {
        if (step.order_before) {
            for (COMP_PLAYER_STATS& line : stats->players) line.appearances = static_cast<std::uint8_t>(line.staff_id % 3);
            stats->sort_players(step.order_before);
        }
        for (std::int32_t id : step.added) stats->add_player_stats(id, staff++);
        std::vector<COMP_PLAYER_STATS> expected = stats->players;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const COMP_PLAYER_STATS& a, const COMP_PLAYER_STATS& b) { return a.player_id < b.player_id; });
        const std::int32_t looked_up = step.added.empty() ? 3 : step.added.front();
        const COMP_PLAYER_STATS* found = stats->find_player_stats(looked_up);
        ASSERT_NE(found, nullptr);
        const std::int32_t found_id = found->player_id;
        EXPECT_EQ(found_id, looked_up);
        ASSERT_EQ(stats->players.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const std::int32_t got = stats->players[i].staff_id;
            const std::int32_t want = expected[i].staff_id;
            EXPECT_EQ(got, want) << "line " << i << " after adding " << step.added.size();
        }
    }
    EXPECT_EQ(stats->find_player_stats(2), nullptr);
}

}  // namespace
}  // namespace league_test
