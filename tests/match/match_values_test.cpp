#include <algorithm>
#include <iterator>

#include "base/random.h"
#include "code/match/match_engine.h"
#include "code/database/attributes.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/index_globals.h"
#include "tests/match/match_scene.h"

using namespace match_test;

namespace {

// One player of club 0 set up outside any engine (his slot's position is his position code, no formation), or
// in the engine given (set before his slot, which reads the engine's formation).
class MATCH_VALUES : public MATCH_WORLD {
protected:
    MATCH_PLAYER& place(const PLAYER& record, std::int16_t code, ZEV_MATCH_ENGINE* engine = nullptr)
    {
        STAFF* person = add_player(record, 0);
        player = MATCH_PLAYER{};
        player.engine = engine;
        player.person = person;
        player.player = &record_of(person);
        player.club = club(0);
        player.set_formation_slot(5);
        player.position_code = code;
        player.condition = 10000.0f;
        player.morale = 10;
        return player;
    }
    MATCH_PLAYER player;
};

}  // namespace

TEST_F(MATCH_VALUES, position_fit_weighs_the_ratings_of_the_slot)
{
    struct CASE {
        const char* what;
        std::int16_t code;
        int goalkeeper, defender, midfielder, striker, centre, left;
        int fit;
    };
    // F scaled by 1.079 (a byte-66 value of 0) and truncated.
    const CASE cases[] = {
        {"a natural goalkeeper in goal, central", 0x201, 20, 1, 1, 1, 20, 1, 0},
        {"a goalkeeper rated 12 (g = 14)", 0x201, 12, 1, 1, 1, 20, 1, -12},
        {"a centre-back with defender 14", 0x204, 1, 14, 1, 1, 20, 1, -9},
        {"a natural midfielder with centre rating 10: -10 and half of it again", 0x210, 1, 1, 20, 1, 10, 20, -16},
        {"a natural striker on the left", 0x0C0, 1, 1, 1, 20, 20, 5, -24},
    };
    for (const CASE& c : cases) {
        PLAYER record = plain_player();
        record.goalkeeper_rating = static_cast<std::int8_t>(c.goalkeeper);
        record.defender_rating = static_cast<std::int8_t>(c.defender);
        record.midfielder_rating = static_cast<std::int8_t>(c.midfielder);
        record.striker_rating = static_cast<std::int8_t>(c.striker);
        record.centre_rating = static_cast<std::int8_t>(c.centre);
        record.left_side_rating = static_cast<std::int8_t>(c.left);
        record.hidden_65[1] = 0;
        MATCH_PLAYER& p = place(record, c.code);
        p.calculate_match_values(false);
        EXPECT_EQ(p.position_fit, c.fit) << c.what;
    }
}

TEST_F(MATCH_VALUES, bounds_and_action_values_follow_the_fit)
{
    PLAYER record = plain_player();
    record.defender_rating = 20;
    record.centre_rating = 20;
    MATCH_PLAYER& p = place(record, 0x204);
    p.calculate_match_values(false);
    ASSERT_EQ(p.position_fit, 0);
    // No bound is below 2; action values of a fixed raw value depend on the fit alone.
    for (std::uint8_t bound : p.draw_bounds) EXPECT_GE(bound, 2);
    for (int k : {37, 42, 47, 48, 49, 50}) EXPECT_EQ(p.action_values[k], 325) << k;  // 0 x 5 + 225 + 200 x 0.5
    for (int k : {44, 45}) EXPECT_EQ(p.action_values[k], 425) << k;
    // A worse fit lowers them by five a point.
    record_of(p.person).defender_rating = 14;
    p.calculate_match_values(false);
    const int fit = p.position_fit;
    ASSERT_LT(fit, 0);
    EXPECT_EQ(p.action_values[37], 225 + 100 + 5 * fit);
    EXPECT_EQ(p.action_values[44], 225 + 200 + 5 * fit);
}

