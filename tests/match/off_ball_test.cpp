// Movement without the ball: where a player of the side on the ball heads, and what a player of the side
// without it does (chase, trap, press, mark, pick up). The moves are checked as chosen (the action kind and
// the cell handed on), since the step itself belongs to the movement routine.
#include <gtest/gtest.h>

#include "code/database/records/people_records.h"
#include "code/match/match_event_ids.h"
#include "tests/match/match_scene.h"

namespace match_test {
namespace {

class OFF_BALL : public MATCH_SCENE {
protected:
    void SetUp() override
    {
        MATCH_SCENE::SetUp();
        for (MATCH_PLAYER& p : engine->players) p.mark(nullptr);
        engine->nearest_defender[0] = engine->nearest_defender[1] = nullptr;
        engine->area_keeper_choice[0] = engine->area_keeper_choice[1] = 0;
        engine->last_defender[0] = engine->last_defender[1] = nullptr;
        engine->foremost_attacker[0] = engine->foremost_attacker[1] = nullptr;
        engine->flight_receiver = nullptr;
        engine->delayed_action = 0;
        engine->offside_row[0] = 10;
        engine->offside_row[1] = 1;
        engine->ball_state = 0;
        for (FORMATION& f : engine->formations)
            for (int slot = 0; slot < 11; ++slot) f.player_instructions[slot][0] = f.player_instructions[slot][1] = 0;
    }
    // His draws for the turn: the ones the rules test by name, the rest none.
    static void draws(MATCH_PLAYER& p, int off_the_ball, int positioning, int flair)
    {
        p.tick_off_the_ball = static_cast<std::int8_t>(off_the_ball);
        p.tick_positioning = static_cast<std::int8_t>(positioning);
        p.tick_flair = static_cast<std::int8_t>(flair);
        p.tick_decisions = p.tick_creativity = p.tick_work_rate = 0;
        p.tick_anticipation = 0.0f;
        p.busy_ticks = 0;
        p.match_rating = 6100;
    }
    FORMATION& formation(int side) { return engine->formations[side]; }
    void set_code(MATCH_PLAYER& p, int code)
    {
        formation(p.side & 1).general_position[p.formation_slot()] = static_cast<std::uint16_t>(code);
    }
    void set_instruction_bit(MATCH_PLAYER& p, int bit)
    {
        std::uint32_t word = formation(p.side & 1).player_instructions[p.formation_slot()][bit / 32];
        word |= 1u << (bit % 32);
        formation(p.side & 1).player_instructions[p.formation_slot()][bit / 32] = word;
    }
    // The other side on the ball with its player in the slot standing at the cell.
    MATCH_PLAYER& opponent_on_ball(int side, int slot, int column, int row)
    {
        MATCH_PLAYER& holder = in_slot(1 - side, slot);
        place(holder, column, row);
        give_ball(holder);
        return holder;
    }
    static std::string text(const OFF_BALL_MOVE& m, const MATCH_PLAYER& p)
    {
        return std::to_string(p.action_kind) + " " + std::to_string(m.how) + " " + std::to_string(m.column) + "," +
               std::to_string(m.row) + " " + std::to_string(m.kind);
    }
};

TEST_F(OFF_BALL, wide_runs_go_to_the_corner_of_the_own_flank_and_mirror_on_both_flanks)
{
    // Home wingers who cross: the left one runs to (0, 11) while the ball is in columns 0..5, the right one to
    // (8, 11) while it is in columns 3..8; never with the ball in the area they attack. Their own flank's
    // column wins over any other side bit. No draws: no forward run, no onside pull, no free cell.
    MATCH_PLAYER& left = in_slot(0, 5);
    MATCH_PLAYER& right = in_slot(0, 8);
    set_code(left, 0x10 | 0x80 | 0x800);
    set_code(right, 0x10 | 0x800);
    set_instruction_bit(left, 34);
    set_instruction_bit(right, 34);
    struct CASE {
        int ball_column, ball_row;
        bool left_runs, right_runs;
    } const cases[] = {
        {0, 6, true, false}, {2, 6, true, false},   {3, 6, true, true},    {5, 9, true, true},   {6, 6, false, true},
        {8, 8, false, true}, {4, 10, false, false}, {2, 11, false, false}, {1, 10, true, false}, {7, 11, false, true},
    };
    for (const CASE& c : cases) {
        for (MATCH_PLAYER* p : {&left, &right}) {
            place(*p, p == &left ? 1 : 7, 4);
            draws(*p, 0, 10, 0);
            engine->possession_side = 0;
            engine->ball_holder = nullptr;
            ball_at(c.ball_column, c.ball_row);
            const OFF_BALL_MOVE m = p->choose_support_move();
            const bool runs = p == &left ? c.left_runs : c.right_runs;
            const int corner = p == &left ? 0 : 8;
            EXPECT_EQ(runs, m.how == OFF_BALL_MOVE::move && m.column == corner && m.row == 11 && p->action_kind == 104)
                << (p == &left ? "left" : "right") << " ball " << c.ball_column << "," << c.ball_row << ": "
                << text(m, *p);
        }
    }
    // An away winger on his right runs to column 0 of row 0 (his left flank's column 0 mirrored).
    MATCH_PLAYER& away_right = in_slot(1, 8);
    set_code(away_right, 0x10 | 0x800);
    set_instruction_bit(away_right, 34);
    place(away_right, 1, 7);
    draws(away_right, 0, 10, 0);
    engine->possession_side = 1;
    ball_at(4, 5);
    const OFF_BALL_MOVE m = away_right.choose_support_move();
    EXPECT_EQ(text(m, away_right), "104 2 0,0 -1");
}

TEST_F(OFF_BALL, a_central_attacker_runs_forward_whenever_he_reads_the_play_and_a_wide_one_only_now_and_then)
{
    // c = 0 for a central midfielder or forward: random(0) = 0 < off-the-ball draw, so he always runs with
    // Forward Runs Yes; c = 16 beside him, so a wide midfielder runs about one time in sixteen. The run goes to
    // ((target column + 4) / 2, 11), then onside to the offside row 10.
    MATCH_PLAYER& centre = in_slot(0, 9);
    MATCH_PLAYER& wide = in_slot(0, 5);
    set_code(centre, 0x10 | 0x200);
    set_code(wide, 0x10 | 0x80);
    set_instruction_bit(centre, 23);
    set_instruction_bit(wide, 23);
    engine->possession_side = 0;
    ball_at(4, 5);
    auto runs = [&](MATCH_PLAYER& p, int column, int off_the_ball, int times) {
        int n = 0;
        for (int k = 0; k < times; ++k) {
            place(p, column, 4);
            draws(p, off_the_ball, 10, 0);
            int tx = 0;
            int ty = 0;
            engine->get_target_cell(p, tx, ty);
            const OFF_BALL_MOVE m = p.choose_support_move();
            n += m.how == OFF_BALL_MOVE::move && m.column == (tx + 4) / 2 && m.row == 10 && p.action_kind == 104;
        }
        return n;
    };
    EXPECT_EQ(runs(centre, 4, 1, 500), 500);
    EXPECT_EQ(runs(centre, 4, 0, 200), 0);  // no off-the-ball draw: random(0) < 0 never holds
    const int wide_runs = runs(wide, 0, 1, 3200);
    EXPECT_GT(wide_runs, 120);
    EXPECT_LT(wide_runs, 300);
    // As a defender at the centre c = 20: with an off-the-ball draw of 20 he always runs too.
    set_code(centre, 0x4 | 0x200);
    EXPECT_EQ(runs(centre, 4, 20, 200), 200);
}

TEST_F(OFF_BALL, a_player_on_the_offside_row_steps_back_only_when_his_draw_beats_random_three)
{
    // o = 0: random(0) is 0, so random(3) < off-the-ball draw decides; a row beyond, random(5) adds to it.
    MATCH_PLAYER& forward = in_slot(0, 9);
    engine->possession_side = 0;
    ball_at(4, 4);
    struct CASE {
        int row, off_the_ball, low, high;
    } const cases[] = {{10, 0, 0, 0},       {10, 1, 250, 420}, {10, 2, 580, 750},
                       {10, 3, 1000, 1000}, {9, 3, 0, 0},      {11, 0, 450, 680}};
    for (const CASE& c : cases) {
        int back = 0;
        for (int k = 0; k < 1000; ++k) {
            place(forward, 4, c.row);
            draws(forward, c.off_the_ball, 10, 0);
            engine->offside_row[0] = 10;
            const OFF_BALL_MOVE m = forward.choose_support_move();
            back += m.how == OFF_BALL_MOVE::step_back && forward.action_kind == 107;
        }
        EXPECT_GE(back, c.low) << "row " << c.row << " draw " << c.off_the_ball;
        EXPECT_LE(back, c.high) << "row " << c.row << " draw " << c.off_the_ball;
    }
}

TEST_F(OFF_BALL, a_keeper_holds_his_place_and_a_marked_player_follows_his_man_or_goes_to_the_kick_out_place)
{
    MATCH_PLAYER& keeper = in_slot(0, 0);
    engine->possession_side = 0;
    ball_at(4, 6);
    draws(keeper, 0, 5, 0);
    int tx = 0;
    int ty = 0;
    engine->get_target_cell(keeper, tx, ty);
    place(keeper, tx, ty);
    OFF_BALL_MOVE m = keeper.choose_support_move();
    EXPECT_EQ(text(m, keeper), "118 2 " + std::to_string(tx) + "," + std::to_string(ty) + " -1");

    // Following the man he marks: onto his cell when the man's jumping beats every random(21), else a row
    // nearer his own goal and a column nearer the centre.
    MATCH_PLAYER& back = in_slot(0, 2);
    MATCH_PLAYER& man = in_slot(1, 9);
    place(back, 3, 3);
    place(man, 1, 5);
    back.mark(&man);
    draws(back, 0, 5, 0);
    man.ability[ability_jumping] = 30.0f;
    m = back.choose_support_move();
    EXPECT_EQ(text(m, back), "261 2 1,5 -1");
    man.ability[ability_jumping] = -1.0f;
    m = back.choose_support_move();
    EXPECT_EQ(text(m, back), "261 2 2,4 -1");
    // A man who has left the pitch is reported and the rule is skipped.
    engine->remove_from_play(man, -1);
    man.set_formation_slot(slot_substituted);
    back.marking_target = &man;
    const std::size_t reported = reports.error_count();
    m = back.choose_support_move();
    EXPECT_EQ(reports.error_count(), reported + 1);
    EXPECT_NE(back.action_kind, 261);
    back.marking_target = nullptr;

    // His keeper holds the ball: straight into the kick-out place.
    engine->ball_state = -1;
    int column = 0;
    int row = 0;
    engine->get_restart_marks(back, column, row);
    m = back.choose_support_move();
    EXPECT_EQ(text(m, back), "104 1 " + std::to_string(column) + "," + std::to_string(row) + " -1");
}

class DEFENDING : public OFF_BALL {};

TEST_F(DEFENDING, a_teamwork_draw_of_zero_never_presses)
{
    // A pressing midfielder next to the ball carrier presses nearly every time with teamwork; with a teamwork
    // of 0 (random(trunc(0.4 + 0.5)) = 0) the press distance is 0 and he goes to his formation place.
    MATCH_PLAYER& mid = in_slot(0, 6);
    set_instruction_bit(mid, 15);
    opponent_on_ball(0, 9, 3, 5);
    auto presses = [&](float teamwork) {
        int n = 0;
        for (int k = 0; k < 1000; ++k) {
            place(mid, 3, 4);
            draws(mid, 0, 0, 0);
            mid.ability[ability_teamwork] = teamwork;
            const OFF_BALL_MOVE m = mid.choose_defending_move();
            const bool pressed = mid.action_kind == 256;
            if (pressed)
                EXPECT_EQ(text(m, mid), "256 2 3,5 256");
            else
                EXPECT_TRUE(mid.action_kind == 104 || mid.action_kind == 118) << text(m, mid);
            n += pressed;
        }
        return n;
    };
    EXPECT_EQ(presses(0.4f), 0);
    EXPECT_GT(presses(20.0f), 900);
}

TEST_F(DEFENDING, a_keeper_picks_up_a_loose_ball_in_his_cell_only_at_ball_state_four_or_below)
{
    MATCH_PLAYER& keeper = in_slot(0, 0);
    for (int state = 0; state <= 7; ++state) {
        place(keeper, 4, 1);
        draws(keeper, 0, 0, 0);
        engine->ball_holder = nullptr;
        engine->possession_side = -1;
        ball_at(4, 1);
        engine->ball_state = static_cast<std::int8_t>(state);
        const std::size_t from = mark();
        const OFF_BALL_MOVE m = keeper.choose_defending_move();
        EXPECT_EQ(m.how, OFF_BALL_MOVE::none);
        const bool picked = state <= 4;
        EXPECT_EQ(engine->ball_holder == &keeper, picked) << "state " << state;
        EXPECT_EQ(posted_since(from, match_event::move_6), picked ? 1 : 0) << "state " << state;
        EXPECT_EQ(keeper.action_kind, picked ? 259 : -1) << "state " << state;
        EXPECT_EQ(keeper.match_rating, picked ? 6104 : 6100) << "state " << state;
    }
    // Nor while nobody may chase yet.
    place(keeper, 4, 1);
    engine->ball_holder = nullptr;
    engine->possession_side = -1;
    ball_at(4, 1);
    engine->ball_state = 0;
    engine->delayed_action = 2;
    keeper.choose_defending_move();
    EXPECT_EQ(engine->ball_holder, nullptr);
}

TEST_F(DEFENDING, the_trap_steps_up_only_while_somebody_holds_the_ball)
{
    // A home defender a row from the line, the away side's foremost man at the line, Offside Trap Yes and
    // every draw high: with an away player on the ball he steps up to the line + 2; with the ball loose or in
    // flight he never does.
    formation(0).team_instructions |= 0x400;
    MATCH_PLAYER& back = in_slot(0, 2);
    MATCH_PLAYER& striker = in_slot(1, 9);
    auto stepped = [&](bool held) {
        place(back, 3, 2);
        place(striker, 5, 1);
        draws(back, 0, 9, 0);
        back.tick_decisions = back.tick_creativity = 9;
        back.tick_anticipation = 9.0f;
        if (held) {
            opponent_on_ball(0, 6, 4, 6);
        } else {
            engine->ball_holder = nullptr;
            engine->possession_side = 1;
            ball_at(4, 6);
        }
        engine->offside_row[1] = 1;
        engine->foremost_attacker[1] = &striker;
        const OFF_BALL_MOVE m = back.choose_defending_move();
        return back.action_kind == 122 && m.how == OFF_BALL_MOVE::move && m.column == 3 && m.row == 3;
    };
    int held = 0;
    int loose = 0;
    for (int k = 0; k < 300; ++k) {
        held += stepped(true);
        loose += stepped(false);
    }
    EXPECT_EQ(held, 300);
    EXPECT_EQ(loose, 0);
}

TEST_F(DEFENDING, a_marker_lets_his_man_go_to_the_trap_only_when_the_man_stands_offside)
{
    // Offside Trap Yes, an away player on the ball above him: the home marker below the ball follows a man
    // who stands onside of his own side's line (row 2 here) and leaves one who stands behind it.
    formation(0).team_instructions |= 0x400;
    MATCH_PLAYER& back = in_slot(0, 3);
    MATCH_PLAYER& man = in_slot(1, 10);
    opponent_on_ball(0, 6, 4, 7);
    back.mark(&man);
    struct CASE {
        int man_row;
        bool follows;
    } const cases[] = {{4, true}, {3, true}, {2, true}, {1, false}, {0, false}};
    for (const CASE& c : cases) {
        place(back, 5, 3);
        place(man, 5, c.man_row);
        draws(back, 0, 0, 0);
        man.ability[ability_jumping] = 30.0f;
        engine->offside_row[1] = 2;
        engine->offside_row[0] = 11;
        back.choose_defending_move();
        EXPECT_EQ(back.action_kind == 261, c.follows) << "man in row " << c.man_row << ": action " << back.action_kind;
    }
}

TEST_F(DEFENDING, every_player_moving_without_the_ball_keeps_the_rules_of_the_match)
{
    // Scenes drawn at random (the ball's cell and state, who has it, the trap, the marking the tick loop
    // assigns): every player off the ball takes his move, and the rules hold after each.
    seed_random_numbers(71);
    int moves = 0;
    for (int scene = 0; scene < 600; ++scene) {
        formation(scene & 1).team_instructions ^= 0x400;
        ball_at(random_number(pitch_columns), random_number(pitch_rows));
        engine->ball_state = static_cast<std::int8_t>(random_number(7) - 1);
        engine->restart_kind = 0;
        engine->delayed_action = static_cast<std::int8_t>(random_number(4) == 0);
        const int possession = random_number(3) - 1;
        engine->possession_side = static_cast<std::int8_t>(possession);
        engine->flight_receiver = nullptr;
        if (possession >= 0) {
            MATCH_PLAYER& holder = in_slot(possession, 1 + random_number(10));
            place(holder, engine->ball_cell_x, engine->ball_cell_y);
            give_ball(holder);
        } else if (random_number(2) == 0) {
            engine->flight_receiver = &in_slot(random_number(2), 1 + random_number(10));
        }
        engine->update_offside_rows();
        engine->find_last_lines();
        engine->build_turn_order();
        engine->update_ball_neighbours();
        for (int i = 0; i < engine->turn_count; ++i) {
            MATCH_PLAYER* p = engine->turn_order[i];
            p->marker_count = 0;
            p->markers[0] = p->markers[1] = p->markers[2] = nullptr;
            p->marking_target = nullptr;
        }
        for (int i = 0; i < engine->turn_count; ++i) engine->assign_marking(*engine->turn_order[i]);
        for (MATCH_PLAYER& p : engine->players) {
            if (!p.on_pitch() || engine->ball_holder == &p) continue;
            p.draw_tick_values();
            p.busy_ticks = 0;
            const MATCH_PLAYER* had_ball = engine->ball_holder;
            if (p.supports_off_the_ball())
                p.support_attack(0);
            else
                p.defend();
            ++moves;
            const std::string broken = broken_rules();
            ASSERT_EQ(broken, "") << "scene " << scene << ", player " << (&p - engine->players) << " action "
                                  << p.action_kind;
            if (engine->ball_holder != had_ball) break;  // he picked the ball up
        }
    }
    EXPECT_GT(moves, 3000);
}

}  // namespace
}  // namespace match_test
