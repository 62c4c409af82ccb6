// The Profile, Injuries & Bans, Contract and Transfer panels of the profile screen.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp_records.h"
#include "code/database/attributes.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/nationality.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "base/comp_text.h"
#include "code/database/records/database_tables.h"
#include "code/people/injury.h"
#include "code/people/player_stats.h"
#include "code/people/screens/future_rows.h"
#include "code/people/screens/profile_rules.h"
#include "code/people/screens/profile_screen.h"
#include "code/people/screens/profile_screen_parts.h"
#include "code/services/contract_lookups.h"
#include "code/services/contracts.h"
#include "code/services/discipline.h"
#include "code/services/finance.h"
#include "code/services/human_managers.h"
#include "code/services/manager_tenure.h"
#include "code/services/matchday.h"
#include "code/services/person_screens.h"
#include "code/services/ruling_bodies.h"
#include "code/services/scouting.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

using namespace profile_parts;

namespace {

constexpr std::int32_t link_club = 2005, link_match = 2003;
constexpr std::int32_t action_transfer_status = 5, action_note = 44, action_change_bid = 14, action_reply_to_offer = 19;

// A label and value table of two columns over the band, as many rows as font-2 lines fit.
struct ROW_TABLE {
    // The area number that the screen manager gave the table; the transfer panel also uses it to
    // scroll the table after filling it.
    std::int16_t area = -1;
    int rows = 0;
    // The row the next add() writes to. Rows are filled strictly downwards, so the order of the
    // calls is the order on the screen.
    int next = 0;

    // The row count is the height of the band divided by the line height, but at least 1 and at
    // least `minimum_rows`. A band of 400 pixels with 16 pixel lines gives 25 rows. The area is
    // asked for at once, so the object is ready for add() when the constructor ends.
    ROW_TABLE(int top, int bottom, std::uint8_t label_weight, std::uint8_t value_weight, int minimum_rows = 0)
    {
        const int h = std::max(1, text_height(2));
        rows = std::max({1, (bottom - top) / h, minimum_rows});
        weights[0] = label_weight, weights[1] = value_weight;
        AREA_REQUEST request;
        request.x1 = 110, request.x2 = 780;
        request.y1 = static_cast<std::int16_t>(top), request.y2 = static_cast<std::int16_t>(bottom);
        request.columns = 2, request.column_weights = weights;
        // The request holds the count in one byte, hence the limit of 250.
        request.rows = static_cast<std::uint8_t>(std::min(rows, 250));
        area = sm().add_area(request);
    }
    // Writes one row: the label in yellow, the value in `colour`, as a button when an action is
    // given. Callers pass an empty label for the second and later values under one heading, and a
    // null label is written as empty.
    void add(const char* label, const std::string& value, std::int32_t action = 0, std::int32_t parameter = 0,
             std::uint32_t colour = colour_white)
    {
        sm().add_cell_text(area, 0, next, 0, 0, text_format::left, 2, ink16(colour_yellow), label ? label : "");
        if (action) sm().add_cell_button(area, 1, next, 0, 0, text_format::left, 2, ink16(colour), value.c_str(), action, parameter);
        else sm().add_cell_text(area, 1, next, 0, 0, text_format::left, 2, ink16(colour), value.c_str());
        ++next;
    }
    // Writes empty rows down to the end of the band. It must be the last call, since rows added
    // later would land below them.
    void fill()
    {
        while (next < rows) add("", "");
    }
    // The area request points at this array, so it is a member and not a local of the constructor.
    // Its initialiser runs before the constructor's body, so the weights set there stay.
    std::uint8_t weights[2] = {};
};

// Runs a text through format_message and returns it as a string. The result is limited by the
// buffer of 600 characters, which also bounds the lists that language_list builds with it.
std::string text_of(const char* format, auto... args)
{
    char text[600];
    format_message(text, format, args...);
    return text;
}

// Fills the whole band with one sentence in place of a table. The line count is the band's height
// in font-3 lines, kept between 1 and 40.
void no_information(int top, int bottom, const char* text)
{
    char body[300];
    format_message(body, text);
    const int h = std::max(1, text_height(3));
    add_text_area(110, static_cast<std::int16_t>(top), 780, static_cast<std::int16_t>(bottom), 0, 0,
                  static_cast<std::uint8_t>(std::clamp((bottom - top) / h, 1, 40)), 3, ink16(colour_white), body);
}

// True for the last human_slot_count places of the staff table and for numbers beyond it. With
// 1000 people and 8 slots that is everyone from number 992 up.
bool excluded_from_records(const STAFF& person)
{
    return person.id >= database_tables().staff.count - database_tables().human_slot_count;
}

// The same flags go to the conversion into the displayed amount and to the formatting, so the two
// steps agree on the form of the figure.
std::string money(std::int64_t amount, int flags = 6)
{
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    char text[100] = "";
    finance.format_money(text, sizeof text, finance.get_display_amount(amount, flags), flags);
    return text;
}

// --- Profile ---------------------------------------------------------------------------------------------

struct PROFILE_ROW {
    char name[100] = "";
    // Up to 127 this is the figure to show. Higher values are codes: attribute_hidden gives a
    // dash, and the row_ constants say what the row holds instead of a number.
    std::uint8_t value = 0;
};
// These codes lie above 127, out of reach of a figure that is shown as a number. That lets one
// list of rows carry both the attributes and the special lines.
constexpr std::uint8_t row_foot = 255, row_form = 254, row_morale = 253, row_condition = 252, row_loan = 251,
                        row_coaching_style = 250;

// Builds a list of 31 attributes and five special rows, then writes it column by column into three
// pairs of label and value. The special rows hold just a code in the list; their texts are looked
// up when the row is drawn.
void draw_playing_view(const STAFF& person, const PLAYER& player, int top, int bottom)
{
    const DATABASE_TABLES& t = database_tables();
    const STAFF* viewer = sm().player().manager;
    const bool fog = game_state().fog_of_war_option != 0;
    std::vector<PROFILE_ROW> rows(31);
    for (int id = 1; id <= 31; ++id) {
        PROFILE_ROW& row = rows[static_cast<std::size_t>(id - 1)];
        get_player_attribute_name(id, row.name, sizeof row.name, 0);
        // With the fog of war option on and a viewer present, the value is the one this viewer
        // sees, which may be hidden. Otherwise it is read straight from the player's record.
        row.value = fog && viewer ? get_player_attribute_as_seen(viewer, &person, id)
                                  : get_player_record_attribute(&person, &player, id);
    }
    // The sort uses the translated names, so the order of the attributes depends on the language.
    // It must run before the special rows are added, which belong at the end in their fixed order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PROFILE_ROW& a, const PROFILE_ROW& b) { return compare_names_localised(a.name, b.name) < 0; });
    for (const auto& [label, code] : {std::pair{"Preferred Foot", row_foot}, std::pair{"Form", row_form},
                                      std::pair{"Morale", row_morale}, std::pair{"Condition", row_condition},
                                      std::pair{"", row_loan}}) {
        PROFILE_ROW row;
        if (label[0]) format_message(row.name, label);
        row.value = code;
        rows.push_back(row);
    }
    // 31 attributes and 5 special rows make 36, exactly three groups of 12, which fills the six
    // columns of the area. One more row would start a fourth group and need two more columns.
    const int per_group = 12;
    const int h = std::max(1, text_height(2));
    // At least 12 rows even in a low band, since each group is 12 rows deep.
    const int table_rows = std::max(per_group, (bottom - top) / h);
    static const std::uint8_t weights[6] = {3, 2, 3, 2, 3, 2};
    AREA_REQUEST request;
    request.x1 = 110, request.x2 = 780;
    request.y1 = static_cast<std::int16_t>(top), request.y2 = static_cast<std::int16_t>(bottom);
    request.columns = 6, request.column_weights = weights;
    request.rows = static_cast<std::uint8_t>(std::min(table_rows, 250));
    const std::int16_t area = sm().add_area(request);
    const INJURY& injury = get_injury();
    char text[300];
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int group = static_cast<int>(k) / per_group, r = static_cast<int>(k) % per_group;
        const PROFILE_ROW& row = rows[k];
        // The last place has no label and value. It names the club that lent the player, or says
        // that he was given a free transfer, and stays empty otherwise.
        if (row.value == row_loan) {
            const STAFF_CONTRACT* loan = service<CONTRACT_LOOKUP_CALLS>().get_loan_contract(person);
            const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(person);
            // The lending club is the one on his main contract, not the one on the loan contract.
            // Both a loan and this club are needed for the line.
            const CLUB* parent = contract ? t.clubs.get(contract->club) : nullptr;
            if (loan && parent) {
                format_message(text, "On loan from {}<%s - Club(e.g.Falkirk)>{}", parent->short_name_attribute, 100,
                               parent->short_name);
                sm().add_cell_button(area, 2 * group, r, 0, 0, text_format::left, 2, ink16(colour_white), text, link_club, parent->id);
            } else if (service<TRANSFER_CONTRACT_CALLS>().is_free_transfer_staff(person)) {
                format_message(text, "Given free transfer");
                sm().add_cell_text(area, 2 * group, r, 0, 0, text_format::left, 2, ink16(colour_white), text);
            }
            continue;
        }
        std::snprintf(text, sizeof text, "  %s", row.name);
        sm().add_cell_text(area, 2 * group, r, 0, 0, text_format::left, 2, ink16(colour_yellow), text);
        std::string value;
        // The number test comes first and takes 0 to 127; the codes are told apart after it.
        if (row.value <= 127) value = std::to_string(row.value);
        else if (row.value == attribute_hidden) value = "  -";
        else if (row.value == row_foot) value = text_of(preferred_foot_text(player.left_foot, player.right_foot), "");
        else if (row.value == row_form) {
            // People numbered beyond the staff table get a dash, and the form text is not asked
            // for.
            if (person.id >= t.staff.count) value = "-";
            else {
                char form[200] = "";
                get_player_stats().get_form_text(&player, form, sizeof form);
                value = std::string("   ") + form;
            }
        } else if (row.value == row_morale) {
            char word[200] = "";
            service<CONTRACT_LOOKUP_CALLS>().get_morale_description(person, word, sizeof word);
            value = word;
        } else if (row.value == row_condition) {
            const INJURY_SERVICES& shown = injury;
            // An injury status of 2 replaces the condition with a word; with any other status the
            // percentage is shown.
            value = shown.shown_injury_status(person) == 2 ? text_of("Injured")
                                                           : text_of("%d%%", shown.shown_condition(person, 1));
        }
        sm().add_cell_text(area, 2 * group + 1, r, 0, 0, text_format::left, 2, ink16(colour_white), value.c_str());
    }
}

