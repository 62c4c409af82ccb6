// The national squads' test world: three nations (7, 40 and 120 players), four clubs, the senior and second
// sides of each nation, the friendly, the World Cup, the Olympic tournament and a league; 1 June 2002.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/club_squad.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/table_kinds.h"
#include "tests/support/record_tables.h"
#include "tests/support/recording_reports.h"

namespace national_world {

// Nations: 0 (seven people), 1 (40 players at clubs 0 and 1, continent 0), 2 (120 players at clubs 2 and 3,
// continent 0). Ordinary clubs 0-3; senior sides 4-6, second sides 7-9. Comps: 0 the friendly, 1 the World
// Cup, 2 the Olympic tournament, 3 a league.
constexpr std::int32_t clubs = 4, nations = 3, people = 7 + 40 + 120;
// National sides follow the ordinary clubs in the club table, so a nation's senior side is row 4 +
// nation: nation 2 gives 6.
constexpr std::int32_t senior(std::int32_t nation) { return clubs + nation; }
// Second sides come after all the senior ones, one more block of `nations` rows on: nation 1 gives
// 4 + 3 + 1 = 8.
constexpr std::int32_t youth(std::int32_t nation) { return clubs + nations + nation; }

// SetUp fills the process-wide tables and globals from nothing for each test, and TearDown empties
// them again, so tests may alter any record. The helpers below read and write those same tables.
class NATIONAL_TEAMS_WORLD : public ::testing::Test {
protected:
    void SetUp() override
    {
        DATABASE_TABLES& t = database_tables();
        t.reset();
        reset_index_globals();
        using test_support::allocate_with_ids;
        allocate_with_ids(t.continents, 2);
        allocate_with_ids(t.nations, nations);
        // Four ordinary clubs and two sides for each of three nations make ten rows; the count of
        // six set next must agree with the rows added here.
        allocate_with_ids(t.clubs, clubs + 2 * nations);
        t.nation_club_count = 2 * nations;
        allocate_with_ids(t.comps, 4);
        // Staff has more rows than players: row 167 is the first human slot, and rows from there
        // on have no player record.
        allocate_with_ids(t.staff, people + human_slot_total);
        allocate_with_ids(t.players, people);
        for (std::int32_t id = people; id < t.staff.count; ++id) {
            STAFF& slot = t.staff[id];  // the human managers' slots, none in use
            slot.nation = slot.second_nation = slot.national_side = slot.club = slot.player = -1;
            slot.preferences = slot.non_player = -1;
            slot.kind = 0;
        }
        for (std::int32_t c = 0; c < t.clubs.count; ++c) std::snprintf(t.clubs[c].short_name, sizeof t.clubs[c].short_name, "Side%d", c);
        std::snprintf(t.comps[1].name, sizeof t.comps[1].name, "World Cup");
        for (std::int32_t n = 0; n < nations; ++n) {
            t.nations[n].continent = 0;
            t.nations[n].selection_flags = 1;
        }
        for (std::int32_t c = 0; c < t.clubs.count; ++c) {
            CLUB& club = t.clubs[c];
            // Clubs 0 and 1 belong to nation 1, clubs 2 and 3 to nation 2, and nation 0 has none.
            // For a national side the remainder undoes senior() and youth(): rows 5 and 8 both
            // give nation 1.
            club.nation = c < clubs ? (c < 2 ? 1 : 2) : (c - clubs) % nations;
            club.division = c < clubs ? 3 : -1;
            club.reputation = 5000;
            // Every squad starts empty, so whoever a test finds in a side was put there by the
            // code it ran.
            for (int at = 0; at < squad_places; ++at) club.squad[at] = no_link;
        }
        for (std::int32_t c = 0; c < 4; ++c) t.comps[c].nation = -1;
        // These globals must name the rows allocated above, as fixture() relies on 0 being the
        // friendly by default.
        FRIENDLY = 0;
        FIFA_WORLD_CUP = 1;
        FOOTBALL_TOURNAMENT_OF_THE_OLYMPIC_GAMES = 2;
        for (std::int32_t id = 0; id < people; ++id) {
            STAFF& p = t.staff[id];
            const int nation = id < 7 ? 0 : id < 47 ? 1 : 2;
            // The rank restarts in each nation: id 46 is nation 1's last man with k = 39, and id
            // 47 is nation 2's first with k = 0.
            const int k = id < 7 ? id : id < 47 ? id - 7 : id - 47;  // rank within the nation
            p.nation = nation;
            p.second_nation = -1;
            p.national_side = -1;
            p.age = static_cast<std::int16_t>(19 + k % 14);
            // Nation 0's people have no club; the others alternate between their nation's two
            // clubs, so id 50 (nation 2, k = 3) plays for club 3.
            p.club = nation == 0 ? -1 : nation == 1 ? k % 2 : 2 + k % 2;
            p.club_job = 11;
            p.player = id;
            p.preferences = -1;
            PLAYER& pl = t.players[id];
            // Reputation and ability both fall strictly with k, so no two men of a nation tie and
            // the lower id is the better. The last of nation 2 (k = 119) still has 3050 and 61.
            pl.home_reputation = static_cast<std::int16_t>(9000 - 50 * k);
            pl.current_ability = static_cast<std::int16_t>(180 - k);
            // Nation 0 stops at k = 6, so it has one goalkeeper, three defenders, three
            // midfielders and no forward. Nation 1 has four goalkeepers and twelve of each other
            // kind.
            const int position = k % 10;  // one goalkeeper, three defenders, three midfielders, three forwards
            pl.goalkeeper_rating = position == 0 ? 20 : 1;
            pl.defender_rating = position >= 1 && position <= 3 ? 20 : 5;
            pl.sweeper_rating = pl.defender_rating;
            pl.midfielder_rating = position >= 4 && position <= 6 ? 20 : 5;
            pl.defensive_midfielder_rating = pl.attacking_midfielder_rating = pl.midfielder_rating;
            pl.striker_rating = position >= 7 ? 20 : 5;
            pl.centre_rating = 20;
        }
        // Months count from 0, so 5 is June.
        game_state().today = DATE::DATE_from_dmy(1, 5, 2002);  // 1 June
        ::setenv("ZEV_TEMP", folder.path().c_str(), 1);
        // This comes after the tables, comp ids and date are filled in. A failed assertion here
        // ends SetUp and skips the test body, but TearDown still runs.
        ASSERT_EQ(setup_key_nations(), 1);
        assign_key_nation_slots();
        reset_fixture_calendar();
        create_fixture_manager(2002);
    }
    void TearDown() override
    {
        // The calendar and key nations are cleared before the tables. The members `folder` and
        // `reports` outlive this call, as they are destroyed with the test object.
        reset_fixture_calendar();
        reset_key_nations();
        database_tables().reset();
        ::unsetenv("ZEV_TEMP");
        reset_index_globals();
    }
    // Builds a fixture by value and does not enter it in the calendar. It has no stadium, has not
    // been played, and gives both sides the same level.
    static FIXTURE fixture(std::int32_t home, std::int32_t away, const DATE& date, std::int32_t comp = 0, int level = 1)
    {
        FIXTURE f{};
        f.comp_id = comp;
        f.stadium_id = -1;
        f.home_id = home;
        f.away_id = away;
        f.year = date.year;
        f.day = static_cast<std::uint16_t>(date.day);
        f.home_level = f.away_level = static_cast<std::uint8_t>(level);
        f.kind = 2;
        f.home_goals = f.away_goals = unplayed_goals;
        return f;
    }
    static STAFF& person(std::int32_t id) { return database_tables().staff[id]; }
    // The first human slot made the national manager of the senior side of `nation`.
    static STAFF& human_national_manager(std::int32_t nation)
    {
        DATABASE_TABLES& t = database_tables();
        // The slot just past the last player, row 167. Each call uses this one slot, so a test has
        // one such manager.
        STAFF& manager = t.staff[people];
        manager.kind = 1;
        manager.national_side = senior(nation);
        manager.national_job = 5;
        // The link is kept at both ends: the man names his side and the side names its manager.
        t.clubs[senior(nation)].manager = manager.id;
        return manager;
    }
    static DATE june(int day) { return DATE::DATE_from_dmy(static_cast<std::int16_t>(day), 5, 2002); }
    // Counts squad places whose person exists, names this side as his national side and has at
    // least one of the bits in `bit`. A man listed in the squad but tied to another side is left
    // out.
    static int squad_count(std::int32_t side, std::uint8_t bit)
    {
        int n = 0;
        for (const RECORD_LINK link : squad_links(database_tables().clubs[side]))
            if (const STAFF* p = database_tables().staff.get(link); p && p->national_side == side && (p->flag_bits & bit)) ++n;
        return n;
    }
    // Takes the first squad link that leads to a person, without checking his national side or
    // flags; a side with no such link gives null.
    static STAFF* first_member(std::int32_t side)
    {
        for (const RECORD_LINK link : squad_links(database_tables().clubs[side]))
            if (STAFF* p = database_tables().staff.get(link)) return p;
        return nullptr;
    }
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
};

}  // namespace national_world
