#include <algorithm>
#include <memory>
#include <set>

#include "base/random.h"
#include "code/match/match_engine.h"
#include "code/services/discipline.h"
#include "code/services/fixtures.h"
#include "code/services/people.h"
#include "tests/match/match_world.h"

using namespace match_test;

namespace {

// A cup tie two days on against a famous side.
class BIG_TIE_AHEAD : public FIXTURE_LIST_SERVICES {
public:
    MATCH_FIXTURE next;
    // Every club gets this same fixture whatever the dates asked for, and since its address is
    // returned, a test can fill it in after installing the service.
    const MATCH_FIXTURE* get_next_fixture(const CLUB&, const DATE&, const DATE&) const override { return &next; }
};

// Every third person is banned and every fifth injured.
class ABSENT_PLAYERS : public DISCIPLINE_SERVICES, public INJURY_SERVICES {
public:
    // The two rules overlap: id 6 is banned, id 10 injured and id 15 both. Eight of any fifteen
    // consecutive ids stay available, so a squad of 24 still has about 13 to choose from.
    bool is_banned(const STAFF& person, std::int32_t) const override { return person.id % 3 == 0; }
    int get_injury_status(const STAFF& person) const override { return person.id % 5 == 0 ? 2 : 0; }
};

}  // namespace

class PICK_SIDE : public MATCH_WORLD {
protected:
    // A club's squad: two keepers, then defenders, midfielders and forwards in turn.
    void fill_squad(std::int32_t club_id, int players)
    {
        PLAYER keeper = plain_player();
        keeper.goalkeeper_rating = 20;
        for (int n = 0; n < players; ++n) {
            if (n < 2) {
                add_player(keeper, club_id);
                continue;
            }
            // The table is indexed by n % 3 and n starts at 2 after the keepers, so the first
            // outfield player is a forward, the next a defender, then a midfielder.
            static std::int8_t PLAYER::*const ratings[3] = {&PLAYER::defender_rating, &PLAYER::midfielder_rating,
                                                            &PLAYER::striker_rating};
            add_player(natural(ratings[n % 3]), club_id);
        }
    }
    std::unique_ptr<ZEV_MATCH_ENGINE> set_up(MATCH_FIXTURE& fixture)
    {
        auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
        // With 1 as the second argument the match is not played tick by tick: one call of
        // step(255) takes it to its end.
        engine->setup(&fixture, 1, nullptr, 0);
        return engine;
    }
};

TEST_F(PICK_SIDE, a_big_tie_ahead_rests_seven_of_a_large_squad_only)
{
    BIG_TIE_AHEAD ahead;
    SCOPED_SERVICE<FIXTURE_LIST_SERVICES> installed(&ahead);
    struct CASE {
        int squad;
        int rotation;
        std::size_t rested;
    };
    for (const CASE c : {CASE{38, 1, 7}, CASE{30, 3, 0}}) {
        // Builds the world anew for each case, as the second squad would otherwise join the first.
        // Clubs and competitions are therefore looked up only after this call.
        SetUp();
        club(0)->reputation = 6500;
        club(2)->reputation = 9000;
        database_tables().comps.records[1].reputation = 20;
        fill_squad(0, c.squad);
        fill_squad(1, 16);
        ahead.next.home = club(0);
        ahead.next.away = club(2);
        ahead.next.comp_id = 1;
        ahead.next.comp = &database_tables().comps.records[1];
        // The tie is two days away, close enough for the manager to spare players for it.
        ahead.next.date = game_state().today.add_days(2);
        MATCH_FIXTURE fixture;
        fixture.home = club(0);
        fixture.away = club(1);
        fixture.comp_id = 0;
        auto engine = set_up(fixture);
        const MATCH_MANAGER& side = engine->managers[0];
        EXPECT_EQ(side.rotation, c.rotation) << c.squad;
        EXPECT_EQ(side.rested.size(), c.rested) << c.squad;
        for (int n = 0; n < squad_size; ++n) {
            const STAFF* person = engine->player(0, n).person;
            // A slot may be empty, so only those holding a person are compared with the rested
            // list.
            if (person) {
                EXPECT_EQ(std::count(side.rested.begin(), side.rested.end(), person), 0);
            }
        }
    }
}

