// The Irish premier division: its settings, the Irish calendar, the kept fixture places and the chain's season
// change.
#include "code/comp/leagues/ire_prm.h"

#include <cstring>
#include <string>

#include "base/date.h"
#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"

namespace {

// Plays the Irish top division on a calendar written as text, whose length follows from how often
// the clubs meet, and keeps a fixture place for each club from season to season. The number of
// clubs decides the meetings, and these decide the rows: irish_schedule joins the autumn,
// Christmas and spring parts and cuts two rows for three meetings. The fixture places live in a
// small table that is saved and restored as raw bytes with the league.
constexpr const char* autumn = "15/8, 17/8 Tu ev, 22/8, 5/9, 12/9, 19/9, 26/9, 3/10, 10/10, 17/10, 24/10, 31/10, 7/11, "
                               "14/11, 21/11, 28/11, 5/12, 12/12, 19/12";
constexpr const char* spring = "3/1+1, 16/1+1, 23/1+1, 30/1+1, 8/2+1 Tu ev, 13/2+1, 20/2+1, 27/2+1, 7/3+1 Tu ev, "
                               "12/3+1, 19/3+1, 26/3+1, 2/4+1, 9/4+1, 16/4+1, 23/4+1";

// Drops the rows only the four-meeting calendar has (17 August, 8 February).
std::string three_meeting_rows(std::string rows)
{
    // Each pattern takes in the leading space and the trailing comma, so the rows on both sides
    // stay correctly separated after the cut.
    for (const char* extra : {" 17/8 Tu ev,", " 8/2+1 Tu ev,"}) {
        const std::size_t at = rows.find(extra);
        if (at != std::string::npos) rows.erase(at, std::strlen(extra));
    }
    return rows;
}

}  // namespace

// Ten clubs meeting four times need 4 * 9 = 36 rounds; twelve meeting three times need 3 * 11 =
// 33, which fit the shorter calendar of 34 rows.
int irish_meetings(int clubs) { return clubs <= 10 ? 4 : 3; }

bool irish_schedule(std::int16_t season_year, int rows, COMP_SCHEDULE& schedule)
{
    // Christmas: when 26 December would move back to the 24th or 25th, the round is Wednesday 22 December.
    const int boxing_day = DATE::DATE_from_dmy(26, 11, season_year).get_weekday();
    // Weekdays count from Monday as 0, so on a Monday the Sunday before is the 25th and on a
    // Tuesday it is the 24th. The month 11 above is December, counted from 0.
    const char* christmas = boxing_day == 0 || boxing_day == 1 ? "22/12 We ev" : "26/12";
    std::string text = std::string(autumn) + ", " + christmas + ", " + spring;
    // The full text has 19 autumn rows, one at Christmas and 16 in spring, 36 in all; the cut
    // leaves 34.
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

std::unique_ptr<COMP> construct_ire_prm(std::int16_t season_year, CLUB_COMP* record)
{
    return std::make_unique<IRE_PRM>(season_year, record);
}

IRE_PRM::IRE_PRM(std::int16_t year, CLUB_COMP* competition)
{
    // The table is emptied before the season opens, because a restored season fills it from the
    // saved file and clearing it later would wipe those places.
    for (FIXTURE_SLOT_ENTRY& e : slots) e = FIXTURE_SLOT_ENTRY{-1, 0};
    ruling_body = irish_ruling_body;
    open_season(year, competition);
}

int IRE_PRM::setup_rules()
{
    set_common_rules();
    // Three meetings are only a starting value; set_teams replaces it once the clubs are counted.
    round_count = 3;
    substitutes = 5;
    tie_breaks[0] = tie_break_goal_difference;
    tie_breaks[1] = tie_break_goals_for;
    tie_breaks[2] = 0;
    tie_breaks[3] = 0;
    promoted_count = 0;
    playoff_count = 0;
    relegation_playoff_count = 1;
    relegated_count = 1;
    parent_id = -1;
    next_id = IRISH_FIRST_DIVISION;
    league_flags = static_cast<std::int16_t>(3 | league_kept_numbers);
    return take_calendar();
}

bool IRE_PRM::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage != -1) return false;
    // Sized by the division's own clubs: the meetings follow from them only in the set-teams step.
    const int clubs = static_cast<int>(division_clubs(id(), 12).size());
    // This must use the same count and the same rule as set_teams, or the calendar and the number
    // of meetings would disagree.
    return irish_schedule(season_year, irish_meetings(clubs) == 4 ? 36 : 34, schedule);
}