// Seven fixed lines, each with a name, a figure and a sentence chosen by that figure. The area
// gets at least 7 rows, so each line has a place even in a low band.
void draw_chairman_table(const STAFF& person, const NON_PLAYER& np, int top, int bottom)
{
    static const std::uint8_t weights[3] = {3, 1, 7};
    const int h = std::max(1, text_height(2));
    AREA_REQUEST request;
    request.x1 = 110, request.x2 = 780;
    request.y1 = static_cast<std::int16_t>(top), request.y2 = static_cast<std::int16_t>(bottom);
    request.columns = 3, request.column_weights = weights;
    request.rows = static_cast<std::uint8_t>(std::clamp((bottom - top) / h, 7, 250));
    const std::int16_t area = sm().add_area(request);
    // The casts read these bytes as 0 to 255, so the comparisons below do not meet a negative
    // figure.
    const int acumen = static_cast<std::uint8_t>(np.hidden_14[0]);
    const int resources = static_cast<std::uint8_t>(np.hidden_18[0]);
    const int man = scale_non_player_attribute(np, np.man_management);
    const int ambition = person.personal_87;
    struct LINE {
        const char* label;
        int value;
        const char* description;
    };
    // The tests run from the highest limit down and the first that holds wins. An acumen of 12
    // fails the test for more than 15 and passes the one for more than 10, so the second sentence
    // is taken. For ambition the top sentence needs 20 and also resources above 15; with resources
    // of 15 an ambition of 20 gets the next one.
    const LINE lines[7] = {
        {"  Business Acumen", acumen,
         acumen > 15   ? "Astute Businessman, will increase club income"
         : acumen > 10 ? "Competent Businessman, will increase club income slightly"
         : acumen > 5  ? "Average Businessman, will generate some extra club income"
                       : "Poor Businessman, is unlikely to generate extra club income"},
        {"  Discipline", np.discipline,
         np.discipline > 15   ? "Harsh disciplinarian, is intolerant of prima donnas"
         : np.discipline > 10 ? "Strict disciplinarian, slightly intolerant of prima donnas"
                              : "Average, no particular views on club disciplinary procedueres"},
        {"  Interference", chairman_interference(np),
         chairman_interference(np) > 15 ? "Very hands on, liable to interfere in transfer decisions"
                                        : "Quite reserved, will only sometimes interfere in transfer decisions"},
        {"  Man Handling", man,
         man > 15  ? "Good Personal skills, very unlikely to upset players"
         : man > 3 ? "Average Personal skills, unlikely to upset players"
                   : "Poor Personal skills, occassionally may upset players"},
        {"  Patience", chairman_patience(np),
         chairman_patience(np) > 15  ? "Very Patient, very unlikely to rashly sack a manager"
         : chairman_patience(np) > 5 ? "Patient, unlikely to rashly sack a manager"
                                     : "Impatient, expects instant results from his staff"},
        {"  Resources", resources,
         resources > 15  ? "Vastly Wealthy, able to invest large amounts of cash"
         : resources > 5 ? "Rich, able to invest cash in the club"
                         : "Wealthy, able to keep club running smoothly"},
        {"  Ambition", ambition,
         ambition == 20 && resources > 15 ? "Incredibly Ambitious, wants the club to be the best in the world"
         : ambition > 14                  ? "Very Ambitious, wants the club to be the best in the country"
         : ambition < 5                   ? "Content, is content with the current situation at the club"
                                          : "Ambitious, would like to see the club succeed at the highest level"},
    };
    char text[300];
    for (int r = 0; r < 7; ++r) {
        format_message(text, lines[r].label);
        sm().add_cell_text(area, 0, r, 0, 0, text_format::left, 2, ink16(colour_yellow), text);
        std::snprintf(text, sizeof text, "%d", lines[r].value);
        sm().add_cell_text(area, 1, r, 0, 0, text_centred, 2, ink16(colour_white), text);
        format_message(text, lines[r].description);
        sm().add_cell_text(area, 2, r, 0, 0, text_format::left, 2, ink16(colour_white), text);
    }
}

