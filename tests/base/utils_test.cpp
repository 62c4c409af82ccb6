/*
 * Checks the text helpers for letter case, comparing, ordinals, numbers in words, line splitting
 * and trimming, on single-byte text written with hex escapes. The ordinal and number tests switch
 * language with a CURRENT_LANGUAGE object, which lives until the end of its block. Where a helper
 * reports bad input, RECORDING_REPORTS counts the reports.
 */
#include "base/utils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/base/language_fixture.h"
#include "tests/support/recording_reports.h"

TEST(TextUtilities, CharacterTableFollowsTheCodePage)
{
    // The distance between partners varies: 0xE9 and 0xC9 lie 0x20 apart, 0xFF and 0x9F 0x60, 0x8C
    // and 0x9C 0x10, so one fixed offset would not do.
    EXPECT_EQ(to_upper_char('\xE9'), '\xC9');  // é É
    EXPECT_EQ(to_upper_char('\xFF'), '\x9F');  // ÿ Ÿ
    EXPECT_EQ(to_lower_char('\x8C'), '\x9C');  // Œ œ
    EXPECT_EQ(to_lower_char('\xDF'), '\xDF');  // ß
    EXPECT_EQ(to_upper_char('\xDF'), '\xDF');
    EXPECT_EQ(to_upper_char('\xFE'), '\xFE');  // þ has no partner here
    EXPECT_EQ(to_lower_char('\xD7'), '\xD7');  // ×
    EXPECT_EQ(to_upper_char('\t'), '\t');
    EXPECT_EQ(to_lower_char('Q'), 'q');
    EXPECT_EQ(character_entry(0xC5).sort_key, 'A');  // Å
    EXPECT_EQ(character_entry(0xF8).sort_key, 'o');  // ø
    EXPECT_EQ(character_entry(0xDF).sort_key, 's');  // ß
    EXPECT_EQ(character_entry(0xA2).sort_key, 'c');  // ¢
    EXPECT_EQ(character_entry(0x9E).sort_key, 0x9E);  // ž sorts as itself
    EXPECT_EQ(character_entry(5).sort_key, 32);
}

