/*
 * Checks the decisions a computer manager takes in a match: how badly his side needs a goal, how
 * formation presets are scored, who is replaced first, and what he tells his players. Tests that
 * need a match build a new engine with set_up() over the clubs and fixture made in SetUp(),
 * overwrite the clock, score or players directly, and then call the manager of side 0. Club
 * reputations are changed before set_up(), engine and manager fields after it. The scoring and
 * ordering tests call free functions and need no engine.
 */
#include <algorithm>
#include <memory>

#include "base/random.h"
#include "code/match/match_engine.h"
#include "code/services/fixtures.h"
#include "tests/match/match_world.h"

using namespace match_test;

// Two clubs of 16 players each, set up for a match in quick mode; the tests then move the clock, the score
// and the players as the case needs.
class COMPUTER_MANAGER : public MATCH_WORLD {
protected:
    void SetUp() override
    {
        MATCH_WORLD::SetUp();
        add_two_squads_of_sixteen();
        fixture.home = club(0);
        fixture.away = club(1);
        fixture.comp_id = 0;
    }

    // Seeds the generator before setup() draws on it, so each engine built from the same clubs
    // starts out the same and the expected figures can be exact. The engine keeps the address of
    // the fixture member, which therefore has to outlive it.
    std::unique_ptr<ZEV_MATCH_ENGINE> set_up()
    {
        seed_random_numbers(11);
        auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
        engine->setup(&fixture, 1, nullptr, 0);
        return engine;
    }

    MATCH_FIXTURE fixture;
};

TEST_F(COMPUTER_MANAGER, the_situation_follows_the_score_and_the_clock)
{
    struct CASE {
        const char* name;
        int own_reputation, other_reputation;
        bool started;
        int period_end, minute, own_goals, other_goals;
        int situation;
        double need;  // 0: not checked
    };
    const CASE cases[] = {
        // Equal sides at home at kick-off: v = f = 1.
        {"kick-off", 5000, 5000, false, first_half_end, 0, 0, 0, 2, 1.0},
        // A four-goal lead of a much stronger side is safe.
        {"four-goal lead", 9000, 1000, false, first_half_end, 20, 4, 0, 5, -1.0},
        // One goal behind in minute 85 of the second half: a goal is needed.
        {"one behind late", 5000, 5000, true, second_half_end, 85, 0, 1, 1, 10.0},
        // The same score in the first half is no emergency.
        {"one behind early", 5000, 5000, true, first_half_end, 20, 0, 1, 0, 0.0},
    };
    for (const CASE& c : cases) {
        // Reputations go in before set_up(), so that whatever setup takes from the clubs is taken
        // from this case and not from the one before.
        club(0)->reputation = static_cast<std::int16_t>(c.own_reputation);
        club(1)->reputation = static_cast<std::int16_t>(c.other_reputation);
        auto engine = set_up();
        engine->setup_done = c.started ? 1 : 0;
        engine->period_end = static_cast<std::int16_t>(c.period_end);
        engine->clock = static_cast<std::int16_t>(c.minute * ticks_per_minute);
        // Crowd pressure is zeroed on both sides so that the expected need rests on reputation,
        // score and clock alone.
        engine->crowd_pressure[0] = engine->crowd_pressure[1] = 0;
        engine->team_stats[0].goals = static_cast<std::int8_t>(c.own_goals);
        engine->team_stats[1].goals = static_cast<std::int8_t>(c.other_goals);
        MATCH_MANAGER& manager = engine->managers[0];
        manager.situation_need = 100.0;  // far from anything, so the class is worked out afresh
        const int situation = manager.get_match_situation();
        if (c.situation) {
            EXPECT_EQ(situation, c.situation) << c.name;
        } else {
            // A situation of 0 in the table means the exact class is left open: one goal behind
            // early on may give any class but 1, the one expected of the same score in minute 85.
            EXPECT_NE(situation, 1) << c.name;
        }
        if (c.need != 0.0) {
            EXPECT_NEAR(manager.situation_need, c.need, 1e-9) << c.name;
        }
    }
}

