/*
 * Runs the tabbed screen of one competition and holds the competition menu and record-kind lookup
 * that the history screen shares. The openers seed the screen's variables and then set the stage,
 * round, view or day wanted. Drawing corrects those variables to what the competition offers,
 * builds the tabs and gives the remaining area to one view. Events go first to the screen's own
 * actions, then to the shown view, then to the page frame. Handlers change a variable and ask for
 * a rebuild, so the variables are the state that drawing and events share; leaving the screen
 * frees the lists kept there.
 */
#include "code/info/screens/comp_screen.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/info/screens/printouts.h"
#include "code/info/screens/comp_screen_parts.h"
#include "code/info/screens/print_menu.h"
#include "code/services/awards.h"
#include "code/services/backgrounds.h"
#include "code/services/comp_screens.h"
#include "code/services/match_screens.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"

namespace {

// Views 5 to 10 and the two screens of the last tabs come later: their tabs are offered, dimmed.
constexpr int view_awards = 11, view_history = 12;
// Tells which views can be drawn inside this screen. View 10 depends on whether its service is
// available, and 11 and 12 give false because they open screens of their own.
bool view_exists(int view) { return (view >= 1 && view <= 9) || (view == 10 && service<OFFICIAL_STATS_VIEW>().available()); }

const char* tab_label(int view, int league_stages, int cup_round_sum)
{
    switch (view) {
    case 1: return first_tab_label(league_stages, cup_round_sum);
    case 2: return "Results";
    case 3: return "Fixtures";
    case 4: return "Schedule<%s - COMMENT - competition schedule>";
    case 5: return "Qualifiers";
    case 6: return "Seedings";
    case 7: return "Team Stats";
    case 8: return "Player Stats";
    case 9: return "Average Points";
    case 10: return "Referee Stats";
    case view_awards: return "Awards";
    // Of the numbers offered_views can give, only view_history arrives here.
    default: return "History<%s - COMMENT - competition history screen>";
    }
}

// Resets every variable, then sets those whose starting value is not 0. Openers must call it after
// open_screen and before storing their own stage, round or view, or it would wipe them.
void seed_comp_variables(std::int32_t comp_id)
{
    for (int v = 0; v < screen_variable_count; ++v) sm().set_var(v, 0);
    sm().set_var(comp_var::comp, comp_id);
    sm().set_var(comp_var::view, 1);
    sm().set_var(comp_var::player_stat, 17);
    sm().set_var(comp_var::team_stat, 3);
    // Here -1 stands for the competition as a whole; 0 would already name a stage.
    sm().set_var(comp_var::average_stage, -1);
    sm().set_var(comp_var::last_tie, -1);
    sm().set_var(comp_var::position_filter, -1);
}

// The return state of the printout's file selector and the variable of its folder buffer.
constexpr std::int32_t printout_file_chosen = 57;
constexpr int print_folder_var = 56;

// The Print button: the tables with a league stage, the rankings with statistics.
void add_print_menu(const COMP_VIEW_FACTS& facts, std::uint16_t fill, std::uint16_t text_colour)
{
    // With neither a league table nor statistics every entry would be grey, so the button is left
    // out.
    if (facts.league_stages == 0 && !facts.has_stats) return;
    char text[200];
    format_message(text, "Print");
    const std::int16_t print = sm().add_button(710, 15, 785, 35, box_opaque_raised, static_cast<std::int16_t>(fill),
                                               text_centred, 1, static_cast<std::int16_t>(text_colour), text, 0, 0);
    const std::int16_t menu = sm().add_popup_menu(print);
    const struct {
        const char* label;
        int mask;
        bool enabled;
    } entries[] = {{facts.league_stages > 1 ? "Tables" : "Table", comp_printout::tables, facts.league_stages > 0},
                   {"Goals", comp_printout::goals, facts.has_stats},
                   {"Assists", comp_printout::assists, facts.has_stats},
                   {"Average Ratings", comp_printout::average_rating, facts.has_stats},
                   {"Man of Match", comp_printout::man_of_match, facts.has_stats},
                   {"All<%s - COMMENT - print out all>", comp_printout::all, facts.has_stats}};
    for (const auto& entry : entries) {
        format_message(text, entry.label, "");
        // An entry that cannot be printed stays visible but has action 0. The mask is the
        // parameter that comp_screen_event hands to print_comp.
        const std::int16_t item = add_link_text(menu, text, entry.enabled ? comp_action::print : 0, entry.enabled ? entry.mask : 0);
        if (!entry.enabled) sm().set_object_text_colour(item, colour_grey);
    }
}

// The competition's title colours, as the frame draws them.
void comp_colours(const CLUB_COMP& record, std::int16_t& text_colour, std::int16_t& fill)
{
    std::uint16_t f = colour_navy, t = colour_white;
    get_comp_colours(&record, &f, &t);
    fill = static_cast<std::int16_t>(f);
    text_colour = static_cast<std::int16_t>(t);
}

void delete_lists()
{
    // Each variable holds a list of its own, and all are released whichever view was shown last.
    for (int v : {comp_var::stage_fixtures, comp_var::results_list, comp_var::fixtures_list})
        comp_parts::delete_fixture_list(v);
    sm().set_var(comp_var::schedule, 0);
    sm().set_var(comp_var::schedule_count, 0);
    delete_stat_lists();
}

}  // namespace

