// "Select Media Response" drawn on the headless screen (kept as a PNG): it opens on "No Comment", a click
// moves the highlight, Ok answers once (the store's state, the item's field and the answer carried out),
// Cancel changes nothing; the answers' words by subtype.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/comp_text.h"
#include "base/input_state.h"
#include "code/media/media.h"
#include "code/media/screens/media_response_screen.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/human_managers.h"
#include "code/services/managers.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/media/media_fixture.h"
#include "tests/support/recording_reports.h"

namespace {

using namespace media_test;

// One object answers both services, so SetUp installs it under each. The manager pointer is public
// because a test changes it to have the same text read by someone else.
class HUMAN_AT_CLUB_0 : public MANAGER_SERVICES, public HUMAN_MANAGER_SERVICES {
public:
    bool is_human_managed_club(const CLUB& c, int, int, const STAFF*, int) const override { return c.id == 0; }
    const STAFF* current_human_manager() const override { return manager; }
    const STAFF* manager = nullptr;
};

class MEDIA_RESPONSE : public PRESS_WORLD {
protected:
    // The headless backend is chosen before the graphics mode is set, since the mode is opened on
    // whichever backend is in force. A failed assertion here ends the set-up, and googletest then
    // skips the test body but still runs TearDown.
    void SetUp() override
    {
        PRESS_WORLD::SetUp();
        humans.manager = &test_support::make_human_manager(0, 0);
        install_service<MANAGER_SERVICES>(&humans);
        install_service<HUMAN_MANAGER_SERVICES>(&humans);
        media = create_media(nullptr, 0);
        news = create_news(nullptr);
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        reset_input_state();
        set_font_folder(TACTIVO_GAME_DATA);
        ASSERT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo"), 1);
        screen_manager().reset();
    }
    void TearDown() override
    {
        // The picture is taken first, while the display still exists. The file name comes from
        // shot, so each test sets its own name or it would overwrite the picture of another.
        platform::save_frame_png((test_support::artefact_folder() / (std::string("media_response_") + shot + ".png")).string());
        screen_manager().reset();
        close_graphics();
        set_font_folder("");
        reset_input_state();
        destroy_news();
        PRESS_WORLD::TearDown();
    }
    // A form story about player 1 of club 0 (subtype s), awaiting the human's answer; its item id.
    std::int32_t send_story(std::int32_t type, int s)
    {
        make_player(1, 0, 0, 5000);
        DATABASE_TABLES& t = db();
        t.first_names.allocate(1, 1);
        std::strcpy(t.first_names.records[0].text, "Dennis");
        t.second_names.allocate(1, 1);
        std::strcpy(t.second_names.records[0].text, "Trellis");
        staff(1).first_name = 0;
        staff(1).second_name = 0;
        // With -1 there is no common name to prefer, and the screens put together "Dennis Trellis"
        // from the two tables filled above.
        staff(1).common_name = -1;
        NEWS_ITEM item(type);
        item.set_field(0, 1);
        item.set_field(1, 0);
        item.set_field(2, 0);
        item.set_field(3, -1);
        item.set_field(4, 0);
        // The subtype sits in field 5 of a praise story and in field 9 of a form story. The wrong
        // field would make the screen show the prompt and answers of another subtype.
        item.set_field(type == news_press_praise ? 5 : 9, s);
        news->send_to_club_manager(&item, &club(0));
        // The item in the news and the story in the store are separate records. Both carry the
        // same person, club, type and subtype, by which an answer finds the story; state 0 means
        // that none has been given.
        media->add_story(&staff(1), &club(0), type, s, 0);
        const auto items = news->get_items(humans.manager, 0);
        // Returns the front item, so this is the new story only while the news holds nothing else.
        // -1 tells the caller that nothing arrived.
        return items.empty() ? -1 : items.front().item_id;
    }
    static DISPLAY& page() { return screen_manager().local_display(); }
    // Clearing removes the objects of the last drawing and the current screen adds its own again.
    // Indexes from object_with are therefore good only until the next call.
    static void draw_current()
    {
        SCREEN_MANAGER& screens = screen_manager();
        screens.set_current_slot(0);
        page().clear(1);
        if (screens.player().current) screens.player().current->draw();
        page().draw();
    }
    // Gives the index of the first object with this action, as a click would report it. A negative
    // parameter matches any, which suits Ok and Cancel, while the answers need theirs, 1 to 3.
    // Without a match the result is -1.
    static std::int16_t object_with(std::int32_t action, std::int32_t parameter = -1)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (page().object(i).action == action && (parameter < 0 || page().object(i).parameter == parameter))
                return static_cast<std::int16_t>(i);
        return -1;
    }
    // Looks inside one object at a time, so words that were split over two objects are not found
    // as a whole sentence.
    static bool shows(const char* text)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (std::string(page().object(i).text).find(text) != std::string::npos) return true;
        return false;
    }
    int answer_field(std::int32_t id, int field) const
    {
        NEWS_ITEM item;
        // -99 marks an item that is not in the news, which no test expects as a field's value, so
        // a lost item cannot pass for an unanswered one.
        return news->find_item(humans.manager, id, &item) == 1 ? item.get_field(field) : -99;
    }

    HUMAN_AT_CLUB_0 humans;
    // The frame has to be declared before the guard that installs it. Members are destroyed in
    // reverse, so the guard goes first and never outlives what it points to.
    PAGE_FRAME_CALLS frame;
    SCOPED_SERVICE<PAGE_FRAME_CALLS> frame_installed{&frame};
    MEDIA* media = nullptr;
    NEWS* news = nullptr;
    const char* shot = "last";
};

