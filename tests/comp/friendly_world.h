// The friendlies tests' world: the small test world with its key-nation table, comp 8 renamed "Friendly"
// (the friendlies' own record), a temporary folder as ZEV_TEMP, a calendar for 2001, an empty news store and a
// managers' service in which the clubs of `humans` are run by human managers.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "base/blob_list.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/friendly.h"
#include "code/comp/key_nation.h"
#include "code/database/names/index_global_names.h"
#include "code/news/news_store.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace friendly_test {

class HUMAN_CLUBS : public MANAGER_SERVICES {
public:
    std::set<std::int32_t> clubs;
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override
    {
        return clubs.count(+club.id) != 0;
    }
};

class FRIENDLY_WORLD : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::make_test_world();
        test_support::set_text(database_tables().comps.records[8].name, "Friendly");
        ::FRIENDLY = 8;
        ASSERT_EQ(setup_key_nations(), 1);
        assign_key_nation_slots();
        ::setenv("ZEV_TEMP", folder.path().c_str(), 1);
        reset_comp_objects(database_tables().comps.count);
        create_fixture_manager(2001);
        create_news(nullptr);
        install_service<MANAGER_SERVICES>(&humans);
        set_today(1, 7, 2001);
        game_state().game_start_date = dmy(1, 7, 2001);
    }
    void TearDown() override
    {
        destroy_friendly();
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
    // Months 1-12.
    static void set_today(int day, int month, int year) { game_state().today = dmy(day, month, year); }
    static DATE dmy(int day, int month, int year)
    {
        return DATE::DATE_from_dmy(static_cast<std::int16_t>(day), static_cast<std::int8_t>(month - 1),
                                   static_cast<std::uint16_t>(year));
    }
    static CLUB& club(std::int32_t id) { return database_tables().clubs.records[static_cast<std::size_t>(id)]; }
    static std::int32_t spare_id(int slot) { return database_tables().comps.count - 127 + slot; }
    // The friendly fixtures of a club on a day.
    static std::vector<FIXTURE> fixtures_of(std::int32_t club_id, const DATE& date)
    {
        BLOB_LIST list;
        fixture_manager->get_fixtures(date.day, date.year, date.day, date.year, club_id, &list);
        std::vector<FIXTURE> out;
        for (BLOB_NODE* node = list.head; node; node = node->next) out.push_back(*static_cast<const FIXTURE*>(node->item()));
        return out;
    }
    // Puts a human manager (slot 0-15) at the club; his news types in order.
    const STAFF* human_at(int slot, std::int32_t club_id)
    {
        humans.clubs.insert(club_id);
        return &test_support::make_human_manager(slot, club_id);
    }
    static std::vector<std::int32_t> news_types(const STAFF* person)
    {
        std::vector<std::int32_t> types;
        for (const NEWS_ITEM& item : get_news()->get_items(person, 0)) types.push_back(+item.type_id);
        return types;
    }

    HUMAN_CLUBS humans;
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
};

}  // namespace friendly_test
