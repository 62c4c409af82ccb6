// The Spanish placeholder third level: settings, the two calendars and the choice of its clubs.
#include "code/comp/leagues/spain.h"

#include <algorithm>
#include <vector>

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_util.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"

namespace {

constexpr std::uint8_t placeholder_ruling_body = 255;

// Even season years: three Saturday picks; odd years one.
constexpr const char* even_defaults = "Su pm [Sa pm 1, Sa pm 3, Sa pm 3]";
constexpr const char* odd_defaults = "Su pm [Sa pm 1]";
// Seventeen rows here, one Christmas row and 24 spring rows make the 42 of calendar_rows. A row
// added or dropped has to be balanced elsewhere, and december_row in create_schedule moved with
// it.
constexpr const char* even_autumn =
    "30/8, 6/9, 13/9, 20/9, 27/9, 4/10, 11/10, 18/10, 25/10, 1/11, 8/11, 15/11, 22/11, 29/11, 6/12, 13/12, 20/12";
constexpr const char* odd_autumn =
    "16/8, 23/8, 26/8 We ev [], 30/8, 2/9, 13/9, 20/9, 27/9, 4/10, 11/10, 18/10, 25/10, 1/11, 8/11, 15/11, 22/11, "
    "29/11, 6/12, 13/12, 20/12";
// The row after 20 December by the day of December on which that row fell (17 to 23); the picks are the
// calendar's own unless none.
constexpr const char* spa_lower_league_christmas[] = {
    "26/12 ex ev", "26/12 ex ev", "26/12 ex []", "27/12 ex", "28/12 ex", "29/12 ex", "30/12 ex",
};
// The day less 17 gives the entry: a December row that fell on the 20th takes entry 3, 27/12.
constexpr int christmas_first_key = 17;
constexpr const char* spa_lower_league_christmas_fallback = "27/12";
constexpr const char* even_spring =
    "3/1+1, 10/1+1, 17/1+1, 24/1+1, 31/1+1, 7/2+1, 14/2+1, 21/2+1, 28/2+1, 7/3+1, 14/3+1, 21/3+1, 28/3+1, 4/4+1, "
    "7/4+1 We ev [Tu ev 1, Tu ev 3, Tu ev 3], 11/4+1, 18/4+1, 25/4+1, 2/5+1, 9/5+1, 16/5+1, 23/5+1, 30/5+1, 6/6+1 []";
// The odd calendar reaches 42 as 20 autumn rows, the Christmas row and these 21.
constexpr const char* odd_spring =
    "3/1+1, 10/1+1, 17/1+1, 24/1+1, 31/1+1, 7/2+1, 14/2+1, 21/2+1, 28/2+1, 7/3+1, 14/3+1, 21/3+1, 28/3+1, 4/4+1, "
    "11/4+1, 7/4+1 We ev [Tu ev 1], 18/4+1, 25/4+1, 2/5+1, 9/5+1, 16/5+1";
// Twenty-two clubs meeting twice need 2 x 21 = 42 rounds.
constexpr int calendar_rows = 42;

bool is_spanish(const CLUB& club) { return SPAIN >= 0 && club.nation == SPAIN; }

// A B club (its partner is its first team) whose first team plays in the division.
bool reserve_of(const CLUB& club, std::int32_t division)
{
    bool parent = false;
    // partner_division gives -1 without a partner, so a negative division has to be refused first
    // or clubs without a partner would match it. The parent test drops a first team whose B club
    // plays in the division.
    return division >= 0 && partner_division(club, &parent) == division && !parent;
}

bool is_reserve(const CLUB& club)
{
    bool parent = false;
    // A B club whose first team has no division does not count as a reserve here, so it can still
    // enter the draw in set_teams.
    return partner_division(club, &parent) >= 0 && !parent;
}

bool in_third_level_group(const CLUB& club)
{
    for (std::int32_t group : {SPANISH_SECOND_DIVISION_B1, SPANISH_SECOND_DIVISION_B2, SPANISH_SECOND_DIVISION_B3,
                               SPANISH_SECOND_DIVISION_B4})
        if (group >= 0 && club.division == group) return true;
    return false;
}

}  // namespace

// The placeholder's settings, calendar and clubs are its own; it has no row in the nation's divisions.
const DIVISION_ROW placeholder_row = {.stem = "spa_second_b", .ruling_body = placeholder_ruling_body};

// A restored season is used as it stands. Otherwise rules, clubs and fixtures are built in that
// order, and the first step to return 0 stops the rest; the failure is reported and the object
// stays as far as it got.
SPA_LOWER::SPA_LOWER(std::int16_t year) : TABLE_LEAGUE(placeholder_row)
{
    CLUB_COMP* competition =
        SPANISH_SECOND_DIVISION_B >= 0 ? database_tables().comps.get(SPANISH_SECOND_DIVISION_B) : nullptr;
    if (!competition) {
        season_year = year;
        debug_text("Spanish third level: no competition record for the placeholder");
        REPORT_ERROR();
        return;
    }
    if (restore_season(year, competition)) return;
    if (setup_rules() == 0 || set_teams() == 0 || create_fixtures() == 0) {
        debug_text("Spanish third level: the placeholder could not be built for %d", static_cast<int>(year));
        REPORT_ERROR();
    }
}

