// The Norwegian divisions. The premier division, head of the chain: 14 clubs, two meetings from April to
// October. Its season change also exchanges clubs between the first division and the eight regional groups of
// the third level (no league object plays them) and re-forms those groups from north to south. The first
// division: sixteen clubs (or fourteen) from April to October; two go up, the third plays the premier
// division's play-off club in October, four go down (two of fourteen).
#include <algorithm>
#include <string>
#include <vector>

#include "base/date.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_util.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/upper_playoff.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"

namespace {

constexpr std::uint8_t norwegian_ruling_body = 21;

// Row lists with the two weekday rules at {A} and {B}.
constexpr const char* even_rows =
    "5/4 [Sa pm 1], 8/4 We ev, 12/4 [Sa pm 1], 15/4 We ev, 19/4 [Sa pm 1], {A}, 6/5 We ev, 10/5, {B}, "
    "24/5 [Sa pm 1], 31/5, 26/7 [Sa pm 1], 29/7 We ev, 2/8 [Sa pm 1], 5/8 We ev, 9/8 [Sa pm 1], 23/8 [Sa pm 1], "
    "30/8 [Sa pm 1], 13/9 [Sa pm 1], 20/9 [Sa pm 1], 27/9 [Sa pm 1], 30/9 We ev, 4/10 [Sa pm 1], 18/10 [Sa pm 1]";
constexpr const char* odd_rows =
    "12/4 [Sa pm 1], 19/4 [Sa pm 1], {A}, 6/5 We ev, 10/5, {B}, 24/5 [Sa pm 1], 31/5, 14/6, 17/6 We ev, 21/6, "
    "28/6 [Sa pm 1], 5/7 [Sa pm 1], 12/7, 26/7 [Sa pm 1], 2/8 [Sa pm 1], 9/8 [Sa pm 1], 23/8 [Sa pm 1], "
    "30/8 [Sa pm 1], 13/9 [Sa pm 1], 20/9 [Sa pm 1], 27/9 [Sa pm 1], 4/10 [Sa pm 1], 18/10";

constexpr std::int16_t sunday = 6, wednesday = 2;

std::string replaced(std::string text, const std::string& key, const std::string& rows)
{
    const std::size_t at = text.find(key);
    if (at != std::string::npos) text.replace(at, key.size(), rows);
    return text;
}

bool norway_league_premier_schedule(TABLE_LEAGUE& league, COMP_SCHEDULE& schedule)
{
    const std::int16_t season_year = league.season_year;
    const std::uint16_t year = static_cast<std::uint16_t>(season_year);
    // Rule A: the round around 1 May, by where the Sunday nearest 3 May falls.
    const DATE april_30 = DATE::DATE_from_dmy(30, 3, year);
    const bool late_sunday = DATE::DATE_from_dmy(3, 4, year, sunday).days_since(april_30) > 1;
    const char* rule_a = late_sunday ? "30/4 ex ev, 3/5" : "26/4, 30/4 ex ev";
    // Rule B: the round around 17 May, by where the Wednesday nearest 13 May falls.
    const bool early_wednesday =
        DATE::DATE_from_dmy(16, 4, year).days_since(DATE::DATE_from_dmy(13, 4, year, wednesday)) > 1;
    const char* rule_b = early_wednesday ? "13/5 We ev, 16/5 ex" : "16/5 ex, 20/5 We ev";
    const std::string rows =
        replaced(replaced(season_year % 2 == 0 ? even_rows : odd_rows, "{A}", rule_a), "{B}", rule_b);
    return notation_schedule(schedule, season_year, league.row().calendar_defaults, rows.c_str(),
                             league.row().match_days());
}

const std::int32_t* regional_groups[] = {
    &NORWEGIAN_SECOND_DIVISION_GROUP_1, &NORWEGIAN_SECOND_DIVISION_GROUP_2, &NORWEGIAN_SECOND_DIVISION_GROUP_3,
    &NORWEGIAN_SECOND_DIVISION_GROUP_4, &NORWEGIAN_SECOND_DIVISION_GROUP_5, &NORWEGIAN_SECOND_DIVISION_GROUP_6,
    &NORWEGIAN_SECOND_DIVISION_GROUP_7, &NORWEGIAN_SECOND_DIVISION_GROUP_8,
};

bool norway_league_is_regional(std::int32_t division)
{
    if (division < 0) return false;
    for (const std::int32_t* group : regional_groups)
        if (*group == division) return true;
    return false;
}

// Four regional clubs up to the first division, its relegated clubs down to the first group.
void exchange_regional_clubs(LEAGUE& top)
{
    std::vector<CLUB*> regional;
    for (CLUB& club : database_tables().clubs)
        if (club.nation != no_link && NORWAY >= 0 && club.nation == NORWAY && norway_league_is_regional(club.division))
            regional.push_back(&club);
    LEAGUE* first = played_league(NORWEGIAN_FIRST_DIVISION);
    const CLUB_COMP* first_record = database_tables().comps.get(NORWEGIAN_FIRST_DIVISION);
    const CLUB_COMP* first_group = database_tables().comps.get(NORWEGIAN_SECOND_DIVISION_GROUP_1);
    if (regional.empty() || !first || !first_record || !first_group) return;
    // The relegated clubs are counted first: only as many come up as go down, so the first division keeps
    // its size.
    std::vector<CLUB*> down;
    for (const LEAGUE_TABLE_ROW& row : first->table.rows)
        if (row.fate == fate_relegated)
            if (CLUB* club = database_tables().clubs.get(row.team)) down.push_back(club);
    const int up = std::min<int>({4, static_cast<int>(regional.size()), static_cast<int>(down.size())});
    shuffle_top_entries(regional.data(), static_cast<std::int16_t>(regional.size()), 4);
    for (int i = 0; i < up; ++i) top.move_club_to_league(regional[static_cast<std::size_t>(i)], first_record, 1);
    for (int i = 0; i < up; ++i) LEAGUE::move_club_to_other_level(down[static_cast<std::size_t>(i)], first_group);
}

// The first 96 regional clubs in database order into groups of twelve by latitude.
void regroup_regions()
{
    std::vector<CLUB*> regional;
    for (CLUB& club : database_tables().clubs) {
        if (regional.size() >= 96) break;
        if (norway_league_is_regional(club.division)) regional.push_back(&club);
    }
    std::stable_sort(regional.begin(), regional.end(),
                     [](const CLUB* a, const CLUB* b) { return club_latitude(*a) < club_latitude(*b); });
    for (std::size_t i = 0; i < regional.size(); ++i) {
        const std::int32_t group = *regional_groups[std::min<std::size_t>(i / 12, 7)];
        if (group >= 0) regional[i]->division = group;
    }
}

// The first division's calendar: sixteen clubs play 30 rounds, fourteen 26; a short division of fifteen
// still needs 30. 30 April and 16 May are played on their own dates, with the rounds around them by where
// the nearest Sunday and Wednesday fall.
bool norway_league_first_schedule(TABLE_LEAGUE& league, COMP_SCHEDULE& schedule)
{
    const std::int16_t season_year = league.season_year;
    const std::uint16_t year = static_cast<std::uint16_t>(season_year);
    const bool full = division_clubs(league.id(), 17).size() > 14;
    const DATE april_30 = DATE::DATE_from_dmy(30, 3, year);
    const bool early_sunday = DATE::DATE_from_dmy(3, 4, year, sunday).days_since(april_30) < 2;
    const bool early_national_day =
        DATE::DATE_from_dmy(16, 4, year).days_since(DATE::DATE_from_dmy(13, 4, year, wednesday)) < 2;
    std::string text = std::string("19/4, ") + (early_sunday ? "26/4, 30/4 ex ev" : "30/4 ex ev, 3/5") +
                       ", 6/5 We ev, 10/5, " + (early_national_day ? "16/5 ex, 20/5 We ev" : "13/5 We ev, 16/5 ex") +
                       ", 24/5, 27/5 We ev, 31/5";
    text += full ? ", 7/6, 14/6, 17/6 We ev, 21/6, 24/6 We ev" : ", 14/6, 17/6 We ev, 24/6 We ev";
    text += ", 28/6, 5/7, 12/7, 26/7";
    text += full ? ", 29/7 We ev, 2/8, 5/8 We ev, 9/8, 16/8" : ", 2/8, 5/8 We ev, 9/8";
    text += ", 23/8, 30/8, 13/9, 20/9, 27/9, 4/10";
    return notation_schedule(schedule, season_year, league.row().calendar_defaults, text.c_str(), full ? 30 : 26);
}

// The first division plays sixteen clubs, or fourteen of which only two go down.
int norway_league_first_set_teams(TABLE_LEAGUE& league)
{
    league.games_per_team = -1;
    const std::vector<CLUB*> found = division_clubs(league.id(), 16);
    const bool fourteen = found.size() == 14;
    if (fourteen) league.relegated_count = 2;
    std::vector<std::int32_t> ids;
    for (const CLUB* club : found) ids.push_back(+club->id);
    return league.take_clubs(ids, fourteen ? 14 : 16, 0, 0);
}

// The first division's third meets the premier division's twelfth: drawn on the Monday nearest 19 October,
// first leg on the Sunday nearest 25 October.
const UPPER_PLAYOFF_RULES norway_league_first_playoff = {{19, 10, 0, 0, 25, 10, 0, 6, 1, 160, 2, 1, 2, 0, 2, 0, 3, 7}, 3, 11, 14};

void norway_league_premier_season_change(TABLE_LEAGUE& top)
{
    top.head_season_change(1, [&] {
        exchange_regional_clubs(top);
        regroup_regions();
    });
}

// clang-format off
const DIVISION_ROW norway_league_rows[] = {
    {.stem = "nor_prm", .record = &NORWEGIAN_PREMIER_DIVISION, .below = &NORWEGIAN_FIRST_DIVISION,
     .ruling_body = norwegian_ruling_body, .clubs = 14, .down_playoff = 1, .down = 2, .substitutes = 7,
     .merit_per_place = 50000, .shortage = CLUB_SHORTAGE::drops_surplus, .surplus_level = &NORWEGIAN_FIRST_DIVISION,
     .schedule = norway_league_premier_schedule, .season_change = norway_league_premier_season_change,
     .outcome_playoff = {.first = 12, .last = 12, .best_as = 11, .worst_as = 14}},
    {.stem = "nor_first", .record = &NORWEGIAN_FIRST_DIVISION, .above = &NORWEGIAN_PREMIER_DIVISION,
     .ruling_body = norwegian_ruling_body, .clubs = 16, .up = 2, .up_playoff = 1, .down = 4, .substitutes = 7,
     .schedule = norway_league_first_schedule, .make = make_upper_playoff_division<norway_league_first_playoff>, .set_teams = norway_league_first_set_teams,
     .fates = &upper_playoff_fates},
};
// clang-format on

}  // namespace

std::span<const DIVISION_ROW> norwegian_divisions() { return norway_league_rows; }


