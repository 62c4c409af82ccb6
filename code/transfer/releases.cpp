// Releases: the people clubs let go on free transfers, released at every part of the day.
#include <algorithm>
#include <utility>

#include "base/random.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/nationality.h"
#include "code/database/national_sides.h"
#include "code/database/preferences.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/discipline.h"
#include "code/services/finance.h"
#include "code/services/manager_tenure.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"

// Releases people from their clubs and sets up the moves that loan or sell them. Free transfers
// are queued first in free_transfer_staff_, and a later pass takes each record through the board
// check, the grudges, the news and then free_transfer_staff. That method and
// remove_staff_from_club both write the transfer history and hand over to leave_club, which pays
// compensation and ends the job and main contract. Loans and future transfers change contracts
// through the contract services instead. People already on loan are turned away throughout, except
// in setup_future_transfer, which tests for open offers.
void TRANSFER_MANAGER::add_free_transfer_staff(std::int32_t person, int immediate, std::int32_t pay_off)
{
    const STAFF* staff = database_tables().staff.get(person);
    // An unknown person or one on loan is reported and never queued, so the release pass starts
    // from people who were held by their own club when listed.
    if (!staff || service<CONTRACT_MANAGER_SERVICES>().has_loan_contract(*staff)) return REPORT_ERROR();
    free_transfer_staff_.push_back(FREE_TRANSFER_STAFF{person, static_cast<std::uint8_t>(immediate ? 1 : 0), pay_off});
}

// Counts queued records by the club the person is at now, looked up afresh, since a record stores
// no club. People at the affiliated club count too, so the figure covers both sides of such a
// pair.
int TRANSFER_MANAGER::count_free_transfer_staff(const CLUB* club) const
{
    if (!club) {
        REPORT_ERROR();
        return 0;
    }
    const DATABASE_TABLES& t = database_tables();
    const CLUB* affiliate = get_affiliated_club(const_cast<CLUB*>(club), nullptr, 0);
    return static_cast<int>(std::count_if(free_transfer_staff_.begin(), free_transfer_staff_.end(), [&](const FREE_TRANSFER_STAFF& record) {
        const STAFF* staff = t.staff.get(record.person);
        return staff && (staff->club == club->id || (affiliate && staff->club == affiliate->id));
    }));
}

void TRANSFER_MANAGER::release_free_transfer_staff()
{
    if (free_transfer_staff_.empty()) return;
    DATABASE_TABLES& t = database_tables();
    const DEAL_VERDICT_CALLS& board = service<DEAL_VERDICT_CALLS>();
    // The list is emptied by the pass: a record the board holds back is dropped. Anyone put on the list while
    // it runs waits for the next part of the day.
    const std::vector<FREE_TRANSFER_STAFF> list = std::exchange(free_transfer_staff_, {});
    for (const FREE_TRANSFER_STAFF& record : list) {
        STAFF* person = t.staff.get(record.person);
        const STAFF_CONTRACT* contract = person ? service<CONTRACT_MANAGER_SERVICES>().get_contract(*person) : nullptr;
        // The releasing club comes from the main contract, not from the person's current club
        // field. Someone whose contract or club has gone since he was queued is skipped without a
        // report.
        CLUB* club = contract ? t.clubs.get(contract->club) : nullptr;
        if (!club) continue;
        const bool immediate = record.immediate != 0;
        const STAFF* manager = t.staff.get(club->manager);
        // Only a release that is not immediate, at a human-managed club, goes to the board. An
        // immediate one passes straight to the history and the release below.
        if (!immediate && service<MANAGER_SERVICES>().is_human_managed_club(*club, 0, 1, nullptr, 0)) {
            // Any non-zero result is an objection code, which is passed on to the report. The
            // continue leaves him at the club with no grudge, news or history entry.
            if (const int objection = board.check_release_objection(*person, *club)) {
                board.report_release_objection(*person, *club, objection);
                continue;
            }
            add_disliked_club(person, club, 0);
            if (manager) add_disliked_staff(person, manager, 1);
            board.note_release(*person, *club);
        }
        // A man released by his favourite club always turns against the manager; for others it
        // depends on the random draw. This test also covers clubs without a human manager, and
        // immediate releases skip it.
        if (!immediate && manager &&
            (random_less(person->personal_89[2], 20) || is_favourite_club_of(person, club)))
            add_disliked_staff(person, manager, 1);
        service<TRANSFER_RECORD_CALLS>().add_release(*person, *club);
        post_free_transfer_news(record.person);
        free_transfer_staff(record.person, club->id, record.immediate, record.pay_off, 0);
    }
}

