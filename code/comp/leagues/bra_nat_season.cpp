// The season change of the Brazilian nation, run by the first national division once its chain is complete:
// the chain's exchanges, the Brazilian cup's entrants, the third division's exchange with the clubs without a
// division, the state championships' exchange with their second levels, the status cap and the rebuilds.
#include <algorithm>
#include <array>
#include <vector>

#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_util.h"
#include "code/comp/cup.h"
#include "code/comp/leagues/brazil.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/services/contract_clauses.h"
#include "code/services/manager_jobs.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"

namespace {

// The championships' order for the cup's places (indexes into brazilian_regions()) and their quotas of further
// places.
// clang-format off
constexpr int cup_order[] = {11, 9, 4, 7, 2, 3, 8, 0, 6, 10, 1, 5};
constexpr int cup_quota[] = {5, 5, 5, 5, 5, 5, 5, 5, 7, 5, 7, 7};
// clang-format on

constexpr int cup_places = 71;

CLUB* bra_nat_season_club_at(std::int32_t id) { return database_tables().clubs.get(id); }

LEAGUE* bra_nat_season_league_at(std::int32_t id)
{
    COMP* comp = get_comp_object(id);
    return comp && comp->kind == comp_kind_league ? static_cast<LEAGUE*>(comp) : nullptr;
}

bool bra_nat_season_human_managed(const CLUB& club)
{
    return service<MANAGER_SERVICES>().is_human_managed_club(club, 1, 1, nullptr, 0);
}

// A club that drops out of a league: the human manager of a club left without a playable league leaves,
// and the contracts' relegation clauses run.
void after_dropping(CLUB& club, const CLUB_COMP* left)
{
    if (!club_is_in_playable_league(&club) && bra_nat_season_human_managed(club))
        service<MANAGER_JOB_CALLS>().end_manager_tenure(club, 1, 7, 0);
    service<CONTRACT_CLAUSE_CALLS>().trigger_relegation_clauses(club, left);
}

}  // namespace

void exchange_third_division_with_unplaced_clubs()
{
    LEAGUE* third = bra_nat_season_league_at(BRAZILIAN_NATIONAL_THIRD_DIVISION);
    DATABASE_TABLES& tables = database_tables();
    if (!third || BRAZIL < 0) return;
    std::vector<CLUB*> candidates;
    const std::int32_t clubs = tables.clubs.count - tables.nation_club_count;
    for (std::int32_t c = 0; c < clubs && candidates.size() < 160; ++c) {
        CLUB* club = tables.clubs.get(c);
        if (club && club->nation == BRAZIL && club->division == no_link) candidates.push_back(club);
    }
    if (candidates.size() <= 15) return;
    shuffle_top_entries(candidates.data(), static_cast<std::int16_t>(candidates.size()), 16);
    for (std::size_t k = 0; k < 16; ++k) {
        CLUB& club = *candidates[k];
        club.last_division = club.division;
        club.division = third->id();
        // A club without a manager looks for one: a club of a state championship always, any other once it
        // stands in a played league (it would stand there with neither manager nor vacancy).
        if (club.manager == no_link && (club.other_division != no_link || club_is_in_playable_league(&club)))
            service<MANAGER_JOB_CALLS>().add_job_vacancy(club, nullptr);
    }
    for (int s = -1; s <= 6; ++s) {
        LEAGUE* group = s == -1 ? third : third->league_stage(s);
        if (!group) continue;
        for (const LEAGUE_TABLE_ROW& row : group->table.rows) {
            CLUB* club = bra_nat_season_club_at(row.team);
            if (!club || row.fate != fate_relegated) continue;
            club->last_division = club->division;
            club->division = no_link;
            after_dropping(*club, group->record);
        }
    }
}

void exchange_regional_second_levels()
{
    DATABASE_TABLES& tables = database_tables();
    std::array<int, brazilian_state_count> quota{};
    std::array<int, brazilian_state_count> gained{};
    for (std::size_t r = 0; r < brazilian_state_count; ++r)
        if (const LEAGUE* league = bra_nat_season_league_at(*brazilian_regions()[r].league))
            quota[r] = league->relegated_count;
    std::vector<CLUB*> candidates;
    const std::int32_t clubs = tables.clubs.count - tables.nation_club_count;
    for (std::int32_t c = 0; c < clubs && candidates.size() < 200; ++c) {
        CLUB* club = tables.clubs.get(c);
        if (!club || club->other_division == no_link) continue;
        const std::int32_t link = club->other_division;
        const bool lower = std::any_of(brazilian_regions().begin(), brazilian_regions().end(),
                                       [link](const BRA_REGION& r) { return *r.second_level >= 0 && *r.second_level == link; });
        if (lower) candidates.push_back(club);
    }
    if (!candidates.empty()) shuffle_top_entries(candidates.data(), static_cast<std::int16_t>(candidates.size()), 25);
    for (CLUB* club : candidates) {
        const std::int32_t link = club->other_division;
        for (std::size_t r = 0; r < brazilian_state_count; ++r) {
            if (*brazilian_regions()[r].second_level != link || quota[r] == 0) continue;
            --quota[r];
            ++gained[r];
            club->other_division = *brazilian_regions()[r].league;
            if (club->division != no_link && club->manager == no_link) service<MANAGER_JOB_CALLS>().add_job_vacancy(*club, nullptr);
            break;
        }
    }
    // A championship sends down no more clubs than came up to it, so it keeps its count.
    for (std::size_t r = 0; r < brazilian_state_count; ++r) {
        LEAGUE* league = bra_nat_season_league_at(*brazilian_regions()[r].league);
        if (!league) continue;
        const int n = static_cast<int>(league->table.size());
        const int down = std::min<int>({gained[r], league->relegated_count, n});
        for (int k = n - down; k < n; ++k) {
            CLUB* club = bra_nat_season_club_at(league->table[static_cast<std::size_t>(k)].team);
            if (!club) continue;
            club->other_division = *brazilian_regions()[r].second_level;
            after_dropping(*club, league->record);
        }
    }
}