// A coach's and manager's leanings, 1-20, in the bytes of his non-player record that the training and the match
// engine read: his coaching style (byte 18, low fitness-based, high technique-based), his attacking and directness
// preferences (bytes 14 and 19) and how much he likes man-marking (byte 26), the offside trap (byte 28) and
// pressing (byte 31).
int coaching_style(const NON_PLAYER& coach) { return coach.hidden_18[0]; }
int attacking_preference(const NON_PLAYER& coach) { return coach.hidden_14[0]; }
int directness_preference(const NON_PLAYER& coach) { return coach.hidden_18[1]; }
int man_marking_preference(const NON_PLAYER& coach) { return coach.hidden_26; }
int offside_trap_preference(const NON_PLAYER& coach) { return coach.hidden_28[0]; }
int pressing_preference(const NON_PLAYER& coach) { return coach.hidden_31[0]; }

// Draws a sorted grid of the non-player attributes with the tactical preferences below it. A
// chairman gets his own table instead, and a person without a non-player record gets nothing.
void draw_non_playing_view(const STAFF& person, int top, int bottom)
{
    const NON_PLAYER* np = database_tables().non_players.get(person.non_player);
    if (!np) return;
    if (person.club_job == job_chairman) {
        const auto& runtime = game_state().staff_runtime;
        // The number is checked against the runtime list before it is used as an index. A chairman
        // whose flag 0x40 is not set leaves the panel empty, since the return follows either way.
        const bool revealed = person.id >= 0 && static_cast<std::size_t>(person.id) < runtime.size() &&
                              (runtime[static_cast<std::size_t>(person.id)].flags & 0x40) != 0;
        if (revealed) draw_chairman_table(person, *np, top, bottom);
        return;
    }
    std::vector<PROFILE_ROW> rows;
    for (int id = 1; id <= 12; ++id) {
        PROFILE_ROW row;
        row.value = get_non_player_record_attribute(&person, np, id);
        // Attribute 10 is always listed for a physio at a club or national side, but for others
        // only from 10 upwards. The grid therefore has 11 or 12 attributes, and its size must be
        // worked out from the list.
        if (id == 10 && person.club_job != job_physio && person.national_job != job_physio && row.value < 10) continue;
        get_staff_attribute_name(id, row.name, sizeof row.name, 0);
        rows.push_back(row);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PROFILE_ROW& a, const PROFILE_ROW& b) { return compare_names_localised(a.name, b.name) < 0; });
    // The coaching style closes the grid, a word in place of a number.
    PROFILE_ROW style_row;
    format_message(style_row.name, "Coaching Style");
    // The code only marks the row; the drawing loop recognises it as the last of the list, so
    // nothing may be added after it.
    style_row.value = row_coaching_style;
    rows.push_back(style_row);
    // Rounded up so that two groups hold the list: 13 rows give 7 lines, with rows 0 to 6 on the
    // left and 7 to 12 on the right; 12 rows give 6 and 6.
    const int table_rows = (static_cast<int>(rows.size()) + 1) / 2;
    const int h = std::max(1, text_height(2));
    static const std::uint8_t weights[4] = {3, 2, 3, 2};
    AREA_REQUEST request;
    request.x1 = 110, request.x2 = 780;
    // The area ends with its last line instead of filling the band, because the preferences start
    // 5 pixels below that point.
    request.y1 = static_cast<std::int16_t>(top), request.y2 = static_cast<std::int16_t>(top + table_rows * h);
    request.columns = 4, request.column_weights = weights;
    request.rows = static_cast<std::uint8_t>(table_rows);
    const std::int16_t area = sm().add_area(request);
    char text[200];
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int group = static_cast<int>(k) / table_rows, r = static_cast<int>(k) % table_rows;
        std::snprintf(text, sizeof text, "  %s", rows[k].name);
        sm().add_cell_text(area, 2 * group, r, 0, 0, text_format::left, 2, ink16(colour_yellow), text);
        if (k + 1 == rows.size()) format_message(text, coaching_style_text(coaching_style(*np)), "");
        else std::snprintf(text, sizeof text, "%d", rows[k].value);
        sm().add_cell_text(area, 2 * group + 1, r, 0, 0, text_format::left, 2, ink16(colour_white), text);
    }
    // The tactical preferences below the grid.
    ROW_TABLE prefs(top + table_rows * h + 5, bottom, 3, 7);
    static const char* const formations[10] = {"  -",      "  5-3-2 Sweeper", "  5-3-2", "  4-4-2",     "  4-3-3",
                                               "  4-2-4",  "  3-5-2",         "  4-1-2-1-2", "  4-5-1", "  3-4-3"};
    // Values outside 1 to 9 fall back to entry 0, the dash, so the table of ten names is not read
    // out of bounds.
    const int formation = np->preferred_formation;
    format_message(text, "  Preferred Formation");
    prefs.add(text, text_of(formations[formation >= 1 && formation <= 9 ? formation : 0]));
    format_message(text, "  Preferred Style");
    prefs.add(text, text_of(preferred_style_text(attacking_preference(*np), directness_preference(*np))));
    const std::vector<const char*> others = other_style_lines(pressing_preference(*np), offside_trap_preference(*np),
                                                              man_marking_preference(*np));
    // The label stands beside the first line only. When there are no other leanings, the row is
    // left out altogether.
    for (std::size_t k = 0; k < others.size(); ++k) {
        if (k == 0) format_message(text, "  Other<%s - COMMENTS - other playing styles>", "");
        prefs.add(k == 0 ? text : "", text_of(others[k]));
    }
    prefs.fill();
}

// --- Transfer --------------------------------------------------------------------------------------------

std::string language_list(const STAFF& person, int low, int high)
{
    const PLAYER_STATS& stats = get_player_stats();
    std::vector<std::string> names;
    for (int language = 1; language <= 64; ++language) {
        const int level = stats.get_language_level(&person, nullptr, language, true);
        if (level < low || level > high) continue;
        // A language without a name is left out, so the joined text has no gaps.
        if (const char* name = get_language_name(language); name && name[0]) names.emplace_back(name);
    }
    if (names.empty()) return {};
    std::string text = names[0];
    // The last name is joined with "and", earlier ones with a comma. Three names A, B and C grow
    // from "A" to "A, B" and then to "A, B and C"; with two names the loop goes straight to the
    // "and" form.
    for (std::size_t k = 1; k < names.size(); ++k)
        text = text_of(k + 1 == names.size() ? "<%s - languages> and <%s - language>" : "<%s - languages>, <%s - language>",
                       text.c_str(), names[k].c_str());
    return text;
}