// Writes the history entry and then, unless record_only is set, carries out the release. An
// unknown club is accepted: the entry gets -1 as its club, and leave_club receives null, which
// skips pay and team duties but still ends his main contract.
void TRANSFER_MANAGER::free_transfer_staff(std::int32_t person_id, std::int32_t club_id, int immediate, std::int32_t pay_off,
                                           int record_only)
{
    DATABASE_TABLES& t = database_tables();
    STAFF* person = t.staff.get(person_id);
    if (!person) return REPORT_ERROR();
    if (service<CONTRACT_MANAGER_SERVICES>().has_loan_contract(*person)) return;
    CLUB* club = t.clubs.get(club_id);
    add_past_transfer(*person, -1, club ? club_id : -1, 0, record_only ? past_transfer_staff_move : past_transfer_released);
    if (!record_only) leave_club(person, club, immediate, pay_off);
}

void TRANSFER_MANAGER::remove_staff_from_club(std::int32_t person_id, std::int32_t club_id)
{
    DATABASE_TABLES& t = database_tables();
    STAFF* person = t.staff.get(person_id);
    CLUB* club = t.clubs.get(club_id);
    if (!person || !club) return REPORT_ERROR();
    if (service<CONTRACT_MANAGER_SERVICES>().has_loan_contract(*person)) return;
    // His job ends as a staff move, without compensation; he is free to be taken on elsewhere.
    add_past_transfer(*person, -1, club_id, 0, past_transfer_staff_move);
    // The pay-off must be 0 here, not -1, because leave_club takes -1 as a request to work out
    // compensation from the contract.
    leave_club(person, club, 1, 0);
    note_free_staff(*person);
}

// Shared end of every release. The order matters: stats are archived while he still belongs to the
// club, contract figures are copied before the contract goes, and the club's duties are cleared
// before the contract is removed. Callers have already refused people on loan.
void TRANSFER_MANAGER::leave_club(STAFF* person, CLUB* club, int immediate, std::int32_t pay_off)
{
    DATABASE_TABLES& t = database_tables();
    const std::int32_t person_id = person->id;
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    const TRANSFER_RECORD_CALLS& calls = service<TRANSFER_RECORD_CALLS>();
    const MANAGER_TENURE_CALLS& tenure = service<MANAGER_TENURE_CALLS>();
    if (t.players.get(person->player)) calls.archive_player_stats(*person, immediate);
    // What the release needs of his main contract, copied before anything changes the contracts.
    const STAFF_CONTRACT* contract = contracts.get_contract(*person);
    const std::int32_t contract_club = contract ? std::int32_t{contract->club} : -1;
    const bool fixed_term = contract && contract->get_type() == contract_fixed_term;
    const DATE contract_end = contract ? DATE(contract->end_date) : DATE();
    const std::int32_t wage = contract ? std::int32_t{contract->wage} : 0;
    if (club) {
        // A pay-off is never negative: a contract that has run out, or a negative figure given, costs nothing.
        std::int64_t owed = pay_off;
        // A pay-off of -1 means the rest of a fixed-term contract is paid up, with the wage taken
        // as weekly. With 70 days left on 1,000 a week, 70 * 1,000 / 7 gives 10,000. Other
        // contract types give 0. The 64-bit product keeps a long contract on a high wage from
        // overflowing before the clamp.
        if (pay_off == -1)
            owed = fixed_term ? static_cast<std::int64_t>(std::max(0, contract_end.days_since(game_state().today))) * wage / 7 : 0;
        owed = std::clamp<std::int64_t>(owed, 0, INT32_MAX);
        if (owed > 0) service<FINANCE_SERVICES>().pay_wages(*club, static_cast<std::int32_t>(owed));
        // Every club that had him in its plans (his own included) lets him go as a released man.
        if (shortlist_) shortlist_->remove_player(person_id, club->id, 4, 2);
        // Team sheets and the job are cleared at the club he is recorded at, which can differ from
        // the club that pays.
        if (CLUB* side = t.clubs.get(person->club)) {
            tenure.remove_from_team_sheets(*side, *person);
            remove_staff_from_club_job(side, person, nullptr, 1, 0);
        }
        person->club_joined = game_state().today;
    }
    // This part depends on the main contract alone, so it runs even when club is null, and is
    // skipped for someone who had no contract. The offer is removed with the copied club id, which
    // stays usable after the contract has gone.
    if (contract_club != -1) {
        service<CONTRACT_OFFER_CALLS>().remove_contract_offer(person_id, contract_club);
        tenure.remove_contract(*person);
        person->value = 0;
        person->european_squad_status = 0;
        remove_next_sale_percentage(person_id);
        remove_first_team_appearance_money(person_id);
        remove_international_appearance_money(person_id);
        // Without a club he needs no permit: a permit he held is given up.
        update_work_permit(*person, nullptr);
    }
    calls.clear_awol(*person);
}

