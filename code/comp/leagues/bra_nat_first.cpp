// The Brazilian first national division's own steps: its constructor and the exchanges of the chain. The
// shape it shares with the second division is in bra_nat_league.cpp, the nation's season change in
// bra_nat_season.cpp.
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/leagues/brazil.h"
#include "code/database/names/index_global_names.h"

namespace {

LEAGUE* league_at(std::int32_t id)
{
    COMP* comp = get_comp_object(id);
    return comp && comp->kind == comp_kind_league ? static_cast<LEAGUE*>(comp) : nullptr;
}

}  // namespace

BRA_NAT_FIRST::BRA_NAT_FIRST(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record)
    : BRA_NATIONAL_LEAGUE(row)
{
    open_season(season_year, record);
}

void BRA_NAT_FIRST::promote_and_relegate(int)
{
    LEAGUE* second = league_at(BRAZILIAN_NATIONAL_SECOND_DIVISION);
    LEAGUE* third = league_at(BRAZILIAN_NATIONAL_THIRD_DIVISION);
    record_final_positions();
    if (second) second->record_final_positions();
    if (third) {
        third->record_final_positions();
        for (int s = 0; s <= 6; ++s)
            if (LEAGUE* group = third->league_stage(s)) group->record_final_positions();
    }
    if (second) exchange_teams(*this, *second, 1, 1, -1, -1);
    if (second && third) {
        exchange_teams(*second, *third, 1, 1, -1, -1);
        for (int s = 0; s <= 6; ++s)
            if (LEAGUE* group = third->league_stage(s)) exchange_teams(*second, *group, 1, 1, -1, -1);
    }
}
