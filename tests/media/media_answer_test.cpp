#include <gtest/gtest.h>

#include "code/media/media.h"
#include "code/media/media_services.h"
#include "code/news/news_item.h"
#include "code/news/news_responses.h"
#include "code/news/news_store.h"
#include "code/services/managers.h"
#include "code/services/media.h"
#include "code/services/service_slot.h"
#include "tests/media/media_fixture.h"

namespace {

using namespace media_test;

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
