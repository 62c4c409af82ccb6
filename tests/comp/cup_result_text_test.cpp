// The texts of decided cup ties: rating, body cases, headline and group qualification.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/comp_text.h"
#include "base/langlib.h"
#include "code/comp/comp_news_text.h"
#include "code/comp/fix_man.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/place_records.h"
#include "code/matchday/matchday_services.h"
#include "code/news/news_text.h"
#include "code/services/service_slot.h"
#include "tests/base/language_fixture.h"
#include "tests/comp/match_stats_slots.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

using test_support::set_text;

namespace {

// Gives the tests fixed names, so that whole sentences can be compared. The constructor runs anew
// for each test and sets up the world again before the names are written.
class CUP_RESULT_TEXT : public ::testing::Test {
protected:
    CUP_RESULT_TEXT()
    {
        test_support::make_test_world();
        DATABASE_TABLES& t = database_tables();
        set_text(t.clubs[0].short_name, "Falkirk");
        set_text(t.clubs[1].short_name, "Hearts");
        set_text(t.comps[2].name, "Scottish Cup");
        set_text(t.comps[2].short_name, "Scottish Cup");
        set_text(t.stadiums[0].name, "Brockville");
        set_text(t.cities[0].name, "Falkirk Town");
    }
    // A tie of the cup (competition 2) between clubs 0 (home) and 1.
    static FIXTURE tie(std::int16_t round, int home_goals, int away_goals)
    {
        // No stadium and no first leg are set here; tests that want them in the text add them to
        // the returned fixture.
        FIXTURE f = make_fixture(2, 0, 1, 100, 2001);
        f.round_code = round;
        f.home_goals = static_cast<std::uint8_t>(home_goals);
        f.away_goals = static_cast<std::uint8_t>(away_goals);
        return f;
    }
    static void reputations(int home, int away)
    {
        database_tables().clubs[0].reputation = static_cast<std::int16_t>(home);
        database_tables().clubs[1].reputation = static_cast<std::int16_t>(away);
    }
    // fate is 1 for the winner of the cup, 2 for the beaten finalist, 0 for going through and -1
    // for going out. next is the code of the following round, or a negative value when there is no
    // round to name. A null text becomes an empty string, because std::string must not be built
    // from null.
    static std::string body(std::int32_t club, const FIXTURE& f, int performance, int fate, std::int16_t next)
    {
        COMP_TEXT text;
        compose_cup_result_text(club, f, performance, fate, next, text);
        return text.text() ? text.text() : "";
    }
    test_support::RECORDING_REPORTS reports;
};

TEST_F(CUP_RESULT_TEXT, performance_codes_follow_the_reputation_buckets)
{
    // A bucket is 500 points of reputation. In the row 17 against 10 the clubs get 8500 and 5000:
    // a one-goal home defeat by a side seven buckets lower rates 7, while six buckets lower gives
    // 5 and one bucket 4.
    struct CASE {
        int club_bucket, other_bucket, home_goals, away_goals;
        bool club_at_home;
        int expected;
    } cases[] = {
        {10, 20, 1, 0, true, 6},   // home win against a much stronger side
        {10, 20, 0, 1, false, 2},  // the same win away
        {20, 10, 1, 1, true, 5},   // a strong side held
        {17, 10, 0, 1, true, 7},   // one-goal defeat by a much weaker side
        {17, 11, 0, 1, true, 5},
        {17, 16, 0, 1, true, 4},
        {10, 10, 5, 0, true, 1},   // five clear goals
    };
    for (const CASE& c : cases) {
        // The rated club is 0 at home and 1 away, so the reputations are swapped along with it and
        // club_bucket stays with the rated club.
        const std::int32_t club = c.club_at_home ? 0 : 1;
        if (c.club_at_home) reputations(c.club_bucket * 500, c.other_bucket * 500);
        else reputations(c.other_bucket * 500, c.club_bucket * 500);
        const FIXTURE f = tie(30, c.home_goals, c.away_goals);
        EXPECT_EQ(rate_cup_performance(&database_tables().clubs[static_cast<std::size_t>(club)], f), c.expected)
            << c.club_bucket << " v " << c.other_bucket;
    }
}

TEST_F(CUP_RESULT_TEXT, final_on_penalties_at_a_stadium)
{
    FIXTURE f = tie(150, 1, 1);
    f.stadium_id = 0;
    // Outcome 4 on the home side makes the text say penalties; 3, used in the next test, makes it
    // say extra time.
    f.home_outcome = 4;
    EXPECT_EQ(body(0, f, 4, 1, -1),
              "Falkirk have won the Scottish Cup on penalties after a 1-1 draw with Hearts at Brockville, Falkirk Town.");
    // rfind with position 0 can only match at the start, so this is a prefix test. The name of the
    // round that follows is left open.
    EXPECT_EQ(body(1, f, 4, 2, -1).rfind("Hearts have lost in the ", 0), 0u);
    EXPECT_NE(body(1, f, 4, 2, -1).find("on penalties after a 1-1 draw with Falkirk at Brockville, Falkirk Town."),
              std::string::npos);
}

TEST_F(CUP_RESULT_TEXT, a_final_replay_is_named_as_the_final)
{
    FIXTURE replay = tie(151, 2, 0);
    FIXTURE final = tie(150, 2, 0);
    replay.home_outcome = final.home_outcome = 3;
    // Codes 151 and 150 must give the same sentence, so a replay does not show up in the name of
    // the round.
    EXPECT_EQ(body(0, replay, 4, 1, -1), body(0, final, 4, 1, -1));
    EXPECT_EQ(body(0, replay, 4, 1, -1).rfind("Falkirk have won the Scottish Cup with a 2-0 win after extra time", 0), 0u);
}

TEST_F(CUP_RESULT_TEXT, an_aggregate_defeat_prints_the_winners_goals_first_without_the_stadium)
{
    FIXTURE f = tie(34, 1, 1);
    f.stadium_id = 0;
    // The score printed is these two fields as they stand, with the higher number first: 3-1. The
    // 1-1 of the match itself is not added, and the stadium is left out although it is set.
    f.home_first_leg = 1;
    f.away_first_leg = 3;
    const std::string text = body(0, f, 4, -1, 60);
    EXPECT_NE(text.find("with a 3-1 aggregate defeat by Hearts."), std::string::npos) << text;
    EXPECT_EQ(text.rfind("Falkirk have lost in the ", 0), 0u) << text;
}

TEST_F(CUP_RESULT_TEXT, cases_by_branch)
{
    // start and end pin the two ends of the sentence and leave the round name between them open.
    // An empty end matches every text. A defeat is printed with the winner's goals first, so 0-1
    // for Falkirk reads 1-0.
    struct CASE {
        int home_goals, away_goals;
        bool stadium;
        int performance, fate;
        std::int16_t next;
        std::int8_t home_code, away_code;
        const char* start;
        const char* end;
    } cases[] = {
        // branch R, a shock defeat without a stadium: lead N, tail 17
        {0, 1, false, 6, -1, 40, 0, 0, "Falkirk were shocked in the ", " with a surprising 1-0 defeat at the hands of Hearts."},
        // branch R, a shock defeat at a stadium: lead M, tail 15 with the stadium
        {0, 1, true, 6, -1, 40, 0, 0, "Falkirk surprisingly lost in the ", " after a shock 1-0 defeat by Hearts at Brockville, Falkirk Town."},
        // branch S: a three-match tie is told by its performance
        {2, 0, false, 4, 0, -2, -1, -2, "Falkirk are through to the next stage with a 2-0 win over Hearts.", ""},
        // branch F, a three-match tie won with the lower code
        {2, 0, false, 4, 0, -1, -2, -1, "Falkirk have won in the ", " after beating Hearts over 3 matches."},
        // branch F, a semi-final won ahead of a third-place play-off: no next round to name
        {2, 1, false, 4, 0, -1, 0, 0, "Falkirk have won in the ", " with a 2-1 win over Hearts."},
    };
    for (const CASE& c : cases) {
        FIXTURE f = tie(130, c.home_goals, c.away_goals);
        if (c.stadium) f.stadium_id = 0;
        f.home_outcome = c.home_code;
        f.away_outcome = c.away_code;
        const std::string text = body(0, f, c.performance, c.fate, c.next);
        EXPECT_EQ(text.rfind(c.start, 0), 0u) << text;
        // The length is compared first, because the subtraction would wrap around for a text
        // shorter than its expected end.
        EXPECT_EQ(text.size() >= std::string(c.end).size() &&
                      text.compare(text.size() - std::string(c.end).size(), std::string::npos, c.end) == 0,
                  true)
            << text;
    }
}

TEST_F(CUP_RESULT_TEXT, stadium_and_city_by_language)
{
    char venue[100];
    format_stadium_with_city(0, venue, sizeof venue);
    EXPECT_STREQ(venue, "Brockville, Falkirk Town");
    // English joins the two with a comma, German puts the city in brackets, in the venue and in the body.
    const struct {
        LANGUAGE_ID language;
        const char* venue;
    } languages[] = {
        {LANGUAGE_ENGLISH, "Brockville, Falkirk Town"},
        {LANGUAGE_GERMAN, "Brockville (Falkirk Town)"},
    };
    for (const auto& l : languages) {
        // The language object lives for one pass of the loop. Only the way stadium and city are
        // joined is expected to change: the German pass still looks for the English word at in
        // front of the venue.
        const CURRENT_LANGUAGE current(l.language);
        format_stadium_with_city(0, venue, sizeof venue);
        EXPECT_STREQ(venue, l.venue) << int(l.language);
        FIXTURE f = tie(150, 1, 1);
        f.stadium_id = 0;
        f.home_outcome = 4;
        const std::string text = body(0, f, 4, 1, -1);
        EXPECT_NE(text.find(std::string(" at ") + l.venue + "."), std::string::npos) << text;
    }
    // A stadium without a city prints its name alone, with no comma or brackets left over.
    database_tables().stadiums[0].city = no_link;
    format_stadium_with_city(0, venue, sizeof venue);
    EXPECT_STREQ(venue, "Brockville");
}

TEST_F(CUP_RESULT_TEXT, the_score_is_clickable_while_the_statistics_slot_holds_the_tie)
{
    // The folder is declared first and so is destroyed last, after the statistics store that is
    // closed by hand at the end.
    test_support::TEMP_FOLDER folder;
    ::setenv("ZEV_TEMP", folder.path().c_str(), 1);
    FIXTURE f = tie(150, 2, 0);
    f.home_outcome = 1;
    // The fixture names slot 3, but the slot must also describe this very match before the score
    // becomes a link.
    f.spare_id = 3;
    // The fixture is captured by reference, so the later change of spare_id is seen. The score
    // must be in the text every time; only its link comes and goes.
    const auto scores = [&] {
        COMP_TEXT text;
        compose_cup_result_text(0, f, 4, 1, -1, text);
        EXPECT_NE(std::string(text.text()).find("2-0"), std::string::npos) << text.text();
        return test_support::words_with_link(text, link_match_stats);
    };
    EXPECT_TRUE(scores().empty());  // no statistics store
    create_match_stats(nullptr, 8);
    const MATCH_DAY_PROVIDER match_days;
    SCOPED_SERVICE<MATCH_DAY_SERVICES> match_day_slot(&match_days);
    EXPECT_TRUE(scores().empty());  // the slot was never written
    test_support::hold_stats_slot(3, 1, 0, 100, 2001);
    EXPECT_EQ(scores(), std::vector<std::string>{"2-0"});
    // Slot, day and year are the same as before, but 5 replaces 0, so the slot no longer describes
    // this tie and the link must go.
    test_support::hold_stats_slot(3, 1, 5, 100, 2001);  // reused by another match
    EXPECT_TRUE(scores().empty());
    f.spare_id = -1;
    EXPECT_TRUE(scores().empty());
    destroy_match_stats();
    ::unsetenv("ZEV_TEMP");
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(CUP_RESULT_TEXT, headline_and_clickable_words)
{
    const FIXTURE f = tie(150, 0, 2);
    COMP_TEXT text;
    compose_cup_result_headline(0, f, 2, text);
    EXPECT_EQ(std::string(text.text()).rfind("Falkirk defeat in ", 0), 0u) << text.text();
    // The text object still holds the first headline. The prefix test passes only if the call
    // replaces the old text instead of adding to it.
    compose_cup_result_headline(1, f, 1, text);
    EXPECT_EQ(std::string(text.text()).rfind("Hearts win in ", 0), 0u) << text.text();
}

TEST_F(CUP_RESULT_TEXT, group_qualification_texts)
{
    // The text starts with a known word, so that a call which writes nothing can be told from one
    // that clears it. Value 5 together with 1 leaves it alone; 6 and 254, both with 0, give the
    // two sentences.
    COMP_TEXT text("unchanged");
    compose_group_qualification_text(0, 1000, &database_tables().comps[2], 5, 1, text);
    EXPECT_STREQ(text.text(), "unchanged");
    compose_group_qualification_text(0, 1000, &database_tables().comps[2], 6, 0, text);
    EXPECT_STREQ(text.text(), "Falkirk qualify from Scottish Cup group");
    compose_group_qualification_text(0, 1000, &database_tables().comps[2], 254, 0, text);
    EXPECT_STREQ(text.text(), "Falkirk fail to qualify from Scottish Cup group");
}

}  // namespace
