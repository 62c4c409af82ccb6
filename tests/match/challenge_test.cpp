// Challenges for the ball: who of the defending side in the ball's cell challenges, and how.
#include <gtest/gtest.h>

#include "code/match/match_events.h"
#include "tests/match/match_scene.h"

namespace match_test {
namespace {

// Sets up small scenes around one cell and asks the engine who challenges there, how a dropping
// ball is settled and what a foul in such a contest leads to. For a challenge the cell is emptied
// first, then the chosen men are placed in it, then the ball is put there and, where there is an
// attacker, given to him. Several tests repeat a call hundreds of times because chance plays a
// part, and set busy ticks afresh before each try.
class CHALLENGES : public MATCH_SCENE {
protected:
    void SetUp() override
    {
        MATCH_SCENE::SetUp();
        engine->restart_kind = 0;
        engine->ball_state = 0;
    }
    // The challenger against the attacker's action of the type (none for a loose ball of side's attack).
    MATCH_PLAYER* challenge(MATCH_PLAYER* attacker, int side, int type, std::int8_t& kind, bool& professional)
    {
        int first = 0;
        int second = 0;
        std::int16_t strength = 0;
        return engine->get_opposition_challenge(attacker, side, type, first, second, strength, kind, professional, 0);
    }
    // Everybody else out of the cell.
    void clear_cell(int column, int row)
    {
        // They stay in their column and go to row 6, or to row 7 when row 6 is the one being
        // emptied: from (0, 8) to (0, 6), from (4, 6) to (4, 7). Men already placed in the cell
        // are moved too, so this has to come before place.
        for (MATCH_PLAYER& p : engine->players)
            if (p.on_pitch() && p.zone_x == column && p.zone_y == row) p.set_zone(column, row == 6 ? 7 : 6);
    }
};

TEST_F(CHALLENGES, nobody_in_the_cell_or_only_a_busy_player_makes_no_challenge)
{
    MATCH_PLAYER& attacker = in_slot(0, 9);
    clear_cell(0, 8);
    place(attacker, 0, 8);
    ball_at(0, 8);
    give_ball(attacker);
    std::int8_t kind = 0;
    bool professional = false;
    for (const int type : {12, 15, 16, 17, 18, 59, 108, 109}) EXPECT_EQ(challenge(&attacker, 0, type, kind, professional), nullptr) << type;
    MATCH_PLAYER& busy = in_slot(1, 2);
    place(busy, 0, 8);
    for (int n = 0; n < 300; ++n) {
        busy.busy_ticks = 2;
        EXPECT_EQ(challenge(&attacker, 0, 16, kind, professional), nullptr);
    }
    // An attack type outside the table is reported and nobody challenges.
    busy.busy_ticks = 0;
    // The man in the cell is free again, so his being busy is not what keeps him out here.
    EXPECT_EQ(challenge(&attacker, 0, 99, kind, professional), nullptr);
    EXPECT_GE(reports.error_count(), 1u);
    EXPECT_EQ(broken_rules(), "");
}

TEST_F(CHALLENGES, a_keeper_alone_off_his_line_always_comes_for_a_run_and_on_his_line_is_tested)
{
    MATCH_PLAYER& attacker = in_slot(0, 9);
    MATCH_PLAYER& keeper = in_slot(1, 0);
    struct CASE {
        int row;
        bool always;
    };
    // Side 1 defends the goal at row 11, so row 10 is one step off the keeper's line. Both cases
    // use the same zeroed values: 400 out of 400 at row 10 shows that they play no part there.
    for (const CASE c : {CASE{10, true}, CASE{11, false}}) {
        clear_cell(4, c.row);
        place(keeper, 4, c.row);
        place(attacker, 4, c.row);
        ball_at(4, c.row);
        give_ball(attacker);
        int came = 0;
        for (int n = 0; n < 400; ++n) {
            keeper.busy_ticks = 0;
            keeper.condition = 9000.0f;
            keeper.tick_positioning = keeper.tick_work_rate = 0;  // on his line the test then always fails
            std::int8_t kind = 0;
            bool professional = false;
            came += challenge(&attacker, 0, 17, kind, professional) == &keeper;
        }
        EXPECT_EQ(came, c.always ? 400 : 0) << c.row;
    }
}

TEST_F(CHALLENGES, a_defender_who_would_deny_a_clear_run_with_a_clean_challenge_holds_off)
{
    MATCH_PLAYER& attacker = in_slot(0, 9);
    MATCH_PLAYER& defender = in_slot(1, 2);
    // Team-mates of the attacker further up than row 5 are pulled back to it, so at row 8 he has
    // none level with him or ahead.
    for (MATCH_PLAYER& p : engine->players)
        if ((p.side & 1) == 0 && p.on_pitch() && &p != &attacker) p.set_zone(p.zone_x, std::min<int>(p.zone_y, 5));
    clear_cell(4, 8);
    place(attacker, 4, 8);
    place(defender, 4, 8);
    ball_at(4, 8);
    give_ball(attacker);
    engine->last_defender[1] = &defender;
    int flagged = 0;
    for (int n = 0; n < 3000; ++n) {
        defender.busy_ticks = 0;
        defender.condition = 9000.0f;
        defender.tick_decisions = 5;
        std::int8_t kind = 0;
        bool professional = false;
        MATCH_PLAYER* who = challenge(&attacker, 0, 16, kind, professional);
        // The flag can be set with nobody returned: that is the defender holding off. Tries
        // without the flag say nothing about this rule.
        if (!professional) continue;
        ++flagged;
        if (who) {
            EXPECT_NE(kind, 33);  // never the clean tackle: a foul, or nothing at all
        }
    }
    EXPECT_GT(flagged, 10);
}

TEST_F(CHALLENGES, a_loose_high_ball_is_handled_more_often_by_a_player_with_no_sportsmanship)
{
    MATCH_PLAYER& defender = in_slot(1, 5);
    clear_cell(4, 6);
    place(defender, 4, 6);
    ball_at(4, 6);
    engine->ball_state = 4;
    int handled[2] = {};
    for (int k = 0; k < 2; ++k) {
        defender.person->personal_89[3] = static_cast<std::int8_t>(k == 0 ? 0 : 20);
        // If each try chose a kind, 1 in 250 would give about 80 handled balls and 1 in 4250 about
        // 5, which leaves room for chance around the factor of 5 asked below.
        for (int n = 0; n < 20000; ++n) {
            defender.busy_ticks = 0;
            defender.condition = 9000.0f;
            std::int8_t kind = 0;
            bool professional = false;
            if (challenge(nullptr, 0, 21, kind, professional) && kind == 37) ++handled[k];
        }
    }
    // 1 in 250 against 1 in 4250 of the kinds chosen.
    EXPECT_GT(handled[0], 5 * handled[1]);
    EXPECT_GT(handled[0], 0);
}

TEST_F(CHALLENGES, a_ball_dropping_where_nobody_stands_lands_there_and_the_last_pass_is_forgotten)
{
    clear_cell(2, 9);
    // The ball starts in another cell and with a passer on record, so both changes checked below
    // must come from the call.
    ball_at(4, 5);
    engine->last_passer = &in_slot(0, 6);
    EXPECT_EQ(engine->resolve_ball_contest(2, 9), nullptr);
    EXPECT_EQ(engine->ball_cell_x, 2);
    EXPECT_EQ(engine->ball_cell_y, 9);
    EXPECT_EQ(engine->last_passer, nullptr);
    EXPECT_EQ(engine->ball_holder, nullptr);
    EXPECT_EQ(broken_rules(), "");
}

TEST_F(CHALLENGES, a_lone_challenger_facing_the_way_the_ball_travels_never_wins_it)
{
    for (const int side : {0, 1}) {
        MATCH_PLAYER& p = in_slot(side, 6);
        clear_cell(3, 6);
        place(p, 3, 6);
        for (int n = 0; n < 200; ++n) {
            ball_at(3, 6);
            engine->ball_state = 4;
            engine->ball_heading = 90;
            p.facing = 90;
            p.busy_ticks = 0;
            p.condition = 9000.0f;
            // A foul or a restart left by one try could carry over into the next contest.
            engine->clear_pending_foul();
            engine->restart_kind = 0;
            // His strength is below 360, so the facing term leaves it below the missing opponent's 0.
            for (std::int16_t& value : p.action_values) value = 300;
            EXPECT_EQ(engine->resolve_ball_contest(3, 6), nullptr) << side;
            EXPECT_NE(engine->ball_holder, &p);
        }
        place(p, side == 0 ? 1 : 7, 6);
    }
    EXPECT_EQ(broken_rules(), "");
}

TEST_F(CHALLENGES, a_contest_foul_in_the_offenders_area_is_a_penalty_for_the_fouled_player)
{
    MATCH_PLAYER& w = in_slot(0, 2);
    MATCH_PLAYER& l = in_slot(1, 9);
    // Row 1 is next to side 0's own goal line, so w offends in his own area and l, of side 1, is
    // the man attacking it.
    place(w, 4, 1);
    place(l, 4, 1);
    w.match_rating = 6000;
    MATCH_OFFICIAL::VERDICT verdict;
    verdict.offence = offence_foul;
    verdict.reason = 4;
    verdict.severity = 0;
    engine->whistle_contest_foul(w, &l, 21, verdict, 1.5f, 4, 1);
    EXPECT_EQ(engine->restart_kind, 5);
    EXPECT_EQ(engine->penalty_winner, &l);
    EXPECT_EQ(engine->possession_side, 1);
    // The foul costs the offender 500 points of his rating, 6000 - 500, even at severity 0.
    EXPECT_EQ(w.match_rating, 5500);
    bool penalty_told = false;
    for (const POSTED_EVENT& e : recorded_events(*engine)) penalty_told |= e.id == 8058;
    EXPECT_TRUE(penalty_told);
    EXPECT_EQ(broken_rules(), "");
}

}  // namespace
}  // namespace match_test
