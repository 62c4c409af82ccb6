#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/database/records/club_squad.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/table_kinds.h"
#include "code/people/injury.h"
#include "code/people/virtual_staff.h"
#include "code/services/discipline.h"
#include "code/services/service_slot.h"
#include "tests/support/record_tables.h"
#include "tests/support/recording_reports.h"

using namespace test_support;

namespace {

constexpr std::int32_t real_people = 40;

// Clubs 0 and 1 of nation 0 (reputation 6000, in no league), club 0 with 12 players, club 1 with 3. Every
// real player is a striker of CA 100; player 0 is a keeper, player 1 a left defender.
class VIRTUAL_STAFF_TEST : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_game_state();
        game_state().today = DATE::DATE_from_dmy(15, 9, 2001);
        DATABASE_TABLES& t = database_tables();
        t.reset();
        allocate_with_ids(t.staff, real_people, virtual_person_count);
        allocate_with_ids(t.players, real_people, virtual_person_count);
        allocate_with_ids(t.clubs, 5);  // clubs 3 and 4 are the nation's two national sides
        allocate_with_ids(t.nations, 1);
        allocate_with_ids(t.first_names, 3);
        allocate_with_ids(t.second_names, 3);
        for (PERSON_NAME& n : t.first_names.counted()) n.nation_id = 0;
        for (PERSON_NAME& n : t.second_names.counted()) n.nation_id = 0;
        for (CLUB& c : t.clubs.counted()) {
            c.nation = 0;
            c.division = -1;
            c.reputation = 6000;
            c.manager = -1;
            for (std::size_t at = 0; at < sizeof(c.squad) / sizeof(c.squad[0]); ++at) c.squad[at] = -1;
        }
        for (std::int32_t p = 0; p < real_people; ++p) {
            STAFF& s = t.staff[p];
            s.player = p;
            s.club = p < 12 ? 0 : p < 15 ? 1 : -1;
            s.national_side = -1;
            if (s.club >= 0) t.clubs[+s.club].squad[p < 12 ? p : p - 12] = p;
            PLAYER& pl = t.players[p];
            pl.current_ability = 100;
            pl.striker_rating = 20;
        }
        t.players[0].striker_rating = 1;
        t.players[0].goalkeeper_rating = 20;
        t.players[1].striker_rating = 1;
        t.players[1].defender_rating = 20;
        t.players[1].left_side_rating = 20;
        game_state().staff_runtime.assign(real_people, STAFF_RUNTIME_RECORD{});
        get_injury().new_game();
        fillers.reset();
    }

    static std::vector<std::int32_t> squad(std::int32_t club)
    {
        const CLUB& c = database_tables().clubs[club];
        std::vector<std::int32_t> ids;
        for (int at = 0; at < squad_places; ++at) ids.push_back(+c.squad[at]);
        return ids;
    }
    static int generated(std::int32_t club)
    {
        int n = 0;
        for (const std::int32_t id : squad(club)) n += id >= real_people;
        return n;
    }
    static FIXTURE fixture(std::int32_t home, std::int32_t away)
    {
        FIXTURE f{};
        f.comp_id = -1;
        f.home_id = home;
        f.away_id = away;
        return f;
    }

    VIRTUAL_STAFF& fillers = get_virtual_staff();
};

