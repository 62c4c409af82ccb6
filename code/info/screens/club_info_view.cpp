// The General Info page of the club screen (view 5, "Finances & Info" for the human manager's own club): the
// club's nation, status, finances, ground and training ground with its non-playing staff, and for the own club
// the money tables of this and last month and season.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <vector>

#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/os.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/names/english_names.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/nationality.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/people_order.h"
#include "code/database/records/database_tables.h"
#include "code/info/player_table.h"
#include "code/info/screens/club_info.h"
#include "code/info/screens/club_screen.h"
#include "code/info/screens/comp_screen_parts.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/game_options.h"
#include "code/services/people.h"
#include "code/services/tactics.h"
#include "code/services/service_slot.h"

using namespace comp_parts;

namespace {
// The first code goes on the nation cell with the id of that nation's side as its parameter. The
// other two go on staff names with the person's id, the last one when the page shows a national
// side.
constexpr std::int32_t link_club = 2005, link_person = 2007, link_national_person = 2012;
// The action of the unticked View menu items. Its parameter is the view bit, which
// club_info_view_event stores in info_page.
constexpr std::int32_t action_info_view = 32;

// One entry of the View menu. The bit identifies the view and is also the parameter the menu item
// sends back, so it must be unique in the table.
struct VIEW_ITEM {
    std::int32_t bit;
    const char* label;
    // Hides the entry unless the human manages the club. shown_info_view doesn't read this flag:
    // it names general and stats itself, so a new view open to other clubs has to be added there
    // as well.
    bool own_only;
};
// The entries in menu order, and also the list of valid views: shown_info_view falls back to
// General Info for a bit that isn't here. Each label starts with one blank, which
// draw_club_info_view strips for the page title.
constexpr VIEW_ITEM view_items[] = {{info_view_bit::general, " General Info", false},
                                    {info_view_bit::stats, " Stats", false},
                                    {info_view_bit::finances, " Finances", true},
                                    {info_view_bit::income, " Income", true},
                                    {info_view_bit::expenditure, " Expenditure", true}};

// The fields of a totals block in their stored order (players bought first).
enum FIELD {
    // Each enumerator is the index into CLUB_MONEY_TOTALS::amount, so players_bought is 0, wages 6
    // and merchandising 17. Reordering them would put amounts under the wrong labels.
    players_bought, players_sold, other_expenditure, interest_paid, league_fines, ground_maintenance, wages, dividends,
    bonuses, signing_on_fees, gate_receipts, other_income, prize_money, season_tickets, interest_earned, investments,
    tv_revenue, merchandising
};
// Ties a stored field to its label, so that the order on screen is free of the stored order.
struct MONEY_ROW {
    FIELD field;
    const char* label;
};
// The nine income fields. The callers loop to a literal 9 and put the total in row 12, so a row
// added here needs those numbers changed too.
constexpr MONEY_ROW income_rows[] = {{gate_receipts, "  Gate Receipts"},       {season_tickets, "  Season Tickets"},
                                     {tv_revenue, "  TV Revenue"},             {merchandising, "  Merchandising"},
                                     {players_sold, "  Players Sold"},         {prize_money, "  Prize Money"},
                                     {investments, "  Investments"},           {interest_earned, "  Interest<%s - COMMENT - cash>"},
                                     {other_income, "  Other<%s - COMMENT - income>"}};
// The nine expenditure fields. With the income rows they cover each of the 18 fields once, so
// income less expenditure leaves nothing out and counts nothing twice.
constexpr MONEY_ROW expenditure_rows[] = {{wages, "  Wages"},
                                          {bonuses, "  Bonuses"},
                                          {signing_on_fees, "  Signing On Fees"},
                                          {dividends, "  Dividends"},
                                          {players_bought, "  Players Bought"},
                                          {ground_maintenance, "  Ground Maintenance"},
                                          {league_fines, "  League Fines"},
                                          {interest_paid, "  Interest<%s - COMMENT - cash>"},
                                          {other_expenditure, "  Other<%s - COMMENT - expenditure>"}};

// The amount of a field as the tables show it: the two 64-bit fields by their low 32 bits.
std::int64_t shown_amount(const CLUB_MONEY_TOTALS& totals, FIELD field)
{
    const std::int64_t amount = totals.amount[field];
    // The single rows and the sums both read their amounts through here, which keeps a total in
    // step with the rows above it.
    return field == players_bought || field == players_sold ? std::int64_t{static_cast<std::int32_t>(amount)} : amount;
}

// Converts each amount to the display currency before adding, so the total is the sum of the
// figures as shown. Converting a finished sum could differ from them by rounding.
std::int64_t display_sum(const CLUB_MONEY_TOTALS& totals, const MONEY_ROW* rows, int count)
{
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    std::int64_t sum = 0;
    for (int i = 0; i < count; ++i) sum += finance.get_display_amount(shown_amount(totals, rows[i].field), 0x20);
    return sum;
}

// Expects an amount already converted by get_display_amount. A text of 13 characters stays as it
// is; one of 14 or more is written again with format 0x21 to fit the column.
void money_text(std::int64_t display, char* text, int length)
{
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    finance.format_money(text, length, display, 0x22);
    if (std::strlen(text) >= 14) finance.format_money(text, length, display, 0x21);
}

// The text format of a money value: 0x40 where the display currency has no leading symbol, else 1.
int money_format() { return service<FINANCE_SERVICES>().currency_prefix_length() == 0 ? 0x40 : 1; }

// A profit or a balance: green from zero up, else the amount without its sign in brackets and red.
void signed_money_cell(std::int16_t area, int column, int row, std::int64_t display)
{
    // The second buffer is larger than the first, which leaves room for the two brackets.
    char money[100], text[120];
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    // The sign comes off before formatting because the brackets and the colour stand for it: -2500
    // is formatted as 2500, then bracketed and drawn in red.
    const std::int64_t size = display < 0 ? -display : display;
    finance.format_money(money, sizeof money, size, 0x22);
    // The length is tested before the brackets go on, and the limit is one lower than in
    // money_text: a loss of 12 characters passes and takes 14 with its brackets.
    if (std::strlen(money) >= 13) finance.format_money(money, sizeof money, size, 0x21);
    if (display < 0) std::snprintf(text, sizeof text, "(%s)", money);
    else std::snprintf(text, sizeof text, "%s", money);
    cell(area, column, row, text, display < 0 ? colour_red : colour_green, 0, 0, 3, money_format());
}

// Searches the clubs in table order for the first other one that has the same stadium and is
// marked as its owner. Null means that no club owns the ground, and stadium_text then calls it
// rented.
const CLUB* ground_owner(const CLUB& club, std::int32_t stadium)
{
    for (const CLUB& other : database_tables().clubs)
        if (&other != &club && std::int32_t{other.stadium} == stadium && other.owns_stadium) return &other;
    return nullptr;
}

}  // namespace

