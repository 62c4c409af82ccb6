// After every match: the appearance money that the players' appearances and caps since their last move
// trigger, and the match counts of the work permits of both sides' permit holders.
#include <algorithm>

#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/discipline.h"
#include "code/services/national_teams.h"
#include "code/services/people.h"
#include "code/services/played_match.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/transfer/transfer_manager.h"

namespace {

constexpr int appearance_kind_first_team = 2;
constexpr int appearance_kind_international = 5;

// The counts at which appearance money is looked at: 1, and the multiples of 10 up to 50 (0 and below too).
bool is_payment_count(int count) { return count == 1 || (count % 10 == 0 && count <= 50); }

}  // namespace

// Kind 4 gives the caps won since the last move: 30 caps now and 22 at the move make 8. Other
// kinds read the count kept in the contract, or 0 when there is none.
std::int16_t TRANSFER_MANAGER::get_appearance_count(std::int32_t person_id, int kind) const
{
    const STAFF* person = database_tables().staff.get(person_id);
    if (!person) return 0;
    if (kind == 4) return static_cast<std::int16_t>(int{person->international_caps} - int{get_staff_info(person_id).caps_at_move});
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(*person);
    return contract ? std::int16_t{contract->reserved} : std::int16_t{0};
}

// The search needs work_permits_ to be sorted by compare_work_permits. The pointer leads into that
// vector, so it must not be kept across a change to the list of permits. Without a permit the
// result is null.
WORK_PERMIT* TRANSFER_MANAGER::find_work_permit(std::int32_t person)
{
    WORK_PERMIT key{};
    key.person = person;
    const auto at = std::lower_bound(work_permits_.begin(), work_permits_.end(), key, [](const WORK_PERMIT& a, const WORK_PERMIT& b) {
        return compare_work_permits(&a, &b) < 0;
    });
    return at != work_permits_.end() && at->person == person ? &*at : nullptr;
}

// Run this once per match, since each call adds to the permit counts again. For each side it first
// gathers the club's permit holders, then strikes off those who played, and treats the rest as
// absent.
void TRANSFER_MANAGER::process_match_appearances(const PLAYED_MATCH& match)
{
    DATABASE_TABLES& t = database_tables();
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    const std::int32_t people = static_cast<std::int32_t>(staff_info_.size());
    const CLUB* home = t.clubs.get(match.home);
    for (int side = 0; side < 2; ++side) {
        CLUB* club = t.clubs.get(match.club(side));
        if (!club) continue;
        const std::uint8_t side_byte = side == 0 ? match.home_side : match.away_side;
        // Competition -2 counts whatever the other fields say, and other negative ones do not. The
        // rest count only for a home side that is a club, outside friendlies and with a side byte
        // that is not 0.
        const bool counts_for_permits = match.fixture_comp == -2 ||
                                        (match.fixture_comp >= 0 && home && !is_national_team(home) && !match.friendly && side_byte != 0);
        const bool national = is_national_team(club) != 0;
        const std::uint8_t flag = national ? staff_international_money : staff_first_team_money;
        const int kind = national ? appearance_kind_international : appearance_kind_first_team;
        // The squad's permit holders not yet seen in the match.
        std::vector<std::int32_t> unseen;
        // For a national side the list stays empty, so its matches add no missed match to a
        // permit.
        if (counts_for_permits && !national)
            for (int place = 0; place < 50; ++place)
                if (const std::int32_t member = club->squad[place]; member >= 0 && member < people && (staff_info_[static_cast<std::size_t>(member)].flags & staff_work_permit))
                    unseen.push_back(member);

        for (int row = 0; row < played_match_lines; ++row) {
            const PLAYED_MATCH_LINE& line = match.lines[side][row];
            const std::int32_t id = line.person;
            // A substitute who never came on is passed over here. He stays in `unseen` and may
            // have the match counted as missed.
            if (id == -1 || (row >= played_match_starters && line.minute_on == played_minute_none)) continue;
            const STAFF* person = t.staff.get(id);
            if (!person || !t.players.get(person->player)) break;
            // staff_info_ is indexed by person id, so an id beyond its size has to be skipped
            // before the flags are read.
            if (id >= people) continue;
            if (!national && contracts.has_loan_contract(*person)) continue;
            const std::uint8_t flags = staff_info_[static_cast<std::size_t>(id)].flags;
            if (flags & flag) {
                // Caps are asked for as kind 4, while the payment below knows them as kind 5.
                const int count = get_appearance_count(id, national ? 4 : kind);
                // At 10 appearances payment is tried, at 11 it is not. The record is removed only
                // when the payment call reports success, and is otherwise kept for a later count.
                if (is_payment_count(count) && pay_appearance_money(id, count, kind, nullptr)) {
                    if (national) remove_international_appearance_money(id);
                    else remove_first_team_appearance_money(id);
                }
            }
            if (counts_for_permits && (flags & staff_work_permit)) {
                if (WORK_PERMIT* permit = find_work_permit(id)) permit->played = static_cast<std::uint16_t>(permit->played + 1);
                std::erase(unseen, id);
            }
        }

        // A permit holder who could have played and did not misses the match.
        for (const std::int32_t id : unseen) {
            const STAFF* person = t.staff.get(id);
            if (!person) continue;
            const STAFF_CONTRACT* main = contracts.get_contract(*person);
            // His main contract is with this club but he is on loan, so he could not have played
            // for it.
            const bool out_on_loan = contracts.has_loan_contract(*person) && main && main->club == club->id;
            if (service<INJURY_SERVICES>().get_injury_status(*person) != 0 ||
                service<DISCIPLINE_SERVICES>().is_banned(*person, match.fixture_comp) ||
                service<NATIONAL_DUTY_ON_DATE_SERVICES>().get_duty_team(*person, match.date) != -1 ||
                service<TRANSFER_RULE_SERVICES>().check_player_eligibility(*person, match.fixture_comp) != 0 || out_on_loan) {
                // This is the count check_work_permit_counts looks at, so that permits which did
                // not grow are not reported when a holder was unable to play.
                note_permit_holder_unavailable();
                continue;
            }
            // `played` and `missed` are raised by one at a time, and the permit check relies on
            // their sum growing no faster than the club's matches.
            if (WORK_PERMIT* permit = find_work_permit(id)) permit->missed = static_cast<std::uint16_t>(permit->missed + 1);
        }
    }
}
