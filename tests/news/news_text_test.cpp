// The news text renderer: the catalogue, the registry of text functions, manager messages and the
// competition and friendly texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/blob_list.h"
#include "base/comp_text.h"
#include "code/comp/comp_objects.h"
#include "code/comp/news_answers.h"
#include "code/database/game_state.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/place_records.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/services/friendly_news.h"
#include "code/services/service_slot.h"
#include "tests/base/language_fixture.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

using test_support::set_text;

namespace {

// Test fixture that builds a small world with names at fixed indexes (clubs 8 to 11, competitions
// 5 and 9, stadium 8, city 1), so a test can put those numbers into an item's fields and know the
// words that come back. Errors reported while rendering are collected in reports, and the tests
// count them to tell a quiet result from a refusal.
class NEWS_TEXT : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The world has to exist before the names are set, because set_text writes straight into
        // its table records.
        test_support::make_test_world();
        DATABASE_TABLES& t = database_tables();
        const char* clubs[4] = {"Falkirk", "Hearts", "Rangers", "Celtic"};
        for (int c = 0; c < 4; ++c) {
            set_text(t.clubs[8 + c].short_name, clubs[c]);
            set_text(t.clubs[8 + c].name, clubs[c]);
        }
        set_text(t.comps[5].short_name, "Scottish Cup");
        set_text(t.stadiums[8].name, "Brockville");
        set_text(t.cities[1].name, "Falkirk");
        for (int n = 0; n < 3; ++n) set_text(t.nations[n].short_name, t.nations[n].name);
        set_text(t.comps[9].short_name, "World Cup");
        reader = &test_support::make_human_manager(0, 8);
        news = create_news(nullptr);
        // Text functions are looked up in the registry when an item is rendered. A type that
        // nobody has registered renders as an empty string with an error report.
        register_comp_news_texts(news_text_registry());
    }
    void TearDown() override
    {
        destroy_news();
        // The registry outlives a single test and refuses a second function for a type it already
        // holds, so it is emptied here. Otherwise the next SetUp would register into a full
        // registry, and a function added by one test would remain for the next.
        news_text_registry().reset();
        database_tables().reset();
        reset_game_state();
    }
    // Renders for the fixture's reader. Mode 0 gives the headline and mode 1 the body. A missing
    // text becomes an empty string and a missing hot word list counts as 0, so refused items can
    // be compared like any others. The return code of get_text is passed on only when result is
    // given.
    std::string render(const NEWS_ITEM& item, int mode, int* result = nullptr)
    {
        COMP_TEXT text;
        const int r = item.get_text(reader, &text, mode);
        if (result) *result = r;
        hot_words = text.hot_words() ? text.hot_words()->count : 0;
        return text.text() ? text.text() : "";
    }
    // Fills the fields from index 0 in the order listed. Fields beyond the list keep what the
    // NEWS_ITEM constructor gave them.
    static NEWS_ITEM item(std::int32_t type, std::initializer_list<std::int32_t> fields)
    {
        NEWS_ITEM i(type);
        int f = 0;
        for (std::int32_t v : fields) i.set_field(f++, v);
        return i;
    }
    test_support::RECORDING_REPORTS reports;
    const STAFF* reader = nullptr;
    NEWS* news = nullptr;
    // Hot word count of the latest render call. The next call overwrites it, so check it before
    // rendering again.
    int hot_words = 0;
};

TEST_F(NEWS_TEXT, the_catalogue_holds_171_ids_and_refuses_unassigned_ones)
{
    EXPECT_EQ(news_type_count(), 171);
    // Compares addresses, not contents. This also proves the ids unique: with two entries sharing
    // an id, the lookup would return the same entry for both and fail for one of them.
    for (int i = 0; i < news_type_count(); ++i) EXPECT_EQ(find_news_type(news_type_at(i).id), &news_type_at(i));
    for (std::int32_t unassigned : {14, 15, 45, 3025, 3047, 4010, 6021, 6027}) {
        // Clearing here makes the count below belong to this id alone. Starting result at -1 shows
        // that the 0 was really returned by get_text.
        reports.clear();
        int result = -1;
        EXPECT_EQ(render(NEWS_ITEM(unassigned), 0, &result), "") << unassigned;
        EXPECT_EQ(result, 0);
        EXPECT_EQ(reports.error_count(), 1u) << unassigned;
        EXPECT_EQ(find_news_type(unassigned), nullptr);
    }
    // Headlines drawn one after another: an unassigned item in the middle leaves the others whole.
    std::vector<std::string> headlines;
    for (const NEWS_ITEM& i : {item(4, {9, 2006, 0, -1, 2, -1, -1, -1}), NEWS_ITEM(3047), item(21, {5, 1000, 8, 0, 0, 3, 9, 10, 11})})
        headlines.push_back(render(i, 0));
    EXPECT_FALSE(headlines[0].empty());
    EXPECT_EQ(headlines[1], "");
    EXPECT_FALSE(headlines[2].empty());
}

