// Message pop-ups: their answers by button and by key, the key-only question, a rich message whose linked
// word opens its screen, the saved-game summary pop-up over a good and a damaged saved game, and the text
// panel of the shell's own questions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/comp_text.h"
#include "base/display/colours.h"
#include "base/zip_file.h"
#include "code/shell/general_data.h"
#include "code/shell/message_screens.h"
#include "code/shell/screens/page_parts.h"
#include "tests/shell/furniture_fixture.h"
#include "tests/support/test_world.h"
#include "tests/support/archive_io.h"

namespace {

using namespace furniture_test;

// Drives the shell's pop-up screens without a running loop: a test opens a pop-up over a bare base
// screen, draws it, looks up an object on the drawn page and hands its index to the screen's event
// function. The outcome is read from the event's return value and from the screen manager's
// popup_result and popup_return_state. The screen manager, the input state and the page are
// shared, so tests reopen the base between pop-ups and clear a result before they check it.
// Drawing comes before any lookup, because the objects are searched on the drawn page.
std::int32_t message_base_event(std::int16_t) { return 0; }
void message_base_draw() {}

class MESSAGE_SCREENS : public SHELL_SCREENS {
protected:
    void SetUp() override
    {
        SHELL_SCREENS::SetUp();
        test_support::make_test_world();
        open_base();
    }
    void TearDown() override
    {
        // Runs in the reverse order of SetUp: the database tables are emptied before the base
        // fixture takes down its own part.
        database_tables().reset();
        SHELL_SCREENS::TearDown();
    }
    static void open_base()
    {
        // The reset drops whatever screens an earlier pop-up left, so this serves both as first
        // set-up and as a fresh start within a test. Slot 0 needs its manager before it can be
        // made current and take the base screen.
        SCREEN_MANAGER& sm = screen_manager();
        sm.reset();
        sm.add_manager(0, nullptr);
        sm.set_current_slot(0);
        sm.open_screen(message_base_draw, message_base_event, 0);
    }
};

TEST_F(MESSAGE_SCREENS, answers_come_from_the_buttons_and_the_keys)
{
    struct CASE {
        std::int32_t question;
        std::uint8_t key;
        std::int32_t button;  // an action to click, 0 none
        std::int32_t answer;
    };
    // The answer equals the action of the matching button: 1 for no, 2 for yes, 3 for the lone Ok.
    // So Enter (13) on question 0 gives 3, while a line feed (10) on question 1 gives 2, and
    // Escape (27) on question 0 gives 1.
    const CASE cases[] = {
        {0, 'N', 0, 1}, {0, 13, 0, 3}, {0, 'y', 0, 3}, {0, 27, 0, 1}, {1, 'Y', 0, 2}, {1, 10, 0, 2},
        {1, 'n', 0, 1}, {2, 'Y', 0, 2}, {1, 0, 2, 2}, {1, 0, 1, 1}, {0, 0, 3, 3},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "question " << c.question << " key " << int(c.key) << " button " << c.button);
        open_base();
        ASSERT_EQ(create_message_screen("Title", "Heading", "The text.", c.question, 1, 2, 77), 1);
        draw_current();
        // An index of -1 means that no object was clicked, which leaves the key as the sole source
        // of the answer.
        const std::int16_t object = c.button != 0 ? object_with_action(c.button) : -1;
        if (c.button != 0) {
            ASSERT_NE(object, -1);
        }
        input_state.last_character = c.key;
        SCREEN_MANAGER& sm = screen_manager();
        // Cleared so that the values checked below can come from this event alone.
        sm.popup_result = sm.popup_return_state = 0;
        EXPECT_EQ(message_screen_event(object), -9);
        EXPECT_EQ(sm.popup_result, c.answer);
        // 77 is the last argument given to create_message_screen; it comes back beside the answer
        // so the opener can tell which question was answered.
        EXPECT_EQ(sm.popup_return_state, 77);
        // The key is used up by the answer, so the screen underneath does not receive it again.
        EXPECT_EQ(input_state.last_character, 0);
    }
}

