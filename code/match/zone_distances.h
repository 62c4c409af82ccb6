// The distance between two cells of the pitch grid, read from its table by row and column difference.
#pragma once

#include <cstdlib>

// Distances between cells by row difference (0..11) and column difference (0..8).
inline constexpr float zone_distances[12][9] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8},
    {1, 1.41f, 2.23f, 3.16f, 4.12f, 5.09f, 6.08f, 7.07f, 8.06f},
    {2, 2.23f, 2.82f, 3.6f, 4.47f, 5.38f, 6.32f, 7.28f, 8.24f},
    {3, 3.16f, 3.6f, 4.24f, 5, 5.56f, 6.7f, 7.61f, 8.3f},
    {4, 4.12f, 4.47f, 5, 5.65f, 6.4f, 6.9f, 8.06f, 8.94f},
    {5, 5.09f, 5.38f, 5.56f, 6.4f, 7.07f, 7.81f, 8.54f, 9.4f},
    {6, 6.08f, 6.32f, 6.7f, 6.9f, 7.81f, 8.48f, 9.21f, 10},
    {7, 7.07f, 7.28f, 7.61f, 8.06f, 8.54f, 9.21f, 9.89f, 10.6f},
    {8, 8.06f, 8.24f, 8.3f, 8.94f, 9.4f, 10, 10.6f, 11.3f},
    {9, 9.05f, 9.21f, 9.48f, 9.84f, 10.2f, 10.7f, 11.4f, 12.1f},
    {10, 10.04f, 10.1f, 10.4f, 10.7f, 11.1f, 11.6f, 12.2f, 12.8f},
    {11, 11.04f, 11.1f, 11.4f, 11.7f, 12, 12.5f, 13, 13.6f},
};

// The distance where many are asked in a row (the engine's own answer: 1000 off the table).
inline float grid_distance(int column, int row, int other_column, int other_row)
{
    const int columns = std::abs(column - other_column);
    const int rows = std::abs(row - other_row);
    return columns > 8 || rows > 11 ? 1000.0f : zone_distances[rows][columns];
}
