// Drawing single GUI objects: the shared picture cache, the pressed look, shaded menu items, markers and
// colour conversion.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/picture.h"
#include "tests/display/display_fixture.h"
#include "tools/rgntool/rgn_writer.h"

namespace {

class GUIO_DRAWING : public DISPLAY_SCREEN {
protected:
    // The leftmost column of the rectangle holding the colour, or INT_MAX.
    int leftmost(int x1, int y1, int x2, int y2, std::uint16_t colour) const
    {
        // Columns are the outer loop, so the first hit is the leftmost one. Both ends of the
        // rectangle are included.
        for (int x = x1; x <= x2; ++x)
            for (int y = y1; y <= y2; ++y)
                if (at(x, y) == colour) return x;
        return INT_MAX;
    }
};

std::string write_picture(const test_support::TEMP_FOLDER& folder, const char* name, int width, int height,
                          std::uint16_t pixel)
{
    rgntool::RGN_IMAGE image{width, height, true, std::vector<std::uint16_t>(static_cast<std::size_t>(width) * height, pixel)};
    const std::string path = folder.file(name);
    // A function that returns a value cannot use ASSERT_TRUE, so a failed write is recorded here
    // and the test goes on with the path.
    EXPECT_TRUE(rgntool::write_rgn(path, image));
    return path;
}

std::int16_t add_picture(DISPLAY& display, const std::string& path, int x, int y)
{
    // The path goes where other objects have their text. Corners are inclusive, so x + 9 and y + 9
    // give exactly the 10 x 10 pixels of the picture.
    return display.add_object(0x400 | 1, x, y, x + 9, y + 9, 0, 0, 0, 0, 0, 0, 1, 0, path.c_str(), 0, 0, 0, -1);
}

class GUIO_PICTURES : public DISPLAY_SCREEN {};

TEST_F(GUIO_PICTURES, objects_showing_one_path_share_the_cached_picture)
{
    const std::string red = write_picture(fonts, "red.rgn", 10, 10, colour_red);
    const std::string blue = write_picture(fonts, "blue.rgn", 10, 10, colour_blue);
    DISPLAY display;
    for (int i = 0; i < 10; ++i) add_picture(display, red, 20 * i, 0);
    display.draw();
    // The picture is loaded once and counted once for each object showing it. The objects start at
    // x 0, 20, ... 180, so the pixel at 185 below belongs to the last of them.
    EXPECT_EQ(picture_cache_use_count(), 10);
    EXPECT_STREQ(picture_cache_path(), red.c_str());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(display.object(i).picture(), picture_cache_picture());
    EXPECT_EQ(at(185, 5), colour_red);

    // While the cache is in use another path is loaded for its object alone, and freed with it.
    const std::int16_t other = add_picture(display, blue, 300, 0);
    display.draw();
    EXPECT_EQ(at(305, 5), colour_blue);
    EXPECT_NE(display.object(other).picture(), picture_cache_picture());
    // This object owns its picture, so releasing it must leave the cache's count at 10.
    display.object(other).release();
    EXPECT_EQ(picture_cache_use_count(), 10);

    // Clearing drops all ten users but not the picture itself. With the count at 0, the next
    // different path may take over the cache, as the blue one does below.
    display.clear(1);
    EXPECT_EQ(picture_cache_use_count(), 0);
    EXPECT_TRUE(picture_cache_picture()) << "kept until another path replaces it";
    add_picture(display, blue, 0, 0);
    display.draw();
    EXPECT_STREQ(picture_cache_path(), blue.c_str());
    EXPECT_EQ(picture_cache_use_count(), 1);

    // An object that keeps its own picture of a path the cache takes later frees only its own: the cache's
    // users keep theirs.
    display.clear(1);
    // Three displays, so that each object can be dropped on its own. Red takes the unused cache
    // first, which forces the second display to load a blue picture of its own.
    DISPLAY first, second, third;
    add_picture(first, red, 0, 0);
    first.draw();
    add_picture(second, blue, 20, 0);
    second.draw();
    EXPECT_TRUE(second.object(0).picture());
    EXPECT_NE(second.object(0).picture(), picture_cache_picture());
    // Frees the cache for the third display. Blue is then loaded twice: once in the cache and once
    // for the second display's object.
    first.clear(1);
    add_picture(third, blue, 40, 0);
    third.draw();
    EXPECT_STREQ(picture_cache_path(), blue.c_str());
    // The path of this object now equals the cache's path, so only the picture itself tells whose
    // it is. A release that went by path would take the count from 1 to 0 while the third display
    // still uses the picture.
    second.object(0).release();
    EXPECT_EQ(picture_cache_use_count(), 1);
    EXPECT_EQ(third.object(0).picture(), picture_cache_picture());
    third.clear(1);

    // A picture that cannot be loaded leaves the object without one; its box is still drawn.
    display.clear(1);
    const std::int16_t missing = display.add_object(0x400 | 1, 400, 400, 420, 420, 0, 0, 0x10, static_cast<std::int16_t>(colour_green),
                                                    0, 0, 1, 0, fonts.file("missing.rgn").c_str(), 0, 0, 0, -1);
    display.draw();
    EXPECT_FALSE(display.object(missing).picture());
    // The point is the middle of the box, which shows the fill colour where a picture would have
    // covered it.
    EXPECT_EQ(at(410, 410), colour_green);
}

TEST_F(GUIO_DRAWING, a_raised_button_under_the_pointer_is_drawn_pressed)
{
    DISPLAY display;
    const std::int16_t raised = display.add_object(2, 100, 100, 300, 140, 0, 0, 0x30, static_cast<std::int16_t>(colour_grey),
                                                   static_cast<std::int16_t>(colour_sky_blue), 0, 2,
                                                   static_cast<std::int16_t>(colour_yellow), "PLAY", 0, 1, 0, -1);
    // The same button with flag 4 added: it takes the highlight colour, but its text stays where
    // it is when highlighted.
    const std::int16_t flat = display.add_object(2 | 4, 100, 200, 300, 240, 0, 0, 0x30, static_cast<std::int16_t>(colour_grey),
                                                 static_cast<std::int16_t>(colour_sky_blue), 0, 2,
                                                 static_cast<std::int16_t>(colour_yellow), "PLAY", 0, 1, 0, -1);
    display.draw();
    const int text_left = leftmost(100, 100, 300, 140, colour_yellow);
    const int flat_left = leftmost(100, 200, 300, 240, colour_yellow);
    // Without this stop, a text that was not drawn would leave INT_MAX here, and adding 2 to it
    // below would overflow.
    ASSERT_NE(text_left, INT_MAX);
    EXPECT_EQ(at(200, 105), colour_grey);

    display.object(raised).highlight();
    display.object(flat).highlight();
    // The pressed look moves the text 2 pixels to the right as well as changing the fill;
    // unhighlight has to undo both.
    EXPECT_EQ(leftmost(100, 100, 300, 140, colour_yellow), text_left + 2);
    EXPECT_EQ(at(200, 105), colour_sky_blue);
    EXPECT_EQ(leftmost(100, 200, 300, 240, colour_yellow), flat_left) << "fill colour only";
    EXPECT_EQ(at(200, 205), colour_sky_blue);

    display.object(raised).unhighlight();
    EXPECT_EQ(leftmost(100, 100, 300, 140, colour_yellow), text_left);
    EXPECT_EQ(at(200, 105), colour_grey);
}

TEST_F(GUIO_DRAWING, an_odd_menu_item_is_lightened_once)
{
    DISPLAY display;
    const std::int16_t owner = display.add_object(2, 10, 10, 100, 30, 0, 0, 0x30, 0, 0, 0, 1, 0, "OPEN", 0, 1, 0, -1);
    // The last argument ties the drop-down area to its owner, and the items below name the area in
    // the same place. The item at index 1 is the odd one.
    const std::int16_t menu = display.add_area(0, 0, 0, 0, 1, nullptr, 0, nullptr, 0x10, 0, owner);
    std::int16_t items[2];
    for (std::int16_t& item : items)
        item = display.add_object(2, 0, 0, 0, 0, 0, 0, 0x10, static_cast<std::int16_t>(colour_teal), 0, 0, 1, 0, "ITEM", 0, 1, 0, menu);
    display.object(items[0]).draw(1);
    display.object(items[1]).draw(1);
    EXPECT_EQ(static_cast<std::uint16_t>(display.object(items[0]).fill_colour), colour_teal);
    const std::uint16_t lightened = shade_pixel(colour_teal, 110);
    // Makes sure the shade differs from teal at all; otherwise the checks around it could not tell
    // a lightened item from an untouched one.
    EXPECT_NE(lightened, colour_teal);
    EXPECT_EQ(static_cast<std::uint16_t>(display.object(items[1]).fill_colour), lightened);
    // The lightened colour is stored in the object, so shading on every draw would make the item
    // paler each time.
    display.object(items[1]).draw(1);
    EXPECT_EQ(static_cast<std::uint16_t>(display.object(items[1]).fill_colour), lightened);
}

TEST_F(GUIO_DRAWING, markers_point_where_the_menu_opens)
{
    DISPLAY display;
    // Adds a button and a one-item drop-down menu that it opens. The type can carry an extra flag
    // that suppresses the arrow.
    auto add_owner = [&](int y, const char* text, std::int32_t type = 2) {
        const std::int16_t owner = display.add_object(type, 100, y, 200, y + 20, 0, 0, 0x10, static_cast<std::int16_t>(colour_grey),
                                                      0, 0x1, 1, static_cast<std::int16_t>(colour_white), text, 0, 1, 0, -1);
        const std::int16_t menu = display.add_area(0, 0, 0, 0, 1, nullptr, 0, nullptr, area_flag::drop_down, 0, owner);
        display.add_object(2, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 1, 0, "ITEM", 0, 1, 0, menu);
        return owner;
    };
    // The right end is 200, so an arrow 7 pixels wide that stops 4 pixels short of it covers 190
    // to 196.
    add_owner(100, "OPEN");               // down arrow 4 pixels inside the right end: x 190..196, y 108..111
    // The button is 101 pixels wide and the arrow 7, which leaves 94, or 47 on each side: 100 + 47
    // = 147.
    add_owner(200, "");                   // no text: centred, x 147..153
    add_owner(300, "OPEN", 2 | 0x80);     // no arrow wanted
    display.add_object(1 | 0x40000, 100, 400, 200, 420, 0, 0, 0x10, static_cast<std::int16_t>(colour_grey), 0, 0x1, 1,
                       static_cast<std::int16_t>(colour_white), "", 0, 0, 0, -1);  // red down marker at x 190..196
    display.add_object(1 | 0x2000, 100, 450, 200, 470, 0, 0, 0x10, static_cast<std::int16_t>(colour_black), 0, 0x40, 1,
                       static_cast<std::int16_t>(colour_white), "", 0, 0, 0, -1);  // tick at x 104..110, light grey
    display.draw();

    EXPECT_EQ(at(190, 108), colour_black);
    EXPECT_EQ(at(196, 108), colour_black);
    EXPECT_EQ(at(193, 111), colour_black);
    // The arrow narrows from 7 pixels in its top row to its tip at x 193, so the corner below its
    // left end keeps the button's grey.
    EXPECT_EQ(at(190, 111), colour_grey);
    EXPECT_EQ(at(189, 108), colour_grey);
    EXPECT_EQ(at(147, 208), colour_black);
    EXPECT_EQ(at(153, 208), colour_black);
    EXPECT_EQ(at(190, 208), colour_grey);
    // The same place within the button as the black pixel at (190, 108), here without an arrow.
    EXPECT_EQ(at(190, 308), colour_grey);
    EXPECT_EQ(at(193, 406), colour_red);   // the down marker's shaft (from row 405)
    EXPECT_EQ(at(190, 411), colour_red);   // its widest row
    EXPECT_EQ(at(110, 457), colour_light_grey);  // the tick's top right cell on black
}

TEST_F(GUIO_DRAWING, colours_received_from_a_server_with_another_format)
{
    ASSERT_TRUE(open_screen(platform::PIXEL_LAYOUT::rgb555));
    DISPLAY display;
    const std::int16_t index = display.add_object(1, 0, 0, 10, 10, 0, 0, 0x10, static_cast<std::int16_t>(0xF800),
                                                  static_cast<std::int16_t>(0x07E0), 0, 1, static_cast<std::int16_t>(0x001F),
                                                  "", 0, 0, 0, -1);
    GUIO& o = display.object(index);
    // The second argument chooses the colours: 1 the fill and 4 the text. The highlight colour is
    // left out, so it keeps its 565 value.
    o.convert_colours(1, 1 | 4);
    // Full red is 31 in both formats, but it sits one bit lower in 555: 31 << 11 is 0xF800 and 31
    // << 10 is 0x7C00. Blue has the same bits in both, so its value does not change.
    EXPECT_EQ(static_cast<std::uint16_t>(o.fill_colour), 0x7C00);
    EXPECT_EQ(static_cast<std::uint16_t>(o.highlight_colour), 0x07E0) << "not chosen";
    EXPECT_EQ(static_cast<std::uint16_t>(o.text_colour), 0x001F);
    const std::int16_t area = display.add_area(0, 0, 10, 10, 1, nullptr, 1, nullptr, 0, static_cast<std::int16_t>(0x07E0), -1);
    display.area(area).convert_colour(1);
    // Green loses a bit: 63 of 63 becomes 31 of 31, and 31 << 5 is 0x03E0.
    EXPECT_EQ(static_cast<std::uint16_t>(display.area(area).colour), 0x03E0);
}

}  // namespace
