#include "code/match/match_services.h"

#include "code/database/records/database_tables.h"
#include "code/match/judged_ability.h"
#include "code/match/selection_score.h"

int MATCH_POSITION_RATER::get_player_position_rating(const STAFF& person, std::uint16_t position, int flags, int club,
                                                     int minimum, int manager) const
{
    DATABASE_TABLES& db = database_tables();
    return ::get_player_position_rating(&person, position, flags, db.clubs.get(club), minimum, db.staff.get(manager));
}

std::int16_t MATCH_POSITION_RATER::get_judged_ability(const STAFF* judge, const STAFF& person, const CLUB* club, int mode,
                                                      std::int16_t base) const
{
    return ::get_judged_ability(judge, &person, club, mode, base);
}
