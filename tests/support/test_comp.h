// A competition for the tests (header only; link the competition library): a COMP whose completion is
// set by the test, which holds a given list of club ids, and which counts the calls it receives. The league
// and cup tests derive their test league and test cup from the classes they build on in the same way.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"

namespace test_support {

class TEST_COMP : public COMP {
public:
    // A top-level competition for the database record of `comp_id` (which must exist) and its season.
    explicit TEST_COMP(std::int32_t comp_id, std::int16_t year = 2001, std::vector<std::int32_t> clubs = {})
        : teams(std::move(clubs))
    {
        record = database_tables().comps.get(comp_id);
        season_year = year;
        kind = comp_kind_league;
        stage_index = -1;
        team_count = static_cast<std::int16_t>(teams.size());
    }

    int has_team(const CLUB* team) override
    {
        if (!team) return 0;
        const std::int32_t id = team->id;  // a packed field, compared by value
        return std::find(teams.begin(), teams.end(), id) != teams.end() ? 1 : 0;
    }
    int predict_team_outcome(const CLUB* team) override { return has_team(team); }
    bool is_completed(int, int) override { return completed; }
    bool daily_update(const DATE& today, int evening) override
    {
        calls.push_back({today, evening});
        return true;
    }
    void start_new_season() override
    {
        ++new_seasons;
        season_year = static_cast<std::int16_t>(season_year + 1);
    }
    int defer_new_season() override { return deferred; }

    struct DAILY_CALL {
        DATE today;
        int evening;
    };
    std::vector<std::int32_t> teams;
    bool completed = false;
    int deferred = 0;
    int new_seasons = 0;
    std::vector<DAILY_CALL> calls;
};

// Registers every competition in `comps` at its record id in a registry of the world's competition count.
inline void register_comps(std::initializer_list<COMP*> comps)
{
    reset_comp_objects(database_tables().comps.count);
    for (COMP* comp : comps) set_comp_object(comp->id(), comp);
}

}  // namespace test_support