TEST_F(COMPUTER_MANAGER, play_in_the_attacking_third_raises_the_need_and_no_ticks_leave_the_strengths)
{
    struct CASE {
        std::int32_t ticks[3];  // rows 0..3, 4..7, 8..11
        int situation;
        double need;
    };
    // Minute 20 (m = 8) of two equal sides: v = 0.04 x (8 r + 17). Home attacks rows 8..11: 80 / 10 gives
    // r = 2 x 8 - 1, held at 6; no ticks at all give r = f = 1.
    const CASE cases[] = {{{10, 10, 80}, 1, 0.04 * (8 * 6 + 17)}, {{0, 0, 0}, 2, 1.0}, {{40, 20, 40}, 2, 1.0}};
    // The first row comes to 0.04 x 65 = 2.6, enough for class 1. In the last row 40 / 40 gives r
    // = 2 x 1 - 1 = 1, so v = 0.04 x 25 = 1.0, the same need as with no ticks at all. An empty
    // count must therefore act as an even match and not divide by zero.
    for (const CASE& c : cases) {
        auto engine = set_up();
        engine->setup_done = 0;
        engine->clock = 20 * ticks_per_minute;
        engine->crowd_pressure[0] = engine->crowd_pressure[1] = 0;
        MATCH_MANAGER& manager = engine->managers[0];
        for (int n = 0; n < 3; ++n) manager.territory[n] = c.ticks[n];
        EXPECT_EQ(manager.get_match_situation(), c.situation) << c.ticks[2];
        EXPECT_NEAR(manager.situation_need, c.need, 1e-9) << c.ticks[2];
    }
}

TEST_F(COMPUTER_MANAGER, a_need_that_moves_by_less_than_a_half_keeps_the_class)
{
    auto engine = set_up();
    engine->clock = 0;
    engine->crowd_pressure[0] = engine->crowd_pressure[1] = 0;
    MATCH_MANAGER& manager = engine->managers[0];
    manager.situation_need = 100.0;
    // The stored need of 100 is far more than a half away, so this call works out both class and
    // need. They serve as the reference for the steps below.
    const int fresh = manager.get_match_situation();
    const double v = manager.situation_need;
    ASSERT_GT(v, 0.7);  // a need of class 1 or 2: class 4 lies across a threshold from it

    manager.situation = 4;
    manager.situation_need = v - 0.45;
    // At 0.45 from the fresh figure both the class and the stored need stay as they were. As the
    // old need is not overwritten, several small moves in one direction add up against it until
    // they pass a half and the class changes.
    EXPECT_EQ(manager.get_match_situation(), 4);
    EXPECT_NEAR(manager.situation_need, v - 0.45, 1e-9);

    manager.situation_need = v - 0.55;
    // At 0.55 the limit is passed: the planted class 4 gives way to the fresh one and the stored
    // need becomes v again.
    EXPECT_EQ(manager.get_match_situation(), fresh);
    EXPECT_NEAR(manager.situation_need, v, 1e-9);

    // Before kick-off the class is always worked out afresh.
    engine->setup_done = 0;
    // The stored need is v itself, no distance from the figure worked out above, so a kept class
    // here would mean the half-point rule was applied before kick-off as well.
    manager.situation = 4;
    manager.situation_need = v;
    EXPECT_NE(manager.get_match_situation(), 4);
}

TEST_F(COMPUTER_MANAGER, a_preset_is_scored_by_its_games_and_learned_factor)
{
    struct CASE {
        int games;
        double factor, experience;
    };
    const CASE cases[] = {{0, 9.0, 75.0},  {3000, 2.0, 30.0}, {4000, 2.0, 30.0}, {3000, 7.5, 45.0},
                          {1500, 1.0, 45.0}, {-3, 1.0, 75.0}};
    // A preset without games scores 75, and a negative count is treated like none. At factor 2 the
    // score is 30 for both 3000 and 4000 games, so the extra thousand changes nothing. At 3000
    // games a factor of 7.5 instead of 2 raises it from 30 to 45.
    for (const CASE& c : cases) EXPECT_NEAR(formation_experience(c.games, c.factor), c.experience, 1e-9) << c.games;
    // The shape term of a 4-4-2 and of a 4-3-3.
    EXPECT_NEAR(formation_shape(4, 0, 0, 2), 44 - 0.8 * (32 - (8 - 32) - 2 * 2), 1e-9);
    // The bracket is 32 + 14 - 1 = 45, which gives 44 - 36 = 8. For the 4-4-2 above it is 32 + 24
    // - 4 = 52, which gives 44 - 41.6 = 2.4.
    EXPECT_NEAR(formation_shape(4, 0, 0, 3), 44 - 0.8 * (32 - (18 - 32) - 1 * 1), 1e-9);
}

