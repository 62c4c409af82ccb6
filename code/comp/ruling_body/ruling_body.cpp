// The base operations of a ruling body: records, pending bans, serving, the season end and the ban tests.
#include "code/comp/ruling_body/ruling_body.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/report.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/calendar_calls.h"
#include "code/services/contracts.h"
#include "code/services/match_stats_block.h"
#include "code/services/played_match.h"
#include "code/services/service_slot.h"
#include "platform/little_endian.h"

namespace {

// Holds one body's discipline records and its queue of future bans, and feeds the card lines of a
// match to the body's card rule. A match first serves running bans, then each line that passes the
// filters goes to process_cards; misconduct bans wait in pending_ until process_pending reaches
// their date. The discipline service stores a record's position per person and slot, so a record
// that moves must be linked again. Records in turn name their ban by an index into that service,
// with -1 for none.
constexpr std::int32_t record_growth = 100;

const DISCIPLINE_CALLS& discipline() { return service<DISCIPLINE_CALLS>(); }

// An unknown person or one without a contract counts as not on trial.
bool is_trial(std::int32_t person)
{
    const STAFF* staff = database_tables().staff.get(person);
    if (staff == nullptr) return false;
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(*staff);
    return contract != nullptr && contract->get_type() == contract_trial;
}

bool ruling_body_is_reserve_comp(std::int32_t comp_id)
{
    // The comparison includes the terminator, so the name has to be exactly "Reserve"; a longer
    // name that starts with it does not match.
    const CLUB_COMP* comp = database_tables().comps.get(comp_id);
    return comp != nullptr && std::strncmp(comp->name, "Reserve", sizeof comp->name) == 0;
}

std::uint8_t comp_ruling_body(std::int32_t comp_id)
{
    const COMP* comp = get_comp_object(comp_id);
    return comp != nullptr ? comp->ruling_body : no_ruling_body;
}

}  // namespace

DATE discipline_today() { return game_state().today; }

DATE next_thursday(const DATE& date)
{
    // The search starts a day later, so a date already on weekday 3 moves on a full week.
    DATE day = date.add_days(1);
    while (day.get_weekday() != 3) day = day.add_days(1);
    return day;
}

DATE next_day_of_month(const DATE& date, int day_of_month)
{
    int month = date.get_month();
    int year = date.year;
    // Months run from 0 to 11. Day 10 asked for from 20 December gives month 12, which wraps to 0
    // of the next year; a date already on the wanted day stays in its month.
    if (date.get_day_of_month() > day_of_month) {
        if (++month == 12) {
            month = 0;
            ++year;
        }
    }
    return DATE::DATE_from_dmy(static_cast<std::int16_t>(day_of_month), static_cast<std::int8_t>(month),
                               static_cast<std::uint16_t>(year));
}

CARD_LINE read_card_line(const std::uint8_t* line)
{
    CARD_LINE out;
    out.person = load_le<std::int32_t>(line);
    out.yellow_cards = line[line_yellow_cards];
    out.red_card = line[line_red_card];
    out.first_code = line[line_first_code];
    out.second_code = line[line_second_code];
    out.last_flag = line[line_last_flag];
    return out;
}

// The codes stand in the order of the cards, so the red's code follows that of a single booking.
// With two bookings both places are used and 255 says there is no separate code.
std::uint8_t red_card_code(const CARD_LINE& line)
{
    if (line.yellow_cards == 0) return line.first_code;
    if (line.yellow_cards == 1) return line.second_code;
    return 255;
}

bool RULING_BODY::get_name(char* /*out*/, std::size_t /*length*/, std::int8_t /*form*/) const
{
    REPORT_ERROR();
    debug_text("RULING_BODY::get_name: body %d has no name", index);
    return false;
}

// Writes to the suspended entry when that is the one naming this body, and to the live slot
// otherwise. Writing to the wrong one would leave the old position in use.
void RULING_BODY::link_person(std::int32_t person, std::int32_t position)
{
    const auto body = static_cast<std::uint8_t>(index);
    if (discipline().suspended_entry_names(person, slot, body)) {
        discipline().set_suspended_value(person, slot, position);
    } else {
        discipline().set_slot_value(person, slot, body, position);
    }
}

