/*
 * Checks where the English name of a record comes from. With an English database the record's own
 * text answers; with another language the name is looked up in eng.lng, and the record's text
 * serves again when that file is missing or does not fit. The loaded name table is kept between
 * lookups, so a test that changes the file must release it first.
 */
#include <string>

#include "tests/database/names_fixture.h"

namespace database_test {
namespace {

class ENGLISH_NAMES_TEST : public NAMES_TEST {
protected:
    // eng.lng from the records, then the records turned French.
    void go_french()
    {
        DATABASE_TABLES& tables = database_tables();
        // The file has to be written before the loops below, while the records still hold the
        // English texts. Afterwards "Club FR" can only come from a record and "Club 3" only from
        // the file.
        write_name_file(temp_file("eng.lng"), name_file_from_records(tables, ""));
        for (CLUB& club : tables.clubs.records) set_text(club.name, "Club FR");
        for (NATION& nation : tables.nations.records) set_text(nation.name, "Nation FR");
        for (CLUB_COMP& comp : tables.comps.records) set_text(comp.name, "Comp FR");
        tables.database_language = LANGUAGE_FRENCH;
    }
};

TEST_F(ENGLISH_NAMES_TEST, EnglishRecordsAnswerForThemselvesWithoutTheFile)
{
    DATABASE_TABLES& tables = database_tables();
    tables.database_language = LANGUAGE_ENGLISH_US;
    test_support::RECORDING_REPORTS reports;
    EXPECT_STREQ(get_nation_english_name(&tables.nations.records[1]), "Nation 1");
    EXPECT_STREQ(get_club_english_short_name(&tables.clubs.records[2]), "C2");
    // No table is loaded for an English database, so the getter gives null.
    EXPECT_EQ(get_english_names_table(), nullptr);
    EXPECT_EQ(reports.error_count(), 0u) << "no file is opened";
}

TEST_F(ENGLISH_NAMES_TEST, OtherLanguagesAnswerFromTheFile)
{
    go_french();
    DATABASE_TABLES& tables = database_tables();
    test_support::RECORDING_REPORTS reports;
    EXPECT_STREQ(get_nation_english_name(&tables.nations.records[1]), "Nation 1");
    EXPECT_STREQ(get_nation_english_abbreviation(&tables.nations.records[1]), "NA1");
    EXPECT_STREQ(get_comp_english_name(&tables.comps.records[1]), "Comp 1");
    // Club and nation competitions share one record table, and index 2 is where the lookup crosses
    // into the nation part.
    EXPECT_STREQ(get_comp_english_name(&tables.comps.records[2]), "Comp 2") << "the first nation comp";
    EXPECT_STREQ(get_staff_comp_english_name(&tables.staff_comps.records[0]), "Award 0");
    EXPECT_STREQ(get_stadium_english_name(&tables.stadiums.records[2]), "Stadium 2");
    EXPECT_STREQ(get_club_english_name_block(&tables.clubs.records[3]), "Club 3");
    EXPECT_EQ(reports.error_count(), 0u);

    // A reduced club table: club 1 was club 8 of the database as first loaded.
    tables.club_id_map = std::vector<std::int32_t>{0, 8};
    EXPECT_STREQ(get_club_english_name_block(&tables.clubs.records[1]), "Club 8");
    EXPECT_STREQ(get_club_english_short_name(&tables.clubs.records[1]), "C8");
    // A club beyond the map keeps its own text.
    EXPECT_STREQ(get_club_english_name_block(&tables.clubs.records[4]), "Club FR");
}

TEST_F(ENGLISH_NAMES_TEST, MissingOrForeignFileFallsBackToTheRecordsOnce)
{
    DATABASE_TABLES& tables = database_tables();
    // No eng.lng has been written in this test, so the first lookup fails to load it.
    tables.database_language = LANGUAGE_GERMAN;
    test_support::RECORDING_REPORTS reports;
    EXPECT_STREQ(get_nation_english_name(&tables.nations.records[0]), "Nation 0");
    EXPECT_STREQ(get_club_english_short_name(&tables.clubs.records[0]), "C0");
    EXPECT_EQ(reports.error_count(), 1u) << "reported once; the empty table is kept";

    // Drops the empty table that was kept, because otherwise the next lookup would not try the new
    // file.
    release_english_names();
    // The prefix tells the sources apart: "EN Stadium 0" would come from the file and "Stadium 0"
    // from the record.
    auto content = name_file_from_records(tables, "EN ");
    // The stadium block is now one name short of the stadium table.
    content.entries[std::size_t(NAME_BLOCK::stadiums)].pop_back();
    write_name_file(temp_file("eng.lng"), content);
    reports.clear();
    EXPECT_STREQ(get_stadium_english_name(&tables.stadiums.records[0]), "Stadium 0") << "counts that do not match";
    EXPECT_EQ(reports.error_count(), 1u);
}

}  // namespace
}  // namespace database_test
