// The Fixtures view of the club screen (view 4): one season of the club's side, a row per day with a match,
// season arrows, and on first sight the latest result seven rows from the top. Its rows are the club's own
// fixture rows (add_club_fixture_row), which the friendlies pages share.
#include <algorithm>
#include <cstdio>

#include "base/date.h"
#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/info/screens/club_screen.h"
#include "code/info/screens/comp_screen.h"
#include "code/info/screens/comp_screen_parts.h"
#include "code/info/screens/friendly_screen_parts.h"
#include "code/info/screens/friendly_screens.h"
#include "code/comp/fix_man.h"
#include "code/comp/friendly.h"
#include "code/services/screen_shell.h"
#include "code/services/calendar_calls.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"

using namespace comp_parts;

namespace {
const COMP_SCREEN_SERVICES& comps() { return service<COMP_SCREEN_SERVICES>(); }
constexpr std::int32_t link_club = 2005, link_follow = 2002, link_match_stats = 2003, link_competition_round = 2021;
// These codes are put into cells and buttons and compared again in fixtures_view_event. 18 to 21
// occur among the ask_ codes too without a clash: those are read from popup_return_state, these
// from the clicked object.
constexpr std::int32_t action_previous_season = 16, action_next_season = 17, action_cancel_mode = 18, action_arrange = 19,
                       action_date = 20, action_cancel_match = 21, action_cancel_request = 22, action_tour = 23,
                       action_tournament = 24, action_leave_cancel = 25;
// The confirmations' return states.
constexpr std::int32_t ask_cancel_match = 18, ask_cancel_request = 19, ask_cancel_tour = 20, ask_cancel_tournament = 21;
// What a confirmation waits on: the day, the other side (or the toured nation), the tournament slot.
constexpr int var_pending_date = club_var::pending_cancel, var_pending_other = 35, var_pending_slot = 36;

// Null until add_fixtures_view has stored the season's fixtures. The list is kept across rebuilds,
// so whatever changes the season or its matches must delete it to have it fetched again.
std::vector<COMP_FIXTURE_LINE>* season_list() { return fixture_list(club_var::fixtures_list); }

// A day of the season that the club's friendlies hold, in the columns of a fixture row.
void add_arranged_row(const CLUB& club, const CLUB_ARRANGED_DAY& day, std::int16_t area, int row, bool own, bool cancel)
{
    const DATABASE_TABLES& db = database_tables();
    char text[200];
    day.date.format_weekday_day_month_short(text, sizeof text, 255);
    sm().add_cell_text(area, 0, row, 48, static_cast<std::int16_t>(colour_navy), 12, 1, static_cast<std::int16_t>(colour_light_grey), text);
    // A null nation leaves the column empty. A nation without a national side shows its
    // abbreviation with action 0, so there is nothing to open.
    auto nation_cell = [&](const NATION* nation) {
        const CLUB* side = nation ? get_national_team(nation) : nullptr;
        if (nation) cell(area, 2, row, nation->abbreviation, colour_yellow, side ? link_club : 0, side ? side->id : 0, 2);
    };
    // State 5 is a friendly proposed to a named club, shown with a question mark. If that club is
    // not found, the opponent and nation columns stay empty but the rest of the row is still
    // drawn.
    if (day.state == 5) {
        if (const CLUB* other = db.clubs.get(day.other)) {
            std::snprintf(text, sizeof text, "  %s ?", other->short_name);
            sm().add_cell_button(area, 1, row, 1, 0, 1, 3, static_cast<std::int16_t>(team_colour(other)), text, link_club, other->id);
            // The nation is shown just for a club from abroad; for a national side it would repeat
            // the opponent's name.
            if (!is_national_team(other) && std::int32_t{other->nation} != std::int32_t{club.nation}) nation_cell(db.nations.get(other->nation));
        }
    } else {
        std::snprintf(text, sizeof text, "  Tba");
        cell(area, 1, row, text, colour_light_grey, 0, 0, 3, 1);
        if (day.state == 6) nation_cell(db.nations.get(day.nation));
    }
    format_message(text, day.home ? "H<%s - COMMENT - home>" : "A<%s - COMMENT - away>", "");
    cell(area, 3, row, text, colour_light_cyan, 0, 0, 2, 12);
    if (day.state == 5) {
        format_message(text, "  Friendly");
    } else if (day.state == 6) {
        const NATION* nation = db.nations.get(day.nation);
        format_message(text, "  Tour Of {}<%s - nation>{}", nation ? nation->short_name_attribute : 0, 100, nation ? nation->short_name : "");
    } else {
        std::snprintf(text, sizeof text, "  %s", day.name);
    }
    // What a click on the day does: in cancel mode a request that no longer waits for an opponent can be
    // cancelled; a tour opens its clubs, a tournament its invitations (and in cancel mode, both are cancelled).
    const std::int32_t action = arranged_day_action(day, club.id, own, cancel);
    // The parameter depends on the action: a tournament carries its slot index, anything else the
    // packed date, from which ask_to_cancel and fixtures_view_event find the request or tour
    // again.
    cell(area, 4, row, text, colour_sky_blue, action, action == action_tournament ? day.slot : pack_date(day.date), 2, 1);
    format_message(text, "---");
    cell(area, 5, row, text, colour_light_grey, 0, 0, 1, 12);
}

// Whether the club is the own club of the human manager at the screen.
bool current_human_club(const CLUB& club)
{
    const STAFF* manager = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    return manager && std::int32_t{manager->club} == club.id;
}

// Declared here because add_fixtures_view calls both before their definitions.
void add_arrangement_strip(int top, bool cancel_mode);
bool is_friendly_match(const COMP_FIXTURE_LINE& f);

}  // namespace

