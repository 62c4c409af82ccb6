// The filter record of a search: which of the persons a search found are shown, tested from the point of view
// of the human manager at the screen. The record is stored byte for byte in search files and in the scouting
// member of saved games, so its layout is fixed.
//
// The option word holds one option of each group (the contract group may hold none). An option is named by its
// 64-bit value; the groups and their options are one table (search_filters.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

struct SEARCH_RESULT;
struct STAFF;

inline constexpr int player_attribute_count = 31;
inline constexpr int staff_attribute_count = 12;
inline constexpr int filter_text_size = 26;  // 25 characters and the terminator

// Options named by the filters' callers (the rest are in the table).
namespace search_option {
inline constexpr std::uint64_t high(std::uint32_t bits) { return std::uint64_t{bits} << 32; }
inline constexpr std::uint64_t any_nationality = 0x1;
inline constexpr std::uint64_t home_nationality = 0x2;
inline constexpr std::uint64_t eu_nationality = 0x4;
inline constexpr std::uint64_t basque_nationality = 0x8;
inline constexpr std::uint64_t nation_nationality = 0x10;
inline constexpr std::uint64_t region_nationality = 0x20;
inline constexpr std::uint64_t restore_nationality = 0x40;
inline constexpr std::uint64_t based_anywhere = 0x100000;
inline constexpr std::uint64_t based_in_nation = 0x800000;
inline constexpr std::uint64_t based_in_region = 0x1000000;
inline constexpr std::uint64_t restore_based = 0x2000000;
inline constexpr std::uint64_t value_in_band = 0x8000000;
inline constexpr std::uint64_t unprotected_contract = 0x80000000;
inline constexpr std::uint64_t expired_contract = high(0x1);
inline constexpr std::uint64_t expiring_contract = high(0x2);
inline constexpr std::uint64_t clear_contract = high(0x3) | 0x80000000;
inline constexpr std::uint64_t player_attributes_off = high(0x20000);
inline constexpr std::uint64_t player_attributes_on = high(0x40000);
inline constexpr std::uint64_t staff_attributes_off = high(0x80000);
inline constexpr std::uint64_t staff_attributes_on = high(0x100000);
inline constexpr std::uint64_t text_must_match = high(0x400000);
inline constexpr std::uint64_t own_squad_none = high(0x4000000);
inline constexpr std::uint64_t own_squad_all = high(0x8000000);
inline constexpr std::uint64_t own_squad_senior = high(0x10000000);
inline constexpr std::uint64_t own_squad_reserve = high(0x20000000);
inline constexpr std::uint64_t scouted_only = high(0x80000000);
inline constexpr std::uint64_t defaults = high(0x44AAA884) | 0x14140081;
}  // namespace search_option

#pragma pack(push, 1)
struct SEARCH_FILTERS {
    std::uint64_t options;
    std::uint64_t remembered_nationality;
    std::uint64_t remembered_based;
    std::int32_t nationality_nation;
    std::uint8_t nationality_region;
    std::uint8_t language_choice;
    std::int32_t based_nation;
    std::uint8_t based_region;
    std::int8_t value_band;
    std::uint8_t job;
    std::uint8_t attribute_minimum[player_attribute_count];
    std::uint8_t attribute_maximum[player_attribute_count];
    std::uint8_t attributes_set;
    std::uint8_t attributes_needed;
    std::uint8_t staff_attribute_minimum[staff_attribute_count];
    std::uint8_t staff_attribute_maximum[staff_attribute_count];
    std::uint8_t staff_attributes_set;
    std::uint8_t staff_attributes_needed;
    char text[filter_text_size];

    SEARCH_FILTERS();

    // Sets one option (or runs a command option); 1 when the option word changed.
    int select_option(std::uint64_t option);
    bool has_option(std::uint64_t option) const { return (options & option) == option; }

    // 1, or 0 after an error report with the field unchanged when the value is out of range.
    int set_nationality_nation(std::int32_t nation);
    int set_based_nation(std::int32_t nation);
    int set_nationality_region(int code);
    int set_based_region(int code);
    int set_language_choice(int choice);
    int set_value_band(int band);
    int set_job(int code);

    // The minimum of player attribute 1..31, or with `staff` of staff attribute 1..12 (1 after an error report
    // when out of range).
    int get_attribute_minimum(int id, int staff) const;
    // 1 when changed, 0 when the level is the current minimum or on an error.
    int set_attribute_minimum(int id, int level, int staff);
    int raise_attributes_needed(int staff);
    int lower_attributes_needed(int staff);

    void reset_general();
    void reset_attributes();

    // 1 when the entry's person passes every active filter.
    int matches(const SEARCH_RESULT* entry) const;
};
#pragma pack(pop)
static_assert(sizeof(SEARCH_FILTERS) == 153);
static_assert(offsetof(SEARCH_FILTERS, nationality_nation) == 24 && offsetof(SEARCH_FILTERS, nationality_region) == 28);
static_assert(offsetof(SEARCH_FILTERS, based_nation) == 30 && offsetof(SEARCH_FILTERS, value_band) == 35);
static_assert(offsetof(SEARCH_FILTERS, attribute_minimum) == 37 && offsetof(SEARCH_FILTERS, attribute_maximum) == 68);
static_assert(offsetof(SEARCH_FILTERS, attributes_set) == 99 && offsetof(SEARCH_FILTERS, staff_attribute_minimum) == 101);
static_assert(offsetof(SEARCH_FILTERS, staff_attribute_maximum) == 113 && offsetof(SEARCH_FILTERS, staff_attributes_set) == 125);
static_assert(offsetof(SEARCH_FILTERS, text) == 127);

// The nation a human manager's options speak of: his club's nation, else his national side's, else his own
// nationality; -1 without one.
std::int32_t get_home_nation(const STAFF* manager);
