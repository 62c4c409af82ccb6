/*
 * Decodes the packed statistics block of a match into a record that other code can read by field
 * name. One function decodes a single player line from raw offsets; the other fills in the
 * fixture's facts, calls it for the rows of both sides and then walks the event list. The lines
 * must be decoded before the events, because penalties are counted onto lines already in place and
 * a later decode would overwrite them. Nothing is kept between calls.
 */
#include "code/matchday/played_match_block.h"

#include "code/comp/comp_records.h"
#include "code/comp/fix_man.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/match_stats_block.h"
#include "code/services/calendar_calls.h"
#include "code/services/match_stats_block.h"
#include "code/services/played_match.h"
#include "code/services/service_slot.h"
#include "platform/little_endian.h"

namespace {

// Offsets within a 73-byte player line.
constexpr std::size_t at_player = 4;
constexpr std::size_t at_condition = 32;
constexpr std::size_t at_goals = 33;
constexpr std::size_t at_shots = 37;
constexpr std::size_t at_on_target = 38;
constexpr std::size_t at_assists = 39;
constexpr std::size_t at_runs = 40;
constexpr std::size_t at_booked = 44;
constexpr std::size_t at_sent_off = 45;
constexpr std::size_t at_first_offence = 46;
constexpr std::size_t at_second_offence = 47;
constexpr std::size_t at_minute_off = 48;
constexpr std::size_t at_minute_on = 50;
constexpr std::size_t at_minute_injured = 51;
constexpr std::size_t at_minute_sent_off = 52;
constexpr std::size_t at_rating = 53;
constexpr std::size_t at_passes = 62;
constexpr std::size_t at_passes_completed = 63;
constexpr std::size_t at_tackles = 65;
constexpr std::size_t at_closing = 72;
constexpr std::uint8_t abandoned_team_goals = 253;

// The byte is read as signed, so 90 stays 90, while 255 (-1) and 130 (-126) both become
// played_minute_none.
std::uint8_t minute(std::uint8_t byte)
{
    const auto value = static_cast<std::int8_t>(byte);
    return value < 0 ? played_minute_none : static_cast<std::uint8_t>(value);
}

}  // namespace

PLAYED_MATCH_LINE played_line_from_bytes(const std::uint8_t* line)
{
    PLAYED_MATCH_LINE out;
    const auto person = load_le<std::int32_t>(line);
    const auto player = load_le<std::int32_t>(line + at_player);
    // A row whose player id is -1 loses its person id here too, so that a test of person alone
    // tells whether the row is filled.
    out.person = player == -1 ? -1 : person;
    out.goals = static_cast<std::int8_t>(line[at_goals]);
    out.shots = line[at_shots];
    out.shots_on_target = line[at_on_target];
    out.assists = static_cast<std::int8_t>(line[at_assists]);
    out.dribbles = line[at_runs];
    out.passes = line[at_passes];
    out.passes_completed = line[at_passes_completed];
    out.tackles = line[at_tackles];
    out.yellow_cards = line[at_booked];
    out.red_cards = line[at_sent_off] != 0 ? 1 : 0;
    out.offence_first = line[at_first_offence];
    out.offence_second = line[at_second_offence];
    out.minute_off = minute(line[at_minute_off]);
    out.minute_on = minute(line[at_minute_on]);
    out.minute_injured = minute(line[at_minute_injured]);
    out.minute_sent_off = minute(line[at_minute_sent_off]);
    // Reads the minute already normalised above, so a negative stored minute counts as not
    // injured.
    out.injured = out.minute_injured != played_minute_none;
    // A stored 87 becomes 8700; the largest byte gives 25500, which still fits in 16 bits.
    out.end_condition = static_cast<std::int16_t>(line[at_condition] * 100);
    out.rating = line[at_rating];
    out.closing_flag = line[at_closing];
    return out;
}

PLAYED_MATCH played_match_from_block(const FIXTURE& fixture, const MATCH_STATS_BLOCK& block)
{
    const MATCH_STATS_VIEW view(block);
    PLAYED_MATCH match;
    match.fixture_comp = fixture.comp_id;
    match.home = fixture.home_id;
    match.away = fixture.away_id;
    match.date = fixture_date(fixture);
    match.home_side = fixture.home_level;
    match.away_side = fixture.away_level;
    // The sign test comes first so that the service is not asked about a negative competition id.
    match.friendly = fixture.comp_id >= 0 && service<FRIENDLY_CALLS>().is_friendly(fixture.comp_id);
    match.quick = block.quick_play != 0;
    const CLUB* home = database_tables().clubs.get(fixture.home_id);
    const CLUB* away = database_tables().clubs.get(fixture.away_id);
    // Both clubs must be found: with one missing, neither record is made and has_records keeps its
    // default.
    if (home && away) {
        create_match_record(fixture, *home, match.records[0]);
        create_match_record(fixture, *away, match.records[1]);
        match.has_records = true;
    }
    const std::int16_t length = block.minute;
    // A length of 0, below 0 or not under played_minute_none is replaced by 90.
    match.length = length > 0 && length < played_minute_none ? static_cast<std::uint8_t>(length) : 90;
    const std::int32_t best = block.player_of_the_match;
    for (int side = 0; side < 2; ++side) {
        const std::uint8_t goals = view.team_byte(side, 0);
        match.goals[side] = goals == abandoned_team_goals ? 0 : goals;
        if (const std::uint8_t row = block.teams[side].captain_row; row < block_lines) match.captain[side] = block.teams[side].lines[row].person;
        for (int row = 0; row < played_match_lines; ++row) {
            const std::uint8_t* bytes = view.line(side, row);
            match.lines[side][row] = played_line_from_bytes(bytes);
            // The block names a player id, so it is compared with the id at offset 4 and not with
            // person. The first hit stays; with 20 lines a side, row 3 of the away side is stored
            // as 23.
            if (best != -1 && match.man_of_the_match < 0 && match.lines[side][row].person != -1 &&
                load_le<std::int32_t>(bytes + at_player) == best)
                match.man_of_the_match = static_cast<std::int8_t>(side * played_match_lines + row);
        }
    }
    for (int i = 0; i < block_event_capacity; ++i) {
        const BLOCK_EVENT event = block.events[i];
        if (event.side == block_event_end) break;
        if (event.kind != block_penalty_goal && event.kind != block_missed_penalty) continue;
        if (event.row >= played_match_lines) continue;
        PLAYED_MATCH_LINE& line = match.lines[event.side & 1][event.row];
        // One scored and one missed penalty by the same player give 2 taken and 1 scored.
        ++line.penalties_taken;
        if (event.kind == block_penalty_goal) ++line.penalties_scored;
    }
    return match;
}
