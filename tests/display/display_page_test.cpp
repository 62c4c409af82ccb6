// Drawing whole pages: areas, a grid, a scrolling list, an open pop-up menu and a pop-up over the dimmed
// page, probed at the layout's coordinates and kept as PNGs; background pictures; dimming and fading;
// alternating and blinking texts on the virtual clock.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/picture.h"
#include "tests/display/display_fixture.h"
#include "tools/rgntool/rgn_writer.h"

namespace {

std::string screen_background_text;
int backgrounds_switched_off = 0;
int gui_loop_on = 0;

class DISPLAY_PAGE : public DISPLAY_SCREEN {
protected:
    void SetUp() override
    {
        DISPLAY_SCREEN::SetUp();
        screen_background_text.clear();
        backgrounds_switched_off = gui_loop_on = 0;
        DISPLAY_HOOKS hooks;
        hooks.screen_background = [] { return screen_background_text.c_str(); };
        hooks.backgrounds_off = [] { return backgrounds_switched_off; };
        hooks.gui_loop_running = [] { return gui_loop_on; };
        set_display_hooks(hooks);
        const char* previous = std::getenv("KQ_DATA");
        saved_data_folder = previous ? previous : "";
        had_data_folder = previous != nullptr;
        ::setenv("KQ_DATA", data.path().string().c_str(), 1);
    }
    void TearDown() override
    {
        if (had_data_folder)
            ::setenv("KQ_DATA", saved_data_folder.c_str(), 1);
        else
            ::unsetenv("KQ_DATA");
        DISPLAY_SCREEN::TearDown();
    }
    std::string write_background(const test_support::TEMP_FOLDER& folder, const char* name, bool gradient,
                                 std::uint16_t pixel = 0)
    {
        rgntool::RGN_IMAGE image{800, 600, true, {}};
        image.pixels.reserve(800 * 600);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                image.pixels.push_back(gradient ? rgb_to_pixel(x * 255 / 799, y * 255 / 599, 128) : pixel);
        const std::string path = folder.file(name);
        EXPECT_TRUE(rgntool::write_rgn(path, image));
        return path;
    }
    static std::uint16_t gradient_at(int x, int y) { return rgb_to_pixel(x * 255 / 799, y * 255 / 599, 128); }
    void keep_png(const char* name) { EXPECT_TRUE(platform::save_frame_png((test_support::artefact_folder() / name).string())); }

