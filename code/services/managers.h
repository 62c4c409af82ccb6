// What the managers' subsystem offers: who controls which club. Installed by the shell.
#pragma once

#include <cstdint>

struct STAFF;
struct CLUB;

// Default: no club is managed by a human.
class MANAGER_SERVICES {
public:
    virtual ~MANAGER_SERVICES() = default;
    // Whether the club's manager is one of the human managers.
    virtual bool is_human_managed_club(const CLUB&, int /*include_inactive*/, int /*first_team*/,
                                       const STAFF* /*person*/, int /*any_team*/) const
    {
        return false;
    }
};

// A human manager's choices for his holiday: up to 16 persons with the position code each should play.
struct HOLIDAY_TEAM_ENTRY {
    std::int32_t person = -1;
    std::int32_t position = -1;  // -1 any
};
inline constexpr int holiday_team_size = 16;

// What the human managers' records tell about them. Defaults: nobody is on holiday, nobody runs a reserve
// side or every national side, no holiday setting is on and no holiday team is kept.
class HUMAN_MANAGER_SERVICES {
public:
    virtual ~HUMAN_MANAGER_SERVICES() = default;
    virtual bool is_on_holiday(const STAFF*) const { return false; }
    virtual bool controls_reserve_team(const STAFF&) const { return false; }
    virtual bool controls_all_national_teams(const STAFF&) const { return false; }
    virtual int get_holiday_setting(int /*index*/, const STAFF&) const { return 0; }
    // His 16 holiday-team entries, or null.
    virtual const HOLIDAY_TEAM_ENTRY* get_holiday_team(const STAFF&) const { return nullptr; }
};
