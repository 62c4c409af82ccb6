/*
 * Answers the database's questions by looking up a competition object, nation calendar or table
 * record by id at the moment of the call. A missing object yields a neutral answer instead of an
 * error, so callers may ask about a competition that is not running. League questions pass through
 * one helper that checks the object's kind before casting it. Season questions compare the game's
 * current day with a nation's calendar, and the last class keeps those break answers by nation so
 * that a long pass over clubs does not work them out again.
 */
#include "code/comp/comp_services.h"

#include <algorithm>

#include "code/comp/reserves.h"

#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_records.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/crucial_match.h"
#include "code/comp/key_nation.h"
#include "code/comp/key_nation_scan.h"
#include "code/comp/league.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/database/names/index_global_names.h"

bool COMP_OBJECT_SERVICES::comp_exists(std::int32_t comp_id) const { return get_comp_object(comp_id) != nullptr; }

std::uint8_t COMP_OBJECT_SERVICES::ruling_body(std::int32_t comp_id) const
{
    const COMP* comp = get_comp_object(comp_id);
    return comp ? comp->ruling_body : no_ruling_body;
}

// Zero stands both for a competition without teams and for one without an object; comp_exists
// tells the two apart.
std::int16_t COMP_OBJECT_SERVICES::team_count(std::int32_t comp_id) const
{
    const COMP* comp = get_comp_object(comp_id);
    return comp ? comp->team_count : 0;
}

const COMP_TEAM_STATS* COMP_OBJECT_SERVICES::find_team_stats(std::int32_t comp_id, std::int32_t club_id) const
{
    const COMP* comp = get_comp_object(comp_id);
    return comp && comp->stats ? comp->stats->find_team_stats(club_id) : nullptr;
}

bool CUP_TIE_ANSWERS::played_for_other_club(const STAFF& person, std::int32_t comp_id, std::int16_t* round) const
{
    // Cleared before the tests, so a caller that gets false reads round 0 and not a value left
    // from an earlier call.
    if (round) *round = 0;
    COMP* comp = get_comp_object(comp_id);
    const std::int32_t player = person.player;
    if (!comp || !comp->stats || player < 0) return false;
    const COMP_PLAYER_STATS* line = comp->stats->find_player_stats(player);
    // With 12 on the line and 30 as his present club the answer is true; with 12 on both it is
    // false. A line without a club proves nothing and also gives false.
    if (!line || line->club_id < 0 || line->club_id == std::int32_t{person.club}) return false;
    if (round) *round = line->last_round_key;
    return true;
}

int DURATION_TEXT_ANSWERS::get_duration_text(int days, char* out, int length, int approximate) const
{
    return ::get_duration_text(days, out, length, approximate);
}

bool COMP_KIND_ANSWERS::is_reserve_comp(std::int32_t comp) const { return ::is_reserve_comp(database_tables().comps.get(comp)) != 0; }

bool COMP_KIND_ANSWERS::is_club_league(std::int32_t comp) const { return ::is_club_league(comp); }

int COMP_KIND_ANSWERS::get_nation_calendar(std::int32_t nation) const
{
    const NATION* record = database_tables().nations.get(nation);
    return record ? find_key_nation(record) : -1;
}

bool COMP_KIND_ANSWERS::is_inside_nation_season(std::int32_t nation) const
{
    const int calendar = get_nation_calendar(nation);
    if (calendar < 0) return false;
    const KEY_NATION& entry = get_key_nation(calendar);
    const DATE today = game_state().today;
    // Both comparisons are strict, so the first and the last day of the season themselves count as
    // outside it.
    return entry.season_start < today && today < entry.season_end;
}

int COMP_KIND_ANSWERS::get_comp_region(std::int32_t comp) const
{
    if (const COMP* object = get_comp_object(comp)) return object->scope;
    // A level played without an object of its own (the amateur levels a senior league keeps) is domestic
    // when its record names a nation.
    const CLUB_COMP* record = database_tables().comps.get(comp);
    return record && record->nation != no_link ? comp_scope_domestic : -1;
}

bool COMP_STANDING_ANSWERS::team_still_competing(std::int32_t comp_id, const CLUB& club) const
{
    COMP* comp = get_comp_object(comp_id);
    return !comp || comp->team_still_competing(&club) != 0;
}

bool COMP_STANDING_ANSWERS::is_crucial_league_match(const CLUB& a, const CLUB& b) const
{
    return ::is_crucial_league_match(&a, &b) != crucial_none;
}

namespace {

// The kind test is what makes the static_cast valid. Other kinds and missing objects both give
// null, which the callers turn into false.
LEAGUE* running_league(std::int32_t comp_id)
{
    COMP* comp = get_comp_object(comp_id);
    return comp && comp->kind == comp_kind_league ? static_cast<LEAGUE*>(comp) : nullptr;
}

}  // namespace

bool LEAGUE_ANSWERS::has_promotion_places(std::int32_t comp_id) const
{
    LEAGUE* league = running_league(comp_id);
    return league && league->has_promotion_places() != 0;
}

bool LEAGUE_ANSWERS::has_relegation_places(std::int32_t comp_id) const
{
    LEAGUE* league = running_league(comp_id);
    return league && league->has_relegation_places() != 0;
}

