// Ages, reputations as seen, a club's standing for its players, sort orders and the comp history order.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "code/database/people_order.h"
#include "tests/database/world_fixture.h"

namespace {

class PEOPLE_ORDER_TEST : public database_test::WORLD_TEST {
protected:
    PEOPLE_ORDER_TEST()
    {
        // A foreigner anywhere but in his own nation; people named by their second names.
        names_seam().is_foreigner_for_nation = [](const STAFF& p, std::int32_t nation, int) { return p.nation == nation ? 0 : 1; };
        names_seam().get_staff_name = [](const STAFF* p, int, char* buffer, int length) {
            const PERSON_NAME* name = database_tables().second_names.get(p->second_name);
            std::snprintf(buffer, static_cast<std::size_t>(length), "%s", name ? name->text : "");
            return 1;
        };
    }
};

TEST_F(PEOPLE_ORDER_TEST, ages_and_years_between_dates)
{
    person(0).date_of_birth = DATE::DATE_from_day_of_year(100, 1980);
    EXPECT_EQ(get_age_at_date(&person(0), DATE::DATE_from_day_of_year(99, 2000)), 19);
    EXPECT_EQ(get_age_at_date(&person(0), DATE::DATE_from_day_of_year(100, 2000)), 20);
    EXPECT_EQ(get_age_at_date(nullptr, DATE()), 255);

    char buffer[8] = "x";
    const DATE a = DATE::DATE_from_day_of_year(10, 1990);
    const DATE b = DATE::DATE_from_day_of_year(9, 2000);
    EXPECT_EQ(format_years_between_dates(&a, &a, buffer, 8), 1);
    EXPECT_STREQ(buffer, "0");
    EXPECT_EQ(format_years_between_dates(&b, &a, buffer, 8), 1);
    EXPECT_STREQ(buffer, "9");
    std::strcpy(buffer, "x");
    EXPECT_EQ(format_years_between_dates(&b, &a, buffer, 4), 0);
    EXPECT_STREQ(buffer, "x");
    EXPECT_EQ(reports.error_count(), 2u);
}

// The day's pass gives every counted person his age at the date, whatever was stored: a true age, a stale one,
// one that agrees with the true age in its low byte only, a birth year from the data files.
TEST_F(PEOPLE_ORDER_TEST, the_days_pass_sets_every_age_whatever_was_stored)
{
    ASSERT_GE(t.staff.count, 4);
    const std::int16_t stored[] = {35, 36, 34 + 256, 1971};
    for (int i = 0; i < 4; ++i) {
        person(i).date_of_birth = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(100 + i), 1966);
        person(i).age = stored[i];
    }
    set_ages_at_date(DATE::DATE_from_day_of_year(101, 2001));
    const std::int16_t expected[] = {35, 35, 34, 34};  // the birthdays of days 102 and 103 are still to come
    for (int i = 0; i < 4; ++i) EXPECT_EQ(person(i).age, expected[i]) << "person " << i;
}

