/*
 * Forwards each question to the running contract, manager or finance object, looked up afresh on
 * every call, so no pointer is kept between calls. Where the object or its record is absent, the
 * answer is false or 0.
 */
#include "code/shell/rating_input_answers.h"

#include "code/contract/contract_manager.h"
#include "code/finance/finance.h"
#include "code/manager/manager_manager.h"
#include "code/shell/game_members.h"

// values3 must have room for three values; it is left unwritten when the result is false.
bool RATING_INPUT_ANSWERS::get_manager_confidence(const CLUB& club, std::int16_t* values3) const
{
    MANAGER_MANAGER* boards = running_manager_manager();
    const MANAGER_CONFIDENCE* record = boards ? boards->get_confidence(&club) : nullptr;
    if (!record) return false;
    for (int i = 0; i < 3; ++i) values3[i] = record->confidence[i];
    return true;
}

int RATING_INPUT_ANSWERS::get_team_assignment(const STAFF& person, const CLUB& club) const
{
    CONTRACT_MANAGER* contracts = running_contract_manager();
    return contracts ? contracts->get_team_assignment(person, club) : 0;
}

double RATING_INPUT_ANSWERS::estimate_wage_demand(const STAFF& person, const CLUB& club, int squad_status, int job) const
{
    // A static calculation, so it needs no running contract manager, unlike get_team_assignment().
    return STAFF_CONTRACT::estimate_wage_demand(person, &club, 0, squad_status, job, 0);
}

std::int32_t RATING_INPUT_ANSWERS::get_wage_limit(const CLUB& club, int job) const
{
    FINANCE* finance = get_finance();
    CLUB_FINANCE* record = finance ? finance->get_club_finance(&club) : nullptr;
    return record ? finance->get_wage_limit(record, job) : 0;
}