// --- Scout Report view ---------------------------------------------------------------------------------------

// A watched match line of a next-opposition report (41 bytes): day and year, opponent (negated for the reserve
// competition), the two scores, the match statistics slot, venue, minutes, then the player's own figures.
constexpr std::size_t line_day = 0, line_year = 2, line_opponent = 4, line_ours = 8, line_theirs = 9, line_slot = 10,
                      line_venue = 14, line_minutes = 15;

// Copies the four bytes out because a line is packed: the slot number begins at offset 10, which
// is no place for a direct 32-bit read.
std::int32_t line_int(const std::uint8_t* line, std::size_t at)
{
    std::int32_t v = 0;
    std::memcpy(&v, line + at, sizeof v);
    return v;
}

// The same packed read for two bytes, used for the day and year of the match.
std::int16_t line_short(const std::uint8_t* line, std::size_t at)
{
    std::int16_t v = 0;
    std::memcpy(&v, line + at, sizeof v);
    return v;
}

// The six figures of a page (line offsets); page 3's first is the two penalty counts.
constexpr std::size_t page_figures[4][6] = {{16, 17, 18, 19, 20, 21},
                                            {22, 23, 24, 33, 34, 16},
                                            {25, 26, 27, 28, 29, 30},
                                            {38, 32, 35, 36, 37, 31}};

// Draws a page of the report on the person: a heading row and up to ten matches. The page number
// selects both the headings and, through page_figures, the bytes behind them, so those two tables
// must keep the same order.
void draw_scout_report_view(const STAFF& person, const std::uint8_t* entry, int top, int bottom)
{
    const SCOUTING_SERVICES& scouting = service<SCOUTING_SERVICES>();
    const MATCH_DAY_SERVICES& matches = service<MATCH_DAY_SERVICES>();
    int page = sm().get_var(profile_var::profile_page);
    // Any page number outside 0 to 3 shows page 3.
    if (page < 0 || page > 3) page = 3;
    // An empty text with a line box draws the frame; the table sits 4 pixels inside it.
    sm().add_text(110, top, 780, bottom, box_line, 0, 0, 2, ink16(colour_white), "");
    constexpr int columns = 14, rows = 11;
    static const std::uint8_t weights[columns] = {2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    AREA_REQUEST request;
    request.x1 = 114, request.x2 = 776;
    request.y1 = static_cast<std::int16_t>(top + 4), request.y2 = static_cast<std::int16_t>(bottom - 4);
    request.columns = columns, request.column_weights = weights;
    request.rows = rows;
    const std::int16_t area = sm().add_area(request);
    sm().add_cell_button(area, 4, 0, box_opaque_raised, ink16(colour_navy), text_centred, 2, ink16(colour_white), "<<",
                         profile_action::scout_page_back, 0);
    sm().add_cell_button(area, 5, 0, box_opaque_raised, ink16(colour_navy), text_centred, 2, ink16(colour_white), ">>",
                         profile_action::scout_page_forward, 0);
    static const char* const headings[4][6] = {
        {"Gls", "Asts", "Con<%s - COMMENT - player goals conceded>", "Yel", "Red", "Av R"},
        {"Pas", "Cmp", "Key<%s - COMMENT - key passes>", "Sho<%s - COMMENT - shots>", "On<%s - COMMENT - shots on target>", "Gls"},
        {"Tck", "Won<%s - COMMENT - tackles won>", "Key<%s - COMMENT - key tackles>", "Hea", "Won<%s - COMMENT - headers won>",
         "Key<%s - COMMENT - key headers>"},
        {"Pens", "Run", "Fou", "Fld", "Off<%s - COMMENT - offsides>", "Int<%s - COMMENT - interceptions>"}};
    char text[300];
    for (int c = 0; c < 6; ++c) {
        format_message(text, headings[page][c], "");
        sm().add_cell_text(area, 7 + c, 0, 0, 0, text_centred, 2, ink16(colour_yellow), text);
    }
    format_message(text, "Min<%s - COMMENT - Minutes>", "");
    sm().add_cell_text(area, 13, 0, 0, 0, text_centred, 2, ink16(colour_yellow), text);
    // Where the match text of a row goes: columns 1 to 6 of the area.
    const int width = request.x2 - request.x1, height = request.y2 - request.y1;
    // Must equal the sum of the column weights, 2 + 13. The area is 662 pixels wide, so the match
    // text runs from 114 + 88 = 202 to 114 + 353 = 467, the span of columns 1 to 6.
    const int weight_sum = 15, row_height = height / rows;
    const int x1 = request.x1 + width * 2 / weight_sum, x2 = request.x1 + width * 8 / weight_sum;
    for (int i = 0; i < 10; ++i) {
        // The first missing line ends the list, so a report with three matches fills three rows.
        const std::uint8_t* line = scouting.get_opposition_report_line(entry, i);
        if (!line) break;
        const int row = i + 1;
        DATE date;
        date.day = line_short(line, line_day);
        date.year = static_cast<std::uint16_t>(line_short(line, line_year));
        // The date is put together field by field, so its leap-year mark has to be set from the
        // year here before it is formatted.
        date.leap = is_leap_year(date.year);
        char when[40] = "";
        date.format_short_numeric(when, sizeof when, 0);
        sm().add_cell_text(area, 0, row, 0, 0, text_format::left, 2, ink16(colour_white), when);
        const std::int32_t stored = line_int(line, line_opponent);
        // The sign only marks the competition: -57 is club 57, and the row is drawn in yellow
        // instead of white.
        const std::int32_t opponent_id = stored < 0 ? -stored : stored;
        const CLUB* opponent = database_tables().clubs.get(opponent_id);
        char name[32] = "", score[40] = "", venue[16] = "";
        int grammar = GRAMMAR_UNKNOWN;
        if (opponent) {
            // The whole field is copied and a zero put behind it, so a name that fills its field
            // is still closed. Without a club the name stays empty and gets no link.
            std::memcpy(name, opponent->short_name, sizeof opponent->short_name);
            name[sizeof opponent->short_name] = 0;
            grammar = opponent->short_name_attribute;
        }
        format_message(score, "<%d - home score>:<%d - away score>", static_cast<int>(line[line_ours]), static_cast<int>(line[line_theirs]));
        get_venue_text(line[line_venue], venue, sizeof venue);
        format_message(text, "  <%s - score> v {}<%s - opposition team>{} (<%s - venue e.g. H>)", grammar, grammar, score, name, venue);
        const std::int32_t slot = line_int(line, line_slot);
        // A statistics slot may not hold this match, so it is checked against both clubs and the
        // date. If the check fails, the score is written as plain text without a link.
        const bool linked_score = opponent && matches.stats_slot_matches(slot, person.club, opponent_id, date.day, date.year);
        const std::int16_t y1 = static_cast<std::int16_t>(request.y1 + row * row_height);
        // A text area is used here because one sentence carries two links, the score and the
        // opponent, where a cell button has a single action. A null text in the list stands for a
        // link that is not wanted.
        add_text_area(static_cast<std::int16_t>(x1), y1, static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y1 + row_height),
                      0, 0, 1, 2, ink16(stored < 0 ? colour_yellow : colour_white), text,
                      {{linked_score ? score : nullptr, link_match, slot}, {opponent ? name : nullptr, link_club, opponent_id}});
        for (int c = 0; c < 6; ++c) {
            const std::size_t at = page_figures[page][c];
            // The first figure of page 3 takes two bytes, 38 and 39. Counts of 3 and 2 are written
            // "3 (2)"; when the first is 0 a bare "0" is written.
            if (page == 3 && c == 0) {
                if (line[38] == 0) std::snprintf(text, sizeof text, "0");
                else std::snprintf(text, sizeof text, "%d (%d)", line[38], line[39]);
            } else {
                std::snprintf(text, sizeof text, "%d", static_cast<int>(line[at]));
            }
            sm().add_cell_text(area, 7 + c, row, 0, 0, text_centred, 2, ink16(colour_white), text);
        }
        // The minutes are read as a signed byte, unlike the other figures: a stored 255 would show
        // as -1.
        std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<std::int8_t>(line[line_minutes])));
        sm().add_cell_text(area, 13, row, 0, ink16(colour_navy), text_centred, 2, ink16(colour_cyan), text);
    }
}

}  // namespace

