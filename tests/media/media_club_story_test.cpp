// Club stories: whether one runs and what the store and the reader get, and the words the readers see.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/comp_text.h"
#include "code/comp/comp_records.h"
#include "code/comp/fix_man.h"
#include "code/media/media.h"
#include "code/media/media_texts.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/calendar_calls.h"
#include "code/services/discipline_calls.h"
#include "code/services/human_managers.h"
#include "code/services/transfers.h"
#include "code/services/managers.h"
#include "code/services/national_teams.h"
#include "code/services/service_slot.h"
#include "tests/media/media_fixture.h"

namespace {

using namespace media_test;

// Only club 0 counts as human-managed, whatever the other arguments say, so every other club in
// these tests behaves as a computer club.
class HUMAN_AT_CLUB_0 : public MANAGER_SERVICES {
public:
    bool is_human_managed_club(const CLUB& c, int, int, const STAFF*, int) const override { return c.id == 0; }
};

// Every nation prepares for the world cup, a final tournament.
class WORLD_CUP : public NATIONAL_COMPETITION_SERVICES, public NATIONAL_TOURNAMENT_SERVICES {
public:
    // The nation is ignored, and the check below accepts the same competition, so the two calls
    // agree and a national side passes the tournament gate.
    std::int32_t get_current_competition(std::int32_t) const override { return FIFA_WORLD_CUP; }
    bool is_international_tournament(std::int32_t comp) const override { return comp == FIFA_WORLD_CUP; }
};

// Stands in for whoever sits at the screen. The pointer is changed between readings, so one item
// can be read as its own manager and then as somebody else.
class READER : public HUMAN_MANAGER_SERVICES {
public:
    const STAFF* current_human_manager() const override { return reader; }
    const STAFF* reader = nullptr;
};

// The id just past the ordinary clubs belongs to the English national side. The headlines test
// spells it out as 24, so a change in the number of clubs in the test world also changes that
// expected text.
constexpr std::int32_t england_side = test_support::world_club_count;

// A world with one human manager at club 0, a press and a news store. The tests ask the press for
// a story, then look in two places: the press's own kept stories, which block repeats, and the
// news store, which holds what each manager received. Text tests skip the press, build an item by
// hand and compose it directly.
class CLUB_STORIES : public PRESS_WORLD {
protected:
    void SetUp() override
    {
        // The base world comes first, because the lines below fill in its database and its staff.
        PRESS_WORLD::SetUp();
        manager = &test_support::make_human_manager(0, 0);
        // Record 30 lies within the 40 allocated on the next line and above the indexes the loop
        // gives to the first staff members, so the human manager shares none of their records.
        manager->non_player = 30;
        test_support::allocate_with_ids(db().non_players, 40);
        for (std::int32_t s = 0; s < test_support::world_club_count; ++s) staff(s).non_player = s;
        install_service<MANAGER_SERVICES>(&humans);
        install_service<NATIONAL_COMPETITION_SERVICES>(&world_cup);
        install_service<NATIONAL_TOURNAMENT_SERVICES>(&world_cup);
        install_service<HUMAN_MANAGER_SERVICES>(&readers);
        // The game starts today, so the gate on the first day is open by default. A test that
        // wants it closed moves the date forward.
        game_state().game_start_date = game_state().today;
        media = create_media(nullptr, 0);
        news = create_news(nullptr);
    }
    void TearDown() override
    {
        // The news store was made on top of the base world, so it goes before that world is taken
        // down.
        destroy_news();
        PRESS_WORLD::TearDown();
    }
    // Club stories that reached the manager of club 0, not those the press keeps. A story can be
    // kept without being here, which is how the computer club test tells the two apart.
    std::vector<NEWS_ITEM> stories() const
    {
        std::vector<NEWS_ITEM> found;
        for (const NEWS_ITEM& item : news->get_items(manager, 0))
            if (item.type_id == news_press_club_story) found.push_back(item);
        return found;
    }
    std::string read(const NEWS_ITEM& item, int mode, const STAFF* reader)
    {
        // The wording depends on who is reading, and the composer takes no reader as an argument,
        // so he has to be set before the call. He stays set until the next reading.
        readers.reader = reader;
        COMP_TEXT text;
        MEDIA::compose_club_story_text(item, mode, text);
        // The text may be null when nothing was composed, and a std::string must not be built from
        // a null pointer.
        return text.text() ? text.text() : "";
    }