TEST_F(MEDIA_RESPONSE, opens_on_no_comment_a_click_moves_the_highlight_and_ok_answers_once)
{
    shot = "form_story";
    const std::int32_t id = send_story(news_press_form, 17);
    ASSERT_GT(id, 0);
    ASSERT_EQ(open_media_response_screen(*humans.manager, id), 1);
    draw_current();
    EXPECT_TRUE(shows("Select Media Response"));
    EXPECT_TRUE(shows("The media have accused Dennis Trellis of under-achieving this season."));
    EXPECT_TRUE(shows("Defend Player"));
    EXPECT_TRUE(shows("Criticise Player"));
    EXPECT_TRUE(shows("No Comment"));
    // Variable 3 of the screen holds the highlighted answer, and 3 is "No Comment". The click
    // below changes this variable alone; nothing is answered until Ok.
    EXPECT_EQ(screen_manager().get_var(3), 3);
    EXPECT_EQ(media_response_screen_event(object_with(media_response_answer, 1)), event_result::handled);
    EXPECT_EQ(screen_manager().get_var(3), 1);
    draw_current();
    // Ok: the item's answer, the story's state, once.
    EXPECT_EQ(media_response_screen_event(object_with(media_response_ok)), event_result::close_popup);
    // The answer of a form story goes to field 10, next to the subtype in field 9. The same number
    // becomes the state of the stored story, and the tally counts one use of answer 1.
    EXPECT_EQ(answer_field(id, 10), 1);
    EXPECT_EQ(media->stories()[0].state, 1);
    EXPECT_EQ(media->tally().answers[1], 1);
    // A second pop-up on the same item answers nothing more.
    screen_manager().reset();
    // An answered item still opens, and its clicks and Ok are accepted as usual. What protects the
    // first answer is the check on Ok: field 10 keeps 1 and answer 2 is never counted.
    ASSERT_EQ(open_media_response_screen(*humans.manager, id), 1);
    draw_current();
    EXPECT_EQ(media_response_screen_event(object_with(media_response_answer, 2)), event_result::handled);
    EXPECT_EQ(media_response_screen_event(object_with(media_response_ok)), event_result::close_popup);
    EXPECT_EQ(answer_field(id, 10), 1);
    EXPECT_EQ(media->tally().answers[2], 0);
}

