// The match details screen: a played match kept in the match statistics store, with its two sides and the
// final score and the panels of the live match screen without their live parts. Its fixture and block are
// read from the store on the first draw and kept by the screen until it is left.
#include <cstdio>
#include <memory>

#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/fix_man.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/match_stats.h"
#include "code/matchday/match_stats_block.h"
#include "code/matchday/matchday_common.h"
#include "code/matchday/screens/match_panels.h"
#include "code/matchday/screens/match_screens.h"
#include "code/services/backgrounds.h"
#include "code/services/match_screens.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"

namespace {

// Colours are unsigned 16-bit values while the drawing calls take signed ones; the cast only
// changes the type and keeps the bits.
std::int16_t match_details_ink(std::uint16_t colour) { return static_cast<std::int16_t>(colour); }

namespace details_tab {
// These numbers differ from the live screen's for the last three tabs (5, 6 and 7 here, 6, 7 and 9
// there) although both screens keep them in match_var::tab, so a stored tab can only be read with
// its own screen's set.
inline constexpr int overview = 1, stats = 2, zones = 3, report = 4, home_stats = 5, ratings = 6, away_stats = 7;
}
namespace details_action {
// zone_period, view_down and view_up have the same values as on the live screen, because the
// panels are shared and are not told which screen's actions to use. tab and side belong to this
// screen alone.
inline constexpr std::int32_t tab = 1, side = 2, zone_period = 4, view_down = 9, view_up = 10;
}

// Null until read_details has succeeded and again after leaving; the pointer is borrowed from the
// screen variable.
FIXTURE* stored_fixture() { return static_cast<FIXTURE*>(screen_manager().get_var_pointer(match_var::stored_fixture)); }
MATCH_STATS_BLOCK* stored_block()
{
    return static_cast<MATCH_STATS_BLOCK*>(screen_manager().get_var_pointer(match_var::stored_block));
}

void free_snapshot()
{
    screen_manager().set_var(match_var::snapshot, 0);  // the screen's own snapshot: freed by clearing it
}

// Reads the slot's fixture and block into the screen's variables once; false (reported) when the store
// cannot give them.
bool read_details()
{
    // Both must be there: every redraw after the first ends here, so the panels keep working on
    // the same objects.
    if (stored_fixture() && stored_block()) return true;
    const MATCH_STATS* store = get_match_stats();
    const std::int32_t slot = screen_manager().get_var(match_var::stats_slot);
    auto fixture = std::make_unique<FIXTURE>();
    if (!store || !store->get_slot_fixture(slot, fixture.get())) {
        REPORT_ERROR();
        return false;
    }
    auto block = std::make_unique<MATCH_STATS_BLOCK>(make_stats_block());
    // The block is read before either variable is set, so a failure leaves neither behind and the
    // next draw tries the store again.
    if (!store->read_slot(slot, block.get())) {
        REPORT_ERROR();
        return false;
    }
    // Owned by the screen: they go with it however it goes.
    screen_manager().set_var_owned(match_var::stored_fixture, std::move(fixture));
    screen_manager().set_var_owned(match_var::stored_block, std::move(block));
    return true;
}

}  // namespace

// The fixture read is thrown away; only the store's answer counts. Unlike read_details this
// reports nothing, so it suits asking whether a slot can be opened.
int match_stats_slot_exists(std::int32_t slot)
{
    const MATCH_STATS* store = get_match_stats();
    FIXTURE fixture;
    // The order matters: a missing store or a negative slot gives 0 before the store is asked.
    return store && slot >= 0 && store->get_slot_fixture(slot, &fixture) ? 1 : 0;
}

