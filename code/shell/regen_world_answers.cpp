#include "code/shell/regen_world_answers.h"

#include <algorithm>
#include <vector>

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

SHORTLIST_MANAGER* running_shortlists()
{
    TRANSFER_MANAGER* market = get_transfer_manager();
    return market ? market->shortlist_manager() : nullptr;
}

class REGEN_WORLD_ANSWERS : public REGEN_WORLD_CALLS {
public:
    void remove_from_national_lists(const STAFF& person) const override
    {
        STAFF* editable = database_tables().staff.get(person.id);
        if (national_teams && editable) national_teams->remove_player(*editable);
    }
    bool is_shortlisted(const STAFF& person) const override
    {
        const SHORTLIST_MANAGER* shortlists = running_shortlists();
        return shortlists && shortlists->is_shortlisted(person.id, -1);
    }
    // Off every shortlist that names him (the record will be somebody else's): each club drops him from its
    // plan and its index, and his own club reassesses its squad soon.
    void remove_from_shortlists(const STAFF& person) const override
    {
        SHORTLIST_MANAGER* shortlists = running_shortlists();
        if (!shortlists) return;
        std::vector<std::int32_t> clubs;
        const std::vector<SHORTLIST_PAIR>& pairs = shortlists->by_person();
        auto at = std::lower_bound(pairs.begin(), pairs.end(), person.id,
                                   [](const SHORTLIST_PAIR& pair, std::int32_t id) { return pair.person < id; });
        for (; at != pairs.end() && at->person == person.id; ++at) clubs.push_back(at->club);
        for (const std::int32_t club : clubs) {
            shortlists->remove_player(person.id, club, 3, 2);
            shortlists->remove_from_index(person.id, club);
        }
        const std::int32_t own = person.club;
        if (own >= 0 && static_cast<std::size_t>(own) < shortlists->plans().size())
            shortlists->plans()[static_cast<std::size_t>(own)].days_since_assessment = 100;
    }
    void clear_staff_history(const STAFF& person) const override
    {
        service<STAFF_RECORD_SERVICES>().clear_staff_history(person);
    }
    void clear_discipline(const STAFF& person) const override { get_discipline().clear_person(person.id); }
    void end_absence_and_dispute(const STAFF& person) const override
    {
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