TEST_F(MEDIA_RESPONSE, a_rumour_about_his_player_is_answered_and_his_answer_reads_back_to_him_and_to_others)
{
    shot = "transfer_rumour";
    send_story(news_press_form, 17);  // his player Dennis Trellis, with names
    // The form story is needed only for the player and his names, but its item stays in the news.
    // Its id is kept so that the rumour can be told apart from it.
    const std::int32_t first = news->get_items(humans.manager, 0).front().item_id;
    NEWS_ITEM item(news_transfer_rumour);
    item.set_field(0, 1);
    item.set_field(1, 0);
    item.set_field(2, 0);
    item.set_field(3, -1);
    item.set_field(4, 0);
    item.set_field(5, 0);
    item.set_field(6, 2000000);
    item.set_field(7, 0);
    item.set_field(10, humans.manager->id);
    item.set_field(11, -1);
    item.set_field(12, -1);
    item.set_field(13, -1);
    item.set_field(15, 1);
    item.set_field(16, 3);
    news->send_to_club_manager(&item, &club(0));
    std::int32_t id = -1;
    // With two items in the news the front one may be either, so the rumour is picked by its type.
    for (const NEWS_ITEM& got : news->get_items(humans.manager, 0))
        if (got.type_id == news_transfer_rumour) id = got.item_id;
    ASSERT_GT(id, first);
    ASSERT_EQ(open_media_response_screen(*humans.manager, id), 1);
    draw_current();
    EXPECT_TRUE(shows("The media have speculated that Dennis Trellis may be leaving the club in the near future."));
    EXPECT_EQ(media_response_screen_event(object_with(media_response_answer, 1)), event_result::handled);
    draw_current();
    EXPECT_EQ(media_response_screen_event(object_with(media_response_ok)), event_result::close_popup);
    // A rumour keeps its answer in field 7, which was sent as 0, and not in field 10, which holds
    // the manager's id.
    EXPECT_EQ(answer_field(id, 7), 1);
    EXPECT_EQ(media->tally().answers[1], 1);

    // The body: his answer in the second person to him, in the third person to another manager.
    NEWS_ITEM answered;
    ASSERT_EQ(news->find_item(humans.manager, id, &answered), 1);
    // The renderer takes no reader and asks the service for the current manager instead. Swapping
    // the pointer is thus the way to get the same item in the second or the third person.
    const auto body = [&](const STAFF* reader) {
        humans.manager = reader;
        COMP_TEXT text;
        MEDIA::get_transfer_rumour_text(answered, 1, text);
        return std::string(text.text() ? text.text() : "");
    };
    const STAFF* own = humans.manager;
    const STAFF& other = test_support::make_human_manager(1, 3);
    EXPECT_NE(body(own).find("In a press release you denied that Trellis is available for transfer."), std::string::npos) << body(own);
    EXPECT_NE(body(&other).find("has denied that Trellis is available for transfer."), std::string::npos) << body(&other);
    // The pointer goes back to club 0's own manager, since the lambda leaves it on whoever read
    // last.
    humans.manager = own;
}

