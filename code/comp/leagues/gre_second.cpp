// The Greek second division: settings, calendar and clubs.
#include "code/comp/leagues/gre_second.h"

#include <iterator>

#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/gre_prm.h"
#include "code/database/names/index_global_names.h"

namespace {

// Sets up the Greek second division, using the rules and relegation group calendar shared with
// GRE_PRM and its own Saturday dates. It has no season change of its own: GRE_PRM, at the head of
// the chain, exchanges and refills its clubs.
constexpr CALENDAR_ROW S(int d, int m) { return season_row(d, m, day_saturday, part_afternoon, 0); }
const std::span<const CALENDAR_SLOT> slot_lists[] = {{}};

// clang-format off
constexpr CALENDAR_ROW rows[] = {
    S(16, 9), S(23, 9), S(30, 9), S(7, 10), S(14, 10), S(21, 10), S(28, 10), S(4, 11), S(11, 11), S(18, 11),
    S(25, 11), S(2, 12), S(9, 12), S(16, 12), S(6, 1), S(13, 1), S(20, 1), S(27, 1), S(3, 2), S(10, 2), S(17, 2),
    S(24, 2), S(3, 3), S(10, 3), S(17, 3), S(24, 3), S(31, 3), S(7, 4), S(21, 4), S(28, 4),
};
// clang-format on
static_assert(std::size(rows) == GRE_SECOND::match_days_total);

}  // namespace

std::unique_ptr<COMP> construct_gre_second(std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<GRE_SECOND>(season_year, record);
}

GRE_SECOND::GRE_SECOND(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = greek_ruling_body;
    open_season(year, competition);
}

int GRE_SECOND::setup_rules()
{
    set_common_rules();
    // Follows the common rules so that the shared Greek values replace them; the promotion and
    // relegation counts are then set for this level.
    set_greek_rules(*this);
    promoted_count = 2;
    playoff_count = 0;
    relegation_playoff_count = 0;
    relegated_count = 2;
    parent_id = GREEK_PREMIER_DIVISION;
    next_id = -1;
    return take_calendar();
}

bool GRE_SECOND::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    // The relegation group has the same three dates as in the premier division. Stages other than
    // 0 and -1, the league itself, are refused.
    if (stage == 0) return greek_relegation_group_schedule(season_year, schedule);
    if (stage != -1) return false;
    schedule.match_days_kind = true;
    schedule.round_code = 0;
    schedule.match_days.assign(match_days_total, LEAGUE_MATCH_DAY{});
    std::span<LEAGUE_MATCH_DAY> days(schedule.match_days);
    fill_calendar(days, rows, slot_lists, season_year);
    // Needs the dates already filled in, so it comes after fill_calendar.
    separate_match_days(days, season_year);
    return true;
}

int GRE_SECOND::set_teams() { return fill_table(team_total, 100000, 500000); }
