// What the match-day modules share: the human-manager persons, the national sides, the match-day settings
// that the shell sets from its configuration, and reading a whole saved-game member.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct CLUB;
struct FIXTURE;
struct MATCH_FIXTURE;

// The settings of match day, set by the shell from its configuration; reset_match_day_settings puts the
// defaults back for a new game and for every test.
struct MATCH_DAY_SETTINGS {
    bool match_engine_on = true;    // "ENABLE_MATCH_ENGINE=" of the automatic set-up file
    bool watch_screens = false;     // the match screens that drive watched matches are present
    bool game_under_way = true;     // false during the pre-game days of a new game
    std::uint32_t game_options = 0; // 0x40000 and 0x80000 slow the background match
};
MATCH_DAY_SETTINGS& match_day_settings();
void reset_match_day_settings();
inline bool match_engine_enabled() { return match_day_settings().match_engine_on; }

// Whether the person id is one of the sixteen human-manager persons (the last sixteen of the person
// table) and, with `kind_one`, active (kind byte 1; else any non-zero kind).
bool is_active_human_person(std::int32_t person, bool kind_one);
// Whether the club id is a national side (the last records of the club table).
bool is_national_side(std::int32_t club);
// The human-managed test of the managers' subsystem, with a null club answering false.
bool human_managed(const CLUB* club, int include_inactive, int first_team);

// The whole member of a saved game, at most `limit` bytes; false when it cannot be opened or is longer.
bool read_matchday_member(const char* archive_path, const char* member, std::size_t limit, std::vector<std::uint8_t>& bytes);

// The match engine's view of a calendar fixture (ids turned into records, "none" bytes into -1), and the
// engine's result written back into the calendar fixture.
MATCH_FIXTURE to_match_fixture(const FIXTURE& fixture);
void apply_match_result(const MATCH_FIXTURE& match, FIXTURE& fixture);
