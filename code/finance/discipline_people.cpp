/*
 * Looks up a person's contracts, the club behind the main one and whether a club has a human
 * manager, and takes a random share off a player's three reputations.
 */
#include "code/finance/discipline_people.h"

#include <cmath>

#include "base/random.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"

namespace discipline_people {

const STAFF_CONTRACT* main_contract(const STAFF& s) { return service<CONTRACT_MANAGER_SERVICES>().get_contract(s); }

CLUB* main_contract_club(const STAFF& s)
{
    const STAFF_CONTRACT* contract = main_contract(s);
    return contract ? db().clubs.get(contract->club) : nullptr;
}

STAFF_CONTRACT* contract_with(const STAFF& s, const CLUB& club)
{
    return service<CONTRACT_VALUE_SERVICES>().edit_contract_with_club(s, club);
}

bool human_club(const CLUB& club, int inactive)
{
    return service<MANAGER_SERVICES>().is_human_managed_club(club, inactive, 1, nullptr, 0);
}

void cut_reputations(PLAYER& player, int bound)
{
    const auto cut = [bound](std::int16_t& reputation) {
        // The draw is a percentage below the bound and the result is cut towards zero: 1234 with a
        // draw of 20 gives 987.2, stored as 987.
        reputation = static_cast<std::int16_t>(std::trunc(reputation * (1.0 - random_number(bound) * 0.01)));
    };
    std::int16_t current = player.current_reputation, home = player.home_reputation, world = player.world_reputation;
    cut(current);
    cut(home);
    cut(world);
    player.current_reputation = current;
    player.home_reputation = home;
    player.world_reputation = world;
    // Called last, so that it is given the player with all three cuts already stored.
    note_player_figures(&player);
}

}  // namespace discipline_people
