/*
 * Checks the English cups from their round tables and entrant lists to complete seasons and saved
 * state. Tests that need a cup's own fields build ENG_FA_CUP or ENG_CC_CUP directly, while the
 * others go through the constructor functions and see only a CUP. A cup is then driven day by day
 * with play_cup or play_to_end, and its entrants, rounds and reported errors are examined. The
 * save tests turn a cup into bytes, alter them and read them into a second cup. Calendar, clubs,
 * history and competition ids are global, so a test that plays several cups resets the calendar
 * before building the next one.
 */
#include <algorithm>
#include <cstdio>

#include "code/comp/cups/cup_classes.h"
#include "tests/comp/row_cup.h"
#include "code/comp/cups/eng_cc_cup.h"
#include "code/comp/cups/eng_fa_cup.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/services/continental_places.h"
#include "platform/little_endian.h"
#include "tests/comp/national_cup_world.h"
#include "tests/support/test_world_club.h"

namespace cup_test {
namespace {

// Answers with whatever year a test stores in it. The initial -1 matches no season, so the
// continental places count as unknown until the test sets the year.
class CUPS_ENGLAND_PLACES_KNOWN : public CONTINENTAL_PLACES_SERVICES {
public:
    int last_computed_year() const override { return year; }
    int year = -1;
};

class ENGLISH_CUPS : public ENGLISH_CUP_WORLD {
protected:
    // Plays a past season of a competition: a finished history row with the winner and the runner-up.
    void past_winners(std::int32_t comp, std::int32_t winner, std::int32_t runner_up, std::int16_t year = 2000)
    {
        test_support::TEST_CUP past(comp, year, {winner, runner_up}, test_support::knockout_rows(2, day_of(1, 0, year), year, 1, 0, 3, 0, 0));
        add_comp_history_entry(past, database_tables().clubs.get(winner), database_tables().clubs.get(runner_up), nullptr, nullptr);
    }
    // The fixture does not install this service; a test that needs it does so with a
    // SCOPED_SERVICE. That local object is gone before this member is destroyed, so the installed
    // pointer stays valid.
    CUPS_ENGLAND_PLACES_KNOWN places;
};

// The fields that shape the round table are set by hand and round_rows() is asked for the result,
// so no day has to be played.
TEST_F(ENGLISH_CUPS, fa_cup_tables_hold_for_every_late_entry)
{
    ENG_FA_CUP cup(cup_row("eng_fa_cup"), 2001, database_tables().comps.get(ENGLISH_FA_CUP));
    struct CASE {
        int first_season, late;
        int second_round_ties, third_round_new;
    };
    // A late club enters in the fifth round, which must have 16 clubs. With one, 23 second-round
    // winners and 37 new clubs make 60, two rounds leave 15, and the late club is the sixteenth.
    // With two, 26 + 30 = 56 leaves 14. The first-season case has 19 + 43 = 62 clubs, whose 31
    // winners are an odd number.
    const CASE cases[] = {{0, 0, 20, 44}, {0, 1, 23, 37}, {0, 2, 26, 30}, {1, 0, 19, 43}};
    for (const CASE& c : cases) {
        cup.fa_cup_first_season = static_cast<std::int8_t>(c.first_season);
        cup.fa_cup_fifth_round_entrants = static_cast<std::int8_t>(c.late);
        // The total has to agree with the first-season flag, since the rows are checked against
        // it: that season has one entrant fewer.
        cup.entrant_total = static_cast<std::int16_t>(c.first_season ? 151 : 152);
        const std::vector<CUP_ROUND> rows = cup.round_rows();
        ASSERT_EQ(rows.size(), 9u);
        std::string fault;
        EXPECT_TRUE(round_rows_consistent(rows, cup.entrant_total, 2001, c.first_season == 1, &fault))
            << c.first_season << " " << c.late << ": " << fault;
        EXPECT_EQ(+rows[2].tie_count, c.second_round_ties);
        EXPECT_EQ(+rows[3].new_entrant_count, c.third_round_new);
        EXPECT_EQ(+rows[5].new_entrant_count, c.late);
        // Late clubs stand at the end of the entrant list: two of 152 start at index 150. With
        // none the index equals the total, one past the last entrant.
        EXPECT_EQ(+rows[5].first_new_entrant, cup.entrant_total - c.late);
    }
}

// With y late clubs, 28 + y ties use 56 + 2y of the 92 clubs, which leaves 36 - 3y to join in the
// second round. Its 64 - 2y clubs give 32 - y winners, and the late ones bring the third round to
// 32. At y = 12 nobody is left to join in the second round, so 12 is the upper limit.
TEST_F(ENGLISH_CUPS, league_cup_tables_hold_for_every_count_of_late_entrants)
{
    ENG_CC_CUP cup(cup_row("eng_cc_cup"), 2001, database_tables().comps.get(ENGLISH_LEAGUE_CUP));
    for (int y = 0; y <= 12; ++y) {
        cup.late_entrants = static_cast<std::int8_t>(y);
        const std::vector<CUP_ROUND> rows = cup.round_rows();
        std::string fault;
        EXPECT_TRUE(round_rows_consistent(rows, 92, 2001, false, &fault)) << y << ": " << fault;
        EXPECT_EQ(+rows[0].tie_count, 28 + y);
        EXPECT_EQ(+rows[2].new_entrant_count, y);
    }
}

TEST_F(ENGLISH_CUPS, fa_cup_chooses_its_clubs_on_3_october_and_plays_to_one_winner)
{
    ENG_FA_CUP cup(cup_row("eng_fa_cup"), 2001, database_tables().comps.get(ENGLISH_FA_CUP));
    EXPECT_EQ(+cup.running, 0);
    // Months count from 0, so 9 is October. Two days are played to show that the cup does not
    // start before the 3rd.
    test_support::play_cup(cup, day_of(1, 9, 2001), day_of(2, 9, 2001));
    EXPECT_EQ(+cup.running, 0);
    int matches = 0;
    ASSERT_TRUE(play_to_end(cup, day_of(3, 9, 2001), &matches)) << get_debug_text();
    EXPECT_EQ(cup.entrants.size(), 152u);
    EXPECT_EQ(distinct_clubs(cup), 152);
    EXPECT_EQ(consistency(cup), "");
    // Finding one winner among 152 clubs takes 151 ties, so a higher number of matches shows that
    // replays were played as well.
    EXPECT_GT(matches, 151);
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
    // The first 38 entrants are the lower non-league clubs, then 22 of the conference, the league clubs last.
    for (int e = 0; e < 38; ++e) EXPECT_EQ(+database_tables().clubs.get(cup.entrants[e].team)->division, lower);
    // The order matters because rounds admit new clubs by their index in this list: the later a
    // club stands, the later it enters.
    EXPECT_EQ(+database_tables().clubs.get(cup.entrants[151].team)->division, ENGLISH_PREMIER_DIVISION);
}

TEST_F(ENGLISH_CUPS, the_1999_question_decides_the_late_entry)
{
    // Club 0 gets the id that the question concerns, a human manager to receive it and a place in
    // the 1999 championship, before the first cup is built.
    MANCHESTER_UNITED = 0;
    const STAFF& manager = human_at(0);
    auto world_club = test_support::make_test_world_club(FIFA_CLUB_WORLD_CHAMPIONSHIP, 1999, {0, 399});
    struct CASE {
        int answer;         // 0 none, 1 yes, 2 no
        DATE answered;
        int entrants, second_round_ties;
        bool club_in;
    };
    // A yes in time gives the table with one late club: 152 entrants and 23 second-round ties. A
    // no, no answer or a late yes gives the first-season table with 151 entrants and 19 ties.
    const CASE cases[] = {
        {1, day_of(2, 9, 1999), 152, 23, true},
        {2, day_of(2, 9, 1999), 151, 19, false},
        {1, day_of(4, 9, 1999), 151, 19, false},  // too late: the clubs were chosen on 3 October
        {0, day_of(2, 9, 1999), 151, 19, false},
    };
    for (const CASE& c : cases) {
        reset_fixture_calendar();
        create_fixture_manager(1999);
        ENG_FA_CUP cup(cup_row("eng_fa_cup"), 1999, database_tables().comps.get(ENGLISH_FA_CUP));
        const ENTERED entered(cup);
        test_support::play_cup(cup, day_of(1, 9, 1999), day_of(1, 9, 1999));
        EXPECT_EQ(+cup.fa_cup_question, 1);
        const std::vector<NEWS_ITEM> asked = news_of(manager, fa_cup_question_news);
        // The loop does not empty the news store, so items of earlier cases may still be there and
        // the last one is examined.
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(+asked.back().fields[0], 1);
        std::int32_t field = 1;
        // The date in the case only decides on which side of 3 October the answer falls. An answer
        // in time is given before 2 October is played; the late one comes after 5 October has been
        // played.
        if (c.answer && c.answered < day_of(3, 9, 1999)) cup.answer_question(c.answer, &field);
        test_support::play_cup(cup, day_of(2, 9, 1999), day_of(5, 9, 1999));
        if (c.answer && !(c.answered < day_of(3, 9, 1999))) cup.answer_question(c.answer, &field);
        EXPECT_EQ(static_cast<int>(cup.entrants.size()), c.entrants);
        EXPECT_EQ(+cup.round_table[2].tie_count, c.second_round_ties);
        EXPECT_EQ(cup.entrant_of_club(0) >= 0, c.club_in);
        // The answer changes the news field from 1 to 2 for yes or 3 for no. That holds for the
        // late yes too, although the club stays out.
        if (c.answer != 0) {
            EXPECT_EQ(field, c.answer == 1 ? 2 : 3);
        }
        EXPECT_EQ(consistency(cup, true), "");
        EXPECT_LT(cup.entrant_of_club(399), 0);  // the championship's club of another nation
    }
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

TEST_F(ENGLISH_CUPS, fa_cup_bytes_round_trip_and_damaged_bytes_are_refused)
{
    ENG_FA_CUP cup(cup_row("eng_fa_cup"), 2001, database_tables().comps.get(ENGLISH_FA_CUP));
    // Playing 3 October lets the cup choose its clubs, so the saved bytes describe a season under
    // way.
    test_support::play_cup(cup, day_of(3, 9, 2001), day_of(3, 9, 2001));
    // The three fields get different values, so bytes written in the wrong order would be noticed.
    cup.fa_cup_question = 2;
    cup.fa_cup_fifth_round_entrants = 1;
    cup.fa_cup_first_season = 0;
    const std::vector<std::uint8_t> bytes = cup.write_state();
    // The three bytes stand right after the file name and the statistics block.
    ASSERT_NE(cup.stats, nullptr);
    std::vector<std::uint8_t> statistics;
    cup.stats->save(statistics);
    // The four bytes after the file name say whether a statistics block follows, here 1. The cup's
    // own bytes therefore start after the name, these four bytes and the block.
    ASSERT_EQ(load_le<std::int32_t>(bytes.data() + state_file_name_size), 1);
    const std::size_t at = state_file_name_size + 4 + statistics.size();
    EXPECT_EQ(bytes[at], 1);
    EXPECT_EQ(bytes[at + 1], 0);
    EXPECT_EQ(bytes[at + 2], 2);
    // This cup is built for another year, and after the read it must write exactly the bytes it
    // was given.
    ENG_FA_CUP other(cup_row("eng_fa_cup"), 2002, database_tables().comps.get(ENGLISH_FA_CUP));
    ASSERT_EQ(other.read_state(bytes), 1);
    EXPECT_EQ(other.write_state(), bytes);

    // A save before the question byte: two bytes, the question is read as 3 (a file of that age without
    // statistics, whose block had other line sizes then).
    std::vector<std::uint8_t> old = bytes;
    // The question byte goes first because it lies behind the statistics; removing the block first
    // would shift it away from at + 2. The marker is then set to 0 to match the missing block.
    old.erase(old.begin() + static_cast<std::ptrdiff_t>(at + 2));
    old.erase(old.begin() + static_cast<std::ptrdiff_t>(state_file_name_size + 4),
              old.begin() + static_cast<std::ptrdiff_t>(at));
    store_le<std::int32_t>(old.data() + state_file_name_size, 0);
    ENG_FA_CUP older(cup_row("eng_fa_cup"), 2002, database_tables().comps.get(ENGLISH_FA_CUP));
    // The version must be set before reading, as it decides whether two or three own bytes are
    // expected. A file of exactly this version still has two.
    older.loaded_save_version = fa_cup_question_version;
    ASSERT_EQ(older.read_state(old), 1);
    EXPECT_EQ(+older.fa_cup_question, 3);

    // The value 9 is out of range for each of the three bytes. A refused read must return 0,
    // report one error and leave the cup as it was, which comparing the bytes written before and
    // after shows.
    for (std::size_t k = 0; k < 3; ++k) {
        std::vector<std::uint8_t> damaged = bytes;
        damaged[at + k] = 9;
        ENG_FA_CUP refused(cup_row("eng_fa_cup"), 2002, database_tables().comps.get(ENGLISH_FA_CUP));
        const auto before = refused.write_state();
        reports.clear();
        EXPECT_EQ(refused.read_state(damaged), 0) << k;
        EXPECT_EQ(reports.error_count(), 1u);
        EXPECT_EQ(refused.write_state(), before);
    }
    // The cut leaves the first of the three bytes and drops the other two, so the data ends inside
    // the cup's own part.
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at + 1));
    EXPECT_EQ(other.read_state(cut), 0);
}

TEST_F(ENGLISH_CUPS, typed_own_bytes_read_back_byte_for_byte_and_the_question_byte_follows_the_version)
{
    ENG_FA_CUP cup(cup_row("eng_fa_cup"), 2001, database_tables().comps.get(ENGLISH_FA_CUP));
    test_support::play_cup(cup, day_of(3, 9, 2001), day_of(3, 9, 2001));
    ASSERT_EQ(+cup.running, 1);
    const std::vector<std::uint8_t> written = cup.write_state();
    // The typed files carry no statistics (whose line sizes changed with the versions): the own bytes follow
    // the name and an empty statistics marker, and the rest of the written file follows them.
    ASSERT_NE(cup.stats, nullptr);
    std::vector<std::uint8_t> statistics;
    cup.stats->save(statistics);
    // Here the own bytes start straight after the marker, as the typed files have no statistics.
    // The next offset belongs to the written file, which does have them, and points just past its
    // three own bytes.
    const std::size_t at = state_file_name_size + 4;
    const std::size_t rest = at + statistics.size() + 3;
    // Fifth-round entrants, first-season flag, question state; the question byte only after version 253,953.
    struct CASE {
        std::int32_t version;
        std::vector<std::uint8_t> own;
        int fifth, first, question;
    };
    // The pairs on either side of the limit show where the third byte begins: 253953 has two own
    // bytes and 253954 has three. Negative versions follow the same limit by their size without
    // the sign. With two bytes the question is read as 3.
    const CASE cases[] = {
        {254023, {0x02, 0x00, 0x01}, 2, 0, 1}, {253954, {0x00, 0x01, 0x02}, 0, 1, 2},
        {-253954, {0x01, 0x00, 0x00}, 1, 0, 0}, {253953, {0x02, 0x00}, 2, 0, 3},
        {-253953, {0x00, 0x01}, 0, 1, 3},       {0, {0x01, 0x00}, 1, 0, 3},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.version);
        std::vector<std::uint8_t> typed(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(at));
        store_le<std::int32_t>(typed.data() + state_file_name_size, 0);
        typed.insert(typed.end(), c.own.begin(), c.own.end());
        typed.insert(typed.end(), written.begin() + static_cast<std::ptrdiff_t>(rest), written.end());
        ENG_FA_CUP read(cup_row("eng_fa_cup"), 2002, database_tables().comps.get(ENGLISH_FA_CUP));
        read.loaded_save_version = c.version;
        ASSERT_EQ(read.read_state(typed), 1);
        EXPECT_EQ(+read.fa_cup_fifth_round_entrants, c.fifth);
        EXPECT_EQ(+read.fa_cup_first_season, c.first);
        EXPECT_EQ(+read.fa_cup_question, c.question);
        // Writing always puts out the question byte, so a file with two own bytes would come back
        // one byte longer and only three-byte files can be compared.
        if (c.own.size() == 3) {
            EXPECT_EQ(read.write_state(), typed);
        }
    }

