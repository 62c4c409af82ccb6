// What the manager market does when leagues change: tenures ended, vacancies opened and the clubs' season
// expectations set. Installed by the shell once the manager manager exists. Default: there is no manager
// manager (exists() false), so no tenure ends, no vacancy opens and no expectation is set.
#pragma once

#include <cstdint>

struct CLUB;
struct STAFF;

class MANAGER_JOB_CALLS {
public:
    virtual ~MANAGER_JOB_CALLS() = default;
    virtual bool exists() const { return false; }
    // Ends the tenure of the club's manager (departure type, reason, flag).
    virtual void end_manager_tenure(const CLUB& /*club*/, int /*departure*/, int /*reason*/, int /*flag*/) const {}
    // Opens a vacancy at the club; the manager who left it, when named, is not searched for it.
    virtual void add_job_vacancy(const CLUB& /*club*/, const STAFF* /*previous_manager*/) const {}
    virtual void set_season_expectations(const CLUB& /*club*/, int /*announce*/) const {}
    // Whether the person is a candidate on a club's open job vacancy (he then signs no contract offer).
    virtual bool is_vacancy_candidate(std::int32_t /*person*/) const { return false; }
    // How well the person would do the job at the club as the viewer judges it (0 without a manager manager).
    virtual int rate_staff_for_job(const STAFF& /*person*/, const CLUB& /*club*/, const STAFF* /*viewer*/, int /*job*/) const
    {
        return 0;
    }
};

// The football association's standing with a club, kept in the board relations. Default: no board relations
// exist (get false), so no association fine is imposed.
class BOARD_RELATION_CALLS {
public:
    virtual ~BOARD_RELATION_CALLS() = default;
    // The byte whose bits 0-2 hold the club's signed fine level.
    virtual bool get_fine_bits(const CLUB& /*club*/, std::uint8_t* /*bits*/) const { return false; }
    virtual void set_fine_bits(const CLUB& /*club*/, std::uint8_t /*bits*/) const {}
};