TEST_F(PEOPLE_ORDER_TEST, the_reputation_a_viewer_sees_follows_the_scope)
{
    // Seen: person 0, a player of nation 0 at club 0 (nation 0). Viewer: person 5 by default.
    player(0).home_reputation = 6000;
    player(0).current_reputation = 7000;
    player(0).world_reputation = 8000;
    struct CASE {
        const char* name;
        std::int32_t viewer_club;
        std::int32_t viewer_nation;
        std::int16_t viewer_club_reputation;
        std::int16_t home_reputation;
        std::int32_t human_slots;  // the viewer (person 5) is a human manager's slot when 3
        int scope;
        int seen;
    };
    const CASE cases[] = {
        {"same club", 0, 2, 5000, 6000, 0, 0, 7000},
        {"same nation, club elsewhere", 1, 0, 5000, 6000, 0, 2, 6000},
        {"famous enough", 1, 2, 8000, 6000, 0, 3, 7000},
        {"not quite famous enough", 1, 2, 8000, 5999, 0, 4, 8000},
        {"a human manager sees the world", 1, 2, 8000, 6000, 3, 4, 8000},
    };
    for (const CASE& c : cases) {
        person(5).club = c.viewer_club;
        person(5).nation = c.viewer_nation;
        club(c.viewer_club).reputation = c.viewer_club_reputation;
        player(0).home_reputation = c.home_reputation;
        t.human_slot_count = c.human_slots;
        EXPECT_EQ(get_reputation_scope(&person(0), &person(5)), c.scope) << c.name;
        // The viewpoint works the same scope out from what the scope reads of him.
        const CLUB* own = t.clubs.get(person(0).club);
        REPUTATION_VIEWPOINT viewpoint(&person(5));
        EXPECT_EQ(viewpoint.scope(person(0).nation, own != nullptr, person(0).club, own ? own->nation : no_link, true, c.home_reputation), c.scope)
            << c.name;
        if (c.home_reputation == 6000) {
            EXPECT_EQ(get_staff_reputation_for_viewer(&person(0), &person(5), 0), c.seen) << c.name;
            EXPECT_EQ(viewpoint.reputation_of(person(0), 0), c.seen) << c.name;
        }
        // A staff member (person 6, no player record) is seen by his non-player record, as the viewer's answer is.
        NON_PLAYER& staff_record = *t.non_players.get(person(6).non_player);
        staff_record.home_reputation = 1100;
        staff_record.current_reputation = 1200;
        staff_record.world_reputation = 1300;
        const std::int16_t staff_seen = viewpoint.reputation_of(person(6), 1);
        EXPECT_EQ(staff_seen, get_staff_reputation_for_viewer(&person(6), &person(5), 1)) << c.name;
        EXPECT_NE(staff_seen, 0) << c.name;  // he has no player record
    }
    REPUTATION_VIEWPOINT nobody(nullptr);
    EXPECT_EQ(nobody.reputation_of(person(0), 0), std::int16_t{player(0).world_reputation});
    EXPECT_EQ(get_reputation_scope(&person(0), nullptr), scope_world);
    EXPECT_EQ(reputation_for_scope(1, 101, 301, 0), 200);  // any other scope: half current plus half home
}

TEST_F(PEOPLE_ORDER_TEST, a_clubs_standing_counts_its_league_place)
{
    CLUB& side = club(0);  // division 0
    t.comps.records[0].reputation = 14;
    side.reputation = 5000;
    side.last_division = 0;
    competitions.teams[0] = 20;
    struct CASE {
        const char* name;
        int position;
        int games;
        std::int32_t last_division;
        int expected;
    };
    const CASE cases[] = {
        {"first after 25 games", 1, 25, 0, 7000},
        {"last after 25 games", 20, 25, 0, 5000},
        {"promoted, no games yet: factor 1.3", 1, 0, 1, 5040},
    };
    for (const CASE& c : cases) {
        COMP_TEAM_STATS line{};
        line.games = static_cast<std::uint8_t>(c.games);
        line.position = static_cast<std::uint8_t>(c.position);
        competitions.rows[{0, 0}] = line;
        side.last_division = c.last_division;
        EXPECT_EQ(get_club_reputation_for_person(&side, nullptr), c.expected) << c.name;
    }
    competitions.rows.clear();
    EXPECT_EQ(get_club_reputation_for_person(&side, nullptr), 0);  // no table row

    // A club as strong as its division: its own figure, moved by a contracted player's feelings.
    side.reputation = 7000;
    contracts.main[0] = database_test::stand_in_contract(0, 0, 0, 0);
    EXPECT_EQ(get_club_reputation_for_person(&side, &person(0)), 7500);  // club 0 is his favourite
    t.preferences.records[0].favourite_clubs[0] = no_link;
    t.preferences.records[0].disliked_clubs[0] = 0;
    EXPECT_EQ(get_club_reputation_for_person(&side, &person(0)), 6500);
    side.division = no_link;
    EXPECT_EQ(get_club_reputation_for_person(&side, &person(0)), 7000);
}

