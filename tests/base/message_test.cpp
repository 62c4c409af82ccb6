#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/langlib.h"
#include "tests/base/language_files.h"

using langtool::LDB_CONTENT;
using test_support::LANGUAGE_FILE;
using test_support::language_entry;
using test_support::RECORDING_REPORTS;

namespace {

constexpr int U = GRAMMAR_UNKNOWN;

langtool::LDB_CONTENT english_file()
{
    langtool::LDB_CONTENT content;
    content.version = 1;
    content.languages = {LANGUAGE_ENGLISH};
    return content;
}

// The English path: English current, no table.
class english_messages : public ::testing::Test {
protected:
    RECORDING_REPORTS reports;
    LANGUAGE_FILE file{english_file(), LANGUAGE_ENGLISH};
    char buffer[3000];
};

}  // namespace

TEST_F(english_messages, leading_blanks_are_kept_before_the_returned_text)
{
    char* text = format_message(buffer, "   Hello %s", "world");
    EXPECT_STREQ(buffer, "   Hello world");
    EXPECT_EQ(text, buffer + 3);
}

TEST_F(english_messages, print_like_printf_with_comments_and_slots_taken_out)
{
    const struct {
        std::string expected;
        std::string actual;
    } cases[] = {
        {"7 goals, 2.50 a game, 100%", format_message(buffer, "%d goals, %.2f a game, 100%%", 7, 2.5)},
        {"Everton won", format_message(buffer, "{}<%s - club name (eg Liverpool)>{} won", U, U, "Everton")},
        {"Everton won 3", format_message(buffer, "[]< %s - club name>[] won <%ld - goals>", U, U, "Everton", 3L)},
        {"Rovers' fans", format_message(buffer, "{}<%s - club name>{s} fans", U, U, "Rovers")},
        {"Town's fans", format_message(buffer, "{}<%s - club name>{s} fans", U, U, "Town")},
        {"Leeds' 12 games without winning from 1 May is a new record.",
         format_message(buffer,
                        "{}<%s - club name>{s} <%ld - games without winning> games without winning from {}<%s - start date> is a new record.",
                        U, U, U, "Leeds", 12L, "1 May")},
        {"an Italian paper", format_message(buffer, "{an}<%s - nationality> paper", U, "Italian")},
        {"a Spanish paper", format_message(buffer, "{an}<%s - nationality> paper", U, "Spanish")},
        {"An Italian newspaper claimed that",
         format_message(buffer, "{An}<%s - Media type (eg Italian newspaper)>{} claimed that", U, U, "Italian newspaper")},
        {"The Dugout Wire was lost for words",
         format_message(buffer, "{An}<%s - media type eg Italian paper>{} was lost for words", U, U, "The Dugout Wire")},
        {"Striker's boots", format_message(buffer, "{upper}<%s - position>{s} boots", U, U, "striker")},
        {"<b>< is kept", format_message(buffer, "<%s - tag>< is kept", "<b>")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST_F(english_messages, values_and_a_lone_opening_bracket_are_printed_as_text)
{
    const struct {
        std::string expected;
        std::string actual;
    } cases[] = {
        // A value's brackets are its own text, never grammar tags.
        {"Manager Bob [the Boss] joined", format_message(buffer, "Manager <%s - manager name> joined", "Bob [the Boss]")},
        {"a [Italian] paper", format_message(buffer, "{an}<%s - nationality> paper", U, "[Italian]")},
        {"Rovers{s} fans", format_message(buffer, "<%s - club name> fans", "Rovers{s}")},
        {"[B]'s fans", format_message(buffer, "{}<%s - club name>{s} fans", U, U, "[B]")},
        {"A {upper} thing", format_message(buffer, "{An}<%s - word> thing", U, "{upper}")},
        // A '<' that opens no argument stays.
        {"Rating < 5", format_message(buffer, "Rating < 5")},
        {"Rating <5%", format_message(buffer, "Rating <5%%")},
        {"3 < 5 <", format_message(buffer, "<%d - rating> < <%d - limit> <", 3, 5)},
        {"Rating < 5", format_message(buffer, "Rating < <%d - limit>", 5)},
        // Translator comments that begin with a blank still are comments.
        {"Everton 2", format_message(buffer, "<  %s - club> <%d - goals>", "Everton", 2)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST_F(english_messages, tags_stay_in_results_of_1000_characters_or_more)
{
    const std::string long_name(996, 'x');
    EXPECT_EQ(std::string(format_message(buffer, "%s{s}", U, long_name.c_str())), long_name + "'s");
    const std::string longer_name(997, 'x');
    EXPECT_EQ(std::string(format_message(buffer, "%s{s}", U, longer_name.c_str())), longer_name + "{s}");
}

TEST_F(english_messages, unknown_grammar_fills_every_slot_before_the_values)
{
    EXPECT_EQ(count_grammar_slots("{}<%s - club>{s} [an]<%s - nationality> %d"), 3);
    const struct {
        const char* format;
        std::string expected;
    } cases[] = {
        {"<%s - scout> won %d", "Evans won 3"},
        {"{}<%s - club name>{} won %d", "Evans won 3"},
        {"{}<%s - club name>{s} %d fans", "Evans' 3 fans"},
        // nine slots, the most a text may have: the values still land in place
        {"{}<%s - club name>{}{}{}{}{}{}{}{} %d", "Evans 3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(format_message_unknown_grammar(buffer, sizeof buffer, c.format, "Evans", 3)), c.expected)
            << c.format;
    // Ten slots would read the values out of place: nothing is written.
    EXPECT_STREQ(format_message_unknown_grammar(buffer, sizeof buffer, "{}{}{}{}{}{}{}{}{}{}<%s - club name> %d", "Evans", 3), "");
}

TEST_F(english_messages, results_never_run_past_the_buffer)
{
    char small[8];
    std::memset(small, '#', sizeof small);
    EXPECT_STREQ(format_message(small, "{}<%s - club name>{s} fans", U, U, "Manchester City"), "Manches");
    EXPECT_STREQ(format_message(small, "%s{s}", U, "Rovers"), "Rovers");  // the tag was cut short
    EXPECT_STREQ(format_message(small, "           x"), "");
    EXPECT_EQ(std::string(small, 8), std::string(7, ' ') + '\0');
}

namespace {

// A French table with the cases of the translated path.
LDB_CONTENT french_file()
{
    LDB_CONTENT content;
    content.version = 1;
    content.languages = {LANGUAGE_ENGLISH, LANGUAGE_FRENCH};
    content.entries = {
        language_entry("{}<%s - club name>{} beat {}<%s - club name>{}", {"\b battu par \b"}, {1, 0}),
        language_entry("<%d - percent> done", {"\b%% fait, \b%%%% ok"}, {0, 0}),
        language_entry("{}<%s - club name>{} and {}<%s - club name>{} drew", {"Match nul {de la}\b/\b, \b"}, {0, 1, 1}),
        language_entry("[]<%s - club name>[] qualified", {"{la} \b{est qualifi\xE9}."}),
        language_entry("<%s - club name> won", {"{la}\b{a} gagn\xE9"}),
        language_entry("<%s - first> then <%s - second>", {"\b puis \b"}),
        language_entry("<%s - first> or <%s - second>", {"\b ou \b ou \b"}, {1, 7, -3}),
        language_entry("<%d - count> markers", {"\b.\b.\b.\b.\b.\b.\b.\b.\b.\b.\b.\b."}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
        language_entry("Untranslated <%s - name>", {""}),
    };
    // The argument list the file carries is never used as a printf format.
    content.entries[5].argument_format = "%n~%n~%s~%s";
    return content;
}

class translated_messages : public ::testing::Test {
protected:
    RECORDING_REPORTS reports;
    LANGUAGE_FILE file{french_file(), LANGUAGE_FRENCH};
    char buffer[3000];
};

}  // namespace

TEST_F(translated_messages, place_bend_and_print_the_arguments)
{
    ASSERT_TRUE(file.loaded());
    const struct {
        std::string expected;
        std::string actual;
    } cases[] = {
        // Arguments in the order 1, 0.
        {"Nice battu par Lyon", format_message(buffer, "{}<%s - club name>{} beat {}<%s - club name>{}", U, U, U, U, "Lyon", "Nice")},
        // Two percent signs print one, four print two.
        {"50% fait, 50%% ok", format_message(buffer, "<%d - percent> done", 50)},
        // A tag holds until a blank: the second marker still takes it, the third does not.
        {"Match nul du Havre/de la Juventus, Juventus",
         format_message(buffer, "{}<%s - club name>{} and {}<%s - club name>{} drew", 2, U, 1, U, "Havre", "Juventus")},
        // The slot before a comment feeds the first attribute, the slot after it the second; a blank right
        // after a tag's brace keeps the tag.
        {" la Juventus s'est qualifi\xE9" "e.", format_message(buffer, "[]<%s - club name>[] qualified", 1, 1, "Juventus")},
        {" les Bleus se sont qualifi\xE9s.", format_message(buffer, "[]<%s - club name>[] qualified", 3, 3, "Bleus")},
        // An argument with no slot is printed as it stands, tags or not.
        {"Lyon gagn\xE9", format_message(buffer, "<%s - club name> won", "Lyon")},
        // A '~' inside a value does not shift the arguments; the file's argument list is not used.
        {"a~b puis c", format_message(buffer, "<%s - first> then <%s - second>", "a~b", "c")},
        // Argument orders outside the message print nothing.
        {"two ou  ou ", format_message(buffer, "<%s - first> or <%s - second>", "one", "two")},
        // Markers beyond the tenth print nothing.
        {"7.7.7.7.7.7.7.7.7.7...", format_message(buffer, "<%d - count> markers", 7)},
        // An empty translation gives the English text.
        {"Untranslated Bob", format_message(buffer, "Untranslated <%s - name>", "Bob")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(translated_messages, stay_inside_the_buffer)
{
    char small[10];
    EXPECT_STREQ(format_message(small, "{}<%s - club name>{} beat {}<%s - club name>{}", U, U, U, U, "Lyon", "Marseille"),
                 "Marseille");
    const std::string huge(5000, 'y');
    char medium[100];
    EXPECT_EQ(std::string(format_message(medium, "<%s - first> then <%s - second>", huge.c_str(), "z")),
              std::string(99, 'y'));
}
