// The past meetings screen of a club and one opponent: the period and ground filters, the summary of the two
// sides and the list of their played matches, oldest first.
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "base/date.h"
#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/comp/comp_util.h"
#include "code/comp/fix_man.h"
#include "code/comp/friendly.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/info/screens/comp_screen.h"
#include "code/info/screens/comp_screen_parts.h"
#include "code/info/screens/past_meetings.h"
#include "code/services/backgrounds.h"
#include "code/services/comp_screens.h"
#include "code/services/human_managers.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"

using namespace comp_parts;

namespace {
const COMP_SCREEN_SERVICES& comps() { return service<COMP_SCREEN_SERVICES>(); }
// Links for the competition name and the score. The event function has no branch for them and
// leaves them to the page frame.
constexpr std::int32_t link_competition = 2000, link_match_stats = 2003;
constexpr std::int32_t action_filter = 1, action_fixture = 2;
namespace var {
// Variables hold ids and numbers only; the draw function looks the clubs up again from their ids.
// The variable cache is an index into caches, not a pointer.
constexpr int club = 0, opponent = 1, filter = 2, cache = 3, top_row = 4, area = 5, reserve = 6;
}

// What one human manager's screen found last: the day, the pair, the side and the filters it was found for.
struct PAST_MEETINGS_CACHE {
    // These five fields are the key of the kept result. A fresh entry has club -1 and filter 0,
    // which match no open screen, so its first use rebuilds it.
    DATE built;
    std::int32_t club = -1, opponent = -1, reserve = 0, filter = 0;
    std::vector<COMP_FIXTURE_LINE> matches;
    std::array<MEETINGS_SUMMARY_ROW, 2> summary{};
};
// One entry per human manager slot, outliving the screen, so reopening the same page on the same
// day can reuse what was found.
std::array<PAST_MEETINGS_CACHE, 16> caches;

// The cache of the manager at the screen: his slot among the 16 human managers, the first one without him.
int cache_index()
{
    const HUMAN_MANAGER_SERVICES& humans = service<HUMAN_MANAGER_SERVICES>();
    const STAFF* manager = humans.current_human_manager();
    // No current manager, or a slot outside 0 to 15, falls back to entry 0. Sharing an entry costs
    // extra rebuilds but does not show the wrong matches, since the draw function compares the
    // whole key.
    const int slot = manager ? humans.get_manager_slot(*manager) : 0;
    return slot >= 0 && slot < static_cast<int>(caches.size()) ? slot : 0;
}

// Builds a temporary fixture with just the two teams and the stadium, the rest zero, so the
// general venue function can judge a result line. The answer is from the club's side: 1 home, 2
// away, anything else is shown as neutral.
int venue_of(const CLUB& club, const COMP_FIXTURE_LINE& line)
{
    FIXTURE fixture{};
    fixture.home_id = line.home;
    fixture.away_id = line.away;
    fixture.stadium_id = line.stadium;
    return get_fixture_venue(&club, fixture);
}

// Without a friendly object no match counts as a friendly, so the Ignore Friendlies filter then
// drops nothing.
bool is_friendly_match(std::int32_t comp_id)
{
    const FRIENDLY* friendly = get_friendly();
    return friendly && friendly->is_friendly(comp_id);
}

// The competition of the fixture has a page to open at the fixture's day.
bool has_comp_page(const COMP_FIXTURE_LINE& line)
{
    COMP_VIEW_FACTS facts;
    // Unknown competitions and reserve competitions have no page, so their rows get no links.
    if (!comps().get_comp_facts(line.comp_id, facts) || facts.reserve) return false;
    const FRIENDLY* friendly = get_friendly();
    return !friendly || (!friendly->is_friendly_comp(line.comp_id) && friendly->is_date_allowed(line.comp_id, line.date));
}

// Refills the entry in three steps: it stores the key, collects the matches that pass the filters,
// then counts them for both sides. The summary is drawn from the same list as the table, so the
// two cover the same matches.
void rebuild(PAST_MEETINGS_CACHE& cache, const CLUB& club, const CLUB& opponent, int reserve, std::int32_t filter)
{
    const DATE today = game_state().today;
    cache.matches.clear();
    cache.built = today;
    cache.club = club.id;
    cache.opponent = opponent.id;
    cache.reserve = reserve;
    cache.filter = filter;
    const DATE first = meetings_period_start(filter, today, game_state().game_start_date);
    // The range ends tomorrow so that today's matches fall inside it; those not yet played are
    // dropped just below. The last argument is true for the first team and false for the reserve
    // side.
    for (const COMP_FIXTURE_LINE& line : comps().get_club_fixtures(club.id, first, today.add_days(1), reserve == 0)) {
        // Negative goals mark a match without a result.
        if (line.home_goals < 0) continue;
        // The fixtures are already the club's own, so finding the opponent on either side is
        // enough to make it a meeting of the two.
        if (line.home != opponent.id && line.away != opponent.id) continue;
        if (!meetings_venue_passes(filter, venue_of(club, line))) continue;
        if ((filter & meetings_filter::ignore_friendlies) && is_friendly_match(line.comp_id)) continue;
        cache.matches.push_back(line);
    }
    // Starts both rows at zero with the club first, the order that the stable sort below keeps
    // when the sides are level.
    cache.summary = {MEETINGS_SUMMARY_ROW{club.id}, MEETINGS_SUMMARY_ROW{opponent.id}};
    for (const COMP_FIXTURE_LINE& line : cache.matches) {
        const int home_goals = line.home_goals, away_goals = line.away_goals;
        // Each match is counted once for each side, with the goals swapped. A 2-1 home win gives
        // the home row 3 points and goals 2 for, 1 against; the away row gets a loss and goals 1
        // for, 2 against.
        for (MEETINGS_SUMMARY_ROW& row : cache.summary) {
            const bool home = row.team == line.home;
            const int own = home ? home_goals : away_goals, other = home ? away_goals : home_goals;
            ++row.played;
            row.goals_for += own;
            row.goals_against += other;
            if (own > other) ++row.won, row.points += 3;
            else if (own == other) ++row.drawn, row.points += 1;
            else ++row.lost;
        }
    }
    // Points, then goal difference, then goals scored; equal sides keep the club first.
    std::stable_sort(cache.summary.begin(), cache.summary.end(), [](const MEETINGS_SUMMARY_ROW& a, const MEETINGS_SUMMARY_ROW& b) {
        // If the club wins 3-0 and loses 1-2, both sides have 3 points, and goal difference
        // decides: +2 for the club and -2 for the opponent.
        if (a.points != b.points) return a.points > b.points;
        const int da = a.goals_for - a.goals_against, db = b.goals_for - b.goals_against;
        if (da != db) return da > db;
        return a.goals_for > b.goals_for;
    });
}

// Builds one pop-up menu from parallel arrays: entry i of flags, labels and arguments belong
// together. A null label makes a separator, and its flag is not read. The arguments array may be
// null when no label needs a name filled in.
void add_filter_menu(std::int16_t button, const std::int32_t* flags, const char* const* labels, int count, std::int32_t filter,
                     const char* const* arguments)
{
    char text[200];
    const std::int16_t menu = sm().add_popup_menu(button);
    for (int i = 0; i < count; ++i) {
        if (!labels[i]) {  // a separator line
            OBJECT_REQUEST line;
            line.type = 1;
            line.fill_colour = static_cast<std::int16_t>(colour_green);
            line.text = "";
            line.area = menu;
            sm().add_object(line);
            continue;
        }
        if (arguments && arguments[i]) format_message(text, labels[i], GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, arguments[i]);
        else format_message(text, labels[i], "");
        // Tests the flag against the filter in force, so the menu shows the state at the time of
        // drawing and relies on the rebuild that follows each choice.
        const bool ticked = (filter & flags[i]) != 0;
        // Friendlies are a single switch, so the item sends the opposite of the present state: 512
        // when friendlies are being ignored, 1024 when they are not. The period and ground items
        // send their own flag, and the one already chosen has action 0, so clicking it changes no
        // filter.
        if (flags[i] == meetings_filter::ignore_friendlies)
            sm().add_checked_menu_item(menu, text, action_filter, ticked ? meetings_filter::with_friendlies : meetings_filter::ignore_friendlies);
        else if (ticked) sm().add_checked_menu_item(menu, text, 0, flags[i]);
        else add_link_text(menu, text, action_filter, flags[i]);
    }
}

// Chooses the wording and its name together, through the two reference parameters. A side without
// a known stadium is named by its club instead. The name still belongs to the database record, so
// it is meant for immediate use.
void ground_label(const CLUB& side, const char*& format, const char*& argument)
{
    const STADIUM* stadium = database_tables().stadiums.get(side.stadium);
    if (stadium) {
        format = " At {}<%s - stadium>{}";
        argument = stadium->name;
    } else {
        format = " At {}<%s - club>{}";
        argument = side.short_name;
    }
}

}  // namespace

