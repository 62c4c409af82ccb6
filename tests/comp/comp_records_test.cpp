// Competition records: the record set, the checks of played matches, most titles, the texts, the record news
// and the records history file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/comp_text.h"
#include "code/comp/comp_records.h"
#include "code/matchday/matchday_services.h"
#include "code/news/news_item.h"
#include "code/matchday/match_stats_block.h"
#include "code/services/match_stats_block.h"
#include "base/blob_list.h"
#include "code/services/service_slot.h"
#include "tests/comp/league_world.h"
#include "code/news/news_text.h"
#include "tests/comp/match_stats_slots.h"
#include "tests/support/record_tables.h"

namespace league_test {
namespace {

// Matches are played through record_match, so the records build up as in a running season. The
// statistics object works on the league and is declared after it, so it is destroyed first.
class COMP_RECORDS : public LEAGUE_WORLD {
protected:
    void SetUp() override
    {
        LEAGUE_WORLD::SetUp();
        league = std::make_unique<TEST_LEAGUE>(0, range(0, 10));
        stats = std::make_unique<COMP_STATS>(league.get());
        // block{} leaves zeros, and 0 is a valid index, so both sides' 20 lines are set to -1.
        for (int side = 0; side < 2; ++side)
            for (int line = 0; line < 20; ++line) MATCH_STATS_EDITOR(block).set_line(side, line, -1, -1);
    }
    // Plays club a at home to club b on the n-th day after 1 August of the year.
    void play(std::int32_t a, std::int32_t b, int goals_a, int goals_b, int n, int year = 2001)
    {
        // The game's date moves with the match, so date and fixture agree. Calls should go forward
        // in time.
        game_state().today = DATE::DATE_from_dmy(1, 8, static_cast<std::uint16_t>(year)).add_days(static_cast<std::int16_t>(n));
        FIXTURE f = played(0, a, b, goals_a, goals_b);
        set_fixture_date(f, game_state().today);
        f.stadium_id = club(a).stadium;
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_EQ(stats->record_match(&f, &block, 0, 0), 1);
    }
    std::string records_text(int set, int kind)
    {
        COMP_TEXT text;
        // EXPECT and not ASSERT, because gtest's ASSERT cannot be used in a function that returns
        // a value.
        EXPECT_EQ(stats->get_records_text(set, kind, &text), 1);
        return text.text() ? text.text() : "";
    }
    // A run from long before the test's matches, to stand as another club's record. The dates are
    // fixed and do not follow from the length.
    static RUN_RECORD other_run(int length)
    {
        RUN_RECORD run{};
        run.length = length;
        run.start = DATE::DATE_from_dmy(1, 1, 1990);
        run.end = DATE::DATE_from_dmy(1, 6, 1990);
        return run;
    }
    int biggest_for() const { return stats->all_time_records.biggest_win.goals_for; }
    int biggest_against() const { return stats->all_time_records.biggest_win.goals_against; }

