// Match interest (whether a human manager would want to see a match on the match-day screens), simulation
// depth (full or quick) of the matches no human manager plays in, and which matches the match day plays tick
// by tick.
#include <cstring>

#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/key_nation.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/match_day.h"
#include "code/matchday/matchday_common.h"
#include "code/services/managers.h"
#include "code/services/scouting.h"
#include "code/services/service_slot.h"

namespace {

// The id is the index of the first record whose name matches exactly, case included. A name the
// database lacks gives -1, which is why callers test K >= 0 before comparing a fixture's
// competition with one of these ids.
std::int32_t find_comp(const char* name)
{
    const DATABASE_TABLES& db = database_tables();
    for (std::int32_t id = 0; id < db.comps.count; ++id)
        if (std::strcmp(db.comps[id].name, name) == 0) return id;
    return -1;
}

std::int32_t find_nation(const char* name)
{
    const DATABASE_TABLES& db = database_tables();
    for (std::int32_t id = 0; id < db.nations.count; ++id)
        if (std::strcmp(db.nations[id].name, name) == 0) return id;
    return -1;
}

// Bit 4 of selection_flags marks the nation; an id without a record counts as not marked.
bool is_foreground(std::int32_t nation)
{
    const NATION* record = database_tables().nations.get(nation);
    return record && (record->selection_flags & 4);
}

bool takes_part(std::int32_t comp_id, const CLUB* club)
{
    COMP* comp = get_comp_object(comp_id);
    return comp && club && comp->has_team(club);
}

// The active human managers (kind byte 1), from the last person backwards.
template <class VISIT>
bool any_active_manager(VISIT visit)
{
    const DATABASE_TABLES& db = database_tables();
    const std::int32_t count = db.staff.count;
    // The walk covers at most the last 16 person records: with 1000 people it looks at 999 down to
    // 984. It stops at the first visit that returns true, so a visitor can also return true just
    // to end the search.
    for (std::int32_t person = count - 1; person >= 0 && person >= count - 16; --person)
        if (is_active_human_person(person, true) && visit(db.staff[person])) return true;
    return false;
}

std::int32_t continent_of_nation(std::int32_t nation)
{
    const NATION* record = database_tables().nations.get(nation);
    return record ? record->continent : -1;
}

// A club a human manager runs (on holiday or not), or the club affiliated to one.
bool human_or_affiliated(CLUB* club)
{
    if (!club) return false;
    if (human_managed(club, 1, 1)) return true;
    CLUB* affiliated = get_affiliated_club(club, nullptr, 1);
    return affiliated && human_managed(affiliated, 1, 1);
}

// Whether an active human manager's club plays in the division of either club.
bool shares_human_division(const CLUB* home, const CLUB* away)
{
    const DATABASE_TABLES& db = database_tables();
    return any_active_manager([&](const STAFF& manager) {
        const CLUB* own = db.clubs.get(manager.club);
        // Without the test for a negative division, two clubs that both have none would count as
        // sharing one.
        return own && own->division >= 0 &&
               ((home && own->division == home->division) || (away && own->division == away->division));
    });
}

}  // namespace

// The name searches run on the first call and their results stay in the match-day settings until
// `built` is cleared. The flag is set last, after every id and continent mark is in place.
const SPECIAL_COMPS& special_comps()
{
    SPECIAL_COMPS& s = match_day_settings().special;
    if (s.built) return s;
    s.friendly = find_comp("Friendly");
    s.reserve = find_comp("Reserve");
    s.b_international = find_comp("'B' International");
    s.under_21 = find_comp("Under 21 International");
    s.welsh_premier_cup = find_comp("welsh premier cup");
    s.african_nations = find_comp("African Cup of Nations");
    s.wc_africa = find_comp("World Cup African Qualifying Section");
    s.wc_asia = find_comp("World Cup Asian Qualifying Section");
    s.wc_concacaf = find_comp("World Cup CONCACAF Qualifying Section");
    s.wc_europe = find_comp("World Cup European Qualifying Section");
    s.wc_oceania = find_comp("World Cup Oceania Qualifying Section");
    s.wc_south_america = find_comp("World Cup South American Qualifying Section");
    s.england = find_nation("England");
    s.wales = find_nation("Wales");
    s.france = find_nation("France");
    const DATABASE_TABLES& db = database_tables();
    // One mark per continent, set when a key nation on it has bit 4 of selection_flags.
    // get_match_mode reads the marks.
    s.continent_foreground.assign(static_cast<std::size_t>(std::max(db.continents.count, 0)), 0);
    for (int entry = 0; entry < key_nation_total; ++entry) {
        const NATION* nation = get_key_nation(entry).nation;
        if (!nation || !(nation->selection_flags & 4)) continue;
        const std::int32_t continent = nation->continent;
        if (continent >= 0 && static_cast<std::size_t>(continent) < s.continent_foreground.size())
            s.continent_foreground[static_cast<std::size_t>(continent)] = 1;
    }
    s.built = true;
    return s;
}