// The competition menu at the title: every competition of its key nation, then its written history.
void add_comp_menu(std::int32_t comp_id, std::uint16_t fill, std::uint16_t text_colour, std::int32_t history_action)
{
    // Stays -1 until the first entry needs the menu, so a competition with nothing to offer gets
    // no button at all.
    std::int16_t menu = -1;
    const auto add_button = [&] {
        const std::int16_t button = sm().add_button(105, 15, 120, 35, box_opaque_raised, static_cast<std::int16_t>(fill),
                                                    text_centred, 1, static_cast<std::int16_t>(text_colour), "", 0, 0);
        menu = sm().add_popup_menu(button);
    };
    for (std::int32_t id : service<COMP_SCREEN_SERVICES>().key_nation_comps(comp_id)) {
        const CLUB_COMP* record = database_tables().comps.get(id);
        // An id without a record is skipped before the button is made, so it cannot cause an empty
        // menu.
        if (!record) continue;
        if (menu < 0) add_button();
        add_link_text(menu, record->short_name, comp_action::comp_menu, id);
    }
    const SHELL_SCREEN_OPENERS& openers = service<SHELL_SCREEN_OPENERS>();
    // The written history is offered only when its opener is set and reports a file for this
    // competition.
    if (!openers.comp_history_file_exists || !openers.comp_history_file_exists(comp_id)) return;
    if (menu < 0) {
        add_button();
    } else {
        // The dividing line is needed only when competitions stand above it; otherwise the button
        // has just been made and the history is the first entry.
        const std::int16_t item = add_link_text(menu, "-", 0, 0);
        sm().set_object_text_colour(item, colour_grey);
    }
    char text[100];
    format_message(text, "History<%s - COMMENT - written history screen>", "");
    // The action comes from the caller because the two screens use their own codes for it, while
    // the competition items above carry the same code on both.
    add_link_text(menu, text, history_action, 0);
}

// Two league stages and no cup rounds give "Tables"; one league stage with cup rounds gives
// "Stages"; no league stage and a round sum of 1 gives "Draw".
const char* first_tab_label(int league_stages, int cup_round_sum)
{
    if (league_stages > 0) return cup_round_sum != 0 ? "Stages" : league_stages > 1 ? "Tables" : "Table";
    return cup_round_sum > 1 ? "Rounds" : "Draw";
}

// The order of the result is the order of the tabs, so 9 stands before 7 and 8. Views 1 to 4 are
// always there, which lets drawing fall back to view 1.
std::vector<int> offered_views(const COMP_VIEW_FACTS& facts, bool has_award)
{
    std::vector<int> views = {1, 2, 3, 4};
    if (facts.has_entrants) views.push_back(facts.lists_qualifiers ? 5 : 6);
    if (facts.has_points_averages) views.push_back(9);
    if (facts.has_stats) views.insert(views.end(), {7, 8});
    if (facts.club_league) views.push_back(10);
    if (has_award) views.push_back(view_awards);
    if (!facts.friendly && !facts.intertoto) views.push_back(view_history);
    return views;
}

