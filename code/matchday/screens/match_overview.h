// The pieces of the match overview panel that read as data: the period heading, the title line's scores
// and the name rows of the incident list with their minutes joined.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FIXTURE;
struct MATCH_STATS_BLOCK;

// One name row of the incident list: the column side (an own goal stands on the other side's), the
// player's side and line, the kind, and its minute cells (each but the last ending in ",").
struct OVERVIEW_ROW {
    int side = 0;
    int player_side = 0;
    int line = 0;
    int kind = 0;
    std::vector<std::string> minutes;
};

std::string period_heading(int period_end, int phase);
std::string score_line(const FIXTURE& fixture, const MATCH_STATS_BLOCK* block);
std::vector<OVERVIEW_ROW> overview_rows(const MATCH_STATS_BLOCK& block);
// The home side's share of the possession bar: 50 while either side's figure is 0.
int possession_split(const MATCH_STATS_BLOCK& block);
// Writes the current commentary line of the screen's match into a text object (the match screen's).
void show_commentary_line(std::int16_t object, int width, bool two_lines, int font);
