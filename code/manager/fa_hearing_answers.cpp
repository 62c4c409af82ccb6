/*
 * Hands the two hearing services on to the manager manager, turning the references of the service
 * calls into the pointers its methods take.
 */
#include "code/manager/fa_hearing_answers.h"

#include "code/database/records/database_tables.h"
#include "code/manager/manager_manager.h"

int FA_HEARING_ANSWERS::lodge_ban_appeal(const STAFF& person, int appeal_flag, const BAN_FIGURES& ban, std::int32_t referee) const
{
    return boards_.lodge_ban_appeal(&person, appeal_flag, ban, referee);
}

void FA_HEARING_ANSWERS::assess_national_manager(std::int32_t comp, const CLUB& side, int band) const
{
    boards_.assess_national_manager(comp, database_tables().clubs.get(side.id), band);
}