    // Out-of-range bytes are refused and the state file on disk with them gives way to a new season.
    for (const std::vector<std::uint8_t>& own : {std::vector<std::uint8_t>{0x03, 0x00, 0x01}, {0x00, 0x02, 0x01},
                                                 {0x00, 0x00, 0x04}, {0xFF, 0x00, 0x00}}) {
        // These bytes go into the complete written file, so its statistics stay and the own bytes
        // lie just before the rest. The values 3 and 2 are one above the largest read in the cases
        // before, and 0xFF is -1 in a signed byte.
        std::vector<std::uint8_t> damaged = written;
        std::copy(own.begin(), own.end(), damaged.begin() + static_cast<std::ptrdiff_t>(rest - 3));
        ENG_FA_CUP refused(cup_row("eng_fa_cup"), 2002, database_tables().comps.get(ENGLISH_FA_CUP));
        const std::vector<std::uint8_t> before = refused.write_state();
        EXPECT_EQ(refused.read_state(damaged), 0);
        EXPECT_EQ(refused.write_state(), before);
        // The damaged bytes are stored where a cup of the same row and year looks for its file.
        // The cup built next must ignore them and start unplayed, with room for 152 entrants and
        // no question asked.
        ASSERT_TRUE(cup.write_state_file(1, damaged));
        ENG_FA_CUP fresh(cup_row("eng_fa_cup"), 2001, database_tables().comps.get(ENGLISH_FA_CUP));
        EXPECT_FALSE(fresh.loaded);
        EXPECT_EQ(+fresh.running, 0);
        EXPECT_EQ(fresh.entrants.size(), 152u);
        EXPECT_EQ(+fresh.fa_cup_question, 0);
        EXPECT_EQ(fresh.season_year, 2001);
    }
    // The damaged file and the errors it was expected to cause are removed before the league cup's
    // part begins.
    std::remove(cup.state_file_path());
    reports.clear();

