// The fixture calendar tests' world: the small test world with its key-nation table (England group 8,
// Scotland group 9), a temporary folder as ZEV_TEMP and a main calendar for 2001.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/database/names/index_global_names.h"
#include "code/services/service_slot.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace calendar_test {

// Holds the reports and the folder as members, so both exist before SetUp starts and last until
// TearDown has finished.
class CALENDAR_WORLD : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::make_test_world();
        // A failed assertion here or below leaves SetUp at once and skips the test body, but
        // TearDown still runs, on a world that is only partly built.
        ASSERT_EQ(setup_key_nations(), 1);
        assign_key_nation_slots();
        ::setenv("ZEV_TEMP", folder.path().c_str(), 1);
        // The size comes from the competition table, so the world has to be made before this call.
        reset_comp_objects(database_tables().comps.count);
        create_fixture_manager(2001);
        ASSERT_NE(fixture_manager, nullptr);
    }
    void TearDown() override
    {
        reset_fixture_calendar();
        reset_services();
        reset_comp_objects();
        reset_key_nations();
        database_tables().reset();
        reset_game_state();
        reset_index_globals();
        ::unsetenv("ZEV_TEMP");
    }
    // Months count from 0 in DATE_from_dmy and pass through unchanged, so January is 0.
    static void set_today(int day, int month, int year) { game_state().today = DATE::DATE_from_dmy(day, month, year); }
    static FIXTURE on(std::int32_t comp, std::int32_t home, std::int32_t away, int day_of_month, int month, int year,
                      std::int8_t kind = 2)
    {
        const DATE date = DATE::DATE_from_dmy(day_of_month, month, year);
        // The fixture takes the day within the year and the year, not the day and month.
        return make_fixture(comp, home, away, date.day, date.year, kind);
    }
    std::vector<std::uint8_t> file_bytes(const char* name) const
    {
        std::ifstream in(folder.file(name), std::ios::binary);
        // A file that can't be opened gives an empty vector, just as an empty file does; exists()
        // tells the two apart.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void write_bytes(const char* name, const std::vector<std::uint8_t>& bytes) const
    {
        std::ofstream out(folder.file(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    bool exists(const char* name) const { return std::filesystem::exists(folder.file(name)); }
    static std::vector<FIXTURE> items(const BLOB_LIST& list)
    {
        std::vector<FIXTURE> out;
        // Copies each fixture in list order, so the result stays valid after the list is gone. The
        // cast relies on every node holding a FIXTURE.
        for (BLOB_NODE* node = list.head; node; node = node->next) out.push_back(*static_cast<const FIXTURE*>(node->item()));
        return out;
    }

    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
};

}  // namespace calendar_test
