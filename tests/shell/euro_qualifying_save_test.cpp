// The England game played from its start past the draw of the European Championship qualifying (9 March 2002)
// and saved: the save reports nothing (the runners-up' place, which stays empty, included), and every drawn
// group stands with its sides after the game is loaded again.
#include <string>
#include <vector>

#include "code/comp/comp_objects.h"
#include "code/comp/intercomp/qualifier_groups.h"
#include "code/comp/knockout_row.h"
#include "code/database/names/index_global_names.h"
#include "code/shell/main_loop.h"
#include "code/shell/saved_game.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;
using GROUPS = std::vector<std::vector<std::int32_t>>;

intercomp::QUALIFIER_GROUPS* euro_qualifying()
{
    return dynamic_cast<intercomp::QUALIFIER_GROUPS*>(get_comp_object(EUROPEAN_CHAMPIONSHIP_QUALIFYING));
}

// The sides of every group of the cycle, group 1 first; an empty list for a group that does not stand.
GROUPS drawn_groups(intercomp::QUALIFIER_GROUPS& q)
{
    GROUPS out;
    for (int g = 0; g < q.format().groups; ++g) {
        out.emplace_back();
        if (LEAGUE* league = q.group(g))
            for (const LEAGUE_TABLE_ROW& row : league->table.rows) out.back().push_back(+row.team);
    }
    return out;
}

class EURO_QUALIFYING_SAVE : public ENGLAND_GAME {};

TEST_F(EURO_QUALIFYING_SAVE, the_game_saved_after_the_2002_draw_reports_nothing_and_loads_every_group)
{
    start_new_game();
    const DATE draw = DATE::DATE_from_dmy(9, cup_dates::Mar, 2002);
    while (game_state().today <= draw) run_game_days(7);
    intercomp::QUALIFIER_GROUPS* q = euro_qualifying();
    ASSERT_NE(q, nullptr);
    ASSERT_TRUE(q->season_built);
    ASSERT_EQ(q->season_year, 2002);
    const GROUPS groups = drawn_groups(*q);
    ASSERT_EQ(static_cast<int>(groups.size()), 9);
    for (std::size_t g = 0; g < groups.size(); ++g)
        EXPECT_EQ(static_cast<int>(groups[g].size()), q->group_size_of(static_cast<int>(g))) << "group " << g + 1;

    const std::size_t errors = reports.error_count();
    const std::string path = saves.file("after_draw.sav");
    ASSERT_EQ(save_game_data(path.c_str(), 22), 1) << get_debug_text();
    EXPECT_EQ(reports.error_count(), errors) << get_debug_text();
    ASSERT_EQ(load_game_data(path.c_str()), 1) << get_debug_text();
    EXPECT_EQ(reports.error_count(), errors) << get_debug_text();
    q = euro_qualifying();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(drawn_groups(*q), groups);
}

}  // namespace