void TRANSFER_MANAGER::setup_loan(std::int32_t person_id, std::int32_t club_id, const DATE& start, const DATE& end)
{
    DATABASE_TABLES& t = database_tables();
    STAFF* person = t.staff.get(person_id);
    CLUB* club = t.clubs.get(club_id);
    if (!person || !club) return REPORT_ERROR();
    // A B club's loan goes to its parent, which then plays him in its first team.
    int is_parent = 0;
    // When the flag comes back set, the club asked for is itself the parent, so the affiliate
    // returned is dropped and the loan stays with that club.
    CLUB* parent = get_affiliated_club(club, &is_parent, 1);
    if (is_parent) parent = nullptr;
    CLUB* loan_club = parent ? parent : club;
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    const STAFF_CONTRACT* main = contracts.get_contract(*person);
    const DATE now = game_state().today;
    // The loan must already have started and not yet ended: with today at 10 March, a start of 11
    // March is refused, while an end of 10 March is accepted. A squad of 50, an existing loan or
    // the lack of a main contract also stops it, without a report.
    if (count_club_squad_players(club, 0, 0) >= 50 || contracts.has_loan_contract(*person) || now < start || end < now ||
        !main)
        return;
    // A loan may not outlast the main contract, so a shorter one is extended to the loan's end.
    // The date is held both on the person and in the contract record, and the two have to move
    // together.
    if (DATE(person->contract_end) < end) {
        person->contract_end = end;
        if (const CLUB* home = t.clubs.get(main->club))
            if (STAFF_CONTRACT* own = service<CONTRACT_VALUE_SERVICES>().edit_contract_with_club(*person, *home))
                own->end_date = end;
    }
    STAFF_CONTRACT loan;
    if (!loan.set_loan_contract(*person, *loan_club, end, 0, 1, 1)) return;
    loan.start_date = start;
    service<CONTRACT_LOAN_CALLS>().sign_loan_contract(loan);
    // Signing returns nothing that is tested here, so the contract is looked up again. Bans,
    // flags, squad numbers and permits change only once the loan really exists.
    if (!contracts.has_loan_contract(*person)) return;
    service<LOAN_BAN_CALLS>().suspend_bans_on_transfer(*person, loan_club);
    set_staff_flag_bits(person, 1);
    if (person->european_squad_status == 2) person->european_squad_status = 16;
    const SQUAD_NUMBER_SERVICES& numbers = service<SQUAD_NUMBER_SERVICES>();
    if (numbers.uses_squad_numbers(*loan_club)) numbers.assign_squad_numbers(*loan_club);
    if (parent) service<CONTRACT_LOAN_CALLS>().switch_team_if_reserve(*parent, *person);
    if (needs_work_permit(person, club, 0)) add_work_permit(person_id, club->nation, start.year, 1);
}