// Chooses what the panel shows from the `view` variable: 0 the playing attributes, 1 the
// non-playing ones, 2 the scout report. Managing directors and the places of human managers get a
// sentence instead.
void draw_profile_panel(int top, int bottom)
{
    const STAFF* person = shown_person();
    if (!person) return;
    const DATABASE_TABLES& t = database_tables();
    if (person->club_job == job_managing_director || is_human_manager_slot(person->id)) {
        no_information(top, bottom, "There is no profile available.");
        return;
    }
    const PLAYER* player = t.players.get(person->player);
    switch (sm().get_var(profile_var::view)) {
    case 2:
        // When there is no report on the person, view 2 goes on into case 0.
        if (const std::uint8_t* entry = service<SCOUTING_SERVICES>().get_opposition_report(*person)) {
            draw_scout_report_view(*person, entry, top, bottom);
            break;
        }
        [[fallthrough]];
    case 0:
        // With view 0 a person without a player record gets an empty panel. The non-playing
        // attributes take over only when view 2 has come here for lack of a report.
        if (player) draw_playing_view(*person, *player, top, bottom);
        else if (sm().get_var(profile_var::view) == 2) draw_non_playing_view(*person, top, bottom);
        break;
    case 1: draw_non_playing_view(*person, top, bottom); break;
    default: break;
    }
}

// Fills one table from top to bottom: injury, its origin, condition, training and bans. The injury
// status is read once and steers the first four, so they agree with each other.
void draw_injuries_panel(int top, int bottom)
{
    const STAFF* person = shown_person();
    if (!person) return;
    const DATABASE_TABLES& t = database_tables();
    const PLAYER* player = t.players.get(person->player);
    if (!player || person->id >= t.staff.count) {
        no_information(top, bottom, "There is no injury and ban information available.");
        return;
    }
    const INJURY& injury = get_injury();
    const INJURY_SERVICES& shown = injury;
    ROW_TABLE table(top, bottom, 37, 130);  // the value column from x 258
    const int status = shown.shown_injury_status(*person);
    char text[400], label[100];
    format_message(label, "  Injury");
    const INJURY_RECORD* current = injury.get_current_injury(person);
    // A status without an injury record leaves nothing to describe, so the label stands alone and
    // the remaining rows are skipped.
    if (status != 0) {
        if (!current) {
            table.add(label, "");
            table.fill();
            return;
        }
        char period[200] = "", name[200] = "";
        injury.get_injury_duration_text(person, period, sizeof period, true, true);
        // Types 77 to 81 are absences with their own sentences; all others name the injury and the
        // time out. Type 80 gives no period, and its sentence depends on whether the status is 1.
        switch (current->type) {
        case 77: format_message(text, "  Unavailable for <%s - period> because he is attending faith healing sessions", period); break;
        case 78: format_message(text, "  Unavailable for <%s - period> because he is attending physiotherapy", period); break;
        case 79: format_message(text, "  Out for <%s - period> due to surgery", period); break;
        case 80:
            format_message(text, status == 1 ? "  Has completed radiotherapy and will hopefully return to full training shortly"
                                             : "  Unavailable for the foreseeable future while he attends radiotherapy sessions");
            break;
        case 81: format_message(text, "  On leave for <%s - period>", period); break;
        default:
            injury.get_current_injury_name(person, name, sizeof name, 1);
            format_message(text, "  Out for <%s - period> with <%s - injury>", period, name);
        }
        // The sentences carry their own leading blanks. Without an injury the branches below look
        // for a knock, which is shown as a potential injury to a body area, and otherwise write
        // "None".
        table.add(label, text);
    } else if (const KNOCK_ENTRY* knock = injury.get_knock(person->id)) {
        char area_name[100] = "";
        INJURY::get_body_area_name(knock->body_area, area_name, sizeof area_name);
        table.add(label, text_of("  Potential {}<%s - injury category(e.g.head injury)>{}", 0, 100, area_name));
    } else {
        table.add(label, text_of("  None<%s - COMMENT - no injury>", ""));
    }
    format_message(label, "  Type<%s - COMMENT - injury type>", "");
    // Byte 26 of the match data tells the origin: anything but 255 means a match, and the line
    // then describes that match.
    if (status != 0 && current && current->match[26] != 255) {
        COMP_TEXT line;
        INJURY::get_history_line(current->match, line);
        table.add(label, line.text() ? std::string("  ") + line.text() : std::string("  -"));
    } else if (status != 0 && current) {
        // Body areas 0 and 12 get a dash here; an injury to any other area, with no match
        // recorded, is put down to training.
        const int area = INJURY::get_body_area(current->type);
        table.add(label, area != 0 && area != 12 ? text_of("  Injured during training") : std::string("  -"));
    } else {
        table.add(label, "  -");
    }
    format_message(label, "  Condition");
    table.add(label, condition_row_text(status, shown.shown_condition(*person, 1), injury.get_jadedness(person->id),
                                        get_player_stats().get_stat(player, stats_scope_senior, 1, 6.5f)));
    format_message(label, "  Training");
    const AWOL_CALLS& awol = service<AWOL_CALLS>();
    // The test for a missed session is made only if the service says it exists; otherwise the row
    // is worked out from the injury status alone.
    table.add(label, training_row_text(status, awol.exists() && awol.missed_training(*person)));
    format_message(label, "  Bans");
    bool any = false;
    const DISCIPLINE_SERVICES& bodies = service<DISCIPLINE_SERVICES>();
    // Each of the four slots may give one ban. Empty ones are passed over, and the label goes to
    // the first ban found, whichever slot it is in.
    for (int slot = 0; slot < 4; ++slot) {
        char ban[200] = "";
        if (!bodies.slot_status_text(*person, slot, ban, sizeof ban) || !ban[0]) continue;
        table.add(any ? "" : label, std::string("  ") + ban);
        any = true;
    }
    if (!any) table.add(label, text_of("  None<%s - COMMENT - no bans>", ""));
    table.fill();
}

