// Whom a player man-marks, the marking instructions and keeping men behind the ball.
#include "code/match/match_engine.h"
#include "code/services/fixtures.h"
#include "code/services/managers.h"
#include "tests/match/match_world.h"

using namespace match_test;

namespace {

// Answers that only club 0 has a human manager, so in these tests side 0 follows its instructions
// and side 1 is run by the computer.
class HUMAN_HOME : public MANAGER_SERVICES {
public:
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override { return club.id == 0; }
};

}  // namespace

// Home: a goalkeeper (0), a left defender (1), a centre-back (3), a left attacking midfielder (4) and a
// left defender on the bench (6). Away: a goalkeeper (0), a centre-forward (2), a right forward (5), a
// left back (7) and a right back (9).
class MATCH_MARKING : public MATCH_WORLD {
protected:
    void SetUp() override
    {
        MATCH_WORLD::SetUp();
        put(0, 0, 0, 0x201);
        put(0, 1, 1, 0x084);
        put(0, 3, 2, 0x204);
        put(0, 4, 3, 0x0A0);
        put(0, 6, -1, 0x084);
        put(1, 0, 0, 0x201);
        put(1, 2, 1, 0x240);
        put(1, 5, 2, 0x840);
        put(1, 7, 3, 0x084);
        put(1, 9, 4, 0x804);
        // Targets start out empty in every slot, so one found later was put there by the call
        // under test.
        for (int side = 0; side < 2; ++side)
            for (int slot = 0; slot <= 10; ++slot) engine.formations[side].set_marking_target(slot, nullptr);
    }
    // Links a player to the engine by hand, since setup() is not called here. A slot of -1 puts
    // him on the bench: he still gets a person but no position, as there is no slot to hold one.
    void put(int side, int index, int slot, std::uint16_t code)
    {
        MATCH_PLAYER& p = engine.player(side, index);
        p.engine = &engine;
        p.side = static_cast<std::uint8_t>(side);
        p.set_formation_slot(slot);
        p.person = add_player(plain_player(), side);
        if (slot >= 0) engine.formations[side].set_position(slot, code, 0);
    }
    ZEV_MATCH_ENGINE engine;
};

TEST_F(MATCH_MARKING, a_player_marks_his_mirror_else_the_nearest_opponent_face_to_face)
{
    // A target is the opponent's squad index, and 255 means he marks nobody.
    struct CASE {
        const char* name;
        int side, index, target;
    };
    const CASE cases[] = {
        {"left back on the right forward", 0, 1, 5},
        {"centre-back on the centre-forward", 0, 3, 2},
        {"forward on the back of the mirrored side", 1, 5, 1},
        // No holding midfielder opposite: the right back, on the attacking midfielder's flank, is nearest.
        {"no mirror: nearest face to face", 0, 4, 9},
        {"goalkeeper", 0, 0, 255},
        {"on the bench", 0, 6, 255},
        {"not set up", 0, 12, 255},
    };
    // The mirror swaps flank and line: a left defender, 0x084, looks for a right forward, 0x840,
    // which is index 5. A centre-back, 0x204, looks for the centre-forward, 0x240, which is index
    // 2.
    for (const CASE& c : cases) EXPECT_EQ(engine.choose_marking_target(c.side, c.index), c.target) << c.name;
    // With the mirror gone he falls back on the nearest.
    engine.player(1, 5).set_formation_slot(-4);
    // Index 2 is also the centre-back's answer above, so one opponent may be chosen for two
    // defenders.
    EXPECT_EQ(engine.choose_marking_target(0, 1), 2);
}

