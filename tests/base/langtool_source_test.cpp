/*
 * Checks the text format that langtool compiles, both through parse_language_source and by running
 * the tool itself. The parser either fills an LDB_CONTENT or gives an exact error, with a line
 * number where one line is to blame. A source is read line by line: "languages" sets how many
 * texts a key may have, "key" opens an entry, and "text", "order" and "format" add to what stands
 * above them.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "tests/support/recording_reports.h"
#include "tools/langtool/ldb_writer.h"

TEST(LANGTOOL_SOURCE, a_sound_source_gives_its_languages_entries_and_orders)
{
    langtool::LDB_CONTENT content;
    std::string error;
    ASSERT_TRUE(langtool::parse_language_source("# French and German\r\n\nversion 1\nlanguages 0 2 3\n"
                                                "key <%s - first> then <%d - second>\ntext \\b puis \\b\norder 1 0\n"
                                                "text \\b dann \\b\nkey Hello\nformat %s\n",
                                                content, error))
        << error;
    EXPECT_EQ(content.version, 1);
    EXPECT_EQ(content.languages, (std::vector<LANGUAGE_ID>{0, 2, 3}));
    ASSERT_EQ(content.entries.size(), 2u);
    // The first key has no format line, so its argument format is gathered from the placeholders
    // in the key and joined with ~.
    EXPECT_EQ(content.entries[0].argument_format, "%s~%d");
    ASSERT_EQ(content.entries[0].translations.size(), 2u);
    EXPECT_EQ(content.entries[0].translations[0].text, "\b puis \b");
    // An order line belongs to the text just above it, so French is swapped while German keeps 0
    // first.
    EXPECT_EQ(content.entries[0].translations[0].argument_order[0], 1);
    EXPECT_EQ(content.entries[0].translations[0].argument_order[2], 2);  // the rest keep their own places
    EXPECT_EQ(content.entries[0].translations[1].argument_order[0], 0);
    EXPECT_EQ(content.entries[1].argument_format, "%s");
}

// Each bad line is refused with its number, nothing thrown, whatever comes after it.
TEST(LANGTOOL_SOURCE, a_source_the_game_could_not_use_is_refused_at_its_line)
{
    // Twenty ids, one more than the 19 allowed.
    const std::string twenty = "languages 0 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20\n";
    // Limits are tried one step beyond: 2048 characters against 2047, 30 against 29, 11 order
    // numbers against 10. Comments and blank lines count towards the line number. Without a
    // version line the source is taken as version 2, and errors known only at the end of the
    // source carry no line number.
    const struct {
        std::string source;
        std::string error;
    } cases[] = {
        {"version x\nlanguages 0 2\n", "line 1: \"x\" is not a whole number"},
        {"version 99999999999\nlanguages 0 2\n", "line 1: \"99999999999\" is out of range"},
        {"version 7\nlanguages 0 2\n", "line 1: the version is 1 or 2"},
        {"# comment\n\nversion 1 2\nlanguages 0 2\n", "line 3: the version is 1 or 2"},
        {"version\nlanguages 0 2\n", "line 1: the version is 1 or 2"},
        {"version 1\nversion 2\nlanguages 0 2\n", "line 2: a second \"version\" line"},
        {"version 2\n" + twenty, "line 2: between 1 and 19 languages"},
        {"languages 0 2 x 3\n", "line 1: \"x\" is not a whole number"},
        {"languages 0 2 3x\n", "line 1: \"3x\" is not a whole number"},
        {"languages\n", "line 1: between 1 and 19 languages"},
        {"languages 0 2\nlanguages 0 3\n", "line 2: a second \"languages\" line"},
        {"languages 0\n", "a version 2 file must list a language besides English"},
        {"languages 0 1\n", "a version 2 file must list a language besides English"},
        {"key A\nlanguages 0 2\n", "line 1: \"key\" before the \"languages\" line"},
        {"languages 0 2\ntext a\n", "line 2: \"text\" before the first key"},
        {"languages 0 2\nkey A\ntext a\ntext b\n", "line 4: more texts than languages after the first"},
        {"languages 0 2\nkey A\norder 0\n", "line 3: \"order\" before the first text"},
        {"languages 0 2\nkey A\ntext a\norder 1 y\n", "line 4: \"y\" is not a whole number"},
        {"languages 0 2\nkey A\ntext a\norder\n", "line 4: between 1 and 10 argument numbers"},
        {"languages 0 2\nkey A\ntext a\norder 0 1 2 3 4 5 6 7 8 9 10\n", "line 4: between 1 and 10 argument numbers"},
        {"languages 0 2\nkey " + std::string(2048, 'k') + "\n", "line 2: \"key\" is longer than 2047 characters"},
        {"languages 0 2\nkey A\ntext " + std::string(2048, 't') + "\n", "line 3: \"text\" is longer than 2047 characters"},
        {"languages 0 2\nkey A\nformat " + std::string(30, '%') + "\n", "line 3: \"format\" is longer than 29 characters"},
        {"languages 0 2\nkeys A\n", "line 2: unknown word \"keys\""},
        {"", "no \"languages\" line"},
    };
    for (const auto& c : cases) {
        // Some sources run past 2000 characters, so the trace shows only the start.
        SCOPED_TRACE(c.source.substr(0, 80));
        langtool::LDB_CONTENT content;
        std::string error;
        EXPECT_FALSE(langtool::parse_language_source(c.source, content, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(LANGTOOL_SOURCE, the_tool_ends_with_1_and_writes_nothing_for_a_bad_source)
{
    test_support::TEMP_FOLDER folder;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the tool reads it.
    std::ofstream(folder.file("source.txt")) << "version 2\nlanguages 0 2\nkey A\ntext a\norder x\n";
    const std::string output = folder.file("language.ldb");
    // The single quotes keep each path in one piece, and 2>&1 brings the error text into the pipe.
    // The exit status is echoed into the output because pclose would return that of the echo, the
    // shell's last command.
    const std::string command =
        std::string("'") + LANGTOOL_EXE + "' '" + folder.file("source.txt") + "' '" + output + "' 2>&1; echo \"exit $?\"";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) said += buffer;
    ::pclose(pipe);
    EXPECT_NE(said.find("line 5: \"x\" is not a whole number\nexit 1\n"), std::string::npos) << said;
    // The empty braces make an end iterator, so the distance is the number of entries in the
    // folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);  // the source alone
}
