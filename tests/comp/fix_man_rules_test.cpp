/*
 * Checks what the calendar does when a match cannot stay where it was asked to go: which match
 * moves, which is dropped, and what code, count or news results. Most tests plant matches with
 * insert_fixture, which puts a record on its own day, then send one through add_fixture, which may
 * move it and writes the final day into the caller's record. Since find_fixture compares whole
 * records, an old copy that is no longer found shows that the stored match was moved or dropped.
 * Rules tied to a competition or nation depend on global ids, so those are set before the call
 * under test.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "code/news/news_item.h"
#include "code/services/calendar_calls.h"
#include "code/services/managers.h"
#include "tests/comp/calendar_world.h"
#include "tests/support/test_comp.h"

namespace {

using calendar_test::CALENDAR_WORLD;

// Months and days of the year both count from 0 in these helpers: month 7 is August, and 4 August
// 2001 is day 215.
class FIXTURE_RULES : public CALENDAR_WORLD {
protected:
    // A league match of the English top division with a deadline eight weeks on.
    static FIXTURE league(std::int32_t home, std::int32_t away, int day_of_month, int month, int year = 2001)
    {
        FIXTURE f = on(0, home, away, day_of_month, month, year);
        // The deadline is worked out as a date and then split into year and day, so it can cross
        // New Year: 4 August gives day 271 of the same year, while 1 December 2001 gives 26
        // January 2002.
        const DATE deadline = fixture_date(f).add_days(56);
        f.deadline_year = deadline.year;
        f.deadline_day = deadline.day;
        return f;
    }
    // Returns a reference into the shared table, so a value written through it still holds in the
    // next case of a loop unless that case writes it again.
    static CLUB& club(int id) { return database_tables().clubs.records[static_cast<std::size_t>(id)]; }
    static CLUB_COMP& comp(int id) { return database_tables().comps.records[static_cast<std::size_t>(id)]; }
    // Covers all of 2001 and both teams of the club, so a match moved within the year still counts
    // and a dropped one does not. That is how the tests tell a move from a cancellation.
    int count(std::int32_t club_id) { return fixture_manager->get_fixtures(0, 2001, 365, 2001, club_id, nullptr); }
    static DATE dmy(int d, int m, int y = 2001) { return DATE::DATE_from_dmy(d, m, y); }
};

TEST_F(FIXTURE_RULES, the_home_clubs_preferred_match_day)
{
    FIXTURE ground_share = on(1, 4, 5, 3, 7, 2001);  // Friday 3 August at club 0's ground
    // Clubs 4 and 5 have no team in the match under test, so only the shared ground can make the
    // Friday unavailable.
    ground_share.stadium_id = 0;
    struct CASE {
        const char* name;
        // Weekdays count from Monday as 0, so 4 is Friday and 6 is Sunday; -1 stands for no
        // preference.
        std::int8_t preferred;
        std::int16_t round_code, caption_code;
        std::uint8_t coverage;
        int day_of_month;  // August 2001
        bool friday_taken;
        int expected_day, expected_part;
        // The mark does not mean that the match moved. It is also expected when Friday clashes or
        // there is no preference, and is missing only for the cup round, the stage match and the
        // broadcast match.
        bool marked;
    } cases[] = {
        {"saturday to friday", 4, 0, 0, 255, 4, false, 3, 2, true},
        {"friday clashes", 4, 0, 0, 255, 4, true, 4, 1, true},
        {"no preference", -1, 0, 0, 255, 4, false, 4, 1, true},
        {"weekday match", 4, 0, 0, 255, 8, false, 8, 2, true},
        {"already sunday", 6, 0, 0, 255, 5, false, 5, 1, true},
        {"cup round", 4, 10, 0, 255, 4, false, 4, 1, false},
        {"stage match", 4, 0, 1, 255, 4, false, 4, 1, false},
        {"broadcast", 4, 0, 0, 3, 4, false, 4, 1, false},
    };
    for (const CASE& c : cases) {
        // Every case starts from an empty calendar; otherwise the match placed by one case would
        // stand in the way of the next.
        reset_fixture_calendar();
        create_fixture_manager(2001);
        club(0).match_day = c.preferred;
        if (c.friday_taken) fixture_manager->insert_fixture(ground_share);
        FIXTURE f = league(0, 1, c.day_of_month, 7);
        f.stadium_id = 0;
        f.round_code = c.round_code;
        f.caption_code = c.caption_code;
        f.coverage_code = c.coverage;
        ASSERT_EQ(fixture_manager->add_fixture(f, 1), 1) << c.name;
        // add_fixture changes f itself, so the new day is read from the caller's record. The unary
        // plus passes a promoted copy, which also makes byte fields print as numbers.
        EXPECT_EQ(+f.day, dmy(c.expected_day, 7).day) << c.name;
        EXPECT_EQ(+f.part_of_day, +c.expected_part) << c.name;
        EXPECT_EQ((f.fixture_flags & fixture_date_fixed) != 0, c.marked) << c.name;
        // Finding f by its changed record shows that the stored copy and the caller's copy agree
        // after the move.
        EXPECT_NE(fixture_manager->find_fixture(&f), nullptr) << c.name;
    }
}

TEST_F(FIXTURE_RULES, the_lower_kind_gives_way)
{
    // A league match against a stored European match: the league match moves.
    FIXTURE european = on(8, 0, 16, 8, 7, 2001, 5);
    ASSERT_EQ(fixture_manager->add_fixture(european, 1), 1);
    FIXTURE f = league(0, 1, 8, 7);
    ASSERT_EQ(fixture_manager->add_fixture(f, 1), 1);
    EXPECT_NE(+f.day, +european.day);
    // Club 0 plays in both matches, and one free day is not enough: the league match must land at
    // least two days after the European one.
    EXPECT_GE(fixture_date(f).days_since(fixture_date(european)), 2);
    EXPECT_EQ(count(0), 2);
    EXPECT_EQ(fixture_manager->get_move_news(), nullptr);  // moved before it was stored: no news

    // A European match against a stored league match: the league match moves, with news naming the other.
    FIXTURE stored = league(2, 3, 15, 7);
    ASSERT_EQ(fixture_manager->add_fixture(stored, 1), 1);
    FIXTURE cup = on(8, 2, 17, 15, 7, 2001, 5);
    ASSERT_EQ(fixture_manager->add_fixture(cup, 1), 1);
    EXPECT_EQ(+cup.day, +stored.day);
    // The stored match now has another day, so the old copy no longer matches. The count of 2
    // below shows that it was moved and not dropped.
    EXPECT_EQ(fixture_manager->find_fixture(&stored), nullptr);
    EXPECT_EQ(count(2), 2);
    const BLOB_LIST* news = fixture_manager->get_move_news();
    ASSERT_NE(news, nullptr);
    ASSERT_EQ(+news->count, 1);
    const NEWS_ITEM item = *static_cast<const NEWS_ITEM*>(news->head->item());
    EXPECT_EQ(+item.type_id, 1);
    // Fields 0 and 1 are the clubs of the moved match, 5 and 6 its new day and year, 7 to 9 the
    // clubs and competition of the match that displaced it, and 12 and 13 the old date. Field 5 is
    // compared with itself here because the new day is not fixed; the check after the loop only
    // asks that it differs from the old one.
    const std::int32_t fields[16] = {2, 3, 0, 0, 0, item.fields[5], 2001, 2, 17, 8, 0, 0, cup.day, 2001, 1, 1};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(+item.fields[i], +fields[i]) << i;
    EXPECT_NE(+item.fields[5], +stored.day);
}

TEST_F(FIXTURE_RULES, friendlies_give_way_and_are_cancelled)
{
    // The id must match the competition given to the friendlies below, because that is how the
    // rules can tell them from other matches.
    FRIENDLY = 10;
    FIXTURE friendly = on(10, 0, 1, 8, 7, 2001, 1);
    ASSERT_EQ(fixture_manager->add_fixture(friendly, 1), 1);
    FIXTURE f = league(0, 1, 8, 7);
    ASSERT_EQ(fixture_manager->add_fixture(f, 1), 1);
    EXPECT_EQ(+f.day, +friendly.day);
    EXPECT_EQ(fixture_manager->find_fixture(&friendly), nullptr);
    // Both matches have the same two clubs, so a count of 1 means the friendly was cancelled
    // outright and not put on another day.
    EXPECT_EQ(count(0), 1);
    EXPECT_EQ(fixture_manager->get_move_news(), nullptr);

    // A new club friendly on a taken day moves itself.
    FIXTURE late = on(10, 0, 2, f.day + 0, 0, 2001, 1);
    // f.day is a day of the year, not of a month, so day and part are copied over whatever the
    // helper worked out. This puts the friendly in exactly the slot that f holds.
    late.day = f.day;
    late.part_of_day = f.part_of_day;
    ASSERT_EQ(fixture_manager->add_fixture(late, 1), 1);
    EXPECT_NE(+late.day, +f.day);

    // A national sides' friendly in the way of a higher kind is removed without news.
    FIXTURE national = on(10, 24, 26, 12, 8, 2001, 9);
    ASSERT_EQ(fixture_manager->add_fixture(national, 1), 1);
    FIXTURE qualifier = on(9, 24, 25, 12, 8, 2001, 10);
    ASSERT_EQ(fixture_manager->add_fixture(qualifier, 1), 1);
    EXPECT_EQ(fixture_manager->find_fixture(&national), nullptr);
    EXPECT_EQ(fixture_manager->get_move_news(), nullptr);
}

// Code 19 is the answer for a barred date and 0 for a free one. The Greek cases test both edges,
// with 11 and 19 April barred and 10 and 20 April free. The Norwegian cases use competition 8,
// outside any home league, so there the rule has to come from the club.
TEST_F(FIXTURE_RULES, barred_dates)
{
    struct CASE {
        const char* name;
        // Points to the nation id that the case borrows. The nation is set just for one check and
        // put back to -1, so that its rule cannot bar a date in a later case.
        std::int32_t* named;
        std::int32_t nation;
        std::int32_t comp, home, away;
        int d, m, y;
        int code;
    } cases[] = {
        {"christmas", nullptr, 0, 0, 0, 1, 25, 11, 2001, 19},
        {"christmas in japan", &JAPAN, 0, 0, 0, 1, 25, 11, 2001, 0},
        {"northern irish sunday", &NORTHERN_IRELAND, 1, 3, 8, 9, 5, 7, 2001, 19},
        {"northern irish saturday", &NORTHERN_IRELAND, 1, 3, 8, 9, 4, 7, 2001, 0},
        {"greek 11 april", &GREECE, 1, 3, 8, 9, 11, 3, 2002, 19},
        {"greek 19 april", &GREECE, 1, 3, 8, 9, 19, 3, 2002, 19},
        {"greek 10 april", &GREECE, 1, 3, 8, 9, 10, 3, 2002, 0},
        {"greek 20 april", &GREECE, 1, 3, 8, 9, 20, 3, 2002, 0},
        {"norwegian club 17 may", &NORWAY, 2, 8, 0, 16, 17, 4, 2002, 19},
        {"norwegian club 18 may", &NORWAY, 2, 8, 0, 16, 18, 4, 2002, 0},
    };
    for (const CASE& c : cases) {
        if (c.named) *c.named = c.nation;
        FIXTURE f = on(c.comp, c.home, c.away, c.d, c.m, c.y);
        // Starting from -1 shows that check_clashes writes the code even when the answer is 0.
        int code = -1;
        auto list = fixture_manager->check_clashes(&f, &code, 0);
        EXPECT_EQ(code, c.code) << c.name;
        if (c.named) *c.named = -1;
    }
    int code = 0;
    // A null fixture gives no list and exactly one reported error, which also proves that none of
    // the cases above reported one.
    EXPECT_EQ(fixture_manager->check_clashes(nullptr, &code, 0), nullptr);
    EXPECT_EQ(reports.error_count(), 1u);
}

// The two matches share no club, so without the named ids they do not clash. With them the answer
// depends on which is added: the league match finds its day barred (19, nothing listed), while the
// all-star match gets code 2 and a list holding the league match in its way.
TEST_F(FIXTURE_RULES, the_all_star_match_and_the_major_leagues_clubs)
{
    // The English top division (clubs 0-3) stands in for the major league, its first division for the
    // all-star competition.
    const FIXTURE all_star = on(1, 4, 5, 4, 7, 2001);
    const FIXTURE league_match = league(0, 1, 4, 7);
    struct CASE {
        const char* name;
        bool named;
        FIXTURE stored, added;
        int code;
        std::size_t listed;
    } cases[] = {
        {"a league club on the all-star day", true, all_star, league_match, 19, 0},
        {"the all-star match on a league day", true, league_match, all_star, 2, 1},
        {"neither found by name", false, all_star, league_match, 0, 0},
        {"neither found by name, the other way", false, league_match, all_star, 0, 0},
    };
    for (CASE& c : cases) {
        AMERICAN_MAJOR_LEAGUE = c.named ? 0 : -1;
        AMERICAN_MLS_ALL_STARS = c.named ? 1 : -1;
        ASSERT_EQ(fixture_manager->insert_fixture(c.stored), 1);
        int code = -1;
        auto list = fixture_manager->check_clashes(&c.added, &code, 0);
        EXPECT_EQ(code, c.code) << c.name;
        std::size_t listed = 0;
        // A null list counts as empty, so cases without a clash need no check of their own.
        for (BLOB_NODE* node = list ? list->head : nullptr; node; node = node->next) ++listed;
        EXPECT_EQ(listed, c.listed) << c.name;
        // Taken out again because the cases share one calendar, and the next one may store the
        // other match on the same day.
        fixture_manager->remove_fixture(c.stored);
    }
    AMERICAN_MAJOR_LEAGUE = AMERICAN_MLS_ALL_STARS = -1;
}

// Level 0 marks a second team. When both teams of club 0 would play at once, the reputation of the
// two competitions decides: at 10 against 5 the league match keeps Saturday and the second team's
// match moves, and at 5 against 10 the league match goes to Sunday.
TEST_F(FIXTURE_RULES, a_club_with_both_teams_at_once_moves_the_less_important_match)
{
    struct CASE {
        const char* name;
        std::int16_t league_reputation, reserve_reputation;
        bool league_stays;
    } cases[] = {{"league wins", 10, 5, true}, {"league loses", 5, 10, false}};
    for (const CASE& c : cases) {
        reset_fixture_calendar();
        create_fixture_manager(2001);
        comp(0).reputation = c.league_reputation;
        comp(1).reputation = c.reserve_reputation;
        FIXTURE second_team = on(1, 0, 4, 4, 7, 2001);  // Saturday, afternoon
        second_team.home_level = second_team.away_level = 0;
        ASSERT_EQ(fixture_manager->insert_fixture(second_team), 1);
        FIXTURE f = league(0, 1, 4, 7);
        // Read before add_fixture, which may overwrite f.day with the Sunday.
        const std::uint16_t saturday = f.day;
        ASSERT_EQ(fixture_manager->add_fixture(f, 1), 1) << c.name;
        const std::uint16_t sunday = static_cast<std::uint16_t>(saturday + 1);
        EXPECT_EQ(+f.day, +c.league_stays ? saturday : sunday) << c.name;
        EXPECT_EQ(fixture_manager->find_fixture(&second_team) != nullptr, !c.league_stays) << c.name;
        EXPECT_EQ(count(0), 2) << c.name;
        // News is expected in both outcomes, whether the stored match or the new one had to move.
        ASSERT_NE(fixture_manager->get_move_news(), nullptr) << c.name;
    }
    // A winning fixture whose displaced second-team friendly cannot take the new day: the friendly is
    // dropped, and the answer says the new fixture was placed.
    reset_fixture_calendar();
    create_fixture_manager(2001);
    FRIENDLY = 10;
    comp(0).reputation = 10;
    FIXTURE displaced = on(10, 0, 4, 4, 7, 2001, 1);
    displaced.home_level = displaced.away_level = 0;
    displaced.part_of_day = 1;
    fixture_manager->insert_fixture(displaced);
    // Club 4's second team is busy on Sunday, and it is also the away side of the displaced
    // friendly. That leaves the friendly no place on the new day.
    FIXTURE busy_sunday = on(1, 4, 5, 5, 7, 2001);
    busy_sunday.home_level = 0;
    fixture_manager->insert_fixture(busy_sunday);
    FIXTURE winner = league(0, 1, 4, 7);
    EXPECT_EQ(fixture_manager->add_fixture(winner, 1), 1);
    EXPECT_NE(fixture_manager->find_fixture(&winner), nullptr);
    EXPECT_EQ(fixture_manager->find_fixture(&displaced), nullptr);
    EXPECT_EQ(count(0), 1);

    // A club friendly that loses and cannot take the new day is dropped: the answer is 0.
    reset_fixture_calendar();
    create_fixture_manager(2001);
    FRIENDLY = 10;
    FIXTURE second_team = on(1, 0, 4, 4, 7, 2001);
    second_team.home_level = second_team.away_level = 0;
    fixture_manager->insert_fixture(second_team);
    fixture_manager->insert_fixture(league(0, 2, 5, 7));  // the Sunday is taken
    FIXTURE friendly = on(10, 0, 1, 4, 7, 2001, 1);
    EXPECT_EQ(fixture_manager->add_fixture(friendly, 1), 0);
    // The two that remain are the second team's Saturday match and the league match on Sunday; the
    // friendly was never stored.
    EXPECT_EQ(count(0), 2);
}

TEST_F(FIXTURE_RULES, after_ten_moves_fixtures_are_stored_without_moving_others_but_never_where_a_team_plays)
{
    // The ten moves used up: no rule moves the match any more, but its club already plays that day (and the
    // next), so it goes on to the first day free for both teams.
    FIXTURE european = on(8, 0, 16, 8, 7, 2001, 5);
    fixture_manager->insert_fixture(european);
    FIXTURE next_day = on(8, 1, 17, 9, 7, 2001, 5);
    fixture_manager->insert_fixture(next_day);
    FIXTURE f = league(0, 1, 8, 7);
    // The counter is set by hand just before the call, to start with all ten moves spent. The
    // calls that do this pass 0 as the second argument, where the other tests pass 1.
    fixture_move_counter = 10;
    ASSERT_EQ(fixture_manager->add_fixture(f, 0), 1);
    // Club 0 is busy on 8 August and club 1 on 9 August, so 10 August is the first day on which
    // both are free.
    EXPECT_EQ(+f.day, european.day + 2);
    EXPECT_NE(fixture_manager->find_fixture(&f), nullptr);
    EXPECT_NE(fixture_manager->find_fixture(&european), nullptr);
    EXPECT_NE(fixture_manager->find_fixture(&next_day), nullptr);
    // A match of other teams is stored on the day as it is.
    FIXTURE other = league(2, 3, 8, 7);
    fixture_move_counter = 10;
    ASSERT_EQ(fixture_manager->add_fixture(other, 0), 1);
    EXPECT_EQ(+other.day, +european.day);
    fixture_move_counter = 9;  // the tenth move still tests
    FIXTURE g = league(0, 2, 8, 7);
    ASSERT_EQ(fixture_manager->add_fixture(g, 0), 1);
    EXPECT_NE(+g.day, +european.day);
}

// The expected values count from today, not from the match. A match on 10 August is 9 days away,
// so 11 means that kinds 1 and 3 move it by two days. Kind 2 lands in the same range as kind 4 but
// also reports an error.
TEST_F(FIXTURE_RULES, rearranging_by_kind)
{
    set_today(1, 7, 2001);  // Wednesday 1 August
    const DATE today = game_state().today;
    struct CASE {
        std::int8_t kind;
        int from_day;  // of August
        int earliest, latest;  // days after today
        int reports;
    } cases[] = {{1, 10, 11, 11, 0}, {3, 10, 11, 11, 0}, {1, 1, 2, 2, 0}, {4, 10, 12, 23, 0},
                 {5, 10, 7, 16, 0},  {7, 10, 6, 16, 0},  {2, 10, 12, 23, 1}};
    for (const CASE& c : cases) {
        reports.clear();
        FIXTURE f = on(0, 0, 1, c.from_day, 7, 2001, c.kind);
        fixture_manager->rearrange_fixture(&f);
        const int after = fixture_date(f).days_since(today);
        EXPECT_GE(after, c.earliest) << int(c.kind);
        EXPECT_LE(after, c.latest) << int(c.kind);
        EXPECT_EQ(reports.error_count(), static_cast<std::size_t>(c.reports)) << int(c.kind);
    }
    FIXTURE leg = on(8, 0, 16, 10, 7, 2001, 5);
    // With this round code the match is also entered in the leg queue, which daily_update empties
    // later.
    leg.round_code = 24;
    fixture_manager->rearrange_fixture(&leg);
    ASSERT_EQ(get_leg_queue().size(), 1u);
    EXPECT_EQ(+get_leg_queue()[0].home_id, 0);
    fixture_manager->rearrange_fixture(nullptr);
}

// One object stands in for three services and notes what it is asked to do. The vectors are
// mutable because the overridden methods are const.
struct RECORDING_CALLS : RESERVE_CALLS, CUP_LEG_CALLS, MANAGER_SERVICES {
    mutable std::vector<int> arranged;
    mutable std::vector<std::int32_t> relabelled;
    void arrange_fixtures(std::int16_t day, std::uint16_t) const override { arranged.push_back(day); }
    void relabel_legs(std::int32_t comp_id, std::int8_t, std::int16_t, std::int32_t, std::int32_t) const override
    {
        relabelled.push_back(comp_id);
    }
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override { return club.id == 4; }
};

// Run on the Saturday, daily_update prunes Friday's list. Reserve matches listed after the
// first-team match go, unless a human manages one of the clubs, here club 4; those listed before
// it stay.
TEST_F(FIXTURE_RULES, saturday_pruning_of_computer_clubs_reserve_matches)
{
    RESERVE = 11;
    RECORDING_CALLS calls;
    SCOPED_SERVICE<MANAGER_SERVICES> managers(&calls);
    FIXTURE first_team = on(0, 0, 1, 3, 7, 2001);  // Friday evening
    const auto reserve = [&](std::int32_t home, std::int32_t away) {
        FIXTURE r = on(11, home, away, 3, 7, 2001, 1);
        r.home_level = r.away_level = 0;
        // The same part of the day puts all five matches in one list, where their order of
        // insertion decides what is pruned.
        r.part_of_day = first_team.part_of_day;
        return r;
    };
    // The first and last reserve matches are equal records, so only their place in the list can
    // explain why one stays and the other goes.
    const FIXTURE before = reserve(6, 7), after_a = reserve(2, 3), human = reserve(4, 5), after_b = reserve(6, 7);
    for (const FIXTURE& f : {before, first_team, after_a, human, after_b}) ASSERT_EQ(fixture_manager->insert_fixture(f), 1);
    set_today(4, 7, 2001);
    fixture_manager->daily_update();
    BLOB_LIST* list = fixture_manager->get_day_list(2001, first_team.day, first_team.part_of_day, 8);
    const auto left = items(*list);
    ASSERT_EQ(left.size(), 3u);
    EXPECT_TRUE(same_fixture(left[0], before));
    EXPECT_TRUE(same_fixture(left[1], first_team));
    EXPECT_TRUE(same_fixture(left[2], human));
}

TEST_F(FIXTURE_RULES, the_evening_housekeeping_arranges_reserves_delivers_news_and_relabels_legs)
{
    RECORDING_CALLS calls;
    SCOPED_SERVICE<RESERVE_CALLS> reserves(&calls);
    SCOPED_SERVICE<CUP_LEG_CALLS> cups(&calls);
    test_support::TEST_COMP cup(8);
    set_comp_object(8, &cup);
    get_leg_queue().push_back({8, -1, 1, 0, 16});
    get_leg_queue().push_back({3, -1, 1, 8, 9});  // no object: skipped
    fixture_manager->queue_move_news(on(0, 0, 1, 8, 7, 2001), nullptr, nullptr);
    set_today(2, 7, 2001);  // Thursday
    fixture_manager->daily_update();
    // On a Thursday, reserve matches are arranged for three days ahead (5 August) and then for the
    // next day (3 August). The Wednesday run below adds just one more call.
    EXPECT_EQ(calls.arranged, (std::vector<int>{dmy(5, 7).day, dmy(3, 7).day}));
    EXPECT_EQ(calls.relabelled, std::vector<std::int32_t>{8});
    EXPECT_TRUE(get_leg_queue().empty());
    EXPECT_EQ(fixture_manager->get_move_news(), nullptr);
    set_today(1, 7, 2001);  // Wednesday
    fixture_manager->daily_update();
    EXPECT_EQ(calls.arranged.size(), 3u);
    // cup is a local object, so its pointer is taken back before it goes out of scope.
    set_comp_object(8, nullptr);
}

TEST_F(FIXTURE_RULES, a_later_move_of_the_same_match_updates_its_queued_news)
{
    FIXTURE f = on(0, 0, 1, 8, 7, 2001);
    const DATE old = fixture_date(f);
    fixture_manager->queue_move_news(f, nullptr, &old);
    // The match goes from day 219 to 222 while old still holds 219. The single news item must then
    // show the later day and keep the first date as the old one.
    f.day = static_cast<std::uint16_t>(f.day + 3);
    fixture_manager->queue_move_news(f, nullptr, &old);
    const BLOB_LIST* news = fixture_manager->get_move_news();
    ASSERT_EQ(+news->count, 1);
    const NEWS_ITEM item = *static_cast<const NEWS_ITEM*>(news->head->item());
    EXPECT_EQ(+item.fields[5], +f.day);
    EXPECT_EQ(+item.fields[7], -1);
    EXPECT_EQ(+item.fields[12], +old.day);
    EXPECT_EQ(+item.fields[13], 2001);
}

// Answers 0, meaning the club cannot play, for club 0 from one day before the called date to one
// day after it, and 1 otherwise. It ignores the team level.
struct DUTY : NATIONAL_DUTY_CALLS {
    DATE called;
    int check_club_duty(const FIXTURE& f) const override
    {
        return std::abs(fixture_date(f).days_since(called)) <= 1 && (f.home_id == 0 || f.away_id == 0) ? 0 : 1;
    }
};

TEST_F(FIXTURE_RULES, international_duty_moves_the_clubs_first_team_matches)
{
    DUTY duty;
    // A date far in the past keeps the duty from affecting add_fixture, so f is stored before the
    // call-up begins.
    duty.called = dmy(8, 7, 1990);
    SCOPED_SERVICE<NATIONAL_DUTY_CALLS> installed(&duty);
    FIXTURE f = league(0, 1, 8, 7);
    ASSERT_EQ(fixture_manager->add_fixture(f, 1), 1);
    // On 9 August this match is also within a day of the call-up, and DUTY would answer 0 for it.
    // That it stays put shows that second-team matches are left out of the move.
    FIXTURE reserve = on(1, 0, 5, 9, 7, 2001);
    reserve.home_level = 0;
    ASSERT_EQ(fixture_manager->insert_fixture(reserve), 1);
    duty.called = fixture_date(f);
    fixture_manager->move_club_fixtures_for_duty(0, fixture_date(f));
    EXPECT_EQ(fixture_manager->find_fixture(&f), nullptr);
    EXPECT_NE(fixture_manager->find_fixture(&reserve), nullptr);
    EXPECT_EQ(count(0), 2);
    ASSERT_NE(fixture_manager->get_move_news(), nullptr);
    EXPECT_EQ(static_cast<const NEWS_ITEM*>(fixture_manager->get_move_news()->head->item())->fields[12] + 0, +f.day);
}

}  // namespace
