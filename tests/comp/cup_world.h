// The cup tests' world: the small test world with as many clubs as the cups need, its key-nation table, a
// temporary folder as ZEV_TEMP, an empty competition registry and a main calendar for 2001.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "code/comp/comp_objects.h"
#include "code/comp/cup.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/database/names/index_global_names.h"
#include "code/news/news_store.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_cup.h"

namespace cup_test {

using test_support::day_of;

// The human managers of the world: a club is human-managed when its manager sits in a human slot.
class HUMAN_CLUBS : public MANAGER_SERVICES {
public:
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override
    {
        const STAFF* manager = database_tables().staff.get(club.manager);
        return manager && manager->kind == 1 && manager->id >= test_support::world_first_human;
    }
};

class CUP_WORLD : public ::testing::Test {
protected:
    void SetUp() override { build(160); }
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
        reset_random_numbers();
        ::unsetenv("ZEV_TEMP");
    }
    void build(std::int32_t clubs)
    {
        test_support::make_cup_world(clubs);
        ASSERT_EQ(setup_key_nations(), 1);
        assign_key_nation_slots();
        ::setenv("ZEV_TEMP", folder.path().c_str(), 1);
        reset_comp_objects(database_tables().comps.count);
        create_fixture_manager(2001);
        ASSERT_NE(fixture_manager, nullptr);
        seed_random_numbers(1234);
    }
    static void set_today(const DATE& date, int part) 
    {
        game_state().today = date;
        game_state().time_of_day = static_cast<std::uint8_t>(part);
    }
    // The stored fixtures of the competition on a day (every part of it).
    static std::vector<FIXTURE> fixtures_on(std::int32_t comp, const DATE& date)
    {
        std::vector<FIXTURE> out;
        for (int part = 0; part < 3; ++part) {
            BLOB_LIST list;
            fixture_manager->get_slot_fixtures(date.year, date.day, part, comp, -1, -2, &list);
            for (BLOB_NODE* node = list.head; node; node = node->next) out.push_back(*static_cast<const FIXTURE*>(node->item()));
        }
        return out;
    }
    static std::vector<std::int32_t> clubs(int count, int first = 0)
    {
        std::vector<std::int32_t> out;
        for (int c = 0; c < count; ++c) out.push_back(first + c);
        return out;
    }

    // News for the human manager of a club: the store, the manager in slot `slot`, and his items.
    const STAFF& human_at(std::int32_t club, int slot = 0)
    {
        if (!get_news()) create_news(nullptr);
        return test_support::make_human_manager(slot, club);
    }
    static std::vector<NEWS_ITEM> news_of(const STAFF& manager, std::int32_t type)
    {
        std::vector<NEWS_ITEM> out;
        for (const NEWS_ITEM& item : get_news()->get_items(&manager, 0))
            if (item.type_id == type) out.push_back(item);
        return out;
    }

    HUMAN_CLUBS human_clubs;
    SCOPED_SERVICE<MANAGER_SERVICES> installed_humans{&human_clubs};
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
};

}  // namespace cup_test
