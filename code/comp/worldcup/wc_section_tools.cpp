// What the African and Oceanian sections share: the exempt nations of a cycle and the association's aim.
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"
#include "code/comp/host_country.h"
#include "code/comp/intercomp/national_finals.h"
#include "code/comp/national/national_teams.h"
#include "code/comp/worldcup/wc_africa_oceania.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/place_records.h"

namespace worldcup {

namespace {

bool of_continent(std::int32_t side, std::int32_t continent)
{
    const CLUB* club = side >= 0 ? club_at(side) : nullptr;
    const NATION* nation = club ? database_tables().nations.get(nation_of_side(*club)) : nullptr;
    return nation && continent >= 0 && nation->continent == continent;
}

}  // namespace

EXEMPT_NATIONS exempt_nations(int season_year, std::int32_t continent, const char* module)
{
    EXEMPT_NATIONS out;
    if (intercomp::hosts_of(FIFA_WORLD_CUP, season_year + 2, out.hosts[0], out.hosts[1]) < 0 || !host_country) {
        debug_text("%s %d: no host store: no hosts are exempt", module, season_year);
        REPORT_ERROR();
    }
    for (std::int32_t host : out.hosts) out.count += of_continent(host, continent) ? 1 : 0;
    COMP* finals = FIFA_WORLD_CUP >= 0 ? get_comp_object(FIFA_WORLD_CUP) : nullptr;
    const CLUB_COMP* record = finals ? finals->record : (FIFA_WORLD_CUP >= 0 ? database_tables().comps.get(FIFA_WORLD_CUP) : nullptr);
    out.holders = intercomp::holders_of(record);
    if (out.holders >= 0 && out.holders != out.hosts[0] && out.holders != out.hosts[1] && of_continent(out.holders, continent))
        ++out.count;
    return out;
}

std::int16_t qualifier_aim(COMP_STATS* stats, const CLUB* team)
{
    const COMP_TEAM_STATS* s = stats && team ? stats->find_team_stats(team->id) : nullptr;
    return s && s->position == 1 ? -2 : -3;
}

std::int8_t qualifier_outcome_band(COMP_STATS* stats, const CLUB* team)
{
    const COMP_TEAM_STATS* s = stats && team ? stats->find_team_stats(team->id) : nullptr;
    if (!s) return 0;
    const bool qualified = s->outcome[0] == 1;
    if (s->position == 1) return qualified ? 0 : -1;
    return qualified ? 1 : 0;
}

}  // namespace worldcup
