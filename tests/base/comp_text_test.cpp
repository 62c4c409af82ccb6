/*
 * Checks how a text is broken into lines within a pixel range and how hot words in it become
 * clickable regions. The fixture swaps the display services for a fixed-width font and a recorder,
 * so drawing fills a list of objects that the tests compare with exact coordinates. Lines are
 * recorded before regions, and the list must be emptied before each further drawing that is
 * compared. Later tests cover the rules for registering hot words and for editing and copying the
 * text.
 */
#include "base/comp_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "base/blob_list.h"
#include "base/display_services.h"
#include "tests/support/recording_reports.h"

namespace {

struct OBJECT {
    int type, left, right, row, area, action;
    std::int32_t parameter;
    std::string text;
    bool operator==(const OBJECT&) const = default;
};

void PrintTo(const OBJECT& o, std::ostream* out)
{
    *out << "{type " << o.type << ", " << o.left << ".." << o.right << " row " << o.row << " area " << o.area << " action "
         << o.action << "/" << o.parameter << " \"" << o.text << "\"}";
}

// Kept outside the fixture because record_object() is a free function; the fixture's constructor
// empties it for each test.
std::vector<OBJECT> added;

// A fixed-width stand-in font: 10 pixels a character, an escape counting as one.
int fixed_width(int, const char* text)
{
    int width = 0;
    for (const char* p = text; *p; ++p) {
        // An escape is six characters, such as #00E9#. The length test keeps p[5] inside the
        // string, and skipping five leaves the loop's own step to pass the last one.
        if (*p == '#' && std::strlen(p) >= 6 && p[5] == '#') p += 5;
        width += 10;
    }
    return width;
}

int record_object(const DISPLAY_OBJECT_REQUEST& r)
{
    // A request without text is stored as an empty string, which is what region() expects. The
    // result is the new object's index.
    added.push_back({r.type, r.left_x, r.right_x, r.row, r.area, r.action, r.parameter, r.text ? r.text : ""});
    return static_cast<int>(added.size()) - 1;
}

OBJECT line(int left, int right, int row, const char* text) { return {1, left, right, row, 3, 0, 0, text}; }
OBJECT region(int left, int right, int row, int action, std::int32_t parameter)
{
    return {2, left, right, row, 3, action, parameter, ""};
}

class CompText : public ::testing::Test {
protected:
    CompText() : previous_(get_display_services())
    {
        added.clear();
        DISPLAY_SERVICES services;
        services.text_width = fixed_width;
        services.add_object = record_object;
        set_display_services(services);
    }
    ~CompText() override { set_display_services(previous_); }

    // Draws into area 3 from row 5 between left and right; the row the counter ends on.
    int draw(COMP_TEXT& text, int left, int right, std::uint16_t flags = 0, std::uint8_t maximum = 0)
    {
        int row = 5;
        // The row is passed by reference and ends on the last line drawn, so three lines from row
        // 5 give 7.
        EXPECT_EQ(text.draw(3, left, right, row, 0, 0, flags, maximum), 1);
        return row;
    }

    test_support::RECORDING_REPORTS reports;

private:
    DISPLAY_SERVICES previous_;
};

}  // namespace

TEST_F(CompText, TextThatFitsIsOneLine)
{
    COMP_TEXT text("Hello world");
    EXPECT_EQ(draw(text, 0, 199), 5);
    EXPECT_EQ(added, (std::vector<OBJECT>{line(0, 199, 5, "Hello world")}));

    added.clear();
    EXPECT_EQ(draw(text, 100, 399, comp_text_centre), 5);
    // Eleven characters take 110 of the 300 pixels, leaving 95 on either side: 100 + 95 = 195, and
    // the last pixel is 304.
    EXPECT_EQ(added, (std::vector<OBJECT>{line(195, 304, 5, "Hello world")}));

    COMP_TEXT none;
    int row = 5;
    // A text never set makes draw() return 0, whereas an empty one succeeds, draws nothing and
    // leaves the row alone.
    EXPECT_EQ(none.draw(3, 0, 99, row, 0, 0, 0, 0), 0);
    COMP_TEXT empty("");
    added.clear();
    EXPECT_EQ(draw(empty, 0, 99), 5);
    EXPECT_TRUE(added.empty());
}