    // The league cup's one byte: 0 to 12 late entrants.
    ENG_CC_CUP league_cup(cup_row("eng_cc_cup"), 2001, database_tables().comps.get(ENGLISH_LEAGUE_CUP));
    const std::vector<std::uint8_t> cc = league_cup.write_state();
    std::vector<std::uint8_t> cc_statistics;
    // Without statistics the block is empty and the league cup's byte follows the marker directly.
    if (league_cup.stats != nullptr) league_cup.stats->save(cc_statistics);
    const std::size_t late_at = at + cc_statistics.size();
    // 0x0C is 12, the largest count allowed, and 0x0D is the first one refused. 0x80 would be
    // negative in a signed byte.
    for (const std::uint8_t late : {std::uint8_t{0x00}, std::uint8_t{0x07}, std::uint8_t{0x0C}, std::uint8_t{0x0D},
                                    std::uint8_t{0x80}}) {
        SCOPED_TRACE(+late);
        std::vector<std::uint8_t> typed = cc;
        typed[late_at] = late;
        ENG_CC_CUP read(cup_row("eng_cc_cup"), 2001, database_tables().comps.get(ENGLISH_LEAGUE_CUP));
        if (late <= 12) {
            ASSERT_EQ(read.read_state(typed), 1);
            EXPECT_EQ(+read.late_entrants, late);
            EXPECT_EQ(read.write_state(), typed);
        } else {
            EXPECT_EQ(read.read_state(typed), 0);
        }
    }
    const std::vector<std::uint8_t> cut(cc.begin(), cc.begin() + static_cast<std::ptrdiff_t>(late_at));
    ENG_CC_CUP short_read(cup_row("eng_cc_cup"), 2001, database_tables().comps.get(ENGLISH_LEAGUE_CUP));
    EXPECT_EQ(short_read.read_state(cut), 0);
}

