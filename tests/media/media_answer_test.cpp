/*
 * Generates press stories and transfer rumours through the media object, reads back the news items
 * a human manager receives, and checks both the answers recorded on them and the sentences
 * rendered from them. Stories that wait for an answer are followed from creation to a single
 * automatic answer, in the story state as well as in the item. The text tests skip generation:
 * they fill an item's numbered fields by hand and render it, mode 0 giving the headline and mode 1
 * the body. The field layout depends on the item type, so a field number means nothing without its
 * type. The fixtures stack, each running its parent's set-up before installing a further service,
 * and later tests rely on the whole chain.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
#include "code/services/people.h"
#include "code/services/media.h"
#include "code/services/national_teams.h"
#include "code/services/service_slot.h"
#include "tests/media/media_fixture.h"

namespace {

using namespace media_test;

// Stands in for the real response screen. The tests here look at the response kind and the
// caption, and do not go through the opener they get back.
int open_media_screen(const STAFF&, std::int32_t) { return 1; }

// Club 0 is managed by a human.
class HUMAN_AT_CLUB_0 : public MANAGER_SERVICES {
public:
    // Decides on the club id alone. Tests that put a second human in charge of club 2 or 3 still
    // get false for those clubs here, so only club 0 counts as human-managed through this service.
    bool is_human_managed_club(const CLUB& c, int, int, const STAFF*, int) const override { return c.id == 0; }
};

// World with one human manager at club 0, a fresh media object and a fresh news store for each
// test. The other fixtures below derive from it directly or through one another.
class PRESS_ANSWERS : public PRESS_WORLD {
protected:
    // The base set-up must come first, because the staff, clubs and database used below belong to
    // the world it builds. The services are installed before the media and news objects are
    // created, so both start with them in place.
    void SetUp() override
    {
        PRESS_WORLD::SetUp();
        manager = &test_support::make_human_manager(0, 0);
        test_support::allocate_with_ids(db().non_players, 40);
        manager->non_player = 30;
        // Gives each of the first world_club_count persons the non-player record with his own
        // number. With 24 clubs these are records 0 to 23, within the 40 allocated above; raising
        // the club count beyond 40 would need a larger allocation.
        for (std::int32_t s = 0; s < test_support::world_club_count; ++s) staff(s).non_player = s;
        install_service<MANAGER_SERVICES>(&humans);
        // The media response screen that offers "Respond".
        screens.media = &open_media_screen;
        install_service<NEWS_RESPONSE_SCREENS>(&screens);
        install_media_services();
        media = create_media(nullptr, 0);
        news = create_news(nullptr);
    }
    // Undoes the set-up in reverse: the news store goes while the world it was built on still
    // exists.
    void TearDown() override
    {
        destroy_news();
        PRESS_WORLD::TearDown();
    }
    // Returns copies of the manager's form items. A copy taken before an answer keeps its old
    // fields, so a test has to call this again to see what the store holds afterwards.
    std::vector<NEWS_ITEM> press_items() const
    {
        std::vector<NEWS_ITEM> found;
        for (const NEWS_ITEM& item : news->get_items(manager, 0))
            if (item.type_id == news_press_form) found.push_back(item);
        return found;
    }

    // The services are installed by address, so they are members of the fixture and live as long
    // as the test that uses them.
    HUMAN_AT_CLUB_0 humans;
    NEWS_RESPONSE_SCREENS screens;
    STAFF* manager = nullptr;
    MEDIA* media = nullptr;
    NEWS* news = nullptr;
};

// Follows one answer through three places: the state of the story, field 10 of the stored item and
// the answer tally. State 0 means still open, and 1 to 3 is the number of the answer given.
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

    // This answers through a local copy of the item, yet the answer must reach the kept story and
    // the stored item. That is why the list is fetched again before field 10 is compared with the
    // state.
    items[0].auto_respond(manager, &club(0));
    const std::int8_t state = media->stories()[0].state;
    EXPECT_GE(state, 1);
    EXPECT_LE(state, 3);
    items = press_items();
    EXPECT_EQ(items[0].get_field(10), state);
    EXPECT_EQ(items[0].get_response(manager, caption, sizeof caption, &opener), news_response_none);
    // Answered once: another pass changes nothing.
    const auto boards_before = boards.records;
    // The sum over the three answers catches what the state alone would hide: if the first answer
    // was 1, a second answer of 1 leaves the state at 1, but a counted one would raise the sum.
    const std::int64_t answered = media->tally().answers[1] + media->tally().answers[2] + media->tally().answers[3];
    items[0].auto_respond(manager, &club(0));
    NEWS_ITEM copy = items[0];
    // The item passed here already carries its answer, since it was read back after the first
    // pass. A refusal shows as false, and the tally, the state and the board records must stay as
    // they were.
    EXPECT_FALSE(service<PRESS_ANSWER_CALLS>().answer_press_item(copy, *manager, 1));
    EXPECT_EQ(media->tally().answers[1] + media->tally().answers[2] + media->tally().answers[3], answered);
    EXPECT_EQ(media->stories()[0].state, state);
    EXPECT_EQ(boards.records.size(), boards_before.size());
}

// The rumour counterpart of the story test above. A rumour item keeps its answer in field 7, where
// a form item uses field 10, and both humans must end up with the same item id and the same
// answer.
TEST_F(PRESS_ANSWERS, a_rumour_about_his_player_waits_for_his_answer_and_his_holiday_answers_it_once)
{
    make_settled_player(1, 0, 0, 5000);
    // A second human runs the interested club: the report reaches him too, and he reads the answer once given.
    STAFF& rival = test_support::make_human_manager(1, 3);
    TRANSFER_RUMOUR r{};
    r.staff = 1;
    r.club = 3;
    r.date = game_state().today;
    r.valuation = 500000;
    r.likelihood = 300;
    // Sets the media's content directly: no stories and exactly this one rumour, so any rumour
    // item found later comes from it.
    media->assign({}, {r});
    // Reads the rumour items of the given reader, or of the manager of club 0 when none is given.
    // The result is a set of copies, so it has to be called again after an answer.
    const auto rumours = [&](const STAFF* reader = nullptr) {
        std::vector<NEWS_ITEM> found;
        for (const NEWS_ITEM& item : news->get_items(reader ? reader : manager, 0))
            if (item.type_id == news_transfer_rumour) found.push_back(item);
        return found;
    };
    // A pass need not report the rumour, so passes are repeated until the first item shows up.
    // Stopping there keeps the count at one, and the limit of 400 ends the test with a failure
    // instead of an endless loop.
    for (int day = 0; day < 400 && rumours().empty(); ++day) media->process_transfer_rumours();
    std::vector<NEWS_ITEM> items = rumours();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].get_field(7), 0);
    char caption[news_caption_size] = {};
    NEWS_RESPONSE_OPENER opener = nullptr;
    EXPECT_EQ(items[0].get_response(manager, caption, sizeof caption, &opener), news_response_required);
    EXPECT_STREQ(caption, "Respond");
    items[0].auto_respond(manager, &club(0));
    items = rumours();
    const int answer = items[0].get_field(7);
    EXPECT_GE(answer, 1);
    EXPECT_LE(answer, 3);
    EXPECT_EQ(items[0].get_response(manager, caption, sizeof caption, &opener), news_response_none);
    // The answer was given through the first manager's item only. Finding it in the rival's list
    // shows that the answer is shared and not kept per reader, and that he is no longer asked for
    // one.
    const std::vector<NEWS_ITEM> seen = rumours(&rival);
    ASSERT_EQ(seen.size(), 1u);
    const std::int32_t seen_id = seen[0].item_id, answered_id = items[0].item_id;
    EXPECT_EQ(seen_id, answered_id);
    EXPECT_EQ(seen[0].get_field(7), answer);
    EXPECT_EQ(seen[0].get_response(&rival, caption, sizeof caption, &opener), news_response_none);
    NEWS_ITEM copy = items[0];
    EXPECT_FALSE(service<PRESS_ANSWER_CALLS>().answer_press_item(copy, *manager, 1));
    EXPECT_EQ(rumours(&rival)[0].get_field(7), answer);
}

TEST_F(PRESS_ANSWERS, a_holiday_answer_given_as_the_rumour_arrives_reaches_the_copies_sent_after_it)
{
    // He is away: his copy is answered as it is stored, before the copy of a human in the interested club's
    // division (club 2), who is sent the report after him.
    struct AWAY : HUMAN_MANAGER_SERVICES {
        // Compares ids, so it holds for any reference to the same person. While no one is set as
        // away, nobody is on holiday.
        bool is_on_holiday(const STAFF& person) const override { return away && person.id == away->id; }
        const STAFF* away = nullptr;
    } holiday;
    struct ON_ARRIVAL : NEWS_RESPONSE_SERVICES {
        // Answers the item at once through its own automatic response. The first test calls that
        // by hand; here it happens while the item is being delivered.
        void auto_respond(NEWS_ITEM& item, const STAFF& person, const CLUB* club) const override { item.auto_respond(&person, club); }
    } decisions;
    // Must be set before the passes below, since the holiday check is made as the item arrives.
    // Both service objects are declared before their scoped installers, so they are destroyed
    // after them and stay valid throughout.
    holiday.away = manager;
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> away{&holiday};
    SCOPED_SERVICE<NEWS_RESPONSE_SERVICES> answers{&decisions};
    make_settled_player(1, 0, 0, 5000);
    STAFF& rival = test_support::make_human_manager(1, 2);
    TRANSFER_RUMOUR r{};
    r.staff = 1;
    r.club = 3;
    r.date = game_state().today;
    r.valuation = 500000;
    r.likelihood = 300;
    media->assign({}, {r});
    const auto rumours = [&](const STAFF* reader) {
        std::vector<NEWS_ITEM> found;
        for (const NEWS_ITEM& item : news->get_items(reader, 0))
            if (item.type_id == news_transfer_rumour) found.push_back(item);
        return found;
    };
    // Waits for the away manager's item only. The rival's copy comes from the same pass, so both
    // lists are read after the loop.
    for (int day = 0; day < 400 && rumours(manager).empty(); ++day) media->process_transfer_rumours();
    const std::vector<NEWS_ITEM> mine = rumours(manager), seen = rumours(&rival);
    ASSERT_EQ(mine.size(), 1u);
    ASSERT_EQ(seen.size(), 1u);
    const int answer = mine[0].get_field(7);
    EXPECT_GE(answer, 1);
    EXPECT_LE(answer, 3);
    EXPECT_EQ(seen[0].get_field(7), answer);
}

// Club 2 is not human-managed, so there is nobody to wait for: the story has an answer from 1 to 3
// as soon as it is created, and the human at club 0 gets no item.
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
    // A person takes four fields in an item: the id, then three fields set to -1. The same pattern
    // is used for the player, the manager and the chairman in the builders below.
    item.set_field(0, 1);
    for (int i = 1; i < 4; ++i) item.set_field(i, -1);
    item.set_field(4, 0);
    item.set_field(6, 30);
    item.set_field(11, -1);
    item.set_field(16, 2);  // a local newspaper
    // Each row names a phrase that must appear and one that must not, so that text leaking in from
    // a neighbouring variant or answer is caught too.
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
        // Only these three fields change from row to row; all others keep the values set above.
        // The text objects are created anew in each pass, so nothing carries over from an earlier
        // rendering.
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
    // Form items keep their subtype in field 9; in the outburst item above, field 5 holds the
    // captaincy flag.
    form.set_field(9, 4);
    COMP_TEXT headline;
    ASSERT_EQ(get_player_form_news_text(form, 0, headline), 1);
    EXPECT_NE(std::string(headline.text()).find("past it ?"), std::string::npos) << headline.text();
}

}  // namespace

namespace {

// Player 1 is injured while `hurt` is set.
class FITNESS : public PLAYER_FITNESS_SERVICES {
public:
    // Reports only whether there is an injury and leaves the days argument untouched, so a caller
    // that reads the days sees whatever it passed in.
    bool get_current_injury(const STAFF& s, INJURY_DAYS&) const override { return hurt && s.id == 1; }
    bool hurt = false;
};

// Adds a switchable injury service and helpers to list items by type and to render them. The
// fitness object starts with nobody injured.
class PLAYER_WORDS : public PRESS_ANSWERS {
protected:
    void SetUp() override
    {
        PRESS_ANSWERS::SetUp();
        install_service<PLAYER_FITNESS_SERVICES>(&fitness);
    }
    std::vector<NEWS_ITEM> items_of(std::int32_t type) const
    {
        std::vector<NEWS_ITEM> found;
        for (const NEWS_ITEM& item : news->get_items(manager, 0))
            if (item.type_id == type) found.push_back(item);
        // The store lists the newest item first. Turning the list round lets a test index items in
        // the order it generated them.
        std::reverse(found.begin(), found.end());  // oldest first
        return found;
    }
    // Renders into a text object of its own and returns a copy as a string, so the result outlives
    // that object. It uses EXPECT because the ASSERT macros work only in functions that return
    // void.
    static std::string render(int (*text_of)(const NEWS_ITEM&, int, COMP_TEXT&), const NEWS_ITEM& item, int mode)
    {
        COMP_TEXT text;
        EXPECT_EQ(text_of(item, mode, text), 1);
        return text.text();
    }
    FITNESS fitness;
};

// The index ranges depend on the order of the calls: item 0 is the injured case, items 1 to 20
// come from work rate 20, and items 21 to 40 from work rate 9. Together that makes the 41 items
// expected below.
TEST_F(PLAYER_WORDS, thanks_subtype_variant_and_work_rate)
{
    STAFF& p = make_player(1, 0, 0, 5000);
    // The second argument of make_player is the number of the player record, so this is the record
    // of the person just made. Being a reference, it lets the test set the work rate the generator
    // reads.
    PLAYER& pl = *db().players.get(0);
    // Injured: subtype 12 whatever the story was.
    fitness.hurt = true;
    media->generate_player_thanks_story(p, club(0), 9, 0);
    fitness.hurt = false;
    // Work rate 20: a draw of 0 or 1 would raise it, but never beyond 20.
    pl.work_rate = 20;
    for (int i = 0; i < 20; ++i) media->generate_player_thanks_story(p, club(0), 0, 0);
    EXPECT_EQ(pl.work_rate, 20);
    // Below 10: variants 2 to 4 and the work rate stays.
    pl.work_rate = 9;
    for (int i = 0; i < 20; ++i) media->generate_player_thanks_story(p, club(0), 0, 0);
    EXPECT_EQ(pl.work_rate, 9);
    const auto items = items_of(news_press_thanks);
    ASSERT_EQ(items.size(), 41u);
    // The unary plus hands the macro a plain value instead of a reference to the field inside the
    // item.
    EXPECT_EQ(+items[0].fields[5], 12);
    for (std::size_t i = 21; i < items.size(); ++i) {
        EXPECT_GE(+items[i].fields[7], 2);
        EXPECT_LE(+items[i].fields[7], 4);
    }
    EXPECT_EQ(+items[1].fields[12], press_assistant_marker);
    // No contract at the club: nothing is sent.
    contracts.held.clear();
    media->generate_player_thanks_story(p, club(0), 0, 0);
    EXPECT_EQ(items_of(news_press_thanks).size(), 41u);
}

// Walks one item through several wordings by changing a few fields at a time, so each check
// depends on the values left by the ones before it.
TEST_F(PLAYER_WORDS, thanks_and_apology_texts)
{
    make_player(1, 0, 0, 5000);
    NEWS_ITEM thanks(news_press_thanks);
    thanks.set_field(0, 1);
    for (int i = 1; i < 4; ++i) thanks.set_field(i, -1);
    thanks.set_field(4, 0);
    thanks.set_field(5, 0);
    thanks.set_field(7, 0);
    thanks.set_field(8, 0);
    thanks.set_field(13, 2);  // an assistant, but no marker
    EXPECT_EQ(render(&get_player_thanks_news_text, thanks, 0), "Report from assistant manager");
    EXPECT_NE(render(&get_player_thanks_news_text, thanks, 1).find("A member of your coaching staff reported that"), std::string::npos);
    // Field 13 alone did not make the text name the assistant. Only with the marker in field 12
    // does the report come from "Your assistant".
    thanks.set_field(12, press_assistant_marker);
    EXPECT_NE(render(&get_player_thanks_news_text, thanks, 1).find("Your assistant "), std::string::npos);
    thanks.set_field(7, 1);
    // The marker stays set, but without an assistant id the wording goes back to the coaching
    // staff.
    thanks.set_field(13, -1);
    EXPECT_NE(render(&get_player_thanks_news_text, thanks, 1).find("coachig staff"), std::string::npos);
    thanks.set_field(5, 45);
    EXPECT_NE(render(&get_player_thanks_news_text, thanks, 1).find("words of praise"), std::string::npos);

    NEWS_ITEM apology(news_press_apology);
    apology.set_field(0, 1);
    for (int i = 1; i < 4; ++i) apology.set_field(i, -1);
    apology.set_field(4, 0);
    apology.set_field(5, 120);
    apology.set_field(7, 1);
    EXPECT_NE(render(&get_player_apology_news_text, apology, 0).find("apologises"), std::string::npos);
    EXPECT_NE(render(&get_player_apology_news_text, apology, 1).find("appreciates your defence of him through the media"), std::string::npos);
    apology.set_field(7, 2);
    EXPECT_NE(render(&get_player_apology_news_text, apology, 0).find("admits his mistake"), std::string::npos);
    // Only the subtype in field 5 changes; variant 2 stays. The headline therefore turns on both
    // fields.
    apology.set_field(5, 37);
    EXPECT_NE(render(&get_player_apology_news_text, apology, 0).find("fight for his place"), std::string::npos);
}

// Tests both sides of the reputation limit: at 4250 field 5 is 2, at 4251 it is 1. The items are
// listed oldest first, so they match the order of the calls, and the call for club 1 must add
// none.
TEST_F(PLAYER_WORDS, support_demand_goes_to_a_human_only_and_its_speaker_turns_on_reputation)
{
    STAFF& p = make_player(1, 0, 0, 4250);
    media->generate_support_demand_story(p, club(0), 0, 0);
    db().players.get(0)->current_reputation = 4251;
    media->generate_support_demand_story(p, club(0), 0, 0);
    STAFF& q = make_player(5, 1, 1, 4000);
    media->generate_support_demand_story(q, club(1), 0, 0);  // a computer's club: nothing
    const auto items = items_of(news_press_agent);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(+items[0].fields[5], 2);
    EXPECT_EQ(+items[1].fields[5], 1);
    // Leaves out the first letter so that the search matches whether the word starts with a
    // capital or not.
    EXPECT_NE(render(&get_support_demand_news_text, items[1], 0).find("gent"), std::string::npos);
}

TEST_F(PLAYER_WORDS, retort_tone_and_its_headline)
{
    STAFF& p = make_player(1, 0, 0, 6000);
    // A reference to the held contract, so the status and grievances set on it are the ones
    // retort_tone receives.
    STAFF_CONTRACT& k = contracts.held[1];
    k.set_squad_status(1);
    p.personal_87 = 16;                       // ambition
    p.personal_89[0] = 9;                     // loyalty
    p.personal_89[2] = 9;                     // professionalism
    p.personal_89[4] = 5;                     // temperament
    p.age = 22;
    // Age is the only difference between this call and the next: 22 gives tone 0 and 28 gives tone
    // 1.
    EXPECT_EQ(MEDIA::retort_tone(p, club(0), k), 0);
    p.age = 28;
    EXPECT_EQ(MEDIA::retort_tone(p, club(0), k), 1);
    p.personal_89[4] = 11;
    k.grievances = 0x8;
    p.club_joined = DATE::DATE_from_dmy(1, 0, 1990);
    p.personal_89[0] = 14;
    EXPECT_EQ(MEDIA::retort_tone(p, club(0), k), 0);  // loyal enough, not long enough loyal for the servant's tone
    NEWS_ITEM item(news_press_retort);
    item.set_field(0, 1);
    for (int i = 1; i < 4; ++i) item.set_field(i, -1);
    item.set_field(4, 0);
    item.set_field(5, 3);
    // Field 7 is still as the constructor left it. Setting it to 1 afterwards selects the harsher
    // headline and body for the same item.
    EXPECT_NE(render(&get_player_retort_news_text, item, 0).find("quoted in media"), std::string::npos);
    item.set_field(7, 1);
    EXPECT_NE(render(&get_player_retort_news_text, item, 0).find("questions boss"), std::string::npos);
    EXPECT_NE(render(&get_player_retort_news_text, item, 1).find("keep his job for much longer"), std::string::npos);
}

}  // namespace

namespace {

// The reader at the screen.
class READER : public HUMAN_MANAGER_SERVICES {
public:
    // Decides who counts as reading the text. It is null until a test sets it, so a test has to
    // choose a reader before rendering a text that addresses its reader.
    const STAFF* current_human_manager() const override { return reader; }
    const STAFF* reader = nullptr;
};

// Adds the choice of reader, because the same item is worded differently for the club's own
// manager, person 0, and for anybody else. Person 1 is created here so that items can refer to
// him.
class CONFIDENCE_TEXTS : public PLAYER_WORDS {
protected:
    void SetUp() override
    {
        PLAYER_WORDS::SetUp();
        install_service<HUMAN_MANAGER_SERVICES>(&readers);
        make_player(1, 0, 0, 5000);
    }
    // A 3040 item as the press writes it: club 0, its manager (person 0), player 1 or none, chairman 2 or none.
    static NEWS_ITEM item(int version, int s, int answer, int level, bool player, bool chairman, int value, int aims = -1)
    {
        NEWS_ITEM it(news_press_confidence);
        const int fields[] = {version, s, answer, 0, 0, level};
        for (int i = 0; i < 6; ++i) it.set_field(i, fields[i]);
        it.set_field(6, 0);
        for (int i = 7; i < 10; ++i) it.set_field(i, -1);
        // From field 10 on the layout has no fixed positions. A player fills 10 to 14 and a
        // missing one only 10; a chairman then takes four fields and a missing one a single field.
        // With a player and no chairman the value is in field 16; with both it is in 19; with
        // neither, in 12.
        int at = 11;
        if (player) {
            it.set_field(10, 1);
            for (int i = 11; i < 14; ++i) it.set_field(i, -1);
            it.set_field(14, 8);
            at = 15;
        } else {
            it.set_field(10, -1);
        }
        if (chairman) {
            it.set_field(at, 2);
            for (int i = 1; i < 4; ++i) it.set_field(at + i, -1);
            at += 4;
        } else {
            it.set_field(at++, -1);
        }
        it.set_field(at, value);
        // The flag says whether an aims field follows. The default of -1 writes 0 and ends the
        // item there, while aims of 0 would count as given.
        it.set_field(at + 1, aims >= 0 ? 1 : 0);
        if (aims >= 0) it.set_field(at + 2, aims);
        return it;
    }
    READER readers;
};

TEST_F(CONFIDENCE_TEXTS, headlines_bodies_and_closing_by_version_level_answer_reader_and_speaker)
{
    // Version 0 is the supporters' view and version 1 the board's. Two rows differ only in the
    // reader and show the change of voice: "are believed to be extremely distressed" for an
    // outsider, "are extremely distressed by your defence" for the manager himself.
    struct CASE {
        int version, s, answer, level;
        bool player, chairman;
        int value;
        bool manager_reads;
        const char* headline;
        const char* body;
    };
    const CASE cases[] = {
        {0, 0, 3, 9, true, false, 5000, false, "Fans' concern over", "lack of support for"},
        {0, 0, 1, 5, true, false, 5000, false, "Fans slam", "as 'a disgrace'"},
        {0, 63, 1, 4, false, false, 5000, false, "Fans slam bizarre manager verdict", "beat the drop"},
        {0, 45, 3, 2, true, false, 9600, false, "Fans pleased by your handling of the media", "non reaction to recent praise"},
        {0, 8, 2, 3, true, false, 5007, false, "verdict gets fans' backing", "A telephone poll has shown that 72 percent of"},
        {0, 60, 2, 4, false, false, 4000, false, "Fans worried about club future", "constant excuses"},
        {1, 0, 1, 9, true, false, 7000, false, "Board back", "board of directors are believed to be extremely distressed"},
        {1, 0, 1, 9, true, false, 7000, true, "Board back", "The board of directors are extremely distressed by your defence"},
        {1, 7, 2, 4, true, false, 5000, true, "Board defend", "somewhat surprised at your admission that"},
        {1, 65, 3, 4, false, false, 5000, true, "Board disappointed by manager silence", "stronger leadership"},
        {1, 65, 2, 2, false, false, 5000, true, "Board delighted by manager caution", "glad that you are not getting over confident"},
        {1, 1, 1, 5, true, false, 5000, false, "revelations", "not settling in the area"},
    };
    for (const CASE& c : cases) {
        // Person 0 is the manager the item is about and person 5 is an outside reader. This must
        // be set before rendering, as the voice follows the current reader.
        readers.reader = c.manager_reads ? &staff(0) : &staff(5);
        const NEWS_ITEM it = item(c.version, c.s, c.answer, c.level, c.player, c.chairman, c.value);
        const std::string headline = render(&get_confidence_news_text, it, 0);
        const std::string body = render(&get_confidence_news_text, it, 1);
        EXPECT_NE(headline.find(c.headline), std::string::npos) << c.s << "/" << c.answer << ": " << headline;
        EXPECT_NE(body.find(c.body), std::string::npos) << c.s << "/" << c.answer << ": " << body;
        // A "<%" left in the text would mean that a placeholder was not filled in.
        EXPECT_EQ(body.find("<%"), std::string::npos) << body;
    }
    // The supporters' closing paragraph at the top and the bottom; never for subtype 1.
    EXPECT_NE(render(&get_confidence_news_text, item(0, 0, 1, 2, true, false, 9600), 1).find("utmost confidence in his ability"), std::string::npos);
    const std::string low = render(&get_confidence_news_text, item(0, 0, 1, 4, true, false, 4000), 1);
    EXPECT_NE(low.find("unconvinced that"), std::string::npos) << low;
    // Uses the same value, answer and level as the check with the closing paragraph; only the
    // subtype differs, so the missing paragraph is due to it.
    EXPECT_EQ(render(&get_confidence_news_text, item(0, 1, 1, 2, true, false, 9600), 1).find("\n\nIt seems"), std::string::npos);
    // The board's only when the answer moved the aims: the title at confidence 0 (mod 3).
    EXPECT_NE(render(&get_confidence_news_text, item(1, 65, 1, 2, false, false, 6300, 0x02), 1).find("push for the title"), std::string::npos);
    EXPECT_EQ(render(&get_confidence_news_text, item(1, 65, 1, 2, false, false, 6300), 1).find("push for"), std::string::npos);
}

TEST_F(CONFIDENCE_TEXTS, the_chairman_speaks_by_his_byte_and_the_new_confidence)
{
    staff(2).non_player = 2;
    // The byte gives 3. Confidence 7003 mod 5 is 3, and the chairman speaks; 7004 mod 5 is 4, and
    // the board speaks. The two items are otherwise the same, so they sit on either side of the
    // limit.
    record_bytes(*db().non_players.get(2))[22] = 3;  // 3 mod 20 against the confidence mod 5
    readers.reader = &staff(0);
    const std::string chairman = render(&get_confidence_news_text, item(1, 0, 1, 9, true, true, 7003), 0);
    const std::string board = render(&get_confidence_news_text, item(1, 0, 1, 9, true, true, 7004), 0);
    EXPECT_NE(chairman.find("backs manager"), std::string::npos) << chairman;
    EXPECT_NE(board.find("Board back"), std::string::npos) << board;
    // Without a chairman the board speaks.
    EXPECT_NE(render(&get_confidence_news_text, item(1, 0, 1, 9, true, false, 7003), 0).find("Board back"), std::string::npos);
}

}  // namespace

namespace {

// Adds a builder for form stories. It inherits the choice of reader, which the texts below need to
// switch between the manager's voice and an outsider's.
class FORM_TEXTS : public CONFIDENCE_TEXTS {
protected:
    // A form story about player 1 of club 0 managed by person 0, without a match unless goals are given.
    static NEWS_ITEM story(int s, int v, int answer, int own_goals = -1, int other_goals = -1, int shootout = 0)
    {
        // The subtype goes into field 9, the variant into field 5 and the answer into field 10.
        // Fields 23 to 26 hold the manager in the usual four-field pattern, so person 0 is the one
        // addressed as "you".
        NEWS_ITEM it(news_press_form);
        it.set_field(0, 1);
        for (int i = 1; i < 4; ++i) it.set_field(i, -1);
        it.set_field(4, 0);
        it.set_field(5, v);
        it.set_field(6, 1);
        it.set_field(9, s);
        it.set_field(10, answer);
        it.set_field(11, -1);
        it.set_field(16, 2);
        it.set_field(17, 25);
        it.set_field(23, 0);
        for (int i = 24; i < 27; ++i) it.set_field(i, -1);
        it.set_field(27, -1);
        // Without goals the match fields stay unset. With them, fields 35 and 36 hold the two
        // clubs and 37 and 38 their goals, own club first. Field 40 tells the shootout: 0 for
        // none, 1 for won, 2 for lost.
        if (own_goals >= 0) {
            it.set_field(28, 1);
            it.set_field(35, 0);
            it.set_field(36, 1);
            it.set_field(37, own_goals);
            it.set_field(38, other_goals);
            it.set_field(39, -1);
            it.set_field(40, shootout);
        }
        return it;
    }
};

// Renders 24 subtypes, 9 variants and 4 answers for two readers, 1728 bodies in all. It checks no
// wording, only that each body is longer than 40 characters and has no placeholder left in it. A
// new subtype has to be added to the list to be covered.
TEST_F(FORM_TEXTS, every_subtype_and_variant_renders_at_home_and_abroad_in_both_voices)
{
    for (const bool own : {true, false}) {
        readers.reader = own ? &staff(0) : &staff(5);
        for (const int s : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 16, 17, 18, 19, 30, 32, 33, 34, 35, 37})
            for (int v = 0; v < 9; ++v)
                for (const int answer : {0, 1, 2, 3}) {
                    const std::string text = render(&get_player_form_news_text, story(s, v, answer), 1);
                    EXPECT_GT(text.size(), 40u) << s << "/" << v;
                    EXPECT_EQ(text.find("<%"), std::string::npos) << s << "/" << v << ": " << text;
                    EXPECT_EQ(text.find("{"), std::string::npos) << s << "/" << v << ": " << text;
                }
    }
}

TEST_F(FORM_TEXTS, score_shootout_answer_paragraph_and_the_goalkeeper)
{
    readers.reader = &staff(0);
    // A 2-4 defeat is written 4-2.
    EXPECT_NE(render(&get_player_form_news_text, story(17, 0, 0, 2, 4), 1).find("4-2 defeat"), std::string::npos);
    // A 1-1 draw needs field 40 to have a winner. This story and the one after it differ in
    // variant as well as in the shootout result.
    const std::string won = render(&get_player_form_news_text, story(17, 0, 0, 1, 1, 1), 1);
    EXPECT_NE(won.find("eventually won the game after a penalty shootout."), std::string::npos) << won;
    EXPECT_NE(render(&get_player_form_news_text, story(17, 1, 0, 1, 1, 2), 1).find("eventually lost the match on a shootout."), std::string::npos);
    // Answer 3: the club's manager reads that he ignored it; another reader gets an empty paragraph.
    const std::string ignored = render(&get_player_form_news_text, story(8, 1, 3), 1);
    EXPECT_NE(ignored.find("\n\nYou have decided to ignore this news report."), std::string::npos) << ignored;
    readers.reader = &staff(5);
    const std::string other = render(&get_player_form_news_text, story(8, 1, 3), 1);
    // Compares the last two characters. A text shorter than that would make the subtraction wrap
    // round and substr throw, so the check relies on a body having been rendered.
    EXPECT_EQ(other.substr(other.size() - 2), "\n\n");
    EXPECT_NE(render(&get_player_form_news_text, story(14, 0, 1), 1).find("has faith in his goalkeeper"), std::string::npos);
    // Not yet answered: an empty paragraph.
    const std::string open = render(&get_player_form_news_text, story(14, 0, 0), 1);
    EXPECT_EQ(open.substr(open.size() - 2), "\n\n");
    // A goalkeeper played out of position.
    NEWS_ITEM keeper = story(19, 0, 0);
    // The builder leaves field 30 alone, so the goalkeeper line has to be switched on separately.
    keeper.set_field(30, 1);
    EXPECT_NE(render(&get_player_form_news_text, keeper, 1).find("amazed to be played in an outfield position"), std::string::npos);
}

}  // namespace

namespace {

// Every nation's senior side prepares for competition 3 while `playing` is set.
class NATIONAL_COMPS : public NATIONAL_COMPETITION_SERVICES {
public:
    // Ignores which side is asked about: each one is in competition 3, or in none, shown as -1,
    // once the switch is off.
    std::int32_t get_current_competition(std::int32_t) const override { return playing ? 3 : -1; }
    bool playing = true;
};

// Derives from PRESS_ANSWERS directly, so it has no injury switch and no choice of reader. These
// tests check who receives an item and what its fields hold, not its wording.
class INTERNATIONAL_PRAISE : public PRESS_ANSWERS {
protected:
    void SetUp() override
    {
        PRESS_ANSWERS::SetUp();
        install_service<NATIONAL_COMPETITION_SERVICES>(&comps);
        // With 24 clubs the sides are 24 to 26, and subtracting 15 gives persons 9 to 11. A
        // different club count would shift these numbers.
        for (std::int32_t side = test_support::world_club_count; side < test_support::world_club_count + 3; ++side)
            club(side).manager = side - 15;  // computer managers of clubs 9-11 lead the national sides too
    }
    // Praise items the human at club 0 (a European club) has received.
    std::vector<NEWS_ITEM> praise_items() const
    {
        std::vector<NEWS_ITEM> found;
        for (const NEWS_ITEM& item : news->get_items(manager, 0))
            if (item.type_id == news_press_praise) found.push_back(item);
        return found;
    }
    NATIONAL_COMPS comps;
};

// The limit lies on the sum of the side's reputation and the player's world reputation: 6000 +
// 7750 = 13,750 stays on the side's own continent, while 6000 + 7751 = 13,751 goes to everyone.
// The third row sums to only 6000 and still arrives, because the reader is on that continent.
TEST_F(INTERNATIONAL_PRAISE, a_tip_for_the_world_stage_reaches_the_continent_unless_club_and_player_are_famous)
{
    // National sides: 24 of a European nation, 26 of a South American one.
    const std::int32_t europe = test_support::world_club_count, america = test_support::world_club_count + 2;
    struct CASE {
        std::int32_t side;
        int club_reputation, world_reputation;
        bool reaches_europe;
    };
    const CASE cases[] = {
        {america, 6000, 7750, false},  // 13,750: the continent of the side's nation only
        {america, 6000, 7751, true},   // above 13,750: every human manager
        {europe, 3000, 3000, true},    // his own continent
    };
    std::int32_t person = 1;
    for (const CASE& c : cases) {
        // Each row gets a new person with a player record of his own, numbered one below his id,
        // so no row works on a player who already has a story.
        STAFF& p = make_player(person, static_cast<int>(person - 1), 0, 5000);
        db().players.get(person - 1)->world_reputation = static_cast<std::int16_t>(c.world_reputation);
        club(c.side).reputation = static_cast<std::int16_t>(c.club_reputation);
        // Items from earlier rows stay in the list, so each row is checked by the increase and not
        // by the total.
        const std::size_t before = praise_items().size();
        media->generate_player_praise_story(p, club(c.side), '3', nullptr);
        SCOPED_TRACE(testing::Message() << "side " << c.side << " sum " << c.club_reputation + c.world_reputation);
        EXPECT_EQ(praise_items().size(), before + (c.reaches_europe ? 1u : 0u));
        if (c.reaches_europe) {
            // The newest item is listed first, so front() is the one this row has just produced.
            const NEWS_ITEM item = praise_items().front();
            EXPECT_EQ(item.get_field(5), '3');
            EXPECT_EQ(item.get_field(4), c.side);
            EXPECT_EQ(item.get_field(16), 3) << "the national side's current competition";
        }
        ++person;
    }
}

TEST_F(INTERNATIONAL_PRAISE, a_star_of_an_international_competition_reaches_everybody_and_nothing_runs_without_a_competition)
{
    const std::int32_t america = test_support::world_club_count + 2;
    STAFF& p = make_player(1, 0, 0, 5000);
    // A South American side with a reputation of only 1000: the European manager still gets the
    // item, as '4' is not held back by continent the way '3' is.
    club(america).reputation = 1000;
    media->generate_player_praise_story(p, club(america), '4', nullptr);
    ASSERT_EQ(praise_items().size(), 1u);
    EXPECT_EQ(praise_items().front().get_field(5), '4');
    EXPECT_EQ(praise_items().front().get_field(16), 3);

    // Without a current competition, neither '3' nor '4' without a fixture is told, and no story is kept.
    comps.playing = false;
    STAFF& q = make_player(2, 1, 0, 5000);
    // Counted before the two calls so that the test also notices a story that is kept but not
    // sent.
    const std::size_t stories = media->stories().size();
    media->generate_player_praise_story(q, club(america), '3', nullptr);
    media->generate_player_praise_story(q, club(america), '4', nullptr);
    EXPECT_EQ(praise_items().size(), 1u);
    EXPECT_EQ(media->stories().size(), stories);
}

}  // namespace

namespace {

// A poor-form story (subtype 0, variant 8 or above) is told by the first weakness flag that applies.
TEST_F(FORM_TEXTS, each_weakness_flag_tells_its_own_line_in_order_and_none_gives_a_fixed_text)
{
    // Each row pairs a flag set with a phrase from the line it must produce. Only one line is
    // told, so rows with several bits set pin down which one wins.
    struct ROW {
        std::int32_t flags;
        bool abroad;
        const char* words;
    };
    // Bits are tested in combination. With 0x100000 for poor finishing, adding 0x2000 brings in
    // the heavy first touch and adding 0x4000 the lack of work off the ball, while 0x4000 alone
    // gives the "too lazy" line. 0x40000 alone is told, but together with 0x10 it falls back to
    // the fixed text, as does an empty set.
    const ROW rows[] = {
        {0x400200, false, "poor movement is costing"},
        {0x500200, false, "poor movement is costing"},  // before poor finishing
        {0x102200, false, "poor finishing and heavy first touch"},
        {0x104200, false, "poor finishing and lack of work off the ball"},
        {0x100200, false, "poor finishing is costing"},
        {0x480, false, "unable to control the midfield"},
        {0x500, false, "short-changing the"},
        {0x20820, false, "defensive lapses"},
        {0x1020, false, "defensive lapses"},
        {0x20810, false, "defensive lapses"},
        {0x10001, false, "the 'bad boy' of"},
        {0x2, false, "'petulance'"},
        {0xA, false, "'petulance'"},  // 0xA holds bit 1, whose line comes first
        {0x100, false, "looks tired"},
        {0x4, false, "can last ninety minutes"},
        {0x4, true, "below-par performances"},  // not abroad: the fixed text of the staff id (1 mod 8)
        {0x4000, false, "too lazy when the ball is with the opposition"},
        {0x20000, false, "too inconsistent"},
        {0x40000, false, "lack of willingness to run at opponents"},
        {0x40010, false, "below-par performances"},
        {0x0, false, "below-par performances"},
    };
    for (const ROW& row : rows) {
        // A reader of club 0's nation, or of a club abroad.
        readers.reader = row.abroad ? &staff(9) : &staff(5);
        NEWS_ITEM item = story(0, 8, 0);
        // The flags go into field 18. They matter here because the story has subtype 0 and variant
        // 8; the builder itself leaves the field unset.
        item.set_field(18, row.flags);
        const std::string text = render(&get_player_form_news_text, item, 1);
        EXPECT_NE(text.find(row.words), std::string::npos) << std::hex << row.flags << (row.abroad ? " abroad: " : ": ") << text;
    }
}

}  // namespace
