/*
 * Checks how numeric round codes become displayed names and grammar bytes. Most tests go through
 * one helper that returns the name for a code and form, and compare it with literal text or with
 * the name of another code. A code that has no name shows up in the debug text, while a bad
 * argument shows up as a reported error, so the tests watch both channels. The grammar tests set
 * the language in the shared game state, and the last one parses the grammar tables themselves.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "code/comp/comp_util.h"
#include "code/comp/round_grammar.h"
#include "code/database/game_state.h"
#include "tests/support/recording_reports.h"

namespace {

class ROUND_NAMES : public ::testing::Test {
protected:
    // The grammar test ends with the language set to German, which would otherwise carry over into
    // later tests.
    void TearDown() override { reset_game_state(); }

    static std::string name(int code, int form, int length = 100)
    {
        char text[200];
        // The filler makes an empty result meaningful: it appears only if the call itself wrote a
        // terminator at the start.
        std::memset(text, 'x', sizeof text);
        get_round_name(text, length, static_cast<std::int16_t>(code), static_cast<std::int8_t>(form));
        return text;
    }

    test_support::RECORDING_REPORTS reports;
};

TEST_F(ROUND_NAMES, names_in_every_form)
{
    struct CASE {
        int code;
        const char* full;
        const char* short_name;
        const char* plural;
    };
    // Up to 374, the last digit of a code picks the suffix: 73 is 70, "Seventh Round", plus 3,
    // "First Leg". Codes above 1000 have names of their own. Irregular spellings are pinned too:
    // form 3 leaves 243 in the singular, and 374 takes its plural on "Playoffs".
    const CASE cases[] = {
        {11, "First Round Replay", "1st Rnd Replay", "First Round Replays"},
        {14, "First Round Second Leg", "1st Rnd Leg 2", "First Round Second Legs"},
        {3, "First Leg", "Leg 1", "First Legs"},
        {1, "Replay", "Rep", "Replay"},
        {2, "Replay 2", "Rep", "Replay 2"},
        {152, "Final Second Replay", "Final Replay 1", "Final Second Replays"},
        {125, "Quarter Final Decider", "Qtr Final Decider", "Quarter Final Deciders"},
        {1111, "Central", "Central", "Central"},
        {1154, "East Quarter Final", "E. Qtr Final", "East Quarter Finals"},
        {10, "First Round", "1st Rnd", "First Round"},
        {110, "Round of 16", "R of 16", "Round of 16"},
        {73, "Seventh Round First Leg", "7th Rnd Leg 1", "Seventh Round First Legs"},
        {70, "Seventh Round", "7th Round", "Seventh Round"},
        {243, "Promotion Final First Leg", "Pro. Final Leg 1", "Promotion Final First Leg"},
        {284, "Playoff 1 Second Leg", "Pl. 1 Leg 2", "Playoff 1 Second Legs"},
        {374, "Interzone Playoff Second Leg", "Interzone Pl. Leg 2", "Interzone Playoffs Second Leg"},
        {1019, "Group 20", "Grp 20", "Group 20"},
        {1055, "Group A", "Grp A", "Group A"},
        {1070, "Group P", "Grp P", "Group P"},
        {1092, "Phase 1 Group H", "Ph.1 Grp H", "Phase 1 Group H"},
        {1116, "Fourth Promotion", "Pro, 4", "Fourth Promotion"},
        {1045, "Eastern Conference Playoff", "East Conf. Playoff", "Eastern Conference Playoffs"},
        {1052, "Group Stage", "Group Stage", "Group Stage"},
        {1151, "Third Round Group B", "3rd Rnd Grp B", "Third Round Group B"},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(name(c.code, 0), c.full) << c.code;
        EXPECT_EQ(name(c.code, 1), c.short_name) << c.code;
        EXPECT_EQ(name(c.code, 3), c.plural) << c.code;
    }
    EXPECT_EQ(get_debug_text(), "");
    EXPECT_EQ(reports.error_count(), 0u);
}

// Codes 140-144 must read like 310-314, and 1000-1007 like 1123-1130, so a name changed in one
// range has to change in the other.
TEST_F(ROUND_NAMES, codes_sharing_a_name)
{
    for (int form : {0, 1, 3}) {
        for (int digit = 0; digit <= 4; ++digit) EXPECT_EQ(name(140 + digit, form), name(310 + digit, form));
        for (int k = 0; k < 8; ++k) EXPECT_EQ(name(1000 + k, form), name(1123 + k, form));
    }
}

TEST_F(ROUND_NAMES, codes_without_a_name_are_empty_with_a_developer_text)
{
    for (int code : {15, 6, 245, 301, 380, 999, 1156, -3}) {
        // The comparison below is with the whole debug text, so the message for the previous code
        // must be gone.
        clear_debug_text();
        EXPECT_EQ(name(code, 0), "") << code;
        EXPECT_EQ(get_debug_text(), "Cannot find index " + std::to_string(code) + "\n") << code;
    }
    // Code 0 also gives an empty name, but without a developer text.
    clear_debug_text();
    for (int form : {0, 1, 3}) EXPECT_EQ(name(0, form), "");
    EXPECT_EQ(get_debug_text(), "");
    EXPECT_EQ(reports.error_count(), 0u);
}

// The smallest accepted length is 30, even for a name as short as "Final". Form 2 is refused
// although 1 and 3 are valid. Each refusal reports one error and still leaves an empty string.
TEST_F(ROUND_NAMES, a_short_buffer_or_an_unknown_form_is_refused)
{
    EXPECT_EQ(name(150, 0, 29), "");
    EXPECT_EQ(name(150, 2, 100), "");
    EXPECT_EQ(name(150, -1, 100), "");
    EXPECT_EQ(reports.error_count(), 3u);
    EXPECT_EQ(name(150, 0, 30), "Final");
}

TEST_F(ROUND_NAMES, a_long_name_is_cut_to_the_buffer)
{
    char text[40];
    std::memset(text, '#', sizeof text);
    // The length includes the terminator: 30 leaves 29 characters, and the byte at index 30 must
    // stay untouched.
    get_round_name(text, 30, 212, 3);  // "Second Preliminary Round Second Replays"
    EXPECT_EQ(std::string(text), "Second Preliminary Round Seco");
    EXPECT_EQ(text[30], '#');
}

TEST_F(ROUND_NAMES, every_named_code_fits_99_bytes_in_english)
{
    int named = 0;
    for (int code = 1; code <= 1155; ++code)
        for (int form : {0, 1, 3}) {
            // A length of 200 lets an overlong name show its real size; 98 characters plus the
            // terminator make the 99 bytes.
            const std::string text = name(code, form, 200);
            EXPECT_LE(text.size(), 98u) << code;
            if (!text.empty()) ++named;
        }
    // Counts pairs of code and form, so more than 156 codes' worth must be named; without this,
    // all-empty results would pass.
    EXPECT_GT(named, 3 * 156);
}

TEST_F(ROUND_NAMES, grammar_bytes_by_language_and_number)
{
    struct CASE {
        LANGUAGE_ID language;
        int code;
        int form;
        int byte;
    };
    const CASE cases[] = {
        {LANGUAGE_ENGLISH, 10, 0, 0},  {LANGUAGE_ENGLISH, 1020, 3, 0}, {LANGUAGE_SWEDISH, 120, 0, 0},
        {LANGUAGE_GERMAN, 10, 0, 2},   {LANGUAGE_GERMAN, 11, 3, 4},    {LANGUAGE_GERMAN, 11, 1, 3},
        {LANGUAGE_SPANISH, 41, 0, 2},  {LANGUAGE_SPANISH, 120, 3, 3},  {LANGUAGE_ITALIAN, 1020, 0, 7},
        {LANGUAGE_FRENCH, 3, 0, 5},    {LANGUAGE_PORTUGUESE, 1020, 0, 3}, {LANGUAGE_ITALIAN, 1052, 3, 3},
        {LANGUAGE_SPANISH, 1052, 3, 2}, {LANGUAGE_GERMAN, 1052, 3, 4}, {LANGUAGE_FRENCH, 1052, 3, 3},
    };
    for (const CASE& c : cases) {
        game_state().language = c.language;
        clear_debug_text();
        EXPECT_EQ(get_round_name_gender(static_cast<std::int16_t>(c.code), static_cast<std::int8_t>(c.form)), c.byte)
            << c.language << " " << c.code;
        // English and Swedish answer 0 for codes that do exist; the empty debug text tells that
        // apart from the 0 of an unknown code.
        EXPECT_EQ(get_debug_text(), "") << c.language << " " << c.code;
    }
    game_state().language = LANGUAGE_GERMAN;
    // Unlike the name lookup, this one reports code 0 as not found.
    for (int code : {0, 15, 1156}) {
        clear_debug_text();
        EXPECT_EQ(get_round_name_gender(static_cast<std::int16_t>(code), 0), 0);
        EXPECT_EQ(get_debug_text(), "Cannot find index " + std::to_string(code) + "\n");
    }
}

// A table is text made of groups split by semicolons, each a byte, a colon and a list of codes or
// ranges. A list "10,41-43" would count 10, 41, 42 and 43 once each; a code met again anywhere in
// the same table reaches 2 and fails.
TEST_F(ROUND_NAMES, each_grammar_table_gives_a_code_one_byte)
{
    for (const ROUND_GRAMMAR_TABLE& table : round_grammar_tables()) {
        std::map<int, int> seen;
        std::string groups = table.bytes;
        std::size_t at = 0;
        while (at < groups.size()) {
            const std::size_t colon = groups.find(':', at);
            std::size_t end = groups.find(';', colon);
            if (end == std::string::npos) end = groups.size();
            // The added comma ends the last item like the others, so the loop needs no special
            // case.
            std::string list = groups.substr(colon + 1, end - colon - 1) + ",";
            for (std::size_t p = 0; p < list.size();) {
                const std::size_t comma = list.find(',', p);
                const std::string item = list.substr(p, comma - p);
                const std::size_t dash = item.find('-');
                // std::stoi stops at the dash, so "41-43" gives 41 here.
                const int low = std::stoi(item);
                const int high = dash == std::string::npos ? low : std::stoi(item.substr(dash + 1));
                ASSERT_LE(low, high) << item;
                for (int code = low; code <= high; ++code) EXPECT_EQ(++seen[code], 1) << table.language << " " << code;
                p = comma + 1;
            }
            at = end + 1;
        }
        EXPECT_GT(seen.size(), 300u);
    }
}

}  // namespace
