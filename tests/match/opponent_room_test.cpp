// The opponents' room read by rows: the nearest opponent and the pressure on a cell answer as a walk over
// every opponent would, for opponents stacked on one cell, at the grid's edges and corners, far away, and
// without any; and a cell or an opponent off the grid sends the question back to the walk.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "code/match/opponent_room.h"

namespace {

struct CELL {
    int column;
    int row;
};

float walked_nearest(const std::vector<CELL>& cells, int column, int row)
{
    float best = OPPONENT_ROOM::no_opponent;
    for (const CELL& o : cells) best = std::min(best, grid_distance(column, row, o.column, o.row));
    return best;
}

int walked_pressure(const std::vector<CELL>& cells, int column, int row)
{
    int k = 0;
    for (const CELL& o : cells) {
        if (o.column == column && o.row == row) {
            k += 3;
        } else if (grid_distance(o.column, o.row, column, row) <= 1.5f) {
            ++k;
        }
    }
    return k;
}

OPPONENT_ROOM room_of(const std::vector<CELL>& cells)
{
    OPPONENT_ROOM room;
    for (const CELL& o : cells) room.add(o.column, o.row);
    return room;
}

// Every cell of the grid asked of one placing.
void expect_every_cell_as_walked(const std::vector<CELL>& cells, const char* what)
{
    const OPPONENT_ROOM room = room_of(cells);
    for (int column = 0; column < OPPONENT_ROOM::columns; ++column)
        for (int row = 0; row < OPPONENT_ROOM::rows; ++row) {
            ASSERT_TRUE(room.by_rows(column, row)) << what;
            ASSERT_EQ(room.nearest(column, row), walked_nearest(cells, column, row)) << what << " at " << column << "," << row;
            ASSERT_EQ(room.pressure(column, row), walked_pressure(cells, column, row)) << what << " at " << column << "," << row;
        }
}

TEST(OPPONENT_ROOM, answers_as_the_walk_over_every_opponent)
{
    const struct {
        const char* what;
        std::vector<CELL> cells;
    } cases[] = {
        {"nobody", {}},
        {"one in a corner", {{0, 0}}},
        {"one in the far corner", {{8, 11}}},
        {"three on one cell", {{4, 6}, {4, 6}, {4, 6}}},
        {"a row of them", {{0, 5}, {2, 5}, {4, 5}, {6, 5}, {8, 5}}},
        {"both edge columns", {{0, 3}, {8, 3}, {0, 9}, {8, 9}}},
        {"a column of them", {{4, 0}, {4, 3}, {4, 7}, {4, 11}}},
        {"close and far on one row", {{1, 2}, {7, 2}, {3, 10}}},
    };
    for (const auto& c : cases) expect_every_cell_as_walked(c.cells, c.what);
}

TEST(OPPONENT_ROOM, answers_as_the_walk_for_random_sides)
{
    std::mt19937 random(72);
    std::uniform_int_distribution<int> column(0, OPPONENT_ROOM::columns - 1);
    std::uniform_int_distribution<int> row(0, OPPONENT_ROOM::rows - 1);
    std::uniform_int_distribution<int> size(0, 12);
    for (int round = 0; round < 300; ++round) {
        std::vector<CELL> cells(static_cast<std::size_t>(size(random)));
        for (CELL& o : cells) o = {column(random), row(random)};
        expect_every_cell_as_walked(cells, "random side");
    }
}

TEST(OPPONENT_ROOM, leaves_a_cell_or_an_opponent_off_the_grid_to_the_walk)
{
    const OPPONENT_ROOM on = room_of({{3, 3}});
    EXPECT_TRUE(on.by_rows(3, 4));
    EXPECT_FALSE(on.by_rows(-1, 4));
    EXPECT_FALSE(on.by_rows(3, OPPONENT_ROOM::rows));
    const OPPONENT_ROOM off = room_of({{3, 3}, {-1, 5}});
    EXPECT_FALSE(off.by_rows(3, 4));
    // The opponent off the grid is still listed for the walk.
    ASSERT_EQ(off.size(), 2);
    EXPECT_EQ(off.column_of(1), -1);
    EXPECT_EQ(off.row_of(1), 5);
}

}  // namespace
