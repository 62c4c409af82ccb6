/*
 * Follows two kinds of press story, a sending-off and a player who wants first-team football, from
 * the call that makes them to the manager's answer and what it changes. Each test sets up people
 * and a contract, calls MEDIA directly, reads the items back from the news store and renders them.
 * The answer is looked for in the item's fields, in the media's own story record and in the
 * wording. The wording depends on who is reading, so tests set the reader before they render.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/comp_text.h"
#include "code/comp/fix_man.h"
#include "code/media/media.h"
#include "code/media/media_services.h"
#include "code/news/news_item.h"
#include "code/news/news_responses.h"
#include "code/news/news_store.h"
#include "code/services/human_managers.h"
#include "code/services/managers.h"
#include "code/services/media.h"
#include "code/services/service_slot.h"
#include "tests/media/media_fixture.h"

namespace {

using namespace media_test;

// Shows nothing and reports 1. It fills the media entry of the response screens, so an item that
// needs an answer has an opener to hand out.
int open_media_screen(const STAFF&, std::int32_t) { return 1; }

// Club 0 is managed by a human.
class HUMAN_AT_CLUB_0 : public MANAGER_SERVICES {
public:
    // Only the club's id counts and the other arguments are ignored. A player placed at club 2
    // therefore plays for a computer club.
    bool is_human_managed_club(const CLUB& c, int, int, const STAFF*, int) const override { return c.id == 0; }
};

class READER : public HUMAN_MANAGER_SERVICES {
public:
    // Gives whoever the test last put in the field below, so switching the reader is a plain
    // assignment between two renders.
    const STAFF* current_human_manager() const override { return reader; }
    const STAFF* reader = nullptr;
};

// A human manager at club 0 (slot 0) and another, without a club, of the same nation (slot 1).
class CONDUCT_STORIES : public PRESS_WORLD {
protected:
    // The base builds the world first, because everything here links into its tables. The services
    // go in before the media and the news are created.
    void SetUp() override
    {
        PRESS_WORLD::SetUp();
        manager = &test_support::make_human_manager(0, 0);
        other = &test_support::make_human_manager(1, 5);
        // The base made 24 of these records, too few for ids 30 and 31, which the two human
        // managers take below.
        test_support::allocate_with_ids(db().non_players, 40);
        manager->non_player = 30;
        other->non_player = 31;
        for (std::int32_t s = 0; s < test_support::world_club_count; ++s) staff(s).non_player = s;
        install_service<MANAGER_SERVICES>(&humans);
        install_service<HUMAN_MANAGER_SERVICES>(&readers);
        screens.media = &open_media_screen;
        install_service<NEWS_RESPONSE_SCREENS>(&screens);
        install_media_services();
        media = create_media(nullptr, 0);
        news = create_news(nullptr);
        club(0).manager = manager->id;
        club(5).manager = other->id;
        readers.reader = manager;
    }
    // The news goes while the database and the services still stand; the base then removes the
    // media, the services and the tables in that order.
    void TearDown() override
    {
        destroy_news();
        PRESS_WORLD::TearDown();
    }
    // The vector holds copies, so an item fetched before an answer still shows its old fields.
    // Fetch again after anything that may change the store.
    std::vector<NEWS_ITEM> items(const STAFF* who, std::int32_t type) const
    {
        std::vector<NEWS_ITEM> found;
        for (const NEWS_ITEM& item : news->get_items(who, 0))
            if (item.type_id == type) found.push_back(item);
        return found;
    }
    // Club 0 is at home to club 1, so match(1, 2) is a home defeat for club 0. Extra-time and
    // shoot-out fields hold the same 255 throughout, which leaves the two goal counts as the only
    // difference between matches.
    static FIXTURE match(int home_goals, int away_goals)
    {
        FIXTURE f{};
        f.comp_id = 0;
        f.home_id = 0;
        f.away_id = 1;
        f.spare_id = -1;
        f.home_goals = static_cast<std::uint8_t>(home_goals);
        f.away_goals = static_cast<std::uint8_t>(away_goals);
        f.home_goals_extra = f.away_goals_extra = 255;
        f.home_shootout = f.away_shootout = 255;
        return f;
    }
    // Mode 0 gives the headline and mode 1 the body. A text function that does not return 1 fails
    // the test here, and a null text is turned into an empty string so that the searches can run.
    static std::string render(int (*text_of)(const NEWS_ITEM&, int, COMP_TEXT&), const NEWS_ITEM& item, int mode)
    {
        COMP_TEXT text;
        EXPECT_EQ(text_of(item, mode, text), 1);
        return text.text() ? text.text() : "";
    }
    static bool has(const std::string& text, const char* words) { return text.find(words) != std::string::npos; }

    HUMAN_AT_CLUB_0 humans;
    READER readers;
    NEWS_RESPONSE_SCREENS screens;
    STAFF* manager = nullptr;
    STAFF* other = nullptr;
    MEDIA* media = nullptr;
    NEWS* news = nullptr;
};

TEST_F(CONDUCT_STORIES, a_sending_off_reaches_his_nation_from_4751_and_waits_for_the_answer_in_field_20)
{
    STAFF& p = make_settled_player(2, 0, 0, 5000);
    STAFF& o = make_player(9, 1, 1, 5000);  // the opponent, of club 1
    // The two values sit on either side of the limit: at 4750 only his own manager is told, at
    // 4751 the other manager of his nation as well. Both rounds write to his own manager, hence
    // the two items expected below.
    for (const int world : {4750, 4751}) {
        db().players.get(0)->world_reputation = static_cast<std::int16_t>(world);
        media->generate_sending_off_story(p, o, match(1, 2));
        EXPECT_EQ(items(other, news_sending_off_story).size(), world == 4751 ? 1u : 0u) << world;
    }
    std::vector<NEWS_ITEM> mine = items(manager, news_sending_off_story);
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0].get_field(20), 0);
    const std::int32_t name_id = mine[0].get_field(18);  // the opponent's manager's name, not the answer
    char caption[news_caption_size] = {};
    NEWS_RESPONSE_OPENER opener = nullptr;
    EXPECT_EQ(mine[0].get_response(manager, caption, sizeof caption, &opener), news_response_required);

    // Before the answer the reader sees no paragraph; after it, his own words, and another reader the third person.
    EXPECT_FALSE(has(render(&MEDIA::get_sending_off_text, mine[0], 1), "You have"));
    // The reply is chosen by the game and not by the test, so the checks that follow must hold for
    // each of the answers 1 to 3.
    mine[0].auto_respond(manager, &club(0));
    mine = items(manager, news_sending_off_story);
    const int answer = mine[0].get_field(20);
    // A first-team story keeps its answer in field 18, but here that field holds a name, which
    // answering must leave alone.
    EXPECT_EQ(mine[0].get_field(18), name_id);
    ASSERT_GE(answer, 1);
    ASSERT_LE(answer, 3);
    EXPECT_EQ(mine[0].get_response(manager, caption, sizeof caption, &opener), news_response_none);
    NEWS_ITEM copy = mine[0];
    // An item that already has its answer refuses another one.
    EXPECT_FALSE(service<PRESS_ANSWER_CALLS>().answer_press_item(copy, *manager, 1));
    // Indexed by the answer itself. Entry 0 only fills the place of "not answered", which the
    // range check above has ruled out.
    const char* own[4] = {"", "aggression is an essential part of his game", "speak to him about his behaviour", "You have chosen to ignore this story"};
    const char* third[4] = {"", "controlled aggression has always been", "about his behaviour in the near future", "press officer said"};
    EXPECT_TRUE(has(render(&MEDIA::get_sending_off_text, mine[0], 1), own[answer]));
    readers.reader = other;
    EXPECT_TRUE(has(render(&MEDIA::get_sending_off_text, mine[0], 1), third[answer]));
    // The score higher first and the result from the club's side.
    EXPECT_TRUE(has(render(&MEDIA::get_sending_off_text, mine[0], 1), "2-1 defeat"));
}

TEST_F(CONDUCT_STORIES, a_computer_club_answers_the_sending_off_at_once)
{
    STAFF& p = make_settled_player(3, 0, 2, 5000);
    STAFF& o = make_player(9, 1, 1, 5000);
    FIXTURE f = match(0, 0);
    // Moves the home side to the player's own club, so that the match is one he could have been
    // sent off in.
    f.home_id = 2;
    media->generate_sending_off_story(p, o, f);
    ASSERT_EQ(media->stories().size(), 1u);
    EXPECT_EQ(+media->stories()[0].subtype, 130);
    EXPECT_GE(media->stories()[0].state, 1);
    // A second sending-off keeps the one record.
    media->generate_sending_off_story(p, o, f);
    EXPECT_EQ(media->stories().size(), 1u);
}

TEST_F(CONDUCT_STORIES, first_team_answers_and_their_follow_ups)
{
    STAFF& p = make_settled_player(2, 0, 0, 5000);
    p.club_job = 11;  // a player, whose grievances count
    STAFF_CONTRACT& k = contracts.held[2];
    // A listed player reassured only loses 25 of his satisfaction, and no follow-up runs.
    k.listing_flags = contract_listed;
    k.contentment = 10;
    k.playing_time_satisfaction = 30;
    media->apply_first_team_reply(p, club(0), 1);
    // 10 - 25 = -15, so the value passes below zero and is not held there.
    EXPECT_EQ(k.contentment, -15);
    EXPECT_EQ(k.playing_time_satisfaction, 30);  // his happiness with his playing time is another byte
    EXPECT_TRUE(items(manager, news_first_team_story).empty());

    // Not listed, left out of one match at most and loyal: he believes it (kind 1) and is happier.
    k.listing_flags = 0;
    k.missed_match_run = 1;
    p.personal_89[0] = 20;
    p.age = 35;
    k.set_squad_status(1);
    int believed = 0;
    // One reply need not bring the story, so it is repeated up to 20 times and stops at the first
    // item. Going on after that could add more items and spoil the counts below.
    for (int i = 0; i < 20 && believed == 0; ++i) {
        media->apply_first_team_reply(p, club(0), 1);
        believed = static_cast<int>(items(manager, news_first_team_story).size());
    }
    ASSERT_EQ(believed, 1);
    const NEWS_ITEM kind1 = items(manager, news_first_team_story)[0];
    EXPECT_EQ(kind1.get_field(15), 1);
    EXPECT_TRUE(has(render(&MEDIA::get_first_team_text, kind1, 1), "still has something to offer"));
    char caption[news_caption_size] = {};
    NEWS_RESPONSE_OPENER opener = nullptr;
    EXPECT_EQ(kind1.get_response(manager, caption, sizeof caption, &opener), news_response_none);

    // Left out of more matches: he does not believe it (kind 2) and feels aggrieved.
    k.missed_match_run = 3;
    // Read again at this point, because the replies in the loop may have changed it by an amount
    // the test does not fix.
    const int before = k.contentment;
    media->apply_first_team_reply(p, club(0), 1);
    EXPECT_EQ(k.contentment, before - 15);
    // The grievance is bit 27 (0x8000000) of the set; other bits may be there too, so only this
    // one is masked out.
    EXPECT_NE(static_cast<std::uint32_t>(k.grievances) & 0x8000000u, 0u);
    const std::vector<NEWS_ITEM> all = items(manager, news_first_team_story);
    ASSERT_EQ(all.size(), 2u);
    // The newest item comes first: index 0 is the disbelief just written and index 1 the earlier
    // kind 1 story.
    EXPECT_TRUE(has(render(&MEDIA::get_first_team_text, all[0], 0), "unconvinced"));
}

TEST_F(CONDUCT_STORIES, the_first_team_story_runs_once_and_waits_for_its_answer)
{
    STAFF& p = make_settled_player(2, 0, 0, 5000);
    media->generate_first_team_story(p, 0);
    // The second call must add nothing, since the first story about him is still open.
    media->generate_first_team_story(p, 0);
    std::vector<NEWS_ITEM> mine = items(manager, news_first_team_story);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0].get_field(15), 0);
    EXPECT_EQ(mine[0].get_field(18), 0);
    char caption[news_caption_size] = {};
    NEWS_RESPONSE_OPENER opener = nullptr;
    EXPECT_EQ(mine[0].get_response(manager, caption, sizeof caption, &opener), news_response_required);
    const std::string headline = render(&MEDIA::get_first_team_text, mine[0], 0);
    EXPECT_TRUE(has(headline, "desperate to play") || has(headline, "wants first team football")) << headline;
    const std::string body = render(&MEDIA::get_first_team_text, mine[0], 1);
    // "<%" and "{" mark places in a template. Finding either in the finished text means a place
    // was not filled.
    EXPECT_EQ(body.find("<%"), std::string::npos) << body;
    EXPECT_EQ(body.find('{'), std::string::npos) << body;
    mine[0].auto_respond(manager, &club(0));
    // The answer may bring a follow-up (kind 1 or 2); the story itself holds the answer.
    int answered = 0;
    // A follow-up would stand before the story in the list, so the item is picked by its kind in
    // field 15 and not by its position.
    for (const NEWS_ITEM& item : items(manager, news_first_team_story))
        if (item.get_field(15) == 0) answered = item.get_field(18);
    EXPECT_GE(answered, 1);
    // The media's own record has to move on from state 0 as well as the news item.
    EXPECT_GE(media->find_story(2, 0, news_first_team_story, 0)->state, 1);
}

}  // namespace
