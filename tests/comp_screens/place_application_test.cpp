// The Intertoto invitation drawn on the headless screen (kept as a PNG) and answered "Yes" and "No": the
// applicant list and the invitation's answer fields, and no second answer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "code/comp/screens/place_application.h"
#include "code/comp/uefa_seeding.h"
#include "code/database/records/people_records.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/comp/seeding_world.h"
#include "tests/support/recording_reports.h"

namespace {

using namespace seeding_world;

// The seeding world with sixteen human-manager slots; the first manages an English club.
class PLACE_APPLICATION : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("ZEV_TEMP", folder.path().c_str(), 1);
        make(2002);
        DATABASE_TABLES& t = database_tables();
        test_support::allocate_with_ids(t.staff, 16);
        t.staff[0].kind = 1;
        t.staff[0].club = club_of(ENGLAND, 3);
        put(t.comps[INTER_TOTO_CUP].name, "Inter-toto Cup");
        create_news(nullptr);
        create_uefa_seeding();
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        reset_input_state();
        set_font_folder(TACTIVO_GAME_DATA);
        ASSERT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo"), 1);
        screen_manager().reset();
    }
    void TearDown() override
    {
        if (HasFailure()) platform::save_frame_png((test_support::artefact_folder() / "place_application_failed.png").string());
        screen_manager().reset();
        close_graphics();
        set_font_folder("");
        reset_input_state();
        destroy_uefa_seeding();
        destroy_news();
        database_tables().reset();
        reset_game_state();
        reset_index_globals();
        ::unsetenv("ZEV_TEMP");
    }
    // The day-100 invitation for the manager's club, stored in his news; its id.
    static std::int32_t invite()
    {
        NEWS_ITEM item(22, 0);
        item.set_field(0, 0);
        item.set_field(1, club_of(ENGLAND, 3));
        item.set_field(2, 2002);
        item.set_field(3, 0);
        EXPECT_EQ(get_news()->store_item(&item, &database_tables().staff[0]), 1);
        return item.item_id;
    }
    static NEWS_ITEM stored(std::int32_t id)
    {
        NEWS_ITEM item{};
        EXPECT_EQ(get_news()->find_item(&database_tables().staff[0], id, &item), 1);
        return item;
    }
    static DISPLAY& page() { return screen_manager().local_display(); }
    static void draw_current()
    {
        SCREEN_MANAGER& screens = screen_manager();
        screens.set_current_slot(0);
        page().clear(1);
        if (screens.player().current) screens.player().current->draw();
        page().draw();
    }
    static std::int16_t object_with_action(std::int32_t action)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (page().object(i).action == action) return static_cast<std::int16_t>(i);
        return -1;
    }
    static std::int16_t object_with_text(const char* text)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (std::string(page().object(i).text).find(text) != std::string::npos) return static_cast<std::int16_t>(i);
        return -1;
    }
    static std::uint16_t at(int x, int y)
    {
        const platform::FRAME_BUFFER& frame = platform::back_buffer();
        return frame.pixels[static_cast<std::size_t>(y) * frame.pitch + x];
    }
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
};

