// The league tests' world: the small test world with its club table replaced by 2 x D English clubs (clubs
// 0..D-1 in the top division, competition 0; D..2D-1 in the second, competition 1), each with its own
// ground and a computer manager, then the six national sides; the key-nation table, a temporary folder as
// ZEV_TEMP, a calendar for 2001 and an empty news store. TEST_LEAGUE is a concrete league of the world: it
// plays meetings x (teams - 1) weekly match days from Saturday 11 August 2001.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/random.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/comp/league.h"
#include "code/comp/league_stage.h"
#include "code/database/names/index_global_names.h"
#include "code/news/news_store.h"
#include "code/services/service_slot.h"
#include "tests/support/league_club_table.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace league_test {

inline CLUB& club(std::int32_t id) { return *database_tables().clubs.get(id); }

// Replaces the test world's clubs: `per_division` English clubs in each of competitions 0 and 1.
inline void make_league_world(int per_division)
{
    test_support::make_test_world();
    test_support::make_league_club_table(2 * per_division, [per_division](CLUB& k, STADIUM&, std::int32_t c) {
        k.division = c < per_division ? 0 : 1;
        k.reputation = static_cast<std::int16_t>(5000 - 10 * c);
        k.professional_status = 3;
    });
}

// A human manager in slot 0-15 of the league world, in charge of the club.
inline void make_human(int slot, std::int32_t club_id)
{
    DATABASE_TABLES& tables = database_tables();
    const std::int32_t person_id = tables.staff.count - 16 + slot;
    STAFF& person = tables.staff.records[static_cast<std::size_t>(person_id)];
    person.kind = 1;
    person.club = club_id;
    club(club_id).manager = person_id;
}

// A league of the world for the competition record `comp_id` with the clubs in order.
class TEST_LEAGUE : public LEAGUE {
public:
    TEST_LEAGUE(std::int32_t comp_id, std::vector<std::int32_t> clubs, std::int16_t year = 2001, int meetings = 2)
    {
        record = database_tables().comps.get(comp_id);
        season_year = year;
        round_count = static_cast<std::int16_t>(meetings);
        win_points = 3;
        draw_points = 1;
        tie_breaks[0] = tie_break_goal_difference;
        tie_breaks[1] = tie_break_goals_for;
        tie_breaks[2] = tie_break_wins;
        teams = std::move(clubs);
        make_table(teams);
        build_calendar();
    }
    void build_calendar()
    {
        const int days = (team_count + team_count % 2 - 1) * round_count;
        match_days.assign(static_cast<std::size_t>(std::max(days, 0)), LEAGUE_MATCH_DAY{});
        const DATE first = DATE::DATE_from_dmy(11, 7, static_cast<std::uint16_t>(season_year));
        for (int d = 0; d < days; ++d) {
            const DATE date = first.add_days(static_cast<std::int16_t>(7 * d));
            LEAGUE_MATCH_DAY& row = match_days[static_cast<std::size_t>(d)];
            row.day = date.day;
            row.year_offset = static_cast<std::int16_t>(date.year - season_year);
            row.part_of_day = 1;
            for (MATCH_DAY_SLOT& slot : row.slots) slot = MATCH_DAY_SLOT{0, -1, -1, slot_kind_end};
        }
        match_day_count = static_cast<std::int16_t>(std::max(days, 0));
    }
    std::uint8_t get_fixture_slot(std::int32_t team) override
    {
        for (const auto& [club_id, slot] : kept)
            if (club_id == team) return slot;
        return 255;
    }
    void set_fixture_slot(std::int32_t team, std::uint8_t number) override
    {
        for (auto& entry : kept)
            if (entry.first == team) {
                entry.second = number;
                return;
            }
        kept.push_back({team, number});
    }
    void start_new_season() override
    {
        season_year = static_cast<std::int16_t>(season_year + 1);
        std::vector<std::int32_t> now;
        for (std::int32_t c = 0; c < database_tables().clubs.count; ++c)
            if (database_tables().clubs.get(c)->division == id()) now.push_back(c);
        teams = now;
        make_table(teams);
        build_calendar();
        season_closed = 0;
        running = 1;
        create_fixtures();
    }

    std::vector<std::int32_t> teams;
    std::vector<std::pair<std::int32_t, std::uint8_t>> kept;
};

class LEAGUE_WORLD : public ::testing::Test {
protected:
    void make_world(int per_division)
    {
        make_league_world(per_division);
        ASSERT_EQ(setup_key_nations(), 1);
        assign_key_nation_slots();
        ::setenv("ZEV_TEMP", folder.path().c_str(), 1);
        reset_comp_objects(database_tables().comps.count);
        create_fixture_manager(2001);
        create_news(nullptr);
        seed_random_numbers(11);
        game_state().unique_game_id = 4242;
        set_today(1, 6, 2001);
    }
    void SetUp() override { make_world(10); }
    void TearDown() override
    {
        destroy_news();
        reset_fixture_calendar();
        reset_services();
        reset_comp_objects();
        reset_key_nations();
        database_tables().reset();
        reset_game_state();
        reset_index_globals();
        ::unsetenv("ZEV_TEMP");
    }
    static void set_today(int day, int month, int year) { game_state().today = DATE::DATE_from_dmy(day, month, year); }
    static std::vector<std::int32_t> range(std::int32_t first, std::int32_t count)
    {
        std::vector<std::int32_t> ids;
        for (std::int32_t i = 0; i < count; ++i) ids.push_back(first + i);
        return ids;
    }
    // Every fixture of the competition in the calendar, in date order.
    static std::vector<FIXTURE> fixtures_of(std::int32_t comp_id)
    {
        std::vector<FIXTURE> out;
        int year = 2001;
        int day = 0;
        int part = 0;
        BLOB_LIST list;
        fixture_manager->search_fixtures(year, day, part, 1, comp_id, -1, -1, -1, -1, 0, &list, -1);
        for (BLOB_NODE* node = list.head; node; node = node->next) out.push_back(*static_cast<const FIXTURE*>(node->item()));
        return out;
    }
    // A played fixture between two clubs (90-minute score; no extra time, no shoot-out).
    static FIXTURE played(std::int32_t comp_id, std::int32_t home, std::int32_t away, int home_goals, int away_goals)
    {
        FIXTURE f = make_fixture(comp_id, home, away, 220, 2001);
        f.home_goals = static_cast<std::uint8_t>(home_goals);
        f.away_goals = static_cast<std::uint8_t>(away_goals);
        f.stage_index = -1;
        return f;
    }

    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
};

}  // namespace league_test
