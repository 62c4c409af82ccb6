// The job market's calls into the contracts, team sheets and finances of the running game, installed while
// the manager manager exists.
#include "code/shell/tenure_link.h"

#include <vector>

#include "code/contract/contract_manager.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/finance/finance.h"
#include "code/services/manager_tenure.h"
#include "code/services/service_slot.h"
#include "code/shell/game_members.h"
#include "code/tactics/tactics.h"
#include "code/transfer/transfer_manager.h"

namespace {

// Every answer looks its subsystem up afresh on each call, so nothing here can outlive a manager
// that has gone. While that subsystem doesn't exist, the changes do nothing and the questions
// answer false or 0.
class TENURE_LINK : public MANAGER_TENURE_CALLS {
public:
    void remove_contract(const STAFF& person) const override
    {
        if (CONTRACT_MANAGER* contracts = running_contract_manager()) contracts->remove_contract(person);
    }
    void add_staff_contract(const STAFF& person, std::int32_t value) const override
    {
        if (CONTRACT_MANAGER* contracts = running_contract_manager()) contracts->add_staff_contract(person, value);
    }
    void set_automatic_asking_price(const STAFF& person) const override
    {
        CONTRACT_MANAGER* contracts = running_contract_manager();
        // A missing contract manager and a person without a contract both end as null here. The
        // assignment below replaces all of listing_flags, so other flags set there are dropped.
        if (STAFF_CONTRACT* main = contracts ? contracts->get_contract(person.id) : nullptr)
            main->listing_flags = contract_automatic_price;
    }
    void remove_from_team_sheets(const CLUB& club, const STAFF& person) const override
    {
        if (TACTICS* tactics = get_tactics()) {
            // The third argument chooses the sheet, as own_sheet does further down; both have to
            // be cleared.
            tactics->remove_player(&club, &person, 1, 1);
            tactics->remove_player(&club, &person, 0, 1);
        }
    }
    void remove_other_clubs_players_from_team_sheets(const CLUB& club) const override
    {
        // A national side's sheets let go of another nation's players as they are read.
        TACTICS* tactics = get_tactics();
        // National players belong to clubs, so the club comparison below would strip a national
        // side's whole sheet.
        if (!tactics || is_national_team(&club)) return;
        const DATABASE_TABLES& t = database_tables();
        const std::int32_t club_id = club.id;
        for (const int own_sheet : {1, 0}) {
            TEAM_SHEET sheet = new_team_sheet();
            if (!tactics->get_team_sheet(&club, &sheet, own_sheet)) continue;
            // The sheet is a packed record: its ids are read by value.
            std::vector<std::int32_t> named;
            // One sheet gives 20 + 2 + 10 = 32 ids. They are gathered before any removal, and a
            // player with several roles appears several times.
            for (int i = 0; i < 20; ++i) named.push_back(std::int32_t{sheet.places[i]});
            for (int i = 0; i < 2; ++i) named.push_back(std::int32_t{sheet.playmaker[i]});
            for (int k = 0; k < 5; ++k)
                for (int i = 0; i < 2; ++i) named.push_back(std::int32_t{sheet.set_piece_takers[k][i]});
            // Negative ids and ids without a record are skipped. For club 40, an id of -1 is
            // passed over, a player of club 40 stays and one of club 55 is removed.
            for (const std::int32_t id : named)
                if (const STAFF* person = id >= 0 ? t.staff.get(id) : nullptr; person && person->club != club_id)
                    tactics->remove_player(&club, person, own_sheet, 1);
        }
    }
    bool is_involved_in_transfer(const STAFF& person) const override
    {
        const TRANSFER_MANAGER* market = get_transfer_manager();
        return market && market->is_involved_in_transfer(person.id);
    }
    std::int8_t financial_state(const CLUB& club) const override
    {
        FINANCE* finance = get_finance();
        const CLUB_FINANCE* record = finance ? finance->get_club_finance(&club) : nullptr;
        // 0 also stands for a club without a finance record.
        return record ? finance->get_financial_state(record) : 0;
    }
};

TENURE_LINK& link()
{
    static TENURE_LINK answers;  // stateless: only the service slot refers to it
    return answers;
}

}  // namespace

// The slot holds only a pointer, so the object behind it is a static that outlives each
// installation.
void wire_tenure_link(bool on) { install_service<MANAGER_TENURE_CALLS>(on ? &link() : nullptr); }