void stadium_text(const CLUB& club, bool national, char* text, int length)
{
    const DATABASE_TABLES& db = database_tables();
    const std::size_t n = static_cast<std::size_t>(length);
    const STADIUM* stadium = db.stadiums.get(club.stadium);
    // Everything below reads the stadium record, so a club without one has to leave here.
    if (!stadium) {
        format_message(text, n, national ? "Various" : "Unknown<%s - COMMENT - stadium>", "");
        return;
    }
    // The city may be missing too, which is why each case below has a form without it.
    const CITY* city = db.cities.get(stadium->city);
    if (club.owns_stadium) {
        // The attributes come first in the arguments, each followed by 100, and the names after
        // them, both in the order of the placeholders. A change to a format needs the same change
        // in its arguments.
        if (city)
            format_message(text, n, "{}<%s - stadium>{}, {}<%s - city>{}", stadium->name_attribute, 100, city->name_attribute, 100,
                           stadium->name, city->name);
        else
            std::snprintf(text, n, "%s", stadium->name);
        return;
    }
    // From here the club is a tenant. With a known owner the text ends in the owner's short name;
    // without one it only says that the ground is rented.
    if (const CLUB* owner = ground_owner(club, stadium->id)) {
        if (city)
            format_message(text, n, "{}<%s - stadium>{}, {}<%s - city>{} (Ground owned by {}<%s - COMMENT - Club Name (eg. Crystal Palace)>{})",
                           stadium->name_attribute, 100, city->name_attribute, 100, owner->short_name_attribute, 100,
                           stadium->name, city->name, owner->short_name);
        else
            format_message(text, n, "{}<%s - stadium>{} (Ground owned by {}<%s - COMMENT - Club Name (eg. Crystal Palace)>{})",
                           stadium->name_attribute, 100, owner->short_name_attribute, 100, stadium->name, owner->short_name);
    } else if (city) {
        // The rental note stands between the ground and the city here, while the owner's note
        // above comes after the city.
        format_message(text, n, "{}<%s - stadium>{} (Rented Stadium), {}<%s - city>{}", stadium->name_attribute, 100,
                       city->name_attribute, 100, stadium->name, city->name);
    } else {
        format_message(text, n, "{}<%s - stadium>{} (Rented Stadium)", stadium->name_attribute, 100, stadium->name);
    }
}

