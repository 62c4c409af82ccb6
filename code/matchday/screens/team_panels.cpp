// The team statistics and player ratings panels: the players of a match line by line from its statistics
// block. The team statistics show one side's twenty lines with their figures in two views; the ratings show
// both sides next to each other with shirt number, cards, name, what happened to the player, his rating and
// his goals. On the match screen both are written again in place while the match runs.
#include <cstdio>

#include "base/display/colours.h"
#include "base/display/graphics.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "code/comp/fix_man.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/match_day.h"
#include "code/matchday/match_stats_block.h"
#include "code/matchday/matchday_common.h"
#include "code/matchday/screens/match_panels.h"
#include "code/matchday/screens/match_screens.h"

namespace {

// Colours are 16-bit unsigned values, while the screen calls take signed 16-bit ones. The cast
// keeps the bit pattern, so a colour above 32767 turns negative on the way without losing a bit.
std::int16_t team_panels_ink(std::uint16_t colour) { return static_cast<std::int16_t>(colour); }
std::int16_t team_panels_object_at(std::int32_t index) { return static_cast<std::int16_t>(index); }

// The first row serves view 1, the second view 2. Codes 0 to 4 (number, two card marks, name,
// status) and 22 to 24 (condition, rating, goals) are shared, and codes 10 to 16 appear in both as
// well. Both rows must stay twenty long with the shared codes at the same places, because
// fill_team_stats_rows picks column, font and format by position and not by code.
constexpr int view_codes[2][20] = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 22, 23, 24},
                                   {0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}};
// Codes 5..22: the header label and the figure.
const char* const code_labels[25] = {"", "", "", "", "", "Pas", "Cmp", "Key", "Tck", "Won<%s - COMMENT - tackles won>", "Key", "Hea",
                                     "Won<%s - COMMENT - headers won>", "Key", "Ast", "Sho<%s - COMMENT - shots>",
                                     "On<%s - COMMENT - shots on target>", "Int<%s - COMMENT - interceptions>", "Run",
                                     "Off<%s - COMMENT - offsides>", "Fou", "Fld", "Con<%s - COMMENT - condition>", "", ""};
// update_player_ratings_panel skips a player's row when the first of its objects would lie past
// this index.
constexpr int last_ratings_object = 1193;

// Neighbouring figures are coloured in bands: in view 1, codes 5 to 7 are yellow, 8 to 10 orange,
// 11 to 13 yellow and 14 to 16 orange. Condition and rating have colours of their own, and goals
// take the default yellow.
std::uint16_t code_colour(int code)
{
    switch (code) {
    case 8: case 9: case 10: case 14: case 15: case 16: case 20: case 21: return colour_orange;
    case 22: return rgb_to_pixel(0, 128, 255);
    case 23: return rgb_to_pixel(128, 255, 255);
    default: return colour_yellow;
    }
}

// Maps a column code to its field in the line. Codes 0 to 4 have no figure and would give 0 here,
// but team_stats_row handles them before it asks. A new code needs a case here, a label if it
// falls under the header columns, and a place in view_codes.
int code_figure(const MATCH_PLAYER_LINE& l, int code)
{
    switch (code) {
    case 5: return l.passes;
    case 6: return l.passes_completed;
    case 7: return l.key_passes;
    case 8: return l.tackles;
    case 9: return l.tackles_won;
    case 10: return l.key_tackles;
    case 11: return l.headers;
    case 12: return l.headers_won;
    case 13: return l.key_headers;
    case 14: return l.assists;
    case 15: return l.shots;
    case 16: return l.shots_on_target;
    case 17: return l.interceptions;
    case 18: return l.runs;
    case 19: return l.offsides;
    case 20: return l.fouls;
    case 21: return l.fouled;
    case 22: return l.condition;
    case 23: return l.rating;
    case 24: return l.goals;
    default: return 0;
    }
}

// A negative minute means that the event did not happen. Minute 0 is a real one, so the test has
// to be >= 0 and not > 0.
bool came_on(const MATCH_PLAYER_LINE& l) { return l.minute_on >= 0; }

// Whether a line's name is greyed: injured, sent off or substituted, or on the bench without coming on.
bool greyed(const MATCH_PLAYER_LINE& l, int row)
{
    // Rows 0 to 10 are the starting eleven and rows from 11 on are the bench. A substitute who is
    // on the pitch is not greyed, but he is again once he is injured, sent off or taken off.
    return l.minute_injured >= 0 || l.minute_sent_off >= 0 || l.minute_off >= 0 || (row >= 11 && !came_on(l));
}

