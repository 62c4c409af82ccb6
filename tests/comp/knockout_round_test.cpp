// The round tables of the cups' rows: what a round leaves empty comes from the cup's rules and from its place
// (codes, ties, the first new entrant), and the tables of a few real cups come out row for row as they were
// first written out in full.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code/comp/cups/cup_rows.h"
#include "code/comp/knockout_row.h"

namespace {

using namespace cup_dates;

// A row in one line: draw and match (day/month/year offset/weekday), part of day, venue, code, draw flags,
// rules of the three matches, kind, teams/ties, new entrants@first, replays, legs, gap, money/winner/loser.
std::string line_of(const KNOCKOUT_ROW& r)
{
    const auto day = [](const CUP_DAY& d) {
        return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year) + "/" +
               std::to_string(d.weekday);
    };
    return day(r.draw) + " " + day(r.match) + " p" + std::to_string(r.part_of_day) + " v" + std::to_string(r.venue) +
           " c" + std::to_string(r.code) + " f" + std::to_string(r.draw_flags) + " r" + std::to_string(r.first_rules) +
           "/" + std::to_string(r.replay_rules) + "/" + std::to_string(r.second_replay_rules) + " k" +
           std::to_string(r.kind) + " t" + std::to_string(r.teams) + "/" + std::to_string(r.ties) + " n" +
           std::to_string(r.new_entrants) + "@" + std::to_string(r.first_new) + " x" + std::to_string(r.replays) +
           " l" + std::to_string(r.legs) + " g" + std::to_string(r.gap) + " $" + std::to_string(r.match_money) + "/" +
           std::to_string(r.winner_prize) + "/" + std::to_string(r.loser_prize);
}

std::vector<std::string> lines_of(std::span<const KNOCKOUT_ROW> rows)
{
    std::vector<std::string> lines;
    for (const KNOCKOUT_ROW& r : rows) lines.push_back(line_of(r));
    return lines;
}

TEST(KNOCKOUT_ROUNDS, codes_ties_and_new_entrants_follow_the_place)
{
    // Five rounds of a cup of 40 (24 in the first round, 16 more in the second) with the cup's own rules; the
    // second round states the first new entrant the rows before it would not give.
    constexpr auto rows = knockout_rounds({.draw_flags = 1, .first_rules = 3, .winner_prize = 0},
                                          {{.teams = 24, .new_entrants = 24},
                                           {.code = 100, .teams = 28, .new_entrants = 16},
                                           {.teams = 16, .first_new = 7},
                                           {.draw_flags = 0, .first_rules = 0, .kind = 6, .teams = 8},
                                           {.teams = 4, .ties = 1, .legs = 2, .winner_prize = pot_share}});
    const std::vector<std::string> want = {
        "1/0/0/-1 1/0/0/-1 p2 v0 c10 f1 r3/0/0 k4 t24/12 n24@0 x0 l1 g0 $0/0/0",
        "1/0/0/-1 1/0/0/-1 p2 v0 c100 f1 r3/0/0 k4 t28/14 n16@24 x0 l1 g0 $0/0/0",
        "1/0/0/-1 1/0/0/-1 p2 v0 c120 f1 r3/0/0 k4 t16/8 n0@7 x0 l1 g0 $0/0/0",
        "1/0/0/-1 1/0/0/-1 p2 v0 c130 f0 r0/0/0 k6 t8/4 n0@0 x0 l1 g0 $0/0/0",
        "1/0/0/-1 1/0/0/-1 p2 v0 c150 f1 r3/0/0 k4 t4/1 n0@0 x0 l2 g0 $0/-1/0",
    };
    EXPECT_EQ(lines_of(rows), want);

    // Before the last three rows a round's code is the previous row's plus ten; a final alone is the final.
    constexpr auto long_rows = knockout_rounds({}, {{.code = 230, .teams = 64}, {.code = 60, .teams = 32},
                                                    {.teams = 16}, {.teams = 8}, {.teams = 4}, {.teams = 2}});
    std::vector<int> codes;
    for (const KNOCKOUT_ROW& r : long_rows) codes.push_back(r.code);
    EXPECT_EQ(codes, (std::vector<int>{230, 60, 70, 120, 130, 150}));
    EXPECT_EQ(knockout_rounds({}, {{.teams = 2}})[0].code, 150);
}

