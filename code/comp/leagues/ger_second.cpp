// The German second division: settings, calendar and clubs.
#include "code/comp/leagues/ger_second.h"

#include <iterator>

#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/ger_first.h"
#include "code/database/names/index_global_names.h"

namespace {

constexpr std::int8_t Mo = day_monday, Fr = day_friday, Su = day_sunday, We = day_wednesday;
constexpr std::int8_t pm = part_afternoon, ev = part_evening;
// Positions in slot_lists, so the two must keep the same order. The names tell the evenings: m2f
// is one Monday and two Friday slots.
enum : std::int8_t { m2f = 0, two_f = 1, m = 2, none = 3 };
constexpr CALENDAR_SLOT m2f_slots[] = {{Mo, ev, 1}, {Fr, ev, 1}, {Fr, ev, 1}};
// The shorter lists serve rounds next to a midweek one. The round of 10 December has no Monday
// slot, as Monday the 11th would be two days before Wednesday the 13th; that of 10 September has
// no Friday slot, two days after Wednesday the 6th.
constexpr CALENDAR_SLOT two_f_slots[] = {{Fr, ev, 1}, {Fr, ev, 1}};
constexpr CALENDAR_SLOT m_slots[] = {{Mo, ev, 1}};
const std::span<const CALENDAR_SLOT> slot_lists[] = {m2f_slots, two_f_slots, m_slots, {}};

// The month is called mo here because m already names a slot list.
constexpr CALENDAR_ROW S(int d, int mo, std::int8_t list) { return season_row(d, mo, Su, pm, list); }
constexpr CALENDAR_ROW W(int d, int mo) { return season_row(d, mo, We, ev, none); }

// clang-format off
constexpr CALENDAR_ROW rows[] = {
    S(30, 7, m2f), S(6, 8, m2f), S(13, 8, m2f), S(20, 8, two_f), W(6, 9), S(10, 9, m),
    S(17, 9, m2f), S(24, 9, m2f), S(1, 10, m2f), S(15, 10, m2f), S(22, 10, m2f), S(29, 10, m2f), S(5, 11, m2f),
    S(12, 11, m2f), S(19, 11, m2f), S(26, 11, m2f), S(3, 12, m2f),
    S(10, 12, two_f), W(13, 12), S(17, 12, none), S(28, 1, none),
    S(4, 2, m2f), S(11, 2, m2f), S(18, 2, m2f), S(25, 2, m2f), S(4, 3, m2f), S(11, 3, m2f), S(18, 3, m2f),
    S(1, 4, m2f), S(8, 4, m2f), S(15, 4, m2f), S(22, 4, m2f),
    S(29, 4, none), S(6, 5, none),
};
// clang-format on
static_assert(std::size(rows) == GER_SECOND::match_days_total);

}  // namespace

std::unique_ptr<COMP> construct_ger_second(std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<GER_SECOND>(season_year, record);
}

GER_SECOND::GER_SECOND(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = german_ruling_body;
    open_season(year, competition);
}

// Three go up for the three relegated by GER_FIRST, and four go down for the two promoted from
// each regional group.
int GER_SECOND::setup_rules()
{
    set_common_rules();
    tie_breaks[0] = tie_break_goal_difference;
    tie_breaks[1] = tie_break_goals_for;
    tie_breaks[2] = tie_break_wins;
    tie_breaks[3] = 0;
    promoted_count = 3;
    playoff_count = 0;
    relegation_playoff_count = 0;
    relegated_count = 4;
    parent_id = GERMAN_FIRST_DIVISION;
    // When the lower levels are not played the chain ends here, and
    // GER_FIRST::refill_second_division supplies the four replacements.
    next_id = plays_lower_levels(record) ? GERMAN_REGIONAL : -1;
    return take_calendar();
}

// Serves the league's own calendar (-1) alone. The same rows are used in every season, with
// season_year passed on to place them.
bool GER_SECOND::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage != -1) return false;
    schedule.match_days_kind = true;
    schedule.round_code = 0;
    schedule.match_days.assign(match_days_total, LEAGUE_MATCH_DAY{});
    std::span<LEAGUE_MATCH_DAY> days(schedule.match_days);
    fill_calendar(days, rows, slot_lists, season_year);
    separate_match_days(days, season_year);
    return true;
}

int GER_SECOND::set_teams() { return fill_table(team_total, 50000, 1300000); }
