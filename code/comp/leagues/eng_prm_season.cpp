// The season change of the English chain, run by its top division: the final positions and the pairwise
// exchange down the chain, then the new season of the top division and of every lower division that is
// played. A division whose class is not built has no object: the chain stops above it.
#include <array>

#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"
#include "code/comp/leagues/eng_prm.h"
#include "code/database/names/index_global_names.h"
#include "code/matchday/officials_manager.h"

namespace {

LEAGUE* played_league(std::int32_t id)
{
    COMP* comp = get_comp_object(id);
    return comp && comp->kind == comp_kind_league ? static_cast<LEAGUE*>(comp) : nullptr;
}

// eng_prm, eng_first, eng_second, eng_third as far as they are played without a gap.
std::vector<LEAGUE*> english_chain(LEAGUE* top)
{
    std::vector<LEAGUE*> chain = {top};
    for (const std::int32_t id : {ENGLISH_FIRST_DIVISION, ENGLISH_SECOND_DIVISION, ENGLISH_THIRD_DIVISION}) {
        LEAGUE* league = played_league(id);
        if (!league) break;
        chain.push_back(league);
    }
    return chain;
}

}  // namespace

void eng_prm::promote_and_relegate(int)
{
    const std::vector<LEAGUE*> chain = english_chain(this);
    for (LEAGUE* league : chain) league->record_final_positions();
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) exchange_teams(*chain[i], *chain[i + 1], 1, 1, -1, -1);
}

void eng_prm::start_new_season()
{
    season_closed = 0;
    promote_and_relegate(1);
    free_table();
    match_days.clear();
    match_day_count = 0;
    if (stats) stats->end_season(1);
    ++season_year;
    if (setup_rules() == 0 || set_teams() == 0 || create_fixtures() == 0 || sort_table() == 0) {
        debug_text("eng_prm::start_new_season: the season %d could not be set up", static_cast<int>(season_year));
        REPORT_ERROR();
        return;
    }
    rank_teams();
    const std::vector<LEAGUE*> chain = english_chain(this);
    if (chain.size() == 4) chain[3]->limit_club_status(1, 3, -3, 1);
    for (std::size_t i = 1; i < chain.size(); ++i) chain[i]->start_new_season();
    review_team_managers();
    if (OFFICIALS_MANAGER* officials = get_officials_manager()) officials->replace_retired_officials(record);
}
