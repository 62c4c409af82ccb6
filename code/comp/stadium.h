// The stadium of every fixture: the home ground, a neutral ground, a host nation's stadium, a national
// stadium or a stadium of a size class; the bookings of stadiums used as neutral venues; the crowd of a
// match; and the closure of England's national stadium until July 2003.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/date.h"

struct CITY;
struct CLUB;
struct CONTINENT;
struct FIXTURE;
struct NATION;
struct STADIUM;

// Venue rules.
inline constexpr std::int32_t venue_home_ground = 0;
inline constexpr std::int32_t venue_none = 1;
inline constexpr std::int32_t venue_not_national = 2;
inline constexpr std::int32_t venue_national = 4;
inline constexpr std::int32_t venue_neutral_travel = 8;
inline constexpr std::int32_t venue_given = 0x10;
inline constexpr std::int32_t venue_capacity_fit = 0x20;
inline constexpr std::int32_t venue_size_classes = 0x7FC0;  // 0x40 ... 0x4000
inline constexpr std::int32_t venue_monaco = 0x8000;
inline constexpr std::int32_t stadium_closure_version = 253993;

#pragma pack(push, 1)
struct STADIUM_BOOKING {
    std::int32_t stadium_id;
    std::int16_t day;
    std::int16_t year;
    std::int32_t leap;
};
struct VENUE_ENTRY {
    std::int32_t nation_id;
    std::int32_t continent_id;
    std::int32_t national_flag;
    std::int32_t stadium_id;  // -1 none
};
#pragma pack(pop)
static_assert(sizeof(STADIUM_BOOKING) == 12);
static_assert(sizeof(VENUE_ENTRY) == 16);

class STADIUM_MANAGER {
public:
    // Reads Stadium.tmp; without a readable one (a new game) the Under 21 sides lose their grounds and the
    // venue table is built.
    explicit STADIUM_MANAGER(std::int32_t game_version = stadium_closure_version);

    void set_fixture_venue(std::int32_t rule, FIXTURE* fixture, std::int32_t given);
    std::int32_t get_attendance(const FIXTURE* fixture, std::int32_t* out);
    void daily_update(const DATE& today);
    bool is_stadium_free(const STADIUM* stadium, const DATE& date) const;
    void book_stadium(const STADIUM* stadium, const DATE* date);
    const STADIUM* choose_stadium(std::int32_t rule, const CONTINENT* continent, const NATION* nation, const DATE& date,
                                  const CLUB* home, const CLUB* away, const FIXTURE* fixture);
    std::int32_t score_stadium(const STADIUM* stadium, std::int32_t rule, const CLUB* home, const CLUB* away,
                               const FIXTURE* fixture) const;
    double get_travelling_fraction(const FIXTURE& fixture, const CITY* venue, const CITY* club_city, double factor) const;
    void build_venue_table();
    int load_from_disk(std::int32_t game_version = stadium_closure_version);
    int save_to_disk() const;

    std::vector<STADIUM_BOOKING> bookings;
    std::int32_t booking_capacity = 0;
    std::vector<VENUE_ENTRY> venues;
    std::int32_t venue_capacity = 0;
    std::uint8_t venue_order = 0;  // 1 nation, 2 continent, 3 capacity
    std::int32_t closed_national_stadium = -1;

private:
    void sort_venues(std::uint8_t order);
    void sort_bookings();
};

extern STADIUM_MANAGER* stadium_manager;
STADIUM_MANAGER* create_stadium_manager(std::int32_t game_version = stadium_closure_version);
void destroy_stadium_manager();