// Returns the action of the row's competition cell, 0 for plain text. Tour and tournament use the
// same code in and out of cancel mode, and fixtures_view_event decides between opening and
// cancelling. Example: a tour still waiting opens its clubs normally, but gets 0 in cancel mode.
std::int32_t arranged_day_action(const CLUB_ARRANGED_DAY& day, std::int32_t club, bool own, bool cancel_mode)
{
    if (day.state == 5) return cancel_mode && !day.waiting ? action_cancel_request : 0;
    // The tour must be organised by this club, which is the one in day.other, and be seen by its
    // own manager; a club merely visited by a tour gets no action.
    if (day.state == 6) return own && day.other == club && (!cancel_mode || !day.waiting) ? action_tour : 0;
    // Once the tournament has a competition its invitations are closed, so the cell no longer
    // leads anywhere.
    if (day.state == 3) return !day.has_competition && (!cancel_mode || !day.waiting) ? action_tournament : 0;
    return 0;
}

bool offers_match_cancel(const COMP_FIXTURE_LINE& f, const DATE& today, bool friendly)
{
    // -1 means not played. The date must lie after today, so a match due today can no longer be
    // cancelled.
    return friendly && f.home_goals == -1 && today < f.date;
}

// Returns 0 only for an unplayed match (-1). The codes -2 and -3 have no goals but return 1, so
// the fixtures view counts such a row as a result when it looks for the latest one.
int club_score_text(const COMP_FIXTURE_LINE& f, std::int32_t club, char* text, int length)
{
    const std::size_t n = static_cast<std::size_t>(length);
    if (f.home_goals == -1) {
        format_message(text, n, "---");
        return 0;
    }
    if (f.home_goals == -2) {
        format_message(text, n, "P:P");
    } else if (f.home_goals == -3) {
        format_message(text, n, "A:A");
    } else {
        // Extra-time goals, when there are any (0 or more), replace the normal score. For the away
        // club of a match that stood 1:1 and has extra goals 3 and 2, home is false and the text
        // becomes "2:3".
        const bool home = f.home == club, extra = f.home_extra >= 0;
        const int home_goals = extra ? f.home_extra : f.home_goals, away_goals = extra ? f.away_extra : f.away_goals;
        format_message(text, n, "<%d - home score>:<%d - away score>", home ? home_goals : away_goals,
                       home ? away_goals : home_goals);
    }
    return 1;
}

