/*
 * Draws the result table of the current search and does the sums around it: rows, pages, entry
 * indices, the count line, filter bit indices and the order of attribute names. add_search_table
 * turns the search's view bits into a VIEW, makes the heading and body areas, then asks
 * search_table_entry which list entry each row shows. add_headings and add_row both switch on that
 * VIEW and meet only through column numbers, so a column moved in one must move in the other and
 * in column_weights. The same row count has to reach search_table_pages and add_search_table, or
 * the page number and the rows shown stop agreeing.
 */
#include "code/scouting/screens/search_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/langlib.h"
#include "base/utils.h"
#include "code/comp/national/national_teams.h"
#include "code/database/attributes.h"
#include "code/database/jobs.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/player_description.h"
#include "code/database/records/database_tables.h"
#include "code/news/notes.h"
#include "code/scouting/next_opposition.h"
#include "code/scouting/screens/search_screen_parts.h"
#include "code/scouting/screens/search_screens.h"
#include "code/scouting/search_edit_session.h"
#include "code/scouting/search_filters.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"

using namespace search_screen;

namespace {

DATABASE_TABLES& db() { return database_tables(); }

// Action codes for cells that link to a club or a person. The parameter sent with them is the
// record's id; national sides go through link_club too, as they are looked up in the clubs table.
constexpr std::int32_t link_club = 2005, link_person = 2007;

enum VIEW { general, contract, stats, more_stats, attributes, scout_report, notes, other };

// The first bit that matches wins, so the order of the tests decides when several are set: 0x42
// gives contract, not stats. With none of these bits set the view is general. The attribute group
// bits (0x100 to 0x1000) are left to attribute_group.
VIEW view_of(std::int32_t bits)
{
    if (bits & 0x40) return contract;
    if (bits & 0x2) return stats;
    if (bits & 0x4) return more_stats;
    if (bits & 0x8) return attributes;
    if (bits & 0x2000) return scout_report;
    if (bits & 0x10) return notes;
    if (bits & 0x20) return other;
    return general;
}

// Relative column widths, returned as pointers to static arrays so they outlive the call. The
// notes array has 7 entries and the others 13, which must match the column count add_search_table
// asks for. A weight of 0 marks a column the view leaves unused, which keeps the value column at
// index 12 in every 13-column view.
const std::uint8_t* column_weights(VIEW view)
{
    static const std::uint8_t general_weights[] = {6, 5, 22, 20, 20, 14, 0, 0, 0, 0, 0, 0, 10};
    static const std::uint8_t contract_weights[] = {6, 5, 22, 14, 14, 14, 12, 0, 0, 0, 0, 0, 10};
    static const std::uint8_t grid_weights[] = {6, 5, 22, 6, 6, 6, 6, 6, 6, 6, 6, 6, 10};
    static const std::uint8_t report_weights[] = {6, 5, 22, 6, 6, 6, 6, 30, 0, 0, 0, 0, 10};
    static const std::uint8_t other_weights[] = {6, 5, 22, 8, 6, 6, 6, 10, 12, 6, 0, 0, 10};
    static const std::uint8_t note_weights[] = {2, 2, 10, 0, 6, 0, 16};
    switch (view) {
    case contract: return contract_weights;
    case stats:
    case more_stats:
    case attributes: return grid_weights;
    case scout_report: return report_weights;
    case other: return other_weights;
    case notes: return note_weights;
    default: return general_weights;
    }
}

// Statistic ids for table columns 3 to 11, in display order. The same arrays drive the headings
// and the cells, so a change here moves both together. Id 17, the average rating, closes both
// views.
constexpr std::array<std::uint8_t, 9> stats_columns{1, 2, 5, 12, 13, 14, 15, 16, 17};
constexpr std::array<std::uint8_t, 9> more_stats_columns{3, 4, 10, 11, 8, 9, 6, 7, 17};

const char* stat_name(int id)
{
    static const char* const names[] = {"",   "Apps", "Gls", "Con",    "Pens",   "Asts", "Tgls", "Tcon", "Won",
                                        "Lost", "Yel", "Red", "MoM", "Pass %", "Tck",  "Drb",  "Sh Tar", "Av R"};
    return id >= 1 && id <= 17 ? names[id] : "";
}

// The ids of an attribute group, in the order of their short names.
std::vector<std::uint8_t> attribute_group(const PLAYER_SEARCH& search)
{
    // Bit 0x1000 builds the group from the filters: attributes with a minimum above 1, taken in id
    // order until there are nine, as the table has nine columns for them. A tenth is dropped by
    // its id, before the sort by name. This group may be short or empty, while the fixed ones hold
    // nine ids each. Staff have one fixed group, whatever the player group bits say.
    const bool staff = search.kind() == search_kind_staff;
    const std::int32_t bits = search.view.view_bits;
    std::vector<std::uint8_t> ids;
    if (bits & 0x1000) {
        const int last = staff ? staff_attribute_count : player_attribute_count;
        for (int id = 1; id <= last && ids.size() < 9; ++id)
            if (search.filters.get_attribute_minimum(id, staff ? 1 : 0) > 1) ids.push_back(static_cast<std::uint8_t>(id));
    } else if (staff) {
        ids = {1, 2, 3, 5, 6, 8, 10, 11, 12};
    } else if (bits & 0x100) {
        ids = {2, 4, 6, 9, 10, 16, 24, 29, 31};
    } else if (bits & 0x200) {
        ids = {1, 3, 14, 17, 21, 22, 23, 24, 27};
    } else if (bits & 0x400) {
        ids = {1, 15, 17, 19, 21, 23, 26, 27, 28};
    } else if (bits & 0x800) {
        ids = {7, 8, 11, 13, 20, 22, 25, 12, 18};
    } else {
        ids = {1, 3, 5, 15, 17, 21, 26, 27, 30};
    }
    std::sort(ids.begin(), ids.end(), [staff](std::uint8_t a, std::uint8_t b) {
        return (staff ? compare_staff_attribute_short_names(a, b) : compare_player_attribute_short_names(a, b)) < 0;
    });
    return ids;
}

// The two areas of the table and the body row being filled. Headings go to row 0 of the head area;
// cell and link write to the current row of the body, so row must be set before add_row runs.
struct TABLE {
    std::int16_t head = -1;
    std::int16_t body = -1;
    int row = 0;
    void heading(int column, const char* english, std::int32_t action, std::int32_t parameter, bool left = false) const
    {
        // Headings pass through format_message because some carry a <%s ...> tag, and the extra
        // argument is there to fill it. Left-aligned headings bring their own leading spaces in
        // the text.
        char text[200];
        format_message(text, english, "");
        sm().add_cell_button(head, column, 0, box_opaque_raised, ink(colour_grey), left ? 1 : text_centred, 1,
                             ink(colour_light_grey), text, action, parameter);
    }
    void cell(int column, const char* text, std::uint16_t colour = colour_light_cyan, int font = 2) const
    {
        sm().add_cell_text(body, column, row, 0, 0, 1, static_cast<std::int16_t>(font), ink(colour), text);
    }
    void link(int column, const char* text, std::int32_t link_type, std::int32_t object, std::uint16_t colour = colour_light_cyan,
              int format = 1) const
    {
        sm().add_cell_button(body, column, row, 0, 0, format, 2, ink(colour), text, link_type, object);
    }
};

// Each heading is a button whose parameter says what to sort by: a single order bit for act::sort,
// a statistic id for act::sort_statistic, an attribute id for act::sort_attribute. The order bits
// must stay in step with whatever handles act::sort.
void add_headings(const TABLE& t, VIEW view, const PLAYER_SEARCH& search, const STAFF& viewer,
                  const std::vector<std::uint8_t>& group)
{
    const bool staff = search.kind() == search_kind_staff;
    // The notes view has only 7 columns, so it returns before the column 0 headings and the value
    // column at 12, which that area doesn't have. Reason and Note share one order bit, and so do
    // Inf and Name.
    if (view == notes) {
        t.heading(1, "   Inf", act::sort, 4, true);
        t.heading(2, "   Name", act::sort, 4, true);
        t.heading(4, "Reason", act::sort, 0x20000000);
        t.heading(6, "Note", act::sort, 0x20000000);
        return;
    }
    // Column 0 depends on the search, not the view: matches for a scout watching a club, a
    // recommendation for other scout searches, the squad for a viewer with a national side,
    // otherwise no heading. add_row chooses its column 0 cell by the same tests, so keep the two
    // in step.
    if (search.kind() == search_kind_scout && search.watched_club >= 0)
        t.heading(0, view == general ? "Mat<%s - COMMENT - Number of matches>" : "Mat", act::sort, 0x800000);
    else if (search.kind() == search_kind_scout) t.heading(0, "Rec", act::sort, 1);
    else if (!staff && db().clubs.get(viewer.national_side)) t.heading(0, "Sqd", act::sort, 0x80000);
    t.heading(1, "Inf", act::sort, 2);
    t.heading(2, "   Name", act::sort, 4, true);
    const char* value_heading = staff ? "Rep." : "Value";
    const std::int32_t value_bit = staff ? 0x200 : 0x100;
    switch (view) {
    case general:
        t.heading(3, staff ? "   Club/Nation" : "   Club", act::sort, staff ? 0x10 : 0x8, true);
        t.heading(4, "   Based", act::sort, 0x20, true);
        t.heading(5, staff ? "   Job" : "   Position", act::sort, staff ? 0x80 : 0x40, true);
        t.heading(12, value_heading, act::sort, value_bit);
        break;
    case contract:
        t.heading(3, "   Club", act::sort, 0x8, true);
        t.heading(4, "   Basic Wage", act::sort, 0x100000, true);
        t.heading(5, "   Contract Expiry", act::sort, 0x200000, true);
        t.heading(6, "   Releases", act::sort, 0x400000, true);
        t.heading(12, "Value", act::sort, 0x100);
        break;
    case stats:
    case more_stats: {
        const auto& columns = view == stats ? stats_columns : more_stats_columns;
        for (std::size_t i = 0; i < columns.size(); ++i) t.heading(static_cast<int>(3 + i), stat_name(columns[i]), act::sort_statistic, columns[i]);
        t.heading(12, value_heading, act::sort, value_bit);
        break;
    }
    case attributes:
        // All nine columns get a heading even when the group is shorter. With four attributes
        // chosen, columns 3 to 6 carry names and 7 to 11 a plain "-" that can't be pressed to
        // sort.
        for (int i = 0; i < 9; ++i) {
            if (i < static_cast<int>(group.size())) {
                char name[100] = {};
                if (staff) get_staff_attribute_name(group[static_cast<std::size_t>(i)], name, sizeof name, 1);
                else get_player_attribute_name(group[static_cast<std::size_t>(i)], name, sizeof name, 1);
                sm().add_cell_button(t.head, 3 + i, 0, box_opaque_raised, ink(colour_grey), text_centred, 1, ink(colour_light_grey),
                                     name, act::sort_attribute, group[static_cast<std::size_t>(i)]);
            } else {
                sm().add_cell_text(t.head, 3 + i, 0, box_opaque_raised, ink(colour_grey), text_centred, 1, ink(colour_light_grey), "-");
            }
        }
        t.heading(12, value_heading, act::sort, value_bit);
        break;
    case scout_report:
        t.heading(3, "Gls", act::sort, 0x1000000);
        t.heading(4, "Asts", act::sort, 0x2000000);
        t.heading(5, "Con<%s - COMMENT - player goals conceded>", act::sort, 0x4000000);
        t.heading(6, "Av R", act::sort, 0x8000000);
        t.heading(7, "  Last Match", act::sort, 0x10000000, true);
        t.heading(12, "Value", act::sort, 0x100);
        break;
    default:  // other
        t.heading(3, "Nat.", act::sort, 0x1000);
        t.heading(4, "Age", act::sort, 0x2000);
        t.heading(5, "Caps", act::sort, 0x4000);
        t.heading(6, "I.Gls<%s - COMMENT International Goals>", act::sort, 0x8000);
        t.heading(7, "Form", act::sort, 0x10000);
        t.heading(8, "Morale", act::sort, 0x20000);
        t.heading(9, "Cond.", act::sort, 0x40000);
        t.heading(12, value_heading, act::sort, value_bit);
        break;
    }
}

// The club a person is shown under. A club job comes first; staff without one fall back to their
// national side, unless their national job is 11, which add_row also treats as no job. Players get
// no such fallback. The result may be null.
const CLUB* club_shown(const STAFF& person, bool staff)
{
    if (const CLUB* club = db().clubs.get(person.club)) return club;
    if (staff && person.national_job != 11) return db().clubs.get(person.national_side);
    return nullptr;
}

void value_cell(const TABLE& t, const SEARCH_RESULT& entry, const STAFF& person, bool staff)
{
    char text[300];
    if (staff) {
        // Staff reputation is the low 16 bits of the estimate, read as a signed number. The bands
        // are tested from the top down, and age matters only below 3750: 3000 at age 34 reads
        // Unproven, at 35 it reads Poor, and 400 at 35 reads Very Poor.
        const int r = static_cast<std::int16_t>(entry.current_estimate & 0xFFFF);
        const char* grade = r >= 9500   ? "Superb<%s - COMMENT - staff reputation>"
                            : r >= 8000 ? "Very Good<%s - COMMENT - staff reputation>"
                            : r >= 6000 ? "Good<%s - COMMENT - staff reputation>"
                            : r >= 3750 ? "Ok<%s - COMMENT - staff reputation>"
                            : person.age < 35 ? "Unproven<%s - COMMENT - staff reputation>"
                            : r >= 500  ? "Poor<%s - COMMENT - staff reputation>"
                                        : "Very Poor<%s - COMMENT - staff reputation>";
        // A price needs both a club and a value other than zero, so a player at a club with value
        // 0 also reads "Free". Passing false keeps national sides out of this test.
        format_message(text, grade, "");
    } else if (club_shown(person, false) && person.value != 0) {
        service<FINANCE_SERVICES>().format_money(text, sizeof text, person.value, 5);
    } else {
        format_message(text, "Free");
    }
    sm().add_cell_text(t.body, 12, t.row, 0x10, ink(colour_dark_purple), text_centred, 1, ink(colour_light_grey), text);
}

void add_row(const TABLE& t, VIEW view, SEARCH_EDIT_SESSION& session, const SEARCH_RESULT& entry, const STAFF& viewer,
             const std::vector<std::uint8_t>& group)
{
    const STAFF* found = db().staff.get(entry.name.staff_id);
    // An id that no longer finds a person leaves the row blank. The entry still takes its place on
    // the page, so the rows below don't move up.
    if (!found) return;
    const STAFF& person = *found;
    const PLAYER_SEARCH& search = session.current();
    const bool staff = search.kind() == search_kind_staff;
    char text[600];
    // Column 0.
    if (view != notes) {
        // The options' high word picks the grade shown as stars: 0x1000000 the current one,
        // 0x2000000 the future one, neither the better of the two. With current 3 and future 5, no
        // bit gives five stars and the first bit gives three. A grade outside 1 to 5 leaves the
        // cell empty, which also keeps the precision within the five-star string.
        if (search.kind() == search_kind_scout && search.watched_club < 0) {
            const std::uint32_t high = static_cast<std::uint32_t>(search.filters.options >> 32);
            const int grade = high & 0x1000000   ? entry.current_grade
                              : high & 0x2000000 ? entry.future_grade
                                                 : std::max(entry.current_grade, entry.future_grade);
            if (grade >= 1 && grade <= 5) {
                std::snprintf(text, sizeof text, "%.*s", grade, "*****");
                sm().add_cell_text(t.body, 0, t.row, 0x10, ink(colour_navy), text_centred, 1, ink(colour_yellow), text);
            }
        } else if (search.kind() == search_kind_scout) {
            const SCOUT_MANAGER* scouts = get_scout_manager();
            if (const std::uint8_t* report = scouts ? scouts->get_opposition_report(&person) : nullptr) {
                // The last byte of a report entry counts the matches it holds; the scout report
                // view uses the same byte to find the latest one.
                std::snprintf(text, sizeof text, "%d", report[report_entry_size - 1]);
                sm().add_cell_text(t.body, 0, t.row, 0x10, ink(colour_navy), text_centred, 1, ink(colour_light_grey), text);
            }
        } else if (!staff && db().clubs.get(viewer.national_side) && db().clubs.get(person.national_side)) {
            const int status = NATIONAL_TEAMS::get_international_status(person);
            format_message(text, status == 0   ? "A<%s - COMMENT A = Nation main squad>"
                                 : status == 1 ? "B<%s - COMMENT B = Nation 'B' squad>"
                                               : "U21<%s - COMMENT U21 = Nation Under 21 squad>",
                           "");
            sm().add_cell_button(t.body, 0, t.row, 0x10, ink(colour_navy), text_centred, 1, ink(colour_light_grey), text, link_club,
                                 person.national_side);
        }
    }
    // The name.
    get_staff_name(&person, text, 200, 3);
    // The tests run from strongest to weakest. Yellow marks someone on the working copy's short
    // list, except in the short list search itself; grey, someone at the viewer's club or under
    // contract to it; cyan, someone whose contract is with a club other than his present one. If
    // the viewer's club is 10, a player at club 20 contracted to 10 is grey, and one contracted to
    // 30 is cyan. The short list wins over both.
    std::uint16_t name_colour = colour_light_grey;
    const CLUB* own = db().clubs.get(viewer.club);
    const STAFF_CONTRACT* deal = service<CONTRACT_MANAGER_SERVICES>().get_contract(person);
    if (search.kind() != search_kind_short_list && session.short_list_contains(&person)) name_colour = colour_yellow;
    else if (own && (person.club == own->id || (deal && deal->club == own->id))) name_colour = colour_grey;
    else if (deal && db().clubs.get(person.club) && deal->club != person.club) name_colour = colour_cyan;
    t.link(2, text, link_person, person.id, name_colour);

    const PLAYER* player = db().players.get(person.player);
    switch (view) {
    case general: {
        const CLUB* club = club_shown(person, staff);
        if (club) {
            std::snprintf(text, sizeof text, "  %s", club->short_name);
            t.link(3, text, link_club, club->id);
        } else {
            format_message(text, staff ? "  No Club/Nation" : "  No Club");
            t.cell(3, text);
        }
        // A division is named only when the club plays in the same nation as the viewer's own
        // club. In all other cases the nation is shown: the club's, or the person's own if there
        // is no club. A viewer without a club therefore sees nations throughout.
        const CLUB_COMP* division = club ? db().comps.get(club->division) : nullptr;
        if (division && own && division->nation == own->nation) {
            std::snprintf(text, sizeof text, "  %s", division->short_name);
            t.cell(4, text, colour_yellow);
        } else if (const NATION* nation = db().nations.get(club ? club->nation : person.nation)) {
            std::snprintf(text, sizeof text, "  %s", nation->short_name);
            const CLUB* side = get_national_team(nation);
            if (side) t.link(4, text, link_club, side->id, colour_yellow);
            else t.cell(4, text, colour_yellow);
        }
        if (staff) {
            // A club job hides any national job. National job 11 becomes 0 before the name lookup,
            // matching club_shown, which shows no national side for it.
            int job = db().clubs.get(person.club) ? person.club_job : person.national_job == 11 ? 0 : person.national_job;
            const char* name = get_job_name(job, 1, 1, nullptr);
            std::snprintf(text, sizeof text, "  %s", name ? name : "");
        } else {
            char position[100] = {};
            get_player_position_text(player, position, sizeof position, 1);
            std::snprintf(text, sizeof text, "  %s", position);
        }
        t.cell(5, text, colour_orange);
        break;
    }
    case contract: {
        // This view takes the club directly instead of through club_shown, so staff who only work
        // for a national side read "No Club" here.
        const CLUB* club = db().clubs.get(person.club);
        if (club) {
            std::snprintf(text, sizeof text, "  %s", club->short_name);
            t.link(3, text, link_club, club->id);
        } else {
            format_message(text, "  No Club");
            t.cell(3, text);
        }
        // Without a contract the three contract columns show dashes. The break leaves only the
        // switch, so the value cell is still added.
        if (!deal) {
            for (int c = 4; c <= 6; ++c) t.cell(c, "  -", colour_yellow);
            break;
        }
        char money[200] = {};
        service<FINANCE_SERVICES>().format_money(money, sizeof money, deal->wage, 5);
        std::snprintf(text, sizeof text, "  %s", money);
        t.cell(4, text, colour_yellow);
        char date[40] = {};
        static_cast<DATE>(deal->end_date).format_short_numeric(date, sizeof date, 255);
        std::snprintf(text, sizeof text, "  %s", date);
        t.cell(5, text, colour_yellow);
        bool clause = false;
        for (const std::uint8_t state : deal->release_clauses) clause = clause || state != 0;
        t.cell(6, clause ? "  Yes" : "  -", colour_orange);
        break;
    }
    case stats:
    case more_stats: {
        const auto& columns = view == stats ? stats_columns : more_stats_columns;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // A person without a player record shows zeros. The average rating keeps two decimals,
            // so 7.456 prints as 7.46; the other statistics are rounded to the nearest whole
            // number, so 82.6 prints as 83.
            const double value = player ? service<PLAYER_STATS_SERVICES>().get_stat(*player, stat_scope_senior_club, columns[i], 0.0) : 0.0;
            if (columns[i] == 17) std::snprintf(text, sizeof text, "%.2f", value);
            else std::snprintf(text, sizeof text, "%d", static_cast<int>(std::lround(value)));
            t.cell(static_cast<int>(3 + i), text, columns[i] == 17 ? colour_yellow : colour_light_cyan);
        }
        break;
    }
    case attributes:
        // Staff attributes are printed outright, while a player's number appears only if the
        // viewer knows it, with "-" otherwise. The loop stops at the group's size, so columns
        // headed "-" stay empty below.
        for (std::size_t i = 0; i < group.size(); ++i) {
            if (staff) std::snprintf(text, sizeof text, "%d", get_staff_attribute(&person, group[i]));
            else if (is_attribute_known_to_viewer(&viewer, &person, group[i]))
                std::snprintf(text, sizeof text, "%d", get_player_attribute(&person, group[i]));
            else std::snprintf(text, sizeof text, "-");
            t.cell(static_cast<int>(3 + i), text);
        }
        break;
    case scout_report: {
        const SCOUT_MANAGER* scouts = get_scout_manager();
        const std::uint8_t* report = scouts ? scouts->get_opposition_report(&person) : nullptr;
        if (!report) {
            for (int c = 3; c <= 6; ++c) t.cell(c, "-");
            t.cell(7, "-", colour_yellow);
            break;
        }
        std::snprintf(text, sizeof text, "%d", sum_report_goals(report));
        t.cell(3, text);
        std::snprintf(text, sizeof text, "%d", sum_report_assists(report));
        t.cell(4, text);
        std::snprintf(text, sizeof text, "%d", sum_report_goals_conceded(report));
        t.cell(5, text);
        std::snprintf(text, sizeof text, "%4.2f", get_report_average_rating(report));
        t.cell(6, text);
        const int held = report[report_entry_size - 1];
        const std::uint8_t* line = held > 0 ? get_report_line(report, held - 1) : nullptr;
        if (!line) {
            t.cell(7, "-", colour_yellow);
            break;
        }
        DATE played;
        std::int16_t day = 0, year = 0;
        // A report line is raw bytes: day in bytes 0 and 1, year in 2 and 3, opponent in 4 to 7.
        // memcpy reads them without relying on the pointer being aligned.
        std::memcpy(&day, line, 2);
        std::memcpy(&year, line + 2, 2);
        played.day = day;
        played.year = year;
        char date[40] = {};
        played.format_short_numeric(date, sizeof date, 255);
        std::int32_t opponent = 0;
        std::memcpy(&opponent, line + 4, 4);
        // The sign of the opponent's id is a flag, so it is removed for the lookup and then used
        // to choose the colour: -37 finds club 37 and prints in grey, 37 prints in yellow.
        const CLUB* against = db().clubs.get(opponent < 0 ? -opponent : opponent);
        std::snprintf(text, sizeof text, "  %s - %s", date, against ? against->short_name : "");
        t.cell(7, text, opponent < 0 ? colour_grey : colour_yellow, 1);
        break;
    }
    case notes: {
        const NOTES* book = get_notes();
        // Notes belong to a viewer and a person together, so another manager's note on the same
        // person isn't found. Both cells link to act::note even when they show "-", so a row
        // without a note can still be pressed. Note text longer than the 600-byte buffer is cut
        // for display.
        const STAFF_NOTE* note = book ? book->find_staff_note(&viewer, person.id) : nullptr;
        char reason[1000] = {};
        if (note && note->reason) get_note_reason_text(reason, sizeof reason, note->reason, 1);
        t.link(4, reason[0] ? reason : "-", act::note, person.id);
        std::snprintf(text, sizeof text, "%s", note && note->text[0] ? note->text : "-");
        t.link(6, text, act::note, person.id);
        return;  // the notes' areas have no value column
    }
    default: {  // other
        if (const NATION* nation = db().nations.get(person.nation)) {
            const CLUB* side = get_national_team(nation);
            if (side) t.link(3, nation->abbreviation, link_club, side->id);
            else t.cell(3, nation->abbreviation);
        }
        std::snprintf(text, sizeof text, "%d", int{person.age});
        t.cell(4, text);
        std::snprintf(text, sizeof text, "%d", int{person.international_caps});
        t.cell(5, text);
        std::snprintf(text, sizeof text, "%d", int{person.international_goals});
        t.cell(6, text);
        std::snprintf(text, sizeof text, "%.1f", player ? service<PLAYER_PROFILE_SERVICES>().get_form(*player) : 0.0);
        t.cell(7, text, colour_yellow, 1);
        std::snprintf(text, sizeof text, "%d", player ? int{player->morale} : 0);
        t.cell(8, text, colour_yellow);
        // Injury status 2 replaces the condition figure. Otherwise the condition is divided by 100
        // with the fraction dropped, so 9550 shows as 95%.
        if (service<INJURY_SERVICES>().get_injury_status(person) == 2) format_message(text, "Inj");
        else std::snprintf(text, sizeof text, "%d%%", service<PLAYER_FITNESS_SERVICES>().get_condition(person) / 100);
        t.cell(9, text, colour_orange);
        break;
    }
    }
    value_cell(t, entry, person, staff);
}