    HUMAN_AT_CLUB_0 humans;
    WORLD_CUP world_cup;
    READER readers;
    STAFF* manager = nullptr;
    MEDIA* media = nullptr;
    NEWS* news = nullptr;
};

TEST_F(CLUB_STORIES, a_story_runs_only_past_its_gates_and_once_per_kind_and_club)
{
    // Before the game's first day nothing runs.
    game_state().game_start_date = game_state().today.add_days(1);
    // The first day is tomorrow here, so the press must refuse before it keeps anything.
    media->generate_club_story(club(0), '<', nullptr, nullptr, 0, -1);
    EXPECT_TRUE(media->stories().empty());
    game_state().game_start_date = game_state().today;

    // A national side tells only of a coming tournament.
    staff(5).club = no_link;
    // Person 5 has just been taken off his club, so he manages the national side alone. The side
    // and its manager are the same for both calls below; only the kind differs, so the kind
    // decides that '<' is refused and 'Z' runs.
    club(england_side).manager = 5;
    media->generate_club_story(club(england_side), '<', nullptr, nullptr, 0, -1);
    EXPECT_TRUE(media->stories().empty());
    media->generate_club_story(club(england_side), 'Z', nullptr, nullptr, 0, -1);
    ASSERT_EQ(media->stories().size(), 1u);
    // The unary plus widens the value to int, so a failure prints a number and not a character.
    EXPECT_EQ(+media->stories()[0].subtype, 'Z');

    // A player of reputation 3,499 is no story; at 3,500 he is.
    const STAFF& weak = make_player(9, 0, 1, 3499);
    // The count stays at 1 from the 'Z' story. The press is not emptied in this test, so each
    // expected size builds on the one before.
    media->generate_club_story(club(1), 'R', &weak, nullptr, 0, -1);
    EXPECT_EQ(media->stories().size(), 1u);
    const STAFF& fit = make_player(10, 1, 1, 3500);
    media->generate_club_story(club(1), 'R', &fit, nullptr, 0, -1);
    EXPECT_EQ(media->stories().size(), 2u);
    // The same kind about the club again, with another person, while the first is kept: nothing.
    media->generate_club_story(club(1), 'R', nullptr, nullptr, 0, -1);
    EXPECT_EQ(media->stories().size(), 2u);

    // An unknown code is told and kept as 'c'.
    media->generate_club_story(club(0), 'x', nullptr, nullptr, 0, -1);
    ASSERT_EQ(media->stories().size(), 3u);
    std::vector<NEWS_ITEM> items = stories();
    // Earlier stories in this test may also have reached this manager. Field 4 holds the club, so
    // only those about club 0 are left.
    std::erase_if(items, [](const NEWS_ITEM& item) { return item.get_field(4) != 0; });
    ASSERT_EQ(items.size(), 1u);
    // Field 9 is the kind and field 10 the answer given, with 0 for no answer yet. The item
    // carries the replacement code, not the 'x' that was asked for.
    EXPECT_EQ(items[0].get_field(9), 'c');
    EXPECT_EQ(items[0].get_field(10), 0);  // the human answers later
    // The store is asked for 'c' as well, since a repeat is blocked by the kind that was kept.
    EXPECT_TRUE(media->has_story(nullptr, &club(0), news_press_club_story, 'c'));
}

// The variant is drawn at random, so a single story would prove little. Forty are made and none
// may carry variant 0.
TEST_F(CLUB_STORIES, a_big_club_slumping_never_reads_the_first_variant)
{
    club(0).reputation = 5251;
    for (int k = 0; k < 40; ++k) {
        // Emptying the kept stories is what lets the same kind run again for the same club.
        // Without it only the first of the forty calls would produce anything.
        media->assign({}, {});
        media->generate_club_story(club(0), '>', nullptr, nullptr, 0, -1);
    }
    const std::vector<NEWS_ITEM> items = stories();
    // The exact count makes sure that every round ran, so the check on the variants cannot pass on
    // an empty list.
    ASSERT_EQ(items.size(), 40u);
    for (const NEWS_ITEM& item : items) EXPECT_NE(item.get_field(1), 0);
}

TEST_F(CLUB_STORIES, a_run_longer_than_15_may_reach_the_continent_and_a_computer_club_s_story_is_kept_when_nobody_reads_it)
{
    // A manager in Argentina (moved to Europe here) of Argentine nationality hears of an English club only
    // through the continent.
    db().nations.get(2)->continent = 0;
    // He manages club 16 and has nationality 2, so neither his club nor his nationality ties him
    // to England.
    STAFF& continental = test_support::make_human_manager(1, 16, no_link, 2);
    club(0).reputation = 8999;
    db().comps.get(club(0).division)->reputation = 16;
    // Counts in how many of 60 rounds the story reached the foreign manager. Both the kept stories
    // and his own news are cleared each round, so no round blocks the next or is counted twice.
    const auto told_abroad = [&](int run) {
        int n = 0;
        for (int k = 0; k < 60; ++k) {
            media->assign({}, {});
            news->clear_manager_news(&continental);
            media->generate_club_story(club(0), 'P', nullptr, nullptr, run, -1);
            for (const NEWS_ITEM& item : news->get_items(&continental, 0)) n += item.type_id == news_press_club_story;
        }
        return n;
    };
    // The two calls differ only in the length of the run. At 16 a draw still decides, so at least
    // one story in 60 is enough; at 15 there must be none at all.
    EXPECT_GT(told_abroad(16), 0);
    EXPECT_EQ(told_abroad(15), 0);

    // A computer club's complaint: about half reach the human managers of England, every one is kept and
    // blocks the next of its kind.
    int read = 0;
    for (int k = 0; k < 60; ++k) {
        media->assign({}, {});
        news->clear_manager_news(manager);
        media->generate_club_story(club(1), '<', nullptr, nullptr, 0, -1);
        ASSERT_EQ(media->stories().size(), 1u);
        // The second request is refused even in rounds where nobody received the first story,
        // because the block rests on what the press keeps and not on what was read.
        media->generate_club_story(club(1), '<', nullptr, nullptr, 0, -1);
        EXPECT_EQ(media->stories().size(), 1u);
        read += !stories().empty();
    }
    // With an even chance, 60 rounds give 30 on average with a standard deviation near 4, so
    // limits of 15 and 45 leave almost four deviations on each side for chance.
    EXPECT_GT(read, 15);
    EXPECT_LT(read, 45);
}

// An item as the press writes it about club `c` (its manager person c), with a match of the score when given.
NEWS_ITEM story(int kind, int variant, std::int32_t c, int reply, int goals_for = -1, int goals_against = 0, int shootout = 0,
                int media_type = 1)
{
    // A negative goals_for means the story has no match. Club c must already have a manager,
    // because his id and names are copied from his staff record.
    NEWS_ITEM item(news_press_club_story);
    item.set_field(0, -1);
    item.set_field(1, variant);
    item.set_field(2, media_type);
    item.set_field(3, club(c).nation);
    item.set_field(4, c);
    item.set_field(7, club(c).division);
    item.set_field(9, kind);
    item.set_field(10, reply);
    const STAFF& m = staff(club(c).manager);
    item.set_field(11, m.id);
    item.set_field(12, m.first_name);
    item.set_field(13, m.second_name);
    item.set_field(14, m.common_name);
    for (int f = 15; f <= 18; ++f) item.set_field(f, -1);
    // Field 19 says whether a match follows, and its record starts at field 20. Writing the record
    // moves the position on, so the tail has no fixed place: without a match its eight values fill
    // fields 20 to 27 and the closing -1 goes to 28.
    int at = 20;
    if (goals_for >= 0) {
        item.set_field(19, 1);
        MATCH_RECORD record{};
        record.comp_id = club(c).division;
        record.club_id = c;
        record.opponent_id = 2;
        record.goals_for = static_cast<std::int8_t>(goals_for);
        record.goals_against = static_cast<std::int8_t>(goals_against);
        record.stats_slot = -1;
        add_match_record_to_news(item, at, record);
    }
    const std::int32_t tail[] = {12, 0, 0, -1, -1, -1, -1, 0};
    for (const std::int32_t value : tail) item.set_field(at++, value);
    // The shootout value is written only with a match and comes after the tail, so it must stay
    // between the tail and the closing -1.
    if (goals_for >= 0) item.set_field(at++, shootout);
    item.set_field(at, -1);
    return item;
}

bool has(const std::string& text, const char* words) { return text.find(words) != std::string::npos; }

TEST_F(CLUB_STORIES, the_outlet_reads_plainly_at_home_and_with_the_nationality_abroad)
{
    STAFF& abroad = test_support::make_human_manager(1, 17);  // an Argentine club
    // The test world's nation 0 needs a nationality, since that is the word expected in front of
    // the outlet for a foreign reader.
    std::snprintf(db().nations.get(0)->nationality, sizeof db().nations.get(0)->nationality, "English");
    const NEWS_ITEM item = story('=', 1, 0, 0, 0, 2);
    const std::string home = read(item, 1, manager), foreign = read(item, 1, &abroad);
    // (No language file is loaded here, so the article stays out of both.)
    EXPECT_EQ(home.rfind("national newspaper reported that England club 0", 0), 0u) << home;
    // Searching backwards from position 0 can only match at the very start, so this checks how the
    // text opens. The nationality has to be the first word abroad and missing at home.
    EXPECT_EQ(foreign.rfind("English national newspaper reported that England club 0", 0), 0u) << foreign;
}

TEST_F(CLUB_STORIES, scores_read_as_ordinary_thriller_or_rout_and_a_continental_story_needs_a_win)
{
    struct CASE {
        int goals_for, goals_against;
        const char* run_ended;  // 'P' variant 0 without a person
        const char* continental;  // '\' variant 0, club 1: (1 + 0) % 3 == 1
    };
    // Each row is a defeat of club 1: by one goal, in a high-scoring close match, and by a wide
    // margin. The winner's goals are read first, so 0 and 1 become "1-0".
    const CASE cases[] = {
        {0, 1, "beaten 1-0 by", "defeated"},
        {3, 4, "thrilling 4-3 defeat", "thrilling"},
        {1, 5, "trounced 5-1 by", "hammered"},
    };
    for (const CASE& c : cases) {
        EXPECT_TRUE(has(read(story('P', 0, 1, 0, c.goals_for, c.goals_against), 1, manager), c.run_ended)) << c.run_ended;
        // The goals are swapped to turn the defeat into a win. The row 3, 4 is read above as a
        // "thrilling 4-3 defeat" and here as a 4-3 win, which must also be called thrilling.
        const std::string win = read(story('\\', 0, 1, 0, c.goals_against, c.goals_for), 1, manager);
        EXPECT_TRUE(has(win, "The accuracy of these reports was confirmed as they")) << win;
        EXPECT_TRUE(has(win, c.continental)) << win;
        // With the goals the right way round club 1 has lost, and the whole confirming sentence
        // has to disappear, not just change its adjective.
        const std::string lost = read(story('\\', 0, 1, 0, c.goals_for, c.goals_against), 1, manager);
        EXPECT_FALSE(has(lost, "The accuracy")) << lost;
    }
}

TEST_F(CLUB_STORIES, a_draw_won_on_penalties_says_so_before_the_answer_and_a_defeat_never_does)
{
    // A 1-1 draw with the shootout value at 1 and answer 1 already given, so both the penalty
    // sentence and the answer belong in one text and their order can be compared.
    const std::string draw = read(story('=', 0, 0, 1, 1, 1, 1), 1, manager);
    const std::size_t penalties = draw.find("eventually won the game after a penalty shootout.");
    ASSERT_NE(penalties, std::string::npos) << draw;
    EXPECT_LT(penalties, draw.find("You have told a supporters' club meeting")) << draw;
    EXPECT_FALSE(has(read(story('=', 0, 0, 0, 0, 1, 2), 1, manager), "penalties"));
}

TEST_F(CLUB_STORIES, headlines_by_kind)
{
    // The item builder reads the club's manager, so the national side needs one before the first
    // story is made.
    club(england_side).manager = 5;
    EXPECT_EQ(read(story('Z', 0, england_side, 0), 0, manager), "Pundit tips England national side 24 for glory");
    EXPECT_EQ(read(story('A', 0, 0, 0), 0, manager), "Press write off England club 0 chances");
    EXPECT_EQ(read(story('c', 1, 0, 0), 0, manager), "Press discuss England club 0 title credentials");
}

TEST_F(CLUB_STORIES, the_answer_is_told_to_the_manager_himself_and_reported_to_others)
{
    // The own manager reads the quoted sentence, others the third person.
    const NEWS_ITEM item = story('?', 1, 0, 1);
    // A second human manager, at club 3, reads the very same item, so any difference in the text
    // comes from the reader.
    STAFF& other = test_support::make_human_manager(1, 3);
    EXPECT_TRUE(has(read(item, 1, manager), "\n\nYou have said that you believe your players have the ability to get the club out of trouble."));
    const std::string third = read(item, 1, &other);
    EXPECT_TRUE(has(third, "\n\nManager ")) << third;
    EXPECT_TRUE(has(third, "he believes his players can get out of trouble")) << third;
    // A neither bold nor cautious manager's modest answer to a title debate ends in nothing after the blank line.
    const std::string modest = read(story('c', 2, 0, 2), 1, &other);
    // The length is checked first because the subtraction below is unsigned: on a text shorter
    // than two characters it would wrap and substr would throw.
    ASSERT_GE(modest.size(), 2u);
    EXPECT_EQ(modest.substr(modest.size() - 2), "\n\n");

    struct CASE {
        std::int32_t club;
        bool own;
        const char* text;
    };
    // Only the club's id and whose story it is change between the rows; the kind, the answer and
    // the name stay the same. Clubs 24 and 9 get a spokesman or a spokeswoman for either reader,
    // while club 8 tells its own manager that he ignored the report and tells others nothing.
    const CASE cases[] = {
        {24, false, "A spokesman for the supporters' club"},
        {24, true, "A spokesman for the supporters' club"},
        {9, false, "A spokeswoman for the supporters' club"},
        {9, true, "A spokeswoman for the supporters' club"},
        {8, true, "You have decided to ignore this news report."},
        {8, false, ""},
    };
    for (const CASE& c : cases) {
        // The buffer starts zeroed, so an answer that writes nothing still leaves an empty string
        // to compare.
        char out[400] = {};
        get_club_story_reply_text('=', 3, c.own, false, false, false, "Terry Wexford", "", "Europe", 0, c.club, out, sizeof out);
        EXPECT_EQ(std::string(out).substr(0, std::string(c.text).size()), c.text) << c.club << (c.own ? " own" : " other");
        // Only as many characters as the expected text has are compared above, and an empty
        // expectation would match anything. The silent case therefore needs its own check that
        // nothing was written.
        if (!c.text[0]) {
            EXPECT_EQ(out[0], '\0');
        }
    }
}

}  // namespace