// The pointer aims into records_, so it must not be kept across a call that may add or compact
// records. Null means no record without create, no memory, or a stale link.
DISCIPLINE_RECORD* RULING_BODY::get_discipline_record(std::int32_t person, bool create)
{
    const auto body = static_cast<std::uint8_t>(index);
    const std::int32_t position = discipline().get_slot_value(person, slot, body);
    if (position == -1) {
        if (!create) return nullptr;
        if (discipline().suspended_entry_names(person, slot, body)) {
            REPORT_ERROR();
            debug_text("RULING_BODY::get_discipline_record: person %d has a suspended entry with body %d", person, index);
        }
        // Room is made in steps of 100 before anything is changed, so a failed allocation leaves
        // records and links as they were.
        if (count() == capacity_) {
            try {
                records_.reserve(static_cast<std::size_t>(capacity_ + record_growth));
            } catch (const std::bad_alloc&) {
                REPORT_ERROR();
                return nullptr;
            }
            capacity_ += record_growth;
        }
        DISCIPLINE_RECORD record{};
        record.person = person;
        // Zero is a valid ban index, so the cleared record needs -1 to say it has no ban.
        record.ban = -1;
        records_.push_back(record);
        discipline().set_slot_value(person, slot, body, count() - 1);
        return &records_.back();
    }
    // Only a position below the count holds a record; anything else is a stale link.
    if (position >= 0 && position < count()) return &records_[static_cast<std::size_t>(position)];
    // The stale link is cleared but no record is made, even with create set; a later call with
    // create then starts a new one.
    discipline().set_slot_value(person, slot, body, -1);
    return nullptr;
}

BODY_BAN_RECORD RULING_BODY::make_ban(std::uint8_t matches, std::uint8_t reason, std::int16_t card_count,
                                      const CARD_LINE& line, const DATE& start) const
{
    BODY_BAN_RECORD ban{};
    ban.matches = matches;
    ban.served = 0;
    // -1 marks a ban counted in matches; is_banned tests this field to choose between days and
    // matches.
    ban.days = -1;
    ban.start = start;
    // Each body slot starts as unused, then only this body's own slot is filled. A caller such as
    // the Scottish league can name further bodies afterwards.
    std::memset(ban.bodies, no_body, sizeof ban.bodies);
    ban.bodies[slot] = static_cast<std::uint8_t>(index);
    ban.reason = reason;
    ban.card_count = card_count;
    ban.flags = line.last_flag == 0 ? ban_line_flag_clear : 0;
    return ban;
}

void RULING_BODY::issue_ban(std::int32_t person, const BODY_BAN_RECORD& ban, const FIXTURE& fixture) const
{
    discipline().add_ban(person, ban);
    discipline().add_ban_news(person, ban, &fixture);
}

// Returns 0 without touching out when the offence earns no ban. The length grows with strictness:
// at 10, code 9 gives 2 matches, code 10 gives 3 and code 11 gives 4 + 20 / 5 = 8. Below 3 only
// code 11 still brings a ban.
int RULING_BODY::make_conduct_ban(PENDING_BAN& out, const CARD_LINE& line) const
{
    if (line.yellow_cards >= 2) return 0;
    const std::uint8_t code = red_card_code(line);
    const int s = strictness;
    int matches = 0;
    switch (code) {
    case 9:
        matches = s < 3 ? 0 : s <= 7 ? 1 : s <= 14 ? 2 : 3;
        break;
    case 10:
        matches = s < 3 ? 0 : s <= 4 ? 1 : s <= 8 ? 2 : s <= 12 ? 3 : s <= 16 ? 4 : 5;
        break;
    case 11:
        matches = s < 3 ? 4 : 4 + (2 * s) / 5;
        break;
    default:
        return 0;
    }
    if (matches == 0) return 0;
    // The effective date and the fixture stay zero here, and no body is named; queue_conduct_ban
    // fills them in before the item is queued.
    std::memset(&out, 0, sizeof out);
    out.ban.matches = static_cast<std::uint8_t>(matches);
    out.ban.served = 0;
    out.ban.days = -1;
    out.ban.start = discipline_today();
    std::memset(out.ban.bodies, no_body, sizeof out.ban.bodies);
    out.ban.reason = ban_for_misconduct;
    out.person = line.person;
    out.marker = line.last_flag == 0 ? 1 : 0;
    return 1;
}

