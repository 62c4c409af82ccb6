// A player's turn: who may rest or lose concentration, and where a player without the ball goes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "code/database/records/people_records.h"
#include "tests/match/match_scene.h"

namespace match_test {
namespace {

class PLAYER_TURN : public MATCH_SCENE {
protected:
    // The player's turns taken one by one from a fresh state; how many ended in a rest.
    int rests(MATCH_PLAYER& p, int turns, float condition, int work_rate)
    {
        int n = 0;
        for (int k = 0; k < turns; ++k) {
            p.condition = condition;
            p.busy_ticks = 0;
            p.tick_work_rate = static_cast<std::int8_t>(work_rate);
            p.action_kind = 101;
            p.match_rating = 6100;
            p.take_turn();
            n += p.action_kind == 103 || p.match_rating != 6100;
        }
        return n;
    }
    // What a player without the ball goes to do on his turn.
    static std::string went_to(const MATCH_PLAYER& p) { return p.supports_off_the_ball() ? "support" : "defend"; }
};

TEST_F(PLAYER_TURN, a_keeper_never_rests_and_a_fresh_player_never_takes_the_tired_rest)
{
    engine->ball_holder = nullptr;
    engine->possession_side = 1;
    engine->situation[0] = 5;
    ball_at(4, 6);
    MATCH_PLAYER& keeper = in_slot(0, 0);
    EXPECT_EQ(rests(keeper, 4000, 0.0f, 0), 0);

    // With his own side on the ball and no safe lead only the tired rest is left to him.
    engine->possession_side = 0;
    engine->situation[0] = 3;
    MATCH_PLAYER& back = in_slot(0, 2);
    EXPECT_EQ(rests(back, 20000, 8193.0f, 0), 0);
    EXPECT_GT(rests(back, 20000, 8192.0f, 0), 0);  // 64 + 0 <= 64: the division is not truncated
    EXPECT_GT(rests(back, 2000, 0.0f, 9), 1700);   // spent, he rests unless b > a
    // The other side on the ball and no work-rate: a lapse now and then, 15 off his rating.
    engine->possession_side = 1;
    EXPECT_GT(rests(back, 4000, 10000.0f, 0), 100);
    EXPECT_EQ(rests(back, 4000, 10000.0f, 1), 0);
    // A rest never lifts his condition beyond the full 10,000.
    for (int k = 0; k < 400; ++k) {
        rests(back, 1, 9998.0f, 0);
        ASSERT_LE(back.condition, 10000.0f);
    }
}

TEST_F(PLAYER_TURN, a_player_without_the_ball_supports_a_loose_ball_in_the_attacked_area_and_defends_elsewhere)
{
    struct CASE {
        int possession;
        int column, row, state;
        const char* expected;
    } const cases[] = {
        {-1, 4, 10, 0, "support"}, {-1, 4, 11, 2, "support"}, {-1, 4, 10, -1, "defend"}, {-1, 4, 8, 0, "defend"},
        {-1, 4, 1, 0, "defend"},   {0, 4, 1, 0, "support"},   {1, 4, 10, 0, "defend"},   {-1, 1, 10, 0, "defend"},
    };
    MATCH_PLAYER& forward = in_slot(0, 9);
    engine->situation[0] = 3;
    for (const CASE& c : cases) {
        ball_at(c.column, c.row);
        engine->ball_state = static_cast<std::int8_t>(c.state);
        engine->possession_side = static_cast<std::int8_t>(c.possession);
        engine->flight_receiver = nullptr;
        EXPECT_EQ(went_to(forward), c.expected) << c.possession << " " << c.column << "," << c.row << " state " << c.state;
    }
    // A ball on its way to a team-mate is his side's.
    ball_at(4, 5);
    engine->possession_side = -1;
    engine->flight_receiver = &in_slot(0, 6);
    EXPECT_EQ(went_to(forward), "support");
}

TEST_F(PLAYER_TURN, a_target_column_is_kept_by_a_keeper_and_by_a_flank_player_for_his_own_flank)
{
    // The columns each player's rule gave over many draws, for a target in column 5.
    auto columns = [](MATCH_PLAYER& p, int positioning) {
        std::set<int> seen;
        for (int k = 0; k < 600; ++k) {
            p.tick_positioning = static_cast<std::int8_t>(positioning);
            seen.insert(p.adjust_target_column(5));
        }
        return seen;
    };
    auto rate = [](MATCH_PLAYER& p, int left, int centre, int right) {
        PLAYER& record = *const_cast<PLAYER*>(p.player);
        record.left_side_rating = static_cast<std::int8_t>(left);
        record.centre_rating = static_cast<std::int8_t>(centre);
        record.right_side_rating = static_cast<std::int8_t>(right);
    };
    MATCH_PLAYER* left_winger = nullptr;
    MATCH_PLAYER* centre = nullptr;
    for (int slot = 1; slot <= 10; ++slot) {
        MATCH_PLAYER& p = in_slot(0, slot);
        const int code = p.get_position_code();
        if ((code & 0x80) && (code & 0x78) && !left_winger) left_winger = &p;
        if ((code & 0x500) && !(code & 0xC) && !centre) centre = &p;
    }
    ASSERT_TRUE(left_winger && centre);
    MATCH_PLAYER& keeper = in_slot(0, 0);
    rate(keeper, 100, 100, 100);
    EXPECT_EQ(columns(keeper, 0), std::set<int>{5});
    // His left part stays at his own column however good he is on the left; he is no centre or right player.
    rate(*left_winger, 100, 0, 0);
    EXPECT_EQ(columns(*left_winger, 0), std::set<int>{5});
    // A centre-side midfielder good on the left is drawn towards the left flank now and then: (1 + 5 + 5) / 3.
    rate(*centre, 100, 0, 0);
    EXPECT_EQ(columns(*centre, 0), (std::set<int>{3, 5}));
    // Good on both flanks: (1 + 5 + 7) / 3 as well.
    rate(*centre, 100, 0, 100);
    EXPECT_EQ(columns(*centre, 0), (std::set<int>{3, 4, 5}));
    // A positioning draw of 10 keeps every column: 20 >= random(21).
    EXPECT_EQ(columns(*centre, 10), std::set<int>{5});
}

// A holder who still has the ball after his decision has had his action: the turn draws exactly what the
// decision alone draws, however keen he is to go again. A keeper alone with the ball in his hands holds it
// in many of these turns.
TEST_F(PLAYER_TURN, a_holder_who_keeps_the_ball_gets_no_second_action)
{
    keep_only(0, {0});
    MATCH_PLAYER& keeper = in_slot(0, 0);
    place(in_slot(1, 9), 4, 3);
    place(in_slot(1, 10), 3, 3);
    engine->clock = 10;
    // The keeper in his hands, fresh and keen: without the rule he would go again in most turns.
    auto set_scene = [&] {
        on_the_ball(keeper, 4, 0, -1);
        keeper.marker_count = 0;
        keeper.tick_anticipation = 20.0f;
        keeper.tick_off_the_ball = 20;
    };
    struct OUTCOME {
        RANDOM_STATE random;
        bool kept;
        int column, row, kind, time_on_ball;
    };
    auto outcome = [&] {
        const RANDOM_STATE& r = get_random_state();
        return OUTCOME{r, engine->ball_holder == &keeper, keeper.zone_x, keeper.zone_y, keeper.action_kind,
                       keeper.time_on_ball};
    };
    int kept = 0;
    for (int seed = 1; seed <= 200; ++seed) {
        set_scene();
        seed_random_numbers(seed);
        keeper.decide_on_ball(0);
        const OUTCOME alone = outcome();
        set_scene();
        seed_random_numbers(seed);
        keeper.take_turn();
        const OUTCOME turn = outcome();
        ASSERT_EQ(broken_rules(), "") << seed;
        if (!alone.kept) continue;
        ++kept;
        EXPECT_TRUE(turn.kept) << seed;
        EXPECT_EQ(turn.random.cursor, alone.random.cursor) << seed;
        EXPECT_EQ(turn.random.offset, alone.random.offset) << seed;
        EXPECT_EQ(turn.random.run_time_state, alone.random.run_time_state) << seed;
        EXPECT_EQ(std::tie(turn.column, turn.row, turn.kind, turn.time_on_ball),
                  std::tie(alone.column, alone.row, alone.kind, alone.time_on_ball))
            << seed;
    }
    EXPECT_GT(kept, 50);
}

// A player who took a high pass on its way has the ball at his feet: when the turns go on with the flight's
// counter at 0 and nobody named to take it, the ball does not come down at the cell the pass was aimed at.
TEST_F(PLAYER_TURN, a_high_ball_won_on_its_way_is_not_contested_where_the_pass_was_aimed)
{
    MATCH_PLAYER& winner = in_slot(0, 5);
    MATCH_PLAYER& other = in_slot(1, 9);
    place(winner, 7, 2);
    place(other, 3, 2);
    engine->flight_target_x = 3;
    engine->flight_target_y = 2;
    engine->delayed_action = 0;
    engine->delayed_actor = nullptr;
    struct CASE {
        bool held;
        bool lands;
    } const cases[] = {{true, false}, {false, true}};
    for (const CASE& c : cases) {
        ball_at(7, 2);
        if (c.held) give_ball(winner);
        engine->ball_state = 4;
        EXPECT_EQ(engine->high_ball_lands(), c.lands) << c.held;
    }
    // The turns of a busy player with the ball held: it stays with its holder, where he stands.
    ball_at(7, 2);
    give_ball(winner);
    engine->ball_state = 4;
    other.busy_ticks = 5;
    engine->turn_order[0] = &other;
    engine->turn_count = 1;
    const std::size_t from = mark();
    engine->take_turns();
    EXPECT_EQ(engine->ball_holder, &winner);
    EXPECT_EQ(broken_rules(), "");
    EXPECT_EQ(mark(), from);
    // With nobody on it the same ball comes down at the aimed cell.
    ball_at(7, 2);
    engine->possession_side = -1;
    engine->ball_state = 4;
    other.busy_ticks = 5;
    engine->take_turns();
    EXPECT_EQ(+engine->ball_cell_x, 3);
    EXPECT_EQ(+engine->ball_cell_y, 2);
}

}  // namespace
}  // namespace match_test
