// The club records: the saved member and its checks, which kinds a side keeps, the records of a match, its
// runs and news, league positions, fees, the fans' player of the year, the texts, the table and the news.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/comp_text.h"
#include "base/file_llist.h"
#include "code/award/records/club_records.h"
#include "code/comp/fix_man.h"
#include "code/comp/league_table_row.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/match_stats_block.h"
#include "code/news/news_item.h"
#include "code/services/calendar_calls.h"
#include "code/services/match_stats_block.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "tests/award/records_world.h"
#include "tests/support/test_comp.h"

namespace records_test {
namespace {

// Feeds matches, league tables, transfers and hand-made record sets to CLUB_RECORDS and checks the
// records, news, texts and saved bytes that come out. The fixture gives clubs 0 to 3 a league in
// competition 0 and makes competition 5 the friendly one. A match goes through play(), which moves
// the date on and calls process_fixture; that updates the clubs' modern-day and season sets and
// their index blocks, and may queue news. News stays queued until issue_record_news, so tests that
// look at the news of single matches issue it after each one.
constexpr std::int32_t friendly_comp = 5;
constexpr std::int32_t senior_side = test_support::world_club_count;  // England's national side

// A league whose table is given by the test.
class ROWS_COMP : public test_support::TEST_COMP {
public:
    using TEST_COMP::TEST_COMP;
    // The span looks straight into rows, so a test changes the table by assigning rows, and a span
    // taken earlier must not be used after that.
    std::span<const LEAGUE_TABLE_ROW> table_rows() const override { return rows; }
    std::vector<LEAGUE_TABLE_ROW> rows;
};

class FRIENDLIES : public FRIENDLY_CALLS {
public:
    bool is_friendly(std::int32_t comp_id) const override { return comp_id == friendly_comp; }
};

// Season statistics by player id: appearances, and a rating of 7 for everybody.
class SEASON_STATS : public PLAYER_STATS_SERVICES {
public:
    double get_stat(const PLAYER& player, int, int column, double) const override
    {
        // A player missing from the map has 0 appearances. Column 1 reads the map, column 17 gives
        // the rating, and other columns give 0.
        const auto found = appearances.find(+player.id);
        const int apps = found == appearances.end() ? 0 : found->second;
        return column == 1 ? apps : column == 17 ? 7.0 : 0.0;
    }
    std::map<std::int32_t, int> appearances;
};

class CLUB_RECORDS_TEST : public RECORDS_WORLD {
protected:
    void SetUp() override
    {
        RECORDS_WORLD::SetUp();
        DATABASE_TABLES& t = database_tables();
        reset_comp_objects(t.comps.allocated());
        t.comps[0].reputation = 10;
        league = std::make_unique<ROWS_COMP>(0, 2001, std::vector<std::int32_t>{0, 1, 2, 3});
        league->rows.resize(4);
        // Row c belongs to club c, so the league starts with its clubs in id order.
        for (std::int32_t c = 0; c < 4; ++c) league->rows[static_cast<std::size_t>(c)].team = c;
        set_comp_object(0, league.get());
        install_service<FRIENDLY_CALLS>(&friendlies);
        records = std::make_unique<CLUB_RECORDS>();
        std::memset(static_cast<void*>(&stats), 0, sizeof stats);
        // Zeroed lines would all hold 0, which is a valid id in these tests, so each line of both
        // sides is set to -1 to stand for nobody.
        MATCH_STATS_EDITOR editor(stats);
        for (int side = 0; side < 2; ++side)
            for (int line = 0; line < match_player_lines; ++line) editor.set_line(side, line, -1, -1);
    }
    void TearDown() override
    {
        // The records go before the services and the world they were built on. Both service slots
        // are cleared because they point to objects of one test, such as the local statistics
        // service of the fans' test, which must not be reached from the next.
        records.reset();
        install_service<FRIENDLY_CALLS>(nullptr);
        install_service<PLAYER_STATS_SERVICES>(nullptr);
        RECORDS_WORLD::TearDown();
    }
    FIXTURE fixture(std::int32_t home, std::int32_t away, int home_goals, int away_goals, std::int32_t comp = 0)
    {
        FIXTURE f;
        // Fields not set below stay 0.
        std::memset(static_cast<void*>(&f), 0, sizeof f);
        f.comp_id = comp;
        f.home_id = home;
        f.away_id = away;
        f.kind = 2;
        f.stage_index = -1;
        f.home_level = f.away_level = 1;
        f.year = game_state().today.year;
        f.day = static_cast<std::uint16_t>(game_state().today.day);
        f.home_goals = static_cast<std::uint8_t>(home_goals);
        f.away_goals = static_cast<std::uint8_t>(away_goals);
        // Extra goals left at 0 could be taken for an extra time that ended 0-0, so both sides get
        // the mark for unplayed.
        f.home_goals_extra = f.away_goals_extra = unplayed_goals;
        return f;
    }
    // Plays a match a day after the last one.
    void play(std::int32_t home, std::int32_t away, int home_goals, int away_goals, std::int32_t comp = 0)
    {
        // The date moves first, because fixture() takes the year and day of the match from it.
        game_state().today = game_state().today.add_days(1);
        const FIXTURE f = fixture(home, away, home_goals, away_goals, comp);
        // A failed ASSERT returns from play() only, which must therefore be void; the calling test
        // goes on.
        ASSERT_EQ(records->process_fixture(&f, &stats), 1);
    }
    const CLUB& club(std::int32_t id) { return database_tables().clubs[id]; }
    // The last argument is 1 here and in season() because the result is dereferenced; with 0,
    // get_season_records returns null for a club that has no set yet.
    CLUB_RECORD_SET& modern(std::int32_t id) { return *records->get_modern_day_records(&club(id), 1); }
    CLUB_RECORD_SET& season(std::int32_t id) { return *records->get_season_records(&club(id), 1); }
    std::vector<int> queued(std::int32_t id)
    {
        std::vector<int> kinds;
        // Reads the queue without emptying it, so news of earlier matches is included until it is
        // issued.
        for (const RECORD_NEWS_ENTRY e : records->queue())
            if (e.club_id == id) kinds.push_back(e.kind);
        return kinds;
    }
    std::string text(std::int32_t id, const CLUB_RECORD_SET& set, int kind)
    {
        COMP_TEXT out;
        records->get_record_text(&club(id), &set, kind, &out);
        return out.text();
    }