namespace {

using namespace media_test;

TEST_F(CLUB_STORIES, a_club_in_financial_trouble_reads_by_its_standing_and_a_big_one_reaches_everybody)
{
    STAFF& abroad = test_support::make_human_manager(1, 17);
    const auto count = [&](const STAFF* reader) {
        int n = 0;
        for (const NEWS_ITEM& item : news->get_items(reader, 0)) n += item.type_id == news_press_finances;
        return n;
    };
    // The club's reputation stays at 9000 for both stories below and only the division's changes:
    // at 12 the manager abroad hears nothing, at 13 he does.
    club(0).reputation = 9000;
    db().comps.get(club(0).division)->reputation = 12;
    media->generate_finance_story(club(0));
    EXPECT_EQ(count(manager), 1);
    EXPECT_EQ(count(&abroad), 0);
    db().comps.get(club(0).division)->reputation = 13;
    media->generate_finance_story(club(0));
    EXPECT_EQ(count(&abroad), 1);
    club(1).stadium = no_link;
    media->generate_finance_story(club(1));
    // Both stories about club 0 reached this manager. Club 1 has lost its stadium and adds
    // nothing, so the count stops at 2.
    EXPECT_EQ(count(manager), 2);

    struct CASE {
        std::int32_t standing;
        const char* body;
        const char* headline;
    };
    // The rows stand on both sides of two limits: 6751 against 6750, and 3251 against 3250. The
    // body changes at both, the headline only at the upper one.
    const CASE cases[] = {
        {6751, "A national newspaper has run an expos", "England club 0 financial mess"},
        {6750, "England club 0 are reported to be struggling financially.", "Financial trouble at England club 0"},
        {3251, "England club 0 are reported to be struggling financially.", "Financial trouble at England club 0"},
        {3250, "England club 0 are reportedly on the verge of closure.", "Financial trouble at England club 0"},
    };
    for (const CASE& c : cases) {
        NEWS_ITEM item(news_press_finances);
        item.set_field(0, 0);
        // The text goes by the standing stored in the item, not by the club's present one: club 0
        // still has a reputation of 9000 here, yet 3250 must read as close to closure.
        item.set_field(1, c.standing);
        COMP_TEXT body, headline;
        MEDIA::get_finance_text(item, 1, body);
        MEDIA::get_finance_text(item, 0, headline);
        EXPECT_EQ(std::string(body.text()).rfind(c.body, 0), 0u) << c.standing;
        EXPECT_STREQ(headline.text(), c.headline) << c.standing;
    }
}

}  // namespace

