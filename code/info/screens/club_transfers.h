// The Transfers view of the club screen and the pieces of it that the club printouts share.
#pragma once

#include <cstdint>
#include <vector>

struct DATE;
struct PAST_MOVE;
struct FUTURE_MOVE_ROW;

// The selections of the view (variable 18, low byte, one bit set).
namespace transfers_bit {
inline constexpr std::int32_t players_in = 0x01, players_out = 0x02, future = 0x04, loans_in = 0x10, loans_out = 0x20,
                              staff_in = 0x40, staff_out = 0x80;
}

// The season shown (the chosen year, or one less before the season's start in a nation playing across the new
// year) and the latest season offered.
struct TRANSFERS_SEASON {
    int effective = 0;
    int latest = 0;
};
TRANSFERS_SEASON transfers_view_season(const DATE& today, const DATE& current_season_start, int chosen_year);

// The first day of a season's moves: the season's start, or day 1 of the year for the season of the game's first
// year (its shortened first season).
DATE transfers_season_first_day(const DATE& season_start, int year, int first_year);

// The fee text of a move: the money (with " p/x" for a part exchange), else "Exch", "Loan" (past moves only),
// "Bos" or "Free".
void transfer_fee_text(std::int32_t fee, int kind, bool past, char* text, int length);

// The club's moves of one selection dated from `first` to the day before `end`, oldest first.
std::vector<PAST_MOVE> select_past_moves(const std::vector<PAST_MOVE>& moves, std::int32_t club, std::int32_t selection,
                                         const DATE& first, const DATE& end);
// Whether a future move is shown: public, agreed for its date, or one of the human manager's own club (-1 none).
bool future_row_shown(const FUTURE_MOVE_ROW& row, std::int32_t club, std::int32_t own_club);
// The running total of the shown future moves: each sale once per person, each purchase subtracted.
std::int64_t future_rows_total(const std::vector<FUTURE_MOVE_ROW>& rows);

void add_transfers_view(int top, int bottom);
std::int32_t transfers_view_event(std::int16_t object);
// Frees the season list the view keeps (variable 21).
void free_transfers_view_list();