TEST_F(COMPUTER_MANAGER, replacements_go_first_to_those_out_of_the_match_then_by_value)
{
    auto make = [](int code, int rating, float condition, int slot, int gk = 1) {
        // The records are static because the returned player points into them after the lambda has
        // ended. The index wraps at 8, so a ninth call would overwrite the record of the first
        // player made.
        static PLAYER records[8];
        static STAFF persons[8];
        static int next = 0;
        const int n = next++ % 8;
        records[n] = plain_player();
        records[n].goalkeeper_rating = static_cast<std::int8_t>(gk);
        MATCH_PLAYER p;
        p.person = &persons[n];
        p.player = &records[n];
        p.position_code = static_cast<std::int16_t>(code);
        p.match_rating = static_cast<std::int16_t>(rating);
        p.condition = condition;
        p.set_formation_slot(slot);
        return p;
    };
    const MATCH_PLAYER defender = make(0x204, 6000, 5000, 3);   // 11000, weighted 14850
    const MATCH_PLAYER forward = make(0x240, 6000, 6000, 9);    // 12000 either way
    const MATCH_PLAYER injured = make(0x240, 9000, 9000, slot_out_injured);
    const MATCH_PLAYER stand_in = make(0x1, 9000, 9000, 0, 5);  // an outfield player in goal
    // The full order weights the defender's 11000 by 1.35 to 14850 and puts him before the
    // forward's 12000. The plain order compares 11000 with 12000 and turns the pair round.
    EXPECT_TRUE(compare_substitution_order_full(defender, forward));
    EXPECT_FALSE(compare_substitution_order(defender, forward));
    EXPECT_TRUE(compare_substitution_order(forward, defender));
    using ORDER = bool (*)(const MATCH_PLAYER&, const MATCH_PLAYER&);
    // Being out of the match, or standing in goal as an outfield player, outranks value in both
    // orders, so the same checks run on each.
    for (const ORDER order : {ORDER{&compare_substitution_order}, ORDER{&compare_substitution_order_full}}) {
        EXPECT_TRUE(order(injured, defender));
        // The reverse must be false: a comparison that held both ways would not be a valid order
        // for sorting.
        EXPECT_FALSE(order(defender, injured));
        EXPECT_TRUE(order(stand_in, defender));
        // Both have 9000 + 9000, so value cannot decide this pair: the injured man goes first by
        // rule.
        EXPECT_TRUE(order(injured, stand_in));
        // A default player stands for an empty squad place and has to sort behind everyone real.
        MATCH_PLAYER nobody;
        EXPECT_TRUE(order(defender, nobody));
        EXPECT_FALSE(order(nobody, defender));
    }
}

TEST_F(COMPUTER_MANAGER, with_two_substitutions_left_only_two_of_three_injured_are_replaced)
{
    auto engine = set_up();
    engine->clock = 60 * ticks_per_minute;
    engine->period_end = second_half_end;
    MATCH_MANAGER& manager = engine->managers[0];
    int injured = 0;
    for (int n = 0; n < 11 && injured < 3; ++n) {
        MATCH_PLAYER& p = engine->player(0, n);
        // Bit 1 of the position code marks the goalkeeper. He is passed over so that the three
        // injured are outfield players.
        if (!p.on_pitch() || (p.position_code & 1)) continue;
        // The old slot has to be saved before it is overwritten, or previous_slot would hold
        // slot_out_injured and the place he left would be lost.
        p.previous_slot = p.formation_slot();
        p.set_formation_slot(slot_out_injured);
        ++injured;
    }
    ASSERT_EQ(injured, 3);
    // The slots were changed by hand, so the engine's count has to follow: 11 - 3 = 8. Two
    // replacements then bring it to the 10 expected at the end.
    engine->players_on_pitch[0] = 8;
    int bench = 0;
    for (int n = 11; n < squad_size; ++n)
        if (engine->player(0, n).person && engine->player(0, n).formation_slot() == slot_bench) ++bench;
    // With three or more on the bench, the two substitutions left are what limits the changes, not
    // a lack of reserves.
    ASSERT_GE(bench, 3);
    manager.substitutions_left = 2;

    manager.make_substitutions(false);

    EXPECT_EQ(manager.substitutions_left, 0);
    int on_pitch = 0, still_out = 0, replaced = 0, came_on = 0;
    for (int n = 0; n < squad_size; ++n) {
        const MATCH_PLAYER& p = engine->player(0, n);
        if (!p.person) continue;
        if (p.on_pitch()) ++on_pitch;
        if (p.formation_slot() == slot_out_injured) ++still_out;
        // A replaced man moves from slot_out_injured to slot_substituted, so the three injured end
        // as two replaced and one still out.
        if (p.formation_slot() == slot_substituted) ++replaced;
        if (n >= 11 && p.on_pitch()) {
            ++came_on;
            EXPECT_EQ(p.entry_minute, 60);
        }
    }
    EXPECT_EQ(came_on, 2);
    EXPECT_EQ(on_pitch, 10);
    EXPECT_EQ(still_out, 1);
    EXPECT_EQ(replaced, 2);
    EXPECT_EQ(engine->players_on_pitch[0], 10);
    // Nobody left to bring on: nothing more happens.
    EXPECT_EQ(manager.make_substitutions(false), 0);
}

