// The match-day tests' world: the small test world with its key-nation table and a 2001 calendar in a
// temporary folder, sixteen players for each club of the English and Scottish divisions (persons 24 on), the
// sixteen human-manager slots as the last persons, a competition object for each league, and a recorder of
// the calls result processing makes.
#pragma once

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/random.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/database/names/index_global_names.h"
#include "code/matchday/match_day.h"
#include "code/matchday/match_stats.h"
#include "code/matchday/matchday_common.h"
#include "code/matchday/officials_manager.h"
#include "code/matchday/weather.h"
#include "code/services/match_results.h"
#include "code/services/service_slot.h"
#include "tests/match/match_world.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_comp.h"
#include "tests/support/test_world.h"

namespace matchday_test {

// Builds and takes down the world that match-day tests derive from, and records what result
// processing does with each match. The recording services and the recording competitions write
// into one shared CALL_LOG, so a test can ask for a home club's calls in the order they were made.
// Setup goes from the database to the people, the competition objects, the fixture manager, the
// services and the weather. With these constants the human slots start at 24 + 16 * 16 = 280 and
// the staff table holds 296 persons.
inline constexpr std::int32_t playing_clubs = 16;  // clubs 0-15
inline constexpr std::int32_t players_per_club = 16;
inline constexpr std::int32_t first_player = 24;
inline constexpr std::int32_t first_human = first_player + playing_clubs * players_per_club;
inline constexpr std::int32_t staff_total = first_human + 16;

// The calls of result processing, in order: "comp <home>" or "<step> <home>".
struct CALL_LOG {
    std::vector<std::string> calls;
    void add(const char* what, std::int32_t home) { calls.push_back(std::string(what) + " " + std::to_string(home)); }
    // Gives the steps logged for one home club, oldest first, with the number cut off. The
    // searched tail starts with a space, so home 1 looks for " 1" and does not pick up "comp 11".
    std::vector<std::string> of(std::int32_t home) const
    {
        std::vector<std::string> out;
        const std::string tail = " " + std::to_string(home);
        for (const std::string& c : calls)
            if (c.size() > tail.size() && c.compare(c.size() - tail.size(), tail.size(), tail) == 0)
                out.push_back(c.substr(0, c.size() - tail.size()));
        return out;
    }
};

// Logs a step's name and processes nothing. The step's numeric value is the index into names, so
// the list must keep the order of RESULT_STEP and cover each value passed.
class RECORDING_RESULTS : public MATCH_RESULT_SERVICES {
public:
    explicit RECORDING_RESULTS(CALL_LOG& log) : log_(log) {}
    void process_fixture(RESULT_STEP step, const FIXTURE& f, const MATCH_STATS_BLOCK&) const override
    {
        static const char* names[] = {"contracts", "discipline", "national_teams", "injuries", "reserves", "player_stats",
                                      "transfers", "club_records", "staff_records", "awards", "managers", "finances",
                                      "scouting", "fog_of_war"};
        log_.add(names[static_cast<int>(step)], f.home_id);
    }

private:
    CALL_LOG& log_;
};

class RECORDING_COMP : public test_support::TEST_COMP {
public:
    RECORDING_COMP(std::int32_t comp_id, std::vector<std::int32_t> clubs, CALL_LOG& log)
        : TEST_COMP(comp_id, 2001, std::move(clubs)), log_(log)
    {
    }
    int process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK*) override
    {
        log_.add("comp", fixture.home_id);
        return 1;
    }

private:
    CALL_LOG& log_;
};

// A climate that postpones or abandons the fixtures of chosen home clubs and is fine elsewhere.
class SET_WEATHER : public WEATHER {
public:
    SET_WEATHER() : WEATHER("") {}
    // The first entry for the home club wins, so a second entry for the same club has no effect; a
    // club without an entry gets 0.
    int check_fixture(const WEATHER_FIXTURE& f) override
    {
        for (const auto& [club, result] : results)
            if (club == f.home_id) return result;
        return 0;
    }
    std::vector<std::pair<std::int32_t, int>> results;
};