TEST_F(VIRTUAL_STAFF_TEST, GroupsAndIdBlocks)
{
    EXPECT_EQ(VIRTUAL_STAFF::get_position_group(database_tables().staff[0]), 0);
    EXPECT_EQ(VIRTUAL_STAFF::get_position_group(database_tables().staff[1]), 1);
    EXPECT_EQ(VIRTUAL_STAFF::get_position_group(database_tables().staff[2]), 7);
    struct CASE {
        int slot;
        bool viewing, home;
        int first;
    };
    const CASE cases[] = {{3, false, true, 150}, {3, false, false, 175}, {-2, false, true, 800}, {-3, false, false, 875},
                          {16, true, true, 1300}, {0, true, true, 900}, {-4, false, true, -1}};
    for (const CASE& c : cases) EXPECT_EQ(VIRTUAL_STAFF::get_id_range(c.slot, c.viewing, c.home), c.first) << c.slot;
    RECORDING_REPORTS reports;
    EXPECT_EQ(VIRTUAL_STAFF::get_id_range(-1, true, true), -1);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(VIRTUAL_STAFF_TEST, FixtureFillsShortSidesOnceAndEmptiesThemAfter)
{
    const FIXTURE f = fixture(0, 1);
    fillers.add_fixture_staff(f, -2, false);
    const std::vector<std::int32_t> first = squad(1);
    EXPECT_GT(generated(0), 0);
    EXPECT_GE(VIRTUAL_STAFF::squad_places_taken(database_tables().clubs[1]), 15);
    // Every filler stands in the block of a match played at once and is at least 16.
    for (const std::int32_t id : first) {
        if (id < real_people) continue;
        const std::int32_t offset = id - real_people;
        EXPECT_TRUE((offset >= 800 && offset < 850)) << id;
        const STAFF& s = database_tables().staff[id];
        EXPECT_GE(s.age, 16);
        EXPECT_EQ(+s.club, 1);
        EXPECT_GE(+database_tables().players[+s.player].current_ability, 1);
    }
    // Given twice, it is filled once.
    fillers.add_fixture_staff(f, -2, false);
    EXPECT_EQ(squad(1), first);
    fillers.remove_fixture_staff(f);
    EXPECT_EQ(generated(0), 0);
    EXPECT_EQ(generated(1), 0);
    EXPECT_EQ(VIRTUAL_STAFF::squad_places_taken(database_tables().clubs[1]), 3);
}

TEST_F(VIRTUAL_STAFF_TEST, SameCountsGiveTheSameFillers)
{
    std::srand(77);
    const int game_draw = std::rand();
    std::srand(77);
    const FIXTURE f = fixture(1, 2);
    fillers.add_fixture_staff(f, -2, false);
    std::vector<STAFF> made;
    for (const std::int32_t id : squad(1))
        if (id >= real_people) made.push_back(database_tables().staff[id]);
    fillers.remove_fixture_staff(f);
    fillers.add_fixture_staff(f, -2, false);
    std::vector<STAFF> again;
    for (const std::int32_t id : squad(1))
        if (id >= real_people) again.push_back(database_tables().staff[id]);
    ASSERT_EQ(made.size(), again.size());
    ASSERT_FALSE(made.empty());
    for (std::size_t i = 0; i < made.size(); ++i) EXPECT_EQ(0, std::memcmp(&made[i], &again[i], sizeof(STAFF))) << i;
    // The fillers leave the run-time library's generator alone.
    EXPECT_EQ(std::rand(), game_draw);
}

TEST_F(VIRTUAL_STAFF_TEST, ViewerKeepsHisFillersAndMovesOnCleanly)
{
    // The viewer (slot 16) looks at club 1 while it plays: after the match its fillers stay, in his block.
    const FIXTURE f = fixture(0, 1);
    fillers.add_viewed_club_staff(database_tables().clubs[1], 16);
    const int viewed = generated(1);
    EXPECT_GT(viewed, 0);
    fillers.add_fixture_staff(f, -2, false);
    fillers.remove_fixture_staff(f);
    EXPECT_EQ(generated(0), 0);
    EXPECT_GT(generated(1), 0);
    for (const std::int32_t id : squad(1))
        if (id >= real_people) {
            EXPECT_GE(id - real_people, 1300) << id;
        }
    // Looking at club 2 next: club 1's fillers go before club 2 is filled into the same block.
    fillers.add_viewed_club_staff(database_tables().clubs[2], 16);
    EXPECT_EQ(generated(1), 0);
    EXPECT_GT(generated(2), 0);
    // A real person joining clears the fillers.
    fillers.clear_club_staff(database_tables().clubs[2], 16);
    EXPECT_EQ(generated(2), 0);
}

// The listing's fillers stand only in the listing's copy of the places: the squad, and what a match after the
// look leaves in it, are as without the look; a squad that holds a match's fillers is listed as it stands.
TEST_F(VIRTUAL_STAFF_TEST, AViewedSquadsFillersStayOutOfTheSquad)
{
    const std::vector<std::int32_t> unseen = squad(1);
    std::int32_t places[50];
    fillers.prepare_club_view(database_tables().clubs[1], 16, places);
    EXPECT_EQ(squad(1), unseen);
    int listed = 0;
    for (int at = 0; at < squad_places; ++at) {
        if (places[at] < real_people) {
            EXPECT_EQ(places[at], unseen[static_cast<std::size_t>(at)]) << at;
            continue;
        }
        ++listed;
        EXPECT_GE(places[at] - real_people, 1300) << at;  // the viewer's block
        EXPECT_EQ(+database_tables().staff[places[at]].club, 1);
    }
    EXPECT_GT(listed, 0);
    // A match after the look leaves the squad as a match without it does.
    const FIXTURE f = fixture(0, 1);
    fillers.add_fixture_staff(f, -2, false);
    std::int32_t during[50];
    fillers.prepare_club_view(database_tables().clubs[1], 16, during);
    for (int at = 0; at < squad_places; ++at) EXPECT_EQ(during[at], squad(1)[static_cast<std::size_t>(at)]) << at;
    fillers.remove_fixture_staff(f);
    EXPECT_EQ(squad(1), unseen);
    EXPECT_EQ(generated(0), 0);
}

// Player 3 is banned in competition 7 alone.
class BANS : public DISCIPLINE_SERVICES {
public:
    bool is_banned(const STAFF& person, std::int32_t comp) const override { return person.id == 3 && comp == 7; }
};

// The count a match's set-up makes keeps, place by place, what it asked (injury status, ban, duty) for the picks of
// that set-up, and answers nothing once the match's fillers go, the next match is counted or it is forgotten.
TEST_F(VIRTUAL_STAFF_TEST, AMatchsCountKeepsWhatItAskedForThatMatchsPicksAlone)
{
    const BANS bans;
    const SCOPED_SERVICE<DISCIPLINE_SERVICES> discipline(&bans);
    const SCOPED_SERVICE<INJURY_SERVICES> injuries(&get_injury());
    get_injury().place_injury(2, 21, game_state().today.subtract_days(3), 40, 20);
    // A look counts with the injuries as shown and keeps nothing.
    std::int32_t places[50];
    fillers.prepare_club_view(database_tables().clubs[1], 16, places);
    EXPECT_EQ(fillers.counted_squad(database_tables().clubs[1]), nullptr);

    FIXTURE f = fixture(0, 1);
    f.comp_id = 7;
    fillers.add_fixture_staff(f, -2, false);
    const COUNTED_SQUAD* home = fillers.counted_squad(database_tables().clubs[0]);
    const COUNTED_SQUAD* away = fillers.counted_squad(database_tables().clubs[1]);
    ASSERT_NE(home, nullptr);
    ASSERT_NE(away, nullptr);
    EXPECT_EQ(home->comp, 7);
    struct CASE {
        const COUNTED_SQUAD* side;
        int place;
        std::int32_t person;
        int injury, banned;
    };
    const CASE cases[] = {
        {home, 0, 0, injury_status_fit, 0}, {home, 2, 2, injury_status_injured, -1},  // an injured player's ban is not asked
        {home, 3, 3, injury_status_fit, 1}, {home, 11, 11, injury_status_fit, 0},      {away, 0, 12, injury_status_fit, 0},
        {away, 2, 14, injury_status_fit, 0}, {home, 12, -1, -1, -1},                    // a place the count found empty
    };
    for (const CASE& c : cases) {
        const COUNTED_PLAYER& asked = c.side->places[static_cast<std::size_t>(c.place)];
        EXPECT_EQ(asked.person, c.person) << c.place;
        EXPECT_EQ(+asked.injury, c.injury) << c.place;
        EXPECT_EQ(+asked.banned, c.banned) << c.place;
        EXPECT_EQ(asked.duty_known, c.person >= 0) << c.place;
        EXPECT_EQ(asked.duty_team, -1) << c.place;
        if (c.person >= 0) {
            EXPECT_EQ(asked.injury, service<INJURY_SERVICES>().get_injury_status(database_tables().staff[c.person])) << c.place;
        }
    }
    // The fillers themselves are not counted players.
    for (int at = 0; at < squad_places; ++at) {
        if (squad(1)[static_cast<std::size_t>(at)] >= real_people) {
            EXPECT_EQ(away->places[static_cast<std::size_t>(at)].person, -1) << at;
        }
    }

    fillers.forget_counted_squads();
    EXPECT_EQ(fillers.counted_squad(database_tables().clubs[0]), nullptr);
    EXPECT_EQ(fillers.counted_squad(database_tables().clubs[1]), nullptr);
    fillers.remove_fixture_staff(f);
    fillers.add_fixture_staff(f, -2, false);
    EXPECT_NE(fillers.counted_squad(database_tables().clubs[0]), nullptr);
    fillers.remove_fixture_staff(f);
    EXPECT_EQ(fillers.counted_squad(database_tables().clubs[0]), nullptr);
    // The next match's count replaces the last one's.
    fillers.add_fixture_staff(f, -2, false);
    const FIXTURE g = fixture(2, 3);
    fillers.add_fixture_staff(g, -2, false);
    EXPECT_EQ(fillers.counted_squad(database_tables().clubs[0]), nullptr);
    EXPECT_NE(fillers.counted_squad(database_tables().clubs[2]), nullptr);
    fillers.remove_fixture_staff(g);
    fillers.remove_fixture_staff(f);
}

}  // namespace