struct REAL_CUP {
    const char* stem;
    std::vector<std::string> rows;
};

TEST(KNOCKOUT_ROUNDS, real_cups_keep_their_written_out_rows)
{
    const REAL_CUP cups[] = {
        {"den_cup",
         {"1/7/0/4 12/7/0/2 p2 v0 c10 f1 r3/0/0 k4 t64/32 n64@0 x0 l1 g0 $0/-1/0",
          "14/7/0/4 19/7/0/2 p2 v0 c20 f1 r3/0/0 k4 t40/20 n8@64 x0 l1 g0 $0/-1/0",
          "21/7/0/4 26/7/0/2 p2 v0 c30 f1 r3/0/0 k4 t28/14 n8@72 x0 l1 g0 $0/-1/0",
          "28/7/0/4 5/8/0/2 p2 v0 c40 f1 r3/0/0 k4 t20/10 n6@80 x0 l1 g0 $0/-1/0",
          "7/8/0/4 12/8/0/2 p2 v0 c50 f1 r3/0/0 k4 t16/8 n6@86 x0 l1 g0 $0/-1/0",
          "14/8/0/4 19/8/0/2 p2 v0 c120 f1 r3/0/0 k6 t8/4 n0@0 x0 l1 g0 $0/-1/0",
          "21/8/0/4 20/2/1/2 p2 v0 c130 f0 r0/3/0 k6 t4/2 n0@0 x0 l2 g7 $0/-1/0",
          "29/2/1/4 1/5/1/3 p2 v4 c150 f0 r3/0/0 k6 t2/1 n0@0 x0 l1 g0 $0/-1/0"}},
        {"fra_lge_cup",
         {"1/8/0/3 5/9/0/1 p2 v0 c10 f0 r3/0/0 k4 t28/14 n28@0 x0 l1 g0 $0/300000/0",
          "6/9/0/2 16/10/0/1 p2 v0 c20 f0 r3/0/0 k4 t24/12 n10@28 x0 l1 g0 $0/300000/0",
          "17/10/0/2 8/0/1/5 p2 v0 c30 f0 r3/0/0 k4 t32/16 n20@38 x0 l1 g0 $0/300000/0",
          "9/0/1/6 29/0/1/5 p2 v0 c110 f0 r3/0/0 k4 t16/8 n0@38 x0 l1 g0 $0/300000/0",
          "3/1/1/6 19/1/1/5 p2 v0 c120 f0 r3/0/0 k4 t8/4 n0@0 x0 l1 g0 $0/300000/0",
          "4/2/1/4 1/3/1/5 p2 v0 c130 f0 r3/0/0 k6 t4/2 n0@0 x0 l1 g0 $0/300000/0",
          "2/3/1/6 22/3/1/5 p2 v64 c150 f0 r3/0/0 k6 t2/1 n0@0 x0 l1 g0 $0/1500000/0"}},
        {"ire_munster_cup",
         {"1/7/0/1 23/7/0/2 p2 v0 c10 f0 r3/0/0 k4 t16/8 n16@0 x0 l1 g0 $0/-1/0",
          "25/7/0/4 18/9/0/2 p2 v0 c20 f0 r3/0/0 k4 t8/4 n0@20 x0 l1 g0 $0/-1/0",
          "20/9/0/4 17/0/1/2 p2 v0 c120 f0 r3/0/0 k4 t8/4 n4@16 x0 l1 g0 $0/-1/0",
          "19/0/1/4 14/2/1/2 p2 v0 c130 f0 r3/0/0 k4 t4/2 n0@0 x0 l1 g0 $0/-1/0",
          "15/2/1/3 9/4/1/2 p1 v512 c150 f0 r3/0/0 k6 t2/1 n0@0 x0 l1 g0 $0/-1/0"}},
    };
    for (const REAL_CUP& cup : cups) {
        const CUP_ROW* row = find_cup_row(cup.stem);
        ASSERT_NE(row, nullptr) << cup.stem;
        EXPECT_EQ(lines_of(row->rounds), cup.rows) << cup.stem;
    }
}

}  // namespace