DATE meetings_period_start(std::int32_t filter, const DATE& today, const DATE& game_start)
{
    int years = 0;
    // The flags are tried from the shortest period up and the first one found wins, so the result
    // is defined even if several were set.
    if (filter & meetings_filter::last_3_years) years = 3;
    else if (filter & meetings_filter::last_5_years) years = 5;
    else if (filter & meetings_filter::last_10_years) years = 10;
    else if (filter & meetings_filter::last_25_years) years = 25;
    // Covers All Time as well as a filter with no period flag. The other periods are not limited
    // to the game's start, so their first day can lie before it.
    if (years == 0) return game_start;
    const std::int8_t month = today.get_month();
    std::int16_t day = today.get_day_of_month();
    const int year = today.year - years;
    // Months count from 0, so 1 is February. From 29 February 2024, three years back is 2021, not
    // a leap year, and the day becomes 28.
    if (month == 1 && day == 29 && !is_leap_year(year)) day = 28;
    return DATE::DATE_from_dmy(day, month, static_cast<std::uint16_t>(year));
}

// Clears the group the choice belongs to, then sets the choice, so each group keeps one flag. From
// the initial 545 (1 + 32 + 512), choosing 4 gives 548 and choosing 1024 gives 1057. A choice
// outside the groups leaves the filter unchanged.
std::int32_t apply_meetings_filter(std::int32_t filter, std::int32_t choice)
{
    if (choice & meetings_filter::periods) return (filter & ~meetings_filter::periods) | choice;
    if (choice & meetings_filter::grounds) return (filter & ~meetings_filter::grounds) | choice;
    // Compared for equality, unlike the groups above, so a value with both friendly flags set is
    // ignored.
    if (choice == meetings_filter::with_friendlies || choice == meetings_filter::ignore_friendlies)
        return (filter & ~(meetings_filter::with_friendlies | meetings_filter::ignore_friendlies)) | choice;
    return filter;
}