// The cases are settled in order and the first that applies returns: friendlies and reserve
// matches, the two lesser internationals, fixture kinds 1 and 9, competitions of one nation, then
// international ones. Moving a case changes the answer for fixtures that fit several.
int is_match_of_interest(const FIXTURE& f)
{
    const SPECIAL_COMPS& s = special_comps();
    DATABASE_TABLES& db = database_tables();
    const std::int32_t K = f.comp_id;
    const CLUB* home = db.clubs.get(f.home_id);
    const CLUB* away = db.clubs.get(f.away_id);
    if (K >= 0 && (K == s.friendly || K == s.reserve)) {
        // The home side is taken if it is a national side, otherwise the away side. Any non-zero
        // selection_flags will do here, not just bit 4, and a match between two clubs gives 0.
        const CLUB* side = home && is_national_side(home->id) ? home : away && is_national_side(away->id) ? away : nullptr;
        const NATION* nation = side ? db.nations.get(side->nation) : nullptr;
        return nation && nation->selection_flags ? 1 : 0;
    }
    if (K >= 0 && (K == s.b_international || K == s.under_21)) return 0;
    const CLUB_COMP* comp = db.comps.get(K);
    if (!comp) return 0;
    // For these kinds the nation and continent of the competition do not matter, just whether an
    // active manager's club is in it.
    if (f.kind == 1 || f.kind == 9) {
        return any_active_manager([&](const STAFF& manager) { return takes_part(K, db.clubs.get(manager.club)); }) ? 1 : 0;
    }
    if (db.nations.get(comp->nation)) {
        int answer = 0;
        // The first manager found whose club is in the competition's nation decides, and returning
        // true ends the walk even when the answer is 0. If the home club has K neither as division
        // nor as other_division, the match is of interest. Otherwise his own club must have K as
        // one of the two: with K = 12, a club with division 13 and other_division 12 gives 1, one
        // with 13 and 14 gives 0.
        any_active_manager([&](const STAFF& manager) {
            const CLUB* own = db.clubs.get(manager.club);
            if (!own || own->nation != comp->nation) return false;
            if (home && home->division != K && home->other_division != K) answer = 1;
            else answer = own->division == K || own->other_division == K ? 1 : 0;
            return true;
        });
        return answer;
    }
    // An international competition: its continent, else the one its name belongs to.
    std::int32_t continent = db.continents.get(comp->continent) ? comp->continent : -1;
    // With no valid continent in the record, the competition's id selects one by name. An
    // international competition that is not in this list either is of interest whoever the
    // managers are.
    if (continent < 0) {
        const auto continent_named = [&](const char* name) {
            for (std::int32_t c = 0; c < db.continents.count; ++c)
                if (std::strcmp(db.continents[c].name, name) == 0) return c;
            return -1;
        };
        if (K == s.wc_africa || K == s.african_nations) continent = continent_named("Africa");
        else if (K == s.wc_asia) continent = continent_named("Asia");
        else if (K == s.wc_concacaf) continent = continent_named("North America");
        else if (K == s.wc_europe) continent = continent_named("Europe");
        else if (K == s.wc_oceania) continent = continent_named("Oceania");
        else if (K == s.wc_south_america) continent = continent_named("South America");
        else return 1;
    }
    // One manager who meets any of the tests is enough. A manager without a club can qualify just
    // through his own nation's team, since the continent tests come after the club check.
    return any_active_manager([&](const STAFF& manager) {
               if (takes_part(K, get_national_team(db.nations.get(manager.nation)))) return true;
               const CLUB* own = db.clubs.get(manager.club);
               if (!own) return false;
               return continent_of_nation(own->nation) == continent || continent_of_nation(manager.nation) == continent ||
                      takes_part(K, get_national_team(db.nations.get(own->nation)));
           })
               ? 1
               : 0;
}

