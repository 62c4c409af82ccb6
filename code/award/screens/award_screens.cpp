/*
 * Draws two screens, an award's page and the nominations of a year award, and handles their
 * clicks. A screen keeps no pointers: its variables hold an encoded award and one extra number,
 * set right after the screen opens, and the draw and event functions decode them again on each
 * call. The award page picks a year, month or team layout by the award's kind, under menus for the
 * competition groups and the awards of the same competition. A click changes the variables and
 * asks for a rebuild, opens another screen, or goes on to the page frame's handler.
 */
#include "code/award/screens/award_screens.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "base/blob_list.h"
#include "base/date.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/award/award.h"
#include "code/award/award_manager.h"
#include "code/award/award_shortlist.h"
#include "code/award/nation_awards.h"
#include "code/award/team_award.h"
#include "code/database/jobs.h"
#include "code/database/names/adjectives.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/names_seam.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/backgrounds.h"
#include "code/services/managers.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"

namespace {

// Action codes for cells that name a club or a person, with the record's id as the parameter.
// Neither event function here names them, so these clicks go on to frame_event.
constexpr std::int32_t link_club = 2005, link_person = 2007;
constexpr int list_font = 3;
// The lowest y that the tables of both pages may reach. The button bar of the nominations screen
// in vote mode starts below it, at 555.
constexpr int page_bottom = 535;

// The award shown: set index x 1000 + award index (-1 none), and for a team award the entry shown.
namespace award_var {
// entry counts back from the newest team: 0 is the newest, 1 the one before it. The year and month
// pages don't read it.
inline constexpr int award = 0, entry = 1;
}
namespace nominations_var {
// vote_mode is settled once, when the nominations screen opens. The event function goes by this
// stored value, so a click is treated the way the page was drawn.
inline constexpr int award = 0, vote_mode = 1;
}

// The colours the Part leaves to us: human-managed in yellow, the manager's vote in light cyan, substitutes
// in silver.
std::int16_t normal_ink() { return ink(colour_white); }
std::int16_t highlight_ink() { return ink(colour_yellow); }
std::int16_t vote_ink() { return ink(colour_light_cyan); }
std::int16_t substitute_ink() { return ink(colour_silver); }

// Set 3, award 12 becomes 3012, and decode gets 3 and 12 back by division and remainder. This
// holds only while award indexes stay below 1000. No award gives -1, which decode turns into null
// again.
std::int32_t encode(const AWARD* award) { return award ? award->set_index() * 1000 + award->award_index() : -1; }
AWARD* decode(std::int32_t value)
{
    const AWARD_MANAGER* manager = get_award_manager();
    // A null manager or a negative value gives null, so callers must test the result before using
    // it.
    return manager && value >= 0 ? manager->get_award(value / 1000, value % 1000) : nullptr;
}

// The human manager at the screen.
const STAFF* screen_manager_person() { return sm().player().manager; }

bool human_managed(const CLUB* club)
{
    // Without a club or without the manager service the answer is no, so the club is simply drawn
    // in its ordinary colour.
    const MANAGER_SERVICES* managers = find_service<MANAGER_SERVICES>();
    return club && managers && managers->is_human_managed_club(*club, 0, 1, nullptr, 0);
}

// A person in the highlight colour: a human manager, or one whose club or national side a human manages.
bool highlighted(const STAFF* person)
{
    if (!person) return false;
    if (is_human_manager_slot(person->id)) return true;
    const DATABASE_TABLES& t = database_tables();
    // A national side is a club record too, so both ids are looked up in the clubs table.
    return human_managed(t.clubs.get(person->club)) || human_managed(t.clubs.get(person->national_side));
}

// A name stored by its name ids: a person link while his record still carries them.
void add_stored_person(std::int16_t table, int column, int row, std::int32_t first, std::int32_t second, std::int32_t common,
                       std::int32_t staff_id, std::int16_t ink, const char* prefix = "")
{
    char name[120] = {};
    // The name is built from the stored ids and not from the staff record, so an old winner keeps
    // the name he won under whatever the record holds today.
    format_name_from_indexes(first, second, common, name, sizeof name, 1, staff_id);
    char text[130];
    std::snprintf(text, sizeof text, "%s%s", prefix, name);
    const STAFF* person = database_tables().staff.get(staff_id);
    // A record that is gone or now carries other names gives plain text, so a click on an old
    // winner can't lead to the profile of somebody else.
    if (person && staff_matches_name_indexes(person, first, second, common, nullptr))
        sm().add_cell_button(table, column, row, 0, 0, 1, list_font, highlighted(person) ? highlight_ink() : ink, text, link_person, staff_id);
    else
        sm().add_cell_text(table, column, row, 0, 0, 1, list_font, ink, text);
}

// A club id without a record leaves the cell empty. The club's present short name is shown, unlike
// a stored person's name, which comes from the history entry.
void add_club(std::int16_t table, int column, int row, std::int32_t club_id, std::int16_t ink)
{
    if (const CLUB* club = database_tables().clubs.get(club_id))
        sm().add_cell_button(table, column, row, 0, 0, 1, list_font, ink, club->short_name, link_club, club->id);
}

// Opens a table area and returns its number for the add_cell calls. Callers that know their row
// count pass a bottom of 18 pixels per row, cut at page_bottom, so that short lists keep the
// normal row height.
std::int16_t add_table(int top, int columns, const std::uint8_t* weights, int rows, int x1 = 110, int x2 = 780, int bottom = page_bottom)
{
    AREA_REQUEST area;
    area.x1 = static_cast<std::int16_t>(x1), area.y1 = static_cast<std::int16_t>(top);
    area.x2 = static_cast<std::int16_t>(x2), area.y2 = static_cast<std::int16_t>(bottom);
    area.columns = static_cast<std::uint8_t>(columns);
    // Just a pointer to the weights goes into the request; the callers' arrays are static and so
    // outlive the call.
    area.column_weights = weights;
    // The row count is stored in one byte: the clamp stops 256 from wrapping to 0 and gives an
    // empty list one row.
    area.rows = static_cast<std::uint8_t>(std::clamp(rows, 1, 255));
    return sm().add_area(area);
}

void no_awards(int top)
{
    char text[80];
    format_message(text, "No awards have been made.");
    sm().add_text(110, top, 780, page_bottom, 0, 0, 0, list_font, normal_ink(), text);
}

// Copies the list's records into a vector, in list order, and frees the list on return. RECORD
// must be plain data, as its bytes are copied straight from the node. A null list gives an empty
// vector, and nodes of another size are passed over.
template <class RECORD>
std::vector<RECORD> records_of(std::unique_ptr<BLOB_LIST> list)
{
    std::vector<RECORD> out;
    for (BLOB_NODE* node = list ? list->head : nullptr; node; node = node->next)
        if (node->size == static_cast<std::int16_t>(sizeof(RECORD))) {
            RECORD r;
            // Copying the bytes into a local record avoids reading the node's storage through a
            // RECORD pointer, which would need the right alignment.
            std::memcpy(&r, node->item(), sizeof r);
            out.push_back(r);
        }
    return out;
}

// The title: the competition's, else the nation's awards in its national side's colours, else international.
void add_award_title(const AWARD& award, const NATION_AWARDS& set, const char* own_title = nullptr)
{
    const DATABASE_TABLES& t = database_tables();
    // Navy and white stay in use for the international title when the database has no World Cup
    // record to take colours from.
    std::uint16_t first = colour_navy, second = colour_white;
    char text[160] = {};
    if (const CLUB_COMP* comp = t.comps.get(award.competition_id())) {
        get_comp_colours(comp, &first, &second);
        format_message(text, "{}<%s - competition>{} Awards", static_cast<int>(comp->short_name_attribute),
                       static_cast<int>(comp->short_name_attribute), comp->short_name);
    } else if (const NATION* nation = set.scope() == award_scope_nation ? t.nations.get(set.nation()) : nullptr) {
        // The nation's title takes its colours from the first kit of its national side, as nations
        // have none of their own here.
        get_club_kit_colours(get_national_team(nation), 0, &first, &second);
        char adjective[64] = {};
        get_nationality_adjective(nation, adjective, sizeof adjective, 16);
        format_message(text, "{}<%s - nationality>{} Awards", 0, 0, adjective);
    } else {
        if (const CLUB_COMP* cup = t.comps.get(FIFA_WORLD_CUP)) get_comp_colours(cup, &first, &second);
        format_message(text, "International Awards");
    }
    // own_title replaces just the words; the colours still follow the competition, nation or World
    // Cup chosen above. The nominations screen uses this to put the award's name in the title.
    sm().add_title(ink(first), ink(second), own_title ? own_title : text);
}

void add_award_background(const AWARD& award)
{
    const BACKGROUND_SERVICES& backgrounds = service<BACKGROUND_SERVICES>();
    const CLUB_COMP* comp = database_tables().comps.get(award.competition_id());
    // With a competition, the award's own background is tried first and the competition's is the
    // fallback when that call returns 0. Without a competition the first try is skipped and the
    // award's background is set with a last argument of 0.
    if (!comp || !backgrounds.set_award_background(award.definition(), 0, 1)) {
        if (comp) backgrounds.set_comp_background(comp, 0, 0);
        else backgrounds.set_award_background(award.definition(), 0, 0);
    }
}

// The start of each competition group of the set, in order.
std::vector<int> group_starts(const NATION_AWARDS& set)
{
    std::vector<int> starts;
    // -2 differs from a competition id of -1 and from the -3 used for a missing award, so index 0
    // starts a group whatever it holds. Awards of competitions 5, 5, -1, 7 give the starts 0, 2,
    // 3. A competition that returns after another one starts a second group.
    std::int32_t last = -2;
    for (int i = 0; i < set.count(); ++i) {
        const AWARD* a = set.award(i);
        const std::int32_t comp = a ? a->competition_id() : -3;
        if (comp != last) starts.push_back(i);
        last = comp;
    }
    return starts;
}

// Shows the newest year as a podium of three and the older years below it, winners only. Returns 0
// when there is no history and 1 otherwise.
int draw_year_page(const YEAR_AWARD& award, int top)
{
    const AWARD_MANAGER* manager = get_award_manager();
    std::vector<YEAR_AWARD_HISTORY> history =
        records_of<YEAR_AWARD_HISTORY>(manager ? manager->get_year_history(award.history_first(), award.history_last()) : nullptr);
    // A missing award manager ends here as well, since records_of turns its null list into an
    // empty vector.
    if (history.empty()) {
        no_awards(top);
        return 0;
    }
    std::reverse(history.begin(), history.end());  // newest first
    char label[32], value[16];
    const YEAR_AWARD_HISTORY& newest = history.front();
    award_year_label(newest.year, award.season_offset(), label, sizeof label);
    sm().add_text(110, top, 780, top + 35, box_opaque_raised, ink(colour_navy), text_centred, 1, normal_ink(), label);
    static const std::uint8_t podium_weights[4] = {3, 14, 10, 3};
    // The podium gets exactly three rows of 18 pixels under the year label. With top 145 it runs
    // from 185 to 239 and the older years start at 249.
    const std::int16_t podium = add_table(top + 40, 4, podium_weights, 3, 110, 780, top + 40 + 3 * 18);
    for (int p = 0; p < 3; ++p) {
        const YEAR_AWARD_PLACE& place = newest.places[p];
        // A place nobody took leaves its row blank, without even the ordinal; the places after it
        // keep their own rows.
        if (place.staff_id < 0) continue;
        sm().add_cell_text(podium, 0, p, 0, 0, 1, list_font, normal_ink(), get_ordinal_text(static_cast<std::uint32_t>(p + 1), 255));
        add_stored_person(podium, 1, p, place.first_name, place.second_name, place.common_name, place.staff_id, normal_ink());
        add_club(podium, 2, p, place.club_id, normal_ink());
        if (award.shows_value()) {
            std::snprintf(value, sizeof value, "%d", place.value);
            sm().add_cell_text(podium, 3, p, 0, 0, 1, list_font, normal_ink(), value);
        }
    }
    const int older_top = top + 50 + 3 * 18;
    // As many 18-pixel rows as fit above page_bottom: with top 145 that is (535 - 249) / 18 = 15,
    // with top 170 it is 14. Older years beyond that are not shown.
    const int rows = std::max(1, (page_bottom - older_top) / 18);
    static const std::uint8_t weights[4] = {4, 13, 10, 3};
    const std::int16_t table = add_table(older_top, 4, weights, rows, 110, 780, page_bottom);
    // Entry 0 is already on the podium, so the list starts at 1 and entry i goes to row i - 1.
    for (std::size_t i = 1; i < history.size() && static_cast<int>(i) <= rows; ++i) {
        const YEAR_AWARD_HISTORY& entry = history[i];
        const int row = static_cast<int>(i) - 1;
        award_year_label(entry.year, award.season_offset(), label, sizeof label);
        sm().add_cell_text(table, 0, row, 0, 0, 1, list_font, normal_ink(), label);
        const YEAR_AWARD_PLACE& winner = entry.places[0];
        // The year's label is already written at this point, so a year without a winner still
        // shows as a row of its own.
        if (winner.staff_id < 0) continue;
        add_stored_person(table, 1, row, winner.first_name, winner.second_name, winner.common_name, winner.staff_id, normal_ink());
        add_club(table, 2, row, winner.club_id, normal_ink());
        if (award.shows_value()) {
            std::snprintf(value, sizeof value, "%d", winner.value);
            sm().add_cell_text(table, 3, row, 0, 0, 1, list_font, normal_ink(), value);
        }
    }
    return 1;
}

// Lists the award's months with their winners. The first month stands for the whole list: if it
// has no winner, the page says that no awards have been made.
void draw_month_page(const MONTH_AWARD& award, int top)
{
    if (award.month_count() <= 0 || award.months()[0].staff_id < 0) {
        no_awards(top);
        return;
    }
    static const std::uint8_t weights[3] = {5, 14, 10};
    const std::int16_t table = add_table(top, 3, weights, award.month_count(), 110, 780, std::min(page_bottom, top + 18 * award.month_count()));
    const DATABASE_TABLES& t = database_tables();
    for (int i = 0; i < award.month_count(); ++i) {
        const MONTH_AWARD_ENTRY& entry = award.months()[static_cast<std::size_t>(i)];
        sm().add_cell_text(table, 0, i, 0, 0, 1, list_font, normal_ink(), get_month_name(entry.month));
        const STAFF* person = t.staff.get(entry.staff_id);
        // A month without a winner, or whose winner has no record any more, keeps its name in the
        // first column and leaves the rest blank.
        if (!person) continue;
        char name[120] = {}, text[130];
        // The name comes from the live staff record, not from stored name ids as in the year and
        // team pages, so the link needs no name check.
        seam_get_staff_name(person, 1, name, sizeof name);
        std::snprintf(text, sizeof text, "  %s", name);
        sm().add_cell_button(table, 1, i, 0, 0, 1, list_font, highlighted(person) ? highlight_ink() : normal_ink(), text, link_person, person->id);
        add_club(table, 2, i, entry.club_id, normal_ink());
    }
}

// Writes the period a team was picked for, in one of three forms: a year or season, one long date,
// or a range of two short dates.
void team_label(const TEAM_AWARD_RECORD& entry, int season_offset, char* out, int size)
{
    // A day of -1 marks a team of a whole year or season, where only the years count: 2001 and
    // 2002 give "2001/02" with a season offset and "2001" without one. This must be tested first,
    // as the lines below make real dates from the days.
    if (entry.first_match.day == -1) {
        if (season_offset) std::snprintf(out, static_cast<std::size_t>(size), "%d/%02d", entry.first_match.year, entry.last_match.year % 100);
        else std::snprintf(out, static_cast<std::size_t>(size), "%d", entry.first_match.year);
        return;
    }
    // Both the year and the day must match, since the same day number comes back in other years.
    if (entry.first_match.year == entry.last_match.year && entry.first_match.day == entry.last_match.day) {
        DATE(entry.first_match).format_long(out, static_cast<std::int16_t>(size), 0);
        return;
    }
    char first[20] = {}, last[20] = {};
    DATE(entry.first_match).format_short_numeric(first, sizeof first, 0);
    DATE(entry.last_match).format_short_numeric(last, sizeof last, 0);
    std::snprintf(out, static_cast<std::size_t>(size), "%s - %s", first, last);
}

// Shows one team at a time, the newest first, with buttons to step back and forward through the
// history.
void draw_team_page(const TEAM_AWARD& award, int top)
{
    const AWARD_MANAGER* manager = get_award_manager();
    std::vector<TEAM_AWARD_RECORD> history =
        records_of<TEAM_AWARD_RECORD>(manager ? manager->get_team_history(award.history_first(), award.history_last()) : nullptr);
    const TEAM_AWARD_RECORD& current = award.team();
    // The team now held by the award joins the history as its newest entry once at least eleven
    // places are filled; a part-filled one stays hidden.
    if (current.filled >= 11) history.push_back(current);
    if (history.empty()) {
        no_awards(top);
        return;
    }
    int back = static_cast<int>(sm().get_var(award_var::entry));
    // An entry number outside the history, for example after switching awards or stepping too far,
    // falls back to the newest team.
    if (back < 0 || back >= static_cast<int>(history.size())) back = 0;
    // The history runs from oldest to newest while back counts from the end: with five teams, back
    // 0 is history[4] and back 1 is history[3].
    const TEAM_AWARD_RECORD& entry = history[history.size() - 1 - static_cast<std::size_t>(back)];
    char label[80];
    team_label(entry, award.season_offset(), label, sizeof label);
    sm().add_text(110, top, 560, top + 25, box_opaque_raised, ink(colour_navy), text_centred, 1, normal_ink(), label);
    if (history.size() > 1) {
        char unit[16], text[40];
        format_message(unit, entry.first_match.day == -1 ? "Year" : "Date");
        std::snprintf(text, sizeof text, "<< %s", unit);
        const bool older = back + 1 < static_cast<int>(history.size());
        // At the oldest team the button stays in place but turns grey and carries action 0, so a
        // click doesn't step any further. The newer button does the same at the newest team.
        sm().add_button(570, top, 670, top + 25, box_opaque_raised, ink(colour_navy), text_centred, 1,
                        older ? normal_ink() : ink(colour_grey), text, older ? award_action::older : 0, 0);
        std::snprintf(text, sizeof text, "%s >>", unit);
        const bool newer = back > 0;
        sm().add_button(680, top, 780, top + 25, box_opaque_raised, ink(colour_navy), text_centred, 1,
                        newer ? normal_ink() : ink(colour_grey), text, newer ? award_action::newer : 0, 0);
    }
    // The clamp keeps a negative or too large substitute count from driving the loop below outside
    // the eleven starters plus the most substitutes a team can have.
    const int players = 11 + std::clamp(award.substitutes(), 0, team_award_most_substitutes);
    static const std::uint8_t weights[3] = {2, 12, 8};
    const std::int16_t table = add_table(top + 35, 3, weights, players, 110, 780, std::min(page_bottom, top + 35 + 18 * players));
    const DATABASE_TABLES& t = database_tables();
    char number[12];  // room for any int
    for (int slot = 0; slot < players; ++slot) {
        const TEAM_AWARD_SLOT& s = entry.slots[slot];
        const bool substitute = slot >= 11;
        const CLUB* club = t.clubs.get(s.club_id);
        // Human management wins over the substitute colour, so a substitute of a human-managed
        // club is yellow, not silver. The local name hides the ink() function for the rest of the
        // loop.
        const std::int16_t ink = human_managed(club) ? highlight_ink() : substitute ? substitute_ink() : normal_ink();
        // A player without a squad number gets his place in the team: slot 0 shows 1, slot 11
        // shows 12.
        std::snprintf(number, sizeof number, "%d", s.squad_number > 0 ? s.squad_number : slot + 1);
        sm().add_cell_text(table, 0, slot, 0, 0, 1, list_font, ink, number);
        // An unfilled slot still shows its number, which keeps the places after it on their rows.
        if (s.staff_id < 0) continue;
        add_stored_person(table, 1, slot, s.first_name, s.second_name, s.common_name, s.staff_id, ink);
        add_club(table, 2, slot, s.club_id, ink);
    }
}

}  // namespace

