// What the views of the competition screen share: the lists they keep in the screen's variables, the cells
// of a team's name and of its division or nation, and a plain table area.
#pragma once

#include <cstdint>
#include <vector>

#include "code/services/comp_screens.h"

struct CLUB;
struct CLUB_COMP;

namespace comp_parts {

// The day list or fixture list a variable holds (null none).
std::vector<COMP_FIXTURE_LINE>* fixture_list(int variable);
// Replaces the list a variable holds (the old one is freed).
std::vector<COMP_FIXTURE_LINE>& set_fixture_list(int variable, std::vector<COMP_FIXTURE_LINE> lines);
void delete_fixture_list(int variable);

// A table area of the given columns over x 110-780.
std::int16_t add_table_area(int top, int bottom, int columns, const std::uint8_t* weights, int rows);
// Visible rows of a list of the height in the font.
int visible_rows(int height, int font);
// A text cell, or a button cell when the action is not 0.
void cell(std::int16_t area, int column, int row, const char* text, std::uint16_t colour, std::int32_t action = 0,
          std::int32_t parameter = 0, int font = 3, std::int32_t format = 0);
// The team's short name (link to the club, or to its reserve side), highlighted when a human runs it.
void team_cell(std::int16_t area, int column, int row, std::int32_t team, bool first_team, const char* format = "%s");
// The division (team scope 1) or nation (team scope 2) column of a team; nothing for national sides.
void division_cell(std::int16_t area, int column, int row, std::int32_t team, int team_scope);
// A strip of two buttons from x1 to x2 at y (20 high): each a button with its action when live, else a
// dimmed text.
void add_arrow_strip(int x1, int y, int x2, const char* const texts[2], const bool live[2], const std::int32_t actions[2]);
// View 1 at the stage and round (a new pair starts on the overall table, its own list and its first row).
std::int32_t choose_stage_round(int stage, int round);
// The competition's page frame: its background, the title in its colours (given back) and the menu bar.
void add_comp_frame(const CLUB_COMP& record, std::uint16_t& fill, std::uint16_t& text_colour);
// A heading over x 110-780 from y to y + 35.
void heading(int y, const char* text);
// The "View" button at x 110-235 from y, 20 high, and its pop-up menu (the menu's index).
std::int16_t add_view_menu(int y);
// A text in a box from y to the bottom.
void text_box(int y, int bottom, const char* text);
// The highlight colour of a team a human manager runs, else the plain colour.
std::uint16_t team_colour(const CLUB* club);

}  // namespace comp_parts