std::uint16_t name_colour(const MATCH_STATS_BLOCK& block, const MATCH_PLAYER_LINE& l, int row)
{
    // The player of the match keeps his colour even if he was substituted, since this test comes
    // before the greying. The check for >= 0 stops a line with a negative player number from
    // matching a block where no player of the match is set yet.
    if (l.player >= 0 && l.player == block.player_of_the_match) return colour_light_cyan;
    return greyed(l, row) ? colour_grey : colour_light_grey;
}

// The tests run in the same order as in player_status_text, so that colour and text speak of the
// same event. Change both together. Orange covers a player who came on and also a line with no
// event, whose text is empty.
std::uint16_t status_colour(const MATCH_PLAYER_LINE& l)
{
    if (l.minute_injured >= 0) return rgb_to_pixel(0, 192, 0);
    if (l.minute_sent_off >= 0) return colour_red;
    if (l.minute_off >= 0) return colour_silver;
    return colour_orange;
}

bool is_national(const MATCH_STATS_BLOCK& block, int side) { return is_national_side(side == 0 ? block.home_id : block.away_id); }

// The person link of a line: only while the person still bears the stored name.
std::int32_t person_link(const MATCH_PLAYER_LINE& l, bool national)
{
    // A missing person or a name that no longer matches gives 0, and both panels then write the
    // name as plain text instead of a button. Otherwise the result is the button's action: 2012
    // for a national side, 2007 for a club.
    const STAFF* person = database_tables().staff.get(l.person);
    if (!person || !staff_matches_name_indexes(person, l.first_name, l.second_name, l.common_name, nullptr)) return 0;
    return national ? 2012 : 2007;
}

// The low four bits of the match rules hold the number of substitutes. Without a fixture 5 is
// assumed, which gives the ratings panel 11 + 5 = 16 numbered rows.
int substitutes_named()
{
    const FIXTURE* f = panel_fixture();
    return f ? (f->match_rules & 0x0F) : 5;
}

// Colour 0 stands for "no card": the object stays in place but loses its flags, so a mark can be
// switched on and off without changing the number of objects on the screen.
void set_mark(std::int16_t object, std::uint16_t colour)
{
    screen_manager().set_object_flags(object, colour ? 0x30 : 0);
    screen_manager().set_object_fill_colour(object, colour);
}

}  // namespace

const FIXTURE* panel_fixture()
{
    // A fixture stored on the screen takes precedence over the match of the day. The caller gets a
    // pointer to the stored fixture or into the match's own copy, so it must not free it or keep
    // it longer than its source. It is null when there is neither, which substitutes_named allows
    // for.
    if (const void* stored = screen_manager().get_var_pointer(match_var::stored_fixture))
        return static_cast<const FIXTURE*>(stored);
    const MATCH_DAY_MATCH* m = day_match(screen_manager().get_var(match_var::match));
    return m ? &m->copy : nullptr;
}

// Gives the one event that matters most: injury, then sending off, then substitution, then coming
// on. A substitute who came on and was later taken off therefore reads "sub" and not "on". Minutes
// are stored from 0 and shown from 1, so a stored 44 is written as 45. The optional flag becomes
// true just for the "on" text, and a line without events gives an empty string.
std::string player_status_text(const MATCH_PLAYER_LINE& l, bool* on)
{
    if (on) *on = false;
    char text[60] = {};
    if (l.minute_injured >= 0) format_message(text, "inj <%d - minute>", l.minute_injured + 1);
    else if (l.minute_sent_off >= 0) format_message(text, "off <%d - minute>", l.minute_sent_off + 1);
    else if (l.minute_off >= 0) format_message(text, "sub <%d - minute>", l.minute_off + 1);
    else if (l.minute_on >= 0) {
        format_message(text, "on <%d - minute>", l.minute_on + 1);
        if (on) *on = true;
    }
    return text;
}

// Starters have figures from the beginning, while a substitute's stay blank until he comes on.
// Blank tells "did not play" apart from a played match with zeros.
bool player_figures_shown(const MATCH_PLAYER_LINE& l, int row) { return row <= 10 || came_on(l); }

// A booking alone gives yellow and nothing, a sending off alone gives red and nothing, and both
// together give yellow then red. The first mark is therefore filled whenever there is a card at
// all, and 0 means no mark.
void card_marks(const MATCH_PLAYER_LINE& l, std::uint16_t* first, std::uint16_t* second)
{
    *first = l.booked ? colour_yellow : l.sent_off ? colour_red : 0;
    *second = l.booked && l.sent_off ? colour_red : 0;
}