// Ids out of range never reach the name lookups: a valid id goes before an invalid one, and two
// invalid ones go by number. For staff, 3 against 13 gives -1, as the last valid id is 12. Equal
// names also fall back to the id, so two different ids never compare equal and the sort in
// attribute_group has one fixed result.
int compare_attribute_names(std::uint8_t a, std::uint8_t b, bool staff, int short_name)
{
    const int last = staff ? staff_attribute_count : player_attribute_count;
    const bool va = a >= 1 && a <= last, vb = b >= 1 && b <= last;
    if (!va || !vb) return va == vb ? (a < b ? -1 : a > b ? 1 : 0) : va ? -1 : 1;
    char na[100] = {}, nb[100] = {};
    if (staff) {
        get_staff_attribute_name(a, na, sizeof na, short_name);
        get_staff_attribute_name(b, nb, sizeof nb, short_name);
    } else {
        get_player_attribute_name(a, na, sizeof na, short_name);
        get_player_attribute_name(b, nb, sizeof nb, short_name);
    }
    const int order = compare_localised_text(na, nb, 1);
    return order != 0 ? order : (a < b ? -1 : a > b ? 1 : 0);
}

}  // namespace

// The last argument picks the short names (1), the form used in the table headings, or the full
// names (0). attribute_group relies on the short form so its columns read in alphabetical order.
int compare_player_attribute_short_names(std::uint8_t a, std::uint8_t b) { return compare_attribute_names(a, b, false, 1); }
int compare_staff_attribute_short_names(std::uint8_t a, std::uint8_t b) { return compare_attribute_names(a, b, true, 1); }
int compare_player_attribute_names(std::uint8_t a, std::uint8_t b) { return compare_attribute_names(a, b, false, 0); }
int compare_staff_attribute_names(std::uint8_t a, std::uint8_t b) { return compare_attribute_names(a, b, true, 0); }

