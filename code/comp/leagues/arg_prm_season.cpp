// The season change of the Argentine chain, run by the first division once both divisions are complete:
// averages moved on, the exchange with the second division, the second division's exchange with the third
// level, the status cap, the rebuild of both leagues.
#include <vector>

#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_util.h"
#include "code/comp/leagues/argentina.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/services/contract_clauses.h"
#include "code/services/service_slot.h"

namespace {

// Carries out the season change in a strict order over two league objects: the old season's
// averages are closed, clubs change division by the fates in the old table rows, and only then are
// stages dropped and leagues rebuilt. The row fates are the shared state, so a rebuild before the
// moves would lose the grounds for them. The second division's new season is started from here,
// after the first division has been renewed. When the second division has no league object, the
// steps on its table are left out.
CLUB* arg_prm_season_club_at(std::int32_t id) { return database_tables().clubs.get(id); }

LEAGUE* second_division()
{
    COMP* comp = get_comp_object(ARGENTINE_SECOND_DIVISION);
    return comp && comp->kind == comp_kind_league ? static_cast<LEAGUE*>(comp) : nullptr;
}

// The candidates of the third level: the first 40 clubs in database order with a nation, a zone and the
// third level as their division.
std::vector<CLUB*> third_level_candidates()
{
    std::vector<CLUB*> found;
    DATABASE_TABLES& tables = database_tables();
    // With a negative id the list stays empty, and start_new_season then skips the whole exchange,
    // so no club leaves the second division downwards.
    if (ARGENTINE_THIRD_DIVISION < 0) return found;
    for (CLUB& club : tables.clubs) {
        if (found.size() == 40) break;
        if (club.nation != no_link && club.other_division != no_link && club.division == ARGENTINE_THIRD_DIVISION)
            found.push_back(&club);
    }
    return found;
}

}  // namespace

void ARG_PRM::promote_and_relegate(int)
{
    LEAGUE* second = second_division();
    const DATABASE_TABLES& tables = database_tables();
    record_final_positions();
    if (second) {
        second->record_final_positions();
        for (const LEAGUE_TABLE_ROW& row : second->table.rows) {
            CLUB* club = arg_prm_season_club_at(row.team);
            if (!club) continue;
            const std::uint8_t fate = row.fate;
            if (fate == fate_promoted || fate == fate_champion)
                second->move_club_to_league(club, record, 0);
            else
                service<CONTRACT_CLAUSE_CALLS>().trigger_non_promotion_clauses(*club, second->record);
        }
    }
    // Relegated clubs need a target even when the second division has no league object, so its
    // database record serves instead.
    const CLUB_COMP* down = second ? second->record : tables.comps.get(ARGENTINE_SECOND_DIVISION);
    for (const LEAGUE_TABLE_ROW& row : table.rows)
        if (row.fate == fate_relegated) move_club_to_other_level(arg_prm_season_club_at(row.team), down);
}

void ARG_PRM::start_new_season()
{
    season_closed = 0;
    update_points_average(1);
    promote_and_relegate(0);

    LEAGUE* second = second_division();
    if (second) {
        second->update_points_average(1);
        // The list is drawn up before the relegated clubs move, so a club going down here cannot
        // be picked to come straight back up.
        std::vector<CLUB*> candidates = third_level_candidates();
        if (!candidates.empty()) {
            shuffle_top_entries(candidates.data(), static_cast<std::int16_t>(candidates.size()), 6);
            const CLUB_COMP* third = database_tables().comps.get(ARGENTINE_THIRD_DIVISION);
            int down = 0;
            for (const LEAGUE_TABLE_ROW& row : second->table.rows) {
                if (down == 4) break;
                if (row.fate != fate_relegated) continue;
                move_club_to_other_level(arg_prm_season_club_at(row.team), third);
                ++down;
            }
            // As many clubs come up as went down, at most four, as far as the list reaches: two
            // down with nine candidates brings up the first two after the shuffle.
            for (int k = 0; k < down && static_cast<std::size_t>(k) < candidates.size(); ++k)
                second->move_club_to_league(candidates[static_cast<std::size_t>(k)], second->record, 1);
        }
    }

    limit_club_status(1, fate_relegated, -3, 1);
    if (LEAGUE* closing = league_stage(0)) closing->limit_club_status(1, fate_relegated, -3, 1);
    if (second) second->limit_club_status(1, fate_relegated, -3, 1);

    drop_stages();
    // A failed rebuild ends the change here: the second division does not start its season and
    // finish_season_change is not run.
    if (!renew_season() || !make_stages()) return;
    if (second) second->start_new_season();
    finish_season_change();
}