TEST(TextUtilities, ComparingSortsAccentsWithTheirLetters)
{
    // In language 0 the letter 0xC5 sorts as 'A' and comes before "B"; in language 10 its raw
    // value is above 'B', 0x42, and it comes after. The last row splits its literals because the
    // escape would otherwise take the following letter as another hex digit.
    const struct {
        int language;
        const char* a;
        const char* b;
        int case_sensitive;
        // 0 means no limit. With 5, "North" is compared with just the start of "Northern" and the
        // two are equal.
        int maximum;
        int result;
    } cases[] = {
        {0, "abc", "ABD", 0, 0, -1},
        {0, "abc", "ABC", 1, 0, 1},
        {0, "abc", "ABC", 0, 0, 0},
        {0, "North", "Northern", 1, 5, 0},
        {0, "North", "Northern", 1, 0, -1},
        {0, "Northern", "North", 1, 0, 1},
        {0, "a\tb", "a b", 1, 0, 0},
        {0, "\xC9lan", "elan", 0, 0, 0},        // Élan
        {0, "\xC5ngstr\xF6m", "Ab", 1, 0, 1},   // Ångström sorts with the A words
        {0, "\xC5ngstr\xF6m", "B", 1, 0, -1},
        {10, "\xC5ngstr\xF6m", "B", 1, 0, 1},   // raw bytes in Swedish
        {10, "a\tb", "a b", 1, 0, -1},
        {10, "\xC5" "a", "\xE5" "A", 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compare_localised_text_in(c.language, c.a, c.b, c.case_sensitive, c.maximum), c.result)
            << c.a << " / " << c.b << " in " << c.language;
    EXPECT_EQ(compare_localised_text(nullptr, "a", 0), -1);
    EXPECT_EQ(compare_localised_text(nullptr, nullptr, 0), 0);
    EXPECT_EQ(compare_localised_text("a", nullptr, 0), 1);
}

TEST(TextUtilities, OrdinalsInEnglish)
{
    test_support::RECORDING_REPORTS reports;
    // 11, 12 and 13 take "th" in spite of their last digit, and so do 111 and 112, while 21 and
    // 101 follow it.
    const std::pair<unsigned, const char*> cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},
                                                      {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"},
                                                      {22, "22nd"}, {101, "101st"}, {111, "111th"}, {112, "112th"},
                                                      {20, "20th"}, {23, "23rd"}};
    for (const auto& [number, text] : cases) EXPECT_STREQ(get_ordinal_text(number, 255), text);
    EXPECT_STREQ(get_ordinal_text(0, 1), "");
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST(TextUtilities, OrdinalsInOtherLanguages)
{
    {
        CURRENT_LANGUAGE french(LANGUAGE_FRENCH);
        EXPECT_STREQ(get_ordinal_text(1, 1), "1er");
        EXPECT_STREQ(get_ordinal_text(2, 1), "2");
        EXPECT_STREQ(get_ordinal_text(1, 2), "1\xE8re");
        EXPECT_STREQ(get_ordinal_text(2, 2), "2\xE8me");
        EXPECT_STREQ(get_ordinal_text(3, 255), "3\xE8me");
        EXPECT_STREQ(get_ordinal_text(1, 3), "1er");
    }
    {
        CURRENT_LANGUAGE italian(LANGUAGE_ITALIAN);
        EXPECT_STREQ(get_ordinal_text(3, 1), "3");
        EXPECT_STREQ(get_ordinal_text(3, 3), "3rd");
    }
    {
        // The reverse of Italian: here 3 as the second argument gives the bare number and 1 gives
        // the English ending.
        CURRENT_LANGUAGE swedish(LANGUAGE_SWEDISH);
        EXPECT_STREQ(get_ordinal_text(3, 3), "3");
        EXPECT_STREQ(get_ordinal_text(3, 1), "3rd");
    }
}

TEST(TextUtilities, NumbersInWords)
{
    test_support::RECORDING_REPORTS reports;
    char buffer[50];
    EXPECT_EQ(number_to_words(7, buffer, sizeof buffer, 0), 1);
    EXPECT_STREQ(buffer, "Seven");
    EXPECT_EQ(number_to_words(20, buffer, sizeof buffer, 1), 1);
    EXPECT_STREQ(buffer, "twenty");
    EXPECT_EQ(number_to_words(21, buffer, sizeof buffer, 1), 1);
    EXPECT_STREQ(buffer, "21");
    std::strcpy(buffer, "untouched");
    // "Seven" would fit in 49 bytes, but the size is refused all the same: the check is on the
    // room offered, not on the word. The buffer is left as it was.
    EXPECT_EQ(number_to_words(7, buffer, 49, 0), 0);
    EXPECT_STREQ(buffer, "untouched");
    EXPECT_EQ(number_to_words(7, nullptr, 50, 0), 0);
    EXPECT_EQ(reports.error_count(), 2u);

    CURRENT_LANGUAGE french(LANGUAGE_FRENCH);
    EXPECT_EQ(number_to_words(7, buffer, sizeof buffer, 0), 1);
    EXPECT_STREQ(buffer, "Sept");
}

TEST(TextUtilities, SplittingAtTheMiddle)
{
    char title[] = "Manche Abc Unite";  // 16 characters, blanks at 6 and 10
    // The middle is 8 and both blanks lie 2 away from it, so the left one wins. The blank is
    // overwritten in place, so the text must be writable but keeps its length.
    EXPECT_EQ(split_line_at_middle(title, 1, 1), 1);
    EXPECT_STREQ(title, "Manche\nAbc Unite");

    char right_only[] = "ab cdefgh ij";
    EXPECT_EQ(split_line_at_middle(right_only, 0, 1), 1);
    EXPECT_STREQ(right_only, "ab cdefgh\nij");
    char left_edge[] = " abcdefg";
    EXPECT_EQ(split_line_at_middle(left_edge, 1, 0), 0);  // position 0 is never taken
    char none[] = "abc";
    EXPECT_EQ(split_line_at_middle(none, 1, 1), 0);
    char empty[] = "";
    EXPECT_EQ(split_line_at_middle(empty, 1, 1), 0);
    EXPECT_EQ(split_line_at_middle(nullptr, 1, 1), 0);
}

TEST(TextUtilities, TrimmingControlCharacters)
{
    test_support::RECORDING_REPORTS reports;
    // 0xE9 is negative where char is signed, so a plain test for values below 32 would trim the
    // last letter too.
    char text[] = "\r\n\tname\xE9\r\n";
    trim_control_characters(text);
    EXPECT_STREQ(text, "name\xE9");
    char only[] = "\r\n\t";
    trim_control_characters(only);
    EXPECT_STREQ(only, "");
    trim_control_characters(nullptr);
    // The one report comes from the null pointer; a text that trims down to nothing is no error.
    EXPECT_EQ(reports.error_count(), 1u);
}
