// The top Danish division: settings, calendar, clubs and the season change of the Danish chain.
#include "code/comp/leagues/den_prm.h"

#include <algorithm>
#include <string>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_util.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"

namespace {

// Runs the top division and holds what the divisions below share with it: set_danish_rules fills a
// league's settings and danish_schedule turns calendar texts into a schedule. The constructor
// hands over to open_season once the ruling body is set. At the end of a season start_new_season
// changes the whole chain from here, moving clubs between levels first and only then starting the
// new season, this division before the two below it.
constexpr const char* defaults = "Su pm [Su ev 1, Mo ev 1]";
constexpr const char* autumn =
    "27/7, 3/8, 10/8, 17/8, 24/8, 31/8, 7/9, 14/9, 21/9, 28/9, 5/10, 12/10, 19/10, 26/10, 2/11, 9/11, 16/11, 23/11";
constexpr const char* spring_even =
    "15/3+1, 22/3+1, 29/3+1, 5/4+1, 12/4+1, 19/4+1, 26/4+1, 3/5+1, 10/5+1, 17/5+1, 24/5+1, 28/5+1 We ev [], 31/5+1, "
    "7/6+1, 14/6+1 []";
constexpr const char* spring_odd =
    "1/3+1, 4/3+1 We ev [], 8/3+1, 11/3+1 We ev [], 15/3+1, 22/3+1, 29/3+1, 5/4+1, 12/4+1, 19/4+1, 26/4+1, 3/5+1, "
    "10/5+1, 17/5+1, 24/5+1 []";

}  // namespace

// Only stage -1 has a calendar; for another stage the schedule is left untouched. The parity of
// season_year picks the spring list, so 2001 takes the odd rows and 2002 the even ones. Both lists
// must match the autumn rows in number of match days: here 18 + 15 = 33, three times the 11
// opponents of each of 12 clubs.
bool danish_schedule(int stage, COMP_SCHEDULE& schedule, std::int16_t season_year, const char* defaults_text,
                     const char* autumn_rows, const char* spring_even_rows, const char* spring_odd_rows)
{
    if (stage != -1) return false;
    const std::string rows = std::string(autumn_rows) + ", " + (season_year % 2 == 0 ? spring_even_rows : spring_odd_rows);
    notation_schedule(schedule, defaults_text, rows.c_str(), 0, season_year);
    return true;
}

int set_danish_rules(LEAGUE& league, int meetings, int promoted, int relegated, std::int32_t parent_id,
                     std::int32_t next_id, int substitutes)
{
    league.round_count = static_cast<std::int16_t>(meetings);
    league.win_points = 3;
    league.draw_points = 1;
    league.fixture_kind = 2;
    league.points_rules = 0;
    league.fixture_tag = 0;
    league.tie_breaks[0] = tie_break_goal_difference;
    league.tie_breaks[1] = tie_break_goals_for;
    league.tie_breaks[2] = 0;
    league.tie_breaks[3] = 0;
    league.promoted_count = static_cast<std::uint8_t>(promoted);
    league.playoff_count = 0;
    league.relegation_playoff_count = 0;
    league.relegated_count = static_cast<std::uint8_t>(relegated);
    league.parent_id = parent_id;
    league.next_id = next_id;
    league.options = 2;
    league.substitutes = static_cast<std::uint8_t>(substitutes);
    league.substitutions = 3;
    // Comes last, after the settings are in place; a league whose calendar cannot be taken makes
    // the whole setup return 0.
    return take_calendar(league) ? 1 : 0;
}

den_prm::den_prm(std::int16_t year, CLUB_COMP* competition)
{
    // Virtual calls made from open_season reach this class's overrides because its own constructor
    // is already running; a base class constructor could not reach them.
    ruling_body = danish_ruling_body;
    open_season(year, competition);
}

int den_prm::setup_rules() { return set_danish_rules(*this, 3, 0, 2, -1, DANISH_FIRST_DIVISION, 7); }

bool den_prm::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    return danish_schedule(stage, schedule, season_year, defaults, autumn, spring_even, spring_odd);
}

int den_prm::set_teams()
{
    if (take_division_clubs(12) == 0) return 0;
    pay_season_money(50000, 100000);
    return 1;
}

// Fills den_second from Danish clubs of the fourth level and sends the same number back, so its
// size holds. With two candidates and four relegated rows, two clubs come up, the lowest two
// relegated clubs go down and the other two are marked safe.
void den_prm::exchange_with_fourth_level()
{
    DATABASE_TABLES& tables = database_tables();
    LEAGUE* second = league_object(DANISH_SECOND_DIVISION);
    const std::int32_t fourth = DANISH_KVALIFIKATIONSRAKKEN;
    if (!second || fourth < 0) return;
    std::vector<CLUB*> candidates;
    const std::int32_t clubs = tables.clubs.count - tables.nation_club_count;
    for (std::int32_t c = 0; c < clubs; ++c) {
        CLUB* club = tables.clubs.get(c);
        if (club && club->division != no_link && club->division == fourth && DENMARK >= 0 && club->nation == DENMARK)
            candidates.push_back(club);
    }
    if (candidates.empty()) return;
    const std::int16_t count = static_cast<std::int16_t>(candidates.size());
    shuffle_top_entries(candidates.data(), count, 4);
    const int up = std::min<int>(count, 4);
    for (int i = 0; i < up; ++i) {
        CLUB* club = candidates[static_cast<std::size_t>(i)];
        second->move_club_to_league(club, second->record, 1);
    }
    // As many go down as came up: the relegated clubs from the bottom of the table, the others stay.
    int down = up;
    // Tests r before lowering it, so the unsigned index runs from the last row to row 0 without
    // wrapping, and an empty table is skipped.
    for (std::size_t r = second->table.size(); r-- > 0;) {
        LEAGUE_TABLE_ROW& row = second->table[r];
        if (row.fate != fate_relegated) continue;
        if (down == 0) {
            row.fate = fate_safe;
            continue;
        }
        --down;
        LEAGUE::move_club_to_other_level(tables.clubs.get(row.team), tables.comps.get(fourth));
    }
}

// The exchange reads the fate marks in den_second's finished table, so it has to come before that
// league starts its new season. The lower leagues start only after this one has renewed itself; if
// that fails, neither they nor the closing step run.
void den_prm::start_new_season()
{
    season_closed = 0;
    promote_and_relegate(1);
    exchange_with_fourth_level();
    if (LEAGUE* first = league_object(DANISH_FIRST_DIVISION)) first->limit_club_status(1, fate_relegated, -3, 1);
    limit_club_status(1, fate_relegated, -3, 1);
    if (LEAGUE* second = league_object(DANISH_SECOND_DIVISION)) second->limit_club_status(2, -3, fate_relegated, 0);
    drop_stages();
    if (!renew_season()) return;
    if (LEAGUE* first = league_object(DANISH_FIRST_DIVISION)) first->start_new_season();
    if (LEAGUE* second = league_object(DANISH_SECOND_DIVISION)) second->start_new_season();
    finish_season_change();
}
