// A small world for the contract and manager tests: two nations, three clubs (professional, semi-
// professional, amateur) with their national sides, twenty people and the sixteen human slots behind
// them, over the running game's tables. Everything it touches is put back on exit.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/names/index_globals.h"
#include "code/database/names/nationality.h"
#include "code/database/records/database_tables.h"
#include "code/services/service_slot.h"
#include "tests/support/record_tables.h"
#include "tests/support/recording_reports.h"

namespace contract_test {

// Person ids below this number have a slot in the player and non-player tables too. The human
// slots above it have staff records only.
inline constexpr std::int32_t people = 20;         // ordinary people 0..19
inline constexpr std::int32_t human_slots = 16;    // ids 20..35
inline constexpr std::int32_t club_count = 3;      // 0 professional, 1 semi-professional, 2 amateur
inline constexpr std::int32_t nation_count = 2;

// The base fixture of the contract tests. It works on the game's own global tables through a
// reference, not on a copy, so it clears them before filling them and again on exit. The
// constructor leaves people without a club, player data or contract, and the helpers below add
// these one at a time.
class CONTRACT_WORLD : public ::testing::Test {
protected:
    CONTRACT_WORLD() : t(database_tables())
    {
        // Everything is reset before anything is built, so the world does not depend on what an
        // earlier test left behind.
        t.reset();
        reset_game_state();
        reset_services();
        reset_index_globals();
        reset_random_numbers();
        // A fixed seed gives the same random draws in each run, whatever order the tests run in.
        seed_random_numbers(7);
        new_fifa_rules_flag = 0;
        test_support::allocate_with_ids(t.nations, nation_count);
        for (NATION& n : t.nations.records) {
            n.continent = 0;
            n.region = 1;
            n.economy_class = 1;
            n.standing = 10;
            n.first_language = 1;
            n.second_language = -1;
            n.selection_flags = 2;
            n.player_count = 500;
        }
        t.nations.records[1].first_language = 2;
        test_support::allocate_with_ids(t.continents, 1);
        // Seven clubs: 0 to 2 are ordinary ones and 3 to 6 the national sides.
        test_support::allocate_with_ids(t.clubs, club_count + 2 * nation_count);
        t.nation_club_count = 2 * nation_count;
        for (CLUB& c : t.clubs.records) {
            // Reads the ids that the allocation has just given out. Ordinary clubs belong to
            // nation 0, and the national sides alternate: 3 and 5 to nation 0, 4 and 6 to nation
            // 1.
            c.nation = c.id < club_count ? 0 : (c.id - club_count) % nation_count;
            c.division = -1;
            c.last_division = -1;
            c.other_division = -1;
            c.stadium = -1;
            c.second_stadium = -1;
            c.reputation = 6000;
            c.professional_status = 1;
            // -1 means nobody, here and in the lists below. A zero would name person 0, who
            // exists.
            c.chairman = c.manager = c.assistant_manager = -1;
            for (int i = 0; i < 3; ++i) c.directors[i] = c.physios[i] = c.rivals[i] = -1;
            for (int i = 0; i < 50; ++i) c.squad[i] = -1;
            for (int i = 0; i < 5; ++i) c.coaches[i] = -1;
            for (int i = 0; i < 7; ++i) c.scouts[i] = -1;
            for (int i = 0; i < 20; ++i) c.selected_team[i] = -1;
            c.continental_comp_id = -1;
        }
        // Clubs 1 and 2 are changed after the loop, so club 0 and the national sides keep status 1
        // and reputation 6000.
        t.clubs.records[1].professional_status = 2;
        t.clubs.records[1].reputation = 3000;
        t.clubs.records[2].professional_status = 3;
        t.clubs.records[2].reputation = 1000;
        test_support::allocate_with_ids(t.staff, people + human_slots);
        t.human_slot_count = human_slots;
        test_support::allocate_with_ids(t.players, people);
        test_support::allocate_with_ids(t.non_players, people);
        for (STAFF& s : t.staff.records) {
            s.first_name = s.second_name = s.common_name = -1;
            s.nation = 0;
            s.second_nation = -1;
            s.national_side = -1;
            s.club = -1;
            s.player = s.non_player = s.preferences = -1;
            s.age = 25;
            // DATE_from_dmy counts months from 0, so this is 1 January 1975. The dates below are 1
            // July 1998 and 30 June 2003.
            s.date_of_birth = DATE::DATE_from_dmy(1, 0, 1975);
            s.personal_87 = 10;
            s.determination = 10;
            for (int i = 0; i < 5; ++i) s.personal_89[i] = 10;
            s.club_joined = DATE::DATE_from_dmy(1, 6, 1998);
            s.contract_end = DATE::DATE_from_dmy(30, 5, 2003);
        }
        GAME_STATE& state = game_state();
        // 1 July 2001, the first day after a contract year that ends on 30 June.
        state.today = DATE::DATE_from_dmy(1, 6, 2001);
        state.game_start_date = state.today;
        // One entry for each staff record, human slots included. The size is read from the table,
        // so this must come after the staff are allocated.
        state.staff_runtime.assign(static_cast<std::size_t>(t.staff.allocated()), STAFF_RUNTIME_INFO{});
    }
    ~CONTRACT_WORLD() override
    {
        reset_services();
        reset_index_globals();
        reset_game_state();
        new_fifa_rules_flag = 0;
        t.reset();
    }