TEST_F(MESSAGE_SCREENS, a_key_only_question_keeps_its_buttons_in_the_corner_and_pictures_of_both_forms)
{
    ASSERT_EQ(create_message_screen("Tactivo", "Please Confirm", "Exit the game ?", 2, 1, 2, 11), 1);
    draw_current();
    const std::int16_t yes = object_with_action(2);
    ASSERT_NE(yes, -1);
    // The yes button of question 2 still exists and can be found by its action, but its area ends
    // by x 3 and y 1, leaving practically nothing to click.
    const AREA& corner = page().area(page().object(yes).area);
    EXPECT_LE(corner.x2, 3);
    EXPECT_LE(corner.y2, 1);
    EXPECT_EQ(message_screen_event(-1), 0) << "no key, no answer";

    open_base();
    ASSERT_EQ(create_message_screen("Tactivo", "Unable To Save", "The saved game could not be saved.", 0, 1, 2, 0), 1);
    draw_current();
    const std::int16_t ok = object_with_action(3);
    ASSERT_NE(ok, -1);
    EXPECT_EQ(page().object(ok).x1, 100);
    EXPECT_EQ(page().object(ok).y1, 555);
    // The sample lies 10 pixels right of and 5 below the button's corner at (100, 555), so it
    // reads the button's face.
    EXPECT_EQ(at(110, 560), colour_grey) << "the Ok button over the foot of the page";
    keep_png("message_notice.png");

    open_base();
    ASSERT_EQ(create_message_screen("Tactivo", "Please Confirm", "Exit the game ?", 1, 1, 2, 11), 1);
    draw_current();
    ASSERT_NE(object_with_action(1), -1);
    ASSERT_NE(object_with_action(2), -1);
    EXPECT_EQ(at(110, 560), colour_grey) << "No";
    EXPECT_EQ(at(780, 560), colour_grey) << "Yes";
    keep_png("message_question.png");

    // Earlier reports are cleared so the count of one belongs to the missing heading, which is
    // refused with 0.
    reports.clear();
    EXPECT_EQ(create_message_screen("Title", nullptr, "x", 0, 0, 0, 0), 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(MESSAGE_SCREENS, a_linked_word_of_a_rich_message_opens_its_screen_instead_of_answering)
{
    const SHELL_SCREEN_OPENERS table = recording_openers();
    // The recording table stands in for the real openers while this object lives, so following the
    // link is noted in opened() and no club screen is needed.
    SCOPED_SERVICE<SHELL_SCREEN_OPENERS> openers(&table);
    COMP_TEXT text("A bid from Rovers has arrived.");
    // 2005 becomes the action of the linked word and 3 its parameter, which reaches the opener as
    // the club to show.
    ASSERT_EQ(text.add_hot_word("Rovers", 2005, 3), 1);
    ASSERT_EQ(create_rich_message_screen("News", "Transfer Bid", &text, 0, 1, 2, 5), 1);
    draw_current();
    const std::int16_t word = object_with_action(2005);
    ASSERT_NE(word, -1);
    EXPECT_EQ(page().object(word).parameter, 3);
    screen_manager().popup_result = 0;
    // A link returns -4 where an answer returns -9, and popup_result keeps the 0 set above.
    EXPECT_EQ(message_screen_event(word), -4);
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0].what, "club");
    EXPECT_EQ(opened()[0].a, 3);
    EXPECT_EQ(screen_manager().popup_result, 0);
    // The body survives being drawn again, and Enter still answers.
    draw_current();
    EXPECT_NE(object_with_action(2005), -1);
    input_state.last_character = 13;
    EXPECT_EQ(message_screen_event(-1), -9);
    EXPECT_EQ(screen_manager().popup_result, 3);
}

// A saved game holding only general.dat's version and summary.
std::string write_summary_save(const test_support::TEMP_FOLDER& folder, const char* name, std::int32_t version,
                               const SAVE_FILE_SUMMARY& summary)
{
    // The member starts with the four version bytes, followed at offset 4 by the summary exactly
    // as it lies in memory.
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &version, 4);
    bytes.append(reinterpret_cast<const char*>(&summary), sizeof summary);
    const std::string path = folder.file(name);
    // EXPECT is used because the ASSERT macros return without a value, which a function returning
    // a string does not allow.
    EXPECT_EQ(save_into_archive(path, [&](ZIP_ARCHIVE& a) { return write_saved_game_member(a, general_data_member, bytes.data(), bytes.size(), "test"); }), 1);
    return path;
}