// Finds the history view that shows a kind of record and the screen variable holding that view's
// selected kind. The variable is written only when there is one, so callers must give it a
// starting value.
int get_history_view_of_kind(int kind, int* variable)
{
    struct GROUP {
        int first, last, view, variable;
    };
    // The ranges cover kinds 1 to 22 without a gap, and the variable numbers are the kind_var
    // entries of history_views in the history screen. Kind 8 gives view 3 and variable 11.
    static constexpr GROUP groups[] = {{1, 1, -1, -1}, {2, 5, 6, 20}, {6, 8, 3, 11}, {9, 10, 4, 14}, {11, 14, 5, 17}, {15, 22, 7, 23}};
    for (const GROUP& g : groups) {
        if (kind < g.first || kind > g.last) continue;
        if (variable && g.variable >= 0) *variable = g.variable;
        return g.view;
    }
    // Reached only for a kind outside 1 to 22. The view returned is valid but the variable is
    // untouched, so a caller that checks the variable can still tell.
    REPORT_ERROR();
    return 3;
}

// Opens the screen at a stage and round, where -2 asks for the current one. With keep set, the
// view and the chosen player and team statistics carry over from the present screen.
void open_comp_screen(std::int32_t comp_id, int stage, int round, int keep)
{
    if (!database_tables().comps.get(comp_id)) {
        REPORT_ERROR();
        return;
    }
    std::array<std::int32_t, 3> kept{};
    // Read before open_screen and seed_comp_variables, which would replace them with the new
    // screen's defaults.
    if (keep) kept = {sm().get_var(comp_var::view), sm().get_var(comp_var::player_stat), sm().get_var(comp_var::team_stat)};
    if (!sm().open_screen(draw_comp_screen, comp_screen_event, 0, leave_comp_screen)) return;
    seed_comp_variables(comp_id);
    sm().set_var(comp_var::stage, stage);
    sm().set_var(comp_var::round, round);
    if (keep) {
        // The new competition may not offer this view; draw_comp_screen then goes back to view 1.
        sm().set_var(comp_var::view, kept[0]);
        sm().set_var(comp_var::player_stat, kept[1]);
        sm().set_var(comp_var::team_stat, kept[2]);
    }
}

// Opens the results list when played is set and the fixtures list otherwise, at the given day.
// Only the opened list gets the day and year; the other keeps 0.
void open_comp_screen_at_date(std::int32_t comp_id, int day, int year, int played)
{
    if (!database_tables().comps.get(comp_id)) {
        REPORT_ERROR();
        return;
    }
    if (!sm().open_screen(draw_comp_screen, comp_screen_event, 0, leave_comp_screen)) return;
    seed_comp_variables(comp_id);
    sm().set_var(comp_var::stage, -2);
    sm().set_var(comp_var::round, -2);
    sm().set_var(comp_var::view, played ? 2 : 3);
    sm().set_var(played ? comp_var::results_day : comp_var::fixtures_day, day);
    sm().set_var(played ? comp_var::results_year : comp_var::fixtures_year, year);
}

int open_comp_screen_from_news(std::int32_t comp_id, std::int32_t stage, std::int32_t round)
{
    // A competition the database does not hold is not found: nothing opens. A stage or round that the
    // competition does not have opens the current ones, as if none were named.
    COMP_VIEW_FACTS facts;
    if (!database_tables().comps.get(comp_id) || !service<COMP_SCREEN_SERVICES>().get_comp_facts(comp_id, facts)) return 0;
    COMP_STAGE_FACTS stage_facts;
    // The bounds are tested first, so the service is asked only about a stage in range. Stage -1
    // is allowed through, and the service decides whether it exists.
    const bool stage_ok = stage >= -1 && stage <= facts.last_stage &&
                          service<COMP_SCREEN_SERVICES>().get_stage_facts(comp_id, stage, stage_facts);
    // Only a stage of kind 1 limits the round from above: with 5 rounds, 4 is kept and 5 becomes
    // -2. stage_facts is read only after stage_ok, when it has been filled, and a bad stage
    // discards the round as well.
    const bool round_ok = stage_ok && round >= 0 && (stage_facts.kind != 1 || round < stage_facts.round_count);
    open_comp_screen(comp_id, stage_ok ? stage : -2, round_ok ? round : -2, 0);
    return 1;
}