namespace {

// The club's non-playing staff as the club record links them: chairman, directors, manager, assistant,
// coaches, scouts and physios (at most 21).
std::vector<const STAFF*> non_playing_staff(const CLUB& club)
{
    const DATABASE_TABLES& db = database_tables();
    std::vector<const STAFF*> staff;
    // Ids without a staff record are passed over, so vacant posts leave no gaps. Someone linked in
    // two posts is added twice; add_general_info drops the repeat after sorting.
    auto add = [&](std::int32_t id) {
        if (const STAFF* person = db.staff.get(id)) staff.push_back(person);
    };
    add(club.chairman);
    // The loops take their bounds from the arrays declared in CLUB, so they follow a change of
    // size there.
    for (std::size_t at = 0; at < std::extent_v<decltype(CLUB::directors)>; ++at) add(club.directors[at]);
    add(club.manager);
    add(club.assistant_manager);
    for (std::size_t at = 0; at < std::extent_v<decltype(CLUB::coaches)>; ++at) add(club.coaches[at]);
    for (std::size_t at = 0; at < std::extent_v<decltype(CLUB::scouts)>; ++at) add(club.scouts[at]);
    for (std::size_t at = 0; at < std::extent_v<decltype(CLUB::physios)>; ++at) add(club.physios[at]);
    return staff;
}

// Used for sorting only; the list still shows the person's real job title. A manager and a
// player-manager tie here, so their names decide which comes first.
int job_rank(int job) { return job == job_player_manager ? job_manager : job; }

// Builds two tables, the facts from top + 65 to top + 207 and the staff list from top + 212 down
// to bottom. One text buffer serves both, so each text must be handed to its cell before the next
// is composed.
void add_general_info(const CLUB& club, bool national, int top, int bottom)
{
    const DATABASE_TABLES& db = database_tables();
    char text[300];
    static const std::uint8_t halves[2] = {2, 5};
    const std::int16_t area = add_table_area(top + 65, top + 207, 2, halves, 6);
    char badge[400] = {};
    // Without a badge file no picture is added and the table stands alone. The picture covers the
    // same height as the table, at the right of the page.
    if (find_club_badge_picture(&club, badge, sizeof badge)) {
        OBJECT_REQUEST picture;
        picture.type = guio_type::display_only | guio_type::picture;
        picture.x1 = 638, picture.y1 = top + 65;
        picture.x2 = 780, picture.y2 = top + 207;
        picture.text = badge;
        sm().add_object(picture);
    }
    // Overwrites the shared text buffer. A row's label therefore has to be placed before its value
    // is composed in the same buffer, as the stadium and facilities rows do.
    auto label = [&](int row, const char* format) {
        format_message(text, format, "");
        cell(area, 0, row, text, colour_light_grey, 0, 0, 3, 1);
    };
    // An action of 0 makes a plain cell; the nation row is the one that passes a link.
    auto value = [&](int row, const char* shown, std::int32_t action = 0, std::int32_t parameter = 0) {
        cell(area, 1, row, shown, colour_yellow, action, parameter, 2, 1);
    };
    const NATION* nation = db.nations.get(club.nation);
    if (national) {
        label(0, "  Continent");
        // Both the nation and its continent may be missing, and either case ends in the "Unknown"
        // text.
        const CONTINENT* continent = nation ? db.continents.get(nation->continent) : nullptr;
        if (continent) value(0, continent->name);
        else value(0, format_message(text, "Unknown<%s - COMMENT - continent>", ""));
    } else {
        label(0, "  Nation");
        if (nation) {
            // The nation's name becomes a link only if the nation has a side to open.
            const CLUB* side = get_national_team(nation);
            value(0, nation->name, side ? link_club : 0, side ? side->id : 0);
        } else {
            value(0, format_message(text, "Unknown<%s - COMMENT - nation>", ""));
        }
    }
    label(1, "  Status<%s - COMMENT - club professional status>");
    if (national) value(1, "-");
    else value(1, format_message(text, club_status_text(club.professional_status), ""));
    label(2, "  Finances");
    // Filled in by get_financial_state and used only when it succeeds; otherwise the row shows a
    // dash. Only a crisis value of exactly 1 counts as receivers for finance_state_text.
    int state = 0, crisis = 0;
    if (national) value(2, "-");
    else if (service<FINANCE_SERVICES>().get_financial_state(club, &state, &crisis)) value(2, format_message(text, finance_state_text(state, crisis == 1), ""));
    else value(2, "-");
    label(3, "  Stadium");
    stadium_text(club, national, text, sizeof text);
    value(3, text);
    label(4, "  Facilities");
    const STADIUM* stadium = db.stadiums.get(club.stadium);
    if (stadium) facilities_text(stadium->capacity, stadium->seated_capacity, stadium->retractable_roof, stadium->undersoil_heating, text, sizeof text);
    else std::snprintf(text, sizeof text, "-");
    value(4, text);
    // For a national side the sixth row of the table stays empty.
    if (!national) {
        label(5, "  Training Ground");
        value(5, format_message(text, training_ground_text(club.training_facilities, club.reputation), ""));
    }

    // The staff list.
    static const std::uint8_t staff_widths[2] = {2, 3};
    // The rows that fit the list's height, but at least 3. The 228 is the list's offset of 212
    // plus 16 more.
    const int rows = std::max(3, visible_rows(bottom - top - 228, 3));
    std::vector<const STAFF*> staff = non_playing_staff(club);
    const auto compare = national ? compare_staff_by_national_job : compare_staff_by_club_job;
    // The comparers take pointers to pointers, hence the addresses of the lambda's own parameters.
    // The sort is stable, so people with equal job and name keep the order of the club record.
    std::stable_sort(staff.begin(), staff.end(), [compare](const STAFF* a, const STAFF* b) { return compare(&a, &b) < 0; });
    // Two rows go to the heading and the blank line below it, so 21 staff need at least 23 rows
    // however few fit on the screen.
    const std::int16_t list = add_table_area(top + 212, bottom, 2, staff_widths, std::max<int>(rows, static_cast<int>(staff.size()) + 2));
    format_message(text, "Non-Playing Staff");
    cell(list, 0, 0, text, colour_white, 0, 0, 3, 1);
    int row = 2;
    if (staff.empty()) {
        cell(list, 0, 2, format_message(text, "  Unknown<%s - COMMENT - non-playing staff>", ""), colour_light_grey, 0, 0, 2, 1);
    }
    const STAFF* previous = nullptr;
    for (const STAFF* person : staff) {
        // Repeats of one person compare equal and so come together in the sort, which is why a
        // look at the previous entry is enough.
        if (person == previous) continue;
        previous = person;
        char name[128] = {};
        get_staff_name(person, name, sizeof name, 1);
        std::snprintf(text, sizeof text, "  %s", name);
        const int job = national ? person->national_job : person->club_job;
        // A club's chairman is listed without a link. On a national side's page everyone in the
        // list gets one.
        const bool chairman = !national && job == job_chairman;
        cell(list, 0, row, text, colour_white, chairman ? 0 : (national ? link_national_person : link_person), person->id, 2, 1);
        // The job name can be null, which would otherwise reach the cell as its text.
        const char* title = get_job_name(job, 0, 1, nullptr);
        cell(list, 1, row++, title ? title : "", colour_light_cyan, 0, 0, 2, 1);
    }
    // Puts back the scroll position that club_info_view_event saved. The area's number is stored
    // next so that the event can read the position from this list again.
    sm().set_area_top_row(list, sm().get_var(club_var::info_row));
    sm().set_var(club_var::info_area, list);
}

// "%d - " or the money and " - " before the person's name, as a link to him; "-" without a person.
void person_value_cell(std::int16_t area, int row, const char* value, const STAFF* person)
{
    // The value isn't read without a person, so callers may pass a zero or a text left over from
    // an earlier row.
    if (!person) {
        cell(area, 1, row, "-", colour_yellow, 0, 0, 2, 1);
        return;
    }
    char name[128] = {}, text[300];
    get_staff_name(person, name, sizeof name, 1);
    std::snprintf(text, sizeof text, "%s - %s", value, name);
    cell(area, 1, row, text, colour_yellow, link_person, person->id, 2, 1);
}

// Fills one two-column table from top to bottom. Club and national side share the head counts, the
// ages and the oldest and youngest player; wages and market value are for clubs, caps for national
// sides.
void add_stats_view(const CLUB& club, bool national, int top, int bottom)
{
    SQUAD_STATISTICS stats;
    // The reserve setting picks the list for a national side; compute_squad_statistics reads it
    // for nothing else.
    compute_squad_statistics(&club, sm().get_var(club_var::reserve), stats);
    static const std::uint8_t halves[2] = {1, 1};
    const std::int16_t area = add_table_area(top + 65, bottom, 2, halves, std::max(20, visible_rows(bottom - top - 65, 2)));
    char text[300], value[200];
    // The next free row, shared by the lambdas below. number and age move it on, while label and
    // plain don't, so after those two the caller has to advance it.
    int row = 0;
    auto label = [&](const char* format) {
        cell(area, 0, row, format_message(text, format, ""), colour_light_grey, 0, 0, 2, 1);
    };
    auto plain = [&](const char* shown) { cell(area, 1, row, shown, colour_yellow, 0, 0, 2, 1); };
    auto number = [&](const char* format, int n) {
        label(format);
        std::snprintf(value, sizeof value, "%d", n);
        plain(value);
        ++row;
    };
    auto age = [&](const char* format, float years) {
        label(format);
        // An average of 0 means that nobody was counted, and is shown as a dash.
        if (years == 0) std::snprintf(value, sizeof value, "-");
        else std::snprintf(value, sizeof value, "%4.2f", static_cast<double>(years));
        plain(value);
        ++row;
    };
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    const int unit = service<GAME_OPTION_SERVICES>().wage_display_unit();
    // Wages are held per week, and a month counts as four weeks: 1000 a week shows as 4000 a month
    // or 52000 a year.
    const int times = unit == wage_display_monthly ? 4 : unit == wage_display_annual ? 52 : 1;
    const int wage_flags = unit == wage_display_annual ? 4 : 8;
    // Returns the shared value buffer, so the text must be placed in a cell before the next call.
    // The 64-bit parameter keeps the multiplication by 52 from overflowing 32 bits.
    auto wage_text = [&](std::int64_t weekly) {
        finance.format_money(value, sizeof value, finance.get_display_amount(weekly * times, 0), wage_flags);
        return value;
    };
    auto unit_label = [&](const char* weekly, const char* monthly, const char* annual) {
        label(unit == wage_display_monthly ? monthly : unit == wage_display_annual ? annual : weekly);
    };
    number("  Number Of Players", stats.players);
    number("  Number Of Players Injured", stats.injured);
    age("  Average Age - First Team", stats.first_team_average_age);
    age("  Average Age - Squad", stats.squad_average_age);
    if (!national) {
        unit_label("  Total Wage Bill - First Team (p/w)", "  Total Wage Bill - First Team (p/m)", "  Total Wage Bill - First Team (p/a)");
        plain(wage_text(stats.first_team_wage_bill));
        ++row;
        unit_label("  Total Wage Bill - Squad (p/w)", "  Total Wage Bill - Squad (p/m)", "  Total Wage Bill - Squad (p/a)");
        plain(wage_text(stats.squad_wage_bill));
        ++row;
        unit_label("  Average Wage (p/w)", "  Average Wage (p/m)", "  Average Wage (p/a)");
        // With no players the average is 0 by default, so a dash stands in for it.
        plain(stats.players ? wage_text(stats.average_wage) : "-");
        ++row;
        unit_label("  Highest Wage (p/w)", "  Highest Wage (p/m)", "  Highest Wage (p/a)");
        person_value_cell(area, row++, wage_text(stats.highest_wage), stats.highest_paid);
        unit_label("  Lowest Wage (p/w)", "  Lowest Wage (p/m)", "  Lowest Wage (p/a)");
        person_value_cell(area, row++, wage_text(stats.lowest_wage), stats.lowest_paid);
    }
    const DATE today = game_state().today;
    label("  Oldest Player");
    // The 0 for a missing person never appears, because person_value_cell then draws a dash. The
    // same holds for the caps below.
    std::snprintf(value, sizeof value, "%d", stats.oldest ? get_age_at_date(stats.oldest, today) : 0);
    person_value_cell(area, row++, value, stats.oldest);
    label("  Youngest Player");
    std::snprintf(value, sizeof value, "%d", stats.youngest ? get_age_at_date(stats.youngest, today) : 0);
    person_value_cell(area, row++, value, stats.youngest);
    if (national) {
        number("  Total Number Of Caps", stats.total_caps);
        label("  Highest Capped Player");
        std::snprintf(value, sizeof value, "%d", stats.most_capped ? stats.most_capped->international_caps : 0);
        person_value_cell(area, row++, value, stats.most_capped);
        label("  Lowest Capped Player");
        std::snprintf(value, sizeof value, "%d", stats.least_capped ? stats.least_capped->international_caps : 0);
        person_value_cell(area, row++, value, stats.least_capped);
        // The rows below compare players with the club's nation or give market values, and are
        // left out for a national side.
        return;
    }
    label("  Highest Valued Player");
    // With no player the buffer keeps an older text, which person_value_cell ignores.
    if (stats.most_valuable) finance.format_money(value, sizeof value, finance.get_display_amount(stats.most_valuable->value, 0), 6);
    person_value_cell(area, row++, value, stats.most_valuable);
    // The short labels are the English database's own.
    const bool english = get_database_language() == 0;
    number(english ? "  No. Of Current International Players" : "  Number Of Current International Players", stats.internationals);
    number(english ? "  No. Of Current Under 21 Players" : "  Number Of Current Under 21 Players", stats.under_21_internationals);
    number("  Number Of Foreign Players", stats.foreigners);
    const NATION* nation = database_tables().nations.get(club.nation);
    // The row appears only where the club's nation has an EU status set; for other clubs the count
    // is worked out but not shown.
    if (nation && nation->eu_status) number("  Number Of Non-EU Players", stats.non_eu);
}

// Reached only for the human manager's own club, since shown_info_view turns the money views into
// General Info for all others. It draws either the Finances summary or one list of nine rows with
// a total.
void add_money_view(const CLUB& club, std::int32_t view, int top, int bottom)
{
    CLUB_MONEY_TOTALS columns[4];
    // If the totals can't be had, the labels are still drawn but the loops below run zero times,
    // so the columns are never read.
    const bool known = service<FINANCE_SERVICES>().get_money_totals(club, columns);
    static const std::uint8_t widths[5] = {2, 1, 1, 1, 1};
    const std::int16_t area = add_table_area(top + 65, bottom, 5, widths, std::max(13, visible_rows(bottom - top - 65, 3)));
    char text[200];
    // The last four headings follow the order of the totals, so the block at index c belongs in
    // column c + 1.
    static const char* const headings[5] = {"  Item", "This Month", "Last Month", "This Year", "Last Year"};
    for (int c = 0; c < 5; ++c) cell(area, c, 0, format_message(text, headings[c], ""), colour_white, 0, 0, 3, c == 0 ? 1 : 12);
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    auto label = [&](int row, const char* format, std::uint16_t colour = colour_light_grey) {
        cell(area, 0, row, format_message(text, format, ""), colour, 0, 0, 3, 1);
    };
    // Takes a converted amount and goes through the shared text buffer, as label does.
    auto amount = [&](int row, int column, std::int64_t display, std::uint16_t colour) {
        money_text(display, text, sizeof text);
        cell(area, column, row, text, colour, 0, 0, 3, money_format());
    };
    if (view == info_view_bit::finances) {
        label(2, "  Income");
        label(3, "  Expenditure");
        label(5, "  Profit/(Loss)", colour_light_cyan);
        for (int c = 0; known && c < 4; ++c) {
            // The profit is taken from the two displayed sums, so it agrees with the rows above
            // it: 500 in and 700 out give -200, drawn as 200 in brackets and red.
            const std::int64_t in = display_sum(columns[c], income_rows, 9), out = display_sum(columns[c], expenditure_rows, 9);
            amount(2, c + 1, in, colour_yellow);
            amount(3, c + 1, out, colour_yellow);
            signed_money_cell(area, c + 1, 5, in - out);
        }
        label(7, "  Balance<%s - COMMENT - bank balance>", colour_light_cyan);
        std::int64_t balance = 0;
        // The balance is a single current figure, so it fills only the first money column, and it
        // stays blank if get_balance fails.
        if (finance.get_balance(club, &balance)) signed_money_cell(area, 1, 7, finance.get_display_amount(balance, 0x20));
        label(8, "  Transfer Funds", colour_light_cyan);
        const std::int64_t funds = finance.get_available_balance(club, nullptr);
        if (known) {
            // Only funds below zero read as none available; exactly 0 is printed as an amount.
            if (funds < 0) {
                cell(area, 1, 8, format_message(text, "None available"), colour_yellow, 0, 0, 3, 1);
            } else {
                finance.format_money(text, sizeof text, finance.get_display_amount(funds, 0), 6);
                // The same limit of 14 characters as in money_text, but starting from format 6.
                if (std::strlen(text) >= 14) finance.format_money(text, sizeof text, finance.get_display_amount(funds, 0), 0x21);
                cell(area, 1, 8, text, colour_yellow, 0, 0, 3, money_format());
            }
        }
        return;
    }
    const bool income = view == info_view_bit::income;
    const MONEY_ROW* rows = income ? income_rows : expenditure_rows;
    // The items fill rows 2 to 10 and row 11 stays blank above the total, which is why the table
    // has at least 13 rows.
    for (int r = 0; r < 9; ++r) {
        label(2 + r, rows[r].label);
        for (int c = 0; known && c < 4; ++c) amount(2 + r, c + 1, finance.get_display_amount(shown_amount(columns[c], rows[r].field), 0x20), colour_yellow);
    }
    label(12, income ? "  Total<%s - COMMENT - income>" : "  Total<%s - COMMENT - expenditure>", colour_light_cyan);
    // Sums the same rows with the same conversion as the cells above, so the column adds up as
    // displayed.
    for (int c = 0; known && c < 4; ++c) amount(12, c + 1, display_sum(columns[c], rows, 9), colour_light_cyan);
}

}  // namespace

