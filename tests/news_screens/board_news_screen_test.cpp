// The boards' news on the news screen, drawn headless and kept as PNGs: the monthly confidence update (6002)
// of a club in each financial state, and the season's aims (6001) and the association's expectations (6014).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "base/comp_text.h"
#include "base/display/bitmap_font.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/manager/manager_manager.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/news/screens/news_screen.h"
#include "code/services/finance.h"
#include "code/services/service_slot.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace {

// The club's finances are in the state the case sets.
struct FINANCES : FINANCE_SERVICES {
    // The test writes this before it draws, so one fixture can serve several financial states in a
    // row.
    int state = 0;
    // The club argument is ignored, so any club gets the same answer: the chosen state, a crisis
    // value of zero and a true result.
    bool get_financial_state(const CLUB&, int* f, int* crisis) const override
    {
        *f = state;
        *crisis = 0;
        return true;
    }
};

constexpr std::int32_t club_id = 3;

class BOARD_NEWS_SCREEN : public ::testing::Test {
protected:
    // The world comes first because the steps after it write into its tables and read today's
    // date. A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        test_support::make_test_world();
        test_support::set_text(database_tables().clubs.records[club_id].name, "Holmfield Rovers");
        test_support::set_text(database_tables().nations.records[0].nationality, "English");
        game_state().game_start_date = game_state().today;
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        reset_input_state();
        set_font_folder(TACTIVO_GAME_DATA);
        ASSERT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo"), 1);
        screen_manager().reset();
        // The screen manager is handed this pointer on the next line, so the manager record has to
        // exist by then.
        manager = &test_support::make_human_manager(0, club_id, test_support::world_club_count);
        ASSERT_EQ(screen_manager().add_manager(0, manager), 1);
        screen_manager().set_current_slot(0);
        boards.new_game();
        using BOARD_TEXT = int (MANAGER_MANAGER::*)(const NEWS_ITEM&, int, COMP_TEXT&);
        // News types and their writers are paired as member pointers in one table, so another
        // board text needs just one more row.
        const std::pair<int, BOARD_TEXT> texts[] = {{6001, &MANAGER_MANAGER::get_board_expectations_news_text},
                                                    {6014, &MANAGER_MANAGER::get_fa_expectations_text},
                                                    {6002, &MANAGER_MANAGER::get_confidence_update_text}};
        // The init-capture copies the member pointer, because a C++17 lambda can't capture a
        // structured binding by name. The lambda also holds this, so the registry has to be
        // emptied before the fixture goes.
        for (const auto& [type, write] : texts)
            news_text_registry().register_function(type, [this, write = write](const NEWS_ITEM& item, int mode, COMP_TEXT& text) {
                return (boards.*write)(item, mode, text);
            });
    }
    void TearDown() override
    {
        // The picture of a failed test has to be taken before the screens are reset and graphics
        // are closed.
        if (HasFailure()) platform::save_frame_png((test_support::artefact_folder() / "board_news_screen_failed.png").string());
        screen_manager().reset();
        close_graphics();
        set_font_folder("");
        reset_input_state();
        destroy_news();
        news_text_registry().reset();
        database_tables().reset();
        reset_game_state();
    }
    static DISPLAY& page() { return screen_manager().local_display(); }
    // A news store holding the one item, opened on the news screen and drawn.
    void show(NEWS_ITEM item)
    {
        // Starting from a fresh store keeps the items of earlier calls off the page. An ASSERT
        // that fails in this helper returns from show() but doesn't stop the calling test, which
        // goes on to its own checks.
        destroy_news();
        create_news(nullptr);
        ASSERT_EQ(get_news()->store_item(&item, manager), 1);
        ASSERT_EQ(open_news_screen(manager, 0), 1);
        page().clear(1);
        screen_manager().player().current->draw();
        page().draw();
    }
    // Whether the page shows the text (a line of it, as the screen wraps it).
    static bool shows(const char* text)
    {
        // Objects are searched one at a time for a part of their text, so a phrase the screen
        // breaks over two lines isn't found. Expected phrases must be short enough to stay on one
        // line.
        for (int i = 0; i < page().object_count; ++i)
            if (std::string(page().object(i).text).find(text) != std::string::npos) return true;
        return false;
    }
    void keep(const std::string& name)
    {
        EXPECT_TRUE(platform::save_frame_png((test_support::artefact_folder() / name).string()));
    }

    test_support::RECORDING_REPORTS reports;
    // Declared before the slot that takes its address, so it is built earlier and destroyed later.
    FINANCES finances;
    SCOPED_SERVICE<FINANCE_SERVICES> finance_slot{&finances};
    MANAGER_MANAGER boards;
    STAFF* manager = nullptr;
};

TEST_F(BOARD_NEWS_SCREEN, the_monthly_update_of_a_club_in_each_financial_state)
{
    struct CASE {
        int state;
        std::int16_t confidence;
        const char* name;
        const char* finances;  // the closing sentence's words
    };
    const CASE cases[] = {
        {1, 7000, "secure", "extremely secure"},
        {2, 9600, "rich", "extremely healthy"},
        {-1, 5000, "poor", "could be better"},
        {-2, 3200, "in_debt", "a cause for great concern"},
    };
    for (const CASE& c : cases) {
        // The state and the confidence have to be in place before show() draws, because the item
        // itself carries neither of them.
        finances.state = c.state;
        boards.confidence_at(club_id)->confidence[0] = c.confidence;
        NEWS_ITEM item(6002, 0);
        item.set_field(0, club_id);
        item.set_field(1, 400);
        show(item);
        EXPECT_TRUE(shows("Board Confidence Update")) << c.name;
        EXPECT_TRUE(shows(c.finances)) << c.name;
        keep(std::string("news_board_confidence_") + c.name + ".png");
    }
    // The recorder lives through the whole loop, so an error reported in one case fails the test
    // even if its texts were found.
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(BOARD_NEWS_SCREEN, the_seasons_aims_and_the_associations_expectations)
{
    NEWS_ITEM aims(6001, 0);
    aims.set_field(0, club_id);
    // Two bits share this field, which gives 0x0120.
    aims.set_field(1, 0x0020 | 0x0100);
    show(aims);
    EXPECT_TRUE(shows("Board expecting difficult season"));
    keep("news_board_expectations.png");

    NEWS_ITEM fa(6014, 0);
    // The same number that SetUp passes to make_human_manager as its third argument.
    fa.set_field(0, test_support::world_club_count);
    fa.set_field(1, 0);
    fa.set_field(2, -1);
    show(fa);
    EXPECT_TRUE(shows("Football Association announce expectations"));
    // The word "English" matches the nationality SetUp writes into nation record 0, so the two
    // have to change together.
    EXPECT_TRUE(shows("The English Football Association expect the team to uphold"));
    keep("news_fa_expectations.png");
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
