// The Irish divisions: their rows, the Irish calendar, the meetings by the clubs found, the kept fixture places
// and the chain's season change.
#include "code/comp/leagues/ireland.h"

#include <cstring>
#include <string>

#include "base/date.h"
#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/league_tools.h"
#include "code/comp/leagues/upper_playoff.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"

namespace {

constexpr std::uint8_t irish_ruling_body = 16;

constexpr const char* ireland_league_autumn =
    "15/8, 17/8 Tu ev, 22/8, 5/9, 12/9, 19/9, 26/9, 3/10, 10/10, 17/10, 24/10, 31/10, 7/11, "
    "14/11, 21/11, 28/11, 5/12, 12/12, 19/12";
constexpr const char* ireland_league_spring =
    "3/1+1, 16/1+1, 23/1+1, 30/1+1, 8/2+1 Tu ev, 13/2+1, 20/2+1, 27/2+1, 7/3+1 Tu ev, "
    "12/3+1, 19/3+1, 26/3+1, 2/4+1, 9/4+1, 16/4+1, 23/4+1";

constexpr std::array<std::uint8_t, 4> irish_tie_breaks = {tie_break_goal_difference, tie_break_goals_for, 0, 0};

// Drawn on the Monday nearest 24 April, first leg on the Thursday nearest 27 April.
const UPPER_PLAYOFF_RULES ireland_league_first_division_playoff = {
    {24, 4, 1, 0, 27, 4, 1, 3, 1, 160, 2, 1, 2, 0, 2, 4, 7, 2}, 3, 10, 12};

// Drops the rows only the four-meeting calendar has (17 August, 8 February).
std::string three_meeting_rows(std::string rows)
{
    for (const char* extra : {" 17/8 Tu ev,", " 8/2+1 Tu ev,"}) {
        const std::size_t at = rows.find(extra);
        if (at != std::string::npos) rows.erase(at, std::strlen(extra));
    }
    return rows;
}

// The clubs of an Irish division (at most twelve) into its table with the meetings their number gives.
int take_irish_clubs(TABLE_LEAGUE& league, std::vector<std::int32_t>& ids)
{
    league.games_per_team = -1;
    for (const CLUB* club : division_clubs(league.id(), 12)) ids.push_back(+club->id);
    league.round_count = static_cast<std::int16_t>(irish_meetings(static_cast<int>(ids.size())));
    return static_cast<int>(ids.size());
}

// Four meetings' 36 rows also carry the 33 rounds of twelve clubs.
bool ireland_league_first_schedule(TABLE_LEAGUE& league, COMP_SCHEDULE& schedule)
{
    return irish_schedule(league.season_year, 36, schedule);
}

// The clubs found, at least nine places.
int ireland_league_first_set_teams(TABLE_LEAGUE& league)
{
    std::vector<std::int32_t> ids;
    const int clubs = take_irish_clubs(league, ids);
    return league.take_clubs(ids, clubs >= 9 ? clubs : 9, 0, 0);
}

// Sized by the division's own clubs: the meetings follow from them only in the set-teams step.
bool irish_premier_schedule(TABLE_LEAGUE& league, COMP_SCHEDULE& schedule)
{
    const int clubs = static_cast<int>(division_clubs(league.id(), 12).size());
    return irish_schedule(league.season_year, irish_meetings(clubs) == 4 ? 36 : 34, schedule);
}

// clang-format off
const DIVISION_ROW ireland_league_rows[] = {
    // Twelve clubs send three down and one to the play-off; ten clubs (four meetings, 36 rows) one and one.
    {.stem = "ire_prm", .record = &IRISH_PREMIER_DIVISION, .below = &IRISH_FIRST_DIVISION,
     .ruling_body = irish_ruling_body, .clubs = 12, .meetings = 3, .down_playoff = 1, .down = 1,
     .tie_breaks = irish_tie_breaks, .substitutes = 5, .merit_per_place = 30000,
     .league_flags = 3 | league_kept_numbers, .calendar_days = 34,
     .schedule = irish_premier_schedule, .season_change = exchange_season_change<0>, .make = make_league<IRE_PRM>,
     .outcome_playoff = {.first = 10, .last = 10, .best_as = 10, .worst_as = 11}},
    {.stem = "ire_first", .record = &IRISH_FIRST_DIVISION, .above = &IRISH_PREMIER_DIVISION,
     .ruling_body = irish_ruling_body, .clubs = 10, .meetings = 4, .up = 1, .up_playoff = 1,
     .tie_breaks = irish_tie_breaks, .substitutes = 5, .schedule = ireland_league_first_schedule,
     .make = make_upper_playoff_division<ireland_league_first_division_playoff>, .set_teams = ireland_league_first_set_teams,
     .fates = &upper_playoff_fates},
};
// clang-format on

}  // namespace

