#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "base/blob_list.h"
#include "base/comp_text.h"
#include "code/comp/league_table_row.h"
#include "code/comp/reserves.h"
#include "code/database/names/index_globals.h"
#include "code/database/names/names_seam.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/calendar_calls.h"
#include "code/services/managers.h"
#include "tests/comp/calendar_world.h"
#include "tests/support/test_comp.h"

namespace {

using calendar_test::CALENDAR_WORLD;

constexpr std::int32_t reserve_id = 10, reserves_b_id = 11, under_21_id = 12, friendly_id = 13;

// A league whose table lists its clubs, so that it counts as a club league.
class RESERVES_TABLE : public test_support::TEST_COMP {
public:
    RESERVES_TABLE(std::int32_t comp_id, std::vector<std::int32_t> clubs) : TEST_COMP(comp_id, 2001, clubs)
    {
        for (std::int32_t c : clubs) {
            LEAGUE_TABLE_ROW row{};
            row.team = c;
            rows.push_back(row);
        }
    }
    std::span<const LEAGUE_TABLE_ROW> table_rows() const override { return rows; }
    std::vector<LEAGUE_TABLE_ROW> rows;
};

class RESERVES_FRIENDLIES : public FRIENDLY_CALLS {
public:
    bool is_friendly(std::int32_t comp_id) const override { return comp_id == friendly_id; }
};

// Club 1 is run by a human.
class CLUB_1_HUMAN : public MANAGER_SERVICES {
public:
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override { return club.id == 1; }
};

// The calendar world with the reserve competitions at spare competition ids 10-12, the English top division
// (clubs 0-3) as a club league, and no club with a second ground.
class RESERVE_MATCHES : public CALENDAR_WORLD {
protected:
    void SetUp() override
    {
        // Nothing that an earlier test left installed answers for the players or the clubs here.
        reset_services();
        reset_names_seam();
        CALENDAR_WORLD::SetUp();
        install_service<FRIENDLY_CALLS>(&friendlies);
        RESERVE = reserve_id;
        _B__INTERNATIONAL = reserves_b_id;
        UNDER_21_INTERNATIONAL = under_21_id;
        DATABASE_TABLES& t = database_tables();
        for (std::int32_t c = 0; c < t.clubs.count; ++c) {
            club(c).second_stadium = no_link;
            club(c).reputation = 5000;
        }
        for (std::int32_t n = 0; n < t.nations.count; ++n) t.nations.records[static_cast<std::size_t>(n)].player_count = 500;
        set_comp_object(0, &league);
        create_reserves()->create_sub_comps();
    }
    void TearDown() override
    {
        destroy_news();
        destroy_reserves();
        CALENDAR_WORLD::TearDown();
    }
    static CLUB& club(std::int32_t id) { return database_tables().clubs.records[static_cast<std::size_t>(id)]; }
    static DATE dmy(int d, int m, int y, int weekday = -1)
    {
        return DATE::DATE_from_dmy(static_cast<std::int16_t>(d), static_cast<std::int8_t>(m), static_cast<std::uint16_t>(y),
                                   static_cast<std::int16_t>(weekday));
    }
    // The fixtures of a competition in which the club plays during the year.
    static std::vector<FIXTURE> fixtures_of(std::int32_t club_id, std::int32_t comp_id, int year)
    {
        BLOB_LIST list;
        // National sides' matches are filed under their competition, clubs' under the club.
        const bool national = club_id >= test_support::world_club_count;
        fixture_manager->get_fixtures(0, year, 365, year, national ? -1 : club_id, &list, comp_id);
        std::vector<FIXTURE> out;
        for (BLOB_NODE* node = list.head; node; node = node->next) {
            const FIXTURE f = *static_cast<const FIXTURE*>(node->item());
            if (f.home_id == club_id || f.away_id == club_id) out.push_back(f);
        }
        return out;
    }

    // The senior match as the calendar stores it.
    static FIXTURE stored_senior(int year)
    {
        const std::vector<FIXTURE> found = fixtures_of(24, friendly_id, year);
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? FIXTURE{} : found[0];
    }