void RULING_BODY::add_pending(const PENDING_BAN& item)
{
    // Kept in the order of the effective dates; an item goes after those of its own date.
    const DATE effective = item.effective;
    // The order matters to process_pending, which looks only at the front and stops at the first
    // later date.
    auto at = std::upper_bound(pending_.begin(), pending_.end(), effective,
                               [](const DATE& date, const PENDING_BAN& other) { return date < DATE(other.effective); });
    pending_.insert(at, item);
}

void RULING_BODY::queue_conduct_ban(const CARD_LINE& line, const FIXTURE& fixture, const DATE& effective)
{
    PENDING_BAN item;
    if (make_conduct_ban(item, line) == 0) return;
    item.ban.bodies[slot] = static_cast<std::uint8_t>(index);
    item.ban.card_count = 0;
    item.ban.flags = 0;
    item.effective = effective;
    item.fixture = fixture;
    add_pending(item);
}

void RULING_BODY::serve_sides(const FIXTURE& fixture, bool home, bool away)
{
    const DATABASE_TABLES& db = database_tables();
    const bool sides[2] = {home, away};
    const std::int32_t side_ids[2] = {fixture.home_id, fixture.away_id};
    const std::uint8_t levels[2] = {fixture.home_level, fixture.away_level};
    for (int side = 0; side < 2; ++side) {
        if (!sides[side]) continue;
        const CLUB* club = db.clubs.get(side_ids[side]);
        if (club == nullptr) continue;
        // A senior national side at a non-zero level has its bans served by one call for the whole
        // team. Youth national sides and level 0 go through the squad list like a club.
        if (is_national_team(club) && !is_national_youth_team(club) && levels[side] != 0) {
            discipline().serve_national_team_bans(side_ids[side]);
            continue;
        }
        for (int place = 0; place < 50; ++place) {
            const std::int32_t person = club->squad[place];
            // Places without a staff record are passed over, and so are trialists, whose cards
            // judges_line normally ignores too.
            if (db.staff.get(person) == nullptr || is_trial(person)) continue;
            discipline().serve_ban(person, static_cast<std::uint8_t>(index), true);
        }
    }
}

bool RULING_BODY::judges_line(const FIXTURE& fixture, const CARD_LINE& line) const
{
    const CLUB* home_club = database_tables().clubs.get(fixture.home_id);
    const bool national_home = home_club != nullptr && is_national_team(home_club);
    // Trial status rules a player out only when the home side is not a national team.
    if (!national_home && is_trial(line.person)) return false;
    const bool reserve = ruling_body_is_reserve_comp(fixture.comp_id);
    // Ordinary competitions count each line and plain friendlies none. A reserve competition
    // counts only a red card with fewer than two bookings and an offence code of 10 or more; 255
    // is excluded first because it means no code and would pass that test.
    if (!service<FRIENDLY_CALLS>().is_friendly(fixture.comp_id) && !reserve) return true;
    return reserve && line.red_card != 0 && line.yellow_cards < 2 &&
           ((line.first_code != 255 && line.first_code >= 10) || (line.second_code != 255 && line.second_code >= 10));
}

// Shared by both match formats. line_at fills the line for a side and row, and returns false for a
// row that must not be judged.
template <class LINE_AT>
void RULING_BODY::judge_sides(const FIXTURE& fixture, bool home, bool away, bool serve, int rows, LINE_AT line_at)
{
    // Serving comes before judging, so a ban earned in this match is not there yet to be served by
    // the same match.
    if (serve) serve_sides(fixture, home, away);
    const bool sides[2] = {home, away};
    for (int side = 0; side < 2; ++side) {
        if (!sides[side]) continue;
        for (int row = 0; row < rows; ++row) {
            CARD_LINE line;
            if (line_at(side, row, line) && judges_line(fixture, line)) process_cards(line, fixture);
        }
    }
}

