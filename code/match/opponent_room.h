// The cells of a side's outfield opponents on the pitch, held as a column mask and a count for every cell of
// each row, so that the room of a cell (the distance to the nearest of them) and the pressure on it are read
// from a few rows in place of a walk over every opponent. Built for one decision, while nobody moves.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

#include "code/match/zone_distances.h"

class OPPONENT_ROOM {
public:
    static constexpr int columns = 9;
    static constexpr int rows = 12;
    static constexpr int most = 20;
    // The answer without any opponent.
    static constexpr float no_opponent = 5000.0f;

    void add(int column, int row)
    {
        if (count >= most) return;
        x[count] = static_cast<std::int8_t>(column);
        y[count] = static_cast<std::int8_t>(row);
        ++count;
        if (!on_grid(column, row)) {
            off_grid = true;
            return;
        }
        row_mask[row] = static_cast<std::uint16_t>(row_mask[row] | (1u << column));
        ++at[column + 1][row + 1];
    }

    int size() const { return count; }
    int column_of(int k) const { return x[k]; }
    int row_of(int k) const { return y[k]; }
    // Whether the rows answer: every opponent and the asked cell are on the grid.
    bool by_rows(int column, int row) const { return !off_grid && on_grid(column, row); }

    // The distance from a cell on the grid to the nearest opponent (no_opponent without any), by rows.
    float nearest(int column, int row) const
    {
        float best = no_opponent;
        if (count == 0) return best;
        // Every distance of row difference d is at least d, and grows with the column difference: the nearest
        // column of each row decides it, and rows d or more away cannot beat a distance of d.
        for (int d = 0; d < rows && static_cast<float>(d) < best; ++d) {
            const int above = row - d;
            const int below = row + d;
            if (above >= 0) best = std::min(best, nearest_in_row(row_mask[above], column, d));
            if (d != 0 && below < rows) best = std::min(best, nearest_in_row(row_mask[below], column, d));
        }
        return best;
    }

    // The pressure on a cell on the grid: 3 for each opponent on it, 1 for each on a cell next to it. The
    // counts have an empty border, so the nine cells around any cell of the grid are read without a bound.
    int pressure(int column, int row) const
    {
        const std::uint8_t* left = at[column];
        const std::uint8_t* middle = at[column + 1];
        const std::uint8_t* right = at[column + 2];
        return 2 * middle[row + 1] + left[row] + left[row + 1] + left[row + 2] + middle[row] + middle[row + 1] +
               middle[row + 2] + right[row] + right[row + 1] + right[row + 2];
    }

private:
    static constexpr bool on_grid(int column, int row) { return column >= 0 && column < columns && row >= 0 && row < rows; }

    static float nearest_in_row(unsigned mask, int column, int d)
    {
        if (mask == 0) return no_opponent;
        const unsigned right = mask >> column;
        const unsigned left = mask & ((2u << column) - 1);
        int gap = columns;
        if (right != 0) gap = std::countr_zero(right);
        if (left != 0) gap = std::min(gap, column + 1 - static_cast<int>(std::bit_width(left)));
        return zone_distances[d][gap];
    }

    std::int8_t x[most] = {};
    std::int8_t y[most] = {};
    int count = 0;
    bool off_grid = false;
    std::uint16_t row_mask[rows] = {};
    std::uint8_t at[columns + 2][rows + 2] = {};  // a cell's count at [column + 1][row + 1], in an empty border
};

// The rows' reading holds only while the table keeps both properties it leans on.
namespace opponent_room_table {
constexpr bool rows_grow_and_start_at_their_difference()
{
    for (int d = 0; d < 12; ++d) {
        if (zone_distances[d][0] != static_cast<float>(d)) return false;
        for (int c = 1; c < 9; ++c)
            if (zone_distances[d][c] < zone_distances[d][c - 1]) return false;
    }
    return true;
}
static_assert(rows_grow_and_start_at_their_difference());
}  // namespace opponent_room_table
