// What changes bans: the day's pending items, season ends, played matches, the referee-assault ban, national
// matches serving world bans, loans, transfers and persons taken out of the game.
#include <algorithm>
#include <cstring>

#include "base/report.h"
#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/finance/discipline.h"
#include "code/services/calendar_calls.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/played_match.h"
#include "code/services/ruling_bodies.h"
#include "code/services/service_slot.h"

namespace {

// Applies game events to the discipline slots of persons and to their bans. A slot names a ruling
// body, and the ban held there is looked up through that body's get_ban_index. A loan moves slots
// into the shared suspended_ list and counts them in the person's suspended_count, and restoring
// puts them back, while end_slot closes a slot for good. List and count must change together,
// because the restore and delete loops stop once the count is used up.
DATABASE_TABLES& db() { return database_tables(); }
const RULING_BODY_CALLS& bodies() { return service<RULING_BODY_CALLS>(); }

}  // namespace

void DISCIPLINE::process_pending(DATE today)
{
    for (int i = 0; i < ruling_body_count; ++i)
        if (body_exists(i)) bodies().process_pending(i, today.day, today.year);
}

void DISCIPLINE::new_season(std::int32_t comp)
{
    const int body = bodies().get_comp_body(comp);
    // The check must come before the cast, since a body of -1 would turn into 255 as an unsigned
    // byte.
    if (body_exists(body)) service<RULING_BODY_SERVICES>().new_season(static_cast<std::uint8_t>(body));
}

void DISCIPLINE::process_match(const FIXTURE& fixture, const PLAYED_MATCH& match)
{
    if (fixture.comp_id >= 0) {
        const int body = bodies().get_comp_body(fixture.comp_id);
        if (body_exists(body)) {
            // The competition's own body takes both sides in one call, and the return keeps the
            // match from being processed again below.
            bodies().process_match(body, fixture, match, true, true, true);
            return;
        }
    }
    if (!service<FRIENDLY_CALLS>().is_friendly(fixture.comp_id) && !service<COMP_KIND_CALLS>().is_reserve_comp(fixture.comp_id)) return;
    // Each side goes before its own league's body, which serves nothing in such matches.
    for (int side = 0; side < 2; ++side) {
        const CLUB* club = db().clubs.get(side == 0 ? fixture.home_id : fixture.away_id);
        // A missing club gives -1 and its side is skipped. Two clubs under the same body lead to
        // two calls, each with one side's flag set.
        const int body = club ? bodies().get_comp_body(club->division) : -1;
        if (body_exists(body)) bodies().process_match(body, fixture, match, side == 0, side == 1, false);
    }
}

// True means the offence was dealt with, even if add_ban stored nothing; only the news depends on
// the stored ban. Bans held through the person's slots are removed first, so the new one takes
// their place.
bool DISCIPLINE::ban_for_referee_assault(const PLAYED_MATCH_LINE& line, const FIXTURE* fixture)
{
    if (line.offence_first != 12 && line.offence_second != 12) return false;
    const std::int32_t person = line.person;
    const STAFF* staff = db().staff.get(person);
    if (!staff || !get_person(person)) return false;
    for (int slot = 0; slot < discipline_slot_count; ++slot) {
        const int body = get_person(person)->slots[slot].body;
        if (body < 0) continue;
        const std::int16_t held = bodies().get_ban_index(body, person);
        if (held >= 0) remove_ban(person, held);
    }
    const DATE today = game_state().today;
    BAN_RECORD ban{};
    ban.matches = ban_time_mark;
    ban.served = 0;
    ban.days = 90;
    ban.start = today;
    // Filling with 0xFF sets each signed byte to -1, which means no body; body 0 is then the only
    // one named.
    std::memset(ban.bodies, 0xFF, sizeof ban.bodies);
    ban.bodies[3] = 0;
    ban.reason = 3;
    ban.reason_count = 0;
    ban.flags = static_cast<std::uint8_t>(ban_flag_global | (line.closing_flag == 0 ? ban_flag_open : 0));
    // The ban doubles when the club's season ends soon: with 79 days left it is 180 days, with 80
    // it stays 90. It also stays 90 without a club or a known season end.
    DATE season_end;
    if (const CLUB* club = db().clubs.get(staff->club);
        club && service<LEAGUE_SERVICES>().get_club_season_end(*club, &season_end) && season_end.days_since(today) < 80)
        ban.days = 180;
    bodies().create_record(0, person);
    if (const BAN_RECORD* stored = add_ban(person, ban)) add_ban_news(staff, stored, fixture);
    return true;
}

void DISCIPLINE::serve_world_bans(const CLUB* side)
{
    if (!side) return;
    const WORLD_BAN_ENTRY key{-1, side->nation};
    const auto less = [](const WORLD_BAN_ENTRY& a, const WORLD_BAN_ENTRY& b) { return compare_world_ban_entries(a, b) < 0; };
    // The binary search needs world_bans_ kept sorted by compare_world_ban_entries.
    const auto range = std::equal_range(world_bans_.begin(), world_bans_.end(), key, less);
    // The ids are copied out first, so no iterator into world_bans_ is held while serve_ban runs.
    std::vector<std::int32_t> persons;
    for (auto it = range.first; it != range.second; ++it) persons.push_back(+it->person);
    for (const std::int32_t person : persons) serve_ban(person, 0, true);
}