void RULING_BODY::process_match(const FIXTURE& fixture, const MATCH_STATS_BLOCK& stats, bool home, bool away, bool serve)
{
    const DATABASE_TABLES& db = database_tables();
    judge_sides(fixture, home, away, serve, match_player_lines, [&](int side, int row, CARD_LINE& line) {
        const std::uint8_t* bytes = MATCH_STATS_VIEW(stats).line(side, row);
        line = read_card_line(bytes);
        // Either of the two leading ids being -1 marks the row as unusable.
        if (line.person == -1 || load_le<std::int32_t>(bytes + 4) == -1) return false;
        // Rows from 11 on are substitutes, and 255 means the player did not come on.
        if (row >= 11 && bytes[line_came_on] == 255) return false;
        if (line.person < 0 || line.person >= db.staff.size()) return false;
        // A result of 1 takes the line out of the ordinary card count.
        return discipline().check_gravest_offence(bytes, fixture, static_cast<std::uint8_t>(index)) != 1;
    });
}

void RULING_BODY::process_match(const FIXTURE& fixture, const PLAYED_MATCH& match, bool home, bool away, bool serve)
{
    const DATABASE_TABLES& db = database_tables();
    judge_sides(fixture, home, away, serve, played_match_lines, [&](int side, int row, CARD_LINE& line) {
        const PLAYED_MATCH_LINE& played = match.lines[side][row];
        if (played.person < 0 || played.person >= db.staff.size()) return false;
        if (row >= played_match_starters && played.minute_on == played_minute_none) return false;
        // A line that brings this ban is finished here and does not reach the card rule as well.
        if (discipline().ban_for_referee_assault(played, fixture)) return false;
        line.person = played.person;
        line.yellow_cards = played.yellow_cards;
        // Reduced to 0 or 1 because the card rules test for a red card with == 1.
        line.red_card = played.red_cards != 0 ? 1 : 0;
        line.first_code = played.offence_first;
        line.second_code = played.offence_second;
        line.last_flag = played.closing_flag;
        return true;
    });
}

void RULING_BODY::process_pending(const DATE& date)
{
    while (!pending_.empty()) {
        PENDING_BAN item = pending_.front();
        if (DATE(item.effective) > date) break;
        pending_.erase(pending_.begin());
        item.ban.start = item.effective;
        DISCIPLINE_RECORD* record = get_discipline_record(item.person, false);
        // The item is already off the queue, so a person without a record loses this pending ban.
        if (record == nullptr) continue;
        // Runs before record->ban is read, so the lookup below sees a ban that this call has
        // ended.
        discipline().serve_ban(item.person, static_cast<std::uint8_t>(index), false);
        BODY_BAN_RECORD* existing = record->ban >= 0 ? discipline().get_ban(record->ban) : nullptr;
        if (existing == nullptr) {
            item.ban.flags &= static_cast<std::uint8_t>(~ban_extended);
            item.marker = 1;
            discipline().add_ban(item.person, item.ban);
        } else {
            // A ban is already running, so the new one is merged into it instead of being added,
            // and the flag marks the item as an extension.
            item.ban.flags |= ban_extended;
            if (item.ban.matches != time_ban_matches) {
                if (existing->matches == time_ban_matches) {
                    existing->matches = item.ban.matches;
                } else {
                    // Never onto the time-ban mark.
                    const int sum = existing->matches + item.ban.matches;
                    // A ban of 3 matches extended by 2 becomes 5; the byte is held at
                    // longest_match_ban.
                    existing->matches = static_cast<std::uint8_t>(std::min<int>(sum, longest_match_ban));
                }
            } else {
                // -1 stands for no day count, so it is replaced, not added to: 14 more days must
                // give 14, not 13.
                if (existing->days == -1) {
                    existing->days = item.ban.days;
                } else {
                    existing->days = static_cast<std::int16_t>(std::min<int>(existing->days + item.ban.days, 32767));
                }
            }
            existing->flags |= ban_line_flag_clear;
        }
        // The news gets the item with its own length, not the merged total.
        discipline().add_ban_news(item.person, item.ban, &item.fixture);
    }
}

