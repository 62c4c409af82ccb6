// The match statistics and action zones panels of the match screen and the match details screen: the two
// sides' figures in thirteen rows, and where on the pitch the ball has been in a chosen period. Both are
// drawn once with empty figure objects and then written in place, each object only when its source
// differs from the snapshot block that the screen keeps in variable 29.
#include <cstdio>
#include <memory>

#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/bitmap_font.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "code/comp/fix_man.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/match_day.h"
#include "code/matchday/match_stats_block.h"
#include "code/matchday/matchday_common.h"
#include "code/matchday/screens/match_panels.h"
#include "code/matchday/screens/match_screens.h"
#include "code/tactics/screens/pitch.h"

namespace {

// Screen calls take colours as signed 16-bit values, so the bits are passed through unchanged; a
// colour above 0x7FFF arrives as a negative number.
std::int16_t stats_panels_ink(std::uint16_t colour) { return static_cast<std::int16_t>(colour); }
std::int16_t object_at(std::int32_t index) { return static_cast<std::int16_t>(index); }

// Divides by whole only after ruling out zero and below, which print "-". The quotient is cut, not
// rounded: 2 of 3 gives "66%".
std::string percent_or_dash(int part, int whole)
{
    if (whole <= 0) return "-";
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", part * 100 / whole);
    return text;
}

// The figure a row's change test reads for one side.
int change_figure(const MATCH_STATS_BLOCK& block, int row, int side)
{
    // Side 0 is home and side 1 away, as in the rest of these panels; the index is not
    // range-checked here.
    const TEAM_STATS_BLOCK& t = block.teams[side];
    switch (row) {
    case 0: return t.shots;
    case 1: return t.shots_on_target;
    // Off target is not stored but derived: 10 shots with 4 on target give 6.
    case 2: return t.shots - t.shots_on_target;
    case 3: return t.corners;
    case 4: return t.free_kicks;
    case 5: return t.throw_ins;
    case 6: return t.fouls;
    case 7: return t.offsides;
    // Rows 8 to 10 hand back the number of attempts here, while match_stats_value prints a
    // percentage for them.
    case 8: return t.passes;
    case 9: return t.tackles;
    case 10: return t.headers;
    case 11: return t.yellow_cards;
    case 12: return t.red_cards;
    // An unknown row reads 0 from both blocks, so match_stats_changed reports no change for it.
    default: return 0;
    }
}

// The side's kit colours: the shirt's (the fill) and the second (the writing on it).
std::uint16_t side_colour(const MATCH_STATS_BLOCK& block, int side, bool writing = false)
{
    const CLUB* club = database_tables().clubs.get(side == 0 ? block.home_id : block.away_id);
    // Stand-by colours for a club id that the table does not resolve: red for home, blue for away,
    // with white writing in both cases.
    std::uint16_t first = side == 0 ? colour_red : colour_blue, second = colour_white;
    // The kit number comes from the block, so the bars follow the kit recorded for this match.
    if (club) get_club_kit_colours(club, block.teams[side].kit, &first, &second);
    return writing ? second : first;
}

constexpr int zone_periods[5] = {4, 0, 1, 2, 3};  // the order of the period list
// Runs parallel to zone_periods: index 0 pairs "Last 5 Mins" with period 4, and index 4 pairs
// "Overall" with period 3. Reorder both arrays together.
const char* const zone_period_texts[5] = {"Last 5 Mins", "First Half", "Second Half", "Extra Time", "Overall"};

std::string zone_period_text(int period)
{
    // The zeroed buffer makes an unknown period come back as an empty string.
    char text[100] = {};
    for (int i = 0; i < 5; ++i)
        if (zone_periods[i] == period) format_message(text, zone_period_texts[i]);
    return text;
}

// One bar of two parts over (x1..x2, y1..y2) split at `split` percent, and its middle mark: the objects
// home part, away part and mark, in that order.
void add_split_bar(int x1, int y1, int x2, int y2, const MATCH_STATS_BLOCK& block, int font)
{
    // Both parts start at half width with no text; set_split_bar later moves the boundary and
    // fills in percentages where they are wanted.
    const int middle = (x1 + x2) / 2;
    screen_manager().add_text(x1, y1, middle, y2, 0x30, stats_panels_ink(side_colour(block, 0)), text_centred,
                              static_cast<std::int16_t>(font), stats_panels_ink(side_colour(block, 0, true)), "");
    screen_manager().add_text(middle, y1, x2, y2, 0x30, stats_panels_ink(side_colour(block, 1)), text_centred,
                              static_cast<std::int16_t>(font), stats_panels_ink(side_colour(block, 1, true)), "");
    // The mark is two pixels wide and sticks out two pixels above and below the bar. It must stay
    // the third object added, because set_split_bar reaches it as first + 2.
    screen_manager().add_text(middle - 1, y1 - 2, middle + 1, y2 + 2, 0x30, stats_panels_ink(side_colour(block, 0)), 0,
                              1, stats_panels_ink(colour_white), "");
}

// Moves the three objects that add_split_bar made, with first being the home part. The caller must
// pass the same rectangle that was used for drawing, since nothing about it is kept in the
// objects' numbers.
void set_split_bar(std::int16_t first, int x1, int y1, int x2, int y2, int split, const MATCH_STATS_BLOCK& block, bool texts)
{
    // Multiplying before dividing keeps the precision: a bar from 212 to 678 at 60 percent ends
    // its home part at 212 + 60 * 466 / 100 = 491, where the away part begins.
    const int at = x1 + split * (x2 - x1) / 100;
    screen_manager().set_object_rect(first, static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                                     static_cast<std::int16_t>(at), static_cast<std::int16_t>(y2));
    screen_manager().set_object_rect(static_cast<std::int16_t>(first + 1), static_cast<std::int16_t>(at),
                                     static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
                                     static_cast<std::int16_t>(y2));
    // The away figure is the complement of the home one, so the two printed percentages add up to
    // 100.
    if (texts) {
        char text[16];
        std::snprintf(text, sizeof text, "%d%%", split);
        screen_manager().set_object_text(first, text);
        std::snprintf(text, sizeof text, "%d%%", 100 - split);
        screen_manager().set_object_text(static_cast<std::int16_t>(first + 1), text);
    }
    const int middle = (x1 + x2) / 2;
    screen_manager().set_object_rect(static_cast<std::int16_t>(first + 2), static_cast<std::int16_t>(middle - 1),
                                     static_cast<std::int16_t>(y1 - 2), static_cast<std::int16_t>(middle + 1),
                                     static_cast<std::int16_t>(y2 + 2));
    // The mark takes the shirt colour of the side with the larger part; an even 50 goes to the
    // home side.
    screen_manager().set_object_fill_colour(static_cast<std::int16_t>(first + 2),
                                            side_colour(block, split >= 50 ? 0 : 1));
}

}  // namespace