TEST_F(MEDIA_RESPONSE, a_club_story_about_his_club_is_answered_on_the_screen_and_the_body_ends_with_his_answer)
{
    shot = "club_story";
    // His club is told it will go down; he answers that his players can get out of trouble.
    test_support::allocate_with_ids(db().non_players, 40);
    staff(humans.manager->id).non_player = 30;
    game_state().game_start_date = game_state().today;
    // '?' is 63 in ASCII, the subtype whose prompt speaks of the drop. The generator sends the
    // item and stores the story by itself, so nothing is added by hand here.
    media->generate_club_story(club(0), '?', nullptr, nullptr, 0, -1);
    std::int32_t id = -1;
    for (const NEWS_ITEM& got : news->get_items(humans.manager, 0))
        if (got.type_id == news_press_club_story) id = got.item_id;
    ASSERT_GT(id, 0);
    // A zero in the answer field is the unanswered state, checked first so that the 1 found later
    // must come from the screen.
    EXPECT_EQ(answer_field(id, 10), 0);
    ASSERT_EQ(open_media_response_screen(*humans.manager, id), 1);
    draw_current();
    EXPECT_TRUE(shows("The media have tipped your team for the drop."));
    EXPECT_EQ(media_response_screen_event(object_with(media_response_answer, 1)), event_result::handled);
    draw_current();
    EXPECT_EQ(media_response_screen_event(object_with(media_response_ok)), event_result::close_popup);
    EXPECT_EQ(answer_field(id, 10), 1);
    ASSERT_EQ(media->stories().size(), 1u);
    EXPECT_EQ(media->stories()[0].state, 1);

    NEWS_ITEM answered;
    ASSERT_EQ(news->find_item(humans.manager, id, &answered), 1);
    COMP_TEXT headline, body;
    // The text is composed from the answered copy, fetched again after Ok. The item as it was
    // first sent would have no reply to show.
    MEDIA::compose_club_story_text(answered, 0, headline);
    MEDIA::compose_club_story_text(answered, 1, body);
    EXPECT_STREQ(headline.text(), "England club 0 struggling");
    const std::string text = body.text() ? body.text() : "";
    const std::string reply = "\n\nYou have said that you believe your players have the ability to get the club out of trouble.";
    // Without this check a shorter body would make the subtraction wrap round, and substr would
    // throw instead of reporting the text.
    ASSERT_GE(text.size(), reply.size()) << text;
    EXPECT_EQ(text.substr(text.size() - reply.size()), reply) << text;
}

TEST_F(MEDIA_RESPONSE, cancel_changes_nothing_and_ok_at_once_answers_no_comment)
{
    shot = "praise_story";
    // Praise stories keep their answer in field 13, unlike the form stories, so this also covers
    // the choice of field by type.
    const std::int32_t id = send_story(news_press_praise, 45);
    ASSERT_EQ(open_media_response_screen(*humans.manager, id), 1);
    draw_current();
    EXPECT_TRUE(shows("Build up praise"));
    EXPECT_TRUE(shows("ability."));
    // Cancel closes the window with the same result as Ok. The difference lies only in the data:
    // the field and the state are both still 0.
    EXPECT_EQ(media_response_screen_event(object_with(media_response_cancel)), event_result::close_popup);
    EXPECT_EQ(answer_field(id, 13), 0);
    EXPECT_EQ(media->stories()[0].state, 0);
    screen_manager().reset();
    ASSERT_EQ(open_media_response_screen(*humans.manager, id), 1);
    draw_current();
    // No answer was clicked, so Ok takes the highlight the screen opened with, and "No Comment" is
    // recorded as 3. That is a real answer and differs from the 0 left by Cancel.
    EXPECT_EQ(media_response_screen_event(object_with(media_response_ok)), event_result::close_popup);
    EXPECT_EQ(answer_field(id, 13), 3);
    EXPECT_EQ(media->stories()[0].state, 3);
    // An item no longer in his news opens nothing.
    screen_manager().reset();
    // The id lies far beyond any item sent here. The call returns 0 instead of opening an empty
    // window.
    EXPECT_EQ(open_media_response_screen(*humans.manager, id + 1000), 0);
}

