/*
 * Runs the new-game player initialisation on a small reduced world and checks the records it
 * leaves behind. The shared helper rebuilds the world, seeds both random generators, reduces staff
 * and then clubs, sizes the runtime table to the people left and only then initialises the
 * players. On that result the tests check value ranges and repeatability; two further tests call
 * the initialisation directly, on chosen stored values and on an empty person table.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "code/database/new_game/attribute_normalising.h"
#include "code/database/new_game/player_initialisation.h"
#include "code/database/new_game/reduction.h"
#include "tests/database/new_game_world.h"

namespace database_test {
namespace {

class INITIALISATION_TEST : public NEW_GAME_TEST {
protected:
    void new_game(std::int32_t seed, std::uint8_t code)
    {
        make_new_game_world(tables());
        // Enough people of the played nation for the reduction to add new player slots.
        for (std::int32_t id = world_people; id < world_people + 200; ++id) {
            person(id).kind = 1;
            person(id).nation = 0;
        }
        // Both generators are seeded after the world is built and before the reduction, so the
        // draws of the reduction and of the initialisation repeat for the same seed.
        seed_random_numbers(seed);
        seed_run_time_random(static_cast<std::uint32_t>(seed));
        shrink_database_staff(code);
        shrink_database_clubs(code);
        // Must follow the reduction: the table is indexed by person id, and ids and count are
        // final only then.
        game_state().staff_runtime.assign(std::size_t(tables().staff.count), STAFF_RUNTIME_INFO{});
        // A recognisable pattern: 0xA7 must come out as 0xA0, which shows that the bits 0x07 are
        // cleared and the higher ones kept.
        for (STAFF_RUNTIME_INFO& info : game_state().staff_runtime) info.flags = 0xA7;
        initialise_players(game_state().today);
    }
};

// Copies the raw bytes of all records, so a comparison also covers fields no test names. An empty
// table is skipped because its data pointer may be null, which memcpy does not allow.
template <class RECORD>
std::vector<std::uint8_t> bytes_of(const RECORD_TABLE<RECORD>& table)
{
    std::vector<std::uint8_t> bytes(table.records.size() * sizeof(RECORD));
    if (!bytes.empty()) std::memcpy(bytes.data(), table.records.data(), bytes.size());
    return bytes;
}

TEST_F(INITIALISATION_TEST, every_person_ends_within_the_game_ranges)
{
    for (std::uint8_t code : {1, 4}) {
        SCOPED_TRACE(static_cast<int>(code));
        // The world is built anew for each code, so code 4 does not work on tables already reduced
        // with code 1.
        new_game(77, code);
        const DATABASE_TABLES& t = tables();
        int new_slots = 0;
        // New player slots are told apart by value 0 and kind 2. Requiring at least one makes sure
        // the range checks below cover them as well as the kept people.
        for (const STAFF& s : t.staff.counted()) new_slots += s.value == 0 && s.kind == 2 ? 1 : 0;
        EXPECT_GT(new_slots, 0);
        for (const STAFF& s : t.staff.counted()) {
            SCOPED_TRACE(testing::Message() << "person " << +s.id);
            EXPECT_GE(+s.nation, 0);
            // The reduction leaves -2 as the first name of a new slot; after the initialisation no
            // person may still carry it in any of the three names.
            EXPECT_NE(+s.first_name, -2);
            EXPECT_NE(+s.second_name, -2);
            EXPECT_NE(+s.common_name, -2);
            // The eight personal bytes are reached by offset and read as signed, so a stored 0xFF
            // would be reported as -1.
            for (int offset = 86; offset <= 93; ++offset) {
                const int value = static_cast<std::int8_t>(reinterpret_cast<const std::uint8_t*>(&s)[offset]);
                EXPECT_TRUE(value >= 1 && value <= 20) << "personal byte " << offset;
            }
            EXPECT_TRUE(s.club_job != 0 || s.national_job != 0);
            EXPECT_EQ(game_state().staff_runtime[std::size_t(s.id)].flags, 0xA0);
            if (const PLAYER* p = t.players.get(s.player)) {
                EXPECT_GE(+s.age, 14);
                EXPECT_LE(+s.age, 50);
                EXPECT_GE(+p->current_ability, 1);
                EXPECT_LE(+p->current_ability, +p->potential_ability);
                EXPECT_LE(+p->potential_ability, 200);
                // Reputations come out in steps of 50: a stored 1 becomes 50 and a stored 200
                // becomes 10000, which gives the two limits.
                for (std::int16_t reputation : {p->home_reputation, p->current_reputation, p->world_reputation}) {
                    EXPECT_GE(reputation, 50);
                    EXPECT_LE(reputation, 10000);
                    EXPECT_EQ(reputation % 50, 0);
                }
                EXPECT_EQ(+p->morale, 10);
                EXPECT_EQ(+game_state().staff_runtime[std::size_t(s.id)].playing_time, -100);
                const std::int8_t positions[] = {p->goalkeeper_rating, p->sweeper_rating, p->defender_rating,
                                                 p->defensive_midfielder_rating, p->midfielder_rating,
                                                 p->attacking_midfielder_rating, p->striker_rating, p->wing_back_rating};
                // At least one position must reach the full 20. Sides follow the same rule further
                // down, except for a goalkeeper, who needs no best side.
                EXPECT_NE(std::find(std::begin(positions), std::end(positions), 20), std::end(positions));
                if (p->goalkeeper_rating != 20) {
                    EXPECT_TRUE(p->right_side_rating == 20 || p->left_side_rating == 20 || p->centre_rating == 20);
                }
                EXPECT_TRUE(p->left_foot == 20 || p->right_foot == 20);
                ATTRIBUTE_LIST list;
                // The list is a bare local, so it is cleared before the person's and the player's
                // values are gathered into it. Entries from end_relative_entry on hold finished
                // values of 1 to 20, while those between first_relative_entry and
                // end_relative_entry still hold signed relative values within 125 either way.
                clear_attribute_list(list);
                gather_player_attributes(s, *p, list);
                for (int i = end_relative_entry; i < player_entry_count; ++i) {
                    EXPECT_GE(list[std::size_t(i)].value, 1) << "entry " << i;
                    EXPECT_LE(list[std::size_t(i)].value, 20) << "entry " << i;
                }
                for (int i = first_relative_entry; i < end_relative_entry; ++i) {
                    EXPECT_GE(list[std::size_t(i)].value, -125) << "entry " << i;
                    EXPECT_LE(list[std::size_t(i)].value, 125) << "entry " << i;
                }
            } else {
                EXPECT_GE(s.age, 20);
                EXPECT_LE(s.age, 90);
            }
            // Checked apart from the player branch, since a person may have both records. Here
            // reputations need not be multiples of 50 and may go down to 1.
            if (const NON_PLAYER* np = t.non_players.get(s.non_player)) {
                for (std::int16_t reputation : {np->home_reputation, np->current_reputation, np->world_reputation}) {
                    EXPECT_GE(reputation, 1);
                    EXPECT_LE(reputation, 10000);
                }
                EXPECT_GE(np->current_ability, 1);
                EXPECT_LE(np->current_ability, 200);
                EXPECT_GE(np->potential_ability, np->current_ability);
                for (int k = 0; k < 8; ++k) EXPECT_EQ(+np->linked_staff[k], no_link);
                if (s.club_job == 10) {
                    EXPECT_GE(np->physiotherapy, 0);
                }
            }
        }
    }
}

TEST_F(INITIALISATION_TEST, the_same_seed_gives_the_same_database)
{
    new_game(4242, 4);
    // Copies are needed because the next new_game rebuilds these tables. The third run uses the
    // neighbouring seed 4243 and must differ; otherwise equal tables would prove nothing about the
    // seed.
    const auto staff = bytes_of(tables().staff);
    const auto players = bytes_of(tables().players);
    const auto non_players = bytes_of(tables().non_players);
    const auto preferences = bytes_of(tables().preferences);
    const auto clubs = bytes_of(tables().clubs);
    new_game(4242, 4);
    EXPECT_EQ(bytes_of(tables().staff), staff);
    EXPECT_EQ(bytes_of(tables().players), players);
    EXPECT_EQ(bytes_of(tables().non_players), non_players);
    EXPECT_EQ(bytes_of(tables().preferences), preferences);
    EXPECT_EQ(bytes_of(tables().clubs), clubs);
    new_game(4243, 4);
    EXPECT_NE(bytes_of(tables().players), players);
}

TEST_F(INITIALISATION_TEST, reputations_and_abilities_follow_the_stored_values)
{
    // Person 0 has a club; person 1 loses his.
    PLAYER& kept = player_of(person(0));
    // The stored ability of 160 lies above the potential of 150 on purpose, so the initialisation
    // has to bring it down.
    set_player(kept, 160, 150, 1);
    kept.world_reputation = 200;
    // Months count from 0, so this is 1 January 1970, which makes him 31 on 1 July 2001.
    person(0).date_of_birth = DATE::DATE_from_dmy(1, 0, 1970);
    PLAYER& free_agent = player_of(person(1));
    set_player(free_agent, 100, 120, 0);
    free_agent.world_reputation = 120;
    person(1).club = no_link;
    person(1).international_caps = 0;
    // Born 1 June 1975 on 1 July 2001: 26.
    person(2).date_of_birth = DATE::DATE_from_dmy(1, 5, 1975);
    game_state().staff_runtime.assign(std::size_t(tables().staff.count), STAFF_RUNTIME_INFO{});
    initialise_players(DATE::DATE_from_dmy(1, 6, 2001));

    EXPECT_EQ(+kept.current_reputation, 50);
    EXPECT_EQ(+kept.world_reputation, 10000);
    EXPECT_EQ(+person(2).age, 26);
    EXPECT_EQ(+person(0).age, 31);
    // Potential 150 kept (past 25), ability cut below it.
    if (kept.potential_ability == 150) {
        EXPECT_LE(+kept.current_ability, 150);
        EXPECT_GT(+kept.current_ability, 110);
    }
    // Without club and caps: 120 - r(10) + 20 cut to 40 percent, home the same.
    const int current = free_agent.current_reputation / 50;
    // Dividing by 50 undoes the scaling. The lower bound is 131 * 0.4 = 52.4, cut to 52, and the
    // upper 140 * 0.4 = 56, so the stored reputation lies between 2600 and 2800.
    EXPECT_GE(current, static_cast<int>((120 - 9 + 20) * 0.4));
    EXPECT_LE(current, static_cast<int>((120 + 20) * 0.4));
    EXPECT_EQ(+free_agent.home_reputation, +free_agent.current_reputation);
}

TEST_F(INITIALISATION_TEST, an_empty_person_table_is_fatal)
{
    tables().staff.release();
    // In the tests a fatal error arrives as this exception, so the call can be checked without
    // ending the program.
    EXPECT_THROW(initialise_players(game_state().today), test_support::FATAL_ERROR_REACHED);
}

}  // namespace
}  // namespace database_test