const char* club_status_text(int status)
{
    switch (status) {
    case 1: return "Professional";
    case 2: return "Semi-Professional";
    case 3: return "Amateur";
    // Takes 0 and any other value outside 1 to 3.
    default: return "Unknown<%s - COMMENT - club professional status>";
    }
}

const char* finance_state_text(int state, bool receivers)
{
    switch (state) {
    case 2: return "Rich";
    case 1: return "Secure";
    case 0: return "Ok<%s - COMMENT - finances>";
    // Receivers matter in this state only. A state of -1 falls to the default and reads as
    // insecure even with receivers in.
    case -2: return receivers ? "Bankrupt" : "Insecure<%s - COMMENT - finances>";
    default: return "Insecure<%s - COMMENT - finances>";
    }
}

const char* training_ground_text(int level, int reputation)
{
    // The top level is settled before the reputation is looked at, so a famous club with level 16
    // still gets this text.
    if (level >= 16) return "Top facilities plus youth academy";
    // Sets the ground against the club's standing: a reputation of 6000 gives 400 at level 15
    // (good), 600 at level 10 (adequate) and 1200 at level 5 (awful). The division drops the
    // remainder, and the lower bound of 1 prevents a division by zero.
    const int r = reputation / std::max(level, 1);
    if (r <= 400) return "Good facilities";
    if (r <= 600) return "Adequate facilities";
    if (r <= 800) return "Need some investment";
    if (r <= 1000) return "Need major investment";
    return "Awful facilities";
}