TEST(MEDIA_RESPONSE_WORDS, answers_by_subtype_and_a_short_buffer)
{
    struct CASE {
        int subtype, answer;
        const char* words;
    };
    // The rows take answers from several groups of subtypes. Answer 3 reads "No Comment", and so
    // does 7, a number outside the three offered, so an unknown answer still gets words.
    const CASE cases[] = {
        {0, 1, "Defend Player"},   {2, 2, "Criticise Player"},  {3, 2, "He is surplus to requirements"},
        {34, 1, "Deny rift"},      {44, 2, "Play down praise"}, {90, 1, "We are are challengers"},
        {99, 2, "Deny ambition for title"}, {130, 3, "No Comment"}, {60, 7, "No Comment"},
    };
    for (const CASE& c : cases) {
        char words[100] = "";
        MEDIA::get_response_text(c.subtype, c.answer, words, sizeof words);
        EXPECT_STREQ(words, c.words) << c.subtype << "/" << c.answer;
    }
    // "Defend Player" needs 13 characters and the terminator, which would just fill these 14
    // bytes, yet nothing is written. The size asked for is thus greater than the length of this
    // one answer, and a refused buffer keeps its old contents.
    char short_buffer[14] = "untouched";
    MEDIA::get_response_text(0, 1, short_buffer, sizeof short_buffer);
    EXPECT_STREQ(short_buffer, "untouched");
    // A subtype without a prompt of its own gets the last one; a club story spoken by the media its second.
    EXPECT_NE(std::string(media_response_prompt(2, false)).find("{s} ability."), std::string::npos);
    EXPECT_NE(std::string(media_response_prompt(63, false)).find("The media have tipped"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(MEDIA_RESPONSE, a_sending_off_story_keeps_its_answer_in_field_20_and_the_opponent_s_manager_s_name_in_18)
{
    shot = "sending_off";
    send_story(news_press_form, 17);  // his player Dennis Trellis, with names
    NEWS_ITEM item(news_sending_off_story);
    // All 21 fields are set by position. Field 0 is the player, 12 the human manager, 18 the
    // opponent's manager's name with the marker value 8, and 20 the answer, still 0.
    const std::int32_t fields[] = {1, 0, 0, -1, 9, -1, -1, -1, 1, 0, 1, 2, humans.manager->id, -1, -1, -1, 1, 7, 8, 9, 0};
    for (int i = 0; i < 21; ++i) item.set_field(i, fields[i]);
    news->send_to_club_manager(&item, &club(0));
    // The stored story has to carry subtype 130 under the same person and club, because that key
    // leads from the item to the story whose state is changed.
    media->add_story(&staff(1), &club(0), news_sending_off_story, 130, 0);
    std::int32_t id = -1;
    for (const NEWS_ITEM& got : news->get_items(humans.manager, 0))
        if (got.type_id == news_sending_off_story) id = got.item_id;
    ASSERT_GT(id, 0);
    ASSERT_EQ(open_media_response_screen(*humans.manager, id), 1);
    draw_current();
    EXPECT_TRUE(shows("Dennis Trellis has been accused of being a dirty player."));
    EXPECT_TRUE(shows("His aggression is an essential part of his game"));
    EXPECT_EQ(media_response_screen_event(object_with(media_response_answer, 2)), event_result::handled);
    draw_current();
    EXPECT_EQ(media_response_screen_event(object_with(media_response_ok)), event_result::close_popup);
    EXPECT_EQ(answer_field(id, 20), 2);
    // The 8 is still in place, which shows that the answer went to its own field and did not
    // overwrite the name.
    EXPECT_EQ(answer_field(id, 18), 8);
    // The lookup takes plain ids, person 1 and club 0, and gives null when there is no such story,
    // so the pointer is asserted before it is read.
    const MEDIA_STORY* story = media->find_story(1, 0, news_sending_off_story, 130);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->state, 2);
    // Answered: a second pop-up changes nothing.
    screen_manager().reset();
    ASSERT_EQ(open_media_response_screen(*humans.manager, id), 1);
    draw_current();
    // The second attempt picks another answer than the first. Field 20 staying at 2 and no count
    // for answer 1 then prove that it was dropped, which repeating answer 2 could not show.
    EXPECT_EQ(media_response_screen_event(object_with(media_response_answer, 1)), event_result::handled);
    EXPECT_EQ(media_response_screen_event(object_with(media_response_ok)), event_result::close_popup);
    EXPECT_EQ(answer_field(id, 20), 2);
    EXPECT_EQ(media->tally().answers[1], 0);
}

}  // namespace
