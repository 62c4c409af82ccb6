/*
 * Checks the language names files: how one is chosen, read, refused, and applied to the names in
 * the shared database. A change of language goes through English, since the records are first put
 * back from eng.lng and then given the names of the target file. The fixture captures the English
 * names, and its helpers write small files to a temporary folder for the reloads to read. Progress
 * steps and pundit rebuilds arrive through hooks and are collected in file-level lists, which each
 * set-up clears. Refused files must leave both names and language as they were.
 */
#include <string>
#include <utility>
#include <vector>

#include "base/display_services.h"
#include "tests/database/names_fixture.h"

namespace database_test {
namespace {

// Kept at file level because the display service calls a plain function, which has no access to
// the fixture.
std::vector<std::pair<int, int>> progress_steps;

void record_progress(const char*, std::int32_t value, std::int32_t maximum, std::int16_t) { progress_steps.emplace_back(value, maximum); }

std::vector<LANGUAGE_ID> pundit_rebuilds;
void record_pundit_rebuild(LANGUAGE_ID language) { pundit_rebuilds.push_back(language); }

class NAME_FILES_TEST : public NAMES_TEST {
protected:
    void SetUp() override
    {
        NAMES_TEST::SetUp();
        // Taken straight after the base set-up, while the records still hold the English names. A
        // test that needs eng.lng writes it from this copy.
        english_ = name_file_from_records(database_tables(), "");
        DISPLAY_SERVICES services;
        services.show_progress = record_progress;
        set_display_services(services);
        progress_steps.clear();
        pundit_rebuilds.clear();
    }
    void TearDown() override
    {
        // The hooks go back to their defaults before the base class cleans up, so no later test
        // adds to this file's lists.
        set_display_services(DISPLAY_SERVICES{});
        set_pundit_list_rebuild_hook(nullptr);
        NAMES_TEST::TearDown();
    }
    void write_language(const char* file, const std::string& prefix, bool foreign = false)
    {
        // Builds the file from the names the records hold at this moment, so a test calls it
        // before a reload changes them.
        DATABASE_TABLES copy = database_tables();
        write_name_file(temp_file(file), name_file_from_records(copy, prefix), foreign);
    }
    static std::string club_name(int id) { return database_tables().clubs[id].name; }

