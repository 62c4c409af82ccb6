// The world ranking of the national teams: every match between two national sides earns each nation points
// by result, ranking classes, goals, venue and competition; a nation's results of the last twelve months make
// its score of the year, six years of scores weighted make its ranking value, recomputed on the 18th of each
// month. Saved as fifa_rankings.dat.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/date.h"

class ZIP_ARCHIVE;

struct FIXTURE;
struct NATION;

#pragma pack(push, 1)
struct RANKING_RESULT {
    std::int16_t points;  // times 1000, truncated
    std::uint8_t month;   // 0-11
    std::int16_t year;
};
struct FIFA_RANKING_ENTRY {
    std::int32_t nation;
    std::int32_t results;  // meaningless in the file; the results are kept beside the entry
    std::int16_t capacity;
    std::int16_t count;
    float value;
    std::int16_t rank;  // 1 first; 0 before the nation is first ranked
    std::int16_t previous_rank;
    std::int32_t year_scores[6];  // times 1000: this ranking year, then the five before it
};
#pragma pack(pop)
static_assert(sizeof(RANKING_RESULT) == 5 && offsetof(RANKING_RESULT, year) == 3);
static_assert(sizeof(FIFA_RANKING_ENTRY) == 44);
static_assert(offsetof(FIFA_RANKING_ENTRY, value) == 12 && offsetof(FIFA_RANKING_ENTRY, year_scores) == 20);

class FIFA_RANKINGS {
public:
    // The ranking year starts in the month of the game's start date. With an archive, fifa_rankings.dat is
    // read from it; without one (or a damaged member, after a report) the ranking starts from the database.
    explicit FIFA_RANKINGS(const DATE& game_start, ZIP_ARCHIVE* archive = nullptr);

    void initialise();
    int get_class(std::int32_t nation) const;
    // Adds a result to each side's nation for a played match between two national sides.
    void rate_match(const FIXTURE& fixture);
    void add_result(std::int32_t nation, std::int32_t points, std::uint16_t day, std::uint16_t year);
    void monthly_update(const DATE& today);
    void compute_totals(const DATE& today);
    // The nations with a continent, best value first.
    std::vector<const FIFA_RANKING_ENTRY*> get_sorted_entries() const;
    std::uint16_t count_matches(std::int32_t nation, int from_month, int from_year, int to_month, int to_year) const;

    std::vector<std::uint8_t> to_bytes() const;
    int from_bytes(std::span<const std::uint8_t> bytes);
    int save_to_disk(ZIP_ARCHIVE& archive) const;
    int load_from_disk(ZIP_ARCHIVE& archive);

    // The factor of a competition (1.5 the World Cup ... 1.0 a friendly); 0 when it fits no rule.
    static double competition_factor(std::int32_t comp);

    std::vector<FIFA_RANKING_ENTRY> entries;
    std::vector<std::vector<RANKING_RESULT>> results;  // per entry
    std::uint8_t start_month = 0;
    DATE game_start_date;
    DATE last_update;
};