// With an offset, the year given is the one in which the season ends: 2002 with offset 1 gives
// "2001/02", and 2000 gives "1999/00". Without an offset it is the plain year.
void award_year_label(int year, int season_offset, char* out, int size)
{
    if (season_offset) std::snprintf(out, static_cast<std::size_t>(size), "%d/%02d", year - season_offset, year % 100);
    else std::snprintf(out, static_cast<std::size_t>(size), "%d", year);
}

// Finds the award at the same place in another competition group, so that changing competition
// keeps the kind of award shown. With groups starting at 0, 4 and 7, going from award 5 to the
// group at 0 gives award 1. If the new group is too short for that place, its first award is
// taken.
int award_in_group(const NATION_AWARDS& set, int shown, int group_start)
{
    const std::vector<int> starts = group_starts(set);
    int own_start = 0;
    // The starts ascend, so the last one not above the shown award is the start of its own group.
    for (const int s : starts)
        if (s <= shown) own_start = s;
    const int offset = shown - own_start;
    const auto it = std::find(starts.begin(), starts.end(), group_start);
    // The group ends where the next one starts; the last group, or a start that isn't in the list,
    // ends at the set's count.
    const int group_end = it != starts.end() && it + 1 != starts.end() ? *(it + 1) : set.count();
    return group_start + offset < group_end ? group_start + offset : group_start;
}