    NAME_FILE_CONTENT english_;
};

TEST_F(NAME_FILES_TEST, FrenchToGermanPassesThroughEnglishOnOneBarOfSixteen)
{
    write_name_file(temp_file("eng.lng"), english_);
    write_language("fra.lng", "FR ");
    write_language("ger.lng", "DE ", true);
    test_support::RECORDING_REPORTS reports;
    set_pundit_list_rebuild_hook(record_pundit_rebuild);

    reload_database_names_for_language(LANGUAGE_FRENCH);
    EXPECT_EQ(get_database_language(), LANGUAGE_FRENCH);
    EXPECT_EQ(club_name(2), "FR Club 2");
    std::vector<std::pair<int, int>> french;
    // The bar has 16 steps, 8 for the return to English and 8 for the new language. Starting from
    // English, the count begins at 9, and 16 is shown twice.
    for (int step = 9; step <= 16; ++step) french.emplace_back(step, 16);
    french.emplace_back(16, 16);
    EXPECT_EQ(progress_steps, french) << "English already in the records: only the second half of the bar";

    progress_steps.clear();
    reload_database_names_for_language(LANGUAGE_GERMAN);
    std::vector<std::pair<int, int>> expected;
    // From French both halves run: 0 to 8 for English with 8 repeated, then 9 to 16 with 16
    // repeated, 19 steps in all.
    for (int step = 0; step <= 8; ++step) expected.emplace_back(step, 16);
    expected.emplace_back(8, 16);
    for (int step = 9; step <= 16; ++step) expected.emplace_back(step, 16);
    expected.emplace_back(16, 16);
    EXPECT_EQ(progress_steps, expected);
    EXPECT_EQ(get_database_language(), LANGUAGE_GERMAN);
    EXPECT_EQ(club_name(2), "DE Club 2");
    EXPECT_EQ(std::string(database_tables().nations.records[1].nationality), "DE Nationish 1");
    EXPECT_EQ(std::string(database_tables().comps.records[2].name), "DE Comp 2") << "the nation comp before the spare slots";
    EXPECT_EQ(std::string(database_tables().cities.records[0].name), "DE City 0");
    EXPECT_EQ(reports.error_count(), 0u);
    // The list is rebuilt after each load, so the pass through English on the way to German counts
    // as well.
    EXPECT_EQ(pundit_rebuilds, (std::vector<LANGUAGE_ID>{LANGUAGE_FRENCH, LANGUAGE_ENGLISH, LANGUAGE_GERMAN}));

    progress_steps.clear();
    reload_database_names_for_language(LANGUAGE_GERMAN);
    EXPECT_TRUE(progress_steps.empty()) << "the language the records hold: nothing at all";
}

TEST_F(NAME_FILES_TEST, HeaderMismatchLeavesTheNamesWithAnError)
{
    write_name_file(temp_file("eng.lng"), english_);
    auto german = name_file_from_records(database_tables(), "DE ");
    std::array<std::int32_t, name_block_count> counts{};
    for (std::size_t k = 0; k < name_block_count; ++k) counts[k] = std::int32_t(german.entries[k].size());
    // Claims one nation more than there are, while the entries themselves stay correct.
    counts[std::size_t(NAME_BLOCK::nations)] += 1;
    write_name_file(temp_file("ger.lng"), german, false, &counts);
    test_support::RECORDING_REPORTS reports;
    reload_database_names_for_language(LANGUAGE_GERMAN);
    EXPECT_EQ(reports.error_count(), 1u);
    // The refusal comes before the first name is written, so the database does not end up with two
    // languages mixed.
    EXPECT_EQ(get_database_language(), LANGUAGE_ENGLISH);
    EXPECT_EQ(club_name(0), "Club 0");

    // A club id map pointing past the club block is refused the same way.
    write_language("ger.lng", "DE ");
    // Ten clubs have entries 0 to 9, so the final 10 is one past the end. One bad entry is enough
    // to refuse the whole file.
    database_tables().club_id_map = std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10};
    // Cleared so that the single error expected below belongs to the second file alone.
    reports.clear();
    reload_database_names_for_language(LANGUAGE_GERMAN);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(club_name(9), "Club 9");
}

TEST_F(NAME_FILES_TEST, MissingFileKeepsTheLanguage)
{
    test_support::RECORDING_REPORTS reports;
    // US English shares eng.lng with English but is a different language, so a load is attempted
    // and fails for want of the file.
    reload_database_names_for_language(LANGUAGE_ENGLISH_US);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(get_database_language(), LANGUAGE_ENGLISH);
    EXPECT_EQ(language_names_file_exists(LANGUAGE_ENGLISH), 0);
    write_name_file(temp_file("eng.lng"), english_);
    // Korean has no names file of its own, so writing the English one makes the answer 1.
    EXPECT_EQ(language_names_file_exists(LANGUAGE_KOREAN), 1);
}

TEST(NAME_FILE_CHOICE, EveryReachableLanguageHasItsFile)
{
    // Languages without a file of their own fall back to eng.lng, and the Brazilian and Mexican
    // variants use the file of their parent language. LANGUAGE_NONE gives an empty name.
    const std::pair<LANGUAGE_ID, std::string> cases[] = {
        {LANGUAGE_ENGLISH, "eng.lng"},  {LANGUAGE_ENGLISH_US, "eng.lng"}, {LANGUAGE_FRENCH, "fra.lng"},
        {LANGUAGE_GERMAN, "ger.lng"},   {LANGUAGE_ITALIAN, "ita.lng"},    {LANGUAGE_SPANISH, "esp.lng"},
        {LANGUAGE_DANISH, "dan.lng"},   {LANGUAGE_DUTCH, "hol.lng"},      {LANGUAGE_NORWEGIAN, "nor.lng"},
        {LANGUAGE_PORTUGUESE, "por.lng"}, {LANGUAGE_SWEDISH, "swe.lng"},  {LANGUAGE_JAPANESE, "eng.lng"},
        {LANGUAGE_KOREAN, "eng.lng"},   {LANGUAGE_POLISH, "eng.lng"},     {LANGUAGE_RUSSIAN, "eng.lng"},
        {LANGUAGE_PORTUGUESE_BRAZIL, "por.lng"}, {LANGUAGE_SPANISH_MEXICO, "esp.lng"}, {LANGUAGE_NONE, ""},
    };
    for (const auto& [language, file] : cases) EXPECT_EQ(get_language_names_file(language), file) << language;
}

TEST_F(NAME_FILES_TEST, BrazilianPortugueseReadsThePortugueseNames)
{
    write_name_file(temp_file("eng.lng"), english_);
    write_language("por.lng", "PT ");
    test_support::RECORDING_REPORTS reports;
    reload_database_names_for_language(LANGUAGE_PORTUGUESE_BRAZIL);
    EXPECT_EQ(reports.error_count(), 0u);
    // The language recorded is the one asked for, not the one whose file was read.
    EXPECT_EQ(get_database_language(), LANGUAGE_PORTUGUESE_BRAZIL);
    EXPECT_EQ(club_name(1), "PT Club 1");
}

// The rules for club entries and grammar attributes, one club each.
TEST_F(NAME_FILES_TEST, ClubEntriesAndGrammarAttributes)
{
    write_name_file(temp_file("eng.lng"), english_);
    DATABASE_TABLES& tables = database_tables();
    set_text(tables.clubs.records[1].short_name, "Club 1");  // short name equal to the name
    auto spanish = name_file_from_records(tables, "ES ");
    auto& clubs = spanish.entries[std::size_t(NAME_BLOCK::clubs)];
    // A club entry is 79 bytes: the name in 0 to 50, its attribute at 51, the short name in 52 to
    // 77 and its attribute at 78.
    std::memset(clubs[0].data(), 0, 79);  // empty name and short name: attributes only
    // 0xFF is -1 as a signed byte.
    clubs[0][51] = 0xFF;
    clubs[0][78] = 5;
    // Club 1's short name equals its name in the records, so an empty one in the file takes the
    // new name and attribute 3. Its own attribute, -1, is not used.
    std::memset(clubs[1].data() + 52, 0, 26);  // short name follows the new name, and its attribute
    clubs[1][51] = 3;
    clubs[1][78] = 0xFF;
    std::memset(clubs[9].data() + 52, 0, 26);  // a national side: short name cut from the name
    const std::string long_name = "ES A national side with a long name";
    // The extra byte copies the terminator, which ends the text whatever the entry held before.
    std::memcpy(clubs[9].data(), long_name.c_str(), long_name.size() + 1);
    clubs[9][51] = 2;
    write_name_file(temp_file("esp.lng"), spanish);

    test_support::RECORDING_REPORTS reports;
    reload_database_names_for_language(LANGUAGE_SPANISH);
    ASSERT_EQ(reports.error_count(), 0u);
    // An empty name in the file keeps the one in the records, but the attributes are still taken
    // over.
    EXPECT_EQ(club_name(0), "Club 0");
    EXPECT_EQ(std::string(tables.clubs.records[0].short_name), "C0");
    EXPECT_EQ(+tables.clubs.records[0].name_attribute, 1) << "Spanish: -1 becomes 1";
    EXPECT_EQ(+tables.clubs.records[0].short_name_attribute, 5);
    EXPECT_EQ(std::string(tables.clubs.records[1].short_name), "ES Club 1");
    EXPECT_EQ(+tables.clubs.records[1].short_name_attribute, 3);
    // The field holds 26 bytes with its terminator, so 25 characters remain: "ES A national side
    // with a".
    EXPECT_EQ(std::string(tables.clubs.records[9].short_name), long_name.substr(0, 25));
    EXPECT_EQ(+tables.clubs.records[9].short_name_attribute, 2);

    // Any other language turns -1 into 0.
    auto french = name_file_from_records(tables, "FR ");
    french.entries[std::size_t(NAME_BLOCK::clubs)][0][51] = 0xFF;
    write_name_file(temp_file("fra.lng"), french);
    reload_database_names_for_language(LANGUAGE_FRENCH);
    EXPECT_EQ(+tables.clubs.records[0].name_attribute, 0);
}

TEST_F(NAME_FILES_TEST, NationWithoutShortNameTakesTheStartOfItsName)
{
    write_name_file(temp_file("eng.lng"), english_);
    auto italian = name_file_from_records(database_tables(), "IT ");
    auto& entry = italian.entries[std::size_t(NAME_BLOCK::nations)][2];
    const std::string name = "IT Repubblica con un nome molto lungo";
    // Clearing the entry empties the short name and also supplies the terminator that the copy
    // below leaves out.
    std::memset(entry.data(), 0, 79);
    std::memcpy(entry.data(), name.c_str(), name.size());
    entry[51] = 4;
    write_name_file(temp_file("ita.lng"), italian);
    test_support::RECORDING_REPORTS reports;
    reload_database_names_for_language(LANGUAGE_ITALIAN);
    const NATION& nation = database_tables().nations.records[2];
    EXPECT_EQ(std::string(nation.name), name);
    // Cut at 25 characters the short name is "IT Repubblica con un nome", and it takes the name's
    // attribute, 4, along with the text.
    EXPECT_EQ(std::string(nation.short_name), name.substr(0, 25));
    EXPECT_EQ(+nation.short_name_attribute, 4);
}

TEST_F(NAME_FILES_TEST, DamagedFilesAreRefused)
{
    NAME_FILE file;
    std::string error;
    std::FILE* stream = std::fopen(temp_file("eng.lng").c_str(), "wb");
    // Two bytes can't hold even one 32-bit count, so the header can't be read.
    std::fwrite("\x01\x00", 1, 2, stream);
    std::fclose(stream);
    EXPECT_EQ(read_name_file(get_data_path("ZEV_TEMP", "eng.lng"), file, error), -1);

    std::array<std::int32_t, name_block_count> counts{};
    // A negative count is refused outright, while one that is too large, below, is read as far as
    // the file goes.
    counts[0] = -5;
    write_name_file(temp_file("eng.lng"), NAME_FILE_CONTENT{}, false, &counts);
    EXPECT_EQ(read_name_file(get_data_path("ZEV_TEMP", "eng.lng"), file, error), -1);

    counts[0] = 1'000'000'000;  // far more than the file holds
    write_name_file(temp_file("eng.lng"), english_, false, &counts);
    // The reader still returns 1 here, so its result alone does not show that the file is whole.
    // Callers have to look at complete as well, and entry gives null for what lies past the end.
    ASSERT_EQ(read_name_file(get_data_path("ZEV_TEMP", "eng.lng"), file, error), 1);
    EXPECT_FALSE(file.complete);
    EXPECT_LT(file.available[0], 1'000'000'000);
    EXPECT_EQ(file.entry(NAME_BLOCK::nations, 0), nullptr) << "later blocks lie beyond the end";

    test_support::RECORDING_REPORTS reports;
    // The reload turns the incomplete file down with one error and leaves the names alone,
    // although the reader accepted it.
    reload_database_names_for_language(LANGUAGE_ENGLISH_US);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(club_name(0), "Club 0");
}

}  // namespace
}  // namespace database_test