TEST_F(MESSAGE_SCREENS, the_summary_shows_a_saved_game_and_survives_a_damaged_one)
{
    test_support::TEMP_FOLDER saves;
    // Zeroed, so texts not set below are empty; the empty background nations are what leaves out
    // that row.
    SAVE_FILE_SUMMARY summary{};
    std::strcpy(summary.foreground_nations, "England, Scotland");
    std::strcpy(summary.version, "1.00");
    std::strcpy(summary.slots[15].name, "Alex Example");
    std::strcpy(summary.slots[15].club_and_nation, "Rovers");
    DATE today;
    today.set_dmy(17, 7, 2001);
    summary.today = today;
    // 86400 + 46800 = 133200 seconds, one day and 13 hours, which picks the rating looked up
    // below.
    summary.playing_time_seconds = 86400 + 13 * 3600;
    summary.save_time = 1'000'000'000;
    const std::string good = write_summary_save(saves, "good.sav", -254023, summary);
    ASSERT_EQ(open_save_file_summary_screen(good.c_str()), 1);
    draw_current();
    EXPECT_NE(object_with_text("That smell is your dinner burning"), -1);
    EXPECT_NE(object_with_text("Alex Example (Rovers)"), -1);
    EXPECT_EQ(object_with_text("Background Leagues"), -1) << "no background nations, no row";
    EXPECT_NE(object_with_text("Foreground Leagues"), -1);
    EXPECT_EQ(at(125, 300), rgb_to_pixel(0, 56, 0)) << "the panel";
    keep_png("save_game_summary.png");
    EXPECT_EQ(save_file_summary_event(object_with_action(1)), -9);

    // Every text filled to its end, a time that cannot be a time and a date out of range.
    SAVE_FILE_SUMMARY damaged;
    // No text keeps a terminating zero, so the screen must stop at the end of each array by
    // itself.
    std::memset(&damaged, 'x', sizeof damaged);
    damaged.save_time = -5;
    damaged.playing_time_seconds = -1;
    const std::string bad = write_summary_save(saves, "bad.sav", -254023, damaged);
    open_base();
    ASSERT_EQ(open_save_file_summary_screen(bad.c_str()), 1);
    draw_current();
    const std::int16_t last_saved = object_with_text("Last Saved");
    ASSERT_NE(last_saved, -1);
    // The value is the object added straight after its label. The ASSERT above matters: a label
    // index of -1 would make this read object 0.
    EXPECT_STREQ(page().object(last_saved + 1).text, "?");
    EXPECT_NE(object_with_text("Background Leagues"), -1);
}

TEST_F(MESSAGE_SCREENS, the_addictedness_rating_follows_whole_days_and_hours)
{
    EXPECT_STREQ(addictedness_rating(86400 + 13 * 3600), "That smell is your dinner burning");
    // One hour less than the line above falls into a lower rating, so the limit lies between 12
    // and 13 hours of the second day.
    EXPECT_STREQ(addictedness_rating(86400 + 12 * 3600), "Mildly addicted");
    EXPECT_STREQ(addictedness_rating(2 * 86400), "Remember to wash");
    EXPECT_STREQ(addictedness_rating(10 * 86400), "When the fire alarm goes off you are meant to leave the building!");
    EXPECT_EQ(format_save_time(-1), "?");
    EXPECT_NE(format_save_time(1'000'000'000), "?");
}

// A page holding only the shell's text panel (the take-control question's).
const char* panel_text = "";
// A draw function takes no arguments, so the text reaches it through panel_text, which must be set
// before the screen is drawn.
void draw_text_panel() { add_text_area(110, 145, 780, 535, panel_text); }

TEST_F(MESSAGE_SCREENS, a_one_line_question_stands_in_the_middle_of_its_panel_and_a_longer_text_reads_from_the_top)
{
    const struct {
        const char* text;
        // The panel runs from y 145 to 535 with its middle at 340, so a single centred line starts
        // its ink a little above that, while a longer text starts near the top edge.
        int first_row_from, first_row_to;  // where the first row of ink may lie
    } cases[] = {
        {"Take control of Sheffield Wednesday ?", 320, 345},
        {"A longer text of several sentences. It runs over more than one line of the panel, so that a person reads "
         "it from the top as a page of a book. Its lines follow each other down the panel.",
         150, 170},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        panel_text = c.text;
        screen_manager().open_screen(draw_text_panel, message_base_event, 1);
        draw_current();
        const platform::FRAME_BUFFER& frame = platform::back_buffer();
        const auto pixel = [&](int x, int y) { return frame.pixels[static_cast<std::size_t>(y) * frame.pitch + x]; };
        // Taken just inside the left edge, clear of the text, as the background colour that ink is
        // told apart from.
        const std::uint16_t panel = pixel(112, 340);
        int first = -1;
        // The scan stays inside the panel's edges so its border is not mistaken for ink. The break
        // leaves the inner loop and the test on first ends the outer one; without any ink first
        // stays -1 and fails the lower bound.
        for (int y = 150; y < 530 && first < 0; ++y)
            for (int x = 120; x < 770; ++x)
                if (pixel(x, y) != panel) {
                    first = y;
                    break;
                }
        EXPECT_GE(first, c.first_row_from);
        EXPECT_LE(first, c.first_row_to);
        open_base();
    }
}

}  // namespace
