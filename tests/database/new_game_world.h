// Test helpers for the new-game work: a small world of three nations (the first one played), a dozen clubs
// and their national sides, a few dozen people, spare person records and the human-manager slots, with
// every person and club tagged so that links can be followed across a renumbering.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/random.h"
#include "code/database/records/database_tables.h"
#include "code/services/service_slot.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/index_globals.h"
#include "code/database/names/person_names.h"
#include "code/database/records/table_kinds.h"
#include "tests/support/recording_reports.h"

namespace database_test {

// Takes a real array, since the element count comes from sizeof; a pointer would give a wrong
// count. The value expression is evaluated again for each element.
#define FILL(array, value) \
    for (std::size_t i_ = 0; i_ < sizeof(array) / sizeof((array)[0]); ++i_) (array)[i_] = (value)

inline constexpr std::int32_t world_clubs = 12;         // clubs before the national sides
inline constexpr std::int32_t world_people = 48;        // real people before the spares
inline constexpr std::int32_t world_spares = 3000;
// The ids run in blocks: 0-47 are the real people, 48-3047 the spares, and the human slots start
// at 3048.
inline constexpr std::int32_t world_person_count = world_people + world_spares + human_slot_total;
// A person's tag is this base plus the id he was built with, so person 7 carries 100007 and can
// still be recognised after his id changes.
inline constexpr std::int32_t person_tag_base = 100000;

// A person's tag lives in his value field; the tag of his PLAYER record in its two bytes at +65.
inline std::int32_t person_tag(const STAFF& person) { return person.value; }
inline std::int16_t player_tag(const PLAYER& player)
{
    // Copied bytewise because the tag sits in raw bytes with no int16 alignment to rely on; the
    // writer below uses memcpy as well.
    std::int16_t tag;
    std::memcpy(&tag, player.hidden_65, 2);
    return tag;
}

// Clears the whole field and copies at most N - 1 characters, so the text stays terminated and a
// longer one is cut. N is deduced from the array, so a plain char pointer does not compile.
template <std::size_t N>
void put_text(char (&field)[N], const std::string& text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

inline void set_player(PLAYER& p, int ability, int potential, int reputation)
{
    p.current_ability = static_cast<std::int16_t>(ability);
    p.potential_ability = static_cast<std::int16_t>(potential);
    p.home_reputation = p.current_reputation = p.world_reputation = static_cast<std::int16_t>(reputation);
}

// Builds the world into the running game's database and sets the game values it needs.
inline void make_new_game_world(DATABASE_TABLES& tables)
{
    // The resets come first: the dates, name ranges and index globals set further down would be
    // lost if these calls followed them.
    tables.reset();
    reset_index_globals();
    reset_person_names();
    reset_game_state();
    game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
    game_state().game_start_date = DATE::DATE_from_dmy(1, 6, 2001);

    tables.nations.allocate(3, 3);
    const std::int16_t reputations[] = {15, 3, 12};
    const std::int8_t standings[] = {12, 4, 11};
    const std::int8_t regions[] = {11, 12, 13};
    for (std::int32_t k = 0; k < 3; ++k) {
        NATION& nation = tables.nations[k];
        nation.id = k;
        put_text(nation.name, "Nation " + std::to_string(k));
        nation.continent = 0;
        nation.capital = nation.national_stadium = no_link;
        FILL(nation.coefficient_history, 0.0);
        nation.ranking_points = 0;
        FILL(nation.unnamed_224, 0);
        nation.home_colour_1 = nation.home_colour_2 = nation.away_colour_1 = nation.away_colour_2 = no_link;
        nation.third_colour_1 = nation.third_colour_2 = no_link;
        nation.friendly_partner_1 = nation.friendly_partner_2 = nation.friendly_partner_3 = no_link;
        nation.reputation = reputations[k];
        nation.standing = standings[k];
        nation.region = regions[k];
        // Only nation 0 is marked as selected, which makes it the played nation; nations 1 and 2
        // supply the clubs and people outside it.
        nation.selection_flags = k == 0 ? 1 : 0;
    }
    tables.continents.allocate(1, 1);

    // Comps 0 and 1 belong to nation 0. The spare slots follow from index 2 with no nation, and
    // first_nation_comp and runtime_comp_count below must agree with this layout.
    tables.comps.allocate(2 + spare_comp_slot_count, 2 + spare_comp_slot_count);
    for (std::int32_t i = 0; i < tables.comps.count; ++i) {
        CLUB_COMP& comp = tables.comps[i];
        comp.id = i;
        comp.continent = comp.colour_1 = comp.colour_2 = no_link;
        comp.nation = i < 2 ? 0 : no_link;
    }
    tables.first_nation_comp = 2;
    tables.runtime_comp_count = spare_comp_slot_count;

    // Ids 12-17 are the six national sides, two for each nation: club 13 gives (13 - 12) % 3 =
    // nation 1, and so does club 16.
    const std::int32_t club_total = world_clubs + 6;
    tables.clubs.allocate(club_total, club_total);
    tables.nation_club_count = 6;
    for (std::int32_t id = 0; id < club_total; ++id) {
        CLUB& club = tables.clubs[id];
        club.id = id;
        put_text(club.name, "Club " + std::to_string(id));
        // Clubs 0-5 of the played nation, 6-8 of nation 1, 9-10 of nation 2, 11 of none; then the sides.
        club.nation = id < 6 ? 0 : id < 9 ? 1 : id < 11 ? 2 : id == 11 ? no_link : (id - world_clubs) % 3;
        // Clubs 0-3 play in comp 0 and clubs 4-5 in comp 1; the others, national sides included,
        // have no division.
        club.division = id < 4 ? 0 : id < 6 ? 1 : no_link;
        club.last_division = club.other_division = no_link;
        club.stadium = club.second_stadium = no_link;
        club.home_colour_1 = club.home_colour_2 = club.away_colour_1 = club.away_colour_2 = no_link;
        club.third_colour_1 = club.third_colour_2 = no_link;
        FILL(club.favoured_staff, no_link);
        FILL(club.disliked_staff, no_link);
        FILL(club.rivals, no_link);
        club.chairman = no_link;
        FILL(club.directors, no_link);
        club.manager = club.assistant_manager = no_link;
        FILL(club.squad, no_link);
        FILL(club.coaches, no_link);
        FILL(club.scouts, no_link);
        FILL(club.physios, no_link);
        club.continental_comp_id = no_link;
        FILL(club.selected_team, no_link);
        // Each club has its own reputation, from 1000 for club 0 to 8700 for club 11, while the
        // sides share 6000.
        club.reputation = static_cast<std::int16_t>(id < world_clubs ? 1000 + 700 * id : 6000);
        // The rivals form a ring through clubs and sides alike: 11 points to 12, and 17 wraps
        // round to 0.
        club.rivals[0] = (id + 1) % club_total;
    }

    // People: 0-35 players (36-47 non-players), spares, then the human slots, then the virtual people.
    tables.staff.allocate(world_person_count + virtual_person_count, world_person_count);
    tables.players.allocate(36 + virtual_person_count, 36);
    tables.non_players.allocate(12 + world_spares, 12 + world_spares);
    tables.preferences.allocate(world_people, world_people);
    tables.human_slot_count = human_slot_total;
    // Runs over the allocated records, not just the counted ones, so the virtual people past the
    // count also get an id, a tag and cleared links.
    for (std::int32_t id = 0; id < tables.staff.allocated(); ++id) {
        STAFF& s = tables.staff[id];
        s.id = id;
        s.value = person_tag_base + id;
        s.first_name = id % 3;
        s.second_name = id % 3;
        s.common_name = no_link;
        s.nation = s.second_nation = s.national_side = s.club = no_link;
        s.player = s.preferences = s.non_player = no_link;
        s.date_of_birth = DATE::DATE_from_dmy(1, 5, static_cast<std::uint16_t>(1970 + id % 12));
        s.age = 0;
        // The virtual people stop here, with no kind, club or player record.
        if (id >= world_person_count) continue;
        if (id < world_people) {
            s.nation = id % 3;
            // Person 0 owns record 47 and person 47 record 0. No person's id equals his record's
            // id, so code that confuses the two reaches somebody else's record.
            s.preferences = world_people - 1 - id;  // stored in the opposite order of the people
            const bool player = id < 36;
            s.kind = player ? 2 : 1;
            if (player) {
                s.player = 35 - id;  // likewise
                // The 36 players spread evenly, three to a club: club 0 gets persons 0, 12 and 24.
                s.club = id % world_clubs;
                s.club_job = 11;
                CLUB& club = tables.clubs[s.club];
                // Takes the first free slot, which works only because the squads were filled with
                // no_link above; a zeroed slot would read as person 0.
                for (std::size_t slot = 0; slot < sizeof club.squad / sizeof club.squad[0]; ++slot) {
                    if (club.squad[slot] == no_link) {
                        club.squad[slot] = id;
                        break;
                    }
                }
                // For these ids the club number equals the person's id, so clubs 0-10 each have
                // one selected player, at the index of his id, and club 11 has none.
                if (id < 11) club.selected_team[id % 20] = id;
            } else {
                s.non_player = id - 36;
                // Persons 36-47 manage clubs 0-11, one each, so the link from the club and the
                // link from the person agree.
                s.club = (id - 36) % world_clubs;
                s.club_job = 5;
                tables.clubs[s.club].manager = id;
            }
        } else if (id < world_people + world_spares) {
            s.kind = 6;
            // The first 12 non-player records belong to the managers, so spare person 48 owns
            // record 12 and person 3047 owns record 3011.
            s.non_player = 12 + (id - world_people);
        } else {
            s.kind = 0;  // a human-manager slot
        }
    }
    for (std::int32_t i = 0; i < tables.players.allocated(); ++i) {
        PLAYER& p = tables.players[i];
        p.id = i;
        if (i >= 36) continue;
        // Record i belongs to person 35 - i, so the tag is its owner's original id: record 0
        // carries 35.
        const std::int16_t tag = static_cast<std::int16_t>(35 - i);
        std::memcpy(p.hidden_65, &tag, 2);
        // Ability runs from 40 to 145 and reputation from 20 to 55, both rising with the record
        // index; potential is 20 above ability throughout.
        set_player(p, 40 + 3 * i, 60 + 3 * i, 20 + i);
        p.defender_rating = static_cast<std::int8_t>(i % 20);
    }
    for (std::int32_t i = 0; i < tables.non_players.allocated(); ++i) {
        NON_PLAYER& np = tables.non_players[i];
        np.id = i;
        FILL(np.linked_staff, no_link);
        if (i < 12) {
            np.current_ability = static_cast<std::int16_t>(60 + 5 * i);
            // Record i belongs to manager 36 + i of club i, and person i plays for that same club,
            // so each manager is linked to one of his own players.
            np.linked_staff[0] = i;  // a player
        }
    }
    for (std::int32_t i = 0; i < tables.preferences.allocated(); ++i) {
        STAFF_PREFERENCES& likes = tables.preferences[i];
        likes.id = i;
        FILL(likes.favourite_clubs, no_link);
        FILL(likes.disliked_clubs, no_link);
        FILL(likes.favourite_staff, no_link);
        FILL(likes.disliked_staff, no_link);
        // 7 and 48 share no factor, so each real person is the favourite of exactly one record.
        // Record 1, owned by person 46, favours person 7.
        likes.favourite_staff[0] = (i * 7) % world_people;
        likes.favourite_clubs[0] = i % world_clubs;
    }
    tables.staff_history.allocate(world_people, world_people);
    for (std::int32_t i = 0; i < world_people; ++i) {
        STAFF_HISTORY& line = tables.staff_history[i];
        line.id = i;
        line.person = i;
        line.club = (i * 5) % world_clubs;
    }
    tables.comp_history.allocate(4, 4);
    for (std::int32_t i = 0; i < 4; ++i) {
        CLUB_COMP_HISTORY& row = tables.comp_history[i];
        row.id = i;
        row.comp = 0;
        // The winners are clubs 6-9 and the runners-up 7-10, all from unplayed nations although
        // comp 0 belongs to nation 0, so these rows link the played nation's comp to foreign
        // clubs.
        row.winners = 6 + i;
        row.runners_up = 7 + i;
        row.third_place = no_link;
        row.hosts = 8;
    }
    tables.staff_comp_history.allocate(world_people, world_people);
    for (std::int32_t i = 0; i < world_people; ++i) {
        STAFF_COMP_HISTORY& edition = tables.staff_comp_history[i];
        edition.id = i;
        edition.first_person_id = i;
        // The last edition wraps round, pairing person 47 with person 0.
        edition.second_person_id = (i + 1) % world_people;
        edition.third_person_id = no_link;
    }
    // Names: a run per nation in every table, and one blank common name.
    for (auto* names : {&tables.first_names, &tables.second_names, &tables.common_names}) {
        names->allocate(7, 7);
        for (std::int32_t i = 0; i < 7; ++i) {
            PERSON_NAME& name = (*names)[i];
            name.id = i;
            // Entries 0-1 go to nation 0, 2-3 to nation 1 and 4-6 to nation 2. Each nation's names
            // must stay together, as the ranges built below describe one run per nation.
            name.nation_id = i < 6 ? i / 2 : 2;
            name.weight = 1;
            // Comparing table addresses blanks entry 6 in the common names alone; the other two
            // tables get "Name6" there.
            put_text(name.text, i == 6 && names == &tables.common_names ? "" : "Name" + std::to_string(i));
        }
    }
    tables.database_language = 0;
    // Must follow the loop above, since the ranges are worked out from the filled name tables. It
    // takes no argument, so the tables passed in have to be the running game's own.
    build_nation_name_ranges();
    // Set by hand after the reset at the top: nation 0 and the single continent take these parts,
    // although their records carry no such names.
    ENGLAND = 0;
    A_LOWER_DIVISION = no_link;
    EUROPE = 0;
}

// The running game's database rebuilt as the small world for every test, with clean globals.
class NEW_GAME_TEST : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed seed makes the random draws of a test repeat from run to run.
        seed_random_numbers(1234);
        make_new_game_world(database_tables());
    }
    void TearDown() override
    {
        // The database, globals, services and random state outlive the fixture, so they are put
        // back here to keep one test from influencing the next.
        database_tables().reset();
        reset_index_globals();
        reset_person_names();
        reset_game_state();
        reset_services();
        reset_random_numbers();
    }
    DATABASE_TABLES& tables() { return database_tables(); }
    STAFF& person(std::int32_t id) { return database_tables().staff[id]; }
    CLUB& club(std::int32_t id) { return database_tables().clubs[id]; }
    // For people whose player link is set, 0-35 in a fresh world. It follows the link rather than
    // the id, so it still finds the right record after a renumbering.
    PLAYER& player_of(const STAFF& s) { return *database_tables().players.get(s.player); }

    // As a member it is constructed before SetUp and destroyed after TearDown, so it covers the
    // building of the world as well as the test body.
    test_support::RECORDING_REPORTS reports_;
};

}  // namespace database_test