namespace {

using namespace media_test;

// For the texts that are composed by a plain function from the item and mode alone. Unlike the
// fixture's own reading helper it sets no reader.
std::string read_with(int (*render)(const NEWS_ITEM&, int, COMP_TEXT&), const NEWS_ITEM& item, int mode)
{
    COMP_TEXT text;
    render(item, mode, text);
    return text.text() ? text.text() : "";
}

TEST_F(CLUB_STORIES, a_trophy_story_waits_for_a_manager_of_180_days_and_a_shaky_board_speaks_in_private)
{
    const auto trophies = [&] {
        std::vector<NEWS_ITEM> found;
        for (const NEWS_ITEM& item : news->get_items(manager, 0))
            if (item.type_id == news_trophy_celebration) found.push_back(item);
        return found;
    };
    CLUB_COMP& cup = *db().comps.get(ENGLISH_FA_CUP);
    // One day short of the limit nothing runs. The next attempt uses exactly 180 days, so the
    // limit itself is included.
    manager->club_joined = game_state().today.subtract_days(179);
    media->generate_trophy_celebration_story(club(0), &cup, 3);
    EXPECT_TRUE(trophies().empty());
    manager->club_joined = game_state().today.subtract_days(180);
    boards.records[0].values[press_board_confidence] = 4749;
    media->generate_trophy_celebration_story(club(0), &cup, 3);
    const std::vector<NEWS_ITEM> items = trophies();
    ASSERT_EQ(items.size(), 1u);
    // The item carries the board's confidence from the moment of the story, and the private
    // warning is expected at this value.
    EXPECT_EQ(items[0].get_field(10), 4749);
    EXPECT_EQ(items[0].get_field(11), 0);
    EXPECT_TRUE(has(read_with(&MEDIA::get_trophy_celebration_text, items[0], 1),
                    "\n\nIn a private meeting with you they have indicated that this may ensure you hang onto your job for another season"));
    // Two stories were asked for and one ran, so a refused request must not be counted.
    EXPECT_EQ(media->tally().trophy_stories, 1);
}

TEST_F(CLUB_STORIES, a_ban_complaint_names_the_ban_s_length_and_a_modest_club_keeps_it_to_its_manager)
{
    STAFF& neighbour = test_support::make_human_manager(1, 3);  // another English club
    const STAFF& player = make_player(9, 0, 0, 5000);
    const auto complaints = [&](const STAFF* reader) {
        std::vector<NEWS_ITEM> found;
        for (const NEWS_ITEM& item : news->get_items(reader, 0))
            if (item.type_id == news_ban_complaint) found.push_back(item);
        return found;
    };
    club(0).reputation = 4750;
    // The ban's length comes either in games or in days. Here it is -1 games and 21 days, which
    // reads "for 21 days"; the later call with 3 games and 0 days reads "for 3 games".
    media->generate_ban_complaint_story(club(0), &player, 1, -1, 21, 0);
    ASSERT_EQ(complaints(manager).size(), 1u);
    EXPECT_TRUE(complaints(&neighbour).empty());
    EXPECT_TRUE(has(read_with(&MEDIA::get_ban_complaint_text, complaints(manager)[0], 1), "for 21 days"));
    // One point more reputation is the only change that matters for who hears of it: at 4750 the
    // neighbour got nothing, at 4751 he gets the story too.
    club(0).reputation = 4751;
    media->generate_ban_complaint_story(club(0), &player, 1, 3, 0, 0);
    ASSERT_EQ(complaints(&neighbour).size(), 1u);
    EXPECT_TRUE(has(read_with(&MEDIA::get_ban_complaint_text, complaints(&neighbour)[0], 1), "for 3 games"));
    // Kinds 0 and 1 need the banned player; the manager's own quarrels do not.
    media->generate_ban_complaint_story(club(0), nullptr, 0, 3, 0, 0);
    // Kind 5 runs without a player, while the kind 0 request just before it gives nothing. The
    // neighbour therefore ends with two items: the earlier complaint for 3 games and this one.
    media->generate_ban_complaint_story(club(0), nullptr, 5, 0, 0, 2);
    const std::vector<NEWS_ITEM> all = complaints(&neighbour);
    ASSERT_EQ(all.size(), 2u);
    // The item is picked by its kind in field 5, so the test does not depend on the order in which
    // the store returns them.
    const NEWS_ITEM& fined = all[0].get_field(5) == 5 ? all[0] : all[1];
    EXPECT_EQ(fined.get_field(5), 5);
    EXPECT_TRUE(has(read_with(&MEDIA::get_ban_complaint_text, fined, 1), "touchline ban of 2 matches"));
}

}  // namespace

