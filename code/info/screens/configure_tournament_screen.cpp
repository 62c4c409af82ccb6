// The "Configure Tournament" pop-up: the rules of a friendly tournament in seven rows over a pitch. It edits
// a working copy of the whole configuration in its own variables; "Ok" hands the copy back to the date
// selection as its answer, "Cancel" drops it (and with the new tournament flag the whole arrangement).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/info/screens/friendly_screen_parts.h"
#include "code/info/screens/friendly_screens.h"
#include "code/tactics/screens/pitch.h"

namespace {

std::int16_t configure_tournament_screen_ink(std::uint16_t colour) { return static_cast<std::int16_t>(colour); }

// The numbers from var_kind to var_teams equal the action codes of the option rows, and
// configure_tournament_event relies on that to find the variable for a click. Keep them in one run
// and in this order.
constexpr int var_new = 1, var_kind = 3, var_points = 4, var_separator = 5, var_extra_time = 6, var_decider = 7,
              var_teams = 8, var_name = 9;
constexpr std::int32_t action_cancel = 1, action_ok = 2, action_kind = 3, action_teams = 8;

TOURNAMENT_CONFIG working_copy() { return tournament_config_from_vars(var_kind); }

void store_fields(const TOURNAMENT_CONFIG& config) { tournament_config_to_vars(config, var_kind, false); }

// One row of choices: texts[i] is shown for values[i], and only the first count entries are used.
// The action is both the code of its buttons and the key for current_value.
struct OPTION_ROW {
    const char* label;
    std::int32_t action;
    int count;
    const char* texts[3];
    std::int32_t values[3];
};
// The values here must stay within what TOURNAMENT_CONFIG::decode accepts. A new choice added only
// here could be picked, but its encoded answer would be refused.
constexpr OPTION_ROW option_rows[] = {
    {" Type<%s - COMMENT - competition type>", 3, 2, {"League", "Cup"}, {2, 1}},
    {" Points For Win", 4, 2, {"Three<%s - COMMENT - points for a win>", "Two<%s - COMMENT - points for a win>"}, {3, 2}},
    {" Separator", 5, 3, {"Goal Diff.", "Goals For", "Games Won"}, {1, 2, 3}},
    {" Extra Time", 6, 3, {"None<%s - COMMENT - no extra time>", "30 Mins", "Golden Goal"}, {0, 2, 128}},
    {" Decider", 7, 2, {"None<%s - COMMENT - no decider>", "Pens"}, {0, 1}},
    {" Teams", 8, 2, {"Four<%s - COMMENT - number of teams>", "Three<%s - COMMENT - number of teams>"}, {4, 3}},
};

std::int32_t current_value(std::int32_t action, const TOURNAMENT_CONFIG& c)
{
    switch (action) {
    case 3: return c.kind;
    case 4: return c.points_for_win;
    case 5: return c.separator;
    case 6: return c.extra_time;
    case 7: return c.decider;
    default: return c.team_count;
    }
}

// Whether a value of a row is closed for a cup.
bool dimmed_for_cup(std::int32_t action, std::int32_t value)
{
    // For a cup the points and separator rows are closed as a whole, the other two only in the
    // value that apply_cup_rules replaces. The draw function asks this after the test for the
    // current value, so a chosen value stays highlighted even in a closed row.
    return action == 4 || action == 5 || (action == 7 && value == 0) || (action == 8 && value == 3);
}

}  // namespace

// Kind 1 is the cup; a league is left as it is. A cup without a decider gets penalties and three
// teams become four. Because the screen stores the result, switching back to a league does not
// bring the earlier choices back.
void TOURNAMENT_CONFIG::apply_cup_rules()
{
    if (kind != 1) return;
    if (decider == 0) decider = 1;
    if (team_count == 3) team_count = 4;
}

void TOURNAMENT_CONFIG::settle_name()
{
    // Cuts the name to the length decode accepts, since decode refuses a longer one instead of
    // shortening it. An empty name gets the default.
    if (name.size() > static_cast<std::size_t>(tournament_name_length)) name.resize(tournament_name_length);
    if (name.empty()) name = "VX Cup";
}

