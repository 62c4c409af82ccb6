/*
 * Chooses two different clubs where it can, from past results or else from the nation's clubs, and
 * answers 1 only if both places were set.
 */
#include "code/comp/cups/fallback_trophy.h"

#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

int FALLBACK_TROPHY::set_teams()
{
    clear_entrants(2);
    const std::int32_t nation = record ? record->nation : -1;
    CLUB* first = past_team(league_comp, 0);
    if (!first) first = first_club_of_nation(nation);
    CLUB* second = past_team(cup_comp, 0);
    if (!second) second = first_club_of_nation(nation, first ? first->id : -1);
    if (first && second && first == second)
        second = cup_runner_up_on_double ? past_team(cup_comp, 1) : past_team(league_comp, 1);
    // Both places are set before the test, so a failure on the first does not leave the second
    // unfilled.
    const bool a = set_entrant(0, first, "league champion");
    const bool b = set_entrant(1, second, "cup winner or runner-up");
    return a && b ? 1 : 0;
}
