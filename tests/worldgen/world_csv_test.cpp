/*
 * Exercises the text layer beneath the world sources: splitting CSV text into a header and
 * numbered rows, converting UTF-8 to Windows-1252, and comparing names. Both the parser and the
 * converter return false on bad input; the parser also adds a message that gives the line where
 * there is one, while the converter leaves its output alone.
 */
#include <gtest/gtest.h>

#include "tools/worldgen/world_csv.h"
#include "tools/worldgen/world_text.h"

namespace {

TEST(WorldCsv, ReadsQuotedFieldsCommentsAndLineEnds) {
    world::CSV_TABLE table;
    std::vector<std::string> errors;
    // Starts with a UTF-8 byte order mark, which must not become part of the first column name,
    // and mixes CRLF with plain line ends.
    const char* text =
        "\xEF\xBB\xBFname,city\r\n"
        "# a comment\n"
        "\n"
        "\"Brighton, and Hove\",\"a \"\"quoted\"\" word\"\r\n"
        "plain,\n";
    ASSERT_TRUE(world::parse_csv(text, "t.csv", table, errors));
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(table.header, (std::vector<std::string>{"name", "city"}));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].line, 4);
    EXPECT_EQ(table.rows[0].fields, (std::vector<std::string>{"Brighton, and Hove", "a \"quoted\" word"}));
    // A trailing comma means one more, empty field, which keeps the row as wide as the header.
    EXPECT_EQ(table.rows[1].fields, (std::vector<std::string>{"plain", ""}));
    EXPECT_EQ(table.column("city"), 1);
    EXPECT_EQ(table.column("nation"), -1);
}

TEST(WorldCsv, ReportsBrokenLinesWithTheirNumbers) {
    struct CASE {
        const char* text;
        const char* message;
    };
    const CASE cases[] = {
        {"a,b\n1,2,3\n", "t.csv:2: 3 fields where the header has 2"},
        {"a,b\n\"open,2\n", "t.csv:2: unterminated quoted field"},
        {"a,b\n\"x\"y,2\n", "t.csv:2: text after a closing quote"},
        {"a,b\nx\"y,2\n", "t.csv:2: quote inside an unquoted field"},
        {"# only a comment\n", "t.csv: no header line"},
    };
    for (const CASE& c : cases) {
        world::CSV_TABLE table;
        std::vector<std::string> errors;
        EXPECT_FALSE(world::parse_csv(c.text, "t.csv", table, errors)) << c.text;
        // Has to be an ASSERT, because the next line reads errors[0]. It also demands a single
        // message per fault.
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_EQ(errors[0], c.message);
    }
}

TEST(WorldText, ConvertsUtf8ToTheGamesBytes) {
    std::string out;
    // The literal on the right is compiled to Windows-1252; the u8 literal stays UTF-8.
    ASSERT_TRUE(world::utf8_to_cp1252(reinterpret_cast<const char*>(u8"C.D. Logroñés"), out));
    EXPECT_EQ(out, "C.D. Logro\xF1\xE9s");
    // These characters sit in the 0x80 to 0x9F range, where Windows-1252 differs from Unicode code
    // points, so merely narrowing each code point would fail.
    ASSERT_TRUE(world::utf8_to_cp1252(reinterpret_cast<const char*>(u8"€ Œ ž"), out));
    EXPECT_EQ(out, std::string("\x80 \x8C \x9E"));

    const char* refused[] = {
        reinterpret_cast<const char*>(u8"Łódź"),  // Ł is not in Windows-1252
        "\xC3",                                     // cut short
        "\xC0\xAF",                                 // overlong
        "\xED\xA0\x80",                             // a surrogate
        "\xC2\x81",                                 // a C1 control the code page leaves unused
    };
    for (const char* text : refused) {
        // A marker value shows that a failed conversion leaves the caller's string untouched, with
        // no half-converted text.
        out = "kept";
        EXPECT_FALSE(world::utf8_to_cp1252(text, out)) << text;
        EXPECT_EQ(out, "kept");
    }
}

TEST(WorldText, MatchesNamesAsTheGameDoes) {
    EXPECT_TRUE(world::names_match("GREEK PREMIER DIVISION", "greek premier division"));
    EXPECT_FALSE(world::names_match("C.D. LOGRO\xD1\xC9S", "C.D. Logro\xF1\xE9s"));  // only A-Z fold
    // Spaces count exactly: two in a row do not equal one.
    EXPECT_FALSE(world::names_match("Japanese  Cup", "Japanese Cup"));
    EXPECT_TRUE(world::names_match("1.FC K\xF6ln U23", "1.fc K\xF6ln u23"));
}

}  // namespace