TEST_F(PICK_SIDE, a_reserve_side_is_picked_without_the_first_team)
{
    fill_squad(0, 32);
    fill_squad(1, 16);
    MATCH_FIXTURE fixture;
    fixture.home = club(0);
    fixture.away = club(1);
    fixture.comp_id = 0;
    fixture.home_first_team = 0;
    auto engine = set_up(fixture);
    const MATCH_MANAGER& side = engine->managers[0];
    EXPECT_EQ(side.second_team, 1);
    // Fourteen of the 32 are held back as first-team players, which leaves 18 to choose from; the
    // 16 placed below must all be among them.
    EXPECT_EQ(side.rested.size(), 14u);
    int placed = 0;
    for (int n = 0; n < squad_size; ++n) {
        const STAFF* person = engine->player(0, n).person;
        if (!person) continue;
        ++placed;
        EXPECT_EQ(std::count(side.rested.begin(), side.rested.end(), person), 0);
    }
    EXPECT_EQ(placed, 16);
}

TEST_F(PICK_SIDE, a_bench_of_seven_always_holds_a_keeper_at_slot_twelve)
{
    fill_squad(0, 22);
    fill_squad(1, 22);
    MATCH_FIXTURE fixture;
    fixture.home = club(0);
    fixture.away = club(1);
    fixture.comp_id = 0;
    fixture.squad = 0x37;
    // Several seeds are tried so that the keeper on the bench is not the luck of one draw.
    for (std::int32_t seed = 1; seed <= 10; ++seed) {
        seed_random_numbers(seed);
        auto engine = set_up(fixture);
        for (int side = 0; side < 2; ++side) {
            const MATCH_PLAYER& p = engine->player(side, 12);
            ASSERT_NE(p.player, nullptr);
            // Only the two keepers of fill_squad() are given this 20, so it tells a keeper from an
            // outfield player.
            EXPECT_EQ(p.player->goalkeeper_rating, 20) << seed;
        }
    }
}

TEST_F(PICK_SIDE, a_round_of_matches_fields_valid_sides)
{
    ABSENT_PLAYERS absent;
    SCOPED_SERVICE<DISCIPLINE_SERVICES> bans(&absent);
    SCOPED_SERVICE<INJURY_SERVICES> injuries(&absent);
    for (int club_id = 0; club_id < 4; ++club_id) fill_squad(club_id, 24);
    for (int home = 0; home < 4; ++home) {
        for (int away = 0; away < 4; ++away) {
            if (home == away) continue;
            MATCH_FIXTURE fixture;
            fixture.home = club(home);
            fixture.away = club(away);
            fixture.comp_id = 0;
            auto engine = set_up(fixture);
            // The sides are read after the final whistle, so substitutes who came on are checked
            // as well as the starters.
            ASSERT_EQ(engine->step(255), step_over);
            for (int side = 0; side < 2; ++side) {
                std::set<const STAFF*> seen;
                int starters = 0;
                for (int n = 0; n < squad_size; ++n) {
                    const MATCH_PLAYER& p = engine->player(side, n);
                    if (!p.person) continue;
                    // insert() reports false for a person already in the set, which would mean he
                    // fills two slots of one side.
                    EXPECT_TRUE(seen.insert(+p.person).second) << "twice";
                    EXPECT_NE(p.person->id % 3, 0) << "banned";
                    EXPECT_NE(p.person->id % 5, 0) << "injured";
                    if (p.starting_slot >= 0 && p.starting_slot <= 10) ++starters;
                }
                EXPECT_EQ(starters, 11);
                EXPECT_LE(engine->managers[side].substitutions_left, fixture.substitutions_allowed());
            }
        }
    }
}