void draw_comp_screen()
{
    sm().set_var(comp_var::drawing_stage, 0);
    const std::int32_t comp_id = sm().get_var(comp_var::comp);
    const CLUB_COMP* record = database_tables().comps.get(comp_id);
    COMP_VIEW_FACTS facts;
    if (!record || !service<COMP_SCREEN_SERVICES>().get_comp_facts(comp_id, facts)) {
        REPORT_ERROR();
        return;
    }
    std::uint16_t fill = 0, text_colour = 0;
    comp_parts::add_comp_frame(*record, fill, text_colour);

    const std::int32_t award = service<AWARD_DAY_CALLS>().award_of_comp(comp_id);
    const std::vector<int> views = offered_views(facts, award >= 0);
    int view = sm().get_var(comp_var::view);
    bool offered = false;
    // The view must be both offered and drawable. View 10 may be offered for a club league while
    // its service is unavailable, and the screen then shows view 1.
    for (int v : views) offered = offered || (v == view && view_exists(v));
    // Stored as well as used here, because comp_screen_event picks the view's handler from the
    // variable.
    if (!offered) sm().set_var(comp_var::view, view = 1);
    std::vector<OPTION_ITEM> tabs(views.size());
    for (std::size_t i = 0; i < views.size(); ++i) {
        OPTION_ITEM& item = tabs[i];
        item.font = -1;
        format_message(item.label, tab_label(views[i], facts.league_stages, facts.cup_round_sum), "");
        // The History tab opens the competition's history screen, the Awards tab its first award's screen.
        const bool live = view_exists(views[i]) || views[i] == view_history || views[i] == view_awards;
        // A tab that is not live keeps its place but has action 0, so a click on it never reaches
        // the tab branch.
        item.action = live ? comp_action::tab : 0;
        item.key = views[i];
        item.text_colour = live ? 0 : static_cast<std::int16_t>(colour_grey);
    }
    add_print_menu(facts, fill, text_colour);
    std::int32_t top = 80, bottom = 545;
    add_option_tabs(tabs.data(), static_cast<int>(tabs.size()), view, &top, &bottom, tabs.size() < 8 ? 1 : 0);

    switch (view) {
    case 1: {
        int stage = sm().get_var(comp_var::stage);
        // The value -2 and stages beyond the last become the current stage, while -1 is left as a
        // value of its own. The variable is updated so the view's event handler sees the stage
        // actually drawn.
        if (stage == -2 || stage < -1 || stage > facts.last_stage) sm().set_var(comp_var::stage, stage = facts.current_stage);
        COMP_STAGE_FACTS stage_facts;
        if (!service<COMP_SCREEN_SERVICES>().get_stage_facts(comp_id, stage, stage_facts)) {
            REPORT_ERROR();
            break;
        }
        // Kind 1 is a cup stage, shown round by round; every other kind is drawn as a league
        // table.
        if (stage_facts.kind == 1) add_cup_round_view(stage, top, bottom);
        else add_league_table_view(stage, top, bottom);
        break;
    }
    case 2: add_results_view(top, bottom); break;
    case 3: add_comp_fixtures_view(top, bottom); break;
    case 4: add_comp_schedule_view(top, bottom); break;
    case 5: add_comp_entrants_view(comp_id, true, top, bottom); break;
    case 6: add_comp_entrants_view(comp_id, false, top, bottom); break;
    case 7: add_team_stats_view(comp_id, top, bottom); break;
    case 8: add_player_stats_view(comp_id, top, bottom); break;
    case 9: add_average_points_view(comp_id, top, bottom); break;
    case 10: service<OFFICIAL_STATS_VIEW>().draw_official_stats(comp_id, top, bottom); break;
    default: break;
    }
    add_comp_menu(comp_id, fill, text_colour, comp_action::written_history);
    add_back_next_buttons(!sm().at_first_screen(0), !sm().at_last_screen());
}

