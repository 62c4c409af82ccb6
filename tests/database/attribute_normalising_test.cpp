#include <gtest/gtest.h>

#include "code/database/new_game/attribute_normalising.h"
#include "tests/database/new_game_world.h"
#include "code/services/tactics.h"
#include "code/services/service_slot.h"

namespace database_test {
namespace {

class NORMALISING_TEST : public NEW_GAME_TEST {
protected:
    ATTRIBUTE_LIST list_of(const STAFF& s)
    {
        ATTRIBUTE_LIST list;
        clear_attribute_list(list);
        gather_player_attributes(s, *tables().players.get(s.player), list);
        return list;
    }
    void set_relative(STAFF& s, std::initializer_list<std::pair<int, int>> values, int all = 0)
    {
        ATTRIBUTE_LIST list = list_of(s);
        for (int i = first_relative_entry; i < end_relative_entry; ++i) list[std::size_t(i)].value = static_cast<std::int16_t>(all);
        for (auto [entry, value] : values) list[std::size_t(entry)].value = static_cast<std::int16_t>(value);
        store_player_attributes(s, *tables().players.get(s.player), list);
    }
};

class SWAP_COUNTER : public TRAINING_SERVICES {
public:
    void swap_training_effects(STAFF&, int flag) const override { calls.push_back(flag); }
    mutable std::vector<int> calls;
};

TEST_F(NORMALISING_TEST, an_outfield_player_at_zero_ends_at_minus_20_with_handling_at_minus_120)
{
    STAFF& s = person(3);
    player_of(s).goalkeeper_rating = 1;
    set_relative(s, {});
    SWAP_COUNTER training;
    install_service<TRAINING_SERVICES>(&training);
    normalise_player_attributes(&s);
    const ATTRIBUTE_LIST list = list_of(s);
    for (int i = first_relative_entry; i < end_relative_entry; ++i) EXPECT_EQ(list[std::size_t(i)].value, i == 19 ? -120 : -20) << i;
    EXPECT_EQ(training.calls, (std::vector<int>{0, 1}));
}

TEST_F(NORMALISING_TEST, a_goalkeeper_loses_the_halved_sum_of_handling_and_reflexes)
{
    STAFF& s = person(3);
    PLAYER& p = player_of(s);
    p.goalkeeper_rating = 20;
    // Handling is the top outlier of both passes; reflexes ends with the core at -20.
    set_relative(s, {{19, 100}});
    normalise_player_attributes(&s);
    EXPECT_EQ(+p.handling, 100 - (100 - 20) / 2);
    EXPECT_EQ(+p.reflexes, -20 - (100 - 20) / 2);
    EXPECT_EQ(+p.anticipation, -20);
}

TEST_F(NORMALISING_TEST, the_core_threshold_rises_until_twelve_entries_are_in_it)
{
    STAFF& s = person(3);
    player_of(s).goalkeeper_rating = 1;
    // Eleven entries within 30: the threshold rises to 45 to take a twelfth, the core sum 45 gives a shift of
    // -23; the five lower outliers are trimmed by (400 - 85) / 5; pass 1 shifts a core of 15 by -10.
    set_relative(s, {{20, 45}, {21, 60}, {22, 70}, {23, 80}, {24, 90}, {25, 100}, {26, 110}});
    normalise_player_attributes(&s);
    const ATTRIBUTE_LIST list = list_of(s);
    EXPECT_EQ(list[14].value, -33);
    EXPECT_EQ(list[19].value, -120);  // handling of an outfield player
    EXPECT_EQ(list[20].value, 12);
    EXPECT_EQ(list[21].value, -10);
    EXPECT_EQ(list[24].value, 17);
    EXPECT_EQ(list[25].value, 37);
    EXPECT_EQ(list[26].value, 110);
}

TEST_F(NORMALISING_TEST, a_physio_keeps_physiotherapy_and_nothing_else)
{
    STAFF& s = person(40);
    s.club_job = 10;
    NON_PLAYER& np = *tables().non_players.get(s.non_player);
    ATTRIBUTE_LIST list;
    clear_attribute_list(list);
    gather_non_player_attributes(np, list);
    for (int i = first_relative_non_player_entry; i < non_player_entry_count; ++i) list[std::size_t(i)].value = static_cast<std::int16_t>(10 * (i - 16));
    store_non_player_attributes(np, list);
    normalise_non_player_attributes(&s);
    gather_non_player_attributes(np, list);
    for (int i = first_relative_non_player_entry; i < non_player_entry_count; ++i) {
        if (i == physiotherapy_entry) {
            EXPECT_GE(list[std::size_t(i)].value, 0);
        } else {
            EXPECT_LE(list[std::size_t(i)].value, -80) << i;
        }
    }
}

// Values the normalising once left as they were are left alone again only while they and the person's kind
// (physio or not) stay the same: another writer's change, or a coach made physio, is worked through.
TEST_F(NORMALISING_TEST, settled_coaching_values_are_worked_again_when_they_or_the_job_change)
{
    STAFF& s = person(40);
    s.club_job = 8;
    s.national_job = 0;
    NON_PLAYER& np = *tables().non_players.get(s.non_player);
    ATTRIBUTE_LIST list;
    const auto set_all = [&](int value) {
        clear_attribute_list(list);
        gather_non_player_attributes(np, list);
        for (int i = first_relative_non_player_entry; i < non_player_entry_count; ++i) list[std::size_t(i)].value = static_cast<std::int16_t>(value);
        store_non_player_attributes(np, list);
    };
    const auto value = [&](int entry) {
        gather_non_player_attributes(np, list);
        return list[std::size_t(entry)].value;
    };
    set_all(-5);  // a coach's core at -5 already: nothing to do
    normalise_non_player_attributes(&s);
    normalise_non_player_attributes(&s);
    EXPECT_EQ(value(15), -5);
    // An outlier written since: trimmed from 100 to 28, then the core of eight shifted by -5.
    gather_non_player_attributes(np, list);
    list[15].value = 100;
    store_non_player_attributes(np, list);
    normalise_non_player_attributes(&s);
    EXPECT_EQ(value(15), 23);
    EXPECT_EQ(value(13), -10);
    // The same settled values for a physio.
    set_all(-5);
    normalise_non_player_attributes(&s);
    s.club_job = 10;
    normalise_non_player_attributes(&s);
    for (int i = first_relative_non_player_entry; i < non_player_entry_count; ++i) {
        if (i == physiotherapy_entry) EXPECT_GE(value(i), 0);
        else EXPECT_LE(value(i), -80) << i;
    }
}

TEST_F(NORMALISING_TEST, people_without_the_data_are_left_alone)
{
    normalise_player_attributes(nullptr);
    rebalance_player_attributes(nullptr);
    normalise_non_player_attributes(nullptr);
    const std::vector<std::uint8_t> before(reinterpret_cast<const std::uint8_t*>(tables().non_players.records.data()),
                                           reinterpret_cast<const std::uint8_t*>(tables().non_players.records.data() + 12));
    normalise_non_player_attributes(&person(0));  // a player only
    EXPECT_EQ(std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(tables().non_players.records.data()),
                                        reinterpret_cast<const std::uint8_t*>(tables().non_players.records.data() + 12)),
              before);
    EXPECT_EQ(relative_attribute_value(20, 100), 50);
    EXPECT_EQ(relative_attribute_value(1, 200), -95);
    EXPECT_EQ(relative_attribute_value(20, 0), 100);
    EXPECT_EQ(relative_attribute_value(1, 250), -100);
}

}  // namespace
}  // namespace database_test
