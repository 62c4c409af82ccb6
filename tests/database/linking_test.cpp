/*
 * Checks the pass that range-checks the links between database records, replaces a bad one with
 * no_link and returns how many faults it mended. The tests start from a tiny valid database, break
 * chosen links, run resolve_database_indexes and then look at the fields, the debug text and the
 * error count. Most of them work on the fixture's own tables; the last sends clubs through a file
 * and uses the game's shared tables, which it frees again. Link faults go to the debug text, and
 * missing person data also raises one error. The second argument tells the pass whether virtual
 * people may stay in squads.
 */
#include "code/database/records/linking.h"

#include <gtest/gtest.h>

#include <functional>

#include "code/database/records/database_tables.h"
#include "code/database/records/db_files.h"
#include "tests/database/database_fixture.h"
#include "tests/support/recording_reports.h"

namespace {

class Linking : public ::testing::Test {
protected:
    // Gives each test its own valid tables, so a broken link in one test can't reach the next.
    void SetUp() override { database_test::make_tiny_database(tables); }

    bool debug_has(const std::string& text) const { return get_debug_text().find(text) != std::string::npos; }

    test_support::RECORDING_REPORTS reports;
    DATABASE_TABLES tables;
};

// Every table's counted records as bytes, to show that checking changes nothing that is valid.
std::vector<std::uint8_t> all_records(const DATABASE_TABLES& t)
{
    std::vector<std::uint8_t> bytes;
    // Takes the whole record vector, so slots past a table's count, such as the spare comps, are
    // compared too.
    auto add = [&](const auto& table) { write_records(bytes, table.records.data(), table.records.size()); };
    // The order of the tables doesn't matter, but it has to be the same for both snapshots,
    // because they are compared byte by byte.
    add(t.continents), add(t.nations), add(t.cities), add(t.stadiums), add(t.clubs), add(t.staff);
    add(t.non_players), add(t.players), add(t.preferences), add(t.staff_history), add(t.comps);
    add(t.comp_history), add(t.staff_comps), add(t.staff_comp_history), add(t.officials), add(t.colours);
    add(t.first_names), add(t.second_names), add(t.common_names);
    return bytes;
}

}  // namespace

TEST_F(Linking, ValidDatabaseIsLeftByteForByteAsItWas)
{
    // Taken before the first run. Both flag values are then tried on the same tables, so a change
    // made by either run would show.
    const auto before = all_records(tables);
    EXPECT_EQ(resolve_database_indexes(tables, 0), 0);
    EXPECT_EQ(resolve_database_indexes(tables, 1), 0);
    EXPECT_EQ(all_records(tables), before);
    EXPECT_EQ(reports.error_count(), 0u);
    EXPECT_TRUE(get_debug_text().empty());
}

