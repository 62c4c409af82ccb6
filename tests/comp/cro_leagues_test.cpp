// The Croatian chain: settings, deciders for clubs level on points, the decider results, the extra state, the
// re-split of the second divisions and two scripted seasons.
#include <algorithm>

#include "code/comp/comp_schedule.h"
#include "code/comp/cup.h"
#include "code/comp/leagues/decider_league.h"
#include "code/comp/leagues/division_rows.h"
#include "tests/comp/nation_world.h"

namespace nation_test {
namespace {

// Clubs: 0-15 the first division, 16-31 and 32-47 the two second divisions, 48-53 Croatian clubs in the
// holding division, 54-55 in the northern third-division group. Grounds lie east (larger first coordinate) the
// higher the id.
class CROATIAN_LEAGUES : public NATION_WORLD {
protected:
    void SetUp() override
    {
        make_nation(&CROATIA, {{"croatian a1 division", &CROATIAN_A1_DIVISION, 16},
                               {"croatian a2/a division", &CROATIAN_A2_A_DIVISION, 16},
                               {"croatian a2/b division", &CROATIAN_A2_B_DIVISION, 16},
                               {"A Lower Division", &A_LOWER_DIVISION, 6},
                               {"croatian third division north", &CROATIAN_THIRD_DIVISION_NORTH, 2}});
        for (std::int32_t c = 0; c < 56; ++c) place(c, c, 0.0);
    }
    void build()
    {
        a1 = keep(make("cro_a1", CROATIAN_A1_DIVISION));
        a2a = keep(make("cro_a2a", CROATIAN_A2_A_DIVISION));
        a2b = keep(make("cro_a2b", CROATIAN_A2_B_DIVISION));
    }
    std::unique_ptr<DECIDER_LEAGUE> make(const char* stem, std::int32_t comp_id)
    {
        std::unique_ptr<TABLE_LEAGUE> league = make_division(stem, 2001, comp_record(comp_id));
        EXPECT_NE(dynamic_cast<DECIDER_LEAGUE*>(league.get()), nullptr) << stem;
        return std::unique_ptr<DECIDER_LEAGUE>(static_cast<DECIDER_LEAGUE*>(league.release()));
    }
    // Gives the table rows the points (row order kept), a full season's games and no fates.
    static void set_points(LEAGUE& league, const std::vector<int>& points)
    {
        for (std::size_t i = 0; i < points.size() && i < league.table.size(); ++i) {
            league.table[i].overall.points = static_cast<std::int16_t>(points[i]);
            league.table[i].overall.played = 30;
            league.table[i].fate = fate_open;
        }
    }