// Live means that no stored block was handed to the screen, so panel_block reads the figures from
// the match day instead.
bool panel_is_live() { return screen_manager().get_var_pointer(match_var::stored_block) == nullptr; }

// Null until renew_panel_snapshot has run once. The update functions take null to mean that
// nothing has been written yet and fill in every object.
const MATCH_STATS_BLOCK* panel_snapshot()
{
    return static_cast<const MATCH_STATS_BLOCK*>(screen_manager().get_var_pointer(match_var::snapshot));
}

void renew_panel_snapshot(const MATCH_STATS_BLOCK& block)
{
    auto* snapshot = static_cast<MATCH_STATS_BLOCK*>(screen_manager().get_var_pointer(match_var::snapshot));
    // The screen owns its snapshot: it goes with the screen however the screen goes.
    if (!snapshot)
        snapshot = screen_manager().set_var_owned(match_var::snapshot, std::make_unique<MATCH_STATS_BLOCK>());
    // A copy is needed, not a pointer to the block: comparing a live block with itself would show
    // no difference.
    snapshot->copy_from(block);
}

// As many lines of font 3 as fit.
void panel_message(const char* message, std::int32_t upper, std::int32_t lower)
{
    char text[300];
    // The message itself serves as the format and no arguments follow, so it must not contain
    // placeholders.
    format_message(text, message);
    screen_manager().add_text(110, upper, 780, lower, 0, 0, 0x100, 3, stats_panels_ink(colour_light_grey), text);
}