// Agrees a move that takes place on move_date: a transfer offer is stored, a contract offer is
// tied to it, and the pair is registered as a future transfer. A fee of -1 means the person's
// value, a wage of -1 means his desired wage, and years below 1 means a random length. Someone
// with offers already open is refused.
void TRANSFER_MANAGER::setup_future_transfer(std::int32_t person_id, std::int32_t club_id, const DATE& move_date, std::int32_t fee,
                                             std::int32_t wage, int years)
{
    DATABASE_TABLES& t = database_tables();
    STAFF* person = t.staff.get(person_id);
    CLUB* club = t.clubs.get(club_id);
    if (!person || !club) return REPORT_ERROR();
    if (get_player_offers(person_id, nullptr, 0) > 0) return REPORT_ERROR();
    if (fee == -1) fee = person->value;
    TRANSFER_OFFER offer;
    // A builder that cannot make the offer leaves the record unset: the plain template is the start then.
    if (!offer.build(person, club, nullptr, fee, fee == 0, nullptr)) offer.init_transfer_offer(person, club, fee);
    // Only the low four bits are set to 3; the high four keep what the builder put there, so 0x52
    // would become 0x53.
    offer.deal_kind = static_cast<std::uint8_t>((offer.deal_kind & 0xF0) | 3);
    offer.fee = fee;
    offer.job = 11;
    add_transfer_offer(offer, nullptr);
    TRANSFER_OFFER* stored = get_offer_slot(offer.index);
    // Adding the offer can fail, so the slot is read back and its index compared before anything
    // is built on it. The same check follows the contract offer, ahead of writing to the stored
    // record.
    if (!stored || stored->index != offer.index) return;

    STAFF_CONTRACT contract;
    contract.set_to_desired_contract(*person, club, offer.index, 2, 11, nullptr, nullptr);
    if (wage != -1) {
        contract.wage = wage;
    } else {
        const std::int64_t budget = service<FINANCE_SERVICES>().get_transfer_budget(*club, person, -1);
        // The cap applies only to a wage worked out here; a wage given by the caller stands as it
        // is. A negative budget means no cap.
        if (budget >= 0 && contract.wage > budget) contract.wage = static_cast<std::int32_t>(budget);
    }
    if (contract.minimum_release_fee != 0)
        contract.minimum_release_fee = static_cast<std::int32_t>(std::min<double>(std::max(fee + 250000.0, 1.5 * fee), INT32_MAX));
    contract.start_date = move_date;
    // Years are counted as 365 days without leap days, so 3 years is 1,095 days. The 16-bit day
    // count holds at most 89 years.
    contract.end_date = move_date.add_days(static_cast<std::int16_t>((years < 1 ? 2 + random_number(4) : years) * 365));
    service<CONTRACT_OFFER_CALLS>().add_contract_offer(contract, offer.index, stored->transfer_id, 11, 0, 0, 1);
    stored = get_offer_slot(offer.index);
    if (!stored || stored->index != offer.index) return;
    stored->player_terms = 2;
    add_future_transfer(*stored, move_date);

    const STAFF_CONTRACT* present = service<CONTRACT_MANAGER_SERVICES>().get_contract(*person);
    const CLUB* home = present ? t.clubs.get(present->club) : nullptr;
    // On a free move under these rules, the present contract is cut to end the day before the new
    // one starts: a move on 1 July ends it on 30 June, so the two never overlap.
    if (fee == 0 && home && nation_uses_european_transfer_rules(t.nations.get(home->nation)))
        if (STAFF_CONTRACT* own = service<CONTRACT_VALUE_SERVICES>().edit_contract_with_club(*person, *home)) {
            own->leaving_agreed = 1;
            own->listing_flags = static_cast<std::uint8_t>(own->listing_flags & ~0x08);
            own->end_date = move_date.add_days(-1);
        }
}
