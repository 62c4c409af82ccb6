/*
 * Tests the base competition object and the registry that finds competitions by id. The tests
 * build TEST_COMP objects as locals, register their addresses where another object or a service
 * must find them, and then check answers, files or logged calls. Database tables and the registry
 * are shared global state, so the fixture rebuilds the world before each test and empties it
 * afterwards. Errors go to a recorder in the fixture, which lets a test tell a quiet refusal from
 * a reported one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_services.h"
#include "code/database/records/competition_records.h"
#include "code/services/service_slot.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_comp.h"
#include "tests/support/test_world.h"

namespace {

using test_support::register_comps;
using test_support::TEST_COMP;

class COMPETITION : public ::testing::Test {
protected:
    void SetUp() override { test_support::make_test_world(); }
    void TearDown() override
    {
        // The competitions are locals of the test body and are already destroyed here, so the
        // registry has to drop their addresses before another test runs.
        reset_comp_objects();
        database_tables().reset();
        reset_game_state();
    }
    test_support::RECORDING_REPORTS reports;
};

TEST_F(COMPETITION, a_new_competition_has_the_base_settings)
{
    TEST_COMP comp(0);
    EXPECT_EQ(comp.id(), 0);
    EXPECT_EQ(comp.parent_id, -1);
    EXPECT_EQ(comp.next_id, -1);
    EXPECT_EQ(comp.venue_stadium_id, -1);
    EXPECT_EQ(comp.last_stage, -1);
    EXPECT_EQ(comp.scope, comp_scope_domestic);
    EXPECT_EQ(comp.running, 1);
    EXPECT_EQ(comp.substitutes, 5);
    EXPECT_EQ(comp.substitutions, 3);
    EXPECT_EQ(comp.ruling_body, no_ruling_body);
    EXPECT_EQ(comp.importance, 20);
    EXPECT_EQ(comp.history_places(), 2);
    EXPECT_EQ(comp.setup_rules(), 1);
    EXPECT_EQ(comp.stats, nullptr);
}

// The head of a chain answers true only when it and the divisions reached through next_id are all
// completed. Of the four flag pairs tried, only true/true gives true.
TEST_F(COMPETITION, chain_completed_asks_every_division_of_the_chain)
{
    TEST_COMP top(0), second(1);
    top.next_id = 1;
    second.parent_id = 0;
    register_comps({&top, &second});
    struct CASE {
        bool top_done;
        bool second_done;
        bool top_answer;
    };
    for (const CASE& c : {CASE{false, false, false}, CASE{true, false, false}, CASE{false, true, false},
                          CASE{true, true, true}}) {
        top.completed = c.top_done;
        second.completed = c.second_done;
        EXPECT_EQ(top.chain_completed(), c.top_answer) << c.top_done << c.second_done;
        EXPECT_FALSE(second.chain_completed()) << "a competition with a parent never speaks for its chain";
    }
    // Asking a division that has a parent is an ordinary false, not an error.
    EXPECT_EQ(reports.error_count(), 0u);
}

// Both competitions are completed throughout, so each false answer here comes from the links and
// not from the flags. The walk must notice that it has come back to its start, or it would never
// end.
TEST_F(COMPETITION, a_broken_or_circular_chain_ends_the_walk)
{
    TEST_COMP a(0), b(1);
    a.completed = b.completed = true;
    a.next_id = 1;
    b.next_id = 0;  // circular
    register_comps({&a, &b});
    EXPECT_FALSE(a.chain_completed());
    EXPECT_EQ(reports.error_count(), 1u);

    b.next_id = 5;  // a division without an object
    EXPECT_FALSE(a.chain_completed());
    b.next_id = 100000;  // outside the registry
    EXPECT_FALSE(a.chain_completed());
    // One report each for the circle, the id without an object and the id outside the registry.
    EXPECT_EQ(reports.error_count(), 3u);
    // With -1 the chain ends properly, and the same two completed flags now give true.
    b.next_id = -1;
    EXPECT_TRUE(a.chain_completed());
}

// Both the dot and the slash in the name become underscores. Argument 1 appends the competition id
// (12), argument 0 the season year (2001).
TEST_F(COMPETITION, state_file_names)
{
    CLUB_COMP& record = database_tables().comps.records[12];
    test_support::set_text(record.name, "Div.1/South");
    TEST_COMP comp(12);
    comp.season_year = 2001;
    ASSERT_TRUE(comp.make_state_file_name(1));
    EXPECT_STREQ(comp.state_file, "Div_1_South_12.tmp");
    ASSERT_TRUE(comp.make_state_file_name(0));
    EXPECT_STREQ(comp.state_file, "Div_1_South_2001.tmp");
    // A competition that is not running gets no per-season name, and the refusal leaves the
    // previous name in state_file. The name with the id is still available.
    comp.running = 0;
    EXPECT_FALSE(comp.make_state_file_name(0));
    EXPECT_STREQ(comp.state_file, "Div_1_South_2001.tmp");
    ASSERT_TRUE(comp.make_state_file_name(1));
    EXPECT_STREQ(comp.state_file, "Div_1_South_12.tmp");
}

TEST_F(COMPETITION, state_files_are_written_to_the_temporary_folder_and_read_back)
{
    test_support::TEMP_FOLDER folder;
    ::setenv("ZEV_TEMP", folder.path().c_str(), 1);
    test_support::set_text(database_tables().comps.records[12].name, "Div.1/South");
    TEST_COMP comp(12);
    // The zero and 255 bytes show that the content is handled as binary with its full length, not
    // as text ending at a zero.
    const std::vector<std::uint8_t> bytes = {1, 2, 3, 0, 255};
    ASSERT_TRUE(comp.write_state_file(1, bytes));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "Div_1_South_12.tmp"));
    std::vector<std::uint8_t> read;
    EXPECT_EQ(comp.read_state_file(1, read), 1);
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(comp.read_state_file(0, read), 0);  // no per-season copy: no error
    // The refused write must also leave no file behind; the same call succeeds once running is 1
    // again.
    comp.running = 0;
    EXPECT_FALSE(comp.write_state_file(0, bytes));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "Div_1_South_2001.tmp"));
    comp.running = 1;
    ASSERT_TRUE(comp.write_state_file(0, bytes));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "Div_1_South_2001.tmp"));
    EXPECT_EQ(reports.error_count(), 0u);
    ::unsetenv("ZEV_TEMP");
}

TEST_F(COMPETITION, the_daily_calls_reach_every_object_in_id_order_and_skip_empty_slots)
{
    // Ids 0, 3 and 8 leave gaps in the registry, and the objects are registered out of order. Each
    // object logs its own calls, so the two runs show up as entries 0 and 1.
    TEST_COMP a(0), b(3), c(8);
    register_comps({&c, &a, &b});
    const DATE today = DATE::DATE_from_dmy(3, 7, 2001);
    run_comp_daily_updates(today, 0);
    run_comp_daily_updates(today, 1);
    for (TEST_COMP* comp : {&a, &b, &c}) {
        ASSERT_EQ(comp->calls.size(), 2u);
        EXPECT_EQ(comp->calls[0].today, today);
        EXPECT_EQ(comp->calls[0].evening, 0);
        EXPECT_EQ(comp->calls[1].evening, 1);
    }
    // After the reset the run no longer reaches the object, so its log stays at two calls.
    reset_comp_objects();
    run_comp_daily_updates(today, 0);
    EXPECT_EQ(a.calls.size(), 2u);
}

TEST_F(COMPETITION, the_registry_refuses_ids_outside_it)
{
    TEST_COMP a(0);
    // Ten slots means ids 0 to 9, which makes 10 the first id refused and 9 the last accepted.
    reset_comp_objects(10);
    EXPECT_FALSE(set_comp_object(10, &a));
    EXPECT_FALSE(set_comp_object(-1, &a));
    EXPECT_EQ(reports.error_count(), 2u);
    EXPECT_EQ(get_comp_object(10), nullptr);
    EXPECT_EQ(get_comp_object(-1), nullptr);
    // The slot follows the id passed in, not the object's own id, which is 0 here.
    EXPECT_TRUE(set_comp_object(9, &a));
    EXPECT_EQ(get_comp_object(9), &a);
}

TEST_F(COMPETITION, the_database_sees_the_registered_competitions)
{
    TEST_COMP league(3, 2001, {8, 9, 10, 11});
    register_comps({&league});
    COMP_OBJECT_SERVICES objects;
    // Declared after the service object, so it is destroyed first and the installation ends while
    // the object still exists.
    SCOPED_SERVICE<COMPETITION_SERVICES> installed(&objects);
    const COMPETITION_SERVICES& services = service<COMPETITION_SERVICES>();
    EXPECT_TRUE(services.comp_exists(3));
    EXPECT_FALSE(services.comp_exists(4));
    EXPECT_FALSE(services.comp_exists(-1));
    EXPECT_EQ(services.team_count(3), 4);
    EXPECT_EQ(services.team_count(4), 0);
    // Club 8 is one of the four teams, so null here does not mean that the club is absent from the
    // competition.
    EXPECT_EQ(services.find_team_stats(3, 8), nullptr);
}

TEST_F(COMPETITION, a_stage_passes_team_outcomes_to_its_competition)
{
    // Records an outcome only when the object is not a stage. For a stage it calls the base
    // method, whose forwarding is what the test examines.
    struct OUTCOMES : TEST_COMP {
        using TEST_COMP::TEST_COMP;
        void record_team_outcome(CLUB* team, int stage, std::uint8_t a, std::uint8_t b, std::uint8_t c) override
        {
            if (stage_index >= 0) return TEST_COMP::record_team_outcome(team, stage, a, b, c);
            received = {stage, a, b, c};
        }
        std::vector<int> received;
    };
    // Both objects have id 0 but only the first is registered, so a lookup by id from the stage
    // leads to the main competition.
    OUTCOMES top(0), stage(0);
    stage.stage_index = 1;
    register_comps({&top});
    stage.record_team_outcome(&database_tables().clubs.records[2], 1, 3, 1, 4);
    EXPECT_EQ(top.received, (std::vector<int>{1, 3, 1, 4}));
}

}  // namespace
