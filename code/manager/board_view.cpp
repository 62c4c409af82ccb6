/*
 * Answers the boards' questions about a club by fresh lookups in the database tables and the
 * service interfaces, keeping no state of its own. The lookups run in chains, from club to
 * chairman to his non-player data and from division to statistics line, and a broken link ends in
 * null or a default instead of an error. Callers therefore test the pointers before use.
 */
#include "code/manager/board_view.h"

#include <string_view>

#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/services/comp_team_stats.h"
#include "code/services/competitions.h"
#include "code/services/finance.h"
#include "code/services/season_ends.h"
#include "code/services/service_slot.h"

namespace board_view {

const STAFF* chairman_of(const CLUB& club) { return database_tables().staff.get(club.chairman); }

const NON_PLAYER* chairman_data(const CLUB& club)
{
    const STAFF* chairman = chairman_of(club);
    return chairman ? database_tables().non_players.get(chairman->non_player) : nullptr;
}

int business_acumen(const NON_PLAYER& chairman) { return static_cast<std::uint8_t>(chairman.hidden_14[0]); }

int patience(const CLUB& club, int fallback)
{
    const NON_PLAYER* data = chairman_data(club);
    return data ? chairman_patience(*data) : fallback;
}

// A returned 0 is ambiguous, either an ordinary state or no finances, so a caller that must tell
// them apart passes `known`.
int financial_state(const CLUB& club, bool* known)
{
    int state = 0, crisis = 0;
    const bool has = service<FINANCE_SERVICES>().get_financial_state(club, &state, &crisis);
    if (known) *known = has;
    return has ? state : 0;
}

const COMP_TEAM_STATS* comp_stats(std::int32_t comp, const CLUB& club)
{
    const COMPETITION_SERVICES& comps = service<COMPETITION_SERVICES>();
    // The competition is checked first, so a negative or inactive one gives null without a search.
    if (comp < 0 || !comps.comp_exists(comp)) return nullptr;
    return comps.find_team_stats(comp, club.id);
}

const COMP_TEAM_STATS* division_stats(const CLUB& club) { return comp_stats(club.division, club); }

bool plays_in_generic_lower_division(const CLUB& club)
{
    const CLUB_COMP* division = database_tables().comps.get(club.division);
    return division && std::string_view(division->name) == "A Lower Division";
}

int days_ago(const DATE& date) { return game_state().today.days_since(date); }

DIVISION division_of(std::int32_t comp)
{
    DIVISION d;
    d.teams = service<COMPETITION_SERVICES>().team_count(comp);
    if (const CLUB_COMP* record = database_tables().comps.get(comp)) d.reputation = record->reputation;
    LEAGUE_PLACES places;
    // When the league has no places record the counts stay 0 and `top` stays true.
    if (service<LEAGUE_TABLE_SERVICES>().get_league_places(comp, places)) {
        d.promoted = places.promotion;
        d.play_offs = places.play_off;
        d.relegated = places.relegation;
        d.top = places.parent < 0;
    }
    const LEAGUE_SERVICES& leagues = service<LEAGUE_SERVICES>();
    d.promotes = leagues.has_promotion_places(comp);
    d.relegates = leagues.has_relegation_places(comp);
    return d;
}

}  // namespace board_view