std::uint64_t get_filter_options(const SEARCH_FILTERS& filters) { return filters.options; }

int get_filter_bit_index(std::uint32_t low, std::uint32_t high)
{
    // This mask has three bits set (31, 32 and 33), so it must be caught before the one-bit test
    // below, which would turn it into 255.
    if (low == 0x80000000u && high == 3) return 64;
    const std::uint64_t mask = (std::uint64_t{high} << 32) | low;
    // mask & (mask - 1) removes the lowest set bit, so anything left over means more than one bit
    // was set. Low 0 with high 4 passes and gives index 34; low 3 fails and gives 255. Refusing
    // zero here also guarantees that the search for the bit ends.
    if (mask == 0 || (mask & (mask - 1)) != 0) return 255;
    int index = 0;
    while (!((mask >> index) & 1)) ++index;
    return index;
}

std::uint64_t get_filter_bit_mask(int index)
{
    // Index 64 has no bit of its own in a 64-bit word and stands for the three-bit mask. The range
    // check matters because a shift by 64 or more is undefined, and it makes the 255 of
    // get_filter_bit_index come back as 0.
    if (index == 64) return (std::uint64_t{3} << 32) | 0x80000000u;
    return index >= 0 && index < 64 ? std::uint64_t{1} << index : 0;
}

