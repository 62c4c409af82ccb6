// Every nation's division rows, and a row by its stem.
#pragma once

#include <memory>
#include <span>

#include "code/comp/leagues/table_league.h"

// The rows of each nation.
std::span<const DIVISION_ROW> argentine_divisions();
std::span<const DIVISION_ROW> australian_divisions();
std::span<const DIVISION_ROW> belgian_divisions();
std::span<const DIVISION_ROW> brazilian_national_divisions();
std::span<const DIVISION_ROW> brazilian_state_divisions();
std::span<const DIVISION_ROW> croatian_divisions();
std::span<const DIVISION_ROW> danish_divisions();
std::span<const DIVISION_ROW> english_divisions();
std::span<const DIVISION_ROW> finnish_divisions();
std::span<const DIVISION_ROW> french_divisions();
std::span<const DIVISION_ROW> german_divisions();
std::span<const DIVISION_ROW> greek_divisions();
std::span<const DIVISION_ROW> irish_divisions();
std::span<const DIVISION_ROW> italian_divisions();
std::span<const DIVISION_ROW> japanese_divisions();
std::span<const DIVISION_ROW> korean_divisions();
std::span<const DIVISION_ROW> dutch_divisions();
std::span<const DIVISION_ROW> northern_irish_divisions();
std::span<const DIVISION_ROW> norwegian_divisions();
std::span<const DIVISION_ROW> polish_divisions();
std::span<const DIVISION_ROW> portuguese_divisions();
std::span<const DIVISION_ROW> russian_divisions();
std::span<const DIVISION_ROW> scottish_divisions();
std::span<const DIVISION_ROW> spanish_divisions();
std::span<const DIVISION_ROW> swedish_divisions();
std::span<const DIVISION_ROW> turkish_divisions();
std::span<const DIVISION_ROW> american_divisions();
std::span<const DIVISION_ROW> welsh_divisions();

// The rows of every nation, nation by nation.
std::span<const std::span<const DIVISION_ROW>> division_tables();
// The row of a stem, or null.
const DIVISION_ROW* find_division_row(const char* stem);
// The league of a stem's row (null for a stem without a row).
std::unique_ptr<TABLE_LEAGUE> make_division(const char* stem, std::int16_t season_year, CLUB_COMP* record);