TEST_F(MATCH_VALUES, tick_draws_stay_within_their_bounds)
{
    PLAYER record = plain_player();
    record.midfielder_rating = 20;
    MATCH_PLAYER& p = place(record, 0x210);
    p.calculate_match_values(false);
    seed_random_numbers(11);
    for (int n = 0; n < 200; ++n) {
        p.draw_tick_values();
        EXPECT_GE(p.tick_positioning, 0);
        EXPECT_LT(p.tick_positioning, p.draw_bounds[2]);
        EXPECT_LT(p.tick_marking, p.draw_bounds[4]);
        EXPECT_LT(p.tick_agility, p.draw_bounds[9]);
        EXPECT_EQ(p.get_marking_draw(), p.tick_marking);
    }
    // Worn out, the pace draw's bound drops below zero and the draws with it.
    p.condition = 0.0f;
    p.draw_bounds[0] = 10;
    for (int n = 0; n < 50; ++n) {
        p.draw_tick_values();
        EXPECT_LE(p.tick_pace, 0);
        EXPECT_GT(p.tick_pace, -15);
    }
}

// A natural goalkeeper with no outfield position to speak of plays outfield far below his values; one who
// rates 15 in midfield is spared.
TEST_F(MATCH_VALUES, a_goalkeeper_playing_outfield_keeps_a_share_of_his_outfield_values)
{
    struct CASE {
        int value;
        float share;
    };
    const CASE cases[] = {{ability_flair, 0.05f},     {ability_creativity, 0.25f}, {ability_dribbling, 0.25f}, {ability_decisions, 0.25f},
                          {ability_anticipation, 0.25f}, {ability_jumping, 0.85f},    {ability_heading, 0.75f},   {ability_tackling, 0.75f},
                          {ability_off_the_ball, 0.75f}, {ability_positioning, 0.5f}, {ability_passing, 0.5f},   {ability_pace, 1.0f}};
    PLAYER outfield = plain_player();
    outfield.goalkeeper_rating = 19;
    PLAYER keeper = plain_player();
    keeper.goalkeeper_rating = 20;
    PLAYER versatile = keeper;
    versatile.midfielder_rating = 15;
    float base[ability_count] = {};
    place(outfield, 0x210).calculate_ability_values();
    std::copy(std::begin(player.ability), std::end(player.ability), base);
    place(keeper, 0x210).calculate_ability_values();
    for (const CASE& c : cases) EXPECT_NEAR(player.ability[c.value], base[c.value] * c.share, 1e-3) << c.value;
    place(versatile, 0x210).calculate_ability_values();
    for (const CASE& c : cases) EXPECT_NEAR(player.ability[c.value], base[c.value], 1e-3) << c.value;
    // In goal the term does not apply.
    place(outfield, 0x1).calculate_ability_values();
    std::copy(std::begin(player.ability), std::end(player.ability), base);
    place(keeper, 0x1).calculate_ability_values();
    EXPECT_NEAR(player.ability[ability_flair], base[ability_flair], 1e-3);
}

// In a match of the Scandinavian League an outfield player plays with less flair, creativity and movement off
// the ball, and one from outside its three nations works less; a world without that league never applies it,
// a match of any other competition neither.
TEST_F(MATCH_VALUES, the_scandinavian_league_takes_flair_and_the_work_rate_of_those_from_elsewhere)
{
    struct CASE {
        const char* what;
        std::int32_t league;  // the league's index in the world, -1 without it
        std::int32_t comp;    // the fixture's competition
        std::int16_t code;
        std::int32_t nation;  // Norway is nation 1
        float flair, off_the_ball, work_rate;
    };
    const CASE cases[] = {
        {"no such league, a match outside any competition", -1, comp_none, 0x210, 0, 1.0f, 1.0f, 1.0f},
        {"no such league", -1, 4, 0x210, 0, 1.0f, 1.0f, 1.0f},
        {"a match of another competition", 4, 3, 0x210, 0, 1.0f, 1.0f, 1.0f},
        {"a player from elsewhere", 4, 4, 0x210, 0, 0.925f, 0.9f, 0.9f},
        {"a Norwegian", 4, 4, 0x210, 1, 0.925f, 0.9f, 1.0f},
        {"a player without a nation", 4, 4, 0x210, -1, 0.925f, 0.9f, 1.0f},
        {"in goal", 4, 4, 0x1, 0, 1.0f, 1.0f, 1.0f},
    };
    PLAYER record = plain_player();
    record.flair = 14;
    record.work_rate = 15;
    MATCH_FIXTURE fixture;
    fixture.home = club(0);
    fixture.away = club(1);
    ZEV_MATCH_ENGINE engine;
    engine.fixture = &fixture;
    for (const CASE& c : cases) {
        reset_index_globals();
        NORWAY = 1;
        fixture.comp_id = comp_none;
        place(record, c.code, &engine);
        player.person->nation = c.nation;
        player.calculate_ability_values();
        float base[ability_count] = {};
        std::copy(std::begin(player.ability), std::end(player.ability), base);
        ASSERT_GT(base[ability_work_rate], 1.0f);
        SCANDINAVIAN_LEAGUE = c.league;
        fixture.comp_id = c.comp;
        player.calculate_ability_values();
        EXPECT_NEAR(player.ability[ability_flair], base[ability_flair] * c.flair, 1e-3) << c.what;
        EXPECT_NEAR(player.ability[ability_creativity], base[ability_creativity] * c.flair, 1e-3) << c.what;
        EXPECT_NEAR(player.ability[ability_off_the_ball], base[ability_off_the_ball] * c.off_the_ball, 1e-3) << c.what;
        EXPECT_NEAR(player.ability[ability_work_rate], base[ability_work_rate] * c.work_rate, 1e-3) << c.what;
        EXPECT_NEAR(player.ability[ability_pace], base[ability_pace], 1e-3) << c.what;
    }
    reset_index_globals();
}

