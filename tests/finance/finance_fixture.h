// A small world with accounts for the finance tests: England (clubs 0-7, economy level 1, strength 20),
// Scotland (8-15), Argentina (16-23), six national sides behind them.
#pragma once

#include <gtest/gtest.h>

#include "base/random.h"
#include "code/comp/comp_objects.h"
#include "code/database/game_state.h"
#include "code/database/names/index_globals.h"
#include "code/finance/cash.h"
#include "code/finance/finance.h"
#include "code/services/service_slot.h"
#include "tests/support/test_world.h"

namespace finance_test {

// The pointer from get() is dereferenced unchecked, so the id must name an existing record; the
// same holds for stadium() and accounts().
inline CLUB& club(std::int32_t id) { return *database_tables().clubs.get(id); }
inline STADIUM& stadium(std::int32_t id) { return *database_tables().stadiums.get(id); }

class FINANCE_WORLD : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::make_test_world();
        seed_random_numbers(7);
        DATABASE_TABLES& t = database_tables();
        for (NATION& nation : t.nations.counted()) {
            nation.economy_class = 1;
            nation.standing = 20;
        }
        // Stadium c is set up along with club c, so the two tables are indexed alike here.
        for (std::int32_t c = 0; c < test_support::world_club_count; ++c) {
            CLUB& k = club(c);
            k.professional_status = 1;
            // Reputation falls by 200 within each block of eight: club 0 gets 6000, club 7 gets
            // 4600 and club 8 starts again at 6000.
            k.reputation = static_cast<std::int16_t>(6000 - 200 * (c % 8));
            k.average_attendance = 20000;
            k.training_facilities = 10;
            k.owns_stadium = 1;
            stadium(c).capacity = 30000;
            stadium(c).seated_capacity = 20000;
            stadium(c).expansion_capacity = 40000;
        }
        for (CLUB_COMP& comp : t.comps.counted()) comp.reputation = 10;
        // Created last, so anything it reads from the tables is already the value set above.
        finance = create_finance();
    }
    void TearDown() override
    {
        // The accounts go before the tables they were made from.
        destroy_finance();
        reset_comp_objects();
        reset_currency_settings();
        reset_services();
        database_tables().reset();
        reset_game_state();
    }
    // Returns the live record; copy it into a CLUB_FINANCE to keep the figures from before a
    // match.
    CLUB_FINANCE& accounts(std::int32_t id) { return *finance->get_record(id); }

    FINANCE* finance = nullptr;
};

}  // namespace finance_test
