#include <gtest/gtest.h>

#include <string>

#include "base/comp_text.h"

#include "code/media/media.h"
#include "code/media/media_services.h"
#include "code/media/media_texts.h"
#include "code/news/news_item.h"
#include "code/news/news_responses.h"
#include "code/news/news_store.h"
#include "code/services/managers.h"
#include "code/services/news_decisions.h"
#include "code/services/media.h"
#include "code/services/service_slot.h"
#include "tests/media/media_fixture.h"

namespace {

using namespace media_test;

int open_media_screen(const STAFF&, std::int32_t) { return 1; }

// Club 0 is managed by a human.
class HUMAN_AT_CLUB_0 : public MANAGER_SERVICES {
public:
    bool is_human_managed_club(const CLUB& c, int, int, const STAFF*, int) const override { return c.id == 0; }
};

class PRESS_ANSWERS : public PRESS_WORLD {
protected:
    void SetUp() override
    {
        PRESS_WORLD::SetUp();
        manager = &test_support::make_human_manager(0, 0);
        test_support::allocate_with_ids(db().non_players, 40);
        manager->non_player = 30;
        for (std::int32_t s = 0; s < test_support::world_club_count; ++s) staff(s).non_player = s;
        install_service<MANAGER_SERVICES>(&humans);
        // The media response screen that offers "Respond".
        screens.media = &open_media_screen;
        install_service<NEWS_RESPONSE_SCREENS>(&screens);
        install_media_services();
        media = create_media(nullptr, 0);
        news = create_news(nullptr);
    }
    void TearDown() override
    {
        destroy_news();
        PRESS_WORLD::TearDown();
    }
    std::vector<NEWS_ITEM> press_items() const
    {
        std::vector<NEWS_ITEM> found;
        for (const NEWS_ITEM& item : news->get_items(manager, 0))
            if (item.type_id == news_press_form) found.push_back(item);
        return found;
    }

    HUMAN_AT_CLUB_0 humans;
    NEWS_RESPONSE_SCREENS screens;
    STAFF* manager = nullptr;
    MEDIA* media = nullptr;
    NEWS* news = nullptr;
};

TEST_F(PRESS_ANSWERS, a_human_s_story_waits_for_his_answer_and_his_holiday_answers_it_once)
{
    STAFF& p = make_settled_player(1, 0, 0, 5000);
    media->generate_player_form_story(p, club(0), 13, nullptr, nullptr);
    ASSERT_EQ(media->stories().size(), 1u);
    EXPECT_EQ(media->stories()[0].state, 0);
    std::vector<NEWS_ITEM> items = press_items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].get_field(10), 0);
    char caption[news_caption_size] = {};
    NEWS_RESPONSE_OPENER opener = nullptr;
    EXPECT_EQ(items[0].get_response(manager, caption, sizeof caption, &opener), news_response_required);
    EXPECT_STREQ(caption, "Respond");

    items[0].auto_respond(manager, &club(0));
    const std::int8_t state = media->stories()[0].state;
    EXPECT_GE(state, 1);
    EXPECT_LE(state, 3);
    items = press_items();
    EXPECT_EQ(items[0].get_field(10), state);
    EXPECT_EQ(items[0].get_response(manager, caption, sizeof caption, &opener), news_response_none);
    // Answered once: another pass changes nothing.
    const auto boards_before = boards.records;
    const std::int64_t answered = media->tally().answers[1] + media->tally().answers[2] + media->tally().answers[3];
    items[0].auto_respond(manager, &club(0));
    NEWS_ITEM copy = items[0];
    EXPECT_FALSE(service<PRESS_ANSWER_CALLS>().answer_press_item(copy, *manager, 1));
    EXPECT_EQ(media->tally().answers[1] + media->tally().answers[2] + media->tally().answers[3], answered);
    EXPECT_EQ(media->stories()[0].state, state);
    EXPECT_EQ(boards.records.size(), boards_before.size());
}

TEST_F(PRESS_ANSWERS, a_computer_club_s_story_is_answered_at_once_and_reaches_no_human)
{
    STAFF& p = make_settled_player(9, 0, 2, 5000);
    media->generate_player_form_story(p, club(2), 13, nullptr, nullptr);
    ASSERT_EQ(media->stories().size(), 1u);
    EXPECT_GE(media->stories()[0].state, 1);
    EXPECT_TRUE(press_items().empty());
}

}  // namespace

namespace {

TEST_F(PRESS_ANSWERS, outburst_texts_by_captaincy_variant_and_answer)
{
    NEWS_ITEM item(news_press_outburst);
    item.set_field(0, 1);
    for (int i = 1; i < 4; ++i) item.set_field(i, -1);
    item.set_field(4, 0);
    item.set_field(6, 30);
    item.set_field(11, -1);
    item.set_field(16, 2);  // a local newspaper
    struct CASE {
        int captain, variant, answer;
        const char* headline;
        const char* text;
        const char* not_in_text;
    };
    const CASE cases[] = {
        {1, 1, 0, "disheartened", "captain", "may have a point"},
        {0, 0, 0, "disheartened", "local newspaper that he believes his club needs to invest", "captain"},
        {0, 1, 1, "blast at club", "local newspaper, ", "captain"},
    };
    for (const CASE& c : cases) {
        item.set_field(5, c.captain);
        item.set_field(7, c.variant);
        item.set_field(10, c.answer);
        COMP_TEXT headline, text;
        ASSERT_EQ(get_player_outburst_news_text(item, 0, headline), 1);
        ASSERT_EQ(get_player_outburst_news_text(item, 1, text), 1);
        EXPECT_NE(std::string(headline.text()).find(c.headline), std::string::npos) << headline.text();
        EXPECT_NE(std::string(text.text()).find(c.text), std::string::npos) << text.text();
        EXPECT_EQ(std::string(text.text()).find(c.not_in_text), std::string::npos) << text.text();
    }
    // Seen by another club's manager, the answer is his manager's.
    item.set_field(10, 2);
    COMP_TEXT text;
    get_player_outburst_news_text(item, 1, text);
    EXPECT_NE(std::string(text.text()).find("His manager indicated that this matter will be dealt with internally by the club."), std::string::npos);
    // A form story's headline by its subtype.
    NEWS_ITEM form(news_press_form);
    form.set_field(0, 1);
    for (int i = 1; i < 4; ++i) form.set_field(i, -1);
    form.set_field(9, 4);
    COMP_TEXT headline;
    ASSERT_EQ(get_player_form_news_text(form, 0, headline), 1);
    EXPECT_NE(std::string(headline.text()).find("past it ?"), std::string::npos) << headline.text();
}

}  // namespace
