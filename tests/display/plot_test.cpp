// Line graphs: where the grid, frame, lines and labels go, and a rendered league-position graph.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/plot.h"
#include "tests/display/headless_screen.h"
#include "tests/display/scripted_page.h"

namespace {

using scripted_page::page_log;

// A season of 38 weeks, positions 1 to 20, drawn so that the plot region is 400 x 300 pixels:
// left 120, top 170, right 520, bottom 470.
constexpr int L = 120, T = 170, R = 520, B = 470;

PLOT league_plot()
{
    PLOT plot(0, 1, 38, 20, 2);
    const int line = plot.add_line(39, colour_yellow, "Position");
    for (int week = 0; week <= 38; ++week) plot.add_point(line, week, week < 19 ? 20 - week : 1 + (week - 19) / 2);
    return plot;
}

void draw_league_plot(const PLOT& plot) { plot.draw(100, 150, 520, 500, "Week", "League position"); }

class PLOT_LAYOUT : public scripted_page::SCRIPTED_LOOP {
protected:
    // The labels added, by text, with their boxes.
    std::vector<const OBJECT_REQUEST*> labels(const std::string& text) const
    {
        std::vector<const OBJECT_REQUEST*> found;
        for (std::size_t i = 0; i < page_log().objects.size(); ++i)
            if (page_log().texts[i] == text) found.push_back(&page_log().objects[i]);
        return found;
    }
    int line_objects() const
    {
        return static_cast<int>(std::count_if(page_log().objects.begin(), page_log().objects.end(),
                                              [](const OBJECT_REQUEST& o) { return o.box_flags == 0x400; }));
    }
};

TEST_F(PLOT_LAYOUT, GridFrameCaptionsAndLabelsGoWhereTheRegionSays)
{
    draw_league_plot(league_plot());
    ASSERT_EQ(page_log().areas.size(), 1u);
    const AREA_REQUEST& grid = page_log().areas[0];
    EXPECT_EQ(std::vector<int>({grid.x1, grid.y1, grid.x2, grid.y2}), std::vector<int>({L, T, R, B}));
    EXPECT_EQ(grid.columns, 38);
    EXPECT_EQ(grid.rows, 19);
    EXPECT_EQ(grid.flags, 0x80000);
    EXPECT_EQ(line_objects(), 8 + 2 * 39);  // the frame, then two objects for each point

    const OBJECT_REQUEST& x_caption = *labels("Week").at(0);
    EXPECT_EQ(std::vector<int>({x_caption.x1, x_caption.y1, x_caption.x2, x_caption.y2}),
              std::vector<int>({L, B + 20, R, B + 30}));
    const OBJECT_REQUEST& y_caption = *labels("League position").at(0);
    EXPECT_EQ(std::vector<int>({y_caption.x1, y_caption.y1, y_caption.x2, y_caption.y2, y_caption.text_format}),
              std::vector<int>({L, T - 20, R, T, 1}));

    // Weeks every 2 (400 x 2 / 38 > 15 while 400 / 38 is not), centred under their position.
    for (int week = 0; week <= 38; ++week) {
        SCOPED_TRACE(week);
        const auto found = labels(std::to_string(week));
        const std::size_t expected_x = week % 2 == 0 ? 1 : 0;
        std::size_t under_axis = 0;
        for (const OBJECT_REQUEST* o : found)
            if (o->y1 == B) {
                ++under_axis;
                const int x = L + week * (R - L) / 38;
                EXPECT_EQ(std::vector<int>({o->x1, o->x2, o->y2, o->text_format, o->font}),
                          std::vector<int>({x - 10, x + 10, B + 20, 12, 1}));
            }
        EXPECT_EQ(under_axis, expected_x);
    }
    // Every position: 1 at the top edge, 20 at the bottom edge.
    for (int position = 1; position <= 20; ++position) {
        SCOPED_TRACE(position);
        const int y = T + (position - 1) * (B - T) / 19;
        std::size_t beside_axis = 0;
        for (const OBJECT_REQUEST* o : labels(std::to_string(position)))
            if (o->x1 == L - 20 && o->x2 == L) {
                ++beside_axis;
                EXPECT_EQ(o->y1, y - 10);
                EXPECT_EQ(o->y2, y + 10);
            }
        EXPECT_EQ(beside_axis, 1u);
    }
    EXPECT_EQ(labels("1")[0]->y1, T - 10);
    EXPECT_EQ(labels("20").back()->y1, B - 10);
}

TEST_F(PLOT_LAYOUT, MirroredAxesOnePointLinesAndWideRanges)
{
    // Left above right: the x axis runs backwards and has no labels.
    PLOT mirrored(10, 0, 0, 10, 1);
    mirrored.add_point(mirrored.add_line(1, colour_red, "x"), 10, 10);
    mirrored.draw(0, 0, 220, 250, "", "");
    EXPECT_TRUE(labels("5").size() == 1 && labels("5")[0]->x1 == 0);  // only the y label
    // A single point is a segment of no length at its own place: the left value at the right edge, the
    // bottom value at the bottom, the second object a pixel higher.
    const OBJECT_REQUEST& segment = page_log().objects.back();
    EXPECT_EQ(std::vector<int>({segment.x1, segment.y1, segment.x2, segment.y2}), std::vector<int>({220, 219, 220, 219}));
    EXPECT_EQ(segment.fill_colour, static_cast<std::int16_t>(colour_red));

    // Ranges wider than a grid's byte counts are scaled down, not wrapped.
    page_log() = scripted_page::PAGE_LOG{};
    PLOT wide(0, 0, 1000, 300, 0);
    wide.draw(0, 0, 799, 599, "", "");
    EXPECT_EQ(page_log().areas.at(0).columns, 250);
    EXPECT_EQ(page_log().areas.at(0).rows, 150);
}

TEST_F(PLOT_LAYOUT, AnEmptyRangeIsWidenedByOne)
{
    // A league of one team (one position) whose teams play one game: both ranges are empty. The graph gets
    // one grid column and row, and the point sits at the top left corner.
    PLOT plot(1, 1, 1, 1, 1);
    plot.add_point(plot.add_line(1, colour_red, "only"), 1, 1);
    plot.draw(100, 150, 520, 500, "Played", "Position");
    ASSERT_EQ(page_log().areas.size(), 1u);
    EXPECT_EQ(page_log().areas[0].columns, 1);
    EXPECT_EQ(page_log().areas[0].rows, 1);
    const OBJECT_REQUEST& segment = page_log().objects.back();
    EXPECT_EQ(std::vector<int>({segment.x1, segment.x2}), std::vector<int>({L, L}));
    EXPECT_EQ(segment.y1, T - 1);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(PLOT_LAYOUT, LinesAndPointsBeyondTheirCapacityAreReported)
{
    PLOT plot(0, 0, 10, 10, 1);
    const int line = plot.add_line(2, colour_red, "only");
    EXPECT_EQ(plot.add_line(2, colour_red, "one too many"), -1);
    plot.add_point(line, 1, 1);
    plot.add_point(line, 2, 2);
    plot.add_point(line, 3, 3);
    plot.add_point(1, 3, 3);
    plot.add_point(-1, 3, 3);
    EXPECT_EQ(reports.error_count(), 4u);
    EXPECT_EQ(plot.line_count(), 1);
    EXPECT_EQ(plot.line(0).points.size(), 2u);
    EXPECT_EQ(plot.line(0).name, "only");
}

class PLOT_RENDER : public HEADLESS_SCREEN {};

TEST_F(PLOT_RENDER, ALeaguePositionGraphOnTheScreen)
{
    ASSERT_TRUE(open_screen());
    screen_manager().reset();
    DISPLAY& display = screen_manager().local_display();
    display.clear(1);
    const PLOT plot = league_plot();
    draw_league_plot(plot);
    display.draw();
    EXPECT_TRUE(platform::save_frame_png((test_support::artefact_folder() / "plot_league_position.png").string()));

    // The frame: blue on the left and top, black on the right and bottom, two pixels each.
    EXPECT_EQ(at(L - 1, 300), colour_blue);
    EXPECT_EQ(at(L, 300), colour_blue);
    EXPECT_EQ(at(300, T - 1), colour_blue);
    EXPECT_EQ(at(R + 1, 300), colour_black);
    EXPECT_EQ(at(300, B + 1), colour_black);
    // A grid line between weeks 19 and 20, clear of the plotted line.
    const int grid_x = L + (R - L + 1) * 20 / 38;
    EXPECT_EQ(at(grid_x, B - 5), colour_grey);
    // The line: position 20 in week 0 at the bottom left, position 1 in week 19 at the top.
    EXPECT_EQ(at(L, B - 1), colour_yellow);
    const int week_19 = L + 19 * (R - L) / 38;
    EXPECT_EQ(at(week_19, T), colour_yellow);
    EXPECT_EQ(at(week_19, T - 1), colour_yellow);

    // Labels in light grey where they belong, and none past the last week.
    auto grey_in = [&](int x1, int y1, int x2, int y2) {
        int count = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) count += at(x, y) == colour_light_grey ? 1 : 0;
        return count;
    };
    EXPECT_GT(grey_in(L - 10, B + 1, L + 10, B + 19), 0);           // week 0
    EXPECT_GT(grey_in(R - 10, B + 1, R + 10, B + 19), 0);           // week 38
    EXPECT_EQ(grey_in(R + 11, B + 1, R + 60, B + 19), 0);
    EXPECT_GT(grey_in(L - 20, T - 10, L - 2, T + 9), 0);            // position 1
    EXPECT_GT(grey_in(L - 20, B - 10, L - 2, B + 9), 0);            // position 20
    EXPECT_GT(grey_in(L, B + 20, R, B + 30), 0);                    // "Week"
    EXPECT_GT(grey_in(L, T - 20, L + 200, T - 2), 0);               // "League position", from the left
    EXPECT_EQ(grey_in(R - 100, T - 20, R, T - 2), 0);
}

}  // namespace
