// The rating lists the player awards are decided from: the month's list of an award set (every match of the
// set's nation, summed per player) and the award manager's two year-long lists (weighted sums, goals, assists
// and cards of the starting elevens).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class STATE_STREAM;
struct DATE;
struct FIXTURE;
struct MATCH_STATS_BLOCK;
struct MATCH_PLAYER_LINE;
struct STAFF;

#pragma pack(push, 1)
struct MONTH_RATING_ENTRY {
    std::int32_t staff_id;
    std::int32_t division;  // his club's division when first rated this month, -1 none
    std::int16_t sum;
    std::int8_t games;
    std::int8_t age;
};
struct YEAR_RATING_ENTRY {
    std::int32_t staff_id;
    std::int32_t nation;  // his first nationality when first rated, -1 none
    std::int16_t total1;  // every match at full weight
    std::int16_t total2;  // national-team matches at full weight, club matches at a third
    std::int16_t total3;  // national-team matches at half weight, club matches at a quarter
    std::int8_t games;
    std::int16_t goals;
    std::int16_t assists;
    std::int16_t discipline;  // yellow cards + 2 x red cards
};
#pragma pack(pop)
static_assert(sizeof(MONTH_RATING_ENTRY) == 12);
static_assert(sizeof(YEAR_RATING_ENTRY) == 21);

class MONTH_RATINGS {
public:
    MONTH_RATINGS() = default;

    void restart(std::int8_t month, std::int16_t year);
    // Both sides' lines of a played match: starters who took part and substitutes who came on.
    void add_fixture(const FIXTURE& fixture, const MATCH_STATS_BLOCK& stats);
    void add_rating(const MATCH_PLAYER_LINE& line);
    // The month's best player, of the division (-1 any) and, with an age limit (-1 none, 255 or negative
    // none), ranked below at least three older players; null when nobody qualifies.
    const MONTH_RATING_ENTRY* find_best(std::int32_t division, int age_limit);

    // The saved block: int32 count, the entries, int8 month, int16 year.
    void describe(STATE_STREAM& stream);

    std::span<const MONTH_RATING_ENTRY> entries() const { return entries_; }
    std::int8_t month() const { return month_; }
    std::int16_t year() const { return year_; }

private:
    MONTH_RATING_ENTRY* find(std::int32_t staff_id);

    std::vector<MONTH_RATING_ENTRY> entries_;
    std::vector<std::int32_t> where_;  // entry position by staff id (-1 none), rebuilt after every reorder
    std::int8_t month_ = static_cast<std::int8_t>(255);
    std::int16_t year_ = 0;
};

// Which players a year list counts from a fixture.
using YEAR_RATING_FILTER = bool (*)(const STAFF& person, const FIXTURE& fixture);

class YEAR_RATINGS {
public:
    explicit YEAR_RATINGS(std::int16_t reset_day) : reset_day_(reset_day) {}

    // Empties the list on its reset day.
    void daily_update(const DATE& today);
    // The starting elevens of both sides that the filter agrees to (club friendlies never count).
    void process_fixture(const FIXTURE& fixture, const MATCH_STATS_BLOCK& stats, YEAR_RATING_FILTER filter);
    void add_rating(const MATCH_PLAYER_LINE& line, const FIXTURE& fixture, std::int32_t side);

    // Up to n entries, best first by the order (0 to 5), in passes of 25 (15 in the calendar list's first
    // year 2001) down to 5 games; each id or limit -1 is no filter. Returns how many were chosen.
    int select_top(std::vector<const YEAR_RATING_ENTRY*>& out, int n, std::int32_t nation, std::int32_t club_nation,
                   std::int32_t excluded_nation, std::int32_t both_nations, std::int32_t division, int order,
                   int age_limit);
    // The same for a continent (-1 none; South America also asks for a club of the continent), a position
    // mask (0 none) and, when given, passing over the listed staff ids; passes of 25 down to 5 games.
    int select_top_by_continent(std::vector<const YEAR_RATING_ENTRY*>& out, int n, std::int32_t continent, int position_mask,
                                int order, const std::vector<std::int32_t>* excluded);
    // The order's value of an entry (entries of fewer than 3 games rank after the others whatever it is).
    static double order_value(const YEAR_RATING_ENTRY& entry, int order);

    // The saved block: int32 count, the entries.
    void describe(STATE_STREAM& stream);

    std::span<const YEAR_RATING_ENTRY> entries() const { return entries_; }
    std::int16_t reset_day() const { return reset_day_; }

private:
    YEAR_RATING_ENTRY* find(std::int32_t staff_id);

    std::vector<YEAR_RATING_ENTRY> entries_;
    std::vector<std::int32_t> where_;  // entry position by staff id (-1 none), rebuilt after every reorder
    std::int16_t reset_day_;
};

// The age limit as the awards give it: 255 and any negative value mean no limit.
inline bool has_age_limit(int age_limit) { return age_limit >= 0 && age_limit != 255; }
