// The shared card rule of the bodies the list's rows run, and their names.
#include "code/comp/ruling_body/card_rules.h"

#include <algorithm>
#include <cstring>

#include "base/langlib.h"
#include "base/report.h"
#include "code/database/names/adjectives.h"
#include "code/database/records/database_tables.h"

// Applies a ruling body's card rule to the lines of a match and gives the body its name.
// Construction resolves the row's nation and continent names to ids, so the database must be
// filled first. A carded line then passes through process_cards to the virtual count_cards, which
// updates the player's discipline record and issues at most one match ban, with a conduct ban
// queued apart from it. The tallies on that record carry over from match to match, and
// one_card_from_ban reads the same booking tally.
std::int32_t find_nation_index(const char* name)
{
    if (name == nullptr) return -1;
    for (const NATION& nation : database_tables().nations) {
        // The comparison is exact, case included, and bounded by the field's size, so it never
        // reads beyond the name's array.
        if (std::strncmp(nation.name, name, sizeof nation.name) == 0) return nation.id;
    }
    return -1;
}

std::int32_t find_continent_index(const char* name)
{
    if (name == nullptr) return -1;
    for (const CONTINENT& continent : database_tables().continents) {
        if (std::strncmp(continent.name, name, sizeof continent.name) == 0) return continent.id;
    }
    return -1;
}

// The row is kept by reference and must outlive the body, because get_name still reads it.
NAMED_RULING_BODY::NAMED_RULING_BODY(const RULING_BODY_ROW& row) : row_(row)
{
    slot = row.slot;
    index = row.index;
    strictness = row.strictness;
    nation = find_nation_index(row.nation);
    continent = find_continent_index(row.continent);
    std::copy(std::begin(row.slot_bodies), std::end(row.slot_bodies), slot_bodies);
}

bool NAMED_RULING_BODY::get_name(char* out, std::size_t length, std::int8_t form) const
{
    // A buffer under 20 bytes is refused even if the name would fit.
    if (out == nullptr || length < 20) {
        REPORT_ERROR();
        debug_text("RULING_BODY::get_name: body %d given %zu bytes", index, length);
        return false;
    }
    const auto size = static_cast<std::int32_t>(length);
    switch (row_.naming) {
    case NAME_KIND::nationality:
        // Without a nation record the case breaks out to the fixed name below the switch.
        if (const NATION* record = database_tables().nations.get(nation)) {
            get_nationality_adjective(record, out, size, form);
            return true;
        }
        break;
    case NAME_KIND::continent:
        if (const CONTINENT* record = database_tables().continents.get(continent)) {
            get_continent_adjective(record, out, size, form);
            return true;
        }
        break;
    case NAME_KIND::region:
        get_region_adjective(row_.region, out, size, 4);
        return true;
    case NAME_KIND::fixed:
        break;
    }
    // A fixed name, or the area's own name when the database lacks the area.
    format_message(out, length, row_.name != nullptr ? row_.name : "International");
    return true;
}

void NAMED_RULING_BODY::process_cards(const CARD_LINE& line, const FIXTURE& fixture)
{
    // Tested before the record is fetched, since fetching with true would create one for a player
    // without a card.
    if (line.yellow_cards == 0 && line.red_card == 0) return;
    if (DISCIPLINE_RECORD* record = get_discipline_record(line.person, true)) count_cards(line, fixture, *record);
}

// Does nothing, so a derived class that leaves it alone counts no cards through process_cards.
void NAMED_RULING_BODY::count_cards(const CARD_LINE& /*line*/, const FIXTURE& /*fixture*/, DISCIPLINE_RECORD& /*record*/) {}

void NAMED_RULING_BODY::issue_tally(const CARD_LINE& line, const FIXTURE& fixture, const BAN_TALLY& tally,
                                    const DATE& start)
{
    if (tally.matches <= 0) return;
    // Limited before the cast, as a larger sum could wrap round in eight bits.
    const auto matches = static_cast<std::uint8_t>(std::min(tally.matches, int{longest_match_ban}));
    issue_ban(line.person, make_ban(matches, tally.reason, tally.count, line, start), fixture);
}

DATE conduct_date(CONDUCT_DATE when, const DATE& today)
{
    switch (when) {
    case CONDUCT_DATE::none: return today;
    case CONDUCT_DATE::tomorrow: return today.add_days(1);
    case CONDUCT_DATE::in_seven_days: return today.add_days(7);
    case CONDUCT_DATE::next_thursday: return next_thursday(today);
    case CONDUCT_DATE::next_15th: return next_day_of_month(today, 15);
    case CONDUCT_DATE::next_24th: return next_day_of_month(today, 24);
    }
    // Reached only by a value outside the enumeration.
    return today;
}

void one_match_outputs(std::uint8_t* matches, std::uint8_t* days)
{
    if (matches != nullptr) *matches = 1;
    if (days != nullptr) *days = 255;
}

