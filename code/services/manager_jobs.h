// What the manager market does when leagues change: tenures ended, vacancies opened and the clubs' season
// expectations set. Installed by the shell once the manager manager exists. Default: there is no manager
// manager (exists() false), so no tenure ends, no vacancy opens and no expectation is set.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

struct CLUB;
struct STAFF;

// Ceilings of rate_staff_for_job for one person: by column of the job (the others' (assistant, reserve team
// manager), the coach's, the scout's, the physio's) a pair, for a club of reputation up to 7,250 and over it.
// The manager's column has none.
using STAFF_JOB_CEILINGS = std::array<std::int32_t, 8>;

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
    // For each of the people, ceilings of rate_staff_for_job at any club but his own that is no national side, by
    // any viewer (INT32_MAX where none is known: here none).
    virtual void rate_staff_for_job_ceilings(std::span<const std::int32_t> people, std::vector<STAFF_JOB_CEILINGS>& ceilings) const
    {
        STAFF_JOB_CEILINGS unknown;
        unknown.fill(INT32_MAX);
        ceilings.assign(people.size(), unknown);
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
