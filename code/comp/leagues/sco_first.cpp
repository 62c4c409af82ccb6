// The Scottish first division: settings, calendar, clubs and the 1999 play-off group.
#include "code/comp/leagues/sco_first.h"

#include "base/comp_text.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/comp_stats.h"
#include "code/comp/league_stage.h"
#include "code/comp/leagues/sco_prm.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_text.h"
#include "code/services/club_records.h"
#include "code/services/service_slot.h"

namespace {

// Runs a ten-club level on a calendar of 36 rounds and, in 1999, adds a group of three clubs drawn
// from two league tables. setup_rules fixes how many clubs go up, down or into the group.
// next_stage waits for the premier division to finish, then create_playoff_stage picks the clubs
// by the fates marked in both tables. The group's results come back through update_staff_records,
// which rewrites the fate in each club's own league row. Stage -1 means the league itself and
// stage 0 the group.
constexpr const char* autumn =
    "7/8, 14/8, 21/8, 28/8, 4/9, 11/9, 18/9, 25/9, 2/10, 16/10, 23/10, 30/10, 6/11, 13/11, 20/11, 27/11, 4/12, "
    "11/12, 18/12";
constexpr const char* spring =
    "3/1+1 Mo ev, 8/1+1, 15/1+1, 22/1+1, 5/2+1, 12/2+1, 26/2+1, 4/3+1, 18/3+1, 25/3+1, 1/4+1, 8/4+1, 15/4+1, "
    "22/4+1, 29/4+1, 6/5+1";
// The play-off group on a neutral ground.
constexpr const char* playoff_rows = "27/5+1 v40, 31/5+1 We ev v40, 4/6+1 v40";
// The group's calendar, its stage settings and the qualification record all use this code, so it
// must stay the same in all three.
constexpr std::int16_t playoff_code = 160;

}  // namespace

SCO_FIRST::SCO_FIRST(std::int16_t year, CLUB_COMP* competition)
{
    ruling_body = scottish_ruling_body;
    // A restored season is left as restore_season set it; the stage slots below are prepared only
    // for a newly built one.
    if (restore_season(year, competition)) return;
    stage_count = year == playoff_season ? 1 : 0;
    stages.resize(static_cast<std::size_t>(stage_count));
    build_new();
}

int SCO_FIRST::setup_rules()
{
    const bool first_season = season_year == playoff_season;
    // 1999: the premier division grows by two and the bottom level takes two new clubs, so every level passes
    // two more clubs up than it takes down: nobody goes down from here (with two relegated the division
    // would start the next season with eight clubs and the one below with twelve).
    set_national_rules(4, 1, first_season ? 2 : 0, 0, first_season ? 0 : 2, SCOTTISH_PREMIER_DIVISION,
                       SCOTTISH_SECOND_DIVISION, 5, first_season);
    stage_count = first_season ? 1 : 0;
    // The list only grows here. In 1999 slot 0 must exist before create_playoff_stage assigns to
    // it.
    if (stages.size() < static_cast<std::size_t>(stage_count)) stages.resize(static_cast<std::size_t>(stage_count));
    return take_calendar();
}

// Stage -1 gets the league's calendar and stage 0 the three play-off rows; another stage number
// returns false with the schedule untouched.
bool SCO_FIRST::create_schedule(int stage, COMP_SCHEDULE& schedule)
{
    if (stage == 0) return notation_schedule(schedule, season_year, "Sa pm []", playoff_rows, 3, playoff_code);
    if (stage != -1) return false;
    NOTATION_CALENDAR calendar(schedule, season_year, "Sa pm []");
    calendar.add(autumn);
    // Rows count from 0, so row 18 is the last of the 19 autumn rows and its day picks the Boxing
    // Day row. 19 autumn rows, this one and 16 spring rows make the 36 passed to finish. Adding or
    // removing an autumn date moves this index as well.
    add_scottish_boxing_day(calendar, calendar.day_of_month(18));
    calendar.add(spring);
    return calendar.finish(match_days_total);
}

int SCO_FIRST::set_teams() { return take_division(team_total, SCOTTISH_SECOND_DIVISION, 25000); }

void SCO_FIRST::start_new_season()
{
    // Dropped before the base class moves on, so the new season does not start with the old group
    // in its slot.
    drop_stages();
    NATIONAL_LEAGUE::start_new_season();
}

