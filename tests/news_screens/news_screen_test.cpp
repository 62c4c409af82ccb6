// The news screen and "Send Message To" on the headless screen (kept as PNGs), driven by their events.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_responses.h"
#include "code/news/news_store.h"
#include "code/news/screens/news_screen.h"
#include "code/services/news_decisions.h"
#include "code/services/service_slot.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace {

using test_support::make_human_manager;

// Stands in for the job offer screen: it reports success and opens nothing, so the tests need no
// such screen.
int open_job_offer(const STAFF&, std::int32_t) { return 1; }

class NEWS_SCREEN : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::make_test_world();
        create_news(nullptr);
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        reset_input_state();
        set_font_folder(TACTIVO_GAME_DATA);
        ASSERT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo"), 1);
        screen_manager().reset();
        // The reply entry is the real screen function while the job offer is the stub above, so a
        // reply can be followed through to its pop-up.
        screens.job_offer = &open_job_offer;
        screens.reply_message = &open_reply_message_screen;
        manager = &make_human_manager(0, 3);
        other = &make_human_manager(1, 4);
        third = &make_human_manager(2, 5);
        // The first manager alone gets a screen slot. The other two are human managers as well, so
        // they can send and receive news, but nothing is drawn for them.
        ASSERT_EQ(screen_manager().add_manager(0, manager), 1);
        screen_manager().set_current_slot(0);
    }
    void TearDown() override
    {
        if (HasFailure()) platform::save_frame_png((test_support::artefact_folder() / "news_screen_failed.png").string());
        screen_manager().reset();
        close_graphics();
        set_font_folder("");
        reset_input_state();
        destroy_news();
        database_tables().reset();
        reset_game_state();
    }
    static DISPLAY& page() { return screen_manager().local_display(); }
    static void draw_current()
    {
        SCREEN_MANAGER& s = screen_manager();
        s.set_current_slot(0);
        page().clear(1);
        // There may be no current screen, in which case the cleared page is drawn as it is.
        if (s.player().current) s.player().current->draw();
        page().draw();
    }
    // Hands the object's index straight to the current screen's event handler, with no mouse
    // position involved. Indexes belong to the page as last drawn, so draw again before looking up
    // an object that an earlier click may have changed.
    static EVENT_RESULT click(std::int16_t object) { return screen_manager().player().current->event(object); }
    // Returns the first object with the action, or -1 if there is none. A parameter of -1 matches
    // any parameter, so a real parameter of -1 can't be asked for.
    static std::int16_t object_with_action(std::int32_t action, std::int32_t parameter = -1)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (page().object(i).action == action && (parameter == -1 || static_cast<std::int64_t>(page().object(i).parameter) == parameter))
                return static_cast<std::int16_t>(i);
        return -1;
    }
    // Finds part of a text, so a short phrase also matches a longer one that contains it. The
    // result is -1 when nothing matches.
    static std::int16_t object_with_text(const char* text)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (std::string(page().object(i).text).find(text) != std::string::npos) return static_cast<std::int16_t>(i);
        return -1;
    }
    std::int32_t store(const STAFF& to, std::int32_t type, std::uint8_t attention = 0, const char* text = nullptr)
    {
        NEWS_ITEM item(type, attention);
        // A message needs a sender, and its text starts at field 3. Field 1 is 1 here, while the
        // message to everybody further down carries 0 there. Other types are stored with no fields
        // set.
        if (type == 5000) {
            item.set_field(0, other->id);
            item.set_field(1, 1);
            item.set_string(3, text ? text : "hello");
        }
        // The item is passed by address so that the store can give it its id, which is read back
        // on the next line.
        EXPECT_EQ(get_news()->store_item(&item, &to), 1);
        return item.item_id;
    }

    test_support::RECORDING_REPORTS reports;
    // The two service objects come before the slots that hold their addresses, so the slots are
    // destroyed first.
    NEWS_RESPONSE_SCREENS screens;
    NEWS_RESPONSES responses;
    SCOPED_SERVICE<NEWS_RESPONSE_SCREENS> s1{&screens};
    SCOPED_SERVICE<NEWS_RESPONSE_SERVICES> s2{&responses};
    STAFF* manager = nullptr;
    STAFF* other = nullptr;
    STAFF* third = nullptr;
};