// Draws the six columns of one row and passes on club_score_text's answer, so the caller knows
// whether the match has a result. The area must have the six columns in this order: date,
// opponent, nation, home or away, competition, score.
int add_club_fixture_row(const CLUB& club, const COMP_FIXTURE_LINE& f, std::int16_t area, int row, std::int32_t date_action)
{
    const DATABASE_TABLES& db = database_tables();
    COMP_VIEW_FACTS facts;
    // The facts count just when this call succeeds, so each use below is tied to live. A
    // competition without facts is neither friendly nor linked and is drawn in orange.
    const bool live = comps().get_comp_facts(f.comp_id, facts);
    const bool friendly = live && facts.friendly;
    // A friendly tournament is a competition of its own with its rounds and results: only the friendlies' own
    // record (the single friendlies and the tours) has no page to open.
    const FRIENDLY* friendlies = get_friendly();
    const bool linked = live && !facts.reserve && !(friendlies && friendlies->is_friendly_comp(f.comp_id));
    char text[200];
    f.date.format_weekday_day_month_short(text, sizeof text, 255);
    const auto navy = static_cast<std::int16_t>(colour_navy);
    // Only the club screen's own season list gives a row its date action: another screen (the friendly dates)
    // passes no action, and its variables hold no such list.
    const std::vector<COMP_FIXTURE_LINE>* list = date_action > 0 ? season_list() : nullptr;
    // Tests by address whether the fixture is an element of the season list, because the date
    // button passes its index: the third element gives 2. Callers must pass the element itself; a
    // copy would get plain text instead.
    const bool listed = list && !list->empty() && &f >= list->data() && &f < list->data() + list->size();
    if (date_action > 0 && linked && listed)
        sm().add_cell_button(area, 0, row, 48, navy, 12, 1, static_cast<std::int16_t>(colour_light_grey), text, date_action,
                             static_cast<std::int32_t>(&f - list->data()));
    else
        sm().add_cell_text(area, 0, row, 48, navy, 12, 1, static_cast<std::int16_t>(colour_light_grey), text);

    // The score from the listed club's side: its own goals first.
    const bool home = f.home == club.id;
    const std::int32_t opponent_id = home ? f.away : f.home;
    const int result = club_score_text(f, club.id, text, sizeof text);
    // An unplayed match links to following it, by fixture id; a negative id turns the link off.
    if (!result) {
        format_message(text, "---");
        sm().add_cell_button(area, 5, row, 48, static_cast<std::int16_t>(colour_dark_purple), 12, 1,
                             static_cast<std::int16_t>(colour_light_grey), text, f.fixture_id >= 0 ? link_follow : 0, f.fixture_id);
    } else {
        // Statistics open only if they were kept, and not for the code -2, which has no match
        // behind it to show.
        const bool kept = f.stats_kept && f.home_goals != -2;
        if (kept)
            sm().add_cell_button(area, 5, row, 48, static_cast<std::int16_t>(colour_dark_purple), 12, 1,
                                 static_cast<std::int16_t>(colour_light_grey), text, link_match_stats, f.stats_slot);
        else
            sm().add_cell_text(area, 5, row, 48, static_cast<std::int16_t>(colour_dark_purple), 12, 1,
                               static_cast<std::int16_t>(colour_light_grey), text);
    }
    // An unknown opponent leaves the opponent and nation columns empty; the row itself is still
    // complete enough to hold its day.
    const CLUB* opponent = db.clubs.get(opponent_id);
    if (opponent) {
        std::snprintf(text, sizeof text, "  %s", opponent->short_name);
        sm().add_cell_button(area, 1, row, 1, 0, 1, 3, static_cast<std::int16_t>(team_colour(opponent)), text, link_club, opponent->id);
        if (!is_national_team(&club) && std::int32_t{opponent->nation} != std::int32_t{club.nation}) {
            const NATION* nation = db.nations.get(opponent->nation);
            const CLUB* side = nation ? get_national_team(nation) : nullptr;
            if (nation) cell(area, 2, row, nation->abbreviation, colour_yellow, side ? link_club : 0, side ? side->id : 0, 2);
        }
    }
    format_message(text, home ? "H<%s - COMMENT - home>" : "A<%s - COMMENT - away>", "");
    cell(area, 3, row, text, colour_light_cyan, 0, 0, 2, 12);
    std::snprintf(text, sizeof text, "  %s", f.name);
    const std::uint16_t colour = live && facts.club_league ? colour_yellow : friendly ? colour_sky_blue : colour_orange;
    // Packs three numbers into one parameter: the round in the low 11 bits, the stage in the next
    // 11, the competition above. Competition 3, stage 2, round 5 give 12582912 + 4096 + 5 =
    // 12587013. The masks turn a code of -1 into 2047 so that it cannot spill into its neighbour;
    // a competition id above 511 would not fit the signed 32 bits.
    const std::int32_t parameter = f.comp_id * (1 << 22) + (f.stage_code & 0x7FF) * (1 << 11) + (f.round_code & 0x7FF);
    // The friendlies can veto the link for a date; without them linked alone decides.
    const bool round_linked = linked && (!friendlies || friendlies->is_date_allowed(f.comp_id, f.date));
    cell(area, 4, row, text, colour, round_linked ? link_competition_round : 0, parameter, 2, 1);
    return result;
}