// Opens the group at most once a season. In 1999 last_stage goes from -1 to 0, after which 0 >= 0
// turns a further call away; in a season without stages -1 >= -1 does the same at once.
void SCO_FIRST::next_stage()
{
    if (last_stage >= stage_count - 1) {
        debug_text("Scottish first division: no stage left to open");
        REPORT_ERROR();
        return;
    }
    LEAGUE* premier = played_league(SCOTTISH_PREMIER_DIVISION);
    if (premier && !premier->is_completed(0, 1)) return;  // asked again another day
    // The premier division's places must be settled first, because create_playoff_stage looks in
    // its table for the row marked fate_relegation_play_off.
    if (premier) premier->settle_positions();
    // The counter is raised even when the group cannot be built; the lines below then set it back
    // to -1.
    if (last_stage++ == -1 && create_playoff_stage()) return;
    // No play-off: the season closes on table order (reported once); the stage is never read.
    debug_text("Scottish first division: no play-off this season; the tables stand");
    REPORT_ERROR();
    stage_count = 0;
    last_stage = -1;
    // Both tables may hold clubs marked for a group that will not be played, so those marks become
    // fate_safe. The champion's mark is not touched. The premier pointer can be null here, hence
    // the test in the loop.
    for (LEAGUE* league : {static_cast<LEAGUE*>(this), premier})
        if (league)
            for (LEAGUE_TABLE_ROW& row : league->table.rows)
                if (row.fate == fate_play_off || row.fate == fate_relegation_play_off) row.fate = fate_safe;
}

// Clubs are chosen by fate, not by place: the two marked rows of this table in table order, then
// the premier division's marked row. Each failure returns before stages or last_stage is changed,
// which lets next_stage fall back on the tables.
bool SCO_FIRST::create_playoff_stage()
{
    std::vector<std::int32_t> clubs;
    for (const LEAGUE_TABLE_ROW& row : table.rows)
        if (row.fate == fate_play_off) clubs.push_back(+row.team);
    if (clubs.size() != 2) {
        debug_text("Scottish first division: %d clubs for the play-off", static_cast<int>(clubs.size()));
        return false;
    }
    const LEAGUE* premier = played_league(SCOTTISH_PREMIER_DIVISION);
    std::int32_t premier_club = -1;
    if (premier)
        for (const LEAGUE_TABLE_ROW& row : premier->table.rows)
            if (row.fate == fate_relegation_play_off) {
                premier_club = row.team;
                break;
            }
    if (premier_club < 0) return false;
    clubs.push_back(premier_club);
    COMP_SCHEDULE schedule;
    if (!create_schedule(0, schedule)) return false;
    LEAGUE_STAGE_SETTINGS s;
    s.team_count = 3;
    // Three clubs meeting once make three matches, one for each row of playoff_rows.
    s.meetings = 1;
    s.record = record;
    s.win_points = 3;
    s.draw_points = 1;
    s.fixture_kind = 5;
    s.tie_breaks[0] = tie_break_goal_difference;
    s.tie_breaks[1] = tie_break_goals_for;
    s.tie_breaks[2] = tie_break_head_to_head;
    // The top two play in the premier division: it grows from ten clubs to twelve whoever finishes last.
    s.counts[0] = 2;
    s.season_year = season_year;
    s.stage_index = 0;
    s.round_code = playoff_code;
    s.importance = 20;
    s.league_flags = 0x22;
    s.games_per_team = -1;
    s.prize_fund = 0;
    s.merit_mode = 2;
    stages[0] = std::make_unique<LEAGUE_STAGE>(*this, s, clubs, schedule.match_days);
    last_stage = 0;
    return true;
}

