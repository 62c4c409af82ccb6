/*
 * Answers each of the REGEN_WORLD_CALLS by passing it to the subsystem that keeps the data, such
 * as the national lists, the shortlists, the board's confidence or the agreed transfers. One
 * constant object without state serves the whole run. The national teams, the transfer market, the
 * human managers and the boards are looked up at each call and tested for null, so nothing here
 * holds a pointer into a game that has ended.
 */
#include "code/shell/regen_world_answers.h"


#include "code/comp/national/national_teams.h"
#include "code/database/records/database_tables.h"
#include "code/finance/awol.h"
#include "code/finance/discipline.h"
#include "code/finance/dispute.h"
#include "code/manager/human_manager.h"
#include "code/manager/manager_manager.h"
#include "code/services/records_history.h"
#include "code/services/regen_world.h"
#include "code/services/service_slot.h"
#include "code/shell/game_members.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"

namespace {

// Null when there is no transfer manager, and also when the manager has no shortlists; the callers
// need only the one test.
SHORTLIST_MANAGER* running_shortlists()
{
    TRANSFER_MANAGER* market = get_transfer_manager();
    return market ? market->shortlist_manager() : nullptr;
}

class REGEN_WORLD_ANSWERS : public REGEN_WORLD_CALLS {
public:
    void remove_from_national_lists(const STAFF& person) const override
    {
        // The removal needs a writable record, so the person is looked up again by id; a lookup
        // that finds nothing skips the removal.
        STAFF* editable = database_tables().staff.get(person.id);
        if (national_teams && editable) national_teams->remove_player(*editable);
    }
    bool is_shortlisted(const STAFF& person) const override
    {
        const SHORTLIST_MANAGER* shortlists = running_shortlists();
        // Without running shortlists the answer is false, as for a person on nobody's list.
        return shortlists && shortlists->is_shortlisted(person.id, -1);
    }
    // Every computer club that wanted him forgets him and reassesses; his own club's plan lets his place go.
    void remove_from_shortlists(const STAFF& person) const override
    {
        if (SHORTLIST_MANAGER* shortlists = running_shortlists()) shortlists->remove_player(person.id, person.club, 4, 2);
    }
    void clear_staff_history(const STAFF& person) const override
    {
        service<STAFF_RECORD_SERVICES>().clear_staff_history(person);
    }
    void clear_discipline(const STAFF& person) const override { get_discipline().clear_person(person.id); }
    void end_absence_and_dispute(const STAFF& person) const override
    {
        // The absence and the missed training are separate entries of the same manager, so
        // clearing one leaves the other; both must go.
        get_awol().clear_awol(&person);
        get_awol().clear_missed_training(&person);
        get_dispute().clear_dispute(&person);
    }
    // The fog of war forgets him through its own interface; the human managers' private names go here.
    void forget_person(const STAFF& person) const override
    {
        if (HUMAN_MANAGER* humans = running_human_manager()) humans->remove_nickname_everywhere(&person);
    }

    void set_manager_confidence(const CLUB& club, int confidence) const override
    {
        if (MANAGER_MANAGER* boards = running_manager_manager()) boards->set_board_confidence(&club, confidence);
    }
    void add_agreed_transfer(const STAFF& person, const CLUB& buyer, const DATE& date, std::int32_t fee, std::int32_t wage,
                             int years) const override
    {
        // The market takes person and club by id, not by pointer.
        if (TRANSFER_MANAGER* market = get_transfer_manager()) market->setup_future_transfer(person.id, buyer.id, date, fee, wage, years);
    }
    void add_agreed_loan(const STAFF& person, const CLUB& borrower, const DATE& start, const DATE& end) const override
    {
        if (TRANSFER_MANAGER* market = get_transfer_manager()) market->setup_loan(person.id, borrower.id, start, end);
    }
};

const REGEN_WORLD_ANSWERS regen_world_answers;

}  // namespace

const REGEN_WORLD_CALLS& regen_world_calls() { return regen_world_answers; }
