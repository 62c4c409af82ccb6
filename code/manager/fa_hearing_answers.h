// The association's hearings as the others reach them (fa_hearings.h): a ban appeal from the appeal dialog
// and the assessment of a national manager at a competition's end, from the running manager manager.
#pragma once

#include "code/services/fa_hearings.h"

class MANAGER_MANAGER;

class FA_HEARING_ANSWERS : public FA_HEARING_SERVICES {
public:
    explicit FA_HEARING_ANSWERS(MANAGER_MANAGER& boards) : boards_(boards) {}
    int lodge_ban_appeal(const STAFF& person, int appeal_flag, const BAN_FIGURES& ban, std::int32_t referee) const override;
    void assess_national_manager(std::int32_t comp, const CLUB& side, int band) const override;

private:
    MANAGER_MANAGER& boards_;
};
