// An upheld appeal against a ban: the hearing's cut of matches or days, or the whole ban lifted.
#include <algorithm>

#include "code/database/national_sides.h"
#include "code/database/records/competition_records.h"
#include "code/database/records/database_tables.h"
#include "code/finance/discipline.h"
#include "code/news/news_item.h"
#include "code/services/ruling_bodies.h"
#include "code/services/service_slot.h"

void DISCIPLINE::reduce_ban(std::int32_t person, std::int8_t body, bool further, std::uint8_t appealed_matches,
                            std::int16_t appealed_days, std::uint8_t match_cut, std::int16_t day_cut)
{
    if (!body_exists(body)) return;
    const RULING_BODY_CALLS& bodies = service<RULING_BODY_CALLS>();
    const std::int16_t index = bodies.get_ban_index(body, person);
    BAN_RECORD* ban = get_ban(index);
    if (!ban || ban->is_free()) return;
    bodies.remove_pending_items(body, person);
    if (!ban->is_time_ban()) {
        int matches = ban->matches;
        if (match_cut != no_match_cut) matches -= match_cut;
        else if (!further) matches = 0;
        else matches -= appealed_matches;
        matches = std::max(matches, 0);
        ban->matches = static_cast<std::uint8_t>(matches);
        if (matches <= ban->served) remove_ban(person, index);
        return;
    }
    int days = ban->days;
    if (day_cut != no_day_cut) days -= day_cut;
    else if (!further) days = 0;
    else days -= appealed_days;
    if (days <= 0) {
        ban->days = 0;
        remove_ban(person, index);
        return;
    }
    ban->days = static_cast<std::int16_t>(days);
}

void DISCIPLINE::reduce_appealed_ban(std::int32_t person, const std::int8_t (&bodies)[discipline_slot_count], bool further,
                                     std::uint8_t appealed_matches, std::int16_t appealed_days, std::uint8_t match_cut,
                                     std::int16_t day_cut)
{
    // A ban that names several bodies is one record: it is cut once, not once for each body.
    std::int16_t done[discipline_slot_count];
    int count = 0;
    for (const std::int8_t body : bodies) {
        if (!body_exists(body)) continue;
        const std::int16_t index = service<RULING_BODY_CALLS>().get_ban_index(body, person);
        if (index >= 0 && std::find(done, done + count, index) != done + count) continue;
        reduce_ban(person, body, further, appealed_matches, appealed_days, match_cut, day_cut);
        if (index >= 0) done[count++] = index;
    }
}

// Whether the records a ban item names allow its manager's club to appeal: the player is a valid person at
// the manager's club, and a match it names was a club's match in a competition of a nation.
bool BAN_APPEAL_RESPONSE::ban_records_allow_appeal(const STAFF& manager, const NEWS_ITEM& item) const
{
    const DATABASE_TABLES& t = database_tables();
    const STAFF* player = t.staff.get(item.get_field(17));
    if (!player || player->club < 0 || player->club != manager.club) return false;
    if (item.get_field(23) == 1) {
        const CLUB* club = t.clubs.get(item.get_field(30));
        const CLUB_COMP* comp = t.comps.get(item.get_field(26));
        if (!club || is_national_team(club) || !comp || !t.nations.get(comp->nation)) return false;
    }
    return true;
}