std::span<const DIVISION_ROW> irish_divisions() { return ireland_league_rows; }

int irish_meetings(int clubs) { return clubs <= 10 ? 4 : 3; }

bool irish_schedule(std::int16_t season_year, int rows, COMP_SCHEDULE& schedule)
{
    // Christmas: when 26 December would move back to the 24th or 25th, the round is Wednesday 22 December.
    const int boxing_day = DATE::DATE_from_dmy(26, 11, season_year).get_weekday();
    const char* christmas = boxing_day == 0 || boxing_day == 1 ? "22/12 We ev" : "26/12";
    std::string text = std::string(ireland_league_autumn) + ", " + christmas + ", " + ireland_league_spring;
    if (rows != 36) text = three_meeting_rows(text);
    const std::vector<NOTATION_ROW> parsed = parse_calendar("Su pm []", text.c_str());
    std::span<LEAGUE_MATCH_DAY> days = start_league_calendar(schedule, rows);
    if (static_cast<int>(parsed.size()) != rows) {
        debug_text("irish_schedule: %d rows for %d", static_cast<int>(parsed.size()), rows);
        REPORT_ERROR();
    }
    write_calendar(days, parsed, season_year);
    separate_match_days(days, season_year);
    return true;
}

IRE_PRM::IRE_PRM(const DIVISION_ROW& row, std::int16_t year, CLUB_COMP* competition) : TABLE_LEAGUE(row)
{
    for (FIXTURE_SLOT_ENTRY& e : slots) e = FIXTURE_SLOT_ENTRY{-1, 0};
    open_season(year, competition);
}

int IRE_PRM::set_teams()
{
    std::vector<std::int32_t> ids;
    const int clubs = take_irish_clubs(*this, ids);
    if (clubs > 10) {
        relegation_playoff_count = 1;
        relegated_count = 3;
    }
    return take_clubs(ids, clubs > 10 ? 12 : 10, row().merit_per_place, 0);
}

int IRE_PRM::load_extra_from_disk(std::span<const std::uint8_t>& rest)
{
    if (rest.size() < extra_size) {
        debug_text("IRE_PRM: %d bytes of fixture places for %d", static_cast<int>(rest.size()),
                   static_cast<int>(extra_size));
        REPORT_ERROR();
        rest = {};  // the rest of the league cannot be read either: the restore fails
        return 0;
    }
    FIXTURE_SLOT_ENTRY read[slot_entries];
    std::memcpy(read, rest.data(), extra_size);
    for (const FIXTURE_SLOT_ENTRY& e : read) {
        const std::int32_t club = e.club;
        const int slot = e.slot;
        if (club < -1 || club >= database_tables().clubs.count || slot < -1 || slot >= 12) {
            debug_text("IRE_PRM: fixture place entry of club %d, place %d", static_cast<int>(club), slot);
            REPORT_ERROR();
            rest = {};
            return 0;
        }
    }
    std::memcpy(slots, read, extra_size);
    rest = rest.subspan(extra_size);
    return 1;
}

void IRE_PRM::save_extra_to_disk(std::vector<std::uint8_t>& out)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(slots);
    out.insert(out.end(), bytes, bytes + extra_size);
}

std::uint8_t IRE_PRM::get_fixture_slot(std::int32_t team)
{
    for (const FIXTURE_SLOT_ENTRY& e : slots)
        if (e.club == team) return static_cast<std::uint8_t>(e.slot);
    return 255;
}

void IRE_PRM::set_fixture_slot(std::int32_t team, std::uint8_t number)
{
    for (FIXTURE_SLOT_ENTRY& e : slots)
        if (e.club == team) {
            e.slot = static_cast<std::int8_t>(number);
            return;
        }
    for (FIXTURE_SLOT_ENTRY& e : slots) {
        const std::int32_t held = e.club;
        const CLUB* club = held >= 0 ? database_tables().clubs.get(held) : nullptr;
        if (held == -1 || !club || club->division != id()) {
            e.club = team;
            e.slot = static_cast<std::int8_t>(number);
            return;
        }
    }
}