// The loan contract must already exist when this is called. Only slots whose body does not cover
// the loan club are set aside; the bans themselves are not removed.
void DISCIPLINE::suspend_bans_on_transfer(const STAFF* player, const CLUB* loan_club)
{
    if (!player || !service<CONTRACT_MANAGER_SERVICES>().has_loan_contract(*player)) {
        REPORT_ERROR();
        return;
    }
    PERSON_DISCIPLINE* record = get_person(player->id);
    if (!record) return;
    if (!loan_club) loan_club = db().clubs.get(player->club);
    for (int slot = 0; slot < 3; ++slot) {
        const DISCIPLINE_SLOT value = record->slots[slot];
        if (value.body < 0 || body_covers_club(value.body, loan_club)) continue;
        // The slot number is stored too, so that the restore can put the value back where it came
        // from.
        suspended_.push_back(SUSPENDED_SLOT{player->id, static_cast<std::int8_t>(slot), value});
        record->slots[slot].body = -1;
        record->slots[slot].record = -1;
        if (record->suspended_count < 255) ++record->suspended_count;
    }
}

// The person must exist, as the record is not checked for null. An empty slot is left alone, so
// callers may pass every slot. The body is kept in a local because the slot is wiped before
// release_record needs it.
void DISCIPLINE::end_slot(std::int32_t person, int slot)
{
    PERSON_DISCIPLINE* record = get_person(person);
    const int body = record->slots[slot].body;
    if (body < 0) return;
    const std::int16_t held = bodies().get_ban_index(body, person);
    if (held >= 0) remove_ban(person, held);
    record = get_person(person);
    record->slots[slot].body = -1;
    record->slots[slot].record = -1;
    bodies().release_record(body, person);
}

void DISCIPLINE::restore_suspended_bans(const STAFF* player)
{
    if (!player) return;
    PERSON_DISCIPLINE* record = get_person(player->id);
    if (!record) return;
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(*player);
    const CLUB* club = contract ? db().clubs.get(contract->club) : nullptr;
    bool restored[discipline_slot_count] = {};
    // The index moves on only past entries that are not taken: after an erase at 2, the next entry
    // lies at 2 itself.
    for (std::size_t i = 0; i < suspended_.size() && record->suspended_count > 0;) {
        const SUSPENDED_SLOT entry = suspended_[i];
        if (entry.person != player->id || entry.slot < 0 || entry.slot > 2) {
            ++i;
            continue;
        }
        // A body met while on loan gives way to the body set aside.
        if (record->slots[entry.slot].body >= 0) end_slot(player->id, entry.slot);
        record->slots[entry.slot] = entry.value;
        restored[entry.slot] = true;
        suspended_.erase(suspended_.begin() + static_cast<std::ptrdiff_t>(i));
        --record->suspended_count;
    }
    // Slots just restored are exempt; the others end if their body does not cover the contract's
    // club.
    for (int slot = 0; slot < 3; ++slot) {
        if (restored[slot]) continue;
        const int body = record->slots[slot].body;
        if (body >= 0 && !body_covers_club(body, club)) end_slot(player->id, slot);
    }
}

void DISCIPLINE::drop_bans_on_transfer(const STAFF* player, const CLUB* new_club)
{
    if (!player) return;
    PERSON_DISCIPLINE* record = get_person(player->id);
    if (!record) return;
    for (int slot = 0; slot < discipline_slot_count; ++slot) {
        const int body = record->slots[slot].body;
        if (body < 0 || body_covers_club(body, new_club)) continue;
        // Slots still set aside at this point are reported, but the slot is ended all the same.
        if (record->suspended_count != 0) REPORT_ERROR();
        end_slot(player->id, slot);
    }
}

void DISCIPLINE::delete_suspended_bans(const STAFF* player)
{
    if (!player) return;
    PERSON_DISCIPLINE* record = get_person(player->id);
    if (!record) return;
    std::erase_if(suspended_, [&](const SUSPENDED_SLOT& entry) {
        if (entry.person != player->id || record->suspended_count < 1) return false;
        --record->suspended_count;
        return true;
    });
}

void DISCIPLINE::clear_person(std::int32_t person)
{
    const STAFF* staff = db().staff.get(person);
    if (!staff || !get_person(person)) return;
    if (db().players.get(staff->player)) delete_ban_history(staff);
    else get_person(person)->history_last = -1;
    // The slots and the set-aside entries must go before the record is reset, because a fresh
    // record would no longer hold the bodies and the count that these calls work from.
    for (int slot = 0; slot < discipline_slot_count; ++slot) end_slot(person, slot);
    delete_suspended_bans(staff);
    *get_person(person) = fresh_person();
}
