// The discipline manager with the game's ruling bodies joined through their two interfaces: a sending-off
// before the European body becomes a ban that keeps the player out and is served by his club's next match;
// the bodies' records go through discipline.dat; an assault on a referee becomes a world ban; a season end
// releases the records without bans.
#include <gtest/gtest.h>

#include <memory>

#include "base/blob_list.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/ruling_body/ruling_body.h"
#include "code/comp/ruling_body/ruling_body_table.h"
#include "code/finance/discipline.h"
#include "code/finance/discipline_link.h"
#include "code/services/competitions.h"
#include "code/services/played_match.h"
#include "code/services/service_slot.h"
#include "tests/people/people_world.h"
#include "tests/support/recording_reports.h"

using namespace test_support;

namespace {

constexpr int europe = 1;
constexpr int continental_slot = 2;

// A competition whose only part here is its ruling body.
class BARE_COMP : public COMP {
public:
    int has_team(const CLUB*) override { return 0; }
    int predict_team_outcome(const CLUB*) override { return 0; }
};

class ONE_COMP : public COMPETITION_SERVICES {
public:
    bool comp_exists(std::int32_t comp) const override { return comp == 0; }
};

class RULING_BODY_JOIN : public ::testing::Test {
protected:
    void SetUp() override
    {
        make_people_world(DATE::DATE_from_dmy(10, 9, 2001));
        DATABASE_TABLES& t = database_tables();
        // Persons 0 and 1 play for club 0, person 2 for club 1.
        for (std::int32_t p = 0; p < people_world_count; ++p) person(p).club = p < 2 ? 0 : 1;
        t.clubs.records[0].squad[0] = 0;
        t.clubs.records[0].squad[1] = 1;
        t.clubs.records[1].squad[0] = 2;
        comp.ruling_body = europe;
        reset_comp_objects(1);
        set_comp_object(0, &comp);
        discipline.new_game();
    }
    void TearDown() override
    {
        discipline.reset();
        reset_comp_objects();
        get_injury().reset();
        database_tables().reset();
        reset_game_state();
    }

    static FIXTURE fixture_today()
    {
        const DATE today = game_state().today;
        FIXTURE f = make_fixture(0, 0, 1, static_cast<std::uint16_t>(today.day), today.year);
        f.home_level = f.away_level = 1;
        return f;
    }
    // A match of the two clubs in which the given persons of club 0 start, the first with the given card line.
    static PLAYED_MATCH match_with(std::initializer_list<std::int32_t> starters, std::uint8_t red, std::uint8_t code)
    {
        PLAYED_MATCH match;
        match.fixture_comp = 0;
        match.home = 0;
        match.away = 1;
        int row = 0;
        for (const std::int32_t p : starters) match.lines[0][row++].person = p;
        match.lines[0][0].red_cards = red;
        match.lines[0][0].offence_first = code;
        match.lines[0][0].offence_second = 255;
        match.lines[1][0].person = 2;
        return match;
    }
    static void next_day() { game_state().today = game_state().today.add_days(1); }
    bool banned(std::int32_t p) { return discipline.is_banned(&person(p), 0, 1, nullptr); }