// The counterpart of link_person: it clears whichever entry holds the position. The person is
// wiped last because the calls need it, and the free record stays in place until compact_records.
void RULING_BODY::release_record(DISCIPLINE_RECORD& record)
{
    const auto body = static_cast<std::uint8_t>(index);
    if (discipline().suspended_entry_names(record.person, slot, body)) {
        discipline().set_suspended_value(record.person, slot, -1);
    } else {
        discipline().set_slot_value(record.person, slot, body, -1);
    }
    record.person = -1;
}

void RULING_BODY::new_season()
{
    const int year = discipline_today().year;
    for (DISCIPLINE_RECORD& record : records_) {
        if (record.person == -1) continue;
        const BODY_BAN_RECORD* ban = record.ban >= 0 ? discipline().get_ban(record.ban) : nullptr;
        // Only calendar years are compared: a ban begun in one year keeps its record through the
        // next year and loses it in the one after. A kept record starts the season with its counts
        // cleared and just the top two flag bits.
        if (record.ban >= 0 && ban != nullptr && year - DATE(ban->start).year < 2) {
            record.yellow_cards = 0;
            record.red_cards = 0;
            record.points = 0;
            record.flags &= 0xC0;
            continue;
        }
        // The ban goes while the record is still linked, so a detach_ban during the removal can
        // find it.
        if (record.ban >= 0) discipline().remove_ban(record.ban);
        release_record(record);
    }
    // Left until the loop is over, since it moves records and replaces the vector being walked.
    compact_records();
}

void RULING_BODY::compact_records()
{
    // The next place to fill. With a free record between two used ones, the third moves from
    // position 2 to 1 and its link is rewritten to 1.
    std::size_t live = 0;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (records_[i].person == -1) continue;
        if (i != live) {
            records_[live] = records_[i];
            link_person(records_[live].person, static_cast<std::int32_t>(live));
        }
        ++live;
    }
    records_.resize(live);
    capacity_ = static_cast<std::int32_t>(live) + record_growth;
    try {
        // A fresh vector gives back unused memory while keeping room for 100 more records. If it
        // cannot be allocated, the compacted records simply stay in the old one.
        std::vector<DISCIPLINE_RECORD> resized;
        resized.reserve(static_cast<std::size_t>(capacity_));
        resized.assign(records_.begin(), records_.end());
        records_.swap(resized);
    } catch (const std::bad_alloc&) {
        REPORT_ERROR();
    }
}

// A record holds one ban, so an older one is folded into the new ban and then removed. Attaching
// the same index again changes nothing, which keeps a ban from being added to itself.
void RULING_BODY::attach_ban(std::int32_t person, std::int16_t ban_index)
{
    DISCIPLINE_RECORD* record = get_discipline_record(person, true);
    if (record == nullptr) return;
    if (record->ban >= 0 && record->ban != ban_index) {
        const std::int16_t older_index = record->ban;
        const BODY_BAN_RECORD* older = discipline().get_ban(older_index);
        BODY_BAN_RECORD* newer = discipline().get_ban(ban_index);
        if (older != nullptr && newer != nullptr) {
            if (older->days > 0) {
                // A new ban without days holds -1 and is raised to 0 first, so 10 older days give
                // 10, not 9.
                newer->days = static_cast<std::int16_t>(std::min<int>(std::max<int>(newer->days, 0) + older->days, 32767));
            } else if (older->matches > 0 && older->matches != time_ban_matches && newer->matches != time_ban_matches) {
                newer->matches = static_cast<std::uint8_t>(std::min<int>(newer->matches + older->matches, longest_match_ban));
            }
        }
        discipline().remove_ban(older_index);
        record = get_discipline_record(person, true);  // removing the older ban may have detached it
        if (record == nullptr) return;
    }
    record->ban = ban_index;
}

void RULING_BODY::detach_ban(std::int32_t person)
{
    if (DISCIPLINE_RECORD* record = get_discipline_record(person, false)) record->ban = -1;
}

bool RULING_BODY::check_one_card_from_ban(std::int32_t person, std::uint8_t* matches, std::uint8_t* days, const CLUB_COMP* comp)
{
    // Looks without creating, so a mere question adds no record; with none the answer is false and
    // the outputs are untouched.
    const DISCIPLINE_RECORD* record = get_discipline_record(person, false);
    return record != nullptr && one_card_from_ban(*record, matches, days, comp);
}

