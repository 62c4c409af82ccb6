// The match statistics and action zones panels: their figures as data, and the statistics table drawn on
// a headless page and written again in place.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/langlib.h"
#include "base/utils.h"
#include "code/services/match_events.h"
#include "tests/comp_screens/headless_page.h"
#include "base/display/colours.h"
#include "base/display/screen_manager.h"
#include "code/matchday/match_stats_block.h"
#include "code/matchday/officials_manager.h"
#include "code/matchday/screens/match_panels.h"
#include "code/matchday/screens/match_screens.h"

namespace {

// Builds the block that the panel tests start from: every figure is zero, each event slot carries
// the end mark and neither side has a club. The data tests fill in a few fields and call the panel
// functions on the block directly. The page tests hand a block to the screen manager, draw a panel
// and read the drawn objects back by their number, counted from a first object that the panel
// leaves in a screen variable.
MATCH_STATS_BLOCK zeroed_panel_block()
{
    MATCH_STATS_BLOCK block;
    std::memset(&block, 0, sizeof block);
    for (BLOCK_EVENT& e : block.events) e.side = block_event_end;
    // Club 0 is a real club, so "no club" has to be -1, which the memset cannot give.
    block.home_id = block.away_id = -1;
    return block;
}

// Rows 8, 9 and 10 are the shares for passes, tackles and headers. With no attempt to divide by
// they read "-", not "0%".
TEST(MATCH_STATS_PANEL, percentages_read_a_dash_without_contests_and_the_header_shares_add_up_to_100)
{
    MATCH_STATS_BLOCK block = zeroed_panel_block();
    for (int row : {8, 9, 10})
        for (int side = 0; side < 2; ++side) EXPECT_EQ(match_stats_value(block, row, side), "-") << row << " " << side;
    block.teams[0].shots = 9;
    block.teams[0].shots_on_target = 4;
    block.teams[1].passes = 300;
    block.teams[1].passes_completed = 211;
    block.teams[0].headers = 7;
    block.teams[0].headers_won = 3;
    // Zero away headers would read "-" if the away side used its own count. It reads 58% because
    // it is what the home share leaves of 100.
    block.teams[1].headers = 0;  // the away share comes from the home side's figures
    block.teams[1].tackles = 3;
    block.teams[1].tackles_won = 1;
    EXPECT_EQ(match_stats_value(block, 0, 0), "9");
    // Row 2 is derived, not stored: 9 shots less 4 on target gives 5.
    EXPECT_EQ(match_stats_value(block, 2, 0), "5");
    // Shares are truncated, not rounded: 211 of 300 is 70.3 and reads 70%, and 3 of 7 is 42.9 and
    // reads 42%. The away header share is 100 - 42 = 58, where its own division, 4 of 7, would
    // have given 57.
    EXPECT_EQ(match_stats_value(block, 8, 1), "70%");
    EXPECT_EQ(match_stats_value(block, 9, 1), "33%");
    EXPECT_EQ(match_stats_value(block, 10, 0), "42%");
    EXPECT_EQ(match_stats_value(block, 10, 1), "58%");
    EXPECT_EQ(match_stats_label(10), "Headers Won");
    // The change test of "Headers Won" is each side's own count.
    MATCH_STATS_BLOCK later = block;
    later.teams[0].headers_won = 4;
    // A change in headers_won alone does not mark the row as changed; the compared figure is
    // headers, which the next lines raise from 0 to 1 for the away side.
    EXPECT_FALSE(match_stats_changed(later, block, 10, 0));
    later.teams[1].headers = 1;
    EXPECT_TRUE(match_stats_changed(later, block, 10, 1));
}

TEST(ACTION_ZONES, thirds_splits_and_ball_in_play)
{
    MATCH_STATS_BLOCK block = zeroed_panel_block();
    // Without any time played the thirds stay 0 while the splits and the overall share fall back
    // to an even 50, so an empty period divides by nothing.
    ZONE_FIGURES z = action_zone_figures(block, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(z.thirds[i], 0);
        EXPECT_EQ(z.splits[i], 50);
    }
    EXPECT_EQ(z.overall, 50);
    // 1 : 1 : 1 of play truncates the outer thirds; the middle takes the rest.
    block.first_third_time[3] = block.middle_third_time[3] = block.last_third_time[3] = 100;
    block.teams[0].possession_first_third[3] = 60;
    block.teams[1].possession_first_third[3] = 40;
    block.teams[0].possession_middle_third[3] = 0;  // home 0: split in the middle
    block.teams[1].possession_middle_third[3] = 100;
    block.teams[0].possession[3] = 45;
    block.teams[1].possession[3] = 55;
    z = action_zone_figures(block, 3);
    // Each outer third is 100 of 300, truncated to 33, and the middle gets 100 - 33 - 33 = 34, so
    // the three always fill the bar.
    EXPECT_EQ(z.thirds[0], 33);
    EXPECT_EQ(z.thirds[1], 34);
    EXPECT_EQ(z.thirds[2], 33);
    EXPECT_EQ(z.splits[0], 60);
    // The home side has 0 and the away side 100 here, yet the split is 50: a home figure of 0 is
    // taken as the middle and not as a share of 0%.
    EXPECT_EQ(z.splits[1], 50);
    EXPECT_EQ(z.overall, 45);
    block.in_play_time[3] = 1000;
    // The expected text fits eleven time units to a minute: 990 of the 1000 units make 90 minutes,
    // and the 10 left over make 54.5 seconds, truncated to 54.
    EXPECT_EQ(ball_in_play_text(block, 3), "Ball in play : 90' 54");
    // A period without ball-in-play time gives an empty text, not a clock at zero.
    EXPECT_EQ(ball_in_play_text(block, 4), "");
    // A period is open once either side had the ball in it; the last five minutes only on the live screen.
    EXPECT_TRUE(zone_period_selectable(block, 3, false));
    // The live flag does not open a period by itself: period 2 has no possession on either side
    // and stays closed even with the flag set.
    EXPECT_FALSE(zone_period_selectable(block, 2, true));
    // Possession on the away side alone is enough to open the period, so the check has to look at
    // both sides.
    block.teams[1].possession[4] = 50;
    EXPECT_TRUE(zone_period_selectable(block, 4, true));
    EXPECT_FALSE(zone_period_selectable(block, 4, false));
}

// A side of a starter (row 0, the captain), a starter booked and sent off (row 1), a substitute who came on
// in minute 62 (row 11) and one who never came on (row 12); the other lines have no player.
MATCH_STATS_BLOCK lines_block()
{
    // The person and player ids stay -1 even for the four rows filled in below. The panels must
    // therefore tell a used line by its pitch_state, and no player record is needed for these
    // tests.
    MATCH_STATS_BLOCK block = zeroed_panel_block();
    for (TEAM_STATS_BLOCK& t : block.teams)
        for (MATCH_PLAYER_LINE& l : t.lines) {
            l.person = l.player = -1;
            l.pitch_state = line_without_player;
            // Minutes count from 0, so -1 is the value for "did not happen"; a minute left at 0
            // would read as an event in the first minute.
            l.minute_off = l.minute_on = l.minute_injured = l.minute_sent_off = -1;
        }
    block.player_of_the_match = -1;
    TEAM_STATS_BLOCK& home = block.teams[0];
    for (int row : {0, 1, 11, 12}) {
        MATCH_PLAYER_LINE& l = home.lines[row];
        // Starters hold their own row as pitch state and substitutes 255. Row 11 keeps 255
        // although he came on, so his appearance is told by minute_on.
        l.pitch_state = static_cast<std::uint8_t>(row <= 10 ? row : 255);
        l.rating = 7;
        l.passes = 30;
        l.interceptions = 4;
    }
    home.captain_row = 0;
    home.lines[0].goals = 2;
    home.lines[1].booked = 1;
    home.lines[1].sent_off = 1;
    home.lines[1].minute_sent_off = 70;
    home.lines[11].minute_on = 62;
    return block;
}

TEST(TEAM_STATS_PANEL, rows_of_the_two_views)
{
    const MATCH_STATS_BLOCK block = lines_block();
    // Row 2 still has line_without_player, and the result is an empty vector, not twenty blank
    // cells. Callers must check for that before they index a cell.
    EXPECT_TRUE(team_stats_row(block, 0, 2, 1, false).empty());  // no player: no cells
    const std::vector<TEAM_STATS_CELL> captain = team_stats_row(block, 0, 0, 1, false);
    ASSERT_EQ(captain.size(), 20u);
    EXPECT_EQ(captain[0].text, "1");  // no shirt number: the row + 1
    // Just the ending is compared, because the name in front of it comes from a player id of -1.
    EXPECT_EQ(captain[3].text.substr(captain[3].text.size() - 4), " (c)");
    EXPECT_EQ(captain[5].text, "30");   // view 1: passes from the sixth code on
    EXPECT_EQ(captain[19].text, "2");   // goals
    EXPECT_EQ(team_stats_row(block, 0, 0, 2, false)[12].text, "4");  // view 2: interceptions
    // Booked and sent off: a yellow and a red mark; sent off straight: one red mark.
    const std::vector<TEAM_STATS_CELL> off = team_stats_row(block, 0, 1, 1, false);
    // Cells 1 and 2 carry the card marks as fill colours. Cell 4 holds the minute text, which
    // counts from 1: the stored 70 reads "off 71".
    EXPECT_EQ(off[1].fill, colour_yellow);
    EXPECT_EQ(off[2].fill, colour_red);
    EXPECT_EQ(off[4].text, "off 71");
    EXPECT_EQ(off[19].text, "");  // no goal: an empty last column
    MATCH_STATS_BLOCK straight = block;
    straight.teams[0].lines[1].booked = 0;
    const std::vector<TEAM_STATS_CELL> red = team_stats_row(straight, 0, 1, 1, false);
    // With booked cleared the red mark moves up into the first mark cell and the second stays
    // unfilled, so the position of a mark does not tell its colour.
    EXPECT_EQ(red[1].fill, colour_red);
    EXPECT_EQ(red[2].fill, 0);
    // The substitute who came on in minute 62 shows "on 63" in orange and his figures; one who never came on
    // is grey and shows none.
    const std::vector<TEAM_STATS_CELL> on = team_stats_row(block, 0, 11, 1, false);
    EXPECT_EQ(on[4].text, "on 63");
    EXPECT_EQ(on[4].colour, colour_orange);
    EXPECT_EQ(on[5].text, "30");
    EXPECT_EQ(on[18].text, "7");
    const std::vector<TEAM_STATS_CELL> bench = team_stats_row(block, 0, 12, 1, false);
    EXPECT_EQ(bench[3].colour, colour_grey);
    // lines_block gave this row 30 passes and a rating of 7. The blanks therefore come from his
    // not having played, not from figures that happen to be zero.
    for (std::size_t i = 4; i < bench.size(); ++i) EXPECT_EQ(bench[i].text, "") << i;
}

MATCH_EVENT logged(int id, int minute)
{
    MATCH_EVENT e{};
    e.id = static_cast<std::int16_t>(id);
    e.minute = static_cast<std::uint8_t>(minute);
    e.first_player = e.second_player = -1;
    e.second_side = -1;
    // value repeats the minute so that two_part_text can put it in its text, which lets a row be
    // traced back to its event.
    e.value = minute;
    return e;
}

// Report texts of a test: event 8100 has two parts, 8999 none, every other one; each names its minute.
bool two_part_text(void*, const MATCH_EVENT& event, int part, std::string& text)
{
    // Parts are numbered from 0 and a false return ends the event. For 8100, parts 0 and 1 give a
    // text and part 2 is refused; 8999 is refused at part 0 and so gets no row at all.
    const int parts = event.id == 8100 ? 2 : event.id == 8999 ? 0 : 1;
    if (part >= parts) return false;
    text = "e" + std::to_string(event.value) + "." + std::to_string(part);
    return true;
}

TEST(MATCH_REPORT, rows_by_period_end_and_minute_labels)
{
    // The period end passed to match_report_rows belongs to the period in play, and the report
    // covers the periods before it. 495 gives nothing, 990 takes minutes 0 to 44, 1155 adds minute
    // 45 and 1320 adds minute 95. A value of 0 stands for a finished match and takes the whole
    // log.
    const MATCH_EVENT log[] = {logged(8022, 0), logged(8100, 0), logged(8999, 10), logged(8181, 44), logged(8185, 45), logged(8200, 95)};
    const int n = 6;
    EXPECT_TRUE(match_report_rows(log, n, 495, two_part_text, nullptr, LANGUAGE_ENGLISH).empty());  // first half: no report
    const std::vector<REPORT_ROW> half_time = match_report_rows(log, n, 990, two_part_text, nullptr, LANGUAGE_ENGLISH);
    // Four rows come from four events: one for 8022, two for 8100, none for 8999 and one for 8181.
    // Minute 45 already belongs to the second half and is left out.
    ASSERT_EQ(half_time.size(), 4u);
    EXPECT_EQ(half_time[0].label, "1 min");  // minute 0 reads 1
    EXPECT_EQ(half_time[0].text, " e0.0");
    EXPECT_EQ(half_time[0].colour, rgb_to_pixel(0, 192, 0));
    EXPECT_EQ(half_time[1].label, "");  // the same minute: one label
    EXPECT_EQ(half_time[2].label, "");  // the event's second part
    EXPECT_EQ(half_time[2].text, " e0.1");
    EXPECT_EQ(half_time[3].label, "45 min");
    EXPECT_EQ(half_time[3].colour, colour_red);
    EXPECT_EQ(match_report_rows(log, n, 1155, two_part_text, nullptr, LANGUAGE_ENGLISH).size(), 5u);  // the 90 minutes
    EXPECT_EQ(match_report_rows(log, n, 1320, two_part_text, nullptr, LANGUAGE_ENGLISH).size(), 6u);
    EXPECT_EQ(match_report_rows(log, n, 0, two_part_text, nullptr, LANGUAGE_ENGLISH).size(), 6u);  // over: all
    const std::vector<REPORT_ROW> french = match_report_rows(log, n, 0, two_part_text, nullptr, LANGUAGE_FRENCH);
    // The French label is built on the ordinal of the displayed minute, so minute 0 asks for the
    // ordinal of 1.
    EXPECT_EQ(french[0].label, std::string(get_ordinal_text(1, 2)) + " min");
    EXPECT_EQ(report_colour(8185 | 0x8000), colour_yellow);
    EXPECT_EQ(report_colour(8300), rgb_to_pixel(192, 192, 192));
}

TEST(OFFICIAL_STATS, names_ratings_and_the_sorts_of_the_headers)
{
    // Every name starts with two blanks. A single letter is treated as an initial and gets a
    // point, a longer first name gets a blank, and an empty one leaves the surname alone.
    EXPECT_EQ(official_name_text("", "Ormond"), "  Ormond");
    EXPECT_EQ(official_name_text("J", "Ormond"), "  J.Ormond");
    EXPECT_EQ(official_name_text("Neil", "Ormond"), "  Neil Ormond");
    // A rating of exactly 0 means that there is none and shows dashes; other ratings are rounded
    // to two decimals, so 7.256 reads 7.26.
    EXPECT_EQ(official_rating_text(0.0f), "  ----");
    EXPECT_EQ(official_rating_text(7.256f), "  7.26");
    EXPECT_EQ(official_harshness_text(1), "  Harsh");
    EXPECT_EQ(official_harshness_text(3), "  Fair");
    EXPECT_EQ(official_harshness_text(4), "  Lenient");
    EXPECT_EQ(official_sort_of_action(5002), 6);
    EXPECT_EQ(official_sort_of_action(5006), 1);
    // An action that is no column header maps to 0, which the caller can tell apart from the sort
    // numbers.
    EXPECT_EQ(official_sort_of_action(7), 0);
    std::vector<OFFICIAL_SEASON_RECORD> records(3);
    for (int i = 0; i < 3; ++i) {
        records[static_cast<std::size_t>(i)] = OFFICIAL_SEASON_RECORD{};
        records[static_cast<std::size_t>(i)].official = i;
        // The officials get 4, 9 and 6 games, an order that differs from both their ids and their
        // harshness, so a sort by the wrong field or in the wrong direction shows.
        records[static_cast<std::size_t>(i)].games = static_cast<std::int16_t>(i == 1 ? 9 : 4 + i);
        records[static_cast<std::size_t>(i)].harshness = static_cast<std::uint8_t>(i + 1);
    }
    const auto ids = [&] {
        std::vector<std::int32_t> out;
        // The unary plus passes a copy of the value, so push_back does not bind a reference to the
        // record's own field.
        for (const OFFICIAL_SEASON_RECORD& r : records) out.push_back(+r.official);
        return out;
    };
    sort_official_records(records, 6, false);
    EXPECT_EQ(ids(), (std::vector<std::int32_t>{1, 2, 0}));
    sort_official_records(records, 6, true);
    EXPECT_EQ(ids(), (std::vector<std::int32_t>{0, 2, 1}));
    sort_official_records(records, 1, false);  // lenient (high number) first
    EXPECT_EQ(ids(), (std::vector<std::int32_t>{2, 1, 0}));
}

// The statistics table of a stored block (the details screen's form) on a headless page.
class STATS_PAGE : public HEADLESS_PAGE<::testing::Test> {
protected:
    STATS_PAGE() : HEADLESS_PAGE("match_panels_failed.png") {}
    void SetUp() override
    {
        HEADLESS_PAGE::SetUp();
        stored = zeroed_panel_block();
        stored.teams[0].corners = 2;
        stored.teams[1].corners = 5;
    }
    static std::string text_of(std::int32_t object) { return page().object(static_cast<int>(object)).text; }
    // The draw functions are static because open takes plain function pointers. They cannot see
    // the fixture, so the block reaches the panel through the screen variables set in open.
    static void draw_stats()
    {
        std::int32_t upper = 80, lower = 545;
        draw_match_stats_panel(&upper, &lower);
    }
    static void draw_zones()
    {
        std::int32_t upper = 80;
        draw_action_zones_panel(&upper, 545);
    }
    static EVENT_RESULT no_event(std::int16_t) { return 0; }
    void open(void (*draw)())
    {
        SCREEN_MANAGER& screens = screen_manager();
        ASSERT_TRUE(screens.open_screen(draw, no_event, 1));
        // The variables must be set after open_screen, on the screen just opened, and before the
        // draw, which reads them. With match at -1 the figures come from the stored block. The
        // screen keeps a pointer to the fixture's member, so a later change to stored is seen by
        // the next update without being passed again.
        screens.set_var(match_var::match, -1);
        screens.set_var_pointer(match_var::stored_block, &stored);
        screens.set_var(match_var::zone_period, 3);
        screens.set_current_slot(0);
        page().clear(1);
        screens.player().current->draw();
    }
    void release()
    {
        // Clears the variable that holds the copy of the drawn figures, the one that
        // update_match_stats_panel compares with.
        screen_manager().set_var(match_var::snapshot, 0);
    }
    MATCH_STATS_BLOCK stored{};
};

TEST_F(STATS_PAGE, a_changed_corner_count_rewrites_only_the_corner_cells)
{
    open(draw_stats);
    const std::int32_t first = screen_manager().get_var(match_var::first_stat);
    ASSERT_GE(first, 0);
    // A row takes three objects in the order home value, label, away value. Corners are row 3, so
    // their cells are first + 9, + 10 and + 11.
    EXPECT_EQ(text_of(first + 3 * 3), "2");
    EXPECT_EQ(text_of(first + 3 * 3 + 1), "Corners");
    EXPECT_EQ(text_of(first + 3 * 3 + 2), "5");
    EXPECT_EQ(text_of(first + 3 * 8), "-");
    // Mark every value cell; the next update writes only what differs from the snapshot.
    for (int row = 0; row < match_stats_rows; ++row)
        for (int side = 0; side < 2; ++side)
            screen_manager().set_object_text(static_cast<std::int16_t>(first + 3 * row + 2 * side), "x");
    stored.teams[1].corners = 6;
    update_match_stats_panel();
    // The home corner cell must keep its "x" as well: the comparison is made for each value, not
    // for the whole row. Only first + 11 changes, to "6".
    for (int row = 0; row < match_stats_rows; ++row)
        for (int side = 0; side < 2; ++side)
            EXPECT_EQ(text_of(first + 3 * row + 2 * side), row == 3 && side == 1 ? "6" : "x") << row << " " << side;
    release();
}

TEST_F(STATS_PAGE, action_zones_of_a_stored_match_and_of_a_quick_played_one)
{
    stored.first_third_time[3] = 10;
    stored.middle_third_time[3] = 30;
    stored.last_third_time[3] = 60;
    stored.in_play_time[3] = 1000;
    stored.teams[0].possession[3] = 62;
    stored.teams[1].possession[3] = 38;
    stored.teams[0].possession[4] = 50;  // the last five minutes: never open on a stored match
    open(draw_zones);
    const std::int32_t first = screen_manager().get_var(match_var::first_zone);
    ASSERT_GE(first, 0);
    // The times of 10, 30 and 60 add up to 100, so the thirds read as the same numbers.
    EXPECT_EQ(text_of(first), "10%");
    EXPECT_EQ(text_of(first + 1), "30%");
    EXPECT_EQ(text_of(first + 2), "60%");
    EXPECT_EQ(text_of(first + 3), "Ball in play : 90' 54");
    EXPECT_EQ(text_of(first + 13), "62%");
    EXPECT_EQ(text_of(first + 14), "38%");
    const std::int32_t item = screen_manager().get_var(match_var::first_period_item);
    ASSERT_GE(item, 0);
    // An action of 0 leaves the item without a click. The menu does not follow the period numbers:
    // its first item is the last five minutes, which is period 4 in the block.
    EXPECT_EQ(screen_manager().get_object_action(static_cast<std::int16_t>(item)), 0);      // "Last 5 Mins"
    EXPECT_EQ(screen_manager().get_object_action(static_cast<std::int16_t>(item + 3)), 0);  // "Extra Time": none played
    EXPECT_EQ(screen_manager().get_object_action(static_cast<std::int16_t>(item + 4)), 4);  // "Overall"
    release();
    // The first screen has to go before the same panel is opened again for the quick-played match.
    // That draw stops at the message and keeps no snapshot, which is why no release follows.
    screen_manager().reset();
    stored.quick_play = 1;
    open(draw_zones);
    bool message = false;
    for (int i = 0; i < page().object_count; ++i)
        message = message || std::string(page().object(i).text) == "There are no action zones available.";
    EXPECT_TRUE(message);
    EXPECT_EQ(screen_manager().get_var_pointer(match_var::snapshot), nullptr);
}

TEST_F(STATS_PAGE, team_statistics_view_buttons_ratings_marks_and_the_quick_play_text)
{
    stored = lines_block();
    screen_manager().reset();
    // The plus turns the lambda into the plain function pointer that open expects; this works only
    // as long as it captures nothing.
    open(+[] {
        std::int32_t upper = 80;
        draw_team_stats_panel(0, &upper, 545);
    });
    // View 1: only ">>" is a button.
    int down = 0, up = 0;
    for (int i = 0; i < page().object_count; ++i) {
        // Action 9 is the button to the previous view and 10 the one to the next. View 1 has
        // nothing before it, so only action 10 may be found.
        down += page().object(i).action == 9;
        up += page().object(i).action == 10;
    }
    EXPECT_EQ(down, 0);
    EXPECT_EQ(up, 1);
    LIVE_MARKS marks;
    std::int16_t raise = -1;
    for (int i = 0; i < page().object_count; ++i)
        if (page().object(i).action == 10) raise = static_cast<std::int16_t>(i);
    // The click changes the view variable and asks for a redraw through marks; the return value
    // stays 0, so a caller that looks at the result alone would miss the change.
    EXPECT_EQ(process_team_stats_panel_event(raise, false, marks), 0);
    EXPECT_TRUE(marks.redraw);
    EXPECT_EQ(screen_manager().get_var(match_var::stats_view), 2);
    screen_manager().reset();
    open(+[] {
        std::int32_t upper = 80;
        draw_player_ratings_panel(&upper, 545);
    });
    const std::int32_t first = screen_manager().get_var(match_var::first_rating_row);
    ASSERT_GE(first, 0);
    // Each line takes seven objects, even one without a player: row 11 is found at first + 77
    // although rows 2 to 10 are empty. Within a row, 1 and 2 are the card marks, 4 the minute
    // text, 5 the rating and 6 the goals.
    const auto object = [&](int row, int k) -> const GUIO& { return page().object(static_cast<int>(first + 7 * row + k)); };
    // The colour constants are narrowed to the 16 bits of the object's field, so that both sides
    // of the comparison are cut alike.
    EXPECT_EQ(object(1, 1).fill_colour, static_cast<std::int16_t>(colour_yellow));
    EXPECT_EQ(object(1, 2).fill_colour, static_cast<std::int16_t>(colour_red));
    EXPECT_NE(object(1, 1).box_flags, 0);
    EXPECT_EQ(std::string(object(11, 4).text), "on 63");
    EXPECT_EQ(std::string(object(11, 5).text), "7");
    EXPECT_EQ(std::string(object(12, 5).text), "");
    EXPECT_EQ(std::string(object(0, 6).text), "2");
    EXPECT_EQ(std::string(object(1, 6).text), "");
    release();
    screen_manager().reset();
    stored.quick_play = 1;
    open(+[] {
        std::int32_t upper = 80;
        draw_team_stats_panel(1, &upper, 545);
    });
    bool message = false;
    for (int i = 0; i < page().object_count; ++i)
        message = message || std::string(page().object(i).text) == "There are no team stats available.";
    EXPECT_TRUE(message);
}

TEST_F(STATS_PAGE, three_clicks_on_games_sort_most_first_fewest_first_most_first_and_no_band_shows_the_text)
{
    screen_manager().reset();
    open(+[] { draw_official_stats(-1, 80, 545); });
    bool none = false;
    for (int i = 0; i < page().object_count; ++i) none = none || std::string(page().object(i).text) == "There are no official stats available.";
    EXPECT_TRUE(none);
    EXPECT_EQ(official_stats_event(-1), 0);
    // A band's copy as the first draw keeps it.
    auto* records = new std::vector<OFFICIAL_SEASON_RECORD>(3);
    for (int i = 0; i < 3; ++i) {
        (*records)[static_cast<std::size_t>(i)] = OFFICIAL_SEASON_RECORD{};
        (*records)[static_cast<std::size_t>(i)].official = i;
        (*records)[static_cast<std::size_t>(i)].games = static_cast<std::int16_t>(2 + 3 * i);
    }
    screen_manager().set_var_pointer(46, records);
    screen_manager().player().current->draw();
    std::int16_t games = -1;
    for (int i = 0; i < page().object_count; ++i)
        if (page().object(i).action == 5002) games = static_cast<std::int16_t>(i);
    ASSERT_GE(games, 0);
    // The games are 2, 5 and 8 for officials 0, 1 and 2. Most first puts official 2 on top, the
    // second click on the same header reverses that to 0, and the third returns to 2. The records
    // are sorted in place, so the test can read the order from its own pointer.
    const std::int32_t expected_first[3] = {2, 0, 2};
    for (int click = 0; click < 3; ++click) {
        EXPECT_EQ(official_stats_event(games), event_result::rebuild);
        EXPECT_EQ(+(*records)[0].official, expected_first[click]) << click;
    }
    // After this call records must not be read again.
    free_official_stats();
    EXPECT_EQ(screen_manager().get_var_pointer(46), nullptr);
}

}  // namespace