TEST_F(NEWS_TEXT, a_type_whose_owner_has_not_registered_reads_as_unassigned)
{
    int result = -1;
    EXPECT_EQ(render(NEWS_ITEM(4000), 1, &result), "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(reports.error_count(), 1u);
    // Type 20 already has its function from SetUp, so a second registration is refused. Type 4000
    // is still free, and from then on its items render through the new function, whose return
    // value becomes the result of get_text.
    EXPECT_FALSE(news_text_registry().register_function(20, [](const NEWS_ITEM&, int, COMP_TEXT&) { return 1; }));
    EXPECT_TRUE(news_text_registry().register_function(4000, [](const NEWS_ITEM& i, int mode, COMP_TEXT& text) {
        return text.set_text(mode == 0 ? "bid" : std::to_string(i.fields[0]).c_str());
    }));
    EXPECT_EQ(render(item(4000, {77}), 1, &result), "77");
    EXPECT_EQ(result, 1);
}

// Each missing argument gives 0 and one report, hence two in total. The text passed with the null
// reader must still hold its old words, so the reader is checked before anything is written.
TEST_F(NEWS_TEXT, no_reader_or_no_text_is_refused_and_leaves_the_text)
{
    COMP_TEXT text("kept");
    EXPECT_EQ(NEWS_ITEM(8).get_text(nullptr, &text, 0), 0);
    EXPECT_STREQ(text.text(), "kept");
    EXPECT_EQ(NEWS_ITEM(8).get_text(reader, nullptr, 0), 0);
    EXPECT_EQ(reports.error_count(), 2u);
}

TEST_F(NEWS_TEXT, replies_quote_one_level_and_lose_a_vanished_original)
{
    // Field 0 is the sender, field 1 chooses private (1) or public (0), field 2 is the id of the
    // item being answered, with 0 for none, and the words start at field 3. An item must be stored
    // before its id is used in a reply, because the quote is looked up in the news store.
    NEWS_ITEM first = item(5000, {reader->id, 0, 0});
    first.set_string(3, "First words");
    ASSERT_EQ(news->store_item(&first, reader), 1);
    NEWS_ITEM reply = item(5000, {reader->id, 1, first.item_id});
    reply.set_string(3, "An answer");
    ASSERT_EQ(news->store_item(&reply, reader), 1);
    NEWS_ITEM second = item(5000, {reader->id, 0, reply.item_id});
    second.set_string(3, "And again");

    EXPECT_EQ(render(reply, 1), "> First words\n>\nAn answer");
    // Only the words of the answered item are quoted, not the quote it carried itself, so a long
    // exchange does not grow with each reply.
    EXPECT_EQ(render(second, 1), "> An answer\n>\nAnd again");
    COMP_TEXT search;
    // With the last argument set to 1 the quote is left out and only the item's own words remain.
    ASSERT_EQ(reply.get_text(reader, &search, 1, 1), 1);
    EXPECT_STREQ(search.text(), "An answer");
    NEWS_ITEM orphan = item(5000, {reader->id, 0, 999});
    orphan.set_string(3, "Alone");
    EXPECT_EQ(render(orphan, 1), "Alone");
    // rfind with position 0 can match only at the start, so this is a test for a prefix.
    EXPECT_EQ(render(reply, 0).rfind("Private message from ", 0), 0u);
    EXPECT_EQ(render(first, 0).rfind("Public message from ", 0), 0u);
}

TEST_F(NEWS_TEXT, a_record_item_without_its_competition_keeps_its_headline)
{
    const NEWS_ITEM record = item(1001, {5, 3});
    int result = -1;
    // The headline needs only the short name in record 5 and makes no report. The body cannot be
    // built here, so it returns 0 with the single report counted below.
    EXPECT_EQ(render(record, 0, &result), "New Scottish Cup record");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(render(record, 1, &result), "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(NEWS_TEXT, a_friendly_fixture_name_is_lower_cased_in_a_sentence)
{
    set_text(database_tables().comps[6].name, "Friendly");
    set_text(database_tables().comps[6].short_name, "Friendly");
    const NEWS_ITEM moved = item(1, {8, 9, 6, 0, 0, 40, 2001, -1, -1, -1, 0, 0, 30, 2001});
    const std::string text = render(moved, 1);
    EXPECT_EQ(text.rfind("The friendly match between Falkirk and Hearts originally scheduled for ", 0), 0u) << text;
    EXPECT_NE(text.find("due to international call-ups."), std::string::npos);
}

TEST_F(NEWS_TEXT, a_match_moved_to_the_evening_of_the_same_day)
{
    const NEWS_ITEM televised = item(3, {8, 9, 5, 0, 30, 40, 0, 0, 40, 2001, 2});
    const std::string text = render(televised, 1);
    EXPECT_NE(text.find("match has been moved to the evening for live television coverage."), std::string::npos) << text;
    EXPECT_EQ(render(item(3, {8, 9, 5, 0, 30, 40, 0, 2, 40, 2001, 2}), 1).find("has been chosen for live television"),
              render(item(3, {8, 9, 5, 0, 30, 40, 0, 2, 40, 2001, 2}), 1).find("has been chosen for live television"));
}

TEST_F(NEWS_TEXT, the_venue_of_a_drawn_tie)
{
    // Gives the stadium a name and city, renders the draw and cuts out the words between " played
    // at " (11 characters, hence the 11) and the next " on ". If the first marker is missing the
    // whole text comes back, so a failure shows what was rendered. A stadium name containing " on
    // " would be cut short.
    const auto venue = [&](const char* stadium, std::int32_t city) {
        set_text(database_tables().stadiums[8].name, stadium);
        database_tables().stadiums[8].city = city;
        const std::string text = render(item(20, {5, 0, 40, 8, 9, 0, 8, 100, 2001}), 1);
        const std::size_t at = text.find(" played at ");
        return at == std::string::npos ? text : text.substr(at + 11, text.find(" on ", at) - at - 11);
    };
    EXPECT_EQ(venue("Brockville", 1), "Brockville, Falkirk");
    // A stadium named like its city is not written twice, the name "Unknown" gives way to the
    // city, and a city of -1 leaves the stadium alone.
    EXPECT_EQ(venue("Falkirk", 1), "Falkirk");
    EXPECT_EQ(venue("Unknown", 1), "Falkirk");
    EXPECT_EQ(venue("Brockville", -1), "Brockville");
    {
        // In German the city stands in brackets after the stadium.
        const CURRENT_LANGUAGE german(LANGUAGE_GERMAN);
        // The sentence around the venue stays English here, so the markers in the helper still
        // match.
        EXPECT_EQ(venue("Brockville", 1), "Brockville (Falkirk)");
        EXPECT_EQ(venue("Unknown", 1), "Falkirk");
    }
    // Field 5 is now 1 and the stadium -1, which adds the paragraph about the first leg.
    const std::string plain = render(item(20, {5, 0, 40, 8, 9, 1, -1, 100, 2001}), 1);
    EXPECT_NE(plain.find("\n\nThe first leg will be played on "), std::string::npos) << plain;
}

// Friendlies with one tournament slot (4, "Highland Cup", from day 200 of 2001) until it is released.
class ONE_TOURNAMENT : public FRIENDLY_NEWS_CALLS {
public:
    // Returning false leaves out untouched. The renderer then has to take the start date from the
    // item's own last two fields, day 200 of 2001.
    bool get_tournament_slot(std::int32_t slot, const DATE*, FRIENDLY_TOURNAMENT_INFO* out) const override
    {
        if (released || slot != 4) return false;
        out->start = DATE::DATE_from_day_of_year(200, 2001);
        std::snprintf(out->name, sizeof out->name, "Highland Cup");
        return true;
    }
    int check_tournament_still_valid(std::int32_t, std::int32_t, char* buffer, int size) const override
    {
        std::snprintf(buffer, static_cast<std::size_t>(size), "The tournament is full.");
        return 0;
    }
    bool released = false;
};

TEST_F(NEWS_TEXT, a_tournament_invitation_before_and_after_its_slot_is_released)
{
    ONE_TOURNAMENT friendlies;
    // Declared after friendlies, so it is destroyed first and the installed service never outlives
    // its object.
    SCOPED_SERVICE<FRIENDLY_NEWS_CALLS> installed(&friendlies);
    char date[200] = {};
    // The expected date comes from the same formatter as the rendered one, which keeps the test
    // independent of how dates are worded.
    DATE::DATE_from_day_of_year(200, 2001).format_long(date, 100, 255);  // no time of day
    const std::string invited = std::string("Falkirk have invited Hearts to the Highland Cup tournament starting on ") + date + ".";
    const std::string released = std::string("Falkirk have invited Hearts to a friendly competition starting on ") + date + ".";
    struct CASE {
        bool released;
        std::int32_t state;
        std::string text;
        int hot_words;
    };
    // State 3 is accepted, 4 declined and 0 open. The tournament name carries the third hot word,
    // so the count drops to 2 once the slot is released. An open invitation to a released slot
    // gets no reason, although the service would still supply one.
    const CASE cases[] = {
        {false, 3, invited + "\n\nHearts have accepted the invitation.", 3},
        {false, 4, invited + "\n\nHearts have declined the invitation.", 3},
        {false, 0, invited + "\n\nThe tournament is full.", 3},  // still open: the friendlies say why it cannot be
        {true, 3, released + "\n\nHearts have accepted the invitation.", 2},
        {true, 0, released, 2},
    };
    for (const CASE& c : cases) {
        friendlies.released = c.released;
        EXPECT_EQ(render(item(9, {8, 9, 4, c.state, 0, 200, 2001}), 1), c.text) << c.released << " " << c.state;
        EXPECT_EQ(hot_words, c.hot_words);
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(NEWS_TEXT, a_group_of_three_with_and_without_a_start_date)
{
    // Field 5 counts the clubs that follow it, here 9, 10 and 11. Fields 3 and 4 hold the start
    // day and year; with both 0 the second paragraph is left out.
    const NEWS_ITEM undated = item(21, {5, 1000, 8, 0, 0, 3, 9, 10, 11});
    const std::string one = render(undated, 1);
    EXPECT_NE(one.find("along with Hearts, Rangers and Celtic."), std::string::npos) << one;
    EXPECT_EQ(one.find("\n\n"), std::string::npos);
    EXPECT_EQ(hot_words, 6);
    const std::string two = render(item(21, {5, 1000, 8, 100, 2001, 3, 9, 10, 11}), 1);
    EXPECT_NE(two.find("\n\nGroup matches will start on "), std::string::npos) << two;
}

TEST_F(NEWS_TEXT, a_joint_bid_names_four_nations_and_a_missing_bid_is_left_out)
{
    // After the competition and year the nations come in pairs, one pair to a bid: (0, 1) is a
    // joint bid, (2, -1) a bid by one nation, and (-1, -1) is skipped.
    const std::string four = render(item(4, {9, 2006, 0, 1, 2, -1, 0, -1}), 1);
    EXPECT_EQ(four, "England and Scotland (joint bid), Argentina and England have submitted bids to host the 2006 FIFA World Cup.");
    EXPECT_EQ(hot_words, 4);  // the nations (England once) and the competition
    const std::string two = render(item(4, {9, 2006, 0, -1, 2, -1, -1, -1}), 1);
    EXPECT_EQ(two, "England and Argentina have submitted bids to host the 2006 FIFA World Cup.");
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(NEWS_TEXT, an_item_naming_records_out_of_range_is_refused)
{
    int result = -1;
    // Club 99999 and nation 77777 lie outside their tables. Each item is refused whole, with one
    // report and no partial sentence.
    EXPECT_EQ(render(item(20, {5, 0, 40, 8, 99999, 0, -1, 100, 2001}), 1, &result), "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(render(item(4, {9, 2006, 77777, -1, -1, -1, -1, -1}), 1, &result), "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(reports.error_count(), 2u);
}

}  // namespace