std::string panel_player_name(const MATCH_STATS_BLOCK& block, int side, int row)
{
    const MATCH_PLAYER_LINE& l = block.teams[side].lines[row];
    char name[200] = {};
    format_name_from_indexes(l.first_name, l.second_name, l.common_name, name, sizeof name, 1, l.person);
    // The captain is known by his row in the side and not by his person, so the suffix follows
    // captain_row. The second buffer is larger than the first to leave room for the text put
    // around the name.
    if (block.teams[side].captain_row == row) {
        char captain[240];
        format_message(captain, "<%s - player> (c)", name);
        return captain;
    }
    return name;
}

// Builds one line's cells in the order of view_codes, without touching the screen, so that drawing
// and renewing in place share the same contents. A line without a player gives no cells at all,
// otherwise there are twenty, with blank ones where nothing is to be shown.
std::vector<TEAM_STATS_CELL> team_stats_row(const MATCH_STATS_BLOCK& block, int side, int row, int view, bool national)
{
    std::vector<TEAM_STATS_CELL> cells;
    const MATCH_PLAYER_LINE& l = block.teams[side].lines[row];
    if (l.pitch_state == line_without_player) return cells;
    const bool shown = player_figures_shown(l, row);
    std::uint16_t first = 0, second = 0;
    card_marks(l, &first, &second);
    for (int code : view_codes[view == 2 ? 1 : 0]) {
        TEAM_STATS_CELL cell;
        switch (code) {
        case 0:
            // A line without a shirt number of 1 or more falls back on its place in the list: row
            // 0 shows 1, row 11 shows 12.
            cell.text = std::to_string(l.shirt_number >= 1 ? l.shirt_number : row + 1);
            cell.colour = colour_light_grey;
            cell.fill = row <= 10 ? colour_navy : rgb_to_pixel(0, 0, 64);
            break;
        case 1: cell.mark = true, cell.fill = first; break;
        case 2: cell.mark = true, cell.fill = second; break;
        case 3:
            cell.text = panel_player_name(block, side, row);
            cell.colour = name_colour(block, l, row);
            cell.link = person_link(l, national);
            cell.person = l.person;
            break;
        case 4:
            if (shown) cell.text = player_status_text(l);
            cell.colour = status_colour(l);
            break;
        default:
            cell.colour = code_colour(code);
            // A zero is written for the other figures of a player who took part, but no goals
            // leaves the cell blank so that scorers stand out.
            if (shown && !(code == 24 && l.goals == 0)) cell.text = std::to_string(code_figure(l, code));
            break;
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

// With create set, adds the cells to the area and records the first object's index. With create 0,
// it ignores the area and walks the same cells again, writing over the objects from that index on.
// This needs the objects to have consecutive indexes and the same lines to be without a player as
// when they were created, or the count would drift and figures would land in other cells.
void fill_team_stats_rows(int create, std::int16_t area)
{
    const MATCH_STATS_BLOCK* block = panel_block();
    if (!block) return;
    const int side = screen_manager().get_var(match_var::stats_side) ? 1 : 0;
    const int view = screen_manager().get_var(match_var::stats_view);
    const bool national = is_national(*block, side);
    // Column 2 of the table is a gap after the shirt number, so from the second cell on the column
    // is the cell's position plus 2. The header loop in draw_team_stats_panel relies on the same
    // shift.
    static const int columns[20] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
    std::int32_t next = screen_manager().get_var(match_var::first_stats_row);
    for (int row = 0; row < block_lines; ++row) {
        const std::vector<TEAM_STATS_CELL> cells = team_stats_row(*block, side, row, view, national);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const TEAM_STATS_CELL& c = cells[i];
            // A card mark gets its flags just when it has a colour, and the shirt number box has
            // them in any case. The other cells carry no flags.
            const std::int32_t flags = c.mark ? (c.fill ? 0x30 : 0) : i == 0 ? 0x30 : 0;
            const std::int32_t format = i == 3 ? 0 : text_centred;
            const std::int16_t font = static_cast<std::int16_t>(i == 3 ? 2 : 1);
            if (create) {
                std::int16_t object;
                if (c.link)
                    object = screen_manager().add_cell_button(area, columns[i], row + 1, flags, team_panels_ink(c.fill),
                                                              format, font, team_panels_ink(c.colour), c.text.c_str(),
                                                              c.link, c.person);
                else
                    object = screen_manager().add_cell_text(area, columns[i], row + 1, flags, team_panels_ink(c.fill),
                                                            format, font, team_panels_ink(c.colour), c.text.c_str());
                // draw_team_stats_panel sets the variable to -1 beforehand, so the first cell made
                // here is the one remembered as the start for later passes.
                if (next < 0) {
                    next = object;
                    screen_manager().set_var(match_var::first_stats_row, object);
                }
            } else if (next >= 0) {
                // The index moves on for each cell, blank ones included, to stay in step with
                // creation. Text, flags and both colours are renewed, while font, format and the
                // name's link stay as they were created.
                const std::int16_t object = team_panels_object_at(next++);
                screen_manager().set_object_text(object, c.text.c_str());
                screen_manager().set_object_flags(object, flags);
                screen_manager().set_object_fill_colour(object, c.fill);
                screen_manager().set_object_text_colour(object, c.colour);
            }
        }
    }
}

void draw_team_stats_panel(int side, std::int32_t* upper, std::int32_t lower)
{
    // Stored before the early returns and before the rows are filled, because fill_team_stats_rows
    // takes the side from this variable and not from a parameter.
    screen_manager().set_var(match_var::stats_side, side);
    const MATCH_STATS_BLOCK* block = panel_block();
    if (!block) return;
    // A finished quick-play match gets a message in place of the table. While the panel is live
    // the table is drawn even for a quick-play block.
    if (!panel_is_live() && block->quick_play) {
        panel_message("There are no team stats available.", *upper, lower);
        return;
    }
    int view = screen_manager().get_var(match_var::stats_view);
    // Any value other than 1 or 2, such as one not set yet, becomes view 1. It is written back
    // because the fill pass and the event handler read the variable themselves.
    if (view != 1 && view != 2) screen_manager().set_var(match_var::stats_view, view = 1);
    AREA_REQUEST frame;
    frame.x1 = 110, frame.y1 = static_cast<std::int16_t>(*upper), frame.x2 = 780, frame.y2 = static_cast<std::int16_t>(lower);
    frame.flags = box_opaque_raised;
    frame.colour = team_panels_ink(colour_dark_navy);
    screen_manager().add_area(frame);
    static const std::uint8_t header_weights[22] = {1, 1, 1, 73, 8, 8, 3, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 14, 0};
    AREA_REQUEST header = frame;
    header.flags = 0;
    header.colour = 0;
    header.columns = 22;
    header.column_weights = header_weights;
    // One heading row and the twenty player lines below it. The body reuses this layout and writes
    // its lines from row 1, which leaves row 0 to the headings.
    header.rows = 21;
    const std::int16_t heads = screen_manager().add_area(header);
    const bool traditional = false;
    char text[60];
    for (int i = 0; i < 2; ++i) {
        if (traditional) std::snprintf(text, sizeof text, "%s", i == 0 ? "<<" : ">>");
        else std::snprintf(text, sizeof text, "%c", i == 0 ? 42 : 43);
        // The button that leads beyond the current view is drawn as grey text without an action:
        // the first one in view 1, the second one in view 2. The other gets action 9 (back) or 10
        // (forward), which process_team_stats_panel_event handles.
        const bool plain = (i == 0 && view == 1) || (i == 1 && view == 2);
        const std::int16_t font = static_cast<std::int16_t>(traditional ? 1 : 0);
        const std::int16_t button =
            plain ? screen_manager().add_cell_text(heads, 4 + i, 0, box_opaque_raised, team_panels_ink(colour_navy),
                                                   text_centred, font, team_panels_ink(colour_grey), text)
                  : screen_manager().add_cell_button(heads, 4 + i, 0, box_opaque_raised, team_panels_ink(colour_navy),
                                                     text_centred, font, team_panels_ink(colour_white), text,
                                                     i == 0 ? 9 : 10, 0);
        if (i == 0) screen_manager().set_var(match_var::first_stats_row, button);
    }
    const int* codes = view_codes[view == 2 ? 1 : 0];
    // Table column 7 is the sixth code, so in view 1 the headings run from code 5 to code 16 and
    // end with 22 in column 19. Rating and goals in columns 20 and 21 have no heading. The empty
    // argument fills the %s that some labels contain.
    for (int column = 7; column <= 19; ++column) {
        format_message(text, code_labels[codes[column - 2]], "");
        screen_manager().add_cell_text(heads, column, 0, box_opaque_raised, team_panels_ink(colour_grey), text_centred,
                                       1, team_panels_ink(colour_light_grey), text);
    }
    // The columns are split differently from the header's, but the weights before column 7 add up
    // to 95 in both and the whole to 252. That keeps each heading above its figures, so a change
    // to one table must be balanced in the other.
    static const std::uint8_t body_weights[22] = {0, 14, 1, 5, 1, 53, 21, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 7, 7};
    AREA_REQUEST body = header;
    body.column_weights = body_weights;
    const std::int16_t rows = screen_manager().add_area(body);
    // The variable was used for the header's first button. It must be negative again here, or the
    // fill pass would not record its own first cell and later renewals would write over the
    // header.
    screen_manager().set_var(match_var::first_stats_row, -1);
    fill_team_stats_rows(1, rows);
}

std::int32_t process_team_stats_panel_event(std::int16_t object, bool minute_moved, LIVE_MARKS& marks)
{
    // When a redraw is already due the whole panel is built anew, so renewing the cells in place
    // would be wasted work.
    if (minute_moved && !marks.redraw) {
        fill_team_stats_rows(0, -1);
        marks.changed = true;
    }
    const std::int32_t action = object >= 0 ? screen_manager().get_object_action(object) : 0;
    if (action == 9 || action == 10) {
        // Action 9 goes one view back and 10 one forward, held within 1 to 2. The columns then
        // carry other figures and headings, which takes a full redraw and not a renewal in place.
        const int view = screen_manager().get_var(match_var::stats_view) + (action == 9 ? -1 : 1);
        screen_manager().set_var(match_var::stats_view, view < 1 ? 1 : view > 2 ? 2 : view);
        marks.redraw = true;
    }
    return 0;
}

// Lays out a fixed grid of cells for both sides and leaves marks, status, rating and goals empty.
// The closing call to update_player_ratings_panel fills them, so the rules for those values stand
// in one place.
void draw_player_ratings_panel(std::int32_t* upper, std::int32_t lower)
{
    const MATCH_STATS_BLOCK* block = panel_block();
    if (!block) return;
    static const std::uint8_t weights[16] = {14, 1, 5, 1, 70, 21, 7, 7, 14, 1, 5, 1, 70, 21, 7, 7};
    AREA_REQUEST table;
    table.x1 = 110, table.y1 = static_cast<std::int16_t>(*upper), table.x2 = 780, table.y2 = static_cast<std::int16_t>(lower);
    table.columns = 16;
    table.column_weights = weights;
    table.rows = block_lines;
    const std::int16_t area = screen_manager().add_area(table);
    // Rows beyond the starters and permitted substitutes still get their box, but without a
    // number.
    const int squad = 11 + substitutes_named();
    for (int side = 0; side < 2; ++side) {
        const bool national = is_national(*block, side);
        for (int row = 0; row < block_lines; ++row) {
            const MATCH_PLAYER_LINE& l = block->teams[side].lines[row];
            // Each side takes eight columns, so the away side starts at column 8 and the same
            // offsets serve both.
            const int c = 8 * side;
            std::int16_t first;
            if (row < squad) {
                const std::string number = std::to_string(l.shirt_number >= 1 ? l.shirt_number : row + 1);
                first = screen_manager().add_cell_text(
                    area, c, row, 0x30, team_panels_ink(row <= 10 ? colour_navy : rgb_to_pixel(0, 0, 64)), text_centred,
                    1, team_panels_ink(colour_light_grey), number.c_str());
            } else {
                first = screen_manager().add_cell_text(area, c, row, 0x30, team_panels_ink(rgb_to_pixel(0, 0, 64)),
                                                       text_centred, 1, team_panels_ink(colour_dark_grey), "");
            }
            // The renewal finds its cells by counting from this object. Each line must therefore
            // create exactly seven, in this order: number, two card marks, name, status, rating,
            // goals.
            if (side == 0 && row == 0) screen_manager().set_var(match_var::first_rating_row, first);
            screen_manager().add_cell_text(area, c + 2, row, 0, team_panels_ink(colour_yellow), 0, 1,
                                           team_panels_ink(colour_white), "");
            screen_manager().add_cell_text(area, c + 2, row, 0, team_panels_ink(colour_red), 0, 1,
                                           team_panels_ink(colour_white), "");
            // An empty name cell is still created for a line without a player, which keeps the
            // count at seven.
            if (l.pitch_state == line_without_player) {
                screen_manager().add_cell_text(area, c + 4, row, 0, 0, 0, 2, team_panels_ink(colour_grey), "");
            } else {
                const std::string name = panel_player_name(*block, side, row);
                const std::int32_t link = person_link(l, national);
                if (link)
                    screen_manager().add_cell_button(area, c + 4, row, 0, 0, 0, 2,
                                                     team_panels_ink(name_colour(*block, l, row)), name.c_str(), link,
                                                     l.person);
                else
                    screen_manager().add_cell_text(area, c + 4, row, 0, 0, 0, 2,
                                                   team_panels_ink(name_colour(*block, l, row)), name.c_str());
            }
            screen_manager().add_cell_text(area, c + 5, row, 0, 0, 0, 1, team_panels_ink(colour_silver), "");
            screen_manager().add_cell_text(area, c + 6, row, 0, 0, text_centred, 2, team_panels_ink(colour_light_cyan),
                                           "");
            screen_manager().add_cell_text(area, c + 7, row, 0, 0, text_centred, 1, team_panels_ink(colour_yellow), "");
        }
    }
    update_player_ratings_panel();
}

// Compares the block with the snapshot from the last pass and writes just the cells whose contents
// changed. Without a snapshot the values are all written. It does nothing when there is no block
// or the panel's first object is not recorded.
void update_player_ratings_panel()
{
    const MATCH_STATS_BLOCK* block = panel_block();
    const std::int32_t first = screen_manager().get_var(match_var::first_rating_row);
    if (!block || first < 0) return;
    const MATCH_STATS_BLOCK* before = panel_snapshot();
    for (int side = 0; side < 2; ++side)
        for (int row = 0; row < block_lines; ++row) {
            // Seven objects a line, the home side's lines first. With twenty lines a side, the
            // away side's row 3 starts 7 * (20 + 3) = 161 objects after the first.
            const std::int32_t at = first + 7 * (side * block_lines + row);
            if (at > last_ratings_object) continue;
            const MATCH_PLAYER_LINE& l = block->teams[side].lines[row];
            const MATCH_PLAYER_LINE* old = before ? &before->teams[side].lines[row] : nullptr;
            if (l.pitch_state == line_without_player) {
                // Without a snapshot the cells may hold anything, so they are cleared. Later
                // passes leave such a line alone.
                if (!before) {
                    set_mark(team_panels_object_at(at + 1), 0);
                    set_mark(team_panels_object_at(at + 2), 0);
                    for (int k = 4; k <= 6; ++k) screen_manager().set_object_text(team_panels_object_at(at + k), "");
                }
                continue;
            }
            std::uint16_t mark1 = 0, mark2 = 0;
            card_marks(l, &mark1, &mark2);
            if (!old || old->booked != l.booked || old->sent_off != l.sent_off) {
                set_mark(team_panels_object_at(at + 1), mark1);
                set_mark(team_panels_object_at(at + 2), mark2);
            }
            const std::string status = player_status_text(l);
            // The finished texts are compared and not the single minutes, so any change of event
            // or minute is caught by one test. The colour is written along with the text because
            // it depends on the same event.
            if (!old || status != player_status_text(*old)) {
                screen_manager().set_object_text(team_panels_object_at(at + 4), status.c_str());
                screen_manager().set_object_text_colour(team_panels_object_at(at + 4), status_colour(l));
            }
            if (player_figures_shown(l, row)) {
                // The test of the old line catches a substitute who has just come on: his rating
                // may equal the one in the snapshot, yet his cell is still blank and has to be
                // written.
                if (!old || old->rating != l.rating || !player_figures_shown(*old, row))
                    screen_manager().set_object_text(team_panels_object_at(at + 5), std::to_string(l.rating).c_str());
                if (!old || old->goals != l.goals || !player_figures_shown(*old, row))
                    screen_manager().set_object_text(team_panels_object_at(at + 6),
                                                     l.goals ? std::to_string(l.goals).c_str() : "");
            } else if (!before) {
                screen_manager().set_object_text(team_panels_object_at(at + 5), "");
                screen_manager().set_object_text(team_panels_object_at(at + 6), "");
            }
            // The colour is worked out for both states with their own blocks, since it can also
            // change when another player becomes player of the match.
            if (!old || name_colour(*block, l, row) != name_colour(*before, *old, row))
                screen_manager().set_object_text_colour(team_panels_object_at(at + 3), name_colour(*block, l, row));
        }
    // Has to come last: renewed any earlier, the snapshot would equal the block and no change
    // would be found.
    renew_panel_snapshot(*block);
}