// Returns 0 for a full simulation and 1 for a quick one. Each test can only raise a match to full;
// one that passes them all without a hit is quick unless the scouting service is watching it.
int get_match_mode(const FIXTURE& f)
{
    const SPECIAL_COMPS& s = special_comps();
    if (!match_day_settings().game_under_way) return 1;
    DATABASE_TABLES& db = database_tables();
    CLUB* home = db.clubs.get(f.home_id);
    CLUB* away = db.clubs.get(f.away_id);
    if (human_or_affiliated(home) || human_or_affiliated(away)) return 0;
    const std::int32_t K = f.comp_id;
    // Reserve matches skip the division, reputation and nation tests, so past the human clubs just
    // the watched check at the end can make them full.
    const bool last_step_only = K >= 0 && K == s.reserve;
    if (!last_step_only) {
        if (K >= 0 && K == s.welsh_premier_cup && (is_foreground(s.england) || is_foreground(s.wales))) return 0;
        if (shares_human_division(home, away)) return 0;
        const CLUB_COMP* comp = db.comps.get(K);
        // A friendly whose away side is a national side is not judged by reputation but goes
        // through the key nation tests below.
        const bool friendly = (K >= 0 && K == s.friendly) && !(away && is_national_side(away->id));
        if (friendly) {
            // The sum must pass 12000: 6000 and 6000 stay below the bar, 6001 and 6000 clear it.
            // An absent club adds 0.
            const int sum = (home ? home->reputation : 0) + (away ? away->reputation : 0);
            if (sum > 12000) return 0;
        } else if (comp) {
            const std::uint8_t k = get_comp_key_nation_slot(comp, f);
            const std::int8_t found = find_key_nation_by_slot(k);
            // When the slot is not found in the key nation table, the slot number itself serves as
            // the entry. It may then lie outside the table, hence the range check before
            // get_key_nation.
            const int c = found >= 0 ? found : k;
            if (c == 0 || c == 1) return 0;
            if (c >= 3 && c <= 7 && comp->continent >= 0 &&
                static_cast<std::size_t>(comp->continent) < s.continent_foreground.size() &&
                s.continent_foreground[static_cast<std::size_t>(comp->continent)])
                return 0;
            if (c >= 0 && c < key_nation_total) {
                const NATION* nation = get_key_nation(c).nation;
                if (nation && (nation->selection_flags & 4)) return 0;
            }
        }
    }
    return service<SCOUTED_FIXTURE_SERVICES>().is_fixture_watched(f) ? 0 : 1;
}

// Returns 0 for a match played tick by tick and 1 for the rest. It narrows get_match_mode: a match
// that is quick there stays quick here, and one that was full for its reputation or nation alone
// becomes quick.
int get_match_day_mode(const FIXTURE& f)
{
    if (get_match_mode(f) != 0) return 1;
    // Of the matches simulated in full, those of the human managers' clubs and divisions are played tick by
    // tick; the others stay quick while a played match costs several times a quick one.
    DATABASE_TABLES& db = database_tables();
    CLUB* home = db.clubs.get(f.home_id);
    CLUB* away = db.clubs.get(f.away_id);
    if (human_or_affiliated(home) || human_or_affiliated(away)) return 0;
    // A match a human manager's scouts look at is played out: a quick one gives them no player to judge.
    if (service<SCOUTED_FIXTURE_SERVICES>().is_fixture_scouted(f)) return 0;
    const std::int32_t K = f.comp_id;
    // This must stay below the scouting test, so that a scouted reserve match is still played out,
    // and above the division test, which would otherwise let reserve matches through.
    if (K >= 0 && K == special_comps().reserve) return 1;
    return shares_human_division(home, away) ? 0 : 1;
}
