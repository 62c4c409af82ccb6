/*
 * Finds a club's next fixture and the statistics of its last match in the fixture manager's
 * date-ordered list, and asks the stadium manager for the crowd of a match. The next fixture is
 * kept in the object's own buffers, so the view returned does not depend on the list. Without the
 * manager needed, the answer is null, false or a default crowd.
 */
#include "code/shell/calendar_answers.h"

#include <cstring>

#include "base/blob_list.h"
#include "code/comp/fix_man.h"
#include "code/comp/stadium.h"
#include "code/database/records/club_record.h"
#include "code/matchday/match_stats.h"
#include "code/matchday/matchday_common.h"

// get_next_fixture copies a whole FIXTURE into a byte buffer of this size, so a change of the
// record must stop the build.
static_assert(sizeof(FIXTURE) == fixture_record_size);

const MATCH_FIXTURE* NEXT_FIXTURE_ANSWERS::get_next_fixture(const CLUB& club, const DATE& from, const DATE& to) const
{
    if (!fixture_manager) return nullptr;
    BLOB_LIST found;
    fixture_manager->get_fixtures(from.day, from.year, to.day, to.year, club.id, &found);
    if (!found.head) return nullptr;
    // The list is in date order; the view points at a copy of the first that outlives the list.
    std::memcpy(fixture_, found.head->item(), sizeof(FIXTURE));
    FIXTURE* first = reinterpret_cast<FIXTURE*>(fixture_);
    view_ = to_match_fixture(*first);
    return &view_;
}

bool NEXT_FIXTURE_ANSWERS::read_last_match_stats(const CLUB& club, int second_team, const DATE& until,
                                                 MATCH_STATS_BLOCK* block) const
{
    const MATCH_STATS* store = get_match_stats();
    if (!fixture_manager || !store || !block) return false;
    // A side without a played match in the last 365 days has no answer.
    const DATE from = until.subtract_days(365);
    BLOB_LIST found;
    fixture_manager->get_fixtures(from.day, from.year, until.day, until.year, club.id, &found);
    // The list is in date order: the last played match of the side is the one.
    const FIXTURE* last = nullptr;
    const std::uint8_t level = second_team ? 0 : 1;
    for (BLOB_NODE* node = found.head; node; node = node->next) {
        const auto* fixture = static_cast<const FIXTURE*>(node->item());
        const bool played = fixture->home_goals < 253;
        const bool side = fixture->home_id == club.id ? fixture->home_level == level : fixture->away_level == level;
        if (played && side) last = fixture;
    }
    if (!last || last->spare_id < 0 || last->spare_id >= store->slot_count()) return false;
    // The slot number alone is not enough: the slot must hold this very match, with the same clubs
    // and date.
    if (!store->slot_matches(last->spare_id, last->home_id, last->away_id, last->day, last->year)) return false;
    return store->read_slot(last->spare_id, block) == 1;
}

MATCH_ATTENDANCE MATCH_CROWD_ANSWERS::get_match_attendance(const MATCH_FIXTURE& match) const
{
    MATCH_ATTENDANCE crowd;
    if (!stadium_manager || !match.calendar) return crowd;
    std::int32_t figures[3] = {};
    stadium_manager->get_attendance(match.calendar, figures);
    crowd.total = figures[0];
    crowd.home = figures[1];
    crowd.away = figures[2];
    return crowd;
}
