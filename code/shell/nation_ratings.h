// Nation ratings: every nation keeps five yearly values of its football strength and the points of the
// current year. On each month's rating day every nation's rating is worked out and the nations are put in
// order, kept for the screens; on day 353 the year's points close into the history, nations that played
// fewer than 12 matches topped up.
//
// The fields live in the nation record's bytes from 168 (kept by the record as read): double base value
// (168), five doubles of history, oldest first (176-208), double current points (216), int16 top-up per
// missing match (224), byte matches counted this year (226).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct NATION;

struct NATION_RATING_FIELDS {
    double base = 0;
    std::array<double, 5> history{};
    double points = 0;
    std::int16_t top_up = 0;
    std::uint8_t matches = 0;
};
NATION_RATING_FIELDS read_nation_rating_fields(const NATION& nation);
void write_nation_rating_fields(NATION& nation, const NATION_RATING_FIELDS& fields);

// The rating days, one day of the year per month (January first); the year closes on the last.
inline constexpr std::array<std::int16_t, 12> rating_days = {19, 50, 79, 110, 140, 171, 201, 232, 263, 293, 323, 353};
inline constexpr std::int16_t rating_year_close_day = 353;

// Gives every nation's five history values its base value; run once when a game is created.
void seed_nation_ratings();
// The evening's update (uses the game date).
void update_nation_ratings();

// The ratings of the last rating day, by nation id, and the nation ids ordered by them (highest first).
struct NATION_RATINGS {
    std::vector<double> rating;
    std::vector<std::int32_t> order;
};
const NATION_RATINGS& nation_ratings();
void reset_nation_ratings();