// An attacking midfielder with a defensive duty reads the game, dribbles and finishes a little worse.
TEST_F(MATCH_VALUES, an_attacking_midfielder_with_a_defensive_duty_reads_dribbles_and_finishes_worse)
{
    const PLAYER record = plain_player();
    float attacker[ability_count] = {};
    place(record, 0x220).calculate_ability_values();
    std::copy(std::begin(player.ability), std::end(player.ability), attacker);
    place(record, 0x228).calculate_ability_values();
    EXPECT_NEAR(player.ability[ability_dribbling], attacker[ability_dribbling] * 0.95f, 1e-3);
    EXPECT_NEAR(player.ability[ability_finishing], attacker[ability_finishing] * 0.95f, 1e-3);
    EXPECT_NEAR(player.ability[ability_anticipation] - 5, (attacker[ability_anticipation] - 5) * 0.95f, 1e-3);
    EXPECT_NEAR(player.ability[ability_creativity], attacker[ability_creativity], 1e-3);
}

namespace {

class MANAGER_TERMS : public MATCH_SCENE {};

}  // namespace

// The computer manager's tactical knowledge reaches his players' reading of the game, their runs and their
// positioning: (scaled knowledge - 13) with its weights in place of the fixed terms without a manager.
TEST_F(MANAGER_TERMS, the_managers_tactical_knowledge_moves_anticipation_and_the_runs)
{
    MATCH_PLAYER& p = in_slot(0, 6);
    engine->managers[0].manager_staff = nullptr;
    p.calculate_ability_values();
    const float anticipation = p.ability[ability_anticipation];
    const float off_the_ball = p.ability[ability_off_the_ball];
    for (const int knowledge : {5, 13, 20}) {
        NON_PLAYER manager{};
        manager.current_ability = 150;
        manager.tactical_knowledge = static_cast<std::int8_t>(knowledge);
        manager.hidden_14[0] = 5;
        engine->managers[0].manager_staff = &manager;
        p.calculate_ability_values();
        const float k = static_cast<float>(scale_non_player_attribute(manager, manager.tactical_knowledge)) - 13.0f;
        EXPECT_NEAR(p.ability[ability_anticipation] - anticipation, (k * 0.1f - 0.225f) * 0.5f, 1e-3) << knowledge;
        EXPECT_NEAR(p.ability[ability_off_the_ball] - off_the_ball, (k * (0.1f + 0.02f * 5) - 0.125f) * 0.65f, 1e-3) << knowledge;
        engine->managers[0].manager_staff = nullptr;
    }
}

