/*
 * Checks how language files are loaded, refused and searched, using files written on the spot. A
 * test describes a file as LDB_CONTENT, LANGUAGE_FILE puts it on disk and loads it, and the checks
 * go through load_language, find_translation and format_message, which all work on one current
 * language. The path is remembered from set-up, so a test changes what the next load sees by
 * rewriting the file in place. RECORDING_REPORTS counts the errors raised along the way.
 */
#include "base/langlib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "base/display_services.h"
#include "tests/base/language_files.h"

using langtool::LDB_BYTE_ORDER;
using langtool::LDB_CONTENT;
using test_support::LANGUAGE_FILE;
using test_support::language_entry;
using test_support::RECORDING_REPORTS;

namespace {

// English keys with French (2) and German (3) texts.
LDB_CONTENT three_language_file(std::int32_t version)
{
    LDB_CONTENT content;
    content.version = version;
    // Four languages but three texts per entry: the key serves the first language, so text i
    // belongs to languages[i + 1]. That makes the first text the one for LANGUAGE_ENGLISH_US,
    // which may be left empty.
    content.languages = {LANGUAGE_ENGLISH, LANGUAGE_ENGLISH_US, LANGUAGE_FRENCH, LANGUAGE_GERMAN};
    // Each \b in a text marks the place of an argument. With the order {1, 0} the first mark takes
    // argument 1 and the second argument 0, so "Lyon", "Nice" come out in French as "Nice battu
    // par Lyon".
    content.entries = {
        language_entry("Players", {"Players", "Joueurs", "Spieler"}),
        language_entry("<%s - club name> beat <%s - club name>", {"", "\b battu par \b", "\b von \b besiegt"}, {1, 0}),
        language_entry("Changing Language", {"", "Changement de langue", "Sprachwechsel"}),
    };
    return content;
}

std::string message(const char* format)
{
    // Returning a std::string copies the result out of the local buffer before that goes away.
    char buffer[200];
    return format_message(buffer, format);
}

std::vector<std::uint8_t> read_bytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // Truncation is what makes a shortened file shorter; overwriting in place would leave the old
    // tail behind.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(language_file, loads_a_version_1_file_in_either_byte_order)
{
    // The byte order is given only to the writer, so the loader has to work it out from the file
    // itself.
    for (LDB_BYTE_ORDER order : {LDB_BYTE_ORDER::NATIVE, LDB_BYTE_ORDER::FOREIGN}) {
        RECORDING_REPORTS reports;
        LANGUAGE_FILE file(three_language_file(1), LANGUAGE_FRENCH, order);
        ASSERT_TRUE(file.loaded());
        EXPECT_EQ(get_language(), LANGUAGE_FRENCH);
        EXPECT_EQ(get_offered_languages(), (std::vector<LANGUAGE_ID>{0, 1, 2, 3}));
        EXPECT_EQ(get_language_entry_count(), 3u);
        EXPECT_EQ(message("Players"), "Joueurs");
        char buffer[100];
        EXPECT_STREQ(format_message(buffer, "<%s - club name> beat <%s - club name>", "Lyon", "Nice"), "Nice battu par Lyon");

        // English from a version-1 file: no table, the program's own texts.
        EXPECT_EQ(load_language(LANGUAGE_ENGLISH, 0), 1);
        EXPECT_EQ(get_language(), LANGUAGE_ENGLISH);
        EXPECT_EQ(get_language_entry_count(), 0u);
        EXPECT_EQ(message("Players"), "Players");
        EXPECT_EQ(reports.error_count(), 0u);
    }
}

TEST(language_file, version_2_does_not_offer_english_and_unknown_languages_fall_back)
{
    RECORDING_REPORTS reports;
    // English is requested but a version 2 file does not offer it, so the load still succeeds and
    // settles on French, the first language it does offer.
    LANGUAGE_FILE file(three_language_file(2), LANGUAGE_ENGLISH);
    ASSERT_TRUE(file.loaded());
    EXPECT_EQ(get_language(), LANGUAGE_FRENCH);
    EXPECT_EQ(get_offered_languages(), (std::vector<LANGUAGE_ID>{2, 3}));
    EXPECT_EQ(is_language_available(LANGUAGE_ENGLISH), 0);
    EXPECT_EQ(is_language_available(LANGUAGE_ENGLISH_US), 0);
    EXPECT_EQ(is_language_available(LANGUAGE_GERMAN), 1);

    EXPECT_EQ(load_language(LANGUAGE_GERMAN, 0), 1);
    EXPECT_EQ(message("Players"), "Spieler");
    // German is current at this point, so ending up with French shows that the fallback is the
    // first offered language and not the one in use.
    EXPECT_EQ(load_language(LANGUAGE_ENGLISH_US, 0), 1);
    EXPECT_EQ(get_language(), LANGUAGE_FRENCH);
    EXPECT_EQ(load_language(LANGUAGE_SPANISH, 0), 1);
    EXPECT_EQ(get_language(), LANGUAGE_FRENCH);
    // The fallback leaves this text behind although the load returned 1, and it raises no report.
    EXPECT_STREQ(get_language_error(), "Requested language not found in database");
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST(language_file, a_file_offering_nothing_keeps_the_language_before)
{
    RECORDING_REPORTS reports;
    LANGUAGE_FILE file(three_language_file(1), LANGUAGE_FRENCH);
    // Version 2 hides both English ids, so this file has nothing to offer and nothing to fall back
    // on; the load has to return 0.
    LDB_CONTENT english_only;
    english_only.version = 2;
    english_only.languages = {LANGUAGE_ENGLISH, LANGUAGE_ENGLISH_US};
    std::string error;
    ASSERT_TRUE(langtool::write_language_file(file.path(), english_only, error));
    EXPECT_EQ(load_language(LANGUAGE_GERMAN, 0), 0);
    EXPECT_EQ(get_language(), LANGUAGE_FRENCH);
    EXPECT_EQ(message("Players"), "Joueurs");
}

TEST(language_file, damaged_files_are_refused_and_the_language_before_stays)
{
    RECORDING_REPORTS reports;
    LANGUAGE_FILE file(three_language_file(1), LANGUAGE_FRENCH);
    const std::vector<std::uint8_t> good = read_bytes(file.path());
    // Each case patches a copy, so good stays intact and a case has a single fault. The header is
    // three 4-byte integers: the version at offset 0, the entry count at 4 and the language count
    // at 8.
    auto with_int = [&](std::size_t offset, std::uint32_t value) {
        std::vector<std::uint8_t> bytes = good;
        std::memcpy(bytes.data() + offset, &value, 4);
        return bytes;
    };
    auto cut = [&](std::size_t size) { return std::vector<std::uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(size)); };
    // An entry count of 4 claims one more than the three written, and a cut to 10 bytes ends
    // inside the 12-byte header. The huge and negative counts must be refused by the same check on
    // the file's real size, before the entries are used.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"version 3", with_int(0, 3), "File is not a database file"},
        {"version 0", with_int(0, 0), "File is not a database file"},
        {"shorter than a header", cut(10), "File is not a database file"},
        {"cut inside the last entry", cut(good.size() - 100), "The language file is damaged or cut short"},
        {"cut before the marker", cut(good.size() - 4 - 1), "The language file is damaged or cut short"},
        {"more entries than the file holds", with_int(4, 4), "The language file is damaged or cut short"},
        {"a huge entry count", with_int(4, 0x7fffffff), "The language file is damaged or cut short"},
        {"a negative entry count", with_int(4, 0xffffffff), "The language file is damaged or cut short"},
        {"more languages than a file may list", with_int(8, 20), "The language file lists too many languages"},
        {"no languages", with_int(8, 0), "The language file lists too many languages"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Exactly one report is expected per refused load, so the count restarts with each case.
        reports.clear();
        write_bytes(file.path(), c.bytes);
        EXPECT_EQ(load_language(LANGUAGE_GERMAN, 0), 0);
        EXPECT_STREQ(get_language_error(), c.error);
        EXPECT_EQ(reports.error_count(), 1u);
        // The old table must stay usable after a refusal, which also means that every case starts
        // from the same French state.
        EXPECT_EQ(get_language(), LANGUAGE_FRENCH);
        EXPECT_EQ(message("Players"), "Joueurs");
    }
    reports.clear();
    std::remove(file.path().c_str());
    EXPECT_EQ(load_language(LANGUAGE_GERMAN, 0), 0);
    EXPECT_STREQ(get_language_error(), "Unable to open database file");
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(get_language(), LANGUAGE_FRENCH);
}

TEST(language_file, text_fields_without_a_terminator_end_at_the_field)
{
    RECORDING_REPORTS reports;
    LDB_CONTENT content;
    content.version = 1;
    content.languages = {LANGUAGE_ENGLISH, LANGUAGE_FRENCH};
    content.entries = {language_entry("A", {"B"})};
    LANGUAGE_FILE file(content, LANGUAGE_ENGLISH);
    std::vector<std::uint8_t> bytes = read_bytes(file.path());
    // The header takes 12 bytes and the two language ids 4 bytes each, so the first entry starts
    // at 20. Within it the key field is 2048 bytes long, the argument format 30, and the text
    // begins at 2078.
    const std::size_t entry = 12 + 4 * 2;
    std::memset(bytes.data() + entry + 1, 'a', 2047);         // the key "A" runs on to the field's end
    std::memset(bytes.data() + entry + 2048, 'f', 30);        // the argument format
    std::memset(bytes.data() + entry + 2078 + 1, 'b', 2047);  // the text "B"
    write_bytes(file.path(), bytes);
    ASSERT_EQ(load_language(LANGUAGE_FRENCH, 0), 1);
    LANGUAGE_TEXT found;
    // The key must be exactly 2048 characters long. A read that ran past its field would pick up
    // the f bytes of the argument format, and the lookup would miss.
    ASSERT_EQ(find_translation(found, ("A" + std::string(2047, 'a')).c_str()), 1);
    EXPECT_EQ(found.argument_format, std::string(30, 'f'));
    EXPECT_EQ(found.text, "B" + std::string(2047, 'b'));
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST(language_file, nothing_loads_before_set_up)
{
    RECORDING_REPORTS reports;
    // Drops any language an earlier test left loaded, so the result does not depend on the order
    // of the tests.
    free_language();
    EXPECT_EQ(get_language(), LANGUAGE_NONE);
    EXPECT_EQ(load_language(LANGUAGE_FRENCH, 0), 0);
    EXPECT_EQ(is_language_available(LANGUAGE_FRENCH), 0);
    EXPECT_STREQ(get_language_error(), "Setup not yet called");
    // The load and the availability query each report once.
    EXPECT_EQ(reports.error_count(), 2u);
    EXPECT_EQ(message("Players"), "Players");
}

TEST(language_file, a_failed_set_up_still_lets_a_later_load_work)
{
    RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
    // Set-up fails because the file is not there yet, but it keeps the path: load_language takes
    // none and still finds the file written below.
    EXPECT_EQ(setup_language(folder.file("missing.ldb").c_str()), 0);
    EXPECT_EQ(get_language(), LANGUAGE_NONE);
    std::string error;
    ASSERT_TRUE(langtool::write_language_file(folder.file("missing.ldb"), three_language_file(1), error));
    EXPECT_EQ(load_language(LANGUAGE_GERMAN, 0), 1);
    EXPECT_EQ(get_language(), LANGUAGE_GERMAN);
    // This test called setup_language itself, so it also has to free the language itself.
    free_language();
}

TEST(language_file, progress_is_shown_every_250_entries_in_the_language_before)
{
    RECORDING_REPORTS reports;
    LDB_CONTENT content;
    content.version = 1;
    content.languages = {LANGUAGE_ENGLISH, LANGUAGE_FRENCH};
    content.entries.push_back(language_entry("Changing Language", {"Changement de langue"}));
    // Counting from 1 brings the total to 1000 together with the entry above, which is the maximum
    // the progress calls must pass.
    for (int i = 1; i < 1000; ++i) content.entries.push_back(language_entry("Text " + std::to_string(i), {"Texte"}));
    LANGUAGE_FILE file(content, LANGUAGE_ENGLISH);

    // Static so that the lambda can reach it without a capture; it is cleared because it would
    // keep its contents if the test ran again in the same process.
    static std::vector<std::pair<std::string, std::int32_t>> shown;
    shown.clear();
    DISPLAY_SERVICES services;
    services.show_progress = [](const char* text, std::int32_t value, std::int32_t maximum, std::int16_t slot) {
        EXPECT_EQ(maximum, 1000);
        EXPECT_EQ(slot, -1);
        shown.emplace_back(text, value);
    };
    const DISPLAY_SERVICES previous = get_display_services();
    set_display_services(services);
    // The first load runs while English is current and shows the key itself. By the second, French
    // is current, so the same message appears translated.
    EXPECT_EQ(load_language(LANGUAGE_FRENCH, 1), 1);
    EXPECT_EQ(load_language(LANGUAGE_FRENCH, 1), 1);
    set_display_services(previous);

    std::vector<std::pair<std::string, std::int32_t>> expected;
    for (const char* text : {"Changing Language", "Changement de langue"}) {
        // One call comes at the start with 0, one after the entries at index 0, 250, 500 and 750,
        // giving 1, 251, 501 and 751, and one at the end with 1000.
        for (std::int32_t value : {0, 1, 251, 501, 751, 1000}) expected.emplace_back(text, value);
    }
    EXPECT_EQ(shown, expected);
}

TEST(language_file, keys_are_normalised_and_looked_up_in_sorted_order)
{
    RECORDING_REPORTS reports;
    LDB_CONTENT content;
    content.version = 1;
    content.languages = {LANGUAGE_ENGLISH, LANGUAGE_FRENCH};
    // The entries are out of order on purpose, to make the loader sort them. Doubled backslashes
    // put a backslash and a letter into the file, which loading turns into a newline or a quote,
    // while spaces and braces are dropped from the keys. The "Z\xE8" literal is split because the
    // b after it is a hex digit and would be read as part of the escape.
    content.entries = {
        language_entry("Word {}< a translator comment >{} \\nSecond", {"Mot"}),
        language_entry("Zebra", {"Z\xE8" "bre"}),
        language_entry("He said \\\"no\\\"", {"Il a dit non"}),
        language_entry("apple", {"pomme"}),
        language_entry("\xC9t\xE9", {"summer"}),
    };
    LANGUAGE_FILE file(content, LANGUAGE_FRENCH);

    LANGUAGE_TEXT found;
    std::int32_t index = -1;
    // The lookup text is normalised in the same way as the stored key, so the spelling with its
    // spaces and braces still matches.
    ASSERT_EQ(find_translation(found, "Word {}< a translator comment >{} \nSecond", &index), 1);
    EXPECT_EQ(found.key, "Word<atranslatorcomment>\nSecond");
    EXPECT_EQ(found.text, "Mot");
    // Byte order, bytes unsigned: "He..." < "Word..." < "Zebra" < "apple" < "\xC9t\xE9".
    EXPECT_EQ(index, 1);
    const struct {
        const char* format;
        std::int32_t index;
    } lookups[] = {{"He said \"no\"", 0}, {"Zebra", 2}, {"apple", 3}, {"\xC9t\xE9", 4}};
    for (const auto& lookup : lookups) {
        EXPECT_EQ(find_translation(found, lookup.format, &index), 1) << lookup.format;
        EXPECT_EQ(index, lookup.index) << lookup.format;
    }
    // A miss returns 0 and must leave the caller's LANGUAGE_TEXT as it was.
    found.text = "unchanged";
    EXPECT_EQ(find_translation(found, "Missing"), 0);
    EXPECT_EQ(found.text, "unchanged");
}

TEST(language_file, start_up_language_follows_the_locale)
{
    // The encoding after the dot and the modifier after @ play no part. The country decides only
    // where a variant exists, as in pt_BR against pt_PT or es_MX against es_ES; fr_CA, de_AT and
    // nl_BE go by the language alone. A language without an id here, such as tr, gives English, as
    // does an empty locale.
    const struct {
        const char* locale;
        LANGUAGE_ID language;
    } cases[] = {
        {"en_US.UTF-8", LANGUAGE_ENGLISH_US}, {"en_GB.UTF-8", LANGUAGE_ENGLISH}, {"C", LANGUAGE_ENGLISH},
        {"POSIX", LANGUAGE_ENGLISH},          {"pt_BR", LANGUAGE_PORTUGUESE_BRAZIL}, {"pt_PT.UTF-8", LANGUAGE_PORTUGUESE},
        {"es_MX.UTF-8", LANGUAGE_SPANISH_MEXICO}, {"es_ES@euro", LANGUAGE_SPANISH}, {"fr_CA", LANGUAGE_FRENCH},
        {"de_AT.UTF-8", LANGUAGE_GERMAN},     {"nb_NO.UTF-8", LANGUAGE_NORWEGIAN}, {"sv_SE", LANGUAGE_SWEDISH},
        {"da_DK", LANGUAGE_DANISH},           {"nl_BE", LANGUAGE_DUTCH},           {"it_IT", LANGUAGE_ITALIAN},
        {"ja_JP.eucJP", LANGUAGE_JAPANESE},   {"ko_KR", LANGUAGE_KOREAN},          {"pl_PL", LANGUAGE_POLISH},
        {"ru_RU", LANGUAGE_RUSSIAN},          {"tr_TR", LANGUAGE_ENGLISH},         {"", LANGUAGE_ENGLISH},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(language_from_locale(c.locale), c.language) << c.locale;
    }
    EXPECT_EQ(language_from_locale(nullptr), LANGUAGE_ENGLISH);
}
