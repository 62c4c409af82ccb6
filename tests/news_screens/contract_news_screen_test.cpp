// The contract news a human manager reads most, on the news screen, drawn headless and kept as PNGs: a
// contract a year from its end (3005), a player who will leave on a free transfer (3006) and a renewal he
// accepted (3000).
#include <gtest/gtest.h>

#include <string>

#include "base/comp_text.h"
#include "base/display/bitmap_font.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "code/contract/contract_manager.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/news/screens/news_screen.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace {

constexpr std::int32_t club_id = 3;
constexpr std::int32_t player_id = 4;

// Gives the table a single name at index 0, which is the index the player record and
// store_player() use. Calling it for the first, second and common names makes index 0 valid in
// each of those tables.
void name_table(RECORD_TABLE<PERSON_NAME>& table, const char* text)
{
    table.allocate(1, 1);
    test_support::set_text(table.records[0].text, text);
    // The id equals the record's position, so looking the name up by either gives the same record.
    table.records[0].id = 0;
    table.records[0].nation_id = 0;
    table.records[0].weight = 1;
}

class CONTRACT_NEWS_SCREEN : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::make_test_world();
        DATABASE_TABLES& t = database_tables();
        test_support::set_text(t.clubs.records[club_id].name, "Holmfield Rovers");
        test_support::set_text(t.clubs.records[club_id].short_name, "Holmfield");
        name_table(t.first_names, "Lionel");
        name_table(t.second_names, "Marsk");
        name_table(t.common_names, "");
        STAFF& player = t.staff.records[player_id];
        // These are indexes into the name tables, not text: 0 and 0 lead to "Lionel" and "Marsk".
        // The -1 in common_name points at no record, so the full name is what the page should
        // show.
        player.first_name = 0;
        player.second_name = 0;
        player.common_name = -1;
        player.club = club_id;
        game_state().game_start_date = game_state().today;
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        reset_input_state();
        set_font_folder(TACTIVO_GAME_DATA);
        ASSERT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo"), 1);
        screen_manager().reset();
        manager = &test_support::make_human_manager(0, club_id, test_support::world_club_count);
        ASSERT_EQ(screen_manager().add_manager(0, manager), 1);
        screen_manager().set_current_slot(0);
        // The writers are registered as plain function pointers, so unlike a member function they
        // need no CONTRACT_MANAGER object in the fixture.
        news_text_registry().register_function(3005, &CONTRACT_MANAGER::get_contract_expiry_news_text);
        news_text_registry().register_function(3006, &CONTRACT_MANAGER::get_leaving_on_free_news_text);
        news_text_registry().register_function(3000, &CONTRACT_MANAGER::get_contract_decision_news_text);
    }
    void TearDown() override
    {
        // Saved while the last frame still exists; the calls below tear down the screens and the
        // display.
        if (HasFailure()) platform::save_frame_png((test_support::artefact_folder() / "contract_news_screen_failed.png").string());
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
        // The store is rebuilt for each item, so the three stories in the test can't appear on one
        // another's pages. The item is a by-value copy, and store_item() works on that copy rather
        // than on the test's own.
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
        // A substring match within one object: "to leave club" is found inside a longer headline,
        // but not if the words are spread over two objects.
        for (int i = 0; i < page().object_count; ++i)
            if (std::string(page().object(i).text).find(text) != std::string::npos) return true;
        return false;
    }
    static void keep(const char* name)
    {
        EXPECT_TRUE(platform::save_frame_png((test_support::artefact_folder() / name).string()));
    }
    // The player's id and name indexes from field `at` on.
    static void store_player(NEWS_ITEM& item, int at)
    {
        // Fills four fields in a row: the id, then the first, second and common name indexes. With
        // at = 2 these are fields 2 to 5, so the caller goes on at 6. The values must agree with
        // the player record made in SetUp.
        item.set_field(at, player_id);
        item.set_field(at + 1, 0);
        item.set_field(at + 2, 0);
        item.set_field(at + 3, -1);
    }

    test_support::RECORDING_REPORTS reports;
    STAFF* manager = nullptr;
};

TEST_F(CONTRACT_NEWS_SCREEN, a_year_left_a_free_transfer_and_an_accepted_renewal)
{
    NEWS_ITEM expiry(3005, 0);
    expiry.set_field(0, club_id);
    // The player starts at field 2 in this type and in 3006, after the club in field 0, but at
    // field 0 in type 3000.
    store_player(expiry, 2);
    expiry.set_field(6, 6);  // twelve months left
    expiry.set_field(7, 1);  // free to move under the Bosman ruling at the end
    expiry.set_field(8, 1);  // a player
    show(expiry);
    EXPECT_TRUE(shows("Lionel Marsk")) << "the player is named";
    keep("contract_news_3005.png");

    NEWS_ITEM leaving(3006, 0);
    leaving.set_field(0, club_id);
    store_player(leaving, 2);
    leaving.set_field(6, -1);
    show(leaving);
    EXPECT_TRUE(shows("to leave club"));
    // Checked apart from the headline because the closing words sit in another part of the page.
    EXPECT_TRUE(shows("Bosman ruling."));
    keep("contract_news_3006.png");

    NEWS_ITEM renewal(3000, 0);
    // Takes fields 0 to 3, which is why the club follows in field 4 here instead of leading the
    // item.
    store_player(renewal, 0);
    renewal.set_field(4, club_id);
    renewal.set_field(5, 2);  // accepted
    renewal.set_field(6, 150);
    renewal.set_field(7, 2004);
    renewal.set_field(8, -1);
    renewal.set_field(10, contract_fixed_term);
    renewal.set_field(11, 0);
    // Sets four fields, 13, 14, 15 and 16, to -1. Zero would be a different value to the text
    // writer, so they are filled explicitly.
    for (int f = 13; f <= 16; ++f) renewal.set_field(f, -1);
    renewal.set_field(20, 1);  // he held a contract with the club
    renewal.set_field(21, 11);
    renewal.set_field(22, 4000);
    renewal.set_field(24, 152);
    renewal.set_field(25, 2001);
    show(renewal);
    // The surname alone is looked for, so the check holds whether or not the first name stands
    // beside it.
    EXPECT_TRUE(shows("Marsk")) << "the player is named";
    keep("contract_news_3000.png");
    // Covers the three items together, as the recorder belongs to the fixture and isn't cleared
    // between them.
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