// Opens the award page for a definition id and returns 1, or 0 when no award has that definition
// or the screen can't be opened.
int create_award_screen(std::int32_t definition)
{
    const AWARD_MANAGER* manager = get_award_manager();
    const AWARD* award = manager && definition >= 0 ? manager->find_award(definition) : nullptr;
    if (!award) {
        // No award carries the definition: nothing to show.
        REPORT_ERROR();
        return 0;
    }
    if (!sm().open_screen(draw_award_screen, award_screen_event, 0, nullptr)) return 0;
    // Set only after open_screen has succeeded, so a failed opening doesn't overwrite the
    // variables of the screen already there.
    sm().set_var(award_var::award, encode(award));
    sm().set_var(award_var::entry, 0);
    return 1;
}

void draw_award_screen()
{
    AWARD* award = decode(sm().get_var(award_var::award));
    const AWARD_MANAGER* manager = get_award_manager();
    NATION_AWARDS* set = award && manager ? manager->set(award->set_index()) : nullptr;
    // The award is looked up again on each draw, so an encoded value that no longer leads to an
    // award with a definition is reported and the page left undrawn.
    if (!award || !set || !award->definition()) {
        REPORT_ERROR();
        return;
    }
    add_award_background(*award);
    add_award_title(*award, *set);
    char text[200];
    // The competition drop-down: one entry per group.
    const std::vector<int> starts = group_starts(*set);
    // A set with a single group has nothing to choose between and gets no drop-down.
    if (starts.size() >= 2) {
        const std::int16_t button = sm().add_button(105, 15, 120, 35, box_opaque_raised, ink(colour_navy), text_centred, 1,
                                                    normal_ink(), "", 0, 0);
        AREA_REQUEST menu;
        menu.x2 = 260, menu.y2 = static_cast<std::int16_t>(18 * starts.size()), menu.rows = static_cast<std::uint8_t>(starts.size());
        menu.flags = area_flag::drop_down | area_flag::open_downward;
        menu.colour = ink(colour_navy);
        // Ties the list to the small button above, which has no action of its own.
        menu.owner_object = button;
        const std::int16_t list = sm().add_area(menu);
        for (std::size_t g = 0; g < starts.size(); ++g) {
            const AWARD* first = set->award(starts[g]);
            const CLUB_COMP* comp = first ? database_tables().comps.get(first->competition_id()) : nullptr;
            if (comp) std::snprintf(text, sizeof text, " %s", comp->short_name);
            else format_message(text, " Overall");
            // The parameter is the index of the group's first award; award_screen_event passes it
            // to award_in_group as group_start.
            sm().add_cell_button(list, 0, static_cast<std::int32_t>(g), 0, ink(colour_navy), 0, 1, normal_ink(), text,
                                 award_action::open_group, starts[g]);
        }
    }
    service<PAGE_FRAME_CALLS>().add_menubar();
    sm().add_subtitle(award->definition()->name);
    int top = 145;
    // "View": the set's awards of the same competition.
    std::vector<int> same;
    // Looks through the whole set and not just the current group, so awards of the same
    // competition that stand apart are listed too.
    for (int i = 0; i < set->count(); ++i)
        if (const AWARD* a = set->award(i); a && a->competition_id() == award->competition_id()) same.push_back(i);
    if (same.size() >= 2) {
        format_message(text, "View");
        const std::int16_t view = sm().add_button(110, 145, 235, 165, box_opaque_raised, ink(colour_navy), text_centred, 1,
                                                  normal_ink(), text, 0, 0);
        AREA_REQUEST menu;
        // The row count is one byte, so it is held at 255 and the loop below stops at the same
        // number.
        menu.x2 = 320, menu.y2 = static_cast<std::int16_t>(18 * same.size()), menu.rows = static_cast<std::uint8_t>(std::min<std::size_t>(same.size(), 255));
        menu.flags = area_flag::drop_down | area_flag::open_downward;
        menu.colour = ink(colour_navy);
        menu.owner_object = view;
        const std::int16_t list = sm().add_area(menu);
        for (std::size_t k = 0; k < same.size() && k < 255; ++k) {
            const AWARD* a = set->award(same[k]);
            const STAFF_COMP* d = a->definition();
            // Set 1 shows the full award names, the other sets the short ones. The null test
            // matters because, unlike the award shown, the others may have no definition.
            std::snprintf(text, sizeof text, " %s", d ? (set->set_index() == 1 ? d->name : d->short_name) : "");
            // The award already on the page is highlighted as plain text, as choosing it would
            // change nothing.
            if (same[k] == award->award_index())
                sm().add_cell_text(list, 0, static_cast<std::int32_t>(k), 0, ink(colour_navy), 0, 1, highlight_ink(), text);
            else
                sm().add_cell_button(list, 0, static_cast<std::int32_t>(k), 0, ink(colour_navy), 0, 1, normal_ink(), text,
                                     award_action::view, same[k]);
        }
        top = 170;
    }
    // Only year awards have a shortlist, so the kind must be checked before the cast. The button
    // appears once there is at least one nominee.
    if (award->kind() == AWARD_KIND::year) {
        const AWARD_SHORTLIST* shortlist = static_cast<const YEAR_AWARD*>(award)->shortlist();
        if (shortlist && !shortlist->nominees().empty()) {
            format_message(text, "Nominations");
            sm().add_button(655, 145, 780, 165, box_opaque_raised, ink(colour_navy), text_centred, 1, normal_ink(), text,
                            award_action::nominations, 0);
            // The View and Nominations buttons share the strip from y 145 to 165; with either of
            // them present the page itself starts at 170 instead of 145.
            top = 170;
        }
    }
    set->prepare_award_display(award);
    // The kind decides which cast is valid, so a new award kind needs a case here as well as a
    // page function.
    switch (award->kind()) {
    case AWARD_KIND::year: draw_year_page(*static_cast<const YEAR_AWARD*>(award), top); break;
    case AWARD_KIND::month: draw_month_page(*static_cast<const MONTH_AWARD*>(award), top); break;
    case AWARD_KIND::team: draw_team_page(*static_cast<const TEAM_AWARD*>(award), top); break;
    }
    add_back_next_buttons(!sm().at_first_screen(0), !sm().at_last_screen());
}

