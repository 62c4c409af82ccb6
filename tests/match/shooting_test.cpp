// A shot's value and the keeper's answer, taking the shot with a defender's challenge on it, and scenes of
// shots of every type from a grid of cells against a placed keeper.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "code/match/match_events.h"
#include "code/match/shot.h"
#include "tests/match/match_scene.h"

namespace match_test {
namespace {

class SHOOTING : public MATCH_SCENE {
protected:
    void SetUp() override
    {
        MATCH_SCENE::SetUp();
        engine->restart_kind = 0;
        engine->ball_state = 0;
    }
    MATCH_PLAYER& shooter() { return in_slot(0, 9); }
    MATCH_PLAYER& keeper() { return in_slot(1, 0); }
    // Nobody of the other side in the cell but whoever the test puts there.
    void clear_cell(int column, int row)
    {
        for (MATCH_PLAYER& p : engine->players)
            if (p.on_pitch() && (p.side & 1) == 1 && p.formation_slot() != 0 && p.zone_x == column && p.zone_y == row)
                p.set_zone(column, row >= 6 ? row - 3 : row + 3);
    }
    // The shooter on the ball at the cell, facing the goal he attacks, nothing pending.
    void ready(MATCH_PLAYER& s, int column, int row)
    {
        engine->clear_pending_foul();
        engine->restart_kind = 0;
        engine->rebound_pending = 0;
        ball_at(column, row);
        engine->ball_state = 0;
        place(s, column, row);
        give_ball(s);
        s.action_kind = 101;
        s.busy_ticks = 0;
        s.momentum = 0.0f;
        s.time_on_ball = 0;
        s.set_facing(column, row, 4, 11);
        if (s.zone_x == 4 && s.zone_y == 11) s.facing = 0;
        MATCH_PLAYER& k = keeper();
        k.busy_ticks = 0;
        if (k.zone_x != 4 || k.zone_y != 11) place(k, 4, 11);
    }
    int posted_in(std::size_t from, int first, int last) const
    {
        const std::vector<POSTED_EVENT>& all = recorded_events(*engine);
        int n = 0;
        for (std::size_t k = from; k < all.size(); ++k) n += all[k].id >= first && all[k].id <= last;
        return n;
    }
};

// Penalties, a ground ball with the goal behind him, and a free kick whose value depends on nothing but
// the distance, from cells at the distances the table names.
TEST_F(SHOOTING, shot_values_penalty_ground_ball_away_from_goal_and_the_distance_bonus)
{
    MATCH_PLAYER& s = shooter();
    s.action_values[51] = 40;
    for (int n = 0; n < 300; ++n) {
        ready(s, n % 9, 6 + n % 6);
        std::uint8_t type = 51;
        std::int16_t event = 0;
        const int value = s.get_shot_score(type, event);
        EXPECT_GE(value, 150);
        EXPECT_LE(value, 149 + 5 * 40);
        EXPECT_EQ(event, 8063);
        EXPECT_EQ(type, 51);
    }
    for (const int state : {0, 1, 2}) {
        ready(s, 4, 7);
        engine->ball_state = static_cast<std::int8_t>(state);
        s.facing = 180;
        std::uint8_t type = 255;
        std::int16_t event = 0;
        EXPECT_EQ(s.get_shot_score(type, event), -1000) << "state " << state;
        EXPECT_EQ(event, 8065);
        EXPECT_EQ(type, 22);
    }
    // With nothing random left (action value 1, no time on the ball, no momentum, fresh legs) the value
    // and accuracy are the distance bonus alone: 200 on the goal centre, 100 at 1.0, none inside 1.5.
    struct CASE {
        int column, row, bonus;
    };
    for (const CASE c : {CASE{4, 11, 200}, CASE{4, 10, 100}, CASE{3, 10, 0}}) {
        ready(s, c.column, c.row);
        s.action_values[53] = 1;
        s.condition = 10000.0f;
        std::uint8_t type = 53;
        std::int16_t event = 0;
        EXPECT_EQ(s.get_shot_score(type, event), c.bonus) << c.column << "," << c.row;
        EXPECT_EQ(s.shot_accuracy, c.bonus);
        EXPECT_TRUE(event == 8126 || event == 8637);
    }
}

TEST_F(SHOOTING, save_score_busy_keeper_and_the_kinds_of_save)
{
    MATCH_PLAYER& k = keeper();
    place(k, 4, 11);
    ball_at(4, 9);
    std::uint8_t kind = 9;
    std::uint8_t spill = 9;
    k.busy_ticks = 2;
    for (const int type : {3, 5, 22, 26, 27, 51, 58}) {
        EXPECT_EQ(k.get_save_score(4, 9, type == 3, type, kind, spill), 0) << type;
        EXPECT_EQ(kind, 0);
        EXPECT_EQ(spill, 0);
    }
    k.busy_ticks = 0;
    place(k, 4, 9);
    k.get_save_score(4, 10, false, 22, kind, spill);
    EXPECT_EQ(kind, 1) << "a shot from behind him";
    place(k, 4, 7);
    k.get_save_score(4, 6, false, 22, kind, spill);
    EXPECT_EQ(kind, 3) << "outside his area";
}

TEST_F(SHOOTING, result_classes_and_the_high_flag)
{
    EXPECT_EQ(shot_result_class(240, 240, false), 12);
    EXPECT_EQ(shot_result_class(240, 240, true), 13);
    EXPECT_EQ(shot_result_class(120, 120, false), 12) << "a penalty's threshold is 120";
    EXPECT_EQ(shot_result_class(220, 240, false), 10);
    EXPECT_EQ(shot_result_class(200, 240, true), 9);
    std::map<int, int> seen;
    for (int n = 0; n < 3000; ++n) {
        ++seen[shot_result_class(241, 240, n & 1)];
        const int low = shot_result_class(n % 10, 240, n & 1);
        EXPECT_TRUE(low >= 2 && low <= 4) << low;
        EXPECT_EQ(shot_result_class(179, 240, false), 5);
        const int far = shot_result_class(179, 240, true);
        EXPECT_TRUE(far == 6 || far == 7);
    }
    EXPECT_GT(seen[1], 2800);
    EXPECT_GT(seen[14] + seen[15], 0) << "a draw below 10 of random(241)";
    EXPECT_EQ(seen.size(), 3u);
    for (int n = 0; n < 500; ++n) {
        EXPECT_FALSE(draw_high_flag(22));
        EXPECT_FALSE(draw_high_flag(57));
        EXPECT_TRUE(draw_high_flag(23) && draw_high_flag(26) && draw_high_flag(27));
    }
}

// A penalty, a direct free kick, a shoot-out kick and a shot from a high ball are never challenged, though
// an open-play shot from the same cell is.
TEST_F(SHOOTING, exempt_shots_are_never_challenged)
{
    MATCH_PLAYER& s = shooter();
    MATCH_PLAYER& d = in_slot(1, 2);
    for (std::int16_t& v : d.action_values) v = 400;
    struct CASE {
        int type, context, state;
        bool challenged;
    };
    for (const CASE c : {CASE{51, 1, 0, false}, CASE{53, 1, 0, false}, CASE{22, 4, 0, false}, CASE{3, 1, 4, false}, CASE{22, 1, 0, true}}) {
        int challenges = 0;
        for (int n = 0; n < 200; ++n) {
            clear_cell(4, 9);
            ready(s, 4, 9);
            place(d, 4, 9);
            d.busy_ticks = 0;
            d.tick_positioning = d.tick_work_rate = 10;
            d.stats[stat_challenges] = 0;
            engine->ball_state = static_cast<std::int8_t>(c.state);
            s.shoot(c.type, 300, 8070, c.context, 0, nullptr);
            ASSERT_EQ(broken_rules(), "");
            challenges += d.stats[stat_challenges];
            if (d.formation_slot() < 0) break;
        }
        EXPECT_EQ(challenges > 0, c.challenged) << "type " << c.type << " context " << c.context;
    }
}

// A challenge weaker than the shooter's momentum is never a foul, however it is made.
TEST_F(SHOOTING, a_challenge_below_the_momentum_is_never_a_foul)
{
    MATCH_PLAYER& s = shooter();
    MATCH_PLAYER& d = in_slot(1, 2);
    int challenges = 0;
    for (int n = 0; n < 400; ++n) {
        clear_cell(4, 9);
        ready(s, 4, 9);
        s.momentum = 200.0f;
        place(d, 4, 9);
        d.busy_ticks = 0;
        d.tick_positioning = d.tick_work_rate = 10;
        for (std::int16_t& v : d.action_values) v = 150;
        d.stats[stat_challenges] = 0;
        const std::size_t from = mark();
        s.shoot(22, 300, 8070, 1, 0, nullptr);
        ASSERT_EQ(broken_rules(), "");
        challenges += d.stats[stat_challenges];
        EXPECT_EQ(posted_in(from, 8169, 8180), 0);
        EXPECT_TRUE(engine->restart_kind < 5 || engine->restart_kind > 7 || engine->pending_foul.offence_kind != 0) << +engine->restart_kind;
    }
    EXPECT_GT(challenges, 0);
}

// The restart of a foul on the shooter in the area: an indirect offence stays indirect, a penalty with a
// card shown is never told as an appeal (8425, 8428), without one it sometimes is.
TEST_F(SHOOTING, the_restart_of_a_foul_on_the_shooter_in_the_area)
{
    MATCH_PLAYER& s = shooter();
    MATCH_PLAYER& d = in_slot(1, 2);
    int appeals[2] = {};
    for (int n = 0; n < 400; ++n) {
        const bool card = n & 1;
        ready(s, 4, 10);
        place(d, 4, 10);
        const std::size_t from = mark();
        const bool penalty = engine->place_foul_restart(d, &s, n % 4 == 3 ? offence_indirect : offence_foul, card, 4, 10);
        if (n % 4 == 3) {
            EXPECT_FALSE(penalty);
            EXPECT_EQ(engine->restart_kind, 7);
        } else {
            EXPECT_TRUE(penalty);
            EXPECT_EQ(engine->restart_kind, 5);
            appeals[card] += posted_since(from, 8425) + posted_since(from, 8428);
        }
    }
    EXPECT_EQ(appeals[1], 0);
    EXPECT_GT(appeals[0], 0);
}

// With a team-mate offside at the goal mouth, the flag goes up at once one time in 500 (8056, an indirect
// free kick); otherwise the offside waits as a pending foul and the shot, in context 2, counts nothing.
TEST_F(SHOOTING, offside_at_once_one_time_in_five_hundred)
{
    MATCH_PLAYER& s = shooter();
    MATCH_PLAYER& mate = in_slot(0, 10);
    int at_once = 0;
    for (int n = 0; n < 5000; ++n) {
        clear_cell(4, 10);
        ready(s, 4, 10);
        place(mate, 4, 11);
        mate.tick_off_the_ball = -1;  // the referee always sees him
        engine->offside_row[0] = 10;
        const std::size_t from = mark();
        s.shoot(22, 300, 8070, 1, 0, nullptr);
        ASSERT_EQ(broken_rules(), "");
        if (posted_since(from, 8056)) {
            ++at_once;
            EXPECT_EQ(engine->restart_kind, 7);
            EXPECT_EQ(engine->possession_side, 1);
        }
    }
    EXPECT_GE(at_once, 2);
    EXPECT_LE(at_once, 25);
    EXPECT_EQ(s.stats[stat_shots], 0);
    EXPECT_GE(+mate.stats[stat_offsides], at_once) << "and the pending ones given when the shot is over";
}

// A keeper out of position costs him 800 rating points and adds 190 or more to the shot's value, but only
// after the result class is fixed: a shot off target stays off target.
TEST_F(SHOOTING, a_keeper_out_of_position_changes_the_share_not_the_class)
{
    MATCH_PLAYER& s = shooter();
    MATCH_PLAYER& k = keeper();
    for (int n = 0; n < 200; ++n) {
        clear_cell(4, 10);
        clear_cell(4, 11);
        ready(s, 4, 10);
        place(k, 4, 6);
        k.match_rating = 7000;
        const std::size_t from = mark();
        s.shoot(22, 150, 8070, 1, 0, nullptr);
        ASSERT_EQ(broken_rules(), "");
        EXPECT_EQ(posted_since(from, 8131), 1) << "far off target (class 5)";
        EXPECT_EQ(posted_since(from, 8191), 0);
        EXPECT_EQ(k.match_rating, 6200);
    }
}

// The preferred foot is named in one shot of ten.
TEST_F(SHOOTING, the_preferred_foot_is_told_one_time_in_ten)
{
    MATCH_PLAYER& s = shooter();
    int told = 0;
    int plain = 0;
    for (int n = 0; n < 3000; ++n) {
        clear_cell(4, 8);
        ready(s, 4, 8);
        const std::size_t from = mark();
        s.shoot(22, 100, 8070, 1, 0, nullptr);
        told += posted_since(from, 8071) + posted_since(from, 8072);
        plain += posted_since(from, 8070);
    }
    ASSERT_EQ(told + plain, 3000);
    EXPECT_NEAR(told / 3000.0, 0.1, 0.025);
}

// Context 2 counts nothing; a penalty in context 5 is played out, told as retaken (8439) and taken once more
// in open play, where it counts; a goal at the first kick is taken back.
TEST_F(SHOOTING, contexts_two_and_five)
{
    MATCH_PLAYER& s = shooter();
    ready(s, 4, 10);
    s.shoot(22, 300, 8070, 2, 0, nullptr);
    EXPECT_EQ(s.stats[stat_shots], 0);
    EXPECT_EQ(s.stats[stat_shots_on_target], 0);
    for (int n = 0; n < 50; ++n) {
        ready(s, 4, 10);
        s.stats[stat_shots] = 0;
        s.stats[stat_goals] = 0;
        engine->team_stats[0].goals = 0;
        const std::size_t from = mark();
        s.shoot(51, 30000, 8063, 5, 0, nullptr);
        EXPECT_EQ(posted_since(from, 8439), 1);
        EXPECT_EQ(s.stats[stat_shots], 1) << "the retake alone is counted";
        const int goals = posted_since(from, 8191);
        if (goals == 2) {
            EXPECT_EQ(posted_since(from, 8440), 1);
            EXPECT_EQ(posted_since(from, 8143), 1);
        }
        EXPECT_EQ(s.stats[stat_goals], engine->team_stats[0].goals);
        EXPECT_LE(engine->team_stats[0].goals, 1);
    }
}

// Shots of every type from a grid of cells against the keeper in his goal: the rules hold after each, each
// outcome leaves the restart the outcome names, and the shares of the classes and the goals per shot on
// target are printed for the closing note.
TEST_F(SHOOTING, scenes_of_every_type_from_a_grid_of_cells)
{
    MATCH_PLAYER& s = shooter();
    std::map<int, int> classes;
    int shots = 0;
    int on_target = 0;
    int goals = 0;
    const int types[] = {3, 5, 22, 23, 24, 25, 26, 27, 28, 29, 53, 57, 58, 255};
    for (int round = 0; round < 6; ++round) {
        for (const int given : types) {
            for (int column = 0; column < 9; ++column) {
                for (int row = 6; row < 12; ++row) {
                    set_out_for_kick_off();
                    engine->team_stats[0].goals = engine->team_stats[1].goals = 0;
                    ready(s, column, row);
                    engine->ball_state = static_cast<std::int8_t>(given == 3 || given == 5 ? 4 : round % 4);
                    engine->move_value = 0;
                    engine->build_up_value = 0;
                    std::uint8_t type = static_cast<std::uint8_t>(given);
                    std::int16_t event = 0;
                    const int value = s.get_shot_score(type, event);
                    if (value == -1000) continue;
                    const std::size_t from = mark();
                    s.shoot(type, value, event, 1, 0, nullptr);
                    ASSERT_EQ(broken_rules(), "") << "type " << +type << " from " << column << "," << row;
                    ++shots;
                    int c = 0;
                    if (posted_since(from, 8191)) {
                        c = 1;
                        ++goals;
                        EXPECT_TRUE(engine->restart_kind == 8 || engine->pending_foul.offence_kind == 0) << "a goal is followed by the kick-off";
                        if (engine->restart_kind == 8) {
                            EXPECT_EQ(engine->possession_side, 1);
                        }
                    } else if (posted_in(from, 8163, 8166) + posted_in(from, 8463, 8466) + posted_since(from, 8656)) {
                        c = 1;
                    } else {
                        for (int id = 8127; id <= 8139; ++id)
                            if (posted_since(from, id)) c = id == 8127 ? 2 : id <= 8129 ? 3 : id - 8126;
                        if (c >= 2 && c <= 11) {
                            EXPECT_EQ(engine->restart_kind, 4) << "a miss is a goal kick";
                        }
                        if (c == 12 || c == 13) {
                            EXPECT_EQ(engine->rebound_pending, 1);
                        }
                    }
                    if (c == 1) ++on_target;
                    ++classes[c];
                }
            }
        }
    }
    ASSERT_GT(shots, 0);
    std::printf("shots %d, on target %d, goals %d (%.3f a shot on target)\n", shots, on_target, goals,
                on_target ? static_cast<double>(goals) / on_target : 0.0);
    for (const auto& [c, n] : classes) std::printf("class %2d: %5.1f%%\n", c, 100.0 * n / shots);
    EXPECT_GT(on_target, 0);
    EXPECT_GT(goals, 0);
    EXPECT_LT(goals, on_target);
}

}  // namespace
}  // namespace match_test