    std::unique_ptr<TEST_LEAGUE> league;
    std::unique_ptr<COMP_STATS> stats;
    MATCH_STATS_BLOCK block{};
};

// After clearing, fields without a none value still hold old bytes, so a reader must look at the
// none field first.
TEST_F(COMP_RECORDS, clearing_writes_only_the_none_values)
{
    COMP_RECORD_SET set;
    // A pattern that is neither 0 nor -1 shows exactly which fields clear() writes.
    std::memset(&set, 0x11, sizeof set);
    EXPECT_EQ(set.clear(), 1);
    EXPECT_EQ(+set.titles, -1);
    EXPECT_EQ(+set.goals, -1);
    EXPECT_EQ(+set.biggest_win.comp_id, -1);
    EXPECT_EQ(+set.rating, -1.0f);
    EXPECT_EQ(+set.oldest.match.comp_id, -1);
    EXPECT_EQ(+set.goals_club, 0x11111111);  // not a none value: kept
    EXPECT_EQ(+set.biggest_win.goals_for, 0x11);
}

TEST_F(COMP_RECORDS, a_bigger_win_replaces_the_biggest_win_and_an_equal_one_does_not)
{
    play(0, 1, 3, 0, 0);
    // Closes the first season, so the later matches are measured against a record from an earlier
    // one.
    stats->end_season(0);
    play(0, 2, 4, 0, 1, 2002);
    EXPECT_EQ(biggest_for(), 4);
    // 4-0 and 5-1 have the same margin, and the goals decide for 5-1.
    play(0, 3, 5, 1, 2, 2002);
    EXPECT_EQ(biggest_for(), 5);
    EXPECT_EQ(biggest_against(), 1);
    // The margin is 4 again but with fewer goals than 5-1, so club 0 keeps the record.
    play(4, 5, 4, 0, 3, 2002);
    EXPECT_EQ(+stats->all_time_records.biggest_win.club_id, 0);
    // The record changed hands several times, but no margin came near eight, so no news is due.
    EXPECT_EQ(+stats->broken[9], 0);
}

TEST_F(COMP_RECORDS, only_a_win_by_eight_raises_the_biggest_win_even_in_the_first_season)
{
    // Seven goals set the record without raising the flag; being the record and being news are
    // separate checks.
    play(0, 1, 7, 0, 0);
    EXPECT_EQ(biggest_for(), 7);
    EXPECT_EQ(+stats->broken[9], 0);
    play(0, 2, 8, 0, 1);
    EXPECT_EQ(+stats->broken[9], 1);
    EXPECT_EQ(+stats->any_broken, 1);
}

TEST_F(COMP_RECORDS, an_unbeaten_run_raises_its_flag_once_when_it_first_becomes_the_record_at_24)
{
    // Another club's record of 23 games.
    COMP_RECORD_SET all = stats->all_time_records;
    // runs[2] is the unbeaten run, and its news flag is broken[13].
    all.runs[2] = TEAM_RUN_RECORD{other_run(23), 9};
    stats->all_time_records = all;
    // Draws extend the run. The 24th game passes the 23 of club 9 and meets the length of 24 at
    // the same time.
    for (int g = 0; g < 24; ++g) play(0, 1 + g % 8, 1, 1, g);
    EXPECT_EQ(+stats->broken[13], 1);
    // Lowered by hand so that the next match shows whether it is raised again. The 25th game
    // merely lengthens a record the club already holds.
    stats->broken[13] = 0;
    play(0, 1, 1, 1, 30);
    EXPECT_EQ(+stats->broken[13], 0);
    EXPECT_EQ(+stats->all_time_records.runs[2].run.length, 25);
}

TEST_F(COMP_RECORDS, a_run_that_became_the_record_below_24_raises_nothing_later)
{
    COMP_RECORD_SET all = stats->all_time_records;
    all.runs[2] = TEAM_RUN_RECORD{other_run(19), 9};
    stats->all_time_records = all;
    // The 20th game already beats 19. When the run gets to 24 the club has long been the holder,
    // so the flag stays down through all 26 games.
    for (int g = 0; g < 26; ++g) play(0, 1 + g % 8, 2, 2, g);
    EXPECT_EQ(+stats->all_time_records.runs[2].run.length, 26);
    EXPECT_EQ(+stats->broken[13], 0);
}

TEST_F(COMP_RECORDS, most_titles_needs_more_than_the_holder_and_news_above_four)
{
    DATABASE_TABLES& t = database_tables();
    ASSERT_EQ(add_comp_history_rows(12), 1);
    // Writes into the 12 rows just added at the end of the table, counted back from its end, so
    // older rows stay as they are.
    const auto season = [&](int row, int year, std::int32_t winner) {
        CLUB_COMP_HISTORY& h = t.comp_history[t.comp_history.count - 12 + row];
        h.comp = 0;
        h.year = static_cast<std::int16_t>(year);
        h.winners = winner;
    };
    // Gives each row a year and no winner, so rows not set below count for nobody.
    for (int r = 0; r < 12; ++r) season(r, 1900 + r, -1);
    // Club 1 wins three times, club 2 three times; club 2's titles are the newer.
    season(0, 1990, 1);
    season(1, 1991, 1);
    season(2, 1992, 1);
    season(3, 1993, 2);
    season(4, 1994, 2);
    season(5, 1995, 2);
    // At three titles each the newer ones win, so club 2 becomes the holder. The return value
    // tells whether the record changed; the second call finds nothing new and returns 0.
    EXPECT_EQ(stats->count_most_titles(), 1);
    EXPECT_EQ(+stats->all_time_records.titles_club, 2);
    EXPECT_EQ(+stats->all_time_records.titles, 3);
    EXPECT_EQ(stats->count_most_titles(), 0);
    // Club 1 passes to five: the holder changes and the news is due.
    season(6, 1996, 1);
    season(7, 1997, 1);
    // The test does not count again itself, so the new holder shows that the end of the
    // competition does.
    stats->end_of_competition();
    EXPECT_EQ(+stats->all_time_records.titles_club, 1);
    EXPECT_EQ(+stats->broken[1], 1);
}

TEST_F(COMP_RECORDS, record_texts_of_an_empty_record_an_away_win_and_a_running_run)
{
    EXPECT_EQ(records_text(record_set_all_time, 9), "-");
    // The home side loses 0-4. The text puts the winner's goals first but keeps the home club's
    // name first.
    play(3, 0, 0, 4, 0);
    const std::string away = records_text(record_set_all_time, 9);
    EXPECT_EQ(away.rfind("4-0 - " + std::string(club(3).name) + " v " + std::string(club(0).name), 0), 0u) << away;
    // With the away win before them these are four wins in a row, and a run still going has "?"
    // for its end.
    for (int g = 1; g < 4; ++g) play(0, g, 1, 0, g);
    const std::string run = records_text(record_set_current, 13);
    EXPECT_EQ(run.substr(run.size() - 5), " to ?") << run;
    // The defeat ends the run, so its text closes with a date and not with the question mark.
    play(0, 5, 0, 3, 10);
    const std::string ended = records_text(record_set_current, 13);
    EXPECT_NE(ended.substr(ended.size() - 2), " ?") << ended;
}

// A score links to match statistics only while the slot still holds that very match. Slots are
// reused, so clubs and date have to agree.
TEST_F(COMP_RECORDS, the_score_is_clickable_while_the_statistics_slot_holds_the_match)
{
    create_match_stats(nullptr, 8);
    const MATCH_DAY_PROVIDER match_days;
    SCOPED_SERVICE<MATCH_DAY_SERVICES> match_day_slot(&match_days);
    game_state().today = DATE::DATE_from_dmy(1, 8, 2001);
    FIXTURE f = played(0, 3, 0, 0, 4);
    set_fixture_date(f, game_state().today);
    f.stadium_id = club(3).stadium;
    // The fixture remembers slot 2, the same one that is filled below.
    f.spare_id = 2;
    ASSERT_EQ(stats->record_match(&f, &block, 0, 0), 1);
    const auto scores = [&] {
        COMP_TEXT text;
        EXPECT_EQ(stats->get_records_text(record_set_all_time, 9, &text), 1);
        return test_support::words_with_link(text, link_match_stats);
    };
    EXPECT_TRUE(scores().empty());  // the slot was never written
    const std::int16_t day = f.day, year = f.year;
    // Same clubs, same date: the score becomes a link.
    test_support::hold_stats_slot(2, 3, 0, day, year);
    EXPECT_EQ(scores(), std::vector<std::string>{"4-0"});
    test_support::hold_stats_slot(2, 3, 0, static_cast<std::int16_t>(day + 1), year);  // reused a day later
    EXPECT_TRUE(scores().empty());
    // With the store gone the text must still be written, just without the link.
    destroy_match_stats();
    EXPECT_TRUE(scores().empty());  // no statistics store
}

TEST_F(COMP_RECORDS, a_rating_news_carries_hundredths_rounded)
{
    COMP_RECORD_SET all = stats->all_time_records;
    // As a float 7.83 lies slightly below its decimal value, so cutting instead of rounding could
    // store 782.
    all.rating = 7.83f;
    all.rating_appearances = 20;
    all.rating_club = 0;
    stats->all_time_records = all;
    NEWS_ITEM item(1001);
    ASSERT_EQ(stats->fill_record_news(0, &stats->all_time_records, 18, &item), 1);
    EXPECT_EQ(+item.fields[2], 783);
    COMP_TEXT text;
    ASSERT_EQ(stats->compose_record_news(&item, &text), 1);
    EXPECT_NE(std::string(text.text()).find("The average rating of 7.83 by "), std::string::npos) << text.text();
    // Without a record set, or with a kind that has no record, nothing is filled in and the result
    // is 0.
    EXPECT_EQ(stats->fill_record_news(0, nullptr, 18, &item), 0);
    EXPECT_EQ(stats->fill_record_news(0, &stats->all_time_records, 23, &item), 0);
}

TEST_F(COMP_RECORDS, a_player_keeps_his_name_but_loses_his_link_once_his_record_holds_someone_else)
{
    DATABASE_TABLES& t = database_tables();
    test_support::allocate_with_ids(t.first_names, 2);
    test_support::allocate_with_ids(t.second_names, 2);
    test_support::set_text(t.first_names[0].text, "Ally");
    test_support::set_text(t.second_names[0].text, "McCoist");
    test_support::set_text(t.second_names[1].text, "Other");
    STAFF& person = t.staff[3];
    // Names are indexes into the name tables, and -1 means there is no common name, so the full
    // name is used.
    person.first_name = 0;
    person.second_name = 0;
    person.common_name = -1;
    person.player = 0;
    person.date_of_birth = DATE::DATE_from_dmy(24, 9, 1962);
    COMP_RECORD_SET set = stats->all_time_records;
    PLAYER_COUNT_RECORD scorer{};
    scorer.count = 40;
    // Takes the name down at the time of the record. The text is later written from this and not
    // from the staff entry, which may change.
    create_staff_name_record(person, scorer.name);
    scorer.club_id = 0;
    scorer.season = 2001;
    set.top_scorer = scorer;
    NEWS_ITEM item(1001);
    ASSERT_EQ(stats->fill_record_news(0, &set, 15, &item), 1);
    // Composes the item afresh on each call and counts the hot words with link 2007, the one that
    // leads to the person.
    const auto person_links = [&](std::string& text_out) {
        COMP_TEXT text;
        EXPECT_EQ(stats->compose_record_news(&item, &text), 1);
        text_out = text.text();
        int links = 0;
        for (const BLOB_NODE* node = text.hot_words()->head; node; node = node->next)
            if (static_cast<const HOT_WORD*>(node->item())->link == 2007) ++links;
        return links;
    };
    std::string text;
    EXPECT_EQ(person_links(text), 1);
    EXPECT_NE(text.find("Ally McCoist is a new record."), std::string::npos) << text;
    person.second_name = 1;  // the index now holds someone else
    EXPECT_EQ(person_links(text), 0);
    EXPECT_NE(text.find("Ally McCoist is a new record."), std::string::npos) << text;
}

TEST_F(COMP_RECORDS, the_history_lists_all_time_current_and_the_seasons_newest_first)
{
    // Before a season is archived the list has two entries, the all-time records and the current
    // ones.
    EXPECT_EQ(stats->load_history().size(), 2u);
    for (int s = 0; s < 3; ++s) {
        league->season_year = static_cast<std::int16_t>(2001 + s);
        play(0, 1, 1 + s, 0, 0, 2001 + s);
        // Each season is written to the file here; the wins are 1-0, 2-0 and 3-0.
        stats->end_season(1);
    }
    league->season_year = 2004;
    const std::vector<COMP_RECORD_HISTORY_ENTRY> list = stats->load_history();
    ASSERT_EQ(list.size(), 5u);
    // The all-time entry has season 0 and the current one the league's year. The archived seasons
    // follow, so index 2 is 2003 with its three goals.
    EXPECT_EQ(+list[0].season, 0);
    EXPECT_EQ(+list[1].season, 2004);
    EXPECT_EQ(+list[2].season, 2003);
    EXPECT_EQ(+list[2].records.biggest_win.goals_for, 3);
    EXPECT_EQ(+list[4].season, 2001);

    // The file: entries of 619 bytes plus the link, written back byte for byte from what was read.
    const std::string path = folder.file(records_history_file);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 619 bytes and a link of 4 make 623, so three seasons take 1869 bytes.
    ASSERT_EQ(bytes.size(), 3u * 623u);
    // Moved aside so that the copy starts a new file and does not append to the old one.
    std::filesystem::rename(path, path + ".old");
    COMP_STATS copy(league.get());
    // Seasons are appended, so they must go in from oldest to newest, which is from the end of the
    // list.
    for (int s = 4; s >= 2; --s) {
        copy.current_records = list[static_cast<std::size_t>(s)].records;
        // The archived entry takes its season from the league, so the year has to be set before
        // each call.
        league->season_year = list[static_cast<std::size_t>(s)].season;
        ASSERT_EQ(copy.archive_records(), 1);
    }
    std::ifstream again(path, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), bytes);
}

TEST_F(COMP_RECORDS, a_long_history_is_cut_at_500_and_a_damaged_file_reads_as_empty)
{
    for (int s = 0; s < 600; ++s) {
        league->season_year = static_cast<std::int16_t>(1400 + s);
        ASSERT_EQ(stats->archive_records(), 1);
    }
    const std::vector<COMP_RECORD_HISTORY_ENTRY> list = stats->load_history();
    // The limit includes the two leading entries, leaving room for 498 seasons: 1999 back to 1502.
    // The oldest are dropped.
    ASSERT_EQ(list.size(), 500u);
    EXPECT_EQ(+list[2].season, 1999);
    EXPECT_EQ(+list[499].season, 1502);

    // 1000 is not a multiple of 623, so the second entry breaks off. The list then falls back to
    // its two leading entries and a message is shown.
    std::filesystem::resize_file(folder.file(records_history_file), 1000);
    reports.clear();
    EXPECT_EQ(stats->load_history().size(), 2u);
    EXPECT_GE(reports.boxes().size(), 1u);
}

TEST(DURATION_TEXT, lengths_of_time_approximate_and_exact)
{
    // Zero and negative lengths give an empty text and still succeed. In the exact form 13 days
    // stay days, 14 become weeks, and above 42 months are used: 44 days are one month and 45 are
    // two.
    const struct {
        int days, approximate;
        const char* expected;
    } cases[] = {
        {0, 1, ""},          {-3, 0, ""},                {1, 1, "one day"},         {5, 1, "a few days"},
        {7, 1, "about a week"}, {13, 1, "about ten days"}, {20, 1, "about 2 weeks"}, {39, 1, "about a month"},
        {40, 1, "about 2 months"}, {364, 1, "about 13 months"}, {365, 1, "about a year"}, {629, 1, "about 18 months"},
        {909, 1, "about 2 years"}, {1100, 1, "about 3 years"}, {1, 0, "1 day"},       {7, 0, "7 days"},
        {13, 0, "13 days"},     {14, 0, "2 weeks"},        {42, 0, "6 weeks"},       {43, 0, "1 month"},
        {44, 0, "1 month"},     {45, 0, "2 months"},       {400, 0, "13 months"},
    };
    for (const auto& c : cases) {
        char text[50] = "unwritten";
        EXPECT_EQ(get_duration_text(c.days, text, sizeof text, c.approximate), 1);
        EXPECT_STREQ(text, c.expected) << c.days << " " << c.approximate;
    }
    // These tests have no fixture, so the error count needs its own recorder.
    test_support::RECORDING_REPORTS reports;
    char short_buffer[11] = "unwritten";
    // "about 2 weeks" needs 14 bytes with its terminator. A buffer of 11 is refused whole and
    // keeps its text, and a null buffer is refused too, which makes two errors.
    EXPECT_EQ(get_duration_text(20, short_buffer, sizeof short_buffer, 1), 0);
    EXPECT_STREQ(short_buffer, "unwritten");
    EXPECT_EQ(get_duration_text(20, nullptr, 50, 1), 0);
    EXPECT_EQ(reports.error_count(), 2u);
}

TEST(MATCH_RECORD_COMPARISONS, wins_and_defeats_by_margin_then_goals)
{
    const auto score = [](int f, int a) {
        MATCH_RECORD r{};
        r.goals_for = static_cast<std::int8_t>(f);
        r.goals_against = static_cast<std::int8_t>(a);
        return r;
    };
    // The larger margin decides, then the goals: 3-1 beats 2-0 as a win, and 1-3 is a bigger
    // defeat than 0-2. A draw is not a bigger win, not even next to a 0-1 defeat.
    const struct {
        int f1, a1, f2, a2;
        bool win, defeat;
    } cases[] = {
        {3, 1, 2, 0, true, false},  {2, 0, 3, 1, false, false}, {0, 2, 1, 3, false, false},
        {1, 3, 0, 2, false, true},  {0, 4, 0, 3, false, true},  {1, 0, 0, 0, true, false},
        {0, 0, 0, 1, false, false}, {0, 1, 5, 0, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_bigger_win(score(c.f1, c.a1), score(c.f2, c.a2)), c.win) << c.f1 << "-" << c.a1;
        EXPECT_EQ(is_bigger_defeat(score(c.f1, c.a1), score(c.f2, c.a2)), c.defeat) << c.f1 << "-" << c.a1;
    }
}

}  // namespace
}  // namespace league_test
