// What the competitions (the competition objects of the running game, their tables and season calendars)
// offer the subsystems below them. Installed by the shell once the competitions exist.
#pragma once

#include <cstdint>

#include "code/services/comp_team_stats.h"

struct CLUB;

// Defaults: no competition exists, so no team counts and no table lines.
class COMPETITION_SERVICES {
public:
    virtual ~COMPETITION_SERVICES() = default;
    // Whether a competition object exists for the comp id.
    virtual bool comp_exists(std::int32_t) const { return false; }
    // Its number of teams (0 when not set).
    virtual std::int16_t team_count(std::int32_t) const { return 0; }
    // The club's table line in the competition's statistics; null when it has none (or no statistics).
    virtual const COMP_TEAM_STATS* find_team_stats(std::int32_t, std::int32_t) const { return nullptr; }
    // The index of the ruling body whose discipline the competition's object keeps; 255 none (the default).
    virtual std::uint8_t ruling_body(std::int32_t) const { return 255; }
};

// The season calendar and the league-wide figures. Defaults: the average rating of a game with no
// statistics (6.8) and season dates asked for (1).
class SEASON_SERVICES {
public:
    virtual ~SEASON_SERVICES() = default;
    // The average match rating over every player the statistics keep (6.8 when they keep none).
    virtual double average_player_rating() const { return 6.8; }
    // Asks for the season dates of the club's nation; 1.
    virtual int get_club_season_dates(const CLUB&) const { return 1; }
};

struct DATE;

// What a running league answers about its places. Defaults: no league runs, so none promotes or relegates,
// and no season dates are known (the caller takes its own fallback).
class LEAGUE_SERVICES {
public:
    virtual ~LEAGUE_SERVICES() = default;
    // Whether the competition is a running league with promotion places, resp. relegation places.
    virtual bool has_promotion_places(std::int32_t /*comp*/) const { return false; }
    virtual bool has_relegation_places(std::int32_t /*comp*/) const { return false; }
    // The season's last day for the club's nation; false when unknown.
    virtual bool get_club_season_end(const CLUB&, DATE* /*end*/) const { return false; }
    // The start and end of the club's nation's current season; false outside a season (or without one).
    virtual bool get_club_season_dates(const CLUB&, DATE* /*start*/, DATE* /*end*/) const { return false; }
};

// What the competitions tell the computer managers picking a side. Defaults: every club is still in every
// competition and no league match counts as crucial.
class COMPETITION_STANDING_SERVICES {
public:
    virtual ~COMPETITION_STANDING_SERVICES() = default;
    virtual bool team_still_competing(std::int32_t /*comp*/, const CLUB&) const { return true; }
    // A promotion or relegation match between the two clubs.
    virtual bool is_crucial_league_match(const CLUB&, const CLUB&) const { return false; }
};

struct STAFF;

// The squad numbers of the clubs whose leagues use them. Default: no league uses squad numbers and nobody
// has one.
class SQUAD_NUMBER_SERVICES {
public:
    virtual ~SQUAD_NUMBER_SERVICES() = default;
    virtual bool uses_squad_numbers(const CLUB&) const { return false; }
    // His number at the club, 0 when none, negative while provisional.
    virtual int get_squad_number(const STAFF&, const CLUB&) const { return 0; }
    // Numbers the club's players who have none.
    virtual void assign_squad_numbers(const CLUB&) const {}
};

#include <vector>

class COMP;

// The competitions of the 35 playable-nation entries as the shell walks them. Installed by the shell once
// the competition framework exists. Defaults: no entry has competitions, so there is nothing to save,
// destroy or rebuild and the competition table stays empty.
class KEY_NATION_SERVICES {
public:
    virtual ~KEY_NATION_SERVICES() = default;
    virtual int key_nation_count() const { return 0; }
    // The nation of an entry (-1 for a world or continental body).
    virtual std::int32_t entry_nation(int /*entry*/) const { return -1; }
    // The continent of an entry's continental body (-1 for a nation or a world body).
    virtual std::int32_t entry_continent(int /*entry*/) const { return -1; }
    virtual int competition_count(int /*entry*/) const { return 0; }
    virtual COMP* competition(int /*entry*/, int /*index*/) const { return nullptr; }
    // The id of the competition's record in the database's comp table.
    virtual std::int32_t competition_record_id(const COMP&) const { return -1; }
    // Writes every competition's state file into the temporary folder; 1 when all were written.
    virtual int save_competitions() const { return 1; }
    // Destroys every competition and empties the entries' lists.
    virtual void destroy_competitions() const {}
    // After a load: rebuilds the entries, runs the creators of the active ones (the competitions take
    // their state back from their state files); 1, or 0 when one failed.
    virtual int rebuild_competitions() const { return 1; }
    // The friendly manager enters itself and its tournaments into the table (indexed by record id).
    virtual void enter_friendlies(std::vector<COMP*>& /*table*/) const {}
};

// The break between two seasons of a club's nation, as the season calendars report it. Default: no nation
// reports a break, so every club counts as in season.
class SEASON_BREAK_SERVICES {
public:
    virtual ~SEASON_BREAK_SERVICES() = default;
    // True between seasons, with the days since the last season ended and until the next one starts.
    virtual bool get_season_break(const CLUB&, std::uint16_t* /*since_end*/, std::uint16_t* /*until_start*/) const
    {
        return false;
    }
};

// What the ban news asks about a competition's kind. Defaults: no competition object exists, so none is
// the reserve competition and none is a club league.
class COMP_KIND_CALLS {
public:
    virtual ~COMP_KIND_CALLS() = default;
    virtual bool is_reserve_comp(std::int32_t /*comp*/) const { return false; }
    virtual bool is_club_league(std::int32_t /*comp*/) const { return false; }
};

// What the player statistics ask of the season calendars and the competition objects. Defaults: no
// calendar exists (every club is in season, the season year is the calendar year, no nation has a
// calendar) and no competition object exists (no region byte).
class STATS_SEASON_CALLS {
public:
    virtual ~STATS_SEASON_CALLS() = default;
    // The start year of the current season of the club's nation.
    virtual int get_club_season_year(const CLUB&, int this_year) const { return this_year; }
    // Whether today lies strictly inside the current season of the club's nation.
    virtual bool is_in_season(const CLUB&) const { return true; }
    // The season calendar (0..34) of a nation, -1 none.
    virtual int get_nation_calendar(std::int32_t /*nation*/) const { return -1; }
    // Whether the nation has a season calendar and today lies strictly between its season's start and end.
    virtual bool is_inside_nation_season(std::int32_t /*nation*/) const { return false; }
    // The region byte of a competition object (1 domestic, 2 continental, 4 international), -1 none.
    virtual int get_comp_region(std::int32_t /*comp*/) const { return -1; }
};

// A club's standing in a competition as the evening's reputation drift and squad unrest read it: games
// played, the final position, the three outcome codes (the first the expected outcome), the counters of
// stat types 6 and 7, the competition's team count and level. Default: no competition keeps statistics.
struct CLUB_STANDING {
    std::int32_t games_played = 0;
    std::int32_t position = 0;
    std::int32_t outcome[3] = {};
    std::int32_t stat6 = 0;
    std::int32_t stat7 = 0;
    std::int16_t team_count = 0;
    std::int16_t level = 0;
};

class STANDING_SERVICES {
public:
    virtual ~STANDING_SERVICES() = default;
    virtual bool get_club_standing(std::int32_t /*comp*/, std::int32_t /*club*/, CLUB_STANDING* /*out*/) const { return false; }
};