namespace {

// Matches a red card brings at once under the rule (0 none).
int red_card_matches(RED_RULE rule, const CARD_LINE& line, DISCIPLINE_RECORD& record)
{
    const std::uint8_t code = red_card_code(line);
    switch (rule) {
    case RED_RULE::one_match:
    case RED_RULE::germany:
    case RED_RULE::brazil:
        return 1;
    // A straight red card gives 0 here; any conduct ban for it is queued by count_cards.
    case RED_RULE::only_with_booking: return line.yellow_cards > 0 ? 1 : 0;
    case RED_RULE::only_with_two_bookings: return line.yellow_cards >= 2 ? 1 : 0;
    case RED_RULE::japan_league:
        // Two bookings outweigh the offence code: with code 11 they bring 1 match, where code 11
        // without them brings 3.
        if (line.yellow_cards >= 2 || code == 255 || code == 9) return 1;
        return code == 10 ? 2 : code == 11 ? 3 : 0;
    case RED_RULE::japan_cup:
        if (line.yellow_cards >= 2) return 0;
        return code == 9 ? 1 : code == 10 ? 2 : code == 11 ? 3 : 0;
    case RED_RULE::australia:
        // The caller has already counted this card, so a player with two earlier red cards arrives
        // with 3 and gets 2 matches.
        return record.red_cards >= 3 ? 2 : 1;
    }
    return 0;
}

}  // namespace

// Red card and bookings add their matches into one ban, while reason and count are those of the
// last part that brought a match.
void TABLE_RULING_BODY::count_cards(const CARD_LINE& line, const FIXTURE& fixture, DISCIPLINE_RECORD& record)
{
    const DATE today = discipline_today();
    int matches = 0;
    std::uint8_t reason = 0;
    std::int16_t count = 0;
    bool both_bodies = false;

    auto red = [&] {
        if (line.red_card != 1) return;
        if (rule_.red == RED_RULE::brazil || rule_.red == RED_RULE::australia) {
            // Must precede the conduct test and red_card_matches, which both read the new count.
            // It stops at 255 because one more would wrap to 0.
            if (record.red_cards < 255) ++record.red_cards;
        }
        const std::uint8_t code = red_card_code(line);
        const bool conduct = rule_.conduct != CONDUCT_DATE::none && (!rule_.conduct_only_grave || code == 10 || code == 11) &&
                             (rule_.red != RED_RULE::brazil || record.red_cards >= 2);
        if (conduct) queue_conduct_ban(line, fixture, conduct_date(rule_.conduct, today));
        const int m = red_card_matches(rule_.red, line, record);
        if (m > 0) {
            matches += m;
            reason = ban_for_red_cards;
            count = 1;
        }
        both_bodies = rule_.red == RED_RULE::germany && line.yellow_cards == 0;
    };
    auto bookings = [&] {
        if (line.yellow_cards == 0) return;
        if (rule_.bookings_only_without_red && line.red_card != 0) return;
        if (rule_.bookings_only_with_one && line.yellow_cards != 1) return;
        int total = record.yellow_cards;
        int m = 0;
        std::int16_t c = 0;
        switch (rule_.counting) {
        case BOOKING_COUNT::per_match:
            // Two bookings in one match raise the tally by one only.
            m = rule_.booking_ban(++total, c);
            break;
        case BOOKING_COUNT::all:
            total += line.yellow_cards;
            // The total is tested once, after all cards are added. Under every_multiple<5>, a
            // tally of 4 with two bookings becomes 6 and brings nothing, whereas one_by_one stops
            // at 5 on the way and brings 1 match.
            m = rule_.booking_ban(total, c);
            break;
        case BOOKING_COUNT::one_by_one:
            for (int card = 0; card < line.yellow_cards; ++card) {
                std::int16_t step_count = 0;
                const int step = rule_.booking_ban(++total, step_count);
                if (step > 0) {
                    m += step;
                    c = step_count;
                }
            }
            // The ban shows the tally after the last card: in that case 6, not 5.
            if (m > 0) c = static_cast<std::int16_t>(total);
            break;
        }
        if (m > 0 && rule_.take_off > 0) total -= rule_.take_off;
        // Saved with or without a ban. A total of 6 with 5 taken off leaves 1 towards the next
        // ban; the clamp keeps the result within the byte.
        record.yellow_cards = static_cast<std::uint8_t>(std::clamp(total, 0, 255));
        if (m > 0) {
            matches += m;
            reason = ban_for_yellow_cards;
            count = c;
        }
    };
    // The order does not change the sum of matches, only which reason and count are left standing.
    if (rule_.red_card_last) {
        bookings();
        red();
    } else {
        red();
        bookings();
    }
    // The tallies are already saved and any conduct ban queued by now.
    if (matches <= 0) return;
    BODY_BAN_RECORD ban =
        make_ban(static_cast<std::uint8_t>(std::min(matches, int{longest_match_ban})), reason, count, line, today);
    if (both_bodies) {
        // 13 and 14 are the German league and cup bodies, so the ban names both whichever of them
        // issued it.
        ban.bodies[0] = 13;
        ban.bodies[1] = 14;
    }
    issue_ban(line.person, ban, fixture);
}

bool TABLE_RULING_BODY::one_card_from_ban(const DISCIPLINE_RECORD& record, std::uint8_t* matches, std::uint8_t* days,
                                          const CLUB_COMP* /*comp*/) const
{
    // The booking tally alone decides: next_is_multiple<5> holds at 4. When it fails, the outputs
    // are left untouched.
    if (!rule_.one_card(record.yellow_cards)) return false;
    one_match_outputs(matches, days);
    return true;
}
