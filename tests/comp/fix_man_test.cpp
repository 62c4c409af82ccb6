/*
 * Pins down how the calendar stores and finds fixtures, from the 79-byte record up to searches
 * over several years. A stored match is reached by year, day, part of the day and a group that
 * follows from its competition, and club queries look only in the groups where that club can
 * stand. Searches take their position by reference and leave it where they stopped, so callers
 * must set it again before each new search. Pointers from find_fixture and find_next_fixture lead
 * into the calendar itself: a change made through them alters the stored record, and an older copy
 * no longer matches it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/comp/calendar_world.h"

namespace {

using calendar_test::CALENDAR_WORLD;

// Adds nothing to the world; a type of its own gives these tests their own suite name.
class FIXTURE_CALENDAR : public CALENDAR_WORLD {};

TEST(FIXTURE_RECORD, bytes_at_every_offset)
{
    FIXTURE f;
    // Clears all bytes first, so that a field the test forgets to set gives a fixed value and not
    // a random one.
    std::memset(&f, 0, sizeof f);
    // Each byte of the value differs, so a wrong offset or byte order shows up at once: 0x01020304
    // must come out as 4, 3, 2, 1.
    f.comp_id = 0x01020304;
    f.stadium_id = -1;
    f.spare_id = 0x11121314;
    f.home_id = 0x21222324;
    f.away_id = 0x31323334;
    f.comp_link = 0xAAAAAAAA;  // links never reach the bytes
    f.stadium_link = 0xBBBBBBBB;
    f.home_link = 0xCCCCCCCC;
    f.away_link = 0xDDDDDDDD;
    f.deadline_year = 0x0102;
    f.deadline_day = 0x0304;
    f.year = 2002;
    f.day = 364;
    f.season_year = 2001;
    f.referee = -1;
    f.round_code = 0x4142;
    f.caption_code = 0x5152;
    f.round_key = 0x6162;
    f.second_rules = 0x7172;
    f.result_rules = 0x0A0B;
    f.kind = 9;
    f.coverage_code = 255;
    f.venue_flag = 1;
    f.home_outcome = 2;
    f.away_outcome = 3;
    f.part_of_day = 2;
    f.home_level = 1;
    f.away_level = 0;
    f.stage_index = -1;
    // Steps through ten one-byte fields that lie one after another from home_goals on, so their
    // order in the struct matters. They become bytes 67 to 76.
    for (int i = 0; i < 10; ++i) (&f.home_goals)[i] = static_cast<std::uint8_t>(0xE0 + i);
    f.match_rules = 0x35;
    f.fixture_flags = 0x09;
    // Numbers are stored low byte first: the year 2002 is 0x07D2 and becomes D2 07, and day 364 is
    // 0x016C and becomes 6C 01. Bytes 20 to 35 are zero although the four links were set.
    const std::uint8_t expected[79] = {
        0x04, 0x03, 0x02, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x14, 0x13, 0x12, 0x11, 0x24, 0x23, 0x22, 0x21,  // 0-15
        0x34, 0x33, 0x32, 0x31, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                        // 16-35
        0x02, 0x01, 0x04, 0x03, 0xD2, 0x07, 0x6C, 0x01, 0xD1, 0x07, 0xFF, 0xFF,                         // 36-47
        0x42, 0x41, 0x52, 0x51, 0x62, 0x61, 0x72, 0x71, 0x0B, 0x0A,                                     // 48-57
        9, 255, 1, 2, 3, 2, 1, 0, 0xFF,                                                                 // 58-66
        0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0x35, 0x09};                        // 67-78
    std::uint8_t bytes[79];
    encode_fixture(f, bytes);
    EXPECT_EQ(std::memcmp(bytes, expected, 79), 0);
    // Decodes the expected table and not the output of the encoder, so an error made the same way
    // in both directions cannot cancel itself out.
    const FIXTURE back = decode_fixture(expected);
    std::uint8_t again[79];
    encode_fixture(back, again);
    EXPECT_EQ(std::memcmp(again, expected, 79), 0);
    EXPECT_EQ(+back.home_link, 0u);
}

// The fields take 4, 1, 2, 4 and 4 bytes, 15 in all. This holds only while the struct is packed,
// as normal alignment would add a byte before the two-byte field.
TEST(FIXTURE_RECORD, leg_check_layout)
{
    const LEG_CHECK leg{0x01020304, -1, 0x0506, 7, 8};
    std::uint8_t bytes[15];
    std::memcpy(bytes, &leg, sizeof leg);
    const std::uint8_t expected[15] = {4, 3, 2, 1, 0xFF, 6, 5, 7, 0, 0, 0, 8, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bytes, expected, 15), 0);
}

TEST_F(FIXTURE_CALENDAR, a_new_fixture_has_its_none_values_and_its_part_of_day)
{
    const FIXTURE f = on(0, 0, 1, 4, 7, 2001);  // Saturday 4 August 2001
    EXPECT_EQ(+f.stadium_id, -1);
    EXPECT_EQ(+f.spare_id, -1);
    EXPECT_EQ(+f.referee, -1);
    EXPECT_EQ(+f.coverage_code, 255);
    EXPECT_EQ(+f.part_of_day, 1);
    for (int i = 0; i < 10; ++i) EXPECT_EQ((&f.home_goals)[i], 255);
    EXPECT_TRUE(is_unplayed(f));
}

// Part 1 is the usual answer at weekends (weekdays 5 and 6) and part 2 on other days. The
// Sunday-only nation differs on Saturday, where it gets 2, and a null competition follows the
// usual rule.
TEST_F(FIXTURE_CALENDAR, parts_of_the_day_by_nation_and_weekday)
{
    HOLLAND = 1;  // Scotland stands in for a Sunday-only nation here
    const CLUB_COMP* english = database_tables().comps.get(0);
    const CLUB_COMP* sunday_only = database_tables().comps.get(3);
    const CLUB_COMP* world = database_tables().comps.get(9);
    struct CASE {
        const CLUB_COMP* comp;
        int weekday;
        int part;
    } cases[] = {{english, 5, 1}, {english, 6, 1}, {english, 2, 2}, {sunday_only, 5, 2}, {sunday_only, 6, 1},
                 {sunday_only, 0, 2}, {world, 5, 1}, {world, 4, 2}, {nullptr, 6, 1}, {nullptr, 1, 2}};
    for (const CASE& c : cases) EXPECT_EQ(FIXTURE_MANAGER::get_part_of_day(c.comp, c.weekday), c.part) << c.weekday;
}

TEST_F(FIXTURE_CALENDAR, fixtures_are_kept_in_the_group_of_their_competition)
{
    const FIXTURE league = on(0, 0, 1, 4, 7, 2001);
    const FIXTURE scottish = on(3, 8, 9, 4, 7, 2001);
    const FIXTURE european = on(8, 0, 8, 5, 7, 2001, 5);
    const FIXTURE world = on(9, 24, 25, 5, 7, 2001, 8);
    for (const FIXTURE& f : {league, scottish, european, world}) ASSERT_EQ(fixture_manager->insert_fixture(f), 1);
    struct CASE {
        FIXTURE f;
        int group;
    } cases[] = {{league, 8}, {scottish, 9}, {european, 3}, {world, 0}};
    for (const CASE& c : cases) {
        // The list is asked for with the expected group, so a match filed under another group
        // would leave it empty.
        BLOB_LIST* list = fixture_manager->get_day_list(c.f.year, c.f.day, c.f.part_of_day, c.group);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(+list->count, 1);
        EXPECT_TRUE(same_fixture(items(*list)[0], c.f));
        EXPECT_EQ(fixture_manager->find_fixture(&c.f) != nullptr, true);
    }
    EXPECT_EQ(fixture_manager->find_fixture(nullptr), nullptr);
}

TEST_F(FIXTURE_CALENDAR, removing_compares_the_whole_record)
{
    const FIXTURE f = on(0, 0, 1, 4, 7, 2001);
    const FIXTURE g = on(0, 2, 3, 4, 7, 2001);
    fixture_manager->insert_fixture(f);
    fixture_manager->insert_fixture(g);
    FIXTURE* stored = fixture_manager->find_fixture(&f);
    ASSERT_NE(stored, nullptr);
    // Writes through the pointer into the calendar. The copy f now differs in two fields, so
    // removing by f returns 0 and leaves the match in place.
    stored->home_goals = 2;  // the result is written after the caller took its copy
    stored->referee = 5;
    EXPECT_EQ(fixture_manager->remove_fixture(f), 0);
    EXPECT_EQ(fixture_manager->remove_fixture(*stored), 1);
    EXPECT_EQ(fixture_manager->remove_fixture(g), 1);
    EXPECT_EQ(fixture_manager->get_fixtures(0, 2001, 365, 2001, -1, nullptr, 0), 0);
}

// A club is sought in its own group, the partner nation's and the international ones. Club 8 is
// thus found in competition 0 as well as 3. The national side 24 is found once only, because its
// match in the Scottish competition stands in a group that is not searched for it.
TEST_F(FIXTURE_CALENDAR, club_queries_look_in_the_groups_where_the_club_can_stand)
{
    WALES = 1;  // Scotland plays the partner nation of England here
    fixture_manager->insert_fixture(on(0, 0, 1, 4, 7, 2001));      // English league, group 8
    fixture_manager->insert_fixture(on(8, 0, 16, 5, 7, 2001, 5));  // European cup, group 3
    fixture_manager->insert_fixture(on(0, 8, 0, 6, 7, 2001));      // a "Welsh" club in an English competition
    fixture_manager->insert_fixture(on(9, 24, 25, 7, 7, 2001, 8));  // national sides, group 0
    fixture_manager->insert_fixture(on(3, 24, 8, 8, 7, 2001));     // a national side in a Scottish competition
    struct CASE {
        std::int32_t club;
        std::int32_t comp;
        int count;
    } cases[] = {{0, -1, 3}, {8, -1, 2}, {16, -1, 1}, {24, -1, 1}, {25, -1, 1}, {-1, 0, 2}, {-1, 9, 1}, {-1, -1, 0},
                 {0, 8, 1}, {9999, -1, 0}};
    for (const CASE& c : cases) {
        BLOB_LIST list;
        EXPECT_EQ(fixture_manager->get_fixtures(0, 2001, 365, 2001, c.club, &list, c.comp), c.count)
            << c.club << " " << c.comp;
        EXPECT_EQ(+list.count, +c.count);
    }
    EXPECT_EQ(fixture_manager->get_fixtures(0, 2001, 365, 2001, 0, nullptr, -1, -2, 0), 0);  // no second-team match
    // Club 0 and club 8 each get the other nation's group, 9 and 8; 255 means that there is no
    // partner.
    EXPECT_EQ(get_partner_nation_group(&database_tables().clubs.records[0]), 9);
    EXPECT_EQ(get_partner_nation_group(&database_tables().clubs.records[8]), 8);
    EXPECT_EQ(get_partner_nation_group(&database_tables().clubs.records[16]), 255);
}

TEST_F(FIXTURE_CALENDAR, a_range_across_new_year_visits_day_365_and_goes_on_in_january)
{
    FIXTURE last = on(0, 0, 1, 31, 11, 2001);
    EXPECT_EQ(+last.day, 364);
    FIXTURE spare = last;
    spare.day = 365;  // the empty slot of a common year can still be reached
    FIXTURE next = on(0, 0, 2, 1, 0, 2002);
    for (const FIXTURE& f : {last, spare, next}) ASSERT_EQ(fixture_manager->insert_fixture(f), 1);
    BLOB_LIST list;
    // Both ends of the range are included: day 364, the spare day 365, and day 0 of the next year,
    // in that order.
    EXPECT_EQ(fixture_manager->get_fixtures(364, 2001, 0, 2002, 0, &list), 3);
    const auto got = items(list);
    EXPECT_EQ(+got[1].day, 365);
    EXPECT_EQ(+got[2].year, 2002);
    EXPECT_EQ(fixture_manager->get_fixtures(0, 2002, 364, 2001, 0, nullptr), 0);  // start after end
    // Matches of 2002 are held by a second manager, which exists once one of them has been
    // inserted.
    ASSERT_NE(fixture_manager->get_other_year(), nullptr);
    EXPECT_EQ(fixture_manager->get_other_year()->get_year(), 2002);
}

// Stop mode -1 ends at the first match, -2 after the whole day of that match with the part left at
// 0, a positive number after that many matches, and 0 not before the search runs out. The position
// shows where it ended: with mode 0 from the start of 2001 that is the first slot of 2006, after
// five full years.
TEST_F(FIXTURE_CALENDAR, search_stop_modes_and_positions)
{
    const FIXTURE a = on(0, 0, 1, 4, 7, 2001);
    const FIXTURE b = on(0, 2, 3, 4, 7, 2001);
    const FIXTURE c = on(0, 0, 2, 11, 7, 2001);
    const FIXTURE d = on(0, 0, 3, 1, 2, 2003);  // three years on: beyond a stop mode -1 search
    for (const FIXTURE& f : {a, b, c, d}) fixture_manager->insert_fixture(f);
    struct CASE {
        int stop;
        int club;
        int found;
        int year, day, part;
    } cases[] = {
        {-1, -1, 1, 2001, a.day, 1}, {-2, -1, 2, 2001, a.day, 0}, {2, -1, 2, 2001, a.day, 1},
        {3, -1, 3, 2001, c.day, 1},  {0, -1, 4, 2006, 0, 0},      {-1, 3, 1, 2001, b.day, 1},
        {-2, 2, 1, 2001, a.day, 0},
    };
    for (const CASE& k : cases) {
        int year = 2001, day = 0, part = 0;
        BLOB_LIST list;
        EXPECT_EQ(fixture_manager->search_fixtures(year, day, part, 1, 0, -1, -1, k.club, -1, k.stop, &list, 0), k.found)
            << k.stop << " " << k.club;
        EXPECT_EQ(year, k.year) << k.stop;
        EXPECT_EQ(day, k.day) << k.stop;
        EXPECT_EQ(part, k.part) << k.stop;
    }
    // Stop mode -1 from 2002 stops short of 2003's fixture only after the following year ends.
    int year = 2002, day = 0, part = 0;
    // The fourth argument is the direction. From 2002 forwards and, further down, from 2004
    // backwards, the first match met is the one in March 2003.
    EXPECT_EQ(fixture_manager->search_fixtures(year, day, part, 1, 0, -1, -1, -1, -1, -1, nullptr, 0), 1);
    EXPECT_EQ(year, 2003);
    year = 2004, day = 0, part = 0;
    EXPECT_EQ(fixture_manager->search_fixtures(year, day, part, 0, 0, -1, -1, -1, -1, -1, nullptr, 0), 1);
    EXPECT_EQ(year, 2003);
    year = 2001, day = 364, part = 2;
    // Going back from the end of 2001 finds a and c, while d lies after the starting point. The
    // search ends in the last slot of 1996, again just past five years.
    EXPECT_EQ(fixture_manager->search_fixtures(year, day, part, 0, -1, -1, -1, 0, -1, 0, nullptr, 2), 2);
    EXPECT_EQ(year, 1996);
    EXPECT_EQ(day, 365);
    EXPECT_EQ(part, 2);
}

// Filter 0 takes unplayed matches, 1 played ones and 2 both. A postponed match is not found as
// unplayed; it passes filter 1 unless include_postponed is 0. A round limit of -1 is open, so 7
// and -1 find only the match with round key 7.
TEST_F(FIXTURE_CALENDAR, search_filters_rounds_played_state_and_levels)
{
    FIXTURE played = on(0, 0, 1, 4, 7, 2001);
    played.home_goals = 1;
    FIXTURE postponed = on(0, 2, 3, 4, 7, 2001);
    postponed.home_goals = postponed_goals;
    FIXTURE reserve = on(0, 4, 5, 4, 7, 2001);
    reserve.home_level = reserve.away_level = 0;
    reserve.round_key = 7;
    for (const FIXTURE& f : {played, postponed, reserve}) fixture_manager->insert_fixture(f);
    struct CASE {
        int lowest, highest, played_filter, level, include_postponed, found;
    } cases[] = {{-1, -1, 0, -1, 1, 1}, {-1, -1, 1, -1, 1, 2}, {-1, -1, 1, -1, 0, 1}, {-1, -1, 2, -1, 1, 3},
                 {7, -1, 2, -1, 1, 1},  {0, 6, 2, -1, 1, 2},   {-1, -1, 2, 0, 1, 1},  {-1, -1, 2, 1, 0, 1}};
    for (const CASE& k : cases) {
        int year = 2001, day = 0, part = 0;
        EXPECT_EQ(fixture_manager->search_fixtures(year, day, part, 1, 0, k.lowest, k.highest, -1, -1, 0, nullptr,
                                                   k.played_filter, -2, k.level, k.include_postponed),
                  k.found);
    }
}

TEST_F(FIXTURE_CALENDAR, next_fixture_stadium_use_and_competition_days)
{
    FIXTURE f = on(0, 0, 1, 4, 7, 2001);
    f.stadium_id = 0;
    f.round_key = 3;
    fixture_manager->insert_fixture(f);
    int year = 2001, day = 0, part = 0;
    FIXTURE* found = fixture_manager->find_next_fixture(year, day, part, 1, 0, 3, 1, -1);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(day, +f.day);
    EXPECT_EQ(part, f.part_of_day);
    found->round_code = 14;  // a cup rewrites the stored record in place
    // The whole record is compared, so the changed round code is enough to make f unknown.
    EXPECT_EQ(fixture_manager->find_fixture(&f), nullptr);
    year = 2001, day = 0, part = 0;
    EXPECT_EQ(fixture_manager->find_next_fixture(year, day, part, 1, 0, 4, -1, -1), nullptr);
    // When nothing is found, the caller's position is left as it was.
    EXPECT_EQ(day, 0);
    const STADIUM* ground = database_tables().stadiums.get(0);
    // The last argument is the part of the day, and -1 asks about the whole day. The match is in
    // part 1, so part 2 is still free.
    EXPECT_TRUE(fixture_manager->is_stadium_in_use(ground, f.day, 2001, -1));
    EXPECT_TRUE(fixture_manager->is_stadium_in_use(ground, f.day, 2001, 1));
    EXPECT_FALSE(fixture_manager->is_stadium_in_use(ground, f.day, 2001, 2));
    EXPECT_FALSE(fixture_manager->is_stadium_in_use(nullptr, f.day, 2001, -1));
    const DATE date = fixture_date(f);
    EXPECT_TRUE(fixture_manager->comp_has_fixture_on(&date, 0));
    EXPECT_FALSE(fixture_manager->comp_has_fixture_on(&date, 3));
    EXPECT_FALSE(fixture_manager->comp_has_fixture_on(&date, -1));
    EXPECT_FALSE(fixture_manager->comp_has_fixture_on(nullptr, 0));
    EXPECT_EQ(reports.error_count(), 1u);
    BLOB_LIST slot;
    // The match is still found by round key 3, although its round code was rewritten above.
    EXPECT_EQ(fixture_manager->get_slot_fixtures(2001, f.day, 1, 0, 3, -2, &slot), 1);
    EXPECT_EQ(fixture_manager->get_slot_fixtures(2001, f.day, 1, 0, 4, -2, &slot), 0);
}

TEST_F(FIXTURE_CALENDAR, club_dates_keep_the_latest_year_and_the_first_year_mark)
{
    EXPECT_EQ(FIXTURE_MANAGER::get_club_last_fixture_year(0), 2001);  // none yet: the current year
    update_club_dates(on(0, 0, 1, 4, 7, 2002));
    // The entry holds the latest year shifted left by one, with a mark in the lowest bit: 2002
    // gives 4005. A match in an earlier year keeps 2002 but clears the mark, which gives 4004.
    EXPECT_EQ((*get_club_dates())[0], (2002 << 1) | 1);
    update_club_dates(on(0, 0, 1, 4, 7, 2001));
    EXPECT_EQ((*get_club_dates())[0], 2002 << 1);
    update_club_dates(on(0, 0, 1, 4, 7, 2003));
    EXPECT_EQ(FIXTURE_MANAGER::get_club_last_fixture_year(0), 2003);
    EXPECT_EQ(FIXTURE_MANAGER::get_club_first_fixture_year(0), 2001);
    EXPECT_EQ(FIXTURE_MANAGER::get_club_first_fixture_year(1), 2001);
    EXPECT_EQ(FIXTURE_MANAGER::get_club_first_fixture_year(5), 2001);  // no fixture: the current year
}

// The second manager hands a request for 2001 on to the main one, but refuses 2005 with a null
// list and an error. Neither may change its own year, as the matches each holds belong to that
// year.
TEST_F(FIXTURE_CALENDAR, an_other_year_manager_never_switches_the_main_one)
{
    fixture_manager->insert_fixture(on(0, 0, 1, 4, 7, 2002));
    FIXTURE_MANAGER* other = fixture_manager->get_other_year();
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->get_day_list(2001, 0, 0, 8), nullptr);  // its main manager's year
    EXPECT_EQ(other->get_day_list(2005, 0, 0, 8), nullptr);  // a third year: refused
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(fixture_manager->get_year(), 2001);
    EXPECT_EQ(other->get_year(), 2002);
}

}  // namespace