// Gives 0 when the screen manager does not open the screen, 1 otherwise. The slot is not checked
// here; a bad one shows up in read_details on the first draw.
int open_match_details_screen(std::int32_t slot)
{
    if (!screen_manager().open_screen(draw_match_details_screen, match_details_event, 0, leave_match_details_screen))
        return 0;
    // The screen starts on the player ratings, with the action zones on period 3 (overall) and the
    // team statistics in the first of their two views.
    static const std::pair<int, std::int32_t> initial[] = {
        {match_var::match, 0},       {match_var::tab, details_tab::ratings}, {match_var::first_stat, -1}, {match_var::first_zone, -1},
        {match_var::first_rating_row, -1}, {match_var::first_stats_row, -1}, {match_var::bar_first, -1},
        {match_var::first_period_item, -1}, {match_var::zone_period, 3},     {match_var::stats_view, 1},
        {match_var::stats_slot, 0}};
    for (const auto& [number, value] : initial) screen_manager().set_var(number, value);
    // Replaces the 0 from the table above; read_details takes the slot from this variable, so it
    // has to be in place before the first draw.
    screen_manager().set_var(match_var::stats_slot, slot);
    return 1;
}

void draw_match_details_screen()
{
    free_snapshot();
    // Without fixture and block nothing at all is drawn, not even the tabs; the error was already
    // reported.
    if (!read_details()) return;
    const FIXTURE& f = *stored_fixture();
    const MATCH_STATS_BLOCK& block = *stored_block();
    const DATABASE_TABLES& db = database_tables();
    const CLUB* home = db.clubs.get(f.home_id);
    const CLUB* away = db.clubs.get(f.away_id);
    const BACKGROUND_SERVICES& backgrounds = service<BACKGROUND_SERVICES>();
    // The stadium's picture is tried first and the competition's only when that gives none; the
    // club and default calls run when both have failed.
    if (!backgrounds.set_stadium_background(db.stadiums.get(f.stadium_id), 0, 0) && !backgrounds.set_comp_background(db.comps.get(f.comp_id), 0, 0)) {
        backgrounds.set_club_background(home, 0, 0);
        backgrounds.set_default_background();
    }
    // 253 in the home side's goals marks an abandoned match, so it must never be printed as a
    // score; both sides then show the abandoned text.
    const bool abandoned = block.teams[0].goals == 253;
    char text[300];
    for (int side = 0; side < 2; ++side) {
        const CLUB* club = side == 0 ? home : away;
        // These two colours stay in use when the club is not in the database.
        std::uint16_t first = colour_white, second = colour_navy;
        if (club) get_club_kit_colours(club, block.teams[side].kit, &first, &second);
        const int x1 = side == 0 ? 100 : 446, x2 = side == 0 ? 444 : 790;
        std::snprintf(text, sizeof text, "  %s", club ? club->short_name : "");
        screen_manager().add_text(x1, 10, x2, 70, box_opaque_raised, static_cast<std::int16_t>(first), 0x104, 7,
                                  static_cast<std::int16_t>(second), text);
        // An empty button over the same rectangle makes the whole name box clickable. It carries
        // the club id, or -1 without a club, which the event function looks up again.
        screen_manager().add_button(x1, 10, x2, 70, 0, 0, 0, 7, 0, "", details_action::side, club ? club->id : -1);
        if (abandoned) format_message(text, "A<%s - COMMENT - Match Abandoned>", "");
        else std::snprintf(text, sizeof text, "%d", block.teams[side].goals);
        // The score cell is 40 wide and starts 45 before the right end of its name box: 444 - 45 =
        // 399 and 790 - 45 = 745.
        const int gx = side == 0 ? 399 : 745;
        screen_manager().add_text(gx, 15, gx + 40, 65, 0, 0, text_centred, 6, static_cast<std::int16_t>(second), text);
    }
    // 255 stands for no first leg. The two figures are shown as the fixture holds them, without
    // the block's goals added.
    if (f.home_first_leg != 255) {
        format_message(text, "Agg <%d - score1>-<%d - score2> ", f.home_first_leg, f.away_first_leg);
        screen_manager().add_text(451, 55, 740, 65, 0, 0, text_centred, 1, match_details_ink(colour_yellow), text);
    }
    service<PAGE_FRAME_CALLS>().add_menubar();
    // The keys are matched to the labels by position, so their order here must follow the label
    // order in match_panel_tabs.
    std::vector<OPTION_ITEM> items =
        match_panel_tabs(home, away, {details_tab::overview, details_tab::stats, details_tab::zones, details_tab::report, details_tab::home_stats,
                                      details_tab::ratings, details_tab::away_stats},
                         details_action::tab);
    std::int32_t top = 80, bottom = 545;
    add_option_tabs(items.data(), static_cast<int>(items.size()), screen_manager().get_var(match_var::tab), &top,
                    &bottom, 1);
    add_back_next_buttons(!screen_manager().at_first_screen(0), !screen_manager().at_last_screen());
    // A tab number that none of the cases names falls through to the player ratings, which is also
    // how the ratings tab itself is drawn.
    switch (screen_manager().get_var(match_var::tab)) {
    case details_tab::overview: draw_match_overview_panel(&top, &bottom); break;
    case details_tab::stats: draw_match_stats_panel(&top, &bottom); break;
    case details_tab::zones: draw_action_zones_panel(&top, bottom); break;
    case details_tab::report: draw_match_report_panel(top, bottom); break;
    case details_tab::home_stats: draw_team_stats_panel(0, &top, bottom); break;
    case details_tab::away_stats: draw_team_stats_panel(1, &top, bottom); break;
    default: draw_player_ratings_panel(&top, bottom); break;
    }
}