// Returns an event_result for the screen manager, or 0 when nothing has to change. Unanswered
// events pass from the screen's own actions to the shown view and then to the page frame.
std::int32_t comp_screen_event(std::int16_t object)
{
    const CLUB_COMP* record = database_tables().comps.get(sm().get_var(comp_var::comp));
    std::int16_t text_colour = 0, fill = 0;
    if (record) comp_colours(*record, text_colour, fill);
    // The printout's file selector has closed: write the printout to the chosen file.
    if (std::string path; take_printout_path(printout_file_chosen, path) && !path.empty()) {
        // The mask was stored when the selector was opened, since that choice belongs to an
        // earlier event. After a successful save the event goes on to the normal handling below.
        if (!print_comp(record, sm().get_var(comp_var::print_mask), path.c_str(), printout_also_on_paper())) {
            printout_not_saved(path, text_colour, fill);
            return event_result::new_screen;
        }
    }
    const std::int32_t action = sm().get_object_action(object);
    const std::int32_t parameter = sm().get_object_param(object);
    switch (action) {
    case comp_action::print:
        if (printout_straight_to_paper()) {
            // Printing straight to paper needs no file, so the path is null and the selector is
            // skipped; the screen itself does not change.
            print_comp(record, parameter, nullptr, 1);
            return 0;
        }
        // Must be stored before the selector opens: the file name arrives in a later event, whose
        // parameter no longer tells what to print.
        sm().set_var(comp_var::print_mask, parameter);
        open_printout_selector(print_folder_var, printout_file_chosen, text_colour, fill);
        return event_result::new_screen;
    case comp_action::comp_menu:
        // Both -2 values ask for the new competition's current stage and round, since those of the
        // old one mean nothing there.
        open_comp_screen(parameter, -2, -2, 1);
        return event_result::new_screen;
    case comp_action::tab:
        // History and Awards open screens of their own and are never stored as the view, so coming
        // back shows the tab that was open before.
        if (parameter == view_history)
            return open_comp_history_screen(sm().get_var(comp_var::comp), 0) ? event_result::new_screen : 0;
        if (parameter == view_awards) {
            const SHELL_SCREEN_OPENERS* openers = find_service<SHELL_SCREEN_OPENERS>();
            const std::int32_t award = service<AWARD_DAY_CALLS>().award_of_comp(sm().get_var(comp_var::comp));
            // The service, its opener and the award can each be absent; each is tested before use,
            // and the click then does nothing.
            return openers && openers->award && award >= 0 && openers->award(award) ? event_result::new_screen : 0;
        }
        if (parameter != sm().get_var(comp_var::view)) {
            sm().set_var(comp_var::view, parameter);
            return event_result::rebuild;
        }
        // A click on the tab already shown is not used up here; it goes on to the view's handler
        // and the frame.
        break;
    case comp_action::history:
        return open_comp_history_screen(sm().get_var(comp_var::comp), 0) ? event_result::new_screen : 0;
    case comp_action::written_history: {
        const SHELL_SCREEN_OPENERS& openers = service<SHELL_SCREEN_OPENERS>();
        return openers.comp_written_history && openers.comp_written_history(sm().get_var(comp_var::comp)) ? event_result::new_screen : 0;
    }
    default: break;
    }
    std::int32_t result = 0;
    // Views 5 and 6 have no handler of their own, so their links go straight to the frame.
    switch (sm().get_var(comp_var::view)) {
    case 1: result = table_view_event(object); break;
    case 2: result = results_view_event(object); break;
    case 3: result = comp_fixtures_view_event(object); break;
    case 4: result = schedule_view_event(object); break;
    case 7: result = team_stats_view_event(object); break;
    case 8: result = player_stats_view_event(object); break;
    case 9: result = average_points_view_event(object); break;
    case 10: result = service<OFFICIAL_STATS_VIEW>().official_stats_event(object); break;
    default: break;
    }
    // Any nonzero result means the view has dealt with the event, and the frame must not act on it
    // as well.
    if (result != 0) return result;
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}

// Registered as the leave callback by both openers, so the lists and the official statistics are
// released however the screen was opened.
void leave_comp_screen()
{
    delete_lists();
    service<OFFICIAL_STATS_VIEW>().free_official_stats();
}
