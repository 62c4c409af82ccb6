/*
 * Draws and runs two list screens: a ranking of managers by a chosen statistic, and a list of
 * manager posts that are vacant or insecure. Opening a screen picks a starting nation and sets its
 * screen variables; drawing builds and sorts the list if the variables hold none, then lays out
 * the rows of one page. Clicks change those variables and ask for a rebuild, or are passed on to
 * the page frame. The list is a heap vector owned through a screen variable, so a change of nation
 * or statistic, or the screen's cleanup, must free it. Within a draw the area comes first, the
 * rows next and the scrolling last, because that last step clears the first-draw flag the area
 * step reads.
 */
#include "code/manager/screens/manager_screens.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "base/date.h"
#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/award/records/staff_records.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/backgrounds.h"
#include "code/services/finance.h"
#include "code/services/manager_decisions.h"
#include "code/services/managers.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"

namespace {

// Action codes for cells that lead to another page, each paired with the record's id as the
// parameter. The event handlers below have no case for them, so such clicks fall through to
// frame_event.
constexpr std::int32_t link_competition = 2000, link_club = 2005, link_person = 2007;
constexpr int list_font = 3;
// Up to this many entries go into one scrolling area without page controls: 100 entries are
// unpaged, 101 are split into pages.
constexpr int unpaged_limit = 100;

// The variables the two screens share (Manager Stats adds the statistic).
namespace var {
// The list slot holds an owning pointer and is read with get_var_pointer; the others hold plain
// numbers. The top_row and list_area slots carry the scroll position from one draw to the next,
// and first_draw is 1 until a list has been laid out once.
inline constexpr int nation = 0, list = 1, count = 2, page = 3, pages = 4, top_row = 5, list_area = 6, first_draw = 7,
                     statistic = 8;
}
// Human managers are picked out in yellow. A null person is allowed and gets white.
std::int16_t name_ink(const STAFF* person)
{
    return ink(person && is_human_manager_slot(person->id) ? colour_yellow : colour_white);
}
DATABASE_TABLES& db() { return database_tables(); }
STAFF* screen_manager_person() { return sm().player().manager; }

// A player/manager counts as a manager wherever the screens test a club or national job.
bool is_manager_job(int job) { return job == job_manager || job == job_player_manager; }

// A nation played in full (selection flag value 2).
bool played_in_full(std::int32_t nation_id)
{
    // This is a mask test, so other flag bits may be set as well. The nation chooser is less
    // strict and takes a nation with any flag set.
    const NATION* nation = db().nations.get(nation_id);
    return nation && (nation->selection_flags & 2) != 0;
}

// National sides are stored as CLUB records too, so this serves both kinds of id. An id with no
// record gives -1, the same value that the screens use for no single nation.
std::int32_t nation_of_side(std::int32_t side_id)
{
    const CLUB* side = db().clubs.get(side_id);
    return side ? side->nation : -1;
}

// The result is at least 1 even when the font reports no height, because callers divide by it. A
// line height of 14, for instance, gives 349 / 14 = 24 rows.
int rows_per_page()
{
    const int line = text_height(list_font);
    return line > 0 ? std::max(1, 349 / line) : 1;
}

// The nation chooser: a button at 110,145-235,165 whose drop-down starts with the given first row (nation -1)
// and lists the key nations taking part in the game by short name, split into two captioned pages above 16.
void add_nation_chooser(const char* button_words, const char* first_row, std::int32_t action, std::int32_t chosen)
{
    char text[96];
    format_message(text, button_words);
    const std::int16_t button = sm().add_button(110, 145, 235, 165, box_opaque_raised, ink(colour_navy), text_centred, 1,
                                                ink(colour_white), text, 0, 0);
    const std::uint8_t* sorted = sort_key_nations(1);
    // The nations are collected before any menu is made, since add_drop_down has to be told its
    // number of rows at creation.
    std::vector<const NATION*> nations;
    for (int k = 0; k < key_nation_total; ++k) {
        // Entries below first_nation_entry in the sorted key list are not offered as nations.
        if (sorted[k] < first_nation_entry) continue;
        const NATION* nation = get_key_nation(sorted[k]).nation;
        if (nation && nation->selection_flags != 0) nations.push_back(nation);
    }
    const NATION_PAGES pages(0, sorted, 1);
    const int page_count = pages.page_count();
    int page_rows[2] = {0, 0};
    for (const NATION* nation : nations) ++page_rows[page_count == 2 ? pages.page_of(nation) : 0];
    // Row 0 is taken by the first_row choice. With two pages the main menu needs 3 rows, that one
    // and two captions; with one page of 5 nations it needs 6.
    const std::int16_t menu = add_drop_down(button, 1 + (page_count == 2 ? 2 : page_rows[0]));
    format_message(text, first_row);
    chooser_row(menu, 0, text, action, -1, chosen == -1);
    // With a single page both slots point to the main menu and rows are counted from 1, after the
    // first_row choice. With two pages each slot is replaced by its own submenu and its count
    // restarts at 0.
    std::int16_t page_menu[2] = {menu, menu};
    int next_row[2] = {1, 1};
    if (page_count == 2) {
        for (int page = 0; page < 2; ++page) {
            char caption[64];
            pages.get_caption(caption, sizeof caption, page);
            const std::int16_t opener =
                sm().add_cell_button(menu, 0, 1 + page, 0, ink(colour_navy), 0, 1, ink(colour_white), caption, 0, 0);
            page_menu[page] = add_drop_down(opener, page_rows[page], area_flag::open_right | area_flag::open_downward);
            next_row[page] = 0;
        }
    }
    for (const NATION* nation : nations) {
        const int page = page_count == 2 ? pages.page_of(nation) : 0;
        // The extra zeroed byte ends the string even when the name fills the whole field, since
        // memcpy copies the field's bytes without adding a terminator.
        char name[sizeof nation->short_name + 1] = {};
        std::memcpy(name, nation->short_name, sizeof nation->short_name);
        // The nation's id travels as the click parameter, and the event handler stores it directly
        // as the new nation. The first row sends -1 in the same way.
        chooser_row(page_menu[page], next_row[page]++, name, action, nation->id, std::int32_t{nation->id} == chosen);
    }
}

// The list area at 110,170-780,535 with its page controls: the rows of the current page (all of them up to
// 100 entries), the first draw turned to the page of `first_marked` and scrolled so that its row sits in the
// middle, later draws at the kept top row. Answers the area, the first entry shown and how many.
struct LIST_VIEW {
    std::int16_t area = -1;
    int first = 0;
    int shown = 0;
};
// The first_marked argument is an index into the whole list, or -1 if nothing is marked. The
// returned view is needed both to fill the rows and by settle_list_area afterwards.
LIST_VIEW add_list_area(int count, int first_marked, const std::uint8_t* weights, int columns, std::int32_t back_ten,
                        std::int32_t back_one, std::int32_t forward_one, std::int32_t forward_ten, bool ten_page_steps)
{
    const int rows = rows_per_page();
    int page = 1, pages = 1;
    // Read here while the flag still stands; settle_list_area clears it at the end of the same
    // draw.
    const bool first_draw = sm().get_var(var::first_draw) != 0;
    if (count > unpaged_limit) {
        // Rounds up so that a part-filled last page counts. With 24 rows a page, 101 entries give
        // (101 + 23) / 24 = 5 pages.
        pages = (count + rows - 1) / rows;
        // On the first draw, marked index 50 with 24 rows gives 50 / 24 + 1 = page 3. With nothing
        // marked, -1 is raised to 0 and page 1 is shown. The clamp keeps a stored page inside the
        // present page count.
        page = first_draw ? std::max(first_marked, 0) / rows + 1 : static_cast<int>(sm().get_var(var::page));
        page = std::clamp(page, 1, pages);
        // The ten-page steps are offered only if the caller wants them and there are more than 10
        // pages; otherwise their actions are passed as 0.
        const bool long_steps = ten_page_steps && pages > 10;
        add_page_controls(780, 145, page, pages, long_steps ? back_ten : 0, back_one, forward_one, long_steps ? forward_ten : 0);
    }
    // Stored for unpaged lists too, as page 1 of 1, so that step_page has valid limits to work
    // with.
    sm().set_var(var::page, page);
    sm().set_var(var::pages, pages);
    LIST_VIEW view;
    // Pages count from 1 but list indexes from 0. With 24 rows, page 5 of 101 entries starts at
    // index 96 and shows min(24, 5) = 5 rows.
    view.first = count > unpaged_limit ? (page - 1) * rows : 0;
    view.shown = count > unpaged_limit ? std::min(rows, count - view.first) : count;
    AREA_REQUEST area;
    area.x1 = 110, area.y1 = 170, area.x2 = 780, area.y2 = 535;
    area.columns = static_cast<std::uint8_t>(columns);
    area.column_weights = weights;
    // The row count is capped at 255 because the request field is a single byte and a larger
    // number would wrap.
    area.rows = static_cast<std::uint8_t>(std::min(rows, 255));
    view.area = sm().add_area(area);
    return view;
}

// After the rows: the first draw scrolls the marked row to the middle, later draws keep the kept top row.
void settle_list_area(const LIST_VIEW& view, int first_marked)
{
    const int rows = rows_per_page();
    if (sm().get_var(var::first_draw)) {
        // Turns the list index into a row on the shown page by taking off the page's first index.
        // Index 50 on a page that starts at 48 is row 2.
        const int marked_row = first_marked - view.first;
        // Half a page is taken off to centre the row: with 24 rows, marked row 40 puts row 28 at
        // the top. Rows near the start, and the -1 of an unmarked list, would give a negative
        // value and are held at 0.
        sm().set_var(var::top_row, std::max(0, marked_row - rows / 2));
        sm().set_var(var::first_draw, 0);
    }
    if (view.area != -1) sm().set_area_top_row(view.area, sm().get_var(var::top_row));
    // Kept so that the next click can ask this area how far it has been scrolled.
    sm().set_var(var::list_area, view.area);
}

// Fills the same rectangle the list area would have taken, so the page keeps its shape when there
// is nothing to list.
void empty_text(const char* words)
{
    char text[128];
    format_message(text, words);
    sm().add_text(110, 170, 780, 535, box_opaque_raised, ink(colour_navy), text_format::word_wrap | text_format::top, 3,
                  ink(colour_white), text);
}

// Saves the scroll position before a click is acted on, because a rebuild adds a new area that has
// to be set back to it. Without a list the kept value is left alone.
void keep_top_row()
{
    const auto area = static_cast<std::int16_t>(sm().get_var(var::list_area));
    if (sm().get_var_pointer(var::list)) sm().set_var(var::top_row, sm().get_area_top_row(area));
}

// Gives action 0 and parameter 0 for a negative object, so the event handlers can switch on the
// result without testing for a click on nothing.
std::int32_t clicked_action(std::int16_t object, std::int32_t& parameter)
{
    parameter = object >= 0 ? sm().get_object_param(object) : 0;
    return object >= 0 ? sm().get_object_action(object) : 0;
}

// Steps past either end stop there: from page 3 of 12 a step of +10 gives 12, and one of -10 gives
// 1. The list itself is kept, so turning a page costs no new search or sort.
int step_page(int delta)
{
    const int pages = std::max(1, static_cast<int>(sm().get_var(var::pages)));
    const int page = std::clamp(static_cast<int>(sm().get_var(var::page)) + delta, 1, pages);
    sm().set_var(var::page, page);
    return event_result::rebuild;
}

// An opened list screen's variables: the nation, no list yet, page 1 of 1, scrolled to the first marked row.
void start_list_variables(std::int32_t nation)
{
    // Callers pass -1 when no single nation applies: Manager Stats then lists all nations and Job
    // Information the national sides.
    sm().set_var(var::nation, nation);
    sm().set_var(var::list, 0);
    sm().set_var(var::count, 0);
    sm().set_var(var::page, 1);
    sm().set_var(var::pages, 1);
    sm().set_var(var::top_row, 0);
    sm().set_var(var::list_area, 0);
    // Makes the first draw choose the page and scroll row from the marked entry and not from the
    // values just set.
    sm().set_var(var::first_draw, 1);
}

// --- Manager Stats ---------------------------------------------------------------------------------------

using CAREER_LIST = std::vector<MANAGER_CAREER>;

CAREER_LIST* careers() { return static_cast<CAREER_LIST*>(sm().get_var_pointer(var::list)); }

// The pointer must be deleted before its slot is cleared, as the slot is the sole record of it. A
// cleared slot makes careers() null, which tells the next draw to build a new list. Calling this
// with no list does no harm, since deleting null does nothing.
void free_careers()
{
    delete careers();
    sm().set_var(var::list, 0);
    sm().set_var(var::count, 0);
}

// A career holds the person's id, not a pointer, so the record is looked up at each use and
// callers must be ready for null.
STAFF* career_person(const MANAGER_CAREER& career)
{
    const std::int32_t person = career.person;
    return db().staff.get(person);
}

const NON_PLAYER* non_player_of(const STAFF* person)
{
    return person ? db().non_players.get(person->non_player) : nullptr;
}

int career_matches(const MANAGER_CAREER& career)
{
    const std::int16_t games = career.games;
    return games;
}

// A span without a club gives -1, which value_text shows as a dash; 0 is a real length, for a job
// that starts and ends on one day.
int span_days(const JOB_SPAN& span)
{
    const std::int32_t club = span.club;
    if (club == -1) return -1;
    const RECORD_DATE start = span.start, end = span.end;
    return static_cast<int>(DATE(end).days_since(DATE(start)));
}

// Counts from the joining date to the current game date, with -1 for a person without a club.
int days_at_club(const STAFF& person)
{
    const std::int32_t club = person.club;
    if (club == -1) return -1;
    const RECORD_DATE joined = person.club_joined;
    return static_cast<int>(game_state().today.days_since(DATE(joined)));
}

// For all nations this is the whole year's total. For one nation it adds the club points and the
// national side points, each only if its own nation matches: 40 club points in the nation and 15
// from a side elsewhere give 40, and both in the nation give 55.
std::int32_t nation_points(const MANAGER_CAREER& career, std::int32_t nation)
{
    const std::int32_t total = career.points_this_year;
    if (nation == -1) return total;
    const std::int32_t club_nation = career.club_nation, side_nation = career.national_side_nation;
    const std::int32_t club_points = career.club_nation_points, side_points = career.national_side_points;
    return (club_nation == nation ? club_points : 0) + (side_nation == nation ? side_points : 0);
}

// The world reputation applies to all nations and the current one as soon as a nation is chosen. A
// person with no non-player record counts as 0.
int reputation_of(const STAFF& person, std::int32_t nation)
{
    const NON_PLAYER* record = non_player_of(&person);
    if (!record) return 0;
    const std::int16_t world = record->world_reputation, current = record->current_reputation;
    return nation == -1 ? world : current;
}

// The match record's sort value: the winning rate times the matches up to 100; -1 with no matches.
std::int64_t match_record_value(const MANAGER_CAREER& career)
{
    const std::int16_t played = career.games, won = career.wins;
    if (played <= 0) return -1;
    // Scaling by matches keeps a short good run from beating a long record: 3 wins in 4 give 75 *
    // 4 = 300, while 30 in 60 give 50 * 60 = 3000. The rate is a whole percentage, rounded down,
    // and beyond 100 matches only the rate counts.
    return static_cast<std::int64_t>(won * 100 / played) * std::min<int>(played, 100);
}

// The figure a statistic sorts by, larger first (statistic 6 is turned round by its caller).
std::int64_t sort_value(const MANAGER_CAREER& c, int statistic, std::int32_t nation)
{
    const STAFF* person = career_person(c);
    switch (statistic) {
    case 1: return person ? reputation_words(*person, reputation_of(*person, nation), career_matches(c)).sort_value : 0;
    case 2: return nation_points(c, nation);
    case 3: return person ? std::max(0, days_at_club(*person)) : 0;
    case 4: {
        const std::uint8_t club_jobs = c.club_jobs, national_jobs = c.national_jobs;
        return club_jobs + national_jobs;
    }
    case 5: {
        const JOB_SPAN span = c.longest_job;
        return std::max(0, span_days(span));
    }
    case 6: {
        const JOB_SPAN span = c.shortest_job;
        return std::max(0, span_days(span));
    }
    case 7: return std::int16_t{c.cups_won};
    case 8: return std::int16_t{c.leagues_won};
    case 9: return std::int16_t{c.awards_won};
    case 10: return match_record_value(c);
    case 11: return std::int16_t{c.players_bought};
    case 12: return std::int16_t{c.players_sold};
    case 13: {
        const CAREER_TRANSFER fee = c.highest_fee_paid;
        return std::int32_t{fee.fee};
    }
    case 14: {
        const CAREER_TRANSFER fee = c.highest_fee_received;
        return std::int32_t{fee.fee};
    }
    case 15: return std::int64_t{c.fees_paid};
    case 16: return std::int64_t{c.fees_received};
    default: return 0;
    }
}

void money_text(char* text, int length, std::int64_t amount)
{
    if (amount == 0) {
        std::snprintf(text, static_cast<std::size_t>(length), "-");
        return;
    }
    const FINANCE_SERVICES& money = service<FINANCE_SERVICES>();
    money.format_money(text, length, money.get_display_amount(amount, 5), 5);
}

// The table is indexed from 0 and statistics from 1, hence the subtraction; the clamp keeps a
// number outside the range from reading past the table.
const char* statistic_label(int statistic)
{
    static const char* const labels[manager_stats_count] = {
        " World Reputation",           " Manager Points",
        " Period at Current Club",     " Number of Manager Jobs",
        " Longest Period at a Club",   " Shortest Period at a Club",
        " Number of Cups Won",         " Number of Leagues Won",
        " Number of Awards Won",       " Overall Match Record",
        " Number of Players Bought",   " Number of Players Sold",
        " Highest Transfer Fee Paid",  " Highest Transfer Fee Received",
        " Total Transfer Fees Paid",   " Total Transfer Fees Received"};
    return labels[std::clamp(statistic, 1, manager_stats_count) - 1];
}

void format_statistic_label(char* text, int length, int statistic, std::int32_t nation)
{
    const NATION* record = db().nations.get(nation);
    // Only the reputation label changes with the nation, because reputation_of then switches to
    // another figure. An id without a record, such as -1, falls back to the world label.
    if (statistic == 1 && record)
        {
        const int grammar = record->short_name_attribute;
        format_message(text, static_cast<std::size_t>(length), " Reputation in {}<%s - nation>{}", grammar, grammar,
                       record->short_name);
    }
    else
        format_message(text, static_cast<std::size_t>(length), statistic_label(statistic));
}

// The value column of a career for the statistic.
void value_text(char* text, int length, const MANAGER_CAREER& c, const STAFF& person, int statistic, std::int32_t nation)
{
    const auto plain = [&](std::int64_t value) { std::snprintf(text, static_cast<std::size_t>(length), "%lld", static_cast<long long>(value)); };
    const auto days = [&](int value) {
        // Unlike the sort, the display keeps a missing club (-1) apart from a real span of 0 days.
        if (value < 0) std::snprintf(text, static_cast<std::size_t>(length), "-");
        else format_message(text, static_cast<std::size_t>(length), "<%ld - days> days", static_cast<long>(value));
    };
    switch (statistic) {
    case 1: format_message(text, static_cast<std::size_t>(length), reputation_words(person, reputation_of(person, nation), career_matches(c)).label, ""); return;
    case 3: days(days_at_club(person)); return;
    case 5: {
        const JOB_SPAN span = c.longest_job;
        days(span_days(span));
        return;
    }
    case 6: {
        const JOB_SPAN span = c.shortest_job;
        days(span_days(span));
        return;
    }
    case 10: {
        const std::int16_t played = c.games, won = c.wins;
        if (played == 0) std::snprintf(text, static_cast<std::size_t>(length), "-");
        else format_message(text, static_cast<std::size_t>(length), "P<%d - played>/W<%d - won>", int{played}, int{won});
        return;
    }
    case 13: case 14: case 15: case 16: money_text(text, length, sort_value(c, statistic, nation)); return;
    default: plain(sort_value(c, statistic, nation)); return;
    }
}

// The club column: the job's club for the longest and shortest periods, else his club and national side.
void club_cell(std::int16_t area, int row, const MANAGER_CAREER& c, const STAFF& person, int statistic)
{
    char text[200];
    char club_name[96] = "", side_name[96] = "";
    // For these two statistics the figure belongs to one job, which may not be the present one, so
    // that job's club is named. If its id has no record, the present posts below are shown.
    if (statistic == 5 || statistic == 6) {
        const JOB_SPAN span = statistic == 5 ? JOB_SPAN{c.longest_job} : JOB_SPAN{c.shortest_job};
        const std::int32_t club_id = span.club;
        if (const CLUB* club = db().clubs.get(club_id)) {
            get_club_name(club, 0, club_name, sizeof club_name, 1, 0);
            sm().add_cell_button(area, 2, row, 0, 0, 1, list_font, ink(colour_white), club_name, link_club, club->id);
            return;
        }
    }
    // The job is tested before the club is looked up, so somebody employed there in another role
    // is not shown as its manager.
    const CLUB* club = is_manager_job(person.club_job) ? db().clubs.get(person.club) : nullptr;
    const CLUB* side = is_manager_job(person.national_job) ? db().clubs.get(person.national_side) : nullptr;
    if (club) get_club_name(club, 0, club_name, sizeof club_name, 1, 0);
    if (side) get_club_name(side, 0, side_name, sizeof side_name, 1, 0);
    if (club && side) {
        std::snprintf(text, sizeof text, "%s/%s", club_name, side_name);
        sm().add_cell_button(area, 2, row, 0, 0, 1, list_font, ink(colour_white), text, link_club, club->id);
    } else if (club || side) {
        const CLUB* only = club ? club : side;
        sm().add_cell_button(area, 2, row, 0, 0, 1, list_font, ink(colour_white), club ? club_name : side_name, link_club, only->id);
    } else {
        format_message(text, "No Club/Nation");
        sm().add_cell_text(area, 2, row, 0, 0, 1, list_font, ink(colour_white), text);
    }
}

void add_statistic_chooser(int chosen)
{
    const std::int16_t button =
        sm().add_button(105, 85, 120, 105, box_opaque_raised, ink(colour_navy), text_centred, 1, ink(colour_white), "", 0, 0);
    // The three extra rows are the blank ones before statistics 3, 7 and 11. Statistics 1 and 2
    // take rows 0 and 1, row 2 stays empty and statistic 3 takes row 3.
    const std::int16_t menu = add_drop_down(button, manager_stats_count + 3);
    const std::int32_t nation = sm().get_var(var::nation);
    int row = 0;
    for (int statistic = 1; statistic <= manager_stats_count; ++statistic) {
        if (statistic == 3 || statistic == 7 || statistic == 11) ++row;  // a blank row between the groups
        char text[96];
        format_statistic_label(text, sizeof text, statistic, nation);
        chooser_row(menu, row++, text, manager_stats_action::statistic, statistic, statistic == chosen);
    }
}

// Every club or national manager (or player/manager) with a career, for the nation when one is chosen.
bool build_careers(std::int32_t nation, CAREER_LIST& list)
{
    STAFF_RECORDS* records = get_staff_records();
    if (!records) return true;
    for (STAFF& person : db().staff) {
        if (!db().non_players.get(person.non_player)) continue;
        if (!is_manager_job(person.club_job) && !is_manager_job(person.national_job)) continue;
        const MANAGER_CAREER* career = records->get_manager_career(&person, 1);
        if (!career) continue;
        const std::int32_t club_nation = career->club_nation, side_nation = career->national_side_nation;
        // Either the club or the national side is enough to place a manager in the chosen nation.
        if (nation != -1 && club_nation != nation && side_nation != nation) continue;
        try {
            // Grows the list 50 entries at a time. The careers are stored as copies, so the list
            // does not depend on the record staying where it was.
            if (list.size() == list.capacity()) list.reserve(list.size() + 50);
            list.push_back(*career);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Pairs the wording with the value to sort by. The thresholds are tested from the highest down, so
// the first match is the right band and a new band must be put in its place in that order.
REPUTATION_WORDS reputation_words(const STAFF& person, int reputation, int career_games)
{
    const bool human = is_human_manager_slot(person.id);
    const std::int16_t age = person.age;
    // Tested first so that it overrides the lower bands. A human with reputation 3000 is Unknown
    // after 49 games and Poor after 50; for others the limit is an age of 35. The sort value of -1
    // puts Unknown below every real reputation of 0 or more.
    if (reputation < 3750 && ((human && career_games < 50) || (!human && age < 35)))
        return {"Unknown<%s - COMMENT - staff reputation>", -1};
    if (reputation >= 9500) return {"World Class<%s - COMMENT - staff reputation>", reputation};
    if (reputation >= 8500) return {"Superb<%s - COMMENT - staff reputation>", reputation};
    if (reputation >= 7500) return {"Very Good<%s - COMMENT - staff reputation>", reputation};
    if (reputation >= 6500) return {"Good<%s - COMMENT - staff reputation>", reputation};
    if (reputation >= 5250) return {"Fair<%s - COMMENT - staff reputation>", reputation};
    if (reputation >= 3750) return {"Average<%s - COMMENT - staff reputation>", reputation};
    if (reputation >= 1250) return {"Poor<%s - COMMENT - staff reputation>", reputation};
    return {"Very Poor<%s - COMMENT - staff reputation>", reputation};
}

// Returns a negative number when a belongs above b. Careers whose person or non-player record
// cannot be found go to the end and tie with each other, which keeps the order consistent, as
// std::sort requires.
int compare_manager_stats(const MANAGER_CAREER& a, const MANAGER_CAREER& b, int statistic, std::int32_t nation)
{
    const STAFF* person_a = career_person(a);
    const STAFF* person_b = career_person(b);
    const bool has_a = non_player_of(person_a) != nullptr, has_b = non_player_of(person_b) != nullptr;
    if (!has_a || !has_b) return has_a == has_b ? 0 : (has_a ? -1 : 1);
    const std::int64_t value_a = sort_value(a, statistic, nation), value_b = sort_value(b, statistic, nation);
    if (value_a != value_b) {
        // Statistic 6 is the shortest period, so there the smaller figure comes first; all the
        // others rank the larger figure first.
        const bool a_first = statistic == 6 ? value_a < value_b : value_a > value_b;
        return a_first ? -1 : 1;
    }
    // Equal figures are settled by name, so that ties are listed alphabetically.
    char name_a[128], name_b[128];
    get_staff_name(person_a, name_a, sizeof name_a, 3);
    get_staff_name(person_b, name_b, sizeof name_b, 3);
    return compare_localised_text(name_a, name_b, 0);
}

int open_manager_stats_screen()
{
    const STAFF* manager = screen_manager_person();
    if (!sm().open_screen(draw_manager_stats_screen, manager_stats_screen_event, 0, manager_stats_screen_cleanup)) return 0;
    std::int32_t nation = -1;
    if (manager) {
        // The starting nation is that of the manager's club, else of his national side, else his
        // own nationality if that nation is played in full. Without a manager, or when none of
        // these applies, it stays -1 for all nations.
        if (const std::int32_t club = manager->club; db().clubs.get(club)) nation = nation_of_side(club);
        else if (const std::int32_t side = manager->national_side; db().clubs.get(side)) nation = nation_of_side(side);
        else if (const std::int32_t own = manager->nation; played_in_full(own)) nation = own;
    }
    start_list_variables(nation);
    sm().set_var(var::statistic, 1);
    return 1;
}

void draw_manager_stats_screen()
{
    service<BACKGROUND_SERVICES>().set_default_background();
    char text[200];
    format_message(text, "Manager Stats");
    sm().add_title(ink(colour_navy), ink(colour_white), text);
    service<PAGE_FRAME_CALLS>().add_menubar();
    const std::int32_t nation = sm().get_var(var::nation);
    // The stored number is clamped before use, so the chooser, the heading, the sort and the value
    // column all work with the same valid statistic.
    const int statistic = std::clamp(static_cast<int>(sm().get_var(var::statistic)), 1, manager_stats_count);
    add_statistic_chooser(statistic);
    format_statistic_label(text, sizeof text, statistic, nation);
    sm().add_text(100, 80, 790, 125, 0, 0, text_centred, 6, ink(colour_white), text);
    add_nation_chooser("Nation", " All Nations", manager_stats_action::nation, nation);

    // Searching and sorting happen only when no list is held, so scrolling and page turns reuse
    // the old one. The list depends on nation and statistic, so a change of either must free it.
    if (!careers()) {
        auto list = std::make_unique<CAREER_LIST>();
        if (!build_careers(nation, *list)) {
            debug_text("open_manager_stats_screen - the manager list could not grow");
            REPORT_ERROR();
            // Leaving here destroys the part-built list through its unique_ptr. No pointer is
            // stored, so the next draw tries again.
            return;
        }
        std::sort(list->begin(), list->end(), [&](const MANAGER_CAREER& a, const MANAGER_CAREER& b) {
            return compare_manager_stats(a, b, statistic, nation) < 0;
        });
        sm().set_var(var::count, static_cast<std::int32_t>(list->size()));
        // Ownership passes to the screen variable here; from now on free_careers is what deletes
        // the list.
        sm().set_var_pointer(var::list, list.release());
    }
    const CAREER_LIST& list = *careers();
    if (list.empty()) {
        empty_text("There are no manager stats available.");
        return;
    }
    // The first human in sorted order is the entry the first draw turns and scrolls to; -1 means
    // there is none.
    int first_human = -1;
    for (std::size_t i = 0; i < list.size() && first_human < 0; ++i)
        if (const STAFF* person = career_person(list[i]); person && is_human_manager_slot(person->id)) first_human = static_cast<int>(i);

    // Wider place and value columns than 2 : 12 : 10 : 3, so that "171st" and "Unknown" fit in the list font.
    static const std::uint8_t weights[4] = {3, 11, 9, 4};
    const LIST_VIEW view = add_list_area(static_cast<int>(list.size()), first_human, weights, 4, manager_stats_action::back_ten,
                                         manager_stats_action::back_one, manager_stats_action::forward_one,
                                         manager_stats_action::forward_ten, true);
    for (int row = 0; row < view.shown; ++row) {
        const MANAGER_CAREER& career = list[static_cast<std::size_t>(view.first + row)];
        STAFF* person = career_person(career);
        if (!person) continue;
        // The place counts through the whole list, not the page: with 24 rows a page, the top row
        // of page 3 is 48 + 0 + 1 = 49th.
        sm().add_cell_text(view.area, 0, row, 0, 0, 1, list_font, ink(colour_white),
                           get_ordinal_text(static_cast<std::uint32_t>(view.first + row + 1), 255));
        char name[128] = "";
        get_staff_name(person, name, sizeof name, 1);
        std::snprintf(text, sizeof text, "  %s", name);
        sm().add_cell_button(view.area, 1, row, 0, 0, 1, list_font, name_ink(person), text, link_person, person->id);
        club_cell(view.area, row, career, *person, statistic);
        value_text(text, sizeof text, career, *person, statistic, nation);
        sm().add_cell_text(view.area, 3, row, 0, 0, 1, list_font, ink(colour_white), text);
    }
    settle_list_area(view, first_human);
}

std::int32_t manager_stats_screen_event(std::int16_t object)
{
    // The scroll position is saved before the action is looked at, since each outcome may redraw
    // the page.
    if (object >= 0) keep_top_row();
    std::int32_t parameter = 0;
    const std::int32_t action = clicked_action(object, parameter);
    switch (action) {
    case manager_stats_action::nation:
    case manager_stats_action::statistic:
        sm().set_var(action == manager_stats_action::nation ? var::nation : var::statistic, parameter);
        // The held list was filtered and sorted for the old choice. Page numbers go back to 1 of 1
        // with it, and the first-draw flag makes the new list open at its first human manager.
        free_careers();
        sm().set_var(var::page, 1);
        sm().set_var(var::pages, 1);
        sm().set_var(var::first_draw, 1);
        return event_result::rebuild;
    case manager_stats_action::back_ten: return step_page(-10);
    case manager_stats_action::back_one: return step_page(-1);
    case manager_stats_action::forward_one: return step_page(1);
    case manager_stats_action::forward_ten: return step_page(10);
    default: return service<PAGE_FRAME_CALLS>().frame_event(object);
    }
}

void manager_stats_screen_cleanup() { free_careers(); }

// --- Job Information -------------------------------------------------------------------------------------

namespace {

using JOB_LIST = std::vector<JOB_ENTRY>;

JOB_LIST* jobs() { return static_cast<JOB_LIST*>(sm().get_var_pointer(var::list)); }

// Frees only the list. The club and manager pointers in its entries point at database records,
// which the list does not own.
void free_jobs()
{
    delete jobs();
    sm().set_var(var::list, 0);
    sm().set_var(var::count, 0);
}

// Whether the side's post is listed in the view (nation -1: the national sides).
bool listed_side(CLUB& side, std::int32_t nation)
{
    // The nation and continent must both exist. A national side is then listed only in the view
    // for -1 and only if it is the senior one, while a club is listed only in its own nation's
    // view. Affiliated B clubs are left out of either view.
    if (!club_is_in_playable_league(&side)) return false;
    const NATION* home = db().nations.get(side.nation);
    if (!home || !db().continents.get(home->continent)) return false;
    if (is_national_team(&side)) {
        if (nation != -1 || !is_senior_national_team(&side)) return false;
    } else if (nation == -1 || std::int32_t{side.nation} != nation) {
        return false;
    }
    return !is_affiliated_b_club(&side);
}

// Collects vacant posts and those where the board's confidence is below 4050. As in build_careers,
// false means that memory ran out, not that nothing was found.
bool build_jobs(std::int32_t nation, JOB_LIST& list)
{
    const MANAGER_DECISION_CALLS& boards = service<MANAGER_DECISION_CALLS>();
    for (CLUB& side : db().clubs) {
        if (!listed_side(side, nation)) continue;
        JOB_ENTRY entry;
        entry.club = &side;
        entry.manager = get_club_manager(&side);
        if (entry.manager) {
            int confidence = 0;
            boards.get_board_confidence(side, confidence);
            // A manager at 4049 is still listed, as Slightly Insecure; at 4050 the job counts as
            // secure and is dropped. Vacant posts never reach this test.
            if (confidence >= 4050) continue;
            entry.confidence = static_cast<std::int16_t>(confidence);
        }
        try {
            if (list.size() == list.capacity()) list.reserve(list.size() + 50);
            list.push_back(entry);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    return true;
}

// Columns are manager, side, nation, division and status. For a national side the third column
// holds the continent and the division is left blank.
void job_row(std::int16_t area, int row, const JOB_ENTRY& entry)
{
    char text[160];
    char name[128] = "";
    if (entry.manager) {
        get_staff_name(entry.manager, name, sizeof name, 4);
        std::snprintf(text, sizeof text, "  %s", name);
        sm().add_cell_button(area, 0, row, 0, 0, 1, list_font, name_ink(entry.manager), text, link_person, entry.manager->id);
    } else {
        format_message(text, "  No Manager");
        sm().add_cell_text(area, 0, row, 0, 0, 1, list_font, ink(colour_white), text);
    }
    const CLUB& club = *entry.club;
    get_club_name(&club, 0, name, sizeof name, 1, 0);
    sm().add_cell_button(area, 1, row, 0, 0, 1, list_font, ink(colour_white), name, link_club, club.id);
    const NATION* nation = db().nations.get(club.nation);
    if (is_national_team(&club)) {
        const CONTINENT* continent = nation ? db().continents.get(nation->continent) : nullptr;
        sm().add_cell_text(area, 2, row, 0, 0, 1, list_font, ink(colour_yellow), continent ? continent->name : "");
    } else if (nation) {
        char short_name[sizeof nation->short_name + 1] = {};
        std::memcpy(short_name, nation->short_name, sizeof nation->short_name);
        // The nation's name links to its national side where it has one; otherwise it is plain
        // text, as there is no id to link to.
        const CLUB* side = get_national_team(nation);
        if (side) sm().add_cell_button(area, 2, row, 0, 0, 1, list_font, ink(colour_yellow), short_name, link_club, side->id);
        else sm().add_cell_text(area, 2, row, 0, 0, 1, list_font, ink(colour_yellow), short_name);
        if (const CLUB_COMP* division = db().comps.get(club.division)) {
            char abbreviation[sizeof division->abbreviation + 1] = {};
            std::memcpy(abbreviation, division->abbreviation, sizeof division->abbreviation);
            sm().add_cell_button(area, 3, row, 0, 0, 1, list_font, ink(colour_white), abbreviation, link_competition, division->id);
        }
    }
    format_message(text, job_status_words(entry), "");
    sm().add_cell_text(area, 4, row, 0, 0, 1, list_font, ink(colour_white), text);
}

}  // namespace

// Lowest confidence first: 2900 against 3600 gives -700, so the shakier job goes above. Equal
// confidence gives 0, with no further rule to separate the two.
int compare_job_entries(const JOB_ENTRY& a, const JOB_ENTRY& b)
{
    return static_cast<std::int16_t>(a.confidence - b.confidence);
}

// A missing manager is tested first, because confidence is only filled in for posts that have one.
// For those, 3000 is Very Insecure, 3001 to 3500 Insecure, and anything above that, up to the 4049
// that build_jobs lets in, Slightly Insecure.
const char* job_status_words(const JOB_ENTRY& entry)
{
    if (!entry.manager) return "Available";
    if (entry.confidence <= 3000) return "Very Insecure";
    if (entry.confidence <= 3500) return "Insecure<%s - COMMENT - job insecure>";
    return "Slightly Insecure";
}

int open_job_information_screen()
{
    const STAFF* manager = screen_manager_person();
    if (!sm().open_screen(draw_job_information_screen, job_information_screen_event, 0, job_information_screen_cleanup)) return 0;
    std::int32_t nation = -1;
    if (manager) {
        // The order differs from the other screen: after the club comes the manager's own nation
        // and only then that of his national side, and both must be played in full. If none fits,
        // -1 opens the view of national sides.
        if (const std::int32_t club = manager->club; db().clubs.get(club)) nation = nation_of_side(club);
        else if (const std::int32_t own = manager->nation; played_in_full(own)) nation = own;
        else if (const std::int32_t side_nation = nation_of_side(manager->national_side); played_in_full(side_nation))
            nation = side_nation;
    }
    start_list_variables(nation);
    return 1;
}

void draw_job_information_screen()
{
    service<BACKGROUND_SERVICES>().set_default_background();
    char text[200];
    format_message(text, "Job Information");
    sm().add_title(ink(colour_navy), ink(colour_white), text);
    service<PAGE_FRAME_CALLS>().add_menubar();
    const std::int32_t nation = sm().get_var(var::nation);
    if (const NATION* record = db().nations.get(nation)) {
        char short_name[sizeof record->short_name + 1] = {};
        std::memcpy(short_name, record->short_name, sizeof record->short_name);
        sm().add_subtitle(short_name);
    } else {
        format_message(text, "International<%s - COMMENT - international job information>", "");
        sm().add_subtitle(text);
    }
    // Formatted again because the branch for a chosen nation leaves other words in the buffer, and
    // the chooser needs this text for its first row in either case.
    format_message(text, "International<%s - COMMENT - international job information>", "");
    add_nation_chooser("View", text, job_information_action::nation, nation);

    if (!jobs()) {
        auto list = std::make_unique<JOB_LIST>();
        if (!build_jobs(nation, *list)) {
            debug_text("open_job_information_screen - the job list could not grow");
            REPORT_ERROR();
            return;
        }
        // A stable sort is used because the comparison has no tie-break: posts with equal
        // confidence stay in the order of the club table.
        std::stable_sort(list->begin(), list->end(), [](const JOB_ENTRY& a, const JOB_ENTRY& b) { return compare_job_entries(a, b) < 0; });
        sm().set_var(var::count, static_cast<std::int32_t>(list->size()));
        sm().set_var_pointer(var::list, list.release());
    }
    const JOB_LIST& list = *jobs();
    if (list.empty()) {
        empty_text("There is no job information available.");
        return;
    }
    const MANAGER_SERVICES& managers = service<MANAGER_SERVICES>();
    // The marked entry is the first post in the sorted list whose club is managed by a human, so
    // the opening view shows the player's own post if it is insecure enough to be listed.
    int first_human = -1;
    for (std::size_t i = 0; i < list.size() && first_human < 0; ++i)
        if (managers.is_human_managed_club(*list[i].club, 0, 1, nullptr, 0)) first_human = static_cast<int>(i);
    static const std::uint8_t weights[5] = {10, 6, 5, 2, 5};
    // This screen turns pages one at a time only, so the ten-page actions are 0 and the long steps
    // are switched off.
    const LIST_VIEW view = add_list_area(static_cast<int>(list.size()), first_human, weights, 5, 0,
                                         job_information_action::back_one, job_information_action::forward_one, 0, false);
    for (int row = 0; row < view.shown; ++row) job_row(view.area, row, list[static_cast<std::size_t>(view.first + row)]);
    settle_list_area(view, first_human);
}

std::int32_t job_information_screen_event(std::int16_t object)
{
    if (object >= 0) keep_top_row();
    std::int32_t parameter = 0;
    switch (clicked_action(object, parameter)) {
    case job_information_action::nation:
        sm().set_var(var::nation, parameter);
        // Which posts are listed depends on the nation, so the list is dropped and the next draw
        // builds it for the new one. The page numbers belonged to the old list and are reset too.
        free_jobs();
        sm().set_var(var::page, 1);
        sm().set_var(var::pages, 1);
        return event_result::rebuild;
    case job_information_action::back_one: return step_page(-1);
    case job_information_action::forward_one: return step_page(1);
    default: return service<PAGE_FRAME_CALLS>().frame_event(object);
    }
}

void job_information_screen_cleanup()
{
    free_jobs();
    sm().set_var(var::page, 1);
}