std::int32_t award_screen_event(std::int16_t object)
{
    // A negative object number means no object was hit; it counts as action 0 and parameter 0.
    const std::int32_t action = object >= 0 ? sm().get_object_action(object) : 0;
    const std::int32_t parameter = object >= 0 ? sm().get_object_param(object) : 0;
    AWARD* award = decode(sm().get_var(award_var::award));
    const AWARD_MANAGER* manager = get_award_manager();
    NATION_AWARDS* set = award && manager ? manager->set(award->set_index()) : nullptr;
    switch (action) {
    case award_action::open_group: {
        // set is null whenever award is, so testing set is enough before award is used.
        const AWARD* target = set ? set->award(award_in_group(*set, award->award_index(), parameter)) : nullptr;
        if (!target || !target->definition()) {
            REPORT_ERROR();
            return event_result::handled;
        }
        // A new award screen of that award (addressed by its place, as definitions may repeat across sets).
        if (!sm().open_screen(draw_award_screen, award_screen_event, 0, nullptr)) return event_result::handled;
        sm().set_var(award_var::award, encode(target));
        sm().set_var(award_var::entry, 0);
        return event_result::new_screen;
    }
    // Unlike open_group, this changes the award in place and rebuilds the same screen. The entry
    // goes back to 0 because the other award has its own history.
    case award_action::view:
        if (const AWARD* target = set ? set->award(parameter) : nullptr) {
            sm().set_var(award_var::award, encode(target));
            sm().set_var(award_var::entry, 0);
        }
        return event_result::rebuild;
    case award_action::nominations: create_nominations_screen(award); return event_result::new_screen;
    case award_action::older:
    case award_action::newer:
        if (award && award->kind() == AWARD_KIND::team) {
            // Older counts up and newer counts down, as the entry is counted back from the newest
            // team. There is no range check here; draw_team_page turns an outside value into 0.
            sm().set_var(award_var::entry, sm().get_var(award_var::entry) + (action == award_action::older ? 1 : -1));
            return event_result::rebuild;
        }
        break;
    default: break;
    }
    // Whatever the cases above leave goes to the page frame, including a step older or newer on an
    // award that isn't a team award.
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}

