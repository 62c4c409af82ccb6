/*
 * Forwards the ruling bodies' calls to the discipline manager and holds no state of its own. On
 * the way in, a body index of 255 becomes -1 and a BODY_BAN_RECORD becomes a BAN_RECORD by a plain
 * byte copy. On the way out, get_ban hands back the manager's own record under the bodies' type.
 * Bans travel as 16-bit indexes and people as ids, which are looked up here where the manager
 * wants a record.
 */
#include "code/finance/discipline_link.h"

#include <cstring>
#include <vector>

#include "code/comp/ruling_body/ruling_body_table.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/finance/discipline.h"
#include "code/matchday/played_match_block.h"
#include "code/services/played_match.h"

// The bodies' ban record and the manager's are one 20-byte layout under two names.
static_assert(sizeof(BODY_BAN_RECORD) == sizeof(BAN_RECORD));
// to_manager copies raw bytes and get_ban reinterprets a pointer, so a field moved in one struct
// alone must stop the build here instead of mixing up values at run time.
static_assert(offsetof(BODY_BAN_RECORD, start) == offsetof(BAN_RECORD, start));
static_assert(offsetof(BODY_BAN_RECORD, bodies) == offsetof(BAN_RECORD, bodies));
static_assert(offsetof(BODY_BAN_RECORD, reason) == offsetof(BAN_RECORD, reason));
static_assert(offsetof(BODY_BAN_RECORD, card_count) == offsetof(BAN_RECORD, reason_count));
static_assert(offsetof(BODY_BAN_RECORD, flags) == offsetof(BAN_RECORD, flags));

namespace {

BAN_RECORD to_manager(const BODY_BAN_RECORD& ban)
{
    BAN_RECORD out;
    std::memcpy(&out, &ban, sizeof out);
    return out;
}

// A person's slot names a body by a signed index; the bodies' 255 is the manager's -1.
int body_of(std::uint8_t body) { return body == no_body ? -1 : body; }

}  // namespace

std::int32_t DISCIPLINE_LINK::get_slot_value(std::int32_t person, int slot, std::uint8_t body) const
{
    return get_discipline().get_slot_value(person, slot, body_of(body));
}

void DISCIPLINE_LINK::set_slot_value(std::int32_t person, int slot, std::uint8_t body, std::int32_t value) const
{
    DISCIPLINE& discipline = get_discipline();
    // A value of -1 is a release; anything else is stored together with the body that owns it.
    if (value != -1) {
        discipline.set_slot_value(person, slot, body_of(body), value);
        return;
    }
    // A released slot is empty again, unless another body holds it by now.
    const PERSON_DISCIPLINE* record = discipline.get_person(person);
    // The range test comes before the slots are indexed, and the body test keeps a late release
    // from wiping a slot that a different body has since taken.
    if (record && slot >= 0 && slot < discipline_slot_count && record->slots[slot].body == body_of(body))
        discipline.set_slot_value(person, slot, -1, -1);
}

bool DISCIPLINE_LINK::suspended_entry_names(std::int32_t person, int slot, std::uint8_t body) const
{
    const SUSPENDED_SLOT* entry = get_discipline().find_suspended_ban(person, slot);
    return entry && entry->value.body == body_of(body);
}

void DISCIPLINE_LINK::set_suspended_value(std::int32_t person, int slot, std::int32_t value) const
{
    // Nothing happens when the person has no suspended entry for the slot. The body is not
    // compared here; suspended_entry_names answers that question.
    if (SUSPENDED_SLOT* entry = get_discipline().find_suspended_ban(person, slot)) entry->value.record = value;
}

std::int16_t DISCIPLINE_LINK::add_ban(std::int32_t person, const BODY_BAN_RECORD& ban) const
{
    BAN_RECORD incoming = to_manager(ban);
    DISCIPLINE& discipline = get_discipline();
    // The manager works on the local copy, so the caller's record stays as it was; the caller gets
    // the index of the record the manager returned.
    return discipline.index_of(discipline.add_ban(person, incoming));
}

void DISCIPLINE_LINK::remove_ban(std::int16_t ban) const
{
    // The bodies name a ban by its index alone; its person is the one whose record at one of its bodies holds it.
    DISCIPLINE& discipline = get_discipline();
    const BAN_RECORD* record = discipline.get_ban(ban);
    if (!record || record->is_free()) return;
    std::int32_t person = -1;
    // Empty body slots hold -1 and are skipped, and the search ends at the first body that knows a
    // holder. If none does, person stays -1 and the manager is still asked to remove the ban.
    for (int slot = 0; slot < discipline_slot_count && person < 0; ++slot) {
        const int body = record->bodies[slot];
        if (body >= 0) person = get_ruling_body_table().find_ban_holder(body, ban);
    }
    discipline.remove_ban(person, ban);
}

BODY_BAN_RECORD* DISCIPLINE_LINK::get_ban(std::int16_t ban) const
{
    // This is no copy: a write through the returned pointer changes the manager's record.
    return reinterpret_cast<BODY_BAN_RECORD*>(get_discipline().get_ban(ban));
}

void DISCIPLINE_LINK::serve_ban(std::int32_t person, std::uint8_t body, bool match) const
{
    get_discipline().serve_ban(person, body_of(body), match);
}

void DISCIPLINE_LINK::add_ban_news(std::int32_t person, const BODY_BAN_RECORD& ban, const FIXTURE* fixture) const
{
    const BAN_RECORD copy = to_manager(ban);
    get_discipline().add_ban_news(database_tables().staff.get(person), &copy, fixture);
}

int DISCIPLINE_LINK::check_gravest_offence(const std::uint8_t* line, const FIXTURE& fixture, std::uint8_t) const
{
    if (!line) return 0;
    return get_discipline().ban_for_referee_assault(played_line_from_bytes(line), &fixture) ? 1 : 0;
}

std::string DISCIPLINE_LINK::get_reason_text(const BODY_BAN_RECORD& ban, std::size_t length) const
{
    if (length == 0) return {};
    // The manager refuses buffers under 15 bytes, so a length of 14 is the smallest that yields a
    // reason. Below that the zeroed buffer comes back as an empty string.
    std::vector<char> text(length + 1, '\0');
    const BAN_RECORD copy = to_manager(ban);
    get_discipline().get_reason_text(&copy, text.data(), static_cast<int>(text.size()));
    return text.data();
}

void DISCIPLINE_LINK::serve_national_team_bans(std::int32_t side) const
{
    get_discipline().serve_world_bans(database_tables().clubs.get(side));
}

RULING_BODY* DISCIPLINE_LINK::get_ruling_body(int index) const { return game_ruling_body(index); }

bool DISCIPLINE_LINK::ban_for_referee_assault(const PLAYED_MATCH_LINE& line, const FIXTURE& fixture) const
{
    return get_discipline().ban_for_referee_assault(line, &fixture);
}
