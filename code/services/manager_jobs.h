// What the manager market does when leagues change: tenures ended, vacancies opened and the clubs' season
// expectations set. Installed by the shell once the manager manager exists. Default: there is no manager
// manager (exists() false), so no tenure ends, no vacancy opens and no expectation is set.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct CLUB;
struct STAFF;
class STAFF_JOB_RATER;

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
    // Every person is_vacancy_candidate names, in ascending order, for a search that asks of many while no vacancy
    // opens or closes.
    virtual void vacancy_candidates(std::vector<std::int32_t>& people) const { people.clear(); }
    // How well the person would do the job at the club as the viewer judges it (0 without a manager manager).
    virtual int rate_staff_for_job(const STAFF& /*person*/, const CLUB& /*club*/, const STAFF* /*viewer*/, int /*job*/) const
    {
        return 0;
    }
    // rate_staff_for_job of each person rated, for a search that changes nothing the rating reads of the club and
    // the viewer.
    virtual std::unique_ptr<STAFF_JOB_RATER> staff_job_rater(const CLUB& club, const STAFF* viewer, int job) const;
    // For each of the people, ceilings of rate_staff_for_job at any club but his own that is no national side, by
    // any viewer (INT32_MAX where none is known: here none).
    virtual void rate_staff_for_job_ceilings(std::span<const std::int32_t> people, std::vector<STAFF_JOB_CEILINGS>& ceilings) const
    {
        STAFF_JOB_CEILINGS unknown;
        unknown.fill(INT32_MAX);
        ceilings.assign(people.size(), unknown);
    }
};

// One club's rating of people for one job, as its viewer judges them (MANAGER_JOB_CALLS::staff_job_rater), for a
// search that rates many: the manager manager's rater works out once what the rating reads of the club and its viewer.
// This one asks MANAGER_JOB_CALLS::rate_staff_for_job person by person.
class STAFF_JOB_RATER {
public:
    STAFF_JOB_RATER(const MANAGER_JOB_CALLS& calls, const CLUB& club, const STAFF* viewer, int job)
        : calls_(calls), club_(club), viewer_(viewer), job_(job)
    {
    }
    virtual ~STAFF_JOB_RATER() = default;
    STAFF_JOB_RATER(const STAFF_JOB_RATER&) = delete;
    STAFF_JOB_RATER& operator=(const STAFF_JOB_RATER&) = delete;
    virtual int rate(const STAFF& person) { return calls_.rate_staff_for_job(person, club_, viewer_, job_); }

private:
    const MANAGER_JOB_CALLS& calls_;
    const CLUB& club_;
    const STAFF* viewer_;
    int job_;
};

inline std::unique_ptr<STAFF_JOB_RATER> MANAGER_JOB_CALLS::staff_job_rater(const CLUB& club, const STAFF* viewer, int job) const
{
    return std::make_unique<STAFF_JOB_RATER>(*this, club, viewer, job);
}

// The football association's standing with a club, kept in the board relations. Default: no board relations
// exist (get false), so no association fine is imposed.
class BOARD_RELATION_CALLS {
public:
    virtual ~BOARD_RELATION_CALLS() = default;
    // The byte whose bits 0-2 hold the club's signed fine level.
    virtual bool get_fine_bits(const CLUB& /*club*/, std::uint8_t* /*bits*/) const { return false; }
    virtual void set_fine_bits(const CLUB& /*club*/, std::uint8_t /*bits*/) const {}
};
