// The one-line description of a person's ban under a body, or the warning that one more booking brings one.
#include <cstdio>
#include <cstring>
#include <string>

#include "base/grammar.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/ruling_body/ruling_body.h"
#include "code/database/records/database_tables.h"
#include "code/services/service_slot.h"

namespace {

// Passed once for each {} in a text below, ahead of the values for its % fields: a text with three
// {} takes three of these and then its values. When a {} is added or dropped, the argument list
// has to change with it.
constexpr int unknown = GRAMMAR_UNKNOWN;

// A time ban's length in days.
std::string duration_text(int days)
{
    char text[64];
    // The clamp matters because the caller subtracts the days already gone: a 10-day ban looked at
    // 12 days after its start gives -2 and reads as 0 days.
    format_message(text, "<%d - Number(e.g.3)> days", std::max(days, 0));
    return text;
}

}  // namespace

// Returns true only after a line has been written to `out`. A ban on the record is described by
// scope, length and reason; without one, the method asks whether the next yellow card would bring
// a ban and words that as a warning. False means that this body has nothing to show, or that the
// buffer was refused.
bool RULING_BODY::get_ban_text(std::int32_t person, char* out, std::size_t length)
{
    if (out == nullptr || length < 100) {
        REPORT_ERROR();
        debug_text("RULING_BODY::get_ban_text: %zu bytes given", length);
        return false;
    }
    const DISCIPLINE_CALLS& discipline = service<DISCIPLINE_CALLS>();
    if (discipline.get_slot_value(person, slot, static_cast<std::uint8_t>(index)) == -1) return false;
    // Comes before the record is fetched, so the text is built from whatever state this call
    // leaves.
    discipline.serve_ban(person, static_cast<std::uint8_t>(index), false);
    const DISCIPLINE_RECORD* record = get_discipline_record(person, false);
    if (record == nullptr) return false;
    char scope[100];
    // A negative index stands for no ban, and a lookup that finds nothing ends the same way: both
    // go to the warning branch.
    const BODY_BAN_RECORD* ban = record->ban >= 0 ? discipline.get_ban(record->ban) : nullptr;
    if (ban == nullptr) {
        const STAFF* staff = database_tables().staff.get(person);
        const CLUB* club = staff != nullptr ? database_tables().clubs.get(staff->club) : nullptr;
        const CLUB_COMP* division = club != nullptr ? database_tables().comps.get(club->division) : nullptr;
        // The match count also picks the wording: 3 is shown as a 3 match ban, while 128 or more,
        // such as 255, switches to the day count.
        std::uint8_t matches = 1;
        std::uint8_t days = 255;
        if (!one_card_from_ban(*record, &matches, &days, division)) return false;
        if (!get_name(scope, sizeof scope, 4)) scope[0] = 0;
        if (matches == 1) {
            format_message(out, length, "One yellow card away from {}<%s - Scope(e.g.European)>{} 1 match ban", unknown,
                           unknown, scope);
        } else if (matches < 128) {
            format_message(out, length, "One yellow card away from {}<%s - Scope(e.g.European)>{} <%d - Number(e.g.3)>{} match ban",
                           unknown, unknown, unknown, scope, int{matches});
        } else {
            format_message(out, length, "One yellow card away from {}<%s - Scope(e.g.European)>{} <%d - Number(e.g.3)>{} day ban",
                           unknown, unknown, unknown, scope, int{days});
        }
        return true;
    }
    // The first occupied slot decides who describes the ban, so it is not listed twice. If slots 0
    // and 1 hold bodies 2 and 5, body 2 breaks out and goes on, while body 5 meets the 2 first and
    // returns false.
    for (int s = 0; s < discipline_slots; ++s) {
        const std::uint8_t body = ban->bodies[s];
        if (body == static_cast<std::uint8_t>(index)) break;
        if (body != no_body) return false;  // a body of a lower slot describes it
    }
    // Only body 0 may call a ban global; another body describing a world-wide ban still uses its
    // own name.
    const bool world = (ban->flags & ban_world_wide) != 0 && index == 0;
    if (world) {
        format_message(scope, "global");
    } else if (!get_name(scope, sizeof scope, 4)) {
        scope[0] = 0;
    }
    const std::string reason = discipline.get_reason_text(*ban, 30);
    const DATE today = discipline_today();
    const DATE start = ban->start;
    // The byte is read as signed: 3 is a match ban, while 0 or 255 (-1) marks a ban measured in
    // days.
    const bool time_ban = static_cast<std::int8_t>(ban->matches) <= 0;
    const int left = ban->matches - ban->served;
    // Elapsed days are held at 0 or more, so a ban still to come shows its full length. For 30
    // days, a start 10 days ago leaves 20, and a start 5 days ahead still gives 30.
    const std::string duration = time_ban ? duration_text(ban->days - std::max(0, today.days_since(start))) : std::string{};
    // A ban starting today counts as running and gets the wording without a date.
    if (start > today) {
        char date[32];
        start.format_short_numeric(date, sizeof date, 255);
        if (time_ban) {
            format_message(out, length,
                           "<%s - Time length(e.g.5 months)>{} {}<%s - Scope(e.g.World)>{} ban starting on <%s - Date(e.g.13/12/1998)>  (<%s - Reason string(e.g.Misconduct)>)",
                           unknown, unknown, unknown, duration.c_str(), scope, date, reason.c_str());
        } else if (left == 1) {
            format_message(out, length,
                           "1 match {}<%s - Scope(e.g.European)>{} ban starting on {}<%s - Date(e.g.13/12/1998)> (<%s - Reason string(e.g.Misconduct)>)",
                           unknown, unknown, unknown, scope, date, reason.c_str());
        } else {
            format_message(out, length,
                           "<%d - Number(e.g.3)> match {}<%s - Scope(e.g.European)>{} ban starting on {}<%s - Date(e.g.13/12/1998)> (<%s - Reason string(e.g.Misconduct)>)",
                           unknown, unknown, unknown, left, scope, date, reason.c_str());
        }
        return true;
    }
    if (time_ban) {
        format_message(out, length, "<%s - Time length(e.g.5 months)>{} {}<%s - Scope(e.g.World)>{} ban  (<%s - Reason string(e.g.Misconduct)>)",
                       unknown, unknown, unknown, duration.c_str(), scope, reason.c_str());
    } else if (left == 1) {
        format_message(out, length, "1 match {}<%s - Scope(e.g.European)>{} ban  (<%s - Reason string(e.g.Misconduct)>)", unknown,
                       unknown, scope, reason.c_str());
    } else {
        format_message(out, length, "<%d - Number(e.g.3)> match {}<%s - Scope(e.g.European)>{} ban  (<%s - Reason string(e.g.Misconduct)>)",
                       unknown, unknown, left, scope, reason.c_str());
    }
    return true;
}
