// The "Game Settings" pop-up: the options of the game configuration edited on a copy. "Ok" applies the copy
// (which writes game.cfg), "Cancel" applies the live configuration again, "Reset" puts the defaults into
// the copy. The copy of each player slot is held here while its pop-up is open.
#include "code/shell/screens/settings_screen.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/fonts/outline_fonts.h"
#include "base/input_state.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/names/name_files.h"
#include "code/database/records/database_tables.h"
#include "code/finance/cash.h"
#include "code/shell/game_config.h"
#include "code/shell/game_utilities.h"
#include "code/shell/new_game.h"
#include "code/shell/screens/page_parts.h"

namespace {

// One edited copy for each player slot, null while that slot has no settings pop-up.
// open_game_settings fills an entry, and close_copy or close_game_settings_copies frees it. The
// pointer edited_copy returns is therefore only good until one of those two runs.
std::array<std::unique_ptr<GAME_CONFIG>, player_slot_count> copies;
// The live language at the moment each slot's pop-up was opened. "Ok" compares the copy with it,
// so choosing another language and then the first one again counts as no change.
std::array<LANGUAGE_ID, player_slot_count> language_at_open{};

// A choice with a null label is an unused place: rows with two choices leave the third one empty,
// and the drawing loop stops there.
struct CHOICE {
    const char* label;
    std::uint32_t bit;
};
// One row of up to three choices, each standing for one option bit. The row itself holds no state:
// what is chosen is read from the edited copy each time the page is drawn.
struct OPTION_ROW {
    const char* label;
    CHOICE choices[3];
    bool fixed_in_game;  // the database size and matches stored cannot change in a running game
};

// The rows are drawn in this order, below the language, currency and font rows. draw_game_settings
// finds the place of the auto-save list by comparing labels with " Save Compressed", so changing
// that label here alone would make the auto-save row vanish.
const OPTION_ROW option_rows[] = {
    {" Wages", {{"Weekly", option::wages_weekly}, {"Monthly", option::wages_monthly}, {"Yearly", option::wages_yearly}}, false},
    {" Screen Mode", {{"Full<%s - COMMENT - full screen mode>", option::full_screen}, {"Windowed", option::windowed}, {}}, false},
    {" Background Changes", {{"On<%s - COMMENT - background changes>", option::backgrounds_on}, {"Off<%s - COMMENT - background changes>", option::backgrounds_off}, {}}, false},
    {" Sound", {{"On<%s - COMMENT - sound>", option::sound_on}, {"Off<%s - COMMENT - sound>", option::sound_off}, {}}, false},
    {" Database", {{"Normal<%s - COMMENT - normal database size>", option::database_normal}, {"Minimum<%s - COMMENT - minimum database size>", option::database_minimum}, {"Maximum", option::database_maximum}}, true},
    {" Matches Stored", {{"10000", option::matches_stored_10000}, {"5000", option::matches_stored_5000}, {"20000", option::matches_stored_20000}}, true},
    {" Save Compressed", {{"Yes", option::save_compressed_yes}, {"No", option::save_compressed_no}, {}}, false},
    {" Save Safely", {{"Yes", option::save_safely_yes}, {"No", option::save_safely_no}, {}}, false},
    {" Flashing Text", {{"Off<%s - COMMENT - flashing text>", option::flashing_text_off}, {"On<%s - COMMENT - flashing text>", option::flashing_text_on}, {}}, false},
    {" Background Matches", {{"Normal<%s - COMMENT - background matches>", option::background_matches_normal}, {"Off<%s - COMMENT - background matches>", option::background_matches_off}, {"High<%s - COMMENT - background matches>", option::background_matches_high}}, false},
    {" Print To", {{"Printer", option::print_to_printer}, {"File", option::print_to_file}, {"Both", option::print_to_both}}, false},
};

// An interval of the auto-save list. "Never" is kept as an option bit and the others as a number
// of days, so an entry with 0 days takes a different action when clicked.
struct AUTO_SAVE {
    const char* label;
    int days;  // 0: never
};
const AUTO_SAVE auto_saves[] = {{"Never", 0},           {"Every Week", 7},          {"Every Two Weeks", 14},
                                {"Every Month", 30},    {"Every Three Months", 90}, {"Every Six Months", 180},
                                {"Every Year", 360}};

// The index is the LANGUAGE_ID, so the order must follow that enumeration. Accented letters are
// single bytes written as hex escapes. The "a" of the third name is written \x61 because a plain
// "a" after \xE7 would be read as one more hex digit of that escape.
const char* const language_names[settings_language_count] = {
    "English", "English (US)", "Fran\xE7\x61is", "Deutsch", "Italiano", "Espa\xF1ol", "Dansk", "Nederlands", "Norsk",
    "Portugu\xEAs", "Svenska", "Japanese", "Korean", "Polish", "Russian", "Chinese (Simplified)",
    "Chinese (Traditional)", "Portuguese (Brazilian)", "Spanish (Mexican)"};

// The count decides the layout as well as the list: with fewer than two languages there is no
// language row and the panel is drawn shorter.
int available_languages()
{
    int count = 0;
    for (int i = 0; i < settings_language_count; ++i) count += is_language_available(static_cast<LANGUAGE_ID>(i)) ? 1 : 0;
    return count;
}
std::int16_t light_green() { return static_cast<std::int16_t>(rgb_to_pixel(0, 192, 0)); }
std::int16_t dark_green() { return static_cast<std::int16_t>(rgb_to_pixel(0, 56, 0)); }

// Finds the copy through variable 0 of the screen, where open_game_settings put the slot. The
// result is null for a slot out of range or once the copy has been dropped, and both the drawing
// and the event code test for that.
GAME_CONFIG* edited_copy()
{
    SCREEN_MANAGER& screens = screen_manager();
    const int slot = screens.get_var(0);
    return slot >= 0 && slot < player_slot_count ? copies[static_cast<std::size_t>(slot)].get() : nullptr;
}

constexpr std::int32_t escape_key = 0x1B;

// A currency's name as the list shows it: the won's name is written in the Korean fonts' codes, which the
// other languages' fonts do not have, so they show it in Latin letters.
void currency_label(char* text, int size, CURRENCY currency, std::int32_t language)
{
    // Only a name beginning with '#' is replaced, and only when the given language is not Korean.
    // Callers pass the language of the edited copy, so the label follows a language picked in the
    // dialog before "Ok" is pressed.
    get_currency_name(text, size, currency);
    if (text[0] == '#' && language != LANGUAGE_KOREAN) std::snprintf(text, static_cast<std::size_t>(size), "Won");
}

// A drop-down list of `rows` items opened by the button.
std::int16_t add_list(std::int16_t button, int rows)
{
    AREA_REQUEST menu;
    menu.x1 = 0, menu.y1 = 0, menu.x2 = 220;
    // Each item is 18 pixels high, so the 26 currencies make a list of 468 pixels. The caller must
    // ask for as many rows as it then adds, since the area's size is fixed here.
    menu.y2 = static_cast<std::int16_t>(18 * rows);
    menu.rows = static_cast<std::uint8_t>(rows);
    menu.flags = area_flag::drop_down | area_flag::open_downward;
    menu.colour = ink(colour_dark_navy);
    menu.owner_object = button;
    return screen_manager().add_area(menu);
}

// The rows of the dialog: the label column (wide enough for the longest label in either font), then the
// columns of values and choices.
struct TABLE {
    // Column 0 is label_width wide and the others column_width, with 3 pixels taken off the right
    // and bottom as a gap. With x1 160, label_width 150 and column_width 102, column 1 runs from
    // 310 to 409 and column 2 starts at 412. Whoever finishes a row must advance `row`, as cell
    // only reads it.
    int x1, y1, column_width, row_height;
    int row = 0;
    int label_width = 0;
    void cell(int column, int& x, int& y, int& x2, int& y2) const
    {
        x = column == 0 ? x1 : x1 + label_width + (column - 1) * column_width;
        y = y1 + row * row_height;
        x2 = x + (column == 0 ? label_width : column_width) - 3;
        y2 = y + row_height - 3;
    }
};

// Writes into the current row without moving on, so that the values and choices can follow on the
// same line.
void add_label(TABLE& table, const char* label)
{
    int x, y, x2, y2;
    table.cell(0, x, y, x2, y2);
    char text[96];
    format_message(text, label, "");  // the comment of a label takes an empty argument
    screen_manager().add_text(x, y, x2, y2, 0, 0, text_format::left, 1, ink(colour_white), text);
}

void add_choice(TABLE& table, int column, const char* label, std::int32_t action, std::int32_t parameter, bool chosen, bool dimmed)
{
    SCREEN_MANAGER& screens = screen_manager();
    int x, y, x2, y2;
    table.cell(column, x, y, x2, y2);
    char text[96];
    format_message(text, label, "");  // the comment of a label takes an empty argument
    // The chosen state is tested before the dimmed one, so a setting fixed in a running game still
    // shows its present value in yellow while its alternatives are grey. Neither is a button, so
    // clicking them changes nothing.
    if (chosen) screens.add_text(x, y, x2, y2, box_opaque_raised, ink(colour_dark_navy), text_centred, 1, ink(colour_yellow), text);
    else if (dimmed || action == 0) screens.add_text(x, y, x2, y2, 0, 0, text_centred, 1, ink(colour_grey), text);
    else screens.add_button(x, y, x2, y2, 0, 0, text_centred, 1, light_green(), text, action, parameter);
}

// A list row: the value in column 1 and, unless on a client PC, the button of the drop-down list in column 2.
std::int16_t add_list_row(TABLE& table, const char* label, const char* value, bool offered)
{
    SCREEN_MANAGER& screens = screen_manager();
    add_label(table, label);
    int x, y, x2, y2;
    table.cell(1, x, y, x2, y2);
    screens.add_text(x, y, x2, y2, box_opaque_raised, ink(colour_dark_navy), text_centred, 1, ink(colour_white), value);
    // -1 tells the caller that there is no button and so no list to fill. Callers must test for it
    // before calling add_list.
    std::int16_t button = -1;
    if (offered) {
        table.cell(2, x, y, x2, y2);
        // The button carries action 0 because it changes no setting itself: the drop-down area
        // names it as its owner object, and the actions sit on the list's items.
        button = screens.add_button(x, y, x2, y2, box_opaque_raised, ink(colour_navy), text_centred, 1,
                                    ink(colour_white), "...", 0, 0);
    }
    // The row is finished here, unlike with add_label and add_choice, so callers of this function
    // must not advance the table again.
    ++table.row;
    return button;
}

// A list item; a name (a currency, a font file's name) is shown as it is, a label of the game is translated.
void list_item(std::int16_t list, int& row, const char* label, std::int32_t action, std::int32_t parameter, bool chosen,
               bool is_name = false)
{
    char text[96];
    // A name is copied through "%s" and never used as a format, so a percent sign or angle bracket
    // in a font's name stays plain text. Names longer than 95 characters are cut.
    if (is_name) std::snprintf(text, sizeof text, "%s", label);
    else format_message(text, label, "");  // the comment of a label takes an empty argument
    SCREEN_MANAGER& screens = screen_manager();
    // Action 0 makes a grey item that cannot be pressed, used for separators and for languages
    // that may not be chosen. Both branches advance `row` once, so each call fills exactly one
    // line of the list.
    if (action == 0) screens.add_cell_text(list, 0, row++, 0, ink(colour_dark_navy), 0, 1, ink(colour_grey), text);
    else screens.add_cell_button(list, 0, row++, 0, ink(colour_dark_navy), 0, 1, ink(chosen ? colour_yellow : colour_white), text, action, parameter);
}

// The two built-in sets have translated labels; any other index shows the stored font name. That
// name is read with strnlen, so one that fills its whole array without a closing zero is not read
// past the end.
std::string font_label(const GAME_CONFIG& config)
{
    char text[96];
    if (config.font_index == font_index_traditional) format_message(text, "Traditional<%s - COMMENT - fonts>", "");
    else if (config.font_index == font_index_futuristic) format_message(text, "Futuristic<%s - COMMENT - fonts>", "");
    else return std::string(config.font_name, strnlen(config.font_name, sizeof config.font_name));
    return text;
}

// Destroys the copy that edited_copy points to, so the event code must finish with its `config`
// pointer before calling this.
void close_copy()
{
    const int slot = screen_manager().get_var(0);
    if (slot >= 0 && slot < player_slot_count) copies[static_cast<std::size_t>(slot)].reset();
}

}  // namespace

