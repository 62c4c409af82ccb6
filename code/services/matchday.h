// What match day offers the match engine (the weather of a match) and the screens of other subsystems (the
// lines of a recorded match's statistics). Installed by the shell.
#pragma once

#include <memory>

#include "code/services/matches.h"

#include <cstdint>

#include "base/date.h"

struct CLUB_COMP;
struct MATCH_FIXTURE;
struct MATCH_STATS_BLOCK;
struct CLUB;

// The weather of a match, 4 bytes: wind force 0..4, precipitation (0 none, 1 wet, 2 drizzle, 3 shower,
// 5 downpour, 6 sleet, 7 hail, 8 light snow, 9 heavy snow), temperature in degrees Celsius and the city's
// kind 0..2.
struct MATCH_WEATHER {
    std::uint8_t wind = 0;
    std::uint8_t precipitation = 0;
    std::int8_t temperature = 0;
    std::uint8_t kind = 0;
};
static_assert(sizeof(MATCH_WEATHER) == 4);

// Default: fine weather on a good ground (condition 0) and no risk of abandonment; without a weather model
// the weather and the pitch read as empty texts.
class WEATHER_SERVICES {
public:
    virtual ~WEATHER_SERVICES() = default;
    virtual MATCH_WEATHER get_fixture_weather(const MATCH_FIXTURE&) const { return {}; }
    // The ground condition code 0, 1, 2, 4, 8, 16, 32 or 64.
    virtual int get_match_conditions(const MATCH_FIXTURE&) const { return 0; }
    // The risk code 0..3 (bit 1: the match may be abandoned).
    virtual int get_match_risk(const MATCH_FIXTURE&) const { return 0; }
    // The weather and a ground condition code as the screens show them.
    virtual void weather_text(const MATCH_WEATHER&, char* text, int length) const
    {
        if (text && length > 0) text[0] = 0;
    }
    virtual void pitch_condition_text(int /*ground*/, char* text, int length) const
    {
        if (text && length > 0) text[0] = 0;
    }
};

// One player line of a recorded match's statistics block.
struct PLAYER_LINE_VIEW {
    std::int32_t person = -1;
    std::int32_t first_name = -1;
    std::int32_t second_name = -1;
    std::int32_t common_name = -1;
    DATE date_of_birth;
    std::int32_t shirt_number = 0;
    std::uint8_t state = 251;  // 251: the line holds no player
};

// The player lines of one recorded match (side 0 home, 1 away; line 0..19). Default: every line empty.
class RECORDED_MATCH_LINES {
public:
    virtual ~RECORDED_MATCH_LINES() = default;
    virtual PLAYER_LINE_VIEW get_line(int /*side*/, int /*line*/) const { return {}; }
};

// Defaults: no match day exists, so nothing is being played and there is nothing to re-mark.
class MATCH_DAY_SERVICES {
public:
    virtual ~MATCH_DAY_SERVICES() = default;
    // Whether the fixture is being played now (today, this part of the day, past its pre-match screen).
    virtual bool is_being_played(std::int32_t /*fixture*/) const { return false; }
    // Re-marks today's matches that involve a human manager's club or a followed fixture.
    virtual void mark_human_matches() const {}
    // Whether the club (by id) is playing a match at this moment.
    virtual bool is_club_playing_now(std::int32_t /*club*/) const { return false; }
    // The club's match in play on the current match day, as the tactics screen reads and changes it: a
    // handle that finds the match again through the match day at every call, so that it reaches nothing
    // once the match is over. Null when the club plays none now (the default: the screen then shows the
    // club's current tactics).
    virtual std::unique_ptr<MATCH_IN_PLAY> match_in_play(const CLUB&) const { return nullptr; }
    // Whether a match statistics slot still holds the match of the two clubs on the day (a slot is reused
    // once its match is forgotten); false without statistics.
    virtual bool stats_slot_matches(std::int32_t /*slot*/, std::int32_t /*club_a*/, std::int32_t /*club_b*/,
                                    int /*day*/, int /*year*/) const
    {
        return false;
    }
    // Reads the statistics of the match of the two clubs on the day from its slot into the block; false
    // when the slot no longer holds that match or cannot be read (and without statistics).
    virtual bool read_stats_slot(std::int32_t /*slot*/, std::int32_t /*club_a*/, std::int32_t /*club_b*/, int /*day*/,
                                 int /*year*/, MATCH_STATS_BLOCK* /*block*/) const
    {
        return false;
    }
    // The name the match reports give a player line of a side of the block (the longer form where two
    // players share the short one); empty without a match day.
    virtual void match_player_name(const MATCH_STATS_BLOCK& /*block*/, int /*side*/, int /*line*/, char* text,
                                   int length) const
    {
        if (text && length > 0) text[0] = 0;
    }
    // The strictness 1..20 of an official (by index); without officials every referee reads as a fair 10.
    virtual int referee_strictness(std::int32_t /*official*/) const { return 10; }
    // A referee's mark 1..10 for a match with its dismissals and cautions, added to his season record; false
    // when no officials are kept, so nothing was recorded.
    virtual bool record_referee_mark(std::int32_t /*official*/, int /*dismissals*/, int /*cautions*/,
                                     int /*mark*/) const
    {
        return false;
    }
};

// The match day as the day road drives it. Defaults: no match day exists, so no match is played and the
// weather, officials and simulated statistics stand still.
class MATCH_DAY_CALLS {
public:
    virtual ~MATCH_DAY_CALLS() = default;
    // Plays every match of the part of the day (with the match-day screens when `screens` is 1).
    virtual void play_matches(const DATE& /*today*/, std::uint8_t /*time_of_day*/, int /*screens*/) const {}
    virtual void weather_daily_drift() const {}
    virtual void officials_daily_update() const {}
    // The competition's season is over: its retired officials are replaced.
    virtual void replace_retired_officials(const CLUB_COMP&) const {}
    virtual void simulated_stats_daily_update() const {}
    // The choice of nations is new (a new game's league selection).
    virtual void mark_new_nation_choice() const {}
    // Ends the part of the day that play_matches opened (after the competitions' daily call): the match-day
    // screen once more when `screens` is 1, then the matches are cleared and the match day freed.
    virtual void close_matches(int /*screens*/) const {}
};
