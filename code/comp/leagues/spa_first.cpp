// The Spanish first and second divisions: settings, calendars, clubs and the chain's season change.
#include "code/comp/leagues/spa_first.h"

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"

namespace {

constexpr const char* defaults = "Su pm [Sa pm 1]";
// The same nominal dates serve both parities: the weekday rule places them on each year's weekends.
constexpr const char* first_autumn =
    "22/8 Sa, 29/8, 12/9 ev, 19/9, 26/9, 3/10, 17/10, 20/10 We ev [], 24/10, 31/10, 7/11, 21/11, 28/11, 5/12, 12/12, "
    "19/12";
// Row 16 by the day of December of row 15 (16 to 22).
constexpr const char* first_christmas[] = {
    "23/12 ex []", "20/12 ex ev []", "21/12 ex ev []", "22/12 ex []", "3/1+1 ex []", "28/12 ex []", "29/12 ex",
};
constexpr const char* first_spring =
    "5/1+1 We ev [], 9/1+1, 16/1+1, 23/1+1, 30/1+1, 6/2+1, 13/2+1, 20/2+1, 27/2+1, 5/3+1, 12/3+1, 19/3+1, 26/3+1, "
    "2/4+1, 9/4+1, 16/4+1, 23/4+1, 30/4+1, 7/5+1, 14/5+1, 21/5+1 []";
constexpr const char* second_rows =
    "22/8 Sa, 29/8, 5/9, 12/9 [], 19/9, 26/9, 3/10, 10/10, 13/10 We ev [], 17/10 [], 24/10, 31/10, 7/11, 14/11, "
    "21/11, 28/11, 5/12, 12/12, 19/12, 5/1+1 We ev [], 9/1+1, 16/1+1, 23/1+1, 30/1+1, 6/2+1, 13/2+1, 20/2+1, "
    "27/2+1, 5/3+1, 12/3+1, 19/3+1, 26/3+1, 2/4+1, 9/4+1, 16/4+1, 23/4+1, 30/4+1, 7/5+1, 14/5+1, 21/5+1, 28/5+1, "
    "4/6+1 []";

void set_spanish_rules(NATIONAL_LEAGUE& league)
{
    league.tie_breaks[0] = tie_break_head_to_head;
    league.tie_breaks[1] = tie_break_goal_difference;
    league.tie_breaks[2] = tie_break_goals_for;
    league.tie_breaks[3] = tie_break_wins;
    league.league_flags = 0x43;
}

const std::int32_t* const third_level_groups[] = {
    &SPANISH_SECOND_DIVISION_B1,
    &SPANISH_SECOND_DIVISION_B2,
    &SPANISH_SECOND_DIVISION_B3,
    &SPANISH_SECOND_DIVISION_B4,
};

bool in_third_level_group(const CLUB& club)
{
    for (const std::int32_t* group : third_level_groups)
        if (*group >= 0 && club.division == *group) return true;
    return false;
}

}  // namespace

std::int32_t partner_division(const CLUB& club, bool* is_parent)
{
    int parent = 0;
    // The lookup only notes on the club record that a pair has lost its partner.
    const CLUB* partner = get_affiliated_club(const_cast<CLUB*>(&club), &parent, 0);
    if (is_parent) *is_parent = parent != 0;
    return partner ? std::int32_t{partner->division} : -1;
}

SPA_FIRST::SPA_FIRST(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = spanish_ruling_body;
    open_season(year, competition);
}

int SPA_FIRST::setup_rules()
{
    set_national_rules(2, 0, 0, 0, 3, -1, SPANISH_SECOND_DIVISION, 7);
    set_spanish_rules(*this);
    return take_calendar();
}

bool SPA_FIRST::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage != -1) return false;
    NOTATION_CALENDAR calendar(schedule, season_year, defaults);
    calendar.add(first_autumn);
    calendar.add_variant(calendar.day_of_month(15), 16, first_christmas, "27/12");
    calendar.add(first_spring);
    return calendar.finish(38);
}

int SPA_FIRST::set_teams() { return take_division(team_total, SPANISH_SECOND_DIVISION, 250000, 5000000); }

void SPA_FIRST::record_team_outcome(CLUB* team, int stage, std::uint8_t position, std::uint8_t best, std::uint8_t worst)
{
    const auto squeezed = [](std::uint8_t value, std::uint8_t to) { return value == 17 || value == 18 ? to : value; };
    NATIONAL_LEAGUE::record_team_outcome(team, stage, position, squeezed(best, 16), squeezed(worst, 19));
}

int SPA_FIRST::exchange_with_third_level()
{
    LEAGUE* second = played_league(SPANISH_SECOND_DIVISION);
    const CLUB_COMP* first_group = database_tables().comps.get(SPANISH_SECOND_DIVISION_B1);
    if (!second || !first_group) return 0;
    // The candidates are taken before anyone goes down: the clubs of the four groups in database order, but
    // not a B club whose first team plays in the second division.
    const std::vector<CLUB*> candidates = clubs_where([](const CLUB& club) {
        if (!in_third_level_group(club)) return false;
        bool parent = false;
        return !(partner_division(club, &parent) == SPANISH_SECOND_DIVISION && !parent);
    });
    // A B club whose first team now plays in the second division goes down with the relegated.
    for (LEAGUE_TABLE_ROW& row : second->table.rows) {
        CLUB* club = database_tables().clubs.get(row.team);
        bool parent = false;
        if (club && club->division == SPANISH_SECOND_DIVISION &&
            partner_division(*club, &parent) == SPANISH_SECOND_DIVISION && !parent)
            row.fate = fate_relegated;
    }
    int down = 0;
    for (LEAGUE_TABLE_ROW& row : second->table.rows) {
        CLUB* club = database_tables().clubs.get(row.team);
        if (row.fate != fate_relegated || !club || club->division != SPANISH_SECOND_DIVISION) continue;
        LEAGUE::move_club_to_other_level(club, first_group);
        club->other_division = no_link;
        ++down;
    }
    int up = 0;
    for (CLUB* club : candidates) {
        if (up >= down) break;
        second->move_club_to_league(club, second->record, 1);
        club->other_division = no_link;
        ++up;
    }
    if (up < down) {
        debug_text("Spanish third level: %d clubs came up for %d relegated", up, down);
        REPORT_ERROR();
    }
    return up;
}

void SPA_FIRST::start_new_season()
{
    head_season_change(1, [&] {
        if (!played_league(SPANISH_SECOND_DIVISION_B)) exchange_with_third_level();
    });
}

SPA_SECOND::SPA_SECOND(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = spanish_ruling_body;
    open_season(year, competition);
}

int SPA_SECOND::setup_rules()
{
    const std::int32_t below = played_league(SPANISH_SECOND_DIVISION_B) ? SPANISH_SECOND_DIVISION_B : -1;
    set_national_rules(2, 3, 0, 0, 4, SPANISH_FIRST_DIVISION, below, 7);
    set_spanish_rules(*this);
    return take_calendar();
}

bool SPA_SECOND::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage != -1) return false;
    return notation_schedule(schedule, season_year, defaults, second_rows, 42);
}

int SPA_SECOND::set_teams()
{
    if (take_division(team_total, SPANISH_SECOND_DIVISION_B1, 50000) == 0) return 0;
    // A B club whose first team plays in the first division can never take a promotion place.
    for (LEAGUE_TABLE_ROW& row : table.rows) {
        CLUB* club = database_tables().clubs.get(row.team);
        bool parent = false;
        if (club && partner_division(*club, &parent) == SPANISH_FIRST_DIVISION && !parent) row.fate = fate_barred;
    }
    return 1;
}
