// Drawing primitives and GUI boxes in the back buffer: lines, rectangles, circles, masks, the styled
// boxes every frame, button and panel is drawn with, and the progress bar at the foot of the screen.
// Nothing is drawn while the graphics are not ready, and a rectangle (a line's two end points) that
// reaches outside the screen is refused whole.
#pragma once

#include <cstdint>

// draw_line / draw_rectangle / draw_circle styles.
constexpr int line_solid = 2;            // draw_line: else dotted, 4 pixels on and 2 off
constexpr int rectangle_dotted = 1;      // draw_rectangle: dotted outline
constexpr int rectangle_outline = 2;     // draw_rectangle: solid outline; neither bit: filled
constexpr int circle_outline = 2;        // draw_circle: solid outline; neither: dotted outline
constexpr int circle_filled = 4;

// draw_box style bits (the same bits the display's areas and objects carry).
namespace box_style {
constexpr std::uint32_t darken = 0x2;
constexpr std::uint32_t gradient_horizontal = 0x4;
constexpr std::uint32_t gradient_vertical = 0x8;
constexpr std::uint32_t fill = 0x10;
constexpr std::uint32_t frame = 0x20;
constexpr std::uint32_t inverted = 0x40;
constexpr std::uint32_t underline = 0x80;
constexpr std::uint32_t rectangle_frame = 0x200;
constexpr std::uint32_t line = 0x400;
constexpr std::uint32_t focus = 0x800;
constexpr std::uint32_t colour_from_screen = 0x1000;
constexpr std::uint32_t dotted = 0x2000;
constexpr std::uint32_t horizontal_line = 0x4000;
constexpr std::uint32_t line_on_top_row = 0x8000;
constexpr std::uint32_t circle = 0x10000;
constexpr std::uint32_t shrink_bottom_right = 0x20000;
constexpr std::uint32_t shrink_top_left = 0x40000;
constexpr std::uint32_t etched = 0x1000000;
}  // namespace box_style

void draw_line(int x1, int y1, int x2, int y2, int style, std::uint16_t colour);
void draw_rectangle(int x1, int y1, int x2, int y2, int style, std::uint16_t colour);
void draw_circle(int x1, int y1, int x2, int y2, int style, std::uint16_t colour);
void draw_box(int x1, int y1, int x2, int y2, std::uint32_t style, std::uint16_t colour,
              std::uint16_t second_colour = 0);
// mask: byte 0 width, byte 1 height, then width x height bytes row by row; non-zero bytes set the pixel.
void draw_mask(int x, int y, std::uint16_t colour, const std::uint8_t* mask);
// The progress bar over the foot of the screen; 0 when nothing was drawn.
int draw_progress_bar(const char* text, std::int32_t value, std::int32_t maximum);
// The area two rectangles share, 0 when they do not overlap with a positive area.
int overlap_area(int a1x, int a1y, int a2x, int a2y, int b1x, int b1y, int b2x, int b2y);

// What the progress bar needs of the display above it: dimming the current player slot's display once
// before the first step (value 0). Null: nothing is dimmed.
void set_progress_bar_dimmer(void (*dim_display)());