// Opens the nominations of a year award and returns 1; a null award or one of another kind is
// reported and gives 0.
int create_nominations_screen(const AWARD* award)
{
    if (!award || award->kind() != AWARD_KIND::year) {
        REPORT_ERROR();
        return 0;
    }
    const AWARD_SHORTLIST* shortlist = static_cast<const YEAR_AWARD*>(award)->shortlist();
    const STAFF* manager = screen_manager_person();
    // -2 is used here when there is no shortlist, no manager or no voting slot for him. Otherwise
    // get_vote answers: -1 opens the screen in vote mode, and a value from 0 up is the index of
    // the nominee he voted for.
    const int state = shortlist && manager && human_vote_slot(*manager) >= 0 ? shortlist->get_vote(*manager) : -2;
    if (!sm().open_screen(draw_nominations_screen, nominations_screen_event, state == -1 ? 1 : 0, nullptr)) return 0;
    sm().set_var(nominations_var::award, encode(award));
    sm().set_var(nominations_var::vote_mode, state == -1 ? 1 : 0);
    return 1;
}

void draw_nominations_screen()
{
    AWARD* award = decode(sm().get_var(nominations_var::award));
    const AWARD_MANAGER* manager = get_award_manager();
    NATION_AWARDS* set = award && manager ? manager->set(award->set_index()) : nullptr;
    if (!award || !set || !award->definition() || award->kind() != AWARD_KIND::year) {
        REPORT_ERROR();
        return;
    }
    const bool vote_mode = sm().get_var(nominations_var::vote_mode) != 0;
    add_award_background(*award);
    add_award_title(*award, *set, award->definition()->name);
    service<PAGE_FRAME_CALLS>().add_menubar();
    char text[160];
    format_message(text, "Nominations");
    sm().add_subtitle(text);
    const AWARD_SHORTLIST* shortlist = static_cast<const YEAR_AWARD*>(award)->shortlist();
    const STAFF* voter = screen_manager_person();
    // Read again on each draw, unlike vote_mode, so a vote given since the screen opened shows in
    // its colour.
    const int voted = shortlist && voter && human_vote_slot(*voter) >= 0 ? shortlist->get_vote(*voter) : -2;
    const int count = shortlist ? static_cast<int>(shortlist->nominees().size()) : 0;
    static const std::uint8_t weights[3] = {14, 10, 8};
    const std::int16_t table = add_table(145, 3, weights, std::max(1, count), 110, 780, std::min(page_bottom, 145 + 18 * std::max(1, count)));
    const DATABASE_TABLES& t = database_tables();
    for (int i = 0; i < count; ++i) {
        const AWARD_NOMINEE& n = shortlist->nominees()[static_cast<std::size_t>(i)];
        const STAFF* person = t.staff.get(n.staff_id);
        // A nominee without a staff record leaves his row blank; the row number stays equal to the
        // nominee's index, which the comparison with voted relies on.
        if (!person) continue;
        char name[120] = {};
        seam_get_staff_name(person, 1, name, sizeof name);
        std::snprintf(text, sizeof text, "  %s", name);
        // The manager's own vote wins over the yellow of human-managed persons. The club and
        // nation cells of the row take the same colour.
        const std::int16_t ink = i == voted ? vote_ink() : highlighted(person) ? highlight_ink() : normal_ink();
        // In vote mode a click on the name is a vote; otherwise the same cell is an ordinary
        // person link.
        if (vote_mode) sm().add_cell_button(table, 0, i, 0, 0, 1, list_font, ink, text, nominations_action::vote, person->id);
        else sm().add_cell_button(table, 0, i, 0, 0, 1, list_font, ink, text, link_person, person->id);
        add_club(table, 1, i, n.club_id, ink);
        if (const NATION* nation = t.nations.get(person->nation)) {
            const CLUB* side = get_national_team(nation);
            // The nation's cell opens its national side's club page, and is plain text for a
            // nation without a side.
            if (side) sm().add_cell_button(table, 2, i, 0, 0, 1, list_font, ink, nation->short_name, link_club, side->id);
            else sm().add_cell_text(table, 2, i, 0, 0, 1, list_font, ink, nation->short_name);
        }
    }
    if (vote_mode) {
        // Vote mode draws its own bar in place of the usual Back and Next buttons, because its
        // Back has to reach nominations_screen_event with an action of its own.
        sm().add_text(100, 555, 790, 590, box_opaque_raised, ink(colour_navy), 0, 1, normal_ink(), "");
        format_message(text, "Back");
        sm().add_button(110, 560, 230, 585, box_opaque_raised, ink(colour_navy), text_centred, 1, normal_ink(), text,
                        nominations_action::back, 0);
        format_message(text, "Next");
        const bool forward = !sm().at_last_screen();
        // Next carries event_result::forward as its action. The event function has no case for it
        // and hands the click to frame_event; on the last screen it is grey with action 0.
        sm().add_button(660, 560, 780, 585, box_opaque_raised, ink(colour_navy), text_centred, 1,
                        forward ? normal_ink() : ink(colour_grey), text, forward ? event_result::forward : 0, 0);
    } else {
        add_back_next_buttons(!sm().at_first_screen(0), !sm().at_last_screen());
    }
}

