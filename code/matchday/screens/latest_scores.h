// The latest scores panel's pages as data: each match of one competition of the part of the day laid out
// in rows (round headers, the score row, the incidents of each half, the aggregate), as far as a reference
// match has got.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class MATCH_DAY;

struct SCORE_ROW_CELL {
    std::string text;
    std::uint16_t colour = 0;
    std::int32_t link = 0;   // link type, 0 none
    std::int32_t value = 0;  // the linked record
    bool rule = false;       // a rule under a round header
};
struct SCORE_ROW {
    SCORE_ROW_CELL home, away;          // columns 0 and 2 (a header or rule spans from the home cell)
    std::string home_goals, away_goals; // column 1
    std::string status;                 // column 3
    bool score = false;                 // the score row of a match (with ":" between the goals)
    bool wide = false;                  // a round header or its rule
};
using SCORE_PAGE = std::vector<SCORE_ROW>;
// The objects of a row on the panel: the home name, the home goals, ":", the away goals (all three centred
// in column 1), the away name and the status.
inline constexpr int latest_scores_row_objects = 6;

// Progress rank of a period end: stopped 0, 2, 4, 6, 8, 10, playing one more; 255 after a report.
int latest_scores_rank(int period_end, bool playing);
// The pages of the competition (its index in the day) for a reference match (its index, -1 none), pages at
// least four rows long.
std::vector<SCORE_PAGE> latest_scores_pages(MATCH_DAY& day, int comp, int reference, int rows_per_page);
