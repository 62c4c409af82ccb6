// The history pop-up and browser drawn on the headless screen over a history folder of their own: the title,
// the section drop-down, the picture on show (a missing one gives the default), the picture following the
// scrolled text, an unreadable file, and the browser's tabs, rows and entries.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "base/display/screen_manager.h"
#include "base/os.h"
#include "code/award/history/history_text.h"
#include "code/award/screens/history_screens.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "tests/comp_screens/headless_page.h"
#include "tests/support/test_world.h"

namespace {

class HISTORY_SCREENS : public HEADLESS_PAGE<::testing::Test> {
protected:
    HISTORY_SCREENS() : HEADLESS_PAGE("history_screens_failed.png") {}
    void SetUp() override
    {
        test_support::make_test_world();
        HEADLESS_PAGE::SetUp();
        set_folder_override("ZEV_HISTORY", folder.path().string().c_str());
    }
    void TearDown() override
    {
        set_folder_override("ZEV_HISTORY", nullptr);
        game_state().language = LANGUAGE_ENGLISH;
        HEADLESS_PAGE::TearDown();
    }
    void write(const std::string& name, const std::string& text)
    {
        std::ofstream((folder.path() / name).string(), std::ios::binary) << text;
    }
    std::string in_folder(const char* name) const { return (folder.path() / name).string(); }
    // The text of the page's picture object.
    static std::string shown_picture()
    {
        for (int i = 0; i < page().object_count; ++i)
            if (page().object(i).type & guio_type::picture) return page().object(i).text;
        return {};
    }
    static std::int32_t event(std::int16_t object) { return screen_manager().player().current->event(object); }
    // The text scrolled to a top row, as the user's scroll bar leaves it.
    static void scroll_to(int row)
    {
        screen_manager().set_var(6, row);
        draw_current();
    }

    test_support::TEMP_FOLDER folder;
};

// Two sections; the first has four paragraphs long enough to scroll, the last two with a missing picture.
std::string long_history()
{
    std::string words;
    for (int k = 0; k < 60; ++k) words += "word" + std::to_string(k) + " ";
    return "{cat: NATION}{title: Testland}\n{section: Early}{pic: first.hsr}\n" + words + "\n\n{pic: second.hsr}\n" + words +
           "\n\n{pic: missing.hsr}\n" + words + "\n\n" + words +
           "\n\n{section: Later}\nA short text.\n";
}

TEST_F(HISTORY_SCREENS, the_pop_up_shows_title_sections_picture_and_ok)
{
    write("Testland.his", long_history());
    write("first.hsr", "x");
    write("second.hsr", "x");
    ASSERT_EQ(create_history_screen("Testland"), 1);
    draw_current();
    EXPECT_GE(object_with_text("Testland"), 0);
    EXPECT_GE(object_with_text("Early"), 0) << "the current section's heading";
    EXPECT_GE(object_with_action(history_action::ok), 0);
    EXPECT_EQ(shown_picture(), in_folder("first.hsr"));
    // The drop-down lists both sections; choosing the second shows it with the default picture.
    const std::int16_t later = object_with_text(" Later");
    ASSERT_GE(later, 0);
    EXPECT_EQ(event(later), event_result::rebuild);
    draw_current();
    EXPECT_GE(object_with_text("A short text."), 0);
    EXPECT_EQ(shown_picture(), in_folder(default_history_picture));
    EXPECT_EQ(event(object_with_action(history_action::ok)), event_result::close_popup);
}

TEST_F(HISTORY_SCREENS, the_picture_follows_the_row_seven_below_the_top)
{
    write("Testland.his", long_history());
    write("first.hsr", "x");
    write("second.hsr", "x");
    ASSERT_EQ(create_history_screen("Testland"), 1);
    draw_current();
    // Find a top row whose row seven below lies in the second paragraph: the picture changes once.
    int top = 0;
    for (; top < 200; ++top) {
        scroll_to(top);
        if (event(-1) == event_result::rebuild) break;
    }
    ASSERT_LT(top, 200);
    draw_current();
    EXPECT_EQ(shown_picture(), in_folder("second.hsr"));
    EXPECT_EQ(event(-1), 0) << "the same row again changes nothing";
    // Further down, the third paragraph's picture is missing: the default stands in.
    for (++top; top < 400; ++top) {
        scroll_to(top);
        if (event(-1) == event_result::rebuild) break;
    }
    draw_current();
    EXPECT_EQ(shown_picture(), in_folder(default_history_picture));
}

TEST_F(HISTORY_SCREENS, a_single_section_has_no_drop_down_and_an_unreadable_file_closes)
{
    write("One.his", "{title: One}{section: Only}\nText.\n");
    ASSERT_EQ(create_history_screen("One"), 1);
    draw_current();
    EXPECT_GE(object_with_text("One"), 0);
    EXPECT_LT(object_with_text(" Only"), 0);
    EXPECT_GE(object_with_text("Text."), 0);
    EXPECT_EQ(shown_picture(), in_folder(default_history_picture));
    screen_manager().reset();

    test_support::RECORDING_REPORTS reports;
    ASSERT_EQ(create_history_screen("Nobody"), 1);
    draw_current();
    EXPECT_EQ(page().object_count, 0);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(event(-1), event_result::close_popup);
}

TEST_F(HISTORY_SCREENS, the_browser_lists_a_category_by_title_and_opens_an_entry)
{
    write("Zed.his", "{cat: NATION}{title: Alpha Land}{section: x}\nText.\n");
    write("Abe.his", "{cat: NATION}{title: Beta Land}");
    write("Cup.his", "{cat: COMP}{title: The Cup}");
    ASSERT_EQ(create_history_browser_screen(history_category::nation), 1);
    draw_current();
    const std::int16_t first = object_with_text("  Alpha Land"), second = object_with_text("  Beta Land");
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_LT(page().object(first).row, page().object(second).row);
    EXPECT_LT(object_with_text("The Cup"), 0);
    // The Competitions tab.
    std::int16_t tab = -1;
    for (int i = 0; i < page().object_count; ++i)
        if (page().object(i).action == history_action::tab && page().object(i).parameter == history_category::comp) tab = static_cast<std::int16_t>(i);
    ASSERT_GE(tab, 0);
    EXPECT_EQ(event(tab), event_result::rebuild);
    draw_current();
    EXPECT_GE(object_with_text("  The Cup"), 0);
    EXPECT_LT(object_with_text("Alpha Land"), 0);
    // An entry opens its pop-up over the browser.
    EXPECT_EQ(event(object_with_text("  The Cup")), event_result::rebuild);
    EXPECT_EQ(screen_manager().is_popup(), 1);
    draw_current();
    EXPECT_GE(object_with_text("The Cup"), 0);
}

TEST_F(HISTORY_SCREENS, histories_are_offered_only_in_english)
{
    const CLUB& club = database_tables().clubs[3];
    write(club_history_subject(club) + ".his", "{cat: CLUB}{title: T}");
    EXPECT_EQ(club_history_offered(&club), 1);
    game_state().language = static_cast<LANGUAGE_ID>(2);
    EXPECT_EQ(club_history_offered(&club), 0);
    EXPECT_EQ(club_history_offered(nullptr), 0);
}

}  // namespace