    RECORDING_REPORTS reports;
    BARE_COMP comp;
    ONE_COMP comps;
    DISCIPLINE& discipline = get_discipline();
    RULING_BODY_TABLE& table = get_ruling_body_table();
    DISCIPLINE_LINK link;
    SCOPED_SERVICE<RULING_BODY_CALLS> calls_slot{&table};
    SCOPED_SERVICE<RULING_BODY_SERVICES> seasons_slot{&table};
    SCOPED_SERVICE<DISCIPLINE_CALLS> link_slot{&link};
    SCOPED_SERVICE<COMPETITION_SERVICES> comps_slot{&comps};
};

TEST_F(RULING_BODY_JOIN, a_sending_off_is_banned_and_served_by_the_next_match)
{
    ASSERT_NE(table.body(europe), nullptr);
    EXPECT_EQ(table.get_comp_body(0), europe);
    discipline.process_match(fixture_today(), match_with({0, 1}, 1, 1));
    ASSERT_EQ(discipline.ban_count(), 1);
    EXPECT_EQ(table.get_ban_index(europe, 0), 0);
    EXPECT_EQ(discipline.get_slot_value(0, continental_slot, europe), 0);  // his record is the body's first
    EXPECT_EQ(table.get_ban_index(europe, 1), -1);                          // booked nobody else

    next_day();
    EXPECT_TRUE(banned(0));
    EXPECT_FALSE(banned(1));
    // He sits out the next match: his club's squad serves it, and his one-match ban ends into his history.
    discipline.process_match(fixture_today(), match_with({1}, 0, 255));
    EXPECT_FALSE(banned(0));
    EXPECT_TRUE(discipline.get_ban(0)->is_free());
    EXPECT_EQ(table.get_ban_index(europe, 0), -1);
    EXPECT_NE(discipline.get_ban_history(0), nullptr);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(RULING_BODY_JOIN, the_bodies_records_go_through_discipline_dat_unchanged)
{
    discipline.process_match(fixture_today(), match_with({0, 1}, 1, 1));
    const std::vector<std::uint8_t> saved = discipline.write_discipline_dat();
    ASSERT_EQ(table.body(europe)->count(), 1);

    discipline.reset();
    EXPECT_EQ(table.body(europe), nullptr);
    ASSERT_TRUE(discipline.read_discipline_dat(saved, 254023));
    ASSERT_NE(table.body(europe), nullptr);
    EXPECT_EQ(table.body(europe)->count(), 1);
    EXPECT_EQ(table.get_ban_index(europe, 0), 0);
    EXPECT_EQ(discipline.write_discipline_dat(), saved);
    next_day();
    EXPECT_TRUE(banned(0));
}

TEST_F(RULING_BODY_JOIN, an_assault_on_a_referee_is_a_world_ban_and_its_cards_are_not_judged)
{
    discipline.process_match(fixture_today(), match_with({0, 1}, 1, 12));
    ASSERT_EQ(discipline.ban_count(), 1);
    const BAN_RECORD ban = *discipline.get_ban(0);
    EXPECT_TRUE(ban.is_time_ban());
    EXPECT_EQ(+ban.days, 90);
    EXPECT_EQ(ban.bodies[3], 0);
    EXPECT_NE(ban.flags & ban_flag_global, 0);
    EXPECT_EQ(discipline.world_bans().size(), 1u);
    EXPECT_EQ(table.get_ban_index(europe, 0), -1);  // the European body judged nothing
    EXPECT_TRUE(banned(0));                          // the International body keeps him out everywhere
}

TEST_F(RULING_BODY_JOIN, a_season_end_keeps_only_the_records_with_bans)
{
    // Person 0 is sent off (a ban), person 1 is only booked (a record without a ban).
    PLAYED_MATCH match = match_with({0, 1}, 1, 1);
    match.lines[0][1].yellow_cards = 1;
    discipline.process_match(fixture_today(), match);
    ASSERT_EQ(table.body(europe)->count(), 2);
    discipline.new_season(0);
    EXPECT_EQ(table.body(europe)->count(), 1);
    EXPECT_EQ(table.get_ban_index(europe, 0), 0);
    EXPECT_EQ(discipline.get_slot_value(1, continental_slot, europe), -1);
}

TEST_F(RULING_BODY_JOIN, a_body_releases_only_the_slot_it_holds)
{
    link.set_slot_value(0, continental_slot, europe, 4);
    EXPECT_EQ(link.get_slot_value(0, continental_slot, europe), 4);
    link.set_slot_value(0, continental_slot, 2, -1);  // the South American body holds no record of his
    EXPECT_EQ(link.get_slot_value(0, continental_slot, europe), 4);
    link.set_slot_value(0, continental_slot, europe, -1);
    EXPECT_EQ(discipline.get_person(0)->slots[continental_slot].body, -1);
}

}  // namespace
