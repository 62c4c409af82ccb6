/*
 * Tells the league code whether a competition is a club league in use as a division, and whether a
 * fixture is at home, away or on neutral ground for a club. Both answers come from the database
 * tables at the time of the call, and nothing is kept between calls. A missing record gives false
 * or 3 instead of an error.
 */
#include "code/comp/league_pending.h"

#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/league.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"

bool is_club_league(std::int32_t comp_id)
{
    const CLUB_COMP* record = database_tables().comps.get(comp_id);
    if (!record || record->nation == no_link) return false;
    COMP* comp = get_comp_object(comp_id);
    if (!comp || comp->kind != comp_kind_league || comp->team_count == 0) return false;
    const LEAGUE* league = static_cast<const LEAGUE*>(comp);
    if (league->table.empty()) return false;
    const CLUB* club = database_tables().clubs.get(league->table[0].team);
    // The club in the first row stands for the whole table.
    return club && (club->division == comp_id || club->other_division == comp_id);
}

std::uint8_t get_fixture_venue(const CLUB* club, const FIXTURE* fixture)
{
    if (!club || !fixture) return 3;
    const CLUB* home = database_tables().clubs.get(fixture->home_id);
    if (fixture->stadium_id == -1) {
        if (!home || home->stadium == no_link) return 3;
        return club->id == fixture->home_id ? 1 : 2;
    }
    const CLUB* other = database_tables().clubs.get(club->id == fixture->home_id ? fixture->away_id : fixture->home_id);
    if (fixture->stadium_id == club->stadium) {
        // When both clubs share the ground, the stadium cannot tell them apart, so the fixture's
        // home id decides.
        if (other && other->stadium == club->stadium) return club->id == fixture->home_id ? 1 : 2;
        return 1;
    }
    if (other && fixture->stadium_id == other->stadium) return 2;
    return 3;
}

COMP_HISTORY_ENTRY* add_comp_history_entry(COMP*, CLUB*, CLUB*, CLUB*, CLUB*) { return nullptr; }

void sort_clubs_by_strength(CLUB**, int) {}