// Works with two contracts: the main one, which gives type, wages, term, bonuses and clauses, and
// a loan contract, which adds the loan rows. Where there is no main contract, the rows show dashes
// or "None".
void draw_contract_panel(int top, int bottom)
{
    const STAFF* person = shown_person();
    if (!person) return;
    const DATABASE_TABLES& t = database_tables();
    // A national manager has no contract shown here unless his club job is that of a player and
    // his club exists; such a person still has a playing contract to list.
    if (person->club_job == job_chairman || person->club_job == job_managing_director ||
        (person->national_job == job_manager && !(person->club_job == job_player && t.clubs.get(person->club))) ||
        excluded_from_records(*person)) {
        no_information(top, bottom, "There is no contract information available.");
        return;
    }
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(*person);
    const STAFF_CONTRACT* loan = service<CONTRACT_LOOKUP_CALLS>().get_loan_contract(*person);
    ROW_TABLE table(top, bottom, 2, 7);
    char label[100], text[600];
    // Copied so that its address can be passed on. The text function is given null when there is
    // no contract, which keeps that case apart from a contract whose flags are 0.
    const std::uint8_t type_flags = contract ? contract->type_flags : 0;
    format_message(label, "  Type<%s - COMMENT - contract type>", "");
    table.add(label, contract_type_text(contract ? &type_flags : nullptr));
    format_message(label, "  Wages");
    if (contract) {
        contract->get_wage_text(text, sizeof text, 1, 2);
        table.add(label, std::string("  ") + text);
    } else {
        table.add(label, "  -");
    }
    // A fixed-term player contract under the new transfer regulations: when it began and whether it protects him.
    if (contract && contract->get_type() == 2 && t.players.get(person->player) && job_includes_playing(person->club_job) &&
        new_fifa_rules_flag != 0) {
        format_message(label, "  Started<%s - COMMENT contract start date>", "");
        const DATE start = contract->start_date;
        // A start date is shown only if it lies after the day the rules came in; a contract begun
        // on that very day counts as older and gets the text instead.
        if (new_fifa_rules_date() < start) {
            char when[40] = "";
            start.format_short_numeric(when, sizeof when, 0);
            table.add(label, std::string("  ") + when);
        } else if (get_language() == LANGUAGE_ENGLISH) {
            table.add(label, "  Signed before new transfer system came into force");  // English (UK) only, untranslated
        } else {
            table.add(label, text_of("  N/A"));
        }
        format_message(label, "  Protected<%s - COMMENT contract protected>", "");
        // Filled by the protection check and used only in the answer "No", which tells how many
        // years are needed.
        int years = 0;
        if (contract->check_contract_protection(t.clubs.get(contract->club), nullptr, &years)) table.add(label, text_of("  Yes"));
        else table.add(label, text_of("  No (At least <%d - number of years> years since start of contract)", years));
    }
    format_message(label, "  Expires");
    if (contract) {
        contract->get_status_text(text, sizeof text);
        table.add(label, std::string("  ") + text);
    } else {
        table.add(label, "  -");
    }
    const CLUB* contract_club = contract ? t.clubs.get(contract->club) : nullptr;
    // Squad status is shown only to the contract's own club, for a person whose job includes
    // playing, and not for a trial contract, which is type 5. The row is a link to the transfer
    // status screen.
    if (contract && is_viewer_club(contract_club) && job_includes_playing(person->club_job) && contract->get_type() != 5) {
        format_message(label, "  Squad Status");
        const int status = contract->get_squad_status_text(text, sizeof text) ? 1 : 0;
        (void)status;
        table.add(label, std::string("  ") + text, action_transfer_status, 0);
    }
    // The club named here comes from the main contract, so it is the lender, while the end date
    // and the limits below come from the loan contract.
    if (loan && contract && contract_club) {
        char date[100] = "";
        static_cast<DATE>(loan->end_date).format_long(date, sizeof date, 3);
        format_message(label, "  Loan Details");
        format_message(text, "  On loan from {}<%s - Club Name(e.g.Chelsea)>{} until {}<%s - Date(e.g.10th November 1998)>",
                       contract_club->short_name_attribute, 100, GRAMMAR_UNKNOWN, contract_club->short_name, date);
        table.add(label, text, link_club, contract_club->id);
        // On a loan contract the first two clause places are permissions: 0 in the first bars him
        // from cup matches, 0 in the second from matches against the lending club.
        if (!loan->release_clauses[0]) table.add("", text_of("  Cannot play in cup matches"));
        if (!loan->release_clauses[1])
            table.add("", text_of("  Cannot play in matches against {}<%s - Club Name(e.g.Liverpool)>{}",
                                  contract_club->short_name_attribute, 100, contract_club->short_name),
                      link_club, contract_club->id);
    }
    format_message(label, "  Bonuses");
    bool any = false;
    if (contract)
        for (int bonus = 0; bonus < bonus_count; ++bonus) {
            const std::int32_t amount = contract->bonuses[bonus];
            // A negative amount means the bonus is not in the contract; an amount of 0 is still
            // listed.
            if (amount < 0) continue;
            contract->get_bonus_text(bonus, text, sizeof text, 0);
            table.add(any ? "" : label, std::string("  ") + text);
            any = true;
        }
    if (!any) table.add(label, text_of("  None<%s - COMMENT - no bonuses>", ""));
    format_message(label, "  Clauses");
    any = false;
    if (contract)
        for (int clause = 0; clause < clause_count; ++clause) {
            const std::uint8_t state = contract->release_clauses[clause];
            // State 0 means the clause is absent. Each clause present is listed with the
            // contract's minimum release fee, and one that has been triggered is drawn in yellow.
            if (state == 0) continue;
            char name[200] = "";
            contract->get_release_clause_name(clause, name, sizeof name);
            const std::string fee = money(contract->minimum_release_fee);
            std::snprintf(text, sizeof text, "  %s (%s)", name, fee.c_str());
            table.add(any ? "" : label, text, 0, 0, state == clause_triggered ? colour_yellow : colour_white);
            any = true;
        }
    if (!any) table.add(label, text_of("  None<%s - COMMENT - no clauses>", ""));
    const TRANSFER_RULE_SERVICES& rules = service<TRANSFER_RULE_SERVICES>();
    // The order of the conditions matters: the contract and its club are tested for null before
    // the last call uses the club. The row appears only for a player with a contract of type 2 who
    // needs a permit there.
    if (const WORK_PERMIT_COUNTS* permit = rules.get_work_permit(*person);
        permit && contract && contract_club && contract->get_type() == 2 && t.players.get(person->player) &&
        rules.needs_work_permit(*person, *contract_club, 1)) {
        format_message(label, "  Work Permit");
        table.add(label, work_permit_text(permit->appearances_needed, permit->appearances_missed));
    }
    format_message(label, "  Notes");
    // This row is a button even though its text is a dash, so that the viewer can open the note.
    table.add(label, "  - ", action_note, 0);
    table.fill();
}

