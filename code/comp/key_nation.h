// The playable-nations table: 35 entries, three groups of world-level competitions, five continental club
// bodies and the 27 nations whose competitions the game can play. Each entry names the creator that builds
// its competitions, owns the competitions made, and keeps its season calendar. An entry is active when it
// has no nation or its nation is selected; only active entries create competitions and get a slot of the
// fixture calendar.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/date.h"

class COMP;
struct CLUB;
struct CLUB_COMP;
struct CONTINENT;
struct FIXTURE;
struct NATION;
struct STADIUM;

inline constexpr int key_nation_total = 35;
inline constexpr int first_nation_entry = 8;  // entries 0-7 are world and continental bodies
inline constexpr std::uint8_t no_key_nation_slot = 255;  // an inactive entry's slot

#pragma pack(push, 1)
// How a season date is rebuilt: day of month 1-31, month 0-11, year, weekday code (-1 the exact date, 0-6
// the nearest Monday ... Sunday).
struct SEASON_DATE_RULE {
    std::int16_t day;
    std::uint8_t month;
    std::int16_t year;
    std::int16_t weekday;

    DATE make_date() const { return DATE::DATE_from_dmy(day, static_cast<std::int8_t>(month), static_cast<std::uint16_t>(year), weekday); }
};
#pragma pack(pop)
static_assert(sizeof(SEASON_DATE_RULE) == 7);

struct KEY_NATION;
// A creator: builds the entry's competitions and writes its calendar; 1 on success, 0 on failure.
using KEY_NATION_CREATOR = int (*)(KEY_NATION* entry);
// The creators of the 35 entries, in table order (null: the entry builds nothing). The shell holds them.
using KEY_NATION_CREATORS = std::array<KEY_NATION_CREATOR, key_nation_total>;

struct KEY_NATION {
    const NATION* nation = nullptr;        // null for the eight world and continental entries
    const CONTINENT* continent = nullptr;  // the continental body of entries 3-7
    KEY_NATION_CREATOR create_comps = nullptr;
    std::int32_t comp_count = 0;
    std::vector<std::unique_ptr<COMP>> comps;  // comp_count places, owned; a place may be empty
    std::uint8_t slot = no_key_nation_slot;
    std::int16_t season_change_day = 0;    // day of the year on which the seasons end and start
    std::int32_t spans_new_year = 0;       // 1: seasons written "%d/%d"
    std::int16_t base_year = 0;
    std::uint8_t year_step = 1;
    const CLUB_COMP* main_cup = nullptr;
    const CLUB_COMP* league_cup = nullptr;
    const CLUB_COMP* super_cup = nullptr;  // the season-opening super cup, written by the creators
    DATE season_start;
    SEASON_DATE_RULE start_rule{};
    DATE season_end;
    SEASON_DATE_RULE end_rule{};

    // Whether the entry takes part in this game: no nation, or a selected one.
    bool is_active() const;
    // Rebuilds season_start and season_end from the rules.
    void rebuild_season_dates();
};

// The table of the running game.
KEY_NATION& get_key_nation(int index);
int key_nation_count();  // active entries, counted by assign_key_nation_slots
// Every entry back to empty (its competitions destroyed), the count 0.
void reset_key_nations();

// Set-up, in this order, at a new game, a quick start and a load; then the registry is built.
// Fills the 35 rows (nations, bodies, cups, calendars of this year); 0 after a report when the database
// has no nations. The creators are the shell's (none given: no entry builds anything).
int setup_key_nations(const KEY_NATION_CREATORS* creators = nullptr);
// Numbers the active entries 0, 1, 2 ... in table order and counts them; 1.
int assign_key_nation_slots();
// Runs the creator of every active entry in table order and rebuilds its season dates; 0 after a report
// as soon as a creator fails.
int run_key_nation_creators();
// save_to_disk (1) on every competition of every entry; 1, or 0 when a state file could not be written.
int save_key_nation_comps();
// Destroys every competition of every entry and empties the lists.
void destroy_key_nation_comps();

// The season roll-over, every evening after the competitions' evening call: for each active entry whose
// season-change day is today, the season dates move on, and each of its competitions whose chain is
// completed and which does not defer starts its new season, with its ruling body.
void process_season_ends(const DATE& today);

// Lookups (entry indexes 0-34).
std::int8_t find_key_nation(const NATION* nation);  // 4 when the nation has no entry
std::int8_t get_club_key_nation(const CLUB* club);
std::int8_t get_comp_key_nation(const CLUB_COMP* record);
int is_world_comp(const CLUB_COMP* record);
int is_other_international_comp(const CLUB_COMP* record);
int is_key_continent(const CONTINENT* continent);
const NATION* get_main_nation();
const CONTINENT* get_main_continent();

// Seasons.
std::int16_t get_club_season_year(const CLUB* club);
int get_club_season_dates(const CLUB* club, DATE* start, DATE* end);
int format_club_season(int year, const CLUB* club, char* buffer, int length);
int format_comp_season(int year, const CLUB_COMP* record, char* buffer, int length);

// The 35 entry indexes: the three world entries, the continents by name, then the nations by short or full
// name. The list is overwritten by the next call.
const std::uint8_t* sort_key_nations(int by_short_name);

// 1 for the six nations that offer an extra division level, writing its caption when a buffer is given; 0
// for the others, and after a report for a buffer shorter than 20.
int get_extra_division_text(const NATION* nation, char* buffer, int length);

// Fixture-calendar slots.
std::int8_t find_key_nation_by_slot(std::uint8_t slot);
std::uint8_t get_club_key_nation_slot(const CLUB* club);
std::uint8_t get_venue_key_nation_slot(const STADIUM* stadium);
// The slot of a competition's matches; for a friendly or reserve match, give the fixture's competition id
// and its two club ids.
std::uint8_t get_comp_key_nation_slot(const CLUB_COMP* record, std::int32_t fixture_comp = -1,
                                      std::int32_t home_club = -1, std::int32_t away_club = -1);
// The same for a fixture of the calendar (its competition and clubs).
std::uint8_t get_comp_key_nation_slot(const CLUB_COMP* record, const FIXTURE& fixture);

// The selected nations on one or two pages of the new-game screen, split at a letter.
class NATION_PAGES {
public:
    NATION_PAGES(int selected_only, const std::uint8_t* sorted, int by_short_name);
    int page_count() const;
    int get_caption(char* buffer, int length, int page) const;
    int page_of(const NATION* nation) const;
    int counted() const { return count_; }
    char split_character() const { return split_; }

private:
    int selected_only_;
    const std::uint8_t* sorted_;
    int by_short_name_;
    int count_ = 0;
    char split_ = 'Z';
};
