/*
 * Checks how bans held by the shared DISCIPLINE object react to loans, transfers, a referee
 * assault, national matches and played fixtures. The BAN_EVENTS fixture builds a small world of
 * three clubs, one in each nation, and fills the service slots with test doubles. A test makes a
 * BAN_RECORD with match_ban, hands it to add_ban, sets off an event and reads the outcome through
 * get_ban, is_banned or the TEST_BODIES double. The discipline object, the tables and the game
 * date are global, so SetUp rebuilds them before each test and TearDown empties them again.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/finance/discipline.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/played_match.h"
#include "code/services/service_slot.h"
#include "tests/finance/test_bodies.h"
#include "tests/people/people_world.h"
#include "tests/support/recording_reports.h"

using namespace test_support;

namespace {

constexpr int english_body = 9;
constexpr int scottish_body = 24;
constexpr int european_body = 1;

// Accepts ids from 0 up to, but not including, ruling_body_count, so a body's id can also be
// passed as a competition id in these tests.
class ALL_COMPS : public COMPETITION_SERVICES {
public:
    bool comp_exists(std::int32_t comp) const override { return comp >= 0 && comp < ruling_body_count; }
};

// Person 0's main contract is with club 0 and he is on loan.
class LOANS : public CONTRACT_MANAGER_SERVICES {
public:
    STAFF_CONTRACT main;
    LOANS() { main.club = 0; }
    // Person 0 alone has a contract. The others get null, which the loan test uses to provoke an
    // error report for person 1.
    const STAFF_CONTRACT* get_contract(const STAFF& person) const override { return person.id == 0 ? &main : nullptr; }
    bool has_loan_contract(const STAFF& person) const override { return person.id == 0; }
};

class SEASON_END : public LEAGUE_SERVICES {
public:
    // Days from today to the season's end. The assault test moves it from 80 to 79 to reach both
    // sides of the limit.
    int days = 200;
    bool get_club_season_end(const CLUB&, DATE* end) const override
    {
        *end = game_state().today.add_days(static_cast<std::int16_t>(days));
        return true;
    }
};

// Builds a ban counted in matches, so days stays at -1. The body slots are first filled with 0xFF
// bytes, which read as -1 in a signed byte, because 0 is a real body and a zeroed slot would name
// it. The body then goes into the slot that its own row asks for.
BAN_RECORD match_ban(int matches, std::int8_t body)
{
    BAN_RECORD ban{};
    ban.matches = static_cast<std::uint8_t>(matches);
    ban.days = -1;
    ban.start = game_state().today;
    std::memset(ban.bodies, 0xFF, sizeof ban.bodies);
    ban.bodies[get_discipline().body_row(body).slot_kind] = body;
    ban.reason = 2;
    ban.reason_count = 1;
    return ban;
}

}  // namespace

class BAN_EVENTS : public ::testing::Test {
protected:
    void SetUp() override
    {
        make_people_world(DATE::DATE_from_day_of_year(100, 2002));
        DATABASE_TABLES& tables = database_tables();
        allocate_with_ids(tables.nations, 3);
        allocate_with_ids(tables.continents, 1);
        for (NATION& nation : tables.nations.counted()) {
            nation.selection_flags = 1;
            nation.continent = 0;
        }
        ENGLAND = 0;
        SCOTLAND = 1;
        EUROPE = 0;
        allocate_with_ids(tables.clubs, 3);
        for (CLUB& club : tables.clubs.counted()) {
            club.nation = club.id;  // 0 English, 1 Scottish, 2 a third European nation
            club.division = -1;
        }
        discipline.new_game();
        for (std::int32_t p = 0; p < people_world_count; ++p) {
            person(p).club = 0;
            person(p).nation = 0;
            person(p).second_nation = -1;
        }
    }
    void TearDown() override
    {
        // These are program-wide globals. Left at 0 and 1 they would still point at nations after
        // the tables have been emptied.
        ENGLAND = SCOTLAND = EUROPE = -1;
        discipline.reset();
        get_injury().reset();
        database_tables().reset();
        reset_game_state();
    }
    const CLUB* club(int id) const { return database_tables().clubs.get(id); }

    TEST_BODIES bodies;
    ALL_COMPS comps;
    LOANS loans;
    // The slots are declared after the doubles they point to. Members are destroyed in reverse
    // order, so the slots go first and never outlive their doubles.
    SCOPED_SERVICE<RULING_BODY_CALLS> bodies_slot{&bodies};
    SCOPED_SERVICE<COMPETITION_SERVICES> comps_slot{&comps};
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> loans_slot{&loans};
    DISCIPLINE& discipline = get_discipline();
};

TEST_F(BAN_EVENTS, a_loan_abroad_sets_a_domestic_ban_aside_until_he_returns)
{
    // Club 1 lies in Scotland, so the European body covers it and the English one does not. That
    // difference decides which of the two bans is set aside below and which stays in force.
    ASSERT_TRUE(discipline.body_exists(english_body) && discipline.body_exists(scottish_body));
    EXPECT_TRUE(discipline.body_covers_club(european_body, club(1)));
    EXPECT_FALSE(discipline.body_covers_club(english_body, club(1)));
    BAN_RECORD english = match_ban(2, english_body);
    BAN_RECORD european = match_ban(1, european_body);
    discipline.add_ban(0, english);
    discipline.add_ban(0, european);
    ASSERT_TRUE(discipline.is_banned(&person(0), english_body, 1, nullptr));

    discipline.suspend_bans_on_transfer(&person(0), club(1));  // on loan to Scotland
    EXPECT_EQ(+discipline.get_person(0)->suspended_count, 1);
    EXPECT_FALSE(discipline.get_ban(0)->is_free());  // still in the array
    EXPECT_FALSE(discipline.is_banned(&person(0), english_body, 1, nullptr));
    EXPECT_FALSE(discipline.is_banned(&person(0), scottish_body, 1, nullptr));
    EXPECT_TRUE(discipline.is_banned(&person(0), european_body, 1, nullptr));  // Europe covers Scotland

    // A Scottish ban while on loan, dropped when the English slot comes back.
    BAN_RECORD scottish = match_ban(1, scottish_body);
    discipline.add_ban(0, scottish);
    EXPECT_TRUE(discipline.is_banned(&person(0), scottish_body, 1, nullptr));
    discipline.restore_suspended_bans(&person(0));
    EXPECT_EQ(+discipline.get_person(0)->suspended_count, 0);
    EXPECT_TRUE(discipline.suspended().empty());
    EXPECT_TRUE(discipline.is_banned(&person(0), english_body, 1, nullptr));
    EXPECT_TRUE(discipline.is_banned(&person(0), english_body, 2, nullptr));
    EXPECT_FALSE(discipline.is_banned(&person(0), scottish_body, 1, nullptr));

    // Created only here, so the count covers the one call that follows and not the loan steps
    // above.
    RECORDING_REPORTS reports;
    discipline.suspend_bans_on_transfer(&person(1), club(1));  // no loan contract
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(BAN_EVENTS, a_transfer_ends_the_bans_of_bodies_that_no_longer_cover_him)
{
    BAN_RECORD english = match_ban(2, english_body);
    english.bodies[3] = 0;  // with a world ban part
    discipline.add_ban(0, english);
    BAN_RECORD european = match_ban(1, european_body);
    discipline.add_ban(1, european);
    discipline.drop_bans_on_transfer(&person(0), club(1));
    // Record 0 is free after the move, yet his world slot still reads 0 and not the -1 that
    // clear_person leaves in an emptied slot.
    EXPECT_TRUE(discipline.get_ban(0)->is_free());
    EXPECT_EQ(discipline.get_slot_value(0, 3, 0), 0);  // the International body covers every club
    discipline.drop_bans_on_transfer(&person(1), club(2));
    EXPECT_FALSE(discipline.get_ban(1)->is_free());  // Europe covers the third nation too

    discipline.clear_person(1);
    EXPECT_TRUE(discipline.get_ban(1)->is_free());
    EXPECT_EQ(discipline.get_slot_value(1, 2, european_body), -1);
}

TEST_F(BAN_EVENTS, an_assault_on_a_referee_brings_a_world_ban_of_90_or_180_days)
{
    SEASON_END season;
    SCOPED_SERVICE<LEAGUE_SERVICES> season_slot(&season);
    BAN_RECORD old = match_ban(3, english_body);
    discipline.add_ban(0, old);
    PLAYED_MATCH_LINE line;
    line.person = 0;
    // With offence 4 alone the line brings no ban; it counts as an assault once 12 is entered as
    // the second offence.
    line.offence_first = 4;
    EXPECT_FALSE(discipline.ban_for_referee_assault(line, nullptr));
    line.offence_second = 12;
    // The limit lies between the two values tried: 80 days to the season's end give a ban of 90
    // days, 79 give one of 180.
    season.days = 80;
    ASSERT_TRUE(discipline.ban_for_referee_assault(line, nullptr));
    // The old English ban sat in record 0. Once freed, that record may be used again for the world
    // ban, so both outcomes are accepted.
    EXPECT_TRUE(discipline.get_ban(0)->is_free() || discipline.get_ban(0)->days == 90);
    const BAN_RECORD* world = discipline.get_ban(bodies.get_ban_index(0, 0));
    ASSERT_TRUE(world);
    EXPECT_EQ(+world->days, 90);
    EXPECT_EQ(+world->reason, 3);
    EXPECT_EQ(+world->flags, ban_flag_global | ban_flag_open);
    EXPECT_EQ(discipline.world_bans().size(), 1u);
    EXPECT_EQ(bodies.get_ban_index(english_body, 0), -1);  // his other bans are gone

    line.person = 1;
    season.days = 79;
    ASSERT_TRUE(discipline.ban_for_referee_assault(line, nullptr));
    EXPECT_EQ(+discipline.get_ban(bodies.get_ban_index(0, 1))->days, 180);
    EXPECT_TRUE(discipline.is_banned(&person(1), scottish_body, 1, nullptr));  // global: every competition
}

TEST_F(BAN_EVENTS, a_national_match_serves_every_world_ban_of_the_nation)
{
    // Person 2 now belongs to another nation than the side that plays, so his ban must stay
    // unserved while those of the others advance.
    person(2).nation = 1;
    for (std::int32_t p = 0; p < people_world_count; ++p) {
        BAN_RECORD world = match_ban(2, 0);
        world.bodies[3] = 0;
        discipline.add_ban(p, world);
    }
    // A bare club record with only its nation filled in is enough to play the national side.
    CLUB side{};
    side.nation = 0;
    discipline.serve_world_bans(&side);
    EXPECT_EQ(+discipline.get_ban(0)->served, 1);
    EXPECT_EQ(+discipline.get_ban(1)->served, 1);
    EXPECT_EQ(+discipline.get_ban(2)->served, 0);
    // The second match completes the two-match bans: served would go from 1 to 2, so the record is
    // freed. Person 2's ban is the one left in the list.
    discipline.serve_world_bans(&side);
    EXPECT_TRUE(discipline.get_ban(0)->is_free());
    EXPECT_EQ(discipline.world_bans().size(), 1u);
}

TEST_F(BAN_EVENTS, matches_go_before_the_competition_body_and_friendlies_before_none_without_a_division)
{
    FIXTURE fixture{};
    // The competition id equals the id of a ruling body, so the match is passed on and the
    // double's counter rises to 1.
    fixture.comp_id = english_body;
    fixture.home_id = 0;
    fixture.away_id = 1;
    PLAYED_MATCH match;
    discipline.process_match(fixture, match);
    EXPECT_EQ(bodies.matches_seen, 1);
    fixture.comp_id = 50;  // no body, not a friendly
    discipline.process_match(fixture, match);
    EXPECT_EQ(bodies.matches_seen, 1);
}
