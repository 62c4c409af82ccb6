/*
 * Checks the scouting search screen in two ways. The first tests call the screen's rule functions
 * directly with fixed numbers, without any display. The later ones open the real screen on an 800
 * by 600 headless display, draw it, find a control by its action number and pass that object's
 * index to the page's event handler. What they watch most is the edit session held by the scout
 * manager: it must exist while the screen is open and be gone once the screen is left. The last
 * test swaps in its own folder and file selector services.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "code/scouting/screens/search_screen_parts.h"
#include "code/scouting/screens/search_screens.h"
#include "code/scouting/screens/search_table.h"
#include "code/scouting/search_edit_session.h"
#include "code/services/screen_shell.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/scouting/scouting_fixture.h"

using namespace scouting_test;

namespace {

TEST(SearchScreenRules, ViewChoicesReplaceTheirOwnGroup)
{
    struct CASE {
        std::int32_t before, bit, after;
    };
    // The results show two independent groups: 0x1, 0x2 and 0x2000 replace one another, as do
    // 0x80, 0x100 and 0x1000. So 0x2080 with 0x100 gives 0x2100: 0x80 goes and 0x2000 stays. A
    // choice of two bits (0x3) or of a bit in neither group (0x4000) leaves the view as it was.
    const CASE cases[] = {
        {0x81, 0x2, 0x82},        {0x82, 0x2000, 0x2080}, {0x2080, 0x100, 0x2100},
        {0x1001, 0x80, 0x81},     {0x81, 0x3, 0x81},      {0x81, 0x4000, 0x81},
    };
    for (const CASE& c : cases) {
        SEARCH_VIEW_SETTINGS view;
        view.view_bits = c.before;
        search_screen::apply_view_choice(view, c.bit);
        // The unary plus passes a plain value, so the macro does not bind a reference to the field
        // itself.
        EXPECT_EQ(+view.view_bits, c.after) << std::hex << c.before << " " << c.bit;
    }
}

TEST(SearchScreenRules, HeadingClicksSortReverseAndRestore)
{
    using namespace search_screen;
    SEARCH_VIEW_SETTINGS view;
    view.sort_bits = 0x8;
    // The first click moves the sort from 0x8 to 0x4 in normal order, the second reverses the same
    // column and the third restores it.
    for (const int expected : {0, 1, 0}) {
        apply_sort_choice(view, act::sort, 0x4);
        EXPECT_EQ(+view.sort_bits, 0x4);
        EXPECT_EQ(+view.reverse_order, expected);
    }
    apply_sort_choice(view, act::sort, 0x6);  // not a single bit: nothing
    EXPECT_EQ(+view.sort_bits, 0x4);
    // A statistic after a column of bit 29 keeps bit 29; a second click on the same statistic reverses.
    view.sort_bits = 0x20000000;
    apply_sort_choice(view, act::sort_statistic, 5);
    EXPECT_EQ(+view.sort_bits, 0x20000000 | 0x400);
    EXPECT_EQ(+view.reverse_order, 0);
    apply_sort_choice(view, act::sort_statistic, 5);
    EXPECT_EQ(+view.reverse_order, 1);
    // The sort bits are the same 0x400 for statistics 5 and 6, so the statistic's number must also
    // be compared to tell a new column from a second click.
    apply_sort_choice(view, act::sort_statistic, 6);
    EXPECT_EQ(+view.reverse_order, 0) << "another statistic sorts in its normal order";
    // The attribute's 0x800 takes the place of the statistic's 0x400, while bit 29 stays.
    apply_sort_choice(view, act::sort_attribute, 21);
    EXPECT_EQ(+view.sort_bits, 0x20000000 | 0x800);
    EXPECT_EQ(+view.sort_attribute, 21);
}

TEST(SearchScreenRules, PagesAndRows)
{
    using namespace search_screen;
    EXPECT_EQ(page_after(act::forward_one, 5, 5), 5) << "next on the last page";
    // Page numbers are held between 1 and the last page: 4 - 10 becomes 1, and 4 + 10 becomes 9.
    EXPECT_EQ(page_after(act::back_ten, 4, 9), 1);
    EXPECT_EQ(page_after(act::forward_ten, 4, 9), 9);
    EXPECT_EQ(page_after(act::back_one, 1, 9), 1);
    const int rows = search_table_rows(150, 500, 20);
    EXPECT_EQ(rows, 11);
    // One of the 11 rows holds no entry, so a page takes 10 entries and an eleventh starts page 2.
    EXPECT_EQ(search_table_pages(rows - 1, rows), 1) << "exactly a page";
    EXPECT_EQ(search_table_pages(rows, rows), 2);
    EXPECT_EQ(search_table_entry(25, rows, 1, 0, 0), 0);
    EXPECT_EQ(search_table_entry(25, rows, 1, 0, 1), 24) << "reversed: the last entry first";
    // Rows count from 0 and pages from 1: (3 - 1) * 10 + 4 = 24, the last of 25 entries. The next
    // row is past the end and gives -1.
    EXPECT_EQ(search_table_entry(25, rows, 3, 4, 0), 24);
    EXPECT_EQ(search_table_entry(25, rows, 3, 5, 0), -1);
}

TEST(SearchScreenRules, FilterBitsAndCountLines)
{
    EXPECT_EQ(get_filter_bit_index(0x1, 0), 0);
    EXPECT_EQ(get_filter_bit_index(0, 0x80000000u), 63);
    // The arguments are the low and the high 32 bits. Index 64 stands for this one mask of several
    // bits; other masks without exactly one bit, such as 0x3 or 0, give 255.
    EXPECT_EQ(get_filter_bit_index(0x80000000u, 3), 64);
    EXPECT_EQ(get_filter_bit_index(0x3, 0), 255);
    EXPECT_EQ(get_filter_bit_index(0, 0), 255);
    // Each index must survive the trip to a mask and back, the special index 64 included.
    for (int index = 0; index <= 64; ++index) {
        const std::uint64_t mask = get_filter_bit_mask(index);
        EXPECT_EQ(get_filter_bit_index(static_cast<std::uint32_t>(mask), static_cast<std::uint32_t>(mask >> 32)), index);
    }
    EXPECT_EQ(get_filter_bit_mask(65), 0u);
    struct CASE {
        int kind, listed, total;
        const char* text;
    };
    // Kind 3 is worded as staff and the other kinds here as players. The bracket shows total minus
    // listed, as in 5 - 1 = 4, and is left out when nothing was filtered.
    const CASE cases[] = {
        {2, 0, 5, "No players found (5 filtered out)"}, {3, 1, 5, "1 staff found (4 filtered out)"},
        {2, 3, 5, "3 players found (2 filtered out)"},  {3, 0, 0, "No staff found"},
        {1, 1, 1, "1 player found"},                    {4, 7, 7, "7 players found"},
    };
    for (const CASE& c : cases) {
        char text[200];
        search_count_line(c.kind, c.listed, c.total, text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
}

// The screen itself on the scouting world: opened and left every way, its session always gone afterwards.
class SearchScreen : public SCOUTING_GAME_TEST {
protected:
    // The headless backend is forced before the graphics mode is set, so that no real window is
    // asked for.
    void SetUp() override
    {
        SCOUTING_GAME_TEST::SetUp();
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        reset_input_state();
        set_font_folder(TACTIVO_GAME_DATA);
        ASSERT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo"), 1);
        screen_manager().reset();
    }
    // The screens are reset while the graphics are still open, and the base fixture's world goes
    // last.
    void TearDown() override
    {
        screen_manager().reset();
        close_graphics();
        set_font_folder("");
        reset_input_state();
        SCOUTING_GAME_TEST::TearDown();
    }
    static DISPLAY& page() { return screen_manager().local_display(); }
    static void draw_current()
    {
        ::SCREEN_MANAGER& screens = screen_manager();
        page().clear(1);
        if (screens.player().current) screens.player().current->draw();
    }
    static std::int16_t object_with_action(std::int32_t action)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (page().object(i).action == action) return static_cast<std::int16_t>(i);
        return -1;
    }
    static bool page_has(const char* text)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (std::strcmp(page().object(i).text, text) == 0) return true;
        return false;
    }
    // Draws first, because object indexes belong to the page as last drawn. The check is an EXPECT
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    EVENT_RESULT click(std::int32_t action)
    {
        draw_current();
        const std::int16_t object = object_with_action(action);
        EXPECT_GE(object, 0) << "no control of action " << action;
        return screen_manager().player().current->event(object);
    }
};

TEST_F(SearchScreen, OpenedAndLeftEveryWayLeavesNoSession)
{
    manager->add_to_short_list(&staff(first_player + 1), nullptr);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        // Rounds divisible by 3 pass -1 and the others their last digit, so round 4 opens slot 4
        // and round 10 slot 0.
        ASSERT_EQ(open_search_screen(round % 3 == 0 ? -1 : round % 10), 1);
        ASSERT_NE(manager->get_edit_session(nullptr), nullptr);
        EXPECT_EQ(open_search_screen(-1), 0) << "one search screen at a time";
        draw_current();
        // Cases 0 and 1 leave through the page's own buttons; the other two end the session from
        // outside, without any event on the page.
        switch (round % 4) {
        case 0: EXPECT_EQ(click(search_screen::act::ok), event_result::close_popup); break;
        case 1: EXPECT_EQ(click(search_screen::act::cancel), event_result::close_popup); break;
        case 2: finish_search_screen(); break;
        default: manager->clear_human_searches(nullptr); break;  // he left his club
        }
        EXPECT_EQ(manager->get_edit_session(nullptr), nullptr);
        screen_manager().reset();
    }
    // The game ends with the screen open: the scout manager takes the session with it.
    ASSERT_EQ(open_search_screen(1), 1);
    destroy_scout_manager();
    draw_current();
    manager = create_scout_manager(nullptr, 0);
    // The count covers the whole test, so it also shows that the 200 rounds reported nothing.
    EXPECT_EQ(reports.error_count(), 1u) << "the page without a session reports once";
}

TEST_F(SearchScreen, CancelAfterChangesAsksAndEndOfTurnKeepsTheEdits)
{
    ASSERT_EQ(open_search_screen(0), 1);
    auto* session = static_cast<SEARCH_EDIT_SESSION*>(manager->get_edit_session(nullptr));
    // The change is made in the session only, which is what turns Cancel from a plain close into a
    // question.
    session->add_to_short_list(&staff(first_player + 2));
    EXPECT_EQ(click(search_screen::act::cancel), event_result::new_screen) << "a question";
    EXPECT_NE(manager->get_edit_session(nullptr), nullptr);
    // Finishing without an answer to the question stores the edits, so the person is then found in
    // the manager's own search 0.
    finish_search_screen();
    EXPECT_EQ(manager->get_search(0, nullptr)->contains_person(&staff(first_player + 2)), 1);
    EXPECT_EQ(manager->get_edit_session(nullptr), nullptr);
}

TEST_F(SearchScreen, ScoutSlotsAndDeleteMode)
{
    // Slot 9 has no scout: "No Scout Available"; slot 0 is the short list with a person to delete.
    manager->update_opposition_searches(nullptr);
    manager->add_to_short_list(&staff(first_player + 1), nullptr);
    ASSERT_EQ(open_search_screen(9), 1);
    draw_current();
    EXPECT_TRUE(page_has("No Scout Available"));
    EXPECT_EQ(object_with_action(search_screen::act::recall), -1);
    auto* session = static_cast<SEARCH_EDIT_SESSION*>(manager->get_edit_session(nullptr));
    // The slot is changed on the session directly; the click below redraws the page before it
    // looks for the control.
    session->set_current_slot(0);
    EXPECT_EQ(click(search_screen::act::delete_mode), event_result::rebuild);
    draw_current();
    EXPECT_GE(object_with_action(search_screen::act::pick), 0) << "a pick button on the row";
    EXPECT_GE(object_with_action(search_screen::act::delete_cover), 0);
    // A click elsewhere ends the mode and deletes nothing.
    EXPECT_EQ(screen_manager().player().current->event(object_with_action(search_screen::act::delete_cover)), event_result::rebuild);
    EXPECT_EQ(session->short_list_contains(&staff(first_player + 1)), 1);
    draw_current();
    EXPECT_EQ(object_with_action(search_screen::act::pick), -1);
    finish_search_screen();
}

}  // namespace

namespace {

// The manager's search folder, and a file selector that writes the folder in use back as the real one may.
struct FOLDERS : scouting_test::SCREEN_MANAGER {
    std::string folder;
    const char* get_folder(int, const STAFF&) const override { return folder.c_str(); }
};
struct SELECTOR : SCREEN_SHELL_SERVICES {
    // Mutable because the service methods overridden here are const.
    mutable int opened = 0, notices = 0;
    mutable std::string given;
    int create_message_screen(const char*, const char*, const char*, std::int32_t, std::int16_t, std::int16_t,
                              std::int32_t) const override
    {
        ++notices;
        return 1;
    }
    int create_file_selector_screen(const char*, const char*, std::int32_t, char* folder, const char*, const char*,
                                    int (*)(const char*), std::int16_t, std::int16_t, std::int32_t) const override
    {
        ++opened;
        // Copied before the buffer is overwritten, so the test sees what the screen passed in.
        given = folder;
        // Fills 259 characters plus the terminator, so the caller's buffer must hold at least 260
        // bytes.
        std::memset(folder, 'x', 259);  // a folder typed into the selector, as long as it may be
        folder[259] = 0;
        return 1;
    }
};

TEST_F(SearchScreen, TheFileSelectorGetsTheWholeFolderOrNothing)
{
    FOLDERS folders;
    folders.at_screen = &human();
    SELECTOR selector;
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> at_screen{&folders};
    SCOPED_SERVICE<SCREEN_SHELL_SERVICES> shell{&selector};
    ASSERT_EQ(open_search_screen(1), 1);
    const struct {
        // A folder of 259 characters is the longest that fits 260 bytes with its terminator; from
        // 260 on a notice must appear and no selector.
        std::size_t length;
        bool opens;
    } cases[] = {{12, true}, {259, true}, {260, false}, {600, false}};
    for (const auto& c : cases) {
        // "/saves/" is 7 characters long, so the path has exactly the case's length; a length
        // below 7 would wrap around.
        folders.folder = "/saves/" + std::string(c.length - 7, 'f');
        // Both counters run on across the cases, so each case compares against their values before
        // its click.
        const int opened = selector.opened, notices = selector.notices;
        click(search_screen::act::save_as);
        EXPECT_EQ(selector.opened - opened, c.opens ? 1 : 0) << c.length;
        EXPECT_EQ(selector.notices - notices, c.opens ? 0 : 1) << c.length << ": a folder cut short would be another";
        if (c.opens) {
            // In the second case this also shows that the x's written back by the first selector
            // are not offered again.
            EXPECT_EQ(selector.given, folders.folder);
        }
    }
    finish_search_screen();
}

}  // namespace
