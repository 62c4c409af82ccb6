// The Transfers view of the club screen (view 2): one season's moves of a club in one of six selections
// (players, loans or staff, in or out), or the moves agreed for the future with the stage each has reached,
// each list with its total.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/date.h"
#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/info/screens/club_screen.h"
#include "code/info/screens/club_transfers.h"
#include "code/info/screens/comp_screen_parts.h"
#include "code/services/comp_screens.h"
#include "code/services/finance.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"

using namespace comp_parts;

namespace {
// The link numbers go into table cells as their action, with the club or person id as parameter.
// The action numbers below are the ones transfers_view_event answers itself.
constexpr std::int32_t link_club = 2005, link_person = 2007, link_future_person = 2011;
constexpr std::int32_t action_selection = 26, action_previous_season = 27, action_next_season = 28;

// The bit serves twice: it is compared with the current selection, and as the menu entry's
// parameter it comes back through get_object_param when the entry is chosen.
struct SELECTION_ITEM {
    std::int32_t bit;
    const char* label;
};
// The order here is the order of the View menu. add_transfers_view accepts no selection outside
// this table, so a new selection needs an entry here as well as a bit.
constexpr SELECTION_ITEM selection_items[] = {{transfers_bit::players_in, " Players In"}, {transfers_bit::players_out, " Players Out"},
                                              {transfers_bit::future, " Future Transfers"},  {transfers_bit::loans_in, " Loans In"},
                                              {transfers_bit::loans_out, " Loans Out"},     {transfers_bit::staff_in, " Staff In"},
                                              {transfers_bit::staff_out, " Staff Out"}};

// The season's moves the view keeps between draws (variable 21): the season they were fetched for.
struct KEPT_MOVES {
    // Club and season together are the key that add_transfers_view checks before reusing the list.
    // The year is the effective season, not the chosen year held in variable 23.
    std::int32_t club = -1;
    int year = 0;
    std::vector<PAST_MOVE> moves;
};

// The cast holds only while variable 21 is given nothing but a KEPT_MOVES. Callers must allow for
// null, which means no list has been fetched yet.
KEPT_MOVES* kept_moves() { return static_cast<KEPT_MOVES*>(sm().get_var_pointer(club_var::past_transfers)); }

// The club of the human manager at the screen (-1: none).
std::int32_t own_club_of_manager()
{
    const STAFF* manager = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    return manager ? std::int32_t{manager->club} : -1;
}

}  // namespace

// A fee other than zero decides the text before the kind does, so a loan with a fee shows the
// money. Only a zero fee reaches the words: kind 2 gives "Loan" for a past move but falls through
// to "Free" for a future one.
void transfer_fee_text(std::int32_t fee, int kind, bool past, char* text, int length)
{
    // The length must be the real, positive size of the buffer, since the cast would turn a
    // negative one into a huge size.
    const std::size_t n = static_cast<std::size_t>(length);
    if (fee != 0) {
        char money[100];
        const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
        finance.format_money(money, sizeof money, finance.get_display_amount(fee, 0), 5);
        if (kind == 1) format_message(text, n, "<%s - cash e.g. \xA3" "1.2M> p/x", money);
        else std::snprintf(text, n, "%s", money);
        return;
    }
    if (kind == 1) format_message(text, n, "Exch");
    else if (kind == 2 && past) format_message(text, n, "Loan");
    else if (kind == 4) format_message(text, n, "Bos");
    else format_message(text, n, "Free");
}

// Both years move back together while today lies before the season's start. With a start on 1 July
// 1999 and today 10 March 1999, a chosen 1999 gives effective 1998 and latest 1998; from 1 July
// on, both are 1999.
TRANSFERS_SEASON transfers_view_season(const DATE& today, const DATE& current_season_start, int chosen_year)
{
    TRANSFERS_SEASON season{chosen_year, today.year};
    if (today < current_season_start) {
        --season.effective;
        --season.latest;
    }
    return season;
}