TEST_F(CompText, WrapsAtBlanksAndCentresEachLine)
{
    COMP_TEXT text("the quick brown fox jumps");
    EXPECT_EQ(draw(text, 0, 99), 7);
    // Both ends of the range count, so 0 to 99 holds ten characters; "the quick " fits exactly,
    // with its trailing blank kept on the line.
    EXPECT_EQ(added, (std::vector<OBJECT>{line(0, 99, 5, "the quick "), line(0, 99, 6, "brown fox "),
                                          line(0, 99, 7, "jumps")}));
    added.clear();
    draw(text, 100, 199, comp_text_centre);
    EXPECT_EQ(added[0], line(100, 199, 5, "the quick "));
    EXPECT_EQ(added[2], line(125, 174, 7, "jumps"));

    COMP_TEXT paragraphs("ab\ncd");
    added.clear();
    EXPECT_EQ(draw(paragraphs, 0, 99), 6);
    // A newline ends the line and shows up as a blank in the drawn text.
    EXPECT_EQ(added, (std::vector<OBJECT>{line(0, 99, 5, "ab "), line(0, 99, 6, "cd")}));
}

TEST_F(CompText, LongWordsAndEscapesKeepEveryCharacter)
{
    COMP_TEXT text("hi abcdefgh");
    draw(text, 0, 49);
    // A word wider than the box is split, and the character that crosses the edge stays: six
    // characters in a 50-pixel box.
    EXPECT_EQ(added, (std::vector<OBJECT>{line(0, 49, 5, "hi "), line(0, 49, 6, "abcdef"), line(0, 49, 7, "gh")}));

    COMP_TEXT escaped("abcde#00E9#xy");
    added.clear();
    draw(escaped, 0, 49);
    // When the crossing character is an escape, it moves whole to the next line instead of being
    // cut.
    EXPECT_EQ(added, (std::vector<OBJECT>{line(0, 49, 5, "abcde"), line(0, 49, 6, "#00E9#xy")}));

    COMP_TEXT after_escape("ab#00E9#cdef");
    added.clear();
    draw(after_escape, 0, 49);
    EXPECT_EQ(added, (std::vector<OBJECT>{line(0, 49, 5, "ab#00E9#"), line(0, 49, 6, "cdef")}));
}

TEST_F(CompText, QuestionMarkStaysWithItsWord)
{
    COMP_TEXT text("Vous venez ?");
    draw(text, 0, 109);
    // "Vous venez " would fill the 110 pixels and strand the question mark. The blank before it
    // becomes a bar in the stored text, so the two wrap together.
    EXPECT_EQ(added, (std::vector<OBJECT>{line(0, 109, 5, "Vous "), line(0, 109, 6, "venez|?")}));
    EXPECT_STREQ(text.text(), "Vous venez|?");
}

TEST_F(CompText, HotWordsGetRegionsAtEveryOccurrenceAndAcrossLines)
{
    COMP_TEXT text("the quick brown fox jumps");
    ASSERT_EQ(text.add_hot_word("quick brown", 7, 1234), 1);
    ASSERT_EQ(text.add_hot_word("u", 8, 9), 1);
    draw(text, 0, 99);
    // The first three objects are the lines themselves. Regions follow in the order the hot words
    // were added, not by row.
    const std::vector<OBJECT> regions(added.begin() + 3, added.end());
    // "quick brown" starts at character 4, so its region runs from 40 to the line's edge at 99 and
    // goes on from 0 to 50 on the next row. A region's right end is left plus width, limited to
    // that edge.
    EXPECT_EQ(regions, (std::vector<OBJECT>{region(40, 99, 5, 7, 1234), region(0, 50, 6, 7, 1234),
                                            region(50, 60, 5, 8, 9), region(10, 20, 7, 8, 9)}));

    COMP_TEXT twice("fox and fox");
    twice.add_hot_word("fox", 1, 2);
    added.clear();
    draw(twice, 0, 199);
    EXPECT_EQ(added, (std::vector<OBJECT>{line(0, 199, 5, "fox and fox"), region(0, 30, 5, 1, 2), region(80, 110, 5, 1, 2)}));

    COMP_TEXT three_lines("a bbbbbbb ccccccccc dd");
    three_lines.add_hot_word("bbbbbbb ccccccccc dd", 4, 5);
    added.clear();
    draw(three_lines, 0, 99);
    const std::vector<OBJECT> spread(added.begin() + 3, added.end());
    EXPECT_EQ(spread, (std::vector<OBJECT>{region(20, 99, 5, 4, 5), region(0, 99, 6, 4, 5), region(0, 20, 7, 4, 5)}));
}