void facilities_text(std::int32_t capacity, std::int32_t seated, bool roof, bool heating, char* text, int length)
{
    const std::size_t n = static_cast<std::size_t>(length);
    // A capacity of zero or less counts as unknown and gives a dash, whatever the roof and heating
    // are.
    if (capacity <= 0) {
        std::snprintf(text, n, "-");
        return;
    }
    // Widened to long to match the %ld in the formats.
    const long c = capacity, s = seated;
    // The index into each of the three tables below: 0 for roof and heating, 1 for the roof alone,
    // 2 for the heating alone, 3 for neither. All three tables must keep this order.
    const int extra = roof && heating ? 0 : roof ? 1 : heating ? 2 : 3;
    // Seats equal to the capacity or above it make an all-seater. A ground of 20000 with 8000
    // seats names both figures, and one with no seats gives the capacity alone.
    if (seated >= capacity) {
        static const char* const forms[4] = {"<%ld - capacity> all seater with retractable roof and under-soil heating",
                                             "<%ld - capacity> all seater with retractable roof",
                                             "<%ld - capacity> all seater with under-soil heating", "<%ld - capacity> (all seated)"};
        format_message(text, n, forms[extra], c);
    } else if (seated >= 1) {
        static const char* const forms[4] = {
            "<%ld - capacity> (<%ld - seated capacity> seated) with retractable roof and under-soil heating",
            "<%ld - capacity> (<%ld - seated capacity> seated) with retractable roof",
            "<%ld - capacity> (<%ld - seated capacity> seated) with under-soil heating",
            "<%ld - capacity> (<%ld - seated capacity> seated)"};
        format_message(text, n, forms[extra], c, s);
    } else {
        static const char* const forms[4] = {"<%ld - capacity> with retractable roof and under-soil heating",
                                             "<%ld - capacity> with retractable roof", "<%ld - capacity> with under-soil heating",
                                             "<%ld - capacity>"};
        format_message(text, n, forms[extra], c);
    }
}