// Finds the block to show: the stored one takes precedence, otherwise the block of the match day's
// match. Callers must handle null, which comes back when there is no such match or it holds no
// block.
const MATCH_STATS_BLOCK* panel_block()
{
    if (const void* stored = screen_manager().get_var_pointer(match_var::stored_block))
        return static_cast<const MATCH_STATS_BLOCK*>(stored);
    const MATCH_DAY_MATCH* m = day_match(screen_manager().get_var(match_var::match));
    return m ? m->block.get() : nullptr;
}

std::string match_stats_label(int row)
{
    // The position in this list is the row number that change_figure and match_stats_value switch
    // on, so a new or moved row has to be changed in all three places.
    static const char* const labels[match_stats_rows] = {"Shots On Goal", "On Target", "Off Target", "Corners", "Free Kicks",
                                                         "Throw-Ins", "Fouls", "Offsides", "Passes Completed", "Tackles Won",
                                                         "Headers Won", "Yellow Cards", "Red Cards"};
    // A row out of range skips the formatting and yields an empty string.
    char text[100] = {};
    if (row >= 0 && row < match_stats_rows) format_message(text, labels[row]);
    return text;
}

// Gives the text of one cell. Passes and tackles are each side's own success rate, headers are
// shared between the two sides, and the other rows print the plain count from change_figure.
std::string match_stats_value(const MATCH_STATS_BLOCK& block, int row, int side)
{
    const TEAM_STATS_BLOCK& t = block.teams[side];
    switch (row) {
    case 8: return percent_or_dash(t.passes_completed, t.passes);
    case 9: return percent_or_dash(t.tackles_won, t.tackles);
    case 10: {
        const TEAM_STATS_BLOCK& home = block.teams[0];
        if (home.headers <= 0) return "-";
        // Both sides' figures come from the home side's headers: 12 won out of 20 gives home 60%
        // and away 40%. With no home headers both cells show "-".
        const int share = home.headers_won * 100 / home.headers;
        char text[16];
        std::snprintf(text, sizeof text, "%d%%", side == 0 ? share : 100 - share);
        return text;
    }
    default: return std::to_string(change_figure(block, row, side));
    }
}

// Compares the underlying counts, not the printed texts, so no strings are built for cells that
// stay as they are.
bool match_stats_changed(const MATCH_STATS_BLOCK& now, const MATCH_STATS_BLOCK& before, int row, int side)
{
    return change_figure(now, row, side) != change_figure(before, row, side);
}

void draw_match_stats_panel(std::int32_t* upper, std::int32_t* lower)
{
    // The label column in the middle takes five sevenths of the width and each figure column one
    // seventh.
    static const std::uint8_t weights[3] = {1, 5, 1};
    AREA_REQUEST table;
    table.x1 = 110, table.y1 = static_cast<std::int16_t>(*upper), table.x2 = 780, table.y2 = static_cast<std::int16_t>(*lower);
    table.columns = 3;
    table.column_weights = weights;
    table.rows = match_stats_rows;
    const std::int16_t area = screen_manager().add_area(table);
    // Adds an empty figure cell and returns its object number; the text comes from
    // update_match_stats_panel.
    const auto value_cell = [&](int column, int row) {
        return screen_manager().add_cell_text(area, column, row, box_opaque_raised, stats_panels_ink(colour_dark_navy),
                                              text_centred, 3, stats_panels_ink(colour_white), "");
    };
    // This one number is all that is kept. The others are worked out from it, which holds as long
    // as the cells below are added in unbroken order.
    screen_manager().set_var(match_var::first_stat, value_cell(0, 0));
    // Each turn adds the label, the away figure and then the home figure of the next row. From the
    // first cell on, the order is therefore home, label, away for each row, three objects apart.
    for (int row = 0; row < match_stats_rows; ++row) {
        const std::uint16_t colour = row == 11 ? colour_yellow : row == 12 ? colour_red : colour_light_grey;
        screen_manager().add_cell_text(area, 1, row, 0, 0, text_centred, 4, stats_panels_ink(colour),
                                       match_stats_label(row).c_str());
        value_cell(2, row);
        // The last row has no successor, so no home cell is added after it.
        if (row + 1 < match_stats_rows) value_cell(0, row + 1);
    }
    // Fills the empty cells at once. This relies on there being no snapshot yet; with one in
    // place, just the changed figures would be written into the new cells.
    update_match_stats_panel();
}

