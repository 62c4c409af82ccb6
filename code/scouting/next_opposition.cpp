/*
 * Keeps a report on one club's players, adding a line for each player who took part whenever a
 * match of the club is entered. Each player has a fixed-size entry of raw little-endian bytes: his
 * id, a running total of matches, and a ring of his latest match lines with its start and fill
 * count. The update first clears entries of players who have left, then walks the match lines,
 * finds or claims an entry and writes into the ring. The reading functions go through the same
 * ring, so the byte offsets must agree on both sides.
 */
#include "code/scouting/next_opposition.h"

#include <cstring>

#include "base/report.h"
#include "code/comp/fix_man.h"
#include "code/database/records/database_tables.h"
#include "code/scouting/fog_of_war.h"
#include "code/services/match_stats_block.h"
#include "platform/little_endian.h"

namespace {

constexpr std::size_t at_total = 4, at_lines = 6, at_ring_start = 416, at_held = 417;

// Where each of the line's 24 copied bytes comes from in the player's match line (offsets 16..39).
constexpr std::uint8_t copied_from[24] = {33, 39, 34, 44, 45, 53, 62, 63, 64, 65, 66, 67,
                                          68, 69, 70, 71, 40, 37, 38, 41, 42, 43, 35, 36};
// Match line offsets of the minutes.
constexpr std::size_t minute_off = 48, minute_on = 50, minute_sent_off = 52;

// The bound is the whole name field, so only a name that is exactly "Reserve" matches, not one
// that merely begins with it.
bool is_reserve_comp(std::int32_t comp)
{
    const CLUB_COMP* record = database_tables().comps.get(comp);
    return record && std::strncmp(record->name, "Reserve", sizeof record->name) == 0;
}

// A missing entry sums to 0. Only lines in use are added, so bytes in unused ring slots do not
// count.
std::int16_t sum_byte(const std::uint8_t* entry, std::size_t offset)
{
    int sum = 0;
    for (int i = 0; entry && i < entry[at_held]; ++i) sum += get_report_line(entry, i)[offset];
    return static_cast<std::int16_t>(sum);
}

}  // namespace

// The whole report is searched before a free entry is claimed, so a player never gets a second
// one. Free entries are those with id -1; a zeroed report would look full of person 0.
std::uint8_t* find_report_entry(NEXT_OPPOSITION_REPORT& report, std::int32_t person, int add)
{
    std::uint8_t* free_entry = nullptr;
    for (int i = 0; i < report_entries; ++i) {
        const std::int32_t id = report.person(i);
        if (id == person) return report.entry(i);
        if (id == -1 && !free_entry) free_entry = report.entry(i);
    }
    if (!add) return nullptr;
    if (!free_entry) {
        REPORT_ERROR();
        return nullptr;
    }
    std::memset(free_entry, 0, report_entry_size);
    store_le(free_entry, person);
    return free_entry;
}

// Index 0 is the oldest line held and the highest index the newest. Once the ring has wrapped, a
// start of 3 makes index 0 slot 3 and index 1 slot 4.
const std::uint8_t* get_report_line(const std::uint8_t* entry, int i)
{
    if (!entry || i < 0 || i >= entry[at_held]) return nullptr;
    const int slot = (entry[at_ring_start] + i) % report_ring_lines;
    return entry + at_lines + static_cast<std::size_t>(slot) * report_line_size;
}

std::int16_t sum_report_goals(const std::uint8_t* entry) { return sum_byte(entry, 16); }
std::int16_t sum_report_assists(const std::uint8_t* entry) { return sum_byte(entry, 17); }
std::int16_t sum_report_goals_conceded(const std::uint8_t* entry) { return sum_byte(entry, 18); }

double get_report_average_rating(const std::uint8_t* entry)
{
    // An entry without lines averages 0, which also avoids the division by zero.
    if (!entry || entry[at_held] == 0) return 0;
    return static_cast<double>(sum_byte(entry, 21)) / entry[at_held];
}

