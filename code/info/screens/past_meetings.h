// The past meetings screen: every played match between a club and one opponent over a chosen period, ground
// and with or without friendlies, and a two-row summary of the two sides over those matches. What it found is
// kept per human manager until the day, the pair, the side or the filters change.
#pragma once

#include <cstdint>

struct CLUB;
struct DATE;

// The filter flags (variable 2): one period, one ground, friendlies in or out.
namespace meetings_filter {
inline constexpr std::int32_t all_time = 1, last_3_years = 2, last_5_years = 4, last_10_years = 8, last_25_years = 16,
                              periods = 31;
inline constexpr std::int32_t anywhere = 32, club_ground = 64, opponent_ground = 128, neutral = 256, grounds = 480;
inline constexpr std::int32_t with_friendlies = 512, ignore_friendlies = 1024;
inline constexpr std::int32_t initial = all_time | anywhere | with_friendlies;
}

// The first day of the period of the filter flags: the game's start for All Time (or no period flag), else the
// same day of the year the years before (29 February falls back to 28 February).
DATE meetings_period_start(std::int32_t filter, const DATE& today, const DATE& game_start);
// The flags after one choice: a period or ground flag replaces its group, 512 and 1024 replace each other.
std::int32_t apply_meetings_filter(std::int32_t filter, std::int32_t choice);
// Whether a venue (1 home, 2 away, 3 neutral, from the club's side) passes the ground flags.
bool meetings_venue_passes(std::int32_t filter, int venue);

// The summary row of one side over the matches: played, won, drawn, lost, goals for and against, points
// (3 a win, 1 a draw).
struct MEETINGS_SUMMARY_ROW {
    std::int32_t team = -1;
    int played = 0, won = 0, drawn = 0, lost = 0, goals_for = 0, goals_against = 0, points = 0;
};

// Opens the screen for the club (its first team, or its reserve side) and the opponent; a null side is
// reported and nothing opens. 1 when the screen opened.
int open_past_meetings_screen(CLUB* club, CLUB* opponent, int reserve);
void draw_past_meetings_screen();
std::int32_t past_meetings_screen_event(std::int16_t object);
// Empties every manager's kept meetings (a new game, a load, the game's end).
void clear_past_meetings_caches();
