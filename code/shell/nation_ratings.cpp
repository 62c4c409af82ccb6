/*
 * Keeps a football rating for each counted nation, worked out from five yearly totals and the
 * running year's points held in the nation record's raw bytes. Seeding fills the history once, and
 * the daily update then does its work on rating days only, reading fields out, changing them and
 * writing them back. Its results go into one file-wide table that the screens read until the next
 * rating day replaces it.
 */
#include "code/shell/nation_ratings.h"

#include <algorithm>
#include <numeric>

#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/record_basics.h"
#include "platform/little_endian.h"

namespace {

constexpr std::size_t fields_offset = 168;
constexpr int full_year_of_matches = 12;

NATION_RATINGS ratings;

}  // namespace

NATION_RATING_FIELDS read_nation_rating_fields(const NATION& nation)
{
    const std::uint8_t* p = record_bytes(nation) + fields_offset;
    NATION_RATING_FIELDS fields;
    fields.base = load_le<double>(p);
    for (std::size_t i = 0; i < 5; ++i) fields.history[i] = load_le<double>(p + 8 + 8 * i);
    fields.points = load_le<double>(p + 48);
    fields.top_up = load_le<std::int16_t>(p + 56);
    fields.matches = p[58];
    return fields;
}

void write_nation_rating_fields(NATION& nation, const NATION_RATING_FIELDS& fields)
{
    std::uint8_t* p = record_bytes(nation) + fields_offset;
    store_le(p, fields.base);
    for (std::size_t i = 0; i < 5; ++i) store_le(p + 8 + 8 * i, fields.history[i]);
    store_le(p + 48, fields.points);
    store_le(p + 56, fields.top_up);
    p[58] = fields.matches;
}

void seed_nation_ratings()
{
    for (NATION& nation : database_tables().nations.counted()) {
        NATION_RATING_FIELDS fields = read_nation_rating_fields(nation);
        fields.history.fill(fields.base);
        write_nation_rating_fields(nation, fields);
    }
}

void update_nation_ratings()
{
    const DATE today = game_state().today;
    const int month = today.get_month();
    // On other days the function leaves here, so the last ratings and order stay readable.
    if (month < 0 || month > 11 || today.day != rating_days[static_cast<std::size_t>(month)]) return;
    auto nations = database_tables().nations.counted();

    // The year closes before the ratings are worked out, so the finished year already counts as
    // history below.
    if (today.day == rating_year_close_day)
        for (NATION& nation : nations) {
            NATION_RATING_FIELDS f = read_nation_rating_fields(nation);
            // With a top-up of 20 and 9 matches played, 20 * 0.05 * 3 * 3 adds 9 points.
            if (f.matches < full_year_of_matches) f.points += f.top_up * 0.05 * (full_year_of_matches - f.matches) * 3;
            // The rotation brings the oldest year to the last slot, where the closing year
            // overwrites it.
            std::rotate(f.history.begin(), f.history.begin() + 1, f.history.end());
            f.history[4] = f.points;
            f.points = 0;
            f.matches = 0;
            write_nation_rating_fields(nation, f);
        }

    ratings.rating.assign(nations.size(), 0.0);
    for (std::size_t i = 0; i < nations.size(); ++i) {
        const NATION_RATING_FIELDS f = read_nation_rating_fields(nations[i]);
        ratings.rating[i] = 0.2 * f.history[0] + 0.4 * f.history[1] + 0.6 * f.history[2] + 0.8 * f.history[3] +
                            f.history[4] + f.points;
    }
    ratings.order.resize(nations.size());
    std::iota(ratings.order.begin(), ratings.order.end(), 0);
    // Being stable, the sort leaves nations with equal ratings in id order.
    std::stable_sort(ratings.order.begin(), ratings.order.end(), [](std::int32_t a, std::int32_t b) {
        return ratings.rating[static_cast<std::size_t>(a)] > ratings.rating[static_cast<std::size_t>(b)];
    });
}

const NATION_RATINGS& nation_ratings() { return ratings; }
void reset_nation_ratings() { ratings = NATION_RATINGS{}; }