namespace {

// Spanish clubs whose badge pictures the pictures folder may hold, by the club's English full name.
struct BADGE_ROW {
    // Compared byte for byte with the club's English name, so accents, dots and blanks must match
    // the database exactly.
    const char* club;
    // Opened just as written here. The file names have their own spelling, such as barca.BDG for
    // F.C. Barcelona, so they can't be derived from the club's name.
    const char* file;
};
// Accented letters are single-byte hex escapes. Such an escape takes in every hex digit after it,
// so a literal is split where the next letter is one, as before the last letter of La Coruña.
constexpr BADGE_ROW badge_rows[] = {
    {"C.D. Alav\xE9s", "alaves.BDG"},
    {"Athletic Club de Bilbao", "athletico bilbao.BDG"},
    {"F.C. Barcelona", "barca.BDG"},
    {"Real Betis Balompi\xE9", "betis.BDG"},
    {"Real Club Celta de Vigo", "celta.BDG"},
    {"Deportivo de La Coru\xF1" "a", "deportivo.BDG"},
    {"R.C.D. Espanyol", "espanyol.BDG"},
    {"U.D. Las Palmas", "las palmas.BDG"},
    {"M\xE1laga C.F.", "malaga.BDG"},
    {"R.C.D. Mallorca", "mallorca.BDG"},
    {"Club Atl\xE9tico Osasuna", "osasuna.BDG"},
    {"Rayo Vallecano de Madrid", "vallecano.BDG"},
    {"Real Madrid C.F.", "real madrid.BDG"},
    {"Real Sociedad C.F.", "sociedad.BDG"},
    {"Sevilla C.F.", "sevilla.BDG"},
    {"C.D. Tenerife", "tenerife.BDG"},
    {"Valencia C.F.", "valencia.BDG"},
    {"Real Valladolid", "valladolid.BDG"},
    {"Villarreal C.F.", "villareal.BDG"},
    {"Real Zaragoza", "zaragoza.BDG"},
    {"Albacete Balompi\xE9", "albacete.BDG"},
    {"Atl\xE9tico de Madrid", "athletico madrid.BDG"},
    {"C.D. Badajoz", "badajoz.BDG"},
    {"Burgos C.F.", "burgos.BDG"},
    {"C\xF3rdoba C.F.", "cordoba.BDG"},
    {"S.D. \xC9ibar", "eibar.BDG"},
    {"Polideportivo Ejido", "ejido.BDG"},
    {"Elche C.F.", "elche.BDG"},
    {"Extremadura C.F.", "extremadura.BDG"},
    {"Racing de Ferrol", "ferrol.BDG"},
    {"Real Ja\xE9n C.F.", "jaen.BDG"},
    {"C.D. Legan\xE9s", "leganes.BDG"},
    {"Levante U.D.", "levante.BDG"},
    {"Real Murcia C.F.", "murcia.BDG"},
    {"Gimn\xE1stic Tarragona", "gimnastic.BDG"},
    {"C.D. Numancia", "numancia.BDG"},
    {"Real Oviedo C.F.", "oviedo.BDG"},
    {"Racing Club de Santander", "santander.BDG"},
    {"Recreativo de Huelva", "recreativo.BDG"},
    {"U.D. Salamanca", "salamanca.BDG"},
    {"Real Sporting de Gij\xF3n", "sporting de gijon.BDG"},
    {"Xerez C.D.", "xerex.BDG"},
};
// Adding or removing a row stops the build until this number is changed as well.
static_assert(std::size(badge_rows) == 42);

// Job codes in list order (a player-manager as a manager), nulls last, equal codes by name.
int compare_staff_by_job(const STAFF* a, const STAFF* b, bool national)
{
    // A null sorts after any person, and two nulls are equal, so the code below can read both
    // records.
    if (!a || !b) return a ? -1 : b ? 1 : 0;
    // Each kind of side has its own job field, so the flag has to match the side whose staff is
    // sorted. Lower codes come first.
    const int ja = job_rank(national ? a->national_job : a->club_job), jb = job_rank(national ? b->national_job : b->club_job);
    if (ja != jb) return ja < jb ? -1 : 1;
    char na[128] = {}, nb[128] = {};
    get_staff_name(a, na, sizeof na, 1);
    get_staff_name(b, nb, sizeof nb, 1);
    // Plain byte order, so capitals come before small letters and accented letters after both. The
    // names are built with the same setting as those in the list.
    return std::strcmp(na, nb);
}

}  // namespace

