// Attribute values, what the fog of war hides, and morale.
#include <gtest/gtest.h>

#include "base/random.h"
#include "code/database/attributes.h"
#include "tests/database/world_fixture.h"

namespace {

class ATTRIBUTES_TEST : public database_test::WORLD_TEST {};

TEST(ATTRIBUTE_SCALING, relative_bytes_are_shown_on_the_one_to_twenty_scale)
{
    struct CASE {
        int ability;
        std::int8_t stored;
        int shown;
    };
    const CASE cases[] = {
        {100, 20, 15},    // b = 17, v = 15.8
        {10, 20, 9},      // the reduced form of the same player: b = 12.5, v = 9.87
        {0, -100, 1},     // b = 0, v = 0.5
        {200, 127, 20},   // beyond the scale
        {0, 0, 7},        // b = 10, v = 7.17
    };
    for (const CASE& c : cases) EXPECT_EQ(scale_attribute(c.ability, c.stored), c.shown) << c.ability << " " << +c.stored;
}

TEST_F(ATTRIBUTES_TEST, a_natural_goalkeeper_reads_his_outfield_skills_at_a_tenth_of_his_ability)
{
    PLAYER& p = player(0);
    p.current_ability = 100;
    p.crossing = 20;
    p.handling = 20;
    p.pace = 13;
    p.goalkeeper_rating = 1;
    EXPECT_EQ(get_player_attribute(&person(0), 8), 15);   // crossing
    EXPECT_EQ(get_player_attribute(&person(0), 14), 9);   // handling, reduced for an outfield player
    EXPECT_EQ(get_player_attribute(&person(0), 21), 13);  // pace is stored as shown
    p.goalkeeper_rating = 20;
    EXPECT_EQ(get_player_attribute(&person(0), 8), 9);
    EXPECT_EQ(get_player_attribute(&person(0), 14), 15);
    person(0).determination = 17;
    EXPECT_EQ(get_player_attribute(&person(0), 10), 17);
    EXPECT_EQ(get_player_attribute(&person(0), 32), attribute_refused);
    EXPECT_EQ(get_player_attribute(&person(4), 1), attribute_refused);  // no playing data
    EXPECT_EQ(reports.error_count(), 2u);
}

TEST_F(ATTRIBUTES_TEST, the_fog_of_war_hides_attributes_by_knowledge_level)
{
    game_state().fog_of_war_option = 1;
    STAFF& viewer = person(4);
    STAFF& seen = person(4);  // id 4: g = 0
    struct CASE {
        int level;
        int id;
        int known;
    };
    const CASE cases[] = {
        {1, 4, 1},  {1, 5, 1},  {1, 6, 0},   // 4 divisible by 4; 5 + 1 divisible by 3; 6 neither
        {1, 21, 1}, {1, 26, 1},              // pace and stamina are always known
        {2, 6, 1},  {2, 7, 0},  {2, 8, 1},   // t even, or id + 1 divisible by 3
        {0, 21, 0}, {3, 6, 1},
    };
    for (const CASE& c : cases) {
        fog.level = c.level;
        EXPECT_EQ(is_attribute_known_to_viewer(&viewer, &seen, c.id), c.known) << c.level << " " << c.id;
    }
    // Person 1 (g = 1): level 1 knows 3 (t = 4) and 2 (t = 3), not 4 (t = 5).
    fog.level = 1;
    EXPECT_EQ(is_attribute_known_to_viewer(&viewer, &person(1), 3), 1);
    EXPECT_EQ(is_attribute_known_to_viewer(&viewer, &person(1), 2), 1);
    EXPECT_EQ(is_attribute_known_to_viewer(&viewer, &person(1), 4), 0);

    player(1).current_ability = 100;
    player(1).anticipation = 20;
    EXPECT_EQ(get_player_attribute_as_seen(&viewer, &person(1), 4), attribute_hidden);
    game_state().fog_of_war_option = 0;
    EXPECT_EQ(get_player_attribute_as_seen(&viewer, &person(1), 4), 15);
    EXPECT_EQ(get_player_attribute_as_seen(nullptr, &person(1), 4), 15);
}

TEST_F(ATTRIBUTES_TEST, morale_moves_within_its_limits)
{
    seed_random_numbers(7);
    struct CASE {
        int morale;
        int change;
        int lowest;
        int highest;
    };
    const CASE cases[] = {
        {5, 3, 8, 8},     // stays at or below 10: the full change
        {10, 3, 10, 13},  // above 10: 0 to the change
        {1, -2, 1, 1},    // never below 1
        {19, 5, 19, 20},  // never above 20
    };
    for (const CASE& c : cases)
        for (int round = 0; round < 50; ++round) {
            player(0).morale = static_cast<std::int8_t>(c.morale);
            adjust_player_morale(&person(0), static_cast<std::int8_t>(c.change), 0);
            EXPECT_GE(player(0).morale, c.lowest) << c.morale << " " << c.change;
            EXPECT_LE(player(0).morale, c.highest) << c.morale << " " << c.change;
        }
    player(0).morale = 5;
    EXPECT_EQ(adjust_player_morale(&person(0), 0, 0), 0);
    EXPECT_EQ(adjust_player_morale(&person(0), 3, 0), 1);

    // A rise is kept back while the player's contract holds a grievance.
    contracts.main[0] = database_test::stand_in_contract(0, 0, 0, 0x10000);
    player(0).morale = 5;
    EXPECT_EQ(adjust_player_morale(&person(0), 3, 1), 0);
    EXPECT_EQ(+player(0).morale, 5);
}

TEST_F(ATTRIBUTES_TEST, the_work_list_holds_every_attribute_byte_once_and_writes_them_back)
{
    PLAYER record = database_test::arbitrary_records<PLAYER>(1, 5)[0];
    STAFF person_record = person(0);
    person_record.determination = 17;
    ATTRIBUTE_ENTRY list[attribute_list_size];
    for (ATTRIBUTE_ENTRY& entry : list) entry = {-127, 129};
    int first_attribute = 0;
    int first_side = 0;
    int relative_end = 0;
    gather_player_attribute_list(record, person_record, list, &first_attribute, &first_side, &relative_end);
    EXPECT_EQ(first_attribute, 12);
    EXPECT_EQ(first_side, 9);
    EXPECT_EQ(relative_end, 32);
    EXPECT_EQ(list[0].value, record.goalkeeper_rating);
    EXPECT_EQ(list[19].value, record.handling);
    EXPECT_EQ(list[19].kind, 1);
    EXPECT_EQ(list[15].kind, 2);  // crossing
    EXPECT_EQ(list[54].value, 17);
    EXPECT_EQ(list[55].value, -127);
    EXPECT_EQ(list[55].kind, 0);

    // Every byte from +15 to +68 is gathered exactly once: clearing them all through the list clears the lot.
    for (int i = 0; i < 54; ++i) list[i].value = 0;
    PLAYER cleared = record;
    store_player_attribute_list(cleared, person_record, list);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&cleared);
    const auto* original = reinterpret_cast<const std::uint8_t*>(&record);
    for (int offset = 0; offset < static_cast<int>(sizeof(PLAYER)); ++offset) {
        if (offset >= 15 && offset <= 68)
            EXPECT_EQ(bytes[offset], 0) << offset;
        else
            EXPECT_EQ(bytes[offset], original[offset]) << offset;
    }

    NON_PLAYER staff_record = database_test::arbitrary_records<NON_PLAYER>(1, 6)[0];
    int first_relative = 0;
    gather_non_player_attribute_list(staff_record, list, &first_relative);
    EXPECT_EQ(first_relative, 13);
    EXPECT_EQ(list[19].value, staff_record.physiotherapy);
    NON_PLAYER copy{};
    store_non_player_attribute_list(copy, list);
    EXPECT_EQ(copy.tactical_knowledge, staff_record.tactical_knowledge);
    EXPECT_EQ(copy.hidden_14[0], staff_record.hidden_14[0]);
}

}  // namespace
