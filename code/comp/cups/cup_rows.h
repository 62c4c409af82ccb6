// Every nation's cup rows, and a row by its stem.
#pragma once

#include <memory>
#include <span>

#include "code/comp/cups/table_cup.h"

// The rows of every nation, nation by nation.
std::span<const std::span<const CUP_ROW>> cup_tables();
// The row of a stem, or null.
const CUP_ROW* find_cup_row(const char* stem);
// The cup of a row (its own class when the row names one).
std::unique_ptr<TABLE_CUP> make_cup(const CUP_ROW& row, std::int16_t season_year, CLUB_COMP* record);

// The nations' rows.
std::span<const CUP_ROW> denmark_cup_rows();
std::span<const CUP_ROW> finland_cup_rows();
std::span<const CUP_ROW> croatia_cup_rows();
std::span<const CUP_ROW> korea_cup_rows();
std::span<const CUP_ROW> norway_cup_rows();
std::span<const CUP_ROW> turkey_cup_rows();
std::span<const CUP_ROW> usa_cup_rows();
std::span<const CUP_ROW> wales_cup_rows();
std::span<const CUP_ROW> poland_cup_rows();
std::span<const CUP_ROW> portugal_cup_rows();
std::span<const CUP_ROW> japan_cup_rows();
std::span<const CUP_ROW> northern_ireland_cup_rows();
std::span<const CUP_ROW> ireland_cup_rows();
std::span<const CUP_ROW> sweden_cup_rows();
std::span<const CUP_ROW> france_cup_rows();
std::span<const CUP_ROW> england_cup_rows();
std::span<const CUP_ROW> germany_cup_rows();
std::span<const CUP_ROW> brazil_cup_rows();
std::span<const CUP_ROW> belgium_cup_rows();
std::span<const CUP_ROW> scotland_cup_rows();
std::span<const CUP_ROW> russia_cup_rows();
std::span<const CUP_ROW> spain_cup_rows();
