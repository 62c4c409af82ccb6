/*
 * Copies a club's figures from a competition's team line into plain answer structs for callers
 * that hold only the competition and club ids. Both answers go through find_team_stats, which may
 * re-sort the team lines. Nothing is written to `out` unless a line was found.
 */
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_services.h"
#include "code/comp/comp_stats.h"

bool COMP_STANDINGS::get_club_standing(std::int32_t comp_id, std::int32_t club_id, CLUB_STANDING* out) const
{
    const COMP* comp = get_comp_object(comp_id);
    if (!out || !comp || !comp->stats) return false;
    const COMP_TEAM_STATS* team = comp->stats->find_team_stats(club_id);
    if (!team) return false;
    CLUB_STANDING standing;
    standing.games_played = team->games;
    standing.position = team->position;
    // The three outcomes keep the line's own order: 0 is the expected, 1 the best and 2 the worst,
    // as COMP_STATS::get_team_outcome reads them.
    for (int i = 0; i < 3; ++i) standing.outcome[i] = team->outcome[i];
    standing.stat6 = team->winning_run.length;
    standing.stat7 = team->losing_run.length;
    standing.team_count = comp->team_count;
    *out = standing;
    return true;
}

bool COMP_FORM_ANSWERS::get_league_form(std::int32_t comp_id, std::int32_t club_id, LEAGUE_FORM* out) const
{
    const COMP* comp = get_comp_object(comp_id);
    const COMP_TEAM_STATS* team = out && comp && comp->stats ? comp->stats->find_team_stats(club_id) : nullptr;
    if (!team) return false;
    LEAGUE_FORM form;
    form.winning_run = team->winning_run.length;
    form.unbeaten_run = team->unbeaten_run.length;
    form.losing_run = team->losing_run.length;
    form.winless_run = team->winless_run.length;
    for (int i = 0; i < 3; ++i) form.outcome[i] = team->outcome[i];
    form.games_played = team->games;
    form.strength_position = team->position;
    *out = form;
    return true;
}