TEST_F(PEOPLE_ORDER_TEST, people_sort_by_birth_with_twins_by_name_and_by_reputation)
{
    std::strcpy(t.second_names.records[0].text, "Adams");
    std::strcpy(t.second_names.records[1].text, "Brown");
    std::strcpy(t.second_names.records[2].text, "Clark");
    // Person k carries second name (k + 1) % 3: person 0 Brown, 1 Clark, 2 Adams.
    person(0).date_of_birth = DATE::DATE_from_day_of_year(5, 1980);
    person(1).date_of_birth = DATE::DATE_from_day_of_year(5, 1980);
    person(2).date_of_birth = DATE::DATE_from_day_of_year(5, 1980);
    person(3).date_of_birth = DATE::DATE_from_day_of_year(300, 1979);
    STAFF* people[] = {&person(1), &person(0), &person(2), &person(3)};
    std::qsort(people, 4, sizeof people[0], compare_staff_by_birth_date);
    EXPECT_EQ(people[0], &person(3));
    EXPECT_EQ(people[1], &person(2));
    EXPECT_EQ(people[2], &person(0));
    EXPECT_EQ(people[3], &person(1));

    player(0).current_reputation = 10;
    player(1).current_reputation = 30;
    STAFF* by_reputation[] = {nullptr, &person(4), &person(0), &person(1)};
    std::qsort(by_reputation, 4, sizeof by_reputation[0], compare_staff_by_player_reputation);
    EXPECT_EQ(by_reputation[0], &person(1));
    EXPECT_EQ(by_reputation[1], &person(0));
    EXPECT_EQ(by_reputation[2], &person(4));  // no playing data counts 0
    EXPECT_EQ(by_reputation[3], nullptr);
}

TEST_F(PEOPLE_ORDER_TEST, tidying_the_comp_history_drops_unplayed_nations_and_recounts_the_nation_rows)
{
    t.nations.records[0].selection_flags = 1;
    t.nations.records[1].selection_flags = 0;
    t.nations.records[2].selection_flags = 1;
    struct ROW {
        std::int32_t comp;
        std::int16_t year;
    };
    const ROW rows[] = {{0, 1999}, {1, 2000}, {0, 2001}, {2, 1998}, {no_link, 2000}, {2, 2002}};
    t.comp_history.allocate(6, 6);
    t.nation_comp_history_count = 3;
    for (std::int32_t i = 0; i < 6; ++i) {
        CLUB_COMP_HISTORY& row = t.comp_history[i];
        row.id = i;
        row.comp = rows[i].comp;
        row.year = rows[i].year;
        row.winners = row.runners_up = row.third_place = row.hosts = no_link;
    }
    tidy_comp_history();
    ASSERT_EQ(t.comp_history.count, 4);
    EXPECT_EQ(t.nation_comp_history_count, 2);
    const ROW expected[] = {{0, 2001}, {0, 1999}, {2, 2002}, {2, 1998}};
    for (std::int32_t i = 0; i < 4; ++i) {
        const CLUB_COMP_HISTORY& row = t.comp_history[i];
        EXPECT_EQ(+row.id, i);
        EXPECT_EQ(+row.comp, expected[i].comp);
        EXPECT_EQ(+row.year, expected[i].year);
    }
    // A search key of year -1 matches any row of its competition.
    CLUB_COMP_HISTORY key{};
    key.comp = 2;
    key.year = -1;
    EXPECT_EQ(compare_comp_history_rows(&key, &t.comp_history.records[3]), 0);
    EXPECT_LT(compare_comp_history_rows(&t.comp_history.records[0], &key), 0);
}

}  // namespace