DATE transfers_season_first_day(const DATE& season_start, int year, int first_year)
{
    return year == first_year ? DATE::DATE_from_day_of_year(1, static_cast<std::uint16_t>(year)) : season_start;
}

// The selection is split into three questions: direction, loan and staff. Loans In (0x10) gives in
// and loans, so it keeps moves of kind 2 whose to_club is this club. Players In keeps every kind
// except 2 and 5.
std::vector<PAST_MOVE> select_past_moves(const std::vector<PAST_MOVE>& moves, std::int32_t club, std::int32_t selection,
                                         const DATE& first, const DATE& end)
{
    const bool in = selection & (transfers_bit::players_in | transfers_bit::loans_in | transfers_bit::staff_in);
    const bool loans = selection & (transfers_bit::loans_in | transfers_bit::loans_out);
    const bool staff = selection & (transfers_bit::staff_in | transfers_bit::staff_out);
    std::vector<PAST_MOVE> kept;
    for (const PAST_MOVE& move : moves) {
        if ((in ? move.to_club : move.from_club) != club) continue;
        if (staff != (move.kind == 5)) continue;
        if (!staff && loans != (move.kind == 2)) continue;
        DATE date = DATE::DATE_from_day_of_year(move.day, move.year);
        // The end is exclusive, so a move dated on the first day of the next season belongs to
        // that season alone and is never listed in both.
        if (date < first || !(date < end)) continue;
        kept.push_back(move);
    }
    // The sort is stable, so moves of the same day stay in the order in which they were passed in.
    std::stable_sort(kept.begin(), kept.end(), [](const PAST_MOVE& a, const PAST_MOVE& b) {
        return a.year != b.year ? a.year < b.year : a.day < b.day;
    });
    return kept;
}

bool future_row_shown(const FUTURE_MOVE_ROW& row, std::int32_t club, std::int32_t own_club)
{
    if (row.made_public || row.stage == 6) return true;
    // The test for own_club >= 0 keeps a manager without a club (-1) from matching a row whose
    // other club is also -1.
    return own_club >= 0 && (own_club == club || own_club == row.other_club);
}

std::int64_t future_rows_total(const std::vector<FUTURE_MOVE_ROW>& rows)
{
    // The sum is kept in 64 bits so that adding up many large fees does not overflow. Sales of 500
    // and 300 against a purchase of 200 give 600; purchases above sales give a negative total,
    // which the view prints with a minus sign.
    std::int64_t total = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FUTURE_MOVE_ROW& row = rows[i];
        if (row.direction == 0) {
            total -= row.fee;
            continue;
        }
        // A sale counts once for the person, however many rows hold him.
        bool earlier = false;
        for (std::size_t j = 0; j < i && !earlier; ++j) earlier = rows[j].person == row.person;
        if (!earlier) total += row.fee;
    }
    return total;
}

void free_transfers_view_list()
{
    // List and count are cleared together, so the count never describes a list that is gone.
    sm().set_var(club_var::past_transfers, 0);
    sm().set_var(club_var::past_transfer_count, 0);
}

