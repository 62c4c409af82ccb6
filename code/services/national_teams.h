// What the national teams offer. Installed by the shell.
#pragma once

#include <cstdint>
#include <vector>

// Default: every nation's second side is a B side, not an under-23 side.
class NATIONAL_TEAM_SERVICES {
public:
    virtual ~NATIONAL_TEAM_SERVICES() = default;
    // Whether the nation's second side is an under-23 side.
    virtual bool is_under_23_nation(std::int32_t) const { return false; }
    // Adds the competitions the national sides are playing in now (a competition once per side; the list is
    // not cleared). Default: no national-teams object, none.
    virtual void list_competitions(std::vector<std::int32_t>& /*out*/) const {}
};

struct STAFF;

// Defaults: nobody is away with a national side, nobody has retired from international football.
class NATIONAL_DUTY_SERVICES {
public:
    virtual ~NATIONAL_DUTY_SERVICES() = default;
    // Whether he is away with a national side now.
    virtual bool is_on_national_duty(const STAFF&) const { return false; }
    // Whether he has retired from international football.
    virtual bool has_retired_from_internationals(const STAFF&) const { return false; }
};

// What the injuries tell the national teams. Default: no national teams module, nobody is told.
class NATIONAL_INJURY_CALLS {
public:
    virtual ~NATIONAL_INJURY_CALLS() = default;
    // A person with a national side was injured for `days_to_full` days.
    virtual void injury_length(const STAFF&, int /*days_to_full*/) const {}
};

// What the national-team competitions answer the cups. Default: no national-teams object runs, so no
// competition counts as a final tournament of national sides.
class NATIONAL_TOURNAMENT_SERVICES {
public:
    virtual ~NATIONAL_TOURNAMENT_SERVICES() = default;
    // Whether the competition is one of the final tournaments of national sides (they send no draw news).
    virtual bool is_international_tournament(std::int32_t /*comp_id*/) const { return false; }
};

struct DATE;

// The national teams' daily call. Default: no national teams object, nothing happens.
class NATIONAL_TEAM_DAY_CALLS {
public:
    virtual ~NATIONAL_TEAM_DAY_CALLS() = default;
    virtual void daily_update(const DATE& /*today*/) const {}
};

// Who is away with a representative side on a day. Default: no national teams object, nobody is on duty.
class NATIONAL_DUTY_ON_DATE_SERVICES {
public:
    virtual ~NATIONAL_DUTY_ON_DATE_SERVICES() = default;
    // The representative side (a national side or an all-star side) he plays for on the date, -1 for none.
    virtual std::int32_t get_duty_team(const STAFF&, const DATE&) const { return -1; }
};

struct CLUB;

// What the national teams tell the football associations' judgement of their sides. Default: no national-teams
// object runs, so no nation has a current competition (-1), no stage is expected of a side (0 none) and no
// competition's start is known.
class NATIONAL_COMPETITION_SERVICES {
public:
    virtual ~NATIONAL_COMPETITION_SERVICES() = default;
    // The competition the nation's senior side plays in now, or prepares for; -1 none.
    virtual std::int32_t get_current_competition(std::int32_t /*nation*/) const { return -1; }
    // The stage the competition expects the side to reach: 0 none, -1 win, -2 qualify, -3 hoped to qualify,
    // -4 hoped to reach its second phase, 20 second round, 120 quarter-finals, 130 and 140 semi-finals, 150 win.
    virtual std::int16_t get_expected_stage(std::int32_t /*comp*/, const CLUB& /*side*/) const { return 0; }
    // The finals a qualifying competition leads to (their competition id); -1 none or not a qualifier.
    virtual std::int32_t get_qualification_target(std::int32_t /*comp*/) const { return -1; }
    // The competition's first match day; false when unknown.
    virtual bool get_start_date(std::int32_t /*comp*/, DATE* /*date*/) const { return false; }
    // The host nations of the competition's current season (the second -1 for one host); false when it has
    // none known (the default: no host table runs).
    virtual bool get_current_hosts(std::int32_t /*comp*/, std::int32_t& /*first*/, std::int32_t& /*second*/) const { return false; }
};