void RULING_BODY::reset_card_counts(std::int32_t club)
{
    const DATABASE_TABLES& db = database_tables();
    for (DISCIPLINE_RECORD& record : records_) {
        if (record.person == -1) continue;
        // -1 clears the bookings on each used record. With a club given, a person without a staff
        // record is left alone. Points and red cards are kept in both cases.
        if (club != -1) {
            const STAFF* staff = db.staff.get(record.person);
            if (staff == nullptr || staff->club != club) continue;
        }
        record.yellow_cards = 0;
    }
}

void RULING_BODY::remove_pending_bans(std::int32_t person)
{
    std::erase_if(pending_, [person](const PENDING_BAN& item) { return item.person == person; });
}

// Tells whether the person is banned now or, with a fixture, for that match. The answer has three
// branches: a ban not yet begun, one measured in days and one measured in matches.
bool RULING_BODY::is_banned(std::int32_t person, bool world_wide_only, int look_ahead, const FIXTURE* fixture)
{
    const std::int32_t position = discipline().get_slot_value(person, slot, static_cast<std::uint8_t>(index));
    if (position == -1) return false;
    if (position < 0 || position >= count()) {
        REPORT_ERROR();
        return false;
    }
    // Called before the ban is looked up, so the answer rests on the state it leaves behind.
    discipline().serve_ban(person, static_cast<std::uint8_t>(index), false);
    const DISCIPLINE_RECORD& record = records_[static_cast<std::size_t>(position)];
    const BODY_BAN_RECORD* ban = record.ban >= 0 ? discipline().get_ban(record.ban) : nullptr;
    if (ban == nullptr) return false;
    if (world_wide_only && (ban->flags & ban_world_wide) == 0) return false;
    const DATE today = discipline_today();
    const DATE start = ban->start;
    // A ban that starts later can matter only for a fixture on or after its start day.
    if (today < start) {
        if (fixture == nullptr) return false;
        const DATE fixture_day = fixture_date(*fixture);
        if (fixture_day < start) return false;
        const STAFF* staff = database_tables().staff.get(person);
        // A person who belongs to the home side by club or by national side is taken as home,
        // anyone else as away. This picks whose fixtures are counted.
        const bool home_side = staff != nullptr && (staff->club == fixture->home_id || staff->national_side == fixture->home_id);
        const std::int32_t side = home_side ? fixture->home_id : fixture->away_id;
        const std::uint8_t level = (home_side ? fixture->home_level : fixture->away_level) != 0 ? 1 : 0;
        int unplayed = 0;
        if (fixture_manager != nullptr) {
            BLOB_LIST list;
            fixture_manager->get_fixtures(start.day, start.year, fixture_day.day, fixture_day.year, side, &list, -1, -2, level);
            const std::uint8_t body = comp_ruling_body(fixture->comp_id);
            for (BLOB_NODE* node = list.head; node != nullptr; node = node->next) {
                const FIXTURE listed = decode_fixture(static_cast<const std::uint8_t*>(node->item()));
                // Only unplayed matches under the same ruling body use up the ban, so fixtures of
                // other bodies in the period are skipped.
                if (listed.home_goals == unplayed_goals && comp_ruling_body(listed.comp_id) == body) ++unplayed;
            }
        }
        // A ban of 2 still covers the fixture at a count of 2 and has run out at 3.
        return static_cast<std::int8_t>(ban->matches) >= unplayed;
    }
    if (ban->days != -1) {
        if (fixture == nullptr) return true;
        // The start day is day 0, so a ban of 14 days covers days 0 to 13.
        return fixture_date(*fixture).days_since(start) < ban->days;
    }
    // With 1 of 2 matches served, looking 1 ahead gives 2 <= 2 and a ban; looking 2 ahead gives 3
    // and none.
    return ban->served + look_ahead <= ban->matches;
}

