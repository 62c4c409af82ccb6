// Work permits: who needs one for a move, whether it would be granted, the records of the holders and their
// weekly review.
#include <algorithm>
#include <bit>
#include <map>
#include <vector>

#include "base/random.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/names/nationality.h"
#include "code/database/people_order.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/transfer/transfer_manager.h"

namespace {

// The region of the nations that ask for permits.
constexpr int permit_region = 14;
constexpr int history_span = 16;

bool applies_permits(const NATION* nation) { return nation && nation->region == permit_region; }

bool by_person(const WORK_PERMIT& a, const WORK_PERMIT& b)
{
    // As an unsigned number -1 becomes 4294967295 and sorts behind each valid id; the binary
    // search in get_work_permit and the trimming in review_work_permits both depend on this order.
    const std::uint32_t x = static_cast<std::uint32_t>(std::int32_t{a.person});
    const std::uint32_t y = static_cast<std::uint32_t>(std::int32_t{b.person});
    return x < y;  // -1 records last
}

int world_reputation(const STAFF& person)
{
    const DATABASE_TABLES& t = database_tables();
    if (const PLAYER* player = t.players.get(person.player)) return player->world_reputation;
    if (const NON_PLAYER* staff = t.non_players.get(person.non_player)) return staff->world_reputation;
    return 0;
}

}  // namespace

int TRANSFER_MANAGER::needs_work_permit(const STAFF* person, const CLUB* club, int ignore_held) const
{
    const NATION* nation = club ? database_tables().nations.get(club->nation) : nullptr;
    if (!nation) return 0;
    if (!person) {
        REPORT_ERROR();
        return 0;
    }
    if (!applies_permits(nation) || has_eu_status_for_nation(person, nullptr)) return 0;
    if (ignore_held) return 1;
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(*person);
    const std::size_t id = static_cast<std::size_t>(person->id);
    const bool held = id < staff_info_.size() && (staff_info_[id].flags & staff_work_permit) != 0;
    // A held permit counts only alongside a fixed-term contract; a flagged holder with no
    // contract, or one of another type, still gets 1.
    return contract && contract->get_type() == contract_fixed_term && held ? 0 : 1;
}

void TRANSFER_MANAGER::update_caps_history(std::int32_t person, int international_count)
{
    if (person < 0 || static_cast<std::size_t>(person) >= staff_info_.size()) return;
    STAFF_TRANSFER_INFO& info = staff_info_[static_cast<std::size_t>(person)];
    // The history moves on by the rise in the count, leaving zeros for skipped periods and setting
    // bit 0. With a figure of 10, a count of 13 and history 5 (binary 101), the shift is 3 and the
    // result 41 (binary 101001).
    const int since = international_count - info.history_figure;
    if (since > 0) {
        // At most the whole history moves on: a longer shift is the same empty history.
        const int shift = std::min(since, history_span);
        const std::uint32_t history = static_cast<std::uint16_t>(info.appearance_history);
        info.appearance_history = static_cast<std::int16_t>(static_cast<std::uint16_t>(((history << shift) | 1u) & 0xFFFFu));
    }
    info.history_figure = static_cast<std::int16_t>(international_count);
}