// The terms a pass holds for a side (its captain, its computer manager, the formations' wide men) and a player's
// contract with his club give every player of both sides the values he works out asking each term himself. The
// home side plays without wide men, so each side reads its own formation for the wide attackers and the other's
// for the wide defenders.
TEST_F(MANAGER_TERMS, the_terms_held_for_a_side_give_each_player_the_values_he_works_out_alone)
{
    FORMATION& narrow = engine->formations[0];
    const auto central = [](std::uint16_t code) {
        return (code & 0xF80) ? static_cast<std::uint16_t>((code & ~0xF80) | 0x200) : code;
    };
    for (int slot = 0; slot < 11; ++slot) {
        const std::uint16_t extra = narrow.get_position(slot, 1);
        ASSERT_EQ(narrow.set_position(slot, central(narrow.get_position(slot, 0)), 0), 1);
        ASSERT_EQ(narrow.set_position(slot, central(extra), 1), 1);
    }
    // An attacking midfielder on the away side's right, whom the home side's lack of wide defenders lifts.
    ASSERT_EQ(engine->formations[1].set_position(7, 0x820, 0), 1);
    in_slot(1, 7).position_code = 0x820;
    ASSERT_NE(engine->lacks_wide_attacker(0), 0);
    ASSERT_NE(engine->lacks_wide_defender(0), 0);
    ASSERT_EQ(engine->lacks_wide_attacker(1), 0);
    ASSERT_EQ(engine->lacks_wide_defender(1), 0);
    NON_PLAYER manager{};
    manager.current_ability = 150;
    manager.tactical_knowledge = 18;
    manager.hidden_14[0] = 5;
    engine->managers[1].manager_staff = &manager;
    engine->managers[0].captain = in_slot(0, 9).person;
    engine->managers[1].captain = in_slot(1, 4).person;
    int compared = 0;
    for (MATCH_PLAYER& p : engine->players) {
        if (!p.on_pitch() || !p.person) continue;
        const RANDOM_STATE draws = get_random_state();
        p.calculate_ability_values();
        float alone[ability_count];
        std::copy(std::begin(p.ability), std::end(p.ability), alone);
        const int ability = p.match_ability;
        set_random_state(draws);
        const SIDE_TERMS terms = p.get_side_terms();
        const CLUB_CONTRACT own = p.get_club_contract();
        p.calculate_ability_values(&terms, &own);
        EXPECT_TRUE(std::equal(std::begin(alone), std::end(alone), std::begin(p.ability))) << p.side << " " << +p.formation_slot();
        EXPECT_EQ(p.match_ability, ability) << p.side << " " << +p.formation_slot();
        ++compared;
    }
    EXPECT_EQ(compared, 22);
}

// A quick match leaves the action values alone, but its players' fit, bounds and tick draws are those of a
// played match's, drawn from the same point of the stream and leaving it at the same point.
TEST_F(MATCH_VALUES, a_quick_match_draws_what_a_played_one_draws_without_the_action_values)
{
    struct CASE {
        const char* what;
        std::int16_t code;
        float condition;
        bool on_pitch;  // off it, his own code rather than the formation's
    };
    const CASE cases[] = {
        {"a centre-back, fresh", 0x204, 10000.0f, true},
        {"a midfielder out of position, on the bench", 0x240, 9000.0f, false},
        {"worn out: the pace bound below zero, the draws one by one", 0x210, 0.0f, true},
    };
    PLAYER record = plain_player();
    record.defender_rating = 16;
    MATCH_FIXTURE fixture;
    fixture.home = club(0);
    fixture.away = club(1);
    for (const CASE& c : cases) {
        MATCH_PLAYER seen[2];
        RANDOM_STATE after[2];
        for (int quick = 0; quick < 2; ++quick) {
            ZEV_MATCH_ENGINE engine;
            engine.fixture = &fixture;
            engine.quick_mode = static_cast<std::int8_t>(quick);
            place(record, c.code, &engine);
            player.condition = c.condition;
            if (!c.on_pitch) player.set_formation_slot(slot_bench);
            std::fill(std::begin(player.action_values), std::end(player.action_values), std::int16_t{-7});
            seed_random_numbers(29);
            player.calculate_match_values(true);
            after[quick] = get_random_state();
            seen[quick] = player;
            seen[quick].engine = nullptr;
        }
        const MATCH_PLAYER& played = seen[0];
        const MATCH_PLAYER& quick = seen[1];
        EXPECT_EQ(after[1].cursor, after[0].cursor) << c.what;
        EXPECT_EQ(quick.position_fit, played.position_fit) << c.what;
        EXPECT_TRUE(std::equal(std::begin(quick.draw_bounds), std::end(quick.draw_bounds), std::begin(played.draw_bounds))) << c.what;
        EXPECT_EQ(quick.tick_pace, played.tick_pace) << c.what;
        EXPECT_EQ(quick.tick_positioning, played.tick_positioning) << c.what;
        EXPECT_EQ(quick.tick_creativity, played.tick_creativity) << c.what;
        EXPECT_EQ(quick.tick_decisions, played.tick_decisions) << c.what;
        EXPECT_EQ(quick.tick_agility, played.tick_agility) << c.what;
        EXPECT_NE(played.action_values[37], -7) << c.what;
        EXPECT_EQ(quick.action_values[37], -7) << c.what;
    }
}