// The "  Offers" rows: an arranged move, else the offers the viewer may see (his club's own, his club's player's,
// the public ones, and, for a player on his short list, the bidding club alone), then his club's trial offer.
void add_offer_rows(ROW_TABLE& table, const STAFF& person, const STAFF_CONTRACT* contract, const STAFF* viewer)
{
    const DATABASE_TABLES& t = database_tables();
    char label[100], text[400];
    format_message(label, "  Offers");
    // Someone not involved in any transfer gets "None" at once, and neither the bids nor a trial
    // offer are looked up.
    if (!service<MANAGER_TENURE_CALLS>().is_involved_in_transfer(person)) {
        table.add(label, text_of("  None<%s - COMMENT - no bids>", ""));
        return;
    }
    // Counts the rows written so far. It puts the label on the first of them, and if it is still 0
    // at the end the row says "None".
    int shown = 0;
    const auto add = [&](const std::string& value, std::int32_t action, std::int32_t parameter) {
        table.add(shown++ ? "" : label, value, action, parameter);
    };
    // An arranged move replaces the list of bids. If its destination cannot be read, an error is
    // reported and no row is written for it; the trial offer is still looked for.
    if (service<TRANSFER_SERVICES>().is_transfer_arranged(person)) {
        std::int32_t destination = -1, day = 0, year = 0;
        if (!service<TRANSFER_SERVICES>().get_arranged_destination(person, destination, day, year)) {
            REPORT_ERROR();
        } else if (const CLUB* to = t.clubs.get(destination)) {
            char date[100] = "";
            DATE::DATE_from_day_of_year(static_cast<std::int16_t>(day), static_cast<std::uint16_t>(year)).format_long(date, sizeof date, 3);
            format_message(text, "  {}<%s - Club Name(e.g.Chelsea)>{} - transfer arranged for {}<%s - Date(e.g.10th November 1998)>.",
                           to->short_name_attribute, 100, GRAMMAR_UNKNOWN, to->short_name, date);
            add(text, link_club, to->id);
        }
    } else {
        const CLUB* viewer_club = viewer ? t.clubs.get(viewer->club) : nullptr;
        // The short list counts only for a viewer who has a club, as the test comes before the
        // lookup.
        const bool shortlisted = viewer_club && service<SCOUTING_SERVICES>().is_on_short_list(person, viewer);
        const CLUB* own_club = contract ? t.clubs.get(contract->club) : nullptr;
        const bool person_viewers = is_viewer_club(own_club);
        const bool reply_possible = service<TRANSFER_ACTION_SCREENS>().available(action_reply_to_offer);
        const auto* slots = static_cast<const std::vector<std::int32_t>*>(sm().get_var_pointer(profile_var::offers));
        // The slots were gathered into a screen variable beforehand; without it the loop runs over
        // an empty list. A slot that no longer gives an offer, or whose bidder is not found, is
        // skipped.
        for (const std::int32_t slot : slots ? *slots : std::vector<std::int32_t>{}) {
            PROFILE_OFFER offer;
            if (!service<TRANSFER_CONTRACT_CALLS>().get_profile_offer(slot, &offer)) continue;
            const CLUB* bidder = t.clubs.get(offer.bidding_club);
            if (!bidder) continue;
            const bool bid_viewers = is_viewer_club(bidder);
            // A bid is visible if the viewer's club holds the player's contract, made the bid
            // itself, the bid is public, or the player is on his short list.
            if (!person_viewers && !bid_viewers && !offer.disclosed && !shortlisted) continue;
            const std::string amount = money(offer.total_value, 5);
            bool no_fee = false;
            // Here the short list is the only reason the bid is visible, so the club is named but
            // neither the amount nor the kind of offer is given away.
            if (!person_viewers && !bid_viewers && !offer.disclosed)
                format_message(text, "  {}<%s - Club(e.g.Arsenal)>{}", bidder->short_name_attribute, 100, bidder->short_name);
            else if (offer.total_value != 0 && offer.part_exchange)
                format_message(text, "  {}<%s - Club(e.g.Arsenal)>{} - <%s - Cash(e.g.\xA3" "10M)> part-exchange",
                               bidder->short_name_attribute, 100, bidder->short_name, amount.c_str());
            else if (offer.total_value != 0 && !offer.no_quote)
                format_message(text, "  {}<%s - Club(e.g.Arsenal)>{} - <%s - Cash(e.g.\xA3" "10M)>", bidder->short_name_attribute,
                               100, bidder->short_name, amount.c_str());
            else if (offer.part_exchange)
                format_message(text, "  {}<%s - Club(e.g.Arsenal)>{} - part-exchange", bidder->short_name_attribute, 100, bidder->short_name);
            else {
                // Marks an offer that is shown without an amount, a loan or free transfer. Such a
                // row links to the bidding club and opens neither the reply nor the bid screen.
                no_fee = true;
                if (offer.type == 1)
                    format_message(text, "  {}<%s - Club(e.g.Arsenal)>{} - loan offer", bidder->short_name_attribute, 100, bidder->short_name);
                else
                    format_message(text, "  {}<%s - Club(e.g.Arsenal)>{} - free transfer", bidder->short_name_attribute, 100,
                                   bidder->short_name);
            }
            // The club that holds the contract may reply, provided that screen is available; the
            // bidding club may change its bid. Both actions carry the offer's slot, while the
            // plain link carries the club's number.
            if (person_viewers && !no_fee && reply_possible) add(text, action_reply_to_offer, slot);
            else if (bid_viewers && !no_fee && !person_viewers) add(text, action_change_bid, slot);  // never both
            else add(text, link_club, bidder->id);
        }
    }
    // Looked for after both an arranged move and a list of bids, and only on behalf of the
    // viewer's own club.
    if (const CLUB* viewer_club = viewer ? t.clubs.get(viewer->club) : nullptr) {
        STAFF_CONTRACT terms;
        int job = 0;
        // The lookup fills in the terms, and only terms of type 5, a trial, are listed here.
        if (service<CONTRACT_OFFER_CALLS>().find_contract_offer(person.id, viewer_club->id, &terms, &job) && terms.get_type() == 5) {
            format_message(text, "  {}<%s - Club(e.g.Arsenal)>{} - trial offer", viewer_club->short_name_attribute, 100,
                           viewer_club->short_name);
            add(text, link_club, viewer_club->id);
        }
    }
    if (!shown) table.add(label, text_of("  None<%s - COMMENT - no offers>", ""));
}