    DECIDER_LEAGUE* a1 = nullptr;
    DECIDER_LEAGUE* a2a = nullptr;
    DECIDER_LEAGUE* a2b = nullptr;
};

TEST_F(CROATIAN_LEAGUES, settings_of_the_three_divisions)
{
    build();
    struct ROW {
        LEAGUE* league;
        std::int32_t above, below, pot;
    };
    const ROW rows[] = {
        {a1, -1, CROATIAN_A2_A_DIVISION, 30000 * 136},
        {a2a, CROATIAN_A1_DIVISION, CROATIAN_A2_B_DIVISION, 10000 * 136},
        {a2b, CROATIAN_A2_A_DIVISION, -1, 10000 * 136},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.league->id());
        EXPECT_EQ(r.league->team_count, 16);
        EXPECT_EQ(r.league->match_day_count, 30);
        EXPECT_EQ(r.league->parent_id, r.above);
        EXPECT_EQ(r.league->next_id, r.below);
        EXPECT_EQ(r.league->prize_fund, r.pot);
        EXPECT_EQ(+r.league->tie_breaks[0], tie_break_head_to_head);
        EXPECT_EQ(+r.league->relegated_count, 2);
        EXPECT_EQ(r.league->league_flags, 67);
        EXPECT_EQ(+r.league->ruling_body, 33);
        EXPECT_EQ(r.league->tie_playoff_pending, 1);  // the deciders marker
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(CROATIAN_LEAGUES, deciders_pair_level_rows)
{
    build();
    struct CASE {
        const char* what;
        std::vector<int> points;
        int relegated_row;  // a row given fate 3 first, -1 none
        int pairs;
        std::vector<std::array<int, 3>> rows;  // row, best, worst after the pairing (0: not changed by it)
    };
    const std::vector<int> plain = {60, 58, 56, 54, 52, 50, 48, 46, 44, 42, 40, 38, 36, 34, 32, 30};
    std::vector<int> three = plain;
    three[5] = three[6] = three[7] = 47;
    std::vector<int> bottom = plain;
    bottom[13] = bottom[14] = 33;
    const CASE cases[] = {
        // Places 6, 7, 8 level: 6 and 7 play (6 can fall to 7, 7 can rise to 6), 8 is fixed at 8.
        {"three level", three, -1, 1, {{5, 0, 7}, {6, 6, 0}, {7, 8, 8}}},
        // Level with a relegated club (place 15 of two relegated): no pair.
        {"with a relegated club", bottom, 14, 0, {}},
        {"none level", plain, -1, 0, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        a1->stages.clear();
        a1->stage_count = 1;
        a1->stages.resize(1);
        a1->last_stage = -1;
        a1->tie_playoff_pending = 1;
        set_points(*a1, c.points);
        if (c.relegated_row >= 0) a1->table[static_cast<std::size_t>(c.relegated_row)].fate = fate_relegated;
        a1->next_stage();
        EXPECT_EQ(+a1->decider_ties, c.pairs);
        for (const auto& [row, best, worst] : c.rows) {
            if (best) {
                EXPECT_EQ(+a1->table[static_cast<std::size_t>(row)].best_position, best) << row;
            }
            if (worst) {
                EXPECT_EQ(+a1->table[static_cast<std::size_t>(row)].worst_position, worst) << row;
            }
        }
        if (c.pairs) {
            EXPECT_EQ(a1->last_stage, 0);
            ASSERT_NE(a1->stages[0], nullptr);
            EXPECT_EQ(a1->stages[0]->team_count, 2 * c.pairs);
            EXPECT_EQ(+a1->table[5].fate, fate_play_off);
            EXPECT_EQ(+a1->tie_breaks[0], tie_break_previous_position);
            a1->tie_breaks[0] = tie_break_head_to_head;
        } else {
            EXPECT_EQ(a1->last_stage, -1);
            EXPECT_EQ(a1->stage_count, 0);
            EXPECT_EQ(a1->tie_playoff_pending, 0);
        }
    }
}

TEST_F(CROATIAN_LEAGUES, a_decider_winner_goes_above)
{
    build();
    std::vector<int> points;
    for (int i = 0; i < 16; ++i) points.push_back(60 - 2 * i);
    points[4] = points[3];
    set_points(*a1, points);
    const std::int32_t upper = a1->table[3].team;
    const std::int32_t lower = a1->table[4].team;
    a1->table[3].fate = a1->table[4].fate = fate_play_off;
    a1->tie_breaks[0] = tie_break_previous_position;  // as the deciders set it
    a1->completed = 1;
    FIXTURE decider = make_fixture(CROATIAN_A1_DIVISION, upper, lower, 130, 2002);
    // The lower club wins: the rows change places and take their new indexes as team numbers.
    EXPECT_EQ(a1->update_staff_records(&club(lower), 1, 0, nullptr, &decider, nullptr), -1);
    EXPECT_EQ(+a1->table[3].team, lower);
    EXPECT_EQ(+a1->table[4].team, upper);
    EXPECT_EQ(+a1->table[3].head_to_head_score, 3);
    EXPECT_EQ(+a1->table[4].head_to_head_score, 4);
    EXPECT_EQ(a1->tie_playoff_pending, 0);  // no pair left open
    EXPECT_EQ(a1->completed, 1);
    // A loser's result changes nothing.
    EXPECT_EQ(a1->update_staff_records(&club(upper), 2, 0, nullptr, &decider, nullptr), -1);
    EXPECT_EQ(+a1->table[3].team, lower);
}

TEST_F(CROATIAN_LEAGUES, extra_state_is_the_pair_count)
{
    build();
    const std::vector<std::uint8_t> bytes = {3};
    std::span<const std::uint8_t> rest = bytes;
    ASSERT_EQ(a2a->load_extra_from_disk(rest), 1);
    EXPECT_EQ(+a2a->decider_ties, 3);
    std::vector<std::uint8_t> out;
    a2a->save_extra_to_disk(out);
    EXPECT_EQ(out, bytes);
    std::span<const std::uint8_t> none;
    EXPECT_EQ(a2a->load_extra_from_disk(none), 0);
    EXPECT_EQ(reports.error_count(), 1u);
    reports.clear();
    a2a->save_to_disk(1);
    const std::unique_ptr<DECIDER_LEAGUE> again = make("cro_a2a", CROATIAN_A2_A_DIVISION);
    EXPECT_TRUE(again->loaded);
    EXPECT_EQ(+again->decider_ties, 3);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(CROATIAN_LEAGUES, two_scripted_seasons_play_the_deciders_and_move_the_right_clubs)
{
    build();
    // Clubs 6 and 7 draw both their games: level on 50 points, they play a decider.
    script = [](FIXTURE& f) {
        lower_id_wins(f);
        if ((f.home_id == 6 && f.away_id == 7) || (f.home_id == 7 && f.away_id == 6)) {
            if (f.stage_index == -1) f.home_goals = f.away_goals = 1;
        }
    };
    play_until(on(20, 5, 2002));
    ASSERT_EQ(a1->last_stage, 0);
    EXPECT_EQ(+a1->decider_ties, 1);
    COMP* deciders = a1->stages[0].get();
    ASSERT_NE(deciders, nullptr);
    EXPECT_TRUE(deciders->find_team(&club(6)));
    EXPECT_EQ(+a1->table[6].team, 6);
    EXPECT_EQ(+a1->table[7].team, 7);
    EXPECT_EQ(+a2a->decider_ties, 0);
    play_until(on(1, 7, 2002), 30, 6);
    ASSERT_EQ(season_changes, 1);
    // 14 and 15 down for the champions 16 and 32; the second divisions' last two went to the holding
    // division for four of the third level's clubs; then the 32 were split by the first coordinate.
    for (std::int32_t c : {16, 32}) EXPECT_EQ(+club(c).division, CROATIAN_A1_DIVISION) << c;
    for (std::int32_t c : {30, 31, 46, 47}) EXPECT_EQ(+club(c).division, A_LOWER_DIVISION) << c;
    int up = 0;
    for (std::int32_t c = 48; c < 56; ++c) up += club(c).division == CROATIAN_A2_A_DIVISION || club(c).division == CROATIAN_A2_B_DIVISION;
    EXPECT_EQ(up, 4);
    // The split: the 16 of smallest first coordinate in the first second division.
    for (std::int32_t c : {14, 15, 17, 29, 33}) EXPECT_EQ(+club(c).division, CROATIAN_A2_A_DIVISION) << c;
    for (std::int32_t c : {34, 45}) EXPECT_EQ(+club(c).division, CROATIAN_A2_B_DIVISION) << c;
    for (LEAGUE* league : {static_cast<LEAGUE*>(a1), static_cast<LEAGUE*>(a2a), static_cast<LEAGUE*>(a2b)}) {
        EXPECT_EQ(league->team_count, 16);
        EXPECT_EQ(league->last_stage, -1);
        EXPECT_EQ(+league->tie_breaks[0], tie_break_head_to_head);
    }
    play_until(on(1, 7, 2003), 30, 6);
    ASSERT_EQ(season_changes, 2);
    EXPECT_EQ(a1->season_year, 2003);
    EXPECT_EQ(a2b->team_count, 16);
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

}  // namespace
}  // namespace nation_test
