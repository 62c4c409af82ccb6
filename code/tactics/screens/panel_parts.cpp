/*
 * Fills in area requests for the pop-ups, one for a raised green panel and one for a table grid,
 * and hands them to the screen manager, whose area index is returned.
 */
#include "code/tactics/screens/panel_parts.h"

#include "base/display/graphics.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"

std::int16_t add_green_panel(int x1, int y1, int x2, int y2)
{
    AREA_REQUEST panel;
    panel.x1 = static_cast<std::int16_t>(x1);
    panel.y1 = static_cast<std::int16_t>(y1);
    panel.x2 = static_cast<std::int16_t>(x2);
    panel.y2 = static_cast<std::int16_t>(y2);
    panel.flags = box_opaque_raised;
    panel.colour = static_cast<std::int16_t>(rgb_to_pixel(0, 56, 0));
    return screen_manager().add_area(panel);
}

// Coordinates are narrowed to 16 bits and the counts to 8. The request takes the weights by
// pointer, so the array needs one entry per column.
std::int16_t add_table_area(int x1, int y1, int x2, int y2, const std::uint8_t* weights, int columns, int rows)
{
    AREA_REQUEST area;
    area.x1 = static_cast<std::int16_t>(x1);
    area.y1 = static_cast<std::int16_t>(y1);
    area.x2 = static_cast<std::int16_t>(x2);
    area.y2 = static_cast<std::int16_t>(y2);
    area.columns = static_cast<std::uint8_t>(columns);
    area.column_weights = weights;
    area.rows = static_cast<std::uint8_t>(rows);
    return screen_manager().add_area(area);
}