// Writes a four-byte record count, the records, a two-byte pending count and the pending bans, in
// the order load reads them. Both structures go out as raw memory, so changing their layout
// changes the saved format.
void RULING_BODY::save(std::vector<std::uint8_t>& out) const
{
    append_le(out, count());
    for (const DISCIPLINE_RECORD& record : records_) {
        std::uint8_t bytes[sizeof(DISCIPLINE_RECORD)];
        std::memcpy(bytes, &record, sizeof bytes);
        out.insert(out.end(), bytes, bytes + sizeof bytes);
    }
    append_le(out, static_cast<std::int16_t>(pending_.size()));
    for (const PENDING_BAN& item : pending_) {
        std::uint8_t bytes[sizeof(PENDING_BAN)];
        std::memcpy(bytes, &item, sizeof bytes);
        // The fixture has an encoded form of its own, which replaces the raw bytes at that place;
        // load decodes it from the same offset.
        encode_fixture(item.fixture, bytes + offsetof(PENDING_BAN, fixture));
        out.insert(out.end(), bytes, bytes + sizeof bytes);
    }
}

// Reads into local vectors and takes them over only after the last check, so a refusal leaves the
// body empty, not half filled. The links are not rebuilt here, so records must keep their saved
// positions.
bool RULING_BODY::load(const std::uint8_t* data, std::size_t size, std::size_t& pos)
{
    records_.clear();
    pending_.clear();
    capacity_ = 0;
    auto refuse = [&](const char* why) {
        REPORT_ERROR();
        debug_text("RULING_BODY::load: body %d: %s", index, why);
        records_.clear();
        pending_.clear();
        capacity_ = 0;
        return false;
    };
    // pos > size is tested first because the unsigned subtraction would otherwise wrap to a huge
    // remainder.
    if (data == nullptr || pos > size || size - pos < 4) return refuse("no record count");
    const auto record_count = load_le<std::int32_t>(data + pos);
    pos += 4;
    // Dividing the remaining bytes avoids a product that could overflow, and bounds the allocation
    // below by the data present.
    if (record_count < 0 || static_cast<std::size_t>(record_count) > (size - pos) / sizeof(DISCIPLINE_RECORD)) {
        return refuse("record count out of range");
    }
    const std::int32_t staff_count = database_tables().staff.size();
    std::vector<DISCIPLINE_RECORD> records(static_cast<std::size_t>(record_count));
    for (DISCIPLINE_RECORD& record : records) {
        std::memcpy(&record, data + pos, sizeof record);
        pos += sizeof record;
        const std::int32_t person = record.person;
        // -1 is accepted because a released record may be saved before compaction.
        if (person != -1 && (person < 0 || person >= staff_count)) return refuse("record person out of range");
    }
    if (size - pos < 2) return refuse("no pending count");
    const auto pending_count = load_le<std::int16_t>(data + pos);
    pos += 2;
    if (pending_count < 0 || static_cast<std::size_t>(pending_count) > (size - pos) / sizeof(PENDING_BAN)) {
        return refuse("pending count out of range");
    }
    const DATABASE_TABLES& db = database_tables();
    std::vector<PENDING_BAN> pending(static_cast<std::size_t>(pending_count));
    for (PENDING_BAN& item : pending) {
        std::memcpy(&item, data + pos, sizeof item);
        item.fixture = decode_fixture(data + pos + offsetof(PENDING_BAN, fixture));
        pos += sizeof item;
        const std::int32_t person = item.person;
        // A pending ban has no free state, so here -1 is refused as well.
        if (person < 0 || person >= staff_count) return refuse("pending ban person out of range");
        const FIXTURE& fixture = item.fixture;
        const std::int32_t comp_id = fixture.comp_id, home_id = fixture.home_id, away_id = fixture.away_id;
        const std::int32_t stadium_id = fixture.stadium_id;
        // The competition and both clubs must exist; a stadium of -1 means none is set and is
        // accepted.
        if (db.comps.get(comp_id) == nullptr || db.clubs.get(home_id) == nullptr || db.clubs.get(away_id) == nullptr ||
            (stadium_id != -1 && db.stadiums.get(stadium_id) == nullptr)) {
            return refuse("pending ban fixture out of range");
        }
    }
    records_ = std::move(records);
    // No spare room is claimed, so the next new record reserves memory first.
    capacity_ = count();
    pending_ = std::move(pending);
    return true;
}