void update_match_stats_panel()
{
    const MATCH_STATS_BLOCK* block = panel_block();
    const std::int32_t first = screen_manager().get_var(match_var::first_stat);
    // A negative first object means that the table is not on the screen, so there is nothing to
    // write to.
    if (!block || first < 0) return;
    const MATCH_STATS_BLOCK* before = panel_snapshot();
    // Home sits at first + 3 * row and away two further on, past the label: for row 4 these are
    // first + 12 and first + 14.
    for (int row = 0; row < match_stats_rows; ++row)
        for (int side = 0; side < 2; ++side)
            if (!before || match_stats_changed(*block, *before, row, side))
                screen_manager().set_object_text(object_at(first + 3 * row + 2 * side),
                                                 match_stats_value(*block, row, side).c_str());
    // Must come after the loop, since renewing the snapshot earlier would hide every difference
    // from the tests above.
    renew_panel_snapshot(*block);
}

// Turns the block's raw times and possession into percentages for one period, without touching the
// screen, so that the update can run it on both the current block and the snapshot.
ZONE_FIGURES action_zone_figures(const MATCH_STATS_BLOCK& block, int period)
{
    ZONE_FIGURES z;
    // An unknown period returns the default figures and keeps the arrays below from being read out
    // of range.
    if (period < 0 || period > 4) return z;
    const int a = block.first_third_time[period], b = block.middle_third_time[period], c = block.last_third_time[period];
    const int s = a + b + c;
    // With no time recorded the thirds keep their defaults, and the division by zero is avoided.
    if (s > 0) {
        z.thirds[0] = a * 100 / s;
        z.thirds[2] = c * 100 / s;
        // The middle third takes what rounding leaves over, so the three add up to 100: times of
        // 1, 1 and 1 give 33, 34 and 33.
        z.thirds[1] = 100 - z.thirds[0] - z.thirds[2];
    }
    // A zero on either side reads as an even 50. Otherwise the home value is used as it stands,
    // and the away value serves just for the zero test.
    const auto split = [](int home, int away) { return home == 0 || away == 0 ? 50 : home; };
    const TEAM_STATS_BLOCK& h = block.teams[0];
    const TEAM_STATS_BLOCK& w = block.teams[1];
    z.splits[0] = split(h.possession_first_third[period], w.possession_first_third[period]);
    z.splits[1] = split(h.possession_middle_third[period], w.possession_middle_third[period]);
    z.splits[2] = split(h.possession_last_third[period], w.possession_last_third[period]);
    z.overall = split(h.possession[period], w.possession[period]);
    return z;
}

std::string ball_in_play_text(const MATCH_STATS_BLOCK& block, int period)
{
    // In-play time is shown for periods 0 to 3; the last five minutes, period 4, get an empty
    // text.
    if (period < 0 || period > 3) return "";
    // Eleven units of in_play_time make a minute: 341 units become 1860 seconds, shown as 31
    // minutes and 0 seconds. Multiplying first keeps the part minutes.
    const int seconds = block.in_play_time[period] * 60 / 11;
    char text[100];
    format_message(text, "Ball in play : <%d - minutes>' <%d - seconds>", seconds / 60, seconds % 60);
    return text;
}

// A period can be chosen once either side has possession in it. The last five minutes are offered
// for a live match but not for a stored one.
bool zone_period_selectable(const MATCH_STATS_BLOCK& block, int period, bool live)
{
    if (period < 0 || period > 4 || (period == 4 && !live)) return false;
    return block.teams[0].possession[period] != 0 || block.teams[1].possession[period] != 0;
}