    FRIENDLIES friendlies;
    std::unique_ptr<ROWS_COMP> league;
    std::unique_ptr<CLUB_RECORDS> records;
    MATCH_STATS_BLOCK stats;
};

TEST_F(CLUB_RECORDS_TEST, the_member_round_trips_byte_for_byte_and_damaged_members_are_refused)
{
    play(0, 1, 3, 1);
    records->queue_record_news(0, 7);
    const std::vector<std::uint8_t> bytes = records->write_member();
    const std::size_t m = static_cast<std::size_t>(records->modern_day_count());
    const std::size_t s = static_cast<std::size_t>(records->season_count());
    const std::size_t clubs = static_cast<std::size_t>(database_tables().clubs.count);
    // Modern-day and season sets each have an 8 byte head, capacity then count, and 907 bytes a
    // set. The index blocks follow with a 4 byte count and 106 bytes a club, then the news queue
    // with 8 bytes and 6 an entry. The one entry is the one queued by hand; the 3-1 win adds none.
    ASSERT_EQ(bytes.size(), 8 + 907 * m + 8 + 907 * s + 4 + 106 * clubs + 8 + 6 * 1);
    CLUB_RECORDS again;
    ASSERT_TRUE(again.read_member(bytes));
    EXPECT_EQ(again.write_member(), bytes);
    EXPECT_EQ(reports.error_count(), 0u);

    // Counts above their capacity, a block count other than the club count and a short member are refused.
    const auto patched = [&](std::size_t at, std::int32_t value) {
        std::vector<std::uint8_t> copy = bytes;
        std::memcpy(copy.data() + at, &value, 4);
        return copy;
    };
    EXPECT_FALSE(again.read_member(patched(4, 51)));                                // modern-day count > capacity 50
    EXPECT_FALSE(again.read_member(patched(4, -1)));                                // a negative count
    // Past two heads of 8 bytes and all the sets lies the number of index blocks, which must equal
    // the club count.
    EXPECT_FALSE(again.read_member(patched(16 + 907 * m + 907 * s, 3)));            // 3 index blocks
    EXPECT_FALSE(again.read_member(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1)));
    // A refused member changes nothing: the four failed reads leave the state of the first one,
    // and each is reported once.
    EXPECT_EQ(again.write_member(), bytes);
    EXPECT_EQ(reports.error_count(), 4u);
}

TEST_F(CLUB_RECORDS_TEST, an_index_beyond_the_sets_resets_its_block_reported_once)
{
    // Twelve matches between different pairs give 24 clubs one match each, hence 24 modern-day and
    // 24 season sets, the 48 in the offset below.
    for (std::int32_t c = 0; c < 24; c += 2) play(c, c + 1, 1, 0);
    ASSERT_EQ(records->modern_day_count(), 24);
    std::vector<std::uint8_t> bytes = records->write_member();
    const std::size_t blocks = 16 + 907 * 48 + 4;
    const std::int32_t seventy = 70;
    // The first four bytes of a block are a set index. 70 is beyond the 24 sets, so the blocks of
    // clubs 0 and 1 are both damaged.
    for (std::int32_t c : {0, 1}) std::memcpy(bytes.data() + blocks + 106 * static_cast<std::size_t>(c), &seventy, 4);
    CLUB_RECORDS again;
    ASSERT_TRUE(again.read_member(bytes));
    // The member is still accepted, and two bad blocks make a single report. Only those blocks are
    // emptied; club 2 keeps its match.
    EXPECT_EQ(reports.error_count(), 1u);
    for (std::int32_t c : {0, 1}) {
        const CLUB_RECORD_INDEX block = *again.get_index(&club(c));
        EXPECT_EQ(+block.modern_day, -1);
        EXPECT_EQ(+block.this_season, -1);
        EXPECT_EQ(block.matches, 0);
    }
    EXPECT_EQ(again.get_index(&club(2))->matches, 1);
}

TEST_F(CLUB_RECORDS_TEST, kinds_kept_by_clubs_and_national_sides)
{
    const CLUB* side = &club(senior_side);
    const CLUB* team = &club(0);
    for (int kind = 1; kind <= 32; ++kind) {
        const bool clubs_only = kind == 1 || kind == 2 || kind == 6 || kind == 8 || kind == 11 || kind == 17 ||
                                kind == 23 || kind == 24 || (kind >= 28 && kind <= 32);
        SCOPED_TRACE(kind);
        // Kind 27 is for national sides alone. Kind 32 is kept by clubs for the season but not for
        // the modern day.
        EXPECT_EQ(CLUB_RECORDS::record_applies(kind, team, club_rec::modern_day), kind != 27 && kind != 32);
        EXPECT_EQ(CLUB_RECORDS::record_applies(kind, team, club_rec::this_season), kind != 27);
        EXPECT_EQ(CLUB_RECORDS::record_applies(kind, side, club_rec::modern_day), kind == 27 || !clubs_only);
    }
    EXPECT_FALSE(CLUB_RECORDS::record_applies(7, nullptr, club_rec::modern_day));
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(CLUB_RECORDS_TEST, friendlies_of_clubs_change_nothing_those_of_national_sides_keep_team_records)
{
    play(0, 1, 2, 0, friendly_comp);
    // Asked with 0 so that the check itself does not need a set to be there; null shows that the
    // friendly made none.
    EXPECT_EQ(records->get_season_records(&club(0), 0), nullptr);
    EXPECT_EQ(records->get_index(&club(0))->matches, 0);

    play(senior_side, senior_side + 1, 2, 0, friendly_comp);
    const CLUB_RECORD_INDEX block = *records->get_index(&club(senior_side));
    EXPECT_EQ(block.matches, 1);
    EXPECT_EQ(+block.runs[0].length, 1);
    // The record is copied and a + put before its field, so EXPECT_EQ binds its references to
    // temporaries and not to a field inside the record.
    const MATCH_RECORD win = season(senior_side).biggest_win;
    EXPECT_EQ(+win.goals_for, 2);
}

TEST_F(CLUB_RECORDS_TEST, win_and_scoring_news_thresholds_and_the_league_win_held_back)
{
    struct CASE {
        int home, away;
        std::vector<int> home_news;
    };
    // The cases build on one another: each match meets the records left by the ones before, so
    // their order matters.
    const CASE cases[] = {
        {5, 0, {}},           // a record, but not by 6
        {6, 0, {7}},          // biggest win, not the league win as well; 6 goals is no scoring record news
        {5, 4, {10}},         // 9 goals: highest scoring game, not the league game as well
    };
    for (const CASE& c : cases) {
        play(0, 1, c.home, c.away);
        EXPECT_EQ(queued(0), c.home_news) << c.home << "-" << c.away;
        // Empties the queue, so that the next case sees its own news only.
        records->issue_record_news();
    }
    const MATCH_RECORD league_win = modern(0).biggest_league_win;
    EXPECT_EQ(+league_win.goals_for, 6);  // the league record changes even when its news is held back
    // 6-0 beat 5-0 and 0-6 is the away side's record defeat.
    const MATCH_RECORD defeat = modern(1).biggest_defeat;
    EXPECT_EQ(+defeat.goals_against, 6);
}

TEST_F(CLUB_RECORDS_TEST, a_score_draw_ends_won_and_lost_runs_and_extends_the_others)
{
    play(0, 1, 1, 0);
    // The 1-0 win had started runs 0 and 2. The draw ends run 0, takes run 2, unbeaten, to 2 and
    // starts run 3, without a win, at 1.
    play(0, 1, 4, 4);
    const CLUB_RECORD_INDEX block = *records->get_index(&club(0));
    EXPECT_EQ(+block.runs[0].length, 0);
    EXPECT_EQ(+block.runs[1].length, 0);
    EXPECT_EQ(+block.runs[2].length, 2);
    EXPECT_EQ(+block.runs[3].length, 1);
}

TEST_F(CLUB_RECORDS_TEST, run_news_at_six_against_another_run_but_not_for_a_run_extending_its_own_record)
{
    // A run of 5 wins sets the record; a loss; then a new run passes it at 6 (news once).
    for (int i = 0; i < 5; ++i) play(0, 1, 1, 0);
    play(0, 1, 0, 1);
    std::vector<int> news;
    for (int i = 0; i < 7; ++i) {
        // Win 6 passes the old record of 5 and is news. Win 7 beats only the 6 of its own run, so
        // kind 12 does not come again. The queue is not issued before this loop, so the result
        // also shows that the first five wins queued no such news.
        play(0, 1, 1, 0);
        for (int k : queued(0))
            if (k == 12) news.push_back(i + 1);
        records->issue_record_news();
    }
    EXPECT_EQ(news, std::vector<int>{6});

    // Club 2 takes its record at 4 with its first run and extends it to 10: never reported.
    for (int i = 0; i < 10; ++i) {
        play(2, 3, 2, 0);
        for (int k : queued(2)) EXPECT_NE(k, 12) << i;
        records->issue_record_news();
    }
    const RUN_RECORD run = modern(2).runs[0];
    EXPECT_EQ(+run.length, 10);
}

TEST_F(CLUB_RECORDS_TEST, an_impression_score_of_170_from_rating_goals_and_an_assist)
{
    struct CASE {
        int rating, goals, assists;
        bool star;
        int score;
    };
    // The rows give rating, goals, assists, the star flag and the expected total. A rating of 7
    // alone earns 0, while an 8 with the flag earns 46.
    for (const CASE& c : {CASE{9, 2, 1, false, 170}, CASE{7, 0, 0, false, 0}, CASE{8, 0, 0, true, 46}, CASE{6, 1, 0, false, 16}})
        EXPECT_EQ(club_record_impression(c.rating, c.goals, c.assists, c.star), c.score) << c.rating << " " << c.goals;
}

TEST_F(CLUB_RECORDS_TEST, the_fans_pick_among_players_with_enough_appearances_in_five_passes)
{
    DATABASE_TABLES& t = database_tables();
    test_support::allocate_with_ids(t.players, 1);
    // The candidate has to be linked both ways: the squad slot names staff member 30, who belongs
    // to club 0 and points to player 0, the id under which the appearances are looked up.
    STAFF& person = t.staff[30];
    person.player = 0;
    person.club = 0;
    CLUB& team = t.clubs[0];
    team.squad[0] = person.id;
    SEASON_STATS stats_service;
    install_service<PLAYER_STATS_SERVICES>(&stats_service);
    // A reference to the live block, so setting matches below changes what the choice works from.
    CLUB_RECORD_INDEX& block = *records->get_index(&team);
    // 10 matches: passes need 6, 5, 4, 3, then 2 appearances.
    for (const auto& [apps, chosen] : std::vector<std::pair<int, bool>>{{6, true}, {2, true}, {1, false}}) {
        block.matches = 10;
        stats_service.appearances[0] = apps;
        CLUB_RECORD_SET set;
        clear_club_record_set(&set);
        EXPECT_EQ(records->choose_fans_player_of_the_year(&team, &set), chosen ? 1 : 0) << apps;
        const FANS_PLAYER_RECORD fans = set.fans_player;
        EXPECT_EQ(+fans.person.staff_id, chosen ? person.id : -1) << apps;
    }
    // No match played: a club of 3000 or more still chooses among players with an appearance.
    block.matches = 0;
    stats_service.appearances[0] = 1;
    CLUB_RECORD_SET set;
    clear_club_record_set(&set);
    team.reputation = 2999;
    EXPECT_EQ(records->choose_fans_player_of_the_year(&team, &set), 0);
    // The same set serves again because the call at 2999 chose nobody; one point more reaches the
    // limit.
    team.reputation = 3000;
    EXPECT_EQ(records->choose_fans_player_of_the_year(&team, &set), 1);
}

TEST_F(CLUB_RECORDS_TEST, second_in_a_higher_division_beats_first_in_a_lower_one)
{
    DATABASE_TABLES& t = database_tables();
    // Reputation decides which division is higher, so competition 0 outranks competition 1
    // whatever the position in it.
    t.comps[0].reputation = 50;
    t.comps[1].reputation = 40;
    ROWS_COMP lower(1, 2001, {0, 5});
    set_comp_object(1, &lower);
    std::vector<LEAGUE_TABLE_ROW> upper_rows(2), lower_rows(2);
    // Club 0 is second in the upper table and first in the lower one. Positions count from 0, so
    // these are 1 and 0.
    upper_rows[0].team = 4, upper_rows[1].team = 0;
    lower_rows[0].team = 0, lower_rows[1].team = 5;
    league->rows = upper_rows;
    lower.rows = lower_rows;
    records->process_league_positions(*league, 1);  // second of the higher
    records->process_league_positions(lower, 1);    // first of the lower
    const LEAGUE_POSITION_RECORD high = modern(0).highest_position, low = modern(0).lowest_position;
    EXPECT_EQ(+high.comp_id, 0);
    EXPECT_EQ(+high.position, 1);
    EXPECT_EQ(+low.comp_id, 1);
    EXPECT_EQ(+low.position, 0);
    // Within one league a smaller position is higher.
    league->rows = {upper_rows[1], upper_rows[0]};
    records->process_league_positions(*league, 1);
    const LEAGUE_POSITION_RECORD top = modern(0).highest_position;
    EXPECT_EQ(+top.position, 0);
    // A stored competition id at the competition count counts as empty.
    modern(5).lowest_position = LEAGUE_POSITION_RECORD{0, t.comps.count, 1990};
    records->process_league_positions(lower, 1);
    const LEAGUE_POSITION_RECORD replaced = modern(5).lowest_position;
    EXPECT_EQ(+replaced.comp_id, 1);
    EXPECT_EQ(+replaced.position, 1);
    // The lower league is a local object and must be taken out of the registry before it is
    // destroyed.
    set_comp_object(1, nullptr);
}

TEST_F(CLUB_RECORDS_TEST, record_fee_and_season_total_thresholds)
{
    CLUB& buyer = database_tables().clubs[0];
    buyer.reputation = 1000;  // 50 x 1000 + 500,000 = 550,000; strict: 1000^2 x 0.1 = 100,000
    struct CASE {
        std::int32_t fee;
        int strict;
        bool record;
    };
    // The first two fees lie on either side of 550,000, so a fee equal to the limit is a record. A
    // fee of 0 is not one.
    for (const CASE& c : {CASE{549999, 0, false}, CASE{550000, 0, true}, CASE{550000, 1, true}, CASE{0, 0, false}})
        EXPECT_EQ(records->is_record_fee(buyer, c.fee, c.strict), c.record) << c.fee;
    // The ordinary limit is now 50 x 3000 + 500,000 = 650,000, so 800,000 passes it but falls
    // short of the strict 900,000, which grows with the square of the reputation.
    buyer.reputation = 3000;  // strict: 900,000
    EXPECT_FALSE(records->is_record_fee(buyer, 800000, 1));
    EXPECT_TRUE(records->is_record_fee(buyer, 800000, 0));

    // Spending news needs the modern-day total before the update at the threshold (3,000,000 + 500,000 here).
    CLUB& seller = database_tables().clubs[1];
    seller.reputation = 0;
    // The seller's income is news at once, while the buyer's total before this deal was 0, so its
    // spending is not.
    records->add_transfer_totals(2000000, &buyer, &seller);
    EXPECT_EQ(queued(0), std::vector<int>{});
    EXPECT_EQ(queued(1), std::vector<int>{31});
    records->issue_record_news();
    records->add_transfer_totals(1000000, &buyer, &seller);
    EXPECT_EQ(queued(0), std::vector<int>{});  // the old total of 2,000,000 is not at 3,500,000
    EXPECT_EQ(queued(1), std::vector<int>{});  // income news once a season
    records->add_transfer_totals(1000000, &buyer, &seller);
    // The totals before these two deals are 3,000,000 and 4,000,000. Only the second has reached
    // 3,500,000, so kind 30 is queued once, and the total ends at 5,000,000.
    records->add_transfer_totals(1000000, &buyer, &seller);
    EXPECT_EQ(queued(0), std::vector<int>{30});
    const SEASON_VALUE_RECORD spent = modern(0).spending;
    EXPECT_EQ(+spent.value, 5000000);
}

TEST_F(CLUB_RECORDS_TEST, the_table_holds_the_newest_498_of_600_past_seasons)
{
    CLUB_RECORD_INDEX& block = *records->get_index(&club(0));
    std::int32_t first = -1, last = -1;
    records->history_file().begin_batch();
    for (int year = 1; year <= 600; ++year) {
        CLUB_RECORD_HISTORY_ENTRY past{};
        past.season = static_cast<std::int16_t>(year);
        clear_club_record_set(&past.records);
        // The chain's first and last node are handed back through the two locals; the club knows
        // nothing of them until they are stored in its block below.
        records->history_file().add_node(&first, &last, &past);
    }
    records->history_file().end_batch();
    block.first_history = first;
    block.last_history = last;
    int count = 0;
    const std::unique_ptr<CLUB_RECORD_HISTORY_ENTRY[]> table = records->get_record_table(&club(0), &count);
    ASSERT_TRUE(table);
    // Two rows come before the past seasons, which leaves 498 of the 500. They run from the newest
    // down, so row i holds season 602 - i: 600 in row 2 and 103 in row 499. Seasons 102 to 1 are
    // left out.
    ASSERT_EQ(count, 500);
    EXPECT_EQ(+table[0].season, 0);
    EXPECT_EQ(+table[2].season, 600);
    EXPECT_EQ(+table[499].season, 103);
}

TEST_F(CLUB_RECORDS_TEST, a_running_unbeaten_record_ends_in_a_question_mark_until_it_ends)
{
    // Three draws make an unbeaten run of 3 that is still going, so its end is written as a
    // question mark. The defeat below ends the run and gives the record its last match.
    for (int i = 0; i < 3; ++i) play(0, 1, 1, 1);
    EXPECT_NE(text(0, modern(0), 14).find(" to ?"), std::string::npos) << text(0, modern(0), 14);
    play(0, 1, 0, 1);
    EXPECT_EQ(text(0, modern(0), 14).find('?'), std::string::npos) << text(0, modern(0), 14);
    // Empty or inapplicable records are "-".
    EXPECT_EQ(text(0, modern(0), 27), "-");
}

TEST_F(CLUB_RECORDS_TEST, value_texts_with_and_without_a_season)
{
    CLUB_RECORD_SET set;
    clear_club_record_set(&set);
    // The scorer has no staff id and no season; the 12 goals still follow the name part as " -
    // 12".
    set.top_scorer = PLAYER_TALLY_RECORD{12, STAFF_NAME_RECORD{-1, -1, -1, -1, {}}, 0};
    const std::string plain = text(0, set, 16);
    set.spending = SEASON_VALUE_RECORD{250000, 0};
    // A season of 0 leaves out the year. The literal is split because a hex escape takes in every
    // hex digit after it and would swallow the 250000.
    EXPECT_EQ(text(0, set, 30), "\xA3" "250000");
    set.spending = SEASON_VALUE_RECORD{250000, 1999};
    EXPECT_EQ(text(0, set, 30), "\xA3" "250000 - 1999");
    set.average_attendance = SEASON_VALUE_RECORD{31000, 0};
    EXPECT_EQ(text(0, set, 6), "31000");
    set.runs[0] = RUN_RECORD{1, {}, {}};
    EXPECT_EQ(text(0, set, 12), "1");
    EXPECT_NE(plain.find(" - 12"), std::string::npos) << plain;
    char name[64];
    ASSERT_EQ(CLUB_RECORDS::get_record_name(20, name, sizeof name), 1);
    EXPECT_STREQ(name, "Highest Average Rating");
    ASSERT_EQ(CLUB_RECORDS::get_scope_name(2, name, sizeof name), 1);
    EXPECT_STREQ(name, "This Season");
    // Kinds end at 32, so 33 has no name.
    EXPECT_EQ(CLUB_RECORDS::get_record_name(33, name, sizeof name), 0);
    // A length of 49 is refused, however short the name; the calls above pass 64.
    EXPECT_EQ(CLUB_RECORDS::get_scope_name(1, name, 49), 0);
}

TEST_F(CLUB_RECORDS_TEST, record_news_fields_round_trip_and_a_rating_of_734_reads_7_34)
{
    CLUB_RECORD_SET set;
    clear_club_record_set(&set);
    set.rating = RATING_RECORD{7.34f, STAFF_NAME_RECORD{-1, -1, -1, -1, {}}, 20, 0};
    NEWS_ITEM item(club_rec::news_type, 0);
    ASSERT_EQ(add_club_record_to_news(3, &set, 20, &item), 1);
    EXPECT_EQ(item.get_field(0), 3);
    EXPECT_EQ(item.get_field(1), 20);
    // The rating travels as a whole number, 7.34 x 100 = 734, and the body text turns it back into
    // 7.34. Fields 0 and 1 hold the club and the kind.
    EXPECT_EQ(item.get_field(2), 734);
    COMP_TEXT body;
    ASSERT_EQ(records->get_record_news_text(&item, 1, &body), 1);
    EXPECT_NE(std::string(body.text()).find("7.34"), std::string::npos) << body.text();
    COMP_TEXT headline;
    ASSERT_EQ(records->get_record_news_text(&item, 0, &headline), 1);
    EXPECT_NE(std::string(headline.text()).find("club record"), std::string::npos);
    item.set_field(0, senior_side);
    // The last argument picks the headline with 0 and the body with 1. The headline object is used
    // again, so the new text has to replace the old one for this check to hold.
    ASSERT_EQ(records->get_record_news_text(&item, 0, &headline), 1);
    EXPECT_EQ(std::string(headline.text()).find("club record"), std::string::npos) << headline.text();
    // Kind 0 is refused here and club -5 below, each with a report.
    EXPECT_EQ(add_club_record_to_news(3, &set, 0, &item), 0);
    item.set_field(0, -5);
    EXPECT_EQ(records->get_record_news_text(&item, 1, &body), 0);
    EXPECT_EQ(reports.error_count(), 2u);
}

TEST_F(CLUB_RECORDS_TEST, a_large_queue_is_released_after_issuing)
{
    // More than 100 entries, spread over 24 clubs, make the queue's storage grow large before it
    // is issued.
    for (int i = 0; i < 101; ++i) records->queue_record_news(i % 24, 7);
    records->issue_record_news();
    EXPECT_TRUE(records->queue().empty());
    records->queue_record_news(0, 7);
    std::vector<std::uint8_t> bytes = records->write_member();
    std::int32_t capacity = 0;
    // One queued entry of 6 bytes after an 8 byte head puts the capacity 14 bytes from the end.
    // Had the storage been kept it would have room for 101 entries; 5 shows that it was released
    // and started anew.
    std::memcpy(&capacity, bytes.data() + bytes.size() - 14, 4);
    EXPECT_EQ(capacity, 5);
}

}  // namespace
}  // namespace records_test