int IRE_PRM::set_teams()
{
    games_per_team = -1;
    const std::vector<CLUB*> found = division_clubs(id(), 12);
    const int clubs = static_cast<int>(found.size());
    round_count = static_cast<std::int16_t>(irish_meetings(clubs));
    std::vector<std::int32_t> ids;
    for (const CLUB* club : found) ids.push_back(+club->id);
    // With more than ten clubs three go down against the one the first division promotes directly,
    // so by these counts twelve become ten; the play-off swaps club for club.
    if (clubs > 10) {
        relegation_playoff_count = 1;
        relegated_count = 3;
    }
    return take_clubs(ids, clubs > 10 ? 12 : 10, 30000, 0);
}

void IRE_PRM::start_new_season()
{
    season_closed = 0;
    // The exchange comes before the stages are dropped and the season renewed, so it works on the
    // season just finished.
    promote_and_relegate(0);
    drop_stages();
    if (!renew_season()) return;
    start_lower_divisions();
    finish_season_change();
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
    // The entries are checked in a local copy, so a bad one leaves the current table untouched.
    FIXTURE_SLOT_ENTRY read[slot_entries];
    std::memcpy(read, rest.data(), extra_size);
    for (const FIXTURE_SLOT_ENTRY& e : read) {
        const std::int32_t club = e.club;
        const int slot = e.slot;
        // A club of -1 marks a free entry, and places run from 0 to 11, with -1 also accepted.
        if (club < -1 || club >= database_tables().clubs.count || slot < -1 || slot >= 12) {
            debug_text("IRE_PRM: fixture place entry of club %d, place %d", static_cast<int>(club), slot);
            REPORT_ERROR();
            rest = {};
            return 0;
        }
    }
    std::memcpy(slots, read, extra_size);
    // The view moves past these bytes, so the next reader starts at its own data.
    rest = rest.subspan(extra_size);
    return 1;
}

void IRE_PRM::save_extra_to_disk(std::vector<std::uint8_t>& out)
{
    // The bytes go out exactly as they lie in memory, so a change to the entry's layout or to
    // their number makes older saved leagues unreadable.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(slots);
    out.insert(out.end(), bytes, bytes + extra_size);
}

void IRE_PRM::record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best, std::uint8_t worst)
{
    // A worst place of 10 is recorded as 11; all other values pass unchanged to the base class.
    if (worst == 10) worst = 11;
    COMP::record_team_outcome(team, stage, expected, best, worst);
}

std::uint8_t IRE_PRM::get_fixture_slot(std::int32_t team)
{
    for (const FIXTURE_SLOT_ENTRY& e : slots)
        if (e.club == team) return static_cast<std::uint8_t>(e.slot);
    // 255 means no place is kept; a stored place of -1 also comes back as 255 through the cast.
    return 255;
}

void IRE_PRM::set_fixture_slot(std::int32_t team, std::uint8_t number)
{
    // The whole table is searched for the club first, because taking a free entry at once could
    // leave it with two.
    for (FIXTURE_SLOT_ENTRY& e : slots)
        if (e.club == team) {
            e.slot = static_cast<std::int8_t>(number);
            return;
        }
    for (FIXTURE_SLOT_ENTRY& e : slots) {
        const std::int32_t held = e.club;
        const CLUB* club = held >= 0 ? database_tables().clubs.get(held) : nullptr;
        // An entry can be reused when it is free, when its club no longer exists or when that club
        // has left the division, so promoted clubs take over the entries of relegated ones. If
        // none qualifies, the number is not stored.
        if (held == -1 || !club || club->division != id()) {
            e.club = team;
            e.slot = static_cast<std::int8_t>(number);
            return;
        }
    }
}
