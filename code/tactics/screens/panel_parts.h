// What the tactics and training pop-ups share: their green panel, drawn beneath their tables, and a table
// area of weighted columns.
#pragma once

#include <cstdint>

// The clickable words' link kinds (a person, a person shown by his nation) and the framed box of a picked cell.
inline constexpr std::int32_t link_person = 2007, link_national_person = 2012;
inline constexpr std::int32_t box_framed = 0x220;

// The panel (an area filled with the panels' green); its index.
std::int16_t add_green_panel(int x1, int y1, int x2, int y2);
// A table of `columns` columns (weights, or null for equal ones) and `rows` rows; its index.
std::int16_t add_table_area(int x1, int y1, int x2, int y2, const std::uint8_t* weights, int columns, int rows);