// Everything is worked out again from the screen variables on each draw: first the season, then
// the selection, then the rows. The future and past branches fill the same four columns and both
// leave row and total ready for the shared last line.
void add_transfers_view(int top, int bottom)
{
    const DATABASE_TABLES& db = database_tables();
    const CLUB* club = db.clubs.get(sm().get_var(club_var::club));
    if (!club) {
        REPORT_ERROR();
        return;
    }
    const COMP_SCREEN_SERVICES& comps = service<COMP_SCREEN_SERVICES>();
    const DATE today = game_state().today;
    CLUB_SEASON_SPAN current;
    // Without a season for the club the calendar year stands in. Its start is not after today, so
    // transfers_view_season leaves the chosen year as it is.
    if (!comps.get_club_season(club->id, today.year, current)) current.first = DATE::DATE_from_day_of_year(0, today.year);
    const TRANSFERS_SEASON season = transfers_view_season(today, current.first, sm().get_var(club_var::transfers_season));
    // Only the low byte holds the selection; transfers_view_event preserves the bits above it.
    std::int32_t selection = sm().get_var(club_var::transfers_selection) & 0xFF;
    // A value that is not in the table, such as 0 before anything was chosen, shows Players In.
    // The variable itself is left unchanged.
    if (std::none_of(std::begin(selection_items), std::end(selection_items), [&](const SELECTION_ITEM& i) { return i.bit == selection; }))
        selection = transfers_bit::players_in;
    const bool future = selection == transfers_bit::future;
    char text[200], label[100] = {};

    CLUB_SEASON_SPAN span;
    // The fallback runs from the start of the effective year to the start of the next, end
    // exclusive, and is named by the plain year, for example "1998".
    if (!comps.get_club_season(club->id, season.effective, span)) {
        span.first = DATE::DATE_from_day_of_year(0, static_cast<std::uint16_t>(season.effective));
        span.end = DATE::DATE_from_day_of_year(0, static_cast<std::uint16_t>(season.effective + 1));
        std::snprintf(span.name, sizeof span.name, "%d", season.effective);
    }
    // The game's first season also holds the moves made in its year before the season began.
    span.first = transfers_season_first_day(span.first, season.effective, game_state().game_start_date.year);
    // Future moves do not depend on a season, so the arrows are left out for them.
    if (!future) {
        char back[100], forward[100];
        format_message(back, "<%s - ignore> Season", "<<");
        format_message(forward, "Season <%s - ignore>", ">>");
        const char* const texts[2] = {back, forward};
        // These flags carry the limits of the season range, because transfers_view_event steps the
        // year without testing it. With a game begun in 1998 and latest 2000, season 1998 has only
        // the forward arrow live and 2000 only the back one.
        const bool live[2] = {season.effective > game_state().game_start_date.year, season.effective < season.latest};
        const std::int32_t actions[2] = {action_previous_season, action_next_season};
        add_arrow_strip(110, top, 360, texts, live, actions);
    }
    format_message(text, "View");
    const std::int16_t view = sm().add_button(655, top, 780, top + 20, box_opaque_raised, static_cast<std::int16_t>(colour_navy),
                                              text_centred, 1, static_cast<std::int16_t>(colour_white), text, 0, 0);
    const std::int16_t menu = sm().add_popup_menu(view);
    for (const SELECTION_ITEM& item : selection_items) {
        format_message(text, item.label, "");
        if (item.bit == selection) {
            sm().add_checked_menu_item(menu, text, 0, item.bit);
            // The heading reuses the menu text without its leading space. The selection was
            // checked against the table above, so one item always matches and fills the label.
            std::snprintf(label, sizeof label, "%s", text + (text[0] == ' ' ? 1 : 0));
        } else {
            add_link_text(menu, text, action_selection, item.bit);
        }
    }
    if (future) std::snprintf(text, sizeof text, "%s", label);
    else format_message(text, "<%s - Title(e.g.Players In)> - Season <%s - season e.g. 1998/9>", label, span.name);
    sm().add_text(110, top + 25, 780, top + 60, 0, 0, text_centred, 3, static_cast<std::int16_t>(colour_yellow), text);

    static const std::uint8_t widths[4] = {5, 13, 10, 5};
    // The 81 covers the 65 by which the table starts below the top, plus 16 more kept free of
    // rows.
    const std::int16_t area = add_table_area(top + 65, bottom, 4, widths, visible_rows(bottom - top - 81, 3));
    int row = 0;
    std::int64_t total = 0;
    if (future) {
        // Rows are filtered before anything is drawn, and the total is taken from the same
        // filtered list, so a hidden deal does not show through in the sum.
        std::vector<FUTURE_MOVE_ROW> shown;
        const std::int32_t own = own_club_of_manager();
        for (const FUTURE_MOVE_ROW& r : service<TRANSFER_MARKET_SERVICES>().get_club_future_rows(*club))
            if (future_row_shown(r, club->id, own)) shown.push_back(r);
        static const char* const stages[6] = {"Offer", "Negotiation", "Contract", "Work Permit", "Confirmation", "Delayed"};
        for (const FUTURE_MOVE_ROW& r : shown) {
            // Stage 6 has a date instead of a stage name. The names cover stages 0 to 5, and a
            // higher number falls back to "Offer" rather than reading past the array.
            if (r.stage == 6) DATE::DATE_from_day_of_year(r.day, r.year).format_short_numeric(text, sizeof text, 255);
            else format_message(text, r.stage < 6 ? stages[r.stage] : "Offer");
            cell(area, 0, row, text, colour_light_grey, 0, 0, 2);
            const STAFF* person = db.staff.get(r.person);
            char name[128] = {};
            if (person) get_staff_name(person, name, sizeof name, 1);
            std::snprintf(text, sizeof text, "  %s", name);
            // When the person is not found the name stays blank and the cell gets no link.
            cell(area, 1, row, text, colour_white, person ? link_future_person : 0, r.person, 3, 1);
            if (const CLUB* other = db.clubs.get(r.other_club)) {
                format_message(text, r.direction == 1 ? "to {}<%s - Club Name(e.g.Liverpool)>{}" : "from {}<%s - Club Name(e.g.Liverpool)>{}",
                               other->short_name_attribute, 100, other->short_name);
                cell(area, 2, row, text, team_colour(other), link_club, other->id, 3, 1);
            } else {
                format_message(text, "from Free Transfer");
                cell(area, 2, row, text, colour_light_grey, 0, 0, 3, 1);
            }
            transfer_fee_text(r.fee, r.kind, false, text, sizeof text);
            // The row advances only with the last cell, so after the loop it already points at the
            // line for the total.
            cell(area, 3, row++, text, colour_yellow, 0, 0, 2);
        }
        total = future_rows_total(shown);
    } else {
        KEPT_MOVES* kept = kept_moves();
        // The selection is not part of the key: the kept list holds moves of all kinds, and
        // select_past_moves picks from it on each draw. Switching from Players In to Loans Out
        // therefore needs no new fetch.
        if (!kept || kept->club != club->id || kept->year != season.effective) {
            // The screen owns the moves: they go with it however it goes, and setting them again frees the old.
            auto fetched = std::make_unique<KEPT_MOVES>(KEPT_MOVES{club->id, season.effective, {}});
            // The fetch works in whole months and the end is exclusive. An end of 1 July 1999
            // becomes 30 June, so June is the last month asked for; days outside the season are
            // dropped later by select_past_moves.
            const DATE last = span.end.subtract_days(1);
            service<TRANSFER_RELEASE_SERVICES>().get_past_moves(span.first.get_month(), span.first.year, last.get_month(), last.year,
                                                                fetched->moves);
            // The pointer must be taken again here, because storing the new list frees the one it
            // pointed to before.
            kept = sm().set_var_owned(club_var::past_transfers, std::move(fetched));
            sm().set_var(club_var::past_transfer_count, static_cast<std::int32_t>(kept->moves.size()));
        }
        const bool in = selection & (transfers_bit::players_in | transfers_bit::loans_in | transfers_bit::staff_in);
        for (const PAST_MOVE& move : select_past_moves(kept->moves, club->id, selection, span.first, span.end)) {
            DATE::DATE_from_day_of_year(move.day, move.year).format_short_numeric(text, sizeof text, 255);
            cell(area, 0, row, text, colour_light_grey, 0, 0, 2);
            char name[128] = {};
            // The name comes from the indexes stored in the move, so it can be shown even when the
            // staff record is gone or has changed.
            format_name_from_indexes(move.first_name, move.second_name, move.common_name, name, sizeof name, 1, move.person);
            std::snprintf(text, sizeof text, "  %s", name);
            const STAFF* person = db.staff.get(move.person);
            // The link is given only while the staff record still carries all three names of the
            // move; otherwise the id could open a page under a different name.
            const bool same = person && std::int32_t{person->first_name} == move.first_name &&
                              std::int32_t{person->second_name} == move.second_name &&
                              std::int32_t{person->common_name} == move.common_name;
            cell(area, 1, row, text, colour_white, same ? link_person : 0, move.person, 3, 1);
            // The other club is at the opposite end of the move: where it came from for the "in"
            // selections, where it went for the "out" ones.
            if (const CLUB* other = db.clubs.get(in ? move.from_club : move.to_club)) {
                cell(area, 2, row, other->short_name, team_colour(other), link_club, other->id, 3, 1);
            } else {
                format_message(text, "Free Transfer");
                cell(area, 2, row, text, colour_light_grey, 0, 0, 3, 1);
            }
            transfer_fee_text(move.fee, move.kind, true, text, sizeof text);
            cell(area, 3, row++, text, colour_yellow, 0, 0, 2);
            // Past fees are simply added up for either direction, since one selection holds only
            // arrivals or only departures. Subtraction happens only for future moves.
            total += move.fee;
        }
    }
    // The total under the last row; a negative sum as "-" and the amount.
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    char money[100];
    // The amount is formatted without its sign, which is put in front afterwards: a total of
    // -300000 is formatted as 300000 and then given the "-".
    finance.format_money(money, sizeof money, finance.get_display_amount(total < 0 ? -total : total, 0), 5);
    std::snprintf(text, sizeof text, "%s%s", total < 0 ? "-" : "", money);
    cell(area, 3, row, text, colour_light_cyan, 0, 0, 2);
    sm().set_area_top_row(area, sm().get_var(club_var::transfers_row));
    // transfers_view_event needs this area number to read how far the table was scrolled.
    sm().set_var(club_var::transfers_area, area);
}

