// What scouting offers: the human managers' fog of war over players. Installed by the shell.
#pragma once

struct STAFF;

// Default: no manager has a fog-of-war record.
class FOG_OF_WAR_SERVICES {
public:
    virtual ~FOG_OF_WAR_SERVICES() = default;
    // Whether the human manager has a fog-of-war record.
    virtual bool has_fog_of_war(const STAFF&) const { return false; }
    // The manager's knowledge level 0 to 3 of the person.
    virtual int get_knowledge_level(const STAFF&, const STAFF&) const { return 0; }
};

struct FIXTURE;

// Default: no human manager's scouting covers any club, so no fixture is watched.
class SCOUTED_FIXTURE_SERVICES {
public:
    virtual ~SCOUTED_FIXTURE_SERVICES() = default;
    // Whether a club of the fixture is on a human manager's scouting list.
    virtual bool is_fixture_watched(const FIXTURE&) const { return false; }
};

// The scouts' and the fog of war's daily calls. Defaults: no scout manager and no fog-of-war manager.
class SCOUTING_DAY_CALLS {
public:
    virtual ~SCOUTING_DAY_CALLS() = default;
    virtual void scout_process_day() const {}
    // Whether the fog-of-war manager exists (its daily call runs only then).
    virtual bool fog_of_war_exists() const { return false; }
    virtual void fog_of_war_daily_update() const {}
};