TEST_F(NEWS_SCREEN, the_stop_flag_with_urgent_news_read_elsewhere_only_ends_the_turn)
{
    const std::int32_t offer = store(*manager, 6004);
    ASSERT_EQ(get_news()->has_unread_news(manager, 1), 1);
    // The offer is answered on another screen before the news screen opens.
    get_news()->set_item_field(manager, offer, 1, 1, nullptr);
    ASSERT_EQ(open_news_screen(manager, 1), 1);
    draw_current();
    EXPECT_EQ(page().object_count, 0);
    // With no objects on the page, the event is sent with -1, meaning no object, and the turn
    // ends.
    EXPECT_EQ(click(-1), event_result::end_turn);

    // With the question still open the screen shows it and forgets the stop flag.
    const std::int32_t second = store(*manager, 6004);
    ASSERT_EQ(open_news_screen(manager, 1), 1);
    draw_current();
    EXPECT_GE(object_with_text("News"), 0);
    // The second argument of open_news_screen was 1, so a zero here shows that the screen cleared
    // the flag itself.
    EXPECT_EQ(screen_manager().get_var(0), 0);
    // The tab test below reads the chosen item from variable 9 + 3 * category; 9 is that slot for
    // category number 0.
    EXPECT_EQ(screen_manager().get_var(9), second);
    EXPECT_GE(object_with_action(news_action_respond), 0);
    EXPECT_TRUE(platform::save_frame_png((test_support::artefact_folder() / "news_screen.png").string()));
}

TEST_F(NEWS_SCREEN, the_default_selection_prefers_open_questions_then_the_oldest_unread)
{
    const std::int32_t old_read = store(*manager, 12);
    const std::int32_t unread = store(*manager, 12);
    const std::int32_t newer_unread = store(*manager, 12);
    // Leaves two unread items. The next check expects the one stored earlier, not the newest.
    get_news()->mark_read(manager, old_read, 0);
    std::vector<NEWS_ITEM> items = get_news()->get_items(manager, 0);
    EXPECT_EQ(news_default_selection(items, *manager, ""), unread);
    // An empty list gives 0, while a list whose items are all filtered out gives -1, as the last
    // check shows. Callers have to tell the two apart.
    EXPECT_EQ(news_default_selection({}, *manager, ""), 0);
    // An open required question wins over older unread items.
    const std::int32_t question = store(*manager, 6004);
    items = get_news()->get_items(manager, 0);
    EXPECT_EQ(news_default_selection(items, *manager, ""), question);
    // Everything read: the newest.
    get_news()->set_item_field(manager, question, 1, 2, nullptr);
    for (const std::int32_t id : {unread, newer_unread, question}) get_news()->mark_read(manager, id, 0);
    items = get_news()->get_items(manager, 0);
    EXPECT_EQ(news_default_selection(items, *manager, ""), question);
    // A filter nothing matches selects no item.
    EXPECT_EQ(news_default_selection(items, *manager, "no such words"), -1);
}

// A click on a headline shows that item, whatever the default rule would choose: here an older open question.
TEST_F(NEWS_SCREEN, a_click_on_a_headline_shows_the_item_clicked)
{
    const std::int32_t question = store(*manager, 6004);
    const std::int32_t older = store(*manager, 12);
    const std::int32_t newer = store(*manager, 12);
    ASSERT_EQ(open_news_screen(manager, 0), 1);
    draw_current();
    ASSERT_EQ(screen_manager().get_var(5), question);
    // The order matters. The question is on show at first and its row is no button, so it can't be
    // the first one clicked. Going newer, older, question means that the row clicked is never the
    // one already shown.
    for (const std::int32_t clicked : {newer, older, question}) {
        SCOPED_TRACE(clicked);
        const std::int16_t row = object_with_action(news_action_row, clicked);
        ASSERT_GE(row, 0);
        EXPECT_EQ(click(row), event_result::rebuild);
        draw_current();
        EXPECT_EQ(screen_manager().get_var(5), clicked);
        // The same lookup that found the row before the click now has to fail, since the page was
        // redrawn with this item selected.
        EXPECT_EQ(object_with_action(news_action_row, clicked), -1) << "the row shown is no button";
    }
}