void draw_action_zones_panel(std::int32_t* upper, std::int32_t lower)
{
    const MATCH_STATS_BLOCK* block = panel_block();
    if (!block) return;
    // A stored block of a quick-play match gets a message in place of the pitch, and the function
    // leaves before any figure object is added.
    if (!panel_is_live() && block->quick_play) {
        panel_message("There are no action zones available.", *upper, lower);
        return;
    }
    const int period = screen_manager().get_var(match_var::zone_period);
    // The period list: every item unselectable until the update finds play in its period.
    char text[100];
    format_message(text, "View");
    const std::int16_t view =
        screen_manager().add_button(110, *upper, 235, *upper + 20, box_opaque_raised, stats_panels_ink(colour_navy),
                                    text_centred, 1, stats_panels_ink(colour_white), text, 0, 0);
    const std::int16_t menu = screen_manager().add_popup_menu(view);
    for (int i = 0; i < 5; ++i) {
        format_message(text, zone_period_texts[i]);
        // The current period gets the checked form. Each item carries its period number, not its
        // place in the list, as its last argument.
        const std::int16_t item = zone_periods[i] == period
                                      ? screen_manager().add_checked_menu_item(menu, text, 0, zone_periods[i])
                                      : add_link_text(menu, text, 0, zone_periods[i]);
        // The update reaches the other items by counting on from this one, so nothing else may be
        // added inside the loop.
        if (i == 0) screen_manager().set_var(match_var::first_period_item, item);
    }
    *upper += 25;
    AREA_REQUEST frame;
    frame.x1 = 110, frame.y1 = static_cast<std::int16_t>(*upper), frame.x2 = 780, frame.y2 = static_cast<std::int16_t>(lower);
    frame.flags = box_opaque_raised;
    frame.colour = stats_panels_ink(colour_dark_navy);
    screen_manager().add_area(frame);
    // draw_pitch reports the rectangle it really used through these four, and the layout below is
    // built on that, not on the space requested.
    std::int32_t px1 = 0, py1 = 0, px2 = 0, py2 = 0;
    draw_pitch(185, *upper + 10, 705, lower - 55, &px1, &py1, &px2, &py2, 1, -1, 4.0f);
    // The pitch corners are kept on the screen because the update has to work out the bars'
    // rectangles again.
    screen_manager().set_var(match_var::pitch_x1, px1);
    screen_manager().set_var(match_var::pitch_y1, py1);
    screen_manager().set_var(match_var::pitch_x2, px2);
    screen_manager().set_var(match_var::pitch_y2, py2);
    // Whole-pixel division can leave up to two pixels over at the right edge of the pitch.
    const int third = (px2 - px1) / 3;
    for (int i = 1; i <= 2; ++i)
        screen_manager().add_text(px1 + i * third, py1, px1 + i * third + 1, py2, 0x30, stats_panels_ink(colour_white),
                                  0, 1, stats_panels_ink(colour_white), "");
    screen_manager().add_text(px1 + third, py1 + 5, px1 + 2 * third, py1 + 25, 0, 0, text_centred, 2,
                              stats_panels_ink(colour_light_grey), zone_period_text(period).c_str());
    screen_manager().add_text(110, lower - 45, 780, lower - 10, 0, 0, 0, 1, stats_panels_ink(colour_white), "");
    screen_manager().add_text(185, lower - 45, 705, lower - 10, box_line, 0, 0, 1, stats_panels_ink(colour_white), "");
    // The figure objects from variable 11 on: the three thirds' shares, the ball in play, the three thirds'
    // bars and the possession bar (home part, away part, mark each).
    for (int i = 0; i < 3; ++i) {
        const std::int16_t share = screen_manager().add_text(px1 + i * third, py1, px1 + (i + 1) * third, py2, 0, 0,
                                                             text_centred, 4, stats_panels_ink(colour_white), "");
        // Figure objects are counted from here: shares at +0 to +2, ball in play at +3, the
        // thirds' bars at +4, +7 and +10, and the possession bar at +13. Adding an object in
        // between would shift all that follow.
        if (i == 0) screen_manager().set_var(match_var::first_zone, share);
    }
    screen_manager().add_text(px1 + 2 * third, py1 + 5, px2, py1 + 25, 0, 0, text_centred, 1,
                              stats_panels_ink(colour_yellow), "");
    // The four-pixel inset and the heights are repeated in update_action_zones_panel and must be
    // changed in both places.
    for (int i = 0; i < 3; ++i) add_split_bar(px1 + i * third + 4, py2 - 18, px1 + (i + 1) * third - 4, py2 - 12, *block, 1);
    add_split_bar(212, lower - 35, 678, lower - 20, *block, 1);
    // The possession bar is placed from the lower edge, so the update needs this value too; it has
    // to be set before the call below.
    screen_manager().set_var(match_var::zones_lower, lower);
    update_action_zones_panel();
}