// Maps a record kind to the view that shows it and the first match wins: kind 5 falls in 3 to 6
// and gives view 5 and variable 10. variable may be null. An unknown kind is reported and gives
// view 4, leaving *variable untouched.
int get_club_record_group(int kind, int* variable)
{
    struct GROUP {
        int first, last, view, variable;
    };
    // The ranges do not overlap. Kind 32 has a line of its own because it shares view 8 with 16 to
    // 27, while 28 to 31 in between belong to view 9.
    static constexpr GROUP groups[] = {{1, 2, 4, 7}, {3, 6, 5, 10}, {7, 11, 6, 13}, {12, 15, 7, 16}, {16, 27, 8, 19}, {32, 32, 8, 19}, {28, 31, 9, 22}};
    for (const GROUP& g : groups)
        if (kind >= g.first && kind <= g.last) {
            if (variable) *variable = g.variable;
            return g.view;
        }
    REPORT_ERROR();
    return 4;
}

// Works out which seasons can be reached, draws the strips and heading, then merges the fixtures
// with the arranged days into one table. The area and scroll row are kept in screen variables,
// where fixtures_view_event reads or updates them.
void add_fixtures_view(int top, int bottom)
{
    const CLUB* club = database_tables().clubs.get(sm().get_var(club_var::club));
    CLUB_SEASON_SPAN span;
    const int year = sm().get_var(club_var::fixtures_season);
    if (!club || !comps().get_club_season(club->id, year, span)) {
        REPORT_ERROR();
        return;
    }
    const bool national = is_national_team(club) != 0;
    const bool first_team = sm().get_var(club_var::reserve) == 0;
    const DATE today = game_state().today;
    // A season that starts after today's date in the year (a season across the new year) is last year's.
    int latest = std::max<int>(comps().club_last_fixture_year(club->id), today.year);
    CLUB_SEASON_SPAN current;
    // Example: today is March 2000 and the season of 2000 starts in July. Today lies before its
    // first day, so latest is held to 1999 and the forward arrow stops there.
    if (comps().get_club_season(club->id, today.year, current) && today < current.first) latest = std::min<int>(latest, today.year - 1);
    // A value of 0 or less means no fixture year is known, and the current season is then the only
    // one. The minimum keeps first_year from passing latest.
    const int first_fixture_year = comps().club_first_fixture_year(club->id);
    const int first_year = first_fixture_year > 0 ? std::min<int>(first_fixture_year, latest) : latest;

    char back[100], forward[100];
    // The arrows go in as arguments because < and > enclose the slots of a format text.
    format_message(back, national ? "<%s - ignore> Year" : "<%s - ignore> Season", "<<");
    format_message(forward, national ? "Year <%s - ignore>" : "Season <%s - ignore>", ">>");
    const char* const texts[2] = {back, forward};
    const bool live[2] = {year > first_year, year < latest};
    const std::int32_t actions[2] = {action_previous_season, action_next_season};
    add_arrow_strip(110, top, 360, texts, live, actions);
    const bool own = !national && first_team && current_human_club(*club);
    // Cancel mode takes effect only on the own first team's page; elsewhere a flag left set does
    // not change the drawing.
    const bool cancel_mode = own && sm().get_var(club_var::cancel_mode) != 0;
    if (own) add_arrangement_strip(top, cancel_mode);
    char text[200];
    if (national) std::snprintf(text, sizeof text, "%s", span.name);
    else format_message(text, "Season <%s - season e.g. 1998/9>", span.name);
    sm().add_text(110, top + 25, 780, top + 60, 0, 0, 12, 3, static_cast<std::int16_t>(colour_yellow), text);

    std::vector<COMP_FIXTURE_LINE>* list = season_list();
    // Fetched only when no list is kept. Rows pass their index in this list as a parameter, so it
    // must stay unchanged between drawing and the click.
    if (!list) list = &set_fixture_list(club_var::fixtures_list, comps().get_club_fixtures(club->id, span.first, span.end, first_team));
    static const std::uint8_t widths[6] = {5, 10, 2, 1, 12, 3};
    const std::int16_t area = add_table_area(top + 65, bottom, 6, widths, visible_rows(bottom - top - 81, 3));
    int row = 0, last_result = -1;
    // shown_day means nothing until any_shown is set, so both are tested together.
    DATE shown_day = span.first;
    bool any_shown = false;
    const std::vector<CLUB_ARRANGED_DAY> arranged =
        first_team ? comps().get_arranged_days(club->id, span.first, span.end) : std::vector<CLUB_ARRANGED_DAY>{};
    auto next_arranged = arranged.begin();
    // The arranged days before a date, each on a day without a match.
    auto add_arranged_before = [&](const DATE* date) {
        // Merges two runs that must both be in date order. Matches on the 5th and 12th with
        // arranged days on the 8th and 12th give rows 5, 8, 12: the arranged 12th is not before
        // the match, waits, and is then dropped because shown_day equals it. A null date writes
        // out all that remain.
        for (; next_arranged != arranged.end() && (!date || next_arranged->date < *date); ++next_arranged) {
            if (any_shown && next_arranged->date == shown_day) continue;
            add_arranged_row(*club, *next_arranged, area, row++, own, cancel_mode);
        }
    };
    for (const COMP_FIXTURE_LINE& f : *list) {
        // One row a day: a second match of a day already shown is passed over.
        if (any_shown && !(shown_day < f.date)) continue;
        add_arranged_before(&f.date);
        if (add_club_fixture_row(*club, f, area, row, action_date)) {
            last_result = row;
        } else if (cancel_mode && offers_match_cancel(f, game_state().today, is_friendly_match(f))) {
            // Draws the competition column a second time over the row just added, so that in
            // cancel mode a click asks about this match instead of opening the competition.
            char text[200];
            std::snprintf(text, sizeof text, "  %s", f.name);
            cell(area, 4, row, text, colour_sky_blue, action_cancel_match, static_cast<std::int32_t>(&f - list->data()), 2, 1);
        }
        shown_day = f.date;
        any_shown = true;
        ++row;
    }
    add_arranged_before(nullptr);
    // Done once, then the flag is cleared so that later rebuilds keep the user's own position. A
    // latest result in row 20 puts row 13 on top; row 3, or no result at all (-1), gives 0.
    if (sm().get_var(club_var::scroll_to_results)) {
        sm().set_area_top_row(area, std::max(0, last_result - 7));
        sm().set_var(club_var::scroll_to_results, 0);
    } else {
        sm().set_area_top_row(area, sm().get_var(club_var::fixtures_row));
    }
    sm().set_var(club_var::fixtures_area, area);
    // Added after everything else; its action is the one fixtures_view_event receives for leaving
    // cancel mode.
    if (cancel_mode) add_screen_cover(action_leave_cancel);
}