namespace {

using namespace media_test;

// Records each ban instead of applying it, and returns its position in the list. The list is
// mutable because the service's method is const.
class BANS : public DISCIPLINE_CALLS {
public:
    std::int16_t add_ban(std::int32_t person, const BODY_BAN_RECORD& ban) const override
    {
        added.emplace_back(person, ban);
        return static_cast<std::int16_t>(added.size() - 1);
    }
    mutable std::vector<std::pair<std::int32_t, BODY_BAN_RECORD>> added;
};

class FRIENDLIES : public FRIENDLY_CALLS {
public:
    bool is_friendly(std::int32_t comp) const override { return comp == friendly; }
    // No competition here has id -1, so by default every match is competitive until a test names a
    // friendly competition.
    std::int32_t friendly = -1;
};

// Club 0 (the human's) follows every player.
class FOLLOWERS : public INJURY_MARKET_CALLS {
public:
    int get_interested_clubs(const STAFF&, int, std::int32_t* clubs, int limit) const override
    {
        // The caller owns the array and gives its size, so nothing may be written when there is no
        // room for one club.
        if (limit < 1) return 0;
        clubs[0] = 0;
        return 1;
    }
};

// Adds to the club stories' world what a charge for a gesture needs: a recorder for bans, a switch
// for friendlies and an interested club. The player belongs to club 1 while the news is read as
// the manager of club 0, so the fixture reports club 0 as following him.
class GESTURES : public CLUB_STORIES {
protected:
    void SetUp() override
    {
        CLUB_STORIES::SetUp();
        install_service<DISCIPLINE_CALLS>(&bans);
        install_service<FRIENDLY_CALLS>(&friendlies);
        install_service<INJURY_MARKET_CALLS>(&followers);
        // Every runtime record starts zeroed, so nobody carries the flag that mark() sets. The
        // table is indexed by person id, so a marked player's id must be below the test world's
        // staff count.
        game_state().staff_runtime.assign(test_support::world_staff_count, STAFF_RUNTIME_RECORD{});
    }
    // Club 1's player 9 in a match of club 1 (at home) against club 2 of its division.
    FIXTURE match(int home_goals, int away_goals, int home_shootout = 255, int away_shootout = 255) const
    {
        FIXTURE f{};
        f.comp_id = club(1).division;
        f.home_id = 1;
        f.away_id = 2;
        f.spare_id = -1;
        f.home_goals = static_cast<std::uint8_t>(home_goals);
        f.away_goals = static_cast<std::uint8_t>(away_goals);
        // 255 means that there was no such score. Extra time is always absent here, and the
        // shootout is absent unless a test passes one.
        f.home_goals_extra = f.away_goals_extra = 255;
        f.home_shootout = static_cast<std::uint8_t>(home_shootout);
        f.away_shootout = static_cast<std::uint8_t>(away_shootout);
        return f;
    }
    std::vector<NEWS_ITEM> gestures() const
    {
        std::vector<NEWS_ITEM> found;
        for (const NEWS_ITEM& item : news->get_items(manager, 0))
            if (item.type_id == news_gesture_story) found.push_back(item);
        return found;
    }
    void mark(const STAFF& p) { game_state().staff_runtime[static_cast<std::size_t>(p.id)].flags |= 0x40; }