TEST_F(COMPUTER_MANAGER, without_a_manager_record_only_the_reserve_tackling_is_set)
{
    auto engine = set_up();
    MATCH_MANAGER& manager = engine->managers[0];
    manager.manager = nullptr;
    manager.manager_staff = nullptr;
    manager.second_team = 1;
    // Copied by value, because set_player_instructions() works on the formation the pointer leads
    // to and would change a reference along with it.
    const FORMATION before = *manager.formation;
    manager.set_player_instructions();
    const FORMATION& after = *manager.formation;
    const std::uint32_t team_before = before.team_instructions;
    const std::uint32_t team_after = after.team_instructions;
    // Bits 0x70 form one field that is replaced as a whole by 0x20, while the other bits stay. A
    // word ending in 0x5F would end in 0x2F.
    EXPECT_EQ(team_after, (team_before & ~0x70u) | 0x20u);
    for (int slot = 0; slot < formation_slots; ++slot) {
        EXPECT_EQ(after.get_player_instructions(slot), before.get_player_instructions(slot)) << slot;
        EXPECT_EQ(after.get_position(slot, 0), before.get_position(slot, 0)) << slot;
        EXPECT_EQ(after.get_position(slot, 1), before.get_position(slot, 1)) << slot;
    }
}

TEST_F(COMPUTER_MANAGER, a_creative_midfielder_moves_up_only_when_the_bar_allows_and_the_shape_does_not_forbid)
{
    // Clubs of 8500 and a manager of byte 14 = 10 give a bar multiple am = (r x 0.05 + 1) x 1.2, where r is
    // the manager's and the player's ids taken modulo 3 (tactical knowledge 20): Creativity 20 passes 16 x am
    // only at r = 0.
    STAFF* boss = add_manager(0, 10, 10);
    NON_PLAYER& record = database_tables().non_players.records[static_cast<std::size_t>(boss->non_player)];
    record.hidden_14[0] = 10;
    club(0)->reputation = club(1)->reputation = 8500;
    for (const bool shaped : {false, true}) {
        auto engine = set_up();
        MATCH_MANAGER& manager = engine->managers[0];
        ASSERT_EQ(manager.manager, boss);
        FORMATION& formation = *manager.formation;
        // For r = 0 the bar is 16 x 1.2 = 19.2 and Creativity 20 passes. For r = 1 it is 16 x 1.05
        // x 1.2 = 20.16 and the same 20 fails. One player of each remainder thus tests both sides
        // of the bar.
        int slot_at[3] = {-1, -1, -1};  // by remainder
        for (int n = 0; n < 11; ++n) {
            const MATCH_PLAYER& p = engine->player(0, n);
            if (!p.on_pitch() || (p.position_code & 1)) continue;
            const int r = (boss->non_player + p.person->player) % 3;
            if (slot_at[r] >= 0) continue;
            slot_at[r] = p.formation_slot();
            PLAYER& player = record_of(p.person);
            player.midfielder_rating = player.attacking_midfielder_rating = 15;
            player.centre_rating = 20;
            player.creativity = 20;
            player.current_ability = 200;
        }
        // Only remainders 0 and 1 are compared, so a side without a player of remainder 2 is still
        // good for the test.
        ASSERT_GE(slot_at[0], 0);
        ASSERT_GE(slot_at[1], 0);
        for (int r = 0; r < 2; ++r) formation.set_position(slot_at[r], 0x210, 0);
        // Setting a position works the shape word out again: the bit under test goes in afterwards.
        formation.shape = shaped ? formation.shape | 0x400000u : formation.shape & ~0x1C00000u;
        manager.set_player_instructions();
        // The move from 0x210 to 0x220 needs both conditions: remainder 0 to pass the bar and
        // shape bit 0x400000 clear. The player of remainder 1 stays at 0x210 either way.
        EXPECT_EQ(formation.get_position(slot_at[0], 0), shaped ? 0x210 : 0x220) << shaped;
        EXPECT_EQ(formation.get_position(slot_at[1], 0), 0x210) << shaped;
    }
}
