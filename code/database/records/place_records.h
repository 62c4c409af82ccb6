// Place records: continents, nations, cities, stadiums and colours.
#pragma once

#include <cstddef>
#include <cstdint>

#include "code/database/records/record_basics.h"

#pragma pack(push, 1)

// The file's pack(1) puts each field directly after the last: 4 + 26 + 1 + 4 + 26 + 102 + 27 + 8 =
// 198 bytes. The double therefore starts at 190, which is not a multiple of 8, so copy it out
// before using it.
struct CONTINENT {
    std::int32_t id;
    char name[26];
    std::int8_t name_attribute;
    char abbreviation[4];
    char adjective[26];
    char alternative_name[102];
    char second_alternative_name[27];
    double club_strength;
};
// This size must agree with the continents row in table_kinds.cpp, since file_record_size answers
// from that row and not from sizeof.
static_assert(sizeof(CONTINENT) == 198);
static_assert(offsetof(CONTINENT, name_attribute) == 30 && offsetof(CONTINENT, adjective) == 35);
static_assert(offsetof(CONTINENT, alternative_name) == 61 && offsetof(CONTINENT, club_strength) == 190);

struct NATION {
    std::int32_t id;
    char name[51];
    std::int8_t name_attribute;
    char short_name[26];
    std::int8_t short_name_attribute;
    char abbreviation[4];
    char nationality[26];
    RECORD_LINK continent;
    std::int8_t zone;
    std::int8_t region;
    std::int8_t name_group;
    std::int8_t first_language;
    std::int8_t second_language;
    RECORD_LINK capital;
    std::int8_t economy_class;
    std::int8_t eu_status;
    RECORD_LINK national_stadium;
    std::int8_t tour_rank;
    std::int8_t standing;
    std::int16_t tour_weight;
    std::int32_t player_count;
    // Unnamed bytes carry their offset in the name and hold their place: 140 + 2 = 142, where
    // reputation must start. Removing or resizing them shifts every later field.
    std::uint8_t unnamed_140[2];
    std::int16_t reputation;
    RECORD_LINK home_colour_1;
    RECORD_LINK home_colour_2;
    RECORD_LINK away_colour_1;
    RECORD_LINK away_colour_2;
    RECORD_LINK third_colour_1;
    RECORD_LINK third_colour_2;
    // Six doubles fill bytes 168 to 215, so ranking_points lands on 216.
    double coefficient_history[6];  // European season averages, oldest first
    double ranking_points;          // world ranking points at the start of the game
    // 224 + 48 = 272, the start of the friendly partner links.
    std::uint8_t unnamed_224[48];
    RECORD_LINK friendly_partner_1;
    RECORD_LINK friendly_partner_2;
    RECORD_LINK friendly_partner_3;
    std::uint8_t selection_flags;
    std::uint8_t unnamed_285[5];
};
static_assert(sizeof(NATION) == 290);
static_assert(offsetof(NATION, short_name) == 56 && offsetof(NATION, abbreviation) == 83);
static_assert(offsetof(NATION, nationality) == 87 && offsetof(NATION, continent) == 113);
static_assert(offsetof(NATION, region) == 118 && offsetof(NATION, capital) == 122);
static_assert(offsetof(NATION, economy_class) == 126 && offsetof(NATION, national_stadium) == 128);
static_assert(offsetof(NATION, tour_weight) == 134 && offsetof(NATION, player_count) == 136);
static_assert(offsetof(NATION, reputation) == 142 && offsetof(NATION, home_colour_1) == 144);
static_assert(offsetof(NATION, third_colour_2) == 164 && offsetof(NATION, friendly_partner_1) == 272);
static_assert(offsetof(NATION, selection_flags) == 284);
static_assert(offsetof(NATION, coefficient_history) == 168 && offsetof(NATION, ranking_points) == 216);

// Without packing, the compiler would pad before position_x and again after attraction. Here
// weather_region follows the single attraction byte at once, at 52, which gives the 56 bytes that
// both versions of the cities row expect.
struct CITY {
    std::int32_t id;
    char name[26];
    std::int8_t name_attribute;
    RECORD_LINK nation;
    double position_x;
    double position_y;
    std::int8_t attraction;
    std::int32_t weather_region;
};
static_assert(sizeof(CITY) == 56);
static_assert(offsetof(CITY, nation) == 31 && offsetof(CITY, position_x) == 35);
static_assert(offsetof(CITY, attraction) == 51 && offsetof(CITY, weather_region) == 52);

// 4 + 51 + 1 + 4 brings capacity to 60. Three 32-bit capacities and a link then lead to the two
// single-byte flags at 76 and 77.
struct STADIUM {
    std::int32_t id;
    char name[51];
    std::int8_t name_attribute;
    RECORD_LINK city;
    std::int32_t capacity;
    std::int32_t seated_capacity;
    std::int32_t expansion_capacity;
    RECORD_LINK linked_stadium;
    std::uint8_t retractable_roof;
    std::uint8_t undersoil_heating;
};
static_assert(sizeof(STADIUM) == 78);
static_assert(offsetof(STADIUM, city) == 56 && offsetof(STADIUM, capacity) == 60);
static_assert(offsetof(STADIUM, linked_stadium) == 72 && offsetof(STADIUM, undersoil_heating) == 77);

// The three channel bytes follow the name directly at 55, 56 and 57, one byte per channel with no
// fourth one, which makes 58 in all.
struct COLOUR {
    std::int32_t id;
    char name[51];
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};
static_assert(sizeof(COLOUR) == 58);
static_assert(offsetof(COLOUR, red) == 55 && offsetof(COLOUR, blue) == 57);

#pragma pack(pop)