void open_game_settings(int mode)
{
    GAME_CONFIG* live = game_config();
    if (!live) {
        REPORT_ERROR();
        return;
    }
    SCREEN_MANAGER& screens = screen_manager();
    const int slot = screens.current_slot();
    if (slot < 0 || slot >= player_slot_count) {
        REPORT_ERROR();
        return;
    }
    // A copy left in this slot from an earlier pop-up is freed and replaced here, so editing
    // starts again from the live values.
    copies[static_cast<std::size_t>(slot)] = std::make_unique<GAME_CONFIG>(live);
    language_at_open[static_cast<std::size_t>(slot)] = live->language;
    screens.open_screen(draw_game_settings, game_settings_event, 1);
    // Variables 0 and 1 are the only link between this call and the two callbacks: edited_copy
    // needs the slot, and the drawing and event code need the mode to tell what may be changed.
    screens.set_var(0, slot);
    screens.set_var(1, mode);
}

void close_game_settings_copies()
{
    for (auto& copy : copies) copy.reset();
}

void draw_game_settings()
{
    SCREEN_MANAGER& screens = screen_manager();
    const GAME_CONFIG* config = edited_copy();
    const int mode = screens.get_var(1);
    if (!config) return;
    const int languages = available_languages();
    // With a language row the panel is 499 pixels high instead of 474. The 25 extra pixels make
    // room for that row at about the same row height.
    const int top = languages < 2 ? 62 : 50, bottom = languages < 2 ? 536 : 549, b = languages < 2 ? 526 : 539;
    if (mode >= 1) {
        AREA_REQUEST under;
        under.x1 = 0, under.y1 = 0, under.x2 = 799, under.y2 = 599;
        screens.add_area(under);
    }
    AREA_REQUEST panel;
    panel.x1 = 145, panel.y1 = static_cast<std::int16_t>(top), panel.x2 = 744, panel.y2 = static_cast<std::int16_t>(bottom);
    panel.flags = 0x10;
    panel.colour = dark_green();
    screens.add_area(panel);
    char text[200];
    format_message(text, "Game Settings");
    screens.add_text(155, top + 10, 734, top + 55, 0, 0, text_centred, 4, ink(colour_white), text);
    // __DATE__ and __TIME__ are fixed when this source file is compiled, so the build shown is
    // that of this file and not of the last one changed in the program. Other languages show the
    // version alone.
    if (get_language() == LANGUAGE_ENGLISH)
        format_message(text, "Version: <%s - version> - Build: <%s - Build Date> <%s - Build Time>", get_version_string(), __DATE__, __TIME__);
    else
        format_message(text, "Version <%s - version>", get_version_string());
    screens.add_text(165, top + 65, 555, top + 85, 0, 0, text_format::left, 1, ink(colour_white), text);
    format_message(text, "Reset");
    screens.add_button(609, top + 65, 734, top + 85, box_opaque_raised, ink(colour_navy), text_centred, 1, ink(colour_white), text, settings_action::reset, 0);
    // Half is 289, so "Cancel" spans 155 to 441 and "Ok" 447 to 734, with 6 pixels between them.
    const int half = (734 - 155) / 2;
    format_message(text, "Cancel");
    screens.add_button(155, b - 30, 155 + half - 3, b, box_opaque_raised, ink(colour_navy), text_centred, 2, ink(colour_white), text, settings_action::cancel, 0);
    format_message(text, "Ok");
    screens.add_button(155 + half + 3, b - 30, 734, b, box_opaque_raised, ink(colour_navy), text_centred, 2, ink(colour_white), text, settings_action::ok, 0);

    // Currency, fonts, auto-save and the eleven option rows make 14, and the language row makes
    // 15. A new entry in option_rows needs this count raised too, or the last rows run into the
    // buttons.
    const int rows = languages == 1 ? 14 : 15;
    constexpr int left = 160, labels = 150;
    // The four value columns share 719 - 160 - 150 = 409 pixels, which gives 102 each. With 15
    // rows the height is (484 - 150) / 15 = 22 pixels, and the 55 taken from the bottom keeps the
    // rows clear of "Cancel" and "Ok".
    TABLE table{left, top + 100, (719 - left - labels) / 4, ((b - 55) - (top + 100)) / rows, 0, labels};
    const bool client = mode == 3, in_game = mode >= 2;
    // The language row, when the language file offers two or more.
    if (languages >= 2) {
        // A language number outside the name table is shown as entry 0, so the lookup below stays
        // within the array.
        const int shown = config->language >= 0 && config->language < settings_language_count ? config->language : 0;
        const std::int16_t button = add_list_row(table, " Language", language_names[shown], !client);
        if (button >= 0) {
            const std::int16_t list = add_list(button, languages);
            int row = 0;
            for (int i = 0; i < settings_language_count; ++i) {
                const auto language = static_cast<LANGUAGE_ID>(i);
                if (!is_language_available(language)) continue;
                // English can be chosen at any time, and so can every available language while no
                // nations are loaded. Once the database is in memory another language also needs
                // its names file; without one it is listed in grey with action 0.
                const bool allowed = i == 0 || database_tables().nations.count == 0 || language_names_file_exists(language);
                list_item(list, row, language_names[i], allowed ? settings_action::language : 0, i, i == config->language, true);
            }
        }
    }
    // Currency.
    char value[96] = {};
    currency_label(value, sizeof value, config->currency, config->language);
    if (const std::int16_t button = add_list_row(table, " Currency", value, !client); button >= 0) {
        const std::int16_t list = add_list(button, settings_currency_count);
        int row = 0;
        for (int i = 0; i < settings_currency_count; ++i) {
            char name[96] = {};
            currency_label(name, sizeof name, static_cast<CURRENCY>(i), config->language);
            list_item(list, row, name, settings_action::currency, i, i == config->currency, true);
        }
    }
    // Fonts: the two built-in sets (not for the languages 11 and 12), then the permitted outline fonts.
    if (const std::int16_t button = add_list_row(table, " Fonts<%s - COMMENT - game settings>", font_label(*config).c_str(), !client); button >= 0) {
        const bool cjk = config->language == LANGUAGE_JAPANESE || config->language == LANGUAGE_KOREAN;
        OUTLINE_FONT_MODULE& fonts = outline_fonts();
        // Only the first 20 outline fonts are considered, which also bounds the `permitted` array:
        // with 23 installed, numbers 20 to 22 are not offered.
        const int outline = std::min(fonts.get_font_count(), 20);
        std::array<int, 20> permitted{};
        int permitted_count = 0;
        for (int i = 0; i < outline; ++i) {
            char name[100] = {};
            fonts.get_font_name(i, name, sizeof name);
            if (is_font_allowed(config->language, name)) permitted[static_cast<std::size_t>(permitted_count++)] = i;
        }
        // The 3 stands for the two built-in sets and the dash below them. With 4 permitted fonts
        // the list gets 7 rows, or 4 when the built-in sets are left out.
        const std::int16_t list = add_list(button, (cjk ? 0 : 3) + permitted_count);
        int row = 0;
        if (!cjk) {
            list_item(list, row, "Traditional<%s - COMMENT - fonts>", settings_action::font, font_index_traditional, config->font_index == font_index_traditional);
            list_item(list, row, "Futuristic<%s - COMMENT - fonts>", settings_action::font, font_index_futuristic, config->font_index == font_index_futuristic);
            list_item(list, row, "-", 0, 0, false);
        }
        // The action's parameter is the font's number in the outline font module, not its place in
        // this list. The two differ as soon as a font has been left out as not permitted.
        for (int k = 0; k < permitted_count; ++k) {
            char name[100] = {};
            fonts.get_font_name(permitted[static_cast<std::size_t>(k)], name, sizeof name);
            std::snprintf(text, sizeof text, "%s", name);
            list_item(list, row, text, settings_action::font, permitted[static_cast<std::size_t>(k)], config->font_index == permitted[static_cast<std::size_t>(k)], true);
        }
    }
    // The option rows, with the auto-save list between "Matches Stored" and "Save Compressed".
    for (const OPTION_ROW& row : option_rows) {
        if (std::strcmp(row.label, " Save Compressed") == 0) {
            // "Never" stays on show when its option is set, and also when the stored number of
            // days matches none of the offered intervals.
            const char* shown = "Never";
            if (!config->has_option(option::auto_save_never))
                for (const AUTO_SAVE& a : auto_saves)
                    if (a.days == config->auto_save_days) shown = a.label;
            char label[64];
            format_message(label, shown, "");
            if (const std::int16_t button = add_list_row(table, " Auto Save", label, !client); button >= 0) {
                const std::int16_t list = add_list(button, static_cast<int>(std::size(auto_saves)));
                int item = 0;
                for (const AUTO_SAVE& a : auto_saves) {
                    // The intervals are highlighted only while "Never" is off. A day count of,
                    // say, 30 may still be stored then, and without this test two items would be
                    // yellow.
                    if (a.days == 0) list_item(list, item, a.label, settings_action::option, static_cast<std::int32_t>(option::auto_save_never), config->has_option(option::auto_save_never));
                    else list_item(list, item, a.label, settings_action::auto_save, a.days, !config->has_option(option::auto_save_never) && a.days == config->auto_save_days);
                }
            }
        }
        add_label(table, row.label);
        const bool safe_row = row.choices[0].bit == option::save_safely_yes;
        // When neither safe-saving bit is set, "Yes" is shown as chosen. This affects only the
        // display: the copy gets no bit until a choice is clicked.
        const bool neither_safe = !config->has_option(option::save_safely_yes) && !config->has_option(option::save_safely_no);
        for (int c = 0; c < 3 && row.choices[c].label; ++c) {
            const std::uint32_t bit = row.choices[c].bit;
            const bool chosen = config->has_option(bit) || (safe_row && c == 0 && neither_safe);
            add_choice(table, 1 + c, row.choices[c].label, settings_action::option, static_cast<std::int32_t>(bit), chosen,
                       row.fixed_in_game && in_game);
        }
        // add_label and add_choice leave the row where it is, so it is advanced here after the
        // last choice.
        ++table.row;
    }
}