bool LEAGUE_ANSWERS::get_club_season_dates(const CLUB& club, DATE* start, DATE* end) const
{
    if (!start || !end || comp_object_count() == 0) return false;
    return ::get_club_season_dates(&club, start, end) != 0;
}

bool LEAGUE_ANSWERS::get_club_season_end(const CLUB& club, DATE* end) const
{
    // Without competition objects no game runs, and no calendar is set.
    if (!end || comp_object_count() == 0) return false;
    // The shared helper fills both dates, so the start goes into a local that is dropped.
    DATE start;
    ::get_club_season_dates(&club, &start, end);
    return true;
}

bool LEAGUE_TABLE_ANSWERS::get_league_places(std::int32_t comp_id, LEAGUE_PLACES& places) const
{
    LEAGUE* league = running_league(comp_id);
    if (!league) return false;
    // Only the level depends on the record, and it falls back to 0; the place counts come from the
    // league object itself. When there is no running league, places is left as the caller passed
    // it.
    places.level = league->record ? league->record->reputation : 0;
    places.promotion = league->promoted_count;
    places.play_off = league->playoff_count;
    places.relegation = league->relegated_count;
    places.parent = league->parent_id;
    return true;
}

void LEAGUE_TABLE_ANSWERS::get_top_teams(std::int32_t comp_id, int most, std::vector<LEAGUE_FINISH>& finishes) const
{
    // Emptied before the checks, so a missing competition gives an empty list and not the finishes
    // of the previous call.
    finishes.clear();
    COMP* comp = get_comp_object(comp_id);
    if (!comp || !comp->stats) return;
    for (const COMP_TEAM_STATS& row : comp->stats->get_top_teams(1, most)) {
        LEAGUE_FINISH finish;
        finish.club = row.club_id;
        finish.position = row.position;
        finish.outcome = row.outcome[0];
        finish.home_matches = row.home_games;
        finish.home_attendance = row.home_attendance;
        finishes.push_back(finish);
    }
}

// Finds the latest season end and the latest season start up to today; the break is on when the
// start is not the later of the two. With an end on day 140 and a start on day 220, day 180 is 40
// days after the end and 40 before the start, while on day 300 the latest start is newer and the
// answer is false.
bool SEASON_BREAK_ANSWERS::get_season_break(const CLUB& club, std::uint16_t* since_end,
                                            std::uint16_t* until_start) const
{
    if (comp_object_count() == 0) return false;
    // As the season dates have it: a nation without an entry keeps the calendar of entry 3.
    const int found = last_entry_of_nation(club.nation);
    const KEY_NATION& calendar = get_key_nation(found < 0 ? 3 : found);
    const DATE today = game_state().today;
    // Takes only the day of the year from the calendar date and sets it in the year asked for, so
    // the calendar's own year has no influence here.
    const auto on = [](const DATE& day_of, int year) {
        return DATE::DATE_from_day_of_year(day_of.day, static_cast<std::uint16_t>(year));
    };
    const int y = today.year;
    const DATE end = on(calendar.season_end, y), start = on(calendar.season_start, y);
    const DATE last_end = end <= today ? end : on(calendar.season_end, y - 1);
    const DATE last_start = start <= today ? start : on(calendar.season_start, y - 1);
    if (last_start > last_end) return false;  // the season that started last has not ended
    // A break can run over New Year: with an end on day 330 and a start on day 60, day 340 needs
    // next year's start, while day 20 needs this year's.
    const DATE next_start = start > today ? start : on(calendar.season_start, y + 1);
    if (since_end) *since_end = static_cast<std::uint16_t>(today.days_since(last_end));
    if (until_start) *until_start = static_cast<std::uint16_t>(next_start.days_since(today));
    return true;
}

// Makes one empty slot per nation. A negative count is raised to 0 first, as the cast would turn
// it into a huge size. Only a reference to the asked object is kept, so that object must outlive
// this one.
HELD_SEASON_BREAKS::HELD_SEASON_BREAKS(const SEASON_BREAK_ANSWERS& asked)
    : asked_(asked), kept_(static_cast<std::size_t>(std::max(database_tables().nations.count, 0)))
{
}

bool HELD_SEASON_BREAKS::get_season_break(const CLUB& club, std::uint16_t* since_end, std::uint16_t* until_start) const
{
    const std::int32_t nation = club.nation;
    // A nation id without a slot is passed straight on and not kept. The test for a negative id
    // must come before the cast to an unsigned index.
    if (nation < 0 || static_cast<std::size_t>(nation) >= kept_.size()) return asked_.get_season_break(club, since_end, until_start);
    KEPT& kept = kept_[static_cast<std::size_t>(nation)];
    if (!kept.known) {
        // Both figures are fetched whichever the caller wants, since a later caller may want the
        // other. A nation in season is kept too, which is why known is separate from on_break.
        // Slots are not refreshed, so a new day needs a new object.
        kept.on_break = asked_.get_season_break(club, &kept.since_end, &kept.until_start);
        kept.known = true;
    }
    if (!kept.on_break) return false;
    if (since_end) *since_end = kept.since_end;
    if (until_start) *until_start = kept.until_start;
    return true;
}