std::string TOURNAMENT_CONFIG::encode() const
{
    std::ostringstream out;
    // The int casts make the one-byte fields print as numbers; streamed directly they would come
    // out as characters. The name goes last because it may contain spaces. A cup could read "1 3 1
    // 0 1 4 Summer Cup".
    out << int{kind} << ' ' << int{points_for_win} << ' ' << int{separator} << ' ' << extra_time << ' ' << decider << ' '
        << team_count << ' ' << name;
    return out.str();
}

// Reads and checks the whole text before it assigns a field, so on false the configuration is
// unchanged.
bool TOURNAMENT_CONFIG::decode(const std::string& text)
{
    std::istringstream in(text);
    int k = 0, p = 0, s = 0, e = 0, d = 0, t = 0;
    if (!(in >> k >> p >> s >> e >> d >> t)) return false;
    if ((k != 1 && k != 2) || (p != 2 && p != 3) || s < 1 || s > 3 || (e != 0 && e != 2 && e != 128) || d < 0 || d > 1 ||
        (t != 3 && t != 4))
        return false;
    std::string rest;
    in.get();  // the one space before the name
    // Takes everything up to the end of the line, spaces included. A text that stops after the
    // sixth number leaves the name empty and is still accepted.
    std::getline(in, rest);
    if (rest.size() > static_cast<std::size_t>(tournament_name_length)) return false;
    kind = static_cast<std::uint8_t>(k), points_for_win = static_cast<std::uint8_t>(p), separator = static_cast<std::uint8_t>(s);
    extra_time = static_cast<std::int16_t>(e), decider = static_cast<std::int16_t>(d), team_count = static_cast<std::int16_t>(t);
    name = rest;
    return true;
}

int open_configure_tournament_screen(const TOURNAMENT_CONFIG* config, int new_tournament)
{
    if (!config) {
        REPORT_ERROR();
        return 0;
    }
    // The variables below belong to the new pop-up, so it has to be open before they are set. If
    // it cannot be opened, 0 is returned and nothing is stored.
    if (!screen_manager().open_screen(draw_configure_tournament_screen, configure_tournament_event, 1)) return 0;
    screen_manager().set_var(var_new, new_tournament);
    store_fields(*config);
    // The name's edit buffer: room for the longest name, the copy's name in it.
    screen_manager().set_var_text(var_name, std::string(static_cast<std::size_t>(tournament_name_length), ' ').c_str());
    if (char* buffer = const_cast<char*>(screen_manager().get_var_text(var_name))) {
        // Overwrites the blanks in place. The bound is the text length plus the terminator, so an
        // overlong name is cut to fit the buffer.
        std::snprintf(buffer, static_cast<std::size_t>(tournament_name_length) + 1, "%s", config->name.c_str());
    }
    return 1;
}