// Thirteen clubs hold a continental place, one more than the twelve that can enter late, so the
// limit is tested too.
TEST_F(ENGLISH_CUPS, league_cup_waits_for_the_continental_places_and_takes_them_late)
{
    SCOPED_SERVICE<CONTINENTAL_PLACES_SERVICES> installed(&places);
    for (std::int32_t c = 0; c < 13; ++c) database_tables().clubs.get(c)->continental_comp_id = 8;
    ENG_CC_CUP cup(cup_row("eng_cc_cup"), 2001, database_tables().comps.get(ENGLISH_LEAGUE_CUP));
    // July 2001 begins while the known year is still -1, so ten days pass without a start. Once
    // the year matches the season, the cup starts and can be played to its end.
    test_support::play_cup(cup, day_of(1, 6, 2001), day_of(10, 6, 2001));
    EXPECT_EQ(+cup.running, 0);
    places.year = 2001;
    ASSERT_TRUE(play_to_end(cup, day_of(11, 6, 2001))) << get_debug_text();
    EXPECT_EQ(+cup.late_entrants, 12);
    EXPECT_EQ(+cup.round_table[0].tie_count, 40);
    EXPECT_EQ(+cup.round_table[1].new_entrant_count, 0);
    EXPECT_EQ(distinct_clubs(cup), 92);
    // The late entrants are the last twelve, all with a continental place.
    for (int e = 80; e < 92; ++e) EXPECT_NE(+database_tables().clubs.get(cup.entrants[e].team)->continental_comp_id, -1);
    EXPECT_EQ(consistency(cup), "");
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();

    // Without the places the next season never starts.
    places.year = 2001;
    // The new season is 2002 while the known places are still those of 2001, so the cup stays idle
    // through 1 June 2003.
    cup.start_new_season();
    test_support::play_cup(cup, day_of(1, 6, 2002), day_of(1, 5, 2003));
    EXPECT_EQ(+cup.running, 0);
}