namespace {

// The arrangement strip: "Cancel" (drawn pressed in cancel mode) and "Arrange" with its four kinds.
void add_arrangement_strip(int top, bool cancel_mode)
{
    char text[100];
    static const std::uint8_t halves[2] = {1, 1};
    AREA_REQUEST strip;
    strip.x1 = 530, strip.y1 = static_cast<std::int16_t>(top), strip.x2 = 780, strip.y2 = static_cast<std::int16_t>(top + 20);
    strip.columns = 2;
    strip.column_weights = halves;
    const std::int16_t area = sm().add_area(strip);
    format_message(text, "Cancel");
    sm().add_cell_button(area, 0, 0, cancel_mode ? 0x50 : 0x30, static_cast<std::int16_t>(cancel_mode ? colour_dark_navy : colour_navy),
                         12, 1, static_cast<std::int16_t>(cancel_mode ? colour_yellow : colour_white), text, action_cancel_mode, 0);
    format_message(text, "Arrange");
    // The button has no action of its own; it is the anchor of the popup menu, whose entries carry
    // action_arrange with the kind as parameter.
    const std::int16_t arrange = sm().add_cell_button(area, 1, 0, 0x30, static_cast<std::int16_t>(colour_navy), 12, 1,
                                                      static_cast<std::int16_t>(colour_white), text, 0, 0);
    const std::int16_t menu = sm().add_popup_menu(arrange);
    static const struct {
        const char* label;
        int mode;
    } kinds[] = {{"Home Friendly", arrangement::home}, {"Away Friendly", arrangement::away}, {"Tour", arrangement::tour},
                 {"Tournament", arrangement::tournament}};
    for (const auto& kind : kinds) {
        format_message(text, kind.label);
        add_link_text(menu, text, action_arrange, kind.mode);
    }
}

// True for tournament matches as well as single friendlies and tours; ask_to_cancel separates them
// with is_friendly_comp to choose its wording.
bool is_friendly_match(const COMP_FIXTURE_LINE& f)
{
    const FRIENDLY* friendly = get_friendly();
    return friendly && friendly->is_friendly(f.comp_id);
}

// Only asks. The state comes back through popup_return_state, and fixtures_view_event then calls
// cancel_confirmed, so what is to be cancelled must be in the pending variables by then.
void confirm(const CLUB& club, const char* caption, const char* question, std::int32_t state)
{
    std::uint16_t fill = colour_navy, text_colour = colour_white;
    get_club_kit_colours(&club, 1, &fill, &text_colour);
    char c[100], h[100];
    format_message(c, caption);
    format_message(h, "Please Confirm");
    service<SCREEN_SHELL_SERVICES>().create_message_screen(c, h, question, 1, static_cast<std::int16_t>(text_colour),
                                                          static_cast<std::int16_t>(fill), state);
}

// The club's unplayed friendly against the other side on the day, found again at answer time.
bool find_friendly_fixture(const CLUB& club, const DATE& date, std::int32_t other, FIXTURE& out)
{
    const FRIENDLY* friendly = get_friendly();
    if (!fixture_manager || !friendly) return false;
    BLOB_LIST found;
    // The same day and year at both ends limit the search to one day.
    fixture_manager->get_fixtures(date.day, date.year, date.day, date.year, club.id, &found);
    for (BLOB_NODE* node = found.head; node; node = node->next) {
        // Copied out of the list, which ends with this function, so the caller's fixture stays
        // valid.
        const FIXTURE f = *static_cast<const FIXTURE*>(node->item());
        const std::int32_t opponent = f.home_id == club.id ? f.away_id : f.home_id;
        // In a FIXTURE 255 marks an unplayed match, where the screen's own fixture lines use -1.
        if (opponent == other && f.home_goals == 255 && friendly->is_friendly(f.comp_id)) {
            out = f;
            return true;
        }
    }
    return false;
}

// A "Yes" to one of the four questions: the arrangement is looked up again and cancelled when it still stands.
void cancel_confirmed(const CLUB& club, std::int32_t state)
{
    FRIENDLY* friendly = get_friendly();
    if (!friendly) return;
    const DATE date = unpack_date(sm().get_var(var_pending_date));
    const std::int32_t other = sm().get_var(var_pending_other);
    FRIENDLY_TOURNAMENT* slot = nullptr;
    FRIENDLY_REQUEST* request = nullptr;
    FRIENDLY_TOUR* tour = nullptr;
    if (state == ask_cancel_match) {
        FIXTURE fixture{};
        if (find_friendly_fixture(club, date, other, fixture)) friendly->cancel_friendly_fixture(fixture, club.id);
        return;
    }
    if (state == ask_cancel_tournament) {
        const std::int32_t index = sm().get_var(var_pending_slot);
        // The index comes from a screen variable, so its range is tested before the slot is
        // fetched. The slot must then still be in use, belong to this club and have no competition
        // yet, as it may have changed while the question stood open.
        slot = index >= 0 && index < friendly_slot_count ? friendly->get_tournament_slot(index, nullptr) : nullptr;
        if (slot && slot->in_use() && slot->organiser == club.id && !slot->competition) friendly->end_tournament(slot, 1);
        return;
    }
    // Serves as a lookup here: the answer tells what holds the club's day, and the matching
    // pointer is filled in for it.
    const int found = friendly->check_club_available(club.id, date, &slot, &request, &tour, {}, arrange_away, 1);
    // The other side must be the club named in the question. If the day now holds a request with
    // club 52 while 40 was asked about, nothing is removed.
    if (state == ask_cancel_request && found == club_has_request && request &&
        (request->home == club.id ? request->away : request->home) == other)
        friendly->remove_friendly_request(request, 1);
    else if (state == ask_cancel_tour && found == club_touring && tour && tour->organiser == club.id)
        friendly->cancel_tour(tour);
}

// Checks that the arrangement still exists, stores what identifies it and opens the question;
// nothing is cancelled yet. The parameter is an index in the season list for a match, a packed
// date for a request or tour, and a slot index for a tournament.
std::int32_t ask_to_cancel(const CLUB& club, std::int32_t action, std::int32_t parameter)
{
    const DATABASE_TABLES& db = database_tables();
    FRIENDLY* friendly = get_friendly();
    if (!friendly) return event_result::rebuild;
    char date[120], text[600];
    if (action == action_cancel_match) {
        const std::vector<COMP_FIXTURE_LINE>* list = season_list();
        if (!list || parameter < 0 || parameter >= static_cast<std::int32_t>(list->size())) return event_result::rebuild;
        const COMP_FIXTURE_LINE& f = (*list)[static_cast<std::size_t>(parameter)];
        const CLUB* other = db.clubs.get(f.home == club.id ? f.away : f.home);
        if (!other) return event_result::rebuild;
        f.date.format_long(date, sizeof date, 255);
        // A match outside the friendlies' own record belongs to a tournament, so the question
        // warns that the rest of it goes too.
        format_message(text,
                       friendly->is_friendly_comp(f.comp_id)
                           ? "Cancel the friendly match against {}<%s - club>{} on {}<%s - date> ?"
                           : "Cancel the friendly match against {}<%s - club>{} on {}<%s - date>, together with the rest of the tournament ?",
                       other->short_name_attribute, other->short_name_attribute, GRAMMAR_UNKNOWN, other->short_name, date);
        // Plain values are kept rather than pointers, since the record may be gone or moved when
        // the answer arrives.
        sm().set_var(var_pending_date, pack_date(f.date));
        sm().set_var(var_pending_other, other->id);
        confirm(club, "Cancel Friendly", text, ask_cancel_match);
        return event_result::new_screen;
    }
    // Has a meaning for the request and tour actions alone; a tournament's parameter is a slot
    // index and the day is not used there.
    const DATE day = unpack_date(parameter);
    FRIENDLY_TOURNAMENT* slot = nullptr;
    FRIENDLY_REQUEST* request = nullptr;
    FRIENDLY_TOUR* tour = nullptr;
    if (action == action_cancel_request) {
        if (friendly->check_club_available(club.id, day, &slot, &request, &tour, {}, arrange_away, 1) != club_has_request || !request)
            return event_result::rebuild;
        const CLUB* other = db.clubs.get(request->home == club.id ? request->away : request->home);
        if (!other) return event_result::rebuild;
        request->date.format_long(date, sizeof date, 255);
        format_message(text, "Cancel the proposed friendly match against {}<%s - club>{} on {}<%s - date> ?",
                       other->short_name_attribute, other->short_name_attribute, GRAMMAR_UNKNOWN, other->short_name, date);
        sm().set_var(var_pending_date, pack_date(request->date));
        sm().set_var(var_pending_other, other->id);
        confirm(club, "Cancel Friendly", text, ask_cancel_request);
        return event_result::new_screen;
    }
    if (action == action_tour) {
        if (friendly->check_club_available(club.id, day, &slot, &request, &tour, {}, arrange_away, 1) != club_touring || !tour)
            return event_result::rebuild;
        const NATION* nation = db.nations.get(tour->nation);
        // The first entry's date stands for the start of the tour. A tour that starts today is
        // still worded "starts", because today is not before today.
        const DATE first = tour->entries[0].date;
        first.format_long(date, sizeof date, 255);
        format_message(text,
                       first < game_state().today ? "Cancel the tour of {}<%s - nation>{} which started on {}<%s - date> ?"
                                                  : "Cancel the tour of {}<%s - nation>{} which starts on {}<%s - date> ?",
                       nation ? nation->short_name_attribute : 0, nation ? nation->short_name_attribute : 0, GRAMMAR_UNKNOWN,
                       nation ? nation->short_name : "", date);
        // Keeps the clicked day, not the start of the tour: cancel_confirmed asks what holds the
        // club on this date.
        sm().set_var(var_pending_date, pack_date(day));
        sm().set_var(var_pending_other, tour->nation);
        confirm(club, "Cancel Tour", text, ask_cancel_tour);
        return event_result::new_screen;
    }
    slot = parameter >= 0 && parameter < friendly_slot_count ? friendly->get_tournament_slot(parameter, nullptr) : nullptr;
    if (!slot || !slot->in_use()) return event_result::rebuild;
    slot->start.format_long(date, sizeof date, 255);
    format_message(text, "Cancel the <%s - competition> tournament which starts on {}<%s - date> ?", GRAMMAR_UNKNOWN, slot->name, date);
    sm().set_var(var_pending_slot, parameter);
    confirm(club, "Cancel Tournament", text, ask_cancel_tournament);
    return event_result::new_screen;
}

}  // namespace

