/*
 * Answers rating, judging, selection and post-match calls by passing them to free functions and to
 * ZEV_MATCH_ENGINE. Where the caller gives club or staff ids, the method first turns them into
 * records from the database tables; where it gives records, they go through untouched. The class
 * adds no fields, so whatever must survive between calls travels in the caller's own pointers,
 * such as held and likes. The leading :: on the calls is needed, because several methods share
 * their name with the free function and would otherwise find themselves.
 */
#include "code/match/match_services.h"

#include <algorithm>
#include <climits>

#include "code/database/records/database_tables.h"
#include "code/match/judged_ability.h"
#include "code/match/match_engine.h"
#include "code/match/selection_score.h"
#include "code/match/team_picker.h"

int MATCH_POSITION_RATER::get_player_position_rating(const STAFF& person, std::uint16_t position, int flags, int club,
                                                     int minimum, int manager) const
{
    DATABASE_TABLES& db = database_tables();
    return ::get_player_position_rating(&person, position, flags, db.clubs.get(club), minimum, db.staff.get(manager));
}

void MATCH_POSITION_RATER::get_player_position_ratings(const STAFF& person, const std::uint16_t* positions, int count,
                                                       int flags, int club, int minimum, int manager, int* ratings) const
{
    // Club and manager are looked up once for the whole list of positions, where single calls
    // would repeat both lookups for each position.
    DATABASE_TABLES& db = database_tables();
    ::get_player_position_ratings(&person, positions, count, flags, db.clubs.get(club), minimum, db.staff.get(manager), ratings);
}

int MATCH_POSITION_RATER::get_player_position_rating_ceiling(const STAFF& person, std::uint16_t position, int flags, int club,
                                                             const std::int32_t* judges, int judge_count,
                                                             RATING_CEILING_INPUTS* held, KEPT_LIKES* likes) const
{
    DATABASE_TABLES& db = database_tables();
    constexpr int most_judges = 16;
    const STAFF* people[most_judges];
    // A negative count becomes zero, so the loop is skipped and the unfilled array goes on with a
    // count of 0.
    const int count = std::clamp(judge_count, 0, most_judges);
    // A ceiling taken from the first 16 of 17 judges could be too low, so a longer list gets the
    // largest value instead, which rules nobody out.
    if (judge_count > most_judges) return INT32_MAX;
    for (int n = 0; n < count; ++n) people[n] = db.staff.get(judges[n]);
    return ::position_rating_ceiling(&person, position, flags, db.clubs.get(club), people, count, held, likes);
}

int MATCH_POSITION_RATER::get_player_position_rating_ceiling_anywhere(const STAFF& person, std::uint16_t position, int flags,
                                                                      const JUDGE_SPREAD& judges, RATING_CEILING_INPUTS* held,
                                                                      KEPT_LIKES* likes) const
{
    return ::position_rating_ceiling_anywhere(&person, position, flags, judges, held, likes);
}

std::int16_t MATCH_POSITION_RATER::get_judged_ability(const STAFF* judge, const STAFF& person, const CLUB* club, int mode,
                                                      std::int16_t base) const
{
    return ::get_judged_ability(judge, &person, club, mode, base);
}

std::int16_t MATCH_POSITION_RATER::get_judged_potential(const JUDGE_OF_POTENTIAL& judge, const STAFF& person,
                                                        std::int16_t base) const
{
    return ::get_judged_potential(judge, person, base);
}

std::int32_t MATCH_POSITION_RATER::get_selection_score(const STAFF& person, int options, const STAFF* judge) const
{
    // The player record comes from person.player; apart from options and judge, the remaining
    // arguments are fixed here and callers cannot vary them.
    return ::get_player_selection_score(&person, database_tables().players.get(person.player), nullptr, 0, options, nullptr,
                                        nullptr, judge, -1, 0, 0, 0, 0, 0, nullptr);
}

void MATCH_POSITION_RATER::update_player_after_match(STAFF& person, const CLUB* own, const CLUB* opposing,
                                                     const MATCH_FIXTURE& match, int rating, bool quick,
                                                     bool floors) const
{
    // Called through the class name with null in first place, so no running engine is needed.
    ZEV_MATCH_ENGINE::update_player_after_match(nullptr, person, own, opposing, match, rating, quick, floors);
}

int MATCH_POSITION_RATER::pick_players_for_positions(STAFF* const* candidates, int count, const std::uint16_t* codes,
                                                     int positions, STAFF** output, int options, const CLUB* club,
                                                     const STAFF* manager) const
{
    // The picks go into the caller's output array, and the picker's return value is handed back
    // unchanged.
    return ::pick_players_for_positions(candidates, count, codes, positions, 0, output, options, club, nullptr, manager, 0,
                                        nullptr, nullptr, 0, nullptr);
}
