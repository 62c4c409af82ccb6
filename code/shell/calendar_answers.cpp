#include "code/shell/calendar_answers.h"

#include <cstring>

#include "base/blob_list.h"
#include "code/comp/fix_man.h"
#include "code/comp/stadium.h"
#include "code/database/records/club_record.h"
#include "code/matchday/matchday_common.h"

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
