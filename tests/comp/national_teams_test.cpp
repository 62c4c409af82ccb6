/*
 * Drives the national team code through a small invented world of three nations, whose people,
 * clubs, fixtures and competitions sit in shared global tables. A test builds a NATIONAL_TEAMS
 * object, which already picks the first squads, then inserts fixtures, moves the clock or changes
 * records, and reads the outcome back from the tables, the duty answers or the news store. Order
 * matters throughout: records changed before construction affect the first selection, later
 * changes affect the calls that follow, and the news store is renewed where earlier items would
 * blur the count. Squad membership is held twice, in the club's places and in the person's own
 * link to the side, so several tests check both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/comp_text.h"
#include "base/state_stream.h"
#include "base/utils.h"
#include "code/comp/comp_records.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/comp/national/national_checks.h"
#include "code/comp/national/national_teams.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/index_globals.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_squad.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/table_kinds.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/managers.h"
#include "code/services/played_match.h"
#include "code/services/service_slot.h"
#include "tests/base/language_fixture.h"
#include "tests/comp/national_teams_world.h"
#include "tests/support/record_tables.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace {

using namespace national_world;

class NATIONAL_TEAMS_TEST : public NATIONAL_TEAMS_WORLD {};

TEST_F(NATIONAL_TEAMS_TEST, a_new_game_slices_the_pools_and_picks_senior_and_under_21_squads_of_the_nations_own_players)
{
    // Construction does the whole selection: no other call is made on the object before the pools
    // and squads are read below.
    NATIONAL_TEAMS teams(game_state().today);
    // 7 nationals: slices of 10 in one group; 40: 40 in one group; 120: 100 (10/30/30/30) and 50 (5/15/15/15).
    const struct {
        std::int32_t nation;
        int senior, youth;
        std::uint8_t senior_caps[4], youth_caps[4];
    } slices[] = {{0, 10, 10, {10, 0, 0, 0}, {10, 0, 0, 0}},
                  {1, 40, 40, {40, 0, 0, 0}, {40, 0, 0, 0}},
                  {2, 100, 50, {10, 30, 30, 30}, {5, 15, 15, 15}}};
    for (const auto& s : slices) {
        const NATIONAL_TEAM_ENTRY* e = teams.get_entry(s.nation);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->senior_pool_size, s.senior);
        EXPECT_EQ(e->youth_pool_size, s.youth);
        for (int g = 0; g < 4; ++g) {
            // The unary plus makes a plain int copy of the field, so a failure prints a number and
            // not a character, and the macro takes no reference to the field itself.
            EXPECT_EQ(+e->senior_groups[g].capacity, s.senior_caps[g]) << s.nation << " " << g;
            EXPECT_EQ(+e->youth_groups[g].capacity, s.youth_caps[g]) << s.nation << " " << g;
        }
    }
    EXPECT_EQ(teams.get_entry(2)->senior_groups[0].count, 10);  // twelve goalkeepers, the best ten kept
    // The slices lie end to end in one shared pool. Nation 1 owns 40 places, so nation 2 must
    // begin exactly 40 after it; the three slices of 10, 40 and 100 make up the 150 ids that the
    // saved member holds.
    EXPECT_EQ(teams.get_entry(1)->senior_pool_start + 40, +teams.get_entry(2)->senior_pool_start);
    // Nation 0 has no squads; 1 and 2 pick up to 26 of their own.
    EXPECT_EQ(squad_count(senior(0), squad_bit_senior), 0);
    for (const std::int32_t n : {1, 2}) {
        EXPECT_GE(squad_count(senior(n), squad_bit_senior), 22) << n;
        EXPECT_LE(squad_count(senior(n), squad_bit_senior), 26) << n;
        // Members of the youth side are counted under the senior bit too: the side is a club
        // record of its own, and the bit tells the level within that side.
        EXPECT_GE(squad_count(youth(n), squad_bit_senior), 1) << n;
        // The places are walked as links and each link is looked up before use, because a place
        // may name nobody.
        for (const RECORD_LINK link : squad_links(database_tables().clubs[senior(n)]))
            if (const STAFF* p = database_tables().staff.get(link)) {
                EXPECT_EQ(+p->nation, n);
                EXPECT_EQ(p->national_job, national_job_player);
            }
        for (const RECORD_LINK link : squad_links(database_tables().clubs[youth(n)]))
            if (const STAFF* p = database_tables().staff.get(link)) {
                EXPECT_LE(+p->age, 23);
            }
        // The stored minimum after a new game is 0, not the 22 that set_squad_limits gives for a
        // squad without a fixture. The 'B' maximum of 24 does agree with that function.
        EXPECT_EQ(teams.get_entry(n)->squads[squad_senior].min_size, 0);
        EXPECT_EQ(teams.get_entry(n)->squads[squad_b].max_size, 24);
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(NATIONAL_TEAMS_TEST, a_squad_member_is_away_the_day_either_side_of_his_sides_fixtures)
{
    // The object is built before the fixtures exist, yet the lookups below find them, so duty on
    // these days is worked out from the fixture manager when asked and not fixed at selection.
    NATIONAL_TEAMS teams(game_state().today);
    FIXTURE senior_match = fixture(senior(1), senior(2), june(10));
    FIXTURE b_match = fixture(senior(1), senior(2), june(20), 0, 0);
    ASSERT_EQ(fixture_manager->insert_fixture(senior_match), 1);
    ASSERT_EQ(fixture_manager->insert_fixture(b_match), 1);
    STAFF* member = first_member(senior(1));
    ASSERT_NE(member, nullptr);
    const CLUB* side = &database_tables().clubs[senior(1)];
    // A match on the 10th takes him away on the 9th, 10th and 11th. The 19th to the 21st surround
    // the second-team match, which does not concern a member at senior level.
    const struct {
        int day;
        bool away;
    } days[] = {{8, false}, {9, true}, {10, true}, {11, true}, {12, false}, {19, false}, {20, false}, {21, false}};
    // The buffer is not reset between days. It is last filled on the 11th and must still read
    // "Int" after the four later days on which he is at home, so a null answer leaves it alone.
    char mark[8] = "-";
    for (const auto& d : days) {
        EXPECT_EQ(teams.get_duty_team(*member, june(d.day), nullptr, mark) == side, d.away) << d.day;
        // Asked on his side's behalf, he is never away from it.
        EXPECT_EQ(teams.get_duty_team(*member, june(d.day), side), nullptr);
    }
    EXPECT_STREQ(mark, "Int");
    const CLUB_COMP& other = database_tables().comps[3];
    // A competition given as the last argument narrows the question: on the 10th, a day on which
    // the loop found him away, naming competition 3 gives no side.
    EXPECT_EQ(teams.get_duty_team(*member, june(10), nullptr, nullptr, &other), nullptr);
    // As a 'B' squad member he is away only around the second-team match.
    set_staff_flag_bits(member, squad_bit_b);
    // If his senior level still counted after the change, the 10th would name the side as it did
    // in the loop.
    EXPECT_EQ(teams.get_duty_team(*member, june(10)), nullptr);
    // The 21st is the day after the second-team match on the 20th, and was a day at home for him
    // as a senior member.
    EXPECT_EQ(teams.get_duty_team(*member, june(21)), side);
}

TEST_F(NATIONAL_TEAMS_TEST, held_duty_answers_are_kept_by_side_level_and_date_until_the_last_hold_ends)
{
    NATIONAL_TEAMS teams(game_state().today);
    ASSERT_EQ(fixture_manager->insert_fixture(fixture(senior(1), senior(2), june(10))), 1);
    ASSERT_EQ(fixture_manager->insert_fixture(fixture(senior(1), senior(2), june(20), 0, 0)), 1);
    STAFF* member = first_member(senior(1));
    STAFF* opponent = first_member(senior(2));
    ASSERT_NE(member, nullptr);
    ASSERT_NE(opponent, nullptr);
    // Asked while held, the answers are those of the fixtures: the same side at the other level, on another
    // date, and the other side of the same match each have their own.
    const struct {
        // The same questions come back with others in between. The member at senior level on the
        // 10th is asked first and third, with the 'B' question between them, so a kept answer that
        // ignored the level would return the wrong one. The opponent's 11th and 12th check that
        // date and side are told apart as well.
        STAFF* person;
        std::uint8_t squad;
        int day;
        bool away;
    } asks[] = {{member, squad_bit_senior, 10, true}, {member, squad_bit_b, 10, false},    {member, squad_bit_senior, 10, true},
                {member, squad_bit_senior, 21, false}, {member, squad_bit_b, 21, true},    {member, squad_bit_b, 10, false},
                {opponent, squad_bit_senior, 12, false}, {opponent, squad_bit_senior, 11, true}, {member, squad_bit_senior, 12, false},
                {opponent, squad_bit_b, 21, true}};
    {
        // The hold lasts as long as this object, so the block around it sets how long answers are
        // kept.
        const DUTY_ANSWERS_HELD held(&teams);
        for (const auto& a : asks) {
            // His level is changed before each question because the lookup reads it from his
            // flags; the call itself has no argument for it.
            set_staff_flag_bits(a.person, a.squad);
            EXPECT_EQ(teams.get_duty_team(*a.person, june(a.day)) != nullptr, a.away) << a.day;
        }
        // A fixture made while the answers are held is not seen until the last hold ends.
        set_staff_flag_bits(member, squad_bit_senior);
        {
            // This second hold ends at its closing brace while the outer one still stands. Its end
            // must not drop the kept answers, which the next lookup after the new fixture shows.
            const DUTY_ANSWERS_HELD inner(&teams);
            EXPECT_EQ(teams.get_duty_team(*member, june(12)), nullptr);
        }
        // A match on the 13th would take him away on the 12th, the day before it. That date has
        // already been answered with null under the hold, so the null stays.
        ASSERT_EQ(fixture_manager->insert_fixture(fixture(senior(1), senior(0), june(13))), 1);
        EXPECT_EQ(teams.get_duty_team(*member, june(12)), nullptr);
    }
    // Both holds have ended, so the question is worked out afresh and now finds the match on the
    // 13th.
    EXPECT_NE(teams.get_duty_team(*member, june(12)), nullptr);
}

TEST_F(NATIONAL_TEAMS_TEST, a_north_american_league_player_in_an_all_star_squad_is_away_the_day_either_side_of_its_match)
{
    // Club 0 plays in the North American league (comp 3); club 3 stands for the eastern all-star side.
    NATIONAL_TEAMS teams(game_state().today);
    DATABASE_TABLES& t = database_tables();
    // The two globals hold indexes into different tables: this 3 is a competition and the next one
    // is a club, so their being equal means nothing.
    AMERICAN_MAJOR_LEAGUE = 3;
    MLS_ALL_STARS_EAST = 3;
    STAFF& player = person(9);  // nation 1, club 0
    ASSERT_EQ(+player.club, 0);
    // Without a national side he cannot be on international duty, so an answer below can come from
    // the all-star squad alone.
    player.national_side = -1;
    // His place is written straight into the club's squad while his own club stays 0: belonging to
    // the all-star squad is read from the places, not from his club.
    t.clubs[3].squad[0] = player.id;
    ASSERT_EQ(fixture_manager->insert_fixture(fixture(3, 2, june(20), 3)), 1);
    // The list type is spelled out because the compiler cannot deduce pairs from bare nested
    // braces.
    for (const auto& [day, away] : std::initializer_list<std::pair<int, bool>>{{18, false}, {19, true}, {20, true}, {21, true}, {22, false}}) {
        // The buffer starts at "-" again for each day, so a day at home shows that nothing was
        // written and a day away shows the all-star mark in place of "Int".
        char mark[8] = "-";
        EXPECT_EQ(teams.get_duty_team(player, june(day), nullptr, mark) == &t.clubs[3], away) << day;
        EXPECT_STREQ(mark, away ? "A-S" : "-") << day;
    }
    // Not in the all-star squad, or at a club of another league: never away with it.
    t.clubs[3].squad[0] = no_link;
    EXPECT_EQ(teams.get_duty_team(player, june(20)), nullptr);
    // His place is given back first, so that the division changed on the next line is the one
    // remaining reason for a null answer.
    t.clubs[3].squad[0] = player.id;
    t.clubs[0].division = 2;
    EXPECT_EQ(teams.get_duty_team(player, june(20)), nullptr);
}

TEST_F(NATIONAL_TEAMS_TEST, a_tournament_squad_is_away_from_its_duty_start_until_the_day_after_its_exit)
{
    NATIONAL_TEAMS teams(game_state().today);
    // Competition 1 is the World Cup in this world, and passing its first match makes this a
    // tournament selection, with a duty record and fixed squad size.
    const FIXTURE opener = fixture(senior(1), senior(2), june(11), 1);
    teams.select_squad(1, squad_senior, game_state().today, &opener, 0);
    ASSERT_EQ(teams.get_duty_list().size(), 1u);
    // Duty starts ten days before the opening match: the 11th less ten is the 1st.
    EXPECT_EQ(DATE(teams.get_duty_list()[0].start), june(1));
    const NATIONAL_TEAM_ENTRY* e = teams.get_entry(1);
    EXPECT_EQ(e->squads[squad_senior].max_size, 23);
    EXPECT_EQ(e->squads[squad_senior].min_size, 23);
    EXPECT_EQ(squad_count(senior(1), squad_bit_senior), 23);  // the 23rd place is filled too
    STAFF* member = first_member(senior(1));
    ASSERT_NE(member, nullptr);
    // The start day itself is still free; he is away from the day after it.
    EXPECT_EQ(teams.get_duty_team(*member, june(1)), nullptr);
    EXPECT_NE(teams.get_duty_team(*member, june(2)), nullptr);
    // extend_tournament_duty takes no date, so the clock is moved before the call. The side is
    // then away on the 20th, long after its opening match on the 11th, and back on the 21st.
    game_state().today = june(20);
    teams.extend_tournament_duty(senior(1), 1);
    teams.daily_update(june(20));
    EXPECT_NE(teams.get_duty_team(*member, june(20)), nullptr);
    // The day passes through the argument alone here; the game clock stays on the 20th.
    teams.daily_update(june(21));
    EXPECT_EQ(teams.get_duty_team(*member, june(21)), nullptr);
}

TEST_F(NATIONAL_TEAMS_TEST, a_youth_squad_member_who_grows_past_23_leaves_it_on_the_next_day)
{
    NATIONAL_TEAMS teams(game_state().today);
    STAFF* member = first_member(youth(1));
    ASSERT_NE(member, nullptr);
    // Taken before any daily update, so the later check shows that exactly one member has gone and
    // that no one was called up in his place.
    const int before = squad_count(youth(1), squad_bit_senior);
    teams.daily_update(june(2));
    EXPECT_EQ(+member->national_side, youth(1));  // 23 and under stay
    // 24 is the first age over the limit. He is not removed when the field changes but by the
    // daily update that follows.
    member->age = 24;
    teams.daily_update(june(3));
    EXPECT_EQ(+member->national_side, -1);
    EXPECT_EQ(squad_count(youth(1), squad_bit_senior), before - 1);
    // Leaving has two halves: his own link is cleared above, and here his id must be gone from the
    // side's places. Clearing one alone would leave the two records at odds.
    const auto places = squad_links(database_tables().clubs[youth(1)]);
    EXPECT_EQ(std::count(places.begin(), places.end(), +member->id), 0);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(NATIONAL_TEAMS_TEST, squad_limits_by_kind_and_competition)
{
    const FIXTURE friendly = fixture(senior(1), senior(2), june(10), 0);
    const FIXTURE finals = fixture(senior(1), senior(2), june(10), 1);
    // A missing fixture and a friendly give the wide limits, and the finals of competition 1 fix
    // both ends at 23. The 'B' squad has 24 as its wide maximum where the other two kinds have 26.
    const struct {
        const FIXTURE* fixture;
        int kind;
        int most, fewest;
    } cases[] = {{nullptr, squad_senior, 26, 22}, {nullptr, squad_b, 24, 22}, {&friendly, squad_under_21, 26, 22},
                 {&finals, squad_senior, 23, 23}, {&finals, squad_b, 23, 23}};
    for (const auto& c : cases) {
        // Both results start at 0, which no case expects, so a limit left unwritten fails the
        // check.
        std::uint8_t most = 0, fewest = 0;
        NATIONAL_TEAMS::set_squad_limits(c.fixture, c.kind, &most, &fewest);
        EXPECT_EQ(most, c.most);
        EXPECT_EQ(fewest, c.fewest);
    }
    // Null outputs are reported as an error and not written through. The count of one also shows
    // that the valid calls in the loop reported nothing.
    NATIONAL_TEAMS::set_squad_limits(nullptr, 0, nullptr, nullptr);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(NATIONAL_TEAMS_TEST, a_tournament_takes_over_the_current_competition_and_gives_it_back_on_release)
{
    NATIONAL_TEAMS teams(game_state().today);
    teams.set_current_competition(1, 3);
    EXPECT_EQ(teams.get_current_competition(1), 3);
    teams.set_current_competition(1, 1);  // the World Cup: the league is queued
    EXPECT_EQ(teams.get_current_competition(1), 1);
    teams.set_current_competition(1, 0);  // while a tournament runs, only queued
    EXPECT_EQ(teams.get_current_competition(1), 1);
    // Only one competition waits per nation. The league (3) was queued first, then 0 took its
    // place, so the release gives 0 and the league does not come back.
    teams.release_nation(1);
    EXPECT_EQ(teams.get_current_competition(1), 0);
    // With nothing queued the nation is left without a competition, which is written as -1.
    teams.release_nation(1);
    EXPECT_EQ(teams.get_current_competition(1), -1);
    // Setting -1 by hand is refused with an error: having no competition is a state reached by
    // release, not one to ask for.
    teams.set_current_competition(1, -1);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(NATIONAL_TEAMS_TEST, eligibility)
{
    // A copy of the record, so the changes below reach this test's checks without altering the
    // person in the table.
    STAFF p = person(10);  // nation 1
    const CLUB& senior_1 = database_tables().clubs[senior(1)];
    const CLUB& senior_2 = database_tables().clubs[senior(2)];
    const CLUB& youth_1 = database_tables().clubs[youth(1)];
    p.national_side = -1;
    p.international_caps = 0;
    p.age = 25;
    p.second_nation = 2;
    EXPECT_TRUE(is_eligible_for_national_team(p, senior_1));
    EXPECT_TRUE(is_eligible_for_national_team(p, senior_2));  // a second nationality, no caps
    EXPECT_FALSE(is_eligible_for_national_team(p, youth_1));  // too old
    p.international_caps = 1;
    EXPECT_FALSE(is_eligible_for_national_team(p, senior_2));  // capped for his first nation
    EXPECT_FALSE(is_eligible_for_national_team(p, database_tables().clubs[0]));  // no national side
    // With the cap taken away again, the refusal below has one cause, his link to the other side.
    p.international_caps = 0;
    p.national_side = senior(2);
    EXPECT_FALSE(is_eligible_for_national_team(p, senior_1));  // linked to another side
    EXPECT_TRUE(is_eligible_for_national_team(p, senior_2));
    // This sets which nation number the rules take for Portugal. The player is now as he was when
    // nation 2 accepted him as an uncapped second national, so the refusal below comes from this
    // nation's own rule.
    PORTUGAL = 2;
    p.national_side = -1;
    EXPECT_FALSE(is_eligible_for_national_team(p, senior_2));
}

TEST_F(NATIONAL_TEAMS_TEST, each_selection_filter_leaves_out_its_player)
{
    // Nation 2's best goalkeeper (person 47, club 2) is picked for every senior squad unless a filter holds.
    DATABASE_TABLES& t = database_tables();
    NATIONAL_TEAMS teams(game_state().today);
    // People are numbered nation by nation: 7 of nation 0, then 40 of nation 1, so nation 2 begins
    // at 7 + 40 = 47. Being constexpr, the number can be used in the lambdas below without a
    // capture.
    constexpr std::int32_t star = 47;
    // The cases prove something only if he is picked when nothing stands in the way, so this is
    // checked before any of them runs.
    ASSERT_EQ(+person(star).national_side, senior(2));
    const FIXTURE friendly = fixture(senior(2), senior(0), june(10), 0);
    const FIXTURE finals = fixture(senior(2), senior(0), june(10), 1);
    // This lambda captures the tables and so cannot be stored as a plain function pointer in the
    // cases. The loop calls it for the cases that have a fixture.
    const auto abroad = [&t] {
        person(star).club = 0;  // a club of nation 1, moved to another continent
        t.nations[1].continent = 1;
    };
    // Each pair of abroad cases sits on both sides of a limit. Against opponents rated 3000 and
    // 4001 the friendly leaves him out and then takes him. With his division at 100, finals rated
    // 69 lose him and finals rated 70 get him, one point apart.
    const struct {
        const char* what;
        const FIXTURE* fixture;
        // A plain function pointer, so each change has to reach the records through the global
        // accessors.
        void (*change)();
        bool picked;
    } cases[] = {
        {"nothing changed", nullptr, [] {}, true},
        {"a club job without playing", nullptr, [] { person(star).club_job = 0; }, false},
        {"no club", nullptr, [] { person(star).club = -1; }, false},
        {"called up by another nation", nullptr, [] {
             person(star).national_side = senior(1);
             person(star).national_job = national_job_player;
         }, false},
        {"abroad, friendly against a weak side", &friendly, [] { database_tables().clubs[senior(0)].reputation = 3000; }, false},
        {"abroad, friendly against a strong side", &friendly, [] { database_tables().clubs[senior(0)].reputation = 4001; }, true},
        {"abroad, a division rated above the finals", &finals, [] {
             database_tables().comps[3].reputation = 100;
             database_tables().comps[1].reputation = 69;
         }, false},
        {"abroad, a division rated below the finals", &finals, [] {
             database_tables().comps[3].reputation = 100;
             database_tables().comps[1].reputation = 70;
         }, true},
    };
    for (const auto& c : cases) {
        // The changes and the selection both write into the shared tables. The star and three
        // whole tables are copied first and put back at the end, so one case's club, rating or
        // continent does not carry into the next.
        const STAFF saved_star = person(star);
        const std::vector<CLUB> saved_clubs(t.clubs.begin(), t.clubs.end());
        const std::vector<CLUB_COMP> saved_comps(t.comps.begin(), t.comps.end());
        const std::vector<NATION> saved_nations(t.nations.begin(), t.nations.end());
        // The move abroad comes before the case's own change, which then adjusts ratings for a
        // player already at the foreign club.
        if (c.fixture) abroad();
        c.change();
        teams.select_squad(2, squad_senior, game_state().today, c.fixture, 1);
        const auto places = squad_links(t.clubs[senior(2)]);
        // Both halves of membership must agree with the case: his id among the side's places, and
        // his own link to the side.
        const bool in_squad = std::count(places.begin(), places.end(), star) != 0;
        EXPECT_EQ(in_squad, c.picked) << c.what;
        EXPECT_EQ(person(star).national_side == senior(2), c.picked) << c.what;
        person(star) = saved_star;
        // The saved rows are assigned over the existing ones, so the tables keep their storage and
        // references to rows stay valid.
        std::copy(saved_clubs.begin(), saved_clubs.end(), t.clubs.begin());
        std::copy(saved_comps.begin(), saved_comps.end(), t.comps.begin());
        std::copy(saved_nations.begin(), saved_nations.end(), t.nations.begin());
    }
}

TEST_F(NATIONAL_TEAMS_TEST, an_olympic_under_21_squad_takes_players_up_to_23_and_the_next_selection_releases_the_over_21s)
{
    DATABASE_TABLES& t = database_tables();
    NATIONAL_TEAMS teams(game_state().today);
    // Competition 2 is the Olympic one here. It lifts the age limit of an under-21 squad to 23, so
    // the members counted as over 21 below are 22 or 23.
    const FIXTURE olympic = fixture(youth(2), youth(1), june(10), 2);
    teams.select_squad(2, squad_under_21, game_state().today, &olympic, 0);
    int over_21 = 0;
    for (const RECORD_LINK link : squad_links(t.clubs[youth(2)]))
        if (const STAFF* p = t.staff.get(link)) {
            EXPECT_LE(+p->age, 23);
            over_21 += p->age > 21 ? 1 : 0;
        }
    EXPECT_GT(over_21, 0);  // the senior pool's 22- and 23-year-olds are candidates
    // Counts a member only when the place and his own link agree, so a release that cleared just
    // one of the two also lowers this number; the loop over all people below then catches a link
    // left behind.
    const auto over_21_members = [&t] {
        int n = 0;
        for (const RECORD_LINK link : squad_links(t.clubs[youth(2)]))
            if (const STAFF* p = t.staff.get(link); p && p->age > 21 && p->national_side == youth(2)) ++n;
        return n;
    };
    // Not before the squad's last day (the day before the match); after it every over-21 leaves.
    teams.release_overage_players(2);
    EXPECT_EQ(over_21_members(), over_21);
    // The match is on the 10th, so the squad's last day is the 9th and the 12th lies safely after
    // it.
    game_state().today = june(12);
    teams.release_overage_players(2);
    EXPECT_EQ(over_21_members(), 0);
    // The release must take the over-age players alone; the rest of the squad stays.
    EXPECT_GT(squad_count(youth(2), squad_bit_senior), 0);
    // The minimum goes back to 0, as after a new game, since a squad that has just lost members
    // could not be held to the tournament's number.
    EXPECT_EQ(teams.get_entry(2)->squads[squad_under_21].min_size, 0);
    // Starts at 47, the first person of nation 2, and looks at the people and not the places, to
    // find anyone who still points at the side after losing his place in it.
    for (std::int32_t id = 47; id < people; ++id) {
        if (person(id).age > 21) {
            EXPECT_NE(+person(id).national_side, youth(2)) << id;
        }
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(NATIONAL_TEAMS_TEST, a_confirmed_squad_on_duty_refuses_changes_until_its_last_match_is_played)
{
    NATIONAL_TEAMS teams(game_state().today);
    FIXTURE match = fixture(senior(1), senior(2), june(10));
    ASSERT_EQ(fixture_manager->insert_fixture(match), 1);
    teams.select_squad(1, squad_senior, game_state().today, &match, 0);
    // Confirmation comes after selection and before the clock reaches the match; the refusal below
    // concerns a squad in this state.
    teams.confirm_squad(1, squad_senior);
    STAFF* member = first_member(senior(1));
    ASSERT_NE(member, nullptr);
    char message[200] = {};
    game_state().today = june(10);
    // The fourth argument is 0 for taking a player out and 1 for calling one up, as the two
    // refusal messages show.
    EXPECT_FALSE(teams.can_change_squad(1, squad_senior, member, 0, message, sizeof message));
    EXPECT_NE(std::strstr(message, "cannot be removed"), nullptr) << message;
    // The result has to be written on the fixture that the manager holds; the local one serves as
    // the key to find it.
    FIXTURE* held = fixture_manager->find_fixture(&match);
    ASSERT_NE(held, nullptr);
    // A score is what makes the match count as played. The date is still the 10th for the next
    // check, so it is the result and not the passing of the day that frees the squad.
    held->home_goals = 1;
    held->away_goals = 0;
    EXPECT_TRUE(teams.can_change_squad(1, squad_senior, member, 0, message, sizeof message));
    game_state().today = june(11);
    // The message buffer may be left out by a caller who needs just the answer.
    EXPECT_TRUE(teams.can_change_squad(1, squad_senior, member, 0));
    // A player of another nation's squad is refused first.
    STAFF* other = first_member(senior(2));
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(teams.can_change_squad(1, squad_senior, other, 1, message, sizeof message));
    EXPECT_NE(std::strstr(message, "already been called up"), nullptr) << message;
}

TEST_F(NATIONAL_TEAMS_TEST, a_first_cap_counts_goals_and_takes_up_the_second_nationality_olympic_matches_count_nothing)
{
    NATIONAL_TEAMS teams(game_state().today);
    // A reference into the table, because after_match finds him by id and the checks below read
    // what it wrote to his record.
    STAFF& dual = person(60);  // nation 2, playing for nation 1 as his second
    dual.second_nation = 1;
    dual.national_side = senior(1);
    dual.international_caps = 0;
    PLAYED_MATCH match;
    match.lines[0][0].person = dual.id;
    match.lines[0][0].goals = 2;
    match.lines[0][12].person = 11;  // an unused substitute
    const std::uint8_t caps_11 = person(11).international_caps;
    // The same match record is used twice, first as an Olympic match and then as a friendly, so
    // the competition is the sole reason for the different outcome.
    teams.after_match(fixture(senior(1), senior(2), june(5), 2), match);  // Olympic
    EXPECT_EQ(dual.international_caps, 0);
    teams.after_match(fixture(senior(1), senior(2), june(6), 0), match);
    EXPECT_EQ(dual.international_caps, 1);
    EXPECT_EQ(dual.international_goals, 2);
    // The nation he was capped for becomes his first and the old one moves to second place: 2 and
    // 1 turn into 1 and 2.
    EXPECT_EQ(+dual.nation, 1);
    EXPECT_EQ(+dual.second_nation, 2);
    EXPECT_EQ(person(11).international_caps, caps_11);
    // Two matches were handed in and one is counted for each nation, so the Olympic match is left
    // out of this total as well as out of the caps.
    EXPECT_EQ(teams.get_matches_played(1), 1);
    EXPECT_EQ(teams.get_matches_played(2), 1);
}

TEST_F(NATIONAL_TEAMS_TEST, three_players_away_move_a_club_match_two_keep_it)
{
    NATIONAL_TEAMS teams(game_state().today);
    FIXTURE international = fixture(senior(1), senior(2), june(10));
    CLUB& side = database_tables().clubs[senior(1)];
    for (std::size_t at = 0; at < sizeof(side.squad) / sizeof(side.squad[0]); ++at) side.squad[at] = no_link;
    FIXTURE league = fixture(0, 1, june(9), 3);
    for (const int away : {2, 3}) {
        // A new object for each number starts with its own call-up records, so the two of the
        // first round are not added to the three of the second.
        NATIONAL_TEAMS fresh(game_state().today);
        // Construction picks squads and so fills this side's places again; they have to be emptied
        // after it, or the picked players would be counted with the ones placed here.
        for (std::size_t at = 0; at < sizeof(side.squad) / sizeof(side.squad[0]); ++at) side.squad[at] = no_link;
        int placed = 0;
        // Ids 7 to 46 are nation 1's people. Those at club 0 are placed by hand until the wanted
        // number is reached.
        for (std::int32_t id = 7; id < 47 && placed < away; ++id)
            if (person(id).club == 0) {
                side.squad[placed++] = id;
                person(id).flag_bits = squad_bit_senior;
            }
        fresh.record_call_ups(side, 0, international);
        EXPECT_EQ(fresh.get_call_ups(0, june(10)), away);
        // The league match is on the 9th, the day before the international, when the players are
        // already away. Two missing leave the date allowed and three do not.
        EXPECT_EQ(fresh.fixture_date_allowed(league), away <= 2) << away;
    }
    FIXTURE friendly = fixture(0, 1, june(9), 0);
    friendly.kind = 1;
    EXPECT_TRUE(teams.fixture_date_allowed(friendly));
}

TEST_F(NATIONAL_TEAMS_TEST, a_withdrawn_goalkeeper_is_replaced_by_a_goalkeeper_and_none_found_clears_the_debt)
{
    NATIONAL_TEAMS teams(game_state().today);
    FIXTURE match = fixture(senior(2), senior(1), june(10));
    teams.select_squad(2, squad_senior, game_state().today, &match, 0);
    STAFF* keeper = nullptr;
    // In this world a rating of 20 marks a goalkeeper. The loop keeps the last one found, so any
    // goalkeeper of the squad will do.
    for (const RECORD_LINK link : squad_links(database_tables().clubs[senior(2)]))
        if (STAFF* p = database_tables().staff.get(link); p && database_tables().players[p->player].goalkeeper_rating == 20) keeper = p;
    ASSERT_NE(keeper, nullptr);
    // This is the size of the whole squad, not the number of goalkeepers. It must be the same
    // after the injury: one member leaves and one comes in.
    const int keepers = squad_count(senior(2), squad_bit_senior);
    teams.player_injured(*keeper, 30);
    EXPECT_EQ(+keeper->national_side, -1);
    EXPECT_EQ(squad_count(senior(2), squad_bit_senior), keepers);
    // Nothing is owed, because the replacement was found within the same call.
    EXPECT_EQ(teams.get_replacements_pending(2, squad_senior), 0);
    int goalkeepers = 0;
    for (const RECORD_LINK link : squad_links(database_tables().clubs[senior(2)]))
        if (const STAFF* p = database_tables().staff.get(link); p && database_tables().players[p->player].goalkeeper_rating == 20) ++goalkeepers;
    EXPECT_GE(goalkeepers, 3);
    // With every other goalkeeper of the group taken, nobody comes and nothing stays owed.
    for (std::int32_t id = 47; id < 167; ++id)
        if (database_tables().players[id].goalkeeper_rating == 20 && person(id).national_side < 0) person(id).club_job = 0;
    for (std::int32_t id = 47; id < 167; ++id)
        if (database_tables().players[id].goalkeeper_rating == 20) person(id).preferences = -1;
    STAFF* second = nullptr;
    for (const RECORD_LINK link : squad_links(database_tables().clubs[senior(2)]))
        if (STAFF* p = database_tables().staff.get(link); p && database_tables().players[p->player].goalkeeper_rating == 20) second = p;
    ASSERT_NE(second, nullptr);
    const int before = squad_count(senior(2), squad_bit_senior);
    teams.player_injured(*second, 30);
    // The debt is cleared even when nobody suitable is left, so the side does not go on searching
    // for a player who cannot be found.
    EXPECT_EQ(teams.get_replacements_pending(2, squad_senior), 0);
    EXPECT_LE(squad_count(senior(2), squad_bit_senior), before);
    teams.player_injured(*first_member(senior(2)), 10);  // under two weeks: kept
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(NATIONAL_TEAMS_TEST, the_member_round_trips_byte_exact_and_a_damaged_one_is_refused)
{
    NATIONAL_TEAMS teams(game_state().today);
    // The same describe call saves and loads: a stream made without bytes collects them, and one
    // made from bytes hands them back.
    STATE_STREAM out;
    ASSERT_TRUE(teams.describe(out));
    const std::vector<std::uint8_t> bytes = out.take();
    // 110 per nation, two pools of 150 ids with counts, no duty records, 4 empty call-up headers, queued row,
    // Olympic row.
    EXPECT_EQ(bytes.size(), 110u * 3 + 2 * (4 + 4 * 150) + 2 + 6 * 4 + 4 * 3 + 3);
    NATIONAL_TEAMS copy(game_state().today);
    STATE_STREAM in(bytes, "national_teams.dat");
    ASSERT_TRUE(copy.describe(in)) << in.error();
    STATE_STREAM again;
    ASSERT_TRUE(copy.describe(again));
    EXPECT_EQ(again.bytes(), bytes);

    std::vector<std::vector<std::uint8_t>> damaged(4, bytes);
    damaged[0].resize(bytes.size() - 1);                       // short
    // 330 bytes of nations and the 4-byte count come first, so this is the first byte of the first
    // id in the first pool.
    damaged[1][110 * 3 + 4] = 0xFE;                            // a pool person beyond the table
    damaged[2][9] = 0x01;                                      // nation 0's slice beyond the pool
    // The offset is 330 + 1208 = 1538, where the count of duty records begins; none follow it, so
    // a count of five cannot be met.
    damaged[3][110 * 3 + 2 * (4 + 4 * 150)] = 5;               // five duty records that are not there
    for (std::size_t k = 0; k < damaged.size(); ++k) {
        NATIONAL_TEAMS target(game_state().today);
        STATE_STREAM bad(damaged[k], "national_teams.dat");
        EXPECT_FALSE(target.describe(bad)) << k;
        EXPECT_FALSE(bad.error().empty()) << k;
        STATE_STREAM kept;
        ASSERT_TRUE(target.describe(kept));
        // The target was built from the same tables and date as the original, so it held these
        // same bytes before the load. Finding them unchanged shows that a load failing late, as at
        // the duty count, does not keep what it had read up to then.
        EXPECT_EQ(kept.bytes(), bytes) << k;  // nothing taken from the damaged member
    }
}

// One club or side is human-managed (club 0 by default, by the first human slot), every other one is the
// computer's.
class NATIONAL_TEAMS_HUMAN_CLUB : public MANAGER_SERVICES {
public:
    explicit NATIONAL_TEAMS_HUMAN_CLUB(std::int32_t club = 0) : club_(club) {}
    // The club's id alone decides; the manager slot and the other arguments are ignored, so a
    // question for any slot gets the same answer.
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override { return club.id == club_; }

private:
    std::int32_t club_;
};

STAFF& human_manager_of_club_0()
{
    DATABASE_TABLES& t = database_tables();
    // The row just after the ordinary people, so the manager is not one of the players who can be
    // picked.
    STAFF& manager = t.staff[people];
    manager.kind = 1;
    manager.club = 0;
    // The link is set both ways, person to club and club to person. The returned record is also
    // the address under which tests ask for the club's news.
    t.clubs[0].manager = manager.id;
    return manager;
}

std::string render(int (*write)(const NEWS_ITEM&, int, COMP_TEXT&), const NEWS_ITEM& item, int flag)
{
    // The flag picks the part to write: 0 for the headline, 1 for the body. A text object with
    // nothing in it may hand back null, which must not reach the string constructor.
    COMP_TEXT text;
    EXPECT_EQ(write(item, flag, text), 1);
    return text.text() ? text.text() : "";
}

int club_0_members(std::int32_t side)
{
    int n = 0;
    // Counts a player when he is at club 0 and both his place and his own link put him in this
    // side, the same set that the squad news should report.
    for (const RECORD_LINK link : squad_links(database_tables().clubs[side]))
        if (const STAFF* p = database_tables().staff.get(link); p && p->club == 0 && p->national_side == side) ++n;
    return n;
}

TEST_F(NATIONAL_TEAMS_TEST, a_picked_squad_is_news_for_each_human_club_with_its_players_and_the_opponent)
{
    // Declared before the scoped service that points at it, so it is destroyed after the service
    // has been put back.
    NATIONAL_TEAMS_HUMAN_CLUB humans;
    SCOPED_SERVICE<MANAGER_SERVICES> managers{&humans};
    const STAFF& manager = human_manager_of_club_0();
    // A store has to be there before the object is built, because building it picks squads and so
    // may send news.
    create_news(nullptr);
    NATIONAL_TEAMS teams(game_state().today);
    create_news(nullptr);  // the new game's squads are not this test's news
    FIXTURE match = fixture(senior(2), senior(1), june(10));
    teams.select_squad(1, squad_senior, game_state().today, &match, 0);
    const int members = club_0_members(senior(1));
    // With more than three of the club's players the story gives a number in words and not their
    // names, which is the form expected below.
    ASSERT_GT(members, 3);
    std::vector<NEWS_ITEM> items = get_news()->get_items(&manager, 0);
    ASSERT_EQ(items.size(), 1u);  // club 1's players are nobody's news
    const NEWS_ITEM& item = items[0];
    EXPECT_EQ(+item.type_id, 29);
    EXPECT_EQ(item.get_field(0), senior(1));
    EXPECT_EQ(item.get_field(1), 0);
    EXPECT_EQ(item.get_field(4), members);
    EXPECT_EQ(item.get_field(6), 1);
    // The squad's side plays away here, so the opponent named is the home side.
    EXPECT_EQ(item.get_field(7), senior(2));
    char number[64] = {};
    number_to_words(static_cast<std::uint32_t>(members), number, sizeof number, 0);
    EXPECT_EQ(render(&NATIONAL_TEAMS::render_squad_news, item, 0), "Side0 players selected in Side5 squad");
    EXPECT_EQ(render(&NATIONAL_TEAMS::render_squad_news, item, 1),
              std::string(number) + " players from Side0 have been called up to the Side5 squad for the match against Side6.");

    // A withdrawn player of the human club is news for it, and so is his replacement when he comes from it.
    create_news(nullptr);
    STAFF* injured = nullptr;
    for (const RECORD_LINK link : squad_links(database_tables().clubs[senior(1)]))
        if (STAFF* p = database_tables().staff.get(link); p && p->club == 0) injured = p;
    ASSERT_NE(injured, nullptr);
    teams.player_injured(*injured, 30);
    items = get_news()->get_items(&manager, 0);
    int withdrawals = 0;
    for (const NEWS_ITEM& news : items) {
        // The injury gives one withdrawal item. A call-up item follows only when the replacement
        // also plays for club 0, so the number of items is left open and each is checked by its
        // type.
        if (news.type_id == 32) {
            ++withdrawals;
            EXPECT_EQ(news.get_field(0), +injured->id);
            EXPECT_EQ(news.get_field(4), senior(1));
        } else {
            EXPECT_EQ(+news.type_id, 33);
            EXPECT_EQ(+database_tables().staff[news.get_field(0)].national_side, senior(1));
        }
    }
    EXPECT_EQ(withdrawals, 1);
    EXPECT_EQ(reports.error_count(), 0u);
}

// Nation 2's senior side is human-managed (by the first human slot); every other club and side is the
// computer's.
class SIDE_6_HUMAN : public MANAGER_SERVICES {
public:
    // Compared by side and not by nation: nation 2's youth side and the other clubs stay with the
    // computer.
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override { return club.id == senior(2); }
};

TEST_F(NATIONAL_TEAMS_TEST, a_human_national_manager_is_asked_to_pick_his_squad_and_to_call_up_replacements)
{
    // Built before the human service is installed, so nation 2 already has a squad picked by the
    // computer. The checks below need one, since a human manager's squad is not picked for him.
    NATIONAL_TEAMS teams(game_state().today);
    SIDE_6_HUMAN humans;
    SCOPED_SERVICE<MANAGER_SERVICES> managers{&humans};
    STAFF& manager = human_national_manager(2);
    create_news(nullptr);
    const int before = squad_count(senior(2), squad_bit_senior);
    ASSERT_GE(before, 22);

    // The selection is his: the request names the match and its opponent, and the squad is left as it was.
    FIXTURE match = fixture(senior(2), senior(1), june(10));
    teams.select_squad(2, squad_senior, game_state().today, &match, 0);
    std::vector<NEWS_ITEM> items = get_news()->get_items(&manager, 0);
    ASSERT_EQ(items.size(), 1u);
    // The nine fields are the side, three zeros, one match, another zero, the day and year of that
    // match, and its opponent.
    const std::int32_t request[] = {senior(2), 0, 0, 0, 1, 0, match.day, match.year, senior(1)};
    EXPECT_EQ(+items[0].type_id, 30);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(items[0].get_field(k), request[k]) << k;
    EXPECT_EQ(squad_count(senior(2), squad_bit_senior), before);
    // The request leaves the squad unconfirmed until its manager answers.
    EXPECT_EQ(teams.is_squad_confirmed(2, squad_senior), 0);

    // A withdrawn player's replacement is his to call up too: the request, and nobody called up.
    create_news(nullptr);
    STAFF* injured = first_member(senior(2));
    ASSERT_NE(injured, nullptr);
    const std::int32_t injured_id = injured->id;
    teams.player_injured(*injured, 30);
    items = get_news()->get_items(&manager, 0);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(+items[0].type_id, 34);
    EXPECT_EQ(items[0].get_field(0), injured_id);
    EXPECT_EQ(items[0].get_field(4), senior(2));
    EXPECT_EQ(items[0].get_field(7), 0);
    EXPECT_EQ(items[0].get_field(10), squad_senior);
    EXPECT_EQ(items[0].get_field(11), 2);
    // Unlike a computer's side, which gets its replacement within the call, this one stays a man
    // short with one replacement owed.
    EXPECT_EQ(squad_count(senior(2), squad_bit_senior), before - 1);
    EXPECT_EQ(teams.get_replacements_pending(2, squad_senior), 1);
}

TEST_F(NATIONAL_TEAMS_TEST, national_news_texts)
{
    // Values go into the fields in order from 0, so a position in a case's list is its field
    // number.
    const auto item = [](int type, std::initializer_list<std::int32_t> fields) {
        NEWS_ITEM made(type);
        int k = 0;
        for (const std::int32_t value : fields) made.set_field(k++, value);
        return made;
    };
    const auto with_players = [&](NEWS_ITEM made, int players) {
        // Players take four fields each from 10 on: 10, 14, 18. An id of -1 names nobody, so the
        // name prints as nothing, which is why several expected texts begin with a space.
        for (int k = 0; k < players; ++k) made.set_field(10 + 4 * k, -1);
        return made;
    };
    const struct {
        const char* name;
        int (*write)(const NEWS_ITEM&, int, COMP_TEXT&);
        // Reading the qualified cases: field 1 is how many qualified, 4 and 5 are the host nations
        // with -1 for no second host, 6 is the year, and the sides follow from 7. In a request,
        // the number of matches is field 4 and the opponents start at 8; the same opponent twice
        // is told as one match.
        NEWS_ITEM item;
        const char* headline;
        const char* text;
    } cases[] = {
        {"squad, tournament", &NATIONAL_TEAMS::render_squad_news, with_players(item(29, {senior(1), 0, 1, 1, 5, 0, 0}), 3),
         "Side5 squad chosen for World Cup", "Five players from Side0 have been selected in the Side5 squad for the World Cup."},
        {"squad, 'B', one player", &NATIONAL_TEAMS::render_squad_news, with_players(item(29, {senior(1), 0, 0, -1, 1, 1, 5}), 1),
         " selected in Side5 'B' squad", " has been called up to the Side5 'B' squad for the forthcoming matches."},
        {"squad, under-21, two players", &NATIONAL_TEAMS::render_squad_news,
         with_players(item(29, {youth(1), 0, 0, -1, 2, 0, 2, senior(2), senior(0)}), 2), "Side0 players selected in Side5 Under 21 squad",
         " have been called up to the Side8 Under 21 squad for the matches against Side6 and Side4."},
        {"request, the same opponent twice", &NATIONAL_TEAMS::render_selection_request,
         item(30, {senior(1), 0, 0, 0, 2, 0, 0, 0, senior(2), senior(2)}), "Side5 squad to be decided",
         "You have been requested to select a Side5 squad for the match against Side6."},
        {"request, tournament", &NATIONAL_TEAMS::render_selection_request, item(30, {senior(1), 0, 0, 1, 0, 1}),
         "Side5 squad to be decided", "You have been requested to select a Side5 squad for the World Cup finals."},
        {"withdrawn, injury", &NATIONAL_TEAMS::render_withdrawal_news, item(32, {-1, 0, 0, 0, youth(1), 0, 3}),
         " removed from Side8 U21 squad", " has been removed from the Side8 Under 21 squad because of injury."},
        {"withdrawn, illness", &NATIONAL_TEAMS::render_withdrawal_news, item(32, {-1, 0, 0, 0, senior(1), 0, 0}),
         " removed from Side5 squad", " has been removed from the Side5 squad because of illness."},
        {"called up", &NATIONAL_TEAMS::render_call_up_news, item(33, {-1, 0, 0, 0, senior(1), 1}), " brought in to Side5 'B' squad",
         " has been called up to the Side5 'B' squad."},
        {"replacement needed", &NATIONAL_TEAMS::render_replacement_request, item(34, {-1, 0, 0, 0, senior(1), 0, 2}),
         " removed from Side5 squad",
         " has been removed from the Side5 squad because of injury. A replacement player must be called up instead."},
        {"qualified, one, host", &NATIONAL_TEAMS::render_qualified_news, item(44, {1, 1, 2, 0, 2, -1, 2002, senior(1)}),
         "Side5 head for Side6 2002", "Side5 have qualified for the 2002 World Cup to be held in Side6."},
        {"qualified, three, two hosts", &NATIONAL_TEAMS::render_qualified_news,
         item(44, {1, 3, 0, 1, 2, 0, 2002, senior(1), senior(2), senior(0)}), "Three countries qualify for 2002",
         "Side5, Side6 and Side4 are the latest countries to have qualified for the forthcoming 2002 World Cup in Side6 and Side4."},
        {"qualified, five", &NATIONAL_TEAMS::render_qualified_news,
         item(44, {1, 5, 3, 0, 2, -1, 2002, senior(1), senior(2), senior(0), youth(0), youth(1)}), "Side5 lead qualifiers for 2002",
         "Five more teams, including Side5, have qualified for the 2002 World Cup in Side6.\n\nThe other qualifiers were Side6, Side4, "
         "Side7 U21 and Side8 U21."},
    };
    for (const auto& c : cases) {
        const std::string headline = render(c.write, c.item, 0), text = render(c.write, c.item, 1);
        // The expected words are searched for, not compared whole, because what stands before them
        // depends on a player who has no name here.
        EXPECT_NE(headline.find(c.headline), std::string::npos) << c.name << ": " << headline;
        EXPECT_NE(text.find(c.text), std::string::npos) << c.name << ": " << text;
    }
}

TEST_F(NATIONAL_TEAMS_TEST, nations_qualifying_for_the_same_finals_on_a_day_are_one_item_by_reputation)
{
    STAFF& manager = human_manager_of_club_0();
    create_news(nullptr);
    NATIONAL_TEAMS teams(game_state().today);
    create_news(nullptr);
    // This side is queued second but must lead the item, so the order comes from reputation and
    // not from the order of the calls.
    database_tables().clubs[senior(2)].reputation = 7000;
    teams.queue_qualified_news(senior(0), 1);
    teams.queue_qualified_news(senior(2), 1);
    teams.queue_qualified_news(senior(1), 1);
    // Queuing alone sends nothing. The three calls are gathered into one item here, with the count
    // in field 1 and the leading side in field 7.
    teams.send_qualified_news();
    const std::vector<NEWS_ITEM> items = get_news()->get_items(&manager, 0);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(+items[0].type_id, 44);
    EXPECT_EQ(items[0].get_field(1), 3);
    EXPECT_EQ(items[0].get_field(7), senior(2));
    teams.send_qualified_news();  // the queue is empty now
    EXPECT_EQ(get_news()->get_items(&manager, 0).size(), 1u);
}


TEST_F(NATIONAL_TEAMS_TEST, the_checker_holds_a_squad_on_duty_to_its_limit_unless_its_human_manager_has_yet_to_pick_it)
{
    NATIONAL_TEAMS teams(game_state().today);
    NATIONAL_FIELDED seen;
    std::vector<std::string> found;
    check_national_squads(teams, seen, found);
    // The message calls front(), which is valid because gtest evaluates it only when the check
    // fails, and then the list is not empty.
    ASSERT_TRUE(found.empty()) << found.front();
    // A tournament's limit below the squad the side holds: no matter once the squad's last match is past.
    NATIONAL_TEAM_ENTRY* e = teams.get_entry(2);
    // The limit is set one below the squad the side really holds, so the squad is over it by a
    // single player.
    e->squads[squad_senior].max_size = static_cast<std::uint8_t>(squad_count(senior(2), squad_bit_senior) - 1);
    e->squads[squad_senior].end = june(1).subtract_days(1);
    check_national_squads(teams, seen, found);
    EXPECT_TRUE(found.empty()) << found.front();
    // With the end moved to the 20th the squad is on duty again, and the same excess is now
    // reported.
    e->squads[squad_senior].end = june(20);
    check_national_squads(teams, seen, found);
    EXPECT_EQ(found.size(), 1u);  // the computer's squad on duty
    // The checker adds to the list and does not empty it, so the old finding must go before the
    // next check.
    found.clear();
    // His request unanswered, the squad he had stands until he picks (the pop-up refuses one over the limit).
    human_national_manager(2);
    // Sides are clubs too, so the helper for a human club serves for nation 2's senior side by its
    // club id.
    const NATIONAL_TEAMS_HUMAN_CLUB humans(senior(2));
    SCOPED_SERVICE<MANAGER_SERVICES> managers{&humans};
    e->squads[squad_senior].confirmed = 0;
    check_national_squads(teams, seen, found);
    EXPECT_TRUE(found.empty()) << found.front();
    // Once he has confirmed the squad it is his choice, and it is held to the limit like the
    // computer's.
    e->squads[squad_senior].confirmed = 1;
    check_national_squads(teams, seen, found);
    EXPECT_EQ(found.size(), 1u);
}

// Names for people 7, 9 and 11 (Colin Drabble, Lee Maddock, Tony Blakeway), players of club 0, and the
// friendly's name.
void name_club_0_players()
{
    DATABASE_TABLES& t = database_tables();
    test_support::allocate_with_ids(t.first_names, 3);
    test_support::allocate_with_ids(t.second_names, 3);
    const char* firsts[] = {"Colin", "Lee", "Tony"};
    const char* seconds[] = {"Drabble", "Maddock", "Blakeway"};
    for (int k = 0; k < 3; ++k) {
        test_support::set_text(t.first_names[k].text, firsts[k]);
        test_support::set_text(t.second_names[k].text, seconds[k]);
        // The ids are 7, 9 and 11, and each person's name records carry the number k. With no
        // common name set, the stories use first and second name.
        STAFF& p = t.staff[7 + 2 * k];
        p.first_name = k;
        p.second_name = k;
        p.common_name = -1;
    }
    test_support::set_text(t.comps[0].name, "Friendly");
    test_support::set_text(t.comps[0].short_name, "Friendly");
}

// An international's news item for club 0: the side's record of the match, the captain (or none), the club's
// players (up to four listed) with their event flags, the coin; `marked` false for an older item.
NEWS_ITEM match_news(int goals_for, int goals_against, std::int32_t captain, std::initializer_list<std::int32_t> players,
                     std::initializer_list<std::int32_t> flags, int count, int coin, bool marked = true)
{
    NEWS_ITEM item(36);
    MATCH_RECORD record{};
    record.date = DATE::DATE_from_dmy(10, 5, 2002);
    record.comp_id = 0;
    record.venue = 1;
    record.club_id = senior(1);
    record.opponent_id = senior(2);
    record.goals_for = static_cast<std::int8_t>(goals_for);
    record.goals_against = static_cast<std::int8_t>(goals_against);
    record.stats_slot = -1;
    // The match record is written first, and the fixed fields from 11 on are set after it.
    int field = 0;
    add_match_record_to_news(item, field, record);
    const auto put = [&](int first, std::int32_t id) {
        // A person takes four fields: id, first, second and common name. With no such person the
        // id is still stored and the names become -1.
        const STAFF* p = database_tables().staff.get(id);
        item.set_field(first, id);
        item.set_field(first + 1, p ? std::int32_t{p->first_name} : -1);
        item.set_field(first + 2, p ? std::int32_t{p->second_name} : -1);
        item.set_field(first + 3, p ? std::int32_t{p->common_name} : -1);
    };
    put(11, captain);
    // This is the club's full number of players and may be larger than the list: one case says six
    // and lists four.
    item.set_field(15, count);
    item.set_field(16, 0);
    int k = 0;
    // Players stand at 17, 21, 25 and 29, and the last one ends at 32. A fifth would run into the
    // marker at 33. Places left over are filled with -1 below.
    for (const std::int32_t id : players) put(17 + 4 * k++, id);
    for (; k < 4; ++k) put(17 + 4 * k, -1);
    // The marker tells the renderer that the fields after it hold a coin and flags. Without it,
    // the player's flags are ignored and the plain story is told.
    item.set_field(33, marked ? 270569 : 0);
    item.set_field(34, coin);
    k = 0;
    // One set of flags per listed player, in the same order as the list, from field 35.
    for (const std::int32_t f : flags) item.set_field(35 + k++, f);
    return item;
}

TEST_F(NATIONAL_TEAMS_TEST, an_international_tells_each_human_club_what_its_players_did_with_the_captain_first)
{
    NATIONAL_TEAMS_HUMAN_CLUB humans;
    SCOPED_SERVICE<MANAGER_SERVICES> managers{&humans};
    const STAFF& manager = human_manager_of_club_0();
    name_club_0_players();
    create_news(nullptr);
    NATIONAL_TEAMS teams(game_state().today);
    create_news(nullptr);
    const FIXTURE played = fixture(senior(1), senior(2), june(10));
    PLAYED_MATCH match;
    match.fixture_comp = 0;
    match.home = senior(1);
    match.away = senior(2);
    // The match record is filled for the first side alone, the one whose players and captain are
    // given below.
    match.has_records = true;
    match.records[0] = MATCH_RECORD{};
    match.records[0].comp_id = 0;
    match.records[0].club_id = senior(1);
    match.records[0].opponent_id = senior(2);
    match.records[0].goals_for = match.records[0].goals_against = 2;
    match.records[0].stats_slot = -1;
    // Starters 7 (club 0), 8 (club 1), 9 (club 0, scored, man of the match), 11 (club 0, captain, two goals);
    // 13 (club 0) sat on the bench.
    const std::int32_t starters[] = {7, 8, 9, 11};
    for (int k = 0; k < 4; ++k) match.lines[0][k].person = starters[k];
    match.lines[0][2].goals = 1;
    match.lines[0][3].goals = 2;
    match.man_of_the_match = 2;
    match.lines[0][played_match_starters].person = 13;
    match.captain[0] = 11;
    teams.after_match(played, match);
    std::vector<NEWS_ITEM> items = get_news()->get_items(&manager, 0);
    ASSERT_EQ(items.size(), 1u);  // club 1 is the computer's
    NEWS_ITEM& item = items[0];
    EXPECT_EQ(+item.type_id, 36);
    EXPECT_EQ(item.get_field(11), 11);  // the captain
    EXPECT_EQ(item.get_field(15), 3);   // not the one on the bench
    EXPECT_EQ(item.get_field(16), 0);
    EXPECT_EQ(item.get_field(17), 11);  // the captain first, then by what they did
    EXPECT_EQ(item.get_field(21), 9);
    EXPECT_EQ(item.get_field(25), 7);
    EXPECT_EQ(item.get_field(29), -1);
    EXPECT_EQ(item.get_field(33), 270569);
    // 0x08 stands for the captain's two goals. The next value, 0x12, joins 0x02 for one goal and
    // 0x10 for the man of the match; the flags follow the order of the listed players.
    EXPECT_EQ(item.get_field(35), 0x08);
    EXPECT_EQ(item.get_field(36), 0x12);
    EXPECT_EQ(item.get_field(37), 0);
    // The coin chooses between wordings of the same story, so it is fixed here to make the text
    // predictable.
    item.set_field(34, 0);
    EXPECT_EQ(render(&NATIONAL_TEAMS::render_match_news, item, 0), "Side0 players selected in Side5 match");
    EXPECT_EQ(render(&NATIONAL_TEAMS::render_match_news, item, 1),
              "Side5 captain Tony Blakeway hit two goals in their 2-2 friendly draw with Side6.\n\n"
              "Lee Maddock and Colin Drabble also played in the match.");
}

TEST_F(NATIONAL_TEAMS_TEST, international_match_stories)
{
    const CURRENT_LANGUAGE english(LANGUAGE_ENGLISH);  // its rules write the possessives
    name_club_0_players();
    const std::int32_t a = 7, b = 9, c = 11;
    const struct {
        const char* name;
        // The stories follow the first listed player's flags: a goal by the second of three leaves
        // the plain story. 0x01 is a missed penalty, and 0x24 joins the hat-trick and the
        // sending-off. Scores are given with the higher number first, so 0 for and 1 against reads
        // as a 1-0 defeat. With a captain and a count of five, the others number 5 - 1 = 4.
        NEWS_ITEM item;
        const char* headline;
        const char* text;
    } cases[] = {
        {"six players, no captain, a win", match_news(3, 1, -1, {a, b, c, 13}, {0, 0, 0, 0}, 6, 1),
         "Side0 players selected in Side5 match", "6 Side0 players played in Side5's 3-1 friendly win over Side6."},
        {"three players, the first without flags", match_news(0, 0, -1, {a, b, c}, {0, 0x02, 0}, 3, 1), "Side0 players selected in Side5 match",
         "Side0's Colin Drabble, Lee Maddock and Tony Blakeway played in Side5's 0-0 friendly draw with Side6."},
        {"one scorer, coin 1", match_news(1, 0, -1, {a}, {0x02}, 1, 1), "Drabble selected for Side5 match",
         "Side0's Colin Drabble scored as Side5 beat Side6 1-0 in their friendly match."},
        {"a defeat tells no man of the match story", match_news(0, 1, -1, {a}, {0x10}, 1, 0), "Drabble selected for Side5 match",
         "Colin Drabble played in Side5's 1-0 friendly defeat by Side6."},
        {"a hat-trick and sent off in a draw", match_news(3, 3, -1, {a}, {0x24}, 1, 1), "Drabble selected for Side5 match",
         "Colin Drabble had an eventful game in Side5's 3-3 friendly draw with Side6. Drabble turned from hero to villain as he got sent "
         "off after scoring a hat-trick."},
        {"two scorers in a win: the second also shone", match_news(2, 0, -1, {a, b}, {0x02, 0x02}, 2, 0), "Side0 players selected in Side5 match",
         "Colin Drabble was on the scoresheet as Side5 defeated Side6 2-0 in their friendly match.\n\nLee Maddock also shone in the match."},
        {"the captain and four others", match_news(1, 2, c, {c, a, b}, {0x01, 0, 0}, 5, 1), "Side0 players selected in Side5 match",
         "Captain Tony Blakeway missed a penalty during Side5's 2-1 friendly defeat by Side6.\n\n4 other Side0 players also played in the match."},
        {"an older item tells the plain story", match_news(2, 0, -1, {a}, {0x40}, 1, 1, false), "Drabble selected for Side5 match",
         "Colin Drabble was selected for Side5's 2-0 friendly win over Side6."},
    };
    for (const auto& k : cases) {
        // Here the whole text is compared, since the listed players who appear in these stories
        // have names and the coin is set in each case.
        EXPECT_EQ(render(&NATIONAL_TEAMS::render_match_news, k.item, 0), k.headline) << k.name;
        EXPECT_EQ(render(&NATIONAL_TEAMS::render_match_news, k.item, 1), k.text) << k.name;
    }
}

}  // namespace