// Club 3 won both competitions and cannot play itself. Its opponent is 5, second in the league,
// and not 9, the losing cup finalist.
TEST_F(ENGLISH_CUPS, charity_shield_takes_the_league_runner_up_from_a_double_winner)
{
    past_winners(ENGLISH_PREMIER_DIVISION, 3, 5);
    past_winners(ENGLISH_FA_CUP, 3, 9);
    auto shield = construct_super_cup<"eng_charity">(2001, database_tables().comps.get(ENGLISH_CHARITY_SHIELD));
    auto& cup = dynamic_cast<CUP&>(*shield);
    ASSERT_EQ(cup.entrants.size(), 2u);
    EXPECT_EQ(+cup.entrants[0].team, 3);
    EXPECT_EQ(+cup.entrants[1].team, 5);
    EXPECT_EQ(+cup.prize_fund, 300000);
    ASSERT_TRUE(play_to_end(cup, day_of(1, 6, 2001)));
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

TEST_F(ENGLISH_CUPS, every_english_cup_completes_a_thousand_times_with_short_lists)
{
    SCOPED_SERVICE<CONTINENTAL_PLACES_SERVICES> installed(&places);
    // Without this year the league cup would never start and its runs could not reach an end.
    places.year = 2001;
    past_winners(ENGLISH_PREMIER_DIVISION, 3, 5);
    struct KIND {
        const char* name;
        std::unique_ptr<COMP> (*construct)(std::int16_t, CLUB_COMP*);
        std::int32_t* comp;
        DATE from;
    };
    // Each cup has its own first day to play from: October for the FA Cup and the trophy, July for
    // the league cup and the shield.
    const KIND kinds[] = {
        {"fa cup", construct_row_cup<"eng_fa_cup">, &ENGLISH_FA_CUP, day_of(1, 9, 2001)},
        {"league cup", construct_row_cup<"eng_cc_cup">, &ENGLISH_LEAGUE_CUP, day_of(1, 6, 2001)},
        {"fa trophy", construct_row_cup<"eng_fa_trophy">, &ENGLISH_FA_TROPHY, day_of(1, 9, 2001)},
        {"charity", construct_super_cup<"eng_charity">, &ENGLISH_CHARITY_SHIELD, day_of(1, 6, 2001)},
    };
    for (int i = 0; i < 1000; ++i) {
        const KIND& kind = kinds[i % 4];
        reset_fixture_calendar();
        create_fixture_manager(2001);
        seed_random_numbers(i + 7);
        // Every tenth run has a world with few clubs below the league: the lists are topped up or come short.
        reshape(i % 10 == 0 ? 0 : 38);
        // Clearing comes after reshape(), so that the clubs are not set up again. As 20 is a
        // multiple of both 4 and 10, these runs always meet the FA Cup in the world without lower
        // clubs.
        if (i % 20 == 0) clear_clubs(60, 400);
        auto comp = kind.construct(2001, database_tables().comps.get(*kind.comp));
        auto& cup = dynamic_cast<CUP&>(*comp);
        ASSERT_TRUE(play_to_end(cup, kind.from)) << kind.name << " " << i << "\n" << get_debug_text();
        ASSERT_EQ(reports.error_count(), 0u) << kind.name << " " << i << "\n" << get_debug_text();
    }
}

// An English club playing in the Scottish league (a border club) plays the Scottish cups, not the English
// non-league ones, even when the English lists are short and topped up.
TEST_F(ENGLISH_CUPS, an_english_club_of_the_scottish_league_enters_no_english_non_league_cup)
{
    // With 20 lower clubs in place of the usual 38 the lists run short, so the cups have to look
    // further for entrants.
    reshape(20);
    const std::int32_t scottish_division = name_comp(20, "Scottish Second Division", 1);
    const std::int32_t border = 399;
    CLUB* club = database_tables().clubs.get(border);
    // By nation the club is English, so only its division can keep it out. The high reputation
    // would put it first if places were filled by reputation.
    club->nation = 0;
    club->division = scottish_division;
    club->reputation = 9999;
    for (auto construct : {construct_row_cup<"eng_fa_cup">, construct_row_cup<"eng_fa_trophy">}) {
        reset_fixture_calendar();
        create_fixture_manager(2001);
        // Comparing the function pointer picks the competition that belongs to the constructor in
        // use.
        auto comp = construct(2001, database_tables().comps.get(construct == construct_row_cup<"eng_fa_cup"> ? ENGLISH_FA_CUP
                                                                                                 : ENGLISH_FA_TROPHY));
        auto& cup = dynamic_cast<CUP&>(*comp);
        // The days run from 1 October to 10 November, past the 3 October on which the FA Cup
        // chooses its clubs. The list must not be empty, or the loop over the entrants would prove
        // nothing.
        test_support::play_cup(cup, day_of(1, 9, 2001), day_of(10, 10, 2001));
        ASSERT_FALSE(cup.entrants.empty());
        for (const CUP_ENTRANT& e : cup.entrants) EXPECT_NE(+e.team, border);
    }
}

}  // namespace
}  // namespace cup_test