    // The id is used directly as an index without a check, so callers must not pass the -1 that
    // marks an empty reference.
    STAFF& person(std::int32_t id) { return t.staff.records[static_cast<std::size_t>(id)]; }
    CLUB& club(std::int32_t id) { return t.clubs.records[static_cast<std::size_t>(id)]; }
    NATION& nation(std::int32_t id) { return t.nations.records[static_cast<std::size_t>(id)]; }
    // Gives the person player data (his own PLAYER record) with the reputations and ratings given.
    PLAYER& make_player(std::int32_t id, std::int16_t reputation)
    {
        STAFF& s = person(id);
        // The player record has the same number as the person, which limits this to ids 0 to 19.
        s.player = id;
        s.kind = 2;
        PLAYER& p = t.players.records[static_cast<std::size_t>(id)];
        p.current_reputation = p.home_reputation = p.world_reputation = reputation;
        p.current_ability = p.potential_ability = 100;
        p.goalkeeper_rating = 1;
        p.sweeper_rating = p.defender_rating = p.defensive_midfielder_rating = 1;
        p.midfielder_rating = p.attacking_midfielder_rating = p.striker_rating = 1;
        p.work_rate = 10;
        return p;
    }
    NON_PLAYER& make_non_player(std::int32_t id, std::int16_t reputation)
    {
        STAFF& s = person(id);
        s.non_player = id;
        // Kind 3 is a person who is both. For one of those, call make_player first: it sets kind 2
        // whatever stood there before.
        s.kind = s.player >= 0 ? 3 : 1;
        NON_PLAYER& n = t.non_players.records[static_cast<std::size_t>(id)];
        n.current_reputation = n.home_reputation = n.world_reputation = reputation;
        return n;
    }
    // Sets only the person's own fields. The club's squad list and its manager field stay as they
    // were, and a test that needs them fills them separately.
    void put_at_club(std::int32_t id, std::int32_t club_id, int job)
    {
        person(id).club = club_id;
        person(id).club_job = static_cast<std::int8_t>(job);
    }
    // Takes the month as people write it, 1 to 12, and passes it on counted from 0: dmy(30, 6,
    // 2003) asks for month 5, which is June.
    static DATE dmy(int day, int month, int year)
    {
        return DATE::DATE_from_dmy(static_cast<std::int16_t>(day), static_cast<std::int8_t>(month - 1),
                                   static_cast<std::uint16_t>(year));
    }
    static DATE today() { return game_state().today; }

    test_support::RECORDING_REPORTS reports;
    DATABASE_TABLES& t;
};

// The bytes of any record.
template <class RECORD>
std::string bytes_of(const RECORD& record)
{
    // Copies the raw memory, padding included, so it is meant for comparing the same record before
    // and after a step, not two records built separately.
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

}  // namespace contract_test