// Tries the grounds in turn until one decides: the permit's playing record, reputation, wage,
// youth with high potential, then caps. This is no pure query, since the caps ground updates the
// stored history.
int TRANSFER_MANAGER::would_grant_work_permit(const STAFF& person, const NATION*, const STAFF_CONTRACT* offer, WORK_PERMIT* permit,
                                              int lenient)
{
    const DATABASE_TABLES& t = database_tables();
    const STAFF_CONTRACT* current = service<CONTRACT_MANAGER_SERVICES>().get_contract(person);
    const STAFF_CONTRACT* fixed = current && current->get_type() == contract_fixed_term ? current : nullptr;
    const STAFF_CONTRACT* other = current && !fixed ? current : nullptr;
    if (!permit) permit = get_work_permit(person.id);
    if (permit) {
        const int played = permit->played;
        const int missed = permit->missed;
        // A fresh record passes, as fewer than 4 missed is enough. From 4 missed on he needs more
        // than three times as many played: 13 against 4 passes, 12 against 4 does not.
        const bool appearances = played > 3 * missed || missed < 4;
        if (!offer) return appearances ? 1 : 0;
        // A longer deal, or a change of club from a contract that is not fixed-term, needs a good
        // playing record or falls through to the tests below. A fixed-term contract that is not
        // being lengthened passes whatever the record.
        const bool longer = fixed && DATE(offer->end_date).is_after(DATE(fixed->end_date));
        const bool elsewhere = other && offer->club != other->club;
        if (longer || elsewhere) {
            if (appearances) return 1;
        } else if (fixed) {
            return 1;
        }
    }
    const PLAYER* player = t.players.get(person.player);
    // For a non-player this is final; the wage, age and caps grounds are not reached.
    if (!player && t.non_players.get(person.non_player)) return world_reputation(person) > 160 ? 1 : 0;
    const int reputation = world_reputation(person);
    if (lenient ? random_number(1000) + 8000 < reputation : reputation > 8500) return 1;
    if (offer && offer->wage > 34999) return 1;
    const int age = get_age_at_date(&person, game_state().today);
    if (player && age < 24 && player->potential_ability > 190) return 1;
    const int caps = person.international_caps;
    if (caps < 5) return 0;
    const NATION* home = t.nations.get(person.nation);
    if (caps > 20 && home && home->reputation > 3000 && age < 32) return 1;
    update_caps_history(person.id, service<INTERNATIONAL_COUNT_CALLS>().international_count(person.nation));
    const std::uint32_t history = static_cast<std::uint16_t>(staff_info_[static_cast<std::size_t>(person.id)].appearance_history);
    const int span = history_span;
    // When not lenient, the two tests below agree: 11 periods played give 1100 / 16 = 68 and fail
    // both, 12 give 75 and pass both.
    const int played = std::popcount(history & ((1u << span) - 1u));
    if (lenient) {
        if (played > 11 + random_number(3) - random_number(3)) return 1;
        return played * 100 / span > 70 + random_number(10) - random_number(10) ? 1 : 0;
    }
    if (played > 11) return 1;
    return played * 100 / span > 70 ? 1 : 0;
}

// With sort 0 the list may be left out of order, so the caller must sort it before get_work_permit
// is used again.
void TRANSFER_MANAGER::add_work_permit(std::int32_t person, std::int32_t nation, int year, int sort)
{
    if (person < 0 || static_cast<std::size_t>(person) >= staff_info_.size()) return;
    work_permits_.push_back(WORK_PERMIT{person, 0, 0, static_cast<std::int16_t>(year), nation});
    staff_info_[static_cast<std::size_t>(person)].flags |= staff_work_permit;
    if (sort) std::sort(work_permits_.begin(), work_permits_.end(), by_person);
}

// The pointer leads into the vector and holds only until a record is added, removed or sorted. A
// clear flag gives null without a search, so flag and record must change together.
WORK_PERMIT* TRANSFER_MANAGER::get_work_permit(std::int32_t person)
{
    if (person < 0 || static_cast<std::size_t>(person) >= staff_info_.size()) return nullptr;
    if ((staff_info_[static_cast<std::size_t>(person)].flags & staff_work_permit) == 0) return nullptr;
    const WORK_PERMIT key{person, 0, 0, 0, 0};
    const auto at = std::lower_bound(work_permits_.begin(), work_permits_.end(), key, by_person);
    return at != work_permits_.end() && at->person == person ? &*at : nullptr;
}

void TRANSFER_MANAGER::update_work_permit(const STAFF& person, const CLUB* club)
{
    const int year = game_state().today.year;
    const DATABASE_TABLES& t = database_tables();
    // The 1 leaves a held permit out of the question; otherwise a holder could seem to need none
    // and lose his record below.
    if (club && needs_work_permit(&person, club, 1)) {
        if (WORK_PERMIT* permit = get_work_permit(person.id)) {
            const NATION* old_nation = t.nations.get(permit->nation);
            const NATION* new_nation = t.nations.get(club->nation);
            if (!old_nation || !new_nation) REPORT_ERROR();
            permit->played = 0;
            permit->missed = 0;
            // The year is kept while both nations ask for permits, so the time served runs on
            // across the move: a permit from 2001 carried over in 2003 still counts from 2001 in
            // review_work_permits.
            if (permit->nation != club->nation && (!applies_permits(old_nation) || !applies_permits(new_nation)))
                permit->year = static_cast<std::int16_t>(year);
            permit->nation = club->nation;
            return;
        }
        add_work_permit(person.id, club->nation, year, 1);
        return;
    }
    if (WORK_PERMIT* permit = get_work_permit(person.id)) {
        // The last record fills the gap before the list is shortened, which can break the order,
        // so a sort has to follow.
        staff_info_[static_cast<std::size_t>(person.id)].flags &= static_cast<std::uint8_t>(~staff_work_permit);
        *permit = work_permits_.back();
        work_permits_.pop_back();
        std::sort(work_permits_.begin(), work_permits_.end(), by_person);
    }
}

