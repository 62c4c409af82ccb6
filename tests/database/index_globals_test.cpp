/*
 * Checks how build_index_globals turns the names in the database records into global index
 * variables, which hold -1 when no record has the name looked for. Two tests examine the entry
 * tables and the name comparison on their own. The fixture tests write names straight into the
 * shared database tables, run the build, and then read the globals, the debug text and the
 * recorded error boxes. Names must be in place before the build, because the globals change only
 * when it or remap_club_index runs. One test takes the longer route, where the records hold
 * another language and matching goes through the English names file.
 */
#include <set>
#include <string>

#include "tests/database/names_fixture.h"

namespace database_test {
namespace {

class INDEX_GLOBALS_TEST : public NAMES_TEST {
protected:
    DATABASE_TABLES& tables() { return database_tables(); }
    void name_nation(int id, const char* name) { set_text(tables().nations[id].name, name); }
    void name_comp(int id, const char* name) { set_text(tables().comps[id].name, name); }
    void name_club(int id, const char* name) { set_text(tables().clubs[id].name, name); }
    void name_award(int id, const char* name) { set_text(tables().staff_comps[id].name, name); }
    // The debug text holds a report for the global.
    static bool reported(const std::string& report_name)
    {
        // The leading "the " and the closing " index" pin both ends of the name, so a name that is
        // only part of a longer one does not count. A report name that carries its own article is
        // therefore found as "the the FINNISH_CUP index".
        return get_debug_text().find("Unable to find the " + report_name + " index\n") != std::string::npos;
    }
};

TEST(INDEX_TABLES, EveryFamilyHasItsEntriesAndEveryGlobalIsDistinct)
{
    const std::pair<INDEX_FAMILY, std::size_t> families[] = {{INDEX_FAMILY::colour, 34}, {INDEX_FAMILY::continent, 6},
                                                              {INDEX_FAMILY::nation, 209}, {INDEX_FAMILY::comp, 301},
                                                              {INDEX_FAMILY::award, 415}, {INDEX_FAMILY::club, 311}};
    std::set<const std::int32_t*> globals;
    for (auto [family, count] : families) {
        EXPECT_EQ(index_entries(family).size(), count);
        for (const INDEX_ENTRY& entry : index_entries(family)) {
            // The set holds addresses, so a global reached from two entries counts once, while an
            // entry's second global adds one of its own.
            globals.insert(entry.global);
            if (entry.second_global) globals.insert(entry.second_global);
        }
    }
    EXPECT_EQ(globals.size(), 1276u);
    // The two names are one variable: whatever index is stored under one is read under the other.
    EXPECT_EQ(&DUTCH_TOTO_DIVISION, &DUTCH_EERSTE_DIVISIE);
}

TEST(INDEX_MATCHING, LettersAToZIgnoreCaseEverythingElseIsExact)
{
    // Only the bytes A to Z fold. \xD1 and \xF1 are the capital and small form of one letter in
    // Latin-1, yet they differ here, and an extra or trailing blank also breaks the match.
    const struct {
        const char* record;
        const char* lookup;
        int matches;
    } cases[] = {
        {"GREEK PREMIER DIVISION", "greek premier division", 1},
        {"C.D. LOGRO\xD1\xC9S", "C.D. Logro\xF1\xE9s", 0},
        {"C.D. LOGRO\xF1\xE9S", "C.D. Logro\xF1\xE9s", 1},
        {"Japanese Cup", "Japanese  Cup", 0},
        {"Arsenal ", "Arsenal", 0},
        {"", "", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(index_names_match(c.record, c.lookup), c.matches) << c.record;
}

TEST_F(INDEX_GLOBALS_TEST, RecordsSetTheirGlobalsAndALaterRecordWins)
{
    name_nation(0, "HOLLAND");
    name_nation(1, "Samoa");
    name_nation(2, "Netherlands");
    name_comp(0, "Swedish Second Division North");
    name_comp(1, "croatian A1 division");
    name_comp(2, "UEFA Champions League");
    name_comp(3, "Reserve");  // a spare slot: never compared
    name_club(0, "Arsenal");
    name_club(1, "C.D. LOGRO\xD1\xC9S");
    name_club(2, "Arsenal");
    name_club(3, "Newcastle");
    name_club(9, "C.D. Badajoz");  // a national side matches like any club
    name_award(0, "portuguese premier league top goalscorer");
    set_text(tables().colours.records[1].name, "Amber");
    set_text(tables().continents.records[1].name, "europe");
    test_support::RECORDING_REPORTS reports;
    build_index_globals();

    // Nation 2 is called Netherlands and comes later, so a 2 here would mean that this name had
    // been accepted for HOLLAND as well.
    EXPECT_EQ(HOLLAND, 0);
    EXPECT_EQ(WESTERN_SAMOA, 1);
    // One record can fill two globals: comp 0 gives its index to this one and the next, as comp 1
    // does for the two Croatian ones.
    EXPECT_EQ(SWEDISH_SECOND_DIVISION_NORTH, 0);
    EXPECT_EQ(SWEDISH_SECOND_DIVISION, 0);
    EXPECT_EQ(CROATIAN_FIRST_DIVISION, 1);
    EXPECT_EQ(CROATIAN_A1_DIVISION, 1);
    EXPECT_EQ(EUROPEAN_CHAMPIONS_CUP, 2);
    EXPECT_EQ(RESERVE, -1);
    // Clubs 0 and 2 are both called Arsenal. The later match overwrites the earlier one, so the
    // result is 2.
    EXPECT_EQ(ARSENAL, 2);
    EXPECT_EQ(C_D__LOGRO_ES, -1) << "capital \xD1 and \xC9 are not \xF1 and \xE9";
    EXPECT_EQ(NEWCASTLE_UNITED, 3);
    EXPECT_EQ(C_D__BADAJOZ, 9);
    EXPECT_EQ(C_D_BADAJOZ, 9);
    EXPECT_EQ(PORTUGUESE_PREMIER_DIVISION_TOP_GOALSCORER, 0);
    EXPECT_EQ(COLOUR_AMBER, 1);
    EXPECT_EQ(EUROPE, 1);

    // The first half proves that this report name has no article of its own, which would show up
    // as a doubled "the".
    EXPECT_TRUE(reported("the RESERVE") == false && reported("RESERVE"));
    EXPECT_TRUE(reported("SPAIN"));
    EXPECT_TRUE(reported("the FINNISH_CUP")) << "a report name with the article";
    EXPECT_TRUE(reported("WELSH_TEAM_OF_THE_WEEK ")) << "a report name with a trailing blank";
    EXPECT_TRUE(reported("COLOUR_WHITE"));
    EXPECT_FALSE(reported("HOLLAND"));
    // No record was given for this global or the two after it, yet they must leave no report,
    // unlike SPAIN above.
    EXPECT_FALSE(reported("NORTHERN_IRISH_GROUP_A"));
    EXPECT_FALSE(reported("ELGIN_CITY"));
    EXPECT_FALSE(reported("COLOUR_RED_4"));
    EXPECT_TRUE(reported("CLUBE_DE_REGATAS_VASCO_DA_GAMA"));
    // One box for each of the 1,275 entries but the 12 never reported and the 13 found above.
    EXPECT_EQ(reports.error_count(), 1275u - 12u - 13u);
}

TEST_F(INDEX_GLOBALS_TEST, BothCroatianGlobalsAreReportedWhenNeitherNameIsThere)
{
    test_support::RECORDING_REPORTS reports;
    build_index_globals();
    EXPECT_TRUE(reported("the CROATIAN_FIRST_DIVISION"));
    EXPECT_TRUE(reported("the CROATIAN_A1_DIVISION"));
}

TEST_F(INDEX_GLOBALS_TEST, MissingFatalGlobalStopsTheGameOnlyWhenItsNationIsInPlay)
{
    name_nation(0, "Italy");
    test_support::RECORDING_REPORTS reports;
    build_index_globals();  // Italy not selected: only the report
    EXPECT_TRUE(reported("the ITALIAN_SERIE_C1_SUPER_CUP"));

    // Any missing fatal entry of a selected nation ends the build; the test support turns that
    // stop into an exception that can be caught.
    tables().nations.records[0].selection_flags = 1;
    EXPECT_THROW(build_index_globals(), test_support::FATAL_ERROR_REACHED);

    // With the cup found, Italy no longer stops the build, so the next throw can only come from
    // Belgium.
    name_comp(0, "Italian C1 Super Cup");
    name_nation(1, "Belgium");
    // A different bit from Italy's 1, and it puts the nation in play just the same.
    tables().nations.records[1].selection_flags = 4;
    EXPECT_THROW(build_index_globals(), test_support::FATAL_ERROR_REACHED) << "Belgium's award is missing";
    name_award(0, "belgian second division revelation of the year");
    EXPECT_NO_THROW(build_index_globals());
    EXPECT_EQ(BELGIAN_SECOND_DIVISION_YOUNG_PLAYER_OF_THE_YEAR, 0);
}

TEST_F(INDEX_GLOBALS_TEST, RenumberingMovesEveryGlobalOfAClub)
{
    name_club(3, "C.D. Logro\xF1\xE9s");
    build_index_globals();
    ASSERT_EQ(C_D__LOGRO_ES, 3);
    ASSERT_EQ(C_D__LOGRONES, 3);
    // Each global that holds 3 is set to 1, and the new index comes back. The later call with 7
    // returns 0 and leaves these globals at 1, since neither of them holds 7.
    EXPECT_EQ(remap_club_index(3, 1), 1);
    EXPECT_EQ(C_D__LOGRO_ES, 1);
    EXPECT_EQ(C_D__LOGRONES, 1);
    EXPECT_EQ(remap_club_index(7, 0), 0);
    EXPECT_EQ(C_D__LOGRO_ES, 1);
}

TEST_F(INDEX_GLOBALS_TEST, OtherLanguagesMatchTheEnglishNamesFileThroughTheClubMap)
{
    name_nation(0, "Spain");
    name_club(1, "Arsenal");
    name_club(8, "Chelsea");
    name_comp(0, "UEFA Cup");
    name_comp(2, "FIFA World Cup");
    name_award(0, "Spanish Player of the Year");
    set_text(tables().continents.records[0].name, "Africa");
    // Must be written while the records still hold the English names, because its content is taken
    // from them.
    write_name_file(temp_file("eng.lng"), name_file_from_records(tables(), ""));

    // The records now hold French names of a reduced club table: club 0 was club 8, club 1 was club 1.
    DATABASE_TABLES& t = tables();
    for (NATION& nation : t.nations.records) set_text(nation.name, "Espagne");
    for (CLUB& club : t.clubs.records) set_text(club.name, "Club FR");
    // The position is the record and the value is its place in the names file. Record 0 reads file
    // entry 8, Chelsea, so CHELSEA becomes 0.
    t.club_id_map = std::vector<std::int32_t>{8, 1, 2, 3, 4, 5, 6, 7, 0, 9};
    t.database_language = LANGUAGE_FRENCH;
    test_support::RECORDING_REPORTS reports;
    build_index_globals();
    EXPECT_EQ(SPAIN, 0);
    EXPECT_EQ(CHELSEA, 0);
    EXPECT_EQ(ARSENAL, 1);
    EXPECT_EQ(UEFA_CUP, 0);
    EXPECT_EQ(FIFA_WORLD_CUP, 2);
    EXPECT_EQ(SPANISH_PLAYER_OF_THE_YEAR, 0);
    EXPECT_EQ(AFRICA, 0);

    // A map entry past the file's club block gives nothing; without the file the records are used.
    t.club_id_map = std::vector<std::int32_t>{500, 1, 2, 3, 4, 5, 6, 7, 0, 9};
    build_index_globals();
    EXPECT_EQ(CHELSEA, -1);
    // Without the file the build compares the records themselves, which say "Espagne", so SPAIN is
    // not matched.
    std::remove(temp_file("eng.lng").c_str());
    build_index_globals();
    EXPECT_EQ(SPAIN, -1);
}

}  // namespace
}  // namespace database_test