int SPA_LOWER::setup_rules()
{
    set_national_rules(2, 2, 2, 0, 4, SPANISH_FIRST_DIVISION, -1, 7, false);
    tie_breaks[0] = tie_break_head_to_head;
    tie_breaks[1] = tie_break_goal_difference;
    tie_breaks[2] = tie_break_goals_for;
    tie_breaks[3] = 0;
    league_flags = 0x43;
    // A 0 from here stops the constructor and start_new_season before any club is chosen.
    return take_calendar();
}

bool SPA_LOWER::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage != -1) return false;
    const bool even = season_year % 2 == 0;
    NOTATION_CALENDAR calendar(schedule, season_year, even ? even_defaults : odd_defaults);
    calendar.add(even ? even_autumn : odd_autumn);
    // Zero-based index of the 20/12 row in the autumn list: 16 of 17 rows in even years, 19 of 20
    // in odd ones. The autumn rows have to be added first, because the Christmas row depends on
    // the day this one fell on.
    const int december_row = even ? 16 : 19;
    calendar.add_variant(calendar.day_of_month(december_row), christmas_first_key, spa_lower_league_christmas, spa_lower_league_christmas_fallback);
    calendar.add(even ? even_spring : odd_spring);
    return calendar.finish(calendar_rows);
}

// Fills the 22 rows in order of claim: B clubs of first division teams, B clubs of second division
// teams, then a random draw among the other clubs of the third-level groups and the fourth level.
// The result is 0 when fewer than 22 are found.
int SPA_LOWER::set_teams()
{
    const std::int32_t own = id();
    const CLUB_COMP* fourth = SPANISH_LOWER_DIVISION >= 0 ? database_tables().comps.get(SPANISH_LOWER_DIVISION) : nullptr;
    // Clubs left in the placeholder's own division belong to the fourth level.
    for (CLUB* club : clubs_where([own](const CLUB& c) { return own >= 0 && c.division == own; })) {
        if (fourth) LEAGUE::move_club_to_other_level(club, fourth);
        else club->division = no_link;
    }
    std::vector<CLUB*> taken;
    const auto outside_the_divisions = [](const CLUB& c) {
        return is_spanish(c) && c.division != SPANISH_FIRST_DIVISION && c.division != SPANISH_SECOND_DIVISION;
    };
    for (std::int32_t above : {SPANISH_FIRST_DIVISION, SPANISH_SECOND_DIVISION}) {
        for (CLUB* club : clubs_where([&](const CLUB& c) { return outside_the_divisions(c) && reserve_of(c, above); })) {
            // The cap holds across both divisions, so taken never passes 22 and the unsigned
            // subtraction for free_rows cannot wrap.
            if (static_cast<int>(taken.size()) >= team_total) break;
            taken.push_back(club);
        }
    }
    std::vector<CLUB*> candidates = clubs_where([&](const CLUB& c) {
        const bool level = in_third_level_group(c) || (is_spanish(c) && SPANISH_LOWER_DIVISION >= 0 &&
                                                         c.division == SPANISH_LOWER_DIVISION);
        return level && !is_reserve(c) && std::find(taken.begin(), taken.end(), &c) == taken.end();
    });
    // Only the first hundred candidates take part in the draw.
    if (candidates.size() > 100) candidates.resize(100);
    const std::size_t free_rows = static_cast<std::size_t>(team_total) - taken.size();
    // Only as many top entries are drawn as there are free rows: with 7 B clubs taken and 100
    // candidates, 15 are shuffled to the front and the loop below takes just those.
    shuffle_top_entries(candidates.data(), static_cast<std::int16_t>(candidates.size()),
                        static_cast<std::int16_t>(std::min(candidates.size(), free_rows)));
    for (std::size_t i = 0; i < candidates.size() && i < free_rows; ++i) taken.push_back(candidates[i]);
    // Every other Spanish club loses a mark of this level.
    for (CLUB* club : clubs_where([own](const CLUB& c) { return is_spanish(c) && c.other_division == own; }))
        club->other_division = no_link;
    std::vector<std::int32_t> ids;
    for (CLUB* club : taken) {
        // Marks are set after the old ones are cleared, or the clearing would wipe them. Only
        // other_division changes here; the club keeps its real division.
        club->other_division = own;
        ids.push_back(+club->id);
    }
    const int made = take_clubs(ids, team_total);
    return made != 0 && static_cast<int>(ids.size()) == team_total ? 1 : 0;
}

void SPA_LOWER::start_new_season()
{
    drop_stages();
    free_table();
    match_days.clear();
    match_day_count = 0;
    // The year moves on before the rules are set up, because create_schedule picks the even or odd
    // calendar and its dates from it: going from 2001 to 2002 switches to the even one.
    season_year = static_cast<std::int16_t>(season_year + 1);
    completed = 0;
    running = 1;
    if (setup_rules() == 0 || set_teams() == 0 || create_fixtures() == 0) {
        debug_text("Spanish third level: the placeholder could not be renewed for %d", static_cast<int>(season_year));
        REPORT_ERROR();
    }
}