int compare_staff_by_club_job(const STAFF* const* a, const STAFF* const* b)
{
    // A null outer pointer counts as a null person and so goes last as well.
    return compare_staff_by_job(a ? *a : nullptr, b ? *b : nullptr, false);
}

int compare_staff_by_national_job(const STAFF* const* a, const STAFF* const* b)
{
    return compare_staff_by_job(a ? *a : nullptr, b ? *b : nullptr, true);
}

int find_club_badge_picture(const CLUB* club, char* path_out, int length)
{
    // Negative nation ids are refused, so a club without a nation can't match an unset Spain. The
    // other tests protect the output buffer.
    if (!club || club->nation < 0 || SPAIN < 0 || club->nation != SPAIN || !path_out || length <= 0) return 0;
    int is_parent = 0;
    const CLUB* partner = get_affiliated_club(database_tables().clubs.get(club->id), &is_parent, 0);
    // A side whose partner is its parent club takes the parent's name and so its badge. A club
    // that is itself the parent, or has no partner, keeps its own.
    const CLUB* senior = partner && !is_parent ? partner : club;
    const char* name = get_club_english_name_block(senior);
    if (!name) return 0;
    for (const BADGE_ROW& row : badge_rows) {
        // Once a name matches, its row decides: a failure further down returns 0 instead of trying
        // the other rows.
        if (std::strcmp(row.club, name) != 0) continue;
        const char* path = get_data_path("ZEV_PICTURES", row.file);
        // The path must fit with its terminator, so a buffer of 400 takes up to 399 characters. A
        // longer one is refused, since a shortened path would name another file.
        if (!path || std::strlen(path) >= static_cast<std::size_t>(length)) return 0;
        // Opened only to see whether it can be read, and closed at once. The caller's buffer is
        // written after this test, so on a result of 0 it is unchanged.
        std::FILE* file = std::fopen(path, "rb");
        if (!file) return 0;
        std::fclose(file);
        std::snprintf(path_out, static_cast<std::size_t>(length), "%s", path);
        return 1;
    }
    return 0;
}

std::int32_t shown_info_view(std::int32_t view, bool own_club_side)
{
    // Only a single listed bit passes. A value of 0 or a mix such as 3 falls back to General Info.
    const bool known = std::any_of(std::begin(view_items), std::end(view_items), [&](const VIEW_ITEM& i) { return i.bit == view; });
    if (!known) return info_view_bit::general;
    // Covers views chosen at the own club that are still stored when another club is opened.
    if (!own_club_side && view != info_view_bit::general && view != info_view_bit::stats) return info_view_bit::general;
    return view;
}

// Draws the View button with its menu, the title and then one of the three bodies. The view is
// worked out anew each time and info_page isn't changed, so a money view chosen earlier returns
// with the own club.
void draw_club_info_view(int top, int bottom)
{
    const CLUB* club = database_tables().clubs.get(sm().get_var(club_var::club));
    if (!club) {
        REPORT_ERROR();
        return;
    }
    const bool national = is_national_team(club) != 0;
    // A national side never counts as the own club, even when the human manages it, so its page
    // offers only General Info and Stats.
    const bool own = !national && is_current_human_side(club);
    const std::int32_t view = shown_info_view(sm().get_var(club_var::info_page), own);
    char text[200], title[100] = {};
    format_message(text, "View");
    const std::int16_t button = sm().add_button(110, top, 235, top + 20, box_opaque_raised, static_cast<std::int16_t>(colour_navy),
                                                text_centred, 1, static_cast<std::int16_t>(colour_white), text, 0, 0);
    const std::int16_t menu = sm().add_popup_menu(button);
    for (const VIEW_ITEM& item : view_items) {
        if (item.own_only && !own) continue;
        format_message(text, item.label, "");
        // The view on display gets a tick and no action, so only the other items can switch the
        // page. Its label also gives the title, less the leading blank.
        if (item.bit == view) {
            sm().add_checked_menu_item(menu, text, 0, item.bit);
            std::snprintf(title, sizeof title, "%s", text + (text[0] == ' ' ? 1 : 0));
        } else {
            add_link_text(menu, text, action_info_view, item.bit);
        }
    }
    // Placed after the loop because the loop finds the title. It is always set, as shown_info_view
    // only returns a view that this menu lists.
    sm().add_text(110, top + 25, 780, top + 60, 0, 0, text_centred, 3, static_cast<std::int16_t>(colour_yellow), title);
    if (view == info_view_bit::general) add_general_info(*club, national, top, bottom);
    else if (view == info_view_bit::stats) add_stats_view(*club, national, top, bottom);
    else add_money_view(*club, view, top, bottom);
}