bool meetings_venue_passes(std::int32_t filter, int venue)
{
    // With none of the three particular grounds set, any venue passes, whether or not the Anywhere
    // flag is present.
    if (!(filter & (meetings_filter::club_ground | meetings_filter::opponent_ground | meetings_filter::neutral))) return true;
    if (filter & meetings_filter::club_ground) return venue == 1;
    if (filter & meetings_filter::opponent_ground) return venue == 2;
    return venue == 3;
}

void clear_past_meetings_caches()
{
    // A default entry has club -1, so the next draw finds a key that does not match and searches
    // again.
    for (PAST_MEETINGS_CACHE& cache : caches) cache = PAST_MEETINGS_CACHE{};
}

int open_past_meetings_screen(CLUB* club, CLUB* opponent, int reserve)
{
    if (!club || !opponent) {
        REPORT_ERROR();
        return 0;
    }
    // The variables are set after the screen has opened; when that fails, nothing is changed.
    if (!sm().open_screen(draw_past_meetings_screen, past_meetings_screen_event, 0, nullptr)) return 0;
    sm().set_var(var::club, club->id);
    sm().set_var(var::opponent, opponent->id);
    sm().set_var(var::filter, meetings_filter::initial);
    // The entry is chosen once, at opening, and the draw and event functions both use this index,
    // so they work on the same kept matches.
    sm().set_var(var::cache, cache_index());
    sm().set_var(var::top_row, 0);
    sm().set_var(var::area, 0);
    sm().set_var(var::reserve, reserve);
    return 1;
}