// The club must be one of the fixture's two sides, since anything but the home side is taken as
// away. Call it once per match: a second call would add the same match again.
void update_next_opposition_report(NEXT_OPPOSITION_REPORT& report, const FIXTURE& fixture, const MATCH_STATS_BLOCK& block,
                                   FOG_OF_WAR* knowledge)
{
    DATABASE_TABLES& t = database_tables();
    const std::int32_t club = report.club();
    // 1. Players no longer at the club lose their entries.
    for (int i = 0; i < report_entries; ++i) {
        const STAFF* person = t.staff.get(report.person(i));
        if (report.person(i) == -1 || !person || report.person(i) >= t.staff.size() || person->club == club) continue;
        std::uint8_t* entry = report.entry(i);
        std::memset(entry, 0, report_entry_size);
        // Zero is a valid person id, so a cleared entry needs -1 to be found as free.
        store_le(entry, std::int32_t{-1});
    }
    // 2. The club's side and its opponent.
    const int side = fixture.home_id == club ? 0 : 1;
    const std::int32_t opponent = side == 0 ? fixture.away_id : fixture.home_id;
    const MATCH_STATS_VIEW view(block);
    const std::int16_t length = view.match_length();
    const std::uint8_t own_goals = view.team_byte(side, 0), their_goals = view.team_byte(1 - side, 0);
    // The venue is 1 at home and 2 away; a set venue flag makes it 3 for both sides.
    const std::uint8_t venue = fixture.venue_flag != 0 ? 3 : side == 0 ? 1 : 2;
    for (int row = 0; row < match_player_lines; ++row) {
        const std::int32_t person = view.line_staff(side, row);
        const std::int8_t on = view.line_minute(side, row, minute_on);
        const std::int8_t off = view.line_minute(side, row, minute_off);
        const std::int8_t sent = view.line_minute(side, row, minute_sent_off);
        // 3. Empty lines, substitutes who did not come on, people outside the real staff.
        if (person == -1 || (row >= 11 && on == -1)) continue;
        // Generated fillers have ids from the staff count on and get neither an entry nor
        // scouting.
        const STAFF* player = person >= 0 && person < t.staff.size() ? t.staff.get(person) : nullptr;
        if (!player) continue;
        if (knowledge) knowledge->scout_person(player, nullptr);
        // 4. A full report records nobody further.
        std::uint8_t* entry = find_report_entry(report, person, 1);
        if (!entry) return;
        // 5. The ring.
        store_le(entry + at_total, static_cast<std::int16_t>(load_le<std::int16_t>(entry + at_total) + 1));
        int slot;
        // A full ring overwrites its oldest line and moves the start on by one: with start 3, slot
        // 3 is reused and slot 4 becomes the oldest. The total above keeps counting past the
        // ring's size.
        if (entry[at_held] == report_ring_lines) {
            slot = entry[at_ring_start];
            entry[at_ring_start] = static_cast<std::uint8_t>((entry[at_ring_start] + 1) % report_ring_lines);
        } else {
            slot = (entry[at_ring_start] + entry[at_held]) % report_ring_lines;
            ++entry[at_held];
        }
        // 6. The line.
        std::uint8_t* line = entry + at_lines + static_cast<std::size_t>(slot) * report_line_size;
        std::memset(line, 0, report_line_size);
        store_le(line, static_cast<std::int16_t>(fixture.day));
        store_le(line + 2, static_cast<std::int16_t>(fixture.year));
        // A match in the reserve competition is marked by the sign: opponent 57 is stored as -57.
        store_le(line + 4, is_reserve_comp(fixture.comp_id) ? -opponent : opponent);
        line[8] = own_goals;
        line[9] = their_goals;
        store_le(line + 10, fixture.spare_id);
        line[14] = venue;
        // Kind is 1 for a starter and 2 for a substitute, plus 4 if he was taken off. In 90
        // minutes, a starter replaced at 70 gets 70 and kind 5; a substitute on at 60 gets 30 and
        // kind 2, or 25 and kind 6 if replaced at 85. A sending-off is tested first and ends his
        // time without the 4.
        int minutes, kind;
        if (row < 11) {
            if (sent >= 0) minutes = sent, kind = 1;
            else if (off < 0) minutes = length, kind = 1;
            else minutes = off, kind = 5;
        } else if (sent >= 0) {
            minutes = sent - on, kind = 2;
        } else if (off < 0) {
            minutes = length - on, kind = 2;
        } else {
            minutes = off - on, kind = 6;
        }
        line[15] = static_cast<std::uint8_t>(static_cast<std::int8_t>(minutes));
        // The table's order decides what the sums read: its first byte, match offset 33, lands at
        // 16 for the goals, and its sixth, offset 53, at 21 for the rating.
        for (int b = 0; b < 24; ++b) line[16 + b] = view.line_byte(side, row, copied_from[b]);
        line[40] = static_cast<std::uint8_t>(kind);
    }
}