TEST_F(CompText, FirstLineOnlyAndTheMaximumOfLines)
{
    COMP_TEXT text("the quick brown fox jumps");
    text.add_hot_word("quick brown", 7, 1);
    EXPECT_EQ(draw(text, 0, 99, comp_text_first_line_only), 5);
    EXPECT_EQ(added, (std::vector<OBJECT>{line(0, 99, 5, "the quick "), region(40, 99, 5, 7, 1)}));

    // Four lines in a box of 12 characters; with a maximum of 3 it is laid out again 22 pixels narrower.
    COMP_TEXT longer("aaaa bbbb cccc dddd eeee ffff gggg hhhh");
    added.clear();
    EXPECT_EQ(draw(longer, 0, 119), 8);
    EXPECT_EQ(added.size(), 4u);
    added.clear();
    // The maximum does not cut the text off: four lines exceed 3, so the right edge drops from 119
    // to 97, and the second layout is kept although it still has four lines.
    EXPECT_EQ(draw(longer, 0, 119, 0, 3), 8);
    ASSERT_EQ(added.size(), 4u);
    EXPECT_EQ(added[0], line(0, 97, 5, "aaaa bbbb "));
    added.clear();
    EXPECT_EQ(draw(longer, 0, 119, 0, 4), 8);  // within the maximum: no second layout
    EXPECT_EQ(added[0], line(0, 119, 5, "aaaa bbbb "));

    COMP_TEXT words("aaaaaaaaaaa bbbbbbbbbbb ccccccccccc");  // three lines of 12 characters
    added.clear();
    // Each eleven-character word now splits in two, giving rows 5 to 10.
    EXPECT_EQ(draw(words, 0, 119, 0, 2), 10);                // six lines of 9 once narrowed; no third pass
    ASSERT_EQ(added.size(), 6u);
    for (const OBJECT& o : added) EXPECT_EQ(o.right, 97);
}

TEST_F(CompText, HotWordRules)
{
    COMP_TEXT text;
    EXPECT_EQ(text.add_hot_word("Arsenal", 3, 10), 1);
    // Repeating a word with the same action and parameter succeeds without adding an entry; a
    // different action or parameter for it is refused, without an error report.
    EXPECT_EQ(text.add_hot_word("Arsenal", 3, 10), 1);
    EXPECT_EQ(text.hot_words()->count, 1);
    EXPECT_EQ(text.add_hot_word("Arsenal", 4, 10), 0);
    EXPECT_EQ(text.add_hot_word("Arsenal", 3, 11), 0);
    EXPECT_EQ(text.add_hot_word(std::string(199, 'w').c_str(), 1, 1), 1);
    EXPECT_EQ(reports.error_count(), 0u);
    // 199 characters is the longest word accepted. A longer one or null is refused and, unlike a
    // conflict, reported.
    EXPECT_EQ(text.add_hot_word(std::string(200, 'w').c_str(), 1, 1), 0);
    EXPECT_EQ(text.add_hot_word(nullptr, 1, 1), 0);
    EXPECT_EQ(reports.error_count(), 2u);
    EXPECT_EQ(text.hot_words()->count, 2);
}

TEST_F(CompText, TextEditingAndCopies)
{
    COMP_TEXT text;
    EXPECT_EQ(text.text(), nullptr);
    EXPECT_EQ(text.add_text("Liverpool"), 1);
    EXPECT_EQ(text.add_text(" won"), 1);
    EXPECT_STREQ(text.text(), "Liverpool won");
    text.add_hot_word("Liverpool", 2, 3);
    const auto copy = COMP_TEXT::copy(&text);
    EXPECT_STREQ(copy->text(), "Liverpool won");
    EXPECT_EQ(copy->hot_words()->count, 1);
    EXPECT_NE(copy->text(), text.text());
    // Copying null still yields an object, one with no text.
    EXPECT_EQ(COMP_TEXT::copy(nullptr)->text(), nullptr);

    EXPECT_EQ(text.add_text(nullptr), 0);
    EXPECT_STREQ(text.text(), "Liverpool won");
    // Both null calls fail with a report, but add_text() keeps the existing text while set_text()
    // drops it.
    EXPECT_EQ(text.set_text(nullptr), 0);
    EXPECT_EQ(text.text(), nullptr);
    EXPECT_EQ(reports.error_count(), 2u);
    EXPECT_EQ(text.clear(), 1);
    EXPECT_EQ(text.hot_words(), nullptr);
    // Hot words can be added again after clear() has removed their list.
    EXPECT_EQ(text.add_hot_word("x", 1, 1), 1);
}
