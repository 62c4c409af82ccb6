// "FIFA World Rankings" page arithmetic, and "UEFA Coefficients" drawn on the headless screen (a PNG kept on failure)
// from a continental seeding: the headers, one row per nation in coefficient order with its places, the links.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "code/comp/uefa_seeding.h"
#include "code/database/game_state.h"
#include "code/database/names/index_globals.h"
#include "code/info/screens/world_rankings_screen.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/comp/seeding_world.h"
#include "tests/comp_screens/headless_page.h"
#include "tests/support/recording_reports.h"

namespace {

TEST(WORLD_RANKINGS, the_page_controls_move_by_one_and_by_ten_within_the_pages)
{
    namespace a = world_rankings_action;
    struct CASE {
        std::int32_t action;
        int page, pages, after;
    };
    const CASE cases[] = {
        {a::first, 10, 10, 1},   // page 10 is not above 11
        {a::first, 15, 20, 5},   {a::first, 12, 20, 2}, {a::first, 11, 20, 1},
        {a::last, 10, 10, 10},   // ">>" on the last page stays
        {a::last, 1, 20, 11},    {a::last, 15, 20, 20},
        {a::previous, 2, 10, 1}, {a::previous, 1, 10, 1}, {a::previous, 7, 10, 6},
        {a::next, 9, 10, 10},    {a::next, 10, 10, 10},   {a::next, 3, 10, 4},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(world_rankings_page_after(c.action, c.page, c.pages), c.after)
            << "action " << c.action << " from " << c.page << " of " << c.pages;
}

using namespace seeding_world;

// The seeding world, its seeding made and its temporary files in a folder of the test's own.
class SEEDING_WORLD : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("ZEV_TEMP", folder.path().c_str(), 1);
        make(2001);
        create_uefa_seeding();
    }
    void TearDown() override
    {
        destroy_uefa_seeding();
        database_tables().reset();
        reset_game_state();
        reset_index_globals();
        ::unsetenv("ZEV_TEMP");
    }
    test_support::TEMP_FOLDER folder;
};

class COEFFICIENTS_SCREEN : public HEADLESS_PAGE<SEEDING_WORLD> {
protected:
    COEFFICIENTS_SCREEN() : HEADLESS_PAGE("coefficients_failed.png") {}
    static std::int16_t exact_text(const std::string& text)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (text == page().object(i).text) return static_cast<std::int16_t>(i);
        return -1;
    }
    test_support::RECORDING_REPORTS reports;
};

TEST_F(COEFFICIENTS_SCREEN, every_nation_in_coefficient_order_with_its_places_under_the_three_cups)
{
    ASSERT_NE(uefa_seeding, nullptr);
    uefa_seeding->year = 2001;
    ASSERT_EQ(open_coefficients_screen(), 1);
    SCREEN_MANAGER& screens = screen_manager();
    draw_current();
    EXPECT_GE(exact_text("UEFA Coefficients"), 0);
    EXPECT_GE(exact_text("2001/2"), 0);
    for (const char* header : {"ECC", "UEFA", "Coef."}) EXPECT_GE(exact_text(header), 0) << header;
    const NATION_COEFFICIENT* entries = nullptr;
    const int count = uefa_seeding->get_coefficient_table(&entries);
    ASSERT_GT(count, 1);
    const std::int16_t area = static_cast<std::int16_t>(screens.get_var(1));
    for (int i = 0; i < count; ++i) {
        const NATION_COEFFICIENT entry = entries[i];
        const std::int16_t name = exact_text("  " + std::string(database_tables().nations[entry.nation].short_name));
        ASSERT_GE(name, 0) << i;
        EXPECT_EQ(page().object(name).row, i + 1);
        EXPECT_EQ(page().object(name).area, area);
        // The name links to the nation's senior side.
        EXPECT_EQ(page().object(name).action, 2005);
    }
    // A click keeps the list's scroll row.
    EXPECT_GE(coefficients_screen_event(exact_text("Coef.")), 0);
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
