// A club's interest in a person offered to it (a part exchange): the status it would give him and the price
// it pays for that status.
#include "code/database/records/database_tables.h"
#include "code/transfer/shortlist_manager.h"

int SHORTLIST_MANAGER::would_take_player(std::int32_t person, std::int32_t club, std::int32_t amount, int /*record*/) const
{
    const STAFF* staff = database_tables().staff.get(person);
    if (!staff || !database_tables().clubs.get(club)) return 0;
    const int status = estimate_squad_status(person, club);
    if (status < 1 || status > 6 || !is_squad_status_allowed(person, status)) return 0;
    const std::int32_t price = amount > 0 ? amount : staff->value;
    const std::int32_t limit = get_status_price_limit_for_person(club, person, status);
    return limit < 0 || price <= limit ? 1 : 0;
}
