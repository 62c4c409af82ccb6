// The boards' words: the bands of a confidence value and of a league form score, the kinds of a club's
// current run, and the grid of statements from which a board's monthly verdict is chosen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The run kinds of MANAGER_MANAGER::get_recent_run.
inline constexpr std::uint8_t run_won = 1, run_unbeaten = 2, run_lost = 3, run_winless = 4, run_none = 5;

// The size of the buffers the statements are written into.
inline constexpr int statement_text_size = 2000;

// Band 0..6 of a board confidence value (below 3000 .. 9500 and above) and of a league form score.
int confidence_band(int value);
int league_form_band(int value);

// The English form of the grid statement (opening, cell and financial sentence) for a financial state
// (-2..2), league-form group (0..3), confidence band (0..6) and run kind; its slots are the club's name and,
// where the cell names it, the run's length. Empty for a key outside the grid.
std::string board_grid_statement(int financial_state, int group, int band, int run);
