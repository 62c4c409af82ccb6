#include "code/shell/match_result_steps.h"

#include "code/comp/reserves.h"

#include "code/comp/fix_man.h"
#include "code/comp/friendly.h"
#include "code/comp/national/national_teams.h"
#include "code/database/game_state.h"
#include "code/finance/discipline.h"
#include "code/matchday/played_match_block.h"
#include "code/people/injury.h"
#include "code/people/played_match.h"
#include "code/people/player_stats.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"

void GAME_MATCH_RESULTS::process_fixture(RESULT_STEP step, const FIXTURE& fixture, const MATCH_STATS_BLOCK& block) const
{
    // Each module is a member of the running game while its service is installed.
    switch (step) {
    case RESULT_STEP::discipline:
        if (find_service<DISCIPLINE_SERVICES>()) get_discipline().process_match(fixture, played_match_from_block(fixture, block));
        break;
    case RESULT_STEP::national_teams:
        if (national_teams) national_teams->process_match(fixture);
        break;
    case RESULT_STEP::injuries:
        if (find_service<INJURY_SERVICES>()) get_injury().process_match(played_match_from_block(fixture, block));
        break;
    case RESULT_STEP::player_stats:
        if (find_service<PLAYER_STATS_SERVICES>()) get_player_stats().add_match_stats(played_match_from_block(fixture, block));
        break;
    default:
        break;
    }
}

void PLAYER_SEASON_CLOSES::roll_over_player_stats(int calendar) const
{
    if (find_service<PLAYER_STATS_SERVICES>()) get_player_stats().season_roll_over(calendar);
}

void PLAYER_SEASON_CLOSES::reset_discipline_season(std::int32_t comp) const
{
    if (find_service<DISCIPLINE_SERVICES>()) get_discipline().new_season(comp);
}

void GAME_MATCH_RESULTS::remove_unplayable_fixtures() const
{
    if (RESERVES* reserves = get_reserves()) reserves->remove_unplayable_fixtures();
    const GAME_STATE& state = game_state();
    if (FRIENDLY* friendly = get_friendly()) friendly->cancel_friendlies_without_players(state.today, state.time_of_day);
}