void draw_past_meetings_screen()
{
    const DATABASE_TABLES& db = database_tables();
    const CLUB* club = db.clubs.get(sm().get_var(var::club));
    const CLUB* opponent = db.clubs.get(sm().get_var(var::opponent));
    // The ids are looked up on each draw, and a club no longer found leaves the page empty with an
    // error report.
    if (!club || !opponent) {
        REPORT_ERROR();
        return;
    }
    const int reserve = sm().get_var(var::reserve);
    const std::int32_t filter = sm().get_var(var::filter);
    service<BACKGROUND_SERVICES>().set_club_background(club, 0, 0);
    char text[300];
    get_club_name(club, reserve, text, sizeof text, 3, 1);
    std::uint16_t fill = colour_navy, ink = colour_white;
    get_club_kit_colours(club, 1, &fill, &ink);
    sm().add_title(static_cast<std::int16_t>(fill), static_cast<std::int16_t>(ink), text);
    format_message(text, "Past Meetings With {}<%s - opposition club>{}", opponent->short_name_attribute, 100, opponent->short_name);
    sm().add_subtitle(text);
    service<PAGE_FRAME_CALLS>().add_menubar();

    format_message(text, "View");
    const std::int16_t view = sm().add_button(110, 145, 235, 165, box_opaque_raised, static_cast<std::int16_t>(colour_navy), text_centred, 1,
                                              static_cast<std::int16_t>(colour_white), text, 0, 0);
    // Runs parallel to period_labels below; a new period needs an entry in both, a larger count in
    // the call, and a branch in meetings_period_start.
    static const std::int32_t period_flags[5] = {meetings_filter::all_time, meetings_filter::last_3_years, meetings_filter::last_5_years,
                                                 meetings_filter::last_10_years, meetings_filter::last_25_years};
    static const char* const period_labels[5] = {" All Time", " Last 3 Years", " Last 5 Years", " Last 10 Years", " Last 25 Years"};
    add_filter_menu(view, period_flags, period_labels, 5, filter, nullptr);
    format_message(text, "Filter");
    const std::int16_t ground = sm().add_button(655, 145, 780, 165, box_opaque_raised, static_cast<std::int16_t>(colour_navy), text_centred, 1,
                                                static_cast<std::int16_t>(colour_white), text, 0, 0);
    // The 0 in fifth place pairs with the null label that draws the separator.
    static const std::int32_t ground_flags[6] = {meetings_filter::anywhere, meetings_filter::club_ground, meetings_filter::opponent_ground,
                                                 meetings_filter::neutral, 0, meetings_filter::ignore_friendlies};
    // Entries 1 and 2 are filled by ground_label below and must be set before the menu is built,
    // since a null label would turn them into separators.
    const char* ground_labels[6] = {" Anywhere", nullptr, nullptr, " On Neutral Ground", nullptr, " Ignore Friendlies"};
    const char* arguments[6] = {};
    ground_label(*club, ground_labels[1], arguments[1]);
    ground_label(*opponent, ground_labels[2], arguments[2]);
    add_filter_menu(ground, ground_flags, ground_labels, 6, filter, arguments);

    // The limits keep the index inside the 16 entries whatever the variable holds.
    PAST_MEETINGS_CACHE& cache = caches[static_cast<std::size_t>(std::clamp(sm().get_var(var::cache), 0, 15))];
    // Any difference in the key forces a new search. Otherwise the kept matches are drawn as they
    // are, for example after returning from another page on the same day.
    if (!(cache.built == game_state().today) || cache.club != club->id || cache.opponent != opponent->id || cache.reserve != reserve ||
        cache.filter != filter)
        rebuild(cache, *club, *opponent, reserve, filter);

    // The summary of the two sides.
    const int summary_bottom = 186 + 3 * text_height(3);
    static const std::uint8_t summary_widths[11] = {4, 2, 16, 0, 4, 4, 4, 4, 4, 4, 4};
    // The table ends three text lines below 186: one for the headings and two for the sides. With
    // a text height of 18 that is 240.
    const std::int16_t table = add_table_area(170, summary_bottom, 11, summary_widths, 3);
    static const char* const headings[7] = {"Pld", "Won<%s - COMMENT - games won>", "Drn", "Lst<%s - COMMENT - games lost>", "For", "Ag", "Pts"};
    // The figures fill columns 4 to 10 and must stay in the order of the figures array below,
    // since headings and values are matched by position alone.
    for (int c = 0; c < 7; ++c) cell(table, 4 + c, 0, format_message(text, headings[c], ""), colour_white, 0, 0, 3, 12);
    for (int r = 0; r < 2; ++r) {
        const MEETINGS_SUMMARY_ROW& row = cache.summary[static_cast<std::size_t>(r)];
        // The position comes from the sorted order of the summary, so row 0 is the side with the
        // better record.
        cell(table, 0, r + 1, get_ordinal_text(static_cast<std::uint32_t>(r + 1), 0), colour_light_grey, 0, 0, 3, 1);
        team_cell(table, 2, r + 1, row.team, reserve == 0);
        const int figures[7] = {row.played, row.won, row.drawn, row.lost, row.goals_for, row.goals_against, row.points};
        for (int c = 0; c < 7; ++c) {
            std::snprintf(text, sizeof text, "%d", figures[c]);
            cell(table, 4 + c, r + 1, text, colour_yellow, 0, 0, 3, 12);
        }
    }

    // The matches.
    static const std::uint8_t widths[7] = {3, 7, 2, 7, 1, 10, 3};
    // Starts 5 below the summary and ends at 535, so its height is 530 less the summary's end:
    // with 240 it runs from 245 to 535, which is 290.
    const std::int16_t area = add_table_area(summary_bottom + 5, 535, 7, widths, visible_rows(530 - summary_bottom, 2));
    int r = 0;
    // The index i becomes the parameter of the date cell, and the event function uses it to find
    // the match again, so rows and cache.matches must keep the same order.
    for (std::size_t i = 0; i < cache.matches.size(); ++i, ++r) {
        const COMP_FIXTURE_LINE& line = cache.matches[i];
        // Asked once per row and used for both the date and the competition name, so the two are
        // links together or not at all.
        const bool page = has_comp_page(line);
        line.date.format_short_numeric(text, sizeof text, 255);
        cell(area, 0, r, text, colour_light_grey, page ? action_fixture : 0, static_cast<std::int32_t>(i), 2, 1);
        team_cell(area, 1, r, line.home, line.home_side != 0, "  %s");
        // A negative home_extra means no extra score was kept, and the ordinary goals are shown.
        const bool extra = line.home_extra >= 0;
        format_message(text, "<%d - home score>:<%d - away score>", extra ? line.home_extra : line.home_goals,
                       extra ? line.away_extra : line.away_goals);
        // The score is a link just when statistics were kept, with their slot as its parameter.
        cell(area, 2, r, text, colour_white, line.stats_kept ? link_match_stats : 0, line.stats_slot, 2, 12);
        team_cell(area, 3, r, line.away, line.away_side != 0, "  %s");
        static const char* const venues[3] = {"H<%s - COMMENT - home>", "A<%s - COMMENT - away>", "N<%s - COMMENT - neutral>"};
        const int venue = venue_of(*club, line);
        // Venue 1 gives H and 2 gives A; every other value gives N.
        cell(area, 4, r, format_message(text, venues[venue == 1 ? 0 : venue == 2 ? 1 : 2], ""), colour_light_cyan, 0, 0, 2, 12);
        std::snprintf(text, sizeof text, "  %s", line.name);
        cell(area, 5, r, text, colour_orange, page ? link_competition : 0, line.comp_id, 2, 1);
    }
    // Restores the position saved by the last event. The new area number is then stored for the
    // next event to read.
    sm().set_area_top_row(area, sm().get_var(var::top_row));
    sm().set_var(var::area, area);
    add_back_next_buttons(!sm().at_first_screen(0), !sm().at_last_screen());
}

