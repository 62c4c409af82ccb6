#include "code/manager/manager_job_answers.h"

#include "code/database/records/database_tables.h"
#include "code/manager/manager_manager.h"

void MANAGER_JOB_ANSWERS::end_manager_tenure(const CLUB& club, int, int, int) const
{
    DATABASE_TABLES& db = database_tables();
    CLUB* record = db.clubs.get(club.id);
    STAFF* manager = record ? db.staff.get(record->manager) : nullptr;
    if (!manager) return;
    boards_.leave_staff_job(manager, record);
    boards_.add_job_vacancy(record, manager);
}

void MANAGER_JOB_ANSWERS::add_job_vacancy(const CLUB& club) const { boards_.add_job_vacancy(&club, nullptr); }

void MANAGER_JOB_ANSWERS::set_season_expectations(const CLUB& club, int announce) const
{
    boards_.set_season_expectations(&club, announce);
}