    test_support::TEMP_FOLDER data;
    test_support::TEMP_FOLDER pictures;
    std::string saved_data_folder;
    bool had_data_folder = false;
};

std::int16_t colour_index(std::uint16_t colour) { return static_cast<std::int16_t>(colour); }

TEST_F(DISPLAY_PAGE, areas_a_scrolling_list_an_open_menu_and_a_pop_up_over_the_dimmed_page)
{
    screen_background_text = write_background(pictures, "page.rgn", true);
    DISPLAY display;
    set_current_display(&display);

    // A table of three columns weighted 1, 2, 1 over 0..399: columns 0-99, 101-299, 301-399; rows 20-69, 71-119.
    const std::uint8_t weights[] = {1, 2, 1};
    const std::int16_t table = display.add_area(0, 20, 399, 119, 3, weights, 2, nullptr, 0x11, colour_index(colour_navy), -1);
    add_cell(display, table, 0, 0, colour_red, "ONE");
    add_cell(display, table, 1, 0, colour_green, "TWO");
    add_cell(display, table, 2, 0, colour_blue, "THREE");
    display.add_object(1, 0, 100, 0, 110, 1, 1, 0x10, colour_index(colour_orange), 0, 0, 1, 0, "", 0, 0, 0, table);

    // A ruled grid of 4 x 2 over 0..399, 140..239: lines at x 100, 200, 300 and y 190. Its objects are not drawn.
    const std::int16_t grid = display.add_area(0, 140, 399, 239, 4, nullptr, 2, nullptr, area_flag::grid | 0x10,
                                               colour_index(colour_dark_navy), -1);
    display.add_object(1, 10, 150, 30, 160, 0, 0, 0x10, colour_index(colour_red), 0, 0, 1, 0, "", 0, 0, 0, grid);

    // A button at 450..600 that opens a menu; the menu is added before an ordinary area it will cover.
    const std::int16_t button = display.add_object(2, 450, 400, 600, 430, 0, 0, 0x30, colour_index(colour_grey),
                                                   colour_index(colour_sky_blue), 0, 2, colour_index(colour_white), "MENU",
                                                   0, 1, 0, -1);
    const std::int16_t menu = display.add_area(0, 0, 0, 0, 1, nullptr, 0, nullptr, 0x30, colour_index(colour_light_yellow), button);
    for (const char* text : {"FIRST", "SECOND", "THIRD"})
        display.add_object(2, 0, 0, 0, 0, 0, 0, 0x10, colour_index(colour_sky_blue), colour_index(colour_yellow), 0x1, 1,
                           colour_index(colour_black), text, 0, 1, 0, menu);
    display.add_area(300, 390, 449, 520, 1, nullptr, 1, nullptr, 0x10, colour_index(colour_dark_red), -1);

    // A list of 12 rows in 5 visible over 420..779, 100..299 (margins 2): rows at x 422..755, the first slot
    // y 102..140; the bar at 758..777 with its track 122..277.
    const std::uint16_t palette[12] = {colour_red,  colour_orange, colour_yellow, colour_green, colour_cyan,
                                       colour_blue, colour_purple, colour_brown,  colour_white, colour_teal,
                                       colour_rose_brown, colour_silver};
    const std::int16_t list = display.add_area(420, 100, 779, 299, 1, nullptr, 5, nullptr, 0x10, colour_index(colour_dark_green), -1);
    for (int row = 0; row < 12; ++row) display.add_object(1, 0, 0, 0, 0, 0, row, 0x10, colour_index(palette[row]), 0, 0, 1, 0, "", 0, 0, 0, list);
    display.area(list).set_top_row(3);

    display.draw();
    EXPECT_EQ(at(2, 22), colour_red);
    EXPECT_EQ(at(150, 22), colour_green);
    EXPECT_EQ(at(398, 22), colour_blue);
    EXPECT_EQ(at(100, 22), colour_navy);
    EXPECT_EQ(at(50, 70), colour_navy);
    EXPECT_EQ(at(101, 105), colour_orange) << "column bounds, given rows";
    EXPECT_EQ(at(100, 105), colour_navy);
    EXPECT_EQ(at(150, 95), colour_navy);
    EXPECT_EQ(at(100, 150), colour_grey);
    EXPECT_EQ(at(300, 230), colour_grey);
    EXPECT_EQ(at(50, 190), colour_grey);
    EXPECT_EQ(at(50, 150), colour_dark_navy);
    EXPECT_EQ(at(20, 155), colour_dark_navy) << "an object of a grid is not drawn";
    EXPECT_EQ(at(430, 104), palette[3]);
    EXPECT_EQ(at(755, 140), palette[3]);
    EXPECT_EQ(at(430, 144), palette[4]);
    EXPECT_EQ(at(756, 104), colour_dark_green);
    const AREA& bar = display.area(list);
    EXPECT_EQ((std::array<int, 4>{bar.thumb_height, bar.thumb_y1, bar.thumb_y2, bar.last_top_row}), (std::array<int, 4>{65, 161, 225, 7}));
    EXPECT_EQ(at(767, 190), colour_grey);
    EXPECT_EQ(at(767, 140), shade_pixel(colour_dark_green, 60)) << "the darkened track";
    EXPECT_EQ(at(767, 110), colour_black) << "the up arrow's point";
    EXPECT_EQ(at(10, 590), gradient_at(10, 590));
    EXPECT_EQ(at(410, 350), gradient_at(410, 350));
    // The menu opens left of the button (which starts right of x 400): the left arrow, 4 pixels inside.
    EXPECT_EQ(display.object(button).menu_area, menu);
    EXPECT_EQ(at(454, 415), colour_black);
    EXPECT_EQ(at(457, 412), colour_black);
    EXPECT_EQ(at(454, 412), colour_grey);

    // The down arrow of the list's bar scrolls one row.
    input_state.mouse_x = 760;
    input_state.mouse_y = 290;
    input_state.left_button_down = 1;
    EXPECT_EQ(display.click_scroll_bar(list), 1);
    input_state.left_button_down = 0;
    EXPECT_EQ(at(430, 104), palette[4]);
    EXPECT_EQ(at(430, 144), palette[5]);

    // Open the menu: 125 wide at 450 - 125 - 3 = 322, level with the button; items 324..445 from y 402.
    AREA& m = display.area(menu);
    ASSERT_EQ(m.x2 - m.x1, 125);
    m.open_menu();
    display.input_state = input_menu_open;
    display.open_menu_area = menu;
    EXPECT_EQ(m.x1, 322);
    EXPECT_EQ(m.y1, 400);
    display.draw();  // a whole redraw keeps the menu over the area added after it
    EXPECT_EQ(at(325, 403), colour_sky_blue);
    EXPECT_EQ(at(445, 403), colour_sky_blue);
    EXPECT_EQ(at(325, m.y1 + m.row_top[1] + 1), shade_pixel(colour_sky_blue, 110)) << "the odd item is lightened";
    EXPECT_EQ(at(310, 450), colour_dark_red);
    EXPECT_EQ(at(430, 104), palette[4]);
    keep_png("display_page_open_menu.png");

    // A pop-up screen without a background of its own shows the dimmed page under it.
    display.dim();
    EXPECT_EQ(at(2, 22), shade_pixel(colour_red, 60));
    screen_background_text.clear();
    display.clear(1);
    EXPECT_EQ(display.dimmed, 0);
    display.add_area(250, 250, 549, 349, 1, nullptr, 1, nullptr, 0x30, colour_index(colour_teal), -1);
    display.add_object(2, 350, 310, 450, 335, 0, 0, 0x30, colour_index(colour_grey), colour_index(colour_sky_blue), 0, 2,
                       colour_index(colour_white), "OK", 0, 1, 0, -1);
    display.draw();
    EXPECT_EQ(at(260, 300), colour_teal);
    EXPECT_EQ(at(355, 322), colour_grey);
    EXPECT_EQ(at(2, 22), shade_pixel(colour_red, 60));
    EXPECT_EQ(at(325, 403), shade_pixel(colour_sky_blue, 60));
    EXPECT_EQ(at(10, 590), shade_pixel(gradient_at(10, 590), 60));
    EXPECT_EQ(display.background_name[0], 0);
    keep_png("display_page_popup_over_dimmed.png");
}

TEST_F(DISPLAY_PAGE, background_pictures_are_read_once_and_fall_back_to_the_default)
{
    write_background(data, "DEFAULT_PIC.RGN", false, colour_purple);
    const std::string path = write_background(pictures, "stadium.rgn", false, colour_orange);
    DISPLAY display;
    screen_background_text = path;
    display.draw();
    EXPECT_EQ(at(400, 300), colour_orange);
    EXPECT_STREQ(display.background_name, path.c_str());

    // The same path in other letters is not read again (the file is gone: reading would show the default).
    std::filesystem::remove(path);
    std::string upper = path;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    screen_background_text = upper;
    display.clear(1);
    display.draw();
    EXPECT_EQ(at(400, 300), colour_orange);

    screen_background_text = pictures.file("missing.rgn");
    display.draw();
    EXPECT_EQ(at(400, 300), colour_purple) << "a missing picture shows the default";

    const std::string club = write_background(pictures, "club.rgn", false, colour_teal);
    screen_background_text = club;
    display.draw();
    EXPECT_EQ(at(400, 300), colour_teal);
    backgrounds_switched_off = 1;
    display.draw();
    EXPECT_EQ(at(400, 300), colour_purple) << "pictures switched off";
    EXPECT_STREQ(display.background_name, "\\");

    // ":" is a plain background, whatever pictures exist.
    backgrounds_switched_off = 0;
    display.draw();
    EXPECT_EQ(at(400, 300), colour_teal);
    screen_background_text = ":";
    display.draw();
    EXPECT_EQ(at(400, 300), colour_black);

    // Neither the picture nor the default: a plain background too, never what an earlier page left.
    screen_background_text = club;
    display.draw();
    EXPECT_EQ(at(400, 300), colour_teal);
    std::filesystem::remove(data.file("DEFAULT_PIC.RGN"));
    screen_background_text = pictures.file("also_missing.rgn");
    display.draw();
    EXPECT_EQ(at(400, 300), colour_black);
}

TEST_F(DISPLAY_PAGE, dimming_and_fading_in)
{
    DISPLAY display;
    display.add_object(1, 100, 100, 200, 200, 0, 0, 0x10, colour_index(colour_white), 0, 0, 1, 0, "", 0, 0, 0, -1);
    display.draw();
    const std::uint16_t once = shade_pixel(colour_white, 60);
    display.dim();
    display.dim();
    EXPECT_EQ(at(150, 150), once) << "dimmed once";
    display.draw();
    EXPECT_EQ(at(150, 150), colour_white) << "outside the GUI loop a redraw is not dimmed";
    gui_loop_on = 1;
    display.draw();
    EXPECT_EQ(at(150, 150), once);

    display.clear(1);
    display.add_object(1, 100, 100, 200, 200, 0, 0, 0x10, colour_index(colour_white), 0, 0, 1, 0, "", 0, 0, 0, -1);
    display.fade_in = 1;
    display.draw();
    EXPECT_EQ(display.fade_in, 0);
    EXPECT_EQ(at(150, 150), colour_white);
}

TEST_F(DISPLAY_PAGE, alternating_and_blinking_texts_step_on_the_clock)
{
    DISPLAY display;
    const std::int16_t alternating = display.add_object(0x800 | 1, 10, 10, 300, 40, 0, 0, 0x10, colour_index(colour_grey), 0, 0, 2,
                                                        colour_index(colour_white), "HOME\x01" "AWAY", 0, 0, 0, -1);
    const std::int16_t solo = display.add_object(0x800 | 1, 10, 50, 300, 80, 0, 0, 0x10, colour_index(colour_grey), 0, 0, 2,
                                                 colour_index(colour_white), "SOLO", 0, 0, 0, -1);
    const std::int16_t blinking = display.add_object(0x1000 | 1, 10, 100, 300, 130, 0, 0, 0x10, colour_index(colour_red), 0, 0, 2,
                                                     colour_index(colour_white), "GOAL", 0, 0, 0, -1);
    display.draw();
    EXPECT_EQ(display.object(alternating).draw(0), 4) << "drawn cut at the separator";

    // Bring the clock to the end of the first 1,000-tick window: both steps are due.
    const std::uint64_t start = platform::clock_ticks();
    if (start < 1000) platform::advance_virtual_clock(1000 - start);
    const std::uint64_t t0 = platform::clock_ticks();
    display.animate_objects();
    EXPECT_STREQ(display.object(alternating).text, "AWAY\x01" "HOME");
    EXPECT_STREQ(display.object(solo).text, "\x01" "SOLO") << "the separator is put in front";
    EXPECT_EQ(static_cast<std::uint16_t>(display.object(blinking).fill_colour), colour_white);
    EXPECT_EQ(at(12, 102), colour_white);

    std::vector<std::uint64_t> text_steps, colour_steps;
    for (std::uint64_t t = 1; t <= 2000; ++t) {
        platform::advance_virtual_clock(1);
        const std::string before = display.object(alternating).text;
        const std::int16_t fill = display.object(blinking).fill_colour;
        display.animate_objects();
        if (before != display.object(alternating).text) text_steps.push_back(platform::clock_ticks() - t0);
        if (fill != display.object(blinking).fill_colour) colour_steps.push_back(platform::clock_ticks() - t0);
    }
    EXPECT_EQ(text_steps, (std::vector<std::uint64_t>{1000, 2000}));
    ASSERT_EQ(colour_steps.size(), 20u);
    for (std::size_t i = 0; i < colour_steps.size(); ++i) EXPECT_EQ(colour_steps[i], 100 * (i + 1));
    EXPECT_STREQ(display.object(alternating).text, "AWAY\x01" "HOME");
    EXPECT_STREQ(display.object(solo).text, "\x01" "SOLO");
    EXPECT_EQ(at(12, 102), colour_white) << "an odd number of swaps after 20 more";
}

// A blink changes one object's colours: the screen and the back buffer after each step are what a whole draw of
// the page then shows, whether the object was drawn alone (a filled box, or one that keeps what lay under it, on a
// plain page or in place on a table) or the page again (an object drawn over it).
TEST_F(DISPLAY_PAGE, a_blinking_object_leaves_the_page_a_whole_draw_would)
{
    test_support::TEMP_FOLDER frames;
    const auto file_bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const auto back = [] {
        const platform::FRAME_BUFFER& frame = platform::back_buffer();
        std::vector<std::uint16_t> copy;
        for (int y = 0; y < frame.height; ++y)
            copy.insert(copy.end(), frame.pixels + static_cast<std::size_t>(y) * frame.pitch,
                        frame.pixels + static_cast<std::size_t>(y) * frame.pitch + frame.width);
        return copy;
    };
    enum class PAGE { filled, unfilled, covered, in_table };
    for (const PAGE page : {PAGE::filled, PAGE::unfilled, PAGE::covered, PAGE::in_table}) {
        SCOPED_TRACE(static_cast<int>(page));
        DISPLAY display;
        screen_background_text = ":";
        display.add_object(1, 0, 0, 799, 599, 0, 0, 0x10, colour_index(colour_dark_green), 0, 0, 1, 0, "", 0, 0, 0, -1);
        display.add_object(1, 20, 20, 200, 60, 0, 0, 0x11, colour_index(colour_navy), 0, 0, 1, colour_index(colour_white),
                           "Squad", 0, 0, 0, -1);
        std::int16_t area = -1;
        if (page == PAGE::in_table)
            area = display.add_area(0, 140, 399, 239, 2, nullptr, 2, nullptr, 0x11, colour_index(colour_grey), -1);
        const std::int32_t box = page == PAGE::unfilled ? 0 : 0x11;
        if (area >= 0) add_cell(display, area, 1, 1, colour_red, "NEWS", 0x1000 | 1);
        else
            display.add_object(0x1000 | 1, 210, 100, 420, 130, 0, 0, box, colour_index(colour_red), 0, 0, 2,
                               colour_index(colour_white), "NEWS", 0, 0, 0, -1);
        if (page == PAGE::covered)
            display.add_object(1, 400, 90, 600, 140, 0, 0, 0x10, colour_index(colour_orange), 0, 0, 1, 0, "", 0, 0, 0, -1);
        display.draw();
        for (int step = 0; step < 3; ++step) {
            platform::advance_virtual_clock(100);
            display.animate_objects();
            const std::string stepped = frames.file("stepped.png"), whole = frames.file("whole.png");
            ASSERT_TRUE(platform::save_frame_png(stepped));
            const std::vector<std::uint16_t> stepped_back = back();
            display.draw();
            ASSERT_TRUE(platform::save_frame_png(whole));
            EXPECT_TRUE(back() == stepped_back) << "step " << step;
            EXPECT_TRUE(file_bytes(stepped) == file_bytes(whole)) << "step " << step;
        }
    }
}

// A character typed in the pass in which a blinking object steps reaches the text field being edited: the
// step's redraw of its own object does not drop it (only a new page does).
TEST_F(DISPLAY_PAGE, a_character_typed_as_an_object_blinks_reaches_the_text_field)
{
    DISPLAY display;
    display.add_object(0x1000 | 1, 10, 100, 300, 130, 0, 0, 0x10, colour_index(colour_red), 0, 0, 2,
                       colour_index(colour_white), "NEWS", 0, 0, 0, -1);
    char typed[32] = "";
    const std::int16_t field = display.add_object(guio_type::text_field | guio_type::clickable | guio_type::caret_at_end,
                                                  10, 200, 400, 230, 0, 0, 0x10, colour_index(colour_navy), 0, 0, 1,
                                                  colour_index(colour_white), typed, 20, 1, 0, -1);
    display.draw();
    ASSERT_EQ(display.object(field).caret, 0);
    for (const char c : {'H', 'i', '!'}) {
        platform::advance_virtual_clock(100);  // a colour step is due at every character
        input_state.last_character = static_cast<std::uint8_t>(c);
        display.poll_input();
    }
    EXPECT_STREQ(display.object(field).text, "Hi!");
    EXPECT_EQ(input_state.last_character, 0);
}

}  // namespace
