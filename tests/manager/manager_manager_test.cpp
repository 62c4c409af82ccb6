/*
 * Exercises MANAGER_MANAGER on a small made-up world: the limits of board confidence, what a new
 * game gives each club, and the members man_conf.dat and man_month.dat that carry this state
 * through a saved game. The new-game tests set up people and clubs first, because new_game derives
 * boards, vacancies and national jobs from them. The saving tests build a member's bytes for a
 * chosen version, write them to an archive, load it and check the object, and some save it again
 * to compare the bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>

#include "code/database/names/names_seam.h"
#include "code/manager/human_manager.h"
#include "code/manager/manager_job_answers.h"
#include "code/manager/manager_manager.h"
#include "code/services/competitions.h"
#include "tests/contract/contract_world.h"
#include "tests/manager/manager_files.h"
#include "tests/support/archive_io.h"

namespace manager_test {
namespace {

using contract_test::CONTRACT_WORLD;

// Competition 0 alone exists, so a club with division 0 plays in a running division and one
// without a division does not.
struct RUNNING_COMPS : COMPETITION_SERVICES {
    bool comp_exists(std::int32_t comp) const override { return comp == 0; }
};

// The service objects are declared before the scoped installations that point to them. Members are
// destroyed in reverse order, so the installations go first and never outlive what they refer to.
class MANAGER_MANAGER_TEST : public CONTRACT_WORLD {
protected:
    MANAGER_MANAGER_TEST() : comps_installed(&comps), managers_installed(&humans)
    {
        // The national sides sit in the same table, with ids from club_count on, so the count has
        // to cover all the records.
        t.clubs.count = static_cast<std::int32_t>(t.clubs.records.size());
    }
    // Tests replace hooks in the names seam, which outlives the fixture; without the reset they
    // would carry over into the next test.
    ~MANAGER_MANAGER_TEST() override { reset_names_seam(); }
    std::string path(const char* name) { return folder.file(name); }
    RUNNING_COMPS comps;
    HUMAN_MANAGER humans;
    SCOPED_SERVICE<COMPETITION_SERVICES> comps_installed;
    SCOPED_SERVICE<MANAGER_SERVICES> managers_installed;
    test_support::TEMP_FOLDER folder;
};

TEST_F(MANAGER_MANAGER_TEST, board_confidence_stays_within_1_and_10000)
{
    MANAGER_MANAGER m;
    m.new_game();
    struct CASE {
        std::int16_t before;
        int delta;
        // 3 - 5 = -2 is raised to 1 and 9998 + 5 = 10003 is cut to 10000, while 4995 lies inside
        // the range and stays.
        std::int16_t after;
    } cases[] = {{3, -5, 1}, {9998, 5, 10000}, {5000, -5, 4995}, {1, -10000, 1}};
    for (const CASE& k : cases) {
        m.confidence_at(0)->confidence[0] = k.before;
        m.change_board_confidence(&club(0), k.delta);
        // The unary plus gives EXPECT_EQ a promoted copy instead of a reference to the field, and
        // makes byte-sized values print as numbers.
        EXPECT_EQ(+m.confidence_at(0)->confidence[0], +k.after) << k.before << " " << k.delta;
    }
    // A null club is accepted and changes nothing: the 1 left by the last case is still there.
    m.change_board_confidence(nullptr, -5);
    EXPECT_EQ(+m.confidence_at(0)->confidence[0], 1);
}

// The fines' view of the board: its confidence, the three values they move (kept within 1..10000), and a
// departure queued once however often the board loses patience; a club without a record has nothing.
TEST_F(MANAGER_MANAGER_TEST, the_fines_move_the_boards_record_and_queue_one_departure)
{
    MANAGER_MANAGER m;
    m.new_game();
    const MANAGER_JOB_ANSWERS answers(m);
    const FINE_BOARD_CALLS& board = answers;
    // A reference into the manager's own record, so changes made through the interface show up
    // here.
    MANAGER_CONFIDENCE& c = *m.confidence_at(0);
    c.confidence[0] = 30;
    c.confidence[1] = 9990;
    c.confidence[2] = 5000;
    // No delta is passed for this fourth value, so 777 must come through unchanged.
    c.confidence[3] = 777;
    int value = 0;
    ASSERT_TRUE(board.get_board_confidence(club(0), value));
    EXPECT_EQ(value, 30);
    // The deltas go to the first three values in order: 30 - 100 is raised to 1, 9990 + 50 is cut
    // to 10000, and 5000 - 250 gives 4750.
    board.change_confidences(club(0), -100, 50, -250);
    EXPECT_EQ(+c.confidence[0], 1);
    EXPECT_EQ(+c.confidence[1], 10000);
    EXPECT_EQ(+c.confidence[2], 4750);
    EXPECT_EQ(+c.confidence[3], 777);

    // Person 0 is a real manager; a club without one holds -1.
    club(0).manager = 0;
    board.queue_manager_departure(club(0));
    board.queue_manager_departure(club(0));
    ASSERT_EQ(m.departures.size(), 1u);
    EXPECT_EQ(+m.departures[0].departure_type, 1);
    EXPECT_EQ(+m.departures[0].reason, 8);
    EXPECT_EQ(std::int32_t{m.departures[0].club}, 0);
    EXPECT_NE(c.flags & flag_departure_queued, 0);
    // Nobody to let go at a club without a manager.
    board.queue_manager_departure(club(1));
    EXPECT_EQ(m.departures.size(), 1u);

    CLUB outside{};
    outside.id = 9999;
    // A value no board can have, to show that a refused query leaves the output alone.
    value = -1;
    EXPECT_FALSE(board.get_board_confidence(outside, value));
    EXPECT_EQ(value, -1);
    board.change_confidences(outside, -100, -100, -100);
    board.queue_manager_departure(outside);
    EXPECT_EQ(m.departures.size(), 1u);
}

TEST_F(MANAGER_MANAGER_TEST, a_new_game_sets_each_board_from_its_manager)
{
    // Club 0: a computer manager of small reputation; club 1: no manager, in a running division; club 2:
    // no manager and no division.
    make_non_player(5, 1000);
    put_at_club(5, 0, 5);
    club(0).manager = 5;
    club(0).reputation = 8000;
    club(1).division = 0;
    for (std::int32_t free_agent : {7, 8, 9}) make_non_player(free_agent, 2000);  // the vacancies' candidates
    MANAGER_MANAGER m;
    // In numbers: three quarters of the club's 8000 is 6000, and the two moves toward 8000 add 200
    // and then 180, which makes 6380.
    m.new_game();
    // Raised to three quarters of the club's, then the season's start moves him a tenth of the way twice.
    EXPECT_EQ(+t.non_players.records[5].current_reputation, 6380);
    const MANAGER_CONFIDENCE& managed = *m.confidence_at(0);
    // Drawn from 5750 (5500 for the others), then half-way toward 5500 (5000) when below 6500.
    EXPECT_GE(+managed.confidence[0], 5625);
    EXPECT_LE(+managed.confidence[0], 10000);
    // The draws are random, so only bounds can be checked. The lowest draw, 5500, goes half-way to
    // 5000 and gives 5250, just as 5750 toward 5500 gives 5625 for the first value.
    for (int i = 1; i < 4; ++i) {
        EXPECT_GE(+managed.confidence[i], 5250);
        EXPECT_LE(+managed.confidence[i], 10000);
    }
    EXPECT_EQ(+managed.aims, 16);  // the club plays in no division
    EXPECT_EQ(DATE(managed.job_interest_date), never_job_seeking_date());
    EXPECT_EQ(DATE(managed.arrogance_date), never_arrogant_date());
    EXPECT_EQ(DATE(managed.last_statement_date), today());
    // The baseline comes from the club's 8000, not from the manager's 6380: a quarter of
    // 64,000,000 is 16,000,000.
    EXPECT_DOUBLE_EQ(+managed.reputation_baseline, 8000.0 * 8000 * 0.25);
    const MANAGER_CONFIDENCE& open = *m.confidence_at(1);
    // A board without a manager gets exactly 5000 in all four values, with no draw.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(+open.confidence[i], 5000);
    EXPECT_EQ(+open.aims, 16);
    // Club 1 and the two senior national sides (their nations' value is above 150) are on the market.
    // Nobody is willing by the market's rating (none installed): club 1 falls back on the last person before
    // the human slots; his own nation's side would have club 0's manager (his reputation is below 6750), so
    // the main search finds him; the other side falls back on the next free man.
    ASSERT_EQ(m.vacancies.size(), 3u);
    EXPECT_EQ(+m.vacancies[0].club, 1);
    EXPECT_EQ(+m.vacancies[0].candidate, 9);
    EXPECT_EQ(+m.vacancies[0].candidate_score, 100);
    EXPECT_EQ(+m.vacancies[1].candidate, 5);
    EXPECT_EQ(+m.vacancies[1].candidate_score, -1000000);
    EXPECT_EQ(+m.vacancies[2].candidate, 8);
    EXPECT_EQ(+m.vacancies[0].excluded_person, -1);
    EXPECT_GT(DATE(m.vacancies[0].appointment_date), today());
    EXPECT_EQ(+m.vacancies[1].club, contract_test::club_count);
    EXPECT_EQ(+m.confidence_at(2)->aims, 16);
}

TEST_F(MANAGER_MANAGER_TEST, the_parent_of_a_b_club_without_a_manager_gets_no_vacancy)
{
    club(1).division = 0;
    // Spain resolves to nation 0 and every other named record to -1, meaning none.
    names_seam().named_record = [](NAMED_RECORD record) { return record == NAMED_RECORD::spain ? std::int32_t{0} : -1; };
    nation(0).player_count = 100;  // no national side on the market
    nation(1).player_count = 100;
    names_seam().affiliated_pairs = [] {
        // The array is static because the span only points at it and is used after the lambda has
        // returned.
        static const AFFILIATED_PAIR pairs[] = {{1, 2}};
        return std::span<const AFFILIATED_PAIR>(pairs);
    };
    MANAGER_MANAGER m;
    m.new_game();
    EXPECT_TRUE(m.vacancies.empty());
    // The open club in the test above has 16 here; this one, also in a running division, keeps 0.
    EXPECT_EQ(+m.confidence_at(1)->aims, 0);
}

TEST_F(MANAGER_MANAGER_TEST, a_human_manager_without_data_is_worth_4500)
{
    const std::int32_t human = contract_test::people;
    // He is given no non-player record, so there is no reputation to read and 4500 is used in its
    // place.
    person(human).kind = 1;
    put_at_club(human, 0, 5);
    club(0).manager = human;
    club(0).reputation = 5000;  // x = 5000: r = 6750 before the draws
    MANAGER_MANAGER m;
    m.new_game();
    const MANAGER_CONFIDENCE& c = *m.confidence_at(0);
    // The draws shift the value by at most 499 either way, which allows 6251 to 7249.
    EXPECT_GE(+c.confidence[0], 6750 - 499);
    EXPECT_LE(+c.confidence[0], 6750 + 499);
}

TEST_F(MANAGER_MANAGER_TEST, national_sides_keep_only_their_managers_and_players)
{
    const std::int32_t senior = contract_test::club_count;
    struct CASE {
        std::int32_t id;
        int job;
        bool player_data;
        int national_job;
        bool keeps_side;
        // Person 3 has a player's data and stays, with job 13 turned into 11. Persons 4 and 6 have
        // none and do not hold the manager's job 5, so they lose the side and their national job;
        // as for the club job, 15 becomes 8 and 9 stays 9.
        int club_job;
    } cases[] = {
        {1, 5, false, 5, true, 0}, {2, 11, true, 11, true, 0}, {3, 13, true, 11, true, 0},
        {4, 15, false, 0, false, 8}, {6, 9, false, 0, false, 9},
    };
    for (const CASE& k : cases) {
        person(k.id).national_side = senior;
        person(k.id).national_job = static_cast<std::int8_t>(k.job);
        if (k.player_data) make_player(k.id, 2000);
    }
    MANAGER_MANAGER m;
    m.new_game();
    for (const CASE& k : cases) {
        EXPECT_EQ(+person(k.id).national_job, +k.national_job) << k.id;
        EXPECT_EQ(person(k.id).national_side >= 0, +k.keeps_side) << k.id;
        EXPECT_EQ(+person(k.id).club_job, +k.club_job) << k.id;
    }
    // The test never sets the side's manager itself: person 1 gets there through his national job
    // 5.
    EXPECT_EQ(+club(senior).manager, 1);
}

// A member with every list: two clubs' records differ from zero, each list holds items.
BYTES confidence_record(int k, bool narrow)
{
    // A wide record takes 73 bytes: 6 single bytes, 18 in shorts, 16 in two dates, 8 in integers,
    // 16 in doubles, 1 more byte and a last date of 8. A narrow one stops before that date, at 65.
    BYTES b;
    // The first byte, the integer k + 1 and the last date depend on k, so a record read from the
    // wrong place shows up as a wrong value.
    b.u8(static_cast<std::uint8_t>(k)).u8(0xFF).u8(0x41).u8(0x0B).u8(2).u8(10);
    b.i16(7000).i16(7100).i16(7200).i16(7300).i16(16).i16(0).i16(-3).i16(-10000).i16(12);
    b.date(100, 2001, 0).date(203, 1971, 0).i32(250000).i32(k + 1).f64(9000000.0).f64(-12.5).u8(0x1A);
    if (!narrow) b.date(156 + k, 2001, 0);
    return b;
}

std::string man_conf(std::int32_t version)
{
    const bool narrow = version < man_conf_version_wide_clubs;
    BYTES b;
    // The count has to equal the number of clubs in the world, national sides included; a member
    // that says 6 is refused below.
    b.i32(7);
    for (int k = 0; k < 7; ++k) b.add(confidence_record(k, narrow));
    // One vacancy of 38 bytes. Its club is the fourth integer, 1, which lies 14 bytes into the
    // item.
    b.i32(1).u8(1).u8(0).i32(-1).i32(4).i32(3).i32(1).i32(640).date(10, 2001, 0).date(5, 2001, 0);
    // Two departures of 6 bytes each: type, reason, club.
    b.i32(2).u8(1).u8(3).i32(2).u8(2).u8(11).i32(0);
    b.i32(1).fill(14, 0xAB);
    // Older versions end after the reserved records; later ones add the ultimatum clubs, here 0
    // and 2, and the appeals.
    if (version > man_conf_version_lists) {
        b.i32(2).i32(0).i32(2);
        b.i32(1).i32(5).u8(1).date(160, 2001, 0).u8(0).u8(0xFF).u8(0xFF).u8(0xFF).u8(3).u8(1).i16(0);
        // The short form of an appeal has 21 bytes; these four bring it to 25 and hold extra_a
        // (-2), extra_b (7) and extra_c (9).
        if (version != man_conf_version_short_appeals) b.u8(0xFE).i16(7).u8(9);
    }
    return b.s;
}

TEST_F(MANAGER_MANAGER_TEST, man_conf_reads_and_saves_back_byte_for_byte)
{
    const std::string golden = man_conf(254023);
    // Each lone 4 is a list's count and the other terms are its items, 632 bytes in all. A changed
    // layout fails here, before the loader is involved.
    ASSERT_EQ(golden.size(), 4 + 7 * 73 + 4 + 38 + 4 + 12 + 4 + 14 + 4 + 8 + 4 + 25u);
    write_member(path("in.sav"), "man_conf.dat", golden);
    MANAGER_MANAGER m;
    // The loader takes the version negated, and returns 1 for success and 0 for a refused member.
    ASSERT_EQ(load_from_archive(path("in.sav"), [&](ZIP_ARCHIVE& a) { return m.load_from_disk(a, -254023); }), 1);
    // One field from each section is checked, so a slip in any list's length would disturb the
    // values after it. Record 3 holds k + 1 = 4.
    EXPECT_EQ(+m.confidence_at(3)->target_position, 4);
    EXPECT_EQ(+m.confidence_at(0)->scores[2], -10000);
    EXPECT_EQ(+m.vacancies[0].club, 1);
    EXPECT_EQ(+m.departures[1].reason, 11);
    EXPECT_EQ(+m.ultimatum_clubs[1], 2);
    EXPECT_EQ(+m.appeals[0].extra_c, 9);
    ASSERT_EQ(save_into_archive(path("out.sav"), [&](ZIP_ARCHIVE& a) { return m.save_to_disk(a); }), 1);
    EXPECT_EQ(read_member(path("out.sav"), "man_conf.dat"), golden);
}

TEST_F(MANAGER_MANAGER_TEST, older_members_widen_as_their_version_says)
{
    // This version has narrow club records but already the full lists.
    write_member(path("a.sav"), "man_conf.dat", man_conf(254016));
    MANAGER_MANAGER m;
    ASSERT_EQ(load_from_archive(path("a.sav"), [&](ZIP_ARCHIVE& a) { return m.load_from_disk(a, -254016); }), 1);
    EXPECT_EQ(DATE(m.confidence_at(6)->arrogance_date), never_arrogant_date());
    // These two bytes lie near the start and at the end of the last record, so they match only if
    // the six records before it were each read as 65 bytes.
    EXPECT_EQ(+m.confidence_at(6)->board_request, 0x0B);
    EXPECT_EQ(+m.confidence_at(6)->fa_bits, 0x1A);
    EXPECT_EQ(m.appeals.size(), 1u);

    write_member(path("b.sav"), "man_conf.dat", man_conf(254003));
    MANAGER_MANAGER b;
    ASSERT_EQ(load_from_archive(path("b.sav"), [&](ZIP_ARCHIVE& a) { return b.load_from_disk(a, -254003); }), 1);
    // A member this old has no such lists, so they come out empty, while the reserved records
    // before them are still read.
    EXPECT_TRUE(b.ultimatum_clubs.empty());
    EXPECT_TRUE(b.appeals.empty());
    EXPECT_EQ(b.reserved_records.size(), 1u);

    write_member(path("c.sav"), "man_conf.dat", man_conf(254004));
    MANAGER_MANAGER c;
    ASSERT_EQ(load_from_archive(path("c.sav"), [&](ZIP_ARCHIVE& a) { return c.load_from_disk(a, -254004); }), 1);
    ASSERT_EQ(c.appeals.size(), 1u);
    // The short appeal ends before these fields, so the loader fills in their defaults.
    EXPECT_EQ(+c.appeals[0].extra_a, -1);
    EXPECT_EQ(+c.appeals[0].extra_b, -1);
    EXPECT_EQ(+c.appeals[0].extra_c, 255);
    EXPECT_EQ(+c.appeals[0].days, 0);
    ASSERT_EQ(save_into_archive(path("c2.sav"), [&](ZIP_ARCHIVE& a) { return c.save_to_disk(a); }), 1);
    // Saving writes the newest layout whatever was loaded: 572 bytes grow to 632, by 8 for each of
    // 7 clubs and 4 for the appeal. The filled-in values differ from the sample's, so only the
    // size is compared.
    EXPECT_EQ(read_member(path("c2.sav"), "man_conf.dat").size(), man_conf(254023).size());
}

TEST_F(MANAGER_MANAGER_TEST, the_noted_month_reads_and_saves_back_byte_for_byte_and_older_games_note_it_afresh)
{
    const std::string conf = man_conf(254023);
    write_member(path("in.sav"), "man_conf.dat", conf);
    // The first byte is the form of the member, 1, and the second the month.
    write_member(path("in.sav"), "man_month.dat", std::string("\x01\x05", 2));
    MANAGER_MANAGER m;
    ASSERT_EQ(load_from_archive(path("in.sav"), [&](ZIP_ARCHIVE& a) { return m.load_from_disk(a, -254023); }), 1);
    EXPECT_EQ(m.noted_month(), 5);
    ASSERT_EQ(save_into_archive(path("out.sav"), [&](ZIP_ARCHIVE& a) { return m.save_to_disk(a); }), 1);
    EXPECT_EQ(read_member(path("out.sav"), "man_month.dat"), std::string("\x01\x05", 2));
    EXPECT_EQ(read_member(path("out.sav"), "man_conf.dat"), conf);

    // A game saved before the month was kept: nothing to report, the month is noted on the first day.
    write_member(path("old.sav"), "man_conf.dat", conf);
    reports.clear();
    // The same object still holds month 5 from the load above, so this also shows that a missing
    // member clears it.
    ASSERT_EQ(load_from_archive(path("old.sav"), [&](ZIP_ARCHIVE& a) { return m.load_from_disk(a, -254023); }), 1);
    EXPECT_EQ(m.noted_month(), -1);
    EXPECT_EQ(reports.error_count(), 0u);
    // Before the first day's pass the month is still unknown, and saved as such.
    ASSERT_EQ(save_into_archive(path("none.sav"), [&](ZIP_ARCHIVE& a) { return m.save_to_disk(a); }), 1);
    // The unknown month, -1, is stored as the byte 0xFF and so is a valid value on disk, unlike
    // the -2 tried in the next test.
    EXPECT_EQ(read_member(path("none.sav"), "man_month.dat"), std::string("\x01\xFF", 2));
}

TEST_F(MANAGER_MANAGER_TEST, a_damaged_noted_month_is_reported_and_only_the_month_is_noted_afresh)
{
    const std::string conf = man_conf(254023);
    // The lengths are given explicitly because the last case ends in a zero byte, which a plain
    // literal would lose.
    const std::string cases[] = {
        std::string("\x01\x0C", 2),      // month 12
        std::string("\x01\xFE", 2),      // month -2
        std::string("\x02\x05", 2),      // a form this game does not know
        std::string("\x01", 1),           // cut short
        std::string("\x01\x05\x00", 3),  // too long
    };
    int n = 0;
    for (const std::string& month : cases) {
        SCOPED_TRACE(n);
        const std::string name = "month" + std::to_string(n++) + ".sav";
        write_member(path(name.c_str()), "man_conf.dat", conf);
        write_member(path(name.c_str()), "man_month.dat", month);
        MANAGER_MANAGER m;
        reports.clear();
        // The load still counts as successful: a bad month costs one report and the month itself,
        // nothing more.
        ASSERT_EQ(load_from_archive(path(name.c_str()), [&](ZIP_ARCHIVE& a) { return m.load_from_disk(a, -254023); }), 1);
        EXPECT_EQ(reports.error_count(), 1u);
        EXPECT_EQ(m.noted_month(), -1);
        // Everything else of the member was taken.
        EXPECT_EQ(+m.confidence_at(3)->target_position, 4);
        EXPECT_EQ(m.vacancies.size(), 1u);
    }
}

TEST_F(MANAGER_MANAGER_TEST, damaged_members_are_refused_and_a_failed_load_starts_afresh_and_says_so)
{
    const std::string golden = man_conf(254023);
    std::string six = golden;
    six[0] = 6;
    std::string bad_vacancy = golden;
    const std::int32_t far = 500;
    // This offset is the club of the first vacancy: past the club records, the list's count and 14
    // bytes of the item. There is no club 500. The bytes are copied because the offset need not be
    // aligned for an integer.
    std::memcpy(&bad_vacancy[4 + 7 * 73 + 4 + 14], &far, 4);
    std::string bad_list = golden;
    const std::int32_t minus = -1;
    // The count of the vacancies, right after the 511 bytes of club records, becomes negative.
    std::memcpy(&bad_list[4 + 7 * 73], &minus, 4);
    // The last case loses the final three bytes, so the data ends inside the only appeal.
    const std::string cases[] = {six, bad_vacancy, bad_list, golden.substr(0, golden.size() - 3)};
    MANAGER_MANAGER m;
    m.new_game();
    // A mark that is in none of the members, to tell the old state from a loaded or a fresh one.
    m.confidence_at(2)->extra_funds = 99;
    int n = 0;
    for (const std::string& bytes : cases) {
        const std::string name = "bad" + std::to_string(n++) + ".sav";
        write_member(path(name.c_str()), "man_conf.dat", bytes);
        reports.clear();
        EXPECT_EQ(load_from_archive(path(name.c_str()), [&](ZIP_ARCHIVE& a) { return m.load_from_disk(a, -254023); }), 0) << n;
        EXPECT_EQ(reports.error_count(), 1u) << n;
        // A refused member must leave the present state whole, even when the damage comes after
        // club records that read well.
        EXPECT_EQ(+m.confidence_at(2)->extra_funds, 99) << n;
    }
    reports.clear();
    ASSERT_NE(empty_archive(path("missing.sav")), nullptr);  // a saved game without the member
    // Unlike the plain load, this call replaces the state when it fails: it still returns 0, but
    // the mark is gone and the user is told in one box.
    EXPECT_EQ(load_from_archive(path("missing.sav"), [&](ZIP_ARCHIVE& a) { return m.load_or_initialise(a, -254023); }), 0);
    EXPECT_EQ(+m.confidence_at(2)->extra_funds, 0);
    ASSERT_EQ(reports.boxes().size(), 1u);
    EXPECT_NE(reports.boxes()[0].text.find("started afresh"), std::string::npos);
}

}  // namespace
}  // namespace manager_test