std::vector<std::int32_t> brazilian_cup_entrants()
{
    std::vector<std::int32_t> placed;
    std::vector<std::int32_t> excluded;
    const DATABASE_TABLES& tables = database_tables();
    for (const auto& [comp, place] : {std::pair{BRAZILIAN_NATIONAL_FIRST_DIVISION, 0}, std::pair{BRAZILIAN_NATIONAL_FIRST_DIVISION, 1},
                                      std::pair{BRAZILIAN_CUP, 0}, std::pair{BRAZILIAN_CHAMPIONS_CUP, 0}})
        if (const CLUB* club = get_comp_history_team(tables.comps.get(comp), static_cast<std::int8_t>(place)))
            excluded.push_back(+club->id);
    const auto free_club = [&](std::int32_t team) {
        return team >= 0 && std::find(excluded.begin(), excluded.end(), team) == excluded.end() &&
               std::find(placed.begin(), placed.end(), team) == placed.end();
    };
    const auto full = [&] { return static_cast<int>(placed.size()) >= cup_places; };
    // Each championship's best club.
    for (int r : cup_order) {
        const LEAGUE* league = bra_nat_season_league_at(*brazilian_regions()[r].league);
        if (!league) continue;
        for (const LEAGUE_TABLE_ROW& row : league->table.rows)
            if (free_club(row.team)) {
                if (!full()) placed.push_back(+row.team);
                break;
            }
    }
    // The first division from third place down.
    if (const LEAGUE* first = bra_nat_season_league_at(BRAZILIAN_NATIONAL_FIRST_DIVISION))
        for (std::size_t i = 2; i < first->table.size() && !full(); ++i)
            if (free_club(first->table[i].team)) placed.push_back(+first->table[i].team);
    // Rounds over positions 2 to 10 of the championships, each up to its quota.
    std::array<int, brazilian_state_count> given{};
    for (std::size_t position = 1; position < 10 && !full(); ++position)
        for (std::size_t k = 0; k < std::size(cup_order) && !full(); ++k) {
            const int r = cup_order[k];
            const LEAGUE* league = bra_nat_season_league_at(*brazilian_regions()[r].league);
            if (!league || position >= league->table.size() || given[static_cast<std::size_t>(r)] >= cup_quota[k]) continue;
            const std::int32_t team = league->table[position].team;
            if (!free_club(team)) continue;
            placed.push_back(team);
            ++given[static_cast<std::size_t>(r)];
        }
    return placed;
}

void BRA_NAT_FIRST::start_new_season()
{
    season_closed = 0;
    promote_and_relegate(1);
    // The cup takes its entrants from the last place backwards.
    const std::vector<std::int32_t> entrants = brazilian_cup_entrants();
    if (COMP* comp = get_comp_object(BRAZILIAN_CUP); comp && comp->kind == comp_kind_cup) {
        CUP* cup = static_cast<CUP*>(comp);
        for (std::size_t k = 0; k < entrants.size() && k < cup->entrants.size(); ++k)
            cup->entrants[cup->entrants.size() - 1 - k].team = entrants[k];
    }
    exchange_third_division_with_unplaced_clubs();
    exchange_regional_second_levels();
    LEAGUE* second = bra_nat_season_league_at(BRAZILIAN_NATIONAL_SECOND_DIVISION);
    limit_club_status(1, fate_relegated, -3, 1);
    if (second) second->limit_club_status(1, fate_relegated, -3, 1);
    drop_stages();
    if (!renew_season()) return;
    if (second) second->start_new_season();
    if (COMP* third = get_comp_object(BRAZILIAN_NATIONAL_THIRD_DIVISION)) third->start_new_season();
    for (const BRA_REGION& region : brazilian_regions())
        if (COMP* league = get_comp_object(*region.league)) league->start_new_season();
    finish_season_change();
}