    RESERVES_TABLE league{0, {0, 1, 2, 3}};
    RESERVES_FRIENDLIES friendlies;
};

TEST_F(RESERVE_MATCHES, the_objects_are_found_under_their_ids)
{
    RESERVES* reserves = get_reserves();
    EXPECT_EQ(get_comp_object(reserve_id), reserves);
    ASSERT_NE(reserves->b_comp, nullptr);
    EXPECT_EQ(get_comp_object(reserves_b_id), reserves->b_comp.get());
    EXPECT_EQ(get_comp_object(under_21_id), reserves->under_21_comp.get());
    const DATABASE_TABLES& t = database_tables();
    for (std::int32_t id : {reserve_id, reserves_b_id, under_21_id}) EXPECT_EQ(is_reserve_comp(t.comps.get(id)), 1) << id;
    EXPECT_EQ(is_reserve_comp(t.comps.get(0)), 0);
    EXPECT_EQ(is_reserve_comp(nullptr), 0);
    destroy_reserves();
    EXPECT_EQ(get_comp_object(reserve_id), nullptr);
    EXPECT_EQ(get_comp_object(reserves_b_id), nullptr);
}

TEST_F(RESERVE_MATCHES, a_league_weekend_gives_reserve_matches_two_days_away_with_homes_exchanged)
{
    struct CASE {
        const char* name;
        DATE first_team;
        std::int32_t french;  // the nation taken as France
        bool ground_taken;
        bool arranged;
        DATE expected;
    };
    const DATE saturday = dmy(8, 11, 2001, 5);
    const DATE friday = saturday.subtract_days(1);
    const DATE boxing_day = dmy(26, 11, 2001);
    const CASE cases[] = {
        {"saturday to thursday", saturday, -1, false, true, saturday.subtract_days(2)},
        {"friday to sunday", friday, -1, false, true, friday.add_days(2)},
        {"26 December", boxing_day, -1, false, false, boxing_day},
        {"French clubs", saturday, 0, false, false, saturday},
        {"no free ground", saturday, -1, true, false, saturday},
    };
    for (const CASE& c : cases) {
        reset_fixture_calendar();
        create_fixture_manager(2001);
        FRANCE = c.french;
        FIXTURE first = make_fixture(0, 0, 1, c.first_team.day, c.first_team.year);
        first.stadium_id = 0;
        ASSERT_EQ(fixture_manager->insert_fixture(first), 1) << c.name;
        if (c.ground_taken) {
            const DATE reserve_day = c.first_team.subtract_days(2);
            FIXTURE other = make_fixture(1, 4, 5, reserve_day.day, reserve_day.year);
            other.stadium_id = 1;  // club 1's ground, where the reserve match would be
            ASSERT_EQ(fixture_manager->insert_fixture(other), 1);
        }
        get_reserves()->arrange_reserve_fixtures(c.first_team);
        const std::vector<FIXTURE> found = fixtures_of(1, reserve_id, 2001);
        if (!c.arranged) {
            EXPECT_TRUE(found.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << c.name;
        const FIXTURE& r = found[0];
        EXPECT_EQ(+r.home_id, 1) << c.name;
        EXPECT_EQ(+r.away_id, 0) << c.name;
        EXPECT_EQ(+r.day, +c.expected.day) << c.name;
        EXPECT_EQ(+r.stadium_id, 1) << c.name;
        EXPECT_EQ(+r.kind, 1) << c.name;
        EXPECT_EQ(+r.home_level, 0) << c.name;
        EXPECT_EQ(+r.away_level, 0) << c.name;
        EXPECT_EQ(+r.stage_index, -1) << c.name;
    }
    FRANCE = -1;
}

TEST_F(RESERVE_MATCHES, a_short_squad_plays_while_it_has_room_to_fill_the_side)
{
    // Club 0: 30 of its own players, 9 of them available; then a number of empty places; the rest of the 50
    // places hold players registered elsewhere.
    DATABASE_TABLES& t = database_tables();
    test_support::allocate_with_ids(t.staff, 100);
    for (std::int32_t p = 0; p < 100; ++p) {
        STAFF& person = t.staff.records[static_cast<std::size_t>(p)];
        person.club = p < 30 ? 0 : 2;
        person.flag_bits = p < 9 || p >= 30 ? 0 : 1;
        person.player = no_link;
    }
    const FIXTURE f = make_fixture(0, 0, 1, dmy(8, 11, 2001).day, 2001);
    for (const auto& c : {std::pair{6, 1}, std::pair{5, 1}, std::pair{4, 0}}) {
        const int empty = c.first;
        for (int place = 0; place < 50; ++place)
            club(0).squad[place] = place < 30 ? place : place < 30 + empty ? no_link : 30 + place;
        EXPECT_EQ(get_reserves()->can_play_reserve_match(f, false), c.second) << empty << " empty places";
    }
    // Round and play-off matches are not mirrored when arranging.
    FIXTURE round = f;
    round.round_code = 10;
    EXPECT_EQ(get_reserves()->can_play_reserve_match(round, true), 0);
}

TEST_F(RESERVE_MATCHES, a_senior_international_gets_a_b_match_in_even_years_and_an_under_21_match_in_odd_years)
{
    club(24).second_stadium = 5;  // England's side plays its 'B' matches at ground 5
    club(27).second_stadium = 6;  // and its Under 21 side at ground 6
    struct CASE {
        const char* name;
        DATE date;
        std::int32_t comp;        // competition of the twin, -1 none
        std::int32_t home, away;  // its teams
        std::uint8_t mark;        // the flag both matches carry
    };
    const CASE cases[] = {
        {"even year", dmy(10, 5, 2002), reserves_b_id, 24, 25, fixture_b_international},
        {"odd year", dmy(10, 5, 2003), under_21_id, 27, 28, fixture_under_21},
        {"even year, after 20 June", dmy(25, 5, 2006), under_21_id, 27, 28, fixture_under_21},
        {"leap-year window, after 20 June", dmy(10, 7, 2004), -1, 0, 0, 0},
        {"leap-year window, before", dmy(10, 5, 2012), reserves_b_id, 24, 25, fixture_b_international},
        {"leap year, early", dmy(20, 1, 2008), reserves_b_id, 24, 25, fixture_b_international},
    };
    for (const CASE& c : cases) {
        reset_fixture_calendar();
        create_fixture_manager(c.date.year);
        FIXTURE senior = make_fixture(friendly_id, 24, 25, c.date.day, c.date.year, 9);
        senior.stadium_id = 7;
        senior.fixture_flags = fixture_companion_clear;
        ASSERT_EQ(fixture_manager->insert_fixture(senior), 1) << c.name;
        get_reserves()->add_international_twin(senior);
        EXPECT_EQ(stored_senior(c.date.year).fixture_flags & (fixture_b_international | fixture_under_21), c.mark) << c.name;
        const std::vector<FIXTURE> b = fixtures_of(24, reserves_b_id, c.date.year);
        const std::vector<FIXTURE> u21 = fixtures_of(27, under_21_id, c.date.year);
        EXPECT_EQ(b.size(), c.comp == reserves_b_id ? 1u : 0u) << c.name;
        EXPECT_EQ(u21.size(), c.comp == under_21_id ? 1u : 0u) << c.name;
        const std::vector<FIXTURE>& twins = c.comp == reserves_b_id ? b : u21;
        if (c.comp < 0 || twins.empty()) continue;
        const FIXTURE& t = twins[0];
        EXPECT_EQ(+t.day, +c.date.subtract_days(1).day) << c.name;
        EXPECT_EQ(+t.home_id, c.home) << c.name;
        EXPECT_EQ(+t.away_id, c.away) << c.name;
        EXPECT_EQ(+t.kind, 9) << c.name;
        EXPECT_EQ(+t.stadium_id, c.comp == reserves_b_id ? 5 : 6) << c.name;
        EXPECT_EQ(t.fixture_flags & (fixture_b_international | fixture_under_21 | fixture_companion_clear), c.mark) << c.name;
    }
}

// The fault: a friendly arranged for an international date got its Under 21 match, then a qualifying match of
// the same two nations on that date got a second one, and both youth sides played twice on one evening.
TEST_F(RESERVE_MATCHES, an_under_21_side_with_a_match_on_the_day_gets_no_second_twin)
{
    club(27).second_stadium = 6;
    club(28).second_stadium = 7;
    const DATE date = dmy(10, 5, 2003);
    FIXTURE friendly = make_fixture(friendly_id, 24, 25, date.day, 2003, 9);
    friendly.fixture_flags = fixture_companion_clear;
    ASSERT_EQ(fixture_manager->insert_fixture(friendly), 1);
    get_reserves()->add_international_twin(friendly);
    ASSERT_EQ(fixtures_of(27, under_21_id, 2003).size(), 1u);
    // The other nation's home match on the same date (its own ground, a competition of its own).
    FIXTURE qualifier = make_fixture(friendly_id, 25, 24, date.day, 2003, 9);
    qualifier.part_of_day = 1;
    get_reserves()->add_international_twin(qualifier);
    EXPECT_EQ(fixtures_of(27, under_21_id, 2003).size(), 1u);
    EXPECT_EQ(fixtures_of(28, under_21_id, 2003).size(), 1u);
}

// The fault: an under-21 side without players played its internationals all the same, each stopping at 0-0 in
// its first minute for want of a player.
TEST_F(RESERVE_MATCHES, an_under_21_international_of_a_side_without_players_is_not_played)
{
    DATABASE_TABLES& t = database_tables();
    test_support::allocate_with_ids(t.staff, 2);
    test_support::allocate_with_ids(t.players, 2);
    for (std::int32_t id = 0; id < 2; ++id) t.staff[id].player = id;
    const DATE date = dmy(10, 5, 2001);
    game_state().today = date;
    game_state().time_of_day = 1;
    for (const bool players : {false, true}) {
        club(27).squad[0] = players ? 0 : no_link;
        club(28).squad[0] = players ? 1 : no_link;
        reset_fixture_calendar();
        create_fixture_manager(2001);
        FIXTURE match = make_fixture(under_21_id, 27, 28, date.day, 2001, 9);
        match.part_of_day = 1;
        ASSERT_EQ(fixture_manager->insert_fixture(match), 1);
        get_reserves()->remove_unplayable_fixtures();
        EXPECT_EQ(fixtures_of(27, under_21_id, 2001).size(), players ? 1u : 0u) << (players ? "with players" : "without");
    }
}

TEST_F(RESERVE_MATCHES, an_international_twin_without_a_ground_leaves_no_mark_on_the_senior_match)
{
    // No second ground and no stadium manager to choose one: no Under 21 match, and the senior match stored
    // in the calendar keeps no mark either.
    FIXTURE senior = make_fixture(friendly_id, 24, 25, dmy(10, 5, 2001).day, 2001, 9);
    senior.fixture_flags = fixture_b_international | fixture_under_21;
    ASSERT_EQ(fixture_manager->insert_fixture(senior), 1);
    get_reserves()->add_international_twin(senior);
    EXPECT_TRUE(fixtures_of(27, under_21_id, 2001).empty());
    EXPECT_EQ(stored_senior(2001).fixture_flags & (fixture_b_international | fixture_under_21), 0);
    // Sides below a reputation of 2500 get no companion at all.
    club(24).reputation = 2499;
    club(27).second_stadium = 6;
    get_reserves()->add_international_twin(senior);
    EXPECT_TRUE(fixtures_of(27, under_21_id, 2001).empty());
}

TEST_F(RESERVE_MATCHES, a_reserve_result_is_news_for_the_human_club_only)
{
    CLUB_1_HUMAN humans;
    SCOPED_SERVICE<MANAGER_SERVICES> s2{&humans};
    test_support::make_human_manager(0, 1);
    create_news(nullptr);
    const struct {
        std::uint8_t home_goals, away_goals;
        std::int32_t stadium;
        const char* headline_end;
        const char* body_part;
    } cases[] = {
        {2, 1, 1, " win", " 2-1 at "},
        {1, 1, -1, " draw", "have drawn 1-1 with "},
        {0, 3, 1, " lose", "have lost 3-0 to "},
    };
    for (const auto& c : cases) {
        create_news(nullptr);
        FIXTURE f = make_fixture(reserve_id, 1, 0, dmy(6, 11, 2001).day, 2001, 1);
        f.home_level = f.away_level = 0;
        f.home_goals = c.home_goals;
        f.away_goals = c.away_goals;
        f.stadium_id = c.stadium;
        ASSERT_EQ(get_reserves()->process_fixture(f, nullptr), 1);
        const std::vector<NEWS_ITEM> items = get_news()->get_items(&database_tables().staff.records[24], 0);
        ASSERT_EQ(items.size(), 1u) << c.headline_end;  // club 0's computer manager hears nothing
        EXPECT_EQ(+items[0].type_id, news_reserve_result);
        EXPECT_EQ(items[0].get_field(11), 1);
        EXPECT_EQ(items[0].get_field(13), c.stadium);
        COMP_TEXT headline, body;
        ASSERT_EQ(RESERVES::compose_reserve_match_text(items[0], 0, headline), 1);
        ASSERT_EQ(RESERVES::compose_reserve_match_text(items[0], 1, body), 1);
        const std::string h = headline.text(), b = body.text();
        EXPECT_EQ(h.substr(h.size() - std::strlen(c.headline_end)), c.headline_end) << h;
        EXPECT_NE(b.find(c.body_part), std::string::npos) << b;
        EXPECT_EQ(b.find(" at ") != std::string::npos, c.stadium >= 0) << b;
    }
    // A national side's match is nobody's reserve news.
    create_news(nullptr);
    FIXTURE national = make_fixture(reserve_id, 24, 1, dmy(6, 11, 2001).day, 2001, 1);
    national.home_level = national.away_level = 0;
    get_reserves()->process_fixture(national, nullptr);
    EXPECT_EQ(get_news()->last_item_id(), 0);
}

}  // namespace