void TRANSFER_MANAGER::review_work_permits()
{
    DATABASE_TABLES& t = database_tables();
    const int year = game_state().today.year;
    bool marked = false;
    for (WORK_PERMIT& permit : work_permits_) {
        const std::int32_t person = permit.person;
        if (person < 0 || static_cast<std::size_t>(person) >= staff_info_.size()) continue;
        STAFF_TRANSFER_INFO& info = staff_info_[static_cast<std::size_t>(person)];
        // A holder whose flag was lost gets it back; his other staff bits stay.
        info.flags |= staff_work_permit;
        STAFF& holder = t.staff[person];
        // A permit from 2000 stays through 2004 and goes in 2005, when its nation becomes his
        // second nation. A holder without a player record loses his permit whatever its age.
        const bool long_held = year - permit.year > 4;
        if (long_held) holder.second_nation = permit.nation;
        if (long_held || !t.players.get(holder.player)) {
            // Marking instead of erasing keeps the loop's iteration valid; the sort then gathers
            // the marked records at the end, where they can be popped.
            permit.person = -1;
            info.flags &= static_cast<std::uint8_t>(~staff_work_permit);
            marked = true;
        }
    }
    if (!marked) return;
    std::sort(work_permits_.begin(), work_permits_.end(), by_person);
    while (!work_permits_.empty() && work_permits_.back().person == -1) work_permits_.pop_back();
}

void TRANSFER_MANAGER::initialise_work_permits()
{
    DATABASE_TABLES& t = database_tables();
    for (const STAFF& person : t.staff.counted()) {
        STAFF_TRANSFER_INFO& info = staff_info_[static_cast<std::size_t>(person.id)];
        // 0x3FFF sets 14 bits and 0x1FFF sets 13, so both groups start above the 11 periods that
        // would_grant_work_permit compares with.
        if (person.international_caps > 13) info.appearance_history = 0x3FFF;
        else if (person.international_caps >= 6) info.appearance_history = 0x1FFF;
    }
    const int year = game_state().today.year;
    std::vector<STAFF*> holders;
    std::map<std::int32_t, std::vector<const STAFF_HISTORY*>> careers;
    for (STAFF& person : t.staff.counted()) {
        const CLUB* club = t.clubs.get(person.club);
        if (!club || person.club_job != 11 || !needs_work_permit(&person, club, 1)) continue;
        holders.push_back(&person);
        // Makes an entry even for a holder without history, so that one pass over the history
        // table can pick out the rows of all holders.
        careers[std::int32_t{person.id}];
    }
    for (const STAFF_HISTORY& row : t.staff_history.counted()) {
        const auto at = careers.find(std::int32_t{row.person});
        if (at != careers.end()) at->second.push_back(&row);
    }
    for (STAFF* holder : holders) {
        STAFF& person = *holder;
        const CLUB* club = t.clubs.get(person.club);
        // The year he joined, back to the first season of his unbroken run at clubs of this nation.
        int start = DATE(person.club_joined).year;
        std::vector<const STAFF_HISTORY*>& career = careers[std::int32_t{person.id}];
        std::stable_sort(career.begin(), career.end(), [](const STAFF_HISTORY* a, const STAFF_HISTORY* b) { return a->year > b->year; });
        for (const STAFF_HISTORY* row : career) {
            const CLUB* past = t.clubs.get(row->club);
            if (!past || past->nation != club->nation) break;
            start = std::min(start, int{row->year});
        }
        // Rows run newest first. If he joined in 2000 and has rows for 1999 and 1998 in this
        // nation before one abroad, start is 1998: in 2002 he gets a permit dated 1998, in 2003
        // the second nation instead.
        if (year - start >= 5) person.second_nation = club->nation;
        else add_work_permit(person.id, club->nation, start, 0);
    }
    // The permits were added unsorted above, so this one sort must come before the first lookup.
    std::sort(work_permits_.begin(), work_permits_.end(), by_person);
}