// Handles a returned popup first, then the season arrows, then cancel mode, then the ordinary
// actions. Rebuild draws the view again, new_screen follows an opened screen, and 0 leaves the
// event unhandled.
std::int32_t fixtures_view_event(std::int16_t object)
{
    CLUB* club = database_tables().clubs.get(sm().get_var(club_var::club));
    const std::int32_t state = sm().popup_return_state;
    if (state >= arrangement_reopen_invitations_state && state <= ask_cancel_tournament) {
        // The popup result has two meanings: 2 is "Yes" for a question, while for the two
        // arrangement states it is a tournament slot index. It is read both ways before being
        // cleared.
        const bool yes = sm().popup_result == 2;
        const std::int32_t value = sm().popup_result;
        sm().popup_return_state = 0;
        sm().popup_result = 0;
        if (state == arrangement_reopen_invitations_state || state == arrangement_new_tournament_state) {
            delete_fixture_list(club_var::fixtures_list);
            return open_tournament_invitations_screen(value, 1) ? event_result::new_screen : event_result::rebuild;
        }
        if (yes && club) cancel_confirmed(*club, state);
        sm().set_var(var_pending_date, 0);
        sm().set_var(var_pending_other, 0);
        sm().set_var(var_pending_slot, 0);
        // A cancelled match would otherwise remain in the kept list and be drawn again.
        delete_fixture_list(club_var::fixtures_list);
        return event_result::rebuild;
    }
    if (object == -1 || !club) return 0;
    // Saved before any action is handled, so a rebuild returns to the same scroll position.
    sm().set_var(club_var::fixtures_row, sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(club_var::fixtures_area))));
    const std::int32_t action = sm().get_object_action(object);
    const std::int32_t parameter = sm().get_object_param(object);
    if (action == action_previous_season || action == action_next_season) {
        sm().set_var(club_var::fixtures_season, sm().get_var(club_var::fixtures_season) + (action == action_next_season ? 1 : -1));
        delete_fixture_list(club_var::fixtures_list);
        return event_result::rebuild;
    }
    if (sm().get_var(club_var::cancel_mode)) {
        // Cancel mode lasts for one click, whatever is hit. A second click on "Cancel" therefore
        // ends in the rebuild below and does not reach the toggle, which would switch the mode on
        // again.
        sm().set_var(club_var::cancel_mode, 0);
        // Reads the parameter as a slot index whatever the action is; the result counts only
        // together with action_tournament.
        const bool organiser_slot = [&] {
            FRIENDLY* friendly = get_friendly();
            const FRIENDLY_TOURNAMENT* slot =
                friendly && parameter >= 0 && parameter < friendly_slot_count ? friendly->get_tournament_slot(parameter, nullptr) : nullptr;
            return slot && slot->organiser == club->id && current_human_club(*club);
        }();
        if (action == action_cancel_match || action == action_cancel_request || action == action_tour ||
            (action == action_tournament && organiser_slot))
            return ask_to_cancel(*club, action, parameter);
        // A tournament that another club organises cannot be cancelled here, so its click goes on
        // and opens the invitations as usual.
        if (action != action_tournament) return event_result::rebuild;
    }
    if (action == action_cancel_mode) {
        sm().set_var(club_var::cancel_mode, sm().get_var(club_var::cancel_mode) ? 0 : 1);
        return event_result::rebuild;
    }
    if (action == action_leave_cancel) return event_result::rebuild;
    if (action == action_arrange) {
        // A tour starts with the choice of a nation; the other three kinds start with the dates
        // and pass the kind along.
        const int opened = parameter == arrangement::tour ? open_tour_nation_screen(club) : open_friendly_dates_screen(club, parameter, nullptr);
        return opened ? event_result::new_screen : event_result::rebuild;
    }
    if (action == action_date) {
        const std::vector<COMP_FIXTURE_LINE>* list = season_list();
        // The index may no longer fit if the list was deleted or has become shorter.
        if (!list || parameter < 0 || parameter >= static_cast<std::int32_t>(list->size())) return 0;
        const COMP_FIXTURE_LINE& f = (*list)[static_cast<std::size_t>(parameter)];
        // The last argument is 1 for a match with a score or one of the codes -2 and -3, and 0 for
        // an unplayed one.
        open_comp_screen_at_date(f.comp_id, f.date.day, f.date.year, f.home_goals != -1 ? 1 : 0);
        return event_result::new_screen;
    }
    if (action == action_tour) {
        FRIENDLY* friendly = get_friendly();
        FRIENDLY_TOURNAMENT* slot = nullptr;
        FRIENDLY_REQUEST* request = nullptr;
        FRIENDLY_TOUR* tour = nullptr;
        // The tour is found again from the day of the row. Failure is reported, since the button
        // was drawn for a day the tour held.
        if (!friendly || friendly->check_club_available(club->id, unpack_date(parameter), &slot, &request, &tour, {}, arrange_away, 1) !=
                             club_touring || !tour) {
            REPORT_ERROR();
            return event_result::rebuild;
        }
        return open_tour_clubs_screen(tour->organiser, tour->entries[0].date) ? event_result::new_screen : event_result::rebuild;
    }
    if (action == action_tournament)
        return open_tournament_invitations_screen(parameter, 1) ? event_result::new_screen : event_result::rebuild;
    return 0;
}