// For the league stage this notes a play-off place and leaves the rest to LEAGUE. For the group it
// turns the result into a final fate in the club's own league row, and returns -1 if that row
// cannot be found.
int SCO_FIRST::update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee, const FIXTURE* fixture,
                                    MATCH_STATS_BLOCK* match_stats)
{
    if (!team) return 0;
    const CLUB_RECORD_CALLS& records = service<CLUB_RECORD_CALLS>();
    if (stage == -1) {
        if (fate == fate_play_off) records.add_qualification(*team, record, playoff_code, 0, 40);
        return LEAGUE::update_staff_records(team, fate, stage, addressee, fixture, match_stats);
    }
    if (stage != 0) return 0;
    const bool up = fate == fate_promoted;
    if (team->division == SCOTTISH_PREMIER_DIVISION) {
        LEAGUE* premier = played_league(SCOTTISH_PREMIER_DIVISION);
        LEAGUE_TABLE_ROW* row = premier ? premier->find_table_row(team->id) : nullptr;
        if (!row) return -1;
        // A premier club in the top two merely keeps its place, so it becomes safe and no
        // promotion is recorded; finishing last makes it relegated.
        row->fate = up ? fate_safe : fate_relegated;
        if (!up) records.add_relegation(*team, premier->record);
        return 0;
    }
    LEAGUE_TABLE_ROW* row = find_table_row(team->id);
    if (!row) return -1;
    // For a club of this division the same result reads the other way: the top two are promoted,
    // and last place just means staying.
    row->fate = up ? fate_promoted : fate_safe;
    if (up) records.add_promotion(*team, record, 50);
    return 0;
}

void SCO_FIRST::describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                                   std::int16_t next_round, std::int32_t value, int performance, int full_text,
                                   COMP_TEXT& text)
{
    if (stage != 0) {
        COMP::describe_team_fate(team, fate, stage, round, fixture, next_round, value, performance, full_text, text);
        return;
    }
    const bool up = fate == fate_promoted;
    const CLUB* club = database_tables().clubs.get(team);
    // The index is checked for being negative so that an unresolved division cannot match a club
    // whose own division is negative too.
    const bool premier_club = club && SCOTTISH_PREMIER_DIVISION >= 0 && club->division == SCOTTISH_PREMIER_DIVISION;
    if (full_text) {
        write_club_text(text,
                        up ? "{}<%s - Team Name(e.g.Brighton)>{} have finished in the top two places of the "
                             "{}<%s - Competition(e.g.Scottish First Division)>{} playoff group."
                           : "{}<%s - Team Name(e.g.Brighton)>{} have finished bottom of the {}<%s - "
                             "Competition(e.g.Scottish First Division)>{} playoff group.",
                        team, record);
        return;
    }
    const char* pattern = up ? (premier_club ? "{}<%s - Team Name(e.g.Brighton)>{} avoid relegation"
                                             : "{}<%s - Team Name(e.g.Brighton)>{} win promotion")
                             : (premier_club ? "{}<%s - Team Name(e.g.Falkirk)>{} relegated"
                                             : "{}<%s - Team Name(e.g.Falkirk)>{} miss out on promotion");
    write_club_text(text, pattern, team, nullptr);
}

// Only 1999 needs its own codes; other seasons, and a null team, go to the base class.
void SCO_FIRST::record_team_outcome(CLUB* team, int stage, std::uint8_t position, std::uint8_t best, std::uint8_t worst)
{
    if (season_year != playoff_season || !team) {
        NATIONAL_LEAGUE::record_team_outcome(team, stage, position, best, worst);
        return;
    }
    if (stage == -1) {
        set_team_outcome_codes(team, position, best == 2 ? 1 : best, worst);
        return;
    }
    if (stage != 0) {
        set_team_outcome_codes(team, position, best, worst);
        return;
    }
    if (team->division == SCOTTISH_PREMIER_DIVISION) {
        // Places in the group are translated for a premier club: 1 becomes 8, and 2 or 3 becomes
        // 10. Position 2, best 1, worst 3 is thus stored as 10, 8, 10, through the premier
        // division's own object.
        const auto code = [](std::uint8_t c) { return static_cast<std::uint8_t>(c == 1 ? 8 : c == 2 || c == 3 ? 10 : c); };
        if (LEAGUE* premier = played_league(SCOTTISH_PREMIER_DIVISION))
            premier->set_team_outcome_codes(team, code(position), code(best), code(worst));
        return;
    }
    // For a club of this division only 2 changes, so 1, 2, 3 become 1, 3, 3.
    const auto code = [](std::uint8_t c) { return static_cast<std::uint8_t>(c == 2 ? 3 : c); };
    set_team_outcome_codes(team, code(position), code(best), code(worst));
}
