// "Game Credits" and "Web Sites" drawn on the headless screen (a PNG kept when a test fails): the View list and the pages it
// leads to, the kept top row, and the web sites read from fancluburls.txt of the data folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/display/bitmap_font.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "base/langlib.h"
#include "code/credits/credits_content.h"
#include "code/credits/screens/credits_screens.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/comp_screens/headless_page.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace {

class CREDITS_SCREENS : public HEADLESS_PAGE<::testing::Test> {
protected:
    CREDITS_SCREENS() : HEADLESS_PAGE("credits_failed.png") {}
    // The objects whose text is exactly the text.
    static std::vector<std::int16_t> objects_with(const std::string& text)
    {
        std::vector<std::int16_t> found;
        for (int i = 0; i < page().object_count; ++i)
            if (text == page().object(i).text) found.push_back(static_cast<std::int16_t>(i));
        return found;
    }
    // The View list's entry of the heading (a menu item: its text set in by five blanks), or -1.
    static std::int16_t view_entry(const std::string& heading)
    {
        const std::vector<std::int16_t> found = objects_with("     " + heading);
        return found.empty() ? -1 : found.front();
    }
    // The row of the heading in the credits list, or -1 when the page shown does not build it.
    static std::int32_t heading_row(const std::string& heading)
    {
        const auto list = static_cast<std::int16_t>(screen_manager().get_var(1));
        for (const std::int16_t i : objects_with(heading))
            if (page().object(i).area == list) return page().object(i).row;
        return -1;
    }
};

// The page row of each section's heading on its page, from the content (in the language the screen runs in).
std::vector<int> heading_page_rows()
{
    std::vector<int> rows;
    int page = 0, row = 0;
    for (const credits::SECTION& s : credits::sections()) {
        if (s.page != page) page = s.page, row = 0;
        rows.push_back(row + (s.blank_first ? 1 : 0));
        row += credits::section_rows(s, get_language());
    }
    return rows;
}

TEST_F(CREDITS_SCREENS, opening_shows_page_0_with_the_first_section_ticked_and_view_entries_of_both_pages)
{
    ASSERT_EQ(open_game_credits_screen(), 1);
    draw_current();
    const auto sections = credits::sections();
    const std::vector<int> rows = heading_page_rows();
    EXPECT_EQ(page().object(view_entry(sections[0].heading)).type, 0x2002) << "the first section's entry is ticked";
    EXPECT_EQ(heading_row(sections[0].heading), 0);
    for (std::size_t i = 1; i < sections.size(); ++i) {
        const std::int16_t entry = view_entry(sections[i].heading);
        if (!sections[i].in_view_list) {
            EXPECT_EQ(entry, -1) << sections[i].heading;
            continue;
        }
        ASSERT_NE(entry, -1) << sections[i].heading;
        EXPECT_EQ(page().object(entry).type, 2);
        EXPECT_EQ(page().object(entry).action, credits_view_action);
        EXPECT_EQ(page().object(entry).parameter, sections[i].page * 65536 + rows[i]) << sections[i].heading;
        // Only the rows of the page shown are built; on page 0 its headings sit at their page rows.
        EXPECT_EQ(heading_row(sections[i].heading), sections[i].page == 0 ? rows[i] : -1) << sections[i].heading;
    }
}

TEST_F(CREDITS_SCREENS, a_view_entry_of_the_other_page_redraws_that_page_at_its_heading_and_back)
{
    ASSERT_EQ(open_game_credits_screen(), 1);
    draw_current();
    const auto sections = credits::sections();
    const std::vector<int> rows = heading_page_rows();
    const char* thanks = sections[9].heading;  // page 1
    ASSERT_EQ(process_game_credits_event(view_entry(thanks)), event_result::rebuild);
    EXPECT_EQ(screen_manager().get_var(2), 1);
    EXPECT_EQ(screen_manager().get_var(0), rows[9]);
    draw_current();
    EXPECT_EQ(heading_row(thanks), rows[9]);
    EXPECT_EQ(heading_row(sections[0].heading), -1) << "page 0's rows are counted, not built";
    EXPECT_NE(heading_row(sections[10].heading), -1) << "the last section follows on page 1";
    // The entry of the section now at the top is ticked; the entries still lead to their rows.
    EXPECT_EQ(page().object(view_entry(thanks)).type, 0x2002);
    const std::int16_t publisher = view_entry(sections[4].heading);
    EXPECT_EQ(page().object(publisher).parameter, rows[4]);
    ASSERT_EQ(process_game_credits_event(publisher), event_result::rebuild);
    EXPECT_EQ(screen_manager().get_var(2), 0);
    draw_current();
    EXPECT_EQ(heading_row(sections[4].heading), rows[4]);
}

TEST_F(CREDITS_SCREENS, web_sites_list_the_unofficial_sites_of_the_data_folder)
{
    test_support::TEMP_FOLDER folder;
    std::FILE* f = std::fopen(folder.file("fancluburls.txt").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("Supporters: http://example.org/fans The fans' own pages\r\nHTTP://example.net/club\n", f);
    std::fclose(f);
    const char* old = std::getenv("ZEV_DATA");
    const std::string kept = old ? old : "";
    ::setenv("ZEV_DATA", folder.path().c_str(), 1);
    ASSERT_EQ(open_web_sites_screen(), 1);
    draw_current();
    if (old) ::setenv("ZEV_DATA", kept.c_str(), 1);
    else ::unsetenv("ZEV_DATA");
    EXPECT_FALSE(objects_with("Unofficial Sites").empty());
    ASSERT_EQ(objects_with("example.org/fans").size(), 1u);
    ASSERT_EQ(objects_with("The fans' own pages").size(), 1u);
    ASSERT_EQ(objects_with("example.net/club").size(), 1u);
    EXPECT_EQ(page().object(objects_with("example.org/fans")[0]).row, page().object(objects_with("The fans' own pages")[0]).row);
    // No row carries an action: a click keeps the list's top row and starts nothing.
    EXPECT_EQ(page().object(objects_with("example.org/fans")[0]).action, 0);

    // Without the file the unofficial part is left out.
    screen_manager().reset();
    ::setenv("ZEV_DATA", (folder.path() / "none").c_str(), 1);
    ASSERT_EQ(open_web_sites_screen(), 1);
    draw_current();
    if (old) ::setenv("ZEV_DATA", kept.c_str(), 1);
    else ::unsetenv("ZEV_DATA");
    EXPECT_TRUE(objects_with("Unofficial Sites").empty());
}

}  // namespace