// Fills one table in a fixed order, from the name down to the potential fees. The order matters
// for the Interested rows, because the number of clubs they show is handed on to get_future_rows.
void draw_transfer_panel(int top, int bottom)
{
    const STAFF* person = shown_person();
    if (!person) return;
    const DATABASE_TABLES& t = database_tables();
    if (person->club_job == job_chairman || person->club_job == job_managing_director || excluded_from_records(*person)) {
        no_information(top, bottom, "There is no transfer information available.");
        return;
    }
    ROW_TABLE table(top, bottom, 2, 7);
    const STAFF* viewer = sm().player().manager;
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(*person);
    const CLUB* club = t.clubs.get(person->club);
    char label[100], text[400];
    char nickname[40] = "";
    if (viewer) service<HUMAN_MANAGER_SERVICES>().get_nickname(*person, *viewer, nickname, sizeof nickname);
    const PERSON_NAME* common = t.common_names.get(person->common_name);
    // The full name is worth a row only when the person goes by something else: a nickname given
    // by this viewer or a common name.
    if (nickname[0] || (common && common->text[0])) {
        get_staff_name(person, text, sizeof text, 7);
        format_message(label, "  Full Name");
        table.add(label, std::string("  ") + text);
    }
    format_message(label, "  Availability");
    // The tests run from the narrow to the wide. Listing by the club is tested first, so what the
    // second test still finds is put down to a request; a loan listing shows only when neither
    // applies.
    if (is_transfer_listed_by_club(person, club)) table.add(label, text_of("  Transfer listed by club"));
    else if (is_transfer_listed(person, club)) table.add(label, text_of("  Transfer listed by request"));
    else if (is_listed_for_loan(person, club)) table.add(label, text_of("  Listed for loan"));
    else table.add(label, text_of("  Unknown<%s - COMMENT - unknown availabilty>", ""));
    if (job_includes_playing(person->club_job) && (!contract || contract->get_type() != 5)) {
        format_message(label, "  Value");
        // A player counts as the viewer's own through his present club or the club on his
        // contract, so a player out on loan still qualifies. Only then does the value link to the
        // transfer status screen.
        const bool own = is_viewer_club(club) || (contract && is_viewer_club(t.clubs.get(contract->club)));
        table.add(label, std::string("  ") + money(person->value), own ? action_transfer_status : 0, 0);
    }
    if (const NATION* second = t.nations.get(person->second_nation); second && person->second_nation != person->nation) {
        if (t.database_language == 0) std::snprintf(label, sizeof label, "  2nd Nationality");
        else format_message(label, "  Second Nationality");
        // The row links to the second nation's side when there is one. Otherwise the action is 0
        // and the cell is plain text.
        const CLUB* side = get_national_team(second);
        std::snprintf(text, sizeof text, "  %s", second->nationality);
        table.add(label, text, side ? link_club : 0, side ? side->id : 0);
    }
    format_message(label, "  Fluent Languages");
    // Level 8 and up counts as fluent, 4 to 7 as basic, so a language appears in one of the two
    // rows at most. The basic row is left out when it would be empty, the fluent one says "None".
    const std::string fluent = language_list(*person, 8, 1000);
    table.add(label, fluent.empty() ? text_of("  None<%s - COMMENT - no languages>", "") : "  " + fluent);
    if (const std::string basic = language_list(*person, 4, 7); !basic.empty()) {
        format_message(label, "  Basic Languages");
        table.add(label, "  " + basic);
    }
    add_offer_rows(table, *person, contract, viewer);
    format_message(label, "  Interested<%s - COMMENT - clubs interested>", "");
    std::int32_t clubs[20];
    // The count is limited to 0 to 20, the size of the array, before it is used to read from it.
    const int interested = std::clamp(service<INJURY_MARKET_CALLS>().get_interested_clubs(*person, 1, clubs, 20), 0, 20);
    // Counts the clubs that are really shown, not the numbers returned. If 3 numbers come back and
    // one has no club record, it ends at 2, and the future rows are chosen with 2.
    int shown_clubs = 0;
    for (int k = 0; k < interested; ++k)
        if (const CLUB* other = t.clubs.get(clubs[k])) {
            table.add(shown_clubs++ ? "" : label, std::string("  ") + other->short_name, link_club, other->id);
        }
    if (!shown_clubs) table.add(label, text_of("  None<%s - COMMENT - no clubs interested>", ""));
    format_message(label, "  Future");
    bool first = true;
    // A negative language number is passed on as 0. The first row carries the label and later ones
    // leave it empty.
    for (const FUTURE_ROW& row : get_future_rows(*person, viewer ? t.clubs.get(viewer->club) : nullptr, shown_clubs,
                                                 std::max<int>(0, get_language()))) {
        table.add(first ? label : "", row.text, row.action, row.parameter);
        first = false;
    }
    if (POTENTIAL_FEES fees; service<TRANSFER_CONTRACT_CALLS>().get_potential_fees(*person, &fees)) {
        format_message(label, "  Potential Fees");
        first = true;
        // Fees may come from any of the three sources below, so the label goes to whichever row is
        // written first.
        const auto add = [&](const std::string& value) {
            table.add(first ? label : "", value);
            first = false;
        };
        // A negative percentage means there is no such clause; 0 would still be shown.
        if (fees.next_sale_percentage >= 0) add(text_of("  <%d - Percentage(e.g.25)>%% of next transfer fee", fees.next_sale_percentage));
        // Money after a number of appearances: its own form for the first one.
        const auto appearance_row = [&](int count, std::int32_t amount, int so_far, const char* first_form, const char* form) {
            // A count of 0 or less means no such fee was agreed. A count of 1 takes the "first"
            // sentence, which uses the amount alone; a count of 20 with 10 played takes the longer
            // one and names both numbers.
            if (count <= 0) return;
            const std::string cash = money(amount);
            add(count == 1 ? text_of(first_form, cash.c_str()) : text_of(form, cash.c_str(), count, so_far));
        };
        appearance_row(fees.league_appearances, fees.league_money, fees.league_so_far,
                       "  <%s - Cash(e.g.\xA3" "1,000,000)> after first league appearance",
                       "  <%s - Cash(e.g.\xA3" "1,000,000)> after <%d - Number(e.g.20)> league appearances (<%d - Number 2(e.g.10)> so far)");
        appearance_row(fees.caps, fees.cap_money, fees.caps_so_far, "  <%s - Cash(e.g.\xA3" "1,000,000)> after first international cap",
                       "  <%s - Cash(e.g.\xA3" "1,000,000)> after <%d - Number(e.g.20)> international caps (<%d - Number 2(e.g.10)> so far)");
    }
    table.fill();
    // Scrolling follows fill(), when the rows are in place. The area number is then stored under
    // its own variable, apart from the one the history panel uses.
    sm().set_area_top_row(table.area, sm().get_var(profile_var::transfer_scroll));
    sm().set_var(profile_var::transfer_area, table.area);
}