void update_action_zones_panel()
{
    const MATCH_STATS_BLOCK* block = panel_block();
    const std::int32_t first = screen_manager().get_var(match_var::first_zone);
    // Leaves when there is no block or the figure objects were not drawn.
    if (!block || first < 0) return;
    const bool live = panel_is_live();
    const int period = screen_manager().get_var(match_var::zone_period);
    const MATCH_STATS_BLOCK* before = panel_snapshot();
    const ZONE_FIGURES now = action_zone_figures(*block, period);
    // Old and new figures are both taken for the period now selected, so a change of period does
    // not itself count as a difference; the defaults used without a snapshot are never compared.
    const ZONE_FIGURES old = before ? action_zone_figures(*before, period) : ZONE_FIGURES{};
    // The period items become selectable once there was play in their period.
    const std::int32_t item = screen_manager().get_var(match_var::first_period_item);
    if (item >= 0)
        for (int i = 0; i < 5; ++i) {
            const bool now_open = zone_period_selectable(*block, zone_periods[i], live);
            // An item is touched when its state flips or on the first fill. Action 4 makes it
            // selectable and 0 takes that away.
            if (!before || now_open != zone_period_selectable(*before, zone_periods[i], live))
                screen_manager().set_object_action(object_at(item + i), now_open ? 4 : 0);
        }
    char text[100];
    for (int i = 0; i < 3; ++i)
        if (!before || now.thirds[i] != old.thirds[i]) {
            std::snprintf(text, sizeof text, "%d%%", now.thirds[i]);
            screen_manager().set_object_text(object_at(first + i), text);
        }
    // The test for period 4 comes first so that in_play_time is not indexed with it; its empty
    // text is simply written again.
    if (!before || period > 3 || block->in_play_time[period] != before->in_play_time[period])
        screen_manager().set_object_text(object_at(first + 3), ball_in_play_text(*block, period).c_str());
    // Same corners and same division as in the drawing, so the bars land exactly where they were
    // laid out.
    const int px1 = screen_manager().get_var(match_var::pitch_x1), py2 = screen_manager().get_var(match_var::pitch_y2);
    const int third = (screen_manager().get_var(match_var::pitch_x2) - px1) / 3;
    // Each bar owns three objects, so the bar of third i starts at first + 4 + 3 * i. These bars
    // are six pixels high and carry no text.
    for (int i = 0; i < 3; ++i)
        if (!before || now.splits[i] != old.splits[i])
            set_split_bar(object_at(first + 4 + 3 * i), px1 + i * third + 4, py2 - 18, px1 + (i + 1) * third - 4, py2 - 12, now.splits[i],
                          *block, false);
    const int lower = screen_manager().get_var(match_var::zones_lower);
    // The possession bar does show its percentages, hence the true at the end.
    if (!before || now.overall != old.overall) set_split_bar(object_at(first + 13), 212, lower - 35, 678, lower - 20, now.overall, *block, true);
    // Last step, so that all the tests above still saw the earlier figures.
    renew_panel_snapshot(*block);
}
