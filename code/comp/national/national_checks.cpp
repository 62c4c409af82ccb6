/*
 * Walks the squad places of the national sides and then the whole staff table, adding a line of
 * text to the caller's list for each broken rule. The first pass notes which side a person stands
 * in; the second needs that finished map to find people linked to a side that does not hold them.
 * Last, the running fielding totals of NATIONAL_TEAMS are compared with the caller's record, so
 * that growth since the previous call is reported once. Nothing but the list and that record is
 * changed.
 */
#include "code/comp/national/national_checks.h"

#include <cstdio>
#include <map>

#include "code/comp/national/national_teams.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"

namespace {

// A text longer than 199 characters is cut, not overrun.
template <class... ARGUMENTS>
std::string text_of(const char* format, ARGUMENTS... values)
{
    char text[200];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

}  // namespace

void check_national_squads(const NATIONAL_TEAMS& teams, NATIONAL_FIELDED& seen, std::vector<std::string>& found)
{
    const DATABASE_TABLES& t = database_tables();
    const DATE today = game_state().today;
    // Person to the first side he was found in; emplace keeps that first entry, so a second squad
    // place is reported with both sides.
    std::map<std::int32_t, std::int32_t> side_of;
    for (std::int32_t id = ordinary_club_count(); id < t.clubs.count; ++id) {
        const CLUB& side = t.clubs[id];
        const std::int32_t nation = nation_of_side(side);
        const NATIONAL_TEAM_ENTRY* entry = teams.get_entry(nation);
        if (!entry) continue;
        const bool youth = is_national_youth_team(&side) != 0;
        int counts[2] = {0, 0};
        for (std::size_t place = 0; place < sizeof(side.squad) / sizeof(side.squad[0]); ++place) {
            const RECORD_LINK link = side.squad[place];
            const STAFF* p = t.staff.get(link);
            if (!p) continue;
            const int person = p->id;
            const auto [at, fresh] = side_of.emplace(person, id);
            if (!fresh) found.push_back(text_of("person %d stands in the squads of national sides %d and %d", person, at->second, id));
            // One squad bit must be set, not both and not neither. An under-21 side accepts the
            // senior bit alone, as its players are not split into a senior and a 'B' squad.
            const std::uint8_t bits = p->flag_bits & (squad_bit_senior | squad_bit_b);
            if (p->national_side != id || (bits != squad_bit_senior && (youth || bits != squad_bit_b)) ||
                (p->national_job != national_job_player && p->national_job != national_job_player_manager)) {
                found.push_back(text_of("person %d of national side %d has side %d, squad bits %d and national job %d", person, id,
                                        static_cast<int>(p->national_side), bits, static_cast<int>(p->national_job)));
                // A wrongly linked person is reported once and left out of the eligibility test
                // and the head count.
                continue;
            }
            if (!is_eligible_for_national_team(*p, side) || (youth && p->age > 23))
                found.push_back(text_of("person %d (age %d, nations %d and %d, %d caps) is not eligible for national side %d", person,
                                        static_cast<int>(p->age), static_cast<int>(p->nation), static_cast<int>(p->second_nation),
                                        static_cast<int>(p->international_caps), id));
            ++counts[bits == squad_bit_b ? 1 : 0];
        }
        // A youth side has one squad to weigh, counted in place 0; a senior side has two, senior
        // in place 0 and 'B' in place 1.
        for (int b = 0; b < (youth ? 1 : 2); ++b) {
            const int kind = youth ? squad_under_21 : b ? squad_b : squad_senior;
            const NATIONAL_SQUAD_BLOCK& block = entry->squads[kind];
            const int most = block.max_size;
            // The limits bind a squad until its last match (after it the squad is free until the next selection
            // sets new ones). A human manager's squad awaiting his selection (the request unanswered) is the one
            // he had: the limits bind his confirmation (the pop-up refuses a squad outside them), not what he has
            // yet to pick.
            const bool in_use = !(DATE(block.end) < today);
            const bool awaiting_him = !block.confirmed && service<MANAGER_SERVICES>().is_human_managed_club(side, 0, 1, nullptr, 0);
            // A max_size of 0 sets no limit.
            if (most > 0 && counts[b] > most && in_use && !awaiting_him)
                found.push_back(text_of("national side %d has %d players in its squad of kind %d, most %d", id, counts[b], kind, most));
        }
    }
    // Nobody is linked to a side without standing in its squad.
    for (const STAFF& p : t.staff) {
        if (p.national_side < 0 || (p.national_job != national_job_player && p.national_job != national_job_player_manager)) continue;
        const auto at = side_of.find(std::int32_t{p.id});
        if (at == side_of.end() || at->second != p.national_side)
            found.push_back(text_of("person %d is linked to national side %d but stands in none of its squad places", static_cast<int>(p.id),
                                    static_cast<int>(p.national_side)));
    }
    const NATIONAL_FIELDED& now = teams.get_fielded();
    if (now.strangers > seen.strangers)
        found.push_back(text_of("%d player(s) fielded by national sides were not of their squads", now.strangers - seen.strangers));
    if (now.empty_sides > seen.empty_sides)
        found.push_back(text_of("%d national side(s) fielded nobody", now.empty_sides - seen.empty_sides));
    // Without this the same strangers would be reported again at the next call: with 3 seen and 5
    // now, 2 are reported and 5 is kept.
    seen = now;
}