void search_count_line(int kind, int listed, int total, char* text, std::size_t size)
{
    const bool staff = kind == search_kind_staff;
    // The filtered part appears only when fewer are listed than were found: 1 of 5 players reads
    // "1 player found (4 filtered out)". None, one and several each have their own sentence, and
    // any kind other than the staff search is worded for players.
    if (listed < total) {
        if (listed == 0)
            format_message(text, size, staff ? "No staff found (<%d - number> filtered out)" : "No players found (<%d - number> filtered out)",
                           total);
        else if (listed == 1)
            format_message(text, size, staff ? "1 staff found (<%d - number> filtered out)" : "1 player found (<%d - number> filtered out)",
                           total - 1);
        else
            format_message(text, size,
                           staff ? "<%d - number1> staff found (<%d - number2> filtered out)"
                                 : "<%d - number1> players found (<%d - number2> filtered out)",
                           listed, total - listed);
        return;
    }
    if (listed == 0) format_message(text, size, staff ? "No staff found" : "No players found");
    else if (listed == 1) format_message(text, size, staff ? "1 staff found" : "1 player found");
    else format_message(text, size, staff ? "<%d - number> staff found" : "<%d - number> players found", listed);
}

int search_table_rows(int top, int bottom, int font_height)
{
    // At least 2 rows are given, the heading and one person, however small the area. A font height
    // below 1 counts as 1 to avoid dividing by zero. From top 100 to bottom 700 with height 20
    // this gives 479 / 20 = 23 rows.
    return std::max(2, (bottom - top - 121) / std::max(1, font_height));
}