TEST_F(NEWS_SCREEN, next_unread_on_a_tab_without_unread_news_goes_to_all)
{
    store(*manager, 12);
    const std::int32_t message = store(*manager, 5000);
    // The message is read, so the messages tab holds an item but nothing unread, while the item of
    // type 12 stays unread on another tab.
    get_news()->mark_read(manager, message, 0);
    ASSERT_EQ(open_news_screen(manager, 0), 1);
    // Variable 1 holds the chosen tab. Setting it before the draw has the same effect as starting
    // on the messages tab.
    screen_manager().set_var(1, news_category_messages);
    draw_current();
    EXPECT_EQ(screen_manager().get_var(9 + 3 * news_category_messages), message);
    const std::int16_t next = object_with_action(news_action_next_unread);
    ASSERT_GE(next, 0);
    // The click changes the tab and asks for a rebuild; the item to show on the new tab is checked
    // after the next draw.
    EXPECT_EQ(click(next), event_result::rebuild);
    EXPECT_EQ(screen_manager().get_var(1), news_category_all);
    draw_current();
    // The unread competition item is chosen on "All".
    NEWS_ITEM shown;
    ASSERT_EQ(get_news()->find_item(manager, screen_manager().get_var(5), &shown), 1);
    // The unary plus turns the field into a plain int value, so the macro doesn't bind a reference
    // to the record's own member.
    EXPECT_EQ(+shown.type_id, 12);
}

TEST_F(NEWS_SCREEN, messages_to_all_skip_the_sender_and_replies_to_them_go_to_all)
{
    const std::string hundred(100, 'm');
    // A null recipient means everybody. The closing 0 says that this answers no earlier message.
    ASSERT_EQ(send_news_message(*other, nullptr, hundred.c_str(), 0), 1);
    EXPECT_EQ(get_news()->count_unread(other, 0), 0);
    ASSERT_EQ(get_news()->count_unread(manager, 0), 1);
    ASSERT_EQ(get_news()->count_unread(third, 0), 1);
    const NEWS_ITEM public_message = get_news()->get_items(manager, 0).front();
    char text[200] = {};
    public_message.get_string(3, text, sizeof text);
    EXPECT_EQ(std::string(text), hundred);
    // The text and its end fit in fields 3 to 28.
    EXPECT_NE(+public_message.fields[27], 0);
    EXPECT_EQ(+public_message.fields[28], 0);

    // "Reply" to the public message: a pop-up to all, whose "Send" reaches everybody but the sender.
    ASSERT_EQ(open_reply_message_screen(*manager, public_message.item_id), 1);
    draw_current();
    EXPECT_GE(object_with_text("Send Message To All"), 0);
    // An object without the send action can't be found by it, so -1 here means that "Send" is
    // drawn but can't be clicked.
    EXPECT_LT(object_with_action(message_action_send), 0);  // dimmed while empty
    // Puts the words where the edit box would leave them. The page must be drawn again afterwards,
    // because "Send" becomes a button in that draw.
    std::strcpy(static_cast<char*>(const_cast<char*>(screen_manager().get_var_text(1))), "thanks");
    draw_current();
    EXPECT_TRUE(platform::save_frame_png((test_support::artefact_folder() / "send_message.png").string()));
    const std::int16_t send = object_with_action(message_action_send);
    ASSERT_GE(send, 0);
    EXPECT_EQ(click(send), event_result::close_popup);
    EXPECT_EQ(get_news()->count_unread(other, 0), 1);
    // The third manager already had the first public message unread, so the reply makes two. The
    // first sender goes from none to one.
    EXPECT_EQ(get_news()->count_unread(third, 0), 2);
    // The list runs from newest to oldest, so the reply comes before the message it answers.
    const NEWS_ITEM reply = get_news()->get_items(third, 0).front();
    EXPECT_EQ(+reply.fields[0], +manager->id);
    EXPECT_EQ(+reply.fields[1], 0);
    // Field 2 links the reply to the message it answers by that message's id.
    EXPECT_EQ(+reply.fields[2], +public_message.item_id);

    // A private message is answered to its sender alone.
    const std::int32_t private_id = store(*manager, 5000);
    NEWS_ITEM found;
    ASSERT_EQ(get_news()->find_item(manager, private_id, &found), 1);
    // The earlier pop-up is cleared away first, so the page drawn next belongs to the private
    // message.
    screen_manager().close_all_screens();
    ASSERT_EQ(open_reply_message_screen(*manager, private_id), 1);
    draw_current();
    EXPECT_GE(object_with_text("Send Message To"), 0);
    // Needed beside the check above, because "Send Message To" is also found inside "Send Message
    // To All".
    EXPECT_LT(object_with_text("Send Message To All"), 0);
}

}  // namespace