std::int32_t transfers_view_event(std::int16_t object)
{
    if (object == -1) return 0;
    // The scroll position is saved before the action is looked at, so it survives events this view
    // does not handle itself. A new selection or season resets it to 0 below, as the old position
    // means nothing in another list.
    sm().set_var(club_var::transfers_row, sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(club_var::transfers_area))));
    const std::int32_t action = sm().get_object_action(object);
    const std::int32_t parameter = sm().get_object_param(object);
    if (action == action_selection) {
        const std::int32_t current = sm().get_var(club_var::transfers_selection);
        // A single bit has nothing in common with itself minus one: 0x10 & 0x0F is 0 and passes,
        // while 0x30 & 0x2F is 0x20 and is refused.
        const bool single = parameter >= 1 && parameter <= 0x80 && (parameter & (parameter - 1)) == 0;
        // Choosing the selection already shown returns without a rebuild and leaves the scroll
        // position alone.
        if (!single || parameter == (current & 0xFF)) return 0;
        // Only the low byte is replaced: 0x101 with a parameter of 0x10 becomes 0x110.
        sm().set_var(club_var::transfers_selection, (current & ~0xFF) | parameter);
        sm().set_var(club_var::transfers_row, 0);
        return event_result::rebuild;
    }
    if (action == action_previous_season || action == action_next_season) {
        // The step is applied to the chosen year, not the effective one. transfers_view_season
        // shifts both neighbours alike, so one step still moves the page by exactly one season.
        const std::int32_t year = sm().get_var(club_var::transfers_season) + (action == action_next_season ? 1 : -1);
        sm().set_var(club_var::transfers_season, year & 0xFFFF);
        sm().set_var(club_var::transfers_row, 0);
        return event_result::rebuild;
    }
    // The club and person links end here too: they are not acted on in this function, which has by
    // then only saved the scroll position.
    return 0;
}