int search_table_pages(int listed, int rows)
{
    // One row goes to the heading, so 23 rows hold 22 people a page. The division rounds up: 44
    // people need 2 pages, 45 need 3. An empty list still has one page.
    const int per_page = std::max(1, rows - 1);
    return std::max(1, (listed + per_page - 1) / per_page);
}

int search_table_entry(int listed, int rows, int page, int row, int reverse)
{
    const int per_page = std::max(1, rows - 1);
    // Pages count from 1, rows from 0 below the heading. With 45 listed and 23 rows, page 3 row 0
    // is entry 44 and row 1 gives -1. Reversing mirrors the whole list, not the page, so that same
    // row then shows entry 0 and page 1 starts with the last entry.
    if (row < 0 || row >= per_page || page < 1) return -1;
    const int n = (page - 1) * per_page + row;
    if (n >= listed) return -1;
    return reverse ? listed - 1 - n : n;
}

void add_search_table(SEARCH_EDIT_SESSION& session, const std::vector<SEARCH_RESULT>& list, const STAFF& viewer, int top,
                      int bottom, int rows, bool delete_mode)
{
    const PLAYER_SEARCH& search = session.current();
    const VIEW view = view_of(search.view.view_bits);
    const std::vector<std::uint8_t> group = view == attributes ? attribute_group(search) : std::vector<std::uint8_t>{};
    // Height of the heading line, rounded to the nearest pixel. rows must be above 0, which
    // search_table_rows ensures. With top 100, bottom 700 and 23 rows it is 25: the heading spans
    // 108 to 132 and the body begins at 133, with no gap or overlap.
    const int height = static_cast<int>(static_cast<double>(bottom - top - 16) / rows + 0.5);
    const int columns = view == notes ? 7 : 13;
    AREA_REQUEST head;
    head.x1 = 110, head.y1 = static_cast<std::int16_t>(top + 8), head.x2 = 780, head.y2 = static_cast<std::int16_t>(top + height + 7);
    head.columns = static_cast<std::uint8_t>(columns);
    head.column_weights = column_weights(view);
    head.flags = area_flag::no_margins;
    TABLE t;
    t.head = sm().add_area(head);
    AREA_REQUEST body = head;
    body.y1 = static_cast<std::int16_t>(top + height + 8);
    body.y2 = static_cast<std::int16_t>(bottom - 8);
    // The area's row count is a single byte, so the value is clamped before the cast to keep it
    // from wrapping round.
    body.rows = static_cast<std::uint8_t>(std::clamp(rows - 1, 1, 255));
    t.body = sm().add_area(body);
    // In delete mode a third area with one column lies over the body, with the same rectangle and
    // rows. Its blank buttons span the whole row and send the person's staff id with act::pick.
    // The weights are cleared because those copied from the body describe its columns, not this
    // single one.
    AREA_REQUEST picks = body;
    picks.columns = 1;
    picks.column_weights = nullptr;
    const std::int16_t pick_area = delete_mode ? sm().add_area(picks) : std::int16_t{-1};
    add_headings(t, view, search, viewer, group);
    const int listed = static_cast<int>(list.size());
    for (int row = 0; row < rows - 1; ++row) {
        const int index = search_table_entry(listed, rows, search.view.result_page, row, search.view.reverse_order);
        // Entry numbers grow with the row, so the first -1 means no later row has an entry either.
        // An empty list, or a page past the end, leaves just the headings.
        if (index < 0) break;
        t.row = row;
        const SEARCH_RESULT& entry = list[static_cast<std::size_t>(index)];
        add_row(t, view, session, entry, viewer, group);
        if (delete_mode) sm().add_cell_button(pick_area, 0, row, 0, 0, 0, 1, 0, "", act::pick, entry.name.staff_id);
    }
}
