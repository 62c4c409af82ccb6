// What scouting offers: the human managers' fog of war over players. Installed by the shell.
#pragma once

#include <cstdint>

struct STAFF;

// Default: no manager has a fog-of-war record.
class FOG_OF_WAR_SERVICES {
public:
    virtual ~FOG_OF_WAR_SERVICES() = default;
    // Whether the human manager has a fog-of-war record.
    virtual bool has_fog_of_war(const STAFF&) const { return false; }
    // The manager's knowledge level 0 to 3 of the person.
    virtual int get_knowledge_level(const STAFF&, const STAFF&) const { return 0; }
    // Every human manager forgets the person (his record is reused for a new player).
    virtual void forget_person(const STAFF&) const {}
};

struct FIXTURE;

// Default: no human manager's scouting covers any club, so no fixture is watched.
class SCOUTED_FIXTURE_SERVICES {
public:
    virtual ~SCOUTED_FIXTURE_SERVICES() = default;
    // Whether a club of the fixture is on a human manager's scouting list.
    virtual bool is_fixture_watched(const FIXTURE&) const { return false; }
    // Whether a human manager's scout will look at the players of the fixture: it is watched, or of the
    // competition a scout is sent to.
    virtual bool is_fixture_scouted(const FIXTURE&) const { return false; }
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

struct CLUB;

// What the human managers' searches offer the rest of the game: the short list, the scouts kept in step with
// the club's staff, the two players picked for comparison, the scouts' records of a watched club, the club
// picker of the search screens and the player standard of a club. Defaults: no scout manager, so nobody is on
// a short list, nothing is watched or picked, and every club expects the lowest standard.
class SCOUTING_SERVICES {
public:
    virtual ~SCOUTING_SERVICES() = default;
    // The human manager's short list (null: the one at the screen); 1 when on it, added or removed.
    virtual int is_on_short_list(const STAFF&, const STAFF* /*human*/) const { return 0; }
    virtual int add_to_short_list(const STAFF&, const STAFF* /*human*/) const { return 0; }
    virtual int remove_from_short_list(const STAFF&, const STAFF* /*human*/) const { return 0; }
    // Keeps the human's scout assignments in step with his club's scouts (after signings, appointments,
    // departures and retirements).
    virtual void update_opposition_searches(const STAFF* /*human*/) const {}
    // Empties the human's ten searches (he left his club).
    virtual void clear_human_searches(const STAFF&) const {}
    // The players to compare: which 1 the first, else the second.
    virtual void set_compare_player(const STAFF*, const STAFF* /*human*/, int /*which*/) const {}
    virtual const STAFF* get_compare_player(int /*which*/) const { return nullptr; }
    // The person's 418-byte entry in the scouts' record of his club, or null.
    virtual const std::uint8_t* get_opposition_report(const STAFF&) const { return nullptr; }
    // The i-th watched match line (41 bytes) of such an entry from the oldest, or null.
    virtual const std::uint8_t* get_opposition_report_line(const std::uint8_t* /*entry*/, int /*i*/) const { return nullptr; }
    // Whether a scout search at the screen waits for a club to watch, and the club picked for it.
    virtual bool is_picking_club() const { return false; }
    virtual void set_picked_club(std::int32_t /*club*/) const {}
    // The player quality the club expects, on the current-ability scale (at least 500); `raw` receives the
    // club level, and a given `base` replaces it (without the squad and money adjustments).
    virtual std::int32_t get_club_player_standard(const CLUB&, std::int32_t* /*raw*/, const std::int16_t* /*base*/) const
    {
        return 500;
    }
    // Scout report requests (null club: the club of the human at the screen): whether the club has asked for
    // a report on him still to come; asking for one (1 when asked); what the player screens may offer: 3 asked
    // already, 2 no scout available, 0 an own scout covers him, 1 a scout can be sent, 4 no resources.
    virtual bool has_scout_report(const STAFF&, const CLUB* /*club*/) const { return false; }
    // A judge's view of the player's personality: his good and bad points as bits; and the paragraph that
    // describes them (from the good and bad bits, the reputation of his club and his age; the judge and the
    // player named by their short names). Default: no scout manager, no points seen, so no paragraph.
    virtual void judge_player_personality(const STAFF& /*judge*/, const STAFF& /*player*/, std::int32_t& good,
                                          std::int32_t& bad) const
    {
        good = 0;
        bad = 0;
    }
    virtual void describe_player_personality(std::int32_t /*good*/, std::int32_t /*bad*/, std::int32_t /*club_reputation*/,
                                             std::int32_t /*age*/, char* out, int length, const char* /*judge_name*/ = nullptr,
                                             const char* /*player_name*/ = nullptr) const
    {
        if (out && length > 0) out[0] = 0;
    }
    virtual int add_scout_report_request(const STAFF&, const CLUB* /*club*/) const { return 0; }
    virtual int can_scout_player(const STAFF&, const CLUB* /*club*/) const { return 2; }
};
