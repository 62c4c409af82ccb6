// Players leaving the pitch, coming on, and each side's goalkeeper.
#include <array>
#include <memory>

#include "base/random.h"
#include "code/match/match_engine.h"
#include "code/services/fixtures.h"
#include "tests/match/match_world.h"

using namespace match_test;

// Two computer sides of two goalkeepers, five defenders, five midfielders and four forwards each, set up
// for a quick match.
class LEAVING_PLAY : public MATCH_WORLD {
protected:
    void SetUp() override
    {
        MATCH_WORLD::SetUp();
        add_two_squads_of_sixteen();
        fixture.home = club(0);
        fixture.away = club(1);
        fixture.comp_id = 0;
        seed_random_numbers(11);
        engine = std::make_unique<ZEV_MATCH_ENGINE>();
        engine->setup(&fixture, 1, nullptr, 0);
    }
    // The first player of the away side on the pitch whose slot code has the bit (and none of `not_bits`).
    MATCH_PLAYER* away_with(int bit, int not_bits = 0)
    {
        for (int n = 0; n < squad_size; ++n) {
            MATCH_PLAYER& p = engine->player(1, n);
            const int code = p.get_position_code();
            if (p.on_pitch() && (code & bit) && !(code & not_bits)) return &p;
        }
        return nullptr;
    }
    // Squad slot -> formation slot of the away side.
    std::array<int, squad_size> away_slots()
    {
        std::array<int, squad_size> slots{};
        for (int n = 0; n < squad_size; ++n) slots[static_cast<std::size_t>(n)] = engine->player(1, n).formation_slot();
        return slots;
    }

    MATCH_FIXTURE fixture;
    std::unique_ptr<ZEV_MATCH_ENGINE> engine;
};

TEST_F(LEAVING_PLAY, a_gap_at_the_back_is_filled_from_the_front_but_not_one_up_front)
{
    MATCH_PLAYER* forward = away_with(0x40);
    MATCH_PLAYER* defender = away_with(0x04, 0x60);
    ASSERT_NE(forward, nullptr);
    ASSERT_NE(defender, nullptr);
    const auto before = away_slots();

    // A forward's slot stays empty; so does anyone's who leaves with code -1 or -2 (not a goalkeeper).
    engine->remove_from_play(*forward, -3);
    engine->remove_from_play(*defender, -1);
    engine->remove_from_play(*defender, -2);
    EXPECT_EQ(away_slots(), before);

    // A defender sent off: the most attacking player moves into his slot and leaves his own.
    const int gap = defender->formation_slot();
    engine->remove_from_play(*defender, -3);
    MATCH_PLAYER* moved = nullptr;
    for (int n = 0; n < squad_size; ++n) {
        MATCH_PLAYER& p = engine->player(1, n);
        if (&p != defender && p.formation_slot() == gap) moved = &p;
    }
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved, forward);  // the first forward found scores highest (nobody plays wide here)
    EXPECT_EQ(engine->formations[1].get_position(moved->previous_slot, 0) & 0x40, 0x40);
    EXPECT_EQ(moved->position_code, engine->formations[1].get_position(gap, 0));

    // A human manager's side is left to him.
    DATABASE_TABLES& db = database_tables();
    db.human_slot_count = 16;
    STAFF& boss = db.staff.records[static_cast<std::size_t>(db.staff.count - 1)];
    boss.id = db.staff.count - 1;
    boss.kind = 1;
    engine->managers[1].manager = &boss;
    ASSERT_TRUE(engine->managers[1].is_human_side());
    MATCH_PLAYER* other_defender = nullptr;
    for (int n = 0; n < squad_size; ++n) {
        MATCH_PLAYER& p = engine->player(1, n);
        if (&p != defender && p.on_pitch() && (p.get_position_code() & 0x04)) other_defender = &p;
    }
    ASSERT_NE(other_defender, nullptr);
    const auto held = away_slots();
    engine->remove_from_play(*other_defender, -3);
    EXPECT_EQ(away_slots(), held);
}