void draw_configure_tournament_screen()
{
    // The cup rules are applied and stored before anything is drawn, so a click on "Cup" shows its
    // forced decider and team count in the same rebuild.
    TOURNAMENT_CONFIG copy = working_copy();
    copy.apply_cup_rules();
    store_fields(copy);
    if (!screen_manager().get_var(var_new)) add_screen_cover(0);
    AREA_REQUEST panel;
    panel.x1 = 170, panel.y1 = 137, panel.x2 = 719, panel.y2 = 461;
    panel.flags = 0x10;
    panel.colour = configure_tournament_screen_ink(rgb_to_pixel(0, 56, 0));
    screen_manager().add_area(panel);
    char text[200];
    format_message(text, "Configure Tournament");
    screen_manager().add_text(180, 147, 709, 192, 0, 0, text_centred, 4, configure_tournament_screen_ink(colour_white),
                              text);
    static const std::uint8_t halves[2] = {1, 1};
    AREA_REQUEST buttons;
    buttons.x1 = 180, buttons.y1 = 421, buttons.x2 = 709, buttons.y2 = 451;
    buttons.columns = 2;
    buttons.column_weights = halves;
    buttons.flags = 0x1;
    const std::int16_t strip = screen_manager().add_area(buttons);
    const char* labels[2] = {"Cancel", "Ok"};
    for (int k = 0; k < 2; ++k) {
        format_message(text, labels[k]);
        screen_manager().add_cell_button(strip, k, 0, box_opaque_raised, configure_tournament_screen_ink(colour_grey),
                                         text_centred, 3, configure_tournament_screen_ink(colour_light_grey), text,
                                         k + 1, 0);
    }
    std::int32_t ix1 = 0, iy1 = 0, ix2 = 0, iy2 = 0;
    draw_pitch(190, 212, 699, 401, &ix1, &iy1, &ix2, &iy2, 1, -1, 0.0f);

    const std::uint16_t option_colour = rgb_to_pixel(0, 192, 0);
    // Integer division gives 179 / 7 = 25 pixels per row, so the seven rows end at 392, inside the
    // pitch.
    const int row_height = (396 - 217) / 7;
    // Column edges: the name row in 3:6, the option rows in 3:2:2:2.
    const int label_right = 195 + (694 - 195) * 3 / 9, value_width = (694 - label_right) / 3;
    format_message(text, " Name");
    screen_manager().add_text(195, 217, label_right, 217 + row_height, 0, 0, 1, 3,
                              configure_tournament_screen_ink(colour_white), text);
    if (const char* buffer = screen_manager().get_var_text(var_name)) {
        OBJECT_REQUEST entry;
        entry.type = guio_type::clickable | guio_type::text_field | guio_type::caret_at_end;
        entry.x1 = label_right, entry.y1 = 219, entry.x2 = 694, entry.y2 = 215 + row_height;
        entry.box_flags = box_opaque_raised;
        entry.fill_colour = configure_tournament_screen_ink(colour_white);
        entry.font = 3;
        entry.text_colour = configure_tournament_screen_ink(colour_black);
        entry.text = buffer;
        // Must not exceed the room made for the buffer in open_configure_tournament_screen, which
        // is this same length.
        entry.max_length = tournament_name_length;
        screen_manager().add_object(entry);
    }
    const bool cup = copy.kind == 1;
    int r = 1;
    for (const OPTION_ROW& row : option_rows) {
        const int y1 = 217 + r * row_height, y2 = y1 + row_height;
        format_message(text, row.label, "");
        screen_manager().add_text(195, y1, label_right, y2, 0, 0, 1, 3, configure_tournament_screen_ink(colour_white),
                                  text);
        const std::int32_t current = current_value(row.action, copy);
        for (int v = 0; v < row.count; ++v) {
            format_message(text, row.texts[v], "");
            const std::int32_t value = row.values[v];
            const int x1 = label_right + v * value_width, x2 = x1 + value_width;
            // The current value is plain text, so it cannot be clicked again, and a closed one is
            // grey text. Only the remaining values become buttons, carrying the row's action and
            // their value.
            if (value == current)
                screen_manager().add_text(x1, y1, x2, y2, box_opaque_raised,
                                          configure_tournament_screen_ink(colour_dark_green), text_centred, 3,
                                          configure_tournament_screen_ink(colour_yellow), text);
            else if (cup && dimmed_for_cup(row.action, value))
                screen_manager().add_text(x1, y1, x2, y2, 0, 0, text_centred, 3,
                                          configure_tournament_screen_ink(colour_grey), text);
            else
                screen_manager().add_button(x1, y1, x2, y2, 0, 0, text_centred, 3,
                                            configure_tournament_screen_ink(option_colour), text, row.action, value);
        }
        ++r;
    }
}

std::int32_t configure_tournament_event(std::int16_t object)
{
    const std::int32_t action = friendly_object_action(object);
    // Cancelling a new tournament closes all the pop-ups, while cancelling a change to an existing
    // one closes just this one.
    if (action == action_cancel)
        return screen_manager().get_var(var_new) ? event_result::close_popups : event_result::close_popup;
    if (action == action_ok) {
        // The rules and the name are settled once more on the copy before it is encoded. The name
        // typed by the user has not been checked until here, and decode refuses one that is too
        // long.
        TOURNAMENT_CONFIG copy = working_copy();
        copy.apply_cup_rules();
        copy.settle_name();
        screen_manager().popup_return_state = configure_answer_state;
        screen_manager().popup_result = 1;
        screen_manager().popup_path = copy.encode();
        return event_result::close_popup;
    }
    if (action >= action_kind && action <= action_teams) {
        const std::int32_t parameter = screen_manager().get_object_param(object);
        // Turns the action into its variable, so action 5 with parameter 2 puts 2 into
        // var_separator. The rebuild then draws from the changed variables.
        screen_manager().set_var(var_kind + (action - action_kind), parameter);
        return event_result::rebuild;
    }
    return 0;
}