TEST_F(Linking, OutOfRangeClubLinksBecomeNoneEachOnItsOwn)
{
    CLUB& club = tables.clubs.records[2];
    // Nations run from 0 to 2, so an index equal to the count is the smallest bad one.
    club.nation = 3;           // equal to the nation count
    club.last_division = 500;  // beyond the comps, spare slots included
    // The comp table has 130 slots with the spare ones, so 129 is still a valid link and must be
    // kept.
    club.other_division = 129; // the last spare slot
    club.manager = 8;
    club.coaches[4] = 1000;
    tables.stadiums.records[1].linked_stadium = 3;

    // Six links were changed but five are bad: nation, last division, manager, coach and linked
    // stadium. The spare comp slot is not counted.
    EXPECT_EQ(resolve_database_indexes(tables, 0), 5);
    EXPECT_EQ(+club.nation, no_link);
    EXPECT_EQ(+club.last_division, no_link);
    EXPECT_EQ(+club.other_division, 129);
    // The neighbouring fields keep their values. A bad link costs the record that link only, not
    // its other links.
    EXPECT_EQ(+club.division, 0);
    EXPECT_EQ(+club.manager, no_link);
    EXPECT_EQ(+club.coaches[4], no_link);
    EXPECT_EQ(+tables.stadiums.records[1].linked_stadium, no_link);
    EXPECT_EQ(+tables.stadiums.records[1].city, 1);
    // Two styles of message are in use: some name the function and the kind of index, others name
    // the record that holds the link.
    EXPECT_TRUE(debug_has("resolve_database_indexes(): high club nation index 3\n"));
    EXPECT_TRUE(debug_has("resolve_database_indexes(): high last division index 500\n"));
    EXPECT_TRUE(debug_has("Club 2 has an invalid manager 8\n"));
    EXPECT_TRUE(debug_has("Club 2 has an invalid coach 1000\n"));
    // Dropped links are written to the debug text only and raise no error box.
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(Linking, SquadKeepsVirtualPeopleOnlyAfterASave)
{
    const std::int32_t staff_count = tables.staff.count;
    for (int flag : {0, 1}) {
        // The links are set again in each round, because the round with flag 0 has wiped the
        // virtual ones.
        CLUB& club = tables.clubs.records[1];
        club.squad[1] = staff_count;                             // the first virtual person
        club.squad[2] = staff_count + virtual_person_count - 1;  // the last virtual person
        club.squad[3] = staff_count + virtual_person_count;      // beyond every person
        // The whole text is compared below, so the line from the first round has to go before the
        // second.
        clear_debug_text();
        resolve_database_indexes(tables, flag);
        EXPECT_EQ(+club.squad[0], 1) << flag;
        EXPECT_EQ(+club.squad[1], flag == 1 ? staff_count : no_link) << flag;
        EXPECT_EQ(+club.squad[2], flag == 1 ? staff_count + virtual_person_count - 1 : no_link) << flag;
        EXPECT_EQ(+club.squad[3], no_link) << flag;
        // Only the id beyond every person is reported. With 8 people and 1,325 virtual ones the
        // last id is 1332, so 1333 is the first bad one. With flag 0 the virtual links are dropped
        // without a message.
        EXPECT_EQ(get_debug_text(), "Club 1 has an invalid squad member 1333\n") << flag;
    }
    // Virtual people that were never allocated are never linked.
    tables.staff.records.resize(static_cast<std::size_t>(staff_count) + 2);
    tables.clubs.records[1].squad[1] = staff_count + 2;
    resolve_database_indexes(tables, 1);
    EXPECT_EQ(+tables.clubs.records[1].squad[1], no_link);
}

TEST_F(Linking, MissingPersonDataIsReportedAsAnError)
{
    // There are 4 players, with ids 0 to 3.
    tables.staff.records[2].player = 4;  // equal to the player count: a virtual player is not the person's data
    tables.staff.records[5].preferences = 8;
    tables.staff.records[6].non_player = 77;
    // All three faults are counted, each with its own debug line, although they share a single
    // error report.
    EXPECT_EQ(resolve_database_indexes(tables, 0), 3);
    EXPECT_EQ(reports.error_count(), 1u);  // one report for the whole check
    EXPECT_TRUE(debug_has("Staff 2 has invalid player data: 4\n"));
    EXPECT_TRUE(debug_has("Staff 5 has invalid Preferences data: 8\n"));
    EXPECT_TRUE(debug_has("Staff 6 has invalid non player data: 77\n"));
    EXPECT_EQ(+tables.staff.records[6].non_player, no_link);
}

TEST_F(Linking, EveryOtherLinkIsRangeCheckedToo)
{
    // One row per link: the message expected, a setter that plants an index and a getter that
    // reads it back. The message ends in the bad index, so the number is not given twice.
    struct CASE {
        const char* text;
        // The generic lambdas in the rows are wrapped here so that links of different record types
        // fit one table.
        std::function<void(DATABASE_TABLES&, std::int32_t)> set;
        std::function<std::int32_t(const DATABASE_TABLES&)> get;
    };
    // Each row uses the first index past its table, such as 3 for nations, 8 for people, 10 for
    // clubs and 130 for comps. Several rows pick a later element of an array, such as
    // linked_staff[7], to show that the check does not stop at the first.
    const CASE cases[] = {
        {"Nation 1 has an invalid continent 2", [](auto& t, auto v) { t.nations.records[1].continent = v; }, [](auto& t) { return t.nations.records[1].continent; }},
        {"Nation 0 has an invalid capital 3", [](auto& t, auto v) { t.nations.records[0].capital = v; }, [](auto& t) { return t.nations.records[0].capital; }},
        {"Nation 2 has an invalid kit colour 4", [](auto& t, auto v) { t.nations.records[2].third_colour_2 = v; }, [](auto& t) { return t.nations.records[2].third_colour_2; }},
        {"Nation 1 has an invalid friendly partner 3", [](auto& t, auto v) { t.nations.records[1].friendly_partner_3 = v; }, [](auto& t) { return t.nations.records[1].friendly_partner_3; }},
        {"Official 1 has an invalid first name 3", [](auto& t, auto v) { t.officials.records[1].first_name = v; }, [](auto& t) { return t.officials.records[1].first_name; }},
        {"Official 0 has an invalid city 3", [](auto& t, auto v) { t.officials.records[0].city = v; }, [](auto& t) { return t.officials.records[0].city; }},
        {"Preferences 3 have an invalid club 10", [](auto& t, auto v) { t.preferences.records[3].disliked_clubs[2] = v; }, [](auto& t) { return t.preferences.records[3].disliked_clubs[2]; }},
        {"Preferences 7 have an invalid person 8", [](auto& t, auto v) { t.preferences.records[7].favourite_staff[0] = v; }, [](auto& t) { return t.preferences.records[7].favourite_staff[0]; }},
        {"Non player 0 has an invalid linked person 8", [](auto& t, auto v) { t.non_players.records[0].linked_staff[7] = v; }, [](auto& t) { return t.non_players.records[0].linked_staff[7]; }},
        {"Staff 3 has an invalid common name 3", [](auto& t, auto v) { t.staff.records[3].common_name = v; }, [](auto& t) { return t.staff.records[3].common_name; }},
        {"Staff 1 has an invalid nation 3", [](auto& t, auto v) { t.staff.records[1].second_nation = v; }, [](auto& t) { return t.staff.records[1].second_nation; }},
        {"Staff 4 has an invalid club 10", [](auto& t, auto v) { t.staff.records[4].club = v; }, [](auto& t) { return t.staff.records[4].club; }},
        {"Staff 0 has an invalid national side 10", [](auto& t, auto v) { t.staff.records[0].national_side = v; }, [](auto& t) { return t.staff.records[0].national_side; }},
        {"Staff comp 0 has an invalid colour 4", [](auto& t, auto v) { t.staff_comps.records[0].colour_2 = v; }, [](auto& t) { return t.staff_comps.records[0].colour_2; }},
        {"Staff history 1 has an invalid person 8", [](auto& t, auto v) { t.staff_history.records[1].person = v; }, [](auto& t) { return t.staff_history.records[1].person; }},
        {"City 2 has an invalid nation 3", [](auto& t, auto v) { t.cities.records[2].nation = v; }, [](auto& t) { return t.cities.records[2].nation; }},
        {"Comp history 0 has an invalid comp 130", [](auto& t, auto v) { t.comp_history.records[0].comp = v; }, [](auto& t) { return t.comp_history.records[0].comp; }},
        {"Comp history 2 has an invalid club 10", [](auto& t, auto v) { t.comp_history.records[2].runners_up = v; }, [](auto& t) { return t.comp_history.records[2].runners_up; }},
        {"Comp 129 has an invalid nation 3", [](auto& t, auto v) { t.comps.records[129].nation = v; }, [](auto& t) { return t.comps.records[129].nation; }},
        {"Comp 1 has an invalid continent 2", [](auto& t, auto v) { t.comps.records[1].continent = v; }, [](auto& t) { return t.comps.records[1].continent; }},
        {"Club 3 has an invalid continental comp 130", [](auto& t, auto v) { t.clubs.records[3].continental_comp_id = v; }, [](auto& t) { return t.clubs.records[3].continental_comp_id; }},
        {"Staff comp history 0 has an invalid person 8", [](auto& t, auto v) { t.staff_comp_history.records[0].third_person_id = v; }, [](auto& t) { return t.staff_comp_history.records[0].third_person_id; }},
        {"Name 2 has an invalid nation 3", [](auto& t, auto v) { t.second_names.records[2].nation_id = v; }, [](auto& t) { return t.second_names.records[2].nation_id; }},
    };
    for (const CASE& c : cases) {
        // A new database leaves the planted link as the only fault, so the return value must be
        // exactly 1.
        database_test::make_tiny_database(tables);
        clear_debug_text();
        const std::string text = c.text;
        // Reads the number after the last blank: "Comp 129 has an invalid nation 3" gives 3, not
        // 129.
        const std::int32_t bad = std::stoi(text.substr(text.rfind(' ') + 1));
        c.set(tables, bad);
        EXPECT_EQ(resolve_database_indexes(tables, 0), 1) << c.text;
        EXPECT_EQ(c.get(tables), no_link) << c.text;
        // Compares the whole text rather than searching it, so a second message for the same link
        // would fail the test.
        EXPECT_EQ(get_debug_text(), text + "\n");

        // One below the bad index is in range and kept; any negative index is none.
        c.set(tables, bad - 1);
        EXPECT_EQ(resolve_database_indexes(tables, 0), 0) << c.text;
        EXPECT_EQ(c.get(tables), bad - 1) << c.text;
        // A negative index is treated as no link, not as a fault: -7 becomes no_link and the count
        // stays 0.
        c.set(tables, -7);
        EXPECT_EQ(resolve_database_indexes(tables, 0), 0) << c.text;
        EXPECT_EQ(c.get(tables), no_link) << c.text;
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(Linking, RecordIdsAreTheirPositions)
{
    tables.clubs.records[3].id = 9;
    tables.common_names.records[1].id = -5;
    // A wrong id counts as a fault like a bad link. The position decides, so the record in slot 3
    // gets id 3 back whatever it held.
    EXPECT_EQ(resolve_database_indexes(tables, 0), 2);
    EXPECT_EQ(+tables.clubs.records[3].id, 3);
    EXPECT_EQ(+tables.common_names.records[1].id, 1);
    EXPECT_TRUE(debug_has("club record 3 has id 9"));
}

TEST_F(Linking, TableFileWithOutOfRangeLinksLoadsWithTheLinksDropped)
{
    // The clubs go through a file and back, as a load reads them.
    tables.clubs.records[0].stadium = 40;
    tables.clubs.records[1].squad[7] = 50000;
    test_support::TEMP_FOLDER folder;
    std::vector<std::uint8_t> bytes;
    write_records(bytes, tables.clubs.records.data(), tables.clubs.records.size());
    const std::string path = table_file_path(folder.path().string(), "club.dat");
    ASSERT_TRUE(write_file_bytes(path, bytes));

    DATABASE_TABLES& game = database_tables();
    // Fills the shared tables with valid clubs first, so the bad links found later can only have
    // come from the file.
    database_test::make_tiny_database(game);
    std::vector<std::uint8_t> file;
    ASSERT_TRUE(read_file_bytes(path, file));
    BYTE_SOURCE source(file, "club.dat");
    // Reading succeeds in spite of the bad links. The range check is a separate step that has to
    // follow the load.
    ASSERT_TRUE(read_records(source, database_test::make_entry(TABLE_KIND::clubs, 10, 2), std::span(game.clubs.records)));
    // This form takes no tables and works on the shared ones from database_tables().
    EXPECT_EQ(resolve_database_indexes(0), 2);
    EXPECT_EQ(+game.clubs.records[0].stadium, no_link);
    EXPECT_EQ(+game.clubs.records[1].squad[7], no_link);
    EXPECT_TRUE(debug_has("resolve_database_indexes(): high stadium index 40\n"));
    EXPECT_TRUE(debug_has("Club 1 has an invalid squad member 50000\n"));
    // The shared tables outlive the fixture, so they are emptied here for the tests that follow.
    free_database();
}
