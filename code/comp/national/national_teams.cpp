#include "code/comp/national/national_teams.h"

#include "code/comp/fix_man.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"

NATIONAL_TEAMS* national_teams = nullptr;

NATIONAL_TEAMS::NATIONAL_TEAMS(const DATE& game_start, ZIP_ARCHIVE* archive) : rankings_(game_start, archive) {}

void NATIONAL_TEAMS::daily_update(const DATE& today) { rankings_.monthly_update(today); }

void NATIONAL_TEAMS::process_match(const FIXTURE& fixture)
{
    const DATABASE_TABLES& t = database_tables();
    const CLUB* home = t.clubs.get(fixture.home_id);
    const CLUB* away = t.clubs.get(fixture.away_id);
    if (!home || !away || !is_national_team(home) || !is_national_team(away)) return;
    // The ranking is of the nations' first sides: the second sides' matches (under-21 internationals) are
    // not rated, as 'B' internationals and Olympic matches are not.
    if (is_national_youth_team(home) || is_national_youth_team(away)) return;
    const std::int32_t comp = fixture.comp_id;
    if ((_B__INTERNATIONAL >= 0 && comp == _B__INTERNATIONAL) ||
        (FOOTBALL_TOURNAMENT_OF_THE_OLYMPIC_GAMES >= 0 && comp == FOOTBALL_TOURNAMENT_OF_THE_OLYMPIC_GAMES))
        return;
    rankings_.rate_match(fixture);
}

int NATIONAL_TEAMS::save_to_disk(ZIP_ARCHIVE& archive) const { return rankings_.save_to_disk(archive); }

NATIONAL_TEAMS* create_national_teams(const DATE& game_start, ZIP_ARCHIVE* archive)
{
    destroy_national_teams();
    national_teams = new NATIONAL_TEAMS(game_start, archive);
    return national_teams;
}

void destroy_national_teams()
{
    delete national_teams;
    national_teams = nullptr;
}
