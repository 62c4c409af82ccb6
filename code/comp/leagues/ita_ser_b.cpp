// Serie B: settings, calendar, zones and clubs.
#include "code/comp/leagues/ita_ser_b.h"

#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/ita_fixture_lists.h"
#include "code/database/names/index_global_names.h"

namespace {

// Sets up Serie B: its rules and neighbours, 38 match days read from a text calendar, twenty clubs
// and their zone codes. The constructor raises first_build_ only while open_season runs, and
// set_teams reads it to choose the preset pairings for the first season. The calendar must hold
// one row per match day.
constexpr const char* calendar =
    "26/8, 9/9, 16/9, 23/9, 26/9 We ev [Tu ev 2, Tu ev 2], 30/9 [Sa am 2, Su am 2], 14/10, 21/10, "
    "28/10 [Fr ev 2, Sa am 2], 1/11 We ev [Tu ev 2, Tu ev 2], 4/11 [Sa am 2, Su am 2], 18/11, 25/11, 2/12, 9/12, "
    "16/12 [Fr ev 2, Sa am 2], 23/12 ex ev [], 26/12 ex pm [], 29/12 ex ev [], 20/1+1, 27/1+1 [], "
    "3/2+1 [Sa am 2, Su am 2], 10/2+1 [Sa am 2, Su am 2], 17/2+1, 24/2+1, 3/3+1 [Fr ev 2, Sa am 2], "
    "6/3+1 Tu ev [We ev 2], 10/3+1, 17/3+1, 31/3+1, 7/4+1, 16/4+1 Mo pm [Mo am 2, Mo ev 2], "
    "21/4+1 [Fr ev 2, Sa am 2], 24/4+1 Tu ev [], 28/4+1 [Sa am 2, Su am 2], 5/5+1 [], 12/5+1 [], 23/5+1 Th ev []";

}  // namespace

// Drawn on the Monday nearest 15 May, first legs on the Sunday nearest 21 May: the ties in the listed order.
const ROUND_LAYOUT ITA_SER_B::tie_round = {15, 5, 1, 0, 21, 5, 1, 6, 1, 160, 2, 1, 2, 0, 2, 0x200, 3, 3};

std::unique_ptr<COMP> construct_ita_ser_b(std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<ITA_SER_B>(season_year, record);
}

ITA_SER_B::ITA_SER_B(std::int16_t year, CLUB_COMP* competition) : ITALIAN_TOP_DIVISION(tie_round, true, false)
{
    // Set before open_season, which builds the season.
    ruling_body = italian_ruling_body;
    first_build_ = true;
    open_season(year, competition);
    first_build_ = false;
}

int ITA_SER_B::setup_rules()
{
    set_italian_rules();
    promoted_count = 4;
    playoff_count = 0;
    relegation_playoff_count = 0;
    relegated_count = 4;
    parent_id = ITALIAN_SERIE_A;
    next_id = ITALIAN_SERIE_C1_A;
    return take_calendar();
}

bool ITA_SER_B::league_schedule(COMP_SCHEDULE& schedule)
{
    // The first argument is the pattern for rows such as 9/9 that give no time or brackets of
    // their own.
    const std::vector<NOTATION_ROW> rows = parse_calendar("Sa pm [Fr ev 2, Su am 2]", calendar);
    std::span<LEAGUE_MATCH_DAY> days = start_league_calendar(schedule, match_days_total);
    // Twenty clubs meeting twice need 38 rounds; another row count is reported, but the calendar
    // is still written.
    if (rows.size() != static_cast<std::size_t>(match_days_total)) REPORT_ERROR();
    write_calendar(days, rows, season_year);
    separate_match_days(days, season_year);
    return true;
}

int ITA_SER_B::set_teams()
{
    const int done = fill_table(team_total, 70000, 0);
    // The list names clubs, so the table must be filled first. Index 1 is Serie B's list, and
    // seasons other than 2001 do not take it.
    if (done && first_build_ && season_year == first_list_season) set_first_season_fixtures(*this, italian_fixture_lists()[1]);
    return done;
}

std::vector<std::uint8_t> ITA_SER_B::zone_table()
{
    // Index 0 gets 1, 1-3 get 2 and 16-19 get 3. These bounds are fixed numbers, so a change to
    // the four up or four down in setup_rules must be repeated here.
    std::vector<std::uint8_t> zones(team_total, 0);
    zones[0] = 1;
    for (int p = 1; p < 4; ++p) zones[static_cast<std::size_t>(p)] = 2;
    for (int p = 16; p < 20; ++p) zones[static_cast<std::size_t>(p)] = 3;
    return zones;
}
