/*
 * Answers questions about the current match day, its stored statistics and its officials by
 * passing them to the object that holds the data. Each answer fetches that object again and falls
 * back to a plain result, such as false or 10, when it does not exist. The fixture and club
 * queries walk the match day's list and skip postponed matches.
 */
#include "code/matchday/matchday_services.h"

#include "code/matchday/match_events.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "code/comp/fix_man.h"
#include "code/matchday/match_day.h"
#include "code/matchday/match_stats.h"
#include "code/matchday/officials_manager.h"
#include "code/database/records/database_tables.h"
#include "code/services/fixtures.h"
#include "code/services/service_slot.h"

// The stored fixture record is decoded and compared by clubs, date and competition. A match counts
// once it has an engine or has been recorded.
bool MATCH_DAY_PROVIDER::is_being_played(std::int32_t fixture) const
{
    MATCH_DAY* day = get_current_match_day();
    std::uint8_t record[fixture_record_size];
    if (!day || !service<FIXTURE_SERVICES>().get_fixture_record(fixture, record)) return false;
    const FIXTURE wanted = decode_fixture(record);
    for (const MATCH_DAY_MATCH& m : day->matches()) {
        if (m.postponed()) continue;
        if (m.stored.home_id == wanted.home_id && m.stored.away_id == wanted.away_id && m.stored.day == wanted.day &&
            m.stored.year == wanted.year && m.stored.comp_id == wanted.comp_id)
            return m.engine != nullptr || m.recorded;
    }
    return false;
}

void MATCH_DAY_PROVIDER::mark_human_matches() const
{
    if (MATCH_DAY* day = get_current_match_day()) day->mark_human_matches();
}

// Only a match with an engine counts here; a recorded one is not enough.
bool MATCH_DAY_PROVIDER::is_club_playing_now(std::int32_t club) const
{
    MATCH_DAY* day = get_current_match_day();
    if (!day || club < 0) return false;
    for (const MATCH_DAY_MATCH& m : day->matches()) {
        if (m.postponed() || (std::int32_t{m.stored.home_id} != club && std::int32_t{m.stored.away_id} != club)) continue;
        if (m.engine != nullptr) return true;
    }
    return false;
}

void match_day_idle()
{
    if (MATCH_DAY* day = get_current_match_day()) day->advance_watched_match(-1);
}

bool MATCH_DAY_PROVIDER::stats_slot_matches(std::int32_t slot, std::int32_t club_a, std::int32_t club_b, int day,
                                            int year) const
{
    const MATCH_STATS* stats = get_match_stats();
    return stats && stats->slot_matches(slot, club_a, club_b, day, year) != 0;
}

// The slot is checked against clubs and date before it is read, so a mismatch leaves the block
// untouched.
bool MATCH_DAY_PROVIDER::read_stats_slot(std::int32_t slot, std::int32_t club_a, std::int32_t club_b, int day, int year,
                                         MATCH_STATS_BLOCK* block) const
{
    const MATCH_STATS* stats = get_match_stats();
    return block && stats && stats->slot_matches(slot, club_a, club_b, day, year) != 0 && stats->read_slot(slot, block) == 1;
}

void MATCH_DAY_PROVIDER::match_player_name(const MATCH_STATS_BLOCK& block, int side, int line, char* text, int length) const
{
    if (!text || length <= 0) return;
    // The call takes line before side, the reverse of this method's own order.
    const std::string name = get_match_player_name(&block, line, side, false, 2, nullptr);
    std::snprintf(text, static_cast<std::size_t>(length), "%s", name.c_str());
}

int MATCH_DAY_PROVIDER::referee_strictness(std::int32_t official) const
{
    const OFFICIAL* record = database_tables().officials.get(official);
    return record ? official_attribute(*record, 2) : 10;
}

// True means only that a manager exists; record_match silently ignores an index outside its
// records.
bool MATCH_DAY_PROVIDER::record_referee_mark(std::int32_t official, int dismissals, int cautions, int mark) const
{
    OFFICIALS_MANAGER* officials = get_officials_manager();
    if (!officials) return false;
    officials->record_match(official, dismissals, cautions, mark);
    return true;
}

std::unique_ptr<MATCH_EVENT_SINK> MATCH_EVENT_PROVIDER::make_handler(bool play_crowd) const
{
    return std::make_unique<MATCH_EVENT_HANDLER>(play_crowd);
}
