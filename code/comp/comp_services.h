// The competitions' answers to the database's questions, from the registry of competition objects. The
// shell installs one object of this class as the COMPETITION_SERVICES of the running game.
#pragma once

#include <vector>

#include "code/services/awards.h"
#include "code/services/calendar_calls.h"
#include "code/services/competitions.h"
#include "code/services/season_ends.h"
#include "code/services/transfers.h"

class COMP_OBJECT_SERVICES : public COMPETITION_SERVICES {
public:
    bool comp_exists(std::int32_t comp_id) const override;
    std::int16_t team_count(std::int32_t comp_id) const override;
    // The club's line in the competition's statistics; null without statistics or without a line.
    const COMP_TEAM_STATS* find_team_stats(std::int32_t comp_id, std::int32_t club_id) const override;
    std::uint8_t ruling_body(std::int32_t comp_id) const override;
};

// A player's cup appearances for the cup-tied rules, from the competition's player lines of the season: the
// line keeps the club he last played for in it and the round of that match. The shell installs one object
// of this class as the running game's CUP_TIE_CALLS.
class CUP_TIE_ANSWERS : public CUP_TIE_CALLS {
public:
    bool played_for_other_club(const STAFF& person, std::int32_t comp_id, std::int16_t* round) const override;
};

// Lengths of time as text, from the shared record helpers. The shell installs one object of this class as
// the running game's HISTORY_TEXT_CALLS (the injury and ban news write their lengths with it).
class DURATION_TEXT_ANSWERS : public HISTORY_TEXT_CALLS {
public:
    int get_duration_text(int days, char* out, int length, int approximate) const override;
};

// A club's standing in a competition from its line in the competition's statistics (the counters of stat
// types 6 and 7 are its current winning and losing runs). The shell installs one object as the running
// game's STANDING_SERVICES.
class COMP_STANDINGS : public STANDING_SERVICES {
public:
    bool get_club_standing(std::int32_t comp_id, std::int32_t club_id, CLUB_STANDING* out) const override;
};

// A club's league form for the crowds of its home matches, from the same line: its current runs, its outcome
// codes, its games and the rank its competition gives it by strength.
class COMP_FORM_ANSWERS : public COMP_FORM_CALLS {
public:
    bool get_league_form(std::int32_t comp_id, std::int32_t club_id, LEAGUE_FORM* out) const override;
};

// A competition's kind and region byte from its object (the reserve competition by its global name, a club
// league by its table's clubs). The shell installs one object of this class as the running game's
// COMP_KIND_CALLS and STATS_SEASON_CALLS: a nation's season calendar is its playable-nation entry; the
// season year and the in-season test keep their defaults.
class COMP_KIND_ANSWERS : public COMP_KIND_CALLS, public STATS_SEASON_CALLS {
public:
    bool is_reserve_comp(std::int32_t comp) const override;
    bool is_club_league(std::int32_t comp) const override;
    int get_nation_calendar(std::int32_t nation) const override;
    bool is_inside_nation_season(std::int32_t nation) const override;
    int get_comp_region(std::int32_t comp) const override;
};

// What the computer managers picking a side ask of the competitions: whether a club is still in a
// competition (its object's own test; a competition without an object keeps everybody in it), and whether a
// league match is between two clubs of the same title or promotion race.
class COMP_STANDING_ANSWERS : public COMPETITION_STANDING_SERVICES {
public:
    bool team_still_competing(std::int32_t comp_id, const CLUB& club) const override;
    bool is_crucial_league_match(const CLUB& a, const CLUB& b) const override;
};

// What a running league answers about its places, and the season's last day of a club's nation from the
// playable-nation calendars.
class LEAGUE_ANSWERS : public LEAGUE_SERVICES {
public:
    bool has_promotion_places(std::int32_t comp_id) const override;
    bool has_relegation_places(std::int32_t comp_id) const override;
    bool get_club_season_end(const CLUB& club, DATE* end) const override;
    bool get_club_season_dates(const CLUB& club, DATE* start, DATE* end) const override;
};

// A running league's places and level (its record's int16 figure), and its standing records in standing order.
class LEAGUE_TABLE_ANSWERS : public LEAGUE_TABLE_SERVICES {
public:
    bool get_league_places(std::int32_t comp_id, LEAGUE_PLACES& places) const override;
    void get_top_teams(std::int32_t comp_id, int most, std::vector<LEAGUE_FINISH>& finishes) const override;
};

// The break between two seasons of a club's nation, from its playable-nation calendar (the days of the
// year its seasons start and end); a club of a nation without a calendar is always in season.
class SEASON_BREAK_ANSWERS : public SEASON_BREAK_SERVICES {
public:
    bool get_season_break(const CLUB& club, std::uint16_t* since_end, std::uint16_t* until_start) const override;
};

// The game's season breaks held over a stretch in which neither the day nor the nations' calendars move (the
// daily player update's pass, an unwatched part of the day's matches): the answer depends on the club's nation
// and the day alone, so it is asked once a nation. Every fit player's fitness catch-up asks his club's.
class HELD_SEASON_BREAKS final : public SEASON_BREAK_SERVICES {
public:
    explicit HELD_SEASON_BREAKS(const SEASON_BREAK_ANSWERS& asked);
    bool get_season_break(const CLUB& club, std::uint16_t* since_end, std::uint16_t* until_start) const override;

private:
    struct KEPT {
        bool known = false;
        bool on_break = false;
        std::uint16_t since_end = 0, until_start = 0;
    };
    const SEASON_BREAK_ANSWERS& asked_;
    mutable std::vector<KEPT> kept_;  // by nation
};