std::int32_t game_settings_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    GAME_CONFIG* config = edited_copy();
    // Without a copy there is nothing to edit, so a click on any object simply closes the pop-up,
    // while an event without an object is ignored.
    if (!config) return object >= 0 ? event_result::close_popup : event_result::handled;
    std::int32_t parameter = 0;
    std::int32_t action = clicked_object_action(object, &parameter);
    // Escape is Cancel: the way out of the dialog without the mouse (the first run opens it at once).
    if (input_state.last_key_code == escape_key) {
        // The key is cleared so that one press is handled once and does not also cancel the next
        // screen that looks at it. It takes precedence over a click arriving in the same event.
        input_state.last_key_code = 0;
        action = settings_action::cancel;
    }
    const int mode = screens.get_var(1);
    // Cases that change the copy return rebuild, because highlights, labels and lists are worked
    // out only while drawing. Action 0 and unknown actions fall through to `handled` and leave the
    // page as it is.
    switch (action) {
    case settings_action::reset: config->set_defaults(); return event_result::rebuild;
    case settings_action::cancel:
        if (GAME_CONFIG* live = game_config()) live->apply();
        close_copy();
        return event_result::close_popup;
    case settings_action::ok: {
        const int slot = screens.get_var(0);
        // The comparison and apply come before close_copy, which frees `config`. The slot needs no
        // range check here because edited_copy has already returned a copy for it.
        const bool language_changed = config->language != language_at_open[static_cast<std::size_t>(slot)];
        config->apply();
        close_copy();
        // Before a game exists the chosen nations follow the new language's home nation.
        if (language_changed && mode <= 1 && database_tables().nations.count > 0) select_default_nation();
        return event_result::close_popup;
    }
    case settings_action::language: config->set_language(static_cast<LANGUAGE_ID>(parameter)); return event_result::rebuild;
    case settings_action::font: config->set_font(parameter); return event_result::rebuild;
    case settings_action::currency: config->set_currency(parameter); return event_result::rebuild;
    case settings_action::option:
        // The database size and the matches stored are fixed once a game runs.
        if (mode >= 2 && (option_group_of(static_cast<std::uint32_t>(parameter)) == 0x7 || option_group_of(static_cast<std::uint32_t>(parameter)) == 0xE00))
            return event_result::handled;
        config->set_option(static_cast<std::uint32_t>(parameter));
        return event_result::rebuild;
    case settings_action::auto_save:
        // Setting the days alone would not be enough: while auto_save_never is set, the dialog
        // shows "Never" whatever number of days is stored.
        config->set_option(option::auto_save_every_interval);
        config->set_auto_save_days(parameter);
        return event_result::rebuild;
    default: return event_result::handled;
    }
}