TEST_F(MATCH_MARKING, only_slots_told_to_man_mark_record_a_target)
{
    engine.formations[0].set_marking_type(1, 0x04);
    // Marking types add up: 0x10 has to join the 0x04 set just before it, as the slot needs both
    // to get a target.
    engine.formations[0].set_marking_type(1, 0x10);
    engine.formations[0].set_marking_type(2, 0x04);  // man-marking without the automatic choice
    engine.formations[0].set_marking_type(2, 0x08);
    engine.formations[1].set_marking_type(0, 0x04);
    engine.formations[1].set_marking_type(0, 0x10);  // a goalkeeper marks nobody
    engine.apply_marking_instructions();
    EXPECT_EQ(engine.formations[0].get_marking_target(1), engine.player(1, 5).person);
    // The centre-back in this slot has a mirror on the pitch, so the empty target comes from the
    // instruction and not from a lack of opponents.
    EXPECT_EQ(engine.formations[0].get_marking_target(2), nullptr);
    EXPECT_EQ(engine.formations[1].get_marking_target(0), nullptr);
}

TEST_F(MATCH_MARKING, men_stay_behind_the_ball_by_instruction_or_by_the_situation)
{
    // Declared before the scoped service that holds its address, so it is destroyed after it.
    const HUMAN_HOME humans;
    SCOPED_SERVICE<MANAGER_SERVICES> managed(&humans);
    MATCH_FIXTURE fixture;
    engine.fixture = &fixture;
    engine.managers[0].club = club(0);
    engine.managers[1].club = club(1);
    struct CASE {
        const char* name;
        int kind, side, situation;
        bool yes_instruction, keeps;
    };
    const CASE cases[] = {
        {"human side told to", 0, 0, 1, true, true},
        {"human side not told to", 0, 0, 3, false, false},
        {"friendly", 1, 0, 3, true, false},
        {"other friendly", 9, 1, 3, false, false},
        {"computer side level", 0, 1, 3, false, true},
        {"computer side ahead", 0, 1, 4, false, true},
        {"computer side behind", 0, 1, 2, false, false},
        {"computer side safe", 0, 1, 5, false, false},
    };
    // The human side obeys its instruction even where the situation points the other way, as the
    // first two rows show. The computer side ignores the instruction and keeps men back in
    // situations 3 and 4 only. Kinds 1 and 9 switch the rule off for both, even with the
    // instruction given or the situation at 3.
    for (const CASE& c : cases) {
        fixture.kind = static_cast<std::uint8_t>(c.kind);
        engine.managers[c.side].situation = static_cast<std::int8_t>(c.situation);
        engine.formations[c.side].set_team_instruction(c.yes_instruction ? team_men_behind_ball_yes : team_men_behind_ball_no);
        EXPECT_EQ(engine.keeps_men_behind_ball(c.side), c.keeps) << c.name;
    }
}

TEST_F(MATCH_MARKING, forward_runs_follow_the_counter_attack_or_the_player_instruction)
{
    struct CASE {
        bool counter_instruction, countering, runs_instruction;
        int runs;
    };
    const CASE cases[] = {
        {false, false, true, 1},
        {false, true, false, 0},
        {true, false, true, 0},  // on the counter-attack instruction he waits for the counter
        {true, true, false, 1},
    };
    // This is the centre-back in slot 2, so the rule is not tied to forwards.
    MATCH_PLAYER& p = engine.player(0, 3);
    // Without the counter-attack instruction the player's own bit decides and a running counter
    // changes nothing. With it the counter alone decides, and his own bit is ignored.
    for (const CASE& c : cases) {
        engine.formations[0].team_instructions = c.counter_instruction ? 0x1000u : 0u;
        engine.counter_attack[0] = c.countering ? 1 : 0;
        engine.formations[0].player_instructions[p.formation_slot()][0] = c.runs_instruction ? 1u << 23 : 0u;
        EXPECT_EQ(p.makes_forward_runs(), c.runs) << c.counter_instruction << c.countering << c.runs_instruction;
    }
    // A default player has been given neither engine nor slot, and the answer has to be 0 without
    // looking up a formation.
    EXPECT_EQ(MATCH_PLAYER().makes_forward_runs(), 0);
}
