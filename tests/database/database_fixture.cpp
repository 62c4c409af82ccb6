/*
 * Builds the tiny test database in two passes: the tables are reset and allocated with their ids
 * and counts, then a loop per table fills in the links. Allocation has to come first, because the
 * loops walk the records and derive most links from the record's id. Taking that id modulo the
 * size of the target table, or of the part of it that is meant, keeps the links in range, and
 * no_link marks those that lead nowhere. Tests change single fields afterwards, so the numbers
 * chosen here reappear in their expectations.
 */
#include "tests/database/database_fixture.h"
#include "tests/support/record_tables.h"

namespace database_test {

namespace {

using test_support::allocate_with_ids;

// Every element of a link array of a packed record, by index (no reference into the record).
#define FILL_LINKS(array, value) \
    for (std::size_t i_ = 0; i_ < sizeof(array) / sizeof((array)[0]); ++i_) (array)[i_] = (value)

}  // namespace

void make_tiny_database(DATABASE_TABLES& tables)
{
    tables.reset();
    allocate_with_ids(tables.continents, 2);
    allocate_with_ids(tables.nations, 3);
    allocate_with_ids(tables.cities, 3);
    allocate_with_ids(tables.stadiums, 3);
    allocate_with_ids(tables.colours, 4);
    // Clubs 0 to 3 are ordinary and 4 to 9 are national sides, two for each of the 3 nations,
    // which is why the count below is 6.
    allocate_with_ids(tables.clubs, 10);
    tables.nation_club_count = 6;
    allocate_with_ids(tables.staff, 8, virtual_person_count);
    allocate_with_ids(tables.players, 4, virtual_person_count);
    allocate_with_ids(tables.non_players, 4);
    allocate_with_ids(tables.preferences, 8);
    allocate_with_ids(tables.staff_history, 2);
    // Comps 0 and 1 are club comps, 2 is the one nation comp, and the spare slots start at 3.
    allocate_with_ids(tables.comps, 3 + spare_comp_slot_count);
    tables.first_nation_comp = 2;
    tables.nation_comp_count = 1;
    allocate_with_ids(tables.comp_history, 3);
    // Row 2, the last one, is the nation comp's: the history loop below gives each row the comp
    // with its own number.
    tables.nation_comp_history_count = 1;
    allocate_with_ids(tables.staff_comps, 1);
    allocate_with_ids(tables.staff_comp_history, 1);
    allocate_with_ids(tables.officials, 2);
    for (auto* names : {&tables.first_names, &tables.second_names, &tables.common_names}) {
        names->allocate(3, 3);
        for (std::int32_t i = 0; i < 3; ++i) {
            PERSON_NAME& name = (*names)[i];
            name.id = i;
            name.nation_id = i;
            name.weight = 1;
        }
    }
    tables.runtime_comp_count = spare_comp_slot_count;
    tables.database_language = 0;

    for (NATION& nation : tables.nations.records) {
        const std::int32_t k = nation.id;
        nation.continent = k % 2;
        nation.capital = k;
        nation.national_stadium = k;
        nation.home_colour_1 = nation.home_colour_2 = 0;
        nation.away_colour_1 = nation.away_colour_2 = 1;
        nation.third_colour_1 = nation.third_colour_2 = no_link;
        // Partners run in a ring, 0 to 1 to 2 to 0, so no nation is paired with itself.
        nation.friendly_partner_1 = (k + 1) % 3;
        nation.friendly_partner_2 = nation.friendly_partner_3 = no_link;
        nation.reputation = 10;
    }
    for (CITY& city : tables.cities.records) city.nation = city.id;
    for (STADIUM& stadium : tables.stadiums.records) {
        stadium.city = stadium.id;
        stadium.linked_stadium = no_link;
        stadium.capacity = 20000;
    }
    for (CLUB& club : tables.clubs.records) {
        const std::int32_t k = club.id;
        // Clubs 0 to 3 get nations 0, 1, 2, 0 and the sides 4 to 9 get 0, 1, 2, 0, 1, 2, so nation
        // n owns sides 4 + n and 7 + n.
        club.nation = k < 4 ? k % 3 : (k - 4) % 3;
        club.division = k < 4 ? k % 2 : no_link;
        club.last_division = club.division;
        club.other_division = no_link;
        club.stadium = k % 3;
        club.second_stadium = no_link;
        club.home_colour_1 = 2;
        club.home_colour_2 = 3;
        club.away_colour_1 = club.away_colour_2 = club.third_colour_1 = club.third_colour_2 = no_link;
        FILL_LINKS(club.favoured_staff, no_link);
        FILL_LINKS(club.disliked_staff, no_link);
        FILL_LINKS(club.rivals, no_link);
        club.chairman = no_link;
        FILL_LINKS(club.directors, no_link);
        // Managers are people 4 to 7, whose own club link (id modulo 4) points back at the club:
        // club 2 has manager 6, and 6 % 4 is 2.
        club.manager = k < 4 ? 4 + k : no_link;
        club.assistant_manager = no_link;
        FILL_LINKS(club.squad, no_link);
        if (k < 4) club.squad[0] = k;
        FILL_LINKS(club.coaches, no_link);
        FILL_LINKS(club.scouts, no_link);
        FILL_LINKS(club.physios, no_link);
        club.continental_comp_id = no_link;
        FILL_LINKS(club.selected_team, no_link);
        club.reputation = 5000;
    }
    tables.clubs.records[0].rivals[0] = 1;
    // counted() stops after the 8 real people and leaves out the virtual ones allocated behind
    // them.
    for (STAFF& person : tables.staff.counted()) {
        const std::int32_t k = person.id;
        person.first_name = k % 3;
        person.second_name = (k + 1) % 3;
        person.common_name = 0;
        person.nation = k % 3;
        person.second_nation = no_link;
        person.national_side = no_link;
        person.club = k % 4;
        person.club_job = k < 4 ? 11 : 5;
        person.player = k < 4 ? k : no_link;
        // People 4 to 7 use non-player records 0 to 3; each person has one of the two data links
        // and not the other.
        person.non_player = k < 4 ? no_link : k - 4;
        person.preferences = k;
        person.kind = k < 4 ? 2 : 1;
    }
    for (NON_PLAYER& person : tables.non_players.records)
        FILL_LINKS(person.linked_staff, no_link);
    for (STAFF_PREFERENCES& likes : tables.preferences.records) {
        FILL_LINKS(likes.favourite_clubs, no_link);
        FILL_LINKS(likes.disliked_clubs, no_link);
        FILL_LINKS(likes.favourite_staff, no_link);
        FILL_LINKS(likes.disliked_staff, no_link);
        // The same as the person's own club: person 5 belongs to club 1 and favours it.
        likes.favourite_clubs[0] = likes.id % 4;
    }
    for (STAFF_HISTORY& line : tables.staff_history.records) {
        line.person = line.id;
        line.club = line.id;
        line.year = 2000;
    }
    for (CLUB_COMP& comp : tables.comps.records) {
        comp.continent = comp.nation = comp.colour_1 = comp.colour_2 = no_link;
        if (comp.id < 2) comp.nation = comp.id;
    }
    for (CLUB_COMP_HISTORY& row : tables.comp_history.records) {
        row.comp = row.id;
        row.year = 2000;
        row.winners = row.id;
        row.runners_up = row.id + 1;
        row.third_place = row.hosts = no_link;
    }
    for (STAFF_COMP& award : tables.staff_comps.records) {
        award.continent = 0;
        award.nation = no_link;
        award.colour_1 = award.colour_2 = no_link;
    }
    for (STAFF_COMP_HISTORY& edition : tables.staff_comp_history.records) {
        edition.first_person_id = 0;
        edition.second_person_id = 1;
        edition.third_person_id = no_link;
    }
    for (OFFICIAL& official : tables.officials.records) {
        official.first_name = official.second_name = 0;
        official.nation = official.city = official.id;
    }
}

}  // namespace database_test

#undef FILL_LINKS