TEST_F(PLACE_APPLICATION, yes_makes_the_club_an_applicant_and_no_declines)
{
    struct CASE {
        const char* name;
        std::int32_t action;
        int applied;
        std::size_t applicants;
        std::size_t already = 0;  // applicants on the list before the answer
    };
    // "Yes" to a full list of 30 answers the invitation without applying, and the item says so.
    const CASE cases[] = {{"yes", place_application_yes, 1, 1}, {"no", place_application_no, 0, 0},
                          {"yes to a full list", place_application_yes, 2, 30, 30}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        uefa_seeding->intertoto_applicants.clear();
        uefa_seeding->has_applicant_list = false;
        for (std::size_t i = 0; i < c.already; ++i) ASSERT_TRUE(uefa_seeding->add_intertoto_applicant(&database_tables().clubs[0]));
        screen_manager().reset();
        const std::int32_t id = invite();
        ASSERT_EQ(open_place_application_screen(database_tables().staff[0].id, id), 1);
        draw_current();
        EXPECT_GE(object_with_text("Please Confirm"), 0);
        EXPECT_GE(object_with_text("Apply for the one English Inter-toto Cup place ?"), 0);
        const std::int16_t yes = object_with_action(place_application_yes), no = object_with_action(place_application_no);
        ASSERT_GE(yes, 0);
        ASSERT_GE(no, 0);
        EXPECT_EQ(at(155, 300), colour_navy);
        // "No" in the wide first column of the button row, "Yes" in the second; the cup's name is the title and a
        // link to its screen in the question.
        EXPECT_EQ(page().object(no).column, 0);
        EXPECT_EQ(page().object(yes).column, 1);
        int named = 0;
        for (int i = 0; i < page().object_count; ++i) named += std::string(page().object(i).text) == "Inter-toto Cup" ? 1 : 0;
        EXPECT_EQ(named, 1);  // the title; the link is a clickable region over the question's words
        const std::int16_t link = object_with_action(2000);
        ASSERT_GE(link, 0);
        EXPECT_EQ(page().object(link).parameter, INTER_TOTO_CUP);
        if (c.action == place_application_yes) {
            EXPECT_TRUE(platform::save_frame_png((test_support::artefact_folder() / "place_application.png").string()));
        }

        // A click beside the buttons changes nothing; an answer closes the pop-up.
        EXPECT_EQ(screen_manager().player().current->event(-1), event_result::handled);
        EXPECT_EQ(+stored(id).fields[0], 0);
        EXPECT_EQ(screen_manager().player().current->event(c.action == place_application_yes ? yes : no),
                  event_result::close_popup);
        const NEWS_ITEM answered = stored(id);
        EXPECT_EQ(+answered.fields[0], 1);
        EXPECT_EQ(+answered.fields[3], c.applied);
        ASSERT_EQ(uefa_seeding->intertoto_applicants.size(), c.applicants);
        if (c.applicants && !c.already) {
            EXPECT_EQ(uefa_seeding->intertoto_applicants[0], club_of(ENGLAND, 3));
        }
        // Once answered, the invitation is not offered again.
        EXPECT_EQ(open_place_application_screen(database_tables().staff[0].id, id), 0);
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

// The invitation gone while the pop-up is open: "Yes" records nothing, reports it and stays; "No" closes.
TEST_F(PLACE_APPLICATION, an_invitation_gone_meanwhile_takes_no_answer)
{
    const std::int32_t id = invite();
    ASSERT_EQ(open_place_application_screen(database_tables().staff[0].id, id), 1);
    draw_current();
    screen_manager().set_var(1, id + 1000);
    EXPECT_EQ(screen_manager().player().current->event(object_with_action(place_application_yes)), event_result::handled);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_TRUE(uefa_seeding->intertoto_applicants.empty());
    EXPECT_EQ(+stored(id).fields[0], 0);
    EXPECT_EQ(screen_manager().player().current->event(object_with_action(place_application_no)), event_result::close_popup);
    EXPECT_EQ(+stored(id).fields[0], 0);
}

TEST_F(PLACE_APPLICATION, nothing_opens_without_a_seeding_or_for_another_item)
{
    const std::int32_t id = invite();
    NEWS_ITEM other(23, 0);
    ASSERT_EQ(get_news()->store_item(&other, &database_tables().staff[0]), 1);
    EXPECT_EQ(open_place_application_screen(database_tables().staff[0].id, other.item_id), 0);
    EXPECT_EQ(open_place_application_screen(database_tables().staff[1].id, id), 0);  // not his item
    destroy_uefa_seeding();
    EXPECT_EQ(open_place_application_screen(database_tables().staff[0].id, id), 0);
}

}  // namespace