std::int32_t past_meetings_screen_event(std::int16_t object)
{
    // The scroll position is saved before any rebuild, as the draw function reads it back. With
    // object -1 nothing was clicked and it stays as it was.
    if (object != -1) sm().set_var(var::top_row, sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(var::area))));
    const std::int32_t action = sm().get_object_action(object);
    const std::int32_t parameter = sm().get_object_param(object);
    PAST_MEETINGS_CACHE& cache = caches[static_cast<std::size_t>(std::clamp(sm().get_var(var::cache), 0, 15))];
    if (object != -1 && action == action_filter) {
        sm().set_var(var::filter, apply_meetings_filter(sm().get_var(var::filter), parameter));
        // A filter always keeps a flag in each group and so is never 0; storing 0 in the key
        // therefore makes the next draw search again.
        cache.filter = 0;
        return event_result::rebuild;
    }
    if (object != -1 && action == action_fixture) {
        // The parameter is a row index from the last draw, checked against the present list before
        // use.
        if (parameter < 0 || parameter >= static_cast<std::int32_t>(cache.matches.size())) return 0;
        const COMP_FIXTURE_LINE& line = cache.matches[static_cast<std::size_t>(parameter)];
        open_comp_screen_at_date(line.comp_id, line.date.day, line.date.year, 1);
        return event_result::new_screen;
    }
    // Competition and score links, the menu bar and the Back and Next buttons are left to the page
    // frame.
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}
