// Line graphs: one or more lines of integer points over a framed grid with numbered axes (a club's league
// position week by week, say). Drawing adds ordinary line and text objects and one grid area to the
// current player's page, so the graph is rebuilt with the page like anything else on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PLOT_POINT {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct PLOT_LINE {
    std::vector<PLOT_POINT> points;
    std::int32_t capacity = 0;
    std::uint16_t colour = 0;
    std::string name;  // kept with the line, not drawn
};

class PLOT {
public:
    // The values at the four edges; a range may run either way (top 1, bottom 20 puts 1 at the top). An empty
    // range is widened by one (right or bottom).
    PLOT(std::int32_t left_value, std::int32_t top_value, std::int32_t right_value, std::int32_t bottom_value,
         std::int32_t line_capacity);

    // The new line's index, or -1 (reported) when the plot is full.
    int add_line(std::int32_t point_capacity, std::uint16_t colour, const char* name);
    // Reported and ignored for a line that does not exist or is full.
    void add_point(int line, std::int32_t x, std::int32_t y);
    // Adds the graph in the rectangle to the current player's page.
    void draw(int x1, int y1, int x2, int y2, const char* x_caption, const char* y_caption) const;

    int line_count() const { return static_cast<int>(lines_.size()); }
    const PLOT_LINE& line(int index) const { return lines_[static_cast<std::size_t>(index)]; }

private:
    struct REGION {
        int left, top, right, bottom;
    };
    int map_x(const REGION& r, std::int32_t x) const;
    int map_y(const REGION& r, std::int32_t y) const;
    void draw_axes(const REGION& r, const char* x_caption, const char* y_caption) const;

    std::vector<PLOT_LINE> lines_;
    std::int32_t left_value_;
    std::int32_t top_value_;
    std::int32_t right_value_;
    std::int32_t bottom_value_;
    std::int32_t line_capacity_;
};
