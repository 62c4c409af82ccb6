/*
 * Tests the MEDIA store, which holds press stories and transfer rumours, from its byte image up to
 * the questions asked of it. Records enter as whole lists through assign or singly through
 * add_story and add_transfer_rumour, and come back in key order, which the lookups and the purge
 * must respect. write_media_dat and read_media_dat carry the same records to bytes and back, with
 * the version number choosing the story layout. Dates count from the fixture's game_state().today.
 * Two tests seed the shared random generator twice, once to foresee the draws and once for the
 * call being checked.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/random.h"
#include "code/database/game_state.h"
#include "code/media/media.h"
#include "platform/little_endian.h"
#include "tests/media/media_fixture.h"
#include "tests/support/recording_reports.h"

namespace {

using namespace media_test;
using BYTES = std::vector<std::uint8_t>;

// Builds a record directly, so a test can set states and ages without going through add_story. The
// age is taken back from the game's today, so age_days 30 means a story that ran 30 days ago; the
// fields not named here stay zero.
MEDIA_STORY story(std::int32_t staff_id, std::int32_t club_id, std::int32_t type, int subtype, int state = 0, int age_days = 0)
{
    MEDIA_STORY s{};
    s.date = game_state().today.subtract_days(static_cast<std::int16_t>(age_days));
    s.staff = staff_id;
    s.club = club_id;
    s.news_type = type;
    s.subtype = static_cast<std::int16_t>(subtype);
    s.state = static_cast<std::int8_t>(state);
    return s;
}

// The rumours built here differ only in player and club, the two fields the comparator tests vary.
// The state stays 0 from the value initialisation, which a reader of the member accepts.
TRANSFER_RUMOUR rumour(std::int32_t staff_id, std::int32_t club_id)
{
    TRANSFER_RUMOUR r{};
    r.date = game_state().today;
    r.staff = staff_id;
    r.club = club_id;
    r.valuation = 1000000;
    r.likelihood = 40;
    return r;
}

// Googletest builds a new fixture object for each test, so every test starts with an empty store
// of capacity 0 and nothing leaks from one to the next.
class MEDIA_STORE : public PRESS_WORLD {
protected:
    MEDIA media;
};

TEST_F(MEDIA_STORE, an_empty_store_is_two_zero_counts_and_reads_back_empty)
{
    const BYTES bytes = media.write_media_dat();
    // Eight zero bytes are two 32-bit counts, the rumours' first and the stories' after it, with
    // no records between them.
    EXPECT_EQ(bytes, BYTES(8, 0));
    MEDIA read;
    ASSERT_TRUE(read.read_media_dat(bytes, -254023));
    EXPECT_TRUE(read.stories().empty());
    EXPECT_TRUE(read.rumours().empty());
}

TEST_F(MEDIA_STORE, the_member_round_trips_byte_for_byte_and_capacity_follows_the_count)
{
    // The records are handed over out of key order on purpose, with one story under nobody (-1)
    // and one rumour from a higher player first. The byte comparison below therefore also shows
    // that reading does not rearrange what writing put in order.
    media.assign({story(3, 1, 3024, 13, 2), story(-1, 4, 3039, 63), story(2, 0, 3037, '+', 1)}, {rumour(5, 2), rumour(1, 7)});
    const BYTES bytes = media.write_media_dat();
    // Rumours take 25 bytes and stories 23, each list behind its own count: 4 + 50 + 4 + 69 = 127
    // bytes.
    ASSERT_EQ(bytes.size(), 4u + 2 * 25 + 4 + 3 * 23);
    MEDIA read;
    ASSERT_TRUE(read.read_media_dat(bytes, -254023));
    EXPECT_EQ(read.write_media_dat(), bytes);
    // Reading reserves exactly the three stories it found. The next add finds the store full and
    // grows it by 20, so the capacity goes from 3 to 23 and not to 20.
    EXPECT_EQ(read.story_capacity(), 3u);
    read.add_story(&staff(9), &club(9), 3024, 0, 0);
    EXPECT_EQ(read.story_capacity(), 23u);
    EXPECT_EQ(read.stories().size(), 4u);
}

TEST_F(MEDIA_STORE, old_saves_hold_22_byte_stories_widened_with_their_sign)
{
    // The layout is a rumour count of 0 at offset 0, a story count of 1 at offset 4 and the single
    // 22-byte record from offset 8, 30 bytes in all.
    BYTES bytes(8 + 22, 0);
    store_le(bytes.data() + 4, std::int32_t{1});
    MEDIA_STORY_OLD old{};
    old.date = game_state().today;
    old.staff = 3;
    old.club = 2;
    old.state = 2;
    // The old subtype is one signed byte. 0xF6 must become -10 in the 16-bit field; widening
    // without the sign would give 246 and break every later lookup by key.
    old.subtype = static_cast<std::int8_t>(0xF6);
    old.news_type = 3024;
    std::memcpy(bytes.data() + 8, &old, sizeof old);
    // The version comes with either sign and both mean the old layout here, so the choice between
    // 22 and 23 bytes has to go by its size and not by its sign.
    for (const std::int32_t version : {-254006, 254006}) {
        MEDIA read;
        ASSERT_TRUE(read.read_media_dat(bytes, version)) << version;
        ASSERT_EQ(read.stories().size(), 1u);
        const MEDIA_STORY widened = read.stories()[0];
        // The unary + hands the macro a plain int value instead of a reference to the field inside
        // the record.
        EXPECT_EQ(+widened.subtype, -10);
        EXPECT_EQ(+widened.staff, 3);
        EXPECT_EQ(+widened.news_type, 3024);
        EXPECT_EQ(widened.state, 2);
        // Written back in the current form.
        EXPECT_EQ(read.write_media_dat().size(), 8u + 23u);
    }
    // The same bytes as a current save are one byte short of a 23-byte story.
    test_support::RECORDING_REPORTS reports;
    MEDIA current;
    EXPECT_FALSE(current.read_media_dat(bytes, -254023));
    EXPECT_GT(reports.error_count(), 0u);
}

TEST_F(MEDIA_STORE, a_damaged_member_is_refused_and_the_store_stays_as_it_was)
{
    media.assign({story(3, 1, 3024, 13, 2)}, {rumour(5, 2)});
    const BYTES good = media.write_media_dat();
    struct CASE {
        const char* what;
        std::size_t at;
        std::int32_t value;  // written as int32 at `at`, or a byte when `byte`
        bool byte;
        std::size_t cut;     // bytes removed from the end
        std::size_t added;   // bytes added at the end
    };
    // The good member is 56 bytes long: the rumour count at 0, the rumour at 4, the story count at
    // 29 and the story at 33. The offsets in the table follow from these, so a change to either
    // record size moves them.
    const std::size_t first_story = 4 + 25 + 4;
    // Each row spoils one thing only. A rumour count of 3 asks for 75 bytes where 52 follow, and a
    // story count of 2 asks for 46 where 23 follow; the later rows keep the sizes right and put
    // one field out of range.
    const CASE cases[] = {
        {"rumour count beyond the bytes", 0, 3, false, 0, 0},
        {"negative rumour count", 0, -1, false, 0, 0},
        {"story count beyond the bytes", 29, 2, false, 0, 0},
        {"short last story", 0, 0, false, 1, 0},
        {"bytes after the stories", 0, 0, false, 0, 1},
        {"rumour's player outside the database", 4, 40, false, 0, 0},
        {"rumour's club outside the database", 8, 31, false, 0, 0},
        {"rumour's state", 4 + 16, 7, true, 0, 0},
        {"story's person outside the database", first_story + 8, 999, false, 0, 0},
        {"story's club below -1", first_story + 12, -2, false, 0, 0},
        {"story's state", first_story + 16, 9, true, 0, 0},
    };
    for (const CASE& c : cases) {
        BYTES bad = good;
        // A row that changes the length ignores its offset and value. Cutting one byte leaves 55,
        // adding one gives 57 with a zero at the end.
        if (c.cut || c.added) {
            bad.resize(bad.size() - c.cut + c.added, 0);
        } else if (c.byte) {
            bad[c.at] = static_cast<std::uint8_t>(c.value);
        } else {
            store_le(bad.data() + c.at, c.value);
        }
        // The target already holds a story about person 1 and no rumours, while the damaged bytes
        // carry person 3 and a rumour. A reader that filled the store before it had checked
        // everything would show up in the three checks below.
        MEDIA target;
        target.assign({story(1, 1, 3024, 0)}, {});
        test_support::RECORDING_REPORTS reports;
        EXPECT_FALSE(target.read_media_dat(bad, -254023)) << c.what;
        EXPECT_GT(reports.error_count(), 0u) << c.what;
        ASSERT_EQ(target.stories().size(), 1u) << c.what;
        EXPECT_EQ(+target.stories()[0].staff, 1) << c.what;
        EXPECT_TRUE(target.rumours().empty()) << c.what;
    }
}

TEST_F(MEDIA_STORE, stories_sort_by_person_club_type_and_subtype_and_are_found_by_key)
{
    // The five stories arrive out of order and differ in one part of the key at a time, so each
    // part has to be compared in its turn. The null person is stored as -1 and therefore comes
    // first.
    media.add_story(&staff(4), &club(2), 3024, 13, 0);
    media.add_story(&staff(4), &club(1), 3037, '+', 1);
    media.add_story(&staff(4), &club(1), 3024, 13, 0);
    media.add_story(nullptr, &club(5), 3039, 63, 3);
    media.add_story(&staff(4), &club(1), 3024, -3, 0);
    const auto s = media.stories();
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(+s[0].staff, -1);
    // Strictly less than zero between neighbours proves the order and also that no two stories
    // share a key.
    for (std::size_t i = 1; i < s.size(); ++i) EXPECT_LT(compare_media_stories(s[i - 1], s[i]), 0) << i;
    // Subtypes compare as signed numbers: for person 4 at club 1, -3 stands before 13.
    EXPECT_EQ(+s[1].subtype, -3);
    EXPECT_TRUE(media.has_story(&staff(4), &club(1), 3024, 13));
    EXPECT_FALSE(media.has_story(&staff(4), &club(1), 3024, 12));
    EXPECT_FALSE(media.has_story(&staff(4), &club(3), 3024, 13));
    // Club stories match club and subtype only.
    EXPECT_TRUE(media.has_story(&staff(7), &club(5), 3039, 63));
    // The optional date is a lower limit. A story that ran today still counts when asked for since
    // today, but not since tomorrow.
    const DATE tomorrow = game_state().today.add_days(1);
    EXPECT_TRUE(media.has_story(&staff(4), &club(1), 3024, 13, &game_state().today));
    EXPECT_FALSE(media.has_story(&staff(4), &club(1), 3024, 13, &tomorrow));
}

TEST_F(MEDIA_STORE, the_store_grows_by_twenty)
{
    EXPECT_EQ(media.story_capacity(), 0u);
    media.add_story(&staff(1), &club(1), 3024, 0, 0);
    EXPECT_EQ(media.story_capacity(), 20u);
    // Twenty more stories make 21. The first twenty fill the capacity exactly, and the last one
    // forces the second step to 40.
    for (int i = 1; i < 21; ++i) media.add_story(&staff(1), &club(1), 3024, i, 0);
    EXPECT_EQ(media.story_capacity(), 40u);
}

TEST_F(MEDIA_STORE, a_loaded_store_grows_by_twenty_from_its_count)
{
    std::vector<MEDIA_STORY> seven;
    for (int i = 0; i < 7; ++i) seven.push_back(story(1, 1, 3024, i));
    media.assign(seven, {});
    const BYTES bytes = media.write_media_dat();
    MEDIA loaded;
    ASSERT_TRUE(loaded.read_media_dat(bytes, -254023));
    // Growth starts from the loaded count and is not rounded to a multiple of 20: 7 becomes 27.
    EXPECT_EQ(loaded.story_capacity(), 7u);
    loaded.add_story(&staff(2), &club(2), 3024, 0, 0);
    EXPECT_EQ(loaded.story_capacity(), 27u);
    EXPECT_EQ(loaded.stories().size(), 8u);
}

TEST_F(MEDIA_STORE, a_club_story_is_matched_under_any_person_and_date_others_by_date)
{
    // The club story is 30 days old and is still found with tomorrow as the limit, because neither
    // person nor date is looked at for its type. The form story ran yesterday, so the limits
    // around it decide.
    media.assign({story(-1, 5, 3039, 'c', 0, 30), story(4, 1, 3024, 13, 0, 1)}, {});
    const DATE today = game_state().today;
    const DATE tomorrow = today.add_days(1);
    struct CASE {
        const char* what;
        const STAFF* person;
        std::int32_t club_id, type;
        int subtype;
        const DATE* since;
        bool found;
    } cases[] = {
        {"club story, other person, a later date", &staff(7), 5, 3039, 'c', &tomorrow, true},
        {"club story, no person", nullptr, 5, 3039, 'c', nullptr, true},
        {"club story, other kind", nullptr, 5, 3039, 'b', nullptr, false},
        {"club story, other club", nullptr, 4, 3039, 'c', nullptr, false},
        {"form story since the day before it ran", &staff(4), 1, 3024, 13, &today, false},
        {"form story since the day it ran", &staff(4), 1, 3024, 13, nullptr, true},
        {"form story, -1 is no wildcard type", &staff(4), 1, -1, 13, nullptr, false},
    };
    for (const CASE& c : cases) EXPECT_EQ(media.has_story(c.person, &club(c.club_id), c.type, c.subtype, c.since), c.found) << c.what;
    const DATE yesterday = today.subtract_days(1);
    // The limit equals the day the story ran, and that day is included.
    EXPECT_TRUE(media.has_story(&staff(4), &club(1), 3024, 13, &yesterday));
}

TEST_F(MEDIA_STORE, the_comparators_put_a_missing_record_first)
{
    const MEDIA_STORY a = story(1, 1, 3024, 0);
    // A rumour with club -1 stands for any club of its player: it compares equal to his rumour
    // about club 1. The player is compared first, so it still sorts before everything about player
    // 2.
    const TRANSFER_RUMOUR r = rumour(1, 1), any = rumour(1, -1), other = rumour(2, 1);
    EXPECT_EQ(compare_media_stories(nullptr, &a), -1);
    // Two missing records give -1 and not 0, so a null never counts as equal, not even to another
    // null.
    EXPECT_EQ(compare_media_stories(nullptr, nullptr), -1);
    EXPECT_EQ(compare_media_stories(&a, nullptr), 1);
    EXPECT_EQ(compare_media_stories(&a, &a), 0);
    EXPECT_EQ(compare_transfer_rumours(nullptr, &r), -1);
    EXPECT_EQ(compare_transfer_rumours(&r, nullptr), 1);
    EXPECT_EQ(compare_transfer_rumours(&r, &any), 0);
    EXPECT_LT(compare_transfer_rumours(&any, &other), 0);
}

TEST_F(MEDIA_STORE, a_rumour_is_recorded_once_with_its_fee_capped_and_its_rating_cut)
{
    // The fee of 80,000,000 is held at 50,000,000. The rating is multiplied by 100 and cut, so
    // 3.157 gives 315 and not the rounded 316.
    media.add_transfer_rumour(staff(3), club(2), 80000000, 3.157);
    EXPECT_EQ(media.rumour_capacity(), 20u);
    ASSERT_EQ(media.rumours().size(), 1u);
    const TRANSFER_RUMOUR first = media.rumours()[0];
    EXPECT_EQ(+first.valuation, 50000000);
    EXPECT_EQ(+first.likelihood, 315);
    EXPECT_EQ(first.state, 0);
    // Known interest stays as it was, its first day included.
    game_state().today = game_state().today.add_days(3);
    // The same player and club three days later with other figures: the first record wins whole,
    // so neither fee, rating nor date may move.
    media.add_transfer_rumour(staff(3), club(2), 1000, 9.0);
    ASSERT_EQ(media.rumours().size(), 1u);
    const TRANSFER_RUMOUR again = media.rumours()[0];
    EXPECT_EQ(+again.valuation, 50000000);
    EXPECT_EQ(+again.likelihood, 315);
    EXPECT_EQ(DATE(again.date).days_since(DATE(first.date)), 0);
    // There is no lower limit on the fee, and a negative rating is cut towards zero: -1.9 becomes
    // -1, not -2. Club 4 sorts behind club 2, which puts this rumour at index 1.
    media.add_transfer_rumour(staff(3), club(4), -5, -0.019);
    const TRANSFER_RUMOUR low = media.rumours()[1];
    EXPECT_EQ(+low.valuation, -5);
    EXPECT_EQ(+low.likelihood, -1);
}

TEST_F(MEDIA_STORE, dropping_a_players_rumours_keeps_the_others_sorted)
{
    for (const std::int32_t c : {1, 2, 3, 4}) media.add_transfer_rumour(staff(c), club(1), 100, 1.0);
    // Both three-rumour players get their clubs out of order, so the store has to place each one
    // by its key. That makes 4 + 3 + 3 = 10 rumours, of which 7 stay.
    for (const std::int32_t c : {5, 6, 2}) media.add_transfer_rumour(staff(6), club(c), 100, 1.0);
    for (const std::int32_t c : {7, 2, 5}) media.add_transfer_rumour(staff(5), club(c), 100, 1.0);
    ASSERT_EQ(media.rumours().size(), 10u);
    media.drop_transfer_rumours(6);
    const auto left = media.rumours();
    ASSERT_EQ(left.size(), 7u);
    for (std::size_t i = 0; i < left.size(); ++i) {
        EXPECT_NE(+left[i].staff, 6);
        if (i > 0) {
            EXPECT_LT(compare_transfer_rumours(left[i - 1], left[i]), 0) << i;
        }
    }
    // A player without rumours is no error: the list and the tally stay as they were.
    media.drop_transfer_rumours(42);
    EXPECT_EQ(media.rumours().size(), 7u);
    EXPECT_EQ(media.tally().rumours_dropped_signed, 3) << "the tally counts the rumours dropped, nothing for none";
}

TEST_F(MEDIA_STORE, purge_drops_others_after_100_days_and_club_stories_after_40_plus_a_draw_below_40)
{
    // The ages sit on the limits. For the stories about a person, 100 days stay and 101 go. A club
    // story goes when it is older than 40 + d with d from 0 to 39, so 40 days always stay, 80
    // always go and 60 depend on the draw.
    media.assign({story(1, 1, 3024, 0, 0, 100), story(1, 1, 3024, 1, 0, 101), story(-1, 2, 3039, 60, 0, 40),
                  story(-1, 3, 3039, 61, 0, 60), story(-1, 4, 3039, 62, 0, 80)},
                 {});
    // The club stories are examined in store order (clubs 2, 3, 4), each with its own draw.
    seed_random_numbers(5);
    // The same seed is set again before the purge, so these are the draws it will make. Only the
    // second one decides anything, but all must be taken in store order or d3 would belong to
    // another story.
    const int d2 = random_number(40), d3 = random_number(40), d4 = random_number(40);
    seed_random_numbers(5);
    media.purge_old_stories(game_state().today);
    (void)d2;
    (void)d4;
    EXPECT_TRUE(media.has_story(&staff(1), &club(1), 3024, 0));
    EXPECT_FALSE(media.has_story(&staff(1), &club(1), 3024, 1));
    EXPECT_TRUE(media.has_story(nullptr, &club(2), 3039, 60));   // 40 days: never older than 40 + d
    EXPECT_EQ(media.has_story(nullptr, &club(3), 3039, 61), 60 <= 40 + d3);
    EXPECT_FALSE(media.has_story(nullptr, &club(4), 3039, 62));  // 80 days: always older than 40 + 39
    for (std::size_t i = 1; i < media.stories().size(); ++i) EXPECT_LT(compare_media_stories(media.stories()[i - 1], media.stories()[i]), 0);
}

TEST_F(MEDIA_STORE, press_grievance_takes_the_first_grievance_story_in_store_order_and_needs_a_club)
{
    staff(6).club = 6;
    // In store order the stories are club 1 with '+', club 2 with 0, club 2 with 8 and club 5 with
    // 30. The first two are passed over, so the answer is 8. None of them is at his own club 6, so
    // the story's club need not match.
    media.assign({story(6, 5, 3033, 30), story(6, 2, 3024, 8), story(6, 2, 3024, 0), story(6, 1, 3037, '+')}, {});
    EXPECT_EQ(media.get_press_grievance(&staff(6)), 8);  // club 2 sorts before club 5
    EXPECT_EQ(media.get_press_grievance(nullptr), 0);
    EXPECT_EQ(media.get_press_grievance(&staff(7)), 0);
    // His stories are all still there; without a club he has no grievance to show, and 0 stands
    // for none.
    staff(6).club = -1;
    EXPECT_EQ(media.get_press_grievance(&staff(6)), 0);
}

TEST_F(MEDIA_STORE, only_an_answer_against_him_hurts_a_player)
{
    // States 0, 1 and 3 are all present and none of them hurts him. Only the story with state 2
    // added below turns the answer, while has_story_about counts stories of any state.
    media.assign({story(6, 6, 3024, 0, 0), story(6, 6, 3024, 1, 1), story(6, 6, 3024, 2, 3)}, {});
    EXPECT_FALSE(media.player_hurt_by_manager_comments(staff(6)));
    EXPECT_TRUE(media.has_story_about(staff(6)));
    EXPECT_FALSE(media.has_story_about(staff(7)));
    media.add_story(&staff(6), &club(6), 3024, 3, 2);
    EXPECT_TRUE(media.player_hurt_by_manager_comments(staff(6)));
}

TEST_F(MEDIA_STORE, a_persons_stories_are_his_run_of_the_store_whoever_sorts_beside_him)
{
    // Neighbours on both sides, club stories under nobody (-1), a person at either end, one with a single
    // story: each id's run must be exactly the stories a walk of the store finds, in store order.
    media.assign({story(5, 2, 3024, 1), story(-1, 3, 3039, 60), story(1, 1, 3024, 0), story(9, 4, 3033, 30),
                  story(5, 1, 3024, 8, 2), story(-1, 1, 3039, 61), story(5, 2, 3024, 0), story(3, 2, 3037, '+')},
                 {});
    const auto check_every_id = [&](const char* when) {
        // The range goes one past the ids in use at both ends, and ids without stories, such as 0
        // and 2, must give an empty run.
        for (std::int32_t id = -2; id <= 11; ++id) {
            std::vector<MEDIA_STORY> walked;
            for (const MEDIA_STORY& s : media.stories()) {
                const std::int32_t staff_id = s.staff;
                if (staff_id == id) walked.push_back(s);
            }
            // Equal sizes are asserted before the records are compared, so the loop below cannot
            // index past either list.
            const auto run = media.stories_about(id);
            ASSERT_EQ(run.size(), walked.size()) << when << ", person " << id;
            for (std::size_t i = 0; i < run.size(); ++i)
                EXPECT_EQ(std::memcmp(&run[i], &walked[i], sizeof(MEDIA_STORY)), 0) << when << ", person " << id << " story " << i;
        }
    };
    check_every_id("assigned");
    // The new stories land between persons 3 and 5, behind the last person, and in the run under
    // -1, so the edges of the runs move in the middle and at both ends.
    media.add_story(&staff(4), &club(2), 3024, 3, 0);
    media.add_story(&staff(10), &club(1), 3024, 3, 2);
    media.add_story(nullptr, &club(5), 3039, 62, 0);
    check_every_id("after adds");
    EXPECT_TRUE(media.has_story_about(staff(4)));
    EXPECT_TRUE(media.player_hurt_by_manager_comments(staff(10)));
    EXPECT_FALSE(media.has_story_about(staff(2)));
}

TEST_F(MEDIA_STORE, a_modest_reputation_reads_in_the_local_press)
{
    PLAYER pl{};
    pl.current_reputation = 6250;
    for (int i = 0; i < 50; ++i) {
        const int type = MEDIA::pick_player_media_type(pl);
        EXPECT_TRUE(type == 2 || type == 4) << type;
    }
    // Three draws in four are the local paper, the fourth local radio.
    seed_random_numbers(3);
    std::vector<int> draws;
    for (int i = 0; i < 40; ++i) draws.push_back(random_number(4));
    seed_random_numbers(3);
    // One call must use exactly one draw of random_number(4). A second draw inside it would shift
    // the sequence and the foreseen answers would soon disagree.
    for (const int d : draws) EXPECT_EQ(MEDIA::pick_player_media_type(pl), d == 3 ? 4 : 2);
    CLUB side{};
    side.reputation = 6250;
    for (int i = 0; i < 20; ++i) EXPECT_NE(MEDIA::pick_club_media_type(side), 1);
    // One point more than 6,250 opens the national press. It is a matter of chance, so 200 tries
    // are allowed, and the || stops asking after the first hit.
    pl.current_reputation = 6251;
    bool national = false;
    for (int i = 0; i < 200; ++i) national = national || MEDIA::pick_player_media_type(pl) == 1;
    EXPECT_TRUE(national);
}

}  // namespace