std::int32_t nominations_screen_event(std::int16_t object)
{
    const std::int32_t action = object >= 0 ? sm().get_object_action(object) : 0;
    AWARD* award = decode(sm().get_var(nominations_var::award));
    AWARD_MANAGER* manager = get_award_manager();
    const STAFF* voter = screen_manager_person();
    // Votes are handled only on a screen opened in vote mode with award, manager and voter all
    // present; otherwise the click goes to frame_event.
    if (sm().get_var(nominations_var::vote_mode) != 0 && award && manager && voter) {
        if (action == nominations_action::vote) {
            const STAFF* person = database_tables().staff.get(sm().get_object_param(object));
            // The choice is handed to the award manager before the profile opens, so it is already
            // set when that screen comes up. The award is named by its set and its place in it.
            manager->set_vote_invitation(*voter, person, award->set_index(), award->award_index());
            const SHELL_SCREEN_OPENERS* openers = find_service<SHELL_SCREEN_OPENERS>();
            // The services may be missing or have no profile opener, so both are tested before the
            // call.
            if (person && openers && openers->profile) openers->profile(person->id, 1, 1, 0);
            return event_result::new_screen;
        }
        if (action == nominations_action::back) {
            // Leaving by Back passes a null person for the same award, in place of a chosen
            // nominee, and then closes the screen.
            manager->set_vote_invitation(*voter, nullptr, award->set_index(), award->award_index());
            return event_result::close_popup;
        }
    }
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}

// Opens the nominations that a news item of this manager speaks of. Returns 0 without a news store
// or when the item isn't found.
int open_nominations_from_news(const STAFF& manager, std::int32_t item_id)
{
    NEWS* news = get_news();
    NEWS_ITEM item;
    if (!news || news->find_item(&manager, item_id, &item) != 1) return 0;
    const AWARD_MANAGER* awards = get_award_manager();
    // The item's field 0 is the award's set index and field 1 its index in the set. If they lead
    // to no award, create_nominations_screen reports the null and returns 0.
    const AWARD* award = awards ? awards->get_award(item.get_field(0), item.get_field(1)) : nullptr;
    return create_nominations_screen(award);
}