TEST_F(LEAVING_PLAY, leaving_takes_him_out_of_his_zone_and_every_marking_link)
{
    MATCH_PLAYER& a = engine->player(0, 1);
    MATCH_PLAYER& b = engine->player(0, 2);
    MATCH_PLAYER& c = engine->player(0, 3);
    MATCH_PLAYER& opponent = engine->player(1, 4);
    ASSERT_TRUE(a.on_pitch() && b.on_pitch() && c.on_pitch() && opponent.on_pitch());
    a.set_zone(3, 3);
    b.set_zone(3, 3);
    c.set_zone(3, 3);
    a.marking_target = &opponent;
    opponent.markers[0] = &a;
    opponent.marker_count = 1;
    opponent.marking_target = &a;
    a.markers[0] = &opponent;
    a.marker_count = 1;

    engine->remove_from_play(a, -1);
    const ZEV_MATCH_ENGINE::ZONE_LIST& list = engine->zone_table[3][3][0];
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.players[0], &c);  // the last one takes his place
    EXPECT_EQ(c.zone_index, 0);
    EXPECT_EQ(list.players[1], &b);
    EXPECT_EQ(a.zone_index, -1);
    EXPECT_EQ(a.marking_target, nullptr);
    EXPECT_EQ(opponent.marker_count, 0);
    EXPECT_EQ(opponent.marking_target, nullptr);
    EXPECT_EQ(a.marker_count, 0);
    // A second call for a player off the pitch changes nothing.
    a.set_formation_slot(slot_substituted);
    engine->remove_from_play(a, -3);
    EXPECT_EQ(list.count, 2);
}

TEST_F(LEAVING_PLAY, a_goalkeeper_sent_off_is_replaced_while_substitutions_remain)
{
    MATCH_PLAYER* keeper = engine->get_goalkeeper(1);
    ASSERT_NE(keeper, nullptr);
    ASSERT_GT(engine->managers[1].substitutions_left, 0);
    const int left = engine->managers[1].substitutions_left;
    engine->clock = 30;
    engine->send_off(*keeper, false);
    EXPECT_EQ(keeper->formation_slot(), slot_sent_off);
    EXPECT_EQ(keeper->red_cards, 1);
    EXPECT_EQ(engine->managers[1].substitutions_left, left - 1);
    MATCH_PLAYER* new_keeper = engine->get_goalkeeper(1);
    ASSERT_NE(new_keeper, nullptr);
    EXPECT_NE(new_keeper, keeper);
    EXPECT_EQ(+new_keeper->player->goalkeeper_rating, 20);  // the bench goalkeeper came on
    EXPECT_EQ(engine->substitution_review_clock[1], 0);    // a quick match stamps no review time
}

TEST_F(LEAVING_PLAY, without_substitutions_the_most_attacking_player_goes_in_goal)
{
    engine->managers[1].substitutions_left = 0;
    MATCH_PLAYER* keeper = engine->get_goalkeeper(1);
    ASSERT_NE(keeper, nullptr);
    const int keeper_slot = keeper->formation_slot();
    engine->send_off(*keeper, false);
    MATCH_PLAYER* new_keeper = engine->get_goalkeeper(1);
    ASSERT_NE(new_keeper, nullptr);
    EXPECT_EQ(new_keeper->formation_slot(), keeper_slot);
    EXPECT_EQ(engine->formations[1].get_position(new_keeper->previous_slot, 0) & 0x40, 0x40);
    EXPECT_EQ(engine->players_on_pitch[1], 10);
}

TEST_F(LEAVING_PLAY, queued_fouls_leave_the_reaction_to_the_stoppage)
{
    engine->quick_mode = 0;
    engine->queued_fouls = 1;
    engine->clock = 300;
    MATCH_PLAYER* keeper = engine->get_goalkeeper(1);
    ASSERT_NE(keeper, nullptr);
    const int left = engine->managers[1].substitutions_left;
    engine->send_off(*keeper, false);
    EXPECT_EQ(engine->managers[1].substitutions_left, left);
    EXPECT_EQ(keeper->exit_minute, 27);
    EXPECT_EQ(engine->substitution_review_clock[1], 300);
}

TEST_F(LEAVING_PLAY, the_minute_sent_off_is_capped_at_the_end_of_the_period)
{
    engine->quick_mode = 0;
    engine->queued_fouls = 1;
    engine->clock = 520;  // first-half stoppage time: minute 47
    MATCH_PLAYER* forward = away_with(0x40);
    ASSERT_NE(forward, nullptr);
    engine->send_off(*forward, false);
    EXPECT_EQ(forward->exit_minute, 45);
}

TEST_F(LEAVING_PLAY, a_side_with_nobody_on_the_pitch_has_no_goalkeeper_and_a_substitute_comes_on_at_halfway)
{
    for (int n = 0; n < squad_size; ++n) {
        MATCH_PLAYER& p = engine->player(0, n);
        if (p.on_pitch()) p.set_formation_slot(slot_sent_off);
    }
    EXPECT_EQ(engine->get_goalkeeper(0), nullptr);
    MATCH_PLAYER& sub = engine->player(0, 15);
    EXPECT_TRUE(engine->bring_on_player(sub));
    EXPECT_EQ(sub.zone_x, 8);
    EXPECT_EQ(sub.zone_y, 6);
    EXPECT_EQ(engine->zone_table[8][6][0].players[sub.zone_index], &sub);
}