class MATCHDAY_WORLD : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::make_test_world();
        // Has to follow make_test_world, because it saves the first 24 persons of the staff table
        // before allocating it anew.
        add_players();
        // A failed ASSERT leaves SetUp at once; GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_EQ(setup_key_nations(), 1);
        assign_key_nation_slots();
        ::setenv("ZEV_TEMP", folder.path().c_str(), 1);
        reset_match_day_settings();
        CALL_LOG& calls = log;
        // Four leagues of four take up clubs 0 to 15. The ids are 0, 1, 3 and 4, so id 2 gets no
        // object here.
        comps.push_back(std::make_unique<RECORDING_COMP>(0, std::vector<std::int32_t>{0, 1, 2, 3}, calls));
        comps.push_back(std::make_unique<RECORDING_COMP>(1, std::vector<std::int32_t>{4, 5, 6, 7}, calls));
        comps.push_back(std::make_unique<RECORDING_COMP>(3, std::vector<std::int32_t>{8, 9, 10, 11}, calls));
        comps.push_back(std::make_unique<RECORDING_COMP>(4, std::vector<std::int32_t>{12, 13, 14, 15}, calls));
        reset_comp_objects(database_tables().comps.count);
        // Only raw pointers are registered; comps keeps the objects alive until TearDown has reset
        // the registry.
        for (auto& comp : comps) set_comp_object(comp->id(), comp.get());
        create_fixture_manager(2001);
        ASSERT_NE(fixture_manager, nullptr);
        results = std::make_unique<RECORDING_RESULTS>(log);
        install_service<MATCH_RESULT_SERVICES>(results.get());
        auto weather = std::make_unique<SET_WEATHER>();
        // Taken before the move, which leaves the local pointer empty. Tests fill the weather's
        // results through it, and it must not be used once destroy_weather has run.
        weather_ = weather.get();
        install_weather(std::move(weather));
        create_match_stats(nullptr, 400);
        // Seeded last, so a test's draws start from the same point however many numbers the setup
        // itself used.
        seed_random_numbers(11);
    }
    void TearDown() override
    {
        destroy_match_stats();
        destroy_weather();
        destroy_officials_manager();
        reset_fixture_calendar();
        reset_services();
        reset_comp_objects();
        reset_key_nations();
        database_tables().reset();
        reset_game_state();
        reset_index_globals();
        reset_match_day_settings();
        ::unsetenv("ZEV_TEMP");
    }

    // Rebuilds the person table: the clubs' managers, sixteen players a club, then the human slots.
    static void add_players()
    {
        DATABASE_TABLES& db = database_tables();
        // A copy, because the allocation below replaces the table these persons are read from.
        std::vector<STAFF> managers(db.staff.records.begin(), db.staff.records.begin() + first_player);
        test_support::allocate_with_ids(db.staff, staff_total);
        // As long as the staff table, so that a player's record can have the same index as his
        // person.
        test_support::allocate_with_ids(db.players, staff_total);
        test_support::allocate_with_ids(db.non_players, staff_total);
        for (std::int32_t s = 0; s < first_player; ++s) db.staff[s] = managers[static_cast<std::size_t>(s)];
        for (CLUB& club : db.clubs.counted()) club.other_division = -1;
        for (std::int32_t club = 0; club < playing_clubs; ++club) {
            CLUB& side = db.clubs[club];
            side.reputation = 5000;
            side.assistant_manager = -1;
            for (int k = 0; k < 5; ++k) side.coaches[k] = -1;
            db.stadiums[club].capacity = 20000;
            for (int n = 0; n < players_per_club; ++n) {
                // Player 5 of club 3 is person 24 + 3 * 16 + 5 = 77.
                const std::int32_t id = first_player + club * players_per_club + n;
                STAFF& person = db.staff[id];
                // Zeroing also wipes the id, which is why it is set again. Links that should point
                // nowhere need an explicit -1, since 0 is a valid index.
                std::memset(&person, 0, sizeof person);
                person.id = id;
                person.age = 25;
                person.nation = side.nation;
                person.second_nation = -1;
                person.national_side = -1;
                person.club = club;
                person.club_joined = DATE::DATE_from_day_of_year(0, 1999);
                person.kind = 2;
                person.player = id;
                person.non_player = -1;
                person.preferences = -1;
                for (int k = 0; k < 5; ++k) person.personal_89[k] = 10;
                // Places 0-1 are goalkeepers, 2-6 defenders, 7-11 midfielders and 12-15 strikers:
                // 2 + 5 + 5 + 4 = 16.
                PLAYER p = n < 2 ? match_test::natural(&PLAYER::goalkeeper_rating)
                           : n < 7 ? match_test::natural(&PLAYER::defender_rating)
                           : n < 12 ? match_test::natural(&PLAYER::midfielder_rating)
                                    : match_test::natural(&PLAYER::striker_rating);
                // The whole record is assigned over the allocated one, so the id has to be in the
                // copy.
                p.id = id;
                db.players[id] = p;
                side.squad[n] = id;
            }
        }
        for (std::int32_t s = first_human; s < staff_total; ++s) {
            STAFF& person = db.staff[s];
            person.club = person.national_side = person.player = person.non_player = person.preferences = -1;
            person.kind = 0;
        }
    }
    static FIXTURE league(std::int32_t comp, std::int32_t home, std::int32_t away, int day, int part = 1)
    {
        FIXTURE f = make_fixture(comp, home, away, static_cast<std::uint16_t>(day), 2001, 2);
        // The ground has the home club's number, matching add_players, which gives stadiums 0 to
        // 15 their capacity by club index.
        f.stadium_id = home;
        f.part_of_day = static_cast<std::uint8_t>(part);
        return f;
    }
    // ASSERT returns from this helper only: a refused fixture fails the test, but the caller's
    // next lines still run.
    void add(const FIXTURE& f) { ASSERT_EQ(fixture_manager->insert_fixture(f), 1); }
    static DATE day_date(int day) { return DATE::DATE_from_day_of_year(static_cast<std::int16_t>(day), 2001); }

    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
    // Declared before comps and results, which hold references to it, so it is destroyed after
    // them.
    CALL_LOG log;
    std::vector<std::unique_ptr<RECORDING_COMP>> comps;
    std::unique_ptr<RECORDING_RESULTS> results;
    SET_WEATHER* weather_ = nullptr;
};

}  // namespace matchday_test
