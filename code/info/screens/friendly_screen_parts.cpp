/*
 * Builds the common pieces of the friendlies' pages and sorts out the clicks a page does not
 * handle itself. A page's draw adds the frame first, then its own content, then the foot strip
 * and, if needed, the cover, which must come last to lie over the rest. Its event handler passes
 * what is left to friendly_other_event. Tournament rules travel through a run of the current
 * screen's variables, written and read by a matching pair of functions.
 */
#include "code/info/screens/friendly_screen_parts.h"

#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/backgrounds.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"
#include "code/info/screens/friendly_screens.h"

namespace {
// The screen calls take colours as signed 16-bit numbers. The cast keeps the bits, so a colour
// above 32767 turns negative but stays the same colour.
std::int16_t friendly_screen_parts_ink(std::uint16_t colour) { return static_cast<std::int16_t>(colour); }
}  // namespace

void add_arrangement_frame(const CLUB& club, const char* title, const char* subtitle)
{
    SCREEN_MANAGER& sm = screen_manager();
    service<BACKGROUND_SERVICES>().set_club_background(&club, 0, 0);
    std::uint16_t fill = colour_navy, text = colour_white;
    get_club_kit_colours(&club, 1, &fill, &text);
    sm.add_title(friendly_screen_parts_ink(fill), friendly_screen_parts_ink(text), title);
    sm.add_subtitle(subtitle);
    service<PAGE_FRAME_CALLS>().add_menubar();
}

void add_foot_buttons(int count, const char* const labels[], const std::int32_t actions[], const bool live[],
                      int first_weight, int other_weight)
{
    SCREEN_MANAGER& sm = screen_manager();
    // The first button has its own weight and the others share one: 3 and 1 with two buttons give
    // a strip split three to one. There are four weights, so count must not exceed 4.
    std::uint8_t weights[4] = {static_cast<std::uint8_t>(first_weight), static_cast<std::uint8_t>(other_weight),
                               static_cast<std::uint8_t>(other_weight), static_cast<std::uint8_t>(other_weight)};
    AREA_REQUEST strip;
    strip.x1 = 100, strip.y1 = 555, strip.x2 = 790, strip.y2 = 590;
    strip.columns = static_cast<std::uint8_t>(count);
    strip.column_weights = weights;
    strip.flags = 0x1;
    const std::int16_t area = sm.add_area(strip);
    char text[100];
    for (int k = 0; k < count; ++k) {
        format_message(text, labels[k]);
        // A button that is not live is drawn as text without an action, so a click on it cannot
        // reach the page's handler as that button's action.
        if (live[k])
            sm.add_cell_button(area, k, 0, box_opaque_raised, friendly_screen_parts_ink(colour_grey), text_centred, 3,
                               friendly_screen_parts_ink(colour_light_grey), text, actions[k], 0);
        else
            sm.add_cell_text(area, k, 0, box_opaque_raised, friendly_screen_parts_ink(colour_grey), 44, 3,
                             friendly_screen_parts_ink(colour_light_grey), text);
    }
}

void add_screen_cover(std::int32_t action)
{
    SCREEN_MANAGER& sm = screen_manager();
    // With an action the whole 800 by 600 page becomes one button; with 0 an empty area covers it
    // instead.
    if (action) {
        sm.add_button(0, 0, 799, 599, 0, 0, 0, 1, 0, "", action, 0);
        return;
    }
    AREA_REQUEST cover;
    cover.x1 = 0, cover.y1 = 0, cover.x2 = 799, cover.y2 = 599;
    sm.add_area(cover);
}

std::int32_t friendly_object_action(std::int16_t object)
{
    return object >= 0 ? screen_manager().get_object_action(object) : 0;
}

std::int32_t friendly_other_event(std::int16_t object)
{
    const std::int32_t action = friendly_object_action(object);
    // Back and forward are themselves event results and go to the caller unchanged; everything
    // else is left to the page frame.
    if (action == event_result::back || action == event_result::forward) return action;
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}

int open_choose_friendly_teams(int tab, std::int32_t continent, std::int32_t nation, int mode)
{
    // The opener is a service entry that may be unset; that counts as not opened and gives 0.
    const auto open = service<SHELL_SCREEN_OPENERS>().choose_friendly_teams;
    return open ? open(tab, continent, nation, mode) : 0;
}

// The offsets must match tournament_config_to_vars exactly. With first = 11 the team count is read
// from 16 and the name from 17.
TOURNAMENT_CONFIG tournament_config_from_vars(int first)
{
    SCREEN_MANAGER& sm = screen_manager();
    TOURNAMENT_CONFIG config;
    config.kind = static_cast<std::uint8_t>(sm.get_var(first));
    config.points_for_win = static_cast<std::uint8_t>(sm.get_var(first + 1));
    config.separator = static_cast<std::uint8_t>(sm.get_var(first + 2));
    config.extra_time = static_cast<std::int16_t>(sm.get_var(first + 3));
    config.decider = static_cast<std::int16_t>(sm.get_var(first + 4));
    config.team_count = static_cast<std::int16_t>(sm.get_var(first + 5));
    const char* name = sm.get_var_text(first + 6);
    // A variable without text may give null, which must not be assigned to a std::string, so it
    // becomes an empty name.
    config.name = name ? name : "";
    return config;
}

void tournament_config_to_vars(const TOURNAMENT_CONFIG& config, int first, bool with_name)
{
    SCREEN_MANAGER& sm = screen_manager();
    sm.set_var(first, config.kind);
    sm.set_var(first + 1, config.points_for_win);
    sm.set_var(first + 2, config.separator);
    sm.set_var(first + 3, config.extra_time);
    sm.set_var(first + 4, config.decider);
    sm.set_var(first + 5, config.team_count);
    // Without with_name the text variable is not touched, so a name already held there survives an
    // update of the numbers.
    if (with_name) sm.set_var_text(first + 6, config.name.c_str());
}