    BANS bans;
    FRIENDLIES friendlies;
    FOLLOWERS followers;
};

TEST_F(GESTURES, only_a_generated_player_in_a_competitive_match_is_charged_and_only_a_known_one_makes_the_news)
{
    const STAFF& player = make_player(9, 0, 1, 5000);
    // The player has not been marked yet, so neither a ban nor a story may follow. He is marked
    // next but plays in a friendly, and only the third report meets both conditions.
    report_obscene_gesture(player, club(1), match(1, 0));
    EXPECT_TRUE(bans.added.empty());
    EXPECT_TRUE(gestures().empty());

    mark(player);
    friendlies.friendly = club(1).division;
    report_obscene_gesture(player, club(1), match(1, 0));
    EXPECT_TRUE(bans.added.empty());
    friendlies.friendly = -1;

    report_obscene_gesture(player, club(1), match(1, 0));
    ASSERT_EQ(bans.added.size(), 1u);
    const BODY_BAN_RECORD ban = bans.added[0].second;
    EXPECT_EQ(bans.added[0].first, 9);
    EXPECT_EQ(ban.matches, 1);
    // The ban is counted in matches, one of them, so its days are left at -1.
    EXPECT_EQ(+ban.days, -1);
    EXPECT_EQ(ban.reason, 3);
    EXPECT_EQ(+ban.card_count, 1);
    EXPECT_EQ(static_cast<DATE>(ban.start).days_since(game_state().today), 1);
    EXPECT_EQ(gestures().size(), 1u);
    bool disliked = false;
    // The opponents, club 2, come to dislike him. The slot is not fixed by the test, so all of
    // them are searched.
    for (std::size_t at = 0; at < sizeof(CLUB::disliked_staff) / sizeof(RECORD_LINK); ++at)
        disliked = disliked || club(2).disliked_staff[at] == 9;
    EXPECT_TRUE(disliked);

    // A lesser player is banned all the same, but no story runs.
    STAFF& lesser = make_player(10, 1, 1, 3400);
    mark(lesser);
    // The second ban and the unchanged number of stories show that the charge and the news are
    // decided separately: a reputation of 3400 stops only the story.
    report_obscene_gesture(lesser, club(1), match(1, 0));
    EXPECT_EQ(bans.added.size(), 2u);
    EXPECT_EQ(gestures().size(), 1u);
}

TEST_F(GESTURES, the_story_reads_the_score_higher_first_and_a_draw_won_on_penalties_says_so)
{
    const STAFF& player = make_player(9, 0, 1, 5000);
    mark(player);
    // The first match is level at 1-1 and won 5-4 on penalties by club 1, the player's own. The
    // second is a 0-2 home defeat, which must read "2-0".
    report_obscene_gesture(player, club(1), match(1, 1, 5, 4));
    report_obscene_gesture(player, club(1), match(0, 2));
    const std::vector<NEWS_ITEM> items = gestures();
    ASSERT_EQ(items.size(), 2u);
    for (const NEWS_ITEM& item : items) {
        COMP_TEXT text;
        MEDIA::get_obscene_gesture_text(item, 1, text);
        const std::string body = text.text();
        MATCH_RECORD record{};
        int at = 6;
        // The match record starts at field 6 of a gesture item. Reading it back tells the two
        // stories apart by their score, so their order in the store does not matter.
        get_match_record_from_news(item, at, record);
        if (record.goals_for == record.goals_against) {
            EXPECT_TRUE(has(body, "1-1")) << body;
            EXPECT_TRUE(has(body, "\n\nEngland club 1 eventually won the game after a penalty shootout.")) << body;
        } else {
            EXPECT_TRUE(has(body, "2-0")) << body;
            EXPECT_FALSE(has(body, "penalt")) << body;
        }
    }
    // The headline by ((variant + 1) x staff id) mod 7: 3 banned, 4 caught on camera.
    struct CASE {
        std::int32_t staff;
        const char* words;
    };
    // Variant 1 is set in field 5, so the staff id is doubled: 2 x 5 = 10 leaves 3, the banned
    // headline, and 2 x 2 = 4 leaves 4, caught on camera.
    for (const CASE& c : {CASE{5, "banned for gesture"}, CASE{2, "caught on camera"}}) {
        NEWS_ITEM item = items[0];
        item.set_field(0, c.staff);
        item.set_field(5, 1);
        COMP_TEXT text;
        MEDIA::get_obscene_gesture_text(item, 0, text);
        EXPECT_TRUE(has(text.text(), c.words)) << c.staff;
    }
}

}  // namespace