// Own controls are handled first and everything left over goes to the page frame; on a re-run pass
// only the page frame is asked.
std::int32_t match_details_event(std::int16_t object)
{
    if (!screen_manager().re_run()) {
        LIVE_MARKS marks;
        const std::int32_t action = screen_manager().get_object_action(object);
        const int tab = screen_manager().get_var(match_var::tab);
        // A click on the tab already shown changes nothing and so causes no rebuild.
        if (action == details_action::tab && screen_manager().get_object_param(object) != tab) {
            screen_manager().set_var(match_var::tab, screen_manager().get_object_param(object));
            marks.redraw = true;
        } else if (action == details_action::side) {
            const FIXTURE* f = stored_fixture();
            CLUB* club = database_tables().clubs.get(screen_manager().get_object_param(object));
            if (f && club) {
                // A level of 0 marks a second team. With home_id 12 and home_level 0, a click on
                // club 12 asks for the second team's tactics; with level 1 it asks for the first
                // team's.
                const int second = (club->id == f->home_id && !f->home_level) || (club->id == f->away_id && !f->away_level);
                if (service<MATCH_TACTICS_SCREENS>().open_played_match_tactics(
                        *club, second, screen_manager().get_var(match_var::stats_slot)))
                    return event_result::new_screen;
            }
            // A click on a side ends here even when no tactics screen opened, so the page frame
            // does not see it.
            return 0;
        } else if (tab == details_tab::zones && action == details_action::zone_period &&
                   screen_manager().get_object_param(object) != screen_manager().get_var(match_var::zone_period)) {
            screen_manager().set_var(match_var::zone_period, screen_manager().get_object_param(object));
            return event_result::rebuild;
        } else if (tab == details_tab::home_stats || tab == details_tab::away_stats) {
            // The false says that no match step brought new figures: a stored match does not move,
            // so the panel only has its own buttons to handle.
            if (const std::int32_t result = process_team_stats_panel_event(object, false, marks)) return result;
        }
        // A rebuild makes all objects anew, so it comes before the lighter repaint that is enough
        // for changed objects.
        if (marks.redraw) return event_result::rebuild;
        if (marks.changed) screen_manager().redraw(0, 0);
        // The view buttons belong to the panel above and are kept from the page frame.
        if ((action == details_action::view_down || action == details_action::view_up) &&
            (tab == details_tab::home_stats || tab == details_tab::away_stats))
            return 0;
    }
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}

void leave_match_details_screen()
{
    free_report_handler();
    free_snapshot();
    // Once these are cleared, read_details goes back to the store and panel_block no longer finds
    // a stored block to prefer over a live one.
    screen_manager().set_var(match_var::stored_fixture, 0);
    screen_manager().set_var(match_var::stored_block, 0);
}
