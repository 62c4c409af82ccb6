// The friendlies' rules in tables: which competitions are friendlies, the dates a tournament allows, the
// reputation tests of a friendly and of a tournament, the availability codes and the tournament rules.
#include <gtest/gtest.h>

#include "code/comp/cup.h"
#include "code/comp/friendly/mini_comps.h"
#include "code/services/calendar_calls.h"
#include "tests/comp/friendly_world.h"
#include "tests/support/record_tables.h"

namespace friendly_test {
namespace {

using FRIENDLY_RULES = FRIENDLY_WORLD;

// Checks the friendlies' rules one at a time in the small test world, mostly as tables of cases
// that sit on both sides of a limit. Some tests call the static factor and rule functions
// directly; others create the friendlies object, add requests, tournaments, tours or league
// fixtures to it and the calendar, and read back the answer, the lists and the fixtures. The
// competition ids, today's date and the calendar for 2001 come from the FRIENDLY_WORLD set-up, so
// a test sets only what its own rule depends on.
TEST_F(FRIENDLY_RULES, friendly_competitions_are_the_record_and_the_last_127_ids)
{
    auto* f = create_friendly();
    const std::int32_t count = database_tables().comps.count;  // 137
    struct CASE {
        std::int32_t id;
        bool friendly;
        bool own;
    };
    // With 137 competitions the last 127 ids are 10 to 136, so 9 is just outside and 10 just
    // inside. Id 8 is the friendlies' own record, the one case for which is_friendly_comp is true
    // as well.
    const CASE cases[] = {{8, true, true},           {count - 128, false, false}, {count - 127, true, false},
                          {count - 1, true, false},  {7, false, false},           {-1, false, false}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(f->is_friendly(c.id), c.friendly);
        EXPECT_EQ(f->is_friendly_comp(c.id), c.own);
    }
    // The calendar and the match day ask through the service.
    EXPECT_TRUE(service<FRIENDLY_CALLS>().is_friendly(count - 1));
    EXPECT_FALSE(service<FRIENDLY_CALLS>().is_friendly(count - 128));
}

TEST_F(FRIENDLY_RULES, a_tournament_allows_dates_strictly_within_a_week_of_its_start)
{
    auto* f = create_friendly();
    const DATE start = dmy(20, 6, 2001);
    const std::int32_t clubs[4] = {0, 1, 2, 3};
    ASSERT_NE(f->create_tournament_slot(0, 2, start, 3, 1, 0, 0, 4, clubs, "VX Cup"), nullptr);
    // The first tournament created takes slot 0, whose competition id is the first of the last
    // 127, here 10.
    const std::int32_t id = spare_id(0);
    struct CASE {
        int offset;
        bool allowed;
    };
    // Six days either side of 20 June are allowed and seven are not, so the range runs from 14 to
    // 26 June.
    for (const CASE c : {CASE{-7, false}, CASE{-6, true}, CASE{0, true}, CASE{6, true}, CASE{7, false}}) {
        SCOPED_TRACE(c.offset);
        const DATE date = c.offset < 0 ? start.subtract_days(static_cast<std::int16_t>(-c.offset))
                                       : start.add_days(static_cast<std::int16_t>(c.offset));
        EXPECT_EQ(f->is_date_allowed(id, date), c.allowed);
    }
    EXPECT_FALSE(f->is_date_allowed(spare_id(1), start)) << "a free slot";
    // Ids that belong to no tournament slot are not limited by this check at all.
    EXPECT_TRUE(f->is_date_allowed(3, start)) << "an ordinary competition";
}

TEST_F(FRIENDLY_RULES, the_invited_clubs_reputation_test)
{
    auto* f = create_friendly();
    // Clubs 0 and 1 are English, of one region and continent, on grounds of one city.
    struct CASE {
        const char* what;
        int invited_reputation;
        int requester_reputation;
        bool invited_at_home;
        std::uint8_t answer;
    };
    // The invited club accepts when its reputation divided by the factor is no higher than the
    // requester's, or when the gap between them is at most 600 times the factor. The second way
    // lets small clubs meet: 892 against 100 is a gap of 792, exactly 600 x 1.32, while 893 is one
    // too many.
    const CASE cases[] = {
        {"home, 4000 v 6000: 6000 / 1.32 = 4545 > 4000 and 2000 > 792", 6000, 4000, true, friendly_declined},
        {"home, 5800 v 6000: 5800 >= 4545", 6000, 5800, true, friendly_accepted},
        {"home, 4545 v 6000: just below 4545.45", 6000, 4545, true, friendly_declined},
        {"home, 4546 v 6000", 6000, 4546, true, friendly_accepted},
        {"away, 4000 v 6000: 6000 / 1.65 = 3636 <= 4000", 6000, 4000, false, friendly_accepted},
        {"home, 100 v 892: 892 / 1.32 = 675 > 100 but 792 <= 600 x 1.32", 892, 100, true, friendly_accepted},
        {"home, 100 v 893: 793 > 792", 893, 100, true, friendly_declined},
    };
    int day = 10;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        club(1).reputation = static_cast<std::int16_t>(c.invited_reputation);
        club(0).reputation = static_cast<std::int16_t>(c.requester_reputation);
        // A date of its own for each case, so that fixtures_of finds this case's match and not one
        // accepted earlier.
        const DATE date = dmy(day++, 7, 2001);
        // The last argument is 1 when the requester hosts, hence the reversal of invited_at_home.
        FRIENDLY_REQUEST* request = f->request_friendly(0, date, 1, c.invited_at_home ? 0 : 1);
        ASSERT_NE(request, nullptr);
        f->send_friendly_request(request);
        f->process_friendly_request(request, 0);
        const auto played = fixtures_of(0, date);
        EXPECT_EQ(played.size(), c.answer == friendly_accepted ? 1u : 0u);
        EXPECT_TRUE(f->requests.empty()) << "an answered request leaves the list";
        // The answer has to clear both lists; a request left among the pending ones would outlive
        // its decision.
        EXPECT_TRUE(f->pending_requests.empty());
    }
}

TEST_F(FRIENDLY_RULES, each_difference_between_the_clubs_lowers_the_factor_on_its_own)
{
    auto& tables = database_tables();
    // Both foreign nations start in region 0 like the invited club's own nation, so a regional
    // difference appears only where a case sets it.
    tables.nations.records[1].region = 0;
    tables.nations.records[2].region = 0;
    struct CASE {
        const char* what;
        std::int32_t invited_nation;
        std::int8_t invited_region;
        double away_factor;
    };
    // The reductions multiply: another nation takes 0.925, another region 0.85 and another
    // continent 0.85. A club differing in all three ends at 1.65 x 0.925 x 0.85 x 0.85, about
    // 1.10.
    const CASE cases[] = {
        {"same nation", 0, 0, 1.65},
        {"another nation", 1, 0, 1.65 * 0.925},
        {"another nation and region", 1, 3, 1.65 * 0.925 * 0.85},
        {"another nation and continent", 2, 0, 1.65 * 0.925 * 0.85},
        {"another nation, region and continent", 2, 3, 1.65 * 0.925 * 0.85 * 0.85},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        tables.nations.records[static_cast<std::size_t>(c.invited_nation)].region = c.invited_region;
        // In this world the clubs of nation n begin at id 8n, so nations 0, 1 and 2 are
        // represented by clubs 0, 8 and 16.
        CLUB invited = club(c.invited_nation * 8);
        EXPECT_DOUBLE_EQ(FRIENDLY::request_factor(invited, club(1), false), c.away_factor);
        // Playing at home replaces the base of 1.65 by 1.32 and keeps the same reductions; the
        // crowd term adds nothing until attendance is set below.
        EXPECT_DOUBLE_EQ(FRIENDLY::request_factor(invited, club(1), true), c.away_factor / 1.65 * 1.32);
        // Undone after each case, or the region of case three would leak into case four, which
        // changes the continent alone.
        tables.nations.records[static_cast<std::size_t>(c.invited_nation)].region = 0;
    }
    // At home, the requester's crowd over the distance between the grounds.
    tables.cities.records[0].position_x = 0;
    tables.cities.records[1].position_x = 10;
    club(1).lowest_attendance = 26000;
    // Ten units of distance give 10 x 0.55 + 1 = 6.5, times 40000 is 260000, and 26000 over that
    // adds a tenth: 1.32 x 0.925 x 1.1 = 1.3431. Nearer grounds or a larger crowd raise the
    // factor.
    const double expected = 1.32 * 0.925 * (1 + 26000.0 / ((10 * 0.55 + 1) * 40000));
    EXPECT_DOUBLE_EQ(FRIENDLY::request_factor(club(8), club(1), true), expected);
}

TEST_F(FRIENDLY_RULES, the_tournament_test_starts_from_one_factor_for_a_nation_and_another_abroad)
{
    EXPECT_DOUBLE_EQ(FRIENDLY::tournament_factor(club(1), club(0)), 1.65);
    // A foreign club starts from 1.65 x 0.925, so it asks for a slightly stronger organiser than a
    // club of the same nation does.
    EXPECT_DOUBLE_EQ(FRIENDLY::tournament_factor(club(8), club(0)), 1.52625);
    club(1).reputation = 4000;
    // 6500 / 1.65 = 3939 <= 4000 accepted; 6700 / 1.65 = 4060 > 4000 and 2700 > 990.
    EXPECT_TRUE(reputation_test_passes(1.65, 6500, 4000));
    EXPECT_FALSE(reputation_test_passes(1.65, 6700, 4000));
    // Abroad the same clubs: 6200 / 1.52625 = 4062 > 4000 and 2200 > 915.75 declines.
    EXPECT_TRUE(reputation_test_passes(1.52625, 6100, 4000));
    // The limit lies between the two calls: 6100 / 1.52625 is about 3997, just within 4000, and
    // 6200 gives 4062. The gap rule cannot rescue the second, as 2200 exceeds 600 x 1.52625.
    EXPECT_FALSE(reputation_test_passes(1.52625, 6200, 4000));
}

TEST_F(FRIENDLY_RULES, availability_codes)
{
    auto* f = create_friendly();
    set_today(1, 7, 2001);
    // Exactly seven days after today, the earliest date on which a club can be free; 7 July is
    // already too near.
    const DATE week = dmy(8, 7, 2001);
    struct CASE {
        const char* what;
        DATE date;
        std::int32_t club;
        int kind;
        std::vector<DATE> chosen;
        int code;
    };
    // Club 2 has a request with club 3 on 20 July; club 4 an open tournament from 25 July; club 5 tours on
    // 30 July; club 6 plays a league match on 15 July.
    FRIENDLY_REQUEST* request = f->request_friendly(2, dmy(20, 7, 2001), 3, 1);
    ASSERT_NE(request, nullptr);
    // The two places at -1 are unfilled, which makes this an open tournament and gives club 4 its
    // own code instead of plain busy.
    const std::int32_t tournament[4] = {4, 7, -1, -1};
    ASSERT_NE(f->create_tournament_slot(4, 1, dmy(25, 7, 2001), 0, 1, 0, 1, 4, tournament, "Cup"), nullptr);
    const DATE tour_dates[1] = {dmy(30, 7, 2001)};
    ASSERT_NE(f->create_tour(5, 2, 1, tour_dates), nullptr);
    FIXTURE league = make_fixture(0, 6, 7, dmy(15, 7, 2001).day, 2001);
    ASSERT_EQ(fixture_manager->insert_fixture(league), 1);
    // The same commitment gives a special code on its own day and club_busy on the days beside it.
    // For a tour, a date must also fit those already chosen: with 8 July chosen, 11 July is free,
    // while 9 July is too close and 12 July too far away.
    const CASE cases[] = {
        {"free a week ahead", week, 9, arrange_home, {}, club_free},
        {"free but six days ahead", dmy(7, 7, 2001), 9, arrange_home, {}, club_busy},
        {"six days ahead for a tour", dmy(7, 7, 2001), 9, arrange_tour, {}, club_busy},
        {"a date already chosen", week, 9, arrange_home, {week}, club_date_chosen},
        {"in an open tournament", dmy(25, 7, 2001), 4, arrange_home, {}, club_in_open_tournament},
        {"next to a tournament", dmy(23, 7, 2001), 7, arrange_cup, {}, club_busy},
        {"a request that very day", dmy(20, 7, 2001), 3, arrange_away, {}, club_has_request},
        {"the day after a request", dmy(21, 7, 2001), 2, arrange_away, {}, club_busy},
        {"a tour match that very day", dmy(30, 7, 2001), 5, arrange_home, {}, club_touring},
        {"the day before a tour match", dmy(29, 7, 2001), 5, arrange_home, {}, club_busy},
        {"the day after a league match", dmy(16, 7, 2001), 6, arrange_away, {}, club_busy},
        {"two days after it", dmy(17, 7, 2001), 6, arrange_away, {}, club_free},
        {"a tour date three days after the chosen one", dmy(11, 7, 2001), 9, arrange_tour, {week}, club_free},
        {"a tour date four days after the chosen one", dmy(12, 7, 2001), 9, arrange_tour, {week}, club_busy},
        {"a tour date the day after the chosen one", dmy(9, 7, 2001), 9, arrange_tour, {week}, club_busy},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, because the checks below rely on a pointer staying null unless
        // this call filled it.
        FRIENDLY_TOURNAMENT* slot = nullptr;
        FRIENDLY_REQUEST* found = nullptr;
        FRIENDLY_TOUR* tour = nullptr;
        EXPECT_EQ(f->check_club_available(c.club, c.date, &slot, &found, &tour, c.chosen, c.kind, 1), c.code);
        // A caller learns the cause from the one pointer that matches the code; for club_busy,
        // club_free and club_date_chosen all three stay null.
        EXPECT_EQ(slot != nullptr, c.code == club_in_open_tournament);
        EXPECT_EQ(found != nullptr, c.code == club_has_request);
        EXPECT_EQ(tour != nullptr, c.code == club_touring);
    }
}

TEST_F(FRIENDLY_RULES, a_request_whose_other_club_is_no_longer_free_is_dropped_by_the_check)
{
    auto* f = create_friendly();
    set_today(1, 7, 2001);
    ASSERT_NE(f->request_friendly(2, dmy(20, 7, 2001), 3, 1), nullptr);
    f->send_friendly_request(&f->requests.front());
    // The league match takes club 3 on the very day of its request with club 2, so the request can
    // no longer be kept.
    FIXTURE league = make_fixture(0, 3, 7, dmy(20, 7, 2001).day, 2001);
    ASSERT_EQ(fixture_manager->insert_fixture(league), 1);
    // Asking about club 2 also checks its partner. The dead request is removed and club 2 counts
    // as free, not as having a request, so this query can change the lists. Null is accepted for
    // the three results when the caller has no use for them.
    EXPECT_EQ(f->check_club_available(2, dmy(20, 7, 2001), nullptr, nullptr, nullptr, {}, arrange_home, 1), club_free);
    EXPECT_TRUE(f->requests.empty());
    EXPECT_TRUE(f->pending_requests.empty());
}

TEST_F(FRIENDLY_RULES, extra_days_by_kind)
{
    struct CASE {
        int kind;
        int extra;
    };
    for (const CASE c : {CASE{0, 1}, CASE{1, 2}, CASE{2, 3}, CASE{3, 1}, CASE{4, 1}, CASE{10, 2}, CASE{11, 1}})
        EXPECT_EQ(FRIENDLY::get_extra_days(c.kind), c.extra) << c.kind;
    // No error so far proves that the kinds in the table are all known ones, so the single error
    // counted below belongs to kind 5.
    EXPECT_EQ(reports.error_count(), 0u);
    // An unknown kind is reported but still gets a usable answer of one day.
    EXPECT_EQ(FRIENDLY::get_extra_days(5), 1);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(FRIENDLY_RULES, tournament_match_rules)
{
    struct CASE {
        std::int16_t extra_time, decider, rules;
    };
    // The decider occupies the lowest bit beside the extra-time value, so 128 with a decider gives
    // 131 and without one 130.
    for (const CASE c : {CASE{0, 0, 0}, CASE{2, 1, 3}, CASE{128, 1, 131}, CASE{128, 0, 130}, CASE{0, 1, 1}})
        EXPECT_EQ(tournament_match_rules(c.extra_time, c.decider), c.rules) << c.extra_time << " " << c.decider;
}

TEST_F(FRIENDLY_RULES, a_cup_starting_on_the_last_day_of_the_year_plays_its_final_in_the_next)
{
    const std::int32_t teams[4] = {0, 1, 2, 3};
    struct CASE {
        DATE start;
        int next_offset;
    };
    // From 31 December the final falls on 1 January, which is day 0 with a year offset of 1; from
    // 28 July the next day is in the same year and the offset stays 0.
    for (const CASE c : {CASE{dmy(31, 12, 2001), 1}, CASE{dmy(28, 7, 2001), 0}}) {
        const auto rows = mini_cup_round_table(teams, &database_tables().comps.records[10], c.start, 131);
        ASSERT_EQ(rows.size(), 3u);
        const std::int16_t codes[3] = {round_semi_finals, round_final, round_third_place};
        // The third-place match and the final share a day, the former in part 1 and the final
        // after it in part 2.
        const std::uint8_t parts[3] = {1, 2, 1};
        const std::int32_t venues[3] = {1, 16, 16};
        for (int r = 0; r < 3; ++r) {
            SCOPED_TRACE(r);
            const CUP_ROUND row = rows[static_cast<std::size_t>(r)];
            EXPECT_EQ(+row.round_code, codes[r]);
            EXPECT_EQ(+row.part_of_day, parts[r]);
            EXPECT_EQ(+row.venue, venues[r]);
            EXPECT_EQ(+row.round_key, r);
            // All three rounds are drawn on the starting day, so the draw keeps offset 0 even when
            // the match itself falls in the next year.
            EXPECT_EQ(+row.draw_day, c.start.day);
            EXPECT_EQ(+row.draw_year_offset, 0);
            EXPECT_EQ(+row.match_year_offset, r == 0 ? 0 : c.next_offset);
            EXPECT_EQ(+row.match_day, r == 0 ? c.start.day : c.start.add_days(1).day);
            // Only the semi-finals carry the extra 0x100 on top of the rules passed in: 131 + 256
            // = 387.
            EXPECT_EQ(+row.first_match_rules, r == 0 ? 131 + 0x100 : 131);
            EXPECT_EQ(+row.legs, 1);
            EXPECT_EQ(+row.fixture_kind, 1);
        }
    }
}

// The fault: a friendly of a side without a player of its own (a club of a nation outside the game's, or an
// under-21 side) was played, stopping at 0-0 in its first minute for want of a player to pass the ball.
TEST_F(FRIENDLY_RULES, a_friendly_of_a_side_without_players_is_cancelled_and_the_others_are_played)
{
    auto* f = create_friendly();
    // Clubs 0-3 each have a player; clubs 4 and 5 none.
    DATABASE_TABLES& t = database_tables();
    test_support::allocate_with_ids(t.staff, 4);
    test_support::allocate_with_ids(t.players, 4);
    // A club reaches a player through two links, from its squad to a staff record and from there
    // to the player; both are needed for the club to count as having one.
    for (std::int32_t id = 0; id < 4; ++id) {
        t.staff[id].player = id;
        t.staff[id].club = id;
        club(id).squad[0] = id;
    }
    struct CASE {
        const char* what;
        std::int32_t home, away;
        bool played;
    };
    // No club appears twice, so a fixture found or missing for a club belongs to exactly one case.
    const CASE cases[] = {{"both sides have players", 0, 1, true},
                          {"the host has none", 4, 2, false},
                          {"the visitors have none", 3, 5, false}};
    const DATE date = dmy(14, 7, 2001);
    for (const CASE& c : cases) {
        // This is the global competition id, which the world sets to 8, and not the class of the
        // same name whose static functions are called above.
        FIXTURE fixture = make_fixture(::FRIENDLY, c.home, c.away, static_cast<std::uint16_t>(date.day), 2001, 1);
        // The cancelling call below names the same date and part of day, so the fixtures have to
        // be put there to be considered.
        fixture.part_of_day = 1;
        ASSERT_EQ(fixture_manager->insert_fixture(fixture), 1);
    }
    f->cancel_friendlies_without_players(date, 1);
    for (const CASE& c : cases) {
        EXPECT_EQ(fixtures_of(c.home, date).size(), c.played ? 1u : 0u) << c.what;
        EXPECT_EQ(fixtures_of(c.away, date).size(), c.played ? 1u : 0u) << c.what;
    }
}

}  // namespace
}  // namespace friendly_test