std::int32_t club_info_view_event(std::int16_t object)
{
    // No object was hit.
    if (object == -1) return 0;
    const std::int32_t view = sm().get_var(club_var::info_page);
    // Saves the top row of the stored area before anything can redraw the page; add_general_info
    // reads it back. The three money views leave the saved row as it is.
    if (view != info_view_bit::finances && view != info_view_bit::income && view != info_view_bit::expenditure)
        sm().set_var(club_var::info_row, sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(club_var::info_area))));
    if (sm().get_object_action(object) != action_info_view) return 0;
    const std::int32_t parameter = sm().get_object_param(object);
    // Choosing the stored view again changes nothing, so no rebuild is asked for.
    if (parameter == view) return 0;
    sm().set_var(club_var::info_page, parameter);
    // The newly chosen view starts at the top. This has to follow the saving above, which would
    // otherwise put the old row back.
    sm().set_var(club_var::info_row, 0);
    return event_result::rebuild;
}

void compute_squad_statistics(const CLUB* club, int second_team, SQUAD_STATISTICS& out)
{
    // Cleared before the null test, so a caller without a club still gets zeros and null persons.
    out = SQUAD_STATISTICS{};
    if (!club) return;
    DATABASE_TABLES& db = database_tables();
    CLUB* side = db.clubs.get(club->id);
    int is_parent = 0;
    CLUB* partner = get_affiliated_club(side, &is_parent, 0);
    // The team sheet and the contracts are looked up at the parent club when the side has one, so
    // a reserve side's players are measured against the senior first team.
    const CLUB* senior = partner && !is_parent ? partner : side;
    const bool national = is_national_team(side) != 0;
    const NATION* nation = db.nations.get(club->nation);
    // Starts out as nulls, so entries the list call doesn't fill are skipped in the loop.
    STAFF* list[100] = {};
    get_club_squad_list(side, list, 1);
    const DATE today = game_state().today;
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    const INJURY_SERVICES& people = service<INJURY_SERVICES>();
    const TACTICS_SERVICES& tactics = service<TACTICS_SERVICES>();
    int first_team = 0;
    std::int64_t age_sum = 0, first_team_age_sum = 0;
    for (int i = 0; i < 50; ++i) {
        const STAFF* person = list[i];
        if (!person || is_generated_person(*person)) continue;
        // For a national side bit 0x8 keeps a person out of the main list and bit 0x4 out of the
        // second. Someone with neither bit counts in both, and clubs ignore the bits.
        if (national && ((second_team == 0 && (person->flag_bits & 0x8)) || (second_team == 1 && (person->flag_bits & 0x4))))
            continue;
        ++out.players;
        if (people.get_injury_status(*person) == 2) ++out.injured;
        const int age = get_age_at_date(person, today);
        age_sum += age;
        // A slot of 0xFF means that the person isn't on the senior team sheet.
        const bool in_first_team = tactics.get_team_sheet_slot(*senior, *person, 0) != 0xFF;
        if (in_first_team) {
            ++first_team;
            first_team_age_sum += age;
        }
        // A player without a contract there still counts as a player but adds no wage.
        if (const STAFF_CONTRACT* contract = contracts.get_contract_with_club(*person, *senior)) {
            const std::int32_t wage = contract->wage;
            out.squad_wage_bill += wage;
            if (in_first_team) out.first_team_wage_bill += wage;
            if (!out.highest_paid || wage > out.highest_wage) {
                out.highest_paid = person;
                out.highest_wage = wage;
            }
            // Loan wages still count in the bill and for the highest wage. The null test must come
            // first: lowest_wage starts at 0, and no ordinary wage would be below that.
            if (contract->get_type() != contract_loan && (!out.lowest_paid || wage < out.lowest_wage)) {
                out.lowest_paid = person;
                out.lowest_wage = wage;
            }
        }
        // Pairs compare by year first and then by day, so the smaller pair is the earlier birth
        // and the older person.
        const auto born = [](const STAFF* p) {
            const DATE d = p->date_of_birth;
            return std::pair<int, int>{d.year, d.day};
        };
        // This and the comparisons below are strict, so on a tie the person met first in the squad
        // list stays.
        if (!out.oldest || born(person) < born(out.oldest)) out.oldest = person;
        if (!out.youngest || born(person) > born(out.youngest)) out.youngest = person;
        out.total_caps = static_cast<std::int16_t>(out.total_caps + person->international_caps);
        if (!out.most_capped || person->international_caps > out.most_capped->international_caps) out.most_capped = person;
        if (!out.least_capped || person->international_caps < out.least_capped->international_caps) out.least_capped = person;
        if (!out.most_valuable || person->value > out.most_valuable->value) out.most_valuable = person;
        const CLUB* duty = db.clubs.get(person->national_side);
        if (duty && is_national_team(duty)) {
            // A youth side counts by the link alone, while a full national side also needs bit 0x4
            // set.
            if (is_national_youth_team(duty)) ++out.under_21_internationals;
            else if (person->flag_bits & 0x4) ++out.internationals;
        }
        // The two tests are independent, so one person can count as both foreign and non-EU.
        // Without a nation record both counts stay 0.
        if (nation) {
            if (is_foreigner_for_nation(person, nation, 1)) ++out.foreigners;
            if (!has_eu_status_for_nation(person, nation)) ++out.non_eu;
        }
        if (std::int32_t{person->nation} == club->nation) ++out.nationals;
    }
    if (out.players > 0) {
        // A whole-number division over everyone counted, including those without a contract: a
        // bill of 10000 for 3 players gives 3333.
        out.average_wage = out.squad_wage_bill / out.players;
        out.squad_average_age = static_cast<float>(age_sum) / static_cast<float>(out.players);
    }
    // The first team can be empty even when the squad isn't, for example when nobody is on the
    // team sheet. Its averages then stay 0, and the Stats view shows the age as a dash.
    if (first_team > 0) {
        out.first_team_average_wage = out.first_team_wage_bill / first_team;
        out.first_team_average_age = static_cast<float>(first_team_age_sum) / static_cast<float>(first_team);
    }
}
