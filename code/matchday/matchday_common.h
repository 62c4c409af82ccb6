// What the match-day modules share: the human-manager persons, the national sides, the match-day settings
// that the shell sets from its configuration, and reading a whole saved-game member.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ZIP_ARCHIVE;

struct CLUB;
struct FIXTURE;
struct MATCH_FIXTURE;
class MATCH_DAY;

// The competitions and nations that the match-interest rules name, found once per game by their names, and
// the continents of the foreground nations' calendars.
struct SPECIAL_COMPS {
    bool built = false;
    std::int32_t friendly = -1, reserve = -1, b_international = -1, under_21 = -1, welsh_premier_cup = -1;
    std::int32_t african_nations = -1, wc_africa = -1, wc_asia = -1, wc_concacaf = -1, wc_europe = -1, wc_oceania = -1,
                 wc_south_america = -1;
    std::int32_t england = -1, wales = -1, france = -1;
    std::vector<std::uint8_t> continent_foreground;
};

// The settings of match day, set by the shell from its configuration; reset_match_day_settings puts the
// defaults back for a new game and for every test, the engine's settings (match_settings.h) with them.
struct MATCH_DAY_SETTINGS {
    bool watch_screens = false;     // the match screens that drive watched matches are present
    bool game_under_way = true;     // false during the pre-game days of a new game
    std::uint32_t game_options = 0; // 0x40000 and 0x80000 slow the background match
    // Runs the match screens until the human managers continue (installed by the screens); null: no
    // watched phase, every match is played in the background pass.
    void (*run_watched_phase)(MATCH_DAY& day) = nullptr;
    // Opens the fixture list of the day's competition (its index) for every human manager and runs the screens
    // until they continue (installed by the screens); null: the day's fixtures are not shown.
    void (*open_match_day_screen)(MATCH_DAY& day, int comp) = nullptr;
    // Shows a line of progress (installed by the shell); null: nothing is shown.
    void (*show_progress)(const char* text) = nullptr;
    // Sets the unsaved-changes flag of the running game (installed by the shell).
    void (*set_unsaved_changes)() = nullptr;
    SPECIAL_COMPS special;
};
MATCH_DAY_SETTINGS& match_day_settings();
void reset_match_day_settings();
// The special competitions, built at the first call after a reset.
const SPECIAL_COMPS& special_comps();

// Whether the person id is one of the sixteen human-manager persons (the last sixteen of the person
// table) and, with `kind_one`, active (kind byte 1; else any non-zero kind).
bool is_active_human_person(std::int32_t person, bool kind_one);
// Whether the club id is a national side (the last records of the club table).
bool is_national_side(std::int32_t club);
// The human-managed test of the managers' subsystem, with a null club answering false.
bool human_managed(const CLUB* club, int include_inactive, int first_team);

// The whole member of a saved game, at most `limit` bytes; false when it cannot be opened or is longer.
bool read_matchday_member(ZIP_ARCHIVE& archive, const char* member, std::size_t limit, std::vector<std::uint8_t>& bytes);

// The match engine's view of a calendar fixture (ids turned into records, "none" bytes into -1; the view
// points back at the fixture, which must outlive it), and the engine's result written back into the
// calendar fixture.
MATCH_FIXTURE to_match_fixture(const FIXTURE& fixture);
void apply_match_result(const MATCH_FIXTURE& match, FIXTURE& fixture);
