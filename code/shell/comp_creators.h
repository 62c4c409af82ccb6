// The competition creators of the 35 playable-nation entries: each builds the competitions of its nation or
// body from the class-stem table and writes the entry's season calendar. The same creators serve a new game
// and a load (the competitions then take their state back from their state files).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "code/comp/key_nation.h"

class COMP;
struct CLUB_COMP;
struct DIVISION_ROW;
struct CUP_ROW;
struct SUPER_CUP_ROW;

// A competition class's constructor: the season year and the competition's database record; null when the
// object cannot be made.
using COMP_CONSTRUCTOR = std::unique_ptr<COMP> (*)(std::int16_t season_year, CLUB_COMP* record);

// One row of the class-stem table: the class's source stem and its constructor, or the division row a league
// of the stem runs, or the cup or super-cup row a cup of the stem runs (none while the class is not built: its places stay
// empty).
struct COMP_CLASS {
    const char* stem;
    COMP_CONSTRUCTOR construct = nullptr;
    const DIVISION_ROW* division = nullptr;
    const CUP_ROW* cup = nullptr;
    const SUPER_CUP_ROW* super_cup = nullptr;

    explicit operator bool() const { return construct || division || cup || super_cup; }
    // The competition of the stem for the season and record (null when the class is not built).
    std::unique_ptr<COMP> operator()(std::int16_t season_year, CLUB_COMP* record) const;
};

// The rows of the class-stem table (comp_classes.cpp): every division row, every cup and super-cup row, then the other classes.
const std::vector<COMP_CLASS>& comp_class_table();
// The class of a stem; empty (a stem without one is noted once in the debug text).
COMP_CLASS find_comp_class(const char* stem);
// Tests: a constructor for every stem in place of the table (null puts the table back).
void set_comp_class_override(COMP_CONSTRUCTOR (*lookup)(const char* stem));

// The creators of the 35 entries in table order, for setup_key_nations.
const KEY_NATION_CREATORS& key_nation_creators();

// What a creator builds for an entry at the current selection: the stem and record id of each place.
struct CREATOR_PLACE {
    const char* stem;
    std::int32_t record;
};
std::vector<CREATOR_PLACE> creator_places(int entry);
// The creator's own name ("create_english_comps"), or "" outside the table.
const char* creator_name(int entry);

// The database's first season starts in this year; the base season year of the bodies and of Scotland.
inline constexpr std::int16_t database_first_season_year = 2001;

int create_world_cup_comps(KEY_NATION* entry);
int create_other_int_comps(KEY_NATION* entry);
int create_world_club_comps(KEY_NATION* entry);
int create_european_club_comps(KEY_NATION* entry);
int create_north_american_club_comps(KEY_NATION* entry);
int create_south_american_club_comps(KEY_NATION* entry);
int create_asian_club_comps(KEY_NATION* entry);
int create_oceanian_club_comps(KEY_NATION* entry);
int create_argentine_comps(KEY_NATION* entry);
int create_australian_comps(KEY_NATION* entry);
int create_belgian_comps(KEY_NATION* entry);
int create_brazilian_comps(KEY_NATION* entry);
int create_croatian_comps(KEY_NATION* entry);
int create_danish_comps(KEY_NATION* entry);
int create_english_comps(KEY_NATION* entry);
int create_finnish_comps(KEY_NATION* entry);
int create_french_comps(KEY_NATION* entry);
int create_german_comps(KEY_NATION* entry);
int create_greek_comps(KEY_NATION* entry);
int create_dutch_comps(KEY_NATION* entry);
int create_irish_comps(KEY_NATION* entry);
int create_italian_comps(KEY_NATION* entry);
int create_japanese_comps(KEY_NATION* entry);
int create_northern_irish_comps(KEY_NATION* entry);
int create_norwegian_comps(KEY_NATION* entry);
int create_polish_comps(KEY_NATION* entry);
int create_portuguese_comps(KEY_NATION* entry);
int create_russian_comps(KEY_NATION* entry);
int create_scottish_comps(KEY_NATION* entry);
int create_korean_comps(KEY_NATION* entry);
int create_spanish_comps(KEY_NATION* entry);
int create_swedish_comps(KEY_NATION* entry);
int create_turkish_comps(KEY_NATION* entry);
int create_united_states_comps(KEY_NATION* entry);
int create_welsh_comps(KEY_NATION* entry);
