// A whole league season of one nation of the default world, every side picked by the computer and every
// match simulated, with players injured and banned from round to round.
#include <algorithm>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/services/discipline.h"
#include "code/services/fixtures.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/tactics/preset_formations.h"
#include "code/tactics/tactics.h"
#include "tests/support/recording_reports.h"
#include "tests/match/default_world_sides.h"

namespace {

// Players injured or banned for one round, a different few each round.
class ROUND_ABSENCES : public DISCIPLINE_SERVICES, public INJURY_SERVICES {
public:
    int round = 0;
    static unsigned mix(std::int32_t id, int round) { return (static_cast<unsigned>(id) * 2654435761u) ^ (static_cast<unsigned>(round) * 40503u); }
    bool is_banned(const STAFF& person, std::int32_t) const override { return mix(person.id, round) % 17 == 0; }
    int get_injury_status(const STAFF& person) const override { return mix(person.id, round) % 13 == 0 ? 2 : 0; }
};

}  // namespace

using LEAGUE_SEASON = match_test::DEFAULT_WORLD_SIDES;

TEST_F(LEAGUE_SEASON, every_side_of_a_season_of_computer_picks_is_valid)
{
    DATABASE_TABLES& db = database_tables();
    std::vector<CLUB*> clubs;
    const std::int32_t league = largest_league(clubs);
    ASSERT_GE(league, 0);
    ASSERT_GE(clubs.size(), 10u);

    ROUND_ABSENCES absences;
    SCOPED_SERVICE<DISCIPLINE_SERVICES> bans(&absences);
    SCOPED_SERVICE<INJURY_SERVICES> injuries(&absences);

    // A double round robin by the circle method.
    const int n = static_cast<int>(clubs.size()) & ~1;
    int matches = 0;
    for (int round = 0; round < 2 * (n - 1); ++round) {
        absences.round = round;
        for (int k = 0; k < n / 2; ++k) {
            const int a = k == 0 ? 0 : 1 + (round + k - 1) % (n - 1);
            const int b = 1 + (round + n - 2 - k) % (n - 1);
            const bool swap = round >= n - 1;
            MATCH_FIXTURE fixture;
            fixture.home = clubs[static_cast<std::size_t>(swap ? b : a)];
            fixture.away = clubs[static_cast<std::size_t>(swap ? a : b)];
            fixture.comp_id = league;
            fixture.comp = db.comps.get(league);
            fixture.squad = round % 3 == 0 ? 0x37 : 0x35;
            auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
            // Odd rounds choose formations as for a played match, even rounds as for a quick one.
            ASSERT_TRUE(engine->setup(&fixture, round % 2 == 0 ? 1 : 0, nullptr, 0));
            // The sides are what is checked: a match set up to be played is then simulated like the others
            // (whole matches played tick by tick have tests of their own).
            engine->quick_mode = 1;
            ASSERT_EQ(engine->step(255), step_over);
            ++matches;
            for (int side = 0; side < 2; ++side) {
                const CLUB* club = side == 0 ? fixture.home : fixture.away;
                std::set<const STAFF*> seen;
                int starters = 0, named = 0;
                for (int s = 0; s < squad_size; ++s) {
                    const MATCH_PLAYER& p = engine->player(side, s);
                    if (!p.person) continue;
                    ++named;
                    EXPECT_TRUE(seen.insert(p.person).second) << "twice: " << club->name;
                    EXPECT_FALSE(absences.is_banned(*p.person, league)) << club->name;
                    EXPECT_NE(absences.get_injury_status(*p.person), 2) << club->name;
                    const std::int32_t own_club = p.person->club;
                    const std::int32_t club_id = club->id;
                    EXPECT_EQ(own_club, club_id);
                    if (s <= 10) {
                        ++starters;
                        EXPECT_EQ(p.starting_slot, s);
                        EXPECT_EQ(store->get_team_sheet_player(club, s, 0), p.person);
                    }
                }
                // A small squad short of players this round fields all it has.
                int available = 0;
                for (int k = 0; k < 50; ++k) {
                    const STAFF* person = db.staff.get(club->squad[k]);
                    if (person && db.players.get(person->player) && !absences.is_banned(*person, league) &&
                        absences.get_injury_status(*person) != 2)
                        ++available;
                }
                EXPECT_EQ(starters, std::min(available, 11)) << club->name << " round " << round;
                EXPECT_LE(named, 11 + fixture.substitutes_named());
                EXPECT_LE(engine->managers[side].substitutions_left, fixture.substitutions_allowed());
                EXPECT_NE(engine->managers[side].captain, nullptr);
                const int situation = engine->managers[side].situation;
                EXPECT_GE(situation, 1);
                EXPECT_LE(situation, 5);
            }
        }
    }
    EXPECT_EQ(matches, n * (n - 1));
    EXPECT_EQ(reports.error_count(), 0u);
}
